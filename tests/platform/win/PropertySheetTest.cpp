/*
 * Runs property sheets, their tab control, a check list box, tooltips and registered messages
 * through their MFC and Win32 calls and checks the state they leave. The sheet tests declare
 * counting pages before the sheet, so the pages outlive it. A modal sheet blocks in DoModal, so a
 * script object set up beforehand receives the live window and works it from inside that call; the
 * page counters are read once it has returned. Modeless sheets are driven directly and destroyed
 * by the test itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/PropertySheet.h"

namespace {

// A page that counts the sheet's calls and can refuse them.
class CCountingPage : public CPropertyPage {
 public:
  // The caption given to the template is also the text of the page's tab. The default size of 120
  // by 80 lets a test make one page larger than the rest.
  CCountingPage(UINT id, const char* caption, int cxDlu = 120, int cyDlu = 80) : CPropertyPage(id) {
    SetTemplate(WS_CHILD, cxDlu, cyDlu, caption);
  }
  BOOL OnInitDialog() override {
    ++inits;
    m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(4, 4, 100, 24), this, 1000);
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    ++setActive;
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    // The attempt is counted before the answer is chosen, so refused calls count too; a refusal
    // never reaches the base class. OnApply works the same way.
    ++killActive;
    return refuseKill ? FALSE : CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override {
    ++applies;
    return refuseApply ? FALSE : CPropertyPage::OnApply();
  }
  void OnReset() override { ++resets; }

  CEdit m_edit;
  int inits = 0, setActive = 0, killActive = 0, applies = 0, resets = 0;
  bool refuseKill = false, refuseApply = false;
};

// The cast is unchecked, so this may be used only in scripts whose modal window is a property
// sheet. The result is the test's own sheet object, not a copy.
CPropertySheet* LiveSheet(const win::ModalRequest& r) {
  return static_cast<CPropertySheet*>(CWnd::FromHandlePermanent(r.window));
}

class PropertySheetTest : public UiTest {};

TEST_F(PropertySheetTest, OkAppliesCreatedPagesAndARefusingPageKeepsTheSheetOnItself) {
  CCountingPage a(301, "General"), b(302, "Fields"), c(303, "Never");
  CPropertySheet sheet("Settings");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  sheet.AddPage(&c);
  bool stayedOpen = false;
  int activeAfterRefusal = -1;
  // The script must exist before DoModal, which does not return until the sheet ends. It captures
  // the pages and result variables by reference. Its checks are EXPECT, since ASSERT cannot be
  // used in a lambda that returns a value.
  win::CModalScript script([&](const win::ModalRequest& r) {
    CPropertySheet* live = LiveSheet(r);
    EXPECT_EQ(live->GetActiveIndex(), 0);
    EXPECT_EQ(b.m_hWnd, nullptr);  // pages are made when first shown
    live->GetTabControl()->ClickItem(1);
    EXPECT_EQ(live->GetActiveIndex(), 1);
    EXPECT_FALSE(a.IsWindowVisible());
    // The refusing page is not the one on screen: b is active, so OK has to bring a back to the
    // front.
    a.refuseApply = true;
    live->PressButton(IDOK);
    // IsWindow comes first, so visibility is asked only of a window that still exists. The results
    // are kept here and checked after DoModal.
    stayedOpen = IsWindow(r.window) && live->IsWindowVisible();
    activeAfterRefusal = live->GetActiveIndex();
    a.refuseApply = false;
    live->PressButton(IDOK);
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(activeAfterRefusal, 0);
  // One refused call and one accepted call.
  EXPECT_EQ(a.applies, 2);
  EXPECT_EQ(b.applies, 1);  // the refusal stopped before b the first time
  EXPECT_EQ(c.applies, 0);
  EXPECT_EQ(c.inits, 0);
  EXPECT_EQ(a.inits, 1);
  EXPECT_EQ(b.killActive, 1);  // the active page lets go once per OK that got past a
  EXPECT_TRUE(script.Errors().empty());
  EXPECT_EQ(sheet.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, TabControlAnswersAndAPageThatHoldsOnKeepsTheTab) {
  CCountingPage a(301, "One"), b(302, "Two", 200, 150);
  CPropertySheet sheet("Tabs");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  ASSERT_TRUE(sheet.Create());
  const HWND tabHandle = reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL));
  ASSERT_NE(tabHandle, nullptr);
  CTabCtrl* tab = sheet.GetTabControl();
  EXPECT_EQ(tab->m_hWnd, tabHandle);
  EXPECT_EQ(tab->GetItemCount(), 2);
  EXPECT_EQ(tab->GetItemText(1), "Two");

  // The display area holds the largest page template.
  CRect area;
  // AdjustRect with FALSE turns the control's rectangle into the area left for pages. Page b at
  // 200 by 150 exceeds a at 120 by 80 in both directions, so its template size alone decides the
  // area.
  tab->GetClientRect(&area);
  tab->AdjustRect(FALSE, &area);
  EXPECT_EQ(area.Size(), b.GetTemplateSize());

  // A page that will not let go must stop both ways of switching, the click and SetActivePage, and
  // the tab's selection must not run ahead of the sheet's active index.
  a.refuseKill = true;
  EXPECT_FALSE(tab->ClickItem(1));
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  EXPECT_EQ(tab->GetCurSel(), 0);
  EXPECT_FALSE(sheet.SetActivePage(1));
  a.refuseKill = false;
  EXPECT_TRUE(sheet.SetActivePage(&b));
  EXPECT_EQ(tab->GetCurSel(), 1);
  // Still one, because the two refused switches never got as far as activating b.
  EXPECT_EQ(b.setActive, 1);
  sheet.DestroyWindow();
}

// The shown buttons end at the tab control's right edge, inside the sheet, in the program's
// language: with Apply (OK, Cancel, Apply) and without it (OK, Cancel).
TEST_F(PropertySheetTest, ButtonsLieInsideTheSheetWithTheProgramsCaptions) {
  struct Case {
    bool apply;
    std::vector<std::pair<UINT, const char*>> shown;  // left to right
  };
  const Case cases[] = {
      {true, {{IDOK, "確定"}, {IDCANCEL, "取消"}, {ID_APPLY_NOW, "套用(&A)"}}},
      {false, {{IDOK, "確定"}, {IDCANCEL, "取消"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apply ? "with apply" : "without apply");
    CCountingPage page(301, "One");
    CPropertySheet sheet("Buttons");
    // The flag has to be set before Create, which makes the buttons.
    if (!c.apply) sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    CRect client, tab;
    sheet.GetClientRect(&client);
    sheet.GetTabControl()->GetWindowRect(&tab);
    // Tab and button rectangles arrive in screen coordinates; converting them makes them
    // comparable with each other and with the sheet's client area.
    sheet.ScreenToClient(&tab);
    int left = 0;
    for (const auto& [id, caption] : c.shown) {
      CWnd* button = sheet.GetDlgItem(static_cast<int>(id));
      ASSERT_NE(button, nullptr);
      // The style bit tells the button's own state, whatever the visibility of the sheet around
      // it.
      EXPECT_TRUE(button->GetStyle() & WS_VISIBLE);
      std::string text;
      button->GetWindowText(text);
      EXPECT_EQ(text, caption);
      CRect rc;
      button->GetWindowRect(&rc);
      sheet.ScreenToClient(&rc);
      // The variable holds the right edge of the button before, so this catches both overlap and
      // wrong order.
      EXPECT_GE(rc.left, left) << caption;
      EXPECT_LE(rc.right, client.right) << caption << " lies outside the sheet";
      left = rc.right;
    }
    // Without Apply the last button is Cancel, which must then move out to the edge that Apply
    // had.
    EXPECT_EQ(left, tab.right) << "the last button ends where the tabs end";
    EXPECT_FALSE(sheet.GetDlgItem(IDHELP)->GetStyle() & WS_VISIBLE);
    sheet.DestroyWindow();
  }
}

TEST_F(PropertySheetTest, CancelResetsOnlyCreatedPagesAndApplyFollowsModifiedPages) {
  CCountingPage a(301, "One"), b(302, "Two");
  CPropertySheet sheet("Cancel");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  win::CModalScript script([&](const win::ModalRequest& r) {
    CPropertySheet* live = LiveSheet(r);
    CWnd* apply = live->GetDlgItem(ID_APPLY_NOW);
    EXPECT_NE(apply, nullptr);
    EXPECT_NE(live->GetDlgItem(IDHELP), nullptr);
    EXPECT_FALSE(live->GetDlgItem(IDHELP)->IsWindowVisible());
    EXPECT_FALSE(apply->IsWindowEnabled());
    // Marking a page as modified is what enables Apply; a successful apply clears the mark and
    // disables the button again, with the sheet still open.
    a.SetModified();
    EXPECT_TRUE(apply->IsWindowEnabled());
    live->PressButton(ID_APPLY_NOW);
    EXPECT_EQ(a.applies, 1);
    EXPECT_FALSE(apply->IsWindowEnabled());
    // No button is pressed for this: the id that the script returns ends the sheet and becomes
    // DoModal's result.
    return IDCANCEL;
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(a.resets, 1);
  // Page b was never shown, so it has nothing to reset.
  EXPECT_EQ(b.resets, 0);
}

TEST_F(PropertySheetTest, CheckListBoxKeepsMarksThroughItsEntries) {
  CRecordingWnd parent("parent");
  ASSERT_TRUE(parent.CreateTop(0, 0, 200, 200));
  CCheckListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 150, 150), &parent, 7));
  list.AddString("a");
  list.AddString("b");
  // The caller's item data and the check mark belong to the same entry, and setting one must not
  // overwrite the other.
  list.SetItemData(1, 42);
  list.SetCheck(1, BST_CHECKED);
  EXPECT_EQ(list.GetCheck(0), BST_UNCHECKED);
  EXPECT_EQ(list.GetCheck(1), BST_CHECKED);
  // Only entries 0 and 1 exist; an index out of range gives -1 and not a check state.
  EXPECT_EQ(list.GetCheck(5), -1);
  EXPECT_EQ(list.GetItemData(1), 42u);
  EXPECT_EQ(parent.Count(WM_COMMAND), 0);  // marks set in code notify nobody
  // Unlike SetCheck, this acts as the user's click, so it toggles the mark and notifies the
  // parent.
  list.ClickCheck(0);
  EXPECT_EQ(list.GetCheck(0), BST_CHECKED);
  ASSERT_NE(parent.Last(WM_COMMAND), nullptr);
  EXPECT_EQ(HIWORD(parent.Last(WM_COMMAND)->wParam), CLBN_CHKCHANGE);
}

TEST_F(PropertySheetTest, ToolTipsKeepTheirTextsPerTool) {
  CRecordingWnd parent("parent");
  ASSERT_TRUE(parent.CreateTop(0, 0, 200, 200));
  CButton up, down;
  ASSERT_TRUE(up.Create("^", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &parent, 1103));
  ASSERT_TRUE(down.Create("v", WS_CHILD | WS_VISIBLE, CRect(0, 20, 20, 40), &parent, 1104));
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&parent));
  EXPECT_TRUE(tips.AddTool(&up, "Move up"));
  EXPECT_TRUE(tips.AddTool(&down, "Move down"));
  tips.UpdateTipText("Higher", &up);
  std::string text;
  tips.GetText(text, &up);
  EXPECT_EQ(text, "Higher");
  tips.GetText(text, &down);
  EXPECT_EQ(text, "Move down");
  tips.DelTool(&down);
  // The variable still holds "Move down" from the call before, so GetText must overwrite it even
  // for a tool that is gone.
  tips.GetText(text, &down);
  EXPECT_EQ(text, "");
  EXPECT_EQ(tips.GetToolCount(), 1);
}

TEST_F(PropertySheetTest, RegisteredMessagesShareOneNumberPerName) {
  const UINT a = RegisterWindowMessageA("D1BFAC37-51B6-4d57-A79A-69FC5EF07F99");
  // Registered messages take their numbers from 0xC000 to 0xFFFF, apart from the ranges for system
  // and private messages.
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  // The same name in other letter case must give the same number.
  EXPECT_EQ(RegisterWindowMessageA("d1bfac37-51b6-4D57-a79a-69fc5ef07f99"), a);
  const UINT b = RegisterWindowMessageA("C7ACBC65-0FE9-4031-889D-62EA06D65AC0");
  EXPECT_NE(b, a);
  EXPECT_GE(b, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
  EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
  EXPECT_EQ(RegisterWindowMessageA("bad\nname"), 0u);
}

}  // namespace
