// The time-and-sales module list: the filter text, the rows that pass, the linked ticks and the
// cells they lend to a row, the selection strip's messages and the boxed painting.
#include "qo/tick/TickTSModuleWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/tick/TickChartTSSelectWnd.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::ChildWndFixture;

// One module tick: time, price, volume, group, kind, side, range, state.
struct TsmTick {
  int time, price, volume, group, kind, side, range, state;
};

std::function<int(int, int)> TsmReader(const std::vector<TsmTick>& ticks) {
  return [&ticks](int i, int field) {
    const TsmTick& t = ticks[static_cast<size_t>(i)];
    switch (field) {
      case FIELD_TIME: return t.time;
      case FIELD_LAST_PRICE: return t.price;
      case FIELD_TICK_VOLUME: return t.volume;
      case FIELD_DEAL_SERIAL: return t.group;
      case FIELD_DEAL_CLASS: return t.kind;
      case FIELD_DEAL_SUB_CLASS: return t.side;
      case FIELD_DEAL_TERM: return t.range;
      case FIELD_DEAL_RECORD_KIND: return t.state;
      default: return FIELD_NO_VALUE;
    }
  };
}

constexpr char kPanelDefaults[] = "10,1,180-1,2,3,4,5-1,2,1";

TEST(TSModuleFilterTest, FilterTextSetsRangeKindsSidesAndLinkedRule) {
  struct Case {
    const char* text;
    int min, max;
    unsigned mask;
    int side;
    BOOL linked;
  } cases[] = {
      // The panel's defaults: kinds 1-5 only (kind 0 goes), both sides, every state-0 tick.
      {kPanelDefaults, 1, 180, 62, 0, FALSE},
      {"10,5,30-2,9,0-2,0", 5, 30, 4, 2, TRUE},
      // Two sides named: no side filter.
      {"10,1,7-5-1,2,3", 1, 7, 32, 0, FALSE},
      // Missing parts leave their members alone.
      {"10,3", 3, 180, 63, 0, FALSE},
  };
  for (const Case& c : cases) {
    CTSModuleFilter f;
    EXPECT_TRUE(f.ParseText(c.text)) << c.text;
    EXPECT_EQ(f.nRangeMin, c.min) << c.text;
    EXPECT_EQ(f.nRangeMax, c.max) << c.text;
    EXPECT_EQ(f.bsKindMask, c.mask) << c.text;
    EXPECT_EQ(f.nSideFilter, c.side) << c.text;
    EXPECT_EQ(f.bLinkedOnly, c.linked) << c.text;
  }
  CTSModuleFilter untouched;
  EXPECT_FALSE(untouched.ParseText(""));
  EXPECT_EQ(untouched.GetStateText(), "63&0");

  CTSModuleFilter f;
  EXPECT_TRUE(f.SetSideFilter(2));
  EXPECT_EQ(f.GetStateText(), "63&2");
  EXPECT_FALSE(f.SetSideFilter(7));
  EXPECT_EQ(f.nSideFilter, 0);
  EXPECT_FALSE(f.PassesKind(6, 1));
  EXPECT_FALSE(f.PassesKind(-1, 1));
}

TEST(TSModuleFilterTest, RowsPassKindSideRangeAndState) {
  const std::vector<TsmTick> ticks = {
      {32400, 100, 10, 1, 1, 1, 30, 0},   // 0 listed
      {32401, 100, 10, 1, 0, 1, 30, 0},   // 1 kind 0: dropped by the panel's kinds
      {32402, 100, 10, 2, 2, 2, 181, 0},  // 2 range outside
      {32403, 100, 10, 2, 3, 2, 1, 1},    // 3 state 1: linked
      {32404, 100, 10, 3, 4, 1, 180, 2},  // 4 state 2: linked
      {32405, 100, 10, 3, 7, 1, 60, 0},   // 5 kind beyond 5
  };
  CTSModuleFilter f;
  ASSERT_TRUE(f.ParseText(kPanelDefaults));
  CTSModuleRows rows = BuildTSModuleRows(TsmReader(ticks), 6, 32, f);
  EXPECT_EQ(rows.rows, (std::vector<int>{0}));
  EXPECT_EQ(rows.linked, (std::vector<int>{3, 4}));

  // The constructor's mask still takes kind 0; other symbol types skip kinds but not ranges.
  EXPECT_EQ(BuildTSModuleRows(TsmReader(ticks), 6, 32, CTSModuleFilter()).rows,
            (std::vector<int>{0, 1}));
  EXPECT_EQ(BuildTSModuleRows(TsmReader(ticks), 6, 1, f).rows, (std::vector<int>{0, 1, 5}));

  // Side filter 2 leaves the side-1 ticks out.
  f.nSideFilter = 2;
  EXPECT_TRUE(BuildTSModuleRows(TsmReader(ticks), 6, 32, f).rows.empty());
}

