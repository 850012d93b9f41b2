// The bid/ask detail table's dealer boards and broker queue: the dealer quotes of emerging
// stocks (symbol type 12) and of posted quotes (type 27) as cards in two columns, and the Hong
// Kong broker queue (type 16 of the Hong Kong sub types) level by level.
#include <algorithm>
#include <cstdio>

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "qo/tick/TickBADealer.h"
#include "qo/tick/TickBATableCells.h"
#include "qo/tick/TickBATableWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

constexpr int kDpEmergingType = 12;
constexpr int kDpPostedType = 27;
constexpr int kDpPostedKind = INFO_POSTED_DEALERS;
constexpr int kDpEmergingKind = 1;
// The side field holds a character code, so it is compared with '0' (48) and not with the number
// 0.
constexpr int kDpSideLeft = '0';
constexpr int kDpScrollWidth = 16;
constexpr int kDpPostedInset = 21;
constexpr int kDpBarMin = 30;
constexpr UINT kDpBidText = 39007;
constexpr UINT kDpAskText = 39008;
constexpr UINT kDpBidVolText = 39011;
constexpr UINT kDpAskVolText = 39012;
constexpr UINT kDpInnerText = 39110;
constexpr UINT kDpOuterText = 39111;
constexpr UINT kDpBrokerText = 39131;
constexpr UINT kDpQueueNumberTitle = 47359;
constexpr UINT kDpQueueNameTitle = 47360;
// The display kind of a queue level's order count.
constexpr int kDpQueueCountKind = 72;
constexpr UINT kDpTextFlags = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
// Card texts sit at the top of their line, because a card cut off at the bottom of the area would
// otherwise have its text shifted by vertical centring.
constexpr UINT kDpCardFlags = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS;

}  // namespace

// ---- Building ----

void CTickBATableWnd::RegisterInfoData(CStockKey* pKey) {
  // The kinds asked for here must match the ones BuildDealerQuotes sets on its quotes:
  // ResolveTexts looks a dealer's code up in the records of the quote's own kind.
  if (!pKey) return;
  const int type = pKey->GetSymbolType();
  if (type == kDpEmergingType) CStockKey::AddInfoData(kDpEmergingKind);
  if (type == kDpPostedType) CStockKey::AddInfoData(kDpPostedKind);
  // The brokers' names of the queue: loaded with the program's information kinds, asked again
  // here while the engine has not served them yet.
  if (type == 16 && IsQueueSubType(pKey->GetSubType())) CStockKey::AddInfoData(INFO_HK_BROKERS);
}

// Reads the whole dealer series again and deals it out to the two side arrays by the side field.
// FALSE means there is no key; an empty series is a success with both counts at 0. The drawing
// code reads the arrays only up to the counts, so entries beyond them may hold old quotes.
BOOL CTickBATableWnd::BuildDealerQuotes() {
  m_nLeftDealerCount = m_nRightDealerCount = 0;
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  const int type = key->GetSymbolType();
  const int kind = type == kDpPostedType ? kDpPostedKind : kDpEmergingKind;
  const int n = key->GetTickCurrentIndex(TICK_DEALER_QUOTES);
  if (n < 1) return TRUE;
  // Each side holds 20 quotes; a longer series keeps its first 20 of each side.
  for (int i = 0; i < ba_dealer::kMaxDealers; ++i) {
    m_leftDealers[i].Reset();
    m_leftDealers[i].SetKind(kind);
    m_rightDealers[i].Reset();
    m_rightDealers[i].SetKind(kind);
  }
  // The unit belongs to the symbol, so one read serves all its quotes. With a unit of 1000, 3 lots
  // and 500 odd shares give (3 x 1000 + 500) / 1000 = 3.5 lots.
  const int unit = key->GetField(FIELD_SYMBOL_UNIT);
  std::string code;
  for (int i = 0; i < n; ++i) {
    key->GetTickFieldString(TICK_DEALER_QUOTES, i, FIELD_BROKER_CODE, code);
    double volume = 0;
    // Emerging stocks trade odd shares, which are folded into the volume. A quote refused here is
    // skipped before it takes a slot, so the cards of its side stay without a gap.
    if (type == kDpEmergingType) {
      if (!ba_dealer::DealerVolume(key->GetTickField(TICK_DEALER_QUOTES, i, FIELD_BROKER_VOLUME),
                                   key->GetTickField(TICK_DEALER_QUOTES, i, FIELD_ODD_VOLUME), unit,
                                   &volume))
        continue;
    } else {
      const int lots = key->GetTickField(TICK_DEALER_QUOTES, i, FIELD_BROKER_VOLUME);
      // A missing volume counts as 0. The marker value itself would end up in the card and in the
      // side's total.
      volume = lots == FIELD_NO_VALUE ? 0 : lots;
    }
    const int price = key->GetTickField(TICK_DEALER_QUOTES, i, FIELD_LAST_PRICE);
    const int side = key->GetTickField(TICK_DEALER_QUOTES, i, FIELD_BROKER_SIDE);
    // Any side other than '0', a missing one included, goes to the right. A quote for a full left
    // side is dropped and does not spill over to the right.
    if (side == kDpSideLeft) {
      if (m_nLeftDealerCount < ba_dealer::kMaxDealers)
        m_leftDealers[m_nLeftDealerCount++].Fill(code, volume, price);
    } else if (m_nRightDealerCount < ba_dealer::kMaxDealers) {
      m_rightDealers[m_nRightDealerCount++].Fill(code, volume, price);
    }
  }
  // The texts are looked up by the dealer's code, so this has to follow Fill. Running it after the
  // loop limits the lookups to the quotes that were kept.
  for (int i = 0; i < m_nLeftDealerCount; ++i) m_leftDealers[i].ResolveTexts(key, TRUE);
  for (int i = 0; i < m_nRightDealerCount; ++i) m_rightDealers[i].ResolveTexts(key, TRUE);
  return TRUE;
}

