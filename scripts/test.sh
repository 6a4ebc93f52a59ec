#!/usr/bin/env bash
# Builds both configurations and runs every test: unit tests per layer,
# window tests under the offscreen platform and the end-to-end runs; then the
# Windows build with its unit tests and end-to-end runs under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh --tests
for preset in plain debug windows; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
