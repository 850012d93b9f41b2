// The time-and-sales list of the tick pane: the extended-price ticks merged into the trades,
// new ticks from notices with the view kept at the newest row, the row order switch, and the
// column layouts and painting rules.
#include "feed/Fields.h"
#include "qo/tick/TickTSWnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/TestMainFrameHost.h"
#include "win/Controls.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::ChildWndFixture;

TEST(TickTSRulesTest, ScrollPositionsAndVisibleRows) {
  SCROLLINFO none{};
  SCROLLINFO atEnd{sizeof(SCROLLINFO), SIF_ALL, 0, 19, 5, 15, 0};  // rows 15..19 of 20
  SCROLLINFO away{sizeof(SCROLLINFO), SIF_ALL, 0, 19, 5, 4, 0};
  SCROLLINFO top{sizeof(SCROLLINFO), SIF_ALL, 0, 19, 5, 0, 0};
  struct Case {
    const char* name;
    int reason;
    const SCROLLINFO* old;
    BOOL latestAtTop;
    int pos;  // 25 rows, 5 visible: the newest end is 20 oldest first, 0 newest first
  } cases[] = {
      {"symbol change", 1, &away, FALSE, 20},
      {"symbol change newest first", 1, &away, TRUE, 0},
      {"data, bar held nothing", 3, &none, FALSE, 20},
      {"data at the end follows", 3, &atEnd, FALSE, 20},
      {"data scrolled away stays", 3, &away, FALSE, 4},
      {"data newest first at the top stays", 3, &top, TRUE, 0},
      {"order toggled at the top", 6, &top, FALSE, 20},
      {"order toggled at the end", 6, &atEnd, TRUE, 0},
      {"order toggled elsewhere", 6, &away, TRUE, 4},
      {"unknown reason", 9, &away, FALSE, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTickTSWnd::CalcScrollPos(c.reason, *c.old, 24, 5, c.latestAtTop), c.pos) << c.name;

  // Rows drawn first to last: oldest first from the position down, newest first from the
  // newest row minus the position upwards in index.
  SCROLLINFO at3{sizeof(SCROLLINFO), SIF_ALL, 0, 9, 4, 3, 0};
  int first = 0, last = 0;
  CTickTSWnd::CalcVisibleRange(10, FALSE, TRUE, at3, &first, &last);
  EXPECT_EQ(std::make_pair(first, last), std::make_pair(3, 6));
  CTickTSWnd::CalcVisibleRange(10, TRUE, TRUE, at3, &first, &last);
  EXPECT_EQ(std::make_pair(first, last), std::make_pair(6, 3));
  CTickTSWnd::CalcVisibleRange(3, TRUE, FALSE, none, &first, &last);
  EXPECT_EQ(std::make_pair(first, last), std::make_pair(2, 0));
  CTickTSWnd::CalcVisibleRange(10, FALSE, TRUE, none, &first, &last);
  EXPECT_EQ(std::make_pair(first, last), std::make_pair(-1, -1));
  CTickTSWnd::CalcVisibleRange(0, FALSE, FALSE, none, &first, &last);
  EXPECT_EQ(std::make_pair(first, last), std::make_pair(-1, -1));
}

TEST(TickTSRulesTest, LayoutsGapsAndExtendedPriceSymbols) {
  struct Kind {
    int type, layout;
  } kinds[] = {{1, 0}, {16, 0}, {27, 0}, {2, 1}, {26, 1}, {7, 2}, {19, 2}, {17, 3}, {5, 4}, {99, 4}};
  for (const Kind& k : kinds) EXPECT_EQ(CTickTSWnd::GetLayoutIndexOf(k.type), k.layout) << k.type;
  struct Gap {
    int width, sum, count, gap;
  } gaps[] = {{400, 100, 4, 70}, {400, 301, 4, 33}, {400, 390, 4, 10}, {400, 50, 1, 0}};
  for (const Gap& g : gaps)
    EXPECT_EQ(CTickTSWnd::CalcColumnGap(g.width, g.sum, g.count), g.gap) << g.sum;

  struct Sym {
    int type, sub;
    BOOL has;
  } syms[] = {{16, 2, TRUE},  {16, 205, TRUE}, {16, 301, TRUE}, {16, 304, TRUE},
              {16, 1, FALSE}, {16, 206, FALSE}, {1, 2, FALSE}};
  for (const Sym& s : syms) {
    CStockKey key("X", s.type, s.sub);
    EXPECT_EQ(CTickTSWnd::HasExPriceTicks(&key), s.has) << s.type << "/" << s.sub;
  }
  EXPECT_FALSE(CTickTSWnd::HasExPriceTicks(nullptr));
  CStockKey option("TXO.TF", 16, 2);
  EXPECT_FALSE(CTickTSWnd::RequestExPriceTicks(&option, FALSE));
  EXPECT_TRUE(CTickTSWnd::RequestExPriceTicks(&option, TRUE));
}

class TickTSWndTest : public ChildWndFixture<CTickTSWnd> {
 protected:
  // n trades from 09:00:00, one a second, around the reference 5000 (trade 0 at the limit up).
  void SetTrades(int n) {
    Key()->SetField(6, 5000);
    Key()->SetField(10, 5500);
    Key()->SetField(11, 4500);
    Key()->SetField(128, 1);
    std::vector<int32_t> values;
    for (int i = 0; i < n; ++i) {
      const int price = i == 0 ? 5500 : 5000 + (i % 3 - 1) * 10;
      values.insert(values.end(), {32400 + i, price, price - 5, price + 5, i + 1,
                                   (i + 1) * (i + 2) / 2, '1' + i % 2});
    }
    Key()->SetTickList(1, {47, 48, 49, 50, 51, 52, 53}, values);
  }
  void Create(int cx = 360, int cy = 200) {
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->OnActivate(TRUE);
  }
  std::string TickText(int index, int field, int list = 1) {
    std::string text;
    Key()->GetTickFieldString(list, index, field, text);
    return text;
  }
  // A tick notice of the engine (type 5, or a quote notice of type 4) naming tick list `list`;
  // count 0 names none.
  void NotifyTicks(int list = 1, const char* id = "2330.TW", int type = 5) {
    NotifySymbolQuote rec{};
    std::strncpy(rec.szID, id, sizeof rec.szID - 1);
    rec.nCount = list ? 1 : 0;
    rec.anFieldID[0] = static_cast<int16_t>(list);
    m_wnd->OnMVDataNotify(type, &rec, TRUE);
  }
  bool RepaintPending() {
    CRect rc;
    return m_wnd->GetUpdateRect(&rc) && !rc.IsRectEmpty();
  }

};

TEST_F(TickTSWndTest, PaneCreatesItByClassName) {
  CRuntimeClass* rc = CRuntimeClass::FromName("CTickTSWnd");
  ASSERT_NE(rc, nullptr);
  EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd)));
  std::unique_ptr<CObject> obj(rc->CreateObject());
  EXPECT_NE(dynamic_cast<CTickTSWnd*>(obj.get()), nullptr);
}

