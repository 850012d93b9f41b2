// The desktop rows of the tick pane's small K-line chart and news list: put into the pane's
// selectable slot through the tick settings' rotation page, the chart shows the symbol's bars,
// its frequency button's menu changes the bars shown, its crosshair shows a bar's values; the news
// list shows the symbol's news without column titles and a click opens one in the news popup; its
// rows alternate in shade and a click on a news moves the selection there.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kKnChart = MainFrame().Kind("CTickChartWnd");
const CTarget kKnMenu = WindowOfClass("QMenu");
const CTarget kKnSettings = Window("走勢設定");
// The sheet's tab strip (一般, 走勢圖, 輪播 from the left): the middle of the third tab.
const CTarget kKnSheetTabs = kKnSettings.Kind("CTabCtrl");
constexpr int kKnRotationTabX = 116;
constexpr int kKnRotationTabY = 10;
// The rotation page: the kinds on offer and the chosen kinds (the buttons -> and <- between).
constexpr int kKnOfferedKinds = 1240;
constexpr int kKnChosenKinds = 1241;
// K線 is the twelfth kind on offer (after 1, 2, 3, 4, 21, 5, 30, 6, 31, 7 and 22), 新聞 the
// thirteenth.
constexpr int kKnKLineRow = 11;
constexpr int kKnNewsRow = 12;
// The general page's layout pictures: the first (the slot's child alone) and the fourth (the
// default page's).
constexpr int kKnFirstLayout = 1103;
constexpr int kKnFourthLayout = 1106;

const CTarget kKnKWnd = MainFrame().Kind("CTickKWnd");
const CTarget kKnFreqButton = MainFrame().Kind("CQOIconButton").Id(8998);
// The chart without its price-scale column, and the time axis along its bottom (slot 74).
const CSpot kKnBars = Spot(kKnKWnd, 0, 0, -60, -20);
const CSpot kKnTimeAxis = Spot(kKnKWnd, 0, -20, -1, -1);
const CColour kKnAxisText{0x00E0E0, 24};
// The main frame's floating window of the crosshair's values (grey-white captions) and the
// cursor's value popups (price and date).
const CTarget kKnInspect = WindowOfClass("CInspectFrame");
const CColour kKnInspectText{0xc0c0c0, 60};
const CTarget kKnCursorPopup = MainFrame().Kind("CToolYValueWnd");
// Two places on the bars: the middle of the chart and further right.
constexpr int kKnCursorX = 120;
constexpr int kKnCursorLaterX = 160;
constexpr int kKnCursorY = 70;

const CTarget kKnNewsWnd = MainFrame().Kind("CTickNewsWnd");
const CTarget kKnNewsGrid = MainFrame().Kind("CTickNewsGrid");
// The rows' time and title texts (slot 21), the first row's band, and the column titles' colour
// (slot 92), which the list does not show.
const CSpot kKnNewsRows = Spot(kKnNewsGrid, 0, 0, -1, -1);
const CSpot kKnNewsTopBand = Spot(kKnNewsGrid, 0, 0, -1, 21);
const CColour kKnNewsTitles{0x00E0E0, 8};
const CColour kKnNewsText{0xC0C0C0, 8};
// The rows from the grid's top, 22 pixels each (the font's 20 and 2), right of the marker column:
// even rows in slot 58, odd ones in slot 59, the selected row in slot 35.
const CSpot kKnNewsRow0 = Spot(kKnNewsGrid, 120, 3, -1, 19);
const CSpot kKnNewsRow1 = Spot(kKnNewsGrid, 120, 25, -1, 41);
const CSpot kKnNewsRow2 = Spot(kKnNewsGrid, 120, 47, -1, 63);
// The marker column (">>" before the selected row) at the second row, the third row's title.
constexpr int kKnNewsMarkerX = 6;
constexpr int kKnNewsRow1Y = 33;
constexpr int kKnNewsTitleX = 200;
constexpr int kKnNewsRow2Y = 55;
const CColour kKnNewsEvenRow{0x000000, 4};
const CColour kKnNewsOddRow{0x14141C, 4};
const CColour kKnNewsSelectedRow{0x000080, 4};
// The news popup (a floating frame captioned 新聞) and its article: black text on white.
const CTarget kKnNewsPopup = Window("新聞");
const CTarget kKnNewsPopupBar = kKnNewsPopup.Kind("CNewsPopupWnd");
const CSpot kKnArticle = Spot(kKnNewsPopupBar, 4, 4, -4, -4);
const CColour kKnArticleText{0x000000, 24};

