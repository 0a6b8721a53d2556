/*
 * Holds one value whose type is chosen at run time and converts it on request. type_ says which
 * member counts; scalars and the string sit side by side, while the three container kinds are held
 * through unique_ptr, so a copy duplicates the container and a move hands over the pointer. The
 * const accessors leave the value as it is and fall back to zero, false or an empty result,
 * whereas the mutable container accessors replace a value of another kind. Strings become numbers
 * through TextNumber's lenient readers.
 */
#include "Engine/Base/VariantValue.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "Engine/Base/TextNumber.h"

namespace {

// The const accessors return references, so a mismatch needs an object that outlives the call;
// these function-local statics provide one for each container kind.
const VariantVector& emptyVector() {
    static const VariantVector empty;
    return empty;
}
const VariantMap& emptyMap() {
    static const VariantMap empty;
    return empty;
}
const VariantMapIntKey& emptyIntKeyMap() {
    static const VariantMapIntKey empty;
    return empty;
}

// A double rounded to the nearest float; beyond the float range that is an infinity (a plain
// conversion of such a value is undefined behaviour).
float roundToFloat(double d) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // NaN fails both comparisons and goes on to the plain cast, which keeps it NaN.
    if (d > kMax || d < -kMax) {
        // Values within half a unit in the last place of the largest float still round to it.
        const double limit = kMax + std::ldexp(1.0, 103);
        // The largest float is 2^128 - 2^104, and half its last unit is 2^103, so the limit is
        // 2^128 - 2^103. A value exactly there is a tie, which rounds to even and so to infinity,
        // hence >= rather than >. Values between the largest float and the limit give the largest
        // float.
        if (d >= limit) {
            return std::numeric_limits<float>::infinity();
        }
        if (d <= -limit) {
            return -std::numeric_limits<float>::infinity();
        }
        return d > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    }
    return static_cast<float>(d);
}

}  // namespace

VariantValue::VariantValue() = default;
VariantValue::VariantValue(std::uint8_t v) : type_(Type::BYTE), byteValue_(v) {}
VariantValue::VariantValue(int v) : type_(Type::INTEGER), intValue_(v) {}
VariantValue::VariantValue(float v) : type_(Type::FLOAT), floatValue_(v) {}
VariantValue::VariantValue(double v) : type_(Type::DOUBLE), doubleValue_(v) {}
VariantValue::VariantValue(bool v) : type_(Type::BOOLEAN), boolValue_(v) {}
// Without this overload a string literal would pick the bool constructor, because pointer to bool
// is a built-in conversion and beats the one to std::string. A null pointer still makes a STRING,
// not a NONE.
VariantValue::VariantValue(const char* v) : VariantValue(std::string(v ? v : "")) {}
VariantValue::VariantValue(std::string v) : type_(Type::STRING), string_(std::move(v)) {}
VariantValue::VariantValue(VariantVector v)
    : type_(Type::VECTOR), vector_(std::make_unique<VariantVector>(std::move(v))) {}
VariantValue::VariantValue(VariantMap v)
    : type_(Type::MAP), map_(std::make_unique<VariantMap>(std::move(v))) {}
VariantValue::VariantValue(VariantMapIntKey v)
    : type_(Type::INT_KEY_MAP), intKeyMap_(std::make_unique<VariantMapIntKey>(std::move(v))) {}

VariantValue::VariantValue(const VariantValue& other) {
    copyFrom(other);
}

// Being noexcept lets std::vector move elements when it grows instead of copying them.
VariantValue::VariantValue(VariantValue&& other) noexcept
    : type_(other.type_),
      byteValue_(other.byteValue_),
      intValue_(other.intValue_),
      floatValue_(other.floatValue_),
      doubleValue_(other.doubleValue_),
      boolValue_(other.boolValue_),
      string_(std::move(other.string_)),
      vector_(std::move(other.vector_)),
      map_(std::move(other.map_)),
      intKeyMap_(std::move(other.intKeyMap_)) {
    // The pointers have been moved out, so the source must stop claiming a container type.
    other.type_ = Type::NONE;
}

