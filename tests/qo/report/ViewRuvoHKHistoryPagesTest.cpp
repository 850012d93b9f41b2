// The Hong Kong history order and position adjustment pages: the answer rows as cells, the
// initial order and the stable sort, and the road through the proxy and the connector to the
// loopback broker: the date range and its checks, the market filter on the kept answer, the
// rows shown only under the account they were asked for, the CSV export, the kept answer shown
// again, a garbled row left out with a line in the trading log, and a broker that does not
// answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "QOLog/QOLog.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKHisOrder.h"
#include "qo/report/ViewRuvoHKPositionAdjustment.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeLog.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/TradeSvcSettings.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "BrokerPagesHKHistory.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/Codec.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Time.h"
#include "win/WinApp.h"

namespace {

// Tests the two pages at two levels. The rule tests turn lists of strings into rows with RowOf,
// pass them through the read, fill, compare and cell functions, and need no window; only the
// resource strings are loaded. The broker tests start a service, put a page under a host window
// and work it through window messages, as a user's clicks would, then read the grid. They share
// one fixture, whose view settings must be stored before Make, because the pages fill their market
// combo from them. CCountingHKHistory counts requests, which tells a kept answer from a new one.
CTradeViewRow RowOf(const std::vector<std::string>& values) {
  CTradeViewRow row;
  row.m_values = values;
  return row;
}

// OID, AID, CID, CreateTime, TT, OT, BS, StockID, StockName, Qoriginal, Price, PriceType,
// OrderNo, Qcurrent, Qnext, Qmatched, Code, CodeMsg, State, StateMsg, CanCancel, CanModify,
// Source, Currency, IsPreOrder, Mark, CancelConfirmTime, ActType, MultiCurrency, Market.
const std::vector<std::string> kHisBase = {"O1",      "A1",   "C1",    "20261218 093015123",
                                           "100",     "0",    "B",     "00700",
                                           "TENCENT", "1000", "352.2", "0",
                                           "H1",      "800",  "600",   "200",
                                           "0",       "",     "50",    "Matched",
                                           "0",       "0",    "API",   "HKD",
                                           "N",       "",     "",      "1",
                                           "0",       "HK"};
// Positions in kHisBase counted from 0, so kQoriginal is the "1000" and kPrice the "352.2". Only
// some fields have a name; the tests write others as bare numbers: 11 is PriceType, 14 Qnext and
// 29 Market.
enum { kOT = 5, kBS = 6, kQoriginal = 9, kPrice = 10, kState = 18, kActType = 27, kCreate = 3 };

// Changes a copy, so kHisBase stays as it is for the next case. The field must be below 30, as
// operator[] does not check it; if a field is given twice, the later value stands.
std::vector<std::string> HisWith(std::initializer_list<std::pair<int, std::string>> changes) {
  std::vector<std::string> v = kHisBase;
  for (const auto& [field, value] : changes) v[static_cast<std::size_t>(field)] = value;
  return v;
}

// For rows that must be readable: a refused one is recorded as a failure, yet the row is returned
// and the test goes on. Refusals are tested on ReadHKHisOrderRow itself.
HKHisOrderRow ReadHis(const std::vector<std::string>& values) {
  HKHisOrderRow row;
  EXPECT_TRUE(ReadHKHisOrderRow(RowOf(values), &row));
  return row;
}

// A cell's text needs both the row and the order filled from it. The list of markets is empty
// here, so no market name can be found through this helper.
std::string HisCell(const HKHisOrderRow& row, int column) {
  COrder order;
  FillOrderFromRow(row, {}, &order);
  return GetHKHisOrderCellText(row, order, column);
}

class HKHistoryRulesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override { resources.Unload(); }
  CResourceLibrary resources;
};

