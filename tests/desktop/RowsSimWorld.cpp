// The desktop rows of what the simulated market serves the tick pane's windows: the group strip
// under the pane's title (the industry and concept groups of 2330.TW), and the FE futures
// contract TXF00.FE typed into the symbol box, whose pre-market simulated matches the
// pre-market simulation window lists and charts and whose derived orders the derived orders
// window shows.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kSwChart = MainFrame().Kind("CTickChartWnd");
const CTarget kSwMenu = WindowOfClass("QMenu");
const CTarget kSwSettings = Window("走勢設定");
const CTarget kSwSheetTabs = kSwSettings.Kind("CTabCtrl");
constexpr int kSwRotationTabX = 116;
constexpr int kSwRotationTabY = 10;
constexpr int kSwOffered = 1240;
// From the end of the kinds on offer: 試撮 (41) six above the last, 衍生委託 (28) twenty-five
// (the later kinds 48 to 59 and 38 to 40 between).
constexpr int kSwPmsFromEnd = 6;
constexpr int kSwDerivedFromEnd = 25;
constexpr char kSwFESymbol[] = "TXF00.FE";
// The general page's first layout picture: the chosen kind alone in the pane.
constexpr int kSwFirstLayout = 1103;

// The pane's title band and the group strip under it (its frame from 28 to 53, measured on a
// picture of a run); the strip's menu button at its left, then the first entry.
const CTarget kSwPane = MainFrame().Kind("CTickPaneWnd");
const CSpot kSwStrip = Spot(kSwPane, 0, 14, 420, 60);
const CSpot kSwFirstEntry = Spot(kSwPane, 22, 30, 86, 50);
const CTarget kSwGroupButton = MainFrame().Kind("Button").Id(8987);
// The strip's entries in the pane's smaller text font, in the strip's text colour (slot 21 of
// the default scheme): the first is the industry of 2330.TW.
const CColour kSwStripGrey{0xC0C0C0, 8};
const CDrawnText kSwIndustry{"半導體業", "新細明體", -13};

// The pre-market simulation window: its list (time, bid, ask, price, volume) and its chart, the
// list and chart buttons above them.
const CTarget kSwPms = MainFrame().Kind("CTickPreMarketSimWnd");
const CTarget kSwPmsList = MainFrame().Kind("CTickPMSTSWnd");
const CTarget kSwPmsChart = MainFrame().Kind("CTickPMSChartWnd");
const CTarget kSwPmsListButton = MainFrame().Kind("CQOTwoStateBtn").Id(1101);
const CTarget kSwPmsChartButton = MainFrame().Kind("CQOTwoStateBtn").Id(1102);
// The list's rows: the times and volumes in white, the prices against the reference in red or
// green; the chart's time axis along its bottom (slot 74), labelled every five minutes.
const CSpot kSwPmsListRows = Spot(kSwPmsList, 0, 20, -20, -1);
const CColour kSwWhite{0xFFFFFF, 8};
const CSpot kSwPmsTimeAxis = Spot(kSwPmsChart, 0, -24, -1, -1);
const CColour kSwAxisText{0x00E0E0, 24};

// The derived orders window: the header row and the value row under it.
const CTarget kSwDerived = MainFrame().Kind("CTickDerivedOrdersWnd");
const CSpot kSwDerivedValues = Spot(kSwDerived, 0, 0, -1, -1);
// The prices below the reference (green, slot 29 of the default scheme); the contract trades
// below its reference on the suite's day.
const CColour kSwPriceColour{0x00FF00, 40};

std::vector<CStep> SwOpenSettings() {
  return {ClickAt(kSwChart, 120, 120, 3),
          WaitWindow(kSwMenu),
          Press("s"),
          ExpectGone(kSwMenu),
          WaitWindow(kSwSettings),
          ExpectUsable(kSwSettings.Text("確定"))};
}

