// The Hong Kong holding detail dialog: the values the page is asked with, the answer's rows as
// cells (a table of rows, an unreadable one left out), the ways the dialog closes (no request,
// no rows, a refusal) or stays (an unparsable answer), and the road through the loopback
// broker: the bought fills behind a holding.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "QOLog/QOLog.h"
#include "qo/report/ViewRuvoHKHoldingDetailDlg.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoUtil/QoLogMgr.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "toolkit/ReportDefines.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/WinApp.h"

namespace {

// Drives a real dialog window with two kinds of answer: texts passed straight to OnRequestResult,
// and replies from a broker started inside the test. The fixture holds the order, the owner
// window, the broker and the log. A test prepares the log or the broker first, because creating
// the dialog already sends its request. After that it reads the outcome from the grid, the ended
// and querying states, and the message boxes a modal script has recorded.
std::string HdText(UINT id) { return win::LoadStringText(id); }

// Each string is the attribute list of one Row and goes in unescaped, so a value must not hold a
// single quote, "<" or "&". An empty list gives "<Data></Data>", which parses but has no rows.
std::string HdAnswer(const std::vector<std::string>& rows) {
  std::string text = "<Data>";
  for (const std::string& r : rows) text += "<Row " + r + "/>";
  return text + "</Data>";
}

// Makes the page values readable from a test, so they can be compared without any request going
// out.
class CExposedHoldingDlg : public CViewRuvoHKHoldingDetailDlg {
 public:
  using CViewRuvoHKHoldingDetailDlg::CViewRuvoHKHoldingDetailDlg;
  std::vector<HKPageParam> Params() const { return GetPageParams(); }
};

class HKHoldingDetailDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal assertion only leaves the function it stands in, so a helper's failure has to be
    // checked here to stop the set-up.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(owner.CreateTop(0, 0, 900, 600, WS_POPUP | WS_VISIBLE));
    order.m_nDealType = DEAL_HK;
    order.m_strAccountID = CViewTradeService::kLoginId;
    order.m_strSymbol = "00700.HK";
    order.m_nAccType = 1;
    order.m_strExchange = "HK";
    order.m_strBrokerCode = "PS";
  }
  // The dialog goes before its owner window. The log manager is given null because it was pointed
  // at the fixture's own log, which dies with the fixture.
  void TearDown() override {
    Close();
    owner.DestroyWindow();
    if (started) trade.Stop();
    DealMgr()->Term();
    CQoLogMgr::Init(nullptr);
    resources.Unload();
  }
  // Overwrites dlg, so an earlier dialog must be closed first or it leaks. The check is an EXPECT
  // because a fatal assertion cannot be used in a function that returns a value.
  CExposedHoldingDlg* Open(const std::string& tradeId = "00700.HK") {
    dlg = new CExposedHoldingDlg(&order, nullptr, tradeId, &owner);
    EXPECT_TRUE(dlg->Create(CViewRuvoHKHoldingDetailDlg::kTemplateId, &owner));
    return dlg;
  }
  // Does nothing when no dialog is open, so TearDown can call it after a test that has closed its
  // own.
  void Close() {
    if (!dlg) return;
    if (dlg->m_hWnd) dlg->DestroyWindow();
    delete dlg;
    dlg = nullptr;
  }
  int RowCount() { return dlg->GetGrid()->GetRecords()->GetCount(); }
  // Row and cell are not checked here; tests assert the row count before they read cells.
  std::string Cell(int row, int cell) {
    return dlg->GetGrid()->GetRecords()->GetAt(row)->GetItem(cell)->GetCaption(nullptr);
  }
  void StartBroker() {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    // Set only once Start has succeeded, so TearDown never stops a broker that did not start.
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(3, CViewTradeService::kLoginId)}));
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    int flags = 0;
    connector->GetMarketFlags(&flags);
    // Adds the Hong Kong market bit and keeps the flags already set: 3 would become 19.
    connector->SetMarketFlags(flags | 16);
  }
  void OpenLog() {
    ASSERT_TRUE(log.Open(QoTestScratch().string().c_str(), "Qo", "TS", FALSE, TRUE));
    CQoLogMgr::Init(&log);
  }
  std::string ReadLog() {
    std::ifstream in(log.GetFilePath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Pumps messages while it waits; false means the request was still pending when the wait ran
  // out.
  bool Answered() {
    return PumpUntil([&] { return !dlg->IsQuerying(); });
  }

  CResourceLibrary resources;
  CWinApp app{"QOZ"};
  CViewTradeService trade;
  bool started = false;
  CRecordingWnd owner{"owner"};
  COrder order;
  CExposedHoldingDlg* dlg = nullptr;
  CQOLog log;
};

// The "#" keeps a number apart from the same digits sent as text: number 1 gives "#1", text "1"
// gives "1".
std::vector<std::string> HdValues(const std::vector<HKPageParam>& params) {
  std::vector<std::string> out;
  for (const HKPageParam& p : params)
    out.push_back(p.bNumber ? "#" + std::to_string(p.nNumber) : p.strText);
  return out;
}

TEST_F(HKHoldingDetailDlgTest, WithoutAServiceTheDialogLogsAndClosesAndItsPageValues) {
  ASSERT_NO_FATAL_FAILURE(OpenLog());
  auto* d = Open();
  EXPECT_TRUE(d->IsEnded()) << "no trading service: the request is not made";
  EXPECT_FALSE(d->IsQuerying());
  // The logged line is matched exactly, tabs and spelling included.
  EXPECT_NE(ReadLog().find("CViewRuvoHKHoldingDetailDlg\tCHECK_REQUSET\tMake Request Fail"),
            std::string::npos)
      << ReadLog();

  // The stock code comes from the trade id, not from the order's symbol, and loses only what
  // follows the last dot: "A.B.HK" gives "A.B", and "00700" stays whole.
  const struct {
    const char* tradeId;
    int accType;
    std::vector<std::string> values;
  } asks[] = {
      {"00700.HK", 1, {"#1", "HK", "00700", "PS"}},
      {"A.B.HK", 2, {"#2", "HK", "A.B", "PS"}},
      {"00700", 2, {"#2", "HK", "00700", "PS"}},
  };
  for (const auto& a : asks) {
    order.m_nAccType = a.accType;
    Close();
    EXPECT_EQ(HdValues(Open(a.tradeId)->Params()), a.values) << a.tradeId;
  }
}

TEST_F(HKHoldingDetailDlgTest, RecordsAsTheirCellsAndTheWaysTheDialogEnds) {
  // A broker that keeps silent leaves the request pending and the dialog open.
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  // Must be set before Open, which sends the request. With no reply coming, the answers below can
  // be passed in by hand.
  trade.Broker().SetFault(tsbroker::CBrokerFault::Silent);
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  auto* d = Open();
  ASSERT_TRUE(d->IsQuerying());
  ASSERT_FALSE(d->IsEnded());
  ASSERT_EQ(d->GetGrid()->GetColumns()->GetCount(), CViewRuvoHKHoldingDetailDlg::kColumnCount);
  EXPECT_EQ(d->GetGrid()->GetColumns()->GetAt(0)->GetCaption(), HdText(61274));
  EXPECT_EQ(d->GetGrid()->GetColumns()->GetAt(16)->GetCaption(), HdText(61354));
  for (int c = 0; c < CViewRuvoHKHoldingDetailDlg::kColumnCount; ++c)
    EXPECT_FALSE(d->GetGrid()->GetColumns()->GetAt(c)->GetCaption().empty()) << "column " << c;
  // Six rows go in. The third fails on its type, the fourth on a fractional quantity and the fifth
  // on the comma in its cost, so the last one becomes row 2.
  d->OnRequestResult(HdAnswer({
      "ActType='1' TDate='20261218' Seq='M1' TradeType='0' TradeQty='500' SavedQty='400' "
      "ClosePrice='380.5' MatchPrice='376.25' Currency='HKD' Cost='150500' Value='152200' "
      "GainRate='1.13' Rate='3.946' Rate_trade='1' SettleCurrency='TWD' Cost_settle='593873' "
      "Value_settle='600581.2' GainRate_settle='-0.5'",
      "ActType='2' TDate='0'",
      "ActType='BAD' TradeQty='5'",
      "ActType='3' TradeQty='5.5'",
      "ActType='3' Cost='1,5'",
      "ActType='7' TDate='20260102'",
  }));
  ASSERT_EQ(RowCount(), 3) << "the rows with numbers that are no numbers are left out";
  ASSERT_EQ(d->GetGrid()->GetRecords()->GetAt(0)->GetItemCount(),
            CRuvoHKHoldingDetailRecordRec::kCellCount);
  // Rate_trade has no cell of its own. Amounts and prices show three decimals, and gain rates are
  // percentages already: 1.13 becomes "1.13%", not "113%".
  const std::vector<std::string> first = {HdText(61304),
                                          "2026/12/18",
                                          "M1",
                                          "0",
                                          COrderUtil::ConvertNumber("500", -1),
                                          COrderUtil::ConvertNumber("400", -1),
                                          "380.500",
                                          "376.250",
                                          "HKD",
                                          "150500.000",
                                          "152200.000",
                                          "1.13%",
                                          "3.946",
                                          "TWD",
                                          "593873.000",
                                          "600581.200",
                                          "-0.50%"};
  // The cell count also indexes the expected list, so a new cell needs a new entry there.
  for (int cell = 0; cell < CRuvoHKHoldingDetailRecordRec::kCellCount; ++cell)
    EXPECT_EQ(Cell(0, cell), first[cell]) << "cell " << cell;
  EXPECT_EQ(Cell(1, 0), HdText(61303));
  EXPECT_EQ(Cell(1, 1), "") << "date 0: an empty date cell";
  // The row carries no GainRate; a missing number reads as 0.
  EXPECT_EQ(Cell(1, 11), "0.00%");
  EXPECT_EQ(Cell(2, 0), "") << "an account type but 1 or 2: no text";
  EXPECT_EQ(Cell(2, 1), "2026/01/02");
  EXPECT_TRUE(boxes.Requests().empty());
  EXPECT_FALSE(d->IsEnded());
  EXPECT_TRUE(d->IsQueryEnabled());

  // Sorting refits the columns to the grid's width.
  CXTPReportColumn* seq = d->GetGrid()->GetColumns()->GetAt(2);
  seq->SetWidth(5);
  // Sends by hand the notice the grid gives after a sort. The column was squeezed to 5, so a width
  // of 10 or more shows that the refit ran.
  NMHDR sorted{d->GetGrid()->m_hWnd, CViewRuvoHKHoldingDetailDlg::kGridId,
               static_cast<UINT>(XTP_NM_REPORT_SORTORDERCHANGED)};
  d->SendMessage(WM_NOTIFY, CViewRuvoHKHoldingDetailDlg::kGridId,
                 reinterpret_cast<LPARAM>(&sorted));
  EXPECT_GE(seq->GetWidth(), 10);

  // An answer the parser rejects: an empty grid, the dialog stays open without a message.
  d->OnRequestResult("not <xml");
  EXPECT_EQ(RowCount(), 0);
  EXPECT_FALSE(d->IsEnded());
  EXPECT_TRUE(d->IsQueryEnabled());
  EXPECT_TRUE(boxes.Requests().empty());

  // An answer without rows: the message, then the dialog ends as cancelled.
  d->OnRequestResult(HdAnswer({}));
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, HdText(CViewRuvoHKHoldingDetailDlg::kNoRowsText));
  // The mask 0xF0 keeps only the icon bits of the message box flags.
  EXPECT_EQ(boxes.Requests()[0].flags & 0xF0, MB_ICONEXCLAMATION);
  EXPECT_TRUE(d->IsEnded());
}

