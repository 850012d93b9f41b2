// Docking panes on a multiple-document frame: the rows they dock in take the frame's edges
// from the MDI client, tabbed containers, closing, showing, auto-hiding and floating, the
// notifications the site gets and answers, and a layout that survives a restart through the
// registry.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/UiTest.h"
#include "toolkit/DockingPaneManager.h"
#include "toolkit/StatusBar.h"
#include "win/DrawRecorder.h"
#include "win/MDI.h"
#include "win/Registry.h"
#include "win/WinApp.h"

namespace {

// A rectangle for failure messages.
std::string Str(const CRect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// Test font: caption height 12 + 6 = 18, tab header 12 + 8 = 20.
constexpr int kCaption = 18;
constexpr int kTabHeight = 20;

struct Note {
  WPARAM code;
  int action;  // for XTP_DPN_ACTION, else -1
  int pane;
};

class CSiteFrame : public CMDIFrameWnd {
 public:
  std::vector<Note> notes;
  // Answers the notification; 0 when not set.
  std::function<LRESULT(WPARAM, LPARAM)> answer;

  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message != XTPWM_DOCKINGPANE_NOTIFY)
      return CMDIFrameWnd::OnMessage(message, wParam, lParam, pResult);
    Note n{wParam, -1, 0};
    if (wParam == XTP_DPN_ACTION) {
      auto* a = reinterpret_cast<XTP_DOCKINGPANE_ACTION*>(lParam);
      n.action = a->action;
      n.pane = a->pPane ? a->pPane->GetID() : 0;
    } else {
      n.pane = reinterpret_cast<CXTPDockingPane*>(lParam)->GetID();
    }
    notes.push_back(n);
    *pResult = answer ? answer(wParam, lParam) : 0;
    return TRUE;
  }

  int Count(WPARAM code, int pane, int action = -1) const {
    int n = 0;
    for (const Note& note : notes)
      if (note.code == code && note.pane == pane && note.action == action) ++n;
    return n;
  }
};

// Records what the factory was asked for, as a program's manager would make its own classes.
class CCountingManager : public CXTPDockingPaneManager {
 public:
  std::map<int, int> made;

 protected:
  CXTPDockingPaneBase* OnCreatePane(XTPDockingPaneType type,
                                    CXTPDockingPaneLayout* pLayout) override {
    ++made[type];
    return CXTPDockingPaneManager::OnCreatePane(type, pLayout);
  }
};

class DockingPaneTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    NewFrame();
  }
  void TearDown() override {
    manager.reset();
    children.clear();
    if (::IsWindow(hFrame)) frame->DestroyWindow();
  }

  void NewFrame() {
    frame = new CSiteFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    hFrame = frame->m_hWnd;
    frame->ShowWindow(SW_SHOW);
    CRect rc;
    frame->GetClientRect(&rc);
    ASSERT_EQ(rc, CRect(0, 0, 800, 600));
    manager = std::make_unique<CCountingManager>();
    ASSERT_TRUE(manager->InstallDockingPanes(frame));
  }

  // A window for pane id, a child of the frame as the program makes them.
  CWnd* Child(int id) {
    auto& w = children[id];
    if (!w) {
      w = std::make_unique<CRecordingWnd>("pane" + std::to_string(id));
      EXPECT_TRUE(w->CreateChild(frame, 1000 + id, 0, 0, 10, 10));
    }
    return w.get();
  }
  CXTPDockingPane* Make(int id, CRect rc, XTPDockingPaneDirection dir,
                        CXTPDockingPaneBase* neighbour = nullptr, bool withChild = true) {
    CXTPDockingPane* pane = manager->CreatePane(id, rc, dir, neighbour);
    EXPECT_NE(pane, nullptr);
    if (pane && withChild) pane->Attach(Child(id));
    return pane;
  }
  static CRect RectIn(CWnd* parent, CWnd* child) {
    CRect rc;
    child->GetWindowRect(&rc);
    parent->ScreenToClient(&rc);
    return rc;
  }
  CRect MdiRect() { return RectIn(frame, CWnd::FromHandle(frame->m_hWndMDIClient)); }
  static CXTPDockingPaneTabbedContainer* ContainerOf(CXTPDockingPane* pane) {
    return dynamic_cast<CXTPDockingPaneTabbedContainer*>(pane->GetContainer());
  }
  CRect ContainerRect(CXTPDockingPane* pane) { return RectIn(frame, ContainerOf(pane)); }
  static std::vector<int> Ids(const std::vector<CXTPDockingPane*>& panes) {
    std::vector<int> ids;
    for (auto* p : panes) ids.push_back(p->GetID());
    return ids;
  }

  CSiteFrame* frame = nullptr;
  HWND hFrame = nullptr;
  std::unique_ptr<CCountingManager> manager;
  std::map<int, std::unique_ptr<CRecordingWnd>> children;
};

