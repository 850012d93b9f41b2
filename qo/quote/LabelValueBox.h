#pragma once
// A box of caption and value cells laid out in groups side by side: each group a column of
// lines, a caption at the left of its line (text font) and the value at the right (digit font,
// in the cell's colour). Eight cells in three groups go 1-3, 4-5 and 6-8; other shapes share
// the cells out evenly, the first groups one more.

#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
class CFont;

class CLabelValueBox {
 public:
  bool SetShape(int nGroups, int nCells, int nFlag);
  // As many texts and colours as the shape has cells (missing ones empty and black).
  bool SetTexts(const std::vector<std::string>& texts, const std::vector<COLORREF>* pColors);
  // Captions are the resource strings from nFirstCaption on, one per cell. With bHighlight the
  // value of the first cell of the last group is underlined.
  void Draw(const CRect& rc, CDC* pDC, CFont* pTextFont, CFont* pDigitFont, UINT nFirstCaption,
            BOOL bHighlight);

  // The cells of each group, in order.
  std::vector<int> GroupSizes() const;
  // Where a cell's line was last drawn.
  CRect GetCellRect(int nCell) const;
  const std::vector<std::string>& GetTexts() const { return m_texts; }
  const std::vector<COLORREF>& GetColors() const { return m_colors; }
  int GetFlag() const { return m_nFlag; }

 private:
  int m_nGroups = 1;
  int m_nCells = 0;
  int m_nFlag = 0;
  std::vector<std::string> m_texts;
  std::vector<COLORREF> m_colors;
  std::vector<CRect> m_rects;
};
