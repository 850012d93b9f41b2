// The query views: columns, filter combos and price-column captions by filter mode, the variant
// without the open-orders combo, the query step, check by side, the batch cancel without checked
// rows, the re-order posted to the main frame, the modify dialog cancelled, a row's message.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "qo/report/QotRecItemButton.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeQueryRec.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewQuery.h"
#include "qoTrade/DealMgr.h"
#include "support/ResourceLibrary.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "OrderWindowDoubles.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {


// A derived query view as the edition's account views are: it counts its queries.
class CCountingQuery : public CViewQuery {
 public:
  // Both overrides only count and return 0, so a test can tell which query step ran, and how
  // often, without a broker.
  int stock = 0, other = 0;
  BOOL QueryStock() override {
    ++stock;
    return 0;
  }
  BOOL QueryOther() override {
    ++other;
    return 0;
  }
};

// A query view that records the grid's emptying and the per-column hook, in their order (in a
// list that outlives the view: a view deletes itself with its window).
std::vector<std::string> g_hookSteps;
class CHookedQuery : public CViewQuery {
 public:
  // A reference to the shared list, not a copy: clearing it through a view clears it for later
  // views too, and its content can still be read once the view is gone.
  std::vector<std::string>& steps = g_hookSteps;
  void ClearGrid(CQotReportCtrl* pGrid) override {
    // The count is taken before the base empties the grid, so "clear:2" means that two rows were
    // still there; -1 stands for a null grid.
    steps.push_back("clear:" + std::to_string(pGrid ? pGrid->GetRecords()->GetCount() : -1));
    CViewQuery::ClearGrid(pGrid);
  }
  // The base's hook is not called; the prefix tells a call with a column from one with null.
  void SetupColumn(CQotReportCol* pColumn, int nIndex) override {
    steps.push_back(std::string(pColumn ? "column:" : "null:") + std::to_string(nIndex));
  }
};

// The order is allocated here and handed to a row record; the tests do not delete it. The volume
// is fixed at 5000 so that a different remain shows which of the two quantities a view used.
COrder* MakeOrder(int side, int remain) {
  auto* o = new COrder;
  o->m_nSide = side;
  o->m_strSymbol = "2330";
  o->m_nVolume = 5000;
  o->m_nRemainVol = remain;
  return o;
}

// Runs a query view in a real window tree: the order frame at the top, the pair host as its child,
// the view as the host's pane. The trade service is started with false, and one account is set.
class ViewQueryTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    // MakeOrder sets no account, so the "S1" found in a re-ordered order comes from this one.
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, "S1")}));
    // The frame has to exist before the host, which is created as its child.
    frame = new COrderFrame;
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW));
    ASSERT_TRUE(host.CreateChild(frame, 100, 0, 0, 900, 500));
  }
  // Goes backwards through SetUp: the host's window takes the views with it while the trade
  // service and the resources are still there for their closing steps.
  void TearDown() override {
    host.DestroyWindow();
    frame->DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  // Builds a view the way a frame would and leaves it ready for use; gives null when the window
  // can't be created, so tests check the result before they use it.
  template <class View>
  View* Make(int viewType) {
    auto* v = new View;
    // The type must be set before the initial update, which chooses columns, filters and title by
    // it.
    v->SetViewType(viewType);
    if (!v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host, AFX_IDW_PANE_FIRST,
                   nullptr))
      return nullptr;
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    v->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
    // Sent, not posted: the columns exist when Make returns.
    v->SendMessage(WM_INITIALUPDATE);
    return v;
  }
  static std::string Caption(CViewQuery* v, int n) {
    return v->GetGrid()->GetColumns()->GetAt(n)->GetCaption();
  }
  static bool Visible(CViewQuery* v, int n) {
    return v->GetGrid()->GetColumns()->GetAt(n)->IsVisible();
  }
  static std::string Text(UINT id) { return win::LoadStringText(id); }
  // SetCurSel changes the selection without notifying the parent, so the CBN_SELCHANGE that a
  // user's choice would cause is sent by hand.
  void SelectFilter(CViewQuery* v, int n) {
    v->GetFilterCombo().SetCurSel(n);
    v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_FILTER, CBN_SELCHANGE), 0);
  }
  // Calls the view's handler directly, without a click on a button cell. The tests see 1 for a
  // command it handled and 0 for one it doesn't know.
  LRESULT RowCommand(CViewQuery* v, int row, int command) {
    return v->OnRowCommand(v->GetGrid()->GetRecords()->GetAt(row), command);
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  COrderFrame* frame = nullptr;
  CPairHost host;
};

