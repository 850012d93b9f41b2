// The Hong Kong information pages and the broker's signed web pages of the stock account: made by
// class name as the trade area's layouts name them. The personal information page shows the
// loopback broker's account document; the transaction and trade-rule pages open the service's
// addresses in the desktop's browser; the auction, custom gain-and-loss and day-trade holding
// pages build their site's address and log in with the password's code.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/TradeSrvObject.h"
#include "qo/report/RuvoViewHKPersonalInfo.h"
#include "qo/report/ViewRuvoHKQueryTrans.h"
#include "qo/report/ViewRuvoStockWebPages.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/session/UidMgr.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeSetting.h"
#include "support/ResourceLibrary.h"
#include "support/TradeSvcSettings.h"
#include "support/UiTest.h"
#include "win/UrlLaunch.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

// Makes a view from its registered class name and returns null when the name is unknown, the
// object is not a V or the window cannot be made, so a caller has to check the result. The view
// becomes a child of host at 0, 0 with the given size and stays hidden until it is shown. The
// tests end such a view with DestroyWindow and do not delete it.
template <class V>
V* CreateByName(const char* name, CWnd* host, int cx = 700, int cy = 400) {
  CRuntimeClass* cls = CRuntimeClass::FromName(name);
  if (!cls) return nullptr;
  auto* view = dynamic_cast<V*>(cls->CreateObject());
  if (!view) return nullptr;
  if (!view->Create(nullptr, "", WS_CHILD, CRect(0, 0, cx, cy), host, AFX_IDW_PANE_FIRST,
                    nullptr)) {
    delete view;
    return nullptr;
  }
  return view;
}

// The list is a function-local static, so it lasts as long as the process and is shared by the
// tests. A fixture that counts launches has to clear it first, as HKWebPagesTest::SetUp does.
std::vector<std::string>& LaunchedUrls() {
  static std::vector<std::string> urls;
  return urls;
}

// Stands in for the browser while it is installed as the launch hook: it keeps the address in the
// order of arrival and reports success.
bool RecordLaunch(const std::string& url) {
  LaunchedUrls().push_back(url);
  return true;
}

// ---- Rules ----

