// The quote list pane's message column: per row symbol the latest market alert message of the
// checked alert lists, with the values of the settings' alert condition filled in, its colour
// and its expiry.
#include <algorithm>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/quote/QuoteTableFont.h"
#include "qo/quotelist/QuoteAlertRules.h"
#include "qo/quotelist/QuoteCueRules.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qo/quotelist/QuotePoolRules.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"
#include "win/TextCase.h"

// Turns the ticks of alert lists into one text per row symbol and keeps it in m_messageMap.
// UpdateAlertMessages goes over the rows on screen for one alert list and asks BuildAlertMessage
// for each symbol; that finds the tick naming the symbol through FindAlertTick and fills in the
// condition values through FormatAlertText. ExpireAlertMessages later blanks the text but leaves
// the record, so its tick value still counts against later ticks. Alert and row keys are only
// looked up in the row pool here, so they have to be in it beforehand.
BOOL CQuotePaneWnd::IsCheckedAlertSymbol(const std::string& id) const {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || id.empty()) return FALSE;
  const auto& ids = s->GetCheckedAlertIDs();
  return std::any_of(ids.begin(), ids.end(),
                     [&](const std::string& a) { return win::CompareNoCase(a, id) == 0; });
}

// The market number is written even when the market has no text; a text id of 0 gives an empty
// string.
std::string CQuotePaneWnd::GetAlertMarketText(const std::string& alertId, int* pMarket) const {
  const quotealert::AlertMarket m = quotealert::GetAlertMarket(alertId);
  if (pMarket) *pMarket = m.market;
  return m.textId ? win::LoadStringText(m.textId) : std::string();
}

BOOL CQuotePaneWnd::GetAlertKind(const std::string& alertId, int* pKind) {
  return quotealert::GetAlertKind(alertId, pKind) ? TRUE : FALSE;
}

// The output is emptied before the null check, so a null key leaves no ticks of an earlier call
// behind.
void CQuotePaneWnd::ReadAlertTicks(CStockKey* pAlertKey, int nTickList,
                                   std::vector<quotealert::AlertTick>& out) {
  out.clear();
  if (!pAlertKey) return;
  // Both updates come before the count is taken, so that the loop reads the refreshed ticks.
  pAlertKey->UpdateQuote();
  pAlertKey->UpdateTick(nTickList, 0, 0);
  // Used as an exclusive bound: a result of 3 reads the ticks 0, 1 and 2.
  const int count = pAlertKey->GetTickCurrentIndex(nTickList);
  for (int i = 0; i < count; ++i) {
    quotealert::AlertTick tick;
    tick.value = pAlertKey->GetTickFieldString(nTickList, i, FIELD_TIME, tick.valueText);
    pAlertKey->GetTickFieldString(nTickList, i, FIELD_ALERT_SYMBOL, tick.symbol);
    out.push_back(std::move(tick));
  }
}

// The market's tick lists are tried in their given order and the first one that names the symbol
// decides; values of different lists are not compared here. Without a match the value behind
// pValue stays untouched.
BOOL CQuotePaneWnd::FindAlertTick(const std::string& symbol, CStockKey* pAlertKey, int* pValue) {
  if (!pAlertKey) return FALSE;
  std::string alertId;
  pAlertKey->GetID(alertId);
  std::vector<quotealert::AlertTick> ticks;
  for (int list : quotealert::GetAlertMarket(alertId).tickLists) {
    ReadAlertTicks(pAlertKey, list, ticks);
    int32_t value = 0;
    if (quotealert::NewestTickNames(ticks, symbol, &value)) {
      if (pValue) *pValue = value;
      return TRUE;
    }
  }
  return FALSE;
}

// The market argument is ignored, since the condition market and the price factor both come from
// the alert id. Without settings data the text stays as it was.
int CQuotePaneWnd::FormatAlertText(std::string& text, const std::string& alertId, int /*nMarket*/,
                                   int nKind, double price) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return 0;
  const quotealert::AlertMarket m = quotealert::GetAlertMarket(alertId);
  return quotealert::FillConditionValues(text, s->GetAlertConditions(), m.conditionMarket, nKind,
                                         m.priceFactor, price);
}

