// The futures and options privilege page: the items from the service's settings, the query of
// the chosen item (none without an item or with a code too long; the proxy answers 8003 today
// and the HTML window stays hidden) and an answer's HTML shown.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "support/TradeSvcSettings.h"
#include "qo/report/QuickFutOptPrivilegeDlg.h"
#include "qoTrade/DealMgr.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

using Items = std::vector<std::pair<std::string, std::string>>;

class CFakePrivilege : public ITSResultTFXQueryPrivilege {
 public:
  explicit CFakePrivilege(std::string html) : m_html(std::move(html)) {}
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  // The pointer belongs to m_html and lasts as long as the object, so a caller must hold its
  // reference while it uses the text.
  LPCSTR GetText() override { return m_html.c_str(); }

 private:
  std::atomic<ULONG> m_refs{1};
  std::string m_html;
};

class CFakePrivilegeResult : public CFakeResult {
 public:
  explicit CFakePrivilegeResult(std::string html)
      : CFakeResult(0, "", ""), m_html(std::move(html)) {}
  // Each request for the privilege kind returns a new object whose single reference passes to the
  // caller; other kinds give null and E_FAIL.
  HRESULT GetTypedResult(int kind, ITSUnknown** result) override {
    *result = kind == NXP_RESULT_TFX_PRIVILEGE ? new CFakePrivilege(m_html) : nullptr;
    return *result ? S_OK : E_FAIL;
  }

 private:
  std::string m_html;
};

TEST(QuickFutOptPrivilegeItemsTest, CodesWithoutATextTakeTheirMappedName) {
  const std::map<std::string, std::string> names = {{"B", "Bee"}, {"C", "Sea"}, {"D", ""}};
  // An unknown code comes back as itself, while a known code may map to an empty name; the two
  // lead to different outcomes below.
  auto map = [&](const std::string& code) {
    auto it = names.find(code);
    return it == names.end() ? code : it->second;
  };
  // "B=" and a bare "C" both count as having no text and take the mapped name. "D" maps to an
  // empty name and is dropped, "E" is unknown and shows its own code, and "F=a=b" is split at the
  // first equals sign, which leaves "a=b" as the text.
  struct Case {
    const char* text;
    Items items;
  } cases[] = {
      {"A=x,B=,C", {{"A", "x"}, {"B", "Bee"}, {"C", "Sea"}}},
      {"D,E", {{"E", "E"}}},
      {"F=a=b", {{"F", "a=b"}}},
      {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CQuickFutOptPrivilegeDlg::ParseItems(c.text, map), c.items) << c.text;
}

TEST(QuickFutOptPrivilegeItemsTest, TheRequestCarriesAtMostFiveCharacters) {
  NXP_TFX_QUERYPrivilege_INFO info;
  EXPECT_FALSE(CFutOptPrivilegeQuery::MakeRequestInfo("", info));
  EXPECT_FALSE(CFutOptPrivilegeQuery::MakeRequestInfo("ABCDEF", info));
  // Five characters are the limit and a longer code is refused, not cut: "ABCDEF" fails, "ABCDE"
  // passes. The fields of info are read only after this success.
  ASSERT_TRUE(CFutOptPrivilegeQuery::MakeRequestInfo("ABCDE", info));
  EXPECT_EQ(std::string(info.szItem), "ABCDE");
  // The byte after the fifth character must be zero, so a code of full length is still a
  // terminated string.
  EXPECT_EQ(info.szItem[5], '\0');
  // The date is a number in year, month, day order, so a plain comparison tells that it was filled
  // in with a day after the start of 2000.
  EXPECT_GT(info.nDate, 20000101);
}

class QuickFutOptPrivilegeDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    ASSERT_TRUE(pane.CreateTop(0, 0, 600, 400, WS_POPUP | WS_VISIBLE));
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, "S1"), TestAccount(2, "F1")}));
  }
  void TearDown() override {
    // The page is a plain member, so its window is destroyed here by hand, before the pane that
    // hosts it.
    if (page.GetSafeHwnd()) page.DestroyWindow();
    pane.DestroyWindow();
    trade.Stop();
    // Removed after the service has stopped, so the replaced settings stay in place for as long as
    // it runs.
    settings.reset();
    resources.Unload();
  }
  void Open(const std::string& items) {
    // An empty string installs nothing and also clears nothing: items set by an earlier Open in
    // the same test would still be there.
    if (!items.empty()) {
      if (!settings) settings = std::make_unique<CScopedTradeSvcSettings>();
      ViewSetting info;
      // The item list travels in the page field of the view setting. It has to be stored before
      // Create below, or the page would open without it.
      info.page = items;
      settings->Get(CViewTradeService::kService)->SetViewSetting(PRIVILEGE_ITEMS_INFO, info);
    }
    ASSERT_EQ(page.Create(&pane, 1), TRUE);
    page.ShowWindow(SW_SHOW);
    page.MoveWindow(0, 0, 500, 300);
  }
  void Press() { page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PAGE_QUERY, BN_CLICKED), 0); }

  CResourceLibrary resources;
  std::unique_ptr<CScopedTradeSvcSettings> settings;  // installed by Open
  CViewTradeService trade;
  CRecordingWnd pane{"pane"};
  CQuickFutOptPrivilegeDlg page;
};

