// The bid/ask detail table's dealer boards and broker queue: the rules of their cards and rows as
// tables, and the window on an emerging stock's dealer quotes, a posted-quote board and a Hong
// Kong stock's broker queue: what is built from tick lists 9 and 29, what the paint shows and how the
// lists scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/tick/TickBADealer.h"
#include "qo/tick/TickBATableWnd.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

using tick_test::TickWindowTest;

constexpr int kDlNone = FIELD_NO_VALUE;

TEST(TickBADealerRulesTest, DealerVolumesAndTheirTexts) {
  struct Case {
    const char* name;
    int lots, odd, unit;
    BOOL kept;
    double volume;
  } cases[] = {
      {"3 lots and 500 shares of 1000", 3, 500, 1000, TRUE, 3.5},
      {"whole lots", 7, 0, 1000, TRUE, 7.0},
      {"missing odd shares count as none", 2, kDlNone, 1000, TRUE, 2.0},
      {"unit 0 is left out", 3, 500, 0, FALSE, 0},
      {"missing unit is left out", 3, 500, kDlNone, FALSE, 0},
  };
  for (const Case& c : cases) {
    double v = -1;
    EXPECT_EQ(ba_dealer::DealerVolume(c.lots, c.odd, c.unit, &v), c.kept) << c.name;
    if (c.kept) {
      EXPECT_DOUBLE_EQ(v, c.volume) << c.name;
    }
  }
  struct Text {
    double volume;
    int type, sub;
    const char* text;
  } texts[] = {{3.5, 12, 0, "3.500"},
               {3.0, 12, 0, "3"},
               {3.5, 12, 602, "3"},
               {1250, 27, 0, "1250"},
               {2.5, 27, 0, "2"}};
  for (const Text& t : texts)
    EXPECT_EQ(ba_dealer::DealerVolumeText(t.volume, t.type, t.sub), t.text) << t.volume;
}

TEST(TickBADealerRulesTest, HeaderRatioTexts) {
  struct Case {
    const char* name;
    BOOL trades;
    std::vector<int> split;
    std::string ratio, a, b;
  } cases[] = {
      {"no trades leaves both empty", FALSE, {10, 20, 0, 0}, "40.00%", "", ""},
      {"a ratio", TRUE, {10, 20, 0, 0}, "40.00%", "60.00", "40.00%"},
      {"no split volume", TRUE, {0, 0, 5, 5}, "40.00%", "0.00%", "0.00%"},
      {"ratio missing", TRUE, {10, 20, 0, 0}, "--", "0.00%", "0.00%"},
  };
  for (const Case& c : cases) {
    std::string a, b;
    ba_dealer::RatioTexts(c.trades, c.split, c.ratio, &a, &b);
    EXPECT_EQ(a, c.a) << c.name;
    EXPECT_EQ(b, c.b) << c.name;
  }
}

