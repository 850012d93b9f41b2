/*
 * Drives a small mode property sheet through real modal loops and checks its single-instance rule,
 * button layout, default settings and page state. Each test builds a CTestModeSheet and a
 * CModalScript, then calls DoModal; the script's lambda runs while the sheet is open, finds the
 * live object from its window handle and returns the button that ends the loop. Results that must
 * outlast the loop are kept in locals or in the pages' counters and checked afterwards. The
 * fixture points the user folders at a scratch directory, so saved defaults land there.
 */
#include "qo/mode/ModePropertySheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qo/app/SharedUtil.h"
#include "qo/document/UserFolders.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PaneRecord.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Error.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"

namespace fs = std::filesystem;

namespace {

// The text also names the sheet's registered window message, so sheets built with the same GUID
// count as one kind.
constexpr const char* kZavGuid = "D1BFAC37-51B6-4d57-A79A-69FC5EF07F99";
constexpr const char* kBidAskGuid = "C7ACBC65-0FE9-4031-889D-62EA06D65AC0";

// Counts loads and saves so that a test can tell which pages the sheet touched and how often.
class CCountingModePage : public CModePropertyPage {
 public:
  CCountingModePage(UINT id, const char* caption) : CModePropertyPage(id) {
    SetTemplate(WS_CHILD, 160, 100, caption);
  }
  BOOL SaveToModeData() override {
    // Counted before the refusal is looked at, so a refused save still adds one.
    ++saves;
    return refuse ? FALSE : TRUE;
  }
  void LoadFromModeData() override { ++loads; }
  // Goes through SaveToModeData, so closing the sheet with OK adds to saves as ValidatePages does.
  BOOL OnApply() override { return SaveToModeData(); }
  int saves = 0, loads = 0;
  bool refuse = false;
};

// A sheet on the model of the concrete ones: its own working settings and two pages; the
// default buttons copy the font size.
class CTestModeSheet : public CModePropertySheet {
 public:
  // The pages are members and AddPage gets their addresses, so the sheet object must not be copied
  // or moved once built.
  explicit CTestModeSheet(const char* guid = kZavGuid, int mode = 5)
      : CModePropertySheet(guid, nullptr, mode), m_first(308, "General"), m_second(309, "Fields") {
    AddPage(&m_first);
    AddPage(&m_second);
  }
  BOOL RestoreDefaults() override { return RestoreDefaultsInto(m_data, CopySize); }
  BOOL SaveAsDefaults() override { return SaveDefaultsFrom(m_data, CopySize); }
  // The direction comes from the caller: restoring writes into m_data, saving reads from it. Just
  // the font size travels, so any other change in the defaults comes from the sheet's own code.
  static void CopySize(CModeData& dst, const CModeData& src) { dst.SetFontSize(src.GetFontSize()); }

  CModeData m_data;
  CCountingModePage m_first, m_second;
};

// The cast is unchecked: use it just for requests raised by a CTestModeSheet, not for message
// boxes.
CTestModeSheet* Live(const win::ModalRequest& r) {
  return static_cast<CTestModeSheet*>(CWnd::FromHandlePermanent(r.window));
}

// Converts screen coordinates to the parent's client area, so positions taken before and after a
// resize compare even if the sheet itself moves.
CRect RectIn(CWnd* parent, CWnd* w) {
  CRect rc;
  w->GetWindowRect(&rc);
  parent->ScreenToClient(&rc);
  return rc;
}

int ItemHeight(CTabCtrl* tab) {
  CRect rc;
  tab->GetItemRect(0, &rc);
  return rc.Height();
}

class ModePropertySheetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_root = QoTestScratch() / "modesheet";
    fs::remove_all(m_root);
    fs::create_directories(m_root / "User" / "Data");
    // The override has to be in place before SetRootFromModule, which derives the user root from
    // the module folder.
    SetModuleFolderOverride(m_root.string());
    ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
  }
  void TearDown() override {
    m_resources.Unload();
    SetModuleFolderOverride("");
    // Works the root out again after the override changes, as the folders object is shared and
    // would otherwise keep this test's scratch path.
    GetUserFolders()->SetRootFromModule(nullptr);
  }

  fs::path m_root;
  CResourceLibrary m_resources;
};

