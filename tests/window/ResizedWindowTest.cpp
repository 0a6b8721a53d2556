// The window resized under a running game, end to end: plovantis headless on the title, its
// window resized with --resize-at through a tall window, a landscape strip, a landscape
// desktop's size and back, a picture after each change, read back and looked into: each
// picture has the window's size, a landscape window shows the 3:4 column between black bars,
// the title's sky reaches the top of every shape, and back at the first size the screen is
// as it was.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Base/TemporaryFolder.h"
#include "tests/support/ChildProcess.h"

namespace {

struct Rgb {
    int r, g, b;
};
constexpr Rgb kSky{89, 213, 254};  // the title's sky
constexpr Rgb kBlack{0, 0, 0};

struct Shape {
    int width, height;  // pixels
    bool pillarboxed;
};
// The sequence the window goes through, the first being the size it was made with.
const std::vector<Shape> kShapes = {
    {480, 720, false}, {400, 900, false}, {1200, 300, true}, {1920, 1080, true}, {480, 720, false}};

std::string slurp(const std::string& path) {
    return test_support::readWholeFile(path);
}

// Runs the game with `args` after the program name; its exit status (-1: it did not end).
int runGame(std::vector<std::string> args, const std::string& err) {
    args.insert(args.begin(), PLOVANTIS_GAME);
    std::string whyNot;
    const int status = test_support::runToEnd(std::move(args), "", err, &whyNot);
    EXPECT_NE(status, -1) << whyNot;
    return status;
}

using Picture = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Picture load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba =
        loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    return Picture(rgba, SDL_FreeSurface);
}

Rgb pixel(const SDL_Surface& s, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch;
    const std::uint8_t* p = row + x * 4;
    return Rgb{p[0], p[1], p[2]};
}

bool near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class ResizedWindow : public ::testing::Test {
  protected:
    // One run of the title through every shape, shared by the tests.
    static void SetUpTestSuite() {
        folder_ = new TemporaryFolder("plovantis-resize");
        std::vector<std::string> args = {"--headless",
                                         "--window",
                                         "480x720",
                                         "--lang",
                                         "en",
                                         "--data-dir",
                                         folder_->str() + "/data"};
        double t = 3.0;
        for (std::size_t i = 0; i < kShapes.size(); ++i) {
            if (i > 0) {
                args.push_back("--resize-at");
                args.push_back(std::to_string(t - 0.1) + ":" + std::to_string(kShapes[i].width) +
                               "x" + std::to_string(kShapes[i].height));
            }
            args.push_back("--screenshot-at");
            args.push_back(std::to_string(t) + ":" + picturePath(i));
            t += 0.2;
        }
        args.push_back("--quit-after");
        args.push_back(std::to_string(t));
        status_ = runGame(args, folder_->str() + "/err.txt");
        IMG_Init(IMG_INIT_PNG);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
        IMG_Quit();
    }
    static std::string picturePath(std::size_t i) {
        return folder_->str() + "/shot-" + std::to_string(i) + ".png";
    }

    static inline TemporaryFolder* folder_ = nullptr;
    static inline int status_ = -1;
};

TEST_F(ResizedWindow, EveryPictureShowsTheWholeScreenAtTheWindowsSize) {
    ASSERT_EQ(status_, 0) << slurp(folder_->str() + "/err.txt");
    for (std::size_t i = 0; i < kShapes.size(); ++i) {
        const Shape& shape = kShapes[i];
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Picture p = load(picturePath(i));
        ASSERT_NE(p, nullptr) << picturePath(i);
        ASSERT_EQ(p->w, shape.width);
        ASSERT_EQ(p->h, shape.height);
        // The 3:4 column in the middle: 0.75 of the height wide, the design width filling it.
        const int column = shape.pillarboxed ? shape.height * 3 / 4 : shape.width;
        const int left = (shape.width - column) / 2;
        if (shape.pillarboxed) {
            EXPECT_TRUE(near(pixel(*p, 2, shape.height / 2), kBlack, 0));
            EXPECT_TRUE(near(pixel(*p, shape.width - 3, shape.height / 2), kBlack, 0));
            EXPECT_TRUE(near(pixel(*p, left - 3, 2), kBlack, 0));
        }
        // The sky up to the top edge of the column, at both of its sides and in the middle
        // (between the clouds and the system icons).
        for (const int x : {left + 3, left + column / 2, left + column - 4}) {
            const Rgb top = pixel(*p, x, 1);
            EXPECT_TRUE(near(top, kSky, 8))
                << "x " << x << ": " << top.r << ", " << top.g << ", " << top.b;
        }
        // The ground under the sky: below 0.45 of the height nothing is sky any more.
        const Rgb low = pixel(*p, left + column / 2, shape.height * 7 / 10);
        EXPECT_FALSE(near(low, kSky, 24)) << low.r << ", " << low.g << ", " << low.b;
        EXPECT_FALSE(near(low, kBlack, 24));
    }
}

TEST_F(ResizedWindow, BackAtTheFirstSizeTheScreenIsAsItWas) {
    ASSERT_EQ(status_, 0) << slurp(folder_->str() + "/err.txt");
    Picture first = load(picturePath(0));
    Picture last = load(picturePath(kShapes.size() - 1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(first->w, last->w);
    ASSERT_EQ(first->h, last->h);
    // The upper half holds no animation (the Start button pulses lower down).
    int differing = 0;
    for (int y = 0; y < first->h / 2; ++y) {
        for (int x = 0; x < first->w; ++x) {
            differing += near(pixel(*first, x, y), pixel(*last, x, y), 2) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(ResizeOption, AMalformedChangeIsRefusedByName) {
    TemporaryFolder folder("plovantis-resize-bad");
    const std::string err = folder.str() + "/err.txt";
    for (const char* bad : {"3", "3:", "3:640", "3:0x480", "x:640x480", "3:full"}) {
        EXPECT_EQ(runGame({"--headless", "--resize-at", bad}, err), 2) << bad;
        EXPECT_NE(slurp(err).find("--resize-at wants"), std::string::npos) << bad << slurp(err);
    }
}

}  // namespace
