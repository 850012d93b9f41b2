/*
 * Runs the floating mini quote window, a popup that draws its own border, caption, close button
 * and alert mark around a chart child. SetSymbol() feeds the chart and the caption; data notices,
 * moves and activation lead back to DrawFrame(), which also records the rectangles that mouse
 * handling tests later. Client mouse messages over the frame are resent as non-client ones, so
 * caption dragging, closing and the alert click share one path. A timer compares the cursor with
 * this window and the mini window to drive the fade, and orders from the quote table are passed on
 * to the main frame.
 */
#include "qo/quicktrade/MiniQuoteDlg.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "QOLog/QOLog.h"
#include "feed/Fields.h"
#include "feed/Messages.h"
#include "miniVexaApp/MiniVexa.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/MarketTag.h"
#include "qo/quicktrade/MiniTradeRules.h"
#include "qo/quicktrade/MiniVexaChartWnd.h"
#include "qo/quote/QuoteCellText.h"
#include "qo/quote/SymbolLabel.h"
#include "qoGraphic/DrawFunc.h"
#include "qoStock/StockKey.h"
#include "qoTrade/TradeTypes.h"
#include "qoUI/ResourceBitmap.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {

// Colour slots of the frame.
constexpr int kSlotBorder = 422;
constexpr int kSlotCaptionText = 21;
constexpr int kSlotGradientFrom = 435;
constexpr int kSlotGradientTo = 436;
constexpr int kTextGap = 20;
constexpr int kIconGap = 2;
// The window's first size, in dialog units (300 by 204 pixels).
constexpr int kStartDluX = 200;
constexpr int kStartDluY = 136;
// The longest symbol text a data notice carries.
constexpr size_t kNoticeTextMax = 64;

int FrameX() { return ::GetSystemMetrics(SM_CXFRAME); }
int FrameY() { return ::GetSystemMetrics(SM_CYFRAME); }

// The fields hold character codes, so '2' here is 50 and not the number 2. Either field alone is
// enough for a tag.
BOOL HasMarketTag(int nField5, int nField12) {
  return nField5 == '2' || nField5 == '3' || nField5 == '7' || nField12 == '1' || nField12 == '2';
}

}  // namespace

// The alert record exists from construction on, so GetAlertSymbol() and GetAlertRect() can
// dereference it before any window or symbol is there.
CMiniQuoteDlg::CMiniQuoteDlg() : m_pAlert(std::make_unique<SymbolAlertInfo>()) {
  // No desktop caption or border: the window draws its own.
  SetTemplate(WS_POPUP | WS_CLIPCHILDREN, kStartDluX, kStartDluY, std::string());
}

CMiniQuoteDlg::~CMiniQuoteDlg() {
  // Destroyed here while the object is still a CMiniQuoteDlg, so this class's OnDestroy() runs and
  // signs the window off. In the base destructor the override would no longer be reached.
  if (GetSafeHwnd()) DestroyWindow();
}

// ---- The frame manager's calls ----

int CMiniQuoteDlg::SetSymbol(const std::string& symbolId) {
  if (m_pChartWnd && m_pChartWnd->GetSafeHwnd()) {
    m_pChartWnd->SetSymbol(symbolId);
    // The caption is built from the id the key reports after the change, not from the text passed
    // in.
    if (CStockKey* key = m_pChartWnd->GetStockKey()) {
      std::string id;
      key->GetID(id);
      std::string name;
      GetSymbolDisplayName(name, id, std::string(), FALSE);
      m_strCaption = MiniQuoteCaption(id, name, win::LoadStringText(kAmpersandText));
      if (GetSafeHwnd()) {
        // The window draws its caption itself; its text names it to the window manager too.
        SetWindowText(m_strCaption.c_str());
        InvalidateRect(&m_rcCaptionText, FALSE);
      }
    }
  }
  // Stored even without a chart window. DrawFrame() shows the alert mark while this is not empty,
  // and DrawAlertIcon() compares it with the registered symbol to notice a change.
  m_strSymbol = symbolId;
  return 1;
}

