// The paired bootstrap of figures formed from each part's reruns.
#include "statistics/figure_bootstrap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <stdexcept>

#include "statistics/random_generator.h"

namespace statistics {

namespace {

// Estimates each entry's figure from its sweeps and resamples those sweeps to show how far the
// figure could move. columnsOf sorts the values once and keeps the sweep each came from; a
// resample is then just a count of draws for each sweep, and ColumnStatistic reads its statistic
// from the sorted column without sorting again. bootstrapFigures adds up the statistics of an
// entry's columns and uses the same draws for all entries. NaN stands for a statistic with nothing
// drawn and carries through the sums. The remaining functions turn rules into names and back.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The stream bootstrapMedians draws from: the same sweeps in every resample.
constexpr std::uint64_t kResampleStream = 0x626f6f7473747261ull;

// The continued fraction of the incomplete beta function, evaluated by
// the modified Lentz method; converges fast for x < (a + 1) / (a + b + 2).
double betaContinuedFraction(double a, double b, double x) {
  // Stands in for a denominator that comes out as almost zero, so the next division stays finite.
  constexpr double kTiny = 1e-300;
  double c = 1.0, d = 1.0 - (a + b) * x / (a + 1.0);
  if (std::fabs(d) < kTiny) d = kTiny;
  d = 1.0 / d;
  double h = d;
  // Each pass applies two terms of the fraction, the even and the odd one. It ends once a factor
  // no longer changes h noticeably, or after 300 passes with the value reached by then.
  for (int m = 1; m <= 300; ++m) {
    const double m2 = 2.0 * m;
    double term = m * (b - m) * x / ((a + m2 - 1.0) * (a + m2));
    d = 1.0 + term * d;
    c = 1.0 + term / c;
    if (std::fabs(d) < kTiny) d = kTiny;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    h *= d * c;
    term = -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1.0));
    d = 1.0 + term * d;
    c = 1.0 + term / c;
    if (std::fabs(d) < kTiny) d = kTiny;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1.0) < 1e-15) break;
  }
  return h;
}

// The regularised incomplete beta function I_x(a, b).
double incompleteBeta(double a, double b, double x) {
  // The ends are answered directly, as the logarithms below are infinite there.
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  // Computed through logarithms because the gamma function itself overflows a double for arguments
  // above about 171.
  const double front =
      std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x));
  // Picks the side on which the fraction converges fast; the other is reached through the symmetry
  // I_x(a, b) = 1 - I_{1-x}(b, a).
  if (x < (a + 1.0) / (a + b + 2.0)) return front * betaContinuedFraction(a, b, x) / a;
  return 1.0 - front * betaContinuedFraction(b, a, 1.0 - x) / b;
}

// W[k] = I_{k/n}((n + 1) p, (n + 1)(1 - p)): the Harrell-Davis weight of
// order statistic k (0-based) is W[k + 1] - W[k].
std::vector<double> harrellDavisCumulative(std::size_t n, double p) {
  // With n = 9 and p = 0.1, a is 1 and b is 9, so the smallest of nine values gets a weight of
  // about 0.65.
  const double a = (static_cast<double>(n) + 1) * p, b = (static_cast<double>(n) + 1) * (1 - p);
  // One more element than there are values: it runs from 0 to 1, so the differences add up to 1. n
  // must be at least 1, which the count check in ColumnStatistic::of ensures.
  std::vector<double> cumulative(n + 1);
  for (std::size_t k = 0; k <= n; ++k)
    cumulative[k] = incompleteBeta(a, b, static_cast<double>(k) / static_cast<double>(n));
  return cumulative;
}

// One column (an entry's part, or its sweep totals) in ascending order,
// with the sweep each value came from.
struct Column {
  // Parallel to sweeps: both have the same length and are reordered together.
  std::vector<double> values;
  std::vector<std::uint32_t> sweeps;
};

