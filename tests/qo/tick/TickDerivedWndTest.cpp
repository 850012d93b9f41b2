#include "qo/tick/TickDerivedWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "TickTestPane.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "feed/Messages.h"
#include "qo/base/AppLog.h"
#include "qo/base/SymbolDisplayField.h"
#include "qo/pane/ProgressDlg.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/services/SysParam.h"
#include "qo/tick/TickCompareWnd.h"
#include "qo/tick/TickRelatedWarrant.h"
#include "qoStock/StockKey.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "support/TestMainFrameHost.h"
#include "win/RuntimeClass.h"
#include "win/TextUtil.h"

using tick_test::CTestTickPane;
using tick_test::TickWindowTest;

namespace {

using Span = CTickDerivedWnd::RowSpan;

std::vector<UINT> DerivFit(const std::vector<UINT>& widths, int available,
                           const TickListKind& kind) {
  return CTickDerivedWnd::FitColumns(widths, available, kind);
}

CTickListGrid::ListGridSortRecord DerivRecord(int item, double value, const std::string& text) {
  CTickListGrid::ListGridSortRecord r;
  r.nItem = item;
  r.fields[1] = 48;
  r.values[1] = value;
  r.texts[1] = text;
  r.fields[0] = 2;
  r.texts[0] = text;
  return r;
}

// Thirty symbols of the simulated market's built-in master.
std::vector<std::string> DerivMasterIds() {
  std::vector<std::string> ids = {"TSE.TW",  "OTC.TW",    "2330.TW",   "2317.TW",    "2454.TW",
                                  "2412.TW", "2882.TW",   "2603.TW",   "1101.TW",    "2002.TW",
                                  "0050.TW", "0056.TW",   "6488.TW",   "5347.TW",    "8069.TW",
                                  "3105.TW", "030001.TW", "FITX00.TF", "FIMTX00.TF", "HSI.HK"};
  for (int strike = 22200; strike <= 23000; strike += 200) {
    ids.push_back("TXO" + std::to_string(strike) + "L6.TF");
    ids.push_back("TXO" + std::to_string(strike) + "X6.TF");
  }
  return ids;
}

}  // namespace

// ---- Rules ----

