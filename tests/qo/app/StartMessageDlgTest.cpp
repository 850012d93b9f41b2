// The start message dialog: on top at the screen's corner in the message's size, its HTML text
// before its address, and the close button under the HTML window.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "qo/app/StartMessageDlg.h"
#include "qo/news/HtmlMessageWnd.h"

namespace {

// Creates the dialog as a modeless window and reads its HTML child to see whether the text or the
// address was shown. Values set before Create are taken up when the window opens; on an open
// dialog the setters are followed by ShowMessage, which applies size and content. Each dialog
// lives on the stack and is destroyed at the end of its test.
class StartMessageDlgTest : public AppTest {};

TEST_F(StartMessageDlgTest, ShowsTheTextOnTopWithTheCloseButtonUnderIt) {
  CStartMessageDlg dlg(nullptr, 420, 320);
  dlg.SetUrl("https://broker.example/start");
  dlg.SetHtml("<p>hello</p>");
  ASSERT_TRUE(dlg.Create(CStartMessageDlg::IDD, nullptr));
  CRect window;
  dlg.GetWindowRect(&window);
  EXPECT_EQ(CRect(0, 0, 420, 320), window);
  EXPECT_NE(0u, dlg.GetExStyle() & WS_EX_TOPMOST);
  auto* html = dynamic_cast<CHtmlMessageWnd*>(dlg.GetDlgItem(CStartMessageDlg::kHtmlView));
  ASSERT_NE(nullptr, html);
  // The mask also holds WS_CLIPSIBLINGS while the expected value does not, so the check fails if
  // that style is set.
  EXPECT_EQ(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
            html->GetStyle() & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS));
  EXPECT_EQ("<p>hello</p>", html->GetShownHtml());
  // Both an address and a text were given; the text wins and the address is not opened.
  EXPECT_EQ("", html->GetShownUrl());
  CWnd* close = dlg.GetDlgItem(IDCANCEL);
  ASSERT_NE(nullptr, close);
  CRect client, rcHtml, rcClose;
  dlg.GetClientRect(&client);
  html->GetWindowRect(&rcHtml);
  close->GetWindowRect(&rcClose);
  dlg.ScreenToClient(&rcHtml);
  dlg.ScreenToClient(&rcClose);
  // With a button of height H the view ends at client.bottom - H - 21. The button starts 9 below
  // that, so its lower edge lies 12 above the client's bottom.
  EXPECT_EQ(CRect(7, 7, client.right - 7, client.bottom - 7 - rcClose.Height() - 14), rcHtml);
  EXPECT_EQ(client.right - 7, rcClose.right);
  EXPECT_EQ(rcHtml.bottom + 9, rcClose.top);
  // A resize keeps the button at the corner.
  dlg.SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
  dlg.GetClientRect(&client);
  close->GetWindowRect(&rcClose);
  dlg.ScreenToClient(&rcClose);
  EXPECT_EQ(client.right - 7, rcClose.right);
  dlg.DestroyWindow();
}

TEST_F(StartMessageDlgTest, AnAddressAloneOpensAndNoSizeKeepsTheTemplateSize) {
  CStartMessageDlg dlg;
  dlg.SetUrl("https://broker.example/start");
  ASSERT_TRUE(dlg.Create(CStartMessageDlg::IDD, nullptr));
  CRect window;
  dlg.GetWindowRect(&window);
  EXPECT_EQ(CPoint(0, 0), window.TopLeft());
  // 420 is the width passed in the test above; here the width has to come from the template.
  EXPECT_NE(420, window.Width());
  EXPECT_GT(window.Width(), 0);
  auto* html = dynamic_cast<CHtmlMessageWnd*>(dlg.GetDlgItem(CStartMessageDlg::kHtmlView));
  ASSERT_NE(nullptr, html);
  EXPECT_EQ("https://broker.example/start", html->GetShownUrl());
  dlg.DestroyWindow();
}

// A second login's message reaches the open dialog: its size, then its text or its address.
TEST_F(StartMessageDlgTest, AnOpenDialogTakesTheNextMessage) {
  CStartMessageDlg dlg;
  dlg.SetTitle("broker");
  dlg.SetHtml("<p>first</p>");
  ASSERT_TRUE(dlg.Create(CStartMessageDlg::IDD, nullptr));
  std::string caption;
  dlg.GetWindowText(caption);
  EXPECT_EQ("broker", caption);
  auto* html = dynamic_cast<CHtmlMessageWnd*>(dlg.GetDlgItem(CStartMessageDlg::kHtmlView));
  ASSERT_NE(nullptr, html);
  dlg.SetSize(380, 240);
  // A text would take precedence, so it is emptied before the address can show.
  dlg.SetHtml("");
  dlg.SetUrl("https://broker.example/next");
  dlg.ShowMessage();
  CRect window;
  dlg.GetWindowRect(&window);
  EXPECT_EQ(CRect(0, 0, 380, 240), window);
  EXPECT_EQ("https://broker.example/next", html->GetShownUrl());
  EXPECT_EQ("", html->GetShownHtml());
  // The address from the previous message is still set, yet the new text replaces it on screen.
  dlg.SetHtml("<p>third</p>");
  dlg.ShowMessage();
  EXPECT_EQ("<p>third</p>", html->GetShownHtml());
  dlg.DestroyWindow();
}

}  // namespace
