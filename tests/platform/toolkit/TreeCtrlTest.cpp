// The tree view: walks over a hierarchy, the selection and expanding notices (refusable), clicks
// by their hit-test part, label editing and check boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UiTest.h"
#include "toolkit/TreeCtrl.h"

namespace {

constexpr UINT kTreeId = 1330;

// What the parent heard: the code, the action and the new item's text.
struct Heard {
  UINT code;
  UINT action;
  std::string item;
  bool operator==(const Heard&) const = default;
};

class TreeCtrlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_owner.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM, LPARAM l, LRESULT* r) {
      if (msg != WM_NOTIFY) return false;
      const auto* hdr = reinterpret_cast<NMHDR*>(l);
      if (hdr->code == TVN_BEGINLABELEDIT || hdr->code == TVN_ENDLABELEDIT) {
        const auto* info = reinterpret_cast<NMTVDISPINFO*>(l);
        m_editText = info->item.pszText ? info->item.pszText : "<null>";
        m_heard.push_back({hdr->code, 0, m_tree.GetItemText(info->item.hItem)});
        *r = hdr->code == TVN_BEGINLABELEDIT ? m_refuseEdit : m_acceptEdit;
        return true;
      }
      if (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK) {
        m_heard.push_back({hdr->code, 0, ""});
        *r = 0;
        return true;
      }
      if (hdr->code == TVN_KEYDOWN) return false;
      const auto* nm = reinterpret_cast<NMTREEVIEW*>(l);
      m_heard.push_back({hdr->code, nm->action, m_tree.GetItemText(nm->itemNew.hItem)});
      *r = (hdr->code == TVN_SELCHANGING && m_refuseSelection) ||
           (hdr->code == TVN_ITEMEXPANDING && m_refuseExpand);
      return true;
    };
    ASSERT_TRUE(m_owner.CreateTop(0, 0, 300, 300));
  }
  void TearDown() override {
    if (m_tree.m_hWnd) m_tree.DestroyWindow();
    m_owner.DestroyWindow();
  }
  void Make(DWORD style) {
    ASSERT_TRUE(m_tree.Create(WS_VISIBLE | style, CRect(0, 0, 200, 200), &m_owner, kTreeId));
    // Pages
    //   Stocks
    //     Daily
    //   Futures
    // Menus
    m_pages = m_tree.InsertItem("Pages");
    m_menus = m_tree.InsertItem("Menus");
    m_stocks = m_tree.InsertItem("Stocks", m_pages);
    m_futures = m_tree.InsertItem("Futures", m_pages);
    m_daily = m_tree.InsertItem("Daily", m_stocks);
  }
  void Click(CPoint at, bool dbl = false) {
    m_tree.SendMessage(dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    m_tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }
  CPoint LabelOf(HTREEITEM h) {
    CRect rc;
    EXPECT_TRUE(m_tree.GetItemRect(h, &rc, TRUE));
    return rc.CenterPoint();
  }

  CRecordingWnd m_owner{"owner"};
  CTreeCtrl m_tree;
  HTREEITEM m_pages = nullptr, m_menus = nullptr, m_stocks = nullptr, m_futures = nullptr,
            m_daily = nullptr;
  std::vector<Heard> m_heard;
  std::string m_editText;
  bool m_refuseSelection = false;
  bool m_refuseExpand = false;
  LRESULT m_refuseEdit = 0;
  LRESULT m_acceptEdit = 1;
};

}  // namespace

