#include "Engine/Scene/ImageHeader.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "Engine/Base/FileUtils.h"

namespace pe {
namespace {

// Copies `count` bytes at `offset` of the image into `out`; false past its end.
using ByteSource = std::function<bool(std::uint64_t offset, std::size_t count, unsigned char* out)>;

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

std::uint32_t bigEndian16(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 8) | static_cast<std::uint32_t>(p[1]);
}

// Sides beyond the int range are kept as the largest int: still far beyond kMaxSide.
int side(std::uint32_t value) {
    return value > 0x7fffffffU ? 0x7fffffff : static_cast<int>(value);
}

// Signature, then the IHDR chunk first (length 13): width and height, 4 bytes each.
bool parsePng(const ByteSource& source, ImageHeader& out, std::string& problem) {
    unsigned char ihdr[16];
    if (!source(8, sizeof ihdr, ihdr)) {
        problem = "is a PNG cut short before its header";
        return false;
    }
    if (bigEndian32(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0) {
        problem = "is a PNG whose first chunk is not its header";
        return false;
    }
    out.width = side(bigEndian32(ihdr + 8));
    out.height = side(bigEndian32(ihdr + 12));
    return true;
}

// The start-of-frame markers: C0 to CF but C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic coding conditions).
bool isStartOfFrame(unsigned char marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Segments after the start-of-image marker, up to the first start of frame: precision (1 byte),
// height and width (2 bytes each). Each segment is visited once and the offset only grows, so a
// file of any content ends the walk.
bool parseJpeg(const ByteSource& source, ImageHeader& out, std::string& problem) {
    std::uint64_t at = 2;
    while (true) {
        unsigned char marker[2];
        if (!source(at, 2, marker)) {
            problem = "is a JPEG cut short before its frame header";
            return false;
        }
        if (marker[0] != 0xff) {
            problem = "is a JPEG with a damaged segment before its frame header";
            return false;
        }
        if (marker[1] == 0xff) {  // a fill byte
            at += 1;
            continue;
        }
        at += 2;
        if (marker[1] == 0x01 || (marker[1] >= 0xd0 && marker[1] <= 0xd8)) {
            continue;  // markers without a segment
        }
        if (marker[1] == 0xd9 || marker[1] == 0xda) {
            problem = "is a JPEG without a frame header before its image data";
            return false;
        }
        unsigned char length[2];
        if (!source(at, 2, length)) {
            problem = "is a JPEG cut short before its frame header";
            return false;
        }
        const std::uint32_t segmentLength = bigEndian16(length);
        if (segmentLength < 2) {
            problem = "is a JPEG with a damaged segment before its frame header";
            return false;
        }
        if (isStartOfFrame(marker[1])) {
            unsigned char frame[5];
            if (segmentLength < 7 || !source(at + 2, sizeof frame, frame)) {
                problem = "is a JPEG with a frame header cut short";
                return false;
            }
            out.height = side(bigEndian16(frame + 1));
            out.width = side(bigEndian16(frame + 3));
            return true;
        }
        at += segmentLength;
    }
}

bool parseFrom(const ByteSource& source, ImageHeader& out, std::string& problem) {
    out = ImageHeader();
    unsigned char start[8];
    bool ok = false;
    if (source(0, sizeof kPngSignature, start) &&
        std::memcmp(start, kPngSignature, sizeof kPngSignature) == 0) {
        ok = parsePng(source, out, problem);
    } else if (source(0, 2, start) && start[0] == 0xff && start[1] == 0xd8) {
        ok = parseJpeg(source, out, problem);
    } else {
        problem = "is neither a PNG nor a JPEG image";
        return false;
    }
    if (ok && (out.width == 0 || out.height == 0)) {
        problem = "declares an image of " + std::to_string(out.width) + " x " +
                  std::to_string(out.height) + " pixels";
        return false;
    }
    return ok;
}

}  // namespace

bool ImageHeader::parse(std::string_view bytes, ImageHeader& out, std::string& problem) {
    const ByteSource source = [bytes](std::uint64_t offset, std::size_t count, unsigned char* to) {
        if (offset > bytes.size() || count > bytes.size() - offset) {
            return false;
        }
        std::memcpy(to, bytes.data() + offset, count);
        return true;
    };
    return parseFrom(source, out, problem);
}

bool ImageHeader::read(const std::string& path, ImageHeader& out, std::string& problem) {
    std::unique_ptr<ResourceStream> in = FileUtils::getInstance().openResource(path);
    if (!in) {
        out = ImageHeader();
        problem = "cannot be opened";
        return false;
    }
    const ByteSource source = [&in](std::uint64_t offset, std::size_t count, unsigned char* to) {
        return in->readAt(offset, count, to);
    };
    return parseFrom(source, out, problem);
}

bool ImageHeader::fitsTexture() const {
    return width >= 1 && width <= kMaxSide && height >= 1 && height <= kMaxSide;
}

}  // namespace pe
