// The desktop row of the tick pane's historical-day chart: put into the pane's selectable slot
// through the tick settings' rotation page, it shows a past day; its date button opens a month
// calendar, and a day picked there with the mouse is the day the chart then draws.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kHistDayLiveChart = MainFrame().Kind("CTickChartWnd");
const CTarget kHistDayChart = MainFrame().Kind("CHistTickChartWnd");
const CTarget kHistDayButton = MainFrame().Kind("CHistDateButton");
const CTarget kHistDayPicker = WindowOfClass("CHistDatePickerDlg");
const CTarget kHistDayMenu = WindowOfClass("QMenu");
const CTarget kHistDaySettings = Window("走勢設定");
const CTarget kHistDaySheetTabs = kHistDaySettings.Kind("CTabCtrl");
constexpr int kHistDayRotationTabX = 116;
constexpr int kHistDayRotationTabY = 10;
constexpr int kHistDayOfferedKinds = 1240;
constexpr int kHistDayChosenKinds = 1241;
// 歷史走勢 is the third kind from the end of the kinds on offer.
constexpr int kHistDayKindFromEnd = 2;
// The calendar: the arrow to the month before, and the cell of the third week's Wednesday
// (columns 40 pixels wide from Sunday, weeks 20 pixels high under a 40-pixel head).
constexpr int kHistDayPrevX = 12;
constexpr int kHistDayPrevY = 11;
constexpr int kHistDayCellX = 3 * 40 + 20;
constexpr int kHistDayCellY = 40 + 2 * 20 + 10;

// The title row after the date button (the date and the day's fields) and the chart under it.
const CSpot kHistDayTitle = Spot(kHistDayChart, 20, 0, -1, 16);
const CSpot kHistDaySeries = Spot(kHistDayChart, 0, 24, -1, -40);

std::vector<CStep> HistDayRotationPage() {
  return {ClickAt(kHistDayLiveChart, 120, 120, 3),
          WaitWindow(kHistDayMenu),
          Press("s"),
          ExpectGone(kHistDayMenu),
          WaitWindow(kHistDaySettings),
          ExpectUsable(kHistDaySettings.Text("確定")),
          ClickAt(kHistDaySheetTabs, kHistDayRotationTabX, kHistDayRotationTabY),
          ExpectUsable(kHistDaySettings.Id(kHistDayOfferedKinds))};
}

std::vector<CStep> ChooseHistDayChart() {
  std::vector<CStep> steps = HistDayRotationPage();
  steps.push_back(Click(kHistDaySettings.Id(kHistDayOfferedKinds)));
  steps.push_back(Press("End"));
  for (int i = 0; i < kHistDayKindFromEnd; ++i) steps.push_back(Press("Up"));
  steps.push_back(Click(kHistDaySettings.Text("->")));
  steps.push_back(Click(kHistDaySettings.Text("確定")));
  steps.push_back(ExpectGone(kHistDaySettings));
  return steps;
}

std::vector<CStep> TakeHistDayChartAway() {
  std::vector<CStep> steps = HistDayRotationPage();
  steps.push_back(ClickAt(kHistDaySettings.Id(kHistDayChosenKinds), 40, 8));
  steps.push_back(Click(kHistDaySettings.Text("<-")));
  steps.push_back(Click(kHistDaySettings.Text("確定")));
  steps.push_back(ExpectGone(kHistDaySettings));
  return steps;
}

}  // namespace

void AddHistDayRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "HistDayChartDrawsThePickedDay";
  r.sight =
      "with 歷史走勢 chosen on the tick settings' rotation page the tick pane shows the "
      "historical-day chart of the last trading day with its date button; a click on the button "
      "opens a month calendar, and picking a day of the month before with the mouse closes it "
      "and the chart draws that day: its title's date and its price and volume series change; "
      "taking the kind away shows the trade list again";
  // The chart draws its series below its title and fields only with the pages' whole height.
  r.steps = Steps({FirstPage(),
                   HideTradePane(),
                   ChooseHistDayChart(),
                   {WaitWindow(kHistDayChart), ExpectUsable(kHistDayButton), Picture("last day"),
                    Click(kHistDayButton), WaitWindow(kHistDayPicker),
                    ClickAt(kHistDayPicker, kHistDayPrevX, kHistDayPrevY),
                    ClickAt(kHistDayPicker, kHistDayCellX, kHistDayCellY),
                    ExpectGone(kHistDayPicker),
                    ExpectChanges(kHistDayTitle, "last day", "picked day"),
                    ExpectChanges(kHistDaySeries, "last day", "picked series")},
                   TakeHistDayChartAway(),
                   {ExpectGone(kHistDayChart), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)},
                   ShowTradePane()});
  rows.push_back(r);
}
