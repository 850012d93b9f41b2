#include "NXProxy2/TradeSrvFutHistory.h"

#include <cstring>
#include <utility>
#include <vector>

#include "NXProxy2/TradeSrvCommand.h"
#include "QOLog/QOLog.h"
#include "win/TextUtil.h"

namespace tsfuthistory {

using nxp::detail::CRefCounted;
using nxp::detail::CTradeSrvCommandResult;

constexpr int kFutOptMarket = 4;
constexpr int kAccFutOpt = 2;
constexpr int kClosedCmd = 20, kHisWithdrawCmd = 28, kStatementCmd = 12;

CQOLog& Log() {
  static CQOLog log;
  static const bool opened = log.Open(nullptr, "Qo", "NXProxy2");
  (void)opened;
  return log;
}

// The answer row's fields as the connector wrote them (F0, F1, ...); a row too short or with a
// number that is no number is no record, so a wrong amount never shows as 0.
class CFields {
 public:
  explicit CFields(const CTradeSrvAnswerRecord& row) : m_row(row) {}
  bool Ok() const { return m_ok; }
  std::string Text(std::size_t i) const {
    return i < m_row.fields.size() ? win::Trim(m_row.fields[i]) : std::string();
  }
  int32_t Int(std::size_t i) {
    int32_t v = 0;
    if (!tsanswer::ParseInt(Text(i), &v)) m_ok = false;
    return v;
  }
  double Double(std::size_t i) {
    double v = 0;
    if (!tsanswer::ParseDouble(Text(i), &v)) m_ok = false;
    return v;
  }
  // 1 buy, 2 sell; 0 when the code names neither.
  int32_t Side(std::size_t i) const {
    const int side = tsanswer::SideOfCode(Text(i));
    return side == 'B' ? 1 : side == 'S' ? 2 : 0;
  }
  template <std::size_t N>
  void Copy(std::size_t i, char (&field)[N]) const {
    win::CopyUtf8Prefix(Text(i), field, N);
  }

 private:
  const CTradeSrvAnswerRecord& m_row;
  bool m_ok = true;
};

// The two interfaces give their operations in different orders; the lists are alike.
template <class R, class Interface>
class CRecordList : public CRefCounted<Interface> {
 public:
  std::vector<R> m_records;
  int GetCount() override { return static_cast<int>(m_records.size()); }
  const R* GetRecord(int index) override {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_records[static_cast<std::size_t>(index)];
  }
};
using CClosedList = CRecordList<NXP_TFX_QUERYCLOSEDOI_REC, ITSResultTFXQueryClosedOI>;
using CHisWithdrawList = CRecordList<NXP_TFX_QueryHisWithdraw_REC, ITSResultTFXQueryHisWithdraw>;

class CReport : public CRefCounted<ITSResultTFXQueryReport2> {
 public:
  explicit CReport(std::string html) : m_html(std::move(html)) {
    m_record.pszHtml = m_html.c_str();
  }
  int GetCount() override { return m_html.empty() ? 0 : 1; }
  const NXP_TFX_QueryReport2_REC* GetRecord(int index) override {
    return index == 0 && !m_html.empty() ? &m_record : nullptr;
  }

