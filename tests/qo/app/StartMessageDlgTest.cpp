// The start message dialog: on top at the screen's corner in the message's size, its HTML text
// before its address, and the close button under the HTML window.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "qo/app/StartMessageDlg.h"
#include "qo/news/HtmlMessageWnd.h"

namespace {

class StartMessageDlgTest : public AppTest {};

TEST_F(StartMessageDlgTest, ShowsTheTextOnTopWithTheCloseButtonUnderIt) {
  CStartMessageDlg dlg;
  dlg.SetMessage("https://broker.example/start", "<p>hello</p>", 420, 320);
  ASSERT_TRUE(dlg.Create(CStartMessageDlg::IDD, nullptr));
  CRect window;
  dlg.GetWindowRect(&window);
  EXPECT_EQ(CRect(0, 0, 420, 320), window);
  EXPECT_NE(0u, dlg.GetExStyle() & WS_EX_TOPMOST);
  auto* html = dynamic_cast<CHtmlMessageWnd*>(dlg.GetDlgItem(CStartMessageDlg::kHtmlView));
  ASSERT_NE(nullptr, html);
  EXPECT_EQ("<p>hello</p>", html->GetShownHtml());
  EXPECT_EQ("", html->GetShownUrl());
  CWnd* close = dlg.GetDlgItem(IDCANCEL);
  ASSERT_NE(nullptr, close);
  CRect client, rcHtml, rcClose;
  dlg.GetClientRect(&client);
  html->GetWindowRect(&rcHtml);
  close->GetWindowRect(&rcClose);
  dlg.ScreenToClient(&rcHtml);
  dlg.ScreenToClient(&rcClose);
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
  dlg.SetMessage("https://broker.example/start", "", 0, 0);
  ASSERT_TRUE(dlg.Create(CStartMessageDlg::IDD, nullptr));
  CRect window;
  dlg.GetWindowRect(&window);
  EXPECT_EQ(CPoint(0, 0), window.TopLeft());
  EXPECT_NE(420, window.Width());
  EXPECT_GT(window.Width(), 0);
  auto* html = dynamic_cast<CHtmlMessageWnd*>(dlg.GetDlgItem(CStartMessageDlg::kHtmlView));
  ASSERT_NE(nullptr, html);
  EXPECT_EQ("https://broker.example/start", html->GetShownUrl());
  dlg.DestroyWindow();
}

}  // namespace
