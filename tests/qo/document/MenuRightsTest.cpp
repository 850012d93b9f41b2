// The menu configuration read from a rights document: top menus and their entries, the user
// class, the login's own menus, the command keys, the address types, the symbol menus and the
// menu groups.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <string>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "QOVProxy/QovState.h"
#include "qo/document/MenuModuleList.h"
#include "qo/document/MenuRights.h"
#include "qoUtil/XmlDoc.h"
#include "support/TestEnv.h"

namespace {

// A login extra value for the length of a test.
class CExtraValue {
 public:
  CExtraValue(const std::string& key, const std::string& value) : m_key(key) {
    auto lock = qov::LockState();
    qov::State().extra[key] = value;
  }
  ~CExtraValue() {
    auto lock = qov::LockState();
    qov::State().extra.erase(m_key);
  }

 private:
  std::string m_key;
};

std::vector<std::string> Texts(const CMenuRightsItem& menu) {
  std::vector<std::string> out;
  for (int i = 0; i < menu.GetChildCount(); ++i) out.push_back(menu.GetChild(i)->Text());
  return out;
}

TEST(MenuRightsTest, TopMenusStopAtTheFirstMissingIdAndKeepTheirEntries) {
  CMenuRights rights;
  ASSERT_TRUE(rights.LoadFromText(R"(<Configuration><TopMenu>
    <Menu ID="0" name="a" Text="A">
      <MenuItem Text="Ok" Url="page://x" Desc="d" Code="12" VexaUSTag="T" ExtType="2" ExtParam="p"/>
      <MenuItem Text="NoScheme" Url="page-x"/>
      <MenuItem Text="AtStart" Url="://x"/>
      <MenuItem Url="page://y"/>
      <MenuItem Text="BadCode" Url="page://z" Code="12a"/>
      <MenuItem Text=""/>
      <PopupMenu Text="Sub"><MenuItem Text="In" Url="http://h"/></PopupMenu>
      <PopupMenu><MenuItem Text="Lost" Url="http://h"/></PopupMenu>
      <Other Text="Ignored" Url="page://o"/>
    </Menu>
    <Menu ID="1"><MenuItem Text="B" Url="page://b"/></Menu>
    <Menu ID="3"><MenuItem Text="D" Url="page://d"/></Menu>
  </TopMenu></Configuration>)"));
  ASSERT_EQ(rights.GetTopMenuCount(), 2) << "ID 2 is missing: 3 is not read";
  const CMenuRightsMenu* top = rights.GetTopMenu(0);
  EXPECT_EQ(top->GetName(), "a");
  EXPECT_EQ(top->Text(), "A");
  EXPECT_EQ(top->GetIndex(), 0);
  EXPECT_EQ(Texts(*top), (std::vector<std::string>{"Ok", "BadCode", "", "Sub"}));
  const CMenuRightsItem* ok = top->GetChild(0);
  EXPECT_EQ(ok->Url(), "page://x");
  EXPECT_EQ(ok->Desc(), "d");
  EXPECT_EQ(ok->Code(), 12);
  EXPECT_EQ(ok->VexaUSTag(), "T");
  EXPECT_EQ(ok->ExtType(), 2);
  EXPECT_EQ(ok->ExtParam(), "p");
  EXPECT_EQ(top->GetChild(1)->Code(), -1) << "12a is not a number";
  EXPECT_EQ(top->GetChild(1)->ExtType(), -1);
  EXPECT_EQ(Texts(*top->GetChild(3)), std::vector<std::string>{"In"});
  EXPECT_EQ(rights.GetTopMenu(2), nullptr);

  // A document that does not load leaves what was loaded.
  EXPECT_FALSE(rights.LoadFromText("<Configuration"));
  EXPECT_EQ(rights.GetTopMenuCount(), 2);
}

TEST(MenuRightsTest, TheUserClassAndTheLoginsMenus) {
  const std::string xml = R"(<Configuration>
    <TopMenu><Menu ID="0" Text="Config"/></TopMenu>
    <VIP><TopMenu><Menu ID="0" Text="Vip"/><Menu ID="1" Text="Vip2"/></TopMenu></VIP>
    <ReplaceMenu><Item Text="[HOST]" Url="example.org"/></ReplaceMenu>
  </Configuration>)";
  CMenuRights rights;
  {
    CExtraValue vip("FullMenuKey", "VIP");
    ASSERT_TRUE(rights.LoadFromText(xml));
    ASSERT_EQ(rights.GetTopMenuCount(), 2);
    EXPECT_EQ(rights.GetTopMenu(1)->Text(), "Vip2");
  }
  {
    // A class without menus of its own, or one that is no element name, reads the
    // configuration's.
    CExtraValue other("FullMenuKey", "Basic");
    ASSERT_TRUE(rights.LoadFromText(xml));
    EXPECT_EQ(rights.GetTopMenu(0)->Text(), "Config");
    CExtraValue bad("FullMenuKey", "VIP'] | //*[@x='");
    ASSERT_TRUE(rights.LoadFromText(xml));
    ASSERT_EQ(rights.GetTopMenuCount(), 1);
    EXPECT_EQ(rights.GetTopMenu(0)->Text(), "Config");
  }
  // The login's menus (IDs 0 to 8, gaps allowed) follow with one index; the document's
  // replacements apply to their addresses.
  QOVSetUserInfo(11,
                 "<Configuration><TopMenu><Menu ID='0' Text='L0'><MenuItem Text='S' "
                 "Url='http://[HOST]/s'/></Menu><Menu ID='2' Text='L2'/></TopMenu>"
                 "</Configuration>",
                 "");
  ASSERT_TRUE(rights.LoadFromText(xml));
  QOVSetUserInfo(11, "", "");
  ASSERT_EQ(rights.GetTopMenuCount(), 3);
  EXPECT_EQ(rights.GetTopMenu(1)->GetIndex(), 1);
  EXPECT_EQ(rights.GetTopMenu(2)->GetIndex(), 1);
  EXPECT_EQ(rights.GetTopMenu(1)->GetChild(0)->Url(), "http://example.org/s");
}

// Popups nested without end load as far as the depth the menus keep; what lies deeper is
// skipped, and the stack never runs out.
TEST(MenuRightsTest, PopupsNestedWithoutEndStopAtTheirDepth) {
  constexpr int kLevels = 100000;
  std::string xml = "<Configuration><TopMenu><Menu ID='0' Text='T'>";
  for (int i = 0; i < kLevels; ++i)
    xml += "<PopupMenu Text='p'><MenuItem Text='i' Url='page://i'/>";
  for (int i = 0; i < kLevels; ++i) xml += "</PopupMenu>";
  xml += "</Menu></TopMenu></Configuration>";
  CMenuRights rights;
  ASSERT_TRUE(rights.LoadFromText(xml));
  ASSERT_EQ(rights.GetTopMenuCount(), 1);
  int depth = 0;
  for (const CMenuRightsItem* item = rights.GetTopMenu(0);; ++depth) {
    const CMenuRightsItem* popup = nullptr;
    for (int i = 0; i < item->GetChildCount(); ++i)
      if (item->GetChild(i)->GetChildCount()) popup = item->GetChild(i);
    if (!popup) break;
    item = popup;
  }
  EXPECT_GT(depth, 8) << "ordinary nesting is kept";
  EXPECT_LT(depth, 100);
}

// The menus of a list are taken by ID as the first of each in document order, across several
// lists and user-class elements at any depth.
TEST(MenuRightsTest, TheFirstMenuOfAnIdInDocumentOrderCounts) {
  const std::string xml = R"(<Configuration>
    <TopMenu><Menu ID="1" Text="one-first"/><Menu ID="01" Text="not-one"/></TopMenu>
    <TopMenu><Menu ID="0" Text="zero"/><Menu ID="1" Text="one-later"/><Menu ID="2" Text="two"/></TopMenu>
    <Group><VIP><TopMenu><Menu ID="1" Text="vip-one-deep"/></TopMenu>
      <VIP><TopMenu><Menu ID="0" Text="vip-zero-inner"/></TopMenu></VIP></VIP></Group>
    <VIP><TopMenu><Menu ID="0" Text="vip-zero-late"/><Menu ID="1" Text="vip-one-late"/></TopMenu></VIP>
    <HtmlMoney1><Menu ID="1" Text="h1"/><Menu ID="0" Text="h0"/></HtmlMoney1>
  </Configuration>)";
  CMenuRights rights;
  ASSERT_TRUE(rights.LoadFromText(xml));
  ASSERT_EQ(rights.GetTopMenuCount(), 3);
  EXPECT_EQ(rights.GetTopMenu(0)->Text(), "zero");
  EXPECT_EQ(rights.GetTopMenu(1)->Text(), "one-first");
  EXPECT_EQ(rights.GetTopMenu(2)->Text(), "two");
  ASSERT_TRUE(rights.LoadHtmlMenus());
  ASSERT_EQ(rights.GetHtmlMenus().GetMenuCount(1), 2);
  EXPECT_EQ(rights.GetHtmlMenus().GetMenu(1, 0)->Text(), "h0");

