// Windows: creation and destruction order, handles, geometry, relations and state.

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "support/UiTest.h"
#include "win/Gdi.h"
#include "win/WinApp.h"
#include "win/Wnd.h"

namespace {

using WndTest = UiTest;

// The filter for Messages() in the creation test. Messages outside the list drop out of the
// comparison, and since the two destroy messages are in it, an equal result also shows that
// creation sent neither of them.
const std::vector<UINT> kLifeMsgs = {WM_CREATE,     WM_SIZE,    WM_MOVE,
                                     WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY};

// Logs PostNcDestroy into the shared log as message 0.
class CTrackedWnd : public CRecordingWnd {
 public:
  using CRecordingWnd::CRecordingWnd;
  // Points at a flag of the test, which must outlive this object, because the destructor writes
  // through it.
  bool* deleted = nullptr;
  // Only for objects made with new: on a stack object the delete in PostNcDestroy would be
  // followed by a second destruction at the end of the scope.
  bool selfDelete = false;
  ~CTrackedWnd() override {
    if (deleted) *deleted = true;
  }
  // The log entry reads m_name and m_shared, so it comes before the delete. After the delete no
  // member may be touched, which is why it stands last.
  void PostNcDestroy() override {
    if (m_shared) m_shared->push_back(RecordedMsg{m_name, 0, 0, 0});
    if (selfDelete) delete this;
  }
};

TEST_F(WndTest, CreateSendsCreateThenSizeAndMoveThenShow) {
  CRecordingWnd top("top");
  ASSERT_TRUE(top.CreateTop(100, 80, 200, 150));
  // The default top window here has no border, so the client size in WM_SIZE equals the 200 x 150
  // asked for.
  EXPECT_EQ(top.Messages(kLifeMsgs),
            (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
  const RecordedMsg* size = top.Last(WM_SIZE);
  EXPECT_EQ(size->wParam, SIZE_RESTORED);
  EXPECT_EQ(LOWORD(size->lParam), 200);
  EXPECT_EQ(HIWORD(size->lParam), 150);
  const RecordedMsg* move = top.Last(WM_MOVE);
  EXPECT_EQ(GET_X_LPARAM(move->lParam), 100);
  EXPECT_EQ(GET_Y_LPARAM(move->lParam), 80);

  // A child's WM_MOVE is its client origin in the parent's client area; the parent hears of it.
  CRecordingWnd child("child");
  ASSERT_TRUE(child.CreateChild(&top, 7, 10, 20, 50, 40, WS_CHILD | WS_VISIBLE | WS_BORDER));
  move = child.Last(WM_MOVE);
  // The one-pixel border moves the client origin to 10 + 1 and 20 + 1, and takes two pixels off
  // each dimension: 50 becomes 48 and 40 becomes 38.
  EXPECT_EQ(GET_X_LPARAM(move->lParam), 11);
  EXPECT_EQ(GET_Y_LPARAM(move->lParam), 21);
  size = child.Last(WM_SIZE);
  EXPECT_EQ(LOWORD(size->lParam), 48);
  EXPECT_EQ(HIWORD(size->lParam), 38);
  const RecordedMsg* notify = top.Last(WM_PARENTNOTIFY);
  ASSERT_NE(notify, nullptr);
  // WM_PARENTNOTIFY packs the event into the low word and the child's control id into the high
  // word; lParam carries the child's handle.
  EXPECT_EQ(LOWORD(notify->wParam), WM_CREATE);
  EXPECT_EQ(HIWORD(notify->wParam), 7);
  EXPECT_EQ(reinterpret_cast<HWND>(notify->lParam), child.m_hWnd);
}

TEST_F(WndTest, OnCreateSeesTheCreateStruct) {
  CRecordingWnd top("top");
  CREATESTRUCT seen{};
  std::string name;
  // The create struct is only good while WM_CREATE is being handled, so the handler copies it, and
  // copies the title text apart from it because the struct holds just a pointer. Returning false
  // lets the normal handling go on.
  top.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM, LPARAM l, LRESULT*) {
    if (msg == WM_CREATE) {
      seen = *reinterpret_cast<CREATESTRUCT*>(l);
      name = seen.lpszName;
    }
    return false;
  };
  // The address of name travels as the creation parameter and is compared as a pointer below. The
  // rectangle's corners (5, 6) and (25, 36) arrive as a 20 x 30 size, and without WS_VISIBLE the
  // window stays hidden.
  ASSERT_TRUE(top.CreateEx(WS_EX_TOOLWINDOW, "SomeClass", "Title", WS_POPUP, CRect(5, 6, 25, 36),
                           nullptr, 0, &name));
  EXPECT_EQ(seen.x, 5);
  EXPECT_EQ(seen.y, 6);
  EXPECT_EQ(seen.cx, 20);
  EXPECT_EQ(seen.cy, 30);
  EXPECT_EQ(seen.dwExStyle, WS_EX_TOOLWINDOW);
  EXPECT_EQ(seen.lpCreateParams, &name);
  EXPECT_EQ(name, "Title");
  EXPECT_EQ(top.GetClassName(), "SomeClass");
  EXPECT_FALSE(top.IsWindowVisible());
}

TEST_F(WndTest, CreateFailsWhenOnCreateRefuses) {
  std::vector<RecordedMsg> log;
  CTrackedWnd w("w", &log);
  // Returning true makes *r the result of the message, and -1 from WM_CREATE refuses the window.
  w.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_CREATE) return false;
    *r = -1;
    return true;
  };
  int before = win::LiveWindowCount();
  EXPECT_FALSE(w.CreateTop(0, 0, 10, 10));
  EXPECT_EQ(w.m_hWnd, nullptr);
  EXPECT_EQ(win::LiveWindowCount(), before);
  // Each entry reads name:message number: 1 is WM_CREATE, 2 WM_DESTROY, 130 WM_NCDESTROY and 0 the
  // PostNcDestroy entry. WM_SIZE is in the filter but not in the result: a refused window is taken
  // down before it gets a size.
  EXPECT_EQ(Sequence(log, {WM_CREATE, WM_SIZE, WM_DESTROY, WM_NCDESTROY, 0}),
            (std::vector<std::string>{"w:1", "w:2", "w:130", "w:0"}));
}

