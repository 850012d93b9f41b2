// The stock holding page's data objects: their columns and compact sets, the rows each view
// makes of an answer, the subscription text, the refusals, and the order a click opens.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HoldingTestSupport.h"
#include "qo/base/AppWnd.h"
#include "qo/base/TradePaneOpen.h"
#include "qo/report/HKHoldingData.h"
#include "qo/report/HoldingRequest.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/StockHoldingData.h"
#include "qo/report/TradeHoldingRec.h"
#include "qoTrade/Order.h"
#include "support/ResourceLibrary.h"
#include "support/TestMainFrameHost.h"
#include "support/TradeSvcSettings.h"
#include "support/UiTest.h"
#include "toolkit/DockingPaneManager.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecord.h"
#include "ViewTestSupport.h"
#include "win/Module.h"

namespace {

struct OpenedOrder {
  CXTPDockingPaneManager* manager;
  UINT command;
  // A copy, not a pointer, so that the test can look at the order after the call that opened it
  // has returned.
  COrder order;
  int flag, position;
};
std::vector<OpenedOrder> g_opened;
// Read by the lookup function of the click test, which captures nothing and so needs the manager
// in a global.
CXTPDockingPaneManager* g_pHoldingManager = nullptr;

class StockHoldingDataTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(parent.CreateTop(0, 0, 600, 300));
    ASSERT_TRUE(grid.CreateReport(&parent, 6947, CRect(0, 0, 600, 300), 32, 16, 74, 0x50810115));
    // The list is global and would otherwise still hold the orders of an earlier test.
    g_opened.clear();
  }
  void TearDown() override {
    // The opener and the lookup are shared by the whole program, so they are taken back before
    // anything else. The manager is a local of the click test and no longer exists here, which is
    // why its pointer is cleared too.
    SetTradePaneOrderOpener(nullptr);
    SetDockPaneManagerLookup(nullptr);
    g_pHoldingManager = nullptr;
    grid.DestroyWindow();
    parent.DestroyWindow();
    resources.Unload();
  }
  // The data object of the view on the grid, for the account, with the page's held answer.
  std::shared_ptr<CStockHoldingData> Make(int view) {
    std::shared_ptr<CStockHoldingData> data = MakeStockHoldingData(view);
    data->SetGrid(&grid);
    // Needs the grid from the line before, as the columns are put into it.
    data->SetupColumns();
    data->SetPage(&page);
    data->SetOwnerWnd(&parent);
    data->SetSelectedAccount(&account);
    data->SetRefreshFlag(1);
    return data;
  }
  std::vector<std::string> RowSymbols() {
    std::vector<std::string> out;
    for (int i = 0; i < grid.GetRecords()->GetCount(); ++i) {
      auto* rec = dynamic_cast<CStockTradeRec*>(grid.GetRecords()->GetAt(i));
      // A row that is no stock row or has no order is listed as "?", so the result has one entry
      // for each row and a bad row shows up in the comparison.
      out.push_back(rec && rec->GetOrder() ? rec->GetOrder()->m_strSymbol : "?");
    }
    return out;
  }
  // Gives item indexes, not positions on the screen, which is what the compact sets in the tests
  // are written in.
  std::vector<int> VisibleItems() {
    std::vector<int> out;
    for (int i = 0; i < grid.GetColumns()->GetCount(); ++i)
      if (grid.GetColumns()->GetAt(i)->IsVisible())
        out.push_back(grid.GetColumns()->GetAt(i)->GetItemIndex());
    return out;
  }

  CResourceLibrary resources;
  CRecordingWnd parent{"page"};
  CQotReportCtrl grid;
  CFakeHoldingPage page;
  NXP_ACCOUNT_RECORD account = TestAccount(1, "S1");
};

// A stock answer: two board-lot holdings of one symbol, one of trade type 9, one of odd lots.
const std::vector<NXP_HOLDING_RECORD> kHoldingStockAnswer = {
    HoldingRecord("2330", 0, 5, 5), HoldingRecord("2317", 9, 300, 300),
    HoldingRecord("2330", 0, 2, 1), HoldingRecord("1101", 0, 0, 0)};

