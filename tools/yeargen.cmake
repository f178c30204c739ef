# quellary-yeargen: turns the calendar package's almanac calendars into the sample
# year file (see tools/yeargen/README.md). Built for the build machine only.
add_executable(quellary-yeargen ${CMAKE_CURRENT_SOURCE_DIR}/yeargen/yeargen.cpp)
target_link_libraries(quellary-yeargen PRIVATE quellary_daydata quellary_sky)
set_target_properties(quellary-yeargen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
# The German and French almanacs fit their pages with the program's own lines in
# their language, read from the compiled translations.
if(TARGET quellary_config_qt)
  target_link_libraries(quellary-yeargen PRIVATE quellary_config_qt)
  target_compile_definitions(quellary-yeargen PRIVATE QUELLARY_YEARGEN_TRANSLATIONS)
endif()
