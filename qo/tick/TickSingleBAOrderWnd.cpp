/*
 * Shows the records of the kOrderList tick series as a table of time, price and volume under a
 * single caption. Rows are kept in m_rows as negative keys that encode the record index, and the
 * text, value and drawing code decodes them through the symbol key. Notices and symbol changes
 * first request the list, then rebuild or extend the rows, and after that update scrolling, column
 * widths and the picture. m_sameTimeRuns is derived from m_rows and has to be rebuilt whenever the
 * rows change.
 */
#include "qo/tick/TickSingleBAOrderWnd.h"

#include <algorithm>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/quote/ExchangeEntitlement.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickSingleBAOrderWnd, ZAVBaseWnd)

const int CTickSingleBAOrderWnd::kColumnFields[kColumnCount] = {FIELD_TIME, FIELD_LAST_PRICE,
                                                                FIELD_TICK_VOLUME};

namespace {

constexpr UINT kSbaCaption = 62630;
constexpr int kSbaScrollWidth = 16;
// Two pixels more than the bar itself, which leaves a small gap between the last column and the
// bar.
constexpr int kSbaScrollRoom = 18;
constexpr int kSbaPageRequestLead = 500;
// Tick-page types whose tab bar runs under the children.
constexpr int kSbaReservePageA = 3;
constexpr int kSbaReservePageB = 4;
constexpr int kSbaBottomTabs = 2;
constexpr int kSbaBottomTabHeight = 20;

// 0 counts as missing like FIELD_NO_VALUE. The same test decides which cells show "--" and which
// records RequestVisibleTicks asks for.
bool SbaMissingPrice(int v) { return v == FIELD_NO_VALUE || v == 0; }

int SbaTextWidth(CDC* pDC, const std::string& text) {
  return text.empty() ? 0 : pDC->GetTextExtent(text).cx;
}

}  // namespace

CTickSingleBAOrderWnd::CTickSingleBAOrderWnd() = default;
CTickSingleBAOrderWnd::~CTickSingleBAOrderWnd() { m_sameTimeRuns.clear(); }

// ---- Rules ----

std::vector<int> CTickSingleBAOrderWnd::OrderRowKeys(std::vector<std::pair<int, int>> pairs) {
  // Pairs are (position, record index). They are taken from the highest position down and, within
  // one position, from the highest index down, since each insertion pushes earlier ones back:
  // three records all at position 0 come out as -1, -2, -3, which is index order.
  std::sort(pairs.begin(), pairs.end());
  std::vector<int> rows;
  rows.reserve(pairs.size());
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
    // Record 0 becomes -1 and record 5 becomes -6, so an order-list key is below 0 even for the
    // first record and cannot be confused with a trade index. The same formula, -key - 1, turns it
    // back.
    const int key = -it->second - 1;
    // A position beyond the list (or a damaged one) keeps the record in the list: appended.
    if (it->first < 0 || it->first > static_cast<int>(rows.size()))
      rows.push_back(key);
    else
      rows.insert(rows.begin() + it->first, key);
  }
  return rows;
}

// Maps a row key to its place in a run of equal times; the first row of a run gets no entry. Times
// 10:00, 10:00, "--", 10:00 give 2 to the second row and 3 to the fourth, because a "--" row is
// passed over without ending the run. Empty texts end a run but never form one.
std::map<int, int> CTickSingleBAOrderWnd::SameTimeRuns(const std::vector<int>& rows,
                                                       const std::vector<std::string>& times) {
  std::map<int, int> runs;
  std::string remembered;
  int run = 0;
  for (size_t i = 0; i < rows.size() && i < times.size(); ++i) {
    const std::string& text = times[i];
    if (text == "--") continue;
    if (text != remembered) {
      remembered = text;
      run = 0;
    } else if (!text.empty()) {
      // The first row of a run is its time; the second shows 2.
      run = run == 0 ? 2 : run + 1;
      runs[rows[i]] = run;
    }
  }
  return runs;
}

