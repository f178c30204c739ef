# Shared helpers for the project's targets.

# A core library: Qt-free, position independent, warnings on.
function(quellary_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# A codec or drawing library that exports only what its version script names.
function(quellary_export_library name)
  cmake_parse_arguments(A "" "VERSION_SCRIPT" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set_target_properties(${name} PROPERTIES C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(A_VERSION_SCRIPT)
    target_link_options(${name} PRIVATE "-Wl,--version-script=${A_VERSION_SCRIPT}" -Wl,--exclude-libs,ALL)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${A_VERSION_SCRIPT})
  endif()
  install(TARGETS ${name} LIBRARY DESTINATION ${QUELLARY_INSTALL_DIR})
endfunction()

# A GoogleTest program, registered with ctest as one test.
function(quellary_test name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;LIBS" ${ARGN})
  if(A_GUI AND NOT QUELLARY_GUI)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "${QUELLARY_PROGRAM_DIR}")
  target_compile_definitions(${name} PRIVATE QUELLARY_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QUELLARY_PROGRAM_DIR="${QUELLARY_PROGRAM_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  # Caches (measured transform plans) stay in the build folder, not the user's; so do
  # the tests' scratch files, which two builds run at once on one machine would share.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-tmp)
  set(_env "QT_QPA_PLATFORM=offscreen" "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache"
    "TEST_TMPDIR=${CMAKE_BINARY_DIR}/test-tmp/"
    # No test talks to the desktop's own session bus; the notification tests start one.
    "DBUS_SESSION_BUS_ADDRESS=unix:path=${CMAKE_BINARY_DIR}/test-tmp/no-session-bus")
  if(QUELLARY_SANITIZE)
    list(APPEND _env "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan-suppressions.txt")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 300)
  # Every test of the folder (its own add_test ones too) reads the program and the
  # tool in English, whatever the shell's language.
  get_property(_pinned DIRECTORY PROPERTY QUELLARY_LANGUAGE_PINNED)
  if(NOT _pinned)
    set_property(DIRECTORY PROPERTY QUELLARY_LANGUAGE_PINNED ON)
    cmake_language(DEFER CALL quellary_pin_test_language)
  endif()
endfunction()

# Tests read English: LANG=C.UTF-8, and nothing that would choose over it. Tests of
# the languages set theirs in the processes they start.
function(quellary_pin_test_language)
  get_property(_tests DIRECTORY PROPERTY TESTS)
  if(_tests)
    set_property(TEST ${_tests} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      "LANG=set:C.UTF-8" "LC_ALL=unset:" "LC_MESSAGES=unset:" "LANGUAGE=unset:" "LC_TIME=unset:")
  endif()
endfunction()

# A libFuzzer target. Without QUELLARY_FUZZ it is built with a small driver that
# replays its corpus folder, and that replay runs as an ordinary test.
function(quellary_fuzzer name)
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(QUELLARY_FUZZ)
    add_executable(${name} ${A_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${A_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz
    BUILD_RPATH "${QUELLARY_PROGRAM_DIR}")
  if(NOT QUELLARY_FUZZ AND A_CORPUS)
    add_test(NAME ${name}_replay COMMAND ${name} ${A_CORPUS})
    set(_replay_env "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")
    if(QUELLARY_SANITIZE)
      list(APPEND _replay_env "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan-suppressions.txt")
    endif()
    set_tests_properties(${name}_replay PROPERTIES ENVIRONMENT "${_replay_env}")
  endif()
endfunction()

# A Google Benchmark program; built, run by hand.
function(quellary_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench
    BUILD_RPATH "${QUELLARY_PROGRAM_DIR}")
endfunction()

# Include every CMake file of a folder, in name order (each subsystem adds its own).
macro(quellary_include_all folder)
  file(GLOB _fragments CONFIGURE_DEPENDS ${folder}/*.cmake)
  list(SORT _fragments)
  foreach(_f IN LISTS _fragments)
    include(${_f})
  endforeach()
endmacro()

# A static library of every .cpp in the calling folder (or in SUBDIR of it).
# Libraries named in LIBS that do not exist yet are skipped, so a folder can name
# what a subsystem still being built will provide.
function(quellary_glob_library name)
  cmake_parse_arguments(A "QT" "SUBDIR" "LIBS" ${ARGN})
  set(_dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(A_SUBDIR)
    set(_dir ${_dir}/${A_SUBDIR})
  endif()
  file(GLOB _src CONFIGURE_DEPENDS ${_dir}/*.cpp ${_dir}/*.c)
  if(A_QT)
    file(GLOB _hdr CONFIGURE_DEPENDS ${_dir}/*.h)
    list(APPEND _src ${_hdr})
  endif()
  if(NOT _src)
    set(_src ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(_l IN LISTS A_LIBS)
    if(TARGET ${_l} OR NOT _l MATCHES "^(quellary_|DRVKWRPR|zelm)")
      target_link_libraries(${name} PUBLIC ${_l})
    endif()
  endforeach()
endfunction()
