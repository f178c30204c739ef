quellary_fuzzer(fuzz_saver SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/saver_fuzz.cpp LIBS quellary_saver
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/saver)
