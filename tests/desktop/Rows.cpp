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
