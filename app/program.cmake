# Added after every library folder, so the program can link all of them.
quellary_glob_library(quellary_dayinfo SUBDIR app/dayinfo LIBS quellary_config quellary_daydata quellary_sky)
if(QUELLARY_GUI)
  # elements/: the display elements of the main window (Qt).
  quellary_glob_library(quellary_elements QT SUBDIR app/elements
    LIBS quellary_config quellary_dayinfo quellary_daydata quellary_themes quellary_imaging quellary_imaging_qt
         quellary_dialogs quellary_notify_qt Qt6::Widgets)
  # The animation's frames are copied on the X server where it runs on X11.
  pkg_check_modules(XCB IMPORTED_TARGET xcb)
  if(XCB_FOUND)
    target_link_libraries(quellary_elements PUBLIC PkgConfig::XCB)
    target_compile_definitions(quellary_elements PRIVATE QUELLARY_HAVE_XCB)
    target_link_libraries(quellary_elements PUBLIC ${CMAKE_DL_LIBS})
  endif()
  # The font configuration is read on a second core while the toolkit starts.
  pkg_check_modules(FONTCONFIG IMPORTED_TARGET fontconfig)
  if(FONTCONFIG_FOUND)
    target_link_libraries(quellary_elements PRIVATE PkgConfig::FONTCONFIG)
    target_compile_definitions(quellary_elements PRIVATE QUELLARY_HAVE_FONTCONFIG)
  endif()
  # The program's own Qt code (start-up, main window) is a library too, so GUI
  # tests can drive it in-process; main.cpp alone makes the executable.
  file(GLOB _app_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h)
  list(REMOVE_ITEM _app_src ${CMAKE_SOURCE_DIR}/app/main.cpp)
  add_library(quellary_app STATIC ${_app_src})
  target_include_directories(quellary_app PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(_l quellary_elements quellary_config quellary_dayinfo quellary_daydata quellary_themes quellary_imaging
             quellary_imaging_qt quellary_themes_qt quellary_daydata_qt quellary_sound quellary_sound_qt
             quellary_dialogs quellary_desktop quellary_desktop_qt quellary_saver quellary_saver_qt DRVKWRPR
             quellary_print quellary_print_qt
             quellary_notify quellary_notify_qt
             quellary_calendars quellary_calendars_qt quellary_notify_calendars)
    if(TARGET ${_l})
      target_link_libraries(quellary_app PUBLIC ${_l})
    endif()
  endforeach()
  target_link_libraries(quellary_app PUBLIC Qt6::Widgets)
  # Told when the window is covered (X11), so nothing is painted then.
  pkg_check_modules(XCB IMPORTED_TARGET xcb)
  if(XCB_FOUND)
    target_link_libraries(quellary_app PUBLIC PkgConfig::XCB)
    target_compile_definitions(quellary_app PRIVATE QUELLARY_HAVE_XCB)
  endif()
  target_compile_definitions(quellary_app PRIVATE QUELLARY_VERSION="${PROJECT_VERSION}")
  add_executable(quellary3 ${CMAKE_SOURCE_DIR}/app/main.cpp)
  target_link_libraries(quellary3 PRIVATE quellary_app)
  if(TARGET quellary3-print)
    add_dependencies(quellary3 quellary3-print)
  endif()
  install(TARGETS quellary3 RUNTIME DESTINATION ${QUELLARY_INSTALL_DIR})
  # <prefix>/bin/quellary3 points at the program in its folder.
  quellary_install_link(../${QUELLARY_INSTALL_DIR}/quellary3 bin/quellary3)
endif()
# Year files, documents, colour tables and the defaults for new users.
install(CODE "
  set(PROGRAM_DIR \"${QUELLARY_PROGRAM_DIR}\")
  set(DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${QUELLARY_INSTALL_DIR}\")
  include(\"${CMAKE_SOURCE_DIR}/app/install_data.cmake\")
")
