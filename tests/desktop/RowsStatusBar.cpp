// The desktop rows of the main frame's status bar: its state panes, its clock and its docking
// toggles. Its page tabs have their rows with the pages (RowsPages.cpp).

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kStatusBar = MainFrame().Kind("CStatusBar");
// The clock stands at the bar's right end; the login and connection panes just before it
// (measured on a picture of a run).
const CSpot kClock = Spot(kStatusBar, -78, 3, -3, -2);
const CSpot kLoginPane = Spot(kStatusBar, -200, 3, -140, -2);
// The docked trade pane's order bar just above the status bar (measured on a picture of a run):
// the pages' moving prices take its place while it is hidden.
const CSpot kAboveBar = Spot(MainFrame(), 30, -95, 600, -40);

}  // namespace

void AddStatusBarRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "StatusBarShowsTheClockAndTheLogin";
    r.sight =
        "the status bar's right end shows the server clock, which moves on by itself, and before "
        "it the login pane 登入, drawn enabled once the user is logged in";
    r.steps = {Picture("first"), ExpectChanges(kClock, "first", "later"),
               ExpectHolds(kLoginPane, EnabledText(), 10)};
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "StatusBarToggleHidesAndShowsTheTradePane";
    r.sight =
        "the status bar's 隱藏下單匣 toggle hides the docked trade pane (the pages take its room) "
        "and, then captioned 顯示下單匣, shows it again";
    r.steps = Steps({{Picture("docked")},
                     HideTradePane(),
                     {ExpectChanges(kAboveBar, "docked", "hidden")},
                     ShowTradePane(),
                     {ExpectAsIn(kAboveBar, "docked")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "StatusBarMenuOpensTheSystemNotices";
    r.sight =
        "the status bar's 訊息 button drops down a menu of 交易服務訊息 and 系統公告; choosing "
        "系統公告 opens the window of the system notices, which Escape closes";
    const CTarget menuButton = MainFrame().Id(5078);
    const CTarget notices = Window("系統公告");
    r.steps = {ExpectUsable(menuButton), Click(menuButton), WaitWindow(kPopup),
               Picture("menu"), Press("Down"), Press("Down"), Press("Return"),
               ExpectGone(kPopup), WaitWindow(notices), Picture("notices"), Press("Escape"),
               ExpectGone(notices)};
    rows.push_back(r);
  }
}

void AddStartRequestFreshRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "SecondStartOpensTheRequestedPage";
    r.sight =
        "with the client logged in on its default page, starting the program again with the "
        "request x,tick,2317.TW, ends that second start at once and the running client shows the "
        "stock page (個股頁面) of 2317 in its main frame: the tick pane's reference price is 2317's, "
        "no longer the default page's 2330's";
    r.start = CStart::Fresh;
    r.steps = Steps({LoginSteps(),
                     {TickReferenceDrawn(), Picture("default"),
                      Beside("the program started again with x,tick,2317.TW,",
                             [](CClientRun& client, std::string* why) {
                               return client.RunSecondStart({"x,tick,2317.TW,"}, 30000, why);
                             }),
                      ExpectText(kActivePage, "個股頁面"),
                      // The reference price stays all day: it changes only with the symbol.
                      ExpectChanges(kTickReference, "default", "2317")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "StatusBarMenuShowsTheTradeServicesStartMessage";
    r.start = CStart::Fresh;
    r.sight =
        "before the trade login, 交易服務訊息 of the status bar's 訊息 menu says there is no "
        "message of the trade service; after it, the same item shows the broker's start message, "
        "its HTML page on a dark blue ground, in a window at the screen's top left corner, which "
        "its 關閉 button closes";
    const CTarget menuButton = MainFrame().Id(5078);
    // The message's window keeps the program's title.
    const CTarget dialog = Window("qozRuvo");
    const CTarget none = kProgramMessage.Text("目前沒有交易服務的訊息。");
    // The message's ground (the broker's settings give it) and the window's close button.
    const CColour ground{0x1B3A5C, 12};
    const std::vector<CStep> chooseItem = {Click(menuButton), WaitWindow(kPopup), Press("Down"),
                                           Press("Return"), ExpectGone(kPopup)};
    r.steps = Steps({LoginSteps(),
                     chooseItem,
                     {WaitWindow(kProgramMessage), ExpectUsable(none), Press("Return"),
                      ExpectGone(kProgramMessage)},
                     ToolbarTradeLogin(),
                     chooseItem,
                     {WaitWindow(dialog), ExpectHolds(Spot(dialog), ground, 20000),
                      Picture("start message"), Click(dialog.Id(2)), ExpectGone(dialog)}});
    rows.push_back(r);
  }
}
