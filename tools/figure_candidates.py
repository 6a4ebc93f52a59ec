"""Candidate figures an entry could be ranked by, and their intervals,
computed offline from a record's reruns for tools/compare-runs.py.

These are the alternatives the measurement tries. The figure the tool ranks
by is not computed here: compare-runs takes it, its intervals and its ranks
from tiltyard-results, the project's own code.

Each candidate turns an entry's reruns into one number: a statistic of each
sub-benchmark's weighted seconds (weight x ticks / frequency), added over
the three sub-benchmarks, or a statistic of the sweep totals. Its intervals
come from a paired bootstrap of whole sweeps (the same drawn sweeps for
every entry), drawn n of n or m of n.
"""
import math
import random

WEIGHTS = (1950, 2350, 950)
LEVEL = 0.95
MINIMUM_SWEEPS = 9


def algorithm_of(name):
    """The entry's algorithm: its name without the copy letter."""
    if len(name) > 2 and name[-2] == "_" and name[-1] in "abcd":
        return name[:-2]
    return name


def quantile(ordered, fraction):
    """Linear interpolation between order statistics."""
    position = fraction * (len(ordered) - 1)
    below = int(position)
    above = min(below + 1, len(ordered) - 1)
    return ordered[below] + (position - below) * (ordered[above] - ordered[below])


def _beta_fraction(a, b, x):
    tiny = 1e-300
    c, d = 1.0, 1.0 - (a + b) * x / (a + 1.0)
    d = 1.0 / (d if abs(d) > tiny else tiny)
    h = d
    for m in range(1, 301):
        m2 = 2.0 * m
        for term in (m * (b - m) * x / ((a + m2 - 1.0) * (a + m2)),
                     -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1.0))):
            d = 1.0 + term * d
            c = 1.0 + term / c
            d = 1.0 / (d if abs(d) > tiny else tiny)
            c = c if abs(c) > tiny else tiny
            step = d * c
            h *= step
        if abs(step - 1.0) < 1e-15:
            break
    return h


def incomplete_beta(a, b, x):
    if x <= 0:
        return 0.0
    if x >= 1:
        return 1.0
    front = math.exp(math.lgamma(a + b) - math.lgamma(a) - math.lgamma(b)
                     + a * math.log(x) + b * math.log1p(-x))
    if x < (a + 1.0) / (a + b + 2.0):
        return front * _beta_fraction(a, b, x) / a
    return 1.0 - front * _beta_fraction(b, a, 1.0 - x) / b


_HD_WEIGHTS = {}


def harrell_davis_weights(n, p):
    key = (n, p)
    if key not in _HD_WEIGHTS:
        a, b = (n + 1) * p, (n + 1) * (1 - p)
        cumulative = [incomplete_beta(a, b, k / n) for k in range(n + 1)]
        _HD_WEIGHTS[key] = [cumulative[k + 1] - cumulative[k] for k in range(n)]
    return _HD_WEIGHTS[key]


class Candidate:
    """statistic: "fastest", "quantile", "harrell-davis" or "median";
    of_totals: the statistic of the sweep totals; scheme "sweeps" (n of n)
    or "m-out-of-n" (fraction x n drawn, the deviation in logarithms shrunk
    by (m / n) ** exponent)."""

    def __init__(self, name, statistic, p=0.5, of_totals=False, scheme="sweeps",
                 fraction=1.0, exponent=0.5):
        self.name = name
        self.statistic = statistic
        self.p = p
        self.of_totals = of_totals
        self.scheme = scheme
        self.fraction = fraction
        self.exponent = exponent

    def of(self, values):
        ordered = sorted(values)
        if self.statistic == "fastest":
            return ordered[0]
        if self.statistic == "median":
            return quantile(ordered, 0.5)
        if self.statistic == "quantile":
            return quantile(ordered, self.p)
        weights = harrell_davis_weights(len(ordered), self.p)
        return sum(w * v for w, v in zip(weights, ordered))


CANDIDATES = (
    Candidate("fastest reruns", "fastest"),
    Candidate("median sweep total", "median", of_totals=True),
    Candidate("25th percentile", "quantile", 0.25),
    Candidate("10th percentile", "quantile", 0.10),
    Candidate("Harrell-Davis 25th percentile", "harrell-davis", 0.25),
    Candidate("Harrell-Davis 10th percentile", "harrell-davis", 0.10),
    Candidate("10th percentile, m-out-of-n (m = n/2)", "quantile", 0.10, scheme="m-out-of-n",
              fraction=0.5),
    Candidate("Harrell-Davis 10th, m-out-of-n (m = n/2)", "harrell-davis", 0.10,
              scheme="m-out-of-n", fraction=0.5),
)


