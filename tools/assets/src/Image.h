// An 8-bit RGBA picture in memory, rows top to bottom, straight (not premultiplied) alpha.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plovantis::assets {

class Image {
  public:
    Image() = default;
    Image(int width, int height);  // fully transparent

    // Throws std::runtime_error naming the file when it cannot be read or written.
    static Image loadPng(const std::string& path);
    void savePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t* pixel(int x, int y) { return &pixels_[index(x, y)]; }
    const std::uint8_t* pixel(int x, int y) const { return &pixels_[index(x, y)]; }

    // Copies `src` with its top-left corner at (x, y); parts outside are dropped.
    void blit(const Image& src, int x, int y);
    // Draws `src` over this picture with alpha blending.
    void blend(const Image& src, int x, int y);
    // Repeats the outermost pixels of the rectangle (x, y, w, h) `border` pixels outwards, so a
    // filtered sample at the frame's edge never picks up a neighbour in the atlas.
    void extrude(int x, int y, int w, int h, int border);
    void fill(int x, int y, int w, int h, std::uint32_t rgba);
    // Box-filtered copy of the picture scaled to fit inside (maxW, maxH), never enlarged.
    Image fitted(int maxW, int maxH) const;
    // Each pixel repeated k x k times (k >= 1), so small frames can be looked at closely.
    Image enlarged(int k) const;

  private:
    std::size_t index(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)) *
               4;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace plovantis::assets
