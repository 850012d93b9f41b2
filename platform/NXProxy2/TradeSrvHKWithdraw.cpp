#include "NXProxy2/TradeSrvHKWithdraw.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <vector>

#include "NXProxy2/TradeSrvCommand.h"
#include "NXProxy2/TradeSrvFutWithdraw.h"
#include "QOLog/QOLog.h"
#include "win/TextUtil.h"

namespace tshkwithdraw {

using nxp::detail::CRefCounted;
using nxp::detail::CTradeSrvCommandResult;

constexpr int kHKMarket = 5;
constexpr int kAccHK = 3;
constexpr int kWithdrawCmd = 15, kCancelCmd = 16, kHistCmd = 17, kQueryCmd = 18, kBalanceCmd = 19,
              kBalanceFollowUpCmd = 20;
// The bank hands out a new cookie while it has no balances yet; it gets this many tries.
constexpr int kMaxFollowUps = 3;

CQOLog& Log() {
  static CQOLog log;
  static const bool opened = log.Open(nullptr, "Qo", "NXProxy2");
  (void)opened;
  return log;
}

template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

template <std::size_t N>
void Copy(const std::string& text, char (&field)[N]) {
  win::CopyUtf8Prefix(text, field, N);
}

std::string FieldOf(const CTradeSrvAnswerRecord& row, std::size_t i) {
  return i < row.fields.size() ? win::Trim(row.fields[i]) : std::string();
}

// A day or time field: empty reads 0; false for a text that is no whole number.
bool IntField(const CTradeSrvAnswerRecord& row, std::size_t i, int32_t* out) {
  return tsanswer::ParseInt(FieldOf(row, i), out);
}

std::string AmountText(double amount) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", amount);
  return text;
}

bool ReadBalanceRow(const CTradeSrvAnswerRecord& row, NXP_BankBalanceInfo* out) {
  std::memset(out, 0, sizeof *out);
  const std::string currency = FieldOf(row, 2);
  double balance = 0, available = 0;
  if (currency.empty() || currency.size() >= sizeof out->szCurrency ||
      !tsanswer::ParseDouble(FieldOf(row, 5), &balance) ||
      !tsanswer::ParseDouble(FieldOf(row, row.fields.size() > 26 ? 26 : 6), &available))
    return false;
  Copy(FieldOf(row, 0), out->szAccount);
  Copy(currency, out->szCurrency);
  Copy(FieldOf(row, 23), out->szBank1);
  Copy(FieldOf(row, 24), out->szBank2);
  Copy(FieldOf(row, 25), out->szBank3);
  out->dBalance = balance;
  out->dAvailable = available;
  return true;
}

bool ReadApplicationRow(const CTradeSrvAnswerRecord& row, NXP_HKQueryWithdrawInfo* out) {
  std::memset(out, 0, sizeof *out);
  const std::string reference = FieldOf(row, 1), currency = FieldOf(row, 5);
  int32_t date = 0, time = 0, confirmDate = 0;
  double amount = 0;
  if (reference.empty() || reference.size() >= sizeof out->szReference || currency.empty() ||
      currency.size() >= sizeof out->szCurrency || !IntField(row, 3, &date) ||
      !IntField(row, 4, &time) || !IntField(row, 7, &confirmDate) ||
      !tsanswer::ParseDouble(FieldOf(row, 6), &amount, false))
    return false;
  Copy(FieldOf(row, 0), out->szAccount);
  Copy(reference, out->szReference);
  out->nDate = date;
  out->nTime = time;
  Copy(currency, out->szCurrency);
  out->dAmount = amount;
  out->nCancellable = FieldOf(row, 8) == "0" ? 1 : 0;
  out->nConfirmDate = confirmDate;
  Copy(FieldOf(row, 10), out->szRemark);
  Copy(FieldOf(row, 17), out->szStatus);
  Copy(FieldOf(row, 14), out->szBank1);
  Copy(FieldOf(row, 15), out->szBank2);
  Copy(FieldOf(row, 16), out->szBank3);
  return true;
}

