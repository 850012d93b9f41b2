// The desktop rows of the 複委託 group's holding pages: a Hong Kong buy another desk places at the
// broker, filled there as the exchange would, shows on 即時庫存 with its records behind the row's
// button and on 帳戶餘額; 持股賣出 sells it, 當日委託回報 lists the sell, and once the exchange
// fills it too 已實現損益 shows its settlement.

#include <string>

#include "desktop/HKAccountRoad.h"

using namespace desk;

namespace {

const CTarget kHKHoldView = MainFrame().Kind("CViewRuvoHKHolding");
const CTarget kHKHoldSellView = MainFrame().Kind("CViewRuvoHKHoldingSell");
const CTarget kHKHoldBalanceView = MainFrame().Kind("CViewRuvoHKStockAccBalance");
const CTarget kHKHoldGainView = MainFrame().Kind("CViewRuvoHKGainLoss");
const CTarget kHKHoldOrderView = MainFrame().Kind("CViewRuvoHKQueryOrder");
const CTarget kHKHoldDetailDlg = WindowOfClass("CViewRuvoHKHoldingDetailDlg");

// The group's view tabs 即時庫存, 持股賣出 and 已實現損益, and 帳戶查詢's 帳戶餘額.
constexpr int kHKHoldHoldingTabX = 313;
constexpr int kHKHoldSellTabX = 387;
constexpr int kHKHoldGainTabX = 553;
constexpr int kHKHoldBalanceTabX = 46;
// 持股賣出's 送出勾選.
const CTarget kHKHoldSendChecked = MainFrame().Kind("Button").Id(754).Text("送出勾選");
// 已實現損益's to-date picker.
const CTarget kHKHoldTo = MainFrame().Id(1321);

// The holding page's grid (client points of the view measured on a picture of a run): the first
// row's currency (幣別), its market value in the trading and in the settlement currency, and the
// totals row's name and settlement value below it; the row's 明細 button, the second of the
// action cell's.
const CSpot kHKHoldCurrency = Spot(kHKHoldView, 270, 97, 335, 124);
const CDrawnText kHKHoldHKDText{"HKD", "新細明體", -16};
const CSpot kHKHoldTradeValue = Spot(kHKHoldView, 1064, 97, 1126, 124);
const CSpot kHKHoldSettleValue = Spot(kHKHoldView, 1334, 97, 1396, 124);
const CDrawnText kHKHoldValueText{"175000", "新細明體", -16};
const CSpot kHKHoldTotalName = Spot(kHKHoldView, 1280, 128, 1322, 154);
const CDrawnText kHKHoldTotalText{"合計", "新細明體", -16};
const CSpot kHKHoldTotalValue = Spot(kHKHoldView, 1334, 128, 1396, 154);
constexpr int kHKHoldDetailX = 57;
constexpr int kHKHoldRowY = 110;

// The detail dialog's grid (1152): the fill's shares (成交股數, column 4) and currency (column 8).
const CSpot kHKHoldDetailShares = Spot(kHKHoldDetailDlg.Id(1152), 262, 34, 312, 63);
const CDrawnText kHKHoldSharesText{"500", "新細明體", -16};
const CSpot kHKHoldDetailCurrency = Spot(kHKHoldDetailDlg.Id(1152), 528, 34, 576, 63);
// 帳戶餘額's HKD row: its currency and its amount (the broker's 1,000,000.00 less the buy).
const CSpot kHKHoldBalanceCurrency = Spot(kHKHoldBalanceView, 190, 68, 245, 97);
const CSpot kHKHoldBalanceAmount = Spot(kHKHoldBalanceView, 360, 68, 458, 97);
const CDrawnText kHKHoldBalanceText{"825000.000", "新細明體", -16};
// 持股賣出's first row: the holding in lots of 100 shares (庫存張數), its check box and its price
// spin (which starts at the market's price: the typed one replaces it).
const CSpot kHKHoldSellLots = Spot(kHKHoldSellView, 1140, 66, 1181, 96);
const CDrawnText kHKHoldLotsText{"5", "新細明體", -16};
constexpr int kHKHoldSellRowY = 81;
// The check box, whose tick is drawn in black (its frame is grey): the price is typed first, as
// the key that ends the price's edit must not reach the check.
const CSpot kHKHoldCheckBox = Spot(kHKHoldSellView, 10, 74, 24, 88);
constexpr int kHKHoldCheckX = 16;
constexpr int kHKHoldPriceX = 1300;

// The page's question before it sends (是 is its default button).
const CTarget kHKHoldAsk = WindowOfClass(kMessageBoxClass);
// The sell the page sends is the book's second order; the exchange fills it whole at 360.
constexpr char kHKHoldSellNo[] = "L0002";
const CHKAcctOrder kHKHoldSell{"2", kHKAcctSymbol, kHKAcctShares, "360"};
// 當日委託回報's first row (the newest order first): its order number and price (委託價格).
const CSpot kHKHoldSellOrderNo = Spot(kHKHoldOrderView, 372, 68, 442, 92);
const CDrawnText kHKHoldSellNoText{"L0002", "新細明體", -16};
const CSpot kHKHoldSellPrice = Spot(kHKHoldOrderView, 866, 68, 945, 97);
const CDrawnText kHKHoldSellPriceText{"360.000", "新細明體", -16};
// The year of 已實現損益's to-date picker (yyyy/MM/dd): a year ahead takes in the sell's
// settlement two days after its trade date on any day of the year.
constexpr int kHKHoldYearX = 20;
// 已實現損益's settlement row: its settlement kind (交割別), its gain in the trading currency
// and in the home currency (at 4 NTD to the HKD), drawn in the gain colour; the totals row's
// name and gain below it.
const CSpot kHKHoldSettleKind = Spot(kHKHoldGainView, 508, 97, 552, 124);
const CDrawnText kHKHoldSettleText{"T+2", "新細明體", -16};
const CColour kHKHoldGainInk{0xFF2020, 40};
const CSpot kHKHoldGain = Spot(kHKHoldGainView, 1026, 97, 1106, 124);
const CDrawnText kHKHoldGainText{"5000.000", "新細明體", -16};
const CSpot kHKHoldHomeGain = Spot(kHKHoldGainView, 1388, 97, 1474, 124);
const CDrawnText kHKHoldHomeGainText{"20000.000", "新細明體", -16};
const CSpot kHKHoldGainTotalName = Spot(kHKHoldGainView, 818, 128, 866, 154);
const CSpot kHKHoldGainTotal = Spot(kHKHoldGainView, 1026, 128, 1106, 154);

}  // namespace

void AddHKAccountHoldingRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "HongKongHoldingPagesShowAFillAndSellIt";
  r.sight =
      "after the trade login, a buy of 500 shares of 00700 at 350 that another desk places for the "
      "Hong Kong account and the exchange fills shows on the 複委託 group's 即時庫存 asked with "
      "查詢: the holding's row in HKD with its value 175000 in the trading and in the settlement "
      "currency, and the 合計 row under it; the row's 明細 button opens the holding's records "
      "with the fill's 500 shares in HKD (closed with 關閉); 帳戶查詢's 帳戶餘額 asked with 查詢 "
      "shows the HKD row with the broker's 825000.000; on 持股賣出, asked with 查詢 (5 lots "
      "held), 360 typed as the row's price, the row checked and 送出勾選 ask whether to send the "
      "sell, and 是 sends it: 委託回報's 當日委託回報 asked with 查詢 lists it (L0002 at "
      "360.000) first; once the exchange fills it, 已實現損益 asked to a year ahead shows its T+2 "
      "settlement with a gain of 5000.000 HKD (20000.000 at home) in the gain colour, and the "
      "合計 row";
  r.start = CStart::Fresh;
  r.broker.certifiedAccount = kHKAcctLogin;
  r.steps =
      Steps({HKAcctLoggedInWithAFill(),
             {ClickAt(kHKAcctViewTabs, kHKHoldHoldingTabX, kHKAcctTabY),
              ExpectUsable(kHKHoldView),
              ExpectUsable(kHKAcctQuery),
              Click(kHKAcctQuery),
              ExpectUsable(kHKAcctQuery),
              Within(ExpectDrawnText(kHKHoldCurrency, kHKAcctInk, kHKHoldHKDText), 30000),
              ExpectDrawnText(kHKHoldTradeValue, kHKAcctInk, kHKHoldValueText),
              ExpectDrawnText(kHKHoldSettleValue, kHKAcctInk, kHKHoldValueText),
              ExpectDrawnText(kHKHoldTotalName, kHKAcctInk, kHKHoldTotalText),
              ExpectDrawnText(kHKHoldTotalValue, kHKAcctInk, kHKHoldValueText),
              Picture("holding"),
              ClickAt(kHKHoldView, kHKHoldDetailX, kHKHoldRowY),
              WaitWindow(kHKHoldDetailDlg),
              Within(ExpectDrawnText(kHKHoldDetailShares, kHKAcctInk, kHKHoldSharesText), 30000),
              ExpectDrawnText(kHKHoldDetailCurrency, kHKAcctInk, kHKHoldHKDText),
              Picture("detail"),
              Click(kHKHoldDetailDlg.Id(1102)),
              ExpectGone(kHKHoldDetailDlg),
              ClickAt(kHKAcctViewTabs, kHKAcctAccountTabX, kHKAcctTabY),
              ExpectUsable(kHKAcctInnerTabs),
              ClickAt(kHKAcctInnerTabs, kHKHoldBalanceTabX, kHKAcctInnerTabY),
              ExpectUsable(kHKHoldBalanceView),
              ExpectUsable(kHKAcctQuery),
              Click(kHKAcctQuery),
              Within(ExpectDrawnText(kHKHoldBalanceCurrency, kHKAcctInk, kHKHoldHKDText), 30000),
              ExpectDrawnText(kHKHoldBalanceAmount, kHKAcctInk, kHKHoldBalanceText),
              Picture("balance"),
              ClickAt(kHKAcctViewTabs, kHKHoldSellTabX, kHKAcctTabY),
              ExpectUsable(kHKHoldSellView),
              ExpectUsable(kHKAcctQuery),
              Click(kHKAcctQuery),
              Within(ExpectDrawnText(kHKHoldSellLots, kHKAcctInk, kHKHoldLotsText), 30000),
              Picture("sell rows"),
              ClickAt(kHKHoldSellView, kHKHoldPriceX, kHKHoldSellRowY),
              Press("ctrl+a"),
              Type("360"),
              Press("Return"),
              ClickAt(kHKHoldSellView, kHKHoldCheckX, kHKHoldSellRowY),
              ExpectHolds(kHKHoldCheckBox, kHKAcctInk, 8),
              Picture("priced"),
              Click(kHKHoldSendChecked),
              WaitWindow(kHKHoldAsk),
              Picture("ask"),
              Press("Return"),
              Within(ExpectGone(kHKHoldAsk), 30000),
              ClickAt(kHKAcctViewTabs, kHKAcctOrdersTabX, kHKAcctTabY),
              ExpectUsable(kHKAcctInnerTabs),
              ClickAt(kHKAcctInnerTabs, kHKAcctTodayTabX, kHKAcctInnerTabY),
              ExpectUsable(kHKHoldOrderView),
              ExpectUsable(kHKAcctQuery),
              Click(kHKAcctQuery),
              ExpectUsable(kHKAcctQuery),
              Within(ExpectDrawnText(kHKHoldSellOrderNo, kHKAcctInk, kHKHoldSellNoText), 30000),
              ExpectDrawnText(kHKHoldSellPrice, kHKAcctInk, kHKHoldSellPriceText),
              Picture("orders"),
              Beside("the exchange fills the sell whole at 360",
                     [](CClientRun& client, std::string* why) {
                       return HKAcctFill(client, kHKHoldSellNo, kHKHoldSell, why);
                     }),
              ClickAt(kHKAcctViewTabs, kHKHoldGainTabX, kHKAcctTabY),
              ExpectUsable(kHKHoldGainView),
              ExpectUsable(kHKHoldTo),
              ClickAt(kHKHoldTo, kHKHoldYearX, 11),
              Press("Up"),
              Picture("a year ahead"),
              Click(kHKAcctQuery),
              Within(ExpectDrawnText(kHKHoldSettleKind, kHKAcctInk, kHKHoldSettleText), 30000),
              ExpectDrawnText(kHKHoldGain, kHKHoldGainInk, kHKHoldGainText),
              ExpectDrawnText(kHKHoldHomeGain, kHKHoldGainInk, kHKHoldHomeGainText),
              ExpectDrawnText(kHKHoldGainTotalName, kHKAcctInk, kHKHoldTotalText),
              ExpectDrawnText(kHKHoldGainTotal, kHKHoldGainInk, kHKHoldGainText),
              Picture("gain"),
              ClickAt(kHKAcctViewTabs, kHKAcctOrdersTabX, kHKAcctTabY)},
             FirstPage(),
             ToolbarTradeLogout()});
  rows.push_back(r);
}
