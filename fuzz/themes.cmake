# The theme reader and the tile-group reader.
quellary_fuzzer(fuzz_theme SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/theme_fuzz.cpp LIBS quellary_themes
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/theme)
quellary_fuzzer(fuzz_tilegroup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tilegroup_fuzz.cpp LIBS quellary_themes
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/tilegroup)
quellary_fuzzer(fuzz_tilelist SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tilelist_fuzz.cpp LIBS quellary_themes
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/tilelist)
