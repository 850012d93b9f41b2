/*
 * Turns client requests into commands on a trading connector, and the connector's answer texts
 * into result objects with typed record lists. RunTradeSrvRequest is the way in: it picks a
 * handler by request kind, and a typical handler checks the size of the request record, builds
 * accounts from the request's blocks, sends a command through RunCommand and attaches the rows it
 * could read. RunCommand wipes the account passwords after sending, so a handler that needs a
 * second command has to build its accounts again. Trading dates are worked out from a clock time
 * without the connector. For some kinds RebuildTradeSrvResult makes the typed results again from a
 * kept answer text, through the same Add helpers as the live path.
 */
#include "NXProxy2/TradeSrvQueries.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <deque>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TradeSrvAccount.h"
#include "NXProxy2/TradeSrvAnswer.h"
#include "NXProxy2/TradeSrvCommand.h"
#include "NXProxy2/TradeSrvDetail.h"
#include "NXProxy2/TradeSrvFutWithdraw.h"
#include "NXProxy2/TradeSrvPurchase.h"
#include "NXProxy2/TradeSrvStockQuota.h"
#include "NXProxy2/TradeSrvStockHistory.h"
#include "NXProxy2/TradeSrvHKWithdraw.h"
#include "NXProxy2/TradeSrvHKPayMoney.h"
#include "NXProxy2/TradeSrvStockTrans.h"
#include "NXProxy2/TradeSrvObject.h"
#include "NXProxy2/TradeSrvParamRecord.h"
#include "QOLog/QOLog.h"
#include "NXProxy2/TradeSrvFutHistory.h"
#include "win/Codec.h"
#include "win/TextUtil.h"

#include <pugixml.hpp>

namespace tsquery {

using nxp::detail::CRefCounted;
using nxp::detail::CTradeSrvCommandResult;

// One log for all requests, created and opened on the first call. Both statics are initialised
// once, even when several threads make the first call together. The outcome of Open is ignored, so
// a log that did not open does not stop a request.
CQOLog& Log() {
  static CQOLog log;
  static const bool opened = log.Open(nullptr, "Qo", "NXProxy2");
  (void)opened;
  return log;
}

// Reads a fixed-size character field that may lack a terminator. strnlen stops at the field's end,
// so a 4-byte field holding "ABCD" gives four characters, and one holding "AB" and a zero gives
// two.
std::string FieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}
// The size comes from the array type, so the argument has to be the array itself. A field that has
// decayed to a pointer does not match this template, which is why some lambdas below return a
// reference to the array.
template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return FieldText(field, N);
}

// Connector markets and commands.
constexpr int kStockMarket = 2;
constexpr int kFutOptMarket = 4;
constexpr int kHKMarket = 5;
// Command numbers count within their market, so a number means nothing without its market: 5 asks
// for bookings in the stock market but for matches in the Hong Kong one, and 3 asks for orders in
// both the stock and the futures market. Pass a command on only with the market constant it
// belongs to.
constexpr int kStockOrderCmd = 1, kStockChangeCmd = 2, kStockOrdersCmd = 3, kStockMatchesCmd = 4,
              kStockPositionsCmd = 7, kStockTransCmd = 5,
              kStockPositionListCmd = 42;
constexpr int kHKOrderCmd = 1, kHKChangeCmd = 2, kHKMatchesCmd = 5, kHKPositionsCmd = 7,
              kHKCancelCmd = 23, kHKOrdersCmd = 24;
constexpr int kFutOrdersCmd = 3, kFutMatchesCmd = 4, kFutPositionsCmd = 7, kFutHisMatchesCmd = 6;
constexpr int kFutOrderCmd = 1, kFutChangeCmd = 2;
// The connector's code of a command that failed without a code of its own.
constexpr int kNotAvailable = 8000;
// Market types of the connector's accounts.
constexpr int kAccStock = 1, kAccFutOpt = 2, kAccHK = 3;

// ---- Typed results ----

template <class R>
class CRecords : public CRefCounted<ITSResultRecords> {
 public:
  using KeyOf = std::string (*)(const R&);
  // The key function decides which records MergeRecord takes as the same one. It is a plain
  // function pointer, called for each comparison, and must not be null once records are merged.
  explicit CRecords(KeyOf key) : m_key(key) {}

  // A deque: views keep pointers to the records while notices merge new ones in.
  std::deque<R> m_records;
  // Rows of the answer that could not be read. They are missing from m_records, so the answer's
  // row count is GetCount() plus this number as long as nothing has been merged.
  int m_skipped = 0;

  int GetCount() override { return static_cast<int>(m_records.size()); }
  // The pointer leads into the deque and stays good while records are appended, but MergeRecord
  // may overwrite what it points to when a newer record has the same key. An index out of range
  // gives null.
  const void* GetRecord(int index) override {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_records[static_cast<std::size_t>(index)];
  }
  int GetRecordSize() override { return static_cast<int>(sizeof(R)); }
  // Replaces the first record with the same key, or appends when there is none, and returns the
  // record's index, with isNew telling the two cases apart. A null record gives -1 and isNew
  // FALSE. The caller must pass at least GetRecordSize() bytes; they are copied with memcpy, so
  // the source needs no alignment. The search is linear and builds a key for every record it
  // passes.
  int MergeRecord(const void* record, BOOL* isNew) override {
    if (isNew) *isNew = FALSE;
    if (!record) return -1;
    R copy;
    std::memcpy(&copy, record, sizeof copy);
    const std::string key = m_key(copy);
    for (std::size_t i = 0; i < m_records.size(); ++i) {
      if (m_key(m_records[i]) == key) {
        m_records[i] = copy;
        return static_cast<int>(i);
      }
    }
    // push_back on a deque does not move the existing elements, which keeps pointers from
    // GetRecord usable. A vector could move them all here.
    m_records.push_back(copy);
    if (isNew) *isNew = TRUE;
    return static_cast<int>(m_records.size()) - 1;
  }
  int GetSkippedCount() override { return m_skipped; }

 private:
  KeyOf m_key;
};

// Account and order number together, since one answer may cover several accounts. The match key
// below adds the match id, so several fills of one order stay apart.
std::string OrderKey(const NXP_QUERYORDER_RECORD& r) {
  return Text(r.szAccount) + "|" + Text(r.szOrderNo);
}
std::string MatchKey(const NXP_QUERYMATCH_RECORD& r) {
  return Text(r.szAccount) + "|" + Text(r.szOrderNo) + "|" + Text(r.szMatchID);
}
// The kind is part of the key, so one symbol held under two kinds in the same account makes two
// records.
std::string HoldingKey(const NXP_HOLDING_RECORD& r) {
  return Text(r.szAccount) + "|" + std::to_string(r.nKind) + "|" + Text(r.szSymbol);
}
// Both symbols take part, so a position with a second symbol is kept apart from a position in its
// first symbol alone.
std::string PositionKey(const NXP_TFX_QUERYOI_REC& r) {
  return Text(r.szAccount) + "|" + Text(r.szSymbol) + "|" + Text(r.szSymbol2);
}
std::string FutOrderKey(const NXP_TFX_QUERYORDER_RECORD& r) { return OrderKey(r.order); }
std::string FutMatchKey(const NXP_TFX_QUERYMATCH_RECORD& r) { return MatchKey(r.match); }
std::string HKMatchKey(const NXP_QUERYMATCH_RECORD_HK& r) { return MatchKey(r.match); }
std::string OrderResultKey(const NXP_ORDER_RESULT& r) { return Text(r.szOrderNo); }

// The Hong Kong holdings list: the position rows read whole, in answer order.
class CHKHoldingEntries : public CRefCounted<ITSResultHKHolding> {
 public:
  // A vector is enough here because nothing is merged in later: RunQuery fills it before attaching
  // the object. Pointers from GetAt would not survive a later push_back that reallocates.
  std::vector<NXP_HK_HOLDING> m_entries;
  int GetCount() override { return static_cast<int>(m_entries.size()); }
  const NXP_HK_HOLDING* GetAt(int index) override {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_entries[static_cast<std::size_t>(index)];
  }
};

class COrderMatch : public CRefCounted<ITSResultQueryOrderMatch> {
 public:
  std::string m_answerTime;
  // Set when the wanted order was met among the answer's rows. While it is false GetOrder gives
  // null instead of the zeroed m_order, so a reader can tell "no such order" from an order with
  // empty fields.
  bool m_found = false;
  NXP_QUERYORDER_RECORD m_order{};
  std::vector<NXP_QUERYMATCH_RECORD> m_matches;

  LPCSTR GetAnswerTime() override { return m_answerTime.c_str(); }
  const NXP_QUERYORDER_RECORD* GetOrder() override { return m_found ? &m_order : nullptr; }
  int GetMatchCount() override { return static_cast<int>(m_matches.size()); }
  const NXP_QUERYMATCH_RECORD* GetMatch(int index) override {
    if (index < 0 || index >= GetMatchCount()) return nullptr;
    return &m_matches[static_cast<std::size_t>(index)];
  }
};

class CFutOrderMatch : public CRefCounted<ITSResultTFXQueryOrderMatch> {
 public:
  std::string m_answerTime;
  // As in the stock counterpart, false makes GetOrder give null although the request itself
  // succeeded.
  bool m_found = false;
  NXP_TFX_QUERYORDER_RECORD m_order{};
  std::vector<NXP_TFX_QUERYMATCH_RECORD> m_matches;

  LPCSTR GetAnswerTime() override { return m_answerTime.c_str(); }
  const NXP_TFX_QUERYORDER_RECORD* GetOrder() override { return m_found ? &m_order : nullptr; }
  int GetMatchCount() override { return static_cast<int>(m_matches.size()); }
  const NXP_TFX_QUERYMATCH_RECORD* GetMatch(int index) override {
    if (index < 0 || index >= GetMatchCount()) return nullptr;
    return &m_matches[static_cast<std::size_t>(index)];
  }
};

class COrderSteps : public CRefCounted<ITSResultQueryOrderDetail> {
 public:
  std::vector<NXP_QUERYORDERDETAIL_RECORD> m_steps;

  int GetCount() override { return static_cast<int>(m_steps.size()); }
  const NXP_QUERYORDERDETAIL_RECORD* GetRecord(int index) override {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_steps[static_cast<std::size_t>(index)];
  }
};

class CTDates : public CRefCounted<ITSResultTDate> {
 public:
  int64_t m_serverTime = 0;
  // Each pair holds the market date type and its record. MakeTradeSrvTDates puts a market in once,
  // while m_accounts gets an entry for each account type, so the two lists can differ in length
  // and their indexes do not correspond.
  std::vector<std::pair<int, NXP_TDATE_RECORD>> m_markets;
  std::vector<std::pair<int, NXP_ACCTDATE_RECORD>> m_accounts;

  int64_t GetServerTime() override { return m_serverTime; }
  int GetTDateCount() override { return static_cast<int>(m_markets.size()); }
  // Either output pointer may be null when the caller does not want that part. An index out of
  // range gives FALSE and leaves both outputs as they were.
  BOOL GetTDate(int index, int* type, NXP_TDATE_RECORD* record) override {
    if (index < 0 || index >= GetTDateCount()) return FALSE;
    if (type) *type = m_markets[static_cast<std::size_t>(index)].first;
    if (record) *record = m_markets[static_cast<std::size_t>(index)].second;
    return TRUE;
  }
  int GetAccTDateCount() override { return static_cast<int>(m_accounts.size()); }
  BOOL GetAccTDate(int index, int* accType, NXP_ACCTDATE_RECORD* record) override {
    if (index < 0 || index >= GetAccTDateCount()) return FALSE;
    if (accType) *accType = m_accounts[static_cast<std::size_t>(index)].first;
    if (record) *record = m_accounts[static_cast<std::size_t>(index)].second;
    return TRUE;
  }
};

