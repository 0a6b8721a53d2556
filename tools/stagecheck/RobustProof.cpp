/*
 * Measures how one plan of presses holds up on a list of display rates, and judges, stores and
 * exports the result. RobustCheck::run starts a single run at 60 Hz and builds one JitterAnalysis
 * on it, which serves all measurements: the press windows, then jittered batches and one
 * unjittered run per rate, and at the end the optional sweep. robust() only combines stored
 * fields, so it also works on a report read back by fromLine. toLine and fromLine must change
 * together, because fields are recognised by position alone.
 */
#include "tools/stagecheck/RobustProof.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tools/stagecheck/RateSweep.h"

bool RobustReport::robust(bool centring) const {
    if ((centring && !centred) || rates.empty() || !sweepFailures.empty()) {
        return false;
    }
    for (const RateReport& r : rates) {
        if (!r.proven) {
            return false;
        }
    }
    return true;
}

// Each list is preceded by its length so that fromLine knows where it ends. The name is not
// written, so reading a line back leaves the target's name as it was.
std::string RobustReport::toLine() const {
    std::ostringstream out;
    out << stage << ' ' << mode << ' ' << presses << ' ' << (centred ? 1 : 0) << ' '
        << worstJointOffsetMs << ' ' << rates.size();
    char text[256];
    for (const RateReport& r : rates) {
        // %a writes the exact binary value, so fromLine gets the same number back. An infinite
        // clearance is written as inf, which strtof understands.
        std::snprintf(text, sizeof text, " %a %d %d %d %d %d %d %a %a %a", r.hz, r.clears, r.seeds,
                      r.proven ? 1 : 0, r.tightestMs, r.tightestPress, r.worstOffsetMs,
                      static_cast<double>(r.hazards), static_cast<double>(r.walls), r.seconds);
        out << text;
    }
    out << ' ' << joint.size();
    // One length stands for both lists, so plan needs at least as many entries as joint; run()
    // appends to them in pairs.
    for (std::size_t i = 0; i < joint.size(); ++i) {
        out << ' ' << plan[i].down << ' ' << plan[i].up << ' ' << joint[i].lo << ' ' << joint[i].hi;
    }
    out << ' ' << sweepRates << ' ' << sweepPlayed << ' ' << sweepFailures.size();
    for (double hz : sweepFailures) {
        std::snprintf(text, sizeof text, " %a", hz);
        out << text;
    }
    return out.str();
}

// Fills the report as it reads, so after a false return it can hold a mix of old and new values.
// Text after the last field is ignored.
bool RobustReport::fromLine(const std::string& line, RobustReport& out) {
    std::istringstream in(line);
    int centred = 0;
    std::size_t count = 0;
    if (!(in >> out.stage >> out.mode >> out.presses >> centred >> out.worstJointOffsetMs >>
          count) ||
        count > 16) {
        return false;
    }
    out.centred = centred != 0;
    out.rates.clear();
    for (std::size_t i = 0; i < count; ++i) {
        RateReport r;
        std::string hz;
        int proven = 0;
        std::string hazards;
        std::string walls;
        std::string seconds;
        // The floating-point fields are read as words and converted below, because stream
        // extraction does not reliably accept hexadecimal floats or inf.
        if (!(in >> hz >> r.clears >> r.seeds >> proven >> r.tightestMs >> r.tightestPress >>
              r.worstOffsetMs >> hazards >> walls >> seconds)) {
            return false;
        }
        r.hz = std::strtod(hz.c_str(), nullptr);
        r.proven = proven != 0;
        r.hazards = std::strtof(hazards.c_str(), nullptr);
        r.walls = std::strtof(walls.c_str(), nullptr);
        r.seconds = std::strtod(seconds.c_str(), nullptr);
        out.rates.push_back(r);
    }
    std::size_t presses = 0;
    // Checked before the two vectors are sized from it, so a damaged line cannot ask for a huge
    // allocation.
    if (!(in >> presses) || presses > 100000) {
        return false;
    }
    out.plan.assign(presses, TimedPress{});
    out.joint.assign(presses, PressWindow{});
    for (std::size_t i = 0; i < presses; ++i) {
        if (!(in >> out.plan[i].down >> out.plan[i].up >> out.joint[i].lo >> out.joint[i].hi)) {
            return false;
        }
    }
    std::size_t failures = 0;
    if (!(in >> out.sweepRates >> out.sweepPlayed >> failures) || failures > 100000) {
        return false;
    }
    out.sweepFailures.clear();
    for (std::size_t i = 0; i < failures; ++i) {
        std::string hz;
        if (!(in >> hz)) {
            return false;
        }
        out.sweepFailures.push_back(std::strtod(hz.c_str(), nullptr));
    }
    return true;
}

