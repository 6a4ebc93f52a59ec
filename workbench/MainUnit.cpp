// TMainForm: the window's controls, start-up, shutdown and the candidate
// selection; its commands (validate, benchmark and the analyses of the
// pane, spread and bench tests, align check, save, print, clear and clean);
// the window's side of the batch runs, their report files and command-line
// mode. The measures are in main_form_layout.h, the order of the batch work
// in batch_runs.cpp, the run record in run_record_builder.cpp, command-line
// mode in command_line_mode.cpp.
#include "workbench/MainUnit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <vector>

#include "benchmark/benchmark_run.h"
#include "benchmark/data_sets.h"
#include "benchmark/result_sink.h"
#include "benchmark/sub_benchmarks.h"
#include "candidates/CompareStr.h"
#include "candidates/function_address.h"
#include "platform/exception.h"
#include "platform/file_access.h"
#include "platform/machine_state.h"
#include "platform/performance_counter.h"
#include "platform/regional_settings.h"
#include "reports/report_file.h"
#include "reports/report_file_texts.h"
#include "sysinfo/SystemInfoUnit.h"
#include "sysinfo/VantorCPUID.h"
#include "ui/application.h"
#include "ui/colors.h"
#include "validation/catalogue.h"
#include "validation/runner.h"
#include "validation/validation_line.h"
#include "validation/validation_sink.h"
#include "workbench/command_line.h"
#include "workbench/main_form_layout.h"
#include "workbench/report_table.h"
#include "workbench/window_title.h"

TMainForm* MainForm = nullptr;
std::string CpuString;

class TMainForm::EngineSinks final : public validation::ValidationSink,
                                     public benchmark::BenchmarkResultSink {
 public:
  explicit EngineSinks(TMainForm& form) : form_(form) {
    validation::installValidationSink(this);
    benchmark::installBenchmarkResultSink(this);
  }
  ~EngineSinks() override {
    if (validation::installedValidationSink() == this) validation::installValidationSink(nullptr);
    if (benchmark::benchmarkResultSink() == this) benchmark::installBenchmarkResultSink(nullptr);
  }
  bool showErrorDialogChecked() override { return form_.ShowErrorDialogCheckBox->checked(); }
  void showMessageBox(const char* text, const char* caption) override {
    ui::Application::instance().messageBox(text, caption);
  }
  void setJ1Text(const std::string& text) override { form_.J1Edit->setText(text); }
  void setJ2Text(const std::string& text) override { form_.J2Edit->setText(text); }
  void setJ3Text(const std::string& text) override { form_.J3Edit->setText(text); }

 private:
  TMainForm& form_;
};

namespace {

using namespace workbench::layout;

// How long command-line mode waits for the window to be shown before the
// batch starts.
constexpr int kFirstPaintLimitMilliseconds = 2000;

// The pane as the report table operations see it.
class PaneLines final : public workbench::ReportLines {
 public:
  explicit PaneLines(ui::RichEdit& pane) : pane_(pane) {}
  int count() const override { return pane_.lineCount(); }
  std::string line(int index) const override { return pane_.line(index); }
  void exchange(int i, int j) override { pane_.exchangeLines(i, j); }
  void remove(int index) override { pane_.deleteLine(index); }

 private:
  ui::RichEdit& pane_;
};

ui::TColor boxColour(workbench::BoxColour colour) {
  switch (colour) {
    case workbench::BoxColour::Green: return clGreen;
    case workbench::BoxColour::Yellow: return clYellow;
    case workbench::BoxColour::Red: return clRed;
    case workbench::BoxColour::InfoBk: break;
  }
  return clInfoBk;
}

// The path is split by the system's own rules (on Windows at '\\' and '/').
std::string executableDirectory() {
  const std::filesystem::path path(ui::Application::instance().exeName());
  return path.has_parent_path() ? path.parent_path().string() : std::string(".");
}

std::unique_ptr<validation::LoadedChecks> loadedChecksOf(const candidates::LoadedCandidates* loaded) {
  if (!loaded || loaded->files().empty()) return nullptr;
  std::vector<validation::LoadedFileIdentity> files;
  for (const candidates::LoadedCandidateFile& file : loaded->files()) files.push_back({file.path, file.sha256});
  return std::make_unique<validation::LoadedChecks>(std::move(files));
}

// A loaded routine's failure and its reason, on standard error as well, so
// that a command-line run says it where its user looks.
void sayLoadedFailure(const std::string& name, const char* what, const std::string& reason) {
  std::fprintf(stderr, "tiltyard: %s %s: %s\n", name.c_str(), what, reason.c_str());
}

std::vector<workbench::BatchEntry> listEntries(const candidates::LoadedCandidates* loaded) {
  return loaded ? workbench::tableEntries(loaded->entries()) : workbench::tableEntries();
}

std::string executableFileName() {
  return std::filesystem::path(ui::Application::instance().exeName()).filename().string();
}

}  // namespace

