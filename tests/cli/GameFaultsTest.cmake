# plovantis given what a hostile user or a failing machine gives it: outputs that would destroy
# something, a second copy on a running copy's files, a full disk, signals, a missing stage, a
# wrong resource folder; and two identical runs from the title, which must agree.
# Variables: GAME, RESOURCES, WORK (see CommandLineSupport.cmake).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/CommandLineSupport.cmake)

# Progress to protect, and a touch script.
file(WRITE ${WORK}/none.touches "# nothing pressed\n")
expect_run(seed-progress 0 "\"outcome\":\"killed\"" --stage 1 --touches ${WORK}/none.touches
    --data-dir ${WORK}/data)
file(SHA256 ${WORK}/data/settings.json progress_before)
file(WRITE ${WORK}/play.touches "1 down\n1.2 up\n")

# Refused before anything is written, one message, status 2: "case|pattern|arguments...".
set(refusals
    "frame time 1e-300|--frame-time needs a frame time in seconds from 0.000001 to 0.1|--virtual-clock|--frame-time|1e-300"
    "frame time 0|--frame-time needs a frame time|--frame-time|0"
    "frame time below 1 us|--frame-time needs a frame time|--frame-time|9e-7"
    "frame time too long|--frame-time needs a frame time|--frame-time|1e300"
    "frame time nan|--frame-time needs a frame time|--frame-time|nan"
    "bmp screenshot|--screenshot-at 1:x.bmp: a screenshot is a PNG \\(.png\\) or a JPEG|--screenshot-at|1:x.bmp"
    "jpeg screenshot of another name|a screenshot is a PNG|--screenshot-at|1:${WORK}/shot.jpe"
    "negative seed|--seed needs a whole number of 0 or more|--seed|-1"
    "trace onto the progress|--trace ${WORK}/data/settings.json: is inside the data folder|--stage|1|--autoplay|--data-dir|${WORK}/data|--trace|${WORK}/data/settings.json"
    "audio onto the lock|--audio-out ${WORK}/data/settings.lock: is inside the data folder|--stage|1|--autoplay|--data-dir|${WORK}/data|--audio-out|${WORK}/data/settings.lock"
    "screenshot into the resources|is inside the resource folder|--data-dir|${WORK}/data|--screenshot-at|1:${RESOURCES}/images/x.png"
    "trace onto the touch script|--trace ${WORK}/play.touches: is the touch script|--stage|1|--touches|${WORK}/play.touches|--data-dir|${WORK}/data|--trace|${WORK}/play.touches"
    "one file twice|--trace ${WORK}/out.raw: is the same file as --audio-out ${WORK}/sub/../out.raw|--stage|1|--autoplay|--data-dir|${WORK}/data|--trace|${WORK}/out.raw|--audio-out|${WORK}/sub/../out.raw"
    "screenshot into no folder|--screenshot-at /nonexistent/dir/x.png: its folder /nonexistent/dir does not exist|--data-dir|${WORK}/data|--screenshot-at|1:/nonexistent/dir/x.png"
    "no resources|/nonexistent does not hold the game's resources|--resources|/nonexistent")
file(MAKE_DIRECTORY ${WORK}/sub)
foreach(case IN LISTS refusals)
    string(REPLACE "|" ";" parts "${case}")
    list(POP_FRONT parts name expected)
    expect_run("refused: ${name}" 2 "${expected}" ${parts})
    count_matches("plovantis: " "${last_output}" lines)
    if(NOT lines EQUAL 1)
        message(FATAL_ERROR "refused: ${name}: ${lines} messages, expected one:\n${last_output}")
    endif()
endforeach()
file(SHA256 ${WORK}/data/settings.json progress_after)
if(NOT progress_after STREQUAL progress_before)
    message(FATAL_ERROR "a refused run changed the progress")
endif()
if(EXISTS ${WORK}/out.raw OR EXISTS ${WORK}/shot.jpe)
    message(FATAL_ERROR "a refused run wrote an output")
endif()

