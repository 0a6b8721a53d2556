// The end of a run, killed: the real game, headless, clears a short stage and is killed with
// SIGKILL at random moments of its end-of-run bookkeeping (best distance, trial, the next
// stage's unlock, clear count), many times over; after every kill the settings file holds the
// run's whole bookkeeping or none of it.
//
// The moment: each durable write of the settings creates a temporary "settings.json.tmp-..."
// in the data folder, which inotify shows. An uninterrupted calibration run gives how many the
// start-up makes (one burst, before the run is played), how long the bookkeeping takes and what
// it leaves; each later run, on a fresh folder, is killed a random time after its first
// temporary past the start-up.
//
// PLOVANTIS_END_OF_RUN_KILLS sets the number of kills (500 by default).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/SettingsFile.h"
#include "Engine/Base/TemporaryFolder.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Ground from 0 to 900, the goal at 340: the runner reaches it untouched, and the ending movie
// plays out before the run ends.
constexpr const char* kStage = R"({
  "0": 0,
  "1": {"0": {"1": 0, "2": 900, "3": 76}},
  "2": {}, "3": {}, "4": {}, "5": {}, "6": {}, "7": {}, "8": {}, "9": {}, "10": {}, "11": {},
  "12": {"1": 340, "2": 190, "3": -1},
  "13": {"0": {"1": 0, "2": true, "3": 0, "4": 0, "6": 0, "8": 0, "9": 0}}
})";

// What the end of a cleared run of stage 1 (normal mode) books.
const char* const kBookkeeping[] = {"Plovantis_BestRecord_1", "Plovantis_StageTrials_1",
                                    "Plovantis_StageUnlocked_0_2", "Plovantis_FinishCount_1"};

constexpr int kWorkers = 12;
constexpr auto kRunTimeout = std::chrono::seconds(120);

int killCount() {
    const char* text = std::getenv("PLOVANTIS_END_OF_RUN_KILLS");
    const int kills = text ? std::atoi(text) : 0;
    return kills > 0 ? kills : 500;
}

bool isTemporary(const char* name) {
    static const std::string prefix = std::string(SettingsFile::kFileName) + ".tmp-";
    return std::string(name).compare(0, prefix.size(), prefix) == 0;
}

// One run of the game on a data folder of its own, watched through inotify.
class GameRun {
  public:
    GameRun(const fs::path& work, const std::string& folder) : folder_(folder) {
        fs::create_directories(folder_);
        watch_ = ::inotify_init1(IN_CLOEXEC);
        if (watch_ >= 0) {
            ::inotify_add_watch(watch_, folder_.c_str(), IN_CREATE | IN_MOVED_TO);
        }
        const std::string stage = (work / "stage.txt").string();
        const std::string touches = (work / "none.touches").string();
        std::vector<std::string> args{
            PLOVANTIS_GAME, "--headless", "--file",       stage,         "--touches",
            touches,        "--data-dir", folder_,        "--resources", PLOVANTIS_RESOURCES,
            "--window",     "32x48",      "--display-hz", "15"};
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameRun() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (watch_ >= 0) {
            ::close(watch_);
        }
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool started() const { return watch_ >= 0 && pid_ > 0; }

    // Waits for the next temporary created in the folder (true) or a rename onto the settings
    // file (renamed set); false when the game ended first or took too long.
    bool nextEvent(bool& renamed) {
        const auto deadline = Clock::now() + kRunTimeout;
        while (Clock::now() < deadline) {
            while (offset_ < length_) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer_ + offset_);
                offset_ += sizeof(inotify_event) + event->len;
                if (event->len == 0) {
                    continue;
                }
                if ((event->mask & IN_CREATE) && isTemporary(event->name)) {
                    renamed = false;
                    return true;
                }
                if ((event->mask & IN_MOVED_TO) &&
                    SettingsFile::kFileName == std::string(event->name)) {
                    renamed = true;
                    return true;
                }
            }
            pollfd p{watch_, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) {
                const ssize_t n = ::read(watch_, buffer_, sizeof buffer_);
                length_ = n > 0 ? static_cast<std::size_t>(n) : 0;
                offset_ = 0;
            } else if (exited()) {
                return false;
            }
        }
        return false;
    }

    bool exited() {
        if (status_) {
            return true;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
        }
        return status_.has_value();
    }
    int wait() {
        if (!status_) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            status_ = status;
        }
        return *status_;
    }
    void kill() { ::kill(pid_, SIGKILL); }

    SettingsFile::Parsed settings() const {
        const auto text = FileUtils::readWholeFile(folder_ + "/" + SettingsFile::kFileName);
        return SettingsFile::parse(text.value_or(""));
    }
    bool onlyItsOwnFiles() const {
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (name.find("unreadable") != std::string::npos) {
                return false;
            }
        }
        return true;
    }

  private:
    std::string folder_;
    int watch_ = -1;
    pid_t pid_ = -1;
    std::optional<int> status_;
    alignas(inotify_event) char buffer_[4096];
    std::size_t length_ = 0;
    std::size_t offset_ = 0;
};

