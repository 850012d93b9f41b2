/*
 * Turns order fields into display texts, mapped codes, lot counts and checks. The order texts are
 * built in two stages: a Parts function picks string ids under a bit mask, and JoinParts loads and
 * joins them, so the choice can be examined without loading strings. The lot and date functions
 * are split likewise into a calculation on plain numbers and a wrapper that fetches the live
 * values. Only CheckOrderPriceInState and ApplyOrderDefaults, with the CheckOrderPrice wrapper,
 * change the order they are given.
 */
#include "qo/session/TradeHelpers.h"

#include <cstdlib>
#include <vector>

#include "qo/session/MgrBase.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Module.h"

namespace {

// String resources of the order texts.
enum : UINT {
  IDS_TRADE_KIND_0 = 37276,
  IDS_TRADE_KIND_1 = 37277,
  IDS_TRADE_KIND_2 = 37278,
  IDS_TRADE_KIND_3 = 37369,
  IDS_TRADE_KIND_4 = 38065,
  IDS_COND_F = 37282,
  IDS_COND_I = 37283,
  IDS_COND_R = 37279,
  IDS_STATUS_0 = 50355,
  IDS_STATUS_1 = 50356,
  IDS_STATUS_3 = 50361,
  IDS_TITLE_BUY = 37201,
  IDS_TITLE_SELL = 37202,
};

constexpr int kCondFok = 'F';
constexpr int kCondIoc = 'I';
constexpr int kCondRod = 'R';

// Parts are joined in list order with no space between them; any spacing has to come from the
// loaded strings.
std::string JoinParts(const std::vector<TRADE_TEXT_PART>& parts) {
  std::string out;
  for (const TRADE_TEXT_PART& p : parts) {
    const std::string text = win::LoadStringText(p.nStringId);
    out += p.bParens ? "(" + text + ")" : text;
  }
  return out;
}

// Id 0 means "no text" throughout these builders, so callers can pass an unmatched choice straight
// in and nothing is added.
void Add(std::vector<TRADE_TEXT_PART>& parts, UINT id, bool parens = false) {
  if (id) parts.push_back({id, parens});
}

// A side that is neither buy nor sell gives 0, which Add then leaves out.
UINT SideText(int side, UINT buy, UINT sell) {
  return side == TRADE_SIDE_BUY ? buy : side == TRADE_SIDE_SELL ? sell : 0;
}

UINT ConditionText(int condition) {
  switch (condition) {
    case kCondFok:
      return IDS_COND_F;
    case kCondIoc:
      return IDS_COND_I;
    case kCondRod:
      return IDS_COND_R;
    default:
      return 0;
  }
}

// Orders of kinds 7, 8 and 16 name their side in the kind text.
bool KindHoldsSide(int kind) { return kind == 7 || kind == 8 || kind == 16; }

// Mask bit 1 asks for the kind, 2 for the side and 4 for the market in parentheses. The side is
// left out only when the kind text that already names it is shown too: order type 7 with mask 7
// gives kind and market, but with mask 6 it gives side and market.
std::vector<TRADE_TEXT_PART> Join(const COrder& o, int mask, UINT kind, UINT side, UINT market) {
  std::vector<TRADE_TEXT_PART> parts;
  if (mask & 1) Add(parts, kind);
  if ((mask & 2) && !((mask & 1) && KindHoldsSide(o.m_nOrderType))) Add(parts, side);
  if (mask & 4) Add(parts, market, true);
  return parts;
}

// By this rule 2024 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table directly; GetDateMonthsAgoFrom checks this
// before calling.
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

}  // namespace

std::string GetTradeTypeText(int nTradeKind) {
  switch (nTradeKind) {
    case 0:
      return win::LoadStringText(IDS_TRADE_KIND_0);
    case 1:
      return win::LoadStringText(IDS_TRADE_KIND_1);
    case 2:
      return win::LoadStringText(IDS_TRADE_KIND_2);
    case 3:
      return win::LoadStringText(IDS_TRADE_KIND_3);
    case 4:
      return win::LoadStringText(IDS_TRADE_KIND_4);
    default:
      return {};
  }
}

std::string GetPriceConditionText(int nCondition) {
  const UINT id = ConditionText(nCondition);
  return id ? win::LoadStringText(id) : std::string();
}