TEST(TickBADealerRulesTest, BrokerNumbersAndNames) {
  EXPECT_EQ(ba_dealer::BrokerNumberText(12), "0012");
  EXPECT_EQ(ba_dealer::BrokerNumberText(4021), "4021");
  const std::vector<std::vector<std::string>> records = {
      {"0001", "0099", "甲經紀"}, {"0100", "0199", "乙經紀"}, {"0200"}, {"0300", "0399"}};
  struct Case {
    std::string number, name;
  } cases[] = {
      {"0012", "甲經紀"},  // both ends bound it
      {"12", "甲經紀"},    // padded to four characters before the lookup
      {"0099", "甲經紀"},  // the last number is included
      {"0100", "乙經紀"},  // and the first
      {"0250", ""},        // a record of one column bounds nothing
      {"0350", ""},        // a record without a name column names nobody
      {"5000", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ba_dealer::FindBrokerName(&records, c.number), c.name) << c.number;
  EXPECT_EQ(ba_dealer::FindBrokerName(nullptr, "0012"), "");
}

TEST(TickBADealerRulesTest, QueueRowsAndCells) {
  // Level 0 with five brokers on its longer side, level 1 with none.
  const std::vector<UINT> rows = {5, 0};
  EXPECT_EQ(ba_dealer::QueueTotalRows(rows), 9);
  struct Case {
    int row;
    BOOL found;
    int level, inLevel;
  } cases[] = {{0, TRUE, 0, 0}, {1, TRUE, 0, 1},  {6, TRUE, 0, 6},  {7, TRUE, 1, 0},
               {8, TRUE, 1, 1}, {9, FALSE, 0, 0}, {-1, FALSE, 0, 0}};
  for (const Case& c : cases) {
    int level = -1, in = -1;
    EXPECT_EQ(ba_dealer::QueueRowOf(rows, c.row, &level, &in), c.found) << c.row;
    if (c.found) {
      EXPECT_EQ(level, c.level) << c.row;
      EXPECT_EQ(in, c.inLevel) << c.row;
    }
  }
  // The middle split with 2 pixels off each part; a wide title widens the left cell; one as wide
  // as the row takes all of it.
  const CRect row(0, 0, 100, 14);
  struct Split {
    int title;
    CRect left, right;
  } splits[] = {{-1, {2, 0, 48, 14}, {52, 0, 98, 14}},
                {30, {2, 0, 48, 14}, {52, 0, 98, 14}},
                {46, {2, 0, 50, 14}, {50, 0, 98, 14}},
                {100, {0, 0, 100, 14}, {100, 0, 100, 14}}};
  for (const Split& s : splits) {
    CRect l, r;
    ba_dealer::QueueSubCells(row, s.title, &l, &r);
    EXPECT_EQ(l, s.left) << s.title;
    EXPECT_EQ(r, s.right) << s.title;
  }
  // The inside filled again: the title row keeps the top line, the last broker row the bottom.
  EXPECT_EQ(ba_dealer::QueueRowInside(CRect(0, 0, 50, 10), 0, 2), CRect(1, 1, 49, 10));
  EXPECT_EQ(ba_dealer::QueueRowInside(CRect(0, 0, 50, 10), 1, 2), CRect(1, 0, 49, 10));
  EXPECT_EQ(ba_dealer::QueueRowInside(CRect(0, 0, 50, 10), 2, 2), CRect(1, 0, 49, 9));
  EXPECT_EQ(ba_dealer::QueueRowInside(CRect(0, 0, 50, 10), 0, 0), CRect(1, 1, 49, 9));
  EXPECT_EQ(ba_dealer::BoxSlotsOf(0, 1).fill, 125);
  EXPECT_EQ(ba_dealer::BoxSlotsOf(1, 1).frame, 126);
  EXPECT_EQ(ba_dealer::BoxSlotsOf(0, 3).back, 31);
}

// Information records are program-wide: each test leaves the kinds it set empty.
class DealerInfoScope {
 public:
  DealerInfoScope() = default;
  ~DealerInfoScope() {
    for (int kind : {1, 5, INFO_HK_BROKERS}) CStockKey::SetInfoRecords(kind, {});
  }
};

TEST(TickBADealerQuoteTest, TextsByKindAndPriceColours) {
  DealerInfoScope scope;
  CStockKey key("6999.TW", 12, 0);
  key.SetDecimalPt(2);
  key.SetField(FIELD_REF_PRICE, 2000);
  key.SetField(FIELD_UPPER_LIMIT, 2200);
  key.SetField(FIELD_LOWER_LIMIT, 1800);
  CStockKey::SetInfoRecords(1, {{"9A00", "一號券商", "代一", "電話一"}, {"9B00", "只有名稱"}});
  CStockKey::SetInfoRecords(5, {{"P1", "報價甲"}, {"P2"}});

  DealerQuote q;
  q.Reset();
  q.Fill("9A00", 3.5, 2100);
  q.ResolveTexts(&key, TRUE);
  std::string t[DealerQuote::kCardTexts];
  q.GetCardTexts(t, TRUE, &key);
  EXPECT_EQ(t[0], "9A00");
  EXPECT_EQ(t[1], "代一");
  EXPECT_EQ(t[2], "電話一");
  EXPECT_EQ(t[3], "3.500");
  EXPECT_EQ(q.GetName(), "一號券商");
  // A record of fewer than four columns names nothing for kind 1.
  DealerQuote short1;
  short1.Reset();
  short1.Fill("9B00", 1, 2000);
  short1.ResolveTexts(&key, TRUE);
  EXPECT_EQ(short1.GetName(), "");

  // Kind 5: the name, else the code; the price as a price text, empty when missing.
  DealerQuote posted;
  posted.Reset();
  posted.SetKind(5);
  posted.Fill("P1", 1250, 1990);
  posted.ResolveTexts(&key, TRUE);
  posted.GetCardTexts(t, TRUE, &key);
  EXPECT_EQ(t[0], "報價甲");
  EXPECT_EQ(t[2], "19.90");
  DealerQuote bare;
  bare.Reset();
  bare.SetKind(5);
  bare.Fill("P2", 0, kDlNone);
  bare.ResolveTexts(&key, TRUE);
  bare.GetCardTexts(t, TRUE, &key);
  EXPECT_EQ(t[0], "P2");
  EXPECT_EQ(t[2], "");

  struct Colour {
    int price, text, back;
  } colours[] = {{2200, 347, 31}, {1800, 348, 33}, {2100, 28, 20},
                 {1900, 29, 20},  {2000, 27, 20},  {kDlNone, 27, 20}};
  for (const Colour& c : colours) {
    DealerQuote p;
    p.Fill("X", 1, c.price);
    int text = 0, back = 0;
    p.GetPriceColourSlots(&key, &text, &back);
    EXPECT_EQ(text, c.text) << c.price;
    EXPECT_EQ(back, c.back) << c.price;
  }
  // Without a reference above 0 the price stays in the flat colour.
  key.SetField(FIELD_REF_PRICE, 0);
  DealerQuote p;
  p.Fill("X", 1, 2100);
  int text = 0, back = 0;
  p.GetPriceColourSlots(&key, &text, &back);
  EXPECT_EQ(text, 27);
}

class TickBADealerWndTest : public TickWindowTest {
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
  CStockKey& Key() { return *m_pane.m_pKey; }
  void MakeSymbol(const char* id, int type, int sub, int exch) {
    Key().SetID(id);
    Key().SetReadID(id);
    Key().SetSymbolType(type);
    Key().SetSubType(sub);
    Key().SetExchID(exch);
    Key().SetDecimalPt(2);
    Key().SetField(FIELD_REF_PRICE, 2000);
    Key().SetField(FIELD_UPPER_LIMIT, 2200);
    Key().SetField(FIELD_LOWER_LIMIT, 1800);
  }
  struct Quote {
    const char* code;
    int side, lots, odd, price;
  };
  void FillQuotes(const std::vector<Quote>& quotes) {
    std::vector<int32_t> values;
    std::vector<std::string> codes;
    for (const Quote& q : quotes) {
      values.insert(values.end(), {q.side, q.lots, q.odd, q.price});
      codes.push_back(q.code);
    }
    Key().SetTickList(TICK_DEALER_QUOTES,
                      {FIELD_BROKER_SIDE, FIELD_BROKER_VOLUME, FIELD_ODD_VOLUME, FIELD_LAST_PRICE},
                      values);
    Key().SetTickTexts(TICK_DEALER_QUOTES, {FIELD_BROKER_CODE}, codes);
  }
  struct QueueEntry {
    int side, level, count, broker;
  };
  void FillQueue(const std::vector<QueueEntry>& entries) {
    std::vector<int32_t> values;
    for (const QueueEntry& e : entries)
      values.insert(values.end(), {e.side, e.level, e.count, e.broker});
    Key().SetTickList(TICK_HK_BROKER_QUEUE,
                      {FIELD_BROKER_SIDE, FIELD_QUEUE_LEVEL, FIELD_QUEUE_COUNT, FIELD_QUEUE_BROKER},
                      values);
  }
  void Create(int cx = 300, int cy = 240) {
    m_wnd = std::make_unique<CTickBATableWnd>();
    m_wnd->SetParentPane(&m_pane);
    ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_pane, 1));
    m_wnd->OnSymbolChanged();
  }
  std::vector<win::DrawRecord> Paint() { return tick_test::PaintRecords(*m_wnd); }
  static std::vector<const win::DrawRecord*> All(const std::vector<win::DrawRecord>& recs,
                                                 const std::string& text) {
    std::vector<const win::DrawRecord*> out;
    for (const auto& r : recs)
      if (r.op == "DrawText" && r.text == text && (r.flags & DT_CALCRECT) == 0) out.push_back(&r);
    return out;
  }
  static const win::DrawRecord* Find(const std::vector<win::DrawRecord>& recs,
                                     const std::string& text) {
    auto all = All(recs, text);
    return all.empty() ? nullptr : all.front();
  }

  DealerInfoScope m_info;
  std::unique_ptr<CTickBATableWnd> m_wnd;
};

