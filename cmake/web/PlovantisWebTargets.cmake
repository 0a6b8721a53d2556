# The web build's programs (included last from the top-level CMakeLists.txt when EMSCRIPTEN):
#   plovantis      the game as a web page in ${CMAKE_BINARY_DIR}/page (index.html, plovantis.js,
#                  .wasm, .data and its loader, the manifest, icons and the service worker)
#   plovantis-sim  the headless runner for node (the host's files through NODERAWFS)
# The resources come from a desktop build (PLOVANTIS_HOST_BUILD, the release preset's by
# default), whose asset compiler makes them; the page gets them with the vector font cut down
# to the characters the game's texts use.
set(PLOVANTIS_HOST_BUILD ${PROJECT_SOURCE_DIR}/build/release CACHE PATH
    "Desktop build whose Resources folder the web page packages")
set(page ${CMAKE_BINARY_DIR}/page)
set(web_source ${PROJECT_SOURCE_DIR}/web)

# Debian's python3 (python3-fonttools cuts the font), not another one first on PATH.
find_program(PLOVANTIS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT PLOVANTIS_PYTHON)
    find_program(PLOVANTIS_PYTHON python3 REQUIRED)
endif()

# Without these JavaScript helpers in the output Mix_OpenAudioDevice throws and no frame is
# drawn; the list comes from a file because Ninja would expand the $ of their names.
set(library_funcs ${CMAKE_CURRENT_LIST_DIR}/default-library-funcs.json)

if(TARGET plovantis)
    set_target_properties(plovantis PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX ".js")
    # The page's probe of the running game, for its tests (exported below).
    target_sources(plovantis PRIVATE ${PROJECT_SOURCE_DIR}/Classes/App/Web/WebPageProbe.cpp
                                     ${web_source}/game-pre.js)
    set_source_files_properties(${web_source}/game-pre.js PROPERTIES HEADER_FILE_ONLY ON)
    target_link_options(plovantis PRIVATE
        -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=67108864
        -sMAX_WEBGL_VERSION=2
        -sEXIT_RUNTIME=0
        -sFORCE_FILESYSTEM=1
        -lidbfs.js
        "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString"
        "-sEXPORTED_FUNCTIONS=_main,_plovantis_web_clock,_plovantis_web_step,_plovantis_web_probe"
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}
        --pre-js ${web_source}/game-pre.js)
    set_property(TARGET plovantis APPEND PROPERTY LINK_DEPENDS
        ${web_source}/game-pre.js ${library_funcs})

    # The host's resources, brought up to date by its own build (configured on first use).
    add_custom_target(plovantis_host_resources
        COMMAND ${CMAKE_COMMAND} -DHOST_BUILD=${PLOVANTIS_HOST_BUILD}
                -DSOURCE=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/HostResources.cmake
        COMMENT "Building the resources in ${PLOVANTIS_HOST_BUILD}"
        VERBATIM)
    # The page around the game: it runs after every link (the service worker's file list
    # carries the content hashes of what it caches).
    add_custom_target(plovantis_web_page ALL
        COMMAND ${PLOVANTIS_PYTHON} ${web_source}/assemble_page.py
                --source ${PROJECT_SOURCE_DIR} --resources ${PLOVANTIS_HOST_BUILD}/Resources
                --work ${CMAKE_BINARY_DIR}/page-work --page ${page}
                --file-packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
        DEPENDS plovantis plovantis_host_resources
        COMMENT "Assembling the web page in ${page}"
        VERBATIM)
endif()

# The real-number reader's readings, to compare with the desktop build's (tests/web).
add_executable(read-real-check ${PROJECT_SOURCE_DIR}/tests/web/read_real_check.cpp)
target_link_libraries(read-real-check PRIVATE plovantis_base)
set_target_properties(read-real-check PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                      ${CMAKE_BINARY_DIR}/tests/web)

foreach(node_program plovantis-sim read-real-check)
    set_target_properties(${node_program} PROPERTIES SUFFIX ".js")
    target_link_options(${node_program} PRIVATE
        -sENVIRONMENT=node
        -sNODERAWFS=1
        -sWASM_ASYNC_COMPILATION=0
        -sALLOW_MEMORY_GROWTH=1
        -sEXIT_RUNTIME=1)
endforeach()
