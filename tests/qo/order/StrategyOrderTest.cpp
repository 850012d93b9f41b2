// The strategy order view and its analysis panes: the range value's corrections, the statistics
// texts, the row rules (volume clamp, multiplier, time in force by price mode); the view made by
// class name on the simulated market's option chain, taking a bull call spread as two checked
// rows that the analysis calculates, its day count, tabs and table, strike moves, price modes,
// conditions, checks and deletes; and its send of the checked legs as one batch to the loopback
// broker.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../report/ViewTradeSupport.h"
#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "feed/Fields.h"
#include "feed/Messages.h"
#include "qo/alert/StrategyKChart.h"
#include "qo/ta/TAObj.h"
#include "qo/tick/TickKLineRules.h"
#include "win/Menu.h"
#include "qo/order/StrategyAnalysis.h"
#include "qo/order/StrategyLookupDlg.h"
#include "qo/order/StrategyOrder.h"
#include "qo/order/StrategyRules.h"
#include "qo/order/ViewStrategy.h"
#include "qo/order/ViezOvudoM.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/StrategyGetSymbol.h"
#include "qoTrade/TradeTexts.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "toolkit/PropExchange.h"
#include "toolkit/ReportRecordItem.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

// The corrected text always ends inside the accepted range: more than 20 comes down to 20, while
// zero, a negative number, an empty text and letters give 0.5. Thus "20.5" becomes "20" and "-3"
// becomes "0.5". A value already in range comes back as typed, with no decimals added.
TEST(StrategyPaneRulesTest, RangeTextsAreCorrectedInPlace) {
  struct Row {
    const char* typed;
    const char* shown;
  };
  for (const Row& r : {Row{"25", "20"}, Row{"20.5", "20"}, Row{"0", "0.5"}, Row{"-3", "0.5"},
                       Row{"", "0.5"}, Row{"abc", "0.5"}, Row{"3", "3"}, Row{"20", "20"},
                       Row{"0.5", "0.5"}}) {
    SCOPED_TRACE(r.typed);
    EXPECT_EQ(StrategyRangeCheck(r.typed), r.shown);
  }
  EXPECT_TRUE(StrategyRangeTooPrecise("3.25"));
  // Both dots here leave more than one character behind them, so the text counts as too precise
  // although it is no number. A dot with nothing after it, as in "3.", must pass, or nobody could
  // type "3.2" one character at a time.
  EXPECT_TRUE(StrategyRangeTooPrecise("1.2.34"));
  EXPECT_FALSE(StrategyRangeTooPrecise("3.2"));
  EXPECT_FALSE(StrategyRangeTooPrecise("3."));
  EXPECT_FALSE(StrategyRangeTooPrecise("12"));
}

TEST(StrategyPaneRulesTest, StatisticsTexts) {
  CStrategyCalcModel model;
  // The statistics are not shown in the order they are stored: entry 1 is shown third, entry 2
  // fifth as a percentage, and entry 3 sixth, rounded to a whole number. Entry 5 has no text
  // checked here; it is the divisor of the ratio in the tenth text, so its zero must give the
  // placeholder.
  const double stat[7] = {4000, -6000, 0.4567, 1234.6, 10, 0, -500};
  std::copy(std::begin(stat), std::end(stat), model.m_dStat);
  model.m_breakEven = {22580, 22700.126};
  auto v = StrategyStatValues(model, "22550", "--");
  EXPECT_EQ(v[0], "4000.00");
  EXPECT_EQ(v[1], "22550");
  EXPECT_EQ(v[2], "-6000.00");
  // Break-even points are joined by a comma without a space, each with two decimals, so 22700.126
  // rounds up to 22700.13.
  EXPECT_EQ(v[3], "22580.00,22700.13");
  EXPECT_EQ(v[4], "45.67%");
  EXPECT_EQ(v[5], "1235");
  EXPECT_EQ(v[9], "--") << "no ratio without an expected loss";
  // The ratio divides entry 3 by the size of entry 5: 1234.6 / 617.3 = 2.00. The loss is stored as
  // a negative number, yet the ratio is shown positive.
  model.m_dStat[5] = -617.3;
  model.m_breakEven.clear();
  v = StrategyStatValues(model, "0", "--");
  // No break-even point gives an empty text, not the "--" that the missing ratio uses.
  EXPECT_EQ(v[3], "");
  EXPECT_EQ(v[9], "2.00");
}

TEST(StrategyPaneRulesTest, RowRules) {
  struct Volume {
    double typed;
    int kept;
  };
  // The clamp takes what was typed as a double and keeps 1 to 1000, both ends included. A fraction
  // such as 0.5 must end at 1, since cutting it to an integer alone would leave an order of zero
  // lots.
  for (const Volume& r : {Volume{0, 1}, Volume{-5, 1}, Volume{0.5, 1}, Volume{1, 1},
                          Volume{999, 999}, Volume{1000, 1000}, Volume{1001, 1000}})
    EXPECT_EQ(StrategyClampVolume(r.typed), r.kept) << r.typed;
  // A multiplier of 1 does not keep the volume, as 7 x 1 would suggest, but puts it back to 1.
  // Larger multipliers do multiply, and the result obeys the same upper limit: 300 x 5 = 1500 is
  // kept as 1000.
  EXPECT_EQ(StrategyMultipliedVolume(7, 1), 1) << "multiplier 1 resets";
  EXPECT_EQ(StrategyMultipliedVolume(3, 5), 15);
  EXPECT_EQ(StrategyMultipliedVolume(300, 5), 1000) << "capped";
  // The second argument is TRUE for a market price. Only ROD has to change there, because the
  // market mode does not offer it; FOK is left as it is. Going back to a limit price turns IOC
  // into ROD.
  EXPECT_EQ(StrategyCondForPriceMode(NX_COND_ROD, true), NX_COND_IOC);
  EXPECT_EQ(StrategyCondForPriceMode(NX_COND_FOK, true), NX_COND_FOK);
  EXPECT_EQ(StrategyCondForPriceMode(NX_COND_IOC, false), NX_COND_ROD);
}

TEST(StrategyPaneRulesTest, PositionsOfOneSymbolSideAndKindMerge) {
  auto position = [](const char* symbol, int side, int kind, int volume) {
    COrder o;
    o.m_strSymbol = symbol;
    o.m_nSide = side;
    o.m_nTradeType = kind;
    o.m_nVolume = volume;
    return o;
  };
  // Two positions merge only if symbol, side and kind all agree. Of the five here, the first and
  // the third do, so 1 + 3 = 4 stands in the first place and the others keep their order behind
  // it.
  const std::vector<COrder> merged = StrategyMergePositions(
      {position("A", 'B', 0, 1), position("B", 'B', 0, 2), position("A", 'B', 0, 3),
       position("A", 'S', 0, 4), position("A", 'B', 5, 5)});
  ASSERT_EQ(merged.size(), 4u);
  EXPECT_EQ(merged[0].m_strSymbol, "A");
  EXPECT_EQ(merged[0].m_nVolume, 4) << "summed where the first stood";
  EXPECT_EQ(merged[1].m_strSymbol, "B");
  EXPECT_EQ(merged[2].m_nSide, 'S') << "another side stays apart";
  EXPECT_EQ(merged[3].m_nTradeType, 5) << "another kind stays apart";
  // The merged list holds no two entries with the same three values, so a caller may merge a list
  // again without changing the sums.
  EXPECT_EQ(StrategyMergePositions(merged).size(), 4u) << "merging twice changes nothing";
}

TEST(StrategyPaneRulesTest, ASymbolChangeIsBlockedOnlyByAllThreeMarks) {
  struct Row {
    const char* text;
    BOOL blocked;
  };
  // Blocking needs V5, V6 and V7 together, in any order and in either letter case, and a name with
  // an empty value still counts. Names are compared whole: V77, V55 and V66 must not pass for the
  // shorter ones.
  for (const Row& r : {Row{"V7=1;V5=2;V6=3", TRUE}, Row{"v6=x;V1=0;v5=;V7=9", TRUE},
                       Row{"V7=1;V5=2", FALSE}, Row{"V5=2;V6=3", FALSE}, Row{"V7=1;V6=3", FALSE},
                       Row{"", FALSE}, Row{"V77=1;V55=2;V66=3", FALSE}}) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(StrategyExtAttrBlocks(r.text), r.blocked);
  }
}

