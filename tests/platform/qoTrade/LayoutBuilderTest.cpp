// The trading area's texts of a service, cut from the connector's configuration for the trade
// kinds asked for.

#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "NXProxy2/NXProxy2.h"
#include "qoTrade/LayoutBuilder.h"
#include "support/ProxySettings.h"
#include "support/UiTest.h"

namespace {

// Checks which parts of a configuration CLayoutBuilder keeps for a set of trade kinds, first on
// the small text below, then on the shipped one read through the proxy. Each answer is parsed back
// with pugixml, and Ids and Items flatten it to a short string to compare. The kinds are bits:
// type 14 is 2, 4 and 8 together, so flag 2 selects it, and 191 holds the low eight bits but 64.
// The proxy test needs its window and settings before NXPInit.
const char* kConfig =
    "<ZWConfig>"
    "<GroupDocs CompactMode='1' InitDoc='500' SupportTrade='191'>"
    "<TradeBar><TradeStock><Order ID='' BS='N'/></TradeStock></TradeBar>"
    "<GroupDoc type='1' ID='500' ViewCount='0'/>"
    "<GroupDoc type='14' ID='501' ViewCount='0'/>"
    "<GroupDoc type='16' ID='509' ViewCount='0'/>"
    "<GroupDoc ID='508' ViewCount='0'/>"
    "<GroupDoc type='1' ID='513' ViewCount='0'/>"
    "</GroupDocs>"
    "<TradeMenu2007 Text='T'>"
    "<MenuItem Text='stocks' type='1'><MenuItem Text='orders' Url='500,0'/>"
    "<MenuItem Text='odd' type='128' Url='505,0'/></MenuItem>"
    "<MenuItem Text='futures' type='14'><MenuItem Text='f' Url='501,0'/></MenuItem>"
    "<MenuItem Text='help' Url='0,0'/>"
    "</TradeMenu2007>"
    "</ZWConfig>";

std::string Ids(const std::string& layout) {
  pugi::xml_document doc;
  // An empty text fails to load as well, so a layout that came back empty reads "bad" and cannot
  // pass for one without groups.
  if (!doc.load_string(layout.c_str())) return "bad";
  std::string ids;
  for (pugi::xml_node g : doc.child("GroupDocs").children("GroupDoc"))
    ids += std::string(ids.empty() ? "" : ",") + g.attribute("ID").value();
  return ids;
}

// Calls itself for the inner items and puts them in brackets after their parent, so "stocks(orders
// odd)" shows both the depth and the order. An item without children gets no brackets.
std::string Items(pugi::xml_node node) {
  std::string out;
  for (pugi::xml_node item : node.children("MenuItem")) {
    out += std::string(out.empty() ? "" : " ") + item.attribute("Text").value();
    const std::string inner = Items(item);
    if (!inner.empty()) out += "(" + inner + ")";
  }
  return out;
}

// A group stays when its type shares a bit with the flags or when it has no type: 508 stays even
// for flags 0, while 14 & 1 is 0 and drops 501. The kept groups stay in document order.
TEST(LayoutBuilder, GroupsOfTheTradeKindsAndThoseWithoutAKind) {
  struct Case {
    int flags;
    const char* ids;
  } cases[] = {{1, "500,508,513"},
               {2, "501,508"},
               {16, "509,508"},
               {0, "508"},
               {191, "500,501,509,508,513"}};
  for (const Case& c : cases) EXPECT_EQ(Ids(CLayoutBuilder::CutLayout(kConfig, c.flags)), c.ids);
  // The trade bar and the root's values stay.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(CLayoutBuilder::CutLayout(kConfig, 1).c_str()));
  EXPECT_STREQ(doc.child("GroupDocs").attribute("SupportTrade").value(), "191");
  EXPECT_TRUE(doc.child("GroupDocs").child("TradeBar").child("TradeStock"));
}

TEST(LayoutBuilder, MenuItemsOfTheTradeKindsAtEveryDepth) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(CLayoutBuilder::CutMenu(kConfig, 1).c_str()));
  // The cut menu comes under a new root, TradeMenu, which the configuration itself does not have.
  pugi::xml_node menu = doc.child("TradeMenu").child("TradeMenu2007");
  ASSERT_TRUE(menu);
  EXPECT_EQ(Items(menu), "stocks(orders) help");
  // Loading again discards the old tree, and the handle in menu with it, so the menu is looked up
  // anew. Flag 128 is part of 191, which brings back the item "odd" inside "stocks".
  ASSERT_TRUE(doc.load_string(CLayoutBuilder::CutMenu(kConfig, 191).c_str()));
  EXPECT_EQ(Items(doc.child("TradeMenu").child("TradeMenu2007")),
            "stocks(orders odd) futures(f) help");
}

