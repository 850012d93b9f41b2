// The trade layout of a service: loading it with its menu for the trade kinds, and keeping the
// order-entry views' orders apart from it (the trade bar's template orders blanked, the basket
// rows saved and merged back for the service's accounts only).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "qo/trade/TradeLayout.h"
#include "qo/trade/ViewShareRec.h"
#include "support/TestEnv.h"

namespace {

std::string ScratchFile(const char* name) {
  const std::string path = (QoTestScratch() / name).string();
  std::filesystem::remove(path);
  return path;
}

class CTestLayout : public CTradeLayout {
 public:
  std::string layoutText = "<GroupDocs CompactMode='1' SupportTrade='191'/>";
  std::string menuText = "<TradeMenu/>";
  std::vector<std::pair<int, std::string>> layoutAsks, menuAsks;
  bool hasService = true;
  std::vector<std::string> accounts = {"A1", "B2"};
  int side = 'N';
  std::string file;

 protected:
  std::string GetLayoutText(int nFlags, const std::string& tsid) override {
    layoutAsks.emplace_back(nFlags, tsid);
    return layoutText;
  }
  std::string GetMenuText(int nFlags, const std::string& tsid) override {
    menuAsks.emplace_back(nFlags, tsid);
    return menuText;
  }
  BOOL GetServiceAccounts(std::vector<std::string>& out) override {
    out = accounts;
    return hasService;
  }
  int GetDefaultSide() override { return side; }
  std::string GetOrdersFilePath() override { return file; }
};

TEST(TradeLayout, LoadsOnceForTheSameKindsAndTakesTheLayoutsOwn) {
  CTestLayout layout;
  EXPECT_EQ(layout.GetLayoutKind(), -1);
  EXPECT_EQ(layout.GetSupportTrade(), -1);
  ASSERT_TRUE(layout.Load(1, "RUVO"));
  EXPECT_EQ(layout.menuAsks.at(0).first, 191) << "the layout's SupportTrade asks the menu";
  EXPECT_EQ(layout.GetLayoutKind(), 191);
  EXPECT_EQ(layout.GetSupportTrade(), 191);
  EXPECT_EQ(layout.GetServiceId(), "RUVO");
  EXPECT_TRUE(layout.Load(191, "RUVO"));
  EXPECT_EQ(layout.layoutAsks.size(), 1u) << "the same kinds and service: asked once";
  EXPECT_TRUE(layout.Load(191, "RUVO2"));
  EXPECT_EQ(layout.layoutAsks.size(), 2u);

  // Without its own kinds the layout keeps the caller's.
  CTestLayout plain;
  plain.layoutText = "<GroupDocs InitDoc='501'/>";
  ASSERT_TRUE(plain.Load(3, "X"));
  EXPECT_EQ(plain.GetLayoutKind(), 3);
  EXPECT_EQ(plain.GetSupportTrade(), -1);
  EXPECT_EQ(plain.menuAsks.at(0).first, 3);
}

TEST(TradeLayout, AFailedLoadLeavesTheObjectAsItWas) {
  struct Case {
    const char* layout;
    const char* menu;
  } cases[] = {{"", "<TradeMenu/>"},
               {"<Other/>", "<TradeMenu/>"},
               {"<GroupDocs", "<TradeMenu/>"},
               {"<GroupDocs InitDoc='9'/>", ""},
               {"<GroupDocs InitDoc='9'/>", "<Menu/>"}};
  for (const Case& c : cases) {
    CTestLayout layout;
    layout.layoutText = "<GroupDocs InitDoc='501'/>";
    ASSERT_TRUE(layout.Load(1, "S"));
    layout.layoutText = c.layout;
    layout.menuText = c.menu;
    EXPECT_FALSE(layout.Load(2, "S")) << c.layout << " / " << c.menu;
    EXPECT_EQ(layout.GetLayoutKind(), 1);
    int initDoc = 0;
    PX_Int(&layout, "InitDoc", initDoc, 0);
    EXPECT_EQ(initDoc, 501) << "the old layout stays";
    EXPECT_FALSE(layout.Load(2, "S")) << "nothing was stored: asked again";
    EXPECT_EQ(layout.layoutAsks.size(), 3u);
  }
}

// Group 500 with a trade bar view (0), two basket views (2 and 5) and a plain view (1).
const char* kBaskets =
    "<GroupDocs CompactMode='1'>"
    "<GroupDoc ID='500' ViewCount='6'>"
    "<View-0 Class='CViewTrade'><TradeBar>"
    "<TradeStock><Order ID='2330' BS='B' Vol='2000' Price='580.5' PT='1'/></TradeStock>"
    "<TradeHK><Order ID='00700' BS='S' Vol='100' Price='300'/></TradeHK>"
    "<TradeEmerge><Order ID='6999' TT='9' BS='S' Vol='1' Price='7'/></TradeEmerge>"
    "</TradeBar></View-0>"
    "<View-1 Class='CViewQuery'/>"
    "<View-2 Class='CViewBasket'><Orders>"
    "<Order ID='2330' BS='B' Vol='3000' Price='580' PT='2' AccID='a1'/>"
    "<Order ID='TXF' BS='S' Vol='1' Price='17000' PT='3' DealType='1' AccID='B2'/>"
    "<Order ID='2317' BS='B' Vol='1000' Price='100' AccID='C3'/>"
    "</Orders></View-2>"
    "<View-5 Class='CViewBasket'><Orders><Order ID='1101' AccID='A1'/></Orders></View-5>"
    "</GroupDoc></GroupDocs>";

pugi::xml_node Group500(pugi::xml_document& doc, const std::string& text) {
  EXPECT_TRUE(doc.load_string(text.c_str()));
  return doc.child("GroupDocs").find_child_by_attribute("GroupDoc", "ID", "500");
}

TEST(TradeLayout, SavingBlanksTheTradeBarAndWritesEachBasketsRows) {
  CTestLayout layout;
  layout.layoutText = kBaskets;
  ASSERT_TRUE(layout.Load(1, "S"));
  layout.file = ScratchFile("QotOrders");
  ASSERT_TRUE(layout.SaveOrders(nullptr));

  pugi::xml_document doc;
  pugi::xml_node group = Group500(doc, layout.GetXML());
  pugi::xml_node bar = group.child("View-0").child("TradeBar");
  for (const char* product : {"TradeStock", "TradeHK"}) {
    pugi::xml_node order = bar.child(product).child("Order");
    EXPECT_STREQ(order.attribute("ID").value(), "") << product;
    EXPECT_STREQ(order.attribute("BS").value(), "N") << product;
    EXPECT_EQ(order.attribute("Vol").as_int(-1), 0) << product;
    EXPECT_EQ(order.attribute("Price").as_double(-1), 0.0) << product;
    EXPECT_EQ(order.attribute("PT").as_int(-1), 0) << product;
  }
  EXPECT_STREQ(bar.child("TradeEmerge").child("Order").attribute("ID").value(), "6999")
      << "the emerging stock's template order stays";
  EXPECT_EQ(std::distance(group.child("View-2").child("Orders").children("Order").begin(),
                          group.child("View-2").child("Orders").children("Order").end()),
            3)
      << "the layout keeps its basket rows";

  std::ifstream in(layout.file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("encoding=\"big5\""), std::string::npos);
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_string(bytes.c_str()));
  std::vector<std::string> names;
  for (pugi::xml_node child : saved.child("XTConfig").children()) names.push_back(child.name());
  EXPECT_EQ(names, (std::vector<std::string>{"View-2-500", "View-5-500"}));
  EXPECT_EQ(std::string(saved.child("XTConfig")
                            .child("View-2-500")
                            .child("Orders")
                            .first_child()
                            .attribute("Price")
                            .value()),
            "580");
}