// Refreshes the tick list, loads the queue and works out the row layout that DrawBrokerQueue
// paints from. The row lists are cleared first, so every early FALSE leaves a layout of no rows.
BOOL CTickBATableWnd::BuildBrokerQueue() {
  m_leftQueueRows.clear();
  m_rightQueueRows.clear();
  m_queueRows.clear();
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  const std::vector<int> series = GetTickSeriesList();
  if (series.empty()) {
    m_queueData.Clear();
    return FALSE;
  }
  const int list = series.front();
  key->GetTickCurrentIndex(list);
  // The dealer list and the lists from the Hong Kong queue up to 31 are refreshed through the call
  // for non-sequential ticks; other lists take the ordinary update. Either one comes before Load,
  // which reads what the key then holds.
  if (list == TICK_DEALER_QUOTES || (list >= TICK_HK_BROKER_QUEUE && list <= 31))
    key->UpdateNotsequenceTick(list);
  else
    key->UpdateTick(list, 0, 0);
  if (!m_queueData.Load(key, TICK_DEALER_QUOTES)) return FALSE;
  // Both sides share one row grid, so the deeper side sets the number of levels. A side without a
  // level counts 0 brokers there.
  const int levels = std::max(m_queueData.LevelCount(0), m_queueData.LevelCount(1));
  for (int i = 0; i < levels; ++i) {
    const UINT left = static_cast<UINT>(m_queueData.RowCount(i, 0));
    const UINT right = static_cast<UINT>(m_queueData.RowCount(i, 1));
    m_leftQueueRows.push_back(left);
    m_rightQueueRows.push_back(right);
    // The larger side sets the height of the level, which keeps the price rows of both sides level
    // with each other. With 5 brokers on the left and 8 on the right the level takes 8 + 2 = 10
    // rows, and the left side leaves its last 3 blank.
    m_queueRows.push_back(std::max(left, right));
  }
  return TRUE;
}

// Adds up the quotes that were kept: those past the 20 of a side or left out for their unit are
// not in the totals.
void CTickBATableWnd::SumDealerVolumes(double* pLeft, double* pRight) const {
  *pLeft = *pRight = 0;
  for (int i = 0; i < m_nLeftDealerCount; ++i) *pLeft += m_leftDealers[i].GetVolume();
  for (int i = 0; i < m_nRightDealerCount; ++i) *pRight += m_rightDealers[i].GetVolume();
}

// ---- Helpers ----

int CTickBATableWnd::ScrollTop() const {
  // The position counts cards on the dealer boards and table rows in the queue. Before the scroll
  // bar has a window the list starts at its top.
  if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd()) return 0;
  // The result is used directly as an index into the quote arrays, so it must not be negative.
  return std::max(m_pScrollBar->GetScrollPos(), 0);
}

// Draws one text in the given mode font and scheme colour slot and puts font, colour and
// background mode back afterwards. Empty text or a rectangle without width draws nothing; callers
// rely on that when a cell has been squeezed away. The rectangle is a copy, since DrawText takes
// it by address.
void CTickBATableWnd::DrawSlotText(CDC* pDC, int nFont, const std::string& text, CRect rc,
                                   UINT nFlags, int nSlot) {
  CTickModeData* mode = GetModeData();
  if (!mode || text.empty() || rc.right <= rc.left) return;
  CFontRef* font = mode->GetFont(nFont);
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), nSlot));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(text, &rc, nFlags);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  if (oldFont) pDC->SelectObject(oldFont);
}

