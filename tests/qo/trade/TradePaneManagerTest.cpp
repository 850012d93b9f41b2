// The trade pane manager: its rules over quote fields, commands and docking sides; the panes of
// three configured services in a frame, their activation and connection changes (the layout's
// saved orders); the order built from a remembered symbol; a stopped order that is never sent;
// and the trade menus built from a service's menu document and dispatched.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "qo/order/TradeBar.h"
#include "qo/report/ViewTitleReport.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/TradeLayout.h"
#include "qo/trade/TradePane.h"
#include "qo/trade/TradePaneHost.h"
#include "qo/trade/TradePaneManager.h"
#include "qo/trade/WebTradeWnd.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "toolkit/CommandBar.h"
#include "toolkit/Controls.h"
#include "toolkit/PropExchange.h"
#include "toolkit/ControlPopup.h"
#include "win/Controls.h"
#include "win/Frame.h"
#include "win/Menu.h"
#include "win/ModalHook.h"
#include "win/WinApp.h"

namespace {

// ---- Rules ----

TEST(TradePaneRules, QuoteFieldsStartTradesWithTheirCommands) {
  struct Case {
    int field;
    bool trade;
    UINT command;
  } cases[] = {{5, false, 0},     {6, true, 6729},   {9, true, 6729},   {10, true, 0},
               {12, false, 0},    {17, true, 6729},  {27, true, 6730},  {44, true, 0},
               {48, true, 6729},  {50, true, 6730},  {226, true, 6727}, {227, true, 6728},
               {228, true, 6727}, {829, true, 6727}, {837, true, 6728}, {849, false, 0},
               {866, true, 6727}, {1001, true, 0},   {1002, false, 0},  {1003, true, 0},
               // The ends of runs the field table splits or adds: the best bid and ask, the
               // strike and the moneyness, the odd-lot levels and limits, and past the table.
               {11, true, 0},     {13, false, 0},    {49, true, 6729},  {85, true, 0},
               {86, false, 0},    {142, false, 0},   {143, true, 0},    {171, true, 0},
               {172, false, 0},   {832, false, 0},   {841, true, 6728}, {842, false, 0},
               {850, true, 6727}, {854, true, 6727}, {855, false, 0},   {1000, false, 0},
               {1004, false, 0},  {-1, false, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CTradePaneManager::IsTradeField(c.field) != 0, c.trade) << c.field;
    EXPECT_EQ(CTradePaneManager::TradeCommandOfField(c.field), c.command) << c.field;
  }
}

TEST(TradePaneRules, CommandsGiveASideAndATradeTypeByMarket) {
  struct Case {
    UINT command;
    int market;
    int side;
    int tradeType;
  } cases[] = {{6725, 0, 'B', 0},   {6726, 4, 'S', 0}, {6727, 0, 'B', 11}, {6728, 1, 'S', 11},
               {6729, 0, 'B', 0},   {6729, 1, 'B', 5}, {6730, 2, 'S', 6},  {6729, 3, 'B', 8},
               {6730, 4, 'S', 100}, {6729, 5, 'B', 9}, {6730, 6, 'S', 10}, {6729, 7, 'B', 999},
               {7125, 0, 'N', 999}, {0, 0, 'N', 999}};
  for (const Case& c : cases) {
    EXPECT_EQ(CTradePaneManager::SideOfCommand(c.command), c.side) << c.command;
    EXPECT_EQ(CTradePaneManager::TradeTypeOfCommand(c.command, c.market), c.tradeType)
        << c.command << " market " << c.market;
  }
}

TEST(TradePaneRules, PanesDockNextToTheDocumentAreaByTheirNeighboursSides) {
  constexpr int L = xtpPaneDockLeft, R = xtpPaneDockRight, T = xtpPaneDockTop,
                B = xtpPaneDockBottom;
  struct Case {
    int kind, direction, tradeSide, reportSide;
    bool next;
  } cases[] = {
      {CTradePane::kReportPane, L, B, L, true}, {CTradePane::kReportPane, R, B, R, true},
      {CTradePane::kReportPane, B, T, B, true}, {CTradePane::kReportPane, B, B, B, false},
      {CTradePane::kTradeBar, B, B, B, true},   {CTradePane::kTradeBar, T, T, L, false},
      {CTradePane::kWebTrade, T, T, B, true},   {CTradePane::kWebTrade, B, B, T, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        CTradePaneManager::DocksNextToClient(c.kind, c.direction, c.tradeSide, c.reportSide) != 0,
        c.next)
        << c.kind << " " << c.direction << " " << c.tradeSide << " " << c.reportSide;
}

// The broker's home group goes into the layout whole, its views with it.
TEST(TradePaneRules, TheHomeGroupGoesIntoTheLayoutWholeAsGroup508) {
  const char* layoutText =
      "<GroupDocs CompactMode='1' InitDoc='500'><GroupDoc ID='500' ViewCount='1'>"
      "<View-0 Class='CViewTrade'/></GroupDoc></GroupDocs>";
  struct Case {
    const char* home;
    bool merged;
    int initDoc;
  } cases[] = {
      {"<GroupDoc ID='3' Description='Home' ViewCount='1'><View-0 Class='CViewHtml' "
       "Footer='12'/></GroupDoc>",
       true, 508},
      {"<GroupDoc DefaultHome='0' ViewCount='1'><View-0 Class='CViewHtml'/></GroupDoc>", true, 500},
      {"<GroupDocs/>", false, 500},
      {"not xml", false, 500},
  };
  for (const Case& c : cases) {
    CXTPPropExchangeXMLNode layout(TRUE, "GroupDocs");
    ASSERT_TRUE(layout.LoadFromString(layoutText));
    EXPECT_EQ(CTradePaneManager::MergeHomeGroup(&layout, c.home) != 0, c.merged) << c.home;
    EXPECT_TRUE(layout.IsLoading()) << "the layout reads on as before";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(layout.GetXML().c_str()));
    pugi::xml_node root = doc.child("GroupDocs");
    EXPECT_EQ(root.attribute("InitDoc").as_int(), c.initDoc) << c.home;
    EXPECT_STREQ(root.find_child_by_attribute("GroupDoc", "ID", "500")
                     .child("View-0")
                     .attribute("Class")
                     .value(),
                 "CViewTrade")
        << "the layout's own groups stay";
    pugi::xml_node home = root.find_child_by_attribute("GroupDoc", "ID", "508");
    EXPECT_EQ(static_cast<bool>(home), c.merged) << c.home;
    if (c.merged) {
      EXPECT_STREQ(home.child("View-0").attribute("Class").value(), "CViewHtml") << c.home;
      EXPECT_EQ(home.attribute("ViewCount").as_int(), 1);
    }
  }
}

// ---- A frame with three configured services ----

// A layout of the test's own texts; its orders go to a scratch file.
class CPaneTestLayout : public CTradeLayout {
 public:
  std::string layoutText, file;

