// The desktop row of the market-if-touched orders the client holds: a buy typed into the mini
// trade window's futures panel with 觸價 checked is held as a task; the trade page's 期貨選擇權
// group's MIT委託查詢 page (made by its class name from the trade page's layout) lists it,
// fired and sent once the simulated price touched it, and the loopback broker's fill shows on
// the 期權未平倉 page as a position of one contract.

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
// The task grid's first row: its state (column 1) and its task id (column 16, the last);
// the open-interest grid's first row: its contract (column 3) and lots (column 4). Client
// points measured on a picture of a run, drawn in black in the grid's font.
const CSpot kMitState = Spot(kMitGrid, 38, 30, 118, 58);
const CSpot kMitOISymbol = Spot(kMitGrid, 234, 30, 402, 58);
const CSpot kMitOILots = Spot(kMitGrid, 402, 30, 595, 58);
const CColour kMitInk{0x000000, 60};
const CDrawnText kMitSentText{"已送出", "新細明體", -16};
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
      "after the trade login, a buy of one FITX00 contract with 觸價 checked and a touch price "
      "of 99999, typed into the mini trade window's futures panel and sent with 下單, is held: "
      "the status line names the task (觸價單 M000001 已建立); the simulated price is below the "
      "touch price, so the task fires; the trade page's 期貨選擇權 group's MIT委託查詢 tab lists "
      "it as sent (已送出), and the 期權未平倉 tab, asked with 查詢, shows the broker's fill as "
      "a position of one FITX00 contract";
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
       {Click(kMitMiniBuy), Click(kMitMiniTouch), Picture("touch order"), Click(kMitMiniSend),
        Within(ExpectTitle(kMitMiniStatus, "觸價單 M000001 已建立"), 10000), Picture("held"),
        Click(kMitMiniSymbol), Press("Escape"), ExpectGone(kMitMiniWindow),
        ClickAt(kPageTabs, kMitTradeTabX, kTabY), ExpectUsable(kMitGroups),
        ClickAt(kMitGroups, kMitGroupX, kMitGroupY), ExpectHolds(kMitGroupButton, kMitGroupOn, 300),
        ClickAt(kMitViewTabs, kMitTabX, kMitTabY), ExpectUsable(kMitView), ExpectUsable(kMitGrid),
        Within(ExpectDrawnText(kMitState, kMitInk, kMitSentText), 30000), Picture("sent"),
        ClickAt(kMitViewTabs, kMitOITabX, kMitTabY), ExpectUsable(kMitOIView),
        ExpectUsable(kMitQuery), Click(kMitQuery), ExpectUsable(kMitQuery),
        Within(ExpectDrawnText(kMitOISymbol, kMitInk, kMitSymbolText), 30000),
        ExpectDrawnText(kMitOILots, kMitInk, kMitOneLot), Picture("position")},
       FirstPage(),
       ToolbarTradeLogout()});
  rows.push_back(r);
}
