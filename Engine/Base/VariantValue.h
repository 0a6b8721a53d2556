#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class VariantValue;

// Members of a JSON object; iteration order is not defined.
using VariantMap = std::unordered_map<std::string, VariantValue>;
using VariantVector = std::vector<VariantValue>;
using VariantMapIntKey = std::unordered_map<int, VariantValue>;

// A dynamic value, as produced by the JSON helpers. Copies are deep.
class VariantValue {
  public:
    // Type codes are stable: they are logged and compared as integers.
    enum class Type : int {
        NONE = 0,
        BYTE = 1,
        INTEGER = 2,
        FLOAT = 3,
        DOUBLE = 4,
        BOOLEAN = 5,
        STRING = 6,
        VECTOR = 7,
        MAP = 8,
        INT_KEY_MAP = 9,
    };

    VariantValue();
    explicit VariantValue(std::uint8_t v);
    explicit VariantValue(int v);
    explicit VariantValue(float v);
    explicit VariantValue(double v);
    explicit VariantValue(bool v);
    explicit VariantValue(const char* v);
    explicit VariantValue(std::string v);
    explicit VariantValue(VariantVector v);
    explicit VariantValue(VariantMap v);
    explicit VariantValue(VariantMapIntKey v);
    VariantValue(const VariantValue& other);
    VariantValue(VariantValue&& other) noexcept;
    VariantValue& operator=(const VariantValue& other);
    VariantValue& operator=(VariantValue&& other) noexcept;
    ~VariantValue();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    // Conversions (never fail):
    // float: byte/integer as value, float as is, double rounded, boolean 1/0, string's leading
    //   decimal real number (0 if none), none/vector/maps 0.
    float asFloat() const;
    double asDouble() const;
    // integer: byte/integer as is, float/double truncated toward zero (saturated to the int
    //   range, NaN gives 0), boolean 1/0, string's leading decimal integer, others 0.
    int asInt() const;
    std::uint8_t asByte() const;
    // boolean: boolean as is, numbers true when not zero, string false only for "0" and
    //   "false", none/vector/maps false.
    bool asBool() const;
    // string: the string, numbers in decimal, booleans "true"/"false", others empty.
    std::string asString() const;

    // Container views; an empty container of the right kind for any other type.
    const VariantVector& asValueVector() const;
    const VariantMap& asValueMap() const;
    const VariantMapIntKey& asIntKeyMap() const;
    VariantVector& asValueVector();
    VariantMap& asValueMap();
    VariantMapIntKey& asIntKeyMap();

    bool operator==(const VariantValue& other) const;

  private:
    void reset();
    // Makes this value an empty container of `kind` held in `slot`, unless it already is one.
    template <typename Container>
    Container& becomeContainer(Type kind, std::unique_ptr<Container>& slot);
    void copyFrom(const VariantValue& other);

    Type type_ = Type::NONE;
    // Scalars are kept side by side (not in a union) so copies never read indeterminate bytes.
    std::uint8_t byteValue_ = 0;
    int intValue_ = 0;
    float floatValue_ = 0.0f;
    double doubleValue_ = 0.0;
    bool boolValue_ = false;
    std::string string_;
    std::unique_ptr<VariantVector> vector_;
    std::unique_ptr<VariantMap> map_;
    std::unique_ptr<VariantMapIntKey> intKeyMap_;
};