TMainForm::TMainForm(workbench::ProgramOptions options, const candidates::LoadedCandidates* loaded)
    : commandLine_(std::move(options)),
      loadedFiles_(workbench::loadedFilesRecord(loaded)),
      entries_(listEntries(loaded)),
      loadedChecks_(loadedChecksOf(loaded)) {
  MainForm = this;
  setCaption(kDesignCaption);
  setClientSize(kClientWidth, kClientHeight);
  setColor(clBtnFace);
  setFontPixelSize(kFontPixels);
  createControls();
  centreOnDesktop();
  bindEvents();
  sinks_ = std::make_unique<EngineSinks>(*this);
  commandLine_.reportErrorsOnStandardErrorWhenUnattended();
  ui::dispatch([this] { FormCreate(nullptr); });
}

TMainForm::~TMainForm() {
  ui::dispatch([this] { FormDestroy(nullptr); });
  sinks_.reset();
  if (MainForm == this) MainForm = nullptr;
}

// Controls are created in declaration order, which is the order
// ClearAllEditBoxes walks them. Edit boxes and the pane start with their
// design-time texts (their own names), which start-up removes.
void TMainForm::createControls() {
  auto edit = [this](const char* name, int left, int top, int width) {
    ui::EditBox* box = create<ui::EditBox>(*this);
    box->setBounds(left, top, width, kEditHeight);
    box->setText(name);
    return box;
  };
  auto label = [this](const char* caption, int left, int top, int width) {
    ui::Label* result = create<ui::Label>(*this, caption);
    result->setBounds(left, top, width, kLabelHeight);
    return result;
  };
  auto button = [this](const char* caption, int left, int top, int width, int height) {
    ui::Button* result = create<ui::Button>(*this, caption);
    result->setBounds(left, top, width, height);
    return result;
  };
  // A hidden box that receives the last comparison result of a sub-benchmark.
  auto resultSink = [&](const char* name, int index) {
    ui::EditBox* box = edit(name, kLeftColumn, kResultSinkTop + index * kResultSinkStep, kLeftWidth);
    box->setColor(clSkyBlue);
    box->setVisible(false);
    return box;
  };
  auto toolButton = [this](ui::Picture picture, int index, const char* hint) {
    ui::Button* result = create<ui::Button>(*Panel1, "");
    result->setBounds(kToolButtonMargin + index * kToolButtonStep, kToolButtonMargin, kToolButtonSize,
                      kToolButtonSize);
    result->setPicture(picture);
    result->setFlat(true);
    result->setHint(hint);
    return result;
  };

  ValidateButton = button("Validate", kLeftColumn, kValidateTop, kLeftWidth, kButtonHeight);
  ValidEdit = edit("ValidEdit", kLeftColumn, boxTop(kColumnTop), kLeftWidth);
  Label1 = label("Valid", kLeftColumn, kColumnTop, kLeftWidth);

  FunctionSelectionRadioGroup = create<ui::RadioGroup>(*this, "Function Selection");
  FunctionSelectionRadioGroup->setBounds(kListLeft, kListTop, kListWidth, kListHeight);
  {
    std::vector<std::string> names;
    for (const workbench::BatchEntry& entry : entries_) names.push_back(entry.name);
    FunctionSelectionRadioGroup->setItems(names);
  }
  FunctionSelectionRadioGroup->setColumns(2);
  // The table's rows fill the list; loaded entries after them scroll.
  FunctionSelectionRadioGroup->setRowsShown((candidates::kCandidateCount + 1) / 2);
  // Loaded names too long for the list's two columns widen the list and the
  // window by what they lack, rather than show cut.
  listExtra_ = FunctionSelectionRadioGroup->overflow();
  if (listExtra_ > 0) {
    FunctionSelectionRadioGroup->setBounds(kListLeft, kListTop, kListWidth + listExtra_, kListHeight);
    setClientSize(kClientWidth + listExtra_, kClientHeight);
  }
  const int paneLeft = kPaneLeft + listExtra_;
  const int rightColumn = kRightColumn + listExtra_;
  // The design-time mark; OnClick is bound later, so this runs no handler.
  FunctionSelectionRadioGroup->setItemIndex(0);

  CloseBitBtn = create<ui::CloseButton>(*this, *this);
  CloseBitBtn->setBounds(rightColumn, kCloseTop, kRightWidth, kCloseHeight);
  BenchmarkButton = button("Benchmark", kLeftColumn, kBenchmarkTop, kLeftWidth, kButtonHeight);

  Panel1 = create<ui::Panel>(*this);
  Panel1->setBounds(0, 0, kClientWidth + listExtra_, kToolStripHeight);
  SaveReportSpeedButton = toolButton(ui::Picture::Save, 0, "Save report");
  PrintSpeedButton = toolButton(ui::Picture::Print, 1, "Print report");

  ReportRichEdit = create<ui::RichEdit>(*this);
  ReportRichEdit->setBounds(paneLeft, kPaneTop, kPaneWidth, kPaneHeight);
  ReportRichEdit->setColor(clInfoBk);
  ReportRichEdit->addLine("ReportRichEdit");

  SaveDialog = create<ui::SaveDialog>(*this);
  BenchmarkAllButton = button("Benchmark All", kBenchmarkAllLeft + listExtra_, kRunButtonsTop, kLargeButtonWidth,
                              kLargeButtonHeight);
  ValidateAllButton = button("Validate All", kValidateAllLeft + listExtra_, kRunButtonsTop, kLargeButtonWidth,
                             kLargeButtonHeight);
  J2Edit = resultSink("J2Edit", 1);
  J3Edit = resultSink("J3Edit", 2);
  ClearButton = button("Clear", paneLeft, kRunButtonsTop, kSmallRunButtonWidth, kButtonHeight);

  // The column headings; SetTabs places them over the columns it measures.
  Label3 = label("Function", paneLeft, kColumnTop, 0);
  Label4 = label("Sub 1", paneLeft, kColumnTop, 0);
  Label5 = label("Sub 2", paneLeft, kColumnTop, 0);
  Label6 = label("Sub 3", paneLeft, kColumnTop, 0);
  Label7 = label("Bench", paneLeft, kColumnTop, 0);
  Label9 = label("Align", paneLeft, kColumnTop, 0);

  SpreadTestButton = button("Spread Test", kLeftColumn, kSpreadTestTop, kLeftWidth, kButtonHeight);
  SpreadTestButton->setHint("Tests stability of benchmark");
  MaxBenchEdit = edit("MaxBenchEdit", kLeftColumn, boxTop(fieldTop(kStatisticsTop, 0)), kLeftWidth);
  MinBenchEdit = edit("MinBenchEdit", kLeftColumn, boxTop(fieldTop(kStatisticsTop, 1)), kLeftWidth);
  SpreadBenchPercentageEdit =
      edit("SpreadBenchPercentageEdit", kLeftColumn, boxTop(fieldTop(kStatisticsTop, 2)), kLeftWidth);
  Label10 = label("Max Bench", kLeftColumn, fieldTop(kStatisticsTop, 0), kLeftWidth);
  Label11 = label("Min Bench", kLeftColumn, fieldTop(kStatisticsTop, 1), kLeftWidth);
  Label12 = label("Spread [%]", kLeftColumn, fieldTop(kStatisticsTop, 2), kLeftWidth);
  J1Edit = resultSink("J1Edit", 0);

  auto rightBox = [&](const char* name, int labelTop) {
    return edit(name, rightColumn, boxTop(labelTop), kRightWidth);
  };
  auto rightLabel = [&](const char* caption, int labelTop) {
    return label(caption, rightColumn, labelTop, kRightWidth);
  };
  Bench1Edit = rightBox("Bench1Edit", fieldTop(kColumnTop, 0));
  Bench2Edit = rightBox("Bench2Edit", fieldTop(kColumnTop, 1));
  AlignMaxSpreadBenchPercentageEdit = rightBox("AlignMaxSpreadBenchPercentageEdit", fieldTop(kAlignFieldsTop, 0));
  AlignFunctionName1Edit = rightBox("AlignFunctionName1Edit", fieldTop(kAlignFieldsTop, 1));
  AlignFunctionName2Edit = rightBox("AlignFunctionName2Edit", fieldTop(kAlignFieldsTop, 2));
  FunctionNameEdit = rightBox("FunctionNameEdit", fieldTop(kColumnTop, 2));
  MaxSpreadBenchPercentageEdit = rightBox("MaxSpreadBenchPercentageEdit", fieldTop(kColumnTop, 3));
  BenchTestButton = button("Bench Test", rightColumn, kBenchTestTop, kRightWidth, kButtonHeight);
  CleanButton = button("Clean", paneLeft, kCleanTop, kSmallRunButtonWidth, kButtonHeight);

  Label8 = rightLabel("Benchmark 1", fieldTop(kColumnTop, 0));
  Label13 = rightLabel("Benchmark 2", fieldTop(kColumnTop, 1));
  Label14 = rightLabel("Alignment Max Spread", fieldTop(kAlignFieldsTop, 0));
  Label15 = rightLabel("Function Name 1", fieldTop(kAlignFieldsTop, 1));
  Label16 = rightLabel("Function Name 2", fieldTop(kAlignFieldsTop, 2));
  Label17 = rightLabel("Function Name", fieldTop(kColumnTop, 2));
  Label18 = rightLabel("Max Spread [%]", fieldTop(kColumnTop, 3));

  ShowErrorDialogCheckBox = create<ui::CheckBox>(*this, "ShowErrorDialogCheckBox");
  ShowErrorDialogCheckBox->setBounds(kCheckBoxLeft, kCheckBoxTop, kCheckBoxWidth, kCheckBoxHeight);
  AlignCheckButton = button("Align Check", rightColumn, kAlignCheckTop, kRightWidth, kButtonHeight);
  AlignCheckEdit = edit("AlignCheckEdit", rightColumn, kAlignCheckEditTop, kRightWidth);

  // Tab walks the screen column by column, each top to bottom; the function
  // list is one stop, and the tool-strip pictures take no focus.
  setTabOrder({ValidEdit, ValidateButton, BenchmarkButton, MaxBenchEdit, MinBenchEdit,
               SpreadBenchPercentageEdit, SpreadTestButton,
               FunctionSelectionRadioGroup, ShowErrorDialogCheckBox,
               ReportRichEdit, ClearButton, CleanButton, ValidateAllButton, BenchmarkAllButton,
               Bench1Edit, Bench2Edit, FunctionNameEdit, MaxSpreadBenchPercentageEdit,
               AlignMaxSpreadBenchPercentageEdit, AlignFunctionName1Edit, AlignFunctionName2Edit,
               BenchTestButton, AlignCheckButton, AlignCheckEdit, CloseBitBtn});
}

