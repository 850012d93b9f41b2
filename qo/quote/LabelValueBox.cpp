/*
 * Lays out captioned values in side-by-side groups of lines, with the caption at the left and the
 * value at the right of the same cell. SetShape has to come before SetTexts, which sizes the texts
 * and colours by the cell count, and Draw records the rectangles that GetCellRect returns.
 */
#include "qo/quote/LabelValueBox.h"

#include <algorithm>

#include "win/Dc.h"
#include "win/Module.h"

bool CLabelValueBox::SetShape(int nGroups, int nCells, int nFlag) {
  // The group count is used as a divisor, so it is kept at one or more.
  m_nGroups = std::max(1, nGroups);
  m_nCells = std::max(0, nCells);
  m_nFlag = nFlag;
  return true;
}

bool CLabelValueBox::SetTexts(const std::vector<std::string>& texts,
                              const std::vector<COLORREF>* pColors) {
  const auto n = static_cast<std::size_t>(m_nCells);
  // Starting afresh leaves cells without a text blank and those without a colour black; surplus
  // entries are ignored.
  m_texts.assign(n, std::string());
  m_colors.assign(n, RGB(0, 0, 0));
  for (std::size_t i = 0; i < n && i < texts.size(); ++i) m_texts[i] = texts[i];
  if (pColors)
    for (std::size_t i = 0; i < n && i < pColors->size(); ++i) m_colors[i] = (*pColors)[i];
  return true;
}

std::vector<int> CLabelValueBox::GroupSizes() const {
  // The general rule would split eight cells as 3, 3, 2; this case puts the short group in the
  // middle. Seven cells in three groups give 3, 2, 2.
  if (m_nGroups == 3 && m_nCells == 8) return {3, 2, 3};
  std::vector<int> sizes(static_cast<std::size_t>(m_nGroups), m_nCells / m_nGroups);
  for (int i = 0; i < m_nCells % m_nGroups; ++i) ++sizes[static_cast<std::size_t>(i)];
  return sizes;
}

CRect CLabelValueBox::GetCellRect(int nCell) const {
  return nCell >= 0 && nCell < static_cast<int>(m_rects.size())
             ? m_rects[static_cast<std::size_t>(nCell)]
             : CRect();
}

void CLabelValueBox::Draw(const CRect& rc, CDC* pDC, CFont* pTextFont, CFont* pDigitFont,
                          UINT nFirstCaption, BOOL bHighlight) {
  // Cleared before the early return, so a draw that shows nothing leaves empty rectangles.
  m_rects.assign(m_texts.size(), CRect());
  if (!pDC || rc.IsRectEmpty() || m_texts.empty()) return;
  const std::vector<int> sizes = GroupSizes();
  // The tallest group sets the line height for all, which keeps lines level across groups.
  const int nLines = std::max(1, *std::max_element(sizes.begin(), sizes.end()));
  const int nGroupWidth = rc.Width() / m_nGroups;
  const int nLineHeight = rc.Height() / nLines;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  CFont* pOld = nullptr;
  int nCell = 0;
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    for (int line = 0; line < sizes[g] && nCell < static_cast<int>(m_texts.size());
         ++line, ++nCell) {
      const int left = rc.left + static_cast<int>(g) * nGroupWidth;
      CRect cell(left, rc.top + line * nLineHeight, left + nGroupWidth,
                 rc.top + (line + 1) * nLineHeight);
      m_rects[static_cast<std::size_t>(nCell)] = cell;
      cell.DeflateRect(4, 0);
      const COLORREF clr = m_colors[static_cast<std::size_t>(nCell)];
      pDC->SetTextColor(clr);
      if (pTextFont) pOld = pDC->SelectObject(pTextFont);
      pDC->DrawText(win::LoadStringText(nFirstCaption + static_cast<UINT>(nCell)), &cell,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      if (pDigitFont) pDC->SelectObject(pDigitFont);
      const std::string& value = m_texts[static_cast<std::size_t>(nCell)];
      pDC->DrawText(value, &cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      // Underlines the value in the first line of the last group, exactly as wide as its
      // right-aligned text.
      if (bHighlight && g + 1 == sizes.size() && line == 0 && !value.empty()) {
        const int w = pDC->GetTextExtent(value).cx;
        pDC->FillSolidRect(cell.right - w, cell.bottom - 2, w, 1, clr);
      }
      if (pOld) pDC->SelectObject(pOld);
      pOld = nullptr;
    }
  }
  pDC->SetBkMode(nOldMode);
}