TEST(TSModuleFilterTest, LinkedOnlyListsACandidateOncePerLinkedTickOfItsGroup) {
  const std::vector<TsmTick> ticks = {
      {32400, 100, 10, 7, 1, 1, 30, 0},  // candidate of group 7
      {32401, 100, 10, 7, 1, 1, 30, 2},  // linked
      {32402, 100, 10, 8, 1, 1, 30, 1},  // candidate of group 8, no linked tick
      {32403, 100, 10, 7, 1, 1, 30, 2},  // linked again
  };
  CTSModuleFilter f;
  ASSERT_TRUE(f.ParseText("10,1,180-1,2,3,4,5-1,2,0"));
  CTSModuleRows rows = BuildTSModuleRows(TsmReader(ticks), 4, 32, f);
  EXPECT_EQ(rows.rows, (std::vector<int>{0, 0}));
  EXPECT_EQ(rows.linked, (std::vector<int>{1, 3}));

  int linked = 0, state = 0;
  FindTSModuleLink(TsmReader(ticks), rows.linked, 0, &linked, &state);
  EXPECT_EQ(linked, 1);
  EXPECT_EQ(state, 2);
  FindTSModuleLink(TsmReader(ticks), rows.linked, 2, &linked, &state);
  EXPECT_EQ(linked, -1);
  EXPECT_EQ(state, 1);
}

TEST(TSModuleFilterTest, RowColoursAndValueTexts) {
  struct Colour {
    int state, pos, slot;
  } colours[] = {{0, 0, 385}, {0, 1, 384}, {0, 2, 385}, {1, 3, 379}, {2, 0, 380}, {5, 0, 20}};
  for (const Colour& c : colours)
    EXPECT_EQ(TSModuleRowColor(c.state, c.pos), c.slot) << c.state << "/" << c.pos;
  EXPECT_EQ(TSModulePriceText(12345, 4), "123.4500");
  EXPECT_EQ(TSModulePriceText(0, 4), "");
  EXPECT_EQ(TSModulePriceText(FIELD_NO_VALUE, 2), "");
  EXPECT_EQ(TSModuleVolumeText(5000, 1000), "5.00");
  EXPECT_EQ(TSModuleVolumeText(0, 1000), "");
  EXPECT_EQ(TSModuleVolumeText(FIELD_NO_VALUE, 1000), "");
  for (int type : {1, 2, 7, 17, 5}) {
    EXPECT_EQ(CTickTSModuleWnd::GetModuleLayoutIndex(type), ZAVBaseWnd::GetLayoutIndex(type));
  }
  EXPECT_EQ(CTickTSModuleWnd::GetModuleLayoutIndex(32), 5);
  EXPECT_EQ(CTickTSModuleWnd::CalcModuleGap(400, 100, 5), 60);
  EXPECT_EQ(CTickTSModuleWnd::CalcModuleGap(400, 390, 5), 10);
  EXPECT_EQ(CTickTSModuleWnd::CalcModuleGap(800, 100, 5), 70);
}

class TSModuleWndTest : public ChildWndFixture<CTickTSModuleWnd> {
 protected:
  void PreparePane() override {
    m_pane.m_pKey = std::make_unique<CStockKey>("MM1.TW", 32, 0);
    CStockKey* key = m_pane.m_pKey.get();
    key->SetDecimalPt(4);
    key->SetField(FIELD_LOT_SIZE, 1000);
  }
  void SetTicks(const std::vector<TsmTick>& ticks) {
    std::vector<int32_t> values;
    for (const TsmTick& t : ticks)
      values.insert(values.end(),
                    {t.time, t.price, t.volume, t.group, t.kind, t.side, t.range, t.state});
    Key()->SetTickList(1, {47, 48, 51, 220, 221, 222, 223, 224}, values);
  }
  void Create(int cx = 560, int cy = 240) {
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->OnSymbolChanged();
  }
  LRESULT SendFilter(const std::string& text) {
    return m_wnd->SendMessage(QOM_CHEQUE_FILTER, 0, reinterpret_cast<LPARAM>(&text));
  }
  // The fill colour of the frame drawn behind a drawn text.
  static COLORREF BackOf(const std::vector<win::DrawRecord>& recs, const win::DrawRecord& text) {
    COLORREF back = CLR_INVALID;
    for (const auto& r : recs) {
      if (&r == &text) break;
      if (r.op == "Rectangle" && r.rc.top <= text.rc.top && r.rc.bottom >= text.rc.bottom &&
          r.rc.left <= text.rc.left)
        back = r.colour2;
    }
    return back;
  }
};

