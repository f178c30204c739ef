# The primary texture group a new user starts with.
set(_fft_out ${QUELLARY_PROGRAM_DIR}/defaults/quellary.fft)
add_custom_command(OUTPUT ${_fft_out}
  COMMAND quellary-texturegen group ${_fft_out}
  DEPENDS quellary-texturegen
  COMMENT "Making the primary texture group quellary.fft"
  VERBATIM)
add_custom_target(texture_group ALL DEPENDS ${_fft_out})

# Gallery themes with texture backgrounds, beside the other default themes.
set(_texture_themes)
foreach(_t "Summer Sky" "Storm Front" "Sunset Haze" "Northern Lights" Parchment "Moon Surface" Marble "Starry Night")
  list(APPEND _texture_themes "${QUELLARY_PROGRAM_DIR}/defaults/Themes/${_t}.theme")
endforeach()
add_custom_command(OUTPUT ${_texture_themes}
  COMMAND quellary-texturegen themes ${QUELLARY_PROGRAM_DIR}/defaults/Themes
  DEPENDS quellary-texturegen
  COMMENT "Making the texture themes of the gallery"
  VERBATIM)
add_custom_target(texture_themes ALL DEPENDS ${_texture_themes})
