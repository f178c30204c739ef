# The BMP, JPEG, GIF and PNG readers, each through its format module.
foreach(_fmt BMP JPG GIF PNG)
  string(TOLOWER ${_fmt} _lower)
  if(TARGET quellary_${_lower})
    quellary_fuzzer(fuzz_codec_${_lower} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/codec_fuzz.cpp
      LIBS quellary_${_lower} CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${_lower})
    target_compile_definitions(fuzz_codec_${_lower} PRIVATE FUZZ_CODEC=${_fmt})
  endif()
endforeach()