VariantValue& VariantValue::operator=(const VariantValue& other) {
    if (this != &other) {
        // The copy is complete before this value changes, so an exception while copying leaves it
        // intact. It also allows other to live inside a container that this value owns.
        VariantValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

VariantValue& VariantValue::operator=(VariantValue&& other) noexcept {
    // Without this test a self-move would end with its own type_ set to NONE.
    if (this != &other) {
        type_ = other.type_;
        byteValue_ = other.byteValue_;
        intValue_ = other.intValue_;
        floatValue_ = other.floatValue_;
        doubleValue_ = other.doubleValue_;
        boolValue_ = other.boolValue_;
        string_ = std::move(other.string_);
        vector_ = std::move(other.vector_);
        map_ = std::move(other.map_);
        intKeyMap_ = std::move(other.intKeyMap_);
        other.type_ = Type::NONE;
    }
    return *this;
}

VariantValue::~VariantValue() = default;

void VariantValue::reset() {
    // The remaining scalars may keep old values; the conversions and the comparison read a scalar
    // only when type_ names it.
    type_ = Type::NONE;
    intValue_ = 0;
    string_.clear();
    vector_.reset();
    map_.reset();
    intKeyMap_.reset();
}

void VariantValue::copyFrom(const VariantValue& other) {
    // Wipes this value first, so other must be a different object. The copy constructor is the
    // caller, and copy assignment comes through it.
    reset();
    type_ = other.type_;
    byteValue_ = other.byteValue_;
    intValue_ = other.intValue_;
    floatValue_ = other.floatValue_;
    doubleValue_ = other.doubleValue_;
    boolValue_ = other.boolValue_;
    string_ = other.string_;
    // A unique_ptr cannot be shared, so each container is duplicated and later changes to one
    // value do not show in the other.
    if (other.vector_) {
        vector_ = std::make_unique<VariantVector>(*other.vector_);
    }
    if (other.map_) {
        map_ = std::make_unique<VariantMap>(*other.map_);
    }
    if (other.intKeyMap_) {
        intKeyMap_ = std::make_unique<VariantMapIntKey>(*other.intKeyMap_);
    }
}

float VariantValue::asFloat() const {
    switch (type_) {
        case Type::BYTE:
            return static_cast<float>(byteValue_);
        case Type::INTEGER:
            // A float holds whole numbers exactly only up to 2^24, so 16777217 becomes 16777216.
            return static_cast<float>(intValue_);
        case Type::FLOAT:
            return floatValue_;
        case Type::DOUBLE:
            return roundToFloat(doubleValue_);
        case Type::BOOLEAN:
            return boolValue_ ? 1.0f : 0.0f;
        case Type::STRING:
            // Text after the number is ignored: "12.5px" gives 12.5, and a text with no leading
            // number gives 0.
            return TextNumber::parseLeadingFloat(string_);
        default:
            return 0.0f;
    }
}

double VariantValue::asDouble() const {
    switch (type_) {
        case Type::BYTE:
            return static_cast<double>(byteValue_);
        case Type::INTEGER:
            return static_cast<double>(intValue_);
        case Type::FLOAT:
            // Widening is exact but shows the float's own rounding: 0.1f comes out as about
            // 0.10000000149.
            return static_cast<double>(floatValue_);
        case Type::DOUBLE:
            return doubleValue_;
        case Type::BOOLEAN:
            return boolValue_ ? 1.0 : 0.0;
        case Type::STRING:
            return TextNumber::parseLeadingDouble(string_);
        default:
            return 0.0;
    }
}

int VariantValue::asInt() const {
    switch (type_) {
        case Type::BYTE:
            return static_cast<int>(byteValue_);
        case Type::INTEGER:
            return intValue_;
        case Type::FLOAT:
            // Goes through double, which holds every float exactly, so one saturating routine
            // serves both real types: 1e10 gives INT_MAX and NaN gives 0.
            return TextNumber::truncateToInt(static_cast<double>(floatValue_));
        case Type::DOUBLE:
            return TextNumber::truncateToInt(doubleValue_);
        case Type::BOOLEAN:
            return boolValue_ ? 1 : 0;
        case Type::STRING:
            // Reads digits only, so "1e3" gives 1 here although asFloat gives 1000.
            return TextNumber::parseLeadingInt(string_);
        default:
            return 0;
    }
}

std::uint8_t VariantValue::asByte() const {
    if (type_ == Type::BYTE) {
        return byteValue_;
    }
    // Other types pass through asInt and keep the low eight bits instead of saturating: 300 gives
    // 44 and -1 gives 255.
    return static_cast<std::uint8_t>(asInt());
}

bool VariantValue::asBool() const {
    switch (type_) {
        case Type::BYTE:
            return byteValue_ != 0;
        case Type::INTEGER:
            return intValue_ != 0;
        case Type::FLOAT:
            return floatValue_ != 0.0f;
        case Type::DOUBLE:
            return doubleValue_ != 0.0;
        case Type::BOOLEAN:
            return boolValue_;
        case Type::STRING:
            // The match is exact and case-sensitive, and the text is not read as a number, so
            // "False" and "0.0" are both true.
            return !(string_ == "0" || string_ == "false");
        default:
            return false;
    }
}

std::string VariantValue::asString() const {
    char buffer[64];
    switch (type_) {
        case Type::BYTE:
            return std::to_string(byteValue_);
        case Type::INTEGER:
            return std::to_string(intValue_);
        case Type::FLOAT:
            // Nine significant digits are enough to get the same float back, at the price of texts
            // such as "0.100000001" for 0.1f. A double needs seventeen, and its longest text is
            // far below 64 characters.
            std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(floatValue_));
            return buffer;
        case Type::DOUBLE:
            std::snprintf(buffer, sizeof buffer, "%.17g", doubleValue_);
            return buffer;
        case Type::BOOLEAN:
            return boolValue_ ? "true" : "false";
        case Type::STRING:
            return string_;
        default:
            return {};
    }
}

const VariantVector& VariantValue::asValueVector() const {
    // The pointer is tested as well as the type, so a missing container reads as empty instead of
    // being dereferenced.
    return type_ == Type::VECTOR && vector_ ? *vector_ : emptyVector();
}
const VariantMap& VariantValue::asValueMap() const {
    return type_ == Type::MAP && map_ ? *map_ : emptyMap();
}
const VariantMapIntKey& VariantValue::asIntKeyMap() const {
    return type_ == Type::INT_KEY_MAP && intKeyMap_ ? *intKeyMap_ : emptyIntKeyMap();
}

// Mutable views turn the value into a container of the requested kind when it is not one.
template <typename Container>
Container& VariantValue::becomeContainer(Type kind, std::unique_ptr<Container>& slot) {
    // A value of another kind is discarded, not converted: an INTEGER 5 asked for its map becomes
    // an empty MAP and the 5 is gone. reset comes first because it clears all three pointers,
    // including the one slot refers to.
    if (type_ != kind || !slot) {
        reset();
        type_ = kind;
        slot = std::make_unique<Container>();
    }
    return *slot;
}
// Overload choice follows constness, so merely reading through a non-const value lands here and
// may replace its content; read through a const reference to avoid that.
VariantVector& VariantValue::asValueVector() {
    return becomeContainer(Type::VECTOR, vector_);
}
VariantMap& VariantValue::asValueMap() {
    return becomeContainer(Type::MAP, map_);
}
VariantMapIntKey& VariantValue::asIntKeyMap() {
    return becomeContainer(Type::INT_KEY_MAP, intKeyMap_);
}

bool VariantValue::operator==(const VariantValue& other) const {
    // Types must match before values are compared, so INTEGER 1, FLOAT 1.0 and BOOLEAN true all
    // differ. Callers that want a looser match convert both sides first.
    if (type_ != other.type_) {
        return false;
    }
    switch (type_) {
        case Type::NONE:
            return true;
        case Type::BYTE:
            return byteValue_ == other.byteValue_;
        case Type::INTEGER:
            return intValue_ == other.intValue_;
        case Type::FLOAT:
            // Ordinary floating-point equality applies: a NaN value is unequal even to itself, and
            // 0.0 equals -0.0.
            return floatValue_ == other.floatValue_;
        case Type::DOUBLE:
            return doubleValue_ == other.doubleValue_;
        case Type::BOOLEAN:
            return boolValue_ == other.boolValue_;
        case Type::STRING:
            return string_ == other.string_;
        case Type::VECTOR:
            // Both sides are const here, so these calls pick the const accessors and cannot change
            // either value.
            return asValueVector() == other.asValueVector();
        case Type::MAP:
            return asValueMap() == other.asValueMap();
        case Type::INT_KEY_MAP:
            return asIntKeyMap() == other.asIntKeyMap();
    }
    return false;
}
