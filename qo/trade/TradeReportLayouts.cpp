// The three layouts of the trade report pane.

#include "qo/trade/TradeReportLayouts.h"

#include <algorithm>

#include "qo/trade/TradeReportLayoutRules.h"
#include "qo/trade/TradeReportModeData.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "win/Dc.h"
#include "win/Messages.h"
#include "win/Wnd.h"

namespace trlayouts {

using P = CTradeReportPaneImpl;

constexpr int kLabelIndent = 5;

}  // namespace trlayouts

// ---- Orders only ----

void CTradeReportLayoutOrders::BuildControlRows() {
  StoreControlRows(
      {{trlayouts::P::kCaption, trlayouts::P::kTabStock, trlayouts::P::kTabFutOpt,
        trlayouts::P::kTabHK, trlayouts::P::kLabelMatch, trlayouts::P::kAccountCombo,
        trlayouts::P::kQueryButton, trlayouts::P::kCheckMenuButton, trlayouts::P::kActionButton,
        trlayouts::P::kNewsIcon, trlayouts::P::kLayoutButton, trlayouts::P::kCloseButton},
       {trlayouts::P::kOrderGrid, trlayouts::P::kMatchGrid}});
  // The match grid has no place here: it is hidden rather than left standing under the order
  // grid at its last place.
  BOOL visible = TRUE, enabled = TRUE;
  m_pImpl->GetControlState(trlayouts::P::kMatchGrid, visible, enabled);
  m_pImpl->SetControlState(trlayouts::P::kMatchGrid, FALSE, enabled);
}

void CTradeReportLayoutOrders::Place(const CRect& rect) {
  m_rcOrder = PlaceTopRows(rect, 1);
  MoveControl(trlayouts::P::kOrderGrid, m_rcOrder);
}

// ---- The splitter ----

void CTradeReportSplitLayout::Paint(CDC* pDC) {
  if (!pDC || m_rcSplitter.IsRectEmpty()) return;
  if (IsVertical())
    pDC->FillSolidRect(m_rcSplitter.left + (m_rcSplitter.Width() - 2) / 2, m_rcSplitter.top, 2,
                       m_rcSplitter.Height(), RGB(0, 0, 0));
  else
    pDC->FillSolidRect(m_rcSplitter.left, m_rcSplitter.top + (m_rcSplitter.Height() - 2) / 2,
                       m_rcSplitter.Width(), 2, RGB(0, 0, 0));
}

void CTradeReportSplitLayout::MouseDown(UINT, int x, int y) {
  CWnd* pane = GetPane();
  if (!pane || !m_rcSplitter.PtInRect(CPoint(x, y))) return;
  pane->SetCapture();
  ::SetCursor(::LoadCursor(nullptr, IsVertical() ? IDC_SIZEWE : IDC_SIZENS));
}

void CTradeReportSplitLayout::MouseMove(UINT, int x, int y) {
  CWnd* pane = GetPane();
  if (!pane) return;
  if (m_rcSplitter.PtInRect(CPoint(x, y)))
    ::SetCursor(::LoadCursor(nullptr, IsVertical() ? IDC_SIZEWE : IDC_SIZENS));
  if (CWnd::GetCapture() != pane) return;
  DragTo(x, y);
  pane->Invalidate();
  pane->UpdateWindow();
  m_bRatioKnown = TRUE;
  StoreRatio();
}

// ---- Stacked ----

void CTradeReportLayoutStacked::BuildControlRows() {
  StoreControlRows(
      {{trlayouts::P::kCaption, trlayouts::P::kTabStock, trlayouts::P::kTabFutOpt,
        trlayouts::P::kTabHK, trlayouts::P::kNewsIcon, trlayouts::P::kCloseButton},
       {trlayouts::P::kAccountCombo, trlayouts::P::kQueryButton, trlayouts::P::kCheckMenuButton,
        trlayouts::P::kActionButton, trlayouts::P::kLayoutButton},
       {trlayouts::P::kOrderGrid},
       {trlayouts::P::kLabelMatch},
       {trlayouts::P::kMatchGrid}});
}

BOOL CTradeReportLayoutStacked::PreSize() {
  CTradeReportModeData* data = GetModeData();
  const double ratio = data ? data->GetStackedRatio() : 0;
  m_bRatioKnown = ratio > 0;
  if (m_bRatioKnown) m_rcSplitter = TradeReportStackedSplitter(GetClientRect(), ratio);
  return TRUE;
}

BOOL CTradeReportLayoutStacked::StoreRatio() {
  CTradeReportModeData* data = GetModeData();
  if (!data) return FALSE;
  data->SetStackedRatio(TradeReportSplitterRatio(m_rcSplitter.top, GetClientRect().Height()));
  return TRUE;
}

