# cmake -DHOST_BUILD=DIR -DSOURCE=DIR -P HostResources.cmake
# Builds the resource folder in a desktop build, configuring it with the release preset first
# when it has never been configured.
if(NOT EXISTS ${HOST_BUILD}/CMakeCache.txt)
    execute_process(COMMAND ${CMAKE_COMMAND} --preset release WORKING_DIRECTORY ${SOURCE}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Could not configure the desktop build in ${HOST_BUILD}")
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${HOST_BUILD} --target plovantis_resources
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Could not build the resources in ${HOST_BUILD}")
endif()
