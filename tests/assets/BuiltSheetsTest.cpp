// Every built sheet holds exactly the manifest's frames at the manifest's sizes, inside its
// atlas and apart from each other; the frames the game tints are white and grey.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "Image.h"
#include "ResourceFiles.h"

namespace plovantis::assets {
namespace {

using test::manifest;
using test::resourceDir;

// Atlas pixels, with x + w and y + h one past the last column and row.
struct Rect {
    int x, y, w, h;
};

std::vector<std::string> sheetNames() {
    std::vector<std::string> names;
    for (const SheetSpec& s : manifest().sheets()) {
        names.push_back(s.name);
    }
    return names;
}

// Each test parses the sheet's .plist anew and starts from its root. root_ is only a handle into
// doc_, so it must not be used after doc_ is reloaded or destroyed.
class BuiltSheet : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        sheet_ = manifest().findSheet(GetParam());
        ASSERT_NE(sheet_, nullptr);
        plist_ = resourceDir() + "/images/" + GetParam() + ".plist";
        const pugi::xml_parse_result ok = doc_.load_file(plist_.c_str());
        ASSERT_TRUE(ok) << plist_ << ": " << ok.description();
        root_ = doc_.child("sheet");
        // pugixml returns a null node for a missing child. Without this stop, the loops over its
        // frames would run zero times and check nothing.
        ASSERT_TRUE(root_) << plist_ << " has no <sheet> root";
    }

    const SheetSpec* sheet_ = nullptr;
    std::string plist_;
    pugi::xml_document doc_;
    pugi::xml_node root_;
};

// The comparison runs both ways: the first loop catches repeated and unlisted frames, and the last
// one catches listed frames that the sheet lacks.
TEST_P(BuiltSheet, HoldsExactlyTheManifestFramesAtTheirSizes) {
    const double scale = root_.attribute("scale").as_double();
    // An absent scale attribute reads as 0, so this has to stop the test before the divisions
    // below.
    ASSERT_EQ(scale, manifest().scale());
    std::map<std::string, const FrameSpec*> expected;
    for (const FrameSpec& f : sheet_->frames) {
        // The pointers refer to the manifest's own entries, which outlive the test.
        expected[f.name] = &f;
    }
    std::set<std::string> seen;
    for (pugi::xml_node n : root_.children("frame")) {
        const std::string name = n.attribute("name").as_string();
        EXPECT_TRUE(seen.insert(name).second) << name << " appears twice in " << plist_;
        const auto it = expected.find(name);
        if (it == expected.end()) {
            ADD_FAILURE() << plist_ << " holds " << name << ", which the manifest does not list";
            continue;
        }
        // Source sizes are in scaled pixels and the manifest's are not. At scale 2 a source height
        // of 45 gives 22.5. The tolerance of half a unit leaves room for whole pixels: 19.3 stored
        // as 39 pixels comes back as 19.5.
        const double w = n.attribute("sourceW").as_double() / scale;
        const double h = n.attribute("sourceH").as_double() / scale;
        EXPECT_NEAR(w, it->second->width, 0.5) << name;
        EXPECT_NEAR(h, it->second->height, 0.5) << name;
    }
    for (const auto& [name, spec] : expected) {
        EXPECT_EQ(seen.count(name), 1u) << plist_ << " lacks " << name;
    }
}

TEST_P(BuiltSheet, FramesLieInsideTheAtlasAndApart) {
    const std::string texture = resourceDir() + "/images/" + root_.attribute("texture").as_string();
    const Image atlas = Image::loadPng(texture);
    EXPECT_EQ(atlas.width(), root_.attribute("width").as_int());
    EXPECT_EQ(atlas.height(), root_.attribute("height").as_int());
    std::vector<std::pair<std::string, Rect>> rects;
    for (pugi::xml_node n : root_.children("frame")) {
        const bool rotated = n.attribute("rotated").as_int() == 1;
        Rect r{n.attribute("x").as_int(), n.attribute("y").as_int(), n.attribute("w").as_int(),
               n.attribute("h").as_int()};
        // A rotated frame covers its height across and its width down: one with w = 40 and h = 10
        // occupies 10 by 40 pixels. The bounds and overlap checks need this covered area.
        if (rotated) {
            std::swap(r.w, r.h);
        }
        EXPECT_GT(r.w, 0);
        EXPECT_GT(r.h, 0);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= atlas.width() &&
                    r.y + r.h <= atlas.height())
            << n.attribute("name").as_string() << " leaves the atlas";
        rects.emplace_back(n.attribute("name").as_string(), r);
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const Rect& a = rects[i].second;
            const Rect& b = rects[j].second;
            // One separating side is enough, and frames that share an edge count as apart.
            // Starting j at i + 1 tests each pair once and never a frame against itself.
            const bool apart =
                a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << rects[i].first << " overlaps " << rects[j].first;
        }
    }
}

