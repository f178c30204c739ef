# Loading one day and searching the whole sample year.
quellary_bench(bench_daydata SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/daydata_bench.cpp LIBS quellary_daydata)
target_compile_definitions(bench_daydata PRIVATE QUELLARY_PROGRAM_DIR="${QUELLARY_PROGRAM_DIR}")
if(TARGET sample_year)
  add_dependencies(bench_daydata sample_year)
endif()
