/*
 * Draws the Hong Kong trade list: a caption with trend marks on top and, below it, time, price and
 * volume columns picked by the layout index. OnDraw paints through a pane buffer when it gets one,
 * FillBackground paints straight into the DC it is given, and both go through DrawContent and
 * DrawTable. DrawContent fixes the rectangles and the visible rows, then DrawTable turns m_widths
 * into column lefts before the header and rows are drawn. m_nRowsRight has to be set before the
 * rows, because DrawTimeCell cuts its cell there.
 */
#include "qo/tick/TickTSHKModuleWnd.h"

#include <algorithm>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickNoToolChildWnd.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CTickTSHKModuleWnd, ZAVBaseWnd)

const int CTickTSHKModuleWnd::kHKLayoutFields[kLayoutCount][kMaxColumns] = {
    {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME, FIELD_TOTAL_VOLUME, 0, 0, 0},
    {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME, FIELD_TOTAL_VOLUME, 0, 0, 0},
    {FIELD_TIME, FIELD_LAST_PRICE, 0, 0, 0, 0, 0},
    {FIELD_TIME, FIELD_BEST_BID, FIELD_BEST_ASK, FIELD_TEXT, 0, 0, 0},
    {FIELD_TIME, FIELD_BEST_BID, FIELD_BEST_ASK, FIELD_TICK_VOLUME, FIELD_TOTAL_VOLUME, 0, 0},
    {0, 0, 0, 0, 0, 0, 0}};
// Must equal the number of leading non-zero fields in the same row of kHKLayoutFields. The column
// loops stop at this count, so the zero padding is not taken for a field.
const int CTickTSHKModuleWnd::kHKLayoutColumns[kLayoutCount] = {4, 4, 2, 4, 5, 0};

namespace {

// These are indices for GetSchemeColor, not colours.
constexpr int kTshSlotBack = 20;
constexpr int kTshSlotText = 21;
constexpr int kTshSlotTime = 27;
constexpr int kTshSlotUp = 28;
constexpr int kTshSlotDown = 29;

}  // namespace

// The length and the two colons are tested, not the digits: "09:30:15" gives "09:30", while the
// seven characters of "9:30:15" stay whole.
std::string CTickTSHKModuleWnd::ShortTimeText(const std::string& text) {
  if (text.size() == 8 && text[2] == ':' && text[5] == ':') return text.substr(0, 5);
  return text;
}

// Gaps lie between columns, so four columns share three. With left 3, widths 140, right 203 and
// count 4 the gap is (203 - 140 - 3) / 3 = 20. Widths that overfill the line give a negative
// quotient, which becomes 1; the early return also keeps a count of 1 from dividing by zero.
int CTickTSHKModuleWnd::CalcHKColumnGap(int nLeft, int nWidths, int nRight, int nCount) {
  if (nCount <= 1) return 1;
  return std::clamp((nRight - nWidths - nLeft) / (nCount - 1), 1, 70);
}

void CTickTSHKModuleWnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// A click without a pane host is dropped. Otherwise the pane's tool operation is cancelled first,
// and the click goes to CWnd directly, past ZAVBaseWnd.
void CTickTSHKModuleWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd* below = nullptr;
  if (!FindPaneHost(&below)) return;
  CTickNoToolChildWnd::CancelPaneToolOperation(this);
  CWnd::OnLButtonDown(nFlags, point);
}

BOOL CTickTSHKModuleWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Answered here with 0 so that ZAVBaseWnd does not act on it.
  if (message == QOM_TOOL_DATA_CHANGED) {
    *pResult = 0;
    return TRUE;
  }
  return ZAVBaseWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- Geometry ----

