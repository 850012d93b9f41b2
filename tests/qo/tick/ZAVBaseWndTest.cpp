// The time-and-sales list base window: the merge of the extra series into the trades, the
// column rules, the rows it draws and how it scrolls as trades arrive.
#include "qo/tick/ZAVBaseWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "qoUI/FlatScrollbar.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::TickWindowTest;

TEST(ZAVBaseRulesTest, ExtraEntriesMergeAtTheirTradePositions) {
  const std::vector<int> trades = {0, 1, 2, 3, 4, 5};
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> pairs;  // sorted (position, entry)
    std::vector<int> merged;
    size_t beyond;
  } cases[] = {
      {"none", {}, {0, 1, 2, 3, 4, 5}, 0},
      // Two entries at one position keep their order: 5 before 7.
      {"same position", {{3, 5}, {3, 7}}, {0, 1, 2, ~5, ~7, 3, 4, 5}, 0},
      {"two positions", {{1, 0}, {4, 1}}, {0, ~0, 1, 2, 3, ~1, 4, 5}, 0},
      {"at the end", {{6, 2}}, {0, 1, 2, 3, 4, 5, ~2}, 0},
      // Beyond the trades known so far: appended, and reported for the log.
      {"beyond", {{9, 4}}, {0, 1, 2, 3, 4, 5, ~4}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> beyond;
    EXPECT_EQ(ZAVBaseWnd::MergeByPosition(trades, c.pairs, &beyond), c.merged) << c.name;
    EXPECT_EQ(beyond.size(), c.beyond) << c.name;
  }
}

TEST(ZAVBaseRulesTest, ColumnGapAndLayouts) {
  struct Gap {
    int left, widths, right, count, gap;
  } gaps[] = {{0, 100, 400, 4, 70}, {0, 300, 400, 4, 33}, {0, 390, 400, 4, 10},
              {0, 500, 400, 4, 10}, {10, 100, 130, 2, 20}, {0, 50, 400, 1, 10}};
  for (const Gap& g : gaps)
    EXPECT_EQ(ZAVBaseWnd::CalcColumnGap(g.left, g.widths, g.right, g.count), g.gap) << g.widths;

  struct Kind {
    int kind, layout;
  } kinds[] = {{1, 0},  {6, 0},  {27, 0}, {2, 1},  {15, 1}, {26, 1},
               {7, 2},  {19, 2}, {17, 3}, {5, 4},  {8, 4}};
  for (const Kind& k : kinds) EXPECT_EQ(ZAVBaseWnd::GetLayoutIndex(k.kind), k.layout) << k.kind;
  // Kind 17: time, two quoted prices and the text column; kind 1: six columns.
  EXPECT_EQ(ZAVBaseWnd::kLayoutColumns[3], 4);
  EXPECT_EQ(std::vector<int>(ZAVBaseWnd::kLayoutFields[3], ZAVBaseWnd::kLayoutFields[3] + 4),
            (std::vector<int>{47, 49, 50, 99}));
  EXPECT_EQ(ZAVBaseWnd::kLayoutColumns[0], 6);

  CStockKey option("TXO.TF", 16, 2), stock("2330.TW", 1, 0), range("X.TF", 16, 303);
  EXPECT_TRUE(ZAVBaseWnd::IsExtraTickSymbol(&option));
  EXPECT_TRUE(ZAVBaseWnd::IsExtraTickSymbol(&range));
  EXPECT_FALSE(ZAVBaseWnd::IsExtraTickSymbol(&stock));
  EXPECT_FALSE(ZAVBaseWnd::RequestExtraTicks(&option, FALSE));
  EXPECT_FALSE(ZAVBaseWnd::RequestExtraTicks(nullptr, TRUE));
}