 protected:
  std::string GetLayoutText(int, const std::string&) override { return layoutText; }
  std::string GetMenuText(int, const std::string&) override { return "<TradeMenu/>"; }
  BOOL GetServiceAccounts(std::vector<std::string>& out) override {
    out = {"A1"};
    return TRUE;
  }
  int GetDefaultSide() override { return 'B'; }
  std::string GetOrdersFilePath() override { return file; }
};

class CTestPaneManager : public CTradePaneManager {
 public:
  std::map<std::string, std::string> tradeIds;
  std::string menuText;
  int entryMode = 0;
  int barType = 0;

  std::string GetMenuText(int, const std::string&) const override { return menuText; }

 protected:
  std::string GetTradeId(const std::string& symbolId) const override {
    auto it = tradeIds.find(symbolId);
    return it == tradeIds.end() ? std::string() : it->second;
  }
  int GetOrderEntryMode() const override { return entryMode; }
  int GetTradeBarType() const override { return barType; }
  BOOL HasOddLotSession(const std::string& symbolId) const override {
    return symbolId == "2330.TW";
  }
};

class TradePaneManagerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_app.SetRegistryKey("Qozu");
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    const auto path = QoTestScratch() / "NXProxy2.ini";
    std::ofstream(path) << "[Proxy]\nConnector=tsTestConnector\n[Services]\nCount=3\n"
                           "[Service1]\nID=AAA\nName=Alpha\n[Service2]\nID=BBB\nName=Beta\n"
                           "[Service3]\nID=CCC\nName=Gamma\n";
    NXPSetSettingsFile(path.string().c_str());
    int goOn = 0;
    ASSERT_TRUE(GetMgrNX()->InitPre(&goOn));
    m_frame = new CFrameWnd;
    ASSERT_TRUE(m_frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    m_hFrame = m_frame->GetSafeHwnd();
    ASSERT_TRUE(GetMgrNX()->InitPos(m_frame));
    ASSERT_EQ(GetMgrNX()->GetTradeServiceCount(), 3);
    ASSERT_TRUE(m_mgr.Init(m_frame));
  }
  void TearDown() override {
    m_mgr.Term();
    GetMgrNX()->TermPre();
    GetMgrNX()->TermPos();
    NXPSetSettingsFile(nullptr);
    if (::IsWindow(m_hFrame)) m_frame->DestroyWindow();
    m_resources.Unload();
  }

  CWinApp m_app{"QOZ"};
  CResourceLibrary m_resources;
  CFrameWnd* m_frame = nullptr;  // deletes itself with its window
  HWND m_hFrame = nullptr;
  CTestPaneManager m_mgr;
};

TEST_F(TradePaneManagerTest,
       OnePanePerServiceTheActiveOneShownAtTheBottomAndActivationPicksTheService) {
  EXPECT_EQ(m_mgr.CountPanes(0), 4);
  EXPECT_EQ(m_mgr.CountPanes(CTradePane::kTradeBar), 3);
  EXPECT_EQ(m_mgr.CountPanes(CTradePane::kReportPane), 1);
  const char* services[] = {"AAA", "BBB", "CCC"};
  for (int i = 0; i < 3; ++i) {
    CTradePane* pane = m_mgr.FindTradePane(6600 + i);
    ASSERT_NE(pane, nullptr) << i;
    EXPECT_EQ(pane->GetServiceId(), services[i]);
    EXPECT_EQ(pane->GetKeptText(), services[i]) << "the current pane names its service";
    if (i == 0) {
      EXPECT_FALSE(m_mgr.IsPaneClosed(pane)) << "a first start shows the active trade pane";
      EXPECT_EQ(m_mgr.GetPaneDirection(pane), xtpPaneDockBottom);
    } else {
      EXPECT_TRUE(m_mgr.IsPaneClosed(pane)) << "the other services' panes come hidden";
    }
  }
  ASSERT_NE(m_mgr.FindTradePane(CTradePaneManager::kReportPaneId), nullptr);
  EXPECT_TRUE(m_mgr.IsPaneClosed(CTradePaneManager::kReportPaneId));
  EXPECT_EQ(m_mgr.FindTradePane(CTradePaneManager::kReportPaneId)->GetKeptText(), "")
      << "no service: the callers take the active one";
  EXPECT_EQ(m_mgr.FindServicePane("bbb"), m_mgr.FindTradePane(6601)) << "letter case ignored";
  EXPECT_EQ(m_mgr.FindServicePane(""), m_mgr.FindTradePane(6600)) << "empty: the active pane";
  EXPECT_EQ(m_mgr.FindServicePane("ZZZ"), nullptr);

  m_mgr.ActivateServicePane(6601);
  EXPECT_EQ(m_mgr.GetActivePaneId(), 6601);
  EXPECT_EQ(m_mgr.GetActiveServiceId(), "BBB");
  EXPECT_EQ(DealMgr()->GetActServiceTSID(), "BBB") << "the model's active service";
  m_mgr.ActivateServicePane(6600);
  EXPECT_EQ(DealMgr()->GetActServiceTSID(), "AAA");

  // The report pane's close code and the hide code of a trade pane.
  m_mgr.ShowPane(CTradePaneManager::kReportPaneId, FALSE);
  ASSERT_FALSE(m_mgr.IsPaneClosed(CTradePaneManager::kReportPaneId));
  EXPECT_TRUE(m_mgr.OnTradeMessage(-8, CTradePaneManager::kReportPaneId));
  EXPECT_TRUE(m_mgr.IsPaneClosed(CTradePaneManager::kReportPaneId));
}

