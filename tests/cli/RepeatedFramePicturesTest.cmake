# Frames drawn exactly as the one before are not presented again: the picture on the screen
# must still be the frame's. Stored replays are played at 120 Hz (where about every second
# frame of a run is unchanged: the run steps every 1/90 s) with screenshots through the run,
# once as the game plays and once with --draw-every-frame; every picture must be the same file
# byte for byte (the same pixels: the writer is deterministic), and some of them must have
# been taken on repeated frames. Variables: GAME, RESOURCES, WORK (see CommandLineSupport.cmake).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/CommandLineSupport.cmake)

set(frame_time 0.008333333333333333)
# stage|screenshot times (seconds of the program clock; pairs one frame apart, so that one of
# each pair falls on a frame where the run did not step)|quit after
set(cases "1|1.0 1.005 2.5 2.505 3.5 3.505 5.0 5.005|5.05"
    "5|2.0 2.005 4.0 4.005 6.0 6.005|6.05")
set(repeated_shots 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 stage)
    list(GET parts 1 times)
    string(REPLACE " " ";" times "${times}")
    list(GET parts 2 quit)
    foreach(kind repeats every)
        set(shots "")
        foreach(t IN LISTS times)
            list(APPEND shots --screenshot-at "${t}:${WORK}/${kind}-${stage}-${t}.png")
        endforeach()
        set(extra "")
        if(kind STREQUAL "every")
            set(extra --draw-every-frame)
        endif()
        file(REMOVE_RECURSE ${WORK}/data-${kind}-${stage})
        expect_run("stage ${stage} (${kind})" 0 "saved" --stage ${stage} --autoplay --verbose
            --frame-time ${frame_time} --data-dir ${WORK}/data-${kind}-${stage} ${shots}
            --quit-after ${quit} ${extra})
        if(kind STREQUAL "repeats")
            count_matches("\\(a repeated frame\\)" "${last_output}" n)
            math(EXPR repeated_shots "${repeated_shots} + ${n}")
        else()
            count_matches("\\(a repeated frame\\)" "${last_output}" n)
            if(NOT n EQUAL 0)
                message(FATAL_ERROR "stage ${stage}: --draw-every-frame repeated ${n} frames")
            endif()
        endif()
    endforeach()
    foreach(t IN LISTS times)
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
            ${WORK}/repeats-${stage}-${t}.png ${WORK}/every-${stage}-${t}.png RESULT_VARIABLE differ)
        if(NOT differ EQUAL 0)
            message(FATAL_ERROR "stage ${stage} at ${t} s: the picture of the game as it plays "
                "is not the picture drawn on every frame")
        endif()
    endforeach()
endforeach()
if(repeated_shots LESS 3)
    message(FATAL_ERROR "only ${repeated_shots} pictures fell on repeated frames: the test "
        "does not see the repeats")
endif()
message(STATUS "${repeated_shots} pictures on repeated frames, all as drawn on every frame")