TEST_F(TickTSWndTest, ExtendedPriceTicksMergeIntoTheTrades) {
  m_pane.m_pKey = std::make_unique<CStockKey>("TXO.TF", 16, 2);
  // Trades 0..5; trade 3 has no valid time and never becomes a row.
  Key()->SetTickList(1, {47, 48}, {32400, 100, 32401, 101, 32402, 102, 0, 103, 32404, 104, 32405, 105});
  // Tick list 28 (kind, position): two ticks at trade position 2 (in index order), one without
  // time (skipped) and one past the trades (kept at the end).
  auto ex = [](int time, int price, int kind, int position) {
    return std::vector<int32_t>{time, price, kind, position};
  };
  std::vector<int32_t> values;
  for (const auto& t : {ex(32402, 200, 'P', 2), ex(32402, 201, 'D', 2), ex(0, 202, 'M', 3),
                        ex(32406, 203, 'M', 9)})
    values.insert(values.end(), t.begin(), t.end());
  Key()->SetTickList(28, {47, 48, 197, 198}, values);
  ASSERT_NO_FATAL_FAILURE(Create());

  EXPECT_EQ(m_wnd->GetMergedTicks(), (std::vector<int>{0, 1, ~0, ~1, 2, 3, 4, 5, ~3}));
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{0, 1, ~0, ~1, 2, 4, 5, ~3}));
  EXPECT_EQ(m_wnd->GetTickValue(~1, 48), 201);
  EXPECT_EQ(m_wnd->GetTickValue(5, 48), 105);

  // Two more trades and a tick before the newest: only the new tail of the merged array grows
  // the rows, at the position counted over the ticks merged so far. A tick without a position
  // is kept at the end.
  Key()->SetTickList(1, {47, 48},
                     {32400, 100, 32401, 101, 32402, 102, 0, 103, 32404, 104, 32405, 105, 32406,
                      106, 32407, 107});
  values.insert(values.end(), {32407, 204, 'P', 7, 32408, 205, 'D', FIELD_NO_VALUE});
  Key()->SetTickList(28, {47, 48, 197, 198}, values);
  NotifyTicks(28, "TXO.TF");
  EXPECT_EQ(m_wnd->GetMergedTicks(),
            (std::vector<int>{0, 1, ~0, ~1, 2, 3, 4, 5, ~3, 6, ~4, 7, ~5}));
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{0, 1, ~0, ~1, 2, 4, 5, ~3, 6, ~4, 7, ~5}));
}

