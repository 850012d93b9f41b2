// The stock quota and warning-stock pages: the cells and sort keys of their items, the request
// blocks, and the road of each page through the proxy and the connector to the loopback broker:
// the query, the sort through the page's own index, the group and kind filters, and the kept
// answer shown again when the page is made again.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoQueryQuota.h"
#include "qo/report/ViewRuvoWarnStock.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "ViewBrokerFixture.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// Every field not named here stays zero, so a case differs from the others only by what it passes.
// The name is fixed, which is why the symbol column is expected as the code, a space and that one
// character. The texts are copied without a length check, so each must fit its field with the
// terminator.
NXP_QUOTA_ITEM QuotaItem(const char* symbol, const char* v1, const char* v2, const char* v3,
                         const char* v4, char flag1 = 0, char flag3 = 0) {
  NXP_QUOTA_ITEM item{};
  std::strcpy(item.szSymbol, symbol);
  std::strcpy(item.szName, "名");
  std::strcpy(item.szValue1, v1);
  std::strcpy(item.szValue2, v2);
  std::strcpy(item.szValue3, v3);
  std::strcpy(item.szValue4, v4);
  item.cFlag1 = flag1;
  item.cFlag3 = flag3;
  return item;
}

// The tests under this fixture call the cell, key and request helpers directly. They make no page
// and start no broker, so a failure here lies in the rules and not on the road of a request.
class QuotaCellsTest : public ResourceUiTest {};

TEST_F(QuotaCellsTest, AQuotaShowsItsNoticeItsUntoldTextOrItsNumberAndSortsSo) {
  // The expected texts come from the same string resources as the cells. The asserts end the test
  // when a text is missing, since an empty expectation would let an empty cell pass.
  const std::string marginStop = win::LoadStringText(61140);
  const std::string shortStop = win::LoadStringText(61141);
  const std::string untold = win::LoadStringText(61142);
  ASSERT_FALSE(marginStop.empty());
  ASSERT_FALSE(untold.empty());
  // The key is compared by its type as well as its value: the whole number 500000 is not equal to
  // 500000.0. A change of a column's key type therefore fails here even when the order would stay
  // the same.
  struct Case {
    NXP_QUOTA_ITEM item;
    int column;
    std::string text;
    RuvoQuotaSortKey key;
  };
  // The flag is looked at before the value. The text 999999 with cFlag1 set gives the notice and
  // -2, the same text without it gives the untold text and -1. cFlag1 rules column 1 and cFlag3
  // column 3. Column 5 lies past the last one and gives an empty cell and an empty key.
  const Case cases[] = {
      // A stop flag shows its notice whatever the text, and sorts before every number.
      {QuotaItem("2330.TW", "500", "0", "0", "0", 1), 1, marginStop, -2},
      {QuotaItem("2330.TW", "999999", "0", "0", "0", 1), 1, marginStop, -2},
      {QuotaItem("2330.TW", "0", "0", "7", "0", 0, 1), 3, shortStop, -2},
      // The untold marker without the flag, just above the flagged ones.
      {QuotaItem("2330.TW", "999999", "0", "0", "0"), 1, untold, -1},
      {QuotaItem("2330.TW", "0", "0", "999999", "0"), 3, untold, -1},
      {QuotaItem("2330.TW", "500000", "0", "0", "0"), 1, "500000", 500000},
      // A used quota of 0 is an empty cell, but sorts as 0.
      {QuotaItem("2330.TW", "1", "0", "1", "0"), 2, "", 0},
      {QuotaItem("2330.TW", "1", "12", "1", "0"), 2, "12", 12},
      {QuotaItem("2330.TW", "1", "1", "1", "0"), 4, "", 0},
      {QuotaItem("2330.TW", "1", "1", "1", "35"), 4, "35", 35},
      // The symbol sorts by its text as stored, the cell shows its code.
      {QuotaItem("2330.TW", "1", "1", "1", "1"), 0, "2330 名", std::string("2330.TW")},
      {QuotaItem("1101", "1", "1", "1", "1"), 0, "1101 名", std::string("1101")},
      {QuotaItem("1101", "1", "1", "1", "1"), 5, "", std::monostate{}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CRuvoQueryQuotaRec::GetCellText(c.item, c.column), c.text)
        << c.item.szValue1 << " column " << c.column;
    EXPECT_EQ(CRuvoQueryQuotaRec::GetSortKey(c.item, c.column), c.key)
        << c.item.szValue1 << " column " << c.column;
  }
}

