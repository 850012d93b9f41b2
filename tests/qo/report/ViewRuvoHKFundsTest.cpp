// The Hong Kong money movements page: the rows and cells of the answer, the sort index, and the
// road through the proxy and the connector to the loopback broker: the date range and kind, the
// rows shown only under the account they were asked for, the sort, the CSV export and the kept
// answer shown again when the page is made again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKFunds.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "BrokerPagesHKFunds.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/Codec.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Time.h"
#include "win/WinApp.h"

namespace {

CTradeViewRow FundsRow(const std::vector<std::string>& values) {
  CTradeViewRow row;
  row.m_values = values;
  return row;
}

class HKFundsRulesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override { resources.Unload(); }
  CResourceLibrary resources;
};

TEST_F(HKFundsRulesTest, RowsBecomeCellsAndGarbledOnesAreRefused) {
  struct Case {
    std::vector<std::string> values;
    bool read;
    int column;
    std::string text;
  };
  const std::string in = win::LoadStringText(67531), out = win::LoadStringText(67532);
  ASSERT_FALSE(in.empty());
  const std::vector<std::string> base = {"1",      "20261218", "20261222", "M",   "T", "HKD",
                                         "1234.5", "USD",      "158.25",   "7.8", "n"};
  auto with = [&](int field, const std::string& value) {
    std::vector<std::string> v = base;
    v[static_cast<std::size_t>(field)] = value;
    return v;
  };
  const Case cases[] = {
      {base, true, 0, in},
      {with(0, "2"), true, 0, out},
      {with(0, "3"), true, 0, ""},  // another kind: an empty cell
      {base, true, 1, "2026/12/18"},
      {with(1, "0"), true, 1, ""},
      {with(1, ""), true, 1, ""},
      {base, true, 2, "2026/12/22"},
      {base, true, 3, "M"},
      {base, true, 5, "HKD"},
      {base, true, 6, COrderUtil::ConvertNumber("1234.5000", -1)},
      {base, true, 8, COrderUtil::ConvertNumber("158.2500", -1)},
      {base, true, 9, COrderUtil::ConvertNumber("7.8000", -1)},
      {with(6, ""), true, 6, COrderUtil::ConvertNumber("0.0000", -1)},
      {base, true, 10, "n"},
      {base, true, 11, ""},
      // An amount or rate that holds no number shows as zero; the row stays.
      {with(6, "abc"), true, 6, COrderUtil::ConvertNumber("0.0000", -1)},
      {with(8, "12x"), true, 8, COrderUtil::ConvertNumber("12.0000", -1)},
      {with(9, "nan"), true, 9, COrderUtil::ConvertNumber("0.0000", -1)},
      // A date or kind that is no number leaves the row out, as does a short row.
      {with(1, "2026/12/18"), false, 0, ""},
      {with(0, "x"), false, 0, ""},
      {{"1", "20261218"}, false, 0, ""},
  };
  for (const Case& c : cases) {
    CRuvoHKFundsRow row;
    const BOOL read = ReadHKFundsRow(FundsRow(c.values), &row);
    EXPECT_EQ(read != FALSE, c.read) << c.values.size() << " values, column " << c.column;
    if (read) EXPECT_EQ(GetHKFundsCellText(row, c.column), c.text) << "column " << c.column;
  }
}

TEST_F(HKFundsRulesTest, TheIndexSortsByPrimaryThenSecondaryKey) {
  std::vector<HKFundsSortEntry> entries = {{0, 2, std::string("b")},
                                           {1, 1, std::string("z")},
                                           {2, 2, std::string("a")},
                                           {3, 1, std::string("c")}};
  SortHKFundsEntries(entries, 1);
  std::vector<int> order;
  for (const auto& e : entries) order.push_back(e.nRow);
  // The secondary key orders rows of one primary key.
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 0}));
  SortHKFundsEntries(entries, -1);
  order.clear();
  for (const auto& e : entries) order.push_back(e.nRow);
  EXPECT_EQ(order, (std::vector<int>{0, 2, 1, 3}));
  SortHKFundsEntries(entries, 0);
  EXPECT_TRUE(entries.empty()) << "no direction: answer order";
  // Amounts by value, not by their text.
  std::vector<HKFundsSortEntry> amounts = {{0, 900.0, {}}, {1, 10000.0, {}}, {2, -5.0, {}}};
  SortHKFundsEntries(amounts, 1);
  EXPECT_EQ(amounts[0].nRow, 2);
  EXPECT_EQ(amounts[2].nRow, 1);
}

