// The desktop rows of the chart panes' names and windows: the dual-symbol chart's names handed
// to the page, the bid/ask detail table's posted-quote board, and the crosshair on the tick
// pane's historical-day chart.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kCp2DuelChart = MainFrame().Kind("CDuelChartWnd");
const CTarget kCp2CompareButton = MainFrame().Kind("CQOIconButton").Id(5015);
const CTarget kCp2SymbolSearch = Window("商品搜尋");
constexpr int kCp2SymbolSearchList = 1002;
// The dual chart's two title lines: the pane's symbol above, the compare symbol below, each
// name starting at the line's left end.
constexpr int kCp2NameX = 12;
constexpr int kCp2PrimaryNameY = 10;
constexpr int kCp2CompareNameY = 30;

// The chart menu's 圖形種類 (its letter T) on its nth entry: K線, 收盤線, 美國線, 點數圖,
// 雙商品比較, ...
std::vector<CStep> Cp2ChartType(const CTarget& chart, int nth) {
  std::vector<CStep> steps = {ClickAt(chart, 300, 120, 3), Press("t")};
  for (int i = 0; i < nth; ++i) steps.push_back(Press("Down"));
  steps.push_back(Press("Return"));
  return steps;
}

// The tick pane's bid/ask detail table (委買委賣表, the tenth kind on offer on the tick
// settings' rotation page) and the dealers' cards (colour slots 124 and 125 of the dark scheme).
const CTarget kCp2TickChart = MainFrame().Kind("CTickChartWnd");
const CTarget kCp2PaneMenu = WindowOfClass("QMenu");
const CTarget kCp2Settings = Window("走勢設定");
const CTarget kCp2SheetTabs = kCp2Settings.Kind("CTabCtrl");
const CTarget kCp2BATable = MainFrame().Kind("CTickBATableWnd");
constexpr int kCp2RotationTabX = 116;
constexpr int kCp2RotationTabY = 10;
constexpr int kCp2OfferedKinds = 1240;
constexpr int kCp2TableKindRow = 9;
const CColour kCp2DealerCard{0x000060, 8};

std::vector<CStep> Cp2ChooseBATable() {
  std::vector<CStep> steps = {ClickAt(kCp2TickChart, 120, 120, 3),
                              WaitWindow(kCp2PaneMenu),
                              Press("s"),
                              ExpectGone(kCp2PaneMenu),
                              WaitWindow(kCp2Settings),
                              ExpectUsable(kCp2Settings.Text("確定")),
                              ClickAt(kCp2SheetTabs, kCp2RotationTabX, kCp2RotationTabY),
                              ExpectUsable(kCp2Settings.Id(kCp2OfferedKinds)),
                              Click(kCp2Settings.Id(kCp2OfferedKinds)),
                              Press("Home")};
  for (int i = 0; i < kCp2TableKindRow; ++i) steps.push_back(Press("Down"));
  steps.push_back(Click(kCp2Settings.Text("->")));
  steps.push_back(Click(kCp2Settings.Text("確定")));
  steps.push_back(ExpectGone(kCp2Settings));
  return steps;
}

// The tick pane's historical-day chart (歷史走勢, the third kind from the end on offer), put in
// and taken out of the pane's selectable slot, and the crosshair's floating value window.
const CTarget kCp2HistChart = MainFrame().Kind("CHistTickChartWnd");
const CTarget kCp2Inspect = WindowOfClass("CInspectFrame");
constexpr int kCp2ChosenKinds = 1241;
constexpr int kCp2HistKindFromEnd = 2;
const CColour kCp2InspectText{0xc0c0c0, 60};
// The tick pane frame's zoom button (the second pane frame of the default page): the chart's
// slot at the pane's foot is too low for its price area until the pane has the whole page.
const CTarget kCp2TickZoom = MainFrame().Kind("CQOTwoStateBtn").Id(6129).Nth(1);
const CTarget kCp2Zoomed = MainFrame().Kind("CQOTwoStateBtn").Id(6129);
// Two places on the chart's price area under the title row (the day's trades fill the width).
constexpr int kCp2HistEarlyX = 120;
constexpr int kCp2HistLateX = 220;
constexpr int kCp2HistPriceY = 80;

std::vector<CStep> Cp2RotationPage() {
  return {ClickAt(kCp2TickChart, 120, 120, 3),
          WaitWindow(kCp2PaneMenu),
          Press("s"),
          ExpectGone(kCp2PaneMenu),
          WaitWindow(kCp2Settings),
          ExpectUsable(kCp2Settings.Text("確定")),
          ClickAt(kCp2SheetTabs, kCp2RotationTabX, kCp2RotationTabY),
          ExpectUsable(kCp2Settings.Id(kCp2OfferedKinds))};
}

std::vector<CStep> Cp2ChooseHistChart() {
  std::vector<CStep> steps = Cp2RotationPage();
  steps.push_back(Click(kCp2Settings.Id(kCp2OfferedKinds)));
  steps.push_back(Press("End"));
  for (int i = 0; i < kCp2HistKindFromEnd; ++i) steps.push_back(Press("Up"));
  steps.push_back(Click(kCp2Settings.Text("->")));
  steps.push_back(Click(kCp2Settings.Text("確定")));
  steps.push_back(ExpectGone(kCp2Settings));
  return steps;
}

