// The web-trade window, the login notice dialog and the HTML views' menu data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/news/HtmlMenuData.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/LoginNoticeDlg.h"
#include "qo/trade/WebTradeWnd.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/TradeSvcSettings.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

COrder MakeOrder(const char* symbol, int side, double price) {
  COrder order;
  order.m_strSymbol = symbol;
  order.m_nSide = side;
  order.m_dPrice = price;
  return order;
}

TEST(WebTradeOrderParams, SymbolUpToTheDotSideAndPriceInOrder) {
  struct Case {
    const char* name;
    COrder order;
    const char* params;
  };
  const Case cases[] = {
      {"sell", MakeOrder("2330.TW", NX_SIDE_SELL, 585.5), "&f=2330&g=S&h=0&i=585.50"},
      {"buy", MakeOrder("TXFA6", NX_SIDE_BUY, 17000), "&f=TXFA6&g=B&h=0&i=17000.00"},
      {"no side is a sell", MakeOrder("2603", NX_SIDE_NONE, 0.126), "&f=2603&g=S&h=0&i=0.13"},
      {"only the first dot", MakeOrder("0050.TW.X", NX_SIDE_BUY, 1), "&f=0050&g=B&h=0&i=1.00"},
      // A symbol text cannot add parameters of its own.
      {"encoded", MakeOrder("a&x=1", NX_SIDE_BUY, 1), "&f=a%26x%3D1&g=B&h=0&i=1.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildWebTradeOrderParams(c.order), c.params);
  }
}

TEST(HtmlMenuData, ResetAndExpandUrl) {
  CHtmlMenuData data;
  EXPECT_EQ(data.m_strFirstId, "-1");
  EXPECT_EQ(data.m_strSecondId, "-1");
  data.m_strFirstId = "3";
  data.m_strReplaceList = "x";
  data.m_strFifth = "y";
  data.Reset();
  EXPECT_EQ(data.m_strFirstId, "-1");
  EXPECT_TRUE(data.m_strReplaceList.empty());
  EXPECT_TRUE(data.m_strFifth.empty());

  struct Case {
    const char* name;
    const char* url;
    const char* list;
    const char* expanded;
  };
  const Case cases[] = {
      {"pair", "http://h/p?s=SYM&t=SYM", "SYM$2330", "http://h/p?s=2330&t=2330"},
      {"no dollar removes", "http://h/p?s=SYM&k=KEEP", "KEEP", "http://h/p?s=SYM&k="},
      {"three pieces remove", "http://h/aXbX", "X$1$2", "http://h/ab"},
      {"empty list", "http://h/SYM", "", "http://h/SYM"},
      {"items in order, empty ones dropped", "A-B", ",A$B,,B$C", "C-C"},
      {"a value holding its key", "K", "K$KK", "KK"},
      {"absent key", "http://h/", "Q$1", "http://h/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CHtmlMenuData::ExpandUrl(c.url, c.list), c.expanded);
  }
}

std::string ReadFolder(const std::filesystem::path& folder) {
  std::string text;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    text += ss.str();
  }
  return text;
}

class WebTradeWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    m_logs = QoTestScratch() / "web-trade-logs";
    std::filesystem::remove_all(m_logs);
    ASSERT_TRUE(QoLog().Open(m_logs.string().c_str(), "Qo", "QO", FALSE, TRUE));
    previous = DealMgr()->GetActServiceTSID();
    ASSERT_TRUE(DealMgr()->SetActService("WEBT"));
    setting = settings.Get("WEBT");
    ASSERT_NE(setting, nullptr);
    GetLoginInfo()->Name("user7");
    GetLoginInfo()->WebValue("B2");
  }
  void TearDown() override {
    if (wnd.GetSafeHwnd()) wnd.DestroyWindow();
    GetMgrQov()->SetState(CMgrQov::kNotConnected);
    if (!previous.empty()) DealMgr()->SetActService(previous);
    QoLog().Close();
    resources.Unload();
  }
  void Create() {
    ASSERT_TRUE(
        wnd.CreateEx(0, nullptr, "web", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  }
  std::string Url() { return wnd.GetHtmlWnd().GetShownUrl(); }
  std::string Logs() {
    QOLogFlush();
    return ReadFolder(m_logs);
  }

  CResourceLibrary resources;
  CScopedTradeSvcSettings settings;
  CTradeSvcSetting* setting = nullptr;
  std::string previous;
  std::filesystem::path m_logs;
  CWebTradeWnd wnd;
};

TEST_F(WebTradeWndTest, LoggedOutShowsTheLogoutPageElseTheBuiltInText) {
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_TRUE(Url().empty());
  EXPECT_EQ(wnd.GetHtmlWnd().GetShownHtml(), win::LoadStringText(47431));
  EXPECT_FALSE(wnd.GetHtmlWnd().GetShownHtml().empty());
  setting->SetActionValue(TRADESVC_ACTION_LOGOUT, "http://127.0.0.1:9/out.aspx");
  wnd.ShowLoggedOut();
  EXPECT_EQ(Url(), "http://127.0.0.1:9/out.aspx");
  // The HTML window follows the window's size.
  wnd.MoveWindow(0, 0, 320, 200);
  CRect rect;
  wnd.GetHtmlWnd().GetWindowRect(&rect);
  EXPECT_EQ(rect.Width(), 320);
  EXPECT_EQ(rect.Height(), 200);
}

TEST_F(WebTradeWndTest, RequeryAfterLoginOpensTheTradePageWithTheLoginValues) {
  setting->SetActionValue(TRADESVC_ACTION_TRADEBAR, "http://127.0.0.1:9/wt.aspx");
  ASSERT_NO_FATAL_FAILURE(Create());
  // Not logged in: the requery is ignored.
  wnd.SendMessage(QOT_REQUERY, 0, 0);
  EXPECT_TRUE(Url().empty());
  GetMgrQov()->SetState(2);
  // Another sender's requery changes nothing.
  wnd.SendMessage(QOT_REQUERY, 1, 0);
  EXPECT_TRUE(Url().empty());
  wnd.SendMessage(QOT_REQUERY, 0, 0);
  const std::string url = Url();
  EXPECT_EQ(url.rfind("http://127.0.0.1:9/wt.aspx?a=user7&b=B2&c=", 0), 0u) << url;
  EXPECT_NE(url.find("&d="), std::string::npos);
  EXPECT_NE(url.find("&e="), std::string::npos);
  EXPECT_EQ(url.find("&f="), std::string::npos);
  wnd.ShowLoggedOut();
  EXPECT_TRUE(Url().empty());
  wnd.OpenTradePage();
  EXPECT_EQ(Url().rfind("http://127.0.0.1:9/wt.aspx?a=user7", 0), 0u);
}

TEST_F(WebTradeWndTest, AnOrderOpensThePrefilledPageAndLogsNoLoginValue) {
  setting->SetActionValue(TRADESVC_ACTION_TRADEBAR, "http://127.0.0.1:9/wt.aspx");
  ASSERT_NO_FATAL_FAILURE(Create());
  const COrder order = MakeOrder("2330.TW", NX_SIDE_SELL, 585.5);
  // No login manager: nothing.
  wnd.OpenWithOrder(&order);
  EXPECT_TRUE(Url().empty());
  GetMgrQov()->SetState(2);
  wnd.OpenWithOrder(nullptr);
  EXPECT_TRUE(Url().empty());
  wnd.OpenWithOrder(&order);
  const std::string url = Url();
  EXPECT_EQ(url.rfind("http://127.0.0.1:9/wt.aspx?a=user7&b=B2&c=", 0), 0u) << url;
  const std::string tail = "&f=2330&g=S&h=0&i=585.50";
  ASSERT_GE(url.size(), tail.size());
  EXPECT_EQ(url.substr(url.size() - tail.size()), tail);
  const std::string logs = Logs();
  EXPECT_NE(logs.find("WebTrade: http://127.0.0.1:9/wt.aspx&f=2330&g=S&h=0&i=585.50"),
            std::string::npos)
      << logs;
  EXPECT_EQ(logs.find("user7"), std::string::npos) << logs;
  EXPECT_EQ(logs.find("&c="), std::string::npos) << logs;
}

TEST_F(WebTradeWndTest, WithoutATradeBarAddressAnOrderNeitherLogsNorNavigates) {
  ASSERT_NO_FATAL_FAILURE(Create());
  GetMgrQov()->SetState(2);
  const COrder order = MakeOrder("2330.TW", NX_SIDE_BUY, 10);
  wnd.OpenWithOrder(&order);
  wnd.OpenTradePage();
  wnd.SendMessage(QOT_REQUERY, 0, 0);
  EXPECT_TRUE(Url().empty());
  EXPECT_EQ(Logs().find("WebTrade:"), std::string::npos);
}

TEST_F(WebTradeWndTest, LoginNoticeDialogPutsTheMessageWindowOverItsPlaceholder) {
  CLoginNoticeDlg dlg;
  bool checked = false;
  win::CModalScript script([&](const win::ModalRequest& r) {
    EXPECT_EQ(r.resourceId, CLoginNoticeDlg::IDD);
    HWND place = ::GetDlgItem(r.window, CLoginNoticeDlg::kPlaceholderId);
    HWND html = ::GetDlgItem(r.window, CLoginNoticeDlg::kHtmlId);
    EXPECT_NE(place, nullptr);
    EXPECT_NE(html, nullptr);
    EXPECT_FALSE(::IsWindowVisible(place));
    EXPECT_TRUE(::IsWindowVisible(html));
    CRect a, b;
    ::GetWindowRect(place, &a);
    ::GetWindowRect(html, &b);
    EXPECT_EQ(a, b);
    checked = true;
    return IDOK;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(checked);
}

}  // namespace
