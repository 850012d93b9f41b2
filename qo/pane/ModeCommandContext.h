#pragma once
// The mode-setting commands of a pane frame (ID_FRAME_TICK_CHART to ID_FRAME_RESET_SYSTEM_PAGE,
// column counts 9661 to 9665), made on the handler's stack for one command. Each command edits a
// working copy of the pane's settings and hands it to the pane; the pane's own settings are never
// edited in place.
//
// The sheets and dialogs live with their pane types and are made by class name; one not in the
// program is logged as not available and changes nothing.

#include "win/Types.h"

class CModeData;
class CPaneFrame;
class CWnd;

// The mode numbers of the pane types the frame's commands name.
namespace pane_modes {
constexpr int kQuoteMode = 4;
constexpr int kZAVMode = 5;
constexpr int kSignalMode = 8;
constexpr int kKChartMode = 10;
constexpr int kQuickReportMode = 15;
}  // namespace pane_modes

// A dialog of a mode-setting command, made by class name: it edits a copy of the settings it is
// given, which the command reads after it closes.
class IModeSettingDialog {
 public:
  virtual void SetModeData(CWnd* pParent, const CModeData* pData) = 0;
  virtual CModeData* GetModeData() = 0;

 protected:
  ~IModeSettingDialog() = default;
};

class CModeCommandContext {
 public:
  explicit CModeCommandContext(CPaneFrame* pFrame) : m_pFrame(pFrame) {}

  void RunModeCommand(UINT nID);
  // Index 0 to 4: one to five columns.
  void SetColumnCount(int nIndex);
  // The signal settings open their sheet only while they show the database ("ShowDB").
  static bool IsSignalSheetAllowed(const CModeData& data);

 private:
  // Runs the sheet of that class on a working copy and hands the pane a copy of the result when
  // the sheet accepts; nPageKind -1 shows every page.
  void RunSheet(const char* pClassName, int nPageKind, bool bOkOnly, UINT nID);
  // Runs the dialog of that class on a working copy; any end but 0 hands the pane its copy.
  void RunDialog(const char* pClassName, UINT nID);

  CPaneFrame* m_pFrame;  // not owned
};
