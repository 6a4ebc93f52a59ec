// TMainForm: the window's controls and their arrangement, start-up,
// shutdown and the candidate selection; its commands (validate, benchmark
// and the analyses of the pane, spread and bench tests, align check, save,
// print, clear and clean); the batch runs "Validate All" and "Benchmark
// All" (in rounds) with their report files and run records; and
// command-line mode.
#include "workbench/MainUnit.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "benchmark/benchmark_run.h"
#include "benchmark/data_sets.h"
#include "benchmark/result_sink.h"
#include "benchmark/sub_benchmarks.h"
#include "candidates/CompareStr.h"
#include "candidates/candidate_table.h"
#include "candidates/function_address.h"
#include "platform/exception.h"
#include "platform/machine_state.h"
#include "platform/module_version.h"
#include "platform/performance_counter.h"
#include "platform/regional_settings.h"
#include "platform/text_file.h"
#include "platform/thread_priority.h"
#include "reports/report_file.h"
#include "sysinfo/SystemInfoUnit.h"
#include "sysinfo/VantorCPUID.h"
#include "ui/application.h"
#include "ui/colors.h"
#include "validation/catalogue.h"
#include "validation/runner.h"
#include "validation/validation_line.h"
#include "validation/validation_sink.h"
#include "workbench/batch_progress.h"
#include "workbench/machine_facts.h"
#include "workbench/program_options.h"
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

constexpr char kDesignCaption[] = "CompareStr Tiltyard for Vantor Version 2.9.4";
constexpr int kClientWidth = 1066;
constexpr int kClientHeight = 688;
constexpr int kFontPixels = 11;

// The window's measures. Below the tool strip four columns stand side by
// side, left to right: status boxes and commands, the function list, the
// report pane with its run buttons, analysis boxes and commands.
constexpr int kLeftColumn = 8;
constexpr int kLeftWidth = 105;
constexpr int kListLeft = 121;
constexpr int kListWidth = 366;
constexpr int kPaneLeft = 495;
constexpr int kPaneWidth = 400;
constexpr int kRightColumn = 903;
constexpr int kRightWidth = 155;

// How long command-line mode waits for the window to be shown before the
// batch starts.
constexpr int kFirstPaintLimitMilliseconds = 2000;

constexpr int kEditHeight = 21;
constexpr int kLabelHeight = 14;
constexpr int kButtonHeight = 25;

// Every column starts with a label at kColumnTop. A field is a label with
// its edit box right under it; fields follow each other at kFieldStep, and
// a button stands kButtonStep above the control right under it.
constexpr int kColumnTop = 50;
constexpr int kFieldStep = 42;
constexpr int kButtonStep = 30;
constexpr int fieldTop(int firstFieldTop, int field) { return firstFieldTop + field * kFieldStep; }
constexpr int boxTop(int labelTop) { return labelTop + kLabelHeight; }

// The tool strip along the top and its two picture buttons.
constexpr int kToolStripHeight = 41;
constexpr int kToolButtonMargin = 8;  // from the strip's left and top edges
constexpr int kToolButtonSize = 25;
constexpr int kToolButtonStep = 28;   // left edge to left edge

// Left column: "Valid" and the two commands, the three score statistics,
// "Spread Test", and the hidden boxes of the last comparison results.
constexpr int kValidateTop = fieldTop(kColumnTop, 1);
constexpr int kBenchmarkTop = kValidateTop + kButtonStep;
constexpr int kStatisticsTop = 158;
constexpr int kSpreadTestTop = fieldTop(kStatisticsTop, 3);
constexpr int kResultSinkTop = 335;
constexpr int kResultSinkStep = 25;

// The function list and the check box under it.
constexpr int kListTop = 46;
constexpr int kListHeight = 614;
constexpr int kCheckBoxLeft = kListLeft + 4;
constexpr int kCheckBoxTop = 664;
constexpr int kCheckBoxWidth = 200;
constexpr int kCheckBoxHeight = 18;