TEST_F(TickTSWndTest, OnlyTradesWithAValidTimeBecomeRows) {
  // No extended-price ticks: the merged array is the trades in order; a row needs 1..86400.
  const int32_t times[] = {1, 0, -5, 86400, 86401, FIELD_NO_VALUE, 32400};
  std::vector<int32_t> values;
  for (int32_t t : times) values.insert(values.end(), {t, 100});
  Key()->SetTickList(1, {47, 48}, values);
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(m_wnd->GetMergedTicks(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{0, 3, 6}));
}

TEST_F(TickTSWndTest, MarkTicksMarkTradesAndLabelTheirPrice) {
  m_pane.m_pKey = std::make_unique<CStockKey>("TXO.TF", 16, 2);
  Key()->SetField(6, 100);
  Key()->SetTickList(1, {47, 48}, {32400, 100, 32401, 101, 32402, 102});
  // Kinds as the engine names them: the mark texts for ticks 0 and 1, "P" for tick 2.
  struct MarkedWnd : CTickTSWnd {
    int GetTickText(int ref, int field, std::string& text, int format) override {
      if (ref < 0 && field == 197) {
        text = ~ref == 0 ? win::LoadStringText(39136) : ~ref == 1 ? win::LoadStringText(39137) : "P";
        return 0;
      }
      return CTickTSWnd::GetTickText(ref, field, text, format);
    }
  };
  Key()->SetTickList(28, {47, 48, 198}, {32401, 0, 1, 32402, 0, 2, 32402, 99, 2});
  m_wnd = std::make_unique<MarkedWnd>();
  m_wnd->SetParentPane(&m_pane);
  ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 360, 200), &m_pane, 1));
  m_wnd->OnActivate(TRUE);
  // Mark ticks mark the trade they name and become no row.
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{0, 1, ~2, 2}));
  EXPECT_TRUE(m_wnd->IsMarkATick(1));
  EXPECT_TRUE(m_wnd->IsMarkBTick(2));
  EXPECT_FALSE(m_wnd->IsMarkATick(2));
  const auto recs = Paint();
  // Labels in colour 21 right of their price: the tick's own kind, the mark texts of trades.
  struct Label {
    std::string price, label;
  } labels[] = {{TickText(2, 48, 28), "P"},
                {TickText(1, 48), win::LoadStringText(39136)},
                {TickText(2, 48), win::LoadStringText(39137)}};
  for (const Label& l : labels) {
    const win::DrawRecord* price = FindText(recs, l.price);
    const win::DrawRecord* label = FindText(recs, l.label);
    ASSERT_TRUE(price && label) << l.label;
    EXPECT_EQ(label->colour, Slot(21)) << l.label;
    EXPECT_LE(price->rc.right, label->rc.left) << l.label;
    EXPECT_EQ(price->rc.top, label->rc.top) << l.label;
  }
  // An extended-price "P" tick of sub type 2 takes volume unit 1 and price format 3.
  EXPECT_EQ(m_wnd->GetPriceFormatFlag(48, Key(), ~2), 3);
  EXPECT_EQ(m_wnd->GetPriceFormatFlag(48, Key(), 2), 0);
  // Volumes are lots already: the shares per lot (field 128) leave them as they are.
  Key()->SetField(128, 50);
  EXPECT_EQ(m_wnd->GetVolumeUnit(51, Key(), ~2), 1);
  EXPECT_EQ(m_wnd->GetVolumeUnit(51, Key(), 2), 1);
  EXPECT_EQ(m_wnd->GetVolumeUnit(51, nullptr, 2), 1);
}