// r is the number of rows held, s and c are the notice's start and count, and n is the number of
// records available. With r = 10, s = 12, c = 3 and n = 20 the result is 10 .. 14, which also
// picks up records 10 and 11; with n = 13 it stops at 12. A count of -1 is taken as one record,
// and {0, -1} means there is nothing to add.
std::pair<int, int> CTickSingleBAOrderWnd::AppendRange(int r, int s, int c, int n) {
  if (c == -1) c = 1;
  if (c < 0) return {0, -1};
  // The notice names records s .. s + c - 1; every one the list has not got yet is added.
  const int last = std::min(s + c - 1, n - 1);
  if (last < r) return {0, -1};
  return {r, last};
}

// ---- Availability ----

BOOL CTickSingleBAOrderWnd::IsAvailable() {
  CStockKey* key = GetStockKey();
  // Without a symbol the pane counts as available; with one, both the exchange number and the
  // entitlement for that exchange must match.
  if (!key) return TRUE;
  const int exchange = key->GetExchID();
  return (exchange == 8 || exchange == 9) && HasExchangeEntitlement(exchange) ? TRUE : FALSE;
}

// ---- Rows ----

int CTickSingleBAOrderWnd::GetTickFieldText(int nValue, int nField, std::string* pText,
                                            int nFormat) {
  pText->clear();
  CStockKey* key = GetStockKey();
  if (!key) return 0;
  // The sign of the key selects the series: 0 and above is a trade index, below 0 an order-list
  // record.
  if (nValue >= 0) return key->GetTickFieldString(kTradeSeries, nValue, nField, *pText, nFormat);
  return key->GetTickFieldString(kOrderList, -nValue - 1, nField, *pText, nFormat);
}

int CTickSingleBAOrderWnd::GetTickFieldValue(int nValue, int nField) {
  CStockKey* key = GetStockKey();
  if (!key) return 0;
  return nValue >= 0 ? key->GetTickField(kTradeSeries, nValue, nField)
                     : key->GetTickField(kOrderList, -nValue - 1, nField);
}

// TRUE says only that the request was made, not that the list has grown. OnMVDataNotify uses it to
// decide whether to go on.
BOOL CTickSingleBAOrderWnd::RequestTickList(CStockKey* pKey, BOOL bWanted) {
  if (!bWanted || !pKey) return FALSE;
  pKey->UpdateTick(kOrderList, 0, 0);
  return TRUE;
}

// Works over all rows rather than only new ones, because an added row may continue a run that
// began earlier. The texts are collected in row order, as SameTimeRuns pairs rows and times by
// index.
void CTickSingleBAOrderWnd::RebuildSameTimeRuns() {
  std::vector<std::string> times;
  times.reserve(m_rows.size());
  std::string text;
  for (int key : m_rows) {
    GetTickFieldText(key, FIELD_TIME, &text, 0);
    times.push_back(text);
  }
  m_sameTimeRuns = SameTimeRuns(m_rows, times);
}

void CTickSingleBAOrderWnd::BuildRows(BOOL /*bReset*/) {
  CStockKey* key = GetStockKey();
  // While m_bActive is off the old rows stay untouched; OnActivate relies on this.
  if (!key || !m_bActive) return;
  m_setA.clear();
  m_setB.clear();
  // A negative count would become an enormous size in the reserve below, so it is raised to 0.
  const int n = std::max(0, key->GetTickCurrentIndex(kOrderList));
  std::vector<std::pair<int, int>> pairs;
  pairs.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    pairs.emplace_back(key->GetTickField(kOrderList, i, FIELD_EXPRICE_POSITION), i);
  m_rows = OrderRowKeys(std::move(pairs));
  RebuildSameTimeRuns();
}

