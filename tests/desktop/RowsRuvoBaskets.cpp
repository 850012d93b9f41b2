// The desktop rows of the edition's baskets on the trade page: the futures and options group's
// 期權下單暫存匣 takes an order from the page's bar as a row, 市價 makes its rows market orders,
// a click unchecks the row and Space checks it again, and 送出勾選 sends the checked rows to the suite's
// broker, the accepted row leaving the basket; the stock basket's rows saved with 匯出 through
// the file dialog and, once deleted, loaded back with 匯入. The 複委託 group's 複委託下單暫存匣 and
// the 興櫃 group's 興櫃下單暫存匣, on the group bar once the trade login lists the Hong Kong and
// emerging-stock accounts, take a row from the bar and send it the same way.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The 交易 page tab (the fourth), the trade page's group bar (its buttons 92 pixels wide in the
// layout's order: 證券, 期貨選擇權, 選擇權策略, 興櫃, 複委託) and each group's third view tab,
// its basket (the middle of a tab of seven characters after two of four, as
// RowsOrderBasket.cpp measured it).
constexpr int kRbxTradeTabX = 198;
const CTarget kRbxGroups = MainFrame().Kind("CXTPToolBar").Text("GroupView");
constexpr int kRbxGroupY = 12;
constexpr int kRbxStockGroupX = 46;
constexpr int kRbxFutOptGroupX = 138;
constexpr int kRbxEmergeGroupX = 322;
constexpr int kRbxHKGroupX = 414;
const CTarget kRbxViewTabs = MainFrame().Kind("CTabCtrl");
constexpr int kRbxBasketTabX = 175;
constexpr int kRbxBasketTabY = 14;

std::vector<CStep> RbxOpenBasket(int groupX, const CTarget& basket) {
  return {ClickAt(kPageTabs, kRbxTradeTabX, kTabY), ExpectUsable(kRbxGroups),
          ClickAt(kRbxGroups, groupX, kRbxGroupY), ExpectUsable(kRbxViewTabs),
          ClickAt(kRbxViewTabs, kRbxBasketTabX, kRbxBasketTabY), ExpectUsable(basket)};
}

// The page's order bar (qo/order/TradeBar.h) and the baskets' buttons by caption.
const CTarget kRbxBarSymbol = MainFrame().Id(6805);
const CTarget kRbxBarPrice = MainFrame().Id(6806);
const CTarget kRbxBarVolume = MainFrame().Id(6808);
const CTarget kRbxBarBuy = MainFrame().Id(6803);
const CTarget kRbxBarSend = MainFrame().Id(6812);
const CTarget kRbxSendChecked = MainFrame().Text("送出勾選");
const CTarget kRbxDeleteChecked = MainFrame().Text("刪除勾選");
const CTarget kRbxCheckAll = MainFrame().Text("全選");
const CTarget kRbxMarket = MainFrame().Id(753).Text("市價");
const CTarget kRbxExport = MainFrame().Text("匯出");
const CTarget kRbxImport = MainFrame().Text("匯入");
const CTarget kRbxQuestion = WindowOfClass(kMessageBoxClass);
const CTarget kRbxFileDialog = WindowOfClass("QFileDialog");

const CTarget kRbxStockBasket = MainFrame().Kind("CViewRuvoTradeM");
const CTarget kRbxFutOptBasket = MainFrame().Kind("CViewRuvoTradeMFutOpt");
const CTarget kRbxHKBasket = MainFrame().Kind("CViewRuvoHKTradeM");
const CTarget kRbxEmergeBasket = MainFrame().Kind("CViewRuvoTradeMEmerge");
// A basket's grid below its buttons: the header and the first rows, in the view's client
// points; the first row's middle.
CSpot RbxRows(const CTarget& basket) { return Spot(basket, 0, 54, -1, 240); }
constexpr int kRbxFirstRowY = 76;
constexpr int kRbxCheckX = 18;

// One order through the page's bar, which becomes a row of the basket shown.
std::vector<CStep> RbxAddOrder(const CTarget& basket, const char* symbol, const char* price,
                               const char* before, const char* after, const char* volume = "1") {
  return {Click(kRbxBarSymbol), Press("ctrl+a"),   Type(symbol),
          Click(kRbxBarPrice),  Press("ctrl+a"),   Type(price),
          Click(kRbxBarVolume), Press("ctrl+a"),   Type(volume),
          Click(kRbxBarBuy),    Click(kRbxBarSend), ExpectChanges(RbxRows(basket), before, after)};
}

// A basket's row sent with 送出勾選 (是 to its question): the accepted row leaves the basket.
// The accepted send brings up the group's order list once the broker has answered: back to the
// basket's tab only then, or the order list comes up over it again.
std::vector<CStep> RbxSendAll(const CTarget& basket, const char* empty) {
  return {Click(kRbxSendChecked), WaitWindow(kRbxQuestion), Press("alt+y"),
          ExpectGone(kRbxQuestion), Within(ExpectGone(basket), 30000),
          ClickAt(kRbxViewTabs, kRbxBasketTabX, kRbxBasketTabY),
          Within(ExpectAsIn(RbxRows(basket), empty), 30000)};
}

}  // namespace

void AddRuvoBasketRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "RuvoFutOptBasketSendsItsRowAndTheAcceptedRowLeaves";
    r.sight =
        "after the trade login the trade page's 期貨選擇權 group shows its 期權下單暫存匣 basket; "
        "a buy of one FITX00 contract made in the page's bar becomes a row, 市價 makes it a "
        "market order (its price and time in force change), a click on its check box unchecks it "
        "and Space checks it again, and 送出勾選 sends it to the broker: the accepted row leaves the "
        "basket, which is empty again";
    r.steps = Steps({ToolbarTradeLogin(),
                     RbxOpenBasket(kRbxFutOptGroupX, kRbxFutOptBasket),
                     {ExpectUsable(kRbxBarSymbol), Picture("futures empty")},
                     RbxAddOrder(kRbxFutOptBasket, "FITX00.TF", "22000", "futures empty", "futures one"),
                     {Click(kRbxMarket), ExpectChanges(RbxRows(kRbxFutOptBasket), "futures one",
                                                       "futures market"),
                      // The row's check cell by the mouse, then again by the keyboard (the
                      // grid's Space on its focused check cell).
                      ClickAt(kRbxFutOptBasket, kRbxCheckX, kRbxFirstRowY),
                      ExpectChanges(RbxRows(kRbxFutOptBasket), "futures market",
                                    "futures unchecked"),
                      Press("space"),
                      ExpectChanges(RbxRows(kRbxFutOptBasket), "futures unchecked",
                                    "futures checked")},
                     RbxSendAll(kRbxFutOptBasket, "futures empty")});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "RuvoHKBasketSendsItsRowAndTheAcceptedRowLeaves";
    r.sight =
        "with the trade login's Hong Kong account the trade page's 複委託 group is on the group "
        "bar; its 複委託下單暫存匣 takes a buy of 100 shares of 0700.HK made in the page's bar as a "
        "row, and 送出勾選 sends it to the broker: the accepted row leaves the basket";
    r.steps = Steps({RbxOpenBasket(kRbxHKGroupX, kRbxHKBasket),
                     {ExpectUsable(kRbxBarSymbol), Picture("hk empty")},
                     RbxAddOrder(kRbxHKBasket, "0700.HK", "480", "hk empty", "hk one", "100"),
                     RbxSendAll(kRbxHKBasket, "hk empty")});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "RuvoStockBasketSavesAndLoadsItsRowsThroughTheFileDialog";
    r.sight =
        "the 證券 group's basket with two rows of 2330 saves them with 匯出 into a file named "
        "in the file dialog; deleted (全選, 刪除勾選, 是) the basket is empty, and 匯入 of the same "
        "file brings the two rows back";
    r.steps = Steps({RbxOpenBasket(kRbxStockGroupX, kRbxStockBasket),
                     {Picture("stock empty")},
                     RbxAddOrder(kRbxStockBasket, "2330.TW", "600", "stock empty", "stock one"),
                     RbxAddOrder(kRbxStockBasket, "2330.TW", "599", "stock one", "stock two"),
                     {Click(kRbxExport), WaitWindow(kRbxFileDialog), ExpectFocused(kRbxFileDialog),
                      Picture("save dialog"),
                      Type("rbxbasket.xml"), Press("Return"), ExpectGone(kRbxFileDialog),
                      Click(kRbxCheckAll), Click(kRbxDeleteChecked), WaitWindow(kRbxQuestion),
                      Press("alt+y"), ExpectGone(kRbxQuestion),
                      ExpectAsIn(RbxRows(kRbxStockBasket), "stock empty"),
                      Click(kRbxImport), WaitWindow(kRbxFileDialog), ExpectFocused(kRbxFileDialog),
                      Picture("open dialog"),
                      Type("rbxbasket.xml"), Press("Return"), ExpectGone(kRbxFileDialog),
                      ExpectChanges(RbxRows(kRbxStockBasket), "stock empty", "stock loaded"),
                      Click(kRbxCheckAll), Click(kRbxDeleteChecked), WaitWindow(kRbxQuestion),
                      Press("alt+y"), ExpectGone(kRbxQuestion),
                      ExpectAsIn(RbxRows(kRbxStockBasket), "stock empty")},
                     // The trade page's toolbar is a row lower: log out from the first page.
                     FirstPage(),
                     ToolbarTradeLogout()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "RuvoEmergeBasketSendsItsRowAndTheAcceptedRowLeaves";
    r.sight =
        "with the trade login's emerging-stock account the trade page's 興櫃 group is on the "
        "group bar; its 興櫃下單暫存匣 takes a buy of one lot of 7610 made in the page's bar as a "
        "row of 1000 shares under its account, and 送出勾選 sends it to the broker: the accepted "
        "row leaves the basket";
    // A client of its own, logged out at its end as the rows after it on a client expect.
    r.start = CStart::Fresh;
    r.steps = Steps({LoginSteps(), ToolbarTradeLogin(), RbxOpenBasket(kRbxEmergeGroupX, kRbxEmergeBasket),
                     {ExpectUsable(kRbxBarSymbol), Picture("emerge empty")},
                     RbxAddOrder(kRbxEmergeBasket, "7610.TW", "86.5", "emerge empty",
                                 "emerge one"),
                     RbxSendAll(kRbxEmergeBasket, "emerge empty"),
                     FirstPage(),
                     ToolbarTradeLogout()});
    rows.push_back(r);
  }
}