TEST_F(TickTSWndTest, NewTicksExtendRowsAndKeepTheNewestRowInView) {
  SetTrades(40);
  ASSERT_NO_FATAL_FAILURE(Create(360, 150));
  const SCROLLINFO& si = m_wnd->GetScrollState();
  const int page = static_cast<int>(si.nPage);
  ASSERT_GT(page, 2);
  ASSERT_TRUE(m_wnd->GetScrollBar()->IsWindowVisible());
  EXPECT_EQ(si.nMax, 39);
  EXPECT_EQ(si.nPos, 40 - page);  // oldest first: the newest rows at the bottom

  // At the end: new ticks are appended and the view follows.
  SetTrades(43);
  NotifyTicks();
  EXPECT_EQ(m_wnd->GetRowCount(), 43);
  EXPECT_EQ(m_wnd->GetScrollState().nPos, 43 - page);
  // A notice naming no tick list still extends the list; one naming another list does not.
  SetTrades(44);
  NotifyTicks(0);
  EXPECT_EQ(m_wnd->GetRowCount(), 44);
  SetTrades(45);
  NotifyTicks(50);
  EXPECT_EQ(m_wnd->GetRowCount(), 44);
  NotifyTicks(1, "2317.TW");
  EXPECT_EQ(m_wnd->GetRowCount(), 44);
  NotifyTicks(1, "2330.tw");
  EXPECT_EQ(m_wnd->GetRowCount(), 45);

  // Scrolled away with the keys: new ticks leave the view alone and repaint nothing.
  m_wnd->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
  const int scrolled = m_wnd->GetScrollState().nPos;
  EXPECT_EQ(scrolled, 45 - page - (page - 1));
  m_wnd->UpdateWindow();
  SetTrades(47);
  NotifyTicks();
  EXPECT_EQ(m_wnd->GetRowCount(), 47);
  EXPECT_EQ(m_wnd->GetScrollState().nPos, scrolled);
  EXPECT_FALSE(RepaintPending());
  // Drawn rows start at the position.
  auto recs = Paint();
  EXPECT_NE(FindText(recs, TickText(scrolled, 47)), nullptr);
  EXPECT_EQ(FindText(recs, TickText(46, 47)), nullptr);

  // Newest first at the top: new rows appear at the top and the view stays there.
  m_pane.m_settings.SetLatestAtTop(1);
  m_wnd->OnActivate(TRUE);
  EXPECT_EQ(m_wnd->GetScrollState().nPos, 0);
  SetTrades(49);
  NotifyTicks();
  EXPECT_EQ(m_wnd->GetScrollState().nPos, 0);
  recs = Paint();
  const win::DrawRecord* newest = FindText(recs, TickText(48, 47));
  const win::DrawRecord* older = FindText(recs, TickText(47, 47));
  ASSERT_TRUE(newest && older);
  EXPECT_LT(newest->rc.top, older->rc.top);
  EXPECT_EQ(FindText(recs, TickText(48 - page, 47)), nullptr);

  // The chart's inspector tick is brought into view (newest first: as the bottom row).
  m_wnd->ScrollToTick(10);
  EXPECT_EQ(m_wnd->GetScrollState().nPos, 48 - 10 - page + 1);
}

TEST_F(TickTSWndTest, NoticesReadOnlyTheTicksAddedSinceTheLastOne) {
  // Records which ticks the window reads the time of: a notice must not reread the day.
  struct CountingWnd : CTickTSWnd {
    std::vector<int> timeReads;
    int GetTickValue(int ref, int field) override {
      if (field == 47) timeReads.push_back(ref);
      return CTickTSWnd::GetTickValue(ref, field);
    }
  };
  SetTrades(40);
  auto owned = std::make_unique<CountingWnd>();
  CountingWnd* wnd = owned.get();
  m_wnd = std::move(owned);
  m_wnd->SetParentPane(&m_pane);
  ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 360, 150), &m_pane, 1));
  m_wnd->OnActivate(TRUE);
  ASSERT_EQ(m_wnd->GetRowCount(), 40);

  wnd->timeReads.clear();
  SetTrades(43);
  NotifyTicks();
  EXPECT_EQ(wnd->timeReads, (std::vector<int>{40, 41, 42}));
  EXPECT_EQ(m_wnd->GetRows().back(), 42);

  // A quote notice (type 4) naming no list extends the list too.
  wnd->timeReads.clear();
  SetTrades(44);
  NotifyTicks(0, "2330.TW", 4);
  EXPECT_EQ(wnd->timeReads, (std::vector<int>{43}));
  EXPECT_EQ(m_wnd->GetRowCount(), 44);

  // Without new ticks a quote notice repaints only for a new valid reference price or new limits.
  struct Step {
    int field, value;
    bool repaint;
  } steps[] = {{6, 5000, false}, {6, 0, false}, {6, 5100, true}, {11, 4600, true}, {10, 5500, false}};
  for (const Step& s : steps) {
    m_wnd->UpdateWindow();
    Key()->SetField(s.field, s.value);
    NotifyTicks(50, "2330.TW", 4);
    EXPECT_EQ(RepaintPending(), s.repaint) << s.field << "=" << s.value;
  }
  EXPECT_EQ(m_wnd->GetRowCount(), 44);
}

