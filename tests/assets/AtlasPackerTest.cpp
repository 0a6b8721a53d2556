/*
 * Runs AtlasPacker::pack on lists of rectangle sizes and judges the result by atlas size and
 * position. Fixed cases pin the atlas size, while a larger generated list checks placement alone.
 * Both hand their result to expectNoOverlap, which pairs places[i] with sizes[i], so the packer
 * must keep the input order and must not turn a rect. Input that cannot fit has to raise
 * std::runtime_error.
 */
#include "AtlasPacker.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace plovantis::assets {
namespace {

struct PackCase {
    const char* name;
    std::vector<std::pair<int, int>> sizes;
    int expectWidth;
    int expectHeight;
};

class AtlasPackerCases : public ::testing::TestWithParam<PackCase> {};

// Edges are half-open, so rects may touch: one 32 wide at x = 0 and its neighbour at x = 32 pass,
// because 32 <= 32.
void expectNoOverlap(const std::vector<std::pair<int, int>>& sizes, const AtlasPacker::Result& r) {
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto& p = r.places[i];
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.x + sizes[i].first, r.width) << "rect " << i << " leaves the atlas";
        EXPECT_LE(p.y + sizes[i].second, r.height) << "rect " << i << " leaves the atlas";
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const auto& q = r.places[j];
            const bool apart = p.x + sizes[i].first <= q.x || q.x + sizes[j].first <= p.x ||
                               p.y + sizes[i].second <= q.y || q.y + sizes[j].second <= p.y;
            EXPECT_TRUE(apart) << "rects " << i << " and " << j << " overlap";
        }
    }
}

TEST_P(AtlasPackerCases, PlacesEveryRectInTheSmallestAtlas) {
    const PackCase& c = GetParam();
    const AtlasPacker::Result r = AtlasPacker::pack(c.sizes, 2048);
    EXPECT_EQ(r.width, c.expectWidth);
    EXPECT_EQ(r.height, c.expectHeight);
    ASSERT_EQ(r.places.size(), c.sizes.size());
    expectNoOverlap(c.sizes, r);
}

// In just_over_half two rects side by side need 33 + 33 = 66, too wide for 64, but stacked they
// are 16 + 16 = 32 high, hence 64 by 32.
INSTANTIATE_TEST_SUITE_P(
    Sizes, AtlasPackerCases,
    ::testing::Values(PackCase{"one_exact", {{64, 64}}, 64, 64},
                      PackCase{"four_quarters", {{32, 32}, {32, 32}, {32, 32}, {32, 32}}, 64, 64},
                      PackCase{"wide_strip", {{600, 20}}, 1024, 256},
                      PackCase{"just_over_half", {{33, 16}, {33, 16}}, 64, 32},
                      PackCase{"tall_and_small", {{40, 700}, {30, 30}, {30, 30}}, 256, 1024}),
    [](const ::testing::TestParamInfo<PackCase>& p) { return p.param.name; });

TEST(AtlasPacker, ManyRandomRectsNeverOverlap) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(4, 180);
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < 150; ++i) {
        sizes.emplace_back(side(rng), side(rng));
    }
    const AtlasPacker::Result r = AtlasPacker::pack(sizes, 2048);
    expectNoOverlap(sizes, r);
}

TEST(AtlasPacker, RefusesWhatCannotFit) {
    EXPECT_THROW(AtlasPacker::pack({{3000, 10}}, 2048), std::runtime_error);
    // Each square fits 2048 alone, but a pair needs 3000 along one axis.
    EXPECT_THROW(AtlasPacker::pack({{1500, 1500}, {1500, 1500}}, 2048), std::runtime_error);
}

}  // namespace
}  // namespace plovantis::assets
