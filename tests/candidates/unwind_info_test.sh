#!/usr/bin/env bash
# The Windows objects of the assembly units carry the call-frame information
# the Linux ones do: each unit is assembled here for Linux (ELF) with the
# host compiler, and the frames the two objects describe, as objdump reads
# them, must agree row for row (the Linux program's are checked by the
# debugger, instruction by instruction).
#   unwind_info_test.sh <host cc> <host objdump> <objdump of the build> <source dir> <object dir>
set -euo pipefail
cc=$1 host_objdump=$2 objdump=$3 source=$4 objects=$5
work=$(mktemp -d "${TMPDIR:-/tmp}/tiltyard-unwind-info-XXXXXX")
trap 'rm -rf "$work"' EXIT
frames() { "$1" --dwarf=frames-interp "$2" | sed -n '/^Contents of the .eh_frame section:/,$p'; }
failed=0 units=0
for unit in "$source"/candidates/*.S; do
  name=$(basename "$unit")
  object="$objects/$name.obj"
  [ -f "$object" ] || { echo "FAIL: no object $object"; failed=1; continue; }
  "$cc" -m32 -O3 -DNDEBUG -I"$source" -I"$source/kit/include" -c "$unit" -o "$work/$name.o"
  frames "$host_objdump" "$work/$name.o" >"$work/linux.txt"
  frames "$objdump" "$object" >"$work/windows.txt"
  count=$(grep -c ' FDE ' "$work/linux.txt" || true)
  if [ "$count" -eq 0 ]; then
    echo "FAIL: $name: no frame description in the Linux object"
    failed=1
  elif ! diff -u "$work/linux.txt" "$work/windows.txt" >"$work/diff.txt"; then
    echo "FAIL: $name: the frames differ"
    cat "$work/diff.txt"
    failed=1
  else
    echo "$name: $count frame descriptions alike"
  fi
  units=$((units + 1))
done
[ "$units" -gt 0 ] || { echo "FAIL: no assembly unit in $source/candidates"; exit 1; }
exit "$failed"
