// The K-line pane's chart style commands over a daily chart: a mode saved under a new name,
// picked again after the settings changed, refused names, and the checked modes in the context
// menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/KChartStyleDlgs.h"
#include "qo/chart/KChartStyleStore.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "win/Controls.h"
#include "win/Menu.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/ToolTips.h"

namespace kchart_styles_test {

namespace fs = std::filesystem;
constexpr UINT kPickStyle = 8560;
constexpr UINT kSaveStyle = 8561;

// A K-line pane that takes its tool manager from the test and reports an active page. It does not
// own the manager; the pointer is null until the fixture sets it.
class CStylePane : public CRecordKPane {
 public:
  CToolMgr* GetChartToolMgr() const override { return tools; }
  bool HasActivePage() const override { return true; }
  CToolMgr* tools = nullptr;
};

// Each test calls LoadPane first, then sends the pane its style commands. The dialogs these open
// are modal, so a CModalScript must be in scope before the command is sent.
class KChartPaneStylesTest : public ChartWndFixture<CStylePane, CTAChartWnd> {
 protected:
  // An ASSERT here only leaves this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
  // to stop the test as well.
  void LoadPane() {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_TRUE(m_tools.Init(nullptr));
    m_pane = new CStylePane;
    m_pane->tools = &m_tools;
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 804, 500),
                                 nullptr, 0));
    // Defaults, frequency and symbol are set before SetNeedUpdate, so the load works from them.
    // Frequency 8 is the one the tests later read with GetChartType(8).
    Data()->ApplyDefaults();
    Data()->SetFreq(8);
    Data()->SetSymbolID(kSymbol, TRUE, FALSE);
    m_pane->SetNeedUpdate();
    // The directory carries the test's name, so tests of this fixture do not share a style file.
    // Remains of an earlier run are removed, which makes every test start with no saved modes.
    m_dir = fs::temp_directory_path() /
            ("kstylepane-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_pane->GetStyleStore()->SetPaths((m_dir / "ChartStyle.xml").string(),
                                      (m_dir / "default.xml").string());
  }
  void TearDown() override {
    // The base teardown runs first, and the style files are deleted only after it.
    ChartWndFixture::TearDown();
    fs::remove_all(m_dir);
  }
  // Saves the settings under a name through the name dialog; the message boxes it showed.
  int SaveAs(const std::string& name) {
    int boxes = 0;
    // The script is asked once for the name dialog and again for whatever follows. For a refused
    // name the sequence is: type and OK, message box (boxes becomes 1), dialog again, Cancel.
    // Without that Cancel the same name would be entered again and again.
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) {
        ++boxes;
        return IDOK;
      }
      if (r.kind != win::ModalKind::Dialog) return 0;
      auto* dlg = dynamic_cast<CKChartStyleNameDlg*>(CWnd::FromHandle(r.window));
      if (!dlg) return IDCANCEL;
      dlg->GetEdit().SetWindowText(name.c_str());
      if (boxes > 0) return IDCANCEL;  // refused once: give up
      return IDOK;
    });
    // SendMessage returns only after the command is handled, dialogs included, so boxes is final
    // on the next line.
    m_pane->SendMessage(WM_COMMAND, kSaveStyle, 0);
    return boxes;
  }

  // The pane holds a bare pointer to this manager, so it has to outlive the pane.
  CToolMgr m_tools;
  fs::path m_dir;
};

