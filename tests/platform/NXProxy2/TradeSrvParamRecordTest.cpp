// The parameter records between the proxy and the connector: every named field sits at the
// position the connector's page posts it from, reading past a record's end gives an empty text
// and writing grows the record; and each order and query of the proxy reaches the connector as
// exactly the fields the broker's pages have always been sent.

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TSObject.h"
#include "NXProxy2/TSQuery.h"
#include "NXProxy2/TradeSrvAccount.h"
#include "NXProxy2/TradeSrvObject.h"
#include "NXProxy2/TradeSrvParamRecord.h"
#include "NXProxy2/TradeSrvQueries.h"
#include "NXProxy2/TradeSrvService.h"
#include "tests/ca/caRuvo/CaTestCerts.h"

namespace trade_srv_param_record_test {

using namespace tsparam;

// One name of one layout with the position it must have. The two closures hide the type of the
// name itself, which lets names out of different layouts stand in one array and go through the
// same checks.
struct FieldCase {
  std::string name;
  std::size_t position;
  std::function<void(TradeSrvParamRecord&, const std::string&)> set;
  std::function<std::string(const TradeSrvParamRecord&)> get;
};
// Takes the field by value into both closures, so the case keeps working after this call has
// returned. F is deduced from the name passed in, and the constraint turns away at compile time a
// type that does not count as a field name.
template <FieldName F>
FieldCase Named(const char* name, F field, std::size_t position) {
  return {name, position,
          [field](TradeSrvParamRecord& r, const std::string& t) { SetField(r, field, t); },
          [field](const TradeSrvParamRecord& r) { return FieldAt(r, field); }};
}
// The same tokens make both the label and the constant, so a failure message cannot name another
// field than the one tested. QO_FIELD(StockOrder, BS, 3) becomes Named("StockOrder::BS",
// StockOrder::BS, 3).
#define QO_FIELD(layout, field, pos) Named(#layout "::" #field, layout::field, pos)

// Every name of every layout with the position the broker's page reads it from.
TEST(TradeSrvParamRecord, EveryNamedFieldRoundTripsThroughItsPosition) {
  // The positions are written out as numbers instead of being taken from the layouts, so moving a
  // name in a layout fails here. One name may sit at different places: BS is 3 in StockOrder, 4 in
  // XStockOrder, 7 in StockChange and 8 in XStockCancel. A gap is a position this table gives no
  // name, such as 1 in StockBatchOrder, between AID at 0 and TT at 2.
  const FieldCase cases[] = {
      QO_FIELD(StockOrder, Reserved0, 0),
      QO_FIELD(StockOrder, TT, 1),
      QO_FIELD(StockOrder, OT, 2),
      QO_FIELD(StockOrder, BS, 3),
      QO_FIELD(StockOrder, StockID, 4),
      QO_FIELD(StockOrder, Quantity, 5),
      QO_FIELD(StockOrder, PriceType, 6),
      QO_FIELD(StockOrder, Price, 7),
      QO_FIELD(StockOrder, Reserved8, 8),
      QO_FIELD(StockOrder, CID, 9),
      QO_FIELD(StockOrder, PromoteBroker, 10),
      QO_FIELD(StockOrder, PayType, 11),
      QO_FIELD(StockOrder, InShares, 12),
      QO_FIELD(StockOrder, Cond, 13),

      QO_FIELD(StockChange, ChangeKind, 0),
      QO_FIELD(StockChange, TDate, 1),
      QO_FIELD(StockChange, TT, 2),
      QO_FIELD(StockChange, OT, 3),
      QO_FIELD(StockChange, OID, 4),
      QO_FIELD(StockChange, OrderNo, 5),
      QO_FIELD(StockChange, StockID, 6),
      QO_FIELD(StockChange, BS, 7),
      QO_FIELD(StockChange, Qoriginal, 8),
      QO_FIELD(StockChange, Qcurrent, 9),
      QO_FIELD(StockChange, Qmatched, 10),
      QO_FIELD(StockChange, Type, 11),
      QO_FIELD(StockChange, Reserved12, 12),
      QO_FIELD(StockChange, InShares, 13),
      QO_FIELD(StockChange, Price, 14),
      QO_FIELD(StockChange, PriceType, 15),
      QO_FIELD(StockChange, Cond, 16),

      QO_FIELD(StockBatchOrder, AID, 0),
      QO_FIELD(StockBatchOrder, TT, 2),
      QO_FIELD(StockBatchOrder, OT, 3),
      QO_FIELD(StockBatchOrder, BS, 4),
      QO_FIELD(StockBatchOrder, StockID, 5),
      QO_FIELD(StockBatchOrder, Quantity, 6),
      QO_FIELD(StockBatchOrder, PriceType, 7),
      QO_FIELD(StockBatchOrder, PromoteBroker, 11),
      QO_FIELD(StockBatchOrder, PayType, 12),

      QO_FIELD(StockBatchCancel, AID, 0),
      QO_FIELD(StockBatchCancel, TDate, 1),
      QO_FIELD(StockBatchCancel, TT, 2),
      QO_FIELD(StockBatchCancel, OT, 3),
      QO_FIELD(StockBatchCancel, OID, 4),
      QO_FIELD(StockBatchCancel, OrderNo, 5),
      QO_FIELD(StockBatchCancel, StockID, 6),
      QO_FIELD(StockBatchCancel, BS, 7),
      QO_FIELD(StockBatchCancel, Type, 8),

      QO_FIELD(StockOrderQuery, TradeType, 0),
      QO_FIELD(StockOrderQuery, SortOrder, 4),
      QO_FIELD(AccountListQuery, U5, 3),

      QO_FIELD(IOrderSet, FromDate, 0),
      QO_FIELD(IOrderSet, EndDate, 1),
      QO_FIELD(IOrderSet, TT, 2),
      QO_FIELD(IOrderSet, OT, 3),
      QO_FIELD(IOrderSet, BS, 4),
      QO_FIELD(IOrderSet, StockID, 5),
      QO_FIELD(IOrderSet, Quantity, 6),
      QO_FIELD(IOrderSet, PayType, 11),
      QO_FIELD(IOrderSet, TTime, 12),
      QO_FIELD(IOrderSet, Pass13, 13),
      QO_FIELD(IOrderSet, ComparePrice, 14),
      QO_FIELD(IOrderSet, CompareQty, 15),
      QO_FIELD(IOrderSet, TQty, 16),
      QO_FIELD(IOrderSet, TSec, 17),
      QO_FIELD(IOrderSet, Exch, 18),

      QO_FIELD(IOrderExecute, Date, 1),
      QO_FIELD(IOrderExecute, Market, 2),
      QO_FIELD(IOrderExecute, IOID, 3),
      QO_FIELD(IOrderCancel, Market, 1),
      QO_FIELD(IOrderBatchCancel, Date, 0),
      QO_FIELD(IOrderBatchCancel, Market, 1),
      QO_FIELD(IOrderBatchCancel, IOID, 2),

      QO_FIELD(HKOrder, Reserved0, 0),
      QO_FIELD(HKOrder, TT, 1),
      QO_FIELD(HKOrder, OT, 2),
      QO_FIELD(HKOrder, BS, 3),
      QO_FIELD(HKOrder, StockID, 4),
      QO_FIELD(HKOrder, Quantity, 5),
      QO_FIELD(HKOrder, PriceType, 6),
      QO_FIELD(HKOrder, Price, 7),
      QO_FIELD(HKChange, ChangeKind, 0),
      QO_FIELD(HKChange, OrderNo, 5),
      QO_FIELD(HKChange, BS, 6),
      QO_FIELD(HKChange, Quantity, 9),
      QO_FIELD(HKChange, Price, 14),
      QO_FIELD(HKChange, PriceType, 15),
      QO_FIELD(HKChange, Cond, 16),
      QO_FIELD(HKBatchOrder, BS, 4),
      QO_FIELD(HKBatchCancel, BS, 6),

      QO_FIELD(XStockOrder, AID, 0),
      QO_FIELD(XStockOrder, TT, 2),
      QO_FIELD(XStockOrder, OT, 3),
      QO_FIELD(XStockOrder, BS, 4),
      QO_FIELD(XStockOrder, StockID, 5),
      QO_FIELD(XStockOrder, Quantity, 6),
      QO_FIELD(XStockOrder, PriceType, 7),
      QO_FIELD(XStockOrder, CID, 10),
      QO_FIELD(XStockOrder, PromoteBroker, 11),
      QO_FIELD(XStockOrder, PayType, 12),
      QO_FIELD(XStockOrder, InShares, 13),
      QO_FIELD(XStockOrder, Cond, 14),
      QO_FIELD(XFutOrder, AID, 0),
      QO_FIELD(XFutOrder, TT, 2),
      QO_FIELD(XFutOrder, CommID, 3),
      QO_FIELD(XFutOrder, BS, 4),
      QO_FIELD(XFutOrder, PriceType, 5),
      QO_FIELD(XFutOrder, Price, 6),
      QO_FIELD(XFutOrder, Pass7, 7),
      QO_FIELD(XFutOrder, Pass8, 8),
      QO_FIELD(XFutOrder, Cond, 9),
      QO_FIELD(XFutOrder, CommID2, 10),
      QO_FIELD(XFutOrder, BS2, 11),
      QO_FIELD(XFutOrder, CID, 13),
      QO_FIELD(XHKOrder, AID, 0),
      QO_FIELD(XHKOrder, TDate, 1),
      QO_FIELD(XHKOrder, TT, 2),
      QO_FIELD(XHKOrder, BS, 4),
      QO_FIELD(XStockCancel, AID, 0),
      QO_FIELD(XStockCancel, TDate, 2),
      QO_FIELD(XStockCancel, TT, 3),
      QO_FIELD(XStockCancel, OT, 4),
      QO_FIELD(XStockCancel, OID, 5),
      QO_FIELD(XStockCancel, OrderNo, 6),
      QO_FIELD(XStockCancel, StockID, 7),
      QO_FIELD(XStockCancel, BS, 8),
      QO_FIELD(XStockCancel, Type, 12),
      QO_FIELD(XStockCancel, Cond, 17),
      QO_FIELD(XFutCancel, AID, 0),
      QO_FIELD(XFutCancel, TDate, 2),
      QO_FIELD(XFutCancel, OID, 3),
      QO_FIELD(XFutCancel, OrderNo, 4),
      QO_FIELD(XFutCancel, TT, 6),
      QO_FIELD(XFutCancel, Type, 9),
      QO_FIELD(XHKCancel, AID, 0),
      QO_FIELD(XHKCancel, TDate, 2),
      QO_FIELD(XHKCancel, TT, 3),
      QO_FIELD(XHKCancel, OID, 5),
      QO_FIELD(XHKCancel, BS, 7),
      QO_FIELD(XHKCancel, Type, 11),
  };
  // The three checks cover a record that is too short to hold the field, one that is longer than
  // it needs, and a read past the end. The case's own name is the value written, so a value that
  // lands in the wrong place says which field it came from.
  for (const FieldCase& c : cases) {
    // Written into an empty record: the record ends at the field, every field before it empty.
    TradeSrvParamRecord record;
    c.set(record, c.name);
    // This has to stop the test on failure, because the lines below index the record up to this
    // position. For StockOrder::BS the size must be 4: three empty fields and then the name.
    ASSERT_EQ(record.size(), c.position + 1) << c.name;
    EXPECT_EQ(record[c.position], c.name);
    for (std::size_t i = 0; i < c.position; ++i) EXPECT_EQ(record[i], "") << c.name << " " << i;
    EXPECT_EQ(c.get(record), c.name);
    // Into a longer record: the field alone changes, the length stays.
    TradeSrvParamRecord full(20, "x");
    // Twenty fields are enough for the highest position in the table, 18 for IOrderSet::Exch, so
    // this write must not grow the record.
    c.set(full, c.name);
    EXPECT_EQ(full.size(), 20u) << c.name;
    EXPECT_EQ(full[c.position], c.name);
    // The names all contain "::", so none of them equals the filler "x". One field out of 20 was
    // replaced, which leaves 19; a lower count would mean that a neighbour was overwritten too.
    EXPECT_EQ(std::count(full.begin(), full.end(), "x"), 19) << c.name;
    // Past a short record's end: empty.
    EXPECT_EQ(c.get(TradeSrvParamRecord(c.position)), "") << c.name;
  }
}

// The record has four fields, so BS at 3 is its last one and Cond at 13 lies beyond it. The
// rewriting function turns anything but "1" into "?", so a rewrite that wrongly reached Cond would
// show as a longer record ending in "?". StockID at 4 is the first position past the end and tests
// the boundary of HasField.
TEST(TradeSrvParamRecord, ARewriteTouchesOnlyAFieldTheRecordHas) {
  auto letter = [](const std::string& code) { return code == "1" ? std::string("B") : "?"; };
  TradeSrvParamRecord record = {"0", "0", "0", "1"};
  RewriteField(record, StockOrder::BS, letter);
  RewriteField(record, StockOrder::Cond, letter);
  EXPECT_EQ(record, (TradeSrvParamRecord{"0", "0", "0", "B"}));
  EXPECT_TRUE(HasField(record, StockOrder::BS));
  EXPECT_FALSE(HasField(record, StockOrder::StockID));
}

// ---- What the proxy hands the connector ----

// Keeps the records of each command; answers nothing (the result then reads "not available").
class CRecordingConnector : public ITradeSrvObject {
 public:
  // Holds copies, not references: the records belong to the caller of Request, and RunKind hands a
  // Call back after its connector has gone. A default Call has market 0, command 0 and no records,
  // which the tests read as "no single call was made".
  struct Call {
    int market = 0, command = 0;
    TradeSrvParamRecords records;
    // Keeps a null signature pointer apart from a signature record whose texts are empty; once
    // copied into the member below, the two would look the same.
    bool hasSignature = false;  // the command carried a signature record
    CTradeSrvSignature signature;
  };
  // The calls in the order they came. There is no lock here, so with a request on a worker this
  // may be read only after that worker has finished, as the logout test does.
  std::vector<Call> m_calls;

