// The odd-lot tick chart window: made by the tick pane's class table, its sessions, options,
// scales, what it paints (the odd-lot line, the board-lot line, the volume bars, the labels and
// the title's quote items), its notices and its data tip.
#include "qo/tick/OddTickChart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qo/chart/ToolMgr.h"
#include "qo/tick/TickPaneWnd.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/RuntimeClass.h"
#include "win/ToolTips.h"

namespace {

using tick_test::TickWindowTest;

constexpr int kOtKind = 46;
constexpr int kOtT0 = 9 * 3600;

std::vector<char> OtListNotice(const char* id, int16_t kind) {
  NotifyTickListChange rec{};
  std::strncpy(rec.szID, id, MV_SYMBOL_ID_SIZE - 1);
  rec.nTickIndex = kind;
  std::vector<char> bytes(sizeof rec);
  std::memcpy(bytes.data(), &rec, sizeof rec);
  return bytes;
}

class OddTickChartTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    m_pane.m_settings.SetSubchart(kOtKind);
    CStockKey* key = m_pane.m_pKey.get();
    key->SetDecimalPt(2);
    key->SetTradeTimes({9001330});
    key->SetOddTradeTimes({9001330, 13401430});
    // Board lot: reference 100.00, limits 110.00 and 90.00; the odd lot the same.
    const std::pair<int, int32_t> fields[] = {
        {FIELD_REF_PRICE, 10000},       {FIELD_UPPER_LIMIT, 11000},
        {FIELD_LOWER_LIMIT, 9000},      {FIELD_ODD_REF_PRICE, 10000},
        {FIELD_ODD_UPPER_LIMIT, 11000}, {FIELD_ODD_LOWER_LIMIT, 9000},
        {FIELD_ODD_LAST, 10300},        {FIELD_ODD_CHANGE, 300},
        {FIELD_ODD_CHANGE_RATIO, 300},  {FIELD_ODD_TIME, kOtT0 + 240},
        {FIELD_ODD_TOTAL_VOLUME, 1500}, {FIELD_ODD_PREV_PRICE, 10200}};
    for (const auto& [field, value] : fields) key->SetField(field, value);
  }
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    TickWindowTest::TearDown();
  }
  // Odd-lot matches at 09:01, 09:02, ..., prices rising from 101.00 by 0.05; volume 100 x i.
  void FillOddLot(int n) {
    std::vector<int32_t> matches, minutes, dif;
    int cum = 0;
    for (int i = 0; i < n; ++i) {
      const int t = kOtT0 + 60 * (i + 1);
      const int p = 10100 + 5 * i;
      cum += 100 * (i + 1);
      matches.insert(matches.end(), {t, p, '2', p - 10000, (p - 10000)});
      minutes.insert(minutes.end(), {t, p, p, p, p, 100 * (i + 1), cum});
      dif.insert(dif.end(), {t, i % 2 ? 20 : -20});
    }
    CStockKey* key = m_pane.m_pKey.get();
    key->SetTickList(TICK_ODD_TRADES,
                     {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TRADE_SIDE, FIELD_ODD_CHANGE,
                      FIELD_ODD_CHANGE_RATIO},
                     matches);
    key->SetTickList(TICK_ODD_MINUTES,
                     {FIELD_TIME, FIELD_MINUTE_OPEN, FIELD_MINUTE_HIGH, FIELD_MINUTE_LOW,
                      FIELD_MINUTE_CLOSE, FIELD_MINUTE_VOLUME, FIELD_MINUTE_CUM_VOLUME},
                     minutes);
    key->SetTickList(TICK_ODD_PRICE_DIFF, {FIELD_TIME, FIELD_ODD_PRICE_DIFF}, dif);
  }
  // Board-lot minutes from 09:00 at 99.00 falling by 0.50.
  void FillBoardLot(int n) {
    std::vector<int32_t> minutes;
    for (int i = 0; i < n; ++i) {
      const int p = 9900 - 50 * i;
      minutes.insert(minutes.end(), {kOtT0 + 60 * i, p, p, p, p, 10, 10 * (i + 1)});
    }
    m_pane.m_pKey->SetTickList(TICK_CHART_MINUTES,
                               {FIELD_TIME, FIELD_MINUTE_OPEN, FIELD_MINUTE_HIGH,
                                FIELD_MINUTE_LOW, FIELD_MINUTE_CLOSE, FIELD_MINUTE_VOLUME,
                                FIELD_MINUTE_CUM_VOLUME},
                               minutes);
  }
  // Made as the pane makes its children: by the class name of its kind.
  void Create(int cx = 400, int cy = 300) {
    CRuntimeClass* cls = CRuntimeClass::FromName(CTickPaneWnd::GetChildClassName(kOtKind));
    ASSERT_NE(cls, nullptr);
    std::unique_ptr<CObject> object(cls->CreateObject());
    auto* chart = dynamic_cast<COddTickChart*>(object.get());
    ASSERT_NE(chart, nullptr);
    object.release();
    m_wnd.reset(chart);
    m_wnd->SetParentPane(&m_pane);
    ASSERT_TRUE(m_wnd->CreateChild(&m_pane, kOtKind - 1));
    m_wnd->MoveWindow(CRect(0, 0, cx, cy), FALSE);
    m_wnd->OnSymbolChanged();
  }
  std::vector<win::DrawRecord> Paint() { return tick_test::PaintRecords(*m_wnd); }
  // Pixels of a colour inside a rectangle of the window's picture.
  long Count(const CRect& rc, COLORREF colour) {
    long n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x)
        if (m_wnd->GetSurface().GetPixel(x, y) == colour) ++n;
    return n;
  }
  // Rows of a rectangle that hold a colour: a line across many prices takes many rows, a grid
  // line of the same colour one.
  int Rows(const CRect& rc, COLORREF colour) {
    int rows = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x)
        if (m_wnd->GetSurface().GetPixel(x, y) == colour) {
          ++rows;
          break;
        }
    return rows;
  }
  static const win::DrawRecord* FindText(const std::vector<win::DrawRecord>& recs,
                                         const std::string& text) {
    for (const auto& r : recs)
      if ((r.op == "DrawText" || r.op == "ExtTextOut") && r.text == text &&
          (r.flags & DT_CALCRECT) == 0)
        return &r;
    return nullptr;
  }

  std::unique_ptr<COddTickChart> m_wnd;
};

}  // namespace

