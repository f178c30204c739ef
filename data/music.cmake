# The sample music and its playlist for new users.
set(_defaults ${QUELLARY_PROGRAM_DIR}/defaults)
set(_music_outputs "${_defaults}/Music/Ode to Joy.mid" "${_defaults}/Music/Little Star.mid"
  "${_defaults}/Music/Evening Chimes.wav" ${_defaults}/MusicPlayList.txt)
add_custom_command(OUTPUT ${_music_outputs}
  COMMAND quellary-musicgen ${_defaults}
  DEPENDS quellary-musicgen
  COMMENT "Writing the sample music"
  VERBATIM)
add_custom_target(default_music ALL DEPENDS ${_music_outputs})
