/*
 * Holds the window's decisions as functions that work on their arguments alone: layout sizes,
 * order checks, cancel selection and the caption text. Orders pass through
 * PrepareQuickTradeOrders, which fills each one, holds it against the quantity limit and then
 * adjusts its time in force. CQuickTradeSendGuard is the part with memory, keeping the last
 * admitted click to refuse a quick repeat.
 */
#include "qo/quicktrade/QuickTradeWnd3Rules.h"

#include "qo/quicktrade/QuickTradeOrderBook.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTypes.h"

namespace {

constexpr int kQtwMarketOrderBit = 0x400;
// The futures safety check's first flag: the single-order quantity limit.
constexpr int kQtwFutureQuantityCheck = 0x01;

bool QtwIsFutOptKind(int nDealType) { return nDealType == DEAL_FUTURE || nDealType == DEAL_OPTION; }

bool QtwEndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int QuickTradeBarHeight(int nSizeMode) {
  switch (nSizeMode) {
    case 0:
      return 80;
    case 1:
      return 75;
    default:
      return 70;
  }
}

// With 1000 by 600, mode 0 and the list shown, the bar takes the top 80, the ladder runs from 0 to
// 700 and the list from 700 to 1000, both down to 600.
QuickTradeWndLayout LayOutQuickTradeWnd(int cx, int cy, int nSizeMode, bool bListShown) {
  QuickTradeWndLayout out;
  const int bar = QuickTradeBarHeight(nSizeMode);
  // The fraction is cut and the ladder takes the rest, so no gap opens: a width of 1005 gives 301
  // to the list and 704 to the ladder.
  const int list = static_cast<int>(cx * 0.3);
  out.bar = CRect(0, 0, cx, bar);
  if (cy <= bar) return out;  // ladder and list get empty rectangles
  if (bListShown) {
    out.ladder = CRect(0, bar, cx - list, cy);
    out.list = CRect(cx - list, bar, cx, cy);
    out.bListPlaced = true;
  } else {
    out.ladder = CRect(0, bar, cx, cy);
  }
  return out;
}

// The list takes 3/10 of the wide frame, which is 3/7 of the narrow one, so the two steps undo
// each other up to rounding: 700 grows to 1000, and 1000 shrinks to 700.
int ProductListToggledWidth(int nFrameWidth, bool bShowing) {
  if (bShowing) return nFrameWidth + nFrameWidth * 3 / 7;
  return nFrameWidth - static_cast<int>(nFrameWidth * 0.3);
}

// The deal kind picks which option word is tested; a kind outside the three groups gives 0 without
// reading one.
int QuickTradeMarketOrderFlag(const COrder* pOrder, const CTradePriceSetting* pSetting) {
  if (!pOrder || !pSetting) return 0;
  int word = -1;
  switch (pOrder->m_nDealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      word = 0;
      break;
    case DEAL_FUTURE:
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      word = 1;
      break;
    case DEAL_HK:
      word = 2;
      break;
    default:
      return 0;
  }
  return (pSetting->GetOption(word) & kQtwMarketOrderBit) ? 1 : 0;
}

// Changes only futures and options market orders that still carry NX_COND_ROD; spreads and other
// conditions stay as they are.
void ApplyMarketTimeInForce(COrder& order, bool bRangeToo) {
  const bool market =
      order.m_nPriceType == NX_PT_MARKET || (bRangeToo && order.m_nPriceType == NX_PT_MARKET_RANGE);
  if (QtwIsFutOptKind(order.m_nDealType) && market && order.m_nCond == NX_COND_ROD)
    order.m_nCond = NX_COND_IOC;
}

// The pointers lead to the book's own orders, so they are good only until the book changes.
std::vector<COrder*> CollectCancelAtPrice(const CQuickTradeOrderBook& book, double dPrice,
                                          int nSide) {
  const QuickTradePriceLevel* level = book.Level(dPrice, nSide);
  if (!level) return {};
  return CQuickTradeOrderBook::LevelOrders(*level, true);
}

std::vector<COrder*> CollectCancelSide(const CQuickTradeOrderBook& book, int nSide) {
  std::vector<COrder*> working = book.Orders(true);
  // NX_SIDE_NONE stands for both sides and returns all the working orders.
  if (nSide == NX_SIDE_NONE) return working;
  // An order stands in the level of its own price and side, so its key is that level's key.
  const std::string tail = std::to_string(nSide).substr(0, 2);
  std::vector<COrder*> out;
  for (COrder* order : working)
    if (QtwEndsWith(CQuickTradeOrderBook::BookKey(order->m_dPrice, order->m_nSide), tail))
      out.push_back(order);
  return out;
}

// Zero means no limit: for other deal kinds, without a safety setting, with the check off or with
// a limit not above zero.
int QuickTradeQuantityLimit(int nDealType, const CTradeSafeSetting* pSafe) {
  if (!pSafe || !QtwIsFutOptKind(nDealType)) return 0;
  if (!(pSafe->m_nFutureCheck & kQtwFutureQuantityCheck) || pSafe->m_nFutureLimit <= 0) return 0;
  return pSafe->m_nFutureLimit;
}

// Stops at the first failure, when earlier orders may already be filled and changed, so the caller
// must drop the whole batch. pOver is set only for a quantity over the limit.
BOOL PrepareQuickTradeOrders(const std::vector<COrder*>& orders,
                             const std::function<BOOL(COrder*)>& fill,
                             const CTradeSafeSetting* pSafe, COrder** pOver, bool bRangeToo) {
  if (pOver) *pOver = nullptr;
  if (orders.empty()) return FALSE;
  for (COrder* order : orders) {
    if (!order || !fill(order)) return FALSE;
    // Checked after the fill, which supplies kind and volume. With a limit of 10, 10 lots pass and
    // 11 do not.
    const int limit = QuickTradeQuantityLimit(order->m_nDealType, pSafe);
    if (limit > 0 && order->m_nVolume > limit) {
      if (pOver) *pOver = order;
      return FALSE;
    }
    ApplyMarketTimeInForce(*order, bRangeToo);
  }
  return TRUE;
}

// A refused click does not renew the time, so the wait runs from the last admitted one. With a
// guard of 500 ms, the same click is refused after 300 ms and admitted after 500; another side,
// type or price list passes at once.
BOOL CQuickTradeSendGuard::Admit(int nSide, int nPriceType, const std::vector<double>& prices,
                                 DWORD dwNow) {
  const bool same = m_bHas && m_nSide == nSide && m_nPriceType == nPriceType && m_prices == prices;
  // Unsigned arithmetic keeps the difference right across the tick count's wrap.
  if (same && dwNow - m_dwAt < m_dwGuardMs) return FALSE;
  m_bHas = true;
  m_nSide = nSide;
  m_nPriceType = nPriceType;
  m_prices = prices;
  m_dwAt = dwNow;
  return TRUE;
}

// Cuts from the first parenthesis on, so "ABC(X)" with mark "K" becomes "ABC(K)", or "ABC" without
// the keyboard. A caption that begins with a parenthesis is not cut, as nothing would be left.
std::string QuickTradeCaptionText(const std::string& caption, bool bKeyboard,
                                  const std::string& mark) {
  std::string text = caption;
  const size_t open = text.find('(');
  if (open != std::string::npos && open != 0) text.erase(open);
  if (bKeyboard) text += "(" + mark + ")";
  return text;
}
