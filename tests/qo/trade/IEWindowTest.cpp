// The separate browser window over real pages of the browser engine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "qo/trade/IEWindow.h"
#include "qo/trade/IEWindowEvents.h"
#include "qoUI/QOHtmlCtrl.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"

namespace {

struct CRecordingReceiver : IEWindowEvents {
  void OnDocumentComplete(CQOHtmlCtrl* pBrowser) override {
    ++complete;
    last = pBrowser;
  }
  void OnQuit() override {
    ++quit;
    if (deleteOnQuit) {
      delete deleteOnQuit;
      deleteOnQuit = nullptr;
    }
  }
  int complete = 0;
  int quit = 0;
  CQOHtmlCtrl* last = nullptr;
  CIEWindow* deleteOnQuit = nullptr;
};

class IEWindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    const auto folder = QoTestScratch() / "ie-window";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "frame.html") << "<html><body>inner</body></html>";
    std::ofstream(folder / "page.html") << "<html><head><title>Broker</title></head><body>"
                                           "<iframe src='frame.html'></iframe></body></html>";
    url = "file://" + (folder / "page.html").string();
  }
  static HWND FrameOf(CIEWindow& wnd) {
    CQOHtmlCtrl* browser = wnd.GetBrowser();
    return browser ? ::GetParent(browser->GetSafeHwnd()) : nullptr;
  }
  std::string url;
};

TEST_F(IEWindowTest, TellsTheTopDocumentOnlyAndOnlyToAReceiver) {
  CIEWindow wnd;
  CRecordingReceiver receiver;
  EXPECT_EQ(wnd.Open("javascript:alert(1)"), E_INVALIDARG);
  wnd.SetReceiver(&receiver);
  ASSERT_EQ(wnd.Open(url), S_OK);
  const HWND frame = FrameOf(wnd);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(::IsWindowVisible(frame));
  ASSERT_TRUE(PumpUntil([&] { return receiver.complete > 0; }));
  EXPECT_EQ(receiver.last, wnd.GetBrowser());
  // The page's frame loaded too, and did not count.
  PumpPosted();
  EXPECT_EQ(receiver.complete, 1);

  // Another browser's document (a frame's) does not reach the receiver.
  CQOHtmlCtrl other;
  EXPECT_EQ(wnd.OnBrowserEvent(IEWND_DISPID_DOCUMENTCOMPLETE, &other), S_OK);
  EXPECT_EQ(receiver.complete, 1);
  // Without a receiver events are ignored.
  wnd.SetReceiver(nullptr);
  EXPECT_EQ(wnd.OnBrowserEvent(IEWND_DISPID_DOCUMENTCOMPLETE, wnd.GetBrowser()), S_OK);
  EXPECT_EQ(wnd.OnBrowserEvent(IEWND_DISPID_ONQUIT, nullptr), S_OK);
  EXPECT_EQ(receiver.complete, 1);
  EXPECT_EQ(receiver.quit, 0);
  EXPECT_TRUE(wnd.IsQuit());
  // A navigation clears the quit seen; closing with quit then ends the window.
  ASSERT_EQ(wnd.Open(url), S_OK);
  EXPECT_FALSE(wnd.IsQuit());
  EXPECT_EQ(FrameOf(wnd), frame);
  EXPECT_EQ(wnd.Close(true), 0);
  EXPECT_FALSE(::IsWindow(frame));
  EXPECT_FALSE(wnd.IsOpen());
  EXPECT_EQ(wnd.Close(true), 0);
}

TEST_F(IEWindowTest, TheUserClosingItTellsTheReceiverWhichMayDeleteTheWindow) {
  auto* wnd = new CIEWindow();
  CRecordingReceiver receiver;
  wnd->SetReceiver(&receiver);
  ASSERT_EQ(wnd->Open(url), S_OK);
  const HWND frame = FrameOf(*wnd);
  receiver.deleteOnQuit = wnd;
  ::SendMessage(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(receiver.quit, 1);
  EXPECT_EQ(receiver.deleteOnQuit, nullptr);
  EXPECT_FALSE(::IsWindow(frame));
}

TEST_F(IEWindowTest, AQuitSeenIsNotAskedAgainAndAReleaseLeavesTheUsersWindow) {
  {
    CIEWindow wnd;
    CRecordingReceiver receiver;
    wnd.SetReceiver(&receiver);
    ASSERT_EQ(wnd.Open(url), S_OK);
    const HWND frame = FrameOf(wnd);
    // The user closes it and the receiver keeps the window object: the quit is seen.
    ::SendMessage(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(receiver.quit, 1);
    EXPECT_TRUE(wnd.IsQuit());
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_EQ(wnd.Close(true), 0);
    EXPECT_EQ(receiver.quit, 1);
  }
  // Released without quit, the window stays the user's; closing it later tells nobody.
  CRecordingReceiver receiver;
  HWND frame = nullptr;
  {
    CIEWindow wnd;
    wnd.SetReceiver(&receiver);
    ASSERT_EQ(wnd.Open(url), S_OK);
    frame = FrameOf(wnd);
  }
  ASSERT_TRUE(::IsWindow(frame));
  ::SendMessage(frame, WM_CLOSE, 0, 0);
  EXPECT_FALSE(::IsWindow(frame));
  EXPECT_EQ(receiver.quit, 0);
}

}  // namespace