# --data-dir "" and an empty PLOVANTIS_DATA_DIR would be the player's own folder: refused.
execute_process(COMMAND ${GAME} --headless --data-dir "" RESULT_VARIABLE status
    ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 2 OR NOT err MATCHES "plovantis: --data-dir needs a folder")
    message(FATAL_ERROR "--data-dir \"\": status ${status}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env PLOVANTIS_DATA_DIR= ${GAME} --headless
    --quit-after 1 RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 2 OR NOT err MATCHES "PLOVANTIS_DATA_DIR needs a folder")
    message(FATAL_ERROR "PLOVANTIS_DATA_DIR=\"\": status ${status}\n${err}")
endif()

# A full disk under a picture or the recording: the reason on stderr, status 2, no "saved".
expect_run("screenshot on a full disk" 2 "cannot save /dev/full: No space left on device"
    --stage 1 --autoplay --data-dir ${WORK}/data-full1 --screenshot-at 1:/dev/full --quit-after 1.5)
if(last_output MATCHES "saved /dev/full")
    message(FATAL_ERROR "a picture on a full disk was reported as saved:\n${last_output}")
endif()
expect_run("recording on a full disk" 2 "cannot write /dev/full: No space left on device"
    --stage 1 --autoplay --data-dir ${WORK}/data-full2 --audio-out /dev/full --quit-after 1.5)

# A copy refused by the lock leaves the running copy's trace and recording whole: both equal
# those of the same run made alone. The refusal is said once.
set(run_args --stage 1 --autoplay --quit-after 10)
expect_run("alone" 0 "" ${run_args} --data-dir ${WORK}/alone --trace ${WORK}/alone.csv
    --audio-out ${WORK}/alone.raw)
