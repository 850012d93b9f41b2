// The built-in trading-area texts: Big5 XML with single-quoted attributes, read by id from the
// library's resources.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvResources.h"
#include "tsRuvo/TradeSrvText.h"
#include "win/Codec.h"

namespace {

// The tests compare this with everything before the first '\n', so a text saved with "\r\n" line
// ends would keep the '\r' and fail.
const char* kBig5Declaration = "<?xml version='1.0' encoding='big5' ?>";

// An id without a resource gives an empty string, which is why the tests check for content before
// they parse or cut the text.
std::string LoadTextFile(UINT id) { return LoadTextResource(TradeSrvResourceModule(), id); }

// Parses the Big5 bytes as they are (no conversion on the way in).
void ParseBig5(const std::string& bytes, pugi::xml_document& doc) {
  // Naming UTF-8 keeps pugixml from converting by the declared encoding. Parsing raw Big5 works
  // because the second byte of a Big5 character is never below 0x40, so it cannot pass for a
  // quote, '<', '>' or '&'. The buffer is copied, so callers may pass a temporary. A failed ASSERT
  // leaves only this helper; the calling test goes on with an empty document.
  ASSERT_TRUE(doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8));
}

// Values stay Big5 in the document and are converted here, so they can be compared with the UTF-8
// literals of this source. An absent attribute reads as "", the same as a blank one; where the
// difference matters the tests ask for the attribute itself.
std::string Attr(const pugi::xml_node& node, const char* name) {
  return win::Big5ToUtf8(node.attribute(name).value());
}

// A missing element at any step gives an empty node instead of an error, and further lookups on it
// stay empty, so callers need to check only the final result.
pugi::xml_node Group(const pugi::xml_document& doc, int id) {
  return doc.child("ZWConfig").child("GroupDocs").find_child_by_attribute("GroupDoc", "ID",
                                                                          std::to_string(id).c_str());
}

// Finds a view by its element name, "View-3" for index 3, not by its position among the children.
// The parent may be a group or a tab container, since both name their children this way.
pugi::xml_node View(const pugi::xml_node& parent, int index) {
  return parent.child(("View-" + std::to_string(index)).c_str());
}

TEST(ConfigTextsTest, TheThreeTextsAreBig5Xml) {
  const std::string config = LoadTextFile(3001);
  const std::string colours = LoadTextFile(3000);
  const std::string empty = LoadTextFile(3002);
  ASSERT_FALSE(config.empty());
  ASSERT_FALSE(colours.empty());
  ASSERT_FALSE(empty.empty());
  EXPECT_EQ(config.substr(0, config.find('\n')), kBig5Declaration);
  EXPECT_EQ(empty.substr(0, empty.find('\n')), kBig5Declaration);
  // This text quotes its encoding with double quotes, unlike the other two, so it cannot share the
  // constant.
  EXPECT_EQ(colours.substr(0, colours.find('\n')), "<?xml version='1.0' encoding=\"big5\" ?>");
  // Big5, not UTF-8: read as UTF-8 the captions would be garbled.
  EXPECT_FALSE(win::IsValidUtf8(config));
  // The caption has two spaces between its characters, and they have to survive the conversion.
  EXPECT_NE(win::Big5ToUtf8(config).find("Description='證  券'"), std::string::npos);

  pugi::xml_document doc;
  ParseBig5(empty, doc);
  EXPECT_STREQ(doc.document_element().name(), "ZWConfig");
  EXPECT_TRUE(doc.document_element().first_child().empty());
  EXPECT_TRUE(LoadTextFile(3003).empty());
}

