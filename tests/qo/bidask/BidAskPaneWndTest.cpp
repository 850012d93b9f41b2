/*
 * Tests the bid/ask pane from its static rules up to a live window. CTestBidAskPane stands between
 * the pane and the market data: tests put records into its ticks map, and the pane reads them
 * through GetTickCount and GetTickValue. Create adjusts the settings, opens the window and makes
 * it live. A record added later reaches the rows only when something makes the pane read again,
 * such as a WM_MV_NOTIFY notice, new settings or showing the pane. Results are taken from the
 * rows, the settings, or the texts caught by a draw recorder during a paint.
 */
#include "qo/bidask/BidAskPaneWnd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/pane/FieldCodeMap.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneRecord.h"
#include "qo/document/qoView.h"
#include "qo/bidask/BidAskChart.h"
#include "qo/chart/ToolMgr.h"
#include "qo/bidask/BidAskModeData.h"
#include "qo/bidask/BidAskQuoteTable.h"
#include "qo/bidask/BidAskSplitWnd.h"
#include "qo/quote/TileBitBlt.h"
#include "qo/base/MemDCBuffer.h"
#include "qoStock/StockKey.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/ModalHook.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "BidAskTestPane.h"

namespace fs = std::filesystem;

namespace {

using bidask_test::kNo;

// Gives seconds since midnight, the unit of the row times: At(9, 1, 0) is 32460.
int At(int h, int m, int s) { return h * 3600 + m * 60 + s; }

// A quote table that counts the scroll requests and keys the pane passes on.
class CCountingTable : public CBidAskQuoteTable {
  // The pane creates its children from runtime classes, so the class needs the dynamic-creation
  // macros and a default constructor.
  DECLARE_DYNCREATE(CCountingTable)

 public:
  std::vector<UINT> scrolls;
  std::vector<UINT> keys;

 protected:
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override {
    scrolls.push_back(nSBCode);
    // The request is noted first and then handled as usual, so the table under test still scrolls.
    CBidAskQuoteTable::OnVScroll(nSBCode, nPos, pScrollBar);
  }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override {
    keys.push_back(nChar);
    CBidAskQuoteTable::OnKeyDown(nChar, nRepCnt, nFlags);
  }
};
IMPLEMENT_DYNCREATE(CCountingTable, CBidAskQuoteTable)

// A chart that takes its drawing tools from the test's manager while one is set.
class CToolChart : public CBidAskChart {
  DECLARE_DYNCREATE(CToolChart)

 public:
  // Static because the pane creates the chart itself and a test has no chance to hand a manager to
  // the constructor. It is shared by the charts of this class, so a test must set it back to null
  // before its manager goes out of scope.
  static CToolMgr* s_pTools;
  CToolMgr* GetToolMgr() const override { return s_pTools ? s_pTools : CBidAskChart::GetToolMgr(); }
};
IMPLEMENT_DYNCREATE(CToolChart, CBidAskChart)
CToolMgr* CToolChart::s_pTools = nullptr;

// The pane with its own record and a symbol key whose tick lists the test writes: tick id ->
// records of field -> value.
class CTestBidAskPane : public CBidAskPaneWnd {
 public:
  using Record = std::map<int, int>;

  // Puts settings of the pane's own mode into the record before a window exists, so a test can
  // change them through Settings before creation.
  CTestBidAskPane() {
    m_record.SetMode(CBidAskModeData::kModeId);
    m_record.SetModeData(new CBidAskModeData, CBidAskModeData::kModeId);
  }
  CBidAskModeData* Settings() const { return GetSettings(); }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  CRuntimeClass** GetChildClassList(int nIndex) const override {
    // The lists end with a null entry and are static because the caller keeps using the returned
    // pointer. Index 0 is the chart above the table; other indexes give the table alone.
    static CRuntimeClass* withChart[] = {RUNTIME_CLASS(CToolChart), RUNTIME_CLASS(CCountingTable),
                                         nullptr};
    static CRuntimeClass* tableOnly[] = {RUNTIME_CLASS(CCountingTable), nullptr};
    return nIndex == 0 ? withChart : tableOnly;
  }
  // Null when the pane has no table or one of another class.
  CCountingTable* Table() const { return DYNAMIC_DOWNCAST(CCountingTable, GetTable()); }

  void Add(int tickID, int time, Record fields = {}) {
    // Field 47 carries the time. A value passed for it in fields is overwritten.
    fields[47] = time;
    ticks[tickID].push_back(std::move(fields));
  }

  std::map<int, std::vector<Record>> ticks;
  std::vector<std::string> knownSymbols{"TSE.TW", "OTC.TW"};
  // Symbols asked for, in order, including those that were refused.
  std::vector<std::string> keysMade;
  // The answer of KeyDataNotify; 0 says that a notice does not concern the key.
  int keyAnswer = 1;

