# The include check of one target's files against the layer table, run by the build before
# the target compiles (cmake/PlovantisLayers.cmake) and by tests/layers:
#
#   cmake -DROOT=<source folder> -DTABLE=<layers.txt> -DFILES=<file listing paths, one a line>
#         [-DSTAMP=<file written when all is well>] -P CheckLayerIncludes.cmake
#   cmake -DROOT=... -DTABLE=... -DALL=ON -P CheckLayerIncludes.cmake   (every file of the tree)
#
# Paths are relative to ROOT. An include resolves as the compiler would find it (the
# repository root, then the including file's folder); an unresolved one is judged by its own
# path. Prints one line per include that its file's layer may not use, naming the rule, and
# fails when there is one.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LayerTable.cmake)
plovantis_read_layer_table(${TABLE})

if(ALL)
    set(files)
    foreach(top Engine Classes src tools)
        file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${top}/*.h ${ROOT}/${top}/*.cpp
             ${ROOT}/${top}/*.inl)
        list(APPEND files ${found})
    endforeach()
else()
    file(STRINGS ${FILES} files)
endif()

set(problems 0)
set(checked 0)
foreach(file IN LISTS files)
    plovantis_layer_of(mine ${file})
    if(mine STREQUAL "")
        continue()
    endif()
    math(EXPR checked "${checked} + 1")
    set(allowed ${mine} ${PLOVANTIS_LAYER_USES_${mine}})
    list(JOIN PLOVANTIS_LAYER_USES_${mine} ", " rule)
    if(rule STREQUAL "")
        set(rule "may include no other layer")
    else()
        set(rule "may include only ${rule}")
    endif()
    get_filename_component(folder ${file} DIRECTORY)
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" target
               "${line}")
        set(theirs "")
        if(target MATCHES "^(SDL[_A-Za-z0-9]*\\.h|SDL2/.*)$")
            if(NOT mine IN_LIST PLOVANTIS_SDL_LAYERS)
                set(theirs "SDL")
            endif()
        else()
            set(resolved "")
            if(EXISTS ${ROOT}/${target} AND NOT IS_DIRECTORY ${ROOT}/${target})
                set(resolved ${target})
            elseif(NOT folder STREQUAL "" AND EXISTS ${ROOT}/${folder}/${target})
                cmake_path(SET resolved NORMALIZE "${folder}/${target}")
            elseif(target MATCHES "^(Engine|Classes|src|tools)/")
                set(resolved ${target})
            endif()
            if(NOT resolved STREQUAL "")
                plovantis_layer_of(layer ${resolved})
                if(NOT layer STREQUAL "" AND NOT layer IN_LIST allowed)
                    set(theirs ${layer})
                endif()
            endif()
        endif()
        if(NOT theirs STREQUAL "")
            # file(STRINGS) gives no line numbers: count the lines before the offending one.
            file(READ ${ROOT}/${file} text)
            string(FIND "${text}" "${line}" at)
            string(SUBSTRING "${text}" 0 ${at} before)
            string(REGEX MATCHALL "\n" breaks "${before}")
            list(LENGTH breaks number)
            math(EXPR number "${number} + 1")
            message("${file}:${number}: layer ${mine} ${rule}: it includes ${target} "
                    "(${theirs})")
            math(EXPR problems "${problems} + 1")
        endif()
    endforeach()
endforeach()

if(problems GREATER 0)
    message(FATAL_ERROR "${problems} include(s) break the layers of ${TABLE} "
                        "(docs/architecture.md)")
endif()
if(STAMP)
    file(WRITE ${STAMP} "${checked} files keep their layers\n")
endif()
if(ALL)
    message(STATUS "${checked} files keep their layers")
endif()
