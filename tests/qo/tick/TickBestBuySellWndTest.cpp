// The best bid/ask window: column fitting, price colours against the reference and limit
// prices, the six- and four-column tables, data notices, and live values of the simulated market.
#include "feed/Fields.h"
#include "qo/tick/TickBestBuySellWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/SimEngine.h"
#include "win/DrawRecorder.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::TickWindowTest;

constexpr int kBbsNone = FIELD_NO_VALUE;

TEST(TickBestBuySellRulesTest, FourColumnFitting) {
  struct Case {
    const char* name;
    int width;
    std::vector<int> in;
    int gap;
    std::vector<int> out;
    int gapOut;
  } cases[] = {
      // Wider than the window: left as measured, the table is cut.
      {"too narrow", 100, {30, 30, 30, 30}, 5, {30, 30, 30, 30}, 5},
      {"exactly full", 135, {30, 30, 30, 30}, 5, {30, 30, 30, 30}, 5},
      // Room for four equal columns: all take the widest, the gaps share the rest.
      {"equal columns", 215, {20, 50, 30, 40}, 5, {50, 50, 50, 50}, 5},
      {"wide window", 300, {20, 50, 30, 40}, 5, {50, 50, 50, 50}, 33},
      // Between the two: the narrow columns share what the wide ones leave.
      {"distributed", 200, {20, 80, 30, 40}, 5, {32, 80, 32, 40}, 5},
      {"one wide", 190, {40, 40, 40, 44}, 5, {43, 43, 43, 44}, 5},
  };
  for (const Case& c : cases) {
    std::vector<int> widths = c.in;
    int gap = c.gap;
    CTickBestBuySellWnd::FitFourColumns(c.width, widths.data(), &gap);
    EXPECT_EQ(widths, c.out) << c.name;
    EXPECT_EQ(gap, c.gapOut) << c.name;
  }
}