struct Calibration {
    int startupWrites = 0;                  // temporaries before the run is played
    std::chrono::microseconds bookkeeping;  // first bookkeeping temporary to the last rename
    std::chrono::microseconds quiet;        // start-up's last temporary to the bookkeeping's first
    SettingsFile::Items whole;              // the file after the run
};

enum class Outcome { None, Whole, Torn };

Outcome classify(const SettingsFile::Parsed& file, const Calibration& c, std::string& why) {
    if (!file.readable || !file.skipped.empty()) {
        why = "the settings file is not readable: " + file.problem;
        return Outcome::Torn;
    }
    int booked = 0;
    for (const auto& [key, value] : c.whole) {
        const bool isBookkeeping = std::find(std::begin(kBookkeeping), std::end(kBookkeeping),
                                             key) != std::end(kBookkeeping);
        const auto found = file.items.find(key);
        if (isBookkeeping) {
            if (found != file.items.end()) {
                ++booked;
                if (!(found->second == value)) {
                    why = key + " holds another value than the run booked";
                    return Outcome::Torn;
                }
            }
        } else if (found == file.items.end() || !(found->second == value)) {
            why = key + " of the start-up is lost or changed";
            return Outcome::Torn;
        }
    }
    if (file.items.size() != c.whole.size() - std::size(kBookkeeping) + booked) {
        why = "the file holds items the run never wrote";
        return Outcome::Torn;
    }
    if (booked == 0) {
        return Outcome::None;
    }
    if (booked == static_cast<int>(std::size(kBookkeeping))) {
        return Outcome::Whole;
    }
    why = std::to_string(booked) + " of the " + std::to_string(std::size(kBookkeeping)) +
          " bookkeeping items are on disk";
    return Outcome::Torn;
}

class EndOfRunKillTest : public testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(work_.path() / "stage.txt") << kStage;
        std::ofstream(work_.path() / "none.touches") << "# nothing pressed\n";
    }
    std::string freshFolder() {
        return (work_.path() / ("data-" + std::to_string(++folders_))).string();
    }

    TemporaryFolder work_;
    std::atomic<int> folders_{0};
};

