// The page file dialogs: the naming rules, the paths they build inside the folder shown, the
// questions they ask before replacing a file or a page number, the sources of the open dialog,
// the view-style button's arrow and the page list's remove-button rule.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "../../platform/win/DcTestUtil.h"
#include "qo/base/PageNoTable.h"
#include "qoUI/QOSpinBox.h"
#include "qo/document/UserFolders.h"
#include "qo/pane/CommonPageDlg.h"
#include "qo/pane/DropDownIconButton.h"
#include "qo/pane/ExportPageDlg.h"
#include "qo/pane/NewPageDlg.h"
#include "qo/pane/PageFileDlg.h"
#include "qo/pane/PageFileName.h"
#include "qo/pane/PageListDlg.h"
#include "qo/pane/PageNoListDlg.h"
#include "qoCommon/QoModal.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/TestAppHost.h"
#include "support/UiTest.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

namespace fs = std::filesystem;

// Application object that answers the dialogs' questions about file extensions and modes. The
// fixture makes a new one for each test, so a flag that one test switches on is back at 0 for the
// next.
class CPageDlgApp : public CTestAppHost {
 public:
  CPageDlgApp() {
    m_strCompany = "PageFileDlgTest";
    m_strProduct = "qoz";
    SetRegistryKey("PageFileDlgTest");
  }
  // The index picks the extension: the files below carry qop for saved pages, qol for favourites
  // and qoa for user layouts. n must stay within 0 to 2, the bounds of the array.
  const std::string& GetResourceText(int n) const override { return m_ext[n]; }
  BOOL IsEditSystemPage() const override { return m_bEditSystem; }
  int GetExtendedModeFlag() const override { return m_nExtended; }
  int GetProductMode() const override { return m_nProduct; }
  std::string m_ext[3] = {"qop", "qol", "qoa"};
  BOOL m_bEditSystem = FALSE;
  int m_nExtended = 0;
  int m_nProduct = 0;
};

// The dialogs keep their source, folder and last choice in static members, and the page number
// table is shared by the process. SetUp puts all of that into a known state, so a test does not
// depend on which ran before it.
class PageFileDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
    // The process id gives parallel runs folders of their own. The user must be set before the
    // folder is wiped, or the removal would hit the folder of whichever user was set before.
    GetUserFolders()->SetUserID("pagedlg" + std::to_string(::getpid()));
    fs::remove_all(Native(GetUserFolders()->GetUserFolder(TRUE)));
    // Sources of the open dialog: 0 recent, 1 pages, 2 favourites. The new page dialog counts 0
    // built-in, 1 user layouts, 2 system layouts.
    COpenPageDlg::SetSource(1);
    for (int i = 0; i < 3; ++i) COpenPageDlg::SourceFolder(i).clear();
    CSavePageDlg::Folder().clear();
    CNewPageDlg::SetSource(2);
    CExportPageDlg::SetSource(0);
    for (int i = 0; i < 2; ++i) CExportPageDlg::SourceFolder(i).clear();
    CNewPageDlg::RememberedChoice().clear();
    // User pages occupy 500 to 999, and both the entry and the user address are cleared, since
    // either one makes a number count as taken.
    for (int n = 500; n < 1000; ++n) {
      GetPageNoTable()->SetEntry(n, "", "");
      GetPageNoTable()->SetUserUrl(n, "");
    }
  }
  void TearDown() override {
    // The folder is found through the user id, so it has to go before the id is reset.
    fs::remove_all(Native(GetUserFolders()->GetUserFolder(TRUE)));
    GetUserFolders()->SetUserID("");
    m_resources.Unload();
  }
  static fs::path Native(const std::string& path) { return win::NativePath(path); }
  // Makes the folders on the way too, so a path such as Sub\Deep.qol also creates Sub. The
  // temporary stream closes at the end of the statement, so the file is complete when a dialog
  // lists it.
  static void Touch(const std::string& path) {
    fs::create_directories(Native(path).parent_path());
    std::ofstream(Native(path)) << "x";
  }
  // Null when the window is another kind of dialog. Callers use the result at once, so message
  // boxes, menus and other requests must be answered before this is called.
  static CPageFileDlg* Dialog(const win::ModalRequest& r) {
    return dynamic_cast<CPageFileDlg*>(CWnd::FromHandle(r.window));
  }
  static void SetName(CPageFileDlg* dlg, const char* name) {
    dlg->GetDlgItem(CPageFileDlg::kIdName)->SetWindowText(name);
  }
  // Sends the command whether or not OK is enabled, which lets a test press a disabled button.
  static void PressOk(CPageFileDlg* dlg) {
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  static BOOL Enabled(CPageFileDlg* dlg, int id) { return dlg->GetDlgItem(id)->IsWindowEnabled(); }

  CPageDlgApp app;
  CResourceLibrary m_resources;
};

// ---- Naming rules ----

TEST(PageFileNameTest, TypedNamesAreTrimmedAndKeptInTheFolderShown) {
  struct Case {
    std::string typed;
    bool ok;
    std::string name;
  } cases[] = {
      {"Morning", true, "Morning"},
      {"  Morning  ", true, "Morning"},
      {"盤中 看盤", true, "盤中 看盤"},
      {"", false, ""},
      {"   ", false, ""},
      {"a.b", false, "a.b"},
      {"a|b", false, "a|b"},
      {"..", false, ".."},
      {"..\\Other", false, "..\\Other"},
      {"sub/x", false, "sub/x"},
      {"C:x", false, "C:x"},
      {"<x>", false, "<x>"},
      {"say \"x\"", false, "say \"x\""},
      {std::string(259, 'a'), true, std::string(259, 'a')},
      {std::string(260, 'a'), false, std::string(260, 'a')},
  };
  for (const Case& c : cases) {
    // The trimmed text is handed out on refusal as well, so name alone does not tell whether it
    // may be used; the return value does. The length limit lies between 259, accepted, and 260,
    // refused.
    std::string name;
    EXPECT_EQ(CheckPageFileName(c.typed, name), c.ok) << c.typed;
    EXPECT_EQ(name, c.name) << c.typed;
  }
}