TEST_F(TreeCtrlTest, WalksFollowTheHierarchyAndTheExpandedBranches) {
  Make(TVS_HASBUTTONS | TVS_LINESATROOT);
  EXPECT_EQ(m_tree.GetCount(), 5u);
  EXPECT_EQ(m_tree.GetRootItem(), m_pages);
  EXPECT_EQ(m_tree.GetNextSiblingItem(m_pages), m_menus);
  EXPECT_EQ(m_tree.GetPrevSiblingItem(m_futures), m_stocks);
  EXPECT_EQ(m_tree.GetPrevSiblingItem(m_stocks), nullptr);
  EXPECT_EQ(m_tree.GetParentItem(m_daily), m_stocks);
  EXPECT_EQ(m_tree.GetParentItem(m_pages), nullptr);
  EXPECT_EQ(m_tree.GetChildItem(m_pages), m_stocks);
  EXPECT_EQ(m_tree.GetChildItem(TVI_ROOT), m_pages);
  EXPECT_TRUE(m_tree.ItemHasChildren(m_stocks));
  EXPECT_FALSE(m_tree.ItemHasChildren(m_daily));

  // Collapsed branches hide their items from the visible walk.
  EXPECT_EQ(m_tree.GetNextVisibleItem(m_pages), m_menus);
  m_tree.Expand(m_pages, TVE_EXPAND);
  EXPECT_EQ(m_tree.GetNextVisibleItem(m_pages), m_stocks);
  EXPECT_EQ(m_tree.GetNextVisibleItem(m_stocks), m_futures);
  m_tree.Expand(m_stocks, TVE_TOGGLE);
  EXPECT_EQ(m_tree.GetNextVisibleItem(m_stocks), m_daily);
  EXPECT_EQ(m_tree.GetPrevVisibleItem(m_futures), m_daily);
  EXPECT_TRUE(m_tree.GetItemState(m_stocks, TVIS_EXPANDED));

  // Places: first, after an item, sorted; a place under another parent is refused.
  HTREEITEM first = m_tree.InsertItem("Futures", m_pages, TVI_FIRST);
  m_tree.DeleteItem(m_futures);
  m_futures = first;
  EXPECT_EQ(m_tree.GetChildItem(m_pages), first);
  HTREEITEM after = m_tree.InsertItem("Bonds", m_pages, m_stocks);
  EXPECT_EQ(m_tree.GetNextSiblingItem(m_stocks), after);
  HTREEITEM sorted = m_tree.InsertItem("options", m_pages, TVI_SORT);
  EXPECT_EQ(m_tree.GetPrevSiblingItem(sorted), m_futures);  // ignoring case, before "Stocks"
  EXPECT_EQ(m_tree.GetNextSiblingItem(sorted), m_stocks);
  EXPECT_EQ(m_tree.InsertItem("x", m_menus, m_stocks), nullptr);

  // Deleting a branch takes its items; a handle of a deleted item is refused.
  EXPECT_TRUE(m_tree.DeleteItem(m_stocks));
  EXPECT_EQ(m_tree.GetCount(), 5u);
  EXPECT_FALSE(m_tree.SetItemText(m_daily, "gone"));
  EXPECT_EQ(m_tree.GetItemText(m_daily), "");
  EXPECT_EQ(m_tree.GetNextSiblingItem(sorted), after);
}

TEST_F(TreeCtrlTest, SelectionIsToldBeforeAndAfterAndCanBeRefused) {
  Make(TVS_HASBUTTONS | TVS_LINESATROOT);
  EXPECT_TRUE(m_tree.SelectItem(m_futures));
  EXPECT_EQ(m_heard, (std::vector<Heard>{{TVN_SELCHANGING, TVC_UNKNOWN, "Futures"},
                                         {TVN_SELCHANGED, TVC_UNKNOWN, "Futures"}}));
  // Selecting shows the item: its parent opens.
  EXPECT_TRUE(m_tree.GetItemState(m_pages, TVIS_EXPANDED));
  EXPECT_EQ(m_tree.GetItemState(m_futures, TVIS_SELECTED), TVIS_SELECTED);

  m_heard.clear();
  m_refuseSelection = true;
  EXPECT_FALSE(m_tree.SelectItem(m_menus));
  EXPECT_EQ(m_tree.GetSelectedItem(), m_futures);
  EXPECT_EQ(m_heard.size(), 1u);

  // Deleting the selected item moves the selection (its previous sibling here), as a change
  // the parent can refuse: then nothing is selected.
  m_refuseSelection = false;
  m_heard.clear();
  m_tree.DeleteItem(m_futures);
  EXPECT_EQ(m_tree.GetSelectedItem(), m_stocks);
  EXPECT_EQ(m_heard.back(), (Heard{TVN_SELCHANGED, TVC_UNKNOWN, "Stocks"}));
  m_refuseSelection = true;
  m_tree.DeleteItem(m_stocks);
  EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);
}