// ---- Emerging stocks ----

void CTickBATableWnd::MeasureQuoteColumns(CDC* pDC) {
  // Widths only grow here, so the caller has to zero m_colWidth first or a column would keep the
  // width of an earlier, longer value. Labels are measured in font 0 and values in font 1, and
  // labels count even without a key.
  CStockKey* key = GetStockKey();
  static constexpr UINT kLabels[4] = {kDpBidText, kDpBidVolText, kDpAskText, kDpAskVolText};
  static constexpr int kQuoteFields[4] = {FIELD_BID_PRICE1, FIELD_BID_VOLUME1, FIELD_ASK_PRICE1,
                                          FIELD_ASK_VOLUME1};
  std::string text;
  for (int c = 0; c < 4; ++c) {
    m_colWidth[c] = std::max(m_colWidth[c], TextWidth(pDC, 0, win::LoadStringText(kLabels[c])));
    if (!key) continue;
    key->GetFieldString(kQuoteFields[c], text);
    m_colWidth[c] = std::max(m_colWidth[c], TextWidth(pDC, 1, text));
  }
}

// Stacks the optional header line, the best quote rows and the cards from top to bottom. The
// columns are measured first because DrawBestQuoteRow lays them out from m_colWidth.
void CTickBATableWnd::DrawDealerTable(CDC* pDC, CRect table, BOOL bHeaderLine) {
  CTickModeData* mode = GetModeData();
  if (!mode || !GetStockKey()) return;
  std::fill(std::begin(m_colWidth), std::end(m_colWidth), 0);
  MeasureQuoteColumns(pDC);
  const int t = CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  const int d = RowHeightDigit(pDC);
  const int h = RowHeightTall(pDC);
  if (bHeaderLine) {
    // Without room for the full header line nothing of the table is drawn.
    if (table.top + h > table.bottom) return;
    DrawDealerHeaderLine(pDC,
                         CRect(table.left, table.top, table.right - kDpScrollWidth, table.top + h));
    table.top += h;
  }
  // In display mode two no room is kept for the scroll bar and the columns run 2 pixels past the
  // table's edge; otherwise they stop 16 pixels short of it.
  const int right = IsFrameDispModeTwo(this) ? table.right + 2 : table.right - kDpScrollWidth;
  const CRect columns(table.left, table.top, right, table.bottom);
  DrawBestQuoteRow(pDC, columns, table.top);
  // The cards start below the label row (t) and the digit row (d) that DrawBestQuoteRow fills; a
  // change of its heights has to be made here as well.
  DrawDealerQuotes(pDC, CRect(table.left, table.top + t + d, right, table.bottom));
}

void CTickBATableWnd::DrawBestQuoteRow(CDC* pDC, const CRect& table, int top) {
  const int t = CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  const int d = RowHeightDigit(pDC);
  int gap = 0;
  // One layout serves both rows. Passing the same gap and uniform width to both ColumnRects calls
  // puts each value under its label.
  const int uniform = ba_table::LayoutColumns(m_colWidth, table.left, table.right, &gap);
  static constexpr int kLabelIds[4] = {17, 22, 27, 32};
  static constexpr int kValueFields[4] = {FIELD_BID_PRICE1, FIELD_BID_VOLUME1, FIELD_ASK_PRICE1,
                                          FIELD_ASK_VOLUME1};
  std::vector<CRect> labels = ColumnRects(table, top, t, m_colWidth, 4, gap, uniform, nullptr);
  for (int c = 0; c < 4; ++c) DrawLabelCell(pDC, labels[c], table, kLabelIds[c], 2, FALSE, FALSE);
  std::vector<CRect> values = ColumnRects(table, top + t, d, m_colWidth, 4, gap, uniform, nullptr);
  for (int c = 0; c < 4; ++c)
    DrawValueCell(pDC, values[c], table, kValueFields[c], 2, FALSE, FALSE, FALSE, 0);
}

