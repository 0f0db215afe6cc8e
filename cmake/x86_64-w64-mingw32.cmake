# Cross build for 64-bit Windows with Debian's mingw-w64 (posix thread model,
# so that std::thread works) and MPFR from tools/setup_mingw.sh:
#   bash tools/setup_mingw.sh && cmake --preset windows && cmake --build --preset windows
# Programs are linked statically: nothing but Windows' own DLLs is needed
# beside them. long double is the x87 80-bit format here, so the build uses
# the processor's working precision like the x86-64 Linux build.
# The results run under Wine (tools/test_windows.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GEARSPAN_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GEARSPAN_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GEARSPAN_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${GEARSPAN_MINGW_HOST}-windres)

# No libgcc, libstdc++ or winpthread DLLs beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's wine64 package keeps its loader out of PATH.
find_program(GEARSPAN_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(GEARSPAN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GEARSPAN_WINE})
endif()

# Libraries and headers of the target: the cross toolchain's and the cached
# MPFR, whose pkg-config file (PKG_CONFIG_LIBDIR, set by the preset) names
# absolute paths.
set(CMAKE_FIND_ROOT_PATH /usr/${GEARSPAN_MINGW_HOST} $ENV{HOME}/.cache/gearspan/mingw64)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