TEST(LayoutBuilder, TheTradeBookAndTextsWithoutTheirParts) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(CLayoutBuilder::CutTradeBook(kConfig).c_str()));
  EXPECT_STREQ(doc.child("XTConfig").child("GroupDoc").attribute("ID").value(), "513");
  // Nothing to cut from gives an empty string from all three cutters, whether the text is empty,
  // broken, under another root or a bare ZWConfig.
  for (const char* bad : {"", "<ZWConfig/>", "not xml <", "<Other><X/></Other>"}) {
    EXPECT_EQ(CLayoutBuilder::CutLayout(bad, 1), "") << bad;
    EXPECT_EQ(CLayoutBuilder::CutMenu(bad, 1), "") << bad;
    EXPECT_EQ(CLayoutBuilder::CutTradeBook(bad), "") << bad;
  }
}

class LayoutBuilderProxyTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_proxyWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
  }
  // Ends the proxy while the window whose handle NXPInit received still exists, then takes back
  // the settings file.
  void TearDown() override {
    NXPFini();
    NXPSetSettingsFile(nullptr);
    m_proxyWnd.DestroyWindow();
    UiTest::TearDown();
  }
  CRecordingWnd m_proxyWnd{"proxy"};
};

TEST_F(LayoutBuilderProxyTest, TheConnectorsTradingAreaThroughTheProxy) {
  EXPECT_EQ(CLayoutBuilder::GetLayoutXML(1, "RUVO"), "") << "no proxy yet";
  // The old content shows that a failed call empties the text instead of leaving it as it was.
  std::string text = "kept";
  EXPECT_FALSE(NXPGetConfigText(0, text));
  EXPECT_EQ(text, "");

  UseConnectorSettings(QO_SHIPPED_TS_CONFIG, "", "RUVO", 1);
  ASSERT_EQ(NXPInit(m_proxyWnd.GetSafeHwnd(), "svc", 1), 1);
  ASSERT_TRUE(NXPGetConfigText(0, text));
  EXPECT_NE(text.find("ZWConfig"), std::string::npos);
  EXPECT_FALSE(NXPGetConfigText(3, text));

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(CLayoutBuilder::GetLayoutXML(1, "RUVO").c_str()));
  pugi::xml_node docs = doc.child("GroupDocs");
  EXPECT_STREQ(docs.attribute("SupportTrade").value(), "191");
  pugi::xml_node stocks = docs.find_child_by_attribute("GroupDoc", "ID", "500");
  ASSERT_TRUE(stocks);
  // The texts come as UTF-8 ("證  券").
  EXPECT_STREQ(stocks.attribute("Description").value(), "證  券");
  EXPECT_STREQ(stocks.child("View-0").attribute("Class").value(), "CViewRuvoStockQueryOrder");
  EXPECT_FALSE(docs.find_child_by_attribute("GroupDoc", "ID", "501")) << "futures: not for 1";
  ASSERT_TRUE(doc.load_string(CLayoutBuilder::GetMenuXML(191, "RUVO").c_str()));
  EXPECT_TRUE(doc.child("TradeMenu").child("TradeMenu2007").child("MenuItem"));
}

}  // namespace
