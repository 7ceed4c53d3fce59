# Cross-compiling for 64-bit Windows on Debian: MinGW-w64's posix-threads compilers (std::thread
# needs them), the C and C++ runtimes linked in (static libgcc, libstdc++ and winpthread), so a
# plug-in needs no DLL beside it. Programs of the build and the tests built for Windows run under
# Wine. JUCE's build tools (juceaide) come from the native Debian package; the project's own
# build-time programs come from a native tree, as for ARM. scripts/build-windows.sh uses this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WENDREL_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WENDREL_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WENDREL_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${WENDREL_MINGW}-windres)
set(CMAKE_AR ${WENDREL_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${WENDREL_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers for Windows: MinGW's, and the ones built for it into CMAKE_PREFIX_PATH.
set(CMAKE_FIND_ROOT_PATH /usr/${WENDREL_MINGW} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Debian's JUCE package is architecture-independent source with its CMake files below the
# native library folder.
set(JUCE_DIR "/usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake/JUCE-7.0.5" CACHE PATH "Debian's JUCE")
