#pragma once
// The line-width picker of the settings pages: a drop-down list whose items ("1" to "5", filled
// by the page) are drawn as horizontal lines of that many pixels. Item i stands for width i + 1.

#include "win/Controls.h"

class CQoLineWidthComboBox : public CComboBox {
 public:
  // Space left and right of a line inside its item.
  static constexpr int kLineInset = 2;

  // Always an owner-drawn list with strings, whatever combo style the page passes.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Height of a text in the box's font, for the pages' item height.
  int GetTextHeight(LPCSTR lpszText);

  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;

  // The line of item nIndex inside rcItem: width nIndex + 1, centred vertically, never taller
  // than the item.
  static CRect LineRect(const RECT& rcItem, int nIndex);
};
