/*
 * Lays out, paints and updates a row of panes, some of which host windows. Pane setters store a
 * value and then ask for a redraw of the pane or, where neighbours may move, for a new layout
 * through OnPaneChanged. Reposition is the one place that computes pane rectangles; painting, hit
 * testing and the placing of hosted windows all go by them. The bar owns its panes but not the
 * windows in them. Commands enter through WindowProc, which tries the bar's own handlers before
 * the owner, and idle-time updates reach the panes through CStatusCmdUI.
 */
#include "toolkit/StatusBar.h"

#include <algorithm>

#include "toolkit/DrawDefaults.h"
#include "win/Module.h"
#include "win/TextMetrics.h"

using toolkit::detail::DefaultFont;

IMPLEMENT_DYNAMIC(CXTPStatusBarPaneWnd, CWnd)
IMPLEMENT_DYNCREATE(CXTPStatusBar, CControlBar)

namespace {

constexpr int kInsetX = 2;
constexpr int kInsetTop = 2;
constexpr int kPaneGap = 2;
constexpr int kIconSize = 16;

// Idle-time updates of a pane: enabled state, text and the pushed-out look.
class CStatusCmdUI : public CCmdUI {
 public:
  explicit CStatusCmdUI(CXTPStatusBar* pBar) : m_pBar(pBar) {}
  // The pane is looked up by index at each call, so a handler that has removed panes finds null
  // here, not a stale pointer.
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    if (CXTPStatusBarPane* pane = m_pBar->GetPane(static_cast<int>(m_nIndex)))
      pane->SetEnabled(bOn);
  }
  // Any non-zero check state, the indeterminate one included, gives the raised border; 0 takes it
  // away.
  void SetCheck(int nCheck) override {
    if (CXTPStatusBarPane* pane = m_pBar->GetPane(static_cast<int>(m_nIndex)))
      pane->SetStyle(nCheck ? pane->GetStyle() | SBPS_POPOUT : pane->GetStyle() & ~SBPS_POPOUT);
  }
  void SetText(LPCSTR lpszText) override {
    m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText ? lpszText : "");
  }

 private:
  CXTPStatusBar* m_pBar;  // not owned
};

}  // namespace

// ---- CXTPStatusBarPaneWnd ----

CXTPStatusBarPaneWnd::CXTPStatusBarPaneWnd() = default;

// Detaching through SetControl clears both directions of the link and lays the bar out again, so
// the pane goes back to drawing its own text.
CXTPStatusBarPaneWnd::~CXTPStatusBarPaneWnd() {
  if (m_pPane) m_pPane->SetControl(nullptr);
}

// ---- CXTPStatusBarPane ----

CXTPStatusBarPane::CXTPStatusBarPane(CXTPStatusBar* pBar, UINT nID) : m_pBar(pBar), m_nID(nID) {}

CXTPStatusBarPane::~CXTPStatusBarPane() {
  if (auto* pw = dynamic_cast<CXTPStatusBarPaneWnd*>(GetControl())) pw->m_pPane = nullptr;
}

// The stored pointer is only compared, not followed: the handle taken at attach time is looked up,
// and if it no longer belongs to that same window object the pane acts as if it hosted nothing.
CWnd* CXTPStatusBarPane::GetControl() const {
  if (!m_pControl) return nullptr;
  if (m_hControl && CWnd::FromHandlePermanent(m_hControl) != m_pControl) return nullptr;
  return m_pControl;
}

int CXTPStatusBarPane::GetIndex() const {
  for (int i = 0; i < m_pBar->GetPaneCount(); ++i)
    if (m_pBar->GetPane(i) == this) return i;
  return -1;
}

// Equal text returns early, so setting the same text repeatedly causes no repaint. A new text
// leaves the width as it is; call BestFit to adapt it.
void CXTPStatusBarPane::SetText(LPCSTR lpszText) {
  std::string text = lpszText ? lpszText : "";
  if (text == m_strText) return;
  m_strText = std::move(text);
  m_pBar->OnPaneChanged(this, false);
}

void CXTPStatusBarPane::SetWidth(int nWidth) {
  nWidth = std::max(0, nWidth);
  if (nWidth == m_nWidth) return;
  m_nWidth = nWidth;
  m_pBar->OnPaneChanged(this, true);
}

// With an icon and a text 40 pixels wide the pane becomes 40 + 2 * 4 + 16 + 2 = 66 pixels; without
// text the 2-pixel gap is left out.
void CXTPStatusBarPane::BestFit() {
  int width = m_pBar->TextWidth(*this, m_strText) + 2 * kTextMargin;
  if (m_nIconId) width += kIconSize + (m_strText.empty() ? 0 : 2);
  SetWidth(width);
}

