// The account pages' shared behaviour: the account combo of the active service through the
// page's filter and the last futures account, the not-ready texts, the account chosen
// elsewhere (1335), the login service's notices (1134), one pending request with its
// completion (1337), Enter and Esc, key forwarding to the hosting pane and the row layout.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "qo/report/AccountPageDlg.h"
#include "qoTrade/DealMgr.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// A futures page: futures accounts (types 0 and 2), a result window, counted hooks.
class CTestAccountPage : public CAccountPageDlg {
 public:
  CTestAccountPage() : CAccountPageDlg(393, nullptr) {}
  int queries = 0, done = 0, refreshes = 0;
  CStatic result;

 protected:
  bool AcceptAccount(const NXP_ACCOUNT_RECORD& a) const override {
    return a.nAccType == 0 || a.nAccType == 2;
  }
  BOOL PreparePage() override {
    return result.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, 6947);
  }
  CWnd* GetResultWnd() override { return &result; }
  void RunQuery() override { ++queries; }
  void OnRequestDone() override { ++done; }
  LRESULT OnRefreshPage(WPARAM, LPARAM) override {
    ++refreshes;
    return 0;
  }
};

class AccountPageDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    CDealMgr::strAccLastTradeIDFutOpt.clear();
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    ASSERT_TRUE(pane.CreateTop(0, 0, 600, 400, WS_POPUP | WS_VISIBLE));
  }
  void TearDown() override {
    if (page.GetSafeHwnd()) page.DestroyWindow();
    pane.DestroyWindow();
    trade.Stop();
    CDealMgr::strAccLastTradeIDFutOpt.clear();
    DealMgr()->GetTradeSetting()->m_bViewSyncAccID = TRUE;
    resources.Unload();
  }
  void Open(const std::vector<NXP_ACCOUNT_RECORD>& accounts, int state = 2) {
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(accounts, state));
    ASSERT_TRUE(page.Create(&pane, 1));
    page.ShowWindow(SW_SHOW);
  }
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (int i = 0; i < page.GetAccountCombo().GetCount(); ++i) {
      std::string text;
      page.GetAccountCombo().GetLBText(i, text);
      out.push_back(text);
    }
    return out;
  }
  std::string Selected() {
    const NXP_ACCOUNT_RECORD* a = page.GetSelectedAccount();
    return a ? a->szAccount : "";
  }
  LRESULT Sync(const NXP_ACCOUNT_RECORD& a, int post) {
    PAGE_ACCOUNT_SYNC sync{&a, post};
    return page.SendMessage(1335, static_cast<WPARAM>(-16), reinterpret_cast<LPARAM>(&sync));
  }
  LRESULT StateNotice(const char* text) {
    QOV_NOTIFY_CMD cmd{};
    cmd.nCommand = PAGE_NOTICE_TRADE_STATE;
    std::strncpy(cmd.szText, text, sizeof cmd.szText - 1);
    return page.SendMessage(QOV_NOTIFY_MESSAGE, PAGE_NOTICE_COMMAND,
                            reinterpret_cast<LPARAM>(&cmd));
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CRecordingWnd pane{"pane"};
  CTestAccountPage page;
};

const std::vector<NXP_ACCOUNT_RECORD> kMixed = {TestAccount(1, "S1"), TestAccount(2, "F1"),
                                                TestAccount(3, "H1"), TestAccount(2, "F2")};

TEST_F(AccountPageDlgTest, FillsTheFilteredAccountsAndPrefersTheLastFutOptAccount) {
  CDealMgr::strAccLastTradeIDFutOpt = "F2";
  ASSERT_NO_FATAL_FAILURE(Open(kMixed));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"F1", "F2"}));
  EXPECT_EQ(Selected(), "F2");

  // An id that matches none, or sync off: the first accepted account.
  CDealMgr::strAccLastTradeIDFutOpt = "F9";
  EXPECT_TRUE(page.FillAccounts());
  EXPECT_EQ(Selected(), "F1");
  CDealMgr::strAccLastTradeIDFutOpt = "F2";
  DealMgr()->GetTradeSetting()->m_bViewSyncAccID = FALSE;
  EXPECT_TRUE(page.FillAccounts());
  EXPECT_EQ(Selected(), "F1");

  // The combo's own choice becomes the account.
  page.GetAccountCombo().SetCurSel(1);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PAGE_ACCOUNT_COMBO, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(page.GetAccountCombo().GetSafeHwnd()));
  EXPECT_EQ(Selected(), "F2");
}

