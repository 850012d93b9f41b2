#include "NXProxy2/TradeSrvHKPayMoney.h"

#include <cstring>
#include <vector>

#include "NXProxy2/TradeSrvAnswer.h"
#include "NXProxy2/TradeSrvCommand.h"
#include "QOLog/QOLog.h"
#include "win/TextUtil.h"

namespace {

using nxp::detail::CRefCounted;
using nxp::detail::CTradeSrvCommandResult;

constexpr int kPayMoneyMarket = 5;
constexpr int kPayMoneyAccKind = 3;
constexpr int kPayMoneyCmd = 26;

CQOLog& PayMoneyLog() {
  static CQOLog log;
  static const bool opened = log.Open(nullptr, "Qo", "NXProxy2");
  (void)opened;
  return log;
}

std::string PayMoneyField(const CTradeSrvAnswerRecord& row, std::size_t i) {
  return i < row.fields.size() ? win::Trim(row.fields[i]) : std::string();
}

bool ReadPayMoneyRow(const CTradeSrvAnswerRecord& row, NXP_HKPayMoneyInfo* out) {
  std::memset(out, 0, sizeof *out);
  const std::string currency = PayMoneyField(row, 2);
  int32_t date = 0;
  double amount = 0;
  if (currency.empty() || currency.size() >= sizeof out->szCurrency ||
      !tsanswer::ParseInt(PayMoneyField(row, 0), &date) ||
      !tsanswer::ParseDouble(PayMoneyField(row, 1), &amount, false))
    return false;
  out->nDate = date;
  out->dAmount = amount;
  win::CopyUtf8Prefix(currency, out->szCurrency, sizeof out->szCurrency);
  return true;
}

class CPayMoneyList : public CRefCounted<ITSResultPayMoneyHK> {
 public:
  std::vector<NXP_HKPayMoneyInfo> m_rows;
  int GetCount() override { return static_cast<int>(m_rows.size()); }
  const NXP_HKPayMoneyInfo* GetAt(int index) override {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_rows[static_cast<std::size_t>(index)];
  }
};

void AddPayMoneyList(CTradeSrvCommandResult* result, const CTradeSrvAnswer& answer) {
  auto* list = new CPayMoneyList;
  for (std::size_t i = 0; i < answer.records.size(); ++i) {
    NXP_HKPayMoneyInfo r;
    if (ReadPayMoneyRow(answer.records[i], &r))
      list->m_rows.push_back(r);
    else
      PayMoneyLog().Write(QOLOG_ERROR,
                          "CTradeSrvService::Execute() kind %d: row %zu unreadable, skipped",
                          NXP_REQ_HK_PAY_MONEY, i);
  }
  result->AddTyped(NXP_RESULT_HK_PAY_MONEY, list);
}

}  // namespace

bool IsHKPayMoneyRequestKind(int kind) { return kind == NXP_REQ_HK_PAY_MONEY; }

ITSResult* RunHKPayMoneyRequest(const CTradeSrvRequestContext& context, int kind, const void*,
                                int, const NXP_ACCOUNT_INFO* blocks, int count) {
  std::vector<CTradeSrvAccount> accounts = tsquery::AccountsOf(blocks, count, kPayMoneyAccKind);
  if (accounts.empty()) return tsquery::Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  accounts.resize(1);
  tsquery::CCommand c = tsquery::RunCommand(context, kPayMoneyMarket, kPayMoneyCmd, accounts,
                                            TradeSrvParamRecords(1), nullptr);
  c.result->SetResultType(kind, 0);
  if (c.result->GetResultCode() != 0) return c.result;
  AddPayMoneyList(c.result, c.answer);
  return c.result;
}

ITSResult* RebuildHKPayMoneyResult(int kind, const std::string& answerText) {
  if (kind != NXP_REQ_HK_PAY_MONEY || answerText.empty()) return nullptr;
  CTradeSrvAnswer answer;
  CTradeSrvCommandResult* result = tsquery::KeptAnswerResult(kind, 0, answerText, answer);
  if (!result) return nullptr;
  result->SetAnswerTime(tsanswer::ReadAnswerTime(answer.serverTime));
  AddPayMoneyList(result, answer);
  return result;
}
