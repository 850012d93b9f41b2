// The title view: the account combo from the active trade service (the view's filter, the
// all-accounts entry, the last account of the family restored), a disconnection that empties
// it, the account chosen in another view (1335), the labels hidden and shown, the answer time,
// the accounts handed to requests and orders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Time.h"

namespace {

// Every test starts with a running trade service, a visible host window and no remembered account.
// A test gives the service its accounts, makes a view on the host, and has the view fill its combo
// by announcing the service as connected. Checks then read the combo, the labels and the view's
// counters. Requeries are posted, so a check on the request count needs PumpPosted first.
class ViewTitleBaseTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    // Both ids are static and would carry over from one test to the next, where the combo would
    // then restore an account that the test never chose.
    CDealMgr::strViewAccLastTradeID.clear();
    CDealMgr::strAccLastTradeID.clear();
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    ASSERT_TRUE(host.CreateTop(0, 0, 800, 500, WS_POPUP | WS_VISIBLE));
  }
  void TearDown() override {
    // The views are children of the host and go with its window, so this comes first, while the
    // trade service and the resources are still there.
    host.DestroyWindow();
    trade.Stop();
    CDealMgr::strViewAccLastTradeID.clear();
    CDealMgr::strAccLastTradeID.clear();
    resources.Unload();
  }
  // The test never deletes the view, which deletes itself with its window. A failure is returned
  // as nullptr because gtest's ASSERT macros need a void function, so callers assert on the
  // result.
  CTestTitleView* MakeView() {
    auto* view = new CTestTitleView;
    if (!view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 780, 480), &host, AFX_IDW_PANE_FIRST,
                      nullptr))
      return nullptr;
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;  // the view the page shows
    return view;
  }
  static std::vector<std::string> Entries(CTestTitleView& view) {
    std::vector<std::string> out;
    CComboBox* combo = view.GetAccountCombo();
    for (int i = 0; i < combo->GetCount(); ++i) {
      std::string text;
      combo->GetLBText(i, text);
      out.push_back(text);
    }
    return out;
  }
  // An empty string stands both for no selection and for the all-accounts entry, as neither has a
  // record. Tests that must tell them apart look at GetCurSel as well.
  static std::string Selected(CTestTitleView& view) {
    const NXP_ACCOUNT_RECORD* a = view.GetSelectedAccount();
    return a ? a->szAccount : "";
  }
  static std::string LabelText(CTestTitleView& view, int n) {
    std::string text;
    view.GetTitleLabel(n)->GetWindowText(text);
    return text;
  }
  // Fills the combo before it returns, and may be called again to refill it after the accounts or
  // the view's flags change. A query it starts is only posted.
  void Connect(CTestTitleView& view) {
    view.OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
};

// CTestTitleView accepts kinds 0, 1 and 4, so only S1 and S2 get through, in this order. They sit
// at indexes 0 and 1, or at 1 and 2 once the all-accounts entry takes index 0.
const std::vector<NXP_ACCOUNT_RECORD> kMixedTitleAccounts = {TestAccount(2, "F1"), TestAccount(1, "S1"),
                                                TestAccount(3, "H1"), TestAccount(1, "S2")};

TEST_F(ViewTitleBaseTest, TheComboHoldsTheAcceptedAccountsAndAnAllAccountsEntryWhenSeveral) {
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(kMixedTitleAccounts));
  CTestTitleView* view = MakeView();
  ASSERT_NE(view, nullptr);
  Connect(*view);
  EXPECT_EQ(Entries(*view), (std::vector<std::string>{"S1", "S2"}));  // the stock accounts
  EXPECT_EQ(Selected(*view), "S1");

  view->allowNoAccount = TRUE;
  Connect(*view);
  const std::string all = win::LoadStringText(IDS_VIEW_ALL_ACCOUNTS);
  EXPECT_EQ(Entries(*view), (std::vector<std::string>{all, "S1", "S2"}));
  EXPECT_EQ(view->GetSelectedAccount(), nullptr);  // the all-accounts entry
  EXPECT_EQ(view->GetAccountCombo()->GetItemData(0), 0u);
  EXPECT_TRUE(view->OnAccountSelected(0, FALSE));
  // Shown for the all-accounts entry: the accounts of that kind that follow it.
  EXPECT_TRUE(view->IsAccountShown("S2", 1));
  // The id is in the combo, so it is the kind alone that makes this fail: both have to match.
  EXPECT_FALSE(view->IsAccountShown("S2", 2));
  std::vector<NXP_ACCOUNT_INFO> infos;
  // With the all-accounts entry selected, the request gets one info for each account in the combo.
  // F1 and H1 stay out although the service has them.
  EXPECT_TRUE(view->BuildAccountInfos(trade.Object(), infos));
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_STREQ(infos[0].szAccount, "S1");
  EXPECT_STREQ(infos[1].szAccount, "S2");
  EXPECT_STREQ(infos[1].szU6, "5");

  // With only one accepted account there is no all-accounts entry.
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(2, "F1"), TestAccount(1, "S1")}));
  Connect(*view);
  EXPECT_EQ(Entries(*view), std::vector<std::string>{"S1"});
  EXPECT_EQ(Selected(*view), "S1");
}

