# Cross-builds the Windows program on Linux with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64), and runs what it builds, the tests included, under
# Wine (Debian's wine64) when that is installed:
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# Everything built this way links its runtime statically, so each .exe runs on
# a stock Windows machine, or under Wine, with no DLLs beside it.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The POSIX-threads flavour: GoogleTest needs std::mutex, which the win32
# flavour of Debian's MinGW-w64 GCC 12 lacks. The program uses no threads.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Libraries and headers come from the MinGW tree only; programs from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(HASHPROBE_WINE NAMES wine wine-stable wine64 HINTS /usr/lib/wine)
if(HASHPROBE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HASHPROBE_WINE})
endif()
