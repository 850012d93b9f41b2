// The symbol boxes of the toolbars on a frame of their own: what matches as the user types, the
// drop-down's rows, height and keys, the executing, and the edition box's search results, over
// the program's hub (its symbol table from the simulated market's master).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/frame/OZMSymbolComboBox.h"
#include "qo/frame/QOToolBar.h"
#include "qo/frame/SymbolComboBox.h"
#include "qo/frame/SymbolEditBox.h"
#include "qo/frame/SymbolSearchTask.h"
#include "qo/services/SysParam.h"
#include "qo/session/RecentSymbolList.h"
#include "qo/session/SymbolSearch.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Controls.h"
#include "toolkit/PaintManager.h"
#include "toolkit/ToolBar.h"
#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Imm.h"
#include "win/Registry.h"
#include "win/TextCase.h"
#include "win/WinApp.h"

namespace {

using Items = std::vector<std::string>;

constexpr char kRegistryKey[] = "QoSymbolBoxTest";
// The tests with more than one box use this id plus 1 to 3 for the others. CBoxFrame compares with
// this id alone, so a command from one of those boxes goes to the base class and is not written
// down.
constexpr int kBoxId = 5013;

// A main frame that writes down the commands its controls run and the edit text then.
class CBoxFrame : public CTestMainFrameHost {
 public:
  // OnCommand adds one entry here and one to m_texts for the same command, so equal indexes belong
  // together. The toolbar test at the end clears just this list and therefore checks its size
  // without reading the texts.
  std::vector<UINT> m_commands;
  std::vector<std::string> m_texts;
  // AddBox points this at the box it added last, and OnCommand reads its text from there. While it
  // is null, a command is still written down, with an empty text.
  CXTPControlComboBox* m_pBox = nullptr;  // not owned
  // The box's command state the frame answers: -1 no answer, else enabled or not.
  int m_nBoxEnabled = -1;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override {
    // With m_nBoxEnabled at -1 the request goes on to the base class as if this frame knew nothing
    // of the box. With 0 or 1 the frame answers it, and TRUE ends the routing.
    if (nID == kBoxId && nCode == CN_UPDATE_COMMAND_UI && m_nBoxEnabled >= 0) {
      if (auto* ui = static_cast<CCmdUI*>(pExtra)) ui->Enable(m_nBoxEnabled);
      return TRUE;
    }
    return CTestMainFrameHost::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The command itself, not the notifications of the box's edit window.
    if (LOWORD(wParam) == kBoxId && HIWORD(wParam) == 0 && lParam == 0) {
      m_commands.push_back(LOWORD(wParam));
      // The text is copied while the command runs, so a later change of the edit, such as a reset
      // when the focus leaves, cannot alter what the test compares.
      m_texts.push_back(m_pBox ? m_pBox->GetEditText() : std::string());
      return TRUE;
    }
    return CTestMainFrameHost::OnCommand(wParam, lParam);
  }
};

// SendInput addresses no window: the key goes to whichever one has the keyboard, so a test has to
// focus the box's edit first. Press and release go in one call, which keeps them next to each
// other in the input.
void Key(WORD vk) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof in[0]);
}

// Types ASCII text into the window with the keyboard.
void Type(const std::string& text) {
  for (char c : text) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    // With KEYEVENTF_UNICODE the character travels in wScan as a UTF-16 unit and wVk stays 0; '2'
    // is sent as 0x32. A char is one byte, so a UTF-8 character of several bytes would arrive as
    // several wrong units.
    in[0].ki.wScan = in[1].ki.wScan = static_cast<WORD>(c);
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof in[0]);
  }
}

// Recent symbols, newest first.
void SetRecent(const Items& newestFirst) {
  CRecentSymbols& recent = *GetRecentSymbols();
  recent.Clear();
  // Add puts its symbol at the head of the list, so the loop runs backwards: for 2317.TW, 2330.TW
  // it adds 2330.TW first, and 2317.TW ends up in front. An empty argument just clears the list.
  for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) recent.Add(it->c_str());
}

// Reads the rows back through the box itself, in order and with the "-" and ">" rows, so a
// comparison also catches a wrong order or a stray separator.
Items BoxItemsOf(const CXTPControlComboBox* box) {
  Items items;
  for (int i = 0; i < box->GetCount(); ++i) items.push_back(box->GetLBText(i));
  return items;
}

