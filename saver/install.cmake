# The xscreensaver hack: the launcher stays in the program folder, the hacks folder
# gets a link to it and xscreensaver's settings dialog a description of it.
# Installed paths (relative to the prefix, folders changeable for a distribution):
#   lib/quellary3/saver
#   ${QUELLARY_XSCREENSAVER_HACKS}/quellary3 -> the launcher
#   ${QUELLARY_XSCREENSAVER_CONFIG}/quellary3.xml
set(QUELLARY_XSCREENSAVER_HACKS libexec/xscreensaver CACHE STRING "xscreensaver's hacks folder, under the prefix")
set(QUELLARY_XSCREENSAVER_CONFIG share/xscreensaver/config CACHE STRING "xscreensaver's hack descriptions, under the prefix")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quellary3.xml DESTINATION ${QUELLARY_XSCREENSAVER_CONFIG})
install(CODE "
  set(_hacks \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUELLARY_XSCREENSAVER_HACKS}\")
  set(_target \"\${CMAKE_INSTALL_PREFIX}/${QUELLARY_INSTALL_DIR}/saver\")
  file(MAKE_DIRECTORY \"\${_hacks}\")
  file(RELATIVE_PATH _link \"\${CMAKE_INSTALL_PREFIX}/${QUELLARY_XSCREENSAVER_HACKS}\" \"\${_target}\")
  file(CREATE_LINK \"\${_link}\" \"\${_hacks}/quellary3\" SYMBOLIC)
  message(STATUS \"Installing: \${_hacks}/quellary3 -> \${_link}\")
")
