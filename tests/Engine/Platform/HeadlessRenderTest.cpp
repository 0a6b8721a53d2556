/*
 * Draws small scenes with the real SDL renderer, offscreen by default, and checks the pixels read
 * back. One platform and one generated atlas serve the whole suite, while each test starts from a
 * reset director and a new scene over a blue backdrop. A test adds nodes, draws a frame and then
 * compares colours, batch counts, a saved image or the loading state of a sheet. The sprite frame
 * cache is shared between tests, so those that add a sheet of their own remove it at the end.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Base/FileUtils.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineStats.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/ProgressBar.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TextureCache.h"

namespace pe {
namespace {

// The static initialiser makes the folder on the first call and later calls return the same path.
// The process id keeps simultaneous runs apart.
std::string folder() {
    static const std::string f = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("plovantis-platform-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p.string();
    }();
    return f;
}

// A 64 × 32 atlas: "white" a 16 × 16 opaque white square at (0, 0); "disc" a 32 × 32 white
// disc of radius 15 at (32, 0), transparent outside.
void writeAtlas() {
    // RGBA32 names a byte order, so red, green, blue and alpha lie at p[0] to p[3] on any machine.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_LockSurface(s);
    for (int y = 0; y < 32; ++y) {
        // Rows are found through the pitch, in bytes, since a surface's row may be longer than 64
        // × 4.
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 64; ++x) {
            Uint8* p = row + x * 4;
            bool on = false;
            if (x < 16 && y < 16) {
                on = true;
            } else if (x >= 32) {
                // Half a pixel is added to measure from the pixel's centre to the disc's centre at
                // 16. In row 16, x = 32 gives dx = -15.5 and falls outside the radius, while x =
                // 33 gives -14.5 and falls inside.
                const float dx = static_cast<float>(x - 32) + 0.5f - 16.0f;
                const float dy = static_cast<float>(y) + 0.5f - 16.0f;
                on = std::sqrt(dx * dx + dy * dy) <= 15.0f;
            }
            // Transparent pixels are white as well, so a scaled edge blends in alpha only and no
            // dark colour creeps in.
            p[0] = p[1] = p[2] = 255;
            p[3] = on ? 255 : 0;
        }
    }
    SDL_UnlockSurface(s);
    IMG_SavePNG(s, (folder() + "/testatlas.png").c_str());
    SDL_FreeSurface(s);
    // At scale 2, two atlas pixels make one design unit, so the 16-pixel square is 8 units wide
    // before a node scales it. The unnamed stream closes at the end of the statement, before the
    // sheet is loaded.
    std::ofstream(folder() + "/testatlas.plist")
        << "<sheet version=\"1\" texture=\"testatlas.png\" width=\"64\" height=\"32\" "
           "scale=\"2\">\n"
           "<frame name=\"white\" x=\"0\" y=\"0\" w=\"16\" h=\"16\" rotated=\"0\" sourceW=\"16\" "
           "sourceH=\"16\" offsetX=\"0\" offsetY=\"0\"/>\n"
           "<frame name=\"disc\" x=\"32\" y=\"0\" w=\"32\" h=\"32\" rotated=\"0\" sourceW=\"32\" "
           "sourceH=\"32\" offsetX=\"0\" offsetY=\"0\"/>\n</sheet>\n";
}

class HeadlessRender : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Must be set before the platform starts SDL's video; the final 0 keeps a driver already
        // chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        LaunchOptions o;
        o.headless = true;
        o.virtualClock = true;
        o.windowWidth = 640;
        o.windowHeight = 960;
        o.dataDir = folder() + "/data";
        platform_ = new SdlPlatform(o);
        ASSERT_TRUE(platform_->start());
        // The atlas has to be on disk and its folder on the search path before the sheet can be
        // loaded by its bare name.
        writeAtlas();
        FileUtils::getInstance().addSearchPath(folder());
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("testatlas.plist"));
    }
    static void TearDownTestSuite() {
        delete platform_;
        platform_ = nullptr;
    }
    void SetUp() override {
        auto scene = Scene::create();
        // The raw pointer is taken before the move empties the owner. The director holds the scene
        // from then on, and tests only borrow it.
        scene_ = scene.get();
        Director::getInstance().reset();
        Director::getInstance().runWithScene(std::move(scene));
        // A blue backdrop so that what is drawn, and what is cut away, both show.
        scene_->addChild(LayerColor::create(Color4B(0, 0, 255, 255)), -10);
    }
    // The colour at a design-unit point after drawing the frame.
    Color4B pixelAt(float x, float y) {
        Director& d = Director::getInstance();
        d.drawScene();
        // Pixels per design unit: a 640-pixel frame over 320 units gives 2. Design y grows upwards
        // and pixel rows grow downwards, hence the flip below: (100, 100) reads pixel (200, 960 -
        // 200 = 760).
        const float s = static_cast<float>(d.getFrameWidth()) / 320.0f;
        Color4B c;
        EXPECT_TRUE(platform_->getRenderer()->readPixel(
            static_cast<int>(x * s),
            static_cast<int>(static_cast<float>(d.getFrameHeight()) - y * s), c));
        return c;
    }
    static void expectNear(const Color4B& c, int r, int g, int b, const char* what) {
        // Leaves room for rounding in blending, which may differ by a step or so between
        // renderers.
        constexpr int kTolerance = 3;
        EXPECT_NEAR(c.r, r, kTolerance) << what;
        EXPECT_NEAR(c.g, g, kTolerance) << what;
        EXPECT_NEAR(c.b, b, kTolerance) << what;
    }

    static SdlPlatform* platform_;
    Scene* scene_ = nullptr;
};

SdlPlatform* HeadlessRender::platform_ = nullptr;

TEST_F(HeadlessRender, RunsOnAGlRenderer) {
    const std::string driver = platform_->getRenderer()->getDriverName();
    // These are SDL's names for its OpenGL back ends; a fall back to the software renderer fails
    // here.
    EXPECT_TRUE(driver == "opengles2" || driver == "opengl") << driver;
}

TEST_F(HeadlessRender, TintedSpriteTakesItsTint) {
    Sprite* s = scene_->addChild(Sprite::createWithSpriteFrameName("white"));
    s->setScale(4.0f);  // 32 × 32 design units
    s->setPosition(100, 100);
    s->setColor(Rgb8(255, 128, 0));
    expectNear(pixelAt(100, 100), 255, 128, 0, "tinted sprite");
    // The sprite reaches 16 units from its centre, to x = 116, so 140 is well clear of it.
    expectNear(pixelAt(140, 100), 0, 0, 255, "beside it");
    s->setOpacity(128);
    // An opacity of 128 is about 0.502: red 255 × 0.502 = 128, green 128 × 0.502 = 64, and the
    // backdrop's blue keeps 255 × 0.498 = 127.
    expectNear(pixelAt(100, 100), 128, 64, 127, "half opacity over blue");
}

TEST_F(HeadlessRender, LoneQuadTintDoesNotLeakIntoTheNextSprite) {
    // SDL draws a single one-colour quad as a copy and keeps that colour on the texture.
    Sprite* tinted = scene_->addChild(Sprite::createWithSpriteFrameName("white"));
    tinted->setPosition(50, 50);
    tinted->setColor(Rgb8(0, 255, 0));
    // Called to draw a frame, not for the colour: the green quad must really be drawn for its tint
    // to reach the texture. Hiding the sprite afterwards leaves the plain one as the only quad
    // from this atlas.
    pixelAt(50, 50);
    tinted->setVisible(false);
    Sprite* plain = scene_->addChild(Sprite::createWithSpriteFrameName("white"));
    plain->setPosition(200, 200);
    expectNear(pixelAt(200, 200), 255, 255, 255, "untinted sprite after a tinted one");
}

TEST_F(HeadlessRender, InvertedClippingCutsAHole) {
    auto stencil = Node::create();
    Sprite* disc = stencil->addChild(Sprite::createWithSpriteFrameName("disc"));
    // The pointer stays good after the stencil is moved into the clipping node, as only ownership
    // of the node changes hands.
    disc->setPosition(160, 240);
    disc->setScale(4.0f);  // radius 15 px / 2 × 4 = 30 design units
    auto clip = ClippingNode::create(std::move(stencil));
    clip->setInverted(true);
    clip->setAlphaThreshold(0.01f);
    clip->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    scene_->addChild(std::move(clip));
    expectNear(pixelAt(160, 240), 0, 0, 255, "inside the hole: backdrop");
    // With a radius of 30 units, 25 is inside and 35 outside, which leaves 5 units either way for
    // a softened rim.
    expectNear(pixelAt(160 + 25, 240), 0, 0, 255, "near the rim, inside");
    expectNear(pixelAt(160 + 35, 240), 0, 0, 0, "outside the hole: black");
    expectNear(pixelAt(10, 10), 0, 0, 0, "far corner: black");
}

TEST_F(HeadlessRender, BarAtHalfShowsTheLeftHalf) {
    auto sprite = Sprite::createWithSpriteFrameName("white");
    sprite->setColor(Rgb8(0, 255, 0));
    auto bar = ProgressBar::create(std::move(sprite));
    // A midpoint at x = 0 and a change rate along x alone make the bar grow from its left end. It
    // is 80 units wide around x = 160, so it spans 120 to 200 and at 50 percent is filled up to
    // 160.
    bar->setMidpoint(Point2D(0, 0));
    bar->setBarChangeRate(Point2D(1, 0));
    bar->setPercentage(50.0f);
    bar->setScale(10.0f, 2.0f);  // 80 × 16 design units
    bar->setPosition(160, 300);
    // Ownership passes to the scene; the returned pointer is kept to change the percentage after
    // the first frames.
    ProgressBar* raw = scene_->addChild(std::move(bar));
    expectNear(pixelAt(125, 300), 0, 255, 0, "left quarter: bar");
    expectNear(pixelAt(155, 300), 0, 255, 0, "just left of the middle: bar");
    expectNear(pixelAt(165, 300), 0, 0, 255, "just right of the middle: empty");
    raw->setPercentage(100.0f);
    expectNear(pixelAt(195, 300), 0, 255, 0, "full bar reaches the right end");
}

TEST_F(HeadlessRender, TwoAtlasesInterleavedCostOneBatchPerRun) {
    auto plist = folder() + "/second.plist";
    // The same picture under another file name gives a second texture, so its quads cannot share a
    // batch with the first atlas.
    std::filesystem::copy_file(folder() + "/testatlas.png", folder() + "/second.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(plist) << "<sheet version=\"1\" texture=\"second.png\" width=\"64\" "
                            "height=\"32\" scale=\"2\"><frame name=\"white2\" x=\"0\" y=\"0\" "
                            "w=\"16\" h=\"16\" rotated=\"0\" sourceW=\"16\" sourceH=\"16\" "
                            "offsetX=\"0\" offsetY=\"0\"/></sheet>";
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist));
    // Takes away the blue backdrop too, so that only the sprites are counted.
    scene_->removeAllChildren();
    // z 0..9: atlas A for even z, B for odd z -> 10 runs; then 10 more of A at z 20 -> 1 run.
    for (int z = 0; z < 10; ++z) {
        scene_->addChild(Sprite::createWithSpriteFrameName(z % 2 == 0 ? "white" : "white2"), z);
    }
    for (int i = 0; i < 10; ++i) {
        scene_->addChild(Sprite::createWithSpriteFrameName("white"), 20);
    }
    Director::getInstance().drawScene();
    // The sprite at z 9 uses atlas B, so the ten at z 20 cannot join the run before them: 10 + 1
    // batches, and 10 + 10 quads.
    EXPECT_EQ(EngineStats::get().batchesLastFrame, 11u);
    EXPECT_EQ(EngineStats::get().quadsLastFrame, 20u);
    // The cache outlives this test, so the sheet is removed under the same full path it was added
    // with.
    SpriteFrameCache::getInstance().removeSpriteFramesFromFile(plist);
}

TEST_F(HeadlessRender, TrueTypeLabelDrawsText) {
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The font is the system's and may not be installed, in which case there is nothing to measure
    // or draw.
    if (!std::filesystem::exists(font)) {
        GTEST_SKIP() << "no DejaVu font";
    }
    Label* label = scene_->addChild(Label::createWithTTF("MMMM", font, 30));
    label->setPosition(160, 240);
    label->setColor(Rgb8(255, 255, 0));
    // The limits on the size are loose, because glyph measurements shift with the font's version
    // and hinting.
    EXPECT_GT(label->getContentSize().width, 40.0f);
    EXPECT_NEAR(label->getContentSize().height, 35.0f, 8.0f);
    // Somewhere along the middle row some pixel is yellow.
    Director::getInstance().drawScene();
    bool yellow = false;
    for (int x = 120; x < 200 && !yellow; ++x) {
        Color4B c;
        // Design x is doubled to pixels, and row 480 is the middle of the 960, where the label is
        // centred. A whole stretch is scanned because a single point could fall in a gap between
        // strokes.
        platform_->getRenderer()->readPixel(x * 2, 480, c);
        yellow = c.r > 200 && c.g > 200 && c.b < 60;
    }
    EXPECT_TRUE(yellow);
}

TEST_F(HeadlessRender, CapturedSceneIsSavedAndReported) {
    Sprite* s = scene_->addChild(Sprite::createWithSpriteFrameName("white"));
    s->setPosition(160, 240);
    const std::string path = folder() + "/capture.jpg";
    bool called = false;
    bool ok = false;
    // The callback holds references to this test's locals, so it must have run before the test
    // returns.
    Director::getInstance().captureScene(path, ImageFormat::Jpeg,
                                         [&](bool saved, const std::string& p) {
                                             called = true;
                                             ok = saved && p == path;
                                         });
    // A single pass of the main loop has to draw, save and report, since the flags are checked
    // straight after it.
    Director::getInstance().mainLoop(1.0f / 60);
    EXPECT_TRUE(called);
    EXPECT_TRUE(ok);
    // SDL_image reads the file back, so the check covers what is on disk; the size must be the
    // full frame in pixels, not the 320 × 480 design units.
    SDL_Surface* img = IMG_Load(path.c_str());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 640);
    EXPECT_EQ(img->h, 960);
    SDL_FreeSurface(img);
}

// A copy of the test atlas under another sheet, frames "<prefix>white" and "<prefix>disc".
std::string writeCopiedSheet(const std::string& name, const std::string& prefix) {
    std::filesystem::copy_file(folder() + "/testatlas.png", folder() + "/" + name + ".png",
                               std::filesystem::copy_options::overwrite_existing);
    // Sprites ask for frames by name alone, with no sheet given, so the prefix keeps these frames
    // apart from those of the suite's own atlas.
    std::ofstream(folder() + "/" + name + ".plist")
        << "<sheet version=\"1\" texture=\"" << name
        << ".png\" width=\"64\" height=\"32\" scale=\"2\">\n<frame name=\"" << prefix
        << "white\" x=\"0\" y=\"0\" w=\"16\" h=\"16\" rotated=\"0\" sourceW=\"16\" "
           "sourceH=\"16\" offsetX=\"0\" offsetY=\"0\"/>\n<frame name=\""
        << prefix
        << "disc\" x=\"32\" y=\"0\" w=\"32\" h=\"32\" rotated=\"0\" sourceW=\"32\" "
           "sourceH=\"32\" offsetX=\"0\" offsetY=\"0\"/>\n</sheet>\n";
    // The bare name is enough for loading, since the suite has put this folder on the search path.
    return name + ".plist";
}

// An atlas decoded ahead on a worker is uploaded by the sheet's own load, and draws the same
// pixels as one decoded there and then.
TEST_F(HeadlessRender, PrefetchedAtlasDrawsTheSamePixels) {
    const std::string sheet = writeCopiedSheet("prefetched", "p");
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    TextureCache& textures = TextureCache::getInstance();
    // Prefetching prepares only the atlas picture; the sheet does not count as loaded, and its
    // frames are not used until it is added below.
    ASSERT_TRUE(frames.prefetchAtlas(sheet));
    EXPECT_TRUE(textures.isPrefetched("prefetched.png"));
    EXPECT_FALSE(frames.isSheetLoaded(sheet));
    ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet));
    EXPECT_FALSE(textures.isPrefetched("prefetched.png"));  // the load took the decode
    // The disc's edge, both ways, at 4x its size: every pixel across the edge row alike.
    Sprite* discs[2] = {};
    const char* names[2] = {"disc", "pdisc"};
    for (int i = 0; i < 2; ++i) {
        discs[i] = scene_->addChild(Sprite::createWithSpriteFrameName(names[i]));
        ASSERT_NE(discs[i], nullptr) << names[i];
        discs[i]->setScale(4.0f);
        discs[i]->setPosition(160, 240);
    }
    std::vector<Color4B> rows[2];
    // Both discs share one position and scale and are shown one at a time, so the two passes can
    // differ only through their textures.
    for (int pass = 0; pass < 2; ++pass) {
        discs[0]->setVisible(pass == 0);
        discs[1]->setVisible(pass == 1);
        Director::getInstance().drawScene();
        for (int x = 0; x < 640; x += 3) {
            Color4B c;
            // Row 517 lies 37 pixels below the disc's centre. The radius on screen is 30 units, or
            // 60 pixels, so the row cuts a chord of about 2 × √(60² - 37²) = 94 pixels, or some 31
            // samples at a step of 3.
            ASSERT_TRUE(platform_->getRenderer()->readPixel(x, 480 + 37, c));
            rows[pass].push_back(c);
        }
    }
    int differing = 0;
    int white = 0;
    for (std::size_t i = 0; i < rows[0].size(); ++i) {
        differing += rows[0][i].r != rows[1][i].r || rows[0][i].b != rows[1][i].b ? 1 : 0;
        // The backdrop has no red, so red alone tells the disc from it. Without this count, two
        // rows of plain backdrop would also compare as equal.
        white += rows[0][i].r > 200 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(white, 10);  // the row crosses the disc
    frames.removeSpriteFramesFromFile(sheet);
}

// A preloaded sheet is not there at once; the frames that follow add it once its atlas is
// decoded, with no frame asked for in between.
TEST_F(HeadlessRender, PreloadedSheetArrivesBetweenFrames) {
    const std::string sheet = writeCopiedSheet("preloaded", "q");
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.preloadSheet(sheet));
    EXPECT_FALSE(frames.isSheetLoaded(sheet));
    EXPECT_TRUE(frames.hasPreloadedSheets());
    int framesRun = 0;
    // The sheet is added from within the main loop, so frames have to keep running while the
    // worker decodes. The cap of 600 ends the wait if the atlas never arrives, and the check after
    // the loop then fails instead of the test hanging.
    while (frames.hasPreloadedSheets() && framesRun < 600) {
        Director::getInstance().mainLoop(1.0f / 60);
        ++framesRun;
        if (frames.hasPreloadedSheets()) {
            SDL_Delay(1);  // the worker's time
        }
    }
    EXPECT_TRUE(frames.isSheetLoaded(sheet));
    EXPECT_GE(framesRun, 1);
    // Loaded once: one removal takes it away.
    frames.removeSpriteFramesFromFile(sheet);
    EXPECT_FALSE(frames.isSheetLoaded(sheet));
}

}  // namespace
}  // namespace pe