TEST(ConfigTextsTest, GroupsAndViewsAsConfigured) {
  pugi::xml_document doc;
  ParseBig5(LoadTextFile(3001), doc);
  const pugi::xml_node docs = doc.child("ZWConfig").child("GroupDocs");
  EXPECT_STREQ(docs.attribute("InitDoc").value(), "500");
  EXPECT_STREQ(docs.attribute("SupportTrade").value(), "191");
  EXPECT_STREQ(docs.attribute("ClassBarLayoutHandler").value(), "CTradeBarRuvoLayout");
  const pugi::xml_node hkOrder = docs.child("TradeBar").child("TradeHK").child("Order");
  EXPECT_STREQ(hkOrder.attribute("DealType").value(), "4");
  EXPECT_STREQ(hkOrder.attribute("TT").value(), "9");
  EXPECT_STREQ(hkOrder.attribute("BS").value(), "S");

  struct GroupCase {
    int id;
    std::string type, description, orderView, queryView, viewCount;
  };
  // Each description is expected in Tips as well. A view reference is written "group,view" and may
  // point into another group: the query view of 502 is view 0 of group 501.
  const GroupCase groups[] = {{500, "1", "證  券", "500,0", "500,0", "10"},
                              {501, "14", "期貨選擇權", "501,0", "501,0", "7"},
                              {502, "14", "選擇權策略", "502,4", "501,0", "5"},
                              {511, "32", "興  櫃", "-1,-1", "511,0", "6"},
                              {509, "16", "複委託", "509,0", "509,0", "9"}};
  for (const GroupCase& g : groups) {
    const pugi::xml_node group = Group(doc, g.id);
    ASSERT_TRUE(group) << g.id;
    EXPECT_EQ(Attr(group, "type"), g.type);
    EXPECT_EQ(Attr(group, "Description"), g.description);
    EXPECT_EQ(Attr(group, "Tips"), g.description);
    EXPECT_EQ(Attr(group, "OrderView"), g.orderView);
    EXPECT_EQ(Attr(group, "QueryView"), g.queryView);
    EXPECT_EQ(Attr(group, "ViewCount"), g.viewCount);
    // Views by name, every one present; a container's ViewData counts its tabs.
    const int count = std::stoi(g.viewCount);
    // Together with the check after the loop this ties ViewCount to the elements: with a count of
    // 5, View-0 to View-4 must exist and View-5 must not.
    for (int i = 0; i < count; ++i) {
      const pugi::xml_node v = View(group, i);
      ASSERT_TRUE(v) << g.id << " view " << i;
      if (Attr(v, "Class") == "CViewTabContainer") {
        int tabs = 0;
        // Counts every child, whatever its name. The default parse options drop comments and
        // whitespace between elements, so these do not add to the number of tabs.
        for (pugi::xml_node t = v.first_child(); t; t = t.next_sibling()) ++tabs;
        EXPECT_EQ(Attr(v, "ViewData"), std::to_string(tabs)) << g.id << " view " << i;
        EXPECT_EQ(Attr(v, "InitView"), "0");
        // Asks for the attribute itself, because Attr would give "" for a blank Footer too.
        EXPECT_FALSE(v.attribute("Footer"));
      }
    }
    EXPECT_FALSE(View(group, count));
  }
  EXPECT_FALSE(Group(doc, 502).attribute("OrderBucket"));
  EXPECT_STREQ(Group(doc, 502).attribute("PreCreate").value(), "1");

  struct ViewCase {
    int group;
    std::vector<int> path;
    std::string cls, description, viewData, footer;
  };
  // The path holds the view indexes from the group downwards: {500, {9, 3}} is View-3 inside
  // View-9 of group 500. An empty text stands for a blank or an absent attribute. The container at
  // {500, {9}} has 14 tabs, so {9, 13} is its last one.
  const ViewCase views[] = {
      {500, {1}, "CViewRuvoStockQueryMatch", "成交回報", "4", "5802"},
      {500, {3}, "CViewRuvoStockHolding", "即時庫存", "", "5804"},
      {500, {9}, "CViewTabContainer", "帳務", "14", ""},
      {500, {9, 3}, "CViewRuvoRealTimeStockGainLoss", "即時對帳單", "", "5837"},
      {500, {9, 13}, "CViewRuvoWarnStock", "警示股", "", "5830"},
      {501, {3}, "CViewRuvoFutOptTFXQueryOI", "期權未平倉", "7", "5822"},
      {501, {6, 3}, "CRuvoViewWebPanApply", "線上出金", "", "5824"},
      {502, {3}, "CViewStrategy", "突破盤局", "67", "5220"},
      {511, {2}, "CViewRuvoTradeMEmerge", "興櫃下單暫存匣", "0", "5834"},
      {511, {5}, "CViewTabContainer", "帳務", "13", ""},
      {511, {5, 0}, "CViewRuvoStockHisOrder", "興櫃歷史委託", "5", "5809"},
      {511, {5, 9}, "CViewRuvoStockCustomGainLoss", "自訂資產損益", "", "5833"},
      {509, {1, 3}, "CViewRuvoHKPositionAdjustment", "非交易庫存異動", "", "5865"},
      {509, {7, 2}, "CViewRuvoHKTradeRule", "交易款項使用一覽表", "", "5863"},
      {509, {7}, "CViewTabContainer", "帳戶查詢", "5", ""},
      {509, {7, 3}, "CViewRuvoHKPanApply", "出金申請", "", "5871"},
      {509, {7, 4}, "CViewRuvoHKHisPanApply", "出金申請歷史查詢", "", "5872"},
      {509, {8}, "CRuvoViewHKPersonalInfo", "帳戶狀態", "", "5860"},
  };
  for (const ViewCase& c : views) {
    pugi::xml_node v = Group(doc, c.group);
    // A wrong index anywhere on the path leaves v empty, and the ASSERT after the loop reports it.
    for (int i : c.path) v = View(v, i);
    ASSERT_TRUE(v) << c.cls;
    EXPECT_EQ(Attr(v, "Class"), c.cls);
    EXPECT_EQ(Attr(v, "Description"), c.description);
    EXPECT_EQ(Attr(v, "ViewData"), c.viewData) << c.cls;
    EXPECT_EQ(Attr(v, "Footer"), c.footer) << c.cls;
    EXPECT_EQ(Attr(v, "NoTitle"), "1");
  }
  // Order baskets hold an empty order list.
  for (int g : {500, 501, 511, 509}) EXPECT_TRUE(View(Group(doc, g), 2).child("Orders")) << g;
}