// An emerging stock: the best quote row and the dealers' cards, bids on the left.
TEST_F(TickBADealerWndTest, EmergingStockQuotesAndTheirCards) {
  MakeSymbol("6999.TW", 12, 0, 1);
  Key().SetField(FIELD_SYMBOL_UNIT, 1000);
  Key().SetField(FIELD_BID_PRICE1, 2010);
  Key().SetField(FIELD_ASK_PRICE1, 2030);
  CStockKey::SetInfoRecords(1, {{"9A00", "一號券商", "代一", "電話一"}});
  FillQuotes({{"9A00", '0', 3, 500, 2010},
              {"9B00", '1', 2, 0, 2030},
              {"9C00", '0', 1, 250, 2000},
              {"9D00", '1', 4, 0, 2040}});
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_EQ(m_wnd->GetLeftDealerCount(), 2);
  ASSERT_EQ(m_wnd->GetRightDealerCount(), 2);
  EXPECT_DOUBLE_EQ(m_wnd->GetLeftDealer(0).GetVolume(), 3.5);
  EXPECT_EQ(m_wnd->GetRightDealer(1).GetCode(), "9D00");
  const auto recs = Paint();
  for (const char* text : {"9A00", "代一", "電話一", "3.500", "9B00", "1.250", "20.10", "20.30"})
    EXPECT_NE(Find(recs, text), nullptr) << text;
  EXPECT_NE(Find(recs, win::LoadStringText(39007)), nullptr);
  EXPECT_NE(Find(recs, win::LoadStringText(39110)), nullptr);
  // Bids in the left half, asks in the right half, one card below the other.
  const win::DrawRecord* bid = Find(recs, "9A00");
  const win::DrawRecord* ask = Find(recs, "9B00");
  const win::DrawRecord* second = Find(recs, "9C00");
  ASSERT_TRUE(bid && ask && second);
  EXPECT_LT(bid->rc.left, ask->rc.left);
  EXPECT_EQ(bid->rc.top, ask->rc.top);
  EXPECT_GT(second->rc.top, bid->rc.top);
  // Page types 4 and 5 leave the header line out.
  m_pane.m_settings.SetPageType(4);
  EXPECT_EQ(Find(Paint(), win::LoadStringText(39110)), nullptr);

  // A unit of 0 leaves every quote out; the info notice of kind 1 rebuilds them.
  Key().SetField(FIELD_SYMBOL_UNIT, 0);
  const int16_t kind = 1;
  m_wnd->OnMVDataNotify(MVS_InfoDataChange, &kind, TRUE);
  EXPECT_EQ(m_wnd->GetLeftDealerCount(), 0);
  EXPECT_EQ(m_wnd->GetRightDealerCount(), 0);
}