// An empty result stands for every kind of failure, and the tick value is handed out only together
// with a text. Callers therefore test the text, not the value.
std::string CQuotePaneWnd::BuildAlertMessage(const std::string& symbol, CQuoteModeData* pSettings,
                                             const std::string& alertId, int* pValue) {
  if (!pSettings || !m_bShowMessageField || symbol.empty() || alertId.empty()) return {};
  CStockKey* alertKey = PoolKey(kRowPool, alertId);
  CStockKey* rowKey = PoolKey(kRowPool, symbol);
  if (!alertKey || !rowKey) return {};
  int value = 0;
  if (!FindAlertTick(symbol, alertKey, &value)) return {};
  std::string text;
  alertKey->GetName(text);
  // Tested before the market is appended, so a message never consists of the bracketed market
  // alone.
  if (text.empty()) return {};
  int market = -1;
  const std::string marketText = GetAlertMarketText(alertId, &market);
  if (!marketText.empty()) text += "(" + marketText + ")";
  const int32_t tickPrice = rowKey->GetField(FIELD_TICK_VOLUME);
  const int32_t lot = rowKey->GetField(FIELD_LOT_SIZE);
  // INT32_MIN is passed on unmultiplied, whatever the lot. Otherwise 50 with a lot of 1000 gives
  // 50000, and a lot below 1 counts as 1, giving 50. The cast comes before the multiplication,
  // which keeps large products from overflowing an int.
  const double price =
      tickPrice == INT32_MIN ? -2147483648.0 : static_cast<double>(tickPrice) * (lot < 1 ? 1 : lot);
  int kind = 0;
  if (GetAlertKind(alertId, &kind)) FormatAlertText(text, alertId, market, kind, price);
  if (pValue) *pValue = value;
  return text;
}

// Called for one alert list at a time, so several lists compete for the same symbol's record and
// the tick value settles which message stays.
void CQuotePaneWnd::UpdateAlertMessages(CQuoteModeData* pSettings, const std::string& alertId) {
  if (!m_bShowMessageField) {
    m_messageMap.clear();
    return;
  }
  if (!pSettings || alertId.empty() || !m_pStockList) return;
  CStockKey* alertKey = PoolKey(kRowPool, alertId);
  if (!alertKey) return;
  const time_t now = CueNow();
  const int first = std::max(0, pSettings->GetScreenStart());
  // With a start of 95, a limit of 20 and 100 rows, the rows 95 to 99 are handled.
  const int last = std::min(m_nRowCount, first + VisibleRowLimit());
  for (int i = first; i < last; ++i) {
    const int listRow = m_rows[static_cast<size_t>(i)].listRow;
    if (!quotepool::IsListRow(listRow) || listRow >= m_pStockList->GetCount()) continue;
    const std::string symbol = m_pStockList->GetSymbolID(listRow);
    // This iterator is used again after BuildAlertMessage, so that method must not erase from the
    // map.
    auto it = m_messageMap.find(symbol);
    if (!PoolKey(kRowPool, symbol)) {
      if (it != m_messageMap.end()) m_messageMap.erase(it);
      continue;
    }
    int value = -2147483648;
    const std::string text = BuildAlertMessage(symbol, pSettings, alertId, &value);
    // No message from this list does not remove one that another list has set.
    if (text.empty()) continue;
    if (it == m_messageMap.end()) {
      CMessageRecord r;
      r.time = now + 1;
      r.value = value;
      r.active = 1;
      r.colour = GetCueColor(listRow, kMessageField, alertKey, nullptr);
      r.alertId = alertId;
      r.text = text;
      m_messageMap.emplace(symbol, std::move(r));
      m_bWidthDirty = 1;
      continue;
    }
    CMessageRecord& r = it->second;
    // A record blanked by ExpireAlertMessages also ends up here, because its empty text differs
    // from any new message.
    if (win::CompareNoCase(r.text, text) != 0) {
      // An older tick of another list does not replace a newer message.
      if (value >= r.value) {
        r.alertId = alertId;
        r.text = text;
        r.value = value;
        r.time = now + 1;
        r.active = 1;
        r.colour = GetCueColor(listRow, kMessageField, alertKey, nullptr);
      }
      m_bWidthDirty = 1;
    } else if (value >= r.value) {
      // The text is unchanged, so its width, colour and alert id stay, and just the value and the
      // time are renewed.
      r.value = value;
      r.time = now + 1;
      r.active = 1;
    }
  }
}

