#!/usr/bin/env python3
"""candidate_bytes_test.py TOOL BINARY PLACEMENT_HEADER: the byte listing of
the linked program names all 69 entries, each at the remainder the
placement table gives it."""

import re
import subprocess
import sys


def expected_remainders(header):
    with open(header, encoding="utf-8") as f:
        text = f.read()
    body = re.search(r"kPlacement\[\]\s*=\s*(.*?);", text, re.S).group(1)
    return "".join(re.findall(r'"([0-9A-F]*)"', body))


def main(tool, binary, header):
    listing = subprocess.run([sys.executable, tool, binary], check=True, capture_output=True,
                             text=True).stdout.splitlines()
    expected = expected_remainders(header)
    failures = []
    if len(listing) != 69 or len(expected) != 69:
        failures.append(f"{len(listing)} entries listed, {len(expected)} placements; 69 expected")
    for line, digit in zip(listing, expected):
        name, remainder, size = line.split()[:3]
        if remainder != digit:
            failures.append(f"{name} at remainder {remainder}, placed at {digit}")
        if int(size) == 0:
            failures.append(f"{name} has size 0")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
