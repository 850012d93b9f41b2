// The desktop rows of the navigator pane: shown and hidden from the view menu, its tabs, a
// symbol and an indicator chosen in its trees, and its arrow collapsing and expanding it.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The toolbar and the menu bar that takes its place, as the menu rows measured them.
constexpr int kNavBarY = 16;
constexpr int kNavBarEmptyX = 1200;
constexpr int kNavMenuBarY = 10;
constexpr int kNavViewX = 330;
const CTarget kNavPopup = WindowOfClass("CXTPPopupBar");
const CTarget kNavTip = WindowOfClass("tooltips_class32");

const CTarget kNavTree = MainFrame().Kind("CVexaHelpTreeCtrl");
const CTarget kNavTabs = MainFrame().Kind("CTabCtrl").Id(1332);
const CTarget kNavArrow = MainFrame().Kind("CVexaHelpArrowButton");
// The left end of the K-line chart's last sub-chart (KD on the default page): the start of its
// lines, which the market's ticks leave alone, below its title (whose values follow the ticks).
const CSpot kNavLastSubChart = Spot(kKLineChart, 0, 312, 120, 335);
// Where the docked navigator stands: the left of the frame below the toolbar.
const CSpot kNavArea = Spot(MainFrame(), 0, 60, 220, 400);
// Tree rows are the font's height and 4 high (19 pixels); the first rows' labels, from a
// picture of a run.
constexpr int kNavRowX = 40;
constexpr int kNavRow1Y = 10;
constexpr int kNavRowH = 19;
constexpr int NavRowY(int row) { return kNavRow1Y + row * kNavRowH; }
// The middles of the tabs 商品 清單 指標 我的最愛, from a picture of a run.
constexpr int kNavTabY = 10;
constexpr int kNavTabXs[] = {21, 58, 97, 148};
constexpr int NavTabX(int tab) { return kNavTabXs[tab]; }
// The close button at the right end of the docked navigator's caption 說明, from a picture.
constexpr int kNavCloseX = 251;
constexpr int kNavCloseY = 42;

// The menu bar in the toolbar's place, 檢視's 導覽窗格 (its key N), the toolbar back.
std::vector<CStep> ToggleNavigator() {
  return {ClickAt(MainFrame(), kNavBarEmptyX, kNavBarY, 3), WaitWindow(kNavPopup),
          // 工具列一 to 四, then 功能表列.
          Press("Down"), Press("Down"), Press("Down"), Press("Down"), Press("Down"),
          Press("Return"), ExpectGone(kNavPopup),
          ClickAt(MainFrame(), kNavViewX, kNavMenuBarY), WaitWindow(WindowWith("檢視")),
          Press("n"), ExpectGone(kNavPopup),
          ClickAt(MainFrame(), kNavViewX, kNavMenuBarY), WaitWindow(WindowWith("檢視")),
          // 簡易工具列's key.
          Press("e"), ExpectGone(kNavPopup)};
}

}  // namespace

void AddNavigatorRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "NavigatorShowsFromTheViewMenuWithItsTabs";
    r.sight =
        "檢視's 導覽窗格 shows the navigator docked at the left of the pages: its tabs 商品, "
        "清單, 指標, 我的最愛 above a tree; a click on 指標 shows the indicator families, a "
        "click on 商品 the lists and groups again; 導覽窗格 hides it";
    r.steps = Steps({FirstPage(),
                     ToggleNavigator(),
                     {ExpectUsable(kNavTree), Picture("symbols"),
                      ClickAt(kNavTabs, NavTabX(2), kNavTabY),
                      ExpectChanges(Spot(kNavTree), "symbols", "indicators"),
                      ClickAt(kNavTabs, NavTabX(0), kNavTabY),
                      ExpectAsIn(Spot(kNavTree), "symbols")},
                     ToggleNavigator(),
                     {ExpectGone(kNavTree)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "NavigatorSymbolGoesToThePage";
    r.sight =
        "in the navigator's 商品 tree a click opens 指數, another its 指數 group, and a click "
        "on its second symbol makes the page show that symbol";
    r.steps = Steps({FirstPage(),
                     ToggleNavigator(),
                     {ExpectUsable(kNavTree), Picture("page"),
                      // 自選清單 first, then 上市, 上櫃, 期貨選擇權, 指數.
                      ClickAt(kNavTree, kNavRowX, NavRowY(4)),
                      ExpectChanges(Spot(kNavTree), "page", "group"),
                      ClickAt(kNavTree, kNavRowX + 19, NavRowY(5)),
                      ExpectChanges(Spot(kNavTree), "group", "symbols"),
                      Picture("beforeChoice"),
                      // The group's second symbol (the page shows the first): a click chooses
                      // it, as the first press of a double click does.
                      ClickAt(kNavTree, kNavRowX + 38, NavRowY(7)),
                      ExpectChanges(Spot(kTickQuote), "beforeChoice", "chosen")},
                     ToggleNavigator(),
                     {ExpectGone(kNavTree)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "NavigatorIndicatorGoesToTheKLinePane";
    r.sight =
        "with the K-line chart shown, the navigator's 指標 tree opens 技術指標 and a click on "
        "its first indicator (RSI) shows it in the K-line chart's last sub-chart, and KD puts "
        "that sub-chart back";
    r.steps = Steps({FirstPage(), ShowKLine(),
                     ToggleNavigator(),
                     {ExpectUsable(kNavTree), ClickAt(kNavTabs, NavTabX(2), kNavTabY),
                      ClickAt(kNavTree, kNavRowX, NavRowY(0)),
                      Picture("chart"),
                      // RSI, the family's first: it takes the chart's last sub-chart (KD).
                      ClickAt(kNavTree, kNavRowX + 19, NavRowY(1)),
                      ExpectChanges(kNavLastSubChart, "chart", "indicator"),
                      // KD, the second, puts the chart back as it was.
                      ClickAt(kNavTree, kNavRowX + 19, NavRowY(2)),
                      ExpectAsIn(kNavLastSubChart, "chart")},
                     ToggleNavigator(),
                     {ExpectGone(kNavTree)},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "NavigatorCollapsesAndExpandsWithItsArrow";
    r.sight =
        "the navigator's arrow collapses the pane to a narrow strip beside the pages (its tree "
        "gone from sight) and a second click gives it its width back";
    r.steps = Steps({FirstPage(),
                     ToggleNavigator(),
                     {ExpectUsable(kNavArrow), Picture("wide"), Click(kNavArrow),
                      ExpectChanges(kNavArea, "wide", "collapsed"),
                      Click(kNavArrow), ExpectAsIn(kNavArea, "wide")},
                     ToggleNavigator(),
                     {ExpectGone(kNavTree)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "NavigatorCloseButtonCollapsesAndExpandsIt";
    r.sight =
        "the close button of the navigator's caption 說明 shows its tip and does not close it: it "
        "collapses the pane to a narrow strip, as the arrow does, and the arrow gives it its width back";
    r.steps = Steps({FirstPage(),
                     ToggleNavigator(),
                     {ExpectUsable(kNavArrow), Picture("wide"),
                      // Its tip comes (the tip goes again by itself after a few seconds: on
                      // a busy machine a look at its words may come after it went).
                      PointAt(MainFrame(), kNavCloseX, kNavCloseY), WaitWindow(kNavTip),
                      ClickAt(MainFrame(), kNavCloseX, kNavCloseY),
                      ExpectChanges(kNavArea, "wide", "collapsed"), ExpectUsable(kNavArrow),
                      Click(kNavArrow), ExpectAsIn(kNavArea, "wide")},
                     ToggleNavigator(),
                     {ExpectGone(kNavTree)}});
    rows.push_back(r);
  }
}
