/*
 * Draws a box of captions and values in one of two arrangements and remembers each cell's
 * rectangle for later lookup. SetShape fixes the counts and SetTexts then sizes the text and
 * colour arrays from the column count, so the shape has to be set first: the drawing code indexes
 * those arrays by column without checking. Draw splits the rectangle evenly, hands flag 1 over to
 * DrawCells, and refills the rectangles that GetCellRect reads.
 */
#include "qo/alert/TextGridBox.h"

#include <algorithm>

#include "win/Dc.h"
#include "win/Module.h"

namespace {
constexpr int kCellsFlag = 1;
}  // namespace

// Both counts are kept at 1 or more because the drawing code divides by them.
bool CTextGridBox::SetShape(int nRows, int nColumns, int nFlag) {
  m_nRows = std::max(1, nRows);
  m_nColumns = std::max(1, nColumns);
  m_nFlag = nFlag;
  return true;
}

bool CTextGridBox::SetTexts(const std::vector<std::string>& texts,
                            const std::vector<std::string>* pSecond,
                            const std::vector<COLORREF>* pColors) {
  // At least three entries are kept even for a narrower box: one column gives 3, six columns give
  // 6. With six columns and four texts the last two stay empty; surplus texts are dropped.
  const auto n = static_cast<std::size_t>(std::max(3, m_nColumns));
  auto take = [n](const std::vector<std::string>* pFrom) {
    std::vector<std::string> out(n);
    for (std::size_t i = 0; pFrom && i < n && i < pFrom->size(); ++i) out[i] = (*pFrom)[i];
    return out;
  };
  m_texts = take(&texts);
  m_second = take(pSecond);
  m_colors.assign(n, RGB(0, 0, 0));
  for (std::size_t i = 0; pColors && i < n && i < pColors->size(); ++i) m_colors[i] = (*pColors)[i];
  return true;
}

void CTextGridBox::DrawCells(const CRect& rc, CDC* pDC, CFont* pTextFont, CFont* pDigitFont,
                             UINT nFirstCaption) {
  const int nCells = m_nColumns;
  const int nPerLine = std::min(m_nRows, nCells);
  // Rounds up so that a partly filled line still gets its height: 7 cells at 3 to a line give (7 +
  // 2) / 3 = 3 lines.
  const int nLines = (nCells + nPerLine - 1) / nPerLine;
  const int nWidth = rc.Width() / nPerLine;
  const int nHeight = rc.Height() / nLines;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  for (int i = 0; i < nCells; ++i) {
    const int line = i / nPerLine, col = i % nPerLine;
    CRect cell(rc.left + col * nWidth, rc.top + line * nHeight, rc.left + (col + 1) * nWidth,
               rc.top + (line + 1) * nHeight);
    const auto c = static_cast<std::size_t>(i);
    // Stored before the 3 pixel side padding is taken off, so a lookup answers with the full cell.
    m_rects[c] = cell;
    cell.DeflateRect(3, 0);
    CFont* pOld = pTextFont ? pDC->SelectObject(pTextFont) : nullptr;
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->DrawText(win::LoadStringText(nFirstCaption + static_cast<UINT>(i)), &cell,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (pOld) pDC->SelectObject(pOld);
    pOld = pDigitFont ? pDC->SelectObject(pDigitFont) : nullptr;
    pDC->SetTextColor(m_colors[c]);
    pDC->DrawText(m_texts[c], &cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (pOld) pDC->SelectObject(pOld);
  }
  pDC->SetBkMode(nOldMode);
}

CRect CTextGridBox::GetCellRect(int nRow, int nColumn) const {
  // The row has no upper check of its own; the size of m_rects bounds it. In a 3 by 3 grid row 3
  // gives index 9, which is outside, so the answer is an empty rectangle, as it is before the
  // first Draw.
  const int i = nRow * m_nColumns + nColumn;
  return nRow >= 0 && nColumn >= 0 && nColumn < m_nColumns && i < static_cast<int>(m_rects.size())
             ? m_rects[static_cast<std::size_t>(i)]
             : CRect();
}

void CTextGridBox::Draw(int nLeft, int nTop, int nRight, int nBottom, CDC* pDC, CFont* pTextFont,
                        CFont* pDigitFont, UINT nFirstCaption) {
  const CRect rc(nLeft, nTop, nRight, nBottom);
  if (m_nFlag == kCellsFlag) {
    // Cleared before the checks, so a call that draws nothing leaves no old positions behind.
    m_rects.assign(static_cast<std::size_t>(m_nColumns), CRect());
    if (pDC && !rc.IsRectEmpty() && !m_texts.empty())
      DrawCells(rc, pDC, pTextFont, pDigitFont, nFirstCaption);
    return;
  }
  m_rects.assign(static_cast<std::size_t>(m_nRows * m_nColumns), CRect());
  if (!pDC || rc.IsRectEmpty() || m_texts.empty()) return;
  const int nWidth = rc.Width() / m_nColumns;
  const int nHeight = rc.Height() / m_nRows;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  for (int row = 0; row < m_nRows; ++row) {
    for (int col = 0; col < m_nColumns; ++col) {
      CRect cell(rc.left + col * nWidth, rc.top + row * nHeight, rc.left + (col + 1) * nWidth,
                 rc.top + (row + 1) * nHeight);
      m_rects[static_cast<std::size_t>(row * m_nColumns + col)] = cell;
      cell.DeflateRect(3, 0);
      const auto c = static_cast<std::size_t>(col);
      const std::string caption = win::LoadStringText(nFirstCaption + static_cast<UINT>(col));
      CFont* pOld = nullptr;
      if (row == 0) {
        pDC->SetTextColor(RGB(0, 0, 0));
        if (pTextFont) pOld = pDC->SelectObject(pTextFont);
        pDC->DrawText(
            caption, &cell,
            (m_nRows == 1 ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (pOld) pDC->SelectObject(pOld);
        // Only a one-row box goes on to draw its value in the caption's cell.
        if (m_nRows > 1) continue;
      }
      // Row 0 gets here only in a one-row box and shares the first texts with row 1; rows from 2
      // on take the second texts.
      const std::string& value = row <= 1 ? m_texts[c] : m_second[c];
      pDC->SetTextColor(m_colors[c]);
      if (pDigitFont) pOld = pDC->SelectObject(pDigitFont);
      pDC->DrawText(value, &cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      if (pOld) pDC->SelectObject(pOld);
    }
  }
  pDC->SetBkMode(nOldMode);
}
