# The web build's SDL2_ttf: the imported target of ../PlovantisWebLibraries.cmake.
set(SDL2_ttf_FOUND TRUE)