TEST_F(TSModuleWndTest, PanelTextFiltersAndLinkedRowsBorrowTheirLinkedTicksCells) {
  SetTicks({
      {32400, 12345, 5000, 1, 1, 1, 30, 0},  // row 0, plain
      {32460, 20000, 3000, 2, 2, 2, 90, 0},  // row 1, linked to the state-1 tick of group 2
      {32520, 30000, 7000, 2, 3, 1, 45, 1},  // linked
      {32580, 40000, 1000, 3, 0, 1, 30, 0},  // kind 0: dropped once the panel speaks
  });
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(SendFilter(kPanelDefaults), 1);
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{0, 1}));
  EXPECT_EQ(m_wnd->GetLinkedIndexes(), (std::vector<int>{2}));

  const auto recs = Paint();
  // Titles of the type-32 layout.
  for (UINT id : {39003u, 39020u, 39021u, 39022u, 39023u, 39024u, 39025u}) {
    const win::DrawRecord* title = FindText(recs, win::LoadStringText(id));
    ASSERT_NE(title, nullptr) << id;
    EXPECT_EQ(title->colour, Slot(387)) << id;
    EXPECT_EQ(BackOf(recs, *title), Slot(386)) << id;
  }
  // Row 0 on the even colour with its own values.
  const win::DrawRecord* price0 = FindText(recs, "123.4500");
  ASSERT_NE(price0, nullptr);
  EXPECT_EQ(BackOf(recs, *price0), Slot(385));
  EXPECT_NE(FindText(recs, "5.00"), nullptr);
  // Row 1 shows the linked tick's price, volume, kind and range on the state-1 colour; its time
  // stays its own.
  const win::DrawRecord* price1 = FindText(recs, "300.0000");
  ASSERT_NE(price1, nullptr);
  EXPECT_EQ(BackOf(recs, *price1), Slot(379));
  EXPECT_EQ(FindText(recs, "200.0000"), nullptr);
  EXPECT_NE(FindText(recs, "7.00"), nullptr);
  EXPECT_NE(FindText(recs, win::LoadStringText(60172)), nullptr);
  EXPECT_NE(FindText(recs, "45"), nullptr);
  EXPECT_NE(FindText(recs, win::LoadStringText(60191)), nullptr);
  std::string time1;
  Key()->GetTickFieldString(1, 1, FIELD_TIME, time1);
  EXPECT_NE(FindText(recs, time1), nullptr);

  // An empty text changes nothing.
  EXPECT_EQ(SendFilter(""), 0);
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{0, 1}));
}

TEST_F(TSModuleWndTest, StateTwoAddsTheLinkedTimeAndSideMessagesRefilter) {
  SetTicks({
      {32400, 10000, 1000, 5, 1, 1, 30, 0},
      {32460, 11000, 1000, 5, 1, 2, 30, 2},
      {32520, 12000, 2000, 6, 2, 2, 30, 0},
  });
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_EQ(SendFilter(kPanelDefaults), 1);
  std::string linkedTime;
  Key()->GetTickFieldString(1, 1, FIELD_TIME, linkedTime);
  auto recs = Paint();
  const win::DrawRecord* state = FindText(recs, win::LoadStringText(60192) + "(" + linkedTime + ")");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(BackOf(recs, *state), Slot(380));
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{0, 2}));

  // 2049: the low word is the side.
  EXPECT_EQ(m_wnd->SendMessage(QOM_TSMODULE_FILTER_SIDE, MAKEWPARAM(2, 1), 0), 1);
  EXPECT_EQ(m_wnd->GetFilter().nSideFilter, 2);
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{2}));
  EXPECT_EQ(m_wnd->GetFilterStateText(), "62&2");
  EXPECT_EQ(m_wnd->SendMessage(QOM_TSMODULE_FILTER_REFRESH, 3, 0), 1);
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{2}));
  // The history's restore keeps the kind mask.
  EXPECT_TRUE(m_wnd->SetKindMask(1));
  EXPECT_EQ(m_wnd->GetFilter().bsKindMask, 62u);
}

TEST_F(TSModuleWndTest, ClipRightOfTheFirstColumnStillDrawsTheCellsInside) {
  SetTicks({{32400, 12345, 5000, 1, 1, 1, 30, 0}});
  ASSERT_NO_FATAL_FAILURE(Create());
  auto full = Paint();
  const win::DrawRecord* kindTitle = FindText(full, win::LoadStringText(39020));
  const win::DrawRecord* timeTitle = FindText(full, win::LoadStringText(39003));
  ASSERT_TRUE(kindTitle && timeTitle);
  CRect client;
  m_wnd->GetClientRect(&client);
  const CRect right(kindTitle->rc.left, client.top, client.right, client.bottom);
  win::CDrawRecorder rec;
  rec.Listen(&m_wnd->GetSurface());
  m_wnd->InvalidateRect(&right, FALSE);
  m_wnd->UpdateWindow();
  rec.StopListening();
  const auto part = rec.Records();
  EXPECT_NE(FindText(part, win::LoadStringText(39020)), nullptr);
  EXPECT_NE(FindText(part, "123.4500"), nullptr);
  EXPECT_EQ(FindText(part, win::LoadStringText(39003)), nullptr);
}

