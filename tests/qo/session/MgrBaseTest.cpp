// The session manager base: what every operation does when a manager does not override it, the
// hidden window that InitPos makes, and the four phases as the owner runs them over managers
// that keep the base's behaviour.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "qo/app/QocMgr.h"
#include "qo/session/MgrBase.h"
#include "support/UiTest.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Thread.h"

namespace {

using MgrBaseTest = UiTest;

TEST_F(MgrBaseTest, OperationsThatAreNotOverriddenAnswerTheDefaults) {
  CMgrBase mgr;
  // Starts at 0 so that the 1 expected below can only have been written by InitPre.
  int goOn = 0;
  EXPECT_TRUE(mgr.InitPre(&goOn));
  EXPECT_EQ(goOn, 1);
  // The go-on flag is optional for the base: a null pointer is accepted and the result is still
  // true.
  EXPECT_TRUE(mgr.InitPre(nullptr));
  EXPECT_TRUE(mgr.Connect(1, 3));
  EXPECT_EQ(mgr.GetState(), 0) << "not connected";
  // The base reports 0 whatever state it is given, so a manager that has a real state must
  // override the getter.
  mgr.SetState(3);
  EXPECT_EQ(mgr.GetState(), 0);
  EXPECT_EQ(mgr.OnDataNotify(1, 2), 0);
  MSG msg{};
  EXPECT_FALSE(mgr.FilterMsg(&msg));
  EXPECT_TRUE(mgr.TermPre());
  EXPECT_EQ(mgr.GetSafeHwnd(), nullptr);

  // The last phase is safe without any start phase and marks the manager for good.
  EXPECT_FALSE(mgr.IsTerminated());
  EXPECT_TRUE(mgr.TermPos());
  EXPECT_TRUE(mgr.IsTerminated());
  // Ending twice is allowed: the second call succeeds as well and leaves the mark set.
  EXPECT_TRUE(mgr.TermPos());
  EXPECT_TRUE(mgr.IsTerminated());
}

TEST_F(MgrBaseTest, InitPosMakesOneHiddenChildWindowWithTheNextId) {
  CRecordingWnd parent("parent");
  ASSERT_TRUE(parent.CreateTop(0, 0, 200, 100));
  CMgrBase first, second;
  ASSERT_TRUE(first.InitPos(&parent));
  ASSERT_TRUE(second.InitPos(&parent));
  EXPECT_EQ(first.GetParentWnd(), &parent);
  EXPECT_EQ(first.GetParent(), &parent);
  // Masking with all three styles and comparing with WS_CHILD alone checks at once that the window
  // is a child, is not visible and is not a popup.
  EXPECT_EQ(first.GetStyle() & (WS_CHILD | WS_VISIBLE | WS_POPUP), WS_CHILD);
  CRect rc;
  first.GetWindowRect(&rc);
  EXPECT_TRUE(rc.IsRectEmpty());
  EXPECT_GT(first.GetDlgCtrlID(), 0);
  EXPECT_EQ(second.GetDlgCtrlID(), first.GetDlgCtrlID() + 1) << "ids in the order of InitPos";

  // A second InitPos keeps the window and takes no id.
  const HWND hWnd = first.GetSafeHwnd();
  EXPECT_TRUE(first.InitPos(&parent));
  EXPECT_EQ(first.GetSafeHwnd(), hWnd);
  // A third manager shows whether the repeated InitPos used up an id: if it had, this one would be
  // two above the second instead of one.
  CMgrBase third;
  ASSERT_TRUE(third.InitPos(&parent));
  EXPECT_EQ(third.GetDlgCtrlID(), second.GetDlgCtrlID() + 1);

  // The window's handle is where notices are sent; the base answers them with 0.
  EXPECT_EQ(::SendMessage(hWnd, WM_USER + 100, 1, 2), 0);
}

TEST_F(MgrBaseTest, InitPosFailsWithoutALiveParent) {
  CMgrBase mgr;
  HWND old;
  {
    CRecordingWnd gone("gone");
    ASSERT_TRUE(gone.CreateTop(0, 0, 10, 10));
    // Kept past the end of the block, where the handle is still non-null but no longer names a
    // window.
    old = gone.GetSafeHwnd();
  }
  // A caller holding an object whose window has since been destroyed.
  CWnd stale;
  stale.m_hWnd = old;
  EXPECT_FALSE(mgr.InitPos(&stale));
  // The handle was put in by hand, so it is taken out again before stale is destroyed.
  stale.m_hWnd = nullptr;
  EXPECT_FALSE(mgr.InitPos(&mgr)) << "a parent without a window";
  // No parent and no main frame to fall back on.
  EXPECT_FALSE(mgr.InitPos(nullptr));
  EXPECT_EQ(mgr.GetSafeHwnd(), nullptr);
  EXPECT_EQ(mgr.GetParentWnd(), nullptr);
}

// ---- The phases as the owner runs them ----

struct PhaseCall {
  std::string what;
  // Id of the thread that ran the phase, taken inside the call itself.
  DWORD thread;
};

// Notes each phase under the manager's name and then leaves the work to the base. The log and its
// lock are shared by all managers of a test and not owned, so they must outlive the managers.
class CPhaseMgr : public CMgrBase {
 public:
  CPhaseMgr(std::string name, std::vector<PhaseCall>* log, std::mutex* lock)
      : m_log(log), m_lock(lock) {
    m_strName = std::move(name);
  }
  BOOL InitPre(int* pGoOn) override {
    Note("InitPre");
    CMgrBase::InitPre(pGoOn);
    // Comes after the base call, which sets the flag to 1 and would undo an earlier clearing. The
    // pointer must not be null when m_bClearGoOn is set.
    if (m_bClearGoOn) *pGoOn = 0;
    return m_bInitPreResult;
  }
  BOOL InitPos(CWnd* pParent) override {
    Note("InitPos");
    return CMgrBase::InitPos(pParent);
  }
  BOOL TermPre() override {
    Note("TermPre");
    return CMgrBase::TermPre();
  }
  BOOL TermPos() override {
    Note("TermPos");
    return CMgrBase::TermPos();
  }

