/*
 * Draws a grid of short texts in one pass: reference characters are measured first, then the
 * column widths, then the cell boxes, and painting uses the results of all three. The setters only
 * store what the owner gives, cut or padded to rows times columns, so the size has to be set
 * before the lists. Fonts, colours and formats must each have been set once, even from a null
 * list, because painting refuses an empty list. The boxes stay readable after drawing, until the
 * next measuring or layout.
 */
#include "qo/document/ColumnTextBlock.h"

#include <algorithm>

#include "qoCommon/QoLang.h"
#include "win/Codec.h"
#include "win/Dc.h"

namespace {

constexpr int kColumnBlockFontHeight = 15;
constexpr char kColumnBlockFace[] = "新細明體";
// The width of this character is both the gap added to a column and a threshold for shortening.
constexpr char kColumnBlockWideChar[] = "國";
constexpr char kColumnBlockDigit[] = "0";
constexpr int kColumnBlockRowPadding = 4;

// DT_CALCRECT only grows the rectangle and paints nothing. A null pFont measures with the font
// already selected.
CRect MeasureColumnText(CDC* pDC, CFont* pFont, const std::string& text) {
  CFont* old = pFont ? pDC->SelectObject(pFont) : nullptr;
  CRect rc(0, 0, 0, 0);
  pDC->DrawText(text, &rc, DT_CALCRECT | DT_SINGLELINE);
  if (old) pDC->SelectObject(old);
  return rc;
}

// Length in the bytes of the program's text encoding, as the texts are compared there.
size_t ColumnTextBytes(const std::string& text) {
  // In both code pages a Chinese character counts two bytes and a digit one, so the count roughly
  // follows the width on screen.
  return win::CodePageByteCount(text, IsTraditionChinese() ? win::CP_BIG5 : win::CP_GB2312);
}

// Leaves exactly n entries: with n = 6 and two in source, four take the fallback, and surplus ones
// are dropped. The source must be another vector than list, which is emptied before source is
// read.
template <typename T>
void RefillColumnList(std::vector<T>& list, const std::vector<T>* source, int n,
                      const T& fallback) {
  list.clear();
  if (n <= 0) return;
  const size_t count = static_cast<size_t>(n);
  list.assign(count, fallback);
  if (!source) return;
  std::copy_n(source->begin(), std::min(count, source->size()), list.begin());
}

}  // namespace

CColumnTextBlock::CColumnTextBlock() {
  for (CFont* font : {&m_defaultFirst, &m_defaultSecond})
    font->CreateFont(kColumnBlockFontHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                     kColumnBlockFace);
  // These point into the object itself, which is why the block cannot be copied.
  m_pFirstFont = &m_defaultFirst;
  m_pSecondFont = &m_defaultSecond;
}

CColumnTextBlock::~CColumnTextBlock() = default;

// Lists that are already filled keep their old length until they are set again.
void CColumnTextBlock::SetSize(int nRows, int nColumns) {
  m_nRows = nRows;
  m_nColumns = nColumns;
}

// Call this before SetFonts, which copies the first font into the list as the default; entries
// filled earlier keep the former pointer.
void CColumnTextBlock::SetBaseFonts(CFont* pFirst, CFont* pSecond) {
  m_pFirstFont = pFirst;
  m_pSecondFont = pSecond;
}

void CColumnTextBlock::SetFonts(const std::vector<CFont*>* pFonts, BOOL bPerColumn) {
  m_bFontPerColumn = bPerColumn;
  m_arrFonts.clear();
  if (!m_pFirstFont) return;
  RefillColumnList(m_arrFonts, pFonts, CellCount(), m_pFirstFont);
}

void CColumnTextBlock::SetColors(const std::vector<COLORREF>* pColors, BOOL bPerColumn) {
  m_bColorPerColumn = bPerColumn;
  RefillColumnList(m_arrColors, pColors, CellCount(), kDefaultColor);
}

void CColumnTextBlock::SetFormats(const std::vector<UINT>* pFormats, BOOL bPerColumn) {
  m_bFormatPerColumn = bPerColumn;
  RefillColumnList(m_arrFormats, pFormats, CellCount(), kDefaultFormat);
}

void CColumnTextBlock::SetTexts(const std::vector<std::string>& texts) {
  // Without this exit the list would be padded with blank texts and Draw would go on instead of
  // returning FALSE.
  if (texts.empty()) {
    m_arrTexts.clear();
    return;
  }
  RefillColumnList(m_arrTexts, &texts, CellCount(), std::string());
}

