// The option board on a page over the simulated market: the page makes it by class name, it
// loads the index options' chain, groups it into its two months, subscribes the rows it shows,
// centres the at-the-money strike, pages by itself when asked, and hands a double-clicked quote
// to the main frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "feed/Fields.h"
#include "qo/base/Messages.h"
#include "qo/base/QovCommands.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/optionboard/OptCallPutContractWnd.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionBoardColumns.h"
#include "qo/optionboard/OptionModeSheet.h"
#include "qo/optionboard/OptionQuoteBand.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qo/pane/PageWindowFixture.h"
#include "qo/pane/PaneFrame.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/services/SysParam.h"
#include "QOVProxy/QOVProxy.h"
#include "win/Module.h"
#include "win/ModalHook.h"
#include "win/MessageBox.h"
#include "win/Dc.h"
#include "qoStock/StockKey.h"
#include "qoTrade/Order.h"
#include "server/MVObj2/MVObjModule.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"

namespace {

using namespace pagewnd_test;

// A main frame that records what the board hands to the trade pane.
class CHandOffFrame : public CRecordingMainFrame {
 public:
  // The key commands posted (51 opens a symbol's detail page).
  BOOL PostKeyCommand(int nCode, const std::string& text) override {
    keyCommands.push_back({nCode, text});
    return TRUE;
  }
  std::vector<std::pair<int, std::string>> keyCommands;
  // The symbols the page handed to the symbol box.
  void PutSymbolText(const std::string& text, int, int, int) override {
    symbolTexts.push_back(text);
  }
  std::vector<std::string> symbolTexts;
  int SendSymbolPriceToPane(CStockKey* pKey, int nField, BOOL bQuery, int nExtra) override {
    std::string id;
    if (pKey) pKey->GetID(id);
    if (!bQuery) handed.push_back({id, nField});
    return 1;
  }
  std::vector<std::pair<std::string, int>> handed;
  // The arbitrage baskets handed over: the cell's field and text and copies of the orders.
  struct Basket {
    int field = 0;
    std::string text;
    std::vector<COrder> orders;
  };
  int SendSpreadToTradePane(CStockKey* pKey, int nField, BOOL bQuery, const std::string& text,
                            std::vector<COrder*>* pOrders) override {
    if (bQuery) return 1;
    Basket basket{nField, text, {}};
    if (pOrders) {
      for (COrder* order : *pOrders) {
        basket.orders.push_back(*order);
        delete order;
      }
      pOrders->clear();
    }
    baskets.push_back(basket);
    return 1;
  }
  std::vector<Basket> baskets;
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
        if (w == MVS_SymbolChange || w == MVS_SymbolTick)
          answers.push_back({notice.Symbol(), handled});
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

  // A press and a release of the left button at a point of the board.
  void Click(CPoint point) { Click(point, point); }
  void Click(CPoint down, CPoint up) {
    m_pBoard->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    m_pBoard->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
  }

  // A page whose one pane is the option board with these settings.
  // A board of a test's own class, on its own pane record: without cycling, of the show type.
  void OpenOwnBoard(COptionPaneWnd* board, int nShowType = 1) {
    auto* settings = DYNAMIC_DOWNCAST(
        COptionModeData, board->GetPaneRecord()->GetModeData(COptionModeData::kModeId));
    settings->SetCycleMode(0);
    settings->ApplyDefaults();
    settings->m_nShowType = nShowType;
    ASSERT_TRUE(board->CreateEx(0, nullptr, "board", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 330),
                                m_pFrame, 0));
    m_pBoard = board;
    board->SetNeedUpdate();
    PumpPosted();
  }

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
    settings->m_nShowArbitrage = m_showArbitrage;
    if (!m_titles.empty()) settings->SetTitleIDs(m_titles);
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
  int m_showArbitrage = 0;
  std::vector<int> m_titles;  // the settings' columns, the defaults when empty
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
  ASSERT_NO_FATAL_FAILURE(OpenOwnBoard(board));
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
  EXPECT_EQ(board->MiddleCellTexts().at(0), "22000") << "the T board names the call's strike";

  // Puts only: the lone call's row is blank in the middle column.
  board->GetOptionModeData()->m_nShowType = 3;
  board->SetNeedUpdate();
  board->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, kRow), 0);
  ASSERT_EQ(board->GetSeries()->firstRow, kRow);
  const std::vector<std::string> texts = board->MiddleCellTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "");
  EXPECT_EQ(texts[1], "22100");
  board->DestroyWindow();
  m_pBoard = nullptr;
}

// A board whose product lists the electronics options as a linked product, and whose engine can
// be told to answer no chain.
class CBoardWithLinkedProduct : public COptionPaneWnd {
 public:
  CBoardWithLinkedProduct() { m_record.SetModeData(new COptionModeData, COptionModeData::kModeId); }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  bool noChain = false;

 protected:
  BOOL ReadContractIDs(const std::string& productId, std::vector<std::string>& out) override {
    if (noChain) {
      out.clear();
      return FALSE;
    }
    return COptionPaneWnd::ReadContractIDs(productId, out);
  }
  BOOL ReadLinkedProducts(CStockKey* /*pProduct*/, std::string& out) override {
    out = "TEO00.TF";
    return TRUE;
  }

 private:
  mutable CPaneRecord m_record;
};

TEST_F(OptionPaneWndTest, ALinkedProductsContractsJoinTheChainAndNoChainLeavesNoSpreads) {
  auto* board = new CBoardWithLinkedProduct;
  ASSERT_NO_FATAL_FAILURE(OpenOwnBoard(board, 4));
  int linked = 0;
  for (const auto& group : board->GetMonthGroups())
    for (const OptionContract* c : group->calls)
      if (std::string(c->symbolId).rfind("TEO", 0) == 0) ++linked;
  EXPECT_GT(linked, 0) << "the linked product's calls are in the months";
  ASSERT_FALSE(board->GetSpreadRows().empty());

  board->noChain = true;
  EXPECT_FALSE(board->ReloadSeries(TRUE, TRUE, TRUE, FALSE, FALSE));
  EXPECT_EQ(board->GetSeries(), nullptr);
  EXPECT_TRUE(board->GetSpreadRows().empty()) << "no spreads of the chain before";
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
  EXPECT_TRUE(PumpUntil(
      [&] { return answered([&](const std::string& s) { return shown.count(s) > 0; }); }, 60000))
      << answers.size() << " notices";
  EXPECT_TRUE(PumpUntil(
      [&] { return answered([](const std::string& s) { return s == "TSE.TW"; }); }, 60000));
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
  Click(square.CenterPoint());
  COptionModeData* settings = m_pBoard->GetOptionModeData();
  EXPECT_EQ(settings->GetCallProdID(), series->calls[series->firstRow + 2]->symbolId);
  EXPECT_EQ(settings->GetPutProdID(), series->puts[series->firstRow + 2]->symbolId);

  // A call square of a T board takes the call alone.
  const CRect call = m_pBoard->GetCallHotAreas()[0].rect;
  Click(call.CenterPoint());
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

// ---- Scrolling, sorting and the strike areas ----

TEST_F(OptionPaneWndTest, TheWheelAndTheKeysScrollTheRows) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  const int visible = m_pBoard->GetVisibleRows();
  ASSERT_GT(visible, 2);
  ASSERT_LT(visible, 10) << "room for two pages at least";
  m_pBoard->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
  ASSERT_EQ(m_pBoard->GetSeries()->firstRow, 0);
  auto wheel = [&](int delta) {
    m_pBoard->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
    return m_pBoard->GetSeries()->firstRow;
  };
  EXPECT_EQ(wheel(-240), visible) << "one page, not two";
  EXPECT_EQ(wheel(-60), visible) << "not a whole notch";
  EXPECT_EQ(wheel(120), 0);
  auto key = [&](UINT vk) {
    m_pBoard->SendMessage(WM_KEYDOWN, vk, 0);
    return m_pBoard->GetSeries()->firstRow;
  };
  EXPECT_EQ(key(VK_UP), 0) << "not above the first row";
  EXPECT_EQ(key(VK_DOWN), 1);
  EXPECT_EQ(key(VK_NEXT), 1 + visible);
  EXPECT_EQ(key(VK_PRIOR), 1);
  for (int i = 0; i < 5; ++i) key(VK_NEXT);
  EXPECT_EQ(m_pBoard->GetSeries()->firstRow, 21 - visible) << "the last page is a full one";
  EXPECT_EQ(key(VK_DOWN), 21 - visible);
  EXPECT_TRUE(m_pBoard->IsAtmCentred()) << "a scrolled board is not centred again";
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetScrollPosInfo(),
            "1,2026/12," + std::to_string(21 - visible));
  // The subscription follows the rows shown.
  const OptionSeries* series = m_pBoard->GetSeries();
  EXPECT_EQ(m_pBoard->GetVisibleSymbols().rfind(series->calls[series->firstRow]->symbolId, 0), 0u);

  // Scroll Lock switches the automatic paging.
  const int cycle = m_pBoard->GetOptionModeData()->GetCycleMode();
  m_pBoard->SendMessage(WM_KEYDOWN, 145, 0);
  EXPECT_NE(m_pBoard->GetOptionModeData()->GetCycleMode(), cycle);
  EXPECT_EQ(m_pBoard->GetCycleButton().GetCheck() == BST_CHECKED, cycle == 0);
}

