// Fuzzes the touch-script reader: text -> TouchScript::parse. A refused script names its line
// in one short message; an accepted one has finite times that never go back and finite
// positions, and what toText writes reads back to the same events (times to the microsecond
// the writer keeps) and writes again the same text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "Classes/Game/Manager/TouchScript.h"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "touch_script_fuzz: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what) {
    if (!condition) {
        fault(what);
    }
}

void checkEvents(const TouchScript& script) {
    double last = 0.0;
    for (const TouchEvent& e : script.events()) {
        check(std::isfinite(e.time) && e.time >= 0.0, "an event time is negative or not finite");
        check(e.time >= last, "event times go back");
        last = e.time;
        check(std::isfinite(e.position.x) && std::isfinite(e.position.y),
              "a position is not finite");
        check(e.hasPosition || (e.position.x == 0.0f && e.position.y == 0.0f),
              "an event without a position has one");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<TouchScript> script = TouchScript::parse(text, error);
    if (!script) {
        check(error.rfind("line ", 0) == 0, "a refusal does not name its line");
        check(error.size() < 300, "a refusal is not one short line");
        check(error.find('\n') == std::string::npos, "a refusal spans lines");
        return 0;
    }
    checkEvents(*script);

    const std::string written = script->toText();
    std::string againError;
    const std::optional<TouchScript> again = TouchScript::parse(written, againError);
    check(again.has_value(), "a written script cannot be read back");
    check(again->events().size() == script->events().size(),
          "a written script reads back a different number of events");
    for (std::size_t i = 0; i < script->events().size(); ++i) {
        const TouchEvent& a = script->events()[i];
        const TouchEvent& b = again->events()[i];
        check(a.down == b.down && a.hasPosition == b.hasPosition,
              "a written event reads back of another kind");
        check(a.position.x == b.position.x && a.position.y == b.position.y,
              "a written position reads back different");
        // Six decimals: within half a microsecond of the time, plus the rounding of the two
        // doubles (a few units in the last place; all of the tolerance for a time so large that
        // a double holds no microseconds).
        const double tolerance = 5e-7 + std::ldexp(std::fabs(a.time), -50);
        check(std::fabs(a.time - b.time) <= tolerance, "a written time reads back different");
    }
    check(again->toText() == written, "writing a read-back script gives a different text");
    return 0;
}