namespace {

// A clearance in JSON: null when nothing of that kind came near the runner (the measure stays
// infinite then, and JSON has no infinity).
std::string clearanceJson(float units) {
    if (!std::isfinite(units)) {
        return "null";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(units));
    return text;
}

}  // namespace

std::string RobustReport::toJson() const {
    std::string out = "{\"stage\":" + std::to_string(stage) + ",\"mode\":" + std::to_string(mode) +
                      ",\"touches\":" + std::to_string(presses) +
                      ",\"centred\":" + (centred ? "true" : "false") +
                      ",\"worstOffsetMs\":" + std::to_string(worstJointOffsetMs) + ",\"rates\":[";
    char text[384];
    for (std::size_t i = 0; i < rates.size(); ++i) {
        const RateReport& r = rates[i];
        // The factor 0.06 turns milliseconds into 60 Hz frames: 50 ms gives 3.0. The object stays
        // open here, because the clearances may be null and are appended as text before the
        // seconds close it.
        std::snprintf(text, sizeof text,
                      "%s{\"hz\":%g,\"clears\":%d,\"runs\":%d,\"lower95\":%.5f,"
                      "\"upper95\":%.5f,\"proven\":%s,\"tightestWindowMs\":%d,"
                      "\"tightestWindowFrames60\":%.1f,\"tightestPress\":%d,\"offsetMs\":%d,",
                      i ? "," : "", r.hz, r.clears, r.seeds, r.clearRate().lower(),
                      r.clearRate().upper(), r.proven ? "true" : "false", r.tightestMs,
                      r.tightestMs * 0.06, r.tightestPress, r.worstOffsetMs);
        out += text;
        out += "\"hazardClearance\":" + clearanceJson(r.hazards) +
               ",\"wallClearance\":" + clearanceJson(r.walls);
        std::snprintf(text, sizeof text, ",\"seconds\":%.2f}", r.seconds);
        out += text;
    }
    out += "],\"sweep\":{\"rates\":" + std::to_string(sweepRates) +
           ",\"played\":" + std::to_string(sweepPlayed) + ",\"failures\":[";
    for (std::size_t i = 0; i < sweepFailures.size(); ++i) {
        std::snprintf(text, sizeof text, "%s%g", i ? "," : "", sweepFailures[i]);
        out += text;
    }
    return out + "]}}";
}