// The report pane under its column headings, and the run buttons under it:
// "Clear" above "Clean", then the two large batch buttons.
constexpr int kPaneTop = boxTop(kColumnTop);
constexpr int kPaneHeight = 538;
constexpr int kRunButtonsTop = kPaneTop + kPaneHeight + 10;
constexpr int kCleanTop = kRunButtonsTop + 41;
constexpr int kSmallRunButtonWidth = 90;
constexpr int kValidateAllLeft = kPaneLeft + 110;
constexpr int kBenchmarkAllLeft = kPaneLeft + 260;
constexpr int kLargeButtonWidth = 140;
constexpr int kLargeButtonHeight = 66;

// Offsets of the column headings from the pane's left edge, matching the
// pane's tab stops at 96 pixels per inch.
constexpr int kHeadingFunction = 0;
constexpr int kHeadingAlign = 144;
constexpr int kHeadingSub1 = 184;
constexpr int kHeadingSub2 = 224;
constexpr int kHeadingSub3 = 264;
constexpr int kHeadingBench = 320;
constexpr int kHeadingWidth = 36;
constexpr int kFunctionHeadingWidth = 60;
constexpr int kBenchHeadingWidth = 40;

// Right column: the four fields of the spread analysis, after a gap the
// three of the alignment analysis, then the two commands and the box of
// "Align Check"; the close button at the bottom.
constexpr int kAlignFieldsTop = fieldTop(kColumnTop, 4) + 8;
constexpr int kBenchTestTop = 362;
constexpr int kAlignCheckTop = kBenchTestTop + 38;
constexpr int kAlignCheckEditTop = kAlignCheckTop + kButtonStep;
constexpr int kCloseHeight = 30;
constexpr int kCloseTop = kClientHeight - 10 - kCloseHeight;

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

std::string executableFileName() {
  return std::filesystem::path(ui::Application::instance().exeName()).filename().string();
}

}  // namespace

