// The desktop rows of the tick pane's HTS and HT tables, which the tick settings' rotation page
// offers to every client. The HTS table opens in its depth view (empty for a stock) with its two
// view buttons; its table button shows the stock's trades of list 39 under the time-and-sales
// titles; the HT table of a page without an HT type stays an empty table to a client that
// edits system pages.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kHtChart = MainFrame().Kind("CTickChartWnd");
const CTarget kHtMenu = WindowOfClass("QMenu");
const CTarget kHtSettings = Window("走勢設定");
const CTarget kHtSheetTabs = kHtSettings.Kind("CTabCtrl");
constexpr int kHtRotationTabX = 116;
constexpr int kHtRotationTabY = 10;
constexpr int kHtOffered = 1240;
// From the end of the kinds on offer (零股明細, 47, the last): the HT table (40) seven above it,
// the HTS table (39) eight.
constexpr int kHtKindFromEnd = 7;
constexpr int kHtsKindFromEnd = 8;

const CTarget kHtsTable = MainFrame().Kind("CTickHTSTableWnd");
const CTarget kHtsDepthButton = MainFrame().Kind("CQOTwoStateBtn").Id(1101);
const CTarget kHtsTableButton = MainFrame().Kind("CQOTwoStateBtn").Id(1102);
const CTarget kHtTable = MainFrame().Kind("CTickHTCTableWnd");

// Below the 32-pixel band of the view buttons: the first column title (the time), then the rows.
const CSpot kHtsTitleRow = Spot(kHtsTable, 0, 33, 60, 54);
const CDrawnText kHtsTimeTitle{"時間", "新細明體", -14};
const CSpot kHtsRows = Spot(kHtsTable, 0, 55, -17, -1);
const CColour kHtsWhite{0xFFFFFF, 8};
const CSpot kHtBody = Spot(kHtTable, 2, 2, -2, -2);
const CColour kHtBackground{0x000000, 8};

std::vector<CStep> HtChooseKind(int nFromEnd) {
  std::vector<CStep> steps = {ClickAt(kHtChart, 120, 120, 3),
                              WaitWindow(kHtMenu),
                              Press("s"),
                              ExpectGone(kHtMenu),
                              WaitWindow(kHtSettings),
                              ExpectUsable(kHtSettings.Text("確定")),
                              ClickAt(kHtSheetTabs, kHtRotationTabX, kHtRotationTabY),
                              ExpectUsable(kHtSettings.Id(kHtOffered)),
                              Click(kHtSettings.Id(kHtOffered)),
                              Press("End")};
  for (int i = 0; i < nFromEnd; ++i) steps.push_back(Press("Up"));
  steps.push_back(Click(kHtSettings.Text("->")));
  steps.push_back(Click(kHtSettings.Text("確定")));
  steps.push_back(ExpectGone(kHtSettings));
  return steps;
}

}  // namespace

void AddTickHTFreshRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "HTSTableShowsItsDepthAndTickTableViews";
  r.sight =
      "a client that does not edit system pages offers the HTS table on the tick settings' "
      "rotation page; chosen, the tick pane shows it in its depth view with its two view buttons (a "
      "stock's depth area stays empty); its table button shows the stock's trades under the "
      "time-and-sales titles, the first 時間, below the buttons; the depth button brings the "
      "empty depth view back; the program then ends cleanly";
  r.start = CStart::Fresh;
  // The table's rows are those of the pages' whole height.
  r.steps = Steps({LoginSteps(),
                   FirstPage(),
                   HideTradePane(),
                   HtChooseKind(kHtsKindFromEnd),
                   {WaitWindow(kHtsTable), ExpectUsable(kHtsDepthButton),
                    ExpectUsable(kHtsTableButton), Picture("depth"), Click(kHtsTableButton),
                    ExpectDrawnText(kHtsTitleRow, kTradeTitles, kHtsTimeTitle),
                    ExpectHolds(kHtsRows, kHtsWhite, 200), Click(kHtsDepthButton),
                    ExpectAsIn(kHtsRows, "depth")},
                   CloseAndConfirm(),
                   {ExpectCleanExit()}});
  rows.push_back(r);

  r = CRow();
  r.name = "HTTableWithoutHTTypeStaysEmpty";
  r.sight =
      "a client that edits system pages offers the HT table on the rotation page; chosen on a "
      "page without an HT type, the tick pane shows it as an empty table on the background; "
      "the program then ends cleanly";
  r.start = CStart::Fresh;
  r.program.editSystemPages = true;
  r.steps = Steps({LoginSteps(),
                   FirstPage(),
                   HtChooseKind(kHtKindFromEnd),
                   {WaitWindow(kHtTable), ExpectHolds(kHtBody, kHtBackground, 2000)},
                   CloseAndConfirm(),
                   {ExpectCleanExit()}});
  rows.push_back(r);
}
