// The Hong Kong record dialogs on the named-page cycle: the stock code and price texts, each
// dialog's answer rows as cells (a table of answers per dialog), the values each page is asked
// with, the cycle's states (no service, an unreadable answer, a completion meant for another
// dialog, a result read before it came), the columns' captions, and the road through the loopback
// broker: an order's matches, steps and currency lines, and a failed answer that keeps the rows
// shown before.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "qo/base/Messages.h"
#include "qo/report/RuvoHKClinchRecordDlg.h"
#include "qo/report/RuvoHKCurrencyDetailDlg.h"
#include "qo/report/RuvoHKDetailRecordDlg.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/WinApp.h"

namespace {

// Reads from the loaded resource library, so it works only in tests on the fixture, whose SetUp
// loads the resources first.
std::string HKText(UINT id) { return win::LoadStringText(id); }

// Builds an answer the way the server sends one, each string becoming the attributes of one Row:
// "Price='12.5'" gives <Data><Row Price='12.5'/></Data>. Nothing is escaped, so the attribute
// values must already be valid XML.
std::string HKAnswer(const std::vector<std::string>& rows) {
  std::string text = "<Data>";
  for (const std::string& r : rows) text += "<Row " + r + "/>";
  return text + "</Data>";
}

// Runs without the fixture: these helpers need no window, string resource or broker.
TEST(HKRecordRulesTest, StockCodesPricesAndTheFieldTable) {
  const struct {
    const char* text;
    // With first set the cut is at the first full stop instead of the last, so "A.B.HK" gives "A"
    // and not "A.B". With whole set a text without a stop comes back unchanged instead of empty.
    bool first, whole;
    const char* code;
  } codes[] = {
      {"0700.HK", false, false, "0700"}, {"A.B.HK", false, false, "A.B"},
      {"A.B.HK", true, false, "A"},      {"0700", false, false, ""},
      {"0700", false, true, "0700"},     {"0700", true, false, ""},
  };
  for (const auto& c : codes)
    EXPECT_EQ(HKCodeBeforeStop(c.text, c.first, c.whole), c.code) << c.text;
  EXPECT_EQ(FormatHKPrice(12.5, 2), "12.50");
  EXPECT_EQ(FormatHKPrice(12.5, -1), "12.500000") << "no decimals given: six";
  // The amount is written with its fixed decimals, 1234567.500, and then passed through
  // ConvertNumber. The expected text takes the same way, so the check does not depend on how that
  // function groups digits.
  EXPECT_EQ(FormatHKAmount(1234567.5, 3), COrderUtil::ConvertNumber("1234567.500", -1));

  // Two names give three entries. The view test below hands such a table to the parser as a bare
  // pointer without a count, so the closing entry with its empty name has to be there.
  const std::vector<ViewFieldDef> table = MakeHKFieldTable({"A", "B"});
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1].nIndex, 1);
  EXPECT_STREQ(table[1].szName, "B");
  EXPECT_EQ(table[1].nReserved, 1);
  EXPECT_EQ(table[1].nColumn, 1);
  EXPECT_EQ(table[2].nIndex, 2) << "the closing entry's index is the count";
  EXPECT_EQ(table[2].szName[0], '\0');
  EXPECT_EQ(table[2].nColumn, 0);
}

// The dialogs with their protected page values in reach.
template <class D>
class CExposed : public D {
 public:
  using D::D;
  // The inherited constructors let Open build a CExposed<D> with the same three arguments as D
  // itself, and this method lifts the protected page values into public reach.
  std::vector<HKPageParam> Params() const { return this->GetPageParams(); }
};

// Flattens the values for comparison. The leading # keeps the number 1, written "#1", apart from
// the text "1".
std::vector<std::string> HKValues(const std::vector<HKPageParam>& params) {
  std::vector<std::string> out;
  for (const HKPageParam& p : params)
    out.push_back(p.bNumber ? "#" + std::to_string(p.nNumber) : p.strText);
  return out;
}

