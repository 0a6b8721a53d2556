#include "tools/stagecheck/ParallelProofs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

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
    std::fprintf(out, "%zu %d %a %d %a %a %d %a %zu %zu %zu\n", index, r.cleared ? 1 : 0, r.seconds,
                 r.window, static_cast<double>(r.noTouchX), static_cast<double>(r.randomMedianX),
                 r.nodes, r.wallSeconds, r.plan.presses.size(), r.path.size(), r.windows.size());
    for (const Press& p : r.plan.presses) {
        std::fprintf(out, "%d %d\n", p.down, p.up);
    }
    for (const Point2D& p : r.path) {
        std::fprintf(out, "%a %a\n", static_cast<double>(p.x), static_cast<double>(p.y));
    }
    for (std::size_t i = 0; i < r.windows.size(); ++i) {
        std::fprintf(out, "%d %a\n", r.windows[i], static_cast<double>(r.pressX[i]));
    }
}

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
    std::vector<ProofResult> results(jobs.size());
    if (workers <= 0) {
        workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    workers = std::min<int>(workers, static_cast<int>(jobs.size()));
    if (workers <= 1) {
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            results[i] = runOne(jobs[i]);
        }
        return results;
    }
    std::fflush(nullptr);
    struct Worker {
        pid_t pid;
        std::FILE* from;
    };
    std::vector<Worker> started;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            std::vector<std::pair<std::size_t, ProofResult>> done;
            for (std::size_t i = static_cast<std::size_t>(w); i < jobs.size();
                 i += static_cast<std::size_t>(workers)) {
                done.emplace_back(i, runOne(jobs[i]));
            }
            std::FILE* out = ::fdopen(fds[1], "w");
            for (const auto& [i, r] : done) {
                writeResult(out, i, r);
            }
            std::fclose(out);
            ::_exit(0);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            break;
        }
        started.push_back(Worker{pid, ::fdopen(fds[0], "r")});
    }
    for (Worker& worker : started) {
        while (readResult(worker.from, jobs, results)) {
        }
        std::fclose(worker.from);
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
    }
    // Anything a worker could not deliver (it could not be started or it died) runs here.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (results[i].name.empty()) {
            results[i] = runOne(jobs[i]);
        }
    }
    return results;
}
