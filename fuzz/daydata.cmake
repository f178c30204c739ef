# The year-file loader (header and entries) and the personal-day reader.
quellary_fuzzer(fuzz_yearfile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/yearfile_fuzz.cpp
  LIBS quellary_daydata quellary_imaging CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/yearfile)
quellary_fuzzer(fuzz_personal SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/personal_fuzz.cpp
  LIBS quellary_daydata CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/personal)
if(TARGET quellary_daydata_ical)
  quellary_fuzzer(fuzz_icalendar SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/icalendar_fuzz.cpp
    LIBS quellary_daydata_ical CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/icalendar)
endif()
quellary_fuzzer(fuzz_yearsource SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/yearsource_fuzz.cpp
  LIBS quellary_daydata quellary_imaging CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/yearsource)
quellary_fuzzer(fuzz_yeardisk SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/yeardisk_fuzz.cpp
  LIBS quellary_daydata quellary_imaging CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/yeardisk)
