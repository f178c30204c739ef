# The manual, the reference and the screen-colours page, copied into the program folder's html/.
set(_html_src ${CMAKE_CURRENT_LIST_DIR}/html)
set(_html_out)
foreach(_f manual.htm referenc.htm DRIVERS.HTM)
  add_custom_command(OUTPUT ${QUELLARY_PROGRAM_DIR}/html/${_f}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_html_src}/${_f} ${QUELLARY_PROGRAM_DIR}/html/${_f}
    DEPENDS ${_html_src}/${_f})
  list(APPEND _html_out ${QUELLARY_PROGRAM_DIR}/html/${_f})
endforeach()
add_custom_target(quellary_html ALL DEPENDS ${_html_out})
# The manual and the reference in German and French (html/de/, html/fr/), opened in the user's language.
set(_html_local)
foreach(_lang de fr)
  foreach(_f manual.htm referenc.htm)
    add_custom_command(OUTPUT ${QUELLARY_PROGRAM_DIR}/html/${_lang}/${_f}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_html_src}/${_lang}/${_f} ${QUELLARY_PROGRAM_DIR}/html/${_lang}/${_f}
      DEPENDS ${_html_src}/${_lang}/${_f})
    list(APPEND _html_local ${QUELLARY_PROGRAM_DIR}/html/${_lang}/${_f})
  endforeach()
endforeach()
add_custom_target(quellary_html_local ALL DEPENDS ${_html_local})
