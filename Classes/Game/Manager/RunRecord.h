#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Classes/Game/Manager/TouchScript.h"

// One recorded run: what it was played on (stage, mode, the border it started from, the stage
// file's SHA-256, the game's version), how it ended, and its touches, timed from the start of
// the run as a touch script times them. Played back through the game's input path it gives the
// run again, bit for bit, as long as the stage file is the same (hence its hash).
//
// Its file (docs/run-format.md) is text, one item a line, in this order:
//   plovantis-run 1
//   game-version <text>
//   stage <1..8>
//   mode <0|1>
//   start-area <0..99>          (0: from the start; n: from area border n, a continue)
//   stage-sha256 <64 lowercase hex digits>
//   outcome cleared|killed
//   distance <0..100>           (percent of the course reached)
//   seconds <0..86400>          (run time: display frames stepped)
//   touches <count>
//   <count lines of the touch script format>
//   end
// A file is at most kMaxBytes long; anything else is refused with one message naming the line
// and what is wrong (or that the file is truncated, too large, or not a run file at all).
struct RunRecord {
    static constexpr const char* kFormatLine = "plovantis-run 1";
    static constexpr std::size_t kMaxBytes = 1u << 20;
    static constexpr int kMaxStartArea = 99;
    static constexpr double kMaxSeconds = 86400.0;

    std::string gameVersion;
    int stage = 1;
    int mode = 0;
    int startArea = 0;
    std::string stageSha256;
    bool cleared = false;
    float distance = 0.0f;  // percent, 0..100
    double seconds = 0.0;
    TouchScript touches;

    // The version of this build of the game ("0.1.0").
    static const char* currentGameVersion();

    // The file text. Never longer than kMaxBytes for a run the game can play (about 30 bytes
    // a touch); the writer refuses a longer one.
    std::string toText() const;
    // nullopt with `error` ("line N: ..." or a whole-file problem) when the text is not a run.
    static std::optional<RunRecord> parse(const std::string& text, std::string& error);
    // Reads and parses a file; its size is checked before it is read.
    static std::optional<RunRecord> load(const std::string& path, std::string& error);

    // The SHA-256 of the stage file a game layer would play for `stage`: `overridePath` when
    // not empty (plovantis --file), else "STAGE_<n>.txt" of the resources' search paths.
    // nullopt when it cannot be found or read.
    static std::optional<std::string> stageFileSha256(int stage, const std::string& overridePath);
};