TEST_F(DockingPaneTest, PanesOnTheFourSidesTakeTheFrameEdgesFromTheMdiClient) {
  // A bar made before the panes stays outside them.
  CXTPStatusBar status;
  ASSERT_TRUE(status.Create(frame));
  const UINT ids[] = {ID_SEPARATOR};
  status.SetIndicators(ids, 1);
  frame->RecalcLayout();
  ASSERT_EQ(MdiRect(), CRect(0, 0, 800, 580));

  CXTPDockingPane* p1 = Make(1, CRect(0, 0, 150, 100), xtpPaneDockLeft);
  CXTPDockingPane* p2 = Make(2, CRect(0, 0, 120, 100), xtpPaneDockRight);
  CXTPDockingPane* p3 = Make(3, CRect(0, 0, 100, 80), xtpPaneDockTop);
  CXTPDockingPane* p4 = Make(4, CRect(0, 0, 100, 90), xtpPaneDockBottom);

  // Each pane docked without a neighbour goes outside the ones before it.
  EXPECT_EQ(ContainerRect(p4), CRect(0, 490, 800, 580));
  EXPECT_EQ(ContainerRect(p3), CRect(0, 0, 800, 80));
  EXPECT_EQ(ContainerRect(p2), CRect(680, 80, 800, 490));
  EXPECT_EQ(ContainerRect(p1), CRect(0, 80, 150, 490));
  EXPECT_EQ(MdiRect(), CRect(150, 80, 680, 490)) << Str(MdiRect());
  EXPECT_EQ(RectIn(frame, &status), CRect(0, 580, 800, 600));

  EXPECT_EQ(manager->GetPaneDirection(p1), xtpPaneDockLeft);
  EXPECT_EQ(manager->GetPaneDirection(p2), xtpPaneDockRight);
  EXPECT_EQ(manager->GetPaneDirection(p3), xtpPaneDockTop);
  EXPECT_EQ(manager->GetPaneDirection(p4), xtpPaneDockBottom);
  EXPECT_EQ(manager->GetPaneList().size(), 4u);
  EXPECT_EQ(manager->FindPane(3), p3);
  EXPECT_EQ(manager->CreatePane(3, CRect(0, 0, 10, 10), xtpPaneDockLeft), nullptr);

  // The pane's window fills its container under the caption, as a child of the container.
  EXPECT_EQ(Child(1)->GetParent(), ContainerOf(p1));
  EXPECT_EQ(RectIn(ContainerOf(p1), Child(1)), CRect(0, kCaption, 150, 410));
  EXPECT_TRUE(Child(1)->IsWindowVisible());

  // The frame keeps the layout when it is resized.
  frame->MoveWindow(0, 0, 700, 500);
  CRect rc;
  frame->GetClientRect(&rc);
  const int right = rc.right - 120, bottom = rc.bottom - 20 - 90;
  EXPECT_EQ(MdiRect(), CRect(150, 80, right, bottom)) << Str(MdiRect());

  // Rows follow the track limits of their panes.
  p4->SetMinTrackSize(CSize(0, 120));
  EXPECT_EQ(MdiRect(), CRect(150, 80, right, bottom - 30));
  p4->SetMaxTrackSize(CSize(0, 50));
  EXPECT_EQ(MdiRect(), CRect(150, 80, right, bottom + 40));
}

TEST_F(DockingPaneTest, NeighboursPlacePanesAlongOrBesideTheirRow) {
  CXTPDockingPane* p1 = Make(1, CRect(0, 0, 100, 90), xtpPaneDockBottom);
  // Along the row: shares the bottom row, to the right of pane 1, by docking width.
  CXTPDockingPane* p2 = Make(2, CRect(0, 0, 300, 60), xtpPaneDockRight, p1);
  EXPECT_EQ(p2->GetContainer()->GetContainer(), p1->GetContainer()->GetContainer());
  EXPECT_EQ(ContainerRect(p1), CRect(0, 510, 200, 600));
  EXPECT_EQ(ContainerRect(p2), CRect(200, 510, 800, 600));
  // Across the row, towards the client: a new row inside.
  CXTPDockingPane* p3 = Make(3, CRect(0, 0, 100, 50), xtpPaneDockTop, p1);
  EXPECT_EQ(ContainerRect(p3), CRect(0, 460, 800, 510));
  // Next to the client area: the innermost row.
  CXTPDockingPane* p4 = Make(4, CRect(0, 0, 70, 100), xtpPaneDockLeft, manager->GetClientPane());
  EXPECT_EQ(ContainerRect(p4), CRect(0, 0, 70, 460));
  // No neighbour: outside everything.
  CXTPDockingPane* p5 = Make(5, CRect(0, 0, 60, 100), xtpPaneDockLeft);
  EXPECT_EQ(ContainerRect(p5), CRect(0, 0, 60, 600));
  EXPECT_EQ(ContainerRect(p1), CRect(60, 510, 245, 600));
  EXPECT_EQ(ContainerRect(p4), CRect(60, 0, 130, 460));
  EXPECT_EQ(MdiRect(), CRect(130, 0, 800, 460));
  EXPECT_EQ(manager->GetRows().size(), 4u);

  // Across the row, away from the client: a new row outside pane 2's row.
  manager->DockPane(p3, xtpPaneDockBottom, p2);
  EXPECT_EQ(ContainerRect(p3), CRect(60, 550, 800, 600));
  EXPECT_EQ(ContainerRect(p1), CRect(60, 460, 245, 550));
  EXPECT_EQ(manager->GetPaneDirection(p3), xtpPaneDockBottom);
  EXPECT_EQ(manager->GetRows().size(), 4u);
  // Along the row to the left of pane 1.
  manager->DockPane(p4, xtpPaneDockLeft, p1);
  EXPECT_EQ(manager->GetPaneDirection(p4), xtpPaneDockBottom);
  EXPECT_EQ(ContainerRect(p4).left, 60);
  EXPECT_EQ(ContainerRect(p1).left, ContainerRect(p4).right);
  // The row is as thick as its thickest container: pane 4 asks for 100.
  EXPECT_EQ(MdiRect(), CRect(60, 0, 800, 450));
}