// ---- Calendar ----

std::tm LocalDay(int yyyymmdd) {
  // Splits the number by division: the last two digits are the day, the two before them the month,
  // the rest the year. tm counts months from 0 and years from 1900, hence the two subtractions.
  std::tm t{};
  t.tm_year = yyyymmdd / 10000 - 1900;
  t.tm_mon = yyyymmdd / 100 % 100 - 1;
  t.tm_mday = yyyymmdd % 100;
  t.tm_hour = 12;  // away from a daylight-saving edge
  t.tm_isdst = -1;
  // mktime fills in tm_wday, which IsWeekend reads, and brings out-of-range parts back into range.
  // It works in the process's local time zone, as do the other calendar helpers.
  std::mktime(&t);
  return t;
}
int DateOf(const std::tm& t) {
  return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}
// Lets mktime carry over month and year ends: a date ending in 0131 plus one day becomes day 32 of
// January and comes back as 0201. Negative counts work the same way. tm_isdst is reset because the
// first mktime fixed it for the old day, and the new day may lie on the other side of a clock
// change.
int AddDays(int yyyymmdd, int days) {
  std::tm t = LocalDay(yyyymmdd);
  t.tm_mday += days;
  t.tm_isdst = -1;
  std::mktime(&t);
  return DateOf(t);
}
// tm_wday counts from Sunday as 0, so 0 and 6 are the weekend. Public holidays are not known here,
// and every date function below inherits that.
bool IsWeekend(int yyyymmdd) {
  const std::tm t = LocalDay(yyyymmdd);
  return t.tm_wday == 0 || t.tm_wday == 6;
}
// The local midnight at which the given day begins. tm_isdst goes back to -1 so that mktime
// decides about daylight saving for midnight itself and not for the noon LocalDay worked with.
std::time_t MidnightOf(int yyyymmdd) {
  std::tm t = LocalDay(yyyymmdd);
  t.tm_hour = t.tm_min = t.tm_sec = 0;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// The market date types of an account type: stocks 0, futures and options 3, Hong Kong 100.
std::vector<int> MarketTypesOf(int accType) {
  // The two futures and options account types share market type 3, so a list naming both yields
  // that market twice; MakeTradeSrvTDates drops the repeat. An account type not listed, such as
  // the -1 used for "none given", gets all three markets.
  switch (accType) {
    case QOV_ACC_STOCK:
      return {0};
    case QOV_ACC_FUTOPT:
    case QOV_ACC_FUTOPT_PASSWORD:
      return {3};
    case QOV_ACC_HK:
      return {100};
    default:
      return {0, 3, 100};
  }
}

// ---- Accounts ----

// The connector's accounts of the request's blocks, for the market of the command.
std::vector<CTradeSrvAccount> AccountsOf(const NXP_ACCOUNT_INFO* blocks, int count,
                                         int marketType) {
  // Null blocks or a count of zero or less give an empty list, which the handlers answer with a
  // "no account" refusal.
  std::vector<CTradeSrvAccount> accounts;
  for (int i = 0; blocks && i < count; ++i) {
    const NXP_ACCOUNT_INFO& b = blocks[i];
    CTradeSrvAccount a;
    a.m_user = a.m_groupId = win::Trim(Text(b.szAccount));
    // Blocks without an account number are left out, so accounts[0] is the first block that has
    // one and need not be blocks[0]. Indexes into the two lists must not be mixed.
    if (a.m_user.empty()) continue;
    // szID goes first and szUID stands in when szID is empty. SignActionPage later hands this text
    // to the signer as the account's customer.
    a.m_text4 = Text(b.szID).empty() ? Text(b.szUID) : Text(b.szID);
    a.m_text2 = Text(b.szBranch);
    a.m_password = Text(b.szPassword);
    a.m_text6 = Text(b.szU6);
    a.m_marketType = marketType;
    accounts.push_back(std::move(a));
  }
  return accounts;
}

// Clears the passwords and leaves the other fields, so m_user can still be read after a command
// while the accounts can no longer be used for another one.
void WipeAccounts(std::vector<CTradeSrvAccount>& accounts) {
  for (CTradeSrvAccount& a : accounts) nxp::detail::Wipe(a.m_password);
}

// Local time as "yyyymmdd hhmmss". It stands in for the answer time when the broker's answer
// states none, and stamps the date answer, which is made without the broker.
std::string NowText() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d %02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

// A failed result made here, with no answer text. As with the other results, the caller receives
// the pointer and has to release it.
CTradeSrvCommandResult* Refusal(int code, const char* desc) {
  return new CTradeSrvCommandResult(code, "", desc, "");
}

// Reads a kept answer text again and fills answer as well, since the caller takes the rows from
// there. An empty text, one that cannot be read or one whose code is not 0 gives null, so typed
// records are rebuilt from successful answers alone. The kind and sub-kind are set anew on the
// result.
CTradeSrvCommandResult* KeptAnswerResult(int kind, int subKind, const std::string& answerText,
                                         CTradeSrvAnswer& answer) {
  if (answerText.empty()) return nullptr;
  answer = ReadTradeSrvAnswer(answerText);
  if (!answer.read || answer.code != 0) return nullptr;
  auto* result = new CTradeSrvCommandResult(0, answer.errCode, answer.desc, answerText);
  result->SetResultType(kind, subKind);
  return result;
}

// Joins the fields in order with "|" between them. Empty fields keep their place: "A", "" and "3"
// give "A||3". The text must match the signed one byte for byte, so neither the order nor the
// separator can change on one side only.
std::string SignText(const TradeSrvParamRecord& fields) {
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "|" : "") + fields[i];
  return text;
}

// Hands the context's signature on only when it has a signature text and was made over exactly
// these fields. Anything else gives null, so a signature made for one request does not go out with
// another.
const CTradeSrvSignature* SignatureOver(const CTradeSrvRequestContext& context,
                                        const TradeSrvParamRecord& fields) {
  const CTradeSrvSignature* signature = context.signature;
  if (!signature || signature->m_texts[TRADESRV_SIG_SIGNATURE].empty() ||
      signature->m_texts[TRADESRV_SIG_SIGNED_TEXT] != SignText(fields))
    return nullptr;
  return signature;
}

// Sends one command and turns the outcome into a result that is never null: the broker's code and
// texts when the answer could be read, kNotAvailable when not. The caller owns c.result and either
// returns it or releases it; c.answer holds the parsed rows. context.connector must be set, which
// RunTradeSrvRequest checks first. The passwords in accounts are gone afterwards, whatever the
// outcome.
CCommand RunCommand(const CTradeSrvRequestContext& context, int market, int command,
                    std::vector<CTradeSrvAccount>& accounts, TradeSrvParamRecords records,
                    const CTradeSrvSignature* signature) {
  CCommand c;
  TradeSrvAccountList list;
  // The list holds pointers into the vector, so accounts must not grow, shrink or move until
  // Request has returned.
  for (const CTradeSrvAccount& a : accounts) list.push_back(&a);
  std::string text;
  const int status =
      context.connector->Request(market, command, list, signature, records, nullptr, text, nullptr);
  // Wiped straight after the request and before the answer is looked at, so that neither branch
  // below can skip it.
  WipeAccounts(accounts);
  c.answer = text.empty() ? CTradeSrvAnswer{} : ReadTradeSrvAnswer(text);
  if (c.answer.read) {
    // A status of 0 with a code of 0 would read as success: never hand that on.
    const int code = (status != 1 && c.answer.code == 0) ? NXP_RESULT_NOT_SUPPORTED : c.answer.code;
    // The code follows from both values: status 1 with code 0 is success, status 0 with code 0
    // becomes NXP_RESULT_NOT_SUPPORTED, and a broker code other than 0 is passed on whatever the
    // status was.
    c.result = new CTradeSrvCommandResult(code, c.answer.errCode, c.answer.desc, std::move(text));
  } else {
    c.result = new CTradeSrvCommandResult(kNotAvailable, "", "trading server not available",
                                          std::move(text));
  }
  // The broker's own time of the answer; the time it arrived when the broker gave none.
  const std::string stamped = tsanswer::ReadAnswerTime(c.answer.serverTime);
  c.result->SetAnswerTime(stamped.empty() ? NowText() : stamped);
  return c;
}

// Runs each answer row through the reader and keeps the rows it accepts, in answer order. A row
// that cannot be read is counted and logged and does not fail the request. Rows are appended
// without a key comparison; the key serves later merges. The caller gets a new object and passes
// it to AddTyped.
template <class R, class ReadRow>
CRecords<R>* ReadRows(const CTradeSrvAnswer& answer, typename CRecords<R>::KeyOf key, int kind,
                      ReadRow read) {
  auto* records = new CRecords<R>(key);
  for (std::size_t i = 0; i < answer.records.size(); ++i) {
    R r;
    if (read(answer.records[i], &r)) {
      records->m_records.push_back(r);
    } else {
      ++records->m_skipped;
      Log().Write(QOLOG_ERROR, "CTradeSrvService::Execute() kind %d: row %zu unreadable, skipped",
                  kind, i);
    }
  }
  return records;
}

// The fills of one order as the day's match list names them. A single-order answer's fills
// carry the list's match ids, so a notice's fills merged into the match list's answer never
// show twice; the order's details name no id. False when the list cannot be read (the caller
// keeps the fills of the details).
template <class R, class ReadRow, class OrderNoOf>
bool ListedFillsOf(const CTradeSrvRequestContext& context, int market, int command,
                   const NXP_ACCOUNT_INFO* blocks, int count, int marketType,
                   const std::string& orderNo, ReadRow read, OrderNoOf orderNoOf,
                   std::vector<R>* out) {
  // Built again from the request's blocks, because the earlier command wiped the passwords of the
  // caller's accounts.
  std::vector<CTradeSrvAccount> accounts = AccountsOf(blocks, count, marketType);
  if (accounts.empty()) return false;
  CCommand c = RunCommand(context, market, command, accounts, TradeSrvParamRecords(1), nullptr);
  const bool ok = c.result->GetResultCode() == 0;
  // The rows were parsed into c.answer, which this function holds itself, so the result object can
  // go before the rows are read. Releasing it here also covers the failure return below.
  c.result->Release();
  if (!ok) {
    Log().Write(QOLOG_ERROR, "CTradeSrvService::Execute() fills of %s: match list not read",
                orderNo.c_str());
    return false;
  }
  // The output is cleared only once the list has been read, which is what lets a caller keep its
  // own fills on failure. A list that names no fill of the order leaves the output empty and still
  // returns true.
  out->clear();
  for (const CTradeSrvAnswerRecord& row : c.answer.records) {
    R r;
    if (read(row, &r) && Text(orderNoOf(r)) == orderNo) out->push_back(r);
  }
  return true;
}

const char* kNotServed = "not supported by the trading server";

