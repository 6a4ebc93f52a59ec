#!/bin/sh
# Unwinding through every candidate: unwind_check.py under the debugger.
# Skipped (exit 77) where no debugger with Python is installed.
probe=$1
script=$2
command -v gdb >/dev/null 2>&1 || { echo "gdb not installed: skipped"; exit 77; }
gdb -batch -nx -ex 'python import gdb' >/dev/null 2>&1 || { echo "gdb without Python: skipped"; exit 77; }
# The leak report cannot run under a debugger; nothing here allocates anyway.
output=$(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  gdb -batch -nx -x "$script" "$probe" 2>&1)
status=$?
printf '%s\n' "$output"
# Only a finished check passes: its summary line and no failure.
[ "$status" -eq 0 ] || exit 1
printf '%s\n' "$output" | grep -q '^unwound at ' || exit 1
printf '%s\n' "$output" | grep -q '^FAIL' && exit 1
exit 0
