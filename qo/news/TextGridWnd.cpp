/*
 * Keeps a page of character cells as one CTextGridLine per row and paints it from there.
 * SetFontFace measures the cell that SetGridSize multiplies into the window size, so the font
 * comes first; SetGridSize then makes the rows through ResetLines. Until rows exist, the put and
 * clear calls return FALSE. Those calls change only the stored rows, and OnPaint draws them later
 * through DrawLines. PutColorText asks for a repaint itself and PutText does on request, while
 * SetLineStyle, ClearLine and ClearRange leave it to the caller.
 */
#include "qo/news/TextGridWnd.h"

#include <algorithm>
#include <cstdio>

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "win/Codec.h"
#include "win/Dc.h"

void CTextGridLine::Reset(int nColumns) {
  // A negative count would turn into a huge size_t, so it is raised to 0.
  m_strText.assign(static_cast<size_t>(std::max(nColumns, 0)), ' ');
  m_nRuleHeight = 0;
  m_nRuleColor = kDefaultRuleColor;
  m_runs.clear();
}

CTextGridWnd::CTextGridWnd() = default;
CTextGridWnd::~CTextGridWnd() = default;

BOOL CTextGridWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~(WS_BORDER | WS_TABSTOP);
  return CStatic::PreCreateWindow(cs);
}

void CTextGridWnd::SetFontFace(const std::string& face) {
  if (!GetSafeHwnd()) return;
  // If the new font cannot be created, the grid has no font of its own: OnPaint then uses the
  // device context's font, and the old cell size stays.
  m_pFont.reset();
  LOGFONT lf{};
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = PROOF_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  // A face name too long for the field is cut and still terminated.
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face.c_str());
  auto font = std::make_unique<CFont>();
  if (!font->CreateFontIndirect(&lf)) return;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(font.get());
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  // The font must not stay selected in the device context, since m_pFont takes it over and may
  // delete it later.
  dc.SelectObject(old);
  m_nCharWidth = tm.tmAveCharWidth;
  m_nLineHeight = tm.tmHeight + tm.tmExternalLeading;
  m_pFont = std::move(font);
}

