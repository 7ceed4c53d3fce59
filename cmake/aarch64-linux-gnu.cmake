# Cross-compiling for 64-bit ARM Linux on Debian: the aarch64 compilers of
# crossbuild-essential-arm64 and the arm64 libraries of Debian's multiarch (in
# /usr/lib/aarch64-linux-gnu). JUCE's build tools (juceaide) come from the native Debian package;
# the project's own build-time programs that cross-compile with it run under qemu-user.
# scripts/build-arm64.sh uses this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Programs of the build (and the tests CTest runs) that are built for aarch64 run under qemu.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)

# The arm64 libraries' pkg-config files, not the native ones.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# Debian's JUCE package is architecture-independent source with its CMake files below the
# native library folder.
set(JUCE_DIR "/usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake/JUCE-7.0.5" CACHE PATH "Debian's JUCE")
