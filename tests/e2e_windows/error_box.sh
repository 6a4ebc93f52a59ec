#!/usr/bin/env bash
# Runs tiltyard.exe -V on the X display it is given (under xvfb-run) and
# watches for the error box: a top-level window titled as the program. It
# prints what it saw and ends the program once the box has stayed open:
#   error_box.sh <wine-runner> <tiltyard.exe> <seconds to wait for the box>
set -uo pipefail
runner=$1 program=$2 limit=$3

stop() {
  kill "$pid" 2>/dev/null
  sleep 2
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

"$runner" "$program" -V >box-stdout.log 2>box-stderr.log &
pid=$!
box=
for ((second = 0; second < limit; ++second)); do
  box=$(xdotool search --name '^tiltyard$' 2>/dev/null | head -n 1)
  [ -n "$box" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
if [ -z "$box" ]; then
  if kill -0 "$pid" 2>/dev/null; then
    echo "no error box within $limit s"
    stop
  else
    wait "$pid"
    echo "ended with exit code $? and no error box"
  fi
  exit 1
fi
echo "error box: window $box"
# The box waits for someone to close it: the program is still there, and
# so is the box, a while later.
sleep 5
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the program ended with the box open"
  exit 1
fi
if [ "$(xdotool search --name '^tiltyard$' 2>/dev/null | head -n 1)" != "$box" ]; then
  echo "the box closed by itself"
  stop
  exit 1
fi
echo "still waiting after 5 s"
stop
exit 0
