#include "Engine/Base/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "Engine/Base/FileUtils.h"
#include "tests/Engine/Base/LogCapture.h"
#include "tests/Engine/Base/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

SettingsStore& store() {
    return SettingsStore::getInstance();
}

std::string readText(const fs::path& path) {
    return FileUtils::readWholeFile(path.string()).value_or("<missing>");
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Each test gets its own data folder; the store is left memory-only afterwards so that nothing
// later writes into a removed folder.
class SettingsStoreTest : public testing::Test {
  protected:
    void SetUp() override { store().setDataFolder(temp_.str()); }
    void TearDown() override { store().setMemoryOnly(true); }

    fs::path file() const { return temp_.path() / "settings.json"; }

    TemporaryFolder temp_;
};

TEST_F(SettingsStoreTest, TypedItemsAreOnDiskAfterEveryWrite) {
    const std::string awkward("quote \" backslash \\ newline \n tab \t nul \0 end \u00e9\u65e5",
                              43);
    const float tiny = std::numeric_limits<float>::denorm_min();

    EXPECT_TRUE(store().setBoolForKey("b", true));
    store().reload();
    EXPECT_TRUE(store().getBoolForKey("b", false));

    EXPECT_TRUE(store().setIntegerForKey("min", INT_MIN));
    EXPECT_TRUE(store().setIntegerForKey("max", INT_MAX));
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("min", 0), INT_MIN);
    EXPECT_EQ(store().getIntegerForKey("max", 0), INT_MAX);

    EXPECT_TRUE(store().setFloatForKey("tenth", 0.1f));
    EXPECT_TRUE(store().setFloatForKey("largest", FLT_MAX));
    EXPECT_TRUE(store().setFloatForKey("tiny", tiny));
    EXPECT_TRUE(store().setFloatForKey("negative", -1234.5678f));
    store().reload();
    EXPECT_EQ(store().getFloatForKey("tenth", 0), 0.1f);
    EXPECT_EQ(store().getFloatForKey("largest", 0), FLT_MAX);
    EXPECT_EQ(store().getFloatForKey("tiny", 0), tiny);
    EXPECT_EQ(store().getFloatForKey("negative", 0), -1234.5678f);

    EXPECT_TRUE(store().setStringForKey("text", awkward));
    EXPECT_TRUE(store().setStringForKey("key \"with\" quotes/and:colons", "empty key ok"));
    EXPECT_TRUE(store().setStringForKey("", ""));
    store().reload();
    EXPECT_EQ(store().getStringForKey("text", ""), awkward);
    EXPECT_EQ(store().getStringForKey("key \"with\" quotes/and:colons", ""), "empty key ok");
    EXPECT_EQ(store().getStringForKey("", "default"), "");

    // Everything lives in the one file; no temporary file is left behind.
    EXPECT_EQ(namesIn(temp_.path()), std::set<std::string>{"settings.json"});
    EXPECT_EQ(store().getFilePath(), file().string());
}

TEST_F(SettingsStoreTest, AbsentKeysAndOtherTypesGiveTheDefault) {
    store().setIntegerForKey("number", 3);
    store().setStringForKey("word", "7");
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("absent", -4), -4);
    EXPECT_EQ(store().getBoolForKey("number", true), true);
    EXPECT_EQ(store().getBoolForKey("number", false), false);
    EXPECT_EQ(store().getFloatForKey("number", 2.5f), 2.5f);
    EXPECT_EQ(store().getStringForKey("number", "d"), "d");
    EXPECT_EQ(store().getIntegerForKey("word", 11), 11);
}

TEST_F(SettingsStoreTest, RewritingAKeyReplacesValueAndType) {
    store().setIntegerForKey("k", 1);
    store().setStringForKey("k", "now text");
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("k", -1), -1);
    EXPECT_EQ(store().getStringForKey("k", ""), "now text");
}

TEST_F(SettingsStoreTest, DataFolderIsCreatedAndSwitchingFoldersSwitchesFiles) {
    const fs::path nested = temp_.path() / "a" / "b";
    store().setDataFolder(nested.string());
    EXPECT_EQ(store().getDataFolder(), nested.string());
    EXPECT_EQ(store().getIntegerForKey("k", 0), 0);
    ASSERT_TRUE(store().setIntegerForKey("k", 5));
    EXPECT_TRUE(fs::is_regular_file(nested / "settings.json"));

    store().setDataFolder(temp_.str());
    EXPECT_EQ(store().getIntegerForKey("k", 0), 0);
    store().setDataFolder(nested.string());
    EXPECT_EQ(store().getIntegerForKey("k", 0), 5);
}

TEST_F(SettingsStoreTest, AWriteThatCannotReachTheDiskFailsAndIsLogged) {
    const fs::path blocker = temp_.path() / "blocker";
    writeText(blocker, "a file where the folder should be");
    store().setDataFolder(blocker.string());
    LogCapture log;
    EXPECT_FALSE(store().setIntegerForKey("k", 1));
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(log.contains("settings"));
}

