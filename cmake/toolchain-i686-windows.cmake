# 32-bit x86 Windows from an x86-64 Debian host: Debian's MinGW-w64 cross
# compiler for i686 in its POSIX-threads variant (std::thread, std::mutex),
# linked statically so that the .exe needs no DLL beside it. Programs built
# here run on the build machine under Wine (see cmake/windows.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(_tiltyard_mingw i686-w64-mingw32)
set(CMAKE_C_COMPILER ${_tiltyard_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_tiltyard_mingw}-g++-posix)
set(CMAKE_ASM_COMPILER ${_tiltyard_mingw}-gcc-posix)
set(CMAKE_RC_COMPILER ${_tiltyard_mingw}-windres)

set(CMAKE_C_FLAGS_INIT "-march=i686")
set(CMAKE_CXX_FLAGS_INIT "-march=i686")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_FIND_ROOT_PATH /usr/${_tiltyard_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