// Gives each test its own hub, frame and empty top bar; the boxes are added by the tests. The
// recent symbols and the system parameters are reached through global getters, so SetUp puts those
// the tests change back to known values instead of relying on the test before.
class SymbolBoxTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegDeleteKey(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str());
    m_app.SetRegistryKey(kRegistryKey);
    // A fatal failure inside a helper returns from that helper alone. The wrapper turns it into a
    // return from SetUp, so nothing below runs without the resources.
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(m_hub.Start("qosymbox"));
    SetRecent({});
    GetSysParam()->SetRemRecentSymbol(1);
    GetSysParam()->SetUserDefExch({});
    m_frame = new CBoxFrame;
    ASSERT_TRUE(m_frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(10, 10, 810, 510)));
    ASSERT_TRUE(m_frame->InitCommandBars());
    m_frame->ShowWindow(SW_SHOW);
    m_bar = m_frame->GetCommandBars()->Add("Symbol", xtpBarTop);
    ASSERT_NE(m_bar, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped early. Without a frame m_hFrame gives null, which
    // IsWindow rejects. The window goes first, before the hub and the resources are taken down, in
    // the reverse order of SetUp; destroying it also deletes the frame object.
    if (::IsWindow(m_hFrame())) m_frame->DestroyWindow();
    SetRecent({});
    m_hub.Stop();
    m_resources.Unload();
  }
  HWND m_hFrame() const { return m_frame ? m_frame->GetSafeHwnd() : nullptr; }

  // Puts the box on the bar as the toolbars do (editable, 20 rows at most) and lays it out.
  // This frame has no update handler for the box: it stays enabled by itself.
  template <class Box>
  Box* AddBox(Box* box, int nId = kBoxId) {
    m_bar->GetControls()->Add(box, nId);
    box->SetFlags(xtpFlagManualUpdate);
    box->SetDropDownListStyle(FALSE);
    box->SetDropDownItemCount(20);
    box->SetWidth(160);
    m_frame->m_pBox = box;
    // The layout gives the box its rectangle, which tests use to click at GetRect().CenterPoint().
    // The posted messages are then handled, so the test starts with a settled bar.
    m_frame->RecalcLayout();
    PumpPosted();
    return box;
  }
  // Gives the box's edit the keyboard.
  void Focus(CXTPControlComboBox* box) {
    // The assertions leave just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // as well; otherwise later keys could go to another window.
    ASSERT_NE(box->GetEditCtrl(), nullptr);
    ASSERT_NE(box->GetEditCtrl()->GetSafeHwnd(), nullptr);
    box->GetEditCtrl()->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == box->GetEditCtrl()->GetSafeHwnd(); }));
  }
  // Gives null while the box has no drop-down object, so callers that need the list check it
  // first, mostly through ListShown.
  static CSymbolListBox* ListOf(CSymbolComboBox* box) {
    return box->GetSymbolList() ? box->GetSymbolList()->GetListBox() : nullptr;
  }
  static bool ListShown(CSymbolComboBox* box) {
    CSymbolListBox* list = ListOf(box);
    // The list object can exist before its window does, so the handle is tested before the
    // visibility.
    return list && list->GetSafeHwnd() && list->IsWindowVisible();
  }

  CWinApp m_app{"SymbolBox"};
  CResourceLibrary m_resources;
  CScratchHub m_hub;
  CBoxFrame* m_frame = nullptr;  // deletes itself with its window
  CXTPToolBar* m_bar = nullptr;
};

TEST_F(SymbolBoxTest, RecentSymbolsMatchByCodeExchangeAndName) {
  auto* box = AddBox(new CSymbolComboBox(m_frame));
  SetRecent({"2330.TW", "2317.TW", "0700.HK", "2454.TW", "0050.TW", "XYZ"});
  struct Case {
    const char* typed;
    Items want;
  } cases[] = {
      {"", {"2330.TW", "2317.TW", "0700.HK", "2454.TW", "0050.TW", "XYZ"}},
      {"2330", {"2330.TW"}},
      {"23.3", {"2330.TW"}},  // the typed point is left out
      {"tw", {"2330.TW", "2317.TW", "2454.TW", "0050.TW"}},
      {"0", {"2330.TW", "0700.HK", "0050.TW"}},  // the recent order stays
      {"鴻海", {"2317.TW"}},
      {"控股", {"0700.HK"}},
      {"xy", {"XYZ"}},  // an entry without a point matches on its own text
      {"XYZTW", {}},    // ... and has no exchange to match
      {"9999", {}},     // unknown
  };
  for (const Case& c : cases) {
    // FillList is called directly, without focus or keys, so the case tests the matching alone.
    // The order counts too: "0" finds 2330.TW, 0700.HK and 0050.TW as they stand in the recent
    // list, and "23.3" is compared as 233, which is part of 2330.
    box->FillList(c.typed);
    EXPECT_EQ(BoxItemsOf(box), c.want) << c.typed;
  }
}