// More quotes than fit scroll by the keys; as many as fit keep the bar shown but disabled.
TEST_F(TickBADealerWndTest, DealerCardsScrollAndTheBarStaysInPlace) {
  MakeSymbol("6999.TW", 12, 0, 1);
  Key().SetField(FIELD_SYMBOL_UNIT, 1000);
  std::vector<Quote> many;
  static const char* const kCodes[] = {
      "D00", "D01", "D02", "D03", "D04", "D05", "D06", "D07", "D08", "D09", "D10", "D11", "D12",
      "D13", "D14", "D15", "D16", "D17", "D18", "D19", "D20", "D21", "D22", "D23", "D24"};
  // 25 bids: the side keeps its first 20.
  for (const char* code : kCodes) many.push_back({code, '0', 1, 0, 2000});
  FillQuotes(many);
  ASSERT_NO_FATAL_FAILURE(Create(300, 200));
  EXPECT_EQ(m_wnd->GetLeftDealerCount(), 20);
  ASSERT_TRUE(m_wnd->IsScrollBarActive());
  CFlatScrollbar* bar = m_wnd->GetScrollBar();
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  bar->GetScrollInfo(&si, SIF_ALL);
  EXPECT_EQ(si.nMax, 19);
  m_wnd->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(bar->GetScrollPos(), 1);
  const auto recs = Paint();
  EXPECT_EQ(Find(recs, "D00"), nullptr);
  EXPECT_NE(Find(recs, "D01"), nullptr);

  FillQuotes({{"D00", '0', 1, 0, 2000}});
  m_wnd->OnDataReload();
  EXPECT_FALSE(m_wnd->IsScrollBarActive());
  EXPECT_TRUE(bar->IsWindowVisible());
  EXPECT_FALSE(bar->IsWindowEnabled());
}

