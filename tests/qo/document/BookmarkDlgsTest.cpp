// The small bookmark dialogs driven through scripted answers: the name checks, the category
// order and the add dialog's caption and target rules.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "qo/document/BookmarkDlgs.h"
#include "qo/frame/BookmarkBarModel.h"
#include "support/TestEnv.h"
#include "support/TestStringLibrary.h"
#include "win/ModalHook.h"
#include "win/Wnd.h"

namespace {

const std::map<UINT, std::string> kDialogStrings = {
    {62926, "full"}, {62927, "taken"}, {62988, "too long"}, {62989, "empty"}, {62935, "Rename"}};

void SetText(HWND dialog, int id, const std::string& text) {
  if (CWnd* item = CWnd::FromHandle(::GetDlgItem(dialog, id))) item->SetWindowText(text.c_str());
}
std::string GetText(HWND dialog, int id) {
  std::string text;
  if (CWnd* item = CWnd::FromHandle(::GetDlgItem(dialog, id))) item->GetWindowText(text);
  return text;
}
CWnd* Item(HWND dialog, int id) { return CWnd::FromHandle(::GetDlgItem(dialog, id)); }

class BookmarkDlgsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_strings.Loaded());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = QoTestScratch() / "bookmark-dialogs" / info->name();
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }
  std::string Path() const { return (m_folder / "BookMark.xml").string(); }
  void Write(const std::string& bytes) const { std::ofstream(Path(), std::ios::binary) << bytes; }
  std::string Bytes() const {
    std::ifstream in(Path(), std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
  }

  CTestStringLibrary m_strings{kDialogStrings};
  std::filesystem::path m_folder;
};

TEST_F(BookmarkDlgsTest, NameDialogKeepsItselfOpenUntilTheNameIsUsable) {
  // Each typed text in turn; the dialog closes on the first it takes.
  const std::vector<std::string> typed = {"   ", std::string(62, 'x'), "a/b", "  Good name  "};
  std::vector<std::string> boxes;
  std::string shown;
  size_t next = 0;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      boxes.push_back(r.text);
      return IDOK;
    }
    shown = GetText(r.window, CBMNameDlg::kNameEdit);
    CWnd* dlg = CWnd::FromHandle(r.window);
    while (next < typed.size() && ::IsWindow(r.window)) {
      SetText(r.window, CBMNameDlg::kNameEdit, typed[next++]);
      dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    return IDOK;
  });
  CBMNameDlg dlg(nullptr, "Current", CBMNameDlg::kRenameCategory);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(shown, "Current");
  EXPECT_EQ(dlg.GetName(), "Good name");
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0], "empty");
  EXPECT_EQ(boxes[1], "too long");
  EXPECT_NE(boxes[2].find('/'), std::string::npos) << "the name check tells what is wrong";
  // 61 bytes pass; 62 do not (a Big5 character counts two).
  EXPECT_EQ(CheckBookmarkName(nullptr, std::string(61, 'x')), 0);
  EXPECT_EQ(CheckBookmarkName(nullptr, std::string(59, 'x') + "台"), 0);
  EXPECT_EQ(CheckBookmarkName(nullptr, std::string(60, 'x') + "台"), 62988);
}

TEST_F(BookmarkDlgsTest, CategoryOrderMovesWithinTheEndsAndWritesOnOk) {
  Write(
      "<BOOKMARK><CATEGORY Name='A'><ITEM Text='t' Url='u'/></CATEGORY>"
      "<CATEGORY Name='B'/><CATEGORY Name='C'/></BOOKMARK>");
  win::CModalScript script([&](const win::ModalRequest& r) {
    CWnd* dlg = CWnd::FromHandle(r.window);
    auto* list = static_cast<CListBox*>(Item(r.window, CBMCategoryOrderDlg::kList));
    CWnd* up = Item(r.window, CBMCategoryOrderDlg::kUp);
    CWnd* down = Item(r.window, CBMCategoryOrderDlg::kDown);
    EXPECT_FALSE(up->IsWindowEnabled()) << "nothing selected";
    EXPECT_FALSE(down->IsWindowEnabled());
    list->SetCurSel(0);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CBMCategoryOrderDlg::kList, LBN_SELCHANGE), 0);
    EXPECT_FALSE(up->IsWindowEnabled()) << "the first cannot go up";
    EXPECT_TRUE(down->IsWindowEnabled());
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CBMCategoryOrderDlg::kDown, BN_CLICKED), 0);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CBMCategoryOrderDlg::kDown, BN_CLICKED), 0);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_FALSE(down->IsWindowEnabled()) << "the last cannot go down";
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CBMCategoryOrderDlg::kDown, BN_CLICKED), 0);
    return IDOK;
  });
  CBMCategoryOrderDlg dlg(nullptr, Path());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  CBookmarkBarModel model;
  ASSERT_TRUE(model.LoadFile(Path()));
  ASSERT_EQ(model.GetGroupCount(), 3);
  EXPECT_EQ(model.GetGroups()[0].name, "B");
  EXPECT_EQ(model.GetGroups()[1].name, "C");
  EXPECT_EQ(model.GetGroups()[2].name, "A");
  EXPECT_EQ(model.GetGroups()[2].entries.size(), 1u) << "a category moves with its content";

  // Cancel writes nothing.
  const std::string before = Bytes();
  win::CModalScript cancel([](const win::ModalRequest& r) {
    CWnd::FromHandle(r.window)->SendMessage(WM_COMMAND,
                                            MAKEWPARAM(CBMCategoryOrderDlg::kUp, BN_CLICKED), 0);
    return IDCANCEL;
  });
  CBMCategoryOrderDlg second(nullptr, Path());
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  EXPECT_EQ(Bytes(), before);

  // A file that is no bookmark file shows no categories, and OK leaves it as it was.
  Write("<BOOKMARK><CATEGORY Name='cut");
  win::CModalScript ok([](const win::ModalRequest&) { return IDOK; });
  CBMCategoryOrderDlg third(nullptr, Path());
  EXPECT_TRUE(third.GetCategories().empty());
  EXPECT_EQ(third.DoModal(), IDOK);
  EXPECT_EQ(Bytes(), "<BOOKMARK><CATEGORY Name='cut");
}

