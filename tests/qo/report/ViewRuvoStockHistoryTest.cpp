// The stock group's history pages against the loopback broker: made by class name as the trade
// page's layout names them, they ask for the chosen account's matches or orders, show them only
// while that account is chosen, filter them by trade kind without asking again and, opened anew,
// show the last answer without asking. And the pages' rules: cells, sort keys, export texts, the
// refused order's state link.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/StockQueryRules.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewQuery.h"
#include "qo/report/ViewRuvoStockHistory.h"
#include "qo/report/ViewTabContainer.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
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

// A second account for which no orders are placed, so that rows seen under it could only come from
// the wrong account.
constexpr const char* kHisOtherStock = "A987654321-S";

// The orders are placed straight into the broker's book, so the page can learn of them only
// through its own query, and no signing certificate is needed.
class ViewRuvoStockHistoryTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 500, WS_POPUP | WS_VISIBLE));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    // Set only once the broker runs. TearDown also runs when an assert ended SetUp early, and it
    // must stop only what was started.
    started = true;
    ASSERT_NO_FATAL_FAILURE(
        trade.SetAccounts({TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId),
                           TestAccount(QOV_ACC_STOCK, kHisOtherStock)}));
  }
  void TearDown() override {
    host.DestroyWindow();
    if (started) trade.Stop();
    resources.Unload();
  }
  // The name has to be that of a registered class whose object is a View. A wrong name and a wrong
  // type each give null with the name in the message, and the caller asserts on the pointer.
  template <class View>
  View* Make(const char* className) {
    CRuntimeClass* cls = CRuntimeClass::FromName(className);
    EXPECT_NE(cls, nullptr) << className;
    if (!cls) return nullptr;
    auto* v = dynamic_cast<View*>(cls->CreateObject());
    EXPECT_NE(v, nullptr) << className;
    if (!v) return nullptr;
    EXPECT_TRUE(
        v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host, AFX_IDW_PANE_FIRST, nullptr));
    v->SetViewType(0);
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    v->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
    v->SendMessage(WM_INITIALUPDATE);
    PumpPosted();
    return v;
  }
  // A buy of the login account, filled by the lots at the prices given.
  std::string PlaceAndFill(const char* symbol, const char* lots,
                           const std::vector<std::pair<long, const char*>>& fills) {
    // BuyOrder fills in the login's request and only the symbol is replaced. Place reports success
    // with an empty text.
    tsbroker::CBrokerOrderRequest r = CViewTradeService::BuyOrder(lots);
    r.stockId = symbol;
    tsbroker::CBrokerOrder placed;
    EXPECT_EQ(trade.Broker().Book().Place(r, &placed), "");
    // Each pair becomes a match of its own: an order of 3 filled by 1 at 600 and 2 at 610 gives
    // two matches under one order number. An empty list leaves the order open.
    for (const auto& [qty, price] : fills)
      EXPECT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, placed.orderNo, qty,
                                            price, nullptr),
                "");
    return placed.orderNo;
  }
  // SetCurSel alone tells the page nothing, so the notice a user's choice would cause is sent
  // along with the list's own id and handle.
  static void Choose(CWnd* v, CComboBox& combo, int index) {
    combo.SetCurSel(index);
    v->SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo.m_hWnd));
  }
  // Entries are found by their data, so neither their order nor their wording matters. A missing
  // one gives -1, which SetCurSel would take for no selection.
  static int IndexOfData(CComboBox& combo, int data) {
    for (int i = 0; i < combo.GetCount(); ++i)
      if (static_cast<int>(combo.GetItemData(i)) == data) return i;
    return -1;
  }
  // The entry may hold more than the account, so it is enough that its text contains it.
  static int IndexOfAccount(CComboBox& combo, const std::string& account) {
    for (int i = 0; i < combo.GetCount(); ++i) {
      std::string text;
      combo.GetLBText(i, text);
      if (text.find(account) != std::string::npos) return i;
    }
    return -1;
  }
  // The page has no request under way while its button is enabled. Waiting for that on both sides
  // of the press means that the rows read afterwards belong to this query.
  void Query(CViewRuvoStockHisBase* v) {
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
    v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_BUTTON, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};

