// The report pane as a table: finding fields in report lines, sorting by
// score, the score statistics, the repeat and alignment spreads, "Clean" and
// "Align Check". Written against a small line interface so the window's pane
// and plain lists in tests are treated alike.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace workbench {

// One pane line per report line (8-bit text, fields split by TAB).
class ReportLines {
 public:
  virtual ~ReportLines() = default;
  virtual int count() const = 0;
  virtual std::string line(int index) const = 0;
  virtual void exchange(int i, int j) = 0;
  virtual void remove(int index) = 0;
};

// Colours the analyses give their boxes.
enum class BoxColour { Green, Yellow, Red, InfoBk };

// 1-based position of the first Chr in Str, 0 when absent or Str is empty.
std::int32_t CharPos(char Chr, std::string_view Str);

// The text before the first TAB (the whole line when it has none).
std::string lineName(std::string_view line);
// The text after the last TAB.
std::string lastField(std::string_view line);
// The character after the first TAB (the alignment digit), 0 when missing.
char alignmentDigit(std::string_view line);
// The name without its last two characters ("_a" and the like).
std::string shortName(std::string_view name);
// At most the first five characters of the last field, and their value (0
// when they do not convert).
std::string valueText(std::string_view line);
double lineValue(std::string_view line);

// Bubble sort by the last field, smallest first, exchanging at once; stable.
// A field that does not convert ends the sort with the conversion error.
void sortByScore(ReportLines& lines);

struct ScoreStatistics {
  std::string maxText, minText;
  // Set when the spread is defined; otherwise spreadError holds the
  // platform error the command ends with, after max and min were shown.
  bool spreadDefined = false;
  std::string spreadText;
  BoxColour spreadColour = BoxColour::Green;
  std::string spreadError;
};
// Throws "Invalid floating point operation" for an empty table (no box may
// change then).
ScoreStatistics scoreStatistics(const ReportLines& lines);

// Spread of two values in per cent of their mean; both 0 is an invalid
// operation, b1 = -b2 a division by zero (platform errors).
double spreadPercent(double b1, double b2);

// One pair shown by an analysis, in the order it is shown.
struct SpreadPair {
  int upper, lower;  // line indexes, upper < lower
  std::string name1, name2;
  std::string value1, value2;
  double spread;
  std::string spreadText;
  BoxColour colour;  // repeat analysis only
};
using ShowPair = std::function<void(const SpreadPair&)>;

// Pairs of lines with equal names; every pair at least as wide as the widest
// so far is shown (ties go to the later pair). Needs two lines.
void repeatSpreadAnalysis(const ReportLines& lines, const ShowPair& show);
// Pairs of lines with equal short names whose names end in a to d; every
// pair strictly wider than the widest so far is shown.
void alignmentSpreadAnalysis(const ReportLines& lines, const ShowPair& show);

// Keeps the topmost line of each name.
void cleanRepeatedNames(ReportLines& lines);

// Keeps one line of each name: the topmost that is not a failed benchmark
// line (reports::isFaultedBenchmarkLine), or the topmost when every line of the name failed. On a pane sorted
// by score that is each entry's best line.
void keepBestOfEachName(ReportLines& lines);

// The key "Align Check" groups a line by: the short name when the line holds
// an underscore, else the whole name.
std::string alignGroupKey(std::string_view line);
// The first group, in line order, whose lines share an alignment digit, or
// whose lines are more than the four copies an algorithm has; empty when
// every group passes.
std::string firstFailingAlignGroup(const ReportLines& lines);

}  // namespace workbench
