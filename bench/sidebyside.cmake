# The slow paths side by side in one run: the fractal texture and its transforms,
# a large BMP decode against a memcpy, PNG against libpng alone, TGA against BMP.
if(TARGET quellary_bmp AND TARGET quellary_tga AND TARGET quellary_png)
  quellary_bench(bench_sidebyside SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sidebyside_bench.cpp
    LIBS quellary_bmp quellary_tga quellary_png quellary_themes PNG::PNG)
endif()
