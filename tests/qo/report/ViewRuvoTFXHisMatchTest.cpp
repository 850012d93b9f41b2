// The futures group's history match page against the loopback broker: made by class name as the
// trade page's layout names it, it asks for the chosen account's matches of a date range, shows
// them only while that account is chosen, exports its texts and, opened anew, shows its last
// answer again without asking. And the query pages' query button lies under no other control.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewQuery.h"
#include "qo/report/ViewRuvoTFXHisMatch.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "win/Codec.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/WinApp.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

constexpr const char* kHisFutAccount = "A987654321-F";
constexpr const char* kHisOtherAccount = "A987654321-G";

class ViewRuvoTFXHisMatchTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 500, WS_POPUP | WS_VISIBLE));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    started = true;
    ASSERT_NO_FATAL_FAILURE(
        trade.SetAccounts({TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId),
                           TestAccount(2, kHisFutAccount), TestAccount(2, kHisOtherAccount)}));
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    connector->GetMarketFlags(&savedFlags);
    connector->SetMarketFlags(savedFlags | kFuturesMarketFlag);
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
  }
  void TearDown() override {
    host.DestroyWindow();
    StockMgr()->Fini();
    if (ITradeSrvObject* connector = NXPGetTradeSrvObject()) connector->SetMarketFlags(savedFlags);
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  static constexpr int kFuturesMarketFlag = 2;

  template <class View>
  View* Make(const char* className, int cx = 880) {
    CRuntimeClass* cls = CRuntimeClass::FromName(className);
    EXPECT_NE(cls, nullptr) << className;
    if (!cls) return nullptr;
    auto* v = dynamic_cast<View*>(cls->CreateObject());
    EXPECT_NE(v, nullptr) << className;
    if (!v) return nullptr;
    EXPECT_TRUE(
        v->Create(nullptr, "", WS_CHILD, CRect(0, 0, cx, 480), &host, AFX_IDW_PANE_FIRST, nullptr));
    v->SetViewType(0);
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    // As in the client: the trade login is there before the page opens.
    v->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
    v->SendMessage(WM_INITIALUPDATE);
    PumpPosted();
    return v;
  }
  void PlaceAndFill(const char* lots, const char* side, const char* price) {
    tsbroker::CBrokerOrderRequest r = CViewTradeService::BuyOrder(lots);
    r.account = kHisFutAccount;
    r.stockId = "FITX00";
    r.tradeType = "F";
    r.side = side;
    r.price = price;
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(trade.Broker().FutOptBook().Place(r, &placed), "");
    ASSERT_EQ(trade.Broker().FutOptBook().Match(kHisFutAccount, placed.orderNo, std::stol(lots),
                                                price, nullptr),
              "");
  }
  static void Choose(CWnd* v, CComboBox& combo, int index) {
    combo.SetCurSel(index);
    v->SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo.m_hWnd));
  }
  static int IndexOfAccount(CComboBox& combo, const std::string& account) {
    for (int i = 0; i < combo.GetCount(); ++i) {
      std::string text;
      combo.GetLBText(i, text);
      if (text.find(account) != std::string::npos) return i;
    }
    return -1;
  }
  void Query(CViewRuvoTFXHisMatch* v) {
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
    v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_BUTTON, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  }

  int savedFlags = 0;
  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%Y/%m/%d", &tm);
  return text;
}

// A control made after the query button and lying over it is drawn over it: its caption shows
// blank on screen.
TEST_F(ViewRuvoTFXHisMatchTest, NoOtherControlOfAQueryPageLiesOverItsQueryButton) {
  // The stock page asks at once and tells that the stock account is not in the broker's list.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  for (const char* name : {"CViewRuvoTFXQueryOrder", "CViewRuvoTFXMatchOrder",
                           "CViewRuvoTFXHisMatch", "CViewRuvoStockQueryOrder"}) {
    SCOPED_TRACE(name);
    auto* v = Make<CViewTitleBase>(name);
    ASSERT_NE(v, nullptr);
    CXTButton* query = v->GetQueryButton();
    ASSERT_NE(query, nullptr);
    ASSERT_EQ(query->GetDlgCtrlID(), 743);
    std::string caption;
    query->GetWindowText(caption);
    EXPECT_EQ(caption, win::LoadStringText(743));
    CRect button;
    query->GetWindowRect(&button);
    int checked = 0;
    for (CWnd* child = v->GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
      if (child->m_hWnd == query->m_hWnd || !child->IsWindowVisible()) continue;
      CRect rc, both;
      child->GetWindowRect(&rc);
      ++checked;
      EXPECT_FALSE(both.IntersectRect(&rc, &button))
          << "control " << child->GetDlgCtrlID() << " covers the query button";
    }
    EXPECT_GT(checked, 3);
    v->DestroyWindow();
  }
}

