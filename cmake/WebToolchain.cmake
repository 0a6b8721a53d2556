# The web build's toolchain: Debian's Emscripten, with the libraries of
# scripts/build-web-deps.sh (build/web-deps/prefix) as the only place to find dependencies.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# NodeSource's node does not search /usr/share/nodejs, where Debian's node-acorn (emcc's
# JavaScript optimiser) lives: for the configure checks here, for compiling and linking through
# the launchers.
set(ENV{NODE_PATH} "/usr/share/nodejs")
set(plovantis_web_env env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER ${plovantis_web_env})
set(CMAKE_CXX_COMPILER_LAUNCHER ${plovantis_web_env})
set(CMAKE_C_LINKER_LAUNCHER ${plovantis_web_env})
set(CMAKE_CXX_LINKER_LAUNCHER ${plovantis_web_env})

get_filename_component(plovantis_web_source ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(PLOVANTIS_WEB_DEPS ${plovantis_web_source}/build/web-deps/prefix CACHE PATH
    "Prefix of the web build's libraries (scripts/build-web-deps.sh)")
list(APPEND CMAKE_FIND_ROOT_PATH ${PLOVANTIS_WEB_DEPS})
