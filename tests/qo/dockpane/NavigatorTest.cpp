// The navigator pane: its saved state, the tree's own keys, the help contents from a page's
// menu, the indicator families, the symbol and list trees over the symbol-list manager (rows as
// a table), and what the docking manager remembers per document kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "qo/dockpane/HelpIndicatorSource.h"
#include "qo/dockpane/HelpMenuSource.h"
#include "qo/dockpane/HelpSymbolSources.h"
#include "qo/dockpane/VexaHelpDlg.h"
#include "qo/dockpane/VexaPaneManager.h"
#include "qo/base/FontRef.h"
#include "qo/base/Messages.h"
#include "qo/document/FontMgr2.h"
#include "qo/document/UserRegConfig.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/ResourceLibrary.h"
#include "support/TestAppHost.h"
#include "support/TestMainFrameHost.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Frame.h"
#include "win/MDI.h"
#include "win/Messages.h"
#include "win/ToolTips.h"

namespace fs = std::filesystem;

namespace {

// Rows of a tree, depth first: indent by level, the text, the image.
std::vector<std::string> Rows(CTreeCtrl& tree, HTREEITEM parent = TVI_ROOT, int level = 0) {
  std::vector<std::string> rows;
  for (HTREEITEM at = tree.GetChildItem(parent); at; at = tree.GetNextSiblingItem(at)) {
    int image = 0, selected = 0;
    tree.GetItemImage(at, image, selected);
    rows.push_back(std::string(static_cast<size_t>(level) * 2, ' ') + tree.GetItemText(at) +
                   " #" + std::to_string(image));
    if (tree.GetItemState(at, TVIS_EXPANDED) & TVIS_EXPANDED) {
      auto below = Rows(tree, at, level + 1);
      rows.insert(rows.end(), below.begin(), below.end());
    }
  }
  return rows;
}

HTREEITEM Find(CTreeCtrl& tree, const std::string& text, HTREEITEM parent = TVI_ROOT) {
  for (HTREEITEM at = tree.GetChildItem(parent); at; at = tree.GetNextSiblingItem(at)) {
    if (tree.GetItemText(at) == text) return at;
    if (HTREEITEM below = Find(tree, text, at)) return below;
  }
  return nullptr;
}

class NavigatorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    owner.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
      if (msg == QOM_SYMBOL_TEXT) sentSymbols.push_back(reinterpret_cast<const char*>(wParam));
      if (msg == QOM_SYMBOL_LIST) sentLists.push_back(reinterpret_cast<CListID*>(wParam)->GetText());
      return false;
    };
    ASSERT_TRUE(owner.CreateTop(0, 0, 400, 600));
    ASSERT_TRUE(nav.CreateNavigator(&owner, &owner));
    nav.MoveWindow(0, 0, 300, 500);
    nav.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    nav.DestroyWindow();
    owner.DestroyWindow();
    m_resources.Unload();
  }
  CVexaHelpTreeCtrl& Tree() { return nav.GetTree(); }

  CResourceLibrary m_resources;
  CRecordingWnd owner{"owner"};
  CVexaHelpDlg nav;
  std::vector<std::string> sentSymbols;
  std::vector<std::string> sentLists;
};

