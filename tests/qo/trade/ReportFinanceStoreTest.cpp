// The position and financing report windows: their layouts' columns and header, the rows made
// from the report service's records (bad records skipped), the live prices and maintenance
// ratios the quotes keep current, and the windows' answers of the report and message services
// against stand-in services.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "KELProxy/KELProxy.h"
#include "QoNoteProxy/QoNoteProxy.h"
#include "feed/Messages.h"
#include "qo/base/Messages.h"
#include "qo/report/TreeReportHeader.h"
#include "qo/session/MsgSymbol.h"
#include "qo/trade/AuthMatchReportRules.h"
#include "qo/trade/ReportFinanceLayouts.h"
#include "qo/trade/ReportFinanceQueryWnd.h"
#include "qo/trade/ReportStoreQueryLayout.h"
#include "qo/trade/ReportStoreQueryWnd.h"
#include "qo/trade/StoreFinanceReportRecs.h"
#include "qoStock/StockKey.h"
#include "qoUtil/StrUtil.h"
#include "qo/document/UserRegConfig.h"
#include "qo/trade/ReportViews.h"
#include "support/SimEngine.h"
#include "support/TestAppHost.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecordItem.h"

namespace {

// Captions are compared through their resource ids, so the expected texts come from the same
// string table the layouts use and no caption is spelled out in the tests.
std::string Str(UINT id) { return CStrUtil::LoadResourceString(id); }

// Test frame whose sales menu kind can be changed between cases. The layouts are built from just a
// grid and fonts, so the kind has to reach them through the frame. It starts at 1, which the view
// tests rely on for the nine-column financing layout.
class CSalesKindFrame : public CTestMainFrameHost {
 public:
  int nSalesKind = 1;
  int GetSalesMenuKind() const override { return nSalesKind; }
};

// Builds a financing record from a zeroed struct, so any field not set here is 0. In the row tests
// kind 5 is checked as amount-based and kind 6 as collateral-based. Date and price are the same in
// each record.
KEL_F023_REC CreditRec(const char* symbol, int qty, int kind, double amount, double collateral) {
  KEL_F023_REC r{};
  std::strncpy(r.szSymbol, symbol, sizeof r.szSymbol);
  r.nQty = qty;
  r.nKind = kind;
  r.dAmount = amount;
  r.dCollateral = collateral;
  r.nDate = 20261201;
  r.dPrice = 48;
  return r;
}

// Gives each of the fifteen quantities its own value, so a swapped column or kind shows up as a
// wrong number. With base 1000, k = 2 and the sell field, the value is 1000 + 200 + 3 = 1203.
KEL_F011_REC HoldingRec(const char* symbol, int base) {
  KEL_F011_REC r{};
  std::strncpy(r.szSymbol, symbol, sizeof r.szSymbol);
  for (int k = 0; k < 3; ++k) {
    r.nPrev[k] = base + k * 100 + 1;
    r.nBuy[k] = base + k * 100 + 2;
    r.nSell[k] = base + k * 100 + 3;
    r.nRemain[k] = base + k * 100 + 4;
    r.nUsable[k] = base + k * 100 + 5;
  }
  return r;
}

// Returns -1 when the cell is not a number item, a value none of the tests expect, so a cell of
// the wrong type fails the comparison instead of crashing it.
double Value(CXTPReportRecord* rec, int cell) {
  auto* item = dynamic_cast<CXTPReportRecordItemNumber*>(rec->GetItem(cell));
  return item ? item->GetValue() : -1;
}
std::string Caption(CXTPReportRecord* rec, int cell) {
  return rec->GetItem(cell)->GetCaption(nullptr);
}

// One answer block of the stand-in report service.
class CTdfBlock : public IKELTDFBlock {
 public:
  // The records are kept as raw bytes, as a reader of the interface sees them. A block given just
  // a kind name has no header bytes and no records, which the window tests use for an empty but
  // present block.
  std::string kind;
  std::vector<char> header, records;
  WORD size = 0;
  DWORD count = 0;
  int date = 20261216;
  const char* GetKindName() override { return kind.c_str(); }
  int GetVersion() override { return 1; }
  WORD GetHeaderLength() override { return static_cast<WORD>(header.size()); }
  WORD GetRecordSize() override { return size; }
  DWORD GetRecordCount() override { return count; }
  int GetReportDate() override { return date; }
  // A buffer that is too short is refused before anything is copied. With an empty header this
  // succeeds and copies nothing, and ReadRecords follows the same rule.
  BOOL ReadHeader(void* buffer, int length) override {
    if (length < static_cast<int>(header.size())) return FALSE;
    std::memcpy(buffer, header.data(), header.size());
    return TRUE;
  }
  BOOL ReadRecords(void* buffer, int length) override {
    if (length < static_cast<int>(records.size())) return FALSE;
    std::memcpy(buffer, records.data(), records.size());
    return TRUE;
  }
  template <class T>
  void SetRecords(const std::vector<T>& recs) {
    // Size, count and bytes are set together from one vector so that size times count matches the
    // stored length. Filling the same block again replaces its old content.
    size = sizeof(T);
    count = static_cast<DWORD>(recs.size());
    records.assign(reinterpret_cast<const char*>(recs.data()),
                   reinterpret_cast<const char*>(recs.data()) + recs.size() * sizeof(T));
  }
};

// Plays both the service and the answer it hands out. Whatever the handle, the answer is read from
// the current status and blocks, so a test sets these before it sends the notice, and changing
// them between two queries changes the next answer.
class CTdfService : public IKELReportService, public IKELTDF {
 public:
  std::vector<KELParamQueryTDF> queries;
  std::vector<DWORD> released, cancelled;
  std::map<std::string, CTdfBlock> blocks;
  int status = KEL_STATUS_SYNC_OK;
  // Handles count up from 71 and are never 0, which the window uses for no open query. As each
  // call is also recorded, a test can check the parameters of the latest one.
  DWORD QueryTDF(const KELParamQueryTDF& param, bool) override {
    queries.push_back(param);
    return 70 + static_cast<DWORD>(queries.size());
  }
  IKELTDF* GetInterfaceQueryTDF(DWORD, bool) override { return this; }
  BOOL TDFReady(const char*) override { return FALSE; }
  DWORD ChangePwd(const KELParamChangePwd&) override { return 0; }
  IKELChangePasswd* GetInterfaceChangePasswd(DWORD) override { return nullptr; }
  BOOL OpenPage(const KELParamOpenPage&) override { return TRUE; }
  void Cancel(DWORD h) override { cancelled.push_back(h); }
  void Release(DWORD h) override { released.push_back(h); }
  int GetStatus() override { return status; }
  int GetBlockCount() override { return static_cast<int>(blocks.size()); }
  // A missing kind gives a null block and FALSE. Erasing an entry from the map is therefore how a
  // test makes an answer without that kind. The pointer leads into the map and holds until that
  // entry is erased.
  BOOL GetBlock(const char* kind, IKELTDFBlock** pp) override {
    auto it = blocks.find(kind);
    *pp = it == blocks.end() ? nullptr : &it->second;
    return *pp != nullptr;
  }
};

class CMsgQueryService : public IMSGService, public IMSGData {
 public:
  std::vector<MSGParamQuery> queries;
  DWORD Query(const MSGParamQuery& param) override {
    queries.push_back(param);
    // The call is recorded before it fails, so the size of queries counts attempts, including
    // failed ones. A failure is handle 0; a success gives 91, 92 and so on.
    return nFail ? 0 : 90 + static_cast<DWORD>(queries.size());
  }
  IMSGData* GetInterfaceQuery(DWORD) override { return this; }
  void Cancel(DWORD) override {}
  void Release(DWORD) override {}
  BOOL ClearBuffer(const char*, const char*) override { return TRUE; }
  int GetStatus() override { return 0; }
  const MSG_STATUS_REC* GetStatusRecord() override { return &rec; }
  char GetFullSetFlag() override { return '1'; }
  int GetCount() override { return 0; }
  const void* GetRecord(int, int*) override { return nullptr; }
  // The 17 is the last index that the position window's test expects to find in the stock message
  // status once an answer has been taken.
  MSG_STATUS_REC rec{0, 0, 0, 3, 17};
  int nFail = 0;
};

// The windows with their queries set as a login would set them.
template <class Base>
class CAccountTestWnd : public Base {
 public:
  // Does by hand the part of a login that the tests need. The record kinds must be set before
  // FillReportQuery, which joins them into the query, and the columns are set up before an answer
  // has rows to fill. The members are reached through this because the base class depends on the
  // template parameter.
  void Prepare(const char* server, const char* account) {
    this->m_pool.Init(CAccountQueryWnd::kPoolName);
    this->SetRecordKinds(this->GetPageRecordKinds(1));
    CAccountQueryWnd::FillReportQuery(this->m_query, "NAME", server, account, this->m_recordKinds);
    CAccountQueryWnd::FillMessageQuery(this->m_msgQuery, server, account);
    this->m_pLayout->SetupControl();
  }
  using Base::m_pLayout;
};

class ReportFinanceStoreTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The engine window comes first because the simulated engine is started with its handle.
    ASSERT_TRUE(engine.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(PrepareSimMarket(), engine.GetSafeHwnd()));
    // Built on the heap and not deleted by the fixture: TearDown just destroys its window. It must
    // exist before the host, which is its child, and the host before the grid.
    frame = new CSalesKindFrame;
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW));
    ASSERT_TRUE(host.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 500), frame, 5));
    ASSERT_TRUE(grid.Create(CAccountQueryWnd::kGridStyle, CRect(0, 0, 800, 400), &host, 9705));
    pool.Init("test");
    // Both services are installed as pointers to members of this fixture, so TearDown takes them
    // back before those members are destroyed.
    KELSetReportService(&report);
    MVMSetService(&messages);
  }
  void TearDown() override {
    KELSetReportService(nullptr);
    MVMSetService(nullptr);
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    StopSimEngine();
  }
  // Puts a symbol into the pool without giving it a row or an order record. That lets a test tell
  // a key that is merely known to the pool from one the layout really holds.
  CStockKey* Key(const char* id) {
    pool.AddPoolStockKey(id, 0, 1, 1);
    return pool.GetPoolStockKey(id);
  }

  CRecordingWnd engine{"engine"};
  CSalesKindFrame* frame = nullptr;
  CWnd host;
  // The layouts are built on this grid and these fonts. They are locals of the test bodies, so
  // they are gone before the fixture's members are destroyed.
  CAuthMatchReportCtrl grid;
  CReportFontSetting fonts;
  CStockkeyPoolMgr pool{0};
  COrderHelper orders;
  ReportColorTablePtr colors = std::make_shared<CReportColorTable>();
  CTdfService report;
  CMsgQueryService messages;
};