// Group 500: a trade bar view whose template order the saving blanks and a basket.
const char* kPaneBasketLayout =
    "<GroupDocs CompactMode='1' SupportTrade='1' InitDoc='500'>"
    "<GroupDoc ID='500' ViewCount='2'>"
    "<View-0 Class='CViewTrade'><TradeBar>"
    "<TradeStock><Order ID='2330' BS='S' Vol='2000' Price='580'/></TradeStock>"
    "</TradeBar></View-0>"
    "<View-1 Class='CViewBasket'><Orders><Order ID='2317' BS='B' Vol='1000' AccID='A1'/>"
    "</Orders></View-1>"
    "</GroupDoc></GroupDocs>";

std::string PaneTemplateSide(CTradeLayout* layout) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(layout->GetXML().c_str()));
  return doc.child("GroupDocs")
      .child("GroupDoc")
      .child("View-0")
      .child("TradeBar")
      .child("TradeStock")
      .child("Order")
      .attribute("BS")
      .value();
}

TEST_F(TradePaneManagerTest, TradingStopsSavingTheLayoutsOrdersAndStartsRestoringThem) {
  auto layout = std::make_unique<CPaneTestLayout>();
  layout->layoutText = kPaneBasketLayout;
  layout->file = (QoTestScratch() / "QotOrders").string();
  std::filesystem::remove(layout->file);
  ASSERT_TRUE(layout->Load(1, "AAA"));
  CPaneTestLayout* held = layout.get();
  m_mgr.SetServiceLayout(std::move(layout), "AAA");
  ASSERT_EQ(m_mgr.GetActiveTradeLayout(), held);
  DealMgr()->SetActService("AAA");

  EXPECT_FALSE(m_mgr.OnTradeConnState("", 2, 0));
  EXPECT_FALSE(m_mgr.OnTradeConnState("ZZZ", 2, 0)) << "a service without a pane";
  EXPECT_TRUE(m_mgr.OnTradeConnState("AAA", 1, 0)) << "in transition: nothing happens";
  EXPECT_EQ(PaneTemplateSide(held), "S");
  EXPECT_FALSE(std::filesystem::exists(held->file));

  EXPECT_TRUE(m_mgr.OnTradeConnState("AAA", 0, 0));
  EXPECT_EQ(PaneTemplateSide(held), "N") << "the saving blanks the template order";
  std::ifstream in(held->file);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("View-1-500"), std::string::npos) << "the basket's rows were saved";

  EXPECT_TRUE(m_mgr.OnTradeConnState("AAA", 3, 0)) << "another state: the orders stay";
  EXPECT_EQ(PaneTemplateSide(held), "N");
  EXPECT_TRUE(m_mgr.OnTradeConnState("AAA", 2, 0));
  EXPECT_EQ(PaneTemplateSide(held), "B") << "trading starts: the orders come back";
}

