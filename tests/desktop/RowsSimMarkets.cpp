// The desktop rows of the simulated market's money-market and emerging-stock symbols: the
// money-market page's deal chart draws the deals of SIRQ.TW (its rate line and volume bars), the
// time-and-sales module page of SIRQ.TW lists its deals, and the tick pane's bid/ask detail table
// shows the dealer boards of the emerging stock 7610.TW.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

constexpr int kSimMktQuoteMenuX = 258;  // 報價 on the easy toolbar
constexpr int kSimMktMenuY = 16;
constexpr int kSimMktChequeItem = 6;    // 貨幣市場成交利率, after the separator
constexpr int kSimMktTsModuleItem = 5;  // 成交明細模組, after the four pages
const CTarget kSimMktMenuPopup = WindowOfClass("CXTPPopupBar");
const CTarget kSimMktDealChart = MainFrame().Kind("CTickChartChequeRateModuleWnd");
const CTarget kSimMktTsView = MainFrame().Kind("CTickTSBaseModuleWnd");
const CTarget kSimMktTsList = MainFrame().Kind("CTickTSModuleWnd");
// The dark scheme: the deal chart's volume bars (slot 75); the module list's rows of deals
// (slot 385, the first, third, ... row). The chart's price area (client rows from under the
// title band to above the volume area, clear of the scale labels) holds the rate line.
const CColour kSimMktVolumeBars{0xFF8000, 8};
const CSpot kSimMktRateArea = Spot(kSimMktDealChart, 90, 120, -90, -260);
const CColour kSimMktDealRow{0x14141C, 4};

// The tick pane's bid/ask detail table (委買委賣表, the tenth kind on offer on the tick
// settings' rotation page) and the dealers' cards (colour slots 124 and 125 of the dark scheme).
const CTarget kSimMktChart = MainFrame().Kind("CTickChartWnd");
const CTarget kSimMktPaneMenu = WindowOfClass("QMenu");
const CTarget kSimMktSettings = Window("走勢設定");
const CTarget kSimMktSheetTabs = kSimMktSettings.Kind("CTabCtrl");
const CTarget kSimMktBATable = MainFrame().Kind("CTickBATableWnd");
constexpr int kSimMktRotationTabX = 116;
constexpr int kSimMktRotationTabY = 10;
constexpr int kSimMktOfferedKinds = 1240;
constexpr int kSimMktTableKindRow = 9;
const CColour kSimMktDealerCard{0x000060, 8};

std::vector<CStep> SimMktChooseBATable() {
  std::vector<CStep> steps = {ClickAt(kSimMktChart, 120, 120, 3),
                              WaitWindow(kSimMktPaneMenu),
                              Press("s"),
                              ExpectGone(kSimMktPaneMenu),
                              WaitWindow(kSimMktSettings),
                              ExpectUsable(kSimMktSettings.Text("確定")),
                              ClickAt(kSimMktSheetTabs, kSimMktRotationTabX, kSimMktRotationTabY),
                              ExpectUsable(kSimMktSettings.Id(kSimMktOfferedKinds)),
                              Click(kSimMktSettings.Id(kSimMktOfferedKinds)),
                              Press("Home")};
  for (int i = 0; i < kSimMktTableKindRow; ++i) steps.push_back(Press("Down"));
  steps.push_back(Click(kSimMktSettings.Text("->")));
  steps.push_back(Click(kSimMktSettings.Text("確定")));
  steps.push_back(ExpectGone(kSimMktSettings));
  return steps;
}

std::vector<CStep> SimMktQuoteItem(int nth) {
  std::vector<CStep> steps = {ClickAt(MainFrame(), kSimMktQuoteMenuX, kSimMktMenuY),
                              WaitWindow(kSimMktMenuPopup)};
  for (int i = 0; i < nth; ++i) steps.push_back(Press("Down"));
  steps.push_back(Press("Return"));
  steps.push_back(ExpectGone(kSimMktMenuPopup));
  return steps;
}

}  // namespace

void AddSimMarketRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "MoneyMarketPageDrawsTheDealsOfTheDay";
    r.sight =
        "報價 > 貨幣市場成交利率 opens the money-market page on SIRQ.TW, whose deals the "
        "simulated market reports through the morning: the chart under the filter form draws "
        "the minutes' volume bars in orange and the volume-weighted rate line, which grows as "
        "more deals come in, the bars staying; 台股報價 brings the default page back";
    r.start = CStart::Fresh;
    // Late in the morning, so the day holds some hundred and fifty deals, and an hour before the
    // money market closes (six minutes of real time), so a slow row still sees deals come.
    r.market.startTime = "110000";
    r.market.speed = "10";
    r.steps = Steps({LoginSteps(),
                     SimMktQuoteItem(kSimMktChequeItem),
                     {WaitWindow(kSimMktDealChart),
                      // The day's deals come as one answer, later than the rates on a busy
                      // machine.
                      Within(ExpectHolds(Spot(kSimMktDealChart), kSimMktVolumeBars, 30), 60000),
                      Picture("deal chart"),
                      Within(ExpectChanges(kSimMktRateArea, "deal chart", "more deals"), 60000),
                      // The deals that came since keep their bars.
                      ExpectHolds(Spot(kSimMktDealChart), kSimMktVolumeBars, 30)},
                     SimMktQuoteItem(1),
                     {WaitWindow(kTickTrades)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TimeAndSalesModuleListsTheDealsOfSIRQ";
    r.sight =
        "with SIRQ.TW in the symbol box, 報價 > 成交明細模組 opens the time-and-sales module page "
        "of the deal feed: the module's list below the filter panel holds the day's deals, rows "
        "on alternating backgrounds with their times, classes, sub-classes, terms, amounts (in "
        "millions) and rates; 台股報價 brings the quote page back";
    r.start = CStart::Fresh;
    r.market.startTime = "103000";
    r.market.speed = "10";
    r.steps = Steps({LoginSteps(),
                     EnterSymbol("SIRQ.TW"),
                     SimMktQuoteItem(kSimMktTsModuleItem),
                     {WaitWindow(kSimMktTsView), ExpectUsable(kSimMktTsList),
                      ExpectHolds(Spot(kSimMktTsList, 0, 30, -1, -1), kSimMktDealRow, 400),
                      Picture("deals")},
                     SimMktQuoteItem(1),
                     {ExpectGone(kSimMktTsView)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "BidAskTableShowsTheEmergingStocksDealerBoards";
    r.sight =
        "with the bid/ask detail table chosen on the tick settings' rotation page, the emerging "
        "stock 7610.TW typed into the symbol box shows its dealer boards: the dealers' cards in "
        "two columns (buying and selling), each with the dealer's code, its lots and price, on "
        "the cards' alternating backgrounds; the boards change as the stock trades";
    r.start = CStart::Fresh;
    r.market.startTime = "103000";
    // An emerging stock's boards change every few simulated minutes: a brisker market than the
    // suite's shows the change within seconds.
    r.market.speed = "30";
    r.steps = Steps({LoginSteps(),
                     FirstPage(),
                     SimMktChooseBATable(),
                     {WaitWindow(kSimMktBATable), Picture("stock table")},
                     EnterSymbol("7610.TW"),
                     {WaitWindow(kSimMktBATable),
                      ExpectHolds(Spot(kSimMktBATable), kSimMktDealerCard, 400),
                      ExpectChanges(Spot(kSimMktBATable), "stock table", "dealers"),
                      Within(ExpectChanges(Spot(kSimMktBATable), "dealers", "dealers later"),
                             60000)}});
    rows.push_back(r);
  }
}
