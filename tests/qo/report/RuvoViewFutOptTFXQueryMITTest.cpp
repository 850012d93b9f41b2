// The market-if-touched order page: the cell texts of its grid, and the page over the trading
// model's task manager: the account's tasks listed newest first, changes from the manager's
// sink (also from a quote thread that fires a task), other accounts' lists ignored, the cancel
// button, sorting by a column and back, and the page made by its class name.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qo/report/QotRecItemButton.h"
#include "qo/report/RuvoViewFutOptTFXQueryMIT.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/MITTaskMgr.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "ViewBrokerFixture.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

// Checks the cell functions on orders filled by hand, then runs the page in a host window over the
// real task manager. A task goes into the manager, whose changes reach the page through the
// message queue, so the tests pump it before they read the rows. Firing a task ends in a sender
// double that records the order instead of passing it on. The managers are shared by the whole
// process: SetUp prepares them and TearDown ends them, and the expected ids start at M000001 again
// with each new fixture.
constexpr const char* kAccA = "F0000001";
constexpr const char* kAccB = "F0000002";

COrder MitCellOrder(int priceType, double price, int decimals) {
  COrder o;
  o.m_nDealType = DEAL_FUTURE;
  o.m_nPriceType = priceType;
  o.m_dPrice = price;
  o.m_nPriceDecimals = decimals;
  return o;
}

class MITCellsTest : public ResourceUiTest {};

