# quellary-artgen: draws the program's pictures, icons, cursors and default animation.
add_executable(quellary-artgen ${CMAKE_CURRENT_LIST_DIR}/artgen/main.cpp)
target_link_libraries(quellary-artgen PRIVATE PkgConfig::CAIRO GIF::GIF m)
set_target_properties(quellary-artgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
# quellary-daypictures: draws the sample year's picture of every day from its text.
add_executable(quellary-daypictures ${CMAKE_CURRENT_LIST_DIR}/artgen/daypictures.cpp)
target_link_libraries(quellary-daypictures PRIVATE PkgConfig::CAIRO JPEG::JPEG m)
set_target_properties(quellary-daypictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
