#include "Engine/Base/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/TemporaryFolder.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

SettingsStore& store() {
    return SettingsStore::getInstance();
}

// A missing file gives a marker text instead of failing, so a comparison shows it in the message.
std::string readText(const fs::path& path) {
    return FileUtils::readWholeFile(path.string()).value_or("<missing>");
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Comparing the complete set of names, not single files, exposes leftovers such as temporaries or
// copies set aside.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

const std::set<std::string> kFileAndLock{"settings.json", "settings.lock"};

// The start of a settings file, up to its first item.
const std::string kHead = R"({"format":"plovantis-settings-1","items":{)";

// Each test gets its own data folder; the store is left memory-only afterwards so that nothing
// later writes into a removed folder.
class SettingsStoreTest : public testing::Test {
  protected:
    // Setting the folder makes the store drop what it held and read from there, so tests start
    // without items from the one before.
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
    // Without the reload the getter could answer from memory and say nothing about the file.
    store().reload();
    EXPECT_TRUE(store().getBoolForKey("b", false));

    EXPECT_TRUE(store().setIntegerForKey("min", INT_MIN));
    EXPECT_TRUE(store().setIntegerForKey("max", INT_MAX));
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("min", 0), INT_MIN);
    EXPECT_EQ(store().getIntegerForKey("max", 0), INT_MAX);

    EXPECT_TRUE(store().setFloatForKey("tenth", 0.1f));
    EXPECT_TRUE(store().setFloatForKey("largest", FLT_MAX));
    // The smallest subnormal, FLT_MAX and 0.1f are compared exactly afterwards, so the decimal
    // text in the file needs enough digits to restore the same float.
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
    // The empty string is a valid key and a valid value; the answer must be the stored "" and not
    // the default.
    EXPECT_EQ(store().getStringForKey("", "default"), "");

    // Everything lives in the one file beside the lock; no temporary file is left behind.
    EXPECT_EQ(namesIn(temp_.path()), kFileAndLock);
    EXPECT_EQ(store().getFilePath(), file().string());
}

TEST_F(SettingsStoreTest, AbsentKeysAndOtherTypesGiveTheDefault) {
    store().setIntegerForKey("number", 3);
    store().setStringForKey("word", "7");
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("absent", -4), -4);
    // Asking with both defaults shows that 3 is not converted: a conversion to true would pass the
    // first check but fail the second.
    EXPECT_EQ(store().getBoolForKey("number", true), true);
    EXPECT_EQ(store().getBoolForKey("number", false), false);
    EXPECT_EQ(store().getFloatForKey("number", 2.5f), 2.5f);
    EXPECT_EQ(store().getStringForKey("number", "d"), "d");
    // The stored text "7" is not parsed as a number either.
    EXPECT_EQ(store().getIntegerForKey("word", 11), 11);
}

TEST_F(SettingsStoreTest, RewritingAKeyReplacesValueAndType) {
    store().setIntegerForKey("k", 1);
    store().setStringForKey("k", "now text");
    store().reload();
    // A key has one slot whatever the type, so the integer is gone once text is stored under the
    // same key.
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
    // Items of the nested folder must not leak into this one. On return the 5 is there again, read
    // from that folder's file.
    EXPECT_EQ(store().getIntegerForKey("k", 0), 0);
    store().setDataFolder(nested.string());
    EXPECT_EQ(store().getIntegerForKey("k", 0), 5);
}

TEST_F(SettingsStoreTest, AWriteThatCannotReachTheDiskFailsAndSaysWhy) {
    const fs::path blocker = temp_.path() / "blocker";
    writeText(blocker, "a file where the folder should be");
    LogCapture log;
    EXPECT_TRUE(store().open(blocker.string()));  // not in use: it opens, and reads defaults
    EXPECT_EQ(store().getIntegerForKey("k", 4), 4);
    EXPECT_FALSE(store().hasUnsavedChanges());

    // The value is kept in memory although the call reports failure, so callers can go on reading
    // it while the unsaved mark tells them that the disk is behind.
    EXPECT_FALSE(store().setIntegerForKey("k", 1));
    EXPECT_TRUE(store().hasUnsavedChanges());
    EXPECT_EQ(store().getIntegerForKey("k", 0), 1);  // kept in memory for a later flush
    EXPECT_NE(store().getLastError().find(blocker.string()), std::string::npos)
        << store().getLastError();
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(log.contains("settings"));
    EXPECT_EQ(readText(blocker), "a file where the folder should be");
}

