// The desktop row of a tick list grid's price into the docked trade pane (下單匣): after the
// trade login a double click on the derivatives list's first price docks the pane, its order
// bar holding that row's symbol on the stock market.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kPriceGridList = MainFrame().Kind("CTickDerivedWnd");
// The docked pane's order bar: the second bar of the main frame after the trade page's own.
inline CTarget PriceBarControl(int id) { return MainFrame().Id(id).Nth(1); }
const CTarget kPriceBar = PriceBarControl(6800);
const CTarget kPriceMarket = PriceBarControl(6801);
const CTarget kPriceSymbol = PriceBarControl(6805);
// The first row's price (成交, the second column), below the header (measured on a picture of
// a run).
constexpr int kPriceCellX = 150;
constexpr int kPriceCellY = 36;

}  // namespace

void AddTickGridPriceRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TickListGridPriceDocksTheTradePaneWithItsSymbol";
  r.sight =
      "after the trade login and with the trade pane (下單匣) hidden, a double click on the "
      "first price of the derivatives list (衍生性商品, chosen on the rotation page) docks the "
      "pane with its order bar holding that row's warrant (030001.TW) on the stock market; the "
      "toggle hides "
      "the pane again";
  r.steps =
      Steps({ToolbarTradeLogin(),
             FirstPage(),
             HideTradePane(),
             DerivChooseKind(kDerivListRow),
             {WaitWindow(kPriceGridList), Picture("the list"),
              DoubleClickAt(kPriceGridList, kPriceCellX, kPriceCellY), ExpectUsable(kPriceBar),
              ExpectText(kPriceSymbol, "030001.TW"), ExpectText(kPriceMarket, "證券"),
              Picture("docked with the price"), Click(kTradePaneToggle), ExpectGone(kPriceBar)},
             ShowTradePane(),
             DerivTakeKindAway(),
             ToolbarTradeLogout()});
  rows.push_back(r);
}