TEST(PageFileNameTest, AFolderLiesInsideItsRootWithoutRegardToCase) {
  struct Case {
    // R\User\Page2 begins with the text of the root but is a sibling, so the match has to end at a
    // separator. The root itself counts as inside, its parent does not.
    const char* folder;
    const char* root;
    bool inside;
  } cases[] = {
      {"R\\User\\Page", "R\\User\\Page", true},
      {"r\\user\\page\\Sub", "R\\User\\Page", true},
      {"R\\User\\Page2", "R\\User\\Page", false},
      {"R\\User", "R\\User\\Page", false},
      {"R\\User\\Favorite\\A", "R\\User\\Page", false},
      {"", "R\\User\\Page", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFolderInsideRoot(c.folder, c.root), c.inside) << c.folder;
}

TEST(PageFileNameTest, TheFreePageNumberIsTheLowestUntakenOneAnd999WhenNoneIsLeft) {
  CPageNoTable table;
  EXPECT_EQ(FindFreeUserPageNo(table), 500);
  table.SetEntry(500, "a.qop", "a");
  table.SetEntry(501, "b.qop", "b");
  EXPECT_EQ(FindFreeUserPageNo(table), 502);
  for (int n = 500; n < 1000; ++n) table.SetEntry(n, "x.qop", "x");
  // 999 comes back although it is taken too. A caller cannot read the result as proof that the
  // number is free, and the favourite dialog checks the number again when OK is pressed.
  EXPECT_EQ(FindFreeUserPageNo(table), 999);
  EXPECT_EQ(GetPathTitle("R\\Page\\Sub\\Morning.qop"), "Morning");
  EXPECT_EQ(BuildPageFilePath("R\\Page", "A", "qop"), "R\\Page\\A.qop");
}

// ---- The view-style button ----

TEST(DropDownIconButtonTest, TheArrowIsSevenByFourFromTheRightEdgeEvenOnANarrowButton) {
  qo_test::MemDc mem(12, 8);
  // Rows of 7, 5, 3 and 1 pixels centred on column 6. The widest spans columns 3 to 9 and leaves
  // two columns at the right edge of the 12 wide button.
  CDropDownIconButton::DrawArrow(&mem.dc, CRect(0, 0, 12, 8));
  EXPECT_EQ(mem.Picture(),
            "............\n"
            "...#######..\n"
            "....#####...\n"
            ".....###....\n"
            "......#.....\n"
            "............\n"
            "............\n"
            "............\n");
}

// Focus and colour changes leave the button to be painted again, so that the arrow follows the
// face.
TEST_F(PageFileDlgTest, TheViewStyleButtonRepaintsOnFocusAndColourChanges) {
  CRecordingWnd parent;
  ASSERT_TRUE(parent.CreateTop(0, 0, 200, 100));
  CDropDownIconButton button;
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 22, 26), &parent, 1108));
  auto pending = [&button] {
    CRect rc;
    return button.GetUpdateRect(&rc) && !rc.IsRectEmpty();
  };
  struct Step {
    const char* what;
    std::function<void()> run;
  } steps[] = {
      {"set focus", [&] { button.OnSetFocus(nullptr); }},
      {"colour change", [&] { button.OnSysColorChange(); }},
  };
  for (const Step& step : steps) {
    // The region is emptied before each step, so anything waiting afterwards was caused by that
    // step and not by creating the button or by the step before.
    button.ValidateRect(nullptr);
    ASSERT_FALSE(pending()) << step.what;
    step.run();
    EXPECT_TRUE(pending()) << step.what;
  }
  button.DestroyWindow();
  parent.DestroyWindow();
}

// ---- Saving under a name ----

TEST_F(PageFileDlgTest, ABadNameIsRefusedAndAGoodOneGivesThePathInTheFolderShown) {
  int boxes = 0;
  std::string refusal;
  win::CModalScript script([&](const win::ModalRequest& r) {
    // Refusal boxes open inside PressOk, while the dialog's own call to this script has not
    // returned, so the script is entered again and answers them here.
    if (r.kind == win::ModalKind::MessageBox) {
      ++boxes;
      refusal = r.text;
      return IDOK;
    }
    CPageFileDlg* dlg = Dialog(r);
    // A dot, a bar, the parent folder and a name one over the limit: four refusals, which is the
    // number of boxes counted at the end.
    for (const std::string& bad :
         {std::string("a.b"), std::string("x|y"), std::string(".."), std::string(260, 'n')}) {
      SetName(dlg, bad.c_str());
      PressOk(dlg);
      EXPECT_FALSE(dlg->IsEnded()) << bad;
    }
    EXPECT_EQ(refusal, win::LoadStringText(CPageFileDlg::kMsgBadName));
    SetName(dlg, "  Morning ");
    PressOk(dlg);
    return IDOK;
  });
  CSavePageDlg dlg(nullptr, "");
  EXPECT_EQ(qoDoModal(&dlg), IDOK);
  EXPECT_EQ(boxes, 4);
  EXPECT_EQ(dlg.GetPath(), GetUserFolders()->GetPageFolder() + "\\Morning.qop");
  EXPECT_FALSE(dlg.IsSystemPage());
  EXPECT_EQ(CSavePageDlg::Folder(), GetUserFolders()->GetPageFolder());
}

TEST_F(PageFileDlgTest, SavingOverAnExistingPageAsksAndNoKeepsTheDialogWithTheName) {
  const std::string existing = GetUserFolders()->GetPageFolder() + "\\Old.qop";
  Touch(existing);
  // Consumed from the front, one per question: the first OK meets No and the dialog stays, the
  // second meets Yes and it closes. The list must hold an answer for every question asked.
  std::vector<int> answers = {IDNO, IDYES};
  std::vector<std::string> questions;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      questions.push_back(r.text);
      const int a = answers.front();
      answers.erase(answers.begin());
      return a;
    }
    CPageFileDlg* dlg = Dialog(r);
    // The initial path names an existing file: its title is the name.
    std::string name;
    dlg->GetDlgItem(CPageFileDlg::kIdName)->GetWindowText(name);
    EXPECT_EQ(name, "Old");
    PressOk(dlg);
    EXPECT_FALSE(dlg->IsEnded());
    dlg->GetDlgItem(CPageFileDlg::kIdName)->GetWindowText(name);
    EXPECT_EQ(name, "Old");
    PressOk(dlg);
    return IDOK;
  });
  CSavePageDlg dlg(nullptr, existing);
  EXPECT_EQ(qoDoModal(&dlg), IDOK);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_NE(questions[0].find("Old"), std::string::npos);
  EXPECT_EQ(dlg.GetPath(), existing);
}

