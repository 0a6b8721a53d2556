/*
 * Formats printf-style messages and passes each to the installed sink, or to stderr when there is
 * none. The sink and the quiet flag are process-wide state, and quiet has no effect while a sink
 * is installed.
 */
#include "Engine/Base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// A function-local static is built on first use, so logging works even from another file's static
// initialisers.
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

bool& quietFlag() {
    static bool quiet = false;
    return quiet;
}

void emit(LogPriority priority, const char* format, va_list args) {
    char stackBuffer[512];
    va_list copy;
    // vsnprintf uses up the list it is given, so the first pass takes a copy and leaves args for
    // the second.
    va_copy(copy, args);
    const int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
    va_end(copy);
    if (needed < 0) {
        return;
    }
    std::string heapBuffer;
    // For a long message this length exceeds the buffer; text is pointed at heapBuffer below
    // before it is read.
    std::string_view text(stackBuffer, static_cast<std::size_t>(needed));
    // needed leaves out the terminator: 511 characters fit in the 512 bytes, while 512 need a heap
    // buffer of 513, trimmed back to 512 afterwards.
    if (static_cast<std::size_t>(needed) >= sizeof stackBuffer) {
        heapBuffer.resize(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(heapBuffer.data(), heapBuffer.size(), format, args);
        heapBuffer.resize(static_cast<std::size_t>(needed));
        text = heapBuffer;
    }
    if (const LogSink& sink = currentSink()) {
        sink(priority, text);
        return;
    }
    if (quietFlag() && priority != LogPriority::Error) {
        return;  // quiet drops the chatter, never an error
    }
    std::fprintf(stderr, "%s%.*s\n", priority == LogPriority::Error ? "[error] " : "",
                 static_cast<int>(text.size()), text.data());
}

}  // namespace

void platformLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogPriority::Info, format, args);
    va_end(args);
}

void platformLogError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogPriority::Error, format, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

void setLogQuiet(bool quiet) {
    quietFlag() = quiet;
}

void reportAssertion(const char* message, const char* file, const char* function, int line) {
    platformLog("Assert failed: %s", message);
    platformLogError("%s function:%s line:%d", file, function, line);
}
