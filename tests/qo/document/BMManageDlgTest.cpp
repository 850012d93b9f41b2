// The bookmark management dialog: the source rules over menus, features and symbol groups, and
// the dialog driven through scripted answers (adding, folders, renaming, moving, the click rule,
// what OK and Cancel write).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "qo/document/BMManageDlg.h"
#include "qo/document/BookmarkDlgs.h"
#include "qo/document/MenuRights.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/TestAppHost.h"
#include "support/TestEnv.h"
#include "support/TestStringLibrary.h"
#include "win/ModalHook.h"
#include "win/Path.h"
#include "win/Wnd.h"

namespace {

const std::map<UINT, std::string> kManageStrings = {
    {62924, "My pages"},  {5031, "Quotes\nthe quote menu"},
    {62926, "full"},      {62927, "taken"},
    {62988, "too long"},  {62995, "too deep"},
    {62933, "New folder"}};

CWnd* MgItem(HWND dialog, int id) { return CWnd::FromHandle(::GetDlgItem(dialog, id)); }
void MgClick(HWND dialog, int id) {
  CWnd::FromHandle(dialog)->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

std::unique_ptr<CMenuRightsItem> MgEntry(std::map<std::string, std::string> attrs) {
  auto entry = std::make_unique<CMenuRightsItem>();
  for (const auto& [k, v] : attrs) entry->SetAttr(k, v);
  return entry;
}

// The texts of a source node's children, folders as "[name]" followed by their content.
std::string MgDescribe(const CBMSourceNode& node) {
  std::string out;
  for (const auto& child : node.m_children) {
    if (!out.empty()) out += " ";
    if (child->m_nKind == kBMSourceKind) {
      const auto* sub = static_cast<const CBMSourceNode*>(child.get());
      out += "[" + sub->m_strName + ": " + MgDescribe(*sub) + "]";
    } else {
      const auto* item = static_cast<const CBMItem*>(child.get());
      out += item->m_strText + "=" + item->m_strUrl;
    }
  }
  return out;
}

// The texts of a tree's items below hParent, nested as above.
std::string MgDescribeTree(CTreeCtrl& tree, HTREEITEM hParent = TVI_ROOT) {
  std::string out;
  for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h)) {
    if (!out.empty()) out += " ";
    out += tree.ItemHasChildren(h)
               ? "[" + tree.GetItemText(h) + ": " + MgDescribeTree(tree, h) + "]"
               : tree.GetItemText(h);
  }
  return out;
}

HTREEITEM MgFindItem(CTreeCtrl& tree, const std::string& text, HTREEITEM hParent = TVI_ROOT) {
  for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h)) {
    if (tree.GetItemText(h) == text) return h;
    if (HTREEITEM in = MgFindItem(tree, text, h)) return in;
  }
  return nullptr;
}

class BMManageDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_strings.Loaded());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = QoTestScratch() / "bookmark-manage" / info->name();
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    // One top menu with one pickable page.
    ASSERT_TRUE(GetMenuRights()->LoadFromText(R"(<Configuration><TopMenu>
      <Menu ID="0" name="q" Text="Quotes">
        <MenuItem Text="Page" Url="page://p" Desc="Page"/>
      </Menu></TopMenu></Configuration>)"));
  }
  void TearDown() override {
    GetMenuRights()->LoadFromText("<Configuration><TopMenu/></Configuration>");
  }
  std::string Path() const { return (m_folder / "BookMark.xml").string(); }
  void Write(const std::string& bytes) const { std::ofstream(Path(), std::ios::binary) << bytes; }
  std::string Bytes() const {
    std::ifstream in(Path(), std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
  }
  CBMCategoryArray Saved() const {
    CBMCategoryArray categories;
    CBookmarkFile(Path()).LoadCategories(categories);
    return categories;
  }
  // Chooses the menu source and its page in the source tree.
  static void PickMenuPage(HWND dialog, CBMManageDlg& dlg) {
    auto* list = static_cast<CComboBox*>(MgItem(dialog, CBMManageDlg::kSourceList));
    list->SetCurSel(1);
    CWnd::FromHandle(dialog)->SendMessage(WM_COMMAND,
                                          MAKEWPARAM(CBMManageDlg::kSourceList, CBN_SELCHANGE), 0);
    dlg.GetSourceTree().SelectItem(MgFindItem(dlg.GetSourceTree(), "Page"));
  }

  CTestStringLibrary m_strings{kManageStrings};
  std::filesystem::path m_folder;
};

}  // namespace

