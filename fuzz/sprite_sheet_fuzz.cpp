// Fuzzes the sprite-sheet list reader: XML text -> SpriteSheetList::parse. A refused sheet is
// named in one short message; in an accepted one every number is finite and within its range,
// every frame lies inside the atlas and its trimmed image inside its untrimmed picture, and the
// quad a sprite draws of each frame (whole and clipped) has finite corners inside the picture
// and texture coordinates inside the texture.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "Engine/Scene/ImageHeader.h"
#include "Engine/Scene/SpriteFrame.h"
#include "Engine/Scene/SpriteSheetList.h"
#include "Engine/Scene/Texture.h"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "sprite_sheet_fuzz: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what) {
    if (!condition) {
        fault(what);
    }
}

bool within(double v, double low, double high) {
    return std::isfinite(v) && v >= low && v <= high;
}

// Float arithmetic of the quad: a little slack around the exact bounds.
constexpr double kSlack = 1e-3;

void checkQuad(const pe::Quad& q, const Size2D& picture) {
    for (int i = 0; i < 4; ++i) {
        check(within(q.u[i], -kSlack, 1 + kSlack) && within(q.v[i], -kSlack, 1 + kSlack),
              "a frame's texture coordinates leave the texture");
        check(within(q.pos[i].x, -kSlack, picture.width + kSlack) &&
                  within(q.pos[i].y, -kSlack, picture.height + kSlack),
              "a frame's quad leaves its picture");
    }
}

void checkFrame(const pe::SpriteSheetList& list, const pe::SpriteSheetList::Frame& f,
                const std::shared_ptr<pe::Texture>& texture) {
    const double x = f.rect.origin.x, y = f.rect.origin.y;
    const double w = f.rect.size.width, h = f.rect.size.height;
    const double areaW = f.rotated ? h : w;
    const double areaH = f.rotated ? w : h;
    check(within(x, 0, list.width) && within(y, 0, list.height) && within(w, 0, 8192) &&
              within(h, 0, 8192),
          "a frame's rectangle is out of range");
    check(x + areaW <= list.width && y + areaH <= list.height, "a frame lies outside the atlas");
    const double sw = f.source.width, sh = f.source.height;
    check(within(sw, w, pe::ImageHeader::kMaxSide) && within(sh, h, pe::ImageHeader::kMaxSide),
          "an untrimmed size is out of range");
    check(within(std::fabs(f.offset.x), 0, (sw - w) / 2) &&
              within(std::fabs(f.offset.y), 0, (sh - h) / 2),
          "a trimmed image lies outside its picture");

    const pe::SpriteFrame frame(texture, f.rect, f.rotated, f.offset, f.source, list.scale);
    const Size2D picture = frame.getOriginalSize();
    pe::Quad quad;
    if (frame.buildQuad(nullptr, false, false, quad)) {
        checkQuad(quad, picture);
    }
    // The top-left quarter, as a progress bar or a crop draws part of a frame.
    const Rect2D clip(0, picture.height / 2, picture.width / 2, picture.height / 2);
    if (frame.buildQuad(&clip, true, false, quad)) {
        checkQuad(quad, picture);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    pe::SpriteSheetList list;
    std::string problem;
    if (!pe::SpriteSheetList::parse(text, "fuzz.plist", 2.0f, list, problem)) {
        check(problem.rfind("fuzz.plist", 0) == 0, "a refusal does not name the sheet");
        check(problem.size() < 400, "a refusal is not one short line");
        return 0;
    }
    check(!list.textureName.empty(), "a sheet without a texture name was accepted");
    check(list.width >= 1 && list.width <= pe::ImageHeader::kMaxSide && list.height >= 1 &&
              list.height <= pe::ImageHeader::kMaxSide,
          "an atlas size out of range was accepted");
    check(within(list.scale, pe::SpriteSheetList::kMinScale, pe::SpriteSheetList::kMaxScale),
          "a scale out of range was accepted");
    const auto texture = std::make_shared<pe::Texture>(
        nullptr, pe::TextureInfo{nullptr, list.width, list.height}, list.textureName);
    std::set<std::string> names;
    for (const pe::SpriteSheetList::Frame& f : list.frames) {
        check(!f.name.empty(), "a frame without a name was accepted");
        check(names.insert(f.name).second, "a frame name given twice was accepted");
        checkFrame(list, f, texture);
    }
    std::string mismatch;
    check(list.matchesAtlas("fuzz.plist", list.width, list.height, mismatch),
          "the sheet's own atlas size does not match it");
    check(!list.matchesAtlas("fuzz.plist", list.width + 1, list.height, mismatch),
          "an atlas of another size matches");
    return 0;
}
