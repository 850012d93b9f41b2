// What the trade report pane's three layouts share: the control rows, the grids' creation, the
// control states, the top rows' placing and the columns and cells by market.

#include "qo/trade/TradeReportLayout.h"

#include <algorithm>

#include "qo/base/CtrlLayout.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/trade/TradeReportLayoutRules.h"
#include "qo/trade/TradeReportPaneColumns.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "win/Module.h"
#include "win/Wnd.h"

namespace trlayout {

// The row-layout values of the pane's controls.
constexpr int kComboMinWidth = 10;
constexpr int kComboMaxWidth = 212;
constexpr int kAlignRight = 2;
constexpr int kCloseSize = 14;
constexpr UINT kOrdersCaption = 51041;
constexpr UINT kSplitCaption = 51040;

}  // namespace trlayout

CWnd* CTradeReportLayout::GetPane() const { return m_pImpl ? m_pImpl->GetOwner() : nullptr; }

CTradeReportModeData* CTradeReportLayout::GetModeData() const {
  return m_pImpl ? m_pImpl->GetModeData() : nullptr;
}

CRect CTradeReportLayout::GetClientRect() const {
  CRect rc;
  CWnd* pane = GetPane();
  if (pane && pane->GetSafeHwnd()) pane->GetClientRect(&rc);
  return rc;
}

CRect CTradeReportLayout::GetControlRect(int nId) const {
  CWnd* ctrl = m_pImpl ? m_pImpl->GetControl(nId) : nullptr;
  CWnd* pane = GetPane();
  if (!ctrl || !ctrl->GetSafeHwnd() || !pane) return CRect();
  CRect rc;
  ctrl->GetWindowRect(&rc);
  pane->ScreenToClient(&rc);
  return rc;
}

void CTradeReportLayout::MoveControl(int nId, const CRect& rc) {
  CWnd* ctrl = m_pImpl ? m_pImpl->GetControl(nId) : nullptr;
  if (ctrl && ctrl->GetSafeHwnd()) ctrl->MoveWindow(rc.left, rc.top, rc.Width(), rc.Height());
}

void CTradeReportLayout::StoreControlRows(const std::vector<std::vector<int>>& rows) {
  CCtrlLayout& layout = m_pImpl->GetRowLayout();
  layout.RemoveAll();
  for (const std::vector<int>& ids : rows) {
    CCtrlLayoutRow row;
    for (int id : ids) {
      BOOL visible = TRUE, enabled = TRUE;
      m_pImpl->GetControlState(id, visible, enabled);
      m_pImpl->SetControlState(id, visible, enabled);
      CCtrlLayoutItem item;
      item.Init(GetPane(), id, visible, enabled, 0);
      if (id == CTradeReportPaneImpl::kAccountCombo) {
        item.SetMinWidth(trlayout::kComboMinWidth);
        item.SetMaxWidth(trlayout::kComboMaxWidth);
      }
      if (id == CTradeReportPaneImpl::kCloseButton ||
          (GetIndex() == 1 && id == CTradeReportPaneImpl::kNewsIcon))
        item.SetGroup(trlayout::kAlignRight);
      if (id == CTradeReportPaneImpl::kCloseButton && GetIndex() != 1) {
        const CRect& rc = item.GetRect();
        item.SetMinWidth(trlayout::kCloseSize);
        item.SetMaxWidth(trlayout::kCloseSize);
        item.SetRect(
            CRect(rc.left, rc.top, rc.left + trlayout::kCloseSize, rc.top + trlayout::kCloseSize));
      }
      row.Add(item);
    }
    layout.Add(row);
  }
}

void CTradeReportLayout::CreateGrids(BOOL bClear) {
  for (int id : {static_cast<int>(CTradeReportPaneImpl::kOrderGrid),
                 static_cast<int>(CTradeReportPaneImpl::kMatchGrid)}) {
    auto* grid = static_cast<CQotReportCtrl*>(m_pImpl->GetControl(id));
    if (grid->GetSafeHwnd()) {
      if (bClear) m_pImpl->ClearGrid(grid);
    } else {
      m_pImpl->CreateGrid(id);
    }
  }
}