TEST_F(OptionPaneWndTest, HeaderClicksSortBothSidesInPairsAndTheSortSurvivesAReload) {
  m_pFrame->MoveWindow(0, 0, 1000, 1000);  // every strike shown: the whole order is seen
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  COptionGridWnd& calls = m_pBoard->GetCallGrid();
  int field = -1;
  ASSERT_TRUE(m_pBoard->GetColumnFieldID(2, field));
  ASSERT_EQ(field, 48);
  auto headerClick = [&](COptionGridWnd& grid, int column) {
    NMCOLUMNGRID n{grid.GetSafeHwnd(), static_cast<UINT_PTR>(grid.GetDlgCtrlID()), column};
    m_pBoard->SendMessage(WM_NOTIFY, CColumnGridWnd::kNotifyHeaderClick,
                          reinterpret_cast<LPARAM>(&n));
  };
  std::vector<OptionContract*>* rows = nullptr;
  std::vector<OptionContract*>* other = nullptr;
  CStockkeyPoolMgr* pool = nullptr;
  // The values the call side shows for the field, row by row (INT32_MIN for none).
  auto values = [&] {
    std::vector<int> out;
    EXPECT_TRUE(m_pBoard->GetGridRows(&calls, &rows, &other, &pool));
    for (OptionContract* c : *rows) {
      CStockKey* key = c->IsPlaceholder() ? nullptr : pool->GetPoolStockKey(c->symbolId);
      out.push_back(m_pBoard->GetSortValue(key, 0, field));
    }
    return out;
  };
  auto pairedByStrike = [&] {
    const OptionSeries* s = m_pBoard->GetSeries();
    for (size_t i = 0; i < s->calls.size(); ++i)
      if (std::string(s->calls[i]->attr.strike) != s->puts[i]->attr.strike) return false;
    return true;
  };
  const std::vector<int> natural = values();
  ASSERT_GE(std::count_if(natural.begin(), natural.end(), [](int v) { return v != INT32_MIN; }), 3)
      << "the market has prices for the calls";

  // Descending first, missing values last; then ascending; then the strikes' order.
  auto ordered = [](const std::vector<int>& v, bool descending) {
    bool seenMissing = false;
    for (size_t i = 0; i < v.size(); ++i) {
      if (v[i] == INT32_MIN) {
        seenMissing = true;
        continue;
      }
      if (seenMissing) return false;
      if (i > 0 && v[i - 1] != INT32_MIN && (descending ? v[i - 1] < v[i] : v[i - 1] > v[i]))
        return false;
    }
    return true;
  };
  headerClick(calls, 2);
  EXPECT_EQ(m_pBoard->GetSortStateValue(), 2);
  EXPECT_EQ(m_pBoard->GetSortField(), 48);
  int state = 0, grid = 0;
  EXPECT_EQ(m_pBoard->GetSortState(state, grid), 2) << "the mark goes on the clicked column";
  EXPECT_EQ(grid, static_cast<int>(COptionPaneWnd::kCallGridId));
  EXPECT_TRUE(ordered(values(), true));
  EXPECT_TRUE(pairedByStrike());
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetAscending(), 2);
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetSortColumn(), 48);

  headerClick(calls, 2);
  EXPECT_EQ(m_pBoard->GetSortStateValue(), 1);
  EXPECT_TRUE(ordered(values(), false));
  EXPECT_TRUE(pairedByStrike());

  headerClick(calls, 2);
  EXPECT_EQ(m_pBoard->GetSortStateValue(), 0);
  EXPECT_EQ(m_pBoard->GetSortState(state, grid), -1);
  EXPECT_EQ(m_pBoard->GetMiddleText(0), "21500") << "the strikes' order again";
  EXPECT_EQ(m_pBoard->GetMiddleText(20), "23500");

  // The put grid's header restarts at descending, on the put side.
  headerClick(calls, 2);
  headerClick(m_pBoard->GetPutGrid(), 2);
  EXPECT_EQ(m_pBoard->GetSortStateValue(), 2);
  EXPECT_EQ(m_pBoard->GetSortSide(), 0);
  EXPECT_TRUE(pairedByStrike());
  const std::string top = m_pBoard->GetMiddleText(0);
  EXPECT_NE(top, "21500") << "the dearest put is not the lowest strike's";

  // The page applies its settings again: the sort stays.
  m_pBoard->SetNeedUpdate();
  EXPECT_EQ(m_pBoard->GetSortStateValue(), 2);
  EXPECT_EQ(m_pBoard->GetSortSide(), 0);
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetAscending(), 2);
  EXPECT_EQ(m_pBoard->GetMiddleText(0), top) << "the rows sorted again";
  EXPECT_TRUE(pairedByStrike());
  // So does a reload of the chain (a data notice's).
  m_pBoard->ReloadSeries(TRUE, TRUE, TRUE, FALSE, FALSE);
  EXPECT_EQ(m_pBoard->GetSortStateValue(), 2);
  EXPECT_EQ(m_pBoard->GetMiddleText(0), top);
  EXPECT_TRUE(pairedByStrike());

  // Another series starts unsorted.
  CQOCustomizeComboBox& combo = m_pBoard->GetSeriesCombo();
  combo.SetCurSel(1);
  m_pBoard->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kSeriesComboId, CBN_SELENDOK),
                        reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
  EXPECT_EQ(m_pBoard->GetSortStateValue(), 0);
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetAscending(), 0);
  EXPECT_EQ(m_pBoard->GetMiddleText(0), "21500");
}

TEST_F(OptionPaneWndTest, ReleasingOnAnotherStrikeSelectsTheStrikeUnderTheRelease) {
  m_showQuote = 1;
  m_pFrame->MoveWindow(0, 0, 1000, 900);
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  const std::vector<CRect> areas = m_pBoard->GetMiddleHotAreas();
  ASSERT_GT(areas.size(), 3u);
  const OptionSeries* series = m_pBoard->GetSeries();
  COptionModeData* settings = m_pBoard->GetOptionModeData();
  Click(areas[1].CenterPoint(), areas[3].CenterPoint());
  EXPECT_EQ(settings->GetCallProdID(), series->calls[series->firstRow + 3]->symbolId);
  EXPECT_EQ(settings->GetPutProdID(), series->puts[series->firstRow + 3]->symbolId);
  // A release off every strike selects nothing new.
  Click(areas[1].CenterPoint(), CPoint(areas[1].left, m_pBoard->GetSeparatorRect().bottom + 40));
  EXPECT_EQ(settings->GetCallProdID(), series->calls[series->firstRow + 3]->symbolId);
}

TEST_F(OptionPaneWndTest, AQuickSecondClickOnAHeaderSortsAgain) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  COptionGridWnd& puts = m_pBoard->GetPutGrid();
  RECT cell;
  ASSERT_TRUE(puts.GetCellRect(0, 2, cell));
  // The header row above the first row, in the third column.
  const LPARAM at = MAKELPARAM(cell.left + 4, cell.top - 6);
  puts.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  puts.SendMessage(WM_LBUTTONUP, 0, at);
  EXPECT_EQ(m_pBoard->GetSortStateValue(), 2);
  EXPECT_EQ(m_pBoard->GetSortSide(), 0);
  // The window system makes the second press of a quick pair a double click.
  puts.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  puts.SendMessage(WM_LBUTTONUP, 0, at);
  EXPECT_EQ(m_pBoard->GetSortStateValue(), 1);
}

TEST_F(OptionPaneWndTest, DoubleClicksOnASquareOrANameOpenTheirPages) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  ASSERT_GT(m_pBoard->GetPutHotAreas().size(), 1u);
  const std::string put = series->puts[series->firstRow + 1]->symbolId;
  // A double click on a square opens its contract's detail page (key command 51).
  const CPoint square = m_pBoard->GetPutHotAreas()[1].rect.CenterPoint();
  m_pBoard->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(square.x, square.y));
  ASSERT_EQ(m_pHandOff->keyCommands.size(), 1u);
  EXPECT_EQ(m_pHandOff->keyCommands[0].first, 51);
  EXPECT_EQ(m_pHandOff->keyCommands[0].second.rfind(put, 0), 0u)
      << m_pHandOff->keyCommands[0].second;

  // A double click on the underlying's name opens its page.
  const CRect strip = m_pBoard->GetSpotStripRect();
  m_pBoard->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON,
                        MAKELPARAM(strip.left + 2, strip.CenterPoint().y));
  ASSERT_EQ(m_pHandOff->keyCommands.size(), 2u);
  EXPECT_EQ(m_pHandOff->keyCommands[1].second.rfind("TSE.TW", 0), 0u)
      << m_pHandOff->keyCommands[1].second;
  EXPECT_EQ(m_pBoard->GetNameHover(), 1);
}

TEST_F(OptionPaneWndTest, APrintHoldsTheGridsTheStrikesAndTheContractWindow) {
  m_showQuote = 1;
  m_pFrame->MoveWindow(0, 0, 1000, 900);
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  CRect client;
  m_pBoard->GetClientRect(&client);
  CClientDC screen(m_pBoard);
  CDC dc;
  CBitmap bitmap;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(&client, RGB(1, 2, 3));
  EXPECT_EQ(m_pBoard->PrintDraw(&dc, 1), 1);
  CColorScheme* colors = m_pBoard->GetColors();
  ASSERT_NE(colors, nullptr);
  auto place = [&](CWnd* child) {
    CRect r;
    child->GetWindowRect(&r);
    m_pBoard->ScreenToClient(&r);
    return r;
  };
  // Pixels of a colour inside a rectangle of the print.
  auto count = [&](const CRect& area, COLORREF colour) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (dc.GetPixel(x, y) == colour) ++n;
    return n;
  };
  auto notBackground = [&](const CRect& area) {
    const COLORREF back = colors->GetColor(20);
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        const COLORREF c = dc.GetPixel(x, y);
        if (c != back && c != RGB(1, 2, 3)) ++n;
      }
    return n;
  };
  // Nothing of the bitmap's own fill is left: the board covers its client area.
  EXPECT_EQ(count(client, RGB(1, 2, 3)), 0);
  // The grids' rows (their stripes and figures), the middle column's strikes and the band's
  // windows are drawn at their places.
  const CRect calls = place(&m_pBoard->GetCallGrid());
  const CRect puts = place(&m_pBoard->GetPutGrid());
  // The grids' header cells with their raised edges, at the grids' places.
  for (const CRect& grid : {calls, puts}) {
    const CRect header(grid.left, grid.top, grid.right, grid.top + 20);
    EXPECT_GT(count(header, colors->GetColor(52)) + count(header, colors->GetColor(53)), 100);
  }
  EXPECT_GT(notBackground(m_pBoard->GetMiddleRect()), 100);
  ASSERT_NE(m_pBoard->GetContractWnd(), nullptr);
  EXPECT_GT(notBackground(place(m_pBoard->GetContractWnd())), 100);
  dc.SelectObject(old);
}

