/*
 * Puts a controller button through short lists of operations and checks its active flag and its
 * tint after the last one. The operations are strings in a table, which the test body turns into
 * calls on a fresh button. A separate test asks for a picture that does not exist.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/Hud/ControllerSprite.h"
#include "tests/support/GameSceneTest.h"

namespace {

struct TintCase {
    const char* name;
    std::vector<std::string> operations;  // "activate", "deactivate", "setIsActive:0|1"
    bool active;
    Rgb8 tint;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes,
// so it has to stay in the namespace of TintCase.
void PrintTo(const TintCase& c, std::ostream* os) {
    *os << c.name;
}

const Rgb8 kWhite{255, 255, 255};

// The two FlagAlone rows hold the rule that setIsActive() leaves the colour alone: after
// deactivate and setIsActive:1 the button is active yet still grey.
const TintCase kTintCases[] = {
    {"NewIsActiveAndUntinted", {}, true, kWhite},
    {"DeactivatedIsGrey", {"deactivate"}, false, kPressedTint},
    {"ActivatedAgainIsWhite", {"deactivate", "activate"}, true, kWhite},
    {"ActivateWhileActiveStaysWhite", {"activate"}, true, kWhite},
    {"DeactivateTwiceStaysGrey", {"deactivate", "deactivate"}, false, kPressedTint},
    {"FlagAloneLeavesTheTint", {"setIsActive:0"}, false, kWhite},
    {"FlagAloneAfterDeactivateKeepsGrey", {"deactivate", "setIsActive:1"}, true, kPressedTint},
};

class ControllerSpriteTest : public game::test::GameSceneTest,
                             public ::testing::WithParamInterface<TintCase> {};

TEST_P(ControllerSpriteTest, TintFollowsTheActiveFlag) {
    loadSheet("main_gameimage.plist");
    auto button = ControllerSprite::create("main_controller_en.png");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->getSpriteFrame(), nullptr);
    for (const std::string& op : GetParam().operations) {
        if (op == "activate") {
            button->activate();
        } else if (op == "deactivate") {
            button->deactivate();
        } else {
            // Whatever is not one of the two names above lands here, and only its last character
            // counts, so a misspelt operation would clear the flag.
            button->setIsActive(op.back() == '1');
        }
    }
    EXPECT_EQ(button->getIsActive(), GetParam().active);
    EXPECT_EQ(button->getColor(), GetParam().tint);
}

INSTANTIATE_TEST_SUITE_P(Operations, ControllerSpriteTest, ::testing::ValuesIn(kTintCases),
                         [](const ::testing::TestParamInfo<TintCase>& p) {
                             return std::string(p.param.name);
                         });

using ControllerSpriteMissingTest = game::test::GameSceneTest;

TEST_F(ControllerSpriteMissingTest, MissingFrameGivesAnEmptyButtonAndOneLogLine) {
    LogCapture log;
    auto button = ControllerSprite::create("main_controller_xx.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getSpriteFrame(), nullptr);
    EXPECT_EQ(log.count("main_controller_xx.png"), 1);
    // With no frame to tint, the change of state must still work.
    button->deactivate();
    EXPECT_FALSE(button->getIsActive());
}

}  // namespace
