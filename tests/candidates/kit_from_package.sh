#!/usr/bin/env bash
# The example in C built against the kit of the unpacked Debian package,
# through find_package alone, and loaded:
#   kit_from_package.sh PACKAGE_WORK EXAMPLE_DIR LOAD_CANDIDATES
set -euo pipefail
work=$1 example=$2 load=$3

packages=("$work"/tiltyard_*_i386.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "no package in $work" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "${packages[0]}" "$scratch/root"
for file in usr/include/tiltyard/candidate.h usr/include/tiltyard/candidate_asm.h \
            usr/share/cmake/Tiltyard/TiltyardConfig.cmake usr/share/pkgconfig/tiltyard-candidate.pc; do
  [ -f "$scratch/root/$file" ] || { echo "package lacks $file" >&2; exit 1; }
done
cmake -S "$example" -B "$scratch/build" -DCMAKE_PREFIX_PATH="$scratch/root/usr" >"$scratch/log" 2>&1 &&
  cmake --build "$scratch/build" >>"$scratch/log" 2>&1 || { cat "$scratch/log"; exit 1; }
"$load" "$scratch/build/libmine.so"
