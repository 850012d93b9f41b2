// The desktop rows of the quick-trade side a person reaches today: the symbol box's drop-down
// orders its candidates by where the typed text stands in each, then by their texts.

#include "desktop/RowParts.h"

using namespace desk;

namespace {
// The main frame's symbol box drops its candidates down in a top-level window of its own.
const CTarget kCandidates = WindowOfClass("CWnd");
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
}
