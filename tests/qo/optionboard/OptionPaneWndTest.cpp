// The option board on a page over the simulated market: the page makes it by class name, it
// loads the index options' chain, groups it into its two months, subscribes the rows it shows,
// centres the at-the-money strike, pages by itself when asked, and hands a double-clicked quote
// to the main frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "qo/base/Messages.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/optionboard/OptCallPutContractWnd.h"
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

    const std::filesystem::path base = PrepareSimMarket(m_speed);
    // The engine's notices go to the board as the hub forwards them; what it answered is kept.
    m_engineWnd.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM w, LPARAM l, LRESULT* r) {
      if (msg != WM_MV_NOTIFY) return false;
      // The payload is copied out of the engine's ring, as the hub does.
      BYTE record[MV_NOTIFY_DATA_SIZE] = {};
      int type = -1;
      MVGetNotify(static_cast<int>(l), record, &type);
      const bool got = type == static_cast<int>(w);
      if (got && m_forward && m_pBoard && ::IsWindow(m_pBoard->GetSafeHwnd())) {
        const CDataNotice notice(type, record);
        const LRESULT handled =
            m_pBoard->SendMessage(msg, w, reinterpret_cast<LPARAM>(static_cast<void*>(record)));
        if (w == MVS_SymbolChange || w == MVS_SymbolTick) answers.push_back({notice.Symbol(), handled});
      }
      *r = 0;
      return true;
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
  void OpenBoard(int nCycleMode, int nShowType = 1, int nSeriesType = 1) {
    auto set = MakeSet(2);  // the board on the first page, a second page to switch to
    CPaneRecord* record = set->GetPage(0)->GetAreaEntry(0)->m_records[0].get();
    record->SetMode(COptionModeData::kModeId);
    auto* settings = new COptionModeData;
    settings->SetCycleMode(nCycleMode);
    settings->m_nShowType = nShowType;
    settings->SetType(nSeriesType);
    settings->ApplyDefaults();
    settings->m_nShowQuote = m_showQuote;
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
  int m_speed = 1;
  int m_showQuote = 0;
  bool m_forward = false;
  std::vector<std::pair<std::string, LRESULT>> answers;  // symbol notices and the board's answer
  CScratchHub m_hub;
  CHandOffFrame* m_pHandOff = nullptr;
  CqoDoc* m_pDoc = nullptr;
  CPageViewWnd* m_pView = nullptr;
  COptionPaneWnd* m_pBoard = nullptr;
};

TEST_F(OptionPaneWndTest, LoadsTheChainIntoMonthsAndCentresOnTheMoney) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  EXPECT_EQ(m_pBoard->GetSpotID(), "TSE.TW") << "the product's underlying";
  std::string related;
  ASSERT_TRUE(m_pBoard->GetOptionModeData()->GetRelatedSymbolID(related));
  EXPECT_EQ(related, "TSE.TW") << "relation kind 3 of the product";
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

  // The hot squares' tips name the row's contracts.
  std::string tip;
  m_pBoard->GetToolTip().GetText(tip, m_pBoard, 200);
  EXPECT_EQ(tip.rfind(series->puts[series->firstRow]->symbolId, 0), 0u) << tip;
  EXPECT_NE(tip.find(", "), std::string::npos) << "with the contract's name: " << tip;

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

  // The paging timer turns the page; on a page that is not shown it does nothing.
  const int before = m_pBoard->GetSeries()->firstRow;
  m_pBoard->SendMessage(WM_TIMER, COptionPaneWnd::kPagingTimer, 0);
  const int turned = m_pBoard->GetSeries()->firstRow;
  EXPECT_EQ(turned, optionseries::NextPageFirstRow(before, visible, 21));
  ASSERT_EQ(m_pView->SwitchPage(0, 1), 1);
  PumpPosted();
  m_pBoard->SendMessage(WM_TIMER, COptionPaneWnd::kPagingTimer, 0);
  EXPECT_EQ(m_pBoard->GetSeries()->firstRow, turned) << "not on the page shown";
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

// A board whose product lacks one put (the engine's list without TXO22000X6.TF), with its own
// settings record, in the main frame.
class CBoardWithoutAPut : public COptionPaneWnd {
 public:
  CBoardWithoutAPut() { m_record.SetModeData(new COptionModeData, COptionModeData::kModeId); }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }

 protected:
  BOOL ReadContractIDs(const std::string& productId, std::vector<std::string>& out) override {
    const BOOL ok = COptionPaneWnd::ReadContractIDs(productId, out);
    out.erase(std::remove(out.begin(), out.end(), "TXO22000X6.TF"), out.end());
    return ok;
  }

 private:
  mutable CPaneRecord m_record;
};