TEST_F(SymbolBoxTest, TypingShowsTheMatchesAndEnterExecutesTheText) {
  auto* box = AddBox(new CSymbolComboBox(m_frame));
  SetRecent({"2317.TW", "2330.TW", "0700.HK"});
  ASSERT_NO_FATAL_FAILURE(Focus(box));
  Type("23");
  EXPECT_EQ(BoxItemsOf(box), (Items{"2317.TW", "2330.TW"}));
  EXPECT_TRUE(ListShown(box)) << "typing opens the drop-down";
  EXPECT_EQ(::GetFocus(), box->GetEditCtrl()->GetSafeHwnd()) << "the edit keeps the keyboard";
  Type("3");
  EXPECT_EQ(BoxItemsOf(box), Items{"2330.TW"});
  // After this key the edit holds 2330 while the list offers 2330.TW. No arrow key has chosen a
  // row, so Enter runs the command with the typed text and not with the row's.
  Type("0");
  Key(VK_RETURN);
  PumpPosted();
  EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{kBoxId});
  EXPECT_EQ(m_frame->m_texts, Items{"2330"});
}

TEST_F(SymbolBoxTest, ChoosingARowWithTheKeysTakesItsText) {
  auto* box = AddBox(new CSymbolComboBox(m_frame));
  SetRecent({"2317.TW", "2330.TW", "0700.HK"});
  ASSERT_NO_FATAL_FAILURE(Focus(box));
  Type("2");
  ASSERT_TRUE(ListShown(box));
  // Opening the drop-down selects no row: the first Down goes to row 0 and the second to row 1. Up
  // then returns to row 0, so Enter takes 2317.TW in place of the typed "2".
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(ListOf(box)->GetCurSel(), 1);
  Key(VK_UP);
  EXPECT_EQ(ListOf(box)->GetCurSel(), 0);
  Key(VK_RETURN);
  PumpPosted();
  EXPECT_EQ(m_frame->m_texts, Items{"2317.TW"});
  EXPECT_FALSE(ListShown(box));
}

TEST_F(SymbolBoxTest, WithoutRemRecentSymbolTypingNeverOpensTheDropDown) {
  auto* box = AddBox(new CSymbolComboBox(m_frame));
  SetRecent({"2317.TW", "2330.TW"});
  GetSysParam()->SetRemRecentSymbol(0);
  ASSERT_NO_FATAL_FAILURE(Focus(box));
  Type("23");
  // The matches are still filled in with the setting off; it is the opening of the window that is
  // held back.
  EXPECT_EQ(BoxItemsOf(box), (Items{"2317.TW", "2330.TW"}));
  EXPECT_FALSE(ListShown(box));
  // Down still opens it, with every recent symbol.
  Key(VK_DOWN);
  EXPECT_TRUE(ListShown(box));
  EXPECT_EQ(box->GetCount(), 2);
}

TEST_F(SymbolBoxTest, EscapeRestoresTheTextOfTheFocusAndReturnsTheKeyboard) {
  auto* box = AddBox(new CSymbolComboBox(m_frame));
  SetRecent({"2317.TW"});
  box->SetEditText("2317");
  ASSERT_NO_FATAL_FAILURE(Focus(box));
  Type("99");
  // The typed keys go behind the text already there, 2317 and 99 giving 231799. This shows that
  // the edit really changed before Escape is asked to undo it.
  EXPECT_EQ(box->GetEditText(), "231799");
  Key(VK_ESCAPE);
  EXPECT_EQ(box->GetEditText(), "2317");
  EXPECT_FALSE(ListShown(box));
  EXPECT_NE(::GetFocus(), box->GetEditCtrl()->GetSafeHwnd()) << "the frame has the keyboard";
  EXPECT_TRUE(m_frame->m_commands.empty());
}

TEST_F(SymbolBoxTest, AnOpenCompositionKeepsEnter) {
  auto* box = AddBox(new CSymbolComboBox(m_frame));
  ASSERT_NO_FATAL_FAILURE(Focus(box));
  Type("2330");
  // The composition messages are sent straight to the edit, so no input method has to be active.
  // The count of one at the end belongs to the second Enter, pressed after the composition closed.
  box->GetEditCtrl()->SendMessage(WM_IME_STARTCOMPOSITION, 0, 0);
  EXPECT_TRUE(box->IsComposing());
  Key(VK_RETURN);
  PumpPosted();
  EXPECT_TRUE(m_frame->m_commands.empty()) << "Enter finishes the composition, not the box";
  box->GetEditCtrl()->SendMessage(WM_IME_ENDCOMPOSITION, 0, 0);
  Key(VK_RETURN);
  PumpPosted();
  EXPECT_EQ(m_frame->m_commands.size(), 1u);
}

