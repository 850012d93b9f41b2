// The desktop rows of the intraday chart's module pages: the money-market rate page (報價 >
// 貨幣市場成交利率) with its filter form over the deal chart, and the two rate term pages
// (票券利率走勢, 貨幣市場利率) whose header buttons switch the chart among five terms.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The 報價 menu's drop-down arrow on the easy toolbar (main-frame client point of a run).
constexpr int kModuleMenuY = 16;
constexpr int kModuleQuoteMenuX = 258;
// The module items after 港股報價, 成交明細模組 and the separator, counted with the Down key.
constexpr int kModuleChequeItem = 6;
constexpr int kModuleSymbolRateItem = 7;
constexpr int kModuleAccRateItem = 8;
const CTarget kModuleMenuPopup = WindowOfClass("CXTPPopupBar");

const CTarget kModuleFilter = MainFrame().Kind("CTickChartChequeRateHtmlWnd");
const CTarget& kModuleDealChart = kDealChart;
const CTarget kModuleApply = MainFrame().Id(3301);
const CTarget kModuleClassThree = MainFrame().Id(3312);
const CTarget kModuleSymbolRateChart = MainFrame().Kind("CTickChartChequeSymbolRateModuleWnd");
const CTarget kModuleAccRateChart = MainFrame().Kind("CTickChartChequeAccRateModuleWnd");
const CTarget kModuleSymbolRateHeader = MainFrame().Id(3203);
const CTarget kModuleSymbolRateThird = MainFrame().Id(3205);
const CTarget kModuleAccRateFirst = MainFrame().Id(11036);
const CTarget kModuleAccRateFourth = MainFrame().Id(11039);

// The main frame's floating window of the crosshair's values and the cursor's time popup.
const CTarget kModuleInspect = WindowOfClass("CInspectFrame");
const CColour kModuleInspectText{0xc0c0c0, 60};
const CTarget kModuleCursorPopup = MainFrame().Kind("CToolYValueWnd");
// A point of the deal chart's volume area (its data starts at x 82), one on its first minute
// (09:00 at x 82, the next at 90) and one right of its newest; the row waits until the market
// has run past 09:03 (x 106), so the newest minute is not the first.
constexpr int kModuleChartX = 300;
constexpr int kModuleChartY = -100;
constexpr int kModuleChartFirstX = 84;
constexpr int kModuleChartRightX = -20;
constexpr int kModuleTradedX = 106;
// The window's rows stand inside its own frame: an edge strip of 4 pixels all round and the
// caption band (15 pixels) under the top one.
constexpr int kModuleRowsX = 4;
constexpr int kModuleRowsY = 4 + 15;
// The crosshair window's time row (時間 and the minute, white), between the name row above and
// the rate row below (measured on a picture of a run).
const CSpot kModuleInspectTime = Spot(kModuleInspect, kModuleRowsX + 40, kModuleRowsY + 26,
                                      -kModuleRowsX - 1, kModuleRowsY + 46);
// Its rows of the minute's amount (分量) and the day's total up to it (總量), the last two, in
// white: each caption left of x 46 and its figure right of it, clear of the window's light right
// border.
const CColour kModuleInspectWhite{0xFFFFFF, 40};
const CSpot kModuleVolumeCaption =
    Spot(kModuleInspect, kModuleRowsX, kModuleRowsY + 120, kModuleRowsX + 46, kModuleRowsY + 141);
const CSpot kModuleVolumeValue = Spot(kModuleInspect, kModuleRowsX + 46, kModuleRowsY + 120,
                                      -kModuleRowsX - 8, kModuleRowsY + 141);
const CSpot kModuleTotalCaption =
    Spot(kModuleInspect, kModuleRowsX, kModuleRowsY + 142, kModuleRowsX + 46, kModuleRowsY + 164);
const CSpot kModuleTotalValue = Spot(kModuleInspect, kModuleRowsX + 46, kModuleRowsY + 142,
                                     -kModuleRowsX - 8, kModuleRowsY + 164);
// The window's font, and the figure the two rows showed while the amounts went unscaled.
constexpr const char* kModuleInspectFace = "新細明體";
constexpr int kModuleInspectHeight = -15;
const CDrawnText kModuleVolumeTitle{"分量", kModuleInspectFace, kModuleInspectHeight};
const CDrawnText kModuleTotalTitle{"總量", kModuleInspectFace, kModuleInspectHeight};
const CDrawnText kModuleNoAmount{"0", kModuleInspectFace, kModuleInspectHeight};

// The crosshair window's amount rows read a figure: their captions, and beside them no "0".
std::vector<CStep> ModuleAmountsShown() {
  return {ExpectDrawnText(kModuleVolumeCaption, kModuleInspectWhite, kModuleVolumeTitle),
          ExpectOtherText(kModuleVolumeValue, kModuleInspectWhite, kModuleNoAmount),
          ExpectDrawnText(kModuleTotalCaption, kModuleInspectWhite, kModuleTotalTitle),
          ExpectOtherText(kModuleTotalValue, kModuleInspectWhite, kModuleNoAmount)};
}

