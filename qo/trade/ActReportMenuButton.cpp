/*
 * Keeps a popup menu beside a map from command id to handler; ShowMenu tracks the menu and runs
 * the handler of the chosen command. Items and handlers are added separately and meet only through
 * the id, so a command without a handler is still returned to the caller. The drawing methods
 * paint the button's face, caption and arrow.
 */
#include "qo/trade/ActReportMenuButton.h"

#include <string>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ListCtrl.h"

ActReportMenuButton::ActReportMenuButton() { m_menu.CreatePopupMenu(); }

ActReportMenuButton::~ActReportMenuButton() {
  m_handlers.clear();
  m_menu.DestroyMenu();
}

void ActReportMenuButton::ClearMenu() {
  // Goes from the last position down because a deletion shifts the later items: three items go as
  // 2, 1, 0.
  for (int i = m_menu.GetMenuItemCount(); i-- > 0;)
    m_menu.DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
  m_handlers.clear();
}

UINT ActReportMenuButton::ShowMenu(CWnd* pOwner, UINT nFlags, int x, int y) {
  // The result is a command id only with TPM_RETURNCMD in nFlags; otherwise it merely tells
  // success.
  const UINT nCommand = static_cast<UINT>(m_menu.TrackPopupMenu(nFlags, x, y, pOwner));
  if (nCommand == 0) return 0;
  const auto it = m_handlers.find(nCommand);
  // An empty std::function would throw when called, hence the second test.
  if (it != m_handlers.end() && it->second) it->second(pOwner);
  return nCommand;
}

void ActReportMenuButton::DrawArrow(CDC* pDC, const CRect& rcArea) {
  if (!pDC) return;
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* pOld = pDC->SelectObject(&pen);
  const int x = rcArea.left;
  const int m = (rcArea.top + rcArea.bottom) / 2;
  const struct {
    int x1, y1, x2, y2;
  } lines[] = {{5, m + 3, 8, m - 3},
               {5, m + 4, 8, m - 2},
               {1, m - 2, 4, m + 4},
               {4, m + 4, 0, m - 3},
               {1, m - 2, 9, m - 2}};
  // The x values count from the area's left edge, while the y values already contain the middle m.
  for (const auto& l : lines) {
    pDC->MoveTo(x + l.x1, l.y1);
    pDC->LineTo(x + l.x2, l.y2);
  }
  pDC->SelectObject(pOld);
}

void ActReportMenuButton::DrawItem(DRAWITEMSTRUCT* lpDIS) {
  if (!lpDIS) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  const CRect rcItem(lpDIS->rcItem);
  const CRect rcArrow(rcItem.right - kArrowArea, rcItem.top, rcItem.right, rcItem.bottom);
  const CRect rcText(rcItem.left + m_nImageMargin, rcItem.top, rcArrow.left, rcItem.bottom);
  pDC->FillSolidRect(rcItem, GetSysColor(COLOR_BTNFACE));
  pDC->Draw3dRect(rcItem, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  std::string text;
  if (GetSafeHwnd()) GetWindowText(text);
  const CSize size = pDC->GetTextExtent(text.c_str(), static_cast<int>(text.size()));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  // Half the spare width goes to the left: 60 pixels of room and a 40-pixel caption give an offset
  // of 10. A wider caption gets a negative offset and starts left of its area.
  pDC->TextOut(rcText.left + (rcText.Width() - size.cx) / 2,
               rcText.top + (rcText.Height() - size.cy) / 2, text);
  DrawArrow(pDC, rcArrow);
}