TEST_F(TickTSWndTest, DraggingTheThumbReachesRowsPastTheMessageRange) {
  // A long day: more rows than the 16 bits a scroll message carries.
  std::vector<int32_t> values;
  for (int i = 0; i < 70000; ++i) values.insert(values.end(), {32400 + i / 2, 5000, 1});
  Key()->SetTickList(1, {47, 48, 51}, values);
  ASSERT_NO_FATAL_FAILURE(Create(360, 150));
  CFlatScrollbar* bar = m_wnd->GetScrollBar();
  const int maxPos = 70000 - static_cast<int>(m_wnd->GetScrollState().nPage);
  ASSERT_EQ(m_wnd->GetScrollState().nPos, maxPos);
  ExpectThumbDragSpans(m_wnd.get(), bar, maxPos);
}

TEST_F(TickTSWndTest, OrderButtonSwitchesTheRowOrder) {
  SetTrades(30);
  ASSERT_NO_FATAL_FAILURE(Create(360, 150));
  ASSERT_FALSE(m_wnd->IsLatestAtTop());
  CQOTwoStateBtn* button = m_wnd->GetOrderButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetDlgCtrlID(), 105000);
  EXPECT_EQ(button->GetCheck(), 1);
  const int page = static_cast<int>(m_wnd->GetScrollState().nPage);
  ASSERT_EQ(m_wnd->GetScrollState().nPos, 30 - page);

  // The click arrives by the low 16 bits of the control id.
  m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(105000 & 0xFFFF, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
  EXPECT_TRUE(m_wnd->IsLatestAtTop());
  EXPECT_EQ(m_pane.m_settings.GetLatestAtTop(), 1);
  EXPECT_EQ(button->GetCheck(), 0);
  std::string tip;
  m_wnd->GetOrderTip()->GetText(tip, button);
  EXPECT_EQ(tip, win::LoadStringText(39148));
  // From the newest end of one order to the newest end of the other: the newest row on top.
  EXPECT_EQ(m_wnd->GetScrollState().nPos, 0);
  auto recs = Paint();
  const win::DrawRecord* newest = FindText(recs, TickText(29, 47));
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->rc.top, m_wnd->GetRowsRect().top);

  m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(105000 & 0xFFFF, BN_CLICKED), 0);
  EXPECT_FALSE(m_wnd->IsLatestAtTop());
  EXPECT_EQ(m_wnd->GetScrollState().nPos, 30 - page);
  m_wnd->GetOrderTip()->GetText(tip, button);
  EXPECT_EQ(tip, win::LoadStringText(39149));
}