TEST_F(QuotaCellsTest, TheIndexSortsByTheHeadersDirectionAndMapsRows) {
  // Each entry pairs a position in the answer with its key. Rising, the keys stand as -2, -1, 5,
  // 5, 300, so the positions start with 1 and 3 and end with 0. The two entries with key 5 tie,
  // and their order is left unchecked.
  std::vector<RuvoQuotaSortEntry> entries = {{0, 300}, {1, -2}, {2, 5}, {3, -1}, {4, 5}};
  SortRuvoQuotaEntries(entries, 1);
  std::vector<int> order;
  for (const auto& e : entries) order.push_back(e.nPosition);
  EXPECT_EQ(order[0], 1);
  EXPECT_EQ(order[1], 3);
  EXPECT_EQ(order[4], 0);
  // Row 0 leads to position 1, the entry with the smallest key. A row the index does not hold is
  // returned unchanged, negative ones included, so an empty index maps each row to itself.
  EXPECT_EQ(RuvoQuotaRowPosition(entries, 0), 1);
  EXPECT_EQ(RuvoQuotaRowPosition(entries, 7), 7) << "past the index a row is its position";
  EXPECT_EQ(RuvoQuotaRowPosition(entries, -1), -1);
  SortRuvoQuotaEntries(entries, -1);
  EXPECT_EQ(entries.front().nPosition, 0);
  EXPECT_EQ(entries.back().nPosition, 1);
  // Direction 0 clears the index instead of sorting it. Together with the fallback of
  // RuvoQuotaRowPosition that shows the answer in the order it came.
  SortRuvoQuotaEntries(entries, 0);
  EXPECT_TRUE(entries.empty()) << "no direction: answer order";
  // Texts, whole numbers and numbers of one column each order by value.
  std::vector<RuvoQuotaSortEntry> texts = {{0, std::string("2454")}, {1, std::string("1101")}};
  SortRuvoQuotaEntries(texts, 1);
  EXPECT_EQ(texts[0].nPosition, 1);
  std::vector<RuvoQuotaSortEntry> amounts = {{0, 120000.0}, {1, 5000000.0}, {2, 0.0}};
  SortRuvoQuotaEntries(amounts, 1);
  EXPECT_EQ(amounts[0].nPosition, 2);
  EXPECT_EQ(amounts[2].nPosition, 1) << "by the value, not by its text";
}

TEST_F(QuotaCellsTest, TheQuotaSendsTheCodeBeforeTheDotTheWarningTheWholeSymbol) {
  struct Case {
    std::string symbol, quotaCode, warnSymbol;
  };
  // The last case has 23 digits before the dot and both codes keep the first 19. The dot must be
  // looked for before the cut: after it no dot would be left, and the quota code would come out
  // empty, as it does for a symbol without one.
  const Case cases[] = {
      {"2330.TW", "2330", "2330.TW"},
      {"2330", "", "2330"},  // no dot: every symbol's quota
      {"", "", ""},
      {"12345678901234567890123.TW", "1234567890123456789", "1234567890123456789"},
  };
  for (const Case& c : cases) {
    const NXP_QUOTA_INFO quota = MakeQuotaInfo(c.symbol);
    EXPECT_EQ(std::string(quota.szCode), c.quotaCode) << c.symbol;
    // The reserved fields must be zero in both blocks, so the helpers have to clear the whole
    // struct and not just write the symbol.
    EXPECT_EQ(quota.nReserved, 0);
    const NXP_CAVEATOR_INFO warn = MakeCaveatorInfo(c.symbol);
    EXPECT_EQ(std::string(warn.szSymbol), c.warnSymbol) << c.symbol;
    EXPECT_EQ(warn.nReserved1, 0);
    EXPECT_EQ(warn.nReserved2, 0);
  }
}

