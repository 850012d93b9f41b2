// The desktop rows of the quick-trade side a person reaches today: the symbol box's drop-down
// orders its candidates by where the typed text stands in each, then by their texts.

#include "desktop/RowParts.h"

using namespace desk;

namespace {
// The main frame's symbol box drops its candidates down in a top-level window of its own.
const CTarget kCandidates = WindowOfClass("CWnd");

// The quick-trade frame and its window's children: the ladder host (6632), the product list
// (1) and the quick bar (6633).
const CTarget kQuickFrame = WindowOfClass("CQuickTradeFrameDlg3");
const CTarget kQuickWnd = kQuickFrame.Kind("CQuickTradeWnd3");
const CTarget kQuickLadder = kQuickFrame.Id(6632);
const CTarget kQuickBar = kQuickFrame.Id(6633);
// The product list's first product button (the near-month index future).
constexpr int kFirstProductButton = 1102;
// 交易 of the main toolbar logged in to trading: 下單交易, 交易設定, 帳務查詢, a separator, the
// service's popup (y 102), a separator and 快速下單 (client y of the items' middles).
constexpr int kQuickTradeItemY = 135;
// The ladder's prices once it drew the symbol's rows: the top row's price in red and the last
// price's red cell.
const CColour kQuickLadderRed{0xFF0000, 60};

// The ladder grid and its cells (client points measured on a picture of a run): the columns'
// middles and the rows' (row 0, pinned at the upper limit while the ladder centres).
const CTarget kQuickGrid = kQuickFrame.Kind("CQTQotReportCtrl3");
constexpr int kLadderBuyX = 75;
constexpr int kLadderSellX = 320;
constexpr int kLadderSellCancelX = 372;
constexpr int LadderRowY(int row) { return 31 + row * 26; }
// The cell of a column (0 to 6) and row, a pixel inside its grid lines.
constexpr int kLadderColumnLeft[] = {0, 45, 104, 163, 231, 290, 349, 394};
CSpot LadderCell(int column, int row) {
  return Spot(kQuickGrid, kLadderColumnLeft[column] + 2, LadderRowY(row) - 11,
              kLadderColumnLeft[column + 1] - 2, LadderRowY(row) + 11);
}
// The ladder's bid volumes and buy orders are yellow, its ask volumes and sell orders cyan.
const CColour kLadderBidText{0xFFFF00, 40};
const CColour kLadderAskText{0x00FFFF, 40};
// The trading model's question before it sends; the product list's statistics, average price
// and profit grids.
const CTarget kQuickQuestion = WindowOfClass(kMessageBoxClass);
const CTarget kQuickStats = kQuickFrame.Id(11062);
const CTarget kQuickAverage = kQuickFrame.Id(11072);
const CTarget kQuickProfit = kQuickFrame.Id(11073);

CStep LadderDoubleClick(int x, int y) {
  CStep s = ClickAt(kQuickGrid, x, y);
  s.count = 2;
  return s;
}

std::vector<CStep> OpenQuickTradeFrame() {
  return {ClickAt(MainFrame(), 380, 16), WaitWindow(kPopup), ClickAt(kPopup, 60, kQuickTradeItemY),
          WaitWindow(kQuickFrame), ExpectUsable(kQuickWnd), ExpectUsable(kQuickLadder),
          ExpectUsable(kQuickBar)};
}
}  // namespace

void AddQuickTradeRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "SymbolBoxOrdersItsCandidatesByMatch";
  r.sight =
      "after 2317 and then 2330 were entered, typing 3 into the main frame's symbol box drops "
      "down the recent symbols with the text at the same place in both, 2317 first by its text "
      "though 2330 came last; Down and Enter take the first and the page shows 2317";
  r.steps = Steps({FirstPage(),
                   {ClickAt(kQuoteGrid, 40, 28)},
                   EnterSymbol("2317"),
                   {TickReferenceDrawn(), Picture("2317")},
                   EnterSymbol("2330"),
                   {ExpectChanges(kTickReference, "2317", "2330"), Click(kSymbolBox),
                    Press("ctrl+a"), Type("3"), WaitWindow(kCandidates), Picture("candidates"),
                    Press("Down"), Press("Return"), ExpectGone(kCandidates),
                    TickReferenceAsIn("2317")},
                   // The rows after this one read the page's stock.
                   EnterSymbol("2330"),
                   {TickReferenceAsIn("2330")}});
  rows.push_back(r);

  CRow q;
  q.name = "TheQuickTradeWindowOpensFromTheTradeMenuAndEscClosesIt";
  q.sight =
      "after the trade login, 交易 > 快速下單 opens the quick-trade frame beside the main frame "
      "with its quick bar on the futures account and the index future, its price ladder drawing "
      "the future's prices, and its product list with the near-month index future first among "
      "its products; Escape in it closes the frame, and the main "
      "frame is as before";
  q.steps = Steps({ToolbarTradeLogin(),
                   OpenQuickTradeFrame(),
                   {ExpectHolds(Spot(kQuickLadder), kQuickLadderRed, 40),
                    ExpectText(kQuickFrame.Id(kFirstProductButton), "台指期近月"),
                    Picture("quick trade"),
                    Press("Escape"), ExpectGone(kQuickFrame)},
                   ToolbarTradeLogout()});
  rows.push_back(q);

  // The ladder drawn with its bid and ask volumes, the product list whole at the frame's size.
  const std::vector<CStep> drawn = {ExpectHolds(Spot(kQuickGrid), kLadderBidText, 20),
                                     ExpectHolds(Spot(kQuickGrid), kLadderAskText, 20),
                                     Picture("ladder")};
  CRow t;
  t.name = "TheQuickTradeLadderPlacesAndCancelsAnOrderAtItsPrice";
  t.sight =
      "the quick-trade frame's ladder shows the index future's prices with the bid volumes in "
      "yellow and the ask volumes in cyan; a double click on the sell column at the upper "
      "limit asks and, confirmed, shows the working order there (1(0)) with its cancel "
      "button, whose click asks and takes it off again; Escape closes the frame";
  t.steps = Steps(
      {ToolbarTradeLogin(), OpenQuickTradeFrame(), drawn,
       {LadderDoubleClick(kLadderSellX, LadderRowY(0)), WaitWindow(kQuickQuestion),
        Picture("asked"), Press("alt+y"), ExpectGone(kQuickQuestion),
        Within(ExpectHolds(LadderCell(5, 0), kLadderAskText, 10), 30000),
        Within(ExpectChanges(LadderCell(6, 0), "ladder", "working"), 30000),
        ClickAt(kQuickGrid, kLadderSellCancelX, LadderRowY(0)), WaitWindow(kQuickQuestion),
        Press("alt+y"), ExpectGone(kQuickQuestion),
        Within(ExpectAsIn(LadderCell(5, 0), "ladder"), 30000),
        Within(ExpectAsIn(LadderCell(6, 0), "ladder"), 30000), Picture("cancelled"),
        Click(kQuickWnd), Press("Escape"), ExpectGone(kQuickFrame)},
       ToolbarTradeLogout()});
  rows.push_back(t);

  CRow f;
  f.name = "TheQuickTradeLadderMarketBuyFillsIntoTheProductList";
  f.sight =
      "the quick-trade ladder's 市價買 buys one lot of the index future at the market; a sell "
      "at the upper limit placed and cancelled meanwhile, the filled lot shows in the product "
      "list with its average price and the profit or loss without 重新查詢; 市價賣 sells it "
      "again";
  f.start = CStart::Fresh;
  f.steps = Steps(
      {LoginSteps(), ToolbarTradeLogin(), OpenQuickTradeFrame(), drawn,
       {Click(kQuickFrame.Text("市價買")), WaitWindow(kQuickQuestion), Press("alt+y"),
        ExpectGone(kQuickQuestion), ExpectChanges(Spot(kQuickStats), "ladder", "ordered"),
        // Trading on meanwhile (a sell at the upper limit placed and cancelled), the broker
        // fills the buy; its pushed report brings the lot into the list.
        LadderDoubleClick(kLadderSellX, LadderRowY(0)), WaitWindow(kQuickQuestion),
        Press("alt+y"), ExpectGone(kQuickQuestion),
        Within(ExpectChanges(LadderCell(6, 0), "ladder", "working"), 30000),
        ClickAt(kQuickGrid, kLadderSellCancelX, LadderRowY(0)), WaitWindow(kQuickQuestion),
        Press("alt+y"), ExpectGone(kQuickQuestion),
        Within(ExpectAsIn(LadderCell(6, 0), "ladder"), 30000),
        Within(ExpectChanges(Spot(kQuickAverage), "ladder", "filled"), 30000),
        Within(ExpectChanges(Spot(kQuickProfit), "ladder", "valued"), 30000), Picture("filled"),
        Click(kQuickFrame.Text("市價賣")), WaitWindow(kQuickQuestion), Press("alt+y"),
        ExpectGone(kQuickQuestion),
        Within(ExpectChanges(Spot(kQuickStats), "filled", "closed"), 30000), Picture("closed"),
        Click(kQuickWnd), Press("Escape"), ExpectGone(kQuickFrame)},
       ToolbarTradeLogout()});
  rows.push_back(f);

  CRow late;
  late.name = "TheQuickTradeLadderLimitBuyFillsLateIntoTheProductList";
  late.sight =
      "a double click on the quick-trade ladder's buy column at the upper limit buys one lot of "
      "the index future there; the broker fills it at the next trade, after the window read the "
      "new order, and the pushed fill brings the lot into the product list with its average "
      "price and profit or loss without 重新查詢; 市價賣 right after the double click's question "
      "asks and sells it again";
  late.start = CStart::Fresh;
  late.steps = Steps(
      {LoginSteps(), ToolbarTradeLogin(), OpenQuickTradeFrame(), drawn,
       {LadderDoubleClick(kLadderBuyX, LadderRowY(0)), WaitWindow(kQuickQuestion),
        Press("alt+y"), ExpectGone(kQuickQuestion),
        Within(ExpectChanges(Spot(kQuickAverage), "ladder", "filled"), 30000),
        Within(ExpectChanges(Spot(kQuickProfit), "ladder", "valued"), 30000), Picture("filled"),
        Click(kQuickFrame.Text("市價賣")), WaitWindow(kQuickQuestion), Press("alt+y"),
        ExpectGone(kQuickQuestion),
        Within(ExpectChanges(Spot(kQuickStats), "filled", "closed"), 30000), Picture("closed"),
        Click(kQuickWnd), Press("Escape"), ExpectGone(kQuickFrame)},
       ToolbarTradeLogout()});
  rows.push_back(late);
}
