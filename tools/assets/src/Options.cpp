/*
 * Collects --name value pairs into a map during construction and answers the lookups from that
 * map; number() parses its text only when asked.
 */
#include "Options.h"

#include <cstdlib>
#include <stdexcept>

namespace plovantis::assets {

Options::Options(int argc, char** argv, int first) {
    for (int i = first; i < argc; i += 2) {
        const std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || key.size() < 3) {
            throw std::runtime_error("unexpected argument \"" + key + "\"");
        }
        if (i + 1 >= argc) {
            throw std::runtime_error("option " + key + " needs a value");
        }
        // A repeated option replaces its earlier value. The value may itself start with --, since
        // only names are checked.
        values_[key.substr(2)] = argv[i + 1];
    }
}

const std::string& Options::get(const std::string& name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) {
        throw std::runtime_error("missing option --" + name);
    }
    return it->second;
}

std::string Options::get(const std::string& name, const std::string& fallback) const {
    const auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

double Options::number(const std::string& name) const {
    const std::string& text = get(name);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Both tests are needed: the first rejects text that holds no number, such as an empty value,
    // the second rejects trailing characters, as in 12px.
    if (end == text.c_str() || *end != '\0') {
        throw std::runtime_error("option --" + name + " needs a number, not \"" + text + "\"");
    }
    return v;
}

}  // namespace plovantis::assets
