// The desktop rows of the time-and-sales module page: 報價 > 成交明細模組 opens the module view
// of the symbol in the symbol box, the filter panel on top and the module's trade list below it.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

constexpr int kTsModQuoteMenuX = 258;  // 報價 on the easy toolbar
constexpr int kTsModMenuY = 16;
constexpr int kTsModMenuItem = 5;  // 成交明細模組, after the four pages
const CTarget kTsModMenuPopup = WindowOfClass("CXTPPopupBar");
const CTarget kTsModView = MainFrame().Kind("CTickTSBaseModuleWnd");
const CTarget kTsModList = MainFrame().Kind("CTickTSModuleWnd");
const CTarget kTsModPanel = MainFrame().Kind("ZAVChequeRateDetailHtmlWnd");
// The dark scheme's grey: the panel's notice text (slot 21), the list's boxed header frame and
// titles (slots 388 and 387).
const CColour kTsModGrey{0xC0C0C0, 8};

std::vector<CStep> TsModChooseQuoteItem(int nth) {
  std::vector<CStep> steps = {ClickAt(MainFrame(), kTsModQuoteMenuX, kTsModMenuY),
                              WaitWindow(kTsModMenuPopup)};
  for (int i = 0; i < nth; ++i) steps.push_back(Press("Down"));
  steps.push_back(Press("Return"));
  steps.push_back(ExpectGone(kTsModMenuPopup));
  return steps;
}

}  // namespace

void AddTSModuleRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TimeAndSalesModulePageOpensFromTheQuoteMenu";
  r.sight =
      "報價 > 成交明細模組 opens the time-and-sales module page of the symbol in the symbol box: "
      "the filter panel on top says 此功能尚未提供。 (its page lives on an HTML server the "
      "simulated market does not name), the module's trade list below it shows its boxed header "
      "of column titles; the simulated symbols carry no range values, so the list's range filter "
      "lets none of their trades through and the rows stay empty; 報價 > 台股報價 brings the "
      "quote page back";
  r.steps = Steps({FirstPage(),
                   TsModChooseQuoteItem(kTsModMenuItem),
                   {WaitWindow(kTsModView), ExpectUsable(kTsModList), ExpectUsable(kTsModPanel),
                    ExpectHolds(Spot(kTsModPanel), kTsModGrey, 40),
                    ExpectHolds(Spot(kTsModList, 0, 0, -1, 24), kTsModGrey, 200),
                    Picture("module")},
                   TsModChooseQuoteItem(1),
                   {ExpectGone(kTsModView), WaitWindow(kTickTrades)}});
  rows.push_back(r);
}
