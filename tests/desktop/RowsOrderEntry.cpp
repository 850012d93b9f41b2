// The desktop rows of the order entry: the trade page's order bar over its tabs. A stock order
// typed into it and sent goes to the broker signed with the account's certificate and is
// accepted (the bar's status line tells the answer, the trade report pane's order grid shows
// it, the stock group's order query view comes up), whether the bar was reached through the 交易
// page tab or the 交易 menu's 下單交易; a futures order on the futures account is accepted and
// its fill shows in the futures order grid; a trading plug-in loaded from a menu item places a
// buy from its own window through the host. (A quote's price goes to the docked trade pane:
// RowsTradeLoops.cpp.)

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The main toolbar's 交易 drop-down (at 380, 16 of the main frame; points as RowsTrade.cpp
// measured them): logged in to trading its last item (y 102) is the trading service's popup,
// whose first item (y 12) is 登入 and second (y 36) 登出.
constexpr int kEntryTradeMenuX = 380;
constexpr int kEntryToolbarY = 16;
constexpr int kEntryLoggedOutServiceY = 75;
constexpr int kEntryLoggedInServiceY = 102;
constexpr int kEntryLoginY = 12;
constexpr int kEntryLogoutY = 36;
// Logged in to trading, the drop-down's first item (y 15) is 下單交易.
constexpr int kEntryOrderEntryItemY = 15;
// The 交易 page tab (the fourth page tab, as RowsPages.cpp measured it).
constexpr int kEntryTradeTabX = 198;

// Where the trade page shows its order bar, under the group bar and the toolbar (client points
// of the main frame, measured on a picture of a run): 800 by 50 pixels of the bar's form.
const CSpot kEntryPageBarSpot = Spot(MainFrame(), 0, 60, 800, 110);

// The order bar's controls (qo/order/TradeBar.h), inside the main frame's trade page.
inline CTarget BarControl(int id) { return MainFrame().Id(id); }
const CTarget kBarMarket = BarControl(6801);
const CTarget kBarAccount = BarControl(6802);
const CTarget kBarBuy = BarControl(6803);
const CTarget kBarSymbol = BarControl(6805);
const CTarget kBarPrice = BarControl(6806);
const CTarget kBarVolume = BarControl(6808);
const CTarget kBarSend = BarControl(6812);
const CTarget kBarStatus = BarControl(6813);
// The question the trading model asks before it sends; the trade report pane's order grid, its
// futures tab and the status bar's toggle that shows the pane (as RowsFills.cpp finds them).
const CTarget kEntryQuestion = WindowOfClass(kMessageBoxClass);
const CTarget kEntryOrderGrid = MainFrame().Kind("CQotReportCtrl").Id(6947);
const CTarget kEntryFuturesTab = MainFrame().Id(1179);
const CTarget kEntryReportToggle = MainFrame().Kind("Button").Id(5074);
// The stock group's order query view, which the trade page brings up after an order.
const CTarget kEntryQueryView = MainFrame().Kind("CViewRuvoStockQueryOrder");
// The login's accounts: the loopback broker lists the personal id with its serial, and the
// futures and options account beside it.
constexpr char kEntryStockAccount[] = "A12345-07";
constexpr char kEntryFuturesAccount[] = "A12345-07-F";

std::vector<CStep> EntryTradeMenu() {
  return {ClickAt(MainFrame(), kEntryTradeMenuX, kEntryToolbarY), WaitWindow(kPopup)};
}

std::vector<CStep> EntryTradeLogin() {
  return Steps({EntryTradeMenu(),
                {ClickAt(kPopup, 60, kEntryLoggedOutServiceY), WaitWindow(kServiceMenu),
                 ClickAt(kServiceMenu, 30, kEntryLoginY), WaitWindow(kTradeLogin)},
                TypeTradeLogin()});
}

std::vector<CStep> EntryTradeLogout() {
  return Steps({EntryTradeMenu(),
                {ClickAt(kPopup, 60, kEntryLoggedInServiceY), WaitWindow(kServiceMenu),
                 ClickAt(kServiceMenu, 30, kEntryLogoutY), WaitWindow(kEntryQuestion),
                 Press("alt+y"), ExpectGone(kEntryQuestion),
                 Within(ExpectTitle(MainFrame(), "[交易連線 : 未連線]"), 30000)}});
}

// The 交易 page tab: the order bar over the stock group's tabs, the login's stock account chosen.
std::vector<CStep> OpenTradePage() {
  return {ClickAt(kPageTabs, kEntryTradeTabX, kTabY), ExpectUsable(kBarSymbol),
          ExpectUsable(kBarSend), ExpectText(kBarAccount, kEntryStockAccount)};
}

