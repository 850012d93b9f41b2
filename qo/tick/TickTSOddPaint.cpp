// CTickTSOddWnd: bands, columns, widths and painting.
#include <algorithm>
#include <cstdio>
#include <numeric>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/MarketTag.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickTSOddWnd.h"
#include "qo/tick/TickTSWnd.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUtil/ExchAuthUtil.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

// Two fallback texts. The first replaces a text in FitCellText when the cell is too narrow even
// for one character and an ellipsis. The second replaces a price that IsValidPrice turns down.
constexpr UINT kOddNoFit = 39113;
constexpr UINT kOddNoPrice = 39118;
constexpr UINT kOddMarketPrice = 64900;
constexpr int kOddMarketPriceValue = 999999999;
constexpr UINT kOddTitleSuffix = 64817;
constexpr UINT kOddAfterHours = 64820;
constexpr UINT kOddShares = 39166;
constexpr UINT kOddNoOddTrading = 62907;
constexpr UINT kOddClosedToday = 64631;
constexpr UINT kOddSubchartBase = 39050;
// DT_VCENTER takes effect only together with DT_SINGLELINE. DT_END_ELLIPSIS does the cutting for
// texts that FitCellText accepts although they are wider than their cell.
constexpr UINT kOddCellFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr UINT kOddBandFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr UINT kOddNoticeFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

struct OddTitle {
  int field;
  UINT id;
};
// Titles that depend on the field alone. FIELD_TICK_VOLUME is not here because its title also
// depends on m_bSimList, so GetColumnTitle answers it before searching this table.
constexpr OddTitle kOddTitles[] = {{FIELD_TIME, 39003},         {FIELD_LAST_PRICE, 39001},
                                   {FIELD_BEST_BID, 39007},     {FIELD_BEST_ASK, 39008},
                                   {FIELD_TOTAL_VOLUME, 64818}, {FIELD_ODD_PRICE_DIFF, 40050}};

// A cell of column col at vertical offset top in area, the table centred when it is narrower.
CRect OddCellRect(const std::vector<int>& widths, int nCount, int nGap, CRect area, int col,
                  int top, int height) {
  if (col < 0 || col >= nCount) return CRect(0, 0, 0, 0);
  const int sum = std::accumulate(widths.begin(), widths.end(), 0);
  // The space left once widths and gaps are placed; half goes to each side. With widths 60, 80 and
  // 70, gap 10 and an area from 0 to 300, extra is 300 - 20 - 210 = 70, so the table starts at 35
  // and column 1 covers 105 to 185. A table wider than the area starts at its left edge and runs
  // past the right one. The sum takes in the whole vector, so slots from nCount on must hold 0 for
  // true centring.
  const int extra = area.Width() - (nCount - 1) * nGap - sum;
  if (extra > 0) area.DeflateRect(extra / 2, 0);
  int left = col * nGap;
  for (int i = 0; i < col; ++i) left += widths[static_cast<size_t>(i)];
  CRect cell(left, top, left + widths[static_cast<size_t>(col)], top + height);
  cell.OffsetRect(area.left, area.top);
  return cell;
}

// Draws a text in a font and colour, restoring the DC.
void OddDrawText(CDC* pDC, CFontRef* pFont, COLORREF crText, const std::string& text, CRect rc,
                 UINT nFormat) {
  // Without a usable font the DC keeps the one it has, and old stays null so that nothing is
  // selected back at the end.
  CFont* old = pFont && pFont->GetFont() ? pDC->SelectObject(pFont->GetFont()) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(crText);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(text, &rc, nFormat);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
}

}  // namespace

// ---- Layout ----

void CTickTSOddWnd::CalcHeights() {
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  m_nHeaderHeight = std::max(0, CalcTextHeight(&dc, FALSE, FALSE, TRUE));
  const int digit = CalcTextHeight(&dc, TRUE, TRUE, TRUE);
  const int text = CalcTextHeight(&dc, FALSE, TRUE, TRUE);
  // Digits and plain text are measured separately and the taller one sets the row. The 0 keeps a
  // negative measurement out, but the height can still be 0, so code that divides by it must test
  // it first, as FillBackground does.
  m_nRowHeight = std::max({0, digit, text});
}

void CTickTSOddWnd::RecalcLayout(int cx, int cy) {
  m_rcContent = CRect(0, 0, cx, cy);
  m_rcContent.DeflateRect(1, 1);
  LayoutControls();
}

