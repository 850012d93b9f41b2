// Tool tips: the framework's hover tips (hit test, delay, TTN_NEEDTEXT up the owners, hiding),
// the tip window's own tools (subclassed, relayed, tracking), its size, margins and colours.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Frame.h"
#include "win/Surface.h"
#include "win/ToolTips.h"

namespace {

// The tips' timers wait here until the test fires them.
class TimerBox {
 public:
  TimerBox() {
    m_hook.set = [this](HWND h, UINT_PTR id, UINT ms) { m_pending[{h, id}] = ms; };
    m_hook.kill = [this](HWND h, UINT_PTR id) { m_pending.erase({h, id}); };
    win::SetToolTipTimerHook(&m_hook);
  }
  ~TimerBox() { win::SetToolTipTimerHook(nullptr); }
  // The delay asked for, 0 when the timer is not running.
  UINT Pending(HWND h, UINT_PTR id) const {
    auto it = m_pending.find({h, id});
    return it == m_pending.end() ? 0 : it->second;
  }
  bool Fire(HWND h, UINT_PTR id) {
    if (!Pending(h, id)) return false;
    ::SendMessage(h, WM_TIMER, id, 0);
    return true;
  }

 private:
  win::ToolTipTimerHook m_hook;
  std::map<std::pair<HWND, UINT_PTR>, UINT> m_pending;
};

// A window whose tools are rectangles of its client area, their texts by callback.
class CToolWnd : public CRecordingWnd {
 public:
  using CRecordingWnd::CRecordingWnd;
  struct Area {
    CRect rect;
    INT_PTR id;
  };
  std::vector<Area> areas;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override {
    for (const Area& a : areas) {
      if (!a.rect.PtInRect(point)) continue;
      if (pTI) {
        pTI->hwnd = m_hWnd;
        pTI->uId = static_cast<UINT_PTR>(a.id);
        pTI->rect = a.rect;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
      }
      return a.id;
    }
    return -1;
  }
};

struct Asked {
  UINT code;
  UINT_PTR id;
  UINT flags;
};

// Answers the text requests it gets with answer(id), narrow or wide as asked; records them.
void AnswerTips(CRecordingWnd& wnd, std::vector<Asked>& asked,
                std::function<std::string(UINT_PTR, UINT)> answer, bool wideOnly = false) {
  wnd.onMessage = [&asked, answer, wideOnly](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam,
                                             LRESULT* result) {
    if (msg != WM_NOTIFY) return false;
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->code == TTN_NEEDTEXTA) {
      auto* di = reinterpret_cast<NMTTDISPINFOA*>(lParam);
      asked.push_back({hdr->code, hdr->idFrom, di->uFlags});
      if (!wideOnly) win::CopyTipText(answer(hdr->idFrom, di->uFlags), di->szText);
    } else if (hdr->code == TTN_NEEDTEXTW) {
      auto* di = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      asked.push_back({hdr->code, hdr->idFrom, di->uFlags});
      win::CopyTipText(answer(hdr->idFrom, di->uFlags), di->szText);
    } else {
      return false;
    }
    *result = 0;
    return true;
  };
}

class ToolTipsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GetCursorPos(&m_cursorBefore);
    ASSERT_TRUE(wnd.CreateTop(200, 150, 300, 200));
    wnd.areas = {{CRect(10, 10, 60, 30), 7}, {CRect(100, 10, 160, 30), 8}};
    AnswerTips(wnd, asked, [](UINT_PTR id, UINT) { return "tool " + std::to_string(id); });
    ASSERT_TRUE(wnd.EnableToolTips(TRUE));
    // A move the window sees whatever the last test left (the same place twice is no move).
    Over(80, 100);
    Over(81, 100);
  }
  void TearDown() override {
    // The cursor goes back where the test found it, and the desktop's own pointer events that
    // the moves queued are taken here, not by the next test's windows.
    MoveTo(m_cursorBefore.x, m_cursorBefore.y);
    PumpPosted();
    if (wnd.m_hWnd) wnd.DestroyWindow();
  }
  POINT m_cursorBefore{0, 0};
  static void MoveTo(int x, int y) { SetCursorPos(x, y); }
  // Over client point (x, y) of wnd.
  void Over(int x, int y) { MoveTo(200 + x, 150 + y); }
  CToolTipCtrl* Tip() const { return win::GetThreadToolTip(); }
  HWND TipHwnd() const { return Tip() ? Tip()->m_hWnd : nullptr; }

  TimerBox timers;
  CToolWnd wnd{"tools"};
  std::vector<Asked> asked;
};