TEST(VexaHelpStateTest, ParsesTheSavedStateText) {
  struct Case {
    const char* text;
    bool showTabs;
    bool hasList;
    std::vector<int> list;
    bool hasCurrent;
    int current;
  };
  const Case cases[] = {
      {"1:0,4:4", true, true, {0, 4}, true, 4},
      {"0:0,1,2,3:0", false, true, {0, 1, 2, 3}, true, 0},
      {"1", true, false, {}, false, 0},
      {"2:1", false, true, {1}, false, 0},
      {"1::x", true, true, {}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const VexaHelpState s = VexaHelpState::Parse(c.text);
    EXPECT_EQ(s.showTabs, c.showTabs);
    EXPECT_EQ(s.hasList, c.hasList);
    EXPECT_EQ(s.list, c.list);
    EXPECT_EQ(s.hasCurrent, c.hasCurrent);
    EXPECT_EQ(s.current, c.current);
  }
  EXPECT_EQ(VexaHelpState::Format(false, {0, 1, 2, 3}, 0), "0:0,1,2,3:0");
  EXPECT_EQ(VexaHelpState::Format(true, {}, 4), "1::4");
}

TEST(VexaHelpArrowTest, TriangleCornersPerDirection) {
  const CRect rc(0, 0, 10, 40);  // 6 x 36 inside, narrowed to a 6 x 20 box at the middle
  POINT p[3];
  CVexaHelpArrowButton::Triangle(rc, CVexaHelpArrowButton::kLeft, p);
  EXPECT_EQ(p[0].x, 2);
  EXPECT_EQ(p[0].y, 20);
  EXPECT_EQ(p[1].x, 8);
  CVexaHelpArrowButton::Triangle(rc, CVexaHelpArrowButton::kRight, p);
  EXPECT_EQ(p[0].x, 8);
  EXPECT_EQ(p[1].x, 2);
  EXPECT_EQ(p[2].y - p[1].y, 20);
}

TEST_F(NavigatorTest, TabsFollowTheSourceListAndTheStateRestoresThem) {
  nav.ShowTabs(true);
  nav.SetSourceList({0, 4});
  EXPECT_EQ(nav.GetTab().GetItemCount(), 2);
  EXPECT_EQ(nav.GetTab().GetItemText(1), win::LoadStringText(62914));
  EXPECT_EQ(nav.TabOfSource(4), 1);
  EXPECT_EQ(nav.TabOfSource(2), -1);
  EXPECT_EQ(nav.SourceForTab(2), nullptr);

  // Help-only mode: the current tab is the help source's place, tab 0 when it is not listed.
  nav.ShowTabs(false);
  EXPECT_EQ(nav.CurrentTab(), 1);
  nav.SetSourceList({0, 1});
  EXPECT_EQ(nav.CurrentTab(), 0);

  // The same list again neither rebuilds nor refills: an item put in by hand stays.
  nav.ShowTabs(true);
  HTREEITEM marker = Tree().InsertItem("marker");
  nav.SetSourceList({0, 1});
  EXPECT_EQ(Find(Tree(), "marker"), marker);
}

// An application whose registry keys are the test's own.
class CRegistryApp : public CTestAppHost {
 public:
  CRegistryApp() {
    m_strAppId = "QOZ";
    m_strCompany = "NavigatorTest";
    m_strProduct = "qoz";
  }
};

TEST_F(NavigatorTest, TheSavedStateRestoresTheTabsAndTheCurrentSource) {
  CRegistryApp app;
  CUserRegConfig config;
  ASSERT_TRUE(config.Open(3));
  // Tab mode with two tabs, the second current.
  config.SaveString("Setting", "szVexaHelpState", "1:0,4:4");
  nav.ShowTabs(false);
  nav.LoadState(config);
  EXPECT_TRUE(nav.IsShowTabs());
  EXPECT_EQ(nav.GetSourceList(), (std::vector<int>{0, 4}));
  EXPECT_EQ(nav.GetTab().GetItemCount(), 2);
  EXPECT_EQ(nav.GetTab().GetCurSel(), 1);
  EXPECT_EQ(nav.GetCurrentSource(), 4);
  EXPECT_EQ(Tree().GetKind(), 4);
  nav.SaveState(config);
  EXPECT_EQ(config.LoadString("Setting", "szVexaHelpState", ""), "1:0,4:4");
  EXPECT_EQ(config.LoadInt("Setting", "szVexaHelpMode", -1), 1);

  // Without a state the tab of "szVexaHelpMode" shows its tree; the tabs stay as they are.
  nav.SetSourceList({});
  config.SaveString("Setting", "szVexaHelpState", "");
  config.SaveInt("Setting", "szVexaHelpMode", 2);
  nav.LoadState(config);
  EXPECT_EQ(Tree().GetKind(), 2);
  EXPECT_EQ(nav.GetTab().GetItemCount(), 5);
  EXPECT_EQ(Rows(Tree()).front(), win::LoadStringText(44100) + " #1");
}

TEST_F(NavigatorTest, TabsTakeTheCachedTextFontOfSize15) {
  GetFontMgr2()->Term();
  nav.ApplyFonts();
  EXPECT_EQ(nav.GetTab().GetFont(), nav.GetFont());  // no cache: the window's font
  ASSERT_EQ(GetFontMgr2()->Init(), 1);
  CFontRef* ref = nullptr;
  ASSERT_TRUE(GetFontMgr2()->GetFont(15, &ref));
  nav.ApplyFonts();
  EXPECT_EQ(nav.GetTab().GetFont(), ref->GetFont());
  EXPECT_EQ(nav.GetTree().GetFont(), nav.GetFont());
  GetFontMgr2()->Term();
}

TEST_F(NavigatorTest, IndicatorFamiliesOpenOneAtATime) {
  nav.ShowTabs(true);
  nav.SetSourceList({});
  nav.SelectSource(CVexaHelpSource::kIndicatorSource);
  ASSERT_EQ(Tree().GetKind(), 2);
  const std::vector<std::string> rows = Rows(Tree());
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], win::LoadStringText(44100) + " #1");
  EXPECT_EQ(rows[4], win::LoadStringText(44192) + " #1");

  HTREEITEM f1000 = Tree().GetRootItem();
  HTREEITEM f2000 = Tree().GetNextSiblingItem(f1000);
  ASSERT_TRUE(Tree().ToggleByImage(f1000));
  EXPECT_EQ(Tree().ItemImage(f1000), 0);
  HTREEITEM first = Tree().GetChildItem(f1000);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Tree().GetItemData(first), 8801u);
  int count = 0;
  for (HTREEITEM at = first; at; at = Tree().GetNextSiblingItem(at)) ++count;
  EXPECT_EQ(count, 36);

  ASSERT_TRUE(Tree().ToggleByImage(f2000));
  EXPECT_EQ(Tree().ItemImage(f1000), 1);
  EXPECT_FALSE(Tree().GetItemState(f1000, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_EQ(Tree().GetItemText(Tree().GetChildItem(f1000)), "");  // indicators dropped
  count = 0;
  for (HTREEITEM at = Tree().GetChildItem(f2000); at; at = Tree().GetNextSiblingItem(at)) ++count;
  EXPECT_EQ(count, 17);
}

TEST_F(NavigatorTest, TreeKeysMoveByTheImagePairs) {
  nav.ShowTabs(true);
  nav.SetSourceList({});
  nav.SelectSource(CVexaHelpSource::kIndicatorSource);
  HTREEITEM f1000 = Tree().GetRootItem();
  Tree().SelectItem(f1000);
  Tree().SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  ASSERT_EQ(Tree().ItemImage(f1000), 0);
  Tree().SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  HTREEITEM first = Tree().GetChildItem(f1000);
  EXPECT_EQ(Tree().GetSelectedItem(), first);
  // Left on a leaf changes nothing; Up from the first child selects the parent.
  Tree().SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(Tree().GetSelectedItem(), first);
  EXPECT_EQ(Tree().ItemImage(f1000), 0);
  Tree().SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(Tree().GetSelectedItem(), f1000);
  // Up from the next family descends to the last indicator of the open one.
  Tree().SelectItem(Tree().GetNextSiblingItem(f1000));
  Tree().SendMessage(WM_KEYDOWN, VK_UP, 0);
  HTREEITEM last = first;
  while (Tree().GetNextSiblingItem(last)) last = Tree().GetNextSiblingItem(last);
  EXPECT_EQ(Tree().GetSelectedItem(), last);
  // Down from the last item of the tree stays.
  HTREEITEM end = Tree().GetRootItem();
  while (Tree().GetNextSiblingItem(end)) end = Tree().GetNextSiblingItem(end);
  Tree().SelectItem(end);
  Tree().SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(Tree().GetSelectedItem(), end);
}

TEST_F(NavigatorTest, FavouritePagesListFoldersThenPagesAndOpenTheChosenOne) {
  const fs::path folder = QoTestScratch() / "navigator-favourites";
  fs::remove_all(folder);
  fs::create_directories(folder / "sub");
  for (const char* name : {"a.qol", "a.qop", "b.txt", "sub/c.qol"}) {
    std::FILE* f = std::fopen((folder / name).string().c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  auto* favourites = static_cast<CHelpFavoriteSource*>(nav.GetSource(CVexaHelpSource::kFavoriteSource));
  favourites->SetFolderForTest(folder.string());
  std::vector<std::string> opened;
  owner.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
    if (msg == 1524) opened.push_back(reinterpret_cast<const char*>(wParam));
    return false;
  };
  nav.ShowTabs(true);
  nav.SetSourceList({});
  nav.SelectSource(CVexaHelpSource::kFavoriteSource);
  std::vector<std::string> rows = Rows(Tree());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], "sub #1");
  std::vector<std::string> pages(rows.begin() + 1, rows.end());
  std::sort(pages.begin(), pages.end());
  EXPECT_EQ(pages, (std::vector<std::string>{"a #2", "b #2"}));

  Tree().SelectItem(Find(Tree(), "sub"));
  EXPECT_TRUE(opened.empty());
  Tree().SelectItem(Find(Tree(), "b"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], folder.string() + "\\b.qol");
  ASSERT_TRUE(Tree().ToggleByImage(Find(Tree(), "sub")));
  Tree().SelectItem(Find(Tree(), "c"));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], folder.string() + "\\sub\\c.qol");
}