 protected:
  CStockKey* AddKeyToPool(const std::string& symbol) override {
    keysMade.push_back(symbol);
    // An unknown symbol gives null, which the pane must take as having no key. The previous key
    // object is not touched in that case.
    if (std::find(knownSymbols.begin(), knownSymbols.end(), symbol) == knownSymbols.end())
      return nullptr;
    // Replacing the key deletes the one before it, so only the pointer returned last is valid.
    m_key = std::make_unique<CStockKey>(symbol, 0, 0);
    return m_key.get();
  }
  void ClearPool() override {}
  void UpdateKeyData(BOOL) override {}
  int GetTickCount(int nTickID) const override {
    // A list that was never filled counts as empty, and asking for it adds nothing to the map.
    auto it = ticks.find(nTickID);
    return it == ticks.end() ? 0 : static_cast<int>(it->second.size());
  }
  int GetTickValue(int nTickID, int nIndex, int nField) const override {
    auto it = ticks.find(nTickID);
    // A missing list, an index out of range and a missing field give the same mark, so the pane
    // cannot tell them apart.
    if (it == ticks.end() || nIndex < 0 || nIndex >= static_cast<int>(it->second.size()))
      return kNo;
    const Record& r = it->second[static_cast<size_t>(nIndex)];
    auto f = r.find(nField);
    return f == r.end() ? kNo : f->second;
  }
  int KeyDataNotify(int, const void*) override { return keyAnswer; }