TEST_F(ToolTipsTest, HoverShowsTheToolsTextAfterTheDelayAndLeavingHidesIt) {
  Over(20, 15);
  ASSERT_NE(Tip(), nullptr);
  // Nothing shows, nothing is asked before the delay.
  EXPECT_EQ(timers.Pending(TipHwnd(), CToolTipCtrl::kTimerInitial), win::kToolTipInitialMs);
  EXPECT_FALSE(Tip()->IsTipShown());
  EXPECT_TRUE(asked.empty());

  ASSERT_TRUE(timers.Fire(TipHwnd(), CToolTipCtrl::kTimerInitial));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].code, TTN_NEEDTEXTA);
  EXPECT_EQ(asked[0].id, 7u);
  EXPECT_EQ(asked[0].flags & TTF_IDISHWND, 0u);
  EXPECT_TRUE(Tip()->IsTipShown());
  EXPECT_TRUE(Tip()->IsWindowVisible());
  EXPECT_EQ(Tip()->GetShownText(), "tool 7");
  // Below the cursor's hot spot, at its left.
  CRect wr;
  Tip()->GetWindowRect(&wr);
  EXPECT_EQ(wr.left, 220);
  EXPECT_EQ(wr.top, 165 + 20);
  EXPECT_EQ(timers.Pending(TipHwnd(), CToolTipCtrl::kTimerAutoPop), win::kToolTipAutoPopMs);

  // Moving inside the same tool asks nothing again.
  Over(30, 20);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(Tip()->IsTipShown());

  // Onto the other tool: the shown tip goes, the next comes after the shorter delay.
  Over(120, 15);
  EXPECT_FALSE(Tip()->IsTipShown());
  EXPECT_EQ(timers.Pending(TipHwnd(), CToolTipCtrl::kTimerInitial), win::kToolTipReshowMs);
  ASSERT_TRUE(timers.Fire(TipHwnd(), CToolTipCtrl::kTimerInitial));
  EXPECT_EQ(Tip()->GetShownText(), "tool 8");

  // Off every tool: hidden, and no timer left to bring it back.
  Over(80, 100);
  EXPECT_FALSE(Tip()->IsTipShown());
  EXPECT_FALSE(Tip()->IsWindowVisible());
  EXPECT_EQ(timers.Pending(TipHwnd(), CToolTipCtrl::kTimerInitial), 0u);
}

