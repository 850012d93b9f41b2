// The main frame's trade page on the program's start road: the trade links, selecting groups by
// command, link, kind and message (the trade layout changed in memory), the records handed over
// by message, the group-view toolbar built from the trade layout with its theme and the group
// buttons a trading service serves, and the trade menus' template binding.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "qo/app/FrameMgr.h"
#include "qo/frame/CommandBarTheme.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/TradeLink.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/QotView.h"
#include "NXObj/NXObj.h"
#include "qo/trade/TradePageNotices.h"
#include "qo/trade/TradePaneManager.h"
#include "qo/trade/TradeReportPane.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/StrategyPack.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Control.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/MenuBar.h"
#include "toolkit/Office2007Theme.h"
#include "toolkit/PropExchange.h"
#include "toolkit/ToolBar.h"
#include "support/UiTest.h"
#include "win/CmdUI.h"

namespace {

TEST(TradeLinkTest, KindsSidesAndSecondChoices) {
  struct Case {
    const char* text;
    CTradeLinkRequest::Kind kind;
    int groupKind, second, side;
    const char* account;
  } cases[] = {
      // Kind Q queries by default, kind F orders.
      {"Q:svc:1", CTradeLinkRequest::kQuery, 1, -1, 0, ""},
      {"F:svc:1", CTradeLinkRequest::kOrder, 1, -1, 2, ""},
      {"q:svc:6:0:A1", CTradeLinkRequest::kQuery, 1, -1, 0, "A1"},
      {"Q:svc:4", CTradeLinkRequest::kQuery, 9, -1, 0, ""},
      {"f:svc:5", CTradeLinkRequest::kOrder, 11, -1, 2, ""},
      {"Q:svc:7", CTradeLinkRequest::kQuery, 0, -1, 0, ""},
      // Trade type 0 with a sub value 1 or 2: kinds 5 and 4, then kind 0.
      {"Q:svc:0:1", CTradeLinkRequest::kQuery, 5, 0, 0, ""},
      {"F:svc:0:2", CTradeLinkRequest::kOrder, 4, 0, 2, ""},
      {"Q:svc:0", CTradeLinkRequest::kQuery, 0, -1, 0, ""},
      {"Q:svc:0:3", CTradeLinkRequest::kQuery, 0, -1, 0, ""},
      // Flags: 2 pre-order before 4 match before 1 query; none: order.
      {"Q:svc:1:0:A2:6", CTradeLinkRequest::kQuery, 1, -1, 3, "A2"},
      {"Q:svc:1:0::5", CTradeLinkRequest::kQuery, 1, -1, 1, ""},
      {"F:svc:1:0::1", CTradeLinkRequest::kOrder, 1, -1, 0, ""},
      {"Q:svc:1:0::0", CTradeLinkRequest::kQuery, 1, -1, 2, ""},
      {"X:svc:1", CTradeLinkRequest::kOther, 0, -1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CTradeLinkRequest link;
    ASSERT_TRUE(ParseTradeLink(c.text, link));
    EXPECT_EQ(link.nKind, c.kind);
    EXPECT_EQ(link.strService, "svc");
    EXPECT_EQ(link.nGroupKind, c.groupKind);
    EXPECT_EQ(link.nSecondKind, c.second);
    EXPECT_EQ(link.nSide, c.side);
    EXPECT_EQ(link.strAccount, c.account);
  }
  CTradeLinkRequest link;
  ASSERT_TRUE(ParseTradeLink("M:svc:510,2", link));
  EXPECT_EQ(link.nKind, CTradeLinkRequest::kGroupMenu);
  EXPECT_EQ(link.nCommandId, 510);
  EXPECT_EQ(link.nViewIndex, 2);
  ASSERT_TRUE(ParseTradeLink("M:svc:510", link));
  EXPECT_EQ(link.nCommandId, -1) << "a list of one entry selects nothing";
  EXPECT_FALSE(ParseTradeLink("Q:svc", link));
  EXPECT_FALSE(ParseTradeLink("", link));
  EXPECT_EQ(GroupKindOfTradeType(3), 1);
  EXPECT_EQ(GroupKindOfTradeType(5), 11);
  EXPECT_EQ(GroupKindOfTradeType(6), 9);
  EXPECT_EQ(GroupKindOfTradeType(7), 0);
}

// The order panes' price of a quote field: the field's own text, else fields 48 and 6 (228 and
// 850 for the book's price commands 6727 and 6728), else the empty price.
TEST(TradePanePriceTest, FallsBackOverFieldsThatReadDashes) {
  constexpr double kEmpty = -2147483648.0;
  struct Case {
    const char* name;
    std::vector<std::pair<int, int32_t>> fields;
    int field;
    UINT command;
    double price;
  } cases[] = {
      {"own text", {{6, 60500}, {48, 61000}}, 6, 0, 605.0},
      {"market price", {{5, 999999999}}, 5, 0, 999999999.0},
      {"field 48 after dashes", {{48, 61000}, {6, 62000}}, 5, 0, 610.0},
      {"field 6 after 48", {{6, 62000}}, 5, 0, 620.0},
      {"book fields for 6727", {{48, 61000}, {850, 63000}}, 5, 6727, 630.0},
      {"book fields for 6728", {{228, 64000}, {850, 63000}}, 5, 6728, 640.0},
      {"every text dashes", {}, 5, 0, kEmpty},
  };
  for (const Case& c : cases) {
    CStockKey key("2330.TW", 1, 0);
    key.SetDecimalPt(2);
    for (const auto& [field, value] : c.fields) key.SetField(field, value);
    EXPECT_DOUBLE_EQ(CMainFrame::ReadPanePrice(&key, c.field, c.command), c.price) << c.name;
  }
  EXPECT_DOUBLE_EQ(CMainFrame::ReadPanePrice(nullptr, 5, 0), kEmpty);
}

class CTradeApp : public CTraceApp {
 public:
  CTradeApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

// A trade layout of the service: groups 0 (stocks), 1 (futures), 3 (mask 0), 9 (kind 16), the
// default group 8 and a tab container as view 2 of group 1.
constexpr char kLayout[] = R"(<ZWConfig>
  <GroupDocs InitDoc='500' IconSize='90,24' ButtonSize='92,24' BmpBar='%d' ColorBase='%d'>
    <GroupDoc ID='500' Description='Stocks' Tips='Stock tips' QueryView='500,0' MatchView='500,1' OrderView='500,2' PreOrderView='500,3'/>
    <GroupDoc ID='501' Description='Futures' Tips='Futures tips' InitView='0' QueryView='501,4' MatchView='501,1' OrderView='501,0'>
      <View-2 Class='CViewTabContainer' InitView='0'/>
      <View-3 Class='CViewBase'/>
    </GroupDoc>
    <GroupDoc ID='503' Description='Other' Tips='Other tips'/>
    <GroupDoc ID='509' Description='Foreign' Tips='Foreign tips'/>
    <GroupDoc ID='508' Description='Home' Tips='Home tips'/>
  </GroupDocs>
</ZWConfig>)";

std::string Layout(int bmpBar, int colorBase) {
  char text[sizeof kLayout + 16];
  std::snprintf(text, sizeof text, kLayout, bmpBar, colorBase);
  return text;
}

// The value of a GroupDoc entry of the frame's trade layout.
std::string GroupValue(CMainFrame* frame, int id, const char* name, const char* view = nullptr) {
  for (auto& entry : frame->GetTradeLayout()->GetSections("GroupDoc")) {
    int entryId = 0;
    PX_Int(entry.get(), "ID", entryId);
    if (entryId != id) continue;
    std::unique_ptr<CXTPPropExchange> section(view ? entry->GetSection(view) : nullptr);
    if (view && !section) return "no section";
    std::string value;
    PX_String(view ? section.get() : entry.get(), name, value, "?");
    return value;
  }
  return "none";
}

class CCheckCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    CCmdUI::Enable(bOn);
    m_nEnabled = bOn ? 1 : 0;
  }
  void SetCheck(int nCheck) override { m_nChecked = nCheck; }
  int m_nEnabled = -1;
  int m_nChecked = -1;
};

class MainFrameTradeTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
  }
  void Start(CTradeApp& app, int bmpBar = 2, int colorBase = 2) {
    app.m_argv = {"qozRuvo"};
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(CancelStartLogin());
    m_frame = GetFrameMgr()->GetMainFrame(0);
    ASSERT_NE(m_frame, nullptr);
    ASSERT_NE(m_frame->GetDockingPaneManager(), nullptr);
    ASSERT_TRUE(m_frame->GetDockingPaneManager()->LoadLayout(Layout(bmpBar, colorBase)));
    m_view = m_frame->GetTradePageView();
    ASSERT_NE(m_view, nullptr) << "the trade page's view registers with the frame";
  }
  static void SetLoggedIn(bool bIn) { GetMgrQov()->SetState(bIn ? 2 : 0); }
  CXTPToolBar* GroupBar() const {
    return m_frame->GetCommandBars()->GetToolBar(CMainFrame::kGroupViewBarId);
  }
  int CheckedOf(UINT nID) {
    CCheckCmdUI ui;
    ui.m_nID = nID;
    ui.DoUpdate(m_frame, TRUE);
    return ui.m_nChecked;
  }

  CMainFrame* m_frame = nullptr;
  CQotView* m_view = nullptr;
};

TEST_F(MainFrameTradeTest, GroupsFollowCommandsLinksKindsAndMessages) {
  CTradeApp app;
  Start(app);
  SetLoggedIn(true);

  // A group command selects its group; the update checks it.
  m_frame->SendMessage(WM_COMMAND, 501, 0);
  EXPECT_EQ(m_view->GetCurrentGroup(), 1);
  EXPECT_EQ(CheckedOf(501), 1);
  EXPECT_EQ(CheckedOf(500), 0);

  // Another group opens with the view (and a tab container's sub-tab) written into the layout.
  EXPECT_TRUE(m_frame->SelectTradeGroup(0, 3, ""));
  EXPECT_EQ(m_view->GetCurrentGroup(), 0);
  EXPECT_EQ(GroupValue(m_frame, 500, "InitView"), "3");
  EXPECT_TRUE(m_frame->SelectTradeGroup(1, 2, "4"));
  EXPECT_EQ(GroupValue(m_frame, 501, "InitView"), "2");
  EXPECT_EQ(GroupValue(m_frame, 501, "InitView", "View-2"), "4");
  EXPECT_TRUE(m_frame->SelectTradeGroup(0, 3, "5"));
  EXPECT_EQ(GroupValue(m_frame, 500, "InitView", "View-3"), "no section");

  // The points of a group kind name the group and view of each side.
  EXPECT_TRUE(m_frame->SelectTradeGroupByKind(1, 1));
  EXPECT_EQ(m_view->GetCurrentGroup(), 1);
  EXPECT_TRUE(m_frame->SelectTradeGroupByKind(0, 2));
  EXPECT_EQ(m_view->GetCurrentGroup(), 0);
  EXPECT_FALSE(m_frame->SelectTradeGroupByKind(7, 0));

  // Trade links: the service becomes active, then the group; kind 5 is missing, so kind 0.
  m_frame->OpenTradeLink("M:svcA:503,2");
  EXPECT_EQ(DealMgr()->GetActServiceTSID(), "svcA");
  EXPECT_EQ(m_view->GetCurrentGroup(), 3);
  m_frame->OpenTradeLink("Q:svcA:1");
  EXPECT_EQ(m_view->GetCurrentGroup(), 1);
  EXPECT_EQ(GroupValue(m_frame, 501, "InitView"), "4") << "the query view of kind 1";
  m_frame->OpenTradeLink("Q:svcA:0:1");
  EXPECT_EQ(m_view->GetCurrentGroup(), 0);
  m_frame->OpenTradeLink("Q::1");
  EXPECT_EQ(m_view->GetCurrentGroup(), 0) << "no service: nothing more";
  EXPECT_FALSE(m_view->IsBusy());

  // The views' group message, then a record for a group and view (freed in every case).
  m_frame->SendMessage(QOM_PAGE_MODE, 503, 0);
  EXPECT_EQ(m_view->GetCurrentGroup(), 3);
  EXPECT_EQ(
      m_frame->SendMessage(QOM_OPEN_ORDER, 1 | (2 << 16), reinterpret_cast<LPARAM>(new COrder)), 1);
  EXPECT_EQ(m_view->GetCurrentGroup(), 1);
  auto* list = new trade_page::CTradeOrderList;
  list->orders = {new COrder, new COrder};
  EXPECT_EQ(m_frame->SendMessage(trade_page::QOM_TRADE_ORDERS, 0 | (1 << 16),
                                 reinterpret_cast<LPARAM>(list)),
            1);
  EXPECT_EQ(m_view->GetCurrentGroup(), 0);
  EXPECT_EQ(m_frame->SendMessage(QOM_OPEN_STRATEGY, 3,
                                 reinterpret_cast<LPARAM>(new CStrategyPackVector)),
            1);
  EXPECT_EQ(m_view->GetCurrentGroup(), 3);

  // Trade notices: a pending group of the page is taken; kind and side records are freed.
  m_view->SetPending(1, 0);
  EXPECT_EQ(m_frame->SendMessage(QOT_ORDER_EVENT, static_cast<WPARAM>(-14), 0), 1);
  EXPECT_EQ(m_view->GetCurrentGroup(), 1);
  EXPECT_EQ(m_view->GetPendingGroup(), -1);
  auto* kindSide = new trade_page::CTradeKindSide{5, 0};
  m_frame->SendMessage(QOT_ORDER_EVENT, static_cast<WPARAM>(trade_page::kSelectKindSide),
                       reinterpret_cast<LPARAM>(kindSide));
  EXPECT_EQ(m_view->GetCurrentGroup(), 0);
  EXPECT_EQ(m_frame->GetActivePageID(), 4) << "the trade page tab is shown";
  m_frame->SendMessage(QOT_ORDER_EVENT, static_cast<WPARAM>(trade_page::kOrderToPane),
                       reinterpret_cast<LPARAM>(new COrder));
  m_frame->SendMessage(QOT_ORDER_EVENT, static_cast<WPARAM>(trade_page::kOrderToBar),
                       reinterpret_cast<LPARAM>(new COrder));

  // The holdings commands: the group of 6270 and 6271 with view 3.
  m_frame->SendMessage(WM_COMMAND, 6271, 0);
  EXPECT_EQ(m_view->GetCurrentGroup(), 1);
  EXPECT_EQ(GroupValue(m_frame, 501, "InitView"), "3");
  m_frame->SendMessage(WM_COMMAND, 6271, 0);
  EXPECT_EQ(GroupValue(m_frame, 501, "InitView"), "3") << "the current group: the layout is left";
  m_frame->SendMessage(WM_COMMAND, 6270, 0);
  EXPECT_EQ(m_view->GetCurrentGroup(), 0);
  EXPECT_EQ(GroupValue(m_frame, 500, "InitView"), "3");
  SetLoggedIn(false);
  EndApp(app);
}