TEST_F(HKHistoryRulesTest, HistoryOrderRowsBecomeCellsAndGarbledOnesAreRefused) {
  struct Case {
    std::vector<std::string> values;
    int column;
    std::string text;
  };
  const std::string cash = win::LoadStringText(61304), margin = win::LoadStringText(61303);
  // An empty caption would match an equally empty cell, and the account kind cases would pass
  // without proving anything.
  ASSERT_FALSE(cash.empty());
  // Traced through kHisBase: "20261218 093015123" splits into the date cell 2026/12/18 and the
  // time cell 09:30:15, with the last three digits dropped. Column 6 is 1000 - 600 = 400; with
  // Qnext 0 the whole 1234567 is left. A time that cannot be read empties its cells but does not
  // refuse the row.
  const Case cases[] = {
      {kHisBase, 0, "2026/12/18"},
      {kHisBase, 9, "09:30:15"},
      {HisWith({{kCreate, ""}}), 0, ""},  // no time: both cells empty
      {HisWith({{kCreate, ""}}), 9, ""},
      {HisWith({{kCreate, "garbage"}}), 0, ""},
      {kHisBase, 2, "H1"},
      {kHisBase, 5, COrderUtil::ConvertNumber("800", -1)},
      {kHisBase, 6, COrderUtil::ConvertNumber("400", -1)},  // ordered less the next quantity
      {kHisBase, 8, COrderUtil::ConvertNumber("200", -1)},
      {HisWith({{kQoriginal, "1234567"}, {14, "0"}}), 6, COrderUtil::ConvertNumber("1234567", -1)},
      {kHisBase, 7, "352.2000"},
      {kHisBase, 10, "Matched"},
      {kHisBase, 11, cash},
      {HisWith({{kActType, "2"}}), 11, margin},
      {HisWith({{kActType, "7"}}), 11, margin},  // any kind but 1 is the margin account
      {HisWith({{kActType, ""}}), 11, margin},
      {kHisBase, 12, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values[kCreate] + " column " + std::to_string(c.column));
    EXPECT_EQ(HisCell(ReadHis(c.values), c.column), c.text);
  }
  // A price of 0 shows the order's price-type text, not a formatted zero.
  const HKHisOrderRow market = ReadHis(HisWith({{kPrice, "0"}, {11, "4"}}));
  // The order is kept here because GetPriceTypeText works on it: the expected text is made from
  // the same order as the cell. The check for "0.0000" then rules out that both are a formatted
  // zero.
  COrder order;
  FillOrderFromRow(market, {}, &order);
  EXPECT_EQ(GetHKHisOrderCellText(market, order, 7), GetPriceTypeText(&order));
  EXPECT_NE(GetHKHisOrderCellText(market, order, 7), "0.0000");
  // The symbol cell starts with the broker's code; buy and sell captions differ.
  EXPECT_EQ(HisCell(ReadHis(kHisBase), 3).rfind("00700", 0), 0u);
  EXPECT_NE(HisCell(ReadHis(kHisBase), 4), HisCell(ReadHis(HisWith({{kBS, "S"}})), 4));
  // The market's name comes from the service's markets; an unknown code shows nothing.
  COrder named;
  // Hong Kong stands second in the list, so a fill that took the first entry without comparing
  // codes would fail.
  FillOrderFromRow(ReadHis(kHisBase), {{"US", "US"}, {"HK", "Hong Kong"}}, &named);
  EXPECT_EQ(named.m_strMarketName, "Hong Kong");
  FillOrderFromRow(ReadHis(HisWith({{29, "XX"}})), {{"HK", "Hong Kong"}}, &named);
  EXPECT_EQ(named.m_strMarketName, "");

  // A number field without a number, or a short row, leaves the row out.
  HKHisOrderRow row;
  // "12x" must not be read as 12: the whole text has to be a number. The last of these rows has 2
  // values where 30 are expected.
  EXPECT_FALSE(ReadHKHisOrderRow(RowOf(HisWith({{kQoriginal, "12x"}})), &row));
  EXPECT_FALSE(ReadHKHisOrderRow(RowOf(HisWith({{kPrice, "abc"}})), &row));
  EXPECT_FALSE(ReadHKHisOrderRow(RowOf({"O1", "A1"}), &row));
}

TEST_F(HKHistoryRulesTest, TheStateMessageIsRedOnlyForARefusedOrderAndTheSideHasItsColour) {
  struct Case {
    std::string state;
    COLORREF color;
  };
  // A state that is no number keeps the row and gives black, while a bad quantity or price refuses
  // the row. State 96 turns column 10 red, and the check after the loop finds column 9 black for
  // the same state.
  const Case cases[] = {
      {"96", RGB(255, 0, 0)}, {"50", RGB(0, 0, 0)}, {"abc", RGB(0, 0, 0)}, {"", RGB(0, 0, 0)}};
  for (const Case& c : cases)
    EXPECT_EQ(GetHKHisOrderCellColor(ReadHis(HisWith({{kState, c.state}})), 10), c.color)
        << c.state;
  EXPECT_EQ(GetHKHisOrderCellColor(ReadHis(HisWith({{kState, "96"}})), 9), RGB(0, 0, 0));
  const COLORREF buy = GetHKHisOrderCellColor(ReadHis(kHisBase), 4);
  const COLORREF sell = GetHKHisOrderCellColor(ReadHis(HisWith({{kBS, "S"}})), 4);
  EXPECT_EQ(buy, SideTextColor('B'));
  EXPECT_EQ(sell, SideTextColor('S'));
  EXPECT_EQ(GetHKHisOrderCellColor(ReadHis(HisWith({{kBS, "X"}})), 4), SideTextColor('N'));
}