TEST_F(QuotaCellsTest, AWarningShowsItsTextCodeAndAmountAndSortsByValue) {
  NXP_CAVEATOR_ITEM item{};
  std::strcpy(item.szSymbol, "2317.TW");
  std::strcpy(item.szName, "鴻海");
  std::strcpy(item.szMessage, "分盤交易");
  item.cCode = 'B';
  // The fraction tells the cell from the key: the cell shows 5000000, while the key checked below
  // keeps 5000000.4.
  item.dAmount = 5000000.4;
  EXPECT_EQ(CRuvoWarnStockRec::GetCellText(item, 0), "2317 鴻海");
  EXPECT_EQ(CRuvoWarnStockRec::GetCellText(item, 1), "分盤交易");
  EXPECT_EQ(CRuvoWarnStockRec::GetCellText(item, 2), "B");
  EXPECT_EQ(CRuvoWarnStockRec::GetCellText(item, 3), "5000000");
  EXPECT_EQ(CRuvoWarnStockRec::GetCellText(item, 4), "");
  // The one-character code sorts as an int. The cast makes the expected key hold that type,
  // because keys of different types are never equal.
  EXPECT_EQ(CRuvoWarnStockRec::GetSortKey(item, 2), RuvoQuotaSortKey{static_cast<int>('B')});
  EXPECT_EQ(CRuvoWarnStockRec::GetSortKey(item, 3), RuvoQuotaSortKey{5000000.4});
  // 0xF0 is 240 as an unsigned byte and 240 - 256 = -16 as a signed one, so such a code sorts
  // before the ASCII letters.
  item.cCode = static_cast<char>(0xF0);
  EXPECT_EQ(CRuvoWarnStockRec::GetSortKey(item, 2), RuvoQuotaSortKey{-16}) << "a signed byte";
}

// The pages through the proxy and the connector to the loopback broker.
class QuotaPagesBrokerTest : public BrokerViewTest {
 protected:
  // A fatal failure inside StartBroker returns only from StartBroker. The macro carries it up to
  // SetUp, and googletest then skips the test body instead of running it without a broker.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartBroker({TestAccount(1, CViewTradeService::kLoginId)}, false));
  }
  // The class is a parameter so that a test can make a page wrapped in CCounting as well as a
  // plain one.
  template <class View>
  View* Make() {
    return MakeView<View>(0);
  }
  // The first wait lets an earlier request finish, the second waits for this one's answer.
  // SendMessage returns after the page has handled the press, so the second wait relies on the
  // query button being disabled within that handling; a page disabling it later would end the wait
  // at once. Callers wrap the call, as the asserts return only from here.
  template <class View>
  void Press(View* v, UINT id) {
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
    v->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  }
  // The texts are read by shown row, so the result follows the page's current sort and filter and
  // not the answer's order.
  template <class View>
  static std::vector<std::string> Column(View* v, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < v->GetRowCount(); ++row) texts.push_back(v->GetCellText(row, column));
    return texts;
  }
  // A header click on the column, the header's direction, then the grid's sort notice.
  static void SortBy(CViewTitleReport* v, int column, int direction) {
    // The header click goes out first and carries the column object itself, not its number. Only
    // then is the grid's sort order changed, so that the last notice finds the new direction in
    // place.
    CXTPReportColumns* columns = v->GetGrid()->GetColumns();
    v->SendMessage(QOM_GRID_HEADER_CLICK, reinterpret_cast<WPARAM>(columns->Find(column)), 0);
    // Clearing first leaves one sorted column at most. Direction 0 adds none, which is how the
    // header shows an unsorted grid.
    columns->GetSortOrder()->Clear();
    if (direction != 0) {
      columns->Find(column)->SetSortIncreasing(direction > 0);
      columns->GetSortOrder()->Add(columns->Find(column));
    }
    // The notice is a local struct passed by pointer. That holds because SendMessage does not
    // return before the page has handled it; a posted message would read it too late.
    XTP_NM_REPORTRECORDITEM notify{};
    notify.hdr = NMHDR{v->GetGrid()->m_hWnd, IDC_VIEW_REPORT, XTP_NM_REPORT_SORTORDERCHANGED};
    v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&notify));
  }
};

// Counts the page's requests and then lets the page make them. The count goes up before the base
// runs, so a request that fails is counted too. It tells rows shown from a kept answer from rows
// that were asked for again.
template <class Base>
class CCounting : public Base {
 public:
  int made = 0;
  BOOL MakeRequest() override {
    ++made;
    return Base::MakeRequest();
  }
};

