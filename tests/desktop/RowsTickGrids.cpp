// The desktop rows of the tick pane's list grids: the derivatives list, put into the pane's
// selectable slot through the tick settings' rotation page, shows a row's quote in a tip over
// the symbol's name and opens the symbol's menu on a right click there.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kGridList = MainFrame().Kind("CTickDerivedWnd");
const CTarget kGridTip = WindowOfClass("tooltips_class32");
const CTarget kGridMenu = WindowOfClass("QMenu");
// The tip's black text on its light face.
const CColour kGridTipText{0x000000, 40};
// On the first row's name (2330's warrant), right of the room of the expand mark, below the
// header.
constexpr int kGridNameX = 24;
constexpr int kGridNameY = 32;

}  // namespace

void AddTickGridRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickListGridShowsARowsQuoteInATipOverItsName";
    r.sight =
        "with 衍生性商品 chosen on the rotation page the mouse resting on the first row's name "
        "in the derivatives list shows a tip with the row's quote (代碼, 名稱 and seven more "
        "lines); moving the mouse onto the header takes the tip away";
    r.steps = Steps({FirstPage(),
                     DerivChooseKind(kDerivListRow),
                     {WaitWindow(kGridList), PointAt(kGridList, kGridNameX, kGridNameY),
                      WaitWindow(kGridTip), ExpectHolds(Spot(kGridTip), kGridTipText, 20),
                      Picture("tip"), PointAt(kGridList, kGridNameX, 4), ExpectGone(kGridTip)},
                     DerivTakeKindAway(),
                     {ExpectGone(kGridList), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickListGridNameLinksTheSymbolToThePage";
    r.sight =
        "with 衍生性商品 chosen on the rotation page a click on the first row's name in the "
        "derivatives list puts 2330's warrant (030001.TW) into the main frame's symbol box";
    r.steps = Steps({FirstPage(),
                     DerivChooseKind(kDerivListRow),
                     {WaitWindow(kGridList), PointAt(kGridList, kGridNameX, kGridNameY),
                      ClickAt(kGridList, kGridNameX, kGridNameY),
                      ExpectText(kSymbolBox, "030001.TW"), Picture("linked")},
                     DerivTakeKindAway(),
                     {ExpectGone(kGridList), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickListGridNameOpensTheSymbolsMenu";
    r.sight =
        "with 衍生性商品 chosen on the rotation page a right click on the first row's name in "
        "the derivatives list opens the symbol's menu of the main frame; its last item "
        "加入自選清單 opens the add dialog for that symbol, which Escape closes";
    r.steps = Steps({FirstPage(),
                     DerivChooseKind(kDerivListRow),
                     {WaitWindow(kGridList), PointAt(kGridList, kGridNameX, kGridNameY),
                      ClickAt(kGridList, kGridNameX, kGridNameY, 3), WaitWindow(kGridMenu),
                      Picture("menu"), Press("Up"), Press("Return"), ExpectGone(kGridMenu),
                      WaitWindow(kAddToList), ExpectUsable(kAddToList.Id(kAddToListLists)),
                      Press("Escape"), ExpectGone(kAddToList)},
                     DerivTakeKindAway(),
                     {ExpectGone(kGridList), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
}
