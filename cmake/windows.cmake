# The Windows build: static linking, programs run under Wine on the build
# machine (tests discover and run through CMAKE_CROSSCOMPILING_EMULATOR).
set(TILTYARD_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env TILTYARD_WINEPREFIX=${TILTYARD_WINEPREFIX}
    ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh)
# GoogleTest and the tool use std::thread; the POSIX-threads runtime is linked
# in statically along with the rest.
add_link_options(-static)
enable_language(RC)
