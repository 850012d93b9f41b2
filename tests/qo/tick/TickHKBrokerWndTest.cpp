// The Hong Kong broker-queue module in a test pane: how grid columns span the rows, the scroll
// rules, the two layouts (numbers and names, spread rows in the side colours), tips for broker
// cells only, and the layout commands.
#include "qo/tick/TickHKBrokerWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/ToolTips.h"

namespace {

TEST(TickHKBrokerRulesTest, ColumnSpansAndScrolling) {
  struct Span {
    int m, rows, cols;
    BOOL grid;
    int span;
  } spans[] = {
      {25, 10, 4, TRUE, 10},  // columns show 0-9, 10-19, 20-24
      {50, 10, 4, TRUE, 20},  // scroll range 0 to 19
      {40, 10, 4, TRUE, 10},
      {3, 10, 4, TRUE, 3},
      {50, 10, 2, FALSE, 50},
      {7, 0, 0, TRUE, 7},
  };
  for (const Span& s : spans)
    EXPECT_EQ(CTickHKBrokerWnd::ColumnSpan(s.m, s.rows, s.cols, s.grid), s.span)
        << s.m << " rows " << s.rows << "x" << s.cols;
  struct Scroll {
    UINT code;
    int track, pos, target;
  } scrolls[] = {{SB_LINEUP, 0, 0, 0},      {SB_LINEDOWN, 0, 0, 1},  {SB_LINEDOWN, 0, 10, 10},
                 {SB_PAGEDOWN, 0, 0, 9},     {SB_PAGEUP, 0, 5, 0},    {SB_THUMBTRACK, 7, 0, 7},
                 {SB_THUMBPOSITION, 30, 0, 10}, {SB_ENDSCROLL, 0, 4, 4}};
  for (const Scroll& s : scrolls)  // range 0 .. 19, page 10
    EXPECT_EQ(CTickHKBrokerWnd::ScrollTarget(s.code, s.track, s.pos, 0, 19, 10), s.target)
        << s.code << " from " << s.pos;
  EXPECT_TRUE(CTickHKBrokerWnd::IsSpreadText("-1s", 0));
  EXPECT_FALSE(CTickHKBrokerWnd::IsSpreadText("-1s", 1));
  EXPECT_TRUE(CTickHKBrokerWnd::IsSpreadText("+2s", 1));
  EXPECT_FALSE(CTickHKBrokerWnd::IsSpreadText("Alpha", 0));
}

class BrokerNamesScope {
 public:
  ~BrokerNamesScope() { CStockKey::SetInfoRecords(INFO_HK_BROKERS, {}); }
};

class TickHKBrokerWndTest : public tick_test::TickWindowTest {
 protected:
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    tick_test::TickWindowTest::TearDown();
  }
  CStockKey& Key() { return *m_pane.m_pKey; }
  void MakeQueue(int nBidBrokers) {
    Key().SetID("0700.HK");
    Key().SetReadID("0700.HK");
    Key().SetSymbolType(16);
    Key().SetSubType(201);
    Key().SetExchID(7);
    Key().SetDecimalPt(2);
    Key().SetField(FIELD_BID_PRICE1, 1990);
    Key().SetField(FIELD_ASK_PRICE1, 2010);
    CStockKey::SetInfoRecords(INFO_HK_BROKERS, {{"0001", "0099", "甲經紀"}});
    std::vector<int32_t> values;
    // Bid level 0 with the brokers, level 1 with one; one ask level with one broker.
    for (int i = 0; i < nBidBrokers; ++i) values.insert(values.end(), {'0', 0, 9, 10 + i});
    values.insert(values.end(), {'0', 1, 2, 4321});
    values.insert(values.end(), {'1', 0, 4, 50});
    Key().SetTickList(TICK_HK_BROKER_QUEUE,
                      {FIELD_BROKER_SIDE, FIELD_QUEUE_LEVEL, FIELD_QUEUE_COUNT, FIELD_QUEUE_BROKER},
                      values);
  }
  void Create(int cx, int cy) {
    m_wnd = std::make_unique<CTickHKBrokerWnd>();
    m_wnd->SetParentPane(&m_pane);
    ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_pane, 1));
    m_wnd->OnSymbolChanged();
  }
  std::vector<win::DrawRecord> Paint() { return tick_test::PaintRecords(*m_wnd); }
  static const win::DrawRecord* Find(const std::vector<win::DrawRecord>& recs,
                                     const std::string& text) {
    for (const auto& r : recs)
      if (r.op == "DrawText" && r.text == text && (r.flags & DT_CALCRECT) == 0) return &r;
    return nullptr;
  }
  COLORREF Slot(int n) { return GetSchemeColor(m_wnd->GetScheme(), n); }

  BrokerNamesScope m_names;
  std::unique_ptr<CTickHKBrokerWnd> m_wnd;
};

