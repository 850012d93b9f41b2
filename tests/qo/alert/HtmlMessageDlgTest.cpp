// The HTML message dialog: where its buttons and HTML window go for each button mode, and a run
// that shows the text rather than the address, at the size asked for.

#include "qo/alert/HtmlMessageDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

std::string TextOf(const CWnd* wnd) {
  std::string text;
  wnd->GetWindowText(text);
  return text;
}

TEST(HtmlMessageLayout, ButtonsAndTheHtmlWindowPerButtonMode) {
  // The places follow from a client area of 400 by 300. In mode 1 OK ends 12 left of the centre
  // (188) and Cancel starts 12 right of it (212), both with their bottom at 292. The HTML window
  // ends 14 plus OK's height above the bottom, 300 - 23 - 14 = 263, or at 272 without OK. In mode
  // 0 OK starts at 200 - 75 / 2 = 163.
  const CSize ok(75, 23), cancel(80, 25);
  struct Case {
    const char* name;
    int mode;
    // A null size stands for a button the dialog does not have.
    const CSize* ok;
    const CSize* cancel;
    bool moved, hideCancel;
    CRect okRect, cancelRect, html;
  } cases[] = {
      {"mode 1: OK left and Cancel right of the centre", 1, &ok, &cancel, true, false,
       CRect(113, 269, 188, 292), CRect(212, 267, 292, 292), CRect(6, 6, 394, 263)},
      {"mode 1 without OK: a band of 28", 1, nullptr, &cancel, true, false, CRect(),
       CRect(212, 267, 292, 292), CRect(6, 6, 394, 272)},
      {"mode 0: OK alone in the centre", 0, &ok, &cancel, true, true, CRect(163, 269, 238, 292),
       CRect(), CRect(6, 6, 394, 263)},
      {"mode 0 without OK: nothing moves", 0, nullptr, &cancel, false, false, CRect(), CRect(),
       CRect()},
      {"another mode: nothing moves", 2, &ok, &cancel, false, false, CRect(), CRect(), CRect()},
  };
  for (const Case& c : cases) {
    const HtmlMessageLayout layout = LayoutHtmlMessage(c.mode, 400, 300, c.ok, c.cancel);
    EXPECT_EQ(layout.moved, c.moved) << c.name;
    EXPECT_EQ(layout.hideCancel, c.hideCancel) << c.name;
    EXPECT_EQ(layout.ok, c.okRect) << c.name;
    EXPECT_EQ(layout.cancel, c.cancelRect) << c.name;
    EXPECT_EQ(layout.html, c.html) << c.name;
  }
}

class HtmlMessageDlgTest : public UiTest {
 protected:
  void SetUp() override {
    // The dialog's template and texts come from the resource library, so it is loaded before a
    // dialog is made.
    UiTest::SetUp();
    m_resources.Load();
  }
  void TearDown() override { m_resources.Unload(); }
  CResourceLibrary m_resources;
};

TEST_F(HtmlMessageDlgTest, ARunShowsTheTextAtTheAskedSizeWithOneButton) {
  CHtmlMessageDlg dlg(nullptr, 600, 450);
  dlg.SetCaption("說明");
  dlg.SetHtml("<p>help</p>");
  dlg.SetUrl("https://example.test/not-opened");
  dlg.SetButtonMode(0);
  bool seen = false;
  win::CModalScript script([&](const win::ModalRequest& request) {
    CWnd* wnd = CWnd::FromHandle(request.window);
    if (!wnd) return IDCANCEL;
    // The expectations below run only if the dialog really opens. Without this flag a run that
    // never reached the script could miss them unnoticed.
    seen = true;
    CRect window, client;
    wnd->GetWindowRect(&window);
    wnd->GetClientRect(&client);
    EXPECT_NEAR(window.Width(), 600, 8) << "the frame may add its border";
    EXPECT_NEAR(window.Height(), 450, 8);
    EXPECT_EQ(TextOf(wnd), "說明");
    EXPECT_EQ(dlg.GetHtmlWnd().GetShownHtml(), "<p>help</p>");
    EXPECT_EQ(dlg.GetHtmlWnd().GetShownUrl(), "") << "the text wins over the address";
    CWnd* ok = wnd->GetDlgItem(IDOK);
    CWnd* cancel = wnd->GetDlgItem(IDCANCEL);
    CWnd* html = wnd->GetDlgItem(CHtmlMessageDlg::kHtmlWndId);
    // ASSERT macros need a function returning void, and this lambda returns the dialog's answer,
    // so a missing control is reported by hand and the dialog is cancelled before a null pointer
    // is used.
    if (!ok || !cancel || !html) {
      ADD_FAILURE() << "a control is missing";
      return IDCANCEL;
    }
    EXPECT_EQ(TextOf(ok), win::LoadStringText(CHtmlMessageDlg::kSingleOkText));
    EXPECT_FALSE(cancel->IsWindowVisible());
    CRect okRect, htmlRect;
    ok->GetWindowRect(&okRect);
    wnd->ScreenToClient(&okRect);
    html->GetWindowRect(&htmlRect);
    wnd->ScreenToClient(&htmlRect);
    EXPECT_EQ(okRect.bottom, client.bottom - 8);
    EXPECT_EQ(okRect.left, client.Width() / 2 - okRect.Width() / 2);
    EXPECT_EQ(htmlRect, CRect(6, 6, client.right - 6, client.bottom - okRect.Height() - 14));
    // The script's answer ends the dialog and becomes the result of DoModal.
    return IDOK;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(seen);
}

}  // namespace