TEST_F(WndTest, DestroyGoesToParentsBeforeChildrenAndEndsWithChildren) {
  std::vector<RecordedMsg> log;
  CTrackedWnd top("top", &log), a("a", &log), a1("a1", &log), b("b", &log);
  ASSERT_TRUE(top.CreateTop(0, 0, 100, 100));
  ASSERT_TRUE(a.CreateChild(&top, 1, 0, 0, 50, 50));
  ASSERT_TRUE(a1.CreateChild(&a, 2, 0, 0, 10, 10));
  ASSERT_TRUE(b.CreateChild(&top, 3, 50, 0, 50, 50));
  // The handles are copied now because destruction sets each object's m_hWnd to null, and the
  // checks at the end need the old values.
  HWND handles[] = {top.m_hWnd, a.m_hWnd, a1.m_hWnd, b.m_hWnd};
  log.clear();

  EXPECT_TRUE(top.DestroyWindow());
  // The walk is depth first: a's own child a1 hears of it before a's sibling b.
  EXPECT_EQ(Sequence(log, {WM_DESTROY}), (std::vector<std::string>{"top:2", "a:2", "a1:2", "b:2"}));
  // WM_NCDESTROY children first, each followed by its PostNcDestroy.
  EXPECT_EQ(Sequence(log, {WM_NCDESTROY, 0}),
            (std::vector<std::string>{"a1:130", "a1:0", "a:130", "a:0", "b:130", "b:0", "top:130",
                                      "top:0"}));
  for (HWND h : handles) EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(a.m_hWnd, nullptr);
  EXPECT_EQ(top.m_hWnd, nullptr);
}