TEST_F(OptionPaneWndTest, AColumnDraggedInOneGridTakesBothGridsAndIsStored) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(1));
  COptionGridWnd& calls = m_pBoard->GetCallGrid();
  auto notify = [&](UINT code, UINT_PTR a, int b) {
    NMCOLUMNGRID n{calls.GetSafeHwnd(), a, b};
    m_pBoard->SendMessage(WM_NOTIFY, code, reinterpret_cast<LPARAM>(&n));
  };
  // While a divider is dragged the board does not page by itself.
  notify(CColumnGridWnd::kNotifyResizeState, calls.GetDlgCtrlID(), 1);
  EXPECT_FALSE(m_pBoard->PageRows());
  notify(CColumnGridWnd::kNotifyResized, 97, 1);
  notify(CColumnGridWnd::kNotifyResizeState, calls.GetDlgCtrlID(), 0);
  EXPECT_TRUE(m_pBoard->PageRows());
  std::vector<UINT> callWidths, putWidths;
  calls.GetColumnWidths(callWidths);
  m_pBoard->GetPutGrid().GetColumnWidths(putWidths);
  ASSERT_GT(callWidths.size(), 1u);
  ASSERT_GT(putWidths.size(), 1u);
  EXPECT_EQ(callWidths[1], 97u);
  EXPECT_EQ(putWidths[1], 97u) << "the other side's column follows";
  COptionModeData* settings = m_pBoard->GetOptionModeData();
  ASSERT_GT(settings->GetCallGridColWidth().size(), 1u);
  EXPECT_EQ(settings->GetCallGridColWidth()[1], 97);
  EXPECT_EQ(settings->GetPutGridColWidth()[1], 97);
}

TEST_F(OptionPaneWndTest, TheSeparatorStaysAtItsLastPlaceInsideTheLimits) {
  m_showQuote = 1;
  m_pFrame->MoveWindow(0, 0, 1000, 900);
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  const CRect start = m_pBoard->GetSeparatorRect();
  ASSERT_FALSE(start.IsRectEmpty());
  const CRect band = m_pBoard->GetContractBandRect();
  const int x = start.left + 40;
  const int y = start.top + 1;
  m_pBoard->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  EXPECT_TRUE(m_pBoard->IsSeparatorGrabbed());
  m_pBoard->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y - 50));
  // Far above the grids' header and past the bottom: ignored, the bar stays 50 pixels up.
  m_pBoard->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 1));
  m_pBoard->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, band.bottom + 5));
  m_pBoard->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, band.bottom + 5));
  EXPECT_FALSE(m_pBoard->IsSeparatorGrabbed());
  EXPECT_EQ(m_pBoard->GetSeparatorRect().top, start.top - 50);
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetSeparator().top, start.top - 50) << "stored";
  EXPECT_EQ(m_pBoard->GetContractBandRect().top - band.top, -50) << "the band follows";

  // A press and release without a move leaves it where it is.
  const CRect now = m_pBoard->GetSeparatorRect();
  m_pBoard->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, now.top + 1));
  m_pBoard->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, now.top + 1));
  EXPECT_EQ(m_pBoard->GetSeparatorRect(), now);

  // A new size puts it back at the middle of the board; the stored place comes back with the
  // settings.
  m_pFrame->MoveWindow(0, 0, 1000, 800);
  PumpPosted();
  CRect client;
  m_pBoard->GetClientRect(&client);
  EXPECT_EQ(m_pBoard->GetSeparatorRect().top, optionband::DefaultSeparator(client).top);
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetSeparator().top, start.top - 50);
  m_pBoard->SetNeedUpdate();
  EXPECT_EQ(m_pBoard->GetSeparatorRect().top, start.top - 50);
}

TEST_F(OptionPaneWndTest, ColumnArrowsStandWhereColumnsAreOutOfSight) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  COptionArrowButton& callRight = m_pBoard->GetArrowButton(0);
  COptionArrowButton& putRight = m_pBoard->GetArrowButton(1);
  COptionArrowButton& callLeft = m_pBoard->GetArrowButton(2);
  // Every column fits: no arrow.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(m_pBoard->GetArrowButton(i).IsWindowVisible()) << i;

  // A narrow board hides the last columns: the right arrows stand at the side headers' right
  // ends, the left ones stay hidden while the first column shows in full.
  m_pFrame->MoveWindow(0, 0, 520, 420);
  PumpPosted();
  ASSERT_TRUE(callRight.IsWindowVisible());
  EXPECT_TRUE(putRight.IsWindowVisible());
  EXPECT_FALSE(callLeft.IsWindowVisible());
  CRect place, middle = m_pBoard->GetMiddleRect();
  callRight.GetWindowRect(&place);
  m_pBoard->ScreenToClient(&place);
  EXPECT_EQ(place.Width(), 16);
  EXPECT_EQ(place.right, middle.left) << "at the call header's right end, by the middle column";

  // Scrolled one column on, the first column is out of sight: the left arrows come.
  m_pBoard->GetCallGrid().SetScrollColumn(1);
  m_pBoard->GetCallGrid().RecalcLayout();
  m_pBoard->PlaceArrowButtons();
  EXPECT_TRUE(callLeft.IsWindowVisible());
  callLeft.GetWindowRect(&place);
  m_pBoard->ScreenToClient(&place);
  CRect calls;
  m_pBoard->GetCallGrid().GetWindowRect(&calls);
  m_pBoard->ScreenToClient(&calls);
  EXPECT_EQ(place.left, calls.left) << "at the call header's left end";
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
      EXPECT_FALSE(
          (showType == 2 ? m_pBoard->GetPutGrid() : m_pBoard->GetCallGrid()).IsWindowVisible());
    }
    // The columns start beside the middle column; only a T board's call side ends its columns
    // against it.
    COptionGridWnd& side = showType == 3 ? m_pBoard->GetPutGrid() : m_pBoard->GetCallGrid();
    RECT first, last, client;
    side.GetClientRect(&client);
    ASSERT_TRUE(side.GetCellRect(0, 0, first));
    ASSERT_TRUE(side.GetCellRect(0, side.GetColumnCount() - 1, last));
    if (showType == 1) {
      EXPECT_GT(first.left, client.left + 20) << "the room is left of the calls";
      EXPECT_GE(last.right, client.right - 1);
    } else {
      EXPECT_LE(first.left, client.left + 1);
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
  Click(square.CenterPoint());
  const std::string call = series->calls[series->firstRow + 3]->symbolId;
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetCallProdID(), call);
  EXPECT_EQ(KeyID(contract->GetCallKey()), call);

  // A click on a strike (between its squares) does the same and tells the page the call.
  const std::vector<CRect> strikes = m_pBoard->GetMiddleHotAreas();
  ASSERT_GT(strikes.size(), 2u);
  m_pHandOff->symbolTexts.clear();
  Click(strikes[2].CenterPoint());
  const std::string second = series->calls[series->firstRow + 2]->symbolId;
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetCallProdID(), second);
  EXPECT_EQ(KeyID(contract->GetCallKey()), second);
  EXPECT_EQ(m_pHandOff->symbolTexts, std::vector<std::string>{second});
}

// A one-sided board's columns stand right of the middle band, and so does their header, where
// the column arrows are placed.
TEST_F(OptionPaneWndTest, AOneSidedBoardsColumnHeaderIsRightOfTheMiddle) {
  for (int showType : {2, 3}) {
    ASSERT_NO_FATAL_FAILURE(OpenBoard(0, showType));
    const CRect& middle = m_pBoard->GetMiddleRect();
    const CRect& shown =
        showType == 2 ? m_pBoard->GetCallHeaderRect() : m_pBoard->GetPutHeaderRect();
    const CRect& other =
        showType == 2 ? m_pBoard->GetPutHeaderRect() : m_pBoard->GetCallHeaderRect();
    EXPECT_EQ(shown.left, middle.right) << showType;
    EXPECT_GT(shown.Width(), 0) << showType;
    EXPECT_TRUE(other.IsRectEmpty()) << showType;
  }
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
  m_pDoc->SetPageModified(0, FALSE);
  click(COptionPaneWnd::kFirstRadioId + 1);
  click(COptionPaneWnd::kFirstRadioId + 3);
  EXPECT_EQ(m_pBoard->GetSpreadQuoteType(), 4);
  EXPECT_EQ(m_pBoard->GetOptionModeData()->m_nSpreadQuoteType, 4);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), COptionPaneWnd::kModifiedLook) << "the page keeps the type";
  ASSERT_FALSE(m_pBoard->GetSpreadRows().empty());
  EXPECT_EQ(m_pBoard->GetSpreadRows()[0].legs[0], series->puts[0]->symbolId);
  // Type 4 buys the second leg: its strike stands in column 8.
  const SpreadRow& put = m_pBoard->GetSpreadRows()[static_cast<size_t>(series->firstRow)];
  EXPECT_EQ(put.cells[8].text, put.legs[3]);

  // A gap of 3, stored in the settings.
  CQOCustomizeComboBox& gap = m_pBoard->GetPriceGapCombo();
  m_pDoc->SetPageModified(0, FALSE);
  gap.SetCurSel(2);
  m_pBoard->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kPriceGapComboId, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(gap.GetSafeHwnd()));
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), COptionPaneWnd::kModifiedLook) << "the page keeps the gap";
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
  // Every column in sight: no arrows, and the bar starts at the grid's top.
  m_pBoard->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kFirstArrowId + 2, BN_CLICKED),
                        reinterpret_cast<LPARAM>(left->GetSafeHwnd()));
  ASSERT_EQ(grid->GetScrollColumn(), 0);
  m_pFrame->MoveWindow(0, 0, 1600, 420);
  PumpPosted();
  ASSERT_FALSE(right->IsWindowVisible()) << "the columns fit";
  CRect spread;
  grid->GetWindowRect(&spread);
  m_pBoard->GetScrollBar().GetWindowRect(&bar);
  EXPECT_TRUE(m_pBoard->GetScrollBar().IsWindowVisible());
  EXPECT_EQ(bar.top, spread.top);
  // Back to the T board: the spread grid goes (the arrows are the T board's again).
  m_pBoard->GetOptionModeData()->m_nShowType = 1;
  m_pBoard->SetNeedUpdate();
  EXPECT_EQ(m_pBoard->GetSpreadGrid(), nullptr);
}