TEST_F(ViewQueryTest, AStockViewOfType1TakesTheSecondFilterAndItsCaptions) {
  CCountingQuery* v = Make<CCountingQuery>(1);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetGrid()->GetColumns()->GetCount(), 11);
  EXPECT_EQ(v->GetFilterCombo().GetCount(), 3);
  // The view type serves as the position in the combo: type 1 selects entry 1.
  EXPECT_EQ(v->GetFilterCombo().GetCurSel(), 1);
  EXPECT_EQ(v->GetOpenOnlyCombo().GetCount(), 2);
  EXPECT_EQ(v->GetOpenOnlyCombo().GetCurSel(), 0);
  // The filter's step queried (a stock view) and set the mode-1 captions.
  EXPECT_EQ(v->stock, 1);
  EXPECT_EQ(v->other, 0);
  EXPECT_TRUE(Visible(v, 7));
  EXPECT_EQ(Caption(v, 6), Text(61015));
  EXPECT_EQ(Caption(v, 8), Text(61017));
  EXPECT_EQ(Caption(v, 9), Text(61018));
  EXPECT_TRUE(v->GetQueryButton()->IsWindowEnabled());

  // Mode 2 hides column 7 and changes the caption of column 6; the change of filter also queries
  // again, so the count goes from 1 to 2.
  SelectFilter(v, 2);
  EXPECT_FALSE(Visible(v, 7));
  EXPECT_EQ(Caption(v, 6), Text(61006));
  EXPECT_EQ(v->stock, 2);
  // Going back to mode 0 must show column 7 again, not leave it hidden from mode 2.
  SelectFilter(v, 0);
  EXPECT_TRUE(Visible(v, 7));
  EXPECT_EQ(Caption(v, 9), Text(61009));
  EXPECT_EQ(v->GetTitle(), Text(IDS_QUERY_STOCK_TITLE));
}

// The form's texts are its own, not those of the forms that share its ids (the holdings view's
// 752-754, the futures filter's 37287-37289, the pushed-report text 37285).
TEST_F(ViewQueryTest, TheFormShowsItsOwnFilterAndButtonTexts) {
  CCountingQuery* v = Make<CCountingQuery>(0);
  ASSERT_NE(v, nullptr);
  std::string text;
  v->GetOpenOnlyCombo().GetLBText(0, text);
  EXPECT_EQ(text, Text(IDS_QUERY_ALL_ORDERS));
  // In the order of the combo's entries, since the loop uses i as the position in both.
  const UINT modes[] = {IDS_QUERY_MODE_LOTS, IDS_QUERY_MODE_ODD, IDS_QUERY_MODE_FIXED};
  for (int i = 0; i < 3; ++i) {
    v->GetFilterCombo().GetLBText(i, text);
    EXPECT_EQ(text, Text(modes[i])) << i;
    EXPECT_NE(text, Text(37287 + i)) << i;
  }
  // Pairs of control id and caption id. Only the check-all button has its caption under its own
  // control id.
  const std::pair<UINT, UINT> buttons[] = {{IDC_QUERY_CHECK_ALL, IDC_QUERY_CHECK_ALL},
                                           {IDC_QUERY_CHECK_BUY, IDS_QUERY_CHECK_BUY},
                                           {IDC_QUERY_CHECK_SELL, IDS_QUERY_CHECK_SELL},
                                           {IDC_QUERY_CANCEL_CHECKED, IDS_QUERY_CANCEL_CHECKED}};
  for (const auto& [id, caption] : buttons) {
    CWnd* pButton = v->GetDlgItem(id);
    ASSERT_NE(pButton, nullptr) << id;
    std::string shown;
    pButton->GetWindowText(shown);
    EXPECT_EQ(shown, Text(caption)) << id;
    // If a string were absent from the resources, both sides above could be empty and still
    // compare equal.
    EXPECT_FALSE(shown.empty()) << id;
  }
  // The cancel button's control id has a different text of its own, so a caption loaded by control
  // id would fail the comparison in the loop.
  EXPECT_NE(Text(IDS_QUERY_CANCEL_CHECKED), Text(IDC_QUERY_CANCEL_CHECKED));
}

