// The desktop rows of the 複委託 group's account pages: a Hong Kong order another desk places at
// the broker, filled there as the exchange would, shows on 當日委託回報 with its record dialogs
// behind the row's buttons, and its money movement on 款項進出; a withdrawal applied for on
// 出金申請 through the signed confirmation shows in the application list, is cancelled from its
// row, and 出金申請歷史查詢 lists it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "desktop/ClientRun.h"
#include "desktop/RowParts.h"
#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvObject.h"
#include "win/Codec.h"

using namespace desk;

namespace {

// The 交易 page tab, the trade page's group bar (buttons 92 pixels wide: 證券, 期貨選擇權,
// 選擇權策略, 興櫃, 複委託) and the group's button lit once it is the current one.
constexpr int kHKAcctTradeTabX = 198;
const CTarget kHKAcctGroups = MainFrame().Kind("CXTPToolBar").Text("GroupView");
constexpr int kHKAcctGroupX = 414;
constexpr int kHKAcctGroupY = 12;
const CSpot kHKAcctGroupButton = Spot(kHKAcctGroups, kHKAcctGroupX - 30, 3, kHKAcctGroupX + 30, 22);
const CColour kHKAcctGroupOn{0xFB8C3C, 16};
// The group's view tabs, 26 pixels and 12 a character wide from x 6 (委託回報, 成交回報,
// 複委託下單暫存匣, 即時庫存, 持股賣出, 盤後對帳單, 已實現損益, 帳戶查詢, 帳戶狀態), and the tab
// strips of its tab pages (from x 9): 委託回報's 當日委託回報, 帳戶查詢's 帳戶餘額, 款項進出,
// 交易款項使用一覽表, 出金申請 and 出金申請歷史查詢.
const CTarget kHKAcctViewTabs = MainFrame().Kind("CTabCtrl");
constexpr int kHKAcctTabY = 14;
constexpr int kHKAcctOrdersTabX = 43;
constexpr int kHKAcctAccountTabX = 633;
const CTarget kHKAcctInnerTabs = MainFrame().Id(6946);
constexpr int kHKAcctInnerTabY = 18;
constexpr int kHKAcctTodayTabX = 58;
constexpr int kHKAcctFundsTabX = 120;
constexpr int kHKAcctApplyTabX = 328;
constexpr int kHKAcctHistoryTabX = 426;

const CTarget kHKAcctOrderView = MainFrame().Kind("CViewRuvoHKQueryOrder");
const CTarget kHKAcctFundsView = MainFrame().Kind("CViewRuvoHKFunds");
const CTarget kHKAcctApplyView = MainFrame().Kind("CViewRuvoHKPanApply");
const CTarget kHKAcctHistoryView = MainFrame().Kind("CViewRuvoHKHisPanApply");
// The shown page's 查詢 (the views' buttons share id 743; only the shown one counts).
const CTarget kHKAcctQuery = MainFrame().Kind("Button").Id(743).Text("查詢");
const CColour kHKAcctInk{0x000000, 60};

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
const CSpot kHKAcctMatchNo = HKAcctDlgCell(kHKAcctMatchesDlg, 505, 572);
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
const CTarget kHKAcctNotice = WindowOfClass("QMessageBox");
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

// The login's Hong Kong account and the customer's password, as the suite's broker has them.
constexpr char kHKAcctLogin[] = "A12345-07";
constexpr char kHKAcctAccount[] = "A12345-07-H";
constexpr char kHKAcctPassword[] = "desk-pass";
// A buy of 500 shares of 00700 at 350, far below the market, so that only the exchange's match
// fills it.
constexpr char kHKAcctSymbol[] = "00700";
constexpr char kHKAcctShares[] = "500";
constexpr char kHKAcctPrice[] = "350";

std::string HKAcctReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The order number of a placed order's answer (its record's F2).
std::string HKAcctOrderNumber(const std::string& text) {
  pugi::xml_document doc;
  const size_t at = text.find("<Result");
  if (at == std::string::npos || !doc.load_string(text.c_str() + at)) return std::string();
  const pugi::xml_node result = doc.child("Result");
  if (result.attribute("Code").as_int(-1) != 0) return std::string();
  return result.child("Data").child("Records").child("Record").attribute("F2").value();
}