TMainForm::TMainForm() {
  MainForm = this;
  setCaption(kDesignCaption);
  setClientSize(kClientWidth, kClientHeight);
  setColor(clBtnFace);
  setFontPixelSize(kFontPixels);
  createControls();
  centreOnDesktop();
  bindEvents();
  sinks_ = std::make_unique<EngineSinks>(*this);
  reportErrorsOnStandardErrorWhenUnattended();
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
    for (const candidates::CandidateEntry& entry : candidates::candidateTable())
      names.emplace_back(entry.shownName);
    FunctionSelectionRadioGroup->setItems(names);
  }
  FunctionSelectionRadioGroup->setColumns(2);
  // The design-time mark; OnClick is bound later, so this runs no handler.
  FunctionSelectionRadioGroup->setItemIndex(0);

  CloseBitBtn = create<ui::CloseButton>(*this, *this);
  CloseBitBtn->setBounds(kRightColumn, kCloseTop, kRightWidth, kCloseHeight);
  BenchmarkButton = button("Benchmark", kLeftColumn, kBenchmarkTop, kLeftWidth, kButtonHeight);

  Panel1 = create<ui::Panel>(*this);
  Panel1->setBounds(0, 0, kClientWidth, kToolStripHeight);
  SaveReportSpeedButton = toolButton(ui::Picture::Save, 0, "Save report");
  PrintSpeedButton = toolButton(ui::Picture::Print, 1, "Print report");

  ReportRichEdit = create<ui::RichEdit>(*this);
  ReportRichEdit->setBounds(kPaneLeft, kPaneTop, kPaneWidth, kPaneHeight);
  ReportRichEdit->setColor(clInfoBk);
  ReportRichEdit->addLine("ReportRichEdit");

  SaveDialog = create<ui::SaveDialog>(*this);
  BenchmarkAllButton = button("Benchmark All", kBenchmarkAllLeft, kRunButtonsTop, kLargeButtonWidth,
                              kLargeButtonHeight);
  ValidateAllButton = button("Validate All", kValidateAllLeft, kRunButtonsTop, kLargeButtonWidth,
                             kLargeButtonHeight);
  J2Edit = resultSink("J2Edit", 1);
  J3Edit = resultSink("J3Edit", 2);
  ClearButton = button("Clear", kPaneLeft, kRunButtonsTop, kSmallRunButtonWidth, kButtonHeight);

  Label3 = label("Function", kPaneLeft + kHeadingFunction, kColumnTop, kFunctionHeadingWidth);
  Label4 = label("Sub 1", kPaneLeft + kHeadingSub1, kColumnTop, kHeadingWidth);
  Label5 = label("Sub 2", kPaneLeft + kHeadingSub2, kColumnTop, kHeadingWidth);
  Label6 = label("Sub 3", kPaneLeft + kHeadingSub3, kColumnTop, kHeadingWidth);
  Label7 = label("Bench", kPaneLeft + kHeadingBench, kColumnTop, kBenchHeadingWidth);
  Label9 = label("Align", kPaneLeft + kHeadingAlign, kColumnTop, kHeadingWidth);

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
    return edit(name, kRightColumn, boxTop(labelTop), kRightWidth);
  };
  auto rightLabel = [&](const char* caption, int labelTop) {
    return label(caption, kRightColumn, labelTop, kRightWidth);
  };
  Bench1Edit = rightBox("Bench1Edit", fieldTop(kColumnTop, 0));
  Bench2Edit = rightBox("Bench2Edit", fieldTop(kColumnTop, 1));
  AlignMaxSpreadBenchPercentageEdit = rightBox("AlignMaxSpreadBenchPercentageEdit", fieldTop(kAlignFieldsTop, 0));
  AlignFunctionName1Edit = rightBox("AlignFunctionName1Edit", fieldTop(kAlignFieldsTop, 1));
  AlignFunctionName2Edit = rightBox("AlignFunctionName2Edit", fieldTop(kAlignFieldsTop, 2));
  FunctionNameEdit = rightBox("FunctionNameEdit", fieldTop(kColumnTop, 2));
  MaxSpreadBenchPercentageEdit = rightBox("MaxSpreadBenchPercentageEdit", fieldTop(kColumnTop, 3));
  BenchTestButton = button("Bench Test", kRightColumn, kBenchTestTop, kRightWidth, kButtonHeight);
  CleanButton = button("Clean", kPaneLeft, kCleanTop, kSmallRunButtonWidth, kButtonHeight);

  Label8 = rightLabel("Benchmark 1", fieldTop(kColumnTop, 0));
  Label13 = rightLabel("Benchmark 2", fieldTop(kColumnTop, 1));
  Label14 = rightLabel("Alignment Max Spread", fieldTop(kAlignFieldsTop, 0));
  Label15 = rightLabel("Function Name 1", fieldTop(kAlignFieldsTop, 1));
  Label16 = rightLabel("Function Name 2", fieldTop(kAlignFieldsTop, 2));
  Label17 = rightLabel("Function Name", fieldTop(kColumnTop, 2));
  Label18 = rightLabel("Max Spread [%]", fieldTop(kColumnTop, 3));

  ShowErrorDialogCheckBox = create<ui::CheckBox>(*this, "ShowErrorDialogCheckBox");
  ShowErrorDialogCheckBox->setBounds(kCheckBoxLeft, kCheckBoxTop, kCheckBoxWidth, kCheckBoxHeight);
  AlignCheckButton = button("Align Check", kRightColumn, kAlignCheckTop, kRightWidth, kButtonHeight);
  AlignCheckEdit = edit("AlignCheckEdit", kRightColumn, kAlignCheckEditTop, kRightWidth);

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
  SpreadBenchPercentageEdit->OnClick = on(&TMainForm::SpreadBenchPercentageEditClick);
  setMessageHandler(WM_POSTPROCESSING, [this](ui::TMessage& message) { WMPOSTPROCESSING(message); });
}

void TMainForm::reportErrorsOnStandardErrorWhenUnattended() {
  ui::Application& application = ui::Application::instance();
  const workbench::Switches switches = workbench::parseSwitches(application.parameters());
  if (!(switches.B || switches.V) || !application.offscreen()) return;
  // Nobody can close an error box here, from start-up to the end of the
  // batch: say it on standard error and end with a failure code instead of
  // waiting for ever.
  application.setErrorReporter([&application](const std::string& message) {
    std::fprintf(stderr, "tiltyard: %s\n", message.c_str());
    application.terminate(1);
  });
}

