#include "tools/stagecheck/RobustProof.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

bool RobustReport::robust(int minClears) const {
    if (!centred || rates.empty()) {
        return false;
    }
    for (const RateReport& r : rates) {
        if (r.clears < minClears) {
            return false;
        }
    }
    return true;
}

std::string RobustReport::toLine() const {
    std::ostringstream out;
    out << stage << ' ' << mode << ' ' << presses << ' ' << (centred ? 1 : 0) << ' '
        << worstJointOffsetMs << ' ' << rates.size();
    char text[256];
    for (const RateReport& r : rates) {
        std::snprintf(text, sizeof text, " %d %d %d %d %d %d %a %a %a", r.hz, r.clears, r.seeds,
                      r.tightestMs, r.tightestPress, r.worstOffsetMs,
                      static_cast<double>(r.hazards), static_cast<double>(r.walls), r.seconds);
        out << text;
    }
    out << ' ' << joint.size();
    for (std::size_t i = 0; i < joint.size(); ++i) {
        out << ' ' << plan[i].down << ' ' << plan[i].up << ' ' << joint[i].lo << ' ' << joint[i].hi;
    }
    return out.str();
}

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
        std::string hazards;
        std::string walls;
        std::string seconds;
        if (!(in >> r.hz >> r.clears >> r.seeds >> r.tightestMs >> r.tightestPress >>
              r.worstOffsetMs >> hazards >> walls >> seconds)) {
            return false;
        }
        r.hazards = std::strtof(hazards.c_str(), nullptr);
        r.walls = std::strtof(walls.c_str(), nullptr);
        r.seconds = std::strtod(seconds.c_str(), nullptr);
        out.rates.push_back(r);
    }
    std::size_t presses = 0;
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
        std::snprintf(text, sizeof text,
                      "%s{\"hz\":%d,\"clears\":%d,\"runs\":%d,\"tightestWindowMs\":%d,"
                      "\"tightestWindowFrames60\":%.1f,\"tightestPress\":%d,\"offsetMs\":%d,",
                      i ? "," : "", r.hz, r.clears, r.seeds, r.tightestMs, r.tightestMs * 0.06,
                      r.tightestPress, r.worstOffsetMs);
        out += text;
        out += "\"hazardClearance\":" + clearanceJson(r.hazards) +
               ",\"wallClearance\":" + clearanceJson(r.walls);
        std::snprintf(text, sizeof text, ",\"seconds\":%.2f}", r.seconds);
        out += text;
    }
    return out + "]}";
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
    if (measureWindows && !plan.presses.empty()) {
        all = analysis.windows(plan, rates, windows);
    }
    report.centred = measureWindows;
    for (std::size_t r = 0; r < rates.size(); ++r) {
        RateReport rate;
        rate.hz = static_cast<int>(rates[r] + 0.5);
        rate.seeds = seeds;
        rate.clears = analysis.clears(plan, rates[r], windows.jitter, seeds, firstSeed);
        Clearance clearance;
        rate.seconds =
            analysis.play(plan, DisplaySpec{rates[r], 0.0, 0}, nullptr, &clearance).seconds;
        rate.hazards = clearance.getHazards();
        rate.walls = clearance.getWalls();
        rate.tightestMs = -1;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const PressWindow& w = all[i][r];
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
        PressWindow joint{-windows.maxShiftMs, windows.maxShiftMs};
        for (const PressWindow& w : perRate) {
            joint.lo = std::max(joint.lo, w.lo);
            joint.hi = std::min(joint.hi, w.hi);
        }
        report.joint.push_back(joint);
        report.plan.push_back(plan.presses[report.joint.size() - 1]);
        if (joint.empty()) {
            report.centred = false;
            report.worstJointOffsetMs = windows.maxShiftMs;
            continue;
        }
        const int offset = std::abs(joint.offset());
        report.worstJointOffsetMs = std::max(report.worstJointOffsetMs, offset);
        if (offset > std::max(windows.stepMs, joint.width(windows.stepMs) / 10)) {
            report.centred = false;
        }
    }
    return report;
}
