#!/usr/bin/env python3
"""How far runs of one machine agree, under each candidate figure, and the
two benchmark schedules side by side.

    tools/compare-runs.py --records A.jsonl B.jsonl [C.jsonl ...] [--results PROGRAM] [--resamples N]

compares the runs of one sitting (records of one schedule) under every
candidate figure an entry could be ranked by: per pair of runs, each run
divided by its own scale, the disagreement of entries and algorithms
(median, 90th percentile, largest; entries above 3 %); the neighbouring
algorithm pairs the first run separates and the second reverses; the second
run's neighbouring ratios inside the first run's intervals of them; the
second run's algorithm ranks inside the first run's rank intervals; the
median width of the rank intervals. It ends with the README's Markdown
table. The tool's own figure, intervals and ranks come from
`tiltyard-results --format json` (PROGRAM, by default
build/plain/tiltyard-results); the other candidates are computed here, in
Python (tools/figure_candidates.py).

The rest of this page is the schedules' measurement (`--schedules`, or a
live run):

In one sitting on one machine, runs `tiltyard -C -B --rounds N --schedule S`
four times, alternating the schedules (rounds, interleaved, rounds,
interleaved), each run in a fresh temporary directory, and compares the two
runs of each schedule entry by entry:

  - the difference of each entry's block total (`best[3]`) and of its median
    sweep total (`median`) between the two runs, in per cent of the pair's
    mean: median, 90th percentile and largest;
  - the neighbouring pairs of run 1's order (by median) that run 1 separates
    and run 2 reverses. A pair counts as separated when run 1's record gives
    its two entries different ranks: entries whose order the data cannot
    settle share a rank, so they carry the same `rank` number. A pair is
    reversed when run 2 puts its second entry strictly ahead of its first;
  - run 2's medians over run 1's (a geometric mean over the entries): a
    host whose speed drifts can run one whole run slower than the other,
    which moves every figure alike; and the disagreement of the medians with
    each run divided by its own scale, which is what is left for the ranking;
  - the share of run 2's medians inside run 1's intervals, and of run 2's
    ratios of neighbouring entries (run 1's order) inside run 1's intervals
    of those ratios, recomputed here from run 1's sweeps as the tool forms
    them (2000 resamples);
  - each run's wall time, timed share (all rerun ticks / counter_frequency
    against wall_seconds) and load average.

It ends with a Markdown table of these figures, one column per schedule.

    tools/compare-runs.py [--rounds 3] [--program build/plain/tiltyard] [--keep DIR]
    tools/compare-runs.py --schedules --records A.jsonl B.jsonl [C.jsonl D.jsonl] [--estimators]

The measurement takes about an hour on a quiet machine. Start it in the
background with nothing else running, for instance

    nohup tools/compare-runs.py --keep runs/ > compare.txt 2>&1 &

A load average of 1 or more before a run is warned about. `--keep DIR` keeps
the four records (and each run's standard error) in DIR, so that they can be
compared again offline: `--records` takes pairs of records of the same
schedule, in the order the runs were made. `--estimators` recomputes, from the
reruns of the same records, how far two runs agree under other ways of
turning the reruns into one figure per entry (fastest of all reruns, best
round, median sweep total), and `--block N` draws runs of N consecutive
sweeps for the intervals of the ratios, a block bootstrap, to see whether
sweeps next to each other are too alike for single draws. Records of the older format "tiltyard-run/1" are
read too: their rounds become sweeps (round r's rerun k is sweep 5r + k), and
the figures they lack (intervals, ranks) are said to be missing.
"""
import argparse
import fractions
import json
import math
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_candidates  # noqa: E402  (beside this script)

# The sub-benchmark weights, in the order of the sub-benchmarks.
WEIGHTS = (1950, 2350, 950)
SWEEPS_PER_ROUND = 5
BUSY_LOAD = 1.0
SCHEDULES = ("rounds", "interleaved")
# The interval of a ratio of medians, as the tool forms it, recomputed here
# from run 1's sweeps (fewer resamples than the tool's 10,000: the share of
# pairs it reports moves by a pair at most).
RATIO_RESAMPLES = 2000
MINIMUM_SWEEPS = 9
LEVEL = 0.95


