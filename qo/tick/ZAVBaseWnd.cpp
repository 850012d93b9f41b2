/*
 * Shows the ticks of the current symbol as a scrolling table that merges trades with the entries
 * of an extra series. BuildRows turns the key's ticks into m_rows, UpdateScroll derives the scroll
 * state from the row count, RecalcColumnWidths measures the rows in view, and the draw methods
 * read all three. That order matters: the widths depend on the visible range, and the range on the
 * rows. A row value names its series by sign: zero or more is a trade index, a negative value is
 * the complement of an extra-series index.
 */
#include "qo/tick/ZAVBaseWnd.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <strings.h>

#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/quote/QuoteFieldText.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/ScrollKeys.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(ZAVBaseWnd, CTickChildWnd)

// The columns of each layout, 0 past the last one.
const int ZAVBaseWnd::kLayoutFields[kLayoutCount][kMaxColumns] = {
    {FIELD_TIME, FIELD_BEST_BID, FIELD_BEST_ASK, FIELD_LAST_PRICE, FIELD_TICK_VOLUME,
     FIELD_TOTAL_VOLUME, 0},
    {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME, FIELD_TOTAL_VOLUME, 0, 0, 0},
    {FIELD_TIME, FIELD_LAST_PRICE, 0, 0, 0, 0, 0},
    {FIELD_TIME, FIELD_BEST_BID, FIELD_BEST_ASK, FIELD_TEXT, 0, 0, 0},
    {FIELD_TIME, FIELD_BEST_BID, FIELD_BEST_ASK, FIELD_TICK_VOLUME, FIELD_TOTAL_VOLUME, 0, 0},
    {0, 0, 0, 0, 0, 0, 0}};
// Has to agree with the number of nonzero fields in the same row of kLayoutFields. The last layout
// has no columns and serves when there is no key.
const int ZAVBaseWnd::kLayoutColumns[kLayoutCount] = {6, 4, 2, 4, 5, 0};

namespace {

constexpr UINT kZavMarkA = 39136;
constexpr UINT kZavMarkB = 39137;
constexpr UINT kZavNoFit = 39113;
constexpr UINT kZavNoPrice = 39118;
constexpr int kZavScrollWidth = 16;
// Width taken from the title and the rows when the bar shows: its 16 pixels plus a gap of 2.
constexpr int kZavScrollRoom = 18;
constexpr DWORD kZavScrollOwnStyle = 0x300;

// Kinds whose volume cells are coloured by the price move from the row above instead of by the
// trade side.
bool IsZavPriceKind(int nKind) {
  return nKind == 2 || nKind == 3 || nKind == 4 || nKind == 11 || nKind == 15 || nKind == 17;
}

// Either the id or the read id of the key is enough for a match. An empty id matches nothing, so a
// notice with an empty symbol is not taken for a key that has no id.
bool SameZavSymbol(const std::string& symbol, CStockKey* pKey, bool bIgnoreCase) {
  std::string id, readId;
  pKey->GetID(id);
  pKey->GetReadID(readId);
  auto same = [&](const std::string& s) {
    return !s.empty() && (bIgnoreCase ? strcasecmp(symbol.c_str(), s.c_str()) == 0 : symbol == s);
  };
  return same(id) || same(readId);
}

int ZavTextWidth(CDC* pDC, const std::string& text) {
  return text.empty() ? 0 : pDC->GetTextExtent(text).cx;
}

}  // namespace

// TRUE means the text can be drawn, if need be cut by an ellipsis; FALSE means it was empty or has
// been replaced. With a text of 60 pixels and a sample of 30, a rect of 50 keeps the text and
// leaves the cut to DrawText, while a rect of 20 cannot hold even one character with dots and gets
// the replacement text.
BOOL TextFitsRect(CDC* pDC, std::string* pText, const CRect& rect, BOOL bDigits) {
  if (!pDC || !pText || pText->empty()) return FALSE;
  const int width = ZavTextWidth(pDC, *pText);
  if (width <= rect.Width()) return TRUE;
  const int sample = ZavTextWidth(pDC, bDigits ? "9..." : "國...");
  if (std::min(sample, width) > rect.Width()) {
    *pText = win::LoadStringText(kZavNoFit);
    return FALSE;
  }
  return TRUE;
}

// Both vectors have kMaxColumns entries from the start, so the column index of each layout is in
// range without a check.
ZAVBaseWnd::ZAVBaseWnd() : m_widths(kMaxColumns, 0), m_reserved(kMaxColumns, 0) {}
ZAVBaseWnd::~ZAVBaseWnd() = default;

// ---- Rules ----

std::vector<int> ZAVBaseWnd::MergeByPosition(const std::vector<int>& trades,
                                             const std::vector<std::pair<int, int>>& pairs,
                                             std::vector<std::pair<int, int>>* pBeyond) {
  // Pairs must come sorted by position and then by entry. Trades {0, 1, 2} with pairs (1,0) and
  // (1,1) first become {0, -2, 1, 2} and then {0, -1, -2, 1, 2}: entries at one position keep
  // their order, in front of the trade that stood there.
  std::vector<int> merged = trades;
  // The last pair first, so that the positions of the earlier ones still hold.
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
    const int position = it->first;
    // A position past the end, or a negative one, is appended and reported. A position equal to
    // the current size is still an ordinary insert.
    if (static_cast<int>(merged.size()) < position || position < 0) {
      // The complement is negative even for entry 0 (~0 is -1), so it cannot be confused with
      // trade 0.
      merged.push_back(~it->second);
      if (pBeyond) pBeyond->push_back(*it);
    } else {
      merged.insert(merged.begin() + position, ~it->second);
    }
  }
  return merged;
}

// Spreads the free width over the spaces between columns, within 10 to 70 pixels. From 1 to 401
// with widths of 200 and 5 columns it is 200 / 4 = 50; with 2 columns the 200 is held to 70. A
// single column returns early, which also avoids a division by zero.
int ZAVBaseWnd::CalcColumnGap(int nLeft, int nWidths, int nRight, int nCount) {
  if (nCount <= 1) return 10;
  return std::clamp((nRight - nWidths - nLeft) / (nCount - 1), 10, 70);
}

// The result indexes both kLayoutFields and kLayoutColumns. A kind not listed gets layout 4;
// layout 5 is not returned here but by CurrentLayout.
int ZAVBaseWnd::GetLayoutIndex(int nSymbolKind) {
  switch (nSymbolKind) {
    case 1: case 6: case 9: case 12: case 13: case 16: case 18: case 27:
      return 0;
    case 2: case 3: case 4: case 11: case 15: case 26:
      return 1;
    case 7: case 10: case 14: case 19:
      return 2;
    case 17:
      return 3;
    default:
      return 4;
  }
}

