#!/usr/bin/env bash
# tiltyard.exe under Wine with a routine loaded from a DLL built with the
# kit: -C -V writes the loaded run's files of its own, the 69 and the four
# copies all passed; a file that does not exist ends the start with its one
# line and exit code 1, before C deletes anything.
#   windows_loaded_run.sh <wine-runner> <tiltyard.exe> <version> <candidate.dll>
set -euo pipefail
runner=$1 program=$2 version=$3 dll=$4
limit=${TILTYARD_E2E_LIMIT:-900}

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tiltyard-e2e-windows-loaded-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$dll" mine.dll

set +e
timeout --kill-after=10 "$limit" xvfb-run -a -n 190 -s "-screen 0 1280x1024x24" \
  "$runner" "$program" -C -V --candidate mine.dll >stdout.log 2>stderr.log
code=$?
set -e
[ "$code" -eq 0 ] || { cat stderr.log >&2; fail "exit code $code"; }

shopt -s nullglob
files=(CompareStr_"$version"_Validation_*.loaded.txt)
[ ${#files[@]} -eq 1 ] || fail "expected one loaded run's validation file, found: $(ls)"
file=${files[0]}
contest=${file%.loaded.txt}.txt
[ ! -e "$contest" ] || fail "the contest's file $contest was written"
mapfile -t content < <(tr -d '\r' <"$file")
# Two headers, 69 + 4 lines, one empty line.
[ "${#content[@]}" -eq 76 ] || fail "${#content[@]} lines, expected 76"
passed=$(printf '%s\n' "${content[@]:2:73}" | grep -cP '^CompareStr\S*\t[0-9A-F]\tPassed$' || true)
[ "$passed" -eq 73 ] || fail "$passed of 73 validation lines read Passed"
[ "${content[71]}" = "CompareStr_EXA_Pas_1_a	0	Passed" ] || fail "line 72: ${content[71]}"
[ "${content[74]}" = "CompareStr_EXA_Pas_1_d	C	Passed" ] || fail "line 75: ${content[74]}"
python3 - "${file%.txt}.jsonl" <<'PY' || fail "run record"
import json, sys
record = json.loads(open(sys.argv[1], encoding="utf-8").read())
assert len(record["loaded"]) == 1, record["loaded"]
assert record["loaded"][0]["file"].lower().endswith("mine.dll"), record["loaded"][0]["file"]
assert len(record["loaded"][0]["sha256"]) == 64
assert record["loaded"][0]["algorithms"] == ["CompareStr_EXA_Pas_1"]
assert [e["loaded"] for e in record["entries"]] == [False] * 69 + [True] * 4
PY

cp "$file" kept.txt
set +e
timeout --kill-after=10 120 xvfb-run -a -n 195 -s "-screen 0 1280x1024x24" \
  "$runner" "$program" -C -V --candidate missing.dll >stdout.log 2>stderr.log
code=$?
set -e
[ "$code" -eq 1 ] || { cat stderr.log >&2; fail "a missing file: exit code $code, expected 1"; }
grep -q 'tiltyard: Candidate file .*missing.dll: does not exist' stderr.log || fail "a missing file: $(cat stderr.log)"
cmp -s kept.txt "$file" || fail "the loaded run's file changed"
echo "ok: loaded"
