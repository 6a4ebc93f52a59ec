# The Windows build: static linking, programs run under Wine on the build
# machine (tests discover and run through CMAKE_CROSSCOMPILING_EMULATOR).
set(TILTYARD_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env TILTYARD_WINEPREFIX=${TILTYARD_WINEPREFIX}
    ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh)
# Programs that open windows run with a virtual X display and in a prefix of
# their own: Wine's desktop process takes the display of the first program
# of a prefix session, and one started by a test without a display would
# leave every window of that session without one.
set(TILTYARD_WINEPREFIX_DISPLAY ${PROJECT_BINARY_DIR}/wineprefix-display)
set(TILTYARD_DISPLAY_EMULATOR
    ${CMAKE_COMMAND} -E env TILTYARD_WINEPREFIX=${TILTYARD_WINEPREFIX_DISPLAY}
    ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh)
# GoogleTest and the tool use std::thread; the POSIX-threads runtime is linked
# in statically along with the rest.
add_link_options(-static)
enable_language(RC)

# The release artifact: the program and the README in one zip beside it,
# made with every build of this configuration.
set(TILTYARD_RELEASE_ZIP
    ${PROJECT_BINARY_DIR}/tiltyard-${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}-windows-i686.zip)
set(_tiltyard_stage ${PROJECT_BINARY_DIR}/release)
add_custom_command(OUTPUT ${TILTYARD_RELEASE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_tiltyard_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_tiltyard_stage}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tiltyard> ${PROJECT_SOURCE_DIR}/README.md ${_tiltyard_stage}
  COMMAND ${CMAKE_COMMAND} -E chdir ${_tiltyard_stage}
          ${CMAKE_COMMAND} -E tar cf ${TILTYARD_RELEASE_ZIP} --format=zip tiltyard.exe README.md
  DEPENDS tiltyard ${PROJECT_SOURCE_DIR}/README.md
  COMMENT "Packing tiltyard.exe and README.md")
add_custom_target(release_zip ALL DEPENDS ${TILTYARD_RELEASE_ZIP})