// Evaluates one rule on many resamples. It keeps the Harrell-Davis weights between calls, which is
// why of is not const.
class ColumnStatistic {
 public:
  explicit ColumnStatistic(const FigureRule& rule) : rule_(rule) {}

  // The statistic of the multiset in which the column's value from sweep s
  // appears draws[s] times; NaN when nothing of the column was drawn.
  double of(const Column& column, const std::vector<std::uint32_t>& draws) {
    // The column may lack some sweeps, so the number of values drawn can differ from the number of
    // sweeps drawn and varies between resamples.
    std::uint32_t count = 0;
    for (std::uint32_t s : column.sweeps) count += draws[s];
    if (count == 0) return kNaN;
    switch (rule_.statistic) {
      case PartStatistic::Fastest:
        // The values ascend, so the first one drawn at all is the smallest.
        for (std::size_t i = 0; i < column.values.size(); ++i)
          if (draws[column.sweeps[i]] > 0) return column.values[i];
        return kNaN;
      case PartStatistic::HarrellDavis: {
        const std::vector<double>& cumulative = weights(count);
        double sum = 0;
        std::uint32_t seen = 0;
        for (std::size_t i = 0; i < column.values.size(); ++i) {
          const std::uint32_t d = draws[column.sweeps[i]];
          if (d == 0) continue;
          // A value drawn d times fills d neighbouring places in the sorted resample, and their
          // weights add up to one difference. Drawn twice after three others, it gets
          // cumulative[5] - cumulative[3].
          sum += column.values[i] * (cumulative[seen + d] - cumulative[seen]);
          seen += d;
        }
        return sum;
      }
      case PartStatistic::Quantile:
      case PartStatistic::Median: {
        const double p = rule_.statistic == PartStatistic::Median ? 0.5 : rule_.quantile;
        // The position between order statistics, counted from 0. Nine values and p = 0.1 give h =
        // 0.8: the lowest value plus 0.8 of the step to the second.
        const double h = p * static_cast<double>(count - 1);
        const auto lowerPosition = static_cast<std::uint32_t>(std::floor(h));
        // Capped at the last place, so that a single drawn value serves as both neighbours.
        const std::uint32_t upperPosition = std::min(lowerPosition + 1, count - 1);
        std::uint32_t seen = 0;
        double lower = kNaN;
        for (std::size_t i = 0; i < column.values.size(); ++i) {
          seen += draws[column.sweeps[i]];
          // NaN here means that the lower neighbour is not found yet. A value drawn often enough
          // can be both neighbours, and the interpolation then adds nothing.
          if (std::isnan(lower) && seen > lowerPosition) lower = column.values[i];
          if (seen > upperPosition) return lower + (h - lowerPosition) * (column.values[i] - lower);
        }
        return kNaN;  // not reached: the counts add up to count
      }
    }
    return kNaN;
  }

 private:
  // The count is a sufficient key because the quantile is fixed for the object. The returned
  // reference stays valid when more counts are added, since std::map does not move its elements.
  const std::vector<double>& weights(std::uint32_t count) {
    auto found = harrellDavis_.find(count);
    if (found == harrellDavis_.end())
      found = harrellDavis_.emplace(count, harrellDavisCumulative(count, rule_.quantile)).first;
    return found->second;
  }

  FigureRule rule_;
  std::map<std::uint32_t, std::vector<double>> harrellDavis_;
};

