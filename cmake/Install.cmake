# Installation bookkeeping. `cmake --install` (any prefix, DESTDIR too) ends by
# writing the uninstall data file beside the program, listing every file it put
# in place and every folder it had to create; krynunin removes them again.
#
# An install rule that puts files into a new folder of the prefix registers it
# with quellary_install_folder(), so the folders it creates are listed; the
# uninstaller accepts files only in the folders of its kIntegrationFolders
# table (uninstall/uninstaller.h) and the install folder itself.
# A screen-saver hack registers itself with quellary_install_screensaver().
#
# Package builds (scripts/package) run the install with QUELLARY_PACKAGE set:
# the package manager removes a package, so neither krynunin nor the data file
# is packaged.

set(QUELLARY_UNINSTALL_DATA uninstall.dat)
set(QUELLARY_DESKTOP_ID com.brontvale.Quellary3)

function(quellary_install_folder rel)
  set_property(GLOBAL APPEND PROPERTY QUELLARY_INSTALL_FOLDERS ${rel})
endfunction()

# NAME is the hack's program name, REL its path below the prefix.
function(quellary_install_screensaver name rel)
  set_property(GLOBAL APPEND PROPERTY QUELLARY_SCREENSAVER_HACKS "${name}=${rel}")
endfunction()

# <prefix>/LINK as a symbolic link to TARGET (relative to the link's folder),
# listed among the installed files.
function(quellary_install_link target link)
  get_filename_component(_dir "${link}" DIRECTORY)
  quellary_install_folder(${_dir})
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_dir}\")
    file(CREATE_LINK \"${target}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${link}\" SYMBOLIC)
    list(APPEND QUELLARY_INSTALLED_LINKS \"\${CMAKE_INSTALL_PREFIX}/${link}\")
  ")
endfunction()

quellary_install_folder(${QUELLARY_INSTALL_DIR})

# First of all install rules: note which folders exist before anything is installed.
install(CODE "
  set(QUELLARY_UNINSTALL_STAGE begin)
  include(\"${CMAKE_BINARY_DIR}/uninstall_data_settings.cmake\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/uninstall_data.cmake\")
")

# Last of all install rules (called at the end of the top CMakeLists.txt).
function(quellary_install_finish)
  get_property(_folders GLOBAL PROPERTY QUELLARY_INSTALL_FOLDERS)
  get_property(_hacks GLOBAL PROPERTY QUELLARY_SCREENSAVER_HACKS)
  list(REMOVE_DUPLICATES _folders)
  set(_krynunin "")
  if(TARGET krynunin)
    set(_krynunin "$<TARGET_FILE:krynunin>")
  endif()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/uninstall_data_settings.cmake CONTENT "
set(QUELLARY_APPLICATION \"Quellary 3\")
set(QUELLARY_INSTALL_DIR \"${QUELLARY_INSTALL_DIR}\")
set(QUELLARY_DATA_NAME \"${QUELLARY_UNINSTALL_DATA}\")
set(QUELLARY_FOLDERS \"${_folders}\")
set(QUELLARY_HACKS \"${_hacks}\")
set(QUELLARY_DESKTOP_ENTRY \"share/applications/${QUELLARY_DESKTOP_ID}.desktop\")
set(QUELLARY_LINK_TARGET \"bin/quellary3\")
set(QUELLARY_KRYNUNIN \"${_krynunin}\")
")
  install(CODE "
    set(QUELLARY_UNINSTALL_STAGE end)
    include(\"${CMAKE_BINARY_DIR}/uninstall_data_settings.cmake\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/uninstall_data.cmake\")
  ")
endfunction()
