// The stock query sources against the loopback broker: the day's orders and matches read into
// their grids, and the trade notices' single orders merged without duplicates.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "qo/quicktrade/QuickQueryPaneDouble.h"
#include "qo/quicktrade/QuickQuerySources.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ViewTestSupport.h"
#include "qo/report/ViewTradeSupport.h"
#include "qoTrade/DealMgr.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportRow.h"
#include "win/WinApp.h"

namespace quick_query_broker_test {

// Runs the stock order and match sources against a loopback broker through the real trade service,
// with the pane replaced by a double. SetUp starts the broker, registers one account, builds the
// two grids and then makes the source pair on them. The tests place and match orders in the
// broker's book, read them with full queries, and then feed trade notices to the sources to see
// single orders merged. Index 0 stands for orders and 1 for matches in the grids and the pane's
// request slots alike.
class QuickQuerySourceBroker : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_NO_FATAL_FAILURE(trade.Start(true));
    started = true;
    const NXP_ACCOUNT_RECORD account = TestAccount(1, CViewTradeService::kLoginId);
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({account}));
    pane.account = account;
    pane.service = trade.Object();
    // The double's default fills in the account id alone; requests to this broker get the account
    // block that the deal manager builds.
    pane.buildAccount = [](ITSObject* object, NXP_ACCOUNT_INFO* info, const std::string& name,
                           int kind) {
      return DealMgr()->BuildRequestAccInfo(object, info, name, "", 53, kind);
    };
    ASSERT_TRUE(pane.CreateTop(0, 0, 600, 400));
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(grids[i].CreateReport(&pane, i ? kQuickMatchGridId : kQuickOrderGridId,
                                      CRect(0, i * 200, 600, i * 200 + 200), 32, 16, 74,
                                      WS_CHILD | WS_VISIBLE),
                1);
      const auto columns = GetQuickQueryColumns(kAdapterStock, i == 1);
      ASSERT_TRUE(BuildReportColumns(&grids[i], columns.data(), static_cast<int>(columns.size())));
    }
    pair = MakeQuickQueryPair(kAdapterStock, &grids[0], &grids[1], &pane);
  }
  void TearDown() override {
    // A request still running must end before its source, its slot and the service go away.
    for (int slot : {0, 1})
      if (pane.slots[slot]) pane.WaitFor(slot);
    // The pair goes before the grids and the pane, since it was made with pointers to them. The
    // slots are emptied before the service stops because a request holds its service object.
    pair = {};
    pane.ReleaseSlots();
    for (auto& g : grids) g.DestroyWindow();
    pane.DestroyWindow();
    // Stays false when Start failed, so a SetUp that broke off early does not stop a service that
    // never ran.
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  // Returns the number the broker gave the order. The check is an EXPECT because the fatal ASSERT
  // macros need a function returning void.
  std::string Place(const std::string& lots) {
    tsbroker::CBrokerOrder placed;
    EXPECT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder(lots), &placed), "");
    return placed.orderNo;
  }
  void Match(const std::string& no, long lots) {
    tsbroker::CBrokerOrder changed;
    ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, no, lots, "", &changed), "");
  }
  TRADE_NOTIFY_RECORD Notice(const std::string& no) {
    TRADE_NOTIFY_RECORD n{};
    std::strcpy(n.szServiceID, CViewTradeService::kService);
    std::strcpy(n.szAccount, CViewTradeService::kLoginId);
    n.nAccType = 1;
    // The record is zeroed above, so copying at most one character less than the field leaves it
    // terminated.
    std::strncpy(n.one.szOrderNo, no.c_str(), sizeof n.one.szOrderNo - 1);
    return n;
  }
  // Query only sends the request; the rows change in OnQueryResult, which must wait until the
  // request in the source's slot has ended. FALSE marks the query as the user's own, which is why
  // it also asks for a requery.
  void Query(CQuickQuerySource* source) {
    ASSERT_TRUE(source->Query(FALSE));
    ASSERT_TRUE(pane.WaitFor(source->IsMatchSource() ? 1 : 0));
    ASSERT_TRUE(source->OnQueryResult());
  }
  std::vector<std::string> Numbers(CQuickQuerySource* source) {
    std::vector<std::string> out;
    for (int row = 0; row < source->GetRowCount(); ++row)
      out.push_back(source->GetOrderAt(row).m_strOrderNo);
    return out;
  }

  CResourceLibrary resources;
  CWinApp app{"QOZ"};
  CViewTradeService trade;
  bool started = false;
  CQuickQueryPaneDouble pane;
  CQotReportCtrl grids[2];
  CQuickQueryPair pair;
};

TEST_F(QuickQuerySourceBroker, NoticesMergeTheBrokersSingleOrdersWithoutDuplicates) {
  const std::string first = Place("2"), second = Place("3");
  // One of the first order's two lots is filled before the queries, so the match grid starts with
  // one row.
  Match(first, 1);
  ASSERT_NO_FATAL_FAILURE(Query(pair.orders.get()));
  ASSERT_NO_FATAL_FAILURE(Query(pair.matches.get()));
  EXPECT_EQ(pane.requeries, (std::vector<int>{1, 1}));
  ASSERT_EQ(pair.orders->GetRowCount(), 2);
  EXPECT_EQ(pair.matches->GetRowCount(), 1);
  EXPECT_EQ(grids[0].GetRows()->GetCount(), 2);

  // A new order comes on top, once however often it is announced.
  const std::string third = Place("1");
  const TRADE_NOTIFY_RECORD placed = Notice(third);
  EXPECT_TRUE(pair.orders->RefreshOrder(&placed));
  EXPECT_TRUE(pair.orders->RefreshOrder(&placed));
  const auto rows = Numbers(pair.orders.get());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], third);

  // A fill changes the known order in its row; the match grid gains the new fill only.
  Match(first, 1);
  const TRADE_NOTIFY_RECORD filled = Notice(first);
  EXPECT_TRUE(pair.orders->RefreshOrder(&filled));
  EXPECT_EQ(Numbers(pair.orders.get()), rows);
  const auto at = std::find(rows.begin(), rows.end(), first) - rows.begin();
  // The second fill completes the order: 1 lot before and 1 now make the 2 ordered, so matched and
  // ordered volume agree.
  EXPECT_EQ(pair.orders->GetOrderAt(static_cast<int>(at)).m_nMatchVol,
            pair.orders->GetOrderAt(static_cast<int>(at)).m_nVolume);
  EXPECT_TRUE(pair.matches->RefreshOrder(&filled));
  // The repeated notice brings both fills again, but the grid stays at two rows.
  EXPECT_TRUE(pair.matches->RefreshOrder(&filled));
  EXPECT_EQ(pair.matches->GetRowCount(), 2);

  // A list notice of known and unknown orders adds none twice.
  TRADE_NOTIFY_RECORD list = Notice("");
  // The number 99999 belongs to no placed order; it adds no row, and the call still answers TRUE
  // for the list.
  const std::string ids[] = {second, "99999", third};
  list.list.nCount = 3;
  for (int i = 0; i < 3; ++i)
    std::strncpy(list.list.szIDs[i], ids[i].c_str(), sizeof list.list.szIDs[i] - 1);
  EXPECT_TRUE(pair.orders->RefreshOrders(&list));
  EXPECT_EQ(Numbers(pair.orders.get()), rows);
}

}  // namespace quick_query_broker_test
