// The desktop rows of the option strategies: the trade page's 選擇權策略 group shows its
// strategy gallery, whose tiles' buttons build a strategy and say that the strategy order
// view (not built yet) is not available.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The page tab of the trade page and its group bar's buttons (92 pixels wide, in the layout's
// order: 證券, 期貨選擇權, 選擇權策略, ...), measured on a picture of a run.
constexpr int kTradeTabX = 198;
constexpr int kStrategyGroupX = 230;
constexpr int kGroupY = 12;

const CTarget kGroups = MainFrame().Kind("CXTPToolBar").Text("GroupView");
const CTarget kGallery = MainFrame().Kind("CViewStrategy");
// The third tile's first button (下單) is the bull call spread's (買權多頭價差).
const CTarget kBullCallSpread = kGallery.Text("下單").Nth(2);
const CTarget kNotice = kProgramMessage;

}  // namespace

void AddStrategyRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "StrategyGalleryShowsItsTiles";
    r.sight =
        "the trade page's 選擇權策略 group shows the bullish strategies as tiles, each with its "
        "下單 and 查詢 buttons; 下單 of 買權多頭價差 builds the spread around the option "
        "product's price and says the strategy order view is not available (此功能尚未提供。)";
    r.steps = Steps({FirstPage(),
                     {ClickAt(kPageTabs, kTradeTabX, kTabY), ExpectUsable(kGroups),
                      Picture("trade page"), ClickAt(kGroups, kStrategyGroupX, kGroupY),
                      ExpectUsable(kGallery), ExpectUsable(kBullCallSpread),
                      ExpectUsable(kGallery.Text("查詢")),
                      ExpectChanges(Spot(kGallery), "trade page", "gallery"),
                      Click(kBullCallSpread), WaitWindow(kNotice), Picture("not available"),
                      Press("Return"), ExpectGone(kNotice)},
                     FirstPage()});
    rows.push_back(r);
  }
}
