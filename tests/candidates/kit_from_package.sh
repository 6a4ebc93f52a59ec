#!/usr/bin/env bash
# The kit of the unpacked Debian package, through find_package alone: the
# example in C and the installed assembler example built and loaded; the
# assembler source in a project that declares C alone builds too, and where
# the kit cannot enable the assembler, configuring stops with the message
# that says what to declare.
#   kit_from_package.sh PACKAGE_WORK EXAMPLE_DIR LOAD_CANDIDATES
set -euo pipefail
work=$1 example=$2 load=$3

packages=("$work"/tiltyard_*_i386.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "no package in $work" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "${packages[0]}" "$scratch/root"
installed_examples=usr/share/doc/tiltyard/examples
for file in usr/include/tiltyard/candidate.h usr/include/tiltyard/candidate_asm.h \
            usr/share/cmake/Tiltyard/TiltyardConfig.cmake usr/share/pkgconfig/tiltyard-candidate.pc \
            "$installed_examples/candidate-c/mine.c" "$installed_examples/candidate-asm/mine.S" \
            "$installed_examples/candidate-asm/CMakeLists.txt"; do
  [ -f "$scratch/root/$file" ] || { echo "package lacks $file" >&2; exit 1; }
done

# build SOURCE_DIR BUILD_DIR: configure and build against the package's kit.
build() {
  cmake -S "$1" -B "$2" -DCMAKE_PREFIX_PATH="$scratch/root/usr" >"$scratch/log" 2>&1 &&
    cmake --build "$2" >>"$scratch/log" 2>&1 || { cat "$scratch/log"; exit 1; }
}

# loads OBJECT NAME: the object loads, its last copy at remainder C.
loads() {
  local listed
  listed=$("$load" "$1") || { echo "$listed"; exit 1; }
  echo "$listed"
  grep -q "^$2_d"$'\t'"C\$" <<<"$listed" || { echo "$1 does not hold $2" >&2; exit 1; }
}

build "$example" "$scratch/c"
loads "$scratch/c/libmine.so" CompareStr_EXA_Pas_1
build "$scratch/root/$installed_examples/candidate-asm" "$scratch/asm"
loads "$scratch/asm/libmine_asm.so" CompareStr_EXA_IA32_1

# The guide's first CMakeLists.txt, declaring C alone, with an assembler source.
mkdir "$scratch/c-only"
cp "$scratch/root/$installed_examples/candidate-asm/mine.S" "$scratch/c-only/"
cat >"$scratch/c-only/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(mine LANGUAGES C)
find_package(Tiltyard REQUIRED)
tiltyard_add_candidate(mine SOURCES mine.S)
CMAKE
build "$scratch/c-only" "$scratch/c-only/build"
loads "$scratch/c-only/build/libmine.so" CompareStr_EXA_IA32_1

# Found inside a function, where CMake enables no language.
mkdir "$scratch/in-function"
cp "$scratch/c-only/mine.S" "$scratch/in-function/"
cat >"$scratch/in-function/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.17)
project(mine LANGUAGES C)
function(add_mine)
  find_package(Tiltyard REQUIRED)
  tiltyard_add_candidate(mine SOURCES mine.S)
endfunction()
add_mine()
CMAKE
if cmake -S "$scratch/in-function" -B "$scratch/in-function/build" -DCMAKE_PREFIX_PATH="$scratch/root/usr" \
     >"$scratch/log" 2>&1; then
  echo "configured a project whose assembler source would be left out" >&2
  exit 1
fi
grep -q 'LANGUAGES C ASM' "$scratch/log" || { cat "$scratch/log"; echo "no LANGUAGES C ASM in the message" >&2; exit 1; }