TEST_F(KChartPaneStylesTest, AModeSavedUnderANewNameIsPickedAgain) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  Data()->SetTypeForAllFreqs(2);
  // The blanks around the name are trimmed: the store lists "bars", and a newly saved mode starts
  // checked.
  EXPECT_EQ(SaveAs("  bars  "), 0);
  CKChartStyleStore* store = m_pane->GetStyleStore();
  ASSERT_EQ(store->Count(), 1);
  EXPECT_EQ(store->NameAt(0), "bars");
  EXPECT_EQ(store->IsChecked("bars"), 1);
  EXPECT_TRUE(fs::exists(m_dir / "ChartStyle.xml"));

  // Moves the type away from the saved 2. Otherwise the last check would hold even if picking the
  // mode did nothing.
  Data()->SetTypeForAllFreqs(0);
  bool listed = false;
  // OK is pressed without selecting a row, so the test also relies on the dialog opening with its
  // first row chosen. The result goes into a flag because a dialog that never opens must fail the
  // test too.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind != win::ModalKind::Dialog) return 0;
    auto* dlg = dynamic_cast<CKChartSelGraDlg*>(CWnd::FromHandle(r.window));
    if (!dlg) return IDCANCEL;
    std::string first;
    dlg->GetList().GetText(0, first);
    listed = dlg->GetList().GetCount() == 1 && first == "bars";
    return IDOK;
  });
  m_pane->SendMessage(WM_COMMAND, kPickStyle, 0);
  EXPECT_TRUE(listed);
  EXPECT_EQ(Data()->GetChartType(8), 2);
}

TEST_F(KChartPaneStylesTest, ANameInUseOrEmptyIsRefused) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  EXPECT_EQ(SaveAs("Trend"), 0);
  EXPECT_EQ(SaveAs("TREND"), 1) << "the name is in use, whatever its case";
  EXPECT_EQ(SaveAs("   "), 1) << "an empty name";
  // Only "Trend" was stored; neither refused name left an entry.
  EXPECT_EQ(m_pane->GetStyleStore()->Count(), 1);
}

TEST_F(KChartPaneStylesTest, CheckedModesAreListedInTheContextMenu) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  Data()->SetTypeForAllFreqs(1);
  ASSERT_EQ(SaveAs("A&B"), 0);
  ASSERT_EQ(SaveAs("hidden"), 0);
  CKChartStyleStore* store = m_pane->GetStyleStore();
  // Both modes were checked when saved. Clearing this mark and saving the store makes memory and
  // file agree before the menu is built.
  store->SetChecked("hidden", 0);
  ASSERT_TRUE(store->Save());
  // The point lies far outside the pane, so the menu is not built for anything drawn on the chart.
  std::unique_ptr<CMenu> menu = m_pane->BuildChartMenu(CPoint(-5000, -5000));
  ASSERT_TRUE(menu);
  CMenu* popup = menu->GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  CMenu* styles = nullptr;
  // The style submenu is found by its neighbour: it is the item directly above the save command.
  // Stopping at i + 1 keeps that look-ahead inside the menu.
  for (int i = 0; i + 1 < popup->GetMenuItemCount(); ++i)
    if (popup->GetMenuItemID(i + 1) == kSaveStyle) styles = popup->GetSubMenu(i);
  ASSERT_NE(styles, nullptr);
  EXPECT_EQ(styles->GetMenuItemID(0), CKChartPaneWnd::kFirstStyleCommand);
  std::string text;
  styles->GetMenuString(0, text, MF_BYPOSITION);
  // A single ampersand in menu text marks the access key, so the name's own one has to be doubled
  // to be shown.
  EXPECT_EQ(text, "A&&B");
  EXPECT_NE(styles->GetMenuItemID(1), CKChartPaneWnd::kFirstStyleCommand + 1)
      << "the unchecked mode is not listed";
  // The type is changed to 2 first, so getting 1 back proves that the first style command applied
  // "A&B".
  Data()->SetTypeForAllFreqs(2);
  m_pane->SendMessage(WM_COMMAND, CKChartPaneWnd::kFirstStyleCommand, 0);
  EXPECT_EQ(Data()->GetChartType(8), 1);
}

