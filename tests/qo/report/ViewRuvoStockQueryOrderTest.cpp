// The edition's stock order page against the loopback broker: made by class name as the trade
// page's layout names it, it lists the stock accounts only, and the account an order names
// (as the main frame hands it after an order) is chosen and queried: the broker's order of the
// day becomes its row; a disconnection empties it.

#include <gtest/gtest.h>

#include <string>

#include "qo/report/TradeRecord.h"
#include "qo/report/ViewRuvoStockQueryOrder.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "win/Module.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "RuvoStockViewFixture.h"

namespace {

class ViewRuvoStockQueryOrderTest : public RuvoStockViewFixture<CViewRuvoStockQueryOrder> {
 protected:
  void Start() {
    ASSERT_NO_FATAL_FAILURE(StartView("CViewRuvoStockQueryOrder",
                                      {TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId),
                                       TestAccount(QOV_ACC_FUTOPT, "F0001")},
                                      900, 500));
  }
};

TEST_F(ViewRuvoStockQueryOrderTest, TheOrdersAccountIsChosenAndItsOrdersOfTheDayAreListed) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CComboBox* accounts = view->GetAccountCombo();
  ASSERT_NE(accounts, nullptr);
  // The stock account alone (the futures one is not listed, so no entry for every account).
  ASSERT_EQ(accounts->GetCount(), 1);
  std::string text;
  accounts->GetLBText(0, text);
  EXPECT_NE(text.find(CViewTradeService::kLoginId), std::string::npos) << text;

  tsbroker::CBrokerOrder placed;
  ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder(), &placed), "");
  COrder after;
  after.m_strAccountID = CViewTradeService::kLoginId;
  view->SelectAccountFromRecord(&after);
  EXPECT_EQ(accounts->GetCurSel(), 0);
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 1 && !Busy(); }));
  auto* row = dynamic_cast<CStockTradeRec*>(view->GetGrid()->GetRecords()->GetAt(0));
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->GetOrder(), nullptr);
  EXPECT_EQ(row->GetOrder()->m_strOrderNo, placed.orderNo);
  EXPECT_EQ(row->GetOrder()->m_strAccountID, CViewTradeService::kLoginId);
  // The columns are the row's cells: the order number stands under its own caption.
  CXTPReportColumn* numbers = view->GetGrid()->GetColumns()->Find(3);
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(numbers->GetCaption(), win::LoadStringText(59266));
  EXPECT_EQ(row->GetItem(3)->GetCaption(numbers), placed.orderNo);

  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(view->GetRowCount(), 0);
}

}  // namespace