TEST_F(TradePaneManagerTest, ARememberedSymbolBuildsTheOrderOfACommand) {
  m_mgr.tradeIds = {{"2330.TW", "2330"}, {"1101", "1101"}, {"2317.TW", "2317"}};
  EXPECT_FALSE(m_mgr.RememberSymbol(1, 0, "2330", 0)) << "no market";
  EXPECT_FALSE(m_mgr.RememberSymbol(1, 0, "601318.SH", 0)) << "a market the service lacks";
  EXPECT_FALSE(m_mgr.RememberSymbol(1, 0, "9999.TW", 0)) << "no trading id";
  EXPECT_FALSE(m_mgr.RememberSymbol(6, 0, "2330.TW", 0)) << "a symbol type the service lacks";
  EXPECT_EQ(m_mgr.GetRememberedSymbol(), "") << "a refusal leaves no symbol";
  // A two-leg id trades when both legs do.
  EXPECT_TRUE(m_mgr.RememberSymbol(1, 0, "1101/2317.TW", 0));
  EXPECT_EQ(m_mgr.GetRememberedSymbol(), "1101");
  EXPECT_EQ(m_mgr.GetRememberedSymbol2(), "2317.TW");
  EXPECT_FALSE(m_mgr.RememberSymbol(1, 0, "1101/2412.TW", 0)) << "one leg without a trading id";

  struct Case {
    UINT command;
    int selector;
    double price;
    int side, tradeType, priceType;
    double orderPrice;
  } cases[] = {
      {6727, 1, 600, 'B', 11, NX_PT_LIMIT, 600},
      {6727, 0, 600, 'B', 0, NX_PT_LIMIT, 600},
      {6730, -1, 999999999, 'S', 0, NX_PT_MARKET, 0},
      {6726, 1, 12.5, 'S', 11, NX_PT_LIMIT, 12.5},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(m_mgr.RememberSymbol(1, 0, "2330.TW", c.price));
    COrder order;
    // The service has no stock account: no trade dialog gives the volume and the build ends
    // there, with the order made as far as that.
    EXPECT_FALSE(m_mgr.BuildOrderFromSymbol(c.command, order, FALSE, c.selector));
    EXPECT_EQ(order.m_strSymbol, "2330.TW");
    EXPECT_EQ(order.m_nDealType, DEAL_STOCK);
    EXPECT_EQ(order.m_nSide, c.side) << c.command;
    EXPECT_EQ(order.m_nTradeType, c.tradeType) << c.command << " selector " << c.selector;
    EXPECT_EQ(order.m_nPriceType, c.priceType) << c.command;
    EXPECT_EQ(order.m_dPrice, c.orderPrice) << c.command;
    EXPECT_EQ(order.m_nOrderType, -1);
    EXPECT_EQ(order.m_nOffset, 2);
    EXPECT_EQ(order.m_nCond, NX_COND_ROD);
    EXPECT_EQ(order.m_nVolume, 0);
  }

  // The futures exchange's contracts as the quote engine types them (futures 2, options 3 with
  // sub type 1 call, 2 put): a futures or options order, its open/close the market's.
  m_mgr.tradeIds = {{"TXO21600A7.TF", "TXO21600A7"}, {"FITX00.TF", "FITX00"}};
  struct Contract {
    int type, sub;
    const char* id;
    UINT command;
    int deal, side, tradeType, offset;
  } contracts[] = {
      {3, 1, "TXO21600A7.TF", 6729, DEAL_OPTION, 'B', 6, 0},
      {3, 2, "TXO21600A7.TF", 6730, DEAL_OPTION, 'S', 6, 0},
      {2, 0, "FITX00.TF", 6729, DEAL_FUTURE, 'B', 5, 2},
  };
  for (const Contract& c : contracts) {
    ASSERT_TRUE(m_mgr.RememberSymbol(c.type, c.sub, c.id, 125.5)) << c.id;
    COrder order;
    m_mgr.BuildOrderFromSymbol(c.command, order, FALSE, -1);
    EXPECT_EQ(order.m_strSymbol, c.id);
    EXPECT_EQ(order.m_nDealType, c.deal) << c.id;
    EXPECT_EQ(order.m_nSide, c.side) << c.id;
    EXPECT_EQ(order.m_nTradeType, c.tradeType) << c.id;
    EXPECT_EQ(order.m_nOffset, c.offset) << c.id;
    EXPECT_EQ(order.m_dPrice, 125.5) << c.id;
  }
  m_mgr.tradeIds = {{"2330.TW", "2330"}, {"1101", "1101"}, {"2317.TW", "2317"}};

  // The symbol menu's trade items: the odd-lot session gives the board and odd-lot pairs.
  for (const auto& [symbol, ids] : std::map<std::string, std::vector<UINT>>{
           {"2330.TW", {0, 6725, 6726, 0, 6727, 6728, 0}}, {"2317.TW", {0, 6729, 6730, 0}}}) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    m_mgr.AppendSymbolTradeItems(1, 0, symbol, &menu);
    std::vector<UINT> got;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) got.push_back(menu.GetMenuItemID(i));
    EXPECT_EQ(got, ids) << symbol;
  }
  CMenu none;
  ASSERT_TRUE(none.CreatePopupMenu());
  m_mgr.AppendSymbolTradeItems(1, 0, "9999.TW", &none);
  EXPECT_EQ(none.GetMenuItemCount(), 0) << "a symbol that does not trade adds nothing";
}

// The order events (1335) posted to the frame, their orders taken and freed.
std::vector<std::pair<int, std::string>> TakeOrderEvents(HWND hFrame) {
  std::vector<std::pair<int, std::string>> events;
  MSG msg{};
  while (::PeekMessage(&msg, hFrame, QOT_ORDER_EVENT, QOT_ORDER_EVENT, PM_REMOVE)) {
    std::unique_ptr<COrder> order(reinterpret_cast<COrder*>(msg.lParam));
    events.emplace_back(static_cast<int>(static_cast<intptr_t>(msg.wParam)),
                        order ? order->m_strSymbol : std::string());
  }
  return events;
}

TEST_F(TradePaneManagerTest, OrdersGoToTheOrderPaneOrTheTradePaneByTheEntryMode) {
  m_mgr.tradeIds = {{"2330.TW", "2330"}};
  ASSERT_TRUE(m_mgr.RememberSymbol(1, 0, "2330.TW", 600));
  TakeOrderEvents(m_hFrame);
  // Mode 2: a quote's command hands the frame a copy of the order (it frees it); 7126 still
  // goes to the trade pane.
  m_mgr.entryMode = 2;
  EXPECT_TRUE(m_mgr.OpenTradePaneWithOrder(6725, nullptr, TRUE, -1));
  EXPECT_EQ(TakeOrderEvents(m_hFrame),
            (std::vector<std::pair<int, std::string>>{{-22, "2330.TW"}}));
  COrder given;
  given.m_strSymbol = "1101.TW";
  // The service has no account of the order's market, so the bar gives no trade dialog: the
  // frame is asked to open its own order window.
  EXPECT_FALSE(m_mgr.OpenTradePaneWithOrder(7126, &given, TRUE, -1));
  EXPECT_EQ(TakeOrderEvents(m_hFrame), (std::vector<std::pair<int, std::string>>{{-15, ""}}));
  EXPECT_FALSE(m_mgr.IsPaneClosed(6600)) << "the trade pane shows with its bar";
  // Mode 1: the frame manager's order window, which is not there: the order goes nowhere.
  m_mgr.entryMode = 1;
  EXPECT_FALSE(m_mgr.OpenTradePaneWithOrder(6725, nullptr, TRUE, -1));
  EXPECT_TRUE(TakeOrderEvents(m_hFrame).empty());
  m_mgr.entryMode = 0;
  EXPECT_FALSE(m_mgr.OpenTradePaneWithOrder(6726, nullptr, TRUE, -1));
  EXPECT_EQ(TakeOrderEvents(m_hFrame), (std::vector<std::pair<int, std::string>>{{-15, ""}}));
}

