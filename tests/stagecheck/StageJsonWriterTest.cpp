// The stage writer's layout: numeric member order, one line per member for objects of objects,
// records inline, floats in their shortest form; its text reads back to the same value.
#include "tools/stagecheck/gen/StageJsonWriter.h"

#include <gtest/gtest.h>

#include "Classes/Common/JSONUtils.h"

namespace {

// The members are listed as 1, 3, 2 while the expected text has 1, 2, 3: the listing order must
// not reach the output.
VariantMap record(float x, int n, bool b) {
    return {{"1", VariantValue(x)}, {"3", VariantValue(n)}, {"2", VariantValue(b)}};
}

TEST(StageJsonWriter, LaysOutStagesWithNumericMemberOrder) {
    VariantMap grounds{{"936", VariantValue(record(936.0f, 2, true))},
                       {"10", VariantValue(record(10.5f, 1, false))}};
    // Sorted as text, "12" would come before "2"; the expected output has 2 first, and the key
    // that is not a number last.
    VariantMap top{{"12", VariantValue(record(0.1f, -1, false))},
                   {"0", VariantValue(3)},
                   {"1", VariantValue(grounds)},
                   {"2", VariantValue(VariantMap{})},
                   {"name", VariantValue(std::string("a \"b\""))}};
    const std::string text = StageJsonWriter::write(VariantValue(top));
    // Member 1 holds objects, so it is spread over lines, while member 12 holds plain values and
    // stays on one. The whole float 936 is written without a decimal point.
    EXPECT_EQ(text,
              "{\n"
              "  \"0\": 3,\n"
              "  \"1\": {\n"
              "    \"10\": {\"1\": 10.5, \"2\": false, \"3\": 1},\n"
              "    \"936\": {\"1\": 936, \"2\": true, \"3\": 2}\n"
              "  },\n"
              "  \"2\": {},\n"
              "  \"12\": {\"1\": 0.1, \"2\": false, \"3\": -1},\n"
              "  \"name\": \"a \\\"b\\\"\"\n"
              "}\n");
    const VariantValue back = JSONUtils::getInstance()->valueFromString(text);
    ASSERT_EQ(back.getType(), VariantValue::Type::MAP);
    const VariantMap& m = back.asValueMap();
    EXPECT_FLOAT_EQ(m.at("12").asValueMap().at("1").asFloat(), 0.1f);
    EXPECT_EQ(m.at("1").asValueMap().at("936").asValueMap().at("3").asInt(), 2);
    EXPECT_EQ(m.at("name").asString(), "a \"b\"");
}

TEST(StageJsonWriter, WritesFloatsInTheFewestDigitsThatReadBack) {
    // The values include one with no finite decimal form (1/3), a very small one, and 2 to the
    // 24th, where floats stop holding every whole number.
    for (float v : {0.1f, 1.0f / 3.0f, 12.35f, 1e-7f, 16777216.0f, -2.5f}) {
        const std::string text =
            StageJsonWriter::write(VariantValue(VariantMap{{"v", VariantValue(v)}}));
        const VariantValue back = JSONUtils::getInstance()->valueFromString(text);
        // Exact equality on purpose: EXPECT_FLOAT_EQ would accept a neighbouring float, and so a
        // text with too few digits.
        EXPECT_EQ(back.asValueMap().at("v").asFloat(), v) << text;
    }
    // A root without nested objects is laid out as a record, on one line.
    EXPECT_EQ(StageJsonWriter::write(VariantValue(VariantMap{{"v", VariantValue(0.1f)}})),
              "{\"v\": 0.1}\n");
}

}  // namespace