// ---- Layouts ----

TEST_F(ReportFinanceStoreTest, FinancingColumnsFollowTheSalesMenuKind) {
  // Two sets of quantity captions lie five ids apart: kind 0 takes the lower, kinds 1 and 2 the
  // upper. So 50051 becomes 50051 + 5 = 50056 and 50059 becomes 50059 - 5 = 50054. An id already
  // in the right set, or outside both such as 50150, comes back unchanged.
  EXPECT_EQ(SwitchQuantityCaption(50051, 1), 50056u);
  EXPECT_EQ(SwitchQuantityCaption(50059, 0), 50054u);
  EXPECT_EQ(SwitchQuantityCaption(50056, 2), 50056u);
  EXPECT_EQ(SwitchQuantityCaption(50150, 0), 50150u);
  struct Case {
    int kind;
    int columns;
    UINT quantity;
  } cases[] = {{0, 10, 50051}, {1, 9, 50056}, {2, 9, 50056}};
  // The same grid is set up again for each kind, so the exact column count also shows that
  // SetupControl replaces the former columns rather than adding to them.
  for (const Case& c : cases) {
    frame->nSalesKind = c.kind;
    std::unique_ptr<CReportLayout> layout;
    if (c.kind == 0)
      layout = std::make_unique<CFinanceDetailPreLayout>(grid, fonts);
    else
      layout = std::make_unique<CFinanceQueryPreLayout>(grid, fonts);
    ASSERT_TRUE(layout->SetupControl()) << c.kind;
    CXTPReportColumns* cols = grid.GetColumns();
    ASSERT_EQ(cols->GetCount(), c.columns) << c.kind;
    EXPECT_EQ(cols->GetAt(2)->GetCaption(), Str(c.quantity)) << c.kind;
    // The low two bits hold the horizontal alignment, 0 for left and 1 for centre. The mask drops
    // other flags that may be set beside them.
    EXPECT_EQ(cols->GetAt(0)->GetAlignment() & 3, 0);
    EXPECT_EQ(cols->GetAt(1)->GetAlignment() & 3, 1);
    for (int i = 0; i < c.columns; ++i) {
      EXPECT_TRUE(cols->GetAt(i)->IsVisible());
      EXPECT_FALSE(cols->GetAt(i)->IsSortedIncreasing());
    }
    EXPECT_EQ(layout->GetColumnKeys().size(), static_cast<std::size_t>(c.columns));
    EXPECT_EQ(layout->GetTitle(), Str(50140));
  }
}

