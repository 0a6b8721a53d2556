#pragma once
// The stored replay of a shipped stage, read from the sources (assets/stages/replays), for tests
// that play a stage as its proof does. Needs PLOVANTIS_SOURCE_DIR.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Classes/Game/Manager/TouchScript.h"

namespace game::test {

// Fails the test (not fatally) and returns an empty script when it does not load.
inline TouchScript storedReplay(int stage, int mode) {
    const std::string path = std::string(PLOVANTIS_SOURCE_DIR) + "/assets/stages/replays/" +
                             TouchScript::replayFileName(stage, mode);
    std::string error;
    std::optional<TouchScript> script = TouchScript::load(path, error);
    EXPECT_TRUE(script.has_value()) << path << ": " << error;
    return script ? *script : TouchScript();
}

}  // namespace game::test
