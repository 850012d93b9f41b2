#include "qo/bidask/BidAskSplitWnd.h"

#include <utility>

#include "qo/base/AppWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/MainFrameHost.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneWnd.h"
#include "qo/bidask/BidAskChart.h"
#include "qo/bidask/BidAskDataSource.h"
#include "qo/bidask/BidAskModeData.h"
#include "qo/bidask/BidAskQuoteTable.h"
#include "qo/bidask/BidAskDetail.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNCREATE(CBidAskSplitWnd, CPaneSplitWnd)

namespace {

using bidask::detail::kSlotBackground;
constexpr int kBorderPenWidth = 3;
// Below this size the window is being laid out, not dragged.
constexpr int kMinTrackSize = 4;

CBidAskChart* AsChart(CWnd* pWnd) { return DYNAMIC_DOWNCAST(CBidAskChart, pWnd); }
CBidAskQuoteTable* AsTable(CWnd* pWnd) { return DYNAMIC_DOWNCAST(CBidAskQuoteTable, pWnd); }

}  // namespace

// ---- What the window reads ----

CPaneWnd* CBidAskSplitWnd::GetPane() { return GetBidAskPane(this); }

CBidAskModeData* CBidAskSplitWnd::GetSettings() {
  CPaneWnd* pane = GetPane();
  return pane ? DYNAMIC_DOWNCAST(CBidAskModeData, pane->GetModeData(CBidAskModeData::kModeId))
              : nullptr;
}

COLORREF CBidAskSplitWnd::GetColor(int nSlot) {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  CColorScheme* colors = frame ? frame->GetColorTable() : nullptr;
  return colors ? colors->GetColor(nSlot) : 0;
}

CRuntimeClass* CBidAskSplitWnd::GetChildClass(BOOL bChart) {
  // The pane's class list with the chart names both classes: chart, then table.
  if (IBidAskDataSource* source = GetBidAskDataSource(this)) {
    CRuntimeClass** list = source->GetChildClassList(0);
    if (list && list[0] && list[1]) return bChart ? list[0] : list[1];
  }
  return bChart ? RUNTIME_CLASS(CBidAskChart) : RUNTIME_CLASS(CBidAskQuoteTable);
}

CBidAskChart* CBidAskSplitWnd::GetChart() {
  CBidAskModeData* settings = GetSettings();
  if (!settings || !settings->GetShowChart()) return nullptr;
  return AsChart(GetPaneWnd(0));
}

CBidAskQuoteTable* CBidAskSplitWnd::GetTable() {
  CBidAskModeData* settings = GetSettings();
  if (!settings || !settings->GetShowTable()) return nullptr;
  const int index = settings->GetShowChart() && GetPaneCount() == 2 ? 1 : 0;
  return AsTable(GetPaneWnd(index));
}

// ---- Panes ----

void CBidAskSplitWnd::ShowPanes(int bChart, int bTable, int bHasChart, int bHasTable) {
  CBidAskModeData* settings = GetSettings();
  if (!settings || !m_hWnd) return;
  const int count = GetPaneCount();
  // With one pane: whether it is the kind the pane says exists.
  auto singleMatches = [&] {
    CWnd* pane = GetPaneWnd(0);
    if (bHasChart) return AsChart(pane) != nullptr;
    if (bHasTable) return AsTable(pane) != nullptr;
    return false;
  };
  if (bChart && bTable) {
    if (count == 1) AddPane(GetPaneWnd(0), settings);
  } else if (bChart) {
    if (count == 2) {
      Merge(0, QO_MERGE_BOTTOM);
    } else if (count == 1 && singleMatches()) {
      AddPane(GetPaneWnd(0), settings);
      Merge(0, QO_MERGE_BOTTOM);
    }
  } else if (bTable) {
    if (count == 2) {
      Merge(1, QO_MERGE_TOP);
    } else if (count == 1 && singleMatches()) {
      AddPane(GetPaneWnd(0), settings);
      Merge(1, QO_MERGE_TOP);
    }
  }
  RefreshPanes();
  for (int i = 0; i < GetPaneCount(); ++i)
    if (CWnd* pane = GetPaneWnd(i)) pane->Invalidate();
}

