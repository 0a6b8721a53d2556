#pragma once

#include <rapidjson/document.h>

#include <string>

#include "Engine/Base/VariantValue.h"

// Converts parsed JSON into variant values. Integers within the signed 32-bit range become
// integers, every other number a double; nulls are left out of maps and vectors.
class JSONLoad {
  public:
    JSONLoad() = delete;

    static VariantMap toDictionary(const rapidjson::Value& object);
    static VariantVector toArray(const rapidjson::Value& array);

    // Typed getters of a member of an object; they log "load %s error" (or, for the map,
    // "load %s failed") with the member name when it is missing or of the wrong kind.
    static int loadInt(const rapidjson::Value& object, const char* name);
    static double loadFloat(const rapidjson::Value& object, const char* name);
    static std::string loadString(const rapidjson::Value& object, const char* name);
    static bool loadBool(const rapidjson::Value& object, const char* name);
    static VariantVector loadArray(const rapidjson::Value& object, const char* name);
    static VariantMap loadDictionary(const rapidjson::Value& object, const char* name);
};