void CTickTSHKModuleWnd::GetTitleRect(CRect* pRect, CDC* pDC, BOOL bWithScrollBar) {
  CRect rc;
  GetClientRect(&rc);
  rc.left += 3;
  rc.top += 3;
  rc.right -= 3;
  // A negative text height counts as 0, so the bottom never lies above the top.
  rc.bottom = rc.top + std::max(0, CalcTextHeight(pDC, FALSE, FALSE, TRUE));
  // In a client 200 wide with a scroll bar the title runs from 3 to 200 - 3 - 18 = 179.
  if (bWithScrollBar) rc.right -= kScrollRoom;
  *pRect = rc;
}

void CTickTSHKModuleWnd::GetRowsRect(CRect* pRect, CDC* pDC, BOOL bWithScrollBar) {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  CRect title;
  GetTitleRect(&title, pDC, bWithScrollBar);
  // The rows start where the title ends, so a change to the title's height moves them too. The
  // one-pixel inset leaves the outline free.
  rc.top = title.bottom;
  if (bWithScrollBar) rc.right -= kScrollRoom;
  *pRect = rc;
}

void CTickTSHKModuleWnd::GetScrollBarRect(CRect* pRect, CDC* /*pDC*/) {
  CRect rc;
  GetClientRect(&rc);
  rc.top += 1;
  rc.right -= 1;
  rc.bottom -= 1;
  // In a client 200 wide the bar covers 183 to 199. Rows with scroll room end at 199 - 18 = 181,
  // two pixels before it.
  rc.left = rc.right - kScrollWidth;
  *pRect = rc;
}

// Width templates: the base measures them as the columns' least widths.
std::string CTickTSHKModuleWnd::GetColumnTitle(int nField) {
  // DrawHeader shows the caption in place of these texts, so changing a sample changes column
  // widths and not what the header says.
  switch (nField) {
    case FIELD_TIME:
      return "12:58";
    case FIELD_LAST_PRICE:
      return "99.99";
    case FIELD_TICK_VOLUME:
      return "99.9K";
    case FIELD_TOTAL_VOLUME:
      return "99.99M";
    default:
      return "--";
  }
}

// ---- Widths ----

std::vector<int> CTickTSHKModuleWnd::MeasureTitleWidths(BOOL* pWider) {
  *pWider = FALSE;
  std::vector<int> widths;
  // Nothing can be measured without mode data or a window; the result is then empty and *pWider
  // stays FALSE.
  if (!GetModeData() || !GetSafeHwnd()) return widths;
  CClientDC dc(this);
  const int layout = CurrentLayout();
  for (int c = 0; c < kHKLayoutColumns[layout]; ++c) {
    const int w = CalcTextWidth(&dc, 0, GetColumnTitle(kHKLayoutFields[layout][c]), FALSE);
    widths.push_back(w);
    // Only growth is reported: a column that now needs less than m_widths leaves the flag alone.
    if (w > m_widths[static_cast<size_t>(c)]) *pWider = TRUE;
  }
  return widths;
}

// Takes the widest text among the visible rows for each column, so the result can change with
// scrolling.
std::vector<int> CTickTSHKModuleWnd::MeasureRowWidths(BOOL* pWider) {
  *pWider = FALSE;
  std::vector<int> widths;
  CStockKey* key = GetStockKey();
  if (!key || !GetModeData() || !GetSafeHwnd()) return widths;
  CClientDC dc(this);
  const int layout = CurrentLayout();
  int first = 0, last = 0;
  GetVisibleRowRange(NeedsScrollBar(&dc), &first, &last);
  for (int c = 0; c < kHKLayoutColumns[layout]; ++c) {
    const int field = kHKLayoutFields[layout][c];
    CFontRef* font = RowFont(field);
    int widest = 0;
    // A negative first row starts at 0, and the size test stops a last row that lies past the end
    // of m_rows.
    for (int r = std::max(first, 0); r <= last && r < static_cast<int>(m_rows.size()); ++r) {
      const int v = m_rows[static_cast<size_t>(r)];
      std::string text;
      if (field == FIELD_TICK_VOLUME || field == FIELD_TOTAL_VOLUME) {
        text = VolumeText(v, field);
      } else {
        GetTickFieldText(v, field, &text, 0);
        // The text has to be measured as it is shown: the time without seconds, and the price with
        // a space and its mark when the row has one.
        if (field == FIELD_TIME) text = ShortTimeText(text);
        if (field == FIELD_LAST_PRICE) {
          const std::string mark = GetRowMark(v);
          if (!mark.empty()) text += " " + mark;
        }
      }
      CSize size;
      if (font && !text.empty()) font->GetTextExtent(size, &dc, text);
      widest = std::max(widest, static_cast<int>(size.cx));
    }
    widths.push_back(widest);
    if (widest > m_widths[static_cast<size_t>(c)]) *pWider = TRUE;
  }
  return widths;
}