void CTradeReportLayoutStacked::PlaceMatchLabel(const CRect& rcBand) {
  const CRect label = GetControlRect(trlayouts::P::kLabelMatch);
  const int left = GetControlRect(trlayouts::P::kCaptionBand).left + trlayouts::kLabelIndent;
  const int top = rcBand.top + (rcBand.Height() - label.Height()) / 2;
  MoveControl(trlayouts::P::kLabelMatch,
              CRect(left, top, left + label.Width(), top + label.Height()));
}

void CTradeReportLayoutStacked::Place(const CRect& rect) {
  const CRect rest = PlaceTopRows(rect, 2);
  const TradeReportStackedRects r = PlaceTradeReportStacked(
      rest, m_bRatioKnown, m_rcSplitter.top, GetControlRect(trlayouts::P::kCaptionBand).Height());
  m_rcOrder = r.rcOrder;
  m_rcSplitter = r.rcSplitter;
  m_rcBand = r.rcBand;
  m_rcMatch = r.rcMatch;
  MoveControl(trlayouts::P::kOrderGrid, m_rcOrder);
  PlaceMatchLabel(m_rcBand);
  MoveControl(trlayouts::P::kMatchGrid, m_rcMatch);
}

void CTradeReportLayoutStacked::DragTo(int, int y) {
  const CRect client = GetClientRect();
  const int bandHeight = GetControlRect(trlayouts::P::kCaptionBand).Height();
  const int top = TradeReportDragStackedTop(y, m_rcTop.bottom, client.bottom, bandHeight);
  m_rcSplitter = CRect(client.left, top, client.right, top + kTradeReportSplitterSize);
  m_rcOrder = CRect(client.left, m_rcTop.bottom + 1, client.right,
                    std::max(static_cast<int>(m_rcTop.bottom) + 1, top - 1));
  const int bandTop =
      std::min(static_cast<int>(m_rcSplitter.bottom) + 1, static_cast<int>(client.bottom));
  m_rcBand = CRect(client.left, bandTop, client.right,
                   std::min(bandTop + bandHeight, static_cast<int>(client.bottom)));
  m_rcMatch = CRect(client.left, m_rcBand.bottom, client.right, client.bottom);
  MoveControl(trlayouts::P::kOrderGrid, m_rcOrder);
  PlaceMatchLabel(m_rcBand);
  MoveControl(trlayouts::P::kMatchGrid, m_rcMatch);
}

// ---- Side by side ----

void CTradeReportLayoutSideBySide::BuildControlRows() {
  StoreControlRows(
      {{trlayouts::P::kCaption, trlayouts::P::kTabStock, trlayouts::P::kTabFutOpt,
        trlayouts::P::kTabHK, trlayouts::P::kLabelMatch, trlayouts::P::kAccountCombo,
        trlayouts::P::kQueryButton, trlayouts::P::kCheckMenuButton, trlayouts::P::kActionButton,
        trlayouts::P::kNewsIcon, trlayouts::P::kLayoutButton, trlayouts::P::kCloseButton},
       {trlayouts::P::kOrderGrid, trlayouts::P::kMatchGrid}});
}

BOOL CTradeReportLayoutSideBySide::PreSize() {
  CTradeReportModeData* data = GetModeData();
  const double ratio = data ? data->GetSideRatio() : 0;
  m_bRatioKnown = ratio > 0;
  if (m_bRatioKnown)
    m_rcSplitter =
        TradeReportSideSplitter(GetClientRect(), ratio, GetControlRect(GetTopAreaControl()).bottom);
  return TRUE;
}

BOOL CTradeReportLayoutSideBySide::StoreRatio() {
  CTradeReportModeData* data = GetModeData();
  if (!data) return FALSE;
  data->SetSideRatio(TradeReportSplitterRatio(m_rcSplitter.left, GetClientRect().Width()));
  return TRUE;
}

void CTradeReportLayoutSideBySide::Place(const CRect& rect) {
  const CRect rest = PlaceTopRows(rect, 1);
  const TradeReportSideRects r = PlaceTradeReportSide(rest, m_bRatioKnown, m_rcSplitter.left);
  m_rcSplitter = r.rcSplitter;
  m_rcOrder = r.rcOrder;
  m_rcMatch = r.rcMatch;
  MoveControl(trlayouts::P::kOrderGrid, m_rcOrder);
  MoveControl(trlayouts::P::kMatchGrid, m_rcMatch);
}

void CTradeReportLayoutSideBySide::DragTo(int x, int) {
  const CRect client = GetClientRect();
  const int left = TradeReportDragSideLeft(x, client.left, client.right);
  const int top = GetControlRect(GetTopAreaControl()).bottom + 1;
  m_rcSplitter = CRect(left, m_rcSplitter.top, left + kTradeReportSplitterSize, client.bottom);
  m_rcOrder =
      CRect(client.left, top, std::max(static_cast<int>(client.left), left - 1), client.bottom);
  m_rcMatch = CRect(m_rcSplitter.right + 1, top, client.right, client.bottom);
  MoveControl(trlayouts::P::kOrderGrid, m_rcOrder);
  MoveControl(trlayouts::P::kMatchGrid, m_rcMatch);
}