std::vector<CStep> Cp2TakeHistChartAway() {
  std::vector<CStep> steps = Cp2RotationPage();
  steps.push_back(ClickAt(kCp2Settings.Id(kCp2ChosenKinds), 40, 8));
  steps.push_back(Click(kCp2Settings.Text("<-")));
  steps.push_back(Click(kCp2Settings.Text("確定")));
  steps.push_back(ExpectGone(kCp2Settings));
  return steps;
}

}  // namespace

void AddChartPanes2FreshRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "BidAskTableShowsThePostedQuoteBoard";
    r.sight =
        "with the bid/ask detail table chosen on the tick settings' rotation page, the posted-"
        "quote bond A16101.TW typed into the symbol box shows its board: a header line with both "
        "sides' totals and the dealers' cards in two columns (buying and selling), each with the "
        "dealer's name, price and lots, on the cards' alternating backgrounds";
    r.start = CStart::Fresh;
    r.market.startTime = "103000";
    r.market.speed = "10";
    r.steps = Steps({LoginSteps(),
                     FirstPage(),
                     Cp2ChooseBATable(),
                     {WaitWindow(kCp2BATable), Picture("stock table")},
                     EnterSymbol("A16101.TW"),
                     {WaitWindow(kCp2BATable),
                      ExpectHolds(Spot(kCp2BATable), kCp2DealerCard, 400),
                      ExpectChanges(Spot(kCp2BATable), "stock table", "posted board")}});
    rows.push_back(r);
  }
}

void AddChartPanes2Rows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "KLineDualSymbolNamesReachThePage";
    r.sight =
        "with 2317 as the dual-symbol chart's compare symbol, a click on its name in the second "
        "title line shows 2317 in the page's tick pane (another reference price), and a click on "
        "the pane's own symbol's name in the first line brings the tick pane back to it";
    const CSpot list = Spot(kCp2SymbolSearch.Id(kCp2SymbolSearchList));
    r.steps = Steps({ShowKLine(),
                     {TickReferenceDrawn(), Picture("own symbol")},
                     Cp2ChartType(kKLineChart, 4),
                     {ExpectUsable(kCp2DuelChart),
                      Click(kCp2CompareButton),
                      WaitWindow(kCp2SymbolSearch),
                      Picture("nothing typed"),
                      Type("2317"),
                      ExpectChanges(list, "nothing typed", "listed"),
                      Press("Return"),
                      ExpectGone(kCp2SymbolSearch),
                      ClickAt(kCp2DuelChart, kCp2NameX, kCp2CompareNameY),
                      ExpectChanges(kTickReference, "own symbol", "compare symbol"),
                      ClickAt(kCp2DuelChart, kCp2NameX, kCp2PrimaryNameY),
                      TickReferenceAsIn("own symbol")},
                     Cp2ChartType(kCp2DuelChart, 0),
                     {ExpectUsable(kKLineChart)},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "HistDayChartCrosshairShowsTheDaysTrades";
    r.sight =
        "with 歷史走勢 chosen on the tick settings' rotation page and the tick pane zoomed to the "
        "whole page, the historical-day chart of the last trading day draws the day's price line; a double click on its "
        "price area switches the crosshair on; a click there puts it on "
        "that day's trade and the small value window lists it; a click further right changes "
        "the values; a double click switches the crosshair off and the window goes";
    r.steps = Steps({FirstPage(),
                     HideTradePane(),
                     Cp2ChooseHistChart(),
                     // A day picked by an earlier row stays; another symbol and back brings the
                     // last trading day, which has trades.
                     EnterSymbol("2317"),
                     EnterSymbol("2330"),
                     // The clicks wait for the zoomed layout: sent at once, they landed on the
                     // chart's place in the page before it grew.
                     {WaitWindow(kCp2HistChart), MarkPlace(kCp2HistChart, "in the page"),
                      Click(kCp2TickZoom), ExpectResized(kCp2HistChart, "in the page", 1, 1),
                      Picture("zoomed"),
                      DoubleClickAt(kCp2HistChart, kCp2HistEarlyX, kCp2HistPriceY),
                      ExpectGone(kProgramMessage),
                      ClickAt(kCp2HistChart, kCp2HistEarlyX, kCp2HistPriceY),
                      WaitWindow(kCp2Inspect),
                      ExpectHolds(Spot(kCp2Inspect), kCp2InspectText, 40),
                      Picture("early"),
                      ClickAt(kCp2HistChart, kCp2HistLateX, kCp2HistPriceY),
                      ExpectChanges(Spot(kCp2Inspect), "early", "late"),
                      DoubleClickAt(kCp2HistChart, kCp2HistLateX, kCp2HistPriceY),
                      ExpectGone(kCp2Inspect), Click(kCp2Zoomed),
                      // The other panes' buttons show once the page is laid out again; a click
                      // before that lands where the zoomed pane stood.
                      WaitWindow(kCp2TickZoom)},
                     Cp2TakeHistChartAway(),
                     {ExpectGone(kCp2HistChart), WaitWindow(kTickTrades)},
                     ShowTradePane()});
    rows.push_back(r);
  }
}
