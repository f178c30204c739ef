# The whole year as a PDF book: time and peak memory.
quellary_bench(bench_print SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/print_bench.cpp LIBS quellary_print quellary_daydata)
target_compile_definitions(bench_print PRIVATE QUELLARY_PROGRAM_DIR="${QUELLARY_PROGRAM_DIR}")
if(TARGET sample_year)
  add_dependencies(bench_print sample_year)
endif()