// Kind 46 is this window; it takes the regular session and the after-hours odd-lot session,
// and its options from the settings.
TEST_F(OddTickChartTest, MadeByTheClassTableWithItsSessionsAndOptions) {
  m_pane.m_settings.SetShowTickChartForOdd(false);
  m_pane.m_settings.SetChartCoordTypeForOdd(1);
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_STREQ(CTickPaneWnd::GetChildClassName(kOtKind), "COddTickChart");
  EXPECT_TRUE(m_wnd->IsOddLotChart());
  const std::vector<UINT> starts{9 * 3600, 13 * 3600 + 40 * 60};
  const std::vector<UINT> ends{13 * 3600 + 30 * 60, 14 * 3600 + 37 * 60};
  EXPECT_EQ(m_wnd->GetSessionStarts(), starts);
  EXPECT_EQ(m_wnd->GetSessionEnds(), ends);
  const auto& checks = m_wnd->GetOptionStates();
  EXPECT_FALSE(checks.at(26515));
  EXPECT_TRUE(checks.at(26516));
  EXPECT_FALSE(checks.at(26518));
  EXPECT_TRUE(checks.at(26519));
  ASSERT_NE(m_wnd->GetOptionButton(), nullptr);
  EXPECT_EQ(m_wnd->GetOptionButton()->GetDlgCtrlID(), 8988);
}