TEST_F(TSModuleWndTest, NarrowCodeCellsKeepTheirTextDownToTheDigitSample) {
  // The state code is the last column; narrowing the window cuts it at the rows' right edge.
  // The row's group has a state-2 tick: its long text carries that tick's time.
  SetTicks({{32400, 10000, 1000, 5, 1, 1, 30, 0}, {32460, 11000, 1000, 5, 1, 2, 30, 2}});
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_EQ(SendFilter(kPanelDefaults), 1);
  std::string linkedTime;
  Key()->GetTickFieldString(1, 1, FIELD_TIME, linkedTime);
  const std::string state = win::LoadStringText(60192) + "(" + linkedTime + ")";
  const std::string noFit = win::LoadStringText(39113);
  CClientDC dc(m_wnd.get());
  CFontRef* font = m_pane.m_settings.GetSmallerFont(0);
  ASSERT_NE(font, nullptr);
  auto extent = [&](const std::string& t) {
    CSize size;
    font->GetTextExtent(size, &dc, t);
    return static_cast<int>(size.cx);
  };
  const int least = std::min(extent("9..."), extent(state));
  ASSERT_LT(extent("9..."), extent("國..."));  // the text sample would ask for more
  int between = 0;
  for (int cx = 560; cx >= 120; --cx) {
    m_wnd->MoveWindow(0, 0, cx, 240, TRUE);
    const auto recs = Paint();
    const win::DrawRecord* title = FindText(recs, win::LoadStringText(39003));
    ASSERT_NE(title, nullptr) << cx;
    std::vector<const win::DrawRecord*> cells;
    for (const auto& r : recs)
      if (r.op == "DrawText" && !(r.flags & DT_CALCRECT) && r.rc.top >= title->rc.bottom)
        cells.push_back(&r);
    if (cells.size() != 7) continue;  // the state column is cut off altogether
    const win::DrawRecord* last = *std::max_element(
        cells.begin(), cells.end(), [](auto* a, auto* b) { return a->rc.left < b->rc.left; });
    const int width = last->rc.Width();
    EXPECT_EQ(last->text, width < least ? noFit : state) << cx << ": " << width;
    if (width >= least && width < extent("國...")) ++between;
  }
  EXPECT_GT(between, 0);
}

TEST_F(TSModuleWndTest, WithoutAKeyNothingIsListedOrDrawn) {
  SetTicks({{32400, 12345, 5000, 1, 1, 1, 30, 0}});
  m_pane.m_bHasKey = FALSE;
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(SendFilter(kPanelDefaults), 1);
  EXPECT_TRUE(m_wnd->GetRows().empty());
  const auto texts = Texts(Paint());
  EXPECT_FALSE(Has(texts, win::LoadStringText(39003)));
}

TEST_F(TSModuleWndTest, SelectionStripPostsItsGroupsIndexes) {
  SetTicks({{32400, 12345, 5000, 1, 1, 2, 30, 0}});
  ASSERT_NO_FATAL_FAILURE(Create());
  CTickChartTSSelectWnd strip;
  ASSERT_TRUE(strip.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 60), &m_pane, 2));
  // Clicks before a target only move the index.
  strip.GetButton(1104)->Click();
  EXPECT_EQ(strip.GetKindIndex(), 3);
  strip.SetNotifyWnd(m_wnd->GetSafeHwnd());
  strip.GetButton(1108)->Click();
  EXPECT_EQ(strip.GetSideIndex(), 1);
  ASSERT_TRUE(PumpUntil([&] { return m_wnd->GetFilter().nSideFilter == 1; }));
  EXPECT_TRUE(m_wnd->GetRows().empty());
  strip.DestroyWindow();

  // Eleven items: too narrow for the widest gives a row each; wide enough packs them.
  const std::vector<int> widths(11, 40);
  EXPECT_EQ(CTickChartTSSelectWnd::CountRows(widths, 30), 11);
  EXPECT_EQ(CTickChartTSSelectWnd::CountRows(widths, 1000), 1);
  EXPECT_EQ(CTickChartTSSelectWnd::CountRows(widths, 130), 4);
}

TEST_F(TSModuleWndTest, MadeByClassName) {
  for (const char* name : {"CTickTSModuleWnd", "CTickChartTSSelectWnd"}) {
    CRuntimeClass* rc = CRuntimeClass::FromName(name);
    ASSERT_NE(rc, nullptr) << name;
    std::unique_ptr<CObject> obj(rc->CreateObject());
    EXPECT_NE(obj, nullptr) << name;
  }
}

}  // namespace