TEST_F(BookmarkDlgsTest, AddDialogProposesAFreeCaptionAndAddsToTheChosenFolder) {
  Write(
      "<BOOKMARK><CATEGORY Name='C'>"
      "<FOLDER Name='F'><ITEM Text='Page' Url='page://1'/></FOLDER>"
      "<ITEM Text='Page(1)' Url='page://2'/>"
      "</CATEGORY><CATEGORY Name='D'/></BOOKMARK>");
  std::string proposed;
  std::vector<std::string> rows;
  win::CModalScript script([&](const win::ModalRequest& r) {
    proposed = GetText(r.window, CBMAddDlg::kCaptionEdit);
    auto* tree = static_cast<CTreeCtrl*>(Item(r.window, CBMAddDlg::kFolderTree));
    // The visible rows, indented by depth: the category opens on its folders.
    for (HTREEITEM h = tree->GetRootItem(); h; h = tree->GetNextVisibleItem(h)) {
      int depth = 0;
      for (HTREEITEM p = tree->GetParentItem(h); p; p = tree->GetParentItem(p)) ++depth;
      rows.push_back(std::string(static_cast<size_t>(depth) * 4, ' ') + tree->GetItemText(h));
    }
    EXPECT_EQ(tree->GetSelectedItem(), tree->GetRootItem()) << "the category is the first target";
    tree->SelectItem(tree->GetChildItem(tree->GetRootItem()));
    return IDOK;
  });
  const std::string address = "module://5?a=<b>&c=d";
  CBMAddDlg dlg(0, "Page", address, nullptr, Path());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(proposed, "Page(2)") << "taken at any depth of the category, ignoring case";
  EXPECT_EQ(rows, (std::vector<std::string>{"C", "    F"}));
  EXPECT_EQ(dlg.GetResult(), BMAddResult::Added);
  CBookmarkBarModel model;
  ASSERT_TRUE(model.LoadFile(Path()));
  const auto& folder = model.GetGroups()[0].entries[0];
  ASSERT_EQ(folder.children.size(), 2u);
  EXPECT_EQ(folder.children[1].text, "Page(2)");
  EXPECT_EQ(CBookmarkBarModel::UnescapeUrl(folder.children[1].url), address);
}

TEST_F(BookmarkDlgsTest, AddDialogRefusesATakenCaptionAFullFolderAndAMissingCategory) {
  std::string items;
  for (int i = 0; i < kBookmarkMaxEntries; ++i)
    items += "<ITEM Text='p" + std::to_string(i) + "' Url='page://x'/>";
  Write(
      "<BOOKMARK><CATEGORY Name='C'><ITEM Text='Taken' Url='page://1'/></CATEGORY>"
      "<CATEGORY Name='Full'>" +
      items + "</CATEGORY></BOOKMARK>");
  const std::string before = Bytes();
  const struct {
    const char* name;
    int category;
    std::string typed;
    BMAddResult result;
    const char* message;
  } cases[] = {
      {"typed back to a taken caption", 0, "TAKEN", BMAddResult::Taken, "taken"},
      {"full category", 1, "new", BMAddResult::Full, "full"},
      {"no such category", 5, "new", BMAddResult::Nothing, nullptr},
      {"no category chosen", -1, "new", BMAddResult::Nothing, nullptr},
  };
  for (const auto& c : cases) {
    std::vector<std::string> boxes;
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) {
        boxes.push_back(r.text);
        return IDOK;
      }
      SetText(r.window, CBMAddDlg::kCaptionEdit, c.typed);
      return IDOK;
    });
    CBMAddDlg dlg(c.category, "Page", "page://new", nullptr, Path());
    EXPECT_EQ(dlg.DoModal(), IDOK) << c.name;
    EXPECT_EQ(dlg.GetResult(), c.result) << c.name;
    if (c.message) {
      EXPECT_EQ(boxes, std::vector<std::string>{c.message}) << c.name;
    } else {
      EXPECT_TRUE(boxes.empty()) << c.name;
    }
    EXPECT_EQ(Bytes(), before) << c.name;
  }
}

}  // namespace
