// The desktop rows of the stock group's order page (委託查詢) and its row buttons: a working
// order's price is changed with the row's 改價 button through the stock modify dialog, then the
// order is checked in its row and cancelled with 刪除勾選.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The order bar of the 交易 page tab (the fourth) and its answer line.
constexpr int kSV2TradeTabX = 198;
const CTarget kSV2BarAccount = MainFrame().Id(6802);
const CTarget kSV2BarBuy = MainFrame().Id(6803);
const CTarget kSV2BarSymbol = MainFrame().Id(6805);
const CTarget kSV2BarPrice = MainFrame().Id(6806);
const CTarget kSV2BarVolume = MainFrame().Id(6808);
const CTarget kSV2BarSend = MainFrame().Id(6812);
const CTarget kSV2BarStatus = MainFrame().Id(6813);
const CTarget kSV2Question = WindowOfClass(kMessageBoxClass);

// The order page, its 查詢 and its first row (client points measured on a picture of a run):
// the row's 改價 button (the third of the action column after the 36-pixel check column), and
// the price cell (委託價) that shows the order's price.
const CTarget kSV2OrderView = MainFrame().Kind("CViewRuvoStockQueryOrder");
const CTarget kSV2Query = MainFrame().Kind("Button").Id(743).Text("查詢");
// The title's answer time (回覆時間 [yyyy/mm/dd hh:mm:ss]) once the broker answered.
const CTarget kSV2AnswerTime = MainFrame().Id(668);
const std::string kSV2AnswerTimeText = "回覆時間 [20";
const CSpot kSV2OrderRow = Spot(kSV2OrderView, 40, 68, -1, 92);
const CSpot kSV2PriceCell = Spot(kSV2OrderView, 840, 68, 934, 92);
constexpr int kSV2ChangeX = 131;
constexpr int kSV2RowY = 80;
const CColour kSV2Ink{0x000000, 60};
// The first row's check box (the check column, 36 pixels wide) and the button that cancels the
// checked orders.
constexpr int kSV2CheckX = 18;
const CSpot kSV2CheckBox = Spot(kSV2OrderView, 8, 70, 30, 90);
// The row's cancelled quantity (取消數量): 0 while the order works.
const CSpot kSV2CancelledCell = Spot(kSV2OrderView, 1050, 68, 1150, 92);
const CTarget kSV2CancelChecked = MainFrame().Kind("Button").Id(754);
// The trading model's stock modify dialog: its price edit has the focus for a price change.
const CTarget kSV2Modify = WindowOfClass("COrderModifyStock");

std::vector<CStep> SV2TypeIntoBar(const CTarget& field, const std::string& text) {
  return {Click(field), Press("ctrl+a"), Type(text), ExpectText(field, text)};
}

}  // namespace

void AddStockViewRows2(std::vector<CRow>& rows) {
  CRow r;
  r.name = "AWorkingStockOrdersPriceIsChangedFromTheOrderQuery";
  r.sight =
      "after the trade login, a buy of one lot of 2330 at 600 (below the market) sent from the "
      "trade page's order bar shows on the stock group's 委託查詢 page with its 刪單, 減量 and "
      "改價 buttons, the page's title telling the answer's time (回覆時間 [date time]); 改價 "
      "opens the stock modify dialog with only the price to edit, 590 and OK send the change, "
      "and the row's 委託價 shows the new price; its check box checked and 刪除勾選 cancel it, "
      "which 查詢 shows; 登出 logs trading out again";
  r.start = CStart::Fresh;
  r.broker.certifiedAccount = "A12345-07";
  r.steps = Steps({LoginSteps(),
                   ToolbarTradeLogin(75),
                   {ClickAt(kPageTabs, kSV2TradeTabX, kTabY), ExpectUsable(kSV2BarSymbol),
                    ExpectUsable(kSV2BarSend), ExpectText(kSV2BarAccount, "A12345-07"),
                    Click(kSV2BarBuy)},
                   SV2TypeIntoBar(kSV2BarSymbol, "2330"),
                   SV2TypeIntoBar(kSV2BarPrice, "600"),
                   SV2TypeIntoBar(kSV2BarVolume, "1"),
                   {Picture("before"), Click(kSV2BarSend), WaitWindow(kSV2Question),
                    Press("alt+y"), ExpectGone(kSV2Question),
                    Within(ExpectChanges(Spot(kSV2BarStatus), "before", "accepted"), 30000),
                    ExpectUsable(kSV2OrderView), ExpectUsable(kSV2Query), Click(kSV2Query),
                    ExpectUsable(kSV2Query), Within(ExpectHolds(kSV2OrderRow, kSV2Ink, 50), 30000),
                    Within(ExpectTitle(kSV2AnswerTime, kSV2AnswerTimeText), 30000),
                    Picture("the order"), ClickAt(kSV2OrderView, kSV2ChangeX, kSV2RowY),
                    WaitWindow(kSV2Modify), Picture("modify"), Press("ctrl+a"), Type("590"),
                    Press("Return"), ExpectGone(kSV2Modify),
                    Within(ExpectChanges(kSV2PriceCell, "the order", "changed"), 30000),
                    Picture("changed"), ClickAt(kSV2OrderView, kSV2CheckX, kSV2RowY),
                    Within(ExpectChanges(kSV2CheckBox, "changed", "checked"), 5000),
                    Picture("checked"), Click(kSV2CancelChecked), ExpectUsable(kSV2Query),
                    Click(kSV2Query),
                    Within(ExpectChanges(kSV2CancelledCell, "checked", "cancelled"), 30000),
                    Picture("cancelled")},
                   FirstPage(),
                   ToolbarTradeLogout()});
  rows.push_back(r);
}
