// The built desktop icon at every size: a square PNG of that size, drawn from the title art
// (the sky, the grass and the runner's colours inside), with rounded transparent corners.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Image.h"

namespace plovantis::assets::test {
namespace {

std::vector<int> iconSizes() {
    std::vector<int> sizes;
    std::stringstream list(PLOVANTIS_TEST_ICON_SIZES);
    std::string item;
    while (std::getline(list, item, ',')) {
        sizes.push_back(std::atoi(item.c_str()));
    }
    return sizes;
}

// Share of the picture's pixels within `tolerance` of an opaque colour.
double share(const Image& img, int r, int g, int b, int tolerance) {
    int hits = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const std::uint8_t* p = img.pixel(x, y);
            hits += p[3] == 255 && std::abs(p[0] - r) <= tolerance &&
                            std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance
                        ? 1
                        : 0;
        }
    }
    return static_cast<double>(hits) / (img.width() * img.height());
}

class BuiltIcon : public ::testing::TestWithParam<int> {};

TEST_P(BuiltIcon, IsTheTitleArtInARoundedSquare) {
    const int size = GetParam();
    const std::string path = std::string(PLOVANTIS_TEST_ICON_DIR) + "/hicolor/" +
                             std::to_string(size) + "x" + std::to_string(size) +
                             "/apps/plovantis.png";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const Image icon = Image::loadPng(path);
    ASSERT_EQ(icon.width(), size);
    ASSERT_EQ(icon.height(), size);
    // Corners see through; the middle of every edge and the centre are opaque.
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
        EXPECT_EQ(icon.pixel(x, y)[3], 0) << "corner " << x << "," << y;
    }
    for (auto [x, y] : {std::pair{size / 2, 0},
                        {0, size / 2},
                        {size - 1, size / 2},
                        {size / 2, size - 1},
                        {size / 2, size / 2}}) {
        EXPECT_EQ(icon.pixel(x, y)[3], 255) << "at " << x << "," << y;
    }
    // The title's sky is the largest colour; the runner is on it (its orange shirt, its face,
    // its dark outline), not an empty picture.
    const double sky = share(icon, 89, 213, 254, 6);
    const double shirt = share(icon, 0xff, 0x9d, 0x2e, 24);
    const double face = share(icon, 0xff, 0xdc, 0xbc, 24);
    const double outline = share(icon, 0x3b, 0x2c, 0x4a, 24);
    std::printf("%d px: sky %.2f, shirt %.3f, face %.3f, outline %.3f\n", size, sky, shirt, face,
                outline);
    EXPECT_GT(sky, 0.3);
    EXPECT_GT(shirt, 0.003);
    EXPECT_GT(face, 0.005);
    EXPECT_GT(outline, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BuiltIcon, ::testing::ValuesIn(iconSizes()));

}  // namespace
}  // namespace plovantis::assets::test