TEST(TickDerivedRules, SubscriptionCoversAPageAboveAndTwoBelow) {
  struct Case {
    int n, v, t;
    Span want;
  } cases[] = {
      {100, 7, 0, {0, 21}},                          // 3V = 21 rows from the top
      {100, 7, 50, {43, 64}},                        // a page above to two pages below
      {100, 7, 93, {79, 100}},                       // the last page reaches back two pages
      {100, 5, 0, {0, 20}},                          // 3V = 15 < 20: at least 20 rows
      {100, 5, 40, {35, 55}},  {12, 0, 0, {0, 12}},  // nothing fits: short lists whole
      {0, 7, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    const Span got = CTickDerivedWnd::SubscriptionRange(c.n, c.v, c.t);
    EXPECT_EQ(got.first, c.want.first) << c.n << "/" << c.v << "/" << c.t;
    EXPECT_EQ(got.end, c.want.end) << c.n << "/" << c.v << "/" << c.t;
  }
}

TEST(TickDerivedRules, ColumnsFillTheWidthOrDropByRank) {
  const TickListKind derived = CTickDerivedWnd().GetKind();
  const std::vector<UINT> widths = {60, 50, 40, 40, 40, 40, 40, 40};  // 350
  // Room to spare: each column one share of it, the last the rest.
  EXPECT_EQ(DerivFit(widths, 361, derived), (std::vector<UINT>{61, 51, 41, 41, 41, 41, 41, 44}));
  EXPECT_EQ(DerivFit(widths, 350, derived), widths);
  // Narrower than the two first columns: 7, 2, 5, 6, 4 and 3 go in that order.
  EXPECT_EQ(DerivFit(widths, 100, derived), (std::vector<UINT>{60, 40, 0, 0, 0, 0, 0, 0}));
  // One column too many: the time goes first.
  EXPECT_EQ(DerivFit(widths, 320, derived), (std::vector<UINT>{61, 51, 41, 41, 41, 41, 44, 0}));
  // The related warrants keep the name, drop column 4 first and column 1 last.
  const TickListKind warrants = CTickRelatedWarrant().GetKind();
  const std::vector<UINT> eleven(11, 30);
  const std::vector<UINT> firstDrop = DerivFit(eleven, 320, warrants);
  EXPECT_EQ(firstDrop[4], 0u);
  EXPECT_EQ(std::count(firstDrop.begin(), firstDrop.end(), 0u), 1);
  const std::vector<UINT> lastDrop = DerivFit(eleven, 40, warrants);
  EXPECT_EQ(lastDrop[0], 40u);
  EXPECT_EQ(std::count(lastDrop.begin(), lastDrop.end(), 0u), 10);
}

TEST(TickDerivedRules, RelationRecordsGiveTheIdsAndSkipMalformedOnes) {
  const std::filesystem::path dir = QoTestScratch() / "TickDerivedRelations";
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(QoLog().Open(dir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  const std::vector<std::vector<std::string>> items = {
      {"1", "030001.TW,FITX00.TF"},
      {},                        // no strings at all
      {"2", "2317.TW,2454.TW"},  // another kind
      {"1", " , "},              // names nothing
  };
  EXPECT_EQ(CTickDerivedWnd::RelationIds(items, "1"),
            (std::vector<std::string>{"030001.TW", "FITX00.TF"}));
  EXPECT_EQ(CTickDerivedWnd::RelationIds(items, "2"),
            (std::vector<std::string>{"2317.TW", "2454.TW"}));
  // A later record of the kind replaces an earlier one.
  EXPECT_EQ(CTickDerivedWnd::RelationIds({{"1", "A.TW"}, {"1", "B.TW,C.TW"}}, "1"),
            (std::vector<std::string>{"B.TW", "C.TW"}));
  QOLogFlush();
  QoLog().Close();
  std::string log;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path());
    log += std::string(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_NE(log.find("relation item 1 has no strings, skipped"), std::string::npos) << log;
  EXPECT_NE(log.find("relation item 3 names no symbol, skipped"), std::string::npos) << log;
}

TEST(TickDerivedRules, SortOrderByValueTextAndTies) {
  const auto a = DerivRecord(0, 105, "B");
  const auto b = DerivRecord(1, 99, "A");
  const auto tie = DerivRecord(2, 105, "B");
  const auto empty = DerivRecord(3, -2147483648.0, "--");
  // Descending: the larger first; ascending the smaller first.
  EXPECT_TRUE(CTickListGrid::CompareSortRecords(a, b, 1, true, 1));
  EXPECT_TRUE(CTickListGrid::CompareSortRecords(b, a, 1, true, 2));
  // Ties and the unsorted state keep the list order.
  EXPECT_TRUE(CTickListGrid::CompareSortRecords(a, tie, 1, true, 1));
  EXPECT_FALSE(CTickListGrid::CompareSortRecords(tie, a, 1, true, 2));
  EXPECT_TRUE(CTickListGrid::CompareSortRecords(a, b, 1, true, 0));
  // An empty value is the smallest: last descending, first ascending.
  EXPECT_TRUE(CTickListGrid::CompareSortRecords(b, empty, 1, true, 1));
  EXPECT_TRUE(CTickListGrid::CompareSortRecords(empty, b, 1, true, 2));
  // The name column sorts by its text.
  EXPECT_TRUE(CTickListGrid::CompareSortRecords(a, b, 0, false, 1));
  EXPECT_TRUE(CTickListGrid::CompareSortRecords(b, a, 0, false, 2));
  // Names compare by their Big5 bytes: 長榮 before 國泰金, which the UTF-8 bytes reverse.
  const auto evergreen = DerivRecord(4, 0, "長榮");
  const auto cathay = DerivRecord(5, 0, "國泰金");
  EXPECT_TRUE(CTickListGrid::CompareSortRecords(evergreen, cathay, 0, false, 2));
  EXPECT_TRUE(CTickListGrid::CompareSortRecords(cathay, evergreen, 0, false, 1));
}

// The sort values of the columns with rules of their own.
TEST(TickDerivedRules, SortValuesOfTheFieldsWithRules) {
  CStockKey emerging("6666.TWO", SYMBOL_TYPE_EMERGING, 0);
  emerging.SetField(FIELD_LOT_SIZE, 1000);
  emerging.SetField(FIELD_SYMBOL_UNIT, 1000);
  emerging.SetField(FIELD_TOTAL_VOLUME, 12);
  emerging.SetField(FIELD_TOTAL_VOLUME_FRACTION, 500);
  emerging.SetField(FIELD_TICK_VOLUME, 3);
  const int unit = GetSymbolDisplayField(&emerging);
  ASSERT_GT(unit, 0);
  EXPECT_DOUBLE_EQ(CTickListGrid::SortValueOf(&emerging, FIELD_TOTAL_VOLUME, 7, ""),
                   (12.0 * unit + 500) / unit);
  // A missing fraction leaves the volume without a value.
  EXPECT_DOUBLE_EQ(CTickListGrid::SortValueOf(&emerging, FIELD_TICK_VOLUME, 7, ""), -2147483648.0);
  CStockKey stock("2330.TW", 1, 0);
  EXPECT_DOUBLE_EQ(CTickListGrid::SortValueOf(&stock, FIELD_TOTAL_VOLUME, 7, "7"), 7);
  EXPECT_DOUBLE_EQ(CTickListGrid::SortValueOf(&stock, FIELD_LAST_PRICE, 108000, "1,080.00"), 1080);
  EXPECT_DOUBLE_EQ(CTickListGrid::SortValueOf(&stock, FIELD_STOCK_VALUE, 3, "2.50"), 2.5);
  EXPECT_DOUBLE_EQ(CTickListGrid::SortValueOf(&stock, FIELD_LIST_SPACER, -4, ""), 0);
  EXPECT_DOUBLE_EQ(CTickListGrid::SortValueOf(&stock, FIELD_LIST_SPACER, 4, ""), 4);
}

TEST(TickDerivedRules, WarrantGroupTextNamesGroupAndSubGroup) {
  std::string group, sub;
  EXPECT_TRUE(CTickRelatedWarrant::SplitGroupText("G01.G0103", &group, &sub));
  EXPECT_EQ(group, "G01");
  EXPECT_EQ(sub, "G0103");
  EXPECT_TRUE(CTickRelatedWarrant::SplitGroupText("..G01..G0103", &group, &sub));
  EXPECT_EQ(sub, "G0103");
  EXPECT_FALSE(CTickRelatedWarrant::SplitGroupText("G01", &group, &sub));
  EXPECT_FALSE(CTickRelatedWarrant::SplitGroupText("", &group, &sub));
}

// ---- The window in a pane ----

class TickDerivedWndTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    // Rows fit only in a main frame.
    m_frame = new CTestMainFrameHost;  // deletes itself with its window
    ASSERT_TRUE(m_frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    m_pane.DestroyWindow();
    ASSERT_TRUE(m_pane.CreateEx(0, nullptr, "tick pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 500, 400), m_frame, 0));
  }
  void TearDown() override {
    DestroyList();
    if (m_pane.GetSafeHwnd()) m_pane.DestroyWindow();
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    TickWindowTest::TearDown();
  }
  void DestroyList() {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
  }
  template <class Wnd = CTickDerivedWnd>
  void Create(int cx, int cy) {
    m_wnd = std::make_unique<Wnd>();
    m_wnd->SetParentPane(&m_pane);
    ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_pane, 1));
    m_wnd->OnActivate(TRUE);
  }
  void SetRelations(std::vector<std::vector<std::string>> items) {
    m_pane.m_pKey->SetDBItems(DB_RELATIONS, std::move(items));
  }
  static std::string Join(const std::vector<std::string>& ids, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to && i < ids.size(); ++i) text += (text.empty() ? "" : ",") + ids[i];
    return text;
  }

  CTestMainFrameHost* m_frame = nullptr;
  std::unique_ptr<CTickDerivedWnd> m_wnd;
};

TEST_F(TickDerivedWndTest, CreatedByClassName) {
  for (const char* name : {"CTickDerivedWnd", "CTickCompareWnd", "CTickRelatedWarrant"}) {
    CRuntimeClass* rc = CRuntimeClass::FromName(name);
    ASSERT_NE(rc, nullptr) << name;
    std::unique_ptr<CObject> obj(rc->CreateObject());
    EXPECT_NE(dynamic_cast<CTickDerivedWnd*>(obj.get()), nullptr) << name;
    EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd))) << name;
  }
}