void CTextGridWnd::SetGridSize(int nRows, int nColumns) {
  if (!GetSafeHwnd()) return;
  SetWindowPos(nullptr, 0, 0, nColumns * m_nCharWidth, nRows * m_nLineHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_nRows = nRows;
  m_nColumns = nColumns;
  // A new grid size blanks every row, even when the number of rows is unchanged.
  ResetLines();
}

BOOL CTextGridWnd::ResetLines() {
  if (m_nRows <= 0 || m_nColumns <= 0) return FALSE;
  // Rows are made anew only when their number changes, and pointers from GetLine end with the old
  // ones. Otherwise the same objects are reused and just reset.
  if (static_cast<int>(m_lines.size()) != m_nRows) {
    m_lines.clear();
    for (int i = 0; i < m_nRows; ++i) m_lines.push_back(std::make_unique<CTextGridLine>());
  }
  for (auto& line : m_lines) line->Reset(m_nColumns);
  return TRUE;
}

BOOL CTextGridWnd::IsValidCell(int nRow, int nColumn) const {
  // m_lines is checked as well as m_nRows, so a row that has not been made yet is never indexed.
  return nRow >= 0 && nRow < m_nRows && nRow < static_cast<int>(m_lines.size()) && nColumn >= 0 &&
                 nColumn < m_nColumns
             ? TRUE
             : FALSE;
}

const CTextGridLine* CTextGridWnd::GetLine(int nRow) const {
  return nRow >= 0 && nRow < static_cast<int>(m_lines.size())
             ? m_lines[static_cast<size_t>(nRow)].get()
             : nullptr;
}

int CTextGridWnd::FitCount(int nColumn, int nLength) const {
  // In 40 columns, 10 bytes at column 35 give 5. A negative length gives 0.
  return std::max(0, std::min(nLength, m_nColumns - nColumn));
}

BOOL CTextGridWnd::PutText(int nRow, int nColumn, const std::string& text, BOOL bRedraw) {
  if (!IsValidCell(nRow, nColumn)) return FALSE;
  CTextGridLine& line = *m_lines[static_cast<size_t>(nRow)];
  const int n = FitCount(nColumn, static_cast<int>(text.size()));
  // Replaces n bytes with n bytes, so the row keeps its width and text past the last column is cut
  // off.
  line.m_strText.replace(static_cast<size_t>(nColumn), static_cast<size_t>(n), text, 0,
                         static_cast<size_t>(n));
  if (bRedraw && GetSafeHwnd()) Invalidate();
  return TRUE;
}

BOOL CTextGridWnd::PutColorText(int nRow, int nColumn, const std::string& text, int nTextColor,
                                int nBackColor) {
  // Also checks the cell for the lines below. The redraw is left out here, because the colors are
  // not set yet.
  if (!PutText(nRow, nColumn, text, FALSE)) return FALSE;
  CTextGridLine& line = *m_lines[static_cast<size_t>(nRow)];
  const int n = FitCount(nColumn, static_cast<int>(text.size()));
  auto it = std::find_if(line.m_runs.begin(), line.m_runs.end(), [&](const CTextGridRun& r) {
    // Writing the same span again recolors its run, so a field updated often does not make the
    // list grow. A different span is added at the end and drawn over earlier ones.
    return r.m_nStart == nColumn && r.m_nLength == n;
  });
  if (it == line.m_runs.end()) {
    line.m_runs.push_back({nColumn, n, kTextColor, kBackColor});
    // push_back may move the vector's storage, so the iterator is taken again.
    it = line.m_runs.end() - 1;
  }
  it->m_nTextColor = nTextColor;
  it->m_nBackColor = nBackColor;
  if (GetSafeHwnd()) Invalidate();
  return TRUE;
}

BOOL CTextGridWnd::SetLineStyle(int nRow, int nColorSlot, int nRuleHeight) {
  if (!IsValidCell(nRow, 0)) return FALSE;
  CTextGridLine& line = *m_lines[static_cast<size_t>(nRow)];
  // The row's text stays, but with a rule height above 0 DrawLines draws the rule in its place.
  line.m_runs.clear();
  line.m_nRuleHeight = nRuleHeight;
  line.m_nRuleColor = nColorSlot;
  return TRUE;
}

BOOL CTextGridWnd::ClearLine(int nRow) {
  if (!IsValidCell(nRow, 0)) return FALSE;
  CTextGridLine& line = *m_lines[static_cast<size_t>(nRow)];
  // Unlike Reset, this keeps the rule height and color.
  line.m_strText.assign(static_cast<size_t>(m_nColumns), ' ');
  line.m_runs.clear();
  return TRUE;
}

BOOL CTextGridWnd::ClearRange(int nRow, int nColumn, int nCount) {
  if (!IsValidCell(nRow, nColumn)) return FALSE;
  CTextGridLine& line = *m_lines[static_cast<size_t>(nRow)];
  const int n = FitCount(nColumn, nCount);
  line.m_strText.replace(static_cast<size_t>(nColumn), static_cast<size_t>(n),
                         static_cast<size_t>(n), ' ');
  std::erase_if(line.m_runs, [&](const CTextGridRun& r) {
    return r.m_nStart == nColumn && r.m_nLength == nCount;
  });
  return TRUE;
}

COLORREF CTextGridWnd::SlotColor(int nSlot) {
  return GetSchemeColor(GetFrameColorTable(this), nSlot);
}

void CTextGridWnd::DrawLines(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  // Each row is drawn at y = 0 and the viewport origin then moves down one line height, so the
  // starting origin is saved to be put back at the end.
  const CPoint origin = pDC->GetViewportOrg();
  const int oldMode = pDC->SetBkMode(OPAQUE);
  for (const auto& pLine : m_lines) {
    const CTextGridLine& line = *pLine;
    if (line.m_nRuleHeight > 0) {
      const COLORREF c = SlotColor(line.m_nRuleColor);
      // The rule starts halfway down the row: a line height of 16 gives y = 17 / 2 = 8.
      pDC->Draw3dRect(0, (m_nLineHeight + 1) / 2, client.Width(), line.m_nRuleHeight, c, c);
    } else if (line.m_runs.empty()) {
      pDC->SetTextColor(SlotColor(kTextColor));
      pDC->SetBkColor(SlotColor(kBackColor));
      // The rows hold Big5 bytes, so a two-byte character takes two columns; the conversion is for
      // drawing only.
      const std::string text = win::Big5ToUtf8(line.m_strText);
      pDC->TextOut(0, 0, text.c_str(), static_cast<int>(text.size()));
    } else {
      // Once a row has runs, only the spans they cover are drawn, each at its own column.
      for (const CTextGridRun& run : line.m_runs) {
        const size_t start = static_cast<size_t>(std::max(run.m_nStart, 0));
        // substr throws when the start lies past the end of the text.
        if (start >= line.m_strText.size()) continue;
        pDC->SetTextColor(SlotColor(run.m_nTextColor));
        pDC->SetBkColor(SlotColor(run.m_nBackColor));
        const std::string text =
            win::Big5ToUtf8(line.m_strText.substr(start, static_cast<size_t>(run.m_nLength)));
        pDC->TextOut(run.m_nStart * m_nCharWidth, 0, text.c_str(), static_cast<int>(text.size()));
      }
    }
    pDC->OffsetViewportOrg(0, m_nLineHeight);
  }
  pDC->SetViewportOrg(origin);
  pDC->SetBkMode(oldMode);
}

// Reports the background as erased, because OnPaint fills the whole client area itself; erasing
// here too could flicker.
BOOL CTextGridWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CTextGridWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // The backing image keeps the picture, so the grid draws straight into it.
  dc.FillSolidRect(&client, SlotColor(kBackColor));
  CFont* old = m_pFont ? dc.SelectObject(m_pFont.get()) : nullptr;
  DrawLines(&dc);
  // The grid's font is taken out of the device context before the context is closed.
  if (old) dc.SelectObject(old);
}
