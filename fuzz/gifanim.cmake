quellary_fuzzer(fuzz_gifanim SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gifanim_fuzz.cpp LIBS quellary_imaging quellary_platform
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/gifanim)
