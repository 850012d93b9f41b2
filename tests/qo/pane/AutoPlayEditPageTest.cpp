// The auto-play list editor, driven through the list manager's Add and Modify: the source tree
// loses the chosen pages and gets them back, the chosen list keeps names and addresses paired,
// and OK checks the name, the choice and the time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "qo/base/StockMgrLink.h"
#include "support/NullStockMgrLink.h"
#include "qo/document/AutoPlayList.h"
#include "qo/document/MenuRights.h"
#include "qo/document/UserFolders.h"
#include "qo/pane/AutoPlayEditPage.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/AutoPlayListDlg.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/PropertySheet.h"
#include "win/Wnd.h"

namespace {

// Callers cast the result with static_cast, which checks nothing, so the id has to belong to a
// control of the type they name.
CWnd* EditItem(HWND dialog, int id) { return CWnd::FromHandle(::GetDlgItem(dialog, id)); }
// Sends the notification a button would send, without a mouse and without looking at whether the
// button is enabled. SendMessage returns after the handler has run, so a dialog opened by the
// click has come and gone by the next line.
void EditClick(CWnd* page, int id) { page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// The page shown in a sheet the hook was asked about.
CAutoPlayEditPage* PageOf(HWND sheet) {
  // The sheet hands back the page's window handle as the message result. The dynamic_cast below
  // gives null for a page of another type, and the scripts test for that.
  auto page = reinterpret_cast<HWND>(CWnd::FromHandle(sheet)->SendMessage(PSM_GETCURRENTPAGEHWND));
  return dynamic_cast<CAutoPlayEditPage*>(CWnd::FromHandle(page));
}

// Reads the names as shown. That each name still has its own address can be seen only in the saved
// items, so the tests check those as well.
std::vector<std::string> ChosenTexts(CAutoPlayEditPage* page) {
  auto* list = static_cast<CListBox*>(EditItem(page->m_hWnd, CAutoPlayEditPage::kChosenList));
  std::vector<std::string> texts;
  for (int i = 0; i < list->GetCount(); ++i) {
    std::string t;
    list->GetText(i, t);
    texts.push_back(t);
  }
  return texts;
}

// Every text of the source tree, depth first.
std::vector<std::string> TreeTexts(CTreeCtrl& tree, HTREEITEM hParent = TVI_ROOT) {
  std::vector<std::string> texts;
  for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h)) {
    texts.push_back(tree.GetItemText(h));
    // Each level of recursion puts two more blanks in front, so a page in a folder reads "  Page
    // B" and one a level deeper would get four.
    for (const auto& t : TreeTexts(tree, h)) texts.push_back("  " + t);
  }
  return texts;
}

// Searches in the same depth-first order as TreeTexts and returns the first exact match, so a text
// used twice finds the upper entry. The result is null when nothing matches.
HTREEITEM TreeFind(CTreeCtrl& tree, const std::string& text, HTREEITEM hParent = TVI_ROOT) {
  for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h)) {
    if (tree.GetItemText(h) == text) return h;
    if (HTREEITEM in = TreeFind(tree, text, h)) return in;
  }
  return nullptr;
}

void ChooseSource(CAutoPlayEditPage* page, int entry) {
  auto* combo = static_cast<CComboBox*>(EditItem(page->m_hWnd, CAutoPlayEditPage::kSourceCombo));
  combo->SetCurSel(entry);
  // Setting a combo box selection from code sends no notification, so it is sent by hand; without
  // it the page would not learn of the new source.
  page->SendMessage(WM_COMMAND, MAKEWPARAM(CAutoPlayEditPage::kSourceCombo, CBN_SELENDOK), 0);
}

void SelectChosen(CAutoPlayEditPage* page, int row) {
  static_cast<CListBox*>(EditItem(page->m_hWnd, CAutoPlayEditPage::kChosenList))->SetCurSel(row);
  // As with the combo box, SetCurSel alone is silent, and the page's buttons would not follow the
  // new row.
  page->SendMessage(WM_COMMAND, MAKEWPARAM(CAutoPlayEditPage::kChosenList, LBN_SELCHANGE), 0);
}

class AutoPlayEditPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    m_folder = (QoTestScratch() / "autoplay-editor").string();
    // Lists saved by an earlier run would otherwise still be in the folder when the test loads it
    // back.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    // One page at the top, one in a folder, and a folder whose single entry has an empty address
    // and therefore must not show up in the tree.
    ASSERT_TRUE(GetMenuRights()->LoadFromText(R"(<Configuration><TopMenu>
      <Menu ID="0" name="q" Text="Quotes">
        <MenuItem Text="A" Desc="Page A" Url="page://a"/>
        <PopupMenu Text="Sub"><MenuItem Text="B" Desc="Page B" Url="page://b"/></PopupMenu>
        <PopupMenu Text="Empty"><MenuItem Text="C" Desc="Page C" Url=""/></PopupMenu>
      </Menu></TopMenu></Configuration>)"));
  }
  void TearDown() override {
    // The menu rights outlive the fixture, so an empty menu replaces the test's pages before
    // another test runs.
    GetMenuRights()->LoadFromText("<Configuration><TopMenu/></Configuration>");
    m_resources.Unload();
  }

  CResourceLibrary m_resources;
  std::string m_folder;
  CAutoPlayListSet m_set;
};

}  // namespace

TEST_F(AutoPlayEditPageTest, ANewListTakesTheChosenPagesInOrderWithOneTime) {
  std::vector<std::string> boxes;
  std::vector<std::vector<std::string>> trees;
  // Both flags start with the opposite of the expected value, so a script that never reaches the
  // editor fails the checks at the end.
  bool addEnabled = false, upEnabled = true;
  // One script answers all the modal windows, and its calls nest: clicking Add in the manager
  // opens the editor and calls the script again before EditClick returns, and a refused OK in the
  // editor calls it once more for the message box. The variables captured by reference carry the
  // findings out to the test.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      boxes.push_back(r.text);
      return IDOK;
    }
    if (r.resourceId == CAutoPlayListDlg::kTemplateId) {
      EditClick(CWnd::FromHandle(r.window), CAutoPlayListDlg::kAdd);
      return IDCANCEL;
    }
    CAutoPlayEditPage* page = PageOf(r.window);
    EXPECT_NE(page, nullptr);
    if (!page) return IDCANCEL;
    auto* sheet = static_cast<CPropertySheet*>(CWnd::FromHandle(r.window));
    EXPECT_FALSE(sheet->GetDlgItem(ID_APPLY_NOW)->IsWindowVisible()) << "the page hides Apply";
    ChooseSource(page, 2);  // the first top menu
    CTreeCtrl& tree = page->GetSourceTree();
    trees.push_back(TreeTexts(tree));
    addEnabled = EditItem(page->m_hWnd, CAutoPlayEditPage::kAdd)->IsWindowEnabled();
    // Nothing named, then a blank in the name, then nothing chosen.
    sheet->PressButton(IDOK);
    EditItem(page->m_hWnd, CAutoPlayEditPage::kNameEdit)->SetWindowText("my list");
    sheet->PressButton(IDOK);
    EditItem(page->m_hWnd, CAutoPlayEditPage::kNameEdit)->SetWindowText("Mine");
    sheet->PressButton(IDOK);

    EditClick(page, CAutoPlayEditPage::kAdd);  // "Page A", selected first
    // A double click on "Page B" adds it after the selected chosen page.
    tree.SelectItem(TreeFind(tree, "Page B"));
    // TRUE asks for the rectangle of the label alone, so its centre is sure to lie on the item's
    // text and not on the empty part of the row.
    CRect label;
    tree.GetItemRect(tree.GetSelectedItem(), &label, TRUE);
    tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON,
                     MAKELPARAM(label.CenterPoint().x, label.CenterPoint().y));
    // Work the double click may have left in the message queue is done before the tree and the
    // list are read.
    PumpWaitingMessages();
    trees.push_back(TreeTexts(tree));
    EXPECT_EQ(ChosenTexts(page), (std::vector<std::string>{"Page A", "Page B"}));
    SelectChosen(page, 0);
    upEnabled = EditItem(page->m_hWnd, CAutoPlayEditPage::kUp)->IsWindowEnabled();
    // The selection travels with the page: "Page A" goes from row 0 to row 1 and stays selected.
    // That is why Down is then disabled and why Remove takes "Page A" and not "Page B".
    EditClick(page, CAutoPlayEditPage::kDown);
    EXPECT_EQ(ChosenTexts(page), (std::vector<std::string>{"Page B", "Page A"}));
    EXPECT_FALSE(EditItem(page->m_hWnd, CAutoPlayEditPage::kDown)->IsWindowEnabled());
    // Removing the selected last page selects the one before it and brings it back to the tree.
    EditClick(page, CAutoPlayEditPage::kRemove);
    EXPECT_EQ(ChosenTexts(page), std::vector<std::string>{"Page B"});
    trees.push_back(TreeTexts(tree));
    static_cast<CQOSpinBox*>(EditItem(page->m_hWnd, CAutoPlayEditPage::kTimeSpin))->SetValue(30);
    sheet->PressButton(IDOK);
    return IDOK;
  });
  CAutoPlayListDlg dlg(&m_set, 1, m_folder, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The boxes come in the order of the three refused OKs. The last OK adds none, since by then the
  // name and the choice are both valid.
  EXPECT_EQ(boxes, (std::vector<std::string>{win::LoadStringText(47441), win::LoadStringText(35071),
                                             win::LoadStringText(35084)}));
  EXPECT_TRUE(addEnabled);
  EXPECT_FALSE(upEnabled);
  // Folders without pages are not listed; a chosen page leaves the tree, its folder with it.
  ASSERT_EQ(trees.size(), 3u);
  // The three snapshots are taken before any choice, with both pages chosen, and after "Page A"
  // was removed again. "Page B" is still chosen in the last one, so "Sub" stays away too.
  EXPECT_EQ(trees[0], (std::vector<std::string>{"Page A", "Sub", "  Page B"}));
  EXPECT_EQ(trees[1], std::vector<std::string>{});
  EXPECT_EQ(trees[2], std::vector<std::string>{"Page A"});

  ASSERT_EQ(m_set.GetCount(), 1);
  CAutoPlayList* list = nullptr;
  ASSERT_TRUE(m_set.GetAt(0, &list));
  EXPECT_EQ(list->m_strName, "Mine");
  // A GUID written with its four hyphens and without braces has 36 characters.
  EXPECT_EQ(list->m_strID.size(), 36u);
  ASSERT_EQ(list->GetItemCount(), 1);
  CAutoPlayItem item;
  list->GetItem(0, &item);
  EXPECT_EQ(item, (CAutoPlayItem{"Page B", "page://b", 30}));
  CAutoPlayListSet saved;
  // Loads from the folder into a fresh set, since m_set would look right even if nothing had been
  // written.
  ASSERT_TRUE(LoadAutoPlayList(&saved, m_folder)) << "the manager saves at once";
  EXPECT_EQ(saved.GetCount(), 1);
}

