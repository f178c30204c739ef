# TGA reading against stb_image (libstb-dev, a benchmark-only dependency); PCX
# reading and both writers on their own.
if(EXISTS /usr/include/stb/stb_image.h AND TARGET quellary_tga AND TARGET quellary_pcx)
  quellary_bench(bench_tgapcx SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tgapcx_bench.cpp LIBS quellary_tga quellary_pcx)
endif()
