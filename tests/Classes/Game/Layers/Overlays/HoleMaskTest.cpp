/*
 * Checks the quads that fill a rectangle with black around a round hole. HoleMask builds the quads
 * from an area, a centre, a radius and a feather width, and coverageAt then reports how many of
 * them cover a point and with what alpha. A grid of samples proves that the pieces neither overlap
 * nor leave gaps, and a second test follows the alpha across the soft edge. No renderer is
 * involved.
 */
#include "Classes/Game/Layers/Overlays/HoleMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "tests/support/QuadCoverage.h"

namespace {

using game::test::Coverage;

struct MaskCase {
    const char* name;
    Rect2D area;
    Point2D centre;
    float radius;
};

// The shapes include holes cut by a side or a corner, centres outside the area, and radii of zero
// or less, which must leave the area fully black.
const MaskCase kMaskCases[] = {
    {"HoleInside", Rect2D(0, 0, 320, 480), Point2D(120, 200), 50},
    {"HoleAcrossTheTop", Rect2D(0, 0, 320, 550), Point2D(160, 500), 100},
    {"HoleOverACorner", Rect2D(0, 0, 320, 480), Point2D(10, 12), 80},
    {"HoleWiderThanTheArea", Rect2D(0, 0, 320, 480), Point2D(160, 240), 200},
    {"HoleCoversTheArea", Rect2D(0, 0, 320, 480), Point2D(120, 200), 360},
    {"CentreLeftOfTheArea", Rect2D(0, 0, 320, 480), Point2D(-50, 240), 120},
    {"CentreFarAbove", Rect2D(0, 0, 320, 480), Point2D(160, 700), 300},
    {"AreaAwayFromTheOrigin", Rect2D(10, 20, 100, 80), Point2D(50, 60), 30},
    {"NoHole", Rect2D(0, 0, 320, 480), Point2D(120, 200), 0},
    {"NegativeRadius", Rect2D(0, 0, 320, 480), Point2D(120, 200), -4},
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class HoleMaskTest : public ::testing::TestWithParam<MaskCase> {};

// Tests the point against every quad, turning the byte alphas at the corners into 0 to 1. The quad
// count matters as much as the alpha: a point covered twice by full black still looks right but
// breaks the rule of one layer.
Coverage coverageAt(const HoleMask& mask, const Point2D& p) {
    Coverage c;
    for (const HoleMask::Quad& q : mask.getQuads()) {
        float alpha[4];
        for (int i = 0; i < 4; ++i) {
            alpha[i] = q.alpha[i] / 255.0f;
        }
        game::test::addQuadAt(c, q.pos, alpha, p);
    }
    return c;
}

// Sampled on a grid offset from every edge and corner of the pieces, over the area and a
// margin round it: outside the area nothing, outside the hole full colour laid once, inside
// the hole (its polygon, less the soft edge) nothing.
TEST_P(HoleMaskTest, FillsTheAreaExceptTheHole) {
    const MaskCase& c = GetParam();
    constexpr float kFeather = 1.0f;
    HoleMask mask;
    mask.build(c.area, c.centre, c.radius, kFeather);
    // The number of quads is bounded whatever the shape, by a limit that depends on kBands alone.
    EXPECT_LE(mask.getQuads().size(), 2u + 8u * HoleMask::kBands);

    // The soft edge is centred on the radius: with 50 and a feather of 1 it runs from 49.5 to
    // 50.5.
    const float outer = c.radius + kFeather * 0.5f;
    // The hole's edge is a polygon inside the circle: its edges' distance from the centre.
    const float innerPolygon =
        (c.radius - kFeather * 0.5f) * std::cos(std::numbers::pi_v<float> / (2 * HoleMask::kBands));
    int outside = 0;
    int black = 0;
    int hole = 0;
    for (float y = c.area.getMinY() - 10.0f + 0.3137f; y < c.area.getMaxY() + 10.0f; y += 2.917f) {
        for (float x = c.area.getMinX() - 10.0f + 0.1713f; x < c.area.getMaxX() + 10.0f;
             x += 3.071f) {
            const Point2D p(x, y);
            const Coverage cov = coverageAt(mask, p);
            const float d = std::hypot(x - c.centre.x, y - c.centre.y);
            if (!c.area.containsPoint(p)) {
                ++outside;
                ASSERT_EQ(cov.quads, 0) << "at " << x << ", " << y;
            } else if (c.radius <= 0.0f || d >= outer + 1e-3f) {
                ++black;
                ASSERT_EQ(cov.quads, 1) << "at " << x << ", " << y;
                ASSERT_NEAR(cov.alpha, 1.0f, 1e-5f) << "at " << x << ", " << y;
            } else if (d <= innerPolygon - 1e-3f) {
                ++hole;
                ASSERT_EQ(cov.quads, 0) << "at " << x << ", " << y;
            }
        }
    }
    // The margin gives every case outside samples, but black or hole samples can be missing: a
    // radius of 360 covers the whole area, and a radius of 0 leaves no hole. Those two counts are
    // therefore recorded, not required.
    EXPECT_GT(outside, 0);
    RecordProperty("blackSamples", black);
    RecordProperty("holeSamples", hole);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HoleMaskTest, ::testing::ValuesIn(kMaskCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HoleMaskEdge, AlphaRisesAcrossTheSoftEdge) {
    HoleMask mask;
    const Point2D centre(160, 240);
    // A feather of 4 puts the soft edge between 98 and 102, wide enough to sample in steps of
    // 0.25.
    mask.build(Rect2D(0, 0, 320, 480), centre, 100.0f, 4.0f);
    // Along a ray through the middle of a band, off the pieces' shared edges.
    const float angle = std::numbers::pi_v<float> / (2 * HoleMask::kBands);
    auto alphaAt = [&](float r) {
        return coverageAt(mask,
                          Point2D(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)))
            .alpha;
    };
    // Starting below any real alpha lets the first comparison pass.
    float previous = -1.0f;
    for (float r = 97.5f; r <= 102.5f; r += 0.25f) {
        EXPECT_GE(alphaAt(r), previous - 1e-5f) << "at radius " << r;
        previous = alphaAt(r);
    }
    EXPECT_NEAR(alphaAt(97.5f), 0.0f, 1e-5f);
    // Half alpha is expected at the nominal radius; the wider tolerance allows for the straight
    // sides of the polygon.
    EXPECT_NEAR(alphaAt(100.0f), 0.5f, 0.05f);
    EXPECT_NEAR(alphaAt(102.5f), 1.0f, 1e-5f);
}

TEST(HoleMaskEdge, AnEmptyAreaHasNoQuads) {
    HoleMask mask;
    // Zero width and negative height are both treated as empty, even though the hole's radius is
    // valid.
    mask.build(Rect2D(0, 0, 0, 480), Point2D(0, 0), 50.0f, 1.0f);
    EXPECT_TRUE(mask.getQuads().empty());
    mask.build(Rect2D(0, 0, 320, -1), Point2D(0, 0), 50.0f, 1.0f);
    EXPECT_TRUE(mask.getQuads().empty());
}

}  // namespace