TEST_F(SettingsStoreTest, AFailedWriteIsSavedByTheNextFlushThatSucceeds) {
    ASSERT_TRUE(store().setIntegerForKey("a", 1));
    // A folder in place of the file while the store is open: no file can be renamed over it,
    // so writes fail until it goes. (A data folder replaced under the store is another case:
    // the store then writes nothing more, see AStoreWhoseFolderWasReplacedWritesNothingThere.)
    fs::remove(file());
    fs::create_directories(file() / "in the way");
    LogCapture log;
    EXPECT_FALSE(store().setIntegerForKey("b", 2));
    EXPECT_TRUE(store().hasUnsavedChanges());
    EXPECT_NE(store().getLastError().find("cannot replace " + file().string()), std::string::npos)
        << store().getLastError();

    fs::remove_all(file());
    EXPECT_TRUE(store().flush());
    EXPECT_FALSE(store().hasUnsavedChanges());
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("a", 0), 1);
    EXPECT_EQ(store().getIntegerForKey("b", 0), 2);
}

TEST_F(SettingsStoreTest, ItemsTooLargeToReadBackAreNotWritten) {
    ASSERT_TRUE(store().setIntegerForKey("small", 1));
    const std::string before = readText(file());
    LogCapture log;
    // The text alone fills the size limit, and the JSON around it pushes the file beyond. Such a
    // file would be refused on the next load, so the write must fail and leave the previous file
    // as it was.
    EXPECT_FALSE(store().setStringForKey("huge", std::string(SettingsFile::kMaxBytes, 'x')));
    EXPECT_NE(store().getLastError().find("larger than"), std::string::npos)
        << store().getLastError();
    EXPECT_EQ(readText(file()), before);
}

TEST_F(SettingsStoreTest, TemporariesOfWritersThatDiedAreRemovedOnOpen) {
    writeText(temp_.path() / "settings.json.tmp-99999-1", "half written");
    writeText(temp_.path() / "settings.json.tmp-99999-2", "");
    writeText(temp_.path() / "other.txt", "not ours");
    // The store already holds this folder from SetUp, and opening it again must still succeed.
    // Opening clears files with the temporary name pattern and leaves other.txt alone.
    ASSERT_TRUE(store().open(temp_.str()));
    ASSERT_TRUE(store().setIntegerForKey("k", 1));
    EXPECT_EQ(namesIn(temp_.path()),
              (std::set<std::string>{"other.txt", "settings.json", "settings.lock"}));
}

TEST_F(SettingsStoreTest, NonFiniteFloatDoesNotDestroyTheOtherItems) {
    ASSERT_TRUE(store().setIntegerForKey("launches", 12));
    // JSON has no notation for NaN or infinity. Writing them as bare numbers would make the whole
    // file unreadable and lose "launches" with it; the name check below shows that nothing was set
    // aside.
    store().setFloatForKey("volume", std::numeric_limits<float>::quiet_NaN());
    store().setFloatForKey("speed", std::numeric_limits<float>::infinity());
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("launches", 0), 12) << readText(file());
    EXPECT_EQ(namesIn(temp_.path()), kFileAndLock);
}

TEST_F(SettingsStoreTest, AFloatWrittenByHandAtTheTopOfTheRangeIsRead) {
    // 3.4028235e38 is FLT_MAX as printed to float precision; 3.4028236e38 rounds beyond it.
    writeText(file(), R"({"format":"plovantis-settings-1","items":{)"
                      R"("top":{"type":"float","value":3.4028235e38},)"
                      R"("over":{"type":"float","value":-3.4028236e38},)"
                      R"("zero":{"type":"float","value":0e39}}})");
    LogCapture log;
    store().setDataFolder(temp_.str());
    EXPECT_EQ(store().getFloatForKey("top", 0), FLT_MAX);
    EXPECT_EQ(store().getFloatForKey("over", 1.5f), 1.5f);
    EXPECT_EQ(store().getFloatForKey("zero", 1.5f), 0.0f);  // a zero with a large exponent
    EXPECT_TRUE(log.contains("\"over\""));
}