  void Uninit() override {}
  int GetName(char*) override { return 0; }
  int GetBrokerID(char*) override { return 0; }
  int Init(const char*) override { return 1; }
  int SetProxy(const char*, const char*, const char*, const char*) override { return 1; }
  // The one entry point that records. It copies what it was given, empties the result and returns
  // 0, so a caller gets no text to read and a test that only wants the outgoing fields needs no
  // answer.
  int Request(int market, int command, const TradeSrvAccountList&,
              const CTradeSrvSignature* signature, TradeSrvParamRecords& records,
              TradeSrvRecordList*, std::string& result, CTradeSrvResultRecord*) override {
    m_calls.push_back({market, command, records, signature != nullptr,
                       signature ? *signature : CTradeSrvSignature{}});
    result.clear();
    return 0;
  }
  // This and the other ways of sending below return 0 without recording. A request that took one
  // of them would leave m_calls empty, and the tests that expect a call through Request would
  // fail.
  int BuildRequest(int, int, const TradeSrvAccountList&, const CTradeSrvSignature*,
                   TradeSrvParamRecords&, TradeSrvRecordList*, CTradeSrvSocketRequest*,
                   std::string&, CTradeSrvResultRecord*) override {
    return 0;
  }
  int RequestEx(int, int, const char*, const TradeSrvAccountList&, TradeSrvParamRecords&,
                TradeSrvParamGroupMap*, std::string&, CTradeSrvResultRecord*) override {
    return 0;
  }
  int BuildRequestEx(int, int, const char*, const TradeSrvAccountList&, TradeSrvParamRecords&,
                     TradeSrvParamGroupMap*, CTradeSrvSocketRequest*, std::string&,
                     CTradeSrvResultRecord*) override {
    return 0;
  }
  int ParseAnswer(int, int, CTradeSrvSocketRequest*, std::string&,
                  CTradeSrvResultRecord*) override {
    return 0;
  }
  int GetSocketOrder() override { return 0; }
  void CheckTradeConnection(int) override {}
  int IsResetDue(int) override { return 0; }
  HBITMAP LoadLogoBitmap() override { return nullptr; }
  const char* GetConfigText(int) override { return nullptr; }
  void SetMarketFlags(int) override {}
  // Writes the value out even though there are no flags, so that the caller never reads an unset
  // variable.
  void GetMarketFlags(int* flags) override { *flags = 0; }
  void SetServerTimeOffset(int) override {}
  void SetUserText(const char*) override {}
  void SetParamU7(const char*) override {}
  void SetParamsU5U8U9(const std::vector<std::string>&, const std::vector<std::string>&,
                       const char*) override {}
  int LoadConfigTexts() override { return 0; }
  int GetQovEncrypt() override { return 0; }
  void GetQovEncryptMethod(std::string& method) override { method.clear(); }
  int GetStockOrderExpireTime() override { return 0; }
  int GetFutureOrderExpireTime() override { return 0; }
  void GetBatchText(std::string& text) override { text.clear(); }
  void SetLotSizeCallback(ILotSizeProvider*) override {}
  void GetLimitText(std::string& text) override { text.clear(); }
  void SetSimulation(int) override {}
};

// N comes from the array itself, so the copy cannot run past it. strncpy fills the rest with zeros
// when the text is short, but the last byte is never written: a text of N - 1 characters or more
// ends properly only if the array was zeroed before, as the records here are by their {}
// initialisers.
template <std::size_t N>
void Copy(char (&to)[N], const char* text) {
  std::strncpy(to, text, N - 1);
}

// One order with all the values the pages may ask for, used for new orders and changes alike. The
// quantities differ (4 asked, 6 original, 5 current, 1 matched), so an expected record shows when
// one was sent in place of another. Side 'S' goes out as "2" and time in force 'I' as "2".
NXP_ORDER_INFO Order(int market, int action) {
  NXP_ORDER_INFO o{};
  o.nMarket = market;
  o.nAction = action;
  o.nTradeType = 2;
  o.nOrderType = 3;
  o.nSide = 'S';
  Copy(o.szSymbol, "2330");
  o.nQty = 4;
  o.nPriceType = 1;
  Copy(o.szPrice, "601.5");
  o.nCond = 'I';
  Copy(o.szOrderNo, "L0007");
  Copy(o.szOID, "OID9");
  o.nTDate = 20261229;
  o.nQtyOriginal = 6;
  o.nQtyCurrent = 5;
  o.nQtyMatched = 1;
  Copy(o.szCID, "C1");
  return o;
}

// Runs one request kind and gives the connector's one call.
CRecordingConnector::Call RunKind(int kind, const void* record, int size) {
  // The connector lives on this stack frame and the context only points to it, so the request has
  // to be over, and its result released, before the function returns. The kind decides how the
  // untyped record is read, so the caller must pass the matching structure and its size.
  CRecordingConnector connector;
  CTradeSrvRequestContext context;
  context.connector = &connector;
  NXP_ACCOUNT_INFO account{};
  Copy(account.szAccount, "A1");
  Copy(account.szID, "ID1");
  ITSResult* result = RunTradeSrvRequest(context, kind, record, size, &account, 1);
  if (result) result->Release();
  // No call, or more than one, gives the default Call. Its records are empty, so .records.at(0) in
  // a test throws and fails that test instead of reading past the end, and its command 0 serves as
  // the sign that nothing was sent.
  return connector.m_calls.size() == 1 ? connector.m_calls[0] : CRecordingConnector::Call{};
}

// Answers every command with the uniform result text of the server time given.
class CTimedConnector : public CRecordingConnector {
 public:
  std::string m_serverTime;
  int Request(int market, int command, const TradeSrvAccountList& accounts,
              const CTradeSrvSignature* signature, TradeSrvParamRecords& records,
              TradeSrvRecordList* list, std::string& result,
              CTradeSrvResultRecord* record) override {
    // Records the call first, because the base version empties the result; the answer must be
    // written after it or it would be lost.
    CRecordingConnector::Request(market, command, accounts, signature, records, list, result,
                                 record);
    // Code 0 with an empty record list is an answer that reads well but has no rows. That way the
    // requests below succeed and the server time is the one thing that varies.
    result = "<Result Code=\"0\"><Data><ServerTime>" + m_serverTime +
             "</ServerTime><Records/></Data></Result>";
    return 1;
  }
};

// A query's answer carries the broker's time of the answer, and so does the one-order answer of
// a notice; an answer without a readable time takes the time it arrived.
TEST(TradeSrvParamRecord, AnswersCarryTheBrokersTimeElseTheTimeTheyArrived) {
  // The readable stamp lies years in the past, so it cannot be mistaken for the time of arrival.
  // The empty and the garbled one must both fall back to the clock.
  for (const char* stamp : {"20200102 030405", "", "garbled"}) {
    SCOPED_TRACE(stamp);
    CTimedConnector connector;
    connector.m_serverTime = stamp;
    CTradeSrvRequestContext context;
    context.connector = &connector;
    NXP_ACCOUNT_INFO account{};
    Copy(account.szAccount, "A1");
    NXP_QUERY_INFO info{};
    Copy(info.szOrderNo, "L0007");
    const std::time_t before = std::time(nullptr);
    // Turns the text back into a time for the range check. A text that does not parse gives -1,
    // which is far below the lower bound and so fails the check. The -1 in tm_isdst lets mktime
    // work out daylight saving itself.
    auto timeOf = [](const char* text) {
      std::tm t{};
      if (!strptime(text, "%Y%m%d %H%M%S", &t)) return std::time_t{-1};
      t.tm_isdst = -1;
      return std::mktime(&t);
    };
    for (int kind : {NXP_REQ_QUERY_ORDER, NXP_REQ_QUERY_ORDER_DETAIL}) {
      ITSResult* result = RunTradeSrvRequest(context, kind, &info, sizeof info, &account, 1);
      ASSERT_NE(result, nullptr);
      ASSERT_EQ(result->GetResultCode(), 0) << result->GetDescription();
      // Copied into a string because the result that owns the text is released before the
      // comparison below.
      std::string time = result->GetAnswerTime();
      if (kind == NXP_REQ_QUERY_ORDER_DETAIL) {
        ITSUnknown* typed = nullptr;
        // The one-order answer also offers a typed object with a time of its own. It must agree
        // with the outer result, and it is a separate reference that has to be released in
        // addition to the result.
        ASSERT_EQ(result->GetTypedResult(NXP_RESULT_ORDER_MATCH, &typed), S_OK);
        auto* match = dynamic_cast<ITSResultQueryOrderMatch*>(typed);
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(std::string(match->GetAnswerTime()), time);
        typed->Release();
      }
      result->Release();
      if (std::string(stamp) == "20200102 030405") {
        EXPECT_EQ(time, stamp);
      } else {
        // The text has whole seconds while the clock runs on between the readings, so one second
        // of slack is allowed on both sides: not before the request started and not after now.
        const std::time_t arrived = timeOf(time.c_str());
        EXPECT_GE(arrived, before - 1) << time;
        EXPECT_LE(arrived, std::time(nullptr) + 1) << time;
      }
    }
  }
}

TEST(TradeSrvParamRecord, EachOrderOfTheProxyReachesTheConnectorAsThePagesTakeIt) {
  // The records are compared as whole vectors, so their length counts as well as their values. A
  // stock cancel ends at field 13, the in-shares mark, while a price change goes on to 16 with
  // price, price type and time in force. The first field of a change is "0" for a cancel, "1" for
  // a reduce and "2" for a new price. Against the cancel, the stock reduce has 4 instead of 5 in
  // field 9.
  struct Case {
    const char* what;
    int market, action;
    bool inShares;
    int command;
    TradeSrvParamRecord record;
  } cases[] = {
      {"stock order",
       0,
       NXP_ORDER_NEW,
       false,
       1,
       {"0", "2", "3", "2", "2330", "4", "1", "601.5", "", "C1", "", "", "0", "2"}},
      {"stock order in shares",
       0,
       NXP_ORDER_NEW,
       true,
       1,
       {"0", "2", "3", "2", "2330", "4", "1", "601.5", "", "C1", "", "", "1", "2"}},
      {"stock cancel",
       0,
       NXP_ORDER_CANCEL,
       false,
       2,
       {"0", "20261229", "2", "3", "OID9", "L0007", "2330", "2", "6", "5", "1", "0", "", "0"}},
      {"stock reduce",
       0,
       NXP_ORDER_REDUCE,
       false,
       2,
       {"1", "20261229", "2", "3", "OID9", "L0007", "2330", "2", "6", "4", "1", "0", "", "0"}},
      {"stock price",
       0,
       NXP_ORDER_PRICE,
       true,
       2,
       {"2", "20261229", "2", "3", "OID9", "L0007", "2330", "2", "6", "5", "1", "0", "", "1",
        "601.5", "1", "2"}},
      {"hk order", 4, NXP_ORDER_NEW, false, 1, {"", "2", "3", "2", "2330", "4", "1", "601.5"}},
      {"hk cancel",
       4,
       NXP_ORDER_CANCEL,
       false,
       23,
       {"0", "", "", "", "", "L0007", "2", "", "", "4"}},
      {"hk reduce",
       4,
       NXP_ORDER_REDUCE,
       false,
       2,
       {"1", "", "", "", "", "L0007", "2", "", "", "4"}},
      {"hk price",
       4,
       NXP_ORDER_PRICE,
       false,
       2,
       {"2", "", "", "", "", "L0007", "2", "", "", "4", "", "", "", "", "601.5", "1", ""}},
      // Futures and options: the product type by the market, the open/close as the model
      // gives it (1 here), contracts, the time in force as its code.
      {"futures order",
       1,
       NXP_ORDER_NEW,
       false,
       1,
       {"", "F", "2330", "2", "1", "601.5", "4", "1", "2", "", "", "", "C1"}},
      {"option order",
       2,
       NXP_ORDER_NEW,
       false,
       1,
       {"", "O", "2330", "2", "1", "601.5", "4", "1", "2", "", "", "", "C1"}},
      {"futures cancel",
       1,
       NXP_ORDER_CANCEL,
       false,
       2,
       {"0", "20261229", "OID9", "L0007", "6", "F", "5", "1", "3"}},
      {"futures reduce",
       1,
       NXP_ORDER_REDUCE,
       false,
       2,
       {"1", "20261229", "OID9", "L0007", "6", "F", "4", "1", "3"}},
      {"option price",
       2,
       NXP_ORDER_PRICE,
       false,
       2,
       {"2", "20261229", "OID9", "L0007", "6", "O", "5", "1", "3", "", "", "1", "601.5", "2"}},
  };
  for (const Case& c : cases) {
    NXP_ORDER_INFO o = Order(c.market, c.action);
    o.nQtyInShares = c.inShares ? 1 : 0;
    // Set for stock and Hong Kong orders too, whose expected records have no place for it; the
    // futures and option orders carry it in field 7.
    o.nOffset = 1;
    const CRecordingConnector::Call call = RunKind(NXP_REQ_ORDER, &o, sizeof o);
    // The proxy's market numbers are not the connector's: 0 becomes 2, 4 becomes 5, and the
    // futures and option markets 1 and 2 both become 4. Those two are told apart by the "F" or "O"
    // in the record.
    EXPECT_EQ(call.market, c.market == 4 ? 5 : c.market == 0 ? 2 : 4) << c.what;
    EXPECT_EQ(call.command, c.command) << c.what;
    ASSERT_EQ(call.records.size(), 1u) << c.what;
    EXPECT_EQ(call.records[0], c.record) << c.what;
  }
  // A buy, and the other times in force.
  NXP_ORDER_INFO o = Order(0, NXP_ORDER_NEW);
  // The table above has sells with 'I' only. Here a buy gives "1" in field 3, and field 13 is "1"
  // for 'F' and "0" for 'R'.
  o.nSide = 'B';
  o.nCond = 'F';
  EXPECT_EQ(RunKind(NXP_REQ_ORDER, &o, sizeof o).records.at(0).at(3), "1");
  EXPECT_EQ(RunKind(NXP_REQ_ORDER, &o, sizeof o).records.at(0).at(13), "1");
  o.nCond = 'R';
  EXPECT_EQ(RunKind(NXP_REQ_ORDER, &o, sizeof o).records.at(0).at(13), "0");

  // A futures spread names both legs; the second takes the other side unless one is given.
  NXP_ORDER_INFO spread = Order(6, NXP_ORDER_NEW);
  // The symbol is split at the slash: TXFA7 goes to field 2 and TXFB7 to field 9. The order sells,
  // and with nSide2 still zero the second leg becomes a buy, "1" in field 10. Giving 'S' as the
  // second side makes it "2".
  Copy(spread.szSymbol, "TXFA7/TXFB7");
  TradeSrvParamRecord r = RunKind(NXP_REQ_ORDER, &spread, sizeof spread).records.at(0);
  EXPECT_EQ(r.at(1), "F");
  EXPECT_EQ(r.at(2), "TXFA7");
  EXPECT_EQ(r.at(9), "TXFB7");
  EXPECT_EQ(r.at(10), "1");
  spread.nSide2 = 'S';
  EXPECT_EQ(RunKind(NXP_REQ_ORDER, &spread, sizeof spread).records.at(0).at(10), "2");
  // An emerging-stock order goes through the stock order page; a market the connector has no
  // order pages for never reaches it.
  NXP_ORDER_INFO emerging = Order(5, NXP_ORDER_NEW);
  // Compared with the command of the plain stock order above, not with a fixed number, so the two
  // stay tied together if the command changes.
  EXPECT_EQ(RunKind(NXP_REQ_ORDER, &emerging, sizeof emerging).command,
            RunKind(NXP_REQ_ORDER, &o, sizeof o).command);
  NXP_ORDER_INFO other = Order(7, NXP_ORDER_NEW);
  // Command 0 is that of the default Call: RunKind found no call to return.
  EXPECT_EQ(RunKind(NXP_REQ_ORDER, &other, sizeof other).command, 0);
}

TEST(TradeSrvParamRecord, EachQueryOfTheProxyReachesTheConnectorAsThePagesTakeIt) {
  NXP_QUERY_INFO info{};
  NXP_QUERY_INFO2 info2{};
  // The record is passed as untyped memory, so each row pairs a structure with its own size; the
  // holding query takes info2 where the others take info. An empty record0 still means one record,
  // with no fields in it, not a call without records.
  struct Case {
    int kind;
    const void* record;
    int size;
    int market, command;
    TradeSrvParamRecord record0;
  } cases[] = {
      {NXP_REQ_QUERY_ORDER, &info, sizeof info, 2, 3, {"0", "", "", "", "0"}},
      {NXP_REQ_QUERY_ORDER_DETAIL, &info, sizeof info, 2, 3, {"0", "", "", "", "0"}},
      {NXP_REQ_QUERY_MATCH, &info, sizeof info, 2, 4, {}},
      {NXP_REQ_QUERY_HOLDING, &info2, sizeof info2, 2, 7, {}},
      {NXP_REQ_HK_QUERY_ORDER, &info, sizeof info, 5, 24, {}},
  };
  for (const Case& c : cases) {
    // With all query values zero, the order query sends "0" as trade type and "0" as sort order in
    // field 4, with the three fields between them empty. The order detail query goes out as the
    // same command 3 with the same record.
    const CRecordingConnector::Call call = RunKind(c.kind, c.record, c.size);
    EXPECT_EQ(call.market, c.market) << c.kind;
    EXPECT_EQ(call.command, c.command) << c.kind;
    ASSERT_EQ(call.records.size(), 1u) << c.kind;
    EXPECT_EQ(call.records[0], c.record0) << c.kind;
  }
}

// An order of a kind the service holds a certificate requirement for goes with the signature of
// its fields by the requirement's plug-in; openssl verifies it against the test authority. A
// requirement that insists and cannot sign keeps the order from the broker; one that does not
// insist lets it go unsigned, as does a kind without a requirement.
TEST(TradeSrvParamRecord, OrdersGoSignedUnderTheServicesCertificateRequirement) {
  // The folder holds one certificate, for 6B01 and ID1. The signer keys that name FFFF therefore
  // match nothing, which brings about the two cases without an accepted certificate.
  CaCertFolder folder;
  folder.Add(CaCertFor("6B01", 100, "ID1"));
  // reachesBroker and isSigned are separate because an order may arrive unsigned for two reasons:
  // its kind has no requirement, or the requirement does not insist. An order that never arrives
  // has no signature to look at.
  struct Case {
    const char* what;
    int market;
    const char* signerKey;
    int require;
    bool reachesBroker;
    bool isSigned;
  } cases[] = {
      {"a signed stock order", 0, "ID1#6B01:1", 1, true, true},
      {"no requirement for Hong Kong orders", 4, "ID1#6B01:1", 1, true, false},
      // (other cache keys: the plug-in keeps the certificate it chose for a key)
      {"no accepted certificate, required", 0, "ID1-B#FFFF:1", 1, false, false},
      {"no accepted certificate, not required", 0, "ID1-C#FFFF:1", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the service and so still there after the service is released; the recorded
    // call is examined after that release.
    CRecordingConnector connector;
    ITSObject* service = NXPNewTradeSrvService("RUVO", &connector);
    ASSERT_NE(service, nullptr);
    NXP_CA_RECORD ca{};
    // The requirement is for stock accounts alone. The Hong Kong case uses the same key, which can
    // sign, and still goes unsigned because its kind does not match.
    ca.nType = QOV_ACC_STOCK;
    ca.nRequire = c.require;
    Copy(ca.szCLSID, "caRuvo");
    Copy(ca.szSigner, "ID1");
    Copy(ca.szSignerKey, c.signerKey);
    Copy(ca.szSignParam, "P1");
    ASSERT_EQ(service->AddCA(&ca), S_OK);
    NXP_ORDER_INFO o = Order(c.market, NXP_ORDER_NEW);
    NXP_ACCOUNT_INFO account{};
    Copy(account.szAccount, "A1");
    Copy(account.szID, "ID1");
    ITSResult* result = nullptr;
    // Execute gives S_OK even when the order is held back. The refusal is in the result, as code
    // -4 with its message, so a caller that looks at the return value alone would take the order
    // as sent.
    ASSERT_EQ(service->Execute(NXP_REQ_ORDER, &o, sizeof o, &account, 1, &result), S_OK);
    ASSERT_NE(result, nullptr);
    if (!c.reachesBroker) {
      EXPECT_TRUE(connector.m_calls.empty());
      EXPECT_EQ(result->GetResultCode(), -4);
      EXPECT_STREQ(result->GetDescription(),
                   "找不到可用憑證!\n請確定您的交易憑證有無在目前的電腦上(3202)");
    }
    result->Release();
    service->Release();
    // The refused case leaves the loop here and not earlier, so that result and service are
    // released on both paths.
    if (!c.reachesBroker) continue;
    ASSERT_EQ(connector.m_calls.size(), 1u);
    const CRecordingConnector::Call& call = connector.m_calls[0];
    EXPECT_TRUE(call.hasSignature);  // an order page always carries the record
    const auto& texts = call.signature.m_texts;
    if (!c.isSigned) {
      // Unsigned does not mean that the record is missing: it is handed over with an empty
      // signature text.
      EXPECT_EQ(texts[TRADESRV_SIG_SIGNATURE], "");
      continue;
    }
    // Builds the text that must have been signed: the fields of the record in order with "|"
    // between them, empty ones included. For this order it is 0|2|3|2|2330|4|1|601.5||C1|||0|2.
    // Changing the order or number of the fields changes the signed text as well.
    std::string text;
    for (std::size_t i = 0; i < call.records.at(0).size(); ++i)
      text += (i ? "|" : "") + call.records[0][i];
    EXPECT_EQ(texts[TRADESRV_SIG_SIGNED_TEXT], text);
    // The serial is reported in lower case although the signer key and the certificate are given
    // as 6B01.
    EXPECT_EQ(texts[TRADESRV_SIG_SERIAL], "6b01");
    EXPECT_EQ(texts[TRADESRV_SIG_PARAM], "P1");
    EXPECT_EQ(texts[TRADESRV_SIG_SIGNER], "ID1");
    EXPECT_TRUE(CaOpenSslVerifies(texts[TRADESRV_SIG_SIGNATURE], text));
  }
}

// A logout runs on a worker, which may come after the next login set the state and the user
// again: the logout forgets the session it was sent for, and what the next login set stays.
TEST(TradeSrvParamRecord, ALateLogoutLeavesTheNextLoginsSession) {
  CRecordingConnector connector;
  ITSObject* service = NXPNewTradeSrvService("RUVO", &connector);
  ASSERT_NE(service, nullptr);
  NXP_USER_INFO user{};
  Copy(user.szUID, "U1");
  // Checks state and user together. The buffer starts as "x" to prove that GetUserId empties it
  // when it fails for lack of a user. An ASSERT in here ends the lambda only, not the test around
  // it.
  auto expectSession = [&](int state, const char* uid) {
    int now = -1;
    ASSERT_EQ(service->GetState(&now), S_OK);
    EXPECT_EQ(now, state);
    char text[16] = "x";
    EXPECT_EQ(service->GetUserId(text, sizeof text), *uid ? S_OK : E_FAIL);
    EXPECT_STREQ(text, uid);
  };
  // A few rounds: the worker starts within them, whatever the scheduler does.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(service->SetState(2), S_OK);
    ASSERT_EQ(service->SetUserInfo(&user), S_OK);
    NXP_LOGOUT_INFO info{};
    info.nSeparate = 1;
    Copy(info.szLoginID, "U1");
    ITSRequest* request = nullptr;
    ASSERT_EQ(NXPRequest_Logout(service, &request, &info), 1);
    ASSERT_GE(request->CallNoWait(), 0);
    // Nothing waits for the worker before this check, so the session must already be forgotten
    // when CallNoWait returns. If the clearing were left to the worker, this would fail whenever
    // the worker started late.
    expectSession(0, "");
    // Sets the next session while the logout may still be running. It is the same user U1 as
    // before, so comparing user names could not tell the worker which session it was sent for.
    ASSERT_EQ(service->SetState(2), S_OK);
    ASSERT_EQ(service->SetUserInfo(&user), S_OK);
    while (request->IsBusy()) std::this_thread::yield();
    // Checked after the worker has ended, when it has had its chance to clear the new session. The
    // state must still be 2 and the user U1.
    expectSession(2, "U1");
    ITSResult* result = nullptr;
    ASSERT_EQ(request->GetResult(&result), S_OK);
    EXPECT_EQ(result->GetResultCode(), 0);
    result->Release();
    request->Release();
  }
  EXPECT_TRUE(connector.m_calls.empty()) << "a logout asks the broker nothing";
  service->Release();
}

// Holds every command until let go; the answer is then empty (a failed login).
class CHeldConnector : public CRecordingConnector {
 public:
  int Request(int market, int command, const TradeSrvAccountList& accounts,
              const CTradeSrvSignature* signature, TradeSrvParamRecords& records,
              TradeSrvRecordList* list, std::string& result,
              CTradeSrvResultRecord* record) override {
    {
      // The lock is held in this inner block only, so the recording below runs without it. Setting
      // m_entered before the wait is what releases a test standing in WaitEntered.
      std::unique_lock<std::mutex> g(m_lock);
      m_entered = true;
      m_changed.notify_all();
      // The wait gives up the lock while it sleeps, which lets Let take it. Because of the
      // condition, a Let that came first is not missed, and since m_let is never reset, later
      // commands pass straight through.
      m_changed.wait(g, [&] { return m_let; });
    }
    return CRecordingConnector::Request(market, command, accounts, signature, records, list,
                                        result, record);
  }
  // Returns at once if a command is already inside. Otherwise it blocks until one arrives, so it
  // may be called only after a request that does reach the connector has been started.
  void WaitEntered() {
    std::unique_lock<std::mutex> g(m_lock);
    m_changed.wait(g, [&] { return m_entered; });
  }
  void Let() {
    std::lock_guard<std::mutex> g(m_lock);
    m_let = true;
    m_changed.notify_all();
  }

