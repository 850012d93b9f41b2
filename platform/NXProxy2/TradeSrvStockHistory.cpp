/*
 * Runs queries for past stock orders or matches and turns the answer rows into typed lists.
 * RunStockHistoryRequest checks the request, sends one command for one account and, on result code
 * 0, has AddList parse the rows and attach the list. RebuildStockHistoryResult reaches the same
 * AddList from kept answer text, so both ways apply the same row rules. The row readers take their
 * fields through CHisRow, which gathers field errors in one flag that is tested near the end.
 * GetStockHisMatches and GetStockHisOrders later take the list out of a result and narrow it by
 * symbol.
 */
#include "NXProxy2/TradeSrvStockHistory.h"

#include <cstring>
#include <utility>

#include "NXProxy2/TradeSrvCommand.h"
#include "QOLog/QOLog.h"
#include "win/TextUtil.h"

namespace tsstockhis {

using nxp::detail::CRefCounted;
using nxp::detail::CTradeSrvCommandResult;

constexpr int kStockMarket = 2;
constexpr int kAccStock = 1;
// The orders' form with the account and order ids (the short form 8 names no account).
constexpr int kHisOrdersCmd = 32, kHisMatchesCmd = 9;
constexpr int kFailedState = 90, kCancelledState = 40, kPartMatchedState = 30, kMatchedState = 50;

// The log opens once, on the first call, and that outcome is kept for the life of the process. The
// null folder makes Open use the one set by QOLogInit, so that has to be set before the first row
// is logged.
CQOLog& Log() {
  static CQOLog log;
  static const bool opened = log.Open(nullptr, "Qo", "NXProxy2");
  (void)opened;
  return log;
}

// Holds its records by value. GetAt hands out pointers into m_items, so they last only as long as
// the list, and nothing may be added once a reader has one; the code here fills a list before
// passing it on.
template <class Item, class Interface>
class CList : public CRefCounted<Interface> {
 public:
  std::vector<Item> m_items;
  int GetCount() override { return static_cast<int>(m_items.size()); }
  const Item* GetAt(int index) override {
    // Negative indexes must be refused before the cast below, which would turn -1 into a huge
    // position.
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_items[static_cast<std::size_t>(index)];
  }
};

void LogSkipped(int kind, std::size_t row) {
  Log().Write(QOLOG_ERROR, "CTradeSrvService::Execute() kind %d: row %zu unreadable, skipped",
              kind, row);
}

// The fields of one answer row by place; a row shorter than its form reads as garbled.
class CHisRow {
 public:
  // Keeps a reference to the fields, so the record must outlive this object. A short row only
  // clears the flag: the reader may still ask for each place, since Text gives an empty string
  // past the end.
  CHisRow(const std::vector<std::string>& fields, std::size_t needed)
      : m_fields(fields), m_ok(fields.size() >= needed) {}
  bool Ok() const { return m_ok; }
  std::string Text(std::size_t i) const {
    return i < m_fields.size() ? win::Trim(m_fields[i]) : std::string();
  }
  std::string Required(std::size_t i) {
    std::string t = Text(i);
    if (t.empty()) m_ok = false;
    return t;
  }
  // An empty optional field reads as 0 and leaves the row good, while an empty required one spoils
  // it. A negative value spoils the row in either case. The value comes back even then, so callers
  // must look at Ok() before using it.
  int32_t Int(std::size_t i, bool required = false) {
    int32_t v = 0;
    if (!tsanswer::ParseInt(Text(i), &v, !required) || v < 0) m_ok = false;
    return v;
  }
  double Number(std::size_t i, bool required = false) {
    double v = 0;
    if (!tsanswer::ParseDouble(Text(i), &v, !required) || v < 0) m_ok = false;
    return v;
  }
  // Only buy and sell codes are accepted; any other code spoils the row.
  int Side(std::size_t i) {
    const int side = tsanswer::SideOfCode(Text(i));
    if (side != 'B' && side != 'S') m_ok = false;
    return side;
  }

