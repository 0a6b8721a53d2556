/*
 * Checks how many threads are chosen for a given processor count and how that choice reaches an
 * environment variable. The fixture saves and clears the variable before each test, so apply
 * starts from an unset one, and puts it back afterwards.
 */
#include "Engine/Platform/SDL/SoftwareGlThreads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Puts the variable back as the test found it.
class SoftwareGlThreadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* v = std::getenv(SoftwareGlThreads::kVariable)) {
            saved_ = v;
        }
        unsetenv(SoftwareGlThreads::kVariable);
    }
    void TearDown() override {
        if (saved_) {
            setenv(SoftwareGlThreads::kVariable, saved_->c_str(), 1);
        } else {
            unsetenv(SoftwareGlThreads::kVariable);
        }
    }
    static std::string current() {
        const char* v = std::getenv(SoftwareGlThreads::kVariable);
        return v != nullptr ? v : "(unset)";
    }
    // Empty means the variable was unset, which is not the same as set to "": TearDown unsets it
    // in the first case and sets it to "" in the second.
    std::optional<std::string> saved_;
};

TEST_F(SoftwareGlThreadsTest, OneFewerThanTheProcessorsFromOneToTwo) {
    struct Case {
        unsigned processors;
        int threads;
    };
    // Zero processors must give 1, although 0 - 1 wraps round in an unsigned. 3 gives 2, and 4096
    // is still held at 2.
    for (const Case c :
         {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{15, 2}, Case{4096, 2}}) {
        EXPECT_EQ(SoftwareGlThreads::choose(c.processors), c.threads) << c.processors;
    }
}

TEST_F(SoftwareGlThreadsTest, SetsTheChosenCountWhenThePlayerHasNone) {
    EXPECT_EQ(SoftwareGlThreads::apply(8), "2");
    EXPECT_EQ(current(), "2");
}

TEST_F(SoftwareGlThreadsTest, KeepsThePlayersOwnValue) {
    // "0" and "" count as the player's own values too.
    for (const char* own : {"7", "0", ""}) {
        setenv(SoftwareGlThreads::kVariable, own, 1);
        EXPECT_EQ(SoftwareGlThreads::apply(8), own);
        EXPECT_EQ(current(), own);
    }
}

}  // namespace