TEST_F(HKHoldingDetailDlgTest, TheBrokersFillsBehindAHoldingAndARefusalClosesTheDialog) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  tsbroker::CBrokerOrderRequest buy = CViewTradeService::BuyOrder("500");
  buy.stockId = "00700";
  auto& book = trade.Broker().HKBook();
  tsbroker::CBrokerOrder placed, other;
  ASSERT_EQ(book.Place(buy, &placed), "");
  // Two partial fills, 200 and 300, complete the order of 500. Each becomes a row of its own,
  // hence two rows below.
  ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 200, "", nullptr), "");
  ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 300, "", nullptr), "");
  // Another stock's fill, which the holding leaves out.
  buy.stockId = "00005";
  ASSERT_EQ(book.Place(buy, &other), "");
  ASSERT_EQ(book.Match(CViewTradeService::kLoginId, other.orderNo, 100, "", nullptr), "");

  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  auto* d = Open();
  ASSERT_TRUE(Answered());
  ASSERT_EQ(RowCount(), 2) << d->GetAnswer();
  int saved = 0;
  // Summing makes the check independent of row order. The other stock's 100 would raise the total
  // to 600.
  for (const HKHoldingDetailRow& r : d->GetRows()) {
    EXPECT_EQ(r.accountType, 1);
    EXPECT_EQ(r.currency, "HKD");
    EXPECT_GT(r.cost, 0);
    saved += r.savedQty;
  }
  EXPECT_EQ(saved, 500);
  EXPECT_EQ(Cell(0, 0), HdText(61304));
  EXPECT_TRUE(d->IsQueryEnabled());
  EXPECT_TRUE(boxes.Requests().empty());
  // Deletes the dialog, so d must not be used after this; the later steps go through dlg.
  Close();

  // A stock the account does not hold: the no-rows message and the dialog ends.
  Open("00939.HK");
  ASSERT_TRUE(Answered());
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, HdText(CViewRuvoHKHoldingDetailDlg::kNoRowsText));
  EXPECT_TRUE(dlg->IsEnded());
  Close();

  // The broker's refusal: its message with the stop icon, and the dialog ends.
  trade.Broker().SetFault(tsbroker::CBrokerFault::Drop);
  Open();
  ASSERT_TRUE(Answered());
  // The script keeps its requests across dialogs: the first is the no-rows message above, the
  // second the refusal.
  ASSERT_EQ(boxes.Requests().size(), 2u);
  EXPECT_EQ(boxes.Requests()[1].flags & 0xF0, MB_ICONSTOP);
  EXPECT_FALSE(boxes.Requests()[1].text.empty());
  EXPECT_TRUE(dlg->IsEnded());
  EXPECT_EQ(RowCount(), 0);
}

}  // namespace