TEST_F(HKHistoryRulesTest, RowsComeLatestDayFirstThenByCodeTailThenLatestTime) {
  auto make = [](int date, const char* stock, int time) {
    HKHisOrderRow r;
    r.createDate = date;
    r.stockId = stock;
    r.createTime = time;
    return r;
  };
  // Day 20261219 comes first. Within 20261218 the code decides by its tail: X.00001 counts as
  // 00001 and stands before 00005, though as whole text the X would come after the digits. The two
  // 00005 rows then go by time, 110000 before 100000, and 00700 is last.
  std::vector<HKHisOrderRow> rows = {
      make(20261218, "00700", 93000), make(20261218, "00005", 100000),
      make(20261219, "09988", 80000), make(20261218, "00005", 110000),
      make(20261218, "X.00001", 90000)};
  std::sort(rows.begin(), rows.end(), CompareHisOrderRows);
  std::vector<std::string> order;
  for (const auto& r : rows) order.push_back(r.stockId + "@" + std::to_string(r.createTime));
  EXPECT_EQ(order, (std::vector<std::string>{"09988@80000", "X.00001@90000", "00005@110000",
                                             "00005@100000", "00700@93000"}));

  // The header sort keeps rows of equal keys in their order, both ways.
  std::vector<HKFundsSortEntry> entries = {
      {0, 2, {}}, {1, 1, {}}, {2, 2, {}}, {3, 1, {}}, {4, 2, {}}};
  // Rows 1 and 3 have key 1, and rows 0, 2 and 4 have key 2, so up gives 1, 3, 0, 2, 4.
  SortHKHisOrderEntries(entries, 1);
  std::vector<int> rowsOf;
  for (const auto& e : entries) rowsOf.push_back(e.nRow);
  EXPECT_EQ(rowsOf, (std::vector<int>{1, 3, 0, 2, 4}));
  // Down must swap the groups but not turn them round: reversing the list would give 4, 2, 0, 3, 1
  // instead of 0, 2, 4, 1, 3.
  SortHKHisOrderEntries(entries, -1);
  rowsOf.clear();
  for (const auto& e : entries) rowsOf.push_back(e.nRow);
  EXPECT_EQ(rowsOf, (std::vector<int>{0, 2, 4, 1, 3}));
  // Direction 0 empties the list and does not restore it, so a caller must take the unsorted order
  // from the rows themselves.
  SortHKHisOrderEntries(entries, 0);
  EXPECT_TRUE(entries.empty());
}

TEST_F(HKHistoryRulesTest, AdjustmentRowsBecomeCells) {
  // ModifyDate, Market, StockID, StockName, TradeTypeName, TradeQty, ActType, Seq, Note.
  const std::vector<std::string> base = {"20261218", "HK", "00700", "TENCENT", "Bonus",
                                         "100",      "1",  "7",     "n"};
  auto with = [&](int field, const std::string& value) {
    std::vector<std::string> v = base;
    v[static_cast<std::size_t>(field)] = value;
    return v;
  };
  struct Case {
    std::vector<std::string> values;
    bool read;
    int column;
    std::string text;
  };
  // The account kind is stricter here than in the order history: 1 is cash, 2 margin and 3 an
  // empty cell, whereas there any kind but 1 is margin. An empty date is accepted and shown as
  // empty, but the dashed form "2026-12-18" is refused.
  const Case cases[] = {
      {base, true, 0, "2026/12/18"},
      {with(0, ""), true, 0, ""},
      {base, true, 1, "00700"},
      {base, true, 3, "Bonus"},
      {base, true, 4, COrderUtil::ConvertNumber("100.0000", -1)},
      // Single precision: 16777217 cannot be held and becomes 16777216.
      {with(5, "16777217"), true, 4, COrderUtil::ConvertNumber("16777216.0000", -1)},
      {base, true, 5, win::LoadStringText(61304)},
      {with(6, "2"), true, 5, win::LoadStringText(61303)},
      {with(6, "3"), true, 5, ""},
      {base, true, 6, "7"},
      {base, true, 7, "n"},
      {with(5, "many"), false, 0, ""},
      {with(0, "2026-12-18"), false, 0, ""},
      {{"20261218", "HK"}, false, 0, ""},
  };
  for (const Case& c : cases) {
    HKPositionAdjustmentRow row;
    const BOOL read = ReadHKPositionAdjustmentRow(RowOf(c.values), &row);
    EXPECT_EQ(read != FALSE, c.read) << c.values.size() << " values, column " << c.column;
    if (read) EXPECT_EQ(GetHKPositionAdjustmentCellText(row, c.column), c.text) << c.column;
  }
  // Kind 9 is read, not refused. The sort key of the quantity is the rounded 16777216 too, so a
  // row sorts by the number its cell shows.
  HKPositionAdjustmentRow odd, big;
  ASSERT_TRUE(ReadHKPositionAdjustmentRow(RowOf(with(6, "9")), &odd));
  EXPECT_EQ(GetHKPositionAdjustmentSortKey(odd, 5), HKFundsSortKey(0)) << "sorts as 0";
  ASSERT_TRUE(ReadHKPositionAdjustmentRow(RowOf(with(5, "16777217")), &big));
  EXPECT_EQ(GetHKPositionAdjustmentSortKey(big, 4), HKFundsSortKey(16777216.0));
  EXPECT_EQ(GetHKPositionAdjustmentCellText(odd, 2).rfind("00700", 0), 0u);
}