// The tick settings from the pane's menu over one of its children, a layout picture on the
// general page, then the rotation page.
std::vector<CStep> KnOpenRotationPage(const CTarget& child, int layoutId) {
  return {ClickAt(child, 120, 60, 3),
          WaitWindow(kKnMenu),
          Press("s"),
          ExpectGone(kKnMenu),
          WaitWindow(kKnSettings),
          ExpectUsable(kKnSettings.Text("確定")),
          Click(kKnSettings.Id(layoutId)),
          ClickAt(kKnSheetTabs, kKnRotationTabX, kKnRotationTabY),
          ExpectUsable(kKnSettings.Id(kKnOfferedKinds))};
}

// The kind alone in the pane (the first layout).
std::vector<CStep> KnChooseKind(int row) {
  std::vector<CStep> steps = KnOpenRotationPage(kKnChart, kKnFirstLayout);
  steps.push_back(Click(kKnSettings.Id(kKnOfferedKinds)));
  steps.push_back(Press("Home"));
  for (int i = 0; i < row; ++i) steps.push_back(Press("Down"));
  steps.push_back(Click(kKnSettings.Text("->")));
  steps.push_back(Click(kKnSettings.Text("確定")));
  steps.push_back(ExpectGone(kKnSettings));
  return steps;
}

// The default layout without the kind.
std::vector<CStep> KnTakeKindAway(const CTarget& child) {
  std::vector<CStep> steps = KnOpenRotationPage(child, kKnFourthLayout);
  // The chosen list's first (only) row.
  steps.push_back(ClickAt(kKnSettings.Id(kKnChosenKinds), 40, 8));
  steps.push_back(Click(kKnSettings.Text("<-")));
  steps.push_back(Click(kKnSettings.Text("確定")));
  steps.push_back(ExpectGone(kKnSettings));
  return steps;
}

}  // namespace

void AddTickKLineNewsRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickKLineCrosshairShowsTheBarsValues";
    r.sight =
        "with the small K-line chart alone in the tick pane a double click on it switches the "
        "crosshair on; a click on the bars puts it on the bar there: the price shows at the price "
        "scale, the bar's date on the time axis, and a small window beside the chart lists the "
        "bar's date, prices and lines; a click further right changes the values; a double click "
        "switches the crosshair off and the window goes";
    r.steps = Steps({FirstPage(),
                     KnChooseKind(kKnKLineRow),
                     {WaitWindow(kKnKWnd), DoubleClickAt(kKnKWnd, kKnCursorX, kKnCursorY),
                      ExpectGone(kProgramMessage), ClickAt(kKnKWnd, kKnCursorX, kKnCursorY),
                      WaitWindow(kKnInspect), ExpectHolds(Spot(kKnInspect), kKnInspectText, 40),
                      ExpectUsable(kKnCursorPopup), Picture("middle"),
                      ClickAt(kKnKWnd, kKnCursorLaterX, kKnCursorY),
                      ExpectChanges(Spot(kKnInspect), "middle", "later"),
                      DoubleClickAt(kKnKWnd, kKnCursorX, kKnCursorY), ExpectGone(kKnInspect),
                      ExpectGone(kKnCursorPopup)},
                     KnTakeKindAway(kKnKWnd),
                     {ExpectGone(kKnKWnd), WaitWindow(kTickTrades)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneShowsTheSmallKLineChart";
    r.sight =
        "with the first layout on the tick settings' general page and K線 chosen on their "
        "rotation page the tick pane shows the small K-line chart alone: the symbol's daily bars "
        "with their averages, the volume sub-chart and the dates along the bottom; a click on "
        "the frequency button at its top-left opens the frequency menu, and a click on its first "
        "item (1分) puts the minute bars in place of the daily ones; the fourth layout without "
        "the kind brings the page back";
    r.steps = Steps({FirstPage(),
                     KnChooseKind(kKnKLineRow),
                     {WaitWindow(kKnKWnd), ExpectHolds(kKnTimeAxis, kKnAxisText, 20),
                      ExpectUsable(kKnFreqButton), Picture("daily"), Click(kKnFreqButton),
                      WaitWindow(kKnMenu), ClickAt(kKnMenu, 40, 12), ExpectGone(kKnMenu),
                      ExpectChanges(kKnBars, "daily", "minute bars")},
                     KnTakeKindAway(kKnKWnd),
                     {ExpectGone(kKnKWnd), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneShowsTheNewsListAndOpensANews";
    r.sight =
        "with the first layout and 新聞 chosen in the tick settings the tick pane shows the "
        "symbol's news of the last month from its top row, without column titles; one click "
        "on a row opens the news popup 新聞 with that news's headline, time and text in black "
        "on white; Escape in the article closes it; the fourth layout without the kind brings "
        "the page back";
    r.steps = Steps({FirstPage(),
                     KnChooseKind(kKnNewsRow),
                     {WaitWindow(kKnNewsWnd), ExpectHolds(kKnNewsTopBand, kKnNewsText, 20),
                      ExpectLacks(kKnNewsTopBand, kKnNewsTitles),
                      ExpectHolds(kKnNewsRows, kKnNewsText, 40), Picture("news"),
                      Click(kKnNewsGrid), WaitWindow(kKnNewsPopup),
                      Within(ExpectHolds(kKnArticle, kKnArticleText, 200), 60000),
                      ExpectHolds(kKnArticle, White(), 20000), Picture("article"),
                      ClickAt(kKnNewsPopupBar, 240, 300), Press("Escape"),
                      ExpectGone(kKnNewsPopup)},
                     KnTakeKindAway(kKnNewsGrid),
                     {ExpectGone(kKnNewsWnd), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickNewsListRowsAlternateAndAClickSelectsOne";
    r.sight =
        "the tick pane's news list draws its rows in two alternating shades, the first (selected) "
        "row in dark blue; a click on the marker column beside the second row selects nothing, "
        "so Down moves the dark blue to the second row; a click on the third row's title moves "
        "the dark blue there, gives the second row its odd shade back and opens that news in "
        "the news popup, which Escape closes";
    r.steps = Steps({FirstPage(),
                     KnChooseKind(kKnNewsRow),
                     {WaitWindow(kKnNewsWnd), ExpectHolds(kKnNewsRows, kKnNewsText, 40),
                      ExpectHolds(kKnNewsRow0, kKnNewsSelectedRow, 5000),
                      ExpectHolds(kKnNewsRow1, kKnNewsOddRow, 5000),
                      ExpectHolds(kKnNewsRow2, kKnNewsEvenRow, 5000), Picture("first"),
                      ClickAt(kKnNewsGrid, kKnNewsMarkerX, kKnNewsRow1Y), Press("Down"),
                      ExpectHolds(kKnNewsRow1, kKnNewsSelectedRow, 5000),
                      ExpectHolds(kKnNewsRow0, kKnNewsEvenRow, 5000), Picture("second"),
                      ClickAt(kKnNewsGrid, kKnNewsTitleX, kKnNewsRow2Y), WaitWindow(kKnNewsPopup),
                      Within(ExpectHolds(kKnArticle, kKnArticleText, 200), 60000),
                      ClickAt(kKnNewsPopupBar, 240, 300), Press("Escape"),
                      ExpectGone(kKnNewsPopup),
                      ExpectHolds(kKnNewsRow2, kKnNewsSelectedRow, 5000),
                      ExpectHolds(kKnNewsRow1, kKnNewsOddRow, 5000), Picture("third")},
                     KnTakeKindAway(kKnNewsGrid),
                     {ExpectGone(kKnNewsWnd), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
}