TEST_F(WndTest, HandlesStayValidDuringDestroyHandlers) {
  CRecordingWnd top("top"), child("child");
  ASSERT_TRUE(top.CreateTop(0, 0, 100, 100));
  ASSERT_TRUE(child.CreateChild(&top, 1, 0, 0, 10, 10));
  // Both handles are taken before the destruction, so the handler tests the very values that
  // callers may have stored.
  HWND h = top.m_hWnd;
  HWND hc = child.m_hWnd;
  bool parentAlive = false, childFound = false;
  top.onMessage = [&](CRecordingWnd& w, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_DESTROY) {
      parentAlive = IsWindow(h);
      // The child is looked up in two ways, by its id through the parent and by its handle; both
      // must still work while the parent handles WM_DESTROY.
      childFound = w.GetDlgItem(1) != nullptr && IsWindow(hc);
    }
    return false;
  };
  top.DestroyWindow();
  EXPECT_TRUE(parentAlive);
  EXPECT_TRUE(childFound);
}

TEST_F(WndTest, SelfDeletingWindowAndDeletedObjects) {
  // PostNcDestroy may delete the object: nothing touches it afterwards.
  bool deleted = false;
  auto* self = new CTrackedWnd("self");
  self->selfDelete = true;
  self->deleted = &deleted;
  ASSERT_TRUE(self->CreateTop(0, 0, 10, 10));
  // The handle is kept in a local because self dangles once the window is destroyed; from then on
  // only h and the deleted flag may be used.
  HWND h = self->m_hWnd;
  ::DestroyWindow(h);
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(IsWindow(h));

  // Deleting the object of a live window destroys the window and its children.
  auto* parent = new CRecordingWnd("parent");
  CRecordingWnd child("child");
  ASSERT_TRUE(parent->CreateTop(0, 0, 50, 50));
  ASSERT_TRUE(child.CreateChild(parent, 1, 0, 0, 10, 10));
  HWND hp = parent->m_hWnd;
  HWND hc = child.m_hWnd;
  // Only the parent object is deleted. The child object lives on the stack and survives its
  // window, so its null m_hWnd and its single WM_NCDESTROY can still be read afterwards.
  delete parent;
  EXPECT_FALSE(IsWindow(hp));
  EXPECT_FALSE(IsWindow(hc));
  EXPECT_EQ(child.m_hWnd, nullptr);
  EXPECT_EQ(child.Count(WM_NCDESTROY), 1);

  // A child object deleted inside the parent's WM_DESTROY goes cleanly.
  CRecordingWnd owner("owner");
  auto* inner = new CRecordingWnd("inner");
  ASSERT_TRUE(owner.CreateTop(0, 0, 50, 50));
  ASSERT_TRUE(inner->CreateChild(&owner, 1, 0, 0, 10, 10));
  HWND hi = inner->m_hWnd;
  owner.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_DESTROY) {
      // The pointer is cleared with the delete, so the null check after DestroyWindow also proves
      // that this handler ran.
      delete inner;
      inner = nullptr;
    }
    return false;
  };
  owner.DestroyWindow();
  EXPECT_EQ(inner, nullptr);
  EXPECT_FALSE(IsWindow(hi));
  // Runs what is still queued now that both windows are gone, so that a leftover message for them
  // would be handled inside this test.
  PumpPosted();
}