TEST(HKFundsBrokerRulesTest, SettlementDaysCrossMonthsAndYears) {
  EXPECT_EQ(tsbroker::HKFundsDateAfter("20261218", 2), "20261220");
  EXPECT_EQ(tsbroker::HKFundsDateAfter("20261231", 2), "20270102");
  EXPECT_EQ(tsbroker::HKFundsDateAfter("20280228", 2), "20280301");
  EXPECT_EQ(tsbroker::HKFundsDateAfter("", 2), "");
  // Settlement counts weekdays: a Thursday's or a Friday's fill settles after the weekend.
  EXPECT_EQ(tsbroker::HKFundsSettleDate("20261221", 2), "20261223");
  EXPECT_EQ(tsbroker::HKFundsSettleDate("20261231", 2), "20270104");
  EXPECT_EQ(tsbroker::HKFundsSettleDate("20261218", 2), "20261222");
  EXPECT_EQ(tsbroker::HKFundsSettleDate("20270102", 2), "20270105");
  EXPECT_EQ(tsbroker::HKFundsSettleDate("", 2), "");
}

// The page through the proxy and the connector to the loopback broker.
class HKFundsBrokerTest : public UiTest {
 protected:
  static constexpr const char* kOtherAccount = "HK-OTHER";
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1000, 500, WS_POPUP | WS_VISIBLE));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    started = true;
    ASSERT_NO_FATAL_FAILURE(
        trade.SetAccounts({TestAccount(3, CViewTradeService::kLoginId), TestAccount(1, "STOCKONLY"),
                           TestAccount(0, kOtherAccount)}));
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    int flags = 0;
    connector->GetMarketFlags(&flags);
    connector->SetMarketFlags(flags | 16);
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
  }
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
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 200, "", nullptr), "");
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 300, "", nullptr), "");
    tsbroker::CBrokerOrderRequest sell = buy;
    sell.side = "S";
    sell.quantity = "100";
    ASSERT_EQ(book.Place(sell, &placed), "");
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 100, "", nullptr), "");
  }
  template <class View>
  View* Make() {
    auto* v = new View;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 980, 480), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    v->SetViewType(0);
    v->OnInitialUpdate();
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    return v;
  }
  void Query(CViewRuvoHKFunds* v, UINT id = CViewRuvoHKFunds::kQueryId, UINT code = BN_CLICKED) {
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
    v->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  }
  void ChooseAccount(CViewRuvoHKFunds* v, const char* account) {
    ASSERT_TRUE(v->SelectAccountInCombo(account, TRUE));
    v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_ACCOUNT_COMBO, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(v->GetAccountCombo()->m_hWnd));
  }
  static std::vector<std::string> Column(CViewRuvoHKFunds* v, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < v->GetGrid()->GetRows()->GetCount(); ++row)
      texts.push_back(v->GetCellText(row, column));
    return texts;
  }
  static void SortBy(CViewRuvoHKFunds* v, int column, int direction) {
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
  static void SetDay(CViewTitleBase* v, BOOL from, const CTime& day) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(day.GetYear());
    st.wMonth = static_cast<WORD>(day.GetMonth());
    st.wDay = static_cast<WORD>(day.GetDay());
    ASSERT_TRUE(v->SetPickerDate(from, &st));
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};

class CCountingFunds : public CViewRuvoHKFunds {
 public:
  int made = 0;
  BOOL MakeRequest() override {
    ++made;
    return CViewRuvoHKFunds::MakeRequest();
  }
};