int CColumnTextBlock::GetTotalWidth() const {
  if (m_arrColumnBoxes.empty()) return -1;
  int total = 0;
  for (const CRect& rc : m_arrColumnBoxes) total += rc.Width();
  return total;
}

BOOL CColumnTextBlock::Draw(CDC* pDC, const CRect& rc) {
  if (!pDC || rc.IsRectEmpty() || m_arrTexts.empty() || !m_pFirstFont || !m_pSecondFont)
    return FALSE;
  CFont* old = pDC->SelectObject(m_pFirstFont);
  m_rcWideChar.SetRect(0, 0, 0, 0);
  pDC->DrawText(kColumnBlockWideChar, &m_rcWideChar, DT_CALCRECT | DT_SINGLELINE);
  pDC->SelectObject(m_pSecondFont);
  m_rcDigit.SetRect(0, 0, 0, 0);
  pDC->DrawText(kColumnBlockDigit, &m_rcDigit, DT_CALCRECT | DT_SINGLELINE);
  MeasureColumns(pDC);
  // A failed layout skips painting, but the caller's font is still put back below.
  const BOOL painted = LayoutFitted(rc) && Paint(pDC, rc);
  if (old) pDC->SelectObject(old);
  return painted;
}

void CColumnTextBlock::MeasureColumns(CDC* pDC) {
  m_arrTextBoxes.clear();
  m_arrColumnBoxes.clear();
  const int rows = std::max(m_nRows, 0);
  const int wide = m_rcWideChar.Width();
  int tallest = 0;
  for (int i = 0; i < m_nColumns; ++i) {
    const int first = i * rows;
    int longest = -1;
    size_t longestBytes = 0;
    for (int r = 0; r < rows; ++r) {
      const size_t k = static_cast<size_t>(first + r);
      if (k >= m_arrTexts.size()) break;
      const size_t bytes = ColumnTextBytes(m_arrTexts[k]);
      // The first text is taken even when it is empty; on a tie the earlier row stays.
      if (longest < 0 || bytes > longestBytes) {
        longest = first + r;
        longestBytes = bytes;
      }
    }
    const std::string text = longest >= 0 ? m_arrTexts[static_cast<size_t>(longest)] : "";

    CRect box(0, 0, 0, 0);
    if (m_bFontPerColumn && static_cast<int>(m_arrFonts.size()) >= m_nColumns) {
      box = MeasureColumnText(pDC, m_arrFonts[static_cast<size_t>(i)], text);
    } else {
      // Rows may differ in font, so the column's longest text is measured in each row's font and
      // the widest result counts.
      for (int r = 0; r < rows; ++r) {
        const size_t k = static_cast<size_t>(first + r);
        CFont* font = k < m_arrFonts.size() ? m_arrFonts[k] : m_pFirstFont;
        const CRect measured = MeasureColumnText(pDC, font, text);
        if (measured.Width() > box.Width() || r == 0) box = measured;
      }
    }
    // The height never drops from one column to the next: 15, 18, 16 become 15, 18, 18. The last
    // value is therefore the tallest, and the closing loop gives it to all columns.
    box.bottom = box.top + std::max(box.Height(), tallest);
    tallest = box.Height();

    const CRect textBox = box.Width() < 1 ? CRect(0, 0, 0, 0) : box;
    CRect columnBox = box;
    if (box.Width() == 0)
      columnBox.SetRect(0, 0, 0, 0);
    else
      columnBox.right += wide;
    m_arrTextBoxes.push_back(textBox);
    m_arrColumnBoxes.push_back(columnBox);
  }
  for (size_t i = 0; i < m_arrTextBoxes.size(); ++i) {
    m_arrTextBoxes[i].bottom = m_arrTextBoxes[i].top + tallest + kColumnBlockRowPadding;
    m_arrColumnBoxes[i].bottom = m_arrColumnBoxes[i].top + tallest + kColumnBlockRowPadding;
  }
}

