// The user-toolbar customisation sheet's lists drawn as toolbar buttons by the frame's command
// bars, their rows as high as the bars' buttons on the bars' face, the list box's selection by
// mouse and keys, and the up and down buttons' images of bitmap 55.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/frame/UserToolbarDlg.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Control.h"
#include "toolkit/Controls.h"
#include "toolkit/MDIFrameWnd.h"
#include "toolkit/PaintManager.h"
#include "toolkit/ToolBar.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/ListCtrl.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

class UserToolbarDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    m_frame = new CXTPMDIFrameWnd;
    ASSERT_TRUE(m_frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410)));
    ASSERT_TRUE(m_frame->InitCommandBars());
    m_hFrame = m_frame->m_hWnd;
    m_bars = m_frame->GetCommandBars();
    CXTPToolBar* bar = m_bars->Add("Standard", xtpBarTop);
    ASSERT_NE(bar, nullptr);
    CXTPControl* plain = bar->GetControls()->Add(xtpControlButton, 6001);
    plain->SetCaption("Alpha");
    plain->SetStyle(xtpButtonIcon);
    bar->GetControls()->Add(xtpControlSplitButtonPopup, 6227)->SetCaption("Split");
  }
  void TearDown() override {
    if (::IsWindow(m_hFrame)) m_frame->DestroyWindow();
    m_resources.Unload();
  }

  // The texts and fills one item draws.
  std::vector<win::DrawRecord> DrawItem(CXTPCommandBars* bars, UINT id, BOOL selected) {
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 200, 40));
    DrawUserToolbarItem(&dc, bars, id, m_rcItem, selected);
    return rec.Records();
  }
  static std::string TextOf(const std::vector<win::DrawRecord>& records) {
    for (const win::DrawRecord& r : records)
      if (r.op == "DrawText") return r.text;
    return "<none>";
  }

  CResourceLibrary m_resources;
  CXTPMDIFrameWnd* m_frame = nullptr;  // deletes itself with its window
  HWND m_hFrame = nullptr;
  CXTPCommandBars* m_bars = nullptr;
  const CRect m_rcItem{2, 3, 150, 27};
};

TEST_F(UserToolbarDlgTest, ItemsAreButtonsOfTheBarsControlsOrOfTheirOwnText) {
  struct Case {
    UINT id;
    std::string text;
  };
  const Case cases[] = {
      {6001, "Alpha"},                            // the bar's control's caption
      {6203, CUserToolbarLists::ItemText(6203)},  // on no bar
      {CUserToolbarLists::kSeparatorItem, win::LoadStringText(36072)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_FALSE(c.text.empty());
    const auto records = DrawItem(m_bars, c.id, FALSE);
    EXPECT_EQ(TextOf(records), c.text);
    // An item that is not selected leaves the list's background as it is.
    for (const win::DrawRecord& r : records) EXPECT_NE(r.op, "FillSolidRect");
  }
  // 6227 to 6229 keep their own text on a bar (the library has none for 6227).
  EXPECT_NE(TextOf(DrawItem(m_bars, 6227, FALSE)), "Split");
  // The selected item: the paint manager's hot face over the row.
  CXTPPaintManager* pm = m_bars->GetPaintManager();
  const auto selected = DrawItem(m_bars, 6001, TRUE);
  ASSERT_FALSE(selected.empty());
  EXPECT_EQ(selected.front().op, "FillSolidRect");
  EXPECT_EQ(selected.front().rc, m_rcItem);
  EXPECT_EQ(selected.front().colour, pm->m_clrSelected);
  EXPECT_EQ(TextOf(selected), "Alpha");
  // Without command bars the toolkit's own manager draws the item's text.
  EXPECT_EQ(TextOf(DrawItem(nullptr, 6001, FALSE)), CUserToolbarLists::ItemText(6001));
}

TEST_F(UserToolbarDlgTest, ThePagesListsUseTheBarsRowsFaceAndTheMoveButtonsImages) {
  CXTPPaintManager* pm = m_bars->GetPaintManager();
  const std::vector<UINT> available = {0, 6001, 6002, 6003, 6203};
  CUserToolbarSheet sheet(m_frame, available);
  sheet.GetPage(0)->m_arrButtons = {6002};
  win::CModalScript script([&](const win::ModalRequest& r) {
    auto* live = dynamic_cast<CUserToolbarSheet*>(CWnd::FromHandlePermanent(r.window));
    EXPECT_NE(live, nullptr);
    if (!live) return IDCANCEL;
    CUserToolbarPage* page = live->GetPage(0);
    CUserToolbarListBox& list = page->GetAvailableList();
    EXPECT_TRUE(list.GetSafeHwnd());
    EXPECT_EQ(list.GetItemHeight(), pm->GetControlHeight());
    EXPECT_EQ(list.GetCount(), 4);  // the separator, 6001, 6003, 6203
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.GetItemData(1), 6001u);
    EXPECT_EQ(page->GetCurrentList().GetCount(), 1);

    // The background is the bars' face; each row is drawn by the page as a toolbar button.
    win::CDrawRecorder rec;
    rec.Listen(&list.GetSurface());
    list.Invalidate();
    list.UpdateWindow();
    rec.StopListening();
    const auto fills = rec.Find("FillSolidRect");
    EXPECT_FALSE(fills.empty());
    if (!fills.empty()) {
      CRect client;
      list.GetClientRect(&client);
      EXPECT_EQ(fills.front().rc, client);
      EXPECT_EQ(fills.front().colour, pm->GetXtremeColor(xtpColorBarFace));
    }
    std::vector<std::string> texts;
    for (const win::DrawRecord& d : rec.Find("DrawText")) texts.push_back(d.text);
    EXPECT_EQ(texts, (std::vector<std::string>{win::LoadStringText(36072), "Alpha",
                                               CUserToolbarLists::ItemText(6003),
                                               CUserToolbarLists::ItemText(6203)}));

    // A click selects the row under it (the page hears of it); a double click adds it; the
    // keys move the selection.
    const CPoint row2 = list.GetItemRect(2).CenterPoint();
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row2.x, row2.y));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(row2.x, row2.y));
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(page->GetLists()->GetAvailableSel(), 2);
    list.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(page->GetLists()->GetAvailableSel(), 1);
    list.SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(page->GetLists()->GetAvailableSel(), 3);
    const CPoint row1 = list.GetItemRect(1).CenterPoint();
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(row1.x, row1.y));
    EXPECT_EQ(page->GetLists()->GetCurrent(), (std::vector<UINT>{6002, 6001}));
    EXPECT_EQ(page->GetCurrentList().GetCount(), 2);
    EXPECT_EQ(list.GetCount(), 3);

    // Up and down show images 3 and 4 of bitmap 55; add and remove keep their arrows.
    EXPECT_TRUE(page->GetButton(2).HasImage());
    EXPECT_EQ(page->GetButton(2).GetImageIndex(), 3);
    EXPECT_EQ(page->GetButton(3).GetImageIndex(), 4);
    EXPECT_EQ(page->GetButton(2).GetImageSize(), CSize(16, 16));
    EXPECT_FALSE(page->GetButton(0).HasImage());
    return IDCANCEL;
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(script.Requests().size(), 1u);
}

