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
// The pages' area above the bar, where the trade pane stands docked at rest.
const CSpot kAboveBar = Spot(MainFrame(), 0, -260, -1, -60);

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
}
