/*
 * Turns quote changes into finished ticker lines and queues them for display. AddChange has
 * BuildItem look up the symbol's attributes and format the texts once, so a stored line does not
 * follow later changes of the symbol table. Taking lines through GetNextItem or FillItemWindows
 * uses up the display list but not the history.
 */
#include "qo/ticker/TickerItemStore.h"

#include <algorithm>
#include <cstdio>

#include "QOVProxy/QOVProxy.h"
#include "feed/Fields.h"
#include "qo/base/SymbolChecks.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/NumberText.h"
#include "qo/services/SpreadRuleTable.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "win/Module.h"
#include "win/Time.h"

namespace {

// Marks a missing change; 0 cannot serve, because an unchanged price really has a change of 0.
constexpr int kEmptyValue = static_cast<int>(0x80000000);
constexpr int kAltPriceKind = 17;

}  // namespace

// As nDecimals - d equals the rule's own decimals, the result is those decimals less k, never
// below 0. With 3 decimals and a rule of 2, d is 1: a fixed tick gives 3 - 1 - 1 = 1, band 2 gives
// 3 - 1 - 2 = 0.
int TickerDisplayPrecision(int nDecimals, const CSpreadRule* pEntry, int nPrice) {
  if (!pEntry) return nDecimals;
  const int d = nDecimals - pEntry->nDecimals;
  int k = 0;
  if (pEntry->nFixedTick != 0)
    k = d >= 0 ? d : 0;
  else
    k = pEntry->FindBand(nPrice);
  return std::max(0, nDecimals - d - k);
}

CTickerItem CTickerItemStore::BuildItem(int nSymbolID, const CTickerQuoteChange* pChange) const {
  CTickerItem item;
  item.nSymbolID = nSymbolID;
  CSymbolTableMgr* table = g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  if (!m_pSource || !pChange || !table) return item;

  const std::string symbol = m_pSource->GetSymbolText(nSymbolID);
  table->LookUpSymbolGetInt(SYMQ_KIND, symbol, "", item.nMarketKind);
  table->LookUpSymbolGetInt(SYMQ_SUBTYPE, symbol, "", item.nPriceFlag);
  item.strSymbol = symbol;
  table->LookUpSymbolGetString(SYMQ_NAME, symbol, "", item.strName);

  const int t = pChange->nTime;
  // A time of 0 counts as no time. 34205 gives 34205 / 3600 = 9, 570 % 60 = 30 and 34205 % 60 = 5,
  // so "09:30:05".
  if (t > 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
    item.strTime = text;
  }

  int decimals = 0, stepKind = 0;
  table->LookUpSymbolGetInt(SYMQ_DECIMALS, symbol, "", decimals);
  table->LookUpSymbolGetInt(SYMQ_PRICE_STEP, symbol, "", stepKind);
  const CSpreadRule* step = GetSpreadRuleTable()->Find(stepKind);

  const int price = item.nMarketKind == kAltPriceKind ? pChange->nAltPrice : pChange->nPrice;
  const bool priceValid = IsValidPrice(price, item.nMarketKind, item.nPriceFlag);
  if (priceValid) {
    item.nPrice = price;
    FormatNumberText(price, 10, decimals, TickerDisplayPrecision(decimals, step, price),
                     item.strPrice);
  }

  if (priceValid && IsValidPrice(pChange->nRefPrice, item.nMarketKind, item.nPriceFlag)) {
    const int change = pChange->nPrice - pChange->nRefPrice;
    // The precision is chosen by the price, not by the change, so both texts of a line show the
    // same decimals.
    FormatNumberText(change, 10, decimals, TickerDisplayPrecision(decimals, step, price),
                     item.strChange);
    // An empty change text falls through to the path for a missing change, which also zeroes both
    // values.
    if (!item.strChange.empty()) {
      item.nChange = change;
      item.nValue1 = pChange->nValue1;
      item.nValue2 = pChange->nValue2;
      return item;
    }
  }
  item.nChange = kEmptyValue;
  item.nValue1 = item.nValue2 = 0;
  item.strChange = priceValid ? "--" : "";
  return item;
}

// Dropping before adding keeps the size within the maximum: 10 items become 9, then 10. The loop
// drops several after SetMaximum has lowered the limit; a limit of 0 or less means no bound.
void CTickerItemStore::PushFront(std::list<CTickerItem>& list, const CTickerItem& item) const {
  if (m_nMaximum > 0)
    while (static_cast<int>(list.size()) >= m_nMaximum) list.pop_back();
  list.push_front(item);
}

void CTickerItemStore::AddChange(int nSymbolID, const CTickerQuoteChange* pChange) {
  const CTickerItem item = BuildItem(nSymbolID, pChange);
  PushFront(m_display, item);
  PushFront(m_history, item);
}

void CTickerItemStore::RemoveSymbol(int nSymbolID) {
  auto same = [nSymbolID](const CTickerItem& item) { return item.nSymbolID == nSymbolID; };
  m_display.remove_if(same);
  m_history.remove_if(same);
}

// Leaves item untouched when the list is empty.
int CTickerItemStore::GetNextItem(CTickerItem& item) {
  if (m_display.empty()) return 0;
  item = m_display.front();
  m_display.pop_front();
  return 1;
}

int CTickerItemStore::FillItemWindows(const std::vector<ITickerItemWnd*>& windows) {
  const int n = static_cast<int>(windows.size());
  if (static_cast<int>(m_display.size()) < n) {
    // Copies of the newest history items, as many as the list has room for.
    int room = m_nMaximum - static_cast<int>(m_display.size());
    // With a maximum of 10, one item on display and 3 windows, room is 9, so up to 9 history items
    // are appended. A maximum of 0 leaves no room and nothing is refilled.
    for (auto it = m_history.begin(); it != m_history.end() && room > 0; ++it, --room)
      m_display.push_back(*it);
  }
  int handed = 0;
  for (int i = 0; i < n && !m_display.empty(); ++i) {
    const CTickerItem item = m_display.front();
    m_display.pop_front();
    ++handed;
    // The item has already left the list, so a null window uses it up.
    if (ITickerItemWnd* wnd = windows[static_cast<size_t>(i)]) wnd->SetItem(item);
  }
  return handed > 0 ? 1 : 0;
}

void CTickerItemStore::ResetItemWindows(const std::vector<ITickerItemWnd*>& windows) {
  std::string time;
  UINT notice = kLoggedOutNotice;
  if (QOVIsLogin() && g_pStockMgr) {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond);
    time = text;
    notice = kLoggedInNotice;
  }
  const std::string noticeText = win::LoadStringText(notice);
  for (ITickerItemWnd* wnd : windows)
    if (wnd) wnd->SetIdle(time, noticeText);
}

// Display "A", "B" and history "B", "C" give "A,B,C" and 3. Items without a symbol text are
// skipped.
int CTickerItemStore::GetSymbolList(std::string& out) const {
  out.clear();
  std::vector<std::string> seen;
  auto add = [&](const std::list<CTickerItem>& list) {
    for (const CTickerItem& item : list) {
      if (item.strSymbol.empty()) continue;
      if (std::find(seen.begin(), seen.end(), item.strSymbol) != seen.end()) continue;
      seen.push_back(item.strSymbol);
      out += item.strSymbol;
      out += ',';
    }
  };
  add(m_display);
  add(m_history);
  if (!out.empty()) out.pop_back();
  return static_cast<int>(seen.size());
}
