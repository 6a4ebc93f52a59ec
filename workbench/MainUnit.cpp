// TMainForm: the window's controls and their arrangement, start-up,
// shutdown and the candidate selection.
#include "workbench/MainUnit.h"

#include <vector>

#include "benchmark/data_sets.h"
#include "candidates/CompareStr.h"
#include "candidates/candidate_table.h"
#include "platform/exception.h"
#include "ui/application.h"
#include "ui/colors.h"

TMainForm* MainForm = nullptr;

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
  ui::dispatch([this] { FormCreate(nullptr); });
}

TMainForm::~TMainForm() {
  ui::dispatch([this] { FormDestroy(nullptr); });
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

  // --- Steps 8 to 10, wired in with the benchmark and identification work:
  // 8  size TicksArray to MAXRERUNS entries;
  // 9  read the performance-counter frequency into lpFrequency, raising
  //    "QueryPerformanceFrequency failed" when it cannot be read;
  // 10 extend the caption, compose CpuString and the three report file names.
  // --- end of steps 8 to 10.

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

// --- Commands still to be written: they are bound to their controls and do
// nothing yet.
void TMainForm::AlignCheckButtonClick(ui::Component*) {}
void TMainForm::ValidateButtonClick(ui::Component*) {}
void TMainForm::BenchmarkButtonClick(ui::Component*) {}
void TMainForm::SaveReportSpeedButtonClick(ui::Component*) {}
void TMainForm::PrintSpeedButtonClick(ui::Component*) {}
void TMainForm::BenchmarkAllButtonClick(ui::Component*) {}
void TMainForm::ValidateAllButtonClick(ui::Component*) {}
void TMainForm::ClearButtonClick(ui::Component*) {}
void TMainForm::SpreadTestButtonClick(ui::Component*) {}
void TMainForm::SpreadBenchPercentageEditClick(ui::Component*) {}
void TMainForm::BenchTestButtonClick(ui::Component*) {}
void TMainForm::CleanButtonClick(ui::Component*) {}
void TMainForm::BenchmarkTest() {}
void TMainForm::AlignmentTest() {}
void TMainForm::CleanResultsRichEdit() {}
void TMainForm::BenchmarkStatistics() {}
void TMainForm::SortRichEdit() {}
void TMainForm::CompleteValidate() {}
void TMainForm::Benchmark() {}
void TMainForm::WMPOSTPROCESSING(ui::TMessage&) {}
// --- end of the commands still to be written.

void FinalizeMainUnit() {
  // Released in this order: the three data sets, then TicksArray, S1Global
  // and S2Global (the last three are wired in with the benchmark and
  // validation work).
  SubBench1StringArray = {};
  SubBench2StringArray = {};
  SubBench3StringArray = {};
}
