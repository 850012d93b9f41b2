#pragma once
// The mode-setting commands of a pane frame (ID_FRAME_TICK_CHART to ID_FRAME_RESET_SYSTEM_PAGE,
// column counts 9661 to 9665), made on the handler's stack for one command. Each command edits a
// working copy of the pane's settings and hands it to the pane; the pane's own settings are never
// edited in place.
//
// The editors these commands open (the quote title dialog, the K-line, option and signal
// sheets) and the column settings of the quote and time-and-sales panes are not built yet:
// those commands say so and change nothing.

#include "win/Types.h"

class CPaneFrame;

class CModeCommandContext {
 public:
  explicit CModeCommandContext(CPaneFrame* pFrame) : m_pFrame(pFrame) {}

  void RunModeCommand(UINT nID);
  // Index 0 to 4: one to five columns.
  void SetColumnCount(int nIndex);

 private:
  CPaneFrame* m_pFrame;  // not owned
};