constexpr const char* kMenu =
    "<Menu><PopupMenu Text=\"Start\"><MenuItem Text=\"Intro\" Url=\"h/intro.htm\" Code=\"0042\"/>"
    "<MenuItem Text=\"Letters\" Url=\"h/x.htm\" Code=\"4a\"/></PopupMenu>"
    "<MenuItem Text=\"First\" Url=\"h/one.htm\" Code=\"7\"/><MenuItem Text=\"Second\" "
    "Url=\"h/two.htm\" Code=\"7\"/><MenuItem Text=\"NoUrl\"/><Other Text=\"x\"/></Menu>";

TEST_F(NavigatorTest, HelpContentsComeFromThePagesMenu) {
  nav.SetSourceList({0, 4});
  nav.ShowTabs(false);
  ASSERT_TRUE(nav.SetHelpParam(0, kMenu));
  EXPECT_EQ(Tree().GetKind(), 4);
  auto* help = static_cast<CHelpMenuSource*>(nav.GetSource(CVexaHelpSource::kHelpSource));
  EXPECT_EQ(Rows(Tree()), (std::vector<std::string>{"Start #1", "First #2", "Second #2"}));
  // Of two items with one code the second wins.
  EXPECT_EQ(help->GetUrlByCode().at(7), "h/two.htm");
  EXPECT_EQ(help->FindItemByCode("7"), Find(Tree(), "Second"));

  // The page's own code selects its entry (by the code text) and opens its folder.
  ASSERT_TRUE(nav.SetHelpParam(1, "0042"));
  HTREEITEM intro = Find(Tree(), "Intro");
  EXPECT_EQ(Tree().GetSelectedItem(), intro);
  EXPECT_EQ(Tree().ItemImage(Find(Tree(), "Start")), 0);
  EXPECT_EQ(Tree().GetItemData(intro), 42u);
  EXPECT_EQ(help->GetCurrentUrl(), "");

  // A user's choice looks the number up; a code with a letter leads nowhere.
  Tree().SelectItem(Find(Tree(), "First"));
  EXPECT_EQ(help->GetCurrentUrl(), "h/two.htm");
  EXPECT_EQ(help->GetCurrentCode(), "7");
  Tree().SelectItem(Find(Tree(), "Letters"));
  EXPECT_EQ(help->GetCurrentUrl(), "h/two.htm");

  // The same text again keeps the tree as it is.
  HTREEITEM start = Find(Tree(), "Start");
  EXPECT_TRUE(nav.SetHelpParam(0, kMenu));
  EXPECT_EQ(Find(Tree(), "Start"), start);

  // The contents are filled once: closing a folder by its key keeps its entries.
  Tree().SelectItem(start);
  Tree().SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(Tree().ItemImage(start), 1);
  Tree().SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(Tree().ItemImage(start), 0);
  EXPECT_EQ(Find(Tree(), "Intro", start), intro);
}