TEST_F(ViewTitleBaseTest, TheLastAccountOfTheFamilyComesBackAndAnAllAccountsChoiceStays) {
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(kMixedTitleAccounts));
  CTestTitleView* view = MakeView();
  ASSERT_NE(view, nullptr);
  // S1 is first in the combo, so only a restored id can make S2 the selection.
  CDealMgr::strViewAccLastTradeID = "s2";  // compared without regard to case
  Connect(*view);
  EXPECT_EQ(Selected(*view), "S2");

  // A view that follows the orders' account takes the last order's, when the setting says so.
  CDealMgr::strAccLastTradeID = "S1";
  // The two remembered ids now differ, which shows the source used: S1 comes from the last order,
  // s2 from the views. The order's id wins only while both syncView and the trade setting are on.
  view->syncView = TRUE;
  Connect(*view);
  EXPECT_EQ(Selected(*view), "S1");
  DealMgr()->GetTradeSetting()->m_bViewSyncAccID = FALSE;
  Connect(*view);
  EXPECT_EQ(Selected(*view), "S2");
  DealMgr()->GetTradeSetting()->m_bViewSyncAccID = TRUE;
  view->syncView = FALSE;

  view->restore = FALSE;
  Connect(*view);
  EXPECT_EQ(Selected(*view), "S1");  // the first entry
  view->restore = TRUE;

  // The all-accounts entry chosen before a reconnection is kept.
  view->allowNoAccount = TRUE;
  Connect(*view);
  // SetCurSel sends no selection notice, so the view's handler does not run and the remembered id
  // is still s2. The next Connect must prefer the all-accounts choice to that id.
  view->GetAccountCombo()->SetCurSel(0);
  Connect(*view);
  EXPECT_EQ(view->GetAccountCombo()->GetCurSel(), 0);
  EXPECT_EQ(view->GetSelectedAccount(), nullptr);
}

TEST_F(ViewTitleBaseTest, ADisconnectionEmptiesTheViewAndForgetsItWasInitialised) {
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(kMixedTitleAccounts));
  CTestTitleView* view = MakeView();
  ASSERT_NE(view, nullptr);
  view->SendMessage(WM_INITIALUPDATE);  // connected: the combo is filled
  EXPECT_TRUE(view->IsInitialized());
  EXPECT_EQ(LabelText(*view, 1), "Orders");
  EXPECT_EQ(Entries(*view).size(), 2u);
  EXPECT_TRUE(view->OnAccountSelected(1, TRUE));
  EXPECT_EQ(LabelText(*view, 2), "S2");
  view->ShowAnswerTime("20240131 101112");
  EXPECT_FALSE(LabelText(*view, 3).empty());
  // This true answer gives the false one after the disconnection its meaning: the view has to take
  // its next initial update in full.
  EXPECT_TRUE(view->SkipInitialUpdate());  // initialised, no auto query

  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_TRUE(Entries(*view).empty());
  EXPECT_EQ(view->GetAccountCombo()->GetCurSel(), -1);
  EXPECT_EQ(LabelText(*view, 2), "");
  EXPECT_EQ(LabelText(*view, 3), "");
  // The count runs from the creation of the view, so it also shows that filling the combo did not
  // clear the view.
  EXPECT_EQ(view->clears, 1);
  EXPECT_FALSE(view->IsInitialized());
  EXPECT_FALSE(view->SkipInitialUpdate());
}

TEST_F(ViewTitleBaseTest, AnAutoQueryViewQueriesOnConnectionUnlessItsPageOpensForACommand) {
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(kMixedTitleAccounts));
  CTestTitleView* view = MakeView();
  ASSERT_NE(view, nullptr);
  view->SetAutoQueryFlag(true);
  host.m_bOpenedByCommand = TRUE;
  Connect(*view);
  // Without the pump a wrongly posted requery would still be waiting in the queue, and the count
  // of 0 would prove nothing.
  PumpPosted();
  EXPECT_EQ(view->requests, 0);
  host.m_bOpenedByCommand = FALSE;
  Connect(*view);
  PumpPosted();
  EXPECT_EQ(view->requests, 1);  // the requery posted for a stock account
}