TEST_F(SettingsStoreTest, NonFiniteFloatDoesNotDestroyTheOtherItems) {
    ASSERT_TRUE(store().setIntegerForKey("launches", 12));
    store().setFloatForKey("volume", std::numeric_limits<float>::quiet_NaN());
    store().setFloatForKey("speed", std::numeric_limits<float>::infinity());
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("launches", 0), 12) << readText(file());
    EXPECT_EQ(namesIn(temp_.path()), std::set<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, BytesThatAreNotUtf8SurviveInStrings) {
    const std::string bytes = "\xff\xfe\x80 raw";
    ASSERT_TRUE(store().setStringForKey("raw", bytes));
    ASSERT_TRUE(store().setIntegerForKey("other", 9));
    store().reload();
    EXPECT_EQ(store().getStringForKey("raw", ""), bytes);
    EXPECT_EQ(store().getIntegerForKey("other", 0), 9);
}

TEST_F(SettingsStoreTest, MemoryOnlyNeverTouchesTheFile) {
    ASSERT_TRUE(store().setIntegerForKey("k", 1));
    const std::string before = readText(file());

    store().setMemoryOnly(true);
    EXPECT_TRUE(store().isMemoryOnly());
    EXPECT_EQ(store().getIntegerForKey("k", 0), 0);  // loaded items are forgotten
    EXPECT_TRUE(store().setIntegerForKey("k", 2));
    EXPECT_TRUE(store().setStringForKey("s", "memory"));
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(store().getIntegerForKey("k", 0), 2);
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("k", 0), 0);
    EXPECT_EQ(readText(file()), before);

    store().setMemoryOnly(false);
    EXPECT_EQ(store().getIntegerForKey("k", 0), 1);
    EXPECT_EQ(store().getStringForKey("s", "none"), "none");
}

// A file that cannot be read is renamed aside untouched, logged, and defaults are used.
struct UnreadableCase {
    const char* name;
    std::string content;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

const UnreadableCase kUnreadable[] = {
    {"empty", ""},
    {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    {"notJson", "k=5\n"},
    {"array", "[1, 2]"},
    {"otherFormat", R"({"format":"something-else","items":{}})"},
    {"itemsNotObject", R"({"format":"plovantis-settings-1","items":[]})"},
    {"trailingText", R"({"format":"plovantis-settings-1","items":{}} x)"},
};

class SettingsStoreUnreadableTest : public SettingsStoreTest,
                                    public testing::WithParamInterface<UnreadableCase> {};

TEST_P(SettingsStoreUnreadableTest, IsSetAsideAndDefaultsAreRead) {
    writeText(file(), GetParam().content);
    LogCapture log;
    store().setDataFolder(temp_.str());
    EXPECT_EQ(store().getIntegerForKey("k", 77), 77);
    EXPECT_TRUE(store().getBoolForKey("b", true));

    const fs::path aside = temp_.path() / "settings.json.unreadable-1";
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(readText(aside), GetParam().content);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].priority, LogPriority::Error);
    EXPECT_NE(log.entries()[0].text.find("settings.json.unreadable-1"), std::string::npos);

    ASSERT_TRUE(store().setIntegerForKey("k", 3));
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("k", 0), 3);
    EXPECT_EQ(readText(aside), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsStoreUnreadableTest, testing::ValuesIn(kUnreadable),
                         [](const auto& p) { return std::string(p.param.name); });

// An item that cannot be read yields its default; the other items stay, and a copy of the file
// keeps the unreadable item's text although the next write drops it.
struct BadItemCase {
    const char* name;
    const char* item;  // the JSON of item "k"
};

const BadItemCase kBadItems[] = {
    {"unknownType", R"({"type":"long","value":5})"},
    {"valueOfWrongKind", R"({"type":"int","value":"5"})"},
    {"intOutOfRange", R"({"type":"int","value":4294967296})"},
    {"noValue", R"({"type":"int"})"},
    {"notAnObject", "12"},
};

class SettingsStoreBadItemTest : public SettingsStoreTest,
                                 public testing::WithParamInterface<BadItemCase> {};

TEST_P(SettingsStoreBadItemTest, YieldsItsDefaultAndTheOthersStay) {
    const std::string content = std::string(R"({"format":"plovantis-settings-1","items":{"a":)") +
                                R"({"type":"int","value":4},"k":)" + GetParam().item +
                                R"(,"z":{"type":"string","value":"kept"}}})";
    writeText(file(), content);
    LogCapture log;
    store().setDataFolder(temp_.str());
    EXPECT_EQ(store().getIntegerForKey("k", 77), 77);
    EXPECT_EQ(store().getIntegerForKey("a", 0), 4);
    EXPECT_EQ(store().getStringForKey("z", ""), "kept");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("\"k\""), std::string::npos) << log.entries()[0].text;

    const fs::path aside = temp_.path() / "settings.json.unreadable-1";
    EXPECT_EQ(readText(aside), content);
    ASSERT_TRUE(store().setIntegerForKey("a", 5));
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("a", 0), 5);
    EXPECT_EQ(store().getStringForKey("z", ""), "kept");
    EXPECT_EQ(readText(aside), content);
}