TEST_F(AccountPageDlgTest, NotReadyTextsByConnectionAndAccounts) {
  ASSERT_NO_FATAL_FAILURE(Open({TestAccount(1, "S1")}));
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(Selected(), "");
  struct Case {
    int state;
    UINT text;
  } cases[] = {{2, IDS_PAGE_NO_ACCOUNTS}, {0, IDS_PAGE_NOT_CONNECTED}};
  for (const Case& c : cases) {
    trade.Object()->SetState(c.state);
    ASSERT_TRUE(DealMgr()->UpdateAccount(CViewTradeService::kService, c.state == 0));
    win::CModalScript script;
    script.Push(IDOK);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PAGE_QUERY, BN_CLICKED), 0);
    ASSERT_EQ(script.Requests().size(), 1u) << c.state;
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(c.text)) << c.state;
    EXPECT_EQ(page.queries, 0);
  }
}

TEST_F(AccountPageDlgTest, QueryButtonRunsThePagesQueryOnlyWhenVisibleWithAnAccount) {
  ASSERT_NO_FATAL_FAILURE(Open(kMixed));
  page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PAGE_QUERY, BN_CLICKED), 0);
  EXPECT_EQ(page.queries, 1);
  page.ShowWindow(SW_HIDE);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PAGE_QUERY, BN_CLICKED), 0);
  EXPECT_EQ(page.queries, 1);
}

TEST_F(AccountPageDlgTest, AccountSyncTakesOnlyTheSameIdAndType) {
  ASSERT_NO_FATAL_FAILURE(Open(kMixed));
  ASSERT_EQ(Selected(), "F1");
  // The account already selected: nothing, nothing posted.
  EXPECT_EQ(Sync(TestAccount(2, "F1"), 1), 1);
  PumpPosted();
  EXPECT_EQ(page.refreshes, 0);
  // The same id of another type is not taken.
  EXPECT_EQ(Sync(TestAccount(1, "f2"), 1), 1);
  EXPECT_EQ(Selected(), "F1");
  // The id without regard to case and the type: taken, and the page refreshes.
  EXPECT_EQ(Sync(TestAccount(2, "f2"), 1), 1);
  EXPECT_EQ(Selected(), "F2");
  PumpUntil([&] { return page.refreshes == 1; });
  EXPECT_EQ(page.refreshes, 1);
  // No id, another kind of sync, or sync off: not handled.
  EXPECT_EQ(Sync(TestAccount(2, ""), 1), 0);
  EXPECT_EQ(page.SendMessage(1335, 3, 0), 0);
  DealMgr()->GetTradeSetting()->m_bViewSyncAccID = FALSE;
  EXPECT_EQ(Sync(TestAccount(2, "F1"), 0), 0);
  EXPECT_EQ(Selected(), "F2");
}

TEST_F(AccountPageDlgTest, TradeStateNoticesCancelAndRefill) {
  ASSERT_NO_FATAL_FAILURE(Open(kMixed));
  auto* request = new CFakeRequest(1, 2);
  ITSObject* object = DealMgr()->GetTSObject();
  ASSERT_TRUE(page.SendPageRequest(object, request, page.GetSelectedAccount()));
  object->Release();
  ASSERT_TRUE(request->m_called);
  ASSERT_EQ(page.GetPendingRequest(), request);

  // 1: ignored; 2: refills only; 0: cancels the running request first.
  EXPECT_EQ(StateNotice("1 up"), 0);
  EXPECT_EQ(StateNotice("2 up"), 1);
  EXPECT_EQ(request->m_cancels, 0);
  EXPECT_EQ(page.GetPendingRequest(), request);
  request->AddRef();
  EXPECT_EQ(StateNotice("0 down"), 1);
  EXPECT_EQ(request->m_cancels, 1);
  EXPECT_EQ(page.GetPendingRequest(), nullptr);
  request->Release();
  EXPECT_EQ(StateNotice(""), 0);

  // A disconnection notice cancels, and the state check empties the combo.
  // Built as the login service sends it: 36 bytes, the id in the first 32, the flag at byte 32.
  auto conn = std::make_unique<char[]>(36);
  std::memset(conn.get(), 0, 36);
  std::strcpy(conn.get(), CViewTradeService::kService);
  trade.Object()->SetState(0);
  ASSERT_TRUE(DealMgr()->UpdateAccount(CViewTradeService::kService, 1));
  EXPECT_EQ(page.SendMessage(QOV_NOTIFY_MESSAGE, PAGE_NOTICE_CONNECTION,
                             reinterpret_cast<LPARAM>(conn.get())),
            1);
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(Selected(), "");
}