TEST_F(ViewTitleBaseTest, AnAccountChosenElsewhereIsFollowedOnlyForTheSameKindAndAKnownId) {
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(kMixedTitleAccounts));
  CTestTitleView* view = MakeView();
  ASSERT_NE(view, nullptr);
  view->syncView = TRUE;
  Connect(*view);
  auto sync = [&](WPARAM kind, int accKind, const char* id) {
    VIEW_ACCOUNT_SYNC record{};
    record.nAccKind = accKind;
    std::strncpy(record.szAccount, id, sizeof record.szAccount - 1);
    // The record lives on this stack frame. SendMessage returns only after the view has handled
    // it; a posted message would carry a dangling pointer.
    return view->SendMessage(QOM_ACCOUNT_SYNC, kind, reinterpret_cast<LPARAM>(&record));
  };
  struct Case {
    const char* name;
    WPARAM kind;
    int accKind;
    const char* id;
    LRESULT answer;
    const char* selected;
  };
  // The cases share one view and run in order, so S1 must survive every row before the last. An
  // answer of 1 does not mean the account was followed: another notice and an account of another
  // kind also get 1, and 0 comes back for an id the combo lacks. Hence the selection is checked
  // too.
  const Case cases[] = {
      {"another notice", 0, 1, "S2", 1, "S1"},
      {"the account already shown", QOM_ACCOUNT_SYNC_KIND, 1, "S1", 1, "S1"},
      {"an account of another kind", QOM_ACCOUNT_SYNC_KIND, 2, "S2", 1, "S1"},
      {"an account the combo lacks", QOM_ACCOUNT_SYNC_KIND, 1, "S9", 0, "S1"},
      {"no account", QOM_ACCOUNT_SYNC_KIND, 1, "", 0, "S1"},
      {"a known account", QOM_ACCOUNT_SYNC_KIND, 1, "S2", 1, "S2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sync(c.kind, c.accKind, c.id), c.answer);
    EXPECT_EQ(Selected(*view), c.selected);
  }
  // Without auto query the choice goes on as the user's choice of the combo.
  PumpPosted();
  EXPECT_EQ(CDealMgr::strAccLastTradeID, "S2");
  EXPECT_EQ(view->requests, 0);

  // With it, the view re-queries; a view its page does not show, or one that does not follow,
  // ignores the notice.
  view->SetAutoQueryFlag(true);
  EXPECT_EQ(sync(QOM_ACCOUNT_SYNC_KIND, 1, "S1"), 1);
  PumpPosted();
  EXPECT_EQ(view->requests, 1);
  host.m_hCurrent = nullptr;
  EXPECT_EQ(sync(QOM_ACCOUNT_SYNC_KIND, 1, "S2"), 0);
  // The view is made current again so that syncView alone explains the next refusal.
  host.m_hCurrent = view->m_hWnd;
  view->syncView = FALSE;
  EXPECT_EQ(sync(QOM_ACCOUNT_SYNC_KIND, 1, "S2"), 0);
  EXPECT_EQ(Selected(*view), "S1");
}

TEST_F(ViewTitleBaseTest, HidingTheLabelsMovesEveryChildUpByTheTitleHeight) {
  CTestTitleView* view = MakeView();
  ASSERT_NE(view, nullptr);
  // Measures in the view's client coordinates, so the place of the host on the screen does not
  // matter.
  auto top = [&](CWnd* w) {
    CRect rc;
    w->GetWindowRect(&rc);
    view->ScreenToClient(&rc);
    return static_cast<int>(rc.top);
  };
  CRect title;
  view->GetTitleLabel(1)->GetWindowRect(&title);
  const int comboTop = top(view->GetAccountCombo());
  view->ShowTitleLabels(TRUE);  // already shown: nothing moves
  EXPECT_EQ(top(view->GetAccountCombo()), comboTop);
  view->ShowTitleLabels(FALSE);
  // With a title 20 high and the combo at 24, hiding gives a shift of -20 and puts the combo at 4.
  // A second hide must leave it at 4, and showing brings it back to 24.
  EXPECT_EQ(view->GetTitleShift(), -title.Height());
  EXPECT_EQ(top(view->GetAccountCombo()), comboTop - title.Height());
  EXPECT_FALSE(view->GetTitleLabel(1)->IsWindowEnabled());
  // The style bit is read because IsWindowVisible would also depend on the parent windows.
  EXPECT_FALSE(view->GetTitleLabel(2)->GetStyle() & WS_VISIBLE);
  view->ShowTitleLabels(FALSE);
  EXPECT_EQ(top(view->GetAccountCombo()), comboTop - title.Height());
  view->ShowTitleLabels(TRUE);
  EXPECT_EQ(top(view->GetAccountCombo()), comboTop);
  EXPECT_TRUE(view->GetTitleLabel(2)->GetStyle() & WS_VISIBLE);
}