void CMiniQuoteDlg::SetChartOption(int nValue) {
  if (m_pChartWnd) m_pChartWnd->SetRequestValue(nValue);
}

void CMiniQuoteDlg::SetFadeSteps(int nLimit) {
  // A limit of 0 switches the fade off and stops its timer; other values start it.
  m_nFadeLimit = nLimit;
  EnableFade(nLimit != 0);
}

void CMiniQuoteDlg::EnableFade(BOOL bOn) {
  m_bFadeEnabled = bOn;
  if (!GetSafeHwnd()) return;
  if (bOn)
    SetTimer(kFadeTimer, kFadePeriod, nullptr);
  else
    KillTimer(kFadeTimer);
}

void CMiniQuoteDlg::SetAlpha(int nAlpha, BOOL bQuiet) {
  if (GetSafeHwnd()) ModifyStyleEx(0, WS_EX_LAYERED);
  // The window layer has no layered windows: the alpha is kept and told, the window stays
  // opaque.
  if (m_nAlpha != nAlpha && nAlpha != 255)
    QoLog().Write(QOLOG_TRACE, "CMiniQuoteDlg::SetAlpha(%d) transparency not available", nAlpha);
  m_nAlpha = nAlpha;
  // A quiet call stops after storing the value; otherwise the mini window is told the alpha and
  // the current fade step.
  if (bQuiet) return;
  if (IMiniVexaWnd* mini = GetMiniModeWnd()) {
    mini->SetQuoteAlpha(nAlpha, 0);
    mini->SetQuoteFadeStep(m_nFadeStep);
  }
}

void CMiniQuoteDlg::RedrawFrame() {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  DrawFrame(&dc, FALSE);
}

const std::string& CMiniQuoteDlg::GetAlertSymbol() const { return m_pAlert->strSymbol; }
const CRect& CMiniQuoteDlg::GetAlertRect() const { return m_pAlert->rcMark; }

IMiniVexaWnd* CMiniQuoteDlg::GetMiniModeWnd() const {
  CWnd* parent = m_pParentWnd;
  // The runtime class is tested first because the static_cast below checks nothing by itself. A
  // null or different parent means there is no mini window to talk to.
  if (!parent || !parent->IsKindOf(RUNTIME_CLASS(CFrameMgrHost))) return nullptr;
  return static_cast<CFrameMgrHost*>(parent)->GetMiniModeWnd();
}

CColorScheme* CMiniQuoteDlg::GetColors() const {
  if (!m_pChartWnd || !m_pChartWnd->GetSafeHwnd()) return nullptr;
  // The frame's table comes first and the chart's own is the fallback. Null before the chart
  // window exists, in which case DrawFrame() paints the plain border alone.
  if (CColorScheme* colors = GetFrameColorTable(m_pChartWnd.get())) return colors;
  return m_pChartWnd->GetColorTable();
}

// ---- Creation and lifetime ----

BOOL CMiniQuoteDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pToolTip = std::make_unique<CToolTipCtrl>();
  // A tool tip that could not be created is dropped, so later code finds null and goes on without
  // tips.
  if (!m_pToolTip->Create(this, 0)) m_pToolTip.reset();
  CRect window;
  GetWindowRect(&window);
  const int fx = FrameX(), fy = FrameY();
  // The maxima keep the chart from getting a negative size: with a frame of 4 and a window 6 wide,
  // the right edge is 4 and not 2, which gives a width of 0.
  const CRect chart(fx, fy + kMiniQuoteCaptionHeight, std::max(fx, window.Width() - fx),
                    std::max(fy + kMiniQuoteCaptionHeight, window.Height() - fy));
  auto wnd = std::make_unique<CMiniVexaChartWnd>();
  // Ownership passes to the member after the window exists. On failure the object is freed at the
  // end of this method and m_pChartWnd stays null, which the other methods test for.
  if (wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  chart, this, kChartId))
    m_pChartWnd = std::move(wnd);
  else
    QoLog().Write(QOLOG_ERROR, "CMiniQuoteDlg::OnInitDialog() chart window not created");
  SetTimer(kFadeTimer, kFadePeriod, nullptr);
  // Brings in the data notices that OnDataNotify() reads. OnDestroy() must take the handle out
  // again, or notices would go to a dead window.
  if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(GetSafeHwnd());
  return TRUE;
}