// Serves the order, match, holding and position queries of the three markets in two passes over
// the kind: the first switch picks the market and command, the second turns the rows into typed
// records. All accounts of the request go into one command. A kind added to one switch needs its
// case in the other, and its record size and market in the checks before them.
ITSResult* RunQuery(const CTradeSrvRequestContext& context, int kind, const void* record, int size,
                    const NXP_ACCOUNT_INFO* blocks, int count) {
  const bool hk = kind == NXP_REQ_HK_QUERY_ORDER || kind == NXP_REQ_HK_QUERY_MATCH ||
                  kind == NXP_REQ_HK_QUERY_HOLDING;
  const bool fut = kind == NXP_REQ_TFX_QUERY_ORDER || kind == NXP_REQ_TFX_QUERY_MATCH ||
                   kind == NXP_REQ_TFX_QUERY_OI || kind == NXP_REQ_TFX_QUERY_ORDER_DETAIL;
  // The record arrives as untyped bytes, so its size is the one check that it is the structure the
  // kind expects. Most kinds use the plain query structure, and the exceptions follow. The casts
  // further down rely on this check.
  std::size_t expected = sizeof(NXP_QUERY_INFO);
  if (kind == NXP_REQ_QUERY_HOLDING || kind == NXP_REQ_HK_QUERY_HOLDING)
    expected = sizeof(NXP_QUERY_INFO2);
  if (kind == NXP_REQ_TFX_QUERY_ORDER || kind == NXP_REQ_TFX_QUERY_MATCH ||
      kind == NXP_REQ_TFX_QUERY_ORDER_DETAIL)
    expected = sizeof(NXP_TFX_QUERY_INFO);
  if (kind == NXP_REQ_TFX_QUERY_OI) expected = sizeof(NXP_TFX_QUERYOI_INFO);
  if (!record || size != static_cast<int>(expected)) return Refusal(E_INVALIDARG, "bad request");
  std::vector<CTradeSrvAccount> accounts = AccountsOf(blocks, count,
                                                      hk    ? kAccHK
                                                      : fut ? kAccFutOpt
                                                            : kAccStock);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  // Kept for the holding and position readers, which take an account number beside the row.
  const std::string first = accounts[0].m_user;

  int market = kStockMarket, command = kStockOrdersCmd;
  TradeSrvParamRecords records(1);
  switch (kind) {
    case NXP_REQ_QUERY_ORDER:
    case NXP_REQ_QUERY_ORDER_DETAIL:
      // Every order of the day, newest first.
      tsparam::SetField(records[0], tsparam::StockOrderQuery::TradeType, "0");
      tsparam::SetField(records[0], tsparam::StockOrderQuery::SortOrder, "0");
      break;
    case NXP_REQ_QUERY_MATCH:
      command = kStockMatchesCmd;
      break;
    case NXP_REQ_QUERY_HOLDING:
      command = kStockPositionsCmd;
      break;
    case NXP_REQ_HK_QUERY_ORDER:
      market = kHKMarket;
      command = kHKOrdersCmd;
      break;
    case NXP_REQ_HK_QUERY_MATCH:
      market = kHKMarket;
      command = kHKMatchesCmd;
      break;
    case NXP_REQ_HK_QUERY_HOLDING:
      market = kHKMarket;
      command = kHKPositionsCmd;
      break;
    case NXP_REQ_TFX_QUERY_ORDER:
    case NXP_REQ_TFX_QUERY_ORDER_DETAIL:
      market = kFutOptMarket;
      command = kFutOrdersCmd;
      break;
    case NXP_REQ_TFX_QUERY_MATCH:
      market = kFutOptMarket;
      command = kFutMatchesCmd;
      break;
    default:
      market = kFutOptMarket;
      command = kFutPositionsCmd;
      break;
  }
  CCommand c = RunCommand(context, market, command, accounts, std::move(records), nullptr);
  // A failed command goes back as it is, with the broker's code and text and no typed records.
  if (c.result->GetResultCode() != 0) return c.result;
  switch (kind) {
    case NXP_REQ_QUERY_ORDER:
    case NXP_REQ_HK_QUERY_ORDER:
      c.result->AddTyped(NXP_RESULT_RECORDS,
                         ReadRows<NXP_QUERYORDER_RECORD>(
                             c.answer, OrderKey, kind,
                             hk ? tsanswer::ReadHKOrderRow : tsanswer::ReadStockOrderRow));
      break;
    case NXP_REQ_QUERY_MATCH:
      c.result->AddTyped(NXP_RESULT_RECORDS,
                         ReadRows<NXP_QUERYMATCH_RECORD>(c.answer, MatchKey, kind,
                                                         tsanswer::ReadStockMatchRow));
      break;
    case NXP_REQ_HK_QUERY_MATCH:
      c.result->AddTyped(NXP_RESULT_RECORDS,
                         ReadRows<NXP_QUERYMATCH_RECORD_HK>(c.answer, HKMatchKey, kind,
                                                            tsanswer::ReadHKMatchRow));
      break;
    case NXP_REQ_QUERY_HOLDING:
    case NXP_REQ_HK_QUERY_HOLDING:
      c.result->AddTyped(NXP_RESULT_RECORDS,
                         ReadRows<NXP_HOLDING_RECORD>(
                             c.answer, HoldingKey, kind,
                             [&](const CTradeSrvAnswerRecord& row, NXP_HOLDING_RECORD* out) {
                               return hk ? tsanswer::ReadHKHoldingRow(row, first, out)
                                         : tsanswer::ReadStockHoldingRow(row, first, out);
                             }));
      // Hong Kong holdings are delivered twice from the same rows: as general holding records
      // above and as whole Hong Kong entries here. The readers judge rows separately, so a row may
      // be missing from one list and present in the other, and indexes need not agree.
      if (hk) {
        auto* entries = new CHKHoldingEntries;
        for (std::size_t i = 0; i < c.answer.records.size(); ++i) {
          NXP_HK_HOLDING entry;
          if (tsanswer::ReadHKHoldingEntry(c.answer.records[i], &entry))
            entries->m_entries.push_back(entry);
          else
            Log().Write(QOLOG_ERROR,
                        "CTradeSrvService::Execute() Hong Kong holding row %zu unreadable, skipped",
                        i);
        }
        c.result->AddTyped(NXP_RESULT_HK_HOLDING, entries);
      }
      break;
    case NXP_REQ_QUERY_ORDER_DETAIL: {
      // The cast relies on the size check at the top. The fallback order number is used when the
      // main one is empty.
      const auto* info = static_cast<const NXP_QUERY_INFO*>(record);
      const std::string wanted =
          Text(info->szOrderNo).empty() ? Text(info->szOrderNoFallback) : Text(info->szOrderNo);
      auto* detail = new COrderMatch;
      detail->m_answerTime = c.result->GetAnswerTime();
      auto* matches = new CRecords<NXP_QUERYMATCH_RECORD>(MatchKey);
      // The broker's answer lists every order of the day, so the wanted one is searched for here.
      // m_found ends the loop at the first match. If no row matches, the request still succeeds:
      // GetOrder gives null and the fill lists stay empty.
      for (std::size_t i = 0; i < c.answer.records.size() && !detail->m_found; ++i) {
        NXP_QUERYORDER_RECORD order;
        if (!tsanswer::ReadStockOrderRow(c.answer.records[i], &order) ||
            Text(order.szOrderNo) != wanted)
          continue;
        detail->m_found = true;
        detail->m_order = order;
        // The fills come from the detail lines nested in the order's own row. Each one goes into
        // both lists; detail->m_matches may be replaced by the match list's fills below, while the
        // general records keep these.
        const auto& details = c.answer.records[i].details;
        for (std::size_t d = 0; d < details.size(); ++d) {
          NXP_QUERYMATCH_RECORD m;
          if (tsanswer::ReadStockOrderDetail(order, details[d], static_cast<int>(d), &m)) {
            detail->m_matches.push_back(m);
            matches->m_records.push_back(m);
          } else {
            ++matches->m_skipped;
            Log().Write(QOLOG_ERROR, "CTradeSrvService::Execute() match %zu unreadable, skipped",
                        d);
          }
        }
      }
      // The steps must be made before the fills are exchanged below, since they are built from the
      // fills in the order's own details. For an order that was not found the list stays empty but
      // is still attached.
      auto* steps = new COrderSteps;
      if (detail->m_found)
        steps->m_steps = tsanswer::MakeStockOrderSteps(detail->m_order, detail->m_matches);
      // Asks for the match list only when the order has fills, which saves a second command for an
      // untouched order. The return value can be ignored, because on failure the fills already in
      // detail->m_matches stay. The lambda returns a reference to the array so that Text can see
      // its size.
      if (detail->m_found && !detail->m_matches.empty())
        ListedFillsOf<NXP_QUERYMATCH_RECORD>(
            context, kStockMarket, kStockMatchesCmd, blocks, count, kAccStock, wanted,
            tsanswer::ReadStockMatchRow,
            [](const NXP_QUERYMATCH_RECORD& m) -> const char(&)[32] { return m.szOrderNo; },
            &detail->m_matches);
      c.result->AddTyped(NXP_RESULT_ORDER_MATCH, detail);
      c.result->AddTyped(NXP_RESULT_RECORDS, matches);
      c.result->AddTyped(NXP_RESULT_ORDER_DETAIL, steps);
      break;
    }
    case NXP_REQ_TFX_QUERY_ORDER:
      c.result->AddTyped(NXP_RESULT_RECORDS,
                         ReadRows<NXP_TFX_QUERYORDER_RECORD>(c.answer, FutOrderKey, kind,
                                                             tsanswer::ReadFutOrderRow));
      break;
    case NXP_REQ_TFX_QUERY_MATCH:
      c.result->AddTyped(NXP_RESULT_RECORDS,
                         ReadRows<NXP_TFX_QUERYMATCH_RECORD>(c.answer, FutMatchKey, kind,
                                                             tsanswer::ReadFutMatchRow));
      break;
    case NXP_REQ_TFX_QUERY_OI:
      c.result->AddTyped(NXP_RESULT_RECORDS,
                         ReadRows<NXP_TFX_QUERYOI_REC>(
                             c.answer, PositionKey, kind,
                             [&](const CTradeSrvAnswerRecord& row, NXP_TFX_QUERYOI_REC* out) {
                               return tsanswer::ReadFutPositionRow(row, first, out);
                             }));
      break;
    case NXP_REQ_TFX_QUERY_ORDER_DETAIL: {
      // One order of the list with the fills of its history.
      const auto* info = static_cast<const NXP_TFX_QUERY_INFO*>(record);
      // Works as the stock order detail does, with the futures rows and the order number one level
      // deeper in the record. No list of order steps is made for futures.
      const std::string wanted =
          Text(info->szOrderNo).empty() ? Text(info->szOrderNoFallback) : Text(info->szOrderNo);
      auto* detail = new CFutOrderMatch;
      detail->m_answerTime = c.result->GetAnswerTime();
      auto* matches = new CRecords<NXP_TFX_QUERYMATCH_RECORD>(FutMatchKey);
      for (std::size_t i = 0; i < c.answer.records.size() && !detail->m_found; ++i) {
        NXP_TFX_QUERYORDER_RECORD order;
        if (!tsanswer::ReadFutOrderRow(c.answer.records[i], &order) ||
            Text(order.order.szOrderNo) != wanted)
          continue;
        detail->m_found = true;
        detail->m_order = order;
        const auto& details = c.answer.records[i].details;
        for (std::size_t d = 0; d < details.size(); ++d) {
          NXP_TFX_QUERYMATCH_RECORD m;
          if (!tsanswer::ReadFutOrderFill(order, details[d], static_cast<int>(d), &m)) continue;
          detail->m_matches.push_back(m);
          matches->m_records.push_back(m);
        }
      }
      // The same exchange as for stocks, against the futures match list and with the futures
      // accounts built anew. The general records keep the fills read from the order's details.
      if (detail->m_found && !detail->m_matches.empty())
        ListedFillsOf<NXP_TFX_QUERYMATCH_RECORD>(
            context, kFutOptMarket, kFutMatchesCmd, blocks, count, kAccFutOpt, wanted,
            tsanswer::ReadFutMatchRow,
            [](const NXP_TFX_QUERYMATCH_RECORD& m) -> const char(&)[32] {
              return m.match.szOrderNo;
            },
            &detail->m_matches);
      c.result->AddTyped(NXP_RESULT_TFX_ORDER_MATCH, detail);
      c.result->AddTyped(NXP_RESULT_RECORDS, matches);
      break;
    }
    default:
      // Not reached: every kind of this road has its case above.
      c.result->AddTyped(NXP_RESULT_RECORDS, new CRecords<NXP_TFX_QUERYOI_REC>(PositionKey));
      break;
  }
  return c.result;
}

