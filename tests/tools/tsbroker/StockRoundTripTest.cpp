// The stock order and I-order pages against the loopback broker: the connector's requests
// prepare each post, its transport sends it, the broker acts on its stock book (and keeps the
// I-orders per account, releasing one into the book), and the list pages read back what happened.
#include <gtest/gtest.h>

#include "BrokerPagesHKFunds.h"
#include "BrokerTestSupport.h"
#include "PageRoundTrip.h"
#include "tsRuvo/TradeSrvConfig.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "tsRuvo/TradeSrvIOrderRecord.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/TradeSrvTransport.h"
#include "tsRuvo/eIExecute.h"
#include "tsRuvo/eIOrderCancel.h"
#include "tsRuvo/eIOrderMultiCancel.h"
#include "tsRuvo/eIOrderSet.h"
#include "tsRuvo/eIQuery.h"
#include "tsRuvo/eIavg.h"
#include "tsRuvo/eModifyOrder.h"
#include "tsRuvo/eMultiCancelOrder.h"
#include "tsRuvo/eMultiOrder.h"
#include "tsRuvo/eOrder.h"
#include "tsRuvo/eQueryAll.h"
#include "tsRuvo/eQueryHisOrder.h"
#include "tsRuvo/TradeSrvMatchDetail.h"
#include "tsRuvo/TradeSrvOrderRecord.h"

namespace stockroundtrip {

using brokertest::RecordsOf;

class StockRoundTrip : public brokertest::CPageRoundTrip {
 protected:
  StockRoundTrip() : CPageRoundTrip(2, "/stock/") {}

  // An I-order of A1: buy (side code 1) 2 lots of the symbol at 580, trade type 0.
  static TradeSrvParamRecord BuyRecord(const std::string& symbol, const std::string& side = "1") {
    return {"20240101", "20991231", "0", "0", side, symbol, "2", "0", "580",
            "",         "",         "",  "0930", "x", "575", "", "", "", "TSE"};
  }
  std::string Set(const std::string& symbol) {
    CTradeSrvResult result;
    eIOrderSet set;
    if (Run(set, {BuyRecord(symbol)}, result, {&a1}) != 0) return {};
    const auto rows = RecordsOf(result);
    return rows.size() == 1 ? rows[0].at("F1") : std::string();
  }
};

TEST_F(StockRoundTrip, IOrdersSetExecuteAndCancelActOnTheListAndTheBook) {
  // Set: the broker keeps the I-order; the I-order record gets its id, date and mode.
  CTradeSrvResultRecord holder;
  CTradeSrvResult setResult;
  setResult.AttachResultRecord(&holder);
  eIOrderSet set;
  ASSERT_EQ(Run(set, {BuyRecord("2330")}, setResult, {&a1}), 0) << setResult.WriteXmlText();
  const auto setRows = RecordsOf(setResult);
  ASSERT_EQ(setRows.size(), 1u);
  const std::string ioid = setRows[0].at("F1");
  EXPECT_EQ(setRows[0].at("F0"), "1");
  tsbroker::CBrokerIOrder kept;
  ASSERT_TRUE(broker.server->IOrders().Find("A1", ioid, &kept));
  EXPECT_EQ(kept.side, "B");
  EXPECT_EQ(kept.quantity, "2");
  EXPECT_EQ(kept.comparePrice, "575");
  EXPECT_EQ(kept.exch, "TSE");
  ASSERT_EQ(holder.m_records.size(), 1u);
  auto* record = dynamic_cast<CTradeSrvIOrderRecord*>(holder.m_records[0]);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Field(CTradeSrvIOrderRecord::IOID), ioid);
  EXPECT_EQ(record->Field(CTradeSrvIOrderRecord::Date), kept.date);
  EXPECT_TRUE(broker.server->Book().Orders("A1").empty());