void TMainForm::bindEvents() {
  auto on = [this](void (TMainForm::*handler)(ui::Component*)) {
    return [this, handler](ui::Component* sender) { (this->*handler)(sender); };
  };
  ValidateButton->OnClick = on(&TMainForm::ValidateButtonClick);
  BenchmarkButton->OnClick = on(&TMainForm::BenchmarkButtonClick);
  SaveReportSpeedButton->OnClick = on(&TMainForm::SaveReportSpeedButtonClick);
  PrintSpeedButton->OnClick = on(&TMainForm::PrintSpeedButtonClick);
  BenchmarkAllButton->OnClick = on(&TMainForm::BenchmarkAllButtonClick);
  ValidateAllButton->OnClick = on(&TMainForm::ValidateAllButtonClick);
  ClearButton->OnClick = on(&TMainForm::ClearButtonClick);
  SpreadTestButton->OnClick = on(&TMainForm::SpreadTestButtonClick);
  BenchTestButton->OnClick = on(&TMainForm::BenchTestButtonClick);
  CleanButton->OnClick = on(&TMainForm::CleanButtonClick);
  AlignCheckButton->OnClick = on(&TMainForm::AlignCheckButtonClick);
  FunctionSelectionRadioGroup->OnClick = on(&TMainForm::FunctionSelectionRadioGroupClick);
  ReportRichEdit->OnViewChanged = [this](ui::Component*) { placeColumnHeadings(); };
  SpreadBenchPercentageEdit->OnClick = on(&TMainForm::SpreadBenchPercentageEditClick);
  setMessageHandler(WM_POSTPROCESSING, [this](ui::TMessage& message) { WMPOSTPROCESSING(message); });
}

