// The tick pane's arrangement chooser: the table of arrangements per symbol type and sub type as
// rules, and the dialog's list, selection and result.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/tick/TickLayoutDlg.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

using Arrangements = std::vector<int>;

// A row whose sub type matches wins; otherwise the type's general row is used. Type 6 shows both:
// sub type 302 gets its own eight numbers, while 999 has no row and falls back to the general
// eighteen.
TEST(TickLayoutRules, TheRowOfTheSubTypeOrTheFirstRow) {
  // No window is needed here: the queries take type and sub type as arguments, so the
  // constructor's by-type flag, type, sub type and current arrangement can stay 0.
  const CTickLayoutDlg rules(0, 0, 0, 0);
  struct Case {
    int type, sub;
    Arrangements want;
  } cases[] = {
      {1, 603, {1, 2, 3, 4, 5, 6, 7, 8}},
      {6, 302, {1, 2, 47, 48, 7, 8, 37, 63}},
      {6, 999, {1, 2, 47, 48, 49, 50, 7, 8, 37, 63, 38, 39, 40, 41, 42, 43, 64, 73}},
      {10, 603, {64}},
      {5, 603, {}},
      {16, 603, {}},
      {27, 1, {}},
      {28, 603, {}},
      {13, 0, {37, 63, 7, 8}},
      {3, 603, {9,  10, 11, 12, 5,  6,  19, 20, 23, 24, 25, 26,
                27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 7,  8}},
  };
  // Vector equality also compares order, which matters because the dialog fills its lines in this
  // order: type 13 must give 37 and 63 before 7 and 8.
  for (const Case& c : cases)
    EXPECT_EQ(rules.GetAllowedArrangements(c.type, c.sub), c.want) << c.type << "/" << c.sub;
}

TEST(TickLayoutRules, AllowedAndDefaultArrangements) {
  const CTickLayoutDlg rules(0, 0, 0, 0);
  EXPECT_EQ(rules.GetDefaultArrangement(2, 603), 9) << "the first number of the range 9-15";
  EXPECT_EQ(rules.GetDefaultArrangement(4, 603), 9);
  EXPECT_EQ(rules.GetDefaultArrangement(12, 7), 7);
  // Types 5 and 28 both give an empty list of arrangements, but their defaults differ: 0 for a row
  // without numbers, kNoRows for a type without rows.
  EXPECT_EQ(rules.GetDefaultArrangement(5, 603), 0) << "an empty row";
  EXPECT_EQ(rules.GetDefaultArrangement(28, 603), CTickLayoutDlg::kNoRows);
  EXPECT_EQ(rules.GetDefaultArrangement(0, 603), CTickLayoutDlg::kNoRows);
  EXPECT_FALSE(rules.IsArrangementAllowed(28, 603, 1));
  EXPECT_TRUE(rules.IsArrangementAllowed(2, 603, 45));
  EXPECT_TRUE(rules.IsArrangementAllowed(2, 603, 35));
  EXPECT_FALSE(rules.IsArrangementAllowed(2, 603, 16)) << "between two ranges";
  EXPECT_FALSE(rules.IsArrangementAllowed(6, 301, 49)) << "the sub type's own row";
  EXPECT_TRUE(rules.IsArrangementAllowed(6, 999, 49)) << "the general row";
  // The default 0 of an empty row means no arrangement, so it must not count as an allowed one.
  EXPECT_FALSE(rules.IsArrangementAllowed(5, 603, 0));
  // The range marker is never an arrangement.
  for (int type = 1; type <= 27; ++type) {
    for (int sub : {603, 301}) EXPECT_FALSE(rules.IsArrangementAllowed(type, sub, 84)) << type;
  }
}

class TickLayoutDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure inside Load returns only from Load; the wrapper makes SetUp stop too, and
    // the test body is then skipped.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override { resources.Unload(); }

  // What the dialog showed on opening. The initial -2 cannot be mistaken for a real selection, as
  // -1 already means that no line is selected.
  struct Seen {
    std::vector<std::string> lines;
    std::vector<int> data;
    int selected = -2;
    BOOL listEnabled = FALSE;
    int checked = -1;
  };
  // Runs the dialog; act changes it before the answer is pressed.
  INT_PTR Run(CTickLayoutDlg& dlg, Seen& seen, int answer,
              const std::function<void(CWnd*)>& act = nullptr) {
    // DoModal blocks until the dialog ends, so the controls are read from this callback, which
    // must be in place before the call.
    win::CModalScript script([&](const win::ModalRequest& req) {
      CWnd* wnd = CWnd::FromHandle(req.window);
      auto* list = dynamic_cast<CListBox*>(wnd->GetDlgItem(CTickLayoutDlg::kList));
      auto* check = dynamic_cast<CButton*>(wnd->GetDlgItem(CTickLayoutDlg::kCheckByType));
      // Ending with IDCANCEL keeps a dialog without these controls from staying open.
      if (!list || !check) return IDCANCEL;
      for (int i = 0; i < list->GetCount(); ++i) {
        std::string text;
        list->GetText(i, text);
        seen.lines.push_back(text);
        seen.data.push_back(static_cast<int>(list->GetItemData(i)));
      }
      seen.selected = list->GetCurSel();
      seen.listEnabled = list->IsWindowEnabled();
      seen.checked = check->GetCheck();
      // Runs after the snapshot, so seen holds the opening state and act has to record later
      // states itself.
      if (act) act(wnd);
      return answer;
    });
    return dlg.DoModal();
  }
  CResourceLibrary resources;
};

