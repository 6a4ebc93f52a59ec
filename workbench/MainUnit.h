// The main window of the workbench: every control, the start-up and
// shutdown sequences, and the candidate selection. Each command is an event
// handler of TMainForm and runs to its end on the window's thread.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "benchmark/benchmark_run.h"
#include "candidates/candidate_loader.h"
#include "reports/run_record.h"
#include "validation/loaded_checks.h"

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/radio_group.h"
#include "ui/rich_edit.h"
#include "ui/save_dialog.h"
#include "workbench/batch_runs.h"
#include "workbench/command_line_mode.h"
#include "workbench/program_options.h"
#include "workbench/report_columns.h"
#include "reports/report_file_texts.h"
#include "workbench/run_record_builder.h"

// The window's private messages are numbered from here on, where the
// system's own end.
inline constexpr unsigned kFirstPrivateMessage = 0x0400;
// Posted at start-up when the process has command-line parameters; starts
// command-line mode once the message loop runs.
inline constexpr unsigned WM_POSTPROCESSING = kFirstPrivateMessage + 1;

class TMainForm : public ui::Form {
 public:
  // Builds the controls, then runs FormCreate; an error escaping it goes to
  // the default error box and the window is still created. The options are
  // what the program's command line asked for (none: the window alone);
  // the loaded routines, when given, follow the 69 in the list and must
  // stay loaded while the window lives.
  explicit TMainForm(workbench::ProgramOptions options = {},
                     const candidates::LoadedCandidates* loaded = nullptr);
  // Runs FormDestroy.
  ~TMainForm() override;

  ui::Button* ValidateButton;
  ui::EditBox* ValidEdit;
  ui::Label* Label1;
  ui::RadioGroup* FunctionSelectionRadioGroup;
  ui::CloseButton* CloseBitBtn;
  ui::Button* BenchmarkButton;
  ui::Panel* Panel1;
  ui::Button* SaveReportSpeedButton;
  ui::Button* PrintSpeedButton;
  ui::RichEdit* ReportRichEdit;
  ui::SaveDialog* SaveDialog;
  ui::Button* BenchmarkAllButton;
  ui::Button* ValidateAllButton;
  ui::EditBox* J2Edit;
  ui::EditBox* J3Edit;
  ui::Button* ClearButton;
  ui::Label* Label3;
  ui::Label* Label4;
  ui::Label* Label5;
  ui::Label* Label6;
  ui::Label* Label7;
  ui::Label* Label9;
  ui::Button* SpreadTestButton;
  ui::EditBox* MaxBenchEdit;
  ui::EditBox* MinBenchEdit;
  ui::EditBox* SpreadBenchPercentageEdit;
  ui::Label* Label10;
  ui::Label* Label11;
  ui::Label* Label12;
  ui::EditBox* J1Edit;
  ui::EditBox* Bench1Edit;
  ui::EditBox* Bench2Edit;
  ui::EditBox* AlignMaxSpreadBenchPercentageEdit;
  ui::EditBox* AlignFunctionName1Edit;
  ui::EditBox* AlignFunctionName2Edit;
  ui::EditBox* FunctionNameEdit;
  ui::EditBox* MaxSpreadBenchPercentageEdit;
  ui::Button* BenchTestButton;
  ui::Button* CleanButton;
  ui::Label* Label8;
  ui::Label* Label13;
  ui::Label* Label14;
  ui::Label* Label15;
  ui::Label* Label16;
  ui::Label* Label17;
  ui::Label* Label18;
  ui::CheckBox* ShowErrorDialogCheckBox;
  ui::Button* AlignCheckButton;
  ui::EditBox* AlignCheckEdit;

