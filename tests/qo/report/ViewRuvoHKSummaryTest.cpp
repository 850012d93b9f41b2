// The Hong Kong match summary page: its rows and cells (a table, an unreadable row left out),
// the trade notices that ask again or show the hint, and the road through the proxy and the
// connector to the loopback broker: one row per filled order, the market filter without a
// request, and the kept answer shown again.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "QOLog/QOLog.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKSummary.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeLog.h"
#include "support/ResourceLibrary.h"
#include "support/TradeSvcSettings.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRow.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Time.h"

namespace {

// SetUp stores the view setting under this id and Make gives the same id to the page; if the two
// differed, the page would not get the markets "TW,HK".
constexpr unsigned kSummaryViewId = 5866;

// Builds a row of 28 fields, all empty but the given ones. A later pair for the same index
// overwrites an earlier one, which the cases below rely on. The index is not checked and must lie
// in 0 to 27.
CTradeViewRow SummaryRow(const std::vector<std::pair<int, std::string>>& fields) {
  CTradeViewRow row;
  row.m_values.assign(28, std::string());
  for (const auto& [index, value] : fields) row.m_values[static_cast<std::size_t>(index)] = value;
  return row;
}

TEST(HKSummaryRulesTest, RowsBecomeCellsAndUnreadableOnesAreLeftOut) {
  // 7 BS, 8 StockID, 12 Qmatched, 13 TDate, 15 Fee, 20 Amt, 27 Market.
  const std::vector<std::pair<int, std::string>> base = {
      {7, "B"}, {8, "00700"}, {12, "500"}, {13, "20261218"}, {15, "12.5"}, {20, "300000"},
      {27, "HK"}};
  // Appends the changed field to a copy of the base instead of replacing it; SummaryRow lets the
  // last pair win, so {12, "0"} after {12, "500"} gives a quantity of 0.
  auto with = [&](int field, const std::string& value) {
    std::vector<std::pair<int, std::string>> f = base;
    f.emplace_back(field, value);
    return f;
  };
  // The column and the text count only where the row is expected to be read; for a refused row
  // they are placeholders.
  struct Case {
    std::vector<std::pair<int, std::string>> fields;
    bool read;
    int column;
    std::string text;
  };
  // Column 5 is not a field of its own but the amount divided by the matched quantity: 300000 /
  // 500 = 600. A quantity of 0 is still a readable row and shows a price of 0. A number must be
  // one to its end, so "5x" refuses the whole row and is not cut to 5, and a date with slashes is
  // refused too.
  const Case cases[] = {
      {base, true, 0, "2026/12/18"},
      {with(13, "0"), true, 0, ""},
      {base, true, 4, "500"},
      {base, true, 5, COrderUtil::ConvertNumber("600.0000", -1)},
      {base, true, 6, COrderUtil::ConvertNumber("300000.0000", -1)},
      {base, true, 7, COrderUtil::ConvertNumber("12.5000", -1)},
      {with(12, "0"), true, 5, COrderUtil::ConvertNumber("0.0000", -1)},  // no division by 0
      {base, true, 8, ""},
      {with(12, "5x"), false, 0, ""},
      {with(13, "2026/12/18"), false, 0, ""},
      {with(20, "abc"), false, 0, ""},
  };
  for (const Case& c : cases) {
    CRuvoHKSummaryRow row;
    const BOOL read = ReadHKSummaryRow(SummaryRow(c.fields), &row);
    // BOOL is an int, so it is first brought to true or false; any value but zero counts as read.
    EXPECT_EQ(read != FALSE, c.read) << "column " << c.column;
    if (read) EXPECT_EQ(GetHKSummaryCellText(row, c.column), c.text) << "column " << c.column;
  }
  CRuvoHKSummaryRow row;
  ASSERT_TRUE(ReadHKSummaryRow(SummaryRow(base), &row));
  // Reading a row also fills an order, which carries the side from field 7 and the Hong Kong deal
  // type.
  ASSERT_NE(row.order, nullptr);
  EXPECT_EQ(row.order->m_nSide, 'B');
  EXPECT_EQ(row.order->m_nDealType, DEAL_HK);
  // Only the presence of the stock code is checked, as the cell may hold more than the code.
  EXPECT_NE(GetHKSummaryCellText(row, 3).find("00700"), std::string::npos);
  CTradeViewRow shortRow;
  shortRow.m_values = {"1", "2"};
  // Two fields don't reach the matched quantity at index 12, so the row is refused before it could
  // be used.
  EXPECT_FALSE(ReadHKSummaryRow(shortRow, &row));
}

// Like a user's session: SetUp starts the broker, the accounts and the stock manager and stores
// the page's markets; a test then makes the page, asks and reads the grid. The settings are a
// scoped member, so each test starts with its own.
class HKSummaryBrokerTest : public UiTest {
 protected:
  static constexpr const char* kOtherAccount = "HK-OTHER";
  void SetUp() override {
    UiTest::SetUp();
    // The wrapper is needed because an ASSERT that fails inside Load would end only Load, and
    // SetUp would go on without the resources.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1000, 500, WS_POPUP | WS_VISIBLE));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    // TearDown also runs when SetUp broke off, and this tells it whether there is a service to
    // stop.
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(
        {TestAccount(3, CViewTradeService::kLoginId), TestAccount(0, kOtherAccount)}));
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    int flags = 0;
    connector->GetMarketFlags(&flags);
    // The bit is added to the current flags; writing 16 alone would clear the others.
    connector->SetMarketFlags(flags | 16);
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    ViewSetting info;
    // Must be stored before Make, as the page fills its market combo from it: index 0 is all
    // markets, 1 is TW and 2 is HK.
    info.page = "TW,HK";
    settings.Get(CViewTradeService::kService)->SetViewSetting(kSummaryViewId, info);
  }
  void TearDown() override {
    // Destroying the host takes the page along before the managers and the service it uses are
    // shut down.
    host.DestroyWindow();
    StockMgr()->Fini();
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  // A buy of 00700 filled 200 and 300 at 600, a sell filled 100, an order without fills.
  void PlaceFills() {
    auto& book = trade.Broker().HKBook();
    tsbroker::CBrokerOrderRequest buy = CViewTradeService::BuyOrder("500");
    buy.stockId = "00700";
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(book.Place(buy, &placed), "");
    // Two partial matches on one order, 200 and 300, so that the page has something to sum; they
    // must end up in a single row of 500.
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 200, "", nullptr), "");
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 300, "", nullptr), "");
    tsbroker::CBrokerOrderRequest sell = buy;
    sell.side = "S";
    sell.quantity = "100";
    ASSERT_EQ(book.Place(sell, &placed), "");
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 100, "", nullptr), "");
    // This order gets no match and so must not appear: three orders give two rows.
    ASSERT_EQ(book.Place(buy, &placed), "");
  }
  CViewRuvoHKSummary* Make() {
    auto* v = new CViewRuvoHKSummary;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 980, 480), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    // The id has to be set before the initial update, since the view setting is stored under it.
    v->SetViewId(kSummaryViewId);
    v->SetViewType(0);
    v->OnInitialUpdate();
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    return v;
  }
  // The first wait lets a request under way finish; the second ends when the page can be asked
  // again. The click is sent, not posted, so its handler is done before the second wait begins.
  void Query(CViewRuvoHKSummary* v) {
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
    v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoHKSummary::kQueryId, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  }
  static void ChooseMarket(CViewRuvoHKSummary* v, int index) {
    v->GetMarketCombo()->SetCurSel(index);
    // Setting a combo's selection from code raises no CBN_SELCHANGE, so the notification is sent
    // by hand; without it the page would not learn of the change.
    v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoHKSummary::kMarketCombo, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(v->GetMarketCombo()->m_hWnd));
  }
  // The record starts zeroed and each copy stops one short of the buffer, so both texts stay
  // terminated. The flag is set to 1 so that a notice counts unless a test clears it. The kind is
  // the number SetUp gives to TestAccount: 3 for the login account, 0 for the other.
  static TRADE_NOTIFY_RECORD Notice(const char* service, const char* account, int kind) {
    TRADE_NOTIFY_RECORD r{};
    std::strncpy(r.szServiceID, service, sizeof r.szServiceID - 1);
    std::strncpy(r.szAccount, account, sizeof r.szAccount - 1);
    r.nAccType = kind;
    r.status.nFlag = 1;
    return r;
  }

  CResourceLibrary resources;
  CScopedTradeSvcSettings settings;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};