TEST_F(ReportFinanceStoreTest, PositionHeaderGroupsFiveColumnsUnderEachKind) {
  CStoreQueryLayout layout(grid, fonts);
  ASSERT_TRUE(layout.SetupControl());
  // Three leading columns, three groups of five and one total column: 3 + 3 * 5 + 1 = 19.
  ASSERT_EQ(grid.GetColumns()->GetCount(), 19);
  // The cast succeeds only if SetupControl has put the two-level header in place of the plain one.
  auto* header = dynamic_cast<CTreeReportHeader*>(grid.GetReportHeader());
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetColumnTreeDepth(), 2);
  // The cases are the first and last column of each group, where an error of one would show. A
  // grouped caption is the group's text followed by the column's own: column 12 lies under 50124
  // and has 50126 + (12 - 3) % 5 = 50130.
  struct Case {
    int column;
    UINT group;
  } cases[] = {{3, 50123}, {7, 50123}, {8, 50124}, {12, 50124}, {13, 50125}, {17, 50125}};
  for (const Case& c : cases)
    EXPECT_EQ(header->GetColumnCaption(c.column), Str(c.group) + Str(50126 + (c.column - 3) % 5))
        << c.column;
  EXPECT_EQ(header->GetColumnCaption(18), Str(50131)) << "no group above the last column";
  EXPECT_EQ(header->GetColumnCaption(0), Str(50120));
  EXPECT_EQ(layout.GetTitle(), Str(50110));
  // For the same id the colour depends on the value, 134 for 1 and 135 for 0. An id without a rule
  // of its own falls back to colour 1.
  EXPECT_EQ(layout.GetSummaryColor(50015, colors, 1), colors->GetColor(134));
  EXPECT_EQ(layout.GetSummaryColor(50015, colors, 0), colors->GetColor(135));
  EXPECT_EQ(layout.GetSummaryColor(50099, colors, 0), colors->GetColor(1));
}

// ---- The stored column choice, through the views ----

class CAccountReportApp : public CTestAppHost {
 public:
  CAccountReportApp() {
    m_strAppId = "QOZ";
    m_strCompany = "ReportFinanceStoreTest";
    m_strProduct = "qoz";
  }
};

// Works through the real views, because it is the view that ties a stored text to its layout. No
// simulated engine or service is started, as just columns are looked at.
class ReportAccountViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(config.Open(0));
    frame = new CSalesKindFrame;
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW));
  }
  void TearDown() override {
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
  }
  template <class View>
  CAccountQueryWnd* Open(const char* name, const std::string& stored) {
    // The text has to be stored before the view is created, under the section and name the view
    // reads, so that its layout starts from this choice.
    config.SaveString(CReportViewBase::kSection, name, stored);
    auto* view = new View;  // owns itself once its window exists
    if (!view->Create(nullptr, "report", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), frame, 1))
      return nullptr;
    return dynamic_cast<CAccountQueryWnd*>(view->GetReportWnd());
  }
  // Lists visibility by column index, so one comparison covers the hidden columns and also those
  // that must stay shown.
  std::vector<bool> Shown(CAccountQueryWnd* wnd) {
    std::vector<bool> shown;
    CXTPReportColumns* cols = wnd->GetControl().GetColumns();
    for (int i = 0; i < cols->GetCount(); ++i) shown.push_back(cols->GetAt(i)->IsVisible());
    return shown;
  }

  // Declared before config, so the application object exists when config is built and outlives it.
  CAccountReportApp app;
  CUserRegConfig config;
  CSalesKindFrame* frame = nullptr;
};