// Cuts the content from top to bottom into title, header, rows and footer, with the band gap
// between them. For content from 0 to 300, header height 20 and gap 4, the title is 0 to 20, the
// header 24 to 44 and the rows start at 48. With a pinned trade the footer takes 2 * (4 + 20) = 48
// from the bottom, so the rows end at 252; otherwise the footer is empty and they end at 300.
void CTickTSOddWnd::LayoutControls() {
  if (CStockKey* key = GetStockKey()) {
    const int n = key->GetTickCurrentIndex(GetTickList());
    std::string time;
    if (n > 0) key->GetTickFieldString(GetTickList(), n - 1, FIELD_TIME, time, 0);
    // The comparison goes character by character, so it follows the clock only while the tick's
    // time text has the same format as kPinFromTime. This method sets the flag and does not clear
    // it, so an earlier newest trade does not take the footer away again.
    if (n > 0 && time.compare(kPinFromTime) >= 0) m_bLastPinned = TRUE;
  }
  const CRect& r = m_rcContent;
  const int h = std::min(m_nHeaderHeight, std::max(r.Height(), 0));
  const int g = GetBandGap();
  m_rcTitle = r;
  m_rcTitle.bottom = r.top + h;
  m_rcHeader = r;
  m_rcHeader.top = m_rcTitle.bottom + g;
  m_rcHeader.bottom = std::min(m_rcHeader.top + h, r.bottom);
  m_rcFooter = r;
  m_rcFooter.top = r.bottom;
  // The footer gets its space only if some height is left below the header after it; in a low
  // window it stays empty and DrawFooter returns at once.
  if (m_bLastPinned && !m_bSimList && 2 * (g + h) < r.bottom - m_rcHeader.bottom)
    m_rcFooter.top = r.bottom - 2 * (g + h);
  m_rcRows = r;
  m_rcRows.top = m_rcHeader.bottom + g;
  m_rcRows.bottom = std::max(m_rcFooter.top, m_rcRows.top);
  if (m_pSbVert && m_pSbVert->GetSafeHwnd())
    m_pSbVert->MoveWindow(r.right - kBarWidth, m_rcRows.top, kBarWidth,
                          std::max(m_rcFooter.top - m_rcRows.top, 0), TRUE);
  const bool shown = NeedsScrollBar() && !(GetModeData() && IsDisplayModeTwo());
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  // Header and rows give up the bar's width together, which keeps their columns aligned. Title and
  // footer keep the full width.
  if (shown) m_rcHeader.right = m_rcRows.right = r.right - kBarWidth;
}

int CTickTSOddWnd::GetColumnGap() const {
  const int sum = std::accumulate(m_aryColWidth.begin(), m_aryColWidth.end(), 0);
  // Uses the width of m_rcRows, so LayoutControls must have run, including its narrowing for the
  // scroll bar. Header, rows and footer cells share this one gap.
  return CTickTSWnd::CalcColumnGap(m_rcRows.Width(), sum, m_aryLayoutCount[m_nLayout]);
}

CRect CTickTSOddWnd::GetHeaderCellRect(int nCol) const {
  return OddCellRect(m_aryColWidth, m_aryLayoutCount[m_nLayout], GetColumnGap(), m_rcHeader,
                     nCol, 0, m_nHeaderHeight);
}

CRect CTickTSOddWnd::GetCellRect(int nCol, int nRow) const {
  // nRow is the position on the screen, not a trade index: with a row height of 18, row 2 starts
  // 36 below the top of the rows. DrawRows does the conversion.
  if (nRow < 0 || nRow >= GetVisibleRowCount()) return CRect(0, 0, 0, 0);
  return OddCellRect(m_aryColWidth, m_aryLayoutCount[m_nLayout], GetColumnGap(), m_rcRows, nCol,
                     nRow * m_nRowHeight, m_nRowHeight);
}

CRect CTickTSOddWnd::GetBandCellRect(int nCol, const CRect& band) const {
  // Left and right come from the header cell and only the vertical span is replaced, so the pinned
  // trade in the footer stands exactly under the list's columns.
  CRect cell = GetHeaderCellRect(nCol);
  if (cell.IsRectEmpty()) return cell;
  cell.top = band.top;
  cell.bottom = band.bottom;
  return cell;
}

// ---- Titles and widths ----

std::string CTickTSOddWnd::GetColumnTitle(int nField) {
  if (nField == FIELD_TICK_VOLUME) return win::LoadStringText(m_bSimList ? 64819 : 37588);
  for (const OddTitle& t : kOddTitles)
    if (t.field == nField) return win::LoadStringText(t.id);
  return std::string();
}