void CTradeReportLayout::SetCaptionText() {
  CWnd* caption = m_pImpl->GetControl(CTradeReportPaneImpl::kCaption);
  if (caption && caption->GetSafeHwnd())
    caption->SetWindowText(
        win::LoadStringText(GetIndex() == 0 ? trlayout::kOrdersCaption : trlayout::kSplitCaption)
            .c_str());
}

void CTradeReportLayout::ApplyControlStates() {
  for (const auto& [id, state] : m_pImpl->GetControlStates()) {
    CWnd* ctrl = m_pImpl->GetControl(id);
    if (!ctrl || !ctrl->GetSafeHwnd()) continue;
    ctrl->EnableWindow(state.second);
    ctrl->ShowWindow(state.first ? SW_SHOW : SW_HIDE);
  }
}

void CTradeReportLayout::Init() {
  CreateGrids(TRUE);
  SetCaptionText();
  int installed = m_pImpl->GetInstalledMarket();
  for (const auto& [id, state] : m_pImpl->GetControlStates()) {
    CWnd* ctrl = m_pImpl->GetControl(id);
    if (!state.second) {
      if (ctrl && ctrl->GetSafeHwnd()) ctrl->EnableWindow(FALSE);
      if (id == CTradeReportPaneImpl::kTabStock || id == CTradeReportPaneImpl::kTabFutOpt)
        installed = kTradeReportHK;
      else if (id == CTradeReportPaneImpl::kTabHK)
        installed = kTradeReportStock;
    }
    if (!state.first && ctrl && ctrl->GetSafeHwnd()) ctrl->ShowWindow(SW_HIDE);
  }
  m_pImpl->SetMarket(installed);
  m_pImpl->ReinstallMarketGrids();
}

void CTradeReportLayout::Apply() {
  m_pImpl->ClearControlStates();
  BuildControlRows();
  CreateGrids(FALSE);
  SetCaptionText();
  ApplyControlStates();
  ArrangeColumns();
  AdjustCells();
}

CRect CTradeReportLayout::PlaceTopRows(const CRect& rect, int nRows) {
  CCtrlLayout& layout = m_pImpl->GetRowLayout();
  const CRect rcArea = GetControlRect(GetTopAreaControl());
  CRect rest = rect;
  for (int n = 0; n < nRows; ++n) {
    // Row 2 of the stacked layout falls back to the height of its own placeholder.
    const int fallback =
        n == 0 ? rcArea.Height() : GetControlRect(CTradeReportPaneImpl::kSecondRow).Height();
    int height = fallback;
    if (CCtrlLayoutRow* row = layout.GetRow(n)) {
      // The tabs and the icon may have been shown or hidden since the rows were built.
      for (CCtrlLayoutItem& item : row->GetItems()) {
        BOOL visible = item.IsVisible(), enabled = item.IsEnabled();
        if (m_pImpl->GetControlState(item.GetCtrlID(), visible, enabled)) {
          item.SetVisible(visible);
          item.SetEnabled(enabled);
        }
      }
      height =
          row->SpreadWidth(CRect(rest.left, rest.top, rest.right, rest.top + fallback), GetPane());
    }
    rest.top += height;
    if (rest.top >= rest.bottom) {
      rest = CRect();
      break;
    }
  }
  m_rcTop = CRect(rect.left, rect.top, rect.right, rest.IsRectEmpty() ? rect.bottom : rest.top);
  return rest;
}

void CTradeReportLayout::ArrangeColumns() {
  switch (m_pImpl->GetMarket()) {
    case kTradeReportStock:
      ArrangeStockColumns();
      break;
    case kTradeReportFutOpt:
      ArrangeFutOptColumns();
      break;
    case kTradeReportHK:
      ArrangeHKColumns();
      break;
    default:
      break;
  }
}