TEST_F(KChartPaneStylesTest, TheHundredAndFirstStyleIsRefusedWithAMessage) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  CKChartStyleStore* store = m_pane->GetStyleStore();
  // Fills the store to its limit directly, without going through the name dialog.
  for (int i = 0; i < CKChartStyleStore::kMaxModes; ++i)
    store->Add("style " + std::to_string(i), *Data());
  ASSERT_TRUE(store->Save());
  std::vector<std::string> boxes;
  bool named = false;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      boxes.push_back(r.text);
      return IDOK;
    }
    // Reached for anything but a message box, so a name dialog would set the flag and then be
    // cancelled.
    named = true;
    return IDCANCEL;
  });
  m_pane->SendMessage(WM_COMMAND, kSaveStyle, 0);
  EXPECT_FALSE(named) << "no name is asked for";
  ASSERT_EQ(boxes.size(), 1u);
  // If the string resource could not be loaded, both texts might be empty and the comparison below
  // would pass; this check rules that out.
  EXPECT_FALSE(boxes[0].empty());
  EXPECT_EQ(boxes[0], win::LoadStringText(62972));
  EXPECT_EQ(store->Count(), CKChartStyleStore::kMaxModes);
}

TEST_F(KChartPaneStylesTest, AStyleSavedWhenTwentyAreListedIsKeptUnlisted) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  CKChartStyleStore* store = m_pane->GetStyleStore();
  // Uses up every checked place, while the store itself can still take another mode.
  for (int i = 0; i < CKChartStyleStore::kMaxChecked; ++i) {
    const std::string name = "listed " + std::to_string(i);
    store->Add(name, *Data());
    store->SetChecked(name, 1);
  }
  ASSERT_TRUE(store->Save());
  // No message box is expected: a full menu does not refuse the mode, it is just stored unchecked.
  ASSERT_EQ(SaveAs("late"), 0);
  ASSERT_TRUE(store->Contains("late"));
  EXPECT_EQ(store->IsChecked("late"), 0);
  std::unique_ptr<CMenu> menu = m_pane->BuildChartMenu(CPoint(-5000, -5000));
  ASSERT_TRUE(menu);
  CMenu* popup = menu->GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  CMenu* styles = nullptr;
  for (int i = 0; i + 1 < popup->GetMenuItemCount(); ++i)
    if (popup->GetMenuItemID(i + 1) == kSaveStyle) styles = popup->GetSubMenu(i);
  ASSERT_NE(styles, nullptr);
  int listed = 0;
  for (int i = 0; i < styles->GetMenuItemCount(); ++i) {
    const UINT id = styles->GetMenuItemID(i);
    // Ids below the first style command belong to other entries and must not be counted as styles.
    if (id < CKChartPaneWnd::kFirstStyleCommand) continue;
    ++listed;
    std::string text;
    styles->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    EXPECT_NE(text, "late");
  }
  EXPECT_EQ(listed, CKChartStyleStore::kMaxChecked);
}

