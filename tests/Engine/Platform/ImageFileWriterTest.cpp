/*
 * Checks that ImageFileWriter either puts a complete picture into an open stdio stream or returns
 * false with a reason, and that it picks the format from a file name. The fixture gives each write
 * test a fresh noise picture. Streams stand in for good and full disks: temporary files are read
 * back to inspect the bytes, while a custom stream and /dev/full run out of space. The name checks
 * are a separate table and need no picture.
 */
#include "Engine/Platform/SDL/ImageFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace pe {
namespace {

// A picture that does not compress: random pixels, 256 x 256 (about 260 KB as PNG).
SDL_Surface* noise() {
    // The fixed seed gives the same pixels on each run. At 4 bytes a pixel the loop fills pitch x
    // h bytes, at least 256 x 4 x 256 = 262144.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    std::mt19937 random(7);
    auto* pixels = static_cast<Uint8*>(s->pixels);
    for (int i = 0; i < s->pitch * s->h; ++i) {
        pixels[i] = static_cast<Uint8>(random());
    }
    return s;
}

// Needs a stream open for reading as well as writing, as tmpfile() gives. The stream stays open,
// so the caller still closes it.
std::vector<unsigned char> contents(std::FILE* file) {
    std::rewind(file);
    std::vector<unsigned char> bytes;
    // The int keeps a 0xFF byte (255) apart from EOF, which is negative; JPEG data is full of such
    // bytes.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        bytes.push_back(static_cast<unsigned char>(c));
    }
    return bytes;
}

class ImageFileWriterTest : public ::testing::Test {
  protected:
    void SetUp() override { picture_ = noise(); }
    void TearDown() override { SDL_FreeSurface(picture_); }
    SDL_Surface* picture_ = nullptr;
};

TEST_F(ImageFileWriterTest, AWholePngAndAWholeJpeg) {
    std::string error;
    std::FILE* png = std::tmpfile();
    ASSERT_TRUE(ImageFileWriter::write(picture_, ImageFormat::Png, png, error)) << error;
    const std::vector<unsigned char> p = contents(png);
    std::fclose(png);
    ASSERT_GT(p.size(), 65536u);
    EXPECT_EQ(std::memcmp(p.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    // A PNG ends with the type and checksum of its IEND chunk, so a file that lost its tail fails
    // here even though its signature is right.
    EXPECT_EQ(std::memcmp(p.data() + p.size() - 8, "IEND\xae\x42\x60\x82", 8), 0);

    std::FILE* jpeg = std::tmpfile();
    ASSERT_TRUE(ImageFileWriter::write(picture_, ImageFormat::Jpeg, jpeg, error)) << error;
    const std::vector<unsigned char> j = contents(jpeg);
    std::fclose(jpeg);
    ASSERT_GT(j.size(), 4u);
    // JPEG data opens with the marker FF D8 and closes with FF D9.
    EXPECT_EQ(j[0], 0xFF);
    EXPECT_EQ(j[1], 0xD8);
    EXPECT_EQ(j[j.size() - 2], 0xFF);
    EXPECT_EQ(j[j.size() - 1], 0xD9);
}

// A disk that takes `room` bytes and then is full: each write beyond is short (ENOSPC).
struct FillingDisk {
    std::size_t room = 0;
    std::size_t taken = 0;
};

ssize_t writeToFillingDisk(void* cookie, const char* data, size_t size) {
    (void)data;
    auto* disk = static_cast<FillingDisk*>(cookie);
    // Since taken never passes room, the subtraction cannot wrap. With room 100 and taken 90, a
    // write of 20 takes 10.
    const std::size_t n = std::min(size, disk->room - disk->taken);
    disk->taken += n;
    if (n == 0) {
        errno = ENOSPC;
        return -1;
    }
    return static_cast<ssize_t>(n);
}

// The picture is cut where the disk filled up, half way: that is a failure, for both formats
// (SDL_image alone reports it as saved).
TEST_F(ImageFileWriterTest, AShortWriteIsAFailure) {
    for (ImageFormat format : {ImageFormat::Png, ImageFormat::Jpeg}) {
        std::string error;
        std::FILE* whole = std::tmpfile();
        ASSERT_TRUE(ImageFileWriter::write(picture_, format, whole, error)) << error;
        FillingDisk disk;
        // The complete file is written first only to learn its size, so the limit falls
        // mid-picture whichever format is tested.
        disk.room = contents(whole).size() / 2;
        std::fclose(whole);
        cookie_io_functions_t io{};
        io.write = writeToFillingDisk;
        // The stream keeps a pointer to disk, so it has to be closed before disk goes out of scope
        // at the end of the pass.
        std::FILE* full = fopencookie(&disk, "wb", io);
        ASSERT_NE(full, nullptr);
        std::setvbuf(full, nullptr, _IONBF, 0);  // each write reaches the disk at once
        EXPECT_FALSE(ImageFileWriter::write(picture_, format, full, error));
        EXPECT_FALSE(error.empty());
        // Shows that the writer really filled the disk, rather than failing before it got that
        // far.
        EXPECT_EQ(disk.taken, disk.room);
        std::fclose(full);
    }
}

TEST_F(ImageFileWriterTest, AFullDeviceIsAFailure) {
    std::FILE* full = std::fopen("/dev/full", "wb");
    if (full == nullptr) {
        GTEST_SKIP() << "no /dev/full here";
    }
    std::string error;
    EXPECT_FALSE(ImageFileWriter::write(picture_, ImageFormat::Png, full, error));
    // The reason must be the system's own text for ENOSPC, so the error number has to survive from
    // the failed write to the message.
    EXPECT_EQ(error, std::strerror(ENOSPC));
    std::fclose(full);
}

struct NameCase {
    const char* file;
    bool written;
    ImageFormat format;
};

class ImageFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ImageFileNames, OnlyTheFormatsWrittenAreTaken) {
    // Starting from Png means a Jpeg row passes only if formatOf stores its answer.
    ImageFormat format = ImageFormat::Png;
    EXPECT_EQ(ImageFileWriter::formatOf(GetParam().file, format), GetParam().written);
    if (GetParam().written) {
        EXPECT_EQ(format, GetParam().format);
    }
}

// Case is ignored and only the last extension counts, so shot.png.txt is refused. A name with no
// extension is taken as Png, and a dot in a folder name, as in a.jpg/shot, does not count; a bare
// trailing dot is refused.
INSTANTIATE_TEST_SUITE_P(Table, ImageFileNames,
                         ::testing::Values(NameCase{"shot.png", true, ImageFormat::Png},
                                           NameCase{"a/b.PNG", true, ImageFormat::Png},
                                           NameCase{"best.jpg", true, ImageFormat::Jpeg},
                                           NameCase{"best.JPeG", true, ImageFormat::Jpeg},
                                           NameCase{"shot.bmp", false, ImageFormat::Png},
                                           NameCase{"shot.png.txt", false, ImageFormat::Png},
                                           NameCase{"shot.", false, ImageFormat::Png},
                                           NameCase{"/dev/stdout", true, ImageFormat::Png},
                                           NameCase{"a.jpg/shot", true, ImageFormat::Png}));

}  // namespace
}  // namespace pe