TEST_F(SymbolBoxTest, FirstPlacementRowsFromTheRecentCountThenTheStoredHeight) {
  auto* box = AddBox(new CSymbolComboBox(m_frame));
  Items few = {"2330.TW", "2317.TW", "0700.HK"};
  SetRecent(few);
  box->OnClick(FALSE, box->GetRect().CenterPoint());
  ASSERT_TRUE(ListShown(box));
  CSymbolListBox* list = ListOf(box);
  EXPECT_EQ(list->GetVisibleRows(), 10) << "at least 10 rows";
  // Later openings keep the window's height.
  box->CloseDropDown();
  Items many;
  for (int i = 0; i < 40; ++i) many.push_back(std::to_string(1000 + i) + ".TW");
  // The list now holds 40 symbols, but the window was already sized for three with the minimum of
  // 10 rows. A box not yet opened takes its rows from the count, up to its limit, here 25 out of
  // 40.
  SetRecent(many);
  box->OnClick(FALSE, box->GetRect().CenterPoint());
  EXPECT_EQ(list->GetVisibleRows(), 10);

  // A new box with 40 recent symbols and 25 rows at most.
  auto* second = AddBox(new CSymbolComboBox(m_frame), kBoxId + 1);
  second->SetDropDownItemCount(25);
  second->OnClick(FALSE, second->GetRect().CenterPoint());
  ASSERT_TRUE(ListShown(second));
  EXPECT_EQ(ListOf(second)->GetVisibleRows(), 25);
  EXPECT_EQ(ListOf(second)->GetTopIndex(), 0);

  // A stored height wins, but never below five rows of "國".
  SaveSymbolWindowHeight(150);
  auto* third = AddBox(new CSymbolComboBox(m_frame), kBoxId + 2);
  third->OnClick(FALSE, third->GetRect().CenterPoint());
  CRect rc;
  ListOf(third)->GetWindowRect(&rc);
  EXPECT_EQ(rc.Height(), 150);
  // A height of 3 pixels cannot hold the five rows, so the window opens at GetMinHeight. The last
  // check makes sure that this minimum is itself above 3 and the comparison before it means
  // something.
  SaveSymbolWindowHeight(3);
  auto* fourth = AddBox(new CSymbolComboBox(m_frame), kBoxId + 3);
  fourth->OnClick(FALSE, fourth->GetRect().CenterPoint());
  ListOf(fourth)->GetWindowRect(&rc);
  EXPECT_EQ(rc.Height(), fourth->GetSymbolList()->GetMinHeight());
  EXPECT_GT(rc.Height(), 3);
}

TEST_F(SymbolBoxTest, DraggingTheBottomEdgeResizesAndKeepsTheHeight) {
  auto* box = AddBox(new CSymbolComboBox(m_frame));
  SetRecent({"2330.TW"});
  box->OnClick(FALSE, box->GetRect().CenterPoint());
  CSymbolListBox* list = ListOf(box);
  ASSERT_TRUE(ListShown(box));
  CRect client;
  list->GetClientRect(&client);
  // The point lies two pixels above the bottom edge in the middle of the width, where the hit test
  // answers HTBOTTOM. The left edge answers HTBORDER, so a press there would not be on the
  // resizing edge.
  const CPoint grip(client.Width() / 2, client.bottom - 2);
  EXPECT_EQ(list->HitTestFrame(grip), HTBOTTOM);
  EXPECT_EQ(list->HitTestFrame(CPoint(0, client.Height() / 2)), HTBORDER);
  EXPECT_EQ(list->HitTestFrame(CPoint(client.Width() / 2, client.Height() / 2)), HTCLIENT);
  list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
  EXPECT_TRUE(list->IsResizing());
  // The height follows the distance from the press: 40 pixels further down makes the window 40
  // higher. The mouse messages carry client coordinates, as the hit test does.
  list->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grip.x, grip.y + 40));
  CRect rc;
  list->GetWindowRect(&rc);
  EXPECT_EQ(rc.Height(), client.Height() + 40);
  // Never below the least height.
  list->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grip.x, -500));
  list->GetWindowRect(&rc);
  EXPECT_EQ(rc.Height(), box->GetSymbolList()->GetMinHeight());
  // The distance still counts from the original press, not from the least height reached just
  // before, so 20 below the grip gives the first height plus 20. Letting the button go stores that
  // height.
  list->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grip.x, grip.y + 20));
  list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(grip.x, grip.y + 20));
  EXPECT_FALSE(list->IsResizing());
  list->GetWindowRect(&rc);
  EXPECT_EQ(LoadSymbolWindowHeight(), rc.Height());
  EXPECT_EQ(rc.Height(), client.Height() + 20);
}