TEST_F(QuotaPagesBrokerTest, QuotasAreListedSortedAndShownAgain) {
  auto* v = Make<CCounting<CViewRuvoQueryQuota>>();
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(CViewRuvoQueryQuota::kTitle));
  EXPECT_EQ(v->GetAccountCombo(), nullptr) << "the page needs no account";
  ASSERT_NO_FATAL_FAILURE(Press(v, CViewRuvoQueryQuota::kQueryAllButton));
  EXPECT_EQ(v->made, 1);
  // An empty query symbol is what the all button stands for: the request then names no code and
  // the broker lists every quota.
  EXPECT_TRUE(v->GetQuerySymbol().empty());
  ASSERT_EQ(v->GetRowCount(), 4);
  EXPECT_EQ(v->GetGrid()->GetRows()->GetCount(), 4);
  // The broker's answer order, its untold and stopped quotas.
  const std::vector<std::string> symbols = Column(v, 0);
  // The symbol cell holds the code and the name, so only the first four characters are compared.
  EXPECT_EQ(symbols[0].substr(0, 4), "2330");
  EXPECT_EQ(symbols[3].substr(0, 4), "1101");
  EXPECT_EQ(Column(v, 1), (std::vector<std::string>{"500000", win::LoadStringText(61142),
                                                    win::LoadStringText(61140), "800000"}));
  EXPECT_EQ(Column(v, 4), (std::vector<std::string>{"", "1500", "", "2000"}));

  SortBy(v, 1, 1);
  EXPECT_EQ(v->GetSortColumn(), 1);
  // By their keys the stopped quota (-2) and the untold one (-1) come before 500000 and 800000.
  // The order of the notice texts plays no part.
  EXPECT_EQ(Column(v, 1),
            (std::vector<std::string>{win::LoadStringText(61140), win::LoadStringText(61142),
                                      "500000", "800000"}));
  SortBy(v, 3, -1);
  EXPECT_EQ(Column(v, 0)[0].substr(0, 4), "2330") << "200000 first";
  // The stopped short sale has the key -2, so falling order puts it behind every number.
  EXPECT_EQ(Column(v, 0)[3].substr(0, 4), "1101") << "the stopped short sale last";
  // A new answer comes in answer order, whatever the header shows.
  ASSERT_NO_FATAL_FAILURE(Press(v, CViewRuvoQueryQuota::kQueryId));
  EXPECT_EQ(Column(v, 0)[0].substr(0, 4), "2330");
  EXPECT_EQ(Column(v, 0)[1].substr(0, 4), "2317");

  // Made again, the page shows the kept answer without asking.
  v->DestroyWindow();
  // The new page has its own counter starting at 0. Any request made while it opens would show in
  // it, so 0 together with four rows proves that the rows came from the kept answer.
  auto* again = Make<CCounting<CViewRuvoQueryQuota>>();
  EXPECT_EQ(again->made, 0);
  EXPECT_EQ(again->GetRowCount(), 4);
  // A lost service empties it.
  again->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(again->GetRowCount(), 0);
  // With the rows gone an item lookup must give null rather than an item of the dropped answer.
  EXPECT_EQ(again->GetItemAt(0), nullptr);
}

// Without a trade connection neither page asks: the not-ready message says so.
TEST_F(QuotaPagesBrokerTest, WithoutATradeConnectionNothingIsAsked) {
  // Set before the pages are made, so that they open without a connection and not merely lose one
  // later.
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, CViewTradeService::kLoginId)}, 0));
  std::vector<std::string> told;
  // The script answers each message box with OK and keeps its text, so the test goes on without a
  // user. The list is declared first because the script writes into it as long as it lives.
  win::CModalScript boxes([&](const win::ModalRequest& r) {
    told.push_back(r.text);
    return IDOK;
  });
  auto* quota = Make<CCounting<CViewRuvoQueryQuota>>();
  // Sent directly and not through Press, whose waits depend on an enabled query button.
  quota->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoQueryQuota::kQueryAllButton, BN_CLICKED), 0);
  quota->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoQueryQuota::kQuerySymbolButton, BN_CLICKED),
                     0);
  EXPECT_EQ(quota->made, 0);
  auto* warn = Make<CCounting<CViewRuvoWarnStock>>();
  // The opening of this page may count a request of its own for the groups. The count is taken
  // here so that the check below sees only what the press adds.
  const int groupAsks = warn->made;
  warn->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoWarnStock::kQueryId, BN_CLICKED), 0);
  EXPECT_EQ(warn->made, groupAsks) << "no warning request";
  // Two presses on the quota page and one on the warning page give three boxes, so opening the
  // pages must not show one.
  ASSERT_EQ(told.size(), 3u);
  for (const std::string& text : told) EXPECT_EQ(text, win::LoadStringText(37449));
}

