#pragma once
// A box of captions over values: a grid of the shape's rows and columns, the first row the
// captions (text font), the second the values, the third the second values (digit font, right
// aligned, in the column's colour). A one-row box shows each caption and its value side by side.
//
// Flag 1 makes a box of cells instead: as many cells as the shape has columns, each its caption
// and value side by side, the shape's rows of them to a line ((3, 3, 1) one line of three, (3, 6,
// 1) two lines of three, (1, 1, 1) one cell).

#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
class CFont;

class CTextGridBox {
 public:
  bool SetShape(int nRows, int nColumns, int nFlag);
  // One text per column (missing ones empty), the second row's texts when given, a colour per
  // column (black when not given).
  bool SetTexts(const std::vector<std::string>& texts, const std::vector<std::string>* pSecond,
                const std::vector<COLORREF>* pColors);
  void Draw(int nLeft, int nTop, int nRight, int nBottom, CDC* pDC, CFont* pTextFont,
            CFont* pDigitFont, UINT nFirstCaption);

  int GetColumnCount() const { return m_nColumns; }
  const std::vector<std::string>& GetTexts() const { return m_texts; }
  const std::vector<std::string>& GetSecondTexts() const { return m_second; }
  const std::vector<COLORREF>& GetColors() const { return m_colors; }
  // Where a cell (row, column) was last drawn; under flag 1, row 0 and the cell's number.
  CRect GetCellRect(int nRow, int nColumn) const;

 private:
  int m_nRows = 1;
  int m_nColumns = 3;
  int m_nFlag = 0;
  std::vector<std::string> m_texts;
  std::vector<std::string> m_second;
  std::vector<COLORREF> m_colors;
  std::vector<CRect> m_rects;  // row by row; under flag 1 cell by cell

  void DrawCells(const CRect& rc, CDC* pDC, CFont* pTextFont, CFont* pDigitFont,
                 UINT nFirstCaption);
};
