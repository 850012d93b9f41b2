// The benchmark choice dialog: lists offered, ticks kept across the list switch, the refusal of
// an empty choice.
#include "qo/quote/BenchmarkListDlg.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

class BenchmarkListDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    m_list0.Add("TSE.TW", TRUE);
    m_list0.Add("OTC.TW", FALSE);
    m_list1.Add("2317.TW", FALSE);
  }
  void TearDown() override { m_resources.Unload(); }

  template <typename T>
  static T* Item(HWND dialog, UINT id) {
    return dynamic_cast<T*>(CWnd::FromHandle(::GetDlgItem(dialog, static_cast<int>(id))));
  }
  // Runs the dialog; the step acts in it while it is open and answers for it.
  static INT_PTR Run(CBenchmarkListDlg& dlg, const std::function<int(HWND)>& step) {
    win::CModalScript script([&](const win::ModalRequest& request) {
      if (request.kind != win::ModalKind::Dialog) return IDOK;  // the message box
      return step(request.window);
    });
    return dlg.DoModal();
  }

  CResourceLibrary m_resources;
  CBenchmarkList m_list0{0};
  CBenchmarkList m_list1{1};
};

TEST_F(BenchmarkListDlgTest, SwitchingListsKeepsTheTicksAndOkReturnsThem) {
  CBenchmarkListDlg dlg(TRUE, 0, &m_list0, &m_list1, nullptr);
  ASSERT_EQ(Run(dlg,
                [](HWND wnd) {
                  auto* combo = Item<CComboBox>(wnd, CBenchmarkListDlg::kListCombo);
                  auto* list = Item<CCheckListBox>(wnd, CBenchmarkListDlg::kSymbolList);
                  EXPECT_EQ(combo->GetCount(), 2);
                  EXPECT_TRUE(combo->IsWindowEnabled());
                  EXPECT_EQ(list->GetCount(), 2);
                  EXPECT_EQ(list->GetCheck(0), BST_CHECKED);
                  list->SetCheck(1, BST_CHECKED);
                  // To the second list and back: the ticks of the first stay.
                  combo->SetCurSel(1);
                  ::SendMessage(wnd, WM_COMMAND,
                                MAKEWPARAM(CBenchmarkListDlg::kListCombo, CBN_SELCHANGE), 0);
                  EXPECT_EQ(list->GetCount(), 1);
                  list->SetCheck(0, BST_CHECKED);
                  combo->SetCurSel(0);
                  ::SendMessage(wnd, WM_COMMAND,
                                MAKEWPARAM(CBenchmarkListDlg::kListCombo, CBN_SELCHANGE), 0);
                  EXPECT_EQ(list->GetCheck(1), BST_CHECKED);
                  return IDOK;
                }),
            IDOK);
  EXPECT_TRUE(dlg.GetShow());
  EXPECT_EQ(dlg.GetSelected(), 0);
  EXPECT_TRUE(dlg.GetResultList(0).IsOn(1));
  EXPECT_TRUE(dlg.GetResultList(1).IsOn(0));
  // The lists handed in are not touched.
  EXPECT_FALSE(m_list0.IsOn(1));
}

TEST_F(BenchmarkListDlgTest, EmptyListsAreNotOfferedAndAnEmptyChoiceIsRefused) {
  CBenchmarkList empty(1);
  CBenchmarkListDlg dlg(TRUE, 1, &m_list0, &empty, nullptr);
  int boxes = 0;
  win::CModalScript script([&](const win::ModalRequest& request) {
    if (request.kind != win::ModalKind::Dialog) {
      ++boxes;
      return IDOK;
    }
    auto* combo = Item<CComboBox>(request.window, CBenchmarkListDlg::kListCombo);
    auto* list = Item<CCheckListBox>(request.window, CBenchmarkListDlg::kSymbolList);
    // Only list 0 has symbols: it is the one offered, and with one item the combo is off.
    EXPECT_EQ(combo->GetCount(), 1);
    EXPECT_FALSE(combo->IsWindowEnabled());
    list->SetCheck(0, BST_UNCHECKED);
    // OK with the lines shown and none ticked is refused: the dialog stays open.
    ::SendMessage(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(::IsWindow(request.window));
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(boxes, 1);
  ASSERT_EQ(script.Requests().size(), 2u);
  EXPECT_EQ(script.Requests()[1].kind, win::ModalKind::MessageBox);
}

}  // namespace
