/*
 * Checks the counts FallMap keeps in 100 one-percent buckets, with a separate file for each stage
 * and mode. The tests follow a percentage from its bucket through add, save and load, then feed
 * parse damaged text and clear single maps. The file tests work in temporary folders, so no saved
 * map leaks between them. parse and clear report problems through an error text, whereas load
 * gives an empty map for a file it cannot use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "Classes/Game/Manager/FallMap.h"
#include "Engine/Base/TemporaryFolder.h"

namespace {

struct BucketCase {
    float percent;
    int bucket;
};

// The fraction is dropped, so 13.7 falls in bucket 13, and the ends are clamped: 100 and 100.4 go
// to 99, -3 to 0. NaN needs a defined bucket too, because converting it to an integer is undefined
// in C++.
TEST(FallMapTest, EachRunCountsInItsOnePercentBucket) {
    const BucketCase cases[] = {{0.0f, 0},    {0.99f, 0},   {1.0f, 1},
                                {13.7f, 13},  {99.99f, 99}, {100.0f, 99},
                                {100.4f, 99}, {-3.0f, 0},   {std::nanf(""), 0}};
    for (const BucketCase& c : cases) {
        EXPECT_EQ(FallMap::bucketOf(c.percent), c.bucket) << c.percent;
    }
}

TEST(FallMapTest, SavedCountsReadBack) {
    TemporaryFolder data;
    FallMap map;
    // Three values share bucket 13, 47.5 goes to 47, and 100.2 is clamped into 99.
    for (float p : {13.2f, 13.9f, 13.0f, 47.5f, 100.2f}) {
        map.add(p);
    }
    std::string error;
    ASSERT_TRUE(map.save(data.str(), 4, 1, error)) << error;
    const FallMap again = FallMap::load(data.str(), 4, 1);
    EXPECT_EQ(again.count(13), 3);
    EXPECT_EQ(again.count(47), 1);
    EXPECT_EQ(again.count(99), 1);
    EXPECT_EQ(again.count(12), 0);
    EXPECT_EQ(again.largest(), 3);
    EXPECT_EQ(again.toText(), map.toText());
    // Another stage and mode has a map of its own.
    EXPECT_EQ(FallMap::load(data.str(), 4, 0).largest(), 0);
}

TEST(FallMapTest, ABrokenFileCountsAsEmpty) {
    const std::string good = FallMap().toText();
    // Each text is cut from a valid empty map. Dropping the last four characters, "0 0" and the
    // newline, leaves 98 counts; appending another 0 makes 101; and skipping the newline and first
    // digit puts -1 in place of the first count.
    const std::pair<std::string, const char*> broken[] = {
        {"", "is not a fall map"},
        {good.substr(0, good.size() - 4), "is truncated: 98 counts of 100"},
        {good.substr(0, good.size() - 1) + " 0\n", "has more than 100 counts"},
        {"plovantis-falls 1\n-1" + good.substr(good.find('\n') + 2), "count 1 is not a count"},
    };
    for (const auto& [text, message] : broken) {
        std::string error;
        EXPECT_FALSE(FallMap::parse(text, error).has_value()) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    TemporaryFolder data;
    FallMap one;
    one.add(5.0f);
    std::string error;
    ASSERT_TRUE(one.save(data.str(), 1, 0, error)) << error;
    std::ofstream(FallMap::path(data.str(), 1, 0), std::ios::trunc) << "plovantis-falls 1\n1 2";
    EXPECT_EQ(FallMap::load(data.str(), 1, 0).largest(), 0);
}

// Clearing removes the one map asked for; a map that is not there is cleared already; a file
// that cannot be removed says which and why, and stays.
TEST(FallMapTest, ClearingRemovesTheMapOfOneStageAndMode) {
    TemporaryFolder data;
    FallMap map;
    map.add(30.0f);
    std::string error;
    ASSERT_TRUE(map.save(data.str(), 3, 0, error)) << error;
    ASSERT_TRUE(map.save(data.str(), 3, 1, error)) << error;
    ASSERT_TRUE(FallMap::clear(data.str(), 3, 0, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(FallMap::path(data.str(), 3, 0)));
    EXPECT_EQ(FallMap::load(data.str(), 3, 0).largest(), 0);
    EXPECT_EQ(FallMap::load(data.str(), 3, 1).largest(), 1) << "the other mode's map stays";
    EXPECT_TRUE(FallMap::clear(data.str(), 3, 0, error)) << "already cleared";
    EXPECT_TRUE(FallMap::clear(data.str(), 5, 0, error)) << "never written";

    // A directory in the map's place (not empty): it cannot be removed.
    const std::string blocked = FallMap::path(data.str(), 4, 0);
    // The inner directory matters: an empty directory could be removed like a file, and the
    // failure would not occur.
    std::filesystem::create_directories(std::filesystem::path(blocked) / "inside");
    error.clear();
    EXPECT_FALSE(FallMap::clear(data.str(), 4, 0, error));
    EXPECT_NE(error.find(blocked), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::exists(blocked));
}

}  // namespace