TEST(TradeLayout, RestoringMergesTheServicesAccountsRowsAndDropsOthers) {
  CTestLayout layout;
  layout.layoutText = kBaskets;
  ASSERT_TRUE(layout.Load(1, "S"));
  layout.file = ScratchFile("QotOrders");
  ASSERT_TRUE(layout.SaveOrders(nullptr));
  // The basket is emptied in between; the default side is a buy.
  CTestLayout fresh;
  fresh.layoutText = kBaskets;
  ASSERT_TRUE(fresh.Load(1, "S"));
  fresh.file = layout.file;
  fresh.side = 'B';
  ASSERT_TRUE(fresh.RestoreOrders(nullptr));

  pugi::xml_document doc;
  pugi::xml_node group = Group500(doc, fresh.GetXML());
  EXPECT_STREQ(group.child("View-0")
                   .child("TradeBar")
                   .child("TradeStock")
                   .child("Order")
                   .attribute("BS")
                   .value(),
               "B");
  std::vector<std::string> rows;
  for (pugi::xml_node order : group.child("View-2").child("Orders").children("Order"))
    rows.push_back(std::string(order.attribute("ID").value()) + "/" +
                   order.attribute("AccID").value() + "/" + order.attribute("Vol").value() + "/" +
                   order.attribute("Price").value() + "/" + order.attribute("PT").value());
  EXPECT_EQ(rows, (std::vector<std::string>{"2330/a1/0/0/0", "TXF/B2/0/0/3"}))
      << "accounts compared without case; a futures row keeps its price type; C3 is dropped";
}