// Holds one hand-filled Hong Kong order and at most one open dialog. Tests that never call
// StartBroker have no trading service, so they feed answers straight into OnRequestResult; the
// others go through the loopback broker.
class HKRecordDlgTest : public UiTest {
 protected:
  // The resources are loaded before any dialog opens, because captions and cell texts come from
  // them, and the owner window has to exist before a dialog is created on it.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(owner.CreateTop(0, 0, 900, 600, WS_POPUP | WS_VISIBLE));
    order.m_nDealType = DEAL_HK;
    order.m_strAccountID = CViewTradeService::kLoginId;
    order.m_strSymbol = "0700.HK";
    order.m_strOrderNo = "L0001";
    order.m_nPriceDecimals = 3;
    order.m_nTDate = 20261218;
    order.m_strExchange = "HK";
  }
  // Takes things down in reverse: dialog, owner window, broker, deal manager, resources. A dialog
  // still in dlg is destroyed and deleted here, so a test that deletes its dialog must clear dlg
  // or open another, or it would be freed twice.
  void TearDown() override {
    if (dlg) {
      if (dlg->m_hWnd) dlg->DestroyWindow();
      delete dlg;
    }
    owner.DestroyWindow();
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  // Creates a dialog on the fixture's order. The pointer goes into dlg before Create runs, so
  // TearDown frees the dialog even when creation fails. An earlier dialog is not freed by this:
  // close and delete it first.
  template <class D>
  D* Open(const std::string& tradeId = "0700.HK") {
    auto* d = new D(&order, tradeId, &owner);
    dlg = d;
    EXPECT_TRUE(d->Create(CRuvoHKRecordDlgBase::kTemplateId, &owner));
    return d;
  }
  // Counts the records shown in the grid, which can be fewer than the rows of the answer, as
  // unreadable rows are left out.
  int RowCount() { return dlg->GetGrid()->GetRecords()->GetCount(); }
  // Nothing is checked on the way to the cell, so the row and the cell must exist.
  std::string Cell(int row, int cell) {
    return dlg->GetGrid()->GetRecords()->GetAt(row)->GetItem(cell)->GetCaption(nullptr);
  }
  // Starts the broker with the login account as a Hong Kong account.
  void StartBroker() {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    // Reached only when Start has passed its assertion, so TearDown stops a broker that really
    // started.
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(3, CViewTradeService::kLoginId)}));
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    // The present flags are read first and 16 is added with an or, so the bits already set
    // survive: 3 would become 19.
    int flags = 0;
    connector->GetMarketFlags(&flags);
    connector->SetMarketFlags(flags | 16);
  }
  // A Hong Kong buy of 500 shares of 00700 at the broker, matched in two fills.
  void PlaceMatchedBuy() {
    // Must run after StartBroker and before a dialog is opened. A failed ASSERT leaves only this
    // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    tsbroker::CBrokerOrderRequest buy = CViewTradeService::BuyOrder("500");
    buy.stockId = "00700";
    tsbroker::CBrokerOrder placed;
    // Place and Match return an error text, so an empty string means success.
    ASSERT_EQ(trade.Broker().HKBook().Place(buy, &placed), "");
    auto& book = trade.Broker().HKBook();
    // The fills of 200 and 300 add up to the full 500 ordered.
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 200, "", nullptr), "");
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 300, "", nullptr), "");
    // Another order with its match, which the one-order form leaves out.
    tsbroker::CBrokerOrder other;
    // If a dialog mixed this order in, it would show three matches with 600 shares instead of two
    // with 500.
    ASSERT_EQ(book.Place(buy, &other), "");
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, other.orderNo, 100, "", nullptr), "");
    // Points the fixture's order at the broker's number, so dialogs opened from here on ask for
    // the order just matched.
    order.m_strOrderNo = placed.orderNo;
  }
  // Runs the message loop until nothing is pending. It is also true at once when no query was
  // sent, and after a failure, so the rows or messages must be checked afterwards.
  bool Answered() {
    return PumpUntil([&] { return !dlg->IsQuerying(); });
  }

  CResourceLibrary resources;
  CWinApp app{"QOZ"};
  CViewTradeService trade;
  bool started = false;
  CRecordingWnd owner{"owner"};
  COrder order;
  // Owned by the fixture; null while no dialog is open.
  CRuvoHKRecordDlgBase* dlg = nullptr;
};

