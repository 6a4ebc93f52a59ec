/*
 * Fills a collection and a report by hand, with no file read and no comparison run. The cells,
 * ranks and intervals are set directly, so they need not follow from the blocks given to the
 * machines. What ties the parts together is the machine's position: 0 is alpha and 1 is beta in
 * the cells and in every list of machine numbers.
 */
#include "tests/results/small_report.h"

namespace results_test {

using results::Cell;
using results::Row;

SmallReport::SmallReport() {
  results::Machine alpha;
  alpha.name = "alpha";
  alpha.file = "lab/alpha/CompareStr_2.9.4_Benchmark_Yonah.txt";
  alpha.version = "2.9.4";
  alpha.cpuString = "Yonah";
  alpha.cpu = "Genuine Intel CPU T2400 (GenuineIntel), 1833.4 MHz, 2 CPU cores";
  alpha.runDates = {"12/20/26 05:33:38", "12/21/26 06:00:00"};
  alpha.rounds = 3;
  // Two blocks, so that the spread between them has something to show:
  // 110 against 90 is 20 % of their mean.
  alpha.addBlock({{"CompareStr_A_b", results::Scores{50, 30, 30, 110}}});
  alpha.addBlock({{"CompareStr_A_b", results::Scores{40, 30, 20, 90}}});

  results::Machine beta;
  beta.name = "beta, <b>|\"x\"";
  beta.file = "beta.txt";
  beta.version = "2.9.3";
  // A block without lines: beta has a run but no scores.
  beta.addBlock({});

  collection.machines = {alpha, beta};
  collection.warnings = {{"beta.txt", 3, "not a report line"}};

  Cell fast;
  fast.present = true;
  fast.bestCopy = "CompareStr_A_b";
  fast.value = 500;
  fast.relative = 2.0;
  fast.relativeInterval = statistics::Interval{1.8, 2.25};
  fast.alignmentSpread = 3.25;
  fast.blockSpread = 20.0;
  fast.copies = 4;
  fast.validated = true;
  fast.machineRank = statistics::RankInterval{1, 1, 2};
  fast.figure = 512.5;
  Cell faulted;
  faulted.present = true;
  faulted.bestCopy = "CompareStr_A_a";
  faulted.value = 700;
  faulted.copies = 1;
  faulted.faulted = true;
  faulted.unstable = true;
  Row a;
  a.algorithm = "CompareStr_A";
  a.inTable = true;
  a.rank = 1;
  a.rankLow = 1;
  a.rankHigh = 3;
  a.geometricMean = 2.0;
  a.faultedOn = {1};
  a.notValidatedOn = {1};
  a.presentOn = 2;
  // One cell per machine, in the order of collection.machines; the second is the one faultedOn
  // names.
  a.cells = {fast, faulted};

  Cell failed;
  failed.present = true;
  failed.bestCopy = "CompareStr_B";
  failed.value = 2000;
  failed.relative = 0.5;
  failed.copies = 1;
  failed.failedValidation = true;
  Row b;
  b.algorithm = "CompareStr_B";
  b.loaded = true;
  b.failedOn = {0};
  b.presentOn = 1;
  // The default cell stands for beta, where this algorithm is not present.
  b.cells = {failed, Cell{}};

  results::Table total;
  total.rows = {a, b};
  total.withoutBaseline = {1};
  // Points into this same object, which therefore has to outlive any use of the report; a copied
  // report would still point here.
  report.collection = &collection;
  report.tables = {total};
  report.baseline = "CompareStrRTL";
}

}  // namespace results_test
