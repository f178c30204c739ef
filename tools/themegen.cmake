# quellary-themegen: draws the delivered tile group and writes the default themes.
add_executable(quellary-themegen ${CMAKE_CURRENT_LIST_DIR}/themegen/main.cpp)
target_include_directories(quellary-themegen PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(quellary-themegen PRIVATE quellary_themes quellary_imaging quellary_config quellary_platform)
set_target_properties(quellary-themegen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools
  BUILD_RPATH "${QUELLARY_PROGRAM_DIR}")
