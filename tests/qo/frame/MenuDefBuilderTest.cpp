// Menus built from the menu definitions of a rights document: which definitions become items,
// the ids, keys, texts and tips the key map keeps, the page numbers and companion keys the pass
// registers, the escapes, the exchange rights, and the symbol-group and news-provider lists.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/TestStringLibrary.h"
#include "qo/document/MenuRights.h"
#include "qo/frame/CommandKeyMap.h"
#include "qo/frame/MenuDefBuilder.h"
#include "win/Menu.h"

namespace {

// The program's answers, as a test sets them.
class CFakeMenuContext : public IMenuBuildContext {
 public:
  BOOL IsTradeItemAllowed() override { return m_bTradeAllowed; }
  int GetProductMode() override { return m_nProductMode; }
  // The asked list is recorded as it came, before the answer, so a test can also check what was
  // asked. The list and each allowed code are wrapped in commas so that only whole codes match:
  // with "22" allowed, "21,22" becomes ",21,22," and holds ",22,", while an allowed "2" would not
  // match.
  BOOL IsExchangeAllowed(const std::string& exchanges) override {
    m_asked.push_back(exchanges);
    for (const std::string& allowed : m_allowed)
      if (("," + exchanges + ",").find("," + allowed + ",") != std::string::npos) return TRUE;
    return FALSE;
  }
  BOOL GetSymbolGroup(const std::string& name, std::string& groupName,
                      std::vector<std::pair<std::string, std::string>>& members) override {
    const auto it = m_groups.find(name);
    // An unknown name leaves both outputs untouched and reports FALSE, which the builder has to
    // take as a group without items.
    if (it == m_groups.end()) return FALSE;
    groupName = it->second.first;
    members = it->second.second;
    return TRUE;
  }
  std::vector<std::pair<std::string, std::string>> GetNewsProviders() override {
    return m_providers;
  }
  void SetNewsGroupFormat(const std::string& format) override { m_strNewsFormat = format; }
  void RememberTip(const std::string& key, const std::string& tip) override { m_tips[key] = tip; }
  void SetPageEntry(int nCode, const std::string& link, const std::string& title) override {
    m_pages[nCode] = {link, title};
  }
  void SetCompanionKey(const std::string& key, const std::string& tag) override {
    m_companion[key] = tag;
  }

  BOOL m_bTradeAllowed = FALSE;
  int m_nProductMode = 0;
  std::vector<std::string> m_allowed;
  std::vector<std::string> m_asked;
  // Group name as asked for, then the title shown in tips and the members as pairs of id and text.
  std::map<std::string, std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>
      m_groups;
  std::vector<std::pair<std::string, std::string>> m_providers;
  std::string m_strNewsFormat;
  std::map<std::string, std::string> m_tips;
  std::map<int, std::pair<std::string, std::string>> m_pages;
  std::map<std::string, std::string> m_companion;
};

// One line per menu item: "text=key" for commands (id order follows), "-" for separators,
// "[text]" opening a popup and "]" closing it.
void Describe(const CMenu& menu, const CCommandKeyMap& keys, std::vector<std::string>& out) {
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    std::string text;
    // Texts are read by position because separators and popups have no command id to look them up
    // with.
    menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    // The submenu is tested before the id, since a popup has no command id of its own. Its items
    // are written between the opening line and a "]" line of their own.
    if (CMenu* sub = menu.GetSubMenu(i)) {
      out.push_back("[" + text);
      Describe(*sub, keys, out);
      out.push_back("]");
      continue;
    }
    const UINT id = menu.GetMenuItemID(i);
    if (id == 0) {
      out.push_back("-");
      continue;
    }
    const CCommandKeyMap::CEntry* entry = keys.Find(id);
    // An id the key map does not know is written as "?", so a lost registration shows up as a
    // difference in the lines instead of a null access.
    out.push_back(text + "=" + (entry ? entry->key : std::string("?")));
  }
}

class MenuDefBuilderTest : public ::testing::Test {
 protected:
  MenuDefBuilderTest()
      : m_strings({{64901, "Trade now"},
                   {36012, "News"},
                   {43692, "All"},
                   {43693, "%s headlines"},
                   {43696, "ALL"}}) {
    // The end of the range is exclusive, so the first item gets 2001 and the last id that can be
    // given is 3500.
    m_keys.SetRange(2001, 3501);
  }

