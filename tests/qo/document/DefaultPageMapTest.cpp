// The default page map and group page layouts of the rights document, and the rights' tick
// modes, home document, HTML menus and the address type of a symbol's page.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qo/base/PageNoTable.h"
#include "qo/base/StockMgrLink.h"
#include "support/NullStockMgrLink.h"
#include "qo/document/DefaultPageMap.h"
#include "qo/document/MenuRights.h"
#include "qo/marketdata/StockMgr.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "qoUtil/XmlDoc.h"

namespace {

const char kRights[] = R"(<Configuration>
  <DefaultPageMap>
    <ExchID ID="1">
      <Symbol ST="1" SST="0" MapPage="P"/>
      <Symbol ST="2" MapPage="NoSubType"/>
      <Symbol ST="3" SST="0" MapPage="AfterTheGap"/>
    </ExchID>
    <Other ID="9"><Symbol ST="1" SST="0" MapPage="NotAnExchange"/></Other>
    <ExchID ID="2"><Symbol ST="12" SST="1" MapPage="Q"/></ExchID>
  </DefaultPageMap>
  <SpPage><Page Name="Quote"/><Skip/><Page Name="Detail"/></SpPage>
  <SymbolTickMode>
    <TickMode SymbolType="4" SubType="5">4,5</TickMode>
    <TickMode SymbolType="6"><a/><b/></TickMode>
    <TickMode SubType="1">7</TickMode>
    <TickMode SymbolType="8">9</TickMode>
    <TickMode SymbolType="8" SubType="2">10</TickMode>
  </SymbolTickMode>
  <HomeDoc HomeDocModule="module://7" Desc="Home" Code="12"/>
  <HomeUrl><Item ID="3" Url="http://home/3"/><Item ID="4" Url=""/><Item Url="x"/></HomeUrl>
  <HtmlMoney1><Menu ID="0" Text="A"/><Menu ID="1" Text="B"/><Menu ID="3" Text="D"/></HtmlMoney1>
  <HtmlMoney2><Menu ID="1" Text="Z"/></HtmlMoney2>
</Configuration>)";

TEST(DefaultPageMapTest, SymbolPagesAndSpecialPagesFromTheRights) {
  CMenuRights rights;
  ASSERT_TRUE(rights.LoadFromText(kRights));
  CDefaultPageMap& map = rights.GetDefaultPageMap();
  struct Case {
    const char* key;
    const char* page;
  };
  for (const Case& c : std::vector<Case>{{"1,1,0", "P"},
                                         // an entry without SST ends its exchange only
                                         {"1,2,", ""},
                                         {"1,3,0", ""},
                                         {"2,12,1", "Q"},
                                         {"9,1,0", ""},
                                         {"", ""}}) {
    EXPECT_EQ(map.GetMapPage(c.key), c.page) << c.key;
  }
  struct Special {
    const char* address;
    BOOL special;
  };
  for (const Special& c : std::vector<Special>{{"[QOZ.RCFILE]\\Quote\\", TRUE},
                                               {"  page://[QOZ.RCFILE]\\Detail\\\\  ", TRUE},
                                               {"Quote", FALSE},
                                               {"[QOZ.RCFILE]\\Skip", FALSE},
                                               {"", FALSE}}) {
    EXPECT_EQ(map.IsSpecialPage(c.address), c.special) << c.address;
  }
}

TEST(DefaultPageMapTest, LoadResultAndEntriesKeptAcrossLoads) {
  CXmlDoc first;
  ASSERT_TRUE(first.LoadStringA(
      "<C><DefaultPageMap><ExchID ID='1'><Symbol ST='1' SST='0' MapPage='P'/></ExchID>"
      "</DefaultPageMap></C>"));
  CDefaultPageMap map;
  EXPECT_FALSE(map.Load(first)) << "no special pages";
  CXmlDoc second;
  ASSERT_TRUE(second.LoadStringA(
      "<C><DefaultPageMap><ExchID><Symbol ST='1' SST='0' MapPage='X'/></ExchID></DefaultPageMap>"
      "<SpPage><Page Name='Q'/></SpPage></C>"));
  EXPECT_FALSE(map.Load(second)) << "an exchange without ID ends the load";
  EXPECT_EQ(map.GetMapPage("1,1,0"), "P");
  CXmlDoc third;
  ASSERT_TRUE(third.LoadStringA("<C><SpPage><Page Name='Q'/><Page/></SpPage></C>"));
  EXPECT_FALSE(map.Load(third));
  EXPECT_TRUE(map.IsSpecialPage("[QOZ.RCFILE]\\Q"));
  // A complete special-page list without symbol pages is still no complete load.
  CXmlDoc fourth;
  ASSERT_TRUE(fourth.LoadStringA("<C><SpPage><Page Name='R'/></SpPage></C>"));
  EXPECT_FALSE(map.Load(fourth));
  EXPECT_TRUE(map.IsSpecialPage("[QOZ.RCFILE]\\R"));
}

