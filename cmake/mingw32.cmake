# Cross-compilation for 32-bit Windows with mingw-w64 (posix thread model, which GoogleTest
# needs); the test programs run under wine, each in a wine prefix of its own that ends with it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The build's prefix is the template, as scripts/test makes it; the copies lie in wine-runs/.
get_filename_component(pawnsmith_wine_runner ${CMAKE_CURRENT_LIST_DIR}/../tests/support/RunInOwnWinePrefix.sh ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${pawnsmith_wine_runner} --template ${CMAKE_BINARY_DIR}/wineprefix
    --runs ${CMAKE_BINARY_DIR}/wine-runs)
