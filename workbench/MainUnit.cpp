// TMainForm: the window's controls and their arrangement, start-up,
// shutdown and the candidate selection.
#include "workbench/MainUnit.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "benchmark/benchmark_line.h"
#include "benchmark/data_sets.h"
#include "benchmark/result_sink.h"
#include "benchmark/sub_benchmarks.h"
#include "candidates/CompareStr.h"
#include "candidates/candidate_table.h"
#include "candidates/function_address.h"
#include "platform/exception.h"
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
#include "workbench/command_line.h"
#include "workbench/report_table.h"

TMainForm* MainForm = nullptr;
std::string CpuString;

class TMainForm::EngineSinks final : public validation::ValidationSink, public BenchmarkResultSink {
 public:
  explicit EngineSinks(TMainForm& form) : form_(form) {
    validation::installValidationSink(this);
    setBenchmarkResultSink(this);
  }
  ~EngineSinks() override {
    if (validation::installedValidationSink() == this) validation::installValidationSink(nullptr);
    if (benchmarkResultSink() == this) setBenchmarkResultSink(nullptr);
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

// Columns of the arrangement, left to right.
constexpr int kLeftColumn = 8;
constexpr int kLeftWidth = 105;
constexpr int kListLeft = 121;
constexpr int kListWidth = 366;
constexpr int kPaneLeft = 495;
constexpr int kPaneWidth = 400;
constexpr int kRightColumn = 903;
constexpr int kRightWidth = 155;

constexpr int kEditHeight = 21;
constexpr int kLabelHeight = 14;
constexpr int kButtonHeight = 25;

// Offsets of the column headings from the pane's left edge, matching the
// pane's tab stops at 96 pixels per inch.
constexpr int kHeadingFunction = 0;
constexpr int kHeadingAlign = 144;
constexpr int kHeadingSub1 = 184;
constexpr int kHeadingSub2 = 224;
constexpr int kHeadingSub3 = 264;
constexpr int kHeadingBench = 320;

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
  auto resultSink = [&](const char* name, int top) {
    ui::EditBox* box = edit(name, kLeftColumn, top, kLeftWidth);
    box->setColor(clSkyBlue);
    box->setVisible(false);
    return box;
  };

  ValidateButton = button("Validate", kLeftColumn, 92, kLeftWidth, kButtonHeight);
  ValidEdit = edit("ValidEdit", kLeftColumn, 64, kLeftWidth);
  Label1 = label("Valid", kLeftColumn, 50, kLeftWidth);

  FunctionSelectionRadioGroup = create<ui::RadioGroup>(*this, "Function Selection");
  FunctionSelectionRadioGroup->setBounds(kListLeft, 46, kListWidth, 614);
  {
    std::vector<std::string> names;
    for (const CandidateEntry& entry : candidateTable()) names.emplace_back(entry.shownName);
    FunctionSelectionRadioGroup->setItems(names);
  }
  FunctionSelectionRadioGroup->setColumns(2);
  // The design-time mark; OnClick is bound later, so this runs no handler.
  FunctionSelectionRadioGroup->setItemIndex(0);

  CloseBitBtn = create<ui::CloseButton>(*this, *this);
  CloseBitBtn->setBounds(kRightColumn, 648, kRightWidth, 30);
  BenchmarkButton = button("Benchmark", kLeftColumn, 122, kLeftWidth, kButtonHeight);

  Panel1 = create<ui::Panel>(*this);
  Panel1->setBounds(0, 0, kClientWidth, 41);
  SaveReportSpeedButton = create<ui::Button>(*Panel1, "");
  SaveReportSpeedButton->setBounds(8, 8, 25, 25);
  SaveReportSpeedButton->setPicture(ui::Picture::Save);
  SaveReportSpeedButton->setFlat(true);
  PrintSpeedButton = create<ui::Button>(*Panel1, "");
  PrintSpeedButton->setBounds(36, 8, 25, 25);
  PrintSpeedButton->setPicture(ui::Picture::Print);
  PrintSpeedButton->setFlat(true);

  ReportRichEdit = create<ui::RichEdit>(*this);
  ReportRichEdit->setBounds(kPaneLeft, 64, kPaneWidth, 538);
  ReportRichEdit->setColor(clInfoBk);
  ReportRichEdit->addLine("ReportRichEdit");

  SaveDialog = create<ui::SaveDialog>(*this);
  BenchmarkAllButton = button("Benchmark All", kPaneLeft + 260, 612, 140, 66);
  ValidateAllButton = button("Validate All", kPaneLeft + 110, 612, 140, 66);
  J2Edit = resultSink("J2Edit", 360);
  J3Edit = resultSink("J3Edit", 385);
  ClearButton = button("Clear", kPaneLeft, 612, 90, kButtonHeight);

  Label3 = label("Function", kPaneLeft + kHeadingFunction, 50, 60);
  Label4 = label("Sub 1", kPaneLeft + kHeadingSub1, 50, 36);
  Label5 = label("Sub 2", kPaneLeft + kHeadingSub2, 50, 36);
  Label6 = label("Sub 3", kPaneLeft + kHeadingSub3, 50, 36);
  Label7 = label("Bench", kPaneLeft + kHeadingBench, 50, 40);
  Label9 = label("Align", kPaneLeft + kHeadingAlign, 50, 36);

  SpreadTestButton = button("Spread Test", kLeftColumn, 284, kLeftWidth, kButtonHeight);
  SpreadTestButton->setHint("Tests stability of benchmark");
  MaxBenchEdit = edit("MaxBenchEdit", kLeftColumn, 172, kLeftWidth);
  MinBenchEdit = edit("MinBenchEdit", kLeftColumn, 214, kLeftWidth);
  SpreadBenchPercentageEdit = edit("SpreadBenchPercentageEdit", kLeftColumn, 256, kLeftWidth);
  Label10 = label("Max Bench", kLeftColumn, 158, kLeftWidth);
  Label11 = label("Min Bench", kLeftColumn, 200, kLeftWidth);
  Label12 = label("Spread [%]", kLeftColumn, 242, kLeftWidth);
  J1Edit = resultSink("J1Edit", 335);

  Bench1Edit = edit("Bench1Edit", kRightColumn, 64, kRightWidth);
  Bench2Edit = edit("Bench2Edit", kRightColumn, 106, kRightWidth);
  AlignMaxSpreadBenchPercentageEdit = edit("AlignMaxSpreadBenchPercentageEdit", kRightColumn, 240, kRightWidth);
  AlignFunctionName1Edit = edit("AlignFunctionName1Edit", kRightColumn, 282, kRightWidth);
  AlignFunctionName2Edit = edit("AlignFunctionName2Edit", kRightColumn, 324, kRightWidth);
  FunctionNameEdit = edit("FunctionNameEdit", kRightColumn, 148, kRightWidth);
  MaxSpreadBenchPercentageEdit = edit("MaxSpreadBenchPercentageEdit", kRightColumn, 190, kRightWidth);
  BenchTestButton = button("Bench Test", kRightColumn, 362, kRightWidth, kButtonHeight);
  CleanButton = button("Clean", kPaneLeft, 653, 90, kButtonHeight);

  Label8 = label("Benchmark 1", kRightColumn, 50, kRightWidth);
  Label13 = label("Benchmark 2", kRightColumn, 92, kRightWidth);
  Label14 = label("Alignment Max Spread", kRightColumn, 226, kRightWidth);
  Label15 = label("Function Name 1", kRightColumn, 268, kRightWidth);
  Label16 = label("Function Name 2", kRightColumn, 310, kRightWidth);
  Label17 = label("Function Name", kRightColumn, 134, kRightWidth);
  Label18 = label("Max Spread [%]", kRightColumn, 176, kRightWidth);

  ShowErrorDialogCheckBox = create<ui::CheckBox>(*this, "ShowErrorDialogCheckBox");
  ShowErrorDialogCheckBox->setBounds(kListLeft + 4, 664, 200, 18);
  AlignCheckButton = button("Align Check", kRightColumn, 400, kRightWidth, kButtonHeight);
  AlignCheckEdit = edit("AlignCheckEdit", kRightColumn, 430, kRightWidth);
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

void TMainForm::FormDestroy(ui::Component*) { FResultList.reset(); }

void TMainForm::FormCreate(ui::Component*) {
  ClearAllEditBoxes();                                                        // 1
  CompareStrFunction = CompareStr;                                            // 2
  ReportRichEdit->clear();                                                    // 3
  SetTabs();                                                                  // 4
  FunctionSelectionRadioGroup->setItemIndex(FunctionSelectionRadioGroup->count());  // 5
  FunctionSelectionRadioGroupClick(nullptr);                                  // 6

  SubBench1StringArray.resize(SUBBENCH1STRARRAYSIZE);                         // 7
  FillSubBench1StringArray();
  SubBench2StringArray.resize(SUBBENCH2STRARRAYSIZE);
  FillSubBench2StringArray();
  SubBench3StringArray.resize(SUBBENCH3STRARRAYSIZE);
  FillSubBench3StringArray();

  // 8: TicksArray is a fixed array of MAXRERUNS counts; nothing to size.
  if (!platform::queryPerformanceFrequency(lpFrequency))                     // 9
    throw platform::Exception("QueryPerformanceFrequency failed");

  setCaption(workbench::windowTitle(caption(), SystemInfoCompiler(),          // 10
                                    SystemInfoCompilerSettings(), VantorTargetStr[VantorTarget],
                                    SystemInfoCPUDetails()));
  CpuString = workbench::composeCpuString(VantorTarget, VantorTargetStr[VantorTarget],
                                          VendorStr[CPU.Vendor], CPU.EffFamily, CPU.EffModel);
  const std::string version = GetFormattedVersion();
  FValidationFileName = workbench::reportFileName(workbench::ReportKind::Validation, version, CpuString);
  FBenchmarkFileName = workbench::reportFileName(workbench::ReportKind::Benchmark, version, CpuString);
  FResultsFileName = workbench::reportFileName(workbench::ReportKind::Results, version, CpuString);

  FResultList = std::make_unique<ui::StringList>();                           // 11
  if (!ui::Application::instance().parameters().empty())                      // 12
    postMessage(WM_POSTPROCESSING, 0, 0);
}

void TMainForm::FunctionSelectionRadioGroupClick(ui::Component*) {
  const int index = FunctionSelectionRadioGroup->itemIndex();
  if (index < 0 || index >= static_cast<int>(kCandidateCount))
    throw platform::Exception("Invalid function number");
  CompareStrFunction = candidateTable()[index].function;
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
  try {
    FunctionName = FunctionSelectionRadioGroup->itemText(FunctionSelectionRadioGroup->itemIndex());
    ValidEdit->setText(validation::kVerdictRunning);
    ValidEdit->setColor(clLime);
    Update();
    const bool passed = validation::runValidationCatalogue().passed();
    ValidEdit->setText(passed ? validation::kVerdictPassed : validation::kVerdictFailed);
    ValidEdit->setColor(passed ? clGreen : clRed);
    ReportRichEdit->addLine(validation::validationLine(FunctionName, CompareStrFunction, passed));
  } catch (...) {
    // A candidate that faults or throws has failed; nothing else is said.
    ValidEdit->setText(validation::kVerdictFailed);
    ValidEdit->setColor(clRed);
    ReportRichEdit->addLine(validation::validationLine(FunctionName, CompareStrFunction, false));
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
    ReportRichEdit->addLine(std::string("\t") + functionAddressChar(CompareStrFunction) +
                            "\t9999\t9999\t9999\t9999");
    return;
  }
  ReportRichEdit->addLine(benchmarkLine(FunctionName));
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
                            functionAddressChar(CompareStrFunction));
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
  ValidateAllButton->setCaption("Running");
  ValidEdit->setText(validation::kVerdictRunning);
  ValidEdit->setColor(clLime);
  Update();
  const int count = FunctionSelectionRadioGroup->count();
  workbench::BatchProgress progress(stderr, showProgress_, "Validate All", count);
  for (int i = 0; i < count; ++i) {
    progress.step(i + 1, FunctionSelectionRadioGroup->itemText(i));
    FunctionSelectionRadioGroup->setItemIndex(i);
    CompleteValidate();
    Update();
  }
  ValidateAllButton->setCaption("Validate All");
  writeRunBlock(FValidationFileName, workbench::ReportKind::Validation);
}

void TMainForm::BenchmarkAllButtonClick(ui::Component*) {
  BenchmarkAllButton->setCaption("Running");
  if (platform::raiseThreadPriorityAboveNormal() == platform::PriorityRaise::Failed)
    throw platform::Exception("SetThreadPriority to THREAD_PRIORITY_ABOVE_NORMAL failed");
  const int count = FunctionSelectionRadioGroup->count();
  workbench::BatchProgress progress(stderr, showProgress_, "Benchmark All", count);
  for (int i = count - 1; i >= 0; --i) {
    progress.step(count - i, FunctionSelectionRadioGroup->itemText(i));
    FunctionSelectionRadioGroup->setItemIndex(i);
    Benchmark();
    SortRichEdit();
    BenchmarkTest();
    AlignmentTest();
    ReportRichEdit->setSelStart(0);
    ReportRichEdit->scrollToCaret();
    Update();
  }
  BenchmarkAllButton->setCaption("Benchmark All");
  writeRunBlock(FBenchmarkFileName, workbench::ReportKind::Benchmark);
}

void TMainForm::writeRunBlock(const std::string& fileName, workbench::ReportKind kind) {
  FResultList->clear();
  const std::time_t now = std::time(nullptr);
  FResultList->add(workbench::runHeaderLine1(kind, platform::shortDateText(now),
                                             platform::longTimeText(now), executableFileName(),
                                             GetFormattedVersion(), SystemInfoCompilerSettings()));
  FResultList->add(
      workbench::runHeaderLine2(SystemInfoWindows(), SystemInfoCPU(), SystemInfoCPUDetails()));
  for (const std::string& line : ReportRichEdit->lines()) FResultList->add(line);
  FResultList->add("");
  reports::appendRunBlock(fileName, FResultList->lines());
}

void TMainForm::WMPOSTPROCESSING(ui::TMessage&) {
  const workbench::Switches switches =
      workbench::parseSwitches(ui::Application::instance().parameters());
  if (switches.C) {
    // A file that cannot be deleted stays; the run goes on.
    if (platform::fileExists(FValidationFileName)) platform::deleteFile(FValidationFileName);
    if (platform::fileExists(FBenchmarkFileName)) platform::deleteFile(FBenchmarkFileName);
  }
  ui::Button* batch = switches.B ? BenchmarkAllButton : switches.V ? ValidateAllButton : nullptr;
  if (!batch) return;
  ui::Application& application = ui::Application::instance();
  if (application.offscreen()) {
    // Nobody can close an error box here: say it on standard error and end
    // with a failure code instead of waiting for ever.
    application.setErrorReporter([&application](const std::string& message) {
      std::fprintf(stderr, "tiltyard: %s\n", message.c_str());
      application.terminate(1);
    });
  }
  showProgress_ = isatty(STDERR_FILENO) != 0;
  show();
  disable();
  application.processMessages();
  enable();
  batch->click();
  showProgress_ = false;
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
