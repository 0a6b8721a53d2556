# A listed component whose CMakeLists.txt is missing stops the configure with its name
# (cmake/PlovantisComponents.cmake). Run with cmake -DROOT=<source folder> -P.
include(${ROOT}/cmake/PlovantisComponents.cmake)
plovantis_add_component(${ROOT}/tests/layers/fixtures/no-such-component)
message(STATUS "the missing component was added")
