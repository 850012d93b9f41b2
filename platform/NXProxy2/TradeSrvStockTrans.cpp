/*
 * Fetches the transactions of one stock symbol for one account and turns the answer rows into a
 * typed list. RunStockTransRequest validates the request, sends it and, on result code 0, calls
 * AddTransMoney3; RebuildStockTransResult calls it on an answer parsed from kept text.
 * ReadTransMoney3Row accepts or refuses each row as a whole, and refused rows are logged and left
 * out.
 */
#include "NXProxy2/TradeSrvStockTrans.h"

#include <cstring>
#include <vector>

#include "NXProxy2/TradeSrvCommand.h"
#include "QOLog/QOLog.h"
#include "win/TextUtil.h"

namespace tsstocktrans {

using nxp::detail::CRefCounted;
using nxp::detail::CTradeSrvCommandResult;

constexpr int kStockMarket = 2;
constexpr int kAccStock = 1;
constexpr int kTransMoneyDetailCmd = 43;

// The first call opens the log, and later calls reuse it whether or not that worked. QOLogInit
// must have set the folder by then.
CQOLog& Log() {
  static CQOLog log;
  static const bool opened = log.Open(nullptr, "Qo", "NXProxy2");
  (void)opened;
  return log;
}

// A place past the end reads as empty, so there is no separate length test: a short row is refused
// only if one of the checks on its fields fails.
std::string TransField(const CTradeSrvAnswerRecord& row, std::size_t i) {
  return i < row.fields.size() ? win::Trim(row.fields[i]) : std::string();
}

// Pointers from GetAt point into m_records and end with the list, so the list is filled completely
// before it is attached to a result.
class CTransMoney3List : public CRefCounted<ITSResultTransMoney3> {
 public:
  std::vector<NXP_TRANSMONEY3_REC> m_records;
  int GetCount() override { return static_cast<int>(m_records.size()); }
  const NXP_TRANSMONEY3_REC* GetAt(int index) override {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_records[static_cast<std::size_t>(index)];
  }
};

// The list is attached even when it is empty, so a successful answer without usable rows still
// yields a list with count 0.
void AddTransMoney3(CTradeSrvCommandResult* result, const CTradeSrvAnswer& answer) {
  auto* list = new CTransMoney3List;
  for (std::size_t i = 0; i < answer.records.size(); ++i) {
    NXP_TRANSMONEY3_REC r;
    if (ReadTransMoney3Row(answer.records[i], &r))
      list->m_records.push_back(r);
    else
      Log().Write(QOLOG_ERROR,
                  "CTradeSrvService::Execute() transaction row %zu unreadable, skipped", i);
  }
  result->AddTyped(NXP_RESULT_TRANS_MONEY3, list);
}

bool ReadTransMoney3Row(const CTradeSrvAnswerRecord& row, NXP_TRANSMONEY3_REC* out) {
  std::memset(out, 0, sizeof *out);
  const std::string code = TransField(row, 1);
  // The code identifies the row, so one that does not fit with its closing zero is refused instead
  // of cut.
  if (code.empty() || code.size() >= sizeof out->szStockNo) return false;
  // The numbers are parsed straight into the record, so after a false return it may be half filled
  // and must not be used. The side is the one field here parsed with false, which does not let an
  // empty text pass.
  if (!tsanswer::ParseInt(TransField(row, 0), &out->nDate) ||
      !tsanswer::ParseInt(TransField(row, 3), &out->nOrderType) ||
      !tsanswer::ParseInt(TransField(row, 4), &out->nTradeType) ||
      !tsanswer::ParseInt(TransField(row, 5), &out->nDirection, false) ||
      !tsanswer::ParseInt(TransField(row, 7), &out->nQty) ||
      !tsanswer::ParseDouble(TransField(row, 8), &out->dPrice))
    return false;
  // Sides 1 and 6 pass, 0 and 7 do not. A date of 0, as an empty field gives, is let through; only
  // a negative one is refused.
  if (out->nDirection < 1 || out->nDirection > 6 || out->nDate < 0) return false;
  // The answer's money fields in their order, to the record's places.
  double* const money[] = {
      &out->dFee,         &out->dBuyAmount,  &out->dSellAmount,  &out->dTax, &out->dInterest,
      &out->dShortMargin, &out->dLoanAmount, &out->dLoanFee,     &out->dNet, &out->dDayTradeAmount,
      &out->dExchangeFee, &out->dPremium,    &out->dTenderAmount};
  // The table's order is the answer's order: entry 0 reads field 9 into dFee, entry 8 reads field
  // 17 into dNet and entry 12 reads field 21 into dTenderAmount. Inserting or moving an entry
  // shifts all that follow. Negative amounts are accepted.
  for (std::size_t i = 0; i < std::size(money); ++i)
    if (!tsanswer::ParseDouble(TransField(row, 9 + i), money[i])) return false;
  win::CopyUtf8Prefix(code, out->szStockNo, sizeof out->szStockNo);
  // Unlike the stock code, the order number may be empty and is cut if it is too long.
  win::CopyUtf8Prefix(TransField(row, 6), out->szOrderNo, sizeof out->szOrderNo);
  return true;
}

}  // namespace tsstocktrans

bool IsStockTransRequestKind(int kind) { return kind == NXP_REQ_TRANS_MONEY3; }

ITSResult* RunStockTransRequest(const CTradeSrvRequestContext& context, int kind,
                                const void* record, int size, const NXP_ACCOUNT_INFO* blocks,
                                int count) {
  using namespace tsstocktrans;
  using tsquery::Refusal;
  if (!IsStockTransRequestKind(kind) || !record ||
      size != static_cast<int>(sizeof(NXP_TRANSMONEY3_INFO)))
    return Refusal(E_INVALIDARG, "bad request");
  NXP_TRANSMONEY3_INFO info;
  std::memcpy(&info, record, sizeof info);
  TradeSrvParamRecords records(1);
  // The symbol is read up to the field's end at most, and an empty one is sent as it is.
  records[0] = {std::string(info.szSymbol, strnlen(info.szSymbol, sizeof info.szSymbol))};
  std::vector<CTradeSrvAccount> accounts = tsquery::AccountsOf(blocks, count, kAccStock);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  // The transactions are asked for the first stock account only.
  accounts.resize(1);
  tsquery::CCommand c = tsquery::RunCommand(context, kStockMarket, kTransMoneyDetailCmd, accounts,
                                            std::move(records), nullptr);
  // The kind is set ahead of the early return, so failures carry it as well.
  c.result->SetResultType(kind, 0);
  if (c.result->GetResultCode() != 0) return c.result;
  AddTransMoney3(c.result, c.answer);
  return c.result;
}

ITSResult* RebuildStockTransResult(int kind, const std::string& answerText) {
  using namespace tsstocktrans;
  if (!IsStockTransRequestKind(kind)) return nullptr;
  CTradeSrvAnswer answer;
  // Also fills answer, from which the server time and the rows are then taken; a null result means
  // there is nothing to read.
  CTradeSrvCommandResult* result = tsquery::KeptAnswerResult(kind, 0, answerText, answer);
  if (!result) return nullptr;
  result->SetAnswerTime(tsanswer::ReadAnswerTime(answer.serverTime));
  AddTransMoney3(result, answer);
  return result;
}
