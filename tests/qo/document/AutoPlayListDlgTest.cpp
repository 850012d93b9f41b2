// The auto-play list manager: choosing the list a frame plays, deleting after the question.

#include <gtest/gtest.h>

#include <filesystem>

#include "qo/document/AutoPlayList.h"
#include "qo/document/AutoPlayListDlg.h"
#include "support/TestEnv.h"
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
    static_cast<CListBox*>(APDlgItem(dialog, CAutoPlayListDlg::kList))->SetCurSel(row);
    CWnd::FromHandle(dialog)->SendMessage(WM_COMMAND,
                                          MAKEWPARAM(CAutoPlayListDlg::kList, LBN_SELCHANGE), 0);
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
          static_cast<CListBox*>(APDlgItem(r.window, CAutoPlayListDlg::kList))->GetCount());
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

}  // namespace
