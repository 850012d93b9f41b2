// A combo's drop-down with a window of its own: placed under the combo with its rows, the list
// box's questions answered, a click on a row choosing it, a click outside dismissing it.

#include <gtest/gtest.h>

#include "CommandBarsTestUtil.h"
#include "toolkit/ControlComboBox.h"
#include "toolkit/Controls.h"
#include "toolkit/PaintManager.h"
#include "toolkit/ToolBar.h"
#include "win/Controls.h"
#include "win/ModalHook.h"

namespace {

class CWindowedList : public CXTPControlComboBoxList {
 public:
  BOOL HasListWindow() const override { return TRUE; }
};

class ComboListWindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    frame = CreateTestFrame(400, 300);
    ASSERT_NE(frame, nullptr);
    hFrame = frame->m_hWnd;
    bar = frame->GetCommandBars()->Add("Tools", xtpBarTop);
    combo = static_cast<CXTPControlComboBox*>(bar->GetControls()->Add(xtpControlComboBox, 700));
    list = new CWindowedList;
    combo->SetCommandBar(list);
    for (int i = 0; i < 20; ++i) combo->AddString(("item " + std::to_string(i)).c_str());
    combo->SetDropDownItemCount(5);
    frame->GetCommandBars()->RecalcFrameLayout();
    ASSERT_TRUE(list->CreateListWindow(frame));
  }
  void TearDown() override {
    if (::IsWindow(hFrame)) frame->DestroyWindow();
  }
  // A client point of a row of the list.
  LPARAM RowPoint(int row) const {
    const int y = 1 + row * list->GetItemHeight() + list->GetItemHeight() / 2;
    return MAKELPARAM(5, static_cast<WORD>(y));
  }

  CTestMDIFrame* frame = nullptr;
  HWND hFrame = nullptr;
  CXTPToolBar* bar = nullptr;
  CXTPControlComboBox* combo = nullptr;
  CWindowedList* list = nullptr;
};

TEST_F(ComboListWindowTest, ARowClickedChoosesAndAClickOutsideDismisses) {
  // Opened: under the combo, five rows high, the combo's width; a row clicked is the answer.
  list->PostMessage(WM_MOUSEMOVE, 0, RowPoint(3));
  list->PostMessage(WM_LBUTTONUP, 0, RowPoint(2));
  EXPECT_EQ(list->TrackList(), 2);
  EXPECT_FALSE(list->IsWindowVisible());
  EXPECT_FALSE(list->IsTracking());
  EXPECT_EQ(list->GetHotItem(), 3);
  CRect expected = combo->GetRect();
  bar->ClientToScreen(&expected);
  const CRect placed = list->GetListRect();
  EXPECT_EQ(placed.TopLeft(), CPoint(expected.left, expected.bottom));
  EXPECT_EQ(placed.Width(), expected.Width());
  EXPECT_EQ(placed.Height(), 5 * list->GetItemHeight() + 4);
  combo->SetDropDownWidth(250);
  EXPECT_EQ(list->GetListRect().Width(), 250);

  // A press outside the list dismisses it.
  list->PostMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(-5), static_cast<WORD>(-5)));
  EXPECT_EQ(list->TrackList(), -1);

  // A script answers for the user with the items as a menu: the choice is the combo's.
  {
    win::CModalScript script;
    script.Push(5);
    ClickAt(bar, combo->GetRect().CenterPoint());
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].items.size(), 20u);
    EXPECT_EQ(script.Requests()[0].items[4].text, "item 4");
  }
  EXPECT_EQ(combo->GetCurSel(), 4);
  PumpUntil([&] { return !frame->m_ran.empty(); });
  EXPECT_EQ(frame->m_ran, std::vector<UINT>{700});
  EXPECT_FALSE(list->IsWindowVisible());
}

TEST_F(ComboListWindowTest, TheListAnswersTheListBoxQuestions) {
  const CRect rc = list->GetListRect();
  list->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER);
  EXPECT_EQ(list->SendMessage(LB_GETCOUNT), 20);
  EXPECT_EQ(list->SendMessage(LB_GETTEXTLEN, 7), 6);
  char text[32] = {};
  EXPECT_EQ(list->SendMessage(LB_GETTEXT, 7, reinterpret_cast<LPARAM>(text)), 6);
  EXPECT_STREQ(text, "item 7");
  const LRESULT in = list->SendMessage(LB_ITEMFROMPOINT, 0, RowPoint(3));
  EXPECT_EQ(LOWORD(static_cast<DWORD>(in)), 3);
  EXPECT_EQ(HIWORD(static_cast<DWORD>(in)), 0);
  // Below the five rows shown: outside.
  const LRESULT out = list->SendMessage(LB_ITEMFROMPOINT, 0, RowPoint(6));
  EXPECT_EQ(HIWORD(static_cast<DWORD>(out)), 1);
  RECT item;
  ASSERT_EQ(list->SendMessage(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)), 1);
  EXPECT_EQ(CRect(item).top, 1 + list->GetItemHeight());
  EXPECT_EQ(CRect(item).Height(), list->GetItemHeight());
  EXPECT_EQ(list->SendMessage(LB_GETITEMRECT, 40, reinterpret_cast<LPARAM>(&item)), LB_ERR);
  // The wheel scrolls the rows.
  list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(list->GetTopIndex(), 3);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(list->SendMessage(LB_ITEMFROMPOINT, 0, RowPoint(0)))), 3);
}

}  // namespace
