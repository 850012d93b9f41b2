// The edition's futures and options open-interest page: which answer records the kind choice
// lets through, merging and the rows of two-leg positions, the valuation and cell texts of a
// row, and the road through the loopback broker: a filled futures buy queried back as one row
// with its side, symbol and lots.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NXProxy2/TradeSrvObject.h"
#include "qo/report/ViewRuvoFutOptTFXQueryOI.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportRecordItem.h"
#include "ViewReportSupport.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/Codec.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/WinApp.h"

namespace {

COrder FutOIPosition(const char* symbol, int side, int qty, double avg, const char* leg2 = "",
                     int side2 = 'N') {
  COrder o;
  o.m_strSymbol = symbol;
  o.m_strLeg2Symbol = leg2;
  o.m_nSide = o.m_nLeg1Side = side;
  o.m_nLeg2Side = side2;
  o.m_nVolume = qty;
  o.m_dAvgPrice = avg;
  o.m_nTradeType = *leg2 ? NX_TT_FUT_SPREAD : 5;
  o.m_nPriceDecimals = 0;
  o.m_nAvgPriceDecimals = 1;
  return o;
}

TEST(FutOptOIRulesTest, TheKindChoiceLetsAllOrOnlyItsOwnKindThrough) {
  struct Case {
    bool selected;
    int choice, kind;
    bool passes;
  } const cases[] = {
      {true, 8, 5, true}, {true, 8, 6, true}, {true, 5, 5, true},
      {true, 5, 6, false}, {true, 10, 5, false}, {false, 8, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.choice << " " << c.kind);
    EXPECT_EQ(FutOptOIPassesKind(c.selected, c.choice, c.kind), c.passes);
  }
}

TEST(FutOptOIRulesTest, PositionsOfOneKeyMergeWeightedAndTwoLegPositionsTakeTwoRows) {
  const std::vector<COrder> answer = {
      FutOIPosition("FITX00", 'B', 3, 100.0), FutOIPosition("FITX00", 'S', 2, 99.0),
      FutOIPosition("FITX00", 'B', 1, 104.0),
      FutOIPosition("FITX01", 'B', 1, 50.0, "FITX02", 'S')};
  const std::vector<FutOptOIPosition> merged = BuildFutOptOIPositions(answer, true);
  ASSERT_EQ(merged.size(), 3u) << "the two buys of FITX00 are one position, the sell another";
  EXPECT_EQ(merged[0].order.m_nVolume, 4);
  EXPECT_DOUBLE_EQ(merged[0].order.m_dAvgPrice, 101.0);
  EXPECT_EQ(merged[1].order.m_nLeg1Side, 'S');
  EXPECT_EQ(BuildFutOptOIPositions(answer, false).size(), 4u);

  // A merge of no quantity keeps the position's price instead of dividing by 0.
  COrder none = FutOIPosition("FITX00", 'B', 0, 100.0);
  FutOptOIMerge(none, FutOIPosition("FITX00", 'B', 0, 50.0));
  EXPECT_DOUBLE_EQ(none.m_dAvgPrice, 100.0);

  const std::vector<FutOptOIRow> rows = BuildFutOptOIRows(merged);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2].nLeg, 0);
  EXPECT_EQ(rows[2].nPaired, -1);
  EXPECT_EQ(rows[3].nLeg, 1);
  EXPECT_EQ(rows[3].nPaired, 2);
  EXPECT_EQ(rows[3].nPosition, 2);
}

TEST(FutOptOIRulesTest, ARowIsValuedByItsLivePricesAndMultiplier) {
  struct Case {
    const char* what;
    COrder order;
    double live1, live2;
    double pnl;
  } const cases[] = {
      {"a buy gains", FutOIPosition("FITX00", 'B', 2, 100), 105, 0, 500},
      {"a sell loses", FutOIPosition("FITX00", 'S', 2, 100), 105, 0, -500},
      {"no live price", FutOIPosition("FITX00", 'B', 2, 100), 0, 0, 0},
      {"a spread buy/buy at the sum", FutOIPosition("A", 'B', 1, 200, "B", 'B'), 100, 101, 50},
      {"a spread of a zero whole part counts as unpriced",
       FutOIPosition("A", 'B', 1, 0, "B", 'S'), 100.5, 101.25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(FutOptOIPnl(c.order, c.live1, c.live2, 50), c.pnl);
  }
  EXPECT_DOUBLE_EQ(FutOptOICurrentValue(FutOIPosition("A", 'B', 1, 0, "B", 'B'), 100, 101), 201);
  EXPECT_DOUBLE_EQ(FutOptOICurrentValue(FutOIPosition("A", 'B', 1, 0, "B", 'S'), 100.5, 101.25),
                   0.75);
}

class FutOptOICellsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override { resources.Unload(); }
  CResourceLibrary resources;
};