void TMainForm::requireReportFiles() const {
  // Start-up stopped at the counter frequency: no file names were composed.
  if (FValidationFileName.empty()) throw platform::Exception("QueryPerformanceFrequency failed");
}

void TMainForm::FormDestroy(ui::Component*) { FResultList = {}; }

void TMainForm::FormCreate(ui::Component*) {
  // Empty boxes and pane; the baseline is active until the list says otherwise.
  ClearAllEditBoxes();
  CompareStrFunction = CompareStr;
  ReportRichEdit->clear();
  SetTabs();

  // Mark the last entry: the index clamps to it, and since the design-time
  // mark is entry 0 the change runs the selection handler; the direct call
  // makes the last entry's function active either way.
  FunctionSelectionRadioGroup->setItemIndex(FunctionSelectionRadioGroup->count());
  FunctionSelectionRadioGroupClick(nullptr);

  // The three benchmark data sets, built once for every later run.
  buildDataSets();

  // TicksArray is a fixed array of MAXRERUNS counts, so there is nothing to
  // size. Without the counter's frequency no timing can be scored: the
  // error leaves the title, the file names and the working list unset and
  // starts no command-line run.
  if (!platform::queryPerformanceFrequency(lpFrequency))
    throw platform::Exception("QueryPerformanceFrequency failed");

  // The title names compiler, settings and processor; the processor tag
  // and the version name the report files.
  setCaption(workbench::windowTitle(caption(), SystemInfoCompiler(),
                                    SystemInfoCompilerSettings(), VantorTargetStr[VantorTarget],
                                    SystemInfoCPUDetails()));
  CpuString = reports::composeCpuString(VantorTarget, VantorTargetStr[VantorTarget],
                                          VendorStr[CPU.Vendor], CPU.EffFamily, CPU.EffModel);
  // A run with loaded routines keeps to files of its own.
  const std::string version = GetFormattedVersion();
  const bool loaded = !loadedFiles_.empty();
  FValidationFileName = reports::reportFileName(reports::ReportKind::Validation, version, CpuString, loaded);
  FBenchmarkFileName = reports::reportFileName(reports::ReportKind::Benchmark, version, CpuString, loaded);
  FResultsFileName = reports::reportFileName(reports::ReportKind::Results, version, CpuString, loaded);

  // When the program was given parameters, command-line mode once the
  // message loop runs.
  if (commandLine_.wanted()) postMessage(WM_POSTPROCESSING, 0, 0);
}