BOOL ZAVBaseWnd::IsExtraTickSymbol(CStockKey* pKey) {
  if (!pKey || pKey->GetSymbolType() != 16) return FALSE;
  const int sub = pKey->GetSubType();
  return sub == 2 || (sub >= 201 && sub <= 204) || (sub >= 301 && sub <= 304);
}

// The flag lets callers pass the result of IsExtraTickSymbol straight in. Returns TRUE only when
// an update was asked for.
BOOL ZAVBaseWnd::RequestExtraTicks(CStockKey* pKey, BOOL bRequest) {
  if (!bRequest || !pKey) return FALSE;
  pKey->UpdateTick(kExtraSeries, 0, 0);
  return TRUE;
}

int ZAVBaseWnd::CurrentLayout() {
  CStockKey* key = GetStockKey();
  // Layout 5 has no columns, so the loops over columns do nothing without a key.
  return key ? GetLayoutIndex(key->GetSymbolType()) : 5;
}

BOOL ZAVBaseWnd::IsDisplayMode2() {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  // An owner frame of another class, or none, counts as the normal mode.
  return frame && frame->IsDisplayMode2();
}

// ---- Ticks and rows ----

int ZAVBaseWnd::GetTickFieldText(int nValue, int nField, std::string* pText, int nFormat) {
  // Cleared first, so that a missing key leaves no text of an earlier call behind.
  pText->clear();
  CStockKey* key = GetStockKey();
  if (!key) return FIELD_NO_VALUE;
  // The sign picks the series; ~nValue gives back the extra-series index, for instance 2 from -3.
  if (nValue >= 0) return key->GetTickFieldString(kTradeSeries, nValue, nField, *pText, nFormat);
  return key->GetTickFieldString(kExtraSeries, ~nValue, nField, *pText, nFormat);
}

int ZAVBaseWnd::GetTickFieldValue(int nValue, int nField) {
  CStockKey* key = GetStockKey();
  if (!key) return FIELD_NO_VALUE;
  // Same rule of signs as in GetTickFieldText.
  return nValue >= 0 ? key->GetTickField(kTradeSeries, nValue, nField)
                     : key->GetTickField(kExtraSeries, ~nValue, nField);
}

BOOL ZAVBaseWnd::IsTickUpdated(int nTickID) {
  CStockKey* key = GetStockKey();
  return key ? key->IsTickUpdated(nTickID) : FALSE;
}

// Rebuilds the marks and the merged order from the whole extra series, then adds rows. With bReset
// the rows are made anew; without it m_rows only grows, and values already examined are not looked
// at again. UpdateScroll has to follow, since m_nLastRow still holds the old count.
void ZAVBaseWnd::BuildRows(BOOL bReset) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  // The sets are refilled from the full extra series even without bReset, so a mark can reach a
  // trade that already has a row.
  m_setA.clear();
  m_setB.clear();
  m_markA = win::LoadStringText(kZavMarkA);
  m_markB = win::LoadStringText(kZavMarkB);
  std::vector<std::pair<int, int>> pairs;
  const int extra = key->GetTickCurrentIndex(kExtraSeries);
  std::string text;
  for (int i = 0; i < extra; ++i) {
    key->GetTickFieldString(kExtraSeries, i, FIELD_EXPRICE_KIND, text);
    const int position = key->GetTickField(kExtraSeries, i, FIELD_EXPRICE_POSITION);
    // An entry of these two kinds makes no row of its own: its position is kept as the index of
    // the trade to mark. The test for an empty mark keeps a text that failed to load from matching
    // entries without a kind.
    if (!m_markA.empty() && text == m_markA)
      m_setA.insert(position);
    else if (!m_markB.empty() && text == m_markB)
      m_setB.insert(position);
    else if (key->GetTickField(kExtraSeries, i, FIELD_TIME) > 0)
      pairs.emplace_back(position, i);
  }
  // MergeByPosition relies on this order; the index as second member settles equal positions.
  std::sort(pairs.begin(), pairs.end());

  if (bReset) m_tradeIndex.clear();
  const int n = std::max(0, key->GetTickCurrentIndex(kTradeSeries));
  const int had = static_cast<int>(m_tradeIndex.size());
  // Also cuts the list when the key now has fewer trades than before; in that case the loop below
  // adds nothing.
  m_tradeIndex.resize(static_cast<size_t>(n));
  for (int i = had; i < n; ++i) m_tradeIndex[static_cast<size_t>(i)] = i;

  std::vector<std::pair<int, int>> beyond;
  std::vector<int> merged = MergeByPosition(m_tradeIndex, pairs, &beyond);
  for (const auto& [position, entry] : beyond) {
    // The log names the pair by its place in the sorted list, which is looked up again because
    // MergeByPosition hands back only the pair itself.
    const size_t at = static_cast<size_t>(
        std::find(pairs.begin(), pairs.end(), std::make_pair(position, entry)) - pairs.begin());
    QoLog().Write(QOLOG_TRACE,
                  "ZAVBaseWnd: aryOriTickMergePriceIndex.size = %d, i = %d, "
                  "aryTickExPriceIndex[i].first = %d, aryTickExPriceIndex[i].second = %d",
                  static_cast<int>(merged.size()), static_cast<int>(at), position, entry);
  }
  if (bReset) {
    m_merged.clear();
    m_rows.clear();
  }
  // Starts where the previous merge ended. Ticks without a time are left out of m_rows but still
  // count in m_merged, so the two sizes can differ and an index into one does not fit the other.
  for (size_t k = m_merged.size(); k < merged.size(); ++k) {
    const int time = GetTickFieldValue(merged[k], FIELD_TIME);
    if (time != 0 && time != FIELD_NO_VALUE) m_rows.push_back(merged[k]);
  }
  m_merged = std::move(merged);
}

// An extra-series row carries its own kind as the mark; a trade is marked through the sets that
// BuildRows filled. Should a trade be in both sets, the first one wins. An empty result means no
// mark.
std::string ZAVBaseWnd::GetRowMark(int nValue) {
  if (nValue < 0) {
    std::string text;
    GetTickFieldText(nValue, FIELD_EXPRICE_KIND, &text, 0);
    return text;
  }
  if (m_setA.count(nValue)) return m_markA;
  if (m_setB.count(nValue)) return m_markB;
  return std::string();
}

