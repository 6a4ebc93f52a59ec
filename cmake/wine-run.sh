#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, in a Wine prefix of the
# build tree's own (WINEPREFIX, created on first use). The first start of a
# fresh prefix takes a while; concurrent first users wait for one another
# under a lock, so the prefix is set up exactly once.
set -euo pipefail
: "${TILTYARD_WINEPREFIX:?set by the build (cmake/windows.cmake)}"
export WINEPREFIX="$TILTYARD_WINEPREFIX"
export WINEDEBUG="${WINEDEBUG:--all}"
# No .NET or Gecko installer on first start, and no debugger on a crash: a
# program that dies ends at once with its exit code.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe=d}"
# Wine's own 32-bit prefix: no 64-bit part is needed for an i686 program.
export WINEARCH=win32
if [ ! -f "$WINEPREFIX/.tiltyard-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.tiltyard-ready" ]; then
      wineboot -i >/dev/null 2>&1 </dev/null
      wineserver -w
      touch "$WINEPREFIX/.tiltyard-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