TEST_F(PageFileDlgTest, WithAFolderSelectedOkReadsOpenAndEntersTheFolder) {
  const std::string favourites = GetUserFolders()->GetFavoriteFolder();
  Touch(favourites + "\\Sub\\Deep.qol");
  Touch(favourites + "\\Top.qol");
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    CPageFileDlg* dlg = Dialog(r);
    CQOFolderListCtrl* list = dlg->GetList();
    const int sub = list->GetSpecifiedIndex("Sub");
    EXPECT_GE(sub, 0);
    list->SetSelectedIndex(sub, TRUE);
    std::string caption;
    dlg->GetDlgItem(IDOK)->GetWindowText(caption);
    EXPECT_EQ(caption, win::LoadStringText(CPageFileDlg::kStrOpenFolder));
    EXPECT_TRUE(Enabled(dlg, IDOK));
    // With a folder selected OK steps into it rather than finishing, so the dialog remains and the
    // list shows Sub.
    PressOk(dlg);
    EXPECT_FALSE(dlg->IsEnded());
    EXPECT_EQ(list->GetCurrentFolderName(), favourites + "\\Sub");
    // Picking a file puts its name in the field and gives the dialog's own caption back.
    list->SetSelectedIndex(list->GetSpecifiedIndex("Deep"), TRUE);
    dlg->GetDlgItem(IDOK)->GetWindowText(caption);
    EXPECT_EQ(caption, win::LoadStringText(43703));
    return IDCANCEL;
  });
  CAddFavoriteDlg dlg("Start", nullptr);
  EXPECT_EQ(qoDoModal(&dlg), IDCANCEL);
}

TEST_F(PageFileDlgTest, AFavouriteIsOfferedTheLowestFreeNumberAndCancelAtATakenOneStillCloses) {
  // With the whole range taken the offer falls back to 999, and a number the user picks, such as
  // 600, raises the question about replacing it.
  for (int n = 500; n < 1000; ++n) GetPageNoTable()->SetEntry(n, "x.qop", "x");
  std::vector<std::string> boxes;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      boxes.push_back(r.text);
      // The low four bits of the flags hold the button set. A plain notice has only OK; the
      // question about a taken number is answered with Cancel.
      return (r.flags & 0x0F) == MB_OK ? IDOK : IDCANCEL;
    }
    CPageFileDlg* dlg = Dialog(r);
    EXPECT_EQ(dlg->GetDlgItemInt(CPageFileDlg::kIdPageNoSpin), 999u);
    EXPECT_FALSE(Enabled(dlg, CPageFileDlg::kIdPageNoSpin));
    static_cast<CButton*>(dlg->GetDlgItem(CPageFileDlg::kIdPageNoCheck))->Click();
    EXPECT_TRUE(Enabled(dlg, CPageFileDlg::kIdPageNoSpin));
    // Outside 500-999 the dialog stays open before any naming step.
    dlg->SetDlgItemInt(CPageFileDlg::kIdPageNoSpin, 42);
    PressOk(dlg);
    EXPECT_FALSE(dlg->IsEnded());
    EXPECT_EQ(boxes.size(), 1u);  // the range notice
    EXPECT_EQ(boxes.back(), CQOSpinBox::FormatRangeNotice(500, 999, 0));
    dlg->SetDlgItemInt(CPageFileDlg::kIdPageNoSpin, 1200);
    PressOk(dlg);
    EXPECT_FALSE(dlg->IsEnded());
    EXPECT_EQ(boxes.size(), 2u);
    // The second range notice is dropped, so the list afterwards holds the notice for 42 and then
    // the question for 600.
    boxes.pop_back();
    dlg->SetDlgItemInt(CPageFileDlg::kIdPageNoSpin, 600);
    PressOk(dlg);
    return IDOK;
  });
  CAddFavoriteDlg dlg("News", nullptr);
  EXPECT_EQ(qoDoModal(&dlg), IDOK);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], win::LoadStringText(CPageFileDlg::kMsgPageNoTaken));
  // Cancel at the question gives up only the number: the favourite's path is still delivered, and
  // entry 600 keeps its former address.
  EXPECT_EQ(dlg.GetPath(), GetUserFolders()->GetFavoriteFolder() + "\\News.qol");
  std::string address, name;
  GetPageNoTable()->GetEntry(600, address, name);
  EXPECT_EQ(address, "x.qop");  // not booked
}