TEST_F(DockingPaneTest, AttachedPanesShareOneContainerAsTabs) {
  CXTPDockingPane* p1 = Make(1, CRect(0, 0, 200, 100), xtpPaneDockLeft);
  CXTPDockingPane* p2 = Make(2, CRect(0, 0, 150, 100), xtpPaneDockRight);
  p1->SetTitle("One");
  p2->SetTitle("Two");
  manager->AttachPane(p2, p1);
  CXTPDockingPaneTabbedContainer* c = ContainerOf(p1);
  ASSERT_EQ(ContainerOf(p2), c);
  EXPECT_EQ(Ids(c->GetPanes()), (std::vector<int>{1, 2}));
  EXPECT_EQ(c->GetSelected(), p2);
  EXPECT_EQ(frame->Count(XTP_DPN_ACTION, 2, xtpPaneActionAttached), 1);
  // The right row went with its last pane.
  EXPECT_EQ(manager->GetRows().size(), 1u);
  EXPECT_EQ(MdiRect(), CRect(200, 0, 800, 600));

  // Tabs along the bottom; only the selected pane's window shows.
  EXPECT_TRUE(c->IsShowTabs());
  EXPECT_EQ(c->GetItem(0)->GetRect(), CRect(2, 600 - kTabHeight, 32, 600))  // "One": 18 + 12
      << Str(c->GetItem(0)->GetRect());
  EXPECT_EQ(c->GetItem(1)->GetRect(), CRect(32, 600 - kTabHeight, 62, 600));
  EXPECT_FALSE(Child(1)->IsWindowVisible());
  EXPECT_TRUE(Child(2)->IsWindowVisible());
  EXPECT_EQ(RectIn(c, Child(2)), CRect(0, kCaption, 200, 600 - kTabHeight));
  EXPECT_TRUE(manager->IsPaneSelected(2));

  // A click on a tab shows that pane and makes it the active one.
  frame->notes.clear();
  CPoint pt = c->GetItem(0)->GetRect().CenterPoint();
  c->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_TRUE(manager->IsPaneSelected(1));
  EXPECT_FALSE(manager->IsPaneSelected(2));
  EXPECT_TRUE(Child(1)->IsWindowVisible());
  EXPECT_FALSE(Child(2)->IsWindowVisible());
  EXPECT_EQ(manager->GetActivePane(), p1);
  EXPECT_EQ(frame->Count(XTP_DPN_ACTION, 1, xtpPaneActionActivated), 1);

  // Closing one tab leaves the other alone in the container, without tabs.
  manager->ClosePane(p1);
  EXPECT_EQ(ContainerOf(p2), c);
  EXPECT_FALSE(c->IsShowTabs());
  EXPECT_TRUE(Child(2)->IsWindowVisible());
  EXPECT_EQ(RectIn(c, Child(2)), CRect(0, kCaption, 200, 600));
  // Shown again, it comes back as a tab next to pane 2.
  manager->ShowPane(1);
  EXPECT_EQ(ContainerOf(p1), c);
  EXPECT_EQ(c->GetSelected(), p1);
}

