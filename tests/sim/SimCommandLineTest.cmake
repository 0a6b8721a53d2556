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
string(REPEAT "x" 100000 long_word)
file(WRITE ${WORK}/huge.touches "1.0 ${long_word}\n")
set(bad_cases
    "unknown option|--bogus"
    "exactly one of|--mode|0"
    "--mode must be 0|--file|${FIXTURES}/tour.txt|--mode|2"
    "--dt needs|--file|${FIXTURES}/tour.txt|--dt|0"
    "nothing.txt: stage file not found|--file|${WORK}/nothing.txt"
    "malformed.txt: member 2 is missing|--file|${WORK}/malformed.txt"
    "notjson.txt: JSON error at byte 8: missing a member name|--file|${WORK}/notjson.txt"
    "--max-seconds 600 with --dt 1e-07 makes 6e\\+09 frames. at most 2147483647|--file|${FIXTURES}/tour.txt|--dt|1e-7"
    "--max-seconds 600 with --dt 1e-30 makes 6e\\+32 frames|--file|${FIXTURES}/tour.txt|--dt|1e-30"
    "--area 3 is beyond the last border of [^ ]*tour.txt \\(its areas are 0 to 2\\)|--file|${FIXTURES}/tour.txt|--area|3"
    "bad.touches: line 2: time 0.5 is earlier|--file|${FIXTURES}/tour.txt|--touches|${WORK}/bad.touches"
    "word.touches: line 3: \"press\" is neither down nor up|--file|${FIXTURES}/tour.txt|--touches|${WORK}/word.touches"
    "huge.touches: line 1: \"x+\"[.][.][.] \\(100000 bytes\\) is neither down nor up\n$|--file|${FIXTURES}/tour.txt|--touches|${WORK}/huge.touches"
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

# Another process holds the data folder (flock stands in for a second plovantis-sim): the run is
# refused at once and writes nothing there.
file(MAKE_DIRECTORY ${WORK}/busy)
execute_process(COMMAND flock -o ${WORK}/busy/settings.lock ${SIM} --file ${FIXTURES}/tour.txt
                        --touches ${FIXTURES}/tour.touches --data-dir ${WORK}/busy
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES
   "^[^\n]*data folder [^\n]*/busy is already in use by another process\n$")
    message(FATAL_ERROR "folder in use: exit status ${status}\n${out}${err}")
endif()
if(EXISTS ${WORK}/busy/settings.json)
    message(FATAL_ERROR "a refused run wrote into the folder in use")
endif()

# A data folder that cannot be written: the run goes through, but its new best distance is not
# saved, and says so (status 3, newBest false).
file(WRITE ${WORK}/not-a-folder "a file where the data folder should be")
expect_run("progress not saved" 3
    "\"outcome\":\"cleared\".*\"newBest\":false.*plovantis-sim: progress not saved: cannot write [^\n]*not-a-folder"
    --file ${FIXTURES}/tour.txt --touches ${FIXTURES}/tour.touches --data-dir ${WORK}/not-a-folder)

# Outputs on a full disk: the trace, then the summary itself.
expect_run("trace on a full disk" 3 "plovantis-sim: /dev/full: the trace could not be written"
    --file ${FIXTURES}/tour.txt --max-seconds 1 --trace /dev/full)
execute_process(COMMAND ${SIM} --file ${FIXTURES}/tour.txt --max-seconds 1 OUTPUT_FILE /dev/full
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 3 OR NOT err MATCHES "plovantis-sim: the summary could not be written")
    message(FATAL_ERROR "summary on a full disk: exit status ${status}\n${err}")
endif()

# Stopped by SIGINT or SIGTERM in the middle of a long run, the sim still removes its temporary
# data folder, and ends by that signal (the shell reports 128 + its number).
set(long_stage "{\"0\": 1")
set(grounds "")
foreach(x RANGE 0 900000 100000)
    string(APPEND grounds "\"${x}\": {\"1\": ${x}, \"2\": 100000, \"3\": 76},")
endforeach()
string(REGEX REPLACE ",$" "" grounds "${grounds}")
string(APPEND long_stage ", \"1\": {${grounds}}")
foreach(k RANGE 2 11)
    string(APPEND long_stage ", \"${k}\": {}")
endforeach()
string(APPEND long_stage ", \"12\": {\"1\": 0, \"2\": 0, \"3\": -1}")
string(APPEND long_stage ", \"13\": {\"0\": {\"1\": 0, \"2\": 1, \"3\": 0, \"4\": 0, \"6\": 0, \"8\": 0, \"9\": 0}}}")
file(WRITE ${WORK}/long.txt "${long_stage}")
file(MAKE_DIRECTORY ${WORK}/tmp)
foreach(signal INT TERM)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK}/tmp sh -c
                "\"$0\" --file \"$1\" --dt 0.0005 --max-seconds 86400 & pid=$!; sleep 1; ls \"$2\"; kill -${signal} $pid; wait $pid; echo status $?"
                ${SIM} ${WORK}/long.txt ${WORK}/tmp
        OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(signal STREQUAL "INT")
        set(expected "status 130")
    else()
        set(expected "status 143")
    endif()
    if(NOT out MATCHES "^plovantis-sim-[A-Za-z0-9]+\n${expected}\n$")
        message(FATAL_ERROR "SIG${signal}: expected a running sim's folder, then ${expected}:\n${out}${err}")
    endif()
    file(GLOB left ${WORK}/tmp/*)
    if(left)
        message(FATAL_ERROR "SIG${signal} left the temporary data folder behind: ${left}")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