std::vector<CStep> ShowReportPane() {
  return {ExpectText(kEntryReportToggle, "顯示交易回報"), Click(kEntryReportToggle),
          ExpectUsable(kEntryOrderGrid)};
}

// Types into a field of the bar, replacing what it held.
std::vector<CStep> TypeIntoBar(const CTarget& field, const std::string& text) {
  return {Click(field), Press("ctrl+a"), Type(text), ExpectText(field, text)};
}

// A buy of one lot of 2330 at 600 typed into the bar and sent with 下單 and 是: the broker,
// which holds the account's certificate, takes it only signed, and the bar's status line, the
// trade report pane's order grid and the group's order query view show it accepted.
std::vector<CStep> SendSignedStockBuy() {
  return Steps({{Click(kBarBuy)},
                TypeIntoBar(kBarSymbol, "2330"),
                TypeIntoBar(kBarPrice, "600"),
                TypeIntoBar(kBarVolume, "1"),
                {Picture("before"), Click(kBarSend), WaitWindow(kEntryQuestion),
                 Picture("question"), Press("alt+y"), ExpectGone(kEntryQuestion),
                 Within(ExpectChanges(Spot(kBarStatus), "before", "accepted"), 30000),
                 Within(ExpectChanges(Spot(kEntryOrderGrid), "before", "accepted"), 30000),
                 ExpectUsable(kEntryQueryView), Picture("after the order"),
                 Click(kEntryReportToggle)}});
}

// A plug-in placing an order through the host object: the sample trading plug-in of the test
// build, installed in the copy under the file of the plug-in the program knows as WISDOMTRADE,
// and a 分析 menu item of the rights whose command link names it. The 分析 drop-down sits at
// 305, 16 of the main frame (as RowsMenus.cpp measured it); the item, after the menu's three,
// at y 95 of the drop-down (items 27 pixels apart, measured on a picture of a run).
constexpr int kPluginMenuX = 305;
constexpr int kPluginItemY = 95;
constexpr char kPluginMenuItem[] =
    "<MenuItem Text=\"範例下單\" Url=\"command://sz_MAP_WisdomTrade?WISDOMTRADE\" "
    "Desc=\"範例下單外掛\"/>";
// The plug-in's window (tests/plugins/sample_trade): its 買進 button and its answer line.
const CTarget kPluginWindow = Window("範例下單");
const CTarget kPluginBuy = kPluginWindow.Text("買進");
const CTarget kPluginAnswer = kPluginWindow.Id(1002);

}  // namespace

void AddOrderEntryRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "APluginsOwnWindowPlacesABuyThroughTheHost";
    r.sight =
        "after the trade login, the 分析 drop-down's item 範例下單, a command link that names a "
        "plug-in, loads the installed trading plug-in, which shows its own window 範例下單; its "
        "買進 button places one lot of 2330 at 600 for the login's first account through the "
        "host's trading facade, which sends it without a question: the window tells 已送出 and "
        "the trade report pane's order grid shows the order the broker took; Escape puts the "
        "window away and the program then ends cleanly, the plug-in with it";
    r.start = CStart::Fresh;
    r.program.plugins = {{"libqoSampleTrade.so", "libqoWisdomTrade.so"}};
    r.program.menuItems = {{"Analysis", kPluginMenuItem}};
    r.steps = Steps({LoginSteps(),
                     EntryTradeLogin(),
                     ShowReportPane(),
                     {ClickAt(MainFrame(), kPluginMenuX, kEntryToolbarY), WaitWindow(kPopup),
                      Picture("analysis menu"), ClickAt(kPopup, 60, kPluginItemY),
                      ExpectGone(kPopup), WaitWindow(kPluginWindow), ExpectUsable(kPluginBuy),
                      Picture("before"), Click(kPluginBuy), ExpectText(kPluginAnswer, "已送出"),
                      Within(ExpectChanges(Spot(kEntryOrderGrid), "before", "listed"), 30000),
                      Picture("listed"),
                      // Escape puts the plug-in's window away; the plug-in and its window end
                      // with the program, which exits cleanly.
                      Press("Escape"), ExpectGone(kPluginWindow)},
                     CloseAndConfirm(),
                     {ExpectCleanExit()}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "AStockOrderFromTheTradePagesBarGoesSignedAndIsAccepted";
    r.sight =
        "after the trade login, the 交易 page tab shows the order bar over the stock group's "
        "tabs with the login's stock account chosen; a buy of one lot of 2330 at 600 typed into "
        "it and sent with 下單 is asked about (是 sends it); the broker, which holds the "
        "account's certificate, takes it only signed and accepts it: the bar's status line "
        "tells the answer, the trade report pane's order grid shows the order and the group's "
        "委託查詢 view comes up; 登出 logs trading out again";
    // A client of its own: a broker that holds the account's certificate, and the rows before
    // may have left the trade report pane shown (the toggle would hide it).
    r.start = CStart::Fresh;
    r.broker.certifiedAccount = kEntryStockAccount;
    r.steps = Steps({LoginSteps(),
                     EntryTradeLogin(),
                     ShowReportPane(),
                     OpenTradePage(),
                     {Picture("order bar")},
                     SendSignedStockBuy(),
                     // The trade page's group bar stands above the toolbar: back to the first
                     // page tab, where 交易 is where the menus measured it.
                     FirstPage(),
                     EntryTradeLogout()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TheTradeMenusOrderEntryItemOpensTheBarAndAStockOrderGoesSigned";
    r.sight =
        "after the trade login, on the first page (no order bar shown), 交易 > 下單交易 brings "
        "up the 交易 page tab with the order bar over the stock group's tabs and the login's "
        "stock account chosen; a buy of one lot of 2330 at 600 typed into it and sent with 下單 "
        "and 是 reaches the broker, which holds the account's certificate and takes it only "
        "signed, and is accepted: the bar's status line tells the answer, the trade report "
        "pane's order grid shows the order and the group's 委託查詢 view comes up; 登出 logs "
        "trading out again";
    r.start = CStart::Fresh;
    r.broker.certifiedAccount = kEntryStockAccount;
    r.steps = Steps({LoginSteps(),
                     EntryTradeLogin(),
                     ShowReportPane(),
                     {Picture("first page")},
                     EntryTradeMenu(),
                     {Picture("trade menu"), ClickAt(kPopup, 60, kEntryOrderEntryItemY),
                      ExpectGone(kPopup),
                      // The bar's white form in place of the first page's quote list (a black
                      // grid under its pane's caption, whose market combo alone is white).
                      ExpectHolds(kEntryPageBarSpot, White(), 20000),
                      ExpectUsable(kBarSymbol), ExpectUsable(kBarSend),
                      ExpectText(kBarAccount, kEntryStockAccount), Picture("order bar")},
                     SendSignedStockBuy(),
                     FirstPage(),
                     EntryTradeLogout()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "AFuturesOrderFromTheBarIsAcceptedAndItsFillShowsInTheOrderGrid";
    r.sight =
        "after the trade login, the order bar's market 期貨 takes the login's futures and "
        "options account (A12345-07-F); a buy of one contract of FITX00 well above the market, "
        "sent with 下單 and 是 before the futures open, is accepted (the status line tells the "
        "answer), the trade report pane's futures order grid shows it working, and then its "
        "fill as the broker matches it from the opening's trades; 登出 logs trading out again";
    r.start = CStart::Fresh;
    // Two and a half minutes before the futures open (08:45) at the market's own pace: the
    // order waits for the opening, so the grid shows it working before it shows the fill. The
    // login and the trade login on a slow machine take well over a minute; an order sent after
    // the opening fills at once.
    r.market.startTime = "084230";
    r.market.speed = "1";
    r.steps = Steps({LoginSteps(),
                     EntryTradeLogin(),
                     ShowReportPane(),
                     {ExpectUsable(kEntryFuturesTab), Click(kEntryFuturesTab)},
                     OpenTradePage(),
                     {Click(kBarMarket), Press("Down"), Press("Return"),
                      ExpectText(kBarAccount, kEntryFuturesAccount), Click(kBarBuy)},
                     TypeIntoBar(kBarSymbol, "FITX00"),
                     TypeIntoBar(kBarPrice, "99999"),
                     TypeIntoBar(kBarVolume, "1"),
                     {Picture("before"), Click(kBarSend), WaitWindow(kEntryQuestion),
                      Press("alt+y"), ExpectGone(kEntryQuestion),
                      Within(ExpectChanges(Spot(kBarStatus), "before", "accepted"), 30000),
                      Within(ExpectChanges(Spot(kEntryOrderGrid), "before", "listed"), 30000),
                      Picture("listed"),
                      Within(ExpectChanges(Spot(kEntryOrderGrid), "listed", "filled"), 180000),
                      Picture("filled"), Click(kEntryReportToggle)},
                     FirstPage(),
                     EntryTradeLogout()});
    rows.push_back(r);
  }
}
