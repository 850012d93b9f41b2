// The rows of the desktop suite: what a person does and what they should see. A change that
// lets a user see something new adds its rows here (README.md says how).

#include "desktop/Rows.h"

namespace {

// The login dialog and its controls.
const CTarget kLogin = Window("登入");
constexpr int kLoginUser = 6510;
constexpr int kLoginOk = 1;
constexpr int kLoginCancel = 2;
constexpr int kLoginAutoLogin = 6515;
constexpr int kLoginNetwork = 6900;

// The main frame's parts.
const CTarget kSymbolBox = MainFrame().Kind("CXTPEdit").Id(5013);
const CTarget kSymbolList = WindowOfClass("ComboLBox");
const CTarget kActivePage = MainFrame().Kind("CChildFrame");
// The tick pane's quote table; its right column's fourth row is the reference price, which
// stays all day: it tells which symbol the pane shows.
const CTarget kTickQuote = MainFrame().Kind("CTickQuoteWnd");
const CSpot kTickReference = Spot(kTickQuote, 200, 87, -1, 104);

// The default page's watch list (its grid) and the tick pane's trade list.
const CTarget kWatchGrid = MainFrame().Kind("CQuoteListGridWnd");
const CTarget kTickTrades = MainFrame().Kind("CTickTSWnd");
// The trade list's column titles (時間, 買進, ...) are drawn in this colour of the default scheme.
const CColour kTradeTitles{0x00E0E0, 8};
// The page tabs at the bottom of the main frame: the first tab's middle, the second tab's.
const CTarget kPageTabs = MainFrame().Kind("CXTPTabControl").Id(5061);
constexpr int kFirstTabX = 40;
constexpr int kSecondTabX = 110;
constexpr int kTabY = 11;

// The first page tab, whatever page a row before left shown: it holds the default layout (the
// watch list above, the tick pane and the bid/ask pane below).
std::vector<CStep> FirstPage() { return {ClickAt(kPageTabs, kFirstTabX, kTabY)}; }

// The K-line pane of the default page: the third area's tab row (its first tab, "K線", after
// the area's menu arrow, measured on a picture of a run), its chart window, the chart's
// frequency buttons by id (13003 five minutes, 13005 days) and the volume sub-chart's title
// line (the first sub-chart: client rows 190 to 206 of the chart at the default layout).
const CTarget kKLineTabs = MainFrame().Id(9300).Nth(2);
const CTarget kKLineChart = MainFrame().Kind("CTAChartWnd");
CTarget FreqButton(int id) { return MainFrame().Kind("CQOTwoStateBtn").Id(id); }
// A button's face inside its edges (the dark edges would count as strokes).
CSpot ButtonFace(int id) { return Spot(FreqButton(id), 3, 3, -3, -3); }
const CSpot kKLineFirstSubTitle = Spot(kKLineChart, 0, 190, 400, 206);
// The first words of that title: the indicator's name, which trades do not change.
const CSpot kKLineFirstSubName = Spot(kKLineChart, 4, 190, 40, 206);
// A caption's strokes on a button face.
const CColour kButtonText{0x000000, 90};
// The main chart's title line (dark style): the 10-day average's name and value in yellow,
// client x 80 to 180, rows 54 to 70 of the chart. It shows once the chart has painted itself,
// not the tab shown before it.
const CSpot kKLineAverageTitle = Spot(kKLineChart, 80, 54, 180, 70);
const CColour kAverageTitle{0xffff00, 24};
// A placed trend line (dark style: magenta). The row below starts it at client point (200,90)
// and ends it to the right and lower; between x 260 and 340 it runs through rows 94 to 99, below
// the 20-day average (the other magenta line) and away from the rubber band while it is drawn
// (white).
const CSpot kKLineTrendStretch = Spot(kKLineChart, 260, 92, 340, 112);
const CColour kTrendLine{0xff00ff, 40};

// Shows the K-line tab of the default page's third area (on the first page tab), and back to the
// area's second tab (the bid/ask statistics, the page's active tab) where the row ends: the symbol
// box opens the page of the active pane's kind.
std::vector<CStep> ShowKLine() {
  return {ClickAt(kPageTabs, kFirstTabX, kTabY), ClickAt(kKLineTabs, 40, 8),
          ExpectUsable(kKLineChart), ExpectHolds(kKLineAverageTitle, kAverageTitle, 100)};
}
std::vector<CStep> LeaveKLine() { return {ClickAt(kKLineTabs, 140, 8)}; }

// Opens the chart's context menu over a point of the chart and walks it with the keyboard: Down
// to the nth entry (separators and disabled entries are passed over), then the keys given.
std::vector<CStep> ChartMenu(int x, int y, int nth, std::initializer_list<const char*> keys) {
  std::vector<CStep> steps = {ClickAt(kKLineChart, x, y, 3)};
  for (int i = 0; i <= nth; ++i) steps.push_back(Press("Down"));
  for (const char* key : keys) steps.push_back(Press(key));
  return steps;
}

// The quote list pane of the default page (the upper pane), its first grid, the grid's header
// and its first rows, and the dialogs its controls open.
const CTarget kQuotePane = MainFrame().Kind("CQuotePaneWnd");
const CTarget kQuoteGrid = MainFrame().Kind("CQuoteListGridWnd");
const CSpot kQuoteHeader = Spot(kQuoteGrid, 0, 0, -1, 18);
// The symbol column of the first rows: it changes only with the rows the list holds.
const CSpot kQuoteSymbols = Spot(kQuoteGrid, 0, 18, 76, 60);
// The caption strip's right part: the group link (群組編輯) shows there for a user list.
const CSpot kQuoteLinks = Spot(kQuotePane, -200, 0, -1, 20);
const CTarget kColumnEditor = Window("欄位編輯");
// A drop-down list of a combo box inside a window.
const CTarget kComboList = WindowOfClass("QComboBoxPrivateContainer");
const CTarget kAddToList = Window("加入自選清單");
const CTarget kGroupEditor = Window("群組編輯");
const CTarget kQuoteSettings = Window("報價設定");
constexpr int kColumnCycle = 1002;     // the column editor's page-turn seconds
constexpr int kColumnGroups = 1003;    // its field groups
constexpr int kColumnFields = 1004;    // the fields of the group
constexpr int kColumnAdd = 1006;       // 加入
constexpr int kAddToListLists = 1002;  // the add dialog's user lists
constexpr int kGroupName = 1002;       // the group editor's name box
constexpr int kListSelector = 1291;    // the quote list's list selector
constexpr int kGroupSelector = 1290;   // and its group selector
constexpr int kSettingsGroups = 1240;  // the settings' groups to choose from
constexpr int kSettingsAddGroup = 1103;

// The 系統 drop-down of the main toolbar and its popups: points of their client areas measured on
// pictures of a run (系統 at 210, 16 of the main frame; 設定 and 警示 the second and third items;
// 商品群組設定 and 報價欄位設定 the first two of 設定, 警示設定 the first of 警示).
const CTarget kSystemMenu = WindowOfClass("CXTPPopupBar");
const CTarget kSettingsMenu = Window("設定");
const CTarget kAlertMenu = Window("警示");

std::vector<CStep> OpenSystemItem(const CTarget& submenu, int submenuY, int itemY) {
  return {ClickAt(MainFrame(), 210, 16), WaitWindow(kSystemMenu),
          ClickAt(kSystemMenu, 40, submenuY), WaitWindow(submenu), ClickAt(submenu, 40, itemY)};
}

// Opens the quote list's column editor with its caption link (at the strip's right end).
std::vector<CStep> OpenColumnEditor() {
  return {ClickAt(kQuotePane, -30, 10), WaitWindow(kColumnEditor),
          ExpectUsable(kColumnEditor.Id(kColumnFields))};
}

// Opens the row menu of the quote list's first row and chooses its last item (加入自選清單 for
// the default list, whose menu has no list editing item).
std::vector<CStep> OpenAddToList() {
  return {ClickAt(kQuoteGrid, 40, 28, 3), Press("Up"), Press("Return"), WaitWindow(kAddToList),
          ExpectUsable(kAddToList.Id(kAddToListLists))};
}

// Steps joined into one list.
std::vector<CStep> Steps(std::initializer_list<std::vector<CStep>> parts) {
  std::vector<CStep> all;
  for (const std::vector<CStep>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Types a symbol into the main frame's symbol box and presses Enter.
std::vector<CStep> EnterSymbol(const std::string& symbol) {
  // What the box holds from before is selected first, as a person replaces it.
  return {Click(kSymbolBox), Press("ctrl+a"),        Type(symbol), ExpectText(kSymbolBox, symbol),
          Press("Return"),   ExpectGone(kSymbolList)};
}

std::vector<CRow> MakeRows() {
  std::vector<CRow> rows;

  {
    CRow r;
    r.name = "LoginByTyping";
    r.sight =
        "the login dialog opens at start; clicking its ID field, typing the demo account, Tab, "
        "its password and Enter logs in: the dialog closes and the main frame's title names the "
        "user";
    r.start = CStart::Fresh;
    r.steps = LoginSteps();
    r.logsIn = true;
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineFrequencyButtonsShowCaptions";
    r.sight =
        "the K-line tab of the default page shows its chart; its frequency buttons carry "
        "captions (5 for five minutes, 日 for days) drawn on their faces";
    r.steps = Steps({ShowKLine(),
                     {ExpectHolds(ButtonFace(13003), kButtonText, 10),
                      ExpectHolds(ButtonFace(13005), kButtonText, 10)},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineDailyBarVolumeMoves";
    r.sight =
        "on the daily K-line chart the volume sub-chart's title (today's volume) changes while "
        "the market trades";
    r.steps = Steps({ShowKLine(),
                     {Picture("volume-before"),
                      ExpectChanges(kKLineFirstSubTitle, "volume-before", "volume-after")},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineFrequencyAndRSI";
    r.sight =
        "a click on the K-line chart's 5 button shows five-minute bars; in the context menu over "
        "the volume sub-chart, 技術指標 and its first entry RSI replace the volume by the RSI";
    r.steps = Steps({ShowKLine(),
                     // The days button lets go when the five-minute one takes over.
                     {Picture("daily"), Click(FreqButton(13003)),
                      ExpectChanges(Spot(FreqButton(13005)), "daily", "five-minutes")},
                     // The fourth entry is 技術指標; Right opens it on its first entry, RSI.
                     // The daily chart's first sub-chart was the volume, as the five-minute one's.
                     ChartMenu(300, 230, 3, {"Right", "Return"}),
                     {ExpectChanges(kKLineFirstSubName, "daily", "rsi"),
                      // Back to days for the rows after.
                      Click(FreqButton(13005))},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineTrendLine";
    r.sight =
        "the typed code *83 picks the trend line on the K-line chart; a click on the main chart "
        "puts the pointer there, Enter starts a line at it, Ctrl+Right and Shift+Down move its "
        "end and Enter places it: the line shows on the main chart; *84 goes back to the arrow";
    r.steps = Steps(
        {ShowKLine(),
         EnterSymbol("*83"),
         {ClickAt(kKLineChart, 200, 90), Press("Return"), Press("ctrl+Right"), Press("shift+Down"),
          Press("shift+Down"), Press("Return"), ExpectHolds(kKLineTrendStretch, kTrendLine, 30)},
         EnterSymbol("*84"),
         LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "SymbolBoxOpensTheStockPage";
    r.sight =
        "typing 2330 into the main frame's symbol box shows it there; Enter closes the box's "
        "list and shows the stock page (個股頁面) of 2330";
    r.steps = Steps({EnterSymbol("2330"), {ExpectText(kActivePage, "個股頁面")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "SymbolBoxPageShowsItsSymbol";
    r.sight =
        "the page the symbol box opens shows the symbol typed: after 2317 the tick pane's "
        "reference price is no longer the one it showed before, after 2330 it is again";
    r.steps = Steps({EnterSymbol("2330"),
                     {Picture("2330")},
                     EnterSymbol("2317"),
                     {ExpectChanges(kTickReference, "2330", "2317")},
                     EnterSymbol("2330"),
                     {ExpectAsIn(kTickReference, "2330")}});
    r.expectedFailure =
        "the page the symbol box opens ignores its symbol (the tick pane keeps 2330)";
    rows.push_back(r);
  }
  // The quote list rows build on each other in this order: the default page's list is the
  // default user list until the list selector takes 台股 as a user list, which the group editor
  // needs; the group box row leaves the list on the indexes.
  {
    CRow r;
    r.name = "QuoteListColumnEditorAddsAColumn";
    r.sight =
        "the quote list's 欄位編輯 link opens the column editor, its field list taking input; "
        "the 價格 fields, the last of them (均價), 加入 and 確定 close it, and the list shows the "
        "new column at once";
    r.steps = Steps(
        {FirstPage(),
         {Picture("columns before")},
         OpenColumnEditor(),
         {Click(kColumnEditor.Id(kColumnGroups)), Press("Down"), Press("Return"),
          Click(kColumnEditor.Id(kColumnFields)), Press("End"), Click(kColumnEditor.Id(kColumnAdd)),
          Click(kColumnEditor.Text("確定")), ExpectGone(kColumnEditor),
          ExpectChanges(kQuoteHeader, "columns before", "columns after")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "QuoteListColumnEditorClosesWithCancelAndEscape";
    r.sight =
        "the column editor takes a typed page-turn time; 取消 closes it and keeps nothing (it "
        "opens again with 0), and Escape closes it too";
    r.steps = Steps({OpenColumnEditor(),
                     {Click(kColumnEditor.Id(kColumnCycle)), Press("ctrl+a"), Type("7"),
                      ExpectText(kColumnEditor.Id(kColumnCycle), "7"),
                      Click(kColumnEditor.Text("取消")), ExpectGone(kColumnEditor)},
                     OpenColumnEditor(),
                     {ExpectText(kColumnEditor.Id(kColumnCycle), "0"), Press("Escape"),
                      ExpectGone(kColumnEditor)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "QuoteListAddToWatchListOpensItsDialog";
    r.sight =
        "the row menu's 加入自選清單 opens the add dialog with the user lists in focus; 確定 on "
        "the list that holds the symbol says 此商品已在清單中 and keeps the dialog, which 取消 "
        "and Escape close";
    r.steps = Steps({OpenAddToList(),
                     {ExpectFocused(kAddToList.Id(kAddToListLists)), Press("Return"),
                      WaitWindow(Window("自選清單")), Press("Return"),
                      ExpectGone(Window("自選清單")), ExpectUsable(kAddToList.Id(kAddToListLists)),
                      Click(kAddToList.Text("取消")), ExpectGone(kAddToList)},
                     OpenAddToList(),
                     {Press("Escape"), ExpectGone(kAddToList)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "QuoteListSelectorDropsDownAndSwitchesTheList";
    r.sight =
        "the quote list's list selector drops down with the user lists; choosing 台股 shows it "
        "as a user list, and the group link 群組編輯 appears beside 欄位編輯";
    r.steps = {Picture("links before"), Click(MainFrame().Id(kListSelector)), Press("Return"),
               ExpectChanges(kQuoteLinks, "links before", "links after")};
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "QuoteListGroupEditorAddsAGroupRow";
    r.sight =
        "the 群組編輯 link of a user list opens the group editor with the focus in its name box; "
        "a typed name, Enter and 確定 close it, and the list shows the new group's row above its "
        "first symbol at once";
    r.steps = {Picture("groups before"),
               ClickAt(kQuotePane, -96, 10),
               WaitWindow(kGroupEditor),
               ExpectFocused(kGroupEditor.Id(kGroupName)),
               Type("A"),
               Press("Return"),
               Click(kGroupEditor.Text("確定")),
               ExpectGone(kGroupEditor),
               ExpectChanges(kQuoteSymbols, "groups before", "groups after")};
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "QuoteListGroupBoxDropsDownAndSwitchesTheList";
    r.sight =
        "with the user lists and the indexes chosen as groups in the quote settings (群組與警示), "
        "the group box shows above the list; it drops down, and choosing the indexes shows their "
        "rows";
    r.steps = {
        // The pane menu's last item is 設定.
        ClickAt(kQuotePane, -300, -30, 3), Press("Up"), Press("Return"), WaitWindow(kQuoteSettings),
        // The sheet's second tab, 群組與警示.
        ClickAt(kQuoteSettings, 95, 17),
        // Rows of the groups to choose from are 16 or 17 pixels high: the user lists first, then
        // the indexes, the fourth of those left.
        ClickAt(kQuoteSettings.Id(kSettingsGroups), 40, 8),
        Click(kQuoteSettings.Id(kSettingsAddGroup)),
        ClickAt(kQuoteSettings.Id(kSettingsGroups), 40, 58),
        Click(kQuoteSettings.Id(kSettingsAddGroup)), Click(kQuoteSettings.Text("確定")),
        ExpectGone(kQuoteSettings), ExpectUsable(MainFrame().Id(kGroupSelector)),
        Picture("group lists"), Click(MainFrame().Id(kGroupSelector)), WaitWindow(kComboList),
        Press("End"), Press("Return"), ExpectGone(kComboList),
        ExpectChanges(kQuoteSymbols, "group lists", "group indexes")};
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "SymbolListSettingsTakeANewListAndItsSymbols";
    r.sight =
        "系統 > 設定 > 商品群組設定 opens the lists' editor; a name typed over the chosen "
        "list's and Enter make a list, a typed code and Enter add its symbol, 確定 closes it; "
        "the quote list's list selector offers the new list at once, and choosing it shows its "
        "symbol";
    const CTarget editor = Window("商品群組設定");
    r.steps = Steps({OpenSystemItem(kSettingsMenu, 47, 18),
                     {WaitWindow(editor), Click(editor.Id(1002)), Press("ctrl+a"), Type("TEST"),
                      Press("Return"), Type("2454"), Press("Return"), Click(editor.Text("確定")),
                      ExpectGone(editor),
                      // Back to the user lists in the group box, then the new list, the last.
                      Click(MainFrame().Id(kGroupSelector)), WaitWindow(kComboList), Press("Home"),
                      Press("Return"), ExpectGone(kComboList), Picture("first list"),
                      Click(MainFrame().Id(kListSelector)), WaitWindow(kComboList), Press("End"),
                      Press("Return"), ExpectGone(kComboList),
                      ExpectChanges(kQuoteSymbols, "first list", "new list")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TitleSettingsListTheColumnSetsAndClose";
    r.sight =
        "系統 > 設定 > 報價欄位設定 opens the list of column sets, which 關閉 and Escape close";
    const CTarget sets = Window("報價欄位設定");
    r.steps = Steps({OpenSystemItem(kSettingsMenu, 47, 42),
                     {WaitWindow(sets), ExpectUsable(sets.Id(1001)), Click(sets.Text("關閉")),
                      ExpectGone(sets)},
                     OpenSystemItem(kSettingsMenu, 47, 42),
                     {WaitWindow(sets), Press("Escape"), ExpectGone(sets)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "AlertSettingsTakeATypedCondition";
    r.sight =
        "系統 > 警示 > 警示設定 opens the alert setup, which says alerts are not watched yet; a "
        "typed symbol and value and 新增 list the condition; 取消 and Escape close it";
    const CTarget alerts = Window("警示設定");
    r.steps =
        Steps({OpenSystemItem(kAlertMenu, 74, 16),
               {WaitWindow(alerts), ExpectUsable(alerts.Id(1002)), Click(alerts.Id(1002)),
                Type("2330"), Click(alerts.Id(1005)), Type("600"), Click(alerts.Text("新增")),
                ExpectUsable(alerts.Text("修改")), Click(alerts.Text("取消")), ExpectGone(alerts)},
               OpenSystemItem(kAlertMenu, 74, 16),
               {WaitWindow(alerts), Press("Escape"), ExpectGone(alerts)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneLiveBesideTheActivePane";
    r.sight =
        "after a click into the tick pane and then into the watch list (below its rows), which "
        "makes the watch list the active pane, the tick pane's trade list goes on taking the new "
        "trades: it changes while the watch list stays active";
    // The tick pane is made the active one first, so that the click hands the activity on.
    r.steps =
        Steps({FirstPage(),
               {ClickAt(kTickQuote, 20, 10), ClickAt(kWatchGrid, 40, -20), Picture("watch-active"),
                ExpectChanges(Spot(kTickTrades), "watch-active", "later")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneDrawnAfterPageSwitch";
    r.sight =
        "with the watch list the active pane, switching to the second page tab and back shows "
        "the tick pane's trade list drawn (its column titles) and live";
    const CSpot tabs = Spot(kPageTabs);
    r.steps = Steps({FirstPage(),
                     {ClickAt(kTickQuote, 20, 10), ClickAt(kWatchGrid, 40, -20), Picture("home"),
                      ClickAt(kPageTabs, kSecondTabX, kTabY), ExpectChanges(tabs, "home", "away"),
                      ClickAt(kPageTabs, kFirstTabX, kTabY), ExpectChanges(tabs, "away", "back"),
                      ExpectHolds(Spot(kTickTrades), kTradeTitles, 30),
                      ExpectChanges(Spot(kTickTrades), "back", "back-later")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "CleanExit";
    r.sight =
        "closing the main frame with the window manager (Alt+F4) asks whether to end the "
        "program; Enter (Yes) ends it with exit code 0 and no sanitizer report";
    r.steps = {CloseClient(), WaitWindow(Window("qozRuvo")), Press("Return"), ExpectCleanExit()};
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "LoginDialogOpensReady";
    r.sight =
        "the login dialog opens with its controls drawn enabled (dark text, a white ID field), "
        "taking input, and the focus in its ID field";
    r.start = CStart::Fresh;
    r.steps = {WaitWindow(kLogin), ExpectUsable(kLogin.Id(kLoginUser)),
               ExpectHolds(Spot(kLogin.Id(kLoginCancel)), EnabledText(), 4),
               ExpectHolds(Spot(kLogin.Id(kLoginUser)), White(), 100),
               ExpectFocused(kLogin.Id(kLoginUser))};
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "LoginDialogSpeaksChinese";
    r.sight =
        "the login dialog labels its fields 帳號, 密碼 and 伺服器, its check box 自動登入 and its "
        "buttons 網路設定, 登入 and 取消";
    r.start = CStart::Fresh;
    r.steps = {WaitWindow(kLogin),
               ExpectText(kLogin.Text("帳號"), "帳號"),
               ExpectText(kLogin.Text("密碼"), "密碼"),
               ExpectText(kLogin.Text("伺服器"), "伺服器"),
               ExpectText(kLogin.Id(kLoginAutoLogin), "自動登入"),
               ExpectText(kLogin.Id(kLoginNetwork), "網路設定"),
               ExpectText(kLogin.Id(kLoginOk), "登入"),
               ExpectText(kLogin.Id(kLoginCancel), "取消"),
               Picture("dialog")};
    rows.push_back(r);
  }

  return rows;
}

}  // namespace

const std::vector<CRow>& DesktopRows() {
  static const std::vector<CRow> rows = MakeRows();
  return rows;
}