TEST_F(TickLayoutDlgTest, TheListOfTheSymbolAndItsSelection) {
  CTickLayoutDlg dlg(1, 6, 302, 48);
  Seen seen;
  EXPECT_EQ(Run(dlg, seen, IDOK), IDOK);
  EXPECT_EQ(seen.data, (std::vector<int>{1, 2, 47, 48, 7, 8, 37, 63}));
  ASSERT_EQ(seen.lines.size(), 8u);
  EXPECT_EQ(seen.lines[0], CTickLayoutDlg::GetArrangementName(1));
  EXPECT_FALSE(seen.lines[0].empty());
  EXPECT_EQ(seen.selected, 3) << "the current arrangement, by type";
  EXPECT_TRUE(seen.listEnabled);
  EXPECT_EQ(seen.checked, BST_CHECKED);
  EXPECT_EQ(dlg.m_nArrangement, 48);
  EXPECT_EQ(dlg.m_bByType, 1);
}

TEST_F(TickLayoutDlgTest, SelectionRules) {
  // No current arrangement: the first line.
  CTickLayoutDlg first(0, 10, 603, 0);
  Seen seen;
  Run(first, seen, IDOK);
  EXPECT_EQ(seen.selected, 0);
  EXPECT_FALSE(seen.listEnabled) << "the list follows the check box";
  // The disabled list still has its first line selected, and OK takes it: 0 becomes 64, the only
  // number in the row of type 10.
  EXPECT_EQ(first.m_nArrangement, 64);
  // Not by type: nothing selected; OK keeps the current arrangement.
  CTickLayoutDlg keep(0, 2, 603, 17);
  Seen seen2;
  Run(keep, seen2, IDOK);
  EXPECT_EQ(seen2.selected, -1);
  EXPECT_EQ(keep.m_nArrangement, 17);
  // An empty list gives 0.
  for (int type : {5, 16}) {
    CTickLayoutDlg empty(1, type, 603, 12);
    Seen seen3;
    Run(empty, seen3, IDOK);
    EXPECT_TRUE(seen3.lines.empty());
    // Unlike a filled list without a selection, which keeps the current number, an empty list
    // replaces the 12 with 0.
    EXPECT_EQ(empty.m_nArrangement, 0) << type;
  }
  // Cancel changes nothing.
  CTickLayoutDlg cancel(1, 1, 603, 3);
  Seen seen4;
  EXPECT_EQ(Run(cancel, seen4, IDCANCEL,
                [](CWnd* wnd) {
                  dynamic_cast<CListBox*>(wnd->GetDlgItem(CTickLayoutDlg::kList))->SetCurSel(5);
                }),
            IDCANCEL);
  EXPECT_EQ(cancel.m_nArrangement, 3);
}

TEST_F(TickLayoutDlgTest, UncheckingClearsTheSelectionAndADoubleClickChooses) {
  CTickLayoutDlg dlg(1, 2, 603, 45);
  Seen seen;
  BOOL enabledAfter = TRUE;
  int selectedAfter = -2;
  Run(dlg, seen, IDOK, [&](CWnd* wnd) {
    auto* check = dynamic_cast<CButton*>(wnd->GetDlgItem(CTickLayoutDlg::kCheckByType));
    auto* list = dynamic_cast<CListBox*>(wnd->GetDlgItem(CTickLayoutDlg::kList));
    // SetCheck changes the mark without sending BN_CLICKED, so the command is sent by hand to run
    // the dialog's handler. SendMessage returns after handling, so the list can be read at once.
    check->SetCheck(BST_UNCHECKED);
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CTickLayoutDlg::kCheckByType, BN_CLICKED),
                     reinterpret_cast<LPARAM>(check->GetSafeHwnd()));
    enabledAfter = list->IsWindowEnabled();
    selectedAfter = list->GetCurSel();
  });
  EXPECT_EQ(seen.selected, 7) << "45 is the eighth line";
  EXPECT_FALSE(enabledAfter);
  EXPECT_EQ(selectedAfter, -1);
  EXPECT_EQ(dlg.m_bByType, 0);
  EXPECT_EQ(dlg.m_nArrangement, 45) << "no selection keeps the current arrangement";

  // A double click on a line ends the dialog with it; without a line it does nothing.
  CTickLayoutDlg pick(1, 12, 603, 7);
  Seen seen2;
  // The script answers IDCANCEL, so a result of IDOK can only come from the double click.
  EXPECT_EQ(Run(pick, seen2, IDCANCEL,
                [](CWnd* wnd) {
                  auto* list = dynamic_cast<CListBox*>(wnd->GetDlgItem(CTickLayoutDlg::kList));
                  list->SetCurSel(-1);
                  wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CTickLayoutDlg::kList, LBN_DBLCLK), 0);
                  list->SetCurSel(1);
                  wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CTickLayoutDlg::kList, LBN_DBLCLK), 0);
                }),
            IDOK);
  EXPECT_EQ(pick.m_nArrangement, 8);
}

TEST(TickLayoutNames, EveryArrangementHasAName) {
  for (int n = 0; n <= 76; ++n) EXPECT_FALSE(CTickLayoutDlg::GetArrangementName(n).empty()) << n;
  // Guards against one fallback text being returned for every number, which the check for empty
  // names would let through.
  EXPECT_NE(CTickLayoutDlg::GetArrangementName(1), CTickLayoutDlg::GetArrangementName(2));
}

}  // namespace