TEST_F(OptionPaneWndTest, AStrikeWithoutAPutShowsAnEmptyRowThatHandsNothingOff) {
  auto* board = new CBoardWithoutAPut;
  auto* settings = DYNAMIC_DOWNCAST(
      COptionModeData, board->GetPaneRecord()->GetModeData(COptionModeData::kModeId));
  settings->SetCycleMode(0);
  settings->ApplyDefaults();
  ASSERT_TRUE(board->CreateEx(0, nullptr, "board", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 330),
                              m_pFrame, 0));
  m_pBoard = board;
  board->SetNeedUpdate();
  PumpPosted();
  const OptionSeries* series = board->GetSeries();
  ASSERT_NE(series, nullptr);
  ASSERT_EQ(series->calls.size(), 21u);
  ASSERT_EQ(series->puts.size(), 21u) << "the lone call is paired with a placeholder";
  constexpr int kRow = 5;  // strike 22000
  EXPECT_STREQ(series->calls[kRow]->attr.strike, "22000");
  EXPECT_TRUE(series->puts[kRow]->IsPlaceholder());
  EXPECT_STREQ(series->puts[kRow + 1]->symbolId, "TXO22100X6.TF") << "the rows stay aligned";

  // Shown as the first visible row: the put grid's row hands nothing off, the call grid's does.
  board->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, kRow), 0);
  ASSERT_EQ(board->GetSeries()->firstRow, kRow);
  RECT cell;
  ASSERT_TRUE(board->GetPutGrid().GetCellRect(0, 2, cell));
  board->GetPutGrid().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(cell.left + 2, cell.top + 2));
  EXPECT_TRUE(m_pHandOff->handed.empty());
  ASSERT_TRUE(board->GetCallGrid().GetCellRect(0, 2, cell));
  board->GetCallGrid().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(cell.left + 2, cell.top + 2));
  ASSERT_EQ(m_pHandOff->handed.size(), 1u);
  EXPECT_EQ(m_pHandOff->handed[0].first, "TXO22000L6.TF");
  board->DestroyWindow();
  m_pBoard = nullptr;
}

class OptionPaneLiveTest : public OptionPaneWndTest {
 protected:
  void SetUp() override {
    m_speed = kLiveSpeed;
    OptionPaneWndTest::SetUp();
  }
};

TEST_F(OptionPaneLiveTest, QuoteNoticesOfTheRowsShownAreTakenAndOthersLeftAlone) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  std::set<std::string> shown;
  for (int r = series->firstRow; r < series->firstRow + m_pBoard->GetVisibleRows(); ++r) {
    shown.insert(series->calls[r]->symbolId);
    shown.insert(series->puts[r]->symbolId);
  }
  m_forward = true;
  // A notice of a contract on screen is the board's, and so is one of the index its strip shows.
  auto answered = [&](auto pick) {
    return std::any_of(answers.begin(), answers.end(),
                       [&](const auto& a) { return pick(a.first) && a.second != 0; });
  };
  EXPECT_TRUE(PumpUntil([&] { return answered([&](const std::string& s) { return shown.count(s) > 0; }); },
                        60000))
      << answers.size() << " notices";
  EXPECT_TRUE(PumpUntil([&] { return answered([](const std::string& s) { return s == "TSE.TW"; }); },
                        60000));
  m_forward = false;
}

TEST_F(OptionPaneWndTest, WhenAllRowsFitTheScrollBarAndTheCycleSwitchGo) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(1));
  EXPECT_TRUE(m_pBoard->GetScrollBar().IsWindowVisible());
  EXPECT_TRUE(m_pBoard->GetCycleButton().IsWindowVisible());
  m_pFrame->MoveWindow(0, 0, 1000, 1000);
  PumpPosted();
  ASSERT_GE(m_pBoard->GetVisibleRows(), 21) << "a taller frame holds every strike";
  EXPECT_FALSE(m_pBoard->GetScrollBar().IsWindowVisible());
  EXPECT_FALSE(m_pBoard->GetCycleButton().IsWindowVisible());
  EXPECT_FALSE(m_pBoard->GetCycleButton().IsWindowEnabled());
  EXPECT_EQ(m_pBoard->GetCycleButton().GetCheck(), BST_UNCHECKED);
  EXPECT_FALSE(m_pBoard->PageRows()) << "nothing to page through";
}

