/*
 * Turns a parsed JSON tree into variant maps and vectors, and reads single members with zero,
 * false or empty as the fallback. toDictionary and toArray call each other for nested values, so
 * they recurse as deep as the JSON does; JSONUtils::valueFromString checks the depth before it
 * calls them. The getters share findMember, and those for containers pass what they find to the
 * converters. A fallback looks the same as a stored zero or empty value, so the result alone does
 * not show a failure.
 */
#include "Classes/Common/JSONLoad.h"

#include "Engine/Base/Log.h"
#include "Engine/Base/TextNumber.h"

namespace {

// The member of that name, or null when the object is not an object or has none.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) {
        return nullptr;
    }
    // The pointer returned leads into the caller's document and is valid only while that stays
    // alive and unchanged.
    const auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// 7 stays an integer, while 7.0 and 3000000000 become doubles. Whole numbers beyond 2^53 may lose
// their last digits.
VariantValue numberValue(const rapidjson::Value& v) {
    if (v.IsInt()) {
        return VariantValue(v.GetInt());
    }
    return VariantValue(v.GetDouble());
}

}  // namespace

int JSONLoad::loadInt(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* v = findMember(object, name);
    if (!v || v->IsNull()) {
        platformLog("load %s error", name);
        return 0;
    }
    if (v->IsInt()) {
        return v->GetInt();
    }
    // Numbers written as text are accepted here, unlike in loadFloat.
    if (v->IsString()) {
        return TextNumber::parseLeadingInt(std::string_view(v->GetString(), v->GetStringLength()));
    }
    // Other kinds, such as 2.5, 3000000000 or true, give 0 without a log line.
    return 0;
}

double JSONLoad::loadFloat(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* v = findMember(object, name);
    if (!v || v->IsNull() || !v->IsNumber()) {
        platformLog("load %s error", name);
        return 0.0;
    }
    return v->GetDouble();
}

std::string JSONLoad::loadString(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* v = findMember(object, name);
    if (!v || !v->IsString()) {
        platformLog("load %s error", name);
        return {};
    }
    // The explicit length keeps text after an embedded NUL.
    return std::string(v->GetString(), v->GetStringLength());
}

bool JSONLoad::loadBool(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* v = findMember(object, name);
    // The numbers 0 and 1 do not count as booleans.
    if (!v || !v->IsBool()) {
        platformLog("load %s error", name);
        return false;
    }
    return v->GetBool();
}

VariantVector JSONLoad::loadArray(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* v = findMember(object, name);
    if (!v || !v->IsArray()) {
        platformLog("load %s error", name);
        return {};
    }
    return toArray(*v);
}

VariantMap JSONLoad::loadDictionary(const rapidjson::Value& object, const char* name) {
    if (object.IsNull()) {
        platformLog("load dictionary params null");
        return {};
    }
    const rapidjson::Value* v = findMember(object, name);
    if (!v || v->IsNull()) {
        platformLog("load %s failed", name);
        return {};
    }
    return toDictionary(*v);
}

VariantMap JSONLoad::toDictionary(const rapidjson::Value& object) {
    VariantMap out;
    if (object.IsNull()) {
        platformLog("load dictionary params null");
        return out;
    }
    // Other kinds give an empty map without a log line, so loadDictionary does the same for a
    // member that is an array.
    if (!object.IsObject()) {
        return out;
    }
    for (const auto& member : object.GetObject()) {
        const std::string name(member.name.GetString(), member.name.GetStringLength());
        const rapidjson::Value& v = member.value;
        // Member names may hold NUL bytes; look them up by the name as stored, not as C text.
        if (v.IsNull()) {
            // A skipped null does not erase an earlier member of the same name: {"a":1,"a":null}
            // keeps 1.
            continue;
        }
        // insert_or_assign lets the last of several equal names win: {"a":1,"a":2} gives 2.
        if (v.IsBool()) {
            out.insert_or_assign(name, VariantValue(v.GetBool()));
        } else if (v.IsObject()) {
            out.insert_or_assign(name, VariantValue(toDictionary(v)));
        } else if (v.IsArray()) {
            out.insert_or_assign(name, VariantValue(toArray(v)));
        } else if (v.IsString()) {
            out.insert_or_assign(name,
                                 VariantValue(std::string(v.GetString(), v.GetStringLength())));
        } else if (v.IsNumber()) {
            out.insert_or_assign(name, numberValue(v));
        }
    }
    return out;
}

VariantVector JSONLoad::toArray(const rapidjson::Value& array) {
    VariantVector out;
    if (!array.IsArray()) {
        platformLog("get array failed");
        return out;
    }
    out.reserve(array.Size());
    for (const auto& element : array.GetArray()) {
        if (element.IsNull()) {
            // Dropping a null moves later elements down: [1,null,3] becomes two elements, with 3
            // at index 1.
            continue;
        }
        if (element.IsBool()) {
            out.emplace_back(element.GetBool());
        } else if (element.IsString()) {
            out.emplace_back(std::string(element.GetString(), element.GetStringLength()));
        } else if (element.IsNumber()) {
            out.push_back(numberValue(element));
        } else if (element.IsObject()) {
            out.emplace_back(toDictionary(element));
        } else if (element.IsArray()) {
            out.emplace_back(toArray(element));
        }
    }
    return out;
}
