# The system the build is for; it names the sources of each system
# (*_linux.cpp, *_windows.cpp) that CMake chooses among.
if(WIN32)
  set(TILTYARD_SYSTEM windows)
else()
  set(TILTYARD_SYSTEM linux)
endif()

# tiltyard_layer(NAME sources...): a static library target tiltyard_NAME for
# one layer of the program, with the repository root as its include root.
function(tiltyard_layer name)
  add_library(tiltyard_${name} STATIC ${ARGN})
  target_include_directories(tiltyard_${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# Layers that never include Qt are compiled as plain fixed-address code.
function(tiltyard_plain_code target)
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:C,CXX>:-fno-pie>)
endfunction()