void CXTPStatusBarPane::SetStyle(UINT nStyle) {
  if (nStyle == m_nStyle) return;
  m_nStyle = nStyle;
  m_pBar->OnPaneChanged(this, true);
}

void CXTPStatusBarPane::SetVisible(BOOL bVisible) {
  // Brought to exactly TRUE or FALSE, or a caller's 5 would count as a change from TRUE and lay
  // out the bar for nothing.
  bVisible = bVisible ? TRUE : FALSE;
  if (bVisible == m_bVisible) return;
  m_bVisible = bVisible;
  if (CWnd* ctrl = GetControl(); ctrl && ctrl->m_hWnd)
    ctrl->ShowWindow(bVisible ? SW_SHOWNA : SW_HIDE);
  m_pBar->OnPaneChanged(this, true);
}

// Being enabled is just a style bit. SetStyle ignores an unchanged style, so an idle-time update
// that repeats the current state costs no layout or repaint.
void CXTPStatusBarPane::SetEnabled(BOOL bEnabled) {
  SetStyle(bEnabled ? m_nStyle & ~SBPS_DISABLED : m_nStyle | SBPS_DISABLED);
}

void CXTPStatusBarPane::SetTextColor(COLORREF clr) {
  m_clrText = clr;
  Redraw();
}

void CXTPStatusBarPane::SetBackgroundColor(COLORREF clr) {
  m_clrBackground = clr;
  Redraw();
}

void CXTPStatusBarPane::SetTextAlignment(UINT nAlign) {
  // DT_LEFT is 0, so left is what remains when neither bit is set; other DrawText flags are
  // dropped. If both bits are given, DrawPaneEntry lets right win.
  m_nAlign = nAlign & (DT_CENTER | DT_RIGHT);
  Redraw();
}

void CXTPStatusBarPane::SetTextFont(const LOGFONT* pLogFont) {
  m_bOwnFont = pLogFont != nullptr;
  if (pLogFont) m_lf = *pLogFont;
  Redraw();
}

LOGFONT CXTPStatusBarPane::GetTextFont() const { return m_bOwnFont ? m_lf : m_pBar->GetBarFont(); }

void CXTPStatusBarPane::SetIconIndex(UINT nIconId) {
  m_nIconId = nIconId;
  Redraw();
}

// Links pane and window in both directions. The previous window is unlinked but neither hidden nor
// destroyed here, so the caller decides what becomes of it. A window put into a hidden pane is
// hidden at once; in a visible pane its own visibility is left alone.
void CXTPStatusBarPane::SetControl(CWnd* pWnd) {
  if (pWnd && pWnd == GetControl()) return;
  if (auto* old = dynamic_cast<CXTPStatusBarPaneWnd*>(GetControl())) old->m_pPane = nullptr;
  m_pControl = pWnd;
  m_hControl = pWnd ? pWnd->m_hWnd : nullptr;
  if (pWnd && pWnd->m_hWnd && !m_bVisible) pWnd->ShowWindow(SW_HIDE);
  if (auto* pw = dynamic_cast<CXTPStatusBarPaneWnd*>(pWnd)) {
    // A window moves from one pane to another, never sits in two.
    if (pw->m_pPane && pw->m_pPane != this) {
      // Cleared directly, not through SetControl, which would also reset the window's back pointer
      // and lay out that pane's bar.
      pw->m_pPane->m_pControl = nullptr;
      pw->m_pPane->m_hControl = nullptr;
    }
    pw->m_pPane = this;
  }
  m_pBar->OnPaneChanged(this, true);
}

void CXTPStatusBarPane::Redraw() {
  if (m_pBar->m_hWnd && !m_rcPane.IsRectEmpty()) m_pBar->InvalidateRect(&m_rcPane, FALSE);
}

// ---- CXTPStatusBar ----

CXTPStatusBar::CXTPStatusBar() { m_lf = DefaultFont(); }

CXTPStatusBar::~CXTPStatusBar() {
  // Destroy the window while the panes can still answer its last messages.
  if (m_hWnd) DestroyWindow();
}