// Every column says what it shows: where the shared caption ids carry other pages' texts, the
// dialogs have their own.
TEST_F(HKRecordDlgTest, ColumnCaptionsNameTheirColumns) {
  // The captions are spelled out instead of being loaded by id, since an id carrying another
  // page's text would still match itself.
  const struct {
    int dialog;  // 0 steps, 1 matches, 2 currency lines
    int column;
    const char* caption;
  } captions[] = {
      {0, 1, "股票代號"}, {0, 4, "委託數量"}, {0, 6, "委託時間"}, {0, 10, "錯誤訊息"},
      {1, 0, "成交日期"}, {1, 1, "市場"},     {1, 4, "成交數量"}, {1, 5, "成交價格"},
      {1, 6, "成交金額"}, {1, 9, "成交時間"}, {1, 10, "帳戶類別"}, {1, 11, "來源"},
      {2, 0, "帳戶類別"}, {2, 1, "金額"},     {2, 4, "匯率"},
  };
  for (int dialog = 0; dialog < 3; ++dialog) {
    if (dialog == 0) Open<CRuvoHKDetailRecordDlg>();
    if (dialog == 1) Open<CRuvoHKClinchRecordDlg>();
    if (dialog == 2) Open<CRuvoHKCurrencyDetailDlg>();
    CXTPReportColumns* columns = dlg->GetGrid()->GetColumns();
    // A new set for each dialog: a caption may appear in two dialogs, as 帳戶類別 does, but not twice
    // in one.
    std::set<std::string> seen;
    for (int i = 0; i < columns->GetCount(); ++i)
      EXPECT_TRUE(seen.insert(columns->GetAt(i)->GetCaption()).second)
          << "dialog " << dialog << " repeats the caption of column " << i;
    for (const auto& c : captions)
      if (c.dialog == dialog) EXPECT_EQ(columns->GetAt(c.column)->GetCaption(), c.caption);
    // The dialog has to go before the next round, because Open overwrites dlg without freeing what
    // it held.
    dlg->DestroyWindow();
    delete dlg;
    dlg = nullptr;
  }
  EXPECT_NE(HKText(67780), HKText(37165)) << "a placed step does not read as the login's text";
}