// A trade page's tab view as the strategy buttons see it: tab 0 a strategy gallery.
class CSOrderTabHost : public CRecordingWnd, public IQotViewHost {
 public:
  CSOrderTabHost() : CRecordingWnd("tabs") {}
  // The test sets this pointer and stays in charge of the view behind it; the host only hands it
  // out. While it is null, tab 0 has a caption but no view.
  CViewBase* gallery = nullptr;
  HWND GetCurrentTabHwnd() override { return nullptr; }
  BOOL IsOpenedByCommand() override { return FALSE; }
  int GetPageMode() override { return 0; }
  // No tab is the current one, so a strategy button has to reach its gallery through the tab
  // number it was given.
  int GetCurrentTab() override { return -1; }
  BOOL SelectTab(int) override { return FALSE; }
  void SetSelectedRow(void*) override {}
  CViewBase* GetTabView(int nTab) override { return nTab == 0 ? gallery : nullptr; }
  // A strategy button builds its own caption from this text and adds an arrow, which the gallery
  // test compares literally.
  std::string GetTabCaption(int nTab) const override { return nTab == 0 ? "看多策略" : ""; }
  CResultCache* AddResultCache(std::unique_ptr<CResultCache>) override { return nullptr; }
  CResultCache* FindResultCacheById(const std::string&, int, int) override { return nullptr; }
  void FindResultCaches(std::vector<CResultCache*>&, const std::string&) override {}
};

// Each test gets its own simulated market, stock manager and rule. The view is not made in the
// set-up, because the tests differ in its parent, its buttons, its size and whether trading runs
// first.
class StrategyOrderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal assertion inside a helper leaves only that helper, so the wrapper is needed to end
    // the set-up as well. The tear-down runs even after a failed set-up and must cope with windows
    // that were never made.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    m_base = PrepareSimMarket(1);
    ASSERT_TRUE(m_engine.CreateTop(0, 0, 10, 10));
    ASSERT_TRUE(host.CreateTop(0, 0, 1300, 800));
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    ASSERT_TRUE(StockMgr()->Init("app", "", "", 1, nullptr));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_engine.GetSafeHwnd()));
    // The rule reads the chain into the trading model's tables and pools the target.
    CObject* o = CRuntimeClass::CreateObject("CRule02");
    // The rule is made by its class name, as the galleries name it in their ClassRule attribute.
    // The smart pointer lets the tear-down release it at a chosen moment, before the stock manager
    // ends.
    rule.reset(dynamic_cast<CRuleBase*>(o));
    ASSERT_TRUE(rule);
    rule->SetTargetID("TXO00.TF");
    CStockKey* key = StockMgr()->GetPoolStockKey("TXO00.TF");
    ASSERT_NE(key, nullptr);
    // The underlying is fixed at 22550, between two strikes, so the tests know what to expect: the
    // spread takes the 22600 and the 22500 call, and the statistics pane shows 22550.
    key->SetField(FIELD_LAST_PRICE, 22550);
    key->SetField(FIELD_REF_PRICE, 22550);
  }
  void TearDown() override {
    // The pointer does not own the view and is not cleared when its window goes. A test that
    // destroys the view itself must therefore set it to null or to a new view, or this line would
    // use a pointer to a view that is gone.
    if (view && view->GetSafeHwnd()) view->DestroyWindow();
    if (tabs.GetSafeHwnd()) tabs.DestroyWindow();
    host.DestroyWindow();
    // The rule is released while the stock manager still runs, since setting its target pooled a
    // key there.
    rule.reset();
    // Only one of the two shutdowns runs. The trade service ends what it started, while a test
    // without trading has just the deal manager to end.
    if (trading)
      trade.Stop();
    else
      DealMgr()->Term();
    // These contract tables are static and outlive the fixture. Left filled, they would carry this
    // test's option chain into the next one.
    CStockMgr2::arrOption.Clean();
    CStockMgr2::arrFutures.Clean();
    StockMgr()->Fini();
    qoStockFini();
    StopSimEngine();
    m_engine.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    resources.Unload();
  }
  // Starts the loopback broker with one login and registers that login as an account. Call it
  // before the view is made; the view then still has to be told of the service through
  // OnTradeServiceChanged before its account box fills.
  void StartTrading() {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    // The flag is set before the start, so that a start that fails halfway is still stopped in the
    // tear-down.
    trading = true;
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    // The record is zeroed first and each copy leaves out the last byte, so both texts end in a
    // zero even if the login filled the whole field. strncpy alone would not add one.
    NXP_ACCOUNT_RECORD account{};
    account.nAccType = 2;
    std::strncpy(account.szAccount, CViewTradeService::kLoginId, sizeof account.szAccount - 1);
    std::strncpy(account.szUID, CViewTradeService::kLoginId, sizeof account.szUID - 1);
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({account}));
    // The connector serves the futures and options pages of a broker with that market.
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    int flags = 0;
    connector->GetMarketFlags(&flags);
    // The flags are read first and one bit is added to them, so the markets the connector already
    // serves stay.
    connector->SetMarketFlags(flags | 2);
  }
  // Makes the view by class name, adds its buttons and runs the initial update, and keeps the
  // result in the fixture for the other helpers. It uses EXPECT and returns null on failure,
  // because the ASSERT macros work only in functions that return nothing.
  CViewStrategyDeal* Make(int buttons = 0, CWnd* parent = nullptr) {
    CRuntimeClass* cls = CRuntimeClass::FromName("CViewStrategyDeal");
    EXPECT_NE(cls, nullptr);
    view = cls ? dynamic_cast<CViewStrategyDeal*>(cls->CreateObject()) : nullptr;
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    // The window is visible and has a size, so the panes exist once Make returns. A hidden view or
    // one without a size makes them later.
    EXPECT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 780),
                             parent ? parent : &host, AFX_IDW_PANE_FIRST, nullptr));
    view->SetViewType(0);
    // The buttons come before the initial update and refer to the tabs 0, 1, 2 and so on. Their
    // command numbers start at 760, so button i answers 760 + i.
    for (int i = 0; i < buttons; ++i) view->AddStrategyButton(i);
    view->OnInitialUpdate();
    return view;
  }
  // The bull call spread around 22550: sell the 22600 call, buy the 22500 call.
  std::unique_ptr<CStrategyPackVector> Spread() {
    // The default pack is built anew from the prices at this moment, so a test that changes the
    // underlying would get other strikes.
    EXPECT_TRUE(rule->BuildDefaultPack(0));
    auto packs = std::make_unique<CStrategyPackVector>();
    // The vector gets a pack of its own, made from the rule's default. Adding legs to the view
    // leaves it intact: several tests add the same vector twice and still compare with its legs
    // afterwards.
    packs->Add(new CStrategyPack(rule->GetDefaultPack()));
    return packs;
  }
  // Gives null for a row that does not exist. Row numbers shift when an earlier row is removed, so
  // ask again after a removal instead of keeping the number.
  COrder* Leg(int i) { return view->GetLegRow(i) ? view->GetLegRow(i)->GetOrder() : nullptr; }
  // Sends the view the message its report grid would send, so the real handlers run without mouse
  // input. The return value is the handler's answer, which matters for a chosen cell.
  LRESULT Notify(UINT code, int row, int column, CPoint pt = {}) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = view->GetGrid()->m_hWnd;
    nm.hdr.idFrom = IDC_VIEW_REPORT;
    nm.hdr.code = code;
    // A negative row stands for the column header: row and item are then both null, which is how
    // the handler can tell a header click from a cell click.
    nm.pRow = row >= 0 ? view->GetGrid()->GetRows()->GetAt(row) : nullptr;
    nm.pColumn = view->GetGrid()->GetColumns()->Find(column);
    // The same number finds the column by its identifier and the item by its place in the record,
    // so the two must stay equal for these tests to reach the right cell.
    nm.pItem = nm.pRow ? nm.pRow->GetRecord()->GetItem(column) : nullptr;
    nm.pt = pt;
    return view->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&nm));
  }
  // Acts as a button press but passes no control handle, so the view has to go by the command
  // number alone.
  void Command(UINT id) { view->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  CResourceLibrary resources;
  std::filesystem::path m_base;
  CRecordingWnd m_engine{"engine"};
  CRecordingWnd host{"host"};
  CSOrderTabHost tabs;
  std::unique_ptr<CRuleBase> rule;
  // Not owned: the window is destroyed in the tear-down or by the test itself.
  CViewStrategyDeal* view = nullptr;
  CViewTradeService trade;
  // Chooses the shutdown path in the tear-down.
  bool trading = false;
};

