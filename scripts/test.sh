#!/usr/bin/env bash
# Builds both configurations and runs every test: unit tests per layer,
# window tests under the offscreen platform and the end-to-end runs.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh --tests
for preset in plain debug; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
