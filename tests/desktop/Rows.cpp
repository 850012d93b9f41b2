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
