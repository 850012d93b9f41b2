#pragma once
// Helpers the order, quick-trade, report and account windows share: texts that label orders,
// the order model's kind numbers mapped onto other components' numbers, lots and hedge
// quantities, the price check before an order goes out, the trade symbol's text, and whether a
// pushed report record belongs to the account in use. They read the trading model's orders
// (COrder): its market type (m_nDealType), trade type, side, order type (the order's kind),
// secondary kind (m_nSubKind), trade kind (the open/close m_nOffset), time in force (the price
// condition), price, default settings and the hedge quantities m_nQtyA to m_nQtyC. Texts come from
// the string resources. UI thread.

#include <functional>
#include <string>
#include <vector>

#include "qoTrade/Order.h"
#include "win/Time.h"
#include "win/Types.h"

class CMgrBase;

constexpr int TRADE_SIDE_BUY = NX_SIDE_BUY;
constexpr int TRADE_SIDE_SELL = NX_SIDE_SELL;
constexpr double TRADE_PRICE_NONE = -2147483648.0;

// ---- Texts (empty for an unknown value) ----
std::string GetTradeTypeText(int nTradeKind);
std::string GetPriceConditionText(int nCondition);
// "Cancel", "Modify", "Order", "Detail" by command id; "Unknow Trade" for any other.
std::string GetTradeActionName(UINT nCmdId);
// Parts by mask bit: 0 status, 1 side (the argument), 2 price condition.
std::string BuildOrderStatusText(const COrder* pOrder, int nSide, int nMask);
// Parts by mask bit: 0 kind, 1 side, 2 market, 3 price condition (not while the trading model
// simulates).
std::string BuildTradeTitle(const COrder* pOrder, int nMask);
std::string BuildTradeCaption(const COrder* pOrder, int nMask, BOOL bAlternative);

// The same texts as the string ids they join, in order (bParens: shown in parentheses).
struct TRADE_TEXT_PART {
  UINT nStringId = 0;
  bool bParens = false;
  bool operator==(const TRADE_TEXT_PART&) const = default;
};
std::vector<TRADE_TEXT_PART> OrderStatusParts(const COrder& order, int nSide, int nMask);
std::vector<TRADE_TEXT_PART> TradeTitleParts(const COrder& order, int nMask, BOOL bSimType);
std::vector<TRADE_TEXT_PART> TradeCaptionParts(const COrder& order, int nMask, BOOL bAlternative);

// ---- Mappings ----
// The market type and code of a symbol type and sub type take the engine's Taiwan futures and
// options as kinds 6 and 9 (TableKindOfSymbolType, qoStock/StockKey.h).
int MapQuantityUnitType(int nMarketKind);
int MapTradeKindMask(int nKind);
int MapTradeMarketType(int nKind, int nFlag);
int MapTradeMarketCode(int nKind, int nFlag);

// ---- Order calculations (0 for no order; a lot size of 0 forms no lot) ----
// The lot sizes: the order's own; for trade type 9 the trading model's lot service's for the
// symbol; for trade type 1 the odd part by the market's lot size of the symbol.
int GetOddQuantity(const COrder* pOrder, int nQuantity);
int CalcOrderLots(const COrder* pOrder, int nQuantity);
// The same over explicit lot sizes (own, the lot service's, the market's).
int OddQuantityOf(int nTradeType, int nOwnLot, int nSymbolLot, int nMarketLot, int nQuantity);
int OrderLotsOf(int nTradeType, int nOwnLot, int nSymbolLot, int nMarketLot, int nQuantity);
int HedgeQuantityFirst(const COrder* pOrder);
int HedgeQuantitySecond(const COrder* pOrder);
void ApplyOrderDefaults(COrder* pOrder);
// bUseMarketPrice: whether the order goes at the market price. FALSE only for a null order or
// manager.
BOOL CheckOrderPrice(COrder* pOrder, CMgrBase* pTradeMgr, BOOL& bUseMarketPrice);
// The same with the trade-service manager's state given.
void CheckOrderPriceInState(COrder& order, int nMgrState, BOOL& bUseMarketPrice);
// The combined id of a two-leg order (COrder::MergeOptFutID over its market type, legs and
// sides): the merged id and side; 105 for a null order. The trading model merges by the legs'
// sides, so the first leg's side goes where a quantity might be expected and the second leg's
// side is the last field; the order's quantities play no part in the merged id.
int MergeOptFutID(const COrder* pOrder, std::string& id, char& side);

// ---- Trade symbols ----
// The text the trade records show for a trading symbol of the service: a symbol with a "." as it
// is; otherwise the program's symbol of the trading id (market type 1: futures, then options),
// as the symbol table names it. Empty for an empty service or symbol, or an unknown one.
std::string GetTradeSymbolText(const std::string& serviceId, int nMarketKind,
                               const std::string& symbol);

// ---- Report records ----
struct TRADE_REPORT_FIELDS {
  std::string strServiceId;
  std::string strAccount;
  int nAccountIndex = -1;
  std::string strFlagId;  // 2 characters
  int nStatus = 0;
  int nValue = 0;
};
// The market flag that the active service's trade settings give for (account index, flag number).
using TradeMarketFlagFn = std::function<int(int nAccountIndex, int nFlagNumber)>;
// Kinds 0 to 3: TRUE or FALSE; kind 4: 2 or 0; kind 5: 3 or 0; a null record: TRUE.
int IsRecordOfActiveAccount(int nKind, const TRADE_REPORT_FIELDS* pRecord, int nMask,
                            const std::string& activeServiceId, const std::string& account,
                            int nAccountIndex, const TradeMarketFlagFn& marketFlag);

// ---- Dates ----
// The date n months before today; FALSE when no valid day was found.
BOOL GetDateMonthsAgo(int nMonths, SYSTEMTIME& out);
BOOL GetDateMonthsAgoFrom(int nYear, int nMonth, int nDay, int nMonths, SYSTEMTIME& out);
