/*
 * Keeps the rows of the quote summary as ready texts and numbers and draws them beside their
 * captions. A symbol change, or a notice that passes OnMVDataNotify, makes RebuildRows run
 * ComputeRow for each entry of kRowFields and store the results in m_Rows, which painting then
 * reads. Layout derives m_nVisibleRows and the scroll bar from the window's size; with m_nFirstRow
 * this decides which rows DrawRows shows. RebuildRows also sets m_pStockKey, and no row is drawn
 * while that is null. After a data reload the values show as "--" until OnDraw has painted once.
 */
#include "qo/tick/TickQuoteHKModule_1Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/mode/ModeData.h"
#include "qo/quote/QuoteCellColor.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickQuoteHKModuleRules.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CTickQuoteHKModule_1Wnd, CTickNoToolChildWnd)

const int CTickQuoteHKModule_1Wnd::kRowFields[kRows] = {
    FIELD_LAST_PRICE,  FIELD_CHANGE,    FIELD_CHANGE_RATIO,     FIELD_OPEN_PRICE,
    FIELD_HIGH_PRICE,  FIELD_LOW_PRICE, FIELD_REF_PRICE,        FIELD_TOTAL_VOLUME,
    FIELD_STOCK_VALUE, kRowTicks,       FIELD_AVG_PRICE,        kRowAverage10,
    kRowAverage20,     FIELD_HK_RATIO,  FIELD_HK_INFO_A,        FIELD_HK_INFO_B,
    FIELD_HK_EARNINGS, kRowPriceOver,   FIELD_HK_INFO_INDUSTRY, FIELD_LOT_TEXT,
    FIELD_CURRENCY,    kRowSpreads};