 private:
  // Guards both flags. The test and the worker wait on the same condition variable, each for its
  // own flag.
  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_entered = false, m_let = false;
};

// A login answered after the customer stopped it, or after a logout, leaves the state to what
// the program set meanwhile (here the next login's success).
TEST(TradeSrvParamRecord, ALateLoginAnswerLeavesTheStateSetSince) {
  for (const bool logout : {false, true}) {
    SCOPED_TRACE(logout ? "logged out" : "stopped");
    CHeldConnector connector;
    ITSObject* service = NXPNewTradeSrvService("RUVO", &connector);
    ASSERT_NE(service, nullptr);
    NXP_LOGIN_INFO info{};
    Copy(info.szLoginID, "U1");
    Copy(info.szPassword, "pw");
    ITSRequest* login = nullptr;
    ASSERT_EQ(NXPRequest_Login(service, &login, &info), 1);
    ASSERT_GE(login->CallNoWait(), 0);
    // Makes sure that the login is inside the broker call before anything else happens. Without it
    // the stop or the logout could come before the login had started, and the late answer would
    // not be tested.
    connector.WaitEntered();
    int state = -1;
    ASSERT_EQ(service->GetState(&state), S_OK);
    EXPECT_EQ(state, 1) << "logging in";
    if (logout) {
      NXP_LOGOUT_INFO out{};
      ITSRequest* request = nullptr;
      ASSERT_EQ(NXPRequest_Logout(service, &request, &out), 1);
      // This logout can finish while the login is held because it sends no command. If it did, it
      // would wait in the same connector, and the loop below would never end.
      ASSERT_GE(request->CallNoWait(), 0);
      while (request->IsBusy()) std::this_thread::yield();
      request->Release();
    } else {
      ASSERT_EQ(service->SetState(0), S_OK);
    }
    // Must come before Let: the old login may get its answer only once the newer state is in
    // place.
    ASSERT_EQ(service->SetState(2), S_OK);
    connector.Let();
    while (login->IsBusy()) std::this_thread::yield();
    ITSResult* result = nullptr;
    ASSERT_EQ(login->GetResult(&result), S_OK);
    EXPECT_NE(result->GetResultCode(), 0) << "the held login failed";
    result->Release();
    login->Release();
    // The login has ended and its failure has been read, so whatever it does to the state is done.
    // A 0 here would mean that the old failure had logged out the newer session.
    ASSERT_EQ(service->GetState(&state), S_OK);
    EXPECT_EQ(state, 2);
    service->Release();
  }
}

}  // namespace trade_srv_param_record_test