void CBidAskSplitWnd::AddPane(CWnd* pExisting, CBidAskModeData* pSettings) {
  const int index = FindPane(pExisting);
  if (index < 0 || !CanSplit(index, QO_SPLIT_HORZ)) return;
  const BOOL existingIsTable = AsTable(pExisting) != nullptr;
  CRect oldArea = GetPaneRect(index);
  SetPaneClass(GetChildClass(existingIsTable));
  if (!Split(index, QO_SPLIT_HORZ, pSettings)) return;
  // The new window went below the existing one; a chart belongs on top.
  if (existingIsTable && GetPaneCount() >= 2) std::swap(m_hPanes[0], m_hPanes[1]);
  SetPaneWindowPos(0);
  SetPaneWindowPos(1);
  ResortPanes();
  oldArea.InflateRect(1, 1);
  InvalidateRect(&oldArea);
  SaveLastArea();
}

void CBidAskSplitWnd::RefreshPanes() {
  for (int i = 0; i < GetPaneCount(); ++i) {
    CWnd* pane = GetPaneWnd(i);
    if (CBidAskQuoteTable* table = AsTable(pane)) {
      table->ResetToNewest();
      table->Invalidate();
    } else if (CBidAskChart* chart = AsChart(pane)) {
      chart->Recalc();
      chart->Invalidate();
    }
  }
}

// ---- Notices ----

void CBidAskSplitWnd::ResetChartCursor(CBidAskChart* pChart) {
  pChart->MoveToolCursor(0, 0, 0.0, 0, 0);
  pChart->Recalc();
  pChart->Invalidate();
  pChart->HideToolCursor();
}

void CBidAskSplitWnd::InvalidateNotice(CWnd* pWnd, const CRect& rc) {
  if (rc.IsRectEmpty()) return;
  CPaneWnd* pane = GetPane();
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  // While the page's split bar is dragged the page repaints the pane once it is let go.
  if (view && view->GetSplitInfo())
    pane->SetState(1);
  else
    pWnd->InvalidateRect(&rc);
}

void CBidAskSplitWnd::OnDataNotice(int nType, const void* /*pData*/) {
  CBidAskModeData* settings = GetSettings();
  if (!settings) return;
  if (nType == MVS_ExchChange || nType == MVS_Sunrise) {
    if (CBidAskQuoteTable* table = GetTable()) {
      table->ResetToNewest();
      table->Invalidate();
    }
    if (CBidAskChart* chart = GetChart()) ResetChartCursor(chart);
    return;
  }
  if (nType < MVS_SymbolChange || nType > MVS_SymbolTickListChange) return;
  if (CBidAskQuoteTable* table = GetTable()) {
    if (nType == MVS_SymbolTickListChange) {
      table->ResetToNewest();
      table->Invalidate();
    } else {
      CRect rc;
      table->OnDataNotice(&rc);
      InvalidateNotice(table, rc);
    }
  }
  if (CBidAskChart* chart = GetChart()) {
    CRect rc;
    chart->OnDataNotice(nType, &rc);
    InvalidateNotice(chart, rc);
  }
}

void CBidAskSplitWnd::ApplyFreqChange() {
  if (!GetSettings()) return;
  if (CBidAskQuoteTable* table = GetTable()) {
    table->ScrollToNewest();
    table->Invalidate();
  }
  if (CBidAskChart* chart = GetChart()) {
    chart->Recalc();
    chart->ResyncToolCursor();
    chart->Invalidate();
  }
}

void CBidAskSplitWnd::ApplyTypeChange() {
  if (!GetSettings()) return;
  for (int i = 0; i < GetPaneCount(); ++i)
    if (CBidAskChart* chart = AsChart(GetPaneWnd(i))) ResetChartCursor(chart);
}

void CBidAskSplitWnd::UpdatePanesNow() {
  for (int i = 0; i < GetPaneCount(); ++i) {
    if (CWnd* pane = GetPaneWnd(i)) {
      pane->Invalidate();
      pane->UpdateWindow();
    }
  }
}