TEST(TickBestBuySellRulesTest, DistributingWidths) {
  struct Case {
    int total;
    std::vector<int> in;
    BOOL ok;
    std::vector<int> out;
  } cases[] = {
      {100, {10, 10, 10, 10}, TRUE, {25, 25, 25, 25}},
      {200, {100, 30, 30, 20}, TRUE, {100, 33, 33, 33}},
      // Two rounds: 90 is wide against 160 / 4, then 40 against 70 / 3.
      {160, {90, 40, 10, 10}, TRUE, {90, 40, 15, 15}},
      {0, {}, FALSE, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> widths = c.in;
    EXPECT_EQ(CTickBestBuySellWnd::DistributeWidths(c.total, widths.data(),
                                                     static_cast<int>(widths.size())),
              c.ok)
        << c.total;
    EXPECT_EQ(widths, c.out) << c.total;
  }
}

TEST(TickBestBuySellRulesTest, SixColumnFitting) {
  struct Case {
    const char* name;
    int width;
    std::vector<int> in;
    std::vector<int> out;
    int gapOut;
  } cases[] = {
      // S = 300, 3g = 15, two bar gaps 30: 345 fits with the gap it has.
      {"fits", 346, {40, 60, 50, 50, 60, 40}, {40, 60, 50, 50, 60, 40}, 5},
      {"room to spare", 400, {40, 60, 50, 50, 60, 40}, {40, 60, 50, 50, 60, 40}, 23},
      // One pixel too narrow: both bars give one pixel.
      {"one pixel short", 345, {40, 60, 50, 50, 60, 40}, {40, 59, 50, 50, 59, 40}, 5},
      {"bars shrink", 325, {40, 60, 50, 50, 60, 40}, {40, 49, 50, 50, 49, 40}, 5},
      // No bar left: both go to 0 and the gap stays.
      {"no room", 200, {40, 60, 50, 50, 60, 40}, {40, 0, 50, 50, 0, 40}, 5},
  };
  for (const Case& c : cases) {
    std::vector<int> widths = c.in;
    int gap = 5;
    CTickBestBuySellWnd::FitSixColumns(c.width, widths.data(), &gap);
    EXPECT_EQ(widths, c.out) << c.name;
    EXPECT_EQ(gap, c.gapOut) << c.name;
  }
}

TEST(TickBestBuySellRulesTest, PriceColoursByReferenceAndLimits) {
  struct Case {
    const char* name;
    int value, upper, lower;
    int text, back;
    BOOL limit, dashes;
  } cases[] = {
      {"above the reference", 5100, 5500, 4500, 28, 20, FALSE, FALSE},
      {"below the reference", 4900, 5500, 4500, 29, 20, FALSE, FALSE},
      {"at the reference", 5000, 5500, 4500, 27, 20, FALSE, FALSE},
      {"upper limit", 5500, 5500, 4500, 347, 31, TRUE, FALSE},
      {"lower limit", 4500, 5500, 4500, 348, 33, TRUE, FALSE},
      {"zero", 0, 5500, 4500, 27, 20, FALSE, TRUE},
      {"zero with limit 0", 0, 0, 0, 27, 20, FALSE, TRUE},
      {"market price", 999999999, 999999999, 4500, 21, 20, FALSE, FALSE},
      {"missing", kBbsNone, 5500, 4500, 27, 20, FALSE, TRUE},
      // No limits and no price: a plain "--", not a limit mark.
      {"missing without limits", kBbsNone, kBbsNone, kBbsNone, 27, 20, FALSE, TRUE},
  };
  for (const Case& c : cases) {
    int text = 0, back = 0;
    BOOL dashes = FALSE;
    EXPECT_EQ(CTickBestBuySellWnd::PriceCellSlots(c.value, 5000, c.upper, c.lower, &text, &back,
                                                  &dashes),
              c.limit)
        << c.name;
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(back, c.back) << c.name;
    EXPECT_EQ(dashes, c.dashes) << c.name;
  }
}

TEST(TickBestBuySellRulesTest, TablesAndTickKindsBySymbolType) {
  struct Case {
    int type, layout, kind;
    BOOL drawable;
  } cases[] = {{1, 1, -1, TRUE},  {6, 1, -1, TRUE},  {9, 1, -1, TRUE},  {12, 1, 9, TRUE},
               {16, 2, -1, TRUE}, {2, 0, 5, TRUE},   {3, 0, 5, TRUE},   {15, 0, 5, TRUE},
               {27, 0, 9, TRUE},  {5, 0, -1, FALSE}, {20, 0, -1, FALSE}, {25, 0, -1, FALSE},
               {28, 0, -1, FALSE}, {26, 0, -1, TRUE}};
  for (const Case& c : cases) {
    EXPECT_EQ(CTickBestBuySellWnd::LayoutOfType(c.type), c.layout) << c.type;
    EXPECT_EQ(CTickBestBuySellWnd::TickKindOfType(c.type), c.kind) << c.type;
    EXPECT_EQ(CTickBestBuySellWnd::IsDrawableSymbol(c.type), c.drawable) << c.type;
  }
}

class TickBestBuySellWndTest : public TickWindowTest {
 protected:
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    TickWindowTest::TearDown();
  }
  // A stock at reference 5000 with limits 5500 and 4500, lot size 1000.
  void FillQuote(CStockKey* key) {
    const std::vector<std::pair<int, int>> fields = {
        {6, 5000},  {10, 5500}, {11, 4500}, {12, '0'},  {13, 0},    {128, 1000},
        {17, 5500}, {18, 5100}, {19, 999999999}, {20, 4900}, {21, 0},
        {27, 4500}, {28, 5000}, {29, 5200}, {30, 4800}, {31, 5300},
        {22, 11000}, {23, 12000}, {24, 13000}, {25, 14000}, {26, 15000},
        {32, 21000}, {33, 22000}, {34, 23000}, {35, 24000}, {36, 25000},
        {106, 300000}, {107, 400000}};
    for (const auto& [field, value] : fields) key->SetField(field, value);
  }
  void Create(int cx = 400, int cy = 200) {
    m_wnd = std::make_unique<CTickBestBuySellWnd>();
    m_wnd->SetParentPane(&m_pane);
    ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_pane, 1));
  }
  std::vector<win::DrawRecord> Paint() { return tick_test::PaintRecords(*m_wnd); }
  static const win::DrawRecord* FindText(const std::vector<win::DrawRecord>& recs,
                                         const std::string& text) {
    for (const auto& r : recs)
      if (r.op == "DrawText" && r.text == text && (r.flags & DT_CALCRECT) == 0) return &r;
    return nullptr;
  }
  static int Count(const std::vector<win::DrawRecord>& recs, const std::string& op,
                   COLORREF colour) {
    return static_cast<int>(std::count_if(recs.begin(), recs.end(), [&](const auto& r) {
      return r.op == op && r.colour == colour;
    }));
  }
  static bool HasFill(const std::vector<win::DrawRecord>& recs, const CRect& rc, COLORREF colour) {
    return std::any_of(recs.begin(), recs.end(), [&](const auto& r) {
      return r.op == "FillSolidRect" && r.rc == rc && r.colour == colour;
    });
  }
  // Bars: fills in the bar colour other than the upper limit's background, which may share it.
  int CountBars(const std::vector<win::DrawRecord>& recs) {
    const win::DrawRecord* upper = FindText(recs, Text(17));
    return static_cast<int>(std::count_if(recs.begin(), recs.end(), [&](const auto& r) {
      return r.op == "FillSolidRect" && r.colour == Slot(306) && !(upper && r.rc == upper->rc);
    }));
  }
  std::string Text(int field) {
    std::string text;
    m_wnd->GetFieldText(field, &text);
    return text;
  }

  std::unique_ptr<CTickBestBuySellWnd> m_wnd;
};