TEST_F(FutOptOICellsTest, CellsShowSideLotsPricesAndDashesWithoutAPrice) {
  const COrder buy = FutOIPosition("FITX00", 'B', 2, 100);
  const FutOptOIRow leg0;
  FutOptOICellInput in;
  in.pOrder = &buy;
  in.pRow = &leg0;
  in.dLast1 = 105;
  in.dRef1 = 101;
  in.bValued = true;
  in.nPnl = -1500;
  EXPECT_EQ(FutOptOICellText(in, 2), win::LoadStringText(37143));
  EXPECT_EQ(FutOptOICellText(in, 4), "2");
  EXPECT_EQ(FutOptOICellText(in, 5), "100.0");
  EXPECT_EQ(FutOptOICellText(in, 6), "105");
  EXPECT_EQ(FutOptOICellText(in, 7), "-1500");
  EXPECT_EQ(FutOptOICellText(in, 10), "101");
  EXPECT_EQ(FutOptOICellText(in, 9), "") << "futures carry no option value";
  EXPECT_EQ(FutOptOICellText(in, 0), "");

  in.dLast1 = 0;
  in.dRef1 = 0;
  in.bValued = false;
  for (int column : {6, 7, 10}) EXPECT_EQ(FutOptOICellText(in, column), "--") << column;

  // The second row of a spread: its leg's side, symbol and reference price only.
  const COrder spread = FutOIPosition("FITX01", 'B', 1, 50, "FITX02", 'S');
  FutOptOIRow leg1;
  leg1.nLeg = 1;
  leg1.nPaired = 0;
  in.pOrder = &spread;
  in.pRow = &leg1;
  in.dRef2 = 77;
  in.bValued = true;
  EXPECT_EQ(FutOptOICellText(in, 2), win::LoadStringText(37144));
  EXPECT_EQ(FutOptOICellText(in, 3), "FITX02");
  EXPECT_EQ(FutOptOICellText(in, 4), "");
  EXPECT_EQ(FutOptOICellText(in, 7), "");
  EXPECT_EQ(FutOptOICellText(in, 10), "77");
}

class CCountingFutOIView : public CViewRuvoFutOptTFXQueryOI {
 public:
  int made = 0;
  BOOL MakeRequest() override {
    ++made;
    return CViewRuvoFutOptTFXQueryOI::MakeRequest();
  }
};

// The query through the proxy and the connector to the loopback broker.
class FutOptOIBrokerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 500, WS_POPUP | WS_VISIBLE));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(2, kFutAccount)}));
    // The connector serves the futures pages of a broker with that market.
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    connector->GetMarketFlags(&savedFlags);
    connector->SetMarketFlags(savedFlags | kFuturesMarketFlag);
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
  }
  static constexpr int kFuturesMarketFlag = 2;
  int savedFlags = 0;
  void TearDown() override {
    host.DestroyWindow();
    StockMgr()->Fini();
    // The connector outlives the test: the tests after it find its markets as they were.
    if (ITradeSrvObject* connector = NXPGetTradeSrvObject()) connector->SetMarketFlags(savedFlags);
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  // A futures buy of the account at the broker, filled.
  void FillFuturesBuy(const std::string& lots) {
    tsbroker::CBrokerOrderRequest r = CViewTradeService::BuyOrder(lots);
    r.account = kFutAccount;
    r.stockId = "FITX00";
    r.tradeType = "F";
    r.price = "22000";
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(trade.Broker().FutOptBook().Place(r, &placed), "");
    ASSERT_EQ(trade.Broker().FutOptBook().Match(kFutAccount, placed.orderNo, std::stoi(lots), "",
                                                nullptr),
              "");
  }
  CCountingFutOIView* Make() {
    auto* v = new CCountingFutOIView;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    v->SetViewType(7);
    v->OnInitialUpdate();
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    return v;
  }
  static constexpr const char* kFutAccount = "A987654321-F";
  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};

