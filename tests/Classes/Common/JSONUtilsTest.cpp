/*
 * Feeds JSON texts to the JSONUtils singleton and compares what comes back in three ways: the
 * VariantValue tree, the lines that were logged, and the problem text handed to the caller. Single
 * tests build their text in place, while the root and problem tables drive parameterized tests in
 * which each row names its own case. The tests that check logging create a LogCapture before
 * parsing, and some of the others quieten the log around the calls instead. The singleton is
 * shared by all cases, so the last test, which destroys it, also makes it again.
 */
#include "Classes/Common/JSONUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Base/Log.h"
#include "tests/support/LogCapture.h"

namespace {

using Type = VariantValue::Type;

// The instance is fetched on each call and never kept, so this still works after a test has
// destroyed the singleton.
VariantValue parse(const std::string& text) {
    return JSONUtils::getInstance()->valueFromString(text);
}

// True when no value anywhere in the tree has the float type.
bool hasNoFloat(const VariantValue& v) {
    if (v.getType() == Type::FLOAT) {
        return false;
    }
    // Both walks run for every value whatever its kind. This relies on asValueMap() and
    // asValueVector() giving an empty container for a value of another kind, so that a number or a
    // string ends the recursion.
    for (const auto& [name, member] : v.asValueMap()) {
        if (!hasNoFloat(member)) {
            return false;
        }
    }
    for (const VariantValue& element : v.asValueVector()) {
        if (!hasNoFloat(element)) {
            return false;
        }
    }
    return true;
}

TEST(JSONUtilsTest, ObjectMembersKeepTheirKinds) {
    LogCapture log;
    // Nine members go in and eight come out, because the null m4 is dropped rather than stored.
    // The null inside m5 goes the same way, which leaves [1, 2.0]. The empty object and the empty
    // array are values and stay.
    const VariantValue v =
        parse(R"({"m1": 1, "m2": 1.5, "m3": "x", "m4": null, "m5": [1, null, 2.0], "m6": {},)"
              R"( "m7": true, "m8": false, "m9": []})");
    ASSERT_EQ(v.getType(), Type::MAP);
    const VariantMap& m = v.asValueMap();
    EXPECT_EQ(m.size(), 8u);
    EXPECT_EQ(m.at("m1"), VariantValue(1));
    EXPECT_EQ(m.at("m2"), VariantValue(1.5));
    EXPECT_EQ(m.at("m3"), VariantValue("x"));
    EXPECT_EQ(m.count("m4"), 0u);
    EXPECT_EQ(m.at("m5"), VariantValue(VariantVector{VariantValue(1), VariantValue(2.0)}));
    EXPECT_EQ(m.at("m6"), VariantValue(VariantMap{}));
    EXPECT_EQ(m.at("m7"), VariantValue(true));
    EXPECT_EQ(m.at("m8"), VariantValue(false));
    EXPECT_EQ(m.at("m9"), VariantValue(VariantVector{}));
    EXPECT_TRUE(hasNoFloat(v));
    // The message is evaluated only when the check fails, and then there is at least one line for
    // front() to return.
    EXPECT_TRUE(log.entries().empty()) << log.texts().front();
}

struct NumberCase {
    const char* text;
    // A null value here means that the whole text must be refused, not that the number turns into
    // null.
    VariantValue expected;
};

TEST(JSONUtilsTest, IntegersOfThe32BitRangeOnlyBecomeIntegers) {
    // The type follows the spelling as well as the size: 1e3 and 1.0 are whole numbers but stay
    // doubles. 2147483647 is still an int, one more is a double. 9007199254740993 is 2^53 + 1,
    // which no double can hold, so it rounds to ...992. The smallest int is written as -2147483647
    // - 1 because 2147483648 alone does not fit an int.
    const NumberCase cases[] = {
        {"0", VariantValue(0)},
        {"-7", VariantValue(-7)},
        {"2147483647", VariantValue(2147483647)},
        {"-2147483648", VariantValue(-2147483647 - 1)},
        {"2147483648", VariantValue(2147483648.0)},
        {"-2147483649", VariantValue(-2147483649.0)},
        {"4294967295", VariantValue(4294967295.0)},
        {"9007199254740993", VariantValue(9007199254740992.0)},
        {"1e3", VariantValue(1000.0)},
        {"1E2", VariantValue(100.0)},
        {"10e-1", VariantValue(1.0)},
        {"1.0", VariantValue(1.0)},
        {"-0.25", VariantValue(-0.25)},
        {"1e400", VariantValue()},  // out of the double range: not valid for the parser
    };
    setLogQuiet(true);
    for (const NumberCase& c : cases) {
        // The number is wrapped in an array because a bare number as the root gives no value.
        const VariantValue v = parse(std::string("[") + c.text + "]");
        const VariantVector& elements = v.asValueVector();
        // A refused text has no element to index, so the case ends here before the size check.
        if (c.expected.isNull()) {
            EXPECT_TRUE(v.isNull()) << c.text;
            continue;
        }
        ASSERT_EQ(elements.size(), 1u) << c.text;
        EXPECT_EQ(elements[0], c.expected) << c.text;

        // As an object member the number must convert exactly as it did as an array element.
        const VariantValue inObject = parse(std::string(R"({"n":)") + c.text + "}");
        EXPECT_EQ(inObject.asValueMap().at("n"), c.expected) << c.text;
    }
    setLogQuiet(false);
}

struct RootCase {
    const char* name;
    std::string text;
    Type type;
    // The exact lines expected, in order; an empty list means that nothing may be logged. This is
    // what tells a root of null from a refused text, since both give Type::NONE.
    std::vector<std::string> log;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of dumping the
// bytes of the struct.
void PrintTo(const RootCase& c, std::ostream* os) {
    *os << c.name;
}

// The byte in a message counts from 0 and points at the offending character: in "[1, 2,]" the
// closing bracket after the last comma is byte 6. The number after "Unknown json type" depends on
// the root, with separate ones for true and false.
const RootCase kRoots[] = {
    {"array", "[1, 2]", Type::VECTOR, {}},
    {"emptyArray", " [ ] ", Type::VECTOR, {}},
    {"emptyObject", "{}", Type::MAP, {}},
    {"null", "null", Type::NONE, {}},
    {"nullWithSpace", " \n null\t", Type::NONE, {}},
    {"number", "42", Type::NONE, {"=======Unknown json type: 6"}},
    {"string", "\"text\"", Type::NONE, {"=======Unknown json type: 5"}},
    {"true", "true", Type::NONE, {"=======Unknown json type: 2"}},
    {"false", "false", Type::NONE, {"=======Unknown json type: 1"}},
    // Parse failures log the text quoted, cut to a line and escaped, with the parser's reason
    // and the byte where it stopped.
    {"empty",
     "",
     Type::NONE,
     {R"(=======Cannot parse json string: "" (JSON error at byte 0: no value))"}},
    {"onlySpace",
     "   ",
     Type::NONE,
     {R"(=======Cannot parse json string: "   " (JSON error at byte 3: no value))"}},
    {"trailingComma",
     "[1, 2,]",
     Type::NONE,
     {R"(=======Cannot parse json string: "[1, 2,]" (JSON error at byte 6: not a valid value))"}},
    {"trailingCommaInObject",
     R"({"a": 1,})",
     Type::NONE,
     {R"(=======Cannot parse json string: "{\"a\": 1,}" (JSON error at byte 8: missing a member name))"}},
    {"comment",
     "{\"a\": 1 /* note */}",
     Type::NONE,
     {R"(=======Cannot parse json string: "{\"a\": 1 /* note */}" (JSON error at byte 8: missing a comma or '}'))"}},
    {"lineComment",
     "[1] // end",
     Type::NONE,
     {R"(=======Cannot parse json string: "[1] // end" (JSON error at byte 4: more text after the value))"}},
    {"twoRoots",
     "{} {}",
     Type::NONE,
     {R"(=======Cannot parse json string: "{} {}" (JSON error at byte 3: more text after the value))"}},
    {"singleQuotes",
     "{'a': 1}",
     Type::NONE,
     {R"(=======Cannot parse json string: "{'a': 1}" (JSON error at byte 1: missing a member name))"}},
    {"nanLiteral",
     "[NaN]",
     Type::NONE,
     {R"(=======Cannot parse json string: "[NaN]" (JSON error at byte 1: not a valid value))"}},
    {"unclosed",
     "{\"a\": [1, 2}",
     Type::NONE,
     {R"(=======Cannot parse json string: "{\"a\": [1, 2}" (JSON error at byte 11: missing a comma or ']'))"}},
    // Bytes before the value are not JSON, a byte-order mark or a part of one included.
    {"byteOrderMark",
     "\xEF\xBB\xBF{}",
     Type::NONE,
     {R"(=======Cannot parse json string: "\xef\xbb\xbf{}" (JSON error at byte 0: not a valid value))"}},
    {"strayLeadByte",
     "\xEF{}",
     Type::NONE,
     {R"(=======Cannot parse json string: "\xef{}" (JSON error at byte 0: not a valid value))"}},
    {"strayTrailByte",
     "\xBF[1]",
     Type::NONE,
     {R"(=======Cannot parse json string: "\xbf[1]" (JSON error at byte 0: not a valid value))"}},
};

class JSONUtilsRootTest : public testing::TestWithParam<RootCase> {};

TEST_P(JSONUtilsRootTest, ResultAndLog) {
    // Has to exist before the parse, or the lines logged by it would be missed.
    LogCapture log;
    const VariantValue v = parse(GetParam().text);
    EXPECT_EQ(v.getType(), GetParam().type);
    EXPECT_EQ(log.texts(), GetParam().log);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, JSONUtilsRootTest, testing::ValuesIn(kRoots),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(JSONUtilsTest, ArrayOrderIsKeptAndNullElementsAreDropped) {
    // Three of the eight elements are null and vanish, so five remain and later ones move up. A
    // container that held only null stays as an empty one, and false is kept because it is a
    // value.
    const VariantValue v = parse(R"([null, 3, "a", null, [null], {"k": null}, false, null])");
    const VariantVector expected{VariantValue(3), VariantValue("a"), VariantValue(VariantVector{}),
                                 VariantValue(VariantMap{}), VariantValue(false)};
    EXPECT_EQ(v, VariantValue(expected));
}

TEST(JSONUtilsTest, NestingIsConvertedToAnyDepthAStageUses) {
    constexpr int kDepth = 100;
    std::string text;
    for (int i = 0; i < kDepth; ++i) {
        text += (i % 2 == 0) ? "{\"d\":" : "[";
    }
    text += "7";
    // Closes from the innermost level outwards, with the same parity test as the opening loop:
    // level 99 was opened with "[" and so gets the first "]".
    for (int i = kDepth - 1; i >= 0; --i) {
        text += (i % 2 == 0) ? "}" : "]";
    }
    const VariantValue root = parse(text);
    // Steps down by pointer into root's own tree, without copying a subtree per level. The
    // assertions stop the test before a lookup in a container of the wrong kind.
    const VariantValue* v = &root;
    for (int i = 0; i < kDepth; ++i) {
        if (i % 2 == 0) {
            ASSERT_EQ(v->getType(), Type::MAP) << "level " << i;
            v = &v->asValueMap().at("d");
        } else {
            ASSERT_EQ(v->getType(), Type::VECTOR) << "level " << i;
            ASSERT_EQ(v->asValueVector().size(), 1u);
            v = &v->asValueVector()[0];
        }
    }
    EXPECT_EQ(*v, VariantValue(7));
}

TEST(JSONUtilsTest, AbsurdNestingIsRefusedWithoutExhaustingTheStack) {
    // Far beyond the 256 levels that the parser accepts, so the refusal has to come from that
    // limit.
    const std::string text = std::string(200000, '[') + std::string(200000, ']');
    LogCapture log;
    EXPECT_TRUE(parse(text).isNull());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_LT(log.entries()[0].text.size(), 200u) << "the log line quotes the whole text";
}

// What a caller is told when a text gives no value; the text itself is never in the problem.
struct ProblemCase {
    const char* name;
    std::string text;
    // Empty when nothing went wrong, which includes the text "null": an empty problem does not
    // mean that there is a value.
    std::string problem;
};

void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

// Positions count from 0 here too: in {"a" 1} the digit that stands where the colon should be is
// byte 5. The NUL row passes its length of 7, since a string built from the literal alone would
// end at "[1]" and be valid.
const ProblemCase kProblems[] = {
    {"object", R"({"a": 1})", ""},
    {"array", "[1]", ""},
    {"null", "null", ""},
    {"missingComma", "[1 2]", "JSON error at byte 3: missing a comma or ']'"},
    {"missingCommaInObject", R"({"a": 1 "b": 2})", "JSON error at byte 8: missing a comma or '}'"},
    {"missingColon", R"({"a" 1})", "JSON error at byte 5: missing a ':' after a member name"},
    {"unclosedString", R"({"a)",
     "JSON error at byte 3: a string without its closing quotation mark"},
    {"badEscape", R"(["\q"])", "JSON error at byte 2: an unknown escape in a string"},
    {"tabInString", "[\"a\tb\"]", "JSON error at byte 3: a control character in a string"},
    {"newlineInName", "{\"a\nb\": 1}", "JSON error at byte 3: a control character in a string"},
    {"unitSeparatorInString", "[\"\x1f\"]",
     "JSON error at byte 2: a control character in a string"},
    {"badUnicodeEscape", R"(["\u12"])",
     R"(JSON error at byte 2: a \u escape without four hex digits)"},
    {"hugeNumber", "[1e999]", "JSON error at byte 1: a number too big for a double"},
    {"noFraction", "[1.]", "JSON error at byte 3: a number without digits after its decimal point"},
    {"noExponent", "[1e]", "JSON error at byte 3: a number without digits in its exponent"},
    {"embeddedNul", std::string("[1]\0[2]", 7), "JSON error at byte 3: a NUL byte"},
    {"tooDeep", std::string(300, '[') + std::string(300, ']'),
     "JSON nested deeper than 256 levels"},
    {"rootNumber", "42", "JSON root is a number"},
    {"rootString", "\"x\"", "JSON root is a string"},
    {"rootBoolean", "true", "JSON root is a boolean"},
};

class JSONUtilsProblemTest : public testing::TestWithParam<ProblemCase> {};

TEST_P(JSONUtilsProblemTest, SaysWhyThereIsNoValue) {
    setLogQuiet(true);
    // Starts non-empty so that the rows expecting "" prove that a successful call clears the text
    // left by an earlier one.
    std::string problem = "stale";
    JSONUtils::getInstance()->valueFromString(GetParam().text, problem);
    setLogQuiet(false);
    EXPECT_EQ(problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Texts, JSONUtilsProblemTest, testing::ValuesIn(kProblems),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(JSONUtilsTest, AHugeTokenOrBinaryTextIsQuotedCutAndEscaped) {
    // The digits alone are 50 * 2^20 = 52428800 bytes; with the eight around them the text has
    // 52428808. The x after the digits makes it invalid.
    const std::string token = "{\"0\": " + std::string(50u << 20, '7') + "x}";
    std::string noise(100000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) {
        // 37 is odd, so i * 37 + 1 runs through all 256 byte values before it repeats: 1, 38, 75
        // and so on.
        noise[i] = static_cast<char>((i * 37 + 1) % 256);
    }
    const std::string binary = noise;
    for (const std::string* text : {&token, &binary}) {
        LogCapture log;
        EXPECT_TRUE(parse(*text).isNull());
        ASSERT_EQ(log.entries().size(), 1u);
        const std::string& line = log.entries()[0].text;
        EXPECT_LT(line.size(), 250u);
        // The quote is cut, so the line has to give the full length of the text.
        EXPECT_NE(line.find(std::to_string(text->size()) + " bytes"), std::string::npos) << line;
        for (const char c : line) {
            // Works whether char is signed or not: a byte above 0x7f is negative and fails the
            // first comparison, or is large and fails the second.
            EXPECT_TRUE(c >= 0x20 && c <= 0x7e) << "byte " << static_cast<int>(c) << " in " << line;
        }
    }
}

TEST(JSONUtilsTest, NamesAndStringsAreDecodedWhole) {
    const VariantValue v = parse(R"({"a\u0000b": "x\u0000y", "\u00e9": "\ud83d\ude00", "q\"": 1})");
    const VariantMap& m = v.asValueMap();
    ASSERT_EQ(m.size(), 3u);
    // The lengths are given because a plain literal would end at the NUL and look up "a".
    EXPECT_EQ(m.at(std::string("a\0b", 3)), VariantValue(std::string("x\0y", 3)));
    EXPECT_EQ(m.at("\xc3\xa9"), VariantValue("\xf0\x9f\x98\x80"));
    EXPECT_EQ(m.at("q\""), VariantValue(1));
}

TEST(JSONUtilsTest, TextWithAnEmbeddedNulIsInvalid) {
    LogCapture log;
    EXPECT_TRUE(parse(std::string("[1]\0[2]", 7)).isNull());
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(JSONUtilsTest, ParseFillsTheDocument) {
    rapidjson::Document document;
    EXPECT_TRUE(JSONUtils::getInstance()->parseJSONFromString(document, R"({"a": [1]})"));
    // Checked first because indexing by name is only valid on an object.
    ASSERT_TRUE(document.IsObject());
    EXPECT_EQ(document["a"][0].GetInt(), 1);
    EXPECT_FALSE(JSONUtils::getInstance()->parseJSONFromString(document, "{"));
}

TEST(JSONUtilsTest, SingletonCanBeDestroyedAndMadeAgain) {
    JSONUtils* first = JSONUtils::getInstance();
    EXPECT_EQ(JSONUtils::getInstance(), first);
    JSONUtils::destroyInstance();
    // From here on first is dangling. It is not compared again, as a new instance could even get
    // the same address.
    JSONUtils::destroyInstance();  // harmless when there is none
    EXPECT_EQ(JSONUtils::getInstance()->valueFromString("[5]"),
              VariantValue(VariantVector{VariantValue(5)}));
}

}  // namespace