std::string CTickTSOddWnd::VolumeText(int nList, int nIndex, int nField) {
  std::string text;
  CStockKey* key = GetStockKey();
  if (!key) return text;
  const int value = GetTickText(nList, nIndex, nField, text, 0);
  std::string id;
  key->GetID(id);
  // The number is formatted first and gets its thousands separators last. CalcCellWidths measures
  // this same string, so separators are part of the column width.
  FormatQuoteValue(id, key->GetSymbolType(), key->GetSubType(), text, static_cast<double>(value),
                   nField, key->GetField(FIELD_PREV_VOLUME), 1, nullptr, 0);
  InsertThousandsSeparators(text);
  return text;
}

// Measures the titles of the current layout; slots past its last column stay 0. pChanged is set
// only when a title needs more than the present width, never because a column could be narrower.
// Without a symbol or window the result is all zeros and unchanged.
std::vector<int> CTickTSOddWnd::CalcHeaderWidths(BOOL* pChanged) {
  std::vector<int> widths(kMaxColumns, 0);
  *pChanged = FALSE;
  if (!GetStockKey() || !GetSafeHwnd()) return widths;
  CClientDC dc(this);
  for (int i = 0; i < m_aryLayoutCount[m_nLayout]; ++i)
    widths[static_cast<size_t>(i)] =
        CalcTextWidth(&dc, 0, GetColumnTitle(m_aryLayoutField[m_nLayout][i]), FALSE);
  for (int j = 0; j < kMaxColumns; ++j)
    if (m_aryColWidth[static_cast<size_t>(j)] < widths[static_cast<size_t>(j)]) *pChanged = TRUE;
  return widths;
}

// Measures the rows on screen rather than the whole list, so the result varies with scrolling.
// Unlike CalcHeaderWidths it reports any difference, narrower cells included; UpdateColumnWidths
// decides what to do with it.
std::vector<int> CTickTSOddWnd::CalcCellWidths(int nTickList, BOOL* pChanged) {
  std::vector<int> widths(kMaxColumns, 0);
  *pChanged = FALSE;
  CStockKey* key = GetStockKey();
  if (!key || !GetSafeHwnd()) return widths;
  int first = -1, last = -1;
  GetVisibleRowRange(NeedsScrollBar(), first, last);
  std::vector<int> indexes;
  // A first index of -1 means that no row is visible, and the loop then adds nothing.
  for (int i = first; first >= 0 && i <= last; ++i) indexes.push_back(i);
  // The pinned trade of the footer is measured with the rows.
  if (m_bLastPinned && !m_bSimList) {
    const int n = key->GetTickCurrentIndex(nTickList);
    // The newest trade may already be among the visible rows. Measuring it twice does no harm,
    // since only the widest text counts.
    if (n > 0) indexes.push_back(n - 1);
  }
  if (indexes.empty()) return widths;
  CClientDC dc(this);
  for (int c = 0; c < m_aryLayoutCount[m_nLayout]; ++c) {
    const int field = m_aryLayoutField[m_nLayout][c];
    int widest = 0;
    for (int index : indexes) {
      std::string text;
      if (field == FIELD_TICK_VOLUME || field == FIELD_TOTAL_VOLUME)
        text = VolumeText(nTickList, index, field);
      else
        GetTickText(nTickList, index, field, text, 0);
      widest = std::max(widest, CalcTextWidth(&dc, 1, text, TRUE));
    }
    widths[static_cast<size_t>(c)] = widest;
  }
  for (int j = 0; j < kMaxColumns; ++j)
    if (m_aryColWidth[static_cast<size_t>(j)] != widths[static_cast<size_t>(j)]) *pChanged = TRUE;
  return widths;
}

// When titles and cells both report a change, each column is set to the wider of the two, which
// can also shrink it: a width of 90 with title 30 and cells 55 becomes 55. When only one reports,
// columns can only grow: at width 60, cells of 40 leave it alone and answer FALSE, while cells of
// 72 widen it and answer TRUE. This keeps columns from jumping while the list scrolls.
// m_aryColWidth must hold kMaxColumns entries.
BOOL CTickTSOddWnd::UpdateColumnWidths(BOOL bTitles, BOOL bCells) {
  BOOL titlesChanged = FALSE, cellsChanged = FALSE;
  std::vector<int> titles, cells;
  if (bTitles) titles = CalcHeaderWidths(&titlesChanged);
  if (bCells) cells = CalcCellWidths(GetTickList(), &cellsChanged);
  if (titlesChanged && cellsChanged) {
    for (size_t i = 0; i < m_aryColWidth.size(); ++i)
      m_aryColWidth[i] = std::max(titles[i], cells[i]);
    return TRUE;
  }
  const std::vector<int>* grown = titlesChanged ? &titles : cellsChanged ? &cells : nullptr;
  if (!grown) return FALSE;
  BOOL grew = FALSE;
  for (size_t i = 0; i < m_aryColWidth.size(); ++i) {
    if ((*grown)[i] > m_aryColWidth[i]) {
      m_aryColWidth[i] = (*grown)[i];
      grew = TRUE;
    }
  }
  return grew;
}

