# The time-zone table and typed coordinates.
quellary_fuzzer(fuzz_sky_places SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sky_places_fuzz.cpp LIBS quellary_sky
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/sky_places)
