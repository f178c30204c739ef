quellary_fuzzer(fuzz_config SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/config_fuzz.cpp LIBS quellary_config
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/config)
quellary_fuzzer(fuzz_earlysettings SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/earlysettings_fuzz.cpp LIBS quellary_config
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/earlysettings)
quellary_fuzzer(fuzz_userdirs SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/userdirs_fuzz.cpp LIBS quellary_platform
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/userdirs)
# Both programs' command lines; the program's option parser is Qt-free and built in.
quellary_fuzzer(fuzz_cmdline SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cmdline_fuzz.cpp ${CMAKE_SOURCE_DIR}/app/startoptions.cpp
  LIBS quellary_config CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/cmdline)
