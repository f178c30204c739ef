# BMP reading against stb_image (libstb-dev, a benchmark-only dependency) and the
# DIB utilities on a full-HD picture.
if(EXISTS /usr/include/stb/stb_image.h AND TARGET quellary_bmp)
  quellary_bench(bench_imaging SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/imaging_bench.cpp
    LIBS quellary_bmp quellary_imaging)
endif()
