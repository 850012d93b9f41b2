// The desktop rows of the tick pane's title bar, its context menu and the dialogs it opens.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The default page's tick pane: its intraday chart (left column, below the title band) and the
// chart's price labels along its left edge, above the volume labels (which grow with the day's
// volume; measured on a picture of a run). With the limit scale (座標一) they run from the limit
// up to the limit down, both boxed; with the percent scale they span the reference price plus and
// minus the percentage. A right click anywhere in the pane opens the pane's menu, a menu of the
// toolkit's own.
const CTarget kChart = MainFrame().Kind("CTickChartWnd");
const CSpot kChartPrices = Spot(kChart, 0, 0, 60, 200);
// The limit up's red box and the red labels above the reference: some 600 pixels with the limit
// scale, half as many with the percent scale (5%).
const CColour kRisePrices{0xFF3030, 8};
constexpr long kLimitScaleRed = 550;
const CTarget kTickPaneMenu = WindowOfClass("QMenu");

// The menu's items from the top: 字型大小 (its popup: 字型放大, 字型縮小, 預設字型), 顯示標題,
// 子視窗, 座標 (its popup: 座標一, 座標二, 座標三, 百分比, 座標五), ...; 設定 and 走勢圖指標 by
// their letters.
std::vector<CStep> OpenPaneMenu() {
  return {ClickAt(kChart, 120, 120, 3), WaitWindow(kTickPaneMenu),
          ExpectHolds(Spot(kTickPaneMenu), EnabledText(), 200)};
}
std::vector<CStep> ChooseScale(int nth) {
  std::vector<CStep> steps = OpenPaneMenu();
  for (int i = 0; i < 4; ++i) steps.push_back(Press("Down"));
  steps.push_back(Press("Right"));
  for (int i = 0; i < nth; ++i) steps.push_back(Press("Down"));
  steps.push_back(Press("Return"));
  steps.push_back(ExpectGone(kTickPaneMenu));
  return steps;
}
std::vector<CStep> ChooseFontItem(int nth) {
  std::vector<CStep> steps = OpenPaneMenu();
  steps.push_back(Press("Down"));
  steps.push_back(Press("Right"));
  for (int i = 0; i < nth; ++i) steps.push_back(Press("Down"));
  steps.push_back(Press("Return"));
  steps.push_back(ExpectGone(kTickPaneMenu));
  return steps;
}

// The quote table's column of field titles (成交, 漲跌, 幅度, ...): drawn in the pane's font and
// never changed by the market, so a font size shows there alone.
const CSpot kQuoteTitles = Spot(kTickQuote, 0, 0, 50, 160);

// The tick settings sheet (走勢設定) and the indicator chooser (走勢圖指標) with its list.
const CTarget kTickSettings = Window("走勢設定");
const CTarget kIndicatorChooser = Window("走勢圖指標");
constexpr int kIndicatorList = 1240;
constexpr int kTickButtonOk = 1;
constexpr int kTickButtonCancel = 2;

std::vector<CStep> OpenTickSettings() {
  return Steps({OpenPaneMenu(),
                {Press("s"), ExpectGone(kTickPaneMenu), WaitWindow(kTickSettings),
                 ExpectUsable(kTickSettings.Text("確定"))}});
}
std::vector<CStep> OpenIndicatorChooser() {
  return Steps({OpenPaneMenu(),
                {Press("i"), ExpectGone(kTickPaneMenu), WaitWindow(kIndicatorChooser),
                 ExpectUsable(kIndicatorChooser.Id(kTickButtonOk))}});
}

// The tick pane's title band over its chart column: the symbol's name in the symbol's colour
// (yellow in the dark style) from the left, then the quote values; the name ends within the
// first 150 pixels for the default page's symbol (measured on a picture of a run).
const CTarget kTickPane = MainFrame().Kind("CTickPaneWnd");
const CSpot kTitleBand = Spot(kTickPane, 0, 0, 400, 16);
const CSpot kTitleName = Spot(kTickPane, 0, 0, 150, 16);
// The name alone: "台積電(2330.TW)" ends before the 125th pixel, where the price begins.
const CSpot kTitleNameOnly = Spot(kTickPane, 0, 0, 120, 16);
const CColour kSymbolYellow{0xFFFF00, 8};
const CColour kQuoteWhite{0xFFFFFF, 8};

// The benchmark dialog (參考指標): the show switch, the list choice and the symbols to tick.
const CTarget kBenchmarkDlg = Window("參考指標");
constexpr int kBenchmarkSymbols = 1240;

std::vector<CStep> OpenBenchmarkDialog() {
  return Steps({OpenPaneMenu(),
                {Press("b"), ExpectGone(kTickPaneMenu), WaitWindow(kBenchmarkDlg),
                 ExpectUsable(kBenchmarkDlg.Id(kTickButtonOk))}});
}

}  // namespace

void AddTickRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickPaneTitleShowsTheSymbolAndItsQuote";
    r.sight =
        "the tick pane's title band over its chart shows the symbol's name in the symbol's "
        "colour and the quote values after it; the menu's 顯示標題 takes the band away and "
        "brings it back";
    r.steps = Steps({FirstPage(),
                     {ExpectHolds(kTitleName, kSymbolYellow, 20),
                      ExpectHolds(kTitleBand, kQuoteWhite, 10), Picture("title")},
                     OpenPaneMenu(),
                     {Press("h"), ExpectGone(kTickPaneMenu),
                      ExpectChanges(kTitleName, "title", "no title")},
                     OpenPaneMenu(),
                     {Press("h"), ExpectGone(kTickPaneMenu),
                      ExpectHolds(kTitleName, kSymbolYellow, 20)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneTitleNameOpensTheSymbolMenu";
    r.sight =
        "a right click on the symbol's name in the tick pane's title opens the symbol's own menu "
        "(not the pane's menu) below the name; Escape closes it";
    r.steps = Steps({FirstPage(),
                     {ClickAt(kTickPane, 30, 8, 3), WaitWindow(kTickPaneMenu),
                      ExpectHolds(Spot(kTickPaneMenu), EnabledText(), 100), Picture("symbol menu"),
                      Press("Escape"), ExpectGone(kTickPaneMenu)},
                     OpenPaneMenu(),
                     {ExpectChanges(Spot(kTickPaneMenu), "symbol menu", "pane menu"),
                      Press("Escape"), ExpectGone(kTickPaneMenu), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneMenuStepsThroughTheSymbols";
    r.sight =
        "the tick pane menu's 下一檔 shows the next symbol of the pane's list in the title (the "
        "name changes) and 上一檔 brings the first symbol back";
    r.steps = Steps({FirstPage(), {Picture("first")}, OpenPaneMenu(),
                     {Press("n"), ExpectGone(kTickPaneMenu),
                      ExpectChanges(kTitleNameOnly, "first", "next")},
                     OpenPaneMenu(),
                     {Press("p"), ExpectGone(kTickPaneMenu), ExpectAsIn(kTitleNameOnly, "first")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneMenuOpensTheBenchmarkDialog";
    r.sight =
        "the tick pane menu's 參考指標 opens the benchmark dialog with the symbol's reference "
        "symbols to tick; 取消, Escape and 確定 close it and the frame takes input again";
    r.steps = Steps({FirstPage(), OpenBenchmarkDialog(),
                     {ExpectUsable(kBenchmarkDlg.Id(kBenchmarkSymbols)),
                      Click(kBenchmarkDlg.Id(kTickButtonCancel)), ExpectGone(kBenchmarkDlg),
                      ExpectUsable(kSymbolBox)},
                     OpenBenchmarkDialog(),
                     {Press("Escape"), ExpectGone(kBenchmarkDlg), ExpectUsable(kSymbolBox)},
                     OpenBenchmarkDialog(),
                     {Click(kBenchmarkDlg.Id(kTickButtonOk)), ExpectGone(kBenchmarkDlg),
                      ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneMenuScalesAndFontSizes";
    r.sight =
        "a right click on the tick pane's chart opens the pane's menu; 座標 > 百分比 redraws the "
        "chart's price labels for the reference price plus and minus the percentage and 座標一 "
        "from the limit up to the limit down again; 字型大小 > 字型放大 draws the pane in a larger "
        "font (the quote table's field titles grow), 預設字型 draws them as before";
    r.steps = Steps({FirstPage(),
                     {ExpectHolds(kChartPrices, kRisePrices, kLimitScaleRed), Picture("prices")},
                     ChooseScale(3),
                     {ExpectChanges(kChartPrices, "prices", "percent")},
                     ChooseScale(0),
                     {ExpectChanges(kChartPrices, "percent", "prices again"),
                      ExpectHolds(kChartPrices, kRisePrices, kLimitScaleRed)},
                     ChooseFontItem(0),
                     {ExpectChanges(kQuoteTitles, "prices again", "larger font")},
                     ChooseFontItem(2),
                     {ExpectAsIn(kQuoteTitles, "prices")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneMenuOpensTheSettingsSheet";
    r.sight =
        "the tick pane menu's 設定 opens the tick settings sheet 走勢設定; 取消, Escape and 確定 "
        "close it and the frame takes input again";
    r.steps = Steps({FirstPage(), OpenTickSettings(),
                     {Click(kTickSettings.Text("取消")), ExpectGone(kTickSettings),
                      ExpectUsable(kSymbolBox)},
                     OpenTickSettings(),
                     {Press("Escape"), ExpectGone(kTickSettings), ExpectUsable(kSymbolBox)},
                     OpenTickSettings(),
                     {Click(kTickSettings.Text("確定")), ExpectGone(kTickSettings),
                      ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneMenuOpensTheIndicatorChooser";
    r.sight =
        "the tick pane menu's 走勢圖指標 opens the chart's indicator chooser with its list of the "
        "symbol's indicators; 取消, Escape and 確定 close it and the frame takes input again";
    r.steps = Steps({FirstPage(), OpenIndicatorChooser(),
                     {ExpectUsable(kIndicatorChooser.Id(kIndicatorList)),
                      Click(kIndicatorChooser.Id(kTickButtonCancel)), ExpectGone(kIndicatorChooser),
                      ExpectUsable(kSymbolBox)},
                     OpenIndicatorChooser(),
                     {Press("Escape"), ExpectGone(kIndicatorChooser), ExpectUsable(kSymbolBox)},
                     OpenIndicatorChooser(),
                     {Click(kIndicatorChooser.Id(kTickButtonOk)), ExpectGone(kIndicatorChooser),
                      ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
}