// These names are fixed literals, unlike the texts loaded from string resources above. Several
// command ids share one name, so the id cannot be recovered from it.
std::string GetTradeActionName(UINT nCmdId) {
  switch (nCmdId) {
    case 6901:
    case 6905:
    case 6906:
    case 6918:
      return "Cancel";
    case 6902:
      return "Modify";
    case 6904:
    case 6907:
    case 6908:
      return "Order";
    case 6914:
      return "Detail";
    default:
      return "Unknow Trade";
  }
}

// The side comes from the caller, not from the order. Mask bits are 1 for the status, 2 for the
// side and 4 for the price condition. An offset outside 0, 1, 3 and 4 has no status text.
std::vector<TRADE_TEXT_PART> OrderStatusParts(const COrder& order, int nSide, int nMask) {
  UINT status = 0;
  switch (order.m_nOffset) {
    case 0:
      status = IDS_STATUS_0;
      break;
    case 1:
    case 4:
      status = IDS_STATUS_1;
      break;
    case 3:
      status = IDS_STATUS_3;
      break;
  }
  std::vector<TRADE_TEXT_PART> parts;
  if (nMask & 1) Add(parts, status);
  if (nMask & 2) Add(parts, SideText(nSide, IDS_TITLE_BUY, IDS_TITLE_SELL));
  if (nMask & 4) Add(parts, ConditionText(order.m_nCond));
  // Offset 4 shares the status text of offset 1 and is told apart by this extra text in
  // parentheses, which goes last, after side and condition.
  if ((nMask & 1) && order.m_nOffset == 4) Add(parts, IDS_TRADE_KIND_4, true);
  return parts;
}

// An order type not listed leaves the kind out altogether, whereas TradeCaptionParts falls back to
// a general text.
std::vector<TRADE_TEXT_PART> TradeTitleParts(const COrder& order, int nMask, BOOL bSimType) {
  UINT kind = 0;
  switch (order.m_nOrderType) {
    case 5:
      kind = 37204;
      break;
    case 6:
      kind = 37205;
      break;
    case 7:
      kind = 62730;
      break;
    case 8:
      kind = 62731;
      break;
    case 16:
      kind = 62733;
      break;
  }
  UINT market = 0;
  switch (order.m_nTradeType) {
    case 1:
      market = 38082;
      break;
    case 2:
      market = 37147;
      break;
    case 9:
      market = 37207;
      break;
    case 11:
      market = 38080;
      break;
  }
  std::vector<TRADE_TEXT_PART> parts =
      Join(order, nMask, kind, SideText(order.m_nSide, IDS_TITLE_BUY, IDS_TITLE_SELL), market);
  // Bit 8 adds the price condition, but not in the simulated trade type, whatever the mask says.
  if ((nMask & 8) && !bSimType) Add(parts, ConditionText(order.m_nCond));
  return parts;
}

std::vector<TRADE_TEXT_PART> TradeCaptionParts(const COrder& order, int nMask, BOOL bAlternative) {
  // The starting value is the text for every order type not listed below, so a caption with mask
  // bit 1 always has a kind.
  UINT kind = 37153;
  switch (order.m_nOrderType) {
    case 5:
      kind = 37158;
      break;
    case 6:
      kind = 37159;
      break;
    case 7:
      kind = 62730;
      break;
    case 8:
      kind = 62731;
      break;
    case 15:
      kind = 62708;
      break;
    case 16:
      // The alternative wording exists for order type 16 only; the flag has no effect on other
      // types.
      kind = bAlternative ? 62734 : 62732;
      break;
  }
  UINT market = 0;
  switch (order.m_nTradeType) {
    case 1:
      market = 38082;
      break;
    case 2:
      market = 37147;
      break;
    case 9:
      market = 37199;
      break;
    case 11:
      market = 38080;
      break;
  }
  // Trade types 100 to 199 match no case above, so without this test they would have no market
  // text; sub-kind 5 gives them one.
  if (order.m_nTradeType >= 100 && order.m_nTradeType <= 199 && order.m_nSubKind == 5)
    market = 51035;
  // Side texts differ from those of the title. Bit 8 is masked off, as captions carry no price
  // condition.
  return Join(order, nMask & 7, kind, SideText(order.m_nSide, 37143, 37144), market);
}

std::string BuildOrderStatusText(const COrder* pOrder, int nSide, int nMask) {
  return pOrder ? JoinParts(OrderStatusParts(*pOrder, nSide, nMask)) : std::string();
}

std::string BuildTradeTitle(const COrder* pOrder, int nMask) {
  // The trade type setting is read here, so TradeTitleParts itself depends only on its arguments.
  return pOrder ? JoinParts(TradeTitleParts(*pOrder, nMask, DealMgr()->IsTradeSimType(0)))
                : std::string();
}