TEST_F(TradePaneManagerTest, AWebTradePaneMakesItsWindowWhenTradingStartsAndShowsForAnOrder) {
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Web", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
  const HWND hFrame = frame->GetSafeHwnd();
  {
    CTestPaneManager web;
    web.barType = 1;
    ASSERT_TRUE(web.Init(frame));
    EXPECT_EQ(web.CountPanes(CTradePane::kWebTrade), 3);
    CTradePane* pane = web.FindTradePane(6601);
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->HasContent());
    EXPECT_TRUE(web.OnTradeConnState("BBB", 2, 0));
    ASSERT_TRUE(pane->HasContent());
    EXPECT_EQ(pane->GetChild(), static_cast<CWnd*>(pane->GetWebTradeWnd()));
    EXPECT_EQ(pane->GetChild()->GetDlgCtrlID(), CTradePane::kWebTradeWndId);
    EXPECT_FALSE(web.FindTradePane(6600)->HasContent()) << "only the service that connected";

    web.ActivateServicePane(6601);
    COrder order;
    order.m_strSymbol = "2330.TW";
    EXPECT_TRUE(web.OpenTradePaneWithOrder(7125, &order, TRUE, -1));
    EXPECT_FALSE(web.IsPaneClosed(pane)) << "the pane shows with the order";
    EXPECT_TRUE(pane->IsPaneVisible());
    web.Term();
  }
  if (::IsWindow(hFrame)) frame->DestroyWindow();
}

TEST_F(TradePaneManagerTest, AStoppedOrderIsNeverSent) {
  win::CModalScript script;
  script.Push(IDOK);
  VIEW_ORDER_LIST list;
  VIEW_ORDER_ENTRY entry;
  entry.order.m_strServiceID = "AAA";
  entry.order.m_strSymbol = "2330";
  entry.order.m_nOrderFlags = ORDER_FLAG_STOPPED;
  list.entries.push_back(entry);
  EXPECT_EQ(m_mgr.SendOrders(&list), 0);
  ASSERT_EQ(script.Requests().size(), 1u) << "the stop is told";
  EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::MessageBox);
  EXPECT_EQ(list.entries.front().order.m_nSendStatus, 0) << "nothing went to the model";
  EXPECT_EQ(m_mgr.SendOrders(nullptr), 0);
}

