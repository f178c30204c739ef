quellary_fuzzer(fuzz_uninstall_data SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/uninstall_data_fuzz.cpp LIBS quellary_uninstall
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/uninstall)
