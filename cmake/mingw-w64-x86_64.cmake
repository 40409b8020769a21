# Cross-compiling for 64-bit Windows with Debian's mingw-w64 compilers:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_PREFIX_PATH=<SDL's prefix>
# The -posix compilers, whose C++ runtime has std::thread and std::mutex
# (GoogleTest needs them); the default win32-threads ones have neither.
# With the tests, -DCMAKE_CROSSCOMPILING_EMULATOR=wine lets the build list
# them and ctest run them: WINEPATH must then name the folders of SDL's DLLs
# and of mingw's runtime DLLs, as scripts/check-windows sets it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(JFONT_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${JFONT_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${JFONT_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${JFONT_MINGW}-windres)
# Libraries, headers and packages come from the mingw tree and the prefixes
# given; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${JFONT_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
