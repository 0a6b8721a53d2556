# What the command-line tests of plovantis share. Variables: GAME (the binary), RESOURCES (the
# built resource folder), WORK (scratch folder).

# Runs the game headless with ARGN; its status must be expected_status and its output (stdout
# and stderr together) match every pattern of expected_output (patterns joined by "&&").
function(expect_run name expected_status expected_output)
    execute_process(COMMAND ${GAME} --headless ${ARGN} RESULT_VARIABLE status
                    OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
    if(NOT status EQUAL expected_status)
        message(FATAL_ERROR "${name}: exit status ${status}, expected ${expected_status}\n${out}${err}")
    endif()
    # Patterns joined by "&&" must all match (the summary is on stdout, the log on stderr).
    string(REPLACE "&&" ";" patterns "${expected_output}")
    foreach(pattern ${patterns})
        string(REGEX MATCH "${pattern}" found "${out}${err}")
        if(NOT found)
            message(FATAL_ERROR "${name}: output does not match '${pattern}':\n${out}${err}")
        endif()
    endforeach()
    set(last_output "${out}${err}" PARENT_SCOPE)
    message(STATUS "${name}: status ${status} as expected")
endfunction()

# How often the regular expression `pattern` matches in `output`, into the variable out_var.
function(count_matches pattern output out_var)
    string(REGEX MATCHALL "${pattern}" matches "${output}")
    list(LENGTH matches count)
    set(${out_var} ${count} PARENT_SCOPE)
endfunction()

# A resource folder like the built one, with one file replaced (or left out).
function(resources_with name file contents)
    set(root ${WORK}/${name})
    foreach(folder data fonts images sounds)
        file(GLOB entries ${RESOURCES}/${folder}/*)
        file(MAKE_DIRECTORY ${root}/${folder})
        foreach(entry ${entries})
            get_filename_component(base ${entry} NAME)
            if(NOT "${folder}/${base}" STREQUAL "${file}")
                file(CREATE_LINK ${entry} ${root}/${folder}/${base} SYMBOLIC)
            endif()
        endforeach()
    endforeach()
    if(NOT "${contents}" STREQUAL "<missing>")
        file(WRITE ${root}/${file} "${contents}")
    endif()
endfunction()