BOOL CColumnTextBlock::LayoutFitted(const CRect& rc) {
  if (m_nColumns <= 0 || m_arrColumnBoxes.empty()) return FALSE;
  const int total = GetTotalWidth();
  if (total <= 0) return FALSE;
  int share = 0;
  if (rc.right - rc.left - total >= 1) {
    int wide = 0;
    for (const CRect& box : m_arrColumnBoxes)
      if (box.Width() >= 1) ++wide;
    // With 200 available and columns of 50, 70 and 50, the spare 30 gives 10 each. Division
    // remainders stay unused at the right.
    if (wide > 0) share = (rc.right - rc.left - total) / wide;
  }
  // Only the first row's boxes are stored; Paint moves them down row by row.
  m_arrCellBoxes.clear();
  int x = rc.left;
  for (const CRect& box : m_arrColumnBoxes) {
    m_arrCellBoxes.emplace_back(x, rc.top, x + box.Width() + share, rc.top + box.Height());
    x = m_arrCellBoxes.back().right;
  }
  return TRUE;
}

BOOL CColumnTextBlock::LayoutEvenly(const CRect& rc) {
  if (m_nColumns <= 0 || m_arrColumnBoxes.empty() || rc.IsRectEmpty()) return FALSE;
  const int width = rc.Width() / m_nColumns;
  // Measuring gave all columns the same height, so the first one stands for all.
  const int height = m_arrColumnBoxes.front().Height();
  m_arrCellBoxes.clear();
  for (int i = 0; i < m_nColumns; ++i)
    m_arrCellBoxes.emplace_back(rc.left + i * width, rc.top, rc.left + (i + 1) * width,
                                rc.top + height);
  return TRUE;
}

// The cell width a decides the result, while w only selects the branch. With d = 8, c = 15 and w =
// 40, a cell of 30 keeps the text, 20 gives "..", 10 gives "." and 5 gives nothing.
std::string CColumnTextBlock::ShortenText(const std::string& text, int w, int d, int c, int a) {
  if (text.empty()) return text;
  if (w > d) {
    if (a > c && a <= c * 3 / 2) return "..";
    if (a > c * 3 / 2) return a >= d ? text : std::string();
    return a >= d ? "." : std::string();
  }
  if (a > d) return text;
  if (a >= d / 2) return ".";
  return {};
}

BOOL CColumnTextBlock::Paint(CDC* pDC, const CRect& rc) {
  if (m_nRows <= 0 || m_nColumns <= 0 || m_arrFonts.empty() || m_arrFormats.empty() ||
      m_arrColors.empty() || m_arrTexts.empty() || m_arrCellBoxes.empty())
    return FALSE;
  pDC->SelectObject(m_pFirstFont);
  UINT format = kDefaultFormat;
  const int digit = m_rcDigit.Width();
  const int wide = m_rcWideChar.Width();
  const size_t cells = static_cast<size_t>(CellCount());
  for (int i = 0; i < m_nColumns && static_cast<size_t>(i) < m_arrCellBoxes.size(); ++i) {
    const size_t column = static_cast<size_t>(i);
    if (m_bFontPerColumn && column < m_arrFonts.size()) pDC->SelectObject(m_arrFonts[column]);
    if (m_bFormatPerColumn && column < m_arrFormats.size()) format = m_arrFormats[column];
    if (m_bColorPerColumn && column < m_arrColors.size()) pDC->SetTextColor(m_arrColors[column]);
    CRect cell = m_arrCellBoxes[column];
    // The cut width is what ShortenText sees: a cell from 180 to 240 with the edge at 200 counts
    // as 20 wide.
    cell.right = std::min(cell.right, rc.right);
    if (cell.right <= cell.left) return TRUE;
    // A row must end above the bottom edge: rows of 22 in a height of 66 paint two, as the third
    // would touch it.
    for (int r = 0; r < m_nRows && cell.bottom < rc.bottom; ++r) {
      const size_t k = column * static_cast<size_t>(m_nRows) + static_cast<size_t>(r);
      if (k >= cells) break;
      if (!m_bFontPerColumn && k < m_arrFonts.size()) pDC->SelectObject(m_arrFonts[k]);
      if (!m_bFormatPerColumn && k < m_arrFormats.size()) format = m_arrFormats[k];
      if (!m_bColorPerColumn && k < m_arrColors.size()) pDC->SetTextColor(m_arrColors[k]);
      const std::string& text = k < m_arrTexts.size() ? m_arrTexts[k] : std::string();
      // The extent depends on the selected font, so the cell's font has to be selected before
      // this.
      const int width = text.empty() ? 0 : pDC->GetTextExtent(text).cx;
      const std::string shown = ShortenText(text, width, digit, wide, cell.Width());
      CRect box = cell;
      pDC->DrawText(shown, &box, format | kPaintFormat);
      cell.OffsetRect(0, cell.Height());
    }
  }
  return TRUE;
}