TEST_F(ViewRuvoTFXHisMatchTest, TheChosenAccountsMatchesOfTheRangeAreListedAndFollowTheChoice) {
  ASSERT_NO_FATAL_FAILURE(PlaceAndFill("2", "B", "22000"));
  ASSERT_NO_FATAL_FAILURE(PlaceAndFill("1", "S", "22010"));
  auto* v = Make<CViewRuvoTFXHisMatch>("CViewRuvoTFXHisMatch");
  ASSERT_NE(v, nullptr);
  // The page does not ask by itself.
  EXPECT_EQ(v->GetRowCount(), 0);
  EXPECT_EQ(v->GetGrid()->GetColumns()->GetCount(), TFX_HISMATCH_COLUMNS);
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(CViewRuvoTFXHisMatch::kTitleId));
  CComboBox& accounts = *v->GetAccountCombo();
  const int mine = IndexOfAccount(accounts, kHisFutAccount);
  const int other = IndexOfAccount(accounts, kHisOtherAccount);
  ASSERT_GE(mine, 0);
  ASSERT_GE(other, 0);
  Choose(v, accounts, mine);
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 2);
  EXPECT_EQ(v->GetQueriedAccount(), kHisFutAccount);
  int buy = v->GetCellText(0, TFX_HISMATCH_COL_SIDE, nullptr) == win::LoadStringText(37143) ? 0 : 1;
  EXPECT_EQ(v->GetCellText(buy, TFX_HISMATCH_COL_DATE, nullptr), Today());
  EXPECT_EQ(v->GetCellText(buy, TFX_HISMATCH_COL_SYMBOL, nullptr), "FITX00");
  EXPECT_EQ(v->GetCellText(buy, TFX_HISMATCH_COL_QTY, nullptr), "2");
  EXPECT_NE(v->GetCellText(buy, TFX_HISMATCH_COL_PRICE, nullptr).find("22000"), std::string::npos);
  EXPECT_FALSE(v->GetCellText(buy, TFX_HISMATCH_COL_ORDERNO, nullptr).empty());
  EXPECT_EQ(v->GetCellText(1 - buy, TFX_HISMATCH_COL_SIDE, nullptr), win::LoadStringText(37144));

  // Another account shows none of them, and asks nothing; the queried one shows them again.
  Choose(v, accounts, other);
  EXPECT_EQ(v->GetRowCount(), 0);
  EXPECT_EQ(v->GetPendingCount(), 0);
  Choose(v, accounts, mine);
  EXPECT_EQ(v->GetRowCount(), 2);
  // The product kinds filter the kept answer: no options among them.
  Choose(v, v->GetFilterCombo(), 3);
  EXPECT_EQ(v->GetRowCount(), 0);
  Choose(v, v->GetFilterCombo(), 1);
  EXPECT_EQ(v->GetRowCount(), 2);

  // The export button writes the rows: side, symbol and order number as texts.
  {
    CWinApp app{"QOZ"};
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / "tfx-hismatch-export.csv";
    std::filesystem::remove(file);
    win::CModalScript save([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::Dialog && r.path) *r.path = file.string();
      return IDOK;
    });
    v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoTFXHisMatch::kExportId, BN_CLICKED), 0);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string csv = win::Big5ToUtf8(bytes.str());
    // The header names what each column holds.
    EXPECT_EQ(csv.substr(0, csv.find('\r')),
              "成交日期,\t買賣,\t商品,\t成交數量,\t成交價,\t委託書號")
        << csv;
    const std::string orderNo = v->GetCellText(buy, TFX_HISMATCH_COL_ORDERNO, nullptr);
    EXPECT_NE(csv.find(Today() + ",\t" + win::LoadStringText(37143) + ",\tFITX00,2,"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",\t" + orderNo), std::string::npos) << csv;
  }

  // The export's texts are the grid's; a row beyond the rows is one blank.
  std::string text;
  EXPECT_EQ(v->GetVirtualCellText(text, buy, TFX_HISMATCH_COL_QTY), "2");
  EXPECT_EQ(v->GetVirtualCellText(text, 5, TFX_HISMATCH_COL_QTY), " ");
}

TEST_F(ViewRuvoTFXHisMatchTest, APageOpenedAnewShowsTheLastAnswerWithItsChoicesWithoutAsking) {
  ASSERT_NO_FATAL_FAILURE(PlaceAndFill("3", "B", "22000"));
  auto* v = Make<CViewRuvoTFXHisMatch>("CViewRuvoTFXHisMatch");
  ASSERT_NE(v, nullptr);
  CComboBox& accounts = *v->GetAccountCombo();
  Choose(v, accounts, IndexOfAccount(accounts, kHisFutAccount));
  Choose(v, v->GetFilterCombo(), 1);  // futures
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 1);
  const int from = v->GetPickerDate(TRUE), to = v->GetPickerDate(FALSE);
  v->DestroyWindow();
  ASSERT_EQ(host.m_caches.GetCount(), 1);

  // The broker's book changes; the page opened anew shows what it was told before.
  ASSERT_NO_FATAL_FAILURE(PlaceAndFill("1", "S", "22010"));
  auto* again = Make<CViewRuvoTFXHisMatch>("CViewRuvoTFXHisMatch");
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->GetRowCount(), 1);
  EXPECT_EQ(again->GetPendingCount(), 0);
  EXPECT_EQ(again->GetCellText(0, TFX_HISMATCH_COL_QTY, nullptr), "3");
  EXPECT_EQ(again->GetQueriedAccount(), kHisFutAccount);
  const NXP_ACCOUNT_RECORD* selected = again->GetSelectedAccount();
  ASSERT_NE(selected, nullptr);
  EXPECT_STREQ(selected->szAccount, kHisFutAccount);
  EXPECT_EQ(again->SelectedProductKind(), kTFXKindFutures);
  EXPECT_EQ(again->GetPickerDate(TRUE), from);
  EXPECT_EQ(again->GetPickerDate(FALSE), to);
  // A shown rebuilt answer is not kept again.
  EXPECT_EQ(host.m_caches.GetCount(), 1);
  // A new query keeps the new answer in the same place.
  ASSERT_NO_FATAL_FAILURE(Query(again));
  EXPECT_EQ(again->GetRowCount(), 2);
  EXPECT_EQ(host.m_caches.GetCount(), 1);
}

