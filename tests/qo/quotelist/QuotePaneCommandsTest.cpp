// The quote list pane's display commands, their update rules and its being shown or hidden.
#include <gtest/gtest.h>

#include "QuoteSortTestPane.h"
#include "win/CmdUI.h"

namespace sorttest {

// The state an update handler gives a command.
struct UpdateState {
  bool handled = false;
  bool enabled = true;
  int checked = -1;
};

class CRecordingCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override { enabled = bOn != 0; }
  void SetCheck(int nCheck) override { checked = nCheck; }
  bool enabled = true;
  int checked = -1;
};

UpdateState Update(CWnd* pane, UINT id) {
  CRecordingCmdUI ui;
  ui.m_nID = id;
  UpdateState state;
  state.handled = pane->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr) != 0;
  state.enabled = ui.enabled;
  state.checked = ui.checked;
  return state;
}

TEST_F(SortPaneTest, ColumnCountCommandsRebuildTheGridMatrixOnlyOnAChange) {
  Create(
      300, [](CQuoteModeData& s) { s.SetRow(2); }, 900, 400);
  ASSERT_EQ(m_pane->GetGridCount(), 2);
  EXPECT_EQ(Update(m_pane, 8002).checked, 1);
  EXPECT_EQ(Update(m_pane, 8003).checked, 0);
  // The count already set changes nothing.
  const HWND grid0 = m_pane->GetGrid(0)->GetSafeHwnd();
  Command(8002);
  EXPECT_EQ(m_pane->GetGrid(0)->GetSafeHwnd(), grid0);
  EXPECT_EQ(m_pane->modified, 0);
  // Three columns: six grids, filled and shown, the focus row still on screen.
  m_pane->SetFocusRow(250);
  Command(8004);
  EXPECT_EQ(m_pane->Settings()->GetColumn(), 3);
  ASSERT_EQ(m_pane->GetGrids().size(), 6u);
  EXPECT_EQ(m_pane->modified, 1);
  EXPECT_EQ(Update(m_pane, 8004).checked, 1);
  const int start = m_pane->Settings()->GetScreenStart();
  EXPECT_LE(start, 250);
  EXPECT_LT(250, start + m_pane->GetPageRowCount());
  for (CQuoteListGridWnd* grid : m_pane->GetGrids()) {
    EXPECT_TRUE(grid->IsWindowVisible());
    EXPECT_EQ(grid->GetTotalRows(), 300);
    EXPECT_GT(grid->GetColumnCount(), 0);
  }
}

TEST_F(SortPaneTest, PartialSortCommandsAndTheButtonSwitchTheSegmentSort) {
  Create(4);
  m_pane->UseLabelledList(4, {{2, "S"}});
  m_pane->SetPrices({100, 400, 300, 200});
  m_pane->SortByField(48, true);
  const int modified = m_pane->modified;
  // The state already set: nothing.
  Command(8033);
  EXPECT_EQ(m_pane->modified, modified);
  EXPECT_EQ(Update(m_pane, 8033).checked, 1);
  EXPECT_EQ(Update(m_pane, 8032).checked, 0);
  Command(8032);
  EXPECT_FALSE(m_pane->Settings()->GetPartialSort());
  EXPECT_EQ(m_pane->Order(),
            (std::vector<std::string>{Symbol(1), Symbol(2), Symbol(3), Symbol(0), "S"}));
  EXPECT_EQ(m_pane->GetPartialSortButton().GetCheck(), 1);
  EXPECT_GT(m_pane->modified, modified);
  // The button's clicks come as the low 16 bits of its id.
  Command(105000 & 0xFFFF);
  EXPECT_TRUE(m_pane->Settings()->GetPartialSort());
  EXPECT_EQ(m_pane->Order(),
            (std::vector<std::string>{Symbol(1), Symbol(0), "S", Symbol(2), Symbol(3)}));
  EXPECT_EQ(m_pane->GetPartialSortButton().GetCheck(), 0);
}