  // Execute (market code 0, sent as "S"): the stock book now holds the order.
  CTradeSrvResult executed;
  eIExecute execute;
  ASSERT_EQ(Run(execute, {{"", kept.date, "0", ioid}}, executed, {&a1}), 0)
      << executed.WriteXmlText();
  EXPECT_EQ(RecordsOf(executed).at(0).at("F1"), ioid);
  const auto orders = broker.server->Book().Orders("A1");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].stockId, "2330");
  EXPECT_EQ(orders[0].side, "B");
  EXPECT_EQ(orders[0].price, "580");
  ASSERT_EQ(broker.server->Book().Match("A1", orders[0].orderNo, 1, "", nullptr), "");
  // Released once only.
  CTradeSrvResult again;
  eIExecute executeAgain;
  EXPECT_NE(Run(executeAgain, {{"", kept.date, "0", ioid}}, again, {&a1}), 0);
  EXPECT_EQ(broker.server->Book().Orders("A1").size(), 1u);

  // Two more: one cancelled alone, one in a batch with an unknown id; a futures cancel is
  // refused.
  const std::string second = Set("2317");
  const std::string third = Set("1101");
  ASSERT_FALSE(second.empty());
  ASSERT_FALSE(third.empty());
  CTradeSrvResult futures;
  eIOrderCancel cancelFutures;
  EXPECT_NE(Run(cancelFutures, {{second, "1"}}, futures, {&a1}), 0);
  CTradeSrvResult cancelled;
  eIOrderCancel cancel;
  ASSERT_EQ(Run(cancel, {{second, "0"}}, cancelled, {&a1}), 0)
      << cancelled.WriteXmlText();
  EXPECT_EQ(RecordsOf(cancelled).at(0).at("F1"), second);
  CTradeSrvResult batch;
  eIOrderMultiCancel multi;
  ASSERT_EQ(Run(multi, {{kept.date, "0", third}, {kept.date, "0", "I9999"}}, batch, {&a1, &a2}),
            0)
      << batch.WriteXmlText();
  const auto batchRows = RecordsOf(batch);
  ASSERT_EQ(batchRows.size(), 2u);
  EXPECT_EQ(batchRows[0].at("F0"), "0");
  EXPECT_EQ(batchRows[0].at("F4"), third);
  EXPECT_EQ(batchRows[1].at("F0"), "8200");

  // The list: one row per I-order with the attributes the query reads.
  CTradeSrvResultRecord listed;
  CTradeSrvResult query;
  query.AttachResultRecord(&listed);
  eIQuery list;
  ASSERT_EQ(Run(list, {{}}, query, {&a1, &a2}), 0) << query.WriteXmlText();
  const auto rows = RecordsOf(query);
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(listed.m_records.size(), 3u);
  std::map<std::string, std::map<std::string, std::string>> byId;
  for (const auto& row : rows) byId[row.at("F8")] = row;
  ASSERT_EQ(byId.size(), 3u);
  const auto& done = byId[ioid];
  EXPECT_EQ(done.at("F21"), "A1");
  EXPECT_EQ(done.at("F2"), "2330");
  EXPECT_EQ(done.at("F3"), "1");        // side code from "B"
  EXPECT_EQ(done.at("F10"), "1");       // matched in the book
  EXPECT_EQ(done.at("F30"), "1");       // reached
  EXPECT_EQ(done.at("F12"), "0");       // neither cancel nor execute any more
  EXPECT_EQ(done.at("F31"), "575");
  EXPECT_EQ(done.at("F35"), "TSE");
  EXPECT_EQ(done.at("F38"), std::to_string(tsbroker::kIStateExecuted));
  EXPECT_EQ(done.at("F13"), kept.date);
  const auto& gone = byId[second];
  EXPECT_EQ(gone.at("F11"), "2");       // cancelled quantity
  EXPECT_EQ(gone.at("F38"), std::to_string(tsbroker::kIStateCancelled));
  EXPECT_EQ(gone.at("F15"), "1");
  EXPECT_EQ(byId[third].at("F38"), std::to_string(tsbroker::kIStateCancelled));
}