// The option commands change the settings and the lists the key follows; the coordinate pair
// changes the price range: the limit scale spans the limits, the range scale the day's prices.
TEST_F(OddTickChartTest, OptionCommandsSwitchListsSettingsAndScale) {
  FillOddLot(5);
  ASSERT_NO_FATAL_FAILURE(Create());
  CStockKey* key = m_pane.m_pKey.get();
  m_wnd->OnActivate(TRUE);
  EXPECT_EQ(m_pane.m_settings.GetChartCoordTypeForOdd(), 0);
  // Range scale: the day's prices 101.00 .. 101.20 and the base 100.00, widened by 0.5 %.
  EXPECT_LT(m_wnd->GetPriceMax(), 11000);
  EXPECT_GE(m_wnd->GetPriceMax(), 10120);
  EXPECT_LE(m_wnd->GetPriceMin(), 10000);
  EXPECT_GT(m_wnd->GetPriceMin(), 9000);

  m_wnd->SendMessage(WM_COMMAND, 26519, 0);
  EXPECT_EQ(m_pane.m_settings.GetChartCoordTypeForOdd(), 1);
  EXPECT_EQ(m_wnd->GetPriceMax(), 11000);
  EXPECT_EQ(m_wnd->GetPriceMin(), 9000);
  EXPECT_FALSE(m_wnd->GetOptionStates().at(26518));
  m_wnd->SendMessage(WM_COMMAND, 26519, 0);
  EXPECT_EQ(m_pane.m_settings.GetChartCoordTypeForOdd(), 0);
  EXPECT_TRUE(m_wnd->GetOptionStates().at(26518));
  EXPECT_LT(m_wnd->GetPriceMax(), 11000);

  const bool before = m_pane.m_settings.GetShowTickChartForOdd();
  m_wnd->SendMessage(WM_COMMAND, 26515, 0);
  EXPECT_EQ(m_pane.m_settings.GetShowTickChartForOdd() != FALSE, !before);
  m_wnd->SendMessage(WM_COMMAND, 26517, 0);
  EXPECT_TRUE(m_pane.m_settings.GetShowHighLowPriceForOdd());
  // An id without a state changes nothing.
  m_wnd->SendMessage(WM_COMMAND, 26520, 0);
  EXPECT_EQ(m_wnd->GetOptionStates().size(), 5u);
  (void)key;
}

// What a paint shows: the odd-lot line in its colour in the price area, the volume bars, the
// board-lot line only with its option, the limit-up label on its background, and the title's
// price, change and volume items with the caption.
TEST_F(OddTickChartTest, PaintShowsTheSeriesScalesAndTitle) {
  m_pane.m_settings.SetChartCoordTypeForOdd(1);
  m_pane.m_settings.SetShowTickChartForOdd(false);
  FillOddLot(60);
  FillBoardLot(60);
  ASSERT_NO_FATAL_FAILURE(Create());
  m_wnd->OnActivate(TRUE);
  const auto recs = Paint();
  const CRect price = m_wnd->GetArea(oddchart::kAreaPrice);
  const CRect volume = m_wnd->GetArea(oddchart::kAreaVolume);
  ASSERT_FALSE(price.IsRectEmpty());
  ASSERT_FALSE(volume.IsRectEmpty());
  CRect inside = price;
  inside.DeflateRect(1, 1);
  EXPECT_GT(Rows(inside, Slot(78)), 10);
  const int boardRowsOff = Rows(inside, Slot(612));
  EXPECT_GT(Count(volume, Slot(75)), 20);
  // The limit scale's top label is the limit-up price.
  const win::DrawRecord* top = FindText(recs, "110.00");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->colour, Slot(347));
  EXPECT_NE(FindText(recs, "90.00"), nullptr);
  // Title: the caption, the odd-lot price in the rise colour, the change, the volume.
  EXPECT_NE(FindText(recs, win::LoadStringText(39096)), nullptr);
  const win::DrawRecord* last = FindText(recs, "103.00");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->colour, Slot(28));
  EXPECT_NE(FindText(recs, "1500"), nullptr);
  EXPECT_NE(FindText(recs, win::LoadStringText(41071)), nullptr);

  // The board-lot minutes (99.00 falling to 96.05) draw across many rows once switched on.
  m_wnd->SendMessage(WM_COMMAND, 26515, 0);
  Paint();
  EXPECT_GT(Rows(inside, Slot(612)), boardRowsOff + 10);
}