// ---- Value rules ----

void CTickTSOddWnd::GetPriceSlots(int nValue, int* pText, int* pBack) const {
  *pText = 27;
  *pBack = 20;
  CStockKey* key = GetStockKey();
  if (!key) return;
  // The limits are tested before the reference price because a price at a limit gets a background
  // slot of its own as well as a text slot. Other prices keep background 20 and differ only in
  // text: with a reference of 100, 101 gives 28, 99 gives 29 and 100 gives 27.
  if (nValue == key->GetField(FIELD_ODD_UPPER_LIMIT)) {
    *pText = 347;
    *pBack = 31;
    return;
  }
  if (nValue == key->GetField(FIELD_ODD_LOWER_LIMIT)) {
    *pText = 348;
    *pBack = 33;
    return;
  }
  const int ref = key->GetField(FIELD_ODD_REF_PRICE);
  // With no valid reference there is nothing to compare with, so the neutral slots set at the top
  // stay.
  if (!IsValidPrice(ref)) return;
  *pText = nValue > ref ? 28 : nValue < ref ? 29 : 27;
}

// Measures with the font now selected in the DC, so callers must select theirs first. TRUE means
// the text is kept, even if the ellipsis must shorten it. With a text of 80 and a sample of 30, a
// cell of 50 keeps the text, while a cell of 20 has it replaced by the no-fit text and answers
// FALSE. An empty text also answers FALSE.
BOOL CTickTSOddWnd::FitCellText(CDC* pDC, std::string& text, const CRect& cell, BOOL bDigits) {
  if (!pDC || text.empty()) return FALSE;
  const int extent = pDC->GetTextExtent(text).cx;
  if (extent <= cell.Width()) return TRUE;
  const int least = std::min(pDC->GetTextExtent(bDigits ? "9..." : "國...").cx, extent);
  if (cell.Width() < least) {
    text = win::LoadStringText(kOddNoFit);
    return FALSE;
  }
  return TRUE;
}

std::string CTickTSOddWnd::SubchartTitle() {
  CTickModeData* settings = GetModeData();
  if (!settings) return std::string();
  // The title ids follow one another in subchart order, so subchart 3 loads 39053. A new subchart
  // needs its string at the matching offset.
  return win::LoadStringText(kOddSubchartBase + static_cast<UINT>(settings->GetSubchart()));
}

// ---- Painting ----

void CTickTSOddWnd::OnDraw(CDC* pDC) {
  if (!pDC) return;
  CRect clip;
  pDC->GetClipBox(&clip);
  DrawList(pDC, &clip);
}

void CTickTSOddWnd::ShowListButtons(BOOL bShow) {
  for (auto& button : m_pBtnList)
    if (button && button->GetSafeHwnd()) button->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// TRUE means that a notice has taken the place of the list and the caller must not draw the table.
// The call also switches the list buttons: off with a notice, on without one.
BOOL CTickTSOddWnd::DrawStateNotice(CDC* pDC, CStockKey* pKey, const CRect& rect) {
  if (!pDC || !pKey || !FindPaneHost()) return FALSE;
  bool oddTrading = false;
  // One odd trading time above 0 among the four is enough for the symbol to count as having odd
  // trading.
  for (int i = 0; i < 4; ++i) oddTrading = oddTrading || pKey->GetOddTradeTime(i) > 0;
  CTickModeData* settings = GetModeData();
  CFontRef* font = settings ? settings->GetFont(0) : nullptr;
  const COLORREF text = GetSchemeColor(GetScheme(), 21);
  if (!oddTrading || !IsDataAllowed()) {
    ShowListButtons(FALSE);
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), 20));
    const std::string format = win::LoadStringText(kOddNoOddTrading);
    // The loaded string is itself the format, so it may ask for one string argument at most, the
    // subchart title. A longer result is cut to the buffer.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format.c_str(), SubchartTitle().c_str());
    OddDrawText(pDC, font, text, buffer, client, kOddNoticeFormat);
    return TRUE;
  }
  if (CExchAuthUtil::IsTWClose(pKey->GetExchID(), pKey->GetField(FIELD_EXCH_MARKET)) &&
      CExchAuthUtil::IsInTradingTime(pKey->GetField(FIELD_STATUS))) {
    ShowListButtons(FALSE);
    OddDrawText(pDC, font, text, SubchartTitle() + win::LoadStringText(kOddClosedToday), rect,
                kOddNoticeFormat);
    return TRUE;
  }
  // Both buttons come back here, before the table is drawn; LayoutRadioButtons then hides those
  // that find no room in the title band.
  ShowListButtons(TRUE);
  return FALSE;
}