TEST_F(AutoPlayEditPageTest, ModifyKeepsNameAndIdAndGivesEveryPageTheNewTime) {
  auto old = std::make_unique<CAutoPlayList>();
  old->m_strName = "Morning";
  old->m_strID = NewGuidText();
  old->AddItem({"Page B", "page://b", 20});
  // The copy is taken before std::move below leaves the pointer null; the list is looked up by
  // this ID at the end.
  const std::string id = old->m_strID;
  m_set.Add(std::move(old));
  auto other = std::make_unique<CAutoPlayList>();
  // The second list exists so that the later Add can run into a name already taken.
  other->m_strName = "Evening";
  other->m_strID = NewGuidText();
  m_set.Add(std::move(other));

  int shownTime = 0;
  bool nameEnabled = true;
  std::vector<std::string> shownTree;
  std::vector<std::string> boxes;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      boxes.push_back(r.text);
      return IDOK;
    }
    if (r.resourceId == CAutoPlayListDlg::kTemplateId) {
      auto* list = static_cast<CListCtrl*>(EditItem(r.window, CAutoPlayListDlg::kList));
      // Modify works on the selected row, so the first list, "Morning", is selected with a mouse
      // press and release at the centre of its row.
      CRect row;
      list->GetItemRect(0, &row, LVIR_BOUNDS);
      list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                        MAKELPARAM(row.CenterPoint().x, row.CenterPoint().y));
      list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(row.CenterPoint().x, row.CenterPoint().y));
      EditClick(CWnd::FromHandle(r.window), CAutoPlayListDlg::kModify);
      EditClick(CWnd::FromHandle(r.window), CAutoPlayListDlg::kAdd);  // a taken name
      return IDCANCEL;
    }
    CAutoPlayEditPage* page = PageOf(r.window);
    if (!page) return IDCANCEL;
    auto* sheet = static_cast<CPropertySheet*>(CWnd::FromHandle(r.window));
    auto* spin = static_cast<CQOSpinBox*>(EditItem(page->m_hWnd, CAutoPlayEditPage::kTimeSpin));
    // The script is called for both editors and tells them apart by the name field, which is
    // disabled when modifying and enabled when adding.
    if (!EditItem(page->m_hWnd, CAutoPlayEditPage::kNameEdit)->IsWindowEnabled()) {
      nameEnabled = false;
      shownTime = spin->GetValue();
      ChooseSource(page, 2);
      shownTree = TreeTexts(page->GetSourceTree());
      EXPECT_EQ(ChosenTexts(page), std::vector<std::string>{"Page B"});
      page->GetSourceTree().SelectItem(TreeFind(page->GetSourceTree(), "Page A"));
      EditClick(page, CAutoPlayEditPage::kAdd);
      // The time is set after both pages are chosen, and OK gives it to both: "Page B" goes from
      // 20 to 12, and "Page A" gets 12 as well.
      spin->SetValue(12);
      sheet->PressButton(IDOK);
      return IDOK;
    }
    ChooseSource(page, 2);
    EditClick(page, CAutoPlayEditPage::kAdd);
    EditItem(page->m_hWnd, CAutoPlayEditPage::kNameEdit)->SetWindowText("Evening");
    sheet->PressButton(IDOK);
    // The taken name made OK fail, so the editor is left by Cancel and the set still holds two
    // lists.
    return IDCANCEL;
  });
  CAutoPlayListDlg dlg(&m_set, 1, m_folder, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(nameEnabled);
  EXPECT_EQ(shownTime, 20) << "the selected chosen page's time";
  EXPECT_EQ(shownTree, (std::vector<std::string>{"Page A"})) << "Page B is chosen already";
  // A single box also shows that Modify accepted the list's own name, although that name is in the
  // set.
  EXPECT_EQ(boxes, std::vector<std::string>{win::LoadStringText(35079)});
  ASSERT_EQ(m_set.GetCount(), 2);
  CAutoPlayList* list = m_set.FindByID(id);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_strName, "Morning");
  ASSERT_EQ(list->GetItemCount(), 2);
  CAutoPlayItem first, second;
  list->GetItem(0, &first);
  list->GetItem(1, &second);
  EXPECT_EQ(first, (CAutoPlayItem{"Page B", "page://b", 12}));
  EXPECT_EQ(second, (CAutoPlayItem{"Page A", "page://a", 12}));
}