TEST_F(DockingPaneTest, PanesCloseShowHideAndFloat) {
  CXTPDockingPane* p1 = Make(1, CRect(0, 0, 150, 100), xtpPaneDockLeft);
  Make(2, CRect(0, 0, 100, 90), xtpPaneDockBottom);
  ASSERT_EQ(MdiRect(), CRect(150, 0, 800, 510));

  manager->ClosePane(1);
  EXPECT_TRUE(manager->IsPaneClosed(1));
  EXPECT_TRUE(p1->IsClosed());
  EXPECT_EQ(p1->GetContainer(), nullptr);
  EXPECT_FALSE(Child(1)->IsWindowVisible());
  EXPECT_EQ(Child(1)->GetParent(), frame);
  EXPECT_EQ(MdiRect(), CRect(0, 0, 800, 510));
  EXPECT_EQ(frame->Count(XTP_DPN_CLOSEPANE, 1), 1);
  EXPECT_EQ(frame->Count(XTP_DPN_ACTION, 1, xtpPaneActionClosing), 1);
  EXPECT_EQ(frame->Count(XTP_DPN_ACTION, 1, xtpPaneActionClosed), 1);

  // Shown again where it was: the left edge, inside the bottom row as before.
  manager->ShowPane(1);
  EXPECT_FALSE(manager->IsPaneClosed(1));
  EXPECT_EQ(manager->GetPaneDirection(p1), xtpPaneDockLeft);
  EXPECT_EQ(ContainerRect(p1), CRect(0, 0, 150, 510));
  EXPECT_TRUE(Child(1)->IsWindowVisible());

  // Auto-hidden: a 20-pixel panel on the left holds its tab.
  manager->HidePane(1);
  EXPECT_TRUE(manager->IsPaneHidden(1));
  CXTPDockingPaneAutoHidePanel* panel = manager->GetAutoHidePanel(xtpPaneDockLeft);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(p1->GetContainer(), panel);
  EXPECT_EQ(RectIn(frame, panel), CRect(0, 0, kTabHeight, 600));
  EXPECT_EQ(MdiRect(), CRect(kTabHeight, 0, 800, 510));
  EXPECT_FALSE(Child(1)->IsWindowVisible());
  EXPECT_FALSE(manager->IsPaneSelected(1));

  // Showing it slides it out over the client area.
  manager->ShowPane(1);
  EXPECT_TRUE(manager->IsPaneSelected(1));
  EXPECT_TRUE(manager->IsPaneHidden(1));
  ASSERT_NE(panel->GetSlideWindow(), nullptr);
  EXPECT_TRUE(panel->GetSlideWindow()->IsWindowVisible());
  EXPECT_EQ(RectIn(frame, panel->GetSlideWindow()), CRect(kTabHeight, 0, kTabHeight + 150, 510));
  EXPECT_TRUE(Child(1)->IsWindowVisible());
  EXPECT_EQ(MdiRect(), CRect(kTabHeight, 0, 800, 510));
  EXPECT_EQ(frame->Count(XTP_DPN_ACTION, 1, xtpPaneActionExpanded), 1);
  // A click on its tab slides it back in.
  CPoint pt = panel->GetItem(0)->GetRect().CenterPoint();
  panel->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_FALSE(manager->IsPaneSelected(1));
  EXPECT_FALSE(Child(1)->IsWindowVisible());
  EXPECT_EQ(frame->Count(XTP_DPN_ACTION, 1, xtpPaneActionCollapsed), 1);

  // Docked again from the panel; the panel goes.
  manager->ToggleAutoHide(p1);
  EXPECT_FALSE(manager->IsPaneHidden(1));
  EXPECT_EQ(manager->GetAutoHidePanel(xtpPaneDockLeft), nullptr);
  EXPECT_EQ(MdiRect(), CRect(150, 0, 800, 510));

  // Floating: its own frame at the given screen rectangle; the edge is free again.
  manager->FloatPane(p1, CRect(300, 200, 500, 400));
  EXPECT_TRUE(p1->IsFloating());
  auto* mini = dynamic_cast<CXTPDockingPaneMiniWnd*>(p1->GetContainer()->GetContainer());
  ASSERT_NE(mini, nullptr);
  CRect rc;
  mini->GetWindowRect(&rc);
  EXPECT_EQ(rc, CRect(300, 200, 500, 400));
  EXPECT_TRUE(mini->IsWindowVisible());
  EXPECT_TRUE(Child(1)->IsWindowVisible());
  // Under the frame's caption, in what its border leaves.
  CRect inner;
  mini->GetClientRect(&inner);
  EXPECT_EQ(RectIn(mini, Child(1)), CRect(0, kCaption, inner.right, inner.bottom))
      << Str(RectIn(mini, Child(1)));
  EXPECT_EQ(MdiRect(), CRect(0, 0, 800, 510));
  EXPECT_EQ(manager->GetPaneDirection(p1), xtpPaneDockLeft);  // where it was docked
  // And back.
  manager->ToggleDocking(p1);
  EXPECT_FALSE(p1->IsFloating());
  EXPECT_EQ(MdiRect(), CRect(150, 0, 800, 510));
  EXPECT_TRUE(manager->GetFloatingFrames().empty());
  // Closed while floating, it comes back floating where it was.
  manager->FloatPane(p1, CRect(300, 200, 500, 400));
  manager->ClosePane(p1);
  manager->ShowPane(p1);
  ASSERT_TRUE(p1->IsFloating());
  static_cast<CXTPDockingPaneMiniWnd*>(p1->GetContainer()->GetContainer())->GetWindowRect(&rc);
  EXPECT_EQ(rc, CRect(300, 200, 500, 400));
  // A pane that may not float stays docked.
  manager->ToggleDocking(p1);
  p1->SetOptions(xtpPaneNoFloatable);
  manager->FloatPane(p1, CRect(300, 200, 500, 400));
  EXPECT_FALSE(p1->IsFloating());

  // Destroyed panes give their window back to the site.
  manager->DestroyPane(1);
  EXPECT_EQ(manager->FindPane(1), nullptr);
  EXPECT_EQ(Child(1)->GetParent(), frame);
  EXPECT_FALSE(Child(1)->IsWindowVisible());
  PumpPosted();  // retired containers go from the message loop
}