// The spread view's rows are as high as the chain's, and its widths are stored as its own while
// the T board's stored widths stay for the way back.
TEST_F(OptionPaneWndTest, TheSpreadViewKeepsTheChainsRowHeightAndItsWidths) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  const int chainRow = m_pBoard->GetCallGrid().GetRowHeight();
  const std::vector<int> callWidths = m_pBoard->GetOptionModeData()->GetCallGridColWidth();
  const std::vector<int> putWidths = m_pBoard->GetOptionModeData()->GetPutGridColWidth();
  ASSERT_FALSE(callWidths.empty());
  m_pBoard->GetOptionModeData()->m_nShowType = 4;
  m_pBoard->SetNeedUpdate();
  PumpPosted();
  COptionSpreadGridWnd* grid = m_pBoard->GetSpreadGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetRowHeight(), chainRow);
  const std::vector<int>& spread = m_pBoard->GetOptionModeData()->GetSpreadQuoteGridColWidth();
  ASSERT_EQ(spread.size(), 12u);
  EXPECT_EQ(spread[0], grid->GetColumnWidth(0));
  // A width set in the spread view is stored there, not over the chain's.
  grid->SetColumnWidth(3, 90);
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetSpreadQuoteGridColWidth()[3], 90);
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetCallGridColWidth(), callWidths);
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetPutGridColWidth(), putWidths);
}

// The four computed columns follow the quote fields in the put grid of the T board, titled by
// strings 43451-43454, and their values are the row's quotes against the related future's.
TEST_F(OptionPaneWndTest, ArbitrageColumnsComputeEachRowAgainstTheFuture) {
  m_showArbitrage = 1;
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  EXPECT_EQ(m_pBoard->GetCallGrid().GetColumnCount(), 6);
  ASSERT_EQ(m_pBoard->GetPutGrid().GetColumnCount(), 10);
  for (int i = 0; i < 4; ++i) {
    int field = 0;
    ASSERT_TRUE(m_pBoard->GetColumnFieldID(6 + i, field));
    EXPECT_EQ(field, 1000 + i);
    CColumnGridWnd::Column column;
    m_pBoard->GetPutGrid().GetColumn(6 + i, &column);
    EXPECT_EQ(column.title, win::LoadStringText(43451 + i));
    EXPECT_FALSE(column.title.empty());
  }
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  CStockKey* future = m_pBoard->ArbitrageFuture();
  ASSERT_NE(future, nullptr);
  auto price = [](CStockKey* key, int field) {
    std::string text;
    const int32_t value = key->GetFieldString(field, text);
    return optioncolumns::PriceOf(value, text);
  };
  int known = 0;
  for (int r = series->firstRow; r < series->firstRow + m_pBoard->GetVisibleRows(); ++r) {
    const OptionContract* call = series->calls[r];
    const OptionContract* put = series->puts[r];
    CStockKey* callKey = m_pBoard->GetStockKeyForTest(call->symbolId);
    CStockKey* putKey = m_pBoard->GetStockKeyForTest(put->symbolId);
    ASSERT_TRUE(callKey && putKey) << r;
    const double ask = price(callKey, 50), bid = price(putKey, 49);
    const double expected = ask == optioncolumns::kMissing || bid == optioncolumns::kMissing
                                ? optioncolumns::kMissing
                                : std::atof(call->attr.strike) + ask - bid;
    const auto& map = m_pBoard->GetArbitrageMap();
    ASSERT_EQ(map.count({put->index, 1000}), 1u) << "the board computed row " << r;
    EXPECT_DOUBLE_EQ(map.at({put->index, 1000}), expected) << r;
    if (expected != optioncolumns::kMissing) {
      ++known;
      EXPECT_DOUBLE_EQ(m_pBoard->GetArbitrageValue(put->index, 1000), expected * 1000);
      const double futureBid = price(future, 49);
      if (futureBid != optioncolumns::kMissing)
        EXPECT_DOUBLE_EQ(map.at({put->index, 1001}), futureBid - expected) << r;
    }
  }
  EXPECT_GT(known, 0) << "the market quotes the rows shown";

  // Outside the T board no computed column shows.
  m_pBoard->GetOptionModeData()->m_nShowType = 2;
  m_pBoard->SetNeedUpdate();
  EXPECT_EQ(m_pBoard->GetPutGrid().GetColumnCount(), 6);
  EXPECT_TRUE(m_pBoard->GetArbitrageMap().empty());
  // Back in the T board they come again.
  m_pBoard->GetOptionModeData()->m_nShowType = 1;
  m_pBoard->SetNeedUpdate();
  EXPECT_EQ(m_pBoard->GetPutGrid().GetColumnCount(), 10);
  EXPECT_FALSE(m_pBoard->GetArbitrageMap().empty());
}

// A column the calculation computes (volatility by the last price, 139) comes from the side's
// table, which holds the rows shown and follows a scroll.
TEST_F(OptionPaneWndTest, CalculationTablesHoldTheRowsShown) {
  m_titles = {48, 139, 114};
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  CQuoteFieldTable* calls = m_pBoard->GetCallCalc();
  CQuoteFieldTable* puts = m_pBoard->GetPutCalc();
  ASSERT_TRUE(calls && puts);
  const int first = series->firstRow;
  const int visible = m_pBoard->GetVisibleRows();
  EXPECT_EQ(calls->GetRowCount(), visible);
  EXPECT_EQ(puts->GetRowCount(), visible);
  EXPECT_NE(calls->FindRow(series->calls[first]->index), nullptr);
  EXPECT_EQ(calls->FindRow(series->calls[first + visible]->index), nullptr) << "not shown";
  // The intrinsic value of a call is its underlying (the near-month future) past its strike.
  const OptionContract* call = series->calls[first];
  ASSERT_FALSE(call->underlyingId.empty());
  CStockKey* underlying = m_pBoard->GetCalcPool()->GetPoolStockKey(call->underlyingId);
  ASSERT_NE(underlying, nullptr) << "the rows' underlying is in the calculation pool";
  std::string text;
  underlying->GetFieldString(48, text);
  const double price = std::atof(text.c_str());
  ASSERT_GT(price, 0);
  calls->GetFieldText(call->index, 114, text);
  EXPECT_NEAR(std::atof(text.c_str()), std::max(0.0, price - std::atof(call->attr.strike)), 0.01)
      << text;

  // A scroll brings the new rows into the tables.
  m_pBoard->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  const int moved = m_pBoard->GetSeries()->firstRow;
  ASSERT_NE(moved, first);
  EXPECT_NE(m_pBoard->GetCallCalc()->FindRow(series->calls[moved]->index), nullptr);
}

// Hidden by the page the board lets its keys go; shown again it takes them back.
TEST_F(OptionPaneWndTest, HiddenTheBoardReleasesItsKeysAndTakesThemBackWhenShown) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  ASSERT_NE(m_pBoard->GetSpotKey(), nullptr);
  const std::string subscribed = m_pBoard->GetVisibleSymbols();
  m_pBoard->OnShowStateChanged(1);
  EXPECT_EQ(m_pBoard->GetSpotKey(), nullptr);
  m_pBoard->OnShowStateChanged(0);
  EXPECT_NE(m_pBoard->GetSpotKey(), nullptr);
  EXPECT_EQ(m_pBoard->GetVisibleSymbols(), subscribed);
  EXPECT_NE(m_pBoard->GetStockKeyForTest(
                m_pBoard->GetSeries()->calls[m_pBoard->GetSeries()->firstRow]->symbolId),
            nullptr);
}

// A double click on a conversion (1001) or reversal (1003) cell hands the basket of three
// orders: the call, the put and the future, at the market, the options by the contract sizes'
// ratio (a future of 200 against options of 50: 4 each).
TEST_F(OptionPaneWndTest, ADoubleClickOnAnArbitrageCellHandsTheThreeOrderBasket) {
  m_showArbitrage = 1;
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  m_pHandOff->m_bArbitrageNotice = FALSE;  // the one-time notice is a modal box
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  COptionGridWnd& puts = m_pBoard->GetPutGrid();
  puts.SetScrollColumn(6);
  puts.RecalcLayout();
  struct Case {
    int field, column;
    char call, put, future;
  };
  for (const Case c : {Case{1001, 7, 'B', 'S', 'S'}, Case{1003, 9, 'S', 'B', 'B'}}) {
    // A row whose figure the board has.
    int row = -1;
    const auto& map = m_pBoard->GetArbitrageMap();
    for (int r = 0; r < m_pBoard->GetVisibleRows() && row < 0; ++r) {
      const auto it = map.find({series->puts[series->firstRow + r]->index, c.field});
      if (it != map.end() && it->second != optioncolumns::kMissing) row = r;
    }
    ASSERT_GE(row, 0) << "a figure of " << c.field << " among the rows shown";
    RECT cell;
    ASSERT_TRUE(puts.GetCellRect(row, c.column, cell)) << c.field;
    m_pHandOff->baskets.clear();
    puts.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(cell.left + 2, cell.top + 2));
    ASSERT_EQ(m_pHandOff->baskets.size(), 1u) << c.field;
    const CHandOffFrame::Basket& basket = m_pHandOff->baskets[0];
    EXPECT_EQ(basket.field, c.field);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f",
                  map.at({series->puts[series->firstRow + row]->index, c.field}));
    EXPECT_EQ(basket.text, text);
    ASSERT_EQ(basket.orders.size(), 3u) << c.field;
    EXPECT_EQ(basket.orders[0].m_nSide, c.call);
    EXPECT_EQ(basket.orders[1].m_nSide, c.put);
    EXPECT_EQ(basket.orders[2].m_nSide, c.future);
    EXPECT_EQ(basket.orders[0].m_nVolume, 4);
    EXPECT_EQ(basket.orders[1].m_nVolume, 4);
    EXPECT_EQ(basket.orders[2].m_nVolume, 1);
    for (const COrder& order : basket.orders) {
      EXPECT_EQ(order.m_dPrice, 0) << "at the market";
      EXPECT_EQ(order.m_nPriceType, NX_PT_MARKET);
    }
    EXPECT_EQ(basket.orders[0].m_nDealType, DEAL_OPTION);
    EXPECT_EQ(basket.orders[2].m_nDealType, DEAL_FUTURE);
  }
  // A computed cell of the call grid is blank and hands nothing: the call grid has none.
  EXPECT_EQ(m_pBoard->GetCallGrid().GetColumnCount(), 6);

  // The notice before the first basket: once per setting of the frame's flag, and not while
  // the pointer only hovers (the test-only hand-off).
  m_pHandOff->m_bArbitrageNotice = TRUE;
  win::CModalScript script;
  script.Push(IDOK);
  RECT cell;
  ASSERT_TRUE(puts.GetCellRect(0, 7, cell));
  puts.HandOffCell(0, 7, TRUE);
  EXPECT_TRUE(script.Requests().empty()) << "hovering shows nothing";
  puts.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(cell.left + 2, cell.top + 2));
  puts.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(cell.left + 2, cell.top + 2));
  ASSERT_EQ(script.Requests().size(), 1u) << "the notice comes once";
  EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(61086));
  EXPECT_FALSE(m_pHandOff->m_bArbitrageNotice);
}

