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

const CTarget kNavTree = MainFrame().Kind("CVexaHelpTreeCtrl");
const CTarget kNavTabs = MainFrame().Kind("CTabCtrl").Id(1332);
const CTarget kNavArrow = MainFrame().Kind("CVexaHelpArrowButton");
// Where the docked navigator stands: the left of the frame below the toolbar.
const CSpot kNavArea = Spot(MainFrame(), 0, 60, 300, 400);
// Tree rows are the font's height and 4 high; the first rows' labels, from a picture of a run.
constexpr int kNavRowX = 40;
constexpr int kNavRow1Y = 8;
constexpr int kNavRowH = 17;
constexpr int NavRowY(int row) { return kNavRow1Y + row * kNavRowH; }
// The tabs 商品 清單 指標 我的最愛, each about 50 pixels wide from the strip's left.
constexpr int kNavTabY = 10;
constexpr int NavTabX(int tab) { return 20 + tab * 48; }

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
                     {Picture("start")},
                     ToggleNavigator(),
                     {ExpectUsable(kNavTree), Picture("symbols"),
                      ClickAt(kNavTabs, NavTabX(2), kNavTabY),
                      ExpectChanges(Spot(kNavTree), "symbols", "indicators"),
                      ClickAt(kNavTabs, NavTabX(0), kNavTabY),
                      ExpectAsIn(Spot(kNavTree), "symbols")},
                     ToggleNavigator(),
                     {ExpectAsIn(kNavArea, "start")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "NavigatorSymbolGoesToThePage";
    r.sight =
        "in the navigator's 商品 tree a click opens 指數, another its 指數 group, and a click "
        "on one of its symbols makes the page show that symbol";
    r.steps = Steps({FirstPage(),
                     {Picture("start")},
                     ToggleNavigator(),
                     {ExpectUsable(kNavTree), Picture("page"),
                      // 自選清單 first, then 上市, 上櫃, 期貨選擇權, 指數.
                      ClickAt(kNavTree, kNavRowX, NavRowY(4)),
                      ExpectChanges(Spot(kNavTree), "page", "group"),
                      ClickAt(kNavTree, kNavRowX + 19, NavRowY(5)),
                      ExpectChanges(Spot(kNavTree), "group", "symbols"),
                      Picture("beforeChoice"),
                      // The symbol under the group: a click chooses it (a double click's first
                      // press does the same).
                      ClickAt(kNavTree, kNavRowX + 38, NavRowY(6)),
                      ExpectChanges(Spot(kTickQuote), "beforeChoice", "chosen")},
                     ToggleNavigator(),
                     {ExpectAsIn(kNavArea, "start")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "NavigatorIndicatorGoesToTheKLinePane";
    r.sight =
        "with the K-line chart shown, the navigator's 指標 tree opens 技術指標 and a click on "
        "its first indicator adds it to the K-line chart";
    r.steps = Steps({FirstPage(), ShowKLine(),
                     {Picture("start")},
                     ToggleNavigator(),
                     {ExpectUsable(kNavTree), ClickAt(kNavTabs, NavTabX(2), kNavTabY),
                      Picture("chart"),
                      ClickAt(kNavTree, kNavRowX, NavRowY(0)),
                      ClickAt(kNavTree, kNavRowX + 19, NavRowY(1)),
                      ExpectChanges(Spot(kKLineChart), "chart", "indicator")},
                     ToggleNavigator(),
                     {ExpectAsIn(kNavArea, "start")},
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
                     {Picture("start")},
                     ToggleNavigator(),
                     {ExpectUsable(kNavArrow), Picture("wide"), Click(kNavArrow),
                      ExpectChanges(kNavArea, "wide", "collapsed"),
                      Click(kNavArrow), ExpectAsIn(kNavArea, "wide")},
                     ToggleNavigator(),
                     {ExpectAsIn(kNavArea, "start")}});
    rows.push_back(r);
  }
}
