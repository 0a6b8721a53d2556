# plovantis --replay given what a hostile user gives it, and runs kept in data folders that
# cannot keep them: each one clear message and a known status, never a crash or lost progress.
# Variables: GAME, RESOURCES, STAGES (assets/stages), WORK (see CommandLineSupport.cmake).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/CommandLineSupport.cmake)

# A short run to play with: stage 1 without a touch falls into the first pit; one press makes
# the recording hold a touch.
file(WRITE ${WORK}/one.touches "1 down\n1.2 up\n")
expect_run(record 0 "\"outcome\":\"killed\"" --stage 1 --touches ${WORK}/one.touches
    --data-dir ${WORK}/data --trace ${WORK}/played.csv)
set(run ${WORK}/data/runs/last-000001.run)
file(READ ${run} text)
if(NOT text MATCHES "\ntouches 2\n[0-9.]+ down [0-9.]+ [0-9.]+\n[0-9.]+ up [0-9.]+ [0-9.]+\nend\n$")
    message(FATAL_ERROR "the recorded run does not hold its two touches:\n${text}")
endif()

# Played again: the same killed run, the same trace, and the data folder left as it was.
file(SHA256 ${WORK}/data/settings.json settings_before)
file(GLOB kept_before ${WORK}/data/runs/*)
expect_run(replay 0 "\"outcome\":\"killed\".*\"newBest\":false" --replay ${run}
    --data-dir ${WORK}/data --trace ${WORK}/replayed.csv)
file(SHA256 ${WORK}/data/settings.json settings_after)
file(GLOB kept ${WORK}/data/runs/*)
list(LENGTH kept kept_count)
if(NOT settings_before STREQUAL settings_after OR NOT kept STREQUAL kept_before
   OR NOT kept_count EQUAL 3)
    message(FATAL_ERROR "the replay changed the data folder (${kept_count} files in runs):\n${kept}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/played.csv ${WORK}/replayed.csv
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "the replay of the killed run is not the run")
endif()

# The same stage text in a file of its own plays; one byte more is another stage file.
file(READ ${RESOURCES}/data/STAGE_1.txt stage_text)
file(WRITE ${WORK}/same.txt "${stage_text}")
expect_run(same-stage-file 0 "\"outcome\":\"killed\"" --replay ${run} --file ${WORK}/same.txt
    --data-dir ${WORK}/data)
file(WRITE ${WORK}/changed.txt "${stage_text} ")
expect_run(changed-stage-file 2 "last-000001.run: the run was recorded on another stage file"
    --replay ${run} --file ${WORK}/changed.txt --data-dir ${WORK}/data)

# Broken run files: one message naming the fault, status 2, nothing played.
string(LENGTH "${text}" length)
math(EXPR half "${length} / 2")
string(SUBSTRING "${text}" 0 ${half} truncated)
file(WRITE ${WORK}/truncated.run "${truncated}")
string(REPLACE "\nstage 1\n" "\nstage 99\n" stage99 "${text}")
file(WRITE ${WORK}/stage99.run "${stage99}")
string(REPLACE "\nmode 0\n" "\nmode 7\n" mode7 "${text}")
file(WRITE ${WORK}/mode7.run "${mode7}")
string(REPLACE "plovantis-run 1" "plovantis-run 9" format9 "${text}")
file(WRITE ${WORK}/format9.run "${format9}")
string(REGEX REPLACE "\ndistance [0-9.]+\n" "\ndistance lots\n" badnumber "${text}")
file(WRITE ${WORK}/badnumber.run "${badnumber}")
string(REPEAT "0123456789abcdef" 131072 two_mib)
file(WRITE ${WORK}/huge.run "${text}${two_mib}")
set(refusals
    "truncated|truncated.run is truncated"
    "stage 99|stage99.run line 3: \"99\" is not a stage \\(1 to 8\\)"
    "mode 7|mode7.run line 4: \"7\" is not a mode"
    "format|format9.run is not a run file: its first line is \"plovantis-run 9\""
    "bad number|badnumber.run line 8: \"lots\" is not a distance"
    "2 MiB|huge.run is 2097[0-9]+ bytes, more than a run file may have \\(1048576\\)"
    "missing|missing.run cannot be read: no such file")
foreach(refusal ${refusals})
    string(REPLACE "|" ";" fields "${refusal}")
    list(GET fields 0 name)
    list(GET fields 1 pattern)
    string(REGEX MATCH "^[a-z0-9]+\\.run" file "${pattern}")
    expect_run("${name}" 2 "plovantis: .*${pattern}" --replay ${WORK}/${file} --data-dir ${WORK}/data)
    count_matches("plovantis: " "${last_output}" messages)
    if(NOT messages EQUAL 1 OR last_output MATCHES "\"outcome\"")
        message(FATAL_ERROR "${name}: not one message and no run:\n${last_output}")
    endif()
endforeach()
expect_run(with-stage 2 "--replay takes its stage, mode and touches from the run file"
    --replay ${run} --stage 2)

# Data folders that cannot keep runs: the run is played and its progress saved, the reason is
# said once, and no run file is half written.
file(MAKE_DIRECTORY ${WORK}/blocked)
file(WRITE ${WORK}/blocked/runs "a file in the way")
expect_run(runs-is-a-file 0
    "\"outcome\":\"killed\"&&the run was not recorded: cannot make the folder .*runs: a file of that name is in the way"
    --stage 1 --touches ${WORK}/one.touches --data-dir ${WORK}/blocked)
file(READ ${WORK}/blocked/settings.json settings)
if(NOT settings MATCHES "Plovantis_StageTrials_1")
    message(FATAL_ERROR "runs in the way lost the run's progress:\n${settings}")
endif()
# A folder nobody may make files in (a link to /proc refuses even root).
file(MAKE_DIRECTORY ${WORK}/readonly)
file(CREATE_LINK /proc ${WORK}/readonly/runs SYMBOLIC)
expect_run(runs-not-writable 0
    "\"outcome\":\"killed\"&&the run was not recorded: cannot write .*last-000001.run"
    --stage 1 --touches ${WORK}/one.touches --data-dir ${WORK}/readonly)
file(READ ${WORK}/readonly/settings.json settings)
if(NOT settings MATCHES "Plovantis_StageTrials_1")
    message(FATAL_ERROR "unwritable runs lost the run's progress:\n${settings}")
endif()

# Where runs end: a scripted set of failed runs counts each in its 1 % bucket of the stage and
# mode's fall map; a cleared run, a replay and a run of another mode count nothing there.
set(falls ${WORK}/falls)
file(WRITE ${WORK}/none.touches "# nothing pressed\n")
set(expected_counts)
foreach(bucket RANGE 0 99)
    list(APPEND expected_counts 0)
endforeach()
foreach(script none one none one none)
    expect_run("fall ${script}" 0 "\"outcome\":\"killed\"" --stage 1 --touches ${WORK}/${script}.touches
        --data-dir ${falls})
    string(REGEX MATCH "\"percentage\":([0-9.]+)" found "${last_output}")
    string(REGEX REPLACE "\\..*" "" bucket "${CMAKE_MATCH_1}")
    list(GET expected_counts ${bucket} count)
    math(EXPR count "${count} + 1")
    list(REMOVE_AT expected_counts ${bucket})
    list(INSERT expected_counts ${bucket} ${count})
endforeach()
expect_run("fall cleared" 0 "\"outcome\":\"cleared\"" --stage 1 --autoplay --data-dir ${falls})
expect_run("fall replay" 0 "\"outcome\":\"killed\"" --replay ${falls}/runs/last-000001.run
    --data-dir ${falls})
expect_run("fall extreme" 0 "\"outcome\":\"killed\"" --stage 1 --mode 1
    --touches ${WORK}/none.touches --data-dir ${falls})
string(REPLACE ";" " " expected_line "${expected_counts}")
file(READ ${falls}/runs/falls-stage1-mode0.txt map)
if(NOT map STREQUAL "plovantis-falls 1\n${expected_line}\n")
    message(FATAL_ERROR "the fall map of stage 1 is not the five failed runs':\n${map}\n"
                        "expected:\nplovantis-falls 1\n${expected_line}")
endif()
if(NOT map MATCHES " [2-5] ")
    message(FATAL_ERROR "the five failed runs ended in five places (no bucket of two):\n${map}")
endif()