// With auto-fit off a rebuild keeps the user's widths; on, the measured ones come back.
TEST_F(OptionPaneWndTest, AutoFitOffKeepsTheStoredWidthsAcrossARebuild) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  COptionModeData* settings = m_pBoard->GetOptionModeData();
  const std::vector<int> user = {91, 92, 93, 94, 95, 96};
  settings->SetCallGridColWidth(user);
  settings->SetPutGridColWidth(user);
  m_pBoard->SetFieldList(m_pBoard->GetShownTitleIDs(), FALSE, FALSE);
  m_pBoard->RebuildColumns();
  std::vector<UINT> widths;
  m_pBoard->GetPutGrid().GetColumnWidths(widths);
  EXPECT_EQ(widths, std::vector<UINT>(user.begin(), user.end()));
  EXPECT_EQ(settings->GetCallGridColWidth(), user) << "saved back unchanged";
  // The fitting command measures the columns again.
  m_pBoard->SendMessage(WM_COMMAND, COptionPaneWnd::kCmdFitWidths, 0);
  EXPECT_TRUE(m_pBoard->IsAutoFit());
  m_pBoard->GetPutGrid().GetColumnWidths(widths);
  EXPECT_NE(widths, std::vector<UINT>(user.begin(), user.end())) << "measured, not the user's";
  m_pBoard->SetFieldList(m_pBoard->GetShownTitleIDs(), FALSE, FALSE);
  m_pBoard->SetFieldList(m_pBoard->GetShownTitleIDs(), TRUE, FALSE);
  m_pBoard->RebuildColumns();
  m_pBoard->GetCallGrid().GetColumnWidths(widths);
  CClientDC dc(m_pBoard);
  ASSERT_EQ(widths.size(), 6u);
  for (size_t i = 0; i < widths.size(); ++i) {
    const int field = m_pBoard->GetTitleIDs()[i];
    EXPECT_EQ(static_cast<int>(widths[i]), std::max(m_pBoard->MeasureTitleWidth(&dc, field),
                                                    m_pBoard->MeasureColumnWidth(&dc, field)))
        << "measured again, column " << i;
  }
}

// The settings applied again (a page opened from its file) keep stored widths made for these
// columns; widths of another column list are measured.
TEST_F(OptionPaneWndTest, StoredWidthsOfTheColumnsShownSurviveTheSettingsApplication) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  COptionModeData* settings = m_pBoard->GetOptionModeData();
  const std::vector<int> user = {91, 92, 93, 94, 95, 96};
  ASSERT_EQ(settings->GetTitleIDs().size(), user.size());
  settings->SetCallGridColWidth(user);
  settings->SetPutGridColWidth(user);
  m_pBoard->SetNeedUpdate();
  EXPECT_FALSE(m_pBoard->IsAutoFit());
  std::vector<UINT> widths;
  m_pBoard->GetCallGrid().GetColumnWidths(widths);
  EXPECT_EQ(widths, std::vector<UINT>(user.begin(), user.end()));

  settings->SetPutGridColWidth({91, 92, 93});
  m_pBoard->SetNeedUpdate();
  EXPECT_TRUE(m_pBoard->IsAutoFit()) << "the put widths were made for other columns";
  m_pBoard->GetCallGrid().GetColumnWidths(widths);
  EXPECT_NE(widths, std::vector<UINT>(user.begin(), user.end()));
}

// Transposed (series by strike, analysis fields): the months run across, every column at
// least as wide as the widest field value, titled by its month.
TEST_F(OptionPaneWndTest, TransposedColumnsAreTheSeriesRowsAtOneMinimumWidth) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0, 1, 2));
  COptionModeData* settings = m_pBoard->GetOptionModeData();
  settings->m_nFieldType = 2;
  m_pBoard->SetNeedUpdate();
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  COptionGridWnd& calls = m_pBoard->GetCallGrid();
  ASSERT_EQ(calls.GetColumnCount(), series->RowCount());
  EXPECT_EQ(m_pBoard->GetRowCount(), static_cast<int>(m_pBoard->GetTitleIDs().size()))
      << "the fields run down";
  ASSERT_EQ(m_pBoard->GetColumnTitles().size(), m_pBoard->GetTitleIDs().size());
  EXPECT_EQ(m_pBoard->GetColumnTitles()[0], m_pBoard->FieldTitle(m_pBoard->GetTitleIDs()[0]))
      << "the fields' titles label the rows";
  std::vector<UINT> widths;
  calls.GetColumnWidths(widths);
  CClientDC dc(m_pBoard);
  int widest = 0;
  for (int field : m_pBoard->GetTitleIDs())
    widest = std::max(widest, m_pBoard->MeasureColumnWidth(&dc, field));
  // A label takes a value's room in the text font, so every column is as wide as the first.
  const int width = std::max(widest, m_pBoard->MeasureValueWidth(&dc, ""));
  for (int i = 0; i < calls.GetColumnCount(); ++i) {
    EXPECT_EQ(static_cast<int>(widths[i]), width) << i;
    CColumnGridWnd::Column column;
    calls.GetColumn(i, &column);
    EXPECT_EQ(column.title, m_pBoard->GetMiddleText(i)) << i;
  }
}

// Transposed (a strike's months across, the fields down): the middle column names the fields
// its rows show, and every month stays subscribed while the fields scroll.
TEST_F(OptionPaneWndTest, ATransposedBoardNamesItsFieldsAndQuotesEveryMonthWhileScrolled) {
  m_titles = {49, 50, 48, 78, 79, 51, 52, 6, 7, 8, 9, 22, 32, 101};
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0, 1, 2));
  m_pBoard->GetOptionModeData()->m_nFieldType = 2;
  m_pBoard->SetNeedUpdate();
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  ASSERT_EQ(m_pBoard->GetRowCount(), static_cast<int>(m_titles.size()));
  const int visible = m_pBoard->GetVisibleRows();
  ASSERT_GT(visible, 0);
  ASSERT_LT(visible, static_cast<int>(m_titles.size())) << "the fields scroll";
  EXPECT_EQ(m_pBoard->MiddleCellTexts().at(0), m_pBoard->FieldTitle(m_titles[0]));

  m_pBoard->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  const int first = m_pBoard->GetSeries()->firstRow;
  ASSERT_GT(first, 0);
  const std::vector<std::string> texts = m_pBoard->MiddleCellTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_LE(static_cast<int>(texts.size()), visible);
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(texts[i], m_pBoard->FieldTitle(m_titles[first + i])) << i;
  const std::string& subscribed = m_pBoard->GetVisibleSymbols();
  for (const auto* side : {&series->calls, &series->puts})
    for (const OptionContract* c : *side)
      EXPECT_NE(subscribed.find(c->symbolId), std::string::npos) << c->symbolId;
}

// The quote strip's items: the price's colour against the reference, its one marker (the status
// marks "*" and "#" on the underlying's strip only, else the move from the trade before), and the
// change's triangle.
TEST_F(OptionPaneWndTest, AQuoteStripMarksThePriceAndTheChange) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  CStockKey* key = m_pBoard->GetSpotKey();
  ASSERT_NE(key, nullptr);
  struct Case {
    int32_t last, prev;
    char status;
    BOOL markers;
    int priceSlot;
    const char* marker;
    int arrow;
  } const cases[] = {
      {1000, 1000, '0', TRUE, 27, "=", 0}, {1010, 1000, '0', TRUE, 28, "", 1},
      {990, 1000, '0', TRUE, 29, "", -1},  {1000, 990, '1', FALSE, 27, "s", 0},
      {1000, 990, '2', FALSE, 27, "!", 0}, {1000, 990, '4', TRUE, 27, "*", 0},
      {1000, 990, '5', FALSE, 27, "", 1},  {0, 990, '0', TRUE, 27, "", 0},
  };
  for (const Case& c : cases) {
    key->SetField(FIELD_LAST_PRICE, c.last);
    key->SetField(FIELD_REF_PRICE, 1000);
    key->SetField(FIELD_PREV_PRICE, c.prev);
    key->SetField(FIELD_STATUS, c.status);
    key->SetField(FIELD_CHANGE, c.last ? c.last - 1000 : 0);
    key->SetField(FIELD_CHANGE_RATIO, 0);
    const auto items = COptionPaneWnd::QuoteStripItems(key, c.markers);
    ASSERT_EQ(items.size(), 4u);
    const auto& price = items[1];
    EXPECT_EQ(price.slot, c.priceSlot) << c.last << c.status;
    EXPECT_EQ(price.marker, c.marker) << c.last << c.status;
    EXPECT_EQ(price.arrow, c.arrow) << c.last << c.status;
    if (!c.last) {
      EXPECT_EQ(price.text, "--");
    }
    const auto& change = items[2];
    if (c.last == 1000) {
      EXPECT_EQ(change.text, "0.00");
      EXPECT_EQ(change.slot, 27);
      EXPECT_EQ(change.triangle, 0);
      EXPECT_EQ(items[3].slot, 27) << "the percentage in the change's colour";
    } else if (c.last > 1000) {
      EXPECT_EQ(change.triangle, 1);
      EXPECT_EQ(change.slot, 28);
    }
  }

  // The change shows one decimal whatever the key's own decimals (rounded half away from 0).
  const int decimals = key->GetDecimalPt();
  struct ChangeCase {
    int decimals;
    int32_t change;
    const char* text;
  } const changes[] = {
      {2, 10, "0.1"}, {2, -10, "-0.1"},    {2, 234, "2.3"}, {2, 235, "2.4"}, {2, -235, "-2.4"},
      {2, 4, "0.0"},  {2, 12345, "123.5"}, {1, 17, "1.7"},  {0, -3, "-3.0"}, {4, 15000, "1.5"},
  };
  for (const ChangeCase& c : changes) {
    key->SetDecimalPt(c.decimals);
    key->SetField(FIELD_LAST_PRICE, 1000 + c.change);
    key->SetField(FIELD_CHANGE, c.change);
    const auto items = COptionPaneWnd::QuoteStripItems(key, TRUE);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[2].text, c.text) << c.decimals << " " << c.change;
    EXPECT_EQ(items[2].triangle, c.change > 0 ? 1 : -1);
  }
  key->SetDecimalPt(decimals);
}