execute_process(COMMAND sh -c "
\"$0\" --headless --verbose \"$@\" --data-dir '${WORK}/held' --trace '${WORK}/held.csv' \
    --audio-out '${WORK}/held.raw' >/dev/null 2>'${WORK}/held.err' &
first=$!
i=0
until grep -q 'launch count' '${WORK}/held.err' 2>/dev/null || [ $i -gt 1200 ]; do
    i=$((i + 1)); sleep 0.05
done
\"$0\" --headless \"$@\" --data-dir '${WORK}/held' --trace '${WORK}/held.csv' \
    --audio-out '${WORK}/held.raw' >'${WORK}/second.out' 2>'${WORK}/second.err'
echo $? >'${WORK}/second.status'
wait $first
echo $? >'${WORK}/held.status'
" ${GAME} ${run_args} TIMEOUT 600)
file(READ ${WORK}/second.status second_status)
file(READ ${WORK}/held.status held_status)
file(READ ${WORK}/second.err second_err)
string(STRIP "${second_status}" second_status)
string(STRIP "${held_status}" held_status)
count_matches("already in use" "${second_err}" refusals_said)
if(NOT second_status EQUAL 2 OR NOT refusals_said EQUAL 1 OR NOT held_status EQUAL 0)
    message(FATAL_ERROR "second copy: status ${second_status}, \"already in use\" "
        "${refusals_said} times (once expected); first copy: status ${held_status}\n${second_err}")
endif()
foreach(kind csv raw)
    file(SHA256 ${WORK}/alone.${kind} alone_hash)
    file(SHA256 ${WORK}/held.${kind} held_hash)
    if(NOT alone_hash STREQUAL held_hash)
        message(FATAL_ERROR "the running copy's .${kind} output was damaged by the refused copy")
    endif()
endforeach()
message(STATUS "second copy refused once; the first copy's outputs whole")

# SIGINT or SIGTERM during a run: "interrupted", 128 + the signal, no summary, and the progress
# file still a whole one (the run was not booked).
foreach(signal INT TERM)
    set(dir ${WORK}/signal-${signal})
    execute_process(COMMAND sh -c "
\"$0\" --headless --verbose --stage 1 --autoplay --data-dir '${dir}' >'${dir}.out' 2>'${dir}.err' &
pid=$!
i=0
until grep -q 'launch count' '${dir}.err' 2>/dev/null || [ $i -gt 1200 ]; do
    i=$((i + 1)); sleep 0.05
done
kill -${signal} $pid
wait $pid
" ${GAME} RESULT_VARIABLE status TIMEOUT 300)
    file(READ ${dir}.out out)
    file(READ ${dir}.err err)
    file(READ ${dir}/settings.json progress)
    if(signal STREQUAL "INT")
        set(expected 130)
    else()
        set(expected 143)
    endif()
    if(NOT status EQUAL expected OR NOT err MATCHES "plovantis: interrupted by SIG${signal}"
       OR out MATCHES "outcome" OR NOT progress MATCHES "LaunchCount"
       OR progress MATCHES "StageTrials_1")
        message(FATAL_ERROR "SIG${signal}: status ${status} (${expected} expected)\n"
            "stdout: ${out}\nprogress: ${progress}\n${err}")
    endif()
    message(STATUS "SIG${signal}: status ${status}, said, nothing booked")
endforeach()

# From the title (start, stage 1) on resources without STAGE_1.txt: the error on stderr, no run,
# nothing of stage 1 saved, the game goes on.
resources_with(nostage1 data/STAGE_1.txt "<missing>")
file(WRITE ${WORK}/to-stage-1.touches
    "3.0 down 160 96\n3.05 up 160 96\n5.0 down 160 411.5\n5.05 up 160 411.5\n"
    "7.0 down 160 240\n7.05 up 160 240\n8.0 down\n8.3 up\n")
expect_run("missing stage from the title" 0
    "stage file STAGE_1.txt not found or unreadable&&stage 1 of mode 0 could not be loaded"
    --resources ${WORK}/nostage1 --data-dir ${WORK}/nostage-data
    --touches ${WORK}/to-stage-1.touches --quit-after 12)
file(READ ${WORK}/nostage-data/settings.json progress)
if(progress MATCHES "StageTrials_1|BestRecord|InitialPlay_1")
    message(FATAL_ERROR "a stage that did not load was booked:\n${progress}")
endif()

# Headless the share button starts no program (a browser opener that would leave a mark is
# first on PATH): it is only logged.
file(MAKE_DIRECTORY ${WORK}/bin)
file(WRITE ${WORK}/bin/xdg-open "#!/bin/sh\ntouch '${WORK}/browser-started'\n")
file(CHMOD ${WORK}/bin/xdg-open PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE ${WORK}/share.touches "3.0 down 80 450\n3.05 up 80 450\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${WORK}/bin:$ENV{PATH}"
    ${GAME} --headless --verbose --data-dir ${WORK}/share-data --quit-after 4
    --touches ${WORK}/share.touches RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 120)
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
if(NOT status EQUAL 0 OR NOT err MATCHES "not opening https://twitter.com/intent/tweet"
   OR EXISTS ${WORK}/browser-started)
    message(FATAL_ERROR "headless share: status ${status} (a browser opener ran if "
        "${WORK}/browser-started exists)\n${err}")
endif()

# Two identical runs from the title give the same game (the clouds of the game screen are
# random): the same pictures; another --seed other clouds.
file(WRITE ${WORK}/title-flow.touches "3.0 down 160 96\n3.05 up 160 96\n5.0 down 160 411.5\n"
    "5.05 up 160 411.5\n7.0 down 160 240\n7.05 up 160 240\n")
foreach(run first second other)
    set(seed)
    if(run STREQUAL "other")
        set(seed --seed 5)
    endif()
    expect_run("from the title: ${run} run" 0 "" --data-dir ${WORK}/repeat-${run}
        --touches ${WORK}/title-flow.touches --screenshot-at 9.5:${WORK}/repeat-${run}.png
        --quit-after 9.6 ${seed})
    file(SHA256 ${WORK}/repeat-${run}.png ${run}_picture)
endforeach()
if(NOT first_picture STREQUAL second_picture)
    message(FATAL_ERROR "two identical runs from the title differ")
endif()
if(first_picture STREQUAL other_picture)
    message(FATAL_ERROR "--seed 5 gave the same clouds as the default seed")
endif()
message(STATUS "identical runs from the title agree; another seed differs")
file(REMOVE_RECURSE ${WORK})