// A past application: the history page orders its fields otherwise (AID, OID, FuncID, TDate,
// TTime, Currency, Amount, Status, CodeMsg, ApplyDate, Source, StateMsg). The day applied for
// is its ApplyDate, the second date its TDate; it names no bank.
bool ReadHistoryRow(const CTradeSrvAnswerRecord& row, NXP_HKQueryWithdrawInfo* out) {
  std::memset(out, 0, sizeof *out);
  const std::string reference = FieldOf(row, 1), currency = FieldOf(row, 5);
  int32_t date = 0, time = 0, applied = 0;
  double amount = 0;
  if (reference.empty() || reference.size() >= sizeof out->szReference || currency.empty() ||
      currency.size() >= sizeof out->szCurrency || !IntField(row, 3, &date) ||
      !IntField(row, 4, &time) || !IntField(row, 9, &applied) ||
      !tsanswer::ParseDouble(FieldOf(row, 6), &amount, false))
    return false;
  Copy(FieldOf(row, 0), out->szAccount);
  Copy(reference, out->szReference);
  out->nDate = applied;
  out->nTime = time;
  Copy(currency, out->szCurrency);
  out->dAmount = amount;
  out->nCancellable = FieldOf(row, 7) == "0" ? 1 : 0;
  out->nConfirmDate = date;
  Copy(FieldOf(row, 8), out->szRemark);
  Copy(FieldOf(row, 11), out->szStatus);
  return true;
}

std::string FollowUpCookie(const std::string& text) {
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return std::string();
  const pugi::xml_node request = doc.child("Request");
  if (request.attribute("Cmd").as_int() != kHKMarket ||
      request.attribute("SubCmd").as_int() != kBalanceFollowUpCmd)
    return std::string();
  const pugi::xml_node params = request.child("ParametersArray").child("Parameters");
  if (std::string(params.child_value("P0")) != "0") return std::string();
  return params.child_value("P1");
}

template <class R, class Interface>
class CList : public CRefCounted<Interface> {
 public:
  std::vector<R> m_rows;
  int GetCount() override { return static_cast<int>(m_rows.size()); }
  const R* GetAt(int index) override {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_rows[static_cast<std::size_t>(index)];
  }
};
using CBalanceList = CList<NXP_BankBalanceInfo, ITSResultHKQueryBankBalance>;
using CApplicationList = CList<NXP_HKQueryWithdrawInfo, ITSResultHKQueryWithdraw>;

template <class Interface>
class CVerdict : public CRefCounted<Interface> {
 public:
  NXP_HKWithdrawRec m_record{};
  const NXP_HKWithdrawRec* GetRecord() override { return &m_record; }
};

template <class List, class Read>
List* ReadList(const CTradeSrvAnswer& answer, int kind, Read read) {
  auto* list = new List;
  for (std::size_t i = 0; i < answer.records.size(); ++i) {
    typename decltype(list->m_rows)::value_type r;
    if (read(answer.records[i], &r))
      list->m_rows.push_back(r);
    else
      Log().Write(QOLOG_ERROR, "CTradeSrvService::Execute() kind %d: row %zu unreadable, skipped",
                  kind, i);
  }
  return list;
}

void AddList(CTradeSrvCommandResult* result, int kind, const CTradeSrvAnswer& answer) {
  if (kind == NXP_REQ_HK_QUERY_BANK_BALANCE)
    result->AddTyped(NXP_RESULT_HK_QUERY_BANK_BALANCE,
                     ReadList<CBalanceList>(answer, kind, ReadBalanceRow));
  else if (kind == NXP_REQ_HK_QUERY_WITHDRAW)
    result->AddTyped(kind, ReadList<CApplicationList>(answer, kind, ReadApplicationRow));
  else if (kind == NXP_REQ_HK_QUERY_HIST_WITHDRAW)
    result->AddTyped(kind, ReadList<CApplicationList>(answer, kind, ReadHistoryRow));
}

// The action's row: accepted only on code "0"; no row at all is no acceptance.
template <class Interface>
Interface* ReadVerdict(const CTradeSrvAnswer& answer) {
  auto* verdict = new CVerdict<Interface>;
  Copy(std::string("NO ANSWER"), verdict->m_record.szStatus);
  if (!answer.records.empty()) {
    const CTradeSrvAnswerRecord& row = answer.records[0];
    double amount = 0;
    if (tsanswer::ParseDouble(FieldOf(row, 1), &amount)) verdict->m_record.dAmount = amount;
    Copy(FieldOf(row, 0), verdict->m_record.szReference);
    const std::string code = FieldOf(row, 2);
    Copy(code == "0" ? std::string(NXP_HK_WITHDRAW_OK) : code, verdict->m_record.szStatus);
  }
  return verdict;
}

// The bank's balances: the first answer may only name the follow-up with the bank's cookie.
tsquery::CCommand RunBalances(const CTradeSrvRequestContext& context,
                              std::vector<CTradeSrvAccount>& accounts) {
  tsquery::CCommand c = tsquery::RunCommand(context, kHKMarket, kBalanceCmd, accounts,
                                            TradeSrvParamRecords(1), nullptr);
  for (int i = 0; i < kMaxFollowUps && !c.answer.read; ++i) {
    const std::string cookie = FollowUpCookie(c.result->GetAnswer());
    if (cookie.empty()) break;
    c.result->Release();
    std::vector<CTradeSrvAccount> none;
    c = tsquery::RunCommand(context, kHKMarket, kBalanceFollowUpCmd, none,
                            TradeSrvParamRecords{{"0", cookie}}, nullptr);
  }
  return c;
}

}  // namespace tshkwithdraw