TEST_F(TickHKBrokerWndTest, ListLayoutShowsNumbersNamesAndSpreadRows) {
  MakeQueue(2);
  ASSERT_NO_FATAL_FAILURE(Create(400, 300));
  EXPECT_EQ(m_wnd->m_nLayout, CTickHKBrokerWnd::kListLayout);
  EXPECT_EQ(m_wnd->m_bidRowNumbers, (std::vector<std::string>{"0010", "0011", "-1s", "4321"}));
  const auto recs = Paint();
  ASSERT_FALSE(win::LoadStringText(CTickHKBrokerWnd::kBidHeader).empty());
  EXPECT_NE(Find(recs, win::LoadStringText(CTickHKBrokerWnd::kBidHeader)), nullptr);
  EXPECT_NE(Find(recs, win::LoadStringText(CTickHKBrokerWnd::kAskHeader)), nullptr);
  const win::DrawRecord* number = Find(recs, "0010");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->colour, Slot(21));
  const win::DrawRecord* name = Find(recs, "甲經紀");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->rc.top, number->rc.top);
  EXPECT_GT(name->rc.left, number->rc.left);
  const win::DrawRecord* spread = Find(recs, "-1s");
  ASSERT_NE(spread, nullptr);
  EXPECT_EQ(spread->colour, Slot(365));
  EXPECT_NE(Find(recs, "0050"), nullptr);
  EXPECT_FALSE(m_wnd->m_scrollBar->IsWindowVisible());
}

TEST_F(TickHKBrokerWndTest, GridLayoutColumnsTipsAndScrollBar) {
  MakeQueue(24);  // 24 + spread + 1 = 26 bid rows
  ASSERT_NO_FATAL_FAILURE(Create(400, 400));
  m_wnd->SendMessage(WM_COMMAND, CTickHKBrokerWnd::kCmdGrid, 0);
  EXPECT_EQ(m_wnd->m_nLayout, CTickHKBrokerWnd::kGridLayout);
  EXPECT_TRUE(m_wnd->IsToolTipsEnabled());  // the hit tests below are asked only then
  ASSERT_EQ(m_wnd->m_nRows, 10);
  ASSERT_GE(m_wnd->m_nCols, 3);
  const auto recs = Paint();
  // Column 1 starts with row 10: broker 0020.
  const win::DrawRecord* first = Find(recs, "0010");
  const win::DrawRecord* second = Find(recs, "0020");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->rc.top, second->rc.top);
  EXPECT_GT(second->rc.left, first->rc.left);
  // Tips: broker cells carry their names, spread cells none.
  ASSERT_FALSE(m_wnd->m_arrTipCells.empty());
  const BrokerTipCell tip = m_wnd->m_arrTipCells.front();
  EXPECT_EQ(tip.nBroker, 10);
  EXPECT_EQ(m_wnd->TipText(tip.nCell), "甲經紀");
  EXPECT_EQ(m_wnd->OnToolHitTest(tip.rc.CenterPoint(), nullptr), tip.nCell);
  // A long name is cut at a whole character (three bytes each here): 26 of them fit.
  std::string longName;
  for (int i = 0; i < 30; ++i) longName += "經";
  m_wnd->m_arrTipCells.push_back(BrokerTipCell{CRect(), 999, 0, 1, longName});
  EXPECT_EQ(m_wnd->TipText(999), longName.substr(0, 26 * 3));
  m_wnd->m_arrTipCells.pop_back();
  auto spread = std::find_if(m_wnd->m_arrTipCells.begin(), m_wnd->m_arrTipCells.end(),
                             [](const BrokerTipCell& c) { return c.strName == "-1s"; });
  ASSERT_NE(spread, m_wnd->m_arrTipCells.end());
  EXPECT_EQ(m_wnd->TipText(spread->nCell), "");
  const bool fits = m_wnd->m_nRows * m_wnd->m_nCols >= 26;
  EXPECT_EQ(m_wnd->m_scrollBar->IsWindowVisible() != FALSE, !fits);
  // Back to the list: 26 rows in 10 need the bar.
  m_wnd->SendMessage(WM_COMMAND, CTickHKBrokerWnd::kCmdList, 0);
  EXPECT_EQ(m_wnd->m_nCols, 2);
  EXPECT_TRUE(m_wnd->m_scrollBar->IsWindowVisible());
  // The grid's tip cells do not carry over: the list shows other texts there.
  Paint();
  EXPECT_EQ(m_wnd->OnToolHitTest(tip.rc.CenterPoint(), nullptr), -1);
  EXPECT_EQ(m_wnd->TipText(tip.nCell), "");
  m_wnd->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(m_wnd->m_nScrollPos, 1);
  m_wnd->OnSymbolChanged();
  EXPECT_EQ(m_wnd->m_nScrollPos, 0);
}

