// The field colour dialog's list: cell values with the special values -1 to -3, the owner's
// colour choices per cell, and the popup opened by a click and by the keys.
#include "qo/services/FieldColorListCtrl.h"

#include <gtest/gtest.h>

#include "qo/services/ColorRowDlg.h"
#include "qoUI/MyXTColorPopup.h"
#include "support/DialogDriver.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/DrawRecorder.h"

namespace {

class FieldColorListCtrlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE,
                                  CRect(0, 0, 400, 200), nullptr, 0));
    ASSERT_TRUE(
        m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 200), &m_parent, 1240));
    m_list.InsertColumn(0, "name", LVCFMT_LEFT, 100);
    for (int c = 1; c <= 3; ++c) m_list.InsertColumn(c, "v", LVCFMT_CENTER, 80);
    for (int c = 1; c <= 3; ++c) ASSERT_TRUE(m_list.SetColorColumn(c));
    m_list.InsertItem(0, "row");
  }
  void TearDown() override {
    if (m_list.GetSafeHwnd()) m_list.DestroyWindow();
    if (m_parent.GetSafeHwnd()) m_parent.DestroyWindow();
  }

  CWnd m_parent;
  CFieldColorListCtrl m_list;
};

TEST_F(FieldColorListCtrlTest, CellTextsGiveTheirValues) {
  struct Case {
    const char* text;
    BOOL answer;
    int value;
  } const cases[] = {
      {"-1", TRUE, -1},
      {"-2", TRUE, -2},
      {"-3", TRUE, -3},
      {"FF0000", TRUE, 255},
      {"00FF00", TRUE, 0xFF00},
      // Lower-case letters count as 0; two characters are no colour, yet a value (-1).
      {"ff0000", TRUE, 0},
      {"12", TRUE, -1},
      {"-4", TRUE, -1},
  };
  for (const Case& c : cases) {
    m_list.SetItemText(0, 1, c.text);
    int value = 12345;
    EXPECT_EQ(m_list.GetCellColor(0, 1, &value), c.answer) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  // An empty text and a column that holds no colours: FALSE, the value untouched.
  m_list.SetItemText(0, 1, "");
  int value = 777;
  EXPECT_FALSE(m_list.GetCellColor(0, 1, &value));
  m_list.SetItemText(0, 0, "FF0000");
  EXPECT_FALSE(m_list.GetCellColor(0, 0, &value));
  EXPECT_FALSE(m_list.GetCellColor(0, 7, &value));
  EXPECT_EQ(value, 777);
  // The base list refuses -1 that this one accepts.
  CCellEditListCtrl& base = m_list;
  m_list.SetItemText(0, 2, "-1");
  EXPECT_TRUE(base.GetCellColor(0, 2, &value));
  EXPECT_FALSE(base.CCellEditListCtrl::GetCellColor(0, 2, &value));

  // Written values read back; the special ones as their texts.
  for (int v : {-1, -2, -3, static_cast<int>(RGB(0x12, 0x34, 0x56))}) {
    ASSERT_TRUE(m_list.SetCellColor(0, 3, static_cast<COLORREF>(v)));
    ASSERT_TRUE(m_list.GetCellColor(0, 3, &value));
    EXPECT_EQ(value, v);
  }
  EXPECT_EQ(m_list.GetItemText(0, 3), "123456");
  m_list.SetCellColor(0, 3, static_cast<COLORREF>(-2));
  EXPECT_EQ(m_list.GetItemText(0, 3), "-2");
  EXPECT_FALSE(m_list.SetCellColor(0, 0, 0)) << "not a colour column";
}

TEST_F(FieldColorListCtrlTest, WithoutAnOwnerThereAreNoChoicesAndNoPopup) {
  // No owner yet: nothing is written and no popup opens.
  int count = -5;
  DWORD* colors = reinterpret_cast<DWORD*>(1);
  DWORD def = 99;
  EXPECT_FALSE(m_list.GetCellColorChoices(0, 1, &count, &colors, &def));
  EXPECT_EQ(count, -5);
  EXPECT_EQ(colors, reinterpret_cast<DWORD*>(1));
  EXPECT_EQ(def, 99u);
  EXPECT_FALSE(m_list.BeginCellEdit(0, 1));
  EXPECT_EQ(m_list.GetEditPopup(), nullptr);
}

// Colour cells are drawn as swatches: a colour filled in, a special value as its two halves;
// the name column as its text.
TEST_F(FieldColorListCtrlTest, CellsAreDrawnAsSwatches) {
  m_list.SetItemText(0, 0, "成交");
  m_list.SetCellColor(0, 1, static_cast<COLORREF>(-2));
  m_list.SetCellColor(0, 2, RGB(0x12, 0x34, 0x56));
  m_list.SetCellColor(0, 3, static_cast<COLORREF>(-1));
  win::CDrawRecorder rec;
  rec.Listen(&m_list.GetSurface());
  m_list.Invalidate();
  m_list.UpdateWindow();
  rec.StopListening();
  auto fills = [&](COLORREF c) {
    std::vector<CRect> out;
    for (const auto& r : rec.Records())
      if (r.op == "FillSolidRect" && r.colour == c) out.push_back(r.rc);
    return out;
  };
  const auto red = fills(RGB(255, 0, 0)), green = fills(RGB(0, 255, 0));
  ASSERT_EQ(red.size(), 1u);
  ASSERT_EQ(green.size(), 1u);
  EXPECT_EQ(red[0].right, green[0].left) << "-2: red on the left, green on the right";
  EXPECT_EQ(red[0].Width(), green[0].Width());
  const auto swatch = fills(RGB(0x12, 0x34, 0x56));
  ASSERT_EQ(swatch.size(), 1u);
  EXPECT_GT(swatch[0].left, red[0].right) << "in the next column";
  bool whiteThenBlack = false;
  for (const CRect& w : fills(RGB(255, 255, 255)))
    for (const CRect& b : fills(RGB(0, 0, 0)))
      if (w.right == b.left && w.top == b.top && w.left > swatch[0].right) whiteThenBlack = true;
  EXPECT_TRUE(whiteThenBlack) << "-1: white on the left, black on the right";
  bool name = false;
  for (const auto& r : rec.Records())
    if (r.op == "DrawText" && r.text == "成交") name = true;
  EXPECT_TRUE(name);
}

// The dialog answers for its shown rows and colour columns: the column's palette and -1; the
// list opens its popup with them on a click and on Return after Right, and a choice reaches the
// row, a cancel does not.
TEST(FieldColorDlgListTest, TheDialogsChoicesOpenThePopupByMouseAndKeys) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  CFieldColorDlg dlg;
  const CColorRow rows[] = {{"成交", {-1, -2, -3}, 4}};
  ASSERT_TRUE(dlg.SetRows(1, rows));
  dlg.SetGroups({{"價格", {4}}});
  const COLORREF first[] = {RGB(1, 2, 3)};
  const COLORREF second[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
  dlg.SetPalette(0, 1, first, 0);
  dlg.SetPalette(1, 2, second, 0);
  dlg.SetPalette(2, 1, first, 0);
  dlgdrive::CDialogScript<CFieldColorDlg> script([&](CFieldColorDlg& d) {
    auto* list = dynamic_cast<CFieldColorListCtrl*>(d.GetDlgItem(CColorRowDlg::IDC_COLOR_LIST));
    if (!list) return IDCANCEL;
    int count = 0;
    DWORD* colors = nullptr;
    DWORD def = 0;
    EXPECT_TRUE(list->GetCellColorChoices(0, 2, &count, &colors, &def));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(colors && colors[1] == RGB(4, 5, 6));
    EXPECT_EQ(static_cast<int>(def), -1);
    for (auto [row, column] :
         {std::pair{0, 0}, std::pair{0, 4}, std::pair{1, 1}, std::pair{-1, 1}}) {
      count = -5;
      EXPECT_FALSE(list->GetCellColorChoices(row, column, &count, &colors, &def))
          << row << "," << column;
      EXPECT_EQ(count, -5);
    }
    // A click on the first colour cell opens the popup; cancelled, the cell keeps its value.
    CRect cell;
    EXPECT_TRUE(list->GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                      MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    CMyXTColorPopup* popup = list->GetEditPopup();
    EXPECT_NE(popup, nullptr);
    if (!popup) return IDCANCEL;
    EXPECT_EQ(popup->GetColorCount(), 1);
    popup->EndSelection(CMyXTColorPopup::kHitNone);
    EXPECT_EQ(list->GetEditPopup(), nullptr);
    EXPECT_EQ(list->GetItemText(0, 1), "-1");
    // Right moves to the second cell, Return opens its popup with the second palette.
    list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    list->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    popup = list->GetEditPopup();
    EXPECT_NE(popup, nullptr);
    if (!popup) return IDCANCEL;
    EXPECT_EQ(popup->GetColorCount(), 2);
    popup->EndSelection(1);
    EXPECT_EQ(list->GetItemText(0, 2), "040506");
    return IDOK;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetRows()[0].values, (std::array<int, 3>{-1, static_cast<int>(RGB(4, 5, 6)), -3}));
  resources.Unload();
}

}  // namespace
