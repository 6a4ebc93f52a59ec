#!/usr/bin/env bash
# One unattended run of tiltyard.exe under Wine with a virtual X display, in
# a fresh directory, then the checks of the report file it wrote:
#   windows_run.sh <wine-runner> <tiltyard.exe> <version> validate|benchmark
# The run has a time limit: on Windows an error in command-line mode opens
# the error box and waits for someone to close it. After the validation
# run, a second one finds a folder at its report file's name and must show
# the box and wait.
set -euo pipefail
runner=$1 program=$2 version=$3 kind=$4
here=$(cd "$(dirname "$0")" && pwd)
limit=${TILTYARD_E2E_LIMIT:-900}

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tiltyard-e2e-windows-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
case $kind in
  validate) switch=-V name=Validation run=validation display=120 ;;
  benchmark) switch=-B name=Benchmark run=benchmark display=140 ;;
  *) fail "unknown kind $kind" ;;
esac

start=$(date +%s)
set +e
# Each kind looks for a free display from its own number on, so the two runs
# of one test session do not race for the same one.
timeout --kill-after=10 "$limit" xvfb-run -a -n "$display" -s "-screen 0 1280x1024x24" \
  "$runner" "$program" -C "$switch" >stdout.log 2>stderr.log
code=$?
set -e
echo "run: $(( $(date +%s) - start )) s, exit code $code"
[ "$code" -eq 0 ] || { cat stderr.log >&2; fail "exit code $code (124: over the time limit of $limit s)"; }

shopt -s nullglob
files=(CompareStr_"$version"_"$name"_*.txt)
[ ${#files[@]} -eq 1 ] || fail "expected one $name report file, found: $(ls)"
file=${files[0]}
echo "report file: $file"

# Every line ends with CR LF; one block: two headers, 69 lines, one empty line.
[ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "last line does not end with CR LF"
lines=$(wc -l <"$file")
[ "$lines" -eq 72 ] || fail "$lines lines, expected 72"
[ "$(tr -cd '\r' <"$file" | wc -c)" -eq 72 ] || fail "a line break is not CR LF"
mapfile -t content < <(tr -d '\r' <"$file")

header1=${content[0]} header2=${content[1]}
[[ $header1 =~ ^\[.+\]\ Running\ \"tiltyard\.exe\"\ $run\ version\ $version\ with\ compiler\ settings:\ \"R-\ Q-\ O\+\"\.$ ]] ||
  fail "header line 1: $header1"
# The Windows form of the system text: name (maybe none), " (NT.", numbers.
[[ $header2 =~ ^OS:\ \"[^\"]*\ \(NT\.[0-9]+\.[0-9]+\.-?[0-9]+\)\ [^\"]*\"\.\ CPU\ :\".+\"\.$ ]] ||
  fail "header line 2: $header2"
echo "$header2"
[ -z "${content[71]}" ] || fail "the block does not end with an empty line"

body=("${content[@]:2:69}")
if [ "$kind" = validate ]; then
  passed=$(printf '%s\n' "${body[@]}" | grep -cP '^CompareStr\S*\t[0-9A-F]\tPassed$' || true)
  [ "$passed" -eq 69 ] || fail "$passed of 69 validation lines read Passed"
else
  well=$(printf '%s\n' "${body[@]}" | grep -cP '^CompareStr\S*\t[0-9A-F]\t[0-9]+\t[0-9]+\t[0-9]+\t[0-9]+$' || true)
  [ "$well" -eq 69 ] || fail "$well of 69 benchmark lines are well formed"
  printf '%s\n' "${body[@]}" | awk -F'\t' '$3 + $4 + $5 != $6 { exit 1 }' || fail "a total is not the sum of its scores"
  printf '%s\n' "${body[@]}" | cut -f6 | sort -n -c || fail "benchmark lines are not sorted by their totals"
  distinct=$(printf '%s\n' "${body[@]}" | cut -f1 | sort -u | wc -l)
  [ "$distinct" -eq 69 ] || fail "$distinct distinct entries, expected 69"
fi
# The run record beside the report file: one JSON object for the one block.
record=${file%.txt}.jsonl
[ -f "$record" ] || fail "no run record $record beside the report file"
python3 - "$record" "$run" <<'PY' || fail "run record $record"
import json, sys
path, kind = sys.argv[1], sys.argv[2]
lines = open(path, encoding="utf-8").read().splitlines()
assert len(lines) == 1, f"{len(lines)} lines, expected 1"
record = json.loads(lines[0])
assert record["format"] == "tiltyard-run/3", record["format"]
assert record["schedule"] == ("rounds" if kind == "benchmark" else None), record["schedule"]
assert record["kind"] == kind, record["kind"]
assert record["tool"]["name"] == "tiltyard", record["tool"]
assert len(record["entries"]) == 69, f'{len(record["entries"])} entries'
assert record["machine"]["kernel"], "no kernel text"
print("run record:", record["kind"], len(record["entries"]), "entries, kernel", record["machine"]["kernel"])
PY

if [ "$kind" = validate ]; then
  mv "$file" kept.txt
  rm -f "$record"
  mkdir "$file"
  cp kept.txt expected.txt
  start=$(date +%s)
  set +e
  box_limit=${TILTYARD_E2E_BOX_LIMIT:-500}
  timeout --kill-after=10 "$box_limit" xvfb-run -a -n 170 -s "-screen 0 1280x1024x24" \
    bash "$here/error_box.sh" "$runner" "$program" "$(( box_limit - 30 ))" >box.log 2>&1
  code=$?
  set -e
  cat box.log
  echo "error run: $(( $(date +%s) - start )) s"
  [ "$code" -eq 0 ] || { cat box-stderr.log >&2 || true; fail "error box (code $code)"; }
  [ -d "$file" ] || fail "the folder at the report's name is gone"
  cmp -s kept.txt expected.txt || fail "the old report changed"
  [ ! -e "$record" ] || fail "a run record was written for the failed run"
fi
echo "ok: $kind"