void CTickTSOddWnd::DrawList(CDC* pDC, const CRect* pClip) {
  if (!pDC || !pClip) return;
  const CRect clip = *pClip;
  CDC* buffer = GetPaneBufferDC(clip.Width(), clip.Height(), 0);
  CDC* target = buffer ? buffer : pDC;
  // The buffer is only as large as the clip, so its origin is shifted to let the drawing code go
  // on using client coordinates. With a clip starting at (100, 40), client point (120, 50) lands
  // on buffer point (20, 10).
  const CPoint oldOrg = buffer ? buffer->SetViewportOrg(-clip.left, -clip.top) : CPoint();
  target->FillSolidRect(&clip, GetSchemeColor(GetScheme(), 20));
  if (GetPaneHost()) {
    const CRect table = clip & m_rcContent;
    if (!table.IsRectEmpty()) {
      if (DrawStateNotice(target, GetStockKey(), m_rcContent)) {
        if (m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->ShowWindow(SW_HIDE);
        if (buffer) {
          CRect strip = clip;
          strip.left = std::max(strip.left, strip.right - kBarWidth);
          target->FillSolidRect(&strip, GetSchemeColor(GetScheme(), 20));
        }
      } else {
        DrawTable(target, table);
      }
    }
  }
  if (buffer) {
    // The origin must be back before the copy, because BitBlt reads its source position 0, 0
    // through the buffer's origin and would otherwise take the wrong area.
    buffer->SetViewportOrg(oldOrg);
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, 0, 0, SRCCOPY);
  }
}

void CTickTSOddWnd::DrawTable(CDC* pDC, const CRect& clip) {
  int first = -1, last = -1;
  GetVisibleRowRange(NeedsScrollBar(), first, last);
  CRect rows = m_rcRows;
  CRect header = m_rcHeader;
  const int count = m_aryLayoutCount[m_nLayout];
  const int gap = GetColumnGap();
  const int used = std::accumulate(m_aryColWidth.begin(), m_aryColWidth.end(), 0) +
                   gap * std::max(count - 1, 0);
  // These inset copies do not place the cells, which GetHeaderCellRect and GetCellRect centre by
  // themselves. They give the right limits and the clip test for the drawing below, and use the
  // same halving so that both agree.
  if (used < header.Width()) {
    const int half = (header.Width() - used) / 2;
    header.DeflateRect(half, 0);
    rows.DeflateRect(half, 0);
  }
  DrawTitleBand(pDC, clip);
  DrawHeader(pDC, clip, header);
  DrawRows(pDC, clip, rows, first, last);
  DrawFooter(pDC, clip);
}

void CTickTSOddWnd::DrawTitleBand(CDC* pDC, const CRect& clip) {
  if ((clip & m_rcTitle).IsRectEmpty()) return;
  pDC->FillSolidRect(&m_rcTitle, GetSchemeColor(GetScheme(), 20));
  CStockKey* key = GetStockKey();
  CTickModeData* settings = GetModeData();
  CFontRef* font = settings ? settings->GetFont(0) : nullptr;
  CRect band = m_rcTitle;
  if (key) {
    std::string name, id;
    key->GetName(name);
    key->GetID(id, 1);
    std::string title = name + "(" + id + ") " + win::LoadStringText(kOddTitleSuffix);
    // The font is selected before the title is fitted and measured, and stays selected until the
    // market tag is drawn, since the tag takes its size from it.
    CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
    FitCellText(pDC, title, band, FALSE);
    const int width = pDC->GetTextExtent(title).cx;
    const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 92));
    const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), 20));
    CRect rc = band;
    pDC->DrawText(title, &rc, kOddBandFormat);
    pDC->SetBkColor(oldBack);
    pDC->SetTextColor(oldText);
    // What remains of the band goes on to the tag and then to the buttons. A title 120 wide in a
    // band from 0 moves the left edge to 123; a long title leaves an empty band, never a reversed
    // one.
    band.left = std::min(band.right, band.left + width + 3);
    // The symbol's market tag follows the caption, in the caption's font made smaller.
    if (GetScheme()) DrawMarketTag(pDC, &band, key, GetScheme());
    if (old) pDC->SelectObject(old);
  }
  LayoutRadioButtons(pDC, band);
}