TEST_F(DockingPaneTest, TheSiteIsAskedForTheWindowOfAPaneThatBecomesVisible) {
  frame->answer = [this](WPARAM code, LPARAM lParam) -> LRESULT {
    if (code != XTP_DPN_SHOWWINDOW) return 0;
    auto* pane = reinterpret_cast<CXTPDockingPane*>(lParam);
    if (!pane->IsValid()) pane->Attach(Child(pane->GetID()));
    return 1;
  };
  CXTPDockingPane* p1 = Make(1, CRect(0, 0, 150, 100), xtpPaneDockLeft, nullptr, false);
  CXTPDockingPane* p2 = Make(2, CRect(0, 0, 100, 90), xtpPaneDockBottom, nullptr, false);
  CXTPDockingPane* p3 = Make(3, CRect(0, 0, 100, 90), xtpPaneDockTop, nullptr, false);
  // Created and put away in one go, as a program sets up: these never showed.
  manager->HidePane(p2);
  manager->ClosePane(p3);
  EXPECT_EQ(frame->Count(XTP_DPN_SHOWWINDOW, 1), 0);  // asked from the message loop
  ASSERT_TRUE(PumpUntil([&] { return p1->IsValid(); }));
  PumpPosted();
  EXPECT_EQ(frame->Count(XTP_DPN_SHOWWINDOW, 1), 1);
  EXPECT_EQ(frame->Count(XTP_DPN_SHOWWINDOW, 2), 0);
  EXPECT_EQ(frame->Count(XTP_DPN_SHOWWINDOW, 3), 0);
  EXPECT_EQ(p1->GetChild(), Child(1));
  EXPECT_EQ(Child(1)->GetParent(), ContainerOf(p1));
  EXPECT_TRUE(Child(1)->IsWindowVisible());
  // The bottom panel holding pane 2 takes 20 pixels under the left row.
  EXPECT_EQ(RectIn(ContainerOf(p1), Child(1)), CRect(0, kCaption, 150, 600 - kTabHeight));

  // Sliding out the hidden pane asks for its window too.
  manager->ShowPane(p2);
  ASSERT_TRUE(PumpUntil([&] { return p2->IsValid(); }));
  EXPECT_TRUE(Child(2)->IsWindowVisible());
  EXPECT_EQ(Child(2)->GetParent(), manager->GetAutoHidePanel(xtpPaneDockBottom)->GetSlideWindow());

  // Every time a pane shows again the site hears of it (a valid pane may refresh itself).
  manager->ClosePane(p1);
  PumpPosted();
  manager->ShowPane(p1);
  ASSERT_TRUE(PumpUntil([&] { return frame->Count(XTP_DPN_SHOWWINDOW, 1) == 2; }));
  EXPECT_EQ(frame->Count(XTP_DPN_SHOWWINDOW, 3), 0);
}

TEST_F(DockingPaneTest, TheSiteCanRefuseToClosePanes) {
  CXTPDockingPane* p1 = Make(1, CRect(0, 0, 150, 100), xtpPaneDockLeft);
  bool refuseAsk = true, refuseAction = false;
  frame->answer = [&](WPARAM code, LPARAM lParam) -> LRESULT {
    if (code == XTP_DPN_CLOSEPANE) return refuseAsk ? 1 : 0;
    if (code == XTP_DPN_ACTION) {
      auto* a = reinterpret_cast<XTP_DOCKINGPANE_ACTION*>(lParam);
      if (a->action == xtpPaneActionClosing && refuseAction) a->bCancel = TRUE;
    }
    return 0;
  };
  manager->ClosePane(p1);
  EXPECT_FALSE(p1->IsClosed());
  EXPECT_EQ(frame->Count(XTP_DPN_ACTION, 1, xtpPaneActionClosing), 0);

  refuseAsk = false;
  refuseAction = true;
  manager->ClosePane(p1);
  EXPECT_FALSE(p1->IsClosed());
  EXPECT_EQ(frame->Count(XTP_DPN_ACTION, 1, xtpPaneActionClosing), 1);
  EXPECT_EQ(frame->Count(XTP_DPN_ACTION, 1, xtpPaneActionClosed), 0);

  // The caption's close button goes the same way.
  CXTPDockingPaneTabbedContainer* c = ContainerOf(p1);
  CXTPDockingPaneCaptionButton* close = c->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->GetRect(), CRect(150 - 2 - 14, 2, 150 - 2, 16));
  CPoint pt = close->GetRect().CenterPoint();
  // The click is the release over the button the press began on.
  c->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_TRUE(close->IsPressed());
  c->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_FALSE(close->IsPressed());
  EXPECT_FALSE(p1->IsClosed());
  refuseAction = false;
  c->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_FALSE(p1->IsClosed());
  c->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_TRUE(p1->IsClosed());
  EXPECT_EQ(MdiRect(), CRect(0, 0, 800, 600));
  PumpPosted();

  // A pane that may not be closed shows no close button.
  manager->ShowPane(p1);
  p1->SetOptions(xtpPaneNoCloseable);
  EXPECT_TRUE(
      ContainerOf(p1)->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE)->GetRect().IsRectEmpty());
}