// Each seeded row is a list of name and value pairs with the date in front. Dates of eight digits
// compare as text in the order of the days, so no parsing is needed. The broker tests rely on
// this: a query for today alone must not meet a seeded row.
TEST(HKHistoryBrokerRulesTest, SeededRowsLieBeforeToday) {
  const auto orders = tsbroker::SeededHKHistoryOrders("A1", "20270102");
  ASSERT_FALSE(orders.empty());
  for (const auto& row : orders) {
    EXPECT_LT(row.front().second, "20270102");
    EXPECT_GE(row.front().second, "20261201");
  }
  EXPECT_EQ(orders.front().front().second, "20270101") << "a day back across the year";
  for (const auto& row : tsbroker::SeededHKPositionAdjustments("20270102"))
    EXPECT_LT(row.front().second, "20270102");
}

// ---- Through the proxy and the connector to the loopback broker ----

class HKHistoryBrokerTest : public UiTest {
 protected:
  static constexpr const char* kOtherAccount = "HK-OTHER";
  // Ties the settings to the page: SetUp stores them under this id and Make gives the same id to
  // the view. With different ids the page would not find the markets set below.
  static constexpr unsigned kViewId = 88;
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1000, 500, WS_POPUP | WS_VISIBLE));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    started = true;
    ASSERT_NO_FATAL_FAILURE(
        trade.SetAccounts({TestAccount(3, CViewTradeService::kLoginId), TestAccount(1, "STOCKONLY"),
                           TestAccount(0, kOtherAccount)}));
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    int flags = 0;
    connector->GetMarketFlags(&flags);
    connector->SetMarketFlags(flags | 16);
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    // The view's markets: Hong Kong, a code the service does not know, Taiwan; three months back.
    ViewSetting info;
    info.maxDaysBack = 3;
    info.maxSpan = -1;
    // The combo puts all markets at index 0 and leaves XX out, so HK is index 1 and TW index 2.
    // ChooseMarket is called with these indexes; another list here would shift them.
    info.page = "HK,XX,TW";
    settings.Get(CViewTradeService::kService)->SetViewSetting(kViewId, info);
  }
  void TearDown() override {
    host.DestroyWindow();
    StockMgr()->Fini();
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  void PlaceTodaysOrder() {
    auto& book = trade.Broker().HKBook();
    tsbroker::CBrokerOrderRequest buy = CViewTradeService::BuyOrder("500");
    buy.stockId = "00700";
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(book.Place(buy, &placed), "");
    // 200 of 500 leaves the order partly matched; this 200 is what the order test finds in column
    // 8 of the first row.
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 200, "", nullptr), "");
  }
  template <class View>
  View* Make() {
    // The id has to be set before OnInitialUpdate, which is when the page sets itself up. No
    // account is chosen here: a test does that before its first query, while a page made again
    // must restore the account from the kept answer, and a choice here would hide whether it did.
    auto* v = new View;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 980, 480), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    v->SetViewId(kViewId);
    v->SetViewType(0);
    v->OnInitialUpdate();
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    return v;
  }
  static void Command(CViewTitleBase* v, UINT id, UINT code) {
    // The click waits until the page can accept it, and the call returns when the button is
    // enabled again, so the grid is read after the query and not during it.
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
    v->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  }
  static void Query(CViewTitleBase* v) { Command(v, 743, BN_CLICKED); }
  // SetCurSel on a combo box does not notify its parent, so the CBN_SELCHANGE that a user's choice
  // would cause is sent by hand. Without it the page would keep showing the rows of the old
  // market.
  static void ChooseMarket(CViewTitleBase* v, CComboBox* combo, int index) {
    combo->SetCurSel(index);
    v->SendMessage(WM_COMMAND, MAKEWPARAM(1290, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo->m_hWnd));
  }
  static void ChooseAccount(CViewTitleBase* v, const char* account) {
    ASSERT_TRUE(v->SelectAccountInCombo(account, TRUE));
    v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_ACCOUNT_COMBO, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(v->GetAccountCombo()->m_hWnd));
  }
  template <class View>
  static std::vector<std::string> Column(View* v, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < v->GetGrid()->GetRows()->GetCount(); ++row)
      texts.push_back(v->GetCellText(row, column));
    return texts;
  }
  // The notification names no column or direction, so the sort list must be in its new state
  // before it is sent. Direction 0 only clears the list, which means no header sort.
  static void SortBy(CViewTitleReport* v, int column, int direction) {
    CXTPReportColumns* columns = v->GetGrid()->GetColumns();
    v->SendMessage(QOM_GRID_HEADER_CLICK, reinterpret_cast<WPARAM>(columns->Find(column)), 0);
    columns->GetSortOrder()->Clear();
    if (direction != 0) {
      columns->Find(column)->SetSortIncreasing(direction > 0);
      columns->GetSortOrder()->Add(columns->Find(column));
    }
    XTP_NM_REPORTRECORDITEM notify{};
    notify.hdr = NMHDR{v->GetGrid()->m_hWnd, IDC_VIEW_REPORT, XTP_NM_REPORT_SORTORDERCHANGED};
    v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&notify));
  }
  static void SetDay(CViewTitleBase* v, BOOL from, const CTime& day) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(day.GetYear());
    st.wMonth = static_cast<WORD>(day.GetMonth());
    st.wDay = static_cast<WORD>(day.GetDay());
    ASSERT_TRUE(v->SetPickerDate(from, &st));
  }
  static std::vector<std::string> CsvLines(CViewTitleReport* v,
                                           BOOL (*exportRows)(CViewTitleReport*),
                                           const char* name) {
    CWinApp app{"QOZ"};
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / name;
    // A file from an earlier run would make a failed export look like a good one.
    std::filesystem::remove(file);
    // Stands in for the save dialog: it writes the chosen path into the request and answers OK.
    // Requests without a path get OK as well.
    win::CModalScript save([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::Dialog && r.path) *r.path = file.string();
      return IDOK;
    });
    EXPECT_TRUE(exportRows(v));
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    std::vector<std::string> lines;
    // The export is in Big5, while the expected captions are UTF-8, so the text is converted
    // before it is split. Empty lines are dropped; a missing file gives no lines, and the callers'
    // size checks fail.
    std::istringstream split(win::Big5ToUtf8(text.str()));
    for (std::string line; std::getline(split, line);)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }

  CResourceLibrary resources;
  CScopedTradeSvcSettings settings;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};