BOOL CXTPStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // One argument carries two sets of flags: the low word goes to the control bar, the high word to
  // the window. WS_CHILD is added in any case, and an alignment is filled in only when the caller
  // gave none.
  DWORD barStyle = dwStyle & 0xFFFF;
  if (!(barStyle & CBRS_ALIGN_ANY)) barStyle |= CBRS_ALIGN_BOTTOM;
  DWORD wndStyle = (dwStyle & 0xFFFF0000u) | WS_CHILD;
  if (!CreateBar(pParentWnd, nID, barStyle, 0, wndStyle)) return FALSE;
  EnableToolTips(TRUE);
  return TRUE;
}

int CXTPStatusBar::TextWidth(const CXTPStatusBarPane& pane, const std::string& text) const {
  return win::GetTextSize(pane.GetTextFont(), text).cx;
}

CXTPStatusBarPane* CXTPStatusBar::AddIndicator(UINT nID, int nIndex) {
  return AddIndicator(new CXTPStatusBarPane(this, nID), nIndex);
}

CXTPStatusBarPane* CXTPStatusBar::AddIndicator(CXTPStatusBarPane* pPane, int nIndex) {
  if (!pPane) return nullptr;
  // Must come before the width is measured: a pane without a font of its own asks its bar for one.
  pPane->m_pBar = this;
  // A pane that arrives with text keeps its text and width; only an empty one with a non-zero id
  // is filled from the string table. If that id has no string, the width stays as the pane had it.
  if (pPane->m_nID != ID_SEPARATOR && pPane->m_strText.empty()) {
    pPane->m_strText = win::LoadStringText(pPane->m_nID);
    if (!pPane->m_strText.empty())
      pPane->m_nWidth = TextWidth(*pPane, pPane->m_strText) + 2 * CXTPStatusBarPane::kTextMargin;
  }
  if (nIndex < 0 || nIndex > GetPaneCount()) nIndex = GetPaneCount();
  // From here on the bar owns the pane, and removing it deletes it.
  m_panes.insert(m_panes.begin() + nIndex, std::unique_ptr<CXTPStatusBarPane>(pPane));
  OnPaneChanged(pPane, true);
  return pPane;
}

BOOL CXTPStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  RemoveAll();
  if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray)) return FALSE;
  for (int i = 0; i < nIDCount; ++i) AddIndicator(lpIDArray[i], -1);
  return TRUE;
}

BOOL CXTPStatusBar::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= GetPaneCount()) return FALSE;
  CXTPStatusBarPane* pane = m_panes[nIndex].get();
  // Forget a half-done click on this pane before it is deleted, so that the next button-up does
  // not compare against a dead pointer.
  if (m_pPressed == pane) m_pPressed = nullptr;
  // A hosted window has no pane any more: it is hidden rather than left over another pane.
  if (CWnd* ctrl = pane->GetControl(); ctrl && ctrl->m_hWnd) ctrl->ShowWindow(SW_HIDE);
  m_panes.erase(m_panes.begin() + nIndex);
  Reposition();
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

BOOL CXTPStatusBar::RemoveIndicator(UINT nID) { return RemoveAt(CommandToIndex(nID)); }

// Each pane goes through RemoveAt, so hosted windows are hidden and a pending press is forgotten.
void CXTPStatusBar::RemoveAll() {
  while (!m_panes.empty()) RemoveAt(GetPaneCount() - 1);
}

CXTPStatusBarPane* CXTPStatusBar::FindPane(UINT nID) const { return GetPane(CommandToIndex(nID)); }

CXTPStatusBarPane* CXTPStatusBar::GetPane(int nIndex) const {
  return nIndex >= 0 && nIndex < GetPaneCount() ? m_panes[nIndex].get() : nullptr;
}

// With duplicate ids the first pane wins. The -1 for an unknown id can be passed straight on,
// since GetPane and RemoveAt refuse it.
int CXTPStatusBar::CommandToIndex(UINT nID) const {
  for (int i = 0; i < GetPaneCount(); ++i)
    if (m_panes[i]->m_nID == nID) return i;
  return -1;
}

// A bad index gives 0, which is also the message pane's id, so 0 alone does not tell the two
// apart.
UINT CXTPStatusBar::GetItemID(int nIndex) const {
  CXTPStatusBarPane* pane = GetPane(nIndex);
  return pane ? pane->m_nID : 0;
}

// With bUpdate FALSE the text is stored but shows only at the next repaint. TRUE means the pane
// exists, even when its text was already the same.
BOOL CXTPStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
  CXTPStatusBarPane* pane = GetPane(nIndex);
  if (!pane) return FALSE;
  std::string text = lpszNewText ? lpszNewText : "";
  if (pane->m_strText == text) return TRUE;
  pane->m_strText = std::move(text);
  if (bUpdate) pane->Redraw();
  return TRUE;
}