TEST_F(WndTest, StaleHandlesAreDetected) {
  CRecordingWnd a("a");
  ASSERT_TRUE(a.CreateTop(0, 0, 10, 10));
  HWND old = a.m_hWnd;
  // Looked up just before, here and on another thread: the answers are not kept past the end.
  EXPECT_EQ(CWnd::FromHandle(old), &a);
  EXPECT_TRUE(IsWindow(old));
  // Both flags start at the value that fails the test, so the thread has to overwrite them.
  bool seenBefore = false, seenAfter = true;
  std::mutex mu;
  std::condition_variable cv;
  // The handshake between the threads, guarded by mu: the other thread sets 1 after its first
  // lookup, and this one sets 2 after destroying the window.
  int step = 0;
  // No ASSERT may stand between here and the join: it would return early, and destroying a
  // std::thread that is still joinable ends the program.
  std::thread other([&] {
    seenBefore = IsWindow(old) && CWnd::FromHandlePermanent(old) == &a;
    std::unique_lock lock(mu);
    step = 1;
    cv.notify_all();
    // The wait gives up the mutex while it sleeps, which lets the main thread see step 1. Testing
    // step in the predicate covers spurious wakeups and a notification sent before the wait began.
    cv.wait(lock, [&] { return step == 2; });
    seenAfter = IsWindow(old) || CWnd::FromHandlePermanent(old) != nullptr;
  });
  {
    std::unique_lock lock(mu);
    cv.wait(lock, [&] { return step == 1; });
  }
  // The window goes while the other thread is parked between its two lookups, so its second lookup
  // asks about a handle it has already seen valid.
  a.DestroyWindow();
  {
    std::lock_guard lock(mu);
    step = 2;
    cv.notify_all();
  }
  // The join comes before the flags are read: it makes the thread's writes visible here and
  // ensures that the second lookup is finished.
  other.join();
  EXPECT_TRUE(seenBefore);
  EXPECT_FALSE(seenAfter);
  EXPECT_FALSE(IsWindow(old));
  // Calls on a dead handle fail with their ordinary failure result: FALSE for posting, showing and
  // measuring, 0 for sending, null for the lookups.
  EXPECT_FALSE(PostMessage(old, WM_USER, 0, 0));
  EXPECT_EQ(SendMessage(old, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(CWnd::FromHandle(old), nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(old), nullptr);
  EXPECT_FALSE(::ShowWindow(old, SW_SHOW));
  RECT rc{1, 2, 3, 4};
  EXPECT_FALSE(::GetClientRect(old, &rc));

  // The next window takes the freed slot under a different handle.
  CRecordingWnd b("b");
  ASSERT_TRUE(b.CreateTop(0, 0, 10, 10));
  EXPECT_NE(b.m_hWnd, old);
  // The low 24 bits are equal while the whole handles differ, so the difference lies in the bits
  // above them. This relies on no other window being created between the destruction of a and the
  // creation of b.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b.m_hWnd) & 0xFFFFFF,
            reinterpret_cast<uintptr_t>(old) & 0xFFFFFF);
  EXPECT_FALSE(IsWindow(old));
  EXPECT_TRUE(IsWindow(b.m_hWnd));
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(uintptr_t{0x12345})));
  EXPECT_FALSE(IsWindow(nullptr));
}

TEST_F(WndTest, ClientAndScreenCoordinatesOfAChild) {
  CRecordingWnd top("top"), child("child");
  ASSERT_TRUE(top.CreateTop(100, 80, 300, 200, WS_POPUP | WS_VISIBLE | WS_BORDER));
  ASSERT_TRUE(child.CreateChild(&top, 1, 10, 20, 60, 40, WS_CHILD | WS_VISIBLE | WS_BORDER));
  // top's client starts inside its 1-pixel border; child's likewise.
  CRect rc;
  child.GetWindowRect(&rc);
  // top's origin plus its border plus the child's place: 100 + 1 + 10 = 111 and 80 + 1 + 20 = 101.
  // The window rectangle includes the child's border, so it is the full 60 x 40.
  EXPECT_EQ(rc, CRect(111, 101, 171, 141));
  child.GetClientRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, 58, 38));
  top.GetClientRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, 298, 198));

  CPoint p(0, 0);
  child.ClientToScreen(&p);
  // One pixel further in than the window rectangle, past the child's own border.
  EXPECT_EQ(p, CPoint(112, 102));
  child.ScreenToClient(&p);
  EXPECT_EQ(p, CPoint(0, 0));
  CRect r(1, 2, 5, 6);
  child.MapWindowPoints(&top, &r);
  // The child's client origin is (11, 21) in top's client area, so (1, 2) becomes (12, 23) and (5,
  // 6) becomes (16, 27).
  EXPECT_EQ(r, CRect(12, 23, 16, 27));
  CPoint q(-5, -7);
  ::MapWindowPoints(top.m_hWnd, child.m_hWnd, &q, 1);
  // The other direction subtracts the same offset: -5 - 11 = -16 and -7 - 21 = -28. Negative
  // points map like the others.
  EXPECT_EQ(q, CPoint(-16, -28));
  EXPECT_EQ(ChildWindowFromPoint(top.m_hWnd, POINT{15, 25}), child.m_hWnd);
  // A point inside the parent that hits no child gives the parent itself, not null.
  EXPECT_EQ(ChildWindowFromPoint(top.m_hWnd, POINT{5, 5}), top.m_hWnd);

  // Moving the parent moves the child on the screen, not in the parent.
  top.MoveWindow(200, 90, 300, 200);
  child.GetWindowRect(&rc);
  // Only the parent's part of the sum changes: 200 + 1 + 10 and 90 + 1 + 20.
  EXPECT_EQ(rc.TopLeft(), CPoint(211, 111));
}

