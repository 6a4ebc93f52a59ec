#!/bin/bash
# Grabs tiltyard's main window as PNG images: at start-up and after each
# step of a fixed sequence of commands whose output holds no timings
# (choose an entry, Validate, Align Check, Clear). Two builds of the same
# window give identical images on one machine, so comparing them shows
# whether a change moved a pixel.
#
#   tools/grab-window.sh [--display N] BINARY OUTPUT_DIR
#
# Builds nothing. The window runs on a virtual X server of its own (display
# N, by default the first free one from 90 on) without a window manager, in
# a fresh home folder, so no desktop settings reach it. The pointer leaves
# the window before every grab: the window then holds no keyboard focus, so
# no caret blinks and no focus mark depends on timing.
# Needs Xvfb, xdotool and ImageMagick's import.
set -euo pipefail

usage() {
  echo "usage: $0 [--display N] BINARY OUTPUT_DIR" >&2
  exit 2
}

display=""
while [ $# -gt 0 ]; do
  case "$1" in
    --display) [ $# -ge 2 ] || usage; display="$2"; shift 2 ;;
    -h|--help) usage ;;
    *) break ;;
  esac
done
[ $# -eq 2 ] || usage
binary="$1"
output="$2"
[ -x "$binary" ] || { echo "$0: not an executable program: $binary" >&2; exit 1; }
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 1; }
done
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
mkdir -p "$output"

if [ -z "$display" ]; then
  display=90
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
fi
case "$display" in *[!0-9]*|"") echo "$0: the display is a number: $display" >&2; exit 2 ;; esac

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A screen larger than the window, so the pointer has somewhere to rest.
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
export DISPLAY=":$display"

mkdir -p "$work/home" "$work/runtime" "$work/run"
chmod 700 "$work/runtime"
(
  cd "$work/run"
  exec env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/home/.config" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= \
    QT_AUTO_SCREEN_SCALE_FACTOR=0 QT_SCALE_FACTOR=1 QT_ACCESSIBILITY=0 "$binary"
) >"$work/app.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 200); do
  window="$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || { echo "$0: the program ended:" >&2; cat "$work/app.log" >&2; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "$0: no window appeared" >&2; exit 1; }

rest_pointer() { xdotool mousemove 1279 1023; }

# Waits until two grabs a moment apart are the same, then keeps the image.
grab() {
  local name="$1" previous="$work/previous.png" current="$work/current.png"
  rest_pointer
  sleep 0.5
  import -window "$window" "png:$previous"
  for _ in $(seq 120); do
    sleep 0.5
    import -window "$window" "png:$current"
    if cmp -s "$previous" "$current"; then
      # No time stamps in the file: equal windows give equal bytes.
      convert "$current" -define png:exclude-chunks=date,time +set date:create +set date:modify \
        "png:$output/$name.png"
      echo "$output/$name.png"
      return
    fi
    mv "$current" "$previous"
  done
  echo "$0: the window did not settle for $name" >&2
  exit 1
}

# A click at a point of the window's client area, as a user's click.
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool click 1
}

# Points in the window's client area (the window's fixed layout).
entry_x=181 entry_y=137     # the fifth entry of the function list
validate_x=60 validate_y=104
align_check_x=980 align_check_y=412
clear_x=540 clear_y=624

grab 1-start
click "$entry_x" "$entry_y"
grab 2-entry-chosen
click "$validate_x" "$validate_y"
grab 3-validated
click "$align_check_x" "$align_check_y"
grab 4-align-checked
click "$clear_x" "$clear_y"
grab 5-cleared