  // Builds top menu 0 of a rights document made of the given entries.
  std::vector<std::string> Build(const std::string& entries) {
    const std::string xml =
        "<Configuration><TopMenu><Menu ID='0'>" + entries + "</Menu></TopMenu></Configuration>";
    // EXPECT is used here and below because the ASSERT macros return without a value and cannot
    // stand in a function that returns one. The build therefore needs its own null check on the
    // top menu.
    EXPECT_TRUE(m_rights.LoadFromText(xml));
    CMenu menu;
    menu.CreatePopupMenu();
    const CMenuRightsMenu* top = m_rights.GetTopMenu(0);
    EXPECT_NE(top, nullptr);
    if (top) m_bAppended = m_builder.BuildMenuItem2(m_keys, *top, menu);
    std::vector<std::string> out;
    // The lines are taken while the local menu still exists. The key map and the context outlive
    // it and keep collecting from one build to the next, so a test that builds again clears what
    // it wants to check afresh.
    Describe(menu, m_keys, out);
    return out;
  }

  CTestStringLibrary m_strings;
  CMenuRights m_rights;
  CFakeMenuContext m_context;
  // Declared after m_context, because members are constructed in declaration order and the builder
  // takes the context in its constructor.
  CMenuDefBuilder m_builder{m_context};
  CCommandKeyMap m_keys;
  BOOL m_bAppended = FALSE;
};

using Lines = std::vector<std::string>;

TEST_F(MenuDefBuilderTest, DefinitionsBecomeItemsSeparatorsAndPopups) {
  struct Case {
    const char* name;
    std::string entries;
    Lines expected;
  };
  // The XML reader turns "&amp;" into one "&" before the builder doubles it. In the case without
  // an address, A has no Url and B has one without a scheme, and both are dropped. The popup
  // "Empty" holds just such an item, so nothing is left to show in it.
  const Case cases[] = {
      {"an item",
       "<MenuItem Text='Quotes' Url='page://a' Desc='Quote page'/>",
       {"Quotes=page://a"}},
      {"ampersands doubled, so they show",
       "<MenuItem Text='R&amp;D' Url='page://rd'/>",
       {"R&&D=page://rd"}},
      {"an empty text is a separator",
       "<MenuItem Text='A' Url='page://a'/><MenuItem Text=''/><MenuItem Text='B' Url='page://b'/>",
       {"A=page://a", "-", "B=page://b"}},
      {"no Text: skipped",
       "<MenuItem Url='page://a'/><MenuItem Text='B' Url='page://b'/>",
       {"B=page://b"}},
      {"no address: skipped", "<MenuItem Text='A'/><MenuItem Text='B' Url='b'/>", {}},
      {"a popup with items",
       "<PopupMenu Text='P&amp;Q'><MenuItem Text='A' Url='page://a'/></PopupMenu>",
       {"[P&&Q", "A=page://a", "]"}},
      {"an empty popup is left out",
       "<PopupMenu Text='Empty'><MenuItem Text='X'/></PopupMenu>",
       {}},
      {"a popup that only holds a separator shows it",
       "<PopupMenu Text='S'><MenuItem Text=''/></PopupMenu>",
       {"[S", "-", "]"}},
      {"the trade item needs the trade setting",
       "<MenuItem Text='Trade now' Url='command://sz_MAP_TradeSetting'/>",
       {}},
  };
  for (const Case& c : cases) {
    m_keys.Clear();
    EXPECT_EQ(Build(c.entries), c.expected) << c.name;
  }
  // The same definition as in the last case now appears, so it was the setting alone that held it
  // back.
  m_context.m_bTradeAllowed = TRUE;
  m_keys.Clear();
  EXPECT_EQ(Build("<MenuItem Text='Trade now' Url='command://sz_MAP_TradeSetting'/>"),
            Lines{"Trade now=command://sz_MAP_TradeSetting"});
}

TEST_F(MenuDefBuilderTest, ItemsTakeTheNextIdsAndTheMapKeepsKeyTextAndTip) {
  Build("<MenuItem Text='A' Url='page://a' Desc='First'/><MenuItem Text='B' Url='page://b'/>");
  ASSERT_EQ(m_keys.GetCount(), 2);
  // The map is asked by id: 2001 is the start of the range and went to the first definition, 2002
  // to the second.
  const CCommandKeyMap::CEntry* first = m_keys.Find(2001);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->key, "page://a");
  EXPECT_EQ(first->text, "A");
  EXPECT_EQ(first->tip, "First");
  ASSERT_NE(m_keys.Find(2002), nullptr);
  // A missing Desc still gives an entry in the key map, with an empty tip.
  EXPECT_EQ(m_keys.Find(2002)->tip, "");
  // Only a tip that is there is remembered for its key.
  EXPECT_EQ(m_context.m_tips, (std::map<std::string, std::string>{{"page://a", "First"}}));
}

