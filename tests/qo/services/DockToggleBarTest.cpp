// The status bar's docking toggles: what a toggle does with a pane for each flag, where the
// buttons stand, and the buttons in a status bar over a frame's real docking panes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "qo/services/DockToggleBar.h"
#include "qo/services/DockToggleSite.h"
#include "qo/services/StatusBar.h"
#include "qoTrade/TradeTypes.h"
#include "support/UiTest.h"
#include "toolkit/DockingPaneManager.h"
#include "win/MDI.h"
#include "win/Module.h"

namespace {

using A = DockToggleAction;

TEST(DockToggleDecision, EachFlagOnEachPaneState) {
  // The three members are floating, hidden and docked before, in that order, so neverDocked
  // differs from hiddenDocked only in its last member.
  const DockTogglePaneState shown{false, false, true};
  const DockTogglePaneState hiddenDocked{false, true, true};
  const DockTogglePaneState neverDocked{false, true, false};
  const DockTogglePaneState floating{true, false, true};
  struct Case {
    int flags;
    DockTogglePaneState state;
    A action;
  };
  // Flags 0 flips the pane, 1 only hides, 2 only shows, and 4 yields None for each state listed. A
  // pane that is already hidden answers None to 1, but a shown pane still answers Show to 2. A
  // pane that was never docked gets Dock where a hidden one gets Show, and a floating pane gets
  // the actions on its frame instead.
  const Case cases[] = {
      {0, shown, A::Hide},           {0, hiddenDocked, A::Show},
      {0, neverDocked, A::Dock},     {0, floating, A::ToggleFrame},
      {1, shown, A::Hide},           {1, hiddenDocked, A::None},
      {1, floating, A::HideFrame},   {2, shown, A::Show},
      {2, hiddenDocked, A::Show},    {2, neverDocked, A::Dock},
      {2, floating, A::ShowFrame},   {4, shown, A::None},
      {4, hiddenDocked, A::None},    {4, floating, A::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideDockToggle(c.flags, c.state), c.action)
        << "flags " << c.flags << " floating " << c.state.floating << " hidden " << c.state.hidden
        << " docked before " << c.state.dockedBefore;
}

TEST(DockToggleLayout, ButtonsShareTheWidth) {
  // 300 wide, toggles 80 each.
  DockToggleRects r;
  // The toggles take 80 + 80 = 160 from the right and the chooser gets the 140 that are left. The
  // chooser and the trade toggle each stop one pixel short of their neighbour (139, 219), while
  // the last button runs to the full width of 300.
  ASSERT_TRUE(LayoutDockToggles(300, 20, true, true, true, 80, 80, &r));
  EXPECT_EQ(r.chooser, CRect(0, 0, 139, 20));
  EXPECT_EQ(r.trade, CRect(140, 0, 219, 20));
  EXPECT_EQ(r.report, CRect(220, 0, 300, 20));

  // Without a trade toggle the chooser is left where it is, and the report toggle starts at the
  // left edge with its own width of 80 instead of filling the 300.
  ASSERT_TRUE(LayoutDockToggles(300, 20, true, false, true, 80, 80, &r));
  EXPECT_FALSE(r.moveChooser);
  EXPECT_FALSE(r.moveTrade);
  EXPECT_EQ(r.report, CRect(0, 0, 80, 20));

  // Without the chooser the trade toggle starts at 0, and the one-pixel gap before its neighbour
  // remains: 0 to 79, then 80 to 160.
  ASSERT_TRUE(LayoutDockToggles(160, 20, false, true, true, 80, 80, &r));
  EXPECT_EQ(r.trade, CRect(0, 0, 79, 20));
  EXPECT_EQ(r.report, CRect(80, 0, 160, 20));

  // One toggle alone: the other is collapsed to nothing.
  ASSERT_TRUE(LayoutDockToggles(160, 20, false, true, false, 80, 70, &r));
  EXPECT_EQ(r.trade, CRect(0, 0, 80, 20));
  // The absent toggle still has its move flag set, because it must be moved to the empty
  // rectangle; otherwise it would keep its old place.
  EXPECT_TRUE(r.moveReport);
  EXPECT_TRUE(r.report.IsRectEmpty());
  // The widths 80 and 70 differ so that a mix-up of the two toggles would show: the report toggle
  // alone must be 70 wide.
  ASSERT_TRUE(LayoutDockToggles(160, 20, false, false, true, 80, 70, &r));
  EXPECT_EQ(r.report, CRect(0, 0, 70, 20));
  EXPECT_TRUE(r.trade.IsRectEmpty());

  // With no button to place, or with no width to place them in, the answer is FALSE.
  EXPECT_FALSE(LayoutDockToggles(160, 20, false, false, false, 80, 70, &r));
  EXPECT_FALSE(LayoutDockToggles(0, 20, false, true, true, 80, 70, &r));
}

TEST(DockToggleLabel, TitleGoesIntoTheFormat) {
  EXPECT_EQ(FormatToggleLabel("顯示%s", "交易回報"), "顯示交易回報");
  // A format is never handed to printf: a second conversion stays as it is.
  EXPECT_EQ(FormatToggleLabel("%s %d%%", "x"), "x %d%%");
  // A format without %s comes back unchanged and the title is dropped.
  EXPECT_EQ(FormatToggleLabel("顯示", "x"), "顯示");
}

// The frame's panes as the toggles see them: trade panes 6600 on (kind by id) and the report
// pane 6703, in a real docking pane manager.
class CFakeSite : public IDockToggleSite {
 public:
  CXTPDockingPaneManager manager;
  // Pane id to kind. Make enters the report pane here too, as kind 2, beside the trade panes of
  // kind 1.
  std::map<int, int> kinds;
  // Ids of panes that CanShowPane refuses. A test fills it before CreateCommandPanes to get a
  // disabled button.
  std::set<int> cannotShow;
  int current = 6600;
  // Both sides start at 3. The test that switches the toggles off sets the report side to 1 first,
  // so that it can tell the starting value from the remembered one.
  int tradeSide = 3, reportSide = 3;
  BOOL remembered = FALSE;
  int docked = 0, relayouts = 0;

  CXTPDockingPaneManager* GetManager() const override {
    // The interface method is const yet hands out a manager that callers change, hence the cast.
    return const_cast<CXTPDockingPaneManager*>(&manager);
  }
  int CountTradePanes(int nKind) const override {
    int n = 0;
    // Kind 0 matches every entry. With two trade panes and the report pane, kind 0 gives 3 and
    // kind 1 gives 2.
    for (const auto& [id, kind] : kinds) n += nKind == 0 || kind == nKind;
    return n;
  }
  CXTPDockingPane* FindTradePane(int nId) const override {
    // An id of -1 stands for the current trade pane, which SwitchTradePane changes.
    return manager.FindPane(nId == -1 ? current : nId);
  }
  BOOL IsTradePane(const CXTPDockingPane* p) const override {
    return p && p->GetID() != kReportPaneId;
  }
  BOOL CanShowPane(const CXTPDockingPane* p) const override {
    return p && !cannotShow.count(p->GetID());
  }
  void SwitchTradePane(int nId) override { current = nId; }
  int ChooseTradePane(int, int, const std::string&) override { return 0; }
  void DockTradePane(CXTPDockingPane* p, int nDirection) override {
    ++docked;
    manager.DockPane(p, static_cast<XTPDockingPaneDirection>(nDirection));
  }
  BOOL ShowFloatingTradePane(CXTPDockingPane*, BOOL, BOOL) override { return FALSE; }
  BOOL IsDockingPaneShown(const CXTPDockingPane* p) const override {
    // A pane counts as shown only if it is neither closed nor hidden; a null pane is not shown.
    return p && !manager.IsPaneClosed(p) && !manager.IsPaneHidden(p);
  }
  std::string GetTradePaneServiceName(const CXTPDockingPane* p) const override {
    return "svc" + std::to_string(p->GetID());
  }
  void RelayoutReportPane() override { ++relayouts; }
  int GetTradePaneSide() const override { return tradeSide; }
  void SetTradePaneSide(int n) override { tradeSide = n; }
  int GetReportPaneSide() const override { return reportSide; }
  void SetReportPaneSide(int n) override { reportSide = n; }
  BOOL GetReportPaneRemembered() const override { return remembered; }
  void SetReportPaneRemembered(BOOL b) override { remembered = b; }
  int GetCurrentTradePaneId() const override { return current; }
};

class DockToggleBarTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    frame = new CMDIFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600)));
    // The handle is kept apart from the pointer so that TearDown can ask whether the window still
    // exists without touching the frame object.
    hFrame = frame->m_hWnd;
    frame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(bar.CreateStatusBar(frame, 0x50008200, 59393));
    ASSERT_TRUE(site.manager.InstallDockingPanes(frame));
  }
  void TearDown() override {
    // The toggles work through the site, so they go first, while its manager still has its panes;
    // the frame that carries both goes last.
    bar.DestroyCommandPanes();
    site.manager.DestroyAll();
    if (::IsWindow(hFrame)) frame->DestroyWindow();
  }
  // Panes made as the trade pane manager makes them: docked, then closed until shown.
  void MakePanes(int nTradePanes, bool bReport) {
    // The ids run up from 6600, so the first pane made is the site's current one from the start.
    for (int i = 0; i < nTradePanes; ++i) Make(6600 + i, 1);
    if (bReport) {
      Make(IDockToggleSite::kReportPaneId, 2);
      report = std::make_unique<CRecordingWnd>("report");
      ASSERT_TRUE(report->CreateChild(frame, 1337, 0, 0, 10, 10));
      // The recording window stands in as the pane's content, which lets the tests count the
      // QOT_REQUERY messages that reach it.
      site.manager.FindPane(IDockToggleSite::kReportPaneId)->Attach(report.get());
    }
  }
  void Make(int id, int kind) {
    CXTPDockingPane* pane = site.manager.CreatePane(id, CRect(0, 0, 200, 100), xtpPaneDockBottom);
    ASSERT_NE(pane, nullptr);
    site.manager.ClosePane(pane);
    site.kinds[id] = kind;
  }
  CDockToggleBar* Toggles() { return bar.GetDockToggles(); }
  static std::string Text(CWnd* w) {
    std::string text;
    w->GetWindowText(text);
    return text;
  }
  std::string Label(bool bHidden, UINT titleId) {
    // String 37022 is the format for a hidden pane and 37023 the one for a shown pane; the pane's
    // title is put into it as the toggle itself is expected to do.
    return FormatToggleLabel(win::LoadStringText(bHidden ? 37022 : 37023),
                             win::LoadStringText(titleId));
  }
  CXTPDockingPane* ReportPane() { return site.manager.FindPane(IDockToggleSite::kReportPaneId); }

  CMDIFrameWnd* frame = nullptr;
  HWND hFrame = nullptr;
  CStatusBar bar;
  CFakeSite site;
  std::unique_ptr<CRecordingWnd> report;
};