namespace {

// Marks a row without a number. It is the smallest 32-bit value, so a real 0 stays distinct from
// "none".
constexpr int32_t kHksNone = static_cast<int32_t>(0x80000000u);
constexpr int kHksSlotBack = 20;
constexpr int kHksSlotText = 21;
constexpr int kHksSlotUp = 28;
constexpr int kHksSlotDown = 29;
// These three are positions in kRowFields, not field numbers. If the table's order changes, they
// must change with it.
constexpr int kHksChangeRow = 1;
constexpr int kHksAverageRow10 = 11;
constexpr int kHksAverageRow20 = 12;
constexpr UINT kHksCellFormat = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

// Packs the local date into one number that can be compared with the history's date. tm_mon counts
// from 0, so a value of 2 adds (2 + 1) * 100 = 300. A failed conversion gives 0.
int HksYmd(std::time_t t) {
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return 0;
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

// The key gives "--" for a text it does not have.
bool HksIsEmpty(const std::string& text) { return text.empty() || text == "--"; }

// Folds a missing mode, font reference or font into one null, so callers test a single pointer.
CFont* HksFontOf(CTickModeData* mode, int nIndex) {
  CFontRef* font = mode ? mode->GetFont(nIndex) : nullptr;
  return font ? font->GetFont() : nullptr;
}

}  // namespace

CTickQuoteHKModule_1Wnd::CTickQuoteHKModule_1Wnd() = default;
CTickQuoteHKModule_1Wnd::~CTickQuoteHKModule_1Wnd() = default;

void CTickQuoteHKModule_1Wnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// ---- Rows ----

std::string CTickQuoteHKModule_1Wnd::AverageClose(CStockKey* pKey, int nDays) {
  // Brings the history up to date before it is read below.
  pKey->UpdateDBData(DB_DAILY_HISTORY, std::string());
  std::vector<std::string> closes;
  for (int i = 0; i < nDays; ++i) {
    std::vector<std::string> item;
    // Stops at the first gap, so closes has no holes and may be shorter than nDays;
    // AverageCloseText then decides whether it is enough. For 10 days with today's record still
    // missing, the price and 9 closes will do.
    if (!pKey->GetDBItemStringArrayAt(DB_DAILY_HISTORY, i, std::string(), item) || item.empty())
      break;
    closes.push_back(item[0]);
  }
  std::string priceText;
  // A missing price becomes 0, and atof also turns "--" into 0. A price of 0 makes the average use
  // closes alone.
  const double price = pKey->GetFieldString(FIELD_LAST_PRICE, priceText) == kHksNone
                           ? 0
                           : std::atof(priceText.c_str());
  return hk_module::AverageCloseText(
      closes, nDays, price, HksYmd(static_cast<std::time_t>(pKey->GetField(FIELD_QUOTE_DATE))),
      pKey->GetDBDataDate(DB_DAILY_HISTORY, std::string()));
}

// nRow must be 0 to kRows - 1, as it indexes the table unchecked. *pValue starts as "none" and
// stays so for rows that are text only, such as the averages and the spreads; DrawRows hands it to
// GetCellColor.
std::string CTickQuoteHKModule_1Wnd::ComputeRow(CStockKey* pKey, int nRow, int32_t* pValue) {
  const int field = kRowFields[nRow];
  std::string text;
  *pValue = kHksNone;
  switch (field) {
    case FIELD_CHANGE:
      *pValue = pKey->GetFieldString(field, text, 1);
      return text;
    case FIELD_TOTAL_VOLUME: {
      std::string id;
      pKey->GetID(id);
      *pValue = pKey->GetField(field);
      FormatFieldNumber(id, pKey->GetSymbolType(), pKey->GetSubType(), &text, *pValue, field,
                        pKey->GetField(FIELD_PREV_VOLUME), pKey->GetField(FIELD_LOT_SIZE), nullptr,
                        FALSE);
      return text.empty() ? std::string("--") : text;
    }
    case FIELD_STOCK_VALUE: {
      double value = 0;
      if (!pKey->GetStockValue(value)) return "--";
      FormatAbbreviatedNumber(value, &text, FALSE);
      *pValue = static_cast<int32_t>(value);
      return text;
    }
    case kRowTicks: {
      const int n = pKey->GetTickCurrentIndex(TICK_TRADES);
      // Only a negative index means no data; an index of 0 is shown as "0".
      if (n < 0) return "--";
      *pValue = n;
      return std::to_string(n);
    }
    case kRowAverage10:
      return AverageClose(pKey, 10);
    case kRowAverage20:
      return AverageClose(pKey, 20);
    case FIELD_HK_RATIO: {
      *pValue = pKey->GetFieldString(field, text);
      const bool has = *pValue != kHksNone && !text.empty() && text != "--";
      // A ratio of 1 or more keeps the field's text and gets the multiple unit. A smaller one is
      // scaled by 10000 and gets the share unit: 0.05 becomes "500.0" plus the unit.
      return hk_module::RatioText(has ? std::atof(text.c_str()) : 0, has, text,
                                  win::LoadStringText(kUnitMultiple),
                                  win::LoadStringText(kUnitShare));
    }
    case FIELD_HK_INFO_A:
    case FIELD_HK_INFO_B:
      pKey->GetFieldString(field, text);
      return HksIsEmpty(text) ? std::string("--") : text;
    case kRowPriceOver: {
      std::string priceText, divisorText;
      // Without a last price the reference price stands in, so the row has a value before the
      // first trade.
      if (pKey->GetFieldString(FIELD_LAST_PRICE, priceText) == kHksNone || priceText == "--")
        pKey->GetFieldString(FIELD_REF_PRICE, priceText);
      pKey->GetFieldString(FIELD_HK_EARNINGS, divisorText);
      // atof gives 0 for "--", and a zero divisor comes back as "--". A price of 350 over 20 gives
      // "17.500".
      return hk_module::PriceOverText(std::atof(priceText.c_str()), std::atof(divisorText.c_str()));
    }
    case FIELD_HK_INFO_INDUSTRY: {
      std::string industry, group;
      pKey->GetFieldString(FIELD_HK_INFO_INDUSTRY, industry);
      pKey->GetFieldString(FIELD_HK_INFO_GROUP, group);
      // Both parts are needed; if either is missing the whole row is "--", not half a text.
      if (HksIsEmpty(industry) || HksIsEmpty(group)) return "--";
      char buf[260];
      std::snprintf(buf, sizeof buf, "%s%s%s", industry.c_str(), " ", group.c_str());
      return buf;
    }
    case FIELD_LOT_TEXT:
      *pValue = pKey->GetFieldString(field, text);
      return text + win::LoadStringText(kLotUnit);
    case FIELD_CURRENCY:
      pKey->GetCurrency(text);
      return text.empty() ? std::string("--") : text;
    case kRowSpreads: {
      auto spread = [&](int f) {
        const int price = pKey->GetField(f);
        // FindSpread is asked only for a real price; a missing one goes on as 0, which SpreadText
        // turns into "--".
        const bool has = price != kHksNone && price != 0;
        return hk_module::SpreadText(has ? price : 0, has ? pKey->FindSpread(price) : 0,
                                     pKey->GetDecimalPt());
      };
      char buf[260];
      // Each side stands alone: a bid tick of 20 with 3 decimals and no ask gives "0.020/--". The
      // temporary strings live until the call ends, so their c_str pointers stay valid.
      std::snprintf(buf, sizeof buf, "%s/%s", spread(FIELD_BEST_BID).c_str(),
                    spread(FIELD_BEST_ASK).c_str());
      return buf;
    }
    default:
      *pValue = pKey->GetFieldString(field, text);
      return text;
  }
}

void CTickQuoteHKModule_1Wnd::RebuildRows() {
  m_pStockKey = GetStockKey();
  // Without a key the old rows stay in the map, but DrawRows stops at the null m_pStockKey and
  // shows none of them.
  if (!m_pStockKey) return;
  m_Rows.clear();
  for (int i = 0; i < kRows; ++i) {
    HKSummaryRow row;
    const std::string text = ComputeRow(m_pStockKey, i, &row.nValue);
    // Copies at most 259 characters. szText starts zeroed and its last byte is not touched, so the
    // text is always terminated.
    std::strncpy(row.szText, text.c_str(), sizeof row.szText - 1);
    m_Rows[i] = row;
  }
}

std::string CTickQuoteHKModule_1Wnd::GetRowText(int nRow) const {
  // A row that was not computed yet gives an empty text, not "--".
  const auto it = m_Rows.find(nRow);
  return it == m_Rows.end() ? std::string() : std::string(it->second.szText);
}

// ---- Notices ----

void CTickQuoteHKModule_1Wnd::OnSymbolChanged() {
  if (CStockKey* key = GetStockKey()) key->UpdateDBData(DB_DAILY_HISTORY, std::string());
  RebuildRows();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickQuoteHKModule_1Wnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  bool rebuild = false;
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
    case MVS_VexaExtendDataChange:
      rebuild = bCurrent;
      break;
    case MVS_Sunrise:
      rebuild = hk_module::NoticeMatches(key, pRecord);
      break;
    case MVS_SymbolChange:
    case MVS_SymbolTick:
    case MVS_SymbolTickListChange: {
      if (!hk_module::NoticeMatches(key, pRecord)) break;
      const CDataNotice notice(nType, pRecord);
      // A tick list change counts only if its first field is the trades list. The other two
      // notices count if they carry that list or name no fields at all.
      rebuild = nType == MVS_SymbolTickListChange
                    ? notice.FieldAt(0) == TICK_TRADES
                    : notice.FieldCount() == 0 || notice.Carries(TICK_TRADES);
      break;
    }
    case MVS_DBDataChange:
      // The key is asked only for the current symbol, and the rows are rebuilt only when
      // UpdateDBData returns true.
      rebuild = bCurrent && key->UpdateDBData(DB_DAILY_HISTORY, std::string());
      break;
    default:
      break;
  }
  if (!rebuild) return;
  RebuildRows();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickQuoteHKModule_1Wnd::OnColorChanged() {
  CColorScheme* scheme = GetScheme();
  if (m_ScrollBar && m_ScrollBar->GetSafeHwnd() && scheme)
    m_ScrollBar->ColorSetChange(scheme->GetStyle());
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickQuoteHKModule_1Wnd::OnActivate(BOOL bShown) {
  if (bShown) OnSymbolChanged();
}

void CTickQuoteHKModule_1Wnd::OnDataReload() {
  // Set before the repaint: UpdateWindow below paints at once, that paint shows "--" for the
  // values, and OnDraw then clears the flag. The values computed meanwhile appear with the next
  // paint.
  m_bReloadPending = TRUE;
  OnSymbolChanged();
  if (GetSafeHwnd()) UpdateWindow();
}

// ---- Layout and scrolling ----

int CTickQuoteHKModule_1Wnd::RowHeight(CDC* pDC) {
  CTickModeData* mode = GetModeData();
  CFont* digit = HksFontOf(mode, 1);
  CFont* old = digit ? pDC->SelectObject(digit) : nullptr;
  const int d = CalcTextHeight(pDC, TRUE, FALSE, TRUE);
  const int t = CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  if (old) pDC->SelectObject(old);
  return std::max(d, t);
}

BOOL CTickQuoteHKModule_1Wnd::NeedsScrolling() {
  // Rests on m_nVisibleRows, so Layout must set that before it asks.
  return GetModeData() && !IsFrameDispModeTwo(this) && m_nVisibleRows < kRows;
}

void CTickQuoteHKModule_1Wnd::Layout() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CClientDC dc(this);
  const int h = RowHeight(&dc);
  // A client height of 200 and a row height of 16 give (200 - 3) / 16 = 12 rows. Without a usable
  // height all rows count as visible, which avoids a division by zero and needs no scroll bar.
  m_nVisibleRows = h > 0 ? std::min(kRows, std::max(client.Height() - 3, 0) / h) : kRows;
  CColorScheme* scheme = GetScheme();
  if (NeedsScrolling()) {
    // The bar is created the first time it is needed and kept only if Create succeeds; later it is
    // just hidden and shown again. After a failure the next Layout tries again.
    if (!m_ScrollBar && scheme) {
      auto bar = std::make_unique<CFlatScrollbar>();
      if (bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT | 0x300, CRect(0, 0, 0, 0),
                      this, kScrollBarId, 0, scheme->GetStyle()))
        m_ScrollBar = std::move(bar);
    }
    if (!m_ScrollBar || !m_ScrollBar->GetSafeHwnd()) return;
    m_ScrollBar->ShowWindow(SW_SHOW);
    // One pixel stays free above and below the bar.
    m_ScrollBar->MoveWindow(client.right - kScrollWidth, client.top + 1, kScrollWidth,
                            std::max(client.Height() - 2, 0));
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // The range covers row indexes 0 to 21 and the page is the visible count. By the Win32 rule
    // the last position is nMax - nPage + 1, so with 12 visible rows it is 10, which shows rows 10
    // to 21.
    info.nMax = kRows - 1;
    info.nPage = static_cast<UINT>(m_nVisibleRows);
    info.nPos = m_nFirstRow;
    m_ScrollBar->SetScrollInfo(&info, TRUE);
  } else {
    if (m_ScrollBar && m_ScrollBar->GetSafeHwnd()) m_ScrollBar->ShowWindow(SW_HIDE);
    // Everything fits, so an earlier scroll offset must go or the first rows would stay out of
    // sight.
    m_nFirstRow = 0;
  }
}

