#pragma once
// The broker's pushed order and deal reports in their two text forms, read into orders of the
// trading model:
// - a numbered message: a header and a body separated by 0x05, each a list of fields separated
//   by 0x07, a field being a number, 0x06 and a value (kinds 1 and 2 Hong Kong, 3 stock,
//   4 futures and options, 6 emerging stock);
// - a fixed-width record of 1 to 266 characters whose first two characters give its kind
//   ("01" to "06") and whose fields stand at fixed positions.
// Both are outside input: every field is read only within the text, a number that is no number
// refuses the report, and a record shorter than its kind's last field is not read at all.
// Pure functions of their inputs but for the quote engine's symbol ids, the trading model's
// lot sizes and report codes and the service's settings; any thread.

#include <map>
#include <string>

#include "win/Types.h"

class COrder;
class CTradeSvcSetting;

namespace actreport {

// Separators of a numbered message.
constexpr char kHeaderEnd = '\x05';
constexpr char kFieldEnd = '\x07';
constexpr char kValueMark = '\x06';

// Header fields.
constexpr int kHeaderClass = 1;  // "2": a report
constexpr int kHeaderMsgId = 3;  // the subscription's keys
constexpr int kHeaderMsgKey = 4;
constexpr int kHeaderKind = 5;  // the body's kind
constexpr const char* kClassReport = "2";

// Kinds of numbered bodies.
constexpr int kNumberedHK = 1;
constexpr int kNumberedHKDeal = 2;
constexpr int kNumberedStock = 3;
constexpr int kNumberedFutOpt = 4;
constexpr int kNumberedEmg = 6;

// Kinds of fixed-width records.
constexpr int kFixedHK = 1;
constexpr int kFixedHK2 = 2;
constexpr int kFixedStock = 3;
constexpr int kFixedFutOpt = 4;
constexpr int kFixedHKDeal = 5;
constexpr int kFixedEmg = 6;
constexpr size_t kFixedMaxLength = 266;

// The report-info kinds of the service's report codes.
constexpr int kInfoStock = 1;
constexpr int kInfoFutOpt = 2;
constexpr int kInfoHK = 3;
constexpr int kInfoEmg = 4;

}  // namespace actreport

using ActReportFields = std::map<int, std::string>;

// What a report carries besides its text: the service and account of its subscription.
struct CActReportSource {
  std::string serviceId;  // the trading service at the subscription's index
  std::string account;    // the subscription's account
  std::string account2;   // its second text
  // The service's settings (markets, currencies); may be null.
  const CTradeSvcSetting* pSetting = nullptr;
};

// The fields of one part (header or body) of a numbered message: values trimmed, the first of
// a number given twice kept; a piece that is not "number 0x06 value" is skipped. FALSE when no
// field was read.
BOOL ReadActReportFields(const std::string& part, ActReportFields& fields);
// The header: the text before the first 0x05, which must not stand at position 0.
BOOL ReadActReportHeader(const std::string& text, ActReportFields& header);
// The body: the text must split at 0x05 into exactly two pieces; the second.
BOOL ReadActReportBody(const std::string& text, ActReportFields& body);
// TRUE (and the body's kind) for a header of class "2" that names a kind.
BOOL IsActReportHeader(const ActReportFields& header, int& nKind);

// A numbered body of that kind into the order; FALSE when the kind has no reader, the report is
// not taken (a stock or futures report of field 35 "1" or "3") or a field is garbled.
BOOL ParseNumberedReport(int nKind, const ActReportFields& body, const CActReportSource& source,
                         COrder& order);
// The kind of a fixed-width record (its first two characters); 0 when they are no number.
int GetFixedReportKind(const std::string& record);
// A fixed-width record of kind 1 to 6 into the order; FALSE for other kinds, a record shorter
// than its kind's fields, one that is not taken, or a garbled field.
BOOL ParseFixedReport(const std::string& record, const CActReportSource& source, COrder& order);

// ---- What the readers ask of the service's settings (one call point each) ----
// The service's report code gives the report its flags, status text and detail (the report-info
// list of the kind); not listed: flags 0, the code as "%02d", no detail. FALSE when not listed.
BOOL ApplyActReportCodes(const CActReportSource& source, int nInfoKind, COrder& order);
// The service's markets give the order its decimals and market (the Hong Kong reports); FALSE
// without settings or a market.
BOOL MatchActReportMarket(const CActReportSource& source, COrder& order, BOOL bSetTradeType);
// The currency's display name of the order's currency code; the code itself when the service
// lists no such currency.
BOOL SetActReportCurrencyName(const CActReportSource& source, COrder& order);
