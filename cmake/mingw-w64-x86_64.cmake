# Cross build for 64-bit Windows with the distribution's mingw-w64 compiler
# (Debian: g++-mingw-w64-x86-64-posix, the variant with C++ threads).
# Used by the "windows" preset (make windows).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TRP520_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TRP520_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRP520_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TRP520_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TRP520_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
