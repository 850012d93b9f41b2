// The option board on a page over the simulated market: the page makes it by class name, it
// loads the index options' chain, groups it into its two months, subscribes the rows it shows,
// centres the at-the-money strike, pages by itself when asked, and hands a double-clicked quote
// to the main frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "qo/marketdata/StockMgr.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qo/pane/PageWindowFixture.h"
#include "qo/pane/PaneFrame.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"

namespace {

using namespace pagewnd_test;

// A main frame that records what the board hands to the trade pane.
class CHandOffFrame : public CRecordingMainFrame {
 public:
  int SendSymbolPriceToPane(CStockKey* pKey, int nField, BOOL bQuery, int nExtra) override {
    std::string id;
    if (pKey) pKey->GetID(id);
    if (!bQuery) handed.push_back({id, nField});
    return 1;
  }
  std::vector<std::pair<std::string, int>> handed;
};

class OptionPaneWndTest : public PageWindowTest {
 protected:
  void SetUp() override {
    PageWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // The board's frame records the hand-off: replace the fixture's frame with one that does.
    m_pFrame->DestroyWindow();
    PumpPosted();
    auto* frame = new CHandOffFrame;
    m_pHandOff = frame;
    m_pFrame = frame;
    m_pFrame->SetFrameIndex(1);
    ASSERT_TRUE(m_pFrame->LoadFrame(2, 0x00CF8000, nullptr, nullptr));
    m_hFrame = m_pFrame->GetSafeHwnd();
    // Room for fewer rows than a month's 21 strikes.
    m_pFrame->MoveWindow(0, 0, 1000, 420);
    m_pFrame->ShowWindow(SW_SHOW);

    const std::filesystem::path base = PrepareSimMarket();
    m_engineWnd.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 40, 40));
    m_engine = true;
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, m_engineWnd.GetSafeHwnd()));
    ASSERT_TRUE(m_hub.Start("optionboard"));
  }
  void TearDown() override {
    if (::IsWindow(m_hFrame)) m_pFrame->DestroyWindow();
    PumpPosted();
    m_hub.Stop();
    if (m_engine) {
      qoStockFini();
      StopSimEngine();
      m_engineWnd.DestroyWindow();
      CMVObjModule::Instance().ResetForTests();
    }
    PageWindowTest::TearDown();
  }

  // A page whose one pane is the option board with these settings.
  void OpenBoard(int nCycleMode) {
    auto set = MakeSet(1);
    CPaneRecord* record = set->GetPage(0)->GetAreaEntry(0)->m_records[0].get();
    record->SetMode(COptionModeData::kModeId);
    auto* settings = new COptionModeData;
    settings->SetCycleMode(nCycleMode);
    settings->ApplyDefaults();
    record->SetModeData(settings, COptionModeData::kModeId);
    m_pDoc = OpenPage(*set);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = PageViewOf(m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    m_pBoard = DYNAMIC_DOWNCAST(COptionPaneWnd, m_pView->GetPaneFrame(0)->GetPane());
    ASSERT_NE(m_pBoard, nullptr) << "the page makes pane type 6 by its class name";
    PumpPosted();
  }

  CRecordingWnd m_engineWnd{"engine"};
  bool m_engine = false;
  CScratchHub m_hub;
  CHandOffFrame* m_pHandOff = nullptr;
  CqoDoc* m_pDoc = nullptr;
  CPageViewWnd* m_pView = nullptr;
  COptionPaneWnd* m_pBoard = nullptr;
};

