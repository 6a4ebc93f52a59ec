#!/usr/bin/env bash
# Runs "Benchmark All" unattended with the plain build in the current
# directory (2 to 5.4 minutes a round on the machines measured, longer on a
# loaded one) and names the report file it appended to.
# Extra switches are passed on, e.g. -C to start with fresh report files.
set -euo pipefail
program="$(cd "$(dirname "$0")/.." && pwd)/build/plain/tiltyard"
"$program" -B "$@"
# The file of this run is the one written last.
report=$(ls -t CompareStr_*_Benchmark_*.txt | head -n 1)
echo "Benchmark report: $(pwd)/$report"