std::string ZAVBaseWnd::GetColumnTitle(int nField) { return ColumnTitleOf(GetStockKey(), nField); }

std::string ZAVBaseWnd::ColumnTitleOf(CStockKey* pKey, int nField) {
  UINT id = 0;
  switch (nField) {
    case 47: id = 39003; break;
    // The title of the price column depends on the symbol type; without a key the type reads as 0
    // and gives the general title.
    case 48: {
      const int kind = pKey ? pKey->GetSymbolType() : 0;
      id = kind == 2 || kind == 3 || kind == 4 || kind == 11 || kind == 15 ? 39004 : 39001;
      break;
    }
    case 49: id = 39007; break;
    case 50: id = 39008; break;
    case 51: id = 39005; break;
    case 52: id = 39006; break;
    case 99: id = 39017; break;
    default: return std::string();
  }
  return win::LoadStringText(id);
}

// ---- Geometry ----

void ZAVBaseWnd::GetTitleRect(CRect* pRect, CDC* /*pDC*/, BOOL bWithScrollBar) {
  CRect rc;
  GetClientRect(&rc);
  rc.left += 1;
  rc.top += 1;
  rc.right -= 1;
  rc.bottom = rc.top + m_nHeaderHeight;
  // The room for the bar is given up only while the bar is in view, so in the second display mode
  // the title keeps the full width.
  if (bWithScrollBar && GetModeData() && !IsDisplayMode2()) rc.right -= kZavScrollRoom;
  *pRect = rc;
}

// In a client area 200 wide the bar spans 183 to 199, while the title and rows beside it end at
// 181. The shift by 17 in the second display mode puts it at 200 to 216, just outside the client
// area.
void ZAVBaseWnd::GetScrollBarRect(CRect* pRect, CDC* /*pDC*/) {
  CRect rc;
  GetClientRect(&rc);
  rc.top += 1;
  rc.right -= 1;
  rc.bottom -= 1;
  rc.left = rc.right - kZavScrollWidth;
  // Out of view in the second display mode.
  if (GetModeData() && IsDisplayMode2()) rc.OffsetRect(17, 0);
  *pRect = rc;
}

// Starts at the bottom of the title, so a change of the header height moves the rows as well. The
// flag alters only the width.
void ZAVBaseWnd::GetRowsRect(CRect* pRect, CDC* pDC, BOOL bWithScrollBar) {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  CRect title;
  GetTitleRect(&title, pDC, bWithScrollBar);
  rc.top = title.bottom;
  if (bWithScrollBar && GetModeData() && !IsDisplayMode2()) rc.right -= kZavScrollRoom;
  *pRect = rc;
}

// Counts whole rows: a height of 330 with rows of 16 gives 20, and the remainder is not counted.
// The scroll bar flag passed here does not affect the height, so NeedsScrollBar can rest on this
// count without depending on its own answer.
int ZAVBaseWnd::GetVisibleRowCount(CDC* pDC) {
  CRect rows;
  GetRowsRect(&rows, pDC, TRUE);
  if (rows.Height() <= 0 || m_nRowHeight == 0) return 0;
  return rows.Height() / m_nRowHeight;
}

BOOL ZAVBaseWnd::NeedsScrollBar(CDC* pDC) {
  return GetStockKey() && static_cast<int>(m_rows.size()) > GetVisibleRowCount(pDC);
}

// Both ends are inclusive. With nPos 80, a page of 20 and a last row of 99 the range is 80 to 99.
// An unscrolled table without rows gives 0 to -1, and -1 for both means there is no scroll state
// yet; callers have to cope with either.
void ZAVBaseWnd::GetVisibleRowRange(BOOL bScrolling, int* pFirst, int* pLast) {
  if (!bScrolling) {
    *pFirst = 0;
    *pLast = m_nLastRow;
    return;
  }
  if (!m_bHasScrollInfo) {
    *pFirst = *pLast = -1;
    return;
  }
  *pFirst = std::max(0, m_scrollInfo.nPos);
  *pLast = std::min(m_scrollInfo.nPos + static_cast<int>(m_scrollInfo.nPage) - 1, m_nLastRow);
}

// Reasons 1 and 5 force the view to the last page. Otherwise the position stays, unless the view
// was at the end already, has no scroll state yet, or lies past the new end. Runs after m_rows
// changes and before widths are measured.
void ZAVBaseWnd::UpdateScroll(int nReason) {
  // Set before the window check, so the last row is right even while there is no window.
  m_nLastRow = static_cast<int>(m_rows.size()) - 1;
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  if (NeedsScrollBar(&dc)) {
    const int visible = GetVisibleRowCount(&dc);
    int pos = m_scrollInfo.nPos;
    if (visible >= 1) {
      // For 100 rows and 20 visible this is 99 - 20 + 1 = 80, the first row of the last page.
      const int end = m_nLastRow - visible + 1;
      // Has to be read from the old scroll state, before the fields below are overwritten.
      // Position 80 plus page 20 equals 99 + 1, so the view was following the end.
      const bool showedLast =
          m_scrollInfo.nPos + static_cast<int>(m_scrollInfo.nPage) == m_scrollInfo.nMax + 1;
      if (nReason == 1 || nReason == 5 || !m_bHasScrollInfo || showedLast || pos > end) pos = end;
    }
    m_scrollInfo.cbSize = sizeof(SCROLLINFO);
    m_scrollInfo.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    m_scrollInfo.nMin = 0;
    m_scrollInfo.nMax = std::max(m_nLastRow, 0);
    m_scrollInfo.nPage = static_cast<UINT>(std::max(visible, 0));
    m_scrollInfo.nPos = std::max(pos, 0);
    m_bHasScrollInfo = TRUE;
    if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) {
      m_pScrollBar->SetScrollInfo(&m_scrollInfo, TRUE);
      CRect bar;
      GetScrollBarRect(&bar, &dc);
      m_pScrollBar->MoveWindow(&bar);
      m_pScrollBar->ShowWindow(SW_SHOW);
    }
  } else {
    // Dropping the state makes the next overflow start at the last page, because m_bHasScrollInfo
    // is then FALSE.
    m_scrollInfo = SCROLLINFO{};
    m_bHasScrollInfo = FALSE;
    if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->ShowWindow(SW_HIDE);
  }
}

// ---- Widths ----

