// The desktop rows of the K-line pane's chart commands: codes typed into the symbol box open the
// list-choice dialogs of the frequency and the chart type, whose keys and clicks pick one; the
// sub-chart parameter dialog; a chart style saved under a new name and picked again.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kKcFreqDialog = Window("選擇週期");
const CTarget kKcTypeDialog = Window("選擇圖形");
constexpr int kKcChoiceList = 1240;
// The parameter dialog's caption is the indicator family's name: the KD sub-chart's (the third).
const CTarget kKcParamDialog = Window("技術指標");
constexpr int kKcFirstSpin = 1121;
const CTarget kKcSaveStyle = Window("另存新樣式");
const CTarget kKcPickStyle = Window("選擇樣式");
const CTarget kKcManageStyles = Window("編輯樣式");
constexpr int kKcStyleDelete = 1102;
constexpr int kKcOK = 1;
// The weekly frequency button (13005 days, 13006 weeks).
constexpr int kKcWeeks = 13006;
constexpr int kKcDays = 13005;
// The KD sub-chart's title line (client rows 299 to 317 of the chart at the default layout,
// measured on a picture of a run): its first words, the name with the parameters, "K(9,3)",
// which trades do not change.
const CSpot kKcKDName = Spot(kKLineChart, 4, 299, 44, 317);

// The main chart's older bars without the area's frame (its colour tells whether the area is
// selected, and the chart-type dialog selects the main chart).
const CSpot kKcMainBars = Spot(kKLineChart, 8, 72, 300, 168);

// A code typed into the symbol box goes to the active pane: a click on the chart makes it the
// K-line pane first. The steps come faster than a person's: two codes' clicks on one spot within
// the double-click time made a double click, which shows the crosshair, so they alternate places.
std::vector<CStep> TypeCode(const char* code) {
  static int calls = 0;
  const int x = (calls++ % 2) ? 330 : 300;
  return {ClickAt(kKLineChart, x, 120), Click(kSymbolBox), Press("ctrl+a"), Type(code),
          ExpectText(kSymbolBox, code), Press("Return")};
}

}  // namespace

void AddKChartCommandRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "KLineTypedCodesChangeTheFrequencyAndTheChartType";
    r.sight =
        "*00 typed into the symbol box over the daily K-line chart opens 選擇週期 with the day "
        "selected; Down and Enter pick the week: the weekly button is pressed; *00, Up and "
        "Enter go back to days. *01 opens 選擇圖形; Down and Enter turn the candles into the "
        "bars of 美國線, and *01, Up and Enter bring the candles back";
    r.steps = Steps({ShowKLine(),
                     {Picture("days")},
                     TypeCode("*00"),
                     {WaitWindow(kKcFreqDialog), ExpectFocused(kKcFreqDialog.Id(kKcChoiceList)),
                      Press("Down"), Press("Return"), ExpectGone(kKcFreqDialog),
                      ExpectChanges(ButtonFace(kKcWeeks), "days", "weeks")},
                     TypeCode("*00"),
                     {WaitWindow(kKcFreqDialog), Press("Up"), Press("Return"),
                      ExpectGone(kKcFreqDialog), ExpectAsIn(ButtonFace(kKcWeeks), "days"),
                      Picture("candles")},
                     TypeCode("*01"),
                     {WaitWindow(kKcTypeDialog), ExpectFocused(kKcTypeDialog.Id(kKcChoiceList)),
                      Press("Down"), Press("Return"), ExpectGone(kKcTypeDialog),
                      ExpectChanges(kKcMainBars, "candles", "ohlc")},
                     TypeCode("*01"),
                     {WaitWindow(kKcTypeDialog), Press("Up"), Press("Return"),
                      ExpectGone(kKcTypeDialog), ExpectAsIn(kKcMainBars, "candles")},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineListChoicePicksAFrequencyWithTheMouse";
    r.sight =
        "in 選擇週期 a click on the week's row and on 確定 makes the chart weekly; the weekly "
        "button is pressed, and the days button brings the daily chart back";
    r.steps = Steps({ShowKLine(),
                     {Picture("days")},
                     TypeCode("*00"),
                     // The rows are 18 pixels high (measured on a picture of a run): the day is
                     // the 14th, the week the 15th.
                     {WaitWindow(kKcFreqDialog), Picture("freq-list"),
                      ClickAt(kKcFreqDialog.Id(kKcChoiceList), 40, 14 * 18 + 9),
                      Click(kKcFreqDialog.Id(kKcOK)), ExpectGone(kKcFreqDialog),
                      ExpectChanges(ButtonFace(kKcWeeks), "days", "weeks"),
                      Click(FreqButton(kKcDays)), ExpectAsIn(ButtonFace(kKcWeeks), "days")},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineParamDialogChangesASubChartParameter";
    r.sight =
        "副圖參數設定 over the KD sub-chart opens the parameter dialog titled 技術指標 with the "
        "first period, 9; 20 typed there and Enter make the sub-chart's title K(20,3); the "
        "dialog again with 9 brings K(9,3) back";
    r.steps = Steps({ShowKLine(),
                     {ClickAt(kKLineChart, 300, 340), Picture("kd-9")},
                     ChartMenu(300, 340, -1, {"g"}),
                     {WaitWindow(kKcParamDialog), Picture("param-dialog"),
                      Click(kKcParamDialog.Id(kKcFirstSpin)), Press("ctrl+a"), Type("20"),
                      Press("Return"), ExpectGone(kKcParamDialog),
                      ExpectChanges(kKcKDName, "kd-9", "kd-20")},
                     ChartMenu(300, 340, -1, {"g"}),
                     {WaitWindow(kKcParamDialog), Click(kKcParamDialog.Id(kKcFirstSpin)),
                      Press("ctrl+a"), Type("9"), Press("Return"), ExpectGone(kKcParamDialog),
                      ExpectAsIn(kKcKDName, "kd-9")},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineChartStyleSavedAndPickedAgain";
    r.sight =
        "with the bars of 美國線 shown, 另存新樣式 of the chart's menu saves them as the style "
        "ohlc; after the candles are back, 圖形樣式 > 選擇樣式 lists ohlc and Enter shows the "
        "bars again; 編輯樣式 deletes the style, and the candles come back";
    r.steps = Steps({ShowKLine(),
                     {Picture("candles")},
                     TypeCode("*01"),
                     {WaitWindow(kKcTypeDialog), Press("Down"), Press("Return"),
                      ExpectGone(kKcTypeDialog), ExpectChanges(kKcMainBars, "candles", "ohlc")},
                     ChartMenu(300, 120, -1, {"n"}),
                     {WaitWindow(kKcSaveStyle), Type("ohlc"), Press("Return"),
                      ExpectGone(kKcSaveStyle)},
                     TypeCode("*01"),
                     {WaitWindow(kKcTypeDialog), Press("Up"), Press("Return"),
                      ExpectGone(kKcTypeDialog), ExpectAsIn(kKcMainBars, "candles")},
                     ChartMenu(300, 120, -1, {"y", "l"}),
                     {WaitWindow(kKcPickStyle), Picture("style-list"), Press("Return"),
                      ExpectGone(kKcPickStyle), ExpectAsIn(kKcMainBars, "ohlc")},
                     ChartMenu(300, 120, -1, {"y", "e"}),
                     {WaitWindow(kKcManageStyles), Click(kKcManageStyles.Id(kKcStyleDelete)),
                      Click(kKcManageStyles.Id(kKcOK)), ExpectGone(kKcManageStyles)},
                     TypeCode("*01"),
                     {WaitWindow(kKcTypeDialog), Press("Up"), Press("Return"),
                      ExpectGone(kKcTypeDialog), ExpectAsIn(kKcMainBars, "candles")},
                     LeaveKLine()});
    rows.push_back(r);
  }
}