TEST_F(EndOfRunKillTest, TheBookkeepingIsOnDiskWholeOrNotAtAll) {
    // Calibration: the file is read at each rename onto it; the first write that shows a
    // bookkeeping item is the bookkeeping's first (the run's play, seconds of game time, lies
    // between it and the start-up's last, so a read cannot lag into the next write).
    Calibration calibration;
    {
        GameRun run(work_.path(), freshFolder());
        ASSERT_TRUE(run.started());
        std::vector<Clock::time_point> created;
        Clock::time_point lastRename;
        int renames = 0;
        int firstBooked = -1;  // renames before the first one that showed bookkeeping
        bool renamed = false;
        while (run.nextEvent(renamed)) {
            if (!renamed) {
                created.push_back(Clock::now());
                continue;
            }
            lastRename = Clock::now();
            if (firstBooked < 0) {
                const SettingsFile::Parsed now = run.settings();
                for (const char* key : kBookkeeping) {
                    if (now.items.count(key) != 0) {
                        firstBooked = renames;
                    }
                }
            }
            ++renames;
        }
        const int status = run.wait();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        ASSERT_GE(firstBooked, 1) << "no start-up writes before the bookkeeping";
        ASSERT_EQ(created.size(), static_cast<std::size_t>(renames));
        using std::chrono::duration_cast;
        using std::chrono::microseconds;
        calibration.startupWrites = firstBooked;
        calibration.bookkeeping = duration_cast<microseconds>(lastRename - created[firstBooked]);
        calibration.quiet =
            duration_cast<microseconds>(created[firstBooked] - created[firstBooked - 1]);
        const SettingsFile::Parsed file = run.settings();
        ASSERT_TRUE(file.readable) << file.problem;
        calibration.whole = file.items;
        for (const char* key : kBookkeeping) {
            ASSERT_EQ(calibration.whole.count(key), 1u) << key << " is not booked";
        }
    }
    // Kills land between the bookkeeping's first temporary and a window after it: first twice
    // the calibrated length, then following the runs (a write's fsync varies a lot with the
    // machine's load): narrower after a run whose bookkeeping was on disk when it was killed,
    // wider after one killed before, so that about half the kills fall before the last write
    // of the bookkeeping and half after it, none long after.
    std::atomic<long> window{std::max<long>(2 * calibration.bookkeeping.count(), 2000)};
    std::atomic<long> narrowest{window.load()};
    std::atomic<long> widest{window.load()};
    const auto adapt = [&](double factor) {
        long now = window.load();
        const long next = std::clamp(static_cast<long>(now * factor), 100L, 5000000L);
        if (window.compare_exchange_strong(now, next)) {
            long low = narrowest.load();
            while (next < low && !narrowest.compare_exchange_weak(low, next)) {
            }
            long high = widest.load();
            while (next > high && !widest.compare_exchange_weak(high, next)) {
            }
        }
    };

    const int kills = killCount();
    std::atomic<int> next{0};
    std::atomic<int> none{0};
    std::atomic<int> whole{0};
    std::atomic<int> torn{0};
    std::atomic<int> endedFirst{0};
    std::string firstTorn;  // written once, by the worker that counted the first torn file
    std::vector<std::string> failures(kWorkers);
    std::vector<std::thread> workers;
    const auto started = Clock::now();
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            std::mt19937 random(20250101u + static_cast<unsigned>(w));
            for (int k = next++; k < kills && failures[w].empty(); k = next++) {
                GameRun run(work_.path(), freshFolder());
                if (!run.started()) {
                    failures[w] = "the game did not start";
                    return;
                }
                int temporaries = 0;
                bool renamed = false;
                bool reached = false;
                while (!reached && run.nextEvent(renamed)) {
                    reached = !renamed && ++temporaries > calibration.startupWrites;
                }
                if (!reached) {
                    failures[w] = "kill " + std::to_string(k) + ": the run ended after " +
                                  std::to_string(temporaries) + " writes, before its bookkeeping";
                    return;
                }
                std::uniform_int_distribution<long> delay(0, window.load());
                std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
                const bool gone = run.exited();
                run.kill();
                const int status = run.wait();
                if (gone || !WIFSIGNALED(status)) {
                    ++endedFirst;
                }
                std::string why;
                switch (classify(run.settings(), calibration, why)) {
                    case Outcome::None:
                        ++none;
                        adapt(1.1);
                        break;
                    case Outcome::Whole:
                        ++whole;
                        adapt(0.9);
                        break;
                    case Outcome::Torn:
                        // Counted on, so that the figures show how often; the first one is
                        // reported.
                        if (torn++ == 0) {
                            firstTorn = "kill " + std::to_string(k) + ": " + why;
                        }
                        break;
                }
                if (!run.onlyItsOwnFiles()) {
                    failures[w] = "kill " + std::to_string(k) + ": a settings file was set aside";
                    return;
                }
            }
        });
    }
    for (std::thread& t : workers) {
        t.join();
    }
    for (const std::string& failure : failures) {
        EXPECT_TRUE(failure.empty()) << failure;
    }
    EXPECT_EQ(torn, 0) << firstTorn;
    EXPECT_EQ(none + whole + torn, kills);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf(
        "[          ] %d kills in %.1f s: %d none, %d whole, %d torn (%d ended before the kill); "
        "%d start-up writes, %lld us of play, bookkeeping %lld us; kills up to %ld..%ld us "
        "after its first write\n",
        kills, seconds, none.load(), whole.load(), torn.load(), endedFirst.load(),
        calibration.startupWrites, static_cast<long long>(calibration.quiet.count()),
        static_cast<long long>(calibration.bookkeeping.count()), narrowest.load(), widest.load());
}

}  // namespace