 private:
  // Mutable because the const GetPaneRecord hands out a writable pointer.
  mutable CPaneRecord m_record;
  std::unique_ptr<CStockKey> m_key;
};

// A 384-byte notice record: the symbol, then a 32-bit count at 20 and 16-bit ids from 24 (types
// 4, 5), or one 16-bit tick id at 20 (type 6).
std::array<char, 384> CountNotice(const std::string& symbol, int count = 0,
                                  std::vector<int16_t> ids = {}) {
  std::array<char, 384> r{};
  // At most 19 characters are copied, so the zero at offset 19 still ends the text in front of the
  // count.
  std::memcpy(r.data(), symbol.c_str(), std::min<size_t>(symbol.size(), 19));
  const int32_t n = count;
  std::memcpy(r.data() + 20, &n, sizeof n);
  // The count is written apart from the ids, so a record can say 0 and list none. The space from
  // offset 24 holds (384 - 24) / 2 = 180 ids.
  for (size_t i = 0; i < ids.size(); ++i) std::memcpy(r.data() + 24 + 2 * i, &ids[i], 2);
  return r;
}
std::array<char, 384> ListNotice(const std::string& symbol, int16_t tickID) {
  std::array<char, 384> r{};
  std::memcpy(r.data(), symbol.c_str(), std::min<size_t>(symbol.size(), 19));
  // Here the id is at offset 20, where the other record has its count, so a reader must know the
  // notice type first.
  std::memcpy(r.data() + 20, &tickID, sizeof tickID);
  return r;
}

TEST(BidAskPaneRulesTest, SeriesFromTheDataTypeDigits) {
  // The digits are read from the right: units select series 4, tens 3, hundreds 2, thousands 1 and
  // ten-thousands 0. So 10100 gives 2 and then 0. When none of the five digits selects anything,
  // as with 0, 100000 or -3, the result is series 0.
  struct Case {
    int dataType;
    std::vector<int> series;
  } cases[] = {{0, {0}},
               {1, {4}},
               {10, {3}},
               {11, {4, 3}},
               {10100, {2, 0}},
               {10101, {4, 2, 0}},
               {11111, {4, 3, 2, 1, 0}},
               {100000, {0}},
               {110000, {0}},
               {-3, {0}}};
  for (const Case& c : cases)
    EXPECT_EQ(CBidAskPaneWnd::DecodeSeries(c.dataType), c.series) << c.dataType;
  // The tick ids do not follow the series number: series 4 has 34, before 35 to 37. A number out
  // of range falls back to 33, the list of series 0.
  const int ids[] = {33, 35, 36, 37, 34};
  for (int n = 0; n < 5; ++n) EXPECT_EQ(CBidAskPaneWnd::SeriesTickID(n), ids[n]) << n;
  EXPECT_EQ(CBidAskPaneWnd::SeriesTickID(-1), 33);
}

TEST(BidAskPaneRulesTest, RatiosRoundHalfUpAndAreZeroWithoutDivisor) {
  // Ratios are scaled by 10000, so 3 of 4 is 7500.
  EXPECT_EQ(CBidAskPaneWnd::Ratio(3, 4), 7500);
  EXPECT_EQ(CBidAskPaneWnd::Ratio(3, 0), 0);
  EXPECT_EQ(CBidAskPaneWnd::Ratio(3, kNo), 0);
  EXPECT_EQ(CBidAskPaneWnd::Ratio(kNo, 4), 0);
  EXPECT_EQ(CBidAskPaneWnd::Ratio(1, 32), 313);  // 312.5
  EXPECT_EQ(CBidAskPaneWnd::Ratio(1, 3), 3333);  // 3333.33
  EXPECT_EQ(CBidAskPaneWnd::Ratio(2, 3), 6667);  // 6666.67
  // The scaled product is far beyond an int, so the result is held at the largest int.
  EXPECT_EQ(CBidAskPaneWnd::Ratio(2000000000, 1), 2147483647) << "kept off the missing mark";
}

TEST(BidAskPaneRulesTest, BarBoundariesAndTitleFormats) {
  EXPECT_TRUE(CBidAskPaneWnd::IsBarBoundary(At(9, 1, 0), 101));
  EXPECT_FALSE(CBidAskPaneWnd::IsBarBoundary(At(9, 1, 0), 105));
  EXPECT_TRUE(CBidAskPaneWnd::IsBarBoundary(At(9, 5, 0), 105));
  // The minute would fit, but the 30 seconds keep it from being a boundary.
  EXPECT_FALSE(CBidAskPaneWnd::IsBarBoundary(At(9, 5, 30), 105));
  EXPECT_FALSE(CBidAskPaneWnd::IsBarBoundary(kNo, 101));
  // The text ids come in threes for each symbol, in the order 105, 101, 115: TSE.TW starts at
  // 40213, OTC.TW at 40216 and ZKEI.TE at 40219.
  struct Case {
    const char* id;
    int freq;
    UINT text;
  } cases[] = {{"TSE.TW", 105, 40213},  {"TSE.TW", 101, 40214},  {"TSE.TW", 115, 40215},
               {"OTC.TW", 105, 40216},  {"OTC.TW", 101, 40217},  {"OTC.TW", 115, 40218},
               {"ZKEI.TE", 105, 40219}, {"ZKEI.TE", 101, 40220}, {"ZKEI.TE", 115, 40221}};
  for (const Case& c : cases)
    EXPECT_EQ(CBidAskPaneWnd::GetTitleFormatId(c.id, c.freq), c.text) << c.id << c.freq;
}

// Resource library, colours and fonts as the program has them, a market-data hub with its
// symbol groups, and the pane as a top-level window.
class BidAskPaneTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    // The colour sets are read from the resources, so the library has to be loaded first.
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    // Ends whatever state the shared font manager is in, so that Init starts afresh.
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    ASSERT_TRUE(m_hub.Start("bidpane"));
  }
  void TearDown() override {
    // The pane goes first, while the hub, fonts and resources it works with still exist. A test
    // that destroyed its pane itself has to set the pointer to null.
    if (m_pane && m_pane->GetSafeHwnd()) m_pane->DestroyWindow();
    m_hub.Stop();
    GetFontMgr2()->Term();
    m_resources.Unload();
  }
  // Settings adjusted by set, the pane created and made live.
  template <typename Fn>
  void Create(Fn set, int cx = 600, int cy = 500) {
    m_pane = new CTestBidAskPane;
    CBidAskModeData* settings = m_pane->Settings();
    // The title band is off unless set turns it on, so the split window normally starts at the top
    // of the pane.
    settings->SetShowTitle(0);
    set(*settings, *m_pane);
    // Runs after set, so a test's settings are repaired as well: with chart and table both off,
    // the table comes back on.
    settings->ApplyDefaults();
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy),
                                 nullptr, 0));
    // Makes the pane live; a pane whose updates are suspended ignores notices.
    m_pane->SetNeedUpdate();
  }
  void Create() {
    Create([](CBidAskModeData&, CTestBidAskPane&) {});
  }
  std::vector<int> Times() const {
    std::vector<int> times;
    // Column 0 of a row is its time.
    for (const auto& row : m_pane->GetRows()) times.push_back(row[0]);
    return times;
  }
  // The texts of one paint of the table.
  std::vector<std::string> TableTexts() {
    CBidAskQuoteTable* table = m_pane->GetTable();
    // Without a table there are no texts, so a check for a missing text would pass here too.
    if (!table) return {};
    win::CDrawRecorder rec;
    rec.Listen(&table->GetSurface());
    table->Invalidate();
    // UpdateWindow paints at once, while the recorder is still listening; Invalidate alone would
    // leave the paint for later.
    table->UpdateWindow();
    rec.StopListening();
    std::vector<std::string> texts;
    for (const auto& r : rec.Records())
      if (r.op == "DrawText") texts.push_back(r.text);
    return texts;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  LRESULT Send(int type, const std::array<char, 384>& record) {
    // SendMessage returns only after the pane has handled the notice, so the record need not
    // outlive the call.
    return m_pane->SendMessage(WM_MV_NOTIFY, static_cast<WPARAM>(type),
                               reinterpret_cast<LPARAM>(record.data()));
  }

  CTestBidAskPane* m_pane = nullptr;  // deletes itself with its window
  CResourceLibrary m_resources;
  CScratchHub m_hub;
};