TEST(PageMapTest, GroupLayoutsByKey) {
  const std::string layout = R"(<ZWConfig>
    <GroupDoc ID="501" ViewCount="1" InitView="0"><View-0 Description="Old"/></GroupDoc>
    <GroupDoc ID="502" ViewCount="1"/>
    <GroupDoc ID="501" ViewCount="2" HtmlMode="1" PreCreate="2" OrderView="1,2">
      <View-0 Description="Orders"><Grid Cols="3"/></View-0>
      <View-1/>
    </GroupDoc>
  </ZWConfig>)";
  CPageMap map;
  ASSERT_TRUE(map.LoadRecordXml(layout, 501));
  EXPECT_EQ(map.Find(502), nullptr) << "only the key's sections are read";
  CPageMapRecord* record = map.Find(501);
  ASSERT_NE(record, nullptr);
  // The later section of the same ID is the record.
  EXPECT_EQ(record->m_nViewCount, 2);
  EXPECT_EQ(record->m_nInitView, -1);
  EXPECT_TRUE(record->m_bHtmlMode);
  EXPECT_FALSE(record->m_bPreCreate);
  EXPECT_EQ(record->m_ptOrderView, CPoint(1, 2));
  EXPECT_EQ(record->m_ptMatchView, CPoint(-1, -1));
  EXPECT_EQ(record->GetItemB(0), "Orders");
  EXPECT_EQ(record->GetItemB(1), "Unkown");
  EXPECT_EQ(record->GetItemA(0), "<View-0 Description=\"Orders\"><Grid Cols=\"3\"/></View-0>");
  EXPECT_EQ(record->GetItemA(2), "");
  EXPECT_EQ(record->GetItemB(-1), "");

  // A bad text adds nothing and keeps what is there.
  EXPECT_FALSE(map.LoadRecordXml("", 501));
  EXPECT_FALSE(map.LoadRecordXml("<Other/>", 501));
  EXPECT_FALSE(map.LoadRecordXml("<ZWConfig>", 501));
  EXPECT_NE(map.Find(501), nullptr);
  // A layout of absurd size is refused.
  ASSERT_TRUE(map.LoadRecordXml("<ZWConfig><GroupDoc ID='7' ViewCount='100000'/></ZWConfig>", 7));
  EXPECT_EQ(map.Find(7), nullptr);
  map.Clear();
  EXPECT_EQ(map.Find(501), nullptr);
}

