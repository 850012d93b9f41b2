#pragma once
// The Hong Kong page family (market 5, only with market flag 16): the pages of the broker's
// Hong Kong sub-brokerage accounts. The trading-server object posts them to "HKStockServer", or
// to "HKStockServerForTrade" with the trade time-outs for a class whose IsTradeRequest answers 1,
// and takes the password level from "HKPwdLevel".
//
// Commands and classes (the factory's table; 3, 4, 12, 13 and any other command have no class):
//   1 eHKOrder, 2 eHKModifyOrder, 23 eHKCancelPreDelete, 10 eHKMultiOrder, 11 eHKMultiCancelOrder
//     (orders: trade server, signature, password at levels 0 and 1, the side code of the order
//     record sent as its letters);
//   5 eHKMatch, 9 eHKHisMatch, 8 eHKQueryHisOrder, 26 eHKPayMoney, 17 eHKQueryHisWithdraw;
//   6 eHKTrans, 27 eHKTransHolding (the same page), 28 eHKTrans2, 7 and 25 eHKRtPosition (modes 1
//     and 0), 24 eHKQueryAll, 18 eHKQueryWithdraw, 15 eHKWithdraw, 16 eHKWithdrawCancel;
//   14 eHKBankID; 19 eHKBankBalance, 20 eHKBankBalance2, 21 eHKBankBalance2NoResult,
//     22 eHKBankBalance2TimeOut (no page name in the factory: variants 1 to 4 of page "").
//
// What every member shares, unless its own header says otherwise:
// - the page name is the page text itself ("eHKOrder.aspx"), the parameters those of the base's
//   BuildParams (account block, token, signature block when the class signs, records);
// - UsesResultParse answers 1 and ParseAnswerData reads the "/Result/Data" rows with the class's
//   table through ReadHKRecords: records mode, the records text handed to the result, the result
//   reachable from the row handlers (typed records), the rows sorted by the class's CompareRows
//   when it sorts;
// - every entry of the answer tables is optional.
// The four bank-balance classes read their answer themselves (ParseOwnAnswer, WriteOwnResult).

#include <cstddef>
#include <string>

#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvParseSink.h"

namespace pugi {
class xml_node;
}

class CTradeSrvAnswerParser;
class CTradeSrvRequest;
class CTradeSrvResult;
class CTradeSrvResultRecord;

namespace tshk {

// The market type of the family and the market flag that gates it.
enum : int { kHKMarket = 5, kHKMarketFlag = 16 };

// Reads the rows of "/Result/Data" with the table, the request as row handler, in records mode
// and hands the records text to the result; 0 when the reading fails or there is no result.
// sortDirection 1 sorts ascending, -1 descending by the request's CompareRows; 0 keeps the
// answer's order.
int ReadHKRecords(const pugi::xml_node& answer, CTradeSrvResult* result,
                  const TradeSrvAnswerEntry* table, CTradeSrvRequest* request,
                  int sortDirection = 0);

// The order pages send u4 at the password levels 0 and 1 only.
inline int UsesPasswordAtLevels01(int pwdLevel) { return pwdLevel == 0 || pwdLevel == 1; }

// The text, or "0" when it is empty (the mode fields of the answers).
inline std::string TextOrZero(const std::string& text) { return text.empty() ? "0" : text; }

// "1" when the text is "Y" in either case, else "0".
inline std::string YesFlagText(const std::string& text) {
  return (text == "Y" || text == "y") ? "1" : "0";
}

// A date-time text split into two output fields of the row being read; when the text does not
// split, neither field is written (0).
int SplitIntoRecordFields(CTradeSrvAnswerParser* parser, const std::string& text, int dateColumn,
                          int timeColumn);

// The caller's typed-result holder that the row handlers append to; null when the caller
// attached none.
CTradeSrvResultRecord* HKResultRecordOf(CTradeSrvAnswerParser* parser);

// "MatchTime" as the match pages keep it: a text shorter than 7 characters as it is, a longer
// one cut to its first 6.
inline std::string MatchTimeText(const std::string& text) {
  return text.size() < 7 ? text : text.substr(0, 6);
}

// The match pages' row order: "TDate", then "MatchTime", each read as an integer (absent: 0);
// 1 when row a is later, -1 when earlier, 0 when both are equal.
int CompareByDateAndMatchTime(const pugi::xml_node& a, const pugi::xml_node& b);

// The history pages' query record: fields 0 and 1 move to 1 and 2 and field 0 becomes "0"
// (the old field 2 is dropped, fields from 3 on stay); a shorter record is first filled up to
// three fields with empty texts.
void ShiftHistoryQuery(TradeSrvParamRecord& record);

}  // namespace tshk
