#include "qo/tick/TickQuoteExWnd.h"

#include <algorithm>
#include <vector>

#include "feed/Fields.h"
#include "qo/quote/ExchangeEntitlement.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickQuoteDraw.h"
#include "qo/tick/TickQuoteFields.h"
#include "qo/tick/TickQuoteLayout.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CTickQuoteExWnd, CTickQuoteWnd)

namespace {

constexpr int kQxStockType = 1;
constexpr int kQxFuturesType = 2;
constexpr int kQxDepthType = 16;
constexpr int kQxTenLevelExchange = 8;
constexpr int kQxPlainRows = 1;
constexpr int kQxDepthQdt = 6;
// Fields the base shows for stocks and in the futures' lower part that this table leaves out.
constexpr int kQxStockDropped[] = {FIELD_INNER_VOLUME, FIELD_OPEN_INTEREST, FIELD_OUTER_VOLUME,
                                   FIELD_QUOTE_LIMIT_UP};
constexpr int kQxUntitled[] = {FIELD_ORDER_COUNT_DIFF, FIELD_QUOTE_LIMIT_UP,
                               FIELD_QUOTE_PRICE_DIFF};

std::vector<int> QxIds(const TickQuoteLayoutEntry& e, int from, int n) {
  return std::vector<int>(e.ids + from, e.ids + from + n);
}

void QxSet(TickQuoteLayoutEntry& e, const std::vector<int>& upper, const std::vector<int>& lower) {
  e = TickQuoteLayoutEntry{};
  std::copy(upper.begin(), upper.end(), e.ids);
  e.nUpperCount = static_cast<int>(upper.size());
  std::copy(lower.begin(), lower.end(), e.ids + kQuoteLowerStart);
  e.nLowerCount = static_cast<int>(lower.size());
}

}  // namespace

CTickQuoteExWnd::CTickQuoteExWnd() { CTickQuoteExWnd::LoadLayoutTable(); }

TickQuoteLayoutTable CTickQuoteExWnd::BuildExLayoutTable() {
  TickQuoteLayoutTable t = GetTickQuoteLayoutTable();
  // Stocks: the base rows less the inner and outer volumes and the two turnover fields.
  {
    TickQuoteLayoutEntry& e = t[kQxStockType];
    std::vector<int> upper = QxIds(e, 0, e.nUpperCount);
    for (int f : kQxStockDropped) upper.erase(std::remove(upper.begin(), upper.end(), f), upper.end());
    QxSet(e, upper, {});
  }
  // Futures: the message field closes the upper part; the lower part without the order-count
  // difference, the last field moved up.
  {
    TickQuoteLayoutEntry& e = t[kQxFuturesType];
    std::vector<int> upper = QxIds(e, 0, e.nUpperCount);
    std::vector<int> lower = QxIds(e, kQuoteLowerStart, e.nLowerCount);
    upper.back() = FIELD_MESSAGE;
    lower.erase(std::remove(lower.begin(), lower.end(), FIELD_ORDER_COUNT_DIFF), lower.end());
    lower.erase(std::remove(lower.begin(), lower.end(), FIELD_MESSAGE), lower.end());
    lower.push_back(FIELD_TRADE_AVG);
    QxSet(e, upper, lower);
  }
  for (int type : {6, 8, 13, 18}) {
    TickQuoteLayoutEntry& e = t[static_cast<size_t>(type)];
    // The base's own difference is shown here as the odd-lot one.
    std::replace(e.ids, e.ids + kQuoteLayoutIds, FIELD_QUOTE_PRICE_DIFF, FIELD_ODD_PRICE_DIFF);
  }
  // Hong Kong depth symbols: the best bid and its volume in the lower part (the best ask stays in
  // the positions after them).
  {
    TickQuoteLayoutEntry& e = t[kQxDepthType];
    e.nLowerCount = 2;
  }
  return t;
}

void CTickQuoteExWnd::LoadLayoutTable() { m_layout = BuildExLayoutTable(); }

std::string CTickQuoteExWnd::GetFieldTitle(int nField) {
  for (int f : kQxUntitled)
    if (f == nField) return std::string();
  return CTickQuoteWnd::GetFieldTitle(nField);
}