void CMiniQuoteDlg::OnDestroy() {
  // Notices are stopped first, while the handle is valid and before the chart whose key they are
  // compared with goes away.
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(GetSafeHwnd());
  if (m_pChartWnd) {
    if (m_pChartWnd->GetSafeHwnd()) m_pChartWnd->DestroyWindow();
    m_pChartWnd.reset();
  }
  IVexaSymbolAlertMgr* alerts = GetIVexaSymbolAlertMgr();
  if (alerts && !m_pAlert->strSymbol.empty()) {
    // The entry still has to name its symbol when it is withdrawn, so the record is cleared
    // afterwards. The empty symbol then marks it as unregistered.
    alerts->HideSymbols(this, {*m_pAlert}, 0, 0);
    m_pAlert->strSymbol.clear();
    m_pAlert->rcMark.SetRectEmpty();
  }
  CDialog::OnDestroy();
}

void CMiniQuoteDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CDialog::OnShowWindow(bShow, nStatus);
  if (bShow) {
    SetTimer(kFadeTimer, kFadePeriod, nullptr);
    return;
  }
  IMiniVexaWnd* mini = GetMiniModeWnd();
  // A hidden window cannot be under the cursor, and its timer is about to stop, so the mini window
  // is told now.
  if (mini && mini->GetWindow()) mini->SetQuoteHover(FALSE);
  KillTimer(kFadeTimer);
}

void CMiniQuoteDlg::OnClose() {
  if (IMiniVexaWnd* mini = GetMiniModeWnd()) {
    mini->SetQuoteHover(FALSE);
    // The focus goes to the mini window before the dialog closes, so it does not fall to some
    // unrelated window.
    if (HWND h = mini->GetWindow()) ::SetFocus(h);
  }
  KillTimer(kFadeTimer);
  CDialog::OnClose();
}

void CMiniQuoteDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // A minimised or empty window has no usable layout, so the chart keeps its last position.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  // The cut corners: the window layer sets no window regions, so the outline stays the
  // rectangle and only the painting follows it.
  const MiniQuoteFrameRects r =
      MiniQuoteFrameLayout(cx, cy, FrameX(), FrameY(), kMiniQuoteCaptionHeight);
  if (m_pChartWnd && m_pChartWnd->GetSafeHwnd()) m_pChartWnd->MoveWindow(r.chart);
  Invalidate(FALSE);
}

// ---- The hover fade ----

void CMiniQuoteDlg::OnTimer(UINT_PTR nIDEvent) {
  // Stays FALSE for other timers and for an invisible window, so the call at the end reports no
  // hover in those cases as well.
  BOOL overQuote = FALSE;
  IMiniVexaWnd* mini = GetMiniModeWnd();
  if (nIDEvent == kFadeTimer && IsWindowVisible()) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    overQuote = window.PtInRect(cursor);
    // The cursor over the mini window is passed on separately, so the fade rule can tell the two
    // windows apart.
    BOOL overMini = FALSE;
    if (mini && mini->GetWindow()) {
      CRect rc;
      ::GetWindowRect(mini->GetWindow(), &rc);
      overMini = rc.PtInRect(cursor);
    }
    int alpha = 255;
    // The alpha is applied when the rule reports TRUE; a tick without that leaves the stored alpha
    // alone.
    if (MiniQuoteFadeTick(m_nFadeStep, m_nFadeLimit, overQuote, overMini, &alpha))
      SetAlpha(alpha, FALSE);
  }
  if (mini && mini->GetWindow()) mini->SetQuoteHover(overQuote);
  CDialog::OnTimer(nIDEvent);
}

// ---- The frame ----