TEST_F(TickDerivedWndTest, RowsAreTheDerivativesOfTheHandMadeRecord) {
  SetRelations({{"2", "2317.TW"}, {}, {"1", "030001.TW,FITX00.TF,TXO22200L6.TF"}});
  ASSERT_NO_FATAL_FAILURE(Create(400, 200));
  EXPECT_EQ(m_wnd->GetItems(),
            (std::vector<std::string>{"030001.TW", "FITX00.TF", "TXO22200L6.TF"}));
  EXPECT_EQ(m_wnd->GetGrid()->GetRowCount(), 3);
  EXPECT_EQ(m_wnd->GetGrid()->GetColumnCount(), 8);
  EXPECT_EQ(m_wnd->GetSubscriptionText(), "030001.TW,FITX00.TF,TXO22200L6.TF");
  ASSERT_NE(m_wnd->GetFieldTable(), nullptr);
  EXPECT_EQ(m_wnd->GetFieldTable()->GetRowCount(), 3);
  // Three rows fit: no scroll bar, the grid takes the whole width.
  EXPECT_FALSE(m_wnd->GetScrollBar()->IsWindowVisible());
  CRect grid;
  m_wnd->GetGrid()->GetWindowRect(&grid);
  EXPECT_EQ(grid.Width(), 400);
  // The header shows the columns' titles across the width.
  std::vector<UINT> widths;
  m_wnd->GetGrid()->GetColumnWidths(&widths);
  UINT total = 0;
  for (UINT w : widths) total += w;
  EXPECT_EQ(total, 400u);
  CColumnGridWnd::Column first;
  ASSERT_TRUE(m_wnd->GetGrid()->GetColumn(0, &first));
  EXPECT_EQ(first.title, win::LoadStringText(40401));

  // Another symbol without a record "1": the list empties and keys do nothing.
  m_pane.m_pKey = std::make_unique<CStockKey>("1101.TW", 1, 0);
  m_wnd->OnSymbolChanged();
  EXPECT_TRUE(m_wnd->GetItems().empty());
  EXPECT_EQ(m_wnd->GetFieldTable(), nullptr);
  m_wnd->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(m_wnd->GetCurrentRow(), 0);
  EXPECT_TRUE(m_pane.m_broadcast.empty());
}