TEST_F(TickBestBuySellWndTest, CreatedByClassName) {
  CRuntimeClass* rc = CRuntimeClass::FromName("CTickBestBuySellWnd");
  ASSERT_NE(rc, nullptr);
  std::unique_ptr<CObject> obj(rc->CreateObject());
  EXPECT_NE(dynamic_cast<CTickBestBuySellWnd*>(obj.get()), nullptr);
}

TEST_F(TickBestBuySellWndTest, PricesColouredByReferenceAndLimits) {
  FillQuote(m_pane.m_pKey.get());
  ASSERT_NO_FATAL_FAILURE(Create());
  const auto recs = Paint();
  struct Case {
    int field;
    int slot;
  } cases[] = {{17, 347}, {27, 348}, {18, 28}, {20, 29}, {28, 27}, {29, 28}, {19, 21}};
  for (const Case& c : cases) {
    const win::DrawRecord* r = FindText(recs, Text(c.field));
    ASSERT_NE(r, nullptr) << c.field << " " << Text(c.field);
    EXPECT_EQ(r->colour, Slot(c.slot)) << c.field;
  }
  // The limit backgrounds lie behind the limit prices only.
  const win::DrawRecord* upper = FindText(recs, Text(17));
  const win::DrawRecord* lower = FindText(recs, Text(27));
  const win::DrawRecord* above = FindText(recs, Text(18));
  EXPECT_TRUE(HasFill(recs, upper->rc, Slot(31)));
  EXPECT_TRUE(HasFill(recs, lower->rc, Slot(33)));
  EXPECT_EQ(Count(recs, "FillSolidRect", Slot(33)), 1);
  EXPECT_EQ(upper->rc.right, above->rc.right);
  EXPECT_LE(upper->rc.Width(), above->rc.Width());
  // A price of 0 shows "--" in the flat colour.
  EXPECT_EQ(Text(21), "--");
  const win::DrawRecord* dashes = FindText(recs, "--");
  ASSERT_NE(dashes, nullptr);
  EXPECT_EQ(dashes->colour, Slot(27));
  // The totals in parentheses, the labels in colour 91.
  const std::string bidLabel = win::LoadStringText(39007);
  ASSERT_FALSE(bidLabel.empty());
  const win::DrawRecord* label = FindText(recs, bidLabel);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->colour, Slot(91));
  bool total = false;
  for (const auto& r : recs)
    total = total || (r.op == "DrawText" && r.text.size() > 2 && r.text.front() == '(' &&
                      r.text.back() == ')');
  EXPECT_TRUE(total);
  // One hit cell per value cell: two totals and four per level.
  EXPECT_EQ(m_wnd->GetCellHits().size(), 22u);
  EXPECT_EQ(m_wnd->HitTestCell(upper->rc.CenterPoint()), 17);
  EXPECT_EQ(m_wnd->HitTestCell(CPoint(-5, -5)), -1);
}

