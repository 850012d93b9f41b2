/*
 * Drives the quick-watch page inside a real tick child window and pane, counting page writes
 * instead of rendering them. The fixture loads the menu rights that decide whether a symbol type
 * gets the page, then creates the host in the pane and the page in the host. The tests set the
 * pane's key, its block 15 or the font size, and read back the HTML and style the page builds from
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TickTestPane.h"
#include "qo/document/MenuRights.h"
#include "qo/tick/TickQuickWatchWnd.h"
#include "win/Module.h"

namespace {

using tick_test::TickWindowTest;

// The attribute page with the texts it shows written down instead of starting the browser
// engine.
class CRecordingAttrPage : public CTickBaseAttrHtmlWnd {
 public:
  int pages = 0;

 protected:
  void PutPageText(const std::string&) override { ++pages; }
};

// A tick child holding the page, as the quick-watch window does.
class CAttrHostChild : public CTickChildWnd {
 public:
  std::vector<CPoint> clicks;

 protected:
  void OnLButtonDown(UINT, CPoint point) override { clicks.push_back(point); }
};

class TickQuickWatchWndTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    // Symbol type 1 is the one the stock keys use; 27 must be in its list for the page to show,
    // and no other type has an entry.
    LoadRights("<TickMode SymbolType=\"1\">27</TickMode>");
    m_host.SetParentPane(&m_pane);
    ASSERT_TRUE(
        m_host.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 20, 310, 220), &m_pane, 1));
    ASSERT_TRUE(m_page.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(5, 5, 200, 150), &m_host,
                              CQuickWatchWnd::kHostedId));
    // Counting starts here, so writes made while the window was created don't enter the tests'
    // totals.
    m_page.pages = 0;
  }
  void TearDown() override {
    // TearDown runs even after a failed assertion in SetUp, so the host may have no window.
    // Destroying it takes the page's child window along.
    if (m_host.GetSafeHwnd()) m_host.DestroyWindow();
    // The rights are reached through a shared accessor, so modes left loaded would carry over into
    // later tests.
    GetMenuRights()->LoadFromText("<Configuration/>", FALSE);
    TickWindowTest::TearDown();
  }
  static void LoadRights(const std::string& modes) {
    ASSERT_TRUE(GetMenuRights()->LoadFromText(
        "<Configuration><SymbolTickMode>" + modes + "</SymbolTickMode></Configuration>", FALSE));
  }

  CAttrHostChild m_host;
  CRecordingAttrPage m_page;
};

TEST_F(TickQuickWatchWndTest, ServedSymbolShowsTheEngineBlockInThePage) {
  m_pane.m_pKey->SetDBBlock(15, "<body><table><tr><td>2330</td></tr></table></body>");
  ASSERT_TRUE(m_page.InitControl());
  const std::string& html = m_page.GetShownHtml();
  EXPECT_EQ(html.rfind("<html><head>", 0), 0u);
  EXPECT_NE(html.find("</head><body><table><tr><td>2330</td></tr></table></body></html>"),
            std::string::npos);
  EXPECT_EQ(m_page.pages, 2) << "the empty page first, then the block's";

  m_page.Reload();
  std::string body;
  EXPECT_FALSE(m_page.GetPageBody(body)) << "the reload drops the block";
  EXPECT_NE(m_page.GetShownHtml().find("<body></body>"), std::string::npos);
}

TEST_F(TickQuickWatchWndTest, EmptyBlockLeavesTheEmptyBody) {
  ASSERT_TRUE(m_page.InitControl());
  EXPECT_EQ(m_page.pages, 1);
  EXPECT_NE(m_page.GetShownHtml().find("</head><body></body></html>"), std::string::npos);
}

TEST_F(TickQuickWatchWndTest, SymbolTypeWithoutThePageShowsTheNotice) {
  m_pane.m_pKey = std::make_unique<CStockKey>("TXF.TF", 2, 0);
  m_pane.m_pKey->SetDBBlock(15, "<body>never shown</body>");
  std::string body;
  // A false return still fills the body, here with the notice, although block 15 holds data.
  EXPECT_FALSE(m_page.GetPageBody(body));
  EXPECT_EQ(body, "<body><P class=\"t10\">" + win::LoadStringText(42068) + "</P></body>");
  m_page.LoadPage();
  EXPECT_NE(m_page.GetShownHtml().find("class=\"t10\""), std::string::npos);
  EXPECT_EQ(m_page.GetShownHtml().find("never shown"), std::string::npos);

  // Rights that list other children only for stocks leave stocks without the page too.
  LoadRights("<TickMode SymbolType=\"1\">12,270</TickMode>");
  m_pane.m_pKey = std::make_unique<CStockKey>("2330.TW", 1, 0);
  EXPECT_FALSE(m_page.GetPageBody(body));
  EXPECT_NE(body.find("t10"), std::string::npos);
}

TEST_F(TickQuickWatchWndTest, StyleFollowsThePaneFontSize) {
  std::string sheet;
  m_colors.GetStyleSheet(sheet);
  // If the raw sheet had no placeholder, the absence checks below would pass without any
  // replacement.
  ASSERT_NE(sheet.find("[FONTSIZE_LARGE]"), std::string::npos);
  m_pane.m_settings.SetFontSize(16);
  const std::string style = m_page.BuildStyle();
  for (const char* placeholder : {"[FONTSIZE_SMALL]", "[FONTSIZE_NORMAL]", "[FONTSIZE_LARGE]"})
    EXPECT_EQ(style.find(placeholder), std::string::npos) << placeholder;
  // Size 16 gives 16 + 2 = 18 for large and 16 - 1 = 15 for small.
  EXPECT_NE(style.find("font-size:16px"), std::string::npos);
  EXPECT_NE(style.find(".fs-large{font-size:18px;}"), std::string::npos);
  EXPECT_NE(style.find(".fs-small{font-size:15px;}"), std::string::npos);
}

TEST_F(TickQuickWatchWndTest, ClickInThePageGoesToTheTickChild) {
  MSG msg{};
  msg.hwnd = m_page.GetSafeHwnd();
  msg.message = WM_LBUTTONDOWN;
  EXPECT_TRUE(m_page.PreTranslateMessage(&msg)) << "the page never gets the click";
  // SendMessage calls the window procedure directly, without passing through PreTranslateMessage.
  m_page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 9));
  PumpPosted();
  ASSERT_EQ(m_host.clicks.size(), 1u);
  // The page sits at (5, 5) in the host, so (7, 9) becomes (7 + 5, 9 + 5).
  EXPECT_EQ(m_host.clicks[0], CPoint(12, 14)) << "in the tick child's coordinates";
}

}  // namespace