BOOL CTickSingleBAOrderWnd::AppendRows(int nStart, int nCount) {
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  // The row count serves as the index of the next record to add, which holds because BuildRows
  // makes one row for each record.
  const auto [from, to] = AppendRange(static_cast<int>(m_rows.size()), nStart, nCount,
                                      key->GetTickCurrentIndex(kOrderList));
  if (to < from) return FALSE;
  std::vector<std::pair<int, int>> pairs;
  for (int i = from; i <= to; ++i)
    pairs.emplace_back(key->GetTickField(kOrderList, i, FIELD_EXPRICE_POSITION), i);
  // New records are sorted among themselves by position, then index, and go behind the existing
  // rows. Positions place records within the whole list only when BuildRows runs.
  std::sort(pairs.begin(), pairs.end());
  for (const auto& pair : pairs) m_rows.push_back(-pair.second - 1);
  RebuildSameTimeRuns();
  return TRUE;
}

void CTickSingleBAOrderWnd::RequestVisibleTicks() {
  CStockKey* key = GetStockKey();
  int first = -1, last = -1;
  GetVisibleRowRange(TRUE, &first, &last);
  if (!key || first == -1 || last == -1) return;
  // Starts up to 500 rows above the view, so that prices are already on their way when the user
  // scrolls up.
  first = std::max(0, first - kSbaPageRequestLead);
  int lowest = -1, highest = -1;
  for (int r = first; r <= last && r < static_cast<int>(m_rows.size()); ++r) {
    const int row = m_rows[static_cast<size_t>(r)];
    if (!SbaMissingPrice(GetTickFieldValue(row, FIELD_LAST_PRICE))) continue;
    const int index = row < 0 ? -row - 1 : row;
    if (lowest == -1) lowest = index;
    highest = index;
  }
  if (lowest == -1) return;
  // A single request covers the span from the first missing row's record to the last one's,
  // including records in between that already have a price. Records 40 and 55 give start 40 and
  // count 16.
  key->UpdatePageupTickData(kOrderList, lowest, std::max(0, highest - lowest + 1));
}

// ---- Geometry ----

void CTickSingleBAOrderWnd::ApplyBottomReserve(CDC* pDC, CRect* pRect) {
  // Shortens the rectangle at the bottom on the two page types with a reserve. A text height of 12
  // takes 18 + 3 = 21 pixels; when the tabs are shown at the bottom, 20 of them are given back.
  // Painting, rows and scroll bar all go through here, so their lower edges agree.
  CTickModeData* mode = GetModeData();
  if (!pDC || !pRect || pRect->IsRectEmpty() || !mode) return;
  const int page = mode->GetPageType();
  if (page != kSbaReservePageA && page != kSbaReservePageB) return;
  CFontRef* font = mode->GetSmallerFont(1);
  int h = 0;
  if (font && font->GetFont()) {
    CSize size;
    font->GetTextExtent(size, pDC, "00:00");
    h = size.cy;
  }
  pRect->bottom -= 3 * h / 2 + 3;
  if (mode->GetShowTab() && mode->GetTabAlignType() == kSbaBottomTabs)
    pRect->bottom += kSbaBottomTabHeight;
  // In a very low window the reserve can exceed the height; this keeps the rectangle from turning
  // upside down.
  pRect->bottom = std::max(pRect->bottom, pRect->top);
}

void CTickSingleBAOrderWnd::GetTitleRect(CRect* pRect, CDC* pDC, BOOL /*bWithScrollBar*/) {
  CRect rc;
  GetClientRect(&rc);
  rc.left += 1;
  rc.top += 1;
  rc.right -= 1;
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  rc.bottom = rc.top + std::max(0, CalcTextHeight(pDC ? pDC : &dc, FALSE, FALSE, TRUE));
  *pRect = rc;
}