// 'S' gives "2" and any other value "1", so a wrong side would go out as a buy. RunOrder therefore
// refuses sides other than 'B' and 'S' before any fields are built.
std::string SideCode(int side) { return side == 'S' ? "2" : "1"; }
// 'I' gives "2" and 'F' gives "1"; any other value, an unset zero included, gives "0".
std::string CondCode(int cond) {
  switch (cond) {
    case 'I':
      return "2";
    case 'F':
      return "1";
    default:
      return "0";
  }
}

// The change kind of an action on a working order.
const char* ChangeKindOf(const NXP_ORDER_INFO& o) {
  // A cancellation is "0", a reduction "1" and a new price "2". The stock, Hong Kong and futures
  // change pages share these codes.
  return o.nAction == NXP_ORDER_CANCEL ? "0" : o.nAction == NXP_ORDER_REDUCE ? "1" : "2";
}

// What an order and a change name of the order: its trade and order types, side and symbol.
template <class F>
void SetOrderFields(TradeSrvParamRecord& r, const NXP_ORDER_INFO& o) {
  // F is the page layout and names the position of each field. The same code so fills pages whose
  // fields lie in different places, as long as the layout has these four names.
  SetField(r, F::TT, std::to_string(o.nTradeType));
  SetField(r, F::OT, std::to_string(o.nOrderType));
  SetField(r, F::BS, SideCode(o.nSide));
  SetField(r, F::StockID, Text(o.szSymbol));
}

// A new order of the layout: the order, its quantity and its price.
template <class F>
TradeSrvParamRecord NewOrderFields(const NXP_ORDER_INFO& o) {
  // Used as it stands for a new Hong Kong order, and as the base to which StockOrderFields adds
  // its own fields.
  TradeSrvParamRecord r;
  SetOrderFields<F>(r, o);
  SetField(r, F::Quantity, std::to_string(o.nQty));
  SetField(r, F::PriceType, std::to_string(o.nPriceType));
  SetField(r, F::Price, Text(o.szPrice));
  return r;
}

// The new price of a change, with its time in force.
template <class F>
void SetNewPriceFields(TradeSrvParamRecord& r, const NXP_ORDER_INFO& o, std::string cond) {
  // The time in force is passed in ready made because the pages differ: stocks and futures send
  // the order's code, Hong Kong an empty text.
  SetField(r, F::Price, Text(o.szPrice));
  SetField(r, F::PriceType, std::to_string(o.nPriceType));
  SetField(r, F::Cond, std::move(cond));
}

TradeSrvParamRecord StockOrderFields(const NXP_ORDER_INFO& o) {
  using F = tsparam::StockOrder;
  TradeSrvParamRecord r = NewOrderFields<F>(o);
  SetField(r, F::Reserved0, "0");
  SetField(r, F::CID, Text(o.szCID));
  // Says whether the quantity counts shares. The quantity itself is sent as given, with no
  // conversion here, so flag and number have to belong together.
  SetField(r, F::InShares, o.nQtyInShares ? "1" : "0");
  SetField(r, F::Cond, CondCode(o.nCond));
  return r;
}

// A reduction sends the quantity the order keeps; a cancellation or a new price its current one.
TradeSrvParamRecord StockChangeFields(const NXP_ORDER_INFO& o) {
  using F = tsparam::StockChange;
  TradeSrvParamRecord r;
  SetField(r, F::ChangeKind, ChangeKindOf(o));
  SetField(r, F::TDate, std::to_string(o.nTDate));
  SetOrderFields<F>(r, o);
  SetField(r, F::OID, Text(o.szOID));
  SetField(r, F::OrderNo, Text(o.szOrderNo));
  SetField(r, F::Qoriginal, std::to_string(o.nQtyOriginal));
  // Take an order of 10 with 8 still current. Reducing it to 5 sends Qoriginal "10" and Qcurrent
  // "5", from nQty; cancelling it sends Qcurrent "8", from nQtyCurrent. nQty in a reduction is
  // thus what remains, not what is taken off.
  SetField(r, F::Qcurrent, std::to_string(o.nAction == NXP_ORDER_REDUCE ? o.nQty : o.nQtyCurrent));
  SetField(r, F::Qmatched, std::to_string(o.nQtyMatched));
  SetField(r, F::Type, "0");
  SetField(r, F::InShares, o.nQtyInShares ? "1" : "0");
  // Price fields are set for a price change alone. A cancellation or reduction does not set them,
  // so an old price in the request does not reach the page.
  if (o.nAction == NXP_ORDER_PRICE) SetNewPriceFields<F>(r, o, CondCode(o.nCond));
  return r;
}

TradeSrvParamRecord HKChangeFields(const NXP_ORDER_INFO& o) {
  using F = tsparam::HKChange;
  // Serves both the Hong Kong cancellation and the change page; RunOrder picks the command. It
  // sends nQty for each action, unlike the stock page, which chooses between two quantities.
  TradeSrvParamRecord r;
  SetField(r, F::ChangeKind, ChangeKindOf(o));
  SetField(r, F::OrderNo, Text(o.szOrderNo));
  SetField(r, F::BS, SideCode(o.nSide));
  SetField(r, F::Quantity, std::to_string(o.nQty));
  // The Hong Kong pages take no time in force: the field goes empty.
  if (o.nAction == NXP_ORDER_PRICE) SetNewPriceFields<F>(r, o, "");
  return r;
}

// Signs an action page of the first account: its fields as the page sends them, joined with
// "|", through the requirement of the account kind for the account's customer. A refusal (the
// accounts wiped) when a required signature could not be made; else null, with the signature
// record filled or left empty.
ITSResult* SignActionPage(const CTradeSrvRequestContext& context, int accType,
                          std::vector<CTradeSrvAccount>& accounts,
                          const TradeSrvParamRecord& fields, CTradeSrvSignature& signature) {
  // With no signer in the context the order goes out with an empty signature record. The empty
  // check also guards accounts[0] below.
  if (!context.sign || accounts.empty()) return nullptr;
  std::string text, error;
  for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "|" : "") + fields[i];
  int code = 0;
  // Only TRADESRV_SIGN_FAILED stops the order. Any other outcome lets it go on with whatever the
  // signer put into the signature record.
  if (context.sign(accType, accounts[0].m_text4, text, signature, error, code) !=
      TRADESRV_SIGN_FAILED)
    return nullptr;
  WipeAccounts(accounts);
  // A failed signing that names no code must not come back as 0, which would read as success, so
  // NXP_RESULT_NOT_SUPPORTED takes its place.
  return Refusal(code ? code : NXP_RESULT_NOT_SUPPORTED, error.c_str());
}

// The model's market types of futures and options orders: futures, options, option spreads
// and futures spreads.
bool IsFutOptOrder(int market) { return market == 1 || market == 2 || market == 3 || market == 6; }

// The broker's product type of a futures and options order: "F" futures, "O" options.
std::string ProductTypeOf(int market) { return market == 2 || market == 3 ? "O" : "F"; }

// The legs of a futures and options product id: a spread names both, "leg1/leg2".
std::pair<std::string, std::string> LegsOf(const std::string& symbol) {
  // Splits at the first slash: "A/B" gives "A" and "B", and "A" gives "A" and an empty second leg.
  // FutOrderFields takes the empty second leg as the sign of a single product.
  const std::size_t slash = symbol.find('/');
  if (slash == std::string::npos) return {symbol, std::string()};
  return {symbol.substr(0, slash), symbol.substr(slash + 1)};
}

TradeSrvParamRecord FutOrderFields(const NXP_ORDER_INFO& o) {
  using F = tsparam::FutOrder;
  const auto [leg1, leg2] = LegsOf(Text(o.szSymbol));
  TradeSrvParamRecord r;
  SetField(r, F::Pass0, "");
  SetField(r, F::ProductType, ProductTypeOf(o.nMarket));
  SetField(r, F::CommID, leg1);
  SetField(r, F::BS, SideCode(o.nSide));
  SetField(r, F::PriceType, std::to_string(o.nPriceType));
  SetField(r, F::Price, Text(o.szPrice));
  SetField(r, F::Quantity, std::to_string(o.nQty));
  SetField(r, F::Offset, std::to_string(o.nOffset));
  SetField(r, F::Cond, CondCode(o.nCond));
  SetField(r, F::CommID2, leg2);
  // A spread's second leg takes the other side unless the order names one.
  const int side2 = o.nSide2 == 'B' || o.nSide2 == 'S' ? o.nSide2 : o.nSide == 'B' ? 'S' : 'B';
  // For a spread bought with no second side named, side2 is 'S' and the field is "2"; sold, it is
  // "1". A single product sends the field empty, whatever nSide2 says.
  SetField(r, F::BS2, leg2.empty() ? std::string() : SideCode(side2));
  SetField(r, F::Pass11, "");
  SetField(r, F::CID, Text(o.szCID));
  return r;
}

// A reduction sends the contracts the order keeps; a cancellation or a new price its current
// ones.
TradeSrvParamRecord FutChangeFields(const NXP_ORDER_INFO& o) {
  using F = tsparam::FutChange;
  // Unlike the stock change page this one carries neither side nor symbol: the order is named by
  // OID, OrderNo and date, together with its product type.
  TradeSrvParamRecord r;
  SetField(r, F::ChangeKind, ChangeKindOf(o));
  SetField(r, F::TDate, std::to_string(o.nTDate));
  SetField(r, F::OID, Text(o.szOID));
  SetField(r, F::OrderNo, Text(o.szOrderNo));
  SetField(r, F::Qoriginal, std::to_string(o.nQtyOriginal));
  SetField(r, F::ProductType, ProductTypeOf(o.nMarket));
  SetField(r, F::Qcurrent, std::to_string(o.nAction == NXP_ORDER_REDUCE ? o.nQty : o.nQtyCurrent));
  SetField(r, F::Qmatched, std::to_string(o.nQtyMatched));
  SetField(r, F::OrderType, std::to_string(o.nOrderType));
  if (o.nAction == NXP_ORDER_PRICE) SetNewPriceFields<F>(r, o, CondCode(o.nCond));
  return r;
}