void CBidAskSplitWnd::ReloadAll() {
  if (!GetSettings()) return;
  if (CBidAskQuoteTable* table = GetTable()) table->ResetToNewest();
  if (CBidAskChart* chart = GetChart()) {
    chart->Recalc();
    int value = 0;
    int date = 0;
    int row = 0;
    if (chart->GetLastAnchor(&value, &date, &row)) {
      chart->MoveToolCursor(1, 0, value, date, row);
      chart->ShowToolCursor(1, 1);
      chart->SetCursorAtLastBar(TRUE);
    }
  }
  UpdatePanesNow();
}

void CBidAskSplitWnd::Reload() {
  IBidAskDataSource* source = GetBidAskDataSource(this);
  if (!source || !GetSettings()) return;
  source->ClearRows();
  UpdatePanesNow();
  if (CBidAskQuoteTable* table = GetTable()) {
    table->ResetToNewest();
    table->Invalidate();
  }
  if (CBidAskChart* chart = GetChart()) ResetChartCursor(chart);
  UpdatePanesNow();
}

void CBidAskSplitWnd::OnColorChanged() {
  if (!GetSettings()) return;
  if (CBidAskChart* chart = GetChart()) chart->OnColorChanged();
  if (CBidAskQuoteTable* table = GetTable()) table->OnColorChanged();
  Invalidate();
}

void CBidAskSplitWnd::OnFontChanged() {
  if (!GetSettings()) return;
  if (CBidAskChart* chart = GetChart()) chart->OnFontChanged();
  if (CBidAskQuoteTable* table = GetTable()) table->OnFontChanged();
  Invalidate();
}

void CBidAskSplitWnd::OnPaneSelect(int bSelect) {
  if (!bSelect || !GetSettings()) return;
  for (int i = 0; i < GetPaneCount(); ++i) {
    if (CBidAskChart* chart = AsChart(GetPaneWnd(i))) {
      chart->CancelToolDrag();
      chart->ActivateTool();
      chart->MoveToolCursorToLast(TRUE);
    }
  }
}

void CBidAskSplitWnd::CancelToolDrags() {
  if (!GetSettings()) return;
  for (int i = 0; i < GetPaneCount(); ++i) {
    CBidAskChart* chart = AsChart(GetPaneWnd(i));
    CToolMgr* mgr = chart ? chart->GetToolMgr() : nullptr;
    if (!mgr || !mgr->IsToolActive() || mgr->GetActivePane() != chart) continue;
    chart->CancelToolDrag();
    chart->ActivateTool();
  }
}

// ---- Window ----

BOOL CBidAskSplitWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CPaneSplitWnd::PreCreateWindow(cs);
}

void CBidAskSplitWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  CPaneSplitWnd::OnLButtonUp(nFlags, point);
  CBidAskModeData* settings = GetSettings();
  if (settings && GetPaneCount() == 2)
    settings->SetTopDownSize(GetPaneRect(0).Height(), GetPaneRect(1).Height());
}

void CBidAskSplitWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CPaneWnd* pane = GetPane();
  CRect rc;
  GetClientRect(&rc);
  if (!pane || !pane->IsUpdatePending() || rc.Width() <= kMinTrackSize ||
      rc.Height() <= kMinTrackSize)
    return;
  CPaneSplitWnd::OnMouseMove(nFlags, point);
}

BOOL CBidAskSplitWnd::OnEraseBkgnd(CDC* pDC) {
  if (GetPaneCount() >= 1 && pDC) {
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetColor(kSlotBackground));
    rc.DeflateRect(1, 1);
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  }
  return TRUE;
}

void CBidAskSplitWnd::OnDrawPaneBorder(CDC* pDC, CWnd* /*pPane*/, const CRect& rc) {
  if (!pDC) return;
  const COLORREF background = GetColor(kSlotBackground);
  CPen pen(PS_SOLID, kBorderPenWidth, background);
  CPen* oldPen = pDC->SelectObject(&pen);
  CRect frame = rc;
  frame.InflateRect(1, 1);
  pDC->Draw3dRect(&frame, background, GetSysColor(COLOR_HIGHLIGHT));
  pDC->MoveTo(rc.right, rc.top);
  pDC->LineTo(rc.right, rc.bottom);
  CRect client;
  GetClientRect(&client);
  if (rc.bottom + GetBorderWidth() >= client.bottom) {
    pDC->MoveTo(rc.left, rc.bottom);
    pDC->LineTo(rc.right, rc.bottom);
  }
  pDC->SelectObject(oldPen);
}
