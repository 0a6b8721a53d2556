# The web build's SDL2_mixer: the imported target of ../PlovantisWebLibraries.cmake.
set(SDL2_mixer_FOUND TRUE)