// The file is UTF-8 JSON, which every reader takes: text that is not UTF-8 is refused at once,
// not stored, and the file stays as it was.
TEST_F(SettingsStoreTest, TextThatIsNotUtf8IsRefusedAndNothingIsStored) {
    ASSERT_TRUE(store().setIntegerForKey("other", 9));
    const std::string before = readText(file());
    LogCapture log;
    for (const std::string bad : {"\xff\xfe\x80 raw", "cut \xe6\x97", "\xed\xa0\x80 surrogate"}) {
        EXPECT_FALSE(store().setStringForKey("raw", bad));
        EXPECT_FALSE(store().setIntegerForKey(bad, 1));
        EXPECT_EQ(store().getIntegerForKey(bad, -1), -1);
    }
    EXPECT_EQ(store().getStringForKey("raw", "none"), "none");
    EXPECT_FALSE(store().hasUnsavedChanges());
    EXPECT_EQ(store().getLastError(),
              R"(not stored: item "\xed\xa0\x80 surrogate" is not UTF-8 text)");
    EXPECT_TRUE(log.contains("not UTF-8"));
    EXPECT_EQ(readText(file()), before);

    ASSERT_TRUE(store().setStringForKey("\xe6\x97\xa5", "\xf0\x9f\x98\x80"));
    store().reload();
    EXPECT_EQ(store().getStringForKey("\xe6\x97\xa5", ""), "\xf0\x9f\x98\x80");
    EXPECT_EQ(store().getIntegerForKey("other", 0), 9);
}

// A file edited by hand with a key that is not UTF-8: that item is not carried on (its
// default), the others are, and the file is kept aside as it was.
TEST_F(SettingsStoreTest, AKeyThatIsNotUtf8InTheFileIsAnUnreadableItem) {
    const std::string content = kHead + "\"ok\":{\"type\":\"int\",\"value\":4}," +
                                "\"bad\xc0\xaf\":{\"type\":\"int\",\"value\":5}}}";
    writeText(file(), content);
    LogCapture log;
    store().setDataFolder(temp_.str());
    EXPECT_EQ(store().getIntegerForKey("ok", 0), 4);
    EXPECT_EQ(store().getIntegerForKey("bad\xc0\xaf", -1), -1);
    EXPECT_TRUE(log.contains(R"("bad\xc0\xaf")"));
    ASSERT_TRUE(store().setIntegerForKey("ok", 6));
    EXPECT_EQ(readText(temp_.path() / "settings.json.unreadable-1"), content);
    EXPECT_EQ(readText(file()).find("bad"), std::string::npos);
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
    // With no file behind it, a reload leaves nothing, so even values set in this mode are gone.
    EXPECT_EQ(store().getIntegerForKey("k", 0), 0);
    EXPECT_EQ(readText(file()), before);

    // Leaving the mode returns to the earlier folder and its file: "k" is 1 again, not the 2 set
    // meanwhile.
    store().setMemoryOnly(false);
    EXPECT_EQ(store().getIntegerForKey("k", 0), 1);
    EXPECT_EQ(store().getStringForKey("s", "none"), "none");
}

// A file that cannot be read is renamed aside untouched, logged, and defaults are used.
struct UnreadableCase {
    const char* name;
    std::string content;
    const char* why;  // part of the logged reason
};

// GoogleTest calls this to print a parameter. Only the name goes out, because the contents run to
// several megabytes.
void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