TEST_F(AutoPlayEditPageTest, FolderSourcesListLowerCasePageFilesOnly) {
  ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
  // The process number gives each running test program its own user folder, so parallel runs do
  // not delete each other's files.
  GetUserFolders()->SetUserID("apedit" + std::to_string(::getpid()));
  // The folder comes as a path with backslashes, as the address check below shows, and is
  // converted before std::filesystem uses it.
  const std::filesystem::path pages = win::NativePath(GetUserFolders()->GetPageFolder());
  std::filesystem::remove_all(pages);
  std::filesystem::create_directories(pages / "Group");
  std::filesystem::create_directories(pages / "Nothing");
  // Each name is one case: the two lower-case extensions are listed, the upper-case one and the
  // text file are not, and "Nothing" disappears because it holds no page. The folders are made
  // first, as ofstream creates none.
  for (const char* name : {"Morning.qop", "Links.qol", "Upper.QOP", "notes.txt", "Group/Inner.qop",
                           "Nothing/readme.txt"})
    std::ofstream(pages / name) << "x";
  std::vector<std::string> texts;
  std::string innerUrl;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.resourceId == CAutoPlayListDlg::kTemplateId) {
      EditClick(CWnd::FromHandle(r.window), CAutoPlayListDlg::kAdd);
      return IDCANCEL;
    }
    if (CAutoPlayEditPage* page = PageOf(r.window)) {
      // No source is chosen here: the page folder is what the editor shows when it opens.
      texts = TreeTexts(page->GetSourceTree());
      page->GetSourceTree().SelectItem(TreeFind(page->GetSourceTree(), "Inner"));
      EditClick(page, CAutoPlayEditPage::kAdd);
      EditItem(page->m_hWnd, CAutoPlayEditPage::kNameEdit)->SetWindowText("Files");
      static_cast<CPropertySheet*>(CWnd::FromHandle(r.window))->PressButton(IDOK);
    }
    return IDOK;
  });
  CAutoPlayListDlg dlg(&m_set, 1, m_folder, nullptr);
  dlg.DoModal();
  // Directory order is not fixed, so the texts are sorted. A blank sorts before letters, which
  // puts "  Inner" ahead of its folder.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"  Inner", "Group", "Links", "Morning"}));
  CAutoPlayList* list = nullptr;
  ASSERT_TRUE(m_set.GetAt(0, &list));
  CAutoPlayItem item;
  ASSERT_TRUE(list->GetItem(0, &item));
  EXPECT_EQ(item.m_strUrl, GetUserFolders()->GetPageFolder() + "\\Group\\Inner.qop");
  std::filesystem::remove_all(pages.parent_path());
  GetUserFolders()->SetUserID("");
}