TEST(BMSourceTest, FeatureRuleKeepsOnlyTheUsersCodesExactly) {
  const std::vector<std::string> codes = {"K1", "News"};
  const struct {
    std::string text;
    BOOL kept;
    std::string after;
  } cases[] = {
      {"page://a", TRUE, "page://a"},
      {"page://a;FUNC:K1", TRUE, "page://a"},
      {"page://a;FUNC:k1", FALSE, "page://a;FUNC:k1"},  // letter case counts
      {"page://a;FUNC:K", FALSE, "page://a;FUNC:K"},
      {"page://a;FUNC:", FALSE, "page://a;FUNC:"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(ApplyBookmarkFeatureRule(text, codes), c.kept) << c.text;
    EXPECT_EQ(text, c.after) << c.text;
  }
}

TEST(BMSourceTest, MenuEntriesBecomeFoldersAndBookmarksByTheirAttributes) {
  CMenuRightsItem menu;
  menu.AddChild(MgEntry({{"Text", "T"}, {"Url", "page://1"}, {"Desc", "Described"}}));
  menu.AddChild(MgEntry({{"Text", "Plain"}, {"Url", "page://2"}, {"Desc", ""}}));
  menu.AddChild(MgEntry({{"Text", "No desc"}, {"Url", "page://3"}}));
  menu.AddChild(MgEntry({{"Text", "No url"}, {"Url", ""}, {"Desc", "d"}}));
  menu.AddChild(MgEntry({{"Text", "Lacking"}, {"Url", "page://4;FUNC:X"}, {"Desc", "d"}}));
  menu.AddChild(MgEntry({{"Text", "Granted"}, {"Url", "page://5;FUNC:K1"}, {"Desc", "G"}}));
  auto* sub = menu.AddChild(MgEntry({{"Text", "Sub;FUNC:K1"}}));
  sub->AddChild(MgEntry({{"Text", "In"}, {"Url", "page://6"}, {"Desc", "In"}}));
  auto* hidden = menu.AddChild(MgEntry({{"Text", "Hidden;FUNC:X"}}));
  hidden->AddChild(MgEntry({{"Text", "Lost"}, {"Url", "page://7"}, {"Desc", "Lost"}}));
  // Without a symbol list manager a group entry gives nothing.
  menu.AddChild(MgEntry({{"Text", "Group"},
                         {"Url", "list://%s"},
                         {"Desc", "g"},
                         {"ExtType", "1"},
                         {"ExtParam", "G01"}}));

  CBMSourceContext context;
  context.features = {"K1"};
  CBMSourceNode root(CBMSourceNode::kMenuFolder, "");
  ReadBookmarkMenuSource(menu, root, context);
  EXPECT_EQ(MgDescribe(root), "Described=page://1 Plain=page://2 G=page://5 [Sub: In=page://6]");
}

TEST(BMSourceTest, SymbolGroupGivesOneBookmarkPerListWithTheGroupInTheAddress) {
  const auto folder = QoTestScratch() / "bookmark-manage" / "groups";
  std::filesystem::create_directories(folder);
  CQOSymbolListMgr mgr;
  ASSERT_TRUE(mgr.Init(folder.string()));
  HSYMGROUP handle{};
  ASSERT_TRUE(mgr.GetGroupHandle(1, "G01", &handle, 0));
  std::string groupName;
  ASSERT_TRUE(mgr.GetGroupName(1, handle, groupName));
  const int count = mgr.GetGroupCount(1, handle);
  ASSERT_GT(count, 1);

  CMenuRightsItem menu;
  // The address is a format from the rights document: only its first "%s" is filled.
  menu.AddChild(MgEntry({{"Text", "Group"},
                         {"Url", "list://%s?%d"},
                         {"Desc", "g"},
                         {"ExtType", "1"},
                         {"ExtParam", "G01"}}));
  CBMSourceContext context;
  context.pSymbolListMgr = &mgr;
  CBMSourceNode root(CBMSourceNode::kMenuFolder, "");
  ReadBookmarkMenuSource(menu, root, context);
  ASSERT_EQ(static_cast<int>(root.m_children.size()), count);
  for (int i = 0; i < count; ++i) {
    GroupInfo info{};
    ASSERT_TRUE(mgr.GetGroupInfo(1, handle, i, &info));
    const auto* item = static_cast<const CBMItem*>(root.m_children[static_cast<size_t>(i)].get());
    EXPECT_EQ(item->m_strUrl, std::string("list://2,G01,") + info.szKey + "?%d");
    EXPECT_EQ(item->m_strText,
              groupName.empty() ? std::string(info.szName) : groupName + " - " + info.szName);
  }
}

// A page file's stored address is its text here; an empty file names none.
class CPageSourceApp : public CTestAppHost {
 public:
  BOOL GetDocOriUrlFromFile(const std::string& path, std::string& url) const override {
    std::ifstream in(win::NativePath(path), std::ios::binary);
    std::getline(in, url);
    return !url.empty();
  }
  std::string CollapsePlaceholders(const std::string& text) const override {
    return "[QOZ.USER]" + text;
  }
};

TEST(BMSourceTest, SavedPagesKeepTheirFoldersAndOnlyPagesWithAnAddress) {
  const auto folder = QoTestScratch() / "bookmark-manage" / "pages";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "Group.v2");
  std::filesystem::create_directories(folder / "Empty");
  const std::map<std::string, std::string> files = {
      {"Morning.qop", "page://m"}, {"Upper.QOP", "page://u"}, {"broken.qop", ""},
      {"notes.txt", "page://t"},   {"qop", "page://bare"},    {"Group.v2/Inner.qop", "page://i"},
      {"a.b.qop", "page://ab"}};
  for (const auto& [name, text] : files) std::ofstream(folder / name, std::ios::binary) << text;
  CPageSourceApp app;
  CBMSourceNode root(CBMSourceNode::kPageFolder, "");
  ReadBookmarkPageSource(folder.string(), "qop", root);
  // The finder's order is the file system's: compare by name.
  std::map<std::string, std::string> seen;
  for (const auto& child : root.m_children) {
    if (child->m_nKind == kBMSourceKind) {
      const auto* sub = static_cast<const CBMSourceNode*>(child.get());
      EXPECT_EQ(sub->m_nSourceKind, CBMSourceNode::kPageFolder);
      seen["[" + sub->m_strName + "]"] = MgDescribe(*sub);
      EXPECT_EQ(win::NativePath(sub->m_strPath),
                win::NativePath(folder.string() + "\\" +
                                (sub->m_strName == "Group" ? "Group.v2" : sub->m_strName)));
    } else {
      const auto* item = static_cast<const CBMItem*>(child.get());
      seen[item->m_strText] = item->m_strUrl;
    }
  }
  const std::map<std::string, std::string> expected = {{"Morning", "[QOZ.USER]page://m"},
                                                       {"Upper", "[QOZ.USER]page://u"},
                                                       {"a.b", "[QOZ.USER]page://ab"},
                                                       {"[Group]", "Inner=[QOZ.USER]page://i"},
                                                       {"[Empty]", ""}};
  EXPECT_EQ(seen, expected);
  // No folder or no extension: nothing is shown.
  CBMSourceNode none(CBMSourceNode::kPageFolder, "");
  ReadBookmarkPageSource(folder.string(), "", none);
  ReadBookmarkPageSource("", "qop", none);
  EXPECT_TRUE(none.m_children.empty());
}

