#include "Classes/Common/JSONUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Engine/Base/LogCapture.h"

namespace {

using Type = VariantValue::Type;

VariantValue parse(const std::string& text) {
    return JSONUtils::getInstance()->valueFromString(text);
}

// True when no value anywhere in the tree has the float type.
bool hasNoFloat(const VariantValue& v) {
    if (v.getType() == Type::FLOAT) {
        return false;
    }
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
    EXPECT_TRUE(log.entries().empty()) << log.texts().front();
}

struct NumberCase {
    const char* text;
    VariantValue expected;
};

TEST(JSONUtilsTest, IntegersOfThe32BitRangeOnlyBecomeIntegers) {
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
        const VariantValue v = parse(std::string("[") + c.text + "]");
        const VariantVector& elements = v.asValueVector();
        if (c.expected.isNull()) {
            EXPECT_TRUE(v.isNull()) << c.text;
            continue;
        }
        ASSERT_EQ(elements.size(), 1u) << c.text;
        EXPECT_EQ(elements[0], c.expected) << c.text;

        const VariantValue inObject = parse(std::string(R"({"n":)") + c.text + "}");
        EXPECT_EQ(inObject.asValueMap().at("n"), c.expected) << c.text;
    }
    setLogQuiet(false);
}

struct RootCase {
    const char* name;
    std::string text;
    Type type;
    std::vector<std::string> log;
};

void PrintTo(const RootCase& c, std::ostream* os) {
    *os << c.name;
}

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
    {"empty", "", Type::NONE, {"=======Cannot parse json string: "}},
    {"onlySpace", "   ", Type::NONE, {"=======Cannot parse json string:    "}},
    {"trailingComma", "[1, 2,]", Type::NONE, {"=======Cannot parse json string: [1, 2,]"}},
    {"trailingCommaInObject",
     R"({"a": 1,})",
     Type::NONE,
     {R"(=======Cannot parse json string: {"a": 1,})"}},
    {"comment",
     "{\"a\": 1 /* note */}",
     Type::NONE,
     {"=======Cannot parse json string: {\"a\": 1 /* note */}"}},
    {"lineComment", "[1] // end", Type::NONE, {"=======Cannot parse json string: [1] // end"}},
    {"twoRoots", "{} {}", Type::NONE, {"=======Cannot parse json string: {} {}"}},
    {"singleQuotes", "{'a': 1}", Type::NONE, {"=======Cannot parse json string: {'a': 1}"}},
    {"nanLiteral", "[NaN]", Type::NONE, {"=======Cannot parse json string: [NaN]"}},
    {"unclosed", "{\"a\": [1, 2}", Type::NONE, {"=======Cannot parse json string: {\"a\": [1, 2}"}},
    // Bytes before the value are not JSON, a byte-order mark or a part of one included.
    {"byteOrderMark",
     "\xEF\xBB\xBF{}",
     Type::NONE,
     {"=======Cannot parse json string: \xEF\xBB\xBF{}"}},
    {"strayLeadByte", "\xEF{}", Type::NONE, {"=======Cannot parse json string: \xEF{}"}},
    {"strayTrailByte", "\xBF[1]", Type::NONE, {"=======Cannot parse json string: \xBF[1]"}},
};

class JSONUtilsRootTest : public testing::TestWithParam<RootCase> {};

TEST_P(JSONUtilsRootTest, ResultAndLog) {
    LogCapture log;
    const VariantValue v = parse(GetParam().text);
    EXPECT_EQ(v.getType(), GetParam().type);
    EXPECT_EQ(log.texts(), GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(Texts, JSONUtilsRootTest, testing::ValuesIn(kRoots),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(JSONUtilsTest, ArrayOrderIsKeptAndNullElementsAreDropped) {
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
    for (int i = kDepth - 1; i >= 0; --i) {
        text += (i % 2 == 0) ? "}" : "]";
    }
    const VariantValue root = parse(text);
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
    const std::string text = std::string(200000, '[') + std::string(200000, ']');
    LogCapture log;
    EXPECT_TRUE(parse(text).isNull());
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(JSONUtilsTest, NamesAndStringsAreDecodedWhole) {
    const VariantValue v = parse(R"({"a\u0000b": "x\u0000y", "\u00e9": "\ud83d\ude00", "q\"": 1})");
    const VariantMap& m = v.asValueMap();
    ASSERT_EQ(m.size(), 3u);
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
    ASSERT_TRUE(document.IsObject());
    EXPECT_EQ(document["a"][0].GetInt(), 1);
    EXPECT_FALSE(JSONUtils::getInstance()->parseJSONFromString(document, "{"));
}

TEST(JSONUtilsTest, SingletonCanBeDestroyedAndMadeAgain) {
    JSONUtils* first = JSONUtils::getInstance();
    EXPECT_EQ(JSONUtils::getInstance(), first);
    JSONUtils::destroyInstance();
    JSONUtils::destroyInstance();  // harmless when there is none
    EXPECT_EQ(JSONUtils::getInstance()->valueFromString("[5]"),
              VariantValue(VariantVector{VariantValue(5)}));
}

}  // namespace
