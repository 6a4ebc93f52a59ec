#!/usr/bin/env bash
# tiltyard.exe under Wine with a routine loaded from a DLL built with the
# kit, beside a DLL of routines that each break one promise (among them one
# that leaves the direction flag set and one that never returns): -C -V
# writes the loaded run's files of its own, the 69 and the sound routine's
# four copies passed, every broken one failed with its reason, and the run
# ends with exit code 0; a file that does not exist ends the start with its
# one line and exit code 1, before C deletes anything.
#   windows_loaded_run.sh <wine-runner> <tiltyard.exe> <version> <candidate.dll> <broken.dll>
set -euo pipefail
runner=$1 program=$2 version=$3 dll=$4 broken=$5
limit=${TILTYARD_E2E_LIMIT:-900}

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tiltyard-e2e-windows-loaded-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$dll" mine.dll
cp "$broken" broken.dll

set +e
timeout --kill-after=10 "$limit" xvfb-run -a -n 190 -s "-screen 0 1280x1024x24" \
  "$runner" "$program" -C -V --candidate mine.dll --candidate broken.dll >stdout.log 2>stderr.log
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
# Two headers, 69 + 4 + 8 x 4 lines, one empty line.
[ "${#content[@]}" -eq 108 ] || fail "${#content[@]} lines, expected 108"
passed=$(printf '%s\n' "${content[@]:2:73}" | grep -cP '^CompareStr\S*\t[0-9A-F]\tPassed$' || true)
[ "$passed" -eq 73 ] || fail "$passed of 73 validation lines read Passed"
[ "${content[71]}" = "CompareStr_EXA_Pas_1_a	0	Passed" ] || fail "line 72: ${content[71]}"
[ "${content[74]}" = "CompareStr_EXA_Pas_1_d	C	Passed" ] || fail "line 75: ${content[74]}"
failed=$(printf '%s\n' "${content[@]:75:32}" | grep -cP '^CompareStr_TST_\S*\t[048C]\tFailed\t\S' || true)
[ "$failed" -eq 32 ] || fail "$failed of 32 broken copies' lines read Failed with a reason"
for copy in a b c d; do
  grep -qP "^CompareStr_TST_Direction_1_${copy}\t[048C]\tFailed\tleft the direction flag set\r?$" "$file" ||
    fail "copy $copy of the routine that leaves the direction flag set"
  grep -qP "^CompareStr_TST_Endless_1_${copy}\t[048C]\tFailed\tdid not return within 5 s\r?$" "$file" ||
    fail "copy $copy of the routine that never returns"
done
python3 - "${file%.txt}.jsonl" <<'PY' || fail "run record"
import json, sys
record = json.loads(open(sys.argv[1], encoding="utf-8").read())
assert len(record["loaded"]) == 2, record["loaded"]
assert record["loaded"][0]["file"].lower().endswith("mine.dll"), record["loaded"][0]["file"]
assert len(record["loaded"][0]["sha256"]) == 64
assert record["loaded"][0]["algorithms"] == ["CompareStr_EXA_Pas_1"]
assert [e["loaded"] for e in record["entries"]] == [False] * 69 + [True] * 36
reasons = {e["name"]: e.get("error") for e in record["entries"][73:]}
assert reasons["CompareStr_TST_Direction_1_b"] == "left the direction flag set", reasons
assert reasons["CompareStr_TST_Endless_1_d"] == "did not return within 5 s", reasons
assert reasons["CompareStr_TST_RetN_1_a"] == "moved ESP by 8 bytes (a wrong ret n)", reasons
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
