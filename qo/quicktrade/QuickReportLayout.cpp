// The quick report pane's grids by display mode.

#include "qo/quicktrade/QuickReportLayout.h"

#include <algorithm>
#include <iterator>

#include "qo/base/CtrlLayout.h"
#include "qo/quicktrade/QuickQuerySource.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "win/Module.h"
#include "win/Wnd.h"

namespace {

// Turns a display mode into a grid, a market and a column plan, and applies that plan to the live
// controls. The tables hold the choices; the free functions look a mode up and fall back to mode 0
// or to the market's plain order row when they do not know it. CQuickReportLayout turns the
// control table into rows kept at its host, puts grids in place of their placeholders and places
// its own mode's grid below the first row. BuildRows has to run before Init and PlaceGrids, which
// read the rows it left at the host.
constexpr int kOrderModes[] = {0, 2, 9, 11, 14, 15};
constexpr int kMatchModes[] = {1, 10, 12, 16, 17, 18};
// The pairs of the switch command.
constexpr int kModePairs[][2] = {{0, 2}, {1, 16}, {9, 14}, {10, 17}, {11, 15}, {12, 18}};

bool Has(const int* first, const int* last, int value) {
  return std::find(first, last, value) != last;
}

// One row of the column plans: the market, the mode (-1: the market's plain order columns).
struct CColumnRow {
  int nMarket;
  int nMode;
  QuickColumnPlan plan;
};
const std::vector<CColumnRow>& ColumnRows() {
  // The row with mode -1 has to stay the first of its market, because RowOf falls back to the
  // first row it meets. Modes 0, 9 and 11 have no row of their own and are laid out by it. The
  // listed numbers are item indexes, not column positions.
  static const std::vector<CColumnRow> rows = {
      {kAdapterStock, -1, {FALSE, TRUE, FALSE, {2, 3, 5, 6, 4, 12, 8, 7, 10, 14, 13}, 6}},
      {kAdapterStock, 2, {FALSE, TRUE, FALSE, {2, 3, 1, 5, 6, 4, 12, 8, 7, 10, 14, 16, 13, 0}, 6}},
      {kAdapterStock, 1, {TRUE, FALSE, TRUE, {7, 3, 4, 1, 2, 6, 5, 8, 0}, 4}},
      {kAdapterStock, 16, {TRUE, FALSE, FALSE, {7, 3, 4, 1, 2, 6, 5, 8, 0}, 4}},
      {kAdapterFutOpt, -1, {FALSE, TRUE, FALSE, {1, 2, 4, 3, 10, 5, 6, 8, 11}, -1}},
      {kAdapterFutOpt, 15, {FALSE, TRUE, FALSE, {1, 2, 4, 3, 10, 5, 6, 8, 11, 0}, -1}},
      {kAdapterFutOpt, 12, {TRUE, FALSE, TRUE, {0, 1, 2, 3, 4, 5, 6, 7}, -1}},
      {kAdapterFutOpt, 18, {TRUE, FALSE, FALSE, {6, 3, 1, 5, 4, 2, 7, 0}, -1}},
      {kAdapterHK, -1, {FALSE, TRUE, FALSE, {0, 1, 6, 7, 5, 8, 13, 9, 12, 16}, -1}},
      {kAdapterHK, 14, {FALSE, TRUE, FALSE, {0, 1, 6, 7, 5, 8, 13, 9, 12, 16, 3, 2}, -1}},
      {kAdapterHK, 10, {TRUE, TRUE, FALSE, {7, 10, 3, 2, 5, 4, 6, 12}, -1}},
      {kAdapterHK, 17, {TRUE, TRUE, FALSE, {7, 10, 3, 2, 5, 4, 1, 8, 0, 12}, -1}},
  };
  return rows;
}

struct CKindRow {
  int nMarket;
  int nMode;
  QuickItemKinds kinds;
};
const std::vector<CKindRow>& KindRows() {
  // The order of the rows matters here for the same reason. Trimming is on in the three -1 rows
  // alone, so modes 2, 14 and 15 and the match modes keep their trailing zeros.
  static const std::vector<CKindRow> rows = {
      {kAdapterStock, -1, {FALSE, {7, 11}, TRUE}}, {kAdapterStock, 2, {FALSE, {7, 11}, FALSE}},
      {kAdapterStock, 1, {TRUE, {7}, FALSE}},      {kAdapterStock, 16, {TRUE, {7}, FALSE}},
      {kAdapterFutOpt, -1, {FALSE, {5, 9}, TRUE}}, {kAdapterFutOpt, 15, {FALSE, {5, 9}, FALSE}},
      {kAdapterFutOpt, 12, {TRUE, {7}, FALSE}},    {kAdapterFutOpt, 18, {TRUE, {7}, FALSE}},
      {kAdapterHK, -1, {FALSE, {9, 14}, TRUE}},    {kAdapterHK, 14, {FALSE, {9, 14}, FALSE}},
      {kAdapterHK, 10, {TRUE, {7}, FALSE}},        {kAdapterHK, 17, {TRUE, {7}, FALSE}},
  };
  return rows;
}

// The row of the mode, else the market's first row.
template <class Row>
const Row* RowOf(const std::vector<Row>& rows, int nMarket, int nMode) {
  // Futures/options with mode 15 returns from inside the loop at the exact row; with mode 11 the
  // loop runs out and the market's -1 row comes back. A market without rows gives null, which the
  // callers turn into a default plan.
  const Row* first = nullptr;
  for (const Row& row : rows) {
    if (row.nMarket != nMarket) continue;
    if (!first) first = &row;
    if (row.nMode == nMode) return &row;
  }
  return first;
}

}  // namespace