template <class Base>
class CCountingHKHistory : public Base {
 public:
  // Raised before the base method runs, so a request that fails counts too. Zero on a page that
  // shows rows means they came from a kept answer.
  int made = 0;
  BOOL MakeRequest() override {
    ++made;
    return Base::MakeRequest();
  }
};

TEST_F(HKHistoryBrokerTest, PastOrdersAreListedByMarketSortedExportedAndShownAgain) {
  ASSERT_NO_FATAL_FAILURE(PlaceTodaysOrder());
  std::vector<win::ModalRequest> boxes;
  win::CModalScript script([&](const win::ModalRequest& r) {
    boxes.push_back(r);
    // A message box is answered OK and anything else cancelled, so the steps dialog opened further
    // down closes at once. The whole request is kept, because the test checks its kind as well as
    // its text.
    return r.kind == win::ModalKind::MessageBox ? IDOK : IDCANCEL;
  });
  auto* v = Make<CCountingHKHistory<CViewRuvoHKHisOrder>>();
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(CViewRuvoHKHisOrder::kTitle));
  ASSERT_EQ(v->GetGrid()->GetColumns()->GetCount(), CRuvoHKHisOrderRec::kColumnCount);
  // SetUp gives three accounts. This test selects both kLoginId and kOtherAccount, so STOCKONLY is
  // the one left out.
  EXPECT_EQ(v->GetAccountCombo()->GetCount(), 2) << "stock and Hong Kong accounts only";
  // All markets, then the known configured ones in their order.
  ASSERT_EQ(v->GetMarketCombo()->GetCount(), 3);
  EXPECT_EQ(v->GetMarketCombo()->GetCurSel(), 0);
  EXPECT_EQ(v->GetPickerDate(TRUE), v->GetPickerDate(FALSE)) << "both start today";
  ASSERT_TRUE(v->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE));

  // Dates out of order stop the query before any request.
  const CTime today = CTime::GetCurrentTime();
  ASSERT_NO_FATAL_FAILURE(SetDay(v, TRUE, today - CTimeSpan(2, 0, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(SetDay(v, FALSE, today - CTimeSpan(5, 0, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(v->made, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, win::LoadStringText(IDS_VIEW_DATE_ORDER));
  boxes.clear();
  ASSERT_NO_FATAL_FAILURE(SetDay(v, FALSE, today));

  // Ten days back: today's order of the book first, then the seeded ones, latest day first. The
  // setting's period limit (none beyond a day here) does not hold for past orders.
  ViewSetting limited;
  // Only maxSpan differs from SetUp: 0 instead of -1. If the limit were applied, the ten days
  // asked for next would exceed it.
  limited.maxDaysBack = 3;
  limited.maxSpan = 0;
  limited.page = "HK,XX,TW";
  settings.Get(CViewTradeService::kService)->SetViewSetting(kViewId, limited);
  ASSERT_NO_FATAL_FAILURE(SetDay(v, TRUE, today - CTimeSpan(10, 0, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(v->made, 1);
  // One order from the book and four seeded ones; the log test, which places no order, gets 4 for
  // the same ten days.
  ASSERT_EQ(v->GetRowCount(), 5);
  EXPECT_TRUE(boxes.empty());
  const std::vector<std::string> dates = Column(v, 0);
  EXPECT_EQ(dates[0], today.Format("%Y/%m/%d"));
  // Read backwards the dates must rise, so forwards they fall; equal days are allowed. The form
  // year/month/day lets text order stand for day order.
  EXPECT_TRUE(std::is_sorted(dates.rbegin(), dates.rend())) << "latest day first";
  const std::vector<std::string> states = Column(v, 10);
  const auto refused = std::find(states.begin(), states.end(), "Price out of range");
  ASSERT_NE(refused, states.end());
  const int refusedRow = static_cast<int>(refused - states.begin());
  EXPECT_EQ(v->GetCellColor(refusedRow, 10), RGB(255, 0, 0));
  EXPECT_EQ(v->GetCellColor(0, 10), RGB(0, 0, 0));
  EXPECT_EQ(Column(v, 8)[0], "200");
  // Every row is of the Hong Kong market, whose name the service gives.
  for (const std::string& market : Column(v, 1)) EXPECT_FALSE(market.empty());

  // The market combo filters the kept answer without asking: Taiwan shows nothing, Hong Kong
  // all again.
  ChooseMarket(v, v->GetMarketCombo(), 2);
  EXPECT_EQ(v->GetRowCount(), 0);
  ChooseMarket(v, v->GetMarketCombo(), 1);
  EXPECT_EQ(v->GetRowCount(), 5);
  // Another account empties the grid; the asked one brings the rows back; neither asks or tells.
  ASSERT_NO_FATAL_FAILURE(ChooseAccount(v, kOtherAccount));
  EXPECT_EQ(v->GetRowCount(), 0);
  ASSERT_NO_FATAL_FAILURE(ChooseAccount(v, CViewTradeService::kLoginId));
  EXPECT_EQ(v->GetRowCount(), 5);
  // Still 1 after two market choices and two account choices: the page holds the whole answer and
  // changes only what it shows.
  EXPECT_EQ(v->made, 1);
  EXPECT_TRUE(boxes.empty());

  // By matched quantity, up: rows of equal quantity keep their initial order.
  const std::vector<std::string> initial = Column(v, 2);
  SortBy(v, 8, 1);
  EXPECT_EQ(v->GetSortColumn(), 8);
  const std::vector<std::string> matched = Column(v, 8);
  EXPECT_EQ(matched.front(), "0");
  std::vector<std::string> zeroNumbers, initialZeros;
  for (std::size_t i = 0; i < matched.size(); ++i)
    if (matched[i] == "0") zeroNumbers.push_back(Column(v, 2)[i]);
  for (int row = 0; row < 5; ++row) {
    COrder o;
    ASSERT_TRUE(v->GetOrderOfRow(row, &o));
    if (o.m_nMatchVol == 0) initialZeros.push_back(o.m_strOrderNo);
  }
  EXPECT_EQ(zeroNumbers, initialZeros);
  SortBy(v, 8, 0);
  EXPECT_EQ(Column(v, 2), initial);

  // The state link (column 10 only) opens the order's steps.
  EXPECT_TRUE(v->IsLinkCell(10, 0));
  EXPECT_FALSE(v->IsLinkCell(9, 0));
  // Rows run from 0 to 4, so row 5 is past the end and must give no link, even in column 10.
  EXPECT_FALSE(v->IsLinkCell(10, 5));
  boxes.clear();
  XTP_NM_REPORTRECORDITEM link{};
  link.hdr = NMHDR{v->GetGrid()->m_hWnd, IDC_VIEW_REPORT, XTP_NM_REPORT_HYPERLINK};
  // The notification has to say which cell was clicked, so its row and column are both filled in;
  // the same message with column 9 must open nothing.
  link.pRow = v->GetGrid()->GetRows()->GetAt(0);
  link.pColumn = v->GetGrid()->GetColumns()->Find(10);
  ASSERT_NE(link.pRow, nullptr);
  v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&link));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, win::ModalKind::Dialog);
  link.pColumn = v->GetGrid()->GetColumns()->Find(9);
  v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&link));
  EXPECT_EQ(boxes.size(), 1u) << "no link outside the state column";
  boxes.clear();

  // The export: captions and one line a row; in a row only the account kind goes without the
  // tab.
  const std::vector<std::string> lines = CsvLines(
      v, [](CViewTitleReport* r) { return static_cast<CViewRuvoHKHisOrder*>(r)->ExportRows(); },
      "hkhisorder-export.csv");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].rfind(win::LoadStringText(67641), 0), 0u) << lines[0];
  // Starts at 1 to skip the captions. The text after the last comma, the account kind, must not
  // begin with a tab; the text after the first comma must. The ASSERT is needed because npos + 1
  // wraps to 0 and the check would look at the start of the line.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t last = line.rfind(',');
    ASSERT_NE(last, std::string::npos);
    EXPECT_NE(line[last + 1], '\t') << line;
    EXPECT_EQ(line.substr(line.find(','), 2), ",\t") << line;
  }

  // Made again, the page shows the kept answer at once, without a request.
  v->DestroyWindow();
  auto* again = Make<CCountingHKHistory<CViewRuvoHKHisOrder>>();
  EXPECT_EQ(again->made, 0);
  EXPECT_EQ(again->GetRowCount(), 5);
  EXPECT_EQ(again->GetRequestAccount(), CViewTradeService::kLoginId);
  // A lost service empties it and sets both pickers to today; coming back asks nothing.
  again->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(again->GetRowCount(), 0);
  EXPECT_EQ(again->GetPickerDate(TRUE), std::stoi(today.Format("%Y%m%d")));
  again->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  EXPECT_EQ(again->made, 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HKHistoryBrokerTest, AGarbledRowIsLeftOutWithALogLineAndAMissingAnswerShowsNothing) {
  const auto folder = QoTestScratch() / "hk-history-log";
  // Removes what an earlier run wrote, so an old line cannot satisfy the search below. If the log
  // is already open, this folder is not used; opened remembers that, and only a log opened here is
  // closed at the end.
  std::filesystem::remove_all(folder);
  const bool opened = !TradeLog().IsOpen();
  if (opened) ASSERT_TRUE(TradeLog().Open(folder.string().c_str(), "TR", "qoz", FALSE, TRUE));
  win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
  auto* v = Make<CViewRuvoHKHisOrder>();
  ASSERT_TRUE(v->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE));
  ASSERT_NO_FATAL_FAILURE(SetDay(v, TRUE, CTime::GetCurrentTime() - CTimeSpan(10, 0, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 4);

  // The first row leaves out many fields and is still accepted; the second differs only in its OID
  // and in Qoriginal, where '1x0' is no number. Counted from 0, it is the row 1 that the log line
  // must name.
  const std::string answer =
      "<Result><Data>"
      "<Row OID='1' CreateTime='20261218 093000' Qoriginal='100' Price='1.5' Market='HK'/>"
      "<Row OID='2' CreateTime='20261218 093000' Qoriginal='1x0' Price='1.5' Market='HK'/>"
      "</Data></Result>";
  ITSResult* result = nullptr;
  // The test holds a reference to the created result and releases it only after the page has read
  // it. Calling OnRequestResult directly puts a chosen answer before the page without the button
  // or the broker.
  ASSERT_TRUE(NXPCreateResult(NXP_REQ_MIX_HK_QUERY, 0, answer.c_str(), &result));
  EXPECT_TRUE(v->OnRequestResult(result));
  result->Release();
  EXPECT_EQ(v->GetParsedCount(), 1);
  EXPECT_EQ(v->GetRowCount(), 1);
  QOLogFlush();
  std::ifstream log(TradeLog().GetFilePath());
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("row 1 of eHKQueryHisOrder unreadable"), std::string::npos)
      << text.str();
  if (opened) TradeLog().Close();

  // No result at all: the grid empties.
  EXPECT_FALSE(v->OnRequestResult(nullptr));
  EXPECT_EQ(v->GetRowCount(), 0);
  EXPECT_EQ(v->GetGrid()->GetRows()->GetCount(), 0);
}

TEST_F(HKHistoryBrokerTest, ABrokerThatDoesNotAnswerLeavesTheGridEmptyAndTellsTheUser) {
  std::vector<std::string> boxes;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) boxes.push_back(r.text);
    return IDOK;
  });
  auto* v = Make<CViewRuvoHKPositionAdjustment>();
  ASSERT_TRUE(v->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE));
  ASSERT_NO_FATAL_FAILURE(SetDay(v, TRUE, CTime::GetCurrentTime() - CTimeSpan(30, 0, 0, 0)));
  // The broker stops only after the page is made and its account chosen, so the query itself is
  // what fails.
  trade.Broker().Stop();
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(v->GetRowCount(), 0);
  ASSERT_FALSE(boxes.empty());
  // No answer must not look like an empty one: the last box may not be the no-data text. The
  // number of boxes is left open.
  EXPECT_NE(boxes.back(), win::LoadStringText(IDS_VIEW_NO_DATA));
}