void CTickTSOddWnd::LayoutRadioButtons(CDC* pDC, CRect band) {
  if (band.Height() < m_nHeaderHeight || !pDC) {
    ShowListButtons(FALSE);
    return;
  }
  CTickModeData* settings = GetModeData();
  CFontRef* font = settings ? settings->GetFont(0) : nullptr;
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  std::string texts[2];
  int widths[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    if (m_pBtnList[i] && m_pBtnList[i]->GetSafeHwnd()) m_pBtnList[i]->GetWindowText(texts[i]);
    widths[i] = pDC->GetTextExtent(texts[i]).cx;
  }
  const int wide = pDC->GetTextExtent("國").cx;
  if (old) pDC->SelectObject(old);
  // Each button gets its text plus two wide characters, with 20 between the buttons and 20 more in
  // the second. For texts of 40 and 50, a character of 14 and a band from 100 to 300, total is 186
  // and x is 114: the buttons cover 114 to 182 and 202 to 300. If total does not fit, x is the
  // right edge, so both spans end beyond it and both buttons are hidden.
  const int total = widths[0] + widths[1] + 4 * wide + 40;
  const int x = total < band.Width() ? band.right - total : band.right;
  const int spans[2][2] = {{x, x + widths[0] + 2 * wide},
                           {x + widths[0] + 2 * wide + 20, x + widths[0] + 2 * wide + 20 +
                                                               widths[1] + 2 * wide + 20}};
  for (int i = 0; i < 2; ++i) {
    CButton* button = m_pBtnList[i].get();
    if (!button || !button->GetSafeHwnd()) continue;
    if (spans[i][1] > band.right) {
      button->ShowWindow(SW_HIDE);
      continue;
    }
    button->MoveWindow(spans[i][0], band.top, spans[i][1] - spans[i][0], band.Height(), TRUE);
    // WM_SETFONT hands over only the handle; the button does not own the font, which must live as
    // long as the button uses it.
    if (font && font->GetFont())
      button->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetFont()->GetSafeHandle()),
                          TRUE);
    button->ShowWindow(SW_SHOW);
    button->Invalidate();
  }
}

void CTickTSOddWnd::DrawHeader(CDC* pDC, const CRect& clip, const CRect& header) {
  const CRect band(clip.left, header.top, clip.right, header.bottom);
  pDC->FillSolidRect(&band, GetSchemeColor(GetScheme(), 20));
  CTickModeData* settings = GetModeData();
  CFontRef* font = settings ? settings->GetFont(0) : nullptr;
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  for (int i = 0; i < m_aryLayoutCount[m_nLayout]; ++i) {
    const CRect cell = GetHeaderCellRect(i);
    if (cell.Height() < m_nHeaderHeight) break;
    DrawHeaderCell(pDC, cell, m_aryLayoutField[m_nLayout][i], header.right);
  }
  if (old) pDC->SelectObject(old);
}

void CTickTSOddWnd::DrawHeaderCell(CDC* pDC, const CRect& cell, int nField, int nRight) {
  if (nRight < cell.left) return;
  CRect rc = cell;
  // A column that crosses the limit is cut before its text is fitted, so the ellipsis or the
  // no-fit text matches the visible width.
  rc.right = std::min(rc.right, nRight);
  std::string text = GetColumnTitle(nField);
  FitCellText(pDC, text, rc, FALSE);
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 92));
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), 20));
  pDC->DrawText(text, &rc, kOddCellFormat);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
}

void CTickTSOddWnd::DrawRows(CDC* pDC, const CRect& clip, const CRect& rows, int nFirst,
                             int nLast) {
  CTickModeData* settings = GetModeData();
  if (!settings || nFirst < 0 || nLast < 0 || !GetStockKey() || (clip & rows).IsRectEmpty())
    return;
  CFontRef* digit = settings->GetSmallerFont(1);
  const int count = m_aryLayoutCount[m_nLayout];
  // r runs over the trade indexes and k over the screen rows: trades 120 to 122 are drawn in rows
  // 0 to 2.
  for (int r = nFirst, k = 0; r <= nLast; ++r, ++k) {
    for (int c = 0; c < count; ++c) {
      const CRect cell = GetCellRect(c, k);
      if (!(cell & clip).IsRectEmpty())
        DrawCell(pDC, digit, cell, GetTickList(), r, m_aryLayoutField[m_nLayout][c], rows.right);
    }
  }
}

