# Runs plovantis-sim as a person would and checks its exit status and output.
# Variables: SIM (the binary), FIXTURES (fixture folder), WORK (scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

function(expect_run name expected_status expected_output)
    execute_process(COMMAND ${SIM} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT status EQUAL expected_status)
        message(FATAL_ERROR "${name}: exit status ${status}, expected ${expected_status}\n${out}${err}")
    endif()
    string(REGEX MATCH "${expected_output}" found "${out}${err}")
    if(NOT found)
        message(FATAL_ERROR "${name}: output does not match '${expected_output}':\n${out}${err}")
    endif()
    set(last_output "${out}" PARENT_SCOPE)
endfunction()

expect_run(cleared 0 "\"outcome\":\"cleared\".*\"areasPassed\":2.*\"newBest\":true"
    --file ${FIXTURES}/tour.txt --touches ${FIXTURES}/tour.touches --data-dir ${WORK}/data
    --trace ${WORK}/trace.csv)
file(STRINGS ${WORK}/trace.csv trace LIMIT_COUNT 2)
list(GET trace 0 header)
if(NOT header STREQUAL "frame,time,x,y,velocityY,actionType,movieType,movieStatus,scrolled")
    message(FATAL_ERROR "trace header: ${header}")
endif()
list(GET trace 1 first)
if(NOT first STREQUAL "0,0,-7,190,0,0,0,0,0")
    message(FATAL_ERROR "first trace line: ${first}")
endif()
if(NOT EXISTS ${WORK}/data/settings.json)
    message(FATAL_ERROR "the best distance was not saved in --data-dir")
endif()

# The saved best distance is not beaten by a shorter run.
expect_run(killed 0 "\"outcome\":\"killed\".*\"damage\":\\{\"x\":[0-9.]+,\"y\":144.5\\}.*\"newBest\":false"
    --file ${FIXTURES}/tour.txt --data-dir ${WORK}/data)
expect_run(timeout 0 "\"outcome\":\"timeout\".*\"frames\":60,"
    --file ${FIXTURES}/tour.txt --max-seconds 1)
expect_run(extreme 0 "\"mode\":1,\"outcome\":\"cleared\""
    --file ${FIXTURES}/tour.txt --mode 1 --touches ${FIXTURES}/tour_mode1.touches)

file(WRITE ${WORK}/bad.touches "1.0 down\n0.5 up\n")
file(WRITE ${WORK}/word.touches "# fine\n\n1.0 press\n")
file(WRITE ${WORK}/malformed.txt "{\"0\": 1, \"1\": {}}")
file(WRITE ${WORK}/notjson.txt "{\"0\": 1,}")
file(MAKE_DIRECTORY ${WORK}/untouched)
set(bad_cases
    "unknown option|--bogus"
    "exactly one of|--mode|0"
    "--mode must be 0|--file|${FIXTURES}/tour.txt|--mode|2"
    "--dt needs|--file|${FIXTURES}/tour.txt|--dt|0"
    "nothing.txt: stage file not found|--file|${WORK}/nothing.txt"
    "malformed.txt: member 2 is missing|--file|${WORK}/malformed.txt"
    "notjson.txt: not a JSON object|--file|${WORK}/notjson.txt"
    "bad.touches: line 2: time 0.5 is earlier|--file|${FIXTURES}/tour.txt|--touches|${WORK}/bad.touches"
    "word.touches: line 3: \"press\" is neither down nor up|--file|${FIXTURES}/tour.txt|--touches|${WORK}/word.touches"
    "missing.touches: cannot be read|--file|${FIXTURES}/tour.txt|--touches|${WORK}/missing.touches")
foreach(case IN LISTS bad_cases)
    string(REPLACE "|" ";" parts "${case}")
    list(POP_FRONT parts message_pattern)
    expect_run("bad input: ${message_pattern}" 2 "${message_pattern}" ${parts}
        --data-dir ${WORK}/untouched)
endforeach()
file(GLOB written ${WORK}/untouched/*)
if(written)
    message(FATAL_ERROR "bad input wrote to the data folder: ${written}")
endif()