// A holdings row's sell shows the order's market first: the stock market of another group is
// asked of the frame; in the market shown, or for a kind without a group of its own, the group
// stays.
TEST_F(MainFrameTradeTest, AnOrdersMarketIsShownBeforeItsTab) {
  CTradeApp app;
  Start(app);
  SetLoggedIn(true);
  IQotViewHost* host = m_view;
  ASSERT_TRUE(m_frame->SelectTradeGroup(1, 0, ""));
  ASSERT_EQ(m_view->GetCurrentGroup(), 1);
  EXPECT_EQ(host->GetPageMode(), 1) << "the views read the group shown as their page mode";
  EXPECT_TRUE(host->SwitchTradeTab(3, 0)) << "a kind without a group keeps the one shown";
  EXPECT_EQ(m_view->GetCurrentGroup(), 1);
  EXPECT_TRUE(host->SwitchTradeTab(0, 3));
  EXPECT_TRUE(PumpUntil([&] { return m_view->GetCurrentGroup() == 0; }));
  EXPECT_EQ(host->GetPageMode(), 0);
  EXPECT_TRUE(host->SwitchTradeTab(0, 3));
  EXPECT_EQ(m_view->GetCurrentGroup(), 0);
  SetLoggedIn(false);
  EndApp(app);
}

