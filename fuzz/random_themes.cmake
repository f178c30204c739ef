# The random theme list reader.
quellary_fuzzer(fuzz_random_themes SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/random_themes_fuzz.cpp LIBS quellary_themes
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/random_themes)
