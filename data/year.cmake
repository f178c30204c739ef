# The sample year file Quellary3.year, made from /usr/share/calendar at build time.
# Pictures: set QUELLARY_YEAR_PICTURES to a folder of NNN.bmp (or NNN.jpg with
# QUELLARY_YEAR_JPEG) files and QUELLARY_YEAR_PICTURE_DEPENDS to what makes them.
set(QUELLARY_CALENDAR_DIR /usr/share/calendar CACHE PATH "Calendars the sample year is made from")
set(_year_out ${QUELLARY_PROGRAM_DIR}/Quellary3.year)
set(_year_src ${CMAKE_BINARY_DIR}/data/year-source)
set(_year_args ${QUELLARY_CALENDAR_DIR} ${_year_src} ${_year_out})
if(QUELLARY_YEAR_PICTURES)
  list(APPEND _year_args --pictures ${QUELLARY_YEAR_PICTURES})
endif()
if(QUELLARY_YEAR_JPEG)
  list(APPEND _year_args --jpeg-pictures)
endif()
if(QUELLARY_YEAR_SCRAMBLE_PICTURES)
  list(APPEND _year_args --scramble-pictures)
endif()
set(_calendars pagan christian holiday history birthday music)
list(TRANSFORM _calendars PREPEND ${QUELLARY_CALENDAR_DIR}/calendar.)
add_custom_command(OUTPUT ${_year_out}
  COMMAND quellary-yeargen ${_year_args}
  DEPENDS quellary-yeargen ${_calendars} ${QUELLARY_YEAR_PICTURE_DEPENDS}
  COMMENT "Making the sample year file Quellary3.year"
  VERBATIM)
add_custom_target(sample_year ALL DEPENDS ${_year_out})
