# quellary-yeargen: turns the calendar package's almanac calendars into the sample
# year file (see tools/yeargen/README.md). Built for the build machine only.
add_executable(quellary-yeargen ${CMAKE_CURRENT_SOURCE_DIR}/yeargen/yeargen.cpp)
target_link_libraries(quellary-yeargen PRIVATE quellary_daydata quellary_sky)
set_target_properties(quellary-yeargen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
