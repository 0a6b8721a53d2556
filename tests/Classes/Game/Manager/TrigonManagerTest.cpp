// The sine and cosine tables are baked into the source: every entry is within one unit in the
// last place of the maths library's value, and the manager serves exactly the baked bits.
#include "Classes/Game/Manager/TrigonManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Classes/Game/Manager/TrigonTable.h"

namespace {

// Whether b is a, or a float next to it.
bool withinOneUlp(float a, float b) {
    return a == b || std::nextafter(a, b) == b;
}

float radians(int degree) {
    return static_cast<float>(degree * 0.017453292519943295);
}

TEST(TrigonTable, AgreesWithTheMathsLibraryToOneUnitInTheLastPlace) {
    for (int d = 0; d < 360; ++d) {
        const auto i = static_cast<std::size_t>(d);
        const float r = radians(d);
        EXPECT_TRUE(withinOneUlp(std::sin(r), TrigonTable::kSin[i]))
            << d << ": " << TrigonTable::kSin[i] << " vs " << std::sin(r);
        EXPECT_TRUE(withinOneUlp(std::cos(r), TrigonTable::kCos[i]))
            << d << ": " << TrigonTable::kCos[i] << " vs " << std::cos(r);
        // The double-precision value rounded to float, which is what was baked.
        EXPECT_EQ(static_cast<float>(std::sin(static_cast<double>(r))), TrigonTable::kSin[i]) << d;
        EXPECT_EQ(static_cast<float>(std::cos(static_cast<double>(r))), TrigonTable::kCos[i]) << d;
    }
}

TEST(TrigonTable, HoldsTheExactValuesAtTheQuarterTurns) {
    EXPECT_EQ(TrigonTable::kSin[0], 0.0f);
    EXPECT_EQ(TrigonTable::kCos[0], 1.0f);
    EXPECT_EQ(TrigonTable::kSin[90], 1.0f);
    EXPECT_EQ(TrigonTable::kSin[30], 0.5f);
    EXPECT_EQ(TrigonTable::kCos[180], -1.0f);
    EXPECT_EQ(TrigonTable::kSin[270], -1.0f);
    // Not exactly 0: the angle is pi/2 rounded to float.
    EXPECT_NE(TrigonTable::kCos[90], 0.0f);
    EXPECT_LT(std::fabs(TrigonTable::kCos[90]), 1e-7f);
}

TEST(TrigonManager, ServesTheBakedBits) {
    const TrigonManager* t = TrigonManager::getInstance();
    for (int d = 0; d < 360; ++d) {
        const auto i = static_cast<std::size_t>(d);
        ASSERT_EQ(t->sin(static_cast<float>(d)), TrigonTable::kSin[i]) << d;
        ASSERT_EQ(t->cos(static_cast<float>(d)), TrigonTable::kCos[i]) << d;
        ASSERT_EQ(t->getValue(t->getSinTable(), static_cast<float>(d)), TrigonTable::kSin[i]) << d;
        ASSERT_EQ(t->getValue(t->getCosTable(), static_cast<float>(d)), TrigonTable::kCos[i]) << d;
    }
    EXPECT_EQ(t->getSinTable().size(), 360u);
    EXPECT_EQ(t->sin(450.7f), TrigonTable::kSin[90]);
    EXPECT_EQ(t->cos(-90.2f), TrigonTable::kCos[270]);
}

}  // namespace