 private:
  ~CReport() override = default;
  std::string m_html;
  NXP_TFX_QueryReport2_REC m_record{};
};

// A closing fill (efClosedPosition): F0 product (F, O), F1 and F2 the fill's day and time, F3
// the contract, F4 the side code, F5 lots, F6 price, F7 currency, F8 reference price, F9 fee,
// F10 tax, F12 bill price, F13 name, F14 order number, F15 order id, F17 the close's gain, F18
// the close's kind, F19 to F21 the second leg's contract, name and side, F24 the fill's number,
// F25 the caller's mark.
bool ReadClosed(const CTradeSrvAnswerRecord& row, const std::string& account,
                NXP_TFX_QUERYCLOSEDOI_REC* out) {
  std::memset(out, 0, sizeof *out);
  CFields f(row);
  const std::string product = f.Text(0);
  if (product != "F" && product != "O") return false;
  const bool twoLeg = !f.Text(19).empty();
  out->nKind = product == "O" ? (twoLeg ? 10 : 6) : (twoLeg ? 8 : 5);
  out->nCloseDate = f.Int(1);
  out->nCloseTime = f.Int(2);
  f.Copy(3, out->szSymbol);
  out->nSide = f.Side(4);
  out->nQty = f.Int(5);
  out->dPrice = f.Double(6);
  f.Copy(7, out->szCurrency);
  out->dRefPrice = f.Double(8);
  out->dFee = f.Double(9);
  out->dTax = f.Double(10);
  out->dBillPrice = f.Double(12);
  f.Copy(13, out->szSymbolName);
  f.Copy(14, out->szOrderNo);
  f.Copy(15, out->szOID);
  // The close's own gain; the fill's gain when the broker gave no close figure.
  out->dAmount = f.Text(17).empty() ? f.Double(11) : f.Double(17);
  out->nOffsetType = f.Int(18);
  f.Copy(19, out->szSymbol2);
  f.Copy(20, out->szSymbolName2);
  out->nSide2 = twoLeg ? f.Side(21) : 0;
  f.Copy(24, out->szTransNo);
  f.Copy(25, out->szCID);
  win::CopyUtf8Prefix(account, out->szAccount, sizeof out->szAccount);
  return f.Ok() && out->szSymbol[0] && out->nSide != 0 && out->nQty >= 0;
}

// A past withdrawal (efQueryHisWithdraw): F0 account, F2 and F3 the entry's day and time, F4
// the id, F5 the kind (1 out, 2 in), F6 amount, F7 currency, F8 bank id, F9 bank account, F10
// status, F14 bank name. A row without an account takes the one asked for.
bool ReadHisWithdraw(const CTradeSrvAnswerRecord& row, const std::string& account,
                     NXP_TFX_QueryHisWithdraw_REC* out) {
  std::memset(out, 0, sizeof *out);
  CFields f(row);
  if (f.Text(0).empty())
    win::CopyUtf8Prefix(account, out->szAccount, sizeof out->szAccount);
  else
    f.Copy(0, out->szAccount);
  out->nDate = f.Int(2);
  out->nTime = f.Int(3);
  f.Copy(4, out->szReference);
  out->nKind = f.Int(5);
  out->dAmount = f.Double(6);
  f.Copy(7, out->szCurrency);
  f.Copy(8, out->szBankID);
  f.Copy(9, out->szBankAccount);
  f.Copy(10, out->szStatus);
  f.Copy(14, out->szBankName);
  return f.Ok() && !f.Text(6).empty();
}

template <class List, class Read>
List* ReadList(const CTradeSrvAnswer& answer, const std::string& account, int kind, Read read) {
  auto* list = new List;
  for (std::size_t i = 0; i < answer.records.size(); ++i) {
    typename decltype(list->m_records)::value_type r;
    if (read(answer.records[i], account, &r))
      list->m_records.push_back(r);
    else
      Log().Write(QOLOG_ERROR, "CTradeSrvService::Execute() kind %d: row %zu unreadable, skipped",
                  kind, i);
  }
  return list;
}

void AddTyped(CTradeSrvCommandResult* result, int kind, const CTradeSrvAnswer& answer,
              const std::string& account) {
  switch (kind) {
    case NXP_REQ_TFX_QUERY_CLOSED_OI:
      result->AddTyped(NXP_RESULT_TFX_CLOSED_OI,
                       ReadList<CClosedList>(answer, account, kind, ReadClosed));
      break;
    case NXP_REQ_TFX_QUERY_HIS_WITHDRAW:
      result->AddTyped(NXP_RESULT_TFX_HIS_WITHDRAW,
                       ReadList<CHisWithdrawList>(answer, account, kind, ReadHisWithdraw));
      break;
    case NXP_REQ_TFX_QUERY_REPORT2:
      result->AddTyped(NXP_RESULT_TFX_REPORT2, new CReport(MakeFutReportHtml(answer.infoText)));
      break;
    default:
      break;
  }
}

// The days of the request and its size; false for a record of another size.
bool DaysOf(int kind, const void* record, int size, int32_t* from, int32_t* to) {
  switch (kind) {
    case NXP_REQ_TFX_QUERY_CLOSED_OI: {
      if (size != static_cast<int>(sizeof(NXP_TFX_QUERYCLOSEDOI_INFO))) return false;
      NXP_TFX_QUERYCLOSEDOI_INFO info;
      std::memcpy(&info, record, sizeof info);
      *from = info.nFromDate;
      *to = info.nToDate;
      return true;
    }
    case NXP_REQ_TFX_QUERY_HIS_WITHDRAW:
    case NXP_REQ_TFX_QUERY_REPORT2: {
      if (size != static_cast<int>(sizeof(NXP_TFX_QueryReport2_INFO))) return false;
      NXP_TFX_QueryReport2_INFO info;
      std::memcpy(&info, record, sizeof info);
      *from = info.nFromDate;
      *to = info.nToDate;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tsfuthistory

bool IsFutHistoryRequestKind(int kind) {
  return kind == NXP_REQ_TFX_QUERY_CLOSED_OI || kind == NXP_REQ_TFX_QUERY_HIS_WITHDRAW ||
         kind == NXP_REQ_TFX_QUERY_REPORT2;
}

ITSResult* RunFutHistoryRequest(const CTradeSrvRequestContext& context, int kind,
                                const void* record, int size, const NXP_ACCOUNT_INFO* blocks,
                                int count) {
  using namespace tsfuthistory;
  using tsquery::Refusal;
  int32_t from = 0, to = 0;
  if (!record || !DaysOf(kind, record, size, &from, &to))
    return Refusal(E_INVALIDARG, "bad request");
  std::vector<CTradeSrvAccount> accounts = tsquery::AccountsOf(blocks, count, kAccFutOpt);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  accounts.resize(1);
  const std::string account = accounts[0].m_user;
  // The pages take the days as their first two fields.
  TradeSrvParamRecords records(1);
  records[0] = {std::to_string(from), std::to_string(to)};
  const int command = kind == NXP_REQ_TFX_QUERY_CLOSED_OI      ? kClosedCmd
                      : kind == NXP_REQ_TFX_QUERY_HIS_WITHDRAW ? kHisWithdrawCmd
                                                               : kStatementCmd;
  tsquery::CCommand c =
      tsquery::RunCommand(context, kFutOptMarket, command, accounts, std::move(records), nullptr);
  c.result->SetResultType(kind, 0);
  if (c.result->GetResultCode() != 0) return c.result;
  AddTyped(c.result, kind, c.answer, account);
  return c.result;
}

ITSResult* RebuildFutHistoryResult(int kind, const std::string& answerText) {
  using namespace tsfuthistory;
  if (!IsFutHistoryRequestKind(kind)) return nullptr;
  CTradeSrvAnswer answer;
  CTradeSrvCommandResult* result = tsquery::KeptAnswerResult(kind, 0, answerText, answer);
  if (!result) return nullptr;
  AddTyped(result, kind, answer, std::string());
  return result;
}

std::string MakeFutReportHtml(const std::string& statement) {
  if (win::Trim(statement).empty()) return std::string();
  return MakePrivilegeHtml(statement);
}