TEST_F(DockToggleBarTest, ButtonsFollowThePanesThereAre) {
  struct Case {
    int tradePanes;
    bool report;
    bool chooser, tradeEnabled, reportEnabled;
  };
  const Case cases[] = {
      {1, true, false, true, true},
      {2, true, true, true, true},
      {1, false, false, true, false},
      {0, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tradePanes) + " trade panes, report " +
                 std::to_string(c.report));
    // Each round starts from nothing: the buttons go before the panes they refer to, and the old
    // report window is released only after its pane is gone. New panes must exist before
    // CreateCommandPanes, since the buttons are checked against them right away.
    bar.DestroyCommandPanes();
    site.manager.DestroyAll();
    site.kinds.clear();
    report.reset();
    MakePanes(c.tradePanes, c.report);
    ASSERT_TRUE(bar.CreateCommandPanes(&site));
    CDockToggleBar* t = Toggles();
    // Only the round with two trade panes has a chooser. The two toggles exist in each round, and
    // a missing pane merely disables its toggle.
    EXPECT_EQ(t->GetChooser() != nullptr, c.chooser);
    ASSERT_NE(t->GetTradeToggle(), nullptr);
    ASSERT_NE(t->GetReportToggle(), nullptr);
    EXPECT_EQ(t->GetTradeToggle()->IsWindowEnabled() != 0, c.tradeEnabled);
    EXPECT_EQ(t->GetReportToggle()->IsWindowEnabled() != 0, c.reportEnabled);
    // The pane holds the enabled buttons; the labels are those of hidden panes.
    EXPECT_EQ(bar.GetPaneWidth(bar.CommandToIndex(CDockToggleBar::kPaneId)), t->CalcWidth(FALSE));
    // For whole numbers this means at least as wide: if the enabled buttons need 160, all buttons
    // together must need 160 or more.
    EXPECT_GT(t->CalcWidth(TRUE), t->CalcWidth(FALSE) - 1);
    EXPECT_EQ(Text(t->GetReportToggle()), Label(true, 57880));
    EXPECT_EQ(Text(t->GetTradeToggle()), Label(true, 37009));
    if (c.chooser) EXPECT_EQ(Text(t->GetChooser()), " svc6600 ▼ ");
  }
}

