#pragma once
// A drop-down list whose owner chooses its colours, font and item alignment. The colours and the
// alignment are kept for the drawing of the list; the platform's combo box draws the items
// itself, so they do not change its look yet.

#include "win/Controls.h"
#include "win/Gdi.h"

class CQOCustomizeComboBox : public CComboBox {
 public:
  // Owner-drawn fixed list (the style bit the callers pass).
  static constexpr DWORD kOwnerDrawFixed = 0x0010;

  void SetColors(COLORREF crBack, COLORREF crText, COLORREF crBorder) {
    m_crBack = crBack;
    m_crText = crText;
    m_crBorder = crBorder;
  }
  void SetComboBackClr(COLORREF cr) { m_crBack = cr; }
  void SetComboForeClr(COLORREF cr) { m_crText = cr; }
  void SetComboBorderClr(COLORREF cr) { m_crBorder = cr; }
  COLORREF GetBackColor() const { return m_crBack; }
  COLORREF GetTextColor() const { return m_crText; }
  COLORREF GetBorderColor() const { return m_crBorder; }
  // 0 left, 1 centred, 2 right.
  void SetItemAlign(int nAlign) { m_nAlign = nAlign; }
  int GetItemAlign() const { return m_nAlign; }
  // Height of one item of the list: the font's height with a margin, 18 without a font.
  void SetItemHeightFromFont(int nFontHeight) {
    m_nItemHeight = nFontHeight > 0 ? nFontHeight + 4 : 18;
  }
  int GetItemHeight(int nIndex = 0) const { return m_nItemHeight; }
  void SetDroppedWidth(int cx) { m_nDroppedWidth = cx; }
  int GetDroppedWidth() const { return m_nDroppedWidth; }
  // The window keeps the closed height (one item and its frame); the rest of a rectangle the
  // owner gives is the height of the dropped list.
  int GetClosedHeight() const { return m_nItemHeight + 6; }
  void MoveCombo(const RECT& rect) {
    m_nDroppedHeight = rect.bottom - rect.top;
    MoveWindow(rect.left, rect.top, rect.right - rect.left, GetClosedHeight(), FALSE);
  }
  int GetDroppedHeight() const { return m_nDroppedHeight; }
  // Selects entry nIndex and shows its text in the closed box; CB_ERR outside the entries.
  int SetCurSelString(int nIndex);
  // Draws the closed box (frame, back colour, the selected text) into pDC at (0, 0) with the
  // window's size (printing and captures); nFlags is not read.
  void Printing(CDC* pDC, int nFlags);

 private:
  COLORREF m_crBack = RGB(255, 255, 255);
  COLORREF m_crText = RGB(0, 0, 0);
  COLORREF m_crBorder = RGB(128, 128, 128);
  int m_nAlign = 0;
  int m_nItemHeight = 18;
  int m_nDroppedWidth = 150;
  int m_nDroppedHeight = 0;
};
