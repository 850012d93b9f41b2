// The desktop rows of the tick pane's HTML information windows: put into the pane's selectable
// slot through the tick settings' rotation page. The installation's rights name its own page of
// the information kinds (InfoPages/info.html), so a window shows that page for the pane's symbol
// and its page kind, and a new symbol brings another page; a client whose rights name a page of
// the row's own shows that page, and moving to another window of the family moves the page over
// and shows the other kind.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kThChart = MainFrame().Kind("CTickChartWnd");
const CTarget kThMenu = WindowOfClass("QMenu");
const CTarget kThSettings = Window("走勢設定");
const CTarget kThSheetTabs = kThSettings.Kind("CTabCtrl");
constexpr int kThRotationTabX = 116;
constexpr int kThRotationTabY = 10;
constexpr int kThOfferedKinds = 1240;
constexpr int kThChosenKinds = 1241;
constexpr int kThFirstLayout = 1103;
constexpr int kThFourthLayout = 1106;
// Rows of the kinds on offer: 法人動態 (10) the fourteenth, 融資融券 (11) after it, 個股速覽 (27)
// the thirty-third.
constexpr int kThInstRow = 13;
constexpr int kThMarginRow = 14;
// 基本資料 (22) the eleventh.
constexpr int kThBasicInfoRow = 10;

const CTarget kThInstWnd = MainFrame().Kind("CTickInstWnd");
const CTarget kThMarginWnd = MainFrame().Kind("CTickMarginWnd");
const CTarget kThBasicInfoWnd = MainFrame().Kind("CTickBasicInfoWnd");
const CSpot kThInstPage = Spot(kThInstWnd, 4, 4, -4, -4);
const CSpot kThMarginPage = Spot(kThMarginWnd, 4, 4, -4, -4);
// The installation's page: its heading (the kind and the symbol) in yellow, its table's texts
// in #E0E0E0 on black.
const CColour kThHeading{0xFFFF00, 24};
const CColour kThPageText{0xE0E0E0, 24};
const CSpot kThInstHeading = Spot(kThInstWnd, 4, 2, -4, 24);
const CSpot kThInstTable = Spot(kThInstWnd, 4, 24, -4, -4);

// The row's page: its background tells the page kind of the address, its text the symbol.
const CColour kThInstColour{0x3060C0, 6};
const CColour kThMarginColour{0xC07030, 6};
constexpr char kThPage[] =
    "<!DOCTYPE html><html><body style=\"margin:0;color:#FFFFFF;font-size:24px\">"
    "<div id=\"t\"></div><script>"
    "var p = new URLSearchParams(location.search); var k = p.get('k');"
    "document.body.style.background = k == '3' ? '#3060C0' : (k == '4' ? '#C07030' : '#808080');"
    "document.getElementById('t').textContent = k + ' ' + p.get('t') + ' ' + p.get('id');"
    "</script></body></html>";
// The row's linking page: its whole area is a link to a second page, which shows in green.
const CColour kThLinkedColour{0x30A050, 6};
constexpr char kThLinkPage[] =
    "<!DOCTYPE html><html><body style=\"margin:0;background:#3060C0\">"
    "<a href=\"tickmore.html\" style=\"display:block;width:100%;height:100vh\"></a>"
    "</body></html>";
constexpr char kThLinkedPage[] =
    "<!DOCTYPE html><html><body style=\"margin:0;background:#30A050\"></body></html>";
constexpr char kThLinkRightsUrls[] =
    "<Item Type=\"7\" Url=\"file://{INSTALL}/DeskPages/ticklink.html?k=%d&amp;t=%d&amp;s=%d"
    "&amp;id=[QOZ.SYMBOL]\"/>";
constexpr char kThRightsUrls[] =
    "<Item Type=\"7\" Url=\"file://{INSTALL}/DeskPages/tickinfo.html?k=%d&amp;t=%d&amp;s=%d"
    "&amp;id=[QOZ.SYMBOL]\"/>";

// The tick settings from the pane's menu over one of its children, a layout picture on the
// general page, then the rotation page.
std::vector<CStep> ThOpenRotationPage(const CTarget& child, int layoutId) {
  return {ClickAt(child, 120, 60, 3),
          WaitWindow(kThMenu),
          Press("s"),
          ExpectGone(kThMenu),
          WaitWindow(kThSettings),
          ExpectUsable(kThSettings.Text("確定")),
          Click(kThSettings.Id(layoutId)),
          ClickAt(kThSheetTabs, kThRotationTabX, kThRotationTabY),
          ExpectUsable(kThSettings.Id(kThOfferedKinds))};
}

std::vector<CStep> ThPickOffered(int row) {
  std::vector<CStep> steps = {Click(kThSettings.Id(kThOfferedKinds)), Press("Home")};
  for (int i = 0; i < row; ++i) steps.push_back(Press("Down"));
  steps.push_back(Click(kThSettings.Text("->")));
  return steps;
}

// The kind alone in the pane (the first layout).
std::vector<CStep> ThChooseKind(int row) {
  return Steps({ThOpenRotationPage(kThChart, kThFirstLayout),
                ThPickOffered(row),
                {Click(kThSettings.Text("確定")), ExpectGone(kThSettings)}});
}

// Another kind in place of the chosen one: the new one is added first (the chosen one is not on
// offer, so the rows after it move up by one), then the old one, the chosen list's first row,
// goes back.
std::vector<CStep> ThSwapKind(const CTarget& child, int row) {
  return Steps({ThOpenRotationPage(child, kThFirstLayout),
                ThPickOffered(row - 1),
                {ClickAt(kThSettings.Id(kThChosenKinds), 40, 8), Click(kThSettings.Text("<-")),
                 Click(kThSettings.Text("確定")), ExpectGone(kThSettings)}});
}