std::string BuildTradeCaption(const COrder* pOrder, int nMask, BOOL bAlternative) {
  return pOrder ? JoinParts(TradeCaptionParts(*pOrder, nMask, bAlternative)) : std::string();
}

int MapQuantityUnitType(int nMarketKind) {
  switch (nMarketKind) {
    case 0:
    case 5:
      return 1;
    case 1:
    case 2:
    case 3:
    case 6:
      return 2;
    case 4:
      return 3;
    default:
      // No valid unit type is negative, so callers can tell an unlisted market kind from a real
      // one.
      return -1;
  }
}

// The results are bit masks: 1, 16, 32 and 64 are single bits, while 14 is bits 2, 4 and 8
// together. Unlisted kinds such as 3 and 8 give 0, which matches nothing in an AND test.
int MapTradeKindMask(int nKind) {
  switch (nKind) {
    case 0:
    case 4:
    case 5:
    case 6:
      return 1;
    case 1:
    case 2:
    case 7:
      return 14;
    case 9:
    case 10:
      return 16;
    case 11:
      return 32;
    case 12:
      return 64;
    default:
      return 0;
  }
}

int MapTradeMarketType(int nKind, int nFlag) {
  // The symbol type is first reduced to its table kind, so the cases are table kinds and not
  // values of nKind. The flag matters for futures only.
  switch (TableKindOfSymbolType(nKind)) {
    case 1:
      return 0;
    case SYMBOL_KIND_FUTURE:
      return nFlag == 1 ? 6 : 1;
    case SYMBOL_KIND_OPTION:
      return 2;
    case 12:
      return 5;
    case 16:
      return 4;
    default:
      return 99;
  }
}

// Uses the same table kinds and flag rule as MapTradeMarketType but another set of results; a kind
// added to one usually needs a value in the other.
int MapTradeMarketCode(int nKind, int nFlag) {
  switch (TableKindOfSymbolType(nKind)) {
    case 1:
      return 0;
    case SYMBOL_KIND_FUTURE:
      return nFlag == 1 ? 10 : 5;
    case SYMBOL_KIND_OPTION:
      return 6;
    case 12:
      return 9;
    case 16:
      return 100;
    default:
      return 999;
  }
}

int OddQuantityOf(int nTradeType, int nOwnLot, int nSymbolLot, int nMarketLot, int nQuantity) {
  // Trade type 9 takes the symbol's lot, type 1 the market's, all others the order's own. With
  // type 9, a lot of 100 and a quantity of 250, the odd part is 50. An unknown lot size of 0 makes
  // the whole quantity odd and avoids a division by zero.
  const int unit = nTradeType == 9 ? nSymbolLot : nTradeType == 1 ? nMarketLot : nOwnLot;
  return unit > 0 ? nQuantity % unit : nQuantity;
}

int OrderLotsOf(int nTradeType, int nOwnLot, int nSymbolLot, int nMarketLot, int nQuantity) {
  // Trade type 1 divides by the order's own lot size, whatever the odd part was taken with.
  const int unit = nTradeType == 9 ? nSymbolLot : nOwnLot;
  // The odd part is removed before dividing. An own lot of 1000 and quantity 2500 in trade type 0
  // gives (2500 - 500) / 1000 = 2 lots; a unit of 0 or less gives 0 lots.
  return unit > 0
             ? (nQuantity - OddQuantityOf(nTradeType, nOwnLot, nSymbolLot, nMarketLot, nQuantity)) /
                   unit
             : 0;
}

namespace {

// The lot service's lot size of the order's symbol; 0 when it does not know it.
int ServiceLotSize(const COrder& order) {
  int found = 0;
  const int lot = DealMgr()->GetLotSizeObject()->GetLotSize(order.m_strSymbol.c_str(), &found);
  // The found flag decides, not the returned number, so a value returned for an unknown symbol is
  // not used.
  return found ? lot : 0;
}

int MarketLotSize(const COrder& order) {
  return COrderUtil::GetVolUnit(order.m_nDealType, 0, order.m_strSymbol);
}

}  // namespace