TEST_F(BidAskPaneTest, CreationMakesTheSplitWindowTheFieldMapAndTheChildren) {
  Create();
  ASSERT_NE(m_pane->GetSplitWnd(), nullptr);
  EXPECT_EQ(m_pane->GetSplitWnd()->GetDlgCtrlID(), static_cast<int>(CBidAskPaneWnd::kSplitId));
  EXPECT_NE(m_pane->GetFieldCodeMap(), nullptr);
  EXPECT_EQ(m_pane->GetFieldCodeMap()->GetType(), 5);
  EXPECT_NE(m_pane->GetChart(), nullptr);
  EXPECT_NE(m_pane->Table(), nullptr);
  // Exactly one key is asked for during creation, the one for the default symbol.
  EXPECT_EQ(m_pane->keysMade, std::vector<std::string>{"TSE.TW"});
  EXPECT_NE(m_pane->GetStockKey(), nullptr);
  EXPECT_EQ(CPaneWnd::GetPaneClass(7), RUNTIME_CLASS(CBidAskPaneWnd));
}

TEST_F(BidAskPaneTest, RowsArePlacedByTheFrequency) {
  // At 105, the row of 9:01:00 is replaced by 9:03:20 because 9:01 is no five-minute boundary, and
  // that one by 9:05:00. The row of 9:05:00 is closed, so 9:06:00 starts a new one.
  struct Case {
    int freq;
    std::vector<int> ticks;
    std::vector<int> rows;
  } cases[] = {
      // Each tick replaces a row that is not on a five-minute boundary.
      {105, {At(9, 1, 0), At(9, 3, 20), At(9, 5, 0)}, {At(9, 5, 0)}},
      {105, {At(9, 1, 0), At(9, 3, 20), At(9, 5, 0), At(9, 6, 0)}, {At(9, 5, 0), At(9, 6, 0)}},
      // Every whole minute closes a one-minute row.
      {101, {At(9, 1, 0), At(9, 1, 30), At(9, 2, 0)}, {At(9, 1, 0), At(9, 2, 0)}},
      // One row per distinct time; the same time replaces the row.
      {115, {At(9, 1, 0), At(9, 1, 0), At(9, 1, 30)}, {At(9, 1, 0), At(9, 1, 30)}},
      // A time going backwards gets a row of its own.
      {105, {At(9, 10, 0), At(9, 7, 0)}, {At(9, 10, 0), At(9, 7, 0)}},
      {101, {At(9, 3, 30), At(9, 2, 0)}, {At(9, 3, 30), At(9, 2, 0)}},
      // A record without a time makes no row.
      {115, {At(9, 1, 0), 0, At(9, 2, 0)}, {At(9, 1, 0), At(9, 2, 0)}},
  };
  for (const Case& c : cases) {
    Create([&](CBidAskModeData& s, CTestBidAskPane& p) {
      s.SetFreq(c.freq);
      for (size_t i = 0; i < c.ticks.size(); ++i)
        p.Add(33, c.ticks[i], {{40, static_cast<int>(i) + 1}});
    });
    EXPECT_EQ(Times(), c.rows) << "Freq " << c.freq << ", " << c.ticks.size() << " ticks";
    m_pane->DestroyWindow();
    // The pane has deleted itself with its window; TearDown would otherwise use the old pointer.
    m_pane = nullptr;
  }
}

TEST_F(BidAskPaneTest, ValuesAreSummedOverTheSeriesAndLimitOrdersTakenOut) {
  Create([](CBidAskModeData& s, CTestBidAskPane& p) {
    s.SetFreq(115);
    s.SetDataType(11);  // series 4 and 3: tick lists 34 and 37
    // Field 43 is 0 here and absent from list 37, and field 351 is in this list alone. The checks
    // below depend on both.
    p.Add(34, At(9, 1, 0), {{40, 30}, {351, 10}, {41, 40}, {42, 5}, {43, 0}, {97, 1}, {98, 3}});
    p.Add(37, At(9, 1, 0), {{40, 6}, {41, 8}, {42, 1}, {97, 2}, {98, 3}});
    p.Add(33, At(9, 1, 0), {{40, 1000}});  // not selected
  });
  EXPECT_EQ(m_pane->GetSeries(), (std::vector<int>{4, 3}));
  ASSERT_EQ(m_pane->GetRowCount(), 1);
  // Columns 1 to 4 and 5 to 8 hold sums over the series, and columns 9 to 12 the ratio of the
  // first group to the second. Column 1 is 30 + 6 = 36, column 5 is 40 + 8 = 48, so column 9 is 36
  // x 10000 / 48 = 7500.
  const std::vector<int>& row = m_pane->GetRows()[0];
  EXPECT_EQ(row[1], 36);
  EXPECT_EQ(row[5], 48);
  EXPECT_EQ(row[2], 6);
  EXPECT_EQ(row[6], 0) << "a series without the field adds nothing";
  EXPECT_EQ(row[3], 3);
  EXPECT_EQ(row[7], 6);
  EXPECT_EQ(row[9], 7500);
  EXPECT_EQ(row[10], 0) << "divisor 0";
  EXPECT_EQ(row[11], 5000);
  // Neither list has the fields behind columns 4 and 8, so their sums are missing and not 0. Their
  // ratio in column 12 is then missing too, although Ratio itself answers 0 for a missing operand.
  EXPECT_EQ(row[4], kNo);
  EXPECT_EQ(row[8], kNo);
  EXPECT_EQ(row[12], kNo);

  // Without the limit orders: 351 is taken out where the record has it.
  CBidAskModeData next;
  next.Copy(*m_pane->Settings());
  next.SetUpDownLimit(0);
  m_pane->ApplyModeData(&next);
  ASSERT_EQ(m_pane->GetRowCount(), 1);
  // Only list 34 has the field: 30 - 10 + 6 = 26.
  EXPECT_EQ(m_pane->GetRows()[0][1], 26);
  EXPECT_EQ(m_pane->GetRows()[0][9], 5417) << "26 x 10000 / 48, rounded";
}