TEST_F(SymbolBoxTest, RowsShowTheSymbolAndItsNameInBlueInAColumn) {
  auto* box = AddBox(new CSymbolComboBox(m_frame));
  SetRecent({"2330.TW", "XYZ"});
  box->OnClick(FALSE, box->GetRect().CenterPoint());
  CSymbolListBox* list = ListOf(box);
  ASSERT_TRUE(ListShown(box));
  list->SetCurSel(1);
  win::CDrawRecorder recorder;
  // The recorder listens to drawing on contexts the test did not create. It is switched on just
  // around the forced repaint, because the exact count of three texts would fail if other drawing
  // were mixed in.
  recorder.ListenAll(true);
  list->Invalidate();
  list->UpdateWindow();
  recorder.ListenAll(false);
  CClientDC dc(list);
  CFont* old = dc.SelectObject(list->GetListFont());
  // The name column begins as far right as this sample text is wide, so it has to be measured in
  // the list's own font. The old font is selected back before the context goes away.
  const int column = dc.GetTextExtent("XXXXXXXXXXX.XX").cx;
  dc.SelectObject(old);
  const CRect row0 = list->GetItemRect(0);
  std::vector<win::DrawRecord> texts;
  for (const win::DrawRecord& r : recorder.Find("DrawText")) texts.push_back(r);
  ASSERT_EQ(texts.size(), 3u) << recorder.Dump();
  EXPECT_EQ(texts[0].text, "2330.TW");
  EXPECT_EQ(texts[0].rc.left, row0.left + 3);
  EXPECT_EQ(texts[1].text, "台積電");
  EXPECT_EQ(texts[1].rc.left, row0.left + 3 + column);
  EXPECT_EQ(texts[1].colour, RGB(0, 0, 255));
  EXPECT_EQ(texts[2].text, "XYZ") << "no name without an exchange";
  EXPECT_EQ(texts[2].colour,
            box->GetParent()->GetPaintManager()->GetXtremeColor(xtpColorHighlightText))
      << "the selected row's text";
}

TEST_F(SymbolBoxTest, TheEditBoxGivesEscapeAndTheFunctionKeysBackToTheFrame) {
  auto* box = new CSymbolEditBox;
  m_bar->GetControls()->Add(box, kBoxId);
  box->SetFlags(xtpFlagManualUpdate);
  m_frame->RecalcLayout();
  PumpPosted();
  ASSERT_NE(box->GetEditCtrl(), nullptr);
  box->GetEditCtrl()->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == box->GetEditCtrl()->GetSafeHwnd(); }));
  const HWND edit = box->GetEditCtrl()->GetSafeHwnd();
  // The hook is called directly and its answers differ: 2 for F8, 1 for Escape and 0 for a letter,
  // which stays with the edit. F8 takes the keyboard away, so the edit is focused again before the
  // letter is tried.
  EXPECT_EQ(box->OnHookKeyDown(VK_F8, 0), 2);
  EXPECT_NE(::GetFocus(), edit);
  box->GetEditCtrl()->SetFocus();
  EXPECT_EQ(box->OnHookKeyDown('A', 0), 0);
  EXPECT_EQ(::GetFocus(), edit);
  EXPECT_EQ(box->OnHookKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_NE(::GetFocus(), edit);
}

// ---- the edition's box ----

TEST_F(SymbolBoxTest, SearchResultsFollowTheSortedRecentMatches) {
  auto* box = AddBox(new COZMSymbolComboBox(m_frame));
  COZMSymbolEdit* edit = box->GetOZMEdit();
  ASSERT_NE(edit, nullptr);
  Items found51;
  for (int i = 0; i < 51; ++i) found51.push_back(std::to_string(2300 + i) + ".TW");
  // The 51 symbols run from 2300.TW to 2350.TW. The first 50, up to 2349.TW, stay as rows and ">"
  // takes the place of the rest.
  Items first50(found51.begin(), found51.begin() + 50);
  first50.push_back(">");
  struct Case {
    const char* name;
    Items recent;
    const char* typed;
    Items found;
    Items want;
  } cases[] = {
      {"recent first, by where the text stands, then a separator",
       {"0050.TW", "2330.TW", "1234.TW", "2317.TW"},
       "23",
       {"2303.TW", "2308.TW"},
       {"2317.TW", "2330.TW", "1234.TW", "-", "2303.TW", "2308.TW"}},
      {"no separator without recent matches", {"0700.HK"}, "23", {"2303.TW"}, {"2303.TW"}},
      {"nothing found leaves the recent matches", {"2330.TW"}, "23", {}, {"2330.TW"}},
      {"50 found and the more entry", {}, "23", found51, first50},
  };
  // In the first case "23" stands at the start of 2317 and 2330 and one place later in 1234, so
  // 1234.TW comes last although it is more recent than 2317.TW. 0050.TW does not contain the text
  // and drops out.
  for (const Case& c : cases) {
    SetRecent(c.recent);
    edit->FillSearchResult(c.typed, c.found);
    EXPECT_EQ(BoxItemsOf(box), c.want) << c.name;
    EXPECT_EQ(box->GetOZMList()->GetHighlightText(), c.typed) << c.name;
  }
}