 private:
  const std::vector<std::string>& m_fields;
  bool m_ok;
};

// Takes the size from the array itself, so a field's length cannot be given wrongly; a plain
// pointer does not compile here.
template <std::size_t N>
void SetText(char (&field)[N], const std::string& text) {
  win::CopyUtf8Prefix(text, field, N);
}

// A match of "eHisMatch.aspx": 0 date, 1 trade type, 2 symbol, 3 side code, 4 order type,
// 5 price, 6 quantity, 7 amount, 8 time (hhmmss), 9 source, 10 CID, 11 match id, 12 order id,
// 13 order number, 14 account.
bool ReadHisMatchRow(const CTradeSrvAnswerRecord& record, NXP_QUERYHISMATCH2_REC* out) {
  // Places 7, 9 and 10 of the row are not read, so whatever the record has for them stays zero
  // from this clearing.
  std::memset(out, 0, sizeof *out);
  NXP_QUERYMATCH_RECORD& m = out->match;
  CHisRow row(record.fields, 15);
  m.nTDate = m.nMatchDate = row.Int(0, true);
  m.nTradeType = row.Int(1);
  SetText(m.szSymbol, row.Required(2));
  m.nSide = row.Side(3);
  m.nOrderType = row.Int(4);
  m.dPrice = row.Number(5, true);
  m.nQty = row.Int(6, true);
  m.nMatchTime = row.Int(8);
  SetText(m.szMatchID, row.Text(11));
  // The order id stands in when the order number is empty. With both empty szOrderNo stays empty,
  // and the test below refuses the row.
  SetText(m.szOrderNo, row.Text(13).empty() ? row.Text(12) : row.Text(13));
  SetText(m.szAccount, row.Required(14));
  // Int() lets 0 through, so a match of no quantity has to be refused here. The outer copies of
  // the fields are filled only after this point; Narrowed filters on the outer szSymbol.
  if (!row.Ok() || m.nQty <= 0 || !m.szOrderNo[0]) return false;
  out->nDate = m.nMatchDate;
  out->nTradeType = m.nTradeType;
  SetText(out->szSymbol, row.Text(2));
  return true;
}

// An order of "eQueryHisOrder.aspx" in its full form: 0 order id, 1 account, 2 date, 3 and 4
// made (date, time), 5 trade type, 6 order type, 7 side code, 8 symbol, 9 quantity, 10 price,
// 11 price type, 12 order number, 13 reduced, 14 matched, 15 average price, 18 code, 19 code
// text, 20 "1" failed, 21 state text, 25 and 26 updated, 27 CID, 28 condition code.
bool ReadHisOrderRow(const CTradeSrvAnswerRecord& record, NXP_QUERYHISORDER2_REC* out) {
  std::memset(out, 0, sizeof *out);
  NXP_QUERYORDER_RECORD& o = out->order;
  // Place 28 is the last one read, hence 29 fields. A row with 28 is refused whole, even though
  // that last field may be empty.
  CHisRow row(record.fields, 29);
  SetText(o.szOID, row.Text(0));
  SetText(o.szAccount, row.Required(1));
  o.nTDate = row.Int(2, true);
  o.nCreateDate = row.Int(3);
  o.nCreateTime = row.Int(4);
  o.nTradeType = row.Int(5);
  o.nOrderType = row.Int(6);
  o.nSide = row.Side(7);
  SetText(o.szSymbol, row.Required(8));
  o.nQtyOriginal = row.Int(9, true);
  o.dPrice = row.Number(10);
  o.nPriceType = row.Int(11);
  SetText(o.szOrderNo, row.Text(12).empty() ? row.Text(0) : row.Text(12));
  const int32_t reduced = row.Int(13);
  o.nQtyMatched = row.Int(14);
  o.dAvgPrice = row.Number(15);
  const std::string code = row.Text(18);
  SetText(o.szCode, code);
  SetText(o.szCodeMsg, row.Text(19));
  // Either sign is enough: the flag "1", or a code that is neither empty nor "0". An empty code
  // counts as no error.
  const bool failed = row.Text(20) == "1" || (!code.empty() && code != "0");
  SetText(o.szStateMsg, row.Text(21));
  o.nUpdateDate = row.Int(25);
  o.nUpdateTime = row.Int(26);
  SetText(o.szCID, row.Text(27));
  o.nCond = tsanswer::CondOfCode(row.Text(28));
  // A reduction above the original quantity would make the current quantity negative, so it is
  // refused before the subtraction.
  if (!row.Ok() || reduced > o.nQtyOriginal || !o.szOrderNo[0]) return false;
  // The state is judged against what was left after the reduction, not against the original. With
  // 5 ordered and 2 reduced, 3 remain: 3 matched gives state 50, 1 matched gives 30 and none gives
  // 40, while 4 matched is refused as impossible. A full reduction leaves 0, so only 0 matched
  // passes, which gives 40. A failed order gets 90 whatever was matched.
  o.nQtyCurrent = o.nQtyOriginal - reduced;
  if (o.nQtyMatched > o.nQtyCurrent) return false;
  o.nQtyCancelled = reduced;
  // A past order is no longer worked: it failed, matched in part or whole, or ended unmatched.
  o.nState = failed                               ? kFailedState
             : o.nQtyMatched == 0                 ? kCancelledState
             : o.nQtyMatched < o.nQtyCurrent      ? kPartMatchedState
                                                  : kMatchedState;
  SetText(out->szAccount, row.Text(1));
  SetText(out->szOrderNo, o.szOrderNo);
  // An order without a creation date is filed under its trade date, which is a required field.
  out->nDate = o.nCreateDate ? o.nCreateDate : o.nTDate;
  out->nTime = o.nCreateTime;
  out->nState = o.nState;
  out->nTradeType = o.nTradeType;
  out->nSide = o.nSide;
  out->nCond = o.nCond;
  SetText(out->szSymbol, row.Text(8));
  return true;
}

// Appends to out without clearing it. The logged row number is the zero-based place in the answer,
// so it still points to the right row after earlier ones were skipped.
int ReadHisMatches(const CTradeSrvAnswer& answer, std::vector<NXP_QUERYHISMATCH2_REC>* out) {
  int skipped = 0;
  for (std::size_t i = 0; i < answer.records.size(); ++i) {
    NXP_QUERYHISMATCH2_REC r;
    if (!ReadHisMatchRow(answer.records[i], &r)) {
      LogSkipped(NXP_REQ_QUERY_HIS_MATCH2, i);
      ++skipped;
      continue;
    }
    out->push_back(r);
  }
  return skipped;
}

int ReadHisOrders(const CTradeSrvAnswer& answer, std::vector<NXP_QUERYHISORDER2_REC>* out) {
  int skipped = 0;
  for (std::size_t i = 0; i < answer.records.size(); ++i) {
    NXP_QUERYHISORDER2_REC r;
    if (!ReadHisOrderRow(answer.records[i], &r)) {
      LogSkipped(NXP_REQ_QUERY_HIS_ORDER2, i);
      ++skipped;
      continue;
    }
    out->push_back(r);
  }
  return skipped;
}

// The match is exact and case-sensitive. Both texts are measured with strnlen, as a fixed field
// that is full may have no closing zero.
bool PassesSymbolFilter(const char* symbol, std::size_t size, const NXP_FILTER_INFO* filter) {
  if (!filter) return true;
  const std::string wanted(filter->szSymbol, strnlen(filter->szSymbol, sizeof filter->szSymbol));
  return wanted.empty() || std::string(symbol, strnlen(symbol, size)) == wanted;
}

using CMatchList = CList<NXP_QUERYHISMATCH2_REC, ITSResultHisMatch2>;
using COrderList = CList<NXP_QUERYHISORDER2_REC, ITSResultHisOrder2>;

// Any kind but the match kind is read as orders, so callers test the kind first. The list is
// attached even when no row could be read, which lets a reader tell an empty history from a failed
// request. The new list is handed to the result and not released here.
void AddList(CTradeSrvCommandResult* result, int kind, const CTradeSrvAnswer& answer) {
  if (kind == NXP_REQ_QUERY_HIS_MATCH2) {
    auto* list = new CMatchList;
    ReadHisMatches(answer, &list->m_items);
    result->AddTyped(NXP_RESULT_HIS_MATCH2, list);
  } else {
    auto* list = new COrderList;
    ReadHisOrders(answer, &list->m_items);
    result->AddTyped(NXP_RESULT_HIS_ORDER2, list);
  }
}

// On 1 the caller owns one reference to *list and must release it. On 0 there is nothing to
// release, and *list is null if list was given.
template <class Interface, class Concrete>
int Narrowed(ITSResult* result, int kind, Interface** list, const NXP_FILTER_INFO* filter) {
  if (!list) return 0;
  *list = nullptr;
  ITSUnknown* got = nullptr;
  if (!result || FAILED(result->GetTypedResult(kind, &got)) || !got) return 0;
  // Only the concrete class has m_items to filter. If the list is of another class, the reference
  // just taken must be given back before leaving.
  auto* whole = dynamic_cast<Concrete*>(got);
  if (!whole) {
    got->Release();
    return 0;
  }
  // Without a symbol to filter by, the reference from GetTypedResult passes straight to the
  // caller, who then shares the result's own list instead of a copy.
  if (!filter || !filter->szSymbol[0]) {
    *list = whole;
    return 1;
  }
  // The filtered list is a separate copy in the same order. It may end up empty, and the call
  // still returns 1.
  auto* some = new Concrete;
  for (const auto& item : whole->m_items)
    if (PassesSymbolFilter(item.szSymbol, sizeof item.szSymbol, filter))
      some->m_items.push_back(item);
  whole->Release();
  *list = some;
  return 1;
}

}  // namespace tsstockhis

