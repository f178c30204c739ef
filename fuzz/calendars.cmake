# What calendar servers answer: multistatus XML and calendar data.
if(TARGET quellary_calendars)
  quellary_fuzzer(fuzz_calendars SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/calendars_fuzz.cpp
    LIBS quellary_calendars CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/calendars)
endif()
