/*
 * Puts one shared HTML view into whichever child window is being shown and relays the pane's
 * events to it. SetPaneContext receives the view and gives it the frame's colours; OnActivate
 * moves it in, sets the page number and announces the symbol. The relaying handlers test HoldsSink
 * first, so a window whose view has moved to a sibling goes quiet. OnDestroy hands the view back
 * to the pane. The classes at the end supply page numbers, and one adds a rule on which symbols it
 * serves.
 */
#include "qo/tick/TickHtmlSinkBaseWnd.h"

#include "feed/Messages.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneWnd.h"
#include "qo/tick/TickHtmlInfoWnd.h"
#include "qo/tick/TickHtmlSink.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOHtmlCtrl.h"
#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CTickHtmlSinkBaseWnd, CTickChildWnd)

namespace {

constexpr int kHtmlBaseSlotBackground = 20;

}  // namespace

// Each step yields null when the one before it failed, so a null child or a pane without view or
// frame ends in FALSE.
BOOL TickActivateOwnFrame(const CTickChildWnd* pChild) {
  auto* pane = pChild ? DYNAMIC_DOWNCAST(CPaneWnd, pChild->FindParentPane(nullptr)) : nullptr;
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  CPaneFrame* frame = pane ? pane->GetPaneFrame() : nullptr;
  return view && frame && view->ActivatePaneFrame(frame) ? TRUE : FALSE;
}

BOOL CTickHtmlSinkBaseWnd::SinkReady() const { return m_pSink && m_pSink->GetSafeHwnd(); }

// The sink's parent is the sole record of who holds it. A sibling that calls SetParent therefore
// takes it over at once, with no flag to reset here.
BOOL CTickHtmlSinkBaseWnd::HoldsSink() const {
  return SinkReady() && GetSafeHwnd() && m_pSink->GetParent() == this;
}

// pContext must be a CTickHtmlSink or null, as static_cast checks nothing. Null detaches the
// window from the sink.
void CTickHtmlSinkBaseWnd::SetPaneContext(void* pContext) {
  m_pSink = static_cast<CTickHtmlSink*>(pContext);
  if (!m_pSink) return;
  if (CColorScheme* colors = GetFrameColorTable()) {
    std::string style;
    colors->GetStyleSheet(style);
    m_pSink->SetStyleText(style);
    m_pSink->LoadSchemeBlock(colors);
  }
}

void CTickHtmlSinkBaseWnd::OnActivate(BOOL bShown) {
  if (!SinkReady() || !GetSafeHwnd()) return;
  if (bShown) {
    if (m_pSink->GetParent() != this) m_pSink->SetParent(this);
    CRect client;
    GetClientRect(&client);
    // An empty client area is left to OnSize, which sizes the sink once the window has room.
    if (!client.IsRectEmpty()) m_pSink->MoveWindow(0, 0, client.Width(), client.Height());
    m_pSink->ShowWindow(SW_SHOW);
    m_bFocusFlag = m_pSink->IsNoFocus();
    // Must come before the symbol notice below, which would otherwise reach a sink still set to
    // the previous window's page.
    m_pSink->SetPageKind(PageId);
    OnSymbolChanged();
  } else if (HoldsSink()) {
    // Reached only if no sibling has taken the sink yet; otherwise this would drop the
    // subscriptions of the page now on show.
    m_pSink->RemoveHtmlDataSubscriptions();
    m_pSink->SetBrowserNoFocus(m_bFocusFlag);
  }
}

// The notices reach the sink only while this window holds it: a hidden window's page kind is
// not the sink's any more.
void CTickHtmlSinkBaseWnd::OnSymbolChanged() {
  if (HoldsSink()) m_pSink->SendMessage(QOM_SYMBOL_TEXT, 0, 0);
}

void CTickHtmlSinkBaseWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL /*bCurrent*/) {
  // Sent, not posted: pRecord travels as a bare pointer and need only stay valid until this call
  // returns.
  if (HoldsSink())
    m_pSink->SendMessage(WM_MV_NOTIFY, static_cast<WPARAM>(nType),
                         reinterpret_cast<LPARAM>(pRecord));
}

void CTickHtmlSinkBaseWnd::OnDataReload() {
  // Carries no pointer, so it can wait in the queue.
  if (HoldsSink()) m_pSink->PostMessage(QOM_RELOAD_DATA, 0, 0);
}

void CTickHtmlSinkBaseWnd::OnColorChanged() {
  if (HoldsSink()) m_pSink->PostMessage(QOM_COLOR_CHANGED, 0, 0);
}

