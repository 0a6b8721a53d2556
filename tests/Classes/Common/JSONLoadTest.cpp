/*
 * Checks how JSONLoad reads single members out of a parsed rapidjson object and turns whole
 * objects and arrays into VariantMap and VariantVector values. The fixture parses one shared
 * document before each test and captures the log, so a test can compare the result together with
 * the exact messages. A member that cannot be used gives zero, false or an empty value, but which
 * cases are logged differs between the loaders.
 */
#include "Classes/Common/JSONLoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

namespace {

// One object with a member of every kind.
class JSONLoadTest : public testing::Test {
  protected:
    void SetUp() override {
        document_.Parse(R"({
            "int": 5, "negative": -3, "big": 3000000000, "double": 1.5, "string": " 42x",
            "word": "abc", "yes": true, "no": false, "nothing": null,
            "list": [1, null, "b", [2], {"c": 3}], "object": {"x": 1, "y": null, "z": [true]},
            "emptyObject": {}
        })");
        // A fatal failure in SetUp keeps the test body from running, so no loader is called on a
        // document that failed to parse.
        ASSERT_FALSE(document_.HasParseError());
    }

    const rapidjson::Value& object() const { return document_; }

    rapidjson::Document document_;
    LogCapture log_;
};

struct IntCase {
    const char* member;
    int expected;
    bool logged;
};

TEST_F(JSONLoadTest, LoadInt) {
    // Only a null or absent member is logged; a wrong kind silently gives 0. Text is read past
    // leading space up to the first non-digit, so " 42x" gives 42 and "abc" gives 0. 1.5 is not
    // cut to 1, and 3000000000, above the int limit of 2147483647, gives 0.
    const IntCase cases[] = {
        {"int", 5, false},    {"negative", -3, false}, {"string", 42, false}, {"word", 0, false},
        {"double", 0, false}, {"big", 0, false},       {"yes", 0, false},     {"list", 0, false},
        {"object", 0, false}, {"nothing", 0, true},    {"missing", 0, true},
    };
    for (const IntCase& c : cases) {
        // The capture gathers messages over the whole test, so without this each case would also
        // see those of the cases before it.
        log_.clear();
        EXPECT_EQ(JSONLoad::loadInt(object(), c.member), c.expected) << c.member;
        const std::vector<std::string> expectedLog =
            c.logged ? std::vector<std::string>{std::string("load ") + c.member + " error"}
                     : std::vector<std::string>{};
        EXPECT_EQ(log_.texts(), expectedLog) << c.member;
    }
}

TEST_F(JSONLoadTest, LoadFloat) {
    EXPECT_EQ(JSONLoad::loadFloat(object(), "double"), 1.5);
    EXPECT_EQ(JSONLoad::loadFloat(object(), "int"), 5.0);
    EXPECT_EQ(JSONLoad::loadFloat(object(), "big"), 3000000000.0);
    EXPECT_TRUE(log_.entries().empty());
    EXPECT_EQ(JSONLoad::loadFloat(object(), "nothing"), 0.0);
    EXPECT_EQ(JSONLoad::loadFloat(object(), "missing"), 0.0);
    EXPECT_EQ(log_.texts(), (std::vector<std::string>{"load nothing error", "load missing error"}));
}

TEST_F(JSONLoadTest, LoadStringAndBool) {
    EXPECT_EQ(JSONLoad::loadString(object(), "word"), "abc");
    EXPECT_TRUE(JSONLoad::loadBool(object(), "yes"));
    EXPECT_FALSE(JSONLoad::loadBool(object(), "no"));
    EXPECT_TRUE(log_.entries().empty());

    // Unlike loadInt, these two loaders do log a value of the wrong kind: 5 becomes neither the
    // text "5" nor true.
    EXPECT_EQ(JSONLoad::loadString(object(), "int"), "");
    EXPECT_EQ(JSONLoad::loadString(object(), "nothing"), "");
    EXPECT_FALSE(JSONLoad::loadBool(object(), "int"));
    EXPECT_FALSE(JSONLoad::loadBool(object(), "word"));
    EXPECT_FALSE(JSONLoad::loadBool(object(), "missing"));
    EXPECT_EQ(log_.texts(),
              (std::vector<std::string>{"load int error", "load nothing error", "load int error",
                                        "load word error", "load missing error"}));
}

