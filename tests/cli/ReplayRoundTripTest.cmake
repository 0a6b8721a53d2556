# A stored replay played by the game, the run the game recorded of it played again with
# --replay: the two traces are the same byte for byte, the recorded run is also the stage's
# best, and the replay changes nothing in the data folder (no trial, no best, no new run).
# Variables: GAME, RESOURCES, STAGES (assets/stages), WORK, STAGE, MODE, RATES (Hz, by commas).
string(REPLACE "," ";" RATES "${RATES}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_game name)
    execute_process(COMMAND ${GAME} --headless --resources ${RESOURCES} ${ARGN}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
    if(NOT status EQUAL 0 OR NOT out MATCHES "\"outcome\":\"cleared\"")
        message(FATAL_ERROR "${name}: exit status ${status}, expected a cleared run:\n${out}${err}")
    endif()
endfunction()

# Every file of a folder with its SHA-256, to compare a folder before and after.
function(folder_digest folder out_var)
    file(GLOB_RECURSE entries RELATIVE ${folder} ${folder}/*)
    list(SORT entries)
    set(digest)
    foreach(entry ${entries})
        file(SHA256 ${folder}/${entry} sha)
        list(APPEND digest "${entry}=${sha}")
    endforeach()
    set(${out_var} "${digest}" PARENT_SCOPE)
endfunction()

foreach(hz ${RATES})
    set(data ${WORK}/data-${hz})
    run_game("stage ${STAGE} mode ${MODE} at ${hz} Hz, played" --stage ${STAGE} --mode ${MODE}
        --touches ${STAGES}/replays/STAGE_${STAGE}_mode${MODE}.touches --display-hz ${hz}
        --trace ${WORK}/played-${hz}.csv --data-dir ${data})
    set(recorded ${data}/runs/last-000001.run)
    set(best ${data}/runs/best-stage${STAGE}-mode${MODE}.run)
    if(NOT EXISTS ${recorded} OR NOT EXISTS ${best})
        message(FATAL_ERROR "at ${hz} Hz the game recorded no run (or no best) in ${data}/runs")
    endif()
    file(READ ${recorded} text)
    if(NOT text MATCHES "^plovantis-run 1\ngame-version [^\n]+\nstage ${STAGE}\nmode ${MODE}\nstart-area 0\nstage-sha256 [0-9a-f]+\noutcome cleared\n")
        message(FATAL_ERROR "at ${hz} Hz the recorded run's header is not the run's:\n${text}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${recorded} ${best}
                    RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "at ${hz} Hz the first run of the stage is not kept as its best")
    endif()

    folder_digest(${data} before)
    run_game("stage ${STAGE} mode ${MODE} at ${hz} Hz, replayed" --replay ${recorded}
        --display-hz ${hz} --trace ${WORK}/replayed-${hz}.csv --data-dir ${data})
    folder_digest(${data} after)
    if(NOT before STREQUAL after)
        message(FATAL_ERROR "at ${hz} Hz the replay changed the data folder:\n"
                            "before: ${before}\nafter:  ${after}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/played-${hz}.csv
                            ${WORK}/replayed-${hz}.csv RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "at ${hz} Hz the replay's trace is not the played run's "
                            "(${WORK}/played-${hz}.csv, ${WORK}/replayed-${hz}.csv)")
    endif()
    message(STATUS "stage ${STAGE} mode ${MODE} at ${hz} Hz: the replay's trace is the run's")
    file(REMOVE ${WORK}/played-${hz}.csv ${WORK}/replayed-${hz}.csv)
endforeach()