BOOL CTickQuoteExWnd::GetQdtType(CStockKey* pKey, int& nQdt) {
  if (!CTickQuoteWnd::GetQdtType(pKey, nQdt)) return FALSE;
  if (pKey->GetSymbolType() == kQxDepthType)
    nQdt = pKey->GetExchID() == kQxTenLevelExchange && HasExchangeEntitlement(kQxTenLevelExchange)
               ? kQxPlainRows
               : kQxDepthQdt;
  return TRUE;
}

int CTickQuoteExWnd::GetFieldValueText(int nField, std::string& text) {
  // The live quote fields, whatever quote view the base window switched to, each read from
  // itself (no trial-match fields).
  return GetTickQuoteValueText(GetStockKey(), nField, 1, text, false);
}

// ---- Drawing: the two-pair parts measured at paint time ----

namespace {
constexpr int kQxSlotBack = 20;
constexpr int kQxGap = 5;
constexpr int kQxLevelRows = 6;
}  // namespace

int CTickQuoteExWnd::DrawAll(CDC* pDC, const CRect& rcTable, const CRect& rcClip) {
  CStockKey* pKey = GetStockKey();
  if (!pDC || !pKey || !IsTickQuoteDrawable(pKey->GetSymbolType())) return 0;
  int qdt = 0;
  if (!GetQdtType(pKey, qdt)) return 0;
  if (m_bRecalc) RecalcLayout();
  if (qdt == 4) {
    DoDrawQDT_123(pDC, rcTable, pKey);
    return qdt;
  }
  if (qdt == 6 || qdt == 7) return CTickQuoteWnd::DrawAll(pDC, rcTable, rcClip);
  const int type = GetTickQuoteLayoutType(pKey->GetSymbolType(), pKey->GetSubType());
  if (type < 0 || type >= kQuoteLayoutTypes) return 0;
  const TickQuoteLayoutEntry& e = m_layout[type];
  const int upperCount = std::min(e.nUpperCount, kUpperCells);
  const bool lowerPart = qdt == 3;
  int widths[4] = {};
  MeasureRowSet(pDC, e.ids, 0, upperCount, widths);
  if (lowerPart) MeasureRowSet(pDC, e.ids, kQuoteLowerStart, e.nLowerCount, widths);
  int gap = kQxGap;
  FitQuoteColumns4(widths, gap, rcTable.Width());
  if (!std::equal(widths, widths + 4, m_lastColW) || m_lastGap[0] != gap) {
    CColorScheme* pScheme = m_pColorTable ? m_pColorTable : GetScheme();
    pDC->FillSolidRect(&rcTable, GetSchemeColor(pScheme, kQxSlotBack));
    std::copy(widths, widths + 4, m_lastColW);
    m_lastGap[0] = gap;
  }
  std::copy(widths, widths + 4, m_colW);
  const int rowH = GetRowHeight();
  int bottom = rcTable.top;
  DrawRowSet(pDC, rcTable, e.ids, 0, upperCount, widths, gap, 0, FALSE, bottom);
  auto rowAt = [&](int top) { return CRect(rcTable.left, top, rcTable.right, top + rowH); };
  if (qdt == 2) {
    const CRect bar = rowAt(rcTable.top + upperCount / 2 * rowH + 4);
    if (bar.bottom <= rcTable.bottom) DrawBar(pDC, bar);
  } else if (qdt == 3) {
    CRect row = rowAt(bottom + 1);
    if (row.bottom <= rcTable.bottom) DrawBar(pDC, row);
    const bool buttons = pKey->GetSymbolType() == 2;
    if (buttons) {
      row = rowAt(row.bottom);
      PlaceViewButtons(row);
    }
    ShowViewButtons(buttons ? TRUE : FALSE);
    CRect lower(rcTable.left, row.bottom, rcTable.right, rcTable.bottom);
    if (lower.Height() >= rowH)
      DrawRowSet(pDC, lower, e.ids, kQuoteLowerStart, e.nLowerCount, widths, gap, 0, FALSE,
                 bottom);
  } else if (qdt == 5) {
    const CRect bar = rowAt(bottom + 1);
    if (bar.bottom <= rcTable.bottom) DrawBar(pDC, bar);
    const CRect levels(rcTable.left, bar.bottom, rcTable.right, rcTable.bottom);
    if (levels.Height() > 0) DrawFiveLevels(pDC, levels, kQxLevelRows, TRUE);
  }
  return qdt;
}