TEST_F(QuotaPagesBrokerTest, WarningStocksAreFilteredByGroupAndKind) {
  auto* v = Make<CCounting<CViewRuvoWarnStock>>();
  // The opening asks for the groups first.
  ASSERT_TRUE(PumpUntil([&] { return v->GetGroupCombo()->GetCount() == 4; }));
  EXPECT_EQ(v->made, 1);
  // The first entry stands for all groups and is chosen at the start, so the first answer is not
  // narrowed. It is known by its item data and not by its text.
  EXPECT_EQ(v->GetGroupCombo()->GetCurSel(), 0);
  EXPECT_EQ(static_cast<int>(v->GetGroupCombo()->GetItemData(0)), CViewRuvoWarnStock::kAllGroups);
  // The kind buttons narrow an answer, so they stay disabled until there is one. The groups'
  // answer alone does not enable them.
  EXPECT_FALSE(v->GetKindButton(1)->IsWindowEnabled());
  EXPECT_EQ(v->GetRowCount(), 0);

  ASSERT_NO_FATAL_FAILURE(Press(v, CViewRuvoWarnStock::kQueryId));
  // One request for the groups and one for the stocks.
  EXPECT_EQ(v->made, 2);
  ASSERT_EQ(v->GetRowCount(), 4) << "every group and kind";
  EXPECT_TRUE(v->GetKindButton(1)->IsWindowEnabled());
  EXPECT_EQ(v->GetCellText(1, 1), "分盤交易，每五分鐘撮合一次");
  EXPECT_EQ(v->GetCellText(1, 3), "5000000");

  // Kind 1 narrows without a request; the next query shows every kind, the group kept.
  v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoWarnStock::kKind1Button, BN_CLICKED), 0);
  EXPECT_EQ(v->GetKindFilter(), 1);
  EXPECT_EQ(v->GetRowCount(), 2);
  // Still two: the filter works on the answer the page already holds.
  EXPECT_EQ(v->made, 2);
  // SetCurSel does not send a selection notice to the parent, so each change in this test is
  // followed by the CBN_SELCHANGE the page refills on.
  v->GetGroupCombo()->SetCurSel(2);  // 處置股票, code 02
  v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoWarnStock::kGroupCombo, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(v->GetGroupCombo()->m_hWnd));
  EXPECT_EQ(v->GetRowCount(), 0) << "the kind-2 stock of group 02 stays out under kind 1";
  ASSERT_NO_FATAL_FAILURE(Press(v, CViewRuvoWarnStock::kQueryId));
  // The query puts the kind back to 0 but leaves the group entry alone. The stock of kind 2 that
  // kind 1 kept out now shows as the single row.
  EXPECT_EQ(v->GetKindFilter(), 0);
  EXPECT_EQ(v->GetGroupCombo()->GetCurSel(), 2);
  ASSERT_EQ(v->GetRowCount(), 1);
  EXPECT_EQ(v->GetCellText(0, 0).substr(0, 4), "2317");
  // An index of -1 clears the selection. The page must not take that for all groups, which is an
  // entry of its own.
  v->GetGroupCombo()->SetCurSel(-1);
  v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoWarnStock::kGroupCombo, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(v->GetGroupCombo()->m_hWnd));
  EXPECT_EQ(v->GetRowCount(), 0) << "no selection passes nothing";

  // Sorted by the amount's value.
  v->GetGroupCombo()->SetCurSel(0);
  v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoWarnStock::kGroupCombo, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(v->GetGroupCombo()->m_hWnd));
  // All groups and every kind are in force again here, so the sort is checked on all four rows.
  SortBy(v, 3, 1);
  EXPECT_EQ(Column(v, 3), (std::vector<std::string>{"0", "120000", "300000", "5000000"}));

  // Made again: the groups are asked for, then the kept warning answer shows.
  v->DestroyWindow();
  auto* again = Make<CCounting<CViewRuvoWarnStock>>();
  // Unlike the quota page, this one shows its kept rows only after the groups' answer has come, so
  // the test has to pump messages before it counts them.
  ASSERT_TRUE(PumpUntil([&] { return again->GetRowCount() == 4; }));
  EXPECT_EQ(again->made, 1) << "only the groups";
  EXPECT_EQ(again->GetGroupCombo()->GetCount(), 4);
  again->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(again->GetRowCount(), 0);
  // The lost service takes back what the warning answer brought, the rows and the enabled kind
  // buttons, but not the groups.
  EXPECT_FALSE(again->GetKindButton(2)->IsWindowEnabled());
  EXPECT_EQ(again->GetGroupCombo()->GetCount(), 4) << "the selector keeps its entries";
}

}  // namespace