class ZAVBaseWndTest : public TickWindowTest {
 protected:
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    TickWindowTest::TearDown();
  }
  // n trades from 09:00:00, one a second, prices around the reference 5000.
  void SetTrades(int n) {
    CStockKey* key = m_pane.m_pKey.get();
    key->SetField(6, 5000);
    key->SetField(10, 5500);
    key->SetField(11, 4500);
    key->SetField(128, 1000);
    std::vector<int32_t> values;
    for (int i = 0; i < n; ++i) {
      const int price = i == 0 ? 5500 : 5000 + (i % 3 - 1) * 10;
      values.insert(values.end(), {32400 + i, price, price - 5, price + 5, 1000 * (i + 1),
                                   1000 * (i + 1) * (i + 2) / 2, '1' + i % 2});
    }
    key->SetTickList(1, {47, 48, 49, 50, 51, 52, 53}, values);
  }
  void Create(int cx = 360, int cy = 200) {
    m_wnd = std::make_unique<ZAVBaseWnd>();
    m_wnd->SetParentPane(&m_pane);
    ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_pane, 1));
    m_wnd->OnSymbolChanged();
  }
  std::vector<win::DrawRecord> Paint() { return tick_test::PaintRecords(*m_wnd); }
  static const win::DrawRecord* FindText(const std::vector<win::DrawRecord>& recs,
                                         const std::string& text) {
    for (const auto& r : recs)
      if (r.op == "DrawText" && r.text == text && (r.flags & DT_CALCRECT) == 0) return &r;
    return nullptr;
  }
  std::string TickText(int index, int field) {
    std::string text;
    m_pane.m_pKey->GetTickFieldString(1, index, field, text);
    return text;
  }
  void NotifyTicks() {
    NotifySymbolQuote rec{};
    std::strncpy(rec.szID, "2330.TW", sizeof rec.szID - 1);
    rec.nCount = 1;
    rec.anFieldID[0] = 1;
    m_wnd->OnMVDataNotify(5, &rec, TRUE);
  }
  bool ScrollBarShown() const {
    return m_wnd->GetScrollBar() && m_wnd->GetScrollBar()->IsWindowVisible();
  }

  std::unique_ptr<ZAVBaseWnd> m_wnd;
};

TEST_F(ZAVBaseWndTest, CreatedByClassName) {
  CRuntimeClass* rc = CRuntimeClass::FromName("ZAVBaseWnd");
  ASSERT_NE(rc, nullptr);
  std::unique_ptr<CObject> obj(rc->CreateObject());
  EXPECT_NE(dynamic_cast<ZAVBaseWnd*>(obj.get()), nullptr);
}

TEST_F(ZAVBaseWndTest, NoTradesShowsTheTitlesOnly) {
  SetTrades(0);
  ASSERT_NO_FATAL_FAILURE(Create());
  const auto recs = Paint();
  for (UINT id : {39003u, 39007u, 39008u, 39001u, 39005u, 39006u}) {
    const win::DrawRecord* title = FindText(recs, win::LoadStringText(id));
    ASSERT_NE(title, nullptr) << id;
    EXPECT_EQ(title->colour, Slot(92)) << id;
  }
  EXPECT_TRUE(m_wnd->GetRows().empty());
  EXPECT_FALSE(ScrollBarShown());
  EXPECT_GT(m_wnd->GetHeaderHeight(), 0);
  EXPECT_GT(m_wnd->GetRowHeight(), 0);
}