void CTickSingleBAOrderWnd::GetScrollBarRect(CRect* pRect, CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  rc.top += 1;
  rc.right -= 1;
  rc.bottom -= 1;
  rc.left = rc.right - kSbaScrollWidth;
  CRect header;
  GetTitleRect(&header, pDC, FALSE);
  rc.top += header.Height();
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  ApplyBottomReserve(pDC ? pDC : &dc, &rc);
  // In display mode 2 the bar moves just outside the client area: at a client width of 200 it goes
  // from 183 .. 199 to 200 .. 216. GetRowsRect accordingly keeps no room for it in that mode.
  if (GetModeData() && IsDisplayMode2()) rc.OffsetRect(kSbaScrollWidth + 1, 0);
  *pRect = rc;
}

void CTickSingleBAOrderWnd::GetRowsRect(CRect* pRect, CDC* pDC, BOOL bWithScrollBar) {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  CRect header;
  GetTitleRect(&header, pDC, bWithScrollBar);
  rc.top = header.bottom;
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  ApplyBottomReserve(pDC ? pDC : &dc, &rc);
  if (bWithScrollBar && GetModeData() && !IsDisplayMode2()) rc.right -= kSbaScrollRoom;
  *pRect = rc;
}

// ---- Widths ----

std::vector<int> CTickSingleBAOrderWnd::MeasureTitleWidths(BOOL* pWider) {
  // One caption over the table: the columns take the widths of their cells.
  *pWider = FALSE;
  return std::vector<int>(kColumnCount, 0);
}

// Measures only the rows in view, each column in its own font, and sets *pWider when a cell needs
// more than the present m_widths. Without a symbol, mode data or window the result is empty. Times
// are measured in full even where DrawTimeCell would show a run number, since such a row shows its
// time once it is at the top of the view.
std::vector<int> CTickSingleBAOrderWnd::MeasureRowWidths(BOOL* pWider) {
  *pWider = FALSE;
  std::vector<int> widths;
  CStockKey* key = GetStockKey();
  if (!key || !GetModeData() || !GetSafeHwnd()) return widths;
  CClientDC dc(this);
  int first = 0, last = 0;
  GetVisibleRowRange(NeedsScrollBar(&dc), &first, &last);
  for (int c = 0; c < kColumnCount; ++c) {
    const int field = kColumnFields[c];
    CFontRef* font = RowFont(field);
    CFont* old = font && font->GetFont() ? dc.SelectObject(font->GetFont()) : nullptr;
    int widest = 0;
    for (int r = std::max(first, 0); r <= last && r < static_cast<int>(m_rows.size()); ++r) {
      const int row = m_rows[static_cast<size_t>(r)];
      std::string text;
      if (field == FIELD_TICK_VOLUME)
        text = VolumeText(row, field);
      else
        GetTickFieldText(row, field, &text, 0);
      widest = std::max(widest, SbaTextWidth(&dc, text));
    }
    // The borrowed font goes back before the next column selects its own and before the DC is
    // released.
    if (old) dc.SelectObject(old);
    widths.push_back(widest);
    if (widest > m_widths[static_cast<size_t>(c)]) *pWider = TRUE;
  }
  return widths;
}

// ---- Drawing ----

int CTickSingleBAOrderWnd::RowHeight(CDC* pDC) {
  // Takes the tallest of the text heights. DrawRows draws nothing when this is 0, so its steps
  // down the pane are always positive.
  return std::max(
      {0, CalcTextHeight(pDC, TRUE, TRUE, TRUE), CalcTextHeight(pDC, FALSE, TRUE, TRUE)});
}

void CTickSingleBAOrderWnd::DrawContent(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) {
  const BOOL scrolling = NeedsScrollBar(pDC);
  CRect title, rows;
  GetTitleRect(&title, pDC, scrolling);
  GetRowsRect(&rows, pDC, scrolling);
  // The title rectangles are stored on each draw, so they match what was last painted.
  m_rcTitle = m_rcTitle2 = title;
  int first = 0, last = 0;
  GetVisibleRowRange(scrolling, &first, &last);
  DrawTable(pDC, CRect(nLeft, nTop, nRight, nBottom), title, rows, kColumnCount, kColumnFields,
            first, last);
}

