/*
 * Runs SDL_image's encoders over a caller's stdio stream through a custom SDL_RWops whose
 * callbacks share one Sink. writeChecked() records the first failed write there, and write()
 * consults that record before the encoder's own result. The stream stays the caller's: it is
 * flushed here but not closed. formatOf() stands apart and picks the format from a file name.
 */
#include "Engine/Platform/SDL/ImageFileWriter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace pe {
namespace {

// The stream behind the SDL_RWops, and the first failed write.
struct Sink {
    std::FILE* out = nullptr;
    // Bytes written since the encoding began, not the offset within the file.
    Sint64 position = 0;
    bool failed = false;
    int error = 0;
};

Sink* sinkOf(SDL_RWops* rw) {
    return static_cast<Sink*>(rw->hidden.unknown.data1);
}

size_t SDLCALL writeChecked(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Sink* sink = sinkOf(rw);
    // Nothing more is written after the first failure, so its errno is kept.
    if (sink->failed || size == 0) {
        return 0;
    }
    const size_t written = std::fwrite(data, size, count, sink->out);
    // fwrite counts whole items: 10 items of 4 bytes move the position by 40.
    sink->position += static_cast<Sint64>(written * size);
    if (written != count) {
        sink->failed = true;
        sink->error = errno;
    }
    return written;
}

size_t SDLCALL readNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

// Only where the writing stands can be asked; the savers never move back.
Sint64 SDLCALL seekPosition(SDL_RWops* rw, Sint64 offset, int whence) {
    Sink* sink = sinkOf(rw);
    // Writing only appends, so the current position and the end are the same place.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) {
        return sink->position;
    }
    return SDL_SetError("ImageFileWriter: the stream cannot seek");
}

Sint64 SDLCALL unknownSize(SDL_RWops*) {
    return -1;
}

int SDLCALL closeNothing(SDL_RWops*) {
    return 0;
}

}  // namespace

bool ImageFileWriter::write(SDL_Surface* surface, ImageFormat format, std::FILE* out,
                            std::string& error) {
    if (surface == nullptr || out == nullptr) {
        error = "no picture to write";
        return false;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        error = SDL_GetError();
        return false;
    }
    Sink sink;
    sink.out = out;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The Sink lives on this stack frame, so rw must not outlast the call.
    rw->hidden.unknown.data1 = &sink;
    rw->write = writeChecked;
    rw->read = readNothing;
    rw->seek = seekPosition;
    rw->size = unknownSize;
    rw->close = closeNothing;

    bool encoded = false;
    if (format == ImageFormat::Png) {
        // The 0 tells the saver not to free rw, which is released below for both formats.
        encoded = IMG_SavePNG_RW(surface, rw, 0) == 0;
    } else {
        // JPEG holds no alpha, hence three bytes per pixel. A failed conversion gives null, which
        // skips the saver and which SDL_FreeSurface accepts.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        encoded = rgb != nullptr && IMG_SaveJPG_RW(rgb, rw, 0, 90) == 0;
        SDL_FreeSurface(rgb);
    }
    // Copied before later SDL calls can replace the message.
    const std::string sdlError = SDL_GetError();
    SDL_FreeRW(rw);
    if (sink.failed) {
        error = sink.error != 0 ? std::strerror(sink.error) : "a write failed";
        return false;
    }
    if (!encoded) {
        error = sdlError.empty() ? "the picture could not be encoded" : sdlError;
        return false;
    }
    // stdio may still buffer the last bytes, so a full disk can show up only here.
    if (std::fflush(out) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool ImageFileWriter::formatOf(const std::string& file, ImageFormat& format) {
    // Whichever of the two comes last decides: in "shots.d/frame" it is the slash, so the folder's
    // dot is not taken for an extension.
    const auto dot = file.find_last_of("./");
    if (dot == std::string::npos || file[dot] != '.') {
        format = ImageFormat::Png;  // no extension (a device such as /dev/stdout): PNG
        return true;
    }
    std::string ext = file.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "png") {
        format = ImageFormat::Png;
        return true;
    }
    if (ext == "jpg" || ext == "jpeg") {
        format = ImageFormat::Jpeg;
        return true;
    }
    return false;
}

}  // namespace pe