TEST_F(StockRoundTrip, RefusedIOrdersAreErrorsAndTheCheckPageNamesTheReason) {
  CTradeSrvResult refused;
  eIOrderSet set;
  EXPECT_NE(Run(set, {BuyRecord("2330", "9")}, refused, {&a1}), 0);  // no side letters
  EXPECT_TRUE(broker.server->IOrders().List("A1").empty());

  // The check page gets the record as the caller wrote it: side letters, not codes.
  TradeSrvParamRecord good = BuyRecord("2330");
  good[4] = "B";
  CTradeSrvResult fine;
  eIavg check;
  ASSERT_EQ(Run(check, {good}, fine, {&a1}), 0) << fine.WriteXmlText();
  ASSERT_EQ(RecordsOf(fine).size(), 1u);
  EXPECT_EQ(RecordsOf(fine)[0].at("F0"), "0");
  TradeSrvParamRecord bad = BuyRecord("");
  bad[4] = "B";
  CTradeSrvResult reason;
  eIavg checkBad;
  ASSERT_EQ(Run(checkBad, {bad}, reason, {&a1}), 0);
  ASSERT_EQ(RecordsOf(reason).size(), 1u);
  EXPECT_EQ(RecordsOf(reason)[0].at("F0"), "8200");
  EXPECT_EQ(RecordsOf(reason)[0].at("F2"), "no symbol");
  EXPECT_TRUE(broker.server->IOrders().List("A1").empty());  // a check sets nothing

  // Another account's I-order cannot be released from this login.
  const std::string ioid = Set("2330");
  ASSERT_FALSE(ioid.empty());
  CTradeSrvResult other;
  eIExecute execute;
  EXPECT_NE(Run(execute, {{"", "", "0", ioid}}, other, {&a2}), 0);
  EXPECT_TRUE(broker.server->Book().Orders("A1").empty());
}