// Gives each entry one column for each part, or a single column of sweep totals. It takes the
// shape from the first row, so bootstrapFigures checks that all rows agree before calling it.
std::vector<std::vector<Column>> columnsOf(const SweepParts& parts, std::size_t entries, bool ofSweepTotals) {
  std::vector<std::vector<Column>> columns(entries);
  const std::size_t partCount = parts.empty() || parts.front().empty() ? 0 : parts.front().front().size();
  for (std::size_t e = 0; e < entries; ++e) {
    std::vector<std::vector<std::pair<double, std::uint32_t>>> lists(ofSweepTotals ? 1 : partCount);
    for (std::size_t s = 0; s < parts.size(); ++s) {
      const auto& row = parts[s][e];
      if (ofSweepTotals) {
        double total = 0;
        // A sweep counts towards the totals only if all its parts have a value, because a sum with
        // a part left out would look too fast. With separate parts, only the missing value itself
        // is dropped.
        bool complete = partCount > 0;
        for (const auto& value : row) {
          if (!value) complete = false;
          else total += *value;
        }
        if (complete) lists[0].emplace_back(total, static_cast<std::uint32_t>(s));
      } else {
        for (std::size_t p = 0; p < partCount; ++p)
          if (row[p]) lists[p].emplace_back(*row[p], static_cast<std::uint32_t>(s));
      }
    }
    for (auto& list : lists) {
      // A stable sort leaves equal values in sweep order.
      std::stable_sort(list.begin(), list.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      Column column;
      for (const auto& [value, sweep] : list) {
        column.values.push_back(value);
        column.sweeps.push_back(sweep);
      }
      columns[e].push_back(std::move(column));
    }
  }
  return columns;
}

}  // namespace

// Sweep totals have one name whatever the statistic says. The quantile is printed with up to six
// significant digits, so 0.1 gives "quantile-0.1".
std::string figureRuleName(const FigureRule& rule) {
  if (rule.ofSweepTotals) return "sweep-total-median";
  char quantile[32];
  std::snprintf(quantile, sizeof quantile, "%g", rule.quantile);
  switch (rule.statistic) {
    case PartStatistic::Fastest: return "fastest";
    case PartStatistic::Median: return "median";
    case PartStatistic::Quantile: return std::string("quantile-") + quantile;
    case PartStatistic::HarrellDavis: return std::string("harrell-davis-") + quantile;
  }
  return {};
}

// Reads the names that figureRuleName writes, and returns nothing for an unknown one.
std::optional<FigureRule> figureRuleNamed(const std::string& name) {
  if (name == "sweep-total-median") return FigureRule{PartStatistic::Median, 0.5, true};
  if (name == "fastest") return FigureRule{PartStatistic::Fastest, 0.0, false};
  if (name == "median") return FigureRule{PartStatistic::Median, 0.5, false};
  for (const auto& [prefix, statistic] : {std::pair{std::string("quantile-"), PartStatistic::Quantile},
                                          std::pair{std::string("harrell-davis-"), PartStatistic::HarrellDavis}}) {
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string number = name.substr(prefix.size());
    char* end = nullptr;
    const double p = std::strtod(number.c_str(), &end);
    // The whole rest of the name must be a number strictly between 0 and 1: "quantile-0.1x" and
    // "quantile-1" are refused. Written with !, the range test refuses NaN as well.
    if (number.empty() || *end != '\0' || !(p > 0 && p < 1)) return std::nullopt;
    return FigureRule{statistic, p, false};
  }
  return std::nullopt;
}

std::string resampleSchemeName(ResampleScheme scheme) {
  return scheme == ResampleScheme::MOutOfN ? "m-out-of-n" : "sweeps";
}

// Treats each value as a sweep of its own that is drawn once, so a plain statistic goes through
// the same code as a resampled one.
std::optional<double> partStatistic(std::vector<double> values, const FigureRule& rule) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  Column column{values, {}};
  for (std::size_t i = 0; i < values.size(); ++i) column.sweeps.push_back(static_cast<std::uint32_t>(i));
  const std::vector<std::uint32_t> once(values.size(), 1u);
  return ColumnStatistic(rule).of(column, once);
}