TEST(TradeLayout, WithoutAServiceOrAccountsNeitherDirectionTouchesTheLayout) {
  for (bool service : {false, true}) {
    CTestLayout layout;
    layout.layoutText = kBaskets;
    ASSERT_TRUE(layout.Load(1, "S"));
    layout.hasService = service;
    layout.accounts.clear();
    layout.file = ScratchFile("QotOrders-none");
    const std::string before = layout.GetXML();
    EXPECT_FALSE(layout.SaveOrders(nullptr));
    EXPECT_FALSE(layout.RestoreOrders(nullptr));
    EXPECT_EQ(layout.GetXML(), before);
    EXPECT_FALSE(std::ifstream(layout.file).good()) << "nothing written";
  }
  // A missing or unreadable saved file: FALSE, the layout unchanged.
  CTestLayout layout;
  layout.layoutText = kBaskets;
  ASSERT_TRUE(layout.Load(1, "S"));
  layout.file = ScratchFile("QotOrders-bad");
  const std::string before = layout.GetXML();
  EXPECT_FALSE(layout.RestoreOrders(nullptr));
  std::ofstream(layout.file) << "<XTConfig><broken";
  EXPECT_FALSE(layout.RestoreOrders(nullptr));
  EXPECT_EQ(layout.GetXML(), before);
}

TEST(ViewShareRec, KeysAreUniqueAndNamesListInTheOrderAdded) {
  CViewShareRecList list;
  EXPECT_TRUE(list.Add(std::make_shared<CViewShareRec>("Acc", 1, 2)));
  EXPECT_TRUE(list.Add(std::make_shared<CViewShareRec>("Acc", 1, 3)));
  EXPECT_FALSE(list.Add(std::make_shared<CViewShareRec>("Acc", 1, 2)));
  EXPECT_TRUE(list.Add(std::make_shared<CViewShareRec>("acc", 1, 2))) << "names byte for byte";
  const auto found = list.FindByName("Acc");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->GetSecond(), 2);
  EXPECT_EQ(found[1]->GetSecond(), 3);
  EXPECT_EQ(list.Find(CViewShareRec("Acc", 1, 3)), found[1]);
  EXPECT_EQ(list.Find(CViewShareRec("Acc", 2, 3)), nullptr);

  CViewShareRec rec("X", 0, 0);
  EXPECT_EQ(rec.GetC(), 999);
  rec.SetTextA("a");
  rec.SetTextB("b");
  rec.SetC(5);
  rec.SetD(6);
  rec.SetE(7);
  rec.SetRect1(CRect(1, 2, 3, 4));
  rec.Reset();
  EXPECT_EQ(rec.GetTextA(), "");
  EXPECT_EQ(rec.GetTextB(), "");
  EXPECT_EQ(rec.GetC(), 999);
  EXPECT_EQ(rec.GetD(), 6);
  EXPECT_EQ(rec.GetE(), 7);
  EXPECT_TRUE(rec.GetRect1().IsRectNull());
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0u);
}

}  // namespace