TEST_F(SortPaneTest, ColumnScrollCommandsActOnlyWhileTheColumnsOverflow) {
  struct Case {
    int cx;
    UINT id;
    bool acts;
    int autoWidth;  // afterwards
  };
  const Case cases[] = {
      {1600, 8068, false, 1}, {1600, 8069, false, 1}, {300, 8068, true, 1}, {300, 8069, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cx) + " " + std::to_string(c.id));
    Create(20, nullptr, c.cx, 400);
    m_pane->Settings()->SetAutoColumnWidth(1);
    m_pane->Settings()->SetGridAlign(0);
    Command(c.id);
    EXPECT_EQ(m_pane->modified, c.acts ? 1 : 0);
    EXPECT_EQ(m_pane->Settings()->GetGridAlign(), c.acts ? (c.id == 8068 ? 1 : 2) : 0);
    EXPECT_EQ(m_pane->Settings()->GetAutoColumnWidth(), c.autoWidth);
  }
}

TEST_F(SortPaneTest, ToggleCommandsStoreTheirSettingAndShowTheirCheck) {
  Create(20);
  struct Case {
    UINT id;
    std::function<int(CQuoteModeData&)> get;
  };
  const Case cases[] = {
      {7502, [](CQuoteModeData& s) { return s.GetShowTitle(); }},
      {7503, [](CQuoteModeData& s) { return s.GetShowHeader(); }},
      {7505, [](CQuoteModeData& s) { return s.GetShowUpDownSymbol(); }},
      {7506, [](CQuoteModeData& s) { return s.GetShowSuttle(); }},
      {8031, [](CQuoteModeData& s) { return s.GetShowSubTitle(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const int before = c.get(*m_pane->Settings());
    EXPECT_EQ(Update(m_pane, c.id).checked, before);
    const int modified = m_pane->modified;
    Command(c.id);
    EXPECT_EQ(c.get(*m_pane->Settings()), before ? 0 : 1);
    EXPECT_EQ(Update(m_pane, c.id).checked, before ? 0 : 1);
    EXPECT_GT(m_pane->modified, modified);
  }
  // The header flag reaches every grid.
  for (CQuoteListGridWnd* grid : m_pane->GetGrids()) EXPECT_EQ(grid->GetHeaderHeight(), 0);
  // An id list has no caption strip to show: disabled, its check still shown.
  const UpdateState title = Update(m_pane, 7502);
  EXPECT_FALSE(title.enabled);
  EXPECT_EQ(title.checked, 0);
  EXPECT_TRUE(Update(m_pane, 6204).enabled);
}

TEST_F(SortPaneTest, FontSizeCommandsRefitOnlyWhenTheSizeChanges) {
  Create(20);
  int steps = 0;
  // Larger until the settings refuse: the last command changes nothing.
  while (m_pane->Settings()->IncreaseFontSize() && steps < 50) ++steps;
  ASSERT_LT(steps, 50);
  const int modified = m_pane->modified;
  CFontRef* font = m_pane->GetTextFont();
  Command(6105);
  EXPECT_EQ(m_pane->modified, modified);
  EXPECT_EQ(m_pane->GetTextFont(), font);
  Command(6107);
  EXPECT_EQ(m_pane->modified, modified + 1);
  EXPECT_NE(m_pane->GetTextFont(), font);
}

TEST_F(SortPaneTest, AHiddenPaneDropsItsSubscriptionAndResubscribesWhenShown) {
  Create(50);
  ASSERT_FALSE(m_pane->subscriptions.empty());
  const std::string visible = m_pane->subscriptions.back();
  m_pane->SetShown(0);
  EXPECT_EQ(m_pane->subscriptions.back(), "");
  m_pane->SetShown(1);
  EXPECT_EQ(m_pane->subscriptions.back(), visible);
}

}  // namespace sorttest