TEST(HKInfoRulesTest, TheDocumentLosesEveryWrapperAndALeadingQuestionMark) {
  const struct {
    const char* answer;
    const char* html;
  } cases[] = {
      {"<Info><Data><![CDATA[<p>a</p>]]></Data></Info>", "<p>a</p>"},
      {"<Info><Data><![CDATA[?<p>a</p>]]></Data></Info>", "<p>a</p>"},
      {"<Info><Data><![CDATA[<p>a</p>]]></Data></Info><Info><Data><![CDATA[<p>b</p>]]></Data></Info>",
       "<p>a</p><p>b</p>"},
      {"<p>no wrapper</p>", "<p>no wrapper</p>"},
      {"??x", "?x"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HKPersonalInfoHtml(c.answer), c.html) << c.answer;
}

// The address is the format with the identity filled in, followed by the account text after the
// last '#' without its braces. "P###x#{G-1}" is cut to "{G-1}" and then to "G-1"; "{77}" has no
// hash, so the whole text is taken and gives "77". When the format is refused or empty, the
// account text stands alone, as in "1".
TEST(HKInfoRulesTest, TheAccountPageTakesTheIdentityAndTheAccountTextAfterItsLastHash) {
  const struct {
    const char* format;
    const char* account;
    const char* url;
  } cases[] = {
      {"https://hk.test/act?id=%s&a=", "A#{123}", "https://hk.test/act?id=ID9&a=123"},
      {"https://hk.test/act?id=%s&a=", "P###x#{G-1}", "https://hk.test/act?id=ID9&a=G-1"},
      {"https://hk.test/act?id=%s&a=", "{77}", "https://hk.test/act?id=ID9&a=77"},
      // A format that would read more than its one text gives no front part.
      {"https://hk.test/act?n=%d&a=", "A#1", "1"},
      {"", "A#1", "1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildHKAccountPageUrl(c.format, "ID9", c.account), c.url) << c.account;
  // The identity goes in encoded: it cannot add parameters.
  EXPECT_EQ(BuildHKAccountPageUrl("https://h/?i=%s&a=", "x&y=1", "A#1"), "https://h/?i=x%26y%3D1&a=1");
}

// ---- The personal information page against the loopback broker ----

class HKPersonalInfoTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  // The host goes first, and a child view still open after a failed assertion goes with it while
  // the service and the resources are there. The reverse order would leave such a view to close
  // over a stopped service.
  void TearDown() override {
    host.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
};

TEST_F(HKPersonalInfoTest, TheQueryShowsTheAccountsDocumentUntilTheServiceGoes) {
  // The broker is given the same login id and password constants that the page's query relies on,
  // so the account at index 0 of the combo is one the broker knows.
  tsbroker::CBrokerOptions options;
  options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
  ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(
      {TestAccount(3, CViewTradeService::kLoginId), TestAccount(3, "B000001"),
       TestAccount(1, "F000001")}));
  ITradeSrvObject* connector = NXPGetTradeSrvObject();
  ASSERT_NE(connector, nullptr);
  // The flag is added to the ones just read, so the others keep their values.
  int flags = 0;
  connector->GetMarketFlags(&flags);
  connector->SetMarketFlags(flags | 16);
  ASSERT_TRUE(host.CreateTop(0, 0, 900, 500, WS_POPUP | WS_VISIBLE));
  auto* view = CreateByName<CRuvoViewHKPersonalInfo>("CRuvoViewHKPersonalInfo", &host, 880, 480);
  ASSERT_NE(view, nullptr);
  // The type is set before the initial update and the service is announced after it; the account
  // combo is examined only after both.
  view->SetViewType(0);
  view->ShowWindow(SW_SHOW);
  host.m_hCurrent = view->m_hWnd;
  view->SendMessage(WM_INITIALUPDATE);
  view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  ASSERT_EQ(view->GetAccountCombo()->GetCount(), 2) << "the Hong Kong accounts only";
  view->GetAccountCombo()->SetCurSel(0);
  // The button is not expected to be enabled at once: messages are pumped until it is, because the
  // query must not be pressed earlier.
  ASSERT_TRUE(PumpUntil([&] { return view->GetQueryButton()->IsWindowEnabled(); }));
  // Sends what a real press would send to the parent: the control id in the low word, BN_CLICKED
  // in the high word and the button's window as lParam. SendMessage returns before the broker's
  // answer is in, so the caller has to pump for the result.
  auto query = [&] {
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CRuvoViewHKPersonalInfo::kQueryId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetQueryButton()->m_hWnd));
  };
  query();
  // Both conditions matter: the login id in the document shows that the answer is this account's,
  // and the enabled button shows that the query is over and another could start.
  ASSERT_TRUE(PumpUntil([&] {
    return view->GetShownHtml().find(CViewTradeService::kLoginId) != std::string::npos &&
           view->GetQueryButton()->IsWindowEnabled();
  })) << view->GetAnswerText();
  const std::string shown = view->GetShownHtml();
  // rfind with position 0 can match only at the start, so this is a test of the first characters.
  EXPECT_EQ(shown.rfind("<html>", 0), 0u) << "the wrapper is gone: " << shown;
  EXPECT_EQ(shown.find("CDATA"), std::string::npos) << shown;
  // The raw answer is kept beside the shown document: GetAnswerText still has the wrapper that
  // GetShownHtml has lost.
  EXPECT_EQ(view->GetAnswerText().rfind("<Info><Data><![CDATA[", 0), 0u) << view->GetAnswerText();

  // Another account chosen: the document stays until the next query.
  view->GetAccountCombo()->SetCurSel(1);
  // SetCurSel does not notify the parent, so the selection message a user would cause is sent by
  // hand. Without it the view would not learn of the change and the check below would prove
  // nothing.
  view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_ACCOUNT_COMBO, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(view->GetAccountCombo()->m_hWnd));
  PumpPosted();
  EXPECT_EQ(view->GetShownHtml(), shown);

  // Losing the service clears the document within the call itself; nothing is pumped before the
  // check.
  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(view->GetShownHtml(), "");
  view->DestroyWindow();
}

