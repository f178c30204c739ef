# Desktop integration: the desktop entry, the icons (hicolor PNGs drawn by
# quellary-artgen at several sizes, and a scalable SVG), the AppStream
# metainfo and the manual pages; for packages also the Debian documents.
set(_d ${CMAKE_CURRENT_LIST_DIR}/desktop)
install(FILES ${_d}/${QUELLARY_DESKTOP_ID}.desktop DESTINATION share/applications)
install(FILES ${_d}/${QUELLARY_DESKTOP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${_d}/quellary3.svg DESTINATION share/icons/hicolor/scalable/apps)
quellary_install_folder(share/applications)
quellary_install_folder(share/metainfo)
quellary_install_folder(share/icons/hicolor/scalable/apps)

set(_icons ${CMAKE_BINARY_DIR}/icons/hicolor)
set(_icon_outputs "")
foreach(_size 16 22 24 32 48 64 128 256)
  list(APPEND _icon_outputs ${_icons}/${_size}x${_size}/apps/quellary3.png)
  quellary_install_folder(share/icons/hicolor/${_size}x${_size}/apps)
endforeach()
add_custom_command(OUTPUT ${_icon_outputs}
  COMMAND quellary-artgen --theme-icons ${_icons}
  DEPENDS quellary-artgen
  COMMENT "Drawing the desktop icons")
add_custom_target(quellary_icons ALL DEPENDS ${_icon_outputs})
install(DIRECTORY ${_icons} DESTINATION share/icons)

# Manual pages, compressed as Debian wants them.
set(_man_outputs "")
foreach(_page quellary3.1 quellary-tool.1)
  set(_out ${CMAKE_BINARY_DIR}/man/${_page}.gz)
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9n -c ${CMAKE_CURRENT_LIST_DIR}/man/${_page} > ${_out}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/man/${_page}
    COMMENT "Compressing the manual page ${_page}")
  list(APPEND _man_outputs ${_out})
endforeach()
add_custom_target(quellary_man ALL DEPENDS ${_man_outputs})
install(FILES ${_man_outputs} DESTINATION share/man/man1)
quellary_install_folder(share/man/man1)

# Packages: the copyright and changelog in the package's documentation folder.
set(_changelog ${CMAKE_BINARY_DIR}/package/changelog.gz)
add_custom_command(OUTPUT ${_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
  COMMAND gzip -9n -c ${CMAKE_CURRENT_LIST_DIR}/package/changelog > ${_changelog}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/package/changelog)
add_custom_target(quellary_changelog ALL DEPENDS ${_changelog})
install(CODE "
  if(QUELLARY_PACKAGE)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/doc/quellary3\" TYPE FILE
      PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
      FILES \"${CMAKE_CURRENT_LIST_DIR}/package/copyright\" \"${_changelog}\")
  endif()
")

# The terminal greeting, an example to copy or source (see the file).
install(FILES ${CMAKE_CURRENT_LIST_DIR}/examples/quellary-greeting.sh DESTINATION share/doc/quellary3/examples
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
quellary_install_folder(share/doc/quellary3/examples)