std::string CXTPStatusBar::GetPaneText(int nIndex) const {
  CXTPStatusBarPane* pane = GetPane(nIndex);
  return pane ? pane->m_strText : std::string();
}

void CXTPStatusBar::SetPaneWidth(int nIndex, int cxWidth) {
  if (CXTPStatusBarPane* pane = GetPane(nIndex)) pane->SetWidth(cxWidth);
}

int CXTPStatusBar::GetPaneWidth(int nIndex) const {
  CXTPStatusBarPane* pane = GetPane(nIndex);
  return pane ? pane->m_nWidth : 0;
}

void CXTPStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  if (CXTPStatusBarPane* pane = GetPane(nIndex)) pane->SetStyle(nStyle);
}

UINT CXTPStatusBar::GetPaneStyle(int nIndex) const {
  CXTPStatusBarPane* pane = GetPane(nIndex);
  return pane ? pane->m_nStyle : 0;
}

// Fields are written directly so that the three changes cost one layout. The text is kept; the new
// id's string is not loaded.
void CXTPStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  CXTPStatusBarPane* pane = GetPane(nIndex);
  if (!pane) return;
  pane->m_nID = nID;
  pane->m_nStyle = nStyle;
  pane->m_nWidth = std::max(0, cxWidth);
  OnPaneChanged(pane, true);
}

void CXTPStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  CXTPStatusBarPane* pane = GetPane(nIndex);
  nID = pane ? pane->m_nID : 0;
  nStyle = pane ? pane->m_nStyle : 0;
  cxWidth = pane ? pane->m_nWidth : 0;
}

BOOL CXTPStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  CXTPStatusBarPane* pane = GetPane(nIndex);
  if (!pane || !lpRect) return FALSE;
  *lpRect = pane->m_rcPane;
  return pane->m_bVisible;
}

// Points in the gaps between panes or in the bar's inset hit nothing.
CXTPStatusBarPane* CXTPStatusBar::HitTest(CPoint point) const {
  for (const auto& pane : m_panes)
    if (pane->m_bVisible && pane->m_rcPane.PtInRect(point)) return pane.get();
  return nullptr;
}

void CXTPStatusBar::SetMinHeight(int nMinHeight) {
  m_nMinHeight = std::max(0, nMinHeight);
  if (m_pDockSite && m_hWnd) m_pDockSite->RecalcLayout();
}

void CXTPStatusBar::SetDrawDisabledText(BOOL bDraw) {
  m_bDrawDisabledText = bDraw;
  if (m_hWnd) Invalidate(FALSE);
}

// The bar's height depends on the font, so the dock site is laid out first and the panes after it.
// Pane widths are not measured again for the new font.
void CXTPStatusBar::SetFontIndirect(const LOGFONT* pLogFont) {
  m_lf = pLogFont ? *pLogFont : DefaultFont();
  if (m_pDockSite && m_hWnd) m_pDockSite->RecalcLayout();
  PositionControls();
  if (m_hWnd) Invalidate(FALSE);
}

// The height leaves 8 pixels beyond the font cell: a 13-pixel font gives 21 unless the minimum
// height is larger.
CSize CXTPStatusBar::CalcFixedLayout(BOOL, BOOL bHorz) {
  int cy = std::max<int>(m_nMinHeight, win::GetFontMetrics(m_lf).tmHeight + 8);
  return bHorz ? CSize(32767, cy) : CSize(cy, 32767);
}

void CXTPStatusBar::PositionControls() { Reposition(); }