// A main frame that keeps the help paths it is asked to navigate to.
class CHelpNavigateFrame : public CTestMainFrameHost {
 public:
  std::vector<std::pair<int, std::string>> asked;
  int NavigateHelp(int nMode, const std::string& path) override {
    asked.emplace_back(nMode, path);
    return 1;
  }
};

TEST_F(NavigatorTest, AChosenHelpEntryNavigatesTheFramesWebView) {
  nav.SetSourceList({0, 4});
  nav.ShowTabs(false);
  ASSERT_TRUE(nav.SetHelpParam(0, kMenu));
  auto* help = static_cast<CHelpMenuSource*>(nav.GetSource(CVexaHelpSource::kHelpSource));
  auto* frame = new CHelpNavigateFrame;  // deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
  LRESULT result = 0;
  NMTREEVIEW notify{};
  VexaHelpEvent e{&Tree(), frame, &notify, &result};
  notify.itemNew.hItem = Find(Tree(), "Intro");
  EXPECT_EQ(help->OnSelChanged(e), 1);
  // A folder or an entry without a numeric code asks nothing.
  notify.itemNew.hItem = Find(Tree(), "Start");
  EXPECT_EQ(help->OnSelChanged(e), 0);
  notify.itemNew.hItem = Find(Tree(), "Letters");
  EXPECT_EQ(help->OnSelChanged(e), 0);
  EXPECT_EQ(frame->asked, (std::vector<std::pair<int, std::string>>{{1, "h/intro.htm"}}));
  // Without an owner the choice is only remembered.
  e.pOwner = nullptr;
  notify.itemNew.hItem = Find(Tree(), "First");
  EXPECT_EQ(help->OnSelChanged(e), 1);
  EXPECT_EQ(help->GetCurrentUrl(), "h/two.htm");
  EXPECT_EQ(frame->asked.size(), 1u);
  frame->DestroyWindow();
}

TEST_F(NavigatorTest, AMalformedOrEmptyMenuLeavesAnEmptyTree) {
  nav.SetSourceList({0, 4});
  nav.ShowTabs(false);
  // A code before any menu is forgotten.
  EXPECT_FALSE(nav.SetHelpParam(1, "7"));
  auto* help = static_cast<CHelpMenuSource*>(nav.GetSource(CVexaHelpSource::kHelpSource));
  EXPECT_EQ(help->GetCurrentCode(), "");
  ASSERT_TRUE(nav.SetHelpParam(0, kMenu));
  // A menu with nothing below its root offers nothing, also when handed again.
  EXPECT_FALSE(nav.SetHelpParam(0, "<Menu> </Menu>"));
  EXPECT_EQ(Tree().GetCount(), 0u);
  EXPECT_FALSE(nav.SetHelpParam(0, "<Menu> </Menu>"));
  ASSERT_TRUE(nav.SetHelpParam(0, kMenu));
  EXPECT_FALSE(nav.SetHelpParam(0, "<Menu><MenuItem Text=\"a\""));
  EXPECT_EQ(Tree().GetCount(), 0u);
  EXPECT_FALSE(nav.SetHelpParam(0, "<Other/>"));
  EXPECT_FALSE(nav.SetHelpParam(0, ""));
  EXPECT_FALSE(nav.SetHelpParam(0, ""));
  EXPECT_EQ(Tree().GetCount(), 0u);
}

class SymbolTreesTest : public NavigatorTest {
 protected:
  void SetUp() override {
    NavigatorTest::SetUp();
    const fs::path folder = QoTestScratch() / "navigator-lists";
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_TRUE(mgr.Init(folder.string()));
    ASSERT_TRUE(mgr.AddSymbolList("L1", 1, "Mine", "TSE.TW,2330.TW", 0));
    symbols = static_cast<CHelpSymbolSource*>(nav.GetSource(CVexaHelpSource::kSymbolSource));
    lists = static_cast<CHelpListSource*>(nav.GetSource(CVexaHelpSource::kListSource));
    symbols->SetMgrForTest(&mgr);
    lists->SetMgrForTest(&mgr);
    nav.ShowTabs(true);
    nav.SetSourceList({0, 1, 2, 3});
  }
  void Open(const std::string& text) {
    HTREEITEM item = Find(Tree(), text);
    ASSERT_NE(item, nullptr) << text;
    ASSERT_TRUE(Tree().ToggleByImage(item)) << text;
  }
  std::string Name(const char* id) {
    SymbolInfo info{};
    for (int i = 0; i < mgr.GetQOSymbolCount("L1", 1); ++i)
      if (mgr.GetQOSymbolInfo("L1", i, &info, 1) && std::string(info.szID) == id)
        return info.szName;
    return std::string();
  }