TEST_F(JSONLoadTest, LoadArray) {
    const VariantVector list = JSONLoad::loadArray(object(), "list");
    // Five JSON elements become four: the null is dropped and the later ones move up, while the
    // nested array and object are converted too.
    const VariantVector expected{VariantValue(1), VariantValue("b"),
                                 VariantValue(VariantVector{VariantValue(2)}),
                                 VariantValue(VariantMap{{"c", VariantValue(3)}})};
    EXPECT_EQ(VariantValue(list), VariantValue(expected));
    EXPECT_TRUE(log_.entries().empty());

    EXPECT_TRUE(JSONLoad::loadArray(object(), "object").empty());
    EXPECT_TRUE(JSONLoad::loadArray(object(), "missing").empty());
    EXPECT_EQ(log_.texts(), (std::vector<std::string>{"load object error", "load missing error"}));
}

TEST_F(JSONLoadTest, LoadDictionary) {
    const VariantMap m = JSONLoad::loadDictionary(object(), "object");
    const VariantMap expected{{"x", VariantValue(1)},
                              {"z", VariantValue(VariantVector{VariantValue(true)})}};
    EXPECT_EQ(VariantValue(m), VariantValue(expected));
    // An empty object and a missing one both come back empty; only the log tells them apart.
    EXPECT_TRUE(JSONLoad::loadDictionary(object(), "emptyObject").empty());
    EXPECT_TRUE(log_.entries().empty());

    EXPECT_TRUE(JSONLoad::loadDictionary(object(), "nothing").empty());
    EXPECT_TRUE(JSONLoad::loadDictionary(object(), "missing").empty());
    EXPECT_EQ(log_.texts(),
              (std::vector<std::string>{"load nothing failed", "load missing failed"}));

    // A null in place of the containing object has its own message, which does not name the
    // requested member.
    log_.clear();
    const rapidjson::Value null;
    EXPECT_TRUE(JSONLoad::loadDictionary(null, "object").empty());
    EXPECT_EQ(log_.texts(), std::vector<std::string>{"load dictionary params null"});
}

TEST_F(JSONLoadTest, ToDictionaryConvertsEveryMemberAndSkipsNulls) {
    const VariantMap m = JSONLoad::toDictionary(object());
    EXPECT_EQ(m.size(), 11u);
    EXPECT_EQ(m.count("nothing"), 0u);
    EXPECT_EQ(m.at("int"), VariantValue(5));
    // Too big for an int, so it is kept as a double here, where loadInt gives 0.
    EXPECT_EQ(m.at("big"), VariantValue(3000000000.0));
    EXPECT_EQ(m.at("double"), VariantValue(1.5));
    EXPECT_EQ(m.at("string"), VariantValue(" 42x"));
    EXPECT_EQ(m.at("no"), VariantValue(false));
    EXPECT_EQ(m.at("emptyObject"), VariantValue(VariantMap{}));
    EXPECT_EQ(m.at("object").asValueMap().count("y"), 0u);
    EXPECT_TRUE(log_.entries().empty());
}

TEST_F(JSONLoadTest, WrongKindsForTheWalkers) {
    const rapidjson::Value null;
    EXPECT_TRUE(JSONLoad::toDictionary(null).empty());
    EXPECT_EQ(log_.texts(), std::vector<std::string>{"load dictionary params null"});

    log_.clear();
    // An object and a null are refused with the same message.
    EXPECT_TRUE(JSONLoad::toArray(object()).empty());
    EXPECT_TRUE(JSONLoad::toArray(null).empty());
    EXPECT_EQ(log_.texts(), (std::vector<std::string>{"get array failed", "get array failed"}));
}

}  // namespace
