// Prints how TextNumber::readReal reads each text of the shared table (tests/support): one line
// per text, format and type with the end of the match, the error and the exact bits. The
// desktop build and the WebAssembly build must print the same lines (tests/web/read-real.sh).
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "Engine/Base/TextNumber.h"
#include "tests/support/RealTextCases.h"

namespace {

// By name: the errno values behind std::errc differ between C libraries.
const char* errorName(std::errc ec) {
    if (ec == std::errc()) {
        return "ok";
    }
    if (ec == std::errc::invalid_argument) {
        return "invalid";
    }
    return ec == std::errc::result_out_of_range ? "range" : "other";
}

template <typename T, typename Bits>
void print(const std::string& text, std::chars_format format, const char* name) {
    T value = T(-12345);
    const std::from_chars_result r =
        TextNumber::readReal(text.data(), text.data() + text.size(), value, format);
    Bits bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::printf("%s %s %td %s %" PRIx64 " |%s|\n", name,
                format == std::chars_format::fixed ? "fixed" : "general", r.ptr - text.data(),
                errorName(r.ec), static_cast<std::uint64_t>(bits), text.c_str());
}

}  // namespace

int main() {
    for (const std::string& text : realTextCases()) {
        for (std::chars_format format : {std::chars_format::general, std::chars_format::fixed}) {
            print<double, std::uint64_t>(text, format, "double");
            print<float, std::uint32_t>(text, format, "float");
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
