#pragma once
// A block of short texts in columns: every column holds the same number of rows, cells run
// column by column (cell k is column k / rows, row k % rows). Each column is as wide as its
// longest text plus one wide character, spare width is spread evenly, and a text that no longer
// fits its cell becomes ".", ".." or nothing. The owner fills it before every drawing.

#include <string>
#include <utility>
#include <vector>

#include "win/Gdi.h"
#include "win/Geometry.h"
#include "win/RuntimeClass.h"
#include "win/Types.h"

class CDC;

class CColumnTextBlock : public CObject {
 public:
  static constexpr UINT kDefaultFormat = 1;  // DT_CENTER
  static constexpr COLORREF kDefaultColor = 0xFF0000;
  // Added to every cell's format when it is painted: end ellipsis, single line, centred
  // vertically.
  static constexpr UINT kPaintFormat = 0x8024;

  CColumnTextBlock();
  ~CColumnTextBlock() override;
  CColumnTextBlock(const CColumnTextBlock&) = delete;
  CColumnTextBlock& operator=(const CColumnTextBlock&) = delete;

  void SetSize(int nRows, int nColumns);
  // Fonts the owner keeps; until set, the block's own two fonts.
  void SetBaseFonts(CFont* pFirst, CFont* pSecond);
  // With bPerColumn, entry i applies to column i; otherwise entry k to cell k. A missing list or
  // missing entries take the default (the first base font, blue, centred).
  void SetFonts(const std::vector<CFont*>* pFonts, BOOL bPerColumn);
  void SetColors(const std::vector<COLORREF>* pColors, BOOL bPerColumn);
  void SetFormats(const std::vector<UINT>* pFormats, BOOL bPerColumn);
  // Missing texts are empty; an empty list leaves the block without texts.
  void SetTexts(const std::vector<std::string>& texts);

  // Measures, lays out (LayoutFitted) and paints; TRUE when painted.
  BOOL Draw(CDC* pDC, const CRect& rc);
  // Sum of the column widths; -1 before any measuring.
  int GetTotalWidth() const;

  // Cell boxes of equal width.
  virtual BOOL LayoutEvenly(const CRect& rc);
  // Cell boxes from the measured widths, the spare width shared among the columns.
  virtual BOOL LayoutFitted(const CRect& rc);

  // ".", ".." or nothing in place of a text too wide for its cell: w the text's width, d the
  // width of "0", c the width of the wide character, a the cell's width.
  static std::string ShortenText(const std::string& text, int w, int d, int c, int a);

  const std::vector<CRect>& GetTextBoxes() const { return m_arrTextBoxes; }
  const std::vector<CRect>& GetColumnBoxes() const { return m_arrColumnBoxes; }
  const std::vector<CRect>& GetCellBoxes() const { return m_arrCellBoxes; }
  const std::vector<CFont*>& GetFonts() const { return m_arrFonts; }
  const std::vector<COLORREF>& GetColors() const { return m_arrColors; }
  const std::vector<UINT>& GetFormats() const { return m_arrFormats; }
  const std::vector<std::string>& GetTexts() const { return m_arrTexts; }
  const CRect& GetWideCharBox() const { return m_rcWideChar; }
  const CRect& GetDigitBox() const { return m_rcDigit; }

 protected:
  // For a layout step of a derived block: the cell boxes, one per column.
  void SetCellBoxes(std::vector<CRect> boxes) { m_arrCellBoxes = std::move(boxes); }

 private:
  int CellCount() const { return m_nRows * m_nColumns; }
  void MeasureColumns(CDC* pDC);
  // FALSE when a list it needs is missing (nothing painted).
  BOOL Paint(CDC* pDC, const CRect& rc);

  int m_nRows = 0;
  int m_nColumns = 0;
  BOOL m_bColorPerColumn = FALSE;
  BOOL m_bFontPerColumn = FALSE;
  BOOL m_bFormatPerColumn = FALSE;
  CRect m_rcWideChar;
  CRect m_rcDigit;
  CFont* m_pFirstFont = nullptr;   // not owned unless one of the defaults
  CFont* m_pSecondFont = nullptr;  // not owned unless one of the defaults
  std::vector<UINT> m_arrFormats;
  std::vector<CFont*> m_arrFonts;  // not owned
  std::vector<std::string> m_arrTexts;
  std::vector<COLORREF> m_arrColors;
  std::vector<CRect> m_arrTextBoxes;
  std::vector<CRect> m_arrColumnBoxes;
  std::vector<CRect> m_arrCellBoxes;
  CFont m_defaultFirst;
  CFont m_defaultSecond;
};