bool IsQuickOrderGridMode(int nMode) {
  return Has(std::begin(kOrderModes), std::end(kOrderModes), nMode);
}

bool IsQuickMatchGridMode(int nMode) {
  return Has(std::begin(kMatchModes), std::end(kMatchModes), nMode);
}

int GetQuickLayoutMode(int nMode) {
  // The conditional covers the whole or-expression: mode 14 stays 14, mode 5 becomes 0.
  return IsQuickOrderGridMode(nMode) || IsQuickMatchGridMode(nMode) ? nMode : 0;
}

int GetQuickPairedMode(int nMode) {
  // Both modes of a pair use the same grid and the same market, so switching changes columns and
  // trimming but neither of those: 9 gives 14, and 14 gives 9 again.
  for (const auto& pair : kModePairs) {
    if (pair[0] == nMode) return pair[1];
    if (pair[1] == nMode) return pair[0];
  }
  return nMode;
}

int GetQuickModeMarket(int nMode) {
  // A mode added here must also go into kOrderModes or kMatchModes, or GetQuickLayoutMode turns it
  // into 0 before a layout is chosen.
  switch (nMode) {
    case 0:
    case 1:
    case 2:
    case 16:
      return kAdapterStock;
    case 11:
    case 12:
    case 15:
    case 18:
      return kAdapterFutOpt;
    case 9:
    case 10:
    case 14:
    case 17:
      return kAdapterHK;
    default:
      return -1;
  }
}

QuickColumnPlan GetQuickColumnPlan(int nMarket, int nMode) {
  const CColumnRow* row = RowOf(ColumnRows(), nMarket, nMode);
  return row ? row->plan : QuickColumnPlan{};
}

QuickItemKinds GetQuickItemKinds(int nMarket, int nMode) {
  const CKindRow* row = RowOf(KindRows(), nMarket, nMode);
  return row ? row->kinds : QuickItemKinds{};
}

void ApplyQuickColumns(CQotReportCtrl* pGrid, int nMarket, const QuickColumnPlan& plan,
                       BOOL bSimulated) {
  if (!pGrid || !pGrid->GetSafeHwnd()) return;
  CXTPReportColumns* columns = pGrid->GetColumns();
  if (plan.bHideAll)
    for (int i = 0; i < columns->GetCount(); ++i) columns->GetAt(i)->SetVisible(FALSE);
  const std::vector<ReportColumnDef> table = GetQuickQueryColumns(nMarket, plan.bMatch);
  int position = 0;
  // The position advances for found columns only, so a missing item leaves no gap: with 7, 3, 4
  // listed and no item 3 in the grid, item 7 goes to position 0 and item 4 to 1. A listed column
  // that stays hidden still takes up its position.
  for (int item : plan.columns) {
    // Without hiding, a grid with fewer columns than the list ends the walk.
    if (!plan.bHideAll && position >= columns->GetCount()) break;
    // Looked up by item index on every turn, since each move shifts the positions of the other
    // columns.
    CXTPReportColumn* col = columns->Find(item);
    if (!col) continue;
    bool shown = true;
    if (plan.bByTable) {
      const auto def = std::find_if(table.begin(), table.end(), [item](const ReportColumnDef& d) {
        return d.nItemIndex == item;
      });
      shown = def != table.end() && def->bVisible;
    }
    // The simulation rule comes last so that it overrides the plan and the table. The value -1
    // matches no listed item, so such plans hide nothing extra.
    if (bSimulated && item == plan.nSimHidden) shown = false;
    col->SetVisible(shown);
    columns->MoveColumn(columns->IndexOf(col), position++);
  }
  pGrid->AdjustLayout();
}