void TMainForm::requireReportFiles() const {
  // Start-up stopped at the counter frequency: no file names were composed
  // and there is no list to write a run block with.
  if (!FResultList) throw platform::Exception("QueryPerformanceFrequency failed");
}

void TMainForm::FormDestroy(ui::Component*) { FResultList.reset(); }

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
  SubBench1StringArray.resize(SUBBENCH1STRARRAYSIZE);
  FillSubBench1StringArray();
  SubBench2StringArray.resize(SUBBENCH2STRARRAYSIZE);
  FillSubBench2StringArray();
  SubBench3StringArray.resize(SUBBENCH3STRARRAYSIZE);
  FillSubBench3StringArray();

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
  const std::string version = GetFormattedVersion();
  FValidationFileName = reports::reportFileName(reports::ReportKind::Validation, version, CpuString);
  FBenchmarkFileName = reports::reportFileName(reports::ReportKind::Benchmark, version, CpuString);
  FResultsFileName = reports::reportFileName(reports::ReportKind::Results, version, CpuString);

  // The working list of the report-file writer, and, when the program was
  // given parameters, command-line mode once the message loop runs.
  FResultList = std::make_unique<ui::StringList>();
  if (!ui::Application::instance().parameters().empty())
    postMessage(WM_POSTPROCESSING, 0, 0);
}

void TMainForm::FunctionSelectionRadioGroupClick(ui::Component*) {
  const int index = FunctionSelectionRadioGroup->itemIndex();
  if (index < 0 || index >= static_cast<int>(candidates::kCandidateCount))
    throw platform::Exception("Invalid function number");
  CompareStrFunction = candidates::candidateTable()[index].function;
}

void TMainForm::ClearAllEditBoxes() {
  for (std::size_t i = 0; i < componentCount(); ++i)
    if (auto* box = dynamic_cast<ui::EditBox*>(component(i))) box->setText("");
}

void TMainForm::SetTabs() { ReportRichEdit->setTabStops({115, 140, 170, 200, 240}); }

// --- Validation (the validate command and the runner) ---

void TMainForm::ValidateButtonClick(ui::Component*) {
  ValidateButton->setCaption("Running");
  Update();
  CompleteValidate();
  ValidateButton->setCaption("Validate");
}

