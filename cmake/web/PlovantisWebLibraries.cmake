# Imported targets for the web build's static libraries, by path: a -lSDL2_mixer would become
# Emscripten's own port, which it tries to download. The installed CMake packages are not used
# (a static-only install names its targets *-static, and SDL2_image's asks for JPEG and PNG
# libraries that the stb backend does not need).
if(NOT EXISTS ${PLOVANTIS_WEB_DEPS}/.key)
    message(FATAL_ERROR "No web libraries in ${PLOVANTIS_WEB_DEPS}: run scripts/build-web-deps.sh")
endif()

# clang in C++20 (GCC does not warn) finds RapidJSON 1.1.0's member-iterator comparisons
# ambiguous with their reversed forms; they are not.
add_compile_options(-Wno-ambiguous-reversed-operator)

function(plovantis_web_library target archive)
    if(NOT TARGET ${target})
        add_library(${target} STATIC IMPORTED GLOBAL)
        set_target_properties(${target} PROPERTIES
            IMPORTED_LOCATION ${PLOVANTIS_WEB_DEPS}/lib/${archive}
            INTERFACE_INCLUDE_DIRECTORIES "${PLOVANTIS_WEB_DEPS}/include;${ARGN}"
            INTERFACE_LINK_LIBRARIES "${PLOVANTIS_WEB_LINKS}")
    endif()
endfunction()

set(PLOVANTIS_WEB_LINKS)
plovantis_web_library(SDL2::SDL2 libSDL2.a ${PLOVANTIS_WEB_DEPS}/include/SDL2)
plovantis_web_library(plovantis_web_freetype libfreetype.a ${PLOVANTIS_WEB_DEPS}/include/freetype2)
set(PLOVANTIS_WEB_LINKS SDL2::SDL2)
plovantis_web_library(SDL2_image::SDL2_image libSDL2_image.a)
plovantis_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
set(PLOVANTIS_WEB_LINKS SDL2::SDL2 plovantis_web_freetype)
plovantis_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a)
set(PLOVANTIS_WEB_LINKS)
plovantis_web_library(pugixml::pugixml libpugixml.a)

# find_package(<name> CONFIG) in the component folders finds these targets through the small
# configs beside this file.
foreach(package SDL2 SDL2_image SDL2_mixer SDL2_ttf pugixml)
    set(${package}_DIR ${CMAKE_CURRENT_LIST_DIR}/config CACHE PATH "" FORCE)
endforeach()