def score(ticks, frequency, weight):
    """The score of one rerun, as the tool computes it: the seconds
    (ticks / frequency) kept as a double, times the weight, rounded to the
    nearest integer with ties to even, taken as unsigned 32-bit.

    The tool divides in 80 bits before storing the double and multiplies in
    80 bits; here the quotient is rounded once to a double and the product
    is exact. The two differ only when the product lies within about 1e-16
    of a half, which no tick count of a real run reaches."""
    seconds = fractions.Fraction(ticks / frequency)
    return round(weight * seconds) % (1 << 32)


def percentile(values, fraction):
    """The value below which `fraction` of the sorted values lie (nearest rank)."""
    ordered = sorted(values)
    rank = max(1, int(-(-fraction * len(ordered) // 1)))
    return ordered[min(rank, len(ordered)) - 1]


def fail(message):
    sys.exit("compare-runs: " + message)


# --- reading records -------------------------------------------------------

class Entry:
    """One benchmark entry of a record, the same for both formats."""

    def __init__(self, index, name, reruns, best, median, interval, rank, unstable):
        self.index = index
        self.name = name
        self.reruns = reruns          # [(sweep, sub_benchmark 1..3, ticks)] in time order
        self.best = best              # block total, or None when the entry failed
        self.median = median          # median sweep total, or None
        self.interval = interval      # [low, high] of the median, or None
        self.rank = rank              # shared rank, or None
        self.unstable = unstable


class Run:
    def __init__(self, path, record):
        self.path = path
        self.record = record
        self.format = record.get("format")
        self.rounds = record.get("rounds", 1)
        self.schedule = record.get("schedule") or "rounds"
        self.frequency = record["counter_frequency"]
        self.entries = []
        for index, raw in enumerate(record["entries"]):
            if self.format == "tiltyard-run/1":
                self.entries.append(self._entry_from_first_format(index, raw))
            else:
                best = raw.get("best")
                self.entries.append(Entry(
                    index, raw["name"], [tuple(r) for r in raw.get("reruns", [])],
                    best[3] if best else None, raw.get("median") if best else None,
                    raw.get("interval"), raw.get("rank"), raw.get("unstable", False)))
        self.sweeps = record.get("sweeps") or SWEEPS_PER_ROUND * self.rounds

    def _entry_from_first_format(self, index, raw):
        reruns = []
        for r, round_ in enumerate(raw["rounds"]):
            for sub, ticks in enumerate(round_["ticks"]):
                for k, t in enumerate(ticks):
                    reruns.append((SWEEPS_PER_ROUND * r + k, sub + 1, t))
        best = raw.get("best")
        entry = Entry(index, raw["name"], reruns, best[3] if best else None, None, None, None,
                      raw.get("unstable", False))
        if best:
            entry.median = median_sweep_total(entry, self.frequency)
        return entry

    def scored(self):
        return {e.name: e for e in self.entries if e.best is not None}

    def timed_seconds(self):
        return sum(t for e in self.entries for _, _, t in e.reruns) / self.frequency

    def label(self):
        return "%s, %d round%s" % (self.schedule, self.rounds, "" if self.rounds == 1 else "s")


def load_run(path):
    try:
        with open(path, encoding="utf-8") as f:
            lines = [line for line in f if line.strip()]
    except OSError as error:
        fail("cannot read %s: %s" % (path, error.strerror))
    # A record file holds one object per run block; the last benchmark counts.
    for line in reversed(lines):
        try:
            record = json.loads(line)
        except ValueError:
            fail("%s: a line that is not JSON" % path)
        if record.get("kind") == "benchmark":
            if record.get("format") not in ("tiltyard-run/1", "tiltyard-run/2", "tiltyard-run/3"):
                fail("%s: unknown record format %r" % (path, record.get("format")))
            return Run(path, record)
    fail("%s: no benchmark run in the record" % path)


# --- estimators over the reruns --------------------------------------------

def totals_by_sweep(entry, frequency):
    """{sweep: total} over the complete sweeps, each total as the tool forms
    it: per sub-benchmark its weight times the rerun's seconds, added up
    without rounding."""
    sweeps = {}
    for sweep, sub, ticks in entry.reruns:
        sweeps.setdefault(sweep, {})[sub] = WEIGHTS[sub - 1] * ticks / frequency
    return {sweep: sum(subs.values()) for sweep, subs in sweeps.items() if len(subs) == len(WEIGHTS)}


def complete_sweep_totals(entry, frequency):
    return [total for _, total in sorted(totals_by_sweep(entry, frequency).items())]


def median_sweep_total(entry, frequency):
    totals = complete_sweep_totals(entry, frequency)
    return statistics.median(totals) if totals else None


def quantile(ordered, fraction):
    """Linear interpolation between order statistics, as the tool's
    percentile interval does."""
    position = fraction * (len(ordered) - 1)
    below = int(position)
    above = min(below + 1, len(ordered) - 1)
    return ordered[below] + (position - below) * (ordered[above] - ordered[below])


def ratio_intervals(run, names, seed, block=1):
    """{(a, b): (low, high)} of median(b) / median(a) for the neighbouring
    pairs (a, b) of `names`: whole sweeps drawn with replacement, the same
    sweeps for both entries (so a slow sweep moves both), over the sweeps in
    which every entry of `names` has a total. Empty below 9 such sweeps.
    With `block` above 1, runs of that many consecutive sweeps are drawn
    (wrapping round at the end) in place of single sweeps: a block
    bootstrap, for sweeps whose slowness carries over to the next ones."""
    scored = run.scored()
    per_sweep = {name: totals_by_sweep(scored[name], run.frequency) for name in names}
    common = sorted(set.intersection(*(set(t) for t in per_sweep.values()))) if names else []
    if len(common) < MINIMUM_SWEEPS:
        return {}
    totals = {name: [per_sweep[name][k] for k in common] for name in names}
    draw = random.Random(seed)
    count = len(common)
    ratios = {pair: [] for pair in zip(names, names[1:])}
    for _ in range(RATIO_RESAMPLES):
        drawn = []
        while len(drawn) < count:
            start = draw.randrange(count)
            drawn += [(start + k) % count for k in range(block)]
        drawn = drawn[:count]
        medians = {name: statistics.median([totals[name][i] for i in drawn]) for name in names}
        for a, b in ratios:
            ratios[(a, b)].append(medians[b] / medians[a])
    tail = (1 - LEVEL) / 2
    intervals = {}
    for pair, values in ratios.items():
        values.sort()
        intervals[pair] = (quantile(values, tail), quantile(values, 1 - tail))
    return intervals


def geometric_mean(values):
    return math.exp(sum(math.log(v) for v in values) / len(values))


def same_figure(a, b):
    """The tool adds in the x87 unit's precision; the last bits may differ."""
    return abs(a - b) <= 1e-9 * max(abs(a), abs(b))


def best_of_all_reruns(entry, frequency):
    fastest = {}
    for _, sub, ticks in entry.reruns:
        fastest[sub] = min(ticks, fastest.get(sub, ticks))
    if len(fastest) != len(WEIGHTS):
        return None
    return sum(score(t, frequency, WEIGHTS[sub - 1]) for sub, t in fastest.items())


def best_round(entry, frequency):
    """The smallest round total; a round is five consecutive sweeps (under
    interleaving, the same groups the record's spread uses)."""
    groups = {}
    for sweep, sub, ticks in entry.reruns:
        group = groups.setdefault(sweep // SWEEPS_PER_ROUND, {})
        group[sub] = min(ticks, group.get(sub, ticks))
    totals = [sum(score(t, frequency, WEIGHTS[sub - 1]) for sub, t in g.items())
              for g in groups.values() if len(g) == len(WEIGHTS)]
    return min(totals) if totals else None


ESTIMATORS = (
    ("fastest of all reruns", best_of_all_reruns),
    ("best round (5 sweeps)", best_round),
    ("median sweep total", median_sweep_total),
)


# --- comparing two runs ----------------------------------------------------

def disagreement(first, second):
    """[(difference in % of the pair's mean, name, value 1, value 2)] over the
    entries both runs give a figure for."""
    rows = []
    for name, x in first.items():
        y = second.get(name)
        if x is not None and y is not None:
            rows.append((100.0 * abs(x - y) / ((x + y) / 2.0), name, x, y))
    return rows


def summary(rows):
    values = [r[0] for r in rows]
    if not values:
        return None
    return statistics.median(values), percentile(values, 0.9), max(values)


def order(values, runs_entry_index):
    """Names sorted by value, the earlier table entry first among equals."""
    return sorted(values, key=lambda name: (values[name], runs_entry_index[name]))


def reversed_pairs(first, second, index, separated=None):
    """(reversed, counted) over the neighbouring pairs of run 1's order that
    both runs give a figure for and, with `separated`, that it accepts."""
    names = [n for n in order(first, index) if second.get(n) is not None]
    counted = reversed_count = 0
    for a, b in zip(names, names[1:]):
        if separated is not None and not separated(a, b):
            continue
        counted += 1
        if second[b] < second[a]:
            reversed_count += 1
    return reversed_count, counted


class PairComparison:
    def __init__(self, run1, run2, block=1):
        self.run1, self.run2 = run1, run2
        self.block = block
        e1, e2 = run1.scored(), run2.scored()
        self.index = {name: e.index for name, e in e1.items()}
        self.common = [n for n in e1 if n in e2]
        self.blocks = disagreement({n: e1[n].best for n in self.common},
                                   {n: e2[n].best for n in self.common})
        medians1 = {n: e1[n].median for n in self.common if e1[n].median is not None}
        medians2 = {n: e2[n].median for n in self.common if e2[n].median is not None}
        self.medians = disagreement(medians1, medians2)
        self.swapped = reversed_pairs(medians1, medians2, self.index)
        # A whole run can run slower than the other for its whole length (the
        # host's speed drifts over tens of minutes): that moves every median
        # alike and no schedule within a run can remove it. The scale is run
        # 2's medians over run 1's, a geometric mean over the entries; with
        # each run divided by its own scale, what is left is how far the two
        # runs disagree on the entries' relations, which is what ranks them.
        both = [n for n in medians1 if n in medians2]
        self.scale = self.scaled_medians = None
        if both:
            scale1 = geometric_mean([medians1[n] for n in both])
            scale2 = geometric_mean([medians2[n] for n in both])
            self.scale = scale2 / scale1
            self.scaled_medians = disagreement({n: medians1[n] / scale1 for n in both},
                                               {n: medians2[n] / scale2 for n in both})
        # Run 2's ratio of each neighbouring pair of run 1's order against
        # run 1's interval of that ratio: the intervals that separate entries.
        self.ratios_inside = None
        ordered = [n for n in order(medians1, self.index) if n in medians2]
        intervals = ratio_intervals(run1, ordered, run1.record.get("seed") or 0, block)
        if intervals:
            inside = sum(1 for (a, b), (low, high) in intervals.items()
                         if low <= medians2[b] / medians2[a] <= high)
            self.ratios_inside = (inside, len(intervals))
        self.separated = None
        if medians1 and all(e1[n].rank is not None for n in medians1):
            self.separated = reversed_pairs(medians1, medians2, self.index,
                                            lambda a, b: e1[a].rank != e1[b].rank)
        with_interval = [n for n in self.common if e1[n].interval and e2[n].median is not None]
        self.inside = None
        if with_interval:
            inside = sum(1 for n in with_interval
                         if e1[n].interval[0] <= e2[n].median <= e1[n].interval[1])
            self.inside = (inside, len(with_interval))

    def print(self, number):
        r1, r2 = self.run1, self.run2
        print("pair %d (%s): %s against %s" % (number, r1.label(), r1.path, r2.path))
        for title, rows in (("block totals (best)", self.blocks),
                            ("median sweep totals", self.medians)):
            figures = summary(rows)
            if figures is None:
                print("  %s: none to compare" % title)
                continue
            print("  %s, difference in %% of the pair's mean over %d entries:"
                  " median %.2f %%, 90th percentile %.2f %%, largest %.2f %%"
                  % ((title, len(rows)) + figures))
            for d in sorted(rows, reverse=True)[:3]:
                print("    %-28s %10s %10s  %.2f %%" % (d[1], number_text(d[2]), number_text(d[3]), d[0]))
        if self.scale is not None:
            figures = summary(self.scaled_medians)
            print("  run 2's medians over run 1's, geometric mean: %.3f; with each run divided by"
                  " its own, median %.2f %%, 90th percentile %.2f %%, largest %.2f %%"
                  % ((self.scale,) + figures))
        print("  neighbouring pairs of run 1's order by median reversed in run 2: %d of %d"
              % self.swapped)
        if self.separated is None:
            print("  separated pairs: run 1's record gives no ranks")
        else:
            print("  separated pairs (different ranks in run 1) reversed in run 2: %d of %d (%s)"
                  % (self.separated + (share_text(*self.separated),)))
        if self.inside is None:
            print("  run 2's medians inside run 1's intervals: run 1's record gives no intervals")
        else:
            print("  run 2's medians inside run 1's intervals: %d of %d (%s)"
                  % (self.inside + (share_text(*self.inside),)))
        if self.ratios_inside is None:
            print("  run 2's neighbouring ratios inside run 1's intervals: fewer than %d sweeps"
                  % MINIMUM_SWEEPS)
        else:
            print("  run 2's neighbouring ratios inside run 1's intervals of the ratio%s: %d of %d (%s)"
                  % (("" if self.block == 1 else " (blocks of %d sweeps)" % self.block,)
                     + self.ratios_inside + (share_text(*self.ratios_inside),)))
        for label, run in (("run 1", r1), ("run 2", r2)):
            print("  %s: %s" % (label, run_facts(run)))


def number_text(value):
    return "%g" % value


def load_text(value):
    return "unknown" if value is None else "%.2f" % value


def share_text(part, whole):
    return "%.1f %%" % (100.0 * part / whole) if whole else "-"


def run_facts(run):
    record = run.record
    wall = record.get("wall_seconds")
    timed = run.timed_seconds()
    load = record["machine"]["load_average"]
    unstable = sum(1 for e in run.entries if e.unstable)
    text = "%s, %d sweeps" % (run.label(), run.sweeps)
    if record.get("seed") is not None:
        text += ", seed %d" % record["seed"]
    if wall:
        outside = wall - timed
        text += (", wall %.1f s, timed %.1f s (%.2f %%), outside beyond the 0.75 s frequency"
                 " measurement %.2f %%" % (wall, timed, 100 * timed / wall,
                                           100 * (outside - 0.75) / wall))
    else:
        text += ", no wall time (a run from the window), timed %.1f s" % timed
    text += ", load average %s to %s, %d unstable" % (load_text(load["start"]),
                                                       load_text(load["end"]), unstable)
    return text


# --- the Markdown table ----------------------------------------------------

def percent(value):
    return "%.1f %%" % value


def figures_cell(rows):
    figures = summary(rows) if rows else None
    return " / ".join("%.1f" % v for v in figures) + " %" if figures else "—"


def count_cell(counted):
    return "%d of %d (%s)" % (counted + (share_text(*counted),)) if counted else "—"


def markdown_table(comparisons):
    """One column per schedule, one row per figure: the rows are too many
    for the figures to stand side by side in a README."""
    first = comparisons[0].run1.record
    machine = first["machine"]
    lines = ["Measured on %s (%s, family 0x%x model 0x%x, %s CPUs), %s, two runs of each schedule"
             " with `--rounds %d`, in turn:"
             % (machine.get("brand") or machine.get("cpu"), machine.get("vendor"),
                machine.get("family", 0), machine.get("model", 0), machine.get("logical_cpus"),
                first.get("started", "")[:10], comparisons[0].run1.rounds),
             "",
             "| two runs of one schedule | " + " | ".join(c.run1.schedule for c in comparisons) + " |",
             "|---|" + "---|" * len(comparisons)]

    def row(title, cell):
        lines.append("| %s | %s |" % (title, " | ".join(cell(c) for c in comparisons)))

    def per_run(c, text):
        return ", ".join(text(run) for run in (c.run1, c.run2))

    def wall(run):
        seconds = run.record.get("wall_seconds")
        return "%.0f s" % seconds if seconds else "—"

    def timed_share(run):
        seconds = run.record.get("wall_seconds")
        return percent(100 * run.timed_seconds() / seconds) if seconds else "—"

    def load(run):
        average = run.record["machine"]["load_average"]
        return "%s–%s" % (load_text(average["start"]), load_text(average["end"]))

    row("block totals, difference: median / 90th percentile / largest",
        lambda c: figures_cell(c.blocks))
    row("median sweep totals, difference: median / 90th percentile / largest",
        lambda c: figures_cell(c.medians))
    row("run 2's medians over run 1's (geometric mean)",
        lambda c: "%.3f" % c.scale if c.scale is not None else "—")
    row("median sweep totals, each run divided by its own scale: median / 90th percentile / largest",
        lambda c: figures_cell(c.scaled_medians))
    row("neighbouring pairs of run 1's order reversed in run 2", lambda c: "%d of %d" % c.swapped)
    row("separated pairs reversed", lambda c: count_cell(c.separated))
    row("run 2's medians inside run 1's intervals", lambda c: count_cell(c.inside))
    row("run 2's neighbouring ratios inside run 1's intervals of the ratio",
        lambda c: count_cell(c.ratios_inside))
    row("wall time", lambda c: per_run(c, wall))
    row("timed share", lambda c: per_run(c, timed_share))
    row("load average, start–end", lambda c: per_run(c, load))
    return "\n".join(lines)


def print_estimators(comparison, number):
    r1, r2 = comparison.run1, comparison.run2
    print("estimators on pair %d (%s), recomputed from the reruns:" % (number, r1.label()))
    print()
    print("| estimator | median | 90th percentile | largest | neighbouring pairs reversed |")
    print("|---|---|---|---|---|")
    e1, e2 = r1.scored(), r2.scored()
    for title, estimator in ESTIMATORS:
        v1 = {n: estimator(e1[n], r1.frequency) for n in comparison.common}
        v2 = {n: estimator(e2[n], r2.frequency) for n in comparison.common}
        v1 = {n: v for n, v in v1.items() if v is not None}
        figures = summary(disagreement(v1, v2))
        cells = ["%.2f %%" % v for v in figures] if figures else ["—"] * 3
        print("| %s | %s | %d of %d |" % ((title, " | ".join(cells))
                                          + reversed_pairs(v1, v2, comparison.index)))
    print()
    # The record's own figures, where it has them, against the same
    # arithmetic here: a difference means one of the two computes otherwise.
    for run in (r1, r2):
        block_estimator = best_round if run.format == "tiltyard-run/1" else best_of_all_reruns
        scored = run.scored().values()
        same_best = sum(1 for e in scored if block_estimator(e, run.frequency) == e.best)
        text = "%s: block total recomputed for %d of %d entries" % (run.path, same_best, len(scored))
        if run.format != "tiltyard-run/1":
            same = sum(1 for e in scored if e.median is not None
                       and same_figure(median_sweep_total(e, run.frequency), e.median))
            text += ", median sweep total for %d of %d" % (same, len(scored))
        print(text)
    print()


# --- the live measurement --------------------------------------------------

def warn_if_busy(what, after_a_run):
    # Right after a run its own benchmark thread still holds the 1-minute
    # load average near 1: only what comes on top of it is other work.
    load = os.getloadavg()[0]
    if load >= BUSY_LOAD + (1.0 if after_a_run else 0.0):
        print("warning: load average %.2f before %s: other work is running, and the runs"
              " will disagree more than the schedules make them" % (load, what), flush=True)


def run_once(program, rounds, schedule, keep, number):
    directory = tempfile.mkdtemp(prefix="tiltyard-compare-")
    try:
        return run_in(directory, program, rounds, schedule, keep, number)
    finally:
        shutil.rmtree(directory, ignore_errors=True)


def run_in(directory, program, rounds, schedule, keep, number):
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    env["QT_QPA_PLATFORM"] = "offscreen"
    command = [program, "-C", "-B", "--rounds", str(rounds), "--schedule", schedule]
    warn_if_busy("run %d" % number, number > 1)
    print("run %d of 4 (%s), started %s" % (number, schedule, time.strftime("%H:%M:%S")), flush=True)
    log_path = os.path.join(directory, "stderr.txt")
    start = time.monotonic()
    with open(log_path, "w") as log:
        finished = subprocess.run(command, cwd=directory, env=env, stdin=subprocess.DEVNULL,
                                  stdout=log, stderr=log)
    elapsed = time.monotonic() - start
    with open(log_path, encoding="latin-1") as f:
        said = f.read().strip()
    records = sorted(n for n in os.listdir(directory) if "_Benchmark_" in n and n.endswith(".jsonl"))
    if finished.returncode != 0 or not records:
        fail("run %d ended with exit code %d and %s; it said:\n%s"
             % (number, finished.returncode, "a record" if records else "no record", said))
    record_path = os.path.join(directory, records[0])
    if keep:
        kept = os.path.join(keep, kept_name(number, schedule))
        shutil.copyfile(record_path, kept)
        shutil.copyfile(log_path, kept[:-len(".jsonl")] + ".stderr.txt")
        print("  kept %s" % kept)
    run = load_run(record_path)
    if keep:
        run.path = kept
    print("  finished after %.0f s; the last it said: %s"
          % (elapsed, said.splitlines()[-1] if said else "nothing"), flush=True)
    return run


def kept_name(number, schedule):
    return "run%d-%s.jsonl" % (number, schedule)


def measure(args):
    program = os.path.abspath(args.program)
    if not os.access(program, os.X_OK):
        fail("no program at %s: build it, or name it with --program" % program)
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
        for number, schedule in enumerate(SCHEDULES * 2, 1):
            path = os.path.join(args.keep, kept_name(number, schedule))
            if os.path.exists(path):
                fail("%s exists already: name a new folder with --keep" % path)
    print("4 runs of --rounds %d, about %d minutes each on a 2 GHz Xeon; load average %.2f %.2f %.2f"
          % ((args.rounds, 5 * args.rounds) + os.getloadavg()), flush=True)
    runs = {schedule: [] for schedule in SCHEDULES}
    for number, schedule in enumerate(SCHEDULES * 2, 1):
        runs[schedule].append(run_once(program, args.rounds, schedule, args.keep, number))
    report([PairComparison(*runs[s]) for s in SCHEDULES], args.estimators)
    if args.keep:
        print()
        print("again offline: %s --records %s" % (sys.argv[0], " ".join(
            os.path.join(args.keep, kept_name(n, s)) for n, s in ((1, "rounds"), (3, "rounds"),
                                                               (2, "interleaved"), (4, "interleaved")))))


def report(comparisons, estimators):
    for number, c in enumerate(comparisons, 1):
        c.print(number)
        print()
    if estimators:
        for number, c in enumerate(comparisons, 1):
            print_estimators(c, number)
    print(markdown_table(comparisons))


def compare_records(paths, estimators, block):
    runs = [load_run(p) for p in paths]
    comparisons = []
    for run1, run2 in zip(runs[0::2], runs[1::2]):
        if run1.schedule != run2.schedule:
            fail("%s and %s were run under different schedules (%s, %s): give pairs of the same"
                 " schedule" % (run1.path, run2.path, run1.schedule, run2.schedule))
        comparisons.append(PairComparison(run1, run2, block))
    report(comparisons, estimators)


# --- the candidate figures over one sitting ---------------------------------

def report_file_of(record):
    """The run block the record belongs to, written from the record's lines,
    so that tiltyard-results reads the pair as the tool left it."""
    tool = record.get("tool", {})
    machine = record["machine"]
    started = record.get("started", "2000-01-01T00:00:00Z")
    lines = ['[%s %s] Running "tiltyard" benchmark version %s with compiler settings: "%s".'
             % (started[:10], started[11:19], tool.get("version", "0.0.0"), tool.get("settings", "")),
             'OS: "%s". CPU :"%s / %s".' % (machine.get("os", ""), machine.get("cpu", ""),
                                            machine.get("details", ""))]
    for entry in record["entries"]:
        best = entry.get("best")
        scores = best if best else [9999] * 4
        lines.append("\t".join([entry["name"], entry["digit"]] + [str(v) for v in scores]))
    lines.append("")
    return "".join(line + "\r\n" for line in lines).encode("latin-1")


def tool_figures(results, run):
    """The tool's own figure of one run, with its intervals and ranks, from
    `tiltyard-results --format json` on a folder that holds the record and
    its run block: nothing of it is computed here."""
    with tempfile.TemporaryDirectory(prefix="tiltyard-sitting-") as folder:
        tag = run.record["machine"].get("cpu_string") or "Machine"
        version = run.record.get("tool", {}).get("version", "0.0.0")
        base = os.path.join(folder, "CompareStr_%s_Benchmark_%s" % (version, tag))
        with open(base + ".txt", "wb") as f:
            f.write(report_file_of(run.record))
        with open(base + ".jsonl", "w", encoding="utf-8") as f:
            f.write(json.dumps(run.record) + "\n")
        try:
            done = subprocess.run([results, "--format", "json", folder], capture_output=True)
        except OSError as error:
            fail("cannot run %s: %s" % (results, error.strerror))
        if done.returncode != 0:
            fail("%s on %s ended with exit code %d: %s" % (results, run.path, done.returncode,
                                                           done.stderr.decode("utf-8", "replace")))
        table = json.loads(done.stdout.decode("utf-8"))
    machine = table["machines"][0]
    entries = {e["name"]: e for e in machine.get("entries") or []}
    figures = {n: e["figure"] for n, e in entries.items() if e.get("figure") is not None}
    ordered = [n for n in figure_candidates.ordered_names(figures)
               if entries[n].get("rank_low") is not None]
    entry_ratios = {}
    for a, b in zip(ordered, ordered[1:]):
        interval = entries[a].get("next_ratio_interval")
        entry_ratios[(a, b)] = tuple(interval) if interval else None
    entry_ranks = {n: (entries[n]["rank"], entries[n]["rank_low"], entries[n]["rank_high"]) for n in ordered}
    algorithms, cells = {}, {}
    for algorithm in table["algorithms"]:
        for cell in algorithm["machines"]:
            if cell.get("figure") is not None:
                algorithms[algorithm["name"]] = cell["figure"]
                cells[algorithm["name"]] = cell
    ranked = [a for a in figure_candidates.ordered_names(algorithms) if cells[a].get("rank_low") is not None]
    separated = {}
    for a, b in zip(ranked, ranked[1:]):
        interval = cells[a].get("next_ratio_interval")
        separated[(a, b)] = bool(interval) and not interval[0] <= 1.0 <= interval[1]
    algorithm_ranks = {a: (cells[a]["rank"], cells[a]["rank_low"], cells[a]["rank_high"]) for a in ranked}
    return figure_candidates.RunFigures(figures, entry_ratios, algorithms, separated, entry_ranks,
                                        algorithm_ranks), table.get("ranked_by")


def compare_sitting(paths, results, resamples):
    runs = [load_run(p) for p in paths]
    schedules = {r.schedule for r in runs}
    if len(schedules) != 1:
        fail("the records of one sitting share one schedule; these have %s"
             % ", ".join(sorted(schedules)))
    print("%d runs: %s" % (len(runs), "; ".join("%s (%s)" % (r.path, run_facts(r)) for r in runs)))
    print()
    print("The candidate figures below are computed here, in Python, from the records' reruns"
          " (%d resamples each, paired whole sweeps); the tool's own figure, its intervals and"
          " ranks come from %s." % (resamples, results or "tiltyard-results (not given: left out)"))
    print()
    comparisons = []
    if results:
        figures, ranked_by = [], None
        for run in runs:
            run_figures_, ranked_by = tool_figures(results, run)
            figures.append(run_figures_)
        comparisons.append(figure_candidates.SittingComparison(ranked_by or "the tool's figure", figures, False))
    for candidate in figure_candidates.CANDIDATES:
        figures = [figure_candidates.run_figures(run, candidate, resamples, 1 + number)
                   for number, run in enumerate(runs)]
        comparisons.append(figure_candidates.SittingComparison(candidate.name, figures, True))
    for c in comparisons:
        figure_candidates.print_details(c)
    print(figure_candidates.markdown(comparisons, runs))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=3, help="--rounds of each run (default 3)")
    parser.add_argument("--program", default="build/plain/tiltyard")
    parser.add_argument("--keep", metavar="DIR", help="keep the four records in DIR")
    parser.add_argument("--records", nargs="+", metavar="JSONL",
                        help="compare records offline: two, or two pairs of the same schedule")
    parser.add_argument("--schedules", action="store_true",
                        help="with --records: pairs of records of the two schedules, compared as"
                             " the schedules' measurement does")
    parser.add_argument("--results", metavar="PROGRAM",
                        help="with --records: tiltyard-results, for the tool's own figure"
                             " (default build/plain/tiltyard-results where it exists)")
    parser.add_argument("--resamples", type=int, default=1000,
                        help="with --records: resamples of the candidates computed here (default 1000)")
    parser.add_argument("--estimators", action="store_true",
                        help="also compare estimators recomputed from the reruns")
    parser.add_argument("--block", type=int, default=1, metavar="SWEEPS",
                        help="with --records: draw runs of this many consecutive sweeps for the"
                             " intervals of the ratios (default 1, the tool's own way)")
    args = parser.parse_args()
    if args.records and not args.schedules:
        if len(args.records) < 2:
            parser.error("--records takes the records of two runs or more")
        results = args.results
        if results is None and os.access("build/plain/tiltyard-results", os.X_OK):
            results = "build/plain/tiltyard-results"
        compare_sitting(args.records, results, args.resamples)
        return
    if args.records:
        if len(args.records) not in (2, 4):
            parser.error("--records takes two or four records")
        if args.block < 1:
            parser.error("--block takes a whole number of sweeps from 1 on")
        compare_records(args.records, args.estimators, args.block)
        return
    if args.block != 1:
        parser.error("--block goes with --records")
    if not 1 <= args.rounds <= 20:
        parser.error("--rounds takes a whole number from 1 to 20")
    measure(args)


if __name__ == "__main__":
    main()