// A narrow window shows the price first and leaves the rest out; a wide one shows all five
// items.
TEST_F(OddTickChartTest, TitleItemsByWidth) {
  FillOddLot(3);
  ASSERT_NO_FATAL_FAILURE(Create(600, 200));
  auto recs = Paint();
  EXPECT_NE(FindText(recs, "103.00"), nullptr);
  EXPECT_NE(FindText(recs, "09:04:00"), nullptr);
  m_wnd->MoveWindow(CRect(0, 0, 190, 200), FALSE);
  recs = Paint();
  EXPECT_NE(FindText(recs, "103.00"), nullptr);
  EXPECT_EQ(FindText(recs, "09:04:00"), nullptr);
}

// Notices: a list change of the odd-lot list repaints, one of another list does not; hidden,
// the chart lets go of its lists.
TEST_F(OddTickChartTest, NoticesOfItsListsAndActivation) {
  FillOddLot(5);
  ASSERT_NO_FATAL_FAILURE(Create());
  m_wnd->OnActivate(TRUE);
  Paint();
  const auto odd = OtListNotice("2330.TW", TICK_ODD_TRADES);
  const auto other = OtListNotice("2330.TW", 55);
  EXPECT_TRUE(m_wnd->IsNotifyForChart(m_pane.m_pKey.get(), MVS_SymbolTickListChange, odd.data()));
  EXPECT_FALSE(
      m_wnd->IsNotifyForChart(m_pane.m_pKey.get(), MVS_SymbolTickListChange, other.data()));
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, other.data(), TRUE);
  CRect pending;
  m_wnd->GetUpdateRect(&pending);
  EXPECT_TRUE(pending.IsRectEmpty());
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, odd.data(), TRUE);
  m_wnd->GetUpdateRect(&pending);
  EXPECT_FALSE(pending.IsRectEmpty());
}

// The data tip over the line names the match under the mouse: its time, price and volume; away
// from the chart there is none.
TEST_F(OddTickChartTest, DataTipOfTheMatchUnderTheMouse) {
  m_pane.m_settings.SetShowTickChartForOdd(false);
  FillOddLot(60);
  ASSERT_NO_FATAL_FAILURE(Create());
  m_wnd->OnActivate(TRUE);
  Paint();
  CRect price = m_wnd->GetArea(oddchart::kAreaPrice);
  price.left += 10;
  const int x = m_wnd->TimeToX(price, kOtT0 + 60 * 30, FALSE);
  TOOLINFO ti;
  const INT_PTR id = m_wnd->OnToolHitTest(CPoint(x, price.CenterPoint().y), &ti);
  ASSERT_GT(id, 0);
  EXPECT_NE(ti.text.find("09:30:00"), std::string::npos) << ti.text;
  EXPECT_NE(ti.text.find("102.45"), std::string::npos) << ti.text;
  EXPECT_NE(ti.text.find(win::LoadStringText(63032)), std::string::npos) << ti.text;
  // Three pixels on: another tool, so another tip.
  TOOLINFO moved;
  EXPECT_NE(m_wnd->OnToolHitTest(CPoint(x + 3, price.CenterPoint().y), &moved), id);
  EXPECT_EQ(m_wnd->OnToolHitTest(CPoint(2, 2), &ti), -1);
}

// Hidden, the chart lets go of the odd-lot lists always and of the board-lot minutes and the
// price difference only while their options are on.
TEST_F(OddTickChartTest, HidingReleasesTheListsItsOptionsAskedFor) {
  struct Case {
    bool boardLot, priceDif;
  } const cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    m_pane.m_settings.SetShowTickChartForOdd(c.boardLot);
    m_pane.m_settings.SetShowOddPriceDifForOdd(c.priceDif);
    FillOddLot(4);
    FillBoardLot(4);
    ASSERT_NO_FATAL_FAILURE(Create());
    CStockKey* key = m_pane.m_pKey.get();
    m_wnd->OnActivate(FALSE);
    EXPECT_EQ(key->GetTickCurrentIndex(TICK_ODD_TRADES), 0);
    EXPECT_EQ(key->GetTickCurrentIndex(TICK_ODD_MINUTES), 0);
    EXPECT_EQ(key->GetTickCurrentIndex(TICK_CHART_MINUTES), c.boardLot ? 0 : 4) << c.boardLot;
    EXPECT_EQ(key->GetTickCurrentIndex(TICK_ODD_PRICE_DIFF), c.priceDif ? 0 : 4) << c.priceDif;
    m_wnd->DestroyWindow();
  }
}

