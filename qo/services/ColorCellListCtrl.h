#pragma once
// The list of the colour dialogs: column 0 a row's name, columns 1 to 3 its colour cells. A
// cell shows a colour as six hexadecimal digits in red, green, blue order and the special
// values -1, -2 and -3 as those numbers. A click on a colour cell, or Return, Space or F2 on the
// selected row (Left and Right choose the cell), opens the colour popup over the cell with the
// column's palette and the row's default; a choice shows in the cell, and the list tells its
// parent with WM_COMMAND, notification code 10028.

#include <string>
#include <vector>

#include "win/ListCtrl.h"

class CMyXTColorPopup;

// What a colour list asks of its dialog.
class IColorCellSource {
 public:
  // The palette of value column nColumn (1 to 3); null for none.
  virtual const std::vector<COLORREF>* GetCellPalette(int nColumn) const = 0;
  // The default colour of a row's cells.
  virtual int GetCellDefault(int nRow, int nColumn) const = 0;

 protected:
  ~IColorCellSource() = default;
};

class CColorCellListCtrl : public CListCtrl {
 public:
  static constexpr UINT kCellChanged = 10028;
  static constexpr int kFirstColorColumn = 1;
  static constexpr int kLastColorColumn = 3;

  void SetSource(IColorCellSource* pSource) { m_pSource = pSource; }
  // A row's cell value (shown as its text).
  void SetCellValue(int nRow, int nColumn, int nValue);
  BOOL GetCellValue(int nRow, int nColumn, int& nValue) const;
  // The cell the last choice went to.
  int GetCurrentRow() const { return m_nCurRow; }
  int GetCurrentColumn() const { return m_nCurColumn; }
  // Opens the colour popup over a cell (it deletes itself when it closes); null for a row or
  // column without one.
  CMyXTColorPopup* OpenCellPopup(int nRow, int nColumn);

  static std::string FormatCell(int nValue);
  static bool ParseCell(const std::string& text, int& nValue);

  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  IColorCellSource* m_pSource = nullptr;
  int m_nCurRow = -1;
  int m_nCurColumn = kFirstColorColumn;
  int m_nPopupRow = -1;
  int m_nPopupColumn = -1;
};