ITSResult* RunOrder(const CTradeSrvRequestContext& context, const void* record, int size,
                    const NXP_ACCOUNT_INFO* blocks, int count) {
  // Runs a new order or a change of a working one. Everything that can be refused without the
  // broker is checked first, then the page's fields are built, signed and sent, and the answer
  // rows become order results. The record is copied into a local structure, so its alignment does
  // not matter.
  if (!record || size != static_cast<int>(sizeof(NXP_ORDER_INFO)))
    return Refusal(E_INVALIDARG, "bad request");
  NXP_ORDER_INFO o;
  std::memcpy(&o, record, sizeof o);
  // Market 4 is Hong Kong, 0 and 5 take the stock pages, and 1, 2, 3 and 6 are futures and
  // options. hk and fut cannot both be true, and with both false the stock branch is taken
  // everywhere below.
  const bool hk = o.nMarket == 4;
  const bool fut = IsFutOptOrder(o.nMarket);
  // Emerging stocks (5) go through the stock pages.
  if (o.nMarket != 0 && o.nMarket != 5 && !hk && !fut)
    return Refusal(NXP_RESULT_NOT_SUPPORTED, kNotServed);
  if (o.nSide != 'B' && o.nSide != 'S') return Refusal(E_INVALIDARG, "bad side");
  std::vector<CTradeSrvAccount> accounts =
      AccountsOf(blocks, count, hk ? kAccHK : fut ? kAccFutOpt : kAccStock);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  accounts.resize(1);  // an order is of one account

  const std::string price = Text(o.szPrice);
  const std::string orderNo = Text(o.szOrderNo);
  const int market = hk ? kHKMarket : fut ? kFutOptMarket : kStockMarket;
  int command = 0;
  TradeSrvParamRecord fields;
  if (o.nAction == NXP_ORDER_NEW) {
    command = hk ? kHKOrderCmd : fut ? kFutOrderCmd : kStockOrderCmd;
    fields = hk ? NewOrderFields<tsparam::HKOrder>(o) : fut ? FutOrderFields(o) : StockOrderFields(o);
  } else {
    // A change or cancellation has to name its order, and a new price has to give one. Both are
    // refused here, before anything is signed or sent.
    if (orderNo.empty()) return Refusal(E_INVALIDARG, "no order number");
    if (o.nAction == NXP_ORDER_PRICE && price.empty()) return Refusal(E_INVALIDARG, "no price");
    if (fut) {
      command = kFutChangeCmd;
      fields = FutChangeFields(o);
    } else {
      // Hong Kong has a page of its own for cancelling, while stocks and futures cancel through
      // the change page with change kind "0".
      command = !hk ? kStockChangeCmd : o.nAction == NXP_ORDER_CANCEL ? kHKCancelCmd : kHKChangeCmd;
      fields = hk ? HKChangeFields(o) : StockChangeFields(o);
    }
  }
  // The fields signed here are the same ones sent below, and must not be altered in between or the
  // signature would no longer cover them. Signing also has to come before RunCommand, which wipes
  // the accounts.
  CTradeSrvSignature signature;
  const int accType = hk ? QOV_ACC_HK : fut ? QOV_ACC_FUTOPT : QOV_ACC_STOCK;
  if (ITSResult* refused = SignActionPage(context, accType, accounts, fields, signature))
    return refused;
  // Success means that the broker answered the command. Whether an order was accepted stands in
  // the rows, which is why they are read into results and not summed up in the code.
  CCommand c = RunCommand(context, market, command, accounts, {fields}, &signature);
  if (c.result->GetResultCode() != 0) return c.result;
  auto* results = new CRecords<NXP_ORDER_RESULT>(OrderResultKey);
  for (std::size_t i = 0; i < c.answer.records.size(); ++i) {
    NXP_ORDER_RESULT r;
    // The Hong Kong reader takes a number that depends on the page: 3 for the change command, 2
    // for a new order or a cancellation. The stock change command has the same number 2 but cannot
    // get here, since hk is tested first.
    const bool read =
        hk ? tsanswer::ReadHKOrderAnswer(c.answer.records[i], command == kHKChangeCmd ? 3 : 2, &r)
           // The futures pages write their rows as the stock pages do: F1 the order number,
           // F2 the date, F3 the id, F5 the accepted flag, F6 and F7 the code and its text.
           : tsanswer::ReadStockOrderAnswer(c.answer.records[i], &r);
    if (read) {
      results->m_records.push_back(r);
    } else {
      ++results->m_skipped;
      Log().Write(QOLOG_ERROR, "CTradeSrvService::Execute() order answer row %zu unreadable", i);
    }
  }
  c.result->AddTyped(NXP_RESULT_ORDER, results);
  return c.result;
}

// ---- Account requests ----

constexpr int kAccountMarket = 1, kQueryActCmd = 12;
constexpr int kStockTradeBookCmd = 49;

class CQueryActRecords : public CRecords<NXP_QUERYACT_RECORD> {
 public:
  // Gives the base class its key function, so that merged account lines are matched by account
  // number alone.
  CQueryActRecords() : CRecords<NXP_QUERYACT_RECORD>(&Key) {}
  static std::string Key(const NXP_QUERYACT_RECORD& r) { return Text(r.szAccount); }
};

// Positions of the account list's fields (eQueryAct).
enum {
  // Zero-based positions in an account line. The numbers not named here are fields the reader
  // leaves alone.
  kActKind = 0,
  kActAid = 3,
  kActIdNo = 4,
  kActName = 5,
  kActETrade = 7,
  kActNetAmt = 8,
  kActRatio = 11,
  kActNetAmt2 = 15
};

// A line shorter than expected gives an empty text for the missing field. index must not be
// negative, as only the upper end is checked.
std::string RowField(const CTradeSrvAnswerRecord& row, int index) {
  return index < static_cast<int>(row.fields.size()) ? row.fields[static_cast<std::size_t>(index)]
                                                     : std::string();
}

// One account line; FALSE when a number field is no number.
bool ReadQueryActRow(const CTradeSrvAnswerRecord& row, NXP_QUERYACT_RECORD* r) {
  // Zeroed first, so the bytes no field fills are defined. On a false return the record is partly
  // filled, and the caller has to drop it.
  std::memset(r, 0, sizeof *r);
  const std::string kind = win::Trim(RowField(row, kActKind));
  r->cKind = kind.empty() ? '\0' : kind[0];
  win::CopyUtf8Prefix(win::Trim(RowField(row, kActAid)), r->szAccount, sizeof r->szAccount);
  win::CopyUtf8Prefix(RowField(row, kActName), r->szName, sizeof r->szName);
  win::CopyUtf8Prefix(win::Trim(RowField(row, kActIdNo)), r->szID, sizeof r->szID);
  if (!tsanswer::ParseDouble(win::Trim(RowField(row, kActNetAmt)), &r->dAmount1) ||
      !tsanswer::ParseDouble(win::Trim(RowField(row, kActNetAmt2)), &r->dAmount2) ||
      !tsanswer::ParseDouble(win::Trim(RowField(row, kActRatio)), &r->dRatio))
    return false;
  const std::string flag = win::Trim(RowField(row, kActETrade));
  r->cFlag = flag.empty() ? '\0' : flag[0];
  return true;
}

ITSResult* RunQueryAct(const CTradeSrvRequestContext& context, const void* record, int size,
                       const NXP_ACCOUNT_INFO* blocks, int count) {
  // Asks for the account list and turns each line into a record. The account lines name their own
  // accounts, so the reader needs no account passed in.
  if (!record || size != static_cast<int>(sizeof(NXP_QUERYACT_INFO)))
    return Refusal(E_INVALIDARG, "bad request");
  std::vector<CTradeSrvAccount> accounts = AccountsOf(blocks, count, kAccStock);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  accounts.resize(1);  // the list is the accounts of the user behind the first one
  CCommand c = RunCommand(context, kAccountMarket, kQueryActCmd, accounts, {{}}, nullptr);
  if (c.result->GetResultCode() != 0) return c.result;
  auto* records = new CQueryActRecords;
  for (std::size_t i = 0; i < c.answer.records.size(); ++i) {
    NXP_QUERYACT_RECORD r;
    if (ReadQueryActRow(c.answer.records[i], &r)) {
      records->m_records.push_back(r);
    } else {
      ++records->m_skipped;
      Log().Write(QOLOG_ERROR, "CTradeSrvService::Execute() account line %zu unreadable", i);
    }
  }
  c.result->AddTyped(NXP_RESULT_QUERY_ACT, records);
  return c.result;
}

constexpr int kCASignCheckCmd = 8;

// The broker's verdict on a signed check.
class CSignCheckResult : public nxp::detail::CRefCounted<ITSResultCASignCheck> {
 public:
  std::string m_message;
  BOOL m_flag = FALSE;
  LPCSTR GetMessage() override { return m_message.c_str(); }
  BOOL GetFlag() override { return m_flag; }

 private:
  // Private, so the object cannot live on the stack or be deleted directly; its life ends through
  // the reference count of the base class.
  ~CSignCheckResult() override = default;
};

// Only a signed check goes to the broker: the texts the request's plug-in signed. The answer's
// "Result" other than "0" is a refusal, whose "Msg" says why.
ITSResult* RunSignCheck(const CTradeSrvRequestContext& context) {
  // Refused before the connector is asked when there is no signature text to check.
  if (!context.signature || context.signature->m_texts[TRADESRV_SIG_SIGNATURE].empty())
    return Refusal(NXP_RESULT_NOT_SUPPORTED, "the check was not signed");
  // The check names no account: an empty list goes out and the signature record carries all there
  // is to verify.
  std::vector<CTradeSrvAccount> none;
  CCommand c = RunCommand(context, kAccountMarket, kCASignCheckCmd, none, {{}}, context.signature);
  if (c.result->GetResultCode() != 0) return c.result;
  auto* verdict = new CSignCheckResult;
  const auto result = c.answer.info.find("Result");
  const auto message = c.answer.info.find("Msg");
  // The flag is TRUE for a refusal. "Result" of " 0 " is trimmed and gives FALSE, "1" gives TRUE,
  // and a missing "Result" also gives TRUE, so silence does not count as consent. The command's
  // own code stays 0 in each case; a caller has to look at the flag.
  verdict->m_flag = result == c.answer.info.end() || win::Trim(result->second) != "0";
  if (message != c.answer.info.end()) verdict->m_message = message->second;
  c.result->AddTyped(NXP_RESULT_CA_SIGN_CHECK, verdict);
  return c.result;
}

constexpr int kStockPayMoneyCmd = 44, kQueryAccountHtmCmd = 11;

class CPayMoneyResult : public CRefCounted<ITSResultPayMoney> {
 public:
  std::vector<NXP_PAYMONEY_RECORD> m_records;
  int GetCount() override { return static_cast<int>(m_records.size()); }
  const NXP_PAYMONEY_RECORD* GetRecord(int index) override {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_records[static_cast<std::size_t>(index)];
  }

 private:
  ~CPayMoneyResult() override = default;
};

// A row of the payment list (ePayMoney2): F0 the trade date, F1 the settlement date, F2 the
// amount, F3 the currency. A date or amount that is not a number leaves the row out.
bool ReadPayMoneyRow(const CTradeSrvAnswerRecord& row, NXP_PAYMONEY_RECORD* out) {
  std::memset(out, 0, sizeof *out);
  const auto field = [&](std::size_t i) {
    return i < row.fields.size() ? win::Trim(row.fields[i]) : std::string();
  };
  // The tests run in order and stop at the first failure. The empty-row test comes first, and a
  // field beyond the end of the row reads as empty. Negative dates are refused too, while the sign
  // of the amount is not looked at here.
  if (row.fields.empty() || !tsanswer::ParseInt(field(0), &out->nTDate) ||
      !tsanswer::ParseInt(field(1), &out->nPayDate) ||
      !tsanswer::ParseDouble(field(2), &out->dAmount, false) || out->nTDate < 0 ||
      out->nPayDate < 0)
    return false;
  win::CopyUtf8Prefix(field(3), out->szCurrency, sizeof out->szCurrency);
  return true;
}