TEST_F(StrategyOrderTest, AStrategyBecomesCheckedRowsThatTheAnalysisCalculates) {
  ASSERT_TRUE(Make());
  ASSERT_EQ(view->GetGrid()->GetColumns()->GetCount(), CViewStrategyDeal::kColumnCount);
  CStrategyAnalysisDlg* analysis = view->GetAnalysisPane();
  ASSERT_NE(analysis, nullptr);
  ASSERT_NE(view->GetStatPane(), nullptr);
  // A missing vector is refused by the return value and must not leave half a strategy in the
  // grid.
  EXPECT_FALSE(view->AddStrategyLegs(nullptr, FALSE, TRUE)) << "no vector";
  auto packs = Spread();
  ASSERT_TRUE(view->AddStrategyLegs(packs.get(), FALSE, TRUE));
  ASSERT_EQ(view->GetLegCount(), 2);
  EXPECT_EQ(Leg(0)->m_strSymbol, packs->GetAt(0)->m_legs[0]->m_strSymbol);
  EXPECT_EQ(Leg(0)->m_nSide, NX_SIDE_SELL);
  EXPECT_EQ(Leg(1)->m_nSide, NX_SIDE_BUY);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Leg(i)->m_nDealType, DEAL_OPTION);
    EXPECT_EQ(Leg(i)->m_nVolume, 1);
    EXPECT_EQ(Leg(i)->m_nCond, NX_COND_ROD);
    EXPECT_TRUE(view->GetLegRow(i)->GetItem(kSDealCheck)->IsChecked());
  }
  // The analysis holds both legs and its curves cover the strikes.
  CStrategyCalcModel& model = analysis->GetModel();
  // The reference is taken once and read again after every change below. This works because the
  // pane recalculates within one model and does not replace it.
  ASSERT_EQ(model.GetLegCount(), 2);
  EXPECT_FALSE(model.m_total.m_points.empty());
  // With two legs the entries are 0 for all curves, 1 for the total, 2 for the first leg and 3 for
  // the second: four in all.
  EXPECT_EQ(analysis->GetLegCombo().GetCount(), 4) << "all, the total and each leg";
  int low = 0, high = 0;
  analysis->GetDaySlider().GetRange32(low, high);
  EXPECT_EQ(low, 1);
  // The slider ends at the model's smallest day count, and the edit starts at that end.
  EXPECT_EQ(high, model.GetMinDays());
  std::string days;
  analysis->GetDayEdit().GetWindowText(days);
  EXPECT_EQ(days, std::to_string(model.GetMinDays()));
  // Row 1 of the list is the second statistics text, the one that passes the underlying's price
  // through unchanged.
  EXPECT_EQ(view->GetStatPane()->GetList().GetItemText(1, 1), "22550") << "the underlying's price";

  // A second strategy unchecks the first: the analysis follows the checks.
  auto more = Spread();
  ASSERT_TRUE(view->AddStrategyLegs(more.get(), FALSE, TRUE));
  // The rows of the first strategy stay in the grid and only lose their check. Four rows with two
  // calculated legs show that the analysis counts checks, not rows.
  ASSERT_EQ(view->GetLegCount(), 4);
  EXPECT_FALSE(view->GetLegRow(0)->GetItem(kSDealCheck)->IsChecked());
  EXPECT_EQ(model.GetLegCount(), 2);
  // A header click on the check column checks all, a second one clears all.
  Notify(NM_CLICK, -1, kSDealCheck, CPoint(10, 5));
  // The checks were mixed here, two on and two off. The first click must complete them to four;
  // only when all are checked does the next click clear them.
  EXPECT_EQ(model.GetLegCount(), 4);
  Notify(NM_CLICK, -1, kSDealCheck, CPoint(10, 5));
  EXPECT_EQ(model.GetLegCount(), 0);
  analysis->GetDaySlider().GetRange32(low, high);
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 0) << "no leg: an empty day range";
  EXPECT_EQ(analysis->GetLegCombo().GetCount(), 0);
}

TEST_F(StrategyOrderTest, AViewMadeWithoutASizeMakesItsPanesOnceItHasOne) {
  CRuntimeClass* cls = CRuntimeClass::FromName("CViewStrategyDeal");
  ASSERT_NE(cls, nullptr);
  view = dynamic_cast<CViewStrategyDeal*>(cls->CreateObject());
  ASSERT_NE(view, nullptr);
  // Neither a size nor the visible style is given, so the initial update below finds no room for
  // the panes and has to leave them for later.
  ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), &host, AFX_IDW_PANE_FIRST,
                           nullptr));
  view->SendMessage(WM_INITIALUPDATE, 0, 0);
  EXPECT_EQ(view->GetAnalysisPane(), nullptr);
  view->MoveWindow(0, 0, 1200, 700);
  view->ShowWindow(SW_SHOW);
  ASSERT_NE(view->GetAnalysisPane(), nullptr);
  // A view made for a later tab and never told of its initial update makes its panes when its
  // tab shows it.
  auto* later = dynamic_cast<CViewStrategyDeal*>(cls->CreateObject());
  // This view differs from the first: it has a size from the start but gets no initial update, so
  // being shown is the only event that can make its panes.
  ASSERT_TRUE(later->Create(nullptr, "", WS_CHILD, CRect(0, 0, 900, 600), &host,
                            AFX_IDW_PANE_FIRST + 1, nullptr));
  EXPECT_EQ(later->GetAnalysisPane(), nullptr);
  later->ShowWindow(SW_SHOW);
  EXPECT_NE(later->GetAnalysisPane(), nullptr);
  later->DestroyWindow();
  CRect rc;
  view->GetAnalysisPane()->GetWindowRect(&rc);
  view->ScreenToClient(&rc);
  // The analysis pane takes the left or right half of the width, 1200 / 2 = 600, and ends where
  // the footer bar begins.
  EXPECT_EQ(rc.Width(), 600);
  EXPECT_EQ(rc.bottom, 700 - view->GetFooterBarHeight());
}

TEST_F(StrategyOrderTest, StrategyButtonsTakeThePositionsButtonsPlace) {
  CRect was;
  {
    // The plain view is measured first, because the strategy buttons are placed from where the
    // positions button stands without them. It is destroyed before the second view is made, as the
    // fixture keeps only one.
    CViewStrategyDeal* plain = Make();
    ASSERT_TRUE(plain);
    plain->GetButton(IDC_SDEAL_POSITIONS)->GetWindowRect(&was);
    plain->ScreenToClient(&was);
    plain->DestroyWindow();
    view = nullptr;
  }
  ASSERT_TRUE(Make(4));
  ASSERT_EQ(view->GetStrategyButtons().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const CStrategyButton& b = *view->GetStrategyButtons()[static_cast<std::size_t>(i)];
    ASSERT_TRUE(b.GetSafeHwnd());
    EXPECT_EQ(b.GetDlgCtrlID(), 760 + i);
    CRect rc;
    b.GetWindowRect(&rc);
    view->ScreenToClient(&rc);
    // Each button is as wide as the positions button and follows the last one with a gap of 2.
    // With a width of 80 and a left edge of 10, the four start at 10, 92, 174 and 256, and the
    // positions button moves to 338.
    EXPECT_EQ(rc, CRect(was.left + i * (was.Width() + 2), was.top,
                        was.left + i * (was.Width() + 2) + was.Width(), was.bottom));
  }
  CRect moved;
  view->GetButton(IDC_SDEAL_POSITIONS)->GetWindowRect(&moved);
  view->ScreenToClient(&moved);
  EXPECT_EQ(moved.left, was.left + 4 * (was.Width() + 2));
  EXPECT_EQ(moved.Width(), was.Width());
  // Load and save follow the positions button: no strategy button covers them.
  for (UINT id : {IDC_SDEAL_LOAD, IDC_SDEAL_SAVE}) {
    CRect rc;
    view->GetButton(id)->GetWindowRect(&rc);
    view->ScreenToClient(&rc);
    EXPECT_GE(rc.left, moved.right) << id;
  }
  // Without a trade view around it a button has no gallery: nothing happens.
  win::CModalScript boxes;
  Command(760);
  EXPECT_TRUE(boxes.Requests().empty());
}