// For example, nested(3, "1") gives [[[1]]].
std::string nested(int depth, const std::string& inner) {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

// "0,0,...,0": n elements of one array.
std::string zeros(std::size_t n) {
    // n digits and n - 1 commas make 2n - 1 characters, with the digits at the even positions: n =
    // 3 gives "0,0,0". n must be at least 1, since the unsigned length wraps at zero.
    std::string text(2 * n - 1, ',');
    for (std::size_t i = 0; i < text.size(); i += 2) {
        text[i] = '0';
    }
    return text;
}

// The reasons also fix the order of checks. Seventeen nested arrays are valid JSON whose root is
// no object, yet the depth is reported, so it is judged first. The wide case is 4,999,999 bytes of
// digits and commas and is refused for its size.
const UnreadableCase kUnreadable[] = {
    {"empty", "", "not JSON"},
    {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not JSON"},
    {"notJson", "k=5\n", "not JSON"},
    {"array", "[1, 2]", "not a JSON object"},
    {"otherFormat", R"({"format":"something-else","items":{}})", "format"},
    {"itemsNotObject", R"({"format":"plovantis-settings-1","items":[]})", "items"},
    {"trailingText", R"({"format":"plovantis-settings-1","items":{}} x)", "not JSON"},
    // About 400 KB nested 200,000 levels: a recursive parse overflows the stack on it.
    {"deeplyNested", nested(200000, ""), "nested deeper than 16"},
    {"deeplyNestedItem", kHead + R"("k":{"type":"int","value":)" + nested(100000, "1") + "}}}",
     "nested deeper than 16"},
    {"oneLevelTooDeep", nested(SettingsFile::kMaxDepth + 1, ""), "nested deeper than 16"},
    // Millions of members side by side: beyond the size a settings file can have.
    {"wide", kHead + R"(},"padding":[)" + zeros(2500000) + "]}", "larger than"},
};

// The base fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SettingsStoreUnreadableTest : public SettingsStoreTest,
                                    public testing::WithParamInterface<UnreadableCase> {};

TEST_P(SettingsStoreUnreadableTest, IsSetAsideAndDefaultsAreRead) {
    writeText(file(), GetParam().content);
    LogCapture log;
    store().setDataFolder(temp_.str());
    EXPECT_EQ(store().getIntegerForKey("k", 77), 77);
    EXPECT_TRUE(store().getBoolForKey("b", true));

    const fs::path aside = temp_.path() / "settings.json.unreadable-1";
    // The file is moved, not copied, which leaves its name free for the next write.
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(readText(aside), GetParam().content);
    // Exactly one message is expected, so the reads above must not report the same damage again.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].priority, LogPriority::Error);
    EXPECT_NE(log.entries()[0].text.find("settings.json.unreadable-1"), std::string::npos);
    EXPECT_NE(log.entries()[0].text.find(GetParam().why), std::string::npos)
        << log.entries()[0].text;

    // The store must be fully usable afterwards: a new file is written and the one set aside keeps
    // its bytes.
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
    {"floatBeyondFloatRange", R"({"type":"float","value":1e39})"},
    {"intWrittenAsReal", R"({"type":"int","value":5.0})"},
    {"boolWrittenAsNumber", R"({"type":"bool","value":1})"},
    {"stringWrittenAsNumber", R"({"type":"string","value":7})"},
    {"stringNotUtf8", "{\"type\":\"string\",\"value\":\"ok \xff\xfe\"}"},
    {"stringWithSurrogate", "{\"type\":\"string\",\"value\":\"\xed\xb0\x80\"}"},
};

class SettingsStoreBadItemTest : public SettingsStoreTest,
                                 public testing::WithParamInterface<BadItemCase> {};

TEST_P(SettingsStoreBadItemTest, YieldsItsDefaultAndTheOthersStay) {
    // The bad item stands between two good ones, so reading has to continue past it for "z" to be
    // found.
    const std::string content = std::string(R"({"format":"plovantis-settings-1","items":{"a":)") +
                                R"({"type":"int","value":4},"k":)" + GetParam().item +
                                R"(,"z":{"type":"string","value":"kept"}}})";
    writeText(file(), content);
    LogCapture log;
    store().setDataFolder(temp_.str());
    EXPECT_EQ(store().getIntegerForKey("k", 77), 77);
    EXPECT_EQ(store().getIntegerForKey("a", 0), 4);
    EXPECT_EQ(store().getStringForKey("z", ""), "kept");
    // The log entry is the real proof for the float, bool and string rows: asking for an integer
    // would give 77 even if those items were well formed.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("\"k\""), std::string::npos) << log.entries()[0].text;

    const fs::path aside = temp_.path() / "settings.json.unreadable-1";
    EXPECT_EQ(readText(aside), content);
    // This write replaces the file without "k", so from here on only the copy still has its text.
    ASSERT_TRUE(store().setIntegerForKey("a", 5));
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("a", 0), 5);
    EXPECT_EQ(store().getStringForKey("z", ""), "kept");
    EXPECT_EQ(readText(aside), content);
}

INSTANTIATE_TEST_SUITE_P(Items, SettingsStoreBadItemTest, testing::ValuesIn(kBadItems),
                         [](const auto& p) { return std::string(p.param.name); });

// A key given twice (an edit by hand, a merge): the last one is used, it is logged, and the file
// is kept aside as it was, since the next write keeps only the one used.
TEST_F(SettingsStoreTest, AKeyGivenTwiceIsLoggedAndTheLastOneIsUsed) {
    const std::string content = kHead + R"("best":{"type":"int","value":900},)" +
                                R"("sound":{"type":"bool","value":true},)" +
                                R"("best":{"type":"int","value":1200}}})";
    writeText(file(), content);
    LogCapture log;
    store().setDataFolder(temp_.str());
    EXPECT_EQ(store().getIntegerForKey("best", 0), 1200);
    EXPECT_TRUE(store().getBoolForKey("sound", false));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].priority, LogPriority::Error);
    EXPECT_EQ(log.entries()[0].text, "settings: " + file().string() +
                                         R"(: keys "best" are given more than once; using the )"
                                         "last; file kept as " +
                                         file().string() + ".unreadable-1");
    ASSERT_TRUE(store().setIntegerForKey("best", 1300));
    EXPECT_EQ(readText(temp_.path() / "settings.json.unreadable-1"), content);
}