TEST_F(HKRecordDlgTest, OrderStepsAsTheirCells) {
  auto* d = Open<CRuvoHKDetailRecordDlg>();
  EXPECT_FALSE(d->IsQuerying()) << "no trading service: nothing sent";
  EXPECT_FALSE(d->IsQueryEnabled()) << "and the query button stays off, without a message";
  ASSERT_EQ(d->GetGrid()->GetColumns()->GetCount(), CRuvoHKDetailRecordDlg::kColumnCount);
  EXPECT_EQ(d->GetGrid()->GetColumns()->GetAt(0)->GetCaption(), HKText(61318));
  // Six rows go in and four come out: the price '12,5' and the quantity '5e' are no numbers, so
  // those rows are dropped. Grid rows 2 and 3 are therefore the fifth and sixth rows of the
  // answer.
  d->OnRequestResult(HKAnswer({
      "OrderNo='L7' BS='B' Type='1' Price='12.5' Qoriginal='500' CreateTime='093015' Mark='0' "
      "StopPrice='0' ValidType='ROD' ErrorMsg=''",
      "OrderNo='L7' BS='S' Type='2' Mark='5'",
      "OrderNo='BAD' Price='12,5'",
      "OrderNo='BAD' Qoriginal='5e'",
      "OrderNo='L7' BS='X' Type='3' Mark='9' ErrorMsg='late'",
      "OrderNo='L7' Type='' Mark='1'",
  }));
  // Taking an answer turns the button on, even though no query had been sent.
  EXPECT_TRUE(d->IsQueryEnabled());
  ASSERT_EQ(RowCount(), 4);
  ASSERT_EQ(d->GetGrid()->GetRecords()->GetAt(0)->GetItemCount(),
            CRuvoHKDetailRecordRec::kCellCount);
  // A side other than B or S counts as N, both for the 'X' of row 2 and for the missing one of row
  // 3. A type other than 1 or 2 is shown as it was sent, and a missing price reads 0 and shows as
  // 0.000.
  const struct {
    int row;
    const char *side, *type, *price, *mark;
  } rows[] = {
      {0, "B", nullptr, "12.500", nullptr}, {1, "S", nullptr, "0.000", ""},
      {2, "N", "3", "0.000", nullptr},      {3, "N", "", "0.000", nullptr},
  };
  // Only two entries, for the types 1 and 2 of rows 0 and 1. A null type in a later row of the
  // table would read past the end.
  const std::string types[] = {HKText(67780), HKText(37164)};
  // Indexed by grid row: marks 0, 9 and 1 each have their own text, while the 5 of row 1 leaves
  // the cell blank.
  const std::string marks[] = {HKText(63605), "", HKText(37169), HKText(37168)};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(Cell(r.row, 0), "L7");
    EXPECT_EQ(Cell(r.row, 1), "0700") << "the symbol before its last full stop";
    EXPECT_EQ(Cell(r.row, 2), COrderUtil::FormatBSString(r.side[0]));
    EXPECT_EQ(Cell(r.row, 3), r.type ? std::string(r.type) : types[r.row]);
    EXPECT_EQ(Cell(r.row, 5), r.price);
    EXPECT_EQ(Cell(r.row, 7), marks[r.row]);
  }
  EXPECT_EQ(Cell(0, 4), COrderUtil::ConvertNumber("500", -1));
  EXPECT_EQ(Cell(0, 6), COrderUtil::ConvertNumber("093015", -1));
  EXPECT_EQ(Cell(0, 9), "ROD");
  EXPECT_EQ(Cell(2, 10), "late");

  // A price without decimals given, and a symbol without a full stop.
  order.m_nPriceDecimals = -1;
  order.m_strSymbol = "00700";
  // The open dialog was built from the earlier order values, so it is closed and another is built
  // from the changed ones.
  d->DestroyWindow();
  delete d;
  d = Open<CRuvoHKDetailRecordDlg>();
  d->OnRequestResult(HKAnswer({"Price='12.5'"}));
  EXPECT_EQ(Cell(0, 5), "12.500000");
  EXPECT_EQ(Cell(0, 1), "");

  // An answer that is no XML: an empty grid, the button on again.
  d->OnRequestResult("not <xml");
  // The row shown before is gone: an answer that arrives but cannot be read empties the grid,
  // while a failed request, tested further down, keeps the rows.
  EXPECT_EQ(RowCount(), 0);
  EXPECT_TRUE(d->GetRows().empty());
  EXPECT_TRUE(d->IsQueryEnabled());

  // Number fields: empty reads 0, anything but a whole number text leaves the row out.
  const struct {
    const char* text;
    bool ok;
  } numbers[] = {{"", true}, {"12.5", true}, {"-3", true}, {"1e3", true},
                 {"12,5", false}, {"abc", false}, {"5 ", false}, {"inf", false}};
  // "5 " shows that the text must be used up to its end. "inf" needs a refusal of its own, as
  // strtod would accept it as a number.
  for (const auto& n : numbers) {
    double value = -1;
    EXPECT_EQ(ReadHKDouble(n.text, &value) != FALSE, n.ok) << n.text;
  }
  // Starts at -1 so that the 0 below can only have been written by the call.
  int whole = -1;
  EXPECT_TRUE(ReadHKInt("", &whole));
  EXPECT_EQ(whole, 0);
  EXPECT_FALSE(ReadHKInt("1.5", &whole));
  // Too large for a 32-bit int, so it is refused instead of being cut to some other value.
  EXPECT_FALSE(ReadHKInt("99999999999", &whole));
}

