# Calendar subscriptions: a month of a large calendar, the pause while one is fetched.
if(TARGET quellary_calendars)
  quellary_bench(bench_calendars SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/calendars_bench.cpp LIBS quellary_calendars)
endif()