std::vector<int> ZAVBaseWnd::MeasureTitleWidths(BOOL* pWider) {
  *pWider = FALSE;
  std::vector<int> widths;
  CTickModeData* mode = GetModeData();
  // An empty result means nothing could be measured, and the stored widths then stay as they are.
  if (!mode || !GetSafeHwnd()) return widths;
  CClientDC dc(this);
  CFontRef* font = mode->GetFont(0);
  CFont* old = font && font->GetFont() ? dc.SelectObject(font->GetFont()) : nullptr;
  const int layout = CurrentLayout();
  for (int c = 0; c < kLayoutColumns[layout]; ++c) {
    const int w = ZavTextWidth(&dc, GetColumnTitle(kLayoutFields[layout][c]));
    widths.push_back(w);
    // Only compares; the stored widths are changed in RecalcColumnWidths alone.
    if (w > m_widths[static_cast<size_t>(c)]) *pWider = TRUE;
  }
  if (old) dc.SelectObject(old);
  return widths;
}

CFontRef* ZAVBaseWnd::RowFont(int nField) {
  CTickModeData* mode = GetModeData();
  return mode ? mode->GetSmallerFont(nField == FIELD_TEXT ? 0 : 1) : nullptr;
}

// nRow is a row value as held in m_rows, not a row index, so a negative one means the extra
// series. For subtype 2, volumes of entries marked D, M or P are formatted with 1 in place of the
// key's scale.
int ZAVBaseWnd::FormatParam(int nRow, int nField) {
  CStockKey* key = GetStockKey();
  if (!key) return FIELD_NO_VALUE;
  if (nField == FIELD_TICK_VOLUME && nRow < 0 && key->GetSubType() == 2) {
    const std::string mark = GetRowMark(nRow);
    if (mark == "D" || mark == "M" || mark == "P") return 1;
  }
  return GetKeyValueScale(key);
}

std::vector<int> ZAVBaseWnd::MeasureRowWidths(BOOL* pWider) {
  *pWider = FALSE;
  std::vector<int> widths;
  CStockKey* key = GetStockKey();
  if (!key || !GetModeData() || !GetSafeHwnd()) return widths;
  CClientDC dc(this);
  const int layout = CurrentLayout();
  int first = 0, last = 0;
  // Only rows in view are measured, which keeps the cost down on long lists and is why scrolling
  // has to measure again.
  GetVisibleRowRange(NeedsScrollBar(&dc), &first, &last);
  std::string id;
  key->GetID(id);
  for (int c = 0; c < kLayoutColumns[layout]; ++c) {
    const int field = kLayoutFields[layout][c];
    CFontRef* font = RowFont(field);
    CFont* old = font && font->GetFont() ? dc.SelectObject(font->GetFont()) : nullptr;
    int widest = 0;
    for (int r = std::max(first, 0); r <= last && r < static_cast<int>(m_rows.size()); ++r) {
      const int v = m_rows[static_cast<size_t>(r)];
      std::string text;
      const int value = GetTickFieldText(v, field, &text, 0);
      // Has to format as VolumeText does; otherwise the measured width would not be that of the
      // text drawn.
      if (field == FIELD_TICK_VOLUME || field == FIELD_TOTAL_VOLUME)
        FormatFieldNumber(id, key->GetSymbolType(), key->GetSubType(), &text, value, field,
                          key->GetField(FIELD_PREV_VOLUME), FormatParam(v, field), nullptr, FALSE);
      // The mark shares the price column, so the width covers the price, a space and the mark, the
      // same text DrawPriceCell tries to fit.
      if (field == FIELD_LAST_PRICE) {
        const std::string mark = GetRowMark(v);
        if (!mark.empty()) text += " " + mark;
      }
      widest = std::max(widest, ZavTextWidth(&dc, text));
    }
    if (old) dc.SelectObject(old);
    widths.push_back(widest);
    if (widest > m_widths[static_cast<size_t>(c)]) *pWider = TRUE;
  }
  return widths;
}

// TRUE when a title or a row in view needs more than the stored width. The tick and scroll
// handlers then repaint the whole window, because a wider column also moves its neighbours and the
// header.
BOOL ZAVBaseWnd::RecalcColumnWidths(int /*nUnused*/, BOOL bMeasureRows) {
  BOOL titleWider = FALSE, rowWider = FALSE;
  const std::vector<int> titles = MeasureTitleWidths(&titleWider);
  std::vector<int> rows;
  if (bMeasureRows) rows = MeasureRowWidths(&rowWider);
  if (bMeasureRows && titles.size() == m_widths.size() && rows.size() == m_widths.size()) {
    for (size_t i = 0; i < m_widths.size(); ++i) m_widths[i] = std::max(titles[i], rows[i]);
  } else if (titleWider) {
    for (size_t i = 0; i < titles.size() && i < m_widths.size(); ++i)
      m_widths[i] = std::max(m_widths[i], titles[i]);
  } else if (rowWider) {
    for (size_t i = 0; i < rows.size() && i < m_widths.size(); ++i)
      m_widths[i] = std::max(m_widths[i], rows[i]);
  }
  return titleWider || rowWider;
}

// ---- Drawing ----

void ZAVBaseWnd::OnDraw(CDC* pDC) {
  if (!pDC) return;
  CRect clip;
  pDC->GetClipBox(&clip);
  DrawRegion(pDC, clip);
}

void ZAVBaseWnd::DrawRegion(CDC* pDC, const CRect& rect) {
  // Painted before the checks, so a window without a key still gets its background.
  pDC->FillSolidRect(&rect, GetSchemeColor(GetScheme(), 20));
  if (!GetStockKey() || !GetScheme() || !GetModeData()) return;
  DrawContent(pDC, rect.left, rect.top, rect.right, rect.bottom);
}

void ZAVBaseWnd::DrawContent(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) {
  // Taken once and passed on, so that the title, the rows and the visible range agree on whether
  // there is a bar.
  const BOOL scrolling = NeedsScrollBar(pDC);
  CRect title, rows;
  GetTitleRect(&title, pDC, scrolling);
  GetRowsRect(&rows, pDC, scrolling);
  m_rcTitle = m_rcTitle2 = title;
  const int layout = CurrentLayout();
  int first = 0, last = 0;
  GetVisibleRowRange(scrolling, &first, &last);
  DrawTable(pDC, CRect(nLeft, nTop, nRight, nBottom), title, rows, kLayoutColumns[layout],
            kLayoutFields[layout], first, last);
}