TEST_F(StrategyOrderTest, ANewLegTakesItsFirstQuoteAsPriceAndKeepsATypedOne) {
  ASSERT_TRUE(Make());
  auto packs = Spread();
  const std::string symbol = packs->GetAt(0)->m_legs[0]->m_strSymbol;
  ASSERT_TRUE(view->AddStrategyLegs(packs.get(), TRUE, FALSE));
  EXPECT_FALSE(view->GetLegRow(0)->IsPriceFixed()) << "the symbol was not pooled before";
  // The result is not the new row's index, which is 2 after the two legs of the spread.
  ASSERT_EQ(view->AddLeg(symbol, "", NX_SIDE_BUY, TRUE, 3), 1);
  // Fills the grid's rows from its records, so that row 2 can be fetched and focused further down.
  view->GetGrid()->Populate();
  EXPECT_TRUE(view->GetLegRow(2)->IsPriceFixed()) << "pooled already: its price is current";
  EXPECT_EQ(Leg(2)->m_nVolume, 3);
  // The first quote gives the price; a price typed into the cell stays through later quotes.
  Leg(0)->m_dPrice = -1;
  // The price was set to -1 just before, so a match with the current price shows that the quote
  // wrote it. The message is sent, not posted, so the pointer to the symbol's text is valid for
  // the whole call.
  view->SendMessage(WM_MV_NOTIFY, QOT_POOL_QUOTE, reinterpret_cast<LPARAM>(symbol.c_str()));
  EXPECT_EQ(Leg(0)->m_dPrice, Leg(0)->m_dCurPrice);
  EXPECT_TRUE(view->GetLegRow(0)->IsPriceFixed());
  auto* price = dynamic_cast<CQotRecItemComboSpinButton*>(view->GetLegRow(0)->GetItem(kSDealPrice));
  ASSERT_NE(price, nullptr);
  // This changes the cell only. The order and the analysis take the new price when the
  // value-changed notice arrives, and that notice also makes it a typed price that later quotes
  // leave alone.
  price->SetValue(77);
  Notify(XTP_NM_REPORT_VALUECHANGED, 0, kSDealPrice);
  EXPECT_DOUBLE_EQ(Leg(0)->m_dPrice, 77);
  EXPECT_DOUBLE_EQ(view->GetAnalysisPane()->GetModel().GetItems()[0].dPrice, 77);
  view->SendMessage(WM_MV_NOTIFY, QOT_POOL_QUOTE, reinterpret_cast<LPARAM>(symbol.c_str()));
  EXPECT_DOUBLE_EQ(Leg(0)->m_dPrice, 77);
  // Space unchecks the focused row (the analysis lets it go); Delete removes it unasked.
  ASSERT_NE(view->GetGrid()->GetRows()->GetAt(2), nullptr);
  view->GetGrid()->SetFocusedRow(view->GetGrid()->GetRows()->GetAt(2));
  // The keys are pressed in the grid, which hands them to the view first.
  view->GetGrid()->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_FALSE(view->GetLegRow(2)->GetItem(kSDealCheck)->IsChecked());
  // Three legs were checked and one has gone. The key works on the focused row, whichever rows are
  // checked.
  EXPECT_EQ(view->GetAnalysisPane()->GetModel().GetLegCount(), 2);
  win::CModalScript boxes;
  view->GetGrid()->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  // The row just unchecked is the one that goes, so the analysis keeps its two legs while the grid
  // drops from three rows to two.
  EXPECT_EQ(view->GetLegCount(), 2);
  EXPECT_EQ(view->GetAnalysisPane()->GetModel().GetLegCount(), 2);
  EXPECT_TRUE(boxes.Requests().empty());
}

TEST_F(StrategyOrderTest, TabsViewsAndTheTableKeepTheirChoices) {
  ASSERT_TRUE(Make());
  auto packs = Spread();
  ASSERT_TRUE(view->AddStrategyLegs(packs.get(), TRUE, FALSE));
  CStrategyAnalysisDlg* a = view->GetAnalysisPane();
  // A sensitivity on the chart tab has no day count; the table tab always has one.
  a->GetViewCombo().SetCurSel(2);
  // Windows sends no change notice when the selection is set by code, so the test sends it after
  // each SetCurSel.
  a->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STRATEGY_VIEW_COMBO, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(a->GetViewCombo().GetSafeHwnd()));
  EXPECT_EQ(a->GetModel().m_nView, 2);
  EXPECT_FALSE(a->GetDayEdit().IsWindowEnabled());
  a->SelectTab(CStrategyAnalysisDlg::kTableTab);
  // The choice of view applies to the chart only. On the table tab the combo is locked and the day
  // count is free, even though the model still holds the sensitivity.
  EXPECT_TRUE(a->GetDayEdit().IsWindowEnabled());
  EXPECT_FALSE(a->GetViewCombo().IsWindowEnabled());
  CStrategyValueList& table = a->GetTable();
  // The table has one row for each point of the total curve, so row 10 belongs to point 10.
  ASSERT_EQ(table.GetItemCount(), static_cast<int>(a->GetModel().m_total.m_points.size()));
  const StrategyPoint& p = a->GetModel().m_total.m_points[10];
  EXPECT_EQ(table.GetItemText(10, 0), std::to_string(p.nPrice));
  // The selected price stays selected after a rebuild.
  table.m_nSelectedPrice = p.nPrice;
  // The point is a reference into the model's list, which a recalculation may fill again. Its
  // price is handed to the table before this call and the reference is not used after it.
  a->Recalculate(TRUE, TRUE);
  EXPECT_EQ(table.GetNextItem(-1, LVNI_SELECTED), 10);
  a->SelectTab(CStrategyAnalysisDlg::kChartTab);
  EXPECT_FALSE(a->GetDayEdit().IsWindowEnabled()) << "the chart still shows a sensitivity";

  // A typed day count above the range comes back as the current count.
  const int most = a->GetModel().GetMinDays();
  a->GetViewCombo().SetCurSel(0);
  a->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STRATEGY_VIEW_COMBO, CBN_SELCHANGE), 0);
  // Setting the text of an edit control notifies its parent at once, so the correction has already
  // run when the text is read back on the next lines.
  a->GetDayEdit().SetWindowText(std::to_string(most + 5).c_str());
  std::string text;
  a->GetDayEdit().GetWindowText(text);
  EXPECT_EQ(text, std::to_string(a->GetModel().GetDays()));
  // With only one day left the count is 1 already, and typing 1 would prove nothing.
  if (most > 1) {
    a->GetDayEdit().SetWindowText("1");
    EXPECT_EQ(a->GetModel().GetDays(), 1);
    EXPECT_EQ(a->GetDaySlider().GetPos(), 1);
  }
  // A range outside (0, 20] is refused with the message and the last used value.
  win::CModalScript boxes;
  // One answer is queued for the message that a refused value brings up; without it the test would
  // have no reply to give.
  boxes.Push(IDOK);
  view->GetStatPane()->GetRangeEdit().SetWindowText("0");
  std::string range;
  view->GetStatPane()->GetRangeEdit().GetWindowText(range);
  EXPECT_EQ(range, "0.5") << "corrected as typed";
  view->GetStatPane()->GetRangeEdit().SetWindowText("3.25");
  view->GetStatPane()->GetRangeEdit().GetWindowText(range);
  // The refused text is replaced by the last value in use. That is 0.5 from the step before, not
  // 3.25 shortened to 3.2.
  EXPECT_EQ(range, "0.5") << "the second decimal is refused";
}