TEST_F(ReportAccountViewTest, StoredSegmentsHideWholeKeysOnly) {
  // A stored segment is the layout's data name, then pairs of key and flag, then the closing name.
  // Flag 0 hides the column.
  CAccountQueryWnd* store = Open<CReportStoreQueryView>(
      "FieldIDStkStore",
      "CStoreQueryData,AGENTPRE,0,AGENTBUY,0,AGENTSELL,0,AGENTREMAINDER,0,AGENTUSABILITY,0,"
      "/CStoreQueryData;");
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->GetLayout()->SetupControl());
  // The five hidden keys are the second group of the position layout, which starts at 3 + 5 = 8
  // and ends at 12.
  std::vector<bool> want(19, true);
  for (int i = 8; i <= 12; ++i) want[i] = false;
  EXPECT_EQ(Shown(store), want);

  // The hidden key is also the tail of a longer key, PREPRESERVERATIO. Keys must be compared
  // whole, or a search for part of the text would hide two columns instead of column 7 alone.
  CAccountQueryWnd* finance = Open<CReportFinanceQueryView>(
      "FieldIDStkFin", "CFinanceQueryPreData,PRESERVERATIO,0,/CFinanceQueryPreData;");
  ASSERT_NE(finance, nullptr);
  ASSERT_TRUE(finance->GetLayout()->SetupControl());
  EXPECT_EQ(Shown(finance),
            (std::vector<bool>{true, true, true, true, true, true, true, false, true}))
      << "PREPRESERVERATIO stays shown";
  // A column switched off in the menu is stored in the view's text.
  finance->GetControl().GetColumns()->GetAt(0)->SetVisible(FALSE);
  // Saving goes back through the view to the same section and name that Open wrote, so the stored
  // text can be read there again.
  finance->GetLayout()->SaveLayout();
  EXPECT_NE(config.LoadString(CReportViewBase::kSection, "FieldIDStkFin", "").find("ID,0"),
            std::string::npos);
}

// ---- Rows ----

TEST_F(ReportFinanceStoreTest, CreditRecordsBecomeRowsAndEmptySymbolsAreSkipped) {
  frame->nSalesKind = 1;
  CFinanceQueryPreLayout layout(grid, fonts);
  EXPECT_FALSE(layout.FillRows(&orders, &pool, colors)) << "no credit list yet";
  ASSERT_TRUE(layout.SetupControl());
  // One record per case: an amount-based one, one without a symbol, a collateral-based one, and
  // one whose amount is 0 and would otherwise be a divisor.
  const std::vector<KEL_F023_REC> recs = {
      CreditRec("2330.TW", 2000, 5, 60000, 0), CreditRec("", 1000, 5, 1000, 0),
      CreditRec("1101.TW", 3000, 6, 40000, 90000), CreditRec("2317.TW", 1000, 5, 0, 0)};
  ASSERT_TRUE(orders.SetRecordCreditTDF(recs.data(), 4, sizeof(KEL_F023_REC)));
  // SB_BOTTOM with position -1 asks for the end of the list. It is the same pair the window
  // reports while it follows its last page.
  ASSERT_TRUE(layout.Refresh(&orders, &pool, colors, SB_BOTTOM, -1, true));
  CXTPReportRecords* rows = grid.GetRecords();
  ASSERT_EQ(rows->GetCount(), 3) << "the record without a symbol adds no row";

  // Rows close up after the skipped record, so the third record is row 1 and the fourth is row 2.
  struct Case {
    int row;
    const char* symbol;
    int type;
    double amount, collateral;
    int shares;
  } cases[] = {{0, "2330.TW", 5, 60000, 0, 2000},
               {1, "1101.TW", 6, 40000, 90000, 3000},
               {2, "2317.TW", 5, 0, 0, 1000}};
  for (const Case& c : cases) {
    auto* rec = static_cast<CAuthMatchReportRec*>(rows->GetAt(c.row));
    ASSERT_NE(rec->GetStockKey(), nullptr) << c.symbol;
    EXPECT_EQ(rec->GetOrder()->m_strSymbol, c.symbol);
    EXPECT_EQ(Value(rec, 4), c.amount) << c.symbol;
    EXPECT_EQ(Value(rec, 5), c.collateral) << c.symbol;
    // The expected price is taken from the live quote of the row's key, not from the price in the
    // record, because that is what the row must show.
    const double price =
        std::atof(CAccountQuoteLayout::QuoteFieldText(rec->GetStockKey(), 48).c_str());
    ASSERT_GT(price, 0) << c.symbol;
    EXPECT_EQ(Caption(rec, 8), CAccountQuoteLayout::QuoteFieldText(rec->GetStockKey(), 48));
    const double value = price * c.shares;
    // Kind 5 divides the shares' value by the amount, kind 6 divides collateral plus amount by the
    // value. At a price of 48, row 0 would give 48 * 2000 / 60000 * 100 = 160, and row 1 would
    // give (90000 + 40000) / 144000 * 100, about 90.28. An amount of 0 gives 0 without dividing.
    const double want = c.type == 5 ? (c.amount == 0 ? 0 : value / c.amount * 100)
                                    : (c.collateral + c.amount) / value * 100;
    EXPECT_NEAR(Value(rec, 7), want, 1e-9) << c.symbol;
  }
  EXPECT_EQ(Value(rows->GetAt(2), 7), 0) << "no financing amount, no ratio";
}

