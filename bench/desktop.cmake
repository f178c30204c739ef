# The clock tick's work (day text, moon, date element repaint) and the element paints.
if(QUELLARY_GUI)
  quellary_bench(bench_desktop SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/desktop_bench.cpp
    LIBS quellary_elements Qt6::Widgets)
  target_compile_definitions(bench_desktop PRIVATE QUELLARY_PROGRAM_DIR="${QUELLARY_PROGRAM_DIR}")
endif()