TEST_F(MainFrameTradeTest, MessagesFreeTheirRecordsWithoutATradePageView) {
  CTradeApp app;
  Start(app);
  m_frame->SetTradePageView(nullptr);
  EXPECT_FALSE(m_frame->SelectTradeGroup(1, 0, ""));
  EXPECT_EQ(m_frame->SendMessage(QOM_OPEN_ORDER, 1, reinterpret_cast<LPARAM>(new COrder)), 1);
  auto* list = new trade_page::CTradeOrderList;
  list->orders = {new COrder, nullptr};
  EXPECT_EQ(m_frame->SendMessage(trade_page::QOM_TRADE_ORDERS, 1, reinterpret_cast<LPARAM>(list)),
            1);
  EXPECT_EQ(m_frame->SendMessage(QOM_OPEN_STRATEGY, 1,
                                 reinterpret_cast<LPARAM>(new CStrategyPackVector)),
            1);
  m_frame->SendMessage(QOT_ORDER_EVENT, static_cast<WPARAM>(trade_page::kSymbolToBox),
                       reinterpret_cast<LPARAM>(new trade_page::CTradeSymbolNotice{"2330.TW", 1}));
  m_frame->SendMessage(QOT_ORDER_EVENT, static_cast<WPARAM>(trade_page::kSelectKindSide),
                       reinterpret_cast<LPARAM>(new trade_page::CTradeKindSide{9, 1}));
  m_frame->SetTradePageView(m_view);
  EndApp(app);
}