TEST_F(AccountPageDlgTest, OnePendingRequestAndItsCompletion) {
  ASSERT_NO_FATAL_FAILURE(Open(kMixed));
  ITSObject* object = DealMgr()->GetTSObject();
  // Refused: released, nothing held; no account: the same.
  auto* refused = new CFakeRequest(1, 1);
  refused->m_refuse = true;
  EXPECT_FALSE(page.SendPageRequest(object, refused, page.GetSelectedAccount()));
  EXPECT_FALSE(page.SendPageRequest(object, new CFakeRequest(1, 2), nullptr));
  EXPECT_EQ(page.GetPendingRequest(), nullptr);

  auto* first = new CFakeRequest(2, 1);
  ASSERT_TRUE(page.SendPageRequest(object, first, page.GetSelectedAccount()));
  EXPECT_EQ(first->m_notify.hWnd, page.GetSafeHwnd());
  EXPECT_EQ(first->m_notify.nMsg, NXP_REQUEST_DONE_MESSAGE);
  first->AddRef();
  auto* second = new CFakeRequest(2, 2);
  ASSERT_TRUE(page.SendPageRequest(object, second, page.GetSelectedAccount()));
  EXPECT_EQ(page.GetPendingRequest(), second);
  object->Release();

  // The replaced request's late completion is not the held one's: the button stays disabled.
  page.GetQueryButton().EnableWindow(FALSE);
  first->Complete(new CFakeResult(0, "", ""));
  PumpPosted();
  EXPECT_EQ(page.done, 0);
  EXPECT_FALSE(page.GetQueryButton().IsWindowEnabled());
  first->Release();

  // The answer is there: the page reads it, the button is enabled again, the request stays.
  page.GetQueryButton().EnableWindow(FALSE);
  second->Complete(new CFakeResult(0, "", ""));
  ASSERT_TRUE(PumpUntil([&] { return page.done == 1; }));
  EXPECT_TRUE(page.GetQueryButton().IsWindowEnabled());
  ITSResult* result = page.GetPendingResult();
  ASSERT_NE(result, nullptr);
  result->Release();
  // A finished request is not cancelled.
  page.CancelPendingRequest();
  EXPECT_EQ(page.GetPendingRequest(), second);
  EXPECT_EQ(second->m_cancels, 0);
}

TEST_F(AccountPageDlgTest, EnterAndEscLeaveThePageOpenAndKeysReachThePane) {
  ASSERT_NO_FATAL_FAILURE(Open(kMixed));
  page.SendMessage(WM_COMMAND, IDOK, 0);
  page.SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(::IsWindow(page.GetSafeHwnd()));
  EXPECT_TRUE(page.IsWindowVisible());

  pane.Clear();
  MSG f5{};
  f5.hwnd = page.GetAccountCombo().GetSafeHwnd();
  f5.message = WM_KEYDOWN;
  f5.wParam = VK_F5;
  EXPECT_FALSE(page.PreTranslateMessage(&f5));
  MSG f10 = f5;
  f10.message = WM_SYSKEYDOWN;
  f10.wParam = VK_F10;
  EXPECT_TRUE(page.PreTranslateMessage(&f10));
  ASSERT_EQ(pane.Count(QOM_RELOAD_DATA), 1);
  ASSERT_EQ(pane.Count(WM_COMMAND), 1);
}

TEST_F(AccountPageDlgTest, TheResultAreaFillsThePageUnderTheFirstRow) {
  ASSERT_NO_FATAL_FAILURE(Open(kMixed));
  page.MoveWindow(0, 0, 400, 300);
  CRect combo, result;
  page.GetAccountCombo().GetWindowRect(&combo);
  page.ScreenToClient(&combo);
  page.result.GetWindowRect(&result);
  page.ScreenToClient(&result);
  EXPECT_EQ(result.left, 0);
  EXPECT_EQ(result.right, 400);
  EXPECT_EQ(result.bottom, 300);
  EXPECT_GE(result.top, combo.bottom);
  EXPECT_LT(combo.left, 10);
  // A narrow page shrinks the combo (the button keeps its width); one too narrow even for
  // that leaves the row as it was.
  const int button = 60;
  page.MoveWindow(0, 0, 100, 300);
  page.GetAccountCombo().GetWindowRect(&combo);
  EXPECT_EQ(combo.Width(), 100 - button);
  page.MoveWindow(0, 0, 60, 300);
  page.GetAccountCombo().GetWindowRect(&combo);
  EXPECT_EQ(combo.Width(), 100 - button);
}

}  // namespace