TEST_F(ViewQueryTest, AnotherViewFillsItsFourFiltersWithoutQuerying) {
  CCountingQuery* v = Make<CCountingQuery>(8);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetGrid()->GetColumns()->GetCount(), 14);
  ASSERT_EQ(v->GetFilterCombo().GetCount(), 4);
  // The entry's data is a mode of its own, not its position: position 3 carries 8.
  EXPECT_EQ(v->GetFilterCombo().GetItemData(3), 8u);
  EXPECT_EQ(v->GetFilterCombo().GetCurSel(), 0);  // no entry at position 8
  // Neither counter can go below 0, so a sum of 0 means that neither query ran.
  EXPECT_EQ(v->stock + v->other, 0);
  // The query button runs QueryOther.
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_BUTTON, BN_CLICKED), 0);
  EXPECT_EQ(v->other, 1);
  EXPECT_TRUE(v->GetQueryButton()->IsWindowEnabled());
}

TEST_F(ViewQueryTest, ADirectQueryViewSendsNothing) {
  // Layouts make them by class name.
  ASSERT_NE(CRuntimeClass::FromName("CViewQuery"), nullptr);
  // Asserted, not just expected, because the next line calls through the pointer.
  ASSERT_NE(CRuntimeClass::FromName("CViewQueryNext"), nullptr);
  EXPECT_TRUE(CRuntimeClass::FromName("CViewQueryNext")->IsDerivedFrom(RUNTIME_CLASS(CViewQuery)));
  CViewQuery* v = Make<CViewQuery>(0);
  ASSERT_NE(v, nullptr);
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_BUTTON, BN_CLICKED), 0);
  // The base class's own query step leaves no request waiting, so there is no answer to fill the
  // grid.
  EXPECT_EQ(v->GetPendingCount(), 0);
  EXPECT_EQ(v->GetGrid()->GetRecords()->GetCount(), 0);
}

TEST_F(ViewQueryTest, TheVariantHidesTheOpenOrdersComboAndMovesTheButton) {
  CViewQueryNext* v = Make<CViewQueryNext>(0);
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(v->GetOpenOnlyCombo().IsWindowVisible());
  EXPECT_FALSE(v->GetOpenOnlyCombo().IsWindowEnabled());
  CRect filter, button;
  v->GetFilterCombo().GetWindowRect(&filter);
  v->GetQueryButton()->GetWindowRect(&button);
  // Both rectangles are in screen coordinates, so their edges compare directly.
  EXPECT_EQ(button.left, filter.right + v->GetGap());
  EXPECT_GT(v->GetGap(), 0);
  EXPECT_FALSE(Visible(v, 8));
  EXPECT_FALSE(Visible(v, 9));
  EXPECT_TRUE(Visible(v, 7));
  EXPECT_EQ(Caption(v, 6), Text(61012));
  EXPECT_EQ(v->GetTitle(), Text(IDS_QUERY_NEXT_STOCK_TITLE));

  // A second view in the same host, of a type that isn't a stock view: there the hidden columns
  // are 11 and 12 instead of 8 and 9.
  CViewQueryNext* other = Make<CViewQueryNext>(5);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetFilterCombo().GetCount(), 3);
  EXPECT_FALSE(Visible(other, 11));
  EXPECT_FALSE(Visible(other, 12));
}