// Two passes: the first adds up the fixed widths and counts the stretching panes, the second
// places panes from left to right. In a client 301 wide, 297 remain inside the insets; fixed panes
// of 50 and 40, two stretching ones and three gaps leave 297 - 90 - 6 = 201, so the first
// stretching pane gets 101 and the second 100.
void CXTPStatusBar::Reposition() {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  rc.DeflateRect(kInsetX, kInsetTop, kInsetX, 0);
  // A bar less than 2 pixels high, or one with no window yet, would otherwise get a bottom above
  // its top.
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  int fixed = 0, stretch = 0, visible = 0;
  for (const auto& pane : m_panes) {
    if (!pane->m_bVisible) continue;
    ++visible;
    if (pane->m_nStyle & SBPS_STRETCH)
      ++stretch;
    else
      fixed += pane->m_nWidth;
  }
  int rest = std::max(0, rc.Width() - fixed - std::max(0, visible - 1) * kPaneGap);
  int each = stretch ? rest / stretch : 0, extra = stretch ? rest % stretch : 0;
  int x = rc.left;
  for (const auto& pane : m_panes) {
    if (!pane->m_bVisible) {
      // The empty rectangle keeps a hidden pane out of painting and makes Redraw do nothing for
      // it.
      pane->m_rcPane.SetRectEmpty();
      continue;
    }
    int w = pane->m_nWidth;
    if (pane->m_nStyle & SBPS_STRETCH) {
      w = each + (extra > 0 ? 1 : 0);
      if (extra > 0) --extra;
    }
    pane->m_rcPane = CRect(x, rc.top, x + w, rc.bottom);
    x += w + kPaneGap;
  }
  if (!m_hWnd) return;
  for (const auto& pane : m_panes) {
    CWnd* ctrl = pane->GetControl();
    if (!ctrl || !::IsWindow(ctrl->m_hWnd) || !pane->m_bVisible) continue;
    CRect rcCtrl = pane->m_rcPane;
    if (pane->HasBorders()) rcCtrl.DeflateRect(1, 1);
    // A hosted window may have a parent other than the bar, and MoveWindow expects that parent's
    // client coordinates.
    if (CWnd* parent = ctrl->GetParent(); parent && parent != this)
      MapWindowPoints(parent, &rcCtrl);
    CRect now;
    ctrl->GetWindowRect(&now);
    if (CWnd* parent = ctrl->GetParent()) parent->ScreenToClient(&now);
    // Windows already in place are not moved, which spares them needless repaints when a layout
    // changes nothing for them.
    if (now != rcCtrl) ctrl->MoveWindow(&rcCtrl);
  }
}

// A layout change repaints the whole bar because one pane's width shifts its neighbours; otherwise
// only the pane itself is invalidated.
void CXTPStatusBar::OnPaneChanged(CXTPStatusBarPane* pPane, bool bLayout) {
  if (bLayout) {
    Reposition();
    if (m_hWnd) Invalidate(FALSE);
  } else {
    pPane->Redraw();
  }
}

void CXTPStatusBar::FillStatusBar(CDC* pDC, CRect rcClient) {
  pDC->FillSolidRect(&rcClient, GetSysColor(COLOR_3DFACE));
}

void CXTPStatusBar::DrawPaneEntry(CDC* pDC, int nIndex, CRect rcItem) {
  CXTPStatusBarPane* pane = GetPane(nIndex);
  if (!pane) return;
  CRect rc = rcItem;
  if (pane->HasBorders()) {
    if (pane->m_nStyle & SBPS_POPOUT)
      pDC->Draw3dRect(&rc, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
    else
      pDC->Draw3dRect(&rc, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
    rc.DeflateRect(1, 1);
  }
  if (pane->m_clrBackground != CLR_INVALID) pDC->FillSolidRect(&rc, pane->m_clrBackground);
  // A hosting pane still gets its border and background, but its text stays hidden until the
  // window is detached.
  if (pane->GetControl() || pane->m_strText.empty()) return;
  const bool enabled = pane->IsEnabled();
  if (!enabled && !m_bDrawDisabledText) return;

  CFont font;
  LOGFONT lf = pane->GetTextFont();
  font.CreateFontIndirect(&lf);
  CFont* old = pDC->SelectObject(&font);
  CRect rcText = rc;
  rcText.DeflateRect(CXTPStatusBarPane::kTextMargin, 0);
  int width = TextWidth(*pane, pane->m_strText);
  // The icon's place follows the text; alignment moves both when they fit.
  int whole = width + (pane->m_nIconId ? kIconSize + 2 : 0);
  // A pane 100 wide with borders leaves 90 pixels for text, from 5 to 95. A text 30 wide without
  // icon starts at 65 when right-aligned and at 35 when centred. When text and icon do not fit,
  // alignment is ignored and the text starts at the left, cut off on the right.
  if (whole < rcText.Width()) {
    if (pane->m_nAlign & DT_RIGHT)
      rcText.left = rcText.right - whole;
    else if (pane->m_nAlign & DT_CENTER)
      rcText.left += (rcText.Width() - whole) / 2;
  }
  rcText.right = std::min<LONG>(rcText.right, rcText.left + width);
  // The grey of a disabled pane takes precedence over the pane's own text colour.
  COLORREF clr = !enabled                         ? GetSysColor(COLOR_GRAYTEXT)
                 : pane->m_clrText != CLR_INVALID ? pane->m_clrText
                                                  : GetSysColor(COLOR_BTNTEXT);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(clr);
  pDC->DrawText(pane->m_strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX);
  // The local font must be out of the device context before its destructor deletes it.
  pDC->SelectObject(old);
}

void CXTPStatusBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  FillStatusBar(&dc, rc);
  for (int i = 0; i < GetPaneCount(); ++i) {
    const CXTPStatusBarPane& pane = *m_panes[i];
    if (pane.m_bVisible && !pane.m_rcPane.IsRectEmpty()) DrawPaneEntry(&dc, i, pane.m_rcPane);
  }
}

// OnPaint fills the whole client area itself, so erasing first would only add flicker.
BOOL CXTPStatusBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPStatusBar::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  Reposition();
  Invalidate(FALSE);
}

