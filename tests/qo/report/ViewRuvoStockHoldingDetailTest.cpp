// The stock holding detail page: the merge, kind and quote rules of its rows, and the page made
// by class name as the trade page's layout names it, where a fill of the loopback broker's book
// becomes a position row with its currency's subtotal row.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/RuvoStockHoldingDetailRules.h"
#include "qo/report/ViewRuvoStockHoldingDetail.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeColor.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "win/Dc.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "ViewReportSupport.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

// Fields not set here stay zero, so a test that needs a loan, a short amount or a ratio sets it on
// the returned copy. The fixed account A1 makes the merge key A1_<kind>_<symbol>.
NXP_POSITIONLIST_ITEM HdPosition(const char* symbol, int kind, int qty, double cost) {
  NXP_POSITIONLIST_ITEM r{};
  std::strcpy(r.szSymbol, symbol);
  std::strcpy(r.szAccount, "A1");
  r.nKind = kind;
  r.nQty = qty;
  r.dCostPrice = cost;
  r.nTDate = 20261216;
  return r;
}

// Records merge on a key of account, kind and symbol. Quantity and loan are summed, the cost is
// weighted by quantity, and date and ratio stay those of the first record.
TEST(RuvoStockHoldingDetailRules, RecordsOfOneAccountKindAndSymbolMerge) {
  CHoldDetailMerge merge;
  NXP_POSITIONLIST_ITEM first = HdPosition("2330", 1, 1000, 10.00);
  first.dLoanAmount = 6000;
  first.dRatio = 1.5;
  // 1000 at 10.00 and 2000 at 10.05 cost 10000 + 20100 = 30100. Unequal quantities tell the
  // weighted cost from a plain mean, which would be 10.025.
  NXP_POSITIONLIST_ITEM second = HdPosition("2330", 1, 2000, 10.05);
  second.dLoanAmount = 12000;
  second.nTDate = 20261217;
  merge.Add(first);
  merge.Add(HdPosition("2330", 0, 500, 9));  // another kind: a row of its own
  // Added after a row of another kind, so the merge has to find its row by key and not by looking
  // at the last one.
  merge.Add(second);
  ASSERT_EQ(merge.Rows().size(), 2u);
  // A reference into the merge's own rows: it must not be read after the Clear below.
  const NXP_POSITIONLIST_ITEM& m = merge.Rows()[0];
  EXPECT_EQ(m.nQty, 3000);
  // 30100 / 3000 * 100 = 1003.33..., cut to 1003.
  EXPECT_NEAR(m.dCostPrice, 10.03, 1e-9);
  EXPECT_DOUBLE_EQ(m.dLoanAmount, 18000);
  EXPECT_EQ(m.nTDate, 20261216) << "the first record's date stays";
  EXPECT_DOUBLE_EQ(m.dRatio, 1.5);
  EXPECT_EQ(merge.Rows()[1].nQty, 500);
  EXPECT_EQ(merge.Find("A1_1_2330"), &merge.Rows()[0]);
  EXPECT_EQ(merge.Find("A1_2_2330"), nullptr);
  merge.Clear();
  EXPECT_TRUE(merge.Rows().empty());
}