int GetOddQuantity(const COrder* pOrder, int nQuantity) {
  if (!pOrder) return 0;
  // Lot sizes are looked up only for the trade type that uses them; the 0 passed otherwise is
  // never read by OddQuantityOf. A type 9 symbol unknown to the service ends up entirely odd.
  const int symbol = pOrder->m_nTradeType == 9 ? ServiceLotSize(*pOrder) : 0;
  const int market = pOrder->m_nTradeType == 1 ? MarketLotSize(*pOrder) : 0;
  return OddQuantityOf(pOrder->m_nTradeType, pOrder->GetVolUnit(), symbol, market, nQuantity);
}

int CalcOrderLots(const COrder* pOrder, int nQuantity) {
  if (!pOrder) return 0;
  // The same lookups as in GetOddQuantity, so for the same order and quantity both functions work
  // from the same lot sizes.
  const int symbol = pOrder->m_nTradeType == 9 ? ServiceLotSize(*pOrder) : 0;
  const int market = pOrder->m_nTradeType == 1 ? MarketLotSize(*pOrder) : 0;
  return OrderLotsOf(pOrder->m_nTradeType, pOrder->GetVolUnit(), symbol, market, nQuantity);
}

int HedgeQuantityFirst(const COrder* pOrder) {
  if (!pOrder) return 0;
  // Quantity A is reduced by the part of C that B does not cover. With A 5, B 3 and C 4 the result
  // is 5 - 4 + 3 = 4; with C 2 it stays 5. There is no lower limit: A 1, B 0 and C 3 give -2.
  return pOrder->m_nQtyB > pOrder->m_nQtyC ? pOrder->m_nQtyA
                                           : pOrder->m_nQtyA - pOrder->m_nQtyC + pOrder->m_nQtyB;
}

int HedgeQuantitySecond(const COrder* pOrder) {
  if (!pOrder) return 0;
  // The mirror of HedgeQuantityFirst with A and B exchanged: A 2, B 5 and C 4 give 5 - 4 + 2 = 3.
  return pOrder->m_nQtyA > pOrder->m_nQtyC ? pOrder->m_nQtyB
                                           : pOrder->m_nQtyB - pOrder->m_nQtyC + pOrder->m_nQtyA;
}

void ApplyOrderDefaults(COrder* pOrder) {
  if (!pOrder) return;
  const int k = pOrder->m_nDealType;
  // Deal types 0 and 5 give 2, types 1, 2, 3 and 6 give 4, and the rest give 3. This is the
  // grouping of MapQuantityUnitType, except that unlisted types get 3 here.
  const int value = k == 0 || k == 5 ? 2 : (k >= 1 && k <= 3) || k == 6 ? 4 : 3;
  // Only -1 counts as unset, and each field is tested by itself, so a value already chosen in one
  // survives while the other is filled.
  if (pOrder->m_nDefault1 == -1) pOrder->m_nDefault1 = value;
  if (pOrder->m_nDefault2 == -1) pOrder->m_nDefault2 = value;
}

void CheckOrderPriceInState(COrder& order, int nMgrState, BOOL& bUseMarketPrice) {
  bUseMarketPrice = FALSE;
  // Deal types 3 and 6 leave with their price untouched, even when it is TRADE_PRICE_NONE.
  if (order.m_nDealType == 3 || order.m_nDealType == 6) return;
  if (order.m_dPrice == 0.0 && (nMgrState == 2 || nMgrState == 3)) bUseMarketPrice = TRUE;
  // This test follows the zero-price test on purpose of order: turning the marker into 0.0 earlier
  // would make an order without a price look like a zero-priced one and switch it to the market
  // price in states 2 and 3.
  if (order.m_dPrice == TRADE_PRICE_NONE) {
    bUseMarketPrice = FALSE;
    order.m_dPrice = 0.0;
  }
}

int MergeOptFutID(const COrder* pOrder, std::string& id, char& side) {
  // A missing order is reported as 105 in the same return value as the merge's own result, with id
  // and side untouched.
  if (!pOrder) return 105;
  int merged = NX_SIDE_NONE;
  const int result =
      COrder::MergeOptFutID(pOrder->m_nDealType, pOrder->m_strSymbol, pOrder->m_nLeg1Side,
                            pOrder->m_strLeg2Symbol, pOrder->m_nLeg2Side, id, merged);
  // Written whatever the result says, so the side has meaning only together with the return value.
  side = static_cast<char>(merged);
  return result;
}

