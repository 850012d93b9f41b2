#include "qoUI/QOTwoStateTextBtn.h"

#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CQOTwoStateTextBtn, CWnd)

BOOL CQOTwoStateTextBtn::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect,
                                CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CQOTwoStateTextBtn::SetFaceColors(COLORREF normal, COLORREF selected) {
  m_colors.face[0] = normal;
  m_colors.face[1] = selected;
}

void CQOTwoStateTextBtn::SetTextColors(COLORREF normal, COLORREF selected) {
  m_colors.text[0] = normal;
  m_colors.text[1] = selected;
}

void CQOTwoStateTextBtn::SetBorderColors(COLORREF normal, COLORREF selected) {
  m_colors.border[0] = normal;
  m_colors.border[1] = selected;
}

void CQOTwoStateTextBtn::SetTextFont(CFont* pFont, BOOL bRedraw) {
  m_pFont = pFont;
  if (bRedraw && GetSafeHwnd()) Invalidate();
}

void CQOTwoStateTextBtn::Draw(CDC* pDC, const CRect& rc) {
  const int state = m_bSelected || m_bPressed ? 1 : 0;
  pDC->FillSolidRect(&rc, m_colors.face[state]);
  pDC->Draw3dRect(&rc, m_colors.border[state], m_colors.border[state]);
  std::string caption;
  if (GetSafeHwnd()) GetWindowText(caption);
  CFont* old = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_colors.text[state]);
  CRect text = rc;
  pDC->DrawText(caption, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (old) pDC->SelectObject(old);
}

void CQOTwoStateTextBtn::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  Draw(&dc, rc);
}

void CQOTwoStateTextBtn::Printing(CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetWindowRect(&rc);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&rc);
  Draw(pDC, rc);
}

void CQOTwoStateTextBtn::OnLButtonDown(UINT, CPoint) {
  if (!IsWindowEnabled()) return;
  m_bPressed = TRUE;
  SetCapture();
  Invalidate();
}

void CQOTwoStateTextBtn::OnLButtonUp(UINT, CPoint point) {
  if (!m_bPressed) return;
  m_bPressed = FALSE;
  ReleaseCapture();
  Invalidate();
  CRect rc;
  GetClientRect(&rc);
  CWnd* parent = GetParent();
  if (rc.PtInRect(point) && parent)
    ::SendMessage(parent->m_hWnd, WM_COMMAND,
                  MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), BN_CLICKED),
                  reinterpret_cast<LPARAM>(m_hWnd));
}
