// The auto-play list manager: choosing the list a frame plays, deleting after the question.

#include <gtest/gtest.h>

#include <filesystem>

#include "qo/document/AutoPlayList.h"
#include "qo/pane/AutoPlayListDlg.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "win/Module.h"
#include "win/ModalHook.h"
#include "win/Wnd.h"

namespace {

CWnd* APDlgItem(HWND dialog, int id) { return CWnd::FromHandle(::GetDlgItem(dialog, id)); }

std::unique_ptr<CAutoPlayList> APDlgList(const std::string& name) {
  auto list = std::make_unique<CAutoPlayList>();
  list->m_strName = name;
  list->m_strID = NewGuidText();
  list->AddItem({"p", "page://" + name, 5});
  return list;
}

class AutoPlayListDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = (QoTestScratch() / "autoplay-dialog").string();
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    m_set.Add(APDlgList("first"));
    m_set.Add(APDlgList("second"));
    m_set.SetSelection(2, 0);
  }
  // Selects a row as the user would.
  static void Select(HWND dialog, int row) {
    auto* list = static_cast<CListCtrl*>(APDlgItem(dialog, CAutoPlayListDlg::kList));
    CRect rect;
    list->GetItemRect(row, &rect, LVIR_BOUNDS);
    const CPoint at = rect.CenterPoint();
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }

  std::string m_folder;
  CAutoPlayListSet m_set;
};

TEST_F(AutoPlayListDlgTest, OkChoosesTheSelectedListForItsFrameOnly) {
  win::CModalScript script([](const win::ModalRequest& r) {
    EXPECT_FALSE(APDlgItem(r.window, IDOK)->IsWindowEnabled()) << "nothing chosen yet";
    EXPECT_FALSE(APDlgItem(r.window, CAutoPlayListDlg::kDelete)->IsWindowEnabled());
    Select(r.window, 1);
    EXPECT_TRUE(APDlgItem(r.window, IDOK)->IsWindowEnabled());
    return IDOK;
  });
  CAutoPlayListDlg dlg(&m_set, 1, m_folder, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(m_set.GetSelection(1), 1);
  EXPECT_EQ(m_set.GetSelection(2), 0) << "another frame keeps its choice";
}

TEST_F(AutoPlayListDlgTest, DeletingAsksAndSavesTheSetAtOnce) {
  std::vector<int> answers = {IDNO, IDYES};
  size_t asked = 0;
  std::vector<int> counts;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      EXPECT_TRUE(r.flags & MB_ICONEXCLAMATION);
      return answers[asked++];
    }
    for (int i = 0; i < 2; ++i) {
      Select(r.window, 0);
      CWnd::FromHandle(r.window)->SendMessage(WM_COMMAND,
                                              MAKEWPARAM(CAutoPlayListDlg::kDelete, BN_CLICKED), 0);
      counts.push_back(
          static_cast<CListCtrl*>(APDlgItem(r.window, CAutoPlayListDlg::kList))->GetItemCount());
    }
    return IDCANCEL;
  });
  CAutoPlayListDlg dlg(&m_set, 1, m_folder, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(asked, 2u);
  EXPECT_EQ(counts, (std::vector<int>{2, 1})) << "no keeps the list, yes deletes it";
  ASSERT_EQ(m_set.GetCount(), 1);
  CAutoPlayListSet saved;
  ASSERT_TRUE(LoadAutoPlayList(&saved, m_folder));
  ASSERT_EQ(saved.GetCount(), 1);
  std::string name, id;
  saved.GetNameAndID(0, name, id);
  EXPECT_EQ(name, "second");
}

