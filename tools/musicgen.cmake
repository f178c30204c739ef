# quellary-musicgen: writes the sample music and playlist a new user starts with.
add_executable(quellary-musicgen ${CMAKE_CURRENT_LIST_DIR}/musicgen/main.cpp)
target_link_libraries(quellary-musicgen PRIVATE m)
set_target_properties(quellary-musicgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
