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
    bool parseJSONFromString(rapidjson::Document& document, const std::string& text);

  private:
    JSONUtils() = default;
    static JSONUtils* instance_;
};
