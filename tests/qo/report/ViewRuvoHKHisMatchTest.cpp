// The Hong Kong history match page against the loopback broker: the matches of a date range with
// their fees, net amounts and pay dates, the market filter, the sort, a garbled row of a kept
// answer skipped with a log line, a failing answer, and the date checks before any request.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TSAccountQuery.h"
#include "NXProxy2/TradeSrvObject.h"
#include "QOLog/QOLog.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKHisMatch.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeLog.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "BrokerPagesHKFunds.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Time.h"

namespace {

// Runs the page as a live window against a broker in the same process and reads back what its grid
// shows. SetUp loads the resources, starts the broker service and opens the stock manager; Make
// then builds the page under the shared host window, and Query presses its button and pumps
// messages until the button is usable again. One test fills orders in the broker's book, sets the
// two date pickers and queries. The other puts a ready answer into the host before Make and sends
// no query.
class HKHisMatchViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1000, 500, WS_POPUP | WS_VISIBLE));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    started = true;
    ASSERT_NO_FATAL_FAILURE(
        trade.SetAccounts({TestAccount(3, CViewTradeService::kLoginId), TestAccount(1, "STOCKONLY")}));
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    int flags = 0;
    connector->GetMarketFlags(&flags);
    connector->SetMarketFlags(flags | 16);
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
  }
  // The host window goes first, and the page with it as its child. The service is stopped only if
  // Start came through, since gtest calls TearDown even when SetUp broke off at an ASSERT.
  void TearDown() override {
    host.DestroyWindow();
    StockMgr()->Fini();
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  // A buy of 00700 filled 200 and 300 at 600, and a sell filled 100.
  void PlaceFills() {
    auto& book = trade.Broker().HKBook();
    tsbroker::CBrokerOrderRequest buy = CViewTradeService::BuyOrder("500");
    buy.stockId = "00700";
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(book.Place(buy, &placed), "");
    // Two matches against one order number give two rows on the page, and 200 + 300 uses up the
    // 500 ordered. With the sell below, the book holds three matches: 200 x 600 = 120000, 300 x
    // 600 = 180000 and 100 x 600 = 60000.
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 200, "", nullptr), "");
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 300, "", nullptr), "");
    tsbroker::CBrokerOrderRequest sell = buy;
    sell.side = "S";
    sell.quantity = "100";
    ASSERT_EQ(book.Place(sell, &placed), "");
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 100, "", nullptr), "");
  }
  // Looks the class up by name and creates it through its runtime class. Returns null after a
  // recorded failure, because ASSERT cannot be used in a function that returns a value, so callers
  // check the result. The tests do not delete the page: it lives as a child of host.
  CViewRuvoHKHisMatch* Make() {
    CRuntimeClass* cls = CRuntimeClass::FromName("CViewRuvoHKHisMatch");
    EXPECT_NE(cls, nullptr);
    auto* v = cls ? dynamic_cast<CViewRuvoHKHisMatch*>(cls->CreateObject()) : nullptr;
    EXPECT_NE(v, nullptr);
    if (!v) return nullptr;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 980, 480), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    v->SetViewType(0);
    v->OnInitialUpdate();
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    v->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE);
    return v;
  }
  // The first wait keeps the click from reaching a button that is still disabled. The second takes
  // the button being enabled again as the sign that the query is over, so cells may be read as
  // soon as this returns.
  void Query(CViewRuvoHKHisMatch* v) {
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
    v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoHKHisMatch::kQueryId, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  }
  static std::vector<std::string> Column(CViewRuvoHKHisMatch* v, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < v->GetRowCount(); ++row) texts.push_back(v->GetCellText(row, column));
    return texts;
  }
  // Plays a header click by hand. The sort list has to be changed before the notification, which
  // carries only the window, the control id and the code, so the direction can be read only from
  // the columns. Above 0 sorts up, below 0 down, and 0 leaves the list empty.
  static void SortBy(CViewRuvoHKHisMatch* v, int column, int direction) {
    CXTPReportColumns* columns = v->GetGrid()->GetColumns();
    v->SendMessage(QOM_GRID_HEADER_CLICK, reinterpret_cast<WPARAM>(columns->Find(column)), 0);
    columns->GetSortOrder()->Clear();
    if (direction != 0) {
      columns->Find(column)->SetSortIncreasing(direction > 0);
      columns->GetSortOrder()->Add(columns->Find(column));
    }
    XTP_NM_REPORTRECORDITEM notify{};
    notify.hdr = NMHDR{v->GetGrid()->m_hWnd, IDC_VIEW_REPORT, XTP_NM_REPORT_SORTORDERCHANGED};
    v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&notify));
  }
  static void SetDay(CViewTitleBase* v, BOOL from, const CTime& day, int hour = 0) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(day.GetYear());
    st.wMonth = static_cast<WORD>(day.GetMonth());
    st.wDay = static_cast<WORD>(day.GetDay());
    st.wHour = static_cast<WORD>(hour);
    ASSERT_TRUE(v->SetPickerDate(from, &st));
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};

