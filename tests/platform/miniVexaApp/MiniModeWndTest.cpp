// The mini-mode window: its list from the hot key file or the default, the show request a picked
// symbol sends the followed main frame, and Escape asking the frame manager back to normal mode.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ZKHOOK/ZKHook.h"
#include "miniVexaApp/MiniModeWnd.h"
#include "miniVexaApp/MiniVexa.h"
#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/Messages.h"

namespace {

// Symbols come only from a text that begins with "5,": the rest is split at commas, blanks around
// an id are trimmed and empty entries dropped. So "5, 2330.TW ,,TSE.TW," gives two ids, while a
// bare id without the prefix gives none.
TEST(MiniModeListTest, OnlyAnExplicitIdListGivesSymbols) {
  struct Case {
    const char* text;
    std::vector<std::string> ids;
  } cases[] = {
      {"5,2330.TW,2317.TW", {"2330.TW", "2317.TW"}},
      {"5, 2330.TW ,,TSE.TW,", {"2330.TW", "TSE.TW"}},
      {"5,", {}},
      {"1,MyList", {}},
      {"", {}},
      {"2330.TW", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(minivexa::ParseListText(c.text), c.ids) << c.text;
  // An id the request could not carry is left out.
  EXPECT_EQ(minivexa::ParseListText("5," + std::string(300, 'A') + ",2330.TW"),
            std::vector<std::string>{"2330.TW"});
}

class MiniModeFileTest : public ::testing::Test {
 protected:
  std::string m_path = ::testing::TempDir() + "minimode-list.xml";
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next read. Each call replaces the previous content.
  void Write(const std::string& text) { std::ofstream(m_path) << text; }
  void TearDown() override { std::remove(m_path.c_str()); }
};

// The default stands in for a list without explicit ids, for text that is not XML and for a null
// path, so callers always get a usable text.
TEST_F(MiniModeFileTest, TheFilesListOrTheDefault) {
  Write("<MiniMode><Hotkey Index=\"0\" Key=\"113\"/><List>5,2454.TW,2330.TW</List></MiniMode>");
  EXPECT_EQ(minivexa::ReadListText(m_path.c_str()), "5,2454.TW,2330.TW");
  Write("<MiniMode><List>1,MyList</List></MiniMode>");
  EXPECT_EQ(minivexa::ReadListText(m_path.c_str()), minivexa::kDefaultListText);
  Write("not xml");
  EXPECT_EQ(minivexa::ReadListText(m_path.c_str()), minivexa::kDefaultListText);
  EXPECT_EQ(minivexa::ReadListText(nullptr), minivexa::kDefaultListText);
  // The fallback must itself parse to symbols, or a bad file would leave the window with an empty
  // list.
  EXPECT_FALSE(minivexa::ParseListText(minivexa::kDefaultListText).empty());
}

TEST(MiniModeRequestTest, AShowRequestAnchoredAtTheWindowsRight) {
  // The rectangle is left, top, right, bottom, so the anchor is its top right corner: x 300, y 50.
  const MiniQuoteRequest r = minivexa::MakeShowRequest("2330.TW", CRect(100, 50, 300, 400));
  EXPECT_EQ(r.nAction, MiniQuoteRequest::kShow);
  EXPECT_EQ(r.nAlpha, 255);
  EXPECT_STREQ(r.szSymbol, "2330.TW");
  EXPECT_EQ(r.x, 300);
  EXPECT_EQ(r.y, 50);
  EXPECT_EQ(r.nSide, 0);
  EXPECT_EQ(r.nStepLimit, 0);
}

// Two recording windows play the frame manager and the followed main frame, and the mini window is
// created from a record naming both, as a program would do it. Quote requests are collected in
// m_requests, messages to the manager are counted by m_mgr.
class MiniModeWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_mgr.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(m_frame.CreateTop(0, 0, 400, 300));
    // The frame copies what it is asked, as the record lives only during the send.
    m_frame.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM code, LPARAM data, LRESULT* r) {
      if (msg != QOM_FRAME_REQUEST) return false;
      // Only quote requests that carry a record are stored, but every frame request is answered
      // with 1.
      if (code == kFrameRequestMiniQuote && data)
        m_requests.push_back(*reinterpret_cast<const MiniQuoteRequest*>(data));
      *r = 1;
      return true;
    };
    std::ofstream(m_file) << "<MiniMode><Hotkey Index=\"0\" Key=\"116\"/>"
                             "<List>5,2330.TW,2317.TW</List></MiniMode>";
    MiniVexaRecord record;
    record.hFrameMgr = m_mgr.GetSafeHwnd();
    record.hFirstFrame = m_frame.GetSafeHwnd();
    std::strncpy(record.szHotkeyFile, m_file.c_str(), sizeof record.szHotkeyFile - 1);
    std::strncpy(record.szAppTitle, "qozRuvo", sizeof record.szAppTitle - 1);
    m_mini.reset(mCreateMiniVexa(&record));
    ASSERT_NE(m_mini, nullptr);
  }
  void TearDown() override {
    // The mini window goes first, while the frame and manager it holds handles to still exist.
    m_mini.reset();
    m_frame.DestroyWindow();
    m_mgr.DestroyWindow();
    std::remove(m_file.c_str());
  }
  CWnd* Dialog() { return CWnd::FromHandle(m_mini->GetWindow()); }
  CListBox* List() { return static_cast<CListBox*>(Dialog()->GetDlgItem(1001)); }
  // Hands the key straight to the dialog's PreTranslateMessage, addressed to the list as if that
  // had the focus. No message loop runs here, and the dialog must report the key as consumed.
  void Key(UINT vk) {
    MSG msg{};
    msg.hwnd = List()->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    EXPECT_TRUE(Dialog()->PreTranslateMessage(&msg));
  }