void ZAVBaseWnd::DrawTable(CDC* pDC, const CRect& clip, const CRect& title, const CRect& rows,
                           int nCount, const int* pFields, int nFirst, int nLast) {
  int sum = 0;
  for (int c = 0; c < nCount; ++c) sum += m_widths[static_cast<size_t>(c)];
  // The narrowest gap is 10 even when the columns do not fit, so the table can then run past the
  // right edge.
  const int gap = CalcColumnGap(title.left, sum, title.right, nCount);
  const int total = sum + gap * std::max(nCount - 1, 0);
  // A table narrower than the title is centred: two columns of 50 in a width of 400 take 100 + 70
  // = 170 and start 115 in from the left. A wider one starts at the left edge.
  int x = total < title.Width() ? title.left + (title.Width() - total) / 2 : title.left;
  // DrawHeader and DrawRows take their places from this vector, so it is filled before either is
  // called.
  m_columnLefts.assign(static_cast<size_t>(nCount), 0);
  for (int c = 0; c < nCount; ++c) {
    m_columnLefts[static_cast<size_t>(c)] = x;
    x += m_widths[static_cast<size_t>(c)] + gap;
  }
  DrawHeader(pDC, title, nCount, pFields);
  DrawRows(pDC, clip, rows, nCount, pFields, nFirst, nLast);
}

void ZAVBaseWnd::DrawHeader(CDC* pDC, const CRect& title, int nCount, const int* pFields) {
  pDC->FillSolidRect(&title, GetSchemeColor(GetScheme(), 20));
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  for (int c = 0; c < nCount; ++c) {
    const int left = m_columnLefts[static_cast<size_t>(c)];
    DrawHeaderCell(pDC, CRect(left, title.top, left + m_widths[static_cast<size_t>(c)], title.bottom),
                   pFields[c]);
  }
  if (old) pDC->SelectObject(old);
}

void ZAVBaseWnd::DrawHeaderCell(CDC* pDC, CRect rect, int nField) {
  // Moves the title left by the widest mark in view, so that it ends where the marked prices end.
  if (nField == FIELD_LAST_PRICE) rect.right -= GetMarkWidth(pDC);
  std::string text = GetColumnTitle(nField);
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 92));
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), 20));
  TextFitsRect(pDC, &text, rect, FALSE);
  pDC->DrawText(text, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
}

void ZAVBaseWnd::DrawRows(CDC* pDC, const CRect& clip, const CRect& rows, int nCount,
                          const int* pFields, int nFirst, int nLast) {
  // A first row of -1 comes from GetVisibleRowRange when there is no scroll state; going on would
  // index m_rows with it.
  if (nFirst < 0 || m_nRowHeight <= 0) return;
  for (int r = nFirst; r <= nLast && r < static_cast<int>(m_rows.size()); ++r) {
    // The first visible row always sits at the top of the rows area, so positions count from
    // nFirst and not from row 0.
    const int top = rows.top + (r - nFirst) * m_nRowHeight;
    if (top >= rows.bottom) break;
    for (int c = 0; c < nCount; ++c) {
      const int left = m_columnLefts[static_cast<size_t>(c)];
      const CRect cell(left, top, left + m_widths[static_cast<size_t>(c)], top + m_nRowHeight);
      // Cells outside the clip are skipped before their text is fetched and formatted, which is
      // what makes the partial repaints cheap.
      if ((cell & clip).IsRectEmpty()) continue;
      CFontRef* font = RowFont(pFields[c]);
      CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
      DrawCell(pDC, cell, r, pFields[c]);
      if (old) pDC->SelectObject(old);
    }
  }
}

// nRow is an index into m_rows here, unlike the row values GetRowMark and FormatParam take. A
// field id without a case draws nothing.
void ZAVBaseWnd::DrawCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  switch (nField) {
    case 47: DrawTimeCell(pDC, rect, nRow, nField); break;
    case 48: DrawPriceCell(pDC, rect, nRow, nField); break;
    case 49: DrawQuoteCell(pDC, rect, nRow, nField); break;
    case 50: DrawAskCell(pDC, rect, nRow, nField); break;
    case 51: DrawVolumeCell(pDC, rect, nRow, nField); break;
    case 52: DrawTotalVolumeCell(pDC, rect, nRow, nField); break;
    case 99: DrawTextCell(pDC, rect, nRow, nField); break;
    default: break;
  }
}

// rect and text are copies, so replacing a text that does not fit leaves the caller's values
// alone. The colours of the DC are put back at the end.
void ZAVBaseWnd::DrawCellText(CDC* pDC, CRect rect, std::string text, int nTextSlot,
                              int nBackSlot, BOOL bDigits) {
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), nTextSlot));
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), nBackSlot));
  // Slot 20 is the background already painted under the table, so only another colour needs a
  // fill.
  if (nBackSlot != 20) pDC->FillSolidRect(&rect, GetSchemeColor(GetScheme(), nBackSlot));
  TextFitsRect(pDC, &text, rect, bDigits);
  pDC->DrawText(text, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
}

void ZAVBaseWnd::DrawTimeCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  std::string text;
  GetTickFieldText(m_rows[static_cast<size_t>(nRow)], nField, &text, 0);
  DrawCellText(pDC, rect, text, 27, 20, TRUE);
}

// Slots are indexes into the colour scheme. The limits are tested before the reference price, so a
// price at its limit gets the filled background instead of the plain rise or fall colour. With a
// reference of 100, 101 gives text slot 28, 99 gives 29 and 100 gives 27.
void ZAVBaseWnd::PriceSlots(int nValue, int* pText, int* pBack) {
  CStockKey* key = GetStockKey();
  *pBack = 20;
  *pText = 27;
  // Leaving here also keeps an unset limit of 0 or FIELD_NO_VALUE from matching an equally empty
  // price below.
  if (!key || nValue == 0 || nValue == FIELD_NO_VALUE) return;
  if (nValue == key->GetField(FIELD_UPPER_LIMIT)) {
    *pBack = 31;
    *pText = 347;
    return;
  }
  if (nValue == key->GetField(FIELD_LOWER_LIMIT)) {
    *pBack = 33;
    *pText = 348;
    return;
  }
  const int reference = key->GetField(FIELD_REF_PRICE);
  if (reference == FIELD_NO_VALUE) return;
  *pText = nValue > reference ? 28 : nValue < reference ? 29 : 27;
}

void ZAVBaseWnd::DrawQuoteCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  std::string text;
  const int value = GetTickFieldText(m_rows[static_cast<size_t>(nRow)], nField, &text, 0);
  int textSlot = 27, backSlot = 20;
  PriceSlots(value, &textSlot, &backSlot);
  // The colours were chosen from the number, so replacing the text does not affect them.
  if (value == 0 || value == FIELD_NO_VALUE) text = win::LoadStringText(kZavNoPrice);
  DrawCellText(pDC, rect, text, textSlot, backSlot, TRUE);
}

