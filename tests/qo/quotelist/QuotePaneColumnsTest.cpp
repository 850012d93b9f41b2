// Columns of the quote list pane: the field list edits, the header menu, the grid notices, the
// export, and changed settings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuotePaneColsFixture.h"
#include "qo/base/QovCommands.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/quotelist/QuoteColumnRules.h"
#include "win/Menu.h"
#include "win/ModalHook.h"

namespace qlcols_columns_test {

// Each row runs one edit on a text of its own and checks both the returned flag and the text. A
// refused edit has to leave the text as it was, so the rows that expect false repeat their input
// as the expected text.
TEST(QuoteColumnRulesTest, FieldListEditsAtTheMenuColumn) {
  struct Case {
    const char* name;
    bool insert;
    std::string text;
    // The column count is passed apart from the text, so a row can pair a count of 0 with three
    // fields, or a count of 3 with an empty text.
    int count;
    int column;
    bool result;
    std::string expected;
  };
  const Case cases[] = {
      {"insert behind column 0", true, "1,2,3", 3, 0, true, "1,164,2,3"},
      {"insert behind a middle column", true, "1,2,3", 3, 1, true, "1,2,164,3"},
      {"insert behind the last column appends", true, "1,2,3", 3, 2, true, "1,2,3,164"},
      {"insert into one column appends", true, "1", 1, 0, true, "1,164"},
      {"a stacked column is one column", true, "1,78:79,3", 3, 1, true, "1,78:79,164,3"},
      {"insert refuses no columns", true, "1,2,3", 0, 0, false, "1,2,3"},
      {"insert refuses an empty text", true, "", 3, 0, false, ""},
      {"remove a middle column", false, "1,2,3", 3, 1, true, "1,3"},
      {"remove the last column", false, "1,2,3", 3, 2, true, "1,2"},
      {"column 0 is never removed", false, "1,2,3", 3, 0, false, "1,2,3"},
      {"one column is never removed", false, "1", 1, 0, false, "1"},
      {"a column past the list is not there", false, "1,2", 2, 5, false, "1,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The edits change their argument in place, so each case works on a copy of the constant
    // table's text.
    std::string text = c.text;
    // The new field goes behind the given column: column 1 of "1,2,3" gives "1,2,164,3", and
    // column 2, the last, appends. Columns are counted by commas, so in "1,78:79,3" column 1 is
    // the whole entry "78:79" and 164 lands behind it.
    const bool result = c.insert ? quotecols::InsertTitleField(text, 164, c.count, c.column)
                                 : quotecols::RemoveTitleField(text, c.count, c.column);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(text, c.expected);
  }
}

// Fields 253 and 126 are dropped only where they make up a whole entry. 1253 stays although it
// contains the digits 253, and the stacked entry "126:7" stays although one of its parts is 126.
// When every entry is dropped the result is an empty text.
TEST(QuoteColumnRulesTest, ExportLeavesOutThePictureColumnsAsWholeEntries) {
  EXPECT_EQ(quotecols::ExportFieldList("1,2,253,126,47"), "1,2,47");
  EXPECT_EQ(quotecols::ExportFieldList("1,1253,126:7,253"), "1,1253,126:7");
  EXPECT_EQ(quotecols::ExportFieldList("253,126"), "");
}

TEST(QuoteColumnRulesTest, FixedColumnsGuardTheirOwnFields) {
  struct Case {
    int column, gridFixed, firstField;
    // The expected enabled states of the two menu items: item0 inserts the symbol column, item1
    // the name column.
    bool item0, item1;
  };
  const Case cases[] = {
      {0, 1, 1, false, true},                         // the symbol column offers no second symbol
      {1, 2, 2, true, false},                         // the name column offers no second name
      {1, 2, 7, true, true},  {1, 1, 2, true, true},  // column 1 scrolls with one fixed column
      {3, 2, 1, true, true},
  };
  for (const Case& c : cases) {
    // Packs the three inputs into one number for the failure message: column 1, two fixed columns
    // and first field 7 show as 127.
    SCOPED_TRACE(c.column * 100 + c.gridFixed * 10 + c.firstField);
    bool item0 = false, item1 = false;
    // A first field blocks its own item only in a fixed column. Field 2 in column 1 disables item1
    // with two fixed columns, but with one fixed column the same column scrolls and both items
    // stay enabled.
    quotecols::ColumnItemStates(quotecols::IsFixedMenuColumn(c.column, c.gridFixed), c.firstField,
                                item0, item1);
    EXPECT_EQ(item0, c.item0);
    EXPECT_EQ(item1, c.item1);
  }
}

// Both title sets have four columns and differ only in the second field. With field 2 there the
// first two columns are fixed; with field 7 only column 0 is.
TEST_F(QuotePaneColsTest, FixedColumnsFollowTheNameColumns) {
  MakeTitle("T_NAME", "1,2,48,49");
  MakeTitle("T_PLAIN", "1,7,48,49");
  Create(CListID(LIST_TYPE_IDS, "2330.TW,2317.TW"), "T_NAME");
  EXPECT_EQ(m_pane->GetFixedColumns(), 2);
  m_pane->Settings()->SetTitleListID("T_PLAIN");
  m_pane->ApplyTitleChange(TRUE);
  EXPECT_EQ(m_pane->GetFixedColumns(), 1);
  // The first scrolling column moves back with the fixed count, so column 1, no longer fixed, can
  // be reached by scrolling.
  EXPECT_EQ(m_pane->Settings()->GetFirstCol(), 1);
  EXPECT_EQ(m_pane->GetGrid(0)->GetColumnCount(), 4);
}

TEST_F(QuotePaneColsTest, DraggingAWidthStoresItAndEndsAutomaticWidths) {
  Create(CListID(LIST_TYPE_IDS, "2330.TW,2317.TW"), "SYS_PRICE",
         [](CQuoteModeData& s) { s.SetAutoColumnWidth(1); });
  // Automatic widths and the fitted flag are both on before the drag, so the checks below show
  // that the notice itself clears them.
  m_pane->SetWidthsFitted(TRUE);
  // For this notice the second value is the new width and the third the column: column 2 becomes
  // 77 wide.
  Notify(CColumnGridWnd::kNotifyResized, 77, 2);
  CQuoteModeData* s = m_pane->Settings();
  EXPECT_EQ(s->GetColumnWidths()[2], 77u);
  EXPECT_EQ(s->GetAutoColumnWidth(), 0);
  EXPECT_FALSE(m_pane->WidthsFitted());
  // The width is stored once in the settings, and each grid must take it over, not only grid 0,
  // which sent the notice.
  for (CQuoteListGridWnd* grid : m_pane->GetGrids()) {
    CColumnGridWnd::Column column;
    ASSERT_TRUE(grid->GetColumn(2, &column));
    EXPECT_EQ(column.width, 77);
  }
  // A capture notice reaches every grid and also ends automatic widths.
  s->SetAutoColumnWidth(1);
  Notify(CColumnGridWnd::kNotifyResizeState, 8050, 1);
  EXPECT_TRUE(m_pane->GetGrid(0)->IsCaptured());
  EXPECT_EQ(s->GetAutoColumnWidth(), 0);
  // Here the third value is an on/off state, not a column: 1 began the capture and 0 ends it.
  Notify(CColumnGridWnd::kNotifyResizeState, 8050, 0);
  EXPECT_FALSE(m_pane->GetGrid(0)->IsCaptured());
}

// The third value of the notice depends on its code: a header click carries a column, a body press
// a row.
TEST_F(QuotePaneColsTest, HeaderAndRowClicksSortAndMoveTheFocus) {
  Create(CListID(LIST_TYPE_IDS, "2330.TW,2317.TW,2454.TW"), "SYS_PRICE");
  Notify(CColumnGridWnd::kNotifyHeaderClick, 8050, 2);
  EXPECT_EQ(m_pane->GetSortField(), m_pane->GetTitle()->GetFieldID(0, 2));
  // A column without a field sorts nothing.
  const int sorted = m_pane->GetSortField();
  // Column 99 lies past the title's columns, so it has no field and the earlier sort must survive.
  Notify(CColumnGridWnd::kNotifyHeaderClick, 8050, 99);
  EXPECT_EQ(m_pane->GetSortField(), sorted);
  Notify(CColumnGridWnd::kNotifyBodyPress, 8050, 2);
  EXPECT_EQ(m_pane->GetFocusRow(), 2);
}

TEST_F(QuotePaneColsTest, DoubleClickFitsTheColumnToItsWidestSubRow) {
  MakeTitle("T_STACK", "1,2:2:2,48");
  Create(CListID(LIST_TYPE_IDS, "2330.TW,2317.TW"), "T_STACK");
  CQuoteModeData* s = m_pane->Settings();
  // Starts from a width too narrow for the header, so the fit has to widen the column and cannot
  // pass by leaving it alone.
  s->SetColumnWidth(1, 11, false);
  s->SetAutoColumnWidth(1);
  Notify(CColumnGridWnd::kNotifyBorderDblClk, 8050, 1);
  const UINT fitted = s->GetColumnWidths()[1];
  // The header is only a lower bound, as the cells below it may need more room.
  EXPECT_GE(fitted, static_cast<UINT>(m_pane->GetHeaderWidth(0, 1)));
  EXPECT_GT(fitted, 11u);
  EXPECT_EQ(s->GetAutoColumnWidth(), 0);
  CColumnGridWnd::Column column;
  ASSERT_TRUE(m_pane->GetGrid(0)->GetColumn(1, &column));
  EXPECT_EQ(column.width, static_cast<int>(fitted));
}

// The header menu as the user would see it over column c of grid 0.
std::vector<win::ModalMenuItem> HeaderMenuAt(CColsTestPane& pane, int c, UINT answer = 0) {
  CQuoteListGridWnd* grid = pane.GetGrid(0);
  RECT rc{};
  grid->GetColumnRect(c, rc);
  // A point just inside the column's top left corner lies in the header. It is converted to screen
  // coordinates next, which is what a context menu handler receives.
  CPoint pt(rc.left + 2, rc.top + 2);
  grid->ClientToScreen(&pt);
  // The script answers the menu in place of a user, so it must exist and hold its answer before
  // OnContextMenu opens the menu.
  win::CModalScript script;
  script.Push(static_cast<int>(answer));
  pane.OnContextMenu(&pane, pt);
  for (const auto& r : script.Requests())
    if (r.kind == win::ModalKind::PopupMenu) return r.items;
  // An empty list means that no popup menu was opened.
  return {};
}

// The set has four columns, 0 to 3, and the message column follows as column 4. Column 0 may not
// be removed, column 2 scrolls and may be, and column 4 is not part of the title set, so there is
// no field to remove.
TEST_F(QuotePaneColsTest, HeaderMenuRemovesOnlyScrollingTitleColumns) {
  MakeTitle("T_MENU", "1,2,48,49");
  Create(CListID(LIST_TYPE_IDS, "2330.TW,2317.TW"), "T_MENU",
         [](CQuoteModeData& s) { s.SetShowMessageField(1); });
  struct Case {
    int column;
    bool removable;
  };
  for (const Case& c : {Case{0, false}, Case{2, true}, Case{4, false}}) {
    SCOPED_TRACE(c.column);
    const auto items = HeaderMenuAt(*m_pane, c.column);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(m_pane->GetMenuColumn(), c.column);
    EXPECT_EQ(items[0].id, CQuotePaneWnd::kCmdRemoveColumn);
    EXPECT_EQ(items[0].enabled, c.removable);
    // The insert popup holds the symbol item, the name popup and the field groups.
    ASSERT_TRUE(items[1].popup);
    ASSERT_GE(items[1].subItems.size(), 2u);
    // The insert items use the field's number as their command id, so choosing the symbol item
    // sends command 1.
    EXPECT_EQ(items[1].subItems[0].id, 1u);
    std::vector<UINT> names;
    for (const auto& item : items[1].subItems[1].subItems) names.push_back(item.id);
    EXPECT_EQ(names, (std::vector<UINT>{2, 164, 155, 156, 157}));
  }
  // Over the symbol column no second symbol column is offered.
  EXPECT_FALSE(HeaderMenuAt(*m_pane, 0)[1].subItems[0].enabled);
}

TEST_F(QuotePaneColsTest, ThePaneMenuOffersSubTitleItemsOnlyWithSubTitleRows) {
  Create(CListID(LIST_TYPE_IDS, "2330.TW,2317.TW"), "SYS_PRICE");
  CQuoteListGridWnd* grid = m_pane->GetGrid(0);
  RECT rc{};
  // The point lies inside a cell, not in the header, so the pane's own menu opens and the menu
  // column becomes -1.
  ASSERT_TRUE(grid->GetCellRect(0, 2, rc));
  CPoint pt(rc.left + 2, rc.top + 2);
  grid->ClientToScreen(&pt);
  win::CModalScript script;
  script.Push(0);
  m_pane->OnContextMenu(m_pane, pt);
  ASSERT_EQ(script.Requests().size(), 1u);
  const auto& items = script.Requests()[0].items;
  ASSERT_GE(items.size(), 8u);
  EXPECT_EQ(m_pane->GetMenuColumn(), -1);
  EXPECT_FALSE(items[1].enabled);  // sub-title rows
  EXPECT_FALSE(items[3].enabled);  // sort within sub-titles
  EXPECT_TRUE(items[7].enabled);   // fit the widths: there are rows
}

TEST_F(QuotePaneColsTest, FieldCommandsEditAndSaveTheTitleSet) {
  MakeTitle("T_EDIT", "1,2,48,49");
  Create(CListID(LIST_TYPE_IDS, "2330.TW,2317.TW"), "T_EDIT");
  // Stands in for a right click on column 1; the field commands read their place from the menu
  // column.
  m_pane->SetMenuColumn(1);
  // Command 47 inserts field 47 behind column 1, turning "1,2,48,49" into "1,2,47,48,49".
  m_pane->SendMessage(WM_COMMAND, 47, 0);
  EXPECT_EQ(TitleMgr()->GetTitle("T_EDIT")->GetFieldList(), "1,2,47,48,49");
  EXPECT_EQ(m_pane->announced, (std::vector<int>{QOV_CMD_TITLES_CHANGED}));
  // Removing asks first; No keeps the column.
  m_pane->SetMenuColumn(2);
  m_pane->answers = {IDNO};
  m_pane->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdRemoveColumn, 0);
  EXPECT_EQ(TitleMgr()->GetTitle("T_EDIT")->GetFieldList(), "1,2,47,48,49");
  m_pane->answers = {IDYES};
  // The menu column is not set again: after the No it still points at column 2, which holds the
  // inserted 47.
  m_pane->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdRemoveColumn, 0);
  EXPECT_EQ(TitleMgr()->GetTitle("T_EDIT")->GetFieldList(), "1,2,48,49");
  // Both removals asked, the refused one included; the insert did not ask.
  EXPECT_EQ(m_pane->asked.size(), 2u);
  // The stored sets read back the same.
  CQOTitleMgr fresh;
  // A second manager reads the sets from the data folder, which shows that the edits were saved
  // and not just held in memory.
  ASSERT_TRUE(fresh.Init(ListMgr()->GetDataFolder()));
  ASSERT_NE(fresh.GetTitle("T_EDIT"), nullptr);
  EXPECT_EQ(fresh.GetTitle("T_EDIT")->GetFieldList(), "1,2,48,49");
  // An unknown field changes nothing and tells no one.
  m_pane->announced.clear();
  m_pane->SendMessage(WM_COMMAND, 999, 0);
  EXPECT_EQ(TitleMgr()->GetTitle("T_EDIT")->GetFieldList(), "1,2,48,49");
  EXPECT_TRUE(m_pane->announced.empty());
}

