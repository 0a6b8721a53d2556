// The sprite sheet steps: check, raster and pack.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "AtlasPacker.h"
#include "Commands.h"
#include "FramePaths.h"
#include "Image.h"
#include "Manifest.h"
#include "Process.h"
#include "Score.h"
#include "SheetWriter.h"
#include "SvgSize.h"

namespace plovantis::assets {
namespace fs = std::filesystem;
namespace {

// Atlas pixels kept around every frame: one of repeated edge and one transparent.
constexpr int kPadding = 2;
constexpr int kExtrude = 1;
// Largest atlas side every phone GPU of interest accepts.
constexpr int kMaxAtlasSide = 2048;

// %g drops trailing zeros, so a size reads as "24 x 16.5" in the messages.
std::string units(double w, double h) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g x %g", w, h);
    return buf;
}

// Converts design units to pixels and refuses fractions instead of rounding them away: at scale 2,
// 12.5 units become 25 pixels, while 12.25 units would need 24.5 and throw. The small tolerance
// only absorbs floating-point noise in the product.
int toPixels(const FrameSpec& f, double units, int scale) {
    const double px = units * scale;
    if (std::fabs(px - std::round(px)) > 1e-6) {
        throw std::runtime_error("frame " + f.name + ": " + std::to_string(units) +
                                 " units is not a whole number of pixels at scale " +
                                 std::to_string(scale));
    }
    return static_cast<int>(std::lround(px));
}

// Returns an empty string when the SVG matches the manifest, else what is wrong with it.
std::string frameProblem(const std::string& artDir, const SheetSpec& sheet, const FrameSpec& f) {
    const std::string svg = FramePaths::svg(artDir, sheet.name, f.name);
    if (!fs::exists(svg)) {
        return "missing source " + svg + " for frame " + f.name + " of sheet " + sheet.name;
    }
    const SvgSize size = SvgSize::read(svg);
    // Sizes are compared in design units, before scaling, and may differ by a thousandth of a unit
    // to allow for decimal fractions.
    if (std::fabs(size.width - f.width) > 1e-3 || std::fabs(size.height - f.height) > 1e-3) {
        return "wrong size: " + svg + " is " + units(size.width, size.height) +
               " design units but the manifest gives frame " + f.name + " " +
               units(f.width, f.height);
    }
    return {};
}

// A file that cannot be opened leaves the stream in a failed state, so the check after the output
// covers that case too.
void writeStamp(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text << "\n";
    if (!out) {
        throw std::runtime_error(path + ": cannot write");
    }
}

}  // namespace