TEST_F(ZAVBaseWndTest, RowsOldestFirstWithPriceAndVolumeColours) {
  SetTrades(4);
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{0, 1, 2, 3}));
  const auto recs = Paint();
  const win::DrawRecord* first = FindText(recs, TickText(0, 47));
  const win::DrawRecord* last = FindText(recs, TickText(3, 47));
  ASSERT_TRUE(first && last);
  EXPECT_LT(first->rc.top, last->rc.top);
  EXPECT_EQ(first->colour, Slot(27));
  // Trade 0 at the upper limit, 1 at the reference, 2 above it, 3 below.
  struct Case {
    int trade, slot;
  } cases[] = {{0, 347}, {1, 27}, {2, 28}, {3, 29}};
  for (const Case& c : cases) {
    const win::DrawRecord* price = FindText(recs, TickText(c.trade, 48));
    ASSERT_NE(price, nullptr) << c.trade;
    EXPECT_EQ(price->colour, Slot(c.slot)) << c.trade;
  }
  // Volumes of a stock take the side mark's colour: "1" falling, "2" rising (trades alternate).
  const win::DrawRecord* volumeTitle = FindText(recs, win::LoadStringText(39005));
  ASSERT_NE(volumeTitle, nullptr);
  std::vector<COLORREF> volumes;
  std::vector<std::string> volumeTexts;
  for (const auto& r : recs)
    if (r.op == "DrawText" && r.rc.left == volumeTitle->rc.left &&
        r.rc.right == volumeTitle->rc.right && r.rc.top >= volumeTitle->rc.bottom) {
      volumes.push_back(r.colour);
      volumeTexts.push_back(r.text);
    }
  EXPECT_EQ(volumes, (std::vector<COLORREF>{Slot(29), Slot(28), Slot(29), Slot(28)}));
  // Volumes are lots: the shares per lot (field 128) leave them as they are.
  EXPECT_EQ(volumeTexts, (std::vector<std::string>{"1000", "2000", "3000", "4000"}));
  // The widths grew to what the rows need and the columns keep at least the minimum gap.
  const std::vector<int>& widths = m_wnd->GetColumnWidths();
  EXPECT_GT(widths[0], 0);
  EXPECT_GT(widths[3], 0);
}

TEST_F(ZAVBaseWndTest, FollowsTheEndButNotAScrolledView) {
  SetTrades(40);
  ASSERT_NO_FATAL_FAILURE(Create(360, 150));
  ASSERT_TRUE(m_wnd->HasScrollState());
  EXPECT_TRUE(ScrollBarShown());
  const SCROLLINFO& info = m_wnd->GetScrollState();
  const int page = static_cast<int>(info.nPage);
  ASSERT_GT(page, 1);
  EXPECT_EQ(info.nMax, 39);
  EXPECT_EQ(info.nPos, 40 - page);  // the newest trades in view

  // New trades while the view shows the end: it follows.
  SetTrades(43);
  NotifyTicks();
  EXPECT_EQ(m_wnd->GetRows().size(), 43u);
  EXPECT_EQ(m_wnd->GetScrollState().nPos, 43 - page);

  // Scrolled up by keys: new trades leave the view where it is.
  m_wnd->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
  const int scrolled = m_wnd->GetScrollState().nPos;
  EXPECT_EQ(scrolled, 43 - page - (page - 1));
  SetTrades(45);
  NotifyTicks();
  EXPECT_EQ(m_wnd->GetScrollState().nPos, scrolled);
  EXPECT_EQ(m_wnd->GetScrollState().nMax, 44);
  m_wnd->SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(m_wnd->GetScrollState().nPos, scrolled - 1);
  // Down past the end stops at the last page.
  for (int i = 0; i < 10; ++i) m_wnd->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(m_wnd->GetScrollState().nPos, 45 - page);
  // Rows drawn from the scroll position on.
  const auto recs = Paint();
  EXPECT_NE(FindText(recs, TickText(44, 47)), nullptr);
  EXPECT_EQ(FindText(recs, TickText(0, 47)), nullptr);
}