TEST_F(MainFrameTradeTest, TheReportPaneComesHiddenAndItsCloseButtonHidesIt) {
  CTradeApp app;
  Start(app);
  CTradePaneManager* mgr = m_frame->GetDockingPaneManager();
  ASSERT_NE(mgr, nullptr);
  CXTPDockingPane* pane = mgr->FindPane(CTradePaneManager::kReportPaneId);
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(mgr->IsPaneClosed(pane));
  CTradeReportPane* report = mgr->GetReportPane();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(pane->GetChild(), report);
  EXPECT_EQ(report->GetImpl()->GetModeData(), m_frame->GetTradeReportData());
  EXPECT_EQ(report->GetImpl()->GetOrderGrid()->GetColumns()->GetCount(), 20);
  mgr->ShowPane(pane, FALSE);
  ASSERT_FALSE(mgr->IsPaneClosed(pane));
  report->SendMessage(WM_COMMAND, MAKEWPARAM(CTradeReportPaneImpl::kCloseButton, BN_CLICKED), 0);
  EXPECT_TRUE(mgr->IsPaneClosed(pane)) << "the close button asks the frame to hide the pane";
  EndApp(app);
}

TEST_F(MainFrameTradeTest, GroupViewBarFromTheLayoutAndTheServicesGroups) {
  CTradeApp app;
  Start(app, 1, 0);
  ASSERT_TRUE(m_frame->BuildGroupViewBar());
  CXTPToolBar* bar = GroupBar();
  ASSERT_NE(bar, nullptr);
  CXTPControls* controls = bar->GetControls();
  ASSERT_EQ(controls->GetCount(), 5);
  // Icons only ("BmpBar" 1): no captions but on the default group's button.
  EXPECT_EQ(controls->GetAt(0)->GetCaption(), "");
  EXPECT_EQ(controls->GetAt(0)->GetTooltip(), "Stock tips");
  EXPECT_EQ(controls->GetAt(0)->GetDescription(), "Stocks");
  CXTPControl* home = controls->FindControl(508);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->GetCaption(), "Home");
  EXPECT_EQ(home->GetDescription(), "Home tips");
  EXPECT_EQ(home->GetStyle(), xtpButtonIconAndCaption);
  EXPECT_EQ(bar->GetIconSize().cx, 90);
  EXPECT_EQ(bar->GetButtonSize().cy, 24);
  EXPECT_NE(dynamic_cast<CGroupBarGradientTheme*>(bar->GetPaintManager()), nullptr);
  auto* office = dynamic_cast<CXTPOffice2007Theme*>(m_frame->GetCommandBars()->GetPaintManager());
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->GetIniFileName(), "OFFICE2007BLACK.INI") << "colour base 0";
  EXPECT_FALSE(m_frame->ApplyTheme(7));
  EXPECT_EQ(office->GetIniFileName(), "OFFICE2007BLACK.INI") << "colour base 7 changes nothing";
  EXPECT_TRUE(m_frame->ApplyTheme(4));
  EXPECT_EQ(office->GetIniFileName(), "OFFICE2007BLUE.INI");

  // Captions ("BmpBar" 2) and the plain theme; the bar keeps its place when built again.
  ASSERT_TRUE(m_frame->GetDockingPaneManager()->LoadLayout(Layout(2, 2)));
  ASSERT_TRUE(m_frame->BuildGroupViewBar());
  bar = GroupBar();
  EXPECT_EQ(bar->GetControls()->GetAt(1)->GetCaption(), "Futures");
  EXPECT_EQ(dynamic_cast<CGroupBarGradientTheme*>(bar->GetPaintManager()), nullptr);
  EXPECT_NE(dynamic_cast<CGroupBarTheme*>(bar->GetPaintManager()), nullptr);

  // A service without kind 16 (nor any other kind here): the masked groups hide; the page moves
  // off group 9 to the first visible group. (The shipped service's layout gave it its kinds.)
  if (CDealMgr* deals = DealMgr()) NXSetTSServiceType(deals->GetActServiceTSID().c_str(), 0);
  SetLoggedIn(true);
  m_frame->SendMessage(WM_COMMAND, 509, 0);
  ASSERT_EQ(m_view->GetCurrentGroup(), 9);
  m_frame->UpdateGroupVisibility();
  controls = bar->GetControls();
  // Shown or hidden by the group rule (the bar may still lack room for a shown one).
  auto shown = [&](int id) {
    return (controls->FindControl(id)->GetHideFlags() & xtpHideGeneric) == 0;
  };
  EXPECT_FALSE(shown(500));
  EXPECT_FALSE(shown(501));
  EXPECT_FALSE(shown(509));
  EXPECT_TRUE(shown(503));
  EXPECT_TRUE(shown(508));
  EXPECT_EQ(m_frame->GetFirstVisibleGroup(), 3);
  EXPECT_EQ(m_view->GetCurrentGroup(), 3);

  // Entering the trade page without a group: the default group 500 is not served, so the first
  // visible one.
  m_view->SelectGroup(13);
  ASSERT_TRUE(m_frame->ActivatePage(0, FALSE, FALSE));
  ASSERT_TRUE(m_frame->ActivatePage(4, FALSE, FALSE));
  EXPECT_EQ(m_view->GetCurrentGroup(), 3);
  EXPECT_TRUE(GroupBar()->IsVisible());

  // A layout without groups: an empty bar, its colour base applied.
  ASSERT_TRUE(m_frame->GetDockingPaneManager()->LoadLayout("<GroupDocs ColorBase='1'/>"));
  ASSERT_TRUE(m_frame->BuildGroupViewBar());
  EXPECT_EQ(GroupBar()->GetControls()->GetCount(), 0);
  EXPECT_EQ(office->GetIniFileName(), "OFFICE2007BLUE.INI");
  EXPECT_EQ(m_frame->GetFirstVisibleGroup(), -1);
  SetLoggedIn(false);
  EndApp(app);
}