bool IsStockHistoryRequestKind(int kind) {
  return kind == NXP_REQ_QUERY_HIS_MATCH2 || kind == NXP_REQ_QUERY_HIS_ORDER2;
}

ITSResult* RunStockHistoryRequest(const CTradeSrvRequestContext& context, int kind,
                                  const void* record, int size, const NXP_ACCOUNT_INFO* blocks,
                                  int count) {
  using namespace tsstockhis;
  using tsquery::Refusal;
  // The size must match exactly, since the block is copied whole into the structure below.
  if (!IsStockHistoryRequestKind(kind) || !record ||
      size != static_cast<int>(sizeof(NXP_QUERYHISORDER_INFO)))
    return Refusal(E_INVALIDARG, "bad request");
  NXP_QUERYHISORDER_INFO info;
  std::memcpy(&info, record, sizeof info);
  std::vector<CTradeSrvAccount> accounts = tsquery::AccountsOf(blocks, count, kAccStock);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  // One account is queried, the first that AccountsOf gives. The empty test has to come before
  // this, because resize(1) on an empty vector would make up a blank account.
  accounts.resize(1);
  TradeSrvParamRecords records(1);
  records[0] = {std::to_string(info.nFromDate), std::to_string(info.nToDate)};
  tsquery::CCommand c = tsquery::RunCommand(
      context, kStockMarket, kind == NXP_REQ_QUERY_HIS_MATCH2 ? kHisMatchesCmd : kHisOrdersCmd,
      accounts, std::move(records), nullptr);
  // Set before the result code is looked at, so that a failed result also tells which request it
  // belongs to.
  c.result->SetResultType(kind, 0);
  if (c.result->GetResultCode() != 0) return c.result;
  AddList(c.result, kind, c.answer);
  return c.result;
}