// Lays out from left to right the inner text, percentage a, the ratio bar, the outer text and
// percentage b. x is the running left edge, and each part must be drawn before x moves past it.
void CTickBATableWnd::DrawDealerHeaderLine(CDC* pDC, const CRect& rc) {
  CStockKey* key = GetStockKey();
  if (!key || rc.IsRectEmpty()) return;
  // The line reaches one pixel below rc, into the area that DrawDealerTable paints afterwards.
  CRect line(rc.left, rc.top, rc.right, rc.bottom + 1);
  pDC->FillSolidRect(&line, GetSchemeColor(GetScheme(), 20));
  std::string a, b, ratio;
  key->GetFieldString(FIELD_BUY_RATIO, ratio);
  // A ratio of 62.50 puts 37.50 beside the inner text and the ratio itself beside the outer one.
  // Without trades both stay empty and take no width.
  ba_dealer::RatioTexts(key->GetTickCurrentIndex(TICK_TRADES) > 0, m_tradeSplit, ratio, &a, &b);
  const int h = TextWidth(pDC, 0, "0") / 2;
  const std::string inner = win::LoadStringText(kDpInnerText);
  const std::string outer = win::LoadStringText(kDpOuterText);
  const int w1 = TextWidth(pDC, 0, inner);
  // Both percentages get the width of the wider one, so the bar's place does not depend on which
  // of them is longer.
  const int v = std::max(TextWidth(pDC, 1, a), TextWidth(pDC, 1, b));
  const int t = CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  int x = line.left;
  // Draws one text at x, cut at the right end of the line; a part that would start beyond the end
  // is left out. The text comes by value because the fitting may change it, and the font is
  // selected for that fitting, as DrawSlotText selects its own.
  auto part = [&](int width, int font, std::string text, int slot) {
    if (x >= line.right) return;
    CRect cell(x, line.top, std::min(x + width, line.right), line.bottom);
    CTickModeData* mode = GetModeData();
    CFontRef* f = mode ? mode->GetFont(font) : nullptr;
    CFont* oldFont = f && f->GetFont() ? pDC->SelectObject(f->GetFont()) : nullptr;
    FitCellText(pDC, &text, cell, font == 1);
    if (oldFont) pDC->SelectObject(oldFont);
    DrawSlotText(pDC, font, text, cell, kDpTextFlags, slot);
  };
  part(w1 + h, 0, inner, 29);
  x += w1 + h;
  part(2 * h + v, 1, a, 29);
  x += 2 * h + v;
  // The bar takes what the right-hand texts leave, counting the outer text as wide as the inner
  // one. For a line from 0 to 300 with h = 4, w1 = 40 and v = 50, x is 102 here and the bar gets
  // 300 - 102 - 102 = 96. Then come a gap of 8, the outer part of 44 and b's 50, which end exactly
  // at 300. On a narrow line the bar keeps 30 and the later parts are cut.
  const int barWidth = std::max(kDpBarMin, line.right - x - (3 * h + w1 + v));
  if (x < line.right) {
    const CRect bar(x, line.top + 2, std::min(x + barWidth, line.right), line.top + t);
    double day[3] = {0, 0, 0};
    double recent[3] = {0, 0, 0};
    // The split holds two pairs, the day's in 0 and 1 and the recent one in 2 and 3. They go into
    // the outer elements, and the middle one stays 0. Negative entries count as 0, and a shorter
    // split gives an all-zero bar.
    if (m_tradeSplit.size() >= 4) {
      day[0] = std::max(m_tradeSplit[0], 0);
      day[2] = std::max(m_tradeSplit[1], 0);
      recent[0] = std::max(m_tradeSplit[2], 0);
      recent[2] = std::max(m_tradeSplit[3], 0);
    }
    if (!bar.IsRectEmpty())
      CInOutVolume::DrawInOutRatioBar(pDC, GetScheme(), std::string(), std::string(), day, recent,
                                      FALSE, nullptr, bar, FALSE, 1);
  }
  x += barWidth + 2 * h;
  const int w2 = TextWidth(pDC, 0, outer);
  part(w2 + h, 0, outer, 28);
  x += w2 + h;
  part(v, 1, b, 28);
}

// Paints an emerging stock's card in three lines: code and volume, then one extra text on each of
// the next two. The slots depend on side plus index, so neighbouring cards differ both across and
// down, and a card keeps its colours while the list scrolls.
void CTickBATableWnd::DrawDealerCard(CDC* pDC, const CRect& card, const DealerQuote& quote,
                                     int nSide, int nIndex) {
  CColorScheme* scheme = GetScheme();
  const ba_dealer::BoxSlots slots = ba_dealer::BoxSlotsOf(nSide, nIndex);
  pDC->FillSolidRect(&card, GetSchemeColor(scheme, slots.fill));
  CBrush frame(GetSchemeColor(scheme, slots.frame));
  pDC->FrameRect(&card, &frame);
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(scheme, slots.back));
  CRect inside = card;
  inside.DeflateRect(1, 1);
  const int t = CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  const int d = RowHeightDigit(pDC);
  // The first line holds a text in font 0 and one in font 1, so it takes the taller of the two
  // heights.
  const int h = std::max(t, d);
  std::string texts[DealerQuote::kCardTexts];
  CStockKey* key = GetStockKey();
  quote.GetCardTexts(texts, TRUE, key);
  const CRect line1(inside.left, inside.top, inside.right, inside.top + h);
  const int w0 = TextWidth(pDC, 0, texts[0]);
  const int w3 = TextWidth(pDC, 1, texts[3]);
  DrawSlotText(pDC, 0, texts[0], line1, kDpCardFlags, 21);
  if (w0 + w3 <= line1.Width())
    DrawSlotText(pDC, 1, texts[3], CRect(line1.right - w3, line1.top, line1.right, line1.bottom),
                 kDpCardFlags, 21);
  const CRect line2(inside.left, line1.bottom, inside.right, line1.bottom + t);
  DrawSlotText(pDC, 0, texts[1], line2, kDpCardFlags, 21);
  // The frame takes 2 pixels of the card's height and the card may be cut at the area's bottom, so
  // the last line is held within the inside.
  const CRect line3(inside.left, line2.bottom, inside.right,
                    std::min(line2.bottom + d, inside.bottom));
  DrawSlotText(pDC, 1, texts[2], line3, kDpCardFlags, 21);
  pDC->SetBkColor(oldBack);
}