TEST_F(ReportFinanceStoreTest, QuotesReachOnlySymbolRowsOfTheirKey) {
  // Kind 0 goes with the detail layout, whose extra column moves the ratio to cell 8 and the price
  // to cell 9, one further than in the other financing layout.
  frame->nSalesKind = 0;
  CFinanceDetailPreLayout layout(grid, fonts);
  ASSERT_TRUE(layout.SetupControl());
  const std::vector<KEL_F023_REC> recs = {CreditRec("2330.TW", 2000, 5, 60000, 0)};
  ASSERT_TRUE(orders.SetRecordCreditTDF(recs.data(), 1, sizeof(KEL_F023_REC)));
  ASSERT_TRUE(layout.Refresh(&orders, &pool, colors, SB_BOTTOM, -1, true));
  auto* row = static_cast<CAuthMatchReportRec*>(grid.GetRecords()->GetAt(0));
  // Nothing in this test added the key by hand; Refresh put it into the pool while it made the
  // row.
  CStockKey* key = pool.GetPoolStockKey("2330.TW");
  ASSERT_NE(key, nullptr);

  // A combination row of another symbol: no symbol row, so nothing happens for its key.
  COrder combo;
  combo.m_strSymbol = "1101.TW";
  combo.m_nDealType = 3;
  CStockKey* other = Key("1101.TW");
  // The row carries a valid key, yet its deal type 3 keeps it from counting as a symbol row. A
  // match on the key alone would wrongly report the symbol as held. The grid takes over the new
  // record.
  grid.AddRecord(new CFinanceDetailPreRec(combo, other, colors));
  EXPECT_FALSE(layout.HasSymbol(&orders, &pool, other));
  EXPECT_FALSE(layout.UpdateSymbol(&orders, &pool, other, colors));
  EXPECT_FALSE(layout.UpdateSymbol(&orders, &pool, nullptr, colors));

  EXPECT_TRUE(layout.HasSymbol(&orders, &pool, key));
  // The order's price and the price cell are both cleared first, so the checks below can pass only
  // if UpdateSymbol writes both again and works out the ratio from the new price.
  row->GetOrder()->m_dCurPrice = 0;
  CAccountQuoteLayout::SetNumberCell(row->GetItem(9), 0, nullptr);
  EXPECT_TRUE(layout.UpdateSymbol(&orders, &pool, key, colors));
  const std::string text = CAccountQuoteLayout::QuoteFieldText(key, 48);
  EXPECT_EQ(Caption(row, 9), text);
  EXPECT_DOUBLE_EQ(row->GetOrder()->m_dCurPrice, std::atof(text.c_str()));
  EXPECT_NEAR(Value(row, 8), std::atof(text.c_str()) * 2000 / 60000 * 100, 1e-9);
  EXPECT_TRUE(layout.UpdateAllQuotes(&orders, &pool, colors));
}

TEST_F(ReportFinanceStoreTest, HoldingRecordsFillEveryPositionColumn) {
  CStoreQueryLayout layout(grid, fonts);
  ASSERT_TRUE(layout.SetupControl());
  const std::vector<KEL_F011_REC> recs = {HoldingRec("2330.TW", 1000), HoldingRec("", 5),
                                          HoldingRec("1101.TW", 2000)};
  ASSERT_TRUE(orders.SetRecordHoldingTDF(recs.data(), 3, sizeof(KEL_F011_REC)));
  ASSERT_TRUE(layout.Refresh(&orders, &pool, colors, SB_BOTTOM, -1, true));
  CXTPReportRecords* rows = grid.GetRecords();
  ASSERT_EQ(rows->GetCount(), 2);
  CXTPReportRecord* rec = rows->GetAt(0);
  ASSERT_EQ(rec->GetItemCount(), 19);
  // Cells run kind by kind in the order previous, bought, sold, remaining, usable. Kind 1 with i =
  // 2 is cell 3 + 5 + 2 = 10 and holds 1000 + 100 + 3 = 1103.
  for (int kind = 0; kind < 3; ++kind)
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(Value(rec, 3 + kind * 5 + i), 1000 + kind * 100 + i + 1) << kind << "/" << i;
  // The last column adds up the remaining quantity of the three kinds, here 3312, and no other
  // quantities.
  EXPECT_EQ(Value(rec, 18), 1004 + 1104 + 1204) << "the remainders' total";

  CStockKey* key = pool.GetPoolStockKey("2330.TW");
  ASSERT_NE(key, nullptr);
  EXPECT_TRUE(layout.UpdateSymbol(&orders, &pool, key, colors));
  EXPECT_EQ(Caption(rec, 1), CAccountQuoteLayout::QuoteFieldText(key, 48));
  // The ratio cell keeps the quote's text as its caption and the parsed number as its value, so
  // what is shown and the number behind it are checked apart.
  const std::string ratio = CAccountQuoteLayout::QuoteFieldText(key, 79);
  EXPECT_EQ(Caption(rec, 2), ratio);
  EXPECT_DOUBLE_EQ(Value(rec, 2), std::atof(ratio.c_str()));

  // A symbol that only the credit list holds is the layout's, but no row changes.
  CStockKey* credit = Key("2317.TW");
  // Being in the pool is not enough: the symbol becomes the layout's once a record list of the
  // orders holds it. HasSymbol and UpdateSymbol may therefore differ, true for a held symbol and
  // false because there is no row to change.
  EXPECT_FALSE(layout.HasSymbol(&orders, &pool, credit));
  const std::vector<KEL_F023_REC> credits = {CreditRec("2317.TW", 1000, 5, 1, 0)};
  ASSERT_TRUE(orders.SetRecordCreditTDF(credits.data(), 1, sizeof(KEL_F023_REC)));
  EXPECT_TRUE(layout.HasSymbol(&orders, &pool, credit));
  EXPECT_FALSE(layout.UpdateSymbol(&orders, &pool, credit, colors));
}

