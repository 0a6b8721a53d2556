# plovantis_add_component(<folder> [<binary folder>])
# add_subdirectory for a component the build lists: a listed folder without its CMakeLists.txt
# is a configure error naming it (a missing file must not drop a library or its tests quietly).
function(plovantis_add_component folder)
    cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE path)
    if(NOT EXISTS ${path}/CMakeLists.txt)
        message(FATAL_ERROR "component ${folder}: ${path}/CMakeLists.txt is missing "
                            "(restore it, or take the folder out of the list that names it)")
    endif()
    add_subdirectory(${path} ${ARGN})
endfunction()