void CMiniQuoteDlg::OnPaint() {
  CPaintDC dc(this);
  if (IsIconic()) return;
  DrawFrame(&dc, FALSE);
}

void CMiniQuoteDlg::DrawCloseButton(CDC* pDC, BOOL bHot) {
  CBitmap bitmap;
  if (!QOLoadResourceBitmap(bHot ? kCloseHotBitmap : kCloseBitmap, bitmap)) return;
  CRect close = m_rcClose;
  // m_rcClose is kept in screen coordinates, while this DC paints in client coordinates.
  ScreenToClient(&close);
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return;
  CBitmap* old = mem.SelectObject(&bitmap);
  // The mask colour stays unpainted.
  for (int y = 0; y < close.Height(); ++y)
    for (int x = 0; x < close.Width(); ++x) {
      const COLORREF c = mem.GetPixel(x, y);
      // GetPixel answers CLR_INVALID outside the bitmap, so a bitmap smaller than the button
      // leaves the remaining pixels as they are.
      if (c != kMaskColor && c != CLR_INVALID) pDC->SetPixelV(close.left + x, close.top + y, c);
    }
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back before the
  // locals are destroyed.
  mem.SelectObject(old);
}

// Alert marks are measured from the point below the caption and inside the left border, so marks
// in the caption have a negative y. With frames of 4 and a caption height of 20, window point (50,
// 8) becomes (46, -16). Mouse points and rectangles must both be shifted this way before they are
// compared.
CPoint CMiniQuoteDlg::ToIconPoint(CPoint windowPoint) const {
  return windowPoint - CPoint(FrameX(), FrameY() + kMiniQuoteCaptionHeight);
}

CRect CMiniQuoteDlg::ToIconRect(CRect windowRect) const {
  windowRect.OffsetRect(-FrameX(), -(FrameY() + kMiniQuoteCaptionHeight));
  return windowRect;
}

