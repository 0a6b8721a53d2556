/*
 * Draws a whole stage as one long PNG seen from the side, with an optional runner's path on top.
 * The save method sizes a canvas from the stage's extent, paints the areas, then the ground and
 * objects, and last the path, so later shapes cover earlier ones. Shapes are given in course units
 * with y pointing up, and the canvas turns them into pixels with y pointing down. Pixels stay in
 * memory until the end, when the file is written in one go.
 */
#include "tools/stagecheck/StagePicture.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Manager/CourseGeometry.h"
#include "Engine/Base/Rgb8.h"

namespace {

// Two course units share a pixel, so the 480 units between kBottom and kTop make a picture 240
// pixels high.
constexpr float kScale = 0.5f;  // pixels per course unit
constexpr float kBottom = 100.0f;
constexpr float kTop = 580.0f;

// Backdrop colours of the five background looks, lightened so that objects stay readable.
constexpr Rgb8 kLooks[5] = {
    {186, 226, 238}, {120, 128, 170}, {250, 214, 140}, {220, 120, 130}, {190, 190, 190}};

// 3 x 5 digits and the letters A and L, one row of three bits per line, top first.
constexpr std::uint8_t kGlyphs[12][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7},
                                         {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
                                         {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7},
                                         {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {4, 4, 4, 4, 7}};

// Holds tightly packed rows of three bytes per pixel, all black at first. The shape methods set
// pixels through dot, which drops those outside, so shapes may overhang the edges.
class Canvas {
  public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height * 3)) {}

    // Floor, not a plain cast, keeps points left of the course off the picture: x = -1 gives pixel
    // -1, where a cast would give column 0.
    int px(float x) const { return static_cast<int>(std::floor(x * kScale)); }
    // Flips the axis: y = 580 lands on row 0 and y = 100 on row 240, just past the last row.
    int py(float y) const { return static_cast<int>(std::floor((kTop - y) * kScale)); }

