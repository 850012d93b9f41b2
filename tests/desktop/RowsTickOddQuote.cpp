// The desktop rows of the tick pane's odd-lot quote window: put into the pane's selectable slot
// through the tick settings' rotation page, it shows a stock's odd-lot picture mid-morning: the
// labelled table, the inner and outer shares and the odd-lot best five.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kOqChart = MainFrame().Kind("CTickChartWnd");
const CTarget kOqMenu = WindowOfClass("QMenu");
const CTarget kOqSettings = Window("走勢設定");
const CTarget kOqSheetTabs = kOqSettings.Kind("CTabCtrl");
// The general page's first layout picture: the selectable slot's child alone.
constexpr int kOqFirstLayout = 1103;
constexpr int kOqRotationTabX = 116;
constexpr int kOqRotationTabY = 10;
constexpr int kOqOffered = 1240;
constexpr int kOqChosen = 1241;
// 零股報價 (kind 31) is the ninth kind on offer: it is offered before 委買委賣表 (7).
constexpr int kOqKindFromTop = 8;

const CTarget kOqWindow = MainFrame().Kind("CTickOddQuoteWnd");
// The default scheme: labels (and the plain values) cyan, odd-lot prices above the odd-lot
// reference red and below it green, the quantities white.
const CColour kOqLabels{0x00E0E0, 8};
const CColour kOqRise{0xFF3030, 8};
const CColour kOqFall{0x00E800, 8};
const CColour kOqWhite{0xFFFFFF, 8};
// The upper table (ten rows), and the split row (內 green, 外 red) with the best five below it.
const CSpot kOqUpper = Spot(kOqWindow, 0, 0, -1, 150);
const CSpot kOqLower = Spot(kOqWindow, 0, 150, -1, -1);

std::vector<CStep> OqRotationPage() {
  return {ClickAt(kOqChart, 120, 120, 3),
          WaitWindow(kOqMenu),
          Press("s"),
          ExpectGone(kOqMenu),
          WaitWindow(kOqSettings),
          ExpectUsable(kOqSettings.Text("確定")),
          Click(kOqSettings.Id(kOqFirstLayout)),
          ClickAt(kOqSheetTabs, kOqRotationTabX, kOqRotationTabY),
          ExpectUsable(kOqSettings.Id(kOqOffered))};
}

std::vector<CStep> OqChooseKind() {
  std::vector<CStep> steps = OqRotationPage();
  steps.push_back(Click(kOqSettings.Id(kOqOffered)));
  steps.push_back(Press("Home"));
  for (int i = 0; i < kOqKindFromTop; ++i) steps.push_back(Press("Down"));
  steps.push_back(Click(kOqSettings.Text("->")));
  steps.push_back(ExpectUsable(kOqSettings.Id(kOqChosen)));
  steps.push_back(Click(kOqSettings.Text("確定")));
  steps.push_back(ExpectGone(kOqSettings));
  return steps;
}

}  // namespace

void AddTickOddQuoteFreshRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TickPaneShowsTheOddLotQuote";
  r.sight =
      "mid-morning (a market of its own from 10:30) with the first layout on the tick settings' "
      "general page and 零股報價 chosen on their rotation page the tick pane shows the odd-lot "
      "quote window of its stock alone: the twenty labelled odd-lot fields in the label colour with the odd-lot "
      "prices coloured against the odd-lot reference, the inner and outer shares with their "
      "bar, and the odd-lot best five, its quantities in white and its bid and ask prices in "
      "the rise and fall colours; the program then ends cleanly";
  r.start = CStart::Fresh;
  r.market.startTime = "103000";
  r.market.speed = "1";
  r.steps = Steps({LoginSteps(),
                   FirstPage(),
                   OqChooseKind(),
                   {WaitWindow(kOqWindow), ExpectGone(kTickTrades),
                    ExpectGone(kOqChart), ExpectHolds(kOqUpper, kOqLabels, 300),
                    ExpectHolds(kOqLower, kOqWhite, 60),
                    ExpectHolds(kOqLower, kOqRise, 20), ExpectHolds(kOqLower, kOqFall, 20),
                    Picture("odd-lot quote")},
                   CloseAndConfirm(),
                   {ExpectCleanExit()}});
  rows.push_back(r);
}
