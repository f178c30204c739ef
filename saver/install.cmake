# The xscreensaver hack: the launcher stays in the program folder, the hacks folder
# gets a link to it and xscreensaver's settings dialog a description of it.
# Installed paths (relative to the prefix, folders changeable for a distribution):
#   lib/quellary3/saver
#   ${QUELLARY_XSCREENSAVER_HACKS}/quellary3 -> the launcher
#   ${QUELLARY_XSCREENSAVER_CONFIG}/quellary3.xml
# xscreensaver reads its hacks and their descriptions from the folders it was built
# with (Debian: /usr/libexec/xscreensaver and /usr/share/xscreensaver/config), never
# from /usr/local. So an install into /usr/local puts the two files where the
# installed xscreensaver looks (its pkg-config variables, else the known folders),
# and says so; with QUELLARY_XSCREENSAVER_SYSTEM off, or any other prefix, they stay
# in the prefix.
set(QUELLARY_XSCREENSAVER_HACKS libexec/xscreensaver CACHE STRING "xscreensaver's hacks folder, under the prefix")
set(QUELLARY_XSCREENSAVER_CONFIG share/xscreensaver/config CACHE STRING "xscreensaver's hack descriptions, under the prefix")
option(QUELLARY_XSCREENSAVER_SYSTEM "Installing into /usr/local: put the hack where the installed xscreensaver looks" ON)
quellary_install_folder(${QUELLARY_XSCREENSAVER_CONFIG})
quellary_install_folder(${QUELLARY_XSCREENSAVER_HACKS})
find_program(QUELLARY_PKG_CONFIG pkg-config)
mark_as_advanced(QUELLARY_PKG_CONFIG)
install(CODE "
  set(_prefix \"\${CMAKE_INSTALL_PREFIX}\")
  string(REGEX REPLACE \"/+$\" \"\" _prefix \"\${_prefix}\")
  set(_hacks \"\${_prefix}/${QUELLARY_XSCREENSAVER_HACKS}\")
  set(_config \"\${_prefix}/${QUELLARY_XSCREENSAVER_CONFIG}\")
  set(_how \"in the prefix\")
  if(_prefix STREQUAL \"/usr/local\" AND ${QUELLARY_XSCREENSAVER_SYSTEM})
    set(_sys_hacks \"\")
    set(_sys_config \"\")
    if(EXISTS \"${QUELLARY_PKG_CONFIG}\")
      execute_process(COMMAND \"${QUELLARY_PKG_CONFIG}\" --variable=hackdir xscreensaver
                      OUTPUT_VARIABLE _sys_hacks OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      execute_process(COMMAND \"${QUELLARY_PKG_CONFIG}\" --variable=configdir xscreensaver
                      OUTPUT_VARIABLE _sys_config OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT IS_DIRECTORY \"\${_sys_hacks}\")
      set(_sys_hacks \"\")
      foreach(_d /usr/libexec/xscreensaver /usr/lib/xscreensaver)
        if(NOT _sys_hacks AND IS_DIRECTORY \"\${_d}\")
          set(_sys_hacks \"\${_d}\")
        endif()
      endforeach()
    endif()
    if(NOT IS_DIRECTORY \"\${_sys_config}\")
      set(_sys_config \"\")
      if(IS_DIRECTORY /usr/share/xscreensaver/config)
        set(_sys_config /usr/share/xscreensaver/config)
      endif()
    endif()
    if(_sys_hacks AND _sys_config)
      set(_hacks \"\${_sys_hacks}\")
      set(_config \"\${_sys_config}\")
      set(_how \"where the installed xscreensaver looks\")
    else()
      set(_how \"in the prefix: no installed xscreensaver was found, and xscreensaver does not look in /usr/local\")
    endif()
  endif()
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${_hacks}\" \"\$ENV{DESTDIR}\${_config}\")
  file(INSTALL DESTINATION \"\${_config}\" TYPE FILE FILES \"${CMAKE_CURRENT_LIST_DIR}/quellary3.xml\")
  # A link relative within the prefix; an absolute one from a folder outside it.
  set(_launcher \"\${_prefix}/${QUELLARY_INSTALL_DIR}/saver\")
  string(FIND \"\${_hacks}/\" \"\${_prefix}/\" _inside)
  if(_inside EQUAL 0)
    file(RELATIVE_PATH _target \"\${_hacks}\" \"\${_launcher}\")
  else()
    set(_target \"\${_launcher}\")
  endif()
  file(CREATE_LINK \"\${_target}\" \"\$ENV{DESTDIR}\${_hacks}/quellary3\" SYMBOLIC)
  list(APPEND QUELLARY_INSTALLED_LINKS \"\${_hacks}/quellary3\")
  set(QUELLARY_INSTALLED_HACK \"\${_hacks}/quellary3\")
  message(STATUS \"xscreensaver hack: \${_hacks}/quellary3 and \${_config}/quellary3.xml, \${_how}\")
")
quellary_install_screensaver(quellary3 ${QUELLARY_XSCREENSAVER_HACKS}/quellary3)
