# Fails unless LIBRARY's dynamic symbol table defines (in its text) the entry points the
# phone's Java side finds by name: JNI_OnLoad, SDL_main and the three video reports.
find_program(NM nm REQUIRED)
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm -D ${LIBRARY} failed")
endif()
set(wanted
    JNI_OnLoad
    SDL_main
    Java_jp_quenlor_Plovantis_VideoAdActivity_reportVideoAdAvailable
    Java_jp_quenlor_Plovantis_VideoAdActivity_didVideoAdShowFinish
    Java_jp_quenlor_Plovantis_VideoAdActivity_reportVideoAdClosed)
set(missing)
foreach(name ${wanted})
    string(REGEX MATCH "[0-9a-f]+ T ${name}\n" line "${symbols}")
    if(line)
        string(STRIP "${line}" line)
        message(STATUS "exported: ${line}")
    else()
        list(APPEND missing ${name})
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "${LIBRARY} does not export: ${missing}")
endif()
