#pragma once
// What the record kinds share: the colours of a cell by side or credit kind (in the service's
// row colouring mode 1), the unit, price type and trade type texts of an order, the exchange
// information of a symbol and its brokers and the format of a number of decimals.

#include <cstdint>
#include <string>

#include "qoStock/StockKey.h"
#include "qoTrade/TradeSetting.h"
#include "win/Types.h"

class COrder;
class CXTPReportRecordItem;

// Trade types of two-leg orders (8 and 10).
inline bool IsTwoLegTradeType(int nTradeType) { return nTradeType == 8 || nTradeType == 10; }

// ---- Cell colours (effective only in the service's row colouring mode 1) ----
// Text colour by side: trading colour 0 buy, 1 sell, 5 other; the second-leg side with bLeg2
// for two-leg trade types (8, 10). 0 without cell, order or setting, else the mode minus 1.
int SetItemSideColorByTradeType(CXTPReportRecordItem* pItem, const COrder* pOrder, BOOL bLeg2);
// Text colour by credit kind: 5 as buy (0), 6 as sell (1), others 4.
int SetItemCreditColor(CXTPReportRecordItem* pItem, const COrder* pOrder);
// The side rule for a given service and side.
int SetItemSideColor(CXTPReportRecordItem* pItem, const std::string& tsid, int nSide);
// The side colour (0, 1, 5) alone, whatever the mode.
COLORREF SideTextColor(int nSide);

// ---- Texts ----
// String 37274 when the order counts in shares, else empty; the unit converter's query unit
// instead when the symbol has one and the text is not empty.
std::string GetQueryUnitText(const COrder* pOrder);
// "%.<n>f", or "%f" for a negative n.
std::string MakeDecimalsFormat(int nDecimals);
// The order's price type text (37226 to 37229 for trade types 0, 1, 11; 37231 for 2; else 39118).
std::string GetPriceTypeText(const COrder* pOrder);
// The side's text: 37143 buy, 37144 sell, 37142 other.
std::string GetSideText(int nSide);

// ---- Cells the record kinds share ----
// A date-time cell of a time (seconds since 1970) through the format; an empty text cell when
// the time is below 1.
CXTPReportRecordItem* MakeTimeCell(int32_t nTime, const char* szFormat);
// The order's status text, one hyperlink over all of it unless its status kind is 1.
CXTPReportRecordItem* MakeStatusCell(const COrder& order);
// A cell the user can neither edit nor focus.
CXTPReportRecordItem* MakeFixed(CXTPReportRecordItem* pItem);

// ---- Exchange information and brokers ----
// The symbol library's information of kind 1 (the brokers of foreign exchanges); null when it
// has none. prefix: the symbol up to its first '.'.
const StockInfoArray* GetSymbolExchangeInfo(const std::string& symbol, std::string& prefix);
// A broker from a record's first four texts (an empty one without a record).
CBrokerInfoData MakeBrokerInfo(const StockInfoRecord* pRecord);
