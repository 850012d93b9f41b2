// The bid/ask detail table: its column layout, label texts, text fitting, cell colours, wide
// layout and scroll rules as tables, and the window on a stock's five levels and price-volume
// lists: the pane's kind, first paint, colours on screen, notices and scrolling by keys.
#include "qo/tick/TickBATableWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qo/tick/TickBATableCells.h"
#include "qo/tick/TickMatchStatisticsWnd.h"
#include "qo/tick/TickPaneWnd.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/DrawRecorder.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::TickWindowTest;

constexpr int kBaNone = FIELD_NO_VALUE;

TEST(TickBATableRulesTest, ColumnLayout) {
  struct Case {
    const char* name;
    std::vector<int> widths;
    int left, right;
    int uniform, gap;
  } cases[] = {
      {"four equal in 200", {40, 40, 40, 40, 0}, 0, 200, 40, 12},
      {"uniform by the widest", {30, 50, 40, 0, 0}, 10, 210, 50, 24},
      {"no uniform, all fit", {50, 60, 70, 0, 0}, 0, 180, 0, 0},
      {"only two fit", {50, 60, 70, 0, 0}, 0, 150, 0, 1},
      {"none fits", {50, 60, 70, 0, 0}, 0, 40, 0, 0},
      {"exact uniform, no gap", {45, 45, 45, 45, 0}, 0, 180, 45, 0},
  };
  for (const Case& c : cases) {
    int gap = -7;
    EXPECT_EQ(ba_table::LayoutColumns(c.widths.data(), c.left, c.right, &gap), c.uniform) << c.name;
    EXPECT_EQ(gap, c.gap) << c.name;
  }
}

TEST(TickBATableRulesTest, LabelTexts) {
  struct Case {
    int label;
    BOOL variant, second;
    UINT text;
    int slot;
  } cases[] = {
      {17, FALSE, FALSE, 39007, 21},   {27, FALSE, FALSE, 39008, 21},
      {40, FALSE, FALSE, 39011, 21},   {40, FALSE, TRUE, 40441, 21},
      {42, TRUE, TRUE, 40442, 21},     {97, FALSE, FALSE, 39001, 21},
      {97, TRUE, TRUE, 39281, 21},     {150, TRUE, FALSE, 40025, 21},
      {150, FALSE, FALSE, 39014, 21},  {152, TRUE, FALSE, 40026, 21},
      {153, FALSE, FALSE, 40054, 21},  {153, TRUE, FALSE, 0, 21},
      {158, FALSE, FALSE, 63557, 443}, {159, FALSE, FALSE, 63558, 444},
      {149, FALSE, FALSE, 0, 21},      {49, FALSE, FALSE, 39282, 21},
      {50, FALSE, FALSE, 39283, 21},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ba_table::LabelStringId(c.label, c.variant, c.second), c.text) << c.label;
    EXPECT_EQ(ba_table::LabelTextSlot(c.label), c.slot) << c.label;
  }
}