void CTradeReportLayout::AdjustCells() {
  switch (m_pImpl->GetMarket()) {
    case kTradeReportStock:
      AdjustStockCells();
      break;
    case kTradeReportFutOpt:
      AdjustFutOptCells();
      break;
    case kTradeReportHK:
      AdjustHKCells();
      break;
    default:
      break;
  }
}

void CTradeReportLayout::ArrangeStockColumns() { ArrangeMarketColumns(kTradeReportStock); }
void CTradeReportLayout::ArrangeFutOptColumns() { ArrangeMarketColumns(kTradeReportFutOpt); }
void CTradeReportLayout::ArrangeHKColumns() { ArrangeMarketColumns(kTradeReportHK); }
void CTradeReportLayout::AdjustStockCells() { AdjustMarketCells(kTradeReportStock); }
void CTradeReportLayout::AdjustFutOptCells() { AdjustMarketCells(kTradeReportFutOpt); }
void CTradeReportLayout::AdjustHKCells() { AdjustMarketCells(kTradeReportHK); }

void CTradeReportLayout::ArrangeMarketColumns(int nMarket) {
  const BOOL simulated = m_pImpl->IsSimulated();
  for (BOOL match : {FALSE, TRUE}) {
    CQotReportCtrl* grid = match ? m_pImpl->GetMatchGrid() : m_pImpl->GetOrderGrid();
    if (!grid->GetSafeHwnd()) continue;
    const TradeReportColumnPlan plan =
        GetTradeReportColumnPlan(GetIndex(), nMarket, match, simulated);
    int count = 0;
    const ReportColumnDef* defs = GetTradeReportColumns(nMarket, match, &count);
    CXTPReportColumns* columns = grid->GetColumns();
    // Captions as the column set has them, then the layout's own.
    for (int i = 0; i < count; ++i)
      if (CXTPReportColumn* col = columns->Find(defs[i].nItemIndex))
        col->SetCaption(win::LoadStringText(defs[i].nCaption));
    if (plan.bHideAll) {
      for (int i = 0; i < columns->GetCount(); ++i) columns->GetAt(i)->SetVisible(FALSE);
      int position = 0;
      for (int item : plan.shown) {
        CXTPReportColumn* col = columns->Find(item);
        if (!col) continue;
        col->SetVisible(TRUE);
        columns->MoveColumn(columns->IndexOf(col), position++);
      }
    } else {
      int position = 0;
      for (int i = 0; i < count; ++i) {
        CXTPReportColumn* col = columns->Find(defs[i].nItemIndex);
        if (!col) continue;
        const bool hidden = std::find(plan.hidden.begin(), plan.hidden.end(), defs[i].nItemIndex) !=
                            plan.hidden.end();
        col->SetVisible(defs[i].bVisible && !hidden);
        columns->MoveColumn(columns->IndexOf(col), position++);
      }
    }
    if (plan.nCaptionColumn >= 0)
      if (CXTPReportColumn* col = columns->Find(plan.nCaptionColumn))
        col->SetCaption(win::LoadStringText(plan.nCaption));
    grid->AdjustLayout();
  }
}

void CTradeReportLayout::AdjustMarketCells(int nMarket) {
  CQotReportCtrl* grid = m_pImpl->GetOrderGrid();
  if (!grid->GetSafeHwnd()) return;
  const BOOL trim = GetTradeReportCellDisplay(GetIndex());
  const std::vector<int> positions = GetTradeReportAdjustedCells(nMarket);
  CXTPReportRecords* records = grid->GetRecords();
  // In virtual mode the one record stands for every row.
  const int count = records->IsVirtualMode() ? 1 : records->GetCount();
  for (int r = 0; r < count; ++r) {
    CXTPReportRecord* record = records->GetAt(r);
    if (!record) continue;
    for (int pos : positions)
      if (auto* number = dynamic_cast<CQuickRecordItemNumber*>(record->GetItem(pos)))
        number->SetTrimZeros(trim);
  }
}
