/*
 * Carries a public offering request to the underwriting market as one command and turns the answer
 * into a typed result. RunPurchaseRequest checks the record, keeps one account, and for an
 * application has the page fields signed before they are sent; a zero result code then gets either
 * the offerings or the acceptance attached. RebuildPurchaseResult starts from a kept answer text
 * instead of a command, but reads its rows through the same AddList, so both paths skip and log
 * the same rows.
 */
#include "NXProxy2/TradeSrvPurchase.h"

#include <cstring>
#include <vector>

#include "NXProxy2/TradeSrvCommand.h"
#include "QOLog/QOLog.h"
#include "win/TextUtil.h"

namespace tspurchase {

using nxp::detail::CRefCounted;
using nxp::detail::CTradeSrvCommandResult;

constexpr int kUnderwritingMarket = 3;
constexpr int kAccStock = 1;
constexpr int kApplyCmd = 3, kListCmd = 4;

// The log is opened once, on the first call; the outcome is dropped, so a failed open does not
// stop a request.
CQOLog& Log() {
  static CQOLog log;
  static const bool opened = log.Open(nullptr, "Qo", "NXProxy2");
  (void)opened;
  return log;
}

std::string FieldOf(const CTradeSrvAnswerRecord& row, std::size_t i) {
  return i < row.fields.size() ? win::Trim(row.fields[i]) : std::string();
}

template <std::size_t N>
void Copy(const std::string& text, char (&field)[N]) {
  win::CopyUtf8Prefix(text, field, N);
}

// Bounded by the array size, so a caller's field filled to its last byte without a terminating
// zero is not read past its end.
template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

class CList : public CRefCounted<ITSResultPurchaseQuery> {
 public:
  std::vector<NXP_PURCHASEQUERY_REC> m_records;
  int GetCount() override { return static_cast<int>(m_records.size()); }
  // The pointer leads into m_records, so it holds only while the list lives and its records stay
  // unchanged.
  const NXP_PURCHASEQUERY_REC* GetAt(int index) override {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_records[static_cast<std::size_t>(index)];
  }
};

class CAcceptance : public CRefCounted<ITSResultPurchaseOrder> {
 public:
  NXP_PURCHASEORDER_REC m_record{};
  const NXP_PURCHASEORDER_REC* GetRecord() override { return &m_record; }
};

// The list is attached even when no row could be read, so a good answer without offerings yields a
// count of 0 rather than a missing list.
void AddList(CTradeSrvCommandResult* result, const CTradeSrvAnswer& answer) {
  auto* list = new CList;
  for (std::size_t i = 0; i < answer.records.size(); ++i) {
    NXP_PURCHASEQUERY_REC r;
    if (ReadOffering(answer.records[i], &r))
      list->m_records.push_back(r);
    else
      Log().Write(QOLOG_ERROR, "CTradeSrvService::Execute() kind %d: row %zu unreadable, skipped",
                  static_cast<int>(NXP_REQ_PURCHASE_QUERY), i);
  }
  result->AddTyped(NXP_RESULT_PURCHASE_QUERY, list);
}

// Everything that can fail is read into locals first, so a refused row leaves the output all
// zeros, never half filled.
bool ReadOffering(const CTradeSrvAnswerRecord& row, NXP_PURCHASEQUERY_REC* out) {
  std::memset(out, 0, sizeof *out);
  const std::string symbol = FieldOf(row, 0);
  // A symbol that would not fit with its terminating zero refuses the row, since a shortened one
  // would name another offering; the other texts may be cut.
  if (symbol.empty() || symbol.size() >= sizeof out->szSymbol) return false;
  double price = 0, price2 = 0;
  if (!tsanswer::ParseDouble(FieldOf(row, 3), &price) ||
      !tsanswer::ParseDouble(FieldOf(row, 4), &price2))
    return false;
  int32_t numbers[10] = {};  // Qty1 to Qty3, Date1 to Date6, CancelQty
  // Row positions of the ten numbers; 14 is left out because it holds the broker text. Position 8
  // lands in numbers[3] and so in nDates[0], position 13 in nDates[5], position 15 in numbers[9].
  const std::size_t at[10] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 15};
  for (int i = 0; i < 10; ++i)
    if (!tsanswer::ParseInt(FieldOf(row, at[i]), &numbers[i])) return false;
  Copy(symbol, out->szSymbol);
  Copy(FieldOf(row, 1), out->szName);
  Copy(FieldOf(row, 2), out->szType);
  out->dPrice = price;
  out->dPrice2 = price2;
  out->nQty = numbers[0];
  out->nQty2 = numbers[1];
  out->nQty3 = numbers[2];
  for (int i = 0; i < 6; ++i) out->nDates[i] = numbers[3 + i];
  Copy(FieldOf(row, 14), out->szBroker);
  out->nCancelQty = numbers[9];
  // The list holds what is open for subscription: the broker refuses a second application.
  out->nCanApply = 1;
  return true;
}

}  // namespace tspurchase