void TMainForm::FunctionSelectionRadioGroupClick(ui::Component*) {
  const int index = FunctionSelectionRadioGroup->itemIndex();
  if (index < 0 || index >= static_cast<int>(entries_.size()))
    throw platform::Exception("Invalid function number");
  CompareStrFunction = entries_[index].function;
}

void TMainForm::ClearAllEditBoxes() {
  for (std::size_t i = 0; i < componentCount(); ++i)
    if (auto* box = dynamic_cast<ui::EditBox*>(component(i))) box->setText("");
}

// The columns start past the longest name the list holds, loaded entries'
// included, and each is as wide as its heading and its figures need in the
// pane's font; a name too long for the pane makes it scroll sideways.
void TMainForm::SetTabs() {
  std::vector<std::string> names;
  for (const workbench::BatchEntry& entry : entries_) names.push_back(entry.name);
  const double pixelsPerPoint = ReportRichEdit->pixelsPerPoint();
  columns_ = workbench::measureReportColumns(
      names, pixelsPerPoint, [this](const std::string& text) { return ReportRichEdit->textWidth(text); });
  ReportRichEdit->setTabStops(columns_.tabStopPoints(pixelsPerPoint));
  placeColumnHeadings();
}

void TMainForm::placeColumnHeadings() {
  const std::array<ui::Label*, workbench::kReportColumnCount> headings = {Label3, Label9, Label4,
                                                                           Label5, Label6, Label7};
  const int offset = ReportRichEdit->sidewaysOffset();
  const int textLeft = kPaneLeft + listExtra_ + ReportRichEdit->textLeft();
  for (std::size_t column = 0; column < headings.size(); ++column) {
    const double left = columns_.left[column];
    const double right = column + 1 < headings.size() ? columns_.left[column + 1] : columns_.right();
    const double text = ReportRichEdit->textWidth(workbench::kReportColumnHeadings[column]);
    headings[column]->setBounds(textLeft + static_cast<int>(std::lround(left)) - offset, kColumnTop,
                                static_cast<int>(std::ceil(right - left)), kLabelHeight);
    headings[column]->setVisible(left >= offset && left + text <= offset + ReportRichEdit->textViewWidth());
  }
}

// --- Validation (the validate command and the runner) ---

void TMainForm::ValidateButtonClick(ui::Component*) {
  ValidateButton->setCaption("Running");
  Update();
  CompleteValidate();
  ValidateButton->setCaption("Validate");
}

void TMainForm::CompleteValidate() {
  validateUnder([this] { return FunctionSelectionRadioGroup->itemText(FunctionSelectionRadioGroup->itemIndex()); });
}

reports::ValidationEntry TMainForm::validateUnder(const std::function<std::string()>& nameOf) {
  std::string FunctionName;
  int runningTest = 0;
  try {
    FunctionName = nameOf();
    ValidEdit->setText(validation::kVerdictRunning);
    ValidEdit->setColor(clLime);
    Update();
    if (const std::optional<std::size_t> loaded = activeLoadedEntry()) {
      // Run where nothing the routine does can reach this process.
      validation::ValidationSink* sink = validation::installedValidationSink();
      const validation::LoadedCheckOutcome outcome = loadedChecks_->validate(
          *loaded, sink && sink->showErrorDialogChecked(),
          [sink](const std::string& text, const std::string& caption) {
            if (sink) sink->showMessageBox(text.c_str(), caption.c_str());
          });
      ValidEdit->setText(outcome.passed ? validation::kVerdictPassed : validation::kVerdictFailed);
      ValidEdit->setColor(outcome.passed ? clGreen : clRed);
      ReportRichEdit->addLine(validation::validationLine(FunctionName, CompareStrFunction, outcome.passed, outcome.reason));
      if (!outcome.passed) sayLoadedFailure(FunctionName, "failed", outcome.reason);
      return {FunctionName, candidates::functionAddressChar(CompareStrFunction), outcome.passed, outcome.failedTest,
              outcome.reason};
    }
    const validation::CatalogueOutcome outcome = validation::runValidationCatalogue(&runningTest);
    const bool passed = outcome.passed();
    ValidEdit->setText(passed ? validation::kVerdictPassed : validation::kVerdictFailed);
    ValidEdit->setColor(passed ? clGreen : clRed);
    ReportRichEdit->addLine(validation::validationLine(FunctionName, CompareStrFunction, passed));
    return {FunctionName, candidates::functionAddressChar(CompareStrFunction), passed, outcome.failedTest,
            passed ? "" : "Validate" + std::to_string(outcome.failedTest) + " returned false"};
  } catch (...) {
    // A candidate that faults or throws has failed; nothing else is said
    // (but the run record keeps what happened).
    ValidEdit->setText(validation::kVerdictFailed);
    ValidEdit->setColor(clRed);
    ReportRichEdit->addLine(validation::validationLine(FunctionName, CompareStrFunction, false));
    std::string error = "unknown error";
    try {
      throw;
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
    }
    return {FunctionName, candidates::functionAddressChar(CompareStrFunction), false, runningTest, error};
  }
}