// Both the mutex and the closing of an older sheet belong to construction: neither later sheet is
// ever shown, yet the second one still ends the first.
TEST_F(ModePropertySheetTest, ASecondSheetOfTheSameKindCancelsTheFirstAndOtherKindsStay) {
  CTestModeSheet first;
  ASSERT_NE(first.GetMutexHolder(), nullptr);
  EXPECT_EQ(first.GetMutexHolder()->m_nError, 0);
  EXPECT_EQ(first.GetSheetMessage(), RegisterWindowMessageA(kZavGuid));
  // Starts at a value that is neither 0 nor ERROR_ALREADY_EXISTS, so a script that never ran shows
  // up as a failure.
  int newcomerError = -1;
  bool otherKindLeftItOpen = false;
  bool sameKindClosedIt = false;
  win::CModalScript script([&](const win::ModalRequest& r) {
    CTestModeSheet* live = Live(r);
    // A sheet answers its own kind's message with the message number; with zero parameters this is
    // a mere probe and leaves the sheet open.
    EXPECT_EQ(live->SendMessage(live->GetSheetMessage(), 0, 0),
              static_cast<LRESULT>(live->GetSheetMessage()));
    {
      CTestModeSheet other(kBidAskGuid, 7);
      otherKindLeftItOpen = IsWindow(r.window) && live->IsWindowVisible();
    }
    CTestModeSheet newcomer;
    newcomerError = newcomer.GetMutexHolder()->m_nError;
    sameKindClosedIt = !live->IsWindowVisible();
    return IDOK;  // too late: the sheet was cancelled
  });
  EXPECT_EQ(first.DoModal(), IDCANCEL);
  EXPECT_TRUE(otherKindLeftItOpen);
  EXPECT_EQ(newcomerError, ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(sameKindClosedIt);
}

TEST_F(ModePropertySheetTest, CaptionAndButtonsWithoutAFrameManager) {
  CTestModeSheet sheet;
  EXPECT_EQ(sheet.GetTitle(), "成交明細設定");
  win::CModalScript script([&](const win::ModalRequest& r) {
    CTestModeSheet* live = Live(r);
    EXPECT_EQ(live->GetDlgItem(ID_APPLY_NOW), nullptr);
    EXPECT_EQ(live->GetDlgItem(IDHELP), nullptr);
    CWnd* ok = live->GetDlgItem(IDOK);
    CWnd* cancel = live->GetDlgItem(IDCANCEL);
    std::string text;
    ok->GetWindowText(text);
    EXPECT_EQ(text, win::LoadStringText(36041));
    // Cancel ends flush with the tab control and OK stands 6 pixels to its left: with the tab's
    // right edge at 300 and a Cancel 75 wide, Cancel starts at 225 and OK ends at 219.
    const CRect rcTab = RectIn(live, live->GetTabControl());
    const CRect rcOk = RectIn(live, ok);
    const CRect rcCancel = RectIn(live, cancel);
    EXPECT_EQ(rcCancel.right, rcTab.right);
    EXPECT_EQ(rcCancel.top, rcOk.top);
    EXPECT_EQ(rcCancel.left - rcOk.right, 6);  // the gap the sheet had
    // No frame manager in this process: no default buttons, tab items as they were.
    EXPECT_EQ(live->GetDlgItem(CModePropertySheet::kSaveAsDefaultsId), nullptr);
    EXPECT_EQ(live->GetDlgItem(CModePropertySheet::kRestoreDefaultsId), nullptr);
    return IDCANCEL;
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(ModePropertySheetTest, DefaultButtonsSitInTheTabRowAndTheRowGrowsToThem) {
  // Hiding the buttons drops their windows but not the taller row, so both rounds expect the same
  // growth.
  for (int show : {1, 0}) {
    CTestModeSheet sheet;
    sheet.SetShowDefaultButtons(show);
    win::CModalScript script([&](const win::ModalRequest& r) {
      CTestModeSheet* live = Live(r);
      CTabCtrl* tab = live->GetTabControl();
      const CRect tabBefore = RectIn(live, tab);
      const CRect okBefore = RectIn(live, live->GetDlgItem(IDOK));
      const CRect pageBefore = RectIn(live, &live->m_first);
      CRect sheetBefore;
      live->GetWindowRect(&sheetBefore);
      const int itemBefore = ItemHeight(tab);

      // Called by hand, since without a frame manager the sheet adds no default buttons when it
      // opens.
      live->AddDefaultButtons();
      CWnd* save = live->GetDlgItem(CModePropertySheet::kSaveAsDefaultsId);
      CWnd* restore = live->GetDlgItem(CModePropertySheet::kRestoreDefaultsId);
      const int height = ItemHeight(tab);
      // Everything below the tab row must shift by this amount. If items grow from 18 to 22, extra
      // is 4: the tab control and sheet get 4 taller, OK and the page move 4 down.
      const int extra = height - itemBefore;
      EXPECT_GT(extra, 0) << show;
      if (show) {
        EXPECT_NE(save, nullptr);
        EXPECT_NE(restore, nullptr);
        // EXPECT_NE does not stop the lambda, and ASSERT_NE cannot be used in one that returns a
        // value, so leave before the null pointers are used.
        if (!save || !restore) return IDCANCEL;
        const CRect rcSave = RectIn(live, save);
        const CRect rcRestore = RectIn(live, restore);
        EXPECT_EQ(rcSave.right, tabBefore.right);
        EXPECT_EQ(rcSave.top, tabBefore.top);
        EXPECT_EQ(rcSave.Height(), height);
        EXPECT_EQ(rcRestore.right, rcSave.left - 6);
        EXPECT_EQ(rcRestore.Size(), rcSave.Size());
      } else {
        EXPECT_EQ(save, nullptr);
        EXPECT_EQ(restore, nullptr);
      }
      EXPECT_EQ(RectIn(live, tab).Height(), tabBefore.Height() + extra);
      EXPECT_EQ(RectIn(live, live->GetDlgItem(IDOK)).top, okBefore.top + extra);
      EXPECT_EQ(RectIn(live, &live->m_first).top, pageBefore.top + extra);
      CRect sheetAfter;
      live->GetWindowRect(&sheetAfter);
      EXPECT_EQ(sheetAfter.Height(), sheetBefore.Height() + extra);

      if (!show) {
        // Items already taller than the buttons: nothing moves.
        tab->SetItemSize(CSize(0, height + 20));
        live->AddDefaultButtons();
        CRect sheetAgain;
        live->GetWindowRect(&sheetAgain);
        EXPECT_EQ(sheetAgain.Size(), sheetAfter.Size());
        EXPECT_EQ(ItemHeight(tab), height + 20);
      }
      return IDCANCEL;
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  }
}

TEST_F(ModePropertySheetTest, RestoreAndSaveDefaultsAskFirstAndTouchOnlyInitialisedPages) {
  // The default record is global: it is reset here and emptied at the end so that nothing leaks
  // between tests. Mode 5 is the mode the sheet is built with.
  g_DefaultPaneRecord.Reset();
  CModeData* defaults = g_DefaultPaneRecord.GetModeData(5);
  ASSERT_NE(defaults, nullptr);
  defaults->SetFontSize(16);
  // Cleared so that the HasPaneSettings check at the end proves that saving sets it; CopySize does
  // not touch it.
  defaults->SetPaneSettings(FALSE);
  const fs::path defXml = m_root / "User" / "Data" / "def.xml";

  CTestModeSheet sheet;
  sheet.m_data.SetFontSize(12);
  win::CModalScript script;
  // The callback serves the sheet, while pushed answers serve the questions raised inside it. Each
  // answer is pushed just before the step that asks.
  script.SetCallback([&](const win::ModalRequest& r) {
    CTestModeSheet* live = Live(r);
    auto press = [&](UINT id) {
      // Sent straight to the sheet, so no button window is needed; SendMessage returns once the
      // question has been answered and handled.
      live->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
    };
    // Restore: No changes nothing.
    script.Push(IDNO);
    press(CModePropertySheet::kRestoreDefaultsId);
    EXPECT_EQ(live->m_data.GetFontSize(), 12);
    EXPECT_EQ(live->m_first.loads, 0);
    // Yes copies and reloads the shown page only.
    script.Push(IDYES);
    press(CModePropertySheet::kRestoreDefaultsId);
    EXPECT_EQ(live->m_data.GetFontSize(), 16);
    EXPECT_EQ(live->m_first.loads, 1);
    EXPECT_EQ(live->m_second.loads, 0);

    // Differs from both 12 and 16, so a 14 found in the defaults can only come from the save
    // below.
    live->m_data.SetFontSize(14);
    // Save: a refusing page stops it before any question.
    live->m_first.refuse = true;
    const size_t asked = script.Requests().size();
    EXPECT_FALSE(live->SaveAsDefaults());
    EXPECT_EQ(script.Requests().size(), asked);
    live->m_first.refuse = false;
    // No changes nothing.
    script.Push(IDNO);
    EXPECT_FALSE(live->SaveAsDefaults());
    EXPECT_EQ(defaults->GetFontSize(), 16);
    EXPECT_FALSE(fs::exists(defXml));
    // Yes writes the defaults.
    script.Push(IDYES);
    EXPECT_TRUE(live->SaveAsDefaults());
    EXPECT_EQ(live->m_second.saves, 0);  // never shown, never asked
    return IDCANCEL;
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(defaults->GetFontSize(), 14);
  EXPECT_TRUE(defaults->HasPaneSettings());
  EXPECT_TRUE(fs::exists(defXml));
  // Both questions name their button's text.
  const std::string restoreText = win::LoadStringText(5052);
  const std::string saveText = win::LoadStringText(5051);
  // The sheet itself is request 0, followed by restore No, restore Yes, save No and save Yes.
  // Hence index 1 is a restore question and the last one a save question.
  ASSERT_GE(script.Requests().size(), 5u);
  EXPECT_NE(script.Requests()[1].text.find(restoreText), std::string::npos);
  EXPECT_NE(script.Requests().back().text.find(saveText), std::string::npos);
  EXPECT_EQ(script.Requests().back().flags & MB_TYPEMASK, MB_YESNO);
  g_DefaultPaneRecord.DeleteAllModeData();
}

// A page's dialog is made when the page is first shown and is gone after DoModal, while the page
// object and its counters live on.
TEST_F(ModePropertySheetTest, PagesKnowWhetherTheirDialogExists) {
  CTestModeSheet sheet;
  EXPECT_EQ(sheet.m_first.IsInitialized(), 0);
  win::CModalScript script([&](const win::ModalRequest& r) {
    CTestModeSheet* live = Live(r);
    EXPECT_EQ(live->m_first.IsInitialized(), 1);
    EXPECT_EQ(live->m_second.IsInitialized(), 0);
    EXPECT_EQ(live->m_first.GetParentWnd(), live);
    // A hidden mnemonic button's command shows its page.
    live->SendMessage(WM_COMMAND, MAKEWPARAM(1116, BN_CLICKED), 0);
    EXPECT_EQ(live->GetActiveIndex(), 1);
    EXPECT_EQ(live->m_second.IsInitialized(), 1);
    EXPECT_TRUE(live->ValidatePages());
    live->m_second.refuse = true;
    // The first page passes and is counted here too, before the second one's refusal fails the
    // whole check.
    EXPECT_FALSE(live->ValidatePages());
    live->m_second.refuse = false;
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.m_first.IsInitialized(), 0);
  EXPECT_EQ(sheet.m_first.saves, 3);  // two validations and OK
  // Without a GUID there is no kind to guard, so no mutex holder is made.
  EXPECT_EQ(CModePropertySheet(nullptr, nullptr, 5).GetMutexHolder(), nullptr);
  // Sheets of different kinds and modes report the same mode data.
  EXPECT_EQ(sheet.GetModeData(), CTestModeSheet(kBidAskGuid, 7).GetModeData());
}

}  // namespace
