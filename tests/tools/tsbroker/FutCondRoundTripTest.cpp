// The futures and options conditional orders against the loopback broker: set, listed, released
// into the futures and options book, cancelled alone and in a batch, through the connector's pages
// and transport as the proxy runs them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BrokerTestSupport.h"
#include "PageRoundTrip.h"
#include "tsRuvo/FutCondOrderItem.h"
#include "tsRuvo/FutCondOrderReqs.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/efIQueryReq.h"

namespace futcondroundtrip {

using brokertest::RecordsOf;
using I = CFutCondOrderItem;

// Buy `quantity` TXF at 22000 (limit, ROD, open) when the price reaches 22000.
TradeSrvParamRecord CondOrder(const std::string& quantity) {
  return {"", "", "F", "FITX00", "1", "0", "22000", quantity, "0", "0", "",
          "090000", "1", "22000", "1", "0", "0", "TAIFEX", "", ""};
}

class FutCondRoundTrip : public brokertest::CPageRoundTrip {
 protected:
  FutCondRoundTrip() : CPageRoundTrip(2, "/ts/") {}

  // Sets one conditional order and answers its IOID.
  std::string Set(const std::string& quantity) {
    CTradeSrvResultRecord holder;
    CTradeSrvResult result;
    result.AttachResultRecord(&holder);
    CefIOrderSetReq set;
    EXPECT_EQ(Run(set, {CondOrder(quantity)}, result, {&a1}), 0) << result.WriteXmlText();
    const auto rows = RecordsOf(result);
    EXPECT_EQ(rows.size(), 1u);
    auto* item = holder.m_records.empty() ? nullptr : dynamic_cast<I*>(holder.m_records[0]);
    EXPECT_TRUE(item);
    if (rows.empty() || !item) return {};
    EXPECT_EQ(rows[0].at("F0"), "1");
    EXPECT_EQ(item->Field(I::IOID), rows[0].at("F1"));
    EXPECT_EQ(item->Field(I::BS), "1") << "the caller's code";
    return rows[0].at("F1");
  }
  std::map<std::string, std::map<std::string, std::string>> List() {
    CTradeSrvResult result;
    CefIQueryReq list;
    EXPECT_EQ(Run(list, {{""}}, result, {&a1}), 0) << result.WriteXmlText();
    std::map<std::string, std::map<std::string, std::string>> byId;
    for (const auto& row : RecordsOf(result)) byId[row.at("F2")] = row;
    return byId;
  }
};

TEST_F(FutCondRoundTrip, ConditionalOrdersAreSetReleasedAndCancelled) {
  const std::string first = Set("2"), second = Set("1"), third = Set("3");
  ASSERT_FALSE(first.empty());
  auto listed = List();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[first].at("F7"), "1");
  EXPECT_EQ(listed[first].at("F17"), "2");
  EXPECT_EQ(listed[first].at("F28"), "3") << "may cancel and release while waiting";
  EXPECT_EQ(listed[first].at("F34"), "1");
  EXPECT_EQ(listed[first].at("F41"), "10");
  EXPECT_TRUE(broker.server->FutOptBook().Orders("A1").empty());

  // The release places a futures order of its own.
  CTradeSrvResultRecord holder;
  CTradeSrvResult released;
  released.AttachResultRecord(&holder);
  CeIExecuteFutReq release;
  ASSERT_EQ(Run(release, {{"", listed[first].at("F0"), "1", first}}, released, {&a1}), 0)
      << released.WriteXmlText();
  EXPECT_EQ(RecordsOf(released).at(0).at("F0"), "1");
  const auto book = broker.server->FutOptBook().Orders("A1");
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0].side, "B");
  EXPECT_EQ(book[0].stockId, "FITX00");
  EXPECT_EQ(book[0].qOriginal, 2);
  EXPECT_TRUE(broker.server->Book().Orders("A1").empty()) << "not the stock book";

  CTradeSrvResult cancelled;
  CeIOrderCancelFutReq cancel;
  ASSERT_EQ(Run(cancel, {{second, "1"}}, cancelled, {&a1}), 0) << cancelled.WriteXmlText();
  EXPECT_EQ(RecordsOf(cancelled).at(0).at("F0"), "1");

  // The batch: the third one goes; the released one is closed and refused in its own row.
  CTradeSrvResult batch;
  CeIOrderMultiCancelFutReq multi;
  ASSERT_EQ(Run(multi, {{"", "1", third}, {"", "1", first}}, batch, {&a1}), 0)
      << batch.WriteXmlText();
  const auto rows = RecordsOf(batch);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("F0"), "0");
  EXPECT_EQ(rows[1].at("F0"), "8200");

  listed = List();
  EXPECT_EQ(listed[first].at("F41"), "50");
  EXPECT_EQ(listed[first].at("F28"), "0");
  EXPECT_EQ(listed[second].at("F41"), "90");
  EXPECT_EQ(listed[third].at("F41"), "90");
  // A conditional order of the futures market is not a stock I-order.
  EXPECT_TRUE(broker.server->IOrders().List("A1").empty());
}

}  // namespace futcondroundtrip