TEST_F(ViewRuvoStockHistoryTest, MatchesOfTheChosenAccountAreListedAndFilteredWithoutAsking) {
  const std::string orderNo = PlaceAndFill("2330", "3", {{1, "600"}, {2, "610"}});
  auto* v = Make<CViewRuvoStockHisMatch>("CViewRuvoStockHisMatch");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(CViewRuvoStockHisBase::kTitle));
  EXPECT_EQ(v->GetGrid()->GetColumns()->GetCount(), STOCK_HISMATCH_COLUMNS);
  // The page does not ask by itself.
  EXPECT_EQ(v->GetRowCount(), 0);
  CComboBox& accounts = *v->GetAccountCombo();
  const int mine = IndexOfAccount(accounts, CViewTradeService::kLoginId);
  const int other = IndexOfAccount(accounts, kHisOtherStock);
  ASSERT_GE(mine, 0);
  ASSERT_GE(other, 0);
  // The account is chosen before the query because the request goes out for the account chosen at
  // that moment.
  Choose(v, accounts, mine);
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 2);
  EXPECT_EQ(v->GetRequestAccount(), CViewTradeService::kLoginId);
  // The test does not rely on the order of the two matches. The row with quantity 2 is looked for,
  // and 1 - second is then the other one.
  const int second = v->GetCellText(0, STOCK_HISMATCH_COL_QTY, nullptr) == "2" ? 0 : 1;
  EXPECT_EQ(v->GetCellText(second, STOCK_HISMATCH_COL_ORDERNO, nullptr), orderNo);
  EXPECT_EQ(v->GetCellText(1 - second, STOCK_HISMATCH_COL_QTY, nullptr), "1");
  EXPECT_NE(v->GetCellText(second, STOCK_HISMATCH_COL_PRICE, nullptr).find("610"),
            std::string::npos);
  EXPECT_NE(v->GetCellText(second, STOCK_HISMATCH_COL_SYMBOL, nullptr).find("2330"),
            std::string::npos);
  EXPECT_FALSE(v->GetCellText(second, STOCK_HISMATCH_COL_TIME, nullptr).empty());
  // A buy's caption takes the buy colour.
  COLORREF colour = 0;
  v->GetCellText(0, STOCK_HISMATCH_COL_CAPTION, &colour);
  // The colour started as black, so a call that leaves it alone fails here as well.
  EXPECT_NE(colour, RGB(0, 0, 0));

  // The trade kinds filter the kept answer: no fixed-price matches; every kind shows them again.
  CComboBox& kinds = v->GetFilterCombo();
  ASSERT_GE(IndexOfData(kinds, NX_TT_FIXED), 0);
  Choose(v, kinds, IndexOfData(kinds, NX_TT_FIXED));
  EXPECT_EQ(v->GetRowCount(), 0);
  // Nothing pending means that the change of kind sent no request. The rows are hidden, not
  // dropped.
  EXPECT_EQ(v->GetPendingCount(), 0);
  // The page's trade mode changed: every kind is chosen, the rows stay until the next fill.
  v->SendMessage(CViewTabContainer::kForwardedMessage, 0, 0);
  EXPECT_EQ(kinds.GetCurSel(), IndexOfData(kinds, kStockAllTradeKinds));
  // The list already stands on every kind, yet the rows are still those of the old filter. The
  // message changes the selection without a refill; the Choose below sends the notice that brings
  // both rows back.
  EXPECT_EQ(v->GetRowCount(), 0);
  Choose(v, kinds, IndexOfData(kinds, kStockAllTradeKinds));
  EXPECT_EQ(v->GetRowCount(), 2);
  // Another account shows none of them, and asks nothing; the queried one shows them again.
  Choose(v, accounts, other);
  // The answer belongs to the account it was asked for. Another choice hides it, so one account's
  // matches never stand under the other's name.
  EXPECT_EQ(v->GetRowCount(), 0);
  EXPECT_EQ(v->GetPendingCount(), 0);
  Choose(v, accounts, mine);
  EXPECT_EQ(v->GetRowCount(), 2);
  // The export button writes the rows: time, trade kind, caption and symbol as texts.
  {
    CWinApp app{"QOZ"};
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / "stock-hismatch-export.csv";
    // A file left by an earlier run would otherwise pass the checks without any export.
    std::filesystem::remove(file);
    // The save dialog is answered with the test's path instead of being shown. Only a dialog with
    // a path to fill gets one; other boxes are just closed with OK.
    win::CModalScript save([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::Dialog && r.path) *r.path = file.string();
      return IDOK;
    });
    v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoStockHisBase::kExportId, BN_CLICKED), 0);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The file is written in Big5 and the cells are UTF-8, so the bytes are converted before they
    // are compared. They are read in binary mode to come through unchanged.
    const std::string csv = win::Big5ToUtf8(bytes.str());
    const std::string symbol = v->GetCellText(second, STOCK_HISMATCH_COL_SYMBOL, nullptr);
    // The tab in front marks a text column, here the symbol. The quantity follows without one, and
    // so does the order number on this page, as IsStockHisTextColumn has it.
    EXPECT_NE(csv.find(",\t" + symbol + ",2,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("," + orderNo + ","), std::string::npos) << csv;
  }
  // The export's texts: a row beyond the rows is one blank.
  std::string text;
  EXPECT_EQ(v->GetVirtualCellText(text, second, STOCK_HISMATCH_COL_QTY), "2");
  EXPECT_EQ(v->GetVirtualCellText(text, 5, STOCK_HISMATCH_COL_QTY), " ");
}