// Paints the whole frame in client coordinates, which equal window coordinates here because the
// popup has no border of its own. Besides painting it refreshes m_rcClose, m_rcCaptionText and the
// alert mark's place, so the mouse handlers rely on it having run after a move or resize.
void CMiniQuoteDlg::DrawFrame(CDC* pDC, BOOL bAlert) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect window;
  GetWindowRect(&window);
  const int W = window.Width(), H = window.Height(), fx = FrameX(), fy = FrameY();
  const int cy = kMiniQuoteCaptionHeight;
  CColorScheme* colors = GetColors();
  CStockKey* key = m_pChartWnd ? m_pChartWnd->GetStockKey() : nullptr;
  std::string keyId;
  if (key) key->GetID(keyId);
  const COLORREF border = colors ? colors->GetColor(kSlotBorder) : kBorderColor;
  COLORREF textColor = colors ? colors->GetColor(kSlotCaptionText) : 0;
  // The symbol's own colour replaces the general caption colour when there is both a key and a
  // colour table.
  if (colors && key) textColor = GetSymbolColor(keyId, colors);
  pDC->FillSolidRect(0, 0, W, fy, border);
  pDC->FillSolidRect(0, 0, fx, H, border);
  pDC->FillSolidRect(0, H - fy, W, fy, border);
  pDC->FillSolidRect(W - fx, 0, fx, H, border);
  // Without colours the four border strips are all that is painted, and the stored rectangles keep
  // their previous values.
  if (!colors) return;
  const MiniQuoteFrameRects r = MiniQuoteFrameLayout(W, H, fx, fy, cy);
  GradientFillRect(pDC, r.caption, colors->GetColor(kSlotGradientFrom),
                   colors->GetColor(kSlotGradientTo), GRADIENT_FILL_RECT_H);
  // Stored in screen coordinates because the non-client mouse messages bring screen points. It
  // goes stale when the window moves, which is why WindowProc() redraws the frame after WM_MOVE.
  m_rcClose = r.close;
  ClientToScreen(&m_rcClose);
  DrawCloseButton(pDC, m_bCloseHot);
  CRect text = r.text;
  m_rcCaptionText = text;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CFont font;
  font.CreateFont(18, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
  CFont* oldFont = pDC->SelectObject(&font);
  // Measured with the bold caption font already selected; the state background and the alert
  // mark's position both use this width.
  const CSize extent = pDC->GetTextExtent(m_strCaption);
  if (key && HasMarketTag(key->GetField(FIELD_STATUS), key->GetField(FIELD_MARKET_STATE))) {
    std::string label;
    COLORREF tagText = 0, tagBack = 0;
    // Centres the tag in the caption: a caption of 24 and a tag of 16 would put it 4 below the
    // frame's top strip.
    const int top = fy + (cy - kMiniQuoteTagSize) / 2;
    const CRect tag(text.left, top, text.left + kMiniQuoteTagSize, top + kMiniQuoteTagSize);
    if (GetMarketTagStyle(key->GetField(FIELD_STATUS), key->GetField(FIELD_MARKET_STATE), &label,
                          &tagText, &tagBack, colors)) {
      CFont tagFont;
      tagFont.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
      CFont* before = pDC->SelectObject(&tagFont);
      CDrawFunc::DrawTextICON(pDC, tag, label, tagText, tagBack);
      // The small font has to leave the DC before tagFont is destroyed at the end of this block,
      // and the caption needs the bold one again.
      pDC->SelectObject(before);
    }
    FillStateCellBackground(key, pDC, colors,
                            CRect(text.left, text.top, text.left + extent.cx, text.bottom),
                            &textColor, keyId);
    // Makes room for the tag whenever the state calls for one, even if no style was found to draw
    // it.
    text.left += kTextGap;
  }
  // Set after the state background, which receives textColor by pointer and can change it.
  const COLORREF oldColor = pDC->SetTextColor(textColor);
  pDC->DrawText(m_strCaption, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  IVexaSymbolAlertMgr* alerts = GetIVexaSymbolAlertMgr();
  if (alerts && !m_strSymbol.empty()) {
    // The mark follows the visible text. With the text starting at 30, an extent of 80 and 200
    // available, it sits at 30 + 80 + 2 = 112; a caption 300 wide is cut to 200 and the mark goes
    // to 232.
    const int left = text.left + std::min<int>(extent.cx, text.Width()) + kIconGap;
    const int top = fy + (cy - kMiniQuoteIconSize) / 2;
    DrawAlertIcon(pDC, CRect(left, top, left + kMiniQuoteIconSize, top + kMiniQuoteIconSize),
                  bAlert);
  }
  // The bold font is a local, so it must be out of the DC before this method returns.
  pDC->SelectObject(oldFont);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColor);
  if (alerts && m_pToolTip && m_pToolTip->GetSafeHwnd()) {
    // A resize moves the close button, so its tip area is set again with each full drawing.
    const CRect close = ToIconRect(r.close);
    m_pToolTip->SetToolRect(this, reinterpret_cast<UINT_PTR>(GetSafeHwnd()), &close);
  }
}

// Keeps the alert manager's entry in step with the symbol and position, then lets the manager draw
// it. The caller must have checked that the manager exists, as DrawFrame() does, because the
// pointer is used here without a test.
void CMiniQuoteDlg::DrawAlertIcon(CDC* pDC, const CRect& iconWindowRect, BOOL bAlert) {
  IVexaSymbolAlertMgr* alerts = GetIVexaSymbolAlertMgr();
  const CRect icon = ToIconRect(iconWindowRect);
  CToolTipCtrl* tip = m_pToolTip && m_pToolTip->GetSafeHwnd() ? m_pToolTip.get() : nullptr;
  if (m_pAlert->strSymbol != m_strSymbol) {
    const BOOL first = m_pAlert->strSymbol.empty();
    // The old symbol has to be withdrawn while the record still names it; overwriting first would
    // leave its entry registered for this window.
    if (!first) alerts->HideSymbols(this, {*m_pAlert}, 0, 0);
    m_pAlert->strSymbol = m_strSymbol;
    m_pAlert->rcMark = icon;
    alerts->RegisterSymbols(this, {*m_pAlert}, 1, nullptr, tip);
    // The close button's tip is added with the first symbol and not on later changes, since it
    // belongs to the window and not to the symbol. DrawFrame() just moves it from then on.
    if (first && tip) {
      CRect closeClient = m_rcClose;
      ScreenToClient(&closeClient);
      closeClient = ToIconRect(closeClient);
      tip->AddTool(this, win::LoadStringText(kCloseTipText).c_str(), &closeClient,
                   reinterpret_cast<UINT_PTR>(GetSafeHwnd()));
    }
  } else if (m_pAlert->rcMark != icon) {
    // Same symbol at a new place, for example after the caption text changed its width: the entry
    // is moved, not registered again.
    m_pAlert->rcMark = icon;
    alerts->MoveSymbols(this, {*m_pAlert}, 1, 0);
  }
  // The manager draws the marks of symbols with alerts; it takes no alert flag.
  (void)bAlert;
  alerts->DrawSymbols(this, pDC, {*m_pAlert}, 0);
}

