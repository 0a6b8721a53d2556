/*
 * Checks the texts posted from the ending screen as plain strings, with no screen or platform call
 * involved. The table drives one test that passes title and address explicitly, and a final test
 * uses the shorter overloads that supply both themselves. Most of the weight is on '%', which must
 * come out as typed from whichever part it came in.
 */
#include "Classes/Scenes/ShareText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Classes/Native/PlatformAddresses.h"

namespace {

struct ShareCase {
    const char* name;
    bool japanese;
    std::string title;  // the game title put into the text
    int stage;          // 0: the title text, else the progress text of this stage
    int percentage;
    std::string expected;
};

// Failure messages name the case, not its bytes.
void PrintTo(const ShareCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds a '%' followed by digits on purpose: used as a format string, it would not come through
// unchanged.
const std::string kUrl = "https://example.test/app?id=1&x=%41";

class ShareTextTest : public testing::TestWithParam<ShareCase> {};

// Stage 0 serves as the switch between the two functions, so a row cannot ask for the progress
// text of stage 0.
TEST_P(ShareTextTest, FillsTheTemplateWithTheTitleAsItIs) {
    const ShareCase& c = GetParam();
    const std::string text =
        c.stage == 0 ? ShareText::titleText(c.japanese, c.title, kUrl)
                     : ShareText::progressText(c.japanese, c.title, c.stage, c.percentage, kUrl);
    EXPECT_EQ(text, c.expected);
}

// A '%' in the title or the address reaches the text unchanged (none is read as a conversion).
const ShareCase kShareCases[] = {
    {"EnglishTitle", false, "PLOVANTIS", 0, 0, "Android App Game \"PLOVANTIS\" #PLOVANTIS " + kUrl},
    {"JapaneseTitle", true, "プロヴァンティス", 0, 0,
     "Android アプリゲーム「プロヴァンティス」 #プロヴァンティス " + kUrl},
    {"EnglishProgressStage4At37", false, "PLOVANTIS", 4, 37,
     "Android App Game \"PLOVANTIS\" Get 37% in STAGE 4 #PLOVANTIS " + kUrl},
    {"JapaneseProgressStage4At37", true, "プロヴァンティス", 4, 37,
     "Android アプリゲーム「プロヴァンティス」 ステージ4で37％突破！！ #プロヴァンティス " + kUrl},
    {"EnglishTitleWithPercentSigns", false, "100%s PLO%dVANTIS%n", 0, 0,
     "Android App Game \"100%s PLO%dVANTIS%n\" #100%s PLO%dVANTIS%n " + kUrl},
    {"JapaneseTitleWithPercentSigns", true, "プロ%sヴァン%%ティス", 0, 0,
     "Android アプリゲーム「プロ%sヴァン%%ティス」 #プロ%sヴァン%%ティス " + kUrl},
    {"EnglishProgressWithPercentSigns", false, "P%sL%d", 8, 100,
     "Android App Game \"P%sL%d\" Get 100% in STAGE 8 #P%sL%d " + kUrl},
    {"JapaneseProgressWithPercentSigns", true, "%dプロ%s", 1, 0,
     "Android アプリゲーム「%dプロ%s」 ステージ1で0％突破！！ #%dプロ%s " + kUrl},
};

// The rows' names become parts of the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Texts, ShareTextTest, testing::ValuesIn(kShareCases),
                         [](const testing::TestParamInfo<ShareCase>& p) {
                             return std::string(p.param.name);
                         });

// Ties the defaults to the real title of each language and to the store page constant. The 5 also
// shows that a percentage of one digit is written without padding.
TEST(ShareTextDefaultsTest, UseTheGameTitleOfTheLanguageAndTheStorePage) {
    const std::string url = PlatformAddresses::kStorePageUrl;
    EXPECT_EQ(ShareText::gameTitle(true), "プロヴァンティス");
    EXPECT_EQ(ShareText::gameTitle(false), "PLOVANTIS");
    EXPECT_EQ(ShareText::titleText(false), "Android App Game \"PLOVANTIS\" #PLOVANTIS " + url);
    EXPECT_EQ(
        ShareText::progressText(true, 2, 5),
        "Android アプリゲーム「プロヴァンティス」 ステージ2で5％突破！！ #プロヴァンティス " + url);
}

}  // namespace