TEST_F(TickDerivedWndTest, KeysMoveTheCurrentRowAndHandItsSymbolToThePage) {
  const std::vector<std::string> ids = DerivMasterIds();
  SetRelations({{"1", Join(ids, 0, ids.size())}});
  ASSERT_NO_FATAL_FAILURE(Create(400, 140));
  const int v = m_wnd->GetGrid()->GetVisibleRowCount(0);
  ASSERT_GT(v, 1);
  ASSERT_LT(v, static_cast<int>(ids.size()));
  EXPECT_TRUE(m_wnd->GetScrollBar()->IsWindowVisible());
  m_wnd->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(m_wnd->GetCurrentRow(), 1);
  ASSERT_FALSE(m_pane.m_broadcast.empty());
  EXPECT_EQ(m_pane.m_broadcast.back(), ids[1]);
  // Page Down on the last page: the last row current, the last page full.
  for (int i = 0; i < 10; ++i) m_wnd->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(m_wnd->GetCurrentRow(), static_cast<int>(ids.size()) - 1);
  EXPECT_EQ(m_wnd->GetTopRow(), static_cast<int>(ids.size()) - v);
  EXPECT_EQ(m_pane.m_broadcast.back(), ids.back());
  // The wheel: only whole notches scroll, a page at a time.
  m_wnd->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
  const int top = m_wnd->GetTopRow();
  m_wnd->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
  EXPECT_EQ(m_wnd->GetTopRow(), top);
  m_wnd->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(m_wnd->GetTopRow(), std::max(top - v, 0));
}