void TMainForm::CompleteValidate() {
  std::string FunctionName;
  int runningTest = 0;
  try {
    FunctionName = FunctionSelectionRadioGroup->itemText(FunctionSelectionRadioGroup->itemIndex());
    ValidEdit->setText(validation::kVerdictRunning);
    ValidEdit->setColor(clLime);
    Update();
    const validation::CatalogueOutcome outcome = validation::runValidationCatalogue(&runningTest);
    const bool passed = outcome.passed();
    ValidEdit->setText(passed ? validation::kVerdictPassed : validation::kVerdictFailed);
    ValidEdit->setColor(passed ? clGreen : clRed);
    ReportRichEdit->addLine(validation::validationLine(FunctionName, CompareStrFunction, passed));
    lastValidation_ = {FunctionName, candidates::functionAddressChar(CompareStrFunction), passed, outcome.failedTest,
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
    lastValidation_ = {FunctionName, candidates::functionAddressChar(CompareStrFunction), false, runningTest, error};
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
    lastBenchmark_ = {};
    ReportRichEdit->addLine(
        benchmark::benchmarkLineOf("", candidates::functionAddressChar(CompareStrFunction), lastBenchmark_));
    return;
  }
  lastBenchmark_ = benchmark::runBenchmark();
  ReportRichEdit->addLine(
      benchmark::benchmarkLineOf(FunctionName, candidates::functionAddressChar(CompareStrFunction), lastBenchmark_));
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
  SaveDialog->setInitialDir(executableDirectory());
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

void TMainForm::ValidateAllButtonClick(ui::Component*) {
  requireReportFiles();
  ValidateAllButton->setCaption("Running");
  ValidEdit->setText(validation::kVerdictRunning);
  ValidEdit->setColor(clLime);
  Update();
  batchStarted_ = std::time(nullptr);
  batchLoadStart_ = platform::loadAverage();
  const int count = FunctionSelectionRadioGroup->count();
  validationEntries_.clear();
  workbench::BatchProgress progress(stderr, showProgress_, "Validate All", count);
  for (int i = 0; i < count; ++i) {
    progress.step(i + 1, FunctionSelectionRadioGroup->itemText(i));
    FunctionSelectionRadioGroup->setItemIndex(i);
    CompleteValidate();
    validationEntries_.push_back(lastValidation_);
    Update();
  }
  ValidateAllButton->setCaption("Validate All");
  writeRunBlock(FValidationFileName, reports::ReportKind::Validation);
}

void TMainForm::BenchmarkAllButtonClick(ui::Component*) {
  requireReportFiles();
  BenchmarkAllButton->setCaption("Running");
  batchStarted_ = std::time(nullptr);
  batchLoadStart_ = platform::loadAverage();
  const platform::PriorityRaise raise = platform::raiseThreadPriorityAboveNormal();
  if (raise == platform::PriorityRaise::Failed)
    throw platform::Exception("SetThreadPriority to THREAD_PRIORITY_ABOVE_NORMAL failed");
  priorityRaised_ = raise == platform::PriorityRaise::Raised;
  const int count = FunctionSelectionRadioGroup->count();
  entryRounds_.assign(count, {});
  workbench::BatchProgress progress(stderr, showProgress_, "Benchmark All", count * rounds_);
  for (int round = 0; round < rounds_; ++round) {
    for (int i = count - 1; i >= 0; --i) {
      progress.step(round * count + count - i, FunctionSelectionRadioGroup->itemText(i));
      FunctionSelectionRadioGroup->setItemIndex(i);
      Benchmark();
      entryRounds_[i].push_back(lastBenchmark_);
      SortRichEdit();
      BenchmarkTest();
      AlignmentTest();
      ReportRichEdit->setSelStart(0);
      ReportRichEdit->scrollToCaret();
      Update();
    }
    if (rounds_ > 1) {
      // Each entry's best line so far, as "Clean" keeps it, except that a
      // "9999" line never stands in for a scored one.
      PaneLines lines(*ReportRichEdit);
      workbench::keepBestOfEachName(lines);
      SortRichEdit();
      BenchmarkTest();
      AlignmentTest();
      Update();
    }
  }
  BenchmarkAllButton->setCaption("Benchmark All");
  writeRunBlock(FBenchmarkFileName, reports::ReportKind::Benchmark);
  if (commandLineRun_) reportUnstableEntries();
}

reports::RunRecord TMainForm::runRecord(reports::ReportKind kind, const std::string& os,
                                        const std::string& cpu, const std::string& details,
                                        std::time_t finished) const {
  reports::RunRecord record;
  record.kind = kind == reports::ReportKind::Benchmark ? reports::RunKind::Benchmark
                                                         : reports::RunKind::Validation;
  TVersion version;
  GetModuleVersionDFL(platform::runningModuleFileName(), version);
  record.tool = {"tiltyard", GetFormattedVersion(), std::to_string(version.Build), SystemInfoCompiler(),
                 SystemInfoCompilerSettings()};
  record.started = batchStarted_;
  record.finished = finished;
  record.rounds = kind == reports::ReportKind::Benchmark ? rounds_ : 1;
  record.counterFrequency = lpFrequency;
  record.machine = workbench::currentMachineFacts();
  record.machine.os = os;
  record.machine.cpu = cpu;
  record.machine.details = details;
  record.machine.cpuString = CpuString;
  record.machine.loadAverageStart = batchLoadStart_;
  record.machine.loadAverageEnd = platform::loadAverage();
  record.machine.priorityRaised = priorityRaised_;
  if (kind == reports::ReportKind::Validation) {
    record.validationEntries = validationEntries_;
    return record;
  }
  for (std::size_t i = 0; i < entryRounds_.size(); ++i) {
    const std::vector<benchmark::BenchmarkRun>& rounds = entryRounds_[i];
    if (rounds.empty()) continue;
    reports::BenchmarkEntry entry;
    entry.name = FunctionSelectionRadioGroup->itemText(static_cast<int>(i));
    entry.digit = candidates::functionAddressChar(candidates::candidateTable()[i].function);
    for (const benchmark::BenchmarkRun& run : rounds) {
      reports::RoundFigures figures;
      if (run.scored) figures.scores = run.scores;
      figures.ticks = run.ticks;
      entry.rounds.push_back(std::move(figures));
    }
    if (const std::optional<benchmark::BenchmarkRun> best = benchmark::bestRound(rounds))
      entry.best = std::array<std::uint32_t, 4>{best->scores[0], best->scores[1], best->scores[2],
                                                best->total()};
    entry.spreadPercent = benchmark::spreadPercent(rounds);
    entry.unstable = benchmark::isUnstable(rounds);
    record.benchmarkEntries.push_back(std::move(entry));
  }
  return record;
}

void TMainForm::reportUnstableEntries() const {
  std::vector<workbench::UnstableEntry> unstable;
  // Fastest first would need the pane; table order is what the record has.
  for (std::size_t i = 0; i < entryRounds_.size(); ++i)
    if (!entryRounds_[i].empty() && benchmark::isUnstable(entryRounds_[i])) {
      bool failed = false;
      for (const benchmark::BenchmarkRun& run : entryRounds_[i]) failed = failed || !run.scored;
      unstable.push_back({FunctionSelectionRadioGroup->itemText(static_cast<int>(i)),
                          failed ? std::nullopt : benchmark::spreadPercent(entryRounds_[i])});
    }
  std::fputs(workbench::unstableEntriesParagraph(unstable, rounds_, benchmark::kUnstableSpreadPercent)
                 .c_str(),
             stderr);
}

void TMainForm::writeRunBlock(const std::string& fileName, reports::ReportKind kind) {
  requireReportFiles();
  FResultList->clear();
  const std::time_t now = std::time(nullptr);
  FResultList->add(reports::runHeaderLine1(kind, platform::shortDateText(now),
                                             platform::longTimeText(now), executableFileName(),
                                             GetFormattedVersion(), SystemInfoCompilerSettings()));
  const std::string os = SystemInfoWindows(), cpu = SystemInfoCPU(), details = SystemInfoCPUDetails();
  FResultList->add(reports::runHeaderLine2(os, cpu, details));
  for (const std::string& line : ReportRichEdit->lines()) FResultList->add(line);
  FResultList->add("");
  reports::RunRecord record = runRecord(kind, os, cpu, details, std::time(nullptr));
  if (commandLineRun_) record.wallSeconds = platform::secondsSinceProcessStart();
  reports::appendRunBlock(fileName, FResultList->lines(), reports::runRecordLine(record));
}

void TMainForm::WMPOSTPROCESSING(ui::TMessage&) {
  // The program's entry has turned away help, version and usage errors.
  const workbench::ProgramOptions options =
      workbench::parseProgramOptions(ui::Application::instance().parameters());
  const workbench::Switches& switches = options.switches;
  if (options.action == workbench::ProgramOptions::Action::Run) rounds_ = options.rounds;
  if (switches.C) {
    // A file that cannot be deleted stays; the run goes on. Each run
    // record goes with its report file.
    for (const std::string& name : {FValidationFileName, FBenchmarkFileName})
      for (const std::string& file : {name, reports::recordFileName(name)})
        if (platform::fileExists(file)) platform::deleteFile(file);
  }
  ui::Button* batch = switches.B ? BenchmarkAllButton : switches.V ? ValidateAllButton : nullptr;
  if (!batch) return;
  ui::Application& application = ui::Application::instance();
  showProgress_ = isatty(STDERR_FILENO) != 0;
  commandLineRun_ = true;
  if (switches.B) std::fputs(workbench::timingSpoilersLine(workbench::timingSpoilers()).c_str(), stderr);
  show();
  disable();
  // Painted once before the run, so that its progress shows; input is
  // refused meanwhile.
  waitUntilShown(kFirstPaintLimitMilliseconds);
  enable();
  batch->click();
  showProgress_ = false;
  commandLineRun_ = false;
  application.terminate(0);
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