// Field 128 is the symbol's shares per lot; the engine's volumes are lots already (shares in Hong
// Kong), so the level volumes and the side totals show as they come, not times the lot size.
TEST_F(TickBestBuySellWndTest, VolumesAndTotalsKeepTheirUnit) {
  FillQuote(m_pane.m_pKey.get());
  m_pane.m_pKey->SetField(22, 11);
  m_pane.m_pKey->SetField(32, 21);
  m_pane.m_pKey->SetField(106, 300);
  m_pane.m_pKey->SetField(107, 400);
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(Text(22), "11");
  EXPECT_EQ(Text(32), "21");
  EXPECT_EQ(Text(106), "300");
  EXPECT_EQ(Text(107), "400");
  auto recs = Paint();
  EXPECT_NE(FindText(recs, "(300)"), nullptr);
  EXPECT_NE(FindText(recs, "(400)"), nullptr);
  EXPECT_NE(FindText(recs, "11"), nullptr);
  // Without a lot size the volume keeps the library's text.
  m_pane.m_pKey->SetField(128, kBbsNone);
  EXPECT_EQ(Text(22), "11");

  // Hong Kong: share volumes with a lot of 100, in K and M.
  m_pane.m_pKey->SetSymbolType(16);
  m_pane.m_pKey->SetSubType(201);
  m_pane.m_pKey->SetExchID(7);
  m_pane.m_pKey->SetField(128, 100);
  m_pane.m_pKey->SetField(22, 250000);
  m_pane.m_pKey->SetField(106, 1200000);
  EXPECT_EQ(Text(22), "250K");
  recs = Paint();
  EXPECT_NE(FindText(recs, "(1.20M)"), nullptr);
}

TEST_F(TickBestBuySellWndTest, SixColumnsWithBarsWhenThereIsRoom) {
  FillQuote(m_pane.m_pKey.get());
  ASSERT_NO_FATAL_FAILURE(Create(600, 200));
  auto recs = Paint();
  EXPECT_GE(m_wnd->GetSixWidths()[1], 50);
  EXPECT_GE(m_wnd->GetSixWidths()[4], 50);
  EXPECT_EQ(CountBars(recs), 10);  // a bar per side and level

  // A narrow window leaves no room for bars: four columns.
  m_wnd->MoveWindow(0, 0, 150, 200);
  recs = Paint();
  EXPECT_EQ(CountBars(recs), 0);
  EXPECT_NE(FindText(recs, Text(17)), nullptr);

  // Without volumes there is nothing to scale bars by: four columns even when wide.
  for (int f = 22; f <= 26; ++f) m_pane.m_pKey->SetField(f, kBbsNone);
  for (int f = 32; f <= 36; ++f) m_pane.m_pKey->SetField(f, kBbsNone);
  m_wnd->MoveWindow(0, 0, 600, 200);
  recs = Paint();
  EXPECT_EQ(CountBars(recs), 0);
  EXPECT_NE(FindText(recs, Text(18)), nullptr);
}

