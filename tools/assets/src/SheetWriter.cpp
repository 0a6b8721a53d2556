/*
 * Builds the sheet description as an XML tree in memory, a declaration followed by one root
 * element with the atlas facts and a child per frame, and saves it to disk in a single step at the
 * end.
 */
#include "SheetWriter.h"

#include <pugixml.hpp>

#include <stdexcept>

namespace plovantis::assets {

void SheetWriter::write(const std::string& path, const std::string& texture, int atlasWidth,
                        int atlasHeight, int scale, const std::vector<Frame>& frames) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node sheet = doc.append_child("sheet");
    sheet.append_attribute("version") = 1;
    sheet.append_attribute("texture") = texture.c_str();
    sheet.append_attribute("width") = atlasWidth;
    sheet.append_attribute("height") = atlasHeight;
    sheet.append_attribute("scale") = scale;
    // Children keep the order of the vector, and an empty vector gives a sheet without frames.
    for (const Frame& f : frames) {
        pugi::xml_node n = sheet.append_child("frame");
        n.append_attribute("name") = f.name.c_str();
        n.append_attribute("x") = f.x;
        n.append_attribute("y") = f.y;
        n.append_attribute("w") = f.w;
        n.append_attribute("h") = f.h;
        n.append_attribute("rotated") = 0;
        // The source size repeats the packed size: a 40 x 48 picture gets w and sourceW 40, h and
        // sourceH 48.
        n.append_attribute("sourceW") = f.w;
        n.append_attribute("sourceH") = f.h;
        n.append_attribute("offsetX") = 0;
        n.append_attribute("offsetY") = 0;
    }
    // save_file reports failure only through its result, so without this test the build step would
    // pass.
    if (!doc.save_file(path.c_str(), "  ", pugi::format_default, pugi::encoding_utf8)) {
        throw std::runtime_error(path + ": cannot write the property list");
    }
}

}  // namespace plovantis::assets
