/*
 * Finds a drawing's size from the attributes of its root element alone, without looking at the
 * shapes inside. Failures in parsing, in the root's name or in the numbers end in an exception
 * that starts with the path.
 */
#include "SvgSize.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace plovantis::assets {
namespace {

// Accepts a number with nothing or exactly "px" after it: "12px" gives 12, while "50%" and "12 px"
// are refused.
bool parseLength(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    if (end == text) {
        return false;
    }
    const std::string unit(end);
    return unit.empty() || unit == "px";
}

}  // namespace

SvgSize SvgSize::read(const std::string& path) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_file(path.c_str());
    if (!result) {
        throw std::runtime_error(path + ": not readable XML (" + result.description() + ")");
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "svg") {
        throw std::runtime_error(path + ": the root element is not <svg>");
    }
    SvgSize size;
    const char* w = root.attribute("width").value();
    const char* h = root.attribute("height").value();
    // A missing attribute reads as an empty string. Both must be present; with only one of them,
    // the viewBox decides both dimensions.
    if (*w != '\0' && *h != '\0') {
        if (!parseLength(w, size.width) || !parseLength(h, size.height)) {
            throw std::runtime_error(path +
                                     ": width and height must be plain design units, not \"" +
                                     std::string(w) + "\" x \"" + std::string(h) + "\"");
        }
    } else {
        std::istringstream box(root.attribute("viewBox").value());
        double x = 0;
        double y = 0;
        // The first two numbers are the origin and are read only to get past them: "0 0 64 32"
        // gives 64 x 32.
        if (!(box >> x >> y >> size.width >> size.height)) {
            throw std::runtime_error(path + ": the <svg> has neither width/height nor a viewBox");
        }
    }
    // Zero and negative numbers parse without error, so they are caught here for both sources.
    if (size.width <= 0 || size.height <= 0) {
        throw std::runtime_error(path + ": the drawing size must be positive");
    }
    return size;
}

}  // namespace plovantis::assets