def columns_of(entry, frequency, of_totals, sweeps):
    """[column][sweep]: weighted seconds (or sweep totals), None where the
    entry has no value."""
    parts = [[None] * sweeps for _ in WEIGHTS]
    for sweep, sub, ticks in entry.reruns:
        if 0 <= sweep < sweeps:
            parts[sub - 1][sweep] = WEIGHTS[sub - 1] * ticks / frequency
    if not of_totals:
        return parts
    totals = [None] * sweeps
    for s in range(sweeps):
        values = [p[s] for p in parts]
        if all(v is not None for v in values):
            totals[s] = sum(values)
    return [totals]


class Bootstrap:
    """A candidate's figure of every scored entry of a run, with its values
    in each resample (the same drawn sweeps for every entry)."""

    def __init__(self, run, candidate, resamples, seed):
        self.candidate = candidate
        sweeps = run.sweeps
        self.estimates, self.resampled = {}, {}
        columns = {}
        for name, entry in run.scored().items():
            cols = columns_of(entry, run.frequency, candidate.of_totals, sweeps)
            present = [[v for v in col if v is not None] for col in cols]
            if not all(present):
                continue
            self.estimates[name] = sum(candidate.of(values) for values in present)
            if min(len(values) for values in present) >= MINIMUM_SWEEPS:
                columns[name] = cols
        drawn = sweeps
        shrink = 1.0
        if candidate.scheme == "m-out-of-n":
            drawn = max(2, int(round(candidate.fraction * sweeps)))
            shrink = (drawn / sweeps) ** candidate.exponent
        draw = random.Random(seed)
        self.resampled = {name: [] for name in columns}
        for _ in range(resamples if columns else 0):
            picks = [draw.randrange(sweeps) for _ in range(drawn)]
            for name, cols in columns.items():
                total = 0.0
                for col in cols:
                    values = [col[i] for i in picks if col[i] is not None]
                    if not values:
                        total = float("nan")
                        break
                    total += candidate.of(values)
                if shrink != 1.0 and total == total:
                    estimate = self.estimates[name]
                    total = estimate * math.exp(shrink * math.log(total / estimate))
                self.resampled[name].append(total)

    def has_intervals(self):
        return bool(self.resampled)


def percentile_interval(values):
    ordered = sorted(v for v in values if v == v)
    if not ordered:
        return None
    tail = (1 - LEVEL) / 2
    return quantile(ordered, tail), quantile(ordered, 1 - tail)


def holding(interval, estimate):
    """The interval widened to hold the estimate, as the tool shows it."""
    return (min(interval[0], estimate), max(interval[1], estimate))


def ratio_interval(boot, a, b):
    """The interval of figure(b) / figure(a), jointly resampled."""
    ratios = [y / x for x, y in zip(boot.resampled[a], boot.resampled[b])]
    interval = percentile_interval(ratios)
    return holding(interval, boot.estimates[b] / boot.estimates[a]) if interval else None


def algorithm_figures(names, estimates, resampled=None):
    """{algorithm: figure} of the fastest copy; with resampled, also
    {algorithm: [fastest copy's figure in each resample]}: the copy chosen
    again in every resample."""
    groups = {}
    for name in names:
        groups.setdefault(algorithm_of(name), []).append(name)
    figures = {alg: min(estimates[n] for n in copies) for alg, copies in groups.items()}
    if resampled is None:
        return figures, None
    per_resample = {}
    for alg, copies in groups.items():
        series = [resampled[n] for n in copies]
        per_resample[alg] = [min((v for v in values if v == v), default=float("nan"))
                             for values in zip(*series)]
    return figures, per_resample


def rank_intervals(estimates, resampled):
    """{name: (rank, low, high)}: the position by the estimate, and the
    2.5th and 97.5th percentiles of the ranks over the resamples (order
    statistics outward), widened to hold the rank; ties go to the name
    first in sorted order."""
    names = sorted(estimates, key=lambda n: (estimates[n], n))
    ranks = {n: i + 1 for i, n in enumerate(names)}
    count = len(next(iter(resampled.values()))) if resampled else 0
    if count == 0:
        return {n: (r, r, r) for n, r in ranks.items()}
    seen = {n: [] for n in names}
    for r in range(count):
        order = sorted(names, key=lambda n: (resampled[n][r] if resampled[n][r] == resampled[n][r]
                                             else math.inf, names.index(n)))
        for position, n in enumerate(order):
            seen[n].append(position + 1)
    last = count - 1
    low_index = int(math.floor((1 - LEVEL) / 2 * last))
    high_index = int(math.ceil((1 + LEVEL) / 2 * last))
    result = {}
    for n in names:
        own = sorted(seen[n])
        result[n] = (ranks[n], min(own[low_index], ranks[n]), max(own[high_index], ranks[n]))
    return result


