#include "qoUI/QoLineWidthComboBox.h"

#include <algorithm>
#include <string>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ListCtrl.h"

BOOL CQoLineWidthComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  dwStyle = (dwStyle & ~DWORD{0x3}) | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
  return CComboBox::Create(dwStyle & ~CBS_SORT, rect, pParentWnd, nID);
}

int CQoLineWidthComboBox::GetTextHeight(LPCSTR lpszText) {
  CClientDC dc(this);
  CFont* pFont = GetFont();
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  const int cy = dc.GetTextExtent(std::string(lpszText ? lpszText : "")).cy;
  if (pOld) dc.SelectObject(pOld);
  return cy;
}

CRect CQoLineWidthComboBox::LineRect(const RECT& rcItem, int nIndex) {
  const int height = rcItem.bottom - rcItem.top;
  const int width = std::min(std::max(nIndex, 0) + 1, std::max(height, 0));
  const int top = rcItem.top + (height - width) / 2;
  return CRect(rcItem.left + kLineInset, top, rcItem.right - kLineInset, top + width);
}

void CQoLineWidthComboBox::DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) {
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
  const CRect rcLine = LineRect(rcItem, static_cast<int>(lpDrawItemStruct->itemID));
  if (!rcLine.IsRectEmpty()) pDC->FillSolidRect(&rcLine, line);
}