TEST_F(StockRoundTrip, OrdersReachTheBookAndTheOrderListReadsThemBack) {
  using R = CTradeSrvOrderRecord;
  // A buy of 3 lots (side code 1, time in force 1) as trade type 0: the record keeps shares.
  CTradeSrvResultRecord placedRecords;
  CTradeSrvResult placed;
  placed.AttachResultRecord(&placedRecords);
  eOrder order;
  ASSERT_EQ(Run(order, {{"", "0", "0", "1", "2330", "3", "0", "580", "", "C1", "", "", "0", "1"}},
                placed, {&a1}),
            0)
      << placed.WriteXmlText();
  const auto rows = RecordsOf(placed);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("F5"), "1");
  const std::string orderNo = rows[0].at("F1");
  tsbroker::CBrokerOrder book;
  ASSERT_TRUE(broker.server->Book().Find("A1", orderNo, &book));
  EXPECT_EQ(book.side, "B");
  EXPECT_EQ(book.qOriginal, 3);
  EXPECT_EQ(book.cond, "F");
  EXPECT_EQ(book.cid, "C1");
  ASSERT_EQ(placedRecords.m_records.size(), 1u);
  const auto* kept = dynamic_cast<R*>(placedRecords.m_records[0]);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Field(R::OrderNo), orderNo);
  EXPECT_EQ(kept->Field(R::OID), book.oid);
  EXPECT_EQ(kept->Field(R::Qoriginal), "3000");
  EXPECT_EQ(kept->Field(R::State), "10");
  EXPECT_EQ(kept->Field(R::CreateDate), book.tdate);

  // A new price (change kind 2, time in force 0), then the quantity lowered to 2 (kind 1).
  CTradeSrvResult repriced;
  eModifyOrder reprice;
  ASSERT_EQ(Run(reprice,
                {{"2", book.tdate, "0", "0", book.oid, orderNo, "2330", "1", "3", "3", "0", "0",
                  "", "0", "590", "0", "0"}},
                repriced, {&a1}),
            0)
      << repriced.WriteXmlText();
  CTradeSrvResult lowered;
  eModifyOrder lower;
  ASSERT_EQ(Run(lower,
                {{"1", book.tdate, "0", "0", book.oid, orderNo, "2330", "1", "3", "2", "0", "0",
                  "", "0"}},
                lowered, {&a1}),
            0);
  ASSERT_TRUE(broker.server->Book().Find("A1", orderNo, &book));
  EXPECT_EQ(book.price, "590");
  EXPECT_EQ(book.cond, "R");
  EXPECT_EQ(book.qCurrent, 2);

  // A batch: the record of an account outside the login fails in its own row.
  CTradeSrvResultRecord batchRecords;
  CTradeSrvResult batch;
  batch.AttachResultRecord(&batchRecords);
  eMultiOrder multi;
  ASSERT_EQ(Run(multi,
                {{"A1", "", "0", "0", "2", "2317", "1", "0", "100"},
                 {"A9", "", "0", "0", "2", "2317", "1", "0", "100"}},
                batch, {&a1, &a2}),
            0)
      << batch.WriteXmlText();
  const auto batchRows = RecordsOf(batch);
  ASSERT_EQ(batchRows.size(), 2u);
  EXPECT_EQ(batchRows[0].at("F0"), "0");
  EXPECT_EQ(batchRows[1].at("F0"), "8200");
  const std::string sellNo = batchRows[0].at("F4");
  ASSERT_EQ(batchRecords.m_records.size(), 2u);
  EXPECT_EQ(batchRecords.m_records[0]->Field(R::OrderNo), sellNo);
  EXPECT_EQ(batchRecords.m_records[1]->Field(R::OrderNo), "");
  EXPECT_FALSE(batchRecords.m_records[1]->Field(R::ErrMsg).empty());
  tsbroker::CBrokerOrder sell;
  ASSERT_TRUE(broker.server->Book().Find("A1", sellNo, &sell));
  EXPECT_EQ(sell.side, "S");

  CTradeSrvResult cancelled;
  eMultiCancelOrder cancel;
  ASSERT_EQ(Run(cancel, {{"A1", sell.tdate, "0", "0", sell.oid, sellNo, "2317", "2", "0"}},
                cancelled, {&a1, &a2}),
            0);
  EXPECT_EQ(RecordsOf(cancelled).at(0).at("F0"), "0");
  ASSERT_TRUE(broker.server->Book().Find("A1", sellNo, &sell));
  EXPECT_EQ(sell.state, tsbroker::kStateCancelled);

  // One lot of the buy is matched; the order list gives both orders and the match as a detail.
  ASSERT_EQ(broker.server->Book().Match("A1", orderNo, 1, "", nullptr), "");
  CTradeSrvResultRecord listed;
  CTradeSrvResult list;
  list.AttachResultRecord(&listed);
  eQueryAll all;
  ASSERT_EQ(Run(all, {{"5", "", "", "", "0"}}, list, {&a1, &a2}, 2), 0) << list.WriteXmlText();
  ASSERT_EQ(RecordsOf(list).size(), 2u);
  ASSERT_EQ(listed.m_records.size(), 2u);
  const R* buy = nullptr;
  for (CTradeSrvRecordBase* base : listed.m_records)
    if (base->Field(R::OrderNo) == orderNo) buy = dynamic_cast<R*>(base);
  ASSERT_TRUE(buy);
  EXPECT_EQ(buy->Field(R::BS), "1");
  EXPECT_EQ(buy->Field(R::Qmatched), "1");
  EXPECT_EQ(buy->Field(R::Qcurrent), "2");
  EXPECT_EQ(buy->Field(R::Price), "590");
  EXPECT_EQ(buy->Field(R::Cond), "0");
  ASSERT_TRUE(buy->GetDetails());
  ASSERT_EQ(buy->GetDetails()->size(), 1u);
  EXPECT_EQ(dynamic_cast<CTradeSrvMatchDetail*>(buy->GetDetails()->at(0))->m_strQmatched, "1");
}

// A Chinese text leaves the connector as Big5, the broker keeps it as UTF-8 in its book, and the
// order list brings it back as it was given.
TEST_F(StockRoundTrip, ChineseTextCrossesTheFormAsBig5AndComesBack) {
  const std::string cid = "\xE8\x87\xBA\xE5\x8C\x97 \xE5\x8F\xB0";  // Big5 BB 4F, A5 5F, A5 78
  CTradeSrvResult placed;
  eOrder order;
  ASSERT_EQ(Run(order, {{"", "0", "0", "1", "2330", "1", "0", "580", "", cid, "", "", "0"}}, placed,
                {&a1}),
            0)
      << placed.WriteXmlText();
  EXPECT_NE(order.GetParams().find("&p9=%BBO%A5%5F+%A5x&"), std::string::npos) << order.GetParams();
  const auto book = broker.server->Book().Orders("A1");
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0].cid, cid);

  CTradeSrvResult listed;
  eQueryAll query;
  ASSERT_EQ(Run(query, {{"5", "", "", "", "0"}}, listed, {&a1}, 2), 0) << listed.WriteXmlText();
  const auto rows = RecordsOf(listed);
  ASSERT_EQ(rows.size(), 1u) << listed.WriteXmlText();
  EXPECT_EQ(rows[0].at("F30"), cid);
}

