/*
 * Shows a symbol attribute page as a child of a tick pane, plus a second window that only draws a
 * not-available notice. CQuickWatchWnd creates the page control, sizes it to its client area and
 * turns symbol, data, font, colour and key events into calls on it. The control holds no symbol of
 * its own: it asks its parent for the stock key, font size and colours each time. InitControl and
 * LoadPage build the page, while the control's Reload drops the data and leaves the page empty
 * until the next load.
 */
#include "qo/tick/TickQuickWatchWnd.h"

#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneWnd.h"
#include "qo/tick/TickHtmlSinkBaseWnd.h"
#include "qo/tick/TickModeData.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickBaseAttrHtmlWnd, CBaseAttrHtmlWnd)
IMPLEMENT_DYNCREATE(CQuickWatchWnd, CTickChildWnd)
IMPLEMENT_DYNCREATE(CF10QuickWatchWnd, CTickChildWnd)

namespace {

constexpr int kQuickWatchSlotBackground = 20;
constexpr UINT kQuickWatchNotAvailable = 43695;

}  // namespace

// ---- CTickBaseAttrHtmlWnd ----

CTickChildWnd* CTickBaseAttrHtmlWnd::HostChild() const {
  // Null when the parent is missing or is not a CTickChildWnd, so callers test the result and fall
  // back to the base class or do nothing.
  return DYNAMIC_DOWNCAST(CTickChildWnd, GetParent());
}

BOOL CTickBaseAttrHtmlWnd::PreTranslateMessage(MSG* pMsg) {
  // MFC offers a queued message to the target window and then to its parents, so TRUE here also
  // stops left clicks aimed at windows inside this one from being dispatched.
  if (pMsg && pMsg->message == WM_LBUTTONDOWN) return TRUE;
  return CWnd::PreTranslateMessage(pMsg);
}

CStockKey* CTickBaseAttrHtmlWnd::GetStockKey() {
  CTickChildWnd* child = HostChild();
  return child ? child->GetStockKey() : nullptr;
}

int CTickBaseAttrHtmlWnd::GetFontSize() {
  CTickChildWnd* child = HostChild();
  if (CTickModeData* settings = child ? child->GetModeData() : nullptr)
    return settings->GetFontSize();
  return CBaseAttrHtmlWnd::GetFontSize();
}

CColorScheme* CTickBaseAttrHtmlWnd::GetPageColors() {
  CTickChildWnd* child = HostChild();
  if (CColorScheme* colors = child ? child->GetFrameColorTable() : nullptr) return colors;
  return CBaseAttrHtmlWnd::GetPageColors();
}

void CTickBaseAttrHtmlWnd::OnPageClicked() { TickActivateOwnFrame(HostChild()); }

BOOL CTickBaseAttrHtmlWnd::InitControl() {
  ApplyControlOptions();
  LoadPage();
  return TRUE;
}

BOOL CTickBaseAttrHtmlWnd::GetPageBody(std::string& body) {
  body.clear();
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  return ReadBody(key, body);
}

void CTickBaseAttrHtmlWnd::LoadPage() {
  if (!m_html.GetSafeHwnd()) return;
  // Blanking first means that a missing symbol or an empty body leaves an empty page rather than
  // the previous symbol's.
  ShowEmpty();
  if (GetStockKey()) {
    std::string body;
    // The result is not tested because FALSE can come with a notice body that still has to be
    // shown; the body alone decides.
    GetPageBody(body);
    if (!body.empty()) {
      std::string page;
      BuildHtmlPage(BuildStyle(), body, &page);
      ShowPage(page);
      if (CColorScheme* colors = GetPageColors()) m_html.SetScrollBarColor(colors->GetStyle());
    }
  }
  // The pane keeps the keyboard while its frame is the page's active one.
  CTickChildWnd* child = HostChild();
  auto* pane = child ? DYNAMIC_DOWNCAST(CPaneWnd, child->FindParentPane(nullptr)) : nullptr;
  CPaneFrame* frame = pane ? pane->GetPaneFrame() : nullptr;
  if (pane && pane->IsWindowVisible() && frame && frame->IsActivePane()) pane->SetFocus();
}

void CTickBaseAttrHtmlWnd::ReleasePageData() { ReleaseData(); }

void CTickBaseAttrHtmlWnd::Reload() {
  ReleasePageData();
  ShowEmpty();
  if (GetSafeHwnd()) Invalidate();
}

void CTickBaseAttrHtmlWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd* parent = GetParent();
  if (!parent) return;
  // The point goes through screen coordinates because the parent reads it relative to its own
  // client area.
  ClientToScreen(&point);
  parent->ScreenToClient(&point);
  parent->PostMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

// ---- CQuickWatchWnd ----

int CQuickWatchWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Created with an empty rectangle; OnSize gives it its real size. Returning -1 makes the
  // creation of the whole window fail.
  if (!m_wndAttr.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                        this, kHostedId))
    return -1;
  return 0;
}

void CQuickWatchWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  if (m_wndAttr.GetSafeHwnd()) m_wndAttr.MoveWindow(0, 0, cx, cy);
}

void CQuickWatchWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (!m_wndAttr.GetSafeHwnd()) return;
  const int code = AttrPageScrollCode(nChar);
  // A negative code marks a key that does not scroll the page.
  if (code < 0) return;
  m_wndAttr.SendMessage(WM_VSCROLL, static_cast<WPARAM>(code), 0);
}

void CQuickWatchWnd::OnSymbolChanged() {
  if (m_wndAttr.GetSafeHwnd()) m_wndAttr.InitControl();
}

void CQuickWatchWnd::OnMVDataNotify(int nType, const void* /*pRecord*/, BOOL bCurrent) {
  // Notifications not flagged as current are ignored; of the others, just these three types
  // rebuild the page.
  if (!bCurrent) return;
  if (nType == MVS_ExchChange || nType == MVS_ExchSymbolChage || nType == MVS_DBDataChange)
    OnSymbolChanged();
}

void CQuickWatchWnd::OnFontChanged() {
  if (!m_wndAttr.GetSafeHwnd()) return;
  m_wndAttr.LoadPage();
  m_wndAttr.Invalidate();
}

void CQuickWatchWnd::OnColorChanged() {
  if (!m_wndAttr.GetSafeHwnd()) return;
  // The qualified call bypasses CTickBaseAttrHtmlWnd::Reload, which would release the page data
  // and leave the page empty after a mere colour change.
  m_wndAttr.CBaseAttrHtmlWnd::Reload();
  m_wndAttr.Invalidate();
}

void CQuickWatchWnd::OnActivate(BOOL bShown) {
  // Without mode data nothing is loaded, and hiding the window leaves the page as it is.
  if (bShown && GetModeData()) OnSymbolChanged();
}

void CQuickWatchWnd::OnDataReload() {
  if (m_wndAttr.GetSafeHwnd()) m_wndAttr.Reload();
}

void CQuickWatchWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* colors = GetScheme();
  pDC->FillSolidRect(&rc, colors ? colors->GetColor(kQuickWatchSlotBackground) : RGB(0, 0, 0));
}

void CQuickWatchWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  if (m_wndAttr.GetSafeHwnd()) m_wndAttr.PrintTo(pDC, nOffsetFactor);
}

// ---- CF10QuickWatchWnd ----

void CF10QuickWatchWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  DrawNoticeText(pDC, win::LoadStringText(kQuickWatchNotAvailable));
}
