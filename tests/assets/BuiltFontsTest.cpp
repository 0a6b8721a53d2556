// Every built font opens, ships its licence, and a bitmap font's .fnt holds every character of
// its list with glyphs that lie on its page.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Image.h"
#include "ResourceFiles.h"
#include "Utf8.h"

namespace plovantis::assets {
namespace {

using test::manifest;
using test::resourceDir;
namespace fs = std::filesystem;

// key=value pairs of one .fnt line; quoted values keep their spaces.
std::map<std::string, std::string> fields(const std::string& line) {
    // Starting at the first space skips the tag: "char id=65 x=10" gives id 65 and x 10. A line
    // without a space gives an empty map.
    std::map<std::string, std::string> out;
    std::size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        // Columns may be padded with several spaces; without this they would become part of the
        // next key.
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        const std::size_t eq = line.find('=', i);
        // Nothing but trailing spaces or a word without a value is left.
        if (eq == std::string::npos) {
            break;
        }
        std::string key = line.substr(i, eq - i);
        std::size_t end;
        std::string value;
        // The search starts behind the opening quote, so that quote is not taken for the closing
        // one. Stepping past the closing quote then lets the loop go on at the next pair.
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            value = line.substr(eq + 2, end - eq - 2);
            ++end;
        } else {
            // The last value of a line has no space after it: end is npos, the value runs to the
            // line's end, and the loop stops on i.
            end = line.find(' ', eq);
            value =
                line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        }
        out[key] = value;
        i = end;
    }
    return out;
}

// The tests are made from the manifest, so a font added there is covered without a change here.
std::vector<std::string> fontNames() {
    std::vector<std::string> names;
    for (const FontSpec& f : manifest().fonts()) {
        names.push_back(f.name);
    }
    return names;
}

class BuiltFont : public ::testing::TestWithParam<std::string> {
  protected:
    // A failed assertion here keeps the test body from running, so the tests can use spec_ and
    // path_ unchecked. spec_ points at the manifest's own entry and is not owned.
    void SetUp() override {
        spec_ = manifest().findFont(GetParam());
        ASSERT_NE(spec_, nullptr);
        path_ = resourceDir() + "/fonts/" + spec_->name;
        ASSERT_TRUE(fs::exists(path_)) << path_;
    }
    const FontSpec* spec_ = nullptr;
    std::string path_;
};

TEST_P(BuiltFont, ShipsItsLicence) {
    // The licence goes by the font's name without its extension: a.ttf needs a.LICENSE.txt.
    const fs::path licence = fs::path(resourceDir()) / "fonts" /
                             (fs::path(spec_->name).stem().string() + ".LICENSE.txt");
    // Has to come before the size check, as file_size throws for a missing file.
    ASSERT_TRUE(fs::exists(licence)) << licence;
    EXPECT_GT(fs::file_size(licence), 500u) << licence << " looks empty";
}

// Fonts of kind "copy" are opened with SDL_ttf and asked for each character; the others are read
// as .fnt text and checked against their page image and the manifest's character list.
TEST_P(BuiltFont, OpensAndCoversItsCharacters) {
    if (spec_->kind == "copy") {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        TTF_Font* font = TTF_OpenFont(path_.c_str(), 23);
        ASSERT_NE(font, nullptr) << path_ << ": " << TTF_GetError();
        // The lock popup prints its texts in this font, in both languages.
        for (char32_t c : decodeUtf8("第ステージをクリアすればプレイできます動画視聴に失敗しました"
                                     "You can play this STAGE AFTER finishing 0123456789"
                                     "Could not play the video.")) {
            EXPECT_NE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)), 0)
                << path_ << " lacks \"" << encodeUtf8(c) << "\"";
        }
        // The font is closed while SDL_ttf is still running; TTF_Quit comes last.
        TTF_CloseFont(font);
        TTF_Quit();
        return;
    }
    std::ifstream in(path_);
    std::map<std::string, std::string> common;
    std::map<std::string, std::string> page;
    // Keyed by code point, so the manifest's characters can be looked up directly.
    std::map<unsigned long, std::map<std::string, std::string>> chars;
    std::string line;
    while (std::getline(in, line)) {
        // The whole first word is compared, so a "chars" line is not mistaken for a "char" line.
        const std::string tag = line.substr(0, line.find(' '));
        if (tag == "common") {
            common = fields(line);
        } else if (tag == "page") {
            page = fields(line);
        } else if (tag == "char") {
            auto f = fields(line);
            chars[std::stoul(f["id"])] = f;
        }
    }
    ASSERT_FALSE(common.empty()) << path_ << " has no common line";
    // Looking up a missing key adds an empty string, so this catches a missing page line as well
    // as one without a file.
    ASSERT_FALSE(page["file"].empty()) << path_ << " names no page";
    const Image pageImage = Image::loadPng(resourceDir() + "/fonts/" + page["file"]);
    // Glyph positions are given on a page of scaleW x scaleH; an image of another size would make
    // them point at the wrong pixels.
    EXPECT_EQ(pageImage.width(), std::stoi(common["scaleW"]));
    EXPECT_EQ(pageImage.height(), std::stoi(common["scaleH"]));
    EXPECT_GT(std::stoi(common["lineHeight"]), 0);
    for (char32_t c : spec_->chars) {
        const auto it = chars.find(static_cast<unsigned long>(c));
        if (it == chars.end()) {
            ADD_FAILURE() << path_ << " lacks \"" << encodeUtf8(c) << "\"";
            // Goes on to the next character, so one run reports every one that is missing.
            continue;
        }
        auto& f = it->second;
        const int x = std::stoi(f["x"]);
        const int y = std::stoi(f["y"]);
        const int w = std::stoi(f["width"]);
        const int h = std::stoi(f["height"]);
        EXPECT_GT(std::stoi(f["xadvance"]), 0) << encodeUtf8(c);
        // Touching the edge is allowed: on a page 128 wide, x 120 with width 8 ends at 128 and
        // passes.
        EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= pageImage.width() && y + h <= pageImage.height())
            << "\"" << encodeUtf8(c) << "\" leaves the page";
        // A space may have an empty picture, but it still needs the positive advance checked
        // above.
        if (c != U' ') {
            EXPECT_GT(w * h, 0) << "\"" << encodeUtf8(c) << "\" has no picture";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, BuiltFont, ::testing::ValuesIn(fontNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so a.fnt becomes a_fnt.
                             std::string n = p.param;
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

}  // namespace
}  // namespace plovantis::assets