void CTickSingleBAOrderWnd::DrawTable(CDC* pDC, const CRect& clip, const CRect& title,
                                      const CRect& rows, int nCount, const int* pFields, int nFirst,
                                      int nLast) {
  if (!pDC || !GetModeData()) return;
  int sum = 0;
  for (int c = 0; c < nCount; ++c) sum += m_widths[static_cast<size_t>(c)];
  // Widths of 150 in three columns with a gap of 10 make 170; in a rows area 200 wide starting at
  // 1 the first column stands at 16. The gap counts only between columns, hence nCount - 1.
  const int gap = CalcColumnGap(rows.left, sum, rows.right, nCount);
  const int total = sum + gap * std::max(nCount - 1, 0);
  // A table narrower than the rows area stands in its middle.
  const int left = total < rows.Width() ? rows.left + (rows.Width() - total) / 2 : rows.left;
  // DrawRows reads these positions, so they must be filled before it runs, even when the header
  // lies outside the clip and is not drawn.
  m_columnLefts.assign(static_cast<size_t>(nCount), 0);
  int x = left;
  for (int c = 0; c < nCount; ++c) {
    m_columnLefts[static_cast<size_t>(c)] = x;
    x += m_widths[static_cast<size_t>(c)] + gap;
  }
  if (!(title & clip).IsRectEmpty()) DrawHeader(pDC, title, nCount, pFields);
  DrawRows(pDC, clip, rows, nCount, pFields, nFirst, nLast);
}

void CTickSingleBAOrderWnd::DrawHeader(CDC* pDC, const CRect& title, int /*nCount*/,
                                       const int* /*pFields*/) {
  CTickModeData* mode = GetModeData();
  pDC->FillSolidRect(&title, GetSchemeColor(GetScheme(), 399));
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 406));
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), 399));
  std::string text = win::LoadStringText(kSbaCaption);
  CRect rc = title;
  TextFitsRect(pDC, &text, rc, FALSE);
  pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
}

void CTickSingleBAOrderWnd::DrawRows(CDC* pDC, const CRect& clip, const CRect& rows, int nCount,
                                     const int* pFields, int nFirst, int nLast) {
  // A range of -1 means that no rows are in view.
  if (!GetModeData() || nFirst < 0 || nLast < 0 || !GetStockKey()) return;
  const int height = RowHeight(pDC);
  if (height <= 0) return;
  int top = rows.top;
  for (int r = nFirst; r <= nLast && r < static_cast<int>(m_rows.size()); ++r, top += height) {
    // Only whole rows are drawn; one that would cross the bottom edge ends the loop.
    if (top + height > rows.bottom) break;
    for (int c = 0; c < nCount; ++c) {
      const int left = m_columnLefts[static_cast<size_t>(c)];
      const CRect cell(left, top, left + m_widths[static_cast<size_t>(c)], top + height);
      // Columns run from left to right, so once one starts beyond the clip the remaining ones do
      // too.
      if (cell.left >= clip.right) break;
      CFontRef* font = RowFont(pFields[c]);
      CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
      DrawCell(pDC, cell, r, pFields[c]);
      if (old) pDC->SelectObject(old);
    }
  }
}

// Only the price column is drawn here; other fields take the base class's path. The colour slots
// come from the raw value, before the text is replaced by "--".
void CTickSingleBAOrderWnd::DrawCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  if (nField != FIELD_LAST_PRICE) {
    ZAVBaseWnd::DrawCell(pDC, rect, nRow, nField);
    return;
  }
  // The list's prices carry no marks; a missing price (0 too) shows "--".
  std::string text;
  const int value = GetTickFieldText(m_rows[static_cast<size_t>(nRow)], nField, &text, 0);
  int textSlot = 27, backSlot = 20;
  PriceSlots(value, &textSlot, &backSlot);
  if (SbaMissingPrice(value)) text = "--";
  DrawCellText(pDC, rect, text, textSlot, backSlot, TRUE);
}

