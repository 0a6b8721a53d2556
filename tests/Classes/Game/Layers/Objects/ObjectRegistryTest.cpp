// A course coordinate as a registry key: whole numbers toward zero, NaN as 0, and values beyond
// the int range saturated instead of an undefined conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Classes/Game/Layers/Objects/ObjectRegistry.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct KeyCase {
    float value;
    int key;
};

TEST(ObjectKeyTest, TruncatesAndSaturates) {
    const KeyCase cases[] = {
        {0.0f, 0},
        {12.9f, 12},
        {-12.9f, -12},
        {std::nanf(""), 0},
        {2147483392.0f, 2147483392},  // the largest float below the limit: kept
        {2147483520.0f, kMax},        // the largest float below 2^31: already saturated
        {3.0e9f, kMax},
        {-2147483392.0f, -2147483392},
        {-2147483520.0f, kMin},
        {-3.0e9f, kMin},
        {std::numeric_limits<float>::infinity(), kMax},
        {-std::numeric_limits<float>::infinity(), kMin},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(objectKey(c.value), c.key) << "for " << c.value;
    }
}

}  // namespace
