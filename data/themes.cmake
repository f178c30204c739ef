# The default themes and the primary tile group a new user starts with.
set(_defaults ${QUELLARY_PROGRAM_DIR}/defaults)
set(_theme_outputs ${_defaults}/quellary.mtx)
foreach(_t default Simple "Gradient Linear" "Gradient Elliptical" "Gradient Rectangular" "Gradient Conical" Tile "High Contrast")
  list(APPEND _theme_outputs "${_defaults}/Themes/${_t}.theme")
endforeach()
add_custom_command(OUTPUT ${_theme_outputs}
  COMMAND quellary-themegen ${_defaults}
  DEPENDS quellary-themegen
  COMMENT "Making the default themes and the primary tile group"
  VERBATIM)
add_custom_target(default_themes ALL DEPENDS ${_theme_outputs})
