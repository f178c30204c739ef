# Loading an animation against giflib's DGifSlurp on the same file.
quellary_bench(bench_gifanim SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gifanim_bench.cpp LIBS quellary_imaging GIF::GIF)
