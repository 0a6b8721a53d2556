#include "Classes/Common/SaveNotice.h"

#include "Classes/Common/PlayerNotice.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Scene/Director.h"

namespace {

bool shown = false;

}  // namespace

bool SaveNotice::check() {
    if (shown) {
        return true;
    }
    SettingsStore& store = SettingsStore::getInstance();
    if (!store.hasUnsavedChanges()) {
        return false;
    }
    if (pe::Director::getInstance().getRunningScene() == nullptr) {
        return false;  // shown on the first frame that has a screen
    }
    shown = true;
    platformLogError("progress not saved: %s", store.getLastError().c_str());
    PlayerNotice::show("Your progress could not be saved", "進行状況を保存できませんでした");
    return true;
}

void SaveNotice::reset() {
    shown = false;
}