TEST_F(WndTest, MoveAndShowSendTheirMessages) {
  CRecordingWnd top("top"), child("child");
  ASSERT_TRUE(top.CreateTop(0, 0, 300, 200));
  ASSERT_TRUE(child.CreateChild(&top, 1, 0, 0, 60, 40));
  // Drops the messages of the creation, which include a size and a move of their own.
  child.Clear();

  child.MoveWindow(5, 6, 70, 30);
  EXPECT_EQ(child.Messages({WM_SIZE, WM_MOVE}), (std::vector<UINT>{WM_SIZE, WM_MOVE}));
  EXPECT_EQ(child.Last(WM_SIZE)->lParam, MAKELPARAM(70, 30));
  EXPECT_EQ(child.Last(WM_MOVE)->lParam, MAKELPARAM(5, 6));
  // Same place and size: only the position-changed notice.
  child.Clear();
  child.MoveWindow(5, 6, 70, 30);
  EXPECT_EQ(child.Messages({WM_SIZE, WM_MOVE, WM_WINDOWPOSCHANGED}),
            (std::vector<UINT>{WM_WINDOWPOSCHANGED}));
  // SWP_NOSIZE makes the two zeros ignored instead of shrinking the window, and SWP_NOZORDER does
  // the same for the null insert-after handle. So only WM_MOVE is added.
  child.SetWindowPos(nullptr, 9, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(child.Messages({WM_SIZE, WM_MOVE}), (std::vector<UINT>{WM_MOVE}));

  child.Clear();
  EXPECT_TRUE(child.ShowWindow(SW_HIDE));  // was visible
  EXPECT_FALSE(child.IsWindowVisible());
  // ShowWindow returns whether the window was visible before. Hiding a hidden window returns FALSE
  // and sends nothing, hence the single WM_SHOWWINDOW below.
  EXPECT_FALSE(child.ShowWindow(SW_HIDE));
  EXPECT_EQ(child.Count(WM_SHOWWINDOW), 1);
  EXPECT_EQ(child.Last(WM_SHOWWINDOW)->wParam, FALSE);
  child.ShowWindow(SW_SHOW);
  EXPECT_TRUE(child.IsWindowVisible());
  // A visible child of a hidden parent is not visible, but keeps its own style.
  top.ShowWindow(SW_HIDE);
  EXPECT_FALSE(child.IsWindowVisible());
  EXPECT_TRUE(child.GetStyle() & WS_VISIBLE);
}

TEST_F(WndTest, RelationsTextAndWindowLongs) {
  CRecordingWnd top("top"), a("a"), b("b");
  ASSERT_TRUE(top.CreateTop(0, 0, 300, 200));
  ASSERT_TRUE(a.CreateChild(&top, 101, 0, 0, 10, 10));
  ASSERT_TRUE(b.CreateChild(&top, 102, 10, 0, 10, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
  EXPECT_EQ(top.GetDlgItem(102), &b);
  EXPECT_EQ(top.GetDlgItem(999), nullptr);
  EXPECT_EQ(b.GetDlgCtrlID(), 102);
  EXPECT_EQ(b.GetParent(), &top);
  EXPECT_EQ(top.GetParent(), nullptr);
  EXPECT_EQ(b.GetTopLevelParent(), &top);
  // Siblings are linked in the order they were created, so a is the first child and b, the last,
  // has no next one.
  EXPECT_EQ(top.GetWindow(GW_CHILD), &a);
  EXPECT_EQ(a.GetWindow(GW_HWNDNEXT), &b);
  EXPECT_EQ(b.GetWindow(GW_HWNDNEXT), nullptr);
  EXPECT_TRUE(top.IsChild(&b));
  EXPECT_FALSE(a.IsChild(&b));
  char cls[64];
  // The returned length leaves out the terminating null: nine characters.
  EXPECT_EQ(::GetClassName(a.m_hWnd, cls, sizeof cls), 9);
  EXPECT_STREQ(cls, "QoTestWnd");

  EXPECT_EQ(b.GetStyle() & (WS_CHILD | WS_VISIBLE | WS_TABSTOP),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  // The first argument is removed and the second added; the result tells whether the style
  // changed. Adding WS_GROUP again below changes nothing and returns FALSE.
  EXPECT_TRUE(b.ModifyStyle(WS_TABSTOP, WS_GROUP));
  EXPECT_EQ(b.GetStyle() & (WS_TABSTOP | WS_GROUP), WS_GROUP);
  EXPECT_FALSE(b.ModifyStyle(0, WS_GROUP));
  SetWindowLongPtr(b.m_hWnd, GWLP_USERDATA, 0x1234);
  EXPECT_EQ(GetWindowLongPtr(b.m_hWnd, GWLP_USERDATA), 0x1234);
  EXPECT_EQ(GetWindowLongPtr(b.m_hWnd, GWLP_ID), 102);

  // Window text is UTF-8; a short buffer never cuts a character in two.
  b.SetWindowText("台積電");
  std::string text;
  b.GetWindowText(text);
  EXPECT_EQ(text, "台積電");
  // The length counts bytes: three characters of three UTF-8 bytes each.
  EXPECT_EQ(b.GetWindowTextLength(), 9);
  // Six bytes leave room for five and the terminator. The second character would need bytes four
  // to six, so only the first is copied.
  char buf[6];
  EXPECT_EQ(b.GetWindowText(buf, sizeof buf), 3);
  EXPECT_STREQ(buf, "台");
  EXPECT_EQ(b.Count(WM_SETTEXT), 1);

  EXPECT_TRUE(b.IsWindowEnabled());
  // EnableWindow returns whether the window was disabled before the call: FALSE for this one, TRUE
  // when it is enabled again below.
  EXPECT_FALSE(b.EnableWindow(FALSE));
  EXPECT_FALSE(b.IsWindowEnabled());
  EXPECT_EQ(b.Last(WM_ENABLE)->wParam, FALSE);
  EXPECT_TRUE(b.EnableWindow(TRUE));
}

// An owned window is a top-level of its own: its owner's state reaches it only as the desktop's
// rules say (minimising hides it, destroying destroys it first), never through enabling.
TEST_F(WndTest, OwnedWindowsFollowTheirOwnerOnlyAsTheDesktopDoes) {
  std::vector<RecordedMsg> log;
  CRecordingWnd ownerWnd("owner", &log);
  CRecordingWnd* owner = &ownerWnd;
  ASSERT_TRUE(owner->CreateTop(100, 50, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  CRecordingWnd owned("owned", &log);
  // The style has WS_POPUP and not WS_CHILD, so the window passed as parent becomes the owner.
  ASSERT_TRUE(owned.CreateEx(0, "QoTestWnd", "owned", WS_POPUP | WS_VISIBLE,
                             CRect(120, 70, 220, 130), owner, 0));
  EXPECT_EQ(owned.GetWindow(GW_OWNER), owner);
  EXPECT_EQ(owned.GetParent(), owner);  // a popup's parent is its owner
  EXPECT_FALSE(owner->IsChild(&owned));
  EXPECT_EQ(owned.GetTopLevelParent(), owner);
  CRect rc;
  owned.GetWindowRect(&rc);
  EXPECT_EQ(rc, CRect(120, 70, 220, 130));  // screen coordinates, not the owner's

  // Disabling the owner leaves the owned window taking input.
  owner->EnableWindow(FALSE);
  EXPECT_TRUE(owned.IsWindowEnabled());
  owned.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &owned);
  owner->EnableWindow(TRUE);

  log.clear();
  owner->ShowWindow(SW_MINIMIZE);
  EXPECT_FALSE(owned.IsWindowVisible());
  ASSERT_NE(owned.Last(WM_SHOWWINDOW), nullptr);
  EXPECT_EQ(owned.Last(WM_SHOWWINDOW)->wParam, FALSE);
  // lParam gives the reason: the window was hidden on account of its owner and not by a call on
  // itself. The restore carries the matching opening code.
  EXPECT_EQ(owned.Last(WM_SHOWWINDOW)->lParam, SW_PARENTCLOSING);
  owner->ShowWindow(SW_RESTORE);
  EXPECT_TRUE(owned.IsWindowVisible());
  EXPECT_EQ(owned.Last(WM_SHOWWINDOW)->wParam, TRUE);
  EXPECT_EQ(owned.Last(WM_SHOWWINDOW)->lParam, SW_PARENTOPENING);
  // One the program hid stays hidden when the owner comes back.
  owned.ShowWindow(SW_HIDE);
  owner->ShowWindow(SW_MINIMIZE);
  owner->ShowWindow(SW_RESTORE);
  EXPECT_FALSE(owned.IsWindowVisible());

  // The active owned window going away leaves the activation to its owner.
  CRecordingWnd note("note");
  ASSERT_TRUE(note.CreateEx(0, "QoTestWnd", "note", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                            CRect(150, 90, 250, 150), owner, 0));
  // The new popup became active on being shown, which the following steps need: activation can
  // only pass to the owner from the window that holds it.
  EXPECT_EQ(CWnd::GetActiveWindow(), &note);
  note.ShowWindow(SW_HIDE);
  EXPECT_EQ(CWnd::GetActiveWindow(), owner);
  note.ShowWindow(SW_SHOW);
  EXPECT_EQ(CWnd::GetActiveWindow(), &note);
  note.DestroyWindow();
  EXPECT_EQ(CWnd::GetActiveWindow(), owner);

  log.clear();
  owner->DestroyWindow();
  EXPECT_FALSE(::IsWindow(owned.m_hWnd));
  // The reverse of the order for children, where the parent gets WM_DESTROY first.
  EXPECT_EQ(Sequence(log, {WM_DESTROY}), (std::vector<std::string>{"owned:2", "owner:2"}));
}

TEST_F(WndTest, RuntimeClassOfWindows) {
  CRecordingWnd w;
  EXPECT_TRUE(w.IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_TRUE(w.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
  // Makes a CWnd from its runtime class alone. The object has no window yet, and the caller owns
  // it and must delete it.
  CObject* made = RUNTIME_CLASS(CWnd)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(DYNAMIC_DOWNCAST(CWnd, made), nullptr);
  delete made;
}

TEST_F(WndTest, LifetimeObserversSeeCreationAndDestruction) {
  std::vector<RecordedMsg> log;
  std::vector<std::string> seen;
  // The observer captures log and seen by reference, so it has to be removed through the cookie
  // before they go out of scope.
  int cookie = win::AddWindowLifetimeObserver([&](HWND h, const std::string& cls, bool created) {
    // The suffix "stale" appears only if the handle is invalid during the call. The expected
    // strings lack it, so the handle was valid at both notices.
    seen.push_back(cls + (created ? "+" : "-") + (IsWindow(h) ? "" : "stale"));
    // 1 and 2 are the numbers of WM_CREATE and WM_DESTROY, so these entries pass the same filter
    // as the window's own messages and their order can be compared.
    log.push_back(RecordedMsg{"observer", created ? 1u : 2u, 0, 0});
  });
  CRecordingWnd w("w", &log);
  ASSERT_TRUE(w.CreateEx(0, "Watched", "", WS_POPUP, CRect(0, 0, 5, 5), nullptr, 0));
  w.DestroyWindow();
  win::RemoveWindowLifetimeObserver(cookie);
  // Created after the removal: its class must not turn up in seen.
  CRecordingWnd later("later");
  ASSERT_TRUE(later.CreateTop(0, 0, 5, 5));
  EXPECT_EQ(seen, (std::vector<std::string>{"Watched+", "Watched-"}));
  // After WM_CREATE went through; before WM_DESTROY.
  EXPECT_EQ(Sequence(log, {WM_CREATE, WM_DESTROY}),
            (std::vector<std::string>{"w:1", "observer:1", "observer:2", "w:2"}));
}

TEST_F(WndTest, RemoteHandlesForwardMessagesUntilReleased) {
  struct Remote {
    std::vector<UINT> sent, posted;
    bool released = false;
  } remote;
  // The functions for sending, posting and releasing, in that order. The lambdas capture nothing
  // so that they convert to plain function pointers, and reach their state through the context c.
  // The table is static, so it outlasts the registration.
  static const win::RemoteWindowOps ops = {
      [](void* c, UINT msg, WPARAM w, LPARAM) -> LRESULT {
        static_cast<Remote*>(c)->sent.push_back(msg);
        return static_cast<LRESULT>(w) + 1;
      },
      [](void* c, UINT msg, WPARAM, LPARAM) -> BOOL {
        static_cast<Remote*>(c)->posted.push_back(msg);
        return TRUE;
      },
      [](void* c) { static_cast<Remote*>(c)->released = true; }};
  const int ours = win::LiveWindowCount();
  HWND h = win::RegisterRemoteWindow(&ops, &remote);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(IsWindow(h));
  EXPECT_TRUE(win::IsRemoteWindow(h));
  EXPECT_EQ(win::GetRemoteWindowContext(h), &remote);
  // The send function answers wParam + 1, so 42 shows that the argument went out and the result
  // came back.
  EXPECT_EQ(SendMessage(h, WM_COPYDATA, 41, 0), 42);
  EXPECT_TRUE(PostMessage(h, WM_USER + 500, 0, 0));
  // A stand-in object forwards its member calls to the handle.
  CWnd* temp = CWnd::FromHandle(h);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp, CWnd::FromHandle(h));
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  EXPECT_EQ(temp->SendMessage(WM_USER + 1, 9), 10);
  EXPECT_EQ(remote.sent, (std::vector<UINT>{WM_COPYDATA, WM_USER + 1}));
  EXPECT_EQ(remote.posted, (std::vector<UINT>{WM_USER + 500}));
  EXPECT_EQ(win::LiveWindowCount(), ours);  // not one of ours

  // Calls the release function, which writes to remote, so the context must live at least until
  // here.
  win::ReleaseRemoteWindow(h);
  EXPECT_TRUE(remote.released);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
  EXPECT_EQ(CWnd::FromHandle(h), nullptr);
}

}  // namespace

// A window's shape: a copy of the region given, the caller keeping its handle; a region of
// nothing is a shape too, a null one lifts it.
TEST_F(WndTest, TheShapeIsKeptUntilLifted) {
  CRecordingWnd wnd("shaped");
  ASSERT_TRUE(wnd.CreateTop(10, 10, 40, 30));
  CRgn out;
  // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
  out.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(wnd.GetWindowRgn(out), RGN_ERROR) << "no shape yet";
  CRgn shape, foot;
  shape.CreateRectRgn(0, 0, 10, 30);
  foot.CreateRectRgn(10, 20, 40, 30);
  // The two rectangles form an L: a column 10 wide down the left side and a foot along the bottom
  // from y 20. One rectangle cannot describe it, hence COMPLEXREGION.
  shape.CombineRgn(&shape, &foot, RGN_OR);
  EXPECT_NE(wnd.SetWindowRgn(shape, TRUE), 0);
  shape.SetRectRgn(0, 0, 1, 1);  // the window has its own copy
  EXPECT_EQ(wnd.GetWindowRgn(out), COMPLEXREGION);
  EXPECT_TRUE(out.PtInRegion(5, 25));
  // Inside the foot, but far outside the 1 x 1 that shape has by now, so the window cannot be
  // sharing the caller's region.
  EXPECT_TRUE(out.PtInRegion(35, 25));
  // Inside the 40 x 30 window but in the open part of the L.
  EXPECT_FALSE(out.PtInRegion(35, 5));
  CRgn none;
  none.CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(wnd.SetWindowRgn(none, FALSE), 0);
  // An empty shape reads as NULLREGION, while having no shape at all reads as RGN_ERROR; the two
  // must stay distinct.
  EXPECT_EQ(wnd.GetWindowRgn(out), NULLREGION);
  EXPECT_NE(wnd.SetWindowRgn(nullptr, FALSE), 0);
  EXPECT_EQ(wnd.GetWindowRgn(out), RGN_ERROR);
  wnd.DestroyWindow();
}
