# The xscreensaver hack: the launcher stays in the program folder, the hacks folder
# gets a link to it and xscreensaver's settings dialog a description of it.
# Installed paths (relative to the prefix, folders changeable for a distribution):
#   lib/quellary3/saver
#   ${QUELLARY_XSCREENSAVER_HACKS}/quellary3 -> the launcher
#   ${QUELLARY_XSCREENSAVER_CONFIG}/quellary3.xml
set(QUELLARY_XSCREENSAVER_HACKS libexec/xscreensaver CACHE STRING "xscreensaver's hacks folder, under the prefix")
set(QUELLARY_XSCREENSAVER_CONFIG share/xscreensaver/config CACHE STRING "xscreensaver's hack descriptions, under the prefix")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quellary3.xml DESTINATION ${QUELLARY_XSCREENSAVER_CONFIG})
quellary_install_folder(${QUELLARY_XSCREENSAVER_CONFIG})
file(RELATIVE_PATH _saver_link "/prefix/${QUELLARY_XSCREENSAVER_HACKS}" "/prefix/${QUELLARY_INSTALL_DIR}/saver")
quellary_install_link(${_saver_link} ${QUELLARY_XSCREENSAVER_HACKS}/quellary3)
quellary_install_screensaver(quellary3 ${QUELLARY_XSCREENSAVER_HACKS}/quellary3)
