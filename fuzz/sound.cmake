quellary_fuzzer(fuzz_wave SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/wave_fuzz.cpp LIBS quellary_sound
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/wave)
quellary_fuzzer(fuzz_playlist SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/playlist_fuzz.cpp LIBS quellary_sound
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/playlist)