TEST(ReportAccountAreas, AreasStackAndAShortWindowGivesTheGridNothing) {
  // h 16, m 8, shrink 4; title 8 + 21, credit 8 + 68, match 8 + 34 from the bottom.
  AccountQueryAreas a = CAccountQueryWnd::CalcAreas(CRect(0, 0, 400, 300), 16, 20);
  // The figures amount to an inset of 2 at the sides and 6 at top and bottom. The title runs from
  // 6 to 27, the credit area starts 8 lower at 35 and ends at 35 + 68 = 103, the match area is 294
  // - 34 = 260 to 294, and the grid fills what is between with gaps of 4, from 107 to 256.
  EXPECT_EQ(a.rcTitle, CRect(2, 6, 398, 27));
  EXPECT_EQ(a.rcCredit, CRect(2, 35, 398, 103));
  EXPECT_EQ(a.rcMatch, CRect(2, 260, 398, 294));
  EXPECT_EQ(a.rcGrid, CRect(2, 107, 398, 256));
  // With a height of 60 the usable bottom is 60 - 6 = 54, so the credit area is cut there instead
  // of reaching 103, and nothing is left for the match area and the grid.
  AccountQueryAreas s = CAccountQueryWnd::CalcAreas(CRect(0, 0, 400, 60), 16, 20);
  EXPECT_EQ(s.rcCredit, CRect(2, 35, 398, 54)) << "the rest, shrunk";
  EXPECT_TRUE(s.rcMatch.IsRectEmpty());
  EXPECT_TRUE(s.rcGrid.IsRectEmpty());
}

// ---- Windows ----

TEST(ReportAccountQueries, LoginTextsAreCutToTheirFields) {
  // The same login texts are cut differently for each query: server and account to 10 characters
  // for the report, the message id to 8 and the message key to 16. The first case fits all the
  // fields and must pass through whole.
  struct Case {
    const char *server, *account;
    const char *wantServer, *wantAccount, *wantMsgId, *wantMsgKey;
  } cases[] = {
      {"SRV", "1234567", "SRV", "1234567", "SRV", "1234567"},
      {"SERVER123456", "ACCOUNT-1234567890", "SERVER1234", "ACCOUNT-12", "SERVER12",
       "ACCOUNT-12345678"},
  };
  for (const Case& c : cases) {
    KELParamQueryTDF query{};
    // This flag and the message count below are set beforehand to show that the fill functions
    // write the texts and leave other fields of the record alone.
    query.nRefresh = 1;
    MSGParamQuery msg{};
    msg.nCount = 4;
    CAccountQueryWnd::FillReportQuery(query, "NAME-LONGER-THAN-TEN", c.server, c.account,
                                      {"F031", "F040", "F024"});
    CAccountQueryWnd::FillMessageQuery(msg, c.server, c.account);
    EXPECT_STREQ(query.szName, "NAME-LONGE");
    EXPECT_STREQ(query.szServer, c.wantServer);
    EXPECT_STREQ(query.szAccount, c.wantAccount);
    EXPECT_STREQ(query.szKinds, "F031,F040,F024");
    EXPECT_EQ(query.nRefresh, 1) << "the flag is not the texts'";
    EXPECT_STREQ(msg.szMsgID, c.wantMsgId);
    EXPECT_STREQ(msg.szMsgKey, c.wantMsgKey);
    EXPECT_EQ(msg.nCount, 4);
  }
}

// The margin value is a recognisable number that must reappear as the first figure of the orders'
// credit summary after the answer.
KEL_F031_HEADER CreditHeaderRec() {
  KEL_F031_HEADER h{};
  h.nCategory = 0;
  h.dMarginValue = 123456;
  h.dRatio = 180;
  return h;
}

