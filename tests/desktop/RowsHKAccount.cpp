// The desktop rows of the 複委託 group's account pages: a Hong Kong order another desk places at
// the broker, filled there as the exchange would, shows on 當日委託回報 with its record dialogs
// behind the row's buttons, and its money movement on 款項進出; a withdrawal applied for on
// 出金申請 through the signed confirmation shows in the application list, is cancelled from its
// row, and 出金申請歷史查詢 lists it.

#include <string>

#include "desktop/HKAccountRoad.h"

using namespace desk;

namespace {

const CTarget kHKAcctOrderView = MainFrame().Kind("CViewRuvoHKQueryOrder");
const CTarget kHKAcctFundsView = MainFrame().Kind("CViewRuvoHKFunds");
const CTarget kHKAcctApplyView = MainFrame().Kind("CViewRuvoHKPanApply");
const CTarget kHKAcctHistoryView = MainFrame().Kind("CViewRuvoHKHisPanApply");

// The order page's grid (client points of the view measured on a picture of a run): the first
// row's order number, drawn in black in the grid's font (the shared paint manager's: 新細明體,
// 16 pixels), its action cell's detail and match buttons (the second and third of three 38
// pixels wide after the check column) and its 幣別明細 button in the last column but one.
const CSpot kHKAcctOrderNo = Spot(kHKAcctOrderView, 372, 68, 442, 92);
const CDrawnText kHKAcctOrderNoText{"L0001", "新細明體", -16};
constexpr int kHKAcctRowY = 80;
constexpr int kHKAcctDetailX = 93;
constexpr int kHKAcctMatchesX = 131;
constexpr int kHKAcctCurrencyX = 1506;
// The detail button shows its name (明細) in place of an image.
const CSpot kHKAcctDetailFace = Spot(kHKAcctOrderView, 76, 68, 110, 92);
const CDrawnText kHKAcctDetailName{"明細", "新細明體", -16};
const CTarget kHKAcctDetailDlg = Window("委託明細");
const CTarget kHKAcctMatchesDlg = Window("成交明細");
const CTarget kHKAcctCurrencyDlg = Window("幣別明細");
// A record dialog's grid (1152) shows the broker's rows under its header; its 關閉 is 1102.
// The first row's order number in the detail dialog (column 0), the match's number in the
// match dialog (column 9) and the currency in the currency dialog (column 2).
CSpot HKAcctDlgCell(const CTarget& dlg, int left, int right) {
  return Spot(dlg.Id(1152), left, 32, right, 60);
}
const CSpot kHKAcctDetailNo = HKAcctDlgCell(kHKAcctDetailDlg, 2, 72);
const CSpot kHKAcctMatchNo = HKAcctDlgCell(kHKAcctMatchesDlg, 528, 595);
const CDrawnText kHKAcctMatchNoText{"L0001-1", "新細明體", -16};
const CSpot kHKAcctCurrency = HKAcctDlgCell(kHKAcctCurrencyDlg, 248, 328);
const CDrawnText kHKAcctHKDText{"HKD", "新細明體", -16};

// The funds page: its from-date picker (the year at its left, one year back with Down) and the
// first row's first column (收付別): the buy's payment is a debit.
const CTarget kHKAcctFrom = MainFrame().Id(1320);
const CSpot kHKAcctFundsKind = Spot(kHKAcctFundsView, 2, 68, 128, 96);
const CDrawnText kHKAcctDebitText{"扣帳", "新細明體", -16};

// The withdrawal page: its first answer has no application yet, which a box says; the bank
// balance row's available amount (column 1: the broker's 1,000,000.00 HKD less the buy), its
// amount box (column 2) and 送出 button (column 4).
const CTarget kHKAcctNotice = WindowOfClass(kMessageBoxClass);
const CSpot kHKAcctAvailable = Spot(kHKAcctApplyView, 66, 68, 192, 96);
const CDrawnText kHKAcctAvailableText{"825000.00", "新細明體", -16};
constexpr int kHKAcctAmountX = 260;
constexpr int kHKAcctApplyX = 523;
// The confirmation (a dialog without a title) with its question (651) and 確定 (1).
const CTarget kHKAcctConfirm = WindowOfClass("CDialog");
// The application list below the balances: its first row's 取消 button (column 0), its amount
// (column 2, "%.2f") and its status (the last column).
constexpr int kHKAcctApplicationY = 289;
constexpr int kHKAcctCancelX = 19;
const CSpot kHKAcctApplied = Spot(kHKAcctApplyView, 336, 276, 628, 304);
const CDrawnText kHKAcctAppliedText{"1000.00", "新細明體", -16};
const CSpot kHKAcctStatus = Spot(kHKAcctApplyView, 1288, 276, 1580, 304);
const CSpot kHKAcctCancelFace = Spot(kHKAcctApplyView, 2, 276, 38, 304);
const CDrawnText kHKAcctCancelName{"取消", "新細明體", -16};
// The history's first row's amount (column 3) and its state (the last column).
const CSpot kHKAcctHistoryAmount = Spot(kHKAcctHistoryView, 972, 68, 1286, 96);
const CSpot kHKAcctHistoryState = Spot(kHKAcctHistoryView, 1290, 68, 1580, 96);
const CDrawnText kHKAcctCancelledText{"Cancelled", "新細明體", -16};

}  // namespace

void AddHKAccountRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "HongKongAccountPagesShowAFilledOrderAndAWithdrawal";
  r.sight =
      "after the trade login, a buy of 500 shares of 00700 that another desk places for the Hong "
      "Kong account and the exchange fills shows as a row of the 複委託 group's 當日委託回報 "
      "page asked with 查詢; the row's detail button (明細) opens 委託明細 (closed with Escape), "
      "its "
      "match button 成交明細 (closed with 關閉) and its 幣別明細 button 幣別明細 (closed with "
      "Escape), each with the broker's row of the order; 帳戶查詢's 款項進出 page asked with 查詢 "
      "from a year back shows the fill's payment; on 出金申請, asked with 查詢, 1000 typed into "
      "the bank balance's amount box and its 申請 button ask in a confirmation, whose 確定 signs "
      "and sends the application: it shows in the application list, whose row's 取消 button "
      "cancels it through the same confirmation; 出金申請歷史查詢 asked with 查詢 lists it, "
      "cancelled";
  // A broker and client of its own: its Hong Kong order is the book's first (L0001), and the
  // broker holds the customer's certificate, as the withdrawal goes signed.
  r.start = CStart::Fresh;
  r.broker.certifiedAccount = kHKAcctLogin;
  r.steps =
      Steps({HKAcctLoggedInWithAFill(),
             {ClickAt(kHKAcctViewTabs, kHKAcctOrdersTabX, kHKAcctTabY),
              ExpectUsable(kHKAcctInnerTabs),
              ClickAt(kHKAcctInnerTabs, kHKAcctTodayTabX, kHKAcctInnerTabY),
              ExpectUsable(kHKAcctOrderView),
              ExpectUsable(kHKAcctQuery),
              Click(kHKAcctQuery),
              ExpectUsable(kHKAcctQuery),
              Within(ExpectDrawnText(kHKAcctOrderNo, kHKAcctInk, kHKAcctOrderNoText), 30000),
              ExpectDrawnText(kHKAcctDetailFace, kHKAcctInk, kHKAcctDetailName),
              Picture("the order"),
              ClickAt(kHKAcctOrderView, kHKAcctDetailX, kHKAcctRowY),
              WaitWindow(kHKAcctDetailDlg),
              Within(ExpectDrawnText(kHKAcctDetailNo, kHKAcctInk, kHKAcctOrderNoText), 30000),
              Picture("detail"),
              Press("Escape"),
              ExpectGone(kHKAcctDetailDlg),
              ClickAt(kHKAcctOrderView, kHKAcctMatchesX, kHKAcctRowY),
              WaitWindow(kHKAcctMatchesDlg),
              Within(ExpectDrawnText(kHKAcctMatchNo, kHKAcctInk, kHKAcctMatchNoText), 30000),
              Picture("matches"),
              Click(kHKAcctMatchesDlg.Id(1102)),
              ExpectGone(kHKAcctMatchesDlg),
              ClickAt(kHKAcctOrderView, kHKAcctCurrencyX, kHKAcctRowY),
              WaitWindow(kHKAcctCurrencyDlg),
              Within(ExpectDrawnText(kHKAcctCurrency, kHKAcctInk, kHKAcctHKDText), 30000),
              Picture("currency"),
              Press("Escape"),
              ExpectGone(kHKAcctCurrencyDlg),
              ClickAt(kHKAcctViewTabs, kHKAcctAccountTabX, kHKAcctTabY),
              ExpectUsable(kHKAcctInnerTabs),
              ClickAt(kHKAcctInnerTabs, kHKAcctFundsTabX, kHKAcctInnerTabY),
              ExpectUsable(kHKAcctFundsView),
              ExpectUsable(kHKAcctQuery),
              ExpectUsable(kHKAcctFrom),
              ClickAt(kHKAcctFrom, 20, 10),
              Press("Down"),
              Picture("a year back"),
              Click(kHKAcctQuery),
              Within(ExpectDrawnText(kHKAcctFundsKind, kHKAcctInk, kHKAcctDebitText), 30000),
              Picture("funds"),
              ClickAt(kHKAcctInnerTabs, kHKAcctApplyTabX, kHKAcctInnerTabY),
              ExpectUsable(kHKAcctApplyView),
              ExpectUsable(kHKAcctQuery),
              Picture("apply"),
              Click(kHKAcctQuery),
              Within(WaitWindow(kHKAcctNotice), 30000),
              Press("Return"),
              ExpectGone(kHKAcctNotice),
              ExpectUsable(kHKAcctQuery),
              Within(ExpectDrawnText(kHKAcctAvailable, kHKAcctInk, kHKAcctAvailableText), 10000),
              Picture("balance"),
              ClickAt(kHKAcctApplyView, kHKAcctAmountX, kHKAcctRowY),
              Type("1000"),
              Press("Return"),
              ClickAt(kHKAcctApplyView, kHKAcctApplyX, kHKAcctRowY),
              WaitWindow(kHKAcctConfirm),
              ExpectText(kHKAcctConfirm.Id(651), "確定要送出出金申請嗎？"),
              Picture("confirm"),
              Click(kHKAcctConfirm.Id(1)),
              Within(ExpectGone(kHKAcctConfirm), 30000),
              Within(ExpectDrawnText(kHKAcctApplied, kHKAcctInk, kHKAcctAppliedText), 30000),
              ExpectDrawnText(kHKAcctCancelFace, kHKAcctInk, kHKAcctCancelName),
              Picture("applied"),
              ClickAt(kHKAcctApplyView, kHKAcctCancelX, kHKAcctApplicationY),
              WaitWindow(kHKAcctConfirm),
              ExpectText(kHKAcctConfirm.Id(651), "確定要取消這筆出金申請嗎？"),
              Picture("cancel confirm"),
              Click(kHKAcctConfirm.Id(1)),
              Within(ExpectGone(kHKAcctConfirm), 30000),
              Within(ExpectChanges(kHKAcctStatus, "applied", "cancelled"), 30000),
              ClickAt(kHKAcctInnerTabs, kHKAcctHistoryTabX, kHKAcctInnerTabY),
              ExpectUsable(kHKAcctHistoryView),
              ExpectUsable(kHKAcctQuery),
              Picture("history"),
              Click(kHKAcctQuery),
              Within(ExpectDrawnText(kHKAcctHistoryAmount, kHKAcctInk, kHKAcctAppliedText), 30000),
              ExpectDrawnText(kHKAcctHistoryState, kHKAcctInk, kHKAcctCancelledText),
              Picture("listed"),
              ClickAt(kHKAcctViewTabs, kHKAcctOrdersTabX, kHKAcctTabY)},
             FirstPage(),
             ToolbarTradeLogout()});
  rows.push_back(r);
}
