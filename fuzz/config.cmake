quellary_fuzzer(fuzz_config SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/config_fuzz.cpp LIBS quellary_config
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/config)
