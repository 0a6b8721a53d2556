/*
 * These tests fix the conversion, copy, move, equality and text rules of VariantValue, a value
 * that can hold nothing, a number, a boolean, a string or one of three containers. A parameterised
 * suite runs each row of one table through the float, int and bool conversions. The separate tests
 * cover what a table cannot show, such as copies staying independent and mutable container access
 * changing the stored type. Each test builds its own values or reads the constant table, so order
 * does not matter.
 */
#include "Engine/Base/VariantValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

using Type = VariantValue::Type;

// One row holds a value and the three results expected from it, which keeps disagreements between
// the conversions visible side by side: 0.5f is true as a boolean yet 0 as an int.
struct ConversionCase {
    const char* name;
    VariantValue value;
    float asFloat;
    int asInt;
    bool asBool;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

VariantValue mapOf(const char* key, int v) {
    return VariantValue(VariantMap{{key, VariantValue(v)}});
}

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A string's int form reads only a leading integer, while its float form takes the fraction and
// exponent too, so "1e3" is 1 as an int and 1000 as a float. Only the exact strings "0" and
// "false" are false; "", "0.0" and " 0" are true. Containers convert to zero and false even when
// they have entries. 3.4028235e38 is slightly above the largest float but rounds down to it,
// whereas 1e300 becomes infinity.
const ConversionCase kConversions[] = {
    {"none", VariantValue(), 0.0f, 0, false},
    {"byte", VariantValue(std::uint8_t{200}), 200.0f, 200, true},
    {"byteZero", VariantValue(std::uint8_t{0}), 0.0f, 0, false},
    {"integer", VariantValue(-7), -7.0f, -7, true},
    {"integerZero", VariantValue(0), 0.0f, 0, false},
    {"integerLarge", VariantValue(16777217), 16777216.0f, 16777217, true},
    {"float", VariantValue(2.75f), 2.75f, 2, true},
    {"floatNegativeTruncatesTowardZero", VariantValue(-2.75f), -2.75f, -2, true},
    {"floatBelowOneIsTrueButIntegerZero", VariantValue(0.5f), 0.5f, 0, true},
    {"floatNegativeZero", VariantValue(-0.0f), -0.0f, 0, false},
    {"floatNaN", VariantValue(kNaN), kNaN, 0, true},
    {"floatHuge", VariantValue(3e38f), 3e38f, INT_MAX, true},
    {"doubleRoundedToFloat", VariantValue(1.1), 1.1f, 1, true},
    {"doubleNegative", VariantValue(-3.99), -3.99f, -3, true},
    {"doubleSmallNotZero", VariantValue(0.25), 0.25f, 0, true},
    {"doubleZero", VariantValue(0.0), 0.0f, 0, false},
    {"doubleBeyondIntRange", VariantValue(3e9), 3e9f, INT_MAX, true},
    {"doubleBelowIntRange", VariantValue(-3e9), -3e9f, INT_MIN, true},
    {"doubleBeyondFloatRange", VariantValue(1e300), kInf, INT_MAX, true},
    {"doubleBeyondFloatRangeNegative", VariantValue(-1e300), -kInf, INT_MIN, true},
    {"doubleJustAboveTheLargestFloat", VariantValue(3.4028235e38),
     std::numeric_limits<float>::max(), INT_MAX, true},
    {"booleanTrue", VariantValue(true), 1.0f, 1, true},
    {"booleanFalse", VariantValue(false), 0.0f, 0, false},
    {"stringNumberWithTail", VariantValue("12.5abc"), 12.5f, 12, true},
    {"stringSpacesSignExponent", VariantValue("  -3.5e2x"), -350.0f, -3, true},
    {"stringPlusSign", VariantValue("+42"), 42.0f, 42, true},
    {"stringWhitespaceKinds", VariantValue("\t\n -8"), -8.0f, -8, true},
    {"stringLeadingPoint", VariantValue(".5"), 0.5f, 0, true},
    {"stringExponentInteger", VariantValue("1e3"), 1000.0f, 1, true},
    {"stringIncompleteExponent", VariantValue("4e"), 4.0f, 4, true},
    {"stringTrailingPoint", VariantValue("5."), 5.0f, 5, true},
    {"stringNoNumber", VariantValue("abc"), 0.0f, 0, true},
    {"stringEmptyIsTrue", VariantValue(""), 0.0f, 0, true},
    {"stringZero", VariantValue("0"), 0.0f, 0, false},
    {"stringFalse", VariantValue("false"), 0.0f, 0, false},
    {"stringFalseOtherCase", VariantValue("False"), 0.0f, 0, true},
    {"stringZeroPointZeroIsTrue", VariantValue("0.0"), 0.0f, 0, true},
    {"stringZeroWithSpaceIsTrue", VariantValue(" 0"), 0.0f, 0, true},
    {"stringSignOnly", VariantValue("-"), 0.0f, 0, true},
    {"stringSignThenSpace", VariantValue("- 5"), 0.0f, 0, true},
    {"stringDoubleSign", VariantValue("--5"), 0.0f, 0, true},
    {"stringHexIsNotRead", VariantValue("0x1A"), 0.0f, 0, true},
    {"stringInfinityIsNotRead", VariantValue("inf"), 0.0f, 0, true},
    {"stringNaNIsNotRead", VariantValue("nan"), 0.0f, 0, true},
    {"stringIntegerSaturates", VariantValue("99999999999"), 99999999999.0f, INT_MAX, true},
    {"stringNegativeIntegerSaturates", VariantValue("-99999999999"), -99999999999.0f, INT_MIN,
     true},
    {"stringIntMin", VariantValue("-2147483648"), -2147483648.0f, INT_MIN, true},
    {"vector", VariantValue(VariantVector{VariantValue(1)}), 0.0f, 0, false},
    {"emptyVector", VariantValue(VariantVector{}), 0.0f, 0, false},
    {"map", mapOf("1", 5), 0.0f, 0, false},
    {"intKeyMap", VariantValue(VariantMapIntKey{{1, VariantValue(5)}}), 0.0f, 0, false},
};

class VariantConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(VariantConversionTest, ToFloatIntegerAndBoolean) {
    const ConversionCase& c = GetParam();
    // NaN is unequal to everything, itself included, so EXPECT_EQ would fail even on the right
    // answer.
    if (std::isnan(c.asFloat)) {
        EXPECT_TRUE(std::isnan(c.value.asFloat()));
    } else {
        // This comparison is exact, because each expected float is the correctly rounded result.
        // It treats -0.0f and 0.0f as equal, so the negative zero row does not check the sign.
        EXPECT_EQ(c.value.asFloat(), c.asFloat);
    }
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_EQ(c.value.asBool(), c.asBool);
}

// The row's name becomes part of the test name, so names in the table must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryType, VariantConversionTest, testing::ValuesIn(kConversions),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(VariantValueTest, TypeCodesAreStable) {
    // The numbers are written out instead of the enumerators so that reordering or inserting an
    // enumerator fails here. A C string and a std::string must both end up under code 6.
    const std::pair<VariantValue, int> cases[] = {
        {VariantValue(), 0},
        {VariantValue(std::uint8_t{1}), 1},
        {VariantValue(1), 2},
        {VariantValue(1.0f), 3},
        {VariantValue(1.0), 4},
        {VariantValue(true), 5},
        {VariantValue("s"), 6},
        {VariantValue(std::string("s")), 6},
        {VariantValue(VariantVector{}), 7},
        {VariantValue(VariantMap{}), 8},
        {VariantValue(VariantMapIntKey{}), 9},
    };
    for (const auto& [value, code] : cases) {
        EXPECT_EQ(static_cast<int>(value.getType()), code);
    }
    EXPECT_TRUE(VariantValue().isNull());
    // The cast gives the null pointer the type of a C string. Such a value must read as empty text
    // instead of dereferencing the pointer.
    EXPECT_EQ(VariantValue(static_cast<const char*>(nullptr)).asString(), "");
}

