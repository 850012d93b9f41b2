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
// 交易 of the main toolbar logged in to trading: 下單交易, 交易設定, 帳務查詢, a separator, the
// service's popup (y 102), a separator and 快速下單 (client y of the items' middles).
constexpr int kQuickTradeItemY = 135;
// The ladder's prices once it drew the symbol's rows: the top row's price in red and the last
// price's red cell.
const CColour kQuickLadderRed{0xFF0000, 60};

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
      "the future's prices, and its product list; Escape in it closes the frame, and the main "
      "frame is as before";
  q.steps = Steps({ToolbarTradeLogin(),
                   OpenQuickTradeFrame(),
                   {ExpectHolds(Spot(kQuickLadder), kQuickLadderRed, 40), Picture("quick trade"),
                    Press("Escape"), ExpectGone(kQuickFrame)},
                   ToolbarTradeLogout()});
  rows.push_back(q);
}