void CTickTSOddWnd::DrawCell(CDC* pDC, CFontRef* pDigit, const CRect& cell, int nList,
                             int nIndex, int nField, int nRight) {
  switch (nField) {
    case FIELD_TIME:
    case FIELD_ODD_PRICE_DIFF:
      DrawTimeCell(pDC, pDigit, cell, nList, nIndex, nField, nRight);
      break;
    case FIELD_LAST_PRICE:
      DrawPriceCell(pDC, pDigit, cell, nList, nIndex, nField, nRight);
      break;
    case FIELD_BEST_BID:
    case FIELD_BEST_ASK:
      DrawBidAskCell(pDC, pDigit, cell, nList, nIndex, nField, nRight);
      break;
    case FIELD_TICK_VOLUME:
    case FIELD_TOTAL_VOLUME:
      DrawVolumeCell(pDC, pDigit, cell, nList, nIndex, nField, nRight);
      break;
    default:
      break;
  }
}

void CTickTSOddWnd::DrawCellText(CDC* pDC, CFontRef* pFont, CRect cell, int nRight,
                                 std::string text, int nTextSlot, int nBackSlot, BOOL bDigits) {
  if (nRight < cell.left) return;
  cell.right = std::min(cell.right, nRight);
  CFont* old = pFont && pFont->GetFont() ? pDC->SelectObject(pFont->GetFont()) : nullptr;
  const COLORREF back = GetSchemeColor(GetScheme(), nBackSlot);
  // Slot 20 is the list's background and has already been painted, so only other slots, such as
  // those of limit prices, need a fill.
  if (nBackSlot != 20) pDC->FillSolidRect(&cell, back);
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), nTextSlot));
  const COLORREF oldBack = pDC->SetBkColor(back);
  FitCellText(pDC, text, cell, bDigits);
  pDC->DrawText(text, &cell, kOddCellFormat);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
}

void CTickTSOddWnd::DrawTimeCell(CDC* pDC, CFontRef* pDigit, const CRect& cell, int nList,
                                 int nIndex, int nField, int nRight) {
  std::string text;
  GetTickText(nList, nIndex, nField, text, 0);
  DrawCellText(pDC, pDigit, cell, nRight, text, 27, 20, TRUE);
}

void CTickTSOddWnd::DrawVolumeCell(CDC* pDC, CFontRef* pDigit, const CRect& cell, int nList,
                                   int nIndex, int nField, int nRight) {
  int slot = 27;
  if (nField == FIELD_TICK_VOLUME) {
    const int side = GetTickValue(nList, nIndex, FIELD_TRADE_SIDE);
    // The side is a character code, so it is compared with '1' and '2' and not with the numbers.
    // Slots 29 and 28 are also the ones GetPriceSlots uses below and above the reference; total
    // volume stays neutral.
    slot = side == '1' ? 29 : side == '2' ? 28 : 27;
  }
  DrawCellText(pDC, pDigit, cell, nRight, VolumeText(nList, nIndex, nField), slot, 20, TRUE);
}

void CTickTSOddWnd::DrawBidAskCell(CDC* pDC, CFontRef* pDigit, const CRect& cell, int nList,
                                   int nIndex, int nField, int nRight) {
  std::string text;
  const int v = GetTickText(nList, nIndex, nField, text, 0);
  int textSlot = 27, backSlot = 20;
  // Tested ahead of IsValidPrice so that 999999999 gets its own text whatever that check answers,
  // and is not coloured as a price.
  if (v == kOddMarketPriceValue)
    text = win::LoadStringText(kOddMarketPrice);
  else if (!IsValidPrice(v))
    text = win::LoadStringText(kOddNoPrice);
  else
    GetPriceSlots(v, &textSlot, &backSlot);
  DrawCellText(pDC, pDigit, cell, nRight, text, textSlot, backSlot, TRUE);
}

void CTickTSOddWnd::DrawPriceCell(CDC* pDC, CFontRef* pDigit, const CRect& cell, int nList,
                                  int nIndex, int nField, int nRight) {
  std::string text;
  const int v = GetTickText(nList, nIndex, nField, text, 0);
  int textSlot = 27, backSlot = 20;
  if (!IsValidPrice(v))
    text = win::LoadStringText(kOddNoPrice);
  else
    GetPriceSlots(v, &textSlot, &backSlot);
  DrawCellText(pDC, pDigit, cell, nRight, text, textSlot, backSlot, TRUE);
}

void CTickTSOddWnd::DrawSeparatorLine(CDC* pDC, int y) {
  const COLORREF colour = GetScheme() ? GetSchemeColor(GetScheme(), 130) : RGB(255, 255, 255);
  // FillSolidRect leaves its colour behind as the DC's background colour, so the old one is saved
  // and put back.
  const COLORREF oldBack = pDC->GetBkColor();
  CRect line(m_rcContent.left, y, m_rcContent.right, y + 1);
  pDC->FillSolidRect(&line, colour);
  pDC->SetBkColor(oldBack);
}

