# The sample year file Quellary3.year, made from /usr/share/calendar at build time:
# first the day texts (the year source folder), then a picture for every day drawn
# from its text, then the file. Set QUELLARY_YEAR_PICTURES to a folder of NNN.bmp (or
# NNN.jpg with QUELLARY_YEAR_JPEG) files, and QUELLARY_YEAR_PICTURE_DEPENDS to what
# makes them, to use other pictures.
set(QUELLARY_CALENDAR_DIR /usr/share/calendar CACHE PATH "Calendars the sample year is made from")
set(_year_out ${QUELLARY_PROGRAM_DIR}/Quellary3.year)
set(_year_src ${CMAKE_BINARY_DIR}/data/year-source)
set(_calendars pagan christian holiday history birthday music)
list(TRANSFORM _calendars PREPEND ${QUELLARY_CALENDAR_DIR}/calendar.)
set(_texts_stamp ${_year_src}/texts.stamp)
add_custom_command(OUTPUT ${_texts_stamp}
  COMMAND quellary-yeargen ${QUELLARY_CALENDAR_DIR} ${_year_src} --texts-only ${_texts_stamp}
  DEPENDS quellary-yeargen ${_calendars}
  COMMENT "Writing the sample year's day texts"
  VERBATIM)
if(NOT QUELLARY_YEAR_PICTURES)
  set(_pictures_dir ${CMAKE_BINARY_DIR}/data/year-pictures)
  set(_pictures_stamp ${_pictures_dir}/pictures.stamp)
  add_custom_command(OUTPUT ${_pictures_stamp}
    # Drawn afresh, so pictures of an earlier build (other names, other formats) never mix in.
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${_pictures_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_pictures_dir}
    COMMAND quellary-daypictures ${_year_src} ${_pictures_dir} ${_pictures_stamp}
    DEPENDS quellary-daypictures ${_texts_stamp}
    COMMENT "Drawing the sample year's day pictures"
    VERBATIM)
  set(QUELLARY_YEAR_PICTURES ${_pictures_dir})
  set(QUELLARY_YEAR_PICTURE_DEPENDS ${_pictures_stamp})
  set(QUELLARY_YEAR_JPEG ON)
endif()
set(_year_args ${QUELLARY_CALENDAR_DIR} ${_year_src} ${_year_out} --pictures ${QUELLARY_YEAR_PICTURES})
if(QUELLARY_YEAR_JPEG)
  list(APPEND _year_args --jpeg-pictures)
endif()
if(QUELLARY_YEAR_SCRAMBLE_PICTURES)
  list(APPEND _year_args --scramble-pictures)
endif()
add_custom_command(OUTPUT ${_year_out}
  COMMAND quellary-yeargen ${_year_args}
  DEPENDS quellary-yeargen ${_calendars} ${_texts_stamp} ${QUELLARY_YEAR_PICTURE_DEPENDS}
  COMMENT "Making the sample year file Quellary3.year"
  VERBATIM)
add_custom_target(sample_year ALL DEPENDS ${_year_out})
# The German and French almanacs from the calendar package's de_DE and fr_FR lists,
# laid out as the sample year, with pictures drawn from their own texts (or the
# pictures given for the sample year); a new user gets the one of their language.
set(_language_years)
foreach(_lang de fr)
  string(TOUPPER ${_lang} _region)
  set(_cal ${QUELLARY_CALENDAR_DIR}/${_lang}_${_region})
  set(_out ${QUELLARY_PROGRAM_DIR}/Quellary3_${_lang}.year)
  set(_src ${CMAKE_BINARY_DIR}/data/year-source-${_lang})
  file(GLOB _lists ${_cal}/calendar.*)
  set(_pictures ${QUELLARY_YEAR_PICTURES})
  set(_picture_depends ${QUELLARY_YEAR_PICTURE_DEPENDS})
  set(_translations)
  set(_qm_depends)
  if(TARGET quellary_translations)
    set(_translations --translations ${QUELLARY_PROGRAM_DIR}/translations)
    set(_qm_depends ${QUELLARY_PROGRAM_DIR}/translations/quellary_${_lang}.qm)
  endif()
  if(_pictures_stamp)
    set(_stamp ${_src}/texts.stamp)
    add_custom_command(OUTPUT ${_stamp}
      COMMAND quellary-yeargen ${_cal} ${_src} --texts-only ${_stamp} --language ${_lang} ${_translations}
      DEPENDS quellary-yeargen ${_lists} ${_qm_depends}
      COMMENT "Writing the ${_lang} almanac's day texts"
      VERBATIM)
    set(_pictures ${CMAKE_BINARY_DIR}/data/year-pictures-${_lang})
    set(_picture_depends ${_pictures}/pictures.stamp)
    add_custom_command(OUTPUT ${_picture_depends}
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${_pictures}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_pictures}
      COMMAND quellary-daypictures ${_src} ${_pictures} ${_picture_depends}
      DEPENDS quellary-daypictures ${_stamp}
      COMMENT "Drawing the ${_lang} almanac's day pictures"
      VERBATIM)
  endif()
  set(_args ${_cal} ${_src} ${_out} --language ${_lang} --pictures ${_pictures} ${_translations})
  if(QUELLARY_YEAR_JPEG)
    list(APPEND _args --jpeg-pictures)
  endif()
  if(QUELLARY_YEAR_SCRAMBLE_PICTURES)
    list(APPEND _args --scramble-pictures)
  endif()
  add_custom_command(OUTPUT ${_out}
    COMMAND quellary-yeargen ${_args}
    DEPENDS quellary-yeargen ${_lists} ${_picture_depends} ${_qm_depends}
    COMMENT "Making the year file Quellary3_${_lang}.year"
    VERBATIM)
  list(APPEND _language_years ${_out})
endforeach()
add_custom_target(language_years ALL DEPENDS ${_language_years})
if(TARGET quellary_translations)
  add_dependencies(language_years quellary_translations)
endif()
add_dependencies(sample_year language_years)
