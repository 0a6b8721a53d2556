# The web build's SDL2_image: the imported target of ../PlovantisWebLibraries.cmake.
set(SDL2_image_FOUND TRUE)
