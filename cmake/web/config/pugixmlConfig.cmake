# The web build's pugixml: the imported target of ../PlovantisWebLibraries.cmake.
set(pugixml_FOUND TRUE)
