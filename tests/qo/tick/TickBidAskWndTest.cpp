// The Hong Kong five-level ladder and its queue base window in a test pane: the queue read from
// the key's broker-queue records (garbled records left out), the row texts with broker names,
// the scroll rules as a table, the bar shown only when rows are hidden, and what a paint draws.
#include "qo/tick/TickBidAskWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

// The ladder has five rows, so the last first row is 5 minus the visible count: with 3 visible,
// paging down from 0 reaches 3 and is cut to 2. Page up is cut at 0 (1 - 3 gives 0), but line up
// and thumb positions come back unclamped, as -1 and 7, so a caller has to check the range itself.
// Other codes return the current first row.
TEST(TickBidAskScrollTest, ScrollTargets) {
  struct Case {
    const char* name;
    UINT code, pos;
    int first, visible, target;
  } cases[] = {
      {"line down from 1 with 3 rows", SB_LINEDOWN, 0, 1, 3, 2},
      {"line down from 2 stays at 2", SB_LINEDOWN, 0, 2, 3, 2},
      {"line down from 0 with 2 rows", SB_LINEDOWN, 0, 0, 2, 1},
      {"line up from 0 goes below 0", SB_LINEUP, 0, 0, 3, -1},
      {"page up from 1 with 3 rows", SB_PAGEUP, 0, 1, 3, 0},
      {"page down from 0 with 2 rows", SB_PAGEDOWN, 0, 0, 2, 2},
      {"page down from 0 with 3 rows", SB_PAGEDOWN, 0, 0, 3, 2},
      {"thumb 7 (ignored by the window)", SB_THUMBPOSITION, 7, 1, 3, 7},
      {"thumb 1", SB_THUMBPOSITION, 1, 0, 3, 1},
      {"other code", SB_ENDSCROLL, 0, 1, 3, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTickBidAskWnd::ScrollTarget(c.code, c.pos, c.first, c.visible), c.target) << c.name;
}

// The broker table is set through a static call on CStockKey and outlives the key, so it is
// emptied on destruction to keep names out of later tests.
class BrokerInfoScope {
 public:
  ~BrokerInfoScope() { CStockKey::SetInfoRecords(INFO_HK_BROKERS, {}); }
};

class TickBidAskWndTest : public tick_test::TickWindowTest {
 protected:
  void TearDown() override {
    // The window is a child of the fixture's pane, so it goes before the base class tears down.
    // The checks cover a test that stopped before a window existed.
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    tick_test::TickWindowTest::TearDown();
  }
  CStockKey& Key() { return *m_pane.m_pKey; }
  // Type 16 and exchange 7 both matter: type 1 gets no rebuild on notices and exchange 1 gives an
  // empty queue. With two decimals, the bid of 1990 is drawn as 19.90.
  void MakeHKStock() {
    Key().SetID("0700.HK");
    Key().SetReadID("0700.HK");
    Key().SetSymbolType(16);
    Key().SetSubType(201);
    Key().SetExchID(7);
    Key().SetDecimalPt(2);
    Key().SetField(FIELD_REF_PRICE, 2000);
    Key().SetField(FIELD_BID_PRICE1, 1990);
    Key().SetField(FIELD_ASK_PRICE1, 2010);
  }
  struct Entry {
    int side, level, count, broker;
  };
  // Flattens the entries into one row-major list, four values per record, in the same order as the
  // field list below. Changing one order without the other would mix up the columns.
  void FillQueue(const std::vector<Entry>& entries) {
    std::vector<int32_t> values;
    for (const Entry& e : entries) values.insert(values.end(), {e.side, e.level, e.count, e.broker});
    Key().SetTickList(TICK_HK_BROKER_QUEUE,
                      {FIELD_BROKER_SIDE, FIELD_QUEUE_LEVEL, FIELD_QUEUE_COUNT, FIELD_QUEUE_BROKER},
                      values);
  }
  // OnSymbolChanged reads the queue, so records and broker names have to be set before this call.
  // A failed ASSERT leaves only this helper, hence the ASSERT_NO_FATAL_FAILURE around its calls.
  void Create(int cx, int cy) {
    m_wnd = std::make_unique<CTickBidAskWnd>();
    m_wnd->SetParentPane(&m_pane);
    ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_pane, 1));
    m_wnd->OnSymbolChanged();
  }
  int RowHeight() const { return m_wnd->m_bidRows[0].Height(); }

  BrokerInfoScope m_info;
  std::unique_ptr<CTickBidAskWnd> m_wnd;
};