TEST_F(PageFileDlgTest, AFreeNumberIsBookedForTheFavouriteAndTheTableSaved) {
  const fs::path folder = fs::temp_directory_path() / ("qo_pageno_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // Booking a number saves the table, so it is pointed at a scratch folder first and PageNo.xml
  // lands there.
  GetPageNoTable()->SetFolder(folder.string());
  // A user address is enough to make 500 taken, which moves the offer on to 501.
  GetPageNoTable()->SetUserUrl(500, "R\\Taken.qop");
  win::CModalScript script([&](const win::ModalRequest& r) {
    CPageFileDlg* dlg = Dialog(r);
    EXPECT_EQ(dlg->GetDlgItemInt(CPageFileDlg::kIdPageNoSpin), 501u);
    static_cast<CButton*>(dlg->GetDlgItem(CPageFileDlg::kIdPageNoCheck))->Click();
    PressOk(dlg);
    return IDOK;
  });
  CAddFavoriteDlg dlg("News", nullptr);
  EXPECT_EQ(qoDoModal(&dlg), IDOK);
  std::string address, name;
  GetPageNoTable()->GetEntry(501, address, name);
  EXPECT_EQ(address, dlg.GetPath());
  EXPECT_TRUE(fs::exists(folder / "PageNo.xml"));
  GetPageNoTable()->SetUserUrl(500, "");
  GetPageNoTable()->SetUserUrl(501, "");
  GetPageNoTable()->SetFolder("");
  fs::remove_all(folder);
}

// ---- Opening ----

// The system parameter page asks for a page file: a favourite left as the source last time
// must not be what it gets.
TEST_F(PageFileDlgTest, OnlyPageFilesStartsOnThePageSourceWhateverWasLeft) {
  Touch(GetUserFolders()->GetPageFolder() + "\\A.qop");
  Touch(GetUserFolders()->GetFavoriteFolder() + "\\F.qol");
  // Favourites are left as the source; the second argument of the constructor, TRUE, has to win
  // over that.
  COpenPageDlg::SetSource(2);
  win::CModalScript script([&](const win::ModalRequest& r) {
    CPageFileDlg* dlg = Dialog(r);
    EXPECT_EQ(dlg->GetList()->GetRootFolder(), GetUserFolders()->GetPageFolder());
    EXPECT_LT(dlg->GetList()->GetSpecifiedIndex("F"), 0);
    dlg->GetList()->SetSelectedIndex(dlg->GetList()->GetSpecifiedIndex("A"), TRUE);
    PressOk(dlg);
    return IDOK;
  });
  COpenPageDlg dlg(nullptr, TRUE);
  EXPECT_EQ(qoDoModal(&dlg), IDOK);
  EXPECT_EQ(dlg.GetPath(), GetUserFolders()->GetPageFolder() + "\\A.qop");
}

TEST_F(PageFileDlgTest, ARememberedFolderOutsideTheRootStartsAtTheRoot) {
  Touch(GetUserFolders()->GetPageFolder() + "\\A.qop");
  // Slot 1 belongs to the page source, but the folder put there is the favourites' folder, outside
  // that source's root.
  COpenPageDlg::SourceFolder(1) = GetUserFolders()->GetFavoriteFolder();
  win::CModalScript script([&](const win::ModalRequest& r) {
    CPageFileDlg* dlg = Dialog(r);
    EXPECT_EQ(dlg->GetList()->GetCurrentFolderName(), GetUserFolders()->GetPageFolder());
    EXPECT_FALSE(Enabled(dlg, IDOK));  // nothing selected
    PressOk(dlg);
    EXPECT_FALSE(dlg->IsEnded());
    dlg->GetList()->SetSelectedIndex(dlg->GetList()->GetSpecifiedIndex("A"), TRUE);
    dlg->GetList()->SendNotify(QOFL_NOTIFY_OPEN, 0);  // double click
    EXPECT_TRUE(dlg->IsEnded());
    return IDOK;
  });
  COpenPageDlg dlg(nullptr, FALSE);
  EXPECT_EQ(qoDoModal(&dlg), IDOK);
  EXPECT_EQ(dlg.GetPath(), GetUserFolders()->GetPageFolder() + "\\A.qop");
  EXPECT_EQ(COpenPageDlg::SourceFolder(1), GetUserFolders()->GetPageFolder());
}

TEST_F(PageFileDlgTest, TheRecentSourceAllowsNoFolderWorkAndAltIGoesRoundTheSources) {
  Touch(GetUserFolders()->GetRecentFolder() + "\\Last.qol");
  win::CModalScript script([&](const win::ModalRequest& r) {
    CPageFileDlg* dlg = Dialog(r);
    MSG altI{};
    altI.hwnd = dlg->m_hWnd;
    altI.message = WM_SYSKEYDOWN;
    altI.wParam = 'I';
    // Each press advances one source and wraps after the last: 1 to 2, then 2 to 0. TRUE says that
    // the key was consumed and goes no further.
    EXPECT_TRUE(dlg->PreTranslateMessage(&altI));
    EXPECT_TRUE(dlg->PreTranslateMessage(&altI));
    EXPECT_EQ(COpenPageDlg::GetSource(), 0);
    EXPECT_EQ(dlg->GetList()->GetRootFolder(), GetUserFolders()->GetRecentFolder());
    // An item is selected first, so the disabled buttons below come from the source and not from a
    // missing selection.
    dlg->GetList()->SetSelectedIndex(0, TRUE);
    EXPECT_FALSE(Enabled(dlg, CPageFileDlg::kIdUp));
    EXPECT_FALSE(Enabled(dlg, CPageFileDlg::kIdNewFolder));
    EXPECT_FALSE(Enabled(dlg, CPageFileDlg::kIdRename));
    EXPECT_TRUE(Enabled(dlg, CPageFileDlg::kIdDelete));
    return IDOK;
  });
  COpenPageDlg dlg(nullptr, FALSE);
  EXPECT_EQ(qoDoModal(&dlg), IDOK);
  EXPECT_EQ(dlg.GetPath(), GetUserFolders()->GetRecentFolder() + "\\Last.qol");
}

TEST_F(PageFileDlgTest, TheViewStyleIsSharedThroughTheSettings) {
  CPageFileDlg::WriteDisplayStyle(0);
  win::CModalScript script([&](const win::ModalRequest& r) {
    // The view-style button opens a menu; its request arrives here, and the returned command
    // stands for the item the user picks.
    if (r.kind == win::ModalKind::PopupMenu) return static_cast<int>(CPageFileDlg::kCmdStyleDetail);
    CPageFileDlg* dlg = Dialog(r);
    EXPECT_EQ(dlg->GetList()->GetDispStyle(), QOFL_DISP_LIST);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(dlg->GetViewStyleId(), BN_CLICKED), 0);
    EXPECT_EQ(dlg->GetList()->GetDispStyle(), QOFL_DISP_DETAIL);
    return IDCANCEL;
  });
  COpenPageDlg open(nullptr, FALSE);
  qoDoModal(&open);
  // The style is written when it is picked, so it holds even though the dialog was cancelled.
  EXPECT_EQ(CPageFileDlg::ReadDisplayStyle(), 1);
  CPageFileDlg::WriteDisplayStyle(0);
}

// ---- Page list ----