// The tip's way as a person meets it: the mouse resting on a broker's grid cell shows, after the
// delay, the broker's name; over the list at the same place nothing comes.
TEST_F(TickHKBrokerWndTest, MouseRestingOnAGridCellShowsTheBrokersName) {
  std::map<std::pair<HWND, UINT_PTR>, UINT> pending;
  win::ToolTipTimerHook hook;
  hook.set = [&pending](HWND h, UINT_PTR id, UINT ms) { pending[{h, id}] = ms; };
  hook.kill = [&pending](HWND h, UINT_PTR id) { pending.erase({h, id}); };
  win::SetToolTipTimerHook(&hook);
  struct HookScope {
    ~HookScope() { win::SetToolTipTimerHook(nullptr); }
  } scope;
  POINT before{};
  GetCursorPos(&before);
  auto restOn = [this, &pending](CPoint at) {
    m_wnd->ClientToScreen(&at);
    SetCursorPos(at.x - 1, at.y);
    SetCursorPos(at.x, at.y);
    CToolTipCtrl* tip = win::GetThreadToolTip();
    if (!tip || !pending.count({tip->m_hWnd, CToolTipCtrl::kTimerInitial})) return std::string();
    ::SendMessage(tip->m_hWnd, WM_TIMER, CToolTipCtrl::kTimerInitial, 0);
    return tip->IsTipShown() ? tip->GetShownText() : std::string();
  };

  MakeQueue(2);
  ASSERT_NO_FATAL_FAILURE(Create(400, 300));
  m_wnd->SendMessage(WM_COMMAND, CTickHKBrokerWnd::kCmdGrid, 0);
  Paint();
  ASSERT_FALSE(m_wnd->m_arrTipCells.empty());
  const CPoint cell = m_wnd->m_arrTipCells.front().rc.CenterPoint();
  EXPECT_EQ(restOn(cell), "甲經紀");
  restOn(CPoint(cell.x, 1));  // onto the header: the tip goes
  m_wnd->SendMessage(WM_COMMAND, CTickHKBrokerWnd::kCmdList, 0);
  Paint();
  EXPECT_EQ(restOn(cell), "");
  SetCursorPos(before.x, before.y);
}

// The pane's print of the module carries its layout button's picture (bitmap 9564).
TEST_F(TickHKBrokerWndTest, PrintingDrawsTheLayoutButtonsPicture) {
  MakeQueue(2);
  ASSERT_NO_FATAL_FAILURE(Create(400, 300));
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
  m_wnd->FillBackground(&dc, 1);
  const auto recs = rec.Records();
  EXPECT_NE(Find(recs, "0010"), nullptr);
  const auto pixels = std::count_if(recs.begin(), recs.end(),
                                    [](const auto& r) { return r.op == "SetPixel"; });
  EXPECT_GT(pixels, 16);
}

TEST_F(TickHKBrokerWndTest, RoomForMoreThanTenRowsSpreadsThem) {
  MakeQueue(2);
  ASSERT_NO_FATAL_FAILURE(Create(400, 1000));
  EXPECT_EQ(m_wnd->m_nRows, 10);
  EXPECT_GT(m_wnd->m_nRowGap, 0);
}

}  // namespace