TEST_F(TickBidAskWndTest, QueueFromTheKeysRecordsWithNames) {
  MakeHKStock();
  // The second range has no name, so broker 4021 gets a number but a blank name, while 12 and 55
  // fall in the first range.
  CStockKey::SetInfoRecords(INFO_HK_BROKERS, {{"0001", "0099", "甲經紀"}, {"4000", "4999"}});
  FillQueue({{'0', 0, 8, 12},
             {'0', 0, 8, 4021},
             {'x', 0, 8, 13},  // garbled side: left out
             {'0', 1, 3, FIELD_NO_VALUE},
             {'0', 2, 2, 55},
             {'1', 0, 15, 50},
             {'1', -4, 15, 51}});  // garbled level: left out
  ASSERT_NO_FATAL_FAILURE(Create(300, 200));
  const CHKQueueData& q = m_wnd->GetQueue();
  EXPECT_EQ(q.GetLevelCount(0), 3);
  EXPECT_EQ(q.GetLevelCount(1), 1);
  // The arguments are level, side (0 bid, 1 ask) and position in the level: 4021 is the second
  // broker at bid level 0.
  EXPECT_EQ(q.GetBrokerId(0, 0, 1), 4021);
  EXPECT_EQ(q.GetBrokerId(2, 0, 0), 55);
  EXPECT_EQ(q.GetBrokerId(0, 1, 0), 50);
  EXPECT_EQ(q.GetOrderCount(0, 0), 8);
  EXPECT_EQ(q.GetOrderCount(1, 0), 3);
  EXPECT_EQ(q.GetOrderCount(0, 1), 15);
  EXPECT_EQ(q.GetLevel(0, 0)->m_nPrice, 1990);
  // Level 1 has 3 orders but no broker value, so it counts 0 brokers here. The maximum is taken
  // per level over both sides: 2 against 1 at level 0.
  EXPECT_EQ(m_wnd->m_bidLevelCounts, (std::vector<UINT>{2, 0, 1}));
  EXPECT_EQ(m_wnd->m_askLevelCounts, (std::vector<UINT>{1}));
  EXPECT_EQ(m_wnd->m_levelMaxCounts, (std::vector<UINT>{2, 0, 1}));
  // Ids are padded to four digits. A "-1s" or "-2s" row precedes each level after the first, and a
  // level without brokers still takes one blank row.
  EXPECT_EQ(m_wnd->m_bidRowNumbers,
            (std::vector<std::string>{"0012", "4021", "-1s", "", "-2s", "0055"}));
  EXPECT_EQ(m_wnd->m_bidRowNames,
            (std::vector<std::string>{"甲經紀", "", "-1s", "", "-2s", "甲經紀"}));
  EXPECT_EQ(m_wnd->m_askRowNumbers, (std::vector<std::string>{"0050"}));

  // Another exchange: no levels and no rows.
  Key().SetExchID(1);
  // The broker records are still in the key; the exchange alone empties the queue.
  m_wnd->OnSymbolChanged();
  EXPECT_EQ(m_wnd->GetQueue().GetLevelCount(0), 0);
  EXPECT_TRUE(m_wnd->m_bidRowNumbers.empty());
}

TEST_F(TickBidAskWndTest, NoticesRebuildOnlyForHongKongStocks) {
  MakeHKStock();
  Key().SetSymbolType(1);
  ASSERT_NO_FATAL_FAILURE(Create(300, 200));
  m_wnd->OnMVDataNotify(MVS_Sunrise, nullptr, TRUE);
  EXPECT_EQ(m_wnd->m_rowsChanged, 0);
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, nullptr, TRUE);
  EXPECT_EQ(m_wnd->m_rowsChanged, 0);
  Key().SetSymbolType(16);
  // Filled after Create, so these records can reach the queue only through a notice. It must be a
  // tick list change with the last argument TRUE.
  FillQueue({{'0', 0, 8, 12}});
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, nullptr, FALSE);
  EXPECT_EQ(m_wnd->m_rowsChanged, 0);
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, nullptr, TRUE);
  EXPECT_EQ(m_wnd->m_rowsChanged, 1);
  EXPECT_EQ(m_wnd->GetQueue().GetLevelCount(0), 1);
}

