# The program's own resource pictures, read back from disk (a damaged file must not crash).
if(TARGET quellary_elements)
  quellary_fuzzer(fuzz_resources SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/resources_fuzz.cpp
    LIBS quellary_elements CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/resources)
endif()
