# The TGA and PCX readers, one target each from the same driver.
quellary_fuzzer(fuzz_tga SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tgapcx_fuzz.cpp LIBS quellary_tga
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/tga)
target_compile_definitions(fuzz_tga PRIVATE CODEC_PREFIX=TGA)
quellary_fuzzer(fuzz_pcx SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tgapcx_fuzz.cpp LIBS quellary_pcx
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/pcx)
target_compile_definitions(fuzz_pcx PRIVATE CODEC_PREFIX=PCX)
