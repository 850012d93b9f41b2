// The desktop rows of the mini trade window's quote strip: the strip over the futures panel is
// empty until a symbol is typed into the panel; the typed symbol's quote shows in it, and
// another typed symbol takes its place.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kQuoteMiniButton = MainFrame().Kind("Button").Id(5081);
const CTarget kQuoteMiniWindow = WindowOfClass("CMiniTradeDlg");
const CTarget kQuoteMiniPanel = kQuoteMiniWindow.Kind("CMiniTradeFuture");
const CTarget kQuoteMiniSymbol = kQuoteMiniWindow.Id(1202);
// The panel's quote strip (qo/quicktrade/MiniTradeQuoteWnd.h) and its symbol box.
const CTarget kStrip = kQuoteMiniWindow.Kind("CMiniTradeQuoteWnd");
const CTarget kStripBox = kQuoteMiniWindow.Kind("CMiniQuoteSearchWnd");

std::vector<CStep> TypeQuoteSymbol(const std::string& text) {
  return {Click(kQuoteMiniSymbol), Press("ctrl+a"), Type(text), ExpectText(kQuoteMiniSymbol, text),
          Press("Tab")};
}

}  // namespace

void AddMiniQuoteRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TheMiniTradeWindowsQuoteStripShowsTheTypedSymbolAndFollowsTheNextOne";
  r.sight =
      "after the trade login, the status bar's 迷你下單匣 opens the mini trade window whose "
      "futures panel has a quote strip above its form, empty before a symbol is typed; FITX00 "
      "typed into the panel's symbol box (and Tab) fills the strip with the symbol's name, last "
      "price with its mark, change, change in percent and volume; FIMTX00 typed next puts its "
      "own name in the strip's place";
  r.start = CStart::Fresh;
  r.steps =
      Steps({LoginSteps(),
             ToolbarTradeLogin(),
             {ExpectUsable(kQuoteMiniButton), Click(kQuoteMiniButton), WaitWindow(kQuoteMiniWindow),
              ExpectUsable(kQuoteMiniPanel), Picture("empty strip")},
             TypeQuoteSymbol("FITX00"),
             {ExpectChanges(Spot(kStripBox), "empty strip", "FITX00 strip")},
             TypeQuoteSymbol("FIMTX00"),
             // The name leads the row: it does not tick, so this is the new symbol.
             {ExpectChanges(Spot(kStripBox, 0, 0, 60, -1), "FITX00 strip", "FIMTX00 strip")},
             ToolbarTradeLogout()});
  rows.push_back(r);
}