// Draws both columns from the same scroll position. A side with fewer quotes than that position
// stays empty, and the last visible card is cut at the bottom of the area.
void CTickBATableWnd::DrawDealerQuotes(CDC* pDC, const CRect& area) {
  const int t = CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  const int d = RowHeightDigit(pDC);
  // This is the sum of the three line heights in DrawDealerCard and has to change with them. The
  // check against 0 below also keeps the loop moving down, since top advances by this height.
  const int cardHeight = d + t + std::max(t, d);
  if (cardHeight <= 0 || area.IsRectEmpty()) return;
  const int mid = area.left + area.Width() / 2;
  const CRect halves[2] = {CRect(area.left, area.top, mid, area.bottom),
                           CRect(mid, area.top, area.right, area.bottom)};
  const int first = ScrollTop();
  for (int side = 0; side < 2; ++side) {
    const DealerQuote* quotes = side == 0 ? m_leftDealers : m_rightDealers;
    const int count = side == 0 ? m_nLeftDealerCount : m_nRightDealerCount;
    for (int i = first, top = area.top; i < count && top < area.bottom; ++i, top += cardHeight)
      DrawDealerCard(pDC,
                     CRect(halves[side].left, top, halves[side].right,
                           std::min(top + cardHeight, area.bottom)),
                     quotes[i], side, i);
  }
}

// ---- Posted quotes ----

void CTickBATableWnd::MeasurePostedHeader(CDC* pDC) {
  // Needs the quotes already built, as the totals are summed from them. The widths are stored by
  // side, three each: the broker text, the slashed bid or ask text, and the total, so side 1 uses
  // 3 to 5.
  double totals[2] = {0, 0};
  SumDealerVolumes(&totals[0], &totals[1]);
  const std::string broker = win::LoadStringText(kDpBrokerText);
  for (int side = 0; side < 2; ++side) {
    char total[64];
    std::snprintf(total, sizeof total, "%.0f", totals[side]);
    m_postedHeaderWidth[3 * side] = TextWidth(pDC, 0, broker);
    m_postedHeaderWidth[3 * side + 1] =
        TextWidth(pDC, 0, "/" + win::LoadStringText(side == 0 ? kDpBidText : kDpAskText));
    m_postedHeaderWidth[3 * side + 2] = TextWidth(pDC, 1, total);
  }
}

// Measures, then draws the header, then the cards. If the header does not fit, nothing is drawn;
// if it fills the table exactly, the cards are left out.
void CTickBATableWnd::DrawPostedQuoteBoard(CDC* pDC, CRect table) {
  if (!pDC || !GetModeData() || !GetStockKey()) return;
  std::fill(std::begin(m_postedHeaderWidth), std::end(m_postedHeaderWidth), 0);
  MeasurePostedHeader(pDC);
  const int h = RowHeightTall(pDC);
  if (table.top + h > table.bottom) return;
  DrawPostedHeader(pDC, CRect(table.left, table.top, table.right, table.top + h));
  if (table.top + h < table.bottom)
    DrawPostedCards(pDC, CRect(table.left, table.top + h, table.right, table.bottom));
}

