# A year of sunrise and sunset at one place, and two centuries of movable days.
quellary_bench(bench_sky SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sky_bench.cpp LIBS quellary_sky)
