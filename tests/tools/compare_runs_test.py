#!/usr/bin/env python3
"""The offline comparison of tools/compare-runs.py on small synthetic records.

Six entries whose sweep totals are known exactly; run 2 is run 1 with the
reruns of two neighbouring entries exchanged, so every figure the tool
prints follows from that one swap."""
import json
import os
import runpy
import subprocess
import sys
import tempfile
import types
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                      "compare-runs.py")
WEIGHTS = (1950, 2350, 950)
# Divisible by every weight, so that a score s is exactly s * FREQUENCY / weight ticks.
FREQUENCY = 2 * 3 * 25 * 13 * 47 * 19
ROUNDS = 2
SWEEPS = 5 * ROUNDS
TIMED_SHARE = 0.99


def load_tool():
    """The script's functions, loaded as a module is (its name has a dash)."""
    return types.SimpleNamespace(**runpy.run_path(SCRIPT, run_name="compare_runs"))


def sweep_scores(i):
    """Entry i's three sub-benchmark scores in each sweep. Sub-benchmark 2 is
    fastest in the last sweep, the others in the first, so the fastest of all
    reruns (total 3000 + 300 i) lies in no single round: the best round is 5
    slower, the median sweep total 13.5 slower."""
    base = 1000 + 100 * i
    return [(base + k, base + SWEEPS - 1 - k, base + k) for k in range(SWEEPS)]


def ticks(score, sub):
    return score * FREQUENCY // WEIGHTS[sub]


SWAPPED = (3, 4)
RANKS = [1, 2, 3, 3, 5, 6]  # entries 2 and 3 share a rank: their pair is not separated


