#!/usr/bin/env bash
# Builds every configuration and runs every test: unit tests per layer,
# window tests under the offscreen platform and the end-to-end runs, and the
# Windows build with its unit tests and end-to-end runs under Wine. The
# configurations build and test side by side (the full benchmark runs of
# the plain one take longest); each line of output carries its preset's
# name, and the script fails when any configuration fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh --tests

presets=(plain debug windows)

run_preset() {
  cmake --preset "$1" && cmake --build --preset "$1" && ctest --preset "$1"
}

pids=()
for preset in "${presets[@]}"; do
  ( set -o pipefail; run_preset "$preset" 2>&1 | sed -u "s/^/[$preset] /" ) &
  pids+=($!)
done

failed=()
for i in "${!presets[@]}"; do
  wait "${pids[$i]}" || failed+=("${presets[$i]}")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "test: failed: ${failed[*]}" >&2
  exit 1
fi
echo "test: every configuration passed: ${presets[*]}"