// An account id and a password with Chinese characters: the connector hashes and encrypts their
// Big5 bytes and the broker checks the same bytes, so the account's own password is taken and
// another one refused.
TEST(StockRoundTripBig5, ChineseAccountAndPasswordPassTheBrokersChecks) {
  ASSERT_EQ(GetTradeSrvCrypto().AcquireContext(), 0u);
  tsbroker::CBrokerOptions options = brokertest::CBrokerFixture::DefaultOptions();
  options.accounts = {{"王A12345", "密碼Pw1"}};
  brokertest::CBrokerFixture broker(options);
  CTradeSrvConfig config;
  ASSERT_TRUE(config.Load(brokertest::ShippedConfig()));
  auto query = [&](const std::string& password, std::string* errCode) {
    CTradeSrvAccount account;
    account.m_groupId = account.m_user = "王A12345";
    account.m_password = password;
    account.m_marketType = 2;
    eQueryAll request;
    request.SetConfig(&config);
    CTradeSrvResult result;
    TradeSrvParamRecords records = {{"5", "", "", "", "0"}};
    if (!request.Prepare(1, broker.Url("/stock/"), {&account}, nullptr, records, &result))
      return -1;
    CTradeSrvTransport transport(1, 0, "M1", config.m_encryptPhrases);
    CTradeSrvPost post;
    post.m_url = request.GetUrl();
    post.m_params = request.GetParams();
    post.m_timeout = 30;
    post.m_request = &request;
    if (!transport.Send(post)) return -2;
    request.HandleAnswer(&post, &result);
    *errCode = result.GetErrCodeText();
    return result.GetCode();
  };
  std::string errCode;
  EXPECT_EQ(query("密碼Pw1", &errCode), 0) << errCode;
  EXPECT_NE(query("密碼Pw2", &errCode), 0);
  EXPECT_EQ(errCode, "E105");
}

// The order history holds, beside the book's orders, an earlier day's order the exchange refused,
// with its code and reason; a range of today alone leaves it out.
TEST_F(StockRoundTrip, TheOrderHistoryHoldsAnEarlierRefusedOrderWithItsReason) {
  const std::string today = tsbroker::BrokerToday();
  CTradeSrvResult placed;
  eOrder order;
  ASSERT_EQ(Run(order, {{"", "0", "0", "1", "2330", "1", "0", "580", "", "", "", "", "0", "1"}},
                placed, {&a1}),
            0);
  const std::string bookNo = RecordsOf(placed).at(0).at("F1");

  struct Case {
    std::string from;
    bool refusedListed;
  };
  for (const Case& c : {Case{tsbroker::HKFundsDateAfter(today, -7), true}, Case{today, false}}) {
    SCOPED_TRACE(c.from);
    CTradeSrvResult history;
    eQueryHisOrder his(32);
    ASSERT_EQ(Run(his, {{c.from, today}}, history, {&a1}, 2), 0) << history.WriteXmlText();
    const auto rows = RecordsOf(history);
    int refused = 0, book = 0;
    for (const auto& row : rows) {
      EXPECT_EQ(row.at("F1"), "A1");
      if (row.at("F12") == bookNo) {
        ++book;
        EXPECT_EQ(row.at("F18"), "0");
      } else {
        ++refused;
        EXPECT_EQ(row.at("F18"), "E201");
        EXPECT_EQ(row.at("F19"), "price out of range");
        EXPECT_EQ(row.at("F2"), tsbroker::HKFundsDateAfter(today, -2));
        EXPECT_EQ(row.at("F14"), "0");
      }
    }
    EXPECT_EQ(book, 1);
    EXPECT_EQ(refused, c.refusedListed ? 1 : 0);
  }
}

}  // namespace stockroundtrip
