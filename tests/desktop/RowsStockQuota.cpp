// The desktop rows of the stock group's 資券配額 and 警示股 pages (帳務 tab): after the trade
// login each asks the loopback broker and shows its rows.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The trade page's tab and the stock group's view tabs (measured as in RowsStockQueries.cpp).
constexpr int kSQuotaTradeTabX = 198;
constexpr int kSQuotaAccountTabX = 685;
constexpr int kSQuotaViewTabY = 14;
constexpr int kSQuotaInnerTabY = 18;
// The 帳務 tab's own strip: 資券配額 and 警示股 are its last two tabs (measured on a picture
// of a run).
constexpr int kSQuotaQuotaTabX = 1140;
constexpr int kSQuotaWarnTabX = 1230;
constexpr char kSQuotaStockAccount[] = "A12345-07";

const CTarget kSQuotaViewTabs = MainFrame().Kind("CTabCtrl");
const CTarget kSQuotaAccountTabs = MainFrame().Id(6946);
const CTarget kSQuotaStandIn = MainFrame().Kind("CViewRuvoStockHisOrder");
const CTarget kSQuotaOrderView = MainFrame().Kind("CViewRuvoStockQueryOrder");
const CTarget kSQuotaView = MainFrame().Kind("CViewRuvoQueryQuota");
const CTarget kSQuotaWarnView = MainFrame().Kind("CViewRuvoWarnStock");
const CTarget kSQuotaBarSymbol = MainFrame().Id(6805);
const CColour kSQuotaInk{0x000000, 60};
const CTarget kSQuotaSymbolBox = MainFrame().Id(1121);

std::vector<CStep> SQuotaOpenAccountTab() {
  return {ClickAt(kPageTabs, kSQuotaTradeTabX, kTabY),
          ExpectUsable(kSQuotaBarSymbol),
          ExpectUsable(kSQuotaOrderView),
          ClickAt(kSQuotaViewTabs, kSQuotaAccountTabX, kSQuotaViewTabY),
          ExpectUsable(kSQuotaStandIn),
          Picture("account tab")};
}

}  // namespace

void AddStockQuotaRows(std::vector<CRow>& rows) {
  // The first grid row of each page lies under its title row and the grid's header.
  const CSpot quotaRow = Spot(kSQuotaView, 0, 68, -1, 92);
  const CSpot quotaLaterRows = Spot(kSQuotaView, 0, 92, -1, 164);
  const CSpot warnRow = Spot(kSQuotaWarnView, 0, 68, -1, 92);
  const CSpot warnLaterRows = Spot(kSQuotaWarnView, 0, 92, -1, 164);
  CRow r;
  r.name = "StockQuotaAndWarningPagesShowTheBrokersRows";
  r.sight =
      "after the trade login, the 帳務 tab's 資券配額 page asked with 全部 lists the broker's "
      "margin and short-sale quotas, one row a stock, and 2454 typed and asked with 查詢 beside "
      "the box leaves its row alone, the box showing 2454 聯發科; its 警示股 page, asked with "
      "查詢, lists the warned stocks with their warning texts, and 注意 keeps those of the first "
      "kind; 登出 logs trading out again";
  r.start = CStart::Fresh;
  r.broker.certifiedAccount = kSQuotaStockAccount;
  r.steps = Steps(
      {LoginSteps(),
       ToolbarTradeLogin(75),
       SQuotaOpenAccountTab(),
       {ClickAt(kSQuotaAccountTabs, kSQuotaQuotaTabX, kSQuotaInnerTabY), ExpectUsable(kSQuotaView),
        Picture("no quotas"), Click(MainFrame().Kind("Button").Id(1102)),
        ExpectChanges(quotaRow, "no quotas", "quotas"), ExpectHolds(quotaRow, kSQuotaInk, 40),
        // 2454 typed and asked alone: the box shows the symbol found, one row stays.
        Click(kSQuotaSymbolBox), Type("2454"), ExpectText(kSQuotaSymbolBox, "2454"),
        Click(MainFrame().Kind("Button").Id(1101)), ExpectText(kSQuotaSymbolBox, "2454 聯發科"),
        ExpectChanges(quotaLaterRows, "quotas", "one quota"), ExpectHolds(quotaRow, kSQuotaInk, 40),
        ClickAt(kSQuotaAccountTabs, kSQuotaWarnTabX, kSQuotaInnerTabY),
        ExpectUsable(kSQuotaWarnView), Picture("no warnings"),
        Click(MainFrame().Kind("Button").Id(743).Text("查詢")),
        ExpectChanges(warnRow, "no warnings", "warnings"), ExpectHolds(warnRow, kSQuotaInk, 40),
        // 注意 keeps the kind-1 warnings only: the second and fourth rows go.
        Click(MainFrame().Kind("Button").Id(744)),
        ExpectChanges(warnLaterRows, "warnings", "kind one"),
        ClickAt(kSQuotaViewTabs, 30, kSQuotaViewTabY), ExpectUsable(kSQuotaOrderView)},
       FirstPage(),
       ToolbarTradeLogout()});
  rows.push_back(r);
}