TEST_F(OptionPaneWndTest, AClickOnARowsPutSquareTakesTheRowsCallAndPut) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  ASSERT_GT(m_pBoard->GetPutHotAreas().size(), 2u);
  const CRect square = m_pBoard->GetPutHotAreas()[2].rect;
  m_pBoard->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(square.CenterPoint().x, square.CenterPoint().y));
  COptionModeData* settings = m_pBoard->GetOptionModeData();
  EXPECT_EQ(settings->GetCallProdID(), series->calls[series->firstRow + 2]->symbolId);
  EXPECT_EQ(settings->GetPutProdID(), series->puts[series->firstRow + 2]->symbolId);

  // A call square of a T board takes the call alone.
  const CRect call = m_pBoard->GetCallHotAreas()[0].rect;
  m_pBoard->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(call.CenterPoint().x, call.CenterPoint().y));
  EXPECT_EQ(settings->GetCallProdID(), series->calls[series->firstRow]->symbolId);
  EXPECT_EQ(settings->GetPutProdID(), "");
}

TEST_F(OptionPaneWndTest, ASeriesByStrikeRunsTheMonthsDown) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0, 1, 2));
  CQOCustomizeComboBox& combo = m_pBoard->GetSeriesCombo();
  ASSERT_EQ(combo.GetCount(), 21) << "one entry per strike";
  std::string first;
  combo.GetLBText(0, first);
  EXPECT_EQ(first, "21500");
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  ASSERT_EQ(series->calls.size(), 2u) << "December and January";
  EXPECT_EQ(m_pBoard->GetMiddleText(0), "2026/12");
  EXPECT_EQ(m_pBoard->GetMiddleText(1), "2027/01");
  EXPECT_EQ(std::string(series->puts[1]->symbolId), "TXO21500M7.TF");
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetActiveItem(), "2,21500");
}

TEST(OptionPaneSplitTest, TheTBoardSharesItsWidthWithTheMiddleColumn) {
  // 300 pixels, a middle of 61: halves without the arbitrage band, a third for the calls with it.
  struct Case {
    bool arbitrage;
    int call, middle, put;
  } const cases[] = {{false, 119, 62, 119}, {true, 79, 61, 160}};
  for (const Case& c : cases) {
    COptionPaneWnd board;
    board.SetArbitrageForTest(c.arbitrage);
    CRect call, put;
    board.SplitTBoard(CRect(10, 5, 310, 105), 61, call, put);
    EXPECT_EQ(call, CRect(10, 5, 10 + c.call, 105)) << c.arbitrage;
    EXPECT_EQ(board.GetMiddleRect(), CRect(call.right, 5, call.right + c.middle, 105));
    EXPECT_EQ(put, CRect(board.GetMiddleRect().right, 5, 310, 105));
    EXPECT_EQ(put.Width(), c.put);
  }
}

TEST_F(OptionPaneWndTest, OneSidedBoardsKeepTheMiddleAtTheLeftAndOneSidesHotAreas) {
  // Show type 2 calls only, 3 puts only: the middle column at the grid area's left edge, the
  // shown side's hot squares at the right end of each middle cell.
  for (int showType : {1, 2, 3}) {
    SCOPED_TRACE(showType);
    ASSERT_NO_FATAL_FAILURE(OpenBoard(0, showType));
    const CRect middle = m_pBoard->GetMiddleRect();
    const int rows = m_pBoard->GetVisibleRows();
    ASSERT_GT(rows, 0);
    const auto& calls = m_pBoard->GetCallHotAreas();
    const auto& puts = m_pBoard->GetPutHotAreas();
    if (showType == 1) {
      ASSERT_EQ(static_cast<int>(calls.size()), rows);
      ASSERT_EQ(static_cast<int>(puts.size()), rows);
      EXPECT_EQ(calls[0].rect.left, middle.left);
      EXPECT_EQ(puts[0].rect.right, middle.right);
      EXPECT_EQ(puts[0].id, 200);
      EXPECT_TRUE(m_pBoard->GetPutGrid().IsWindowVisible());
    } else {
      CRect client;
      m_pBoard->GetClientRect(&client);
      EXPECT_LE(middle.left, client.left + 3) << "the middle column stands at the left";
      const auto& shown = showType == 2 ? calls : puts;
      EXPECT_TRUE((showType == 2 ? puts : calls).empty());
      ASSERT_EQ(static_cast<int>(shown.size()), rows);
      EXPECT_EQ(shown[1].rect.right, middle.right);
      EXPECT_EQ(shown[1].id, (showType == 2 ? 100 : 200) + 1);
      EXPECT_FALSE((showType == 2 ? m_pBoard->GetPutGrid() : m_pBoard->GetCallGrid())
                       .IsWindowVisible());
    }
    m_pDoc->OnCloseDocument();
    PumpPosted();
  }
}

}  // namespace

