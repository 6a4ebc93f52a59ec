#!/usr/bin/env python3
"""Slow reruns of a benchmark record and what ran before them.

Puts the reruns of each benchmark run of a run record (.jsonl) back into the
order they ran and prints the share of reruns more than 1.1 times the
fastest rerun of their (entry, sub-benchmark) pair:

  - overall and per sub-benchmark;
  - by what ran just before: the same sub-benchmark of another entry,
    another sub-benchmark, the same pair again (back to back under
    "rounds"), or nothing (the run's first rerun);
  - by what ran before and how that one went (slow or fast);
  - under "rounds", the first rerun of each pair's five in a round against
    the other four;
  - the correlation of each rerun's log deviation from its pair's fastest
    with the next reruns' (lags 1, 2, 5, 20).

The order is rebuilt as the tool ran it: under "interleaved" each sweep in the permutation the
seed gives (PCG32 on the sweep's stream, a Fisher-Yates shuffle of the
(entry, sub-benchmark) pairs); under "rounds" entry after entry from the last
to the first, each entry's five reruns of sub-benchmark 1, then 2, then 3,
round after round.

    tools/rerun-states.py RECORD.jsonl [RECORD.jsonl ...] [--limit 1.1]
"""
import argparse
import json
import math
import sys

MASK64 = (1 << 64) - 1
SUBS = 3


class Pcg32:
    """The tool's generator, step for step (statistics/random_generator)."""

    def __init__(self, seed, stream=0):
        self.state = 0
        self.inc = ((stream << 1) | 1) & MASK64
        self.next()
        self.state = (self.state + seed) & MASK64
        self.next()

    def next(self):
        old = self.state
        self.state = (old * 6364136223846793005 + self.inc) & MASK64
        xorshifted = (((old >> 18) ^ old) >> 27) & 0xFFFFFFFF
        rot = old >> 59
        return ((xorshifted >> rot) | (xorshifted << ((32 - rot) & 31))) & 0xFFFFFFFF

    def below(self, bound):
        product = self.next() * bound
        low = product & 0xFFFFFFFF
        if low < bound:
            threshold = ((1 << 32) - bound) % bound
            while low < threshold:
                product = self.next() * bound
                low = product & 0xFFFFFFFF
        return product >> 32


def sweep_order(seed, sweep, entry_count):
    pairs = [(e, s) for e in range(entry_count) for s in range(SUBS)]
    gen = Pcg32(seed, sweep)
    for i in range(len(pairs), 1, -1):
        j = gen.below(i)
        pairs[i - 1], pairs[j] = pairs[j], pairs[i - 1]
    return pairs


