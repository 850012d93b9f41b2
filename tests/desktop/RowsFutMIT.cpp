// The desktop row of the market-if-touched orders the client holds: orders typed into the mini
// trade window's futures panel with 觸價 checked are held as tasks; the trade page's 期貨選擇權
// group's MIT委託查詢 page (made by its class name from the trade page's layout) lists them, the
// touched one fired and sent, the other waiting until its 刪單 button cancels it, and the
// loopback broker's fill shows on the 期權未平倉 page as a position of one contract.

#include <string>

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The status bar's mini trade button, its window and the futures panel's fields
// (platform/qoTrade/MiniTradeBase.h; 1219 the 觸價 box).
const CTarget kMitMiniButton = MainFrame().Kind("Button").Id(5081);
const CTarget kMitMiniWindow = WindowOfClass("CMiniTradeDlg");
const CTarget kMitMiniPanel = kMitMiniWindow.Kind("CMiniTradeFuture");
const CTarget kMitMiniSymbol = kMitMiniWindow.Id(1202);
const CTarget kMitMiniPrice = kMitMiniWindow.Id(1207);
const CTarget kMitMiniQuantity = kMitMiniWindow.Id(1209);
const CTarget kMitMiniBuy = kMitMiniWindow.Id(1214);
const CTarget kMitMiniSell = kMitMiniWindow.Id(1215);
const CTarget kMitMiniSend = kMitMiniWindow.Id(1216);
const CTarget kMitMiniStatus = kMitMiniWindow.Id(1217);
const CTarget kMitMiniTouch = kMitMiniWindow.Id(1219);

// The 交易 page tab, the trade page's group bar with the 期貨選擇權 group, and the group's view
// tabs: 期權未平倉 (the fourth) and MIT委託查詢 (the sixth), their middles measured on a picture
// of a run.
constexpr int kMitTradeTabX = 198;
const CTarget kMitGroups = MainFrame().Kind("CXTPToolBar").Text("GroupView");
constexpr int kMitGroupX = 138;
constexpr int kMitGroupY = 12;
const CSpot kMitGroupButton = Spot(kMitGroups, kMitGroupX - 30, 3, kMitGroupX + 30, 22);
const CColour kMitGroupOn{0xFB8C3C, 16};
const CTarget kMitViewTabs = MainFrame().Kind("CTabCtrl");
constexpr int kMitOITabX = 307;
constexpr int kMitTabX = 470;
constexpr int kMitTabY = 14;

const CTarget kMitView = MainFrame().Kind("CRuvoViewFutOptTFXQueryMIT");
const CTarget kMitOIView = MainFrame().Kind("CViewRuvoFutOptTFXQueryOI");
const CTarget kMitQuery = MainFrame().Kind("Button").Id(743).Text("查詢");
const CTarget kMitGrid = MainFrame().Kind("CQotReportCtrl").Id(6947);
// The task grid's rows (newest first): the state (column 1) of the first and second row and
// the second row's cancel button (column 0); the open-interest grid's first row: its contract
// (column 3) and lots (column 4). Client points measured on a picture of a run, drawn in black
// in the grid's font.
const CSpot kMitState = Spot(kMitGrid, 38, 30, 118, 58);
const CSpot kMitState2 = Spot(kMitGrid, 38, 58, 118, 86);
// The same cell inside the selection's band, clear of the grid lines, which are white too.
const CSpot kMitState2Selected = Spot(kMitGrid, 38, 64, 110, 86);
constexpr int kMitCancelX = 19;
constexpr int kMitCancelY2 = 72;
const CSpot kMitOISymbol = Spot(kMitGrid, 234, 30, 402, 58);
const CSpot kMitOILots = Spot(kMitGrid, 402, 30, 595, 58);
const CColour kMitInk{0x000000, 60};
// The clicked row is the selected one: its texts are drawn in white.
const CColour kMitSelectedInk{0xFFFFFF, 60};
const CDrawnText kMitSentText{"已送出", "新細明體", -16};
const CDrawnText kMitWaitingText{"等待觸價", "新細明體", -16};
const CDrawnText kMitCancelledText{"已刪除", "新細明體", -16};
const CDrawnText kMitSymbolText{"FITX00", "新細明體", -16};
const CDrawnText kMitOneLot{"1", "新細明體", -16};