  BOOL m_bInitPreResult = TRUE;
  // Lets InitPre clear the go-on flag while its return value still reports success, so the two
  // ways to stop a start can be tested apart.
  bool m_bClearGoOn = false;

 private:
  // The phases arrive on two threads, so the shared log is only appended to under the lock.
  void Note(const char* phase) {
    std::lock_guard lock(*m_lock);
    m_log->push_back({m_strName + "." + phase, GetCurrentThreadId()});
  }
  std::vector<PhaseCall>* m_log;
  std::mutex* m_lock;
};

class COwner : public CQocMgr {
 public:
  explicit COwner(std::vector<CMgrBase*> list) : m_list(std::move(list)) {}

 protected:
  // The list order is the start order; the end phases walk it backwards. The managers stay owned
  // by the test.
  void FillPhaseList() override { m_phaseList = m_list; }

 private:
  std::vector<CMgrBase*> m_list;
};

TEST_F(MgrBaseTest, PhasesRunForwardThenBackwardOnTheirThreads) {
  std::vector<PhaseCall> log;
  std::mutex lock;
  CPhaseMgr a("A", &log, &lock), b("B", &log, &lock);
  CRecordingWnd frameMgr("frame manager");
  ASSERT_TRUE(frameMgr.CreateTop(0, 0, 100, 100));
  {
    COwner owner({&a, &b});
    ASSERT_TRUE(owner.InitPre());
    ASSERT_TRUE(owner.InitPos(&frameMgr));
    EXPECT_EQ(a.GetParentWnd(), &frameMgr);
    owner.Term();
  }
  std::vector<std::string> order;
  for (const auto& c : log) order.push_back(c.what);
  EXPECT_EQ(order, (std::vector<std::string>{"A.InitPre", "B.InitPre", "A.InitPos", "B.InitPos",
                                             "B.TermPre", "A.TermPre", "B.TermPos", "A.TermPos"}));
  ASSERT_EQ(log.size(), 8u);
  const DWORD ui = GetCurrentThreadId();
  // The first entry is A.InitPre, so its thread stands for the phase thread; the size check above
  // keeps this index valid.
  const DWORD phase = log[0].thread;
  EXPECT_NE(phase, ui);
  for (const auto& c : log) {
    // The first and last phases share the phase thread, while InitPos and TermPre, which deal with
    // the window, stay on the thread that called the owner. B.TermPos, for example, must carry the
    // id of A.InitPre.
    const bool onPhaseThread = c.what.ends_with("InitPre") || c.what.ends_with("TermPos");
    EXPECT_EQ(c.thread, onPhaseThread ? phase : ui) << c.what;
  }
  EXPECT_TRUE(a.IsTerminated() && b.IsTerminated());
}

TEST_F(MgrBaseTest, AFailedFirstPhaseStillEndsEveryManager) {
  struct Case {
    const char* name;
    bool fail, clearGoOn;
    // Used twice: as the number of OK answers prepared and as the number of boxes that must have
    // been asked for.
    size_t boxes;
    std::vector<std::string> initPre;
  } cases[] = {
      {"InitPre fails: the pass stops, message 37171", true, false, 1, {"A.InitPre", "B.InitPre"}},
      {"go-on cleared: the pass goes on, no message",
       false,
       true,
       0,
       {"A.InitPre", "B.InitPre", "C.InitPre"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PhaseCall> log;
    std::mutex lock;
    CPhaseMgr a("A", &log, &lock), b("B", &log, &lock), m("C", &log, &lock);
    b.m_bInitPreResult = !c.fail;
    b.m_bClearGoOn = c.clearGoOn;
    win::CModalScript script;
    for (size_t i = 0; i < c.boxes; ++i) script.Push(IDOK);
    {
      COwner owner({&a, &b, &m});
      // False in both cases, even in the second, where all three managers ran and returned TRUE:
      // one cleared flag is enough.
      EXPECT_FALSE(owner.InitPre());
      owner.Term();
    }
    EXPECT_EQ(script.Requests().size(), c.boxes);
    std::vector<std::string> initPre, termPos;
    // Only the first and last phases are compared here; other entries are passed over.
    for (const auto& call : log) {
      if (call.what.ends_with("InitPre")) initPre.push_back(call.what);
      if (call.what.ends_with("TermPos")) termPos.push_back(call.what);
    }
    EXPECT_EQ(initPre, c.initPre);
    // In the first case C never had its InitPre, yet its TermPos runs, and runs first. TermPos
    // must therefore work on a manager that was never started.
    EXPECT_EQ(termPos, (std::vector<std::string>{"C.TermPos", "B.TermPos", "A.TermPos"}))
        << "the manager that failed is ended too";
    EXPECT_TRUE(a.IsTerminated() && b.IsTerminated() && m.IsTerminated());
  }
}

}  // namespace
