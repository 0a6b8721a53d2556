/*
 * Tests reading an image's size from its first bytes, and the texture size limit that rests on it.
 * Two builders put together minimal PNG and JPEG headers byte by byte, and the case tables use
 * them whole, cut short or with extreme sizes. One suite parses each case from memory and again
 * from a file, and expects the same answer from both. The other goes through the texture cache and
 * checks the result, the live texture count and the log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Scene/ImageHeader.h"
#include "Engine/Scene/TextureCache.h"
#include "SceneTestSupport.h"

namespace pe::test {
namespace {

// Appends the lowest bytes of the value, highest first: 640 (0x0280) in 2 bytes becomes 02 80.
// Bits above the asked number of bytes are dropped.
void bigEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

// The signature and the IHDR chunk of a PNG (no pixel data: a header is all a size needs).
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The chunk length counts the data alone, without name or CRC: 4 + 4 for the size and 5 for
    // the format make 13. The whole header comes to 33 bytes.
    bigEndian(png, 13, 4);
    png += "IHDR";
    bigEndian(png, width, 4);
    bigEndian(png, height, 4);
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    png += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    bigEndian(png, 0, 4);                           // CRC, not checked by the header reader
    return png;
}

// Start of image, an APP0 segment, fill bytes, then a start of frame of the given kind.
std::string jpegHeader(std::uint32_t width, std::uint32_t height,
                       unsigned char frameMarker = 0xc0) {
    std::string jpeg("\xff\xd8", 2);
    jpeg += std::string("\xff\xe0", 2);
    // A JPEG segment length includes its own two bytes: 2 + 14 = 16.
    bigEndian(jpeg, 16, 2);
    jpeg += std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14);
    jpeg += std::string("\xff\xff", 2);  // fill
    jpeg += static_cast<char>(0xff);
    jpeg += static_cast<char>(frameMarker);
    // Again with its own two bytes: 2 + 1 for the sample depth + 2 + 2 for the size + 10 for the
    // components = 17.
    bigEndian(jpeg, 17, 2);
    jpeg += '\x08';
    // Height comes before width here, the reverse of a PNG.
    bigEndian(jpeg, height, 2);
    bigEndian(jpeg, width, 2);
    jpeg += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return jpeg;
}

struct HeaderCase {
    std::string name;
    std::string bytes;
    bool ok;
    int width, height;
    std::string problem;  // part of the problem when not ok
};

std::ostream& operator<<(std::ostream& os, const HeaderCase& c) {
    return os << c.name;
}

// A width of 0xffffffff does not fit an int and is held at 0x7fffffff, not turned negative. The
// PNG cut at 20 bytes ends right after its width; the JPEG cut at 30 ends halfway through its
// width. The PNG with IDAT first has 24 bytes, enough for both size fields, so it is the chunk
// name that gets it refused. The damaged segment claims length 1, less than the 2 bytes of the
// length field itself.
const HeaderCase kHeaders[] = {
    {"Png", pngHeader(2048, 1024), true, 2048, 1024, ""},
    {"PngOfGigabytes", pngHeader(20000, 20000), true, 20000, 20000, ""},
    {"PngBeyondTheIntRange", pngHeader(0xffffffffU, 3), true, 0x7fffffff, 3, ""},
    {"Jpeg", jpegHeader(640, 960), true, 640, 960, ""},
    {"ProgressiveJpeg", jpegHeader(9000, 100, 0xc2), true, 9000, 100, ""},
    {"PngCutShort", pngHeader(16, 16).substr(0, 20), false, 0, 0, "cut short"},
    {"PngWithoutItsHeaderChunk", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIDAT", 16) + "12345678",
     false, 0, 0, "first chunk is not its header"},
    {"PngOfNoPixels", pngHeader(0, 5), false, 0, 0, "declares an image of 0 x 5 pixels"},
    {"JpegCutShort", jpegHeader(16, 16).substr(0, 30), false, 0, 0, "cut short"},
    {"JpegWithoutAFrame", std::string("\xff\xd8\xff\xda\x00\x02", 6), false, 0, 0,
     "without a frame header"},
    {"JpegWithADamagedSegment", std::string("\xff\xd8\xff\xe0\x00\x01", 6), false, 0, 0,
     "damaged segment"},
    {"Text", "<svg width=\"10\"/>", false, 0, 0, "neither a PNG nor a JPEG"},
    {"Empty", "", false, 0, 0, "neither a PNG nor a JPEG"},
};

class ImageHeaderRead : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeaderRead, SizeOrProblemFromTheFirstBytes) {
    const HeaderCase& c = GetParam();
    ImageHeader header;
    std::string problem;
    ASSERT_EQ(ImageHeader::parse(c.bytes, header, problem), c.ok) << problem;
    if (c.ok) {
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
    } else {
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    // The same from a file.
    const std::string path = scratchFolder() + "/header_" + c.name + ".bin";
    // Each case writes a file of its own name, so no case can read another's bytes.
    writeText(path, c.bytes);
    ImageHeader fromFile;
    std::string fileProblem;
    EXPECT_EQ(ImageHeader::read(path, fromFile, fileProblem), c.ok);
    // Compared for refused cases too: both readers must leave the same size behind and give the
    // same problem text, which therefore cannot mention the path.
    EXPECT_EQ(fromFile.width, header.width);
    EXPECT_EQ(fromFile.height, header.height);
    EXPECT_EQ(fileProblem, problem);
}

INSTANTIATE_TEST_SUITE_P(Table, ImageHeaderRead, ::testing::ValuesIn(kHeaders),
                         [](const auto& p) { return p.param.name; });

struct SizeCase {
    std::string name;
    std::string bytes;
    bool loads;
};

std::ostream& operator<<(std::ostream& os, const SizeCase& c) {
    return os << c.name;
}

// The limit of 8192 holds for each side, not for the area: 8193 x 1 is refused while 8192 x 8192
// loads.
const SizeCase kSizes[] = {
    {"LargestSquare", pngHeader(8192, 8192), true},
    {"OnePixelTooWide", pngHeader(8193, 1), false},
    {"OnePixelTooHigh", pngHeader(1, 8193), false},
    {"TwentyThousandSquare", pngHeader(20000, 20000), false},
    {"WideJpeg", jpegHeader(9000, 100), false},
    {"Jpeg", jpegHeader(640, 960), true},
};

class TextureSizeLimit : public SceneTest, public ::testing::WithParamInterface<SizeCase> {};

// An image beyond the limit is refused from its header, before the renderer decodes a pixel:
// the null renderer would make a texture of any size it is given.
TEST_P(TextureSizeLimit, ImagesBeyondTheLargestTextureAreRefusedFromTheirHeader) {
    const SizeCase& c = GetParam();
    // The extension follows the first byte, since a JPEG starts with 0xff and a PNG with 0x89.
    const std::string file = "size_" + c.name + (c.bytes[0] == '\xff' ? ".jpg" : ".png");
    writeText(scratchFolder() + "/" + file, c.bytes);
    LogCapture log;
    const std::size_t before = renderer_->getLiveTextureCount();
    const auto texture = TextureCache::getInstance().addImage(file);
    EXPECT_EQ(texture != nullptr, c.loads);
    // A refused image must leave no texture behind.
    EXPECT_EQ(renderer_->getLiveTextureCount(), before + (c.loads ? 1 : 0));
    if (!c.loads) {
        // Exactly one line per refusal; the assertion also makes lines()[0] below valid.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(file));
        EXPECT_TRUE(log.contains("an image may be at most 8192 x 8192")) << log.lines()[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TextureSizeLimit, ::testing::ValuesIn(kSizes),
                         [](const auto& p) { return p.param.name; });

TEST_F(SceneTest, AFileThatIsNoImageIsRefusedWithItsReason) {
    writeText(scratchFolder() + "/notanimage.png", "just text");
    LogCapture log;
    // The name ends in .png, but it is the content that decides.
    EXPECT_EQ(TextureCache::getInstance().addImage("notanimage.png"), nullptr);
    EXPECT_TRUE(log.contains("notanimage.png is neither a PNG nor a JPEG image"))
        << (log.lines().empty() ? "" : log.lines()[0]);
}

}  // namespace
}  // namespace pe::test
