/*
 * Reads and rearranges the pane's TAB-split lines through the ReportLines interface. The field
 * readers at the top feed the rest: the statistics and both spread analyses take figures cut to
 * five characters, while the sort converts the whole last field. No state is kept between calls,
 * so the line indexes in a SpreadPair hold until the next exchange or removal. keepBestOfEachName
 * chooses by position, so sortByScore must run first if the lowest score is to stay.
 */
#include "workbench/report_table.h"

#include <cmath>
#include <map>

#include "figures/spread.h"
#include "platform/exception.h"
#include "platform/float_text.h"
#include "reports/report_file_texts.h"

namespace workbench {

std::int32_t CharPos(char Chr, std::string_view Str) {
  std::size_t at = Str.find(Chr);
  return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at + 1);
}

std::string lineName(std::string_view line) {
  std::int32_t tab = CharPos('\t', line);
  return std::string(line.substr(0, tab > 0 ? tab - 1 : 0));
}

std::string lastField(std::string_view line) {
  std::size_t tab = line.rfind('\t');
  return std::string(tab == std::string_view::npos ? line : line.substr(tab + 1));
}

char alignmentDigit(std::string_view line) {
  std::int32_t tab = CharPos('\t', line);
  // The 1-based TAB position is also the 0-based index of the character behind it: in "Foo\t3" the
  // TAB is 4 and line[4] is '3'. The size test covers a TAB that ends the line.
  return tab > 0 && static_cast<std::size_t>(tab) < line.size() ? line[tab] : '\0';
}

std::string shortName(std::string_view name) {
  return std::string(name.substr(0, name.size() >= 2 ? name.size() - 2 : 0));
}

std::string valueText(std::string_view line) { return lastField(line).substr(0, 5); }

// Converts the same five characters that valueText shows, so 123456 counts as 12345. Text that
// does not convert enters the minimum and the average as 0.
double lineValue(std::string_view line) {
  double value = 0;
  return platform::TryStrToFloat(valueText(line), value) ? value : 0;
}

void sortByScore(ReportLines& lines) {
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    const int n = lines.count();
    for (int i = 0; i + 1 < n; ++i) {
      double upper = platform::StrToFloat(lastField(lines.line(i)));
      double lower = platform::StrToFloat(lastField(lines.line(i + 1)));
      // Strictly less: with <= two equal scores would be exchanged on every pass and the loop
      // would not end.
      if (lower < upper) {
        lines.exchange(i, i + 1);
        exchanged = true;
      }
    }
  }
}

ScoreStatistics scoreStatistics(const ReportLines& lines) {
  double min = 99999999, max = 0, sum = 0;
  const int n = lines.count();
  for (int i = 0; i < n; ++i) {
    double value = lineValue(lines.line(i));
    if (value < min) min = value;
    if (value > max) max = value;
    sum += value;
  }
  double average = platform::checkedDivide(sum, n);
  ScoreStatistics stats;
  stats.maxText = platform::FloatToStrFixed(max, 0);
  stats.minText = platform::FloatToStrFixed(min, 0);
  try {
    // An average of 0 makes this division throw; the catch then keeps the max and min texts set
    // above. Scores 100 and 102 give 200 / 101, about 1.98, so yellow; a spread of exactly 3 is
    // still yellow.
    double spread = platform::checkedDivide((max - min) * 100, average);
    stats.spreadDefined = true;
    stats.spreadText = platform::FloatToStrFixed(spread, 1);
    stats.spreadColour = spread > 3 ? BoxColour::Red : spread > 1 ? BoxColour::Yellow : BoxColour::Green;
  } catch (const platform::Exception& error) {
    stats.spreadError = error.what();
  }
  return stats;
}

// When figures::spreadPercent gives no value, the numerator over the fixed 0 decides the error: 0
// and 0 make 0 / 0, while 5 and -5 make 1000 / 0.
double spreadPercent(double b1, double b2) {
  if (const std::optional<double> spread = figures::spreadPercent(b1, b2)) return *spread;
  // No mean to measure against: the analyses end with the platform's error
  // for the division they cannot make.
  return platform::checkedDivide(std::fabs(b1 - b2) * 100, 0.0);
}

namespace {

// Leaves colour unset, so the caller must set it before passing the pair to show. Texts and spread
// come from the same five characters, so the percentage fits the figures displayed.
SpreadPair makePair(const ReportLines& lines, int i, int j, const std::string& a,
                    const std::string& b) {
  SpreadPair pair;
  pair.upper = i;
  pair.lower = j;
  pair.name1 = lineName(a);
  pair.name2 = lineName(b);
  pair.value1 = valueText(a);
  pair.value2 = valueText(b);
  pair.spread = spreadPercent(lineValue(a), lineValue(b));
  pair.spreadText = platform::FloatToStrFixed(pair.spread, 1);
  (void)lines;
  return pair;
}

bool endsInCopyLetter(const std::string& name) {
  return !name.empty() && name.back() >= 'a' && name.back() <= 'd';
}

}  // namespace