std::string GetTradeSymbolText(const std::string& serviceId, int nMarketKind,
                               const std::string& symbol) {
  if (serviceId.empty() || symbol.empty()) return std::string();
  // A symbol containing a dot is taken as the finished text and needs no lookup.
  if (symbol.find('.') != std::string::npos) return symbol;
  char id[20] = {};
  if (nMarketKind == 1) {
    // For market kind 1 the id is looked for under type 1 first and under type 2 only if that
    // fails; other market kinds make a single call with -1.
    if (!MVGetVexaID(1, symbol.c_str(), id)) MVGetVexaID(2, symbol.c_str(), id);
  } else {
    MVGetVexaID(-1, symbol.c_str(), id);
  }
  // Forces an end to the 20-byte buffer, so at most 19 characters are read; an id still empty
  // after the lookups gives an empty text.
  id[sizeof id - 1] = '\0';
  if (!id[0]) return std::string();
  CStaticKey key;
  std::string text;
  if (key.GetFieldString(id, STATIC_FIELD_TRADE_TEXT, text) != 0) return std::string();
  return text;
}

BOOL CheckOrderPrice(COrder* pOrder, CMgrBase* pTradeMgr, BOOL& bUseMarketPrice) {
  bUseMarketPrice = FALSE;
  if (!pOrder || !pTradeMgr) return FALSE;
  CheckOrderPriceInState(*pOrder, pTradeMgr->GetState(), bUseMarketPrice);
  // TRUE says only that the check was made; whether the market price applies is told by
  // bUseMarketPrice.
  return TRUE;
}

// The answer is more than yes or no: kinds 4 and 5 return 2 and 3 for a match. A null record
// counts as belonging, but a record of another service, or a query without an account, never does.
int IsRecordOfActiveAccount(int nKind, const TRADE_REPORT_FIELDS* pRecord, int nMask,
                            const std::string& activeServiceId, const std::string& account,
                            int nAccountIndex, const TradeMarketFlagFn& marketFlag) {
  if (!pRecord) return TRUE;
  if (account.empty() || nAccountIndex == -1 || pRecord->strServiceId != activeServiceId)
    return FALSE;
  const bool matches = pRecord->strAccount == account && pRecord->nAccountIndex == nAccountIndex;
  switch (nKind) {
    case 0:
      // Kind 0 does not compare the account: status 100 passes when its value is not 0, status 300
      // always passes, and other statuses fail.
      if (pRecord->nStatus == 100) return pRecord->nValue != 0;
      return pRecord->nStatus == 300;
    case 1: {
      // A record of kind 1 with no account passes before the comparison and the market flag are
      // considered.
      if (pRecord->strAccount.empty()) return TRUE;
      if (!matches) return FALSE;
      const int flag =
          marketFlag ? marketFlag(pRecord->nAccountIndex, std::atoi(pRecord->strFlagId.c_str()))
                     : 0;
      // One common bit is enough. Without a marketFlag function the flag is 0 and the record is
      // refused.
      return (nMask & flag) != 0;
    }
    case 2:
    case 3:
      return matches;
    case 4:
      return matches ? 2 : 0;
    case 5:
      return matches ? 3 : 0;
    default:
      return FALSE;
  }
}

BOOL GetDateMonthsAgoFrom(int nYear, int nMonth, int nDay, int nMonths, SYSTEMTIME& out) {
  if (nMonths < 0 || nMonth < 1 || nMonth > 12) return FALSE;
  const int m = nMonths % 12;
  // Whole years are taken off first, then one more if the remaining months reach back past
  // January. From January 2024, 14 months leave m = 2: the year is 2024 - 1 - 1 = 2022 and the
  // month 1 - 2 + 12 = 11.
  const int year = nYear - nMonths / 12 - (m >= nMonth ? 1 : 0);
  // Equality belongs to the borrowing case: 3 months before March would be month 0, and adding 12
  // makes it December of the year before.
  const int month = m >= nMonth ? nMonth - m + 12 : nMonth - m;
  // A day the target month lacks is moved back to its last day: one month before 31 March 2024 is
  // 29 February 2024.
  int day = nDay;
  while (day >= 1 && day > DaysInMonth(year, month)) --day;
  if (day < 1) return FALSE;
  // Written only after every check has passed, so a FALSE leaves out unchanged. The time and the
  // day of the week stay 0.
  out = {};
  out.wYear = static_cast<WORD>(year);
  out.wMonth = static_cast<WORD>(month);
  out.wDay = static_cast<WORD>(day);
  return TRUE;
}

BOOL GetDateMonthsAgo(int nMonths, SYSTEMTIME& out) {
  // Counts from the computer's local date, not UTC, so the result changes at local midnight.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return GetDateMonthsAgoFrom(now.wYear, now.wMonth, now.wDay, nMonths, out);
}