class RunFigures:
    """What the comparison needs of one run under one figure: the entries'
    figures, the interval of each neighbouring ratio of the run's own order,
    the algorithms' figures (fastest copy), whether each neighbouring pair
    of algorithms is separated, and rank intervals of entries and
    algorithms ({name: (rank, low, high)})."""

    def __init__(self, entries, entry_ratios, algorithms, algorithm_separated, entry_ranks,
                 algorithm_ranks):
        self.entries = entries
        self.entry_ratios = entry_ratios
        self.algorithms = algorithms
        self.algorithm_separated = algorithm_separated
        self.entry_ranks = entry_ranks
        self.algorithm_ranks = algorithm_ranks


def ordered_names(figures):
    return sorted(figures, key=lambda n: (figures[n], n))


def run_figures(run, candidate, resamples, seed):
    """A candidate's figures of one run, computed here."""
    boot = Bootstrap(run, candidate, resamples, seed)
    names = [n for n in ordered_names(boot.estimates) if n in boot.resampled]
    entry_ratios = {(a, b): ratio_interval(boot, a, b) for a, b in zip(names, names[1:])}
    algorithms, _ = algorithm_figures(boot.estimates, boot.estimates)
    with_intervals, per_resample = algorithm_figures(names, boot.estimates, boot.resampled)
    algorithm_separated = {}
    ordered = ordered_names(with_intervals)
    for a, b in zip(ordered, ordered[1:]):
        ratios = [y / x for x, y in zip(per_resample[a], per_resample[b])]
        interval = percentile_interval(ratios)
        interval = holding(interval, with_intervals[b] / with_intervals[a]) if interval else None
        algorithm_separated[(a, b)] = interval is not None and not interval[0] <= 1.0 <= interval[1]
    entry_ranks = rank_intervals({n: boot.estimates[n] for n in names},
                                 {n: boot.resampled[n] for n in names})
    algorithm_ranks = rank_intervals(with_intervals, per_resample)
    return RunFigures(boot.estimates, entry_ratios, algorithms, algorithm_separated, entry_ranks,
                      algorithm_ranks)


def scaled_disagreement(first, second):
    """[difference in % of the pair's mean] of the figures both give, each
    run divided by its own scale (the geometric mean of its figures)."""
    both = [n for n in first if n in second]
    if not both:
        return []
    s1 = math.exp(sum(math.log(first[n]) for n in both) / len(both))
    s2 = math.exp(sum(math.log(second[n]) for n in both) / len(both))
    rows = []
    for n in both:
        x, y = first[n] / s1, second[n] / s2
        rows.append(100.0 * abs(x - y) / ((x + y) / 2.0))
    return rows