TEST_F(MenuDefBuilderTest, PageCodesAreShownAndRegisteredWithinTheirRange) {
  struct Case {
    const char* code;
    int productMode;
    const char* shown;
    bool registered;
  };
  // A code is padded to two digits, so 7 shows as [07]. 499 is the last one registered and 500 is
  // neither shown nor registered. 891 is shown in product mode 1 but never registered, and "12a"
  // is not a number, so the text stays plain.
  const Case cases[] = {
      {"7", 0, "Page [07]=page://p", true},    {"123", 0, "Page [123]=page://p", true},
      {"499", 0, "Page [499]=page://p", true}, {"500", 0, "Page=page://p", false},
      {"891", 0, "Page=page://p", false},      {"891", 1, "Page [891]=page://p", false},
      {"12a", 0, "Page=page://p", false},
  };
  for (const Case& c : cases) {
    m_keys.Clear();
    // Pages left from the case before would make an unregistered code look registered: after 499,
    // the check for 500 would find the old entry.
    m_context.m_pages.clear();
    m_context.m_nProductMode = c.productMode;
    EXPECT_EQ(Build(std::string("<MenuItem Text='Page' Url='page://p' Desc='Title' Code='") +
                    c.code + "'/>"),
              Lines{c.shown})
        << c.code << " mode " << c.productMode;
    EXPECT_EQ(!m_context.m_pages.empty(), c.registered) << c.code;
  }
  // The title is the description, else the text.
  m_context.m_pages.clear();
  Build("<MenuItem Text='Page' Url='page://p' Code='7'/>");
  // Indexing the map adds an empty pair if code 7 is missing, so a lost registration fails the
  // comparison.
  EXPECT_EQ(m_context.m_pages[7], (std::pair<std::string, std::string>{"page://p", "Page"}));
}

TEST_F(MenuDefBuilderTest, ExchangeRightsDecideAndTheMarkerLeavesTheKey) {
  const std::string item =
      "<MenuItem Text='HK' Url='page://hk?EXCHAUTH:21,22;x=1' VexaUSTag='US1'/>";
  m_context.m_allowed = {"22"};
  EXPECT_EQ(Build(item), Lines{"HK=page://hk;x=1"});
  EXPECT_EQ(m_context.m_asked, (std::vector<std::string>{"21,22"}));
  // The companion key is registered whether or not the user may see the item.
  EXPECT_EQ(m_context.m_companion["page://hk"], "US1");

  m_keys.Clear();
  m_context.m_allowed.clear();
  EXPECT_EQ(Build(item), Lines{});
  // A refused item must not use up an id either.
  EXPECT_EQ(m_keys.GetCount(), 0);
}

TEST_F(MenuDefBuilderTest, SymbolGroupListsOneItemPerMember) {
  // Each pair is a member's id and text. The second has no id and the third no text, so both are
  // left out, and the two that remain take consecutive ids.
  m_context.m_groups["Industry"] = {"Sectors",
                                    {{"01", "Cement"}, {"", "NoId"}, {"02", ""}, {"03", "Food"}}};
  EXPECT_EQ(Build("<MenuItem Text='G' Url='list://%s' ExtType='1' ExtParam='Industry'/>"),
            (Lines{"Cement=list://2,Industry,01", "Food=list://2,Industry,03"}));
  EXPECT_EQ(m_keys.Find(2001)->tip, "Sectors - Cement");
  // Built groups are remembered under the ExtType and ExtParam of their definition.
  EXPECT_TRUE(m_builder.HasBuiltGroupKey(1, "Industry"));
  EXPECT_FALSE(m_builder.HasBuiltGroupKey(1, "Other"));

  // A group the hub does not know appends nothing but is still remembered.
  m_keys.Clear();
  EXPECT_EQ(Build("<MenuItem Text='G' Url='list://%s' ExtType='1' ExtParam='Gone'/>"), Lines{});
  EXPECT_TRUE(m_builder.HasBuiltGroupKey(1, "Gone"));
  // The link is a format of one text only: other conversions stay as they are.
  m_keys.Clear();
  // Handing this link to a printf-style call would make %n and %d read arguments that were not
  // passed. The first line is enough to show that they stay as text.
  EXPECT_EQ(Build("<MenuItem Text='G' Url='x://%s%n%d' ExtType='1' ExtParam='Industry'/>")[0],
            "Cement=x://2,Industry,01%n%d");
}

