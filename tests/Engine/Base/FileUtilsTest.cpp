/*
 * Exercises file lookup and whole-file reading against a small tree built afresh for each test. A
 * name is tried under the resource root, then under the search paths in order, and last in the
 * working directory; an empty string means not found. The lookup state lives in a process-wide
 * singleton, so the fixture saves it before pointing it at the tree and restores it afterwards.
 * Names that occur in several folders carry different content or paths, which shows which
 * candidate won.
 */
#include "Engine/Base/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Base/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

// Creates the parent folders first, because an ofstream does not create them. Binary mode keeps
// bytes such as \r\n as given.
void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// A resource root with "data" and "fonts" under it and an absolute folder elsewhere; the
// singleton's state is put back afterwards.
class FileUtilsTest : public testing::Test {
  protected:
    void SetUp() override {
        // The old state has to be read before the setters below overwrite it, or TearDown would
        // have nothing to restore.
        FileUtils& files = FileUtils::getInstance();
        savedRoot_ = files.getResourceRoot();
        savedPaths_ = files.getSearchPaths();
        savedWritable_ = files.getWritablePath();

        root_ = temp_.path() / "root";
        elsewhere_ = temp_.path() / "elsewhere";
        writeFile(root_ / "top.txt", "root");
        writeFile(root_ / "data" / "shared.txt", "data");
        writeFile(root_ / "fonts" / "shared.txt", "fonts");
        writeFile(root_ / "fonts" / "font.fnt", "font");
        fs::create_directories(root_ / "data" / "folder.txt");  // a folder, not a file
        writeFile(root_ / "fonts" / "folder.txt", "file under fonts");
        writeFile(root_ / "data" / "top.txt", "data top");
        writeFile(elsewhere_ / "far.txt", "far");

        files.setResourceRoot(root_.string());
        files.setSearchPaths({"data", "fonts"});
    }
    void TearDown() override {
        FileUtils& files = FileUtils::getInstance();
        files.setResourceRoot(savedRoot_);
        files.setSearchPaths(savedPaths_);
        files.setWritablePath(savedWritable_);
    }

    TemporaryFolder temp_;
    fs::path root_;
    fs::path elsewhere_;

  private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
    std::string savedWritable_;
};

TEST_F(FileUtilsTest, LooksInTheRootFirstThenTheSearchPathsInOrder) {
    const FileUtils& files = FileUtils::getInstance();
    EXPECT_EQ(files.fullPathForFilename("top.txt"), (root_ / "top.txt").string());
    EXPECT_EQ(files.fullPathForFilename("shared.txt"), (root_ / "data" / "shared.txt").string());
    EXPECT_EQ(files.fullPathForFilename("font.fnt"), (root_ / "fonts" / "font.fnt").string());
    // A name with a folder in it is joined to the root as a whole, so root/fonts/shared.txt is
    // found although "data" comes before "fonts".
    EXPECT_EQ(files.fullPathForFilename("fonts/shared.txt"),
              (root_ / "fonts" / "shared.txt").string());

    // The same name was already looked up above, so a new order must take effect even for names
    // that were resolved before.
    FileUtils::getInstance().setSearchPaths({"fonts", "data"});
    EXPECT_EQ(files.fullPathForFilename("shared.txt"), (root_ / "fonts" / "shared.txt").string());
}

TEST_F(FileUtilsTest, AFolderWithTheNameIsNotAFile) {
    const FileUtils& files = FileUtils::getInstance();
    // data/folder.txt is a directory and comes first in the order; the search must pass over it
    // and go on to the file under fonts.
    EXPECT_EQ(files.fullPathForFilename("folder.txt"), (root_ / "fonts" / "folder.txt").string());
    EXPECT_FALSE(files.isFileExist("data"));
}

TEST_F(FileUtilsTest, AbsoluteSearchPathsAndNames) {
    FileUtils& files = FileUtils::getInstance();
    // Nothing in the root or its search paths holds far.txt, so the later success is due to the
    // added path alone.
    EXPECT_FALSE(files.isFileExist("far.txt"));
    files.addSearchPath(elsewhere_.string());
    EXPECT_EQ(files.fullPathForFilename("far.txt"), (elsewhere_ / "far.txt").string());

    const std::string absolute = (elsewhere_ / "far.txt").string();
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    // A missing absolute name gives an empty string, as a missing relative one does.
    EXPECT_EQ(files.fullPathForFilename((elsewhere_ / "missing.txt").string()), "");
}

TEST_F(FileUtilsTest, WorkingDirectoryIsTheLastResort) {
    const fs::path saved = fs::current_path();
    fs::current_path(elsewhere_);
    const FileUtils& files = FileUtils::getInstance();
    // Results are collected first and checked only after the working directory is put back,
    // because that directory is shared by the whole process.
    const std::string found = files.fullPathForFilename("far.txt");
    const std::string shadowed = files.fullPathForFilename("top.txt");
    fs::current_path(saved);
    // A match in the working directory comes back as the bare relative name, so it is valid only
    // while that directory stays current.
    EXPECT_EQ(found, "far.txt");
    EXPECT_EQ(shadowed, (root_ / "top.txt").string());
}

TEST_F(FileUtilsTest, MissingAndEmptyNames) {
    const FileUtils& files = FileUtils::getInstance();
    EXPECT_EQ(files.fullPathForFilename("nothing.txt"), "");
    EXPECT_FALSE(files.isFileExist("nothing.txt"));
    EXPECT_FALSE(files.isFileExist(""));
    EXPECT_TRUE(files.isFileExist("shared.txt"));
    EXPECT_FALSE(files.getStringFromFile("nothing.txt").has_value());
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte) {
    // The explicit length of 31 keeps the bytes after the embedded nul; without it the string
    // would end after "line two", at 18 bytes.
    const std::string bytes("line one\r\nline two\0after nul\n\xff\xfe", 31);
    writeFile(root_ / "data" / "binary.bin", bytes);
    writeFile(root_ / "data" / "empty.txt", "");
    const std::string big(300000, 'x');
    writeFile(root_ / "data" / "big.txt", big);

    const FileUtils& files = FileUtils::getInstance();
    EXPECT_EQ(files.getStringFromFile("binary.bin"), bytes);
    EXPECT_EQ(files.getStringFromFile("shared.txt"), "data");
    // An empty file yields an empty string, which differs from the missing value that a failed
    // read gives.
    EXPECT_EQ(files.getStringFromFile("empty.txt"), "");
    EXPECT_EQ(files.getStringFromFile("big.txt"), big);
    EXPECT_EQ(FileUtils::readWholeFile((root_ / "data" / "binary.bin").string()), bytes);
    EXPECT_FALSE(FileUtils::readWholeFile((root_ / "missing").string()).has_value());
}

TEST_F(FileUtilsTest, ReadingAFolderFails) {
    EXPECT_FALSE(FileUtils::readWholeFile(root_.string()).has_value());
}

TEST_F(FileUtilsTest, WritablePathLosesTrailingSeparators) {
    FileUtils& files = FileUtils::getInstance();
    files.setWritablePath("/var/data//");
    EXPECT_EQ(files.getWritablePath(), "/var/data");
    // The root itself is a lone separator and must survive; stripping every trailing one would
    // leave an empty path.
    files.setWritablePath("/");
    EXPECT_EQ(files.getWritablePath(), "/");
}

}  // namespace