TEST_F(KChartPaneStylesTest, TheManagerReordersRenamesAndDeletes) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  for (const char* name : {"one", "two", "three"}) ASSERT_EQ(SaveAs(name), 0);
  int boxes = 0;
  bool ran = false;
  // The rename below raises a message box while this script is still handling the dialog. The
  // script is then entered again for the box, so boxes is already 1 when Commit returns.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      ++boxes;
      return IDOK;
    }
    if (r.kind != win::ModalKind::Dialog) return 0;
    auto* dlg = dynamic_cast<CKChartGraSetDlg*>(CWnd::FromHandle(r.window));
    if (!dlg) return IDCANCEL;
    ran = true;
    CStyleCheckListBox& list = dlg->GetList();
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetCurSel(), 0);
    // The first row is selected, so there is nowhere to move it up to.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(r.window, CKChartGraSetDlg::kMoveUp)));
    dlg->MoveSelection(1);  // two, one, three
    EXPECT_EQ(list.GetCurSel(), 1);
    // A name another item has, in another case, is refused and the edit keeps the old text.
    dlg->RenameSelection();
    list.GetEdit().SetWindowText("THREE");
    list.GetEdit().Commit();
    std::string text;
    list.GetEdit().GetWindowText(text);
    EXPECT_EQ(text, "one");
    EXPECT_EQ(boxes, 1);
    // The edit is still open after the refusal, so a second commit can follow. This one is
    // accepted and hides the edit.
    list.GetEdit().SetWindowText("first");
    list.GetEdit().Commit();
    EXPECT_FALSE(list.GetEdit().IsWindowVisible());
    // The rows are now two, first, three. Row 1 loses its check and row 2 is deleted, after which
    // the selection falls back to the new last row, 1.
    list.SetCheck(1, BST_UNCHECKED);
    list.SetCurSel(2);
    dlg->DeleteSelection();  // three
    EXPECT_EQ(list.GetCurSel(), 1);
    return IDOK;
  });
  m_pane->SendMessage(WM_COMMAND, 8562, 0);
  ASSERT_TRUE(ran);
  // A fresh store reads the file, which shows that OK wrote the order, names and checks to disk
  // and not just to the pane's own store.
  CKChartStyleStore again;
  again.SetPaths((m_dir / "ChartStyle.xml").string(), std::string());
  ASSERT_TRUE(again.Load(*Data()));
  ASSERT_EQ(again.Count(), 2);
  EXPECT_EQ(again.NameAt(0), "two");
  EXPECT_EQ(again.NameAt(1), "first");
  EXPECT_EQ(again.IsChecked("first"), 0);
  EXPECT_EQ(again.IsChecked("two"), 1);
}

TEST_F(KChartPaneStylesTest, DeletingTheOnlyModeDisablesRenameAndDelete) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  ASSERT_EQ(SaveAs("only"), 0);
  bool ran = false;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind != win::ModalKind::Dialog) return 0;
    auto* dlg = dynamic_cast<CKChartGraSetDlg*>(CWnd::FromHandle(r.window));
    if (!dlg) return IDCANCEL;
    ran = true;
    dlg->DeleteSelection();
    // With no row left there is nothing to rename or delete, and the list itself is disabled too.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(r.window, CKChartGraSetDlg::kRename)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(r.window, CKChartGraSetDlg::kDelete)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(r.window, CKChartGraSetDlg::kList)));
    return IDCANCEL;
  });
  m_pane->SendMessage(WM_COMMAND, 8562, 0);
  ASSERT_TRUE(ran);
  EXPECT_EQ(m_pane->GetStyleStore()->Count(), 1) << "Cancel changes nothing";
}

TEST_F(KChartPaneStylesTest, TheChoiceListTipsTheNameUnderTheMouse) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  ASSERT_EQ(SaveAs("short"), 0);
  ASSERT_EQ(SaveAs("a much longer style name than the list is wide"), 0);
  std::string tipped;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind != win::ModalKind::Dialog) return 0;
    auto* dlg = dynamic_cast<CKChartSelGraDlg*>(CWnd::FromHandle(r.window));
    if (!dlg || !dlg->GetTip().GetCtrl()) return IDCANCEL;
    CListBox& list = dlg->GetList();
    // The point is in the list's client coordinates. One row height plus 2 falls in the second
    // row: with rows of 16 pixels, y is 18. That row holds the long name, saved second.
    MSG move{list.GetSafeHwnd(), WM_MOUSEMOVE, 0,
             MAKELPARAM(10, list.GetItemHeight(0) + 2), 0, {0, 0}};
    // The message never passes through a queue, so it is handed to the dialog's pre-translation
    // directly.
    static_cast<CWnd*>(dlg)->PreTranslateMessage(&move);
    dlg->GetTip().GetCtrl()->GetText(tipped, &list);
    return IDCANCEL;
  });
  m_pane->SendMessage(WM_COMMAND, kPickStyle, 0);
  EXPECT_EQ(tipped, "a much longer style name than the list is wide");
}

}  // namespace kchart_styles_test
