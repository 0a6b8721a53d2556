#pragma once

#include <functional>
#include <string_view>

// The platform log. Every message of the game goes through platformLog (printf-style).
// By default messages go to stderr; tests and the platform layer may install a sink.

enum class LogPriority { Info, Error };

using LogSink = std::function<void(LogPriority, std::string_view)>;

#if defined(__GNUC__)
#define PLOVANTIS_PRINTF(fmt_index, first_arg) __attribute__((format(printf, fmt_index, first_arg)))
#else
#define PLOVANTIS_PRINTF(fmt_index, first_arg)
#endif

void platformLog(const char* format, ...) PLOVANTIS_PRINTF(1, 2);
void platformLogError(const char* format, ...) PLOVANTIS_PRINTF(1, 2);

// Installs a sink and returns the previous one; an empty sink restores stderr output.
LogSink setLogSink(LogSink sink);
// Silences or restores the information lines on stderr when no sink is installed (quiet
// benchmarks, tools, headless runs). Error lines always reach stderr.
void setLogQuiet(bool quiet);

// Consistency check that should never fail: logs "Assert failed: %s", then the file, function
// and line at error priority, and goes on.
void reportAssertion(const char* message, const char* file, const char* function, int line);

#define PLOVANTIS_ASSERT(condition, message)                          \
    do {                                                              \
        if (!(condition)) {                                           \
            reportAssertion((message), __FILE__, __func__, __LINE__); \
        }                                                             \
    } while (false)
