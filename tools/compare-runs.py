#!/usr/bin/env python3
"""Two consecutive unattended benchmark runs, compared entry by entry.

Runs `tiltyard -C -B --rounds N` twice, one after the other, each in a fresh
temporary directory (through farm-bench, which times the whole process),
reads the two run records, and prints:

  - the difference between the two runs' best totals of each entry, in per
    cent of their mean: median, 90th percentile and largest, with the entries
    behind the largest;
  - for each run, the timed share: the sum of all tick counts of the record
    divided by its counter frequency, against its wall_seconds, and what
    lies outside the timed regions;
  - the entries each run flagged as unstable, and the load average.

    tools/compare-runs.py [--rounds N] [--program build/plain/tiltyard]
    tools/compare-runs.py --records A.jsonl B.jsonl   # compare two records

Timings need a quiet machine: the load average is printed beside them.
"""
import argparse
import glob
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile


def percentile(values, fraction):
    """The value below which `fraction` of the sorted values lie (nearest rank)."""
    ordered = sorted(values)
    rank = max(1, int(-(-fraction * len(ordered) // 1)))
    return ordered[min(rank, len(ordered)) - 1]


def load_record(path):
    with open(path, encoding="utf-8") as f:
        lines = [line for line in f if line.strip()]
    return json.loads(lines[-1])


def run_once(program, rounds, keep):
    directory = tempfile.mkdtemp(prefix="tiltyard-compare-")
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    env["QT_QPA_PLATFORM"] = "offscreen"
    args = [os.path.abspath(program), "-C", "-B", "--rounds", str(rounds)]
    log = os.path.join(directory, "stderr.txt")
    command = "cd %s && exec %s 2>%s" % (directory, " ".join(args), log)
    farm = shutil.which("farm-bench")
    before = os.getloadavg()[0]
    if farm:
        timing = subprocess.run([farm, "-n", "1", "--warmup", "0", "--timeout", "3600", "--",
                                 "sh", "-c", command], env=env, capture_output=True, text=True)
        print(timing.stdout.strip())
    else:
        subprocess.run(["sh", "-c", command], env=env, check=True)
    records = glob.glob(os.path.join(directory, "*_Benchmark_*.jsonl"))
    if not records:
        sys.exit("no run record in %s: %s" % (directory, open(log).read()))
    with open(log) as f:
        said = f.read().strip()
    if said:
        print("  standard error:", said.replace("\n", "\n    "))
    record = load_record(records[0])
    if not keep:
        shutil.rmtree(directory)
    else:
        print("  kept", directory)
    return record, before


def timed_share(record):
    ticks = 0
    for entry in record["entries"]:
        for round_ in entry["rounds"]:
            for sub in round_["ticks"]:
                ticks += sum(sub)
    timed = ticks / record["counter_frequency"]
    wall = record["wall_seconds"]
    return timed, wall


def best_totals(record):
    return {e["name"]: e["best"][3] for e in record["entries"] if e["best"] is not None}


def compare(a, b):
    ta, tb = best_totals(a), best_totals(b)
    diffs = []
    for name in ta:
        if name in tb:
            x, y = ta[name], tb[name]
            diffs.append((100.0 * abs(x - y) / ((x + y) / 2.0), name, x, y))
    values = [d[0] for d in diffs]
    print("per-entry difference of best totals, %% of their mean (%d entries):" % len(values))
    print("  median %.2f %%   90th percentile %.2f %%   largest %.2f %%"
          % (statistics.median(values), percentile(values, 0.9), max(values)))
    for d in sorted(diffs, reverse=True)[:3]:
        print("    %-28s %6d %6d  %.1f %%" % (d[1], d[2], d[3], d[0]))
    for label, r in (("A", a), ("B", b)):
        timed, wall = timed_share(r)
        outside = wall - timed
        print("run %s: rounds %d, wall %.2f s, timed %.2f s (%.2f %%), outside %.2f s = %.2f %% of wall"
              " (%.2f %% beyond the 0.75 s frequency measurement)"
              % (label, r["rounds"], wall, timed, 100 * timed / wall, outside, 100 * outside / wall,
                 100 * (outside - 0.75) / wall))
        load = r["machine"]["load_average"]
        unstable = [e["name"] for e in r["entries"] if e["unstable"]]
        print("  load average start %s end %s; %d unstable entries"
              % (load["start"], load["end"], len(unstable)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--program", default="build/plain/tiltyard")
    parser.add_argument("--records", nargs=2, metavar="JSONL")
    parser.add_argument("--keep", action="store_true", help="keep the temporary directories")
    args = parser.parse_args()
    if args.records:
        compare(load_record(args.records[0]), load_record(args.records[1]))
        return
    print("rounds %d, load average %.2f %.2f %.2f" % ((args.rounds,) + os.getloadavg()))
    a, _ = run_once(args.program, args.rounds, args.keep)
    b, _ = run_once(args.program, args.rounds, args.keep)
    compare(a, b)


if __name__ == "__main__":
    main()
