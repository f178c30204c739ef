# Run at install time: copies the staged program folder's data (everything that is
# not an executable or library; install(TARGETS) puts those in place with their
# install RPATH) into <prefix>/lib/quellary3, keeping the folder layout.
# Expects PROGRAM_DIR and DESTINATION (without DESTDIR: file(INSTALL) puts it in front).
file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE "${PROGRAM_DIR}" "${PROGRAM_DIR}/*")
foreach(_rel IN LISTS _files)
  set(_src "${PROGRAM_DIR}/${_rel}")
  if(IS_SYMLINK "${_src}" OR IS_DIRECTORY "${_src}")
    continue()
  endif()
  file(READ "${_src}" _magic LIMIT 4 HEX)
  if(_magic STREQUAL "7f454c46")
    continue()
  endif()
  get_filename_component(_sub "${_rel}" DIRECTORY)
  if(_sub)
    set(_sub "/${_sub}")
  endif()
  file(INSTALL DESTINATION "${DESTINATION}${_sub}" TYPE FILE FILES "${_src}")
endforeach()