TEST_F(TradePaneManagerTest, ThePaneListStandsOnThePointAndAnswersTheChosenPane) {
  win::CModalScript script([](const win::ModalRequest& request) {
    return request.items.size() > 1 ? static_cast<int>(request.items[1].id) : 0;
  });
  EXPECT_EQ(m_mgr.ShowPaneListPopup(40, 500, "S"), 6601);
  ASSERT_EQ(script.Requests().size(), 1u);
  const win::ModalRequest& shown = script.Requests()[0];
  EXPECT_EQ(shown.kind, win::ModalKind::PopupMenu);
  EXPECT_EQ(shown.flags & (TPM_RETURNCMD | TPM_BOTTOMALIGN), TPM_RETURNCMD | TPM_BOTTOMALIGN)
      << "the list's bottom is at the point";
  EXPECT_EQ(shown.x, 40);
  EXPECT_EQ(shown.y, 500);
  std::vector<std::string> texts;
  for (const win::ModalMenuItem& item : shown.items) {
    texts.push_back(item.separator ? "-" : item.text);
    if (!item.separator && item.text != "S")
      EXPECT_TRUE(item.enabled) << item.text << ": the frame's commands do not gray the panes";
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Alpha", "Beta", "Gamma", "-", "S"}));
  script.Push(0);
  EXPECT_EQ(m_mgr.ShowPaneListPopup(0, 0, ""), 0) << "dismissed";
}

// A classic "Trade" section of two groups, "Query" and "Book" of one each, and the command
// bar's menu: a popup with a view item, a command item and a handler item.
const char* kPaneMenus =
    "<TradeMenu>"
    "<Trade Text='T'><PopupMenu Text='G1'><MenuItem Text='a' Url='500,1'/>"
    "<MenuItem Text='b' Url='500,2'/></PopupMenu>"
    "<PopupMenu Text='G2'><MenuItem Text='c' Url='501,0'/></PopupMenu></Trade>"
    "<Query Text='Q'><PopupMenu><MenuItem Text='q' Url='502,3'/></PopupMenu></Query>"
    "<Book Text='K'><PopupMenu><MenuItem Text='k' Url='513,0'/></PopupMenu></Book>"
    "<TradeMenu2007>"
    "<MenuItem Text='P'><MenuItem Text='v' Url='509,6'/></MenuItem>"
    "<MenuItem Text='cmd' Url='0,0' Param='CMD' Footer='6423'/>"
    "<MenuItem Text='h' Url='0,0' Class='CNoSuchHandler' Footer='7003' Param='http://h/ca'/>"
    "<MenuItem Text='n' Param='CMD'/>"
    "</TradeMenu2007></TradeMenu>";

std::vector<std::string> MenuItems(CMenu* menu) {
  std::vector<std::string> out;
  for (int i = 0; menu && i < menu->GetMenuItemCount(); ++i) {
    std::string text;
    menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    const UINT id = menu->GetMenuItemID(i);
    out.push_back(menu->GetSubMenu(i) ? "[" + text + "]"
                  : id == 0           ? "-"
                                      : text + "=" + std::to_string(id));
  }
  return out;
}

TEST_F(TradePaneManagerTest, ClassicAndTradeMenusComeFromTheMenuDocument) {
  m_mgr.menuText = kPaneMenus;
  CMenu classic;
  ASSERT_TRUE(classic.CreatePopupMenu());
  ASSERT_TRUE(m_mgr.BuildClassicMenus(&classic));
  EXPECT_EQ(MenuItems(&classic), (std::vector<std::string>{"[T]", "[Q]", "[K]"}));
  EXPECT_EQ(MenuItems(classic.GetSubMenu(0)),
            (std::vector<std::string>{"a=6705", "b=6706", "-", "c=6707"}))
      << "groups apart, no separator at the end";
  EXPECT_EQ(MenuItems(classic.GetSubMenu(1)), (std::vector<std::string>{"q=6708", "-"}));
  EXPECT_EQ(MenuItems(classic.GetSubMenu(2)), (std::vector<std::string>{"k=6709", "-"}));
  DWORD target = 0;
  ASSERT_TRUE(m_mgr.GetMenuTarget(6706, &target));
  EXPECT_EQ(target, 500u | (2u << 16));

  CMenu trade;
  ASSERT_TRUE(trade.CreatePopupMenu());
  ASSERT_TRUE(m_mgr.BuildTradeMenu(&trade));
  const std::vector<std::string> top = MenuItems(&trade);
  ASSERT_EQ(top.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(top.begin(), top.begin() + 5),
            (std::vector<std::string>{"[G1]", "[G2]", "[Q]", "[K]", "-"}));
  EXPECT_EQ(trade.GetMenuItemID(5), 5069u) << "the hide item ends the menu";
  EXPECT_EQ(MenuItems(trade.GetSubMenu(1)), (std::vector<std::string>{"c=6707"}));

  m_mgr.menuText.clear();
  CMenu empty;
  ASSERT_TRUE(empty.CreatePopupMenu());
  EXPECT_FALSE(m_mgr.BuildClassicMenus(&empty)) << "a service without a menu document";
  EXPECT_EQ(empty.GetMenuItemCount(), 0);
}

TEST_F(TradePaneManagerTest, CommandBarMenuItemsOpenViewsPostCommandsOrRunHandlers) {
  m_mgr.menuText = kPaneMenus;
  CXTPControls controls;
  controls.Add(xtpControlButton, 1);
  controls.Add(xtpControlButton, 2);
  ASSERT_EQ(m_mgr.InsertTradeMenus(&controls, 1), 4);
  ASSERT_EQ(controls.GetCount(), 6);
  EXPECT_EQ(controls.GetAt(0)->GetID(), 1);
  EXPECT_EQ(controls.GetAt(5)->GetID(), 2) << "inserted before the given place";
  auto* popup = dynamic_cast<CXTPControlPopup*>(controls.GetAt(1));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetID(), 6705) << "a top-level popup takes an id";
  CXTPControl* view = popup->GetCommandBar()->GetControls()->GetAt(0);
  EXPECT_EQ(view->GetID(), 6706);
  EXPECT_EQ(view->GetTag(), 509u | (6u << 16));
  CXTPControl* command = controls.GetAt(2);
  CXTPControl* handler = controls.GetAt(3);
  EXPECT_EQ(command->GetID(), 6707);
  EXPECT_EQ(command->GetParameter(), "CMD");
  EXPECT_EQ(handler->GetTag(), 0u);

  std::string param;
  ASSERT_TRUE(m_mgr.GetActionParam(7003, &param));
  EXPECT_EQ(param, "http://h/ca");
  EXPECT_FALSE(m_mgr.PostMenuCommand(6707, "cmd")) << "only the exact parameter posts";
  EXPECT_FALSE(m_mgr.PostMenuCommand(6706, "CMD")) << "a view item is no action";
  PumpPosted();
  ASSERT_TRUE(m_mgr.PostMenuCommand(6707, "CMD"));
  MSG msg{};
  ASSERT_TRUE(::PeekMessage(&msg, m_hFrame, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(LOWORD(msg.wParam), 6423) << "the item's footer is the command posted";
  EXPECT_FALSE(m_mgr.RunMenuHandler(6708, "")) << "a class the program does not know";
  EXPECT_FALSE(m_mgr.RunMenuHandler(6706, "")) << "no action item";
  // Without "Url" an item opens nothing and is no action either: it posts no command 0.
  EXPECT_EQ(controls.GetAt(4)->GetTag(), 0xFFFFFFFFu);
  EXPECT_FALSE(m_mgr.PostMenuCommand(6709, "CMD"));
  EXPECT_FALSE(m_mgr.GetActionParam(0, &param));
}

// ---- The order bar of a trade pane ----

// A main frame that keeps the order notices (1335) it is sent and the trade links it is given;
// a send (-1) goes to the manager, as the program's frame does.
class CBarTestFrame : public CFrameWnd, public ITradePaneHost {
 public:
  CTradePaneManager* manager = nullptr;
  std::vector<int> codes;
  std::vector<std::string> links;

  CWnd* GetFrameWnd() override { return this; }
  CQotView* GetTradeView() override { return nullptr; }
  void RebuildGroupBar() override {}
  void RedrawGroupBar() override {}
  void RunTradeLink(const std::string& text) override { links.push_back(text); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == QOT_ORDER_EVENT) {
      const int code = static_cast<int>(static_cast<intptr_t>(wParam));
      codes.push_back(code);
      if (manager) manager->OnTradeMessage(code, lParam);
      return 1;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

NXP_ACCOUNT_RECORD BarPaneAccount(const char* id, int type) {
  NXP_ACCOUNT_RECORD a{};
  a.nAccType = type;
  std::strncpy(a.szAccount, id, sizeof a.szAccount - 1);
  std::strncpy(a.szUID, id, sizeof a.szUID - 1);
  return a;
}

class TradePaneBarTest : public TradePaneManagerTest {
 protected:
  void SetUp() override {
    TradePaneManagerTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(SetAccounts({BarPaneAccount("S100", QOV_ACC_STOCK),
                                         BarPaneAccount("F200", QOV_ACC_FUTOPT)}));
    m_barFrame = new CBarTestFrame;
    ASSERT_TRUE(m_barFrame->Create(nullptr, "Bar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600)));
    m_hBarFrame = m_barFrame->GetSafeHwnd();
    m_bar.SetHost(m_barFrame);
    m_barFrame->manager = &m_bar;
    ASSERT_TRUE(m_bar.Init(m_barFrame));
    m_bar.ActivateServicePane(6600);
  }
  void TearDown() override {
    m_bar.Term();
    if (::IsWindow(m_hBarFrame)) m_barFrame->DestroyWindow();
    // The model lets go of the service's connection object before the connector goes.
    DealMgr()->Term();
    TradePaneManagerTest::TearDown();
  }
  // The service's accounts after its trade login.
  static void SetAccounts(const std::vector<NXP_ACCOUNT_RECORD>& accounts) {
    ITSObject* object = nullptr;
    ASSERT_EQ(NXPGetTSObject("AAA", &object, nullptr), 1);
    ASSERT_NE(object, nullptr);
    object->ClearAccounts();
    for (const NXP_ACCOUNT_RECORD& a : accounts) object->AddAccount(&a);
    object->SetState(2);
    object->Release();
    ASSERT_TRUE(DealMgr()->UpdateAccount("AAA", 0));
  }
  CTradeBar* Bar() {
    CTradePane* pane = m_bar.FindTradePane(6600);
    return pane ? pane->GetTradeBar() : nullptr;
  }
  std::string FormText(UINT id) {
    std::string text;
    if (CWnd* c = Bar() ? Bar()->GetWnd()->GetDlgItem(id) : nullptr) c->GetWindowText(text);
    return text;
  }

  CBarTestFrame* m_barFrame = nullptr;  // deletes itself with its window
  HWND m_hBarFrame = nullptr;
  CTestPaneManager m_bar;
};

TEST_F(TradePaneBarTest, TheTradePaneHostsTheOrderBarOfItsServiceAtTheBarsOwnSize) {
  CTradePane* pane = m_bar.FindTradePane(6600);
  ASSERT_NE(pane, nullptr);
  EXPECT_FALSE(m_bar.IsPaneClosed(pane)) << "a first start shows the trade pane";
  m_bar.ClosePane(pane);
  ASSERT_TRUE(pane->CreateContent(m_barFrame));
  CTradeBar* bar = pane->GetTradeBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->HasWindow());
  EXPECT_EQ(pane->GetChild(), bar->GetWnd());
  EXPECT_EQ(bar->GetOwner(), static_cast<CWnd*>(m_barFrame)) << "its notices go to the frame";
  EXPECT_EQ(bar->GetHostKind(), 2);
  CSize minSize, maxSize;
  bar->GetMinMaxSize(minSize, maxSize);
  EXPECT_GT(minSize.cy, 0);
  EXPECT_EQ(minSize, maxSize);
  EXPECT_EQ(pane->GetMinTrackSize(), minSize);
  EXPECT_EQ(m_bar.FindPaneOfBar(bar), pane);
  EXPECT_EQ(m_bar.FindPaneOfBar(nullptr), nullptr);
  // The service's stock account is in the form.
  EXPECT_EQ(FormText(IDC_TRADEBAR_SYMBOL), "");
  auto* accounts = dynamic_cast<CComboBox*>(bar->GetWnd()->GetDlgItem(IDC_TRADEBAR_ACCOUNT));
  ASSERT_NE(accounts, nullptr);
  ASSERT_EQ(accounts->GetCount(), 1);
  std::string account;
  accounts->GetLBText(0, account);
  EXPECT_EQ(account, "S100");
  // An order shows the pane with its bar.
  COrder order;
  order.m_strSymbol = "2330.TW";
  EXPECT_TRUE(m_bar.OpenTradePaneWithOrder(7126, &order, TRUE, -1));
  EXPECT_FALSE(m_bar.IsPaneClosed(pane));
  EXPECT_NE(bar->GetWnd()->GetParent(), static_cast<CWnd*>(m_barFrame))
      << "the docking pane took the form in";
  EXPECT_NE(bar->GetWnd()->GetStyle() & WS_VISIBLE, 0u);
  EXPECT_EQ(FormText(IDC_TRADEBAR_SYMBOL), "2330.TW");
}

TEST_F(TradePaneBarTest, AnOrderSwitchesTheBarToItsMarketOnlyWhenTheServiceHasSuchAnAccount) {
  CTradePane* pane = m_bar.FindTradePane(6600);
  ASSERT_TRUE(pane->CreateContent(m_barFrame));
  CTradeBar* bar = pane->GetTradeBar();
  struct Case {
    int dealType;
    const char* symbol;
    bool shown;
    int trade;
  } cases[] = {
      {DEAL_FUTURE, "TXFA7", true, 1},
      {DEAL_STOCK, "2330.TW", true, 0},
      {DEAL_HK, "00700.HK", false, 0},  // no Hong Kong account: the bar stays
  };
  for (const Case& c : cases) {
    COrder order;
    order.m_nDealType = c.dealType;
    order.m_strSymbol = c.symbol;
    order.m_nSide = NX_SIDE_SELL;
    order.m_dPrice = -2147483648.0;
    TakeOrderEvents(m_hBarFrame);
    EXPECT_EQ(pane->ShowOrderInBar(order) != FALSE, c.shown) << c.symbol;
    EXPECT_EQ(bar->GetTrade(), c.trade) << c.symbol;
    EXPECT_EQ(order.m_dPrice, 0) << "an unknown price comes as none";
    if (c.shown) {
      EXPECT_EQ(FormText(IDC_TRADEBAR_SYMBOL), c.symbol);
      auto* sell = dynamic_cast<CButton*>(bar->GetWnd()->GetDlgItem(IDC_TRADEBAR_SELL));
      ASSERT_NE(sell, nullptr);
      EXPECT_EQ(sell->GetCheck(), BST_CHECKED);
    } else {
      EXPECT_EQ(TakeOrderEvents(m_hBarFrame),
                (std::vector<std::pair<int, std::string>>{{-15, ""}}))
          << "the frame opens its own order window";
    }
  }
  // An account of every market (a personal-id login) serves the Hong Kong order too.
  ASSERT_NO_FATAL_FAILURE(SetAccounts({BarPaneAccount("P300", QOV_ACC_DEFAULT)}));
  COrder hk;
  hk.m_nDealType = DEAL_HK;
  hk.m_strSymbol = "00700.HK";
  EXPECT_TRUE(pane->ShowOrderInBar(hk));
  EXPECT_EQ(bar->GetTrade(), 6);
  EXPECT_EQ(FormText(IDC_TRADEBAR_SYMBOL), "00700.HK");
}

TEST_F(TradePaneBarTest, TheBarsOrderGivesTheVolumeOfTheSameOrderAndTheSideOfCommandZero) {
  m_bar.tradeIds = {{"2330.TW", "2330"}, {"2317.TW", "2317"}};
  CTradePane* pane = m_bar.FindTradePane(6600);
  ASSERT_TRUE(pane->CreateContent(m_barFrame));
  COrder held;
  held.m_nDealType = DEAL_STOCK;
  held.m_strSymbol = "2330.TW";
  held.m_nSide = NX_SIDE_BUY;
  held.m_nVolume = 3000;
  held.m_dPrice = 600;
  ASSERT_TRUE(pane->ShowOrderInBar(held));
  ASSERT_EQ(FormText(IDC_TRADEBAR_VOLUME), "3");
  struct Case {
    const char* symbol;
    UINT command;
    int side;
    int volume;
  } cases[] = {
      {"2330.TW", 6729, NX_SIDE_BUY, 3000},  // the same symbol and side: the bar's volume
      {"2330.TW", 6730, NX_SIDE_SELL, 0},    // the other side
      {"2317.TW", 6729, NX_SIDE_BUY, 0},     // another symbol
      {"2317.TW", 0, NX_SIDE_BUY, 0},        // command 0 takes the bar's side
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(m_bar.RememberSymbol(1, 0, c.symbol, 0));
    COrder order;
    EXPECT_TRUE(m_bar.BuildOrderFromSymbol(c.command, order, FALSE, -1)) << c.command;
    EXPECT_EQ(order.m_nSide, c.side) << c.symbol << " " << c.command;
    EXPECT_EQ(order.m_nVolume, c.volume) << c.symbol << " " << c.command;
  }
}

TEST_F(TradePaneBarTest, SendingFromTheBarGoesThroughTheFrameAndTheTradeTypeIsNoticed) {
  CTradePane* pane = m_bar.FindTradePane(6600);
  ASSERT_TRUE(pane->CreateContent(m_barFrame));
  CTradeBar* bar = pane->GetTradeBar();
  CWnd* form = bar->GetWnd();
  win::CModalScript script;
  for (int i = 0; i < 4; ++i) script.Push(IDOK);
  // 下單 of an empty form: the frame hears the send and the model refuses the order, which the
  // bar's status line says.
  form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TRADEBAR_SEND, BN_CLICKED), 0);
  EXPECT_EQ(m_barFrame->codes, std::vector<int>{-1});
  EXPECT_NE(FormText(IDC_TRADEBAR_STATUS), "");
  // The trade-type notice "F": the market type and trade type of the form's order.
  m_barFrame->links.clear();
  bar->ChangeTrade(1, 0);
  EXPECT_TRUE(m_bar.OnTradeMessage(-4, reinterpret_cast<LPARAM>(bar)));
  ASSERT_EQ(m_barFrame->links.size(), 1u);
  EXPECT_EQ(m_barFrame->links[0], "F:AAA:1:0") << "futures, a normal trade";
  EXPECT_TRUE(m_bar.OnTradeMessage(-4, 0)) << "no bar: no notice";
  EXPECT_EQ(m_barFrame->links.size(), 1u);
}

}  // namespace