// Codes 1 and 3 become row kind 5, codes 2 and 4 kind 6. The other codes tried, a negative one
// among them, fall back to 0.
TEST(RuvoStockHoldingDetailRules, KindsQuotesAndCurrencyOrder) {
  const std::pair<int, int> kinds[] = {{0, 0}, {1, 5}, {3, 5}, {2, 6}, {4, 6}, {7, 0}, {-1, 0}};
  for (const auto& [code, kind] : kinds) EXPECT_EQ(HoldDetailRowKind(code), kind) << code;

  // A negative amount has no fee at all, not the least one. 1000000 gives 1425, a rate of 0.1425
  // %; at that rate 10000 would give 14.25, so the least fee of 20 takes its place.
  EXPECT_DOUBLE_EQ(HoldDetailFee(-1), 0);
  EXPECT_DOUBLE_EQ(HoldDetailFee(10000), 20) << "14 is below the least fee";
  EXPECT_DOUBLE_EQ(HoldDetailFee(1000000), 1425);

  // The expected quote of one item at a price; the ratio is a fraction, not a percentage.
  struct Case {
    const char* name;
    int kind;
    NXP_POSITIONLIST_ITEM item;
    double price, value, profit, ratio;
  };
  // At 12 the value is 12 * 1000 - 6000 = 6000, while the profit of 2000 is still measured on the
  // full cost and fee, 10000 + 20, not on the part paid without the loan.
  NXP_POSITIONLIST_ITEM margin = HdPosition("2330", 1, 1000, 10);
  margin.dLoanAmount = 6000;
  // At 12 the value is 9000 + 1000 - 12000 = -2000. The ratio divides by the short amount alone,
  // with no fee added; where that amount is zero the ratio is 0 instead of a division by zero.
  NXP_POSITIONLIST_ITEM shortSale = HdPosition("2330", 2, 1000, 10);
  shortSale.dShortAmount = 9000;
  shortSale.dShortDeposit = 1000;
  const Case cases[] = {
      {"cash: 2000 on 10000 and a fee of 20", 0, HdPosition("2330", 0, 1000, 10), 12, 12000, 2000,
       2000.0 / 10020},
      {"margin: the loan leaves the value", 5, margin, 12, 6000, 2000, 2000.0 / 10020},
      {"a short sale whose price rises loses", 6, shortSale, 12, -2000, -2000, -2000.0 / 9000},
      {"a short sale without an amount has no ratio", 6, HdPosition("2330", 2, 1000, 10), 12, -12000,
       -2000, 0},
      {"no cost: no ratio", 0, HdPosition("2330", 0, 1000, 0), 12, 12000, 12000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HoldDetailQuote q = HoldDetailQuoteAt(c.kind, c.price, c.item);
    EXPECT_DOUBLE_EQ(q.dMarketValue, c.value);
    EXPECT_DOUBLE_EQ(q.dProfit, c.profit);
    EXPECT_NEAR(q.dRatio, c.ratio, 1e-12);
  }
  // 2000 / 10020 = 0.19960, so the page's percentage would read 19.96; without the fee in the
  // divisor it would be 20.
  EXPECT_NEAR(HoldDetailQuoteAt(0, 12, HdPosition("2330", 0, 1000, 10)).dRatio * 100, 19.96, 0.005);

  // The map itself runs HKD, TWD, USD, so TWD in front shows that the order is not just the map's.
  std::map<std::string, HoldDetailSums> sums{{"USD", {}}, {"HKD", {}}, {"TWD", {}}};
  EXPECT_EQ(HoldDetailCurrencyOrder(sums), (std::vector<std::string>{"TWD", "HKD", "USD"}));
  // 2.5 is exact in binary, so the 2 shows that this half does not go up. 1.005 is stored slightly
  // below its decimal value and therefore gives 1.00.
  EXPECT_DOUBLE_EQ(HoldDetailRounded(2.5, 0), 2);
  EXPECT_DOUBLE_EQ(HoldDetailRounded(1.005, 2), 1.00);
}

TEST(RuvoStockHoldingDetailRec, TheKindCellTakesTheMarginAndShortColours) {
  // A colour of 0 stands for "neither of the two marked colours", as the plain colour itself is
  // not fixed here. This needs GetColor(0) and GetColor(1) to be other than 0, or their cases
  // would take the looser check.
  const struct {
    int code;
    COLORREF colour;
  } cases[] = {{0, 0}, {1, GetColor(0)}, {3, GetColor(0)}, {2, GetColor(1)}, {4, GetColor(1)},
               {7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const NXP_POSITIONLIST_ITEM item = HdPosition("2330", c.code, 1000, 10);
    CRuvoStockHoldingDetailRec::CCells cells;
    // The row kind comes from the raw code through the same rule as above, so codes 1 and 3 must
    // end in one colour and 2 and 4 in the other.
    cells.nRowKind = HoldDetailRowKind(item.nKind);
    CRuvoStockHoldingDetailRec rec(&item, cells);
    const COLORREF colour = rec.GetItem(4)->GetTextColor();
    if (c.colour == 0)
      EXPECT_TRUE(colour != GetColor(0) && colour != GetColor(1)) << colour;
    else
      EXPECT_EQ(colour, c.colour);
  }
}

// Each test calls Start itself after SetUp has loaded the resources. The view is a child of the
// host window, and the trade service runs the broker behind it.
class ViewRuvoStockHoldingDetailTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  // The host goes first and takes the child view with it, while the service and the resources the
  // view may use on its way out still exist.
  void TearDown() override {
    host.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  // Brings up the service, its account and the host before the view. An ASSERT leaves only the
  // function it stands in, so callers wrap this in ASSERT_NO_FATAL_FAILURE to stop as well.
  void Start() {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    ASSERT_NO_FATAL_FAILURE(
        trade.SetAccounts({TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId)}));
    ASSERT_TRUE(host.CreateTop(0, 0, 1200, 500, WS_POPUP | WS_VISIBLE));
    // The lookup is by text, so a renamed or unregistered class shows up here as null and not as a
    // build error.
    CRuntimeClass* cls = CRuntimeClass::FromName("CViewRuvoStockHoldingDetail");
    ASSERT_NE(cls, nullptr);
    view = dynamic_cast<CViewRuvoStockHoldingDetail*>(cls->CreateObject());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 1180, 480), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SetViewType(0);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    // Sent by hand, since no frame window does it here. The connection notice follows it, so the
    // view is already initialised when it hears of the service.
    view->SendMessage(WM_INITIALUPDATE);
    view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  }
  // The view disables its query button while a query is out, which makes the button the sign to
  // wait on.
  bool Busy() { return !view->GetQueryButton()->IsWindowEnabled(); }
  // Returns before the answer is in: the caller has to pump messages until Busy() is false.
  void Query() {
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoStockHoldingDetail::kQueryId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetQueryButton()->m_hWnd));
  }
  // SetCurSel sends no CBN_SELCHANGE, so the notice is sent here. Index 0 is mode 1, merged, and
  // index 1 is mode 0.
  void SelectMode(int index) {
    CComboBox* combo = view->GetModeCombo();
    combo->SetCurSel(index);
    view->SendMessage(WM_COMMAND,
                      MAKEWPARAM(CViewRuvoStockHoldingDetail::kModeCombo, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo->m_hWnd));
  }
  // The text as the grid shows it. A missing record or column gives "?", so a comparison fails
  // with a readable value instead of a crash.
  std::string Cell(int row, int column) {
    auto* rec = view->GetGrid()->GetRecords()->GetAt(row);
    CXTPReportColumn* col = view->GetGrid()->GetColumns()->Find(column);
    return rec && col ? rec->GetItem(column)->GetCaption(col) : std::string("?");
  }
  // Places a buy of one lot, 1000 shares, and matches it in full. The argument is the price of the
  // fill as text: 600 and then 610 give 2000 shares at a cost of 605.00. Both book calls return an
  // empty text on success.
  void Fill(const char* qty) {
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder("1"), &placed), "");
    ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, placed.orderNo, 1, qty,
                                          nullptr),
              "");
  }

  // A new view of the class in the host, initialised as the page makes it (the service is
  // connected already); the earlier one is destroyed first.
  void Recreate() {
    // This deletes the old view too, so pointers taken from it earlier, such as its columns or
    // records, are dead from here on.
    view->DestroyWindow();
    auto* made = dynamic_cast<CViewRuvoStockHoldingDetail*>(
        CRuntimeClass::FromName("CViewRuvoStockHoldingDetail")->CreateObject());
    ASSERT_NE(made, nullptr);
    view = made;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 1180, 480), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SetViewType(0);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    view->SendMessage(WM_INITIALUPDATE);
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
  CViewRuvoStockHoldingDetail* view = nullptr;  // deletes itself with its window
};