TEST_F(BMManageDlgTest, AddingGivesFreeCaptionsUpToTheLimitAndOkWritesTheFile) {
  std::string items;
  for (int i = 0; i < kBookmarkMaxEntries - 2; ++i)
    items += "<ITEM Text='p" + std::to_string(i) + "' Url='page://x'/>";
  Write("<BOOKMARK><CATEGORY Name='Mine'>" + items +
        "</CATEGORY><CATEGORY Name='Other'/></BOOKMARK>");
  std::vector<std::string> boxes;
  std::string title;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      boxes.push_back(r.text);
      return IDOK;
    }
    CWnd::FromHandle(r.window)->GetWindowText(title);
    auto& dlg = *static_cast<CBMManageDlg*>(CWnd::FromHandle(r.window));
    EXPECT_FALSE(MgItem(r.window, CBMManageDlg::kAdd)->IsWindowEnabled()) << "no source picked";
    PickMenuPage(r.window, dlg);
    EXPECT_TRUE(MgItem(r.window, CBMManageDlg::kAdd)->IsWindowEnabled());
    for (int i = 0; i < 3; ++i) MgClick(r.window, CBMManageDlg::kAdd);
    return IDOK;
  });
  CBMManageDlg dlg(nullptr, 0, "Mine", Path());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_NE(title.find(" - Mine"), std::string::npos);
  EXPECT_EQ(boxes, std::vector<std::string>{"full"}) << "the 31st entry";
  const CBMCategoryArray saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  ASSERT_EQ(saved[0].m_children.size(), static_cast<size_t>(kBookmarkMaxEntries));
  // Each lands after the one selected before it (the one just added).
  const auto* first = static_cast<const CBMItem*>(saved[0].m_children[28].get());
  const auto* second = static_cast<const CBMItem*>(saved[0].m_children[29].get());
  EXPECT_EQ(first->m_strText, "Page");
  EXPECT_EQ(first->m_strUrl, "page://p");
  EXPECT_EQ(second->m_strText, "Page(1)");
}

