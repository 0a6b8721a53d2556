/*
 * Ties a backend texture and its optional threshold copy to the life of one object.
 */
#include "Engine/Scene/Texture.h"

#include <utility>

namespace pe {

Texture::Texture(Renderer* renderer, const TextureInfo& info, std::string name)
    : renderer_(renderer), info_(info), name_(std::move(name)) {}

Texture::~Texture() {
    // One step covers both handles, so the count shows that something was destroyed, not how many.
    ++destroyed_;
    if (renderer_ != nullptr) {
        if (thresholdHandle_ != nullptr) {
            renderer_->destroyTexture(thresholdHandle_);
        }
        if (info_.handle != nullptr) {
            renderer_->destroyTexture(info_.handle);
        }
    }
}

BackendTexture* Texture::getThresholdHandle(std::uint8_t threshold) {
    if (renderer_ == nullptr || info_.handle == nullptr) {
        return info_.handle;
    }
    // Only the latest threshold is kept; alternating between two values rebuilds the copy each
    // time.
    if (thresholdHandle_ != nullptr && thresholdValue_ == threshold) {
        return thresholdHandle_;
    }
    if (thresholdHandle_ != nullptr) {
        renderer_->destroyTexture(thresholdHandle_);
        // Cleared at once: if the new copy fails, the destructor must not destroy this handle
        // again.
        thresholdHandle_ = nullptr;
        ++destroyed_;
    }
    auto made = renderer_->createThresholdCopy(info_.handle, threshold);
    if (!made) {
        return info_.handle;
    }
    thresholdHandle_ = made->handle;
    thresholdValue_ = threshold;
    return thresholdHandle_;
}

}  // namespace pe