TEST_F(DockingPaneTest, ALayoutSavedInTheRegistryComesBackAfterARestart) {
  CWinApp app("DockTest");
  app.SetRegistryKey("QoToolkitTest");

  CXTPDockingPane* p1 = Make(1, CRect(0, 0, 180, 100), xtpPaneDockLeft);
  p1->SetTitle("Symbols");
  CXTPDockingPane* p2 = Make(2, CRect(0, 0, 120, 100), xtpPaneDockRight);
  p2->SetTabCaption("Ind");
  manager->AttachPane(p2, p1);
  CXTPDockingPane* p3 = Make(3, CRect(0, 0, 300, 120), xtpPaneDockBottom);
  Make(4, CRect(0, 0, 100, 100), xtpPaneDockRight, p3);
  Make(5, CRect(0, 0, 140, 100), xtpPaneDockRight);
  manager->HidePane(5);
  Make(6, CRect(0, 0, 100, 70), xtpPaneDockTop);
  manager->ClosePane(6);
  CXTPDockingPane* p7 = Make(7, CRect(0, 0, 100, 100), xtpPaneDockLeft);
  manager->FloatPane(p7, CRect(400, 300, 650, 500));
  const CRect mdi = MdiRect();
  ASSERT_EQ(mdi, CRect(180, 0, 800 - kTabHeight, 480));

  {
    CXTPDockingPaneLayout layout(manager.get());
    manager->GetLayout(&layout);
    EXPECT_TRUE(layout.IsValid());
    layout.Save("DockLayout");
  }
  // The program ends: frame and manager go, the registry is read from its file again.
  manager.reset();
  children.clear();
  frame->DestroyWindow();
  win::RegReloadHives();
  NewFrame();

  CXTPDockingPaneLayout loaded(manager.get());
  ASSERT_TRUE(loaded.Load("DockLayout"));
  manager->SetLayout(&loaded);
  ASSERT_EQ(manager->GetPaneList().size(), 7u);
  // The panes were made through the manager's factory, without windows yet.
  EXPECT_EQ(manager->made[xtpPaneTypeDockingPane], 7);
  CXTPDockingPane* q[8] = {};
  for (int id = 1; id <= 7; ++id) {
    q[id] = manager->FindPane(id);
    ASSERT_NE(q[id], nullptr) << id;
    EXPECT_FALSE(q[id]->IsValid());
  }
  EXPECT_EQ(q[1]->GetTitle(), "Symbols");
  EXPECT_EQ(q[2]->GetTabCaption(), "Ind");

  // Sides, tab order and selection, rows and sizes.
  EXPECT_EQ(MdiRect(), mdi);
  ASSERT_EQ(ContainerOf(q[1]), ContainerOf(q[2]));
  EXPECT_EQ(Ids(ContainerOf(q[1])->GetPanes()), (std::vector<int>{1, 2}));
  EXPECT_EQ(ContainerOf(q[1])->GetSelected(), q[2]);
  EXPECT_EQ(manager->GetPaneDirection(q[1]), xtpPaneDockLeft);
  EXPECT_EQ(ContainerOf(q[1])->GetDockingSize(), CSize(180, 100));
  EXPECT_EQ(ContainerRect(q[1]), CRect(0, 0, 180, 480));
  auto* row = dynamic_cast<CXTPDockingPaneSplitterContainer*>(ContainerOf(q[3])->GetContainer());
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->GetContainers().size(), 2u);
  EXPECT_EQ(row->GetContainers()[0], ContainerOf(q[3]));
  EXPECT_EQ(row->GetContainers()[1], ContainerOf(q[4]));
  EXPECT_EQ(row->GetDirection(), xtpPaneDockBottom);
  EXPECT_EQ(ContainerRect(q[3]), CRect(0, 480, 585, 600));  // 780 x 300 / 400
  EXPECT_TRUE(manager->IsPaneHidden(5));
  EXPECT_EQ(manager->GetPaneDirection(q[5]), xtpPaneDockRight);
  EXPECT_TRUE(manager->IsPaneClosed(6));
  ASSERT_TRUE(q[7]->IsFloating());
  CRect rc;
  static_cast<CXTPDockingPaneMiniWnd*>(q[7]->GetContainer()->GetContainer())->GetWindowRect(&rc);
  EXPECT_EQ(rc, CRect(400, 300, 650, 500));

  // The visible panes ask for their windows; hidden, closed and unselected ones do not.
  frame->answer = [this](WPARAM code, LPARAM lParam) -> LRESULT {
    if (code == XTP_DPN_SHOWWINDOW) {
      auto* pane = reinterpret_cast<CXTPDockingPane*>(lParam);
      pane->Attach(Child(pane->GetID()));
    }
    return 0;
  };
  ASSERT_TRUE(PumpUntil([&] { return q[7]->IsValid() && q[4]->IsValid(); }));
  PumpPosted();
  for (int id : {2, 3, 4, 7}) EXPECT_EQ(frame->Count(XTP_DPN_SHOWWINDOW, id), 1) << id;
  for (int id : {1, 5, 6}) EXPECT_EQ(frame->Count(XTP_DPN_SHOWWINDOW, id), 0) << id;

  // The closed pane comes back at the top, where it was docked.
  manager->ShowPane(6);
  EXPECT_EQ(manager->GetPaneDirection(q[6]), xtpPaneDockTop);
  EXPECT_EQ(ContainerRect(q[6]).Height(), 70);

  // Nothing saved, or something that is not a layout: no layout.
  CXTPDockingPaneLayout missing(manager.get());
  EXPECT_FALSE(missing.Load("NoSuchLayout"));
  EXPECT_FALSE(missing.IsValid());
  app.WriteProfileInt("DockLayout\\Pane-0", "Side", 9);
  EXPECT_FALSE(missing.Load("DockLayout"));
  EXPECT_FALSE(missing.IsValid());
  app.WriteProfileInt("DockLayout\\Pane-0", "Side", 0);
  app.WriteProfileString("DockLayout\\Row-0", "Container-0", "2 180 100 1 2 99");
  EXPECT_FALSE(missing.Load("DockLayout"));
}