// However many files were set aside before, the next one gets a name of its own: an unreadable
// file is never written over, nor is an earlier copy.
TEST_F(SettingsStoreTest, AThousandEarlierCopiesDoNotMakeTheNextOneLost) {
    for (int n = 1; n <= 999; ++n) {
        writeText(temp_.path() / ("settings.json.unreadable-" + std::to_string(n)), "old");
    }
    writeText(file(), "not json at all");
    LogCapture log;
    store().setDataFolder(temp_.str());
    EXPECT_EQ(readText(temp_.path() / "settings.json.unreadable-1000"), "not json at all");
    ASSERT_TRUE(store().setIntegerForKey("k", 1));

    const std::string badItem = kHead + R"("k":{"type":"int","value":"one"}}})";
    writeText(file(), badItem);
    store().setDataFolder(temp_.str());
    ASSERT_TRUE(store().setIntegerForKey("k", 2));
    EXPECT_EQ(readText(temp_.path() / "settings.json.unreadable-1001"), badItem);
    EXPECT_EQ(readText(temp_.path() / "settings.json.unreadable-999"), "old");
    EXPECT_EQ(namesIn(temp_.path()).size(), 1003u);
}

// A transaction's writes reach the disk together, in one rewrite at its commit.
TEST_F(SettingsStoreTest, ATransactionWritesEverythingAtItsCommit) {
    ASSERT_TRUE(store().setIntegerForKey("best", 10));
    const std::string before = readText(file());

    store().beginTransaction();
    EXPECT_TRUE(store().isInTransaction());
    EXPECT_TRUE(store().setIntegerForKey("best", 20));
    store().beginTransaction();  // an inner one only closes its level
    EXPECT_TRUE(store().setIntegerForKey("trials", 1));
    EXPECT_TRUE(store().commitTransaction());
    EXPECT_TRUE(store().flush());  // waits for the commit
    EXPECT_TRUE(store().setBoolForKey("unlocked", true));
    EXPECT_EQ(store().getIntegerForKey("best", 0), 20);  // in memory at once
    EXPECT_EQ(readText(file()), before);
    EXPECT_TRUE(store().hasUnsavedChanges());

    EXPECT_TRUE(store().commitTransaction());
    EXPECT_FALSE(store().isInTransaction());
    EXPECT_FALSE(store().hasUnsavedChanges());
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("best", 0), 20);
    EXPECT_EQ(store().getIntegerForKey("trials", 0), 1);
    EXPECT_TRUE(store().getBoolForKey("unlocked", false));

    // Nothing written: nothing to do, and the file stays.
    const std::string after = readText(file());
    store().beginTransaction();
    EXPECT_TRUE(store().commitTransaction());
    EXPECT_EQ(readText(file()), after);
}

TEST_F(SettingsStoreTest, ATransactionThatCannotBeWrittenFailsAtItsCommit) {
    ASSERT_TRUE(store().setIntegerForKey("best", 10));
    store().beginTransaction();
    EXPECT_TRUE(store().setIntegerForKey("best", 20));
    fs::remove_all(temp_.path());
    writeText(temp_.path(), "not a folder");
    LogCapture log;
    EXPECT_FALSE(store().commitTransaction());
    EXPECT_TRUE(store().hasUnsavedChanges());
    EXPECT_FALSE(store().getLastError().empty());
    fs::remove(temp_.path());
}

