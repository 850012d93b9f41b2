// The rows of the desktop suite: what a person does and what they should see. A change that
// lets a user see something new adds its rows here (README.md says how).

#include "desktop/Rows.h"
#include "desktop/RowParts.h"

namespace {

using namespace desk;

// The trade list's first column title, 時間, in the tick pane's text font (the default settings'
// 新細明體 at 14 pixels); the title row is the list's top 20 rows and the time column's title
// ends before client x 80, where 買進 begins (measured on a picture of a run).
const CSpot kTradeTimeTitle = Spot(kTickTrades, 0, 0, 80, 20);
const CDrawnText kTimeTitle{"時間", "新細明體", -14};

// Where the stretches the suite's processes play begin and end (DesktopShards).
struct CRowMarks {
  size_t orderEntryEnd = 0;   // after the order entry rows, which start clients of their own
  size_t sharedEnd = 0;       // after CleanExit: the first client's rows end there
  size_t navigatorBegin = 0;  // the navigator's rows, last on the tick windows' client
  size_t navigatorEnd = 0;    // from there on, rows that start a client each
  size_t freshSplit = 0;      // the second half of those, played beside the tick windows' rows
};
CRowMarks g_marks;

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
    r.name = "KLineWheelAndKeysMoveTheBars";
    r.sight =
        "on the K-line chart the wheel turned towards the user shows more bars, Ctrl+Left "
        "widens them again, PageUp pages back to older bars and Home brings the chart back to "
        "its latest bars at the usual width";
    // Wheel notches are buttons 4 and 5 of the X server; a click first gives the chart the keys.
    r.steps = Steps({ShowKLine(),
                     {ClickAt(kKLineChart, 300, 120), Picture("latest"),
                      ClickAt(kKLineChart, 300, 120, 5), ClickAt(kKLineChart, 300, 120, 5),
                      ExpectChanges(kKLineMainBars, "latest", "more-bars")},
                     {Press("ctrl+Left"), Press("ctrl+Left"),
                      ExpectChanges(kKLineMainBars, "more-bars", "wider")},
                     {Press("Prior"), ExpectChanges(kKLineMainBars, "wider", "older")},
                     {Press("Home"), ExpectAsIn(kKLineMainBars, "latest")},
                     LeaveKLine()});
    rows.push_back(r);
  }
  AddInspectRows(rows);
  {
    CRow r;
    r.name = "SymbolBoxOpensTheStockPage";
    r.sight =
        "with the quote list the page's active pane, typing 2330 into the main frame's symbol "
        "box shows it there; Enter closes the box's list and shows the stock page (個股頁面) of "
        "2330";
    // A symbol typed while another pane is active (an earlier row's click on a chart) shows in
    // that page instead: the click on the list's first row makes the list the active pane.
    r.steps = Steps({FirstPage(),
                     {ClickAt(kQuoteGrid, 40, 28)},
                     EnterSymbol("2330"),
                     {ExpectText(kActivePage, "個股頁面")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "SymbolBoxPageShowsItsSymbol";
    r.sight =
        "the page the symbol box opens shows the symbol typed: after 2317 the tick pane's "
        "reference price is no longer the one it showed before, after 2330 it is again";
    r.steps = Steps({EnterSymbol("2330"),
                     {TickReferenceDrawn(), Picture("2330")},
                     EnterSymbol("2317"),
                     {ExpectChanges(kTickReference, "2330", "2317")},
                     EnterSymbol("2330"),
                     {TickReferenceAsIn("2330")}});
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
         // The group list drops down before its keys: a Return without it would be the
         // dialog's 確定.
         {Click(kColumnEditor.Id(kColumnGroups)), WaitWindow(kComboList), Press("Down"),
          Press("Return"), ExpectGone(kComboList), Click(kColumnEditor.Id(kColumnFields)), Press("End"), Click(kColumnEditor.Id(kColumnAdd)),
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
        ClickAt(kQuotePane, -300, -30, 3), WaitWindow(kMenuWindow), Press("Up"), Press("Return"),
        WaitWindow(kQuoteSettings),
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
    r.name = "TradeListHeadsItsTimeColumn";
    r.sight =
        "the tick pane's trade list heads its time column 時間: the title's strokes are those "
        "its font draws for 時間 (not 日期)";
    r.steps = Steps({FirstPage(), {ExpectDrawnText(kTradeTimeTitle, kTradeTitles, kTimeTitle)}});
    rows.push_back(r);
  }
  // The areas' rows, played on the shared logged-in client before it is closed.
  AddPageRows(rows);
  AddMenuRows(rows);
  AddStatusBarRows(rows);
  AddFrameDialogRows(rows);
  AddTradeRows(rows);
  AddOrderBasketRows(rows);
  AddRuvoBasketRows(rows);
  AddFillRows(rows);
  // Beside the other fills: every trade-logged-in client hears of a fill (the shared one too).
  AddTickMarkRows(rows);
  AddQuickReportRows(rows);
  AddOrderEntryRows(rows);
  g_marks.orderEntryEnd = rows.size();
  AddTradeBarPaneRows(rows);
  AddTradeLoopRows(rows);
  AddMiniTradeRows(rows);
  AddMiniQuoteRows(rows);
  AddPaneDialogRows(rows);
  AddSectorRows(rows);
  AddSectorIdxInfoRows(rows);
  AddSectorDynamicRows(rows);
  AddTickRows(rows);
  AddStrategyRows(rows);
  AddStrategyLookupRows(rows);
  AddFutAccountRows(rows);
  AddFutQueryRows(rows);
  AddFutMITRows(rows);
  AddFutHistoryRows(rows);
  AddStockHoldingRows(rows);
  AddStockQueryRows(rows);
  AddStockViewRows2(rows);
  AddKChartTLBRows(rows);
  AddKChartToolRows(rows);
  AddKChartShapeRows(rows);
  AddKChartCommandRows(rows);
  AddSysParamRows(rows);
  AddDataRefreshRows(rows);
  AddHistScheduleRows(rows);
  AddTelePageRows(rows);
  AddAccountTabRows(rows);
  AddStockQuotaRows(rows);
  AddStockTransRows(rows);
  AddStockHistoryRows(rows);
  {
    CRow r;
    r.name = "CleanExit";
    r.sight =
        "closing the main frame with the window manager (Alt+F4) asks whether to end the "
        "program; Enter (Yes) ends it with exit code 0 and no sanitizer report";
    r.steps = Steps({CloseAndConfirm(), {ExpectCleanExit()}});
    rows.push_back(r);
  }
  // The rows of the tick pane's windows from the bid/ask table on and the navigator's, on a
  // client of their own as the login left it, then the rows that start a client each.
  g_marks.sharedEnd = rows.size();
  AddTickBidAskRows(rows);
  AddHistDayRows(rows);
  AddQuickTradeRows(rows);
  AddPriceVolumeRows(rows);
  AddTickBAChartRows(rows);
  AddTimeAndSalesRows(rows);
  AddTSModuleRows(rows);
  AddHKMarketRuleRows(rows);
  AddTickListRows(rows);
  AddTickDerivativeRows(rows);
  AddOddLotChartRows(rows);
  AddTickPreMarketRows(rows);
  AddTickChartToolRows(rows);
  AddTickLineToolRows(rows);
  AddCompareRows(rows);
  AddKChartPnfRows(rows);
  AddTickChartOverlayRows(rows);
  AddTickKLineNewsRows(rows);
  AddTickHtmlRows(rows);
  AddBenchMarkRows(rows);
  AddTickIndicatorRows(rows);
  AddTickModuleRows(rows);
  AddTickOpenBARows(rows);
  AddTickBookRows(rows);
  AddTickBookQuoteRows(rows);
  AddTickBookTenLevelRows(rows);
  AddTickGridRows(rows);
  AddFXTableRows(rows);
  AddSymbolListPickerRows(rows);
  AddTickGridPriceRows(rows);
  AddTitleSetRows(rows);
  AddHKPageRows(rows);
  AddChartPanes2Rows(rows);
  AddTickKindRows(rows);
  AddBidAskChartRows(rows);
  // Last of this client's rows: the navigator sends a symbol and an indicator to the first
  // page, which the rows before rely on as the login left it.
  g_marks.navigatorBegin = rows.size();
  AddNavigatorRows(rows);
  g_marks.navigatorEnd = rows.size();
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

  // Rows that start a client of their own.
  AddFreshClientRows(rows);
  AddStartRequestFreshRows(rows);
  AddTickBidAskFreshRows(rows);
  AddTimeAndSalesFreshRows(rows);
  AddTickHTFreshRows(rows);
  AddTickHtmlFreshRows(rows);
  AddTickOddQuoteFreshRows(rows);
  g_marks.freshSplit = rows.size();
  AddStrategyOrderRows(rows);
  AddTickDealerFreshRows(rows);
  AddSimMarketRows(rows);
  AddSimWorldRows(rows);
  AddTitleSetFreshRows(rows);
  AddSimListRows(rows);
  AddRankingRows(rows);
  AddRankGapRows(rows);
  AddChartPanes2FreshRows(rows);
  AddHKPageFreshRows(rows);
  AddDataRefreshFreshRows(rows);
  AddCompareFreshRows(rows);
  AddOptionBoardFreshRows(rows);
  AddOptionBoardSpreadRows(rows);
  AddOptionTradeFreshRows(rows);
  AddOptionBasketRows(rows);
  AddOptionBoardColumnRows(rows);
  AddOptionBoardSelectorRows(rows);
  AddKChartPaneFreshRows(rows);
  AddSysParamFreshRows(rows);
  AddHKAccountRows(rows);
  AddReportViewRows(rows);
  AddOptionBoardInputFreshRows(rows);
  AddReportLoginRows(rows);
  AddHKAccountOrderRows(rows);
  AddHKAccountHoldingRows(rows);
  return rows;
}

}  // namespace

const std::vector<CRow>& DesktopRows() {
  static const std::vector<CRow> rows = MakeRows();
  return rows;
}

const std::vector<std::vector<CRowRange>>& DesktopShards() {
  // Three processes of about equal length on two processors (400 to 480 s each there): the
  // first client's rows up to the order entry rows; its rows after them (on a client of their
  // own already: the order entry rows end theirs), then the navigator's and the first half of
  // the rows that start a client each; the tick windows' rows, then the second half.
  static const std::vector<std::vector<CRowRange>> shards = [] {
    const size_t all = DesktopRows().size();
    const CRowMarks& m = g_marks;
    return std::vector<std::vector<CRowRange>>{
        {{0, m.orderEntryEnd}},
        {{m.orderEntryEnd, m.sharedEnd}, {m.navigatorBegin, m.freshSplit}},
        {{m.sharedEnd, m.navigatorBegin}, {m.freshSplit, all}}};
  }();
  return shards;
}
