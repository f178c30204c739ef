# The delivered colour tables, copied into the program folder (read-only once
# installed: a user's changes go to a copy in the product folder).
set(_ccl_out)
foreach(_f QUELLARY3.CCL Earth.CCL Pastels.CCL)
  add_custom_command(OUTPUT ${QUELLARY_PROGRAM_DIR}/${_f}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_LIST_DIR}/colours/${_f} ${QUELLARY_PROGRAM_DIR}/${_f}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/colours/${_f})
  list(APPEND _ccl_out ${QUELLARY_PROGRAM_DIR}/${_f})
endforeach()
add_custom_target(colour_tables ALL DEPENDS ${_ccl_out})