TEST_P(BuiltSheet, EveryFrameShowsSomething) {
    const Image atlas =
        Image::loadPng(resourceDir() + "/images/" + root_.attribute("texture").as_string());
    for (pugi::xml_node n : root_.children("frame")) {
        int visible = 0;
        const int x0 = n.attribute("x").as_int();
        const int y0 = n.attribute("y").as_int();
        for (int y = y0; y < y0 + n.attribute("h").as_int(); ++y) {
            for (int x = x0; x < x0 + n.attribute("w").as_int(); ++x) {
                // The fourth channel is alpha. A single pixel above 16 is enough to pass, while
                // fainter traces do not count as a picture.
                visible += atlas.pixel(x, y)[3] > 16 ? 1 : 0;
            }
        }
        EXPECT_GT(visible, 0) << n.attribute("name").as_string() << " is empty";
    }
}

TEST_P(BuiltSheet, TintedFramesAreWhiteAndGrey) {
    const Image atlas =
        Image::loadPng(resourceDir() + "/images/" + root_.attribute("texture").as_string());
    for (pugi::xml_node n : root_.children("frame")) {
        const auto found = manifest().findFrame(n.attribute("name").as_string());
        // Names unknown to the manifest are passed over here, because
        // HoldsExactlyTheManifestFramesAtTheirSizes already reports them.
        if (!found || !found->second->tinted) {
            continue;
        }
        int coloured = 0;
        const int x0 = n.attribute("x").as_int();
        const int y0 = n.attribute("y").as_int();
        for (int y = y0; y < y0 + n.attribute("h").as_int(); ++y) {
            for (int x = x0; x < x0 + n.attribute("w").as_int(); ++x) {
                const std::uint8_t* p = atlas.pixel(x, y);
                // Grey has nearly equal channels, so the gap between the largest and the smallest
                // measures colour: 200, 205, 198 gives 7 and passes, while 200, 180, 200 gives 20
                // and counts as coloured.
                const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
                // Pixels with alpha of 32 or less are ignored, whatever their colour.
                coloured += p[3] > 32 && spread > 12 ? 1 : 0;
            }
        }
        EXPECT_EQ(coloured, 0) << n.attribute("name").as_string()
                               << " is tinted by the game but has coloured pixels";
    }
}

// Sheet names serve as test names unchanged, so they may hold only letters, digits and
// underscores, as main_gameimage does.
INSTANTIATE_TEST_SUITE_P(Sheets, BuiltSheet, ::testing::ValuesIn(sheetNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

// Manifest::findFrame is given a frame name without a sheet, so a name must point to one sheet
// only. This needs all sheets at once and therefore stands outside the per-sheet fixture.
TEST(BuiltSheets, FrameNamesAreUniqueAcrossSheets) {
    std::map<std::string, std::string> owner;
    for (const SheetSpec& s : manifest().sheets()) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((resourceDir() + "/images/" + s.name + ".plist").c_str()));
        for (pugi::xml_node n : doc.child("sheet").children("frame")) {
            const std::string name = n.attribute("name").as_string();
            // emplace leaves an existing entry alone, so on a clash the iterator still names the
            // sheet that held the frame first.
            const auto [it, fresh] = owner.emplace(name, s.name);
            EXPECT_TRUE(fresh) << name << " is in both " << it->second << " and " << s.name;
        }
    }
}

}  // namespace
}  // namespace plovantis::assets