TEST_F(DockToggleBarTest, TheReportToggleShowsAndHidesThePane) {
  MakePanes(1, true);
  ASSERT_TRUE(bar.CreateCommandPanes(&site));
  CXTButton* toggle = Toggles()->GetReportToggle();
  ASSERT_FALSE(site.IsDockingPaneShown(ReportPane()));

  toggle->Click();
  EXPECT_TRUE(site.IsDockingPaneShown(ReportPane()));
  EXPECT_EQ(Text(toggle), Label(false, 57880));
  // The report pane queries again when it comes up.
  PumpPosted();
  EXPECT_EQ(report->Count(QOT_REQUERY), 1);

  toggle->Click();
  EXPECT_FALSE(site.IsDockingPaneShown(ReportPane()));
  EXPECT_EQ(Text(toggle), Label(true, 57880));
  PumpPosted();
  // The count stays at 1 after the queue is emptied, so hiding the pane sends no further query.
  EXPECT_EQ(report->Count(QOT_REQUERY), 1);

  // The frame's command state follows the pane.
  struct CState : CCmdUI {
    BOOL enabled = FALSE;
    // Starts at a value that is neither checked nor unchecked, so the 0 expected below proves that
    // SetCheck was called.
    int checked = -1;
    void Enable(BOOL b) override { enabled = b; }
    void SetCheck(int n) override { checked = n; }
  } state;
  state.m_nID = CDockToggleBar::kReportToggleId;
  bar.UpdateToggleCommand(&state);
  EXPECT_TRUE(state.enabled);
  EXPECT_EQ(state.checked, 0);
  toggle->Click();
  bar.UpdateToggleCommand(&state);
  EXPECT_EQ(state.checked, 1);
}