TEST_F(TickDerivedWndTest, ANoticeWhileHiddenWaitsForTheNextShow) {
  SetRelations({{"1", "030001.TW"}});
  ASSERT_NO_FATAL_FAILURE(Create(400, 200));
  m_wnd->ShowWindow(SW_HIDE);
  const char record[64] = "030001.TW";
  m_wnd->OnMVDataNotify(MVS_SymbolChange, record, FALSE);
  EXPECT_TRUE(m_wnd->IsRefreshPending());
  SetRelations({{"1", "030001.TW,FITX00.TF"}});
  m_wnd->ShowWindow(SW_SHOW);
  m_wnd->Activate(TRUE);
  EXPECT_FALSE(m_wnd->IsRefreshPending());
  EXPECT_EQ(m_wnd->GetItems().size(), 2u);
}

TEST_F(TickDerivedWndTest, TheGridHighlightsChangedCellsAsTheSystemOptionSays) {
  CSysParam* params = GetSysParam();
  ASSERT_NE(params, nullptr);
  const int kept = params->GetShowDataUpdateBkClr();
  params->SetShowDataUpdateBkClr(1);
  SetRelations({{"1", "030001.TW"}});
  ASSERT_NO_FATAL_FAILURE(Create(400, 200));
  EXPECT_EQ(m_wnd->GetGrid()->GetUpdateBackground(), 1);
  // A change of the system option (setting types 28 and 29) reaches the grid; others do not.
  params->SetShowDataUpdateBkClr(2);
  QOV_NOTIFY_CMD record{};
  record.nCommand = 18;
  m_wnd->SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(m_wnd->GetGrid()->GetUpdateBackground(), 1);
  record.nCommand = 29;
  m_wnd->SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(m_wnd->GetGrid()->GetUpdateBackground(), 2);
  params->SetShowDataUpdateBkClr(kept);
}

// ---- On the simulated market ----

class TickDerivedLiveTest : public TickDerivedWndTest {
 protected:
  void SetUp() override {
    TickDerivedWndTest::SetUp();
    m_base = PrepareSimMarket(1);
    m_notify.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_notify.CreateTop(0, 0, 40, 40));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_notify.GetSafeHwnd()));
  }
  void TearDown() override {
    DestroyList();
    m_pane.m_pKey = std::make_unique<CStockKey>("2330.TW", 1, 0);
    qoStockFini();
    StopSimEngine();
    m_notify.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    TickDerivedWndTest::TearDown();
  }
  void UseSymbol(const char* id) {
    auto key = std::make_unique<CStockKey>();
    ASSERT_TRUE(key->Setup(id));
    ASSERT_TRUE(key->UpdateQuote());
    m_pane.m_pKey = std::move(key);
  }
  std::filesystem::path m_base;
  CRecordingWnd m_notify{"engine"};
};