// ---- The transaction and trade-rule pages ----

class HKWebPagesTest : public UiTest {
 protected:
  // Configure stores settings under this id and Open gives it to the view, so both have to use the
  // same number. The transaction page also reads the entry of the next id for its second page.
  static constexpr unsigned kViewId = 5862;
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    // These two fields end up in the account page's address: the identity number replaces the %s,
    // and the trade key is cut after its last hash and loses its braces, so "H1###{9F00}" becomes
    // "9F00".
    NXP_ACCOUNT_RECORD hk = TestAccount(3, "H1");
    std::strcpy(hk.szTradeKey, "H1###{9F00}");
    std::strcpy(hk.szIDNO, "A123456789");
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({hk, TestAccount(1, "F1")}));
    ASSERT_TRUE(host.CreateTop(0, 0, 700, 500, WS_POPUP | WS_VISIBLE));
    // The list is emptied before the hook is set, so that launches of an earlier test are not
    // counted. From here to TearDown the addresses go to RecordLaunch.
    LaunchedUrls().clear();
    win::SetUrlLaunchHook(&RecordLaunch);
  }
  void TearDown() override {
    // The hook is process-wide, so it is taken out here, or later tests would go on recording.
    win::SetUrlLaunchHook(nullptr);
    host.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  // Stores an entry of the service's settings: url is a plain address, page a format that takes
  // the identity. It must run before Open when a page reads its address at the initial update, as
  // the trade-rule page does.
  void Configure(unsigned id, const std::string& url, const std::string& page) {
    ViewSetting info;
    info.url = url;
    info.page = page;
    settings.Get(CViewTradeService::kService)->SetViewSetting(id, info);
  }
  // The view id is set before WM_INITIALUPDATE because a page may look up its address during that
  // message. The service is announced last. Returns null when the view cannot be made.
  template <class V>
  V* Open(const char* name) {
    auto* view = CreateByName<V>(name, &host);
    if (!view) return nullptr;
    view->SetViewId(kViewId);
    view->SetViewType(0);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    view->SendMessage(WM_INITIALUPDATE);
    view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
    return view;
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CScopedTradeSvcSettings settings;
  CTestQotHost host;
};

TEST_F(HKWebPagesTest, TheTransactionPagesButtonsOpenTheServicesAddresses) {
  // The account button uses the page format of the first entry, the first-page button the url of
  // the same entry, and the second-page button the url of the entry one id higher.
  Configure(kViewId, "https://hk.test/first", "https://hk.test/act?id=%s&acc=");
  Configure(kViewId + 1, "https://hk.test/second", "");
  auto* view = Open<CViewRuvoHKQueryTrans>("CViewRuvoHKQueryTrans");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetTitle(), win::LoadStringText(CViewRuvoHKQueryTrans::kTitle));
  EXPECT_FALSE(view->GetTitle().empty());
  ASSERT_EQ(view->GetAccountCombo()->GetCount(), 1) << "stock and Hong Kong accounts only";
  EXPECT_EQ(view->GetDlgItem(IDC_VIEW_REPORT), nullptr) << "no grid";
  view->GetAccountCombo()->SetCurSel(0);
  const struct {
    UINT button;
    const char* url;
  } clicks[] = {{CViewRuvoHKQueryTrans::kQueryId, "https://hk.test/act?id=A123456789&acc=9F00"},
                {CViewRuvoHKQueryTrans::kFirstPageId, "https://hk.test/first"},
                {CViewRuvoHKQueryTrans::kSecondPageId, "https://hk.test/second"}};
  for (const auto& c : clicks) {
    CXTButton* button = view->GetPageButton(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    EXPECT_TRUE(button->IsWindowVisible());
    view->SendMessage(WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED),
                      reinterpret_cast<LPARAM>(button->m_hWnd));
  }
  // One launch for each press, in the order of the presses, so the table can be compared by index.
  ASSERT_EQ(LaunchedUrls().size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(LaunchedUrls()[i], clicks[i].url);

  // A disabled account button, or no account chosen, opens nothing.
  view->SetQueryUiState(FALSE);
  EXPECT_EQ(view->OpenAccountPage(), "");
  // The button is enabled again first, so the empty result that follows comes from the missing
  // selection alone.
  view->SetQueryUiState(TRUE);
  view->GetAccountCombo()->SetCurSel(-1);
  EXPECT_EQ(view->OpenAccountPage(), "");
  EXPECT_EQ(LaunchedUrls().size(), 3u);
  view->DestroyWindow();
}

TEST_F(HKWebPagesTest, TheTradeRulePageOpensAtEveryInitialUpdateAndNothingWithoutASetting) {
  Configure(kViewId, "https://hk.test/rules", "");
  auto* view = Open<CViewRuvoHKTradeRule>("CViewRuvoHKTradeRule");
  ASSERT_NE(view, nullptr);
  // Open has already sent one initial update, so this is the second and the list holds two
  // launches.
  view->SendMessage(WM_INITIALUPDATE);
  ASSERT_EQ(LaunchedUrls().size(), 2u) << "opened again when shown again";
  EXPECT_EQ(LaunchedUrls()[1], "https://hk.test/rules");

  // Without the service's entry the address is empty, which the browser layer does not open.
  view->SetViewId(kViewId + 7);
  // The setting is looked up again at each update: with an id that has no entry, the last opened
  // address becomes empty and does not keep the rules page from before.
  view->SendMessage(WM_INITIALUPDATE);
  EXPECT_EQ(view->GetLastOpened(), "");
  EXPECT_EQ(LaunchedUrls().size(), 2u);
  view->DestroyWindow();
}

// ---- The stock account's signed web pages ----

class StockWebPagesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    // The identity number becomes the i value of the built-in address and the key's text after its
    // last hash the t value: "PRE###12345" gives t=12345.
    NXP_ACCOUNT_RECORD a = TestAccount(1, "S1");
    std::strcpy(a.szTradeKey, "PRE###12345");
    std::strcpy(a.szIDNO, "A123456789");
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({a, TestAccount(3, "H1")}));
    // The uid manager is shared by the process, so the service added here is cleared again in
    // TearDown.
    GetUidMgrArray().AddTradeService(CViewTradeService::kService);
    ASSERT_TRUE(host.CreateTop(0, 0, 700, 500, WS_POPUP | WS_VISIBLE));
  }
  void TearDown() override {
    host.DestroyWindow();
    trade.Stop();
    GetUidMgrArray().ClearTradeService(CViewTradeService::kService, TRUE);
  }
  // Serves the three pages alike, because each of them can be cast to
  // CViewRuvoRealTimeStockGainLoss. The account is chosen after the initial update; a query takes
  // its identity and key from that account.
  CViewRuvoRealTimeStockGainLoss* Open(const char* name) {
    auto* view = CreateByName<CViewRuvoRealTimeStockGainLoss>(name, &host, 600, 400);
    if (!view) return nullptr;
    view->SendMessage(WM_INITIALUPDATE);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    view->GetAccountCombo()->SetCurSel(0);
    return view;
  }
  // The command is handled inside SendMessage, so the new address can be read as soon as it
  // returns.
  std::string Query(CViewRuvoRealTimeStockGainLoss* view) {
    view->SendMessage(WM_COMMAND, MAKEWPARAM(743, BN_CLICKED), 0);
    return view->GetAddress();
  }

  CViewTradeService trade;
  CTestQotHost host;
};