TEST_F(DockToggleBarTest, QueryHideAndShowChangeOnlyWhatTheySay) {
  MakePanes(1, true);
  ASSERT_TRUE(bar.CreateCommandPanes(&site));
  CDockToggleBar* t = Toggles();
  BOOL hidden = FALSE;
  // A query writes the pane's state to the last argument and leaves the pane as it is.
  t->Toggle(CDockToggleBar::kQuery, CDockToggleBar::kReport, &hidden);
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(site.IsDockingPaneShown(ReportPane()));
  // Hiding a pane that is already hidden must not flip it back to shown.
  t->Toggle(CDockToggleBar::kHide, CDockToggleBar::kReport, &hidden);
  EXPECT_FALSE(site.IsDockingPaneShown(ReportPane()));

  t->Toggle(CDockToggleBar::kShow, CDockToggleBar::kReport);
  ASSERT_TRUE(site.IsDockingPaneShown(ReportPane()));
  PumpPosted();
  // A show of a shown pane leaves it shown and asks the report pane again.
  t->Toggle(CDockToggleBar::kShow, CDockToggleBar::kReport);
  PumpPosted();
  EXPECT_TRUE(site.IsDockingPaneShown(ReportPane()));
  // One query for the show that opened the pane and one for the show that found it open.
  EXPECT_EQ(report->Count(QOT_REQUERY), 2);
  t->Toggle(CDockToggleBar::kQuery, CDockToggleBar::kReport, &hidden);
  EXPECT_FALSE(hidden);
  EXPECT_TRUE(site.IsDockingPaneShown(ReportPane()));
}

