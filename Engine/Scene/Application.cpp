/*
 * Registers the newest application object in one static pointer, through which the rest of the
 * program finds it.
 */
#include "Engine/Scene/Application.h"

#include "Engine/Base/Log.h"

namespace pe {
namespace {
Application*& instance() {
    static Application* app = nullptr;
    return app;
}
}  // namespace

Application::Application() {
    if (instance() != nullptr) {
        platformLogError("Application: a second application object replaces the first");
    }
    instance() = this;
}

Application::~Application() {
    // A replaced object that ends later must not unregister its successor.
    if (instance() == this) {
        instance() = nullptr;
    }
}

Application* Application::getInstance() {
    return instance();
}

}  // namespace pe
