// The main window's measures: its size and font, and where each control
// stands, in pixels of the client area.
#pragma once

namespace workbench::layout {

inline constexpr char kDesignCaption[] = "CompareStr Tiltyard for Vantor Version 2.9.4";
inline constexpr int kClientWidth = 1066;
inline constexpr int kClientHeight = 688;
inline constexpr int kFontPixels = 11;

// The window's measures. Below the tool strip four columns stand side by
// side, left to right: status boxes and commands, the function list, the
// report pane with its run buttons, analysis boxes and commands.
inline constexpr int kLeftColumn = 8;
inline constexpr int kLeftWidth = 105;
inline constexpr int kListLeft = 121;
inline constexpr int kListWidth = 366;
inline constexpr int kPaneLeft = 495;
inline constexpr int kPaneWidth = 400;
inline constexpr int kRightColumn = 903;
inline constexpr int kRightWidth = 155;

inline constexpr int kEditHeight = 21;
inline constexpr int kLabelHeight = 14;
inline constexpr int kButtonHeight = 25;

// Every column starts with a label at kColumnTop. A field is a label with
// its edit box right under it; fields follow each other at kFieldStep, and
// a button stands kButtonStep above the control right under it.
inline constexpr int kColumnTop = 50;
inline constexpr int kFieldStep = 42;
inline constexpr int kButtonStep = 30;
constexpr int fieldTop(int firstFieldTop, int field) { return firstFieldTop + field * kFieldStep; }
constexpr int boxTop(int labelTop) { return labelTop + kLabelHeight; }

// The tool strip along the top and its two picture buttons.
inline constexpr int kToolStripHeight = 41;
inline constexpr int kToolButtonMargin = 8;  // from the strip's left and top edges
inline constexpr int kToolButtonSize = 25;
inline constexpr int kToolButtonStep = 28;   // left edge to left edge

// Left column: "Valid" and the two commands, the three score statistics,
// "Spread Test", and the hidden boxes of the last comparison results.
inline constexpr int kValidateTop = fieldTop(kColumnTop, 1);
inline constexpr int kBenchmarkTop = kValidateTop + kButtonStep;
inline constexpr int kStatisticsTop = 158;
inline constexpr int kSpreadTestTop = fieldTop(kStatisticsTop, 3);
inline constexpr int kResultSinkTop = 335;
inline constexpr int kResultSinkStep = 25;

// The function list and the check box under it.
inline constexpr int kListTop = 46;
inline constexpr int kListHeight = 614;
inline constexpr int kCheckBoxLeft = kListLeft + 4;
inline constexpr int kCheckBoxTop = 664;
inline constexpr int kCheckBoxWidth = 200;
inline constexpr int kCheckBoxHeight = 18;

// The report pane under its column headings, and the run buttons under it:
// "Clear" above "Clean", then the two large batch buttons.
inline constexpr int kPaneTop = boxTop(kColumnTop);
inline constexpr int kPaneHeight = 538;
inline constexpr int kRunButtonsTop = kPaneTop + kPaneHeight + 10;
inline constexpr int kCleanTop = kRunButtonsTop + 41;
inline constexpr int kSmallRunButtonWidth = 90;
inline constexpr int kValidateAllLeft = kPaneLeft + 110;
inline constexpr int kBenchmarkAllLeft = kPaneLeft + 260;
inline constexpr int kLargeButtonWidth = 140;
inline constexpr int kLargeButtonHeight = 66;

// Right column: the four fields of the spread analysis, after a gap the
// three of the alignment analysis, then the two commands and the box of
// "Align Check"; the close button at the bottom.
inline constexpr int kAlignFieldsTop = fieldTop(kColumnTop, 4) + 8;
inline constexpr int kBenchTestTop = 362;
inline constexpr int kAlignCheckTop = kBenchTestTop + 38;
inline constexpr int kAlignCheckEditTop = kAlignCheckTop + kButtonStep;
inline constexpr int kCloseHeight = 30;
inline constexpr int kCloseTop = kClientHeight - 10 - kCloseHeight;

}  // namespace workbench::layout