TEST_F(BidAskPaneTest, CellValueOutsideTheTableIsMissing) {
  Create([](CBidAskModeData& s, CTestBidAskPane& p) {
    s.SetFreq(115);
    p.Add(33, At(9, 1, 0), {{40, 3}, {41, 4}});
  });
  ASSERT_EQ(m_pane->GetRowCount(), 1);
  EXPECT_EQ(m_pane->GetCellValue(0, 0), At(9, 1, 0));
  EXPECT_EQ(m_pane->GetCellValue(0, 9), 7500);
  // Valid columns are 0 to 12, and row 0 is the only row. Column 13 and row 1 are each one past
  // the end.
  const int outside[][2] = {{0, 13}, {-1, 0}, {0, -1}, {1, 0}, {5, 5}};
  for (const auto& rc : outside)
    EXPECT_EQ(m_pane->GetCellValue(rc[0], rc[1]), kNo) << rc[0] << "," << rc[1];
}

TEST_F(BidAskPaneTest, WithoutSeriesTicksTheMarketListStandsInUntilTheyCome) {
  Create([](CBidAskModeData& s, CTestBidAskPane& p) {
    s.SetFreq(115);
    // List 33 of series 0 stays empty, so the pane turns to list 2 for TSE.TW.
    p.Add(2, At(9, 1, 0), {{40, 7}});
    p.Add(2, At(9, 2, 0), {{40, 8}});
  });
  EXPECT_TRUE(m_pane->IsFallback());
  EXPECT_EQ(m_pane->SeriesToTickID(0), 2);
  EXPECT_EQ(Times(), (std::vector<int>{At(9, 1, 0), At(9, 2, 0)}));
  EXPECT_EQ(m_pane->GetRows()[1][1], 8);

  // The series' own list gets its first record: its notice ends the stand-in.
  m_pane->Add(33, At(9, 3, 0), {{40, 100}});
  Send(6, ListNotice("TSE.TW", 33));
  EXPECT_FALSE(m_pane->IsFallback());
  EXPECT_EQ(m_pane->SeriesToTickID(0), 33);
  EXPECT_EQ(Times(), (std::vector<int>{At(9, 3, 0)}));
  EXPECT_EQ(m_pane->GetRows()[0][1], 100);
}

TEST_F(BidAskPaneTest, NoticesOfThePaneSymbolAndSeriesAddRowsToTheTable) {
  Create([](CBidAskModeData& s, CTestBidAskPane& p) {
    s.SetFreq(115);
    s.SetShowChart(0);
    p.Add(33, At(9, 1, 0), {{40, 1}});
  });
  ASSERT_NE(m_pane->Table(), nullptr);
  EXPECT_TRUE(Has(TableTexts(), "09:01:00"));

  // The record is in the list now, but the pane learns of it only through a notice.
  m_pane->Add(33, At(9, 2, 0), {{40, 2}});
  // Another symbol, and tick ids of other series: nothing.
  Send(4, CountNotice("OTC.TW"));
  // Ids 35 and 36 belong to series 1 and 2, and 34 to series 4, while the pane shows series 0 with
  // list 33.
  Send(4, CountNotice("TSE.TW", 2, {35, 36}));
  Send(6, ListNotice("TSE.TW", 34));
  EXPECT_EQ(m_pane->GetRowCount(), 1);
  EXPECT_FALSE(Has(TableTexts(), "09:02:00"));
  // A count of 0 names every list.
  Send(4, CountNotice("TSE.TW", 0));
  EXPECT_EQ(Times(), (std::vector<int>{At(9, 1, 0), At(9, 2, 0)}));
  EXPECT_TRUE(Has(TableTexts(), "09:02:00"));

  // One of the listed ids is the series' list.
  m_pane->Add(33, At(9, 3, 0), {{40, 3}});
  Send(5, CountNotice("TSE.TW", 2, {1, 33}));
  EXPECT_TRUE(Has(TableTexts(), "09:03:00"));

  // Only the newest record is taken from a tick notice; a list notice rebuilds everything.
  m_pane->Add(33, At(9, 4, 0), {{40, 4}});
  m_pane->Add(33, At(9, 5, 0), {{40, 5}});
  Send(4, CountNotice("TSE.TW", 0));
  // Two records came before this one notice. It took 9:05 and passed over 9:04, which the list
  // notice below brings in.
  EXPECT_EQ(Times(), (std::vector<int>{At(9, 1, 0), At(9, 2, 0), At(9, 3, 0), At(9, 5, 0)}));
  Send(6, ListNotice("TSE.TW", 33));
  EXPECT_EQ(m_pane->GetRowCount(), 5);
  auto texts = TableTexts();
  EXPECT_TRUE(Has(texts, "09:04:00"));
  EXPECT_TRUE(Has(texts, "09:05:00"));

  // The key not concerned, or the pane not live: nothing.
  m_pane->Add(33, At(9, 6, 0));
  m_pane->keyAnswer = 0;
  EXPECT_EQ(Send(6, ListNotice("TSE.TW", 33)), 0);
  EXPECT_EQ(m_pane->GetRowCount(), 5);
  m_pane->keyAnswer = 1;
  // The key is concerned again here, so it is the suspended pane alone that stops the notice.
  m_pane->SuspendUpdates();
  EXPECT_EQ(Send(6, ListNotice("TSE.TW", 33)), 0);
  EXPECT_EQ(m_pane->GetRowCount(), 5);
}

