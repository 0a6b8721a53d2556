#include "Classes/Common/JSONUtils.h"

#include <algorithm>
#include <vector>

#include "Classes/Common/JSONLoad.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/QuotedText.h"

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

const char* JSONUtils::describeParseError(rapidjson::ParseErrorCode code) {
    switch (code) {
        case rapidjson::kParseErrorNone:
            return "no error";
        case rapidjson::kParseErrorDocumentEmpty:
            return "no value";
        case rapidjson::kParseErrorDocumentRootNotSingular:
            return "more text after the value";
        case rapidjson::kParseErrorValueInvalid:
            return "not a valid value";
        case rapidjson::kParseErrorObjectMissName:
            return "missing a member name";
        case rapidjson::kParseErrorObjectMissColon:
            return "missing a ':' after a member name";
        case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket:
            return "missing a comma or '}'";
        case rapidjson::kParseErrorArrayMissCommaOrSquareBracket:
            return "missing a comma or ']'";
        case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex:
            return "a \\u escape without four hex digits";
        case rapidjson::kParseErrorStringUnicodeSurrogateInvalid:
            return "a \\u escape with a broken surrogate pair";
        case rapidjson::kParseErrorStringEscapeInvalid:
            return "an unknown escape in a string";
        case rapidjson::kParseErrorStringMissQuotationMark:
            return "a string without its closing quotation mark";
        case rapidjson::kParseErrorStringInvalidEncoding:
            return "a string that is not UTF-8";
        case rapidjson::kParseErrorNumberTooBig:
            return "a number too big for a double";
        case rapidjson::kParseErrorNumberMissFraction:
            return "a number without digits after its decimal point";
        case rapidjson::kParseErrorNumberMissExponent:
            return "a number without digits in its exponent";
        case rapidjson::kParseErrorTermination:
            return "reading was stopped";
        case rapidjson::kParseErrorUnspecificSyntaxError:
            break;
    }
    return "a syntax error";
}

VariantValue JSONUtils::valueFromString(const std::string& text) {
    std::string ignored;
    return valueFromString(text, ignored);
}

VariantValue JSONUtils::valueFromString(const std::string& text, std::string& problem) {
    problem.clear();
    // The text in log lines is quoted, cut to a line and escaped: it may be megabytes of
    // anything.
    rapidjson::Document document;
    if (!parseJSONFromString(document, text)) {
        const std::size_t nul = text.find('\0');
        const std::size_t offset = document.GetErrorOffset();
        // The reader gives one code to an unknown escape and to a raw control character in a
        // string; the byte it stopped at tells them apart.
        const bool control =
            document.GetParseError() == rapidjson::kParseErrorStringEscapeInvalid &&
            offset < text.size() && static_cast<unsigned char>(text[offset]) < 0x20;
        problem = nul != std::string::npos
                      ? "JSON error at byte " + std::to_string(nul) + ": a NUL byte"
                      : "JSON error at byte " + std::to_string(offset) + ": " +
                            (control ? "a control character in a string"
                                     : describeParseError(document.GetParseError()));
        platformLog("=======Cannot parse json string: %s (%s)", QuotedText::quote(text).c_str(),
                    problem.c_str());
        return VariantValue();
    }
    if (document.IsNull()) {
        return VariantValue();
    }
    if (nestingDepth(document) > kMaxDepth) {
        problem = "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels";
        platformLog("=======json nesting deeper than %d levels: %s", kMaxDepth,
                    QuotedText::quote(text).c_str());
        return VariantValue();
    }
    if (document.IsObject()) {
        return VariantValue(JSONLoad::toDictionary(document));
    }
    if (document.IsArray()) {
        return VariantValue(JSONLoad::toArray(document));
    }
    problem = document.IsString()   ? "JSON root is a string"
              : document.IsNumber() ? "JSON root is a number"
                                    : "JSON root is a boolean";
    platformLog("=======Unknown json type: %d", static_cast<int>(document.GetType()));
    return VariantValue();
}