TEST_F(QuickFutOptPrivilegeDlgTest, ItemsFromTheSettingsAndTheFirstSelected) {
  ASSERT_NO_FATAL_FAILURE(Open("OPT=Options,FUT=Futures"));
  EXPECT_EQ(page.GetItems(), (Items{{"OPT", "Options"}, {"FUT", "Futures"}}));
  EXPECT_EQ(page.GetItemCombo().GetCurSel(), 0);
  // The combo holds the futures account alone; "S1", of type 1, is left out.
  EXPECT_EQ(page.GetAccountCombo().GetCount(), 1);
  EXPECT_FALSE(page.GetHtmlWnd().IsWindowVisible());
}

TEST_F(QuickFutOptPrivilegeDlgTest, NoItemOrACodeTooLongSendsNothing) {
  // The empty case has to come first, because Open leaves settings from an earlier call in place.
  // "LONGER" has six characters, one more than a request can carry.
  for (const char* items : {"", "LONGER=Six characters"}) {
    if (page.GetSafeHwnd()) page.DestroyWindow();
    ASSERT_NO_FATAL_FAILURE(Open(items));
    Press();
    EXPECT_EQ(page.GetPendingRequest(), nullptr) << items;
    // With nothing sent no answer will come to enable the button again, so it must not have been
    // disabled.
    EXPECT_TRUE(page.GetQueryButton().IsWindowEnabled()) << items;
  }
}

TEST_F(QuickFutOptPrivilegeDlgTest, TheProxysRefusalLeavesTheHtmlHiddenAndAnAnswerShows) {
  ASSERT_NO_FATAL_FAILURE(Open("OPT=Options"));
  Press();
  ASSERT_NE(page.GetPendingRequest(), nullptr);
  // The query took the code, "OPT", and not the text "Options" that goes with it.
  EXPECT_EQ(page.GetQuery()->GetItemCode(), "OPT");
  ASSERT_TRUE(PumpUntil([&] { return page.GetQueryButton().IsWindowEnabled() == TRUE; }));
  ITSResult* result = page.GetPendingResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetResultCode(), NXP_RESULT_NOT_SUPPORTED);
  // Gives back the reference that GetPendingResult returned.
  result->Release();
  EXPECT_FALSE(page.GetHtmlWnd().IsWindowVisible());

  auto* request = new CFakeRequest(3, 33);
  ITSObject* object = DealMgr()->GetTSObject();
  ASSERT_TRUE(page.SendPageRequest(object, request, page.GetSelectedAccount()));
  object->Release();
  // Makes the wait below depend on the answer; an enabled button would end it before the HTML had
  // arrived.
  page.GetQueryButton().EnableWindow(FALSE);
  request->Complete(new CFakePrivilegeResult("<p>allowed</p>"));
  ASSERT_TRUE(PumpUntil([&] { return page.GetQueryButton().IsWindowEnabled() == TRUE; }));
  // The query holds on to the answer after the request is done, so its text can still be read
  // here.
  ASSERT_NE(page.GetQuery()->GetAnswer(), nullptr);
  EXPECT_STREQ(page.GetQuery()->GetAnswer()->GetText(), "<p>allowed</p>");
  EXPECT_TRUE(page.GetHtmlWnd().IsWindowVisible());
  CRect html;
  page.GetHtmlWnd().GetWindowRect(&html);
  page.ScreenToClient(&html);
  // Once shown, the HTML window reaches the right and bottom edges of the 500 by 300 page.
  EXPECT_EQ(html.right, 500);
  EXPECT_EQ(html.bottom, 300);
}

}  // namespace