TEST_F(UserToolbarDlgTest, ALongListScrollsToKeepTheSelectionInView) {
  CUserToolbarListBox list;
  CRecordingWnd parent("parent");
  ASSERT_TRUE(parent.CreateTop(0, 0, 300, 300));
  // Rows of 20 pixels in a list of 100 (98 inside its border): four whole rows.
  parent.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
    if (msg != WM_MEASUREITEM) return false;
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
    *result = TRUE;
    return true;
  };
  ASSERT_TRUE(
      list.Create(WS_VISIBLE | WS_BORDER | LBS_NOTIFY, CRect(10, 10, 110, 110), &parent, 1240));
  EXPECT_EQ(list.GetItemHeight(), 20);
  for (UINT id = 1; id <= 3; ++id) list.AddItem(id);
  EXPECT_EQ(list.GetCountPerPage(), 4);
  EXPECT_EQ(list.GetItemRect(0), CRect(0, 0, 98, 20)) << "no scroll bar while all rows fit";
  for (UINT id = 4; id <= 10; ++id) list.AddItem(id);
  EXPECT_EQ(list.GetItemRect(0).right, 98 - ::GetSystemMetrics(SM_CXVSCROLL));
  list.SetCurSel(6);
  EXPECT_EQ(list.GetTopIndex(), 3);
  list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(list.GetTopIndex(), 0);
  list.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(list.GetTopIndex(), 4);
  list.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(list.GetTopIndex(), 6) << "no further than the last page";
  EXPECT_EQ(list.ItemFromPoint(CPoint(5, 5)), 6);
  // The user's moves tell the parent; the code's do not.
  parent.Clear();
  list.SetCurSel(0);
  EXPECT_EQ(parent.Count(WM_COMMAND), 0);
  list.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(list.GetCurSel(), 3);
  ASSERT_EQ(parent.Count(WM_COMMAND), 1);
  EXPECT_EQ(parent.Last(WM_COMMAND)->wParam, MAKEWPARAM(1240, LBN_SELCHANGE));
  list.ResetContent();
  EXPECT_EQ(list.GetCurSel(), -1);
  EXPECT_EQ(list.ItemFromPoint(CPoint(5, 5)), -1);
  list.DestroyWindow();
}

}  // namespace