TEST_F(TickDerivedLiveTest, TheMarketListsTheIndexDerivativesAndAHeaderClickSortsThem) {
  ASSERT_NO_FATAL_FAILURE(UseSymbol("TSE.TW"));
  ASSERT_NO_FATAL_FAILURE(Create(500, 300));
  const std::vector<std::string>& items = m_wnd->GetItems();
  ASSERT_GT(items.size(), 30u);
  EXPECT_EQ(items[0], "FITX00.TF");
  EXPECT_NE(std::find(items.begin(), items.end(), "TXO22600L6.TF"), items.end());
  EXPECT_EQ(std::find(items.begin(), items.end(), "2330.TW"), items.end());
  EXPECT_EQ(std::find(items.begin(), items.end(), "030001.TW"), items.end());
  ASSERT_LT(m_wnd->GetSubscribedIndexes().size(), items.size());
  // Not every row has live data: a click on the price header has the engine process them all
  // first. The simulated engine takes the request without starting anything, which counts as
  // done: every row is subscribed and the sort is applied at once.
  CTickListGrid* grid = m_wnd->GetGrid();
  CColumnGridWnd::Column price;
  ASSERT_TRUE(grid->GetColumn(1, &price));
  const CPoint at = price.rect.CenterPoint();
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, 3));
  grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, 3));
  EXPECT_EQ(m_wnd->GetBackProcHandle(), 0);
  // Progress of no request of this window changes nothing.
  const int n = static_cast<int>(items.size());
  BackProcStatusRecord other{n, n, 77, 1};
  m_wnd->OnMVDataNotify(MVS_BackProcStatus, &other, FALSE);
  EXPECT_EQ(m_wnd->GetSubscribedIndexes().size(), items.size());
  EXPECT_EQ(grid->GetSortColumn(), 1);
  EXPECT_EQ(grid->GetSortState(), 1);
  const auto& records = grid->GetSortRecords();
  ASSERT_EQ(records.size(), items.size());
  for (size_t i = 1; i < records.size(); ++i)
    EXPECT_GE(records[i - 1].values[1], records[i].values[1]) << i;
  // The futures trade near the index, far above every option.
  EXPECT_EQ(items[static_cast<size_t>(grid->GetItemAtRow(0))].substr(0, 2), "FI");
  // The sort is kept in the page's settings under the list's grid id.
  int column = -1, state = -1;
  m_pane.m_settings.GetGridSort(&column, &state, 18);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(state, 1);
  // Every row live now: the next click sorts at once, smallest first.
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, 3));
  grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, 3));
  EXPECT_EQ(grid->GetSortState(), 2);
  EXPECT_LE(grid->GetSortRecords().front().values[1], grid->GetSortRecords().back().values[1]);
}

TEST_F(TickDerivedLiveTest, OnlyTheRowsInViewAreSubscribedAndScrollingMovesThem) {
  const std::vector<std::string> ids = DerivMasterIds();
  std::string all;
  for (const auto& id : ids) all += (all.empty() ? "" : ",") + id;
  SetRelations({{"1", all}});
  ASSERT_NO_FATAL_FAILURE(Create(400, 120));
  const int v = m_wnd->GetGrid()->GetVisibleRowCount(0);
  const int n = static_cast<int>(ids.size());
  ASSERT_GT(v, 0);
  ASSERT_LT(3 * v, n);
  const std::vector<int> first = m_wnd->GetSubscribedIndexes();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), 0);
  EXPECT_LT(static_cast<int>(first.size()), n);
  EXPECT_NE(m_wnd->GetPool()->GetPoolStockKey(ids[0]), nullptr);
  EXPECT_EQ(m_wnd->GetPool()->GetPoolStockKey(ids.back()), nullptr);
  // Scroll near the end: the subscription follows 50 ms after the last step.
  m_wnd->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, n - v), 0);
  EXPECT_EQ(m_wnd->GetTopRow(), n - v);
  ASSERT_TRUE(PumpUntil([&] { return m_wnd->GetSubscribedIndexes() != first; }));
  const std::vector<int>& now = m_wnd->GetSubscribedIndexes();
  EXPECT_EQ(now.back(), n - 1);
  EXPECT_GT(now.front(), 0);
  EXPECT_NE(m_wnd->GetPool()->GetPoolStockKey(ids.back()), nullptr);
  EXPECT_EQ(m_wnd->GetPool()->GetPoolStockKey(ids[0]), nullptr);
}

