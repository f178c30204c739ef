# Added after every library folder, so the program can link all of them.
quellary_glob_library(quellary_dayinfo SUBDIR app/dayinfo LIBS quellary_core quellary_daydata)
if(QUELLARY_GUI)
  # elements/: the display elements of the main window (Qt).
  quellary_glob_library(quellary_elements QT SUBDIR app/elements
    LIBS quellary_core quellary_dayinfo quellary_daydata quellary_themes quellary_imaging quellary_imaging_qt
         quellary_dialogs Qt6::Widgets)
  file(GLOB _app_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h)
  add_executable(quellary3 ${_app_src})
  target_include_directories(quellary3 PRIVATE ${CMAKE_SOURCE_DIR})
  foreach(_l quellary_elements quellary_core quellary_dayinfo quellary_daydata quellary_themes quellary_imaging
             quellary_imaging_qt quellary_sound quellary_dialogs quellary_desktop DRVKWRPR)
    if(TARGET ${_l})
      target_link_libraries(quellary3 PRIVATE ${_l})
    endif()
  endforeach()
  target_link_libraries(quellary3 PRIVATE Qt6::Widgets)
  install(TARGETS quellary3 RUNTIME DESTINATION ${QUELLARY_INSTALL_DIR})
endif()