TEST(TickBATableRulesTest, TextFitting) {
  // Every character 6 pixels wide.
  auto measure = [](const std::string& t) { return static_cast<int>(t.size()) * 6; };
  struct Case {
    const char* name;
    std::string text;
    int width;
    BOOL numeric;
    std::string shown;
  } cases[] = {
      {"fits", "12345", 30, TRUE, "12345"},
      {"empty", "", 0, TRUE, ""},
      {"wide enough for the sample", "1234567", 24, TRUE, "1234567"},
      {"narrower than the sample", "1234567", 23, TRUE, "..."},
      {"total keeps its paren", "(123456)", 28, TRUE, "(..."},
      {"total too narrow for (...", "(123456)", 20, TRUE, "..."},
      {"total wide enough for (9...", "(123456)", 30, TRUE, "(123456)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ba_table::FitCellText(c.text, c.width, c.numeric, measure), c.shown) << c.name;
}

TEST(TickBATableRulesTest, ValueCellColours) {
  struct Case {
    const char* name;
    int field, value;
    BOOL valid;
    int text, back;
    BOOL limit;
  } cases[] = {
      {"above the reference", 18, 5100, TRUE, 28, 20, FALSE},
      {"below", 28, 4900, TRUE, 29, 20, FALSE},
      {"equal", 19, 5000, TRUE, 27, 20, FALSE},
      // The limit up wins over the reference when both are the price.
      {"limit up", 17, 5500, TRUE, 347, 31, TRUE},
      {"limit down", 27, 4500, TRUE, 348, 33, TRUE},
      {"invalid price", 17, kBaNone, FALSE, 27, 20, FALSE},
      {"bid count", 40, 12, TRUE, 28, 20, FALSE},
      {"missing bid count", 41, kBaNone, TRUE, 27, 20, FALSE},
      {"ask average", 118, 3, TRUE, 29, 20, FALSE},
      {"positive difference", 115, 4, TRUE, 28, 20, FALSE},
      {"negative difference", 116, -4, TRUE, 29, 20, FALSE},
      {"zero difference keeps the text colour", 311, 0, TRUE, 21, 20, FALSE},
      {"missing difference", 120, kBaNone, TRUE, 27, 20, FALSE},
      {"a volume", 22, 1000, TRUE, 27, 20, FALSE},
  };
  for (const Case& c : cases) {
    const ba_table::CellColours got =
        ba_table::ValueCellColours(c.field, c.value, c.valid, 5000, 5500, 4500);
    EXPECT_EQ(got.text, c.text) << c.name;
    EXPECT_EQ(got.back, c.back) << c.name;
    EXPECT_EQ(got.limit, c.limit) << c.name;
  }
  // A limit-up price that is also the reference price keeps the limit's colours.
  const ba_table::CellColours both = ba_table::ValueCellColours(17, 5500, TRUE, 5500, 5500, 4500);
  EXPECT_EQ(both.text, 347);
  EXPECT_EQ(both.back, 31);
  EXPECT_EQ(ba_table::ListPriceColours(5500, 5500, 5500, 4500).back, 31);
  EXPECT_EQ(ba_table::ValueCellColours(18, 5100, TRUE, 0, 5500, 4500).text, 27);
  EXPECT_EQ(ba_table::ListPriceColours(0, 5000, 5500, 4500).text, 27);
  EXPECT_EQ(ba_table::ListPriceColours(5500, 5000, 5500, 4500).back, 31);
  EXPECT_EQ(ba_table::ListPriceColours(4950, 5000, 5500, 4500).text, 29);
}

TEST(TickBATableRulesTest, WideLayoutBars) {
  struct Case {
    const char* name;
    std::vector<int> four;
    int width;
    int bar, gap;
    BOOL wide;
  } cases[] = {
      // Bars of three times the wider price column, at least 50.
      {"room for the bars", {40, 20, 20, 40}, 400, 60, 43, TRUE},
      {"bars shrink but stay at 50", {40, 20, 20, 40}, 270, 52, 5, TRUE},
      {"bars below 50: narrow", {40, 20, 20, 40}, 250, 42, 5, FALSE},
      {"minimum bars", {30, 10, 10, 30}, 400, 50, 63, TRUE},
  };
  for (const Case& c : cases) {
    int wide[6];
    ba_table::SetWideColumns(c.four.data(), wide);
    int gap = 5;
    ba_table::FitWideColumns(wide, 0, c.width, &gap);
    EXPECT_EQ(wide[1], c.bar) << c.name;
    EXPECT_EQ(wide[4], c.bar) << c.name;
    EXPECT_EQ(gap, c.gap) << c.name;
    EXPECT_EQ(ba_table::UseWideLayout(wide, 100), c.wide) << c.name;
  }
  int none[6] = {10, 60, 10, 10, 60, 10};
  EXPECT_FALSE(ba_table::UseWideLayout(none, 0));
}

TEST(TickBATableRulesTest, ListRowsAndScrollPositions) {
  int first = -1, last = -1;
  // Fits: header and every row.
  EXPECT_TRUE(ba_table::ListRowRange(4, 10, 0, 0, 0, &first, &last));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 4);
  // Scrolled to 3 of 20 with 8 rows: the header at row 3, rows 4 onward below it.
  EXPECT_TRUE(ba_table::ListRowRange(20, 8, 3, 19, 8, &first, &last));
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 11);
  // A scrolling list without its range yet draws nothing.
  EXPECT_FALSE(ba_table::ListRowRange(20, 8, 0, 0, 0, &first, &last));

  struct Case {
    const char* name;
    int reason, oldPos, oldPage;
    BOOL oldEmpty;
    int visible, total, pos;
  } cases[] = {
      {"new data starts at the top", 1, 7, 5, FALSE, 5, 20, 0},
      {"size change too", 4, 7, 5, FALSE, 5, 20, 0},
      {"font change keeps the place", 2, 7, 5, FALSE, 5, 20, 7},
      {"font change past the end pulls back", 2, 15, 5, FALSE, 8, 20, 12},
      {"font change on an empty range", 2, 7, 5, TRUE, 8, 20, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        ba_table::ScrollPositionFor(c.reason, c.oldPos, c.oldPage, c.oldEmpty, c.visible, c.total),
        c.pos)
        << c.name;

  struct Code {
    UINT code;
    int pos, want;
  } codes[] = {{SB_LINEDOWN, 0, 1},   {SB_LINEUP, 0, 0},  {SB_PAGEDOWN, 0, 8},
               {SB_PAGEDOWN, 10, 12}, {SB_PAGEUP, 10, 2}, {SB_THUMBTRACK, 3, 9},
               {SB_ENDSCROLL, 4, 4}};
  for (const Code& c : codes)
    EXPECT_EQ(ba_table::ScrollCodePosition(c.code, c.pos, 9, 9, 0, 19, 8), c.want) << c.code;
}

TEST(TickBATableRulesTest, SeriesScalingAndAverages) {
  EXPECT_EQ(CTickBATableWnd::TickSeriesOf(1, 0), std::vector<int>{TICK_PRICE_VOLUME});
  EXPECT_EQ(CTickBATableWnd::TickSeriesOf(2, 0).size(), 6u);
  EXPECT_EQ(CTickBATableWnd::TickSeriesOf(6, 0), std::vector<int>{TICK_STATS_MARKET});
  EXPECT_TRUE(CTickBATableWnd::TickSeriesOf(7, 0).empty());
  EXPECT_TRUE(CTickBATableWnd::HasScrollableListOf(1, 0));
  EXPECT_TRUE(CTickBATableWnd::HasScrollableListOf(16, 201));
  EXPECT_FALSE(CTickBATableWnd::HasScrollableListOf(16, 1));
  EXPECT_FALSE(CTickBATableWnd::HasScrollableListOf(2, 0));
  EXPECT_EQ(CTickBATableWnd::FormatScaledAmount(123456), "12");
  EXPECT_EQ(CTickBATableWnd::FormatScaledAmount(5000), "0.50");
  EXPECT_EQ(CTickBATableWnd::FormatScaledAmount(999), "0.0999");
  EXPECT_EQ(CTickBATableWnd::FormatScaledAmount(kBaNone), "--");
  EXPECT_EQ(CTickBATableWnd::StatsAverage(0, 0), 0);
  EXPECT_EQ(CTickBATableWnd::StatsAverage(4, 10), 2);
  EXPECT_EQ(CTickBATableWnd::StatsAverage(kBaNone, 10), kBaNone);
}

class TickBATableWndTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    m_pane.m_settings.SetPageType(1);
  }
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    TickWindowTest::TearDown();
  }
  // A stock at reference 5000 with limits 5500 and 4500 and its five levels.
  void FillQuote() {
    CStockKey* key = m_pane.m_pKey.get();
    key->SetDecimalPt(2);
    const std::vector<std::pair<int, int>> fields = {
        {6, 5000},  {10, 5500}, {11, 4500}, {13, 0},    {128, 1000}, {17, 5500}, {18, 5100},
        {19, 5000}, {20, 4900}, {21, 0},    {27, 4500}, {28, 5200},  {29, 5300}, {30, 5400},
        {31, 5450}, {22, 110},  {23, 120},  {24, 130},  {25, 140},   {26, 150},  {32, 210},
        {33, 220},  {34, 230},  {35, 240},  {36, 250},  {106, 650},  {107, 1150}};
    for (const auto& [field, value] : fields) key->SetField(field, value);
  }
  // n entries per side: bids 4900, 4895, ... and asks 5000, 5005, ...
  void FillLists(int nLeft, int nRight) {
    std::vector<int32_t> values;
    for (int i = 0; i < nLeft; ++i) values.insert(values.end(), {4900 - 5 * i, 10 + i, '0'});
    for (int i = 0; i < nRight; ++i) values.insert(values.end(), {5000 + 5 * i, 20 + i, '1'});
    m_pane.m_pKey->SetTickList(TICK_PRICE_VOLUME,
                               {FIELD_LAST_PRICE, FIELD_TICK_VOLUME, FIELD_BROKER_SIDE}, values);
  }
  void Create(int cx = 220, int cy = 260) {
    m_wnd = std::make_unique<CTickBATableWnd>();
    m_wnd->SetParentPane(&m_pane);
    ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_pane, 1));
    m_wnd->OnSymbolChanged();
  }
  std::vector<win::DrawRecord> Paint() { return tick_test::PaintRecords(*m_wnd); }
  static std::vector<const win::DrawRecord*> Texts(const std::vector<win::DrawRecord>& recs,
                                                   const std::string& text) {
    std::vector<const win::DrawRecord*> out;
    for (const auto& r : recs)
      if (r.op == "DrawText" && r.text == text && (r.flags & DT_CALCRECT) == 0) out.push_back(&r);
    return out;
  }
  static const win::DrawRecord* FindText(const std::vector<win::DrawRecord>& recs,
                                         const std::string& text) {
    auto all = Texts(recs, text);
    return all.empty() ? nullptr : all.front();
  }

  std::unique_ptr<CTickBATableWnd> m_wnd;
};