void ApplyQuickItemKinds(CQotReportCtrl* pGrid, const QuickItemKinds& kinds) {
  if (!pGrid) return;
  CXTPReportRecords* records = pGrid->GetRecords();
  const bool virtualMode = records->IsVirtualMode();
  // In virtual mode one record stands for every row, so setting its items once covers the whole
  // grid.
  const int count = virtualMode ? 1 : records->GetCount();
  for (int r = 0; r < count; ++r) {
    CXTPReportRecord* record = virtualMode ? records->GetVirtualRecord() : records->GetAt(r);
    if (!record) continue;
    for (int item : kinds.items) {
      if (item >= record->GetItemCount()) continue;
      // An item that is not of the number class fails the cast and is left as it is.
      if (auto* number = dynamic_cast<CQuickRecordItemNumber*>(record->GetItem(item)))
        number->SetTrimZeros(kinds.bTrim);
    }
  }
}

// ---- The layout objects ----

namespace {

constexpr UINT kQuickCaptionText = 51041;
constexpr int kRowGap = 5;
constexpr int kAccountMinWidth = 10;
constexpr int kAccountMaxWidth = 212;
constexpr DWORD kQuickGridStyle = 0x50810115;
constexpr int kQuickHeaderLines = 19;

enum class Shown { kNo, kYes, kOrderModes, kMatchModes };
struct CRowControl {
  int nRow;
  int nId;
  Shown shown;
  Shown enabled;
};
// The order of the entries is their order within the row. The caption, the label and the three
// market buttons are never shown but stay in the row, because Init and Relayout set a control's
// enabled state through its entry.
constexpr CRowControl kRowControls[] = {
    {1, kQuickCaptionId, Shown::kNo, Shown::kNo},
    {1, 1178, Shown::kNo, Shown::kYes},
    {1, 1179, Shown::kNo, Shown::kYes},
    {1, 1180, Shown::kNo, Shown::kNo},
    {1, kQuickLabelId, Shown::kNo, Shown::kNo},
    {1, kQuickAccountBoxId, Shown::kYes, Shown::kYes},
    {1, kQuickQueryButtonId, Shown::kYes, Shown::kYes},
    {1, kQuickSelectMenuId, Shown::kOrderModes, Shown::kOrderModes},
    {1, kQuickCancelId, Shown::kOrderModes, Shown::kOrderModes},
    {1, kQuickNoticeIconId, Shown::kYes, Shown::kYes},
    {1, kQuickModeButtonId, Shown::kYes, Shown::kYes},
    {2, kQuickOrderGridId, Shown::kOrderModes, Shown::kOrderModes},
    {2, kQuickMatchGridId, Shown::kMatchModes, Shown::kMatchModes},
};

BOOL Holds(Shown s, int nMode) {
  switch (s) {
    case Shown::kYes:
      return TRUE;
    case Shown::kOrderModes:
      return IsQuickOrderGridMode(nMode) ? TRUE : FALSE;
    case Shown::kMatchModes:
      return IsQuickMatchGridMode(nMode) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

CWnd* ControlOf(CWnd* pDlg, int nId) { return pDlg ? pDlg->GetDlgItem(nId) : nullptr; }

// The result is in the dialog's client coordinates. A missing dialog, control or window gives the
// default rectangle, so callers need no check of their own.
CRect ClientRectOf(CWnd* pDlg, CWnd* pCtrl) {
  CRect rc;
  if (!pDlg || !pCtrl || !pCtrl->GetSafeHwnd()) return rc;
  pCtrl->GetWindowRect(&rc);
  pDlg->ScreenToClient(&rc);
  return rc;
}

}  // namespace

void CQuickReportLayoutBase::ApplyColumns() {
  // Without a host the market becomes -1 and nothing is applied.
  switch (m_pHost ? m_pHost->GetLayoutMarket() : -1) {
    case kAdapterStock:
      OrderColumnsStock();
      break;
    case kAdapterFutOpt:
      OrderColumnsFutOpt();
      break;
    case kAdapterHK:
      OrderColumnsHK();
      break;
    default:
      break;
  }
}

void CQuickReportLayoutBase::ApplyItemKinds() {
  switch (m_pHost ? m_pHost->GetLayoutMarket() : -1) {
    case kAdapterStock:
      SetItemKindsStock();
      break;
    case kAdapterFutOpt:
      SetItemKindsFutOpt();
      break;
    case kAdapterHK:
      SetItemKindsHK();
      break;
    default:
      break;
  }
}

void CQuickReportLayout::swap(CQuickReportLayout& other) noexcept {
  std::swap(m_pHost, other.m_pHost);
  std::swap(m_nMode, other.m_nMode);
  std::swap(m_rcBand, other.m_rcBand);
}

void CQuickReportLayout::BuildRows() {
  CWnd* dlg = m_pHost->GetLayoutDialog();
  CCtrlLayoutRow rows[2] = {CCtrlLayoutRow(kRowGap), CCtrlLayoutRow(kRowGap)};
  // The rows are built locally and added to the host afterwards. Row numbers count from 1, hence
  // the index nRow - 1. The shown and enabled flags are worked out once for this object's mode, so
  // another mode needs its own rows.
  for (const CRowControl& c : kRowControls) {
    CCtrlLayoutItem item;
    item.Init(dlg, c.nId, Holds(c.shown, m_nMode), Holds(c.enabled, m_nMode), 0);
    if (c.nId == kQuickAccountBoxId) {
      item.SetMinWidth(kAccountMinWidth);
      item.SetMaxWidth(kAccountMaxWidth);
    }
    rows[c.nRow - 1].Add(item);
  }
  for (const CCtrlLayoutRow& row : rows) m_pHost->GetControlRows().Add(row);
}

void CQuickReportLayout::CreateMissingGrids() {
  CWnd* dlg = m_pHost->GetLayoutDialog();
  for (BOOL match : {FALSE, TRUE}) {
    CQotReportCtrl* grid = m_pHost->GetLayoutGrid(match);
    CWnd* place = m_pHost->GetGridPlaceholder(match);
    if (!grid || grid->GetSafeHwnd() || !place || !place->GetSafeHwnd()) continue;
    // Tests the placeholder's own style bit rather than IsWindowVisible, which is false as long as
    // a parent is hidden, as it can be while the dialog is being created. The placeholder of the
    // other grid lacks the bit and is kept.
    if (!(place->GetStyle() & WS_VISIBLE)) continue;
    // The rectangle has to be read before the placeholder is destroyed; the grid then gets the
    // same control id, so lookups by id find the grid from there on.
    const CRect rc = ClientRectOf(dlg, place);
    const UINT id = match ? kQuickMatchGridId : kQuickOrderGridId;
    // The grid takes the placeholder's id and place.
    place->DestroyWindow();
    if (!grid->CreateReport(dlg, id, rc, 16, 16, 76, kQuickGridStyle)) continue;
    grid->SetReportHeader(new CCustomReportHeader(grid, grid->GetColumns(), kQuickHeaderLines));
    grid->SetNotifyItemMetrics(TRUE);
  }
}

void CQuickReportLayout::SetCaption() {
  if (CWnd* caption = ControlOf(m_pHost->GetLayoutDialog(), kQuickCaptionId))
    caption->SetWindowText(win::LoadStringText(kQuickCaptionText).c_str());
}

void CQuickReportLayout::Init() {
  // Grids that already have a window are emptied first, so no row is left from the source pair
  // that MakeSourcePair replaces below.
  for (BOOL match : {FALSE, TRUE}) {
    CQotReportCtrl* grid = m_pHost->GetLayoutGrid(match);
    if (grid && grid->GetSafeHwnd()) m_pHost->ClearGrid(grid);
  }
  CreateMissingGrids();
  SetCaption();
  CWnd* dlg = m_pHost->GetLayoutDialog();
  int market = 0;
  for (CCtrlLayoutRow& row : m_pHost->GetControlRows().GetRows()) {
    for (const CCtrlLayoutItem& item : row.GetItems()) {
      CWnd* ctrl = ControlOf(dlg, item.GetCtrlID());
      if (!ctrl) continue;
      // This pass disables and hides but never enables or shows, because the controls were just
      // created in the opposite state. Relayout has to set both directions.
      if (!item.IsEnabled()) {
        ctrl->EnableWindow(FALSE);
        if (item.GetCtrlID() == 1178 || item.GetCtrlID() == 1179) market = 2;
        if (item.GetCtrlID() == 1180) market = 0;
      }
      if (!item.IsVisible()) ctrl->ShowWindow(SW_HIDE);
    }
  }
  // The market is stored before the source pair is made, because making the pair ends with
  // ApplyColumns, which asks the host for the market.
  m_pHost->SetLayoutMarket(market);
  m_pHost->AnchorBand();
  m_pHost->MakeSourcePair(market);
}

void CQuickReportLayout::Relayout() {
  // BuildRows appends, so the old rows have to go first or every control would be listed twice.
  m_pHost->GetControlRows().RemoveAll();
  BuildRows();
  CreateMissingGrids();
  SetCaption();
  CWnd* dlg = m_pHost->GetLayoutDialog();
  for (CCtrlLayoutRow& row : m_pHost->GetControlRows().GetRows()) {
    for (const CCtrlLayoutItem& item : row.GetItems()) {
      CWnd* ctrl = ControlOf(dlg, item.GetCtrlID());
      if (!ctrl) continue;
      ctrl->EnableWindow(item.IsEnabled());
      ctrl->ShowWindow(item.IsVisible() ? SW_SHOW : SW_HIDE);
    }
  }
  m_pHost->AnchorBand();
  // Columns and item flags come last, when the grids have their windows; without a window both
  // calls leave the grid alone.
  ApplyColumns();
  ApplyItemKinds();
}

CRect CQuickReportLayout::PlaceGrids(const CRect& rcGiven) {
  CWnd* dlg = m_pHost->GetLayoutDialog();
  // The band's height is the fallback for a host without rows; otherwise the height reported by
  // the first row counts. A client area of 400 by 200 with a height of 24 leaves the grid the
  // rectangle 0, 24, 400, 200.
  m_rcBand = ClientRectOf(dlg, ControlOf(dlg, kQuickBandId));
  int height = m_rcBand.Height();
  if (CCtrlLayoutRow* first = m_pHost->GetControlRows().GetRow(0))
    height = first->SpreadWidth(rcGiven, dlg);
  CRect rc = rcGiven;
  rc.top += height;
  // In a pane lower than the row the top passes the bottom, for example 24 against 20. Zeroing the
  // rectangle keeps a negative height away from MoveWindow.
  if (rc.IsRectEmpty()) rc.SetRectEmpty();
  CQotReportCtrl* grid = nullptr;
  if (IsQuickOrderGridMode(m_nMode)) grid = m_pHost->GetLayoutGrid(FALSE);
  if (IsQuickMatchGridMode(m_nMode)) grid = m_pHost->GetLayoutGrid(TRUE);
  if (grid && grid->GetSafeHwnd()) {
    grid->MoveWindow(&rc, TRUE);
    rc.SetRectEmpty();
  }
  return rc;
}

void CQuickReportLayout::OrderColumns(int nMarket) {
  const QuickColumnPlan plan = GetQuickColumnPlan(nMarket, m_nMode);
  // The plan's own flag picks the grid, not the mode. If the mode has no row for this market, the
  // fallback is an order plan and the order grid is the one arranged.
  ApplyQuickColumns(m_pHost->GetLayoutGrid(plan.bMatch), nMarket, plan, m_pHost->IsSimulated());
}

void CQuickReportLayout::SetItemKinds(int nMarket) {
  const QuickItemKinds kinds = GetQuickItemKinds(nMarket, m_nMode);
  CQotReportCtrl* grid = m_pHost->GetLayoutGrid(kinds.bMatch);
  if (grid && grid->GetSafeHwnd()) ApplyQuickItemKinds(grid, kinds);
}