// ---- Mouse over the frame ----

LRESULT CMiniQuoteDlg::HitTest(CPoint screen) const {
  CPoint p = screen;
  ScreenToClient(&p);
  CRect window;
  GetWindowRect(&window);
  const MiniQuoteFrameRects r = MiniQuoteFrameLayout(window.Width(), window.Height(), FrameX(),
                                                     FrameY(), kMiniQuoteCaptionHeight);
  // The order of the tests matters: outside first, then the caption strip, then the chart, and
  // what remains is border. The close button lies in the caption and gets no code of its own, so
  // the press handler tests its rectangle separately.
  if (p.x < 0 || p.y < 0 || p.x >= window.Width() || p.y >= window.Height()) return HTNOWHERE;
  if (p.y < r.caption.bottom && p.y >= 0 && p.x >= r.caption.left && p.x < r.caption.right)
    return HTCAPTION;
  if (r.chart.PtInRect(p)) return HTCLIENT;
  return HTBORDER;
}

void CMiniQuoteDlg::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_bDragging) {
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect window;
    GetWindowRect(&window);
    // The new position comes from the start of the drag, not from the last step, so rounding or
    // skipped messages cannot add up. Window at (100, 100), press at (150, 110), cursor now at
    // (170, 125): the window goes to (120, 115).
    CRect moved(m_ptDragOrigin + (screen - m_ptDragStart), window.Size());
    // The rectangle is sent by address before the move, so a WM_MOVING handler can change it and
    // the changed left and top are used below.
    SendMessage(WM_MOVING, 0, reinterpret_cast<LPARAM>(&moved));
    SetWindowPos(nullptr, moved.left, moved.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  CPoint screen = point;
  ClientToScreen(&screen);
  const LRESULT hit = HitTest(screen);
  // The caption and border are client area to the system, so their mouse messages arrive here and
  // are resent as non-client ones with screen coordinates. OnLButtonDown() does the same for
  // presses.
  if (hit != HTCLIENT && hit != HTNOWHERE) {
    SendMessage(WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
    return;
  }
  CDialog::OnMouseMove(nFlags, point);
}

void CMiniQuoteDlg::OnLButtonDown(UINT nFlags, CPoint point) {
  CPoint screen = point;
  ClientToScreen(&screen);
  const LRESULT hit = HitTest(screen);
  if (hit != HTCLIENT && hit != HTNOWHERE) {
    SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
    return;
  }
  CDialog::OnLButtonDown(nFlags, point);
}

void CMiniQuoteDlg::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bDragging) {
    // Cleared before the capture is released, so a message caused by the release no longer counts
    // as dragging.
    m_bDragging = FALSE;
    if (CWnd::GetCapture() == this) ::ReleaseCapture();
    return;
  }
  CDialog::OnLButtonUp(nFlags, point);
}