// The pane's kind 7 is this window, made by class name; its first paint shows the levels.
TEST_F(TickBATableWndTest, PaneKindMakesTheWindowAndItsFirstPaintShowsTheLevels) {
  struct Kind {
    int index;
    const char* className;
  } kinds[] = {{7, "CTickBATableWnd"}};
  FillQuote();
  for (const Kind& k : kinds) {
    EXPECT_STREQ(CTickPaneWnd::GetChildClassName(k.index), k.className);
    CRuntimeClass* cls = CRuntimeClass::FromName(CTickPaneWnd::GetChildClassName(k.index));
    ASSERT_NE(cls, nullptr) << k.className;
    std::unique_ptr<CObject> object(cls->CreateObject());
    auto* child = dynamic_cast<CTickBATableWnd*>(object.get());
    ASSERT_NE(child, nullptr) << k.className;
    object.release();
    m_wnd.reset(child);
    m_wnd->SetParentPane(&m_pane);
    ASSERT_TRUE(m_wnd->CreateChild(&m_pane, k.index - 1));
    m_wnd->MoveWindow(CRect(0, 0, 220, 200), FALSE);
    m_wnd->OnActivate(TRUE);
    const auto recs = Paint();
    EXPECT_NE(FindText(recs, win::LoadStringText(39007)), nullptr) << k.className;
    EXPECT_NE(FindText(recs, "51.00"), nullptr) << k.className;
    EXPECT_NE(FindText(recs, "55.00"), nullptr) << k.className;
  }
}

