#pragma once
// The report grids' numbered messages, and the grid notification codes they send their owners
// (WM_NOTIFY codes: a number space of their own beside the toolkit's negative ones).

#include "win/Types.h"

// To a grid: wParam 0 focuses its in-place edit; wParam 1 writes the number of the window in
// lParam into the grid's spin control. Answers 1.
constexpr UINT QOM_GRID_SPIN_VALUE = 1332;
// From a grid to its parent after a left click on its header: wParam the column under the mouse
// (CXTPReportColumn*).
constexpr UINT QOM_GRID_HEADER_CLICK = 1688;
// From a link cell to its link window: is the point (lParam, a CPoint* in the grid's client
// coordinates) on a link? wParam the cell's index in its record; non-zero means yes.
constexpr UINT QOM_LINK_QUERY = 1380;

// ---- Grid notifications (WM_NOTIFY codes with an XTP_NM_REPORTRECORDITEM) ----
// A row button's action (the cell's action id).
constexpr UINT QOTN_ROW_ACTION = 1376;
// A cell's option or value was chosen, or a check cell with a text was toggled.
constexpr UINT QOTN_CELL_CHOSEN = 1377;
// Answered 0.
constexpr UINT QOTN_RESERVED = 1378;
// A cell is about to be drawn (its owner may set its text now).
constexpr UINT QOTN_CELL_DRAW = 1379;

// Codes the grid passes to a cell's mouse-move slot.
constexpr UINT QOT_MOUSE_BUTTON_DOWN = 0x8000;  // left button down on a cell of the focused row
constexpr UINT QOT_MOUSE_BUTTON_UP = 0x4000;    // left button up, to every cell of the focused row