void CMiniQuoteDlg::OnNcMouseMove(UINT nHitTest, CPoint screen) {
  if (nHitTest == HTCAPTION || nHitTest == HTSYSMENU) {
    const BOOL hot = m_rcClose.PtInRect(screen);
    // Redrawn on a change of state alone, which spares the pixel-by-pixel drawing on each mouse
    // move.
    if (hot != m_bCloseHot) {
      m_bCloseHot = hot;
      CClientDC dc(this);
      DrawCloseButton(&dc, hot);
    }
  }
  CPoint client = screen;
  ScreenToClient(&client);
  if (IVexaSymbolAlertMgr* alerts = GetIVexaSymbolAlertMgr())
    alerts->OnMouseEvent(0, this, ToIconPoint(client), 0);
}

void CMiniQuoteDlg::OnNcLButtonDown(UINT nHitTest, CPoint screen) {
  // Tested before the drag starts, since the button lies within the caption. The method returns at
  // once because closing may have destroyed the window.
  if (m_rcClose.PtInRect(screen)) {
    SendMessage(WM_CLOSE, 0, 0);
    return;
  }
  // The desktop gives this window no caption to drag: the caption strip moves it.
  if (!IsZoomed() && nHitTest == HTCAPTION) {
    CRect window;
    GetWindowRect(&window);
    m_bDragging = TRUE;
    m_ptDragStart = screen;
    m_ptDragOrigin = window.TopLeft();
    // With the capture set, moves and the release still arrive when the cursor leaves the window
    // during a fast drag.
    SetCapture();
  }
  CPoint client = screen;
  ScreenToClient(&client);
  const CPoint point = ToIconPoint(client);
  // A press outside the alert mark ends here with the drag, if one was begun, still active. The
  // empty test covers the time before a mark was placed.
  if (m_pAlert->rcMark.IsRectEmpty() || !m_pAlert->rcMark.PtInRect(point)) return;
  if (IVexaSymbolAlertMgr* alerts = GetIVexaSymbolAlertMgr()) {
    alerts->OnMouseEvent(1, this, point, 0);
    // A symbol without an alert opens nothing, and the press remains an ordinary caption drag.
    if (!alerts->HasAlert(m_pAlert->strSymbol)) return;
  }
  IMiniVexaWnd* mini = GetMiniModeWnd();
  const MiniListSettings* list = mini ? mini->GetListSettings() : nullptr;
  CStockKey* key = m_pChartWnd ? m_pChartWnd->GetStockKey() : nullptr;
  if (!list || !key) return;
  std::string id;
  key->GetID(id);
  // An id of ABC with a list text of L1 gives "ABC|L1". The string is a local and can be passed by
  // address because SendMessage waits for the receiver.
  const std::string text = id + "|" + list->strListText;
  // The drag ends here: the main frame takes over.
  if (m_bDragging) {
    m_bDragging = FALSE;
    if (CWnd::GetCapture() == this) ::ReleaseCapture();
  }
  if (CWnd* frame = GetOwnerMainFrame(nullptr))
    frame->SendMessage(QOM_FRAME_REQUEST, kFrameRequestOpenSymbol,
                       reinterpret_cast<LPARAM>(text.c_str()));
}

// ---- Messages ----

LRESULT CMiniQuoteDlg::OnDataNotify(WPARAM nType, LPARAM lParam) {
  CStockKey* key = m_pChartWnd ? m_pChartWnd->GetStockKey() : nullptr;
  if (!key || (nType != 4 && nType != 5) || !lParam) return 1;
  const char* raw = reinterpret_cast<const char*>(lParam);
  // The length is bounded, so a text without a terminator is read for at most 64 characters.
  const std::string text(raw, ::strnlen(raw, kNoticeTextMax));
  std::string id, readId;
  key->GetID(id);
  key->GetReadID(readId);
  // Either of the key's two ids may match, in any letter case; notices about other symbols end
  // here.
  if (::strcasecmp(text.c_str(), id.c_str()) != 0 &&
      ::strcasecmp(text.c_str(), readId.c_str()) != 0)
    return 1;
  BOOL changed = FALSE;
  const int f10 = key->GetField(FIELD_UPPER_LIMIT), f11 = key->GetField(FIELD_LOWER_LIMIT),
            f5 = key->GetField(FIELD_STATUS);
  // Compared with the values last seen, so the frame is repainted when a limit or the status
  // changes and not at each quote.
  if (f10 != m_nLastField10 || f11 != m_nLastField11) {
    m_nLastField10 = f10;
    m_nLastField11 = f11;
    changed = TRUE;
  }
  if (f5 != m_nLastField5) {
    m_nLastField5 = f5;
    changed = TRUE;
  }
  // Sent with lParam 0, so WindowProc() draws the frame with its alert flag FALSE.
  if (changed) SendMessage(WM_NCPAINT, 0, 0);
  return 1;
}

