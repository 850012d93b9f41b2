// The desktop rows of the start splash: a fresh client shows it while it starts, and it goes
// once the start is done.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kSplash = WindowOfClass("CSplashWnd");
// The start picture's dark blue band at its top (resource 98).
const CColour kSplashBand{0x143C96, 24};

}  // namespace

void AddSplashFreshRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "StartSplashShowsAndGoes";
    r.sight =
        "a client started anew shows the start splash, its picture with the blue band and the "
        "version text, while it starts; once the login is done the splash is gone and the "
        "program ends cleanly";
    r.start = CStart::Fresh;
    r.steps = Steps({{Within(WaitWindow(kSplash), 60000),
                      ExpectHolds(Spot(kSplash, 20, 20, -20, 100), kSplashBand, 2000),
                      Picture("splash")},
                     LoginSteps(),
                     {ExpectGone(kSplash)},
                     CloseAndConfirm(),
                     {ExpectCleanExit()}});
    rows.push_back(r);
  }
}
