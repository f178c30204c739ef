# The colour-table reader.
quellary_fuzzer(fuzz_colourtable SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/colourtable_fuzz.cpp LIBS quellary_imaging
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/colourtable)