bool IsHKWithdrawRequestKind(int kind) {
  return kind >= NXP_REQ_HK_QUERY_BANK_BALANCE && kind <= NXP_REQ_HK_QUERY_HIST_WITHDRAW;
}

TradeSrvParamRecord HKWithdrawFields(int kind, const void* record, int size) {
  using namespace tshkwithdraw;
  if (!record) return {};
  if (kind == NXP_REQ_HK_WITHDRAW && size == static_cast<int>(sizeof(NXP_HKWithdrawParam))) {
    NXP_HKWithdrawParam p;
    std::memcpy(&p, record, sizeof p);
    return {Text(p.szCurrency), AmountText(p.dAmount), std::string(), std::to_string(p.nDate)};
  }
  if (kind == NXP_REQ_HK_WITHDRAW_CANCEL &&
      size == static_cast<int>(sizeof(NXP_HKWithdrawCancelParam))) {
    NXP_HKWithdrawCancelParam p;
    std::memcpy(&p, record, sizeof p);
    return {Text(p.szText1), Text(p.szCurrency), AmountText(p.dAmount), std::to_string(p.nDate)};
  }
  return {};
}

ITSResult* RunHKWithdrawRequest(const CTradeSrvRequestContext& context, int kind,
                                const void* record, int size, const NXP_ACCOUNT_INFO* blocks,
                                int count) {
  using namespace tshkwithdraw;
  using tsquery::Refusal;
  if (!record) return Refusal(E_INVALIDARG, "bad request");
  std::vector<CTradeSrvAccount> accounts = tsquery::AccountsOf(blocks, count, kAccHK);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  accounts.resize(1);
  const bool action = kind == NXP_REQ_HK_WITHDRAW || kind == NXP_REQ_HK_WITHDRAW_CANCEL;
  TradeSrvParamRecords records(1);
  const CTradeSrvSignature* signature = nullptr;
  int command = kQueryCmd;
  if (kind == NXP_REQ_HK_QUERY_HIST_WITHDRAW) {
    if (size != static_cast<int>(sizeof(NXP_HKQueryWithdrawParam)))
      return Refusal(E_INVALIDARG, "bad request");
    NXP_HKQueryWithdrawParam p;
    std::memcpy(&p, record, sizeof p);
    records[0] = {std::to_string(p.nFromDate), std::to_string(p.nToDate)};
    command = kHistCmd;
  } else if (action) {
    records[0] = HKWithdrawFields(kind, record, size);
    if (records[0].empty()) return Refusal(E_INVALIDARG, "bad request");
    // Money moves only on a signature over exactly what the page sends.
    signature = tsquery::SignatureOver(context, records[0]);
    if (!signature)
      return Refusal(NXP_RESULT_NOT_SUPPORTED, "the application is not signed");
    command = kind == NXP_REQ_HK_WITHDRAW ? kWithdrawCmd : kCancelCmd;
  }
  tsquery::CCommand c = kind == NXP_REQ_HK_QUERY_BANK_BALANCE
                            ? RunBalances(context, accounts)
                            : tsquery::RunCommand(context, kHKMarket, command, accounts,
                                                  std::move(records), signature);
  c.result->SetResultType(kind, 0);
  if (c.result->GetResultCode() != 0) return c.result;
  if (!action)
    AddList(c.result, kind, c.answer);
  else if (kind == NXP_REQ_HK_WITHDRAW)
    c.result->AddTyped(NXP_RESULT_HK_WITHDRAW, ReadVerdict<ITSResultHKWithdraw>(c.answer));
  else
    c.result->AddTyped(NXP_RESULT_HK_WITHDRAW_CANCEL,
                       ReadVerdict<ITSResultHKWithdrawCancel>(c.answer));
  return c.result;
}

ITSResult* RebuildHKWithdrawResult(int kind, const std::string& answerText) {
  using namespace tshkwithdraw;
  if (kind != NXP_REQ_HK_QUERY_BANK_BALANCE && kind != NXP_REQ_HK_QUERY_WITHDRAW &&
      kind != NXP_REQ_HK_QUERY_HIST_WITHDRAW)
    return nullptr;
  CTradeSrvAnswer answer;
  CTradeSrvCommandResult* result = tsquery::KeptAnswerResult(kind, 0, answerText, answer);
  if (!result) return nullptr;
  result->SetAnswerTime(tsanswer::ReadAnswerTime(answer.serverTime));
  AddList(result, kind, answer);
  return result;
}
