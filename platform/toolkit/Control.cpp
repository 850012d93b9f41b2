/*
 * Keeps the state of one command bar item and turns a click into a command for the site frame.
 * Setters that can change the layout compare first and then tell the parent bar through
 * OnControlsChanged, while those that change just the look repaint the item through RedrawParent.
 * A click passes through OnClick, OnExecute and NotifySite, and WM_COMMAND follows when the
 * notification returns 0. Bar, site and command bars are all reached through the parent pointer,
 * so an item without a parent keeps its state but executes nothing.
 */
#include "toolkit/Control.h"

#include "toolkit/CommandBar.h"
#include "toolkit/Controls.h"
#include "toolkit/PaintManager.h"

IMPLEMENT_DYNCREATE(CXTPControl, CCmdTarget)

CXTPControl::CXTPControl() = default;
CXTPControl::~CXTPControl() = default;

void CXTPControl::SetID(int nId) { m_nId = nId; }

void CXTPControl::SetCaption(LPCSTR lpszCaption) {
  std::string caption = lpszCaption ? lpszCaption : "";
  if (caption == m_strCaption) return;
  m_strCaption = std::move(caption);
  // A new caption may change the control's width.
  if (m_pParent) m_pParent->OnControlsChanged();
}

void CXTPControl::SetTooltip(LPCSTR lpszTooltip) { m_strTooltip = lpszTooltip ? lpszTooltip : ""; }

void CXTPControl::SetDescription(LPCSTR lpszDescription) {
  m_strDescription = lpszDescription ? lpszDescription : "";
}

void CXTPControl::SetPrompt(LPCSTR lpszPrompt) {
  const std::string prompt = lpszPrompt ? lpszPrompt : "";
  const size_t nl = prompt.find('\n');
  if (nl == std::string::npos) {
    m_strDescription = prompt;
    m_strTooltip = prompt;
    return;
  }
  m_strDescription = prompt.substr(0, nl);
  std::string tip = prompt.substr(nl + 1);
  // The tooltip ends at a second line break: "Opens a file\nOpen\nmore" gives the description
  // "Opens a file" and the tooltip "Open".
  if (size_t next = tip.find('\n'); next != std::string::npos) tip.resize(next);
  m_strTooltip = tip;
}

void CXTPControl::SetParameter(LPCSTR lpszParameter) {
  m_strParameter = lpszParameter ? lpszParameter : "";
}

void CXTPControl::SetStyle(XTPButtonStyle style) {
  if (style == m_buttonStyle) return;
  m_buttonStyle = style;
  if (m_pParent) m_pParent->OnControlsChanged();
}

void CXTPControl::SetFlags(DWORD dwFlags) {
  if (dwFlags == m_dwFlags) return;
  m_dwFlags = dwFlags;
  if (m_pParent) m_pParent->OnControlsChanged();
}

void CXTPControl::SetBeginGroup(BOOL bBeginGroup) {
  if (bBeginGroup == m_bBeginGroup) return;
  m_bBeginGroup = bBeginGroup;
  if (m_pParent) m_pParent->OnControlsChanged();
}

void CXTPControl::SetWidth(int nWidth) {
  if (nWidth == m_nWidth) return;
  m_nWidth = nWidth;
  if (m_pParent) m_pParent->OnControlsChanged();
}

void CXTPControl::SetEnabled(BOOL bEnabled) {
  // Brought to TRUE or FALSE first, so that 1 and 2 compare as equal and cause no repaint.
  bEnabled = bEnabled ? TRUE : FALSE;
  if (bEnabled == m_bEnabled) return;
  m_bEnabled = bEnabled;
  RedrawParent();
}

void CXTPControl::SetChecked(BOOL bChecked) {
  bChecked = bChecked ? TRUE : FALSE;
  if (bChecked == m_bChecked) return;
  m_bChecked = bChecked;
  RedrawParent();
}

void CXTPControl::SetHideFlag(DWORD dwFlag, BOOL bSet) {
  const DWORD old = m_dwHideFlags;
  // Each reason to hide is a bit of its own: clearing one shows the control again only when no
  // other is left.
  m_dwHideFlags = bSet ? (m_dwHideFlags | dwFlag) : (m_dwHideFlags & ~dwFlag);
  // The layout itself sets the wrap flag; anything else changes the layout.
  if (old != m_dwHideFlags && dwFlag != xtpHideWrap && m_pParent) m_pParent->OnControlsChanged();
}

void CXTPControl::OnSetSelected(int bSelected) {
  bSelected = bSelected ? TRUE : FALSE;
  if (bSelected == m_bSelected) return;
  m_bSelected = bSelected;
  RedrawParent();
}

void CXTPControl::SetPressed(BOOL bPressed) {
  bPressed = bPressed ? TRUE : FALSE;
  if (bPressed == m_bPressed) return;
  m_bPressed = bPressed;
  RedrawParent();
}