TEST_F(ViewRuvoStockHoldingDetailTest, AFillIsAPositionRowWithItsCurrencysSubtotal) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Hidden columns count as well: hiding one does not remove it, so the positions used below stay
  // the same in both modes.
  ASSERT_EQ(view->GetGrid()->GetColumns()->GetCount(), kHoldDetailColumns);
  CXTPReportColumns* columns = view->GetGrid()->GetColumns();
  // One account, merged mode: no account, date or column-11 columns.
  EXPECT_EQ(view->GetMode(), 1);
  EXPECT_FALSE(columns->GetAt(0)->IsVisible());
  EXPECT_FALSE(columns->GetAt(3)->IsVisible());
  EXPECT_FALSE(columns->GetAt(11)->IsVisible());

  // Switching the mode without an answer changes the columns, builds no rows.
  SelectMode(1);
  EXPECT_EQ(view->GetMode(), 0);
  EXPECT_TRUE(columns->GetAt(3)->IsVisible());
  EXPECT_EQ(view->GetRowCount(), 0);

  ASSERT_NO_FATAL_FAILURE(Fill("600"));
  ASSERT_NO_FATAL_FAILURE(Fill("610"));
  Query();
  // Both conditions are needed: the row shows that the answer was used, the enabled button that
  // the query is over.
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() >= 1 && !Busy(); }));
  // The broker tells the holding as one position record.
  auto* row = dynamic_cast<CRuvoStockHoldingDetailRec*>(view->GetGrid()->GetRecords()->GetAt(0));
  ASSERT_NE(row, nullptr);
  // A position row carries its record, a subtotal row has null here; this tells the two apart.
  ASSERT_NE(row->GetPosition(), nullptr);
  EXPECT_NE(Cell(0, 1).find("2330"), std::string::npos) << Cell(0, 1);
  EXPECT_EQ(Cell(0, 5), "2000");
  EXPECT_EQ(Cell(0, 9), "605.00");
  // Without the quote engine's symbol data the row has no currency and no subtotal; with it,
  // the row's currency has one.
  if (row->GetCurrency().empty()) {
    EXPECT_EQ(view->GetRowCount(), 1);
    EXPECT_TRUE(view->GetSums().empty());
  } else {
    ASSERT_EQ(view->GetRowCount(), 2);
    auto* subtotal =
        dynamic_cast<CRuvoStockHoldingDetailRec*>(view->GetGrid()->GetRecords()->GetAt(1));
    ASSERT_NE(subtotal, nullptr);
    EXPECT_EQ(subtotal->GetPosition(), nullptr);
    EXPECT_NE(Cell(1, 2).find(win::LoadStringText(61419)), std::string::npos) << Cell(1, 2);
  }
  // One or two rows, depending on the branch above; kept so that the merge from the held answer
  // can be compared with it.
  const int rows = view->GetRowCount();
  // The broker tells no account ratio.
  EXPECT_EQ(view->GetRatioList()->GetItemText(0, 1), "--");
  // The ratio list draws its own row, 1.6 times a full-width character high, and a click
  // selects nothing.
  CListCtrl* ratio = view->GetRatioList();
  EXPECT_TRUE(ratio->GetStyle() & LVS_OWNERDRAWFIXED);
  {
    // Measured in the view's window DC, which the block releases at once. The product is cut, not
    // rounded: a height of 16 gives 25.6 and so 25.
    CWindowDC dc(view);
    EXPECT_EQ(ratio->GetRowHeight(), static_cast<int>(1.6 * dc.GetTextExtent("國").cy));
  }
  // The answer 1 to LVN_ITEMCHANGING forbids the change, which is how the list keeps a click from
  // selecting.
  NMLISTVIEW change{};
  change.hdr = {ratio->m_hWnd, CViewRuvoStockHoldingDetail::kRatioList, LVN_ITEMCHANGING};
  EXPECT_EQ(view->SendMessage(WM_NOTIFY, CViewRuvoStockHoldingDetail::kRatioList,
                              reinterpret_cast<LPARAM>(&change)),
            1);

  // Merged again from the held answer, without a query.
  SelectMode(0);
  EXPECT_EQ(view->GetRowCount(), rows);
  EXPECT_EQ(Cell(0, 5), "2000");

  // Losing the service empties the grid, the held answer's rows included.
  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(view->GetRowCount(), 0);
}