TEST_F(StockHoldingDataTest, EachKindBuildsItsColumnsAndCompactSet) {
  struct Case {
    int view, columns;
    std::vector<int> compact;
    std::string firstCaption, lastCaption;
  } cases[] = {
      {1, 19, {0, 1, 6, 7, 12, 13, 18}, "59500", "59507"},
      {2, 3, {0, 1, 2}, "59500", "59506"},
      {3, 7, {0, 1, 6}, "59500", "59506"},
      {4, 6, {1, 2, 3, 4}, "59520", "59525"},
  };
  for (const Case& c : cases) {
    // All cases use the same grid, so 3 columns after the 19 of the first view show that setting
    // up a view removes the columns of the one before.
    std::shared_ptr<CStockHoldingData> data = Make(c.view);
    ASSERT_EQ(grid.GetColumns()->GetCount(), c.columns) << c.view;
    // The captions in the table are string numbers, turned into the text of the loaded resources
    // here.
    EXPECT_EQ(grid.GetColumns()->GetAt(0)->GetCaption(),
              win::LoadStringText(std::stoi(c.firstCaption)));
    EXPECT_EQ(grid.GetColumns()->GetAt(c.columns - 1)->GetCaption(),
              win::LoadStringText(std::stoi(c.lastCaption)));
    // The odd-lot view keeps the base's answer: nothing to hide, 0.
    const int shown = data->ShowDetailColumns(0);
    // The return value tells whether the view has a compact set at all, not whether a column
    // changed. View 2 answers 0 and keeps its three columns visible.
    EXPECT_EQ(shown, c.view == 2 ? 0 : 1) << c.view;
    EXPECT_EQ(VisibleItems(), c.compact) << c.view;
    if (c.view != 2) {
      // Shows all columns, then the compact set again, to check that hiding does not depend on
      // which columns were visible before.
      EXPECT_EQ(data->ShowDetailColumns(1), 1);
      EXPECT_EQ(static_cast<int>(VisibleItems().size()), c.columns);
      EXPECT_EQ(data->ShowDetailColumns(0), 1);
      EXPECT_EQ(VisibleItems(), c.compact) << "twice restores the compact set";
    }
  }
  // Without a grid nothing is shown or hidden.
  CStockHoldingTT3Data lonely;
  // Made directly and never given a grid, so the call has to cope with a null one.
  EXPECT_EQ(lonely.ShowDetailColumns(1), 0);
}

TEST_F(StockHoldingDataTest, ViewsMakeRowsOfTheirHoldingsAndListEverySymbol) {
  struct Case {
    int view;
    std::vector<std::string> rows;
    std::string symbols;
  } cases[] = {
      // The empty holding gives no row in view 1, but every holding of the view is subscribed,
      // the same symbol twice.
      {1, {"2330", "2330"}, "2330.TW,2330.TW,1101.TW"},
      {2, {}, "2330.TW,2330.TW,1101.TW"},
      {3, {"2317"}, "2317.TW"},
  };
  // Of the four holdings, only 2317 has trade type 9 and goes to view 3. The other three belong to
  // views 1 and 2: view 1 makes rows of the two 2330 holdings but not of 1101, which holds
  // nothing, and view 2 makes no row yet subscribes the same three.
  for (const Case& c : cases) {
    std::shared_ptr<CStockHoldingData> data = Make(c.view);
    // Puts a finished request with these holdings into the page; HandleResult reads it from there,
    // so no trading service is needed.
    page.HoldAnswer(kHoldingStockAnswer);
    EXPECT_TRUE(data->HandleResult()) << c.view;
    EXPECT_EQ(RowSymbols(), c.rows) << c.view;
    EXPECT_EQ(data->GetSymbolText(), c.symbols) << c.view;
    // The rows carry the selected account, not the answer's.
    for (int i = 0; i < grid.GetRecords()->GetCount(); ++i)
      EXPECT_EQ(
          dynamic_cast<CStockTradeRec*>(grid.GetRecords()->GetAt(i))->GetOrder()->m_strAccountID,
          "S1");
    // Calls the base class's version by name and empties the grid, so that the next case counts
    // only its own rows.
    grid.CXTPReportControl::ResetContent(TRUE);
  }
}

