#include "Classes/Common/SaveNotice.h"

#include "Classes/Common/PlayerNotice.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Scene/Director.h"

namespace {

bool shown = false;
std::string otherFailure;  // a failure that is not the settings store's; empty: none

}  // namespace

bool SaveNotice::check() {
    if (shown) {
        return true;
    }
    SettingsStore& store = SettingsStore::getInstance();
    if (!store.hasUnsavedChanges() && otherFailure.empty()) {
        return false;
    }
    if (pe::Director::getInstance().getRunningScene() == nullptr) {
        return false;  // shown on the first frame that has a screen
    }
    shown = true;
    if (store.hasUnsavedChanges()) {
        platformLogError("progress not saved: %s", store.getLastError().c_str());
    }  // else its writer logged it
    PlayerNotice::show("Your progress could not be saved", "進行状況を保存できませんでした");
    return true;
}

void SaveNotice::noteFailure(const std::string& why) {
    if (otherFailure.empty()) {
        otherFailure = why.empty() ? std::string("a file could not be written") : why;
    }
}

void SaveNotice::reset() {
    shown = false;
    otherFailure.clear();
}