TEST_F(MITCellsTest, PricesFollowThePriceTypeAndTheDecimals) {
  const std::string market = win::LoadStringText(37229), range = win::LoadStringText(37232);
  struct Case {
    int type;
    double price;
    int decimals;
    std::string text;
  } const cases[] = {
      {NX_PT_MARKET, 0.0, 2, market},
      {NX_PT_MARKET_RANGE, 0.0, 2, range},
      {NX_PT_MARKET_RANGE, 12.5, 2, range + " 12.50"},
      {NX_PT_MARKET, 12.5, 1, "12.5"},
      {NX_PT_LIMIT, 17000, 0, "17000"},
      {NX_PT_LIMIT, 1.5, -1, "1.500000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Column 8 is the price. Negative decimals give six places, as printf does with a negative
    // precision, so an order whose decimals are not known still shows a number.
    EXPECT_EQ(GetMITCellText(MitCellOrder(c.type, c.price, c.decimals), 8), c.text);
  }
}

TEST_F(MITCellsTest, MissingValuesShowDashesOrNothing) {
  // The order has only a limit price, so the other values are still at their defaults. Current
  // price and second quantity then show dashes, while touch price and time stay empty.
  COrder o = MitCellOrder(NX_PT_LIMIT, 100, 2);
  EXPECT_EQ(GetMITCellText(o, 13), "--") << "no current price";
  EXPECT_EQ(GetMITCellText(o, 5), "") << "no touch price";
  EXPECT_EQ(GetMITCellText(o, 12), "--") << "no second quantity";
  EXPECT_EQ(GetMITCellText(o, 2), "") << "no time";
  o.m_dCurPrice = 101.25;
  o.m_dPrice2 = 99;
  o.m_nMatchVol = 3;
  EXPECT_EQ(GetMITCellText(o, 13), "101.25");
  EXPECT_EQ(GetMITCellText(o, 5), "99.00");
  EXPECT_EQ(GetMITCellText(o, 12), "3");
  o.m_nOffset = 1;
  o.m_nCond = 'I';
  // Column 7 joins two texts, one for the offset and one for the condition. A code without a text,
  // such as 7 or 'X' below, adds nothing, so the cell can end up empty.
  EXPECT_EQ(GetMITCellText(o, 7), win::LoadStringText(37277) + win::LoadStringText(37283));
  o.m_nOffset = 7;
  o.m_nCond = 'X';
  EXPECT_EQ(GetMITCellText(o, 7), "");
  EXPECT_EQ(GetMITCellText(o, 0), "") << "the button column has no text";
}

TEST_F(MITCellsTest, TheRowOrderTakesTheNoteOrElseTheTaskKindAndTheCancelFlag) {
  MITTaskRecord task;
  task.text0 = "觸價單";
  task.taskId = "M000007";
  task.taskKey = "M000007";
  task.cancelFlag = "N";
  COrder order;
  order.m_nDealType = DEAL_FUTURE;
  FillMITRowOrder(task, order);
  EXPECT_EQ(GetMITCellText(order, 14), "觸價單");
  EXPECT_EQ(GetMITCellText(order, 16), "M000007");
  EXPECT_EQ(order.m_nActions & 1, 0);
  task.orderNote = "備註";
  task.cancelFlag = "Y";
  // The same order is filled a second time: a note that is not empty takes the place of text0 in
  // column 14, and the flag "Y" sets bit 0 of the actions, which "N" left clear.
  FillMITRowOrder(task, order);
  EXPECT_EQ(GetMITCellText(order, 14), "備註");
  EXPECT_EQ(order.m_nActions & 1, 1);
}

class CSenderDouble : public IMITOrderSender {
 public:
  int SendMITOrder(COrder& order, std::string& answer) override {
    // Tasks are fired on the quote threads, so this can run outside the test's own thread; the
    // lock guards the list that the test counts later.
    std::lock_guard<std::mutex> lock(m_lock);
    sent.push_back(order);
    answer = "A0001";
    return 1;
  }
  std::mutex m_lock;
  std::vector<COrder> sent;
};

class MITViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1200, 500, WS_POPUP | WS_VISIBLE));
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    // Set only once the service has started. A failed ASSERT leaves SetUp early but TearDown still
    // runs, and it must not stop a service that never came up.
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(2, kAccA), TestAccount(2, kAccB)}));
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    // The pointer is borrowed from the deal manager and is good until Term; the fixture does not
    // delete it. It stays null if SetUp stops earlier, which TearDown checks for.
    mgr = dynamic_cast<CMITTaskMgr*>(DealMgr()->GetMITTaskMgr());
    ASSERT_NE(mgr, nullptr);
    mgr->SetOrderSender(&sender);
  }
  void TearDown() override {
    host.DestroyWindow();
    // The manager holds a plain pointer to a member of this fixture. It is taken back after the
    // page's window is gone and before the member is destroyed.
    if (mgr) mgr->SetOrderSender(nullptr);
    StockMgr()->Fini();
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  CRuvoViewFutOptTFXQueryMIT* Make(const char* account) {
    auto* v = new CRuvoViewFutOptTFXQueryMIT;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 1180, 480), &host,
                          AFX_IDW_PANE_FIRST, nullptr));
    // The host has to name this view as the current one before the first update, since the page
    // drops changes while another page is current.
    host.m_hCurrent = v->m_hWnd;
    v->OnInitialUpdate();
    v->ShowWindow(SW_SHOW);
    Select(v, account);
    return v;
  }
  void Select(CRuvoViewFutOptTFXQueryMIT* v, const char* account) {
    EXPECT_TRUE(v->SelectAccountInCombo(account, FALSE));
    // Selecting in the combo with FALSE does not make the page ask for the account's tasks; this
    // message, which a user's choice would cause, does. The answer arrives through the queue,
    // hence the pumping.
    v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_ACCOUNT_COMBO, CBN_SELCHANGE), 0);
    PumpPosted(4);
  }
  // Returns the key the manager gave the task. The touch price goes into m_dPrice2; the order's
  // own price stays unset, as a market order needs none.
  std::string AddTask(const char* account, int side, double touch, int32_t time,
                      const char* symbol = "FITX00") {
    COrder o;
    o.m_nDealType = DEAL_FUTURE;
    o.m_nSide = side;
    o.m_nPriceType = NX_PT_MARKET;
    o.m_nVolume = 1;
    o.m_dPrice2 = touch;
    o.m_nOrderTime = time;
    o.m_strAccountID = account;
    o.m_strSymbol = symbol;
    return mgr->AddTask(o);
  }
  static std::vector<std::string> Ids(CRuvoViewFutOptTFXQueryMIT* v) {
    std::vector<std::string> ids;
    for (int row = 0; row < v->GetRowCount(); ++row) ids.push_back(v->GetCellText(row, 16, nullptr));
    return ids;
  }
  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
  CMITTaskMgr* mgr = nullptr;
  CSenderDouble sender;
};