// Shared by RunPayMoney and RebuildTradeSrvResult, so a payment list looks the same live and
// rebuilt. Unreadable rows are logged but not counted, as this result has no skipped count.
void AddPayMoney(CTradeSrvCommandResult* result, const CTradeSrvAnswer& answer) {
  auto* money = new CPayMoneyResult;
  for (std::size_t i = 0; i < answer.records.size(); ++i) {
    NXP_PAYMONEY_RECORD r;
    if (ReadPayMoneyRow(answer.records[i], &r))
      money->m_records.push_back(r);
    else
      Log().Write(QOLOG_ERROR, "CTradeSrvService::Execute() payment row %zu unreadable, skipped",
                  i);
  }
  result->AddTyped(NXP_RESULT_PAY_MONEY, money);
}

ITSResult* RunPayMoney(const CTradeSrvRequestContext& context, const NXP_ACCOUNT_INFO* blocks,
                       int count) {
  std::vector<CTradeSrvAccount> accounts = AccountsOf(blocks, count, kAccStock);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  accounts.resize(1);
  CCommand c = RunCommand(context, kStockMarket, kStockPayMoneyCmd, accounts, {{}}, nullptr);
  // Set before the code is tested, so that a failed result carries its kind too. With the kind and
  // the kept answer text RebuildTradeSrvResult can make the payment list again.
  c.result->SetResultType(NXP_REQ_PAY_MONEY, 0);
  if (c.result->GetResultCode() != 0) return c.result;
  AddPayMoney(c.result, c.answer);
  return c.result;
}

class CAccountHtmResult : public CRefCounted<ITSResultQueryAccountHtm> {
 public:
  // Takes the page over by value and moves it, so the result has its own copy and the pointer from
  // GetHtml lasts as long as the object.
  explicit CAccountHtmResult(std::string html) : m_html(std::move(html)) {}
  LPCSTR GetHtml() override { return m_html.c_str(); }

 private:
  ~CAccountHtmResult() override = default;
  std::string m_html;
};

// The account's information page, passed on as the broker wrote it; the request's text goes
// as the first field.
ITSResult* RunAccountHtm(const CTradeSrvRequestContext& context, const void* record, int size,
                         const NXP_ACCOUNT_INFO* blocks, int count) {
  if (!record || size != static_cast<int>(sizeof(NXP_QueryAccountHtm_INFO)))
    return Refusal(E_INVALIDARG, "bad request");
  const auto* info = static_cast<const NXP_QueryAccountHtm_INFO*>(record);
  std::vector<CTradeSrvAccount> accounts = AccountsOf(blocks, count, kAccStock);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  accounts.resize(1);
  TradeSrvParamRecords records(1);
  // Cut at the field's size in case the text has no terminator. push_back on the empty record
  // makes it the first field.
  records[0].push_back(std::string(info->szText, strnlen(info->szText, sizeof info->szText)));
  CCommand c = RunCommand(context, kAccountMarket, kQueryAccountHtmCmd, accounts,
                          std::move(records), nullptr);
  if (c.result->GetResultCode() != 0) return c.result;
  c.result->AddTyped(NXP_RESULT_ACCOUNT_HTM, new CAccountHtmResult(c.answer.infoText));
  return c.result;
}

constexpr int kStockQuotaCmd = 20, kStockUnGainsCmd = 24;