TEST_F(HKSummaryBrokerTest, FilledOrdersAreSummedFilteredByMarketAndShownAgain) {
  ASSERT_NO_FATAL_FAILURE(PlaceFills());
  std::vector<std::string> boxes;
  // The script closes each message box with OK and collects its text; an empty list at the end
  // shows that the user was not interrupted.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) boxes.push_back(r.text);
    return IDOK;
  });
  auto* v = Make();
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(CViewRuvoHKSummary::kTitle));
  ASSERT_EQ(v->GetMarketCombo()->GetCount(), 3) << "all markets, then TW and HK";
  EXPECT_FALSE(v->GetHintLabel()->IsWindowVisible());
  ASSERT_TRUE(v->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE));

  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 2) << "one row per order with fills";
  // 200 and 300 from the two matches of the buy; the price below is 300000 / 500 = 600.
  EXPECT_EQ(v->GetCellText(0, 4), "500");
  EXPECT_EQ(v->GetCellText(0, 5), COrderUtil::ConvertNumber("600.0000", -1));
  EXPECT_EQ(v->GetCellText(0, 6), COrderUtil::ConvertNumber("300000.0000", -1));
  EXPECT_EQ(v->GetCellText(0, 0), CTime::GetCurrentTime().Format("%Y/%m/%d"));
  EXPECT_FALSE(v->GetCellText(0, 1).empty()) << "the HK market's name";
  EXPECT_EQ(v->GetCellText(1, 4), "100");
  EXPECT_TRUE(boxes.empty());

  // Drawn, the one record's cells show the view's texts in black, the side cell in the side's
  // colour when the service colours by side.
  settings.Get(CViewTradeService::kService)->SetReportColorStyle(TRADE_ROWCOLOR_BY_PARITY);
  // Asks the record for its text and colour the way a draw would, without painting. A missing row
  // leaves the metrics at their defaults, so the comparison fails instead of the test crashing.
  // The cast requires the grid's records to be CStockTradeRec.
  auto drawn = [&](int nRow, int nColumn) {
    CXTPReportRow* row = v->GetGrid()->GetRows()->GetAt(nRow);
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pControl = v->GetGrid();
    args.pRow = row;
    args.pColumn = v->GetGrid()->GetColumns()->Find(nColumn);
    args.pItem = row ? row->GetRecord()->GetItem(nColumn) : nullptr;
    XTP_REPORTRECORDITEM_METRICS metrics;
    if (row) static_cast<CStockTradeRec*>(row->GetRecord())->GetItemMetrics(&args, &metrics);
    return std::make_pair(metrics.strText, metrics.clrForeground);
  };
  EXPECT_EQ(drawn(0, 4), std::make_pair(std::string("500"), COLORREF(RGB(0, 0, 0))));
  EXPECT_EQ(drawn(1, 4), std::make_pair(std::string("100"), COLORREF(RGB(0, 0, 0))));
  // Only the side column takes the side's colour; the quantity cells checked above stay black
  // under the same style.
  EXPECT_EQ(drawn(0, 2).second, GetColor(QOT_CLR_BUY));
  EXPECT_EQ(drawn(1, 2).second, GetColor(QOT_CLR_SELL));
  EXPECT_EQ(drawn(1, 2).first, v->GetCellText(1, 2));

  // The TW market: nothing, without a request; HK and all markets: the rows again.
  ChooseMarket(v, 1);
  // The filter only hides the rows. The answer stays with the page, which is why the next choices
  // bring both rows back without Query.
  EXPECT_EQ(v->GetRowCount(), 0);
  ChooseMarket(v, 2);
  EXPECT_EQ(v->GetRowCount(), 2);
  ChooseMarket(v, 0);
  EXPECT_EQ(v->GetRowCount(), 2);
  EXPECT_TRUE(boxes.empty());

  // Trade notices: a refresh flag of 0 changes nothing; another service asks again; a match of
  // the shown account shows the hint, which the next answer hides.
  TRADE_NOTIFY_RECORD quiet = Notice(CViewTradeService::kService, CViewTradeService::kLoginId, 3);
  // Only the flag differs from a notice that would show the hint, so the unchanged label is due to
  // the flag alone.
  quiet.status.nFlag = 0;
  EXPECT_EQ(v->SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_MATCHES,
                           reinterpret_cast<LPARAM>(&quiet)),
            0);
  EXPECT_FALSE(v->GetHintLabel()->IsWindowVisible());
  TRADE_NOTIFY_RECORD foreign = Notice("OTHER", CViewTradeService::kLoginId, 3);
  EXPECT_EQ(v->ClassifyNotice(TRADE_NOTICE_MATCHES, &foreign, CViewRuvoHKSummary::kNoticeMask), 0);
  TRADE_NOTIFY_RECORD mine = Notice(CViewTradeService::kService, CViewTradeService::kLoginId, 3);
  // With the same record and mask, the kind of notice decides the class: 1 for the orders, 2 for
  // the order list and 3 for a single order.
  EXPECT_EQ(v->ClassifyNotice(TRADE_NOTICE_ORDERS, &mine, 4), 1);
  EXPECT_EQ(v->ClassifyNotice(TRADE_NOTICE_ORDER_LIST, &mine, 4), 2);
  EXPECT_EQ(v->ClassifyNotice(TRADE_NOTICE_ORDER, &mine, 4), 3);
  // The same order notice that gave 3 gives 0 under an empty mask, so the caller's mask can switch
  // it off.
  EXPECT_EQ(v->ClassifyNotice(TRADE_NOTICE_ORDER, &mine, 0), 0);
  TRADE_NOTIFY_RECORD other = Notice(CViewTradeService::kService, kOtherAccount, 0);
  EXPECT_EQ(v->ClassifyNotice(TRADE_NOTICE_MATCHES, &other, 4), 0) << "an account not shown";
  // A status notice also depends on its status number: 300 is classed as 1, while 5 is ignored.
  TRADE_NOTIFY_RECORD status = mine;
  status.status.nStatus = 300;
  EXPECT_EQ(v->ClassifyNotice(TRADE_NOTICE_STATUS, &status, 4), 1);
  status.status.nStatus = 5;
  EXPECT_EQ(v->ClassifyNotice(TRADE_NOTICE_STATUS, &status, 4), 0);
  // A notice without a record has no service or account to compare and is classed as 1, not
  // ignored.
  EXPECT_EQ(v->ClassifyNotice(TRADE_NOTICE_MATCHES, nullptr, 4), 1);
  // This one goes through the window's message, unlike the direct calls above, which leave the
  // label alone, so that the hint really appears.
  EXPECT_EQ(v->SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_MATCHES,
                           reinterpret_cast<LPARAM>(&mine)),
            0);
  EXPECT_TRUE(v->GetHintLabel()->IsWindowVisible());
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_FALSE(v->GetHintLabel()->IsWindowVisible());
  EXPECT_EQ(v->GetRowCount(), 2);

  // Another account empties the grid; made again, the page shows the kept answer, no request.
  ASSERT_TRUE(v->SelectAccountInCombo(kOtherAccount, TRUE));
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_ACCOUNT_COMBO, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(v->GetAccountCombo()->m_hWnd));
  // The rows belong to the asked account, so they vanish under another one, but the answer itself
  // is kept.
  EXPECT_EQ(v->GetRowCount(), 0);
  v->DestroyWindow();
  // The new page gets back the account of the kept answer, although the destroyed one last stood
  // on the other account; that is why both rows show at once.
  auto* again = Make();
  EXPECT_EQ(again->GetRowCount(), 2);
  EXPECT_EQ(again->GetRequestAccount(), CViewTradeService::kLoginId);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HKSummaryBrokerTest, AnUnreadableRowIsLoggedAndABadAnswerShowsNothing) {
  const auto folder = std::filesystem::path(testing::TempDir()) / "hksummary-log";
  // Clears what an earlier run left, so the line searched for below can come only from this one.
  std::filesystem::remove_all(folder);
  // The log must be open before the answer arrives, as the unreadable row is reported while the
  // page reads it.
  ASSERT_TRUE(TradeLog().Open(folder.string().c_str(), "TR", "Summary", FALSE, TRUE));
  int boxes = 0;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) ++boxes;
    return IDOK;
  });
  auto* v = Make();
  ASSERT_TRUE(v->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE));
  // No fills are placed in this test, so the real answer is empty and brings the one message box.
  // The query also sets the asked account, under which the answers fed in below are shown.
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(boxes, 1) << "no fills yet: the user is told";
  ITSResult* result = nullptr;
  // The first row leaves out fields such as the fee and the market and is still read; the second
  // fails on the quantity 'ten'. One bad row costs only itself, so the answer as a whole is
  // accepted.
  ASSERT_EQ(NXPCreateResult(NXP_REQ_MIX_HK_QUERY, 0,
                            "<Data><Row BS='B' StockID='00700' Qmatched='100' Amt='600' TDate='0'/>"
                            "<Row BS='S' StockID='00005' Qmatched='ten' Amt='60'/></Data>",
                            &result),
            1);
  ASSERT_TRUE(v->OnRequestResult(result));
  result->Release();
  EXPECT_EQ(v->GetRowCount(), 1);
  EXPECT_EQ(v->GetCellText(0, 0), "") << "trade date 0: an empty cell";
  // Log lines may still wait to be written, so they are flushed before the file is read.
  QOLogFlush();
  const std::string path = TradeLog().GetFilePath();
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  TradeLog().Close();
  // The row number in the log counts from 0, so row 1 is the second one.
  EXPECT_NE(text.str().find("CViewRuvoHKSummary: row 1 of eHKMatch unreadable"),
            std::string::npos)
      << path;
  // The broken text is accepted when the result is created and refused only by the page, which
  // then also drops the row shown before.
  ASSERT_EQ(NXPCreateResult(NXP_REQ_MIX_HK_QUERY, 0, "<Data><Row", &result), 1);
  EXPECT_FALSE(v->OnRequestResult(result));
  result->Release();
  EXPECT_EQ(v->GetRowCount(), 0);
}

}  // namespace