TEST_F(ViewRuvoStockHistoryTest, OrdersAreListedAndAPageOpenedAnewShowsTheLastAnswer) {
  const std::string filled = PlaceAndFill("2330", "2", {{2, "600"}});
  // An order without a fill, for the dashes in the matched column.
  PlaceAndFill("2317", "1", {});
  auto* v = Make<CViewRuvoStockHisOrder>("CViewRuvoStockHisOrder");
  ASSERT_NE(v, nullptr);
  CXTPReportColumns* columns = v->GetGrid()->GetColumns();
  ASSERT_EQ(columns->GetCount(), STOCK_HISORDER_COLUMNS);
  // The average price is always hidden; the condition shows for a real service.
  EXPECT_FALSE(columns->Find(STOCK_HISORDER_COL_AVGPRICE)->IsVisible());
  EXPECT_TRUE(columns->Find(STOCK_HISORDER_COL_COND)->IsVisible());
  Choose(v, *v->GetAccountCombo(), IndexOfAccount(*v->GetAccountCombo(), CViewTradeService::kLoginId));
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 2);
  // Again the row is found by its order number, as the order of the answer is not relied on.
  const int row = v->GetCellText(0, STOCK_HISORDER_COL_ORDERNO, nullptr) == filled ? 0 : 1;
  EXPECT_EQ(v->GetCellText(row, STOCK_HISORDER_COL_ORDERED, nullptr), "2");
  EXPECT_EQ(v->GetCellText(row, STOCK_HISORDER_COL_MATCHED, nullptr), "2");
  EXPECT_EQ(v->GetCellText(1 - row, STOCK_HISORDER_COL_MATCHED, nullptr), "--");
  std::string text;
  // The screen shows dashes where nothing is matched, but the export writes 0 so that the column
  // stays numeric.
  EXPECT_EQ(v->GetVirtualCellText(text, 1 - row, STOCK_HISORDER_COL_MATCHED), "0");
  // Accepted orders' states are plain.
  COLORREF colour = 1;
  EXPECT_FALSE(v->GetCellText(row, STOCK_HISORDER_COL_STATE, &colour).empty());
  // The colour started as 1, so black proves that the call set it and did not just leave it.
  EXPECT_EQ(colour, RGB(0, 0, 0));
  EXPECT_FALSE(v->IsLinkCell(STOCK_HISORDER_COL_STATE, row));
  // Read before the page goes, to check that the page opened anew takes over the query's dates and
  // not only its rows.
  const int from = v->GetPickerDate(TRUE), to = v->GetPickerDate(FALSE);
  v->DestroyWindow();
  // The answer outlives the page in the host's caches, where the next page of the kind finds it.
  ASSERT_EQ(host.m_caches.GetCount(), 1);

  // The broker's book changes; the page opened anew shows what it was told before.
  PlaceAndFill("1101", "1", {});
  auto* again = Make<CViewRuvoStockHisOrder>("CViewRuvoStockHisOrder");
  ASSERT_NE(again, nullptr);
  // Two rows although the book now holds three orders: they can only be the kept ones.
  EXPECT_EQ(again->GetRowCount(), 2);
  EXPECT_EQ(again->GetPendingCount(), 0);
  EXPECT_EQ(again->GetRequestAccount(), CViewTradeService::kLoginId);
  EXPECT_EQ(again->GetPickerDate(TRUE), from);
  EXPECT_EQ(again->GetPickerDate(FALSE), to);
  ASSERT_NO_FATAL_FAILURE(Query(again));
  EXPECT_EQ(again->GetRowCount(), 3);
  // The new answer takes the place of the old one, and no second cache entry is added.
  EXPECT_EQ(host.m_caches.GetCount(), 1);

  // A lost trade service empties the page and sets both dates to today.
  SYSTEMTIME day{};
  // A day long past, so that the start date really has to change when it is set to today.
  day.wYear = 2020;
  day.wMonth = 1;
  day.wDay = 2;
  again->SetPickerDate(TRUE, &day);
  again->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(again->GetRowCount(), 0);
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // The year counts from 1900 and the month from 0, so 5 January 2027 gives 2027 * 10000 + 1 * 100
  // + 5 = 20270105, the form of the picker's dates.
  const int today = (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
  EXPECT_EQ(again->GetPickerDate(TRUE), today);
  EXPECT_EQ(again->GetPickerDate(FALSE), today);
}