std::vector<CStep> ModuleMenuItem(int nth) {
  std::vector<CStep> steps = {ClickAt(MainFrame(), kModuleQuoteMenuX, kModuleMenuY),
                              WaitWindow(kModuleMenuPopup)};
  for (int i = 0; i < nth; ++i) steps.push_back(Press("Down"));
  steps.push_back(Press("Return"));
  steps.push_back(ExpectGone(kModuleMenuPopup));
  return steps;
}

// 台股報價 brings the default page back.
std::vector<CStep> ModuleBackToDefault() {
  std::vector<CStep> steps = ModuleMenuItem(1);
  steps.push_back(ExpectText(kActivePage, "台股報價"));
  steps.push_back(WaitWindow(kTickTrades));
  return steps;
}

}  // namespace

void AddTickModuleRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "MoneyMarketPageShowsItsFilterOverTheDealChart";
    r.sight =
        "報價 > 貨幣市場成交利率 opens the money-market page under the item's title "
        "貨幣市場成交利率走勢: the filter "
        "form on the top third (terms, classes, sub-classes, 套用) over the deal chart with its "
        "caption band; a class unchecked and 套用 pressed keep both usable; 台股報價 brings the "
        "default page back";
    r.steps =
        Steps({FirstPage(),
               ModuleMenuItem(kModuleChequeItem),
               {WaitWindow(kModuleFilter), ExpectText(kActivePage, "貨幣市場成交利率走勢"),
                ExpectUsable(kModuleApply), ExpectUsable(kModuleClassThree),
                WaitWindow(kModuleDealChart), Picture("all classes"), Click(kModuleClassThree),
                ExpectChanges(Spot(kModuleFilter), "all classes", "class 3 off"),
                Click(kModuleApply), ExpectUsable(kModuleDealChart), ExpectUsable(kModuleApply)},
               ModuleBackToDefault()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "MoneyMarketCrosshairReadsTheNewestMinute";
    r.sight =
        "on the money-market page, once the market has run some minutes, a double click on the "
        "deal chart turns the crosshair on; a click on the first minute shows that minute in "
        "the crosshair's window with the minute's amount (分量) and the day's total to it "
        "(總量) in millions, not 0; a click right of the newest minute shows another time there "
        "(the newest minute's), its amount and a larger total, and the cursor's time popup; a "
        "double click puts the crosshair away";
    r.steps = Steps(
        {FirstPage(),
         ModuleMenuItem(kModuleChequeItem),
         {WaitWindow(kModuleDealChart), Click(kModuleApply), ExpectUsable(kModuleDealChart),
          DealChartTradedTo(kModuleTradedX),
          DoubleClickAt(kModuleDealChart, kModuleChartX, kModuleChartY),
          ClickAt(kModuleDealChart, kModuleChartFirstX, kModuleChartY), WaitWindow(kModuleInspect),
          ExpectHolds(kModuleInspectTime, kModuleInspectText, 20), Picture("first minute")},
         ModuleAmountsShown(),
         {ClickAt(kModuleDealChart, kModuleChartRightX, kModuleChartY),
          ExpectChanges(kModuleInspectTime, "first minute", "newest minute"),
          ExpectHolds(Spot(kModuleInspect), kModuleInspectText, 40),
          // The day's total has grown since the first minute.
          ExpectChanges(kModuleTotalValue, "first minute", "newest minute")},
         ModuleAmountsShown(),
         {ExpectUsable(kModuleCursorPopup),
          DoubleClickAt(kModuleDealChart, kModuleChartX, kModuleChartY),
          ExpectGone(kModuleInspect)},
         ModuleBackToDefault()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "RateTermPagesSwitchTheirTerms";
    r.sight =
        "報價 > 票券利率走勢 opens the symbol-rate page with its five term buttons over the chart, "
        "the first checked; a click on the third checks it instead; 報價 > 貨幣市場利率 opens the "
        "acc-rate page with its own buttons, and a click on the fourth checks it";
    r.steps = Steps(
        {FirstPage(),
         ModuleMenuItem(kModuleSymbolRateItem),
         {WaitWindow(kModuleSymbolRateChart), ExpectText(kActivePage, "票券各天期利率走勢"),
          ExpectUsable(kModuleSymbolRateHeader), ExpectUsable(kModuleSymbolRateThird),
          Picture("first term"), Click(kModuleSymbolRateThird),
          ExpectChanges(Spot(kModuleSymbolRateHeader), "first term", "first off"),
          ExpectChanges(Spot(kModuleSymbolRateThird), "first term", "third on")},
         ModuleMenuItem(kModuleAccRateItem),
         {WaitWindow(kModuleAccRateChart), ExpectText(kActivePage, "貨幣市場各天期利率走勢"),
          ExpectUsable(kModuleAccRateFirst), Picture("acc first"), Click(kModuleAccRateFourth),
          ExpectChanges(Spot(kModuleAccRateFourth), "acc first", "acc fourth")},
         ModuleBackToDefault()});
    rows.push_back(r);
  }
}