TEST_F(StockWebPagesTest, EachPageOpensItsSitesPathWithAFreshRequestIdAndThePasswordsCode) {
  CLoginInfo* login = GetLoginInfo();
  ASSERT_NE(login, nullptr);
  // The login object is shared by the process, so a copy is kept and written back after the last
  // page.
  const CLoginInfo saved = *login;
  login->Name("user1");
  login->Password("secret1");
  const struct {
    const char* cls;
    const char* path;
    // Tells whether the page takes over the account of the last order; of these three pages only
    // the auction does.
    BOOL follows;
  } pages[] = {
      {"CViewRuvoStockAuction",
       "/TSWeb/loginForOutside.asp?i=A123456789&t=12345&m=", TRUE},
      {"CViewRuvoStockCustomGainLoss", "/Assets/list.asp?i=A123456789&t=12345&m=", FALSE},
      {"CViewRuvoStockDayTradeHolding", "/DayTrade/list.asp?i=A123456789&t=12345&m=", FALSE}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.cls);
    auto* view = Open(page.cls);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetAccountCombo()->GetCount(), 1) << "kinds 0, 1 and 4 only";
    EXPECT_EQ(view->FollowLastTradeAccount(), page.follows);
    EXPECT_EQ(view->GetLoginCodeText(), "secret1");
    view->SetOutsideLoginHost("site.test");
    const std::string head = std::string("https://site.test") + page.path;
    const std::string first = Query(view);
    ASSERT_EQ(first.rfind(head, 0), 0u) << first;
    // The request id is the last value of the address: 36 characters, that is 32 hex digits and
    // four hyphens, without the braces GUIDs are often written in.
    const std::string guid = first.substr(head.size(), 36);
    EXPECT_EQ(guid.size(), 36u);
    EXPECT_EQ(guid.find_first_of("{}"), std::string::npos);
    const std::string second = Query(view);
    EXPECT_NE(second, first) << "every query makes a new request id";
    view->DestroyWindow();
  }
  *login = saved;
}

