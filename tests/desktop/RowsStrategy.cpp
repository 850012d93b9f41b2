// The desktop rows of the option strategies: the trade page's 選擇權策略 group shows its
// strategy gallery with its tiles' buttons. The first button hands its strategy to the strategy
// order view (RowsStrategyOrder.cpp); the second one's lookup has its row in
// RowsStrategyLookup.cpp.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The page tab of the trade page and its group bar's buttons (92 pixels wide, in the layout's
// order: 證券, 期貨選擇權, 選擇權策略, ...), measured on a picture of a run.
constexpr int kStrategyTradeTabX = 198;
constexpr int kStrategyGroupX = 230;
constexpr int kStrategyGroupY = 12;

const CTarget kStrategyGroups = MainFrame().Kind("CXTPToolBar").Text("GroupView");
const CTarget kStrategyGallery = MainFrame().Kind("CViewStrategy");
// The tiles' buttons are 740 + 2n (下單) and 741 + 2n (查詢): the third tile's first button
// is the bull call spread's (買權多頭價差).
const CTarget kStrategyBullCall = MainFrame().Id(744).Text("下單");
const CTarget kStrategyBullCallLookup = MainFrame().Id(745).Text("查詢");

}  // namespace

void AddStrategyRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "StrategyGalleryShowsItsTiles";
    r.sight =
        "the trade page's 選擇權策略 group shows the bullish strategies as tiles, each with its "
        "下單 and 查詢 buttons (查詢's lookup: RowsStrategyLookup.cpp)";
    r.steps = Steps({FirstPage(),
                     {ClickAt(kPageTabs, kStrategyTradeTabX, kTabY), ExpectUsable(kStrategyGroups),
                      Picture("trade page"), ClickAt(kStrategyGroups, kStrategyGroupX, kStrategyGroupY),
                      ExpectUsable(kStrategyGallery), ExpectUsable(kStrategyBullCall),
                      ExpectUsable(kStrategyBullCallLookup),
                      ExpectChanges(Spot(kStrategyGallery), "trade page", "gallery")},
                     FirstPage()});
    rows.push_back(r);
  }
}