  void FormDestroy(ui::Component* Sender);
  void AlignCheckButtonClick(ui::Component* Sender);
  void ValidateButtonClick(ui::Component* Sender);
  void FormCreate(ui::Component* Sender);
  void FunctionSelectionRadioGroupClick(ui::Component* Sender);
  void BenchmarkButtonClick(ui::Component* Sender);
  void SaveReportSpeedButtonClick(ui::Component* Sender);
  void PrintSpeedButtonClick(ui::Component* Sender);
  void BenchmarkAllButtonClick(ui::Component* Sender);
  void ValidateAllButtonClick(ui::Component* Sender);
  void ClearButtonClick(ui::Component* Sender);
  void SpreadTestButtonClick(ui::Component* Sender);
  void SpreadBenchPercentageEditClick(ui::Component* Sender);
  void BenchTestButtonClick(ui::Component* Sender);
  void CleanButtonClick(ui::Component* Sender);

 private:
  friend struct MainFormTestAccess;

  // The batch commands' working copy of a run block.
  std::vector<std::string> FResultList;
  std::string FValidationFileName;
  std::string FBenchmarkFileName;
  std::string FResultsFileName;
  // The pane's columns as SetTabs measured them.
  workbench::ReportColumns columns_;
  // Pixels the function list is wider than its classic width, so loaded
  // names too long for it show whole; everything right of it moves along.
  int listExtra_ = 0;

  void ClearAllEditBoxes();
  void BenchmarkTest();
  void AlignmentTest();
  void CleanResultsRichEdit();
  void SetTabs();
  void BenchmarkStatistics();
  void SortRichEdit();
  void CompleteValidate();
  void Benchmark();
  // The two above under a name the caller gives; they return the outcome.
  // A name that cannot be had is a failed validation of no name.
  reports::ValidationEntry validateUnder(const std::function<std::string()>& nameOf);
  benchmark::BenchmarkRun benchmarkUnder(const std::string& FunctionName);
  void WMPOSTPROCESSING(ui::TMessage& Message);

  void createControls();
  void bindEvents();
  // The headings over the pane's columns follow them as the pane scrolls
  // sideways; one that would stand outside the pane's view is hidden.
  void placeColumnHeadings();
  // Appends a run block (two header lines, the pane, an empty line) to the
  // end of the report file in place, under the file's lock, and the run's
  // record to the .jsonl file beside it.
  using RecordOf = std::function<reports::RunRecord(const workbench::RunBlockTexts& texts,
                                                    std::time_t finished)>;
  void writeRunBlock(const std::string& fileName, reports::RunKind kind, const RecordOf& recordOf);
  // The batch commands' check that start-up composed the report file names.
  void requireReportFiles() const;
  // Before a batch: a report file that cannot be written ends it at once
  // with the error its writing would end with; a record that cannot be is
  // said on standard error, and the batch goes on.
  void checkRunBlockFiles(const std::string& fileName);

  // The window's side of the engine layers: the check box and message box
  // for failing validations, the hidden boxes for the last results.
  class EngineSinks;
  std::unique_ptr<EngineSinks> sinks_;
  // The window's side of a batch run and of command-line mode.
  class BatchPane;
  class CommandLinePane;

  workbench::CommandLineMode commandLine_;
  // The --candidate files, for the run record; empty without the option.
  const std::vector<reports::LoadedFile> loadedFiles_;
  // The function list's entries, in list order.
  const std::vector<workbench::BatchEntry> entries_;
  // Whether each loaded routine passed the check before its first timing.
  std::map<TCompareStrFunction, bool> preflightPassed_;
  // Where loaded routines are validated and checked before timing: a
  // process of their own. Null without --candidate.
  std::unique_ptr<validation::LoadedChecks> loadedChecks_;
  // The active function's number among the loaded entries, when it is one.
  std::optional<std::size_t> activeLoadedEntry() const;

  // True when the active function is a loaded one whose check failed, after
  // checking it if it has not been checked yet.
  bool loadedFunctionUnfitForTiming();
  // The record's error said before the batch, not to be said again after.
  std::string announcedRecordError_;
  // False once a run block went out without its record.
  bool recordWritten_ = true;
};

// The processor tag of the report file names, composed at start-up.
extern std::string CpuString;

// The one main window; set while it exists (already during FormCreate).
extern TMainForm* MainForm;

// The unit's finalisation: releases the data sets and the other unit-level
// buffers, after the window is destroyed.
void FinalizeMainUnit();