TEST_F(DockingPaneTest, OptionsAndThemesAreKept) {
  manager->SetDefaultPaneOptions(xtpPaneNoFloatable);
  CXTPDockingPane* p1 = Make(1, CRect(0, 0, 150, 100), xtpPaneDockLeft);
  EXPECT_EQ(p1->GetOptions(), static_cast<DWORD>(xtpPaneNoFloatable));
  manager->SetAlphaDockingContext(TRUE);
  manager->SetShowContentsWhileDragging(TRUE);
  manager->UseSplitterTracker(FALSE);
  manager->HideClient(TRUE);
  EXPECT_TRUE(manager->IsAlphaDockingContext());
  EXPECT_TRUE(manager->GetShowContentsWhileDragging());
  EXPECT_FALSE(manager->IsSplitterTrackerUsed());
  EXPECT_TRUE(manager->IsClientHidden());

  manager->SetTheme(xtpPaneThemeOffice2003);
  EXPECT_EQ(manager->GetCurrentTheme(), xtpPaneThemeOffice2003);
  EXPECT_NE(dynamic_cast<CXTPDockingPaneOffice2003Theme*>(manager->GetPaintManager()), nullptr);
  // A theme of the program's own, with a taller caption font.
  auto* custom = new CXTPDockingPaneOffice2003Theme;
  custom->m_lfCaption.lfHeight = -20;
  manager->SetCustomTheme(custom);
  EXPECT_EQ(manager->GetCurrentTheme(), xtpPaneThemeCustom);
  EXPECT_EQ(manager->GetPaintManager(), custom);
  EXPECT_EQ(ContainerOf(p1)->GetCaptionRect(), CRect(0, 0, 150, 26));
  EXPECT_EQ(RectIn(ContainerOf(p1), Child(1)).top, 26);
}

TEST_F(DockingPaneTest, AFrameDestroyedBeforeItsManagerLeavesNothingToTouch) {
  // As when the manager is a member of the frame: the windows go first, the objects after.
  CXTPDockingPane* p1 = Make(1, CRect(0, 0, 150, 100), xtpPaneDockLeft);
  Make(2, CRect(0, 0, 100, 90), xtpPaneDockBottom);
  Make(3, CRect(0, 0, 100, 90), xtpPaneDockRight);
  manager->FloatPane(manager->FindPane(2), CRect(300, 200, 500, 400));
  manager->HidePane(3);
  manager->ShowPane(3);
  manager->ClosePane(p1);
  frame->DestroyWindow();
  EXPECT_EQ(manager->GetSite(), nullptr);
  // Calls on a manager without a site do nothing.
  manager->ShowPane(1);
  EXPECT_TRUE(manager->IsPaneClosed(1));
  EXPECT_EQ(manager->CreatePane(9, CRect(0, 0, 10, 10), xtpPaneDockLeft), nullptr);
  manager.reset();
  children.clear();
  PumpPosted();
}

}  // namespace

