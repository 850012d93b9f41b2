#pragma once
// The K-line chart's small command objects: each does one thing to the chart of a K-line pane
// (opens a dialog on a copy of its settings, adds or removes a sub-chart, flips a display flag,
// moves the view, selects a drawing tool, toggles the crosshair inspector). Keys, typed codes,
// the pane's context menu and double clicks build one and run it on the pane. A command that
// works on the settings does nothing on a pane without K-line settings.

#include <memory>

#include "win/Types.h"

class CKChartModeData;
class CKChartPaneWnd;
class CWnd;

class CKChartCommand {
 public:
  virtual ~CKChartCommand() = default;
  // pTarget is the pane hosting the chart (a K-line pane; the inspector toggle also takes any
  // pane with a drawing-tool host).
  virtual void Execute(CWnd* pTarget) = 0;
};

class CNullChartCommand : public CKChartCommand {
 public:
  void Execute(CWnd*) override {}
};

// Frame command 6231 + tool id: the page frame selects that drawing tool.
class CSelectToolCommand : public CKChartCommand {
 public:
  explicit CSelectToolCommand(UINT nCommand) : m_nCommand(nCommand) {}
  void Execute(CWnd* pTarget) override;
  UINT GetCommandId() const { return m_nCommand; }

 private:
  UINT m_nCommand;
};

// The frequency of the chart picked from a list (dialog 340).
class CFreqDialogCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

// The main-chart type of every frequency picked from a list (dialog 340).
class CChartTypeDialogCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

// The indicator of the selected sub-chart (dialog 341); the settings sheet for the main chart.
class CSubChartIndicatorCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

// The parameters of the selected sub-chart (dialog 342); the settings sheet for the main chart.
class CSubChartParamCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

// A new sub-chart after the selected area, its indicator picked in dialog 341.
class CAddSubChartCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

// Hides the selected area.
class CRemoveAreaCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

class CToggleGridCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

class CToggleHighLowCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

// The crosshair inspector (tool 13) on, or back to the arrow (tool 0).
class CToggleInspectorCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

// 6204 the previous symbol of the pane's list, 6205 the next.
class CStepSymbolCommand : public CKChartCommand {
 public:
  explicit CStepSymbolCommand(UINT nCommand) : m_nCommand(nCommand) {}
  void Execute(CWnd* pTarget) override;

 private:
  UINT m_nCommand;
};

// Moves the chart's view by a signed bar count (negative: towards older bars).
class CMoveBarsCommand : public CKChartCommand {
 public:
  explicit CMoveBarsCommand(int nBars) : m_nBars(nBars) {}
  void Execute(CWnd* pTarget) override;

 private:
  int m_nBars;
};

class CMaximizeAreaCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

class CSelectAreaCommand : public CKChartCommand {
 public:
  explicit CSelectAreaCommand(int nNext) : m_nNext(nNext) {}
  void Execute(CWnd* pTarget) override;

 private:
  int m_nNext;
};

// Posts a command to the pane.
class CPanePostCommand : public CKChartCommand {
 public:
  explicit CPanePostCommand(UINT nCommand) : m_nCommand(nCommand) {}
  void Execute(CWnd* pTarget) override;

 private:
  UINT m_nCommand;
};

class CSearchSymbolCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

// The price axis between its two coordinate kinds, for every frequency.
class CToggleCoordCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

// Between a plain daily, weekly or monthly frequency and its adjusted form.
class CSwitchFreqPairCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

class CToggleScaleStripCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

class CToggleBottomMarksCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

class CToggleOverlaysCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

class CToggleMALinesCommand : public CKChartCommand {
 public:
  void Execute(CWnd* pTarget) override;
};

// Candles and the first n - 1 sub-charts (all six from 7 on).
class CShowAreasCommand : public CKChartCommand {
 public:
  explicit CShowAreasCommand(int nAreas) : m_nAreas(nAreas) {}
  void Execute(CWnd* pTarget) override;

 private:
  int m_nAreas;
};

namespace kchart {

// The command of a typed code's number under the keyboard type; the null command for any other
// number (29 and 30 exist only under type 1).
std::unique_ptr<CKChartCommand> MakeCodeCommand(int nNumber, int nKeyboardType);

// Hands the pane its settings and the edited copy; true when something visible changed (the
// pane is then invalidated).
bool ApplyToPane(CKChartPaneWnd* pPane, CKChartModeData* pCopy);

// Index of the sub-chart slot that the selected area k (1-based among the shown sub-charts)
// stands for; -1 when no slot reaches it.
int SlotOfArea(const CKChartModeData* pData, int nArea);

}  // namespace kchart