TEST_F(TickTSWndTest, ColumnsBySymbolTypeAndCellColours) {
  // Titles of each layout, left to right.
  struct Layout {
    int type;
    std::vector<UINT> titles;
  } layouts[] = {{1, {39003, 39007, 39008, 39001, 39005, 39006}},
                 {2, {39003, 39004, 39005, 39006}},
                 {7, {39003, 39001}},
                 {17, {39003, 39007, 39008, 39017}},
                 {8, {39003, 39007, 39008, 39005, 39006}}};
  for (const Layout& l : layouts) {
    m_pane.m_pKey = std::make_unique<CStockKey>("2330.TW", l.type, 0);
    SetTrades(3);
    ASSERT_NO_FATAL_FAILURE(Create(500, 200));
    const auto recs = Paint();
    int left = -1;
    for (UINT id : l.titles) {
      const win::DrawRecord* title = FindText(recs, win::LoadStringText(id));
      ASSERT_NE(title, nullptr) << l.type << " " << id;
      EXPECT_EQ(title->colour, Slot(92));
      EXPECT_GT(title->rc.left, left) << l.type << " " << id;
      left = title->rc.left;
    }
    m_wnd->DestroyWindow();
  }

  // Cell colours of a stock: prices by the reference and the limits, bid and ask specials.
  m_pane.m_pKey = std::make_unique<CStockKey>("2330.TW", 1, 0);
  Key()->SetField(6, 5000);
  Key()->SetField(10, 5500);
  Key()->SetField(11, 4500);
  Key()->SetField(128, 1);
  // time, price, bid, ask, volume, total, side
  Key()->SetTickList(1, {47, 48, 49, 50, 51, 52, 53},
                     {32400, 5500, 0, 999999999, 1, 1, '1',  // limit up (also above the reference)
                      32401, 4500, 4490, 4510, 2, 3, '2',    // limit down
                      32402, 5010, 5005, 5015, 3, 6, '0',    // above
                      32403, 4990, 4985, 5000, 4, 10, '2'}); // below; ask at the reference
  ASSERT_NO_FATAL_FAILURE(Create(500, 200));
  struct Cell {
    int trade, field;
    std::string text;
    int text_slot, back_slot;
  } cells[] = {
      {0, 48, TickText(0, 48), 347, 31},
      {1, 48, TickText(1, 48), 348, 33},
      {2, 48, TickText(2, 48), 28, 20},
      {3, 48, TickText(3, 48), 29, 20},
      {0, 49, win::LoadStringText(39118), 27, 20},
      {0, 50, win::LoadStringText(40700), 27, 20},
      {3, 50, TickText(3, 50), 27, 20},
      {1, 49, TickText(1, 49), 29, 20},
  };
  auto recs = Paint();
  for (const Cell& c : cells) {
    const win::DrawRecord* r = FindText(recs, c.text);
    ASSERT_NE(r, nullptr) << c.trade << "/" << c.field;
    EXPECT_EQ(r->colour, Slot(c.text_slot)) << c.trade << "/" << c.field;
    EXPECT_EQ(r->colour2, Slot(c.back_slot)) << c.trade << "/" << c.field;
  }
  // Volumes of a stock follow the trade side: '1' falling, '2' rising, else unchanged.
  EXPECT_EQ(m_wnd->GetVolumeSlot(0), 29);
  EXPECT_EQ(m_wnd->GetVolumeSlot(1), 28);
  EXPECT_EQ(m_wnd->GetVolumeSlot(2), 27);

  // Without a reference price every price is neutral unless a limit applies.
  Key()->SetField(6, 0);
  recs = Paint();
  EXPECT_EQ(FindText(recs, TickText(2, 48))->colour, Slot(27));
  EXPECT_EQ(FindText(recs, TickText(0, 48))->colour, Slot(347));
  m_wnd->DestroyWindow();

  // Futures-like types compare prices with the row before; the first row with itself.
  m_pane.m_pKey = std::make_unique<CStockKey>("TX.TF", 2, 0);
  SetTrades(4);  // prices 5500, 4990, 5000, 5010
  ASSERT_NO_FATAL_FAILURE(Create(500, 200));
  EXPECT_EQ(m_wnd->GetVolumeSlot(0), 27);
  EXPECT_EQ(m_wnd->GetVolumeSlot(1), 29);
  EXPECT_EQ(m_wnd->GetVolumeSlot(2), 28);
}

TEST_F(TickTSWndTest, TableCentresAndNarrowCellsShowTheShortMark) {
  SetTrades(3);
  ASSERT_NO_FATAL_FAILURE(Create(600, 200));
  // Wide window: the gap stops at 70 and the table is centred in the rows area.
  EXPECT_EQ(m_wnd->GetColumnGap(), 70);
  const CRect first = m_wnd->GetCellRect(0, 0);
  const CRect last = m_wnd->GetCellRect(5, 0);
  const CRect rows = m_wnd->GetRowsRect();
  EXPECT_NEAR(first.left - rows.left, rows.right - last.right, 1);
  EXPECT_TRUE(m_wnd->GetCellRect(6, 0).IsRectEmpty());
  EXPECT_TRUE(m_wnd->GetCellRect(0, 50).IsRectEmpty());
  m_wnd->DestroyWindow();

  // Too narrow: the gap stays 10 and cells that cannot hold "9..." show string 39113.
  ASSERT_NO_FATAL_FAILURE(Create(90, 200));
  EXPECT_EQ(m_wnd->GetColumnGap(), 10);
  const auto recs = Paint();
  EXPECT_NE(FindText(recs, win::LoadStringText(39113)), nullptr);

  CClientDC dc(m_wnd.get());
  std::string text = "123456789";
  EXPECT_TRUE(m_wnd->FitCellText(&dc, text, CRect(0, 0, 500, 10), TRUE));
  EXPECT_FALSE(m_wnd->FitCellText(&dc, text, CRect(0, 0, 2, 10), TRUE));
  EXPECT_EQ(text, win::LoadStringText(39113));
  std::string empty;
  EXPECT_FALSE(m_wnd->FitCellText(&dc, empty, CRect(0, 0, 500, 10), TRUE));
}