TEST_F(BidAskPaneTest, ASymbolNoticeTakesOnlyTheLastSymbolOfABidAskGroup) {
  Create();
  // Forgets the key made during creation, so that the list shows just those caused by the notices.
  m_pane->keysMade.clear();
  const std::string ordinary = "2330.TW";
  // The symbol text travels as a pointer in the first message parameter. One outside the bid/ask
  // groups changes neither settings nor key, and neither does a null pointer.
  m_pane->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(ordinary.c_str()), 0);
  EXPECT_EQ(m_pane->Settings()->GetID(), "TSE.TW");
  EXPECT_TRUE(m_pane->keysMade.empty());
  m_pane->SendMessage(QOM_SYMBOL_TEXT, 0, 0);
  EXPECT_EQ(m_pane->Settings()->GetID(), "TSE.TW");

  const std::string otc = "OTC.TW";
  // Added before the switch, so the single row below proves that changing the symbol also rebuilds
  // the rows.
  m_pane->Add(33, At(9, 1, 0));
  m_pane->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(otc.c_str()), 0);
  EXPECT_EQ(m_pane->Settings()->GetID(), "OTC.TW");
  EXPECT_EQ(m_pane->keysMade, std::vector<std::string>{"OTC.TW"});
  std::string id;
  m_pane->GetStockKey()->GetID(id);
  EXPECT_EQ(id, "OTC.TW");
  EXPECT_EQ(m_pane->GetRowCount(), 1);

  // The settings answer the same question for the sheet and the wizard.
  EXPECT_TRUE(m_pane->Settings()->IsSymbolKnown("TSE.TW"));
  EXPECT_FALSE(m_pane->Settings()->IsSymbolKnown(ordinary));
  EXPECT_FALSE(m_pane->Settings()->IsSymbolKnown(""));
}

TEST_F(BidAskPaneTest, TitleNamesTheGroupAndTheBandUsesTheFormatOfSymbolAndFrequency) {
  Create([](CBidAskModeData& s, CTestBidAskPane&) {
    s.SetID("OTC.TW");
    s.SetFreq(101);
    s.SetType(3);
    s.SetShowTitle(1);
  });
  EXPECT_EQ(m_pane->GetTitle(1), win::LoadStringText(43142) + " " + win::LoadStringText(36008));
  const std::string expected = "上櫃一分鐘委買賣統計 " + win::LoadStringText(42032);
  EXPECT_EQ(m_pane->GetTitleText(), expected);
  ASSERT_GT(m_pane->GetTitleHeight(), 0);
  CRect split;
  m_pane->GetSplitWnd()->GetWindowRect(&split);
  // GetWindowRect answers in screen coordinates, while the title height is measured from the top
  // of the pane's client area.
  m_pane->ScreenToClient(&split);
  EXPECT_EQ(split.top, m_pane->GetTitleHeight());

  win::CDrawRecorder rec;
  // Listens to the pane's own surface alone. The table draws on a surface of its own, so just the
  // title text is expected.
  rec.Listen(&m_pane->GetSurface());
  m_pane->Invalidate();
  m_pane->UpdateWindow();
  rec.StopListening();
  auto texts = rec.Find("DrawText");
  ASSERT_EQ(texts.size(), 1u) << rec.Dump();
  EXPECT_EQ(texts[0].text, expected);
  EXPECT_EQ(texts[0].rc.left, 2);

  // A symbol of no group keeps the plain pane name; the title band goes with "ShowTitle".
  m_pane->knownSymbols.push_back("ZKEI.TE");
  CBidAskModeData next;
  next.Copy(*m_pane->Settings());
  next.SetID("ZKEI.TE");
  next.SetShowTitle(0);
  m_pane->ApplyModeData(&next);
  EXPECT_EQ(m_pane->GetTitle(1), win::LoadStringText(36008));
  m_pane->GetSplitWnd()->GetWindowRect(&split);
  m_pane->ScreenToClient(&split);
  EXPECT_EQ(split.top, 0);
}