void CTickQuoteHKModule_1Wnd::OnSize(UINT nType, int cx, int cy) {
  CTickNoToolChildWnd::OnSize(nType, cx, cy);
  Layout();
}

void CTickQuoteHKModule_1Wnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  const int first = hk_module::ScrollFirstRow(nSBCode, nPos, m_nFirstRow, m_nVisibleRows, kRows);
  // A negative result means the scroll code is ignored, and the first row and the thumb stay where
  // they are.
  if (first >= 0) {
    m_nFirstRow = first;
    if (m_ScrollBar && m_ScrollBar->GetSafeHwnd()) m_ScrollBar->SetScrollPos(first, TRUE);
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// ---- Drawing ----

void CTickQuoteHKModule_1Wnd::DrawRows(CDC* pDC, const CRect& content) {
  CTickModeData* mode = GetModeData();
  CFont* text = HksFontOf(mode, 0);
  CFont* digit = HksFontOf(mode, 1);
  CColorScheme* scheme = GetScheme();
  if (!text || !digit || !m_pStockKey) return;
  const int h = RowHeight(pDC);
  if (h <= 0) return;
  int captionW = 0, valueW = 0;
  // Measured over all rows, not just the visible ones, so the columns do not shift while
  // scrolling.
  for (int i = 0; i < kRows; ++i) {
    captionW =
        std::max(captionW, CalcTextWidth(pDC, 0, win::LoadStringText(kFirstCaption + i), FALSE));
    valueW = std::max(valueW, CalcTextWidth(pDC, 1, GetRowText(i), FALSE));
  }
  std::string refText;
  m_pStockKey->GetFieldString(FIELD_REF_PRICE, refText);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CFont* old = pDC->SelectObject(text);
  for (int r = 0; r < m_nVisibleRows; ++r) {
    const int i = m_nFirstRow + r;
    if (i >= kRows) break;
    const int top = content.top + r * h;
    const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(scheme, kHksSlotText));
    pDC->SelectObject(text);
    CRect caption(content.left, top, std::min(content.left + captionW, content.right), top + h);
    pDC->DrawText(win::LoadStringText(kFirstCaption + i), &caption, DT_LEFT | kHksCellFormat);
    const auto it = m_Rows.find(i);
    const int32_t value = it == m_Rows.end() ? kHksNone : it->second.nValue;
    std::string shown = m_bReloadPending ? std::string("--") : GetRowText(i);
    COLORREF color =
        GetCellColor(this, pDC, scheme, m_pStockKey, kRowFields[i], value, nullptr, shown);
    // The averages have no number of their own, so their shown text is compared with the reference
    // price: above it takes the up colour, below it the down colour. An equal or missing value
    // keeps the colour from GetCellColor.
    if ((i == kHksAverageRow10 || i == kHksAverageRow20) && shown != "--" && !refText.empty() &&
        refText != "--") {
      const double average = std::atof(shown.c_str());
      const double ref = std::atof(refText.c_str());
      if (average > ref) color = GetSchemeColor(scheme, kHksSlotUp);
      if (average < ref) color = GetSchemeColor(scheme, kHksSlotDown);
    }
    pDC->SetTextColor(color);
    pDC->SelectObject(digit);
    // The value starts right of its caption even if its column is wider: with content.right 200,
    // valueW 60 and a caption ending at 150, the cell starts at 150, not 140.
    CRect cell(std::max(caption.right, content.right - valueW), top, content.right, top + h);
    if (i == kHksChangeRow && value != 0 && value != kHksNone) {
      const int m = mode ? mode->GetFontSize() : 20;
      const int textW = CalcTextWidth(pDC, 1, shown, FALSE);
      // The triangle sits directly left of the text. With content.right 200, a text width of 40
      // and m 12 it runs from 148 to 160, and the text keeps 160 to 200. In a narrow cell x stops
      // at the cell's left edge.
      const int x = std::max(content.right - textW - m, cell.left);
      // If the triangle itself does not fit, it is left out and the text keeps the full cell.
      if (x + m <= content.right) {
        const int y = top + (h - m) / 2;
        DrawUpDownTriangle(pDC, CRect(x, y, x + m, y + m), color, value > 0);
        cell.left = x + m;
      }
    }
    pDC->DrawText(shown, &cell, DT_RIGHT | kHksCellFormat);
    pDC->SetTextColor(oldText);
  }
  pDC->SelectObject(old);
  pDC->SetBkMode(oldMode);
}