TEST(ConfigTextsTest, StrategiesAndTheirButtons) {
  pugi::xml_document doc;
  ParseBig5(LoadTextFile(3001), doc);
  const pugi::xml_node group = Group(doc, 502);
  // Number of strategies in views 0 to 3 of group 502. Within each view the icon indexes must run
  // from 0 in document order, without gaps or repeats.
  const size_t counts[] = {11, 11, 8, 3};
  for (int v = 0; v < 4; ++v) {
    std::vector<pugi::xml_node> rules;
    for (pugi::xml_node s : View(group, v).children("Strategy")) rules.push_back(s);
    ASSERT_EQ(rules.size(), counts[v]) << v;
    for (size_t i = 0; i < rules.size(); ++i) EXPECT_EQ(Attr(rules[i], "IconIndex"), std::to_string(i));
  }
  // Icon indexes start at 0, so "10" is the last of the eleven strategies in view 1.
  const pugi::xml_node eleventh = View(group, 1).find_child_by_attribute("Strategy", "IconIndex", "10");
  EXPECT_EQ(Attr(eleventh, "ClassRule"), "CRule110");
  EXPECT_EQ(Attr(eleventh, "Name"), "賣出期貨賣出賣權");
  const pugi::xml_node mixed = View(group, 3).find_child_by_attribute("Strategy", "IconIndex", "2");
  EXPECT_EQ(Attr(mixed, "Description"), "預期先盤後突破，同時降低遠月成本");
  std::vector<std::string> refs;
  // View 4 holds buttons instead of strategies, and each refers to one of the four views counted
  // above, in the same order. Adding a strategy view means extending both lists.
  for (pugi::xml_node b : View(group, 4).child("StrategyButtons").children("StrategyButton"))
    refs.push_back(Attr(b, "RefView"));
  EXPECT_EQ(refs, (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST(ConfigTextsTest, MenuLeavesNameTheViewsTheyOpen) {
  pugi::xml_document doc;
  ParseBig5(LoadTextFile(3001), doc);
  const pugi::xml_node menu = doc.child("ZWConfig").child("TradeMenu2007");
  EXPECT_EQ(Attr(menu, "Text"), "交易選單");
  std::vector<std::string> captions;
  for (pugi::xml_node sub : menu.children("MenuItem")) captions.push_back(Attr(sub, "Text"));
  // An ASSERT, because the lines after it index into the vector.
  ASSERT_EQ(captions.size(), 6u);
  EXPECT_EQ(captions[3], "複委託");
  EXPECT_EQ(captions[4], "帳務");

  int leaves = 0;
  // A path that starts with "//" searches from the document root, not from the menu node, so each
  // MenuItem with a Url in the whole document is visited.
  for (const pugi::xpath_node& found : menu.select_nodes("//MenuItem[@Url]")) {
    const pugi::xml_node leaf = found.node();
    const std::string url = Attr(leaf, "Url");
    // Entries with "0,0" open no view by number; they must name a Class instead, and they are not
    // counted as leaves.
    if (url == "0,0") {
      EXPECT_FALSE(Attr(leaf, "Class").empty());
      continue;
    }
    ++leaves;
    const int group = std::stoi(url.substr(0, url.find(',')));
    // The Url gives group and view, and Param, if present, a tab inside that view. "500,9" with
    // Param "3" leads to View-9 of group 500 and then to its View-3, whose description the menu
    // text must repeat exactly. Renaming a view therefore means changing its menu entry too.
    pugi::xml_node view = View(Group(doc, group), std::stoi(url.substr(url.find(',') + 1)));
    if (leaf.attribute("Param")) view = View(view, std::stoi(Attr(leaf, "Param")));
    ASSERT_TRUE(view) << url;
    EXPECT_EQ(Attr(leaf, "Text"), Attr(view, "Description")) << url;
    EXPECT_EQ(Attr(leaf, "Tips"), Attr(view, "Description")) << url;
  }
  // 9 + 5 + 5 + (2 + 4 + 5 + 5 + 1) + (14 + 7)
  EXPECT_EQ(leaves, 57);
  // Takes the first match in a depth-first walk below the menu. Without a match the node is empty
  // and the comparisons that follow fail.
  const pugi::xml_node custom =
      menu.find_node([](pugi::xml_node n) { return std::string(n.attribute("Class").value()) == "CMenuCustomHandler"; });
  // The blanks around the caption belong to the value; Attr does not trim.
  EXPECT_EQ(Attr(custom, "Text"), " 憑證專區 ");
  EXPECT_EQ(Attr(custom, "Footer"), "7003");
}

TEST(ConfigTextsTest, ColourSetInOrder) {
  pugi::xml_document doc;
  ParseBig5(LoadTextFile(3000), doc);
  std::vector<pugi::xml_node> colours;
  for (pugi::xml_node c : doc.child("colorset").children("color")) colours.push_back(c);
  // Fixes the size first, so that indexing by the ids of the spot list stays in range.
  ASSERT_EQ(colours.size(), 46u);
  for (size_t i = 0; i < colours.size(); ++i) {
    // The ID has to equal the position in the list, which is what lets the spot checks use an id
    // as an index. A colour inserted in the middle shifts all the ids after it.
    EXPECT_EQ(Attr(colours[i], "ID"), std::to_string(i));
    const std::string value = Attr(colours[i], "Value");
    // Cuts from the last ", " on, so only the fourth component is looked at: "245, 245, 245, 0"
    // leaves ", 0".
    EXPECT_EQ(value.substr(value.rfind(", ")), ", 0") << i;  // alpha 0
  }
  // The set mixes hexadecimal and decimal components. They are compared as text, so writing 0xDA
  // as 218 would fail here although the number is the same.
  const std::map<int, std::pair<std::string, std::string>> spot = {
      {0, {"Buy", "0xDA, 0x20, 0x27, 0"}},      {14, {"ReportBkDefault", "245, 245, 245, 0"}},
      {39, {"BuyBase", "0xFD, 0xE8, 0xE5, 0"}}, {40, {"SellBase", "225, 245, 255, 0"}},
      {45, {"PickerBackNow", "0xAF, 0xC6, 0xD2, 0"}}};
  for (const auto& [id, nv] : spot) {
    EXPECT_EQ(Attr(colours[id], "Name"), nv.first);
    EXPECT_EQ(Attr(colours[id], "Value"), nv.second);
  }
}

}  // namespace
