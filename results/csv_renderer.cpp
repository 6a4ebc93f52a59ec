// The report as CSV: one line per algorithm, machine and table.
#include "results/report.h"
#include "results/report_texts.h"

namespace results {

namespace {

// Quotes a field when it holds a comma, a quote, a CR or an LF, since these would otherwise end
// the field or the record early; other text, the empty one included, comes back unchanged. A quote
// inside is doubled, so a"b,c becomes "a""b,c".
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}


}  // namespace

std::string renderCsv(const Report& report) {
  const auto& machines = report.collection->machines;
  std::string out =
      "rank,algorithm,machine,best copy,total,relative speed,alignment spread (%),geometric mean,status,"
      "blocks,block spread (%),score,relative speed low,relative speed high,machine rank,figure,"
      "geometric mean low,geometric mean high,loaded,rank low,rank high\r\n";
  for (const Table& table : report.tables) {
    for (const Row& row : table.rows) {
      // Cells are found by the machine's index, so a row must hold one for each machine, in the
      // collection's order. A machine without the algorithm still gets its line.
      for (std::size_t m = 0; m < machines.size(); ++m) {
        const Cell& cell = row.cells[m];
        // The fields follow the header's order, so a change here needs the same change there. An
        // empty optional writes nothing between its commas; for a pair of low and high the
        // fallback is a lone comma, which makes two empty fields and keeps the later columns in
        // place.
        out += (row.ranked() ? std::to_string(row.rank) : std::string()) + "," + csvField(row.algorithm) + "," + csvField(machines[m].name) + "," +
               csvField(cell.bestCopy) + "," + (cell.value ? std::to_string(*cell.value) : "") + "," +
               (cell.relative ? fixed(*cell.relative, 4) : "") + "," +
               (cell.alignmentSpread ? fixed(*cell.alignmentSpread, 2) : "") + "," +
               (row.geometricMean ? fixed(*row.geometricMean, 4) : "") + "," + csvField(cellStatus(cell)) + "," +
               std::to_string(machines[m].blockCount) + "," + (cell.blockSpread ? fixed(*cell.blockSpread, 2) : "") +
               "," + scoreName(table.score) + "," +
               (cell.relativeInterval ? fixed(cell.relativeInterval->low, 4) + "," + fixed(cell.relativeInterval->high, 4)
                                      : std::string(",")) +
               "," + (cell.machineRank ? statistics::rankIntervalText(*cell.machineRank) : "") + "," +
               (cell.figure ? fixed(*cell.figure, 2) : "") + "," +
               (row.geometricMeanInterval
                    ? fixed(row.geometricMeanInterval->low, 4) + "," + fixed(row.geometricMeanInterval->high, 4)
                    : std::string(",")) +
               "," + (row.loaded ? "yes" : "") + "," +
               (row.ranked() ? std::to_string(row.rankLow) + "," + std::to_string(row.rankHigh) : std::string(",")) +
               "\r\n";
      }
    }
  }
  return out;
}

}  // namespace results
