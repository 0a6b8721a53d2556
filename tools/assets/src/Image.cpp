/*
 * Holds pixels as one byte array of four channels and offers the copying, blending and scaling
 * that the atlas, font and contact sheet steps are built from. Loading converts any input to RGBA,
 * so the other methods deal with a single layout. The drawing methods clip against the target
 * themselves because pixel() does no bounds check. Scaling returns a new picture and leaves the
 * source as it was.
 */
#include "Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace plovantis::assets {

// The sides are widened before multiplying, so the byte count is not computed in int. Zero bytes
// give transparent black.
Image::Image(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

Image Image::loadPng(const std::string& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // Asking for 4 channels makes the decoder add alpha where the file has none, so the data is
    // exactly w * h * 4 bytes, as the copy below needs.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        throw std::runtime_error(path + ": cannot read the picture (" +
                                 std::string(stbi_failure_reason()) + ")");
    }
    Image img(w, h);
    std::memcpy(img.pixels_.data(), data, img.pixels_.size());
    stbi_image_free(data);
    return img;
}

void Image::savePng(const std::string& path) const {
    if (stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) == 0) {
        throw std::runtime_error(path + ": cannot write the picture");
    }
}

// Replaces the target pixels, alpha included, so transparent source pixels erase what was there.
// The position may be negative, which crop() in the font builder uses.
void Image::blit(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= height_) {
            continue;
        }
        for (int sx = 0; sx < src.width_; ++sx) {
            const int dx = x + sx;
            if (dx >= 0 && dx < width_) {
                std::memcpy(pixel(dx, dy), src.pixel(sx, sy), 4);
            }
        }
    }
}

void Image::blend(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= height_) {
            continue;
        }
        for (int sx = 0; sx < src.width_; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= width_) {
                continue;
            }
            const std::uint8_t* s = src.pixel(sx, sy);
            std::uint8_t* d = pixel(dx, dy);
            const float sa = static_cast<float>(s[3]) / 255.0f;
            const float da = static_cast<float>(d[3]) / 255.0f;
            // Both pictures have straight alpha, so colours are weighted by their alpha and
            // divided by the combined alpha again. White at alpha 128 over opaque black gives 128
            // at alpha 255; over a fully transparent pixel the source comes through unchanged.
            const float oa = sa + da * (1.0f - sa);
            for (int c = 0; c < 3; ++c) {
                const float v = oa > 0 ? (static_cast<float>(s[c]) * sa +
                                          static_cast<float>(d[c]) * da * (1.0f - sa)) /
                                             oa
                                       : 0.0f;
                // The cast truncates, so adding 0.5 rounds to the nearest value.
                d[c] = static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
            }
            d[3] = static_cast<std::uint8_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    }
}

// Only the border is clipped; the rectangle itself must lie inside the picture and not be empty.
// With x = 4, w = 10 and border = 2, columns 2, 3, 14 and 15 are filled.
void Image::extrude(int x, int y, int w, int h, int border) {
    for (int b = 1; b <= border; ++b) {
        for (int yy = y; yy < y + h; ++yy) {
            if (x - b >= 0) {
                std::memcpy(pixel(x - b, yy), pixel(x, yy), 4);
            }
            if (x + w - 1 + b < width_) {
                std::memcpy(pixel(x + w - 1 + b, yy), pixel(x + w - 1, yy), 4);
            }
        }
    }
    // This pass runs second and spans the columns just added, so the corners are filled from the
    // already extended top and bottom rows.
    for (int b = 1; b <= border; ++b) {
        for (int xx = std::max(0, x - border); xx < std::min(width_, x + w + border); ++xx) {
            if (y - b >= 0) {
                std::memcpy(pixel(xx, y - b), pixel(xx, y), 4);
            }
            if (y + h - 1 + b < height_) {
                std::memcpy(pixel(xx, y + h - 1 + b), pixel(xx, y + h - 1), 4);
            }
        }
    }
}

// The colour is 0xRRGGBBAA and replaces the pixels without blending.
void Image::fill(int x, int y, int w, int h, std::uint32_t rgba) {
    const std::uint8_t c[4] = {
        static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
        static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy) {
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) {
            std::memcpy(pixel(xx, yy), c, 4);
        }
    }
}

Image Image::fitted(int maxW, int maxH) const {
    // The 1.0 in the list rules out enlarging. A 1040 x 260 picture fitted to 520 x 520 gets k =
    // 0.5 and becomes 520 x 130, each result pixel averaging a 2 x 2 block.
    const double k =
        std::min({1.0, static_cast<double>(maxW) / width_, static_cast<double>(maxH) / height_});
    if (k >= 1.0) {
        return *this;
    }
    const int w = std::max(1, static_cast<int>(width_ * k));
    const int h = std::max(1, static_cast<int>(height_ * k));
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        // The end of one block is the start of the next, so each source row is used once, even
        // when the ratio is not whole.
        const int y0 = y * height_ / h;
        const int y1 = std::max(y0 + 1, (y + 1) * height_ / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * width_ / w;
            const int x1 = std::max(x0 + 1, (x + 1) * width_ / w);
            // Premultiplied average, so transparent pixels do not darken the edges.
            double acc[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = pixel(sx, sy);
                    const double a = p[3] / 255.0;
                    acc[0] += p[0] * a;
                    acc[1] += p[1] * a;
                    acc[2] += p[2] * a;
                    acc[3] += a;
                }
            }
            // Colour is divided by the summed alpha, but alpha by the pixel count. One opaque red
            // pixel among four gives full red at alpha 64.
            const double n = static_cast<double>((x1 - x0) * (y1 - y0));
            std::uint8_t* d = out.pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                d[c] = static_cast<std::uint8_t>(acc[3] > 0 ? acc[c] / acc[3] + 0.5 : 0);
            }
            d[3] = static_cast<std::uint8_t>(acc[3] / n * 255.0 + 0.5);
        }
    }
    return out;
}

Image Image::enlarged(int k) const {
    Image out(width_ * k, height_ * k);
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            // Dividing by k maps back to the source: with k = 3, columns 0 to 2 all read source
            // column 0.
            std::memcpy(out.pixel(x, y), pixel(x / k, y / k), 4);
        }
    }
    return out;
}

}  // namespace plovantis::assets
