/*
 * Shows one line of text centred in a two-pixel 3D frame whose light and shadow colours swap on a
 * timer. OnDraw, the blink timer and PrintDraw all end in DrawPlaceholder, which reads the frame's
 * state from m_bRaised. OnSize and the font-change message work out the font size and keep it in
 * m_nFontSize, so a blink need not try the sizes again; a device context that is printing gets its
 * own choice. Enter and a left click both lead to RequestPaneType.
 */
#include "qo/pane/UnassignedPane.h"

#include "qo/base/AppWnd.h"
#include "qo/base/AppHost.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/base/FontRef.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/document/qoView.h"
#include "qo/quote/TileBitBlt.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/SharedUtil.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PaneRecord.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CUnassignedPaneWnd, CPaneWnd)

namespace {

using pane::shared::ColorsOf;
using pane::shared::kSlotBackground;
using pane::shared::kSlotText;

constexpr UINT kTypeZeroText = 36001;
constexpr UINT kNotBuiltText = 36018;  // "%s窗格尚未提供"
constexpr int kSlotBoxLight = 50;
constexpr int kSlotBoxShadow = 52;
// The first, ninth and last entries of the font size table.
constexpr int kTrySizes[] = {10, 20, 32};
constexpr int kSmallestSize = 10;
// One CJK character, for the frame's margin.
constexpr const char* kCjkSample = "中";

}  // namespace

std::string CUnassignedPaneWnd::GetPlaceholderText() {
  if (CAppHost* app = GetAppHost())
    if (!app->GetPaneTypeText(0).empty()) return app->GetPaneTypeText(0);
  return win::LoadStringText(kTypeZeroText);
}

std::string CUnassignedPaneWnd::GetShownText() const {
  const CPaneRecord* record = GetPaneRecord();
  // A pane without a record counts as type 0 and so gets the placeholder text.
  const int type = record ? record->GetMode() : 0;
  if (type <= 0 || type > kMaxPaneType) return GetPlaceholderText();
  // The type's name as the application holds it, else from the resources (as for type 0).
  CAppHost* app = GetAppHost();
  std::string name = app ? app->GetPaneTypeText(type) : std::string();
  // The name strings follow the type numbers: type 3 without a name from the application loads
  // 36001 + 3 = 36004, which then fills the %s of text 36018.
  if (name.empty()) name = win::LoadStringText(kTypeZeroText + static_cast<UINT>(type));
  return FormatResourceText(kNotBuiltText, name);
}

int CUnassignedPaneWnd::ChooseFontSize(CDC* pDC) {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  // In a client area 300 wide the limit is 200: a text 90 wide at size 10, 180 at 20 and 290 at 32
  // gets size 20.
  const int limit = (rc.Width() * 2) / 3;
  const std::string text = GetShownText();
  CFontMgr2* fonts = GetFontMgr2();
  int chosen = 0;
  for (int size : kTrySizes) {
    CFontRef* font = nullptr;
    // A size whose font cannot be had is passed over; the larger ones are still tried.
    if (!fonts || !fonts->GetFont(size, &font) || !font) continue;
    CSize extent;
    if (pDC) {
      font->MeasureText(extent, pDC, text);
    } else if (m_hWnd) {
      CClientDC dc(this);
      font->MeasureText(extent, &dc, text);
    } else {
      font->MeasureText(extent, nullptr, text);
    }
    // The sizes rise, so the first one that is too wide ends the search. kTrySizes must stay in
    // ascending order for this.
    if (extent.cx > limit) break;
    chosen = size;
  }
  return chosen ? chosen : kSmallestSize;
}

void CUnassignedPaneWnd::OnDraw(CDC* pDC) { DrawPlaceholder(pDC, 0); }

