#pragma once
// What the rows' files share: the windows and controls of the main frame, the login dialog, the
// default page's panes, and the steps that reach them. A row file adds its own beside its rows.

#include <initializer_list>
#include <string>
#include <vector>

#include "desktop/Scenario.h"

namespace desk {

// The login dialog and its controls.
inline const CTarget kLogin = Window("登入");
inline constexpr int kLoginUser = 6510;
inline constexpr int kLoginOk = 1;
inline constexpr int kLoginCancel = 2;
inline constexpr int kLoginAutoLogin = 6515;
inline constexpr int kLoginNetwork = 6900;

// The main frame maximised by the window manager, below its title bar.
inline const CArea kMaximisedClient{0, 19, CDesktop::kWidth, CDesktop::kHeight};

// The main frame's parts.
inline const CTarget kSymbolBox = MainFrame().Kind("CXTPEdit").Id(5013);
inline const CTarget kSymbolList = WindowOfClass("ComboLBox");
inline const CTarget kActivePage = MainFrame().Kind("CChildFrame");
// The tick pane's quote table; its right column's fourth row is the reference price, which
// stays all day: it tells which symbol the pane shows.
inline const CTarget kTickQuote = MainFrame().Kind("CTickQuoteWnd");
inline const CSpot kTickReference = Spot(kTickQuote, 200, 87, -1, 104);
// A page's tick pane draws its quote a moment after the page shows: a picture of the reference
// taken before that holds no price. The price is drawn in white, some 230 pixels of it.
inline const CColour kTickReferenceInk{0xFFFFFF, 8};
inline CStep TickReferenceDrawn() { return ExpectHolds(kTickReference, kTickReferenceInk, 150); }
// The reference price as in a picture taken before: the same digits, wherever the pane's layout
// put them (a page opened again may lay the table out a pixel aside).
inline CStep TickReferenceAsIn(const std::string& name) {
  return ExpectInkAsIn(kTickReference, kTickReferenceInk, name);
}

// The default page's watch list (its grid) and the tick pane's trade list.
inline const CTarget kWatchGrid = MainFrame().Kind("CQuoteListGridWnd");
inline const CTarget kTickTrades = MainFrame().Kind("CTickTSWnd");
// The default page's intraday chart. Its day starts at x 74 (09:00) and a minute takes about a
// pixel; its volume bars are orange. A client the row started itself is at about 09:00:30 of the
// suite's market (ten times real time) when its rows begin: a row that points at a minute waits
// until the bars reach it.
inline const CTarget kTickChart = MainFrame().Kind("CTickChartWnd");
inline CStep TickChartTradedTo(int x) {
  return Within(ExpectHolds(Spot(kTickChart, x, 200, x + 3, 300), CColour{0xFF8000, 8}), 60000);
}
// The money-market page's deal chart (報價 > 貨幣市場成交利率). Its day starts at x 82 (09:00) and
// a minute takes 8 pixels; its volume bars are orange lines down to the foot of the volume area,
// whose last rows are 34 pixels above the client's bottom (measured on a picture of a run). Not
// every minute has a deal: a row that needs the market to have run waits until a bar stands at
// or right of a column.
inline const CTarget kDealChart = MainFrame().Kind("CTickChartChequeRateModuleWnd");
inline CStep DealChartTradedTo(int x) {
  return Within(ExpectHolds(Spot(kDealChart, x, -48, -1, -36), CColour{0xFF8000, 8}), 60000);
}
// The trade list's column titles (時間, 買進, ...) are drawn in this colour of the default scheme.
inline const CColour kTradeTitles{0x00E0E0, 8};
// The page tabs at the bottom of the main frame: the first tab's middle, the second tab's.
inline const CTarget kPageTabs = MainFrame().Kind("CXTPTabControl").Id(5061);
inline constexpr int kFirstTabX = 40;
inline constexpr int kSecondTabX = 110;
inline constexpr int kTabY = 11;

// The program's message boxes and dialogs are titled with its name, and so is any window the
// toolkit shows without a title of its own (the 系統負載過高 notice under load): a target names
// the class too, so a key meant for a question never goes to the notice.
inline CTarget ProgramWindow(const std::string& windowClass) {
  CTarget t = WindowOfClass(windowClass);
  t.title = "qozRuvo";
  return t;
}
inline const CTarget kProgramMessage = ProgramWindow(kMessageBoxClass);
// The window manager's close and Yes to the question whether to end the program, once its
// default button 是 has the focus.
inline std::vector<CStep> CloseAndConfirm() {
  return {CloseClient(), WaitWindow(kProgramMessage),
          ExpectFocused(kProgramMessage.Text("是(Y)")), Press("Return")};
}

// The first page tab, whatever page a row before left shown: it holds the default layout (the
// watch list above, the tick pane and the bid/ask pane below).
inline std::vector<CStep> FirstPage() { return {ClickAt(kPageTabs, kFirstTabX, kTabY)}; }

// The drop-down arrows of the easy toolbar's menus, in main-frame client points measured on a
// picture of a run (系統 at 210, the next ones 47 pixels apart).
inline constexpr int kMenuY = 16;
inline constexpr int kQuoteMenuX = 258;     // 報價
inline constexpr int kAnalysisMenuX = 305;  // 分析
inline constexpr int kNewsMenuX = 352;      // 新聞
// Items of 報價 by the Down presses that reach them (the separator takes none): the four
// pages, 成交明細模組 and the three rate pages come first.
inline constexpr int kQuoteItemHKModule = 9;   // 港股個股模組
inline constexpr int kQuoteItemFXTable = 10;   // 外匯交叉匯率
inline constexpr int kQuoteItemTelePage = 11;  // 港股電傳報價
inline constexpr int kQuoteItemSector = 13;    // 類股報價, after 委託回報
// Opens a menu of the easy toolbar and chooses its nth item (from 1) with the keyboard; with
// sub, the first item of the submenu there.
std::vector<CStep> ChooseMenuItem(int menuX, int nth, bool sub = false, int menuY = kMenuY);
// The status bar's 下單匣 toggle (5069): at rest the trade pane stands docked below the pages; a
// row that needs the pages' whole height hides it first and shows it again at its end.
inline const CTarget kTradePaneToggle = MainFrame().Kind("Button").Id(5069);
inline std::vector<CStep> HideTradePane() {
  return {ExpectText(kTradePaneToggle, "隱藏下單匣"), Click(kTradePaneToggle),
          ExpectText(kTradePaneToggle, "顯示下單匣")};
}
inline std::vector<CStep> ShowTradePane() {
  return {Click(kTradePaneToggle), ExpectText(kTradePaneToggle, "隱藏下單匣")};
}

// The K-line pane of the default page: the third area's tab row (its first tab, "K線", after
// the area's menu arrow, measured on a picture of a run), its chart window, the chart's
// frequency buttons by id (13003 five minutes, 13005 days) and the volume sub-chart's title
// line (the first sub-chart: client rows 190 to 206 of the chart at the default layout).
inline const CTarget kKLineTabs = MainFrame().Id(9300).Nth(2);
inline const CTarget kKLineChart = MainFrame().Kind("CTAChartWnd");
inline CTarget FreqButton(int id) { return MainFrame().Kind("CQOTwoStateBtn").Id(id); }
// A button's face inside its edges (the dark edges would count as strokes).
inline CSpot ButtonFace(int id) { return Spot(FreqButton(id), 3, 3, -3, -3); }
inline const CSpot kKLineFirstSubTitle = Spot(kKLineChart, 0, 190, 400, 206);
// The first words of that title: the indicator's name, which trades do not change.
inline const CSpot kKLineFirstSubName = Spot(kKLineChart, 4, 190, 40, 206);
// A caption's strokes on a button face.
inline const CColour kButtonText{0x000000, 90};
// The main chart's title line (dark style): the 10-day average's name and value in yellow,
// client x 80 to 180, rows 54 to 70 of the chart. It shows once the chart has painted itself,
// not the tab shown before it.
inline const CSpot kKLineAverageTitle = Spot(kKLineChart, 80, 54, 180, 70);
inline const CColour kAverageTitle{0xffff00, 24};
// The main chart's older bars: below its title line, above the first sub-chart and left of the
// newest bars, which trades redraw.
inline const CSpot kKLineMainBars = Spot(kKLineChart, 0, 72, 300, 168);
// A placed trend line (dark style: magenta). The row below starts it at client point (200,90)
// and ends it to the right and lower; between x 260 and 340 it runs through rows 94 to 99, below
// the 20-day average (the other magenta line) and away from the rubber band while it is drawn
// (white).
inline const CSpot kKLineTrendStretch = Spot(kKLineChart, 260, 92, 340, 112);
inline const CColour kTrendLine{0xff00ff, 40};

// Shows the K-line tab of the default page's third area (on the first page tab), and back to the
// area's second tab (the bid/ask statistics, the page's active tab) where the row ends: the symbol
// box opens the page of the active pane's kind.
inline std::vector<CStep> ShowKLine() {
  return {ClickAt(kPageTabs, kFirstTabX, kTabY), ClickAt(kKLineTabs, 40, 8),
          ExpectUsable(kKLineChart), ExpectHolds(kKLineAverageTitle, kAverageTitle, 100)};
}
inline std::vector<CStep> LeaveKLine() { return {ClickAt(kKLineTabs, 140, 8)}; }

// Opens the chart's context menu over a point of the chart and walks it with the keyboard: Down
// to the nth entry (separators and disabled entries are passed over), then the keys given. The
// keys wait for the menu and its submenu: on a busy machine a menu opens after keys pressed at
// once, and the window below takes them instead (the eraser never chosen, the tool in hand
// placing again at every click).
inline std::vector<CStep> ChartMenu(int x, int y, int nth, std::initializer_list<const char*> keys) {
  std::vector<CStep> steps = {ClickAt(kKLineChart, x, y, 3), WaitWindow(kMenuWindow)};
  for (int i = 0; i <= nth; ++i) steps.push_back(Press("Down"));
  // Of several keys the first opens a submenu, which the others walk once it shows.
  size_t pressed = 0;
  for (const char* key : keys) {
    steps.push_back(Press(key));
    if (++pressed == 1 && keys.size() > 1) steps.push_back(WaitWindow(kSubmenuWindow));
  }
  // The last key chose an entry: the menu's loop ends before the choice reaches the chart, and
  // a click while it runs still meets the tool in hand.
  steps.push_back(ExpectGone(kMenuWindow));
  return steps;
}

// The quote list pane of the default page (the upper pane), its first grid, the grid's header
// and its first rows, and the dialogs its controls open.
inline const CTarget kQuotePane = MainFrame().Kind("CQuotePaneWnd");
inline const CTarget kQuoteGrid = MainFrame().Kind("CQuoteListGridWnd");
inline const CSpot kQuoteHeader = Spot(kQuoteGrid, 0, 0, -1, 18);
// The symbol column of the first rows: it changes only with the rows the list holds.
inline const CSpot kQuoteSymbols = Spot(kQuoteGrid, 0, 18, 76, 60);
// The caption strip's right part: the group link (群組編輯) shows there for a user list.
inline const CSpot kQuoteLinks = Spot(kQuotePane, -200, 0, -1, 20);
inline const CTarget kColumnEditor = Window("欄位編輯");
// A drop-down list of a combo box inside a window.
inline const CTarget kComboList = WindowOfClass("QComboBoxPrivateContainer");
inline const CTarget kAddToList = Window("加入自選清單");
inline const CTarget kGroupEditor = Window("群組編輯");
inline const CTarget kQuoteSettings = Window("報價設定");
inline constexpr int kColumnCycle = 1002;     // the column editor's page-turn seconds
inline constexpr int kColumnGroups = 1003;    // its field groups
inline constexpr int kColumnFields = 1004;    // the fields of the group
inline constexpr int kColumnAdd = 1006;       // 加入
inline constexpr int kAddToListLists = 1002;  // the add dialog's user lists
inline constexpr int kGroupName = 1002;       // the group editor's name box
inline constexpr int kListSelector = 1291;    // the quote list's list selector
inline constexpr int kGroupSelector = 1290;   // and its group selector
inline constexpr int kSettingsGroups = 1240;  // the settings' groups to choose from
inline constexpr int kSettingsAddGroup = 1103;

// The 系統 drop-down of the main toolbar and its popups: points of their client areas measured on
// pictures of a run (系統 at 210, 16 of the main frame; 設定 and 警示 the second and third items;
// 商品群組設定 and 報價欄位設定 the first two of 設定, 警示設定 the first of 警示).
inline const CTarget kSystemMenu = WindowOfClass("CXTPPopupBar");
inline const CTarget kSettingsMenu = Window("設定");
inline const CTarget kAlertMenu = Window("警示");

inline std::vector<CStep> OpenSystemItem(const CTarget& submenu, int submenuY, int itemY) {
  return {ClickAt(MainFrame(), 210, 16), WaitWindow(kSystemMenu),
          ClickAt(kSystemMenu, 40, submenuY), WaitWindow(submenu), ClickAt(submenu, 40, itemY)};
}

// Opens the quote list's column editor with its caption link (at the strip's right end).
inline std::vector<CStep> OpenColumnEditor() {
  return {ClickAt(kQuotePane, -30, 10), WaitWindow(kColumnEditor),
          ExpectUsable(kColumnEditor.Id(kColumnFields))};
}

// Opens the row menu of the quote list's first row and chooses its last item (加入自選清單 for
// the default list, whose menu has no list editing item).
inline std::vector<CStep> OpenAddToList() {
  return {ClickAt(kQuoteGrid, 40, 28, 3), WaitWindow(kMenuWindow), Press("Up"), Press("Return"),
          WaitWindow(kAddToList),
          ExpectUsable(kAddToList.Id(kAddToListLists))};
}

// Steps joined into one list.
inline std::vector<CStep> Steps(std::initializer_list<std::vector<CStep>> parts) {
  std::vector<CStep> all;
  for (const std::vector<CStep>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Types a symbol into the main frame's symbol box and presses Enter.
inline std::vector<CStep> EnterSymbol(const std::string& symbol) {
  // What the box holds from before is selected first, as a person replaces it.
  return {Click(kSymbolBox), Press("ctrl+a"),        Type(symbol), ExpectText(kSymbolBox, symbol),
          Press("Return"),   ExpectGone(kSymbolList)};
}

// The trade login dialog (its caption is the broker's name) and its controls: the personal id's
// edit (the first login method) and the trade password. The suite's broker takes a personal id
// with its login serial and, without an accounts file, any trade password; the rows type the
// demo account's.
inline const CTarget kTradeLogin = WindowOfClass("CLoginTrade2Dlg");
inline constexpr int kTradeLoginId = 6523;
inline constexpr int kTradeLoginPassword = 6534;
inline constexpr char kPersonalLogin[] = "A12345-07";

// Types the id and the trade password into the open trade login dialog and logs in; the title
// then shows the trade connection and the report channel connected.
inline std::vector<CStep> TypeTradeLogin() {
  CStep gone = Within(ExpectGone(kTradeLogin), 60000);
  CStep trade = Within(ExpectTitle(MainFrame(), "[交易連線 : 已連線]"), 60000);
  CStep reports = Within(ExpectTitle(MainFrame(), "[回報 : 已連線]"), 60000);
  // The frame takes input again once the login's dialog ended.
  CStep usable = ExpectUsable(MainFrame());
  // The dialog's own focus move, due soon after it opens, leaves the box the user clicked.
  return {Click(kTradeLogin.Id(kTradeLoginId)),
          ExpectFocused(kTradeLogin.Id(kTradeLoginId)),
          Press("ctrl+a"),
          Type(kPersonalLogin),
          ExpectText(kTradeLogin.Id(kTradeLoginId), kPersonalLogin),
          Click(kTradeLogin.Id(kTradeLoginPassword)),
          TypePassword(),
          Press("Return"),
          gone,
          trade,
          reports,
          usable};
}


// Logs in again after a restart: the dialog may remember the account, so what each field holds
// is replaced, as a person does.
inline std::vector<CStep> LoginAgainSteps() {
  constexpr int kLoginPassword = 6511;
  constexpr int kStartLimitMs = 60000;
  CStep wait = Within(WaitWindow(kLogin), kStartLimitMs);
  CStep gone = Within(ExpectGone(kLogin), kStartLimitMs);
  CStep title = Within(ExpectTitle(MainFrame(), "[demo]"), kStartLimitMs);
  // The frame takes input once the login's last window (the data download after it) closed.
  CStep usable = Within(ExpectUsable(MainFrame()), kStartLimitMs);
  return {wait,
          Click(kLogin.Id(kLoginUser)),
          ExpectFocused(kLogin.Id(kLoginUser)),
          Press("ctrl+a"),
          Type(CClientRun::kUser),
          ExpectText(kLogin.Id(kLoginUser), CClientRun::kUser),
          Press("Tab"),
          ExpectFocused(kLogin.Id(kLoginPassword)),
          Press("ctrl+a"),
          TypePassword(),
          Press("Return"),
          gone,
          title,
          usable};
}

// The trade login from the main toolbar's 交易 drop-down (points as RowsTrade.cpp measured them:
// the drop-down at 380, 16 of the main frame, its last item at client y 70 of the popup the
// trading service's popup, captioned with the broker's name, whose first item at y 12 is 登入;
// some rows click that item at y 75, lower in the same item).
inline std::vector<CStep> ToolbarTradeLogin(int nServiceItemY = 70) {
  return Steps(
      {{ClickAt(MainFrame(), 380, 16), WaitWindow(kPopup), ClickAt(kPopup, 60, nServiceItemY),
        WaitWindow(kServiceMenu), ClickAt(kServiceMenu, 30, 12), WaitWindow(kTradeLogin)},
       TypeTradeLogin()});
}
// The trade logout the same way: logged in, the service's popup moves to y 102 and 登出 is at
// y 36, which asks first.
inline std::vector<CStep> ToolbarTradeLogout() {
  const CTarget question = WindowOfClass(kMessageBoxClass);
  return {ClickAt(MainFrame(), 380, 16), WaitWindow(kPopup),        ClickAt(kPopup, 60, 102),
          WaitWindow(kServiceMenu),      ClickAt(kServiceMenu, 30, 36), WaitWindow(question),
          Press("alt+y"),                ExpectGone(question),
          Within(ExpectTitle(MainFrame(), "[交易連線 : 未連線]"), 30000)};
}

// An order another desk places at the broker through the connector library, with the client's
// own connector settings (they name this run's broker): the market the connector is told of
// (1 stocks, 2 futures), the account's user and login ids and password, the request (2 a stock
// order, 4 a futures order), its fields as the trading proxy sends them, and what a failure
// calls it.
struct CConnectorOrder {
  int market = 1;
  std::string user;
  std::string login;
  std::string password;
  int request = 2;
  std::vector<std::string> fields;
  std::string what;
};
// Places the order (RowParts.cpp); false with a reason when the connector or the broker does not
// take it.
bool PlaceConnectorOrder(CClientRun& client, const CConnectorOrder& order, std::string* why);

}  // namespace desk

// Each area's rows, in the order they are played; DesktopRows() joins them. A new area adds its
// file and its call there (README.md: adding a row).
void AddPageRows(std::vector<CRow>& rows);
void AddMenuRows(std::vector<CRow>& rows);
void AddFrameDialogRows(std::vector<CRow>& rows);
void AddTradeRows(std::vector<CRow>& rows);
void AddOrderBasketRows(std::vector<CRow>& rows);
void AddRuvoBasketRows(std::vector<CRow>& rows);
void AddFillRows(std::vector<CRow>& rows);
// The quick report pane (RowsQuickReport.cpp).
void AddQuickReportRows(std::vector<CRow>& rows);
void AddOrderEntryRows(std::vector<CRow>& rows);
void AddPaneDialogRows(std::vector<CRow>& rows);
void AddTickRows(std::vector<CRow>& rows);
void AddSectorRows(std::vector<CRow>& rows);
void AddSectorIdxInfoRows(std::vector<CRow>& rows);
// The sector pane's dynamic chart and splitters (RowsSectorDynamic.cpp).
void AddSectorDynamicRows(std::vector<CRow>& rows);
void AddStrategyRows(std::vector<CRow>& rows);
void AddStrategyLookupRows(std::vector<CRow>& rows);
void AddFutAccountRows(std::vector<CRow>& rows);
void AddFutQueryRows(std::vector<CRow>& rows);
void AddFutMITRows(std::vector<CRow>& rows);
// The futures group's history pages (RowsFutHistory.cpp).
void AddFutHistoryRows(std::vector<CRow>& rows);
void AddStockQueryRows(std::vector<CRow>& rows);
// The stock order page's row buttons (RowsStockViews2.cpp).
void AddStockViewRows2(std::vector<CRow>& rows);
void AddAccountTabRows(std::vector<CRow>& rows);
// The stock group's 資券配額 and 警示股 pages (RowsStockQuota.cpp).
void AddStockQuotaRows(std::vector<CRow>& rows);
// The stock group's 即時應收付 page (RowsStockTrans.cpp).
void AddStockTransRows(std::vector<CRow>& rows);
// The stock group's history order and match pages (RowsStockHistory.cpp).
void AddStockHistoryRows(std::vector<CRow>& rows);
void AddStrategyOrderRows(std::vector<CRow>& rows);
void AddKChartTLBRows(std::vector<CRow>& rows);
// The K-line chart's drawing tools edited (RowsKChartTools.cpp).
void AddKChartToolRows(std::vector<CRow>& rows);
// RowsKChartShapes.cpp: the K-line chart's analysis and shape tools and the text comment.
void AddKChartShapeRows(std::vector<CRow>& rows);
void AddKChartCommandRows(std::vector<CRow>& rows);
void AddTickBidAskRows(std::vector<CRow>& rows);
void AddTickBidAskFreshRows(std::vector<CRow>& rows);
void AddHistDayRows(std::vector<CRow>& rows);
void AddQuickTradeRows(std::vector<CRow>& rows);
void AddPriceVolumeRows(std::vector<CRow>& rows);
void AddTickBAChartRows(std::vector<CRow>& rows);
void AddTimeAndSalesRows(std::vector<CRow>& rows);
void AddTimeAndSalesFreshRows(std::vector<CRow>& rows);
void AddTickHTFreshRows(std::vector<CRow>& rows);
void AddTickListRows(std::vector<CRow>& rows);
void AddTickDerivativeRows(std::vector<CRow>& rows);
void AddOddLotChartRows(std::vector<CRow>& rows);
// The tick pane's later child kinds and those offered to everyone (RowsTickKinds.cpp).
void AddTickKindRows(std::vector<CRow>& rows);
void AddTickPreMarketRows(std::vector<CRow>& rows);
void AddTickChartToolRows(std::vector<CRow>& rows);
// The drawing tools picked from the tick pane's menu (RowsTickLineTools.cpp).
void AddTickLineToolRows(std::vector<CRow>& rows);
void AddKChartPnfRows(std::vector<CRow>& rows);
// The chart panes' names and windows (RowsChartPanes2.cpp).
void AddChartPanes2Rows(std::vector<CRow>& rows);
void AddChartPanes2FreshRows(std::vector<CRow>& rows);
// The chart crosshair's floating window and the K-line pane's value column (RowsInspect.cpp).
void AddInspectRows(std::vector<CRow>& rows);
void AddFreshClientRows(std::vector<CRow>& rows);
void AddCompareRows(std::vector<CRow>& rows);
void AddCompareFreshRows(std::vector<CRow>& rows);
// The option board pane (RowsOptionBoard.cpp); its steps from the login to the board in the
// watch list's area of a page of the user's own.
void AddOptionBoardFreshRows(std::vector<CRow>& rows);
std::vector<CStep> OpenOptionBoardSteps();
// The option board rows' market day: two weeks before the January contracts expire, so the near
// month is 2027/01 and the next 2027/02 on whatever day the suite runs (the months follow the
// market's day).
inline constexpr char kOptionBoardDay[] = "20261231";
// A quote of the option board handed to the trade pane's order bar (RowsOptionTrade.cpp).
void AddOptionTradeFreshRows(std::vector<CRow>& rows);
// The option board's arbitrage and calculation columns (RowsOptionBoardColumns.cpp).
void AddOptionBoardColumnRows(std::vector<CRow>& rows);
// The board's selectors, menus and settings changes (RowsOptionBoardSelectors.cpp).
void AddOptionBoardSelectorRows(std::vector<CRow>& rows);
// The option board's spread view (RowsOptionBoardSpreads.cpp).
void AddOptionBoardSpreadRows(std::vector<CRow>& rows);
// The option board's arbitrage basket reaching the trade page (RowsOptionBasket.cpp).
void AddOptionBasketRows(std::vector<CRow>& rows);
// The K-line pane's own rows of a client of their own (RowsKChartPane.cpp).
void AddKChartPaneFreshRows(std::vector<CRow>& rows);
// The intraday chart's benchmarks and overlays (RowsTickChartOverlays.cpp).
void AddTickChartOverlayRows(std::vector<CRow>& rows);
// The intraday chart's marks of the user's fills and its alert lines (RowsTickMarks.cpp).
void AddTickMarkRows(std::vector<CRow>& rows);
// The tick pane's small K-line chart and news list.
void AddTickKLineNewsRows(std::vector<CRow>& rows);
// The tick pane's HTML information windows and quick-watch window (RowsTickHtml.cpp).
void AddTickHtmlRows(std::vector<CRow>& rows);
void AddTickHtmlFreshRows(std::vector<CRow>& rows);
// The tick pane's benchmark window (RowsBenchMark.cpp).
void AddBenchMarkRows(std::vector<CRow>& rows);
// The tick pane's odd-lot quote window (RowsTickOddQuote.cpp).
void AddTickOddQuoteFreshRows(std::vector<CRow>& rows);
// The option board's scrolling, sorting and links (RowsOptionBoardInput.cpp).
void AddOptionBoardInputFreshRows(std::vector<CRow>& rows);
// The time-and-sales module page (RowsTSModule.cpp).
void AddTSModuleRows(std::vector<CRow>& rows);
// The tick pane's Hong Kong market-rule window (RowsTSModule.cpp).
void AddHKMarketRuleRows(std::vector<CRow>& rows);
// The intraday chart's indicator area and its scale labels (RowsTickIndicator.cpp).
void AddTickIndicatorRows(std::vector<CRow>& rows);
// The intraday chart's module pages: the money-market page and the rate term pages.
void AddTickModuleRows(std::vector<CRow>& rows);
// The Hong Kong module page (RowsHKPage.cpp).
void AddHKPageRows(std::vector<CRow>& rows);
void AddHKPageFreshRows(std::vector<CRow>& rows);
// The tick pane's opening bid/ask chart.
void AddTickOpenBARows(std::vector<CRow>& rows);
// The group strip, the pre-market simulation and the derived orders the simulated market serves
// (RowsSimWorld.cpp).
void AddSimWorldRows(std::vector<CRow>& rows);
// The single-price order records, the HT table's block trades and the market tag's tooltip
// (RowsSimLists.cpp).
void AddSimListRows(std::vector<CRow>& rows);
void AddRankingRows(std::vector<CRow>& rows);
void AddRankGapRows(std::vector<CRow>& rows);
// The bid/ask detail table's broker queue (RowsTickDealer.cpp).
void AddTickDealerFreshRows(std::vector<CRow>& rows);
// The tick pane's order queue and book windows (RowsTickBook.cpp).
void AddTickBookRows(std::vector<CRow>& rows);
void AddTickBookQuoteRows(std::vector<CRow>& rows);
void AddTickBookTenLevelRows(std::vector<CRow>& rows);
// The docked trade pane's order bar (RowsTradeBarPane.cpp).
void AddTradeBarPaneRows(std::vector<CRow>& rows);
// A quote's price into the docked trade pane (RowsTradeLoops.cpp).
void AddTradeLoopRows(std::vector<CRow>& rows);
// The mini trade window from the status bar's button, and a futures order from it
// (RowsMiniTrade.cpp).
void AddMiniTradeRows(std::vector<CRow>& rows);
// The quote strip over the mini trade window's panel (RowsMiniQuote.cpp).
void AddMiniQuoteRows(std::vector<CRow>& rows);
// The simulated market's money-market symbols on their pages (RowsSimMarkets.cpp).
void AddSimMarketRows(std::vector<CRow>& rows);
// The stock group's holdings pages (RowsStockHoldings.cpp).
void AddStockHoldingRows(std::vector<CRow>& rows);
// The main frame's status bar (RowsStatusBar.cpp).
void AddStatusBarRows(std::vector<CRow>& rows);
// A field colour kept over a restart, on a client of its own (RowsSysParams.cpp).
void AddSysParamFreshRows(std::vector<CRow>& rows);
// The stock match report of page 981 after the report login (RowsReportViews.cpp).
void AddReportViewRows(std::vector<CRow>& rows);
// The login account page changing the report password, and the + key going round the report
// pages (RowsReportLogin.cpp).
void AddReportLoginRows(std::vector<CRow>& rows);
// A second start's request, on a client of its own (RowsStatusBar.cpp, after the fresh rows).
void AddStartRequestFreshRows(std::vector<CRow>& rows);
// The tick pane's list grids: the derivatives list's row tips (RowsTickGrids.cpp).
void AddTickGridRows(std::vector<CRow>& rows);
// A tick list grid's price double-clicked into the docked trade pane (RowsTickGridPrice.cpp).
void AddTickGridPriceRows(std::vector<CRow>& rows);
// The history-data scheduler's editing dialogs (RowsHistSchedule.cpp).
void AddHistScheduleRows(std::vector<CRow>& rows);
// The tele quote page (RowsTelePage.cpp).
void AddTelePageRows(std::vector<CRow>& rows);
namespace desk {
// 衍生性商品 (kind 18) is the 30th kind on the tick settings' rotation page
// (RowsTickDerivatives.cpp tells the order).
inline constexpr int kDerivListRow = 29;
// The kind at that row of the rotation page put into the tick pane's selectable slot, and the
// chosen kind taken away again (RowsTickDerivatives.cpp).
std::vector<CStep> DerivChooseKind(int nRow);
std::vector<CStep> DerivTakeKindAway();
}  // namespace desk
// The quote list's column title dialog and the tick pane's sub-chart tabs (RowsTitleSets.cpp).
void AddTitleSetRows(std::vector<CRow>& rows);
// The tick pane's tabs in another text face, on a client of its own (RowsTitleSets.cpp).
void AddTitleSetFreshRows(std::vector<CRow>& rows);
// The system parameters sheet (RowsSysParams.cpp).
void AddSysParamRows(std::vector<CRow>& rows);
// The data refresh dialog and the recent pages of the 功能 drop-down (RowsDataRefresh.cpp).
void AddDataRefreshRows(std::vector<CRow>& rows);
// A saved page among the recent pages, on a client of its own (RowsDataRefresh.cpp).
void AddDataRefreshFreshRows(std::vector<CRow>& rows);
// The foreign-exchange cross-rate table and the toolbars' symbol-list picker (RowsFXTable.cpp).
void AddFXTableRows(std::vector<CRow>& rows);
void AddSymbolListPickerRows(std::vector<CRow>& rows);
// The bid/ask pane's chart crosshair (RowsBidAskChart.cpp).
void AddBidAskChartRows(std::vector<CRow>& rows);
// The navigator pane (RowsNavigator.cpp).
void AddNavigatorRows(std::vector<CRow>& rows);
// The 複委託 group's account pages, on a client of its own whose broker holds the customer's
// certificate (RowsHKAccount.cpp).
void AddHKAccountRows(std::vector<CRow>& rows);
// The 複委託 group's match pages and its order and position histories, on a client of its own
// (RowsHKAccountOrders.cpp).
void AddHKAccountOrderRows(std::vector<CRow>& rows);
// The 複委託 group's holding, balance and realised gain pages, on a client of its own
// (RowsHKAccountHoldings.cpp).
void AddHKAccountHoldingRows(std::vector<CRow>& rows);