// --- Benchmarks and the analyses of the pane ---

void TMainForm::Benchmark() {
  std::string FunctionName;
  try {
    FunctionName = FunctionSelectionRadioGroup->itemText(FunctionSelectionRadioGroup->itemIndex());
  } catch (...) {
    // Nothing selected is a failure like any other: an unnamed line of
    // 9999s, and no scores timed under no name.
    ReportRichEdit->addLine(reports::benchmarkLineText("", candidates::functionAddressChar(CompareStrFunction), std::nullopt));
    return;
  }
  benchmarkUnder(FunctionName);
}

std::optional<std::size_t> TMainForm::activeLoadedEntry() const {
  std::size_t loadedBefore = 0;
  for (const workbench::BatchEntry& entry : entries_) {
    if (!entry.loaded) continue;
    if (entry.function == CompareStrFunction) return loadedBefore;
    ++loadedBefore;
  }
  return std::nullopt;
}

bool TMainForm::loadedFunctionUnfitForTiming() {
  const std::optional<std::size_t> loaded = activeLoadedEntry();
  if (!loaded) return false;
  const auto checked = preflightPassed_.find(CompareStrFunction);
  if (checked != preflightPassed_.end()) return !checked->second;
  const validation::LoadedCheckOutcome outcome = loadedChecks_->preflight(*loaded);
  preflightPassed_[CompareStrFunction] = outcome.passed;
  if (!outcome.passed) {
    std::size_t seen = 0;
    for (const workbench::BatchEntry& entry : entries_)
      if (entry.loaded && seen++ == *loaded) sayLoadedFailure(entry.name, "is not timed", outcome.reason);
  }
  return !outcome.passed;
}

benchmark::BenchmarkRun TMainForm::benchmarkUnder(const std::string& FunctionName) {
  // The timed loop has no guard per call and keeps its state in the
  // registers a routine must preserve: a loaded routine that breaks the
  // rules on the timed pairs is not timed at all.
  const benchmark::BenchmarkRun run = loadedFunctionUnfitForTiming() ? benchmark::BenchmarkRun{}
                                                                     : benchmark::runBenchmark();
  ReportRichEdit->addLine(
      reports::benchmarkLineText(FunctionName, candidates::functionAddressChar(CompareStrFunction), run.lineScores()));
  return run;
}

void TMainForm::BenchmarkButtonClick(ui::Component*) {
  Benchmark();
  SortRichEdit();
  BenchmarkTest();
  AlignmentTest();
}

void TMainForm::SortRichEdit() {
  PaneLines lines(*ReportRichEdit);
  workbench::sortByScore(lines);
}

void TMainForm::BenchmarkStatistics() {
  PaneLines lines(*ReportRichEdit);
  const workbench::ScoreStatistics stats = workbench::scoreStatistics(lines);
  MaxBenchEdit->setText(stats.maxText);
  MinBenchEdit->setText(stats.minText);
  if (!stats.spreadDefined) throw platform::Exception(stats.spreadError);
  SpreadBenchPercentageEdit->setText(stats.spreadText);
  SpreadBenchPercentageEdit->setColor(boxColour(stats.spreadColour));
  Update();
}

void TMainForm::BenchmarkTest() {
  PaneLines lines(*ReportRichEdit);
  if (lines.count() < 2) return;
  Bench1Edit->setText("");
  Bench2Edit->setText("");
  FunctionNameEdit->setText("");
  MaxSpreadBenchPercentageEdit->setText("");
  MaxSpreadBenchPercentageEdit->setColor(clInfoBk);
  workbench::repeatSpreadAnalysis(lines, [this](const workbench::SpreadPair& pair) {
    Bench1Edit->setText(pair.value1);
    Bench2Edit->setText(pair.value2);
    MaxSpreadBenchPercentageEdit->setText(pair.spreadText);
    FunctionNameEdit->setText(pair.name1);
    MaxSpreadBenchPercentageEdit->setColor(boxColour(pair.colour));
    Update();
  });
}

void TMainForm::AlignmentTest() {
  PaneLines lines(*ReportRichEdit);
  if (lines.count() < 2) return;
  Bench1Edit->setText("");
  Bench2Edit->setText("");
  AlignMaxSpreadBenchPercentageEdit->setText("");
  AlignFunctionName1Edit->setText("");
  AlignFunctionName2Edit->setText("");
  workbench::alignmentSpreadAnalysis(lines, [this](const workbench::SpreadPair& pair) {
    Bench1Edit->setText(pair.value1);
    Bench2Edit->setText(pair.value2);
    AlignMaxSpreadBenchPercentageEdit->setText(pair.spreadText);
    AlignFunctionName1Edit->setText(pair.name1);
    AlignFunctionName2Edit->setText(pair.name2);
    Update();
  });
}

void TMainForm::CleanResultsRichEdit() {
  PaneLines lines(*ReportRichEdit);
  workbench::cleanRepeatedNames(lines);
}