TEST_F(ReportFinanceStoreTest, ThePositionAnswerFillsRowsAndAMessageAnswerRebuildsThem) {
  CAccountTestWnd<CReportStoreQueryWnd> wnd;
  ASSERT_TRUE(wnd.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 500), frame, 9691));
  wnd.Prepare("SRV1", "ACC12345");
  // The first two kinds are shared with the financing window; the third is the window's own row
  // data, F011 here and F023 there.
  EXPECT_EQ(wnd.GetRecordKinds(), (std::vector<std::string>{"F031", "F040", "F011"}));
  ASSERT_TRUE(wnd.StartReportQuery());
  const DWORD handle = wnd.GetReportHandle();
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(report.queries.back().nRefresh, 0) << "the first query after login";

  const KEL_F031_HEADER header = CreditHeaderRec();
  report.blocks["F031"].kind = "F031";
  report.blocks["F031"].header.assign(reinterpret_cast<const char*>(&header),
                                      reinterpret_cast<const char*>(&header) + sizeof header);
  report.blocks["F040"].kind = "F040";
  report.blocks["F011"].kind = "F011";
  report.blocks["F011"].SetRecords(
      std::vector<KEL_F011_REC>{HoldingRec("2330.TW", 10), HoldingRec("", 1)});
  // The notice carries the handle it answers. One for another handle is turned away and leaves the
  // open query untouched, so the right notice after it still works.
  EXPECT_EQ(wnd.SendMessage(QOM_KEL_NOTIFY, 0, handle + 1), 0) << "another handle";
  EXPECT_EQ(wnd.SendMessage(QOM_KEL_NOTIFY, 0, handle), 1);
  EXPECT_EQ(wnd.GetReportHandle(), 0u);
  EXPECT_EQ(wnd.GetControl().GetRecords()->GetCount(), 1);
  EXPECT_EQ(wnd.GetOrders().GetCreditSummary().m_d1, 123456);

  // A quote notice of the row's symbol brings its price back; others are not the window's.
  auto* row = static_cast<CAuthMatchReportRec*>(wnd.GetControl().GetRecords()->GetAt(0));
  // A caption no quote could give makes it visible whether a notice rewrote the cell: it must
  // survive the notice of type 2 and be gone after the symbol change.
  const std::string stale = "x";
  CAccountQuoteLayout::SetNumberCell(row->GetItem(1), 0, &stale);
  NotifySymbolQuote notice{};
  std::strcpy(notice.szID, "2330.TW");
  EXPECT_EQ(wnd.SendMessage(WM_MV_NOTIFY, 2, reinterpret_cast<LPARAM>(&notice)), 0) << "type 2";
  EXPECT_EQ(Caption(row, 1), "x");
  EXPECT_EQ(wnd.SendMessage(WM_MV_NOTIFY, MVS_SymbolChange, reinterpret_cast<LPARAM>(&notice)), 1);
  EXPECT_EQ(Caption(row, 1), CAccountQuoteLayout::QuoteFieldText(row->GetStockKey(), 48));
  NotifySymbolQuote unknown{};
  std::strcpy(unknown.szID, "1101.TW");
  EXPECT_EQ(wnd.SendMessage(WM_MV_NOTIFY, MVS_SymbolChange, reinterpret_cast<LPARAM>(&unknown)), 0)
      << "not in the window's pool";

  CMsgSymbol symbol(0, 1, "SRV1", "ACC12345", "", 0);
  EXPECT_EQ(wnd.SendMessage(NXM_NOTIFY_MESSAGE, 2, reinterpret_cast<LPARAM>(&symbol)), 1);
  ASSERT_EQ(messages.queries.size(), 1u);
  EXPECT_TRUE(wnd.IsMessagePending());
  // While a message query is pending, a further notice for the account is still taken and answered
  // with 1, but it starts no second query.
  EXPECT_EQ(wnd.SendMessage(NXM_NOTIFY_MESSAGE, 3, reinterpret_cast<LPARAM>(&symbol)), 1);
  EXPECT_EQ(messages.queries.size(), 1u) << "a query is pending";
  CMsgSymbol stranger(0, 2, "SRV1", "OTHER", "", 0);
  EXPECT_EQ(wnd.SendMessage(NXM_NOTIFY_MESSAGE, 2, reinterpret_cast<LPARAM>(&stranger)), 0);

  // The rows are emptied by hand so that the row seen after the message answer can only have been
  // built again from the holdings kept in the orders.
  wnd.GetControl().GetRecords()->RemoveAll();
  EXPECT_EQ(wnd.SendMessage(QOM_MSGSVC_NOTIFY, 0, wnd.GetMessageHandle()), 1);
  EXPECT_FALSE(wnd.IsMessagePending());
  EXPECT_EQ(wnd.GetOrders().GetMsgStatus(MSG_DATA_STOCK).m_nLastIndex, 17);
  EXPECT_EQ(wnd.GetControl().GetRecords()->GetCount(), 1) << "rebuilt from the kept holdings";

  // A reload asks again with the refresh flag and a fresh message query.
  EXPECT_EQ(wnd.SendMessage(QOM_RELOAD_DATA, 0, 0), 1);
  EXPECT_EQ(report.queries.back().nRefresh, 1);
  // The status already stands at 17 here, so a last index of 0 shows that the reload asks from the
  // beginning instead of going on from there.
  EXPECT_EQ(messages.queries.back().nLastIndex, 0);
  EXPECT_EQ(wnd.GetScrollCode(), static_cast<UINT>(SB_BOTTOM));
  wnd.DestroyWindow();
}

