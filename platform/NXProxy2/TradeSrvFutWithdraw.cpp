#include "NXProxy2/TradeSrvFutWithdraw.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "NXProxy2/TradeSrvCommand.h"
#include "win/TextUtil.h"

namespace tsfutwithdraw {

using nxp::detail::CRefCounted;
using nxp::detail::CTradeSrvCommandResult;

constexpr int kFutOptMarket = 4;
constexpr int kAccFutOpt = 2;
constexpr int kQueryWithdrawCmd = 9, kApplyCmd = 13, kCancelCmd = 14, kWithdrawBankCmd = 29,
              kPayBankCmd = 35;

template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

std::string FieldOf(const CTradeSrvAnswerRecord& row, std::size_t i) {
  return i < row.fields.size() ? win::Trim(row.fields[i]) : std::string();
}

template <std::size_t N>
void Copy(const std::string& text, char (&field)[N]) {
  win::CopyUtf8Prefix(text, field, N);
}

// The records are packed: their doubles are read into an aligned one first.
bool AmountOf(const std::string& text, double* out) {
  double value = 0;
  if (!tsanswer::ParseDouble(text, &value)) return false;
  *out = value;
  return true;
}

int IntOf(const std::string& text) {
  int32_t value = 0;
  return tsanswer::ParseInt(text, &value) ? value : 0;
}

// A list of fixed records; the two orders of its operations are the interfaces'.
template <class R, class Interface>
class CList : public CRefCounted<Interface> {
 public:
  std::vector<R> m_records;
  int GetCount() override { return static_cast<int>(m_records.size()); }
  const R* GetRecord(int index) override {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_records[static_cast<std::size_t>(index)];
  }
};
using CPayBankList = CList<NXP_TFX_PAYBANKACCOUNT_REC, ITSResultTFXPayBankAccount>;
using CWithdrawBankList = CList<NXP_TFX_WITHDRAWBANKACCOUNT_REC, ITSResultTFXWithdrawBankAccount>;
using CWithdrawList = CList<NXP_TFX_QueryWithdrawInfo, ITSResultTFXQueryWithdraw>;

template <class Interface>
class CVerdict : public CRefCounted<Interface> {
 public:
  NXP_TFX_WITHDRAW_REC m_record{};
  const NXP_TFX_WITHDRAW_REC* GetRecord() override { return &m_record; }
};

// A row whose amount is no number is left out: a wrong amount must never show as 0.
bool ReadPayBank(const CTradeSrvAnswerRecord& row, NXP_TFX_PAYBANKACCOUNT_REC* out) {
  std::memset(out, 0, sizeof *out);
  double amount = 0;
  if (!AmountOf(FieldOf(row, 4), &amount)) return false;
  out->dAmount = amount;
  Copy(FieldOf(row, 0), out->szBankID);
  Copy(FieldOf(row, 1), out->szBankAccount);
  Copy(FieldOf(row, 2), out->szCurrency);
  Copy(FieldOf(row, 3), out->szBankName);
  return true;
}

bool ReadWithdrawBank(const CTradeSrvAnswerRecord& row, NXP_TFX_WITHDRAWBANKACCOUNT_REC* out) {
  std::memset(out, 0, sizeof *out);
  double amount = 0;
  if (!AmountOf(FieldOf(row, 5), &amount)) return false;
  out->dAmount = amount;
  Copy(FieldOf(row, 0), out->szBankID);
  Copy(FieldOf(row, 1), out->szBankAccount);
  Copy(FieldOf(row, 2), out->szCurrency);
  Copy(FieldOf(row, 3), out->szBankName);
  Copy(FieldOf(row, 4), out->szAccount);
  return true;
}

// F0 account, F1 the day applied for, F2 and F3 the entry stamp, F4 the id, F6 amount,
// F7 currency, F8 bank id, F9 bank account, F10 status, F12 the time applied for, F13 "1" when
// it may be cancelled.
bool ReadWithdraw(const CTradeSrvAnswerRecord& row, NXP_TFX_QueryWithdrawInfo* out) {
  std::memset(out, 0, sizeof *out);
  double amount = 0;
  if (!AmountOf(FieldOf(row, 6), &amount)) return false;
  out->dAmount = amount;
  Copy(FieldOf(row, 0), out->szAccount);
  out->nApplyDate = IntOf(FieldOf(row, 1));
  out->nEntryDate = IntOf(FieldOf(row, 2));
  out->nEntryTime = IntOf(FieldOf(row, 3));
  Copy(FieldOf(row, 4), out->szReference);
  Copy(FieldOf(row, 7), out->szCurrency);
  Copy(FieldOf(row, 8), out->szBankID);
  Copy(FieldOf(row, 9), out->szBankAccount);
  Copy(FieldOf(row, 10), out->szStatus);
  out->nApplyTime = IntOf(FieldOf(row, 12));
  out->nCanCancel = FieldOf(row, 13) == "1" ? 1 : 0;
  return true;
}

template <class List, class Read>
List* ReadList(const CTradeSrvAnswer& answer, Read read) {
  auto* list = new List;
  for (const CTradeSrvAnswerRecord& row : answer.records) {
    typename decltype(list->m_records)::value_type r;
    if (read(row, &r)) list->m_records.push_back(r);
  }
  return list;
}

void AddList(CTradeSrvCommandResult* result, int kind, const CTradeSrvAnswer& answer) {
  switch (kind) {
    case NXP_REQ_TFX_PAY_BANK_ACCOUNT:
      result->AddTyped(NXP_RESULT_TFX_PAY_BANK_ACCOUNT,
                       ReadList<CPayBankList>(answer, ReadPayBank));
      break;
    case NXP_REQ_TFX_WITHDRAW_BANK_ACCOUNT:
      result->AddTyped(NXP_RESULT_TFX_WITHDRAW_BANK_ACCOUNT,
                       ReadList<CWithdrawBankList>(answer, ReadWithdrawBank));
      break;
    case NXP_REQ_TFX_QUERY_WITHDRAW:
      result->AddTyped(NXP_RESULT_TFX_QUERY_WITHDRAW,
                       ReadList<CWithdrawList>(answer, ReadWithdraw));
      break;
    default:
      break;
  }
}

// The verdict row: F0 "0" accepted, else the broker's code; F1 its message. No row at all is
// no acceptance.
template <class Interface>
Interface* ReadVerdict(const CTradeSrvAnswer& answer) {
  auto* verdict = new CVerdict<Interface>;
  verdict->m_record.nCode = -1;
  if (!answer.records.empty()) {
    const std::string code = FieldOf(answer.records[0], 0);
    int32_t value = -1;
    if (!tsanswer::ParseInt(code, &value, false)) value = -1;
    verdict->m_record.nCode = value;
    Copy(FieldOf(answer.records[0], 1), verdict->m_record.szMessage);
  }
  return verdict;
}

std::string AmountText(double amount) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", amount);
  return text;
}

}  // namespace tsfutwithdraw