// Once the engine has processed every row for a sort, the whole list is subscribed: the
// comparison list asks for the rows' trades too, the derivatives list for their quotes only.
TEST_F(TickDerivedLiveTest, TheFullSubscriptionOfASortAsksTradesForTheComparisonListOnly) {
  // A stock that trades from the start of the simulated day, last: out of the first pages.
  std::vector<std::string> ids = DerivMasterIds();
  ids.erase(std::find(ids.begin(), ids.end(), "2330.TW"));
  ids.push_back("2330.TW");
  const std::string all = Join(ids, 0, ids.size());
  struct Case {
    const char* record;
    bool compare;
    bool wantTrades;
  } cases[] = {{"1", false, false}, {"2", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    DestroyList();
    SetRelations({{c.record, all}});
    if (c.compare)
      ASSERT_NO_FATAL_FAILURE(Create<CTickCompareWnd>(400, 120));
    else
      ASSERT_NO_FATAL_FAILURE(Create(400, 120));
    ASSERT_EQ(m_wnd->GetItems().size(), ids.size());
    const std::string last = m_wnd->GetItems().back();
    ASSERT_EQ(last, "2330.TW");
    ASSERT_EQ(m_wnd->GetPool()->GetPoolStockKey(last), nullptr);
    CTickListGrid* grid = m_wnd->GetGrid();
    CColumnGridWnd::Column price;
    ASSERT_TRUE(grid->GetColumn(1, &price));
    const CPoint at = price.rect.CenterPoint();
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, 3));
    grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, 3));
    ASSERT_EQ(m_wnd->GetSubscribedIndexes().size(), ids.size());
    CStockKey* key = m_wnd->GetPool()->GetPoolStockKey(last);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetTickCurrentIndex(TICK_TRADES) > 0, c.wantTrades);
  }
}

TEST_F(TickDerivedLiveTest, TheComparisonListResolvesItsRecordThroughTheEngine) {
  ASSERT_NO_FATAL_FAILURE(UseSymbol("2330.TW"));
  ASSERT_NO_FATAL_FAILURE(Create<CTickCompareWnd>(500, 300));
  const std::vector<std::string>& items = m_wnd->GetItems();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0], "2317.TW");
  EXPECT_EQ(std::find(items.begin(), items.end(), "2330.TW"), items.end());
  EXPECT_EQ(std::find(items.begin(), items.end(), "6488.TW"), items.end());  // OTC
  EXPECT_EQ(m_wnd->GetGrid()->GetColumnCount(), 7);
  std::vector<std::string> ids;
  EXPECT_FALSE(CTickCompareWnd::AppendBaseAttrIDs("", ids));
  EXPECT_TRUE(ids.empty());
}

TEST_F(TickDerivedLiveTest, TheRelatedWarrantsAreTheGroupTheSymbolNames) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("tickwarrants"));
  ASSERT_NO_FATAL_FAILURE(UseSymbol("2330.TW"));
  ASSERT_NO_FATAL_FAILURE(Create<CTickRelatedWarrant>(500, 300));
  EXPECT_EQ(m_wnd->GetItems(), std::vector<std::string>{"030001.TW"});
  EXPECT_EQ(m_wnd->GetGrid()->GetColumnCount(), 11);
  // It never sorts: a header click changes nothing.
  CTickListGrid* grid = m_wnd->GetGrid();
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 3));
  grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 3));
  EXPECT_EQ(grid->GetSortState(), 0);
  // A stock without warrants has none.
  ASSERT_NO_FATAL_FAILURE(UseSymbol("2317.TW"));
  m_wnd->OnSymbolChanged();
  EXPECT_TRUE(m_wnd->GetItems().empty());
}
