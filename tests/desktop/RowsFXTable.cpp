// The desktop row of the foreign-exchange cross-rate table (報價 > 外匯交叉匯率 opens the module
// page of the table's currencies).

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kFxTable = MainFrame().Kind("CFXTableWnd");
// The dark scheme's diagonal (slot 345), header (slot 340) and changed-cell (slot 346) colours.
const CColour kFxDiagonal{0x000080, 8};
const CColour kFxHeader{0x00E0E0, 8};
const CColour kFxChanged{0xFF8000, 8};

}  // namespace

void AddFXTableRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "FXCrossRateTableOpensFromTheQuoteMenu";
  r.sight =
      "報價 > 外匯交叉匯率 opens the cross-rate table of the five currencies against 新台幣: the "
      "title, the header row and column of 新台幣 美元 日圓 歐元 港幣 人民幣, the diagonal cells "
      "in navy showing 1 and the rates between; a rate that moves shows in orange for a moment; "
      "報價 > 台股報價 brings the quote page back";
  r.steps =
      Steps({FirstPage(),
             ChooseMenuItem(kQuoteMenuX, kQuoteItemFXTable),
             {WaitWindow(kFxTable),
              // Six diagonal cells of about 65 by 30 in navy, the header cells in cyan.
              ExpectHolds(Spot(kFxTable, 0, 0, 600, 400), kFxDiagonal, 6 * 1500),
              ExpectHolds(Spot(kFxTable, 0, 0, 600, 400), kFxHeader, 12 * 1500), Picture("table"),
              Within(ExpectHolds(Spot(kFxTable, 0, 0, 600, 400), kFxChanged, 500), 60000),
              Picture("a rate moved")},
             ChooseMenuItem(kQuoteMenuX, 1),
             {ExpectGone(kFxTable), WaitWindow(kTickTrades)}});
  rows.push_back(r);
}