void CTickTSOddWnd::DrawFooter(CDC* pDC, const CRect& clip) {
  if ((clip & m_rcFooter).IsRectEmpty() || m_rcFooter.Height() < m_nHeaderHeight) return;
  CStockKey* key = GetStockKey();
  CTickModeData* settings = GetModeData();
  if (!key || !settings) return;
  pDC->FillSolidRect(&m_rcFooter, GetSchemeColor(GetScheme(), 20));
  const int g = GetBandGap();
  DrawSeparatorLine(pDC, m_rcFooter.top + GetHalfBandGap());
  // With gap 4, header height 20 and a footer from 252 to 300, the pinned trade takes 256 to 276
  // and the notes 280 to 300. The separator lines lie in the two gaps.
  const CRect band(m_rcFooter.left, m_rcFooter.top + g, m_rcFooter.right,
                   m_rcFooter.top + g + m_nHeaderHeight);
  const int list = GetTickList();
  // The newest trade is the count less one; an empty list gives -1 and the band stays blank.
  const int newest = key->GetTickCurrentIndex(list) - 1;
  if (newest >= 0) {
    CFontRef* digit = settings->GetSmallerFont(1);
    for (int c = 0; c < m_aryLayoutCount[m_nLayout]; ++c)
      DrawCell(pDC, digit, GetBandCellRect(c, band), list, newest, m_aryLayoutField[m_nLayout][c],
               m_rcRows.right);
  }
  DrawSeparatorLine(pDC, band.bottom + GetHalfBandGap());
  const CRect notes(m_rcFooter.left, band.bottom + g, m_rcFooter.right, m_rcFooter.bottom);
  CFontRef* font = settings->GetFont(0);
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF colour = GetSchemeColor(GetScheme(), 22);
  const int w = m_rcFooter.Width();
  // Centres a text on a distance from the footer's left edge, within the notes band. The extra 1
  // on the right makes up for halving an odd width: 61 around 100 gives 70 to 131.
  auto centred = [&](std::string text, int centre) {
    const int width = pDC->GetTextExtent(text).cx;
    CRect rc(m_rcFooter.left + centre - width / 2, notes.top, m_rcFooter.left + centre + width / 2 + 1,
             notes.bottom);
    rc.left = std::max(rc.left, notes.left);
    rc.right = std::min(rc.right, notes.right);
    // A text swapped for the no-fit text is still drawn; only an empty one is skipped.
    if (!FitCellText(pDC, text, rc, FALSE) && text.empty()) return;
    const COLORREF oldText = pDC->SetTextColor(colour);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(text, &rc, kOddBandFormat);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
  };
  centred(win::LoadStringText(kOddAfterHours), w / 4);
  // The count is shown only when the quote carries it.
  const int count = key->GetField(FIELD_ODD_FOOTER_COUNT);
  if (count != FIELD_NO_VALUE) {
    std::string text = std::to_string(count) + "(" + win::LoadStringText(kOddShares) + ")";
    // The count is left out when it is wider than its half of the footer, where it would run into
    // the note on the left. The two centres are the middles of the halves: 100 and 300 for a width
    // of 400.
    if (pDC->GetTextExtent(text).cx <= w / 2) centred(text, w * 3 / 4);
  }
  if (old) pDC->SelectObject(old);
}

// ---- Printing ----

void CTickTSOddWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (GetScheme()) pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), 20));
  if (!GetPaneHost()) return;
  // Draws straight into the given DC without the pane buffer, so the notice and the table get the
  // whole client area in place of a clip.
  if (DrawStateNotice(pDC, GetStockKey(), client)) {
    if (m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->ShowWindow(SW_HIDE);
    return;
  }
  DrawTable(pDC, client);
  // The row height is tested first because it is the divisor. No bar is printed when not even one
  // row fits or the list needs no scrolling.
  if (m_nRowHeight <= 0 || m_rcRows.Height() / m_nRowHeight < 1 || !NeedsScrollBar()) return;
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) {
    CRect bar;
    m_pSbVert->GetWindowRect(&bar);
    ScreenToClient(&bar);
    const int x = std::max(bar.left, bar.right - kBarWidth);
    // Moves the origin so that the bar's own drawing lands where the bar stands in the window.
    // With factor 1 and a bar at (280, 48) the origin moves by just that amount. The former origin
    // is put back afterwards.
    const CPoint old = pDC->OffsetViewportOrg(nOffsetFactor * x, nOffsetFactor * bar.top);
    m_pSbVert->Printing(pDC);
    pDC->SetViewportOrg(old);
  }
}
