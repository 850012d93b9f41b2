/*
 * Shows two stored texts in a fixed-size popup and works out where such a popup may stand. The
 * setters only store text and ask for a repaint when a window exists, so they may be called before
 * CreateHidden; OnPaint then draws whatever is stored.
 */
#include "qo/app/MiniAlertDlg.h"

#include <cstdio>

#include "win/Dc.h"

BOOL CMiniAlertDlg::CreateHidden(CWnd* pOwner) {
  return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "",
                  WS_POPUP | WS_BORDER, CRect(0, 0, kWidth, kHeight), pOwner, 0);
}

void CMiniAlertDlg::SetAlertText(const std::string& text) {
  m_strText = text;
  if (m_hWnd) Invalidate();
}

void CMiniAlertDlg::SetDisplayValues(int nValue1, int nValue2) {
  char text[64];
  std::snprintf(text, sizeof text, "%d  %d", nValue1, nValue2);
  m_strSecond = text;
  if (m_hWnd) Invalidate();
}

void CMiniAlertDlg::ClearSecondText() {
  m_strSecond.clear();
  if (m_hWnd) Invalidate();
}

void CMiniAlertDlg::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, RGB(255, 255, 225));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  CRect text(rc.left + 6, rc.top + 4, rc.right - 6, rc.bottom - 22);
  dc.DrawText(m_strText, &text, DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
  CRect second(rc.left + 6, rc.bottom - 20, rc.right - 6, rc.bottom - 4);
  dc.DrawText(m_strSecond, &second, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
}

CPoint PlaceMiniAlert(CSize size, CPoint wanted, const CRect& rcMonitor, const CRect& rcMini,
                      int nSide) {
  constexpr int kGap = 16;
  CRect rc(wanted, size);
  // With a height of 64, a monitor bottom of 1080 and a wanted top of 1050, the bottom would be
  // 1114, so the popup moves up by 80 to 970.
  if (rc.bottom > rcMonitor.bottom) rc.OffsetRect(0, -(size.cy + kGap));
  if (rc.right > rcMonitor.right) rc.OffsetRect(-(size.cx + kGap), 0);
  CRect overlap;
  if (!rcMini.IsRectEmpty() && overlap.IntersectRect(&rc, &rcMini)) {
    // Side 0 compares the centres; equal centres give the right side. Only x changes from here on.
    if (nSide == 0) nSide = rc.CenterPoint().x < rcMini.CenterPoint().x ? 1 : 2;
    const int left = nSide == 1 ? rcMini.left - size.cx : rcMini.right;
    rc.OffsetRect(left - rc.left, 0);
  }
  return rc.TopLeft();
}