TEST_F(ViewRuvoStockHoldingDetailTest, ALoggedQueryOfNoPositionsSaysSo) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Must stand before the query: the message box is modal and would otherwise wait for a user. The
  // script answers it and records its text.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  Query();
  // Waits on the button alone, as no row will come.
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, win::LoadStringText(35087));
  EXPECT_EQ(view->GetRowCount(), 0);
}

TEST_F(ViewRuvoStockHoldingDetailTest, TheExportButtonEndsTheTitleRowAndTheAnswerTimeGivesWay) {
  ASSERT_NO_FATAL_FAILURE(Start());
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  Query();
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  // A window's place in the view's client coordinates, comparable with the widths given to
  // MoveWindow.
  auto placeOf = [&](CWnd* wnd) {
    CRect rc;
    wnd->GetWindowRect(&rc);
    view->ScreenToClient(&rc);
    return rc;
  };
  CWnd* time = view->GetTitleLabel(3);
  CWnd* query = view->GetQueryButton();
  CQOIconButton* exportButton = view->GetExportButton();
  ASSERT_TRUE(time && query && exportButton);
  const int width = placeOf(exportButton).Width();
  // The answer time stands right of the query button, and the wide view holds them all.
  const CRect timeAt = placeOf(time), queryAt = placeOf(query);
  // The cases below rely on this: only with the answer time well right of the query button do the
  // two limit widths differ.
  ASSERT_GT(timeAt.right, queryAt.right + 3);
  EXPECT_EQ(placeOf(exportButton).right, 1180 - 3);
  EXPECT_TRUE(time->IsWindowVisible());
  EXPECT_TRUE(exportButton->IsWindowVisible());

  // The button needs a gap of 3 on both sides, and each limit width is one pixel short of that.
  // With timeAt.right 500 and a width of 20 it needs 526; at 525 its left edge is 502, inside the
  // gap, so the time hides. At the second limit the button itself hides too.
  struct Case {
    const char* what;
    int cx;
    bool timeShown, exportShown;
  } cases[] = {
      {"the button would cover the answer time", timeAt.right + 3 + width + 3 - 1, false, true},
      {"the button would cover the query button", queryAt.right + 3 + width + 3 - 1, false, false},
      {"wide again", 1180, true, true},
  };
  // The order matters: the last case shows that what the narrow widths hid comes back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->MoveWindow(0, 0, c.cx, 480, TRUE);
    EXPECT_EQ(time->IsWindowVisible() ? true : false, c.timeShown);
    EXPECT_EQ(exportButton->IsWindowVisible() ? true : false, c.exportShown);
    // Holds for the hidden button as well: it is still moved to its place.
    EXPECT_EQ(placeOf(exportButton).left, c.cx - width - 3);
  }

  // The ratio row, and under it the list's scroll bar once the view is narrower than the list.
  CListCtrl* ratio = view->GetRatioList();
  ASSERT_EQ(ratio->GetItemCount(), 1);
  // One row with a border line of one pixel above and below.
  const int rowHeight = 1 + ratio->GetRowHeight() + 1;
  EXPECT_EQ(placeOf(ratio).Height(), rowHeight);
  const int content = view->GetListContentWidth(0);
  ASSERT_GT(content, 20);
  // One pixel less than the content is enough to bring the scroll bar, and the list grows by the
  // bar's height so that it does not cover the row.
  view->MoveWindow(0, 0, content - 1, 480, TRUE);
  EXPECT_EQ(placeOf(ratio).Height(), rowHeight + GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(ViewRuvoStockHoldingDetailTest, AViewMadeAgainShowsThePagesCachedAnswerAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Fill("600"));
  Query();
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() >= 1 && !Busy(); }));
  const int rows = view->GetRowCount();
  // Copied as text, because the view they come from is destroyed before they are compared.
  const std::string product = Cell(0, 1), qty = Cell(0, 5), cost = Cell(0, 9);

  // The page keeps one answer of the view's class, of the position list kind, for the account.
  std::vector<CResultCache*> kept;
  host.m_caches.Find(kept, "CViewRuvoStockHoldingDetail");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->nId1, NXP_REQ_QUERY_POSITION_LIST);
  EXPECT_EQ(kept[0]->strAccount, CViewTradeService::kLoginId);
  EXPECT_FALSE(kept[0]->strResult.empty());

  // Made again, the view shows the rows without asking the broker (no pumping for an answer).
  ASSERT_NO_FATAL_FAILURE(Recreate());
  // Checked right after the view is made: rows here can only come from the cached answer.
  ASSERT_EQ(view->GetRowCount(), rows);
  EXPECT_EQ(Cell(0, 1), product);
  EXPECT_EQ(Cell(0, 5), qty);
  EXPECT_EQ(Cell(0, 9), cost);
  EXPECT_TRUE(view->GetQueryButton()->IsWindowEnabled());

  // A cached answer whose account is no longer listed is skipped.
  kept[0]->strAccount = "NOSUCH";
  ASSERT_NO_FATAL_FAILURE(Recreate());
  EXPECT_EQ(view->GetRowCount(), 0);
}

