// The symbol and field colour dialogs: cells and their texts, a choice from the colour popup
// stored in its row, the defaults, the field groups and the column widths.

#include <gtest/gtest.h>

#include "qo/services/ColorRowDlg.h"
#include "qoUI/MyXTColorPopup.h"
#include "support/DialogDriver.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"

using namespace dlgdrive;

namespace {

// A fatal failure while loading the resources ends SetUp, and gtest then skips the test body. The
// two choosing helpers return void because ASSERT_* returns from the function it stands in: a
// failure leaves the helper, and the dialog script that called it carries on.
class ColorRowDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
  }
  void TearDown() override { m_resources.Unload(); }

  // Chooses a palette cell of the popup the list opened for (row, column).
  static void ChooseInPopup(CColorCellListCtrl& list, int row, int column, int cell) {
    CMyXTColorPopup* popup = list.OpenCellPopup(row, column);
    ASSERT_NE(popup, nullptr);
    popup->EndSelection(cell);
  }

  // The same through the field colour list's own editing.
  static void ChooseInFieldPopup(CFieldColorListCtrl& list, int row, int column, int cell) {
    // The popup belongs to the cell edit here, so the edit has to begin before GetEditPopup is
    // asked for it.
    ASSERT_TRUE(list.BeginCellEdit(row, column));
    CMyXTColorPopup* popup = list.GetEditPopup();
    ASSERT_NE(popup, nullptr);
    popup->EndSelection(cell);
  }

  CResourceLibrary m_resources;
};

