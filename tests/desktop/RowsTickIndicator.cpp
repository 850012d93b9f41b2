// The desktop row of the intraday chart's indicator area: an indicator chosen in the chart's
// indicator chooser gets an area of its own under the chart with its scale labelled in the
// indicator's own form.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kIndChart = MainFrame().Kind("CTickChartWnd");
const CTarget kIndMenu = WindowOfClass("QMenu");
const CTarget kIndChooser = Window("走勢圖指標");
constexpr int kIndChooserList = 1240;
constexpr int kIndButtonOk = 1;
constexpr int kIndShowBox = 1208;  // 顯示指標
// The futures contract's indicators from the top: 9, 10, 11, 12, 13, 14 委買賣筆數比 (the share of
// the bid orders in all orders, a percentage: its scale runs from 0 to 100 in whole numbers).
constexpr int kIndRatioRow = 5;
// The chart's left label column beside the indicator area, above the time axis: the scale's
// labels in grey. The area's height gives the percentage three grid rows (0, 50 and 100, the
// top one too close to the area's top to be labelled); the middle label stands alone in the
// band around its row (measured on a picture of a run).
const CSpot kIndLabels = Spot(kIndChart, 0, -70, 56, -24);
const CSpot kIndMiddleLabel = Spot(kIndChart, 16, 328, 56, 360);
const CColour kIndLabelGrey{0xC0C0C0, 8};
// The chart's number font: the digit face one size below the page's, bold at that size.
const CDrawnText kIndFifty{"50", "細明體", -13, 700};

std::vector<CStep> IndOpenChooser() {
  return {ClickAt(kIndChart, 120, 120, 3),
          WaitWindow(kIndMenu),
          Press("i"),
          ExpectGone(kIndMenu),
          WaitWindow(kIndChooser),
          ExpectUsable(kIndChooser.Id(kIndButtonOk))};
}

// 委買賣筆數比 chosen in the chooser by the keyboard.
std::vector<CStep> IndChooseRatio() {
  std::vector<CStep> choose = IndOpenChooser();
  choose.push_back(Click(kIndChooser.Id(kIndChooserList)));
  choose.push_back(Press("Home"));
  for (int i = 0; i < kIndRatioRow; ++i) choose.push_back(Press("Down"));
  choose.push_back(Press("Return"));
  choose.push_back(ExpectGone(kIndChooser));
  return choose;
}

}  // namespace

void AddTickIndicatorRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickChartLabelsItsIndicatorScale";
    r.sight =
        "on the futures page the chart's indicator chooser (pane menu 走勢圖指標) lists the "
        "contract's indicators by name; 委買賣筆數比 chosen (keyboard: Home and Down in the "
        "list, Enter), the indicator's area under the volume is labelled in grey with the "
        "percentage scale in whole numbers (50 at its middle row), back on the first page "
        "afterwards";
    // The indicator area's grid rows and labels are those of the pages' whole height.
    r.steps =
        Steps({HideTradePane(),
               {ClickAt(kPageTabs, kSecondTabX, kTabY), WaitWindow(kIndChart)},
               IndChooseRatio(),
               {ExpectHolds(kIndLabels, kIndLabelGrey, 20),
                ExpectDrawnText(kIndMiddleLabel, kIndLabelGrey, kIndFifty), Picture("indicator")},
               FirstPage(),
               ShowTradePane()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickChartIndicatorAreaGoesWithItsCheckBox";
    r.sight =
        "on the futures page, with 委買賣筆數比 shown under the volume, the chooser opened again, "
        "its 顯示指標 cleared with a click and 確定: the indicator area and its 50 go away; "
        "the first page and the futures page again keep it away (the symbol type remembers "
        "the indicator, not whether it is shown); the box checked again shows it";
    std::vector<CStep> hide = IndOpenChooser();
    // On the box's mark: the check box is as wide as the dialog, its words at the left.
    hide.push_back(ClickAt(kIndChooser.Id(kIndShowBox), 8, 10));
    hide.push_back(Click(kIndChooser.Id(kIndButtonOk)));
    hide.push_back(ExpectGone(kIndChooser));
    r.steps =
        Steps({HideTradePane(),
               {ClickAt(kPageTabs, kSecondTabX, kTabY), WaitWindow(kIndChart)},
               IndChooseRatio(),
               {ExpectDrawnText(kIndMiddleLabel, kIndLabelGrey, kIndFifty), Picture("shown")},
               hide,
               {ExpectChanges(kIndMiddleLabel, "shown", "hidden")},
               FirstPage(),
               {ClickAt(kPageTabs, kSecondTabX, kTabY), WaitWindow(kIndChart),
                ExpectAsIn(kIndMiddleLabel, "hidden")},
               hide,
               {ExpectDrawnText(kIndMiddleLabel, kIndLabelGrey, kIndFifty)},
               FirstPage(),
               ShowTradePane()});
    rows.push_back(r);
  }
}
