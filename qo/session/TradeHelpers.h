#pragma once
// Helpers the order, quick-trade, report and account windows share: texts that label orders,
// the order model's kind numbers mapped onto other components' numbers, lots and hedge
// quantities, the price check before an order goes out, and whether a pushed report record
// belongs to the account in use. Texts come from the string resources. UI thread.
//
// The order model of the trading model library has no order class yet, so the helpers read an
// order's fields from TRADE_ORDER_FIELDS (a null pointer stands for no order).

#include <functional>
#include <string>
#include <vector>

#include "win/Time.h"
#include "win/Types.h"

class CMgrBase;

constexpr int TRADE_SIDE_BUY = 66;   // 'B'
constexpr int TRADE_SIDE_SELL = 83;  // 'S'
constexpr double TRADE_PRICE_NONE = -2147483648.0;

struct TRADE_ORDER_FIELDS {
  int nMarketKind = 0;      // the deal kind (NX_DEAL) 0 to 6
  int nTradeType = 0;       // 1, 2, 9, 11; 100 to 199
  int nSide = 0;            // TRADE_SIDE_BUY or TRADE_SIDE_SELL
  int nOrderKind = 0;       // 5, 6, 7, 8, 15, 16
  int nSecondaryKind = 0;   // 5 with trade types 100 to 199
  int nTradeKind = 0;       // 0 to 4
  int nPriceCondition = 0;  // 'F', 'I', 'R'
  double dPrice = 0.0;      // TRADE_PRICE_NONE for none
  int nDefault1 = -1;       // -1 when unset
  int nDefault2 = -1;
  int nQa = 0, nQb = 0, nQc = 0;
  int nVolUnit = 0;         // the order's own lot size
  int nSymbolVolUnit = 0;   // the lot service's lot size of the order's symbol (trade type 9)
  int nMarketVolUnit = 0;   // the market's lot size for the symbol (trade type 1)
};

// ---- Texts (empty for an unknown value) ----
std::string GetTradeTypeText(int nTradeKind);
std::string GetPriceConditionText(int nCondition);
// "Cancel", "Modify", "Order", "Detail" by command id; "Unknow Trade" for any other.
std::string GetTradeActionName(UINT nCmdId);
// Parts by mask bit: 0 status, 1 side (the argument), 2 price condition.
std::string BuildOrderStatusText(const TRADE_ORDER_FIELDS* pOrder, int nSide, int nMask);
// Parts by mask bit: 0 kind, 1 side, 2 market, 3 price condition (not while the trading model
// simulates).
std::string BuildTradeTitle(const TRADE_ORDER_FIELDS* pOrder, int nMask);
std::string BuildTradeCaption(const TRADE_ORDER_FIELDS* pOrder, int nMask, BOOL bAlternative);

// The same texts as the string ids they join, in order (bParens: shown in parentheses).
struct TRADE_TEXT_PART {
  UINT nStringId = 0;
  bool bParens = false;
  bool operator==(const TRADE_TEXT_PART&) const = default;
};
std::vector<TRADE_TEXT_PART> OrderStatusParts(const TRADE_ORDER_FIELDS& order, int nSide,
                                              int nMask);
std::vector<TRADE_TEXT_PART> TradeTitleParts(const TRADE_ORDER_FIELDS& order, int nMask,
                                             BOOL bSimType);
std::vector<TRADE_TEXT_PART> TradeCaptionParts(const TRADE_ORDER_FIELDS& order, int nMask,
                                               BOOL bAlternative);

// ---- Mappings ----
int MapQuantityUnitType(int nMarketKind);
int MapTradeKindMask(int nKind);
int MapTradeMarketType(int nKind, int nFlag);
int MapTradeMarketCode(int nKind, int nFlag);

// ---- Order calculations (0 for no order; a lot size of 0 forms no lot) ----
int GetOddQuantity(const TRADE_ORDER_FIELDS* pOrder, int nQuantity);
int CalcOrderLots(const TRADE_ORDER_FIELDS* pOrder, int nQuantity);
int HedgeQuantityFirst(const TRADE_ORDER_FIELDS* pOrder);
int HedgeQuantitySecond(const TRADE_ORDER_FIELDS* pOrder);
void ApplyOrderDefaults(TRADE_ORDER_FIELDS* pOrder);
// bUseMarketPrice: whether the order goes at the market price. FALSE only for a null order or
// manager.
BOOL CheckOrderPrice(TRADE_ORDER_FIELDS* pOrder, CMgrBase* pTradeMgr, BOOL& bUseMarketPrice);
// The same with the trade-service manager's state given.
void CheckOrderPriceInState(TRADE_ORDER_FIELDS& order, int nMgrState, BOOL& bUseMarketPrice);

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