void CTickBATableWnd::DrawPostedHeader(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(&rc, GetSchemeColor(GetScheme(), 20));
  // DrawPostedCards takes off the same inset and halves the width the same way, which keeps each
  // heading above its own column.
  const int right = IsFrameDispModeTwo(this) ? rc.right : rc.right - kDpPostedInset;
  const int mid = rc.left + (right - rc.left) / 2;
  double totals[2] = {0, 0};
  SumDealerVolumes(&totals[0], &totals[1]);
  const std::string broker = win::LoadStringText(kDpBrokerText);
  // A text wider than its place shows only where the place holds the least of it.
  auto fitted = [&](const std::string& text, int font, const CRect& cell, const char* least) {
    if (TextWidth(pDC, font, text) <= cell.Width()) return text;
    // With a text 80 wide and a least text of 24, a cell of 50 gets the whole text, which the
    // ellipsis flag then shortens, while a cell of 20 gets nothing.
    return cell.Width() >= TextWidth(pDC, font, least) ? text : std::string();
  };
  for (int side = 0; side < 2; ++side) {
    const int left = side == 0 ? rc.left : mid;
    // Each half ends 4 pixels early, so the left total does not touch the heading of the right
    // half.
    const int halfRight = (side == 0 ? mid : right) - 4;
    const CRect first(left, rc.top, std::min(left + m_postedHeaderWidth[3 * side], halfRight),
                      rc.bottom);
    DrawSlotText(pDC, 0, fitted(broker, 0, first, "國國"), first,
                 DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, 91);
    const std::string label = "/" + win::LoadStringText(side == 0 ? kDpBidText : kDpAskText);
    const CRect second(first.right, rc.top,
                       std::min(first.right + m_postedHeaderWidth[3 * side + 1], halfRight),
                       rc.bottom);
    DrawSlotText(pDC, 0, fitted(label, 0, second, "/國國"), second, kDpTextFlags, 91);
    char total[64];
    std::snprintf(total, sizeof total, "%.0f", totals[side]);
    // The total is set against the right end but gives way to the label. With the end at 196 and a
    // width of 40 it starts at 156; a label ending at 170 moves the start to 172. When the label
    // leaves no room the rectangle has no positive width and no total appears.
    const CRect third(std::max(second.right + 2, halfRight - m_postedHeaderWidth[3 * side + 2]),
                      rc.top, halfRight, rc.bottom);
    DrawSlotText(pDC, 1, fitted(total, 1, third, "國..."), third,
                 DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, 91);
  }
}

// Paints each quote as a two-line card: the name above, with the price on the left and the volume
// on the right below. Index, scroll position and colours work as in DrawDealerQuotes.
void CTickBATableWnd::DrawPostedCards(CDC* pDC, const CRect& rcArea) {
  const int t = CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  const int d = RowHeightDigit(pDC);
  // The 2 added pixels are the frame's top and bottom edge, so both lines keep their full height
  // inside it.
  const int cardHeight = t + d + 2;
  CRect area = rcArea;
  if (!IsFrameDispModeTwo(this)) area.right -= kDpPostedInset;
  if (area.IsRectEmpty()) return;
  const int mid = area.left + area.Width() / 2;
  const CRect halves[2] = {CRect(area.left, area.top, mid, area.bottom),
                           CRect(mid, area.top, area.right, area.bottom)};
  CColorScheme* scheme = GetScheme();
  CStockKey* key = GetStockKey();
  const int first = ScrollTop();
  for (int side = 0; side < 2; ++side) {
    const DealerQuote* quotes = side == 0 ? m_leftDealers : m_rightDealers;
    const int count = side == 0 ? m_nLeftDealerCount : m_nRightDealerCount;
    for (int i = first, top = area.top; i < count && top < area.bottom; ++i, top += cardHeight) {
      const CRect card(halves[side].left, top, halves[side].right,
                       std::min(top + cardHeight, area.bottom));
      const ba_dealer::BoxSlots slots = ba_dealer::BoxSlotsOf(side, i);
      pDC->FillSolidRect(&card, GetSchemeColor(scheme, slots.fill));
      CBrush frame(GetSchemeColor(scheme, slots.frame));
      pDC->FrameRect(&card, &frame);
      CRect inside = card;
      inside.DeflateRect(1, 1);
      // These quotes carry the posted kind, so the order is name, volume, price text and an empty
      // text, unlike the order an emerging stock's card gets.
      std::string texts[DealerQuote::kCardTexts];
      quotes[i].GetCardTexts(texts, TRUE, key);
      DrawSlotText(pDC, 0, texts[0], CRect(inside.left, inside.top, inside.right, inside.top + t),
                   kDpCardFlags, 21);
      const CRect line2(inside.left, inside.top + t, inside.right,
                        std::min(inside.top + t + d, inside.bottom));
      const int wPrice = TextWidth(pDC, 1, texts[2]);
      const int wVolume = TextWidth(pDC, 1, texts[1]);
      int textSlot = 27, backSlot = 20;
      quotes[i].GetPriceColourSlots(key, &textSlot, &backSlot);
      const CRect price(line2.left, line2.top, std::min(line2.left + wPrice, line2.right),
                        line2.bottom);
      // Back slot 20 marks a price that is not at a limit, and the card's own fill stays behind
      // it. A limit price gets a box just as wide as its text.
      if (backSlot != 20 && !texts[2].empty())
        pDC->FillSolidRect(&price, GetSchemeColor(scheme, backSlot));
      DrawSlotText(pDC, 1, texts[2], price, kDpCardFlags, textSlot);
      // The price goes first; the volume is added only with at least 2 pixels between them. In a
      // line of 100, a price of 40 allows a volume of up to 58.
      if (wPrice + 2 + wVolume <= line2.Width())
        DrawSlotText(pDC, 1, texts[1],
                     CRect(line2.right - wVolume, line2.top, line2.right, line2.bottom),
                     kDpCardFlags, 21);
    }
  }
}