TEST_F(TickBidAskWndTest, ScrollBarOnlyWhenRowsAreHidden) {
  MakeHKStock();
  FillQueue({{'0', 0, 8, 12}, {'1', 0, 15, 50}});
  ASSERT_NO_FATAL_FAILURE(Create(300, 400));
  EXPECT_EQ(m_wnd->m_visibleRows, 5);
  // The bar may not have been created yet, so a null pointer also counts as hidden.
  EXPECT_FALSE(m_wnd->m_pScrollBar && m_wnd->m_pScrollBar->IsWindowVisible());
  EXPECT_EQ(m_wnd->m_askRows[0].right, m_wnd->m_askPrice.right);
  const int h = RowHeight();
  ASSERT_GT(h, 0);
  // Room for three rows below the best prices.
  m_wnd->MoveWindow(0, 0, 300, m_wnd->m_bidPrice.bottom + 3 * h + h / 2);
  EXPECT_EQ(m_wnd->m_visibleRows, 3);
  ASSERT_TRUE(m_wnd->m_pScrollBar);
  EXPECT_TRUE(m_wnd->m_pScrollBar->IsWindowVisible());
  // The bar takes 16 pixels from the right of the ask rows.
  EXPECT_EQ(m_wnd->m_askRows[0].right, m_wnd->m_askPrice.right - 16);
  m_wnd->m_firstRow = 1;
  m_wnd->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(m_wnd->m_firstRow, 2);
  m_wnd->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(m_wnd->m_firstRow, 2);
  // The target of 7 lies beyond the last first row, 5 - 3 = 2, and is dropped rather than clamped.
  m_wnd->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7), 0);
  EXPECT_EQ(m_wnd->m_firstRow, 2);
  m_wnd->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(m_wnd->m_firstRow, 0);
  // Room again: the bar hides and the first row returns to 0.
  m_wnd->m_firstRow = 1;
  m_wnd->MoveWindow(0, 0, 300, 400);
  // The bar is hidden, not destroyed, so the pointer stays valid.
  EXPECT_FALSE(m_wnd->m_pScrollBar->IsWindowVisible());
  EXPECT_EQ(m_wnd->m_firstRow, 0);
}

TEST_F(TickBidAskWndTest, PaintShowsLabelsPricesValuesAndCounts) {
  MakeHKStock();
  Key().SetField(FIELD_BID_VOLUME1, 12000);
  FillQueue({{'0', 0, 8, 12}, {'1', 0, 15, 50}});
  ASSERT_NO_FATAL_FAILURE(Create(300, 400));
  const auto texts = tick_test::DrawnTexts(tick_test::PaintRecords(*m_wnd));
  auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  // An empty label could match any blank text drawn, and the checks below would prove nothing.
  ASSERT_FALSE(win::LoadStringText(CTickBidAskWnd::kBidLabel).empty());
  EXPECT_TRUE(has(win::LoadStringText(CTickBidAskWnd::kBidLabel)));
  EXPECT_TRUE(has(win::LoadStringText(CTickBidAskWnd::kAskLabel)));
  EXPECT_TRUE(has("19.90"));
  EXPECT_TRUE(has("20.10"));
  // The count is padded to three characters and drawn with the closing parenthesis, apart from the
  // opening one.
  EXPECT_TRUE(has("  8)"));
  EXPECT_TRUE(has(" 15)"));
  EXPECT_TRUE(has("--"));  // levels without a value
  EXPECT_TRUE(has("("));

  // Without a symbol only the labels (and the frame) are drawn.
  m_pane.m_bHasKey = false;
  const auto bare = tick_test::DrawnTexts(tick_test::PaintRecords(*m_wnd));
  // Exactly the two labels: even the "--" placeholders are gone, although the pane still holds its
  // key object.
  EXPECT_EQ(bare.size(), 2u);
}

}  // namespace