def nearest_rank(values, fraction):
    ordered = sorted(values)
    rank = max(1, int(-(-fraction * len(ordered) // 1)))
    return ordered[min(rank, len(ordered)) - 1]


def spread_of(rows):
    """(median, 90th percentile, largest) of the rows."""
    if not rows:
        return None
    ordered = sorted(rows)
    return quantile(ordered, 0.5), nearest_rank(ordered, 0.9), ordered[-1]


class SittingComparison:
    """A candidate over the runs of one sitting: the disagreement of each
    unordered pair of runs, and over the ordered pairs (run 1 makes the
    intervals, run 2 is the second estimate) the calibration and ranks."""

    def __init__(self, name, figures, computed_here):
        self.name = name
        self.computed_here = computed_here
        count = len(figures)
        self.pairs = []  # per unordered pair: entries (m, p90, max), > 3 %, algorithms (m, p90, max)
        for i in range(count):
            for j in range(i + 1, count):
                entries = scaled_disagreement(figures[i].entries, figures[j].entries)
                algorithms = scaled_disagreement(figures[i].algorithms, figures[j].algorithms)
                self.pairs.append(((i, j), spread_of(entries), sum(1 for d in entries if d > 3.0),
                                   len(entries), spread_of(algorithms)))
        self.ratios_inside = self.ratios_counted = 0
        self.separated = []  # per ordered pair: (separated, reversed, neighbouring pairs)
        self.ranks_inside = self.ranks_counted = 0
        self.entry_ranks_inside = self.entry_ranks_counted = 0
        self.widths = []
        for i in range(count):
            for j in range(count):
                if i == j:
                    continue
                first, second = figures[i], figures[j]
                for (a, b), interval in first.entry_ratios.items():
                    if interval is None or a not in second.entries or b not in second.entries:
                        continue
                    self.ratios_counted += 1
                    ratio = second.entries[b] / second.entries[a]
                    self.ratios_inside += interval[0] <= ratio <= interval[1]
                separated = reversed_ = 0
                for (a, b), split in first.algorithm_separated.items():
                    if not split:
                        continue
                    separated += 1
                    if a in second.algorithms and b in second.algorithms:
                        reversed_ += second.algorithms[b] < second.algorithms[a]
                self.separated.append((separated, reversed_, len(first.algorithm_separated)))
                for ranks, other, counter in ((first.algorithm_ranks, second.algorithm_ranks, "ranks"),
                                              (first.entry_ranks, second.entry_ranks, "entry_ranks")):
                    for name, (_, low, high) in ranks.items():
                        if name in other:
                            setattr(self, counter + "_counted", getattr(self, counter + "_counted") + 1)
                            setattr(self, counter + "_inside",
                                    getattr(self, counter + "_inside") + (low <= other[name][0] <= high))
        for run in figures:
            self.widths += [high - low + 1 for _, low, high in run.algorithm_ranks.values()]

    def worst_p90(self):
        return max(p[1][1] for p in self.pairs if p[1])


def range_text(values, digits=1):
    """"0.9–1.8" over the pairs, or one number where they agree."""
    low, high = min(values), max(values)
    if round(low, digits) == round(high, digits):
        return "%.*f" % (digits, low)
    return "%.*f–%.*f" % (digits, low, digits, high)


def share(part, whole):
    return "%.1f %%" % (100.0 * part / whole) if whole else "—"


def table_rows(comparison):
    """The cells of the summary table for one candidate."""
    c = comparison
    pairs = [p for p in c.pairs if p[1] and p[4]]
    entries = " / ".join(range_text([p[1][k] for p in pairs]) for k in range(3)) + " %"
    above = range_text([p[2] for p in pairs], 0)
    algorithms = " / ".join(range_text([p[4][k] for p in pairs]) for k in range(3)) + " %"
    separated = "%s / %s of %d" % (range_text([s[0] for s in c.separated], 0),
                                   range_text([s[1] for s in c.separated], 0),
                                   max(s[2] for s in c.separated))
    ratios = share(c.ratios_inside, c.ratios_counted)
    ranks = share(c.ranks_inside, c.ranks_counted)
    width = quantile(sorted(c.widths), 0.5) if c.widths else 0
    name = c.name + ("" if c.computed_here else " (the tool's)")
    return [name, entries, above, algorithms, separated, ratios, ranks, "%g" % width]


TABLE_HEADER = ["figure", "entries: median / 90th percentile / largest",
                "entries > 3 %", "algorithms: median / 90th percentile / largest",
                "algorithm pairs separated / reversed", "neighbouring ratios inside",
                "algorithm ranks inside", "rank interval, median width"]


def markdown(comparisons, runs):
    first = runs[0].record
    machine = first["machine"]
    lines = ["Measured on %s (%s, family 0x%x model 0x%x, %s CPUs), %s: %d runs of `--rounds %d`"
             " (%s), %d pairs; disagreement each run divided by its own scale, over the pairs"
             " (lowest–highest); calibration and ranks pooled over the %d ordered pairs:"
             % (machine.get("brand") or machine.get("cpu"), machine.get("vendor"),
                machine.get("family", 0), machine.get("model", 0), machine.get("logical_cpus"),
                first.get("started", "")[:10], len(runs), runs[0].rounds,
                ", ".join(seed_text(r) for r in runs),
                len(runs) * (len(runs) - 1) // 2, len(runs) * (len(runs) - 1)),
             "",
             "| " + " | ".join(TABLE_HEADER) + " |",
             "|" + "---|" * len(TABLE_HEADER)]
    for c in comparisons:
        lines.append("| " + " | ".join(table_rows(c)) + " |")
    return "\n".join(lines)


def seed_text(run):
    seed = run.record.get("seed")
    return "seed %d" % seed if seed is not None else "no seed"


def print_details(comparison):
    c = comparison
    print("%s%s:" % (c.name, "" if c.computed_here else " (the tool's figure, from tiltyard-results)"))
    for (i, j), entries, above, count, algorithms in c.pairs:
        if not entries:
            print("  runs %d and %d: nothing to compare" % (i + 1, j + 1))
            continue
        print("  runs %d and %d: entries %.2f / %.2f / %.2f %% (median / 90th percentile / largest),"
              " %d of %d above 3 %%; algorithms %.2f / %.2f / %.2f %%"
              % ((i + 1, j + 1) + entries + (above, count) + algorithms))
    print("  algorithm pairs separated / reversed, per ordered pair: %s"
          % ", ".join("%d/%d" % s[:2] for s in c.separated))
    print("  neighbouring ratios of the second run inside the first run's intervals: %d of %d (%s)"
          % (c.ratios_inside, c.ratios_counted, share(c.ratios_inside, c.ratios_counted)))
    print("  the second run's algorithm ranks inside the first run's rank intervals: %d of %d (%s);"
          " entries %d of %d (%s)" % (c.ranks_inside, c.ranks_counted, share(c.ranks_inside, c.ranks_counted),
                                      c.entry_ranks_inside, c.entry_ranks_counted,
                                      share(c.entry_ranks_inside, c.entry_ranks_counted)))
    print()