TEST_F(SymbolBoxTest, AResultForAnOlderTextIsDropped) {
  auto* box = AddBox(new COZMSymbolComboBox(m_frame));
  COZMSymbolEdit* edit = box->GetOZMEdit();
  SetRecent({});
  // No pool runs here: the searches of this test are the results it sends itself.
  edit->StartSearch("2330");
  EXPECT_EQ(edit->GetLastSearched(), "2330");
  // The result travels as a raw pointer in wParam, and the test neither keeps nor deletes it. Its
  // text, 23, is compared with the last search, 2330, and the rows stay empty because they differ.
  edit->SendMessage(QOM_SYMBOL_SEARCH_RESULT,
                    reinterpret_cast<WPARAM>(new CSymbolSearchResult("23", {"2317.TW"})), 0);
  EXPECT_TRUE(BoxItemsOf(box).empty()) << "typed on from 23";
  edit->SendMessage(QOM_SYMBOL_SEARCH_RESULT,
                    reinterpret_cast<WPARAM>(new CSymbolSearchResult("2330", {"2330.TW"})), 0);
  EXPECT_EQ(BoxItemsOf(box), Items{"2330.TW"});
  // Case does not matter.
  edit->StartSearch("tse");
  edit->SendMessage(QOM_SYMBOL_SEARCH_RESULT,
                    reinterpret_cast<WPARAM>(new CSymbolSearchResult("TSE", {"TSE.TW"})), 0);
  EXPECT_EQ(BoxItemsOf(box), Items{"TSE.TW"});
}

// The user starts typing as the box's command turns on (the login), before the frame's idle
// update has run, a key at a time or in one burst: the drop-down opens with the search result
// of the newest text, and a result for an older text never shows.
TEST_F(SymbolBoxTest, TypedKeysOpenTheDropDownWithTheNewestResult) {
  auto* box = AddBox(new COZMSymbolComboBox(m_frame));
  // AddBox sets the manual update flag, which would keep the frame's answer from reaching the box.
  // Clearing it makes m_nBoxEnabled decide the state.
  box->SetFlags(0);  // its state comes from the frame
  COZMSymbolEdit* edit = box->GetOZMEdit();
  ASSERT_NE(edit, nullptr);
  SetRecent({});
  Focus(box);
  // The pool is not running here: the results come as it would post them.
  auto answer = [&](const std::string& text, const Items& found) {
    // Posting queues the result behind messages already waiting, unlike the SendMessage of the
    // test before, so the box meets it in the course of its normal message handling.
    edit->PostMessage(QOM_SYMBOL_SEARCH_RESULT,
                      reinterpret_cast<WPARAM>(new CSymbolSearchResult(text, found)), 0);
  };
  struct Case {
    const char* name;
    bool burst;  // every key before any is handled
  } cases[] = {{"a key at a time", false}, {"a burst", true}};
  const std::string typed = "2330";
  for (const Case& c : cases) {
    box->CloseDropDown();
    box->SetEditText("");
    // The second case starts from the first one's leftovers, an open list and the text 2330.
    // Waiting until the last search is empty keeps the wait for 2330 below from succeeding on the
    // old value.
    ASSERT_TRUE(PumpUntil([&] { return edit->GetLastSearched().empty(); })) << c.name;
    m_frame->m_nBoxEnabled = 0;
    m_frame->GetCommandBars()->UpdateCommandBars();
    ASSERT_FALSE(box->GetEnabled()) << c.name;
    // The frame's answer changes here without another UpdateCommandBars, so the box is still
    // disabled when the first key arrives. The check after the loop shows that it became enabled
    // along the way.
    m_frame->m_nBoxEnabled = 1;
    if (c.burst) {
      Type(typed);
      ASSERT_TRUE(PumpUntil([&] { return edit->GetLastSearched() == typed; })) << c.name;
      // The outdated result is queued first. If it were accepted, 2317.TW would appear in the rows
      // for a moment and could open the list before the right result arrives.
      answer("23", {"2317.TW"});
      answer(typed, {"2330.TW"});
      ASSERT_TRUE(PumpUntil([&] { return ListShown(box); })) << c.name;
      PumpPosted();
      EXPECT_EQ(BoxItemsOf(box), Items{"2330.TW"}) << c.name;
      continue;
    }
    for (size_t n = 1; n <= typed.size(); ++n) {
      const std::string text = typed.substr(0, n);
      // Sends just the newest character, so the edit goes through 2, 23, 233 and 2330. Each text
      // is searched and answered before the next key.
      Type(typed.substr(n - 1, 1));
      ASSERT_TRUE(PumpUntil([&] { return edit->GetLastSearched() == text; })) << c.name << text;
      answer(text, {"2330.TW"});
      ASSERT_TRUE(PumpUntil([&] { return ListShown(box) && box->GetCount() == 1; }))
          << c.name << " " << text;
      EXPECT_EQ(BoxItemsOf(box), Items{"2330.TW"}) << c.name << " " << text;
    }
  }
  EXPECT_TRUE(box->GetEnabled());
}