// A record is blanked when its symbol is found on a visible grid row. Records are not erased,
// which also keeps the loop over the map valid.
void CQuotePaneWnd::ExpireAlertMessages() {
  if (!GetQuoteModeData()) return;
  if (!m_bShowMessageField) {
    m_messageMap.clear();
    return;
  }
  if (!m_pStockList) return;
  const time_t now = CueNow();
  for (auto& [symbol, record] : m_messageMap) {
    if (!quotecue::IsMessageExpired(record.time, now)) continue;
    for (int g = 0; g < static_cast<int>(m_grids.size()); ++g) {
      CQuoteListGridWnd* grid = m_grids[static_cast<size_t>(g)].get();
      for (int r = 0; r < grid->GetVisibleRowCount(); ++r) {
        const int index = grid->GetFirstRow() + r;
        if (index < 0 || index >= m_nRowCount) continue;
        const int listRow = m_rows[static_cast<size_t>(index)].listRow;
        if (!quotepool::IsListRow(listRow) ||
            win::CompareNoCase(m_pStockList->GetSymbolID(listRow), symbol) != 0)
          continue;
        record.active = 0;
        // Without this test an expired record would repaint its cell on every pass.
        if (!record.text.empty()) {
          record.text.clear();
          RedrawFieldCells(g, r, kMessageField);
        }
      }
    }
  }
}

void CQuotePaneWnd::RedrawMessageCells() {
  if (!m_pStockList) return;
  for (int g = 0; g < static_cast<int>(m_grids.size()); ++g) {
    CQuoteListGridWnd* grid = m_grids[static_cast<size_t>(g)].get();
    for (int r = 0; r < grid->GetVisibleRowCount(); ++r) {
      const int index = grid->GetFirstRow() + r;
      if (index < 0 || index >= m_nRowCount) continue;
      const int listRow = m_rows[static_cast<size_t>(index)].listRow;
      if (quotepool::IsListRow(listRow) && listRow < m_pStockList->GetCount() &&
          m_messageMap.count(m_pStockList->GetSymbolID(listRow)))
        RedrawFieldCells(g, r, kMessageField);
    }
  }
}

// Records are kept as long as the column is shown and a stock list is there.
void CQuotePaneWnd::ClearAlertMessages() {
  if (!GetQuoteModeData()) return;
  if (!m_bShowMessageField || !m_pStockList) m_messageMap.clear();
}

// For the message field the result is the width of one digit, the text and 4 more: 7 and 60 give
// 71. The fonts are tested first, so a missing font gives 0 for other fields too.
int CQuotePaneWnd::MeasureMessageWidth(int nField, const std::string& text, bool bDefaultFont) {
  CFontRef* digitFont = bDefaultFont ? GetQuoteTableFont() : m_pDigitFont.get();
  CFontRef* textFont = bDefaultFont ? GetQuoteTableFont() : m_pTextFont.get();
  if (!GetQuoteModeData() || !digitFont || !textFont || !digitFont->GetFont() ||
      !textFont->GetFont())
    return 0;
  if (nField != kMessageField) return 4;
  CSize digit;
  digitFont->MeasureText(digit, nullptr, "8");
  CSize size;
  textFont->MeasureText(size, nullptr, text);
  return digit.cx + size.cx + 4;
}