TEST_F(HKHisMatchViewTest, TheMatchesOfTheRangeShowWithTheirSettlement) {
  ASSERT_NO_FATAL_FAILURE(PlaceFills());
  std::vector<std::string> boxes;
  // Answers each modal request with OK at once, so nothing waits for a user. boxes is not cleared
  // in this test, so the sizes checked further down run on: 1, 2, 3.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) boxes.push_back(r.text);
    return IDOK;
  });
  CViewRuvoHKHisMatch* v = Make();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(CViewRuvoHKHisMatch::kTitle));
  ASSERT_EQ(v->GetGrid()->GetColumns()->GetCount(), RUVO_HKHISMATCH_COLUMNS);
  EXPECT_EQ(v->GetAccountCombo()->GetCount(), 1) << "stock and Hong Kong accounts only";
  ASSERT_GE(v->GetMarketCombo()->GetCount(), 1);
  EXPECT_EQ(v->GetMarketCombo()->GetCurSel(), 0);

  // From and to on the same day: never "from after to", whatever the hours.
  const CTime today = CTime::GetCurrentTime();
  // The from day gets hour 23 and the to day hour 0: compared with their hours, 23:00 would lie
  // after 00:00 of the same day and the query would be refused.
  ASSERT_NO_FATAL_FAILURE(SetDay(v, TRUE, today, 23));
  ASSERT_NO_FATAL_FAILURE(SetDay(v, FALSE, today, 0));
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
  ASSERT_EQ(v->GetRowCount(), 3);
  EXPECT_EQ(v->GetRequestAccount(), CViewTradeService::kLoginId);
  const std::string day = today.Format("%Y/%m/%d");
  EXPECT_EQ(Column(v, RUVO_HKHISMATCH_COL_DATE), (std::vector<std::string>{day, day, day}));
  EXPECT_EQ(v->GetCellText(0, RUVO_HKHISMATCH_COL_ACCKIND), win::LoadStringText(61304));
  EXPECT_EQ(v->GetCellText(0, RUVO_HKHISMATCH_COL_SYMBOL).substr(0, 5), "00700");
  EXPECT_EQ(v->GetCellText(0, RUVO_HKHISMATCH_COL_SETTLE), "HKD");
  EXPECT_EQ(v->GetCellText(0, RUVO_HKHISMATCH_COL_FEE), "0.000 HKD");
  EXPECT_EQ(v->GetCellText(0, RUVO_HKHISMATCH_COL_SOURCE), "API");
  EXPECT_EQ(v->GetCellText(0, RUVO_HKHISMATCH_COL_MARK), win::LoadStringText(37153));
  // The expected date comes from the broker's own HKFundsDateAfter, so the test follows the way
  // that function counts two days on.
  const CTime pay = CTime(static_cast<int64_t>(COrderUtil::ConvertTime(
      std::stoi(tsbroker::HKFundsDateAfter(today.Format("%Y%m%d"), 2)), 1)));
  EXPECT_EQ(v->GetCellText(0, RUVO_HKHISMATCH_COL_PAYDATE), pay.Format("%Y/%m/%d"));
  std::vector<std::string> amounts = Column(v, RUVO_HKHISMATCH_COL_AMOUNT);
  // The three matches are made within moments of each other, so the test does not rely on their
  // row order here. The sort is by text, which is why 60000 comes last: '6' is greater than '1'.
  std::sort(amounts.begin(), amounts.end());
  EXPECT_EQ(amounts, (std::vector<std::string>{COrderUtil::ConvertNumber(std::string("120000.0000"), -1),
                                               COrderUtil::ConvertNumber(std::string("180000.0000"), -1),
                                               COrderUtil::ConvertNumber(std::string("60000.0000"), -1)}));
  // Passes only if the net text starts with a digit: an empty text or a leading minus sign gives
  // npos. The amount itself is not pinned.
  EXPECT_EQ(v->GetCellText(0, RUVO_HKHISMATCH_COL_NET).substr(0, 1).find_first_of("0123456789"), 0u);

  // By quantity, up then down; no direction: the initial order.
  SortBy(v, RUVO_HKHISMATCH_COL_QTY, 1);
  EXPECT_EQ(v->GetSortColumn(), RUVO_HKHISMATCH_COL_QTY);
  EXPECT_EQ(Column(v, RUVO_HKHISMATCH_COL_QTY), (std::vector<std::string>{"100", "200", "300"}));
  SortBy(v, RUVO_HKHISMATCH_COL_QTY, -1);
  EXPECT_EQ(Column(v, RUVO_HKHISMATCH_COL_QTY)[0], "300");
  SortBy(v, RUVO_HKHISMATCH_COL_QTY, 0);
  EXPECT_EQ(v->GetRowCount(), 3);

  // A range that ends today holds them too.
  ASSERT_NO_FATAL_FAILURE(SetDay(v, TRUE, today - CTimeSpan(5, 0, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(SetDay(v, FALSE, today));
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(v->GetRowCount(), 3);
  EXPECT_TRUE(boxes.empty());

  // A range before today: nothing, and the user is told.
  ASSERT_NO_FATAL_FAILURE(SetDay(v, TRUE, today - CTimeSpan(10, 0, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(SetDay(v, FALSE, today - CTimeSpan(5, 0, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(v->GetRowCount(), 0);
  ASSERT_EQ(boxes.size(), 1u);

  // From after to: told, nothing asked.
  ASSERT_NO_FATAL_FAILURE(SetDay(v, TRUE, today));
  ASSERT_NO_FATAL_FAILURE(SetDay(v, FALSE, today - CTimeSpan(1, 0, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], win::LoadStringText(37458));

  // A failing answer: told; the page can ask again.
  ASSERT_NO_FATAL_FAILURE(SetDay(v, TRUE, today));
  ASSERT_NO_FATAL_FAILURE(SetDay(v, FALSE, today));
  trade.Broker().SetFault(tsbroker::CBrokerFault::Drop);
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(boxes.size(), 3u);
  trade.Broker().SetFault(tsbroker::CBrokerFault::None);
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(v->GetRowCount(), 3);
  v->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(v->GetRowCount(), 0);
}

// Flushes first, because lines still waiting in the logger would be absent from the file. A file
// that cannot be opened gives an empty string, so the caller's search fails and prints the path.
std::string ReadLogFile(const std::string& path) {
  QOLogFlush();
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A kept answer (as the page is made again) with a row whose quantity is no number, a row of a
// fund market and a row of another market: the garbled one is left out and logged, the others
// show latest first.
TEST_F(HKHisMatchViewTest, AGarbledRowOfTheAnswerIsSkippedWithALogLine) {
  // The log may already be open from another test, so the path is later taken from TradeLog itself
  // and not from this folder.
  if (!TradeLog().IsOpen())
    ASSERT_TRUE(TradeLog().Open((QoTestScratch() / "hismatch-log").string().c_str(), "Qo",
                                "qoTrade", FALSE, FALSE));
  // The fixed fields feed the checks below: Fee 1 with SettleCurrency USD must show as "1.000
  // USD", and ActType 2 as string 61303.
  auto row = [](const char* id, const char* qty, const char* market, const char* time) {
    return std::string("<Row OMID=\"") + id + "\" OrderNo=\"H1\" AID=\"" +
           CViewTradeService::kLoginId + "\" BS=\"B\" StockID=\"00700\" Price=\"10\" Qmatched=\"" +
           qty + "\" TDate=\"20270102\" MatchTime=\"" + time + "\" Fee=\"1\" Amt=\"100\" NetAmt=\"99\"" +
           " ActType=\"2\" SettleCurrency=\"USD\" Market=\"" + market + "\"/>";
  };
  auto cache = std::make_unique<CResultCache>();
  cache->Init("CViewRuvoHKHisMatch", NXP_REQ_MIX_HK_QUERY, 0);
  cache->nKind = RESULT_CACHE_QUERY;
  cache->strAccount = CViewTradeService::kLoginId;
  // The quantity of G1 is "1O0" with a letter O, so it is no number. F1 shows that a fraction is
  // accepted: 2.5 appears as "2.500". By time, U1 at 110000 comes before F1 at 090000, although it
  // stands after it in the answer.
  cache->strResult = "<Data>" + row("G1", "1O0", "HK", "100000") + row("F1", "2.5", "FD", "090000") +
                     row("U1", "10", "US", "110000") + "</Data>";
  // Has to happen before Make, since the page looks for a kept answer while it is being set up.
  // The host takes over the cache, and the pointer here is empty afterwards.
  host.AddResultCache(std::move(cache));
  CViewRuvoHKHisMatch* v = Make();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->GetParsedCount(), 2);
  ASSERT_EQ(v->GetRowCount(), 2);
  EXPECT_EQ(Column(v, RUVO_HKHISMATCH_COL_TIME), (std::vector<std::string>{"11:00:00", "09:00:00"}))
      << "the later match first";
  EXPECT_EQ(v->GetCellText(1, RUVO_HKHISMATCH_COL_QTY), "2.500");
  EXPECT_EQ(v->GetCellText(0, RUVO_HKHISMATCH_COL_FEE), "1.000 USD");
  EXPECT_EQ(v->GetCellText(0, RUVO_HKHISMATCH_COL_ACCKIND), win::LoadStringText(61303));
  const std::string log = ReadLogFile(TradeLog().GetFilePath());
  // Rows are counted from 0 as they stand in the answer, so G1 is row 0.
  EXPECT_NE(log.find("CViewRuvoHKHisMatch: row 0 of eHKHisMatch unreadable, skipped"),
            std::string::npos)
      << TradeLog().GetFilePath();
}

}  // namespace