TEST_F(StockHoldingDataTest, AnEmptyAnswerSubscribesNothing) {
  std::shared_ptr<CStockHoldingData> data = Make(1);
  page.HoldAnswer({});
  // An empty answer is still a handled one: the result is true, with no rows and a quote list
  // handle of 0.
  EXPECT_TRUE(data->HandleResult());
  EXPECT_EQ(data->GetQuoteListHandle(), 0);
  EXPECT_EQ(data->GetSymbolText(), "");
  EXPECT_EQ(grid.GetRecords()->GetCount(), 0);
}

TEST_F(StockHoldingDataTest, NoRequestNoAccountOrNoAnswerBuildsNothing) {
  std::shared_ptr<CStockHoldingData> data = Make(1);
  EXPECT_FALSE(data->HandleResult()) << "no held request";
  page.HoldAnswer(kHoldingStockAnswer);
  // The page now holds an answer, so the missing account is the only reason left to refuse.
  data->SetSelectedAccount(nullptr);
  EXPECT_FALSE(data->HandleResult()) << "no account";
  EXPECT_EQ(grid.GetRecords()->GetCount(), 0);
  // Without the trading service there is nothing to query; the held request is let go.
  EXPECT_FALSE(data->Query());
  EXPECT_EQ(page.GetHeldRequest(), nullptr);
}

TEST_F(StockHoldingDataTest, HongKongAccountsGetHongKongRows) {
  NXP_ACCOUNT_RECORD hk = TestAccount(3, "H1");
  std::shared_ptr<CStockHoldingData> data = Make(4);
  // Replaces the stock account that Make has set; the rows are expected to carry H1.
  data->SetSelectedAccount(&hk);
  page.HoldAnswer({HoldingRecord("00700", 0, 300, 200), HoldingRecord("00005", 0, 0, 0)});
  EXPECT_TRUE(data->HandleResult());
  // The holding of nothing gets a row as well, unlike on the page with CHKHoldingReportData, where
  // it is left out.
  ASSERT_EQ(grid.GetRecords()->GetCount(), 2);
  auto* rec = dynamic_cast<CModeViewHKStockHoldingRec*>(grid.GetRecords()->GetAt(0));
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->GetOrder()->m_nDealType, DEAL_HK);
  EXPECT_EQ(rec->GetOrder()->m_strAccountID, "H1");
  // The five-digit codes are subscribed with four digits and the market: 00700 becomes 0700.HK and
  // 00005 becomes 0005.HK.
  EXPECT_EQ(data->GetSymbolText(), "0700.HK,0005.HK");
}

TEST_F(StockHoldingDataTest, TheHongKongPageSkipsHoldingsOfNothing) {
  NXP_ACCOUNT_RECORD hk = TestAccount(3, "H1");
  CHKHoldingReportData data;
  // This data object is given a grid whose columns are already made; they are the same six that
  // view 4 has.
  ASSERT_TRUE(SetupHKHoldingColumns(&grid));
  data.SetGrid(&grid);
  data.SetPage(&page);
  data.SetSelectedAccount(&hk);
  data.SetRefreshFlag(1);
  data.SetServiceID("RUVO");
  page.HoldAnswer({HoldingRecord("00700", 0, 300, 200), HoldingRecord("00005", 0, 0, 0)});
  EXPECT_TRUE(data.HandleResult());
  // The row keeps the code as the answer wrote it, 00700; only the subscription uses the form
  // 0700.HK.
  ASSERT_EQ(RowSymbols(), (std::vector<std::string>{"00700"}));
  const COrder* o = dynamic_cast<CStockTradeRec*>(grid.GetRecords()->GetAt(0))->GetOrder();
  EXPECT_EQ(o->m_strServiceID, "RUVO");
  EXPECT_EQ(o->m_strAccountID, "H1");
  // Both holdings are subscribed, also the one without a row.
  EXPECT_EQ(data.GetSymbolText(), "0700.HK,0005.HK");
  EXPECT_EQ(grid.GetColumns()->GetCount(), 6);
}