TEST_F(TickBestBuySellWndTest, MarketStateHidesThePriceLabels) {
  FillQuote(m_pane.m_pKey.get());
  ASSERT_NO_FATAL_FAILURE(Create());
  const std::string bidLabel = win::LoadStringText(39007);
  const std::string askLabel = win::LoadStringText(39008);
  auto recs = Paint();
  ASSERT_NE(FindText(recs, bidLabel), nullptr);
  EXPECT_GT(FindText(recs, bidLabel)->rc.Width(), 0);
  m_pane.m_pKey->SetField(12, '1');
  recs = Paint();
  for (const std::string& label : {bidLabel, askLabel}) {
    const win::DrawRecord* r = FindText(recs, label);
    if (r) {
      EXPECT_LE(r->rc.Width(), 0) << label;
    }
  }
}

TEST_F(TickBestBuySellWndTest, OnlyBackgroundForOtherSymbolsAndWithoutHost) {
  FillQuote(m_pane.m_pKey.get());
  m_pane.m_pKey->SetSymbolType(5);
  ASSERT_NO_FATAL_FAILURE(Create());
  auto recs = Paint();
  EXPECT_EQ(FindText(recs, Text(17)), nullptr);
  EXPECT_GE(Count(recs, "FillSolidRect", Slot(20)), 1);
  m_pane.m_pKey->SetSymbolType(2);  // a layout with no table
  recs = Paint();
  EXPECT_TRUE(std::none_of(recs.begin(), recs.end(), [](const auto& r) { return r.op == "DrawText"; }));
  // A pane holding its updates: nothing at all.
  m_pane.m_pKey->SetSymbolType(1);
  m_pane.m_nUpdateFlag = 0;
  recs = Paint();
  EXPECT_TRUE(recs.empty() || std::none_of(recs.begin(), recs.end(), [](const auto& r) {
                return r.op == "DrawText";
              }));
}

TEST_F(TickBestBuySellWndTest, DepthSymbolWithoutDepthAttributeShowsFiveLevels) {
  FillQuote(m_pane.m_pKey.get());
  m_pane.m_pKey->SetSymbolType(16);
  ASSERT_NO_FATAL_FAILURE(Create());
  const auto recs = Paint();
  EXPECT_NE(FindText(recs, Text(31)), nullptr);  // the fifth ask level
  EXPECT_EQ(m_wnd->GetCellHits().size(), 22u);
}

TEST_F(TickBestBuySellWndTest, NoticesRepaintTheirSymbol) {
  FillQuote(m_pane.m_pKey.get());
  ASSERT_NO_FATAL_FAILURE(Create());
  auto quoteNotice = [](const char* id, std::vector<int16_t> fields) {
    NotifySymbolQuote rec{};
    std::strncpy(rec.szID, id, sizeof rec.szID - 1);
    rec.nCount = static_cast<int32_t>(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) rec.anFieldID[i] = fields[i];
    return rec;
  };
  auto dirty = [&] {
    CRect rc;
    return m_wnd->GetUpdateRect(&rc) != FALSE;
  };
  const auto other = quoteNotice("2317.TW", {48});
  const auto own = quoteNotice("2330.tw", {48});
  const auto ownTrades = quoteNotice("2330.TW", {1});

  // The first quote notice sees the limits for the first time.
  m_wnd->UpdateWindow();
  m_wnd->OnMVDataNotify(4, &other, FALSE);
  EXPECT_TRUE(dirty());
  // A symbol without tick data kind repaints on any quote notice, its own or not.
  m_wnd->UpdateWindow();
  m_wnd->OnMVDataNotify(4, &other, FALSE);
  EXPECT_TRUE(dirty());

  // A symbol with a tick kind (type 2: kind 5) only for its own records that name the kind.
  m_pane.m_pKey->SetSymbolType(2);
  m_wnd->UpdateWindow();
  m_wnd->OnMVDataNotify(4, &other, FALSE);
  EXPECT_FALSE(dirty());
  m_wnd->OnMVDataNotify(5, &own, TRUE);
  EXPECT_FALSE(dirty());
  m_wnd->OnMVDataNotify(5, &ownTrades, TRUE);
  EXPECT_TRUE(dirty());
  // Changed limits repaint whatever the record names.
  m_wnd->UpdateWindow();
  m_pane.m_pKey->SetField(10, 5600);
  m_wnd->OnMVDataNotify(4, &other, FALSE);
  EXPECT_TRUE(dirty());

  // With a page split record the pane is asked for the refresh instead.
  m_pane.m_nSplit = 1;
  m_wnd->UpdateWindow();
  m_pane.m_nState = 0;
  m_wnd->OnMVDataNotify(5, &ownTrades, TRUE);
  EXPECT_EQ(m_pane.m_nState, 1);
  EXPECT_FALSE(dirty());

  // Tick lists: the kind or list 1 of the own symbol.
  NotifyTickListChange list{};
  std::strncpy(list.szID, "2330.TW", sizeof list.szID - 1);
  list.nTickIndex = 5;
  EXPECT_TRUE(m_wnd->IsNoticeForSymbol(6, &list, 5));
  list.nTickIndex = 30;
  EXPECT_FALSE(m_wnd->IsNoticeForSymbol(6, &list, 5));
  EXPECT_TRUE(m_wnd->IsNoticeForSymbol(3, &list, 5));
  const auto empty = quoteNotice("2330.TW", {});
  EXPECT_TRUE(m_wnd->IsNoticeForSymbol(4, &empty, 5));
  EXPECT_FALSE(m_wnd->IsNoticeForSymbol(7, &empty, 5));
}