TEST_F(HKHistoryBrokerTest, AdjustmentsAreAskedForEveryMarketAndFilteredOnTheKeptAnswer) {
  std::vector<std::string> boxes;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) boxes.push_back(r.text);
    return IDOK;
  });
  auto* v = Make<CCountingHKHistory<CViewRuvoHKPositionAdjustment>>();
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(CViewRuvoHKPositionAdjustment::kTitle));
  ASSERT_EQ(v->GetGrid()->GetColumns()->GetCount(), CRuvoHKPositionAdjustmentRec::kColumnCount);
  ASSERT_EQ(v->GetMarketCombo()->GetCount(), 3);
  ASSERT_TRUE(v->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE));

  // Today alone: nothing, and the user is told.
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(v->GetRowCount(), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], win::LoadStringText(IDS_VIEW_NO_DATA));

  ASSERT_NO_FATAL_FAILURE(SetDay(v, TRUE, CTime::GetCurrentTime() - CTimeSpan(30, 0, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 3);
  EXPECT_EQ(Column(v, 3),
            (std::vector<std::string>{"Bonus shares", "Consolidation", "Transfer in"}));
  EXPECT_EQ(Column(v, 5)[2], win::LoadStringText(61303));

  // By quantity, down; no direction: answer order.
  SortBy(v, 4, -1);
  EXPECT_EQ(Column(v, 3)[0], "Transfer in");
  EXPECT_EQ(Column(v, 3)[2], "Consolidation");
  SortBy(v, 4, 0);
  EXPECT_EQ(Column(v, 3)[0], "Bonus shares");

  // Taiwan filters the shown rows away; a query then still asks for every market and applies
  // the same filter to the new answer.
  ChooseMarket(v, v->GetMarketCombo(), 2);
  EXPECT_EQ(v->GetRowCount(), 0);
  // The two requests are the queries for today and for the thirty days; choosing Taiwan added
  // none.
  EXPECT_EQ(v->made, 2);
  // With Taiwan chosen, the market parameter is still an empty text, so the request is not
  // narrowed. If it were, choosing Hong Kong afterwards would find no rows in the new answer.
  EXPECT_EQ(v->MakePageParams()[0].strText, "");
  EXPECT_FALSE(v->MakePageParams()[0].bNumber);
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(v->made, 3);
  EXPECT_EQ(v->GetRowCount(), 0);
  ChooseMarket(v, v->GetMarketCombo(), 1);
  EXPECT_EQ(v->GetRowCount(), 3);

  // The export writes the eight columns of the shown rows.
  const std::vector<std::string> lines = CsvLines(
      v,
      [](CViewTitleReport* r) {
        return static_cast<CViewRuvoHKPositionAdjustment*>(r)->ExportRows();
      },
      "hkadjust-export.csv");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind(win::LoadStringText(67651), 0), 0u) << lines[0];
  // Seven commas make eight cells. The count holds as long as no cell has a comma in its own text.
  for (const std::string& line : lines)
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 7) << line;

  // Made again: the kept answer with the account restored and the market combo on all markets.
  v->DestroyWindow();
  auto* again = Make<CCountingHKHistory<CViewRuvoHKPositionAdjustment>>();
  EXPECT_EQ(again->made, 0);
  // Hong Kong was chosen when the old page closed, so index 0 shows that the choice of market is
  // not carried over, while the account is.
  EXPECT_EQ(again->GetMarketCombo()->GetCurSel(), 0);
  EXPECT_EQ(again->GetRowCount(), 3);
  EXPECT_EQ(again->GetRequestAccount(), CViewTradeService::kLoginId);
}

}  // namespace