TEST_F(QuotePaneColsTest, AColumnChangeShowsAtOnceInThePanesOfItsSetOnly) {
  MakeTitle("T_A", "1,2,48,49");
  MakeTitle("T_B", "1,2,48");
  // The relay carries the login service's notices to the hub only while it lives, so it has to
  // outlast both waits below.
  CServiceRelay relay;
  Create(CListID(LIST_TYPE_IDS, "2330.TW,2317.TW"), "T_A");
  // Without this the test pane only records its notices, and no pane would hear of the change.
  m_pane->announceToService = true;
  // Two more panes of the same frame: one of the same set, one of another.
  CColsTestPane* same = CreateOther(CListID(LIST_TYPE_IDS, "2454.TW"), "T_A");
  CColsTestPane* another = CreateOther(CListID(LIST_TYPE_IDS, "2454.TW"), "T_B");
  auto columns = [](CColsTestPane* pane) {
    // A pane without a title counts as -1, which matches none of the awaited counts.
    return pane->GetTitle() ? pane->GetTitle()->GetColumnCount() : -1;
  };
  ASSERT_EQ(columns(m_pane), 4);

  m_pane->SetMenuColumn(1);
  m_pane->SendMessage(WM_COMMAND, 47, 0);
  // The change comes back through window messages, so the test pumps them until the pane has its
  // fifth column.
  ASSERT_TRUE(PumpUntil([&] { return columns(m_pane) == 5; }));
  for (CColsTestPane* pane : {m_pane, same}) {
    EXPECT_EQ(pane->GetTitle()->GetTitle()->GetFieldList(), "1,2,47,48,49");
    EXPECT_EQ(pane->Settings()->GetColumnWidths().size(), 5u) << "a width for every column";
    EXPECT_EQ(pane->GetGrid(0)->GetColumnCount(), 5) << "the grids show the new column";
  }
  EXPECT_EQ(columns(same), 5);
  EXPECT_EQ(another->GetTitle()->GetTitle()->GetFieldList(), "1,2,48");
  // Removed again (asked, answered yes): every pane of the set loses it at once.
  m_pane->SetMenuColumn(2);
  // No answer is queued, so the test pane's AskUser replies yes to the yes/no question.
  m_pane->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdRemoveColumn, 0);
  ASSERT_TRUE(PumpUntil([&] { return columns(m_pane) == 4 && columns(same) == 4; }));
  EXPECT_EQ(m_pane->GetTitle()->GetTitle()->GetFieldList(), "1,2,48,49");
  EXPECT_EQ(columns(another), 3);
}