void TMainForm::SpreadTestButtonClick(ui::Component*) {
  const std::string caption = SpreadTestButton->caption();
  SpreadTestButton->setCaption("Running");
  for (int run = 0; run < 21; ++run) {
    Benchmark();
    SortRichEdit();
    BenchmarkStatistics();
    Update();
  }
  SpreadTestButton->setCaption(caption);
}

void TMainForm::SpreadBenchPercentageEditClick(ui::Component*) {
  SpreadBenchPercentageEdit->selectAll();
  SpreadBenchPercentageEdit->copyToClipboard();
}

void TMainForm::BenchTestButtonClick(ui::Component*) {
  BenchTestButton->setCaption("Running");
  Update();
  const int count = FunctionSelectionRadioGroup->count();
  for (int R = 0; R <= 3; ++R) {
    for (int i = 0; i < count; ++i) {
      FunctionSelectionRadioGroup->setItemIndex(i);
      BenchmarkButtonClick(nullptr);
      Update();
    }
    FunctionSelectionRadioGroup->setItemIndex(R);
    BenchmarkButtonClick(nullptr);
    for (int i = count - 1; i >= 0; --i) {
      FunctionSelectionRadioGroup->setItemIndex(i);
      BenchmarkButtonClick(nullptr);
      Update();
    }
    Update();
  }
  BenchTestButton->setCaption("Bench Test");
}

void TMainForm::AlignCheckButtonClick(ui::Component*) {
  AlignCheckEdit->setText("");
  AlignCheckEdit->setColor(clGreen);
  Update();
  const int count = FunctionSelectionRadioGroup->count();
  for (int i = 0; i < count; ++i) {
    FunctionSelectionRadioGroup->setItemIndex(i);
    ReportRichEdit->addLine(FunctionSelectionRadioGroup->itemText(i) + '\t' +
                            candidates::functionAddressChar(CompareStrFunction));
  }
  PaneLines lines(*ReportRichEdit);
  const std::string failing = workbench::firstFailingAlignGroup(lines);
  if (!failing.empty()) {
    AlignCheckEdit->setText(failing);
    AlignCheckEdit->setColor(clRed);
  }
}

// --- Save, print, clear and clean ---

void TMainForm::SaveReportSpeedButtonClick(ui::Component*) {
  SaveDialog->setFilter("Text files (*.txt)|*.TXT");
  // Installed, the executable's folder is the system's, and no place for a
  // report even when the administrator runs the tool and may write there:
  // then the dialog starts in the current folder, where the report files go.
  const std::string executableFolder = executableDirectory();
  SaveDialog->setInitialDir(platform::folderIsUsersOwn(executableFolder) ? executableFolder
                                                                         : platform::currentFolder());
  SaveDialog->setFileName(FResultsFileName);
  if (!SaveDialog->execute()) return;
  ReportRichEdit->saveToFile(SaveDialog->fileName());
}

void TMainForm::PrintSpeedButtonClick(ui::Component*) {
  ReportRichEdit->print("Vantor CompareStr Challenge Report");
}

void TMainForm::ClearButtonClick(ui::Component*) { ReportRichEdit->clear(); }

void TMainForm::CleanButtonClick(ui::Component*) {
  CleanResultsRichEdit();
  SortRichEdit();
  BenchmarkStatistics();
}

// --- Batch runs, report files and command-line mode ---

// The window's side of a batch: the list, the commands' own steps and the
// pane's analyses, as the commands run them one entry at a time.
class TMainForm::BatchPane final : public workbench::BatchWindow {
 public:
  explicit BatchPane(TMainForm& form) : form_(form) {}
  void select(int index) override { form_.FunctionSelectionRadioGroup->setItemIndex(index); }
  reports::ValidationEntry validate(const workbench::BatchEntry& entry) override {
    reports::ValidationEntry outcome = form_.validateUnder([&entry] { return entry.name; });
    outcome.loaded = entry.loaded;
    return outcome;
  }
  benchmark::BenchmarkRun benchmark(const workbench::BatchEntry& entry) override {
    return form_.benchmarkUnder(entry.name);
  }
  void analyseBenchmarkLines() override {
    form_.SortRichEdit();
    form_.BenchmarkTest();
    form_.AlignmentTest();
    form_.ReportRichEdit->setSelStart(0);
    form_.ReportRichEdit->scrollToCaret();
    form_.Update();
  }
  void keepBestLines() override {
    // Each entry's best line so far, as "Clean" keeps it, except that a
    // "9999" line never stands in for a scored one.
    PaneLines lines(*form_.ReportRichEdit);
    workbench::keepBestOfEachName(lines);
    form_.SortRichEdit();
    form_.BenchmarkTest();
    form_.AlignmentTest();
    form_.Update();
  }
  void showComposedLines(const std::vector<std::string>& composed) override {
    std::set<std::string> names;
    for (const std::string& line : composed) names.insert(workbench::lineName(line));
    PaneLines lines(*form_.ReportRichEdit);
    for (int i = lines.count() - 1; i >= 0; --i)
      if (names.count(workbench::lineName(lines.line(i)))) lines.remove(i);
    for (const std::string& line : composed) form_.ReportRichEdit->addLine(line);
    analyseBenchmarkLines();
  }
  void update() override { form_.Update(); }
  bool fitForTiming(int index) override {
    select(index);
    return !form_.loadedFunctionUnfitForTiming();
  }