// A reload hands both grids the system's way of marking changed cells; a change of that option
// (notice 28 of the login service) reaches them at once.
TEST_F(OptionPaneWndTest, TheGridsMarkChangedCellsAsTheSystemOptionSays) {
  CSysParam* params = GetSysParam();
  const int saved = params->GetShowDataUpdateBkClr();
  params->SetShowDataUpdateBkClr(1);
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  COptionGridWnd* grids[] = {&m_pBoard->GetCallGrid(), &m_pBoard->GetPutGrid()};
  for (COptionGridWnd* grid : grids) EXPECT_EQ(grid->GetUpdateBackColor(), 1);
  params->SetShowDataUpdateBkClr(2);
  QOV_NOTIFY_CMD notice{};
  notice.nCommand = QOV_CMD_UPDATE_HIGHLIGHT;
  m_pBoard->SendMessage(QOV_NOTIFY_MESSAGE, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&notice));
  for (COptionGridWnd* grid : grids) EXPECT_EQ(grid->GetUpdateBackColor(), 2);
  params->SetShowDataUpdateBkClr(saved);
}

// Transposed, a double click hands the cell's own contract (its column) and field (its row) to
// the trade pane, and the page hears that contract.
TEST_F(OptionPaneWndTest, ATransposedDoubleClickHandsTheCellsContractAndField) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0, 1, 2));
  m_pBoard->GetOptionModeData()->m_nFieldType = 2;
  m_pBoard->SetNeedUpdate();
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  ASSERT_GE(series->RowCount(), 2);
  COptionGridWnd& puts = m_pBoard->GetPutGrid();
  const int first = m_pBoard->GetFirstVisibleRow();
  ASSERT_GE(first, 0);
  RECT cell;
  ASSERT_TRUE(puts.GetCellRect(2, 1, cell)) << "the third field of the second month shows";
  puts.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(cell.left + 2, cell.top + 2));
  ASSERT_EQ(m_pHandOff->handed.size(), 1u);
  EXPECT_EQ(m_pHandOff->handed[0].first, series->puts[1]->symbolId);
  EXPECT_EQ(m_pHandOff->handed[0].second, m_pBoard->GetTitleIDs()[static_cast<size_t>(first + 2)]);
}

// A computed cell that changed stays framed for two clock ticks.
TEST_F(OptionPaneWndTest, ArbitrageCellsStayFramedForTwoClockTicks) {
  m_showArbitrage = 1;
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  // The first figures of the rows shown are changes from none.
  const OptionContract* put = series->puts[series->firstRow];
  ASSERT_EQ(put->flashes[6], 1);
  m_pBoard->OnClockTick();
  EXPECT_EQ(put->flashes[6], 1) << "still framed after one tick";
  m_pBoard->OnClockTick();
  EXPECT_EQ(put->flashes[6], 0) << "the frame ends at the second";
  // The same figure again frames nothing.
  ASSERT_TRUE(m_pBoard->ComputeArbitrageField(series->firstRow, 1000, 6, TRUE));
  EXPECT_EQ(put->flashes[6], 0);
}

// Group notices: only the option products' group type (5) concerns the board; one that comes
// while the board is hidden waits for it to be shown.
TEST_F(OptionPaneWndTest, GroupNoticesOfTheOptionProductsReloadWhenShown) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  auto notice = [&](int16_t groupType) {
    BYTE record[MV_NOTIFY_DATA_SIZE] = {};
    std::memcpy(record, &groupType, sizeof groupType);
    m_pBoard->SendMessage(WM_MV_NOTIFY, MVS_GroupChange, reinterpret_cast<LPARAM>(record));
  };
  m_pBoard->ShowWindow(SW_HIDE);
  notice(3);
  EXPECT_FALSE(m_pBoard->IsHiddenDirty()) << "another group type";
  notice(5);
  EXPECT_TRUE(m_pBoard->IsHiddenDirty());
  m_pBoard->ShowWindow(SW_SHOW);
  EXPECT_FALSE(m_pBoard->IsHiddenDirty()) << "reloaded once shown";
  ASSERT_NE(m_pBoard->GetSeries(), nullptr);
  EXPECT_EQ(m_pBoard->GetSeries()->calls.size(), 21u);
  notice(5);
  EXPECT_FALSE(m_pBoard->IsHiddenDirty()) << "shown, it reloads at once";
  EXPECT_EQ(m_pBoard->GetSeriesCombo().GetCount(), 2);
}

// ---- Selectors, commands and the settings sheet's changes ----

TEST_F(OptionPaneWndTest, ShowTypeCommandsTurnTheBoardToOneSideAndItsQuotePane) {
  m_showQuote = 1;
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  ASSERT_NE(m_pBoard->GetCallQuotePane(), nullptr);
  ASSERT_NE(m_pBoard->GetPutQuotePane(), nullptr);
  CWnd* callPane = m_pBoard->GetCallQuotePane();
  // The current show type's command changes nothing.
  m_pBoard->SendMessage(WM_COMMAND, COptionPaneWnd::kCmdFirstShowType, 0);
  EXPECT_EQ(m_pBoard->GetShowType(), 1);
  EXPECT_EQ(m_pBoard->GetCallQuotePane(), callPane);
  EXPECT_NE(m_pBoard->GetPutQuotePane(), nullptr);

  // Calls only: the put grid and the put quote pane go; the call switch stands over the calls.
  m_pBoard->SendMessage(WM_COMMAND, COptionPaneWnd::kCmdFirstShowType + 1, 0);
  EXPECT_EQ(m_pBoard->GetShowType(), 2);
  EXPECT_EQ(m_pBoard->GetOptionModeData()->m_nShowType, 2) << "kept for the page's save";
  EXPECT_NE(m_pBoard->GetCallQuotePane(), nullptr);
  EXPECT_EQ(m_pBoard->GetPutQuotePane(), nullptr);
  EXPECT_TRUE(m_pBoard->GetCallGrid().IsWindowVisible());
  EXPECT_FALSE(m_pBoard->GetPutGrid().IsWindowVisible());
  EXPECT_TRUE(m_pBoard->GetCallSwitch().IsWindowVisible());
  EXPECT_FALSE(m_pBoard->GetPutSwitch().IsWindowVisible());
  // A one-sided board exports its side only; the fields start with "1,2,".
  const std::string symbols = m_pBoard->ExportSymbolText();
  EXPECT_NE(symbols.find("TXO21500L6.TF,"), std::string::npos) << symbols;
  EXPECT_EQ(symbols.find("X6.TF"), std::string::npos) << "no put of December: " << symbols;
  EXPECT_EQ(m_pBoard->ExportFieldText(), "1,2,49,50,48,78,51,52,");

  // The call switch's second item turns the board to the puts.
  CQOCustomizeComboBox& sw = m_pBoard->GetCallSwitch();
  ASSERT_EQ(sw.GetCount(), 2);
  sw.SetCurSel(1);
  m_pBoard->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kCallComboId, CBN_SELENDOK),
                        reinterpret_cast<LPARAM>(sw.GetSafeHwnd()));
  EXPECT_EQ(m_pBoard->GetShowType(), 3);
  EXPECT_EQ(m_pBoard->GetCallQuotePane(), nullptr);
  EXPECT_NE(m_pBoard->GetPutQuotePane(), nullptr);
  EXPECT_TRUE(m_pBoard->GetPutSwitch().IsWindowVisible());
  EXPECT_EQ(m_pBoard->GetPutSwitch().GetCurSel(), 0);
}

TEST_F(OptionPaneWndTest, TheSameMonthAgainReloadsNothingAndTheKindCommandRunsTheStrikes) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  CQOCustomizeComboBox& combo = m_pBoard->GetSeriesCombo();
  combo.SetCurSel(0);
  m_pBoard->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kSeriesComboId, CBN_SELENDOK),
                        reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
  EXPECT_EQ(m_pBoard->GetSeries(), series) << "the month shown: the series is kept";

  m_pBoard->SendMessage(WM_COMMAND, COptionPaneWnd::kCmdByStrike, 0);
  EXPECT_EQ(m_pBoard->GetSeriesType(), 2);
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetType(), 2);
  ASSERT_GT(combo.GetCount(), 2) << "the strikes fill the selector";
  ASSERT_NE(m_pBoard->GetSeries(), nullptr);
  EXPECT_EQ(m_pBoard->GetSeries()->calls.size(), 2u) << "one strike over the two months";
}

TEST_F(OptionPaneWndTest, TheSheetsChangesApplyOneByOne) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  COptionModeData* current = m_pBoard->GetOptionModeData();
  ASSERT_NE(current, nullptr);
  const OptionSeries* series = m_pBoard->GetSeries();
  // The rotation period while cycling is off: kept, the board stays where it is.
  COptionModeData edited(*current);
  edited.SetCycleSec(20);
  EXPECT_TRUE(m_pBoard->ApplySettings(current, &edited));
  EXPECT_EQ(m_pBoard->GetCycleSec(), 20);
  EXPECT_FALSE(m_pBoard->IsCycling());
  EXPECT_EQ(m_pBoard->GetSeries(), series) << "a period alone reloads nothing";
  EXPECT_EQ(m_pBoard->GetCycleButton().GetCheck(), BST_UNCHECKED);

  // The columns alone: the grids take the new list, the series stays.
  COptionModeData columns(*current);
  columns.SetTitleIDs({49, 48});
  EXPECT_TRUE(m_pBoard->ApplySettings(current, &columns));
  EXPECT_EQ(m_pBoard->GetCallGrid().GetColumnCount(), 2);
  EXPECT_EQ(m_pBoard->GetSeries(), series);

  // Cycling on: the switch is checked.
  COptionModeData cycling(*current);
  cycling.SetCycleMode(1);
  EXPECT_TRUE(m_pBoard->ApplySettings(current, &cycling));
  EXPECT_TRUE(m_pBoard->IsCycling());
  EXPECT_EQ(m_pBoard->GetCycleButton().GetCheck(), BST_CHECKED);
  EXPECT_FALSE(m_pBoard->ApplySettings(current, nullptr));
}

