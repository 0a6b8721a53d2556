// Where the tests find the built resource folder and the manifest it was built from.
#pragma once

#include <string>

#include "Manifest.h"

namespace plovantis::assets::test {

inline std::string resourceDir() {
    return PLOVANTIS_TEST_RESOURCE_DIR;
}

inline const Manifest& manifest() {
    static const Manifest m = Manifest::load(PLOVANTIS_TEST_MANIFEST);
    return m;
}

}  // namespace plovantis::assets::test