TEST_F(SettingsStoreTest, APipeInPlaceOfTheFileIsSetAsideWithoutBeingRead) {
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    LogCapture log;
    store().setDataFolder(temp_.str());  // opening the pipe to read it would block for ever
    EXPECT_EQ(store().getIntegerForKey("k", 6), 6);
    EXPECT_TRUE(log.contains("not a regular file"));
    // The pipe itself is renamed, which needs no opening, and the freed name then takes a regular
    // file.
    EXPECT_TRUE(fs::is_fifo(temp_.path() / "settings.json.unreadable-1"));
    EXPECT_TRUE(store().setIntegerForKey("k", 7));
    EXPECT_TRUE(fs::is_regular_file(file()));
}

TEST_F(SettingsStoreTest, TruncatedFileIsSetAsideAndEarlierCopiesAreKept) {
    for (int i = 0; i < 10; ++i) {
        store().setIntegerForKey("item" + std::to_string(i), i + 100);
    }
    const std::string whole = readText(file());
    writeText(temp_.path() / "settings.json.unreadable-1", "an older unreadable file");

    writeText(file(), whole.substr(0, whole.size() / 2));
    store().setDataFolder(temp_.str());
    EXPECT_EQ(store().getIntegerForKey("item3", -1), -1);
    // Number 1 is taken, so the damaged file gets the next free number, and no earlier copy is
    // overwritten.
    EXPECT_EQ(readText(temp_.path() / "settings.json.unreadable-1"), "an older unreadable file");
    EXPECT_EQ(readText(temp_.path() / "settings.json.unreadable-2"),
              whole.substr(0, whole.size() / 2));

    // One byte short of whole is unreadable too.
    store().setIntegerForKey("item3", 5);
    // Even the last byte counts: the file must not end in something dispensable, or a cut there
    // would go unnoticed.
    const std::string fresh = readText(file());
    writeText(file(), fresh.substr(0, fresh.size() - 1));
    store().setDataFolder(temp_.str());
    EXPECT_EQ(store().getIntegerForKey("item3", -1), -1);
    EXPECT_TRUE(fs::exists(temp_.path() / "settings.json.unreadable-3"));
}

// ---- Other processes on the same folder.

struct ChildReport {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string text;
};

// Runs body in a child process; what it returns is sent back through a pipe and its exit status
// is 0 when body returned, so a failed expectation in the parent sees the child's view.
template <typename Body>
ChildReport inChild(Body body) {
    // The status stays -1 if the pipe or the fork fails, so a check for 0 also catches those
    // cases.
    ChildReport report;
    int fds[2];
    if (::pipe(fds) != 0) {
        return report;
    }
    // Flushed before the fork, as the child would otherwise inherit buffered output and could
    // print it a second time.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // The child is a copy of the whole test process. It leaves through _exit, so that no
        // destructors or exit handlers of the test run in it.
        const std::string text = body();
        const bool sent =
            ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    char buffer[512];
    ssize_t n = 0;
    // Reading ends when no write end is open any more, which is why the parent closes its own
    // first. Draining before waitpid also keeps a child with a long text from blocking on a full
    // pipe.
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) {
        report.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        report.status = WEXITSTATUS(status);
    }
    return report;
}

TEST_F(SettingsStoreTest, ASecondProcessOnTheFolderIsRefusedAndWritesNothing) {
    ASSERT_TRUE(store().setIntegerForKey("best", 900));
    const std::string before = readText(file());
    const std::string folder = temp_.str();

    const ChildReport second = inChild([folder] {
        setLogQuiet(true);
        SettingsStore& s = SettingsStore::getInstance();
        std::string seen = s.open(folder) ? "opened" : "refused";
        seen += "|" + std::to_string(s.getIntegerForKey("best", -1));
        seen += s.setIntegerForKey("best", 5) ? "|wrote" : "|not written";
        seen += s.hasUnsavedChanges() ? "|unsaved" : "|saved";
        s.beginTransaction();  // a transaction knows at once that it cannot be written
        seen += s.setIntegerForKey("best", 6) ? "|stored" : "|not stored";
        seen += s.commitTransaction() ? "|committed" : "|not committed";
        return seen + "|" + s.getLastError();
    });
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.text,
              "refused|-1|not written|unsaved|not stored|not committed|not saved: "
              "data folder " +
                  folder + " is already in use by another process");
    EXPECT_EQ(readText(file()), before);
    EXPECT_EQ(namesIn(temp_.path()), kFileAndLock);

    // Once this process lets go, the folder is free for the other one.
    store().close();
    const ChildReport later = inChild([folder] {
        SettingsStore& s = SettingsStore::getInstance();
        const bool opened = s.open(folder);
        return std::string(opened ? "opened" : "refused") + "|" +
               std::to_string(s.getIntegerForKey("best", -1)) + "|" + s.getLastError();
    });
    EXPECT_EQ(later.text, "opened|900|");
    EXPECT_TRUE(store().open(folder));
    EXPECT_EQ(store().getIntegerForKey("best", 0), 900);
}