TEST_F(TreeCtrlTest, ClicksActByThePartTheyHit) {
  Make(TVS_HASBUTTONS | TVS_LINESATROOT);
  m_tree.Expand(m_pages, TVE_EXPAND);
  // Row geometry: the label of a second-level item starts two indents in (the root column).
  CRect row, label;
  ASSERT_TRUE(m_tree.GetItemRect(m_stocks, &row, FALSE));
  ASSERT_TRUE(m_tree.GetItemRect(m_stocks, &label, TRUE));
  EXPECT_EQ(row.top, m_tree.GetItemHeight());
  EXPECT_EQ(label.left, 2 * static_cast<int>(m_tree.GetIndent()));

  const struct {
    CPoint at;
    UINT flags;
    HTREEITEM item;
  } hits[] = {
      {label.CenterPoint(), TVHT_ONITEMLABEL, m_stocks},
      {CPoint(label.left - 5, label.top + 2), TVHT_ONITEMBUTTON, m_stocks},
      {CPoint(label.right + 5, label.top + 2), TVHT_ONITEMRIGHT, m_stocks},
      {CPoint(5, label.top + 2), TVHT_ONITEMINDENT, m_stocks},
      {CPoint(5, 190), TVHT_NOWHERE, nullptr},
  };
  for (const auto& h : hits) {
    UINT flags = 0;
    EXPECT_EQ(m_tree.HitTest(h.at, &flags), h.item) << h.at.x << "," << h.at.y;
    EXPECT_EQ(flags, h.flags) << h.at.x << "," << h.at.y;
  }

  // A click on a label selects by mouse, then the parent hears the click on the release.
  Click(LabelOf(m_futures));
  EXPECT_EQ(m_heard, (std::vector<Heard>{{TVN_SELCHANGING, TVC_BYMOUSE, "Futures"},
                                         {TVN_SELCHANGED, TVC_BYMOUSE, "Futures"},
                                         {NM_CLICK, 0, ""}}));
  EXPECT_EQ(m_tree.GetLastClickPoint(), LabelOf(m_futures));
  // A click on the button opens the branch, told before (refusable) and after.
  m_heard.clear();
  Click(CPoint(label.left - 5, label.top + 2));
  EXPECT_EQ(m_heard, (std::vector<Heard>{{TVN_ITEMEXPANDING, TVE_EXPAND, "Stocks"},
                                         {TVN_ITEMEXPANDED, TVE_EXPAND, "Stocks"},
                                         {NM_CLICK, 0, ""}}));
  EXPECT_EQ(m_tree.GetSelectedItem(), m_futures);
  m_refuseExpand = true;
  Click(CPoint(label.left - 5, label.top + 2));
  EXPECT_TRUE(m_tree.GetItemState(m_stocks, TVIS_EXPANDED));
  // A double click on a label toggles the branch after the parent heard it.
  m_refuseExpand = false;
  m_heard.clear();
  Click(LabelOf(m_pages), true);
  EXPECT_EQ(m_heard.front(), (Heard{NM_DBLCLK, 0, ""}));
  EXPECT_FALSE(m_tree.GetItemState(m_pages, TVIS_EXPANDED));
  // Collapsing hid the selected item: the selection went to the item that hides it.
  EXPECT_EQ(m_tree.GetSelectedItem(), m_pages);
}

