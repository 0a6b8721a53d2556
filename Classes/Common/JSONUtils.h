#pragma once

#include <rapidjson/document.h>

#include <string>

#include "Engine/Base/VariantValue.h"

// Parses JSON text (strict RFC 8259, UTF-8) into variant values. A stateless singleton.
class JSONUtils {
  public:
    static JSONUtils* getInstance();
    static void destroyInstance();

    // A map for an object, a vector for an array, none otherwise (logged unless the root is null).
    VariantValue valueFromString(const std::string& text);
    // The same, and when the result is none, problem says why in one line without quoting the
    // text: "JSON error at byte 1234: missing a comma or ']'", "JSON nested deeper than 256
    // levels", "JSON root is a number". Empty for a map, a vector or a null root.
    VariantValue valueFromString(const std::string& text, std::string& problem);
    bool parseJSONFromString(rapidjson::Document& document, const std::string& text);

    // The parser's reason for an error code, in a few words ("missing a comma or ']'").
    static const char* describeParseError(rapidjson::ParseErrorCode code);

  private:
    JSONUtils() = default;
    static JSONUtils* instance_;
};