TEST(PageListDlgTest, TheRemoveButtonFollowsTheRowTheKeyMovesTo) {
  // The row is worked out from the key, the selected row and the count, and held within the list:
  // up from 0 stays 0, down from 499 of 500 stays 499. Home is not predicted and leaves row 7.
  struct Case {
    UINT key;
    int selected, count, row;
  } cases[] = {
      {VK_UP, 0, 500, 0},       {VK_UP, 7, 500, 6},   {VK_DOWN, 7, 500, 8},
      {VK_DOWN, 499, 500, 499}, {VK_HOME, 7, 500, 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CPageListDlg::PredictKeyRow(c.key, c.selected, c.count), c.row) << c.key;
}

TEST_F(PageFileDlgTest, ReservedNumbersShowNoNameUnlessTheExtendedModeIsOn) {
  GetPageNoTable()->SetEntry(891, "m.qop", "Module");
  GetPageNoTable()->SetEntry(500, "a.qop", "First");
  for (int extended : {0, 1}) {
    app.m_nExtended = extended;
    win::CModalScript script([&](const win::ModalRequest& r) {
      auto* dlg = dynamic_cast<CPageListDlg*>(CWnd::FromHandle(r.window));
      // There is a row for each number from 500 to 999, so number 891 sits in row 891 - 500 = 391.
      EXPECT_EQ(dlg->GetList().GetItemCount(), 500);
      EXPECT_EQ(dlg->GetList().GetItemText(0, 1), "First");
      EXPECT_EQ(dlg->GetList().GetItemText(391, 1), extended ? "Module" : "");
      // A reserved page whose name is not shown is left out of the count as well: 1 in the normal
      // mode, 2 in the extended mode.
      EXPECT_EQ(dlg->GetAssignedCount(), extended ? 2 : 1);
      EXPECT_TRUE(dlg->GetDlgItem(CPageListDlg::kIdRemove)->IsWindowEnabled());
      return IDCANCEL;
    });
    CPageListDlg dlg(nullptr);
    EXPECT_EQ(qoDoModal(&dlg), IDCANCEL);
  }
}

// The page number list follows the same flag, not the product mode.
TEST_F(PageFileDlgTest, PageNumberListShowsReservedNamesOnlyInTheExtendedMode) {
  GetPageNoTable()->SetEntry(891, "m.qop", "Module");
  struct Case {
    int extended;
    int product;
    const char* cell;
  } cases[] = {
      {0, 0, "<td>891</td><td>&nbsp;</td>"},
      {0, 1, "<td>891</td><td>&nbsp;</td>"},
      {1, 0, "<td>891</td><td>Module</td>"},
  };
  for (const Case& c : cases) {
    app.m_nExtended = c.extended;
    app.m_nProduct = c.product;
    win::CModalScript script([&](const win::ModalRequest& r) {
      auto* dlg = dynamic_cast<CPageNoListDlg*>(CWnd::FromHandle(r.window));
      if (!dlg) {
        ADD_FAILURE() << "not the page number list";
        return IDCANCEL;
      }
      EXPECT_NE(dlg->GetHtml().find(c.cell), std::string::npos) << c.extended << c.product;
      return IDCANCEL;
    });
    CPageNoListDlg dlg(nullptr);
    EXPECT_EQ(qoDoModal(&dlg), IDCANCEL);
  }
}

TEST_F(PageFileDlgTest, AssigningReplacesAPageAndRemovingClearsEverySelectedRow) {
  const std::string pages = GetUserFolders()->GetPageFolder();
  Touch(pages + "\\New.qop");
  GetPageNoTable()->SetUserUrl(502, pages + "\\Old.qop");
  GetPageNoTable()->SetUserUrl(503, pages + "\\Other.qop");
  win::CModalScript script([&](const win::ModalRequest& r) {
    // Assigning opens the page dialog on top of the list, so this script is entered a second time
    // and tells the two apart by type.
    if (auto* open = dynamic_cast<COpenPageDlg*>(CWnd::FromHandle(r.window))) {
      open->GetList()->SetSelectedIndex(open->GetList()->GetSpecifiedIndex("New"), TRUE);
      return IDOK;
    }
    auto* dlg = dynamic_cast<CPageListDlg*>(CWnd::FromHandle(r.window));
    CListCtrl& list = dlg->GetList();
    EXPECT_EQ(dlg->GetAssignedCount(), 2);
    // Row 0 is deselected, leaving row 2, number 502, as the one that receives the page.
    list.SetItemState(0, 0, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CPageListDlg::kIdAssign, BN_CLICKED), 0);
    EXPECT_EQ(list.GetItemText(2, 1), "New");
    EXPECT_EQ(dlg->GetAssignedCount(), 3);  // a replaced page still counts
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CPageListDlg::kIdRemove, BN_CLICKED), 0);
    EXPECT_EQ(list.GetItemText(2, 1), "");
    EXPECT_EQ(list.GetItemText(3, 1), "");
    // The count is a running tally: 2 at the start, 3 after the assignment, less the two removed
    // rows gives 1. The remove button goes by the selected rows, which hold no page now.
    EXPECT_EQ(dlg->GetAssignedCount(), 1);
    EXPECT_TRUE(dlg->IsModified());
    EXPECT_FALSE(dlg->GetDlgItem(CPageListDlg::kIdRemove)->IsWindowEnabled());
    return IDCANCEL;
  });
  CPageListDlg dlg(nullptr);
  EXPECT_EQ(qoDoModal(&dlg), IDCANCEL);
  std::string address, name;
  // The dialog ended with Cancel and the entries are still gone: changes go straight to the table,
  // and Cancel does not bring them back.
  EXPECT_FALSE(GetPageNoTable()->GetEntry(502, address, name));
  EXPECT_FALSE(GetPageNoTable()->GetEntry(503, address, name));
}

// OK writes "\PageNo.xml" only after a change; Cancel keeps the file as it was. Every run opens
// at the size the last one closed with.
TEST_F(PageFileDlgTest, OkSavesTheNumbersOnlyAfterAChangeAndTheSizeComesBack) {
  const fs::path folder = fs::temp_directory_path() / ("qo_pagelist_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  GetPageNoTable()->SetFolder(folder.string());
  struct Case {
    const char* name;
    bool change;
    int end;
    bool saved;
  } cases[] = {{"change, cancel", true, IDCANCEL, false},
               {"no change, ok", false, IDOK, false},
               {"change, ok", true, IDOK, true}};
  CSize last;
  int run = 0;
  for (const Case& c : cases) {
    // The run before may have taken 502 and 503 out of the table and left a file, so both are set
    // up again; otherwise the outcome would depend on the order of the cases.
    fs::remove(folder / "PageNo.xml");
    GetPageNoTable()->SetUserUrl(502, "R\\Old.qop");
    GetPageNoTable()->SetUserUrl(503, "R\\Other.qop");
    GetPageNoTable()->SetUserUrl(504, "R\\Keep.qop");
    // A different size in each run, 520, 540 and 560 wide, so that the match with the last one
    // cannot be a fixed default.
    const CSize size(520 + 20 * run++, 420);
    win::CModalScript script([&](const win::ModalRequest& r) {
      auto* dlg = dynamic_cast<CPageListDlg*>(CWnd::FromHandle(r.window));
      CRect rc;
      dlg->GetWindowRect(&rc);
      if (last.cx) EXPECT_EQ(rc.Size(), last) << c.name;
      dlg->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
      if (c.change) {
        CListCtrl& list = dlg->GetList();
        list.SetItemState(0, 0, LVIS_SELECTED);
        list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CPageListDlg::kIdRemove, BN_CLICKED), 0);
      }
      dlg->SendMessage(WM_COMMAND, MAKEWPARAM(c.end, BN_CLICKED), 0);
      return c.end;
    });
    CPageListDlg dlg(nullptr);
    EXPECT_EQ(qoDoModal(&dlg), c.end) << c.name;
    last = size;
    EXPECT_EQ(fs::exists(folder / "PageNo.xml"), c.saved) << c.name;
    if (c.saved) {
      std::ifstream in(folder / "PageNo.xml");
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      // Only 504 was outside the selection, rows 2 and 3, so its address must be the one left in
      // the file.
      EXPECT_NE(text.find("Keep.qop"), std::string::npos);
      EXPECT_EQ(text.find("Old.qop"), std::string::npos);
      EXPECT_EQ(text.find("Other.qop"), std::string::npos);
    }
  }
  for (int n : {502, 503, 504}) GetPageNoTable()->SetUserUrl(n, "");
  GetPageNoTable()->SetFolder("");
  fs::remove_all(folder);
}