TEST_F(ToolTipsTest, ClicksKeysAndTheAutoPopHideUntilTheMouseGoesToAnotherTool) {
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const std::vector<Case> cases = {
      {"click",
       [] {
         mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
         mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
       }},
      {"key", [this] { ::SendMessage(TipHwnd(), TTM_POP, 0, 0); }},
      {"auto-pop", [this] { timers.Fire(TipHwnd(), CToolTipCtrl::kTimerAutoPop); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Over(80, 100);
    Over(20, 15);
    ASSERT_TRUE(timers.Fire(TipHwnd(), CToolTipCtrl::kTimerInitial));
    ASSERT_TRUE(Tip()->IsTipShown());
    c.act();
    EXPECT_FALSE(Tip()->IsTipShown());
    // Over the same tool it stays hidden.
    Over(25, 16);
    EXPECT_FALSE(timers.Fire(TipHwnd(), CToolTipCtrl::kTimerInitial));
    EXPECT_FALSE(Tip()->IsTipShown());
  }
  // Another tool shows again.
  Over(120, 15);
  ASSERT_TRUE(timers.Fire(TipHwnd(), CToolTipCtrl::kTimerInitial));
  EXPECT_EQ(Tip()->GetShownText(), "tool 8");
}

TEST_F(ToolTipsTest, ALeaveAfterTheMoveOntoAToolLetsTheNextMoveThereWaitAgain) {
  Over(20, 15);
  ASSERT_EQ(timers.Pending(TipHwnd(), CToolTipCtrl::kTimerInitial), win::kToolTipInitialMs);
  // A window says late that the mouse left it, which takes the wait away; the mouse moving on
  // over the same tool waits again.
  POINT at{};
  GetCursorPos(&at);
  win::detail::FilterToolTipMessage(MSG{wnd.m_hWnd, WM_MOUSELEAVE, 0, 0, 0, at});
  EXPECT_EQ(timers.Pending(TipHwnd(), CToolTipCtrl::kTimerInitial), 0u);
  Over(21, 15);
  ASSERT_TRUE(timers.Fire(TipHwnd(), CToolTipCtrl::kTimerInitial));
  EXPECT_TRUE(Tip()->IsTipShown());
  EXPECT_EQ(Tip()->GetShownText(), "tool 7");
}

TEST_F(ToolTipsTest, KeysOnTheWayToAWindowHideTheTip) {
  Over(20, 15);
  ASSERT_TRUE(timers.Fire(TipHwnd(), CToolTipCtrl::kTimerInitial));
  ASSERT_TRUE(Tip()->IsTipShown());
  wnd.SetFocus();
  keybd_event(static_cast<BYTE>(VK_DOWN), 0, 0, 0);
  keybd_event(static_cast<BYTE>(VK_DOWN), 0, KEYEVENTF_KEYUP, 0);
  EXPECT_FALSE(Tip()->IsTipShown());
}

TEST_F(ToolTipsTest, LeavingEveryWindowIsSeenByTheLeaveCheck) {
  Over(20, 15);
  ASSERT_TRUE(timers.Fire(TipHwnd(), CToolTipCtrl::kTimerInitial));
  ASSERT_TRUE(Tip()->IsTipShown());
  // Nothing of ours under the cursor: no mouse message comes, the check sees it.
  MoveTo(5, 5);
  ASSERT_TRUE(timers.Fire(TipHwnd(), CToolTipCtrl::kTimerLeave));
  EXPECT_FALSE(Tip()->IsTipShown());
  EXPECT_EQ(timers.Pending(TipHwnd(), CToolTipCtrl::kTimerLeave), 0u);
}

TEST_F(ToolTipsTest, AChildControlsTipIsAskedOfItsParentThenTheOwners) {
  // The base hit test: the child control under the point, its handle as the id.
  CRecordingWnd holder("holder");
  ASSERT_TRUE(holder.CreateTop(200, 400, 200, 100));
  CRecordingWnd child("child");
  ASSERT_TRUE(child.CreateChild(&holder, 1234, 10, 10, 50, 30));
  ASSERT_TRUE(holder.EnableToolTips(TRUE));
  TOOLINFO ti;
  EXPECT_EQ(holder.OnToolHitTest(CPoint(20, 20), &ti), 1234);
  EXPECT_EQ(ti.hwnd, holder.m_hWnd);
  EXPECT_EQ(ti.uId, reinterpret_cast<UINT_PTR>(child.m_hWnd));
  EXPECT_NE(ti.uFlags & TTF_IDISHWND, 0u);
  EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);
  EXPECT_EQ(holder.OnToolHitTest(CPoint(150, 80), nullptr), -1);

  // The holder answers only the wide form: the narrow one comes first, empty.
  std::vector<Asked> holderAsked;
  AnswerTips(
      holder, holderAsked,
      [&](UINT_PTR id, UINT flags) {
        return (flags & TTF_IDISHWND) && ::GetDlgCtrlID(reinterpret_cast<HWND>(id)) == 1234
                   ? "行情 wide"
                   : "";
      },
      true);
  MoveTo(200 + 20, 400 + 20);
  ASSERT_TRUE(timers.Fire(TipHwnd(), CToolTipCtrl::kTimerInitial));
  ASSERT_EQ(holderAsked.size(), 2u);
  EXPECT_EQ(holderAsked[0].code, TTN_NEEDTEXTA);
  EXPECT_EQ(holderAsked[1].code, TTN_NEEDTEXTW);
  EXPECT_EQ(Tip()->GetShownText(), "行情 wide");
  // Centred below the tool window.
  CRect wr, cr;
  Tip()->GetWindowRect(&wr);
  child.GetWindowRect(&cr);
  EXPECT_EQ(wr.top, cr.bottom + 2);
  EXPECT_EQ(wr.left, (cr.left + cr.right - wr.Width()) / 2);
  MoveTo(0, 0);

  // A window that says nothing lets its owner speak.
  CToolWnd popup("popup");
  popup.areas = {{CRect(0, 0, 40, 40), 3}};
  ASSERT_TRUE(popup.CreateEx(0, "QoTestWnd", "popup", WS_POPUP | WS_VISIBLE,
                             CRect(500, 400, 560, 460), &holder, 0));
  ASSERT_TRUE(popup.EnableToolTips(TRUE));
  ASSERT_EQ(popup.GetOwner(), &holder);
  holderAsked.clear();
  AnswerTips(holder, holderAsked,
             [](UINT_PTR id, UINT) { return "owner's " + std::to_string(id); });
  MoveTo(510, 410);
  ASSERT_TRUE(timers.Fire(TipHwnd(), CToolTipCtrl::kTimerInitial));
  EXPECT_EQ(Tip()->GetShownText(), "owner's 3");
  ASSERT_FALSE(holderAsked.empty());
  EXPECT_EQ(holderAsked[0].id, 3u);
  MoveTo(0, 0);
  popup.DestroyWindow();
}

TEST_F(ToolTipsTest, TheFramesDefaultTextIsTheCommandsTipAndEmptyTextShowsNothing) {
  CResourceLibrary library;
  ASSERT_NO_FATAL_FAILURE(library.Load());
  CFrameWnd frame;
  frame.m_bAutoDelete = FALSE;
  ASSERT_TRUE(frame.Create(nullptr, "frame", WS_POPUP | WS_VISIBLE, CRect(0, 400, 200, 500)));
  CRecordingWnd button("button");
  ASSERT_TRUE(button.CreateChild(&frame, 6070, 10, 10, 50, 30));
  ASSERT_TRUE(frame.EnableToolTips(TRUE));
  // The child's handle names the command; its string's text after the line break is the tip.
  MoveTo(20, 420);
  ASSERT_TRUE(timers.Fire(TipHwnd(), CToolTipCtrl::kTimerInitial));
  EXPECT_EQ(Tip()->GetShownText(), "網頁");
  // By id, narrow and wide; an id without a string gives nothing.
  struct Case {
    UINT_PTR id;
    const char* tip;
  };
  for (const Case& c : {Case{6070, "網頁"}, Case{43770, ""}, Case{0, ""}}) {
    NMTTDISPINFOA a{};
    a.hdr = NMHDR{TipHwnd(), c.id, TTN_NEEDTEXTA};
    a.lpszText = a.szText;
    LRESULT res = 1;
    EXPECT_TRUE(frame.OnNotify(0, reinterpret_cast<LPARAM>(&a), &res));
    EXPECT_EQ(res, 0);
    EXPECT_EQ(win::TipTextOf(a), c.tip);
    NMTTDISPINFOW w{};
    w.hdr = NMHDR{TipHwnd(), c.id, TTN_NEEDTEXTW};
    w.lpszText = w.szText;
    EXPECT_TRUE(frame.OnNotify(0, reinterpret_cast<LPARAM>(&w), &res));
    EXPECT_EQ(win::TipTextOf(w), c.tip);
  }
  MoveTo(0, 0);
  frame.DestroyWindow();
  library.Unload();

  // A callback tool whose text stays empty shows no tip.
  wnd.onMessage = nullptr;
  Over(20, 15);
  ASSERT_TRUE(timers.Fire(TipHwnd(), CToolTipCtrl::kTimerInitial));
  EXPECT_FALSE(Tip()->IsTipShown());
}

TEST_F(ToolTipsTest, ATipWindowsOwnToolsShowOverTheirWindowsAndFollowActivation) {
  CRecordingWnd button("button");
  ASSERT_TRUE(button.CreateChild(&wnd, 1103, 200, 100, 40, 20));
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&wnd));
  EXPECT_TRUE(tips.AddTool(&button, "Move up"));
  // A rectangle of the window with an id, text by value.
  const CRect area(10, 150, 60, 180);
  EXPECT_TRUE(tips.AddTool(&wnd, "Area", &area, 5));
  EXPECT_EQ(tips.GetToolCount(), 2);
  std::string text;
  tips.GetText(text, &button);
  EXPECT_EQ(text, "Move up");
  tips.UpdateTipText("Higher", &button);
  tips.GetText(text, &button);
  EXPECT_EQ(text, "Higher");

  // Subclassed: the tip sees the button's mouse by itself.
  Over(210, 105);
  EXPECT_EQ(timers.Pending(tips.m_hWnd, CToolTipCtrl::kTimerInitial), win::kToolTipInitialMs);
  ASSERT_TRUE(timers.Fire(tips.m_hWnd, CToolTipCtrl::kTimerInitial));
  EXPECT_EQ(tips.GetShownText(), "Higher");
  // A shown tip takes a new text at once.
  tips.UpdateTipText("Up", &button);
  EXPECT_EQ(tips.GetShownText(), "Up");
  TOOLINFO cur;
  ASSERT_TRUE(tips.GetCurrentTool(cur));
  EXPECT_EQ(cur.uId, reinterpret_cast<UINT_PTR>(button.m_hWnd));
  tips.Activate(FALSE);
  EXPECT_FALSE(tips.IsTipShown());

  // Relayed by hand (a window that relays its own mouse moves).
  tips.Activate(TRUE);
  MSG m{wnd.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 160), 0, {}};
  ::SendMessage(tips.m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  ASSERT_TRUE(timers.Fire(tips.m_hWnd, CToolTipCtrl::kTimerInitial));
  EXPECT_EQ(tips.GetShownText(), "Area");
  tips.DelTool(&wnd, 5);
  EXPECT_FALSE(tips.IsTipShown());
  EXPECT_EQ(tips.GetToolCount(), 1);

  // The button goes: its tool goes with it.
  button.DestroyWindow();
  EXPECT_EQ(tips.GetToolCount(), 0);
  tips.DestroyWindow();
}

