# The per-update trace of every stored replay, played by plovantis-sim on an exact display of 60
# and of 120 Hz, against the SHA-256 figures of golden-traces.txt: any change to what a run does
# (a position, a speed, an animation state, one update more or less) changes a figure, in every
# build alike, so a drift that all builds share still fails here.
#
# Checking (one stage and mode, both rates; the ctest cases):
#   cmake -DSIM=<plovantis-sim> -DSTAGES=<assets/stages> -DTABLE=<golden-traces.txt>
#         -DWORK=<scratch folder> -DSTAGE=N -DMODE=M -P GoldenTraces.cmake
# Writing the table again, after a change meant to alter the runs (every stage, mode and rate):
#   cmake -DSIM=<plovantis-sim> -DSTAGES=<assets/stages> -DTABLE=<golden-traces.txt>
#         -DWORK=<scratch folder> -DWRITE=ON -P GoldenTraces.cmake
cmake_minimum_required(VERSION 3.25)
set(rates 60 120)

# Plays the replay of stage ${stage} in mode ${mode} at ${hz} Hz; sets <out_var> to its trace's
# SHA-256.
function(trace_sha256 stage mode hz out_var)
    set(trace ${WORK}/STAGE_${stage}_mode${mode}_${hz}.csv)
    execute_process(
        COMMAND ${SIM} --file ${STAGES}/STAGE_${stage}.txt --mode ${mode} --display-hz ${hz}
                --touches ${STAGES}/replays/STAGE_${stage}_mode${mode}.touches --trace ${trace}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT out MATCHES "\"outcome\":\"cleared\"")
        message(FATAL_ERROR "stage ${stage} mode ${mode} at ${hz} Hz: exit status ${status}, "
                            "expected a cleared run:\n${out}${err}")
    endif()
    file(SHA256 ${trace} sha)
    file(REMOVE ${trace})
    set(${out_var} ${sha} PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${WORK})

if(WRITE)
    set(table "# SHA-256 of plovantis-sim's --trace of each stored replay on an exact display\n")
    string(APPEND table "# (--display-hz), checked by tests/sim/GoldenTraces.cmake in every build.\n")
    string(APPEND table "# Written by that script with -DWRITE=ON (see its head or the README).\n")
    string(APPEND table "# stage mode hz sha256\n")
    foreach(stage RANGE 1 8)
        foreach(mode 0 1)
            foreach(hz ${rates})
                trace_sha256(${stage} ${mode} ${hz} sha)
                string(APPEND table "${stage} ${mode} ${hz} ${sha}\n")
            endforeach()
        endforeach()
    endforeach()
    file(WRITE ${TABLE} "${table}")
    message(STATUS "wrote ${TABLE}")
    return()
endif()

# The table: one line "stage mode hz sha256" for each of the 8 x 2 x 2 runs, nothing else.
file(STRINGS ${TABLE} lines REGEX "^[^#]")
set(keys)
foreach(line IN LISTS lines)
    set(digits 0)
    if(line MATCHES "^([1-8]) ([01]) ([0-9]+) ([0-9a-f]+)$")
        string(LENGTH "${CMAKE_MATCH_4}" digits)
    endif()
    if(NOT digits EQUAL 64)
        message(FATAL_ERROR "${TABLE}: not a line \"stage mode hz sha256\": ${line}")
    endif()
    set(key ${CMAKE_MATCH_1}_${CMAKE_MATCH_2}_${CMAKE_MATCH_3})
    if(key IN_LIST keys)
        message(FATAL_ERROR "${TABLE}: stage ${CMAKE_MATCH_1} mode ${CMAKE_MATCH_2} at ${CMAKE_MATCH_3} Hz appears twice")
    endif()
    list(APPEND keys ${key})
    set(expected_${key} ${CMAKE_MATCH_4})
endforeach()
list(LENGTH keys count)
if(NOT count EQUAL 32)
    message(FATAL_ERROR "${TABLE}: ${count} figures, expected one per stage (8), mode (2) and rate (60, 120)")
endif()

foreach(hz ${rates})
    set(key ${STAGE}_${MODE}_${hz})
    if(NOT DEFINED expected_${key})
        message(FATAL_ERROR "${TABLE}: no figure for stage ${STAGE} mode ${MODE} at ${hz} Hz")
    endif()
    trace_sha256(${STAGE} ${MODE} ${hz} sha)
    if(NOT sha STREQUAL expected_${key})
        message(FATAL_ERROR
            "stage ${STAGE} mode ${MODE} at ${hz} Hz: the trace's SHA-256 is ${sha}, the table "
            "says ${expected_${key}}: the run has changed. If the change is meant, write the "
            "table again (-DWRITE=ON, see tests/sim/GoldenTraces.cmake) and say why in the commit.")
    endif()
endforeach()