TEST_F(HKRecordDlgTest, MatchesAsTheirCellsWithTheMarketsName) {
  auto* d = Open<CExposed<CRuvoHKClinchRecordDlg>>("0700.HK");
  // The third value is the trade id cut before its full stop, and the last is the order's number.
  EXPECT_EQ(HKValues(d->Params()),
            (std::vector<std::string>{"", "#1", "0700", "01", "L0001"}));
  d->DestroyWindow();
  delete d;
  d = Open<CExposed<CRuvoHKClinchRecordDlg>>("0700");
  // The matches page gets an empty code here, whereas the currency page, tested below, is sent
  // such an id whole.
  EXPECT_EQ(HKValues(d->Params())[2], "") << "a trade id without a full stop";
  ASSERT_EQ(d->GetGrid()->GetColumns()->GetCount(), CRuvoHKClinchRecordDlg::kColumnCount);

  // The first row is dropped for its quantity 'many', so grid row 0 is the one with match id M1.
  d->OnRequestResult(HKAnswer({
      "OrderNo='BAD' Qmatched='many'",
      "OMID='M1' OrderNo='L7' BS='B' StockID='NOPE.XX' Qmatched='1200' Price='380.5' Amt='456600' "
      "Fee='12.25' TDate='20261218' MatchTime='093015' ActType='1' Source='API' Market='HK'",
      "OMID='' OrderNo='L8' BS='S' StockID='00700' TDate='20261218' MatchTime='140000' "
      "ActType='2' Market='US'",
      "OrderNo='L9' ActType='0' StockID='A.B.C'",
      "OrderNo='L9' ActType=''",
  }));
  ASSERT_EQ(RowCount(), 4);
  ASSERT_EQ(dlg->GetGrid()->GetRecords()->GetAt(0)->GetItemCount(),
            CRuvoHKClinchRecordRec::kCellCount);
  EXPECT_EQ(Cell(0, 0), "2026/12/18");
  EXPECT_EQ(Cell(0, 2), COrderUtil::FormatBSString('B'));
  EXPECT_EQ(Cell(0, 3), "NOPE") << "a code the engine does not know, cut before its stop";
  EXPECT_EQ(Cell(1, 3), "") << "no full stop, no engine: empty";
  EXPECT_EQ(Cell(2, 3), "A.B");
  EXPECT_EQ(Cell(0, 4), COrderUtil::ConvertNumber("1200", -1));
  EXPECT_EQ(Cell(0, 5), COrderUtil::ConvertNumber("380.500", -1));
  EXPECT_EQ(Cell(0, 6), COrderUtil::ConvertNumber("456600.000", -1));
  EXPECT_EQ(Cell(0, 7), COrderUtil::ConvertNumber("12.250", -1));
  // Order number and match id are joined by a hyphen.
  EXPECT_EQ(Cell(0, 8), "L7-M1");
  EXPECT_EQ(Cell(1, 8), "L8") << "no match id: the order number alone";
  // The time 093015 is cut to hours and minutes.
  EXPECT_EQ(Cell(0, 9), "09:30");
  EXPECT_EQ(Cell(1, 9), "14:00");
  EXPECT_EQ(Cell(0, 10), HKText(61304));
  // Account types 2, 0 and empty all read as the second kind; only 1 gives the first.
  for (int row : {1, 2, 3}) EXPECT_EQ(Cell(row, 10), HKText(61303)) << row;
  EXPECT_EQ(Cell(0, 11), "API");
  EXPECT_EQ(Cell(1, 1), "US") << "no service: the market as sent";

  // The first market of the list with the code names it: the extra markets come first.
  CTradeViewRow row;
  // A row made by hand with 27 values, the market code being the last at index 26. The empty
  // number fields read as 0, so the row is still accepted.
  row.m_values.assign(27, "");
  row.m_values[26] = "HK";
  const std::vector<CMarketInfo> markets = {{"US", "Extra US"}, {"HK", "Extra HK"},
                                            {"HK", "Hong Kong"}};
  HKClinchRow made;
  ASSERT_TRUE(MakeHKClinchRow(row, markets, &made));
  EXPECT_EQ(made.strMarket, "Extra HK");
  // No market of the list has this code, so the code itself is shown.
  row.m_values[26] = "JP";
  ASSERT_TRUE(MakeHKClinchRow(row, markets, &made));
  EXPECT_EQ(made.strMarket, "JP");
}