// One form posted to the broker's control address; its status line must say 200.
bool HKAcctPostControl(int port, const std::string& path, const std::string& form,
                       std::string* why) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) {
    *why = "no socket";
    return false;
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
    const std::string request = "POST " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n" +
                                "Content-Type: application/x-www-form-urlencoded\r\n" +
                                "Content-Length: " + std::to_string(form.size()) + "\r\n\r\n" +
                                form;
    size_t sent = 0;
    while (sent < request.size()) {
      const ssize_t n = send(s, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    char buffer[512];
    ssize_t n;
    while ((n = recv(s, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, n);
  }
  close(s);
  if (answer.rfind("HTTP/1.", 0) != 0 || answer.find(" 200 ") == std::string::npos) {
    *why = "the broker did not take " + path + ": " + answer.substr(0, 200);
    return false;
  }
  return true;
}

// The buy placed through the connector library with the client's own connector settings, as
// another desk would, then matched whole at the broker as the exchange would.
bool HKAcctPlaceAndFill(CClientRun& client, std::string* why) {
  const std::string config = HKAcctReadText(client.Install() / "Config" / "tsRuvo.xml");
  CTradeSrvObject connector;
  if (config.empty() || connector.Init(config.c_str()) != 1) {
    *why = "the connector does not take the client's settings";
    return false;
  }
  // The Hong Kong market (flag 16); its account is of market type 3; request 5 command 1 is
  // eHKOrder: -, trade type, order type, side (1 buy), symbol, shares, price type 0, price.
  connector.SetMarketFlags(16);
  CTradeSrvAccount account;
  account.m_user = kHKAcctAccount;
  account.m_text4 = kHKAcctLogin;
  account.m_password = kHKAcctPassword;
  account.m_marketType = 3;
  CTradeSrvSignature signature;
  TradeSrvParamRecords records = {
      {"", "0", "0", "1", kHKAcctSymbol, kHKAcctShares, "0", kHKAcctPrice}};
  std::string result;
  const int sent = connector.Request(5, 1, {&account}, &signature, records, nullptr, result,
                                     nullptr);
  const std::string text = win::Big5ToUtf8(result);
  const std::string orderNo = sent == 1 ? HKAcctOrderNumber(text) : std::string();
  if (orderNo.empty()) {
    *why = "the broker did not take the Hong Kong order: " + text.substr(0, 400);
    return false;
  }
  return HKAcctPostControl(client.BrokerPort(), "/control/match",
                           std::string("book=hk&account=") + kHKAcctAccount + "&order=" +
                               orderNo + "&qty=" + kHKAcctShares + "&price=" + kHKAcctPrice,
                           why);
}

std::vector<CStep> HKAcctOpenGroup() {
  return {ClickAt(kPageTabs, kHKAcctTradeTabX, kTabY), ExpectUsable(kHKAcctGroups),
          ClickAt(kHKAcctGroups, kHKAcctGroupX, kHKAcctGroupY),
          ExpectHolds(kHKAcctGroupButton, kHKAcctGroupOn, 300)};
}

}  // namespace

void AddHKAccountRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "HongKongAccountPagesShowAFilledOrderAndAWithdrawal";
  r.sight =
      "after the trade login, a buy of 500 shares of 00700 that another desk places for the Hong "
      "Kong account and the exchange fills shows as a row of the 複委託 group's 當日委託回報 "
      "page asked with 查詢; the row's detail button (明細) opens 委託明細 (closed with Escape), its "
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
  r.steps = Steps(
      {LoginSteps(), ToolbarTradeLogin(75),
       {Beside("a buy of 500 shares of 00700 for the Hong Kong account, placed at the broker "
               "through the connector and matched whole there",
               HKAcctPlaceAndFill)},
       HKAcctOpenGroup(),
       {ClickAt(kHKAcctViewTabs, kHKAcctOrdersTabX, kHKAcctTabY), ExpectUsable(kHKAcctInnerTabs),
        ClickAt(kHKAcctInnerTabs, kHKAcctTodayTabX, kHKAcctInnerTabY),
        ExpectUsable(kHKAcctOrderView), ExpectUsable(kHKAcctQuery), Click(kHKAcctQuery),
        ExpectUsable(kHKAcctQuery),
        Within(ExpectDrawnText(kHKAcctOrderNo, kHKAcctInk, kHKAcctOrderNoText), 30000),
        ExpectDrawnText(kHKAcctDetailFace, kHKAcctInk, kHKAcctDetailName), Picture("the order"),
        ClickAt(kHKAcctOrderView, kHKAcctDetailX, kHKAcctRowY), WaitWindow(kHKAcctDetailDlg),
        Within(ExpectDrawnText(kHKAcctDetailNo, kHKAcctInk, kHKAcctOrderNoText), 30000),
        Picture("detail"), Press("Escape"), ExpectGone(kHKAcctDetailDlg),
        ClickAt(kHKAcctOrderView, kHKAcctMatchesX, kHKAcctRowY), WaitWindow(kHKAcctMatchesDlg),
        Within(ExpectDrawnText(kHKAcctMatchNo, kHKAcctInk, kHKAcctMatchNoText), 30000),
        Picture("matches"), Click(kHKAcctMatchesDlg.Id(1102)), ExpectGone(kHKAcctMatchesDlg),
        ClickAt(kHKAcctOrderView, kHKAcctCurrencyX, kHKAcctRowY), WaitWindow(kHKAcctCurrencyDlg),
        Within(ExpectDrawnText(kHKAcctCurrency, kHKAcctInk, kHKAcctHKDText), 30000),
        Picture("currency"), Press("Escape"), ExpectGone(kHKAcctCurrencyDlg),
        ClickAt(kHKAcctViewTabs, kHKAcctAccountTabX, kHKAcctTabY), ExpectUsable(kHKAcctInnerTabs),
        ClickAt(kHKAcctInnerTabs, kHKAcctFundsTabX, kHKAcctInnerTabY),
        ExpectUsable(kHKAcctFundsView), ExpectUsable(kHKAcctQuery), ExpectUsable(kHKAcctFrom),
        ClickAt(kHKAcctFrom, 20, 10), Press("Down"), Picture("a year back"),
        Click(kHKAcctQuery),
        Within(ExpectDrawnText(kHKAcctFundsKind, kHKAcctInk, kHKAcctDebitText), 30000),
        Picture("funds"),
        ClickAt(kHKAcctInnerTabs, kHKAcctApplyTabX, kHKAcctInnerTabY),
        ExpectUsable(kHKAcctApplyView), ExpectUsable(kHKAcctQuery), Picture("apply"),
        Click(kHKAcctQuery), Within(WaitWindow(kHKAcctNotice), 30000), Press("Return"),
        ExpectGone(kHKAcctNotice), ExpectUsable(kHKAcctQuery),
        Within(ExpectDrawnText(kHKAcctAvailable, kHKAcctInk, kHKAcctAvailableText), 10000),
        Picture("balance"),
        ClickAt(kHKAcctApplyView, kHKAcctAmountX, kHKAcctRowY), Type("1000"),
        Press("Return"), ClickAt(kHKAcctApplyView, kHKAcctApplyX, kHKAcctRowY),
        WaitWindow(kHKAcctConfirm), ExpectText(kHKAcctConfirm.Id(651), "確定要送出出金申請嗎？"),
        Picture("confirm"), Click(kHKAcctConfirm.Id(1)),
        Within(ExpectGone(kHKAcctConfirm), 30000),
        Within(ExpectDrawnText(kHKAcctApplied, kHKAcctInk, kHKAcctAppliedText), 30000),
        ExpectDrawnText(kHKAcctCancelFace, kHKAcctInk, kHKAcctCancelName), Picture("applied"),
        ClickAt(kHKAcctApplyView, kHKAcctCancelX, kHKAcctApplicationY),
        WaitWindow(kHKAcctConfirm),
        ExpectText(kHKAcctConfirm.Id(651), "確定要取消這筆出金申請嗎？"), Picture("cancel confirm"),
        Click(kHKAcctConfirm.Id(1)),
        Within(ExpectGone(kHKAcctConfirm), 30000),
        Within(ExpectChanges(kHKAcctStatus, "applied", "cancelled"), 30000),
        ClickAt(kHKAcctInnerTabs, kHKAcctHistoryTabX, kHKAcctInnerTabY),
        ExpectUsable(kHKAcctHistoryView), ExpectUsable(kHKAcctQuery), Picture("history"),
        Click(kHKAcctQuery),
        Within(ExpectDrawnText(kHKAcctHistoryAmount, kHKAcctInk, kHKAcctAppliedText), 30000),
        ExpectDrawnText(kHKAcctHistoryState, kHKAcctInk, kHKAcctCancelledText),
        Picture("listed"), ClickAt(kHKAcctViewTabs, kHKAcctOrdersTabX, kHKAcctTabY)},
       FirstPage(), ToolbarTradeLogout()});
  rows.push_back(r);
}