TEST_F(StockHoldingDataTest, HongKongHoldingsTakeTheirMarketsTradeType) {
  CScopedTradeSvcSettings settings;
  CMarketInfo market;
  market.code = "HK";
  market.name = "HK market";
  market.tradeType = 7;
  // The settings are kept per service id, so the id given to the data object below must be the
  // same "RUVO" for the market to be found.
  settings.Get("RUVO")->SetSupportMarkets({market});
  NXP_ACCOUNT_RECORD hk = TestAccount(3, "H1");
  CHKHoldingReportData data;
  ASSERT_TRUE(SetupHKHoldingColumns(&grid));
  data.SetGrid(&grid);
  data.SetPage(&page);
  data.SetSelectedAccount(&hk);
  data.SetServiceID("RUVO");
  // The record says trade type 0, so the 7 expected at the end can only come from the market
  // settings. The ending .HK names the market.
  page.HoldAnswer({HoldingRecord("00700.HK", 0, 300, 200)});
  EXPECT_TRUE(data.HandleResult());
  ASSERT_EQ(grid.GetRecords()->GetCount(), 1);
  const COrder* o = dynamic_cast<CStockTradeRec*>(grid.GetRecords()->GetAt(0))->GetOrder();
  ASSERT_EQ(o->m_strSymbol.find(".HK") != std::string::npos, true) << o->m_strSymbol;
  EXPECT_EQ(o->m_strMarketName, "HK market");
  EXPECT_EQ(o->m_nTradeType, 7);
}

// Holding records of an answer that says they are nBytes long.
class CSizedHoldingRecords : public CFakeHoldingRecords {
 public:
  CSizedHoldingRecords(std::vector<NXP_HOLDING_RECORD> rows, int nBytes)
      : CFakeHoldingRecords(std::move(rows)), m_nBytes(nBytes) {}
  // Reports the size given by the test, whatever the rows really are, so that a sender with a
  // shorter record can be imitated.
  int GetRecordSize() override { return m_nBytes; }

 private:
  int m_nBytes;
};

// A record whose symbol text has no end: the trading model's import refuses it.
NXP_HOLDING_RECORD GarbledHoldingRecord() {
  NXP_HOLDING_RECORD r = HoldingRecord("2330", 0, 5, 5);
  // Fills the whole field, including the place of the terminating zero.
  std::memset(r.szSymbol, '9', sizeof r.szSymbol);
  return r;
}

TEST(HoldingRecordsTest, ShortAndGarbledRecordsAreSkippedWhole) {
  const int whole = static_cast<int>(sizeof(NXP_HOLDING_RECORD));
  struct Case {
    const char* name;
    std::vector<NXP_HOLDING_RECORD> rows;
    int bytes;
    std::vector<std::string> symbols;
  } cases[] = {
      {"whole",
       {HoldingRecord("2330", 0, 5, 5), HoldingRecord("2317", 0, 1, 1)},
       whole,
       {"2330", "2317"}},
      {"garbled in the middle",
       {HoldingRecord("2330", 0, 5, 5), GarbledHoldingRecord(), HoldingRecord("1101", 0, 1, 1)},
       whole,
       {"2330", "1101"}},
      {"short", {HoldingRecord("2330", 0, 5, 5)}, whole - 1, {}},
      {"no size", {HoldingRecord("2330", 0, 5, 5)}, 0, {}},
  };
  for (const Case& c : cases) {
    auto* records = new CSizedHoldingRecords(c.rows, c.bytes);
    // The callback imports one record into an order and returns false to refuse it. A refused
    // record is dropped and reading goes on, so 1101 is still found after the garbled one. With a
    // stated size of one byte too few, or of 0, no record is taken although the rows themselves
    // are complete.
    const auto orders = ReadHoldingOrders(
        records, "test", nullptr,
        [](COrder& o, const NXP_HOLDING_RECORD& r) { return o.ImportStockHoldingRec(&r); });
    std::vector<std::string> symbols;
    for (const auto& o : orders) symbols.push_back(o->m_strSymbol);
    EXPECT_EQ(symbols, c.symbols) << c.name;
    records->Release();
  }
  // Null records give an empty list, and the null callback is not called.
  EXPECT_TRUE(ReadHoldingOrders(nullptr, "test", nullptr, nullptr).empty());
}

