#pragma once
// CCellEditListCtrl: a report list whose marked columns hold colours. A colour cell keeps its
// value as its item text (six hexadecimal digits, red first); a click on a colour cell opens the
// colour popup over it (BeginCellEdit) with the list's colour table, and the popup's answer is
// written back into the cell and told to the parent with WM_COMMAND: code 10028 for a chosen
// colour, 10029 for a cancelled popup. Derived lists replace the text conversions, the colour
// table and the editing. The list draws its rows itself (owner-drawn, the parent reflects the
// questions to it): a colour cell as a framed swatch with a drop-down arrow, the values -1, -2
// and -3 as two halves (white | black, red | green, green | red); text cells in their column's
// alignment; the last clicked row on the button face.

#include <string>
#include <vector>

#include "win/ListCtrl.h"

class CMyXTColorPopup;

class CCellEditListCtrl : public CListCtrl {
 public:
  static constexpr UINT kColorChosen = 10028;
  static constexpr UINT kEditCancelled = 10029;

  CCellEditListCtrl() = default;
  ~CCellEditListCtrl() override = default;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  virtual void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct);

  // Only for a colour column: the colour's text becomes the cell's text.
  virtual BOOL SetCellColor(int nRow, int nColumn, COLORREF color);
  // Only for a colour column with a text: the text's colour; FALSE (value untouched) otherwise,
  // and FALSE with the value -1 when the text reads as -1.
  virtual BOOL GetCellColor(int nRow, int nColumn, int* pColor);
  // The popup's colour table for a cell; FALSE when there is none (always in this class).
  virtual BOOL GetColorTable(int nRow, int nColumn, int* pCount, COLORREF** ppColors,
                             int* pDefault);
  // Opens the colour popup over a colour cell that has a colour table; FALSE when none opened.
  virtual BOOL BeginCellEdit(int nRow, int nColumn);
  // "%02X%02X%02X" of red, green and blue.
  virtual std::string ColorToText(COLORREF color);
  // -1 for a text of fewer than six characters; else three hexadecimal pairs (0-9 and A-F,
  // any other character counts as 0).
  virtual int TextToColor(const std::string& text);

  BOOL SetColorColumn(int nColumn);
  BOOL IsColorColumn(int nColumn) const;
  // FALSE while no cell is in edit.
  BOOL GetEditCell(int* pRow, int* pColumn) const;
  void ResetEditCell() {
    m_nEditRow = m_nEditColumn = m_nPopupRow = -1;
    m_pPopup = nullptr;
  }
  int GetCurrentRow() const { return m_nCurrentRow; }
  // The cell the last chosen colour went to; FALSE before the first choice.
  BOOL GetChangedCell(int* pRow, int* pColumn) const;
  // The popup in edit, while it is open; null otherwise (it deletes itself when it closes).
  CMyXTColorPopup* GetEditPopup() const { return m_pPopup; }

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  // The reflected WM_DRAWITEM and WM_MEASUREITEM (rows 4 pixels higher than the font's).
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The popup over a cell with these colours, its current and default colour; the cell becomes
  // the one in edit. FALSE when it cannot open.
  BOOL OpenColorPopup(int nRow, int nColumn, int nCount, const COLORREF* pColors, int nCurrent,
                      int nDefault);

 private:
  std::vector<UINT> m_colorColumns;  // 1 for a colour column
  int m_nEditRow = -1;
  int m_nEditColumn = -1;
  int m_nPopupRow = -1;
  int m_nCurrentRow = -1;
  int m_nChangedRow = -1;
  int m_nChangedColumn = -1;
  CMyXTColorPopup* m_pPopup = nullptr;  // not owned
};
