// The installation's information page (resources/InfoPages/info.html) in a real view: every page
// kind of the tick pane's information windows has its table, the same symbol always shows the
// same page, another symbol another one, and the symbol from the address stays text.

#include <gtest/gtest.h>

#include <string>

#include "platform/web/WebTestUtil.h"
#include "support/UiTest.h"
#include "web/WebView.h"

namespace {

constexpr int kIpLoad = 30000;

class InfoPageTest : public UiTest {
 protected:
  void SetUp() override {
    PrepareBrowserEnv();
    UiTest::SetUp();
    ASSERT_TRUE(m_host.CreateTop(10, 10, 400, 300));
    ASSERT_TRUE(m_view.Attach(m_host.m_hWnd));
  }
  void TearDown() override {
    m_view.Detach();
    if (m_host.m_hWnd) m_host.DestroyWindow();
  }

  // The page for a kind and a symbol id (the id percent-encoded as the address carries it).
  void Open(int kind, const std::string& encodedId) {
    const std::string url = std::string("file://") + QO_INFO_PAGE + "?k=" + std::to_string(kind) +
                            "&t=1&s=0&id=" + encodedId;
    ASSERT_TRUE(m_view.Navigate(url)) << url;
  }
  std::string Eval(const std::string& script) {
    std::string out;
    EXPECT_TRUE(m_view.RunScript(script, &out, QoScaledMs(kIpLoad))) << script;
    return out;
  }
  std::string Title() { return Eval("document.getElementById('title').textContent"); }
  int Rows() { return std::stoi(Eval("String(document.querySelectorAll('#page tr').length)")); }
  std::string Page() { return Eval("document.getElementById('page').innerHTML"); }

  CRecordingWnd m_host{"host"};
  web::CWebView m_view;
};

TEST_F(InfoPageTest, EveryKindOfTheWindowsHasItsTable) {
  struct Kind {
    int kind;
    const char* caption;
  };
  const Kind kinds[] = {{3, "法人動態"},  {4, "融資融券"},  {5, "主力進出"},  {7, "財報"},
                        {8, "行事曆"},    {10, "基金持股"}, {11, "基本資料"}, {12, "股利政策"},
                        {13, "股本形成"}, {14, "股價表現"}, {18, "評等機構"}, {19, "價值分析"},
                        {20, "獲利預估"}, {21, "籌碼分析"}, {39, "持股明細"}, {40, "除權息"},
                        {41, "營收"},     {55, "網路資訊"}};
  for (const Kind& k : kinds) {
    Open(k.kind, "2330.TW");
    EXPECT_EQ(std::string(k.caption) + "\xE3\x80\x80" "2330.TW", Title()) << k.kind;
    // A head row and at least three rows of values.
    EXPECT_GE(Rows(), 4) << k.kind;
  }
  // A kind the pages do not know says so instead of showing a table.
  Open(99, "2330.TW");
  EXPECT_EQ(0, Rows());
  EXPECT_NE(std::string::npos, Page().find("此商品沒有這項資訊")) << Page();
}

TEST_F(InfoPageTest, TheSameSymbolShowsTheSamePageAnotherSymbolAnother) {
  Open(3, "2330.TW");
  const std::string first = Page();
  Open(4, "2330.TW");
  const std::string otherKind = Page();
  Open(3, "2330.TW");
  EXPECT_EQ(first, Page());
  EXPECT_NE(first, otherKind);
  Open(3, "2317.TW");
  EXPECT_NE(first, Page());
  EXPECT_EQ("法人動態\xE3\x80\x80" "2317.TW", Title());
}

TEST_F(InfoPageTest, TheSymbolFromTheAddressIsShownAsText) {
  Open(11, "%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E");
  EXPECT_EQ("基本資料\xE3\x80\x80<img src=x onerror=alert(1)>", Title());
  EXPECT_EQ("0", Eval("String(document.querySelectorAll('img').length)"));
  // No symbol: no table.
  Open(3, "");
  EXPECT_EQ(0, Rows());
}

}  // namespace
