# From PlayMusicFile to the output's first buffer (Wave, MIDI), and the CPU a MIDI track takes.
quellary_bench(bench_sound SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sound_bench.cpp LIBS quellary_sound PkgConfig::SNDFILE)
