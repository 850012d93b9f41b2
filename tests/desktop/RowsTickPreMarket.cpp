// The desktop row of the tick pane's pre-market simulation window: put into the pane's
// selectable slot through the tick settings' rotation page (試撮), it takes the trade list's
// place; the simulated market's symbols have no pre-market simulation (a futures exchange's
// contracts of its own kinds), so it shows its notice, without the list and chart buttons.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kPmsChart = MainFrame().Kind("CTickChartWnd");
const CTarget kPmsMenu = WindowOfClass("QMenu");
const CTarget kPmsSettings = Window("走勢設定");
const CTarget kPmsSheetTabs = kPmsSettings.Kind("CTabCtrl");
constexpr int kPmsRotationTabX = 116;
constexpr int kPmsRotationTabY = 10;
constexpr int kPmsOffered = 1240;
constexpr int kPmsChosen = 1241;
// From the end of the kinds on offer: 零股明細 (47) is the last, 試撮 (41) six above it.
constexpr int kPmsKindFromEnd = 6;

const CTarget kPmsWindow = MainFrame().Kind("CTickPreMarketSimWnd");
// The notice in the window's middle, in the notice colour of the default scheme.
const CSpot kPmsWhole = Spot(kPmsWindow, 0, 0, -1, -1);
const CColour kPmsNoticeGrey{0xC0C0C0, 8};
const CDrawnText kPmsNotice{"試撮 不適用於此版面", "新細明體", -14};

std::vector<CStep> PmsRotationPage() {
  return {ClickAt(kPmsChart, 120, 120, 3),
          WaitWindow(kPmsMenu),
          Press("s"),
          ExpectGone(kPmsMenu),
          WaitWindow(kPmsSettings),
          ExpectUsable(kPmsSettings.Text("確定")),
          ClickAt(kPmsSheetTabs, kPmsRotationTabX, kPmsRotationTabY),
          ExpectUsable(kPmsSettings.Id(kPmsOffered))};
}

std::vector<CStep> PmsChooseKind() {
  std::vector<CStep> steps = PmsRotationPage();
  steps.push_back(Click(kPmsSettings.Id(kPmsOffered)));
  steps.push_back(Press("End"));
  for (int i = 0; i < kPmsKindFromEnd; ++i) steps.push_back(Press("Up"));
  steps.push_back(Click(kPmsSettings.Text("->")));
  steps.push_back(Click(kPmsSettings.Text("確定")));
  steps.push_back(ExpectGone(kPmsSettings));
  return steps;
}

std::vector<CStep> PmsTakeKindAway() {
  std::vector<CStep> steps = PmsRotationPage();
  steps.push_back(ClickAt(kPmsSettings.Id(kPmsChosen), 40, 8));
  steps.push_back(Click(kPmsSettings.Text("<-")));
  steps.push_back(Click(kPmsSettings.Text("確定")));
  steps.push_back(ExpectGone(kPmsSettings));
  return steps;
}

}  // namespace

void AddTickPreMarketRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TickPaneShowsThePreMarketSimulationNotice";
  r.sight =
      "with 試撮 chosen on the tick settings' rotation page the tick pane shows the pre-market "
      "simulation window in place of the trade list; the page's stock has no pre-market "
      "simulation, so the window says 試撮 不適用於此版面 in its middle and offers no list or "
      "chart button; taking the kind away shows the trade list again";
  r.steps = Steps({FirstPage(),
                   PmsChooseKind(),
                   {WaitWindow(kPmsWindow), ExpectDrawnText(kPmsWhole, kPmsNoticeGrey, kPmsNotice),
                    Picture("notice")},
                   PmsTakeKindAway(),
                   {ExpectGone(kPmsWindow), WaitWindow(kTickTrades)}});
  rows.push_back(r);
}