// The lock file removed while the store holds the folder: another process is still refused,
// and the holder goes on saving.
TEST_F(SettingsStoreTest, RemovingTheLockFileDoesNotLetASecondProcessIn) {
    ASSERT_TRUE(store().setIntegerForKey("best", 900));
    ASSERT_TRUE(fs::remove(temp_.path() / "settings.lock"));
    const std::string folder = temp_.str();
    const ChildReport second = inChild([folder] {
        setLogQuiet(true);
        SettingsStore& s = SettingsStore::getInstance();
        std::string seen = s.open(folder) ? "opened" : "refused";
        seen += s.setIntegerForKey("best", 5) ? "|wrote" : "|not written";
        return seen;
    });
    EXPECT_EQ(second.text, "refused|not written");
    EXPECT_TRUE(store().setIntegerForKey("best", 950)) << store().getLastError();
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("best", 0), 950);
}

// The folder moved away and made again while the store holds it, and another process saving
// there: this store must not write its items over the other's file, and says why.
TEST_F(SettingsStoreTest, AStoreWhoseFolderWasReplacedWritesNothingThere) {
    const fs::path folder = temp_.path() / "data";
    ASSERT_TRUE(store().open(folder.string()));
    ASSERT_TRUE(store().setIntegerForKey("best", 900));
    fs::rename(folder, temp_.path() / "data.old");
    const std::string path = folder.string();
    const ChildReport other = inChild([path] {
        SettingsStore& s = SettingsStore::getInstance();
        const bool saved = s.open(path) && s.setIntegerForKey("trials", 7);
        return std::string(saved ? "saved" : "failed: ") + s.getLastError();
    });
    ASSERT_EQ(other.text, "saved");
    const std::string theirs = readText(folder / "settings.json");

    LogCapture log;
    EXPECT_FALSE(store().setIntegerForKey("best", 1000));
    EXPECT_TRUE(store().hasUnsavedChanges());
    EXPECT_EQ(store().getLastError(),
              "not saved: data folder " + path +
                  " was moved or removed while in use; another copy may be using the folder "
                  "there now");
    EXPECT_FALSE(store().flush());  // and so for every later write
    EXPECT_EQ(readText(folder / "settings.json"), theirs);
    EXPECT_EQ(namesIn(folder), kFileAndLock);
}

TEST_F(SettingsStoreTest, AnotherFolderIsNotAffectedByTheLock) {
    TemporaryFolder other;
    ASSERT_TRUE(store().setIntegerForKey("k", 1));
    const std::string otherFolder = other.str();
    const ChildReport child = inChild([otherFolder] {
        SettingsStore& s = SettingsStore::getInstance();
        const bool ok = s.open(otherFolder) && s.setIntegerForKey("k", 2);
        // The error text is appended even on success, so equality with "ok" also requires it to be
        // empty.
        return std::string(ok ? "ok" : "failed: ") + s.getLastError();
    });
    EXPECT_EQ(child.text, "ok");
}

// ---- Crash test: a child process writes items in a loop and is killed at random moments.
// PLOVANTIS_SETTINGS_KILLS sets the number of kills for a longer run (./test.sh keeps 250).

constexpr int kCrashItems = 5;

int killCount() {
    const char* text = std::getenv("PLOVANTIS_SETTINGS_KILLS");
    // An unset variable, text without a leading number, zero and negative numbers all lead to the
    // default of 250.
    const int kills = text ? std::atoi(text) : 0;
    return kills > 0 ? kills : 250;
}

std::string crashKey(int item) {
    return "Plovantis_CrashItem_" + std::to_string(item);
}