namespace {

std::string KeyID(CStockKey* key) {
  std::string id;
  if (key) key->GetID(id);
  return id;
}

TEST_F(OptionPaneWndTest, WithTheQuotesShownAStrikeOfACallBoardGoesToTheContractWindow) {
  m_showQuote = 1;
  m_pFrame->MoveWindow(0, 0, 1000, 900);
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0, 2));
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  COptCallPutContractWnd* contract = m_pBoard->GetContractWnd();
  ASSERT_NE(contract, nullptr);
  ASSERT_TRUE(::IsWindow(contract->GetSafeHwnd()));
  EXPECT_EQ(m_pBoard->GetPutQuotePane(), nullptr) << "a call board has no put pane";
  // The band below the separator: the call side two thirds, the contract window the rest.
  const CRect& band = m_pBoard->GetContractBandRect();
  EXPECT_FALSE(band.IsRectEmpty());
  EXPECT_GT(band.top, m_pBoard->GetSeparatorRect().top);
  EXPECT_LE(m_pBoard->GetContentRect().bottom, m_pBoard->GetSeparatorRect().top);

  // A call board's squares stand at the right end of the middle cells.
  ASSERT_GT(m_pBoard->GetCallHotAreas().size(), 3u);
  const CRect square = m_pBoard->GetCallHotAreas()[3].rect;
  m_pBoard->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(square.CenterPoint().x, square.CenterPoint().y));
  const std::string call = series->calls[series->firstRow + 3]->symbolId;
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetCallProdID(), call);
  EXPECT_EQ(KeyID(contract->GetCallKey()), call);
}

TEST_F(OptionPaneWndTest, AfterAReloadAStoredPutOfAnotherProductMakesWayForTheSeriesFirstPut) {
  m_showQuote = 1;
  // Room for several rows above the band.
  m_pFrame->MoveWindow(0, 0, 1000, 900);
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  COptionModeData* settings = m_pBoard->GetOptionModeData();
  const std::string call = series->calls[series->firstRow + 1]->symbolId;
  settings->SetCallProdID(call);
  settings->SetPutProdID("ZZOTHER.XX");
  m_pBoard->SetNeedUpdate();
  series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  const auto first = std::find_if(series->puts.begin(), series->puts.end(),
                                  [](const OptionContract* c) { return !c->IsPlaceholder(); });
  ASSERT_NE(first, series->puts.end());
  EXPECT_EQ(settings->GetCallProdID(), call) << "the product's call is kept";
  EXPECT_EQ(settings->GetPutProdID(), (*first)->symbolId);
  ASSERT_NE(m_pBoard->GetContractWnd(), nullptr);
  EXPECT_EQ(KeyID(m_pBoard->GetContractWnd()->GetCallKey()), call);
  EXPECT_EQ(KeyID(m_pBoard->GetContractWnd()->GetPutKey()), (*first)->symbolId);
}

}  // namespace

