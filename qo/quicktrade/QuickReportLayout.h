#pragma once
// What the quick report pane's layouts decide of its grids by display mode: which grid a mode
// shows, the mode a pane falls back to and the mode the switch command pairs it with, and per
// market and mode the order and visibility of the grid's columns and the trimming of its number
// items. The pane's layout objects (which also lay out its controls) apply these to its grids.

#include <vector>

#include "win/Types.h"

class CQotReportCtrl;

// Modes that show the order grid (6947) and the match grid (6948).
bool IsQuickOrderGridMode(int nMode);
bool IsQuickMatchGridMode(int nMode);
// The mode laid out for a mode: a mode the pane has no layout for is laid out as 0.
int GetQuickLayoutMode(int nMode);
// The other mode of a mode's pair (the pane's command 745); the mode itself when it has none.
int GetQuickPairedMode(int nMode);
// The market a mode shows (0 stock, 1 futures/options, 2 Hong Kong); -1 for no mode of the pane.
int GetQuickModeMarket(int nMode);

// How a market's grid shows its columns in a mode.
struct QuickColumnPlan {
  BOOL bMatch = FALSE;       // the plan is the match grid's
  BOOL bHideAll = TRUE;      // every column is hidden first; the listed ones are shown
  BOOL bByTable = FALSE;     // without hiding: a listed column shows by the table's shown flag
  std::vector<int> columns;  // item indexes, in display order
  int nSimHidden = -1;       // a listed column not shown on a simulation service
};
// A mode the market does not list gets the market's plain order columns.
QuickColumnPlan GetQuickColumnPlan(int nMarket, int nMode);

// Which number items of a market's grid trim their trailing zeros in a mode.
struct QuickItemKinds {
  BOOL bMatch = FALSE;
  std::vector<int> items;
  BOOL bTrim = FALSE;
};
QuickItemKinds GetQuickItemKinds(int nMarket, int nMode);

// The plan on a grid built from the market's column table: nothing without the grid's window.
void ApplyQuickColumns(CQotReportCtrl* pGrid, int nMarket, const QuickColumnPlan& plan,
                       BOOL bSimulated);
// The trim flag on the listed number items of every record (the one record in virtual mode).
void ApplyQuickItemKinds(CQotReportCtrl* pGrid, const QuickItemKinds& kinds);