TEST(VariantValueTest, DoubleKeepsItsPrecisionAsDouble) {
    EXPECT_EQ(VariantValue(1.1).asDouble(), 1.1);
    EXPECT_EQ(VariantValue("0.1").asDouble(), 0.1);
    // Widening a float keeps its rounding error: 0.1f as a double is not 0.1, so the expected
    // value has to go through float as well.
    EXPECT_EQ(VariantValue(0.1f).asDouble(), static_cast<double>(0.1f));
}

TEST(VariantValueTest, CopiesAreDeep) {
    VariantValue original(VariantMap{
        {"list", VariantValue(VariantVector{VariantValue(1), mapOf("inner", 2)})},
    });
    VariantValue copy = original;
    // The write goes through a map, a vector and an inner map. If any of these levels were shared
    // between the copies, the original's "inner" would read 99 below instead of 2.
    copy.asValueMap()["list"].asValueVector()[1].asValueMap()["inner"] = VariantValue(99);
    copy.asValueMap()["added"] = VariantValue(true);

    EXPECT_EQ(original.asValueMap().size(), 1u);
    EXPECT_EQ(
        original.asValueMap().at("list").asValueVector().at(1).asValueMap().at("inner").asInt(), 2);
    EXPECT_FALSE(original == copy);

    // Assignment is checked apart from copy construction because it replaces an existing value,
    // here an empty one.
    VariantValue assigned;
    assigned = original;
    EXPECT_TRUE(assigned == original);
}