// ---- The rules ----

NXP_QUERYHISORDER2_REC RefusedOrder(int state) {
  // Cleared as a whole, so that the texts not set below are empty and terminated and the other
  // numbers are 0.
  NXP_QUERYHISORDER2_REC r;
  std::memset(&r, 0, sizeof r);
  NXP_QUERYORDER_RECORD& o = r.order;
  std::strcpy(o.szAccount, "A1");
  std::strcpy(o.szSymbol, "2330");
  std::strcpy(o.szOrderNo, "B0001");
  o.nSide = 'B';
  o.dPrice = 600;
  o.nQtyOriginal = o.nQtyCurrent = 1;
  o.nState = state;
  o.nCond = 'R';
  // The state passed in decides whether the order is a refused one: 90 gets the failed text, any
  // other the done text.
  std::strcpy(o.szStateMsg, state == 90 ? "failed" : "done");
  return r;
}

TEST(StockHistoryRules, ARefusedOrdersStateIsARedLinkAnAcceptedOnesIsPlain) {
  struct Case {
    int state;
    bool link;
  };
  // State 90 is the refused one. The other two show that neither a done order nor one at an
  // earlier state gets the link.
  for (const Case c : {Case{90, true}, Case{50, false}, Case{10, false}}) {
    SCOPED_TRACE(c.state);
    const NXP_QUERYHISORDER2_REC r = RefusedOrder(c.state);
    COrder o;
    ASSERT_TRUE(o.ImportDRVHisOrderResData(&r));
    EXPECT_EQ(IsStockHisStateLink(o), c.link);
    COLORREF colour = 0;
    GetStockHisOrderCellText(o, STOCK_HISORDER_COL_STATE, &colour);
    EXPECT_EQ(colour, c.link ? RGB(255, 0, 0) : RGB(0, 0, 0));
  }
  COrder none;
  // A missing record is turned down with false, which a caller has to check before it uses the
  // order.
  EXPECT_FALSE(none.ImportDRVHisOrderResData(nullptr));
}

TEST(StockHistoryRules, CellsSortKeysAndExportTexts) {
  // An order with only an order id set, so that each column read below has to fall back on its
  // text for a missing value.
  COrder o;
  o.m_strOID = "OID7";
  o.m_nMatchVol = 0;
  o.m_dPrice = 0;
  // No order number: the order id shows and sorts.
  EXPECT_EQ(GetStockHisMatchCellText(o, STOCK_HISMATCH_COL_ORDERNO, nullptr), "OID7");
  // std::get throws unless the key holds a string, so the type of the key is checked along with
  // its value.
  EXPECT_EQ(std::get<std::string>(BuildStockHisMatchSortKey(o, STOCK_HISMATCH_COL_ORDERNO)), "OID7");
  // Nothing matched, no price, no amount: dashes; only the quantity's are 0 in the file.
  EXPECT_EQ(GetStockHisMatchCellText(o, STOCK_HISMATCH_COL_QTY, nullptr), "--");
  EXPECT_EQ(GetStockHisMatchCellText(o, STOCK_HISMATCH_COL_PRICE, nullptr), "--");
  EXPECT_EQ(GetStockHisMatchCellText(o, STOCK_HISMATCH_COL_TIME, nullptr), "");
  // The two pages number their columns separately, so a column number means something only
  // together with the page it belongs to.
  struct Export {
    int column;
    bool orderPage;
    const char* text;
  };
  // Only quantities turn from dashes to 0. A missing price or amount stays as dashes, since 0
  // would read as a real value.
  const Export exports[] = {
      {STOCK_HISMATCH_COL_QTY, false, "0"},        {STOCK_HISMATCH_COL_PRICE, false, "--"},
      {STOCK_HISMATCH_COL_AMOUNT, false, "--"},    {STOCK_HISORDER_COL_ORDERED, true, "0"},
      {STOCK_HISORDER_COL_CANCELLED, true, "0"},   {STOCK_HISORDER_COL_MATCHED, true, "0"},
      {STOCK_HISORDER_COL_PRICE, true, "--"},
  };
  for (const Export& e : exports)
    EXPECT_EQ(StockHisExportText("--", e.column, e.orderPage), e.text) << e.column;
  EXPECT_TRUE(IsStockHisTextColumn(STOCK_HISMATCH_COL_SYMBOL, false));
  // The order number is a text column on the order page only, so the same kind of value is
  // exported with the tab there and without it on the match page.
  EXPECT_FALSE(IsStockHisTextColumn(STOCK_HISMATCH_COL_ORDERNO, false));
  EXPECT_TRUE(IsStockHisTextColumn(STOCK_HISORDER_COL_ORDERNO, true));
  EXPECT_TRUE(IsStockHisTextColumn(STOCK_HISORDER_COL_STATE, true));
  EXPECT_FALSE(IsStockHisTextColumn(STOCK_HISORDER_COL_COND, true));
}