// Write n (counting from 0) sets item n % kCrashItems to the number of times it has been
// written, so the state after n writes is known from n alone.
int valueAfter(long writes, int item) {
    // After 7 writes item 1 was set by writes 1 and 6: (7 - 1 - 1) / 5 + 1 = 2. Item 4 was set
    // once: 2 / 5 + 1 = 1. The guard is needed because division truncates toward zero: with no
    // writes, item 0 would give -1 / 5 + 1 = 1.
    return writes > item ? static_cast<int>((writes - item - 1) / kCrashItems) + 1 : 0;
}

bool readExact(int fd, long& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        // A pipe may deliver fewer bytes than asked for, so the loop continues until the value is
        // complete. On end or error value may be partly overwritten.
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
    // The exit codes differ by cause: 5 for a failed open, 3 for a failed write and 4 for a failed
    // report. The parent prints the status if the writer ends by itself.
    SettingsStore& s = SettingsStore::getInstance();
    if (!s.open(folder)) {
        ::_exit(5);
    }
    long writes = 0;
    for (int i = 0; i < kCrashItems; ++i) {
        // Each write raises one item by one, so the sum of the items is the number of writes so
        // far: 7 writes leave 2, 2, 1, 1, 1.
        writes += s.getIntegerForKey(crashKey(i), 0);
    }
    for (;;) {
        const int item = static_cast<int>(writes % kCrashItems);
        if (!s.setIntegerForKey(crashKey(item), valueAfter(writes + 1, item))) {
            ::_exit(3);
        }
        // The total is sent only after the store has returned success. A kill between the two
        // leaves the file one write ahead of the last report.
        ++writes;
        if (::write(ackFd, &writes, sizeof writes) != static_cast<ssize_t>(sizeof writes)) {
            ::_exit(4);
        }
    }
}

TEST_F(SettingsStoreTest, SurvivesBeingKilledWhileWriting) {
    // The fixed seed repeats the same waits and delays in every run, though the exact moment of
    // each kill still depends on scheduling.
    std::mt19937 random(20240611u);
    const int kKills = killCount();
    long verified = 0;
    int killsAfterNewValue = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        // The writer needs the folder's lock: this process lets go of it while the child runs.
        store().close();
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            crashWriter(temp_.str(), fds[1]);
        }
        ::close(fds[1]);

        // The child may be killed before it reports anything; the count confirmed in the previous
        // round is then the last known state.
        long acknowledged = verified;
        // Waiting for 0 to 9 reports and then for up to 399 microseconds spreads the kills over
        // start-up and different stages of a write.
        const int waitFor = static_cast<int>(random() % 10);
        for (int i = 0; i < waitFor; ++i) {
            ASSERT_TRUE(readExact(fds[0], acknowledged)) << "writer stopped, kill " << kill;
        }
        ::usleep(static_cast<useconds_t>(random() % 400));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A writer that stopped by itself would have hit an error, so only death by this signal
        // counts as a valid round.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended by itself with status " << status << ", kill " << kill;
        long more = 0;
        // Reports sent before the kill may still be in the pipe, and the last of them counts. A
        // separate variable keeps the failed final read from disturbing the result.
        while (readExact(fds[0], more)) {
            acknowledged = more;
        }
        ::close(fds[0]);

        // Opening the folder again takes the lock back from the dead child and reads what it left
        // on disk.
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
            // A right sum is not enough: each item must have the value that belongs to that number
            // of writes, which rules out a mix of old and new states.
            ASSERT_EQ(values[i], valueAfter(total, i)) << "item " << i << ", kill " << kill;
        }
        killsAfterNewValue += total == acknowledged + 1 ? 1 : 0;
        // The next child continues from the file, so the count carried over is the total found
        // there, even when it is one ahead of the reports.
        verified = total;
    }
    // No kill may ever have left a half-written settings file, which would have been set aside
    // under such a name.
    for (const std::string& name : namesIn(temp_.path())) {
        EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
    }
    // With 4.5 awaited reports per kill on average, the total must exceed the kills; otherwise the
    // writers hardly made progress and the test proved little.
    EXPECT_GT(verified, kKills);
    std::printf(
        "[          ] %d kills, %ld acknowledged writes, %d kills found the write in "
        "progress already on disk\n",
        kKills, verified, killsAfterNewValue);
}

}  // namespace