TEST_F(MenuDefBuilderTest, NewsProvidersGiveOneItemOrAPopup) {
  const std::string item = "<MenuItem Text='N' Url='news://%s' ExtType='2'/>";
  m_context.m_providers = {{"CNA", "Central"}};
  // With a single provider there is no popup and the provider itself is not listed: one item for
  // all news and a separator. The definition's own text "N" appears in neither form.
  EXPECT_EQ(Build(item), (Lines{"All=news://ALL", "-"}));
  // The context receives the link with its %s still unfilled.
  EXPECT_EQ(m_context.m_strNewsFormat, "news://%s");
  EXPECT_EQ(m_keys.Find(2001)->tip, "All headlines");

  m_keys.Clear();
  m_context.m_providers = {{"CNA", "Central"}, {"MN", "Money"}};
  // From two providers on, the items move into a popup, the one for all news first and then the
  // providers in their order. The separator follows outside the popup.
  EXPECT_EQ(Build(item),
            (Lines{"[News", "All=news://ALL", "Central=news://CNA", "Money=news://MN", "]", "-"}));
}

TEST_F(MenuDefBuilderTest, AFullKeyMapStopsAppendingButTheBuildGoesOn) {
  // Room for two ids, 2001 and 2002. C finds none left and is not appended, while the separator
  // after it needs no id and still is.
  m_keys.SetRange(2001, 2003);
  EXPECT_EQ(Build("<MenuItem Text='A' Url='page://a'/><MenuItem Text='B' Url='page://b'/>"
                  "<MenuItem Text='C' Url='page://c'/><MenuItem Text=''/>"),
            (Lines{"A=page://a", "B=page://b", "-"}));
}

TEST(MenuCompanionKeyTest, MenuAndOpenedLinksMeetOnTheSameKey) {
  struct Case {
    const char* menuLink;
    const char* openedLink;
    const char* key;
  };
  // Each row pairs a link as the menu holds it with the same link once opened. For a web link the
  // key is the query without the symbol's parameter and without a ";" suffix, so
  // "a=1&b=AAPL.US&c=2" becomes "a=1&c=2". A page link loses everything from the "?", and a module
  // link is kept whole.
  const Case cases[] = {
      {"http://h/p?a=1&b=[QOZ.MENUSYMBOL]", "http://h/p?a=1&b=AAPL.US", "a=1"},
      {"http://h/p?a=1&b=[QOZ.MENUSYMBOL]&c=2", "http://h/p?a=1&b=AAPL.US&c=2", "a=1&c=2"},
      {"http://h/p?a=1;VexaHELP", "http://h/p?a=1;VexaHELP", "a=1"},
      {"page://US\\Quote", "page://US\\Quote?;PG,AAPL.US", "page://US\\Quote"},
      {"module://9", "module://9", "module://9"},
  };
  for (const Case& c : cases) {
    // The flag tells a menu's link from an opened one. Both must give the same key, or a tag
    // registered while building the menu could not be found from the opened link.
    EXPECT_EQ(CMenuDefBuilder::MakeCompanionKey(c.menuLink, TRUE), c.key) << c.menuLink;
    EXPECT_EQ(CMenuDefBuilder::MakeCompanionKey(c.openedLink, FALSE), c.key) << c.openedLink;
  }
}

TEST(CommandKeyMapTest, IdsComeFromTheRangeInTurnAndWrapOnce) {
  CCommandKeyMap keys;
  keys.SetRange(3501, 3504);
  EXPECT_EQ(keys.Add("a", "A", ""), 3501u);
  EXPECT_EQ(keys.Add("b", "B", ""), 3502u);
  // The freed 3501 is not given out at once: the next Add goes on to 3503, and 3501 comes back
  // only after the range has run to its end.
  keys.Remove(3501);
  EXPECT_EQ(keys.Add("c", "C", ""), 3503u);
  // After the end the first free id from the start.
  EXPECT_EQ(keys.Add("d", "D", ""), 3501u);
  // 0 reports that no id is free; it is outside the range, so it cannot be mistaken for one.
  EXPECT_EQ(keys.Add("e", "E", ""), 0u) << "full";
  std::string key, text, tip;
  EXPECT_TRUE(keys.Lookup(3503, key, text, tip));
  EXPECT_EQ(key, "c");
  EXPECT_FALSE(keys.Lookup(3600, key, text, tip));
  // Cleared, ids start over.
  keys.Clear();
  // The last id given was 3501, so without the restart this would be 3502.
  EXPECT_EQ(keys.Add("f", "F", ""), 3501u);
}

}  // namespace