TEST_F(HKRecordDlgTest, CurrencyLinesAndTheValuesTheyAreAskedWith) {
  const struct {
    const char* tradeId;
    // Flag 0 sends the order number as the fourth value and leaves the fifth empty; flag 1 leaves
    // the fourth empty and sends the fallback number P77 as the fifth.
    int altFlag;
    std::vector<std::string> values;
  } asks[] = {
      {"0700.HK", 0, {"20261218", "HK", "0700", "L0001", ""}},
      {"A.B.HK", 0, {"20261218", "HK", "A.B", "L0001", ""}},
      {"00700", 0, {"20261218", "HK", "00700", "L0001", ""}},
      {"0700.HK", 1, {"20261218", "HK", "0700", "", "P77"}},
  };
  order.m_strOrderNoFallback = "P77";
  for (const auto& a : asks) {
    order.m_nAltNoFlag = a.altFlag;
    EXPECT_EQ(HKValues(MakeHKCurrencyParams(order, a.tradeId)), a.values) << a.tradeId;
  }
  // The last case left the flag at 1; the dialog below is opened with it at 0 again.
  order.m_nAltNoFlag = 0;

  auto* d = Open<CRuvoHKCurrencyDetailDlg>();
  // The dialog keeps its own copy of the order.
  order.m_strOrderNo = "CHANGED";
  ASSERT_EQ(d->GetGrid()->GetColumns()->GetCount(), CRuvoHKCurrencyDetailDlg::kColumnCount);
  // The row with the rate 'n/a' is dropped, so the last row of the answer becomes grid row 2.
  d->OnRequestResult(HKAnswer({
      "TDate='20261218' ActType='1' OrderNo='L1' SettleCurrency='TWD' SettleAmt='1500.5' "
      "Currency='HKD' Amt='380.25' Rate='3.94601' Divide='0'",
      "ActType='0' Divide='1'",
      "Rate='n/a'",
      "ActType='3' Divide='5'",
  }));
  ASSERT_EQ(RowCount(), 3);
  ASSERT_EQ(dlg->GetGrid()->GetRecords()->GetAt(0)->GetItemCount(),
            CRuvoHKMutilRecordRec::kCellCount);
  EXPECT_EQ(Cell(0, 0), HKText(61304));
  EXPECT_EQ(Cell(0, 1), COrderUtil::ConvertNumber("380.250", -1));
  EXPECT_EQ(Cell(0, 2), "HKD");
  EXPECT_EQ(Cell(0, 3), HKText(61403));
  // The rate keeps its five decimals, while the amounts are shown with three.
  EXPECT_EQ(Cell(0, 4), COrderUtil::ConvertNumber("3.94601", -1));
  EXPECT_EQ(Cell(0, 5), COrderUtil::ConvertNumber("1500.500", -1));
  EXPECT_EQ(Cell(0, 6), "TWD");
  for (int row : {1, 2}) {
    EXPECT_EQ(Cell(row, 0), HKText(61303)) << "every kind but 1 counts as 2";
    EXPECT_EQ(Cell(row, 3), HKText(61404)) << "any non-zero divide";
  }
  order.m_strOrderNo = "L0001";
}