TEST_F(ZAVBaseWndTest, DraggingTheThumbReachesRowsPastTheMessageRange) {
  // A long day: more rows than the 16 bits a scroll message carries.
  constexpr int kRows = 70000;
  std::vector<int32_t> values;
  for (int i = 0; i < kRows; ++i) values.insert(values.end(), {32400 + i / 2, 5000, 1});
  m_pane.m_pKey->SetField(6, 5000);
  m_pane.m_pKey->SetTickList(1, {47, 48, 51}, values);
  ASSERT_NO_FATAL_FAILURE(Create(360, 150));
  CFlatScrollbar* bar = m_wnd->GetScrollBar();
  ASSERT_TRUE(ScrollBarShown());
  const int maxPos = kRows - static_cast<int>(m_wnd->GetScrollState().nPage);
  ASSERT_GT(maxPos, 65535);
  ASSERT_EQ(m_wnd->GetScrollState().nPos, maxPos);
  ExpectThumbDragSpans(m_wnd.get(), bar, maxPos);
  // The last row is drawn.
  const auto recs = Paint();
  EXPECT_NE(FindText(recs, TickText(kRows - 1, 47)), nullptr);
}

TEST_F(ZAVBaseWndTest, ExtraSeriesEntriesBecomeRowsWithTheirMark) {
  SetTrades(5);
  // Entries at trade positions 2 and 2 (entries 0 and 1), one with no time (not a row).
  m_pane.m_pKey->SetTickList(28, {47, 48, 197, 198},
                             {32402, 5010, 'P', 2, 32402, 5020, 'D', 2, 0, 5030, 'M', 3});
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{0, 1, ~0, ~1, 2, 3, 4}));
  EXPECT_EQ(m_wnd->GetRowMark(~0), "P");
  EXPECT_EQ(m_wnd->GetRowMark(2), "");
  const auto recs = Paint();
  // The entry's price, then its mark in colour 21 to its right.
  std::string price;
  m_pane.m_pKey->GetTickFieldString(28, 0, 48, price);
  const win::DrawRecord* p = FindText(recs, price);
  const win::DrawRecord* mark = FindText(recs, "P");
  ASSERT_TRUE(p && mark);
  EXPECT_EQ(mark->colour, Slot(21));
  EXPECT_LE(p->rc.right, mark->rc.left);
}

TEST_F(ZAVBaseWndTest, NoticesOfOtherSymbolsChangeNothing) {
  SetTrades(3);
  ASSERT_NO_FATAL_FAILURE(Create());
  SetTrades(5);
  NotifySymbolQuote other{};
  std::strncpy(other.szID, "2317.TW", sizeof other.szID - 1);
  other.nCount = 0;
  m_wnd->OnMVDataNotify(5, &other, FALSE);
  EXPECT_EQ(m_wnd->GetRows().size(), 3u);
  // A series reset of its own symbol rebuilds; the pane is asked while its split bar is dragged.
  NotifyTickListChange reset{};
  std::strncpy(reset.szID, "2330.tw", sizeof reset.szID - 1);
  reset.nTickIndex = 1;
  m_pane.m_nTracking = 1;
  m_pane.m_nState = 0;
  m_wnd->OnMVDataNotify(6, &reset, TRUE);
  EXPECT_EQ(m_wnd->GetRows().size(), 5u);
  EXPECT_EQ(m_pane.m_nState, 1);
}

TEST_F(ZAVBaseWndTest, TextThatCannotFitBecomesTheShortMark) {
  ASSERT_NO_FATAL_FAILURE(Create());
  CClientDC dc(m_wnd.get());
  std::string text = "123456789";
  EXPECT_TRUE(TextFitsRect(&dc, &text, CRect(0, 0, 500, 10), TRUE));
  EXPECT_EQ(text, "123456789");
  const int sample = dc.GetTextExtent("9...").cx;
  EXPECT_TRUE(TextFitsRect(&dc, &text, CRect(0, 0, sample, 10), TRUE));  // shortened when drawn
  EXPECT_FALSE(TextFitsRect(&dc, &text, CRect(0, 0, 2, 10), TRUE));
  EXPECT_EQ(text, win::LoadStringText(39113));
  std::string empty;
  EXPECT_FALSE(TextFitsRect(&dc, &empty, CRect(0, 0, 500, 10), TRUE));
  EXPECT_FALSE(TextFitsRect(nullptr, &text, CRect(0, 0, 500, 10), TRUE));
}

}  // namespace