void CTickQuoteHKModule_1Wnd::DrawAll(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  CColorScheme* scheme = GetScheme();
  pDC->FillSolidRect(&client, GetSchemeColor(scheme, kHksSlotBack));
  // With a scroll bar the right margin is 19: the bar's 16 pixels and the usual 3.
  CRect content(client.left + 3, client.top + 3, client.right - (NeedsScrolling() ? 19 : 3),
                client.bottom - 6);
  // In a tiny window the margins would turn the rect inside out; it is cut to zero size instead.
  if (content.right < content.left) content.right = content.left;
  if (content.bottom < content.top) content.bottom = content.top;
  pDC->FillSolidRect(&content, GetSchemeColor(scheme, kHksSlotBack));
  DrawRows(pDC, content);
  // Drawn last, so the rows cannot paint over the frame.
  DrawModuleFrame(pDC, client);
}

void CTickQuoteHKModule_1Wnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetScheme() || !GetSafeHwnd() || !GetPaneHost()) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* target = buffer ? buffer : pDC;
  DrawAll(target);
  // Cleared here and not in DrawAll, so FillBackground can draw the rows without using up the
  // pending "--" paint.
  m_bReloadPending = FALSE;
  if (!buffer) return;
  CRect clip;
  pDC->GetClipBox(&clip);
  if (clip.IsRectEmpty()) clip = client;
  pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
              SRCCOPY);
}

void CTickQuoteHKModule_1Wnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  if (!pDC || !GetScheme() || !GetSafeHwnd() || !GetPaneHost()) return;
  DrawAll(pDC);
  // The bar is a child window that DrawAll does not draw, so its picture is added to the given DC
  // separately.
  if (!NeedsScrolling() || !m_ScrollBar || !m_ScrollBar->GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  // Moves the origin to the bar's place for the call: a width of 216 and a factor of 1 shift it by
  // 200. OffsetViewportOrg returns the previous origin, which is put back afterwards.
  const CPoint old = pDC->OffsetViewportOrg(nOffsetFactor * (client.Width() - kScrollWidth), 0);
  m_ScrollBar->Printing(pDC);
  pDC->SetViewportOrg(old);
}