TEST_F(OptionPaneWndTest, TheProductSelectorOffersTheGroupAndNamesTheBoard) {
  // The login may use the futures exchange, so the board keeps the group path.
  const COptionBoardPage::ExchangeNamesFn saved = COptionBoardPage::AuthorizedExchangeNames();
  COptionBoardPage::AuthorizedExchangeNames() = [] {
    return std::vector<std::string>{"臺灣期貨交易所"};
  };
  struct Restore {
    const COptionBoardPage::ExchangeNamesFn& saved;
    ~Restore() { COptionBoardPage::AuthorizedExchangeNames() = saved; }
  } restore{saved};
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetSymbolGroupInfo(), "TXO,TXO,TXO00.TF");
  CQOCustomizeComboBox& products = m_pBoard->GetProductCombo();
  ASSERT_EQ(products.GetCount(), 2) << "the index and the electronics options";
  EXPECT_EQ(m_pBoard->GetProductIds(), (std::vector<std::string>{"TXO00.TF", "TEO00.TF"}));
  EXPECT_EQ(products.GetCurSel(), 0);
  EXPECT_EQ(m_pBoard->GetTitle(1).rfind("台指選擇權 ", 0), 0u) << m_pBoard->GetTitle(1);

  products.SetCurSel(1);
  m_pBoard->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kProductComboId, CBN_SELENDOK),
                        reinterpret_cast<LPARAM>(products.GetSafeHwnd()));
  std::string product;
  m_pBoard->GetOptionModeData()->GetSymbolIDText(product);
  EXPECT_EQ(product, "TEO00.TF");
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetSymbolGroupInfo(), "TXO,TXO,TEO00.TF");
  ASSERT_NE(m_pBoard->GetSeries(), nullptr);
  EXPECT_EQ(std::string(m_pBoard->GetSeries()->calls.front()->symbolId), "TEO1100L6.TF");
  EXPECT_EQ(m_pBoard->GetTitle(1).rfind("電子選擇權 ", 0), 0u) << m_pBoard->GetTitle(1);
}

TEST_F(OptionPaneWndTest, WithArbitrageTheFuturesAreOfferedAndTheChosenOneIsTheRelatedSymbol) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  EXPECT_FALSE(m_pBoard->GetArbitrageFutureCombo().IsWindowVisible()) << "no arbitrage yet";
  // The sheet's 顯示套利, applied as a change of its own.
  COptionModeData edited(*m_pBoard->GetOptionModeData());
  edited.m_nShowArbitrage = 1;
  ASSERT_TRUE(m_pBoard->ApplySettings(m_pBoard->GetOptionModeData(), &edited));
  m_pBoard->Relayout(TRUE);
  CQOCustomizeComboBox& futures = m_pBoard->GetArbitrageFutureCombo();
  ASSERT_EQ(futures.GetCount(), 2);
  EXPECT_EQ(m_pBoard->GetArbitrageProducts(),
            (std::vector<std::string>{"FITX00.TF", "FIMTX00.TF"}));
  std::string name;
  futures.GetLBText(0, name);
  EXPECT_EQ(name, "台指期") << "the names' common tail is left out";
  EXPECT_TRUE(futures.IsWindowVisible());
  // Right of the middle column and of the underlying's strip; the related strip 176 further.
  CRect placed;
  futures.GetWindowRect(&placed);
  m_pBoard->ScreenToClient(&placed);
  EXPECT_EQ(placed.left,
            std::max(m_pBoard->GetSpotStripRect().right, m_pBoard->GetMiddleRect().right));
  EXPECT_EQ(m_pBoard->GetRelatedStripRect().left, placed.left + 176);
  EXPECT_EQ(m_pBoard->GetRelatedID(), "FITX00.TF");
  EXPECT_EQ(m_pBoard->GetArbitrageFutureID(), "FITX12.TF") << "moved to the series month";

  futures.SetCurSel(1);
  m_pBoard->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kArbitrageComboId, CBN_SELENDOK),
                        reinterpret_cast<LPARAM>(futures.GetSafeHwnd()));
  EXPECT_EQ(m_pBoard->GetRelatedID(), "FIMTX00.TF");
  EXPECT_EQ(m_pBoard->GetArbitrageFutureID(), "FIMTX12.TF");
  EXPECT_NE(m_pBoard->GetRelatedKey(), nullptr) << "the chosen future is subscribed";

  // Loading the contract list again (a reload of a notice, the board shown again) fills the
  // selector anew: its first future is the related symbol and the arbitrage future follows it.
  auto expectFirstFuture = [&](const char* when) {
    EXPECT_EQ(futures.GetCurSel(), 0) << when;
    EXPECT_EQ(m_pBoard->GetRelatedID(), "FITX00.TF") << when;
    EXPECT_EQ(m_pBoard->GetArbitrageFutureID(), "FITX12.TF") << when;
    EXPECT_NE(m_pBoard->ArbitrageFuture(), nullptr) << when;
  };
  ASSERT_TRUE(m_pBoard->ReloadSeries(TRUE, TRUE, TRUE, FALSE, FALSE));
  expectFirstFuture("reloaded");
  futures.SetCurSel(1);
  m_pBoard->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kArbitrageComboId, CBN_SELENDOK),
                        reinterpret_cast<LPARAM>(futures.GetSafeHwnd()));
  ASSERT_EQ(m_pBoard->GetArbitrageFutureID(), "FIMTX12.TF");
  m_pBoard->OnShowStateChanged(1);
  m_pBoard->OnShowStateChanged(0);
  expectFirstFuture("shown again");
}

TEST_F(OptionPaneWndTest, AStartParametersGroupPathNamesItsSubgroupsFirstSymbol) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  struct Case {
    const char* text;
    const char* symbol;
  } const cases[] = {
      {"1,期權商品,台指選擇權", "TXO22200L6.TF"},  // the subgroup's list, its first id
      {"1,期權商品,台指選擇權|2;SYS", "TXO22200L6.TF"},
      {"1,期權商品,沒有這組", "TXO00.TF"},  // no such subgroup: unchanged
      {"1,沒有這組,台指選擇權", "TXO00.TF"},
      {"x,期權商品,台指選擇權", "TXO00.TF"},  // no kind
  };
  for (const Case& c : cases) {
    COptionModeData data;
    data.SetSymbolID("TXO00.TF", FALSE, FALSE);
    data.ParseParam(c.text, FALSE);
    EXPECT_EQ(data.GetSymbolIDText(), c.symbol) << c.text;
  }
  COptionModeData product;
  product.SetSymbolID("TXO00.TF", FALSE, FALSE);
  EXPECT_GT(product.LookUpSymbolNumber(), 0) << "the product's kind in the symbol table";
}

namespace {

// A quote notice of a symbol the board does not hold: it reaches only the notices' common end.
void SendForeignNotice(COptionPaneWnd* board) {
  BYTE record[MV_NOTIFY_DATA_SIZE] = {};
  std::strcpy(reinterpret_cast<char*>(record), "ZZZZ.TW");
  board->SendMessage(WM_MV_NOTIFY, MVS_SymbolChange, reinterpret_cast<LPARAM>(record));
}

}  // namespace

// The trial match is the state (field 5, '4' or '5') of the contract at the money: the board
// shows its notice left of the strips and its computed columns have no value meanwhile.
TEST_F(OptionPaneWndTest, TheTrialMatchShowsItsNoticeAndEmptiesTheComputedColumns) {
  m_showArbitrage = 1;
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  EXPECT_FALSE(m_pBoard->IsTrialMatch());
  EXPECT_TRUE(m_pBoard->GetNoticeRect().IsRectEmpty());
  const CRect header = m_pBoard->GetHeaderRect();
  const std::string strike = m_pBoard->NearestStrikeText();
  ASSERT_FALSE(strike.empty()) << "the index has a price";
  const auto at = std::find_if(series->calls.begin(), series->calls.end(),
                               [&](const OptionContract* c) { return strike == c->attr.strike; });
  ASSERT_NE(at, series->calls.end());
  CStockKey* atTheMoney = m_pBoard->GetStockKeyForTest((*at)->symbolId);
  ASSERT_NE(atTheMoney, nullptr) << "the money's row is shown";
  // A row away from the money does not count.
  const int first = series->firstRow;
  const OptionContract* far = series->calls[series->calls[first] == *at ? first + 1 : first];
  CStockKey* other = m_pBoard->GetStockKeyForTest(far->symbolId);
  ASSERT_NE(other, nullptr);
  other->SetField(FIELD_STATUS, 52);
  SendForeignNotice(m_pBoard);
  EXPECT_FALSE(m_pBoard->IsTrialMatch());
  EXPECT_TRUE(m_pBoard->GetNoticeRect().IsRectEmpty());

  for (int state : {52, 53}) {
    atTheMoney->SetField(FIELD_STATUS, state);
    SendForeignNotice(m_pBoard);
    EXPECT_TRUE(m_pBoard->IsTrialMatch()) << state;
    const CRect notice = m_pBoard->GetNoticeRect();
    ASSERT_FALSE(notice.IsRectEmpty()) << state;
    EXPECT_EQ(notice.left, header.left);
    EXPECT_EQ(m_pBoard->GetHeaderRect().left, notice.right + 12) << "the strips move right";
    EXPECT_GE(m_pBoard->GetSpotStripRect().left, notice.right);
  }
  m_pBoard->RecomputeArbitrage(TRUE);
  const auto& values = m_pBoard->GetArbitrageMap();
  for (int r = series->firstRow; r < series->firstRow + m_pBoard->GetVisibleRows(); ++r)
    for (int field = 1000; field <= 1003; ++field) {
      const auto value = values.find({series->puts[r]->index, field});
      ASSERT_NE(value, values.end()) << r;
      EXPECT_EQ(value->second, optioncolumns::kMissing) << r << " " << field;
    }

  // The phase ends: the notice goes and the strips take the band again.
  atTheMoney->SetField(FIELD_STATUS, '0');
  SendForeignNotice(m_pBoard);
  EXPECT_FALSE(m_pBoard->IsTrialMatch());
  EXPECT_TRUE(m_pBoard->GetNoticeRect().IsRectEmpty());
  EXPECT_EQ(m_pBoard->GetHeaderRect().left, header.left);
}