TEST_F(MainFrameTradeTest, TradeMenusBindMenuBarPopupsToTheirTemplates) {
  CTradeApp app;
  Start(app);
  CXTPMenuBar* menuBar = m_frame->GetCommandBars()->GetMenuBar();
  ASSERT_NE(menuBar, nullptr);
  CXTPControls* controls = menuBar->GetControls();
  // A trade popup, a popup with the about command and the trade menus' anchor.
  CXTPControlPopup* trade = CXTPControlPopup::CreateControlPopup(xtpControlPopup);
  controls->Add(trade, 6710);
  CXTPControlPopup* help = CXTPControlPopup::CreateControlPopup(xtpControlPopup);
  controls->Add(help, 7050);
  help->GetCommandBar()->GetControls()->Add(xtpControlButton, 57664);
  CXTPControl* anchor = controls->Add(xtpControlButton, 6910);
  controls->Add(xtpControlButton, 6920);
  CXTPControl* first = controls->Add(xtpControlButton, 6911);
  m_frame->ArrangeTradeMenus();

  EXPECT_EQ(trade->GetDocTemplates(), std::set<UINT>{1014});
  EXPECT_TRUE(help->GetDocTemplates().empty()) << "the about popup shows with both templates";
  CXTPControl* file = controls->GetAt(0);
  ASSERT_NE(dynamic_cast<CXTPControlPopup*>(file), nullptr);
  EXPECT_EQ(file->GetDocTemplates(), std::set<UINT>{2});
  EXPECT_FALSE(anchor->IsVisible());
  EXPECT_EQ(controls->FindControl(6920), nullptr) << "room made for the services' menus";
  // The shipped service's command-bar menus stand before the classic ones, which hide.
  EXPECT_FALSE(first->IsVisible()) << "the service's menus were inserted";
  const int at = controls->IndexOf(first);
  ASSERT_GT(at, controls->IndexOf(anchor) + 1);
  auto* service = dynamic_cast<CXTPControlPopup*>(controls->GetAt(at - 1));
  ASSERT_NE(service, nullptr);
  EXPECT_GE(service->GetID(), 6705);
  EXPECT_LE(service->GetID(), 6798);
  EXPECT_EQ(service->GetDocTemplates(), std::set<UINT>{1014});
  EndApp(app);
}

}  // namespace
