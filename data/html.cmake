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