TEST_F(ViewQueryTest, EveryInitialUpdateEmptiesTheGridThenOffersEachNewColumnToTheHook) {
  CHookedQuery* v = Make<CHookedQuery>(8);
  ASSERT_NE(v, nullptr);
  std::vector<std::string> expected{"clear:0"};
  for (int i = 0; i < 14; ++i) expected.push_back("column:" + std::to_string(i));
  // The steps from the last "clear:0" to the end; earlier entries in the shared list are ignored.
  // The base() of a reverse iterator points one past the element found, hence the - 1.
  auto from = [&] {
    auto it = std::find(v->steps.rbegin(), v->steps.rend(), "clear:0");
    return std::vector<std::string>(it == v->steps.rend() ? v->steps.begin() : it.base() - 1,
                                    v->steps.end());
  };
  EXPECT_EQ(from(), expected);

  // Rows of an earlier result go (their orders with them) before the columns are built again.
  v->GetGrid()->AddRecord(new CStockQueryRec(0, nullptr, MakeOrder('B', 1000), TRUE));
  v->GetGrid()->AddRecord(new CStockQueryRec(1, nullptr, MakeOrder('S', 1000), TRUE));
  v->GetGrid()->Populate();
  v->steps.clear();
  v->SendMessage(WM_INITIALUPDATE);
  ASSERT_FALSE(v->steps.empty());
  EXPECT_EQ(v->steps.front(), "clear:2");
  // One clear and 14 columns make 15 steps.
  EXPECT_EQ(v->steps.size(), 15u);
  EXPECT_EQ(v->steps.back(), "column:13");
  EXPECT_EQ(v->GetGrid()->GetRecords()->GetCount(), 0);
  // Still 14, not 28: the second update replaces the columns instead of adding to them.
  EXPECT_EQ(v->GetGrid()->GetColumns()->GetCount(), 14);

  // Its window's end empties the grid too, before the grid goes.
  v->GetGrid()->AddRecord(new CStockQueryRec(0, nullptr, MakeOrder('B', 1000), TRUE));
  // From here the list is used by its global name, because v is deleted by DestroyWindow and must
  // not be touched afterwards.
  g_hookSteps.clear();
  v->DestroyWindow();
  ASSERT_FALSE(g_hookSteps.empty());
  EXPECT_EQ(g_hookSteps.front(), "clear:1");
}

TEST_F(ViewQueryTest, CheckBySideChangesOnlyQueryRows) {
  CViewQuery* v = Make<CViewQuery>(0);
  ASSERT_NE(v, nullptr);
  CQotReportCtrl* grid = v->GetGrid();
  grid->AddRecord(new CStockQueryRec(0, nullptr, MakeOrder('B', 1000), TRUE));
  grid->AddRecord(new CStockQueryRec(1, nullptr, MakeOrder('S', 1000), TRUE));
  // Another kind of trade row, checked, keeps its check.
  auto* plain = new CStockTradeRec;
  // The check cell has to be item 0, where the checks below look for it.
  plain->AddItem(new CQotRecItemCheck(1, ""));
  plain->SetOrder(MakeOrder('S', 1000));
  plain->GetItem(0)->SetChecked(TRUE);
  grid->AddRecord(plain);
  grid->Populate();
  auto checked = [&](int i) { return grid->GetRecords()->GetAt(i)->GetItem(0)->IsChecked(); };

  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CHECK_BUY, BN_CLICKED), 0);
  EXPECT_TRUE(checked(0));
  EXPECT_FALSE(checked(1));
  // Row 2 is a sell and stays checked although the buy button has just cleared the sell in row 1:
  // rows of its kind are skipped.
  EXPECT_TRUE(checked(2));
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CHECK_SELL, BN_CLICKED), 0);
  EXPECT_FALSE(checked(0));
  EXPECT_TRUE(checked(1));
  EXPECT_TRUE(checked(2));
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CLEAR_ALL, BN_CLICKED), 0);
  EXPECT_FALSE(checked(0));
  EXPECT_FALSE(checked(1));

  // Nothing checked: the cancel says so and sends nothing.
  win::CModalScript script;
  // The answer has to be queued before the click, since the message box opens inside SendMessage.
  script.Push(IDOK);
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CANCEL_CHECKED, BN_CLICKED), 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, Text(IDS_QUERY_NONE_CHECKED));
}

