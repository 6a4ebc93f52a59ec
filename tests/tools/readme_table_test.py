#!/usr/bin/env python3
"""The README's table of the candidate figures is what the kept records of
the sitting give: tools/compare-runs.py --records over them, the tool's own
figure from tiltyard-results.

    readme_table_test.py TILTYARD_RESULTS"""
import glob
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SITTING = os.path.join(ROOT, "figures", "measurements", "2027-01-01-epyc")


def main():
    results = sys.argv[1]
    records = sorted(glob.glob(os.path.join(SITTING, "*.jsonl")))
    if len(records) < 2:
        print("fewer than two kept records in %s: skipped" % SITTING)
        return 77
    done = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "compare-runs.py"), "--records"]
                          + records + ["--results", results], capture_output=True, text=True)
    if done.returncode != 0:
        print(done.stderr)
        return 1
    # The table and the line above it: from the last "Measured on" on.
    table = done.stdout[done.stdout.rindex("Measured on"):].rstrip("\n")
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    if table not in readme:
        print("The README's table is not what the kept records give. They give:\n\n" + table)
        return 1
    print("the README's table is the kept records'")
    return 0


if __name__ == "__main__":
    sys.exit(main())