void repeatSpreadAnalysis(const ReportLines& lines, const ShowPair& show) {
  const int n = lines.count();
  double maxSpread = 0;
  for (int i = 0; i + 1 < n; ++i) {
    const std::string a = lines.line(i);
    const std::string nameA = lineName(a);
    for (int j = i + 1; j < n; ++j) {
      const std::string b = lines.line(j);
      if (lineName(b) != nameA) continue;
      SpreadPair pair = makePair(lines, i, j, a, b);
      // maxSpread starts at 0, so >= lets a first pair with equal scores through, shown in green;
      // the alignment analysis uses > and skips such a pair.
      if (pair.spread >= maxSpread) {
        maxSpread = pair.spread;
        pair.colour = maxSpread > 5 ? BoxColour::Red : maxSpread > 2 ? BoxColour::Yellow : BoxColour::Green;
        show(pair);
      }
    }
  }
}

void alignmentSpreadAnalysis(const ReportLines& lines, const ShowPair& show) {
  const int n = lines.count();
  double maxSpread = 0;
  for (int i = 0; i + 1 < n; ++i) {
    const std::string a = lines.line(i);
    const std::string nameA = lineName(a);
    if (!endsInCopyLetter(nameA)) continue;
    const std::string shortA = shortName(nameA);
    for (int j = i + 1; j < n; ++j) {
      const std::string b = lines.line(j);
      const std::string nameB = lineName(b);
      if (!endsInCopyLetter(nameB) || shortName(nameB) != shortA) continue;
      SpreadPair pair = makePair(lines, i, j, a, b);
      if (pair.spread > maxSpread) {
        maxSpread = pair.spread;
        pair.colour = BoxColour::InfoBk;
        show(pair);
      }
    }
  }
}

void cleanRepeatedNames(ReportLines& lines) {
  for (int i = 0; i < lines.count() - 1; ++i) {
    const std::string name = lineName(lines.line(i));
    // After a removal j stays, because the next line has moved into its index, and count() is read
    // again as it shrinks.
    for (int j = i + 1; j < lines.count();) {
      if (lineName(lines.line(j)) == name)
        lines.remove(j);
      else
        ++j;
    }
  }
}

void keepBestOfEachName(ReportLines& lines) {
  // The line each name keeps: its first scored line, else its first line.
  std::map<std::string, int> kept;
  std::map<std::string, bool> keptScored;
  for (int i = 0; i < lines.count(); ++i) {
    const std::string line = lines.line(i);
    const std::string name = lineName(line);
    const bool scored = !reports::isFaultedBenchmarkLine(line);
    const auto found = kept.find(name);
    if (found == kept.end()) {
      kept[name] = i;
      keptScored[name] = scored;
    } else if (scored && !keptScored[name]) {
      found->second = i;
      keptScored[name] = true;
    }
  }
  for (int i = lines.count() - 1; i >= 0; --i)
    if (kept[lineName(lines.line(i))] != i) lines.remove(i);
}

std::string alignGroupKey(std::string_view line) {
  const std::string name = lineName(line);
  return CharPos('_', line) > 0 ? shortName(name) : name;
}

std::string firstFailingAlignGroup(const ReportLines& lines) {
  const int n = lines.count();
  for (int j = 0; j < n; ++j) {
    const std::string first = lines.line(j);
    const std::string key = alignGroupKey(first);
    std::vector<char> slots{alignmentDigit(first)};
    // Looking at later lines is enough: a group's first line meets the whole group, and later
    // starts see only a part of it.
    for (int k = j + 1; k < n; ++k) {
      const std::string later = lines.line(k);
      if (alignGroupKey(later) == key) slots.push_back(alignmentDigit(later));
    }
    // Four slots, one per copy: a fifth line of a group has no slot of its
    // own, so the group cannot be four distinct copies and fails.
    if (slots.size() > 4) return key;
    // A missing digit ('\0') matches nothing, so it cannot fail a group; digits 0, 4, 8, 4 fail on
    // the second and fourth.
    for (std::size_t a = 0; a < slots.size(); ++a)
      for (std::size_t b = a + 1; b < slots.size(); ++b)
        if (slots[a] != '\0' && slots[a] == slots[b]) return key;
  }
  return {};
}

}  // namespace workbench