void ZAVBaseWnd::DrawAskCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  DrawQuoteCell(pDC, rect, nRow, nField);
}

// Measures with the price column's font, whatever the DC holds, since DrawHeaderCell calls it with
// the header font selected. A space of 4 and a mark of 10 pixels give 12; without marks in view
// the result is 0.
int ZAVBaseWnd::GetMarkWidth(CDC* pDC) {
  int first = 0, last = 0;
  GetVisibleRowRange(NeedsScrollBar(pDC), &first, &last);
  CFontRef* font = RowFont(FIELD_LAST_PRICE);
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  int widest = 0;
  for (int r = std::max(first, 0); r <= last && r < static_cast<int>(m_rows.size()); ++r) {
    const std::string mark = GetRowMark(m_rows[static_cast<size_t>(r)]);
    if (!mark.empty()) widest = std::max(widest, ZavTextWidth(pDC, " ") / 2 + ZavTextWidth(pDC, mark));
  }
  if (old) pDC->SelectObject(old);
  return widest;
}

void ZAVBaseWnd::DrawPriceCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  const int v = m_rows[static_cast<size_t>(nRow)];
  CStockKey* key = GetStockKey();
  const std::string mark = GetRowMark(v);
  // Option prices of a series entry marked "P" take their own format.
  const int format = key && key->GetSubType() == 2 && v < 0 && mark == "P" ? 3 : 0;
  std::string text;
  const int value = GetTickFieldText(v, nField, &text, format);
  int textSlot = 27, backSlot = 20;
  PriceSlots(value, &textSlot, &backSlot);
  if (value == 0 || value == FIELD_NO_VALUE) text = win::LoadStringText(kZavNoPrice);
  if (mark.empty()) {
    DrawCellText(pDC, rect, text, textSlot, backSlot, TRUE);
    return;
  }
  std::string joined = text + " " + mark;
  // The price and the mark are drawn apart only when both fit with a full space between them;
  // otherwise they go out as one text that DrawCellText may shorten.
  if (ZavTextWidth(pDC, joined) <= rect.Width()) {
    // Prices of every row line up left of the widest mark.
    const int markWidth = GetMarkWidth(pDC);
    CRect price = rect;
    price.right -= markWidth;
    DrawCellText(pDC, price, text, textSlot, backSlot, TRUE);
    CRect markRect = rect;
    // Starts exactly where the price ends, and the mark is set flush right within the rest in its
    // own colour.
    markRect.left = price.right;
    DrawCellText(pDC, markRect, mark, 21, 20, FALSE);
    return;
  }
  DrawCellText(pDC, rect, joined, textSlot, backSlot, TRUE);
}

// Takes a row value, not a row index. FormatFieldNumber rewrites the text the key gave; without a
// key the result is empty.
std::string ZAVBaseWnd::VolumeText(int v, int nField) {
  CStockKey* key = GetStockKey();
  std::string text;
  if (!key) return text;
  const int value = GetTickFieldText(v, nField, &text, 0);
  std::string id;
  key->GetID(id);
  FormatFieldNumber(id, key->GetSymbolType(), key->GetSubType(), &text, value, nField,
                    key->GetField(FIELD_PREV_VOLUME), FormatParam(v, nField), nullptr, FALSE);
  return text;
}

void ZAVBaseWnd::DrawVolumeCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  const int v = m_rows[static_cast<size_t>(nRow)];
  const std::string text = VolumeText(v, nField);
  int slot = 27;
  if (IsZavPriceKind(key->GetSymbolType())) {
    const int price = GetTickFieldValue(v, FIELD_LAST_PRICE);
    // The first row is compared with itself, which gives the neutral slot. The row above may
    // belong to the other series; GetTickFieldValue sorts that out by sign.
    const int previous = GetTickFieldValue(m_rows[static_cast<size_t>(nRow > 0 ? nRow - 1 : nRow)],
                                           FIELD_LAST_PRICE);
    slot = price > previous ? 28 : price < previous ? 29 : 27;
  } else {
    std::string side;
    GetTickFieldText(v, FIELD_TRADE_SIDE, &side, 0);
    // A side starting with 1 gets slot 29, one starting with 2 gets slot 28; anything else, an
    // empty text included, stays neutral.
    slot = !side.empty() && side[0] == '1' ? 29 : !side.empty() && side[0] == '2' ? 28 : 27;
  }
  DrawCellText(pDC, rect, text, slot, 20, TRUE);
}

void ZAVBaseWnd::DrawTotalVolumeCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  if (!GetStockKey()) return;
  const std::string text = VolumeText(m_rows[static_cast<size_t>(nRow)], nField);
  DrawCellText(pDC, rect, text, 27, 20, TRUE);
}

void ZAVBaseWnd::DrawTextCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  std::string text;
  GetTickFieldText(m_rows[static_cast<size_t>(nRow)], nField, &text, 0);
  DrawCellText(pDC, rect, text, 27, 20, FALSE);
}

// Paints the whole client area into the given DC, then the scroll bar, which as a separate window
// is not part of DrawContent.
void ZAVBaseWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), 20));
  if (GetPaneHost() && GetStockKey() && GetScheme() && GetModeData())
    DrawContent(pDC, client.left, client.top, client.right, client.bottom);
  if (!m_rows.empty() && NeedsScrollBar(pDC) && m_pScrollBar && m_pScrollBar->GetSafeHwnd()) {
    CRect bar;
    m_pScrollBar->GetWindowRect(&bar);
    ScreenToClient(&bar);
    // The bar's offset within this window is multiplied by the factor. The call returns the former
    // origin, which is put back after printing.
    const CPoint old = pDC->OffsetViewportOrg(nOffsetFactor * bar.left, nOffsetFactor * bar.top);
    m_pScrollBar->Printing(pDC);
    pDC->SetViewportOrg(old);
  }
}

// ---- Incremental redraws ----

void ZAVBaseWnd::PaneRedraw() {
  // While page tracking is on, the pane is told to redraw and this window does not invalidate
  // itself.
  if (IsPageTracking())
    NotifyPane(1);
  else if (GetSafeHwnd())
    Invalidate(FALSE);
}