// ---- New page ----

TEST_F(PageFileDlgTest, TheFirstNewPageShowsTheSystemLayoutsAndOkGivesTheChosenOne) {
  CNewPageDlg::RememberedChoice() = "Blank";  // in no list: cleared
  // Only ids with a text in the resources count as layouts, so the expected number follows the
  // string table and not the width of the range.
  int systemLayouts = 0;
  for (UINT id = CLayoutListCtrl::kFirstSystemLayout; id <= CLayoutListCtrl::kLastSystemLayout;
       ++id)
    systemLayouts += win::LoadStringText(id).empty() ? 0 : 1;
  ASSERT_GT(systemLayouts, 0);
  std::string first;
  win::CModalScript script([&](const win::ModalRequest& r) {
    auto* dlg = dynamic_cast<CNewPageDlg*>(CWnd::FromHandle(r.window));
    EXPECT_EQ(dlg->GetList().GetMode(), CLayoutListCtrl::kModeSystem);
    EXPECT_EQ(dlg->GetList().GetItemCount(), systemLayouts);
    EXPECT_TRUE(CNewPageDlg::RememberedChoice().empty());
    EXPECT_FALSE(dlg->GetDlgItem(IDOK)->IsWindowEnabled());
    // The low word of the answer is the button id; the high word only says that there is one. With
    // nothing selected, Enter leads to the blank page.
    EXPECT_EQ(dlg->GetDefID() & 0xFFFF, static_cast<DWORD>(CNewPageDlg::kIdBlank));
    dlg->GetList().SetSelectedIndex(0, TRUE);
    EXPECT_TRUE(dlg->GetDlgItem(IDOK)->IsWindowEnabled());
    // Read while the dialog is open: the record is reached through the list, and the copied path
    // is compared after the dialog has closed.
    first = dlg->GetList().GetItemRecord(0)->m_strPath;
    return IDOK;
  });
  CNewPageDlg dlg(nullptr);
  EXPECT_EQ(qoDoModal(&dlg), IDOK);
  EXPECT_EQ(dlg.GetResult(), first);
  EXPECT_EQ(CNewPageDlg::RememberedChoice(), first);
}

TEST_F(PageFileDlgTest, BuiltInKindsFollowTheProductModeAndOneClosesTheDialogForItsWizard) {
  for (int mode : {0, 1, 2, 3}) {
    int kinds = 0;
    for (int n = 1; n <= 16; ++n) kinds += CNewPageDlg::IsKindOffered(n, mode) ? 1 : 0;
    // Kinds 1 to 15 are offered in modes 1 and 2; modes 0 and 3 offer one fewer, and 16 is in
    // none.
    EXPECT_EQ(kinds, mode == 1 || mode == 2 ? 15 : 14) << mode;
    EXPECT_FALSE(CNewPageDlg::IsKindOffered(16, mode));
  }
  CRecordingWnd parent("parent");
  ASSERT_TRUE(parent.CreateTop(0, 0, 100, 100));
  CNewPageDlg::SetSource(0);
  win::CModalScript script([&](const win::ModalRequest& r) {
    auto* dlg = dynamic_cast<CNewPageDlg*>(CWnd::FromHandle(r.window));
    EXPECT_EQ(dlg->GetList().GetItemCount(), 14);
    EXPECT_EQ(dlg->GetList().GetSelectedIndex(), 0);
    // Rows count from 0 and kinds from 1. In mode 0 the kind left out comes later than the third,
    // so row 2 still is kind 3.
    const int third = 2;  // kind 3
    dlg->GetList().SetSelectedIndex(third, TRUE);
    dlg->GetList().SendNotify(QOFL_NOTIFY_OPEN, 0);
    EXPECT_TRUE(dlg->IsEnded());
    return IDOK;
  });
  CNewPageDlg dlg(&parent);
  // A chosen kind does not end with OK: the dialog closes with Cancel and tells the parent the
  // kind in a message. The IDOK from the script comes after that end and changes nothing.
  EXPECT_EQ(qoDoModal(&dlg), IDCANCEL);
  const RecordedMsg* sent = parent.Last(CNewPageDlg::kMsgNewPageKind);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->wParam, 3u);
  EXPECT_EQ(sent->lParam, 0);
  parent.DestroyWindow();
}

TEST_F(PageFileDlgTest, AltIGoesFromSystemToBuiltInToUserLayoutsAndTheBlankPageEndsWithOk) {
  Touch(GetUserFolders()->GetLayoutFolder() + "\\Mine.qoa");
  win::CModalScript script([&](const win::ModalRequest& r) {
    auto* dlg = dynamic_cast<CNewPageDlg*>(CWnd::FromHandle(r.window));
    MSG altI{};
    altI.hwnd = dlg->m_hWnd;
    altI.message = WM_SYSKEYDOWN;
    altI.wParam = 'I';
    // From source 2, left by SetUp, the key wraps to 0 and then goes on to 1.
    dlg->PreTranslateMessage(&altI);
    EXPECT_EQ(CNewPageDlg::GetSource(), 0);
    dlg->PreTranslateMessage(&altI);
    EXPECT_EQ(CNewPageDlg::GetSource(), 1);
    EXPECT_EQ(dlg->GetList().GetMode(), CLayoutListCtrl::kModeUser);
    EXPECT_EQ(dlg->GetList().GetSpecifiedIndex("Mine"), 0);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CNewPageDlg::kIdBlank, BN_CLICKED), 0);
    return IDOK;
  });
  CNewPageDlg dlg(nullptr);
  EXPECT_EQ(qoDoModal(&dlg), IDOK);
  EXPECT_TRUE(dlg.IsBlankPage());
  // This word is a marker and not a path; the test of the first new page shows that no list entry
  // matches it.
  EXPECT_EQ(dlg.GetResult(), "Blank");
}