TEST_F(ReportFinanceStoreTest, AFailedFinancingAnswerKeepsTheRowsAndDropsTheHandle) {
  CAccountTestWnd<CReportFinanceQueryWnd> wnd;
  ASSERT_TRUE(wnd.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 500), frame, 9692));
  wnd.Prepare("SRV", "ACC");
  EXPECT_EQ(wnd.GetRecordKinds(), (std::vector<std::string>{"F031", "F040", "F023"}));
  report.blocks["F031"].kind = "F031";
  report.blocks["F040"].kind = "F040";
  report.blocks["F023"].kind = "F023";
  report.blocks["F023"].SetRecords(
      std::vector<KEL_F023_REC>{CreditRec("2330.TW", 1000, 5, 30000, 0)});
  ASSERT_TRUE(wnd.StartReportQuery());
  EXPECT_EQ(wnd.SendMessage(QOM_KEL_NOTIFY, 0, wnd.GetReportHandle()), 1);
  ASSERT_EQ(wnd.GetControl().GetRecords()->GetCount(), 1);

  EXPECT_EQ(wnd.GetOrders().GetReportDate(), 20261216);

  // An answer without credit rows is dated by its credit figures.
  report.blocks.erase("F023");
  // A different date on this block shows which one supplies the report date: the credit rows'
  // block when there is one, otherwise this one.
  report.blocks["F040"].date = 20261215;
  ASSERT_TRUE(wnd.StartReportQuery());
  EXPECT_EQ(wnd.SendMessage(QOM_KEL_NOTIFY, 0, wnd.GetReportHandle()), 1);
  EXPECT_EQ(wnd.GetOrders().GetReportDate(), 20261215);
  // A good answer that lacks the row block empties the grid, unlike the failed answer further
  // down, which leaves the rows alone.
  EXPECT_EQ(wnd.GetControl().GetRecords()->GetCount(), 0);
  // The rows are brought back so that the failed answer has something to keep.
  report.blocks["F023"].kind = "F023";
  report.blocks["F023"].SetRecords(
      std::vector<KEL_F023_REC>{CreditRec("2330.TW", 1000, 5, 30000, 0)});
  ASSERT_TRUE(wnd.StartReportQuery());
  EXPECT_EQ(wnd.SendMessage(QOM_KEL_NOTIFY, 0, wnd.GetReportHandle()), 1);
  ASSERT_EQ(wnd.GetControl().GetRecords()->GetCount(), 1);

  report.status = 9;
  ASSERT_TRUE(wnd.StartReportQuery());
  // The handle is remembered because the window resets its own to 0 while handling the notice, and
  // the released handle is compared with it afterwards.
  const DWORD handle = wnd.GetReportHandle();
  EXPECT_EQ(wnd.SendMessage(QOM_KEL_NOTIFY, 0, handle), 0);
  EXPECT_EQ(wnd.GetReportHandle(), 0u);
  EXPECT_EQ(report.released.back(), handle);
  EXPECT_EQ(wnd.GetControl().GetRecords()->GetCount(), 1) << "the last good rows stay";

  // A failed message query keeps the pending flag: later notices only take the status.
  messages.nFail = 1;
  CMsgSymbol symbol(0, 1, "SRV", "ACC", "", 0);
  // The failed start answers 0 but still sets the pending flag. The same notice sent again is
  // therefore answered with 1 and makes no second attempt, so the count stays at 1 until
  // ClearReport resets the flag.
  EXPECT_EQ(wnd.SendMessage(NXM_NOTIFY_MESSAGE, 2, reinterpret_cast<LPARAM>(&symbol)), 0);
  EXPECT_TRUE(wnd.IsMessagePending());
  EXPECT_EQ(wnd.SendMessage(NXM_NOTIFY_MESSAGE, 2, reinterpret_cast<LPARAM>(&symbol)), 1);
  EXPECT_EQ(messages.queries.size(), 1u);
  wnd.ClearReport();
  EXPECT_FALSE(wnd.IsMessagePending());
  EXPECT_EQ(wnd.GetQueryRecord().szServer[0], 0);
  wnd.DestroyWindow();
}

TEST_F(ReportFinanceStoreTest, AnAnswerShowsTheLastPageOrKeepsTheScrolledPlace) {
  CAccountTestWnd<CReportStoreQueryWnd> wnd;
  ASSERT_TRUE(wnd.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 500), frame, 9691));
  wnd.Prepare("SRV1", "ACC1");
  std::vector<KEL_F011_REC> many;
  // Eighty rows with distinct symbols are more than the grid can show at once, which the page
  // check below confirms; without that there would be nothing to scroll.
  for (int i = 0; i < 80; ++i) many.push_back(HoldingRec(("S" + std::to_string(i)).c_str(), i));
  for (const char* kind : {"F031", "F040", "F011"}) report.blocks[kind].kind = kind;
  report.blocks["F011"].SetRecords(many);
  // A fatal assertion leaves just the lambda, so each call is wrapped in ASSERT_NO_FATAL_FAILURE
  // to stop the test as well.
  auto answer = [&] {
    ASSERT_TRUE(wnd.StartReportQuery());
    ASSERT_EQ(wnd.SendMessage(QOM_KEL_NOTIFY, 0, wnd.GetReportHandle()), 1);
  };
  int pos = 0, page = 0, max = 0;
  ASSERT_NO_FATAL_FAILURE(answer());
  wnd.GetControl().GetVScrollInfo(pos, page, max);
  ASSERT_GT(page, 0);
  ASSERT_LT(page, 80);
  // The last visible row is pos + page - 1. With a maximum of 79 and a page of 20, for instance,
  // pos would have to be at least 60.
  EXPECT_GE(pos + page - 1, max) << "the first answer shows the last page";

  // Scrolled up, the next answer keeps the place.
  wnd.GetControl().SendMessage(WM_VSCROLL, SB_TOP, 0);
  // Five lines down from the top give position 5, far from the last page, so the window must stop
  // following the end and remember the place.
  for (int i = 0; i < 5; ++i) wnd.GetControl().SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  // The posted messages have to run before the window's scroll code and position are read.
  PumpPosted();
  EXPECT_EQ(wnd.GetScrollCode(), static_cast<UINT>(SB_THUMBPOSITION));
  EXPECT_EQ(wnd.GetScrollPos(), 5);
  ASSERT_NO_FATAL_FAILURE(answer());
  wnd.GetControl().GetVScrollInfo(pos, page, max);
  EXPECT_EQ(pos, 5);

  // Back on the last page, the answer follows the end again.
  wnd.GetControl().SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  PumpPosted();
  EXPECT_EQ(wnd.GetScrollCode(), static_cast<UINT>(SB_BOTTOM));
  // Position -1 means that no place is kept. With SB_BOTTOM it makes the next answer go to the
  // end, whatever number of rows it brings.
  EXPECT_EQ(wnd.GetScrollPos(), -1);
  ASSERT_NO_FATAL_FAILURE(answer());
  wnd.GetControl().GetVScrollInfo(pos, page, max);
  EXPECT_GE(pos + page - 1, max);
  wnd.DestroyWindow();
}

}  // namespace