// A kind on the rotation page; with the first layout on the general page the kind fills the
// pane alone.
std::vector<CStep> SwChooseKind(int nFromEnd, bool bAlone = false) {
  std::vector<CStep> steps = SwOpenSettings();
  if (bAlone) steps.push_back(Click(kSwSettings.Id(kSwFirstLayout)));
  steps.push_back(ClickAt(kSwSheetTabs, kSwRotationTabX, kSwRotationTabY));
  steps.push_back(ExpectUsable(kSwSettings.Id(kSwOffered)));
  steps.push_back(Click(kSwSettings.Id(kSwOffered)));
  steps.push_back(Press("End"));
  for (int i = 0; i < nFromEnd; ++i) steps.push_back(Press("Up"));
  steps.push_back(Click(kSwSettings.Text("->")));
  steps.push_back(Click(kSwSettings.Text("確定")));
  steps.push_back(ExpectGone(kSwSettings));
  return steps;
}

}  // namespace

void AddSimWorldRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickPaneGroupStripShowsTheSymbolsGroups";
    r.sight =
        "顯示群組資訊 ticked in the tick settings puts a strip under the tick pane's title with "
        "the groups of 2330.TW, 半導體業 first; the strip's button opens the menu of every "
        "group entry, Escape closes it";
    r.start = CStart::Fresh;
    r.steps = Steps({LoginSteps(),
                     FirstPage(),
                     {TickReferenceDrawn(), Picture("no strip")},
                     SwOpenSettings(),
                     {Click(kSwSettings.Text("顯示群組資訊")), Click(kSwSettings.Text("確定")),
                      ExpectGone(kSwSettings), ExpectUsable(kSwGroupButton),
                      ExpectChanges(kSwStrip, "no strip", "strip"),
                      ExpectDrawnText(kSwFirstEntry, kSwStripGrey, kSwIndustry),
                      Click(kSwGroupButton), WaitWindow(kSwMenu),
                      ExpectHolds(Spot(kSwMenu), EnabledText(), 200), Press("Escape"),
                      ExpectGone(kSwMenu)},
                     CloseAndConfirm(),
                     {ExpectCleanExit()}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "PreMarketWindowListsAndChartsTheSimulatedMatches";
    r.sight =
        "with the first layout and 試撮 chosen in the tick settings and TXF00.FE typed into the "
        "symbol box, the pre-market simulation window fills the pane with its list and chart "
        "buttons and lists the contract's simulated matches of 08:30 to 08:45; the chart button "
        "shows their chart over 08:30 to 08:45 in its place";
    r.start = CStart::Fresh;
    r.steps = Steps({LoginSteps(),
                     FirstPage(),
                     SwChooseKind(kSwPmsFromEnd, true),
                     {WaitWindow(kSwPms)},
                     EnterSymbol(kSwFESymbol),
                     {ExpectUsable(kSwPmsListButton), ExpectUsable(kSwPmsChartButton),
                      WaitWindow(kSwPmsList), ExpectHolds(kSwPmsListRows, kSwWhite, 1500),
                      Picture("list"), Click(kSwPmsChartButton), WaitWindow(kSwPmsChart),
                      ExpectGone(kSwPmsList), ExpectHolds(kSwPmsTimeAxis, kSwAxisText, 40),
                      ExpectChanges(Spot(kSwPms), "list", "chart")},
                     CloseAndConfirm(),
                     {ExpectCleanExit()}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "DerivedOrdersWindowShowsTheDerivedBidAndAsk";
    r.sight =
        "with TXF00.FE typed into the symbol box and 衍生委託 chosen on the tick settings' "
        "rotation page, the derived orders window shows its header and a row with the derived "
        "bid's and ask's volumes in white and their prices coloured against the reference; the "
        "row follows the market";
    r.start = CStart::Fresh;
    r.steps = Steps({LoginSteps(),
                     FirstPage(),
                     EnterSymbol(kSwFESymbol),
                     SwChooseKind(kSwDerivedFromEnd),
                     {WaitWindow(kSwDerived), ExpectHolds(kSwDerivedValues, kSwWhite, 40),
                      ExpectHolds(kSwDerivedValues, kSwPriceColour, 40), Picture("orders"),
                      Within(ExpectChanges(kSwDerivedValues, "orders", "orders later"), 60000)},
                     CloseAndConfirm(),
                     {ExpectCleanExit()}});
    rows.push_back(r);
  }
}