TEST_F(StockWebPagesTest, TheServicesFormatForTheViewComesBeforeTheBuiltInOne) {
  CScopedTradeSvcSettings settings;
  ViewSetting info;
  info.url = "https://own.test/d?t=%s&i=%s&m=%s";
  settings.Get(CViewTradeService::kService)->SetViewSetting(5834, info);
  auto* view = Open("CViewRuvoStockDayTradeHolding");
  ASSERT_NE(view, nullptr);
  // The id is set after the view has been opened and the service's format is still used, so the
  // format is chosen at the query and not at the initial update. The host set below then has no
  // part in the address.
  view->SetViewId(5834);
  view->SetOutsideLoginHost("site.test");
  // The same three values in the same order, whatever the format names them.
  EXPECT_EQ(Query(view).rfind("https://own.test/d?t=A123456789&i=12345&m=", 0), 0u)
      << view->GetAddress();
  view->DestroyWindow();
}

TEST_F(StockWebPagesTest, OnlyTheAuctionPageShownAgainTakesTheLastOrdersAccount) {
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, "S1"), TestAccount(1, "S2")}));
  CTradePriceSetting* setting = DealMgr()->GetTradeSetting();
  ASSERT_NE(setting, nullptr);
  // The switch and the last order's account outlive the views, so both are read here and put back
  // at the end.
  const BOOL sync = setting->GetViewSyncAccID();
  const std::string last = CDealMgr::strAccLastTradeID;
  // With S1 at index 0 and S2 at index 1, a selected value of 1 means that the page followed the
  // last order. It needs both the switch and a page that follows: the auction with the switch off
  // and the gain-and-loss page with it on stay at 0.
  const struct {
    const char* cls;
    BOOL syncOn;
    int selected;
  } cases[] = {{"CViewRuvoStockAuction", TRUE, 1},
               {"CViewRuvoStockAuction", FALSE, 0},
               {"CViewRuvoStockCustomGainLoss", TRUE, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls);
    setting->SetViewSyncAccID(c.syncOn);
    auto* view = Open(c.cls);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetAccountCombo()->GetCount(), 2);
    // Open has sent one initial update already, and in later rounds S2 may be set by then. Going
    // back to index 0 makes the result depend only on the update sent below.
    view->GetAccountCombo()->SetCurSel(0);
    CDealMgr::strAccLastTradeID = "S2";
    view->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(view->GetAccountCombo()->GetCurSel(), c.selected) << c.syncOn;
    view->DestroyWindow();
  }
  setting->SetViewSyncAccID(sync);
  CDealMgr::strAccLastTradeID = last;
}

}  // namespace