TEST_F(SymbolBoxTest, ArrowKeysStepOverTheSeparator) {
  auto* box = AddBox(new COZMSymbolComboBox(m_frame));
  SetRecent({"2317.TW", "2330.TW"});
  ASSERT_NO_FATAL_FAILURE(Focus(box));
  box->GetOZMEdit()->FillSearchResult("23", {"2303.TW"});
  // The rows are 0 and 1 for the recent matches, 2 for the separator and 3 for the found symbol.
  // Down from 1 therefore has to land on 3, and Up from 3 on 1.
  box->ShowDropDown();
  CSymbolListBox* list = ListOf(box);
  ASSERT_EQ(BoxItemsOf(box), (Items{"2317.TW", "2330.TW", "-", "2303.TW"}));
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(list->GetCurSel(), 1);
  Key(VK_DOWN);
  EXPECT_EQ(list->GetCurSel(), 3) << "past the separator";
  Key(VK_UP);
  EXPECT_EQ(list->GetCurSel(), 1);
  // Enter on a found symbol takes it.
  Key(VK_DOWN);
  Key(VK_RETURN);
  PumpPosted();
  EXPECT_EQ(m_frame->m_texts, Items{"2303.TW"});
}

TEST_F(SymbolBoxTest, LeavingTheBoxResetsTheDropDownToTheSortedRecentList) {
  auto* box = AddBox(new COZMSymbolComboBox(m_frame));
  SetRecent({"2330.TW", "0700.HK", "2317.TW"});
  ASSERT_NO_FATAL_FAILURE(Focus(box));
  // Starting the search already shows the recent matches, with no result received. Leaving the box
  // then brings back the whole recent list, sorted by text and not by age, and forgets the search.
  box->GetOZMEdit()->StartSearch("23");
  EXPECT_EQ(BoxItemsOf(box), (Items{"2317.TW", "2330.TW"}));
  const HWND hEdit = box->GetEditCtrl()->GetSafeHwnd();
  m_frame->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() != hEdit; }));
  EXPECT_EQ(BoxItemsOf(box), (Items{"0700.HK", "2317.TW", "2330.TW"}));
  EXPECT_TRUE(box->GetOZMEdit()->GetLastSearched().empty());
  EXPECT_FALSE(ListShown(box));
}

TEST_F(SymbolBoxTest, TheHighlightAndTheSeparatorAndMoreRowsAreDrawn) {
  auto* box = AddBox(new COZMSymbolComboBox(m_frame));
  SetRecent({"2330.TW"});
  Items found51;
  for (int i = 0; i < 51; ++i) found51.push_back(std::to_string(2300 + i) + ".TW");
  box->GetOZMEdit()->FillSearchResult("33", found51);
  box->ShowDropDown();
  CSymbolListBox* list = ListOf(box);
  ASSERT_TRUE(ListShown(box));
  win::CDrawRecorder recorder;
  recorder.ListenAll(true);
  list->SetTopIndex(0);
  list->Invalidate();
  list->UpdateWindow();
  recorder.ListenAll(false);
  std::vector<win::DrawRecord> texts = recorder.Find("DrawText");
  // Row 0: "2" "33" (bold) "0.TW", then the name, whose text holds no "33".
  ASSERT_GE(texts.size(), 4u) << recorder.Dump();
  EXPECT_EQ(texts[0].text, "2");
  EXPECT_EQ(texts[1].text, "33");
  EXPECT_GT(texts[1].fontWeight, texts[0].fontWeight);
  EXPECT_EQ(texts[2].text, "0.TW");
  EXPECT_EQ(texts[3].text, "台積電");
  // Row 1 is the separator: a line across the row's middle.
  const CRect sep = list->GetItemRect(1);
  bool line = false;
  // The line is one pixel high and as wide as the row: a row from 20 to 40 would have it from 30
  // to 31. The loop looks through the fills because the background is filled as well.
  for (const win::DrawRecord& r : recorder.Find("FillSolidRect"))
    if (r.rc ==
        CRect(sep.left, sep.top + sep.Height() / 2, sep.right, sep.top + sep.Height() / 2 + 1))
      line = true;
  EXPECT_TRUE(line) << recorder.Dump();
  // The last row is the more entry, bold, underlined, blue and right-aligned.
  list->SetTopIndex(box->GetCount());
  recorder.Clear();
  recorder.ListenAll(true);
  list->Invalidate();
  list->UpdateWindow();
  recorder.ListenAll(false);
  texts = recorder.Find("DrawText");
  ASSERT_FALSE(texts.empty());
  const win::DrawRecord& more = texts.back();
  EXPECT_FALSE(more.text.empty());
  // The row's item text is ">", but what is drawn is a string from the resources, so the resources
  // have to be loaded for this check.
  EXPECT_EQ(more.text, win::LoadStringText(COZMSymbolComboBoxList::kMoreTextId));
  EXPECT_EQ(more.colour, RGB(0, 0, 255));
  EXPECT_TRUE(more.flags & DT_RIGHT);
}

