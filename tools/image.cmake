# quellary-tool image: its own copies of our format modules, so a failure can be
# reported with the library's error text (the shared libraries keep it private).
foreach(_fmt BMP JPG GIF PNG TGA PCX)
  string(TOLOWER ${_fmt} _lower)
  if(TARGET quellary_${_lower}_local)
    target_link_libraries(quellary-tool PRIVATE quellary_${_lower}_local)
    target_compile_definitions(quellary-tool PRIVATE QUELLARY_LOCAL_${_fmt}=1)
  endif()
endforeach()
