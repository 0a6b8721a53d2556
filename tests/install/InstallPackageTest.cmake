# Builds the game's .deb with CPack, unpacks it into a temporary root with dpkg -x, checks
# that the game, its resources, the replays, the desktop entry and every icon are in their
# places, and runs the installed game headless from there to a cleared stage 1.
# Variables: CPACK (the cpack command), CONFIG (the build's CPackConfig.cmake), WORK (scratch
# folder), ICON_SIZES (the built icon sizes, comma-separated).
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG dpkg)
if(NOT DPKG_DEB OR NOT DPKG)
    message("skipped: dpkg-deb not installed")
    cmake_language(EXIT 77)
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${CPACK} -G DEB --config ${CONFIG} -B ${WORK}/package
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack: status ${status}\n${out}${err}")
endif()
file(GLOB debs ${WORK}/package/plovantis_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages, not one: ${debs}\n${out}")
endif()
list(GET debs 0 deb)
message(STATUS "package: ${deb}")

execute_process(COMMAND ${DPKG_DEB} --info ${deb} OUTPUT_VARIABLE info RESULT_VARIABLE status)
execute_process(COMMAND ${DPKG_DEB} --contents ${deb} OUTPUT_VARIABLE contents)
file(WRITE ${WORK}/contents.txt "${contents}")
message(STATUS "control:\n${info}")
foreach(field "Package: plovantis" "Section: games" "Depends: [^\n]*libsdl2-2.0-0")
    if(NOT info MATCHES "${field}")
        message(FATAL_ERROR "the package's control has no '${field}':\n${info}")
    endif()
endforeach()

set(root ${WORK}/root)
execute_process(COMMAND ${DPKG} -x ${deb} ${root} RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg -x: status ${status}: ${err}")
endif()
set(share ${root}/usr/share)
set(expected
    usr/bin/plovantis
    usr/share/plovantis/data/STAGE_1.txt
    usr/share/plovantis/data/STAGE_8.txt
    usr/share/plovantis/data/replays/STAGE_1_mode0.touches
    usr/share/plovantis/data/replays/STAGE_8_mode1.touches
    usr/share/plovantis/images/main_gameimage.png
    usr/share/plovantis/images/main_gameimage.plist
    usr/share/plovantis/fonts/main_font.ttf
    usr/share/plovantis/fonts/number_font.fnt
    usr/share/plovantis/sounds/BGM_InGame.mp3
    usr/share/plovantis/sounds/SE_Jump.wav
    usr/share/applications/plovantis.desktop)
string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")
foreach(size ${ICON_SIZES})
    list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/plovantis.png)
endforeach()
foreach(file ${expected})
    if(NOT EXISTS ${root}/${file})
        message(FATAL_ERROR "not installed: /${file}\npackage contents:\n${contents}")
    endif()
endforeach()
file(READ ${share}/applications/plovantis.desktop entry)
foreach(line "Type=Application" "Exec=plovantis" "Icon=plovantis" "Categories=Game;")
    if(NOT entry MATCHES "\n${line}")
        message(FATAL_ERROR "desktop entry without '${line}':\n${entry}")
    endif()
endforeach()
# Nothing of the build or the sources inside: every file under /usr.
string(REGEX MATCHALL "[^\n]+\n" lines "${contents}")
foreach(line ${lines})
    if(NOT line MATCHES " \\./usr/")
        message(FATAL_ERROR "a file outside /usr in the package: ${line}")
    endif()
endforeach()

# The installed game, from the unpacked root: it finds its resources beside itself.
unset(ENV{PLOVANTIS_RESOURCES})
execute_process(COMMAND ${root}/usr/bin/plovantis --headless --stage 1 --autoplay --verbose
                        --data-dir ${WORK}/data
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
file(WRITE ${WORK}/run.txt "status ${status}\n${out}${err}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed game: status ${status}\n${out}${err}")
endif()
if(NOT out MATCHES "\"stage\":1,\"mode\":0,\"outcome\":\"cleared\"")
    message(FATAL_ERROR "the installed game did not clear stage 1:\n${out}")
endif()
if(NOT err MATCHES "resources in ${share}/plovantis")
    message(FATAL_ERROR "the installed game did not read its installed resources:\n${err}")
endif()
message(STATUS "installed run: ${out}")
