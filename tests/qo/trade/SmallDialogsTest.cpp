// The close choice dialog's two answers, the about box's texts from the version record, and the
// pause dialog that ends its own modal run.

#include <gtest/gtest.h>

#include <string>

#include "qo/trade/AboutDlg.h"
#include "qo/trade/CloseChoiceDlg.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

std::string DialogItemText(HWND dlg, int id) {
  char text[512] = {};
  ::GetWindowText(::GetDlgItem(dlg, id), text, sizeof text);
  return text;
}

class SmallDialogsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override { resources.Unload(); }
  CResourceLibrary resources;
};

TEST_F(SmallDialogsTest, CloseChoiceIsThisWindowUnlessTheExitRadioWasClicked) {
  struct Case {
    const char* name;
    std::vector<int> clicks;
    int choice;
  };
  const Case cases[] = {
      {"OK untouched", {}, 0},
      {"exit", {CCloseChoiceDlg::kExitProgramRadio}, 1},
      {"exit, then back",
       {CCloseChoiceDlg::kExitProgramRadio, CCloseChoiceDlg::kCloseWindowRadio},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCloseChoiceDlg dlg;
    bool closeChecked = false;
    win::CModalScript script([&](const win::ModalRequest& r) {
      EXPECT_EQ(r.resourceId, CCloseChoiceDlg::IDD);
      closeChecked = ::SendMessage(::GetDlgItem(r.window, CCloseChoiceDlg::kCloseWindowRadio),
                                   BM_GETCHECK, 0, 0) == BST_CHECKED;
      for (int id : c.clicks)
        ::SendMessage(r.window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(r.window, id)));
      return IDOK;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(closeChecked);
    EXPECT_EQ(dlg.GetChoice(), c.choice);
  }
}

TEST_F(SmallDialogsTest, AboutBoxFillsItsFormatsFromTheVersionRecord) {
  const CAboutDlg::CAppInfo info = CAboutDlg::ReadAppInfo();
  EXPECT_EQ(info.company, "Qozu");
  EXPECT_EQ(info.copyright, "Copyright (C) 2026 Qozu");
  EXPECT_EQ(info.version, "1.0.0");
  EXPECT_FALSE(info.language.empty());

  CAboutDlg dlg;
  ASSERT_TRUE(dlg.Create(CAboutDlg::IDD, nullptr));
  std::string caption;
  dlg.GetWindowText(caption);
  EXPECT_EQ(caption, "關於 " + win::LoadStringText(0xE000));
  EXPECT_EQ(DialogItemText(dlg.m_hWnd, CAboutDlg::kLine1), "Qozu  Copyright (C) 2026 Qozu");
  EXPECT_EQ(DialogItemText(dlg.m_hWnd, CAboutDlg::kLine2), "版本 1.0.0 (" + info.language + ")");
  EXPECT_EQ(DialogItemText(dlg.m_hWnd, CAboutDlg::kLine3), info.description + " - Qozu");
  EXPECT_EQ(DialogItemText(dlg.m_hWnd, CAboutDlg::kNote), win::LoadStringText(43785));
  dlg.ShowWindow(SW_SHOW);
  auto* note = static_cast<CEdit*>(dlg.GetDlgItem(CAboutDlg::kNote));
  int start = -1, end = -1;
  note->GetSel(start, end);
  EXPECT_EQ(start, end) << "nothing selected";
  EXPECT_GT(end, 0) << "the caret at the end";
  dlg.DestroyWindow();
}

class CPlainAboutDlg : public CAboutDlg {
 protected:
  std::string TemplateText(int) const override { return std::string(); }
};

TEST_F(SmallDialogsTest, AboutBoxKeepsEmptyFormatsAsTheyAre) {
  CPlainAboutDlg dlg;
  ASSERT_TRUE(dlg.Create(CAboutDlg::IDD, nullptr));
  std::string caption;
  dlg.GetWindowText(caption);
  EXPECT_EQ(caption, "關於 %s");  // the base template's caption, not filled
  for (int id : {CAboutDlg::kLine1, CAboutDlg::kLine2, CAboutDlg::kLine3})
    EXPECT_EQ(DialogItemText(dlg.m_hWnd, id), "");
  dlg.DestroyWindow();
}

TEST(AboutFormatTest, PlaceholdersAreFilledInTurnAndNothingElseIsRead) {
  EXPECT_EQ(CAboutDlg::FillFormat("%s and %s", "a", "b"), "a and b");
  EXPECT_EQ(CAboutDlg::FillFormat("%s %s %s", "a", "b"), "a b ");
  EXPECT_EQ(CAboutDlg::FillFormat("100%% %d %s", "x"), "100% %d x");
  EXPECT_EQ(CAboutDlg::FillFormat("end %", "x"), "end %");
}

}  // namespace
