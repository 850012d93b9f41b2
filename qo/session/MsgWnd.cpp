/*
 * Covers a pane with one centred line of text, drawn by Print for the screen and for a device
 * context handed in alike. SetText and Show also work before the window exists: they keep the
 * state and touch the window only when there is a handle.
 */
#include "qo/session/MsgWnd.h"

#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNCREATE(CMsgWnd, CWnd)

CMsgWnd::CMsgWnd() { m_fontSetting.ResetSize(); }

BOOL CMsgWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CMsgWnd::SetText(const std::string& text) {
  m_strText = text;
  if (m_hWnd) Invalidate();
}

void CMsgWnd::Show(BOOL bShow) {
  m_bShown = bShow ? TRUE : FALSE;
  if (m_hWnd) ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CMsgWnd::HideAndRelease() {
  if (m_hWnd) ShowWindow(SW_HIDE);
  m_bShown = FALSE;
  // Told last, so the owner already finds the window hidden and IsShown FALSE.
  if (m_pOwner) m_pOwner->OnMsgWndHidden();
}

void CMsgWnd::Print(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CColorScheme* colors = GetFrameColorTable(this);
  CFontRef* font = m_fontSetting.GetFont(FONT_KIND_TEXT);
  if (!colors || !font || !font->GetFont()) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, colors->GetColor(kBackColorSlot));
  CFont* old = pDC->SelectObject(font->GetFont());
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(colors->GetColor(kTextColorSlot));
  pDC->DrawText(m_strText, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The device context may belong to the caller, so its former font goes back in.
  pDC->SelectObject(old);
}

void CMsgWnd::OnPaint() {
  CPaintDC dc(this);
  Print(&dc);
}

// The object ends with its window, so it must come from new and must not be used or deleted after
// the window is destroyed.
void CMsgWnd::PostNcDestroy() { delete this; }
