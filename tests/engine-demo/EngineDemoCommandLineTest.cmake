# Runs engine-demo as a person would and checks its exit status and output.
# Variables: DEMO (the binary), WORK (scratch folder, removed at the end).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tmp)

function(expect_run name expected_status expected_output)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK}/tmp ${DEMO} ${ARGN}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    if(NOT status EQUAL expected_status)
        message(FATAL_ERROR "${name}: exit status ${status}, expected ${expected_status}\n${out}${err}")
    endif()
    if(NOT expected_output STREQUAL "")
        string(REGEX MATCH "${expected_output}" found "${out}${err}")
        if(NOT found)
            message(FATAL_ERROR "${name}: output does not match '${expected_output}':\n${out}${err}")
        endif()
    endif()
endfunction()

expect_run(help 0 "^usage: engine-demo " --help)
# Bad options are refused at once with the usage, as by the other programs (status 2).
set(bad_cases
    "engine-demo: unknown option --bogus\nusage: engine-demo|--bogus"
    "unknown option extra\nusage:|--headless|extra"
    "--frame-time needs a frame time in seconds from 0.000001 to 0.1|--frame-time|-1"
    "--frame-time needs a frame time|--virtual-clock|--frame-time|1e-300"
    "--frame-time needs a frame time|--headless|--frame-time|5"
    "--data-dir needs a folder|--data-dir"
    "--quit-after needs a number|--quit-after"
    "--lang takes ja or en|--lang|fr"
    "--window wants WIDTHxHEIGHT|--window|big")
foreach(case IN LISTS bad_cases)
    string(REPLACE "|" ";" parts "${case}")
    list(POP_FRONT parts message_pattern)
    expect_run("bad option: ${message_pattern}" 2 "${message_pattern}" ${parts})
endforeach()

# A short headless run keeps its generated assets and settings in a temporary folder of its own
# and removes it when it ends.
expect_run(headless 0 "" --headless --quit-after 0.5)
file(GLOB left ${WORK}/tmp/*)
if(left)
    message(FATAL_ERROR "engine-demo left its temporary folder behind: ${left}")
endif()
file(REMOVE_RECURSE ${WORK})