bool IsPurchaseRequestKind(int kind) {
  return kind == NXP_REQ_PURCHASE_QUERY || kind == NXP_REQ_PURCHASE_ORDER;
}

TradeSrvParamRecord PurchaseFields(int kind, const void* record, int size) {
  using namespace tspurchase;
  if (!record || kind != NXP_REQ_PURCHASE_ORDER ||
      size != static_cast<int>(sizeof(NXP_PURCHASEORDER_PARAM)))
    return {};
  NXP_PURCHASEORDER_PARAM p;
  std::memcpy(&p, record, sizeof p);
  const std::string symbol = Text(p.szSymbol);
  if (symbol.empty() || p.nDate <= 0) return {};
  // The order is both what is posted and what is signed.
  return {symbol, std::to_string(p.nDate)};
}


ITSResult* RunPurchaseRequest(const CTradeSrvRequestContext& context, int kind, const void* record,
                              int size, const NXP_ACCOUNT_INFO* blocks, int count) {
  using namespace tspurchase;
  using tsquery::Refusal;
  if (!record) return Refusal(E_INVALIDARG, "bad request");
  std::vector<CTradeSrvAccount> accounts = tsquery::AccountsOf(blocks, count, kAccStock);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  // Must follow the empty check: resizing an empty list would make up a blank account.
  accounts.resize(1);
  TradeSrvParamRecords records(1);
  const CTradeSrvSignature* signature = nullptr;
  int command = kListCmd;
  if (kind == NXP_REQ_PURCHASE_QUERY) {
    if (size != static_cast<int>(sizeof(NXP_PURCHASEQUERY_PARAM)))
      return Refusal(E_INVALIDARG, "bad request");
  } else {
    // Any kind other than the two known ones also ends here, as its fields come back empty.
    records[0] = PurchaseFields(kind, record, size);
    if (records[0].empty()) return Refusal(E_INVALIDARG, "bad request");
    // Money is committed only on a signature over exactly what the page sends.
    signature = tsquery::SignatureOver(context, records[0]);
    if (!signature)
      return Refusal(NXP_RESULT_NOT_SUPPORTED, "the application is not signed");
    command = kApplyCmd;
  }
  tsquery::CCommand c = tsquery::RunCommand(context, kUnderwritingMarket, command, accounts,
                                            std::move(records), signature);
  // Set before the code is tested, so a failed result also tells its kind.
  c.result->SetResultType(kind, 0);
  if (c.result->GetResultCode() != 0) return c.result;
  if (kind == NXP_REQ_PURCHASE_QUERY) {
    AddList(c.result, c.answer);
  } else {
    auto* acceptance = new CAcceptance;
    Copy(win::Trim(c.answer.infoText), acceptance->m_record.szReference);
    Copy(c.answer.desc, acceptance->m_record.szMessage);
    c.result->AddTyped(NXP_RESULT_PURCHASE_ORDER, acceptance);
  }
  return c.result;
}

ITSResult* RebuildPurchaseResult(int kind, const std::string& answerText) {
  using namespace tspurchase;
  // Only the list can be made again; an application's acceptance cannot.
  if (kind != NXP_REQ_PURCHASE_QUERY) return nullptr;
  CTradeSrvAnswer answer;
  CTradeSrvCommandResult* result = tsquery::KeptAnswerResult(kind, 0, answerText, answer);
  if (!result) return nullptr;
  result->SetAnswerTime(tsanswer::ReadAnswerTime(answer.serverTime));
  AddList(result, answer);
  return result;
}
