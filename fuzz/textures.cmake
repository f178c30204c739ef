quellary_fuzzer(fuzz_textures SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/textures_fuzz.cpp LIBS quellary_themes
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/textures)