TEST_F(ToolTipsTest, TrackingToolsShowWhereAndWhileTheyAreTold) {
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&wnd, TTS_ALWAYSTIP | TTS_NOPREFIX));
  TOOLINFO ti;
  ti.uFlags = TTF_TRACK | TTF_TRANSPARENT;
  ti.hwnd = wnd.m_hWnd;
  ti.uId = 1;
  ti.text = "A long name";
  ASSERT_TRUE(::SendMessage(tips.m_hWnd, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_EQ(::SendMessage(tips.m_hWnd, TTM_SETMAXTIPWIDTH, 0, 32767), -1);
  RECT margin{0, 0, 0, -3};
  ::SendMessage(tips.m_hWnd, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
  tips.ModifyStyle(WS_BORDER, 0);
  ::SendMessage(tips.m_hWnd, TTM_SETTIPBKCOLOR, RGB(0, 0, 128), 0);
  ::SendMessage(tips.m_hWnd, TTM_SETTIPTEXTCOLOR, RGB(255, 255, 255), 0);

  // Hovering a tracking tool shows nothing.
  Over(20, 15);
  EXPECT_EQ(timers.Pending(tips.m_hWnd, CToolTipCtrl::kTimerInitial), 0u);

  ::SendMessage(tips.m_hWnd, TTM_TRACKPOSITION, 0, MAKELPARAM(300, 250));
  ::SendMessage(tips.m_hWnd, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  ASSERT_TRUE(tips.IsTipShown());
  EXPECT_EQ(tips.GetShownText(), "A long name");
  CRect wr;
  tips.GetWindowRect(&wr);
  EXPECT_EQ(wr.TopLeft(), CPoint(300, 250));
  // No border: the text's extent, the padding and the margins.
  const CSize size = tips.MeasureTip("A long name");
  EXPECT_EQ(wr.Size(), size);
  EXPECT_EQ(tips.MeasureTip("A long name and more").cy, size.cy);
  EXPECT_GT(tips.MeasureTip("A long name and more").cx, size.cx);
  tips.UpdateWindow();
  EXPECT_EQ(tips.GetSurface().GetPixel(0, 0), RGB(0, 0, 128));

  ti.text = "Another";
  ::SendMessage(tips.m_hWnd, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ(tips.GetShownText(), "Another");
  ::SendMessage(tips.m_hWnd, TTM_TRACKPOSITION, 0, MAKELPARAM(320, 260));
  tips.GetWindowRect(&wr);
  EXPECT_EQ(wr.TopLeft(), CPoint(320, 260));
  // The mouse does not move it or hide it.
  Over(250, 150);
  EXPECT_TRUE(tips.IsTipShown());
  ::SendMessage(tips.m_hWnd, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
  EXPECT_FALSE(tips.IsTipShown());
  EXPECT_FALSE(tips.IsWindowVisible());
  tips.DestroyWindow();
}

TEST_F(ToolTipsTest, AMaximumWidthWrapsLongTexts) {
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&wnd));
  const std::string text = "one two three four five six seven eight nine ten";
  const CSize line = tips.MeasureTip(text);
  tips.SetMaxTipWidth(line.cx / 2);
  const CSize wrapped = tips.MeasureTip(text);
  EXPECT_LE(wrapped.cx, line.cx / 2);
  EXPECT_GT(wrapped.cy, line.cy);
  // Lines of their own with a width set; one line without.
  EXPECT_GT(tips.MeasureTip("a\nb").cy, tips.MeasureTip("a").cy);
  tips.DestroyWindow();
}

TEST_F(ToolTipsTest, TheThreadTipGoesWithTheLastWindowThatWantedIt) {
  Over(20, 15);
  ASSERT_NE(Tip(), nullptr);
  ASSERT_TRUE(timers.Fire(TipHwnd(), CToolTipCtrl::kTimerInitial));
  ASSERT_TRUE(Tip()->IsTipShown());
  const int before = win::LiveWindowCount();
  wnd.DestroyWindow();
  EXPECT_EQ(Tip(), nullptr);
  EXPECT_EQ(win::LiveWindowCount(), before - 2);
}

TEST(ToolTipTextTest, CopiesCutOnWholeCharacters) {
  struct Case {
    std::string text;
    size_t narrowBytes;
    size_t wideUnits;
  };
  const std::string han = "行";                 // 3 bytes, one UTF-16 unit
  const std::string face = "\xF0\x9F\x98\x80";  // 4 bytes, two UTF-16 units
  std::string hans;
  for (int i = 0; i < 30; ++i) hans += han;
  std::string faces;
  for (int i = 0; i < 40; ++i) faces += face;
  const std::vector<Case> cases = {
      {"short", 5, 5},
      {std::string(100, 'x'), 79, 79},
      {hans, 26 * 3, 30},
      {faces, 19 * 4, 78},
  };
  for (const Case& c : cases) {
    char a[80];
    WCHAR w[80];
    win::CopyTipText(c.text, a);
    win::CopyTipText(c.text, w);
    EXPECT_EQ(std::string(a).size(), c.narrowBytes) << c.text;
    EXPECT_EQ(std::u16string(w).size(), c.wideUnits) << c.text;
    EXPECT_EQ(c.text.rfind(a, 0), 0u);
    EXPECT_EQ(win::Utf8ToUtf16(c.text).rfind(w, 0), 0u);
  }
  NMTTDISPINFOW di{};
  di.lpszText = di.szText;
  win::CopyTipText("寬 text", di.szText);
  EXPECT_EQ(win::TipTextOf(di), "寬 text");
}

}  // namespace