void CXTPStatusBar::OnLButtonDown(UINT, CPoint point) { m_pPressed = HitTest(point); }

void CXTPStatusBar::OnLButtonUp(UINT, CPoint point) {
  CXTPStatusBarPane* pane = HitTest(point);
  CXTPStatusBarPane* pressed = m_pPressed;
  // Cleared before the command is sent, because its handler may remove panes or run a message loop
  // of its own.
  m_pPressed = nullptr;
  if (pane && pane == pressed && pane->IsEnabled() && pane->m_nID != 0) OnPaneClick(pane);
}

// Sent to the bar itself, so WindowProc applies the same order as for child windows: own handlers,
// then the owner.
void CXTPStatusBar::OnPaneClick(CXTPStatusBarPane* pPane) {
  SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(pPane->m_nID), 0),
              reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CXTPStatusBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  return m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CXTPStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == WM_NOTIFY) {
    // The bar's own handlers first; the frame gets the rest, as for every control bar.
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    CWnd* owner = GetOwner();
    // The test against this keeps a bar that is its own owner from sending itself the message
    // without end.
    return owner && owner != this ? owner->SendMessage(message, wParam, lParam) : 0;
  }
  return CControlBar::WindowProc(message, wParam, lParam);
}

BOOL CXTPStatusBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    // The text goes to the message pane and not to the window's caption; without such a pane the
    // sender gets -1.
    case WM_SETTEXT: {
      int index = CommandToIndex(ID_SEPARATOR);
      *pResult = index >= 0 && SetPaneText(index, reinterpret_cast<LPCSTR>(lParam)) ? TRUE : -1;
      return TRUE;
    }
    case WM_SETMESSAGESTRING: {
      // The frame's prompt: the text itself, or the first line of a string resource.
      std::string text;
      if (lParam)
        text = reinterpret_cast<LPCSTR>(lParam);
      else if (wParam)
        text = win::LoadStringText(static_cast<UINT>(wParam));
      // Only the part before the first line break is shown: "Save the file\nSave" becomes "Save
      // the file". With neither text nor id the prompt is cleared.
      if (auto nl = text.find('\n'); nl != std::string::npos) text.resize(nl);
      int index = CommandToIndex(ID_SEPARATOR);
      if (index >= 0) SetPaneText(index, text.c_str());
      *pResult = 0;
      return TRUE;
    }
    case WM_SETFONT: {
      LOGFONT lf{};
      HGDIOBJ h = reinterpret_cast<HGDIOBJ>(wParam);
      // The font's description is copied, so the sender may delete its handle afterwards. A null
      // handle, or one that is not a font, selects the default font.
      bool ok = h && ::GetObject(h, sizeof lf, &lf) == static_cast<int>(sizeof lf);
      SetFontIndirect(ok ? &lf : nullptr);
      *pResult = 0;
      return TRUE;
    }
    default:
      return CControlBar::OnMessage(message, wParam, lParam, pResult);
  }
}

void CXTPStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
  CStatusCmdUI state(this);
  state.m_nIndexMax = static_cast<UINT>(GetPaneCount());
  for (int i = 0; i < GetPaneCount(); ++i) {
    UINT id = m_panes[i]->m_nID;
    // Skipping the message pane keeps idle updates from overwriting the frame's prompt.
    if (id == ID_SEPARATOR) continue;
    // Id and index are set afresh for each pane: the id selects the handler, the index tells
    // CStatusCmdUI which pane to change.
    state.m_nID = id;
    state.m_nIndex = static_cast<UINT>(i);
    // A pane without an update handler keeps its state: status panes are not commands.
    state.DoUpdate(pTarget, FALSE);
    // A handler may have removed panes.
    if (i >= GetPaneCount()) break;
  }
}