TEST_F(HKRecordDlgTest, TheBrokersAnswersFillTheDialogsAndAFailureKeepsTheRows) {
  // Broker, account and matches must be in place before Open, because a dialog sends its query as
  // soon as it is created.
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  ASSERT_NO_FATAL_FAILURE(PlaceMatchedBuy());

  // The order's two matches, not the other order's.
  auto* matches = Open<CRuvoHKClinchRecordDlg>();
  ASSERT_TRUE(Answered());
  ASSERT_EQ(RowCount(), 2) << "answer: " << matches->GetAnswer();
  EXPECT_TRUE(matches->IsQueryEnabled());
  int quantity = 0;
  for (const HKClinchRow& r : matches->GetRows()) {
    EXPECT_EQ(r.strOrderNo, order.m_strOrderNo);
    EXPECT_EQ(r.strStockId, "00700");
    EXPECT_EQ(r.nAccType, 1);  // the cash account the order page lists it under
    quantity += r.nQty;
  }
  EXPECT_EQ(quantity, 500);
  EXPECT_EQ(Cell(0, 11), "API");

  // A failing answer: the server's message with the stop icon, the rows stay, the button off.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  // The fault strikes one request only: the steps dialog below gets its answer without the fault
  // being cleared.
  trade.Broker().SetFault(tsbroker::CBrokerFault::Drop);
  // The same message a click on the query button sends.
  matches->SendMessage(WM_COMMAND, MAKEWPARAM(CRuvoHKRecordDlgBase::kQueryId, BN_CLICKED), 0);
  ASSERT_TRUE(Answered());
  // The script goes on recording to the end of the test, so later checks expect totals of 1, 2 and
  // 3 and read the newest entry.
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].kind, win::ModalKind::MessageBox);
  // The mask 0xF0 keeps just the icon bits of the message box flags.
  EXPECT_EQ(boxes.Requests()[0].flags & 0xF0, MB_ICONSTOP);
  EXPECT_FALSE(boxes.Requests()[0].text.empty());
  EXPECT_EQ(RowCount(), 2);
  // Unlike an unreadable answer, which turns the button on, a failed request leaves it off.
  EXPECT_FALSE(matches->IsQueryEnabled());
  matches->DestroyWindow();
  delete matches;
  // Cleared so that TearDown does not free the deleted dialog again.
  dlg = nullptr;

  // The order's steps: its placing.
  auto* steps = Open<CRuvoHKDetailRecordDlg>();
  ASSERT_TRUE(Answered());
  // The two fills are not listed as steps, so one row remains.
  ASSERT_EQ(RowCount(), 1) << steps->GetAnswer();
  EXPECT_EQ(Cell(0, 0), order.m_strOrderNo);
  EXPECT_EQ(Cell(0, 3), "委託成功") << "a placing, not the login's cancelled message";
  EXPECT_EQ(Cell(0, 2), COrderUtil::FormatBSString('B'));
  steps->DestroyWindow();
  delete steps;
  dlg = nullptr;

  // Its currency line: the matched amount in Hong Kong dollars.
  auto* lines = Open<CRuvoHKCurrencyDetailDlg>();
  ASSERT_TRUE(Answered());
  ASSERT_EQ(RowCount(), 1) << lines->GetAnswer();
  ASSERT_EQ(lines->GetRows().size(), 1u);
  EXPECT_EQ(lines->GetRows()[0].orderNo, order.m_strOrderNo);
  // Only the sign is checked, since the price comes from BuyOrder and is not set here.
  EXPECT_GT(lines->GetRows()[0].amt, 0);
  EXPECT_EQ(Cell(0, 2), "HKD");
  EXPECT_EQ(Cell(0, 3), HKText(61403));
  EXPECT_EQ(boxes.Requests().size(), 1u) << "no further message";
  lines->DestroyWindow();
  delete lines;
  dlg = nullptr;

  // The broker's own refusal, whose code the model has no text for: its message and code.
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(
      {TestAccount(3, CViewTradeService::kLoginId), TestAccount(3, "B000001")}));
  // The broker was started with the login account alone. B000001 is listed on the client side, so
  // the dialog can ask for it and the refusal comes from the broker.
  order.m_strAccountID = "B000001";
  auto* refused = Open<CRuvoHKDetailRecordDlg>();
  ASSERT_TRUE(Answered());
  ASSERT_EQ(boxes.Requests().size(), 2u);
  EXPECT_EQ(boxes.Requests()[1].text, "unknown account E104") << "the message, a blank, the code";
  EXPECT_EQ(boxes.Requests()[1].flags & 0xF0, MB_ICONSTOP);
  EXPECT_EQ(RowCount(), 0);
  refused->DestroyWindow();
  delete refused;
  dlg = nullptr;
  // Put back so that the dialog opened below asks for the account the broker knows.
  order.m_strAccountID = CViewTradeService::kLoginId;

  // A page without values goes with an empty list; an unknown page is built but the connector
  // posts it nowhere.
  ITSObject* object = DealMgr()->GetTSObject();
  // The object is held by this test and released once the requests have been built.
  ASSERT_NE(object, nullptr);
  ITSRequest* none = MakeHKPageRequest(object, "eHKQueryActHtm", {});
  ASSERT_NE(none, nullptr);
  none->Release();
  EXPECT_EQ(MakeHKPageRequest(nullptr, "eHKMatch", {}), nullptr);
  // One value more than a request can hold: no request is made, and the surplus is not silently
  // cut off.
  std::vector<HKPageParam> tooMany(NXP_PARAM_VALUES + 1, HKPageParam::Text("x"));
  EXPECT_EQ(MakeHKPageRequest(object, "eHKMatch", tooMany), nullptr);
  object->Release();

  // While the broker keeps silent the query stays pending, and a completion meant for another
  // dialog changes nothing.
  trade.Broker().SetFault(tsbroker::CBrokerFault::Silent);
  // This dialog is not deleted here; dlg still points to it, so TearDown does that.
  auto* waiting = Open<CRuvoHKDetailRecordDlg>();
  EXPECT_TRUE(waiting->IsQuerying());
  EXPECT_FALSE(waiting->IsQueryEnabled());
  // The LPARAM carries the address of the receiver meant. The owner's address is not this
  // dialog's, so the dialog goes on waiting.
  waiting->SendMessage(NXP_REQUEST_DONE_MESSAGE, 0, reinterpret_cast<LPARAM>(&owner));
  // Lets anything posted in reply run first, so the checks below would notice a late change.
  PumpPosted();
  EXPECT_TRUE(waiting->IsQuerying());
  EXPECT_EQ(RowCount(), 0);

  // Reading a request that has no result yet: 37490 with the stop icon, nothing pending any
  // more, the button still off.
  waiting->SendMessage(QOM_QUERY_RESULT, 0, 0);
  // Sent directly while the broker is silent, so the dialog looks for a result that does not exist
  // and gives up the pending query.
  ASSERT_EQ(boxes.Requests().size(), 3u);
  EXPECT_EQ(boxes.Requests()[2].text, HKText(37490));
  EXPECT_EQ(boxes.Requests()[2].flags & 0xF0, MB_ICONSTOP);
  EXPECT_FALSE(waiting->IsQuerying());
  EXPECT_FALSE(waiting->IsQueryEnabled());
}