// Posted quotes: the header's totals per side and cards of name, price and volume.
TEST_F(TickBADealerWndTest, PostedQuoteBoard) {
  MakeSymbol("PQ01.TW", 27, 0, 1);
  CStockKey::SetInfoRecords(5, {{"P1", "報價甲"}, {"P2", "報價乙"}});
  FillQuotes({{"P1", '0', 1200, 0, 2200}, {"P3", '0', 300, 0, 1990}, {"P2", '1', 700, 0, 2010}});
  ASSERT_NO_FATAL_FAILURE(Create());
  double left = 0, right = 0;
  m_wnd->SumDealerVolumes(&left, &right);
  EXPECT_DOUBLE_EQ(left, 1500);
  EXPECT_DOUBLE_EQ(right, 700);
  const auto recs = Paint();
  for (const char* text : {"1500", "700", "報價甲", "報價乙", "P3", "22.00", "19.90", "1200"})
    EXPECT_NE(Find(recs, text), nullptr) << text;
  EXPECT_NE(Find(recs, win::LoadStringText(39131)), nullptr);
  EXPECT_NE(Find(recs, "/" + win::LoadStringText(39008)), nullptr);
  // The limit-up price in its own colours on its background.
  const win::DrawRecord* limit = Find(recs, "22.00");
  ASSERT_NE(limit, nullptr);
  EXPECT_EQ(limit->colour, Slot(347));
  int back = 0;
  for (int x = limit->rc.left; x < limit->rc.right; ++x)
    for (int y = limit->rc.top; y < limit->rc.bottom; ++y)
      if (m_wnd->GetSurface().GetPixel(x, y) == Slot(31)) ++back;
  EXPECT_GT(back, limit->rc.Width() * limit->rc.Height() / 4);
  EXPECT_EQ(Find(recs, "19.90")->colour, Slot(29));
}

// A Hong Kong stock's queue: rows by level, broker numbers with leading zeros and their names.
TEST_F(TickBADealerWndTest, BrokerQueueLevelsNumbersAndNames) {
  MakeSymbol("0700.HK", 16, 201, 7);
  Key().SetField(FIELD_BID_PRICE1, 1990);
  Key().SetField(FIELD_ASK_PRICE1, 2010);
  CStockKey::SetInfoRecords(INFO_HK_BROKERS,
                            {{"0001", "0099", "甲經紀"}, {"4000", "4999", "乙經紀"}});
  // Level 0: two brokers on the left, five on the right; level 1: none on the left.
  FillQueue({{'0', 0, 8, 12},
             {'0', 0, 8, 4021},
             {'1', 0, 15, 50},
             {'1', 0, 15, 51},
             {'1', 0, 15, 52},
             {'1', 0, 15, 53},
             {'1', 0, 15, 4500},
             {'0', 1, 3, kDlNone},
             {'1', 1, 6, 77}});
  ASSERT_NO_FATAL_FAILURE(Create(300, 400));
  EXPECT_EQ(m_wnd->GetQueueRows(), (std::vector<UINT>{5, 1}));
  EXPECT_EQ(m_wnd->GetLeftQueueRows(), (std::vector<UINT>{2, 0}));
  EXPECT_EQ(m_wnd->GetQueueData().LevelCount(0), 2);
  const auto recs = Paint();
  const win::DrawRecord* first = Find(recs, "0012");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->colour, Slot(21));
  EXPECT_NE(Find(recs, "4021"), nullptr);
  EXPECT_NE(Find(recs, "4500"), nullptr);
  EXPECT_NE(Find(recs, "0077"), nullptr);
  EXPECT_EQ(All(recs, "甲經紀").size(), 6u);  // 0012, 0050 to 0053 and 0077
  EXPECT_EQ(All(recs, "乙經紀").size(), 2u);
  EXPECT_EQ(All(recs, win::LoadStringText(47359)).size(), 4u);
  // Prices and counts: the side's best price, the level's count beside it.
  const win::DrawRecord* bidPrice = Find(recs, "19.90");
  ASSERT_NE(bidPrice, nullptr);
  EXPECT_EQ(bidPrice->colour, Slot(29));
  EXPECT_NE(Find(recs, "8"), nullptr);
  EXPECT_NE(Find(recs, "15"), nullptr);
  // Level 0 takes 7 rows on both halves: both level-1 price rows start on the same row, the
  // left half's last three rows of level 0 stay blank.
  const auto bids = All(recs, "19.90");
  const auto asks = All(recs, "20.10");
  ASSERT_EQ(bids.size(), 2u);
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(bids[1]->rc.top, asks[1]->rc.top);
  const int row = bids[1]->rc.top - bids[0]->rc.top;
  EXPECT_EQ(row % 7, 0);
  const win::DrawRecord* last = Find(recs, "4021");
  const int blankTop = last->rc.bottom;
  EXPECT_EQ(m_wnd->GetSurface().GetPixel(last->rc.left + 2, blankTop + row / 14), Slot(20));
}