TEST_F(ViewTitleBaseTest, TheAnswerTimeIsShownWithSlashesAndColonsOrAsNowWhenNoneCame) {
  CTestTitleView* view = MakeView();
  ASSERT_NE(view, nullptr);
  const std::string prefix = win::LoadStringText(IDS_VIEW_ANSWER_TIME);
  view->ShowAnswerTime("20240131 101112");
  EXPECT_EQ(LabelText(*view, 3), prefix + " [2024/01/31 10:11:12]");
  // The third SYSTEMTIME field is the weekday, so the day is 4. Single digits show that the text
  // is padded: 9, 5, 7 becomes 09:05:07.
  win::SetTestClock(win::LocalToTimePoint(SYSTEMTIME{2025, 3, 0, 4, 9, 5, 7, 0}));
  view->ShowAnswerTime("");
  // Cleared before the check so that the fixed time cannot reach later tests.
  win::ClearTestClock();
  EXPECT_EQ(LabelText(*view, 3), prefix + " [2025/03/04 09:05:07]");
}

TEST_F(ViewTitleBaseTest, AQueryWithoutAValidAccountSaysWhyAndOrdersTakeTheSelectedAccount) {
  CTestTitleView* view = MakeView();
  ASSERT_NE(view, nullptr);
  // Answers each message box with OK and records it; a real box would wait for a user.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  view->SetQueryLog(1);
  EXPECT_FALSE(view->OnAccountSelected(0, TRUE));  // nothing connected
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(2, "F1")}, 2));
  Connect(*view);  // no stock account
  EXPECT_FALSE(view->OnAccountSelected(0, TRUE));
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(kMixedTitleAccounts));
  Connect(*view);
  view->GetAccountCombo()->SetCurSel(-1);
  EXPECT_FALSE(view->OnAccountSelected(-1, TRUE));
  // The three refusals are, in order, no connection, no accepted account, and accounts with none
  // selected. The count is asserted because the lines below index into the list.
  ASSERT_EQ(boxes.Requests().size(), 3u);
  EXPECT_EQ(boxes.Requests()[0].text, win::LoadStringText(IDS_VIEW_NOT_CONNECTED));
  EXPECT_EQ(boxes.Requests()[1].text, win::LoadStringText(IDS_VIEW_NO_ACCOUNTS));
  EXPECT_EQ(boxes.Requests()[2].text, win::LoadStringText(IDS_VIEW_NO_ACCOUNT));
  for (const auto& r : boxes.Requests()) EXPECT_EQ(r.flags & MB_ICONMASK, MB_ICONEXCLAMATION);
  view->SetQueryLog(0);
  EXPECT_FALSE(view->OnAccountSelected(-1, TRUE));  // not the user's query: no box
  EXPECT_EQ(boxes.Requests().size(), 3u);

  COrder order;
  // The selection is still -1 from above, so there is no account to give the order.
  EXPECT_FALSE(view->FillOrderAccount(&order));
  view->GetAccountCombo()->SetCurSel(1);
  EXPECT_TRUE(view->FillOrderAccount(&order));
  EXPECT_EQ(order.m_strAccountID, "S2");
  EXPECT_EQ(order.m_strAccountText, "S2");
  EXPECT_TRUE(FillServiceTSID(&order));
  EXPECT_EQ(order.m_strServiceID, CViewTradeService::kService);
  EXPECT_FALSE(FillServiceTSID(&order));  // set already
  NXP_ACCOUNT_INFO info{};
  EXPECT_TRUE(view->BuildAccountInfoById(trade.Object(), &info, "S1"));
  EXPECT_STREQ(info.szAccount, "S1");
  // The service knows F1, but the lookup covers only the accounts the view accepted into its
  // combo.
  EXPECT_FALSE(view->BuildAccountInfoById(trade.Object(), &info, "F1"));  // not in the combo
  EXPECT_EQ(CViewTitleBase::GetAccountTextById(view->GetAccountCombo(), "S2"), "S2");
  EXPECT_EQ(CViewTitleBase::GetAccountTextById(view->GetAccountCombo(), "F1"), "");
}

}  // namespace