def ordered_reruns(record):
    """[(entry, sub 0..2, sweep, ticks)] in the order they ran."""
    entries = record["entries"]
    by_key = {}
    for e, entry in enumerate(entries):
        for sweep, sub, ticks in entry.get("reruns") or []:
            by_key[(sweep, e, sub - 1)] = ticks
    sweeps = record["sweeps"]
    order = []
    if record.get("schedule") == "interleaved":
        for sweep in range(sweeps):
            for e, s in sweep_order(record["seed"], sweep, len(entries)):
                if (sweep, e, s) in by_key:
                    order.append((e, s, sweep, by_key[(sweep, e, s)]))
    else:
        for rnd in range(sweeps // 5):
            for e in reversed(range(len(entries))):
                for s in range(SUBS):
                    for k in range(5):
                        sweep = 5 * rnd + k
                        if (sweep, e, s) in by_key:
                            order.append((e, s, sweep, by_key[(sweep, e, s)]))
    return order


def share(flags):
    return (100.0 * sum(flags) / len(flags), len(flags)) if flags else (float("nan"), 0)


def fmt(flags):
    pct, n = share(flags)
    return f"{pct:5.1f} % of {n}"


def correlation(xs, ys):
    n = len(xs)
    if n < 3:
        return float("nan")
    mx, my = sum(xs) / n, sum(ys) / n
    sxy = sum((x - mx) * (y - my) for x, y in zip(xs, ys))
    sxx = sum((x - mx) ** 2 for x in xs)
    syy = sum((y - my) ** 2 for y in ys)
    return sxy / math.sqrt(sxx * syy) if sxx > 0 and syy > 0 else float("nan")


def analyse(record, limit, out):
    order = ordered_reruns(record)
    fastest = {}
    for e, s, _, t in order:
        fastest[(e, s)] = min(fastest.get((e, s), t), t)
    ratio = [t / fastest[(e, s)] for e, s, _, t in order]
    slow = [r > limit for r in ratio]

    out.write(f"  reruns {len(order)}, slow (> {limit} x the pair's fastest): {fmt(slow)}\n")
    for s in range(SUBS):
        out.write(f"    sub-benchmark {s + 1}: {fmt([f for f, o in zip(slow, order) if o[1] == s])}\n")

    kinds = {}
    after = {}
    for i, (e, s, sweep, _) in enumerate(order):
        if i == 0:
            kind = "first rerun of the run"
        else:
            pe, ps = order[i - 1][0], order[i - 1][1]
            if pe == e and ps == s:
                kind = "after the same pair"
            elif ps == s:
                kind = "after the same sub-benchmark of another entry"
            elif pe == e:
                kind = "after another sub-benchmark of the same entry"
            else:
                kind = "after another sub-benchmark of another entry"
            after.setdefault((kind, slow[i - 1]), []).append(slow[i])
        kinds.setdefault(kind, []).append(slow[i])
    out.write("  by what ran before:\n")
    for kind, flags in sorted(kinds.items()):
        out.write(f"    {kind:48s} {fmt(flags)}\n")
    out.write("  by what ran before and how it went:\n")
    for (kind, was_slow), flags in sorted(after.items()):
        label = f"{kind}, {'slow' if was_slow else 'fast'}"
        out.write(f"    {label:54s} {fmt(flags)}\n")
    # The same sub-benchmark per sub-benchmark: where the state sits.
    for s in range(SUBS):
        flags = [slow[i] for i in range(1, len(order))
                 if order[i][1] == s and order[i - 1][1] == s and order[i - 1][0] != order[i][0]]
        other = [slow[i] for i in range(1, len(order)) if order[i][1] == s and order[i - 1][1] != s]
        out.write(f"    sub-benchmark {s + 1}: after itself (another entry) {fmt(flags)}, "
                  f"after another {fmt(other)}\n")

    if record.get("schedule") == "rounds":
        first, rest = [], []
        for i, (e, s, sweep, _) in enumerate(order):
            (first if sweep % 5 == 0 else rest).append(slow[i])
        out.write(f"  first rerun of a round's five: {fmt(first)}; the other four: {fmt(rest)}\n")

    dev = [math.log(r) for r in ratio]
    lags = []
    for lag in (1, 2, 5, 20):
        lags.append(f"lag {lag}: {correlation(dev[:-lag], dev[lag:]):.3f}")
    out.write("  log deviation's correlation with later reruns, " + ", ".join(lags) + "\n")
    return slow


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("records", nargs="+")
    parser.add_argument("--limit", type=float, default=1.1,
                        help="a rerun above this many times its pair's fastest is slow (1.1)")
    args = parser.parse_args()
    status = 0
    for path in args.records:
        try:
            with open(path, encoding="utf-8") as f:
                lines = [json.loads(line) for line in f if line.strip()]
        except (OSError, ValueError) as e:
            sys.stderr.write(f"rerun-states: {path}: {e}\n")
            status = 1
            continue
        runs = [r for r in lines if r.get("kind") == "benchmark"]
        if not runs:
            sys.stderr.write(f"rerun-states: {path}: no benchmark run\n")
            status = 1
        for n, record in enumerate(runs):
            load = (record.get("machine") or {}).get("load_average") or {}
            sys.stdout.write(f"{path} run {n + 1}: {record.get('schedule')}, {record.get('rounds')} rounds, "
                             f"seed {record.get('seed')}, warm-up passes {record.get('warm_up_passes')}, "
                             f"load {load.get('start')} to {load.get('end')}, "
                             f"wall {record.get('wall_seconds')} s\n")
            analyse(record, args.limit, sys.stdout)
    return status


if __name__ == "__main__":
    sys.exit(main())