  CQOSymbolListMgr mgr;
  CHelpSymbolSource* symbols = nullptr;
  CHelpListSource* lists = nullptr;
};

TEST_F(SymbolTreesTest, SymbolTreeRowsOpenDownToSymbols) {
  nav.SelectSource(CVexaHelpSource::kSymbolSource);
  const std::string user = win::LoadStringText(46001);
  std::vector<std::string> top = Rows(Tree());
  ASSERT_GE(top.size(), 2u);
  EXPECT_EQ(top[0], user + " #8");
  // Only type-1 top-level groups with a lower level, in the manager's order.
  EXPECT_EQ(std::vector<std::string>(top.begin() + 1, top.end()),
            (std::vector<std::string>{"上市 #8", "上櫃 #8", "期貨選擇權 #8", "指數 #8", "港股 #8",
                                      "期權商品 #8", "指數類 #8", "類股指數 #8"}));

  Open(user);
  Open("Mine");
  HTREEITEM mine = Find(Tree(), "Mine");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(Tree().ItemImage(mine), 7);
  HTREEITEM tse = Tree().GetChildItem(mine);
  ASSERT_NE(tse, nullptr);
  EXPECT_EQ(Tree().GetItemText(tse), Name("TSE.TW") + "(TSE.TW)");
  EXPECT_EQ(Tree().ItemImage(tse), 9);

  // The symbol item sends its id, not its text; the list item sends nothing here.
  Tree().SelectItem(tse);
  EXPECT_EQ(sentSymbols, std::vector<std::string>{"TSE.TW"});
  Tree().SelectItem(mine);
  EXPECT_TRUE(sentLists.empty());

  // Opening a group closes the category and fills the group's lower level.
  Open("上市");
  HTREEITEM listed = Find(Tree(), "上市");
  EXPECT_EQ(Tree().ItemImage(Find(Tree(), user)), 8);
  std::vector<std::string> subs;
  for (HTREEITEM at = Tree().GetChildItem(listed); at; at = Tree().GetNextSiblingItem(at))
    subs.push_back(Tree().GetItemText(at));
  ASSERT_FALSE(subs.empty());
  EXPECT_EQ(subs[0], "上市股票");
  Open("上市股票");
  HTREEITEM stock = Tree().GetChildItem(Find(Tree(), "上市股票"));
  ASSERT_NE(stock, nullptr);
  const std::string text = Tree().GetItemText(stock);
  const std::string id = text.substr(text.rfind('(') + 1, text.size() - text.rfind('(') - 2);
  Tree().SelectItem(stock);
  ASSERT_EQ(sentSymbols.size(), 2u);
  EXPECT_EQ(sentSymbols[1], id);
  EXPECT_EQ(symbols->OpenPath(), (std::deque<std::string>{"上市", "上市股票"}));
}

TEST_F(SymbolTreesTest, ListTreeSendsListsAndGroups) {
  nav.SelectSource(CVexaHelpSource::kListSource);
  const std::string user = win::LoadStringText(46001);
  const std::vector<std::string> top = Rows(Tree());
  // Type-3 groups come after the type-1 ones in the list tree.
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(top[0], user + " #1");
  EXPECT_EQ(top.back(), "港股排行 #1");
  Open(user);
  HTREEITEM mine = Find(Tree(), "Mine");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(Tree().ItemImage(mine), 2);
  Tree().SelectItem(mine);
  EXPECT_EQ(sentLists, std::vector<std::string>{"1,L1"});
  Open("上市");
  Tree().SelectItem(Find(Tree(), "ETF"));
  ASSERT_EQ(sentLists.size(), 2u);
  EXPECT_EQ(sentLists[1], "2,G01,G0102");
  EXPECT_TRUE(sentSymbols.empty());
}

// A main frame that keeps what its symbol menu is told.
class CCommandTextFrame : public CTestMainFrameHost {
 public:
  std::vector<std::string> texts;
  void SetCommandText(const std::string& text) override { texts.push_back(text); }
};

