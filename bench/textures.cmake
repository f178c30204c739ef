quellary_bench(bench_textures SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/textures_bench.cpp LIBS quellary_themes)
target_compile_definitions(bench_textures PRIVATE QUELLARY_PROGRAM_DIR="${QUELLARY_PROGRAM_DIR}")