// Scrolled past the title row, the first broker rows keep the middle split; the queue scrolls by
// rows over all levels.
TEST_F(TickBADealerWndTest, BrokerQueueScrolledPastTheTitle) {
  MakeSymbol("0700.HK", 16, 201, 7);
  Key().SetField(FIELD_BID_PRICE1, 1990);
  Key().SetField(FIELD_ASK_PRICE1, 2010);
  std::vector<QueueEntry> entries;
  for (int level = 0; level < 4; ++level)
    for (int b = 0; b < 4; ++b) {
      entries.push_back({'0', level, 10, 100 * level + b + 1});
      entries.push_back({'1', level, 10, 100 * level + b + 50});
    }
  FillQueue(entries);
  ASSERT_NO_FATAL_FAILURE(Create(300, 150));
  ASSERT_TRUE(m_wnd->IsScrollBarActive());
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  m_wnd->GetScrollBar()->GetScrollInfo(&si, SIF_ALL);
  EXPECT_EQ(si.nMax, 23);  // four levels of 4 + 2 rows
  m_wnd->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  m_wnd->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  auto recs = Paint();
  // Row 2 leads: broker 0001; no title before it in this paint.
  const win::DrawRecord* broker = Find(recs, "0001");
  ASSERT_NE(broker, nullptr);
  CRect client;
  m_wnd->GetClientRect(&client);
  // The left half's row split at its middle.
  const int right = client.right - 1 - 16;
  const int half = 1 + (right - 1) / 2;
  EXPECT_EQ(broker->rc.left, 1 + 2);
  EXPECT_EQ(broker->rc.right, 1 + (half - 1) / 2 - 2);
  // With the title in view the number's cell is as wide as the title instead.
  m_wnd->SendMessage(WM_KEYDOWN, VK_UP, 0);
  recs = Paint();
  const win::DrawRecord* title = Find(recs, win::LoadStringText(47359));
  ASSERT_NE(title, nullptr);
  const win::DrawRecord* again = Find(recs, "0001");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->rc.left, title->rc.left);
  // A notice with the symbol's queue rebuilds it from the key.
  FillQueue({{'0', 0, 1, 9}});
  NotifyTickListChange notice{};
  std::strncpy(notice.szID, "0700.HK", sizeof notice.szID - 1);
  notice.nTickIndex = TICK_HK_BROKER_QUEUE;
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, &notice, TRUE);
  EXPECT_EQ(m_wnd->GetQueueRows(), (std::vector<UINT>{1}));
  // Other exchanges have no queue.
  Key().SetExchID(1);
  EXPECT_FALSE(m_wnd->BuildBrokerQueue());
  EXPECT_TRUE(m_wnd->GetQueueRows().empty());
}

}  // namespace
