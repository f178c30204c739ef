# The personal-day editor's thumbnails: a year of pictures and the user's large photos.
quellary_bench(bench_daydialogs SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/daydialogs_bench.cpp LIBS quellary_daydata)
target_compile_definitions(bench_daydialogs PRIVATE QUELLARY_PROGRAM_DIR="${QUELLARY_PROGRAM_DIR}")
if(TARGET sample_year)
  add_dependencies(bench_daydialogs sample_year)
endif()