TEST_F(StrategyOrderTest, TheLegFilterFollowsItsLegWhenAnotherLegGoes) {
  ASSERT_TRUE(Make());
  CStrategyAnalysisDlg* a = view->GetAnalysisPane();
  CComboBox& legs = a->GetLegCombo();
  // Chooses an entry the way a user does, selection first and then the notice. The entry number is
  // also the filter number the model stores.
  auto choose = [&](int entry) {
    legs.SetCurSel(entry);
    a->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STRATEGY_LEG_COMBO, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(legs.GetSafeHwnd()));
  };
  auto packs = Spread();
  ASSERT_TRUE(view->AddStrategyLegs(packs.get(), TRUE, FALSE));
  ASSERT_EQ(legs.GetCount(), 4);
  // The second leg shown; the first goes: the second is still the one shown.
  COrder* second = Leg(1);
  choose(3);
  view->RemoveLeg(view->GetLegRow(0));
  ASSERT_EQ(legs.GetCount(), 3);
  // The second leg moves from entry 3 to entry 2, and selection and filter must follow it. A
  // filter left at 3 would point past the last entry.
  EXPECT_EQ(legs.GetCurSel(), 2);
  EXPECT_EQ(reinterpret_cast<COrder*>(legs.GetItemData(legs.GetCurSel())), second);
  EXPECT_EQ(a->GetModel().m_nFilter, 2);
  // The first leg shown and it goes: no other leg takes its place, all curves are shown.
  ASSERT_TRUE(view->AddStrategyLegs(packs.get(), TRUE, FALSE));
  // The grid now holds the leg left over and two new ones, so entry 2 is the leg in row 0, which
  // is removed next.
  choose(2);
  view->RemoveLeg(view->GetLegRow(0));
  // If the filter kept its number, it would silently show the leg that moved up into the gap.
  // Falling back to entry 0 avoids that.
  EXPECT_EQ(legs.GetCurSel(), 0);
  EXPECT_EQ(a->GetModel().m_nFilter, 0);
  // The total stays chosen.
  ASSERT_TRUE(view->AddStrategyLegs(packs.get(), FALSE, FALSE));
  choose(1);
  view->RemoveLeg(view->GetLegRow(0));
  ASSERT_GT(legs.GetCount(), 2);
  // The total belongs to no single leg, so removing one leaves the choice as it is.
  EXPECT_EQ(legs.GetCurSel(), 1);
  EXPECT_EQ(a->GetModel().m_nFilter, 1);
}

TEST_F(StrategyOrderTest, StrikesPricesConditionsAndDeletes) {
  ASSERT_TRUE(Make());
  auto packs = Spread();
  ASSERT_TRUE(view->AddStrategyLegs(packs.get(), TRUE, FALSE));
  // The strike is looked up in the contract table by the leg's symbol, because moving a strike
  // gives the leg another contract.
  const double before0 = CStockMgr2::Str2Dbl(
      CStockMgr2::arrOption.GetFutOptSymbolInfo(Leg(0)->m_strSymbol)->m_strStrike);
  Command(IDC_SDEAL_STRIKE_UP);
  const double after0 = CStockMgr2::Str2Dbl(
      CStockMgr2::arrOption.GetFutOptSymbolInfo(Leg(0)->m_strSymbol)->m_strStrike);
  // One step goes to the next strike in the chain, 22600 to 22700.
  EXPECT_EQ(after0, before0 + 100);
  // Up to the top strike: then no leg moves at all.
  for (int i = 0; i < 30; ++i) Command(IDC_SDEAL_STRIKE_UP);
  // Thirty presses are more than the chain has strikes above, so the upper leg now stands at the
  // top. The lower leg still has a strike above it, and the next press must not use it: moving
  // only that leg would put both on one strike and destroy the spread.
  const std::string top0 = Leg(0)->m_strSymbol, top1 = Leg(1)->m_strSymbol;
  EXPECT_NE(top0, top1) << "the lower leg stopped one strike below the edge";
  Command(IDC_SDEAL_STRIKE_UP);
  EXPECT_EQ(Leg(0)->m_strSymbol, top0);
  EXPECT_EQ(Leg(1)->m_strSymbol, top1);

  // Market turns ROD into IOC and offers no ROD; back to limit takes ROD again.
  view->SetPriceFlag(view->GetLegRow(0), TRUE);
  EXPECT_EQ(Leg(0)->m_nPriceType, NX_PT_MARKET);
  // A market order carries no price of its own, so the limit price is gone from the order. It can
  // come back only from the cell.
  EXPECT_EQ(Leg(0)->m_dPrice, 0);
  EXPECT_EQ(Leg(0)->m_nCond, NX_COND_IOC);
  auto* cond = dynamic_cast<CQotRecItemCombo*>(view->GetLegRow(0)->GetItem(kSDealCond));
  ASSERT_NE(cond, nullptr);
  // Only IOC and FOK remain to choose from. With ROD still listed, a user could pick a condition
  // that the market mode does not offer.
  EXPECT_EQ(cond->GetOwnEditOptions()->GetConstraints()->GetCount(), 2);
  EXPECT_EQ(cond->GetOwnEditOptions()->FindConstraint(NX_COND_ROD), nullptr);
  // ROD for all restores the limit price last typed into the cell.
  auto* price = dynamic_cast<CQotRecItemComboSpinButton*>(view->GetLegRow(0)->GetItem(kSDealPrice));
  ASSERT_NE(price, nullptr);
  // No notice follows, so the order's own price is still 0. The command below has to fetch 123
  // from the cell.
  price->SetValue(123);
  Command(IDC_SDEAL_COND_ROD);
  EXPECT_EQ(Leg(0)->m_nPriceType, NX_PT_LIMIT);
  EXPECT_DOUBLE_EQ(Leg(0)->m_dPrice, 123);
  EXPECT_EQ(Leg(0)->m_nCond, NX_COND_ROD);
  EXPECT_EQ(cond->GetOwnEditOptions()->GetConstraints()->GetCount(), 3);

  // A volume typed out of range is clamped; the analysis takes the new volume.
  auto* volume = dynamic_cast<CQotRecItemComboSpin*>(view->GetLegRow(1)->GetItem(kSDealVolume));
  ASSERT_NE(volume, nullptr);
  // Goes through the same limit as the clamp rule, so 5000 is kept as 1000.
  volume->SetValue(5000);
  Notify(XTP_NM_REPORT_VALUECHANGED, 1, kSDealVolume);
  EXPECT_EQ(Leg(1)->m_nVolume, 1000);
  EXPECT_EQ(view->GetAnalysisPane()->GetModel().GetItems()[1].nVolume, 1000);
  // The side toggle.
  auto* side = dynamic_cast<CQotRecItemRadio*>(view->GetLegRow(1)->GetItem(kSDealSide));
  ASSERT_NE(side, nullptr);
  // The second choice of the cell is the sell side. Selecting it changes only the cell; the order
  // and the analysis follow with the notice below.
  side->SetSelected(1);
  // The answer 1 tells the grid that the view has handled the choice.
  EXPECT_EQ(Notify(QOTN_CELL_CHOSEN, 1, kSDealSide), 1);
  EXPECT_EQ(Leg(1)->m_nSide, NX_SIDE_SELL);
  EXPECT_EQ(view->GetAnalysisPane()->GetModel().GetItems()[1].nBuy, 0);

  // Deletes: the row button asks, the checked rows go after a question, none checked says so.
  win::CModalScript boxes;
  boxes.Push(IDNO);
  // The x value of the point carries the number of the row action, not a position on the screen.
  // The button asks each time, and only a Yes removes the row.
  Notify(QOTN_ROW_ACTION, 0, 1, CPoint(6905, 0));
  EXPECT_EQ(view->GetLegCount(), 2) << "No keeps the row";
  boxes.Push(IDYES);
  Notify(QOTN_ROW_ACTION, 0, 1, CPoint(6905, 0));
  EXPECT_EQ(view->GetLegCount(), 1);
  EXPECT_EQ(view->GetAnalysisPane()->GetModel().GetLegCount(), 1);
  boxes.Push(IDYES);
  Command(IDC_SDEAL_DELETE);
  EXPECT_EQ(view->GetLegCount(), 0);
  boxes.Push(IDOK);
  Command(IDC_SDEAL_DELETE);
  // Four boxes in all: the No, the two Yes answers and the final message. The last command finds
  // no checked row and therefore shows a message instead of a question.
  ASSERT_EQ(boxes.Requests().size(), 4u);
  EXPECT_EQ(boxes.Requests()[3].text, win::LoadStringText(37462));
  EXPECT_EQ(view->GetAnalysisPane()->GetModel().GetLegCount(), 0);
}