TEST(VariantValueTest, MoveLeavesTheSourceEmpty) {
    VariantValue source(VariantVector{VariantValue(1), VariantValue(2)});
    VariantValue target(std::move(source));
    EXPECT_EQ(target.asValueVector().size(), 2u);
    // Reading the moved-from value is deliberate: the source must fall back to NONE and not keep a
    // vector type with no elements.
    EXPECT_EQ(source.getType(), Type::NONE);  // NOLINT(bugprone-use-after-move)
}

TEST(VariantValueTest, ContainerViewsOfOtherTypesAreEmptyUntilWritten) {
    // Being const selects the accessors that cannot change the value, so a number viewed as a
    // container simply looks empty.
    const VariantValue number(5);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.asIntKeyMap().empty());

    VariantValue value(5);
    // Mutable access is destructive: it replaces the 5 with an empty map before the write, which
    // is why asInt() gives 0 afterwards. Code that only wants to look should go through a const
    // reference.
    value.asValueMap()["k"] = VariantValue("v");
    EXPECT_EQ(value.getType(), Type::MAP);
    EXPECT_EQ(value.asInt(), 0);
    EXPECT_EQ(value.asValueMap().at("k").asString(), "v");

    // The same switch happens between containers. The map entry is not carried over, so the vector
    // holds just the pushed element.
    value.asValueVector().push_back(VariantValue(1));
    EXPECT_EQ(value.getType(), Type::VECTOR);
    EXPECT_EQ(value.asValueVector().size(), 1u);
}

TEST(VariantValueTest, EqualityComparesTypeAndContent) {
    EXPECT_TRUE(VariantValue(1) == VariantValue(1));
    // The types are compared before any numeric meaning, so 1 and 1.0 differ although both convert
    // to the same int.
    EXPECT_FALSE(VariantValue(1) == VariantValue(1.0));
    EXPECT_FALSE(VariantValue(1) == VariantValue(2));
    EXPECT_TRUE(mapOf("a", 1) == mapOf("a", 1));
    EXPECT_FALSE(mapOf("a", 1) == mapOf("b", 1));
    EXPECT_TRUE(VariantValue() == VariantValue());
}

TEST(VariantValueTest, StringForm) {
    EXPECT_EQ(VariantValue(-5).asString(), "-5");
    EXPECT_EQ(VariantValue(std::uint8_t{7}).asString(), "7");
    EXPECT_EQ(VariantValue(true).asString(), "true");
    EXPECT_EQ(VariantValue(false).asString(), "false");
    EXPECT_EQ(VariantValue(2.5).asString(), "2.5");
    EXPECT_EQ(VariantValue("text").asString(), "text");
    // An empty value and a map both have no text form and give "", so an empty result does not
    // prove that the value was a string.
    EXPECT_EQ(VariantValue().asString(), "");
    EXPECT_EQ(mapOf("a", 1).asString(), "");
}

}  // namespace