TEST_F(StockHoldingDataTest, AGarbledHoldingGivesNoRowAndNoSubscription) {
  std::shared_ptr<CStockHoldingData> data = Make(1);
  page.HoldAnswer({HoldingRecord("2330", 0, 5, 5), GarbledHoldingRecord()});
  EXPECT_TRUE(data->HandleResult());
  EXPECT_EQ(RowSymbols(), (std::vector<std::string>{"2330"}));
  EXPECT_EQ(data->GetSymbolText(), "2330.TW");
  // The Hong Kong half below uses the same grid, so the stock row has to go first.
  grid.CXTPReportControl::ResetContent(TRUE);

  NXP_ACCOUNT_RECORD hk = TestAccount(3, "H1");
  CHKHoldingReportData hkData;
  hkData.SetGrid(&grid);
  hkData.SetPage(&page);
  hkData.SetSelectedAccount(&hk);
  hkData.SetRefreshFlag(1);
  // The garbled record comes first this time, to show that it does not stop the ones after it.
  page.HoldAnswer({GarbledHoldingRecord(), HoldingRecord("00700", 0, 300, 200)});
  EXPECT_TRUE(hkData.HandleResult());
  EXPECT_EQ(RowSymbols(), (std::vector<std::string>{"00700"}));
  EXPECT_EQ(hkData.GetSymbolText(), "0700.HK");
}

BOOL RecordOpened(CXTPDockingPaneManager* manager, UINT command, COrder* order, int flag,
                  int position) {
  // Copies the order behind the pointer, since the caller's order need not outlive the call.
  g_opened.push_back({manager, command, *order, flag, position});
  return TRUE;
}

TEST_F(StockHoldingDataTest, AClickOpensTheTradePaneOfTheMainFrameOnly) {
  std::shared_ptr<CStockHoldingData> data = Make(1);
  page.HoldAnswer(kHoldingStockAnswer);
  ASSERT_TRUE(data->HandleResult());
  // Belongs to the grid's first record, so the rows must stay as they are until the last use of
  // this pointer.
  const COrder* row = dynamic_cast<CStockTradeRec*>(grid.GetRecords()->GetAt(0))->GetOrder();
  SetTradePaneOrderOpener(&RecordOpened);
  // No main frame: nothing opens.
  EXPECT_FALSE(data->OpenOrder(5, row));
  EXPECT_TRUE(g_opened.empty());

  auto* frame = new CTestMainFrameHost;  // deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
  CRecordingWnd owner{"owner"};
  // The new owner is a child of the main frame, while the fixture's parent is a top window of its
  // own.
  ASSERT_TRUE(owner.CreateChild(frame, 20, 0, 0, 50, 50));
  CXTPDockingPaneManager manager;
  g_pHoldingManager = &manager;
  SetDockPaneManagerLookup([](CMainFrameHost*) { return g_pHoldingManager; });
  data->SetOwnerWnd(&owner);
  // Hedging answers 0 here: column 5 leaves the copy as it is, and still opens the pane.
  EXPECT_TRUE(data->OpenOrder(5, row));
  ASSERT_EQ(g_opened.size(), 1u);
  EXPECT_EQ(g_opened[0].manager, &manager);
  EXPECT_EQ(g_opened[0].command, 7125u);
  EXPECT_EQ(g_opened[0].flag, 1);
  EXPECT_EQ(g_opened[0].position, -1);
  // Volume, side and symbol are compared with the row to show that the order handed over was not
  // altered on the way.
  EXPECT_EQ(g_opened[0].order.m_nVolume, row->m_nVolume);
  EXPECT_EQ(g_opened[0].order.m_nSide, row->m_nSide);
  EXPECT_EQ(g_opened[0].order.m_strSymbol, "2330");
  // No order, nothing.
  EXPECT_FALSE(data->OpenOrder(1, nullptr));
  // Still the one from before: the call without an order did not reach the opener.
  EXPECT_EQ(g_opened.size(), 1u);
  // The child is closed before its frame, while both window objects still exist.
  owner.DestroyWindow();
  frame->DestroyWindow();
}

}  // namespace