// ---- Broker queue ----

void CTickBATableWnd::DrawQueueTable(CDC* pDC, CRect table) {
  CTickModeData* mode = GetModeData();
  if (!mode || !GetStockKey()) return;
  const int right = IsFrameDispModeTwo(this) ? table.right + 2 : table.right - kDpScrollWidth;
  const int t = CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  DrawQueueHeader(pDC, CRect(table.left, table.top, right, table.top + t));
  DrawBrokerQueue(pDC, CRect(table.left, table.top + t, right, table.bottom));
}

void CTickBATableWnd::DrawQueueHeader(CDC* pDC, const CRect& rc) {
  static constexpr int kLabelIds[4] = {17, 22, 27, 32};
  // Whole-pixel quarters: a width of 403 gives four cells of 100 and leaves 3 pixels free at the
  // right.
  const int width = rc.Width() / 4;
  for (int c = 0; c < 4; ++c) {
    CRect cell(rc.left + c * width, rc.top, rc.left + (c + 1) * width, rc.bottom);
    cell.DeflateRect(2, 0);
    DrawLabelCell(pDC, cell, rc, kLabelIds[c], 0, FALSE, FALSE);
  }
}

// Paints the background of row r of a level's box: 0 is the title row and r = the number of
// brokers is the last. It leaves the background colour changed; DrawBrokerQueue restores it after
// both sides.
void CTickBATableWnd::DrawQueueRowFrame(CDC* pDC, const CRect& cell, int nLevel, int nSide, int r) {
  CColorScheme* scheme = GetScheme();
  const ba_dealer::BoxSlots slots = ba_dealer::BoxSlotsOf(nLevel, nSide);
  // The frame colour shows where the inside is not filled again: the rows of one level make one
  // framed box.
  pDC->FillSolidRect(&cell, GetSchemeColor(scheme, slots.frame));
  // The side's own broker count is used, not the shared row count, so the box closes under its
  // last broker. With 2 brokers, row 0 shows the top edge, row 1 only the sides and row 2 the
  // bottom edge.
  const CRect inside = ba_dealer::QueueRowInside(cell, r, m_queueData.RowCount(nLevel, nSide));
  pDC->FillSolidRect(&inside, GetSchemeColor(scheme, slots.fill));
  pDC->SetBkColor(GetSchemeColor(scheme, slots.back));
}

void CTickBATableWnd::DrawQueuePriceCell(CDC* pDC, const CRect& cell, int nLevel, int nSide) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode) return;
  CColorScheme* scheme = GetScheme();
  pDC->FillSolidRect(&cell, GetSchemeColor(scheme, 20));
  const int mid = cell.left + cell.Width() / 2;
  std::string price;
  m_queueData.PriceText(key, nLevel, nSide, price);
  // The raw price decides the colours and whether a count is shown, while the text comes from the
  // queue data.
  const int v = key->GetField(nSide == 0 ? FIELD_BID_PRICE1 : FIELD_ASK_PRICE1);
  CRect left(cell.left, cell.top, mid, cell.bottom);
  CFontRef* digit = mode->GetFont(1);
  CFont* oldFont = digit && digit->GetFont() ? pDC->SelectObject(digit->GetFont()) : nullptr;
  FitCellText(pDC, &price, left, TRUE);
  if (oldFont) pDC->SelectObject(oldFont);
  const ba_table::CellColours colours = ba_table::ListPriceColours(
      v == FIELD_NO_VALUE ? 0 : v, key->GetField(FIELD_REF_PRICE), key->GetField(FIELD_UPPER_LIMIT),
      key->GetField(FIELD_LOWER_LIMIT));
  if (colours.limit) {
    // The limit colour covers the text as fitted, not the whole left half, so the box is measured
    // after FitCellText.
    CRect back(left.left, left.top, std::min(left.left + TextWidth(pDC, 1, price), left.right),
               left.bottom);
    pDC->FillSolidRect(&back, GetSchemeColor(scheme, colours.back));
    DrawSlotText(pDC, 1, price, left, kDpTextFlags, colours.text);
    return;
  }
  DrawSlotText(pDC, 1, price, left, kDpTextFlags, colours.text);
  std::string count;
  const int n = m_queueData.CountText(nLevel, nSide, count);
  // An order count without a price is not shown: either one missing turns the text into dashes.
  if (v == 0 || v == FIELD_NO_VALUE || n == FIELD_NO_VALUE) {
    count = "--";
  } else {
    std::string id;
    key->GetID(id);
    // The count is of orders, not shares: it takes no lot size.
    FormatFieldNumber(id, key->GetSymbolType(), key->GetSubType(), &count, n, kDpQueueCountKind,
                      key->GetField(FIELD_PREV_VOLUME), 1, nullptr, FALSE);
  }
  DrawSlotText(pDC, 1, count, CRect(mid + 2, cell.top, cell.right, cell.bottom), kDpTextFlags,
               colours.text);
}