std::vector<CStep> TypeIntoMiniPanel(const CTarget& field, const std::string& text) {
  return {Click(field), Press("ctrl+a"), Type(text), ExpectText(field, text)};
}

}  // namespace

void AddFutMITRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "AMarketIfTouchedOrderIsHeldFiresOnceAndReachesTheBroker";
  r.sight =
      "after the trade login, with 觸價 checked and a touch price of 99999 typed into the mini "
      "trade window's futures panel, a sell and then a buy of one FITX00 contract sent with 下單 "
      "are held: the status line names each task (觸價單 M000001 已建立, then M000002); the "
      "simulated price is below the touch price, so the buy fires and the sell waits; the trade "
      "page's 期貨選擇權 group's MIT委託查詢 tab lists the buy as sent (已送出) above the sell "
      "waiting (等待觸價), whose 刪單 button cancels it (已刪除); the 期權未平倉 tab, asked with "
      "查詢, shows the broker's fill as a position of one FITX00 contract";
  // A client of its own: the broker has seen no other order of the account.
  r.start = CStart::Fresh;
  r.steps = Steps(
      {LoginSteps(),
       ToolbarTradeLogin(),
       {Click(kMitMiniButton), WaitWindow(kMitMiniWindow), ExpectUsable(kMitMiniPanel),
        ExpectUsable(kMitMiniTouch)},
       TypeIntoMiniPanel(kMitMiniSymbol, "FITX00"),
       TypeIntoMiniPanel(kMitMiniPrice, "99999"),
       TypeIntoMiniPanel(kMitMiniQuantity, "1"),
       {Click(kMitMiniSell), Click(kMitMiniTouch), Picture("touch order"), Click(kMitMiniSend),
        Within(ExpectTitle(kMitMiniStatus, "觸價單 M000001 已建立"), 10000),
        Click(kMitMiniBuy), Click(kMitMiniSend),
        Within(ExpectTitle(kMitMiniStatus, "觸價單 M000002 已建立"), 10000), Picture("held"),
        Click(kMitMiniSymbol), Press("Escape"), ExpectGone(kMitMiniWindow),
        ClickAt(kPageTabs, kMitTradeTabX, kTabY), ExpectUsable(kMitGroups),
        ClickAt(kMitGroups, kMitGroupX, kMitGroupY), ExpectHolds(kMitGroupButton, kMitGroupOn, 300),
        ClickAt(kMitViewTabs, kMitTabX, kMitTabY), ExpectUsable(kMitView), ExpectUsable(kMitGrid),
        Within(ExpectDrawnText(kMitState, kMitInk, kMitSentText), 30000),
        ExpectDrawnText(kMitState2, kMitInk, kMitWaitingText), Picture("sent"),
        ClickAt(kMitGrid, kMitCancelX, kMitCancelY2),
        Within(ExpectDrawnText(kMitState2Selected, kMitSelectedInk, kMitCancelledText), 10000),
        ExpectDrawnText(kMitState, kMitInk, kMitSentText), Picture("cancelled"),
        ClickAt(kMitViewTabs, kMitOITabX, kMitTabY), ExpectUsable(kMitOIView),
        ExpectUsable(kMitQuery), Click(kMitQuery), ExpectUsable(kMitQuery),
        Within(ExpectDrawnText(kMitOISymbol, kMitInk, kMitSymbolText), 30000),
        ExpectDrawnText(kMitOILots, kMitInk, kMitOneLot), Picture("position")},
       FirstPage(),
       ToolbarTradeLogout()});
  rows.push_back(r);
}
