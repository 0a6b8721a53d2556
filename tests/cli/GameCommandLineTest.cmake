# Runs plovantis headless as a person would and checks its exit status and output.
# Variables: GAME (the binary), RESOURCES (the built resource folder), DEMO (the demo stage
# folder), WORK (scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/CommandLineSupport.cmake)

# A whole stage, directly, by its stored replay: the run's summary and status 0.
expect_run(autoplay 0 "\"stage\":2,\"mode\":1,\"outcome\":\"cleared\".*\"newBest\":true"
    --stage 2 --mode 1 --autoplay --data-dir ${WORK}/data --trace ${WORK}/trace.csv)
file(STRINGS ${WORK}/trace.csv header LIMIT_COUNT 1)
if(NOT header STREQUAL "frame,time,x,y,velocityY,actionType,movieType,movieStatus,scrolled")
    message(FATAL_ERROR "trace header: ${header}")
endif()
if(NOT EXISTS ${WORK}/data/settings.json)
    message(FATAL_ERROR "autoplay: nothing saved in --data-dir")
endif()

# No touches: the runner falls into the first pit.
file(WRITE ${WORK}/none.touches "# nothing pressed\n")
expect_run(killed 0 "\"outcome\":\"killed\".*\"damage\":\\{" --stage 1 --touches ${WORK}/none.touches
    --data-dir ${WORK}/data2)

# Progress that cannot be written (a file where the folder should be): status 3, no new best.
file(WRITE ${WORK}/blocked "not a folder")
expect_run(unwritable 3 "\"newBest\":false&&progress not saved"
    --stage 1 --autoplay --data-dir ${WORK}/blocked/data)

# A stage file that does not load, in direct entry: one message, status 2.
resources_with(brokenstage data/STAGE_3.txt "{\"0\": [1, 2")
expect_run(brokenstage 2 "STAGE_3.txt: JSON error|STAGE_3.txt: not a JSON object"
    --stage 3 --resources ${WORK}/brokenstage)
resources_with(nostage data/STAGE_4.txt "<missing>")
expect_run(nostage 2 "STAGE_4.txt: stage file not found" --stage 4 --resources ${WORK}/nostage)

# A broken sheet: one log line naming it, and the run still plays to its end.
resources_with(brokensheet images/main_gameimage.plist "<sheet version=\"1\" texture=")
expect_run(brokensheet 0 "main_gameimage.plist&&\"outcome\":\"cleared\"" --stage 1 --autoplay
    --resources ${WORK}/brokensheet --data-dir ${WORK}/data3 --verbose)
# A missing font and a missing sound: the same.
resources_with(nofont fonts/number_font.fnt "<missing>")
expect_run(nofont 0 "number_font.fnt&&\"outcome\":\"cleared\"" --stage 1 --autoplay
    --resources ${WORK}/nofont --data-dir ${WORK}/data4 --verbose)

# --file: any stage file, played directly (as stage 1 unless --stage says otherwise).
expect_run(file 0 "\"stage\":1,\"mode\":0,\"outcome\":\"cleared\"" --file ${DEMO}/DEMO_STAGE.txt
    --touches ${DEMO}/demo.touches --data-dir ${WORK}/data5)
file(WRITE ${WORK}/truncated.txt "{\"0\": [")
expect_run(brokenfile 2 "truncated.txt: JSON error at byte" --file ${WORK}/truncated.txt)

# Bad command lines.
set(bad_cases
    "unknown option --bogus|--bogus"
    "--stage needs a stage number from 1 to 8|--stage|9"
    "--mode must be 0|--stage|1|--mode|3"
    "--autoplay needs --stage N|--autoplay"
    "at most one of --touches and --autoplay|--stage|1|--autoplay|--touches|x"
    "--display-hz needs|--stage|1|--display-hz|0"
    "missing.touches: cannot be read|--stage|1|--touches|${WORK}/missing.touches")
foreach(case IN LISTS bad_cases)
    string(REPLACE "|" ";" parts "${case}")
    list(POP_FRONT parts expected)
    expect_run("bad: ${expected}" 2 "${expected}" ${parts})
endforeach()
