# Pictures of the dialogs for the reference page, taken from the built program
# (offscreen, in a scratch data folder of the build tree).
if(TARGET quellary3)
  set(_scratch ${CMAKE_BINARY_DIR}/data/picture-user)
  set(_pictures)
  foreach(_p "67:theme")
    string(REPLACE ":" ";" _pair ${_p})
    list(GET _pair 0 _command)
    list(GET _pair 1 _name)
    set(_out ${QUELLARY_PROGRAM_DIR}/html/${_name}.png)
    add_custom_command(OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${_scratch}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=${_scratch}
              XDG_CONFIG_HOME=${_scratch}/config $<TARGET_FILE:quellary3> --snapshot ${_out} --command ${_command}
      DEPENDS quellary3 default_themes texture_themes texture_group colour_tables quellary_art sample_year
      COMMENT "Taking the picture of dialog command ${_command} for the reference"
      VERBATIM)
    list(APPEND _pictures ${_out})
  endforeach()
  add_custom_target(dialog_pictures ALL DEPENDS ${_pictures})
endif()