ITSResult* RebuildStockHistoryResult(int kind, const std::string& answerText) {
  using namespace tsstockhis;
  if (!IsStockHistoryRequestKind(kind)) return nullptr;
  CTradeSrvAnswer answer;
  CTradeSrvCommandResult* result = tsquery::KeptAnswerResult(kind, 0, answerText, answer);
  if (!result) return nullptr;
  // The time comes from the answer itself, so a rebuilt result does not carry the time of its
  // rebuilding.
  result->SetAnswerTime(tsanswer::ReadAnswerTime(answer.serverTime));
  AddList(result, kind, answer);
  return result;
}

// The class named here must be the one AddList creates for this kind; otherwise the cast in
// Narrowed fails and the call returns 0.
int GetStockHisMatches(ITSResult* result, ITSResultHisMatch2** list,
                       const NXP_FILTER_INFO* filter) {
  return tsstockhis::Narrowed<ITSResultHisMatch2, tsstockhis::CMatchList>(
      result, NXP_RESULT_HIS_MATCH2, list, filter);
}

int GetStockHisOrders(ITSResult* result, ITSResultHisOrder2** list,
                      const NXP_FILTER_INFO* filter) {
  return tsstockhis::Narrowed<ITSResultHisOrder2, tsstockhis::COrderList>(
      result, NXP_RESULT_HIS_ORDER2, list, filter);
}