TEST_F(TickBATableWndTest, LevelsAndListsWithTheirColours) {
  FillQuote();
  FillLists(3, 2);
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(m_wnd->GetLeftList().GetCount(), 3);
  EXPECT_EQ(m_wnd->GetRightList().GetCount(), 2);
  EXPECT_EQ(m_wnd->GetLeftListTotal(), 10 + 11 + 12);
  EXPECT_EQ(m_wnd->GetRightListTotal(), 20 + 21);
  const auto recs = Paint();
  struct Cell {
    std::string text;
    int slot;
  } cells[] = {{"55.00", 347}, {"45.00", 348}, {"51.00", 28},
               {"49.00", 29},  {"52.00", 28},  {"--", 27}};
  for (const Cell& c : cells) {
    const win::DrawRecord* r = FindText(recs, c.text);
    ASSERT_NE(r, nullptr) << c.text;
    EXPECT_EQ(r->colour, Slot(c.slot)) << c.text;
  }
  // The lists: the bids highest first under their label, the asks lowest first; the price of the
  // reference shows twice (its level and its list entry) in the flat colour.
  const win::DrawRecord* bidLabel = FindText(recs, win::LoadStringText(39282));
  ASSERT_NE(bidLabel, nullptr);
  const win::DrawRecord* second = FindText(recs, "48.95");
  const win::DrawRecord* third = FindText(recs, "48.90");
  const win::DrawRecord* ask2 = FindText(recs, "50.05");
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  ASSERT_NE(ask2, nullptr);
  EXPECT_GT(second->rc.top, bidLabel->rc.top);
  EXPECT_LT(second->rc.top, third->rc.top);
  EXPECT_EQ(ask2->rc.top, second->rc.top);
  EXPECT_EQ(Texts(recs, "50.00").size(), 2u);
  for (const auto* r : Texts(recs, "50.00")) EXPECT_EQ(r->colour, Slot(27));
  // The list totals in parentheses.
  EXPECT_NE(FindText(recs, "(33)"), nullptr);
  EXPECT_NE(FindText(recs, "(41)"), nullptr);
  EXPECT_FALSE(m_wnd->IsScrollBarActive());
}

// The header totals are the widest texts of the outer columns: each column is as wide as its
// parenthesised total, the parentheses counted once.
TEST_F(TickBATableWndTest, HeaderTotalsWidenTheirColumnsByTheirParensOnce) {
  FillQuote();
  m_pane.m_pKey->SetField(106, 123456789);
  m_pane.m_pKey->SetField(107, 987654321);
  FillLists(3, 2);
  ASSERT_NO_FATAL_FAILURE(Create(600, 260));
  Paint();
  CClientDC dc(m_wnd.get());
  for (const auto& [field, column] : {std::pair<int, int>{106, 0}, {107, 3}}) {
    std::string shown;
    m_wnd->GetValueText(field, FALSE, FALSE, FALSE, 0, &shown);
    ASSERT_EQ(shown.front(), '(') << field;
    EXPECT_EQ(m_wnd->GetColumnWidths()[column], m_wnd->CalcTextWidth(&dc, 1, shown, FALSE))
        << field;
  }
}

// Levels of one price are not merged; a reload with a shorter list leaves none of the old ones.
TEST_F(TickBATableWndTest, EqualPricesStayApartAndARebuildStartsAfresh) {
  FillQuote();
  m_pane.m_pKey->SetTickList(TICK_PRICE_VOLUME,
                             {FIELD_LAST_PRICE, FIELD_TICK_VOLUME, FIELD_BROKER_SIDE},
                             {5000, 4, '1', 4900, 7, '0', 5000, 6, '1', 4800, 2, '0'});
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_EQ(m_wnd->GetRightList().GetCount(), 2);
  EXPECT_EQ(m_wnd->GetRightList().GetAt(0).GetPrice(), 5000);
  EXPECT_EQ(m_wnd->GetRightList().GetAt(1).GetPrice(), 5000);
  EXPECT_EQ(m_wnd->GetRightListTotal(), 10);
  EXPECT_EQ(m_wnd->GetLeftList().GetAt(0).GetPrice(), 4800);
  EXPECT_EQ(m_wnd->GetLeftList().GetAt(1).GetPrice(), 4900);
  m_pane.m_pKey->SetTickList(TICK_PRICE_VOLUME,
                             {FIELD_LAST_PRICE, FIELD_TICK_VOLUME, FIELD_BROKER_SIDE},
                             {4950, 3, '0'});
  ASSERT_TRUE(m_wnd->BuildPriceVolumeLists());
  EXPECT_EQ(m_wnd->GetLeftList().GetCount(), 1);
  EXPECT_EQ(m_wnd->GetRightList().GetCount(), 0);
  EXPECT_EQ(m_wnd->GetLeftListTotal(), 3);
  EXPECT_EQ(m_wnd->GetRightListTotal(), 0);
}