// ---- Common pages ----

TEST_F(PageFileDlgTest, TheCommonPageDialogAddsAPageTwiceUnderTwoNamesAndGivesThePairsBack) {
  const std::string pages = GetUserFolders()->GetPageFolder();
  Touch(pages + "\\Morning.qop");
  Touch(pages + "\\note.txt");
  // Twenty slots, matched by index between the two vectors. Slot 1 has a name but no address and
  // is skipped, so one entry is listed.
  std::vector<std::string> urls(20), names(20);
  urls[0] = "R\\Old.qop";
  names[0] = "Old";
  names[1] = "NoAddress";
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) return IDOK;
    auto* dlg = dynamic_cast<CCommonPageDlg*>(CWnd::FromHandle(r.window));
    EXPECT_EQ(dlg->GetCommonList().GetCount(), 1);
    EXPECT_EQ(dlg->GetTreeRows().size(), 1u);  // the page file only
    EXPECT_FALSE(dlg->GetDlgItem(CCommonPageDlg::kIdAdd)->IsWindowEnabled());
    // The move, rename and remove buttons carry their tips.
    std::string tip;
    dlg->GetToolTip().GetText(tip, dlg->GetDlgItem(CCommonPageDlg::kIdRemove));
    EXPECT_EQ(tip, win::LoadStringText(43618));
    EXPECT_EQ(dlg->GetToolTip().GetToolCount(), 4);
    dlg->GetPageTree().SetCurSel(0);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CCommonPageDlg::kIdPageTree, LBN_SELCHANGE), 0);
    EXPECT_TRUE(dlg->GetDlgItem(CCommonPageDlg::kIdAdd)->IsWindowEnabled());
    // The second time the name is taken, so it gets (1) appended; the address may occur twice.
    for (int i = 0; i < 2; ++i)
      dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CCommonPageDlg::kIdAdd, BN_CLICKED), 0);
    EXPECT_EQ(dlg->GetCommonList().GetCount(), 3);
    return IDOK;
  });
  CCommonPageDlg dlg(urls, names, nullptr);
  EXPECT_EQ(qoDoModal(&dlg), IDOK);
  // Only used entries come back, without the unused slots, so the results are shorter than the
  // twenty passed in, and the two vectors still match by index.
  EXPECT_EQ(dlg.GetResultNames(), (std::vector<std::string>{"Old", "Morning", "Morning(1)"}));
  EXPECT_EQ(dlg.GetUrls(), (std::vector<std::string>{"R\\Old.qop", pages + "\\Morning.qop",
                                                     pages + "\\Morning.qop"}));
}

// A refused name keeps the editing going; Escape ends only the editing; Enter takes a good name.
TEST_F(PageFileDlgTest, RenamingACommonPageRefusesEmptyAndTakenNamesAndEscapeKeepsTheDialog) {
  std::vector<std::string> urls(20), names(20);
  urls[0] = "R\\A.qop";
  names[0] = "A";
  urls[1] = "R\\B.qop";
  names[1] = "B";
  std::vector<std::string> messages;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      messages.push_back(r.text);
      return IDOK;
    }
    auto* dlg = dynamic_cast<CCommonPageDlg*>(CWnd::FromHandle(r.window));
    auto command = [dlg](int id) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
    dlg->GetCommonList().SetCurSel(1);
    command(CCommonPageDlg::kIdRename);
    EXPECT_TRUE(dlg->IsRenaming());
    // Row 1 is B. Unlike in the arrange dialog, case does not count here, so "a" collides with A,
    // and the unchanged own name B is refused too.
    for (const char* text : {"  ", "a", "B"}) {
      dlg->GetNameEdit().SetWindowText(text);
      // OK means two things: while a name is edited it ends the editing, and only otherwise does
      // it close the dialog.
      command(IDOK);  // Enter ends the editing
      EXPECT_TRUE(dlg->IsRenaming()) << text;
      EXPECT_FALSE(dlg->IsEnded()) << text;
    }
    command(IDCANCEL);  // Escape
    EXPECT_FALSE(dlg->IsRenaming());
    EXPECT_FALSE(dlg->IsEnded());
    // Another button while editing drops the editing: the name goes nowhere.
    command(CCommonPageDlg::kIdRename);
    // The renaming is dropped but the move is done: B goes to the top, so row 1, selected next, is
    // A, and A is the one that becomes Fresh.
    command(CCommonPageDlg::kIdUp);
    EXPECT_FALSE(dlg->IsRenaming());
    dlg->GetCommonList().SetCurSel(1);
    command(CCommonPageDlg::kIdRename);
    dlg->GetNameEdit().SetWindowText(" Fresh ");
    command(IDOK);
    EXPECT_FALSE(dlg->IsRenaming());
    command(IDOK);
    return IDOK;
  });
  CCommonPageDlg dlg(urls, names, nullptr);
  EXPECT_EQ(qoDoModal(&dlg), IDOK);
  EXPECT_EQ(messages,
            (std::vector<std::string>{win::LoadStringText(63511), win::LoadStringText(63512),
                                      win::LoadStringText(63512)}));
  EXPECT_EQ(dlg.GetResultNames(), (std::vector<std::string>{"B", "Fresh"}));
  EXPECT_EQ(dlg.GetUrls(), (std::vector<std::string>{"R\\B.qop", "R\\A.qop"}));
}

// ---- Export ----