TEST_F(ViewRuvoTFXHisMatchTest, ANarrowPageHidesTheTitleLabelThenTheExportButtonNeverTheQuery) {
  auto* v = Make<CViewRuvoTFXHisMatch>("CViewRuvoTFXHisMatch");
  ASSERT_NE(v, nullptr);
  CWnd* label = v->GetDlgItem(IDC_VIEW_TITLE3);
  ASSERT_NE(label, nullptr);
  CRect labelAt, queryAt;
  label->GetWindowRect(&labelAt);
  v->ScreenToClient(&labelAt);
  v->GetQueryButton()->GetWindowRect(&queryAt);
  v->ScreenToClient(&queryAt);
  // The title label ends right of the query button: it is the first to go.
  ASSERT_GT(labelAt.right, queryAt.right);
  // The export button's left edge is the width less its own 26 and a gap of 3.
  auto edge = [](int right) { return right + 3 + 26 + 3; };
  struct Case {
    int cx;
    bool label, exportButton;
  };
  const Case cases[] = {
      {2000, true, true},
      {edge(labelAt.right), true, true},
      {edge(labelAt.right) - 1, false, true},
      {edge(queryAt.right), false, true},
      {edge(queryAt.right) - 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cx);
    v->LayoutTitleRow(c.cx);
    EXPECT_EQ(label->IsWindowVisible() != FALSE, c.label);
    EXPECT_EQ(v->GetExportButton().IsWindowVisible() != FALSE, c.exportButton);
    EXPECT_TRUE(v->GetQueryButton()->IsWindowVisible());
  }
}

// Too narrow for its columns, the page takes the room from the symbol column, down to 60 pixels.
TEST_F(ViewRuvoTFXHisMatchTest, ANarrowPageShrinksTheSymbolColumn) {
  auto* v = Make<CViewRuvoTFXHisMatch>("CViewRuvoTFXHisMatch");
  ASSERT_NE(v, nullptr);
  CXTPReportColumns* columns = v->GetGrid()->GetColumns();
  v->MoveWindow(0, 0, 300, 400, TRUE);
  EXPECT_EQ(columns->Find(TFX_HISMATCH_COL_SYMBOL)->GetWidth(), 60);
  // The date keeps its own width.
  EXPECT_EQ(columns->Find(TFX_HISMATCH_COL_DATE)->GetWidth(), 70);
}

TEST(TFXHisMatchCells, AQuantityOfNoneShowsDashesAndExportsAsZero) {
  COrder o;
  o.m_nMatchVol = 0;
  EXPECT_EQ(GetTFXHisMatchCellText(o, TFX_HISMATCH_COL_QTY, 0, nullptr), "--");
  EXPECT_EQ(TFXHisMatchExportText("--", TFX_HISMATCH_COL_QTY), "0");
  EXPECT_EQ(TFXHisMatchExportText("--", TFX_HISMATCH_COL_SYMBOL), "--");
  // The second leg's quantity on its row.
  o.m_nLeg2MatchVol = 0;
  EXPECT_EQ(GetTFXHisMatchCellText(o, TFX_HISMATCH_COL_QTY, 1, nullptr), "--");
  // A two-leg order of trade type 3 or 6 sorts by its second leg's symbol, others by the first.
  o.m_strSymbol = "TXO18000L6";
  o.m_strLeg2Symbol = "TXO18100L6";
  for (const auto& [type, leg] : {std::pair{3, 1}, std::pair{6, 1}, std::pair{8, 0}}) {
    o.m_nTradeType = type;
    EXPECT_EQ(std::get<std::string>(BuildTFXHisMatchSortKey(o, TFX_HISMATCH_COL_SYMBOL)),
              TFXSymbolText(o, leg))
        << type;
  }
  EXPECT_NE(TFXSymbolText(o, 0), TFXSymbolText(o, 1));
  const bool text[TFX_HISMATCH_COLUMNS] = {true, true, true, false, false, true};
  for (int c = 0; c < TFX_HISMATCH_COLUMNS; ++c)
    EXPECT_EQ(IsTFXHisMatchTextColumn(c), text[c]) << c;
}

}  // namespace