def series(order, lucky=False):
    """The per-entry sweep scores of a run; `order` maps entry to whose
    reruns it gets. A lucky run times entry 0's first sweep 30 % faster:
    its fastest reruns and best round drop to 2106, its median stays."""
    runs = [sweep_scores(order[i]) for i in range(6)]
    if lucky:
        runs[0][0] = tuple(s * 7 // 10 for s in runs[0][0])
    return runs


def machine(load):
    return {"brand": "Test CPU", "cpu": "Test CPU", "vendor": "GenuineIntel", "family": 6,
            "model": 0x55, "logical_cpus": 4, "load_average": {"start": load, "end": load}}


def record_v2(scores, schedule):
    entries, all_ticks = [], 0
    for i, sweeps in enumerate(scores):
        reruns = [[k, sub + 1, ticks(s[sub], sub)] for k, s in enumerate(sweeps) for sub in range(3)]
        all_ticks += sum(r[2] for r in reruns)
        fastest = [min(s[sub] for s in sweeps) for sub in range(3)]
        totals = sorted(sum(s) for s in sweeps)
        median = (totals[SWEEPS // 2 - 1] + totals[SWEEPS // 2]) / 2
        entries.append({"name": "Entry%d" % i, "digit": "0", "loaded": False, "reruns": reruns,
                        "best": fastest + [sum(fastest)], "median": median,
                        "interval": [median - 50, median + 50], "rank": RANKS[i],
                        "rank_shared": RANKS.count(RANKS[i]) > 1, "spread_percent": 1.0,
                        "scatter_percent": 1.0, "unstable": i == 5})
    return {"format": "tiltyard-run/2", "kind": "benchmark", "started": "2026-12-21T10:00:00Z",
            "wall_seconds": all_ticks / FREQUENCY / TIMED_SHARE, "rounds": ROUNDS,
            "schedule": schedule, "sweeps": SWEEPS, "seed": 7 if schedule == "interleaved" else None,
            "counter_frequency": FREQUENCY, "machine": machine(0.25), "entries": entries}


def record_v1(scores):
    entries = []
    for i, sweeps in enumerate(scores):
        rounds = []
        for r in range(ROUNDS):
            part = sweeps[5 * r:5 * r + 5]
            rounds.append({"scores": [min(s[sub] for s in part) for sub in range(3)],
                           "ticks": [[ticks(s[sub], sub) for s in part] for sub in range(3)]})
        best = min(rounds, key=lambda r: sum(r["scores"]))["scores"]
        entries.append({"name": "Entry%d" % i, "digit": "0", "rounds": rounds,
                        "best": best + [sum(best)], "spread_percent": 1.0, "unstable": False})
    return {"format": "tiltyard-run/1", "kind": "benchmark", "started": "2026-12-20T10:00:00Z",
            "wall_seconds": None, "rounds": ROUNDS, "counter_frequency": FREQUENCY,
            "machine": machine(None), "entries": entries}


class OfflineComparison(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        same = list(range(6))
        swapped = list(same)
        swapped[SWAPPED[0]], swapped[SWAPPED[1]] = SWAPPED[1], SWAPPED[0]
        self.run1, self.run2 = series(same), series(swapped, lucky=True)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, record):
        path = os.path.join(self.folder.name, name)
        with open(path, "w", encoding="utf-8") as f:
            # A validation line before the benchmark: the benchmark is the one compared.
            f.write(json.dumps({"format": "tiltyard-run/2", "kind": "validation"}) + "\n")
            f.write(json.dumps(record) + "\n")
        return path

    def compare(self, *args):
        return subprocess.run([sys.executable, SCRIPT, "--schedules", "--records"] + list(args),
                              capture_output=True, text=True)

    def compared(self, *args):
        done = self.compare(*args)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout

    def assertDisagreement(self, out, blocks, medians):
        """blocks, medians: the median, 90th percentile and largest difference."""
        for title, figures in (("block totals (best)", blocks), ("median sweep totals", medians)):
            self.assertIn("%s, difference in %% of the pair's mean over 6 entries: median %s %%,"
                          " 90th percentile %s %%, largest %s %%" % ((title,) + figures), out)

    def test_a_swapped_pair_of_each_schedule(self):
        # The interleaved pair: run 2 is run 1 at half the speed throughout.
        doubled = [[tuple(2 * s for s in sweep) for sweep in entry] for entry in self.run1]
        paths = [self.write("r1.jsonl", record_v2(self.run1, "rounds")),
                 self.write("r2.jsonl", record_v2(self.run2, "rounds")),
                 self.write("i1.jsonl", record_v2(self.run1, "interleaved")),
                 self.write("i2.jsonl", record_v2(doubled, "interleaved"))]
        out = self.compared(*paths)
        # Block totals 3900 and 4200 exchanged: 300 / 4050; 3000 against 2106
        # (894 / 2553); medians 13.5 higher, and the lucky sweep leaves them.
        self.assertDisagreement(out, ("3.70", "35.02", "35.02"), ("0.00", "7.38", "7.38"))
        self.assertIn("neighbouring pairs of run 1's order by median reversed in run 2: 1 of 5", out)
        self.assertIn("separated pairs (different ranks in run 1) reversed in run 2: 1 of 4 (25.0 %)",
                      out)
        self.assertIn("run 2's medians inside run 1's intervals: 4 of 6 (66.7 %)", out)
        self.assertIn("interleaved, 2 rounds, 10 sweeps, seed 7,", out)
        table = {}
        for line in out.splitlines():
            cells = [c.strip() for c in line.split("|")[1:-1]]
            if len(cells) == 3 and not cells[0].startswith("---"):
                table[cells[0]] = cells[1:]
        self.assertEqual(table["two runs of one schedule"], ["rounds", "interleaved"])
        expected = {
            "block totals, difference: median / 90th percentile / largest":
                ["3.7 / 35.0 / 35.0 %", "66.7 / 66.7 / 66.7 %"],
            "median sweep totals, difference: median / 90th percentile / largest":
                ["0.0 / 7.4 / 7.4 %", "66.7 / 66.7 / 66.7 %"],
            # A run slower throughout moves every median alike: its scale
            # says so, and without it the two runs agree.
            "run 2's medians over run 1's (geometric mean)": ["1.000", "2.000"],
            "median sweep totals, each run divided by its own scale: median / 90th percentile / largest":
                ["0.0 / 7.4 / 7.4 %", "0.0 / 0.0 / 0.0 %"],
            "neighbouring pairs of run 1's order reversed in run 2": ["1 of 5", "0 of 5"],
            "separated pairs reversed": ["1 of 4 (25.0 %)", "0 of 4 (0.0 %)"],
            "run 2's medians inside run 1's intervals": ["4 of 6 (66.7 %)", "0 of 6 (0.0 %)"],
            # The swap of entries 3 and 4 changes the three ratios it touches;
            # the doubled run keeps every ratio.
            "run 2's neighbouring ratios inside run 1's intervals of the ratio":
                ["2 of 5 (40.0 %)", "5 of 5 (100.0 %)"],
            "timed share": ["99.0 %, 99.0 %", "99.0 %, 99.0 %"],
            "load average, start–end": ["0.25–0.25, 0.25–0.25", "0.25–0.25, 0.25–0.25"],
        }
        for title, cells in expected.items():
            self.assertEqual(table.get(title), cells, title)
        self.assertIn("Measured on Test CPU (GenuineIntel, family 0x6 model 0x55, 4 CPUs), 2026-12-21",
                      out)
        # Drawn in blocks of consecutive sweeps, the doubled run still keeps every ratio.
        blocks = self.compared(paths[2], paths[3], "--block", "3")
        self.assertIn("run 2's neighbouring ratios inside run 1's intervals of the ratio"
                      " (blocks of 3 sweeps): 5 of 5 (100.0 %)", blocks)

    def test_estimators_recomputed_from_the_reruns(self):
        paths = [self.write("a.jsonl", record_v2(self.run1, "rounds")),
                 self.write("b.jsonl", record_v2(self.run2, "rounds"))]
        out = self.compared(*paths, "--estimators")
        # 3900 / 4200, 3905 / 4205, 3913.5 / 4213.5 exchanged; entry 0's lucky
        # sweep moves the fastest reruns (3000 / 2106) and the best round
        # (3005 / 2106), not the median.
        for row in ("| fastest of all reruns | 3.70 % | 35.02 % | 35.02 % | 1 of 5 |",
                    "| best round (5 sweeps) | 3.70 % | 35.18 % | 35.18 % | 1 of 5 |",
                    "| median sweep total | 0.00 % | 7.38 % | 7.38 % | 1 of 5 |"):
            self.assertIn(row, out)
        self.assertIn("block total recomputed for 6 of 6 entries, median sweep total for 6 of 6", out)

    def test_records_of_the_first_format(self):
        paths = [self.write("a.jsonl", record_v1(self.run1)),
                 self.write("b.jsonl", record_v1(self.run2))]
        out = self.compared(*paths, "--estimators")
        # The block holds the best round: 3905 and 4205 exchanged, 3005 / 2106.
        self.assertDisagreement(out, ("3.70", "35.18", "35.18"), ("0.00", "7.38", "7.38"))
        self.assertIn("separated pairs: run 1's record gives no ranks", out)
        self.assertIn("run 2's medians inside run 1's intervals: run 1's record gives no intervals", out)
        self.assertIn("no wall time (a run from the window)", out)
        self.assertIn("block total recomputed for 6 of 6 entries", out)

    def test_records_that_cannot_be_compared(self):
        rounds = self.write("r.jsonl", record_v2(self.run1, "rounds"))
        interleaved = self.write("i.jsonl", record_v2(self.run1, "interleaved"))
        unknown = self.write("u.jsonl", dict(record_v2(self.run1, "rounds"), format="tiltyard-run/9"))
        cases = [((rounds, interleaved), "were run under different schedules (rounds, interleaved)"),
                 ((rounds, unknown), "unknown record format 'tiltyard-run/9'"),
                 ((rounds, os.path.join(self.folder.name, "missing.jsonl")), "cannot read"),
                 ((rounds,), "--records takes two or four records"),
                 ((rounds, rounds, "--block", "0"), "--block takes a whole number of sweeps from 1 on")]
        for paths, message in cases:
            with self.subTest(message):
                done = self.compare(*paths)
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(message, done.stderr)
                self.assertEqual(done.stdout, "")


class Sitting(unittest.TestCase):
    """The candidate figures over the runs of one sitting, computed by the
    script (no tiltyard-results given)."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, scores):
        record = record_v2(scores, "interleaved")
        # Three algorithms of two copies each.
        for i, entry in enumerate(record["entries"]):
            entry["name"] = "CompareStr_T_%d_%s" % (i // 2, "ab"[i % 2])
        path = os.path.join(self.folder.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(record) + "\n")
        return path

    def test_a_run_slower_throughout_agrees_and_a_swap_is_seen(self):
        same = series(list(range(6)))
        doubled = [[tuple(2 * s for s in sweep) for sweep in entry] for entry in same]
        # Run 3: the algorithms T_1 and T_2 exchange their reruns.
        swapped = series([0, 1, 4, 5, 2, 3])
        paths = [self.write("a.jsonl", same), self.write("b.jsonl", doubled),
                 self.write("c.jsonl", swapped)]
        done = subprocess.run([sys.executable, SCRIPT, "--records"] + paths
                              + ["--resamples", "200", "--results", ""],
                              capture_output=True, text=True, cwd=self.folder.name)
        self.assertEqual(done.returncode, 0, done.stderr)
        out = done.stdout
        self.assertIn("computed here, in Python", out)
        rows = {}
        for line in out.splitlines():
            cells = [c.strip() for c in line.split("|")[1:-1]]
            if len(cells) == 8 and not cells[0].startswith("---"):
                rows[cells[0]] = cells[1:]
        self.assertIn("median sweep total", rows)
        for name, cells in rows.items():
            if name == "figure":
                continue
            with self.subTest(name):
                # Runs 1 and 2 agree exactly once each is divided by its
                # scale; the swap makes T_1 and T_2 disagree with them.
                self.assertTrue(cells[0].startswith("0.0"), cells)
                self.assertRegex(cells[3], r"^\d(–\d)? / 0(–1)? of 2$")
        self.assertIn("runs 1 and 2: entries 0.00 / 0.00 / 0.00 %", out)


FAKE_PROGRAM = """#!%s
# Stands in for the benchmark: writes the fixture's record of the schedule asked for.
import json, sys
sys.path.insert(0, %r)
import compare_runs_test as fixture
args = sys.argv[1:]
assert args[:4] == ["-C", "-B", "--rounds", "2"] and args[4] == "--schedule", args
print("progress line", file=sys.stderr)
with open("CompareStr_Benchmark_Test.jsonl", "w") as f:
    f.write(json.dumps(fixture.record_v2(fixture.series(list(range(6))), args[5])) + "\\n")
"""


class LiveMeasurement(unittest.TestCase):
    def test_alternates_the_schedules_and_keeps_the_records(self):
        with tempfile.TemporaryDirectory() as folder:
            program = os.path.join(folder, "tiltyard")
            with open(program, "w") as f:
                f.write(FAKE_PROGRAM % (sys.executable, os.path.dirname(os.path.abspath(__file__))))
            os.chmod(program, 0o755)
            keep = os.path.join(folder, "kept")
            command = [sys.executable, SCRIPT, "--rounds", "2", "--program", program, "--keep", keep]
            done = subprocess.run(command, capture_output=True, text=True, cwd=folder)
            self.assertEqual(done.returncode, 0, done.stderr)
            schedules = []
            for number, schedule in enumerate(["rounds", "interleaved"] * 2, 1):
                with open(os.path.join(keep, "run%d-%s.jsonl" % (number, schedule))) as f:
                    schedules.append(json.loads(f.read())["schedule"])
                with open(os.path.join(keep, "run%d-%s.stderr.txt" % (number, schedule))) as f:
                    self.assertEqual(f.read(), "progress line\n")
            self.assertEqual(schedules, ["rounds", "interleaved"] * 2)
            self.assertIn("| two runs of one schedule | rounds | interleaved |", done.stdout)
            # The same folder again: refused before anything runs.
            again = subprocess.run(command, capture_output=True, text=True, cwd=folder)
            self.assertNotEqual(again.returncode, 0)
            self.assertIn("run1-rounds.jsonl exists already", again.stderr)
            self.assertNotIn("run 1 of 4", again.stdout)


class Score(unittest.TestCase):
    def test_rounds_to_even_and_wraps_like_the_tool(self):
        score = load_tool().score
        cases = [(3, 4, 1950, 1462),           # 1462.5: ties go to the even neighbour
                 (1, 4, 2350, 588),            # 587.5
                 (1, 1024, 1950, 2),           # 1.904...
                 (1 << 22, 1, 1950, 1950 * (1 << 22) - (1 << 32))]  # past 32 bits it wraps
        for ticks_, frequency, weight, expected in cases:
            with self.subTest(ticks=ticks_, frequency=frequency, weight=weight):
                self.assertEqual(score(ticks_, frequency, weight), expected)


if __name__ == "__main__":
    unittest.main()