TEST_F(BidAskPaneTest, WheelAndPagingKeysGoToTheTable) {
  Create([](CBidAskModeData& s, CTestBidAskPane&) { s.SetShowChart(0); });
  CCountingTable* table = m_pane->Table();
  ASSERT_NE(table, nullptr);
  auto wheel = [&](short delta) {
    // The wheel distance is the high word of the parameter; the cast to WORD keeps the bits of a
    // negative distance.
    return m_pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
  };
  // 60 is half a wheel notch of 120: the message counts as handled but nothing scrolls. The 240
  // after it gives one page up, not two.
  EXPECT_TRUE(wheel(60));
  EXPECT_TRUE(table->scrolls.empty());
  wheel(240);
  wheel(-120);
  EXPECT_EQ(table->scrolls, (std::vector<UINT>{SB_PAGEUP, SB_PAGEDOWN}));

  // The left arrow is sent as well to show that it is not passed on to the table.
  for (UINT key : {VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN, VK_LEFT})
    m_pane->SendMessage(WM_KEYDOWN, key, 0);
  EXPECT_EQ(table->keys, (std::vector<UINT>{VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN}));

  // Space with the table alone cycles the frequency 105 -> 101 -> 115 -> 105.
  std::vector<int> freqs;
  for (int i = 0; i < 3; ++i) {
    m_pane->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    freqs.push_back(m_pane->Settings()->GetFreq());
  }
  EXPECT_EQ(freqs, (std::vector<int>{101, 115, 105}));

  MSG blank{};
  blank.message = WM_CHAR;
  blank.wParam = ' ';
  // The blank is wanted also as a character message, while a letter is left to others.
  EXPECT_TRUE(m_pane->WantsKeyMessage(&blank));
  blank.wParam = 'a';
  EXPECT_FALSE(m_pane->WantsKeyMessage(&blank));
}

TEST_F(BidAskPaneTest, HidingDropsTheKeyAndShowingReloadsIt) {
  Create([](CBidAskModeData& s, CTestBidAskPane& p) {
    s.SetFreq(115);
    p.Add(33, At(9, 1, 0));
  });
  // Hiding gives up the key but not the rows.
  m_pane->SetShown(0);
  EXPECT_EQ(m_pane->GetStockKey(), nullptr);
  // Without a key the rows stay as they are and notices do nothing.
  m_pane->Add(33, At(9, 2, 0));
  EXPECT_EQ(Send(6, ListNotice("TSE.TW", 33)), 0);
  EXPECT_EQ(m_pane->GetRowCount(), 1);
  m_pane->SetShown(1);
  EXPECT_NE(m_pane->GetStockKey(), nullptr);
  // The record added while the pane was hidden is picked up by the reload.
  EXPECT_EQ(m_pane->GetRowCount(), 2);

  // A symbol that cannot be added leaves the pane without key and rows.
  CBidAskModeData next;
  next.Copy(*m_pane->Settings());
  // Not among the known symbols, so AddKeyToPool answers null.
  next.SetID("NONE.TW");
  m_pane->ApplyModeData(&next);
  EXPECT_EQ(m_pane->GetStockKey(), nullptr);
  EXPECT_EQ(m_pane->GetRowCount(), 0);
}

TEST_F(BidAskPaneTest, ChartOffInTheSettingsLeavesTheTableAlone) {
  Create();
  ASSERT_NE(m_pane->GetChart(), nullptr);
  CBidAskModeData next;
  next.Copy(*m_pane->Settings());
  // The change is made on a copy and takes effect through ApplyModeData, which also rebuilds the
  // children.
  next.SetShowChart(0);
  m_pane->ApplyModeData(&next);
  EXPECT_EQ(m_pane->GetSplitWnd()->GetPaneCount(), 1);
  EXPECT_EQ(m_pane->GetChart(), nullptr);
  EXPECT_NE(m_pane->Table(), nullptr);
  // Both off is not kept: the table stays.
  next.Copy(*m_pane->Settings());
  // The chart is already off in these copied settings, so this would leave the pane with no child
  // at all.
  next.SetShowTable(0);
  m_pane->ApplyModeData(&next);
  EXPECT_EQ(m_pane->Settings()->GetShowTable(), 1);
  EXPECT_NE(m_pane->Table(), nullptr);
  // And the chart back on top of it.
  next.Copy(*m_pane->Settings());
  next.SetShowChart(1);
  m_pane->ApplyModeData(&next);
  EXPECT_EQ(m_pane->GetSplitWnd()->GetPaneCount(), 2);
  // The chart is put at index 0, ahead of the table that was there alone.
  EXPECT_EQ(m_pane->GetSplitWnd()->GetPaneWnd(0), m_pane->GetChart());
}

}  // namespace

