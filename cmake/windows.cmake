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
# nlohmann-json is header-only and the same for every target, so the host's
# headers serve here too: find_package(nlohmann_json) finds a package made
# in the build tree, whose include folder holds those headers alone (the
# host's /usr/include as a whole would shadow MinGW's own C headers).
find_path(TILTYARD_HOST_NLOHMANN_JSON nlohmann/json.hpp PATHS /usr/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(_tiltyard_json ${PROJECT_BINARY_DIR}/host-nlohmann_json)
file(MAKE_DIRECTORY ${_tiltyard_json}/include)
file(CREATE_LINK ${TILTYARD_HOST_NLOHMANN_JSON}/nlohmann ${_tiltyard_json}/include/nlohmann SYMBOLIC)
file(WRITE ${_tiltyard_json}/nlohmann_jsonConfig.cmake
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
  "    INTERFACE_INCLUDE_DIRECTORIES \"${_tiltyard_json}/include\")\n"
  "endif()\n")
# The version is the host package's, checked by its own version file.
find_file(TILTYARD_HOST_NLOHMANN_JSON_VERSION nlohmann_jsonConfigVersion.cmake
          PATHS /usr/share/cmake/nlohmann_json /usr/lib/cmake/nlohmann_json
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(WRITE ${_tiltyard_json}/nlohmann_jsonConfigVersion.cmake
  "include(\"${TILTYARD_HOST_NLOHMANN_JSON_VERSION}\")\n")
set(nlohmann_json_DIR ${_tiltyard_json} CACHE PATH "nlohmann-json: the host's headers" FORCE)

# GoogleTest and the tool use std::thread; the POSIX-threads runtime is linked
# in statically along with the rest.
add_link_options(-static)
enable_language(RC)

# The release artifact: the program, the README and the kit for people's own
# routines (headers and CMake package, laid out as installed, so that
# -DTiltyard_DIR=<folder>/share/cmake/Tiltyard finds it), with the guide in
# docs/ and the examples it points to, in one zip beside it, made with every
# build of this configuration.
set(TILTYARD_RELEASE_ZIP
    ${PROJECT_BINARY_DIR}/tiltyard-${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}-windows-i686.zip)
set(_tiltyard_stage ${PROJECT_BINARY_DIR}/release)
set(_tiltyard_kit_headers ${PROJECT_SOURCE_DIR}/kit/include/tiltyard/candidate.h
                          ${PROJECT_SOURCE_DIR}/kit/include/tiltyard/candidate_asm.h)
set(_tiltyard_kit_package ${PROJECT_BINARY_DIR}/kit/install/TiltyardConfig.cmake
                          ${PROJECT_BINARY_DIR}/kit/TiltyardConfigVersion.cmake
                          ${PROJECT_SOURCE_DIR}/kit/cmake/TiltyardFlags.cmake)
add_custom_command(OUTPUT ${TILTYARD_RELEASE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_tiltyard_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_tiltyard_stage}/include/tiltyard ${_tiltyard_stage}/share/cmake/Tiltyard
          ${_tiltyard_stage}/docs
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tiltyard> ${PROJECT_SOURCE_DIR}/README.md ${_tiltyard_stage}
  COMMAND ${CMAKE_COMMAND} -E copy ${_tiltyard_kit_headers} ${_tiltyard_stage}/include/tiltyard
  COMMAND ${CMAKE_COMMAND} -E copy ${_tiltyard_kit_package} ${_tiltyard_stage}/share/cmake/Tiltyard
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/writing-a-candidate.md ${_tiltyard_stage}/docs
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/examples ${_tiltyard_stage}/examples
  COMMAND ${CMAKE_COMMAND} -E chdir ${_tiltyard_stage}
          ${CMAKE_COMMAND} -E tar cf ${TILTYARD_RELEASE_ZIP} --format=zip tiltyard.exe README.md
          docs include share examples
  DEPENDS tiltyard ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/writing-a-candidate.md
          ${PROJECT_SOURCE_DIR}/examples/candidate-c/mine.c ${PROJECT_SOURCE_DIR}/examples/candidate-asm/mine.S
          ${_tiltyard_kit_headers} ${_tiltyard_kit_package}
  COMMENT "Packing tiltyard.exe, README.md and the kit")
add_custom_target(release_zip ALL DEPENDS ${TILTYARD_RELEASE_ZIP})
