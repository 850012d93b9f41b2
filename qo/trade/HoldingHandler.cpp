/*
 * Asks the trading proxy for an account's holdings or open positions and stores the symbols it
 * finds as one comma-separated list. FillAccountInfo must have filled the account block before an
 * Update, because Run hands that block to each request. An Update dates its request with
 * QueryDate, lets Run send it and wait, has FetchCodes copy the symbols out of the records, and
 * ends in StoreCodes. A failure before StoreCodes returns 0 without touching the stored list,
 * while a good answer with no records stores an empty one.
 */
#include "qo/trade/HoldingHandler.h"

#include <cstring>
#include <ctime>
#include <set>

#include "NXProxy2/NXProxy2.h"
#include "QOVObj/QOVTrade.h"
#include "qo/base/AppLog.h"
#include "win/Sync.h"
#include "win/TextUtil.h"

namespace holdings {

constexpr DWORD kQueryWaitMs = 120000;
// The market date types of the query dates.
constexpr int kStockDates = 0;
constexpr int kFutOptDates = 3;
constexpr int kHKDates = 100;

// The length is bounded by the field, so a text that fills all N bytes without a terminating zero
// is still read without running past the array.
template <std::size_t N>
std::string TextOf(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Copies with a limit one less than the field, so it stays zero-terminated.
template <std::size_t N>
void CopyField(char (&field)[N], const std::string& text) {
  win::CopyUtf8Prefix(text, field, N);
}

// The codes of an answer's records into codes; false (logged) when the records are shorter than
// their kind, so the stored list keeps its value. A code field without its end is garbled: that
// record is logged and left out.
template <class Record, std::size_t N>
bool ReadCodes(ITSResultRecords* records, const char* where, char (Record::*const fields[])[N],
               std::size_t nFields, std::vector<std::string>* codes) {
  // Only a shorter record is refused. A longer one passes, since GetRecord finds each record by
  // its index and just the part laid out as Record is read.
  if (records->GetRecordSize() < static_cast<int>(sizeof(Record))) {
    QoLog().Write(QOLOG_ERROR, "%s records of %d bytes are shorter than %zu: not read.\n", where,
                  records->GetRecordSize(), sizeof(Record));
    return false;
  }
  for (int i = 0; i < records->GetCount(); ++i) {
    const auto* r = static_cast<const Record*>(records->GetRecord(i));
    if (!r) continue;
    bool whole = true;
    // strnlen gives N when no zero is found: in a 32-byte field a text of 31 characters passes and
    // one of 32 does not.
    for (std::size_t f = 0; f < nFields; ++f) whole = whole && strnlen(r->*fields[f], N) < N;
    if (!whole) {
      QoLog().Write(QOLOG_ERROR, "%s a record that cannot be read whole: skipped.\n", where);
      continue;
    }
    // The codes are added only after every field of the record has passed, so a record with two
    // codes gives both or neither.
    for (std::size_t f = 0; f < nFields; ++f) codes->push_back(TextOf(r->*fields[f]));
  }
  return true;
}

// The codes of a result's records: fetch gets the records (failing, failLine is logged), then
// ReadCodes reads them; false when either fails.
template <class Fetch, class Record, std::size_t N>
bool FetchCodes(ITSResult* result, Fetch fetch, const char* failLine, const char* where,
                char (Record::*const fields[])[N], std::size_t nFields,
                std::vector<std::string>* codes) {
  ITSResultRecords* records = nullptr;
  if (!fetch(result, &records) || !records) {
    QoLog().Write(QOLOG_ERROR, "%s", failLine);
    return false;
  }
  const bool read = ReadCodes(records, where, fields, nFields, codes);
  // The codes are already copied into strings here, so they stay valid after the records are
  // released. The result itself stays the caller's to release.
  records->Release();
  return read;
}

std::string TrimRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

// The code fields of the answers' records.
constexpr char (NXP_HOLDING_RECORD::*const kHoldingCode[])[32] = {&NXP_HOLDING_RECORD::szSymbol};
// A position can name two symbols. Both are read as separate codes, in this order.
constexpr char (NXP_TFX_QUERYOI_REC::*const kLegCodes[])[85] = {&NXP_TFX_QUERYOI_REC::szSymbol,
                                                                &NXP_TFX_QUERYOI_REC::szSymbol2};

}  // namespace holdings

// The flag is cleared after a failed Update too, so a failure is not tried again until the flag is
// set once more.
int CHoldingHandler::UpdateIfRequested(HANDLE stopEvent, std::atomic<bool>& running) {
  if (!m_bUpdateRequested) return 1;
  const int result = Update(stopEvent, running);
  m_bUpdateRequested = 0;
  return result;
}

void CHoldingHandler::FillAccountInfo(const NXP_ACCOUNT_RECORD& a, const std::string& password) {
  using holdings::CopyField;
  using holdings::TextOf;
  // Clearing the whole block first leaves nothing of an earlier account in it, neither in the
  // fields not set below nor behind a shorter text.
  std::memset(&m_accInfo, 0, sizeof m_accInfo);
  CopyField(m_accInfo.szUID, TextOf(a.szUID));
  CopyField(m_accInfo.szAccount, TextOf(a.szAccount));
  CopyField(m_accInfo.szTradeKey, TextOf(a.szTradeKey));
  CopyField(m_accInfo.szPassword, password);
  CopyField(m_accInfo.szCreator, TextOf(a.szCreator));
}

std::string CHoldingHandler::AccountId() const { return holdings::TextOf(m_accInfo.szAccount); }

// The owner's entry is looked up and read under dateLock, which is released before the fallback.
// An entry whose dateLast is 0 counts as none. The fallback packs the local date as a decimal
// number: tm_year 100, tm_mon 2 and tm_mday 5 give 20000305.
int CHoldingHandler::QueryDate(int marketType) const {
  if (m_pOwner) {
    std::lock_guard<std::mutex> g(m_pOwner->dateLock);
    if (const CTradeMarketDate* e = m_pOwner->GetTDateLocked(marketType, false))
      if (e->dateLast != 0) return e->dateLast;
  }
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}

// Codes are trimmed before they are tested or compared, so "A " and "A" are the same code. The
// codes "A ", "", "B", "A" give "A,B,A", or "A,B" when unique; the first appearance sets the
// order. The comma is added only to a list that has something in it, so skipped codes leave no
// stray separators.
std::string CHoldingHandler::JoinCodes(const std::vector<std::string>& codes, bool unique) {
  std::string list;
  std::set<std::string> seen;
  for (const std::string& raw : codes) {
    const std::string code = holdings::TrimRight(raw);
    if (code.empty()) continue;
    if (unique && !seen.insert(code).second) continue;
    if (!list.empty()) list += ',';
    list += code;
  }
  return list;
}

// The request stays the caller's to release on every path, and so does a result that is returned.
// Null covers refusal, failure, timeout and stop alike; only the stop also shows in running.
ITSResult* CHoldingHandler::Run(ITSRequest* request, HANDLE stopEvent, std::atomic<bool>& running,
                                const char* where, bool logAccount) {
  if (request->AddAccInfo(&m_accInfo) < 0) {
    if (logAccount) QoLog().Write(QOLOG_ERROR, "%s SetAccountInfo fail.\n", where);
    return nullptr;
  }
  HANDLE done = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  NXP_NOTIFYPARAM notify{nullptr, 0, 0, done};
  ITSResult* result = nullptr;
  if (request->Call(&notify) >= 0) {
    const HANDLE waits[2] = {done, stopEvent};
    // Either handle ends the wait. If both are set, the lower index is reported, so an answer that
    // has already arrived is still used and the stop is left for a later wait to see.
    const DWORD got = WaitForMultipleObjects(2, waits, FALSE, holdings::kQueryWaitMs);
    if (got != WAIT_OBJECT_0) {
      // A timeout or a failed wait also comes here, but it leaves running as it was, so only this
      // query is given up.
      request->Cancel();
      if (got == WAIT_OBJECT_0 + 1) running = false;
    } else if (FAILED(request->GetResult(&result)) || !result) {
      QoLog().Write(QOLOG_ERROR, "%s GetResult fail.\n", where);
      result = nullptr;
    } else if (const int code = result->GetResultCode(); code != 0) {
      QoLog().Write(QOLOG_ERROR, "%s GetResultCode() is %d\n", where, code);
      // The caller is given null and could not release this result, so it is released here.
      result->Release();
      result = nullptr;
    }
  }
  CloseHandle(done);
  return result;
}

int CHoldingHanlderStock::Update(HANDLE stopEvent, std::atomic<bool>& running) {
  // This check also covers StoreCodes, which uses m_pOwner without testing it.
  if (!m_pOwner || !m_pOwner->object) return 0;
  NXP_QUERY_INFO2 info{QueryDate(holdings::kStockDates), 1, 0};
  ITSRequest* request = nullptr;
  if (!NXPRequest_QueryMyHolding(m_pOwner->object, &request, &info) || !request) return 0;
  const char* where = "CTradeSvcQoc2::UpdateHolding()";
  ITSResult* result = Run(request, stopEvent, running, where, false);
  // The result is a reference of its own, so the request can go before the result is read, and one
  // release here serves both outcomes of Run.
  request->Release();
  if (!result) return 0;
  std::vector<std::string> codes;
  const bool read = holdings::FetchCodes(
      result, [](ITSResult* r, ITSResultRecords** out) { return NXPResult_QueryMyHolding(r, out); },
      "CTradeSvcQoc2::UpdateHolding() NXPResult_QueryHolding fail.\n", where,
      holdings::kHoldingCode, 1, &codes);
  // Duplicates are kept: a symbol that appears in several records appears as often in the stored
  // list.
  const int stored = read ? StoreCodes(codes, false, where) : 0;
  result->Release();
  return stored;
}

int CHoldingHanlderHK::Update(HANDLE stopEvent, std::atomic<bool>& running) {
  if (!m_pOwner || !m_pOwner->object) return 0;
  NXP_QUERY_INFO2 info{QueryDate(holdings::kHKDates), 1, 0};
  ITSRequest* request = nullptr;
  if (!NXPRequest_QueryHKMyHolding(m_pOwner->object, &request, &info) || !request) {
    QoLog().Write(QOLOG_ERROR,
                  "CTradeSvcQoc2::UpdateHoldingHK() NXPRequest_HKQueryMyHolding fail.\n");
    return 0;
  }
  const char* where = "CTradeSvcQoc2::UpdateHoldingHK()";
  // Unlike the stock and TFX queries, this one asks Run to log a refused account block.
  ITSResult* result = Run(request, stopEvent, running, where, true);
  request->Release();
  if (!result) return 0;
  std::vector<std::string> codes;
  const bool read = holdings::FetchCodes(
      result,
      [](ITSResult* r, ITSResultRecords** out) { return NXPResult_QueryHKMyHolding(r, out); },
      "CTradeSvcQoc2::UpdateHoldingHK() NXPResult_HKQueryHolding fail.\n", where,
      holdings::kHoldingCode, 1, &codes);
  const int stored = read ? StoreCodes(codes, false, where) : 0;
  result->Release();
  return stored;
}

int CHoldingHanlderTFX::Update(HANDLE stopEvent, std::atomic<bool>& running) {
  if (!m_pOwner || !m_pOwner->object) return 0;
  // The query date comes from the futures and options entry, and m_nDefaultWord must be set before
  // the first Update or it goes out as 0.
  NXP_TFX_QUERYOI_INFO info{QueryDate(holdings::kFutOptDates), 8, 1, 1, m_nDefaultWord};
  ITSRequest* request = nullptr;
  if (!NXPRequest_TFXQueryMyOI(m_pOwner->object, &request, &info) || !request) return 0;
  const char* where = "CHoldingHanlderTFX::Update()";
  ITSResult* result = Run(request, stopEvent, running, where, false);
  request->Release();
  if (!result) return 0;
  std::vector<std::string> codes;
  const bool read = holdings::FetchCodes(
      result, [](ITSResult* r, ITSResultRecords** out) { return NXPResult_TFXQueryMyOI(r, out); },
      "CHoldingHanlderTFX::Update() NXPResult_TFXQueryMyOI fail.\n", where, holdings::kLegCodes, 2,
      &codes);
  // Different positions can share a symbol, so each code is stored once. The pairs (A, B) and (A,
  // empty) give "A,B", as JoinCodes also skips the empty second code.
  const int stored = read ? StoreCodes(codes, true, where) : 0;
  result->Release();
  return stored;
}

int CHoldingHandler::StoreCodes(const std::vector<std::string>& codes, bool unique,
                                const char* where) {
  // The temporary strings behind the c_str pointers live until the call returns, so the pointers
  // must not be kept in variables for use after this statement.
  if (QOVSetAccountHolding(m_pOwner->serviceId.c_str(), AccountId().c_str(), m_nHoldingType,
                           JoinCodes(codes, unique).c_str()))
    return 1;
  QoLog().Write(QOLOG_ERROR, "%s QOVSetAccountHolding fail.\n", where);
  return 0;
}