// Only side-0 entries: the right half stays blank and the scroll total follows the left list.
TEST_F(TickBATableWndTest, OneSidedListAndMissingVolumes) {
  FillQuote();
  m_pane.m_pKey->SetTickList(TICK_PRICE_VOLUME,
                             {FIELD_LAST_PRICE, FIELD_TICK_VOLUME, FIELD_BROKER_SIDE},
                             {4900, 10, '0', 4950, kBaNone, '0', 4800, 5, '0', 5100, 3, '2'});
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_EQ(m_wnd->GetLeftList().GetCount(), 2);
  EXPECT_EQ(m_wnd->GetRightList().GetCount(), 0);
  EXPECT_EQ(m_wnd->GetLeftListTotal(), 15);
  EXPECT_EQ(m_wnd->GetListVolume(1, 0), 10);  // the highest price first
  EXPECT_EQ(m_wnd->GetListVolume(2, 0), 5);
  EXPECT_EQ(m_wnd->GetListVolume(1, 1), 0);
}

TEST_F(TickBATableWndTest, LongListScrollsByKeysAndNoticesRebuildIt) {
  FillQuote();
  FillLists(40, 30);
  ASSERT_NO_FATAL_FAILURE(Create(220, 260));
  ASSERT_TRUE(m_wnd->IsScrollBarActive());
  CFlatScrollbar* bar = m_wnd->GetScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsWindowVisible());
  EXPECT_EQ(bar->GetScrollPos(), 0);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  bar->GetScrollInfo(&si, SIF_ALL);
  EXPECT_EQ(si.nMax, 39);
  const int page = static_cast<int>(si.nPage);
  ASSERT_GT(page, 0);
  // PgUp at the top changes nothing and draws nothing.
  auto recs = [&] {
    win::CDrawRecorder rec;
    rec.Listen(&m_wnd->GetSurface());
    m_wnd->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
    rec.StopListening();
    return rec.Records();
  }();
  EXPECT_EQ(bar->GetScrollPos(), 0);
  EXPECT_TRUE(Texts(recs, win::LoadStringText(39282)).empty());
  m_wnd->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(bar->GetScrollPos(), page);
  m_wnd->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(bar->GetScrollPos(), page + 1);
  m_wnd->SendMessage(WM_KEYDOWN, VK_UP, 0);
  m_wnd->SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(bar->GetScrollPos(), page - 1);
  // Scrolled to p: list row p + 1 (bid 49.00 - 5p) leads the rows under the header.
  const int p = bar->GetScrollPos();
  const auto shown = Paint();
  char first[16];
  std::snprintf(first, sizeof first, "%.2f", (4900 - 5 * p) / 100.0);
  EXPECT_NE(FindText(shown, first), nullptr) << first;
  EXPECT_EQ(FindText(shown, "48.95"), nullptr);

  // A list notice for the symbol rebuilds it (and returns to the top); one for another symbol
  // or another list does nothing.
  FillLists(2, 2);
  NotifyTickListChange other{};
  std::strncpy(other.szID, "2317.TW", sizeof other.szID - 1);
  other.nTickIndex = TICK_PRICE_VOLUME;
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, &other, FALSE);
  EXPECT_EQ(m_wnd->GetLeftList().GetCount(), 40);
  NotifyTickListChange mine = other;
  std::strncpy(mine.szID, "2330.TW", sizeof mine.szID - 1);
  mine.nTickIndex = TICK_TRADES;
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, &mine, TRUE);
  EXPECT_EQ(m_wnd->GetLeftList().GetCount(), 40);
  // A list notice names the symbol exactly: another spelling of it is not this symbol's.
  NotifyTickListChange spelled = mine;
  std::strncpy(spelled.szID, "2330.tw", sizeof spelled.szID - 1);
  spelled.nTickIndex = TICK_PRICE_VOLUME;
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, &spelled, TRUE);
  EXPECT_EQ(m_wnd->GetLeftList().GetCount(), 40);
  mine.nTickIndex = TICK_PRICE_VOLUME;
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, &mine, TRUE);
  EXPECT_EQ(m_wnd->GetLeftList().GetCount(), 2);
  EXPECT_FALSE(m_wnd->IsScrollBarActive());
  EXPECT_FALSE(bar->IsWindowVisible());
  // While the page defers updates the pane is told to repaint later.
  m_pane.m_nSplit = 1;
  m_pane.m_nState = 0;
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, &mine, TRUE);
  EXPECT_EQ(m_pane.m_nState, 1);
  m_pane.m_nSplit = 0;
}

