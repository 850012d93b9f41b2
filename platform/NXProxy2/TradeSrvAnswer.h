#pragma once
// The broker connector's uniform result text read back (code, error texts, server time, records
// with their details), and the typed records of the proxy made from its rows. The rows are
// outside input: a row that lacks a field the record needs, or whose number fields are not
// numbers, is not made into a record (the reader answers false and the caller leaves it out).

#include <map>
#include <string>
#include <vector>

#include "NXProxy2/TSFutHisMatch.h"
#include "NXProxy2/TSHKHolding.h"
#include "NXProxy2/TSQuery.h"

struct CTradeSrvAnswerRecord {
  std::vector<std::string> fields;                // F0, F1, ...
  std::vector<std::vector<std::string>> details;  // the fields of each Detail
};

struct CTradeSrvAnswer {
  bool read = false;  // a Result element with a Code was there
  int code = 0;
  std::string errCode;
  std::string desc;
  std::string serverTime;
  std::vector<CTradeSrvAnswerRecord> records;
  // The attributes of the info fragment's "Data" (the account and certificate check pages).
  std::map<std::string, std::string> info;
  // The text of that "Data" (the text pages: statements passed on whole).
  std::string infoText;
};

// The text as the connector writes it (Big5, declared so).
CTradeSrvAnswer ReadTradeSrvAnswer(const std::string& big5Text);

namespace tsanswer {

// Strict number texts: optional sign, digits, one optional decimal point. An empty text is 0
// when allowEmpty, else no number.
bool ParseInt(const std::string& text, int32_t* value, bool allowEmpty = true);
bool ParseDouble(const std::string& text, double* value, bool allowEmpty = true);
// The answer's server time as "yyyymmdd hhmmss" (the broker writes it so, or without the
// blank); empty for any other text, which tells no time.
std::string ReadAnswerTime(const std::string& serverTime);
// "B" for the connector's buy codes (1, 3, 5), "S" for the sell codes (2, 4, 6); 0 for others.
int SideOfCode(const std::string& code);
// 'R', 'F', 'I' of the connector's condition codes 0, 1, 2; 0 for others.
int CondOfCode(const std::string& code);

// Rows of the stock pages (the answer layouts of eQueryAll, eMatch, ePositionlist, eOrder and
// eModifyOrder) and of the Hong Kong pages (eHKQueryAll, eHKMatch, eHKRtPosition, eHKOrder,
// eHKModifyOrder, eHKCancelPreDelete).
bool ReadStockOrderRow(const CTradeSrvAnswerRecord& row, NXP_QUERYORDER_RECORD* out);
// A match detail of a stock order row.
bool ReadStockOrderDetail(const NXP_QUERYORDER_RECORD& order, const std::vector<std::string>& d,
                          int index, NXP_QUERYMATCH_RECORD* out);
bool ReadStockMatchRow(const CTradeSrvAnswerRecord& row, NXP_QUERYMATCH_RECORD* out);
bool ReadStockHoldingRow(const CTradeSrvAnswerRecord& row, const std::string& account,
                         NXP_HOLDING_RECORD* out);
bool ReadHKOrderRow(const CTradeSrvAnswerRecord& row, NXP_QUERYORDER_RECORD* out);
bool ReadHKMatchRow(const CTradeSrvAnswerRecord& row, NXP_QUERYMATCH_RECORD_HK* out);
bool ReadHKHoldingRow(const CTradeSrvAnswerRecord& row, const std::string& account,
                      NXP_HOLDING_RECORD* out);
// Rows of the futures and options lists (efQueryAll, efMatch): the product of leg 1 and, for a
// spread, of leg 2 with its side; quantities in contracts.
bool ReadFutOrderRow(const CTradeSrvAnswerRecord& row, NXP_TFX_QUERYORDER_RECORD* out);
bool ReadFutMatchRow(const CTradeSrvAnswerRecord& row, NXP_TFX_QUERYMATCH_RECORD* out);
// A past fill of the history match page (F0 to F23; F4 and F9 the sides' codes).
bool ReadFutHisMatchRow(const CTradeSrvAnswerRecord& row, NXP_TFX_QUERYHISMATCH_REC* out);
// A booking of the account's transaction list (eTrans): F0 the date, F2 the stock, F3 the trade
// type, F4 the side code, F5 the order type, F6 the shares, F7 the price, F18 the stock's name,
// F35 the currency. The amounts T1 to T13: the fees (F14), the exchange tax (F33), the deal's
// value (price times shares), F8 to F10, the net (F11), F12, F13, F15 to F17 and F34; an empty
// one is 0.
// A position list row ("ePositionList.aspx"): date, account (the asked one when the row names
// none), kind, symbol (at most 19 characters), name, cost, shares, credit amounts and ratios.
bool ReadStockPositionListRow(const CTradeSrvAnswerRecord& row, const std::string& account,
                              NXP_POSITIONLIST_ITEM* out);
bool ReadStockTransRow(const CTradeSrvAnswerRecord& row, const std::string& account,
                       NXP_QUERYTRANS_RECORD* out);
// An open position of efPosition's whole record (F0 the product type, F1 the product, F3 its side
// code, F4 a spread's second product, F7 the contracts, F8 the average price) of the account;
// its kind is the trade type, 5 futures and 6 options.
bool ReadFutPositionRow(const CTradeSrvAnswerRecord& row, const std::string& account,
                        NXP_TFX_QUERYOI_REC* out);
// A fill of a futures order row's history (an entry with a matched quantity, D5 its price, D6
// its contracts, D1 and D2 its date and time); false for the history's other entries.
bool ReadFutOrderFill(const NXP_TFX_QUERYORDER_RECORD& order, const std::vector<std::string>& d,
                      int index, NXP_TFX_QUERYMATCH_RECORD* out);
// The steps of a stock order as its detail query tells them, in time order: its entry (taken,
// or refused with the broker's message), each match, and what was taken away from it
// (cancelled when nothing is left working, else reduced). Quantities in shares.
std::vector<NXP_QUERYORDERDETAIL_RECORD> MakeStockOrderSteps(
    const NXP_QUERYORDER_RECORD& order, const std::vector<NXP_QUERYMATCH_RECORD>& matches);
// The answer row of a stock order or change: accepted only when the broker named no code and
// gave the order a number.
bool ReadStockOrderAnswer(const CTradeSrvAnswerRecord& row, NXP_ORDER_RESULT* out);
// The answer row of a Hong Kong order, change (order number at 3) or cancellation.
bool ReadHKOrderAnswer(const CTradeSrvAnswerRecord& row, int orderNoField, NXP_ORDER_RESULT* out);
// A Hong Kong position row (eHKRtPosition, mode 1) as the holdings list's entry; false for a row
// without a symbol or with a number field that holds no number.
bool ReadHKHoldingEntry(const CTradeSrvAnswerRecord& row, NXP_HK_HOLDING* out);

}  // namespace tsanswer
