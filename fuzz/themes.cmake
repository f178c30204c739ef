# The theme reader and the tile-group reader.
quellary_fuzzer(fuzz_theme SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/theme_fuzz.cpp LIBS quellary_themes
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/theme)
# With the Qt build the styles are laid out and painted too.
if(TARGET quellary_elements)
  target_link_libraries(fuzz_theme PRIVATE quellary_elements)
  target_compile_definitions(fuzz_theme PRIVATE QUELLARY_FUZZ_TEXT)
endif()
quellary_fuzzer(fuzz_tilegroup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tilegroup_fuzz.cpp LIBS quellary_themes
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/tilegroup)
quellary_fuzzer(fuzz_tilelist SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tilelist_fuzz.cpp LIBS quellary_themes
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/tilelist)
# The kept background files.
quellary_fuzzer(fuzz_background_cache SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/background_cache_fuzz.cpp
  LIBS quellary_themes quellary_imaging CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/background_cache)