// A title view on the same cycle: the history matches of a date range through the view
// framework's query, the rows split by a field table, and a failed answer told by the framework.
TEST_F(HKRecordDlgTest, AViewAsksANamedPageThroughTheFrameworksCycle) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  // Lists the login account again with 0 where StartBroker gave 3, before the view is told of the
  // service and picks its account.
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(0, CViewTradeService::kLoginId)}));
  ASSERT_NO_FATAL_FAILURE(PlaceMatchedBuy());
  CTestQotHost host;
  ASSERT_TRUE(host.CreateTop(0, 0, 800, 500, WS_POPUP | WS_VISIBLE));
  // Not deleted by this test; its window goes with the host's, whose child it is.
  auto* view = new CTestTitleView;
  ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 780, 480), &host,
                           AFX_IDW_PANE_FIRST, nullptr));
  host.m_hCurrent = view->m_hWnd;
  view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  ASSERT_NE(view->GetSelectedAccount(), nullptr);
  // The view calls this on a query click. It returns FALSE when there is no object or nothing was
  // sent.
  view->makeRequest = [](CTestTitleView& v) {
    ITSObject* object = DealMgr()->GetTSObject();
    if (!object) return FALSE;
    ITSRequest* request = MakeHKPageRequest(
        object, "eHKHisMatch",
        {HKPageParam::Text(""), HKPageParam::Number(20000101), HKPageParam::Number(20991231),
         HKPageParam::Number(1), HKPageParam::Text("")});
    // A null request is not passed on. The test gives up its own references to the request and the
    // object whether or not sending worked.
    const BOOL sent = request && v.SendSelectedAccountRequest(object, request);
    if (request) request->Release();
    object->Release();
    return sent;
  };
  // The order of the names fixes the indexes used below: GetValue(1) is Qmatched and GetValue(2)
  // is StockID.
  const std::vector<ViewFieldDef> fields = MakeHKFieldTable({"OrderNo", "Qmatched", "StockID"});
  std::vector<std::unique_ptr<CTradeViewRow>> rows;
  // Fields and rows are captured by reference, so they must stay alive as long as the view can
  // receive a result.
  view->onResult = [&](ITSResult* result) {
    return CTradeViewParser::ParseXml(result->GetAnswer(), fields.data(), rows, nullptr);
  };
  auto click = [&] {
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CTestTitleView::kQueryId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetQueryButton()->m_hWnd));
  };
  click();
  ASSERT_TRUE(PumpUntil([&] { return view->results == 1; }));
  // The page is asked for a date range and not for one order, so the other order's match counts
  // too: 200 + 300 + 100 = 600.
  ASSERT_EQ(rows.size(), 3u) << "every match of the account's orders";
  long quantity = 0;
  for (const auto& r : rows) {
    EXPECT_EQ(r->GetValue(2), "00700");
    quantity += std::strtol(r->GetValue(1).c_str(), nullptr, 10);
  }
  EXPECT_EQ(quantity, 600);

  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  trade.Broker().SetFault(tsbroker::CBrokerFault::Drop);
  click();
  ASSERT_TRUE(PumpUntil([&] { return view->errors == 1; }));
  // The count stays at 1 from the first click, so the failed answer went to the error step alone.
  EXPECT_EQ(view->results, 1) << "a failure reaches no result step";
  ASSERT_FALSE(view->codes.empty());
  EXPECT_NE(view->codes.back(), 0);
  EXPECT_EQ(boxes.Requests().size(), 1u);
  host.DestroyWindow();
}

}  // namespace
