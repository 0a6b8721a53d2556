# The game above the simulation: services, the screens and the application object, each in a
# library of its own so a test links exactly the code the game runs. Included from
# Classes/CMakeLists.txt when the engine scene is built.

# Shared services: sound, common helpers and the modal layer (the bridge has its own library).
add_library(plovantis_services STATIC
    Common/CommonFunction.cpp
    Common/MenuFocus.cpp
    Common/ModalLayer.cpp
    Common/PictureButton.cpp
    Common/PlayerNotice.cpp
    Common/SaveNotice.cpp
    Common/SheetHold.cpp
    Game/Manager/SoundManager.cpp
)
target_link_libraries(plovantis_services PUBLIC plovantis_simulation plovantis_scene)
if(TARGET plovantis_bridge)
    target_link_libraries(plovantis_services PUBLIC plovantis_bridge)
endif()

# One library per folder of the game screen's parts; a folder's library appears once it has
# sources. Each links the services and the parts it is listed with.
function(plovantis_game_part name folder)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC plovantis_services ${ARGN})
    endif()
endfunction()

plovantis_game_part(plovantis_layers_objects Game/Layers/Objects)
plovantis_game_part(plovantis_layers_player Game/Layers/Player)
plovantis_game_part(plovantis_layers_backgrounds Game/Layers/Backgrounds)
plovantis_game_part(plovantis_layers_hud Game/Layers/Hud)
plovantis_game_part(plovantis_layers_overlays Game/Layers/Overlays)
if(TARGET plovantis_layers_overlays AND TARGET plovantis_layers_objects)
    # The stage-clear picture stands on a ground node.
    target_link_libraries(plovantis_layers_overlays PUBLIC plovantis_layers_objects)
endif()

# The game: the game screen and game layer, the other screens and the application object, in
# one library (they call each other: a run ends on the ending screen, whose retry starts a run).
set(PLOVANTIS_GAME_PART_LIBRARIES)
foreach(part objects player backgrounds hud overlays)
    if(TARGET plovantis_layers_${part})
        list(APPEND PLOVANTIS_GAME_PART_LIBRARIES plovantis_layers_${part})
    endif()
endforeach()
file(GLOB PLOVANTIS_GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Game/Layers/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/Scenes/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/App/*.cpp)
if(PLOVANTIS_GAME_SOURCES)
    add_library(plovantis_game STATIC ${PLOVANTIS_GAME_SOURCES})
    target_link_libraries(plovantis_game PUBLIC plovantis_services ${PLOVANTIS_GAME_PART_LIBRARIES})
endif()