TEST_F(OptionPaneWndTest, LoadsTheChainIntoMonthsAndCentresOnTheMoney) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  EXPECT_EQ(m_pBoard->GetSpotID(), "TSE.TW") << "the product's underlying";
  ASSERT_EQ(m_pBoard->GetMonthGroups().size(), 2u);
  CQOCustomizeComboBox& combo = m_pBoard->GetSeriesCombo();
  ASSERT_EQ(combo.GetCount(), 2);
  std::string first, second;
  combo.GetLBText(0, first);
  combo.GetLBText(1, second);
  EXPECT_EQ(first, "2026/12");
  EXPECT_EQ(second, "2027/01");
  EXPECT_EQ(combo.GetCurSel(), 0) << "the first monthly series";

  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  ASSERT_EQ(series->calls.size(), 21u) << "strikes 21500 to 23500, 100 apart";
  ASSERT_EQ(series->puts.size(), 21u);
  for (size_t i = 0; i < series->calls.size(); ++i) {
    EXPECT_EQ(std::atoi(series->calls[i]->attr.strike), 21500 + 100 * static_cast<int>(i));
    EXPECT_STREQ(series->calls[i]->attr.strike, series->puts[i]->attr.strike) << "row " << i;
    EXPECT_TRUE(series->calls[i]->attr.isCall);
    EXPECT_FALSE(series->puts[i]->attr.isCall);
  }

  const int visible = m_pBoard->GetVisibleRows();
  ASSERT_GT(visible, 0);
  ASSERT_LT(visible, 21) << "the test's window shows part of the chain";
  EXPECT_TRUE(m_pBoard->GetScrollBar().IsWindowVisible());
  // The row nearest the index's price, in the middle of the rows shown.
  const double spot = m_pBoard->GetSpotPrice();
  ASSERT_GT(spot, 20000);
  const int atm = m_pBoard->FindAtTheMoneyRow();
  ASSERT_GE(atm, 0);
  for (size_t i = 0; i < series->calls.size(); ++i)
    EXPECT_LE(std::abs(spot - (21500 + 100 * atm)), std::abs(spot - (21500 + 100.0 * i)) + 1);
  EXPECT_TRUE(m_pBoard->IsAtmCentred());
  EXPECT_EQ(series->firstRow, optionseries::CentredFirstRow(atm, visible, 21));
  EXPECT_EQ(m_pBoard->GetMiddleText(series->firstRow),
            std::to_string(21500 + 100 * series->firstRow));

  // The visible rows' calls, then their puts, are what the board subscribes.
  const std::string subscribed = m_pBoard->GetVisibleSymbols();
  std::string expected;
  for (int r = 0; r < visible; ++r)
    expected += std::string(r ? "," : "") + series->calls[series->firstRow + r]->symbolId;
  for (int r = 0; r < visible; ++r)
    expected += std::string(",") + series->puts[series->firstRow + r]->symbolId;
  EXPECT_EQ(subscribed, expected);

  // The underlying's strip names the index with its price.
  EXPECT_NE(m_pBoard->GetStripText("TSE.TW").find("加權指數"), std::string::npos)
      << m_pBoard->GetStripText("TSE.TW");
  EXPECT_FALSE(m_pBoard->GetSpotStripRect().IsRectEmpty());
  EXPECT_NE(m_pBoard->GetRelatedKey(), nullptr) << "the near-month future of the product";

  // The second month keeps its own rows.
  combo.SetCurSel(1);
  m_pBoard->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kSeriesComboId, CBN_SELENDOK),
                        reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
  ASSERT_NE(m_pBoard->GetSeries(), nullptr);
  EXPECT_EQ(m_pBoard->GetSeries()->label, "2027/01");
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetActiveItem(), "1,2027/01");
  EXPECT_EQ(std::string(m_pBoard->GetSeries()->calls.front()->symbolId), "TXO21500A7.TF");
}

TEST_F(OptionPaneWndTest, PagesByItselfWhenCycling) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(1));
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->firstRow, 0) << "a cycling board is not centred";
  EXPECT_EQ(m_pBoard->GetCycleButton().GetCheck(), BST_CHECKED);
  const int visible = m_pBoard->GetVisibleRows();
  ASSERT_GT(visible, 0);
  ASSERT_TRUE(m_pBoard->PageRows());
  EXPECT_EQ(m_pBoard->GetSeries()->firstRow, optionseries::NextPageFirstRow(0, visible, 21));
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetScrollPosInfo(),
            "1,2026/12," + std::to_string(m_pBoard->GetSeries()->firstRow));
}

TEST_F(OptionPaneWndTest, DoubleClickOnAPriceHandsTheContractToTheTradePane) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  COptionGridWnd& puts = m_pBoard->GetPutGrid();
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  RECT cell;
  ASSERT_TRUE(puts.GetCellRect(1, 2, cell)) << "the third column of the second row shows";
  puts.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(cell.left + 2, cell.top + 2));
  ASSERT_EQ(m_pHandOff->handed.size(), 1u);
  EXPECT_EQ(m_pHandOff->handed[0].first, series->puts[series->firstRow + 1]->symbolId);
  EXPECT_EQ(m_pHandOff->handed[0].second, 48) << "the third of the default columns";
}

}  // namespace
