// The desktop row of the sector pane: 類股報價 of the 報價 menu opens a page of the sector pane,
// whose grid lists the sectors of the listed Taiwan stocks with their live quotes; header clicks
// sort it, a click on a sector's name and the arrow keys move the selection mark, and the bar
// chart under it selects by its bars and changes its measure by the tabs. In a narrow frame the
// grid leaves out columns in its order.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kSectorPane = MainFrame().Kind("CSectorPaneWnd");
const CTarget kSectorGrid = MainFrame().Kind("CSectorGridWnd");
// The pane's title row and the grid's header under it.
const CSpot kSectorPaneTop = Spot(kSectorPane, 0, 0, 400, 40);
// The grid's rows: odd rows in slot 59, texts of the time column in slot 21.
const CSpot kSectorRows = Spot(kSectorGrid, 0, 0, -1, -1);
const CColour kSectorOddRow{0x14141C, 4};
const CColour kSectorText{0xC0C0C0, 8};
// The quote columns, right of the names, which change as the market trades.
const CSpot kSectorQuotes = Spot(kSectorGrid, 120, 24, -1, -1);
// The selection mark before the selected row's name (the names start after it).
const CSpot kSectorMarks = Spot(kSectorGrid, 0, 20, 9, -1);
// The sectors' names (right of the selection mark) and the last column's header cell.
const CSpot kSectorNames = Spot(kSectorGrid, 12, 20, 90, -1);
constexpr int kSectorLastHeaderX = -40;
constexpr int kSectorHeaderY = 8;
// The bar chart under the grid, a point in the first sector's column, and the measure tabs'
// second tab (成交比重).
const CTarget kSectorChart = MainFrame().Kind("CSectorBarChartWnd");
const CSpot kSectorBars = Spot(kSectorChart, 40, 0, -1, -1);
constexpr int kSectorFirstBarX = 92;  // the chart shares the width with the member windows
constexpr int kSectorBarY = 200;
const CTarget kSectorTabs = MainFrame().Kind("CSectorTabCtrl");
constexpr int kSectorSecondTabX = 76;
constexpr int kSectorTabY = 9;
// The header cell right of the names in the narrow frame of the window manager's resize below,
// and the price column's title there in the header's white.
const CSpot kSectorSecondHeader = Spot(kSectorGrid, 100, 0, 162, 22);
const CColour kSectorHeaderInk{0xFFFFFF, 8};
const CDrawnText kSectorPriceTitle{"指數", "新細明體", -14};
// The intraday chart of the trend page the sector menu's 指數走勢 opens.
const CTarget kSectorTrend = MainFrame().Kind("CTickChartWnd");
// A point on the name of a row below the first.
constexpr int kSectorNameX = 24;
constexpr int kSectorThirdRowY = 66;

}  // namespace

void AddSectorMenuRows(std::vector<CRow>& rows);
void AddSectorNarrowRows(std::vector<CRow>& rows);

void AddSectorRows(std::vector<CRow>& rows) {
  AddSectorMenuRows(rows);
  AddSectorNarrowRows(rows);
  CRow r;
  r.name = "SectorPaneListsSectorsLiveAndSelects";
  r.sight =
      "類股報價 opens the sector pane: its grid lists the sectors of the listed Taiwan stocks "
      "in rows with their times and quotes, which change as the market trades; clicks on a "
      "column's header sort the rows descending, ascending and back to the group's order; a "
      "click on a sector's name moves the selection mark to it, Down moves it a row further "
      "and Up back; the bar chart under the grid shows a bar per sector, a click on the first "
      "bar moves the mark to the first sector, and the second measure tab draws the volume "
      "shares instead";
  r.steps = Steps({ChooseMenuItem(kQuoteMenuX, kQuoteItemSector),
                   {WaitWindow(kSectorGrid),
                    ExpectUsable(kSectorGrid),
                    ExpectHolds(kSectorRows, kSectorOddRow, 2000),
                    ExpectHolds(kSectorRows, kSectorText, 100),
                    Picture("sector-first"),
                    Within(ExpectChanges(kSectorQuotes, "sector-first", "sector-later"), 60000),
                    ClickAt(kSectorGrid, kSectorLastHeaderX, kSectorHeaderY),
                    ExpectChanges(kSectorNames, "sector-later", "sector-descending"),
                    ClickAt(kSectorGrid, kSectorLastHeaderX, kSectorHeaderY),
                    ExpectChanges(kSectorNames, "sector-descending", "sector-ascending"),
                    ClickAt(kSectorGrid, kSectorLastHeaderX, kSectorHeaderY),
                    ExpectAsIn(kSectorNames, "sector-later"),
                    ClickAt(kSectorGrid, kSectorNameX, kSectorThirdRowY),
                    ExpectChanges(kSectorMarks, "sector-later", "sector-clicked"),
                    Press("Down"),
                    ExpectChanges(kSectorMarks, "sector-clicked", "sector-down"),
                    Press("Up"),
                    ExpectAsIn(kSectorMarks, "sector-clicked"),
                    ExpectUsable(kSectorChart),
                    Picture("sector-up"),
                    ClickAt(kSectorChart, kSectorFirstBarX, kSectorBarY),
                    ExpectChanges(kSectorMarks, "sector-up", "sector-bar-clicked"),
                    ClickAt(kSectorTabs, kSectorSecondTabX, kSectorTabY),
                    ExpectChanges(kSectorBars, "sector-bar-clicked", "sector-volume-bars")},
                   FirstPage(),
                   ChooseMenuItem(kQuoteMenuX, 1)});
  rows.push_back(r);
}

void AddSectorMenuRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "SectorPaneMenuHidesAndShowsItsTitle";
  r.sight =
      "a right click on the sector pane opens its menu, whose first item 顯示標題 hides the title "
      "row (the grid moves up into its place); the menu of a right click on the grid beside the "
      "names brings it back; on a sector's name the sector's own menu opens instead: its "
      "加入自選清單 opens the add-to-list dialog, and its first item 指數走勢 opens the sector's "
      "trend page with its intraday chart";
  const CTarget menu = WindowOfClass("QMenu");
  r.steps = Steps(
      {ChooseMenuItem(kQuoteMenuX, kQuoteItemSector),
       {WaitWindow(kSectorGrid), ExpectHolds(kSectorRows, kSectorOddRow, 2000),
        Picture("sector-titled"), ClickAt(kSectorPane, 300, 6, 3), WaitWindow(menu), Press("Down"),
        Press("Return"), ExpectGone(menu),
        ExpectChanges(kSectorPaneTop, "sector-titled", "sector-untitled"),
        ClickAt(kSectorGrid, 300, 60, 3), WaitWindow(menu), Press("Down"), Press("Return"),
        ExpectGone(menu), ExpectAsIn(kSectorPaneTop, "sector-titled"),
        // On a sector's name: Up passes the greyed send-price item at the end.
        ClickAt(kSectorGrid, kSectorNameX, kSectorThirdRowY, 3), WaitWindow(menu), Press("Up"),
        Press("Return"), ExpectGone(menu), WaitWindow(kAddToList), Press("Escape"),
        ExpectGone(kAddToList), ExpectGone(kSectorTrend),
        ClickAt(kSectorGrid, kSectorNameX, kSectorThirdRowY, 3), WaitWindow(menu), Press("Down"),
        Press("Return"), ExpectGone(menu), WaitWindow(kSectorTrend), ExpectUsable(kSectorTrend)},
       FirstPage(),
       ChooseMenuItem(kQuoteMenuX, 1)});
  rows.push_back(r);
}

void AddSectorNarrowRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "SectorGridDropsColumnsInANarrowFrame";
  r.sight =
      "in a main frame the window manager made narrow the sector grid leaves out its time, "
      "change and change ratio columns first: its header shows 指數 right after the sectors' "
      "names, the columns after it in their order without overlapping; the frame maximised "
      "again takes the whole screen";
  r.steps = Steps(
      {ChooseMenuItem(kQuoteMenuX, kQuoteItemSector),
       {WaitWindow(kSectorGrid), ExpectHolds(kSectorRows, kSectorOddRow, 2000),
        ResizeByWindowManager(MainFrame(), 1500, 900, 700, 450),
        Within(ExpectDrawnText(kSectorSecondHeader, kSectorHeaderInk, kSectorPriceTitle), 5000),
        DoubleClickTitleBar(MainFrame()), ExpectClient(MainFrame(), kMaximisedClient)},
       FirstPage(),
       ChooseMenuItem(kQuoteMenuX, 1)});
  rows.push_back(r);
}