TEST_F(HKFundsBrokerTest, MovementsOfTheRangeAreListedSortedExportedAndShownAgain) {
  ASSERT_NO_FATAL_FAILURE(PlaceFills());
  std::vector<std::string> boxes;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) boxes.push_back(r.text);
    return IDOK;
  });
  auto* v = Make<CCountingFunds>();
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(CViewRuvoHKFunds::kTitle));
  ASSERT_EQ(v->GetGrid()->GetColumns()->GetCount(), CRuvoHKFundsRec::kColumnCount);
  EXPECT_EQ(v->GetAccountCombo()->GetCount(), 2) << "stock and Hong Kong accounts only";
  ASSERT_EQ(v->GetKindCombo()->GetCount(), 2);
  EXPECT_EQ(v->GetKindCombo()->GetCurSel(), 0);
  ASSERT_TRUE(v->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE));

  // Today by trade date: the three fills, in the book's order.
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(v->made, 1);
  ASSERT_EQ(v->GetRowCount(), 3);
  EXPECT_EQ(v->GetGrid()->GetRows()->GetCount(), 3);
  const std::string out = win::LoadStringText(67532), in = win::LoadStringText(67531);
  EXPECT_EQ(Column(v, 0), (std::vector<std::string>{out, out, in}));
  EXPECT_EQ(Column(v, 6)[0], COrderUtil::ConvertNumber("120000.0000", -1));
  EXPECT_EQ(Column(v, 1)[0], CTime::GetCurrentTime().Format("%Y/%m/%d"));
  EXPECT_TRUE(boxes.empty());

  // By amount, down: the 300-share fill first, the sell last; no direction: answer order.
  SortBy(v, 6, -1);
  EXPECT_EQ(v->GetSortColumn(), 6);
  EXPECT_EQ(Column(v, 6)[0], COrderUtil::ConvertNumber("180000.0000", -1));
  EXPECT_EQ(Column(v, 0)[2], in);
  SortBy(v, 6, 0);
  EXPECT_EQ(Column(v, 6)[0], COrderUtil::ConvertNumber("120000.0000", -1));

  // By action date (two days on) over today alone: nothing, and the user is told.
  v->GetKindCombo()->SetCurSel(1);
  ASSERT_NO_FATAL_FAILURE(Query(v, CViewRuvoHKFunds::kKindCombo, CBN_SELCHANGE));
  EXPECT_EQ(v->made, 2) << "a kind change asks again";
  EXPECT_EQ(v->GetRowCount(), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], win::LoadStringText(IDS_VIEW_NO_DATA));
  const CTime later = CTime::GetCurrentTime() + CTimeSpan(5, 0, 0, 0);
  ASSERT_NO_FATAL_FAILURE(SetDay(v, FALSE, later));
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 3);

  // Another account empties the grid without a message; the asked one brings the rows back.
  ASSERT_NO_FATAL_FAILURE(ChooseAccount(v, kOtherAccount));
  EXPECT_EQ(v->GetRowCount(), 0);
  EXPECT_EQ(v->GetGrid()->GetRows()->GetCount(), 0);
  ASSERT_NO_FATAL_FAILURE(ChooseAccount(v, CViewTradeService::kLoginId));
  EXPECT_EQ(v->GetRowCount(), 3);
  EXPECT_EQ(v->made, 3);
  EXPECT_EQ(boxes.size(), 1u);

  // The export: captions, then a line a row, every later cell after ",\t", no comma inside.
  {
    CWinApp app{"QOZ"};
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / "hkfunds-export.csv";
    std::filesystem::remove(file);
    win::CModalScript save([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::Dialog && r.path) *r.path = file.string();
      return IDOK;
    });
    ASSERT_TRUE(v->ExportRows());
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    const std::string csv = win::Big5ToUtf8(text.str());
    std::vector<std::string> lines;
    std::istringstream split(csv);
    for (std::string line; std::getline(split, line);)
      if (!line.empty()) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << csv;
    EXPECT_EQ(lines[0].rfind(win::LoadStringText(67522), 0), 0u) << lines[0];
    for (const std::string& line : lines) {
      std::size_t cells = 1;
      for (std::size_t at = line.find(','); at != std::string::npos; at = line.find(',', at + 1)) {
        EXPECT_EQ(line.substr(at, 2), ",\t") << line;
        ++cells;
      }
      EXPECT_EQ(cells, 11u) << line;
    }
    EXPECT_NE(lines[1].find("120000.0000"), std::string::npos) << "the comma of 120,000 dropped";
  }

  // A second initial update changes nothing.
  v->OnInitialUpdate();
  EXPECT_EQ(v->GetRowCount(), 3);
  EXPECT_EQ(v->GetKindCombo()->GetCurSel(), 1);

  // Made again, the page shows the kept answer at once: same account, dates and kind, no request,
  // no message.
  v->DestroyWindow();
  auto* again = Make<CCountingFunds>();
  EXPECT_EQ(again->made, 0);
  EXPECT_EQ(again->GetRowCount(), 3);
  EXPECT_EQ(again->GetRequestAccount(), CViewTradeService::kLoginId);
  EXPECT_EQ(again->GetKindCombo()->GetCurSel(), 1);
  EXPECT_EQ(again->GetPickerDate(FALSE), std::stoi(later.Format("%Y%m%d")));
  EXPECT_EQ(boxes.size(), 1u);
  // A lost service empties it.
  again->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(again->GetRowCount(), 0);
  EXPECT_EQ(again->GetRowAt(0), nullptr);
  // The kept answer outlives the service: the asked account chosen again shows it.
  again->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  EXPECT_EQ(again->GetRowCount(), 0);
  ASSERT_NO_FATAL_FAILURE(ChooseAccount(again, CViewTradeService::kLoginId));
  EXPECT_EQ(again->GetRowCount(), 3);
  EXPECT_EQ(again->made, 0);
}

}  // namespace