TEST_F(StrategyOrderTest, TheCheckedLegsGoAsOneBatchToTheBroker) {
  ASSERT_NO_FATAL_FAILURE(StartTrading());
  ASSERT_TRUE(Make());
  // The view is told of the service directly; this is what fills the account box and enables the
  // send button.
  view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  ASSERT_EQ(view->GetAccountCombo()->GetCount(), 1) << "the futures and options account";
  EXPECT_TRUE(view->GetButton(IDC_SDEAL_SEND)->IsWindowEnabled());
  auto packs = Spread();
  ASSERT_TRUE(view->AddStrategyLegs(packs.get(), TRUE, FALSE));
  // The low four bits of the flags hold the kind of message box. Questions get Yes and every other
  // box gets OK, so the test does not depend on how many boxes a send brings up.
  win::CModalScript boxes(
      [](const win::ModalRequest& r) { return (r.flags & 0x0F) == MB_YESNO ? IDYES : IDOK; });
  // A leg without side stops the batch.
  Leg(1)->m_nSide = NX_SIDE_NONE;
  EXPECT_FALSE(view->SendCheckedLegs());
  // The first leg was complete, yet it is not placed either. The batch goes as a whole or not at
  // all, as half a spread would carry a different risk.
  EXPECT_TRUE(trade.Broker().FutOptBook().Orders(CViewTradeService::kLoginId).empty());
  ASSERT_FALSE(boxes.Requests().empty());
  EXPECT_EQ(boxes.Requests().back().text, win::LoadStringText(37453));
  Leg(1)->m_nSide = NX_SIDE_BUY;
  // Accepted rows stay in the grid only while this is set. Both ways are needed here to send the
  // same legs a second time.
  view->SetKeepOrders(TRUE);
  EXPECT_TRUE(view->SendCheckedLegs());
  const auto placed = trade.Broker().FutOptBook().Orders(CViewTradeService::kLoginId);
  ASSERT_EQ(placed.size(), 2u);
  // Both legs as options, in row order, each with its side.
  EXPECT_EQ(placed[0].tradeType, "O");
  EXPECT_EQ(placed[0].side, "S");
  EXPECT_EQ(placed[1].side, "B");
  EXPECT_NE(placed[0].stockId, placed[1].stockId);
  ASSERT_EQ(view->GetLegCount(), 2) << "kept";
  // The sent row has to be marked as new again, so that the next send places another order.
  EXPECT_NE(Leg(0)->m_nOrderFlags & ORDER_FLAG_ALT_BASKET, 0) << "a new order again";
  view->SetKeepOrders(FALSE);
  EXPECT_TRUE(view->SendCheckedLegs());
  // The broker's book keeps the first batch, so two more orders make four.
  EXPECT_EQ(trade.Broker().FutOptBook().Orders(CViewTradeService::kLoginId).size(), 4u);
  EXPECT_EQ(view->GetLegCount(), 0) << "the accepted rows leave";
  EXPECT_EQ(view->GetAnalysisPane()->GetModel().GetLegCount(), 0);
  // A disconnection empties the view and disables its send.
  ASSERT_TRUE(view->AddStrategyLegs(packs.get(), TRUE, FALSE));
  // The rows belong to the connected service. They go with it, sent or not, and without an account
  // there is nothing to send to.
  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(view->GetLegCount(), 0);
  EXPECT_FALSE(view->GetButton(IDC_SDEAL_SEND)->IsWindowEnabled());
}

TEST_F(StrategyOrderTest, StrategyFilesSaveEveryRowAndLoadingAddsCheckedRows) {
  ASSERT_TRUE(Make());
  auto packs = Spread();
  ASSERT_TRUE(view->AddStrategyLegs(packs.get(), FALSE, TRUE));
  // An unchecked row is saved too; a typed price is kept by the file.
  view->GetLegRow(1)->GetItem(kSDealCheck)->SetChecked(FALSE);
  // Setting the check by code changes only the cell. The notice makes the analysis drop the leg.
  Notify(XTP_NM_REPORT_CHECKED, 1, kSDealCheck);
  Leg(0)->m_dPrice = 123;
  ASSERT_EQ(view->GetAnalysisPane()->GetModel().GetLegCount(), 1);
  const std::filesystem::path file = QoTestScratch() / "strategy-view.xml";
  // The program folder's "User" is made at start-up; the dialog makes its strategy folder.
  const std::filesystem::path user = std::filesystem::path(win::NativePath(GetStrategyFolder())).parent_path().parent_path();
  // The result is TRUE only if the folder was made by this call. The clean-up removes the folder
  // only in that case, so one that was there before is left alone.
  const bool madeUser = std::filesystem::create_directory(user);
  // A file from an earlier run would let the check for the saved file pass without a save.
  std::filesystem::remove(file);
  std::vector<win::ModalRequest> seen;
  win::CModalScript script([&](const win::ModalRequest& r) {
    seen.push_back(r);
    // Stands in for the file dialog: it writes the scratch file's path where the dialog would
    // return the chosen one. Requests without such a place, as message boxes are, just get OK.
    if (r.path) *r.path = file.string();
    return IDOK;
  });
  Command(IDC_SDEAL_SAVE);
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(seen[0].kind, win::ModalKind::Dialog);
  Command(IDC_SDEAL_LOAD);
  EXPECT_FALSE(view->IsLoading());
  ASSERT_EQ(view->GetLegCount(), 4) << "loading adds to the rows there";
  for (int i = 2; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Loaded rows follow in the order they were saved, so row 2 matches row 0 and row 3 matches
    // row 1.
    EXPECT_EQ(Leg(i)->m_strSymbol, Leg(i - 2)->m_strSymbol);
    EXPECT_EQ(Leg(i)->m_nSide, Leg(i - 2)->m_nSide);
    EXPECT_NE(Leg(i)->m_nOrderFlags & ORDER_FLAG_ALT_BASKET, 0);
    EXPECT_TRUE(view->GetLegRow(i)->GetItem(kSDealCheck)->IsChecked()) << "loaded rows are checked";
  }
  EXPECT_EQ(Leg(2)->m_dPrice, 123) << "the stored price";
  EXPECT_EQ(Leg(3)->m_dCurPrice, Leg(1)->m_dCurPrice) << "the last price from the quote";
  // One earlier row was still checked and both loaded ones are, so 1 + 2 = 3. The check state at
  // the time of saving does not come back from the file.
  EXPECT_EQ(view->GetAnalysisPane()->GetModel().GetLegCount(), 3);
  // A file that is no strategy adds nothing and says so; a cancelled dialog does nothing.
  std::ofstream(file, std::ios::binary) << "<Other><Orders/></Other>";
  // The earlier script still answers here: it gives the same path, now with foreign content, and
  // then confirms the message.
  Command(IDC_SDEAL_LOAD);
  EXPECT_EQ(view->GetLegCount(), 4);
  ASSERT_EQ(seen.back().kind, win::ModalKind::MessageBox);
  EXPECT_EQ(seen.back().text, win::LoadStringText(IDS_STRATEGY_FILE_REFUSED));
  const std::size_t asked = seen.size();
  // The newer script takes the requests while it exists, so the earlier one must record nothing
  // more.
  win::CModalScript cancel;
  cancel.Push(IDCANCEL);
  Command(IDC_SDEAL_LOAD);
  EXPECT_EQ(view->GetLegCount(), 4);
  EXPECT_EQ(cancel.Requests().size(), 1u);
  EXPECT_EQ(seen.size(), asked);
  std::filesystem::remove(file);
  if (madeUser) std::filesystem::remove_all(user);
}