// The window on the simulated market: it draws the key's current best levels and follows them.
class TickBestBuySellLiveTest : public TickBestBuySellWndTest {
 protected:
  void SetUp() override {
    TickBestBuySellWndTest::SetUp();
    m_base = PrepareSimMarket(kLiveSpeed);
    m_notify.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_notify.CreateTop(0, 0, 40, 40));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_notify.GetSafeHwnd()));
  }
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    m_pane.m_pKey = std::make_unique<CStockKey>("2330.TW", 1, 0);
    qoStockFini();
    StopSimEngine();
    m_notify.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    TickBestBuySellWndTest::TearDown();
  }
  std::filesystem::path m_base;
  CRecordingWnd m_notify{"engine"};
};

TEST_F(TickBestBuySellLiveTest, DrawsTheLiveBestLevels) {
  auto key = std::make_unique<CStockKey>();
  ASSERT_TRUE(key->Setup("2330.TW"));
  ASSERT_TRUE(key->UpdateQuote());
  m_pane.m_pKey = std::move(key);
  CStockKey* live = m_pane.m_pKey.get();
  ASSERT_NO_FATAL_FAILURE(Create(600, 200));
  auto levels = [&] {
    std::vector<int> v;
    for (int f = 17; f <= 36; ++f) v.push_back(live->GetField(f));
    return v;
  };
  auto drawnAsKeyHasThem = [&](const std::vector<win::DrawRecord>& recs) {
    for (int f : {17, 27, 22, 32}) {
      const win::DrawRecord* r = FindText(recs, Text(f));
      if (!r) return ::testing::AssertionFailure() << "field " << f << " " << Text(f);
    }
    const win::DrawRecord* bid = FindText(recs, Text(17));
    const int price = live->GetField(17), ref = live->GetField(6);
    const int slot = price == live->GetField(10)   ? 347
                     : price == live->GetField(11) ? 348
                     : price > ref                 ? 28
                     : price < ref                 ? 29
                                                   : 27;
    if (bid->colour != Slot(slot)) return ::testing::AssertionFailure() << "colour of " << price;
    return ::testing::AssertionSuccess();
  };
  ASSERT_GT(live->GetField(17), 0);
  EXPECT_TRUE(drawnAsKeyHasThem(Paint()));
  const std::vector<int> before = levels();
  ASSERT_TRUE(PumpUntil([&] {
    live->UpdateQuote();
    return levels() != before;
  }, 20000));
  EXPECT_TRUE(drawnAsKeyHasThem(Paint()));
}

}  // namespace
