// The desktop rows of the menus, the toolbars and the frame's keys.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The easy toolbar (the frame's toolbar at its top), measured on a picture of a run: its buttons
// sit on client row 16; 新增 and 開啟 are the first two, each caption within 28 pixels; the
// drop-downs open from the arrows of their split buttons.
constexpr int kBarY = 16;
const CSpot kNewCaption = Spot(MainFrame(), 10, 8, 37, 24);
const CSpot kOpenCaption = Spot(MainFrame(), 48, 8, 76, 24);
const CSpot kSaveCaption = Spot(MainFrame(), 85, 8, 112, 24);
// The bar's captions: enabled dark grey, disabled light grey.
const CColour kBarText{0x4c535c, 12};
const CColour kBarGreyText{0x8d8d8d, 12};
struct CTopMenu {
  const char* name;
  int x;
};
const CTopMenu kTopMenus[] = {{"功能", 158}, {"系統", 210}, {"報價", 258},
                              {"分析", 305}, {"新聞", 351}, {"交易", 398}};
// An empty stretch of the toolbar, right of its last control.
constexpr int kBarEmptyX = 1200;

std::vector<CStep> OpenTopMenu(int x) { return {ClickAt(MainFrame(), x, kBarY), WaitWindow(kPopup)}; }

// The menu bar once it shows (it takes the toolbar's place): 檔案 first, then the menus of the
// rights, then 檢視 and 窗格; measured on a picture of a run, on client row 10.
constexpr int kMenuBarY = 10;
constexpr int kFileX = 24;
constexpr int kViewX = 330;
constexpr int kPaneX = 380;

// The frame maximised by the window manager below its title bar, and the whole screen.
const CArea kNormalClient{0, 19, CDesktop::kWidth, CDesktop::kHeight};
const CArea kWholeScreen{0, 0, CDesktop::kWidth, CDesktop::kHeight};

}  // namespace

void AddMenuRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TopMenusOpenAndCloseWithEscape";
    r.sight =
        "each drop-down of the toolbar (功能, 系統, 報價, 分析, 新聞, 交易) opens on a click with "
        "its items drawn, and Escape closes it";
    r.steps = FirstPage();
    for (const CTopMenu& menu : kTopMenus) {
      for (const CStep& s : OpenTopMenu(menu.x)) r.steps.push_back(s);
      r.steps.push_back(ExpectHolds(Spot(kPopup), kBarText, 40));
      r.steps.push_back(Press("Escape"));
      r.steps.push_back(ExpectGone(kPopup));
    }
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "ADropDownOpensAgainAtTheNextClick";
    r.sight =
        "報價 closed with Escape opens again at the very next click on it, however soon after "
        "the first (a second click within the double-click time)";
    r.steps = FirstPage();
    for (int i = 0; i < 2; ++i) {
      for (const CStep& s : OpenTopMenu(258)) r.steps.push_back(s);
      r.steps.push_back(Press("Escape"));
      r.steps.push_back(ExpectGone(kPopup));
    }
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "DropDownsFollowThePointer";
    r.sight =
        "with 系統 open, moving the pointer onto 報價 opens 報價's drop-down in its place, and "
        "resting on 系統's 設定 opens its submenu without a click; Escape closes them";
    r.steps = Steps({FirstPage(), OpenTopMenu(210),
                     {Picture("system open"), PointAt(MainFrame(), 258, kBarY),
                      ExpectChanges(Spot(MainFrame(), 160, 22, 420, 140), "system open",
                                    "quotes open"),
                      Press("Escape"), ExpectGone(kPopup)},
                     OpenTopMenu(210),
                     {PointAt(kSystemMenu, 40, 47), WaitWindow(kSettingsMenu), Press("Escape"),
                      Press("Escape"), ExpectGone(kPopup)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "NewAndOpenShowTheyAreRefused";
    r.sight =
        "新增 and 開啟 of the toolbar, which the user's rights refuse while settings are not kept "
        "per account, are drawn disabled like 儲存, not enabled and dead";
    r.steps = {ExpectHolds(kNewCaption, kBarGreyText, 40), ExpectHolds(kOpenCaption, kBarGreyText, 40),
               ExpectHolds(kSaveCaption, kBarGreyText, 40)};
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "FunctionMenuItemsAnswer";
    r.sight =
        "功能 lists the frame's commands: 頁面清單 opens the page-number list, which Escape "
        "closes; 系統參數 opens the system parameters sheet, which Escape closes";
    const CTarget pageList = Window("頁碼設定");
    const CTarget sheet = Window("系統參數");
    // Down passes over the disabled 新增 and 開啟: 另存頁面, 頁面檔案, 頁面清單. Up from the
    // top reaches the last item, 系統參數.
    r.steps = Steps({OpenTopMenu(158),
                     {Press("Down"), Press("Down"), Press("Down"), Press("Return"),
                      WaitWindow(pageList), Press("Escape"), ExpectGone(pageList),
                      // The frame takes clicks again once its dialog is gone.
                      ExpectUsable(kSymbolBox)},
                     OpenTopMenu(158),
                     {Press("Up"), Press("Return"), WaitWindow(sheet), Press("Escape"),
                      ExpectGone(sheet)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "MenuBarShowsFromTheToolbarMenu";
    r.sight =
        "the toolbar's context menu offers 功能表列: it shows the menu bar (檔案, the menus of "
        "the rights, 檢視, 窗格) in the toolbar's place; its 檔案 drop-down opens, one move "
        "reaches 檢視, and 檢視's 簡易工具列 brings the toolbar back";
    r.steps = Steps({FirstPage(),
                     {Picture("toolbar"), ClickAt(MainFrame(), kBarEmptyX, kBarY, 3),
                      WaitWindow(kPopup),
                      // 工具列一 to 四, then (past the user toolbars, which do not exist) 功能表列.
                      Press("Down"), Press("Down"), Press("Down"), Press("Down"), Press("Down"),
                      Press("Return"), ExpectGone(kPopup),
                      ExpectChanges(Spot(MainFrame(), 0, 0, 600, 24), "toolbar", "menu bar"),
                      ClickAt(MainFrame(), kFileX, kMenuBarY), WaitWindow(WindowWith("檔案")),
                      PointAt(MainFrame(), kViewX, kMenuBarY), WaitWindow(WindowWith("檢視")),
                      ExpectGone(WindowWith("檔案")), Press("Escape"), ExpectGone(kPopup),
                      PointAt(MainFrame(), kPaneX, kMenuBarY), ClickAt(MainFrame(), kPaneX, kMenuBarY),
                      WaitWindow(WindowWith("窗格")), Press("Escape"), ExpectGone(kPopup),
                      ClickAt(MainFrame(), kViewX, kMenuBarY), WaitWindow(WindowWith("檢視")),
                      // 工具列一 to 四, 功能表列, 簡易工具列.
                      Press("Down"), Press("Down"), Press("Down"), Press("Down"), Press("Down"),
                      Press("Down"), Press("Return"), ExpectGone(kPopup),
                      // The pointer leaves the bar, as for the first picture: a button under it
                      // would be drawn hot.
                      PointAt(kPageTabs, kFirstTabX, kTabY),
                      // The menus' part of the bar: the symbol box beside it may take the focus
                      // and its caret.
                      ExpectAsIn(Spot(MainFrame(), 0, 0, 420, 24), "toolbar")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "FullScreenWithF11AndBack";
    r.sight =
        "F11, pressed while the watch list has the keyboard, shows the page on the whole screen "
        "without the title bar, under the full-screen toolbar with its window buttons; F11 again "
        "gives the title bar, the size and the toolbar back";
    r.steps = Steps({FirstPage(),
                     {ExpectClient(MainFrame(), kNormalClient), Picture("normal"),
                      ClickAt(kWatchGrid, 40, -20), Press("F11"),
                      ExpectClient(MainFrame(), kWholeScreen),
                      ExpectChanges(Spot(MainFrame(), 0, 0, 600, 24), "normal", "full screen"),
                      Press("F11"), ExpectClient(MainFrame(), kNormalClient),
                      ExpectAsIn(Spot(MainFrame(), 0, 0, 600, 24), "normal")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "CtrlTabShowsTheTradeTab";
    r.sight =
        "Ctrl+Tab, pressed while the watch list has the keyboard, shows the 交易 page tab; a "
        "click on the first tab goes back";
    const CSpot tabs = Spot(kPageTabs);
    r.steps = Steps({FirstPage(),
                     {ClickAt(kWatchGrid, 40, -20), Picture("first tab"), Press("ctrl+Tab"),
                      ExpectChanges(tabs, "first tab", "trade tab"),
                      ClickAt(kPageTabs, kFirstTabX, kTabY), ExpectAsIn(tabs, "first tab")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "F5ReloadsThePage";
    r.sight =
        "the tick pane's trade list, its scroll bar's thumb dragged to the top (the first trades "
        "of the day, where new trades leave the view alone), shows the newest trades again once "
        "F5, pressed while the watch list has the keyboard, reloaded the page's panes: the thumb "
        "back at the end, the column titles drawn, and the list going on taking trades";
    // The trade list's scroll bar: its thumb sits at the end of the track while the newest
    // trades show (they come at the bottom), the 8 rows just above the 16-row down arrow, so
    // client rows 24 to 17 from the bar's bottom whatever its height; the track begins at row 16
    // (measured on a picture of a run). The list holds hundreds of trades by now: the thumb
    // keeps its smallest size while more come.
    const CTarget tradesBar = MainFrame().Kind("CFlatScrollbar").Id(7600);
    r.steps = Steps({FirstPage(),
                     {Picture("newest"), Drag(tradesBar, 8, -20, 8, 16),
                      ExpectChanges(Spot(tradesBar), "newest", "first trades"),
                      ClickAt(kWatchGrid, 40, -20), Press("F5"), ExpectAsIn(Spot(tradesBar), "newest"),
                      ExpectHolds(Spot(kTickTrades), kTradeTitles, 30), Picture("reloaded"),
                      ExpectChanges(Spot(kTickTrades), "reloaded", "reloaded later")}});
    rows.push_back(r);
  }
}