TEST_F(SymbolTreesTest, SymbolMenuNamesTheListOrGroupTheSymbolCameFrom) {
  nav.SelectSource(CVexaHelpSource::kSymbolSource);
  const std::string user = win::LoadStringText(46001);
  Open(user);
  Open("Mine");
  HTREEITEM mine = Find(Tree(), "Mine");
  HTREEITEM tse = Tree().GetChildItem(mine);
  ASSERT_NE(tse, nullptr);
  EXPECT_EQ(symbols->SymbolMenuText(Tree(), tse), "TSE.TW|1,L1");
  EXPECT_EQ(symbols->SymbolMenuText(Tree(), mine), "");

  // A right click hands the frame that text; on a folder it does nothing.
  auto* frame = new CCommandTextFrame;  // deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
  LRESULT result = 0;
  VexaHelpEvent e{&Tree(), frame, nullptr, &result};
  Tree().SelectItem(tse);
  symbols->OnRClick(e);
  EXPECT_EQ(frame->texts, std::vector<std::string>{"TSE.TW|1,L1"});
  Tree().SelectItem(mine);
  symbols->OnRClick(e);
  EXPECT_EQ(frame->texts.size(), 1u);
  frame->DestroyWindow();

  Open("上市");
  Open("上市股票");
  HTREEITEM stock = Tree().GetChildItem(Find(Tree(), "上市股票"));
  ASSERT_NE(stock, nullptr);
  const std::string text = Tree().GetItemText(stock);
  const std::string id = text.substr(text.rfind('(') + 1, text.size() - text.rfind('(') - 2);
  EXPECT_EQ(symbols->SymbolMenuText(Tree(), stock), id + "|2,G01,G0101");
}

TEST_F(SymbolTreesTest, ListChangesReopenTheListOpenedLastWhileItIsThere) {
  nav.SelectSource(CVexaHelpSource::kSymbolSource);
  const std::string user = win::LoadStringText(46001);
  Open(user);
  Open("Mine");
  char record[128] = {};
  int32_t change = CHelpSymbolListSource::kListsChanged;
  std::memcpy(record + CHelpSymbolListSource::kChangeTypeOffset, &change, sizeof change);
  LRESULT result = 0;
  VexaHelpEvent e{&Tree(), &owner, nullptr, &result};

  // Another list: the category comes again and opens down to the list's symbols.
  ASSERT_TRUE(mgr.AddSymbolList("L2", 1, "Other", "2330.TW", 0));
  EXPECT_EQ(symbols->OnAppNotify(e, CHelpSymbolListSource::kSettingChanged,
                                 reinterpret_cast<LPARAM>(record)),
            1);
  HTREEITEM mine = Find(Tree(), "Mine");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(Tree().ItemImage(mine), 7);
  EXPECT_TRUE(Tree().GetItemState(mine, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_EQ(Tree().GetItemText(Tree().GetChildItem(mine)), Name("TSE.TW") + "(TSE.TW)");
  EXPECT_NE(Find(Tree(), "Other"), nullptr);

  // The list gone: reopening stops at the category.
  ASSERT_TRUE(mgr.RemoveSymbolList("L1", 1));
  symbols->OnAppNotify(e, CHelpSymbolListSource::kSettingChanged, reinterpret_cast<LPARAM>(record));
  EXPECT_EQ(Find(Tree(), "Mine"), nullptr);
  HTREEITEM category = Find(Tree(), user);
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(Tree().ItemImage(category), 7);
  EXPECT_TRUE(Tree().GetItemState(category, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_EQ(symbols->OpenPath(), std::deque<std::string>{user});
}

TEST_F(SymbolTreesTest, GroupNoticesReachTheTreesOfTheirType) {
  nav.SelectSource(CVexaHelpSource::kSymbolSource);
  const size_t before = Rows(Tree()).size();
  LRESULT result = 0;
  VexaHelpEvent e{&Tree(), &owner, nullptr, &result};
  int16_t type3 = 3;
  EXPECT_EQ(symbols->OnDataNotify(e, CHelpSymbolListSource::kGroupsReloaded,
                                  reinterpret_cast<LPARAM>(&type3)),
            1);
  EXPECT_EQ(Rows(Tree()).size(), before);
  // A reload of type-1 groups takes the list category items with them until the next fill.
  int16_t type1 = 1;
  symbols->OnDataNotify(e, CHelpSymbolListSource::kGroupsReloaded, reinterpret_cast<LPARAM>(&type1));
  EXPECT_EQ(Rows(Tree()).size(), before - 1);
  EXPECT_EQ(Find(Tree(), win::LoadStringText(46001)), nullptr);

  // Notice 1134 type 18: "2" rebuilds the whole tree, "1" does nothing, no number answers 0.
  char record[128] = {};
  int32_t change = CHelpSymbolListSource::kTreeRebuild;
  std::memcpy(record + 72, &change, sizeof change);
  std::strcpy(record + 76, "1");
  EXPECT_EQ(symbols->OnAppNotify(e, 3, reinterpret_cast<LPARAM>(record)), 1);
  EXPECT_EQ(Rows(Tree()).size(), before - 1);
  std::strcpy(record + 76, "2,x");
  EXPECT_EQ(symbols->OnAppNotify(e, 3, reinterpret_cast<LPARAM>(record)), 1);
  EXPECT_EQ(Rows(Tree()).size(), before);
  record[76] = 0;
  EXPECT_EQ(symbols->OnAppNotify(e, 3, reinterpret_cast<LPARAM>(record)), 0);
}

class NavigatorPaneTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    frame = new CMDIFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600)));
    hFrame = frame->m_hWnd;
    frame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(mgr.Install(frame, 62909));
  }
  void TearDown() override {
    mgr.DestroyAll();
    if (::IsWindow(hFrame)) frame->DestroyWindow();
    m_resources.Unload();
  }
  bool Shown() {
    CXTPDockingPane* pane = mgr.GetVexaPane();
    return pane && !mgr.IsPaneClosed(pane) && !mgr.IsPaneHidden(pane);
  }

  CResourceLibrary m_resources;
  CMDIFrameWnd* frame = nullptr;
  HWND hFrame = nullptr;
  CVexaPaneManager mgr;
};