  CExtraValue vip("FullMenuKey", "VIP");
  ASSERT_TRUE(rights.LoadFromText(xml));
  ASSERT_EQ(rights.GetTopMenuCount(), 2);
  EXPECT_EQ(rights.GetTopMenu(0)->Text(), "vip-zero-inner");
  EXPECT_EQ(rights.GetTopMenu(1)->Text(), "vip-one-deep");
}

TEST(MenuRightsTest, CommandKeysAddressTypesAndSymbolMenus) {
  CMenuRights rights;
  ASSERT_TRUE(rights.LoadFromText(R"(<Configuration>
    <Urls><Item Type="0" Url="page://sym?[QOZ.SYMBOL]" Desc="Symbol page"/>
          <Item Type="5" Url="http://h/v?%s"/></Urls>
    <SymbolMenu>
      <Menu SymbolType="1"><MenuItem Text="Any" Url="page://a"/></Menu>
      <Menu SymbolType="1" SubType="5"><MenuItem Text="Five" Url="page://5"/></Menu>
    </SymbolMenu></Configuration>)"));
  int id = 0;
  EXPECT_TRUE(rights.LookupCommandKey("sz_Map_TitleMgr", id));
  EXPECT_EQ(id, 6411);
  EXPECT_TRUE(rights.LookupCommandKey("sz_Map_NewsEmbed", id));
  EXPECT_EQ(id, 26078);
  EXPECT_FALSE(rights.LookupCommandKey("", id));
  EXPECT_FALSE(rights.LookupCommandKey("sz_Map_Nothing", id));
  rights.Clear();
  EXPECT_FALSE(rights.LookupCommandKey("sz_Map_TitleMgr", id));

  std::string url;
  EXPECT_TRUE(rights.LookupUrlItem(0, url));
  EXPECT_EQ(url, "page://sym?[QOZ.SYMBOL]");
  std::string description;
  // Learned under the address's path.
  EXPECT_TRUE(rights.GetAddressDescription("sym", description));
  EXPECT_EQ(description, "Symbol page");
  EXPECT_FALSE(rights.LookupUrlItem(7, url));

  // The sub type's menu first, else the first of the symbol type; none for another type. The
  // built-in entries need their caption string, which this program's strings do not hold here.
  auto five = rights.CreateSymbolMenu(1, 5, "2330.TW");
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(Texts(*five).back(), "Five");
  auto any = rights.CreateSymbolMenu(1, 0, "2330.TW");
  ASSERT_NE(any, nullptr);
  EXPECT_EQ(Texts(*any).back(), "Any");
  EXPECT_EQ(rights.CreateSymbolMenu(2, 0, "FITX00.TF"), nullptr);
}

TEST(MenuRightsTest, ModuleIdsFollowTheFirstLinkToAnotherSalesGroup) {
  CMenuRights rights;
  ASSERT_TRUE(rights.LoadFromText(R"(<Configuration><SalesMenu><DefaultVersion>
    <Map ID="1500" Name="Fill" Col="2">
      <Node Name="Self" Url="module://5?1500"/>
      <Node Name="Next" Url="module://5?1501"/>
    </Map>
    <Map ID="1501" Name="Reports" Col="2">
      <Node Name="A" Url="module://6400"/><Node Name="B" Url="module://6401?x"/>
    </Map>
    <Map ID="1502" Name="Plain" Col="2"><Node Name="P" Url="page://a"/></Map>
  </DefaultVersion></SalesMenu></Configuration>)"));
  // The entry naming its own group is passed over.
  std::vector<UINT> ids;
  EXPECT_TRUE(rights.CollectModuleIds(ids, 1500));
  EXPECT_EQ(ids, (std::vector<UINT>{6400, 6401}));
  // Entries that link nowhere: a group without related modules, not a failure.
  ids.clear();
  EXPECT_TRUE(rights.CollectModuleIds(ids, 1502));
  EXPECT_TRUE(ids.empty());
  EXPECT_FALSE(rights.CollectModuleIds(ids, 1503));
}

TEST(MenuRightsTest, MenuLinksAreFormatsOfOneTextOnly) {
  EXPECT_EQ(FormatMenuLink("news://%s", "ALL"), "news://ALL");
  EXPECT_EQ(FormatMenuLink("a%%b%s%s", "X"), "a%bX%s");
  EXPECT_EQ(FormatMenuLink("%n%d%x", "X"), "%n%d%x");
  EXPECT_EQ(FormatMenuLink("end%", "X"), "end%");
}

TEST(MenuModuleListTest, ModulesSalesMenuVersionsAndTheCompositeGroup) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadStringA(R"(<Configuration>
    <Module>
      <Map ID="1000" Name="Main" Col="3"><Node Name="A" Url="page://a" Code="123"/></Map>
      <Map Name="NoId" Col="2"/>
      <Map ID="1001" Name="Two" Col="2"><Node Name="NoUrl"/><Node Name="B" Url="page://b" AccFlag="4"/></Map>
    </Module>
    <SalesMenu>
      <DefaultVersion><Map ID="1500" Name="Default" Col="2"/></DefaultVersion>
      <VIP><Map ID="1500" Name="Vip" Col="2"/></VIP>
    </SalesMenu></Configuration>)"));
  CMenuModuleList modules;
  ASSERT_EQ(modules.LoadModules(doc), 1);
  EXPECT_EQ(modules.GetCount(), 2);
  CMenuModuleGroup group;
  ASSERT_EQ(modules.GetGroup(1000, group), 1);
  EXPECT_EQ(group.nColumns, 3);
  ASSERT_EQ(group.entries.size(), 1u);
  ASSERT_EQ(modules.GetGroup(1001, group), 1);
  ASSERT_EQ(group.entries.size(), 1u);
  EXPECT_EQ(group.entries[0].nAccessFlag, 4);
  // 7000: the news providers' entries (none here) and group 1000's, under its name.
  ASSERT_EQ(modules.GetGroup(7000, group), 1);
  EXPECT_EQ(group.name, "Main");
  EXPECT_EQ(group.entries.size(), 1u);
  EXPECT_EQ(modules.GetGroup(42, group), 0);
  EXPECT_EQ(CMenuModuleList::MakeGroupLink(2001), "module://5?2001");

  CMenuModuleList sales;
  ASSERT_EQ(sales.LoadSalesMenu(doc), 1);
  sales.GetGroup(1500, group);
  EXPECT_EQ(group.name, "Default");
  {
    CExtraValue vip("SalesMenu", "VIP");
    ASSERT_EQ(sales.LoadSalesMenu(doc), 1);
    sales.GetGroup(1500, group);
    EXPECT_EQ(group.name, "Vip");
    CExtraValue missing("SalesMenu", "Gold");
    sales.LoadSalesMenu(doc);
    sales.GetGroup(1500, group);
    EXPECT_EQ(group.name, "Default");
  }
  // One provider or none: the all-providers entry alone.
  CMenuModuleList news;
  news.BuildNewsProviderGroup("news://%s", {{"CNA", "Central"}});
  news.GetGroup(5000, group);
  EXPECT_EQ(group.entries.size(), 1u);
  news.BuildNewsProviderGroup("news://%s", {{"CNA", "Central"}, {"MN", "Money"}});
  news.GetGroup(5000, group);
  ASSERT_EQ(group.entries.size(), 3u);
  EXPECT_EQ(group.entries[2].link, "news://MN");
}

TEST(MenuModuleListTest, FolderTreeNumbersGroupsDepthFirst) {
  const std::filesystem::path root = QoTestScratch() / "menu-folders";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "A" / "A1");
  std::filesystem::create_directories(root / "B");
  std::ofstream(root / "A" / "p1.qop") << "x";
  std::ofstream(root / "B" / "p2.qop") << "x";
  std::ofstream(root / "top.qop") << "x";
  CMenuModuleList tree;
  tree.SetText("Mine");
  ASSERT_EQ(tree.LoadFolderTree(root.string(), 2000, "qop"), 1);
  CMenuModuleGroup group;
  ASSERT_EQ(tree.GetGroup(2000, group), 1);
  EXPECT_EQ(group.name, "Mine");
  ASSERT_EQ(group.entries.size(), 3u);
  // Sub-folders first (each with the group link of its own group), the page files after them.
  std::map<std::string, int> linked;
  for (size_t i = 0; i < 2; ++i) {
    const std::string& link = group.entries[i].link;
    ASSERT_EQ(link.rfind("module://5?", 0), 0u) << link;
    linked[group.entries[i].name] = std::stoi(link.substr(11));
  }
  EXPECT_EQ(group.entries[2].name, "top");
  ASSERT_EQ(linked.size(), 2u);
  // Depth first: A's sub-folder takes the id right after A's.
  CMenuModuleGroup a;
  ASSERT_EQ(tree.GetGroup(linked["A"], a), 1);
  EXPECT_EQ(a.name, "A");
  ASSERT_EQ(a.entries.size(), 2u);
  EXPECT_EQ(a.entries[0].link, CMenuModuleList::MakeGroupLink(linked["A"] + 1));
  EXPECT_EQ(a.entries[1].name, "p1");
  const int b = linked["B"];
  EXPECT_TRUE(b == 2001 || b == linked["A"] + 2) << b;
  std::filesystem::remove_all(root);
}

}  // namespace