// Compares the manifest with the files on disk in both directions: listed sources must exist, and
// SVG files or folders in the art directory must be listed. Problems are collected and thrown
// together, so one run shows them all. The stamp is written only when there are none; a failing
// run leaves an older stamp as it was.
void checkSources(const Options& opt) {
    const Manifest m = Manifest::load(opt.get("manifest"));
    const std::string art = opt.get("art");
    const std::string sound = opt.get("sound");
    std::vector<std::string> problems;
    std::size_t frames = 0;
    for (const SheetSpec& sheet : m.sheets()) {
        std::set<std::string> listed;
        for (const FrameSpec& f : sheet.frames) {
            ++frames;
            // Recorded before the frame is checked, so a source of the wrong size is not reported
            // a second time as unlisted.
            listed.insert(fs::path(FramePaths::svg(art, sheet.name, f.name)).filename().string());
            std::string p = frameProblem(art, sheet, f);
            if (!p.empty()) {
                problems.push_back(std::move(p));
            }
        }
        const fs::path dir = fs::path(art) / sheet.name;
        // Iterating over a missing folder would throw and cut the collection short. Its absence
        // already shows up as a missing source for each frame of the sheet.
        if (fs::is_directory(dir)) {
            for (const auto& entry : fs::directory_iterator(dir)) {
                const std::string name = entry.path().filename().string();
                if (entry.path().extension() == ".svg" && listed.count(name) == 0) {
                    problems.push_back("unlisted source " + entry.path().string() +
                                       ": add its frame to sheet " + sheet.name +
                                       " in the manifest or remove it");
                }
            }
        }
    }
    if (fs::is_directory(art)) {
        for (const auto& entry : fs::directory_iterator(art)) {
            if (entry.is_directory() && m.findSheet(entry.path().filename().string()) == nullptr) {
                problems.push_back("folder " + entry.path().string() +
                                   " is not a sheet of the manifest");
            }
        }
    }
    for (const SoundSpec& s : m.sounds()) {
        const std::string score = sound + "/" + s.score;
        if (!fs::exists(score)) {
            problems.push_back("missing score " + score + " for sound " + s.name);
            // Loading a score that does not exist would report the same problem twice.
            continue;
        }
        // Parsing is the check, and the score itself is thrown away. The parser stops at its first
        // mistake, so a score adds at most one problem per run; catching it here lets the
        // remaining sounds and fonts be checked.
        try {
            (void)Score::load(score);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    for (const FontSpec& f : m.fonts()) {
        for (const std::string& file : {f.source, f.licence}) {
            if (!fs::exists(file)) {
                problems.push_back("missing " + file + " for font " + f.name +
                                   " (install the Debian font packages)");
            }
        }
    }
    if (!problems.empty()) {
        std::string all;
        for (const auto& p : problems) {
            all += "\n  " + p;
        }
        throw std::runtime_error(std::to_string(problems.size()) +
                                 " asset source problem(s):" + all);
    }
    std::printf("assets: %zu frames in %zu sheets, %zu fonts and %zu sounds match the manifest\n",
                frames, m.sheets().size(), m.fonts().size(), m.sounds().size());
    writeStamp(opt.get("stamp"), "ok");
}

// Renders one frame's SVG to a PNG at manifest scale. The source is checked first, then the
// picture is made under a temporary name, measured and only then renamed, so a failure on the way
// leaves the file at "out" untouched.
void rasterFrame(const Options& opt) {
    const Manifest m = Manifest::load(opt.get("manifest"));
    const std::string frameName = opt.get("frame");
    const auto found = m.findFrame(frameName);
    // The frame is looked up by name across the sheets, so one that exists in a different sheet
    // must be refused here as well.
    if (!found || found->first->name != opt.get("sheet")) {
        throw std::runtime_error("frame " + frameName + " is not in sheet " + opt.get("sheet") +
                                 " of the manifest");
    }
    const SheetSpec& sheet = *found->first;
    const FrameSpec& f = *found->second;
    const std::string problem = frameProblem(opt.get("art"), sheet, f);
    if (!problem.empty()) {
        throw std::runtime_error(problem);
    }
    const int pw = toPixels(f, f.width, m.scale());
    const int ph = toPixels(f, f.height, m.scale());
    const std::string out = opt.get("out");
    // Placed beside the final file, so the rename stays within one directory and need not copy
    // between file systems.
    const std::string tmp = out + ".part.png";
    fs::create_directories(fs::path(out).parent_path());
    Process::run({opt.get("rsvg", "rsvg-convert"), "-f", "png", "-w", std::to_string(pw), "-h",
                  std::to_string(ph), "-o", tmp,
                  FramePaths::svg(opt.get("art"), sheet.name, f.name)});
    // Read back because a successful exit does not prove the size, and packSheet later demands
    // exactly these dimensions.
    const Image img = Image::loadPng(tmp);
    if (img.width() != pw || img.height() != ph) {
        throw std::runtime_error("rsvg-convert made " + std::to_string(img.width()) + " x " +
                                 std::to_string(img.height()) + " pixels for " + f.name +
                                 ", expected " + std::to_string(pw) + " x " + std::to_string(ph));
    }
    fs::rename(tmp, out);
}

// Joins a sheet's rasterised frames into one atlas picture and a plist that describes it. The
// pictures, sizes, packed places and manifest frames all share one index, so the order of
// sheet->frames must be kept throughout.
void packSheet(const Options& opt) {
    const Manifest m = Manifest::load(opt.get("manifest"));
    const SheetSpec* sheet = m.findSheet(opt.get("sheet"));
    if (sheet == nullptr) {
        throw std::runtime_error("no sheet " + opt.get("sheet") + " in the manifest");
    }
    std::vector<Image> pictures;
    std::vector<std::pair<int, int>> sizes;
    for (const FrameSpec& f : sheet->frames) {
        Image img = Image::loadPng(FramePaths::png(opt.get("frames"), sheet->name, f.name));
        // Catches pictures left over from an earlier scale or frame size, which would otherwise be
        // packed with outdated dimensions.
        if (img.width() != toPixels(f, f.width, m.scale()) ||
            img.height() != toPixels(f, f.height, m.scale())) {
            throw std::runtime_error("the rasterised " + f.name +
                                     " does not have the manifest's size; rebuild it");
        }
        // The packer sees each picture with padding on both sides: 48 x 32 pixels take a slot of
        // 52 x 36. The size must be taken before the picture is moved away below.
        sizes.emplace_back(img.width() + 2 * kPadding, img.height() + 2 * kPadding);
        pictures.push_back(std::move(img));
    }
    const AtlasPacker::Result packed = AtlasPacker::pack(sizes, kMaxAtlasSide);
    Image atlas(packed.width, packed.height);
    std::vector<SheetWriter::Frame> frames;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // A place is the corner of the padded slot, so a slot at 0, 0 puts its picture at 2, 2.
        const int x = packed.places[i].x + kPadding;
        const int y = packed.places[i].y + kPadding;
        atlas.blit(pictures[i], x, y);
        // Must follow the blit, since it repeats edge pixels that have to be in the atlas already.
        atlas.extrude(x, y, pictures[i].width(), pictures[i].height(), kExtrude);
        // The recorded rectangle covers the picture alone, without the repeated edge or the
        // transparent border.
        frames.push_back({sheet->frames[i].name, x, y, pictures[i].width(), pictures[i].height()});
    }
    const std::string out = opt.get("out");
    // Here "out" names a folder, unlike in rasterFrame, where it is the picture file.
    fs::create_directories(out);
    atlas.savePng(out + "/" + sheet->name + ".png");
    // The plist refers to the picture by its bare file name, so the two files must stay in the
    // same folder.
    SheetWriter::write(out + "/" + sheet->name + ".plist", sheet->name + ".png", packed.width,
                       packed.height, m.scale(), frames);
    std::printf("sheet %s: %zu frames in %d x %d pixels\n", sheet->name.c_str(), frames.size(),
                packed.width, packed.height);
}

}  // namespace plovantis::assets
