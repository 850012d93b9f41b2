// The web application page: its login address, and the steps that stop it with a word to the
// user and open nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/report/RuvoViewWebPanApply.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

std::vector<std::string> g_webApplyOpened;
BOOL RecordWebApplyOpen(const std::string& url) {
  g_webApplyOpened.push_back(url);
  return TRUE;
}

TEST(WebApplyAddressTest, TheValuesGoInOrderEncodedWithTheFixedLinkAndSource) {
  const std::string format = BuiltInWebApplyFormat("web.test");
  EXPECT_EQ(BuiltInWebApplyFormat(""), "");
  WEB_APPLY_VALUES v{"U1", "12345", "{G}", "1", "C&D"};
  EXPECT_EQ(BuildWebApplyAddress(format, v),
            "https://web.test/TSWeb/loginForOutside.asp?i=U1&t=12345&m=%7BG%7D&CAStatus=1&"
            "CApath=&CertID=C%26D&linkName=withdrawAll&Source=N");
  // A configured format takes the values in the same order.
  EXPECT_EQ(BuildWebApplyAddress("x?a=%s&b=%s", v), "x?a=U1&b=12345");
}

class RuvoViewWebPanApplyTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    ASSERT_TRUE(host.CreateTop(0, 0, 700, 500, WS_POPUP | WS_VISIBLE));
    g_webApplyOpened.clear();
  }
  void TearDown() override {
    host.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  // The page as a layout opens it; the message boxes it shows.
  std::vector<std::string> Open(const std::string& site = "web.test") {
    std::vector<std::string> boxes;
    win::CModalScript script([&boxes](const win::ModalRequest& r) {
      boxes.push_back(r.text);
      return IDOK;
    });
    auto* view = new CRuvoViewWebPanApply;
    view->SetOpener(&RecordWebApplyOpen);
    view->SetOutsideLoginHost(site);
    last = view;
    EXPECT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 600, 400), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SendMessage(WM_INITIALUPDATE);
    return boxes;
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
  CRuvoViewWebPanApply* last = nullptr;
};

TEST_F(RuvoViewWebPanApplyTest, AStepThatFailsIsToldAndOpensNothing) {
  // Stock accounts only: no futures account to apply for.
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(QOV_ACC_STOCK, "S1")}));
  EXPECT_EQ(Open(), std::vector<std::string>{win::LoadStringText(57609)});
  // A futures account, but the service holds no certificate data.
  NXP_ACCOUNT_RECORD f = TestAccount(QOV_ACC_FUTOPT, "F1");
  std::strcpy(f.szTradeKey, "PRE###778");
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(QOV_ACC_STOCK, "S1"), f}));
  EXPECT_EQ(Open(), std::vector<std::string>{"Get CA info error!!"});
  EXPECT_TRUE(g_webApplyOpened.empty());
}

TEST_F(RuvoViewWebPanApplyTest, WithoutASiteThePageSaysSoAndAsksForNoCertificate) {
  NXP_ACCOUNT_RECORD f = TestAccount(QOV_ACC_FUTOPT, "F1");
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({f}));
  EXPECT_TRUE(Open("").empty());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetMessageWnd().GetShownHtml(), win::LoadStringText(67207));
  EXPECT_TRUE(g_webApplyOpened.empty());
}

}  // namespace