bool IsFutWithdrawRequestKind(int kind) {
  return kind >= NXP_REQ_TFX_PAY_BANK_ACCOUNT && kind <= NXP_REQ_TFX_WITHDRAW_CANCEL;
}

TradeSrvParamRecord FutWithdrawFields(int kind, const void* record, int size) {
  using namespace tsfutwithdraw;
  if (!record) return {};
  if (kind == NXP_REQ_TFX_WITHDRAW && size == static_cast<int>(sizeof(NXP_TFX_WithdrawParam))) {
    NXP_TFX_WithdrawParam p;
    std::memcpy(&p, record, sizeof p);
    return {Text(p.szCurrency), AmountText(p.dAmount), Text(p.szBankAccount), Text(p.szBankID)};
  }
  if (kind == NXP_REQ_TFX_WITHDRAW_CANCEL &&
      size == static_cast<int>(sizeof(NXP_TFX_WithdrawCancelParam))) {
    NXP_TFX_WithdrawCancelParam p;
    std::memcpy(&p, record, sizeof p);
    return {Text(p.szReference), Text(p.szBankID), Text(p.szBankAccount)};
  }
  return {};
}


ITSResult* RunFutWithdrawRequest(const CTradeSrvRequestContext& context, int kind,
                                 const void* record, int size, const NXP_ACCOUNT_INFO* blocks,
                                 int count) {
  using namespace tsfutwithdraw;
  using tsquery::Refusal;
  if (!record) return Refusal(E_INVALIDARG, "bad request");
  std::vector<CTradeSrvAccount> accounts = tsquery::AccountsOf(blocks, count, kAccFutOpt);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  accounts.resize(1);
  const bool action = kind == NXP_REQ_TFX_WITHDRAW || kind == NXP_REQ_TFX_WITHDRAW_CANCEL;
  int command = 0;
  TradeSrvParamRecords records(1);
  const CTradeSrvSignature* signature = nullptr;
  switch (kind) {
    case NXP_REQ_TFX_PAY_BANK_ACCOUNT:
      command = kPayBankCmd;
      break;
    case NXP_REQ_TFX_QUERY_WITHDRAW:
      command = kQueryWithdrawCmd;
      break;
    case NXP_REQ_TFX_WITHDRAW_BANK_ACCOUNT:
      if (size != static_cast<int>(sizeof(NXP_TFX_QUERY_INFO2)))
        return Refusal(E_INVALIDARG, "bad request");
      command = kWithdrawBankCmd;
      break;
    default: {
      records[0] = FutWithdrawFields(kind, record, size);
      if (records[0].empty()) return Refusal(E_INVALIDARG, "bad request");
      // Money moves only on a signature over exactly what the page sends.
      signature = tsquery::SignatureOver(context, records[0]);
      if (!signature)
        return Refusal(NXP_RESULT_NOT_SUPPORTED, "the application is not signed");
      command = kind == NXP_REQ_TFX_WITHDRAW ? kApplyCmd : kCancelCmd;
      break;
    }
  }
  tsquery::CCommand c =
      tsquery::RunCommand(context, kFutOptMarket, command, accounts, std::move(records), signature);
  c.result->SetResultType(kind, 0);
  if (c.result->GetResultCode() != 0) return c.result;
  if (!action)
    AddList(c.result, kind, c.answer);
  else if (kind == NXP_REQ_TFX_WITHDRAW)
    c.result->AddTyped(NXP_RESULT_TFX_WITHDRAW, ReadVerdict<ITSResultTFXWithdraw>(c.answer));
  else
    c.result->AddTyped(NXP_RESULT_TFX_WITHDRAW_CANCEL,
                       ReadVerdict<ITSResultTFXWithdrawCancel>(c.answer));
  return c.result;
}

ITSResult* RebuildFutWithdrawResult(int kind, const std::string& answerText) {
  using namespace tsfutwithdraw;
  if (kind != NXP_REQ_TFX_PAY_BANK_ACCOUNT && kind != NXP_REQ_TFX_WITHDRAW_BANK_ACCOUNT &&
      kind != NXP_REQ_TFX_QUERY_WITHDRAW)
    return nullptr;
  CTradeSrvAnswer answer;
  CTradeSrvCommandResult* result = tsquery::KeptAnswerResult(kind, 0, answerText, answer);
  if (!result) return nullptr;
  result->SetAnswerTime(tsanswer::ReadAnswerTime(answer.serverTime));
  AddList(result, kind, answer);
  return result;
}