int CXTPControl::GetIndex() const { return m_pControls ? m_pControls->IndexOf(this) : -1; }

CXTPCommandBars* CXTPControl::GetCommandBars() const {
  return m_pParent ? m_pParent->GetCommandBars() : nullptr;
}

CFrameWnd* CXTPControl::GetSite() const { return m_pParent ? m_pParent->GetSite() : nullptr; }

void CXTPControl::SetRect(const CRect& rcControl) { m_rcControl = rcControl; }

void CXTPControl::SetParent(CXTPCommandBar* pParent) { m_pParent = pParent; }

CSize CXTPControl::GetSize(CXTPPaintManager* pPaintManager, BOOL) {
  // Without a device context and with FALSE this asks for the size alone; Draw calls the same
  // method with TRUE, so measuring and painting follow one rule.
  if (IsToolBarButton()) return pPaintManager->DrawControlToolBarParent(nullptr, this, FALSE);
  return GetDefaultSize(pPaintManager);
}

BOOL CXTPControl::IsToolBarButton() const {
  return GetType() == xtpControlButton && m_pParent && m_pParent->GetType() == xtpBarTypeNormal &&
         m_pParent->GetPosition() != xtpBarPopup;
}

CSize CXTPControl::GetDefaultSize(CXTPPaintManager* pPaintManager) const {
  const CSize szButtons = m_pParent ? m_pParent->GetButtonSize() : CSize();
  const int cy = szButtons.cy > 0 ? szButtons.cy : pPaintManager->GetControlHeight();
  // The later rules win: a caption 40 wide gives 52, a fixed width of 30 then makes it 30, and a
  // bar button width of 60 raises that to 60.
  int cx = m_strCaption.empty() ? cy : pPaintManager->GetTextWidth(m_strCaption) + 12;
  if (m_nWidth > 0) cx = m_nWidth;
  if (szButtons.cx > cx) cx = szButtons.cx;
  return CSize(cx, cy);
}

void CXTPControl::Draw(CDC* pDC) {
  if (!m_pParent) return;
  CXTPPaintManager* pm = m_pParent->GetPaintManager();
  if (IsToolBarButton())
    pm->DrawControlToolBarParent(pDC, this, TRUE);
  else
    pm->DrawControl(pDC, this);
}

void CXTPControl::OnClick(BOOL, CPoint) {
  if (!m_bEnabled) return;
  OnExecute();
}

void CXTPControl::OnExecute() {
  // The handlers may remove this control: take what the command needs first.
  CFrameWnd* pSite = GetSite();
  const int nId = m_nId;
  HWND hSite = pSite ? pSite->GetSafeHwnd() : nullptr;
  if (!hSite) return;
  // A nonzero answer means that the command was taken. Past this call the members must not be
  // touched, and the frame may be gone too, hence the local copies and the IsWindow test.
  if (NotifySite(CBN_XTP_EXECUTE) != 0) return;
  if (nId != 0 && ::IsWindow(hSite))
    ::PostMessage(hSite, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nId), 0), 0);
}

int CXTPControl::OnHookKeyDown(UINT, LPARAM) { return 0; }

void CXTPControl::OnSetFocus(HWND) { m_bFocused = TRUE; }

void CXTPControl::OnKillFocus(HWND) { m_bFocused = FALSE; }

LRESULT CXTPControl::NotifySite(UINT code) {
  CFrameWnd* pSite = GetSite();
  if (!pSite || !pSite->GetSafeHwnd()) return 0;
  // Lives on the stack, so a handler may use it during the SendMessage call but must not keep its
  // address.
  NMXTPCONTROL nm{};
  nm.hdr.hwndFrom =
      m_pParent && m_pParent->GetSafeHwnd() ? m_pParent->GetSafeHwnd() : pSite->GetSafeHwnd();
  nm.hdr.idFrom = static_cast<UINT_PTR>(m_nId);
  nm.hdr.code = code;
  nm.pControl = this;
  return pSite->SendMessage(WM_NOTIFY, static_cast<WPARAM>(m_nId), reinterpret_cast<LPARAM>(&nm));
}

BOOL CXTPControl::IsUpdatable() const {
  return m_nId != 0 && (m_dwFlags & xtpFlagManualUpdate) == 0;
}

BOOL CXTPControl::IsCaptionVisible() const {
  // No images here: a control always shows its caption when it has one.
  return !m_strCaption.empty();
}

void CXTPControl::RedrawParent() {
  // An empty rectangle means that the control is not laid out and has nothing on screen to
  // repaint.
  if (m_pParent && m_pParent->GetSafeHwnd() && !m_rcControl.IsRectEmpty())
    m_pParent->InvalidateRect(&m_rcControl, FALSE);
}