TEST_F(FutOptOIBrokerTest, AFilledFuturesBuyShowsAsOneRowWithItsSideSymbolAndLots) {
  ASSERT_NO_FATAL_FAILURE(FillFuturesBuy("2"));
  ASSERT_NO_FATAL_FAILURE(FillFuturesBuy("1"));
  auto* v = Make();
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(CViewRuvoFutOptTFXQueryOI::kTitle));
  ASSERT_NE(v->GetSelectedAccount(), nullptr);
  ASSERT_EQ(v->GetKindCombo()->GetCount(), 5);
  EXPECT_EQ(v->GetKindCombo()->GetCurSel(), 0);
  PumpPosted();
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoFutOptTFXQueryOI::kQueryId, BN_CLICKED), 0);
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  // The broker keeps one open position of the two fills.
  ASSERT_EQ(v->GetRows().size(), 1u);
  ASSERT_EQ(v->GetGrid()->GetRecords()->GetCount(), 1);
  EXPECT_EQ(v->GetRowCellText(0, 2), win::LoadStringText(37143));
  EXPECT_NE(v->GetRowCellText(0, 3).find("FITX00"), std::string::npos) << v->GetRowCellText(0, 3);
  EXPECT_EQ(v->GetRowCellText(0, 4), "3");
  auto* cell = dynamic_cast<CXTPReportRecordItemText*>(
      v->GetGrid()->GetRecords()->GetAt(0)->GetItem(4));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetValue(), "3") << "the grid's cell holds the row's text";

  // The options choice lets the futures position out without asking the broker again.
  v->GetKindCombo()->SetCurSel(3);
  v->SendMessage(WM_COMMAND,
                 MAKEWPARAM(CViewRuvoFutOptTFXQueryOI::kKindCombo, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(v->GetKindCombo()->m_hWnd));
  EXPECT_TRUE(v->GetRows().empty());
  EXPECT_EQ(v->GetGrid()->GetRecords()->GetCount(), 0);
  v->GetKindCombo()->SetCurSel(1);
  v->SendMessage(WM_COMMAND,
                 MAKEWPARAM(CViewRuvoFutOptTFXQueryOI::kKindCombo, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(v->GetKindCombo()->m_hWnd));
  EXPECT_EQ(v->GetRows().size(), 1u);

  // The export writes the rows' side, contract and lots under the columns' captions.
  {
    CWinApp app{"QOZ"};
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / "futoi-export.csv";
    std::filesystem::remove(file);
    win::CModalScript save([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::Dialog && r.path) *r.path = file.string();
      return IDOK;
    });
    ASSERT_TRUE(v->ExportRows());
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string csv = win::Big5ToUtf8(text.str());
    EXPECT_NE(csv.find(win::LoadStringText(37923)), std::string::npos) << csv;
    EXPECT_NE(csv.find(win::LoadStringText(37143) + ",\tFITX00,3,"), std::string::npos) << csv;
  }

  // A lost service drops the rows.
  v->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_TRUE(v->GetRows().empty());
}

TEST_F(FutOptOIBrokerTest, AUserQuerySendsNoAutomaticFlagAndARequeryDoes) {
  auto* v = Make();
  NXP_TFX_QUERYOI_INFO info{};
  v->SetQueryLog(1);
  ASSERT_TRUE(v->MakeQueryInfo("", info));
  EXPECT_EQ(info.nFlag1, 1);
  EXPECT_EQ(info.nFlag2, 0);
  EXPECT_EQ(info.nDefault, 0);
  EXPECT_GT(info.nTDate, 20000101);
  v->SetQueryLog(0);
  ASSERT_TRUE(v->MakeQueryInfo("", info));
  EXPECT_EQ(info.nFlag2, 1);
  v->GetKindCombo()->SetCurSel(-1);
  EXPECT_FALSE(v->MakeQueryInfo("", info)) << "no kind chosen";
  EXPECT_FALSE(v->MakeRequest());

  CRuntimeClass* cls = CRuntimeClass::FromName("CViewRuvoFutOptTFXQueryOI");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_NE(dynamic_cast<CViewTitleReport*>(made.get()), nullptr);
}

TEST_F(FutOptOIBrokerTest, OnlyOtherViewsFuturesBroadcastsReachTheShownViewAndARequeryAsks) {
  auto* v = Make();
  PumpPosted();
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  const int made = v->made;
  CRecordingWnd other{"other"};
  ASSERT_TRUE(other.CreateTop(0, 0, 10, 10, WS_POPUP));
  const WPARAM otherWnd = reinterpret_cast<WPARAM>(other.GetSafeHwnd());
  v->SendMessage(QOT_REQUERY, reinterpret_cast<WPARAM>(v->GetSafeHwnd()), 2);
  v->SendMessage(QOT_REQUERY, otherWnd, 1);
  EXPECT_EQ(v->made, made) << "its own broadcast and a stock family's ask nothing";
  host.m_hCurrent = other.GetSafeHwnd();
  v->SendMessage(QOT_REQUERY, otherWnd, 2);
  EXPECT_EQ(v->made, made) << "not the view its page shows";
  host.m_hCurrent = v->m_hWnd;
  v->SendMessage(QOT_REQUERY, otherWnd, 2);
  EXPECT_EQ(v->made, made + 1);
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  v->SendMessage(QOT_REQUERY, 0, 0);
  EXPECT_EQ(v->made, made + 2);
  EXPECT_FALSE(v->IsQueryLog()) << "a requery is not the user's";
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  other.DestroyWindow();
}

}  // namespace