// A query answer that arrives while the cancel is being sent (the send's message box, its wait
// for the broker) refills the grid: the checked rows and their orders are gone, and the sent
// copies go nowhere, not into whatever new row took an old one's place.
TEST_F(ViewQueryTest, AGridRefilledWhileTheCancelIsSentKeepsItsNewRows) {
  CViewQuery* v = Make<CViewQuery>(0);
  ASSERT_NE(v, nullptr);
  CQotReportCtrl* grid = v->GetGrid();
  grid->AddRecord(new CStockQueryRec(0, nullptr, MakeOrder('B', 1000), TRUE));
  grid->Populate();
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CHECK_BUY, BN_CLICKED), 0);
  win::CModalScript script;
  bool refilled = false;
  // Runs while the send's box is open, so the refill falls in the middle of the cancel. The flag
  // limits it to the first box; later ones are just answered with OK.
  script.SetCallback([&](const win::ModalRequest&) {
    if (!refilled) {
      refilled = true;
      v->ClearView();
      // Side and quantity differ from the old row's, so a copy written into this row by position
      // would show.
      grid->AddRecord(new CStockQueryRec(0, nullptr, MakeOrder('S', 2000), TRUE));
      grid->Populate();
    }
    return IDOK;
  });
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CANCEL_CHECKED, BN_CLICKED), 0);
  // Without a refill the checks below would look at the old row and prove nothing.
  ASSERT_TRUE(refilled) << "the send asked nothing";
  ASSERT_EQ(grid->GetRecords()->GetCount(), 1);
  auto* row = dynamic_cast<CStockTradeRec*>(grid->GetRecords()->GetAt(0));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetOrder()->m_nSide, 'S');
  EXPECT_EQ(row->GetOrder()->m_nRemainVol, 2000);
  EXPECT_EQ(row->GetOrder()->m_nSendStatus, 0);
}

TEST_F(ViewQueryTest, ReorderPostsASellWithTheRemainingQuantity) {
  CViewQuery* v = Make<CViewQuery>(0);
  ASSERT_NE(v, nullptr);
  v->GetGrid()->AddRecord(new CStockQueryRec(0, nullptr, MakeOrder('S', 3000), TRUE));
  v->GetGrid()->Populate();
  EXPECT_EQ(RowCommand(v, 0, QUERY_ROW_REORDER), 1);
  // The order is posted, so it reaches the frame only once messages are pumped.
  ASSERT_TRUE(PumpUntil([&] { return frame->orders.size() == 1; }));
  EXPECT_EQ(LOWORD(frame->orders[0].first), 12);
  EXPECT_EQ(HIWORD(frame->orders[0].first), 3);
  // The order's volume is 5000 with 3000 remaining; the new order takes the 3000.
  EXPECT_EQ(frame->orders[0].second.m_nVolume, 3000);
  EXPECT_EQ(frame->orders[0].second.m_nExtra, 2);
  EXPECT_EQ(frame->orders[0].second.m_strAccountID, "S1");
  // The row's order stays with the row.
  EXPECT_EQ(v->GetGrid()->GetRecords()->GetCount(), 1);
  // An unknown command does nothing.
  EXPECT_EQ(RowCommand(v, 0, 6999), 0);
}

TEST_F(ViewQueryTest, AModifyTheUserCancelsSendsNothing) {
  CViewQuery* v = Make<CViewQuery>(0);
  ASSERT_NE(v, nullptr);
  v->GetGrid()->AddRecord(new CStockQueryRec(0, nullptr, MakeOrder('B', 1000), TRUE));
  v->GetGrid()->Populate();
  win::CModalScript script;
  script.Push(IDCANCEL);
  // A cancelled dialog still counts as a handled command, so the result is 1; that nothing was
  // sent shows in the order's status.
  EXPECT_EQ(RowCommand(v, 0, QUERY_ROW_MODIFY), 1);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::Dialog);
  auto* row = dynamic_cast<CStockTradeRec*>(v->GetGrid()->GetRecords()->GetAt(0));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetOrder()->m_nSendStatus, 0);
}

TEST_F(ViewQueryTest, ARowsMessageShowsWithTheInformationIcon) {
  CViewQuery* v = Make<CViewQuery>(0);
  ASSERT_NE(v, nullptr);
  COrder* order = MakeOrder('B', 1000);
  order->m_strCodeText = "price out of range";
  v->GetGrid()->AddRecord(new CStockQueryRec(0, nullptr, order, TRUE));
  v->GetGrid()->AddRecord(new CStockQueryRec(0, nullptr, MakeOrder('B', 1000), TRUE));
  v->GetGrid()->Populate();
  win::CModalScript script;
  script.Push(IDOK);
  // Called before the row that has a message: a box shown here would take the only queued answer
  // and raise the count of requests above 1.
  v->OnRowMessage(v->GetGrid()->GetRecords()->GetAt(1));  // no message: nothing
  v->OnRowMessage(v->GetGrid()->GetRecords()->GetAt(0));
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, "price out of range\r\n" + Text(IDS_QUERY_MESSAGE_TAIL));
  EXPECT_TRUE(script.Requests()[0].flags & MB_ICONINFORMATION);
}

}  // namespace
