#include "qoUI/QoLineStyleComboBox.h"

#include <algorithm>
#include <string>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ListCtrl.h"

BOOL CQoLineStyleComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  dwStyle = (dwStyle & ~DWORD{0x3}) | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
  return CComboBox::Create(dwStyle & ~CBS_SORT, rect, pParentWnd, nID);
}

int CQoLineStyleComboBox::GetTextHeight(LPCSTR lpszText) {
  CClientDC dc(this);
  CFont* pFont = GetFont();
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  const int cy = dc.GetTextExtent(std::string(lpszText ? lpszText : "")).cy;
  if (pOld) dc.SelectObject(pOld);
  return cy;
}

void CQoLineStyleComboBox::DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) {
  if (!lpDrawItemStruct || lpDrawItemStruct->itemID == static_cast<UINT>(-1)) return;
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (!pDC) return;
  const UINT state = lpDrawItemStruct->itemState;
  const BOOL selected = (state & ODS_SELECTED) != 0;
  const BOOL disabled = (state & ODS_DISABLED) != 0;
  const CRect rcItem(lpDrawItemStruct->rcItem);
  pDC->FillSolidRect(&rcItem, GetSysColor(selected && !disabled ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const COLORREF line = disabled   ? GetSysColor(COLOR_GRAYTEXT)
                        : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                   : GetSysColor(COLOR_WINDOWTEXT);
  const int style = std::clamp(static_cast<int>(lpDrawItemStruct->itemID), 0, 4);
  CPen pen(style, 1, line);
  CPen* old = pDC->SelectObject(&pen);
  const int y = rcItem.top + rcItem.Height() / 2;
  pDC->MoveTo(rcItem.left + kLineInset, y);
  pDC->LineTo(rcItem.right - kLineInset, y);
  pDC->SelectObject(old);
}