// Three records at 10:00:05 show "10:00:05", "2" and "3". If the view is scrolled so that the
// third is on top, it shows "10:00:05" instead, because a bare number there would refer to a time
// out of sight.
void CTickSingleBAOrderWnd::DrawTimeCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  CTickModeData* mode = GetModeData();
  if (!pDC || !mode || nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return;
  CRect rows;
  GetRowsRect(&rows, pDC, NeedsScrollBar(pDC));
  if (rect.left > rows.right) return;
  const int key = m_rows[static_cast<size_t>(nRow)];
  int first = 0, last = 0;
  GetVisibleRowRange(NeedsScrollBar(pDC), &first, &last);
  std::string text;
  const auto run = m_sameTimeRuns.find(key);
  // The top row of the view names its time even inside a run.
  if (run != m_sameTimeRuns.end() && nRow != first)
    text = std::to_string(run->second);
  else
    GetTickFieldText(key, nField, &text, 0);
  CRect rc = rect;
  // Cuts the cell at the edge of the rows area, so that a wide time column does not run under the
  // scroll bar.
  rc.right = std::min(rc.right, static_cast<int>(rows.right));
  DrawCellText(pDC, rc, text, 27, 20, TRUE);
}

void CTickSingleBAOrderWnd::OnDraw(CDC* pDC) {
  if (!pDC) return;
  CRect client;
  GetClientRect(&client);
  CRect clip;
  pDC->GetClipBox(&clip);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  // Without a buffer everything is painted straight onto pDC, and the copy at the end is skipped.
  CDC* target = buffer ? buffer : pDC;
  CRect rc = client;
  ApplyBottomReserve(target, &rc);
  target->FillSolidRect(&clip, GetSchemeColor(GetScheme(), 20));
  CBrush frame(GetSchemeColor(GetScheme(), 405));
  target->FrameRect(&rc, &frame);
  if (GetPaneHost()) {
    rc.DeflateRect(1, 1);
    const CRect inner = rc & clip;
    if (!inner.IsRectEmpty() && GetStockKey() && GetScheme()) {
      CRgn region;
      region.CreateRectRgnIndirect(&inner);
      // Limits the table to the inside of the frame and the part being repainted, so long texts
      // cannot overwrite the border. The region is removed again before the result is copied.
      target->SelectClipRgn(&region);
      DrawContent(target, inner.left, inner.top, inner.right, inner.bottom);
      target->SelectClipRgn(nullptr);
    }
  }
  if (buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
}

// Paints the whole pane onto the given DC without a buffer, and adds the scroll bar, which is a
// window of its own and so is not part of the table drawing.
void CTickSingleBAOrderWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), 20));
  if (GetPaneHost()) {
    CRect rc = client;
    ApplyBottomReserve(pDC, &rc);
    CBrush frame(GetSchemeColor(GetScheme(), 405));
    pDC->FrameRect(&rc, &frame);
    const CRect inner = rc & client;
    if (!inner.IsRectEmpty() && GetStockKey() && GetScheme())
      DrawContent(pDC, inner.left, inner.top, inner.right, inner.bottom);
  }
  if (!m_rows.empty() && NeedsScrollBar(pDC) && m_pScrollBar && m_pScrollBar->GetSafeHwnd()) {
    CRect bar;
    GetScrollBarRect(&bar, pDC);
    const int x =
        std::max(static_cast<int>(bar.left), static_cast<int>(client.right) - kSbaScrollWidth);
    // Moves the origin to the bar's corner while the bar prints itself, then restores the old
    // origin for whatever the caller draws next. nOffsetFactor scales the shift to the target's
    // units.
    const CPoint old = pDC->OffsetViewportOrg(x * nOffsetFactor, bar.top * nOffsetFactor);
    m_pScrollBar->Printing(pDC);
    pDC->SetViewportOrg(old);
  }
}