// Show type 4: the spread grid in place of the chain's grids, its rows pairing the series'
// strikes a gap apart, the radio buttons and the gap choosing the legs, and back to the T board.
TEST_F(OptionPaneWndTest, TheSpreadViewPairsStrikesAGapApartAndFollowsItsControls) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0, 4));
  COptionSpreadGridWnd* grid = m_pBoard->GetSpreadGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->IsWindowVisible());
  EXPECT_FALSE(m_pBoard->GetCallGrid().IsWindowVisible());
  EXPECT_FALSE(m_pBoard->GetPutGrid().IsWindowVisible());
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  const std::vector<SpreadRow>& rows = m_pBoard->GetSpreadRows();
  ASSERT_EQ(static_cast<int>(rows.size()), series->RowCount() - 1) << "gap 1";
  EXPECT_EQ(rows[0].legs[0], series->calls[0]->symbolId);
  EXPECT_EQ(rows[0].legs[1], series->calls[1]->symbolId);
  EXPECT_LT(std::atof(rows[0].legs[2].c_str()), std::atof(rows[0].legs[3].c_str()))
      << "strikes run upwards";
  EXPECT_EQ(grid->GetRows().size(), rows.size());
  // The rows shown are subscribed, legs of both ends, and figured.
  const int first = series->firstRow;
  ASSERT_GT(m_pBoard->GetVisibleRows(), 0);
  const std::string& legs = m_pBoard->GetVisibleSymbols();
  EXPECT_NE(legs.find(rows[first].legs[1]), std::string::npos) << legs;
  EXPECT_EQ(rows[first].cells.size(), 12u);
  EXPECT_FALSE(rows[first].cells[8].text.empty()) << "the bought leg's strike";
  EXPECT_EQ(rows[first].cells[8].text, rows[first].legs[2]);
  // Scrolled a page: the rows that come into view are subscribed and figured, and the grid
  // shows them from its first row.
  m_pBoard->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  const int moved = m_pBoard->GetSeries()->firstRow;
  ASSERT_GT(moved, first);
  EXPECT_EQ(grid->GetFirstRow(), moved);
  EXPECT_EQ(m_pBoard->GetSpreadRows()[static_cast<size_t>(moved)].cells[9].text,
            m_pBoard->GetSpreadRows()[static_cast<size_t>(moved)].legs[3]);
  EXPECT_NE(m_pBoard->GetVisibleSymbols().find(rows[static_cast<size_t>(moved)].legs[0]),
            std::string::npos);
  EXPECT_EQ(m_pBoard->GetVisibleSymbols().find(rows[static_cast<size_t>(first)].legs[0]),
            std::string::npos)
      << "the rows scrolled away are let go";
  // The strip: the gap combo at 1, the buttons shown, the series selectors of the T board gone.
  EXPECT_EQ(m_pBoard->GetPriceGapCombo().GetCurSel(), 0);
  EXPECT_FALSE(m_pBoard->GetSeriesCombo().IsWindowVisible());
  ASSERT_NE(m_pBoard->GetSpreadCombo(), nullptr);
  EXPECT_EQ(m_pBoard->GetSpreadCombo()->GetCurSel(), m_pBoard->GetSeriesCombo().GetCurSel());
  EXPECT_FALSE(m_pBoard->GetSpreadSelectorRect().IsRectEmpty());

  // The puts and the selling spread (1107, 1109): type 4 on the put rows.
  auto click = [&](UINT id) {
    CWnd* button = m_pBoard->GetDlgItem(id);
    ASSERT_NE(button, nullptr);
    button->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    m_pBoard->GetDlgItem(id % 2 ? id - 1 : id + 1)->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
    m_pBoard->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
  };
  click(COptionPaneWnd::kFirstRadioId + 1);
  click(COptionPaneWnd::kFirstRadioId + 3);
  EXPECT_EQ(m_pBoard->GetSpreadQuoteType(), 4);
  EXPECT_EQ(m_pBoard->GetOptionModeData()->m_nSpreadQuoteType, 4);
  ASSERT_FALSE(m_pBoard->GetSpreadRows().empty());
  EXPECT_EQ(m_pBoard->GetSpreadRows()[0].legs[0], series->puts[0]->symbolId);
  // Type 4 buys the second leg: its strike stands in column 8.
  const SpreadRow& put = m_pBoard->GetSpreadRows()[static_cast<size_t>(series->firstRow)];
  EXPECT_EQ(put.cells[8].text, put.legs[3]);

  // A gap of 3, stored in the settings.
  CQOCustomizeComboBox& gap = m_pBoard->GetPriceGapCombo();
  gap.SetCurSel(2);
  m_pBoard->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kPriceGapComboId, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(gap.GetSafeHwnd()));
  EXPECT_EQ(static_cast<int>(m_pBoard->GetSpreadRows().size()), series->RowCount() - 3);
  EXPECT_EQ(m_pBoard->GetSpreadRows()[0].legs[1], series->puts[3]->symbolId);
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetPriceGapInfo(), "3");

  // The header's series combo: its choice comes to the grid, which hands it to the board; the
  // other month's puts make the rows.
  CQOCustomizeComboBox* months = m_pBoard->GetSpreadCombo();
  ASSERT_EQ(months->GetCount(), 2);
  const int other = 1 - months->GetCurSel();
  const std::string before = m_pBoard->GetSpreadRows()[0].legs[0];
  months->SetCurSel(other);
  grid->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kSpreadComboId, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(months->GetSafeHwnd()));
  EXPECT_EQ(m_pBoard->GetSeriesCombo().GetCurSel(), other);
  const OptionSeries* month = m_pBoard->GetSeries();
  ASSERT_NE(month, nullptr);
  ASSERT_FALSE(m_pBoard->GetSpreadRows().empty());
  EXPECT_EQ(m_pBoard->GetSpreadRows()[0].legs[0], month->puts[0]->symbolId);
  EXPECT_NE(m_pBoard->GetSpreadRows()[0].legs[0], before);

  // The data reloaded (1541): the cells are emptied, then the rows come back with their legs.
  const std::string firstLeg = m_pBoard->GetSpreadRows()[0].legs[0];
  m_pBoard->SendMessage(QOM_RELOAD_DATA, 0, 0);
  ASSERT_FALSE(m_pBoard->GetSpreadRows().empty());
  const SpreadRow& reloaded = m_pBoard->GetSpreadRows()[static_cast<size_t>(month->firstRow)];
  EXPECT_EQ(m_pBoard->GetSpreadRows()[0].legs[0], firstLeg);
  EXPECT_EQ(reloaded.cells[8].text, reloaded.legs[3]) << "the bought leg's strike again";
  EXPECT_EQ(static_cast<int>(m_pBoard->GetSpreadRows().size()), month->RowCount() - 3);

  // Back to the T board: the spread grid and its strip go.
  m_pBoard->GetOptionModeData()->m_nShowType = 1;
  m_pBoard->SetNeedUpdate();
  PumpPosted();
  EXPECT_EQ(m_pBoard->GetSpreadGrid(), nullptr);
  EXPECT_TRUE(m_pBoard->GetCallGrid().IsWindowVisible());
  EXPECT_FALSE(gap.IsWindowVisible());
  EXPECT_TRUE(m_pBoard->GetSpreadSelectorRect().IsRectEmpty());
}