// Expects m_rows to be up to date but m_nLastRow still to hold the old last row: the difference
// tells how much to repaint. UpdateScroll ends that state, so the old value is saved ahead of each
// call.
void ZAVBaseWnd::OnNewTicks(BOOL /*bFlag*/) {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  if (!NeedsScrollBar(&dc)) {
    const int before = m_nLastRow;
    UpdateScroll(3);
    const BOOL wider = RecalcColumnWidths(0, TRUE);
    if (IsPageTracking()) {
      NotifyPane(1);
    } else if (wider) {
      Invalidate(FALSE);
    } else {
      CRect rows;
      GetRowsRect(&rows, &dc, FALSE);
      // Repaints from the former last row down. With a last row of 4 and rows of 16 pixels the top
      // moves by 64, so row 4 itself is drawn again too.
      rows.top += std::max(before, 0) * m_nRowHeight;
      InvalidateRect(&rows, FALSE);
    }
    return;
  }
  // Must be taken before UpdateScroll moves the position; afterwards the view would look as if it
  // had been at the end all along.
  const bool followed = !m_bHasScrollInfo || m_scrollInfo.nPos + static_cast<int>(m_scrollInfo.nPage) ==
                                                 m_scrollInfo.nMax + 1;
  const int before = m_nLastRow;
  UpdateScroll(3);
  // A user who has scrolled back keeps the rows in view; only the bar, already set by
  // UpdateScroll, shows the longer range.
  if (!followed) return;
  const BOOL wider = RecalcColumnWidths(0, TRUE);
  if (IsPageTracking()) {
    NotifyPane(1);
    return;
  }
  CRect rows;
  GetRowsRect(&rows, &dc, TRUE);
  const int added = m_nLastRow - before;
  // Moving the pixels pays only while some old rows stay in view and no column has moved. A full
  // page or more of new rows is repainted instead.
  if (!wider && added > 0 && added < static_cast<int>(m_scrollInfo.nPage)) {
    const int visible = static_cast<int>(m_scrollInfo.nPage);
    CRect band = rows;
    // Only whole rows are moved, so a partly covered strip at the bottom of the area stays out of
    // the band.
    band.bottom = band.top + visible * m_nRowHeight;
    ScrollWindow(0, -added * m_nRowHeight, &band, &band);
    CRect strip = band;
    // With 2 new rows of 16 pixels the band moves up by 32, and only its lowest 32 pixels need
    // drawing.
    strip.top = band.bottom - added * m_nRowHeight;
    InvalidateRect(&strip, FALSE);
  } else if (wider) {
    Invalidate(FALSE);
  } else {
    InvalidateRect(&rows, FALSE);
  }
}

// Repaints just the last row when the widths still hold. Rows and scroll state are not touched
// here.
void ZAVBaseWnd::OnTickUpdated() {
  if (!GetSafeHwnd()) return;
  if (IsPageTracking()) {
    NotifyPane(1);
    return;
  }
  if (RecalcColumnWidths(0, TRUE)) {
    Invalidate(FALSE);
    return;
  }
  CClientDC dc(this);
  const BOOL scrolling = NeedsScrollBar(&dc);
  int first = 0, last = 0;
  GetVisibleRowRange(scrolling, &first, &last);
  // An empty table gives a last row of -1, and a missing scroll state gives -1 for both.
  if (last < 0 || first < 0) return;
  CRect rows;
  GetRowsRect(&rows, &dc, scrolling);
  CRect row = rows;
  row.top += (last - first) * m_nRowHeight;
  row.bottom = row.top + m_nRowHeight;
  if (scrolling) {
    // When the view is scrolled back, the changed row is not on screen and nothing needs painting.
    if (last == m_nLastRow) InvalidateRect(&row, FALSE);
    return;
  }
  InvalidateRect(&row, FALSE);
  UpdateWindow();
}

// ---- Protocol ----

BOOL ZAVBaseWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps this window's painting off the scroll bar, which is its child.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

void ZAVBaseWnd::ApplyScrollColours() {
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd())
    m_pScrollBar->ColorSetChange(GetScheme() ? GetScheme()->GetStyle() : 0);
}

// Has to run again whenever the font changes, before UpdateScroll, which divides the height of the
// rows area by the row height.
void ZAVBaseWnd::CalcHeights() {
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  m_nHeaderHeight = std::max(0, CalcTextHeight(&dc, FALSE, FALSE, TRUE));
  // The larger of two text heights, so that neither is cut. The zero keeps a negative result out,
  // and GetVisibleRowCount treats a height of 0 as no rows.
  m_nRowHeight = std::max({0, CalcTextHeight(&dc, TRUE, TRUE, TRUE), CalcTextHeight(&dc, FALSE, TRUE, TRUE)});
}

int ZAVBaseWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto bar = std::make_unique<CFlatScrollbar>();
  if (!bar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT | kZavScrollOwnStyle, CRect(0, 0, 0, 0), this,
                   kScrollBarId, 1, GetScheme() ? GetScheme()->GetStyle() : 0))
    return -1;
  // The member takes the bar only after its creation succeeded; on failure the local pointer frees
  // it.
  m_pScrollBar = std::move(bar);
  CalcHeights();
  return 0;
}

void ZAVBaseWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) {
    if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->ShowWindow(SW_HIDE);
    return;
  }
  // The range comes first, because the widths are measured over the rows it makes visible.
  UpdateScroll(4);
  RecalcColumnWidths(0, TRUE);
  CClientDC dc(this);
  GetClientRect(&m_rcClient);
  GetTitleRect(&m_rcTitle, &dc, NeedsScrollBar(&dc));
  m_rcTitle2 = m_rcTitle;
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) {
    CRect bar;
    GetScrollBarRect(&bar, &dc);
    m_pScrollBar->MoveWindow(&bar);
    m_pScrollBar->ShowWindow(NeedsScrollBar(&dc) && !IsDisplayMode2() ? SW_SHOW : SW_HIDE);
  }
}

