// The font step: TrueType copies and bitmap fonts, each with its licence text beside it.
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "BitmapFontBuilder.h"
#include "Commands.h"
#include "Manifest.h"

namespace plovantis::assets {
namespace fs = std::filesystem;

void buildFont(const Options& opt) {
    const Manifest m = Manifest::load(opt.get("manifest"));
    const FontSpec* spec = m.findFont(opt.get("font"));
    if (spec == nullptr) {
        throw std::runtime_error("no font " + opt.get("font") + " in the manifest");
    }
    const fs::path out(opt.get("out"));
    fs::create_directories(out);
    // Both files are checked before either is copied, so a missing licence stops the step before
    // the font is written.
    for (const std::string& file : {spec->source, spec->licence}) {
        if (!fs::exists(file)) {
            throw std::runtime_error("font " + spec->name + ": missing " + file +
                                     " (install the Debian font packages)");
        }
    }
    // Manifest::load accepts only "copy" and "bitmap", so the other branch is a bitmap font.
    // Overwriting lets the step run again over an earlier result.
    if (spec->kind == "copy") {
        fs::copy_file(spec->source, out / spec->name, fs::copy_options::overwrite_existing);
        std::printf("font %s: copied from %s\n", spec->name.c_str(), spec->source.c_str());
    } else {
        BitmapFontBuilder::build(*spec, out.string());
    }
    // The licence takes the font's stem, so "number_font.fnt" gets "number_font.LICENSE.txt".
    fs::copy_file(spec->licence, out / (fs::path(spec->name).stem().string() + ".LICENSE.txt"),
                  fs::copy_options::overwrite_existing);
}

}  // namespace plovantis::assets
