#pragma once
// The pen-style picker: a drop-down list whose items ("0" to "4", filled by the dialog) are
// drawn as one-pixel lines of the pen style of their index (solid, dash, dot, dash-dot,
// dash-dot-dot).

#include "win/Controls.h"

class CQoLineStyleComboBox : public CComboBox {
 public:
  static constexpr int kLineInset = 2;

  // Always an owner-drawn list with strings, whatever combo style the caller passes.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Height of a text in the box's font.
  int GetTextHeight(LPCSTR lpszText);

  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
};