namespace {

// Backspace steps the chart kind back, unless a drawing tool at work on the chart takes it.
TEST_F(BidAskPaneTest, DrawingToolOnTheChartHasTheKeysFirst) {
  Create([](CBidAskModeData& s, CTestBidAskPane&) {
    // A type is its chart id plus 1, so ids 0, 2 and 4 are types 1, 3 and 5, and the step back
    // from 3 ends at 1.
    s.SetChartIDs({0, 2, 4});
    s.SetType(3);
  });
  CBidAskChart* chart = m_pane->GetChart();
  ASSERT_NE(chart, nullptr);
  CToolMgr tools;
  ASSERT_TRUE(tools.Init(nullptr));
  CToolChart::s_pTools = &tools;
  ASSERT_TRUE(tools.SelectTool(1));
  // Selecting a tool is not enough: it takes keys only while the chart is the manager's active
  // pane.
  tools.SetActivePane(chart);
  m_pane->SendMessage(WM_KEYDOWN, VK_BACK, 0);
  EXPECT_EQ(m_pane->Settings()->GetType(), 3) << "the trend line took the key";

  tools.SetActivePane(nullptr);
  m_pane->SendMessage(WM_KEYDOWN, VK_BACK, 0);
  EXPECT_EQ(m_pane->Settings()->GetType(), 1) << "no tool at work: the previous kind";
  // The manager is a local object, so the chart class must not keep its address after the test.
  CToolChart::s_pTools = nullptr;
}

TEST_F(BidAskPaneTest, MenuOffersTheSelectableChartKindsAndRunsTheChosenOne) {
  Create([](CBidAskModeData& s, CTestBidAskPane&) {
    s.SetChartIDs({0, 2, 4});
    // Chart 0 is left out of the selection and so must not show up in the menu.
    s.SetSelectChartIDs({2, 4});
  });
  std::vector<UINT> kinds;
  BOOL openWhileShown = FALSE;
  win::CModalScript script([&](const win::ModalRequest& request) {
    // Read while the menu is up, because the flag is cleared again once the menu has closed.
    openWhileShown = m_pane->IsDialogOpen();
    for (const auto& item : request.items)
      if (item.id >= CBidAskPaneWnd::kCmdFirstChartType &&
          item.id <= CBidAskPaneWnd::kCmdLastChartType)
        kinds.push_back(item.id);
    // First command + 2 is the entry for chart id 2, which is type 3.
    return static_cast<int>(CBidAskPaneWnd::kCmdFirstChartType + 2);
  });
  m_pane->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_pane->GetSafeHwnd()),
                      MAKELPARAM(10, 10));
  // The command ids are the first one, 8515, plus the chart ids 2 and 4.
  EXPECT_EQ(kinds, (std::vector<UINT>{8517, 8519}));
  EXPECT_TRUE(openWhileShown);
  EXPECT_FALSE(m_pane->IsDialogOpen());
  // The chosen command comes back as a posted WM_COMMAND.
  EXPECT_TRUE(PumpUntil([&] { return m_pane->Settings()->GetType() == 3; }))
      << "the chosen kind runs";
  EXPECT_TRUE(script.Errors().empty());
}

}  // namespace

namespace {

TEST_F(BidAskPaneTest, PrintingDrawsOffScreenAndCopiesTheClient) {
  Create([](CBidAskModeData& s, CTestBidAskPane& p) {
    s.SetShowTitle(1);
    p.Add(33, At(9, 1, 0), {{40, 1}});
  });
  win::CDrawRecorder rec;
  CDC dc;
  // As large as the pane that Create makes by default, so the copied area can be compared with the
  // whole client.
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 600, 500));
  EXPECT_EQ(m_pane->PrintDraw(&dc, 1), 1);
  auto blits = rec.Find("BitBlt");
  // One copy only: the title and the children are drawn off screen first and do not reach the
  // target one by one.
  ASSERT_EQ(blits.size(), 1u) << rec.Dump();
  EXPECT_EQ(blits[0].rc, CRect(0, 0, 600, 500));
  // The off-screen image holds the title band and the children.
  CDC* image = CMemDCBuffer::GetShared().GetDC(600, 500, FALSE);
  ASSERT_NE(image, nullptr);
  EXPECT_GE(CMemDCBuffer::GetShared().GetSize().cx, 600);

  // For a printer the copy goes in tiles of 50 x 50.
  rec.Clear();
  // Width 120 splits into 50, 50 and 20, and height 70 into 50 and 20, which makes 3 x 2 = 6
  // tiles. They go row by row, so tiles 2 and 5 are the narrow ones at the right edge.
  EXPECT_TRUE(TileBitBlt(&dc, image, CRect(0, 0, 120, 70), TRUE));
  blits = rec.Find("StretchBlt");
  ASSERT_EQ(blits.size(), 6u);
  EXPECT_EQ(blits[2].rc, CRect(100, 0, 120, 50));
  EXPECT_EQ(blits[5].rc, CRect(100, 50, 120, 70));
}

}  // namespace
