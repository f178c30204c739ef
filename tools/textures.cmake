# quellary-texturegen: writes the primary texture group and the gallery themes with
# texture backgrounds. Built for the build machine only.
add_executable(quellary-texturegen ${CMAKE_CURRENT_SOURCE_DIR}/texturegen/texturegen.cpp)
target_link_libraries(quellary-texturegen PRIVATE quellary_themes quellary_platform)
set_target_properties(quellary-texturegen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