// Walks the shared row grid once for each side and paints the price row, the title row or a broker
// row as QueueRowOf tells. With m_queueRows of 5 and 2 the levels take rows 0 to 6 and 7 to 10, so
// row 8 is the title row of the second level.
void CTickBATableWnd::DrawBrokerQueue(CDC* pDC, const CRect& area) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode || area.IsRectEmpty()) return;
  const int rowHeight = RowHeightTall(pDC);
  if (rowHeight <= 0) return;
  const int mid = area.left + area.Width() / 2;
  const CRect halves[2] = {CRect(area.left, area.top, mid, area.bottom),
                           CRect(mid, area.top, area.right, area.bottom)};
  const std::string numberTitle = win::LoadStringText(kDpQueueNumberTitle);
  const std::string nameTitle = win::LoadStringText(kDpQueueNameTitle);
  // The title is measured in both fonts because the numbers below it are drawn in font 1 and share
  // the left cell.
  const int titleWidth = std::max(TextWidth(pDC, 0, numberTitle), TextWidth(pDC, 1, numberTitle));
  const int nameLeast = TextWidth(pDC, 0, "國");
  const StockInfoArray* brokers = CStockKey::GetInfoArray(INFO_HK_BROKERS);
  const int first = ScrollTop();
  // Stays -1 until a title row is painted. When the view starts among a level's brokers, the rows
  // before the first title are therefore split at the middle. The value is kept when the loop
  // moves on to the ask side.
  int shownTitle = -1;
  const COLORREF oldBack = pDC->GetBkColor();
  for (int side = 0; side < 2; ++side) {
    for (int row = first, top = area.top; top < area.bottom; ++row, top += rowHeight) {
      int level = 0, m = 0;
      if (!ba_dealer::QueueRowOf(m_queueRows, row, &level, &m)) break;
      // The side has fewer levels than the other. Continuing rather than breaking keeps the loop
      // stepping through the shared rows.
      if (level >= m_queueData.LevelCount(side)) continue;
      const CRect cell(halves[side].left, top, halves[side].right,
                       std::min(top + rowHeight, area.bottom));
      if (m == 0) {
        DrawQueuePriceCell(pDC, cell, level, side);
        continue;
      }
      // Counted from the title row, so broker k is on row k + 1. The check below therefore keeps m
      // - 2 within the level's brokers.
      const int r = m - 1;
      // Rows past the side's own brokers stay blank.
      if (r > m_queueData.RowCount(level, side)) continue;
      DrawQueueRowFrame(pDC, cell, level, side, r);
      CRect left, right;
      if (m == 1) {
        shownTitle = titleWidth;
        ba_dealer::QueueSubCells(cell, shownTitle, &left, &right);
        const UINT flags = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
        DrawSlotText(pDC, 0, numberTitle, left, flags, 21);
        DrawSlotText(pDC, 0, nameTitle, right, flags, 21);
        continue;
      }
      const int broker = m_queueData.BrokerNumber(level, side, m - 2);
      // The frame is already painted, so a missing number leaves an empty row and the box stays
      // whole.
      if (broker == FIELD_NO_VALUE) continue;
      ba_dealer::QueueSubCells(cell, shownTitle, &left, &right);
      // The padded text is both shown and looked up: 5 becomes 0005, which matters because the
      // name ranges are compared byte by byte.
      const std::string number = ba_dealer::BrokerNumberText(broker);
      DrawSlotText(pDC, 1, number, left, kDpTextFlags, 21);
      // Where not even one wide character fits, the lookup is skipped and the number stands alone.
      if (right.Width() >= nameLeast)
        DrawSlotText(pDC, 0, ba_dealer::FindBrokerName(brokers, number), right, kDpTextFlags, 21);
    }
  }
  pDC->SetBkColor(oldBack);
}