// Starts over for a new symbol: extra ticks are requested if its type has them, the rows are
// rebuilt, the view goes to the last page, and then the widths are measured. Safe to run without a
// window is only the data part; the repaint waits for a handle.
void ZAVBaseWnd::OnSymbolChanged() {
  CStockKey* key = GetStockKey();
  RequestExtraTicks(key, IsExtraTickSymbol(key));
  BuildRows(TRUE);
  m_nLastRow = -1;
  UpdateScroll(1);
  RecalcColumnWidths(0, TRUE);
  ApplyScrollColours();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void ZAVBaseWnd::OnFontChanged() {
  CalcHeights();
  // A new row height changes how many rows fit, so the page and the need for a bar are worked out
  // again.
  UpdateScroll(2);
  RecalcColumnWidths(0, TRUE);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void ZAVBaseWnd::OnColorChanged() {
  ApplyScrollColours();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// Being shown runs the full symbol change, so the view also returns to the last page. Being hidden
// does nothing here.
void ZAVBaseWnd::OnActivate(BOOL bShown) {
  if (bShown) OnSymbolChanged();
}

void ZAVBaseWnd::OnDataReload() {
  CStockKey* key = GetStockKey();
  RequestExtraTicks(key, IsExtraTickSymbol(key));
  // Reason 5 takes the view to the last page even if the user had scrolled back.
  UpdateScroll(5);
  RecalcColumnWidths(0, TRUE);
  if (!GetSafeHwnd()) return;
  Invalidate(FALSE);
  UpdateWindow();
}

// Takes a row value, so a tick of either series can be looked up. Nothing happens if the value has
// no row or the table fits without scrolling.
void ZAVBaseWnd::ShowTickIndex(int nValue) {
  const auto it = std::find(m_rows.begin(), m_rows.end(), nValue);
  if (it == m_rows.end() || !m_bHasScrollInfo || !GetSafeHwnd()) return;
  const int row = static_cast<int>(it - m_rows.begin());
  const int lastPage = std::max(0, m_scrollInfo.nMax - static_cast<int>(m_scrollInfo.nPage) + 1);
  // Puts the row at the top where possible. With nMax 99 and a page of 20, row 30 goes to the top,
  // while row 90 stops at position 80 and shows further down.
  m_scrollInfo.nPos = std::min(row, lastPage);
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->SetScrollInfo(&m_scrollInfo, TRUE);
  if (RecalcColumnWidths(0, TRUE)) {
    Invalidate(FALSE);
  } else {
    CClientDC dc(this);
    CRect rows;
    GetRowsRect(&rows, &dc, TRUE);
    InvalidateRect(&rows, FALSE);
  }
}

// Decides for each notice whether it concerns this symbol and how much has to be rebuilt, from a
// few appended rows up to a fresh start with a new request for extra ticks.
void ZAVBaseWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  CStockKey* key = GetStockKey();
  // Without a key or a record there is nothing to compare, so only a redraw follows.
  if (!key || !pRecord) {
    PaneRedraw();
    return;
  }
  const CDataNotice notice(nType, pRecord);
  const std::string symbol = notice.Symbol();
  auto fullRefresh = [&] {
    RequestExtraTicks(key, IsExtraTickSymbol(key));
    BuildRows(TRUE);
    m_nLastRow = -1;
    UpdateScroll(3);
    RecalcColumnWidths(0, TRUE);
    PaneRedraw();
  };
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      // Exchange notices are judged by the caller's flag, not by comparing symbols.
      if (bCurrent) fullRefresh();
      return;
    case MVS_Sunrise:
      // This comparison respects case, unlike the ones for the symbol and tick notices below.
      if (SameZavSymbol(symbol, key, false)) fullRefresh();
      return;
    case MVS_SymbolChange:
      if (!SameZavSymbol(symbol, key, true)) return;
      BuildRows(TRUE);
      if (key->GetSymbolType() == 2)
        OnTickUpdated();
      else
        OnNewTicks(FALSE);
      // PriceSlots compares each price with the limits, so new limits can change the colour of
      // rows already drawn and call for a full repaint. The last values are kept to avoid that on
      // other symbol changes.
      if (key->GetField(FIELD_UPPER_LIMIT) != m_nLastUpper ||
          key->GetField(FIELD_LOWER_LIMIT) != m_nLastLower) {
        m_nLastUpper = key->GetField(FIELD_UPPER_LIMIT);
        m_nLastLower = key->GetField(FIELD_LOWER_LIMIT);
        if (GetSafeHwnd()) Invalidate(FALSE);
      }
      return;
    case MVS_SymbolTick: {
      if (!SameZavSymbol(symbol, key, true)) return;
      // A notice that lists no fields counts as a change; otherwise at least one of the two series
      // must be named.
      bool redraw = notice.FieldCount() == 0;
      for (int i = 0; i < notice.FieldCount(); ++i) {
        if (notice.FieldAt(i) == kExtraSeries) {
          RequestExtraTicks(key, TRUE);
          redraw = true;
        } else if (notice.FieldAt(i) == kTradeSeries) {
          redraw = true;
        }
      }
      if (redraw) {
        // Ticks are expected to be added at the end, so the existing rows are kept and OnNewTicks
        // can repaint only what is new.
        BuildRows(FALSE);
        OnNewTicks(key->GetSymbolType() == 2);
      }
      return;
    }
    case MVS_SymbolTickListChange: {
      if (!SameZavSymbol(symbol, key, true)) return;
      if (notice.Carries(kExtraSeries)) RequestExtraTicks(key, TRUE);
      if (!notice.Carries(kExtraSeries) && !notice.Carries(kTradeSeries)) return;
      // A changed list may differ anywhere, so the rows are made anew. Reason 3 still keeps the
      // position of a user who has scrolled back.
      BuildRows(TRUE);
      UpdateScroll(3);
      RecalcColumnWidths(0, TRUE);
      PaneRedraw();
      return;
    }
    default:
      return;
  }
}

// ---- Scrolling ----

void ZAVBaseWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // m_scrollInfo is the state that counts here; the bar only gets a copy of it.
  if (!m_bHasScrollInfo) return;
  const int page = static_cast<int>(m_scrollInfo.nPage);
  const std::optional<int> moved =
      ScrollCodePos(nSBCode, nPos, m_scrollInfo.nPos, page, m_pScrollBar.get());
  if (!moved) return;
  // With nMax 99 and a page of 20 the position stays within 0 to 80. The inner maximum keeps the
  // upper bound from falling below the lower one, which std::clamp requires.
  const int pos = std::clamp(*moved, 0, std::max(0, m_scrollInfo.nMax - page + 1));
  if (pos == m_scrollInfo.nPos) return;
  m_scrollInfo.nPos = pos;
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->SetScrollInfo(&m_scrollInfo, TRUE);
  // Other rows have come into view and may hold longer texts. If the widths hold, the header can
  // stay and only the rows are repainted.
  if (RecalcColumnWidths(0, TRUE)) {
    Invalidate(FALSE);
  } else {
    CClientDC dc(this);
    CRect rows;
    GetRowsRect(&rows, &dc, TRUE);
    InvalidateRect(&rows, FALSE);
  }
}

void ZAVBaseWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  // Keys have no scrolling rules of their own here; the shared helper gets this window and its
  // bar, which is null until OnCreate has succeeded.
  SendKeyAsVScroll(this, nChar, m_pScrollBar.get());
}