// Without declaration and indentation, so the text is just the element and can be placed inside
// another document.
std::string XmlText(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

// The answer text of a named query as the program reads it. The quota: the page's "Data"
// element with its values. The unrealised gains: one "Row" per stock of the answer, its
// "StockID" (F1), order type "OT" (F4), shares "Qty" (F7) and open gain "UnGains" (F10).
std::string MixAnswerText(bool quota, const CTradeSrvAnswer& answer) {
  // For the gains a row that ends at F7 still gives all four attributes, with "UnGains" empty, so
  // a reader can count on each name being there. With no rows at all the text is an empty "Data"
  // element.
  pugi::xml_document doc;
  pugi::xml_node data = doc.append_child("Data");
  if (quota) {
    for (const auto& [name, value] : answer.info)
      data.append_attribute(name.c_str()).set_value(value.c_str());
    return XmlText(doc);
  }
  static const struct {
    const char* name;
    std::size_t field;
  } kColumns[] = {{"StockID", 1}, {"OT", 4}, {"Qty", 7}, {"UnGains", 10}};
  for (const CTradeSrvAnswerRecord& record : answer.records) {
    pugi::xml_node row = data.append_child("Row");
    // The trimmed text is a temporary that lives until the end of the statement, and pugixml
    // copies the value while setting it, so no pointer to it is left behind.
    for (const auto& c : kColumns)
      row.append_attribute(c.name).set_value(
          c.field < record.fields.size() ? win::Trim(record.fields[c.field]).c_str() : "");
  }
  return XmlText(doc);
}

// The broker's named data queries the connector has pages for: the stock quota (its values
// as the page's fields) and the unrealised gains, of the first stock account given.
ITSResult* RunMixQuery(const CTradeSrvRequestContext& context, const void* record, int size,
                       const NXP_ACCOUNT_INFO* blocks, int count) {
  if (!record || size != static_cast<int>(sizeof(NXP_MIXQUERY_INFO)))
    return Refusal(E_INVALIDARG, "bad request");
  const auto* info = static_cast<const NXP_MIXQUERY_INFO*>(record);
  const std::string name = Text(info->szName);
  // Two names are served. The comparison is exact, upper and lower case included, and any other
  // name is refused before the accounts are read.
  const bool quota = name == "eQuota";
  if (!quota && name != "eUnGains") return Refusal(NXP_RESULT_NOT_SUPPORTED, kNotServed);
  std::vector<CTradeSrvAccount> accounts = AccountsOf(blocks, count, kAccStock);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  accounts.resize(1);
  TradeSrvParamRecords records(1);
  // The count comes from the request, so it is limited to the array: -1 becomes 0, and a number
  // above NXP_MIXQUERY_VALUES becomes that limit. The gains query sends no values, even if some
  // were given.
  if (quota)
    for (int i = 0; i < std::clamp(info->nValueCount, 0, NXP_MIXQUERY_VALUES); ++i)
      records[0].push_back(Text(info->szValues[i]));
  CCommand c = RunCommand(context, kStockMarket, quota ? kStockQuotaCmd : kStockUnGainsCmd,
                          accounts, std::move(records), nullptr);
  if (c.result->GetResultCode() != 0) return c.result;
  // A second result is made because the program reads the answer text here, and the first one
  // holds the broker's own text. The answer time is taken over before the first result is
  // released.
  auto* result = new CTradeSrvCommandResult(0, "", "", MixAnswerText(quota, c.answer));
  result->SetAnswerTime(c.result->GetAnswerTime());
  c.result->Release();
  return result;
}

// The connector's named page of the Hong Kong server (multi-market command 6): it posts
// "<name>.aspx" and hands back the page's data.
constexpr int kMultiMarket = 6, kHKNamedPageCmd = 6;

// The page's data as the connector handed it back (the "Info" block's "Data" element), as XML.
std::string NamedPageData(const std::string& big5Text) {
  // The answer is Big5 and pugixml is given UTF-8, so the conversion comes first. Text before the
  // "Result" element is skipped, and what does not parse gives an empty text.
  const std::string text = win::Big5ToUtf8(big5Text);
  const std::size_t root = text.find("<Result");
  pugi::xml_document doc;
  if (root == std::string::npos || !doc.load_string(text.c_str() + root)) return {};
  // child() on a missing node gives an empty node again, so the chain needs no checks on the way
  // and the one test after it covers a gap at any step.
  const pugi::xml_node data = doc.child("Result").child("Data").child("Info").child("Data");
  if (!data) return {};
  std::ostringstream out;
  data.print(out, "", pugi::format_raw);
  return out.str();
}

// A named Hong Kong page of the first Hong Kong account given: the values go as p0, p1, ...;
// the answer text is the page's "Data" element (its rows). The connector posts only names on
// its page list.
ITSResult* RunMixHKQuery(const CTradeSrvRequestContext& context, const void* record, int size,
                         const NXP_ACCOUNT_INFO* blocks, int count) {
  if (!record || size != static_cast<int>(sizeof(NXP_MIXHKQUERY_INFO)))
    return Refusal(E_INVALIDARG, "bad request");
  const auto* info = static_cast<const NXP_MIXHKQUERY_INFO*>(record);
  const std::string name = Text(info->szName);
  std::vector<CTradeSrvAccount> accounts = AccountsOf(blocks, count, kAccHK);
  if (name.empty() || accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  accounts.resize(1);
  TradeSrvParamRecords records(1);
  // Limits the count to the array as RunMixQuery does. The order of the values matters, since the
  // page takes them by position.
  for (int i = 0; i < std::clamp(info->nValueCount, 0, NXP_PARAM_VALUES); ++i)
    records[0].push_back(Text(info->szValues[i]));
  // RequestEx takes the page name, which RunCommand has no room for, so the steps of RunCommand
  // are repeated here: list, request, wipe, then read. The list points at accounts[0], which must
  // stay where it is during the call.
  TradeSrvAccountList list{&accounts[0]};
  std::string text;
  const int status = context.connector->RequestEx(kMultiMarket, kHKNamedPageCmd, name.c_str(), list,
                                                  records, nullptr, text, nullptr);
  WipeAccounts(accounts);
  const CTradeSrvAnswer answer = text.empty() ? CTradeSrvAnswer{} : ReadTradeSrvAnswer(text);
  if (!answer.read)
    return new CTradeSrvCommandResult(kNotAvailable, "", "trading server not available", "");
  // Either sign of failure is enough. A bad status with a code of 0 is given
  // NXP_RESULT_NOT_SUPPORTED, as 0 would read as success.
  if (status != 1 || answer.code != 0)
    return new CTradeSrvCommandResult(answer.code ? answer.code : NXP_RESULT_NOT_SUPPORTED,
                                      answer.errCode, answer.desc, "");
  // The account information page hands a document: it keeps its "Info" wrapper, which the
  // page's view takes off.
  std::string data = NamedPageData(text);
  // The wrapper goes only around data that is there. An empty page keeps an empty text, from which
  // RebuildTradeSrvResult makes no page result.
  if (name == "eHKQueryActHtm" && !data.empty()) data = "<Info>" + data + "</Info>";
  auto* result = new CTradeSrvCommandResult(0, "", "", data);
  // Kept by the pages and rebuilt from its text (NXPCreateResult).
  result->SetResultType(NXP_REQ_MIX_HK_QUERY, 0);
  const std::string stamped = tsanswer::ReadAnswerTime(answer.serverTime);
  result->SetAnswerTime(stamped.empty() ? NowText() : stamped);
  return result;
}

// Sorts the kinds from NXP_REQ_CHANGE_PWD to NXP_REQ_MIX_HK_QUERY that RunTradeSrvRequest sends
// here as one range. A kind in that range without a case is refused as not supported.
ITSResult* RunAccountRequest(const CTradeSrvRequestContext& context, int kind, const void* record,
                             int size, const NXP_ACCOUNT_INFO* blocks, int count) {
  switch (kind) {
    case NXP_REQ_MIX_HK_QUERY:
      return RunMixHKQuery(context, record, size, blocks, count);
    case NXP_REQ_MIX_QUERY:
      return RunMixQuery(context, record, size, blocks, count);
    case NXP_REQ_QUERY_ACT:
      return RunQueryAct(context, record, size, blocks, count);
    case NXP_REQ_QUERY_TRADE2: {
      // Sends all stock accounts given and returns the answer with its text alone; no typed
      // records are attached for this kind.
      std::vector<CTradeSrvAccount> accounts = AccountsOf(blocks, count, kAccStock);
      if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
      return RunCommand(context, kStockMarket, kStockTradeBookCmd, accounts, {{}}, nullptr).result;
    }
    case NXP_REQ_TFX_QUERY_TRADE:
      // The connector serves no futures and options pages yet.
      return Refusal(NXP_RESULT_NOT_SUPPORTED, kNotServed);
    case NXP_REQ_CA_SIGN_CHECK:
      return RunSignCheck(context);
    case NXP_REQ_PAY_MONEY:
      return RunPayMoney(context, blocks, count);
    case NXP_REQ_QUERY_ACCOUNT_HTM:
      return RunAccountHtm(context, record, size, blocks, count);
    default:
      // The password change and the named data queries have no page of the connector.
      return Refusal(NXP_RESULT_NOT_SUPPORTED, kNotServed);
  }
}

}  // namespace tsquery

int TradeSrvTradingDate(std::time_t moment) {
  using namespace tsquery;
  // The local calendar day of the moment, moved forward over a weekend: a Saturday or Sunday gives
  // the Monday after it, a weekday gives itself. The time of day plays no part.
  std::tm t{};
  localtime_r(&moment, &t);
  int date = DateOf(t);
  while (IsWeekend(date)) date = AddDays(date, 1);
  return date;
}

int TradeSrvNextWeekday(int yyyymmdd) {
  using namespace tsquery;
  // Starts one day on, so the given day itself is not returned: Friday gives Monday, and Monday
  // gives Tuesday.
  int date = AddDays(yyyymmdd, 1);
  while (IsWeekend(date)) date = AddDays(date, 1);
  return date;
}

int TradeSrvPreviousWeekday(int yyyymmdd) {
  using namespace tsquery;
  // The same walk backwards: Monday gives the Friday before it.
  int date = AddDays(yyyymmdd, -1);
  while (IsWeekend(date)) date = AddDays(date, -1);
  return date;
}

ITSResultTDate* MakeTradeSrvTDates(std::time_t moment, const std::vector<int>& accTypes) {
  using namespace tsquery;
  // Builds the date answer for the account types given. All markets share the same dates, worked
  // out once in base; the loop only decides which markets and accounts are listed.
  auto* dates = new CTDates;
  dates->m_serverTime = moment;
  const int date = TradeSrvTradingDate(moment);
  NXP_TDATE_RECORD base{};
  base.date = date;
  base.dateNext = TradeSrvNextWeekday(date);
  // Midnight at the end of the trading date, not the start of dateNext. On a Friday timeNext is
  // the midnight that begins Saturday, while dateNext is the Monday.
  base.timeNext = static_cast<int32_t>(MidnightOf(AddDays(date, 1)));
  base.dateLast = TradeSrvPreviousWeekday(date);
  std::set<int> marketsDone;
  // With no account types a single -1 stands in, which MarketTypesOf answers with all three
  // markets. The conditional makes a list of its own that lasts for the whole loop.
  for (int accType : accTypes.empty() ? std::vector<int>{-1} : accTypes) {
    for (int market : MarketTypesOf(accType)) {
      // A market is listed once, under the first account type that names it. Two futures account
      // types so give one entry of market 3, carrying the first type, but two account entries
      // below.
      if (!marketsDone.insert(market).second) continue;
      NXP_TDATE_RECORD r = base;
      r.accType = accType;
      dates->m_markets.emplace_back(market, r);
    }
    if (accType >= 0)
      dates->m_accounts.emplace_back(accType, NXP_ACCTDATE_RECORD{date, base.timeNext, accType});
  }
  return dates;
}

std::string MakePrivilegeHtml(const std::string& statement) {
  // The statement is the broker's text: every character that HTML reads as markup is escaped,
  // so no part of it can become a tag or a script in the page.
  std::string html = "<html><body>";
  // Collects the escaped text of the current line until a line end or the end of the statement
  // turns it into a paragraph.
  std::string line;
  // Empty lines make no paragraph: three lines of which the middle one is empty give two. The
  // clearing is needed so that a line is not written again with the next one.
  auto flush = [&] {
    if (!line.empty()) html += "<p>" + line + "</p>";
    line.clear();
  };
  for (char ch : statement) {
    switch (ch) {
      case '&': line += "&amp;"; break;
      case '<': line += "&lt;"; break;
      case '>': line += "&gt;"; break;
      case '"': line += "&quot;"; break;
      case '\'': line += "&#39;"; break;
      // Dropped, so that a carriage return before a line feed does not end up in the text and a
      // line holding nothing else counts as empty.
      case '\r': break;
      case '\n': flush(); break;
      default: line += ch; break;
    }
  }
  // The last line may have no line feed after it and would be lost without this call. If it had
  // one, line is empty and nothing is added.
  flush();
  return html + "</body></html>";
}

namespace tsquery {

constexpr int kFutEquityCmd = 8;

// The privilege answer: the HTML page of the account's statement.
class CPrivilegeResult : public CRefCounted<ITSResultTFXQueryPrivilege> {
 public:
  explicit CPrivilegeResult(std::string html) : m_html(std::move(html)) {}
  LPCSTR GetText() override { return m_html.c_str(); }

 private:
  ~CPrivilegeResult() override = default;
  std::string m_html;
};

// The futures account's equity statement (the privilege query): one account; the currency of
// the request is not a field of the statement page, which states the account's own.
ITSResult* RunPrivilege(const CTradeSrvRequestContext& context, const void* record, int size,
                        const NXP_ACCOUNT_INFO* blocks, int count) {
  if (!record || size != static_cast<int>(sizeof(NXP_TFX_QUERYPrivilege_INFO)))
    return Refusal(E_INVALIDARG, "bad request");
  std::vector<CTradeSrvAccount> accounts = AccountsOf(blocks, count, kAccFutOpt);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  accounts.resize(1);
  // The statement comes as the answer's information text, not as rows, so no row reader is
  // involved; MakePrivilegeHtml turns that text into the page.
  CCommand c = RunCommand(context, kFutOptMarket, kFutEquityCmd, accounts, {{}}, nullptr);
  if (c.result->GetResultCode() != 0) return c.result;
  c.result->AddTyped(NXP_RESULT_TFX_PRIVILEGE,
                     new CPrivilegeResult(MakePrivilegeHtml(c.answer.infoText)));
  return c.result;
}

// Bookings have no number of their own: a record is known by all it tells.
std::string TransKey(const NXP_QUERYTRANS_RECORD& r) {
  // Two bookings that agree in everything share a key, so merging one onto the other keeps a
  // single record. to_string writes six decimals, and a difference beyond the sixth does not tell
  // two records apart.
  std::string key = Text(r.szAccount) + "|" + std::to_string(r.nTDate) + "|" + Text(r.szSymbol) +
                    "|" + std::to_string(r.nSide) + "|" + std::to_string(r.nOrderType) + "|" +
                    std::to_string(r.nQty) + "|" + std::to_string(r.dPrice);
  // Copied out: the packed record's doubles may not be aligned for a reference.
  double amounts[sizeof r.dAmount / sizeof(double)];
  const char* at = reinterpret_cast<const char*>(&r) + offsetof(NXP_QUERYTRANS_RECORD, dAmount);
  std::memcpy(amounts, at, sizeof amounts);
  for (double a : amounts) key += "|" + std::to_string(a);
  return key;
}

// The account's bookings over the dates asked for (one account: the first given).
void AddTrans(CTradeSrvCommandResult* result, const CTradeSrvAnswer& answer,
              const std::string& account) {
  // A booking row names no account, so the account is handed in from outside. The lambda holds a
  // reference to it, which is fine because ReadRows calls it before returning and does not keep
  // it.
  result->AddTyped(NXP_RESULT_RECORDS,
                   ReadRows<NXP_QUERYTRANS_RECORD>(
                       answer, TransKey, NXP_REQ_QUERY_TRANS,
                       [&](const CTradeSrvAnswerRecord& row, NXP_QUERYTRANS_RECORD* out) {
                         return tsanswer::ReadStockTransRow(row, account, out);
                       }));
}

ITSResult* RunTrans(const CTradeSrvRequestContext& context, const void* record, int size,
                    const NXP_ACCOUNT_INFO* blocks, int count) {
  if (!record || size != static_cast<int>(sizeof(NXP_QUERYTRANS)))
    return Refusal(E_INVALIDARG, "bad request");
  const auto* info = static_cast<const NXP_QUERYTRANS*>(record);
  std::vector<CTradeSrvAccount> accounts = AccountsOf(blocks, count, kAccStock);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  accounts.resize(1);
  // Copied out so that the readers can be given the account the command was sent for.
  const std::string account = accounts[0].m_user;
  TradeSrvParamRecords records(1);
  tsparam::SetField(records[0], tsparam::StockTransQuery::FromDate,
                    std::to_string(info->nFromDate));
  tsparam::SetField(records[0], tsparam::StockTransQuery::ToDate, std::to_string(info->nToDate));
  CCommand c =
      RunCommand(context, kStockMarket, kStockTransCmd, accounts, std::move(records), nullptr);
  // Set ahead of the code test so a failure carries the kind as well. Kind and answer text are
  // what RebuildTradeSrvResult needs later.
  c.result->SetResultType(NXP_REQ_QUERY_TRANS, 0);
  if (c.result->GetResultCode() != 0) return c.result;
  AddTrans(c.result, c.answer, account);
  return c.result;
}

class CPositionList : public CRefCounted<ITSResultPositionList> {
 public:
  std::vector<NXP_POSITIONLIST_ITEM> m_records;
  int GetCount() override { return static_cast<int>(m_records.size()); }
  const NXP_POSITIONLIST_ITEM* GetRecord(int index) override {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_records[static_cast<std::size_t>(index)];
  }
};

void AddPositionList(CTradeSrvCommandResult* result, const CTradeSrvAnswer& answer,
                     const std::string& account) {
  // Shared by the live request and the rebuild. A row that cannot be read is logged and left out;
  // the list has no count of such rows.
  auto* list = new CPositionList;
  for (std::size_t i = 0; i < answer.records.size(); ++i) {
    NXP_POSITIONLIST_ITEM item;
    if (tsanswer::ReadStockPositionListRow(answer.records[i], account, &item))
      list->m_records.push_back(item);
    else
      Log().Write(QOLOG_ERROR, "CTradeSrvService::Execute() kind %d: row %zu unreadable, skipped",
                  NXP_REQ_QUERY_POSITION_LIST, i);
  }
  result->AddTyped(NXP_RESULT_POSITION_LIST, list);
}

// The trade date belongs in this key because the answer covers a range of days, whereas the match
// keys of the day's lists do without it.
std::string FutHisMatchKey(const NXP_TFX_QUERYHISMATCH_REC& r) {
  return Text(r.fill.match.szAccount) + "|" + std::to_string(r.fill.match.nTDate) + "|" +
         Text(r.fill.match.szOrderNo) + "|" + Text(r.fill.match.szMatchID);
}

void AddFutHisMatches(CTradeSrvCommandResult* result, const CTradeSrvAnswer& answer) {
  result->AddTyped(NXP_RESULT_RECORDS,
                   ReadRows<NXP_TFX_QUERYHISMATCH_REC>(answer, FutHisMatchKey,
                                                       NXP_REQ_TFX_QUERY_HISMATCH,
                                                       tsanswer::ReadFutHisMatchRow));
}

// The matches of the accounts in the date range (every futures account given).
ITSResult* RunFutHisMatch(const CTradeSrvRequestContext& context, const void* record, int size,
                          const NXP_ACCOUNT_INFO* blocks, int count) {
  if (!record || size != static_cast<int>(sizeof(NXP_TFX_QUERYHISORDER_INFO)))
    return Refusal(E_INVALIDARG, "bad request");
  // The match history takes the same request structure as the order history does. It is read for
  // its two dates here.
  const auto* info = static_cast<const NXP_TFX_QUERYHISORDER_INFO*>(record);
  std::vector<CTradeSrvAccount> accounts = AccountsOf(blocks, count, kAccFutOpt);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  // The accounts are not cut down to the first one, so one answer can hold matches of several
  // accounts; the account in the key keeps them apart.
  TradeSrvParamRecords records(1);
  tsparam::SetField(records[0], tsparam::FutHisMatchQuery::FromDate,
                    std::to_string(info->nFromDate));
  tsparam::SetField(records[0], tsparam::FutHisMatchQuery::ToDate, std::to_string(info->nToDate));
  CCommand c = RunCommand(context, kFutOptMarket, kFutHisMatchesCmd, accounts, std::move(records),
                          nullptr);
  c.result->SetResultType(NXP_REQ_TFX_QUERY_HISMATCH, 0);
  if (c.result->GetResultCode() != 0) return c.result;
  AddFutHisMatches(c.result, c.answer);
  return c.result;
}

// The stock account's position records (one account: the first given).
ITSResult* RunPositionList(const CTradeSrvRequestContext& context, const void* record, int size,
                           const NXP_ACCOUNT_INFO* blocks, int count) {
  if (!record || size != static_cast<int>(sizeof(NXP_POSITIONLIST_INFO)))
    return Refusal(E_INVALIDARG, "bad request");
  std::vector<CTradeSrvAccount> accounts = AccountsOf(blocks, count, kAccStock);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  accounts.resize(1);
  // Handed to the row reader beside each row, since a position row may not name its account.
  const std::string account = accounts[0].m_user;
  CCommand c =
      RunCommand(context, kStockMarket, kStockPositionListCmd, accounts, {{}}, nullptr);
  c.result->SetResultType(NXP_REQ_QUERY_POSITION_LIST, 0);
  if (c.result->GetResultCode() != 0) return c.result;
  AddPositionList(c.result, c.answer, account);
  return c.result;
}

}  // namespace tsquery

// True means that RunTradeSrvRequest has an answer for the kind, which can be a refusal: the
// password change, the credit query and the futures trade query are accepted here and refused
// there. A new kind needs an entry here and a branch there.
bool IsTradeSrvRequestKind(int kind) {
  if (IsFutHistoryRequestKind(kind)) return true;
  switch (kind) {
    case NXP_REQ_TDATE:
    case NXP_REQ_QUERY_ORDER:
    case NXP_REQ_QUERY_ORDER_DETAIL:
    case NXP_REQ_QUERY_MATCH:
    case NXP_REQ_QUERY_HOLDING:
    case NXP_REQ_HK_QUERY_ORDER:
    case NXP_REQ_HK_QUERY_MATCH:
    case NXP_REQ_HK_QUERY_HOLDING:
    case NXP_REQ_TFX_QUERY_ORDER:
    case NXP_REQ_TFX_QUERY_MATCH:
    case NXP_REQ_TFX_QUERY_OI:
    case NXP_REQ_TFX_QUERY_PRIVILEGE:
    case NXP_REQ_ORDER:
    case NXP_REQ_CHANGE_PWD:
    case NXP_REQ_CA_SIGN_CHECK:
    case NXP_REQ_QUERY_ACT:
    case NXP_REQ_QUERY_TRADE2:
    case NXP_REQ_TFX_QUERY_TRADE:
    case NXP_REQ_MIX_QUERY:
    case NXP_REQ_TFX_QUERY_ORDER_DETAIL:
    case NXP_REQ_QUERY_TRANS:
    case NXP_REQ_QUERY_POSITION_LIST:
    case NXP_REQ_QUERY_CREDIT:
    case NXP_REQ_PAY_MONEY:
    case NXP_REQ_QUERY_ACCOUNT_HTM:
    case NXP_REQ_MIX_HK_QUERY:
    case NXP_REQ_TFX_QUERY_HISMATCH:
      return true;
    default:
      return IsFutWithdrawRequestKind(kind) || IsStockQuotaRequestKind(kind) ||
             IsPurchaseRequestKind(kind) || IsHKWithdrawRequestKind(kind) ||
             IsHKPayMoneyRequestKind(kind) ||
             IsStockTransRequestKind(kind) ||
             IsStockHistoryRequestKind(kind);
  }
}

// Routes a request to its handler and hands the caller a result to release. Kinds are tested in
// order and the first match wins. Callers have to ask IsTradeSrvRequestKind first, because a kind
// no branch knows ends in RunQuery, which is written for its own kinds only.
ITSResult* RunTradeSrvRequest(const CTradeSrvRequestContext& context, int kind, const void* record,
                              int size, const NXP_ACCOUNT_INFO* accounts, int accountCount) {
  using namespace tsquery;
  // Answered before the connector is looked at, so trading dates can be had while there is no
  // connection to the broker.
  if (kind == NXP_REQ_TDATE) {
    if (!record || size != static_cast<int>(sizeof(NXP_TDATE_Param)))
      return Refusal(E_INVALIDARG, "bad request");
    // A negative account type asks for all types the context lists. A context.now of 0 means the
    // system clock; any other value is taken as the present moment.
    const int accType = static_cast<const NXP_TDATE_Param*>(record)->nAccType;
    auto* result = new CTradeSrvCommandResult(0, "", "", "");
    result->SetAnswerTime(NowText());
    result->AddTyped(
        NXP_RESULT_TDATE,
        MakeTradeSrvTDates(context.now ? context.now : std::time(nullptr),
                           accType < 0 ? context.accTypes : std::vector<int>{accType}));
    return result;
  }
  // The handlers below use context.connector without testing it, so this check has to stay ahead
  // of all of them.
  if (!context.connector) return Refusal(kNotAvailable, "trading server not available");
  if (IsFutHistoryRequestKind(kind))
    return RunFutHistoryRequest(context, kind, record, size, accounts, accountCount);
  if (kind == NXP_REQ_ORDER) return RunOrder(context, record, size, accounts, accountCount);
  // A range test over the constants' values. A constant that gets a value between these two lands
  // in RunAccountRequest, and branches further down will not see it.
  if (kind >= NXP_REQ_CHANGE_PWD && kind <= NXP_REQ_MIX_HK_QUERY)
    return RunAccountRequest(context, kind, record, size, accounts, accountCount);
  // No pages of the connector carry these yet.
  if (kind == NXP_REQ_TFX_QUERY_PRIVILEGE)
    return RunPrivilege(context, record, size, accounts, accountCount);
  if (kind == NXP_REQ_QUERY_TRANS) return RunTrans(context, record, size, accounts, accountCount);
  if (kind == NXP_REQ_TFX_QUERY_HISMATCH)
    return RunFutHisMatch(context, record, size, accounts, accountCount);
  if (kind == NXP_REQ_QUERY_POSITION_LIST)
    return RunPositionList(context, record, size, accounts, accountCount);
  if (kind == NXP_REQ_QUERY_CREDIT) return Refusal(NXP_RESULT_NOT_SUPPORTED, kNotServed);
  if (IsFutWithdrawRequestKind(kind))
    return RunFutWithdrawRequest(context, kind, record, size, accounts, accountCount);
  if (IsStockQuotaRequestKind(kind))
    return RunStockQuotaRequest(context, kind, record, size, accounts, accountCount);
  if (IsPurchaseRequestKind(kind))
    return RunPurchaseRequest(context, kind, record, size, accounts, accountCount);
  if (IsHKWithdrawRequestKind(kind))
    return RunHKWithdrawRequest(context, kind, record, size, accounts, accountCount);
  if (IsHKPayMoneyRequestKind(kind))
    return RunHKPayMoneyRequest(context, kind, record, size, accounts, accountCount);
  if (IsStockTransRequestKind(kind))
    return RunStockTransRequest(context, kind, record, size, accounts, accountCount);
  if (IsStockHistoryRequestKind(kind))
    return RunStockHistoryRequest(context, kind, record, size, accounts, accountCount);
  return RunQuery(context, kind, record, size, accounts, accountCount);
}

// Makes a result from a kept answer text without asking the broker. The families with handlers
// elsewhere rebuild their own; four kinds are rebuilt here with the same Add helpers as the live
// path. Other kinds, empty texts and texts that are not a successful answer give null, which the
// caller must expect.
ITSResult* RebuildTradeSrvResult(int kind, int subKind, const std::string& answerText) {
  using namespace tsquery;
  if (IsFutWithdrawRequestKind(kind)) return RebuildFutWithdrawResult(kind, answerText);
  if (IsStockQuotaRequestKind(kind)) return RebuildStockQuotaResult(kind, answerText);
  if (IsPurchaseRequestKind(kind)) return RebuildPurchaseResult(kind, answerText);
  // A named Hong Kong page's kept text is its rows; the page reads them itself.
  if (kind == NXP_REQ_MIX_HK_QUERY && !answerText.empty()) {
    // This text is the page data cut out by NamedPageData, not a full broker answer, so it must
    // not go through KeptAnswerResult, which would try to read it as one.
    auto* result = new CTradeSrvCommandResult(0, "", "", answerText);
    result->SetResultType(kind, subKind);
    return result;
  }
  if (IsHKWithdrawRequestKind(kind)) return RebuildHKWithdrawResult(kind, answerText);
  if (IsHKPayMoneyRequestKind(kind)) return RebuildHKPayMoneyResult(kind, answerText);
  if (IsStockTransRequestKind(kind)) return RebuildStockTransResult(kind, answerText);
  if (IsStockHistoryRequestKind(kind)) return RebuildStockHistoryResult(kind, answerText);
  if ((kind != NXP_REQ_QUERY_POSITION_LIST && kind != NXP_REQ_PAY_MONEY &&
       kind != NXP_REQ_QUERY_TRANS && kind != NXP_REQ_TFX_QUERY_HISMATCH) ||
      answerText.empty())
    return nullptr;
  CTradeSrvAnswer answer;
  // answer is filled by the call and read by the helpers below; after a null return nothing in it
  // may be used.
  CTradeSrvCommandResult* result = KeptAnswerResult(kind, subKind, answerText, answer);
  if (!result) return nullptr;
  // A booking names no account and a position row may not: the rebuilt records carry none.
  if (kind == NXP_REQ_PAY_MONEY)
    AddPayMoney(result, answer);
  else if (kind == NXP_REQ_TFX_QUERY_HISMATCH)
    AddFutHisMatches(result, answer);
  else if (kind == NXP_REQ_QUERY_TRANS)
    AddTrans(result, answer, std::string());
  else
    AddPositionList(result, answer, std::string());
  return result;
}

namespace nxp::detail {

// Overwrites the characters before clearing, because clear() by itself resets the length and can
// leave the old characters in the buffer. An empty string passes through unchanged.
void Wipe(std::string& secret) {
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

}  // namespace nxp::detail