// The limit-up price sits on its background slot on screen: pixels of slot 31 behind it.
TEST_F(TickBATableWndTest, LimitUpPriceOnItsBackgroundInTheImage) {
  FillQuote();
  ASSERT_NO_FATAL_FAILURE(Create());
  const auto recs = Paint();
  const win::DrawRecord* upper = FindText(recs, "55.00");
  ASSERT_NE(upper, nullptr);
  // The cell holds only the limit colours: the background slot 31 and the text slot 347.
  auto count = [&](COLORREF colour) {
    int n = 0;
    for (int x = upper->rc.left; x < upper->rc.right; ++x)
      for (int y = upper->rc.top; y < upper->rc.bottom; ++y)
        if (m_wnd->GetSurface().GetPixel(x, y) == colour) ++n;
    return n;
  };
  const int area = upper->rc.Width() * upper->rc.Height();
  const int limitBack = count(Slot(31));
  EXPECT_GT(limitBack, area / 3);
  EXPECT_EQ(limitBack + (Slot(347) == Slot(31) ? 0 : count(Slot(347))), area);
  std::vector<COLORREF> before;
  for (int x = upper->rc.left; x < upper->rc.right; ++x)
    for (int y = upper->rc.top; y < upper->rc.bottom; ++y)
      before.push_back(m_wnd->GetSurface().GetPixel(x, y));
  // A price off the limit: where the limit background was, the window's background shows.
  m_pane.m_pKey->SetField(FIELD_UPPER_LIMIT, 6000);
  Paint();
  int swapped = 0;
  size_t i = 0;
  for (int x = upper->rc.left; x < upper->rc.right; ++x)
    for (int y = upper->rc.top; y < upper->rc.bottom; ++y, ++i)
      if (before[i] == Slot(31) && m_wnd->GetSurface().GetPixel(x, y) == Slot(20)) ++swapped;
  EXPECT_EQ(swapped, limitBack);
}

TEST_F(TickBATableWndTest, OtherSymbolTypesAndAvailability) {
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_TRUE(m_wnd->IsAvailable());
  m_pane.m_pKey->SetSymbolType(7);
  auto drawn = [](const std::vector<win::DrawRecord>& recs, const std::string& text) {
    return std::any_of(recs.begin(), recs.end(), [&](const auto& r) { return r.text == text; });
  };
  auto recs = Paint();
  EXPECT_TRUE(drawn(recs, win::LoadStringText(39112) + win::LoadStringText(39057)));
  // The dealer boards and the queue are drawn, never the not-available text.
  m_pane.m_pKey->SetSymbolType(12);
  recs = Paint();
  EXPECT_FALSE(drawn(recs, win::LoadStringText(43695)));
  EXPECT_TRUE(drawn(recs, win::LoadStringText(39011)));
  // Extended attribute 8 at one or no level keeps the table from the pane; no attribute, or a
  // text that is no number, does not.
  for (const auto& [text, offered] :
       {std::pair<const char*, bool>{"V1=1", false}, {"V1=0", false}, {"V1=3", true},
        {"V1=x", true}, {"", true}}) {
    m_pane.m_pKey->SetExtAttrText(8, text);
    EXPECT_EQ(m_wnd->IsAvailable() != FALSE, offered) << text;
  }
  m_pane.m_bHasKey = FALSE;
  EXPECT_FALSE(m_wnd->IsAvailable());
  recs = Paint();
  EXPECT_EQ(
      std::count_if(recs.begin(), recs.end(), [](const auto& r) { return r.op == "DrawText"; }), 0);
}

// Type 26 shows the four-column statistics on screen but the notice when painted into a DC;
// index-like types 6, 8 and 9 carry a fifth column.
TEST_F(TickBATableWndTest, StatisticsOnScreenAndIntoADC) {
  ASSERT_NO_FATAL_FAILURE(Create(300, 300));
  auto drawn = [](const std::vector<win::DrawRecord>& recs, const std::string& text) {
    return std::any_of(recs.begin(), recs.end(), [&](const auto& r) { return r.text == text; });
  };
  const std::string notice = win::LoadStringText(39112) + win::LoadStringText(39057);
  const std::string averages = win::LoadStringText(40026);
  const std::string fifth = win::LoadStringText(40054);
  m_pane.m_pKey->SetSymbolType(26);
  auto recs = Paint();
  EXPECT_TRUE(drawn(recs, averages));
  EXPECT_FALSE(drawn(recs, fifth));
  EXPECT_FALSE(drawn(recs, notice));
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 300, 300));
  m_wnd->FillBackground(&dc, 1);
  EXPECT_TRUE(drawn(rec.Records(), notice));
  EXPECT_FALSE(drawn(rec.Records(), averages));
  m_pane.m_pKey->SetSymbolType(6);
  recs = Paint();
  EXPECT_TRUE(drawn(recs, fifth));
  EXPECT_TRUE(drawn(recs, win::LoadStringText(39015)));
}

