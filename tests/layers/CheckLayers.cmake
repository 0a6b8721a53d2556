# Checks that each lower layer includes nothing above it: the engine base, the run simulation
# and the engine scene never include SDL or a layer above them. Run with
#   cmake -DROOT=<source folder> -P CheckLayers.cmake
# Prints each offending include (file:line) and fails when there is one.

set(simulation_services
    Classes/Common/CommonFunction Classes/Common/KeyRoles Classes/Common/MenuFocus
    Classes/Common/ModalLayer Classes/Common/PictureButton Classes/Common/PlayerNotice
    Classes/Common/SaveNotice Classes/Common/SheetHold Classes/Game/Manager/SoundManager)

# Files of a layer: every .h/.cpp/.inl under the folders, minus the excluded stems.
function(layer_files out)
    cmake_parse_arguments(L "" "" "FOLDERS;EXCLUDE" ${ARGN})
    set(files)
    foreach(folder ${L_FOLDERS})
        file(GLOB found RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp
             ${ROOT}/${folder}/*.inl)
        list(APPEND files ${found})
    endforeach()
    foreach(stem ${L_EXCLUDE})
        list(FILTER files EXCLUDE REGEX "^${stem}\\.")
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

set(problems 0)
# Reports includes of `files` that match `forbidden` (a regular expression on the include).
function(check layer forbidden)
    foreach(file ${ARGN})
        file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${lines})
            if(line MATCHES "${forbidden}")
                message(STATUS "${layer}: ${file} includes ${line}")
                math(EXPR problems "${problems} + 1")
            endif()
        endforeach()
    endforeach()
    set(problems ${problems} PARENT_SCOPE)
endfunction()

set(sdl "[<\"]SDL[_.a-zA-Z0-9]*\\.h[>\"]|[<\"]SDL2/")
set(above_base "\"(Engine/Scene|Engine/Platform|Classes|tools|src)/")
set(above_scene "\"(Engine/Platform|Classes|tools|src)/")
set(services_pattern "")
foreach(stem ${simulation_services})
    string(APPEND services_pattern "|${stem}\\.h")
endforeach()
set(above_simulation
    "\"(Engine/Scene|Engine/Platform|tools|src|Classes/Game/Layers|Classes/Scenes|Classes/Native|Classes/VideoAd|Classes/App)/|\"(${services_pattern})\"")
string(REPLACE "(|" "(" above_simulation "${above_simulation}")

layer_files(base FOLDERS Engine/Base)
layer_files(simulation FOLDERS Classes/Game/Data Classes/Game/Manager Classes/Common
            EXCLUDE ${simulation_services})
layer_files(scene FOLDERS Engine/Scene)
check("engine base" "${sdl}|${above_base}" ${base})
check("simulation" "${sdl}|${above_simulation}" ${simulation})
check("engine scene" "${sdl}|${above_scene}" ${scene})

if(problems GREATER 0)
    message(FATAL_ERROR "${problems} include(s) cross a layer upward")
endif()
list(LENGTH base nb)
list(LENGTH simulation ns)
list(LENGTH scene nc)
message(STATUS "layers kept: ${nb} engine base, ${ns} simulation, ${nc} engine scene files")
