#pragma once
// The queries, trading dates and orders of a service over the trading-server connector: each
// request kind of NXProxy2/TSQuery.h becomes one connector command with the records its pages
// take, and the command's answer becomes the typed records of the result. The broker keeps no
// trading calendar page: the trading dates are the weekdays of the broker's clock (the
// connector's server time), the next one taking effect at the midnight after the current one.

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "NXProxy2/TSAccountQuery.h"
#include "NXProxy2/TSQuery.h"

class ITradeSrvObject;
struct CTradeSrvSignature;

// How an action page's text was signed (CTradeSrvRequestContext::sign).
enum : int {
  TRADESRV_SIGN_FAILED = -1,  // a required signature could not be made: the page is not sent
  TRADESRV_SIGN_NONE = 0,     // the account's kind needs none: the page goes unsigned
  TRADESRV_SIGN_DONE = 1,
};

// Signs the text of an action page of an account (its kind and customer id) into the signature
// record; on failure the error text and code say why.
using TradeSrvSignFunction =
    std::function<int(int accType, const std::string& idno, const std::string& text,
                      CTradeSrvSignature& signature, std::string& error, int& code)>;

struct CTradeSrvRequestContext {
  ITradeSrvObject* connector = nullptr;  // the library's; never freed here
  // The account types of the service's accounts (the trading dates of a login are theirs).
  std::vector<int> accTypes;
  // Clock of the trading dates (seconds since 1970); 0: now.
  std::time_t now = 0;
  // The signature the request's plug-in made (the sign check); null when it carries none.
  const CTradeSrvSignature* signature = nullptr;
  // Signs the orders' texts through the service's certificate requirements; empty: they go
  // unsigned.
  TradeSrvSignFunction sign;
};

// The privilege answer's HTML page of a statement text: its lines as paragraphs, every markup
// character escaped.
std::string MakePrivilegeHtml(const std::string& statement);
// Whether RunTradeSrvRequest runs the kind.
bool IsTradeSrvRequestKind(int kind);
// Runs the request; the result (a new reference), never null: a record of the wrong size, a
// request without an account or a command the connector does not serve answers a code of its
// own (NXP_RESULT_NOT_SUPPORTED).
ITSResult* RunTradeSrvRequest(const CTradeSrvRequestContext& context, int kind, const void* record,
                              int size, const NXP_ACCOUNT_INFO* accounts, int accountCount);

// A result rebuilt from the answer text of an earlier one of the request kind (a page's result
// cache keeps the text): a new reference, or null for a kind that cannot be rebuilt (the position
// list, the transactions and the settlement amounts can) or a text that is no good answer.
ITSResult* RebuildTradeSrvResult(int kind, int subKind, const std::string& answerText);

// The trading dates of the account type (-1, 0: every market) at the moment (a new reference).
ITSResultTDate* MakeTradeSrvTDates(std::time_t moment, const std::vector<int>& accTypes);
// yyyymmdd of the trading day of a local moment: the day itself on a weekday, else the Monday
// after; and the weekday after and before such a day.
int TradeSrvTradingDate(std::time_t moment);
int TradeSrvNextWeekday(int yyyymmdd);
int TradeSrvPreviousWeekday(int yyyymmdd);