TEST_F(StrategyOrderTest, TheViewDataKeepsTheBoxAndTheLegsAndReadsTheButtons) {
  // Connected to trading, the view keeps the layout's legs through its initial update.
  ASSERT_NO_FATAL_FAILURE(StartTrading());
  CRuntimeClass* cls = CRuntimeClass::FromName("CViewStrategyDeal");
  // Makes a view and loads its state but leaves out the initial update, as a stored layout does.
  // The panes are therefore still missing when it returns.
  auto made = [&](const std::string& xml) {
    auto* v = dynamic_cast<CViewStrategyDeal*>(cls->CreateObject());
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 780), &host,
                          AFX_IDW_PANE_FIRST, nullptr));
    CXTPPropExchangeXMLNode node(TRUE, "View-4");
    EXPECT_TRUE(node.LoadFromString(xml));
    v->LoadViewState(&node);
    return v;
  };
  // The page template's buttons: entries without a tab make none.
  view = made(
      "<View-4><UserUI KeepOrder='1'/><StrategyButtons><StrategyButton RefView='0'/>"
      "<StrategyButton/><StrategyButton RefView='-1'/><StrategyButton RefView='3'/>"
      "</StrategyButtons></View-4>");
  EXPECT_TRUE(view->IsKeepOrders());
  // Of the four entries only those with tab 0 and tab 3 make a button. A missing tab number and -1
  // are both skipped, and the later ones close up.
  ASSERT_EQ(view->GetStrategyButtons().size(), 2u);
  EXPECT_EQ(view->GetStrategyButtons()[0]->m_nRefView, 0);
  EXPECT_EQ(view->GetStrategyButtons()[1]->m_nRefView, 3);
  auto packs = Spread();
  // Legs can be added before the panes exist, because the grid holds them and not the analysis.
  ASSERT_TRUE(view->AddStrategyLegs(packs.get(), FALSE, TRUE));
  // LoadViewState works in both directions. A node made with TRUE is read into the view, and one
  // made with FALSE is filled from it.
  CXTPPropExchangeXMLNode stored(FALSE, "View-4");
  view->LoadViewState(&stored);
  const std::string xml = stored.GetXML();
  view->DestroyWindow();
  view = nullptr;
  // If the buttons were stored with the view, the next load could add them on top of those from
  // the page template.
  EXPECT_EQ(xml.find("StrategyButton"), std::string::npos) << "the buttons are the template's";

  view = made(xml);
  EXPECT_TRUE(view->IsKeepOrders());
  ASSERT_EQ(view->GetLegCount(), 2) << "legs before the panes";
  EXPECT_EQ(Leg(0)->m_strSymbol, packs->GetAt(0)->m_legs[0]->m_strSymbol);
  EXPECT_TRUE(view->GetLegRow(1)->GetItem(kSDealCheck)->IsChecked());
  EXPECT_EQ(view->GetAnalysisPane(), nullptr);
  // The initial update has to hand the legs already in the grid to the new analysis pane without
  // clearing or doubling them.
  view->OnInitialUpdate();
  ASSERT_NE(view->GetAnalysisPane(), nullptr);
  ASSERT_EQ(view->GetLegCount(), 2);
  EXPECT_EQ(view->GetAnalysisPane()->GetModel().GetLegCount(), 2) << "handed to the analysis";
  view->DestroyWindow();
  view = made("<View-4/>");
  EXPECT_FALSE(view->IsKeepOrders()) << "no KeepOrder leaves the box unchecked";
  EXPECT_EQ(view->GetLegCount(), 0);
}

TEST_F(StrategyOrderTest, AStrategyButtonsLookupChoiceBecomesFlaggedLegs) {
  ASSERT_TRUE(tabs.CreateTop(0, 0, 1300, 800));
  auto* gallery = new CViewStrategy;
  // The gallery is a child of the tab window, but the test destroys it itself at the end.
  ASSERT_TRUE(gallery->Create(nullptr, "", WS_CHILD, CRect(0, 0, 700, 500), &tabs,
                              AFX_IDW_PANE_FIRST + 1, nullptr));
  CXTPPropExchangeXMLNode node(TRUE, "View-0");
  ASSERT_TRUE(node.LoadFromString(
      "<View-0><Strategy Name='買進買權' ClassRule='CRule00' />"
      "<Strategy Name='買權多頭價差' ClassRule='CRule02' /></View-0>"));
  gallery->SetViewType(64);
  gallery->LoadViewState(&node);
  tabs.gallery = gallery;
  // The tab host is the parent here, not the plain window, so the button can find its gallery
  // through tab 0.
  ASSERT_TRUE(Make(1, &tabs));
  ASSERT_EQ(view->GetStrategyButtons().size(), 1u);
  std::string caption;
  view->GetStrategyButtons()[0]->GetWindowText(caption);
  EXPECT_EQ(caption, "看多策略 ▼");
  auto packs = Spread();
  ASSERT_TRUE(view->AddStrategyLegs(packs.get(), FALSE, TRUE));
  std::vector<win::ModalRequest> seen;
  win::CModalScript script([&](const win::ModalRequest& r) {
    seen.push_back(r);
    // The gallery's second strategy, then the lookup's default row confirmed.
    if (r.kind == win::ModalKind::PopupMenu) return r.items.size() > 1 ? static_cast<int>(r.items[1].id) : 0;
    return r.kind == win::ModalKind::Dialog ? CStrategyLookupDlg::kConfirm : IDOK;
  });
  Command(760);
  // The menu comes first and the lookup dialog second. The lookup's legs then reach the view like
  // any other strategy and uncheck the earlier ones.
  ASSERT_EQ(seen.size(), 2u);
  ASSERT_EQ(seen[0].items.size(), 2u);
  EXPECT_EQ(seen[0].items[1].text, "買權多頭價差");
  EXPECT_EQ(seen[1].resourceId, CStrategyLookupDlg::IDD);
  ASSERT_EQ(view->GetLegCount(), 4);
  EXPECT_FALSE(view->GetLegRow(0)->GetItem(kSDealCheck)->IsChecked()) << "the earlier rows unchecked";
  for (int i = 2; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(Leg(i)->m_nOrderFlags & ORDER_FLAG_ALT_BASKET, 0);
    EXPECT_EQ(Leg(i)->m_nDealType, DEAL_OPTION);
    EXPECT_TRUE(view->GetLegRow(i)->GetItem(kSDealCheck)->IsChecked());
  }
  EXPECT_EQ(view->GetAnalysisPane()->GetModel().GetLegCount(), 2);
  // A gallery closed without a choice opens no lookup.
  seen.clear();
  win::CModalScript none;
  none.Push(0);
  Command(760);
  // One request means that the menu was shown and no dialog followed it.
  EXPECT_EQ(none.Requests().size(), 1u);
  EXPECT_EQ(view->GetLegCount(), 4);
  // The view goes before the gallery its button refers to. The pointer is cleared so that the
  // tear-down does not touch the view again.
  view->DestroyWindow();
  view = nullptr;
  gallery->DestroyWindow();
}