TEST(StockHistoryRules, TheCaptionColumnSortsBySideThenOrderTypeBothWays) {
  struct Row {
    int side, orderType;
  };
  // Rising by side and then order type gives B 0, B 5, S 0, S 3, which are positions 3, 1, 0, 2.
  const Row rows[] = {{'S', 0}, {'B', 5}, {'S', 3}, {'B', 0}};
  CRuvoStockHisRows shown;
  std::vector<RuvoSortEntry> entries;
  for (int i = 0; i < 4; ++i) {
    shown.Append(&rows[i]);
    COrder o;
    o.m_nSide = rows[i].side;
    o.m_nOrderType = rows[i].orderType;
    // An entry carries its list position, the side as first key and the order type as second. The
    // second decides only between equal sides.
    entries.push_back({i, BuildStockHisMatchSortKey(o, STOCK_HISMATCH_COL_CAPTION),
                       BuildStockHisSecondaryKey(o, STOCK_HISMATCH_COL_CAPTION)});
  }
  auto order = [&] {
    std::vector<int> out;
    for (int r = 0; r < shown.GetRowCount(); ++r) out.push_back(shown.PositionAt(r));
    return out;
  };
  shown.SetSortIndex(entries, 1);
  EXPECT_EQ(order(), (std::vector<int>{3, 1, 0, 2}));
  shown.SetSortIndex(entries, -1);
  // The falling direction turns both keys round, so this is the exact reverse of the order above.
  // If only the side were turned it would be 0, 2, 3, 1.
  EXPECT_EQ(order(), (std::vector<int>{2, 0, 1, 3}));
  // No direction: list order.
  shown.SetSortIndex(entries, 0);
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3}));
  // Past the last row there is no position, and a negative row has no record. Callers have to
  // expect -1 and null.
  EXPECT_EQ(shown.PositionAt(4), -1);
  EXPECT_EQ(shown.RecordAt(-1), nullptr);
}

TEST(StockHistoryRules, TradeKindsQueryBlockAndSymbolFilter) {
  // Every kind passes 4; a kind passes its own entry; nothing selected passes nothing.
  EXPECT_TRUE(PassesStockHisTradeKind(kStockAllTradeKinds, NX_TT_FIXED, "2330"));
  EXPECT_TRUE(PassesStockHisTradeKind(NX_TT_FIXED, NX_TT_FIXED, "2330"));
  EXPECT_FALSE(PassesStockHisTradeKind(NX_TT_NORMAL, NX_TT_FIXED, "2330"));
  // -1 is what a list without a selection gives, and it must not be taken for every kind.
  EXPECT_FALSE(PassesStockHisTradeKind(-1, NX_TT_NORMAL, "2330"));
  const NXP_QUERYHISORDER_INFO q = MakeStockHisQuery(20261201, 20261231);
  EXPECT_EQ(q.nFromDate, 20261201);
  EXPECT_EQ(q.nToDate, 20261231);
  // The flag and the last number are the same for every history query; only the two dates come
  // from the caller.
  EXPECT_EQ(q.nFlag, 4);
  EXPECT_EQ(q.nLast, -1);
  EXPECT_EQ(q.szText1[0], 0);
  // The symbol's first 19 characters, zero-terminated.
  const NXP_FILTER_INFO f = MakeStockHisFilter("123456789012345678901234");
  // The 24 digits are cut to 19 characters with a terminator behind them, so a long symbol cannot
  // run over the field.
  EXPECT_STREQ(f.szSymbol, "1234567890123456789");
  // The broker names a symbol without the market's suffix.
  EXPECT_EQ(StockHisBrokerSymbol("2330.TW"), "2330");
  // A symbol without a dot is kept whole here, unlike the quota request's code, which is then
  // empty.
  EXPECT_EQ(StockHisBrokerSymbol("2330"), "2330");
  EXPECT_EQ(f.cFlag, 0);
}

}  // namespace