// A leg's notice recalculates its rows with the changed cells marked.
TEST_F(OptionPaneLiveTest, ASpreadLegsNoticeMarksTheChangedFigures) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0, 4));
  ASSERT_NE(m_pBoard->GetSpreadGrid(), nullptr);
  m_forward = true;
  auto marked = [&] {
    for (const SpreadRow& row : m_pBoard->GetSpreadGrid()->GetRows())
      for (const SpreadCell& cell : row.cells)
        if (cell.changed) return true;
    return false;
  };
  EXPECT_TRUE(PumpUntil(marked, 60000)) << answers.size() << " notices";
  m_forward = false;
}

// A spread grid wider than the board: the column arrows at the header's right end, the left one
// disabled until a click on the right one scrolls a column.
TEST_F(OptionPaneWndTest, ANarrowSpreadViewScrollsItsColumnsByTheArrows) {
  m_pFrame->MoveWindow(0, 0, 560, 420);
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0, 4));
  COptionSpreadGridWnd* grid = m_pBoard->GetSpreadGrid();
  ASSERT_NE(grid, nullptr);
  CWnd* right = m_pBoard->GetDlgItem(COptionPaneWnd::kFirstArrowId);
  CWnd* left = m_pBoard->GetDlgItem(COptionPaneWnd::kFirstArrowId + 2);
  ASSERT_NE(right, nullptr);
  ASSERT_NE(left, nullptr);
  ASSERT_TRUE(right->IsWindowVisible()) << "the columns do not fit";
  EXPECT_TRUE(right->IsWindowEnabled());
  EXPECT_TRUE(left->IsWindowVisible());
  EXPECT_FALSE(left->IsWindowEnabled()) << "column 0 is shown whole";
  EXPECT_FALSE(m_pBoard->GetDlgItem(COptionPaneWnd::kFirstArrowId + 1)->IsWindowVisible());
  m_pBoard->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kFirstArrowId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(right->GetSafeHwnd()));
  EXPECT_EQ(grid->GetScrollColumn(), 1);
  EXPECT_TRUE(left->IsWindowEnabled());
  // The row scroll bar starts below the header, clear of the arrows.
  CRect bar, arrow;
  m_pBoard->GetScrollBar().GetWindowRect(&bar);
  left->GetWindowRect(&arrow);
  EXPECT_TRUE(m_pBoard->GetScrollBar().IsWindowVisible());
  EXPECT_GE(bar.top, arrow.bottom);
  // Back to the T board: the arrows go with the spread grid.
  m_pBoard->GetOptionModeData()->m_nShowType = 1;
  m_pBoard->SetNeedUpdate();
  EXPECT_FALSE(right->IsWindowVisible());
  EXPECT_FALSE(left->IsWindowVisible());
}