// ---- Protocol ----

void CTickSingleBAOrderWnd::AfterRowsChanged(int nScrollReason, BOOL bMeasureRows) {
  // The scroll position is settled before the widths, because MeasureRowWidths looks only at the
  // visible rows.
  UpdateScroll(nScrollReason);
  RecalcColumnWidths(TRUE, bMeasureRows);
  PaneRedraw();
}

void CTickSingleBAOrderWnd::OnSymbolChanged() {
  CStockKey* key = GetStockKey();
  // The request comes before BuildRows, which reads whatever the symbol key holds at that moment.
  if (key) RequestTickList(key, NeedsTickList(key));
  BuildRows(TRUE);
  m_nLastRow = -1;
  UpdateScroll(1);
  RecalcColumnWidths(TRUE, TRUE);
  ApplyScrollColours();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickSingleBAOrderWnd::OnActivate(BOOL bShown) {
  if (!bShown) {
    m_bActive = TRUE;
    return;
  }
  // With the flag off, the BuildRows call inside OnSymbolChanged returns at once, so the rows are
  // built a single time, below, after the list has been requested.
  m_bActive = FALSE;
  OnSymbolChanged();
  m_bActive = TRUE;
  // The subscription above copied what the engine holds: shown at once, not only after the next
  // growth of the list.
  BuildRows(TRUE);
  m_nLastRow = -1;
  UpdateScroll(1);
  RecalcColumnWidths(TRUE, TRUE);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickSingleBAOrderWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  if (!bCurrent) return;
  CStockKey* key = GetStockKey();
  if (!key) {
    PaneRedraw();
    return;
  }
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
    case MVS_Sunrise:
      // These notices can replace the whole list, so it is requested again and the rows are built
      // anew instead of extended.
      RequestTickList(key, NeedsTickList(key));
      BuildRows(FALSE);
      m_nLastRow = -1;
      AfterRowsChanged(3, TRUE);
      return;
    case MVS_SymbolChange:
      if (!key->IsQuoteUpdated()) return;
      if (key->GetSymbolType() == 2)
        OnTickUpdated();
      else
        OnNewTicks(FALSE);
      return;
    case MVS_SymbolTick: {
      if (!pRecord) return;
      const CDataNotice notice(nType, pRecord);
      bool named = false;
      for (int i = 0; i < notice.FieldCount() && !named; ++i) {
        // One matching field is enough and ends the loop. A list named in the notice is refreshed
        // even if IsTickListUpdated reports no change.
        if (notice.FieldAt(i) == kOrderList) named = RequestTickList(key, TRUE) != FALSE;
      }
      if (IsTickListUpdated(kOrderList) || named) OnNewTicks(key->GetSymbolType() == 2);
      return;
    }
    case MVS_SymbolTickListChange: {
      if (!pRecord) return;
      const auto* change = static_cast<const NotifyTickListChange*>(pRecord);
      if (change->nTickIndex != kOrderList) return;
      BOOL appended = FALSE;
      // AppendRows must follow the request, as it limits the range by the current record count.
      // Rows that were added justify a redraw on their own, and so does an updated list without
      // new rows.
      if (RequestTickList(key, TRUE)) appended = AppendRows(change->nStart, change->nCount);
      if (!IsTickListUpdated(kOrderList) && !appended) return;
      UpdateScroll(3);
      RecalcColumnWidths(FALSE, TRUE);
      PaneRedraw();
      return;
    }
    default:
      return;
  }
}

void CTickSingleBAOrderWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // The position is compared across the base call, so scroll messages that leave the view where it
  // was, such as a line up at the top, cause no new page request.
  const int before = m_scrollInfo.nPos;
  ZAVBaseWnd::OnVScroll(nSBCode, nPos, pScrollBar);
  if (m_bHasScrollInfo && m_scrollInfo.nPos != before) RequestVisibleTicks();
}
