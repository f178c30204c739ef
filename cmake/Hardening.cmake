# Debian's hardening, as dpkg-buildflags gives it with hardening=+all: fortified
# libc calls, stack protection, read-only relocations bound at start-up. The
# sanitizer and fuzzer builds instrument the same calls themselves and go without.
option(QUELLARY_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
if(QUELLARY_HARDENING AND NOT QUELLARY_SANITIZE AND NOT QUELLARY_FUZZ)
  find_program(QUELLARY_DPKG_BUILDFLAGS dpkg-buildflags)
  mark_as_advanced(QUELLARY_DPKG_BUILDFLAGS)
  if(QUELLARY_DPKG_BUILDFLAGS)
    set(_hardening "")
    foreach(_kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                              ${QUELLARY_DPKG_BUILDFLAGS} --get ${_kind}
                      OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      separate_arguments(_flags UNIX_COMMAND "${_flags}")
      # Only the hardening: the optimisation and debug flags stay the build type's.
      foreach(_f IN LISTS _flags)
        if(_f MATCHES "^-D_FORTIFY_SOURCE=")
          # Fortification needs an optimised build.
          add_compile_options($<$<NOT:$<CONFIG:Debug>>:${_f}>)
          list(APPEND _hardening ${_f})
        elseif(_f MATCHES "^-fstack-protector|^-fstack-clash-protection|^-fcf-protection|^-Wformat|^-Werror=format-security")
          add_compile_options(${_f})
          list(APPEND _hardening ${_f})
        elseif(_f MATCHES "^-Wl,-z,")
          add_link_options(${_f})
          list(APPEND _hardening ${_f})
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES _hardening)
    message(STATUS "Hardening: ${_hardening}")
    if(_hardening MATCHES "-z,now" AND _hardening MATCHES "_FORTIFY_SOURCE")
      set(QUELLARY_HARDENED ON)
    endif()
  endif()
endif()
