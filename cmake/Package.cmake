# The Debian package (scripts/package runs cpack): the same install as
# `cmake --install --prefix /usr`, without krynunin and the uninstall data
# (the package manager removes a package), with the Debian documents.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quellary3)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Brontvale)
set(CPACK_PACKAGE_CONTACT "Brontvale <packages@brontvale.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop almanac with the picture and text of the day")
# The long description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quellary 3 keeps one borderless window on the desktop with the picture of
the day, the day's almanac text, the date and clock with the meaning of the
weekday and the tide of the hour, the phase of the moon and an animation.
Themes paint the window with colours, gradients, generated textures or
tiles; personal days, a search, a month calendar, music, a tray icon and a
screen saver come with it, and quellary-tool does the same from a shell.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${QUELLARY_PROGRAM_DIR})
# Arial's metric twin for the themes' fonts, and the platform plugins (xcb).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-qpa-plugins")
# The music libraries are loaded when music first plays (sound/audiolibs.cpp), so
# the binaries do not name them: they are named here.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsdl2-2.0-0, libfluidsynth3, libsndfile1")
# The same for the calendars' libraries (calendars/calendarlibs.cpp), FFTW for the
# fractal textures (themes/fftwlib.cpp) and Cairo for the drawing library (drawwrap/cairolib.cpp).
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libcurl4, libical3, libsecret-1-0, libfftw3-single3, libcairo2")
# Present, for an animation's frames queued on the X server (app/elements/presentlib.cpp).
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libxcb-present0")
# The General MIDI sound font comes with libfluidsynth3, which depends on one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_CUSTOM_INSTALL_VARIABLES "QUELLARY_PACKAGE=ON")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
# The libraries are private: no ldconfig in the maintainer scripts.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebNoLdconfig.cmake)
include(CPack)
