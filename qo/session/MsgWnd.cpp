#include "qo/session/MsgWnd.h"

#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNCREATE(CMsgWnd, CWnd)

BOOL CMsgWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CMsgWnd::SetText(const std::string& text) {
  m_strText = text;
  if (m_hWnd) Invalidate();
}

void CMsgWnd::Print(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
  if (m_strText.empty()) return;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  pDC->DrawText(m_strText, &rc, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
}

void CMsgWnd::OnPaint() {
  CPaintDC dc(this);
  Print(&dc);
}

void CMsgWnd::PostNcDestroy() { delete this; }
