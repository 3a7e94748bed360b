# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX
# threads flavour, which std::thread needs). The programs are linked with
# the GCC runtime, the C++ library and winpthread inside, so that the .exe
# files run on a plain Windows (or under wine) without extra DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GNX_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GNX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GNX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${GNX_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GNX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Windows 8 and later: the API level the serial and file code is written for.
add_compile_definitions(_WIN32_WINNT=0x0602 WINVER=0x0602 UNICODE _UNICODE)

# Test executables are started through wine on the build machine, by a
# wrapper that starts a program again when wine ended it before it ran.
find_program(GNX_WINE wine)
if(GNX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run)
endif()