TEST_F(BMManageDlgTest, FoldersNestThreeDeepAndSiblingFolderNamesAreUnique) {
  Write(
      "<BOOKMARK><CATEGORY Name='Mine'><FOLDER Name='F1'><FOLDER Name='F2'>"
      "<FOLDER Name='F3'/></FOLDER></FOLDER><ITEM Text='b' Url='page://b'/></CATEGORY></BOOKMARK>");
  std::vector<std::string> boxes;
  std::string typed;
  std::string shownTree;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      boxes.push_back(r.text);
      return IDOK;
    }
    if (r.resourceId == CBMNameDlg::kTemplateId) {
      MgItem(r.window, CBMNameDlg::kNameEdit)->SetWindowText(typed.c_str());
      return IDOK;
    }
    auto& dlg = *static_cast<CBMManageDlg*>(CWnd::FromHandle(r.window));
    CTreeCtrl& tree = dlg.GetBookmarkTree();
    shownTree = MgDescribeTree(tree);
    const struct {
      const char* select;
      const char* name;
    } steps[] = {
        {"F2", "In F2"},  // second level: allowed
        {"F3", "In F3"},  // third level: too deep
        {"b", "f1"},      // beside a bookmark at the top: F1 is there in other letter case
        {nullptr, "New"},
    };
    for (const auto& s : steps) {
      tree.SelectItem(s.select ? MgFindItem(tree, s.select) : nullptr);
      typed = s.name;
      MgClick(r.window, CBMManageDlg::kNewFolder);
    }
    return IDOK;
  });
  CBMManageDlg dlg(nullptr, 0, "Mine", Path());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(shownTree, "[F1: [F2: F3]] b");
  EXPECT_EQ(boxes, (std::vector<std::string>{"too deep", "taken"}));
  const CBMCategoryArray saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  const auto& top = saved[0].m_children;
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(static_cast<const CBMFolder*>(top[2].get())->m_strName, "New");
  const auto* f2 = static_cast<const CBMFolder*>(
      static_cast<const CBMFolder*>(top[0].get())->m_children[0].get());
  ASSERT_EQ(f2->m_children.size(), 2u);
  EXPECT_EQ(static_cast<const CBMFolder*>(f2->m_children[1].get())->m_strName, "In F2");
}

