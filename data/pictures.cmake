# Pictures of the dialogs for the reference page, taken from the built program
# (offscreen, in a scratch data folder of the build tree).
if(TARGET quellary3)
  set(_scratch ${CMAKE_BINARY_DIR}/data/picture-user)
  set(_pictures)
  # The same moment every build, so the pictures only change when the dialogs do. The
  # system information box is left out: it would show the build machine.
  foreach(_p "55:setup" "62:startup" "67:theme" "68:calendar" "70:animation" "71:personal" "72:music" "73:search" "80:print")
    string(REPLACE ":" ";" _pair ${_p})
    list(GET _pair 0 _command)
    list(GET _pair 1 _name)
    set(_out ${QUELLARY_PROGRAM_DIR}/html/${_name}.png)
    # A data folder of its own for each picture: the commands may run side by side.
    set(_user ${_scratch}/${_name})
    add_custom_command(OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${_user}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=${_user}
              XDG_CONFIG_HOME=${_user}/config $<TARGET_FILE:quellary3> --snapshot ${_out} --command ${_command}
              --at "2026-12-24 18:30:00"
      DEPENDS quellary3 default_themes texture_themes texture_group colour_tables quellary_art sample_year
      COMMENT "Taking the picture of dialog command ${_command} for the reference"
      VERBATIM)
    list(APPEND _pictures ${_out})
  endforeach()
  add_custom_target(dialog_pictures ALL DEPENDS ${_pictures})
endif()
