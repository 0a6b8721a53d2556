#include "Classes/Common/JSONUtils.h"

#include <algorithm>
#include <vector>

#include "Classes/Common/JSONLoad.h"
#include "Engine/Base/Log.h"

JSONUtils* JSONUtils::instance_ = nullptr;

JSONUtils* JSONUtils::getInstance() {
    if (!instance_) {
        instance_ = new JSONUtils();
    }
    return instance_;
}

void JSONUtils::destroyInstance() {
    delete instance_;
    instance_ = nullptr;
}

namespace {

// Values nested deeper than this are refused: converting them would recurse that deep.
constexpr int kMaxDepth = 256;

int nestingDepth(const rapidjson::Value& root) {
    struct Frame {
        const rapidjson::Value* value;
        int depth;
    };
    std::vector<Frame> pending{{&root, 1}};
    int deepest = 0;
    while (!pending.empty()) {
        const Frame frame = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, frame.depth);
        if (deepest > kMaxDepth) {
            return deepest;
        }
        if (frame.value->IsObject()) {
            for (const auto& member : frame.value->GetObject()) {
                pending.push_back({&member.value, frame.depth + 1});
            }
        } else if (frame.value->IsArray()) {
            for (const auto& element : frame.value->GetArray()) {
                pending.push_back({&element, frame.depth + 1});
            }
        }
    }
    return deepest;
}

}  // namespace

bool JSONUtils::parseJSONFromString(rapidjson::Document& document, const std::string& text) {
    // The reader takes a NUL byte for the end of the input, so text after an embedded NUL would
    // be silently ignored: such text is refused outright. The text is then read as a
    // NUL-terminated string: the reader's length-taking form goes through an input stream that
    // skips the bytes of a byte-order mark one by one, even a lone stray one. The iterative
    // parser accepts the same grammar without recursing per nesting level.
    if (text.find('\0') != std::string::npos) {
        return false;
    }
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    return !document.HasParseError();
}

VariantValue JSONUtils::valueFromString(const std::string& text) {
    rapidjson::Document document;
    if (!parseJSONFromString(document, text)) {
        platformLog("=======Cannot parse json string: %s", text.c_str());
        return VariantValue();
    }
    if (document.IsNull()) {
        return VariantValue();
    }
    if (nestingDepth(document) > kMaxDepth) {
        platformLog("=======json nesting deeper than %d levels: %s", kMaxDepth, text.c_str());
        return VariantValue();
    }
    if (document.IsObject()) {
        return VariantValue(JSONLoad::toDictionary(document));
    }
    if (document.IsArray()) {
        return VariantValue(JSONLoad::toArray(document));
    }
    platformLog("=======Unknown json type: %d", static_cast<int>(document.GetType()));
    return VariantValue();
}
