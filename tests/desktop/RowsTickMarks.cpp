// The desktop rows of what the user did and set on the intraday chart: with 委託價 ticked on the
// tick settings' chart page, a fill of the user's buy shows as a mark at its minute and price;
// with 警示價 ticked, a price alert set in 系統 > 警示 > 警示設定 shows as a line across the price
// area. Unticked, the mark goes.

#include <string>

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kMarksChart = MainFrame().Kind("CTickChartWnd");
const CTarget kMarksMenu = WindowOfClass("QMenu");
// The chart's price area: right of the price labels, above the volume area (as
// RowsTickChartOverlays.cpp measured it). Its left column holds the edge of the limit up's red
// box (some 20 pixels), which stays.
const CSpot kMarksPriceArea = Spot(kMarksChart, 60, 2, 340, 215);
// A buy fill's mark: its arrow, 買成交 and its price in the default scheme's buy-deal red; the
// alert line's fixed pink.
const CColour kMarksDealRed{0xFF3030, 6};
const CColour kMarksAlertPink{0xFF0080, 6};

// The tick settings sheet and its chart page (the second tab, 走勢圖); a check box or radio
// button takes a click on its box, at its left.
const CTarget kMarksSettings = Window("走勢設定");
const CTarget kMarksSheetTabs = kMarksSettings.Kind("CTabCtrl");
constexpr int kMarksChartTabX = 68;
constexpr int kMarksChartTabY = 10;
constexpr int kMarksPercentSpin = 1121;

// The trade account of the suite's broker and the password the connector sends (RowsFills.cpp).
constexpr char kMarksAccount[] = "A12345-07";
constexpr char kMarksTradePassword[] = "desk-pass";

// The alert setup's controls (platform/QoAlert/AlertSetupDlg.h).
const CTarget kMarksAlerts = Window("警示設定");
constexpr int kMarksAlertSymbol = 1002;
constexpr int kMarksAlertType = 1004;
constexpr int kMarksAlertValue = 1005;

std::vector<CStep> MarksOpenChartPage() {
  return {ClickAt(kMarksChart, 120, 120, 3),
          WaitWindow(kMarksMenu),
          Press("s"),
          ExpectGone(kMarksMenu),
          WaitWindow(kMarksSettings),
          ExpectUsable(kMarksSettings.Text("確定")),
          ClickAt(kMarksSheetTabs, kMarksChartTabX, kMarksChartTabY),
          ExpectUsable(kMarksSettings.Text("委託價"))};
}

// Ticks (or unticks) one of the chart page's boxes and applies the sheet.
std::vector<CStep> MarksToggle(const std::string& box) {
  std::vector<CStep> steps = MarksOpenChartPage();
  steps.push_back(ClickAt(kMarksSettings.Text(box), 6, 6));
  steps.push_back(Click(kMarksSettings.Text("確定")));
  steps.push_back(ExpectGone(kMarksSettings));
  return steps;
}

// A market buy of one lot of 2330 for the trade account, placed at the broker through the
// connector (as RowsFills.cpp places it): it fills at once while the symbol trades.
bool MarksPlaceMarketBuy(CClientRun& client, std::string* why) {
  return PlaceConnectorOrder(
      client,
      {1,
       kMarksAccount,
       kMarksAccount,
       kMarksTradePassword,
       2,
       {"0", "0", "0", "1", "2330", "1", "4", "", "", "DESK", "", "", "0", "0"},
       "order"},
      why);
}

}  // namespace

void AddTickMarkRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickChartMarksTheUsersFill";
    r.sight =
        "after the trade login from 交易 and with 委託價 ticked on the tick settings' chart page, "
        "a market buy of 2330 for the trade account fills, and the intraday chart marks the fill "
        "at its minute and price (an arrow, 買成交 and the price in the buy-deal red); unticked, "
        "the mark goes";
    r.start = CStart::Fresh;
    r.steps = Steps(
        {LoginSteps(),
         ToolbarTradeLogin(),
         FirstPage(),
         MarksToggle("委託價"),
         {WaitWindow(kMarksChart), Picture("before"),
          Beside("a market buy of one lot of 2330 for the trade account, placed at the broker "
                 "through the connector",
                 MarksPlaceMarketBuy),
          Within(ExpectHolds(kMarksPriceArea, kMarksDealRed, 100), 20000), Picture("marked")},
         MarksToggle("委託價"),
         {ExpectInkAsIn(kMarksPriceArea, kMarksDealRed, "before")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickChartDrawsTheAlertPriceLine";
    r.sight =
        "with 警示價 ticked and the percent scale at 100% on the tick settings' chart page, a "
        "touch alert of 2330 at 1000 added in 系統 > 警示 > 警示設定 and kept with 確定 draws a "
        "pink line across the intraday chart's price area with its price tag";
    r.start = CStart::Fresh;
    r.steps =
        Steps({LoginSteps(),
               FirstPage(),
               MarksOpenChartPage(),
               {ClickAt(kMarksSettings.Text("警示價"), 6, 6),
                ClickAt(kMarksSettings.Text("百分比"), 6, 6),
                Click(kMarksSettings.Id(kMarksPercentSpin)), Press("ctrl+a"), Type("100"),
                Click(kMarksSettings.Text("確定")), ExpectGone(kMarksSettings)},
               OpenSystemItem(kAlertMenu, 74, 16),
               {WaitWindow(kMarksAlerts), Click(kMarksAlerts.Id(kMarksAlertSymbol)), Type("2330"),
                Click(kMarksAlerts.Id(kMarksAlertType)), Press("Down"), Press("Down"),
                Press("Return"), Click(kMarksAlerts.Id(kMarksAlertValue)), Type("1000"),
                Click(kMarksAlerts.Text("新增")), ExpectUsable(kMarksAlerts.Text("修改")),
                Click(kMarksAlerts.Text("確定")), ExpectGone(kMarksAlerts),
                ExpectHolds(kMarksPriceArea, kMarksAlertPink, 150), Picture("alert line")}});
    rows.push_back(r);
  }
}
