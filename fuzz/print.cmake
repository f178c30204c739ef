# The print layouts' reader of the moon's resource pictures, and the picture conversion after it.
if(TARGET quellary_print)
  quellary_fuzzer(fuzz_print_bmp SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/print_bmp_fuzz.cpp
    LIBS quellary_print CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/resources)
endif()
