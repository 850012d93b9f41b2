// The rows of the desktop suite: what a person does and what they should see. A change that
// lets a user see something new adds its rows here (README.md says how).

#include "desktop/Rows.h"

namespace {

// The login dialog and its controls.
const CTarget kLogin = Window("登入");
constexpr int kLoginUser = 6510;
constexpr int kLoginCancel = 2;

// The main frame's parts.
const CTarget kSymbolBox = MainFrame().Kind("CXTPEdit").Id(5013);
const CTarget kSymbolList = WindowOfClass("ComboLBox");
const CTarget kActivePage = MainFrame().Kind("CChildFrame");
// The tick pane's quote table; its right column's fourth row is the reference price, which
// stays all day: it tells which symbol the pane shows.
const CTarget kTickQuote = MainFrame().Kind("CTickQuoteWnd");
const CSpot kTickReference = Spot(kTickQuote, 200, 87, -1, 104);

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
        {{Picture("columns before")},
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
        ClickAt(kQuoteSettings, 95, 17), Click(kQuoteSettings.Id(kSettingsGroups)), Press("Home"),
        Click(kQuoteSettings.Id(kSettingsAddGroup)),
        // The indexes: the fourth of the groups left to choose.
        Click(kQuoteSettings.Id(kSettingsGroups)), Press("Home"), Press("Down"), Press("Down"),
        Press("Down"), Click(kQuoteSettings.Id(kSettingsAddGroup)),
        Click(kQuoteSettings.Text("確定")), ExpectGone(kQuoteSettings),
        ExpectUsable(MainFrame().Id(kGroupSelector)), Picture("group lists"),
        Click(MainFrame().Id(kGroupSelector)), Press("Down"), Press("Return"),
        ExpectChanges(kQuoteSymbols, "group lists", "group indexes")};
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

  return rows;
}

}  // namespace

const std::vector<CRow>& DesktopRows() {
  static const std::vector<CRow> rows = MakeRows();
  return rows;
}