TEST_F(NavigatorPaneTest, RemembersShownStateAndSourcePerDocumentKind) {
  ASSERT_NE(mgr.GetVexaPane(), nullptr);
  EXPECT_FALSE(Shown());
  CVexaHelpDlg* nav = mgr.GetNavigator();
  nav->ShowTabs(true);

  // The first page with nothing remembered stays hidden and offers four trees.
  mgr.ApplyDocument("page://1");
  EXPECT_EQ(mgr.GetCurrentKind(), 1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(nav->GetSourceList(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(mgr.GetSourceByKind().at(1), 0);

  // The user shows it and picks the indicators: the next page shows it with that tree.
  mgr.SetShown(true);
  mgr.RememberSource(2);
  mgr.ApplyDocument("page://2");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(nav->GetCurrentSource(), 2);

  // A web page without the help mark hides it; its tabs are the symbols and the contents.
  mgr.ApplyDocument("http://help/a.htm");
  EXPECT_EQ(mgr.GetCurrentKind(), 2);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(nav->GetSourceList(), (std::vector<int>{0, 4}));
  EXPECT_EQ(nav->GetCurrentSource(), 4);
  mgr.ApplyDocument("http://help/b.htm;VEXAHELP");
  EXPECT_TRUE(Shown());
  // A page without a usable menu hides the pane again.
  EXPECT_FALSE(mgr.SetHelpParam(0, ""));
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(mgr.SetHelpParam(0, kMenu));
  EXPECT_TRUE(Shown());

  // Back on a page: its own memory holds (shown, the indicators).
  mgr.ApplyDocument("page://3");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(nav->GetCurrentSource(), 2);
  // Non-web kinds share one shown state; the web kind keeps its own.
  mgr.SetShown(false);
  EXPECT_FALSE(mgr.GetShownByKind().at(1));
  mgr.ApplyDocument("page://4");
  EXPECT_FALSE(Shown());
}

TEST_F(NavigatorPaneTest, ArrowCollapsesAndExpandsTheDockedPane) {
  CVexaPane* pane = mgr.GetVexaPane();
  mgr.ShowPane(pane, FALSE);
  mgr.RecalcFrameLayout();
  PumpPosted();
  CXTPDockingPaneBase* container = pane->GetContainer();
  ASSERT_NE(container, nullptr);
  const int wide = container->GetLastRect().Width();
  ASSERT_GT(wide, 100);
  mgr.CollapsePane(CVexaPaneManager::kHelpPaneId, 0, 10);
  mgr.RecalcFrameLayout();
  EXPECT_EQ(pane->GetDockingSize().cx, 10);
  EXPECT_EQ(mgr.GetCollapseSize(), 10);
  // Collapsing again keeps the wide rectangle saved.
  mgr.CollapsePane(CVexaPaneManager::kHelpPaneId, 0, 10);
  mgr.CollapsePane(CVexaPaneManager::kHelpPaneId, 1, 10);
  EXPECT_EQ(pane->GetDockingSize().cx, wide);
  EXPECT_EQ(mgr.GetCollapseSize(), 22);
  // Before it is shown undocked a collapsed pane gets back at least its expanded width.
  mgr.CollapsePane(CVexaPaneManager::kHelpPaneId, 0, 10);
  mgr.EnsureWidth(CVexaPaneManager::kHelpPaneId);
  EXPECT_EQ(pane->GetDockingSize().cx, 260);
  EXPECT_EQ(container->GetDockingSize().cx, 260);
  mgr.CollapsePane(CVexaPaneManager::kHelpPaneId, 1, 10);

  // The close button with close-hides clear goes through the arrow: it collapses.
  mgr.RecalcFrameLayout();
  mgr.OnPaneClosed();
  EXPECT_TRUE(mgr.GetNavigator()->IsCollapsed());
  EXPECT_EQ(pane->GetDockingSize().cx, mgr.GetNavigator()->GetArrow().GetSafeHwnd() ? 10 : 0);
  EXPECT_FALSE(mgr.IsPaneClosed(pane));
}

TEST(VexaPaneMiniWndTest, AFrameAtTheWorkAreasBottomMovesUpKeepingItsSize) {
  const CRect work(0, 0, 1000, 700);
  struct Case {
    CRect window;
    CRect expected;
  } const cases[] = {
      {CRect(100, 100, 300, 400), CRect(100, 100, 300, 400)},  // inside: stays
      {CRect(100, 697, 300, 997), CRect(100, 697, 300, 997)},  // 3 pixels above: stays
      {CRect(100, 698, 300, 998), CRect(100, 400, 300, 700)},  // within 2 pixels: up
      {CRect(100, 900, 300, 1100), CRect(100, 500, 300, 700)},  // below: up
  };
  for (const Case& c : cases)
    EXPECT_EQ(CVexaPaneMiniWnd::PlaceInWorkArea(c.window, work), c.expected) << c.window.top;
}

TEST_F(NavigatorPaneTest, FloatingAndAutoHiddenPanesUseTheProgramsFramesAndNeverCollapse) {
  CVexaPane* pane = mgr.GetVexaPane();
  mgr.ShowPane(pane, FALSE);
  pane->SetOptions(0);
  mgr.FloatPane(pane, CRect(100, 100, 400, 500));
  ASSERT_EQ(mgr.GetFloatingFrames().size(), 1u);
  auto* mini = dynamic_cast<CVexaPaneMiniWnd*>(mgr.GetFloatingFrames().front());
  ASSERT_NE(mini, nullptr);
  EXPECT_EQ(mini->GetStyle() & WS_THICKFRAME, 0u);
  // Its arrow does nothing while floating.
  const CSize before = pane->GetDockingSize();
  mgr.CollapsePane(CVexaPaneManager::kHelpPaneId, 0, 10);
  EXPECT_EQ(pane->GetDockingSize(), before);
  // Its close button hides the frame and shows it again; the pane stays open.
  CXTPDockingPaneCaptionButton* close = mini->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE);
  ASSERT_NE(close, nullptr);
  mini->OnCaptionButtonClick(close);
  EXPECT_FALSE(mini->IsWindowVisible());
  EXPECT_FALSE(mgr.IsPaneClosed(pane));
  mini->OnCaptionButtonClick(close);
  EXPECT_TRUE(mini->IsWindowVisible());

  // Auto-hidden: a panel of the program's that takes no room, slid out only on demand.
  mgr.ShowPane(pane, FALSE);
  mgr.ToggleAutoHide(pane);
  ASSERT_TRUE(mgr.IsPaneHidden(pane));
  auto* panel = dynamic_cast<CVexaPaneAutoHidePanel*>(mgr.GetAutoHidePanel(xtpPaneDockLeft));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->CalcFixedLayout(FALSE, FALSE).cx, 0);
  EXPECT_FALSE(panel->IsSlidOut());
  EXPECT_FALSE(CVexaPaneManager::IsNavigatorSlidOut(pane));
  mgr.ShowPane(pane, FALSE);
  EXPECT_TRUE(panel->IsSlidOut());
  EXPECT_TRUE(CVexaPaneManager::IsNavigatorSlidOut(pane));
  mgr.CollapsePane(CVexaPaneManager::kHelpPaneId, 0, 10);
  EXPECT_NE(pane->GetDockingSize().cx, 10);
}

TEST_F(NavigatorPaneTest, CaptionButtonsFollowTheOptionsAndCloseHides) {
  CVexaPane* pane = mgr.GetVexaPane();
  mgr.ShowPane(pane, FALSE);
  auto* container = dynamic_cast<CVexaPaneTabbedContainer*>(pane->GetContainer());
  ASSERT_NE(container, nullptr);
  auto visible = [&](UINT id) {
    CXTPDockingPaneCaptionButton* b = container->FindCaptionButton(id);
    return b && container->IsCaptionButtonVisible(b);
  };
  pane->SetOptions(0);
  pane->SetCloseHides(false);
  EXPECT_TRUE(visible(XTP_IDS_DOCKINGPANE_CLOSE));
  // Auto-hide only where the close button hides the pane.
  EXPECT_FALSE(visible(XTP_IDS_DOCKINGPANE_AUTOHIDE));
  pane->SetCloseHides(true);
  EXPECT_TRUE(visible(XTP_IDS_DOCKINGPANE_AUTOHIDE));
  pane->SetOptions(xtpPaneNoCloseable | xtpPaneNoHideable);
  EXPECT_FALSE(visible(XTP_IDS_DOCKINGPANE_CLOSE));
  EXPECT_FALSE(visible(XTP_IDS_DOCKINGPANE_AUTOHIDE));
  EXPECT_FALSE(visible(XTP_IDS_DOCKINGPANE_MENU));
  pane->SetOptions(xtpPaneHasMenuButton);
  EXPECT_TRUE(visible(XTP_IDS_DOCKINGPANE_MENU));

  // The close button's tip: collapse, or expand while the title is hidden; other buttons none.
  pane->SetOptions(0);
  pane->SetCloseHides(false);
  container->RecalcContainerLayout();
  const CRect close = container->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE)->GetRect();
  ASSERT_FALSE(close.IsRectEmpty());
  TOOLINFO ti;
  EXPECT_EQ(container->OnToolHitTest(close.CenterPoint(), &ti), XTP_IDS_DOCKINGPANE_CLOSE);
  EXPECT_EQ(ti.text, win::LoadStringText(62918));
  EXPECT_EQ(CVexaPaneTabbedContainer::CaptionButtonTip(XTP_IDS_DOCKINGPANE_CLOSE, false),
            win::LoadStringText(62919));
  EXPECT_EQ(CVexaPaneTabbedContainer::CaptionButtonTip(XTP_IDS_DOCKINGPANE_MENU, true), "");
}

}  // namespace