TEST_F(MITViewTest, TheAccountsTasksAreListedNewestFirstAndFollowTheManager) {
  AddTask(kAccA, NX_SIDE_BUY, 16000, 1000);
  AddTask(kAccB, NX_SIDE_BUY, 16000, 1500);
  AddTask(kAccA, NX_SIDE_SELL, 18000, 2000);
  auto* v = Make(kAccA);
  // Ids are numbered across the accounts: the second task went to the other account, so this one
  // has 1 and 3.
  EXPECT_EQ(Ids(v), (std::vector<std::string>{"M000003", "M000001"}));
  EXPECT_EQ(v->GetRequestAccount(), kAccA);

  // Added later: goes to the top; another account's addition is not this page's.
  AddTask(kAccA, NX_SIDE_BUY, 15000, 3000);
  AddTask(kAccB, NX_SIDE_BUY, 15000, 3500);
  PumpPosted(4);
  EXPECT_EQ(Ids(v), (std::vector<std::string>{"M000004", "M000003", "M000001"}));
  EXPECT_EQ(v->GetCellText(0, 1, nullptr), CMITTaskMgr::StateText(MITTaskState::Waiting));

  // A whole list of the other account is ignored.
  mgr->QueryTasks("", kAccB, "", 1, 0);
  PumpPosted(4);
  EXPECT_EQ(v->GetRowCount(), 3);

  // The account combo's other account: its own tasks.
  Select(v, kAccB);
  EXPECT_EQ(Ids(v), (std::vector<std::string>{"M000005", "M000002"}));

  // While another page of the tab view shows, the changes are dropped (and freed).
  host.m_hCurrent = nullptr;
  // This becomes M000006 in the manager, but the page does not list it until its next initial
  // update asks for the whole list.
  AddTask(kAccB, NX_SIDE_BUY, 15000, 4000);
  PumpPosted(4);
  EXPECT_EQ(v->GetRowCount(), 2);
  host.m_hCurrent = v->m_hWnd;
  v->OnInitialUpdate();
  PumpPosted(4);
  EXPECT_EQ(Ids(v), (std::vector<std::string>{"M000006", "M000005", "M000002"}))
      << "shown again, the page asks again";
}

TEST_F(MITViewTest, AQuoteThreadFiresATaskOnceAndThePageShowsItSent) {
  AddTask(kAccA, NX_SIDE_SELL, 18000, 1000);
  auto* v = Make(kAccA);
  ASSERT_EQ(v->GetRowCount(), 1);
  VIEW_ROW_DATA data;
  QuickButtonAction def;
  EXPECT_EQ(v->GetButtonStateVirtual(0, 0, &def, v->GetOrderAt(data, 0)), 1)
      << "a waiting task can be cancelled";
  EXPECT_EQ(def.nActionID, MIT_CANCEL_COMMAND);

  // Each quote from 18000 to 18002 meets the sell task's touch price of 18000, and four threads
  // race to fire it. Only the one that finds it still waiting may send, so 400 quotes give one
  // order.
  std::vector<std::thread> quotes;
  for (int t = 0; t < 4; ++t)
    quotes.emplace_back([&] {
      for (int i = 0; i < 100; ++i) mgr->OnQuotePrice("FITX00.TF", 18000 + i % 3);
    });
  for (std::thread& q : quotes) q.join();
  // The threads have ended, but the page learns of the new state through its message queue, so the
  // cell is polled while messages are pumped.
  ASSERT_TRUE(PumpUntil([&] {
    return v->GetCellText(0, 1, nullptr) == CMITTaskMgr::StateText(MITTaskState::Sent);
  }));
  PumpPosted(4);
  EXPECT_EQ(sender.sent.size(), 1u) << "one order for the whole burst";
  EXPECT_EQ(v->GetCellText(0, 10, nullptr), "A0001") << "the broker's answer";
  EXPECT_FALSE(v->GetCellText(0, 15, nullptr).empty()) << "the time it fired";
  EXPECT_EQ(v->GetRowCount(), 1) << "a change keeps the rows";
  EXPECT_EQ(v->GetButtonStateVirtual(0, 0, &def, v->GetOrderAt(data, 0)), 0)
      << "a sent task has no cancel button";
}

