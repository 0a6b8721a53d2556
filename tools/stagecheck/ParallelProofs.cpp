/*
 * Runs the proofs in worker processes and rebuilds their results here from text. A worker turns
 * its ProofResult into text with writeResult, and readResult parses that text in the parent, so a
 * field added to one must be added to the other at the same place. Stage number, name, mode and hz
 * do not travel: the parent takes them from its own job list, using the index in the header. An
 * answer that cannot be parsed costs a second run of that job in this process.
 */
#include "tools/stagecheck/ParallelProofs.h"

#include <stdio.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/stagecheck/ForkPool.h"

namespace {

std::string describe(const ProofJob& job) {
    return job.stage->name + " mode " + std::to_string(job.mode) + " at " + std::to_string(job.hz) +
           " Hz";
}

ProofResult runOne(const ProofJob& job) {
    std::fprintf(stderr, "plovantis-stagecheck: proving %s ...\n", describe(job).c_str());
    ProofResult r = job.run();
    std::fprintf(stderr, "plovantis-stagecheck: %s %s (%zu touches, %d decisions, %.2f s)\n",
                 describe(job).c_str(), r.cleared ? "cleared" : "NOT CLEARED",
                 r.plan.presses.size(), r.nodes, r.wallSeconds);
    return r;
}

// Results travel from a worker as text: one header line per result, then its presses and its
// path. Hex floats keep every value exact.
void writeResult(std::FILE* out, std::size_t index, const ProofResult& r) {
    // The last three numbers are the counts of presses, path points and windows. Nothing else
    // marks where one section ends and the next begins, so the reader depends on them.
    std::fprintf(out, "%zu %d %a %d %a %a %d %a %zu %zu %zu\n", index, r.cleared ? 1 : 0, r.seconds,
                 r.window, static_cast<double>(r.noTouchX), static_cast<double>(r.randomMedianX),
                 r.nodes, r.wallSeconds, r.plan.presses.size(), r.path.size(), r.windows.size());
    for (const Press& p : r.plan.presses) {
        std::fprintf(out, "%d %d\n", p.down, p.up);
    }
    for (const Point2D& p : r.path) {
        std::fprintf(out, "%a %a\n", static_cast<double>(p.x), static_cast<double>(p.y));
    }
    // pressX is read with the index of windows, so both must have the same length. ProofJob::run
    // fills them together, or leaves both empty when details are off.
    for (std::size_t i = 0; i < r.windows.size(); ++i) {
        std::fprintf(out, "%d %a\n", r.windows[i], static_cast<double>(r.pressX[i]));
    }
}

// Builds the result in a local and moves it into `results` at the very end, so a failed read
// leaves no half-filled entry. `results` must already be as long as `jobs`.
bool readResult(std::FILE* in, const std::vector<ProofJob>& jobs,
                std::vector<ProofResult>& results) {
    std::size_t index = 0;
    int cleared = 0;
    std::size_t presses = 0;
    std::size_t points = 0;
    std::size_t windows = 0;
    double noTouch = 0.0;
    double median = 0.0;
    ProofResult r;
    if (std::fscanf(in, "%zu %d %la %d %la %la %d %la %zu %zu %zu", &index, &cleared, &r.seconds,
                    &r.window, &noTouch, &median, &r.nodes, &r.wallSeconds, &presses, &points,
                    &windows) != 11 ||
        index >= jobs.size()) {
        return false;
    }
    const ProofJob& job = jobs[index];
    r.stage = job.stage->number;
    r.name = job.stage->name;
    r.mode = job.mode;
    r.hz = job.hz;
    r.cleared = cleared != 0;
    // Widening a float to double is exact, and so is the hex text, so narrowing here gives back
    // the worker's float.
    r.noTouchX = static_cast<float>(noTouch);
    r.randomMedianX = static_cast<float>(median);
    for (std::size_t i = 0; i < presses; ++i) {
        Press p;
        if (std::fscanf(in, "%d %d", &p.down, &p.up) != 2) {
            return false;
        }
        r.plan.presses.push_back(p);
    }
    for (std::size_t i = 0; i < points; ++i) {
        double x = 0.0;
        double y = 0.0;
        if (std::fscanf(in, "%la %la", &x, &y) != 2) {
            return false;
        }
        r.path.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    for (std::size_t i = 0; i < windows; ++i) {
        int w = 0;
        double x = 0.0;
        if (std::fscanf(in, "%d %la", &w, &x) != 2) {
            return false;
        }
        r.windows.push_back(w);
        r.pressX.push_back(static_cast<float>(x));
    }
    results[index] = std::move(r);
    return true;
}

}  // namespace

std::vector<ProofResult> ParallelProofs::run(const std::vector<ProofJob>& jobs, int workers) {
    // Each worker's answer is the result's text on one line (the reader takes any white space
    // between the fields).
    const std::vector<std::string> answers = ForkPool::run(
        jobs.size(),
        [&jobs](std::size_t i) {
            // The stream sets text and size for good when it is closed, so fclose must come before
            // the string is built. The buffer then belongs to this code and is freed once copied.
            char* text = nullptr;
            std::size_t size = 0;
            std::FILE* out = ::open_memstream(&text, &size);
            writeResult(out, i, runOne(jobs[i]));
            std::fclose(out);
            std::string line(text, size);
            std::free(text);
            std::replace(line.begin(), line.end(), '\n', ' ');
            return line;
        },
        workers);
    std::vector<ProofResult> results(jobs.size());
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // The cast only satisfies fmemopen's signature, as mode "r" does not write to the buffer.
        // An empty answer gives no stream or one with nothing to read, and both lead to the rerun
        // below.
        std::FILE* in = ::fmemopen(const_cast<char*>(answers[i].data()), answers[i].size(), "r");
        const bool read = in != nullptr && readResult(in, jobs, results);
        if (in != nullptr) {
            std::fclose(in);
        }
        if (!read) {
            results[i] = runOne(jobs[i]);  // an answer that does not read back: run it here
        }
    }
    return results;
}