TEST(MenuRightsExtrasTest, TickModesHomeDocumentAndHtmlMenus) {
  CMenuRights rights;
  std::string modes = "untouched";
  EXPECT_FALSE(rights.GetTickModes(4, 0, modes)) << "nothing loaded";
  EXPECT_EQ(modes, "untouched");
  ASSERT_TRUE(rights.LoadFromText(kRights));
  struct Case {
    int type;
    int subType;
    BOOL found;
    const char* modes;
  };
  for (const Case& c : std::vector<Case>{{4, 0, TRUE, "1,2,3,4,5"},
                                         {4, 5, TRUE, "1,2,3,4,5"},
                                         {6, 0, FALSE, ""},
                                         {8, 2, TRUE, "1,2,3,10"},
                                         {8, 7, TRUE, "1,2,3,9"},
                                         {1, 0, FALSE, ""}}) {
    std::string got;
    EXPECT_EQ(rights.GetTickModes(c.type, c.subType, got), c.found) << c.type << "/" << c.subType;
    EXPECT_EQ(got, c.modes) << c.type << "/" << c.subType;
  }
  ASSERT_TRUE(CMenuRights::GetDefaultTickModes(modes));
  EXPECT_EQ(modes, "1,2,3");

  EXPECT_EQ(rights.GetHomeDoc(), "module://7");
  std::string desc;
  EXPECT_TRUE(rights.GetAddressDescription("module://7", desc));
  EXPECT_EQ(desc, "Home");
  std::string address, name;
  ASSERT_TRUE(GetPageNoTable()->GetEntry(12, address, name));
  EXPECT_EQ(address, "module://7");

  // The HTML menus wait until asked for; the scan stops at the first missing ID.
  EXPECT_EQ(rights.GetHtmlMenus().GetMenuCount(1), 0);
  ASSERT_TRUE(rights.LoadHtmlMenus());
  CHtmlMenuSet& html = rights.GetHtmlMenus();
  EXPECT_EQ(html.GetMenuCount(1), 2);
  EXPECT_EQ(html.GetMenu(1, 1)->Text(), "B");
  EXPECT_EQ(html.GetMenuCount(2), 0);
  EXPECT_EQ(html.GetMenuCount(3), 0);
  EXPECT_EQ(html.GetMenu(1, 2), nullptr);
  std::string url;
  EXPECT_TRUE(html.GetHomeUrl(3, url));
  EXPECT_EQ(url, "http://home/3");
  EXPECT_FALSE(html.GetHomeUrl(4, url));

  // A reload renews the tick modes and home document, not the page map.
  ASSERT_TRUE(rights.LoadFromText("<Configuration/>", FALSE));
  EXPECT_FALSE(rights.GetTickModes(4, 0, modes));
  EXPECT_EQ(rights.GetHomeDoc(), "");
  EXPECT_EQ(rights.GetDefaultPageMap().GetMapPage("1,1,0"), "P");
  GetPageNoTable()->ClearRightsEntries();
}

// A hub that knows each symbol's market (field 112) and type (field 110).
class CMarketHub : public CNullStockMgrLink {
 public:
  BOOL LookUpSymbolValue(int nKind, const std::string& symbol, const std::string&,
                         long& nValue) override {
    const auto it = values.find({nKind, symbol});
    if (it == values.end()) return FALSE;
    nValue = it->second;
    return TRUE;
  }
  CSymbolTableMgr* GetSymbolTableMgr() const override { return table; }
  std::map<std::pair<int, std::string>, long> values;
  CSymbolTableMgr* table = nullptr;
};

CMarketHub g_hub;
IStockMgrLink* MarketHub() { return &g_hub; }
IStockMgrLink* ProgramHub() { return g_pStockMgr; }

TEST(MenuRightsExtrasTest, AddressTypeOfASymbolsPage) {
  CSymbolTableMgr table;
  g_hub.table = &table;
  SetStockMgrLinkSource(&MarketHub);
  struct Case {
    int market;
    int type;  // -1: looked up (field 110 says 3)
    int mode;
    int flag;
    int expected;
  };
  const std::vector<Case> cases = {
      {1, 2, 0, 0, 77},  {1, 3, 0, 1, 77}, {1, 3, 1, 0, 82}, {1, 9, 0, 0, 76},  {1, -1, 0, 0, 80},
      {2, 12, 1, 0, 69}, {6, 15, 1, 0, 1}, {7, 4, 0, 0, 80}, {8, 4, 0, 1, 80},  {8, 4, 0, 2, 66},
      {8, 3, 0, 1, 0},   {8, 3, 1, 1, 87}, {9, 4, 0, 0, 64}, {9, 15, 1, 0, 88}, {12, 16, 0, 0, 72},
      {12, 15, 0, 0, 0}, {1, 2, 5, 0, 5},  {3, 16, 1, 0, 1},
  };
  for (const Case& c : cases) {
    g_hub.values = {{{112, "S"}, c.market}, {{110, "S"}, 3}};
    EXPECT_EQ(GetMenuRights()->GetUrlTypeForSymbol("S", c.mode, c.type, c.flag), c.expected)
        << c.market << "/" << c.type << "/" << c.mode << "/" << c.flag;
  }
  // Without the market the mode stays.
  g_hub.values.clear();
  EXPECT_EQ(GetMenuRights()->GetUrlTypeForSymbol("S", 1, 2, 0), 1);
  g_hub.table = nullptr;
  g_hub.values = {{{112, "S"}, 1}};
  EXPECT_EQ(GetMenuRights()->GetUrlTypeForSymbol("S", 0, 2, 0), 0) << "no symbol table";
  SetStockMgrLinkSource(&ProgramHub);
}

}  // namespace
