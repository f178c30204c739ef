quellary_bench(bench_themes SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/themes_bench.cpp
  LIBS quellary_themes quellary_imaging quellary_config)