TEST_F(MITViewTest, TheCancelButtonCancelsTheRowsTask) {
  const std::string key = AddTask(kAccA, NX_SIDE_BUY, 16000, 1000);
  AddTask(kAccA, NX_SIDE_BUY, 16500, 2000);
  auto* v = Make(kAccA);
  ASSERT_EQ(v->GetRowCount(), 2);
  VIEW_ROW_DATA data;
  // Row 1 is the older task, whose key was kept above. The call fills data with that row's order,
  // and the key travels in m_strExtraText, by which the cancel finds the task.
  v->GetOrderAt(data, 1);
  ASSERT_TRUE(data.HasOrder());
  EXPECT_EQ(data.order->m_strExtraText, key);
  EXPECT_EQ(data.order->m_strAccountText.empty(), false) << "the combo's display text";
  EXPECT_EQ(v->CancelTaskOfRow(*data.order), 1);
  PumpPosted(4);
  EXPECT_EQ(v->GetCellText(1, 1, nullptr), CMITTaskMgr::StateText(MITTaskState::Cancelled));
  EXPECT_EQ(v->GetCellText(0, 1, nullptr), CMITTaskMgr::StateText(MITTaskState::Waiting));
  // The price 15000 lies below both touch prices, 16000 and 16500, so it is the cancelled state
  // that keeps the first task from firing as well.
  EXPECT_EQ(mgr->OnQuotePrice("FITX00.TF", 15000), 1) << "only the other task is left waiting";
}

TEST_F(MITViewTest, InsertedTasksGoBeforeTheFirstOlderOneAndWithoutATimeOnTop) {
  auto* v = Make(kAccA);
  auto record = [](const char* id, int time) {
    auto r = std::make_unique<MITTaskRecord>();
    r->account = kAccA;
    r->taskId = id;
    r->symbolId = "FITX00";
    r->createTime = time;
    return r;
  };
  struct Step {
    const char* id;
    int time;
  } const steps[] = {{"a", 100}, {"b", 300}, {"c", 200}, {"d", 300}, {"e", 0}};
  // "b" goes before "a", "c" between them. "d" passes "b" because an equal time is not older and
  // stops before "c". "e" has time 0 and goes on top instead of to the end.
  for (const Step& s : steps) {
    auto r = record(s.id, s.time);
    EXPECT_EQ(v->InsertTask(r), 1) << s.id;
    EXPECT_EQ(r, nullptr) << "the list took it";
  }
  // "d" has b's time: the newer arrival goes after the one there.
  EXPECT_EQ(Ids(v), (std::vector<std::string>{"e", "b", "d", "c", "a"}));

  // No row has this id, so the update returns 0. The inserted records have no state text, so a
  // filled cell in column 1 would betray a change to the wrong row.
  MITTaskRecord unknown;
  unknown.taskId = "zz";
  unknown.text6 = "changed";
  EXPECT_EQ(v->UpdateTask(unknown), 0);
  for (int row = 0; row < v->GetRowCount(); ++row) EXPECT_EQ(v->GetCellText(row, 1, nullptr), "");

  // Another account than the one asked for is refused.
  auto other = record("x", 50);
  other->account = kAccB;
  Select(v, kAccB);
  auto mine = record("y", 50);
  // The combo shows the first account again, but without the selection message the request account
  // is still the second one. The record is checked against the request account, so it is refused
  // and stays with the caller.
  v->SelectAccountInCombo(kAccA, FALSE);
  EXPECT_EQ(v->InsertTask(mine), 0) << "the request account is B's";
  EXPECT_NE(mine, nullptr);
}