void CUnassignedPaneWnd::DrawPlaceholder(CDC* pDC, int) {
  CColorScheme* colors = ColorsOf(this);
  if (!pDC || !colors) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, colors->GetColor(kSlotBackground));
  if (!GetPaneRecord()) return;
  const std::string text = GetShownText();

  // m_nFontSize was measured for the window, so a printing context measures again. It is 0 until
  // the first OnSize, hence the fallback on the next line.
  int size = pDC->IsPrinting() ? ChooseFontSize(pDC) : m_nFontSize;
  if (size == 0) size = kSmallestSize;
  CFontRef* font = nullptr;
  CFontMgr2* fonts = GetFontMgr2();
  // The background is already filled here, so without a font the pane stays plain, with neither
  // text nor frame.
  if (!fonts || !fonts->GetFont(size, &font) || !font || !font->GetFont()) return;

  CFont* oldFont = pDC->SelectObject(font->GetFont());
  CSize textSize;
  font->MeasureText(textSize, pDC, text);
  CSize cjk;
  font->GetTextExtent(cjk, pDC, kCjkSample);
  // With a client width of 200 and a text 80 wide, x is 60 and the text spans 60 to 140; a sample
  // character 20 wide puts the frame at 40 to 160. A text wider than the pane gives a negative x
  // and runs over both sides equally.
  const int x = (rc.Width() - textSize.cx) / 2;
  const int y = (rc.Height() - textSize.cy) / 2;
  const CRect textRect(x, y, x + textSize.cx, y + textSize.cy);
  pDC->SetTextColor(colors->GetColor(kSlotText));
  pDC->SetBkColor(colors->GetColor(kSlotBackground));
  pDC->ExtTextOut(x, y, ETO_CLIPPED | ETO_OPAQUE, &textRect, text, nullptr);
  // The context belongs to the caller, so its own font goes back in before the frame is drawn.
  pDC->SelectObject(oldFont);

  CRect box(x - cjk.cx, y - cjk.cy, x + textSize.cx + cjk.cx, y + textSize.cy + cjk.cy);
  const COLORREF a = colors->GetColor(kSlotBoxLight);
  const COLORREF b = colors->GetColor(kSlotBoxShadow);
  const COLORREF topLeft = m_bRaised ? a : b;
  const COLORREF bottomRight = m_bRaised ? b : a;
  pDC->Draw3dRect(&box, topLeft, bottomRight);
  // The second rectangle lies one pixel outside the first in the same colours, which makes the
  // frame two pixels thick.
  box.InflateRect(1, 1);
  pDC->Draw3dRect(&box, topLeft, bottomRight);
}

int CUnassignedPaneWnd::PrintPane(CDC* pDC, int nScale, int, RECT, int, int) {
  return PrintDraw(pDC, nScale);
}

int CUnassignedPaneWnd::PrintDraw(CDC* pDC, int) {
  if (!pDC) return 0;
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  BOOL print = FALSE;
  if (CMainFrameHost* frame = pane::shared::MainFrameOf(this))
    if (auto* view = DYNAMIC_DOWNCAST(CqoView, frame->GetActiveViewWnd()))
      print = view->GetPrintFlag();
  // An empty client area gets no buffer; then, as when GetDC returns null, the pane is drawn
  // straight on the target.
  CDC* mem =
      rc.IsRectEmpty() ? nullptr : CMemDCBuffer::GetShared().GetDC(rc.Width(), rc.Height(), !print);
  if (!mem) {
    OnDraw(pDC);
    return 1;
  }
  OnDraw(mem);
  TileBitBlt(pDC, mem, rc, print);
  return 1;
}

// ---- Messages ----

int CUnassignedPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  SetTimer(kBlinkTimer, kBlinkPeriodMs, nullptr);
  return 0;
}

void CUnassignedPaneWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kBlinkTimer) {
    CPaneWnd::OnTimer(nIDEvent);
    return;
  }
  // The split window is being dragged: leave its drawing alone.
  CPageViewWnd* view = GetPageViewWnd();
  if (view && view->GetSplitInfo()) return;
  // The state flips only when the pane is really drawn, so after a drag the blinking goes on from
  // where it stopped. Drawing goes straight to a client DC, without waiting for a paint message.
  m_bRaised = !m_bRaised;
  CClientDC dc(this);
  DrawPlaceholder(&dc, 0);
}

void CUnassignedPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  m_nFontSize = ChooseFontSize(nullptr);
}

BOOL CUnassignedPaneWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_FONT_CHANGED) {
    // The same text has another width in the new fonts, so the kept size must be chosen again
    // before the repaint. Colours are read at each drawing, so the colour message below needs only
    // the repaint.
    m_nFontSize = ChooseFontSize(nullptr);
    Invalidate();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  if (message == QOM_COLOR_CHANGED) {
    Invalidate();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
}

void CUnassignedPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_RETURN) {
    RequestPaneType();
    return;
  }
  CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CUnassignedPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CAppHost* app = GetAppHost();
  // Clicks do nothing until the application reports that its start is complete.
  if (!app || !app->IsAppInitReady()) return;
  RequestPaneType();
  CPageViewWnd* view = GetPageViewWnd();
  if (CPaneFrame* frame = GetPaneFrame(); view && frame) view->ActivatePaneFrame(frame);
}

BOOL CUnassignedPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // A system cursor loaded with a null instance is shared and must not be destroyed. Returning
  // TRUE below keeps the default handling from setting another cursor.
  HCURSOR cursor = ::LoadCursor(nullptr, IDC_HAND);
  if (!cursor) return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
  ::SetCursor(cursor);
  return TRUE;
}