TEST_F(TreeCtrlTest, KeysMoveTheSelectionAndOpenAndCloseBranches) {
  Make(TVS_HASBUTTONS | TVS_LINESATROOT);
  m_tree.SelectItem(m_pages);
  m_heard.clear();
  m_tree.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);  // opens
  EXPECT_TRUE(m_tree.GetItemState(m_pages, TVIS_EXPANDED));
  m_tree.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);  // goes in
  EXPECT_EQ(m_tree.GetSelectedItem(), m_stocks);
  EXPECT_EQ(m_heard.back(), (Heard{TVN_SELCHANGED, TVC_BYKEYBOARD, "Stocks"}));
  m_tree.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(m_tree.GetSelectedItem(), m_futures);
  m_tree.SendMessage(WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(m_tree.GetSelectedItem(), m_menus);
  m_tree.SendMessage(WM_KEYDOWN, VK_UP, 0);
  m_tree.SendMessage(WM_KEYDOWN, VK_LEFT, 0);  // to the parent
  EXPECT_EQ(m_tree.GetSelectedItem(), m_pages);
  m_tree.SendMessage(WM_KEYDOWN, VK_LEFT, 0);  // closes
  EXPECT_FALSE(m_tree.GetItemState(m_pages, TVIS_EXPANDED));
}

TEST_F(TreeCtrlTest, LabelEditsAreAskedAndTheParentKeepsOrRefusesTheText) {
  Make(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS);
  CEdit* edit = m_tree.EditLabel(m_menus);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(m_tree.GetEditControl(), edit);
  EXPECT_EQ(m_heard.back(), (Heard{TVN_BEGINLABELEDIT, 0, "Menus"}));
  edit->SetWindowText("Top menus");
  EXPECT_TRUE(m_tree.EndEditLabelNow(FALSE));
  EXPECT_EQ(m_editText, "Top menus");
  EXPECT_EQ(m_tree.GetItemText(m_menus), "Top menus");
  EXPECT_EQ(m_tree.GetEditControl(), nullptr);

  // A refused end keeps the old text; a cancelled edit tells a null text.
  m_acceptEdit = 0;
  m_tree.EditLabel(m_menus)->SetWindowText("Other");
  m_tree.EndEditLabelNow(FALSE);
  EXPECT_EQ(m_tree.GetItemText(m_menus), "Top menus");
  m_acceptEdit = 1;
  m_tree.EditLabel(m_menus)->SetWindowText("Other");
  m_tree.EndEditLabelNow(TRUE);
  EXPECT_EQ(m_editText, "<null>");
  EXPECT_EQ(m_tree.GetItemText(m_menus), "Top menus");

  // F2 edits the selected item; the parent may refuse to begin.
  m_tree.SelectItem(m_pages);
  m_tree.SendMessage(WM_KEYDOWN, VK_F2, 0);
  EXPECT_NE(m_tree.GetEditControl(), nullptr);
  m_tree.EndEditLabelNow(TRUE);
  m_refuseEdit = 1;
  EXPECT_EQ(m_tree.EditLabel(m_pages), nullptr);
  EXPECT_EQ(m_tree.GetEditControl(), nullptr);
}

TEST_F(TreeCtrlTest, CheckBoxesToggleByClickAndSpace) {
  Make(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES);
  EXPECT_FALSE(m_tree.GetCheck(m_menus));
  CRect label;
  ASSERT_TRUE(m_tree.GetItemRect(m_menus, &label, TRUE));
  UINT flags = 0;
  const CPoint box(label.left - 8, label.top + 2);
  EXPECT_EQ(m_tree.HitTest(box, &flags), m_menus);
  EXPECT_EQ(flags, TVHT_ONITEMSTATEICON);
  Click(box);
  EXPECT_TRUE(m_tree.GetCheck(m_menus));
  EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);  // the box is no selection
  m_tree.SelectItem(m_menus);
  m_tree.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_FALSE(m_tree.GetCheck(m_menus));
  m_tree.SetCheck(m_pages);
  EXPECT_TRUE(m_tree.GetCheck(m_pages));
}