TEST(ColorCellListCtrl, CellTexts) {
  // The text is red, green, blue, while a COLORREF keeps red in its lowest byte: RGB(0x12, 0x34,
  // 0x56) is the number 0x563412, yet the cell reads "123456". The negative values stay decimal
  // text.
  struct Case {
    int value;
    const char* text;
  } cases[] = {{static_cast<int>(RGB(0x12, 0x34, 0x56)), "123456"},
               {16777215, "FFFFFF"},
               {0, "000000"},
               {-1, "-1"},
               {-2, "-2"},
               {-3, "-3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CColorCellListCtrl::FormatCell(c.value), c.text);
    // 7 is no case's value, so a ParseCell that returns true without storing anything fails the
    // comparison.
    int back = 7;
    ASSERT_TRUE(CColorCellListCtrl::ParseCell(c.text, back));
    EXPECT_EQ(back, c.value);
  }
  // Five hex digits are refused, and so is the first negative number below the three accepted
  // ones.
  int v = 0;
  EXPECT_FALSE(CColorCellListCtrl::ParseCell("12345", v));
  EXPECT_FALSE(CColorCellListCtrl::ParseCell("-4", v));
}

TEST(ColorRowDlg, NarrowListsShareTheWidthInThreeEqualColumns) {
  EXPECT_EQ(CColorRowDlg::ColumnWidths(400, 100), (std::array<int, 4>{100, 100, 100, 100}));
  // At most 150 a colour column; column 0 takes the rest.
  EXPECT_EQ(CColorRowDlg::ColumnWidths(700, 100), (std::array<int, 4>{250, 150, 150, 150}));
  // Column 0 keeps the 100 of the second argument and the colour columns share what is left: (160
  // - 100) / 3 = 20.
  EXPECT_EQ(CColorRowDlg::ColumnWidths(160, 100), (std::array<int, 4>{100, 20, 20, 20}));
}

TEST_F(ColorRowDlgTest, SymbolRowsTakeAChosenColourAndTheirDefaults) {
  const CColorRow rows[] = {{"上市", {1, 2, 3}, 0}, {"上櫃", {4, 5, 6}, 1}};
  CSymbolColorDlg dlg;
  EXPECT_FALSE(dlg.SetRows(0, rows));
  ASSERT_TRUE(dlg.SetRows(2, rows));
  dlg.SetRowDefaults({{{100, 101, 102}}});  // the second row takes white, 0, 0
  const COLORREF palette[] = {RGB(255, 0, 0), RGB(0, 255, 0)};
  // A palette belongs to one of the three values of a row, so index 3 is refused.
  EXPECT_FALSE(dlg.SetPalette(3, 2, palette, 0));
  for (int j = 0; j < 3; ++j) ASSERT_TRUE(dlg.SetPalette(j, 2, palette, 0));
  CDialogScript<CSymbolColorDlg> script([&](CSymbolColorDlg& d) {
    auto* list = dynamic_cast<CColorCellListCtrl*>(d.GetDlgItem(CColorRowDlg::IDC_COLOR_LIST));
    EXPECT_NE(list, nullptr);
    // The lambda returns a value, so ASSERT_* cannot be used in it; IDCANCEL makes the DoModal
    // check below fail instead.
    if (!list) return IDCANCEL;
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(1, 0), "上櫃");
    EXPECT_EQ(list->GetItemText(0, 1), CColorCellListCtrl::FormatCell(1));
    // Column 0 has no popup.
    EXPECT_EQ(list->OpenCellPopup(0, 0), nullptr);
    // List column j shows values[j - 1], so column 2 changes values[1], and palette cell 1 is the
    // green.
    ChooseInPopup(*list, 1, 2, 1);  // green into the second row's second value
    EXPECT_EQ(list->GetItemText(1, 2), "00FF00");
    return IDOK;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetRows()[1].values, (std::array<int, 3>{4, static_cast<int>(RGB(0, 255, 0)), 6}));
  EXPECT_EQ(dlg.GetRows()[0].values, (std::array<int, 3>{1, 2, 3}));

  // The same dialog object opens again with its edited rows, so the defaults must replace the
  // green as well as the values it was given.
  CDialogScript<CSymbolColorDlg> reset([&](CSymbolColorDlg& d) {
    Press(d, CColorRowDlg::IDC_DEFAULTS);
    return IDOK;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetRows()[0].values, (std::array<int, 3>{100, 101, 102}));
  EXPECT_EQ(dlg.GetRows()[1].values, (std::array<int, 3>{16777215, 0, 0}));
}

TEST_F(ColorRowDlgTest, FieldGroupsShowOnlyColouredFieldsAndKeepEveryEdit) {
  // Field 47 has no colours of its own.
  const CColorRow rows[] = {{"成交", {-1, -1, -1}, 4}, {"名稱", {-1, -1, -1}, 47},
                            {"漲跌", {-1, -1, -1}, 6}, {"買價", {-1, -1, -1}, 8}};
  CFieldColorDlg dlg;
  ASSERT_TRUE(dlg.SetRows(4, rows));
  // The groups name fields by the third member of a row. Group 0 shows 4 and 6, and group 1 shows
  // 8 alone because no row has field 99.
  dlg.SetGroups({{"價格", {4, 47, 6}}, {"委買賣", {8, 99}}});
  const COLORREF palette[] = {RGB(1, 2, 3)};
  for (int j = 0; j < 3; ++j) dlg.SetPalette(j, 1, palette, 0);
  CDialogScript<CFieldColorDlg> script([&](CFieldColorDlg& d) {
    auto* list = dynamic_cast<CFieldColorListCtrl*>(d.GetDlgItem(CColorRowDlg::IDC_COLOR_LIST));
    if (!list) return IDCANCEL;
    EXPECT_EQ(list->m_pOwnerDlg, &d);
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(1, 0), "漲跌");
    EXPECT_EQ(list->GetItemText(1, 1), "-1");
    // Field 47 is left out of the list, so list row 1 is field 6, which is GetRows()[2] and not
    // GetRows()[1].
    ChooseInFieldPopup(*list, 1, 1, 0);
    Pick(d, CColorRowDlg::IDC_FIELD_GROUP, 1);
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), "買價");
    ChooseInFieldPopup(*list, 0, 3, 0);
    // Going back to the first group fills the list anew, and the colour chosen before the switch
    // has to be there.
    Pick(d, CColorRowDlg::IDC_FIELD_GROUP, 0);
    EXPECT_EQ(list->GetItemText(1, 1), "010203");
    return IDOK;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const int chosen = static_cast<int>(RGB(1, 2, 3));
  EXPECT_EQ(dlg.GetRows()[2].values, (std::array<int, 3>{chosen, -1, -1}));
  EXPECT_EQ(dlg.GetRows()[3].values, (std::array<int, 3>{-1, -1, chosen}));

  // The defaults reach every group's fields, not only the shown ones.
  CDialogScript<CFieldColorDlg> reset([&](CFieldColorDlg& d) {
    // No row defaults were set, and this dialog then falls back to -1 three times, where the
    // symbol dialog used 16777215, 0, 0.
    Press(d, CColorRowDlg::IDC_DEFAULTS);
    return IDOK;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  for (const CColorRow& row : dlg.GetRows()) EXPECT_EQ(row.values, (std::array<int, 3>{-1, -1, -1}));
}

}  // namespace
