// The main frame's help navigation: the navigator's help contents hand a chosen entry's path to
// the active view, which takes it only when it shows web pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/document/ChildViewWnd.h"
#include "qo/frame/MainFrame.h"
#include "support/UiTest.h"

namespace {

// A child view that keeps the help texts it is handed; bWeb: it shows web pages.
class CHelpTestView : public CChildViewWnd {
 public:
  explicit CHelpTestView(bool bWeb) : m_bWeb(bWeb) {}
  BOOL RunHtmlCommand(const std::string& text) override {
    if (!m_bWeb) return FALSE;
    texts.push_back(text);
    return TRUE;
  }
  std::vector<std::string> texts;

 private:
  bool m_bWeb;
};

// A main frame whose active view the test sets.
class CHelpTestFrame : public CMainFrame {
 public:
  CWnd* GetActiveViewWnd() override { return m_pView; }
  CWnd* m_pView = nullptr;
};

class MainFrameHelpTest : public UiTest {};

TEST_F(MainFrameHelpTest, ModeOneHandsThePathToTheActiveWebView) {
  CHelpTestFrame frame;
  // The child views delete themselves with their windows.
  auto* web = new CHelpTestView(true);
  ASSERT_TRUE(web->CreateEx(0, nullptr, "web", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  frame.m_pView = web;
  struct Case {
    int mode;
    const char* path;
    int result;
    bool handed;
  } cases[] = {
      {1, "/help/intro.htm", 1, true},
      {1, "ExecTick", 1, true},  // the view runs the command words itself
      {0, "/help/intro.htm", 0, false},
      {1, "", 0, false},
      {2, "/help/intro.htm", 1, false},
  };
  for (const Case& c : cases) {
    web->texts.clear();
    EXPECT_EQ(frame.NavigateHelp(c.mode, c.path), c.result) << c.mode << " " << c.path;
    EXPECT_EQ(web->texts.size(), c.handed ? 1u : 0u) << c.mode << " " << c.path;
    if (c.handed && !web->texts.empty()) EXPECT_EQ(web->texts[0], c.path);
  }
  // No active view, or one that shows no web pages: nothing navigates.
  frame.m_pView = nullptr;
  EXPECT_EQ(frame.NavigateHelp(1, "/help/intro.htm"), 0);
  auto* page = new CHelpTestView(false);
  ASSERT_TRUE(page->CreateEx(0, nullptr, "page", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  frame.m_pView = page;
  EXPECT_EQ(frame.NavigateHelp(1, "/help/intro.htm"), 0);
  frame.m_pView = nullptr;
  page->DestroyWindow();
  web->DestroyWindow();
}

}  // namespace