TEST_F(BMManageDlgTest, RenamingMovingAndDeletingFollowTheirRulesAndCancelWritesNothing) {
  Write(
      "<BOOKMARK><CATEGORY Name='Mine'><FOLDER Name='Fa'><ITEM Text='in' Url='page://i'/></FOLDER>"
      "<FOLDER Name='Fb'/><ITEM Text='Note' Url='page://n'/></CATEGORY></BOOKMARK>");
  std::vector<std::string> boxes;
  std::vector<std::string> trees;
  bool restarted = false;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      boxes.push_back(r.text);
      return IDOK;
    }
    auto& dlg = *static_cast<CBMManageDlg*>(CWnd::FromHandle(r.window));
    CTreeCtrl& tree = dlg.GetBookmarkTree();
    auto rename = [&](const char* item, const char* text) {
      tree.SelectItem(MgFindItem(tree, item));
      MgClick(r.window, CBMManageDlg::kRename);
      CEdit* edit = tree.GetEditControl();
      EXPECT_NE(edit, nullptr) << item;
      if (!edit) return;
      EXPECT_EQ(edit->GetLimitText(), 60u);
      edit->SetWindowText(text);
      tree.EndEditLabelNow(FALSE);
    };
    rename("Fb", "FA");  // a sibling folder's name in other letter case
    PumpWaitingMessages();
    restarted = tree.GetEditControl() != nullptr;
    tree.EndEditLabelNow(TRUE);
    rename("Note", "  Spaced");  // kept as typed
    rename("Fb", "Note");        // a sibling bookmark's name is no folder's
    trees.push_back(MgDescribeTree(tree));
    // Up and down swap with a neighbour, the folder with its content; the ends are disabled.
    tree.SelectItem(MgFindItem(tree, "Fa"));
    EXPECT_FALSE(MgItem(r.window, CBMManageDlg::kUp)->IsWindowEnabled());
    MgClick(r.window, CBMManageDlg::kDown);
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "Fa");
    trees.push_back(MgDescribeTree(tree));
    // Deleting a folder moves the selection to the next visible node.
    MgClick(r.window, CBMManageDlg::kDelete);
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "  Spaced");
    trees.push_back(MgDescribeTree(tree));
    // A click on empty space clears the selection, and the tree picks none by itself.
    const CPoint empty(5, 150);
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(empty.x, empty.y));
    tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(empty.x, empty.y));
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_FALSE(tree.SelectItem(tree.GetRootItem()));
    EXPECT_FALSE(MgItem(r.window, CBMManageDlg::kRename)->IsWindowEnabled());
    return IDOK;
  });
  CBMManageDlg dlg(nullptr, 0, "Mine", Path());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(boxes, std::vector<std::string>{"taken"});
  EXPECT_TRUE(restarted) << "a refused name is edited again";
  EXPECT_EQ(trees, (std::vector<std::string>{"[Fa: in] Note   Spaced", "Note [Fa: in]   Spaced",
                                             "Note   Spaced"}));
  const CBMCategoryArray saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_EQ(saved[0].m_children.size(), 2u);
  EXPECT_EQ(static_cast<const CBMItem*>(saved[0].m_children[1].get())->m_strText, "  Spaced");

  // Cancel after changes leaves the file as it was.
  const std::string before = Bytes();
  win::CModalScript cancel([&](const win::ModalRequest& r) {
    auto& again = *static_cast<CBMManageDlg*>(CWnd::FromHandle(r.window));
    again.GetBookmarkTree().SelectItem(again.GetBookmarkTree().GetRootItem());
    MgClick(r.window, CBMManageDlg::kDelete);
    return IDCANCEL;
  });
  CBMManageDlg second(nullptr, 0, "Mine", Path());
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(BMManageDlgTest, ARefusedFileShowsNothingAndIsNotOverwritten) {
  Write("<BOOKMARK><CATEGORY Name='cut");
  std::string shown = "?";
  win::CModalScript script([&](const win::ModalRequest& r) {
    shown =
        MgDescribeTree(static_cast<CBMManageDlg*>(CWnd::FromHandle(r.window))->GetBookmarkTree());
    return IDOK;
  });
  CBMManageDlg dlg(nullptr, 0, "cut", Path());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(shown, "");
  EXPECT_EQ(Bytes(), "<BOOKMARK><CATEGORY Name='cut");
}