// A result is made only from a readable answer of the position list kind; every refusal returns 0
// and leaves the pointer null.
TEST(NXPCreateResult, RebuildsOnlyAGoodPositionListAnswer) {
  // One record; the checks below read F3 back as the symbol and F1 as the account.
  const std::string good =
      "<?xml version='1.0' encoding='big5'?><Result Code='0'><Data><Records>"
      "<Record F0='20270101' F1='A9' F2='0' F3='2330' F4='T' F5='1000' F6='10.00' F7='0' "
      "F8='0' F9='0' F10='0' F11='0' F12='1000'/></Records></Data></Result>";
  struct Case {
    const char* name;
    int kind;
    std::string text;
    bool made;
  };
  const Case cases[] = {
      {"a position list answer", NXP_REQ_QUERY_POSITION_LIST, good, true},
      {"another kind", NXP_REQ_QUERY_HOLDING, good, false},
      {"an empty text", NXP_REQ_QUERY_POSITION_LIST, "", false},
      {"no answer at all", NXP_REQ_QUERY_POSITION_LIST, "not xml", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ITSResult* result = nullptr;
    EXPECT_EQ(NXPCreateResult(c.kind, 0, c.text.c_str(), &result) != 0, c.made);
    EXPECT_EQ(result != nullptr, c.made);
    if (!result) continue;
    // subKind starts at -1 so that the 0 expected below must have been written by the call.
    int kind = 0, subKind = -1;
    result->GetResultType(&kind, &subKind);
    EXPECT_EQ(kind, NXP_REQ_QUERY_POSITION_LIST);
    EXPECT_EQ(subKind, 0);
    ITSResultPositionList* list = nullptr;
    ASSERT_TRUE(NXPResult_PositionList(result, &list));
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_STREQ(list->GetRecord(0)->szSymbol, "2330");
    EXPECT_STREQ(list->GetRecord(0)->szAccount, "A9");
    // The list is released on its own besides the result, as each was handed out by a separate
    // call.
    list->Release();
    result->Release();
  }
}

}  // namespace
