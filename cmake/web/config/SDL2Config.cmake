# The web build's SDL2: the imported target of ../PlovantisWebLibraries.cmake.
set(SDL2_FOUND TRUE)