// The board's controls ask it for their colours: transparent, colour 21 on colour 20.
TEST_F(OptionPaneWndTest, ItsControlsTakeTheBoardsBackgroundAndTextColours) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  CColorScheme* colors = m_pBoard->GetColors();
  ASSERT_NE(colors, nullptr);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  const LRESULT answer =
      m_pBoard->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                            reinterpret_cast<LPARAM>(m_pBoard->GetCycleButton().GetSafeHwnd()));
  ASSERT_NE(answer, 0);
  LOGBRUSH brush{};
  ASSERT_TRUE(CBrush::FromHandle(reinterpret_cast<HBRUSH>(answer))->GetLogBrush(&brush));
  EXPECT_EQ(brush.lbColor, colors->GetColor(20));
  EXPECT_EQ(dc.GetTextColor(), colors->GetColor(21));
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
}

// 9157 measures the columns anew even after the user's widths were kept, and so does a font
// change (widths of the old font would cut the texts); the spread view fits its columns to their
// widest texts.
TEST_F(OptionPaneWndTest, TheFitCommandMeasuresTheColumnsAnew) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  COptionGridWnd& calls = m_pBoard->GetCallGrid();
  for (UINT command : {COptionPaneWnd::kCmdFitWidths, 6105u}) {
    NMCOLUMNGRID n{calls.GetSafeHwnd(), 12, 1};  // column 1 twelve pixels wide
    m_pBoard->SendMessage(WM_NOTIFY, CColumnGridWnd::kNotifyResized, reinterpret_cast<LPARAM>(&n));
    ASSERT_FALSE(m_pBoard->IsAutoFit());
    std::vector<UINT> widths;
    calls.GetColumnWidths(widths);
    ASSERT_EQ(widths.at(1), 12u);
    m_pBoard->SendMessage(WM_COMMAND, command, 0);
    EXPECT_TRUE(m_pBoard->IsAutoFit()) << command;
    calls.GetColumnWidths(widths);
    EXPECT_GT(widths.at(1), 12u) << command;
  }

  m_pBoard->SendMessage(WM_COMMAND, COptionPaneWnd::kCmdFirstShowType + 3, 0);
  COptionSpreadGridWnd* spread = m_pBoard->GetSpreadGrid();
  ASSERT_NE(spread, nullptr);
  ASSERT_FALSE(m_pBoard->GetSpreadRows().empty());
  spread->CColumnGridWnd::SetColumnWidth(0, 3, FALSE);
  m_pBoard->SendMessage(WM_COMMAND, COptionPaneWnd::kCmdFitWidths, 0);
  EXPECT_GT(spread->GetColumnWidth(0), 3);
}

// The frame's settings command applies its copy through ApplyModeData: a new strike order
// turns the month shown round, as the board's own sheet does.
TEST_F(OptionPaneWndTest, SettingsAppliedByThePageTakeTheNewStrikeOrder) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  auto strikes = [this] {
    std::vector<double> out;
    for (const OptionContract* c : m_pBoard->GetSeries()->calls)
      if (!c->IsPlaceholder()) out.push_back(std::atof(c->attr.strike));
    return out;
  };
  ASSERT_NE(m_pBoard->GetSeries(), nullptr);
  const std::vector<double> before = strikes();
  ASSERT_GT(before.size(), 2u);
  ASSERT_LT(before.front(), before.back()) << "ascending at first";
  for (int order : {2, 1}) {
    COptionModeData edited(*m_pBoard->GetOptionModeData());
    edited.m_nPriceSortType = order;
    m_pBoard->ApplyModeData(&edited);
    ASSERT_NE(m_pBoard->GetSeries(), nullptr);
    const std::vector<double> after = strikes();
    ASSERT_EQ(after.size(), before.size());
    if (order == 2)
      EXPECT_GT(after.front(), after.back()) << "descending";
    else
      EXPECT_EQ(after, before);
  }
}

// While a column divider is dragged (notice 8064) both grids hold their quote cells back.
TEST_F(OptionPaneWndTest, WhileADividerIsDraggedBothGridsHoldTheirCells) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  COptionGridWnd& calls = m_pBoard->GetCallGrid();
  COptionGridWnd& puts = m_pBoard->GetPutGrid();
  RECT cell;
  ASSERT_TRUE(puts.GetCellRect(1, 2, cell));
  for (int state : {1, 0}) {
    NMCOLUMNGRID n{calls.GetSafeHwnd(), COptionPaneWnd::kCallGridId, state};
    m_pBoard->SendMessage(WM_NOTIFY, CColumnGridWnd::kNotifyResizeState,
                          reinterpret_cast<LPARAM>(&n));
    EXPECT_EQ(calls.GetBusy(), state);
    EXPECT_EQ(puts.GetBusy(), state) << "the other grid knows too";
    m_pHandOff->handed.clear();
    puts.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(cell.left + 2, cell.top + 2));
    EXPECT_EQ(m_pHandOff->handed.size(), state ? 0u : 1u) << state;
  }
}

// Transposed, a right click on a grid cell gives the menu of the contract of its column (a
// month of the strike), and a click on its title takes that contract, whatever fields the rows
// were scrolled to.
TEST_F(OptionPaneWndTest, ARightClickOnATransposedCellGivesItsColumnsContractsMenu) {
  m_titles = {49, 50, 48, 78, 79, 51, 52, 6, 7, 8, 9, 22, 32, 101};
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0, 1, 2));
  m_pBoard->GetOptionModeData()->m_nFieldType = 2;
  m_pBoard->SetNeedUpdate();
  m_pBoard->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  const OptionSeries* series = m_pBoard->GetSeries();
  ASSERT_NE(series, nullptr);
  ASSERT_GT(series->firstRow, 0);
  ASSERT_GE(series->puts.size(), 2u);
  int menus = 0;
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind == win::ModalKind::PopupMenu) ++menus;
    return 0;
  });
  struct Case {
    COptionGridWnd* grid;
    const OptionContract* contract;
  };
  for (const Case& c : {Case{&m_pBoard->GetPutGrid(), series->puts[1]},
                        Case{&m_pBoard->GetCallGrid(), series->calls[0]}}) {
    const int column = c.contract == series->calls[0] ? 0 : 1;
    RECT cell;
    ASSERT_TRUE(c.grid->GetCellRect(0, column, cell));
    CPoint at(cell.left + 2, cell.top + 2);
    c.grid->ClientToScreen(&at);
    m_pHandOff->symbolTexts.clear();
    menus = 0;
    m_pBoard->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(c.grid->GetSafeHwnd()),
                          MAKELPARAM(at.x, at.y));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(m_pHandOff->symbolTexts, std::vector<std::string>{c.contract->symbolId});
  }
  // A click on a column's title takes that column's contract too.
  NMCOLUMNGRID n{m_pBoard->GetPutGrid().GetSafeHwnd(), COptionPaneWnd::kPutGridId, 1};
  m_pBoard->SendMessage(WM_NOTIFY, CColumnGridWnd::kNotifyHeaderClick,
                        reinterpret_cast<LPARAM>(&n));
  EXPECT_EQ(m_pBoard->GetOptionModeData()->GetPutProdID(), series->puts[1]->symbolId);
}

// A symbol of kind 24 from the page only names the product in the settings; any other kind
// of a product reloads the board with it.
TEST_F(OptionPaneWndTest, APageSymbolOfKind24OnlyChangesTheSettings) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(0));
  const std::string product = "TEO00.TF";
  CStaticKey probe;
  std::string text;
  const bool known = probe.GetFieldString(product, STATIC_FIELD_ID, text) != FIELD_NO_VALUE;
  const CStockAttr original = probe;
  struct Restore {
    bool known;
    CStockAttr attr;
    std::string id;
    ~Restore() {
      if (known)
        CStaticKey::AddStaticAttr(attr);
      else
        CStaticKey::RemoveStaticAttr(id);
    }
  } restore{known, original, product};
  struct Case {
    int kind;
    bool reloads;
  };
  for (const Case& c : {Case{24, false}, Case{known ? original.GetSymbolType() : 0, true}}) {
    CStaticKey::AddStaticAttr(CStockAttr(product, c.kind, 0));
    m_pBoard->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(product.c_str()), 0);
    PumpPosted();
    std::string stored;
    m_pBoard->GetOptionModeData()->GetSymbolIDText(stored);
    EXPECT_EQ(stored, product) << c.kind;
    ASSERT_NE(m_pBoard->GetSeries(), nullptr);
    const std::string first = m_pBoard->GetSeries()->calls.front()->symbolId;
    EXPECT_EQ(first.rfind("TEO", 0) == 0, c.reloads) << c.kind << ": " << first;
  }
}

// The product selector of a multi-sync area hands the new product to the area's other tabs.
TEST_F(OptionPaneWndTest, AProductChosenInAMultiSyncAreaReachesItsOtherTabs) {
  for (int multi : {1, 0}) {
    auto set = MakeSet(1);
    CAreaEntry* entry = set->GetPage(0)->GetAreaEntry(0);
    const CRect rect = entry->m_records.front()->GetRect();
    entry->m_records.clear();
    for (int tab = 0; tab < 2; ++tab) {
      auto record = std::make_unique<CPaneRecord>();
      record->SetRect(rect);
      record->SetMode(COptionModeData::kModeId);
      auto* settings = new COptionModeData;
      settings->ApplyDefaults();
      record->SetModeData(settings, COptionModeData::kModeId);
      entry->m_records.push_back(std::move(record));
    }
    entry->m_nMultiSync = multi;
    entry->m_nShowTab = 1;
    entry->m_nActive = 0;
    m_pDoc = OpenPage(*set);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = PageViewOf(m_pDoc);
    CPaneFrame* frame = m_pView->GetPaneFrame(0);
    m_pBoard = DYNAMIC_DOWNCAST(COptionPaneWnd, frame->GetPane());
    ASSERT_NE(m_pBoard, nullptr);
    PumpPosted();
    CQOCustomizeComboBox& products = m_pBoard->GetProductCombo();
    ASSERT_EQ(products.GetCount(), 2);
    products.SetCurSel(1);
    m_pBoard->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kProductComboId, CBN_SELENDOK),
                          reinterpret_cast<LPARAM>(products.GetSafeHwnd()));
    std::string other;
    frame->GetRecordAt(1)->GetModeData(COptionModeData::kModeId)->GetSymbolID(other);
    EXPECT_EQ(other, multi ? "TEO00.TF" : "TXO00.TF") << "multi sync " << multi;
  }
}