TEST_F(PageFileDlgTest, ExportNeedsASelectionAndACancelledFileDialogKeepsTheDialogOpen) {
  const std::string pages = GetUserFolders()->GetPageFolder();
  Touch(pages + "\\A.qop");
  Touch(pages + "\\Sub\\B.qop");
  // Three levels that do not exist yet are made before the file dialog opens.
  const std::string exportFolder = GetUserFolders()->GetUserFolder(TRUE) + "\\Out\\One\\Two";
  const std::string target =
      Native(GetUserFolders()->GetUserFolder(TRUE) + "\\Out\\Pages.qoo").string();
  int fileDialogs = 0;
  CExportPageDlg* running = nullptr;
  win::CModalScript script([&](const win::ModalRequest& r) {
    // Of the two requests here, only the file dialog comes with a path to fill in. The folder must
    // exist at this point, even on the first, cancelled attempt.
    if (r.path) {  // the save-file dialog
      ++fileDialogs;
      EXPECT_TRUE(fs::is_directory(Native(exportFolder)));
      if (fileDialogs == 1) return IDCANCEL;
      *r.path = target;
      return IDOK;
    }
    running = dynamic_cast<CExportPageDlg*>(CWnd::FromHandle(r.window));
    CExportPageListCtrl& list = running->GetList();
    EXPECT_FALSE(running->GetDlgItem(IDOK)->IsWindowEnabled());
    // The command is sent past the disabled button to show that the handler checks the selection
    // itself.
    running->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(fileDialogs, 0);  // nothing selected: no file dialog
    list.SetSelectedIndex(list.GetSpecifiedIndex("Sub"), TRUE);
    EXPECT_TRUE(running->GetDlgItem(IDOK)->IsWindowEnabled());
    running->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(running->IsEnded());
    EXPECT_EQ(list.GetSelectedIndices().size(), 1u);
    // Renaming in place is refused here.
    EXPECT_FALSE(list.DoUIRenameItem(list.GetSelectedIndex()));
    running->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return IDOK;
  });
  CExportPageDlg dlg(nullptr, exportFolder);
  EXPECT_EQ(qoDoModal(&dlg), IDOK);
  EXPECT_EQ(fileDialogs, 2);
  // A selected folder is given as the folder itself; B.qop inside it is not listed apart.
  EXPECT_EQ(dlg.GetSelectedPaths(), std::vector<std::string>{pages + "\\Sub"});
  EXPECT_EQ(dlg.GetTargetPath(), target);
  // The export folder follows the file that was chosen, in Out, and no longer the one passed in,
  // Out\One\Two. It keeps its final slash.
  EXPECT_EQ(dlg.GetExportFolder(), target.substr(0, target.find_last_of('/') + 1));
}

TEST_F(PageFileDlgTest, EscapeInTheExportListCancelsTheDialog) {
  Touch(GetUserFolders()->GetPageFolder() + "\\A.qop");
  win::CModalScript script([&](const win::ModalRequest& r) {
    auto* dlg = dynamic_cast<CExportPageDlg*>(CWnd::FromHandle(r.window));
    // SendInput delivers to the window with the focus, so the list must have it: Escape then
    // starts at the list and not at the dialog.
    dlg->GetList().SetFocus();
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = VK_ESCAPE;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
    return 12345;  // unused: the key ended the dialog
  });
  CExportPageDlg dlg(nullptr, "");
  EXPECT_EQ(qoDoModal(&dlg), IDCANCEL);
}

// The user's and the system's lists side by side; the checked ones' identifiers leave in row
// order once the file is chosen, and a cancelled file dialog keeps the dialog open.
TEST_F(PageFileDlgTest, SymbolListExportMarksSystemListsAndGivesTheCheckedIdentifiers) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("qo_exportdsl"));
  CQOSymbolListMgr* lists = hub->GetSymbolListMgr();
  ASSERT_NE(lists, nullptr);
  // The user's own list. A system list must exist beside it, and the loop below finds that one by
  // its name with the system mark appended.
  ASSERT_TRUE(lists->AddSymbolList("Tech", LIST_TYPE_USER, "Tech", "2330.TW", 1));
  const std::string folder = GetUserFolders()->GetUserFolder(TRUE) + "\\Lists\\Out";
  const std::string target = Native(folder + "\\mine.dsl").string();
  int fileDialogs = 0;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.path) {
      EXPECT_TRUE(fs::is_directory(Native(folder)));
      if (++fileDialogs == 1) return IDCANCEL;
      *r.path = target;
      return IDOK;
    }
    auto* dlg = dynamic_cast<CExportSymbolListDlg*>(CWnd::FromHandle(r.window));
    CListCtrl& list = dlg->GetList();
    int system = -1, tech = -1;
    for (int i = 0; i < list.GetItemCount(); ++i) {
      if (list.GetItemText(i, 0) == std::string("台股") + win::LoadStringText(59382)) system = i;
      if (list.GetItemText(i, 0) == "Tech") tech = i;
    }
    EXPECT_GE(system, 0);
    EXPECT_GE(tech, 0);
    CWnd* ok = dlg->GetDlgItem(IDOK);
    EXPECT_FALSE(ok->IsWindowEnabled());
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CExportSymbolListDlg::kIdCheckAll, BN_CLICKED), 0);
    EXPECT_TRUE(ok->IsWindowEnabled());
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CExportSymbolListDlg::kIdClearAll, BN_CLICKED), 0);
    EXPECT_FALSE(ok->IsWindowEnabled());
    // The user checks the two lists with the space key.
    for (int row : {tech, system}) {
      // The space key acts on the focused row, so the focus is moved first. The result must come
      // in row order, whatever the order of checking here.
      list.SetItemState(row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
      list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    }
    EXPECT_TRUE(ok->IsWindowEnabled());
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(dlg->IsEnded());
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return IDOK;
  });
  CExportSymbolListDlg dlg(nullptr, folder);
  EXPECT_EQ(qoDoModal(&dlg), IDOK);
  EXPECT_EQ(fileDialogs, 2);
  std::vector<std::string> expected;
  // The expected identifiers are gathered by walking the manager's lists, which does not depend on
  // the order of checking.
  for (int i = 0; i < lists->GetQOSymbolListCount(1); ++i) {
    QOSymbolListInfo info{};
    lists->GetQOSymbolListInfo(i, &info, 1);
    if (std::string(info.szID) == "Tech" || lists->IsSystemList(info.szID, 1))
      expected.push_back(info.szID);
  }
  EXPECT_EQ(dlg.GetSelectedIDs(), expected);
  EXPECT_EQ(dlg.GetFileName(), "mine.dsl");
  // The folder ends in a separator, so the two parts join without one.
  EXPECT_EQ(dlg.GetExportFolder() + dlg.GetFileName(), target);
  hub.Stop();
}

TEST(CreateFolderPathTest, DoubleSlashesReadAsOneSeparator) {
  const fs::path base = fs::temp_directory_path() / ("qo_cfp_" + std::to_string(::getpid()));
  fs::remove_all(base);
  // Neither level exists yet, and the doubled slashes must not get in the way of making both.
  CreateFolderPath(base.string() + "//x//y");
  EXPECT_TRUE(fs::is_directory(base / "x" / "y"));
  fs::remove_all(base);
}

}  // namespace