 private:
  TMainForm& form_;
};

void TMainForm::checkRunBlockFiles(const std::string& fileName) {
  announcedRecordError_ = reports::checkRunBlockFiles(fileName);
  if (!announcedRecordError_.empty())
    std::fputs(workbench::recordNotWrittenLine(announcedRecordError_, workbench::RecordFailureTime::Before).c_str(),
               stderr);
}

void TMainForm::ValidateAllButtonClick(ui::Component*) {
  requireReportFiles();
  checkRunBlockFiles(FValidationFileName);
  ValidateAllButton->setCaption("Running");
  ValidEdit->setText(validation::kVerdictRunning);
  ValidEdit->setColor(clLime);
  Update();
  BatchPane pane(*this);
  const workbench::ValidationBatch batch = workbench::validateAll(pane, entries_, commandLine_.batchSettings());
  ValidateAllButton->setCaption("Validate All");
  writeRunBlock(FValidationFileName, reports::RunKind::Validation,
                [&](const workbench::RunBlockTexts& texts, std::time_t finished) {
                  return workbench::validationRecord(batch, texts, finished, loadedFiles_);
                });
}

void TMainForm::BenchmarkAllButtonClick(ui::Component*) {
  requireReportFiles();
  checkRunBlockFiles(FBenchmarkFileName);
  BenchmarkAllButton->setCaption("Running");
  BatchPane pane(*this);
  const workbench::BenchmarkBatch batch = workbench::benchmarkAll(pane, entries_, commandLine_.batchSettings());
  BenchmarkAllButton->setCaption("Benchmark All");
  writeRunBlock(FBenchmarkFileName, reports::RunKind::Benchmark,
                [&](const workbench::RunBlockTexts& texts, std::time_t finished) {
                  return workbench::benchmarkRecord(batch, entries_, texts, finished, loadedFiles_);
                });
  commandLine_.benchmarkEnded(batch, entries_);
}

void TMainForm::writeRunBlock(const std::string& fileName, reports::RunKind kind, const RecordOf& recordOf) {
  requireReportFiles();
  // The clock is read before the processor description, which measures
  // the frequency and takes its time.
  const std::time_t now = std::time(nullptr);
  reports::RunBlockHeader header;
  header.kind = kind;
  header.date = platform::shortDateText(now);
  header.time = platform::longTimeText(now);
  header.executable = executableFileName();
  header.version = GetFormattedVersion();
  header.compilerSettings = SystemInfoCompilerSettings();
  const workbench::RunBlockTexts texts{SystemInfoWindows(), SystemInfoCPU(), SystemInfoCPUDetails(), CpuString};
  header.os = texts.os;
  header.cpu = texts.cpu;
  header.details = texts.details;
  FResultList = reports::runBlockLines(header, ReportRichEdit->lines());
  reports::RunRecord record = recordOf(texts, std::time(nullptr));
  if (commandLine_.running()) record.wallSeconds = platform::secondsSinceProcessStart();
  commandLine_.clearOldReportsBeforeWriting();
  const std::string recordError = reports::appendRunBlock(fileName, FResultList, reports::runRecordLine(record));
  if (recordError.empty()) return;
  recordWritten_ = false;
  if (recordError != announcedRecordError_)
    std::fputs(workbench::recordNotWrittenLine(recordError, workbench::RecordFailureTime::After).c_str(), stderr);
}

// The window's side of command-line mode.
class TMainForm::CommandLinePane final : public workbench::CommandLineWindow {
 public:
  explicit CommandLinePane(TMainForm& form) : form_(form) {}
  void showBeforeBatch() override {
    form_.show();
    form_.disable();
    // Painted once before the run, so that its progress shows; input is
    // refused meanwhile.
    form_.waitUntilShown(kFirstPaintLimitMilliseconds);
    form_.enable();
  }
  bool runBatch(bool benchmark) override {
    (benchmark ? form_.BenchmarkAllButton : form_.ValidateAllButton)->click();
    return form_.recordWritten_;
  }

 private:
  TMainForm& form_;
};

void TMainForm::WMPOSTPROCESSING(ui::TMessage&) {
  CommandLinePane pane(*this);
  commandLine_.run(pane, FValidationFileName, FBenchmarkFileName);
}

void FinalizeMainUnit() {
  // Released in this order: the three data sets, then TicksArray, S1Global
  // and S2Global.
  SubBench1StringArray = {};
  SubBench2StringArray = {};
  SubBench3StringArray = {};
  TicksArray = {};
  S1Global = {};
  S2Global = {};
}