TEST_F(MITViewTest, SortingByAColumnAndBackRestoresTheListOrder) {
  AddTask(kAccA, NX_SIDE_BUY, 16000, 1000);
  AddTask(kAccA, NX_SIDE_BUY, 17000, 3000);
  AddTask(kAccA, NX_SIDE_BUY, 15000, 2000);
  auto* v = Make(kAccA);
  // The tasks have the times 1000, 3000 and 2000, yet the list read at opening has the last added
  // on top, not the one with the latest time.
  ASSERT_EQ(Ids(v), (std::vector<std::string>{"M000003", "M000002", "M000001"}));
  CXTPReportColumns* columns = v->GetGrid()->GetColumns();
  auto sortBy = [&](int column, int direction) {
    // The header click tells the page which column is meant; the direction is read from the grid's
    // sort order once the notification below arrives. Direction 0 leaves that order empty.
    v->SendMessage(QOM_GRID_HEADER_CLICK, reinterpret_cast<WPARAM>(columns->Find(column)), 0);
    columns->GetSortOrder()->Clear();
    if (direction != 0) {
      columns->Find(column)->SetSortIncreasing(direction > 0);
      columns->GetSortOrder()->Add(columns->Find(column));
    }
    XTP_NM_REPORTRECORDITEM notify{};
    notify.hdr = NMHDR{v->GetGrid()->m_hWnd, IDC_VIEW_REPORT, XTP_NM_REPORT_SORTORDERCHANGED};
    v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&notify));
    return Ids(v);
  };
  // Column 5 is the touch price: 15000, 16000 and 17000 belong to tasks 3, 1 and 2.
  EXPECT_EQ(sortBy(5, 1), (std::vector<std::string>{"M000003", "M000001", "M000002"}));
  EXPECT_EQ(sortBy(5, -1), (std::vector<std::string>{"M000002", "M000001", "M000003"}));
  EXPECT_EQ(v->GetSortColumn(), 5);
  v->SendMessage(QOM_GRID_HEADER_CLICK, reinterpret_cast<WPARAM>(columns->Find(0)), 0);
  EXPECT_EQ(v->GetSortColumn(), 5) << "the button column does not sort";
  EXPECT_EQ(sortBy(5, 0), (std::vector<std::string>{"M000003", "M000002", "M000001"}));

  // A task added while the rows are sorted takes its place in the sort; every task shows once.
  EXPECT_EQ(sortBy(5, 1), (std::vector<std::string>{"M000003", "M000001", "M000002"}));
  // 15500 falls between 15000 and 16000, so the new task becomes the second row, though unsorted
  // it would stand on top.
  AddTask(kAccA, NX_SIDE_BUY, 15500, 4000);
  PumpPosted(4);
  EXPECT_EQ(Ids(v), (std::vector<std::string>{"M000003", "M000004", "M000001", "M000002"}));
  // So does the whole list that a new query brings.
  v->QueryTasks(FALSE);
  PumpPosted(4);
  EXPECT_EQ(Ids(v), (std::vector<std::string>{"M000003", "M000004", "M000001", "M000002"}));
}

TEST_F(MITViewTest, ThePageIsMadeByItsClassNameAndAsksAgainWhenShownAgain) {
  CRuntimeClass* cls = CRuntimeClass::FromName("CRuvoViewFutOptTFXQueryMIT");
  ASSERT_NE(cls, nullptr);
  // This object never gets a window, so the unique_ptr has to delete it; the views of Make go with
  // their host window instead.
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_NE(dynamic_cast<CViewTitleReport*>(made.get()), nullptr);

  auto* v = Make(kAccA);
  EXPECT_EQ(v->GetRowCount(), 0);
  AddTask(kAccA, NX_SIDE_BUY, 16000, 1000);
  PumpPosted(4);
  // A list message with a null pointer must be survived without harm to the page. The update after
  // it asks for the whole list, which replaces the rows, so the task already added shows once.
  v->SendMessage(QOT_MIT_TASK_LIST, MIT_LIST_WHOLE, 0);  // nothing to take
  v->OnInitialUpdate();
  PumpPosted(4);
  EXPECT_EQ(Ids(v), (std::vector<std::string>{"M000001"}));
}

}  // namespace
