#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "Classes/Common/JSONUtils.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Base/TemporaryFolder.h"

// Saved progress on a settings file of its own per test; memory-only afterwards.
class ProgressTest : public testing::Test {
  protected:
    void SetUp() override {
        setLogQuiet(true);
        store().setDataFolder(folder_.str());
    }
    void TearDown() override {
        store().setMemoryOnly(true);
        setLogQuiet(false);
    }

    static SettingsStore& store() { return SettingsStore::getInstance(); }

    // The keys in the settings file as it is on disk.
    std::set<std::string> keysOnDisk() const {
        std::set<std::string> keys;
        const auto text = FileUtils::readWholeFile((folder_.path() / "settings.json").string());
        if (!text) {
            return keys;
        }
        const VariantValue root = JSONUtils::getInstance()->valueFromString(*text);
        const auto items = root.asValueMap().find("items");
        if (items != root.asValueMap().end()) {
            for (const auto& [key, value] : items->second.asValueMap()) {
                keys.insert(key);
            }
        }
        return keys;
    }

    // Reads the file again, so that what follows sees only what reached the disk.
    static void fromDisk() { store().reload(); }

    TemporaryFolder folder_;
};