// Futures statistics: source 1 reads list 33 (list 2 while it is empty), NoUpDown takes the limit
// parts off the order fields but not the trades, and the averages of zeros are 0.
TEST_F(TickBATableWndTest, OrderStatisticsBySourceAndNoUpDown) {
  CStockKey* key = m_pane.m_pKey.get();
  key->SetSymbolType(2);
  const std::vector<int> fields = {40, 41, 42, 43, 97, 98, 351, 352, 353, 354};
  key->SetTickList(TICK_STATS_MARKET, fields, {9, 90, 8, 80, 7, 70, 1, 10, 2, 20});
  ASSERT_NO_FATAL_FAILURE(Create(300, 300));
  std::string text;
  EXPECT_EQ(m_wnd->GetStatsValue(40, &text, FALSE), 9);
  key->SetTickList(TICK_STATS_ALL, fields,
                   {10, 100, 6, 60, 5, 50, 1, 10, 2, 20, 30, 300, 20, 200, 15, 150, 3, 30, 4, 40});
  EXPECT_EQ(m_wnd->GetStatsValue(40, &text, FALSE), 30);
  EXPECT_EQ(m_wnd->GetStatsValue(40, &text, TRUE), 10);
  EXPECT_EQ(m_wnd->GetStatsValue(115, &text, FALSE), 10);
  EXPECT_EQ(m_wnd->GetStatsValue(117, &text, FALSE), 10);
  m_wnd->SendMessage(WM_COMMAND, CTickBATableWnd::kFirstSourceId + 2, 0);
  EXPECT_EQ(m_wnd->GetStatsSource(), 3);
  EXPECT_EQ(m_pane.m_settings.GetBAMarket(), 3);
  EXPECT_EQ(m_wnd->GetStatsValue(40, &text, FALSE), kBaNone);
  EXPECT_EQ(text, "--");
  m_wnd->SendMessage(WM_COMMAND, CTickBATableWnd::kFirstSourceId, 0);
  m_pane.m_settings.SetNoUpDown(1);
  m_wnd->OnSymbolChanged();
  EXPECT_TRUE(m_wnd->GetNoUpDown());
  EXPECT_EQ(m_wnd->GetStatsValue(40, &text, FALSE), 27);
  EXPECT_EQ(m_wnd->GetStatsValue(43, &text, FALSE), 160);
  EXPECT_EQ(m_wnd->GetStatsValue(97, &text, FALSE), 15);
  EXPECT_EQ(m_wnd->GetStatsValue(98, &text, FALSE), 150);
  key->SetTickList(TICK_STATS_ALL, fields, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(m_wnd->GetStatsValue(119, &text, FALSE), 0);
  // Source 4: block 1 is "--" while either part is empty.
  m_wnd->SendMessage(WM_COMMAND, CTickBATableWnd::kFirstSourceId + 3, 0);
  key->SetTickList(TICK_STATS_ETF, fields, {1, 10, 1, 10, 1, 10, 0, 0, 0, 0});
  EXPECT_EQ(m_wnd->GetDualStatsValue(40, &text, 1), kBaNone);
  key->SetTickList(TICK_STATS_WARRANT, fields, {2, 20, 2, 20, 2, 20, 0, 0, 0, 0});
  EXPECT_EQ(m_wnd->GetDualStatsValue(40, &text, 1), 3);
  // The table shows its source's title and the rows of source 4.
  const auto recs = Paint();
  EXPECT_NE(FindText(recs, win::LoadStringText(63556)), nullptr);
  EXPECT_NE(FindText(recs, win::LoadStringText(63557)), nullptr);
  m_pane.m_settings.SetNoUpDown(0);
}

// Sources 1 and 2 show two blocks (the second labelled 40441 ...), source 3 one; however narrow
// the window, the radio pair keeps off the 134 pixels of the source buttons.
TEST_F(TickBATableWndTest, StatisticsBlocksBySourceAndTheRadiosBesideTheButtons) {
  CStockKey* key = m_pane.m_pKey.get();
  key->SetSymbolType(2);
  key->SetTickList(TICK_STATS_ALL, {40, 41, 42, 43, 97, 98}, {9, 90, 8, 80, 7, 70});
  ASSERT_NO_FATAL_FAILURE(Create(300, 400));
  const std::string secondBlock = win::LoadStringText(40441);
  for (const auto& [source, blocks] : {std::pair<int, bool>{1, true}, {2, true}, {3, false}}) {
    m_wnd->SendMessage(WM_COMMAND, CTickBATableWnd::kFirstSourceId + source - 1, 0);
    EXPECT_EQ(FindText(Paint(), secondBlock) != nullptr, blocks) << source;
  }
  for (int width : {300, 150, 60}) {
    m_wnd->MoveWindow(0, 0, width, 400);
    for (int id : {CTickBATableWnd::kNoUpDownId, CTickBATableWnd::kUpDownId}) {
      CWnd* radio = m_wnd->GetDlgItem(static_cast<int>(id));
      ASSERT_NE(radio, nullptr);
      CRect rc;
      radio->GetWindowRect(&rc);
      m_wnd->ScreenToClient(&rc);
      EXPECT_GE(rc.left, 1 + 134) << width << " " << id;
    }
  }
}

// The match statistics window: a future's volumes and the trades of each part of the market,
// field 97 in units of 10000 (sources 1 to 3 and the blocks of source 4 alike); a stock shows
// the notice on screen and the table of "--" when printed.
TEST_F(TickBATableWndTest, MatchStatisticsTableAndNotice) {
  CStockKey* key = m_pane.m_pKey.get();
  key->SetSymbolType(2);
  key->SetField(FIELD_TOTAL_VOLUME, 0);
  key->SetField(FIELD_ETF_VOLUME, 300);
  const std::vector<int> fields = {FIELD_TRADES, FIELD_TRADE_VOL};
  key->SetTickList(TICK_STATS_ALL, fields, {999, 10});
  key->SetTickList(TICK_STATS_FUNDS, fields, {123456, 20});
  key->SetTickList(TICK_STATS_STOCKS, fields, {5000, 30});
  key->SetTickList(TICK_STATS_ETF, fields, {2000, 40});
  key->SetTickList(TICK_STATS_WARRANT, fields, {3000, 50});
  auto match = std::make_unique<CTickMatchStatisticsWnd>();
  match->SetParentPane(&m_pane);
  ASSERT_TRUE(
      match->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_pane, 2));
  match->OnSymbolChanged();
  struct Cell {
    UINT column;
    int row;
    const char* text;
  } cells[] = {
      {CTickMatchStatisticsWnd::kTradesColumn, 1, "0.0999"},
      {CTickMatchStatisticsWnd::kTradesColumn, 2, "12"},
      {CTickMatchStatisticsWnd::kTradesColumn, 3, "0.50"},
      {CTickMatchStatisticsWnd::kTradesColumn, 4, "0.50"},
      {CTickMatchStatisticsWnd::kTradesColumn, 5, "0.20"},
      {CTickMatchStatisticsWnd::kTradeVolColumn, 3, "30"},
      {CTickMatchStatisticsWnd::kTradeVolColumn, 4, "90"},
      {CTickMatchStatisticsWnd::kVolumeColumn, 1, "0"},
      // Row 4 is the sum of rows 5 and 6: "--" while either is missing.
      {CTickMatchStatisticsWnd::kVolumeColumn, 4, "--"},
      {CTickMatchStatisticsWnd::kVolumeColumn, 6, "--"},
  };
  std::string text;
  for (const Cell& c : cells) {
    match->GetMatchValue(c.column, c.row, &text);
    EXPECT_EQ(text, c.text) << c.column << " row " << c.row;
  }
  // Rows 5 and 6 do not widen the volume column (row 4 stays "--" while field 350 is missing).
  {
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
    const int narrow = match->MeasureMatchColumn(&dc, CTickMatchStatisticsWnd::kVolumeColumn);
    key->SetField(FIELD_ETF_VOLUME, 2000000000);
    EXPECT_EQ(match->MeasureMatchColumn(&dc, CTickMatchStatisticsWnd::kVolumeColumn), narrow);
    key->SetField(FIELD_STOCKS_VOLUME, 2000000000);
    EXPECT_GT(match->MeasureMatchColumn(&dc, CTickMatchStatisticsWnd::kVolumeColumn), narrow);
    key->SetField(FIELD_STOCKS_VOLUME, FIELD_NO_VALUE);
    key->SetField(FIELD_ETF_VOLUME, 300);
  }
  // The bid/ask table itself keeps its own texts of field 97.
  m_wnd = std::make_unique<CTickBATableWnd>();
  m_wnd->SetParentPane(&m_pane);
  EXPECT_EQ(m_wnd->GetDualStatsValue(FIELD_TRADES, &text, 1), 5000);
  EXPECT_EQ(text, "5000");
  m_wnd.reset();
  auto drawn = [](const std::vector<win::DrawRecord>& recs, const std::string& t) {
    return std::any_of(recs.begin(), recs.end(),
                       [&](const auto& r) { return r.op == "DrawText" && r.text == t; });
  };
  auto recs = tick_test::PaintRecords(*match);
  EXPECT_TRUE(drawn(recs, win::LoadStringText(63558)));
  EXPECT_TRUE(drawn(recs, "12"));
  EXPECT_FALSE(drawn(recs, win::LoadStringText(63563)));
  key->SetSymbolType(1);
  recs = tick_test::PaintRecords(*match);
  EXPECT_TRUE(drawn(recs, win::LoadStringText(63563)));
  EXPECT_FALSE(drawn(recs, win::LoadStringText(63550)));
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
  match->FillBackground(&dc, 1);
  EXPECT_TRUE(drawn(rec.Records(), win::LoadStringText(63550)));
  EXPECT_TRUE(drawn(rec.Records(), "--"));
  EXPECT_FALSE(drawn(rec.Records(), win::LoadStringText(63563)));
  match->DestroyWindow();
}

}  // namespace