    void dot(int x, int y, Rgb8 c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return;
        }
        std::uint8_t* p = &pixels_[static_cast<std::size_t>((y * width_ + x) * 3)];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    // A course rectangle (left, bottom, width, height), at least one pixel each way.
    void rect(float x, float y, float w, float h, Rgb8 c) {
        const int x0 = px(x);
        const int x1 = std::max(x0 + 1, px(x + w));
        const int y0 = py(y + h);
        const int y1 = std::max(y0 + 1, py(y));
        for (int j = y0; j < y1; ++j) {
            for (int i = x0; i < x1; ++i) {
                dot(i, j, c);
            }
        }
    }
    void disc(float cx, float cy, float r, Rgb8 c) {
        // The radius is cut to whole pixels but is at least 1: r = 9 gives 4, and r = 0.5 gives a
        // small plus of five pixels.
        const int rr = std::max(1, static_cast<int>(r * kScale));
        const int x = px(cx);
        const int y = py(cy);
        for (int j = -rr; j <= rr; ++j) {
            for (int i = -rr; i <= rr; ++i) {
                if (i * i + j * j <= rr * rr) {
                    dot(x + i, y + j, c);
                }
            }
        }
    }
    void line(float ax, float ay, float bx, float by, Rgb8 c) {
        // About one step per pixel of length leaves no gaps. The minimum of one step avoids
        // dividing by zero when both ends coincide.
        const int steps = std::max(1, static_cast<int>(std::hypot(bx - ax, by - ay) * kScale));
        for (int s = 0; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            dot(px(ax + (bx - ax) * t), py(ay + (by - ay) * t), c);
        }
    }
    void triangle(float cx, float cy, float w, float h, Rgb8 c) {
        // The point (cx, cy) is the middle of the box, not a corner. Rows widen from a single
        // point at the top to the full width w at the bottom.
        const int top = py(cy + h / 2);
        const int bottom = py(cy - h / 2);
        for (int j = top; j <= bottom; ++j) {
            // A triangle squeezed into one row is drawn at full width, which also avoids dividing
            // by zero.
            const float f = bottom == top ? 1.0f : static_cast<float>(j - top) / (bottom - top);
            const float half = w / 2 * f;
            for (int i = px(cx - half); i <= px(cx + half); ++i) {
                dot(i, j, c);
            }
        }
    }
    // Text of digits, 'A' and 'L' at pixel (x, y), two pixels per glyph bit.
    void text(int x, int y, const std::string& s, Rgb8 c) {
        for (char ch : s) {
            int g = -1;
            if (ch >= '0' && ch <= '9') {
                g = ch - '0';
            } else if (ch == 'A') {
                g = 10;
            } else if (ch == 'L') {
                g = 11;
            }
            // A character without a glyph draws nothing but still takes up its 8 pixels.
            if (g >= 0) {
                for (int row = 0; row < 5; ++row) {
                    for (int col = 0; col < 3; ++col) {
                        // 4 >> col tests the bits 4, 2 and 1 for the left, middle and right
                        // column, so a row value of 5 lights the two outer ones.
                        if (kGlyphs[g][row] & (4 >> col)) {
                            // k runs over the four pixels of a 2 x 2 block: k % 2 is the column
                            // and k / 2 the row.
                            for (int k = 0; k < 4; ++k) {
                                dot(x + col * 2 + k % 2, y + row * 2 + k / 2, c);
                            }
                        }
                    }
                }
            }
            // Six pixels of glyph and two of space.
            x += 8;
        }
    }
    bool save(const std::string& file) const {
        return stbi_write_png(file.c_str(), width_, height_, 3, pixels_.data(), width_ * 3) != 0;
    }
    int width() const { return width_; }

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace

bool StagePicture::save(const StageFile& stage, const std::vector<Point2D>* path,
                        const std::string& file, std::string& error) {
    const ObjectsData& d = stage.data;
    // The picture reaches 200 units past the goal, or further if some ground ends later. With end
    // = 4000 it is 2001 pixels wide.
    float end = d.goal.position.x + 200.0f;
    for (const auto& [key, g] : d.grounds) {
        end = std::max(end, g.position.x + g.size.width);
    }
    Canvas c(static_cast<int>(end * kScale) + 1, static_cast<int>((kTop - kBottom) * kScale));

    // Areas, each in its look's colour, from its border to the next.
    for (auto it = d.switchers.begin(); it != d.switchers.end(); ++it) {
        // Each area ends where the next entry begins, so this relies on the switchers being stored
        // in course order. The last area runs to the end of the picture.
        const auto next = std::next(it);
        const float from = it->second.positionX;
        const float to = next == d.switchers.end() ? end : next->second.positionX;
        // The clamp keeps the index inside kLooks; a type of 7 is painted like 4.
        const int look = std::clamp(it->second.backgroundType, 0, 4);
        c.rect(from, kBottom, to - from, kTop - kBottom, kLooks[look]);
    }
    c.rect(0, 144.5f, end, 0.6f, Rgb8{150, 60, 60});  // below this the runner is lost
    c.rect(0, 568.0f, end, 0.6f, Rgb8{150, 60, 60});  // and above this
    for (const auto& [key, g] : d.grounds) {
        // Ground is drawn up from a fixed y of 118, whatever its own y is. The green strip goes on
        // afterwards, over the top 3 units.
        c.rect(g.position.x, 118, g.size.width, g.size.height, Rgb8{112, 84, 52});
        c.rect(g.position.x, 118 + g.size.height - 3, g.size.width, 3, Rgb8{70, 150, 60});
    }
    for (const auto& [k, col] : d.bars) {
        for (const auto& [i, o] : col) {
            c.rect(o.position.x, o.position.y, o.size.width, o.size.height, Rgb8{90, 90, 110});
        }
    }
    for (const auto& [k, col] : d.scaffolds) {
        for (const auto& [i, o] : col) {
            c.rect(o.position.x, o.position.y, o.size.width, o.size.height, Rgb8{170, 130, 80});
        }
    }
    for (const auto& [k, col] : d.blocks) {
        for (const auto& [i, o] : col) {
            // A block is a grid of 20-unit tiles counted from its lower left corner, so 2 columns
            // and 3 rows cover 40 by 60 units. The lighter square, inset by 1 unit, leaves a dark
            // rim that sets the tiles apart.
            for (int a = 0; a < o.columns; ++a) {
                for (int b = 0; b < o.rows; ++b) {
                    c.rect(o.position.x + 20.0f * a, o.position.y + 20.0f * b, 20, 20,
                           Rgb8{120, 70, 30});
                    c.rect(o.position.x + 20.0f * a + 1, o.position.y + 20.0f * b + 1, 18, 18,
                           Rgb8{220, 140, 60});
                }
            }
        }
    }
    for (const auto& [k, col] : d.triangles) {
        for (const auto& [i, o] : col) {
            // The position is the middle of the first triangle and the others follow to the right:
            // three from x = 100 stand at 100, 122 and 144.
            for (int n = 0; n < o.count; ++n) {
                c.triangle(o.position.x + 22.0f * n, o.position.y, 22, 19, Rgb8{200, 30, 30});
            }
        }
    }
    for (const auto& [k, col] : d.spikes) {
        for (const auto& [i, o] : col) {
            c.triangle(o.position.x, o.position.y, 21, 20, Rgb8{150, 20, 120});
        }
    }
    for (const auto& [k, col] : d.bombs) {
        for (const auto& [i, o] : col) {
            c.disc(o.position.x, o.position.y, 9, Rgb8{20, 20, 20});
        }
    }
    const Rgb8 ghost{245, 245, 255};
    for (const auto& [k, col] : d.ghosts) {
        for (const auto& [i, o] : col) {
            // Type 1 shows the stretch between its current x and its position, with a post at the
            // position and the ghost itself at its current place.
            if (o.type == 1) {
                c.line(o.currentX, o.position.y, o.position.x, o.position.y, Rgb8{120, 120, 200});
                c.rect(o.position.x - 1, o.position.y, 2, 50, Rgb8{120, 120, 200});
                c.disc(o.currentX, o.currentY, 10, ghost);
            } else if (o.type >= 21 && o.type <= 23) {
                // The circle is traced with 120 small discs, one every 3 degrees, before the
                // ghosts so that they lie on top of it.
                for (int a = 0; a < 360; a += 3) {
                    const float r = a * 3.14159265f / 180.0f;
                    c.disc(o.position.x + o.radius * std::cos(r),
                           o.position.y + o.radius * std::sin(r), 0.5f, Rgb8{160, 160, 200});
                }
                for (std::size_t n = 0; n < o.angles.size(); ++n) {
                    // Takes the place of each ghost on the circle from the game's own calculation,
                    // so the picture follows the game's rule instead of repeating it.
                    const Point2D p = DataHandler::calcGhostPosition(o, static_cast<int>(n));
                    c.disc(p.x, p.y, 10, ghost);
                }
            } else {
                c.disc(o.position.x, o.position.y, 10, o.type == 11 ? Rgb8{200, 200, 220} : ghost);
            }
        }
    }
    for (const auto& [k, col] : d.fires) {
        for (const auto& [i, o] : col) {
            // A moving fire gets a thin upright line from y = 145 to 480, painted first so that
            // the flames cover it.
            if (o.isMoving) {
                c.rect(o.position.x - 0.5f, 145, 1, 480 - 145, Rgb8{230, 150, 60});
            }
            // Each flame adds 15 units of height above the position, so a count of 3 stands 45
            // units tall.
            c.rect(o.position.x - 6, o.position.y, 12, 15.0f * o.count, Rgb8{250, 110, 20});
        }
    }
    for (const auto& [k, col] : d.missiles) {
        for (const auto& [i, o] : col) {
            c.line(o.currentX, o.position.y, o.position.x, o.position.y, Rgb8{140, 40, 40});
            // The body is centred on the position by taking off half its size, while the line
            // above leads there from the current x. Springs are centred the same way; bars and
            // scaffolds start at their lower left corner.
            c.rect(o.position.x - 15, o.position.y - 9.25f, 30, 18.5f, Rgb8{110, 20, 20});
        }
    }
    for (const auto& [k, col] : d.springs) {
        for (const auto& [i, o] : col) {
            c.rect(o.position.x - 9.5f, o.position.y - 11.25f, 19, 22.5f, Rgb8{40, 170, 70});
        }
    }
    for (const auto& [key, s] : d.switchers) {
        c.rect(s.positionX - 0.5f, kBottom, 1, kTop - kBottom, Rgb8{40, 40, 40});
        // Start switchers have no pipes to show. For the others the pipe is centred on x but
        // stands on y.
        if (!s.isStart) {
            constexpr float w = CourseGeometry::kPipeWidth;
            constexpr float h = CourseGeometry::kPipeHeight;
            c.rect(s.entrancePosition.x - w / 2.0f, s.entrancePosition.y, w, h, Rgb8{30, 140, 60});
            c.rect(s.exitPosition.x - w / 2.0f, s.exitPosition.y, w, h, Rgb8{30, 140, 60});
        }
        char label[32];
        // The label shows the types as stored, so a background type outside 0 to 4 can be read
        // here even though its colour was clamped.
        std::snprintf(label, sizeof label, "A%dL%d", s.actionType, s.backgroundType);
        c.text(c.px(s.positionX) + 4, 4, label, Rgb8{0, 0, 0});
    }
    // A goal at x = 0 or less is not drawn.
    if (d.goal.position.x > 0) {
        c.rect(d.goal.position.x - 8.5f, d.goal.position.y, 17, 173, Rgb8{250, 210, 30});
    }
    if (path) {
        for (std::size_t i = 1; i < path->size(); ++i) {
            const Point2D& a = (*path)[i - 1];
            const Point2D& b = (*path)[i];
            // Points 20 or more units apart in x are not joined, so a sudden shift leaves a gap:
            // 300 to 305 is drawn, 300 to 700 is not.
            if (std::fabs(b.x - a.x) < 20.0f) {
                c.line(a.x, a.y, b.x, b.y, Rgb8{20, 60, 230});
            }
        }
    }
    if (!c.save(file)) {
        error = file + ": the picture cannot be written";
        return false;
    }
    return true;
}