// The application toolbars' answers to the bars' keyboard navigation, with the symbol box's
// edit holding the keyboard and the input method composing in it or not.
TEST_F(SymbolBoxTest, TheApplicationToolbarsKeepTheirKeysAndACompositionKeepsEscapeAndEnter) {
  constexpr UINT kDocked = 6992, kFloating = 7000;
  struct Case {
    UINT bar;
    XTPSpecialKey key;
    bool composing;
    int answer;
    bool leavesTheEdit;  // the toolkit's own Escape
    bool executes;       // the toolkit's own Enter
  };
  // The answer alone does not tell what happened: 1 is also returned where the toolkit's own
  // Escape or Enter runs, so focus and commands are checked as well. While composing, Enter gives
  // 2 on both bars, but Escape gives 2 on the floating bar and 1 on the docked one.
  const Case cases[] = {
      {kDocked, xtpKeyNext, false, 1, false, false},
      {kFloating, xtpKeyPrev, true, 1, false, false},
      {kDocked, xtpKeyEscape, false, 1, false, false},
      {kDocked, xtpKeyEscape, true, 1, false, false},
      {kFloating, xtpKeyEscape, true, 2, false, false},
      {kFloating, xtpKeyEscape, false, 1, true, false},
      {kDocked, xtpKeyReturn, true, 2, false, false},
      {kFloating, xtpKeyReturn, true, 2, false, false},
      {kDocked, xtpKeyReturn, false, 1, false, true},
  };
  auto* bar = dynamic_cast<CQOToolBar*>(
      m_frame->GetCommandBars()->Add("Application", xtpBarTop, RUNTIME_CLASS(CQOToolBar)));
  ASSERT_NE(bar, nullptr);
  XTP_COMMANDBARS_CREATECONTROL cs;
  cs.nID = 5011;
  cs.bToolBar = TRUE;
  // The bar creates its symbol box itself from this request, so AddBox is not used and the flags,
  // m_pBox and the layout are set by hand below.
  ASSERT_EQ(bar->OnCreateControl(&cs), 1);
  auto* box = dynamic_cast<CSymbolComboBox*>(bar->GetSymbolBox());
  ASSERT_NE(box, nullptr);
  box->SetFlags(xtpFlagManualUpdate);
  m_frame->m_pBox = box;
  m_frame->RecalcLayout();
  PumpPosted();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bar << " key " << c.key << " composing " << c.composing);
    // One bar plays both parts by changing its id between the cases. Text and focus are set anew
    // each time, because an earlier Escape may have left the edit.
    bar->SetBarID(c.bar);
    box->SetEditText("2330");
    ASSERT_NO_FATAL_FAILURE(Focus(box));
    HWND edit = bar->GetSymbolEdit()->GetSafeHwnd();
    HIMC context = ImmGetContext(edit);
    ASSERT_NE(context, nullptr);
    // The length is in bytes, and this one character takes three in UTF-8. The composition is real
    // input method state here, unlike the bare messages sent in the Enter test above.
    if (c.composing) ImmSetCompositionString(context, SCS_SETSTR, "ㄊ", 3, nullptr, 0);
    EXPECT_EQ(bar->IsSymbolEditComposing(), c.composing ? TRUE : FALSE);
    m_frame->m_commands.clear();
    EXPECT_EQ(bar->OnSpecialKey(c.key), c.answer);
    PumpPosted();
    EXPECT_EQ(::GetFocus() != edit, c.leavesTheEdit);
    EXPECT_EQ(m_frame->m_commands.size(), c.executes ? 1u : 0u);
    // Cancelling ends the composition before the next case; left open, it would make a case that
    // expects none fail its first check.
    ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
    EXPECT_FALSE(bar->IsSymbolEditComposing());
  }
}

}  // namespace