FigureBootstrap bootstrapFigures(const SweepParts& parts, const FigureRule& rule, std::uint32_t seed,
                                 const ResampleMethod& method, std::uint32_t resamples) {
  const std::size_t sweeps = parts.size();
  const std::size_t entries = sweeps == 0 ? 0 : parts.front().size();
  const std::size_t partCount = entries == 0 ? 0 : parts.front().front().size();
  // columnsOf indexes each row by the shape of the first, so a shorter row would be read past its
  // end.
  for (const auto& row : parts) {
    if (row.size() != entries) throw std::invalid_argument("sweep rows of different lengths");
    for (const auto& entry : row)
      if (entry.size() != partCount) throw std::invalid_argument("entries with different numbers of parts");
  }

  FigureBootstrap result;
  result.seed = seed;
  result.resamples = resamples;
  // The lists get a slot for each entry up front, so they keep their length even when an entry is
  // skipped or the function returns early.
  result.sweepCounts.assign(entries, 0);
  result.estimates.assign(entries, std::nullopt);
  result.figures.assign(entries, std::nullopt);

  const std::vector<std::vector<Column>> columns = columnsOf(parts, entries, rule.ofSweepTotals);
  ColumnStatistic statistic(rule);
  const auto figureOf = [&](std::size_t e, const std::vector<std::uint32_t>& draws) {
    double sum = 0;
    for (const Column& column : columns[e]) sum += statistic.of(column, draws);
    return sum;  // NaN when a column had nothing drawn
  };

  std::vector<std::size_t> resampled;  // entries that get an interval
  const std::vector<std::uint32_t> once(sweeps, 1u);
  for (std::size_t e = 0; e < entries; ++e) {
    if (columns[e].empty()) continue;
    // The part with the fewest values decides. With 12 sweeps but one part timed in only 8, the
    // entry counts 8 and gets an estimate but no resamples, as kMinimumSweeps is 9.
    std::size_t fewest = sweeps;
    for (const Column& column : columns[e]) fewest = std::min(fewest, column.values.size());
    result.sweepCounts[e] = fewest;
    if (fewest == 0) continue;
    // Drawing each sweep exactly once gives the statistic of the data as measured.
    result.estimates[e] = figureOf(e, once);
    if (fewest < kMinimumSweeps) continue;
    result.figures[e] = Resampled{*result.estimates[e], std::vector<double>(resamples)};
    resampled.push_back(e);
  }
  if (resampled.empty()) return result;

  std::uint32_t drawn = static_cast<std::uint32_t>(sweeps);
  double shrink = 1.0;
  if (method.scheme == ResampleScheme::MOutOfN) {
    // Draws fewer sweeps than there are, but at least two. For 20 sweeps, a fraction of 0.5 draws
    // 10, and an exponent of 0.5 makes shrink about 0.71. It pulls the resamples towards the
    // estimate, as smaller samples scatter more.
    drawn = std::max<std::uint32_t>(2, static_cast<std::uint32_t>(std::lround(method.fraction * sweeps)));
    shrink = std::pow(static_cast<double>(drawn) / static_cast<double>(sweeps), method.exponent);
  }
  Pcg32 generator(seed, kResampleStream);
  std::vector<std::uint32_t> draws(sweeps);
  for (std::uint32_t r = 0; r < resamples; ++r) {
    std::fill(draws.begin(), draws.end(), 0u);
    // Counts how often each sweep was drawn; the counts add up to drawn.
    for (std::uint32_t i = 0; i < drawn; ++i) ++draws[generator.below(static_cast<std::uint32_t>(sweeps))];
    // Inside the resample loop, so that all entries see the same draws and element r of one figure
    // can be compared with element r of another.
    for (std::size_t e : resampled) {
      double value = figureOf(e, draws);
      if (shrink != 1.0) {
        const double estimate = result.figures[e]->estimate;
        // Shrinks the ratio to the estimate on a logarithmic scale: with an estimate of 100, a
        // resampled 121 and a shrink of 0.5, the result is 110. A NaN stays NaN.
        value = estimate * std::exp(shrink * std::log(value / estimate));
      }
      result.figures[e]->resamples[r] = value;
    }
  }
  return result;
}

}  // namespace statistics
