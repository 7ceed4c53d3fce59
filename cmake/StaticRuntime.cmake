# The shipped binaries carry their own C++ runtime: libstdc++ and libgcc linked in, their symbols
# kept inside the binary (--exclude-libs), so that a plug-in runs on any Linux whose glibc is new
# enough, whatever libstdc++ it has, and never meets the host's C++ library. The code is the
# same as with the shared runtime, so is the output. Sanitizer builds keep the shared runtime,
# which the sanitizers need. For Windows the MinGW toolchain file links every program and DLL
# statically already.
option(WENDREL_STATIC_CXX_RUNTIME "Link libstdc++ and libgcc into the plug-ins, the Standalone and the renderer" ON)

function(wendrel_static_cxx_runtime)
    if(NOT WENDREL_STATIC_CXX_RUNTIME OR NOT WENDREL_SANITIZER STREQUAL "")
        return()
    endif()

    if(WIN32)
        return()
    endif()

    foreach(target IN LISTS ARGN)
        target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--exclude-libs,ALL)
        wendrel_own_sources(${target} ${PROJECT_SOURCE_DIR}/plugin/StaticRuntimeShims.cpp)
    endforeach()
endfunction()