INSTANTIATE_TEST_SUITE_P(Items, SettingsStoreBadItemTest, testing::ValuesIn(kBadItems),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsStoreTest, TruncatedFileIsSetAsideAndEarlierCopiesAreKept) {
    for (int i = 0; i < 10; ++i) {
        store().setIntegerForKey("item" + std::to_string(i), i + 100);
    }
    const std::string whole = readText(file());
    writeText(temp_.path() / "settings.json.unreadable-1", "an older unreadable file");

    writeText(file(), whole.substr(0, whole.size() / 2));
    store().setDataFolder(temp_.str());
    EXPECT_EQ(store().getIntegerForKey("item3", -1), -1);
    EXPECT_EQ(readText(temp_.path() / "settings.json.unreadable-1"), "an older unreadable file");
    EXPECT_EQ(readText(temp_.path() / "settings.json.unreadable-2"),
              whole.substr(0, whole.size() / 2));

    // One byte short of whole is unreadable too.
    store().setIntegerForKey("item3", 5);
    const std::string fresh = readText(file());
    writeText(file(), fresh.substr(0, fresh.size() - 1));
    store().setDataFolder(temp_.str());
    EXPECT_EQ(store().getIntegerForKey("item3", -1), -1);
    EXPECT_TRUE(fs::exists(temp_.path() / "settings.json.unreadable-3"));
}

// ---- Crash test: a child process writes items in a loop and is killed at random moments.

constexpr int kCrashItems = 5;
constexpr int kKills = 250;

std::string crashKey(int item) {
    return "Plovantis_CrashItem_" + std::to_string(item);
}

// Write n (counting from 0) sets item n % kCrashItems to the number of times it has been
// written, so the state after n writes is known from n alone.
int valueAfter(long writes, int item) {
    return writes > item ? static_cast<int>((writes - item - 1) / kCrashItems) + 1 : 0;
}

bool readExact(int fd, long& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = ::read(fd, out + got, sizeof value - got);
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Runs in the child: continue the sequence from whatever the file holds; report each write
// acknowledged by the store (its new total) on the pipe.
[[noreturn]] void crashWriter(const std::string& folder, int ackFd) {
    SettingsStore& s = SettingsStore::getInstance();
    s.setDataFolder(folder);
    long writes = 0;
    for (int i = 0; i < kCrashItems; ++i) {
        writes += s.getIntegerForKey(crashKey(i), 0);
    }
    for (;;) {
        const int item = static_cast<int>(writes % kCrashItems);
        if (!s.setIntegerForKey(crashKey(item), valueAfter(writes + 1, item))) {
            ::_exit(3);
        }
        ++writes;
        if (::write(ackFd, &writes, sizeof writes) != static_cast<ssize_t>(sizeof writes)) {
            ::_exit(4);
        }
    }
}

TEST_F(SettingsStoreTest, SurvivesBeingKilledWhileWriting) {
    std::mt19937 random(20240611u);
    long verified = 0;
    int killsAfterNewValue = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            crashWriter(temp_.str(), fds[1]);
        }
        ::close(fds[1]);

        long acknowledged = verified;
        const int waitFor = static_cast<int>(random() % 10);
        for (int i = 0; i < waitFor; ++i) {
            ASSERT_TRUE(readExact(fds[0], acknowledged)) << "writer stopped, kill " << kill;
        }
        ::usleep(static_cast<useconds_t>(random() % 400));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended by itself with status " << status << ", kill " << kill;
        long more = 0;
        while (readExact(fds[0], more)) {
            acknowledged = more;
        }
        ::close(fds[0]);

        store().setDataFolder(temp_.str());
        long total = 0;
        int values[kCrashItems];
        for (int i = 0; i < kCrashItems; ++i) {
            values[i] = store().getIntegerForKey(crashKey(i), 0);
            total += values[i];
        }
        // Either the last acknowledged state, or that plus the write in progress.
        ASSERT_TRUE(total == acknowledged || total == acknowledged + 1)
            << "kill " << kill << ": file holds " << total << " writes, acknowledged "
            << acknowledged << "\n"
            << readText(file());
        for (int i = 0; i < kCrashItems; ++i) {
            ASSERT_EQ(values[i], valueAfter(total, i)) << "item " << i << ", kill " << kill;
        }
        killsAfterNewValue += total == acknowledged + 1 ? 1 : 0;
        verified = total;
    }
    for (const std::string& name : namesIn(temp_.path())) {
        EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
    }
    EXPECT_GT(verified, kKills);
    std::printf(
        "[          ] %d kills, %ld acknowledged writes, %d kills found the write in "
        "progress already on disk\n",
        kKills, verified, killsAfterNewValue);
}

}  // namespace