void CTickHtmlSinkBaseWnd::OnFontChanged() {
  if (HoldsSink()) m_pSink->ApplyModeFont();
}

void CTickHtmlSinkBaseWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* colors = GetScheme();
  pDC->FillSolidRect(&rc, colors ? colors->GetColor(kHtmlBaseSlotBackground) : RGB(0, 0, 0));
}

void CTickHtmlSinkBaseWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  if (HoldsSink()) m_pSink->DrawPage(pDC, nOffsetFactor);
}

void CTickHtmlSinkBaseWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // Without a usable size the sink keeps the one it had.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  if (HoldsSink()) m_pSink->MoveWindow(0, 0, cx, cy);
}

void CTickHtmlSinkBaseWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!HoldsSink() || !m_pSink->GetBrowser()) return;
  CQOHtmlCtrl* browser = m_pSink->GetBrowser();
  // The browser has to accept focus for keys; hiding the window puts the saved setting back.
  if (m_bFocusFlag) browser->SetNoFocus(FALSE);
  // Repeat count and flags are packed again into the low and high word, the layout WM_KEYDOWN has.
  browser->PostMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}

void CTickHtmlSinkBaseWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  if (HoldsSink()) m_pSink->SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
}

void CTickHtmlSinkBaseWnd::OnDestroy() {
  // The sink is the pane's: it goes back to the pane instead of going down with this window.
  if (HoldsSink()) {
    // Hiding comes first so that the sink does not flash up in the pane at its old size.
    m_pSink->ShowWindow(SW_HIDE);
    m_pSink->SetParent(GetParentPane());
    // Back in the pane it covers none of the pane's children when the pane shows it again.
    m_pSink->MoveWindow(0, 0, 0, 0);
  }
  // Comes last: Windows sends WM_DESTROY to a parent before its children go, so the sink could
  // still be moved out above.
  CTickChildWnd::OnDestroy();
}

BOOL CTickHtmlSinkBaseWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_QOHTML_NOTICE) {
    // The result is ignored, so the notice counts as handled even outside a page.
    TickActivateOwnFrame(this);
    *pResult = 1;
    return TRUE;
  }
  return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- The information windows: their page kinds ----

#define QO_TICK_HTML_INFO_IMPL(name, kind)        \
  IMPLEMENT_DYNCREATE(name, CTickHtmlSinkBaseWnd) \
  name::name() { PageId = kind; }

// OnActivate passes these numbers to SetPageKind; no two classes share one.
QO_TICK_HTML_INFO_IMPL(CTickInstWnd, 3)
QO_TICK_HTML_INFO_IMPL(CTickMarginWnd, 4)
QO_TICK_HTML_INFO_IMPL(CTickMajorWnd, 5)
QO_TICK_HTML_INFO_IMPL(CTickReportWnd, 7)
QO_TICK_HTML_INFO_IMPL(CTickCalendarWnd, 8)
QO_TICK_HTML_INFO_IMPL(CRatingAgencyWnd, 18)
QO_TICK_HTML_INFO_IMPL(CProfitEstimateWnd, 20)
QO_TICK_HTML_INFO_IMPL(CChipAnysisWnd, 21)
QO_TICK_HTML_INFO_IMPL(CTickHoldingStockWnd, 39)
QO_TICK_HTML_INFO_IMPL(CTickDividendWnd, 40)
QO_TICK_HTML_INFO_IMPL(CTickIncomeWnd, 41)
QO_TICK_HTML_INFO_IMPL(CPane1NetWnd, 55)
QO_TICK_HTML_INFO_IMPL(CTickFundWnd, 10)
QO_TICK_HTML_INFO_IMPL(CTickBasicInfoWnd, 11)
QO_TICK_HTML_INFO_IMPL(CBenefitsWnd, 12)
QO_TICK_HTML_INFO_IMPL(CCapitalWnd, 13)
QO_TICK_HTML_INFO_IMPL(CStockPriceWnd, 14)
QO_TICK_HTML_INFO_IMPL(CValueAnysisWnd, 19)

#undef QO_TICK_HTML_INFO_IMPL

BOOL CTickBasicInfoWnd::IsAvailableForSymbol() {
  constexpr int kHongKongType = 16;
  constexpr int kNoInfoSubTypes[] = {102, 201, 203, 204};
  CStockKey* key = GetStockKey();
  // Without a key, or for another symbol type, the page is offered. For type 16, sub type 201
  // answers FALSE and 101 TRUE.
  if (!key || key->GetSymbolType() != kHongKongType) return TRUE;
  for (int sub : kNoInfoSubTypes)
    if (key->GetSubType() == sub) return FALSE;
  return TRUE;
}