// ---- Drawing ----

void CTickTSHKModuleWnd::DrawContent(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) {
  // Asked once and passed on, so that the title, the rows and the visible range agree on whether
  // the bar takes room.
  const BOOL scrolling = NeedsScrollBar(pDC);
  CRect title, rows;
  GetTitleRect(&title, pDC, scrolling);
  GetRowsRect(&rows, pDC, scrolling);
  m_rcTitle = m_rcTitle2 = title;
  m_nRowsRight = rows.right;
  const int layout = CurrentLayout();
  int first = 0, last = 0;
  GetVisibleRowRange(scrolling, &first, &last);
  DrawTable(pDC, CRect(nLeft, nTop, nRight, nBottom), title, rows, kHKLayoutColumns[layout],
            kHKLayoutFields[layout], first, last);
}

void CTickTSHKModuleWnd::DrawTable(CDC* pDC, const CRect& clip, const CRect& title,
                                   const CRect& rows, int nCount, const int* pFields, int nFirst,
                                   int nLast) {
  int sum = 0;
  for (int c = 0; c < nCount; ++c) sum += m_widths[static_cast<size_t>(c)];
  const int gap = CalcHKColumnGap(title.left, sum, title.right, nCount);
  const int total = sum + gap * std::max(nCount - 1, 0);
  // A table narrower than the title is centred. With title 3 to 203, two columns and widths of 80,
  // the gap is capped at 70, the total is 150 and the first column starts at 3 + 50 / 2 = 28.
  int x = total < title.Width() ? title.left + (title.Width() - total) / 2 : title.left;
  m_columnLefts.assign(static_cast<size_t>(nCount), 0);
  for (int c = 0; c < nCount; ++c) {
    m_columnLefts[static_cast<size_t>(c)] = x;
    x += m_widths[static_cast<size_t>(c)] + gap;
  }
  if (!(title & clip).IsRectEmpty()) DrawHeader(pDC, title, nCount, pFields);
  DrawRows(pDC, clip, rows, nCount, pFields, nFirst, nLast);
}

void CTickTSHKModuleWnd::DrawHeader(CDC* pDC, const CRect& title, int /*nCount*/,
                                    const int* /*pFields*/) {
  CTickModeData* mode = GetModeData();
  CFontRef* text = mode ? mode->GetFont(0) : nullptr;
  CColorScheme* scheme = GetScheme();
  // Leaves before anything is filled or selected, so the DC is unchanged.
  if (!text || !text->GetFont() || !scheme) return;
  pDC->FillSolidRect(&title, GetSchemeColor(scheme, kTshSlotBack));
  const std::string caption = win::LoadStringText(kCaption);
  CFont* old = pDC->SelectObject(text->GetFont());
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(scheme, kTshSlotText));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  // The caption's box is as wide as its text but ends at the title's right edge at the latest; the
  // marks start from this box.
  CRect rc(title.left, title.top,
           std::min(title.left + CalcTextWidth(pDC, 0, caption, FALSE), title.right), title.bottom);
  pDC->DrawText(caption, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SelectObject(old);
  CStockKey* key = GetStockKey();
  CFontRef* digit = mode->GetFont(1);
  if (!key || !digit) return;
  std::string marks;
  key->GetFieldString(FIELD_TREND_MARKS, marks);
  // A caption that fills the title leaves the marks an empty box rather than one with its left
  // beyond its right.
  const int left = std::min(title.right, rc.right + 3);
  DrawTrendMarks(pDC, digit, left, title.top, title.right, title.bottom, marks,
                 GetSchemeColor(scheme, kTshSlotText), GetSchemeColor(scheme, kTshSlotUp),
                 GetSchemeColor(scheme, kTshSlotDown));
}

