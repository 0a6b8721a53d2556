/*
 * Turns a variant tree into JSON text by recursion: one output string is handed down, and value()
 * appends to it, calling itself for list items and map members. The depth passed along decides
 * which maps are spread over lines and how far they are indented. Map members first go through an
 * explicit sort, so the text does not depend on the order in which the map yields them. Keys and
 * string values share one escaping routine.
 */
#include "tools/stagecheck/gen/StageJsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

namespace {

// Objects nested less deep than this that hold objects get a line per member; records (objects
// of plain values) stay on one line.
constexpr int kBrokenDepth = 2;

// At most nine digits count: a ten-digit key is treated as text and sorts with the names. An empty
// key is text too.
bool allDigits(const std::string& s) {
    return !s.empty() && s.size() < 10 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The result points into `map`, so the map must stay alive and unchanged while the list is used.
// The keys "b", "10" and "2" come out as "2", "10", "b"; plain byte order would put "10" before
// "2".
std::vector<const std::pair<const std::string, VariantValue>*> ordered(const VariantMap& map) {
    std::vector<const std::pair<const std::string, VariantValue>*> members;
    for (const auto& member : map) {
        members.push_back(&member);
    }
    std::sort(members.begin(), members.end(), [](const auto* a, const auto* b) {
        const bool da = allDigits(a->first);
        const bool db = allDigits(b->first);
        if (da != db) {
            return da;
        }
        if (da && a->first.size() != b->first.size()) {
            return a->first.size() < b->first.size();  // no leading zeros: shorter is smaller
        }
        return a->first < b->first;
    });
    return members;
}

void string(std::string& out, const std::string& s) {
    out += '"';
    for (const char c : s) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the test for
        // control characters below; as unsigned it is copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

// The type must stay float for floats: 0.1f gives 0.1, but the same value widened to double would
// give 0.10000000149011612. std::to_chars adds no terminator, so the text is appended by its end
// pointer.
template <typename T>
void number(std::string& out, T v) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, v);
    out.append(text, result.ptr);
}

void value(std::string& out, const VariantValue& v, int depth) {
    switch (v.getType()) {
        case VariantValue::Type::BYTE:
        case VariantValue::Type::INTEGER:
            out += std::to_string(v.asInt());
            return;
        case VariantValue::Type::FLOAT:
            number(out, v.asFloat());
            return;
        case VariantValue::Type::DOUBLE:
            number(out, v.asDouble());
            return;
        case VariantValue::Type::BOOLEAN:
            out += v.asBool() ? "true" : "false";
            return;
        case VariantValue::Type::STRING:
            string(out, v.asString());
            return;
        case VariantValue::Type::VECTOR: {
            out += '[';
            bool first = true;
            for (const VariantValue& item : v.asValueVector()) {
                out += first ? "" : ", ";
                value(out, item, depth + 1);
                first = false;
            }
            out += ']';
            return;
        }
        case VariantValue::Type::MAP: {
            const auto members = ordered(v.asValueMap());
            if (members.empty()) {
                out += "{}";
                return;
            }
            // A list counts as a level as well: a map in a list of the top object has depth 2 and
            // stays on one line. Only maps held directly as members cause a break, not maps inside
            // a member list.
            const bool broken = depth < kBrokenDepth &&
                                std::any_of(members.begin(), members.end(), [](const auto* member) {
                                    return member->second.getType() == VariantValue::Type::MAP;
                                });
            const std::string indent(static_cast<std::size_t>(2 * (depth + 1)), ' ');
            out += '{';
            bool first = true;
            for (const auto* member : members) {
                out += first ? "" : ",";
                out += broken ? "\n" + indent : (first ? "" : " ");
                string(out, member->first);
                out += ": ";
                value(out, member->second, depth + 1);
                first = false;
            }
            if (broken) {
                out += "\n" + std::string(static_cast<std::size_t>(2 * depth), ' ');
            }
            out += '}';
            return;
        }
        default:
            out += "null";  // no value, or a map with integer keys (not a JSON shape)
            return;
    }
}

}  // namespace

std::string StageJsonWriter::write(const VariantValue& v) {
    std::string out;
    value(out, v, 0);
    return out + "\n";
}
