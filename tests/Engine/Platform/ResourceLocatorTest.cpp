// Where a program looks for its resource folder when not told: beside itself when installed
// (../share/<name>) or in its build tree (../Resources), then the places it was built for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Base/TemporaryFolder.h"
#include "Engine/Platform/SDL/ResourceLocator.h"

namespace pe {
namespace {

namespace fs = std::filesystem;

struct PlaceCase {
    const char* name;
    const char* programFolder;
    std::vector<std::string> expected;
};

class ResourcePlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ResourcePlaces, BesideTheProgramFirst) {
    EXPECT_EQ(ResourceLocator::candidates(GetParam().programFolder, "plovantis",
                                          {"/usr/share/plovantis", "/build/Resources"}),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ResourcePlaces,
    ::testing::Values(PlaceCase{"Installed",
                                "/usr/bin/",
                                {"/usr/share/plovantis", "/usr/Resources", "/usr/share/plovantis",
                                 "/build/Resources"}},
                      PlaceCase{"UnpackedElsewhere",
                                "/tmp/root/usr/bin/",
                                {"/tmp/root/usr/share/plovantis", "/tmp/root/usr/Resources",
                                 "/usr/share/plovantis", "/build/Resources"}},
                      PlaceCase{"BuildTreeWithoutTheSeparator",
                                "/work/build/dev/src",
                                {"/work/build/dev/share/plovantis", "/work/build/dev/Resources",
                                 "/usr/share/plovantis", "/build/Resources"}},
                      PlaceCase{
                          "NoProgramFolder", "", {"/usr/share/plovantis", "/build/Resources"}}),
    [](const ::testing::TestParamInfo<PlaceCase>& p) { return std::string(p.param.name); });

TEST(ResourceLocator, AFolderHoldsResourcesWithImagesAndData) {
    TemporaryFolder root("resource-locator");
    const fs::path folder = root.path() / "share" / "plovantis";
    EXPECT_FALSE(ResourceLocator::holdsResources(folder.string()));
    fs::create_directories(folder / "images");
    EXPECT_FALSE(ResourceLocator::holdsResources(folder.string())) << "no data folder yet";
    fs::create_directories(folder / "data");
    EXPECT_TRUE(ResourceLocator::holdsResources(folder.string()));
    EXPECT_FALSE(ResourceLocator::holdsResources(""));
    // find() takes the first candidate that holds resources: here the given fallback, since
    // nothing beside this test program does.
    EXPECT_EQ(ResourceLocator::find("no-such-program", {"/no/such/folder", folder.string()}),
              folder.string());
    EXPECT_EQ(ResourceLocator::find("no-such-program", {"/no/such/folder"}), "");
}

}  // namespace
}  // namespace pe