// The default layout without the kind.
std::vector<CStep> ThTakeKindAway(const CTarget& child) {
  return Steps({ThOpenRotationPage(child, kThFourthLayout),
                {ClickAt(kThSettings.Id(kThChosenKinds), 40, 8), Click(kThSettings.Text("<-")),
                 Click(kThSettings.Text("確定")), ExpectGone(kThSettings)}});
}

}  // namespace

void AddTickHtmlRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickInformationWindowShowsThePageOfTheSymbol";
    r.sight =
        "with the first layout and 法人動態 chosen in the tick settings the tick pane shows the "
        "institutional investors' window with the installation's page of that kind: the heading "
        "法人動態 and the symbol in yellow over a table of days; a new symbol in the symbol box "
        "brings the page of that symbol (another heading and other figures); the fourth layout "
        "without the kind brings the page back";
    r.steps = Steps({FirstPage(),
                     ThChooseKind(kThInstRow),
                     {WaitWindow(kThInstWnd), Within(ExpectHolds(kThInstHeading, kThHeading, 30), 60000),
                      ExpectHolds(kThInstTable, kThPageText, 200), Picture("first")},
                     EnterSymbol("2317"),
                     {ExpectChanges(kThInstPage, "first", "changing"),
                      ExpectHolds(kThInstHeading, kThHeading, 30),
                      ExpectHolds(kThInstTable, kThPageText, 200),
                      ExpectChanges(kThInstPage, "first", "the page of 2317")},
                     ThTakeKindAway(kThInstWnd),
                     {ExpectGone(kThInstWnd), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickBasicInformationWindowShowsItsPage";
    r.sight =
        "with the first layout and 基本資料 chosen in the tick settings the tick pane shows the "
        "basic-information window with the installation's page of that kind (its yellow heading "
        "over the table of items); the fourth layout without the kind brings the trade list back";
    r.steps = Steps({FirstPage(),
                     ThChooseKind(kThBasicInfoRow),
                     {WaitWindow(kThBasicInfoWnd),
                      Within(ExpectHolds(Spot(kThBasicInfoWnd, 4, 2, -4, 24), kThHeading, 30),
                             60000),
                      ExpectHolds(Spot(kThBasicInfoWnd, 4, 24, -4, -4), kThPageText, 100),
                      Picture("page")},
                     ThTakeKindAway(kThBasicInfoWnd),
                     {ExpectGone(kThBasicInfoWnd), WaitWindow(kTickTrades),
                      ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
}

void AddTickHtmlFreshRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TickInformationWindowsShowTheirPagesForTheSymbol";
  r.sight =
      "a client whose rights name an address of the information pages (a page of the row's "
      "own, coloured by the page kind it is asked for, naming the symbol): with 法人動態 "
      "chosen the tick pane's window shows that page for the pane's symbol in the colour of "
      "kind 3; with 融資融券 chosen in its place the same page comes into the margin window in "
      "the colour of kind 4; the program then ends cleanly";
  r.start = CStart::Fresh;
  r.program.rightsUrls = kThRightsUrls;
  r.program.files = {{"DeskPages/tickinfo.html", kThPage}};
  r.steps =
      Steps({LoginSteps(),
             FirstPage(),
             ThChooseKind(kThInstRow),
             {WaitWindow(kThInstWnd), Within(ExpectHolds(kThInstPage, kThInstColour, 4000), 60000),
              Picture("kind3")},
             ThSwapKind(kThInstWnd, kThMarginRow),
             {WaitWindow(kThMarginWnd), ExpectGone(kThInstWnd),
              Within(ExpectHolds(kThMarginPage, kThMarginColour, 4000), 60000), Picture("kind4")},
             CloseAndConfirm(),
             {ExpectCleanExit()}});
  rows.push_back(r);
  {
    CRow r;
    r.name = "TickInformationPageFollowsALinkUntilTheNextSymbol";
    r.sight =
        "a client whose rights name a page of the row's own that is one link: with 法人動態 "
        "chosen the tick pane's window shows that page (blue); a click on it opens the linked "
        "page in the same window (green); a new symbol in the symbol box brings the "
        "information page back for that symbol (blue again); the program then ends cleanly";
    r.start = CStart::Fresh;
    r.program.rightsUrls = kThLinkRightsUrls;
    r.program.files = {{"DeskPages/ticklink.html", kThLinkPage},
                       {"DeskPages/tickmore.html", kThLinkedPage}};
    r.steps = Steps({LoginSteps(),
                     FirstPage(),
                     ThChooseKind(kThInstRow),
                     {WaitWindow(kThInstWnd),
                      Within(ExpectHolds(kThInstPage, kThInstColour, 4000), 60000),
                      Picture("info"), ClickAt(kThInstWnd, 60, 60),
                      Within(ExpectHolds(kThInstPage, kThLinkedColour, 4000), 30000),
                      ExpectLacks(kThInstPage, kThInstColour), Picture("linked")},
                     EnterSymbol("2317"),
                     {Within(ExpectHolds(kThInstPage, kThInstColour, 4000), 30000),
                      ExpectLacks(kThInstPage, kThLinkedColour)},
                     CloseAndConfirm(),
                     {ExpectCleanExit()}});
    rows.push_back(r);
  }
}
