# The slow paths side by side in one run: the fractal texture and its transforms,
# a large BMP decode against a memcpy, PNG against libpng alone, TGA against BMP.
if(TARGET quellary_bmp AND TARGET quellary_tga AND TARGET quellary_png)
  quellary_bench(bench_sidebyside SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sidebyside_bench.cpp
    LIBS quellary_bmp quellary_tga quellary_png quellary_themes PNG::PNG PkgConfig::FFTW3F)
  target_compile_definitions(bench_sidebyside PRIVATE QUELLARY_PROGRAM_DIR="${QUELLARY_PROGRAM_DIR}"
    QUELLARY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()

# The start-up anchors: a one-label Qt program, and a tool that measures a program's
# first whole frame by what the X server shows.
if(TARGET Qt6::Widgets)
  add_executable(quellary-onelabel ${CMAKE_CURRENT_SOURCE_DIR}/onelabel.cpp)
  target_link_libraries(quellary-onelabel PRIVATE Qt6::Widgets)
  set_target_properties(quellary-onelabel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
find_package(X11)
if(X11_FOUND AND X11_Xdamage_FOUND)
  add_executable(quellary-firstframe ${CMAKE_CURRENT_SOURCE_DIR}/firstframe.cpp)
  target_link_libraries(quellary-firstframe PRIVATE X11::X11 X11::Xext X11::Xdamage)
  set_target_properties(quellary-firstframe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