TEST_F(DockToggleBarTest, SwitchingTheTogglesOffAndOnPutsThePanesBack) {
  MakePanes(1, true);
  ASSERT_TRUE(bar.CreateCommandPanes(&site));
  CDockToggleBar* t = Toggles();
  // Only the report pane is opened; the trade pane stays closed, so the saved state has one pane
  // of each sort.
  t->ToggleReportPane();
  site.reportSide = 1;
  ASSERT_TRUE(site.IsDockingPaneShown(ReportPane()));

  bar.ShowToggles(FALSE, CDockToggleBar::kWholePane, FALSE);
  EXPECT_FALSE(bar.AreTogglesVisible());
  EXPECT_FALSE(t->IsWindowVisible());
  EXPECT_EQ(bar.GetPaneWidth(bar.CommandToIndex(CDockToggleBar::kPaneId)), 0);
  EXPECT_FALSE(site.IsDockingPaneShown(ReportPane()));
  // Switching off puts the side back to 3 and closes the pane, but the saved state still knows
  // that the report pane was open and the trade pane was not.
  EXPECT_EQ(site.reportSide, 3);
  EXPECT_FALSE(bar.GetToggleSaved().reportHidden);
  EXPECT_TRUE(bar.GetToggleSaved().tradeHidden);

  bar.ShowToggles(TRUE, CDockToggleBar::kWholePane, FALSE);
  EXPECT_TRUE(bar.AreTogglesVisible());
  EXPECT_TRUE(site.IsDockingPaneShown(ReportPane()));
  // Only what was open before comes back: the trade pane stays closed, while the report pane
  // returns to side 1 with a single relayout.
  EXPECT_FALSE(site.IsDockingPaneShown(site.FindTradePane(-1)));
  EXPECT_EQ(site.reportSide, 1);
  EXPECT_EQ(site.relayouts, 1);
  EXPECT_EQ(bar.GetPaneWidth(bar.CommandToIndex(CDockToggleBar::kPaneId)), t->CalcWidth(FALSE));
}

TEST_F(DockToggleBarTest, APaneThatCannotShowItsContentIsOfferedDisabled) {
  MakePanes(1, true);
  site.cannotShow.insert(6600);
  ASSERT_TRUE(bar.CreateCommandPanes(&site));
  EXPECT_FALSE(Toggles()->GetTradeToggle()->IsWindowEnabled());
  struct CState : CCmdUI {
    // Starts as TRUE, so that FALSE below can only come from a call to Enable.
    BOOL enabled = TRUE;
    void Enable(BOOL b) override { enabled = b; }
  } state;
  state.m_nID = CDockToggleBar::kTradeToggleId;
  bar.UpdateToggleCommand(&state);
  EXPECT_FALSE(state.enabled);
}

}  // namespace
