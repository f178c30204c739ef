# Run by cpack after the package is made (CPACK_POST_BUILD_SCRIPTS). CPack gives a
# package with shared libraries anywhere below /usr/lib maintainer scripts that
# only call ldconfig; ours are private (the program folder, found through the
# run path), so the package goes without them: it is rebuilt without the two
# scripts when they hold nothing else.
cmake_policy(VERSION 3.25)
find_program(_dpkg_deb dpkg-deb REQUIRED)
foreach(_deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT _deb MATCHES "\\.deb$")
    continue()
  endif()
  set(_tree "${_deb}.tree")
  file(REMOVE_RECURSE "${_tree}")
  execute_process(COMMAND "${_dpkg_deb}" -R "${_deb}" "${_tree}" COMMAND_ERROR_IS_FATAL ANY)
  set(_changed FALSE)
  foreach(_script postinst postrm)
    set(_f "${_tree}/DEBIAN/${_script}")
    if(EXISTS "${_f}")
      file(READ "${_f}" _text)
      # What is left once the shell boilerplate and the ldconfig call are gone.
      string(REGEX REPLACE "#![^\n]*\n|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|ldconfig|fi|[ \t\r\n]" "" _rest "${_text}")
      if(_rest STREQUAL "")
        file(REMOVE "${_f}")
        set(_changed TRUE)
      else()
        message(STATUS "${_script} does more than call ldconfig: kept")
      endif()
    endif()
  endforeach()
  if(_changed)
    execute_process(COMMAND "${_dpkg_deb}" --root-owner-group -Zxz -b "${_tree}" "${_deb}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS "Private libraries: ${_deb} without ldconfig in its maintainer scripts")
  endif()
  file(REMOVE_RECURSE "${_tree}")
endforeach()