TEST_F(TickTSWndTest, WidthsGrowWithTicksAndAreMeasuredAfreshOnSymbolChange) {
  SetTrades(3);
  ASSERT_NO_FATAL_FAILURE(Create(500, 200));
  const std::vector<int> before = m_wnd->GetColumnWidths();
  ASSERT_GT(before[4], 0);
  // A much larger volume widens its column; it does not shrink when the wide row scrolls out
  // of the measured rows as long as the titles report no change.
  std::vector<int32_t> values;
  for (int i = 0; i < 4; ++i)
    values.insert(values.end(), {32400 + i, 5000, 4995, 5005, i == 3 ? 123456789 : 1, 1, '1'});
  Key()->SetTickList(1, {47, 48, 49, 50, 51, 52, 53}, values);
  NotifyTicks();
  const std::vector<int> wider = m_wnd->GetColumnWidths();
  EXPECT_GT(wider[4], before[4]);
  values.resize(3 * 7);
  Key()->SetTickList(1, {47, 48, 49, 50, 51, 52, 53}, values);
  m_wnd->OnMVDataNotify(2, nullptr, TRUE);  // rebuild without the wide trade
  EXPECT_EQ(m_wnd->GetColumnWidths()[4], wider[4]);
  m_wnd->OnSymbolChanged();
  EXPECT_EQ(m_wnd->GetColumnWidths()[4], before[4]);
}

TEST_F(TickTSWndTest, DisplayModeTwoHidesTheBarAndKeepsTheFullWidth) {
  auto* frame = new CTestMainFrameHost;  // deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  frame->m_bMode2 = TRUE;
  m_pane.DestroyWindow();
  ASSERT_TRUE(m_pane.CreateEx(0, nullptr, "tick pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                              CRect(0, 0, 400, 300), frame, 0));
  SetTrades(40);
  ASSERT_NO_FATAL_FAILURE(Create(360, 150));
  ASSERT_TRUE(m_wnd->NeedsScrollBar());
  EXPECT_FALSE(m_wnd->GetScrollBar()->IsWindowVisible());
  EXPECT_EQ(m_wnd->GetRowsRect().right, 359);
  EXPECT_EQ(m_wnd->GetHeaderRect().right, 359);
  // New rows keep the bar hidden; the rows still follow the newest end.
  SetTrades(43);
  NotifyTicks();
  EXPECT_FALSE(m_wnd->GetScrollBar()->IsWindowVisible());
  EXPECT_EQ(m_wnd->GetScrollState().nPos, 43 - static_cast<int>(m_wnd->GetScrollState().nPage));
  m_wnd->DestroyWindow();
  m_pane.DestroyWindow();
  frame->DestroyWindow();
}

TEST_F(TickTSWndTest, WithoutAKeyNoticesOnlyRepaint) {
  SetTrades(3);
  ASSERT_NO_FATAL_FAILURE(Create());
  m_pane.m_bHasKey = FALSE;
  SetTrades(5);
  NotifyTicks();
  EXPECT_EQ(m_wnd->GetRowCount(), 3);
  std::string text;
  EXPECT_EQ(m_wnd->GetTickText(0, 47, text, 0), 0);
  // The pane defers repaints while its page is shown through the split window.
  m_pane.m_bHasKey = TRUE;
  m_pane.m_nSplit = 1;
  m_pane.m_nState = 0;
  NotifyTickListChange change{};
  std::strncpy(change.szID, "2330.TW", sizeof change.szID - 1);
  change.nTickIndex = 1;
  m_wnd->OnMVDataNotify(6, &change, TRUE);
  EXPECT_EQ(m_wnd->GetRowCount(), 5);
  EXPECT_EQ(m_pane.m_nState, 1);
}

}  // namespace