void CTickTSHKModuleWnd::DrawTimeCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  // A column that starts beyond the rows' right edge is not drawn; one that crosses it is cut
  // there, which keeps the time out of the scroll bar's room.
  if (!pDC || m_nRowsRight < rect.left) return;
  std::string text;
  GetTickFieldText(m_rows[static_cast<size_t>(nRow)], nField, &text, 0);
  CRect cell = rect;
  cell.right = std::min(cell.right, m_nRowsRight);
  DrawCellText(pDC, cell, ShortTimeText(text), kTshSlotTime, kTshSlotBack, TRUE);
}

void CTickTSHKModuleWnd::DrawOutline(CDC* pDC, const CRect& client) {
  CTickNoToolChildWnd::DrawModuleFrameIn(pDC, client, GetFrameColorTable());
}

void CTickTSHKModuleWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* target = buffer ? buffer : pDC;
  CRect clip;
  pDC->GetClipBox(&clip);
  // An empty clip box is treated as a request for the whole client area.
  if (clip.IsRectEmpty()) clip = client;
  CColorScheme* scheme = GetScheme();
  if (scheme) target->FillSolidRect(&clip, GetSchemeColor(scheme, kTshSlotBack));
  if (GetPaneHost()) {
    CRect inner = client;
    inner.DeflateRect(1, 1);
    // Content is skipped when the clip touches just the one-pixel border. The outline comes after
    // the content so that it stays on top.
    if (!(clip & inner).IsRectEmpty() && GetStockKey() && scheme && GetModeData())
      DrawContent(target, client.left, client.top, client.right, client.bottom);
    if (scheme) DrawOutline(target, client);
  }
  // The buffer uses client coordinates, so source and target origin are the same and just the
  // clipped part is copied.
  if (buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
}

void CTickTSHKModuleWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CColorScheme* scheme = GetScheme();
  pDC->FillSolidRect(&client, GetSchemeColor(scheme, kTshSlotBack));
  if (!GetPaneHost()) return;
  if (GetStockKey() && scheme && GetModeData())
    DrawContent(pDC, client.left, client.top, client.right, client.bottom);
  if (scheme) DrawOutline(pDC, client);
  CRect rows;
  GetRowsRect(&rows, pDC, TRUE);
  const int h = CalcTextHeight(pDC, TRUE, TRUE, TRUE);
  // The bar is printed when at least one row fits, the list needs scrolling and the bar's window
  // exists.
  if (h <= 0 || rows.Height() < h || !NeedsScrollBar(pDC) || !m_pScrollBar ||
      !m_pScrollBar->GetSafeHwnd())
    return;
  CRect bar;
  GetScrollBarRect(&bar, pDC);
  // The bar rectangle starts one pixel further left than client.right - 16, so the latter wins:
  // 184 in a client 200 wide.
  const int x = std::max(bar.left, client.right - kScrollWidth);
  // The bar's place is multiplied by the caller's factor and made the viewport origin for its
  // printing; the old origin is put back afterwards.
  const CPoint old = pDC->OffsetViewportOrg(nOffsetFactor * x, nOffsetFactor * bar.top);
  m_pScrollBar->Printing(pDC);
  pDC->SetViewportOrg(old);
}
