#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Game/Layers/Backgrounds/CloudsLayer.h"
#include "Classes/Game/Layers/Backgrounds/MountainsLayer.h"
#include "Classes/Game/Layers/Backgrounds/StarsLayer.h"
#include "tests/Classes/Game/Layers/Backgrounds/BackgroundsTest.h"

namespace game::test {
namespace {

// ---------------------------------------------------------------- drift

// How far each part moves in one call: left on update, right on updateSlowly, in units per
// second times the run's weight.
struct DriftCase {
    const char* name;
    std::function<std::unique_ptr<pe::Layer>()> make;
    std::function<void(pe::Layer&, float, float)> move;
    float speed;  // signed: negative is left
};

void PrintTo(const DriftCase& c, std::ostream* os) {
    *os << c.name;
}

std::unique_ptr<pe::Layer> makeMountains() {
    return MountainsLayer::create(Rgb8{1, 2, 3}, 143.0f);
}
std::unique_ptr<pe::Layer> makeClouds() {
    return CloudsLayer::create(248.0f);
}
std::unique_ptr<pe::Layer> makeStars() {
    return StarsLayer::create(300.0f);
}
template <class T>
std::function<void(pe::Layer&, float, float)> updating() {
    return [](pe::Layer& l, float dt, float w) { static_cast<T&>(l).update(dt, w); };
}
template <class T>
std::function<void(pe::Layer&, float, float)> shifting() {
    return [](pe::Layer& l, float dt, float w) { static_cast<T&>(l).updateSlowly(dt, w); };
}

class BackgroundDrift : public BackgroundsTest, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(BackgroundDrift, MovesBySpeedTimesTimeTimesWeight) {
    const DriftCase& c = GetParam();
    for (const float weight : {1.0f, 1.5f}) {
        auto part = c.make();
        ASSERT_NE(part, nullptr);
        c.move(*part, 0.25f, weight);
        EXPECT_FLOAT_EQ(part->getPositionX(), c.speed * 0.25f * weight) << "weight " << weight;
        c.move(*part, 0.25f, weight);
        EXPECT_FLOAT_EQ(part->getPositionX(), 2.0f * c.speed * 0.25f * weight);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, BackgroundDrift,
    ::testing::Values(
        DriftCase{"MountainsUpdate", makeMountains, updating<MountainsLayer>(), -100.0f},
        DriftCase{"MountainsSlowly", makeMountains, shifting<MountainsLayer>(), 80.0f},
        DriftCase{"CloudsUpdate", makeClouds, updating<CloudsLayer>(), -120.0f},
        DriftCase{"CloudsSlowly", makeClouds, shifting<CloudsLayer>(), 60.0f},
        DriftCase{"StarsUpdate", makeStars, updating<StarsLayer>(), -70.0f},
        DriftCase{"StarsSlowly", makeStars, shifting<StarsLayer>(), 110.0f}),
    [](const ::testing::TestParamInfo<DriftCase>& p) { return std::string(p.param.name); });

// updateSlowly only shifts: no cloud or star is added or released however far it goes.
TEST_F(BackgroundsTest, ShiftingSlowlyNeitherSpawnsNorReleases) {
    auto clouds = CloudsLayer::create(248.0f);
    auto stars = StarsLayer::create(300.0f);
    const std::size_t starCount = stars->getStars().size();
    // Far to the left: update would release the oldest and spawn at once.
    clouds->setPositionX(-2000.0f);
    stars->setPositionX(-2000.0f);
    for (int i = 0; i < 100; ++i) {
        clouds->updateSlowly(0.01f, 1.0f);
        stars->updateSlowly(0.01f, 1.0f);
    }
    EXPECT_EQ(clouds->getClouds().size(), 3u);
    EXPECT_EQ(stars->getStars().size(), starCount);
}

// ---------------------------------------------------------------- mountains

std::vector<float> xsOf(const std::vector<pe::Sprite*>& sprites) {
    std::vector<float> xs;
    for (const pe::Sprite* s : sprites) {
        xs.push_back(s->getPositionX());
    }
    return xs;
}

TEST_F(BackgroundsTest, MountainsStandEvery320UnitsOverTwoScreens) {
    auto mountains = MountainsLayer::create(Rgb8{64, 146, 142}, 143.0f);
    EXPECT_EQ(xsOf(mountains->getMountains()), (std::vector<float>{225.0f, 545.0f}));
    EXPECT_FLOAT_EQ(mountains->getNextX(), 865.0f);
    for (const pe::Sprite* m : mountains->getMountains()) {
        EXPECT_EQ(m->getAnchorPoint(), Point2D(0.5f, 0.0f));
        EXPECT_EQ(m->getParent(), mountains.get());
    }
}

// The first mountain moves to the end once its right edge (x + 190.5) is left of the screen.
TEST_F(BackgroundsTest, AMountainOffTheLeftEdgeMovesToTheEnd) {
    auto mountains = MountainsLayer::create(Rgb8{64, 146, 142}, 143.0f);
    mountains->setPositionX(-415.5f);  // right edge exactly at the screen's edge
    mountains->update(0.0f, 1.0f);
    EXPECT_EQ(xsOf(mountains->getMountains()), (std::vector<float>{225.0f, 545.0f}));
    mountains->setPositionX(-415.75f);
    mountains->update(0.0f, 1.0f);
    EXPECT_EQ(xsOf(mountains->getMountains()), (std::vector<float>{545.0f, 865.0f}));
    EXPECT_FLOAT_EQ(mountains->getNextX(), 1185.0f);
}

TEST_F(BackgroundsTest, AtMostOneMountainIsRecycledPerUpdate) {
    auto mountains = MountainsLayer::create(Rgb8{64, 146, 142}, 143.0f);
    mountains->update(20.0f, 1.0f);  // 2000 units in one step: both mountains gone
    EXPECT_EQ(xsOf(mountains->getMountains()), (std::vector<float>{545.0f, 865.0f}));
    mountains->update(0.0f, 1.0f);
    EXPECT_EQ(xsOf(mountains->getMountains()), (std::vector<float>{865.0f, 1185.0f}));
    EXPECT_EQ(mountains->getChildrenCount(), 2u);  // recycled, not made anew
}

// ---------------------------------------------------------------- clouds

TEST_F(BackgroundsTest, CloudsStartFromThreeFixedRectangles) {
    auto clouds = CloudsLayer::create(248.0f);
    const Rect2D expected[] = {{0, 248, 108, 71}, {94, 344, 144, 95}, {225, 283, 80, 52}};
    ASSERT_EQ(clouds->getClouds().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Rect2D box = clouds->getClouds()[i]->getBoundingBox();
        EXPECT_NEAR(box.origin.x, expected[i].origin.x, 1e-3f);
        EXPECT_NEAR(box.origin.y, expected[i].origin.y, 1e-3f);
        EXPECT_NEAR(box.size.height, expected[i].size.height, 1e-3f);
        // The picture keeps its proportions: the width follows the height.
        EXPECT_NEAR(box.size.width, expected[i].size.height * 216.0f / 143.0f, 1e-3f);
    }
    EXPECT_FLOAT_EQ(clouds->getNextX(), 320.0f);
}

// A new cloud that would overlap the newest is skipped and nextX stays; the next rectangle
// drawn is tried on the following update.
TEST_F(BackgroundsTest, ACloudOverlappingTheNewestIsSkipped) {
    auto clouds = CloudsLayer::create(248.0f);
    scriptRandom();
    draw(5, 3), draw(300, 248);  // 0.5: 108 x 71.5 at (320, 300), clear of (225, 283, 80, 52)
    clouds->update(0.0f, 1.0f);
    ASSERT_EQ(clouds->getClouds().size(), 4u);
    EXPECT_FLOAT_EQ(clouds->getNextX(), 320.0f + 108.0f * 0.8f);

    draw(5, 3), draw(300, 248);  // at 406.4: overlaps the cloud just added
    clouds->update(0.0f, 1.0f);
    EXPECT_EQ(clouds->getClouds().size(), 4u);
    EXPECT_FLOAT_EQ(clouds->getNextX(), 406.4f);

    draw(3, 3), draw(400, 248);  // 0.3 at (406.4, 400): above it
    clouds->update(0.0f, 1.0f);
    ASSERT_EQ(clouds->getClouds().size(), 5u);
    const Rect2D box = clouds->getClouds().back()->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 406.4f);
    EXPECT_FLOAT_EQ(box.origin.y, 400.0f);
    EXPECT_NEAR(box.size.height, 42.9f, 1e-3f);
    EXPECT_NEAR(clouds->getNextX(), 406.4f + 64.8f * 0.8f, 1e-3f);
}

// Scale 0.9 (height 128.7): y is drawn from 248 to 438, the top of a 568-high screen, on a
// short screen too. The draw r maps to 248 + r mod 191.
TEST_F(BackgroundsTest, ALargeCloudGetsAYFrom248To438) {
    auto clouds = CloudsLayer::create(248.0f);
    scriptRandom();
    clouds->setPositionX(-1000.0f);  // room for more clouds; the first three leave one by one
    // Alternately high and low, so no new cloud overlaps the one before.
    const std::uint32_t raws[] = {190, 191, 381, 0};
    const float ys[] = {438.0f, 248.0f, 438.0f, 248.0f};
    for (int i = 0; i < 4; ++i) {
        draw(9, 3), drawRaw(raws[i]);
        const float before = clouds->getNextX();
        clouds->update(0.0f, 1.0f);
        const Rect2D box = clouds->getClouds().back()->getBoundingBox();
        EXPECT_FLOAT_EQ(box.origin.x, before);
        EXPECT_FLOAT_EQ(box.origin.y, ys[i]) << "draw " << raws[i];
        EXPECT_NEAR(box.size.height, 128.7f, 1e-3f);
    }
}

// Driven for a long run on the seeded source: every cloud is in range, one leaves at a time
// once it is off screen, and the layer holds about a screen's width of clouds.
TEST_F(BackgroundsTest, SpawnedCloudsStayInTheirRanges) {
    auto clouds = CloudsLayer::create(248.0f);
    ASSERT_EQ(clouds->getSpawnCount(), 0);
    int spawned = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const std::size_t before = clouds->getClouds().size();
        const int spawnsBefore = clouds->getSpawnCount();
        clouds->update(1.0f / 60.0f, 1.5f);
        ASSERT_LE(clouds->getClouds().size(), before + 1);
        ASSERT_GE(clouds->getClouds().size() + 1, before);
        const int spawns = clouds->getSpawnCount() - spawnsBefore;
        ASSERT_LE(spawns, 1);
        ASSERT_GE(spawns, 0);
        // A spawn adds one cloud to the list, whatever leaves it in the same update.
        const std::size_t left =
            before + static_cast<std::size_t>(spawns) - clouds->getClouds().size();
        ASSERT_LE(left, 1u);
        const pe::Sprite* newest = clouds->getClouds().back();
        if (spawns == 1) {
            ++spawned;
            const float scale = newest->getScale();
            const float tenths = std::round(scale * 10.0f);
            EXPECT_GE(tenths, 3.0f);
            EXPECT_LE(tenths, 9.0f);
            EXPECT_NEAR(scale, tenths * 0.1f, 1e-5f);
            const float y = newest->getPositionY();
            EXPECT_EQ(y, std::floor(y));
            EXPECT_GE(y, 248.0f);
            EXPECT_LE(y + 143.0f * scale, 568.0f);
        }
        const pe::Sprite* oldest = clouds->getClouds().front();
        // Nothing that is wholly off screen stays longer than the frame after it left.
        EXPECT_GE(oldest->getPositionX() + clouds->getPositionX() + oldest->getScale() * 216.0f,
                  -2.0f * 120.0f * 1.5f / 60.0f);
        ASSERT_LE(clouds->getClouds().size(), 20u);
    }
    EXPECT_GT(spawned, 50);
}

// ---------------------------------------------------------------- stars

struct StarCheck {
    float minY;
    float screenHeight;
};

void expectStarInRange(const pe::Sprite& star, const StarCheck& c) {
    const float scale = star.getScale();
    const float tenths = std::round(scale * 10.0f);
    EXPECT_GE(tenths, 3.0f);
    EXPECT_LE(tenths, 9.0f);
    const float y = star.getPositionY();
    EXPECT_EQ(y, std::floor(y));
    EXPECT_GE(y, c.minY);
    EXPECT_LE(y + 20.0f * scale, c.screenHeight);
    const int opacity = star.getOpacity();
    EXPECT_TRUE(opacity == 153 || opacity == 178 || opacity == 204 || opacity == 229) << opacity;
    EXPECT_EQ(star.getAnchorPoint(), Point2D(0, 0));
}

// The first stars fill the screen's width with gaps of 30..49 units.
TEST_F(BackgroundsTest, FirstStarsFillTheWidthWithRandomGaps) {
    auto stars = StarsLayer::create(300.0f);
    const auto& list = stars->getStars();
    ASSERT_GE(list.size(), 5u);
    EXPECT_FLOAT_EQ(list.front()->getPositionX(), 0.0f);
    for (std::size_t i = 0; i < list.size(); ++i) {
        expectStarInRange(*list[i], {300.0f, 480.0f});
        if (i + 1 < list.size()) {
            const float gap =
                list[i + 1]->getPositionX() - list[i]->getPositionX() - 20.0f * list[i]->getScale();
            EXPECT_GE(gap, 30.0f - 1e-3f);
            EXPECT_LE(gap, 49.0f + 1e-3f);
        }
    }
    EXPECT_LT(list.back()->getPositionX(), 320.0f);
    EXPECT_GE(stars->getNextX(), 320.0f);
}

// The draws of one star, in order: scale, y, opacity, then the gap after it.
TEST_F(BackgroundsTest, AStarIsDrawnAsScaleYOpacityThenGap) {
    auto stars = StarsLayer::create(300.0f);
    stars->setPositionX(-stars->getNextX());  // the next star's place at the left edge
    const float at = stars->getNextX();
    scriptRandom();
    draw(5, 3), draw(350, 300), draw(8, 6), draw(42, 30);
    stars->update(0.0f, 1.0f);
    const pe::Sprite* star = stars->getStars().back();
    EXPECT_FLOAT_EQ(star->getPositionX(), at);
    EXPECT_FLOAT_EQ(star->getPositionY(), 350.0f);
    EXPECT_FLOAT_EQ(star->getScale(), 0.5f);
    EXPECT_EQ(star->getOpacity(), 204);
    EXPECT_FLOAT_EQ(stars->getNextX(), at + 10.0f + 42.0f);
}

TEST_F(BackgroundsTest, EveryOpacityStepIsAWholeNumber) {
    auto stars = StarsLayer::create(300.0f);
    stars->setPositionX(-stars->getNextX());
    scriptRandom();
    const int expected[] = {153, 178, 204, 229};
    for (int tenths = 6; tenths <= 9; ++tenths) {
        draw(3, 3), draw(300, 300), draw(tenths, 6), draw(30, 30);
        stars->update(0.0f, 1.0f);
        EXPECT_EQ(stars->getStars().back()->getOpacity(), expected[tenths - 6]);
        stars->setPositionX(-stars->getNextX());
    }
}

class TallScreenStars : public BackgroundsTest {
  protected:
    void SetUp() override {
        setFrameSize(640, 1136);  // 320 x 568 design units
        BackgroundsTest::SetUp();
    }
};

// Stars reach up to the visible height, which follows the screen's shape.
TEST_F(TallScreenStars, StarsUseTheWholeVisibleHeight) {
    auto stars = StarsLayer::create(300.0f);
    EXPECT_FLOAT_EQ(stars->getScreenSize().height, 568.0f);
    stars->setPositionX(-stars->getNextX());
    scriptRandom();
    // Side 10: y from 300 to 557 (the whole part of 568 - 10, exclusive), so a draw of 257
    // is the top and 258 wraps to the bottom.
    for (const auto& [raw, y] : {std::pair{257u, 557.0f}, std::pair{258u, 300.0f}}) {
        draw(5, 3), drawRaw(raw), draw(6, 6), draw(30, 30);
        stars->update(0.0f, 1.0f);
        EXPECT_FLOAT_EQ(stars->getStars().back()->getPositionY(), y) << "draw " << raw;
        stars->setPositionX(-stars->getNextX());
    }
}

TEST_F(BackgroundsTest, SpawnedStarsStayInTheirRanges) {
    auto stars = StarsLayer::create(300.0f);
    ASSERT_EQ(stars->getSpawnCount(), 0);
    int spawned = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const std::size_t before = stars->getStars().size();
        const int spawnsBefore = stars->getSpawnCount();
        stars->update(1.0f / 60.0f, 1.5f);
        ASSERT_LE(stars->getStars().size(), before + 1);
        ASSERT_GE(stars->getStars().size() + 1, before);
        const int spawns = stars->getSpawnCount() - spawnsBefore;
        ASSERT_LE(spawns, 1);
        ASSERT_GE(spawns, 0);
        const std::size_t left =
            before + static_cast<std::size_t>(spawns) - stars->getStars().size();
        ASSERT_LE(left, 1u);
        const pe::Sprite* newest = stars->getStars().back();
        if (spawns == 1) {
            ++spawned;
            expectStarInRange(*newest, {300.0f, 480.0f});
            // It appears at the right edge (within one frame's drift), not on screen.
            EXPECT_GE(newest->getPositionX() + stars->getPositionX(),
                      320.0f - 70.0f * 1.5f / 60.0f);
        }
        ASSERT_LE(stars->getStars().size(), 20u);
    }
    EXPECT_GT(spawned, 50);
}

}  // namespace
}  // namespace game::test
