/*
 * Tries power-of-two pages from the smallest area upwards and returns the first into which
 * stb_rect_pack places every rectangle. pack() lists the plausible page sizes and sorts them, and
 * tryPack() makes one attempt on a fresh context, so a failed attempt leaves nothing behind for
 * the next. The rectangle ids carry the input order through to the result.
 */
#include "AtlasPacker.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace plovantis::assets {
namespace {

bool tryPack(const std::vector<std::pair<int, int>>& sizes, int w, int h,
             std::vector<stbrp_rect>& rects) {
    // One node per pixel of width lets the skyline packer work at full horizontal resolution.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), w);
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    rects.assign(sizes.size(), stbrp_rect{});
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = sizes[i].first;
        rects[i].h = sizes[i].second;
    }
    // The call returns 1 only when all rectangles were placed, so a partial packing counts as a
    // failure.
    return stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
}

}  // namespace

AtlasPacker::Result AtlasPacker::pack(const std::vector<std::pair<int, int>>& sizes, int maxSide) {
    long long area = 0;
    int widest = 1;
    int tallest = 1;
    for (const auto& [w, h] : sizes) {
        area += static_cast<long long>(w) * h;
        widest = std::max(widest, w);
        tallest = std::max(tallest, h);
    }
    // Candidate atlases in order of area, squarest first, so the first fit is the smallest.
    std::vector<std::pair<int, int>> candidates;
    for (int w = 16; w <= maxSide; w *= 2) {
        for (int h = 16; h <= maxSide; h *= 2) {
            // A page with less area than the rectangles cannot succeed, so it is not tried. The
            // last test limits the shape to 4:1: 16 x 64 is kept, 16 x 128 is not.
            if (w >= widest && h >= tallest && static_cast<long long>(w) * h >= area &&
                std::max(w, h) <= 2 * std::min(w, h) * 2) {
                candidates.emplace_back(w, h);
            }
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        const long long aa = static_cast<long long>(a.first) * a.second;
        const long long bb = static_cast<long long>(b.first) * b.second;
        if (aa != bb) {
            return aa < bb;
        }
        return std::abs(a.first - a.second) < std::abs(b.first - b.second);
    });
    std::vector<stbrp_rect> rects;
    for (const auto& [w, h] : candidates) {
        if (tryPack(sizes, w, h, rects)) {
            Result r;
            r.width = w;
            r.height = h;
            r.places.resize(sizes.size());
            for (const auto& rect : rects) {
                r.places[static_cast<std::size_t>(rect.id)] = {rect.x, rect.y};
            }
            return r;
        }
    }
    throw std::runtime_error("the pictures (" + std::to_string(area) +
                             " pixels in all) do not fit in an atlas of " +
                             std::to_string(maxSide) + " x " + std::to_string(maxSide));
}

}  // namespace plovantis::assets