RobustReport RobustCheck::run() const {
    RobustReport report;
    report.stage = stage->number;
    report.name = stage->name;
    report.mode = mode;
    report.presses = static_cast<int>(plan.presses.size());
    const std::unique_ptr<RunState> start =
        RunState::start(stage->path, stage->number, mode, 1.0 / 60.0);
    const JitterAnalysis analysis(*start);

    std::vector<std::vector<PressWindow>> all;
    // Indexed by press, then by position in windowRates. Left empty, it makes both loops over it
    // below do nothing.
    if (measureWindows && !plan.presses.empty()) {
        all = analysis.windows(plan, windowRates, windows);
    }
    // The joint windows below can only turn this off. Without measuring, the report fails
    // robust(true) and has to be judged with robust(false); a measured plan without presses counts
    // as centred.
    report.centred = measureWindows;
    for (std::size_t r = 0; r < rates.size(); ++r) {
        RateReport rate;
        rate.hz = rates[r];
        SequentialRule::Verdict verdict = SequentialRule::Verdict::Continue;
        // The rule sees the totals of all batches so far. nextLook must return more than the runs
        // already made, or the loop would not advance.
        while ((verdict = rule.judge(rate.clearRate())) == SequentialRule::Verdict::Continue) {
            const int batch = rule.nextLook(rate.seeds) - rate.seeds;
            // Seeds carry on where the last batch stopped, so no run counts twice: with firstSeed
            // 1 and 100 runs made, the next batch begins at seed 101.
            rate.clears += analysis.clears(plan, rates[r], windows.jitter, batch,
                                           firstSeed + static_cast<std::uint64_t>(rate.seeds));
            rate.seeds += batch;
        }
        rate.proven = verdict == SequentialRule::Verdict::Proven;
        Clearance clearance;
        rate.seconds =
            analysis.play(plan, DisplaySpec{rates[r], 0.0, 0}, nullptr, &clearance).seconds;
        rate.hazards = clearance.getHazards();
        rate.walls = clearance.getWalls();
        // -1 means not measured and stays for a rate missing from windowRates, with the default
        // lists 75, 165 and 240 Hz.
        rate.tightestMs = -1;
        // Matched by exact equality, so both lists must hold the same double. Without a match the
        // index is one past the end, and the loop condition keeps it unused.
        const auto measured = std::find(windowRates.begin(), windowRates.end(), rates[r]);
        const std::size_t at = static_cast<std::size_t>(measured - windowRates.begin());
        for (std::size_t i = 0; i < all.size() && measured != windowRates.end(); ++i) {
            const PressWindow& w = all[i][at];
            const int width = w.width(windows.stepMs);
            if (rate.tightestMs < 0 || width < rate.tightestMs) {
                rate.tightestMs = width;
                rate.tightestPress = static_cast<int>(i) + 1;
            }
            if (!w.empty()) {
                rate.worstOffsetMs = std::max(rate.worstOffsetMs, std::abs(w.offset()));
            }
        }
        report.rates.push_back(rate);
    }
    // The middle of the window every rate shares.
    for (const std::vector<PressWindow>& perRate : all) {
        // Intersects the press's windows over the rates: -20 to 30 and -10 to 40 leave -10 to 30,
        // with its middle 10 ms after the press.
        PressWindow joint{-windows.maxShiftMs, windows.maxShiftMs};
        for (const PressWindow& w : perRate) {
            joint.lo = std::max(joint.lo, w.lo);
            joint.hi = std::min(joint.hi, w.hi);
        }
        report.joint.push_back(joint);
        // joint has just grown, so its size minus one is this press's index. Appending before the
        // continue below keeps both lists equally long.
        report.plan.push_back(plan.presses[report.joint.size() - 1]);
        if (joint.empty()) {
            report.centred = false;
            report.worstJointOffsetMs = windows.maxShiftMs;
            continue;
        }
        const int offset = std::abs(joint.offset());
        report.worstJointOffsetMs = std::max(report.worstJointOffsetMs, offset);
        // The tolerance grows with the window but never drops below one step: with 5 ms steps, a
        // 200 ms window allows 20 ms and a 30 ms window 5 ms.
        if (offset > std::max(windows.stepMs, joint.width(windows.stepMs) / 10)) {
            report.centred = false;
        }
    }
    // With no sweep asked for, the failure list stays empty and robust() accepts it; sweepRates at
    // 0 shows that none was run.
    if (!sweep.empty()) {
        const RateSweep::Result swept = RateSweep::run(analysis, plan, sweep);
        report.sweepRates = static_cast<int>(swept.rates.size());
        report.sweepPlayed = swept.played;
        report.sweepFailures = swept.failures();
    }
    return report;
}