// The first export takes the whole list, the second only the focus row's symbol; row 1 is the
// second one, 2317.TW. Both go through the recorder, so nothing reaches a real spreadsheet.
TEST_F(QuotePaneColsTest, ExportSendsTheTitleFieldsWithoutPictureColumns) {
  MakeTitle("T_SHEET", "1,2,253,126,47");
  Create(CListID(LIST_TYPE_IDS, "2330.TW,2317.TW"), "T_SHEET");
  m_pane->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdExportAll, 0);
  m_pane->SetFocusRow(1);
  m_pane->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdExportFocus, 0);
  ASSERT_EQ(m_pane->exports.size(), 2u);
  EXPECT_EQ(m_pane->exports[0].fields, "1,2,47");
  EXPECT_EQ(m_pane->exports[0].ids, "2330.TW,2317.TW");
  EXPECT_EQ(m_pane->exports[0].name, "QOZDDE");
  EXPECT_EQ(m_pane->exports[1].ids, "2317.TW");
}

TEST_F(QuotePaneColsTest, ChangedSettingsRebuildOnlyWhatChanged) {
  Create(CListID(LIST_TYPE_IDS, "2330.TW,2317.TW"), "SYS_PRICE", [](CQuoteModeData& s) {
    s.SetRow(1);
    s.SetColumn(3);
  });
  ASSERT_EQ(m_pane->GetGrids().size(), 3u);
  // The grid pointers are kept to tell a pane that reused its grids from one that rebuilt the same
  // number of them.
  const std::vector<CQuoteListGridWnd*> before = m_pane->GetGrids();
  // The edits go into a copy, so the pane can compare it with its current settings and act on the
  // differences.
  CQuoteModeData changed(*m_pane->Settings());
  changed.SetCycleTime(9);
  EXPECT_TRUE(m_pane->ApplyModeData(m_pane->Settings(), &changed));
  EXPECT_EQ(m_pane->Settings()->GetCycleTime(), 9);
  EXPECT_EQ(m_pane->GetGrids(), before);
  changed.SetRow(2);
  EXPECT_TRUE(m_pane->ApplyModeData(m_pane->Settings(), &changed));
  // Two rows of three grids; the new ones must also have received their columns, not just their
  // windows.
  EXPECT_EQ(m_pane->GetGrids().size(), 6u);
  for (CQuoteListGridWnd* grid : m_pane->GetGrids()) EXPECT_GT(grid->GetColumnCount(), 0);
  // The header switch reaches every grid.
  changed.SetShowHeader(0);
  EXPECT_TRUE(m_pane->ApplyModeData(m_pane->Settings(), &changed));
  for (CQuoteListGridWnd* grid : m_pane->GetGrids()) EXPECT_FALSE(grid->IsHeaderShown());
  // The message column follows the title's columns in every grid, and goes again.
  const int columns = m_pane->GetGrid(0)->GetColumnCount();
  changed.SetShowMessageField(1);
  EXPECT_TRUE(m_pane->ApplyModeData(m_pane->Settings(), &changed));
  for (CQuoteListGridWnd* grid : m_pane->GetGrids()) EXPECT_EQ(grid->GetColumnCount(), columns + 1);
  changed.SetShowMessageField(0);
  EXPECT_TRUE(m_pane->ApplyModeData(m_pane->Settings(), &changed));
  for (CQuoteListGridWnd* grid : m_pane->GetGrids()) EXPECT_EQ(grid->GetColumnCount(), columns);
}

}  // namespace qlcols_columns_test