TEST_F(AutoPlayListDlgTest, WithoutListsOnlyAddIsEnabled) {
  m_set.RemoveAll();
  std::vector<bool> enabled;
  win::CModalScript script([&](const win::ModalRequest& r) {
    for (int id : {CAutoPlayListDlg::kAdd, CAutoPlayListDlg::kModify, CAutoPlayListDlg::kDelete,
                   CAutoPlayListDlg::kRename, IDOK})
      enabled.push_back(APDlgItem(r.window, id)->IsWindowEnabled());
    return IDCANCEL;
  });
  CAutoPlayListDlg dlg(&m_set, 1, m_folder, nullptr);
  dlg.DoModal();
  EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(AutoPlayListDlgTest, RenameKeepsTheOldNameUnlessTheNewOneIsAPlainFreeName) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  const struct {
    const char* typed;
    const char* kept;
    UINT message;  // 0: none of ours (the name check may tell its own)
  } cases[] = {
      {"second", "first", 35079}, {"a.b", "first", 0}, {"a b", "first", 35071},
      {"a/b", "first", 0},        {"", "first", 0},    {"Renamed", "Renamed", 0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> boxes;
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) {
        boxes.push_back(r.text);
        return IDOK;
      }
      Select(r.window, 0);
      auto& dlg = *static_cast<CAutoPlayListDlg*>(CWnd::FromHandle(r.window));
      // Alt+R renames while a list is selected.
      MSG key{};
      key.hwnd = r.window;
      key.message = WM_SYSKEYDOWN;
      key.wParam = 'R';
      EXPECT_TRUE(static_cast<CWnd&>(dlg).PreTranslateMessage(&key));
      CEdit* edit = dlg.GetLabelEdit();
      EXPECT_NE(edit, nullptr) << c.typed;
      if (!edit) return IDCANCEL;
      EXPECT_EQ(edit->GetWindowTextLength(), 5) << "the edit starts with the name";
      edit->SetWindowText(c.typed);
      dlg.EndLabelEdit(FALSE);
      return IDCANCEL;
    });
    CAutoPlayListDlg dlg(&m_set, 1, m_folder, nullptr);
    dlg.DoModal();
    std::string name, id;
    m_set.GetNameAndID(0, name, id);
    EXPECT_EQ(name, c.kept) << c.typed;
    if (c.message) {
      EXPECT_EQ(boxes, std::vector<std::string>{win::LoadStringText(c.message)}) << c.typed;
    } else if (std::string(c.kept) == c.typed) {
      EXPECT_TRUE(boxes.empty()) << c.typed;
    }
  }
  CAutoPlayListSet saved;
  ASSERT_TRUE(LoadAutoPlayList(&saved, m_folder));
  std::string name, id;
  saved.GetNameAndID(0, name, id);
  EXPECT_EQ(name, "Renamed") << "a rename is saved at once";
  resources.Unload();
}

TEST_F(AutoPlayListDlgTest, TheViewMenuSwitchesToAReportForTheRestOfTheRun) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  std::vector<std::string> offered;
  std::vector<std::string> headings;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::PopupMenu) {
      for (const auto& item : r.items) offered.push_back(item.text + (item.checked ? "*" : ""));
      return static_cast<int>(CAutoPlayListDlg::kReportViewCommand);
    }
    if (r.resourceId != CAutoPlayListDlg::kTemplateId) return IDCANCEL;
    auto* list = static_cast<CListCtrl*>(APDlgItem(r.window, CAutoPlayListDlg::kList));
    if (CAutoPlayListDlg::GetViewMode() == 0)
      CWnd::FromHandle(r.window)->SendMessage(
          WM_COMMAND, MAKEWPARAM(CAutoPlayListDlg::kViewButton, BN_CLICKED), 0);
    headings.push_back(list->GetColumnCount() == 1 && !(list->GetStyle() & LVS_NOCOLUMNHEADER)
                           ? list->GetColumnHeading(0)
                           : "-");
    EXPECT_EQ(list->GetItemCount(), 2);
    return IDCANCEL;
  });
  CAutoPlayListDlg first(&m_set, 1, m_folder, nullptr);
  first.DoModal();
  CAutoPlayListDlg second(&m_set, 1, m_folder, nullptr);
  second.DoModal();
  EXPECT_EQ(headings, (std::vector<std::string>{"Name", "Name"}));
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].back(), '*') << "the list view is checked";
  EXPECT_NE(offered[1].back(), '*');
  // Back to the list view for the other tests of this run.
  win::CModalScript back([&](const win::ModalRequest& r) {
    if (r.resourceId == CAutoPlayListDlg::kTemplateId)
      CWnd::FromHandle(r.window)->SendMessage(WM_COMMAND,
                                              MAKEWPARAM(CAutoPlayListDlg::kListViewCommand, 0), 0);
    return IDCANCEL;
  });
  CAutoPlayListDlg third(&m_set, 1, m_folder, nullptr);
  third.DoModal();
  EXPECT_EQ(CAutoPlayListDlg::GetViewMode(), 0);
  resources.Unload();
}

}  // namespace