// Between resets the price range only grows: a later minute with a lower high keeps the top;
// a symbol change starts over.
TEST_F(OddTickChartTest, PriceRangeOnlyGrowsBetweenResets) {
  FillOddLot(10);
  ASSERT_NO_FATAL_FAILURE(Create());
  m_wnd->OnActivate(TRUE);
  const int top = m_wnd->GetPriceMax();
  // The same day with its highs cut down to 101.00.
  std::vector<int32_t> minutes;
  for (int i = 0; i < 10; ++i)
    minutes.insert(minutes.end(), {kOtT0 + 60 * (i + 1), 10100, 10100, 10100, 10100, 100, 100});
  m_pane.m_pKey->SetTickList(TICK_ODD_MINUTES,
                             {FIELD_TIME, FIELD_MINUTE_OPEN, FIELD_MINUTE_HIGH, FIELD_MINUTE_LOW,
                              FIELD_MINUTE_CLOSE, FIELD_MINUTE_VOLUME, FIELD_MINUTE_CUM_VOLUME},
                             minutes);
  BOOL changed = TRUE;
  m_wnd->CalcPriceRange(&changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(m_wnd->GetPriceMax(), top);
  m_wnd->OnSymbolChanged();
  EXPECT_LT(m_wnd->GetPriceMax(), top);
}

// With its option on the day's high and low are marked beside the line; off, there are no
// marks.
TEST_F(OddTickChartTest, HighAndLowMarksWithTheirOption) {
  m_pane.m_settings.SetShowTickChartForOdd(false);
  FillOddLot(30);
  ASSERT_NO_FATAL_FAILURE(Create());
  m_wnd->OnActivate(TRUE);
  auto recs = Paint();
  auto marked = [&](const std::vector<win::DrawRecord>& r, const std::string& price) {
    return FindText(r, win::LoadStringText(39145) + price) != nullptr ||
           FindText(r, price + win::LoadStringText(39146)) != nullptr;
  };
  EXPECT_FALSE(marked(recs, "101.00"));
  m_wnd->SendMessage(WM_COMMAND, 26517, 0);
  recs = Paint();
  // The first match is the day's low, the last (101.00 + 29 x 0.05) its high.
  EXPECT_TRUE(marked(recs, "101.00"));
  EXPECT_TRUE(marked(recs, "102.45"));
}

// The drawing tools' anchors: a point over the line is the match under it with the price at
// its row, and back; left of the line the first match, right of it the last; the volume area
// takes rows; without a trading date there is no anchor.
TEST_F(OddTickChartTest, TheToolCursorGoesToTheNewestMatchOfTheTradingDay) {
  FillOddLot(30);
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_FALSE(m_wnd->MoveToolCursorToLast(FALSE));  // no trading date yet
  m_pane.m_pKey->SetField(FIELD_QUOTE_DATE, 1797350400);  // 2026-12-16 in Taipei
  ASSERT_TRUE(m_wnd->MoveToolCursorToLast(FALSE));
  EXPECT_EQ(m_wnd->GetToolCursorDate(), 20261216);
  EXPECT_EQ(m_wnd->GetToolCursorIndex(), 29);
  EXPECT_DOUBLE_EQ(m_wnd->GetToolCursorValue(), 10100 + 5 * 29);
  EXPECT_TRUE(m_wnd->IsCursorAtLastBar());
}

TEST_F(OddTickChartTest, ToolAnchorsFollowTheMatches) {
  m_pane.m_settings.SetShowTickChartForOdd(false);
  FillOddLot(30);
  ASSERT_NO_FATAL_FAILURE(Create());
  m_wnd->OnActivate(TRUE);
  Paint();
  ToolAnchor anchor;
  CRect price;
  ASSERT_TRUE(m_wnd->GetAreaRect(&price, 0));
  const POINT outside{price.left, price.CenterPoint().y};
  EXPECT_FALSE(m_wnd->PointToAnchor(0, &outside, &anchor));  // no trading date yet
  m_pane.m_pKey->SetField(FIELD_QUOTE_DATE, 1797350400);    // 2026-12-16 in Taipei
  const int x = m_wnd->TimeToX(price, kOtT0 + 60 * 10, FALSE);
  const POINT at{x, price.CenterPoint().y};
  ASSERT_TRUE(m_wnd->PointToAnchor(0, &at, &anchor));
  EXPECT_EQ(anchor.nBar, 9);
  EXPECT_EQ(anchor.nDate, 20261216);
  EXPECT_EQ(anchor.nTime, 9);  // the tools find anchors by it
  EXPECT_EQ(anchor.nClose, 10145);
  POINT back{};
  int inside = FALSE;
  ASSERT_TRUE(m_wnd->AnchorToPoint(0, &back, &anchor, false, &inside));
  EXPECT_EQ(back.x, x);
  EXPECT_NEAR(back.y, at.y, 1);
  EXPECT_TRUE(inside);
  EXPECT_TRUE(m_wnd->IsAnchorVisible(&anchor, 0, 0));

  ASSERT_TRUE(m_wnd->PointToAnchor(0, &outside, &anchor));
  EXPECT_EQ(anchor.nBar, 0);
  const POINT right{price.right - 2, price.CenterPoint().y};
  ASSERT_TRUE(m_wnd->PointToAnchor(0, &right, &anchor));
  EXPECT_EQ(anchor.nBar, 29);

  CRect volume;
  ASSERT_TRUE(m_wnd->GetAreaRect(&volume, 1));
  const POINT low{x, volume.bottom + 20};
  EXPECT_FALSE(m_wnd->PointToAnchor(1, &low, &anchor));  // below the area: clamped, not inside
  EXPECT_EQ(anchor.dValue, volume.bottom - 1);
  EXPECT_EQ(m_wnd->HitTestArea(&low, nullptr, true), 1);
  EXPECT_EQ(m_wnd->HitTestArea(&low, nullptr, false), -1);
  EXPECT_EQ(m_wnd->HitTestArea(&at, nullptr, false), 0);
  std::string rows[12][4];
  ASSERT_TRUE(m_wnd->PointToAnchor(0, &at, &anchor));
  const int n = m_wnd->GetCursorValueTexts(0, &anchor, rows);
  ASSERT_GE(n, 8);
  EXPECT_EQ(rows[1][1], "09:10:00");
  EXPECT_EQ(rows[2][1], "101.45");
  std::string tip;
  m_wnd->GetAnchorTipText(0, &anchor, &tip);
  EXPECT_NE(tip.find("09:10:00"), std::string::npos) << tip;
  EXPECT_NE(tip.find("101.45"), std::string::npos) << tip;
  EXPECT_EQ(tip.find("%s"), std::string::npos) << tip;
  anchor.nBar = 30;
  m_wnd->GetAnchorTipText(0, &anchor, &tip);
  EXPECT_TRUE(tip.empty());
}

// A reload while a drawing tool is dragged on the chart ends the drag, keeps the tool on the
// chart and puts its cursor at the newest match.
TEST_F(OddTickChartTest, AReloadEndsTheToolDragOnTheChart) {
  CToolMgr tools;
  ASSERT_TRUE(tools.Init(nullptr));
  m_pane.m_pToolMgr = &tools;
  ASSERT_TRUE(tools.SelectTool(TOOL_ID_INSPECTOR));
  FillOddLot(5);
  ASSERT_NO_FATAL_FAILURE(Create());
  m_wnd->OnActivate(TRUE);
  tools.ActivateOnPane(m_wnd.get(), TRUE);
  tools.GetActiveArea(m_wnd.get());
  ASSERT_TRUE(tools.IsToolActiveOn(m_wnd.get()));
  m_wnd->SetToolDragging(TRUE);
  m_wnd->SetCursorAtLastBar(FALSE);
  m_wnd->OnDataReload();
  EXPECT_FALSE(m_wnd->IsToolDragging());
  EXPECT_TRUE(m_wnd->IsCursorAtLastBar());
  EXPECT_TRUE(tools.IsToolActiveOn(m_wnd.get()));
  m_wnd->DestroyWindow();
  m_pane.m_pToolMgr = nullptr;
}

// The title's change ratio takes the rise colour for any rise, however small, and the price's
// state mark for an unchanged price is the drawn even mark, not a text.
TEST_F(OddTickChartTest, TitleRatioColourAndTheEvenMark) {
  FillOddLot(3);
  ASSERT_NO_FATAL_FAILURE(Create(600, 200));
  CStockKey* key = m_pane.m_pKey.get();
  const struct {
    int32_t ratio;
    int slot;
  } cases[] = {{300, 28}, {5, 28}, {1, 28}, {0, 27}, {-5, 29}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    key->SetField(FIELD_ODD_CHANGE_RATIO, c.ratio);
    std::string text;
    m_wnd->GetQuoteFieldString(key, FIELD_ODD_CHANGE_RATIO, &text, 0);
    const auto recs = Paint();
    const win::DrawRecord* ratio = FindText(recs, text);
    ASSERT_NE(ratio, nullptr);
    EXPECT_EQ(ratio->colour, Slot(c.slot));
  }

  key->SetField(FIELD_ODD_PREV_PRICE, 10300);  // the odd-lot price is 103.00
  const auto recs = Paint();
  const win::DrawRecord* price = FindText(recs, "103.00");
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(FindText(recs, "="), nullptr);
  int marks = 0;
  for (const auto& r : recs)
    if (r.op == "LineTo" && r.colour == Slot(27) && !r.pts.empty() &&
        r.pts.back().x > price->rc.right && r.pts.back().x < price->rc.right + 20 &&
        r.pts.back().y >= price->rc.top && r.pts.back().y < price->rc.bottom)
      ++marks;
  EXPECT_EQ(marks, 2);
}

// The tools keep an anchor by its entry and find it again on the odd-lot matches, step it by
// entries (by whole minutes in the volume area) and by price steps; another day finds nothing.
TEST_F(OddTickChartTest, ToolAnchorsAreFoundAndMovedOnTheMatches) {
  m_pane.m_settings.SetShowTickChartForOdd(false);
  FillOddLot(30);
  ASSERT_NO_FATAL_FAILURE(Create());
  m_wnd->OnActivate(TRUE);
  Paint();
  m_pane.m_pKey->SetField(FIELD_QUOTE_DATE, 1797350400);  // 2026-12-16 in Taipei
  ToolAnchor found;
  int inside = FALSE;
  ASSERT_TRUE(m_wnd->FindAnchor(0, 0, 20261216, 9, 10145, &found, &inside));
  EXPECT_TRUE(inside);
  EXPECT_EQ(found.nBar, 9);
  EXPECT_EQ(found.nTime, 9);
  EXPECT_EQ(found.nClose, 10145);  // the match's price
  EXPECT_FALSE(m_wnd->FindAnchor(0, 0, 20261215, 9, 10145, &found, &inside));
  ASSERT_FALSE(m_wnd->FindAnchor(0, 0, 20261216, 45, 10145, &found, &inside));  // past the end
  EXPECT_EQ(found.nBar, 29);

  ASSERT_TRUE(m_wnd->FindAnchor(0, 0, 20261216, 9, 10145, &found, &inside));
  ToolAnchor next;
  int area = -1;
  bool pastTop = false, pastBottom = false;
  ASSERT_TRUE(m_wnd->MoveAnchor(0, &found, &next, 1, 0, &area, &pastTop, &pastBottom));
  EXPECT_EQ(next.nBar, 10);
  EXPECT_EQ(next.nTime, 10);
  EXPECT_EQ(next.nClose, 10150);
  EXPECT_EQ(area, 0);
  ASSERT_TRUE(m_wnd->MoveAnchor(0, &next, &next, 100, 0, &area, &pastTop, &pastBottom));
  EXPECT_EQ(next.nBar, 29);  // held at the last match
  EXPECT_TRUE(m_wnd->MoveAnchor(0, &found, &next, 0, -1, &area, &pastTop, &pastBottom));
  EXPECT_GT(next.dValue, found.dValue);  // up a price step
  EXPECT_EQ(next.nBar, 9);

  CRect volume;
  ASSERT_TRUE(m_wnd->GetAreaRect(&volume, 1));
  ASSERT_TRUE(m_wnd->FindAnchor(1, 0, 20261216, 3, volume.CenterPoint().y, &found, &inside));
  EXPECT_TRUE(inside);
  EXPECT_EQ(found.nClose, volume.CenterPoint().y);
  ASSERT_TRUE(m_wnd->MoveAnchor(1, &found, &next, -1, 0, &area, &pastTop, &pastBottom));
  EXPECT_EQ(next.nBar, 2);  // one match a minute: the minute before
  EXPECT_TRUE(m_wnd->IsAnchorVisible(&found, 0, 1));
  // The cursor counts as at the last bar on the newest match of the day only.
  m_wnd->ScrollToAnchor(0, 0, 20261216, 29, 0);
  EXPECT_TRUE(m_wnd->IsCursorAtLastBar());
  m_wnd->ScrollToAnchor(0, 0, 20261216, 9, 0);
  EXPECT_FALSE(m_wnd->IsCursorAtLastBar());
  m_wnd->ScrollToAnchor(0, 0, 20261215, 29, 0);
  EXPECT_FALSE(m_wnd->IsCursorAtLastBar());
  POINT pt{};
  found.nBar = found.nTime = 40;
  ASSERT_TRUE(m_wnd->AnchorToPointClamped(1, &found, &pt));
  EXPECT_EQ(pt.x, m_wnd->TimeToX(volume, kOtT0 + 60 * 30, FALSE));
}

// The inspector's value in the volume area is the volume at its row, not the row itself.
TEST_F(OddTickChartTest, TheCursorValueInTheVolumeAreaIsAVolume) {
  FillOddLot(30);
  ASSERT_NO_FATAL_FAILURE(Create());
  m_wnd->OnActivate(TRUE);
  Paint();
  m_pane.m_pKey->SetField(FIELD_QUOTE_DATE, 1797350400);  // 2026-12-16 in Taipei
  CRect volume;
  ASSERT_TRUE(m_wnd->GetAreaRect(&volume, 1));
  int max = 0, step = 0;
  ASSERT_TRUE(m_wnd->GetVolumeScaleMax(&max, &step));
  ASSERT_EQ(max, 3000);
  ASSERT_EQ(step, 1000);  // the scale's top is 4000
  ToolAnchor anchor;
  int inside = FALSE;
  ASSERT_TRUE(m_wnd->FindAnchor(1, 0, 20261216, 5, volume.top, &anchor, &inside));
  std::string rows[12][4];
  const int n = m_wnd->GetCursorValueTexts(1, &anchor, rows);
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (rows[i][0] == win::LoadStringText(39018)) at = i;
  ASSERT_GE(at, 0);
  const std::string& value = rows[at][1];
  // The chart's own volume text, reached through a member pointer of a class that opens it.
  struct Open : COddTickChart {
    using CTickChartWnd::FormatVolumeLabel;
  };
  std::string (CTickChartWnd::*format)(CStockKey*, int, double*) = &Open::FormatVolumeLabel;
  EXPECT_EQ(value, (m_wnd.get()->*format)(m_pane.m_pKey.get(), 4000, nullptr) +
                       win::LoadStringText(41071));
}
