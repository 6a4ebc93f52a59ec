// tiltyard-results: reads report files from many machines and prints which
// algorithm is fastest, on which processor, by how much, and how much code
// alignment matters.
#include <QApplication>
#include <QCommandLineParser>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <utility>
#include <vector>

#include "platform/exception.h"
#include "platform/file_identity.h"
#include "platform/nearest_name.h"
#include "platform/program_version.h"
#include "platform/text_file.h"

#include "candidates/entry_name.h"
#include "results/algorithm_verdict.h"
#include "results/contest_names.h"
#include "results/chart_renderer.h"
#include "results/collection.h"
#include "results/report.h"

namespace {

constexpr int kTableProduced = 0;
// Also returned when an output cannot be written, so 1 means that no complete result was
// delivered, whatever the reason.
constexpr int kNothingUsable = 1;
constexpr int kUsageError = 2;

// Hands back the exit code, so a caller reports and leaves in one return statement.
int usageError(const QString& message) {
  std::fprintf(stderr, "tiltyard-results: %s (see tiltyard-results --help)\n", qPrintable(message));
  return kUsageError;
}

// The parser's complaint in the tool's own words: an unknown option with the
// nearest one named, the others as the parser says them, without the full
// stop.
QString parseError(const QCommandLineParser& parser, const QStringList& arguments) {
  // Unknown options are looked at first; only without them does the parser's own text count. A
  // trailing -o gives "Missing value after '-o'.", which becomes "missing value after '-o'" to fit
  // behind the program's prefix.
  const QStringList unknown = parser.unknownOptionNames();
  if (unknown.isEmpty()) {
    QString text = parser.errorText();
    if (!text.isEmpty()) text[0] = text[0].toLower();
    if (text.endsWith('.')) text.chop(1);
    return text;
  }
  const std::string name = unknown.front().toStdString();
  // The parser gives the name without its dashes, so this is a first guess that the loop replaces
  // with the spelling found in the arguments. For --ouput=x the part before '=' is "--ouput". An
  // unknown letter inside a cluster such as -xyz matches no argument whole and keeps the guess,
  // "-x".
  QString typed = (name.size() == 1 ? "-" : "--") + unknown.front();
  for (const QString& argument : arguments) {
    const QString option = argument.section('=', 0, 0);
    if (option == "-" + unknown.front() || option == "--" + unknown.front()) typed = option;
  }
  // The long option names are listed by hand, so an option added in main must be added here too
  // before it can be suggested. An empty result leaves the suggestion out.
  const std::string nearest = platform::nearestName(name, {"format", "output", "chart", "by-sub", "compare", "help", "version"});
  return "unknown option '" + typed + "'" + (nearest.empty() ? "" : "; did you mean --" + QString::fromStdString(nearest) + "?");
}

// An output replaces its file only once it is complete, so a failure keeps
// the old one whole.
bool writeFile(const std::string& path, const std::string& bytes) {
  // Only platform::Exception becomes a message and false; the callers turn false into exit code 1.
  // Other exceptions pass through.
  try {
    platform::replaceFileBytes(path, bytes);
    return true;
  } catch (const platform::Exception& error) {
    std::fprintf(stderr, "tiltyard-results: %s\n", error.what());
    return false;
  }
}

// The line that refuses an output onto a file read, or onto the other
// output; empty when every output has a file of its own.
std::string outputClash(const std::vector<std::pair<std::string, std::string>>& outputs,
                        const std::vector<std::string>& inputs) {
  // With -o ./a.txt and the input a.txt being one file, the line reads "-o ./a.txt is a.txt, one
  // of the files read; nothing written". The input is named only where its spelling differs from
  // the output's.
  for (const auto& [option, path] : outputs)
    for (const std::string& input : inputs)
      if (platform::isSameFile(path, input))
        return option + " " + path + " is " + (path == input ? "" : input + ", ") +
               "one of the files read; nothing written";
  // Two entries can only be -o and --chart, in that order; a single output has nothing to clash
  // with.
  if (outputs.size() == 2) {
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string& first = outputs[0].second;
    const std::string& second = outputs[1].second;
    // The resolved paths are compared as well, so that two spellings of a file that does not exist
    // yet, out.svg and ./out.svg, still count as one. Making them absolute first gives both the
    // same starting point.
    if (platform::isSameFile(first, second) ||
        fs::weakly_canonical(fs::absolute(first, error), error) == fs::weakly_canonical(fs::absolute(second, error), error))
      return outputs[0].first + " and " + outputs[1].first + " name the same file; nothing written";
  }
  return {};
}

bool endsWith(const QString& text, const char* suffix) { return text.endsWith(suffix, Qt::CaseInsensitive); }

// Qt's offscreen platform has no runtime folder to complain about.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // What remains goes to stderr, which keeps standard output for the report alone.
  if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith("QStandardPaths:")) return;
  std::fprintf(stderr, "tiltyard-results: %s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  // Charts are drawn into images, never onto a screen: no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Installed before the application object exists, so that messages from Qt's own startup pass
  // through it too.
  qInstallMessageHandler(quietQtMessages);
  QApplication application(argc, argv);
  // Must follow the QApplication constructor, which on Unix takes the C locale from the
  // environment. Set earlier, it would be overwritten, and C number formatting could write a
  // decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("tiltyard-results");
  QApplication::setApplicationVersion(QStringLiteral(TILTYARD_VERSION));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Compares report files of tiltyard from many machines: which algorithm is fastest, on which processor,\n"
      "by how much, and how much code alignment matters. Folders are searched for report files.\n"
      "With --compare A B: how much faster algorithm A is than B on each machine and over them all.\n"
      "Exit codes: 0 a table was produced (with --compare: A is faster), 1 nothing usable was found,\n"
      "2 usage error, 3 A is slower, 4 no difference shown (or fewer than 9 sweeps).");
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption formatOption({"f", "format"}, "Output format: markdown (default), csv, json or html.", "format",
                                        "markdown");
  const QCommandLineOption outputOption({"o", "output"}, "Write the output to FILE instead of standard output.", "file");
  const QCommandLineOption chartOption("chart", "Also draw the charts into FILE (.svg or .png).", "file");
  const QCommandLineOption bySubOption("by-sub", "Rank by each sub-benchmark too.");
  parser.addOption(formatOption);
  parser.addOption(outputOption);
  parser.addOption(chartOption);
  parser.addOption(bySubOption);
  // The option itself takes one value, A. B arrives as the first positional argument and is taken
  // off the list below, before the rest are read as paths.
  const QCommandLineOption compareOption(
      "compare", "Compare algorithm A with B, the first name after it; names as the table shows them.", "A");
  parser.addOption(compareOption);
  parser.addPositionalArgument("paths", "Report files (.txt) and folders holding them.", "paths...");
  // parse() only records what it finds, where process() would print and exit by itself. That keeps
  // the wording and exit code 2 here, and it is why help and version are handled by hand below. A
  // parse error wins over --help.
  if (!parser.parse(QApplication::arguments())) return usageError(parseError(parser, QApplication::arguments()));
  if (parser.isSet("help")) {
    // The usage names the program, not the path it was started by.
    QString help = parser.helpText();
    const QString typedUsage = "Usage: " + QApplication::arguments().constFirst();
    // Turns "Usage: ./build/tiltyard-results [options]" into "Usage: tiltyard-results [options]".
    // Help text that does not start this way is printed unchanged.
    if (help.startsWith(typedUsage)) help.replace(0, typedUsage.size(), "Usage: tiltyard-results");
    std::fputs(qPrintable(help), stdout);
    return kTableProduced;
  }
  if (parser.isSet("version")) {
    std::fputs(platform::programVersionText("tiltyard-results").c_str(), stdout);
    return kTableProduced;
  }
  // Lower case here lets "CSV" pass and lets the later comparisons be exact; the error message
  // still shows the value as it was typed.
  const QString format = parser.value(formatOption).toLower();
  if (format != "markdown" && format != "csv" && format != "json" && format != "html")
    return usageError("unknown format '" + parser.value(formatOption) + "' (markdown, csv, json or html)");
  const QString chartPath = parser.value(chartOption);
  if (parser.isSet(chartOption) && !endsWith(chartPath, ".svg") && !endsWith(chartPath, ".png"))
    return usageError("the chart file must end in .svg or .png: '" + chartPath + "'");
  QStringList positional = parser.positionalArguments();
  const bool comparing = parser.isSet(compareOption);
  if (comparing) {
    if (parser.isSet(formatOption) || parser.isSet(chartOption) || parser.isSet(bySubOption))
      return usageError("--compare prints a verdict: it takes no --format, --chart or --by-sub");
    // Two is the least that works: B and one path. This check must come before takeFirst(), which
    // needs a list that is not empty.
    if (positional.size() < 2) return usageError("--compare needs two algorithm names and then report files or folders");
  }
  // For --compare a b r1.txt, A is "a", B is "b", and "r1.txt" is left as the only path.
  const std::string nameB = comparing ? positional.takeFirst().toStdString() : std::string();
  if (positional.isEmpty()) return usageError("no report files or folders given");

  std::vector<std::string> paths;
  for (const QString& path : positional) paths.push_back(path.toStdString());
  // Collecting comes before the clash check because folders are searched here, and only then is
  // the list of files read known. Nothing has been written up to this point.
  results::Collection collection = results::collect(paths);
  {
    std::vector<std::pair<std::string, std::string>> outputs;
    if (parser.isSet(outputOption)) outputs.emplace_back("-o", parser.value(outputOption).toStdString());
    if (parser.isSet(chartOption)) outputs.emplace_back("--chart", chartPath.toStdString());
    if (const std::string clash = outputClash(outputs, collection.inputFiles); !clash.empty())
      return usageError(QString::fromStdString(clash));
  }
  const results::ContestNames contest = results::thisVersionNames();
  if (comparing) {
    // Comparing leaves before any table is built, so it prints its warnings here; the table path
    // first adds its own about missing baselines.
    for (const results::Warning& warning : collection.warnings)
      std::fprintf(stderr, "%s\n", results::formatWarning(warning).c_str());
    if (collection.machines.empty()) {
      std::fprintf(stderr, "tiltyard-results: no usable benchmark results in the files given\n");
      return kNothingUsable;
    }
    const std::string nameA = parser.value(compareOption).toStdString();
    // A is checked before B, and the first name not found ends the run. If the name without its
    // copy part is known, the message points to that algorithm instead of calling the name
    // unknown.
    for (const std::string& name : {nameA, nameB}) {
      if (results::hasAlgorithm(collection.machines, name)) continue;
      const std::string algorithm(candidates::algorithmOf(name));
      if (algorithm != name && results::hasAlgorithm(collection.machines, algorithm))
        std::fprintf(stderr, "tiltyard-results: '%s' is a copy; compare the algorithm '%s'\n", name.c_str(),
                     algorithm.c_str());
      else
        std::fprintf(stderr, "tiltyard-results: no algorithm named '%s' in the files given\n", name.c_str());
      return kNothingUsable;
    }
    const results::AlgorithmVerdict verdict = results::compareOnMachines(collection.machines, nameA, nameB);
    const std::string output = results::renderVerdict(verdict, collection.machines);
    // The verdict decides the exit code, but a failed write replaces it with 1, so a script cannot
    // take an undelivered verdict for a result.
    const int code = results::verdictExitCode(verdict.overall.verdict);
    if (parser.isSet(outputOption)) return writeFile(parser.value(outputOption).toStdString(), output) ? code : kNothingUsable;
    std::fwrite(output.data(), 1, output.size(), stdout);
    // Output may still sit in the stdio buffer; flushing here makes a failure at that point, such
    // as a full disk, show in the exit code.
    return std::fflush(stdout) == 0 ? code : kNothingUsable;
  }

  results::Report report;
  // The report points to the collection and does not copy it, so the collection must outlive it,
  // and warnings added below are seen through it too.
  report.collection = &collection;
  report.baseline = contest.baseline;
  // The total must be the first table: the baseline check below, hasBaseline() and the algorithm
  // count in the Markdown all read tables.front().
  report.tables.push_back(results::compare(collection.machines, results::Score::Total, contest));
  if (parser.isSet(bySubOption))
    for (const auto score : {results::Score::Sub1, results::Score::Sub2, results::Score::Sub3})
      report.tables.push_back(results::compare(collection.machines, score, contest));
  // A reference into the first table, so it is taken only after the last push_back; a growing
  // vector could move the tables and leave it dangling.
  const auto& withoutBaseline = report.tables.front().withoutBaseline;
  for (const std::size_t m : withoutBaseline)
    collection.warnings.push_back({collection.machines[m].file, 0,
                                   collection.machines[m].name + " has no baseline (its " + contest.baseline +
                                       " line is missing or damaged) and cannot give relative speeds; "
                                       "left out of the geometric means"});
  for (const results::Warning& warning : collection.warnings)
    std::fprintf(stderr, "%s\n", results::formatWarning(warning).c_str());
  // Must come before the next check: with no machines both sizes are 0, and the message would
  // blame a missing baseline.
  if (collection.machines.empty()) {
    std::fprintf(stderr, "tiltyard-results: no usable benchmark results in the files given\n");
    return kNothingUsable;
  }
  if (withoutBaseline.size() == collection.machines.size()) {
    std::fprintf(stderr, "tiltyard-results: no machine has a baseline (%s line): nothing to rank by\n",
                 contest.baseline.c_str());
    return kNothingUsable;
  }

  // The chart is written before the report, so if it fails the run stops with no report written or
  // printed.
  if (parser.isSet(chartOption)) {
    const auto chartFormat = endsWith(chartPath, ".png") ? results::ChartFormat::Png : results::ChartFormat::Svg;
    if (!writeFile(chartPath.toStdString(), results::renderChart(report, chartFormat))) return kNothingUsable;
  }
  std::string output;
  if (format == "csv") {
    output = results::renderCsv(report);
  } else if (format == "json") {
    output = results::renderJson(report);
  } else if (format == "html") {
    // The page gets its own SVG chart whether or not --chart was given, and also when that chart
    // is a PNG.
    output = results::renderHtml(report, {results::renderChart(report, results::ChartFormat::Svg)});
  } else {
    // The format was checked above, so only markdown is left here.
    output = results::renderMarkdown(report);
  }
  if (parser.isSet(outputOption)) return writeFile(parser.value(outputOption).toStdString(), output) ? kTableProduced : kNothingUsable;
  std::fwrite(output.data(), 1, output.size(), stdout);
  return std::fflush(stdout) == 0 ? kTableProduced : kNothingUsable;
}