  std::string m_file = ::testing::TempDir() + "minimode-wnd.xml";
  CRecordingWnd m_mgr{"mgr"};
  CRecordingWnd m_frame{"frame"};
  std::vector<MiniQuoteRequest> m_requests;
  std::unique_ptr<IMiniVexaWnd> m_mini;
};

TEST_F(MiniModeWndTest, MadeHiddenAndShownOnTheFilesList) {
  ASSERT_NE(m_mini->GetWindow(), nullptr);
  EXPECT_TRUE(m_mini->IsHidden());
  EXPECT_EQ(m_mini->GetFrameWindow(), m_frame.GetSafeHwnd());
  ASSERT_NE(m_mini->GetListSettings(), nullptr);
  // The settings keep the whole text with its prefix; the list box below shows only the two ids.
  EXPECT_EQ(m_mini->GetListSettings()->strListText, "5,2330.TW,2317.TW");
  m_mini->Show(1);
  EXPECT_FALSE(m_mini->IsHidden());
  ASSERT_NE(List(), nullptr);
  ASSERT_EQ(List()->GetCount(), 2);
  std::string first;
  List()->GetText(0, first);
  EXPECT_EQ(first, "2330.TW");
  m_mini->Show(0);
  EXPECT_TRUE(m_mini->IsHidden());
  m_mini->Show(1);
  // Close hides the window just as Show(0) does; neither destroys it.
  m_mini->Close();
  EXPECT_TRUE(m_mini->IsHidden());
  EXPECT_NE(m_mini->GetWindow(), nullptr);  // kept for the next mini mode
}

TEST_F(MiniModeWndTest, DoubleClickAndEnterAskForTheChosenSymbolsQuote) {
  m_mini->Show(1);
  List()->SetCurSel(1);
  // Selecting a row from code sends no notification, so the double click is sent by hand: control
  // id in the low word, notification code in the high word, list handle in lParam.
  Dialog()->SendMessage(WM_COMMAND, MAKEWPARAM(1001, LBN_DBLCLK),
                        reinterpret_cast<LPARAM>(List()->GetSafeHwnd()));
  ASSERT_EQ(m_requests.size(), 1u);
  EXPECT_STREQ(m_requests[0].szSymbol, "2317.TW");
  EXPECT_EQ(m_requests[0].nAction, MiniQuoteRequest::kShow);
  CRect window;
  ::GetWindowRect(m_mini->GetWindow(), &window);
  // The request must carry the window's actual place on the screen, its right edge and top, so it
  // is compared with a rectangle read from the system.
  EXPECT_EQ(m_requests[0].x, window.right);
  EXPECT_EQ(m_requests[0].y, window.top);
  List()->SetCurSel(0);
  Key(VK_RETURN);
  ASSERT_EQ(m_requests.size(), 2u);
  EXPECT_STREQ(m_requests[1].szSymbol, "2330.TW");
  // The window stays for the next pick.
  EXPECT_FALSE(m_mini->IsHidden());
}

TEST_F(MiniModeWndTest, EscapeAsksForTheFilesMiniModeKey) {
  m_mini->Show(1);
  Key(VK_ESCAPE);
  // Messages are pumped until the manager has received the hot key message, instead of expecting
  // it as soon as the key is handled.
  ASSERT_TRUE(PumpUntil([&] { return m_mgr.Count(ZKHOOK_HOTKEY_MESSAGE) > 0; }));
  // 116 is the Key value SetUp wrote to the file, so the key comes from there and not from a fixed
  // choice.
  EXPECT_EQ(m_mgr.Last(ZKHOOK_HOTKEY_MESSAGE)->wParam, 116u);
  // Leaving mini mode must not ask the frame for a quote as well.
  EXPECT_TRUE(m_requests.empty());
}

TEST_F(MiniModeWndTest, RebindFollowsTheNewFirstFrameAndPlacementIsAskedAgain) {
  // A new window wants placing; ResetPlacement(0) withdraws that until the rebind and move below
  // bring it back.
  EXPECT_NE(m_mini->NeedsAlertPlacement(), 0);
  m_mini->ResetPlacement(0);
  EXPECT_EQ(m_mini->NeedsAlertPlacement(), 0);
  CRecordingWnd other("other");
  ASSERT_TRUE(other.CreateTop(0, 0, 50, 50));
  MiniVexaRecord record;
  record.hFrameMgr = m_mgr.GetSafeHwnd();
  // Only the first frame differs from the record used in SetUp; the manager stays the same.
  record.hFirstFrame = other.GetSafeHwnd();
  m_mini->Rebind(&record);
  EXPECT_EQ(m_mini->GetFrameWindow(), other.GetSafeHwnd());
  ::SetWindowPos(m_mini->GetWindow(), nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_NE(m_mini->NeedsAlertPlacement(), 0);
  other.DestroyWindow();
}

TEST(MiniModeCreateTest, NoWindowWithoutAFirstMainFrame) {
  MiniVexaRecord record;
  // A record with no frame filled in gives no window, and neither does a null record, so callers
  // must check the result.
  EXPECT_EQ(mCreateMiniVexa(&record), nullptr);
  EXPECT_EQ(mCreateMiniVexa(nullptr), nullptr);
}

}  // namespace
