# The program's own art, drawn at build time: resources/ in the program folder and
# the default animation for new users.
set(_res ${QUELLARY_PROGRAM_DIR}/resources)
set(_anim ${QUELLARY_PROGRAM_DIR}/defaults/Animations)
set(_art_outputs ${_res}/moon.bmp ${_res}/moonmask.bmp ${_res}/preview.bmp ${_res}/startup.bmp ${_res}/depthwarning.bmp
  ${_res}/quellary.png ${_res}/tray.png ${_res}/cursor4000.png ${_res}/cursor4003.png ${_res}/cursor4004.png
  ${_res}/cursor4005.png ${_res}/cursor4006.png ${_anim}/Unicorn.GIF)
add_custom_command(OUTPUT ${_art_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_res} ${_anim}
  COMMAND quellary-artgen ${_res} ${_anim}
  DEPENDS quellary-artgen
  COMMENT "Drawing the program's pictures and animation")
add_custom_target(quellary_art ALL DEPENDS ${_art_outputs})