// Caption buttons: hot under the mouse, pressed while held over, and a click only for a release
// over the button the press began on. The theme fills hot and pressed buttons with its colours.
TEST_F(DockingPaneTest, CaptionButtonsAreHotUnderTheMouseAndPressedWhileHeld) {
  manager->SetTheme(xtpPaneThemeOffice2003);
  CXTPDockingPane* p1 = Make(1, CRect(0, 0, 150, 100), xtpPaneDockLeft);
  CXTPDockingPaneTabbedContainer* c = ContainerOf(p1);
  CXTPDockingPaneCaptionButton* close = c->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE);
  CXTPDockingPaneCaptionButton* hide = c->FindCaptionButton(XTP_IDS_DOCKINGPANE_AUTOHIDE);
  ASSERT_EQ(close->GetRect(), CRect(134, 2, 148, 16));
  ASSERT_EQ(hide->GetRect(), CRect(118, 2, 132, 16));
  const CPoint onClose = close->GetRect().CenterPoint(), onHide = hide->GetRect().CenterPoint();
  auto send = [&](UINT msg, CPoint pt) {
    c->SendMessage(msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(pt.x, pt.y));
  };
  // The pixel inside a button's frame after a paint.
  auto inside = [&](CXTPDockingPaneCaptionButton* b) {
    c->Invalidate(FALSE);
    c->UpdateWindow();
    return c->GetSurface().GetPixel(b->GetRect().left + 1, b->GetRect().top + 1);
  };
  const CXTPDockingPaneTheme* theme = manager->GetPaintManager();
  const COLORREF caption = inside(close);

  send(WM_MOUSEMOVE, onClose);
  EXPECT_TRUE(close->IsHot());
  EXPECT_FALSE(hide->IsHot());
  EXPECT_EQ(inside(close), theme->m_clrButtonHot);
  send(WM_MOUSEMOVE, onHide);
  EXPECT_FALSE(close->IsHot());
  EXPECT_TRUE(hide->IsHot());

  // Pressed while held over it; moving off shows no state anywhere, moving back presses again.
  send(WM_LBUTTONDOWN, onClose);
  EXPECT_TRUE(close->IsPressed());
  EXPECT_EQ(inside(close), theme->m_clrButtonPressed);
  send(WM_MOUSEMOVE, onHide);
  EXPECT_FALSE(close->IsPressed());
  EXPECT_FALSE(hide->IsHot());
  EXPECT_FALSE(hide->IsPressed());
  send(WM_MOUSEMOVE, onClose);
  EXPECT_TRUE(close->IsPressed());
  // Released elsewhere: no click.
  send(WM_LBUTTONUP, onHide);
  EXPECT_FALSE(close->IsPressed());
  EXPECT_FALSE(p1->IsClosed());
  EXPECT_TRUE(hide->IsHot());
  // A press that loses the capture ends without a click.
  send(WM_LBUTTONDOWN, onClose);
  ::ReleaseCapture();
  EXPECT_FALSE(close->IsPressed());
  send(WM_LBUTTONUP, onClose);
  EXPECT_FALSE(p1->IsClosed());
  // Leaving the window clears the hot state.
  c->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(close->IsHot());
  EXPECT_FALSE(hide->IsHot());
  EXPECT_EQ(inside(close), caption);
  // Down and up over the same button is the click.
  send(WM_LBUTTONDOWN, onClose);
  send(WM_LBUTTONUP, onClose);
  EXPECT_TRUE(p1->IsClosed());
}

// A theme's vertical captions: a strip down the left edge, the buttons from its top, the title
// in the vertical caption font below them; by size only while the container is wider than high.
// Tabs on the left or right draw their captions in the vertical tab font.
TEST_F(DockingPaneTest, VerticalCaptionsAndTabsRunDownTheirStrips) {
  auto* theme = new CXTPDockingPaneOffice2003Theme;
  theme->m_captionDirection = xtpPaneCaptionAutoBySize;
  theme->m_bDrawSingleTab = TRUE;
  theme->GetTabPaintManager()->SetPosition(xtpTabPositionLeft);
  manager->SetCustomTheme(theme);
  ASSERT_EQ(theme->m_lfCaptionVertical.lfEscapement, 2700);
  const int width = theme->GetVerticalCaptionWidth();
  EXPECT_EQ(width, kCaption);

  CXTPDockingPane* wide = Make(1, CRect(0, 0, 100, 90), xtpPaneDockBottom);
  wide->SetTitle("Orders");
  CXTPDockingPane* tall = Make(2, CRect(0, 0, 150, 100), xtpPaneDockLeft);
  CXTPDockingPaneTabbedContainer* cw = ContainerOf(wide);
  CXTPDockingPaneTabbedContainer* ct = ContainerOf(tall);
  EXPECT_TRUE(cw->IsCaptionVertical());
  EXPECT_FALSE(ct->IsCaptionVertical());
  CRect rc;
  cw->GetClientRect(&rc);
  EXPECT_EQ(cw->GetCaptionRect(), CRect(0, 0, width, rc.bottom));
  EXPECT_EQ(cw->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE)->GetRect(), CRect(2, 2, 16, 16));
  EXPECT_EQ(cw->FindCaptionButton(XTP_IDS_DOCKINGPANE_AUTOHIDE)->GetRect(), CRect(2, 18, 16, 32));
  // The single tab stands left of the pane, its header as thick as the tab font is high.
  EXPECT_EQ(cw->GetHeaderRect(), CRect(width, 0, width + kTabHeight, rc.bottom));
  EXPECT_EQ(RectIn(cw, Child(1)), CRect(width + kTabHeight, 0, rc.right, rc.bottom));

  win::CDrawRecorder rec;
  rec.Listen(&cw->GetSurface());
  cw->Invalidate(FALSE);
  cw->UpdateWindow();
  rec.StopListening();
  std::vector<win::DrawRecord> texts = rec.Find("ExtTextOut");
  ASSERT_EQ(texts.size(), 2u) << rec.Dump();
  // The title: reading down from below the buttons, the cell left of the reference point.
  EXPECT_EQ(texts[0].text, "Orders");
  EXPECT_EQ(texts[0].fontEscapement, 2700);
  EXPECT_EQ(texts[0].pts[0], CPoint((0 + width + 12) / 2, 34));
  EXPECT_EQ(texts[0].rc, CRect(0, 34, width, rc.bottom - 0));
  // The tab's caption: centred along the tab.
  const CRect tab = cw->GetItem(0)->GetRect();
  EXPECT_EQ(texts[1].fontEscapement, 2700);
  const int length = 6 * static_cast<int>(std::string("Orders").size());
  EXPECT_EQ(texts[1].pts[0],
            CPoint(tab.left + (tab.Width() + 12) / 2, tab.top + (tab.Height() - length) / 2));
}