LRESULT CMiniQuoteDlg::OnOrderHandOff(WPARAM nCode, LPARAM lParam) {
  if (nCode != QOT_ORDER_APPLY) return 1;
  auto* order = reinterpret_cast<COrder*>(lParam);
  if (!order) return 0;
  // The order stays the sender's; the main frame only reads it.
  auto* frame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(nullptr));
  if (frame && frame->GetSafeHwnd()) frame->OpenOrderInMiniTrade(order);
  return 1;
}

// Reaches nested children too, such as a quote table below the chart. The dialog is not its own
// descendant, so its handler for the same message, which calls this, does not loop.
void CMiniQuoteDlg::Reload() { SendMessageToDescendants(QOM_RELOAD_DATA, 0, 0, TRUE); }

BOOL CMiniQuoteDlg::PreTranslateMessage(MSG* pMsg) {
  // F5 is not swallowed: after the reload the frame manager sees the key, and then the dialog's
  // normal translation runs.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F5) {
    Reload();
    // The frame manager's key routing (its parent; the program's one otherwise).
    CFrameMgrHost* mgr = m_pParentWnd && m_pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameMgrHost))
                             ? static_cast<CFrameMgrHost*>(m_pParentWnd)
                             : GetFrameMgrHost();
    if (mgr && mgr->GetSafeHwnd()) mgr->PreTranslateMessage(pMsg);
  }
  if (pMsg->message == WM_NCMOUSEMOVE && m_pToolTip && m_pToolTip->GetSafeHwnd())
    m_pToolTip->RelayEvent(pMsg);
  return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CMiniQuoteDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST:
      // Replaces the system's answer, which knows nothing of the caption drawn inside the client
      // area. GET_X_LPARAM keeps the sign, so screens left of or above the main one work too.
      return HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    case WM_NCPAINT: {
      CClientDC dc(this);
      DrawFrame(&dc, lParam == 1);
      return 1;
    }
    case WM_NCMOUSEMOVE: {
      // Seen by the tool tip as a relayed mouse message.
      if (m_pToolTip && m_pToolTip->GetSafeHwnd()) {
        MSG msg{m_hWnd, message, wParam, lParam, 0, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}};
        m_pToolTip->RelayEvent(&msg);
      }
      OnNcMouseMove(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return 0;
    }
    case WM_NCLBUTTONDOWN:
      OnNcLButtonDown(static_cast<UINT>(wParam),
                      CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return 0;
    case WM_MOVING:
      // Set by the drag in OnMouseMove() as well, since that sends WM_MOVING. The message then
      // continues to the dialog.
      m_bMoved = 1;
      break;
    case WM_MV_NOTIFY:
      return OnDataNotify(wParam, lParam);
    case QOT_ORDER_EVENT:
      return OnOrderHandOff(wParam, lParam);
    case QOM_RELOAD_DATA:
      Reload();
      return 1;
    case WM_MOVE:
    case WM_NOTIFY:
    case WM_NCACTIVATE: {
      // The handle is copied first because the default handling may destroy the window; after
      // that, the member must not be relied on. The redraw runs after the default handling, so it
      // shows the new position and activation, and m_rcClose is brought up to date.
      const HWND h = m_hWnd;
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      if (::IsWindow(h)) RedrawFrame();
      return result;
    }
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