namespace {

// A hub that only lends its symbol list manager.
class CGroupHub : public CNullStockMgrLink {
 public:
  CQOSymbolListMgr* GetSymbolListMgr() const override { return mgr; }
  // Borrowed, not owned; null plays a hub that has no list manager.
  CQOSymbolListMgr* mgr = nullptr;
};

// The link source is a plain function that can carry no state, so the hub it returns has to be a
// global.
CGroupHub g_groupHub;
IStockMgrLink* GroupHub() { return &g_groupHub; }
// Reads the program's pointer on each call; the test installs this source again after every case.
IStockMgrLink* ProgramHub() { return g_pStockMgr; }

}  // namespace

TEST_F(AutoPlayEditPageTest, ASymbolGroupEntryGivesOnePagePerListAndAnUnknownGroupEndsItsLevel) {
  const auto groups = QoTestScratch() / "autoplay-editor-groups";
  std::filesystem::create_directories(groups);
  CQOSymbolListMgr mgr;
  ASSERT_TRUE(mgr.Init(groups.string()));
  HSYMGROUP handle{};
  ASSERT_TRUE(mgr.GetGroupHandle(1, "G01", &handle, 0));
  std::vector<std::string> names, urls;
  for (int i = 0; i < mgr.GetGroupCount(1, handle); ++i) {
    GroupInfo info{};
    ASSERT_TRUE(mgr.GetGroupInfo(1, handle, i, &info));
    names.push_back(info.szName);
    urls.push_back(std::string("list://2,G01,") + info.szKey + "?%d");
  }
  // The first and the last list are chosen below and must be different entries.
  ASSERT_GT(names.size(), 1u);
  // The group entry's address is a format: only its first "%s" is filled. An unknown group ends
  // the entries of its level; another level goes on.
  ASSERT_TRUE(GetMenuRights()->LoadFromText(R"(<Configuration><TopMenu>
    <Menu ID="0" name="q" Text="Quotes">
      <PopupMenu Text="Lists">
        <MenuItem Text="Groups" Desc="g" Url="list://%s?%d" ExtType="1" ExtParam="G01"/>
        <MenuItem Text="Unknown" Desc="u" Url="list://%s" ExtType="1" ExtParam="NO-SUCH"/>
        <MenuItem Text="After" Desc="After" Url="page://after"/>
      </PopupMenu>
      <MenuItem Text="Top" Desc="Top" Url="page://top"/>
    </Menu></TopMenu></Configuration>)"));
  const struct {
    const char* name;
    CQOSymbolListMgr* mgr;
    // Used for the case without a manager; the other case compares with the names collected above.
    std::vector<std::string> tree;
  } cases[] = {
      {"with the manager", &mgr, {}},
      {"without a manager", nullptr, {"Top"}},
  };
  // "After" is missing on purpose, because the unknown group before it ends the level, while "Top"
  // belongs to the outer level and stays. Without a manager the first group entry already ends the
  // level, so "Lists" is empty and is dropped.
  std::vector<std::string> expected{"Lists"};
  for (const std::string& name : names) expected.push_back("  " + name);
  expected.push_back("Top");
  for (const auto& c : cases) {
    // The case without a manager runs last, so the global hub does not end up pointing at the
    // local manager.
    g_groupHub.mgr = c.mgr;
    SetStockMgrLinkSource(&GroupHub);
    std::vector<std::string> texts, chosenUrls;
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) {
        ADD_FAILURE() << c.name << ": " << r.text;
        return IDOK;
      }
      if (r.resourceId == CAutoPlayListDlg::kTemplateId) {
        EditClick(CWnd::FromHandle(r.window), CAutoPlayListDlg::kAdd);
        return IDCANCEL;
      }
      CAutoPlayEditPage* page = PageOf(r.window);
      if (!page) return IDCANCEL;
      ChooseSource(page, 2);
      CTreeCtrl& tree = page->GetSourceTree();
      texts = TreeTexts(tree);
      if (!c.mgr) return IDCANCEL;
      // The last list first, then the first one after it: each keeps its own address.
      tree.SelectItem(TreeFind(tree, names.back()));
      EditClick(page, CAutoPlayEditPage::kAdd);
      tree.SelectItem(TreeFind(tree, names.front()));
      EditClick(page, CAutoPlayEditPage::kAdd);
      EditItem(page->m_hWnd, CAutoPlayEditPage::kNameEdit)->SetWindowText("Groups");
      static_cast<CPropertySheet*>(CWnd::FromHandle(r.window))->PressButton(IDOK);
      return IDOK;
    });
    CAutoPlayListDlg dlg(&m_set, 1, m_folder, nullptr);
    dlg.DoModal();
    // The program's own source is put back before the checks, because a failing ASSERT leaves the
    // test at once.
    SetStockMgrLinkSource(&ProgramHub);
    EXPECT_EQ(texts, c.mgr ? expected : c.tree) << c.name;
    if (!c.mgr) continue;
    CAutoPlayList* list = nullptr;
    ASSERT_TRUE(m_set.GetAt(0, &list)) << c.name;
    ASSERT_EQ(list->GetItemCount(), 2) << c.name;
    CAutoPlayItem item;
    list->GetItem(0, &item);
    // The time field was not touched, so both pages carry the 5 a new list starts with.
    EXPECT_EQ(item, (CAutoPlayItem{names.back(), urls.back(), 5})) << c.name;
    list->GetItem(1, &item);
    EXPECT_EQ(item, (CAutoPlayItem{names.front(), urls.front(), 5})) << c.name;
  }
}