TEST_F(StrategyOrderTest, TheAddButtonsAndTheSymbolChangePickAContract) {
  ASSERT_TRUE(Make());
  ASSERT_FALSE(StrategyPickableContracts(DEAL_OPTION).empty());
  const std::vector<const CSymbolInfoFutOpt*> options = StrategyPickableContracts(DEAL_OPTION);
  for (const CSymbolInfoFutOpt* c : options) EXPECT_TRUE(c->IsOption());
  EXPECT_EQ(StrategyPickableContracts(DEAL_STOCK).size(), 0u);
  // The picker's list has the same order as this function's result, so entry 3 of the one is
  // contract 3 of the other.
  const CSymbolInfoFutOpt* pick = options[3];
  std::vector<win::ModalRequest> seen;
  int side = 1;
  win::CModalScript script([&](const win::ModalRequest& r) {
    seen.push_back(r);
    // A handle without a window object of its own gives null. Any other modal window is then
    // cancelled, and the leg checks fail instead of the test hanging.
    auto* dlg = dynamic_cast<CStrategySymbolDlg*>(CWnd::FromHandlePermanent(r.window));
    if (!dlg) return IDCANCEL;
    dlg->GetList().SetCurSel(3);
    // The side is read through a captured variable, so it can be changed between commands. Entry 1
    // is sell and entry 0 is buy.
    dlg->GetSideBox().SetCurSel(side);
    return IDOK;
  });
  Command(IDC_SDEAL_ADD_OPTION);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, TradeLoadString(TXT_PICK_OPTION));
  ASSERT_EQ(view->GetLegCount(), 1);
  EXPECT_EQ(Leg(0)->m_strSymbol, pick->m_strSymbol);
  EXPECT_EQ(Leg(0)->m_nSide, NX_SIDE_SELL) << "the picked side";
  EXPECT_EQ(Leg(0)->m_nDealType, DEAL_OPTION);
  EXPECT_NE(Leg(0)->m_nOrderFlags & ORDER_FLAG_ALT_BASKET, 0);
  EXPECT_TRUE(view->GetLegRow(0)->GetItem(kSDealCheck)->IsChecked());
  // The row's symbol change takes the contract but keeps the row's side.
  side = 0;
  const CSymbolInfoFutOpt* other = options[5];
  script.SetCallback([&](const win::ModalRequest& r) {
    seen.push_back(r);
    auto* dlg = dynamic_cast<CStrategySymbolDlg*>(CWnd::FromHandlePermanent(r.window));
    if (!dlg) return IDCANCEL;
    // The same dialog serves both uses. For a row that exists it hides the side box, since the
    // side set in the grid has to stay.
    EXPECT_FALSE(dlg->GetSideBox().IsWindowVisible()) << "no side asked";
    dlg->GetList().SetCurSel(5);
    return IDOK;
  });
  Notify(QOTN_ROW_ACTION, 0, 4, CPoint(6952, 0));
  ASSERT_EQ(view->GetLegCount(), 1);
  EXPECT_EQ(Leg(0)->m_strSymbol, other->m_strSymbol);
  EXPECT_EQ(Leg(0)->m_nSide, NX_SIDE_SELL);
  // 741 lists the futures and makes a futures leg.
  const std::vector<const CSymbolInfoFutOpt*> futures = StrategyPickableContracts(DEAL_FUTURE);
  ASSERT_FALSE(futures.empty());
  for (const CSymbolInfoFutOpt* c : futures) EXPECT_FALSE(c->IsOption());
  script.SetCallback([&](const win::ModalRequest& r) {
    seen.push_back(r);
    auto* dlg = dynamic_cast<CStrategySymbolDlg*>(CWnd::FromHandlePermanent(r.window));
    if (!dlg) return IDCANCEL;
    dlg->GetList().SetCurSel(0);
    return IDOK;
  });
  Command(IDC_SDEAL_ADD_FUTURES);
  EXPECT_EQ(seen.back().text, TradeLoadString(TXT_PICK_FUTURES));
  ASSERT_EQ(view->GetLegCount(), 2);
  EXPECT_EQ(Leg(1)->m_strSymbol, futures[0]->m_strSymbol);
  EXPECT_EQ(Leg(1)->m_nDealType, DEAL_FUTURE);
  // The callback chose no side this time, so this is what the picker starts with.
  EXPECT_EQ(Leg(1)->m_nSide, NX_SIDE_BUY);
  // A cancelled picker changes nothing.
  win::CModalScript cancel;
  cancel.Push(IDCANCEL);
  Command(IDC_SDEAL_ADD_FUTURES);
  EXPECT_EQ(view->GetLegCount(), 2);
}

TEST_F(StrategyOrderTest, TheKeepOrdersBoxAnswersItsOwnColoursAndTheChartPaneTakesNotices) {
  ASSERT_TRUE(Make());
  CStateColorButton& box = view->GetKeepOrderButton();
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  // The drawing mode is set to the opposite of the expected one, so the check below shows that the
  // view changed it.
  dc.SetBkMode(OPAQUE);
  const LRESULT brush = view->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                          reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(NULL_BRUSH));
  EXPECT_EQ(dc.GetTextColor(), GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
  box.EnableWindow(FALSE);
  // An unusual colour is put in first. Otherwise the right colour could simply be left over from
  // the call before.
  dc.SetTextColor(RGB(1, 2, 3));
  view->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                    reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
  EXPECT_EQ(dc.GetTextColor(), GetSysColor(COLOR_BTNTEXT)) << "the enabled colour always";

  CStrategyKChart* chart = view->GetKChartPane();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->GetDlgCtrlID(), static_cast<int>(IDC_SDEAL_KCHART));
  EXPECT_EQ(chart->GetSymbol(), "TSE.TW");
  EXPECT_EQ(chart->GetSettings().GetFreq(), 8) << "a new chart starts daily";
}

TEST_F(StrategyOrderTest, TheKChartDrawsTheIndexBarsInItsSlotsAndSwitchesFrequency) {
  ASSERT_TRUE(Make());
  CStrategyKChart* chart = view->GetKChartPane();
  ASSERT_NE(chart, nullptr);
  CStockKey* key = chart->GetKey();
  ASSERT_NE(key, nullptr) << "the chart pools its index";
  ASSERT_TRUE(chart->RefreshChart(true));
  CTAObj* model = chart->GetTAObj();
  ASSERT_NE(model, nullptr);
  const int n = model->GetBarCount();
  EXPECT_GT(n, 0) << "the index's daily bars";
  const CRect area = chart->GetChartRect();
  ASSERT_GT(area.Width(), 16);
  const int slots = strategykchart::CalcBarSlots(area.Width());
  EXPECT_EQ(chart->GetSlotCount(), slots);
  // The chart has to agree with the shared rule for visible bars, given the same number of bars,
  // slots and right margin. The test repeats the calculation rather than fixing bar numbers that
  // depend on the width.
  const tickkline::VisibleRange range =
      tickkline::CalcVisibleRange(n, slots, chart->GetRightMargin());
  EXPECT_EQ(chart->GetFirstBar(), range.first);
  EXPECT_EQ(chart->GetLastBar(), range.last);
  // The lowest quarter of the area is kept for the sub-chart. With a height of 400 the main chart
  // ends 100 above the bottom.
  EXPECT_EQ(chart->GetAreaRectOf(0).bottom, area.bottom - area.Height() / 4);
  EXPECT_EQ(model->GetSubIndicators().size(), 1u) << "the volume sub-chart";
  EXPECT_EQ(chart->GetButtonRect(), CRect(area.left + 2, area.top + 2, area.left + 18, area.top + 18));

  // The frequency menu and commands: weekly, the same again (nothing), and an adjusted daily
  // one without adjusted data, which draws daily and is missing from the menu.
  chart->OnFrequencyCommand(8616);
  EXPECT_EQ(chart->GetSettings().GetFreq(), 9);
  // The refresh returns the frequency it really drew, which can differ from the one in the
  // settings.
  EXPECT_EQ(chart->RefreshChart(false), 9);
  const int weekly = model->GetBarCount();
  chart->OnFrequencyCommand(8616);
  EXPECT_EQ(model->GetBarCount(), weekly);
  key->SetAdjustDataAvailable(false);
  chart->OnFrequencyCommand(8618);
  EXPECT_EQ(chart->GetSettings().GetFreq(), 11);
  // The choice stays 11 in the settings while 8 is drawn, so the user's choice is not lost when
  // the data is missing.
  EXPECT_EQ(chart->RefreshChart(false), 8) << "the unadjusted daily bars";
  CMenu menu;
  CMenu* popup = chart->BuildFrequencyMenu(menu);
  ASSERT_NE(popup, nullptr);
  for (UINT id : {8618u, 8619u, 8620u})
    EXPECT_EQ(popup->GetMenuState(id, MF_BYCOMMAND), static_cast<UINT>(-1)) << id;
  EXPECT_NE(popup->GetMenuState(8616, MF_BYCOMMAND), static_cast<UINT>(-1));
  menu.DestroyMenu();
}

TEST_F(StrategyOrderTest, TheValueTablesHeaderHasTwoBands) {
  ASSERT_TRUE(Make());
  CXTHeaderCtrl& header = view->GetAnalysisPane()->GetTableHeader();
  ASSERT_TRUE(header.GetSafeHwnd());
  auto* theme = dynamic_cast<CStrategyHeaderTheme*>(header.GetTheme());
  ASSERT_NE(theme, nullptr);
  const int line = header.GetDesiredHeight();
  // The height comes from the header's own line height, not from a fixed number, so both bands
  // follow the font.
  EXPECT_EQ(theme->GetHeight(), 2 * line);
  std::string text;
  header.GetWindowText(text);
  EXPECT_EQ(text, win::LoadStringText(37362));
  view->GetAnalysisPane()->SelectTab(CStrategyAnalysisDlg::kTableTab);
  // The table tab is selected first, so that the list and its header are laid out before the
  // height is measured.
  CRect rc;
  header.GetWindowRect(&rc);
  EXPECT_EQ(rc.Height(), 2 * line) << "the list lays the header out at the theme's height";
}

}  // namespace
