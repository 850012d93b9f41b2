// The tick pane's small K-line chart: its slots and layout, the frequency menu and the series each
// choice loads, the drawing tools' area names, and the end-of-day notice.
#include "qo/tick/TickKLineWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "qo/chart/InspectTool.h"
#include "qo/chart/ToolYValueWnd.h"
#include "qo/ta/TAObj.h"
#include "qo/tick/TickKLineRules.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/DrawRecorder.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::TickWindowTest;

TEST(TickKLineRulesTest, SlotsBlankSlotsAndTheVisibleRange) {
  // (200 - 2) / 8 slots; never fewer than one.
  EXPECT_EQ(tickkline::CalcBarCapacity(200), 24);
  EXPECT_EQ(tickkline::CalcBarCapacity(10), 1);
  EXPECT_EQ(tickkline::CalcBarCapacity(0), 1);
  struct BlankCase {
    int capacity;
    bool tick;
    int blank;
  } blanks[] = {{60, true, 2}, {90, true, 3}, {90, false, 2},
                {3, false, 2}, {2, true, 1},  {1, false, 0}};
  for (const BlankCase& c : blanks)
    EXPECT_EQ(tickkline::CalcBlankSlots(c.capacity, c.tick), c.blank) << c.capacity;

  // Fewer bars than slots: the view is the slots from 0; more: it ends `blank` past the newest.
  tickkline::VisibleRange r = tickkline::CalcVisibleRange(10, 24, 2);
  EXPECT_EQ(r.first, 0);
  EXPECT_EQ(r.last, 23);
  r = tickkline::CalcVisibleRange(100, 24, 2);
  EXPECT_EQ(r.last, 101);
  EXPECT_EQ(r.first, 78);

  // Two empty slots at the end show two bars fewer; the lookback is capped by the bars before
  // the view but is at least one while there are any.
  tickkline::DataRangeArgs a = tickkline::CalcDataRangeArgs(24, 78, 101, 20, 100);
  EXPECT_EQ(a.shown, 22);
  EXPECT_EQ(a.lookback, 19);
  a = tickkline::CalcDataRangeArgs(24, 0, 23, 20, 10);
  EXPECT_EQ(a.shown, 10);
  EXPECT_EQ(a.lookback, 0);
  a = tickkline::CalcDataRangeArgs(24, 5, 28, 0, 100);
  EXPECT_EQ(a.lookback, 1);

  // A short history starts one bar width from the left; a full one is aligned to the right.
  EXPECT_EQ(tickkline::CalcLeftOffset(24, 10, 196, 0, 23), 8);
  EXPECT_EQ(tickkline::CalcLeftOffset(24, 100, 196, 78, 101), 196 - 24 * 8 - 2);
  EXPECT_EQ(tickkline::CalcLeftOffset(24, 100, 100, 78, 101), 0);
}

TEST(TickKLineRulesTest, LayoutButtonAndAreaSplit) {
  // Scale column 40 wide, digit font 12 high.
  const tickkline::Layout l = tickkline::CalcLayout(CRect(0, 0, 300, 200), 40, 12);
  EXPECT_EQ(l.priceScale, CRect(258, 2, 298, 198));
  EXPECT_EQ(l.timeAxis, CRect(2, 198 - 20, 298, 198));
  EXPECT_EQ(l.chart, CRect(2, 8, 256, 178));
  EXPECT_EQ(l.button, CRect(4, 10, 20, 26));
  CRect areas[2];
  tickkline::SplitAreas(l.chart, areas);
  EXPECT_EQ(areas[0], CRect(2, 8, 256, 178 - 170 / 4));
  EXPECT_EQ(areas[1], CRect(2, 178 - 170 / 4, 256, 178));
  // A chart 16 pixels wide or less has no button; an empty chart no areas.
  EXPECT_TRUE(tickkline::CalcLayout(CRect(0, 0, 62, 200), 40, 12).button.IsRectEmpty());
  tickkline::SplitAreas(CRect(2, 8, 256, 8), areas);
  EXPECT_TRUE(areas[0].IsRectEmpty());
  EXPECT_TRUE(areas[1].IsRectEmpty());
}

TEST(TickKLineRulesTest, AreaNamesRoundTrip) {
  EXPECT_EQ(tickkline::AreaName(0), "2");
  EXPECT_EQ(tickkline::AreaName(1), "2001,5,10,2,1");
  EXPECT_EQ(tickkline::AreaOfName("2"), 0);
  EXPECT_EQ(tickkline::AreaOfName("2001,5,10,2,1"), 1);
  EXPECT_EQ(tickkline::AreaOfName("1001,6,12,2"), 0);
  std::string name = tickkline::AreaName(1);
  tickkline::TrimAreaName(name);
  EXPECT_EQ(name, "2001,5,10,2");
  name = "2";
  tickkline::TrimAreaName(name);
  EXPECT_EQ(name, "2");
}

// A chart whose exchange serves end-of-day data only.
class CEndOfDayKWnd : public CTickKWnd {
 public:
  BOOL IsChartAllowed() override { return FALSE; }
};

class TickKLineWndTest : public TickWindowTest {
 protected:
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    TickWindowTest::TearDown();
  }
  CStockKey* Key() { return m_pane.m_pKey.get(); }
  // n daily-like bars of a frequency, one a day from 2026-01-01 on.
  static std::vector<QOHistData> Bars(int n, int base) {
    std::vector<QOHistData> out;
    for (int i = 0; i < n; ++i) {
      QOHistData r{};
      r.nDate = 20260101 + (i % 28) + (i / 28) * 100;
      r.nTime = 0;
      r.nClose = base + i * 10;
      r.nOpen = base + i * 10 - 5;
      r.nHigh = base + i * 10 + 20;
      r.nLow = base + i * 10 - 20;
      r.dVolume = 100 + i;
      out.push_back(r);
    }
    return out;
  }
  void Create(std::unique_ptr<CTickKWnd> wnd, int cx = 300, int cy = 200) {
    m_wnd = std::move(wnd);
    m_wnd->SetParentPane(&m_pane);
    ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_pane, 1));
    m_wnd->OnActivate(TRUE);
  }
  void Create(int cx = 300, int cy = 200) { Create(std::make_unique<CTickKWnd>(), cx, cy); }
  std::vector<win::DrawRecord> Paint() { return tick_test::PaintRecords(*m_wnd); }
  static std::vector<UINT> MenuIds(CMenu* menu) {
    std::vector<UINT> ids;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i)
      if (const UINT id = menu->GetMenuItemID(i); id != 0) ids.push_back(id);
    return ids;
  }

  std::unique_ptr<CTickKWnd> m_wnd;
};

TEST_F(TickKLineWndTest, IsTheTickPanesKindEight) {
  CRuntimeClass* rc = CRuntimeClass::FromName("CTickKWnd");
  ASSERT_NE(rc, nullptr);
  EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd)));
  std::unique_ptr<CObject> made(rc->CreateObject());
  EXPECT_NE(DYNAMIC_DOWNCAST(CTickKWnd, made.get()), nullptr);
}

TEST_F(TickKLineWndTest, TheFrequencyMenuLoadsTheSeriesOfTheChoice) {
  // Each frequency's history is told apart by its length.
  const int freqs[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  for (int f : freqs) Key()->SetHistData(f, Bars(30 + f, 1000));
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_EQ(m_pane.m_settings.GetFreqType(), 8);
  EXPECT_EQ(m_wnd->GetTAObj()->GetHistCount(), 38);

  struct Choice {
    UINT command;
    bool adjusted;  // the symbol has adjusted data
    int stored;     // the page's frequency afterwards
    int loaded;     // the series the chart asks for
  } choices[] = {
      {8603, false, 2, 2},
      {8604, false, 3, 3},
      {8608, false, 17, 17},
      {8610, false, 18, 18},
      {8609, false, 7, 7},
      {8614, false, 22, 22},
      {8616, false, 9, 9},
      {8617, false, 10, 10},
      {8621, false, 14, 14},
      {8623, false, 16, 16},
      {8615, false, 8, 8},
      // Adjusted codes fall back to the plain series when the symbol has no adjusted data.
      {8618, false, 11, 8},
      {8620, false, 13, 10},
      {8619, true, 12, 12},
  };
  for (const Choice& c : choices) {
    Key()->SetAdjustDataAvailable(c.adjusted);
    m_wnd->OnFrequencyCommand(c.command);
    EXPECT_EQ(m_pane.m_settings.GetFreqType(), c.stored) << c.command;
    EXPECT_EQ(CTickKWnd::GetFrequency(Key(), &m_pane.m_settings), c.loaded) << c.command;
    EXPECT_EQ(m_wnd->GetTAObj()->GetHistCount(), 30 + c.loaded) << c.command;
  }
  // An id outside the menu's range changes nothing.
  m_wnd->OnFrequencyCommand(8624);
  EXPECT_EQ(m_pane.m_settings.GetFreqType(), 12);
}

TEST_F(TickKLineWndTest, TheButtonsMenuOffersNoTickAndNoAdjustedItemsWithoutAdjustedData) {
  ASSERT_NO_FATAL_FAILURE(Create());
  m_pane.m_settings.SetFreqType(9);
  for (bool adjusted : {false, true}) {
    Key()->SetAdjustDataAvailable(adjusted);
    CMenu menu;
    CMenu* popup = m_wnd->BuildFrequencyMenu(menu);
    ASSERT_NE(popup, nullptr);
    const std::vector<UINT> ids = MenuIds(popup);
    auto has = [&](UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    EXPECT_FALSE(has(8602)) << adjusted;
    for (UINT id : {8618u, 8619u, 8620u}) EXPECT_EQ(has(id), adjusted) << id;
    for (UINT id : {8603u, 8615u, 8616u, 8623u}) EXPECT_TRUE(has(id)) << id;
    EXPECT_EQ(popup->GetMenuState(8616, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(popup->GetMenuState(8615, MF_BYCOMMAND) & MF_CHECKED, 0u);
    menu.DestroyMenu();
  }
  // Without a symbol there is no menu.
  m_pane.m_bHasKey = FALSE;
  CMenu menu;
  EXPECT_EQ(m_wnd->BuildFrequencyMenu(menu), nullptr);
}

TEST_F(TickKLineWndTest, LaysOutSlotsAndDrawsBarsAndTheVolumeSubChart) {
  Key()->SetHistData(8, Bars(10, 1000));
  ASSERT_NO_FATAL_FAILURE(Create(300, 200));
  const CRect chart = m_wnd->GetChartRect();
  EXPECT_EQ(m_wnd->GetCapacity(), (chart.Width() - 2) / 8);
  // Ten bars in more slots: the view holds every slot and the bars start a bar width in.
  EXPECT_EQ(m_wnd->GetFirstVisible(), 0);
  EXPECT_EQ(m_wnd->GetLastVisible(), m_wnd->GetCapacity() - 1);
  EXPECT_EQ(m_wnd->GetLeftOffset(), 8);
  EXPECT_EQ(m_wnd->GetAreaRectOf(0).bottom, chart.bottom - chart.Height() / 4);
  EXPECT_EQ(m_wnd->GetAreaRectOf(1).top, m_wnd->GetAreaRectOf(0).bottom);
  EXPECT_EQ(m_wnd->GetTAObj()->GetSubIndicators().size(), 1u);
  EXPECT_FALSE(m_wnd->GetTAObj()->GetMainIndicators().empty());
  const auto recs = Paint();
  // Something of the bars in the main area and of the volume in the sub-chart.
  int inMain = 0;
  int inSub = 0;
  for (const auto& r : recs) {
    if (r.op == "FillSolidRect" && r.rc == chart) continue;
    const CRect& box = r.rc.IsRectEmpty() && !r.pts.empty() ? CRect(r.pts[0], CSize(1, 1)) : r.rc;
    if (m_wnd->GetAreaRectOf(0).PtInRect(box.TopLeft())) ++inMain;
    if (m_wnd->GetAreaRectOf(1).PtInRect(box.TopLeft())) ++inSub;
  }
  EXPECT_GE(inMain, 10);
  EXPECT_GE(inSub, 10);
  EXPECT_TRUE(m_wnd->GetFreqButton().IsWindowVisible());
  const CRect button = m_wnd->GetButtonRect();
  EXPECT_EQ(button.Width(), 16);
  EXPECT_EQ(button.left, chart.left + 2);

  // Tool areas: the main chart and the sub-chart by name, a hit test by point.
  std::string name;
  EXPECT_TRUE(m_wnd->GetAreaKey(1, &name));
  EXPECT_EQ(name, "2001,5,10,2,1");
  EXPECT_EQ(m_wnd->FindAreaByKey(name.c_str(), false), 1);
  const POINT subCentre = m_wnd->GetAreaRectOf(1).CenterPoint();
  EXPECT_EQ(m_wnd->HitTestArea(&subCentre, nullptr, false), 1);
  const POINT outside{chart.right + 5, chart.top + 5};
  EXPECT_EQ(m_wnd->HitTestArea(&outside, nullptr, false), -1);
  EXPECT_EQ(m_wnd->GetToolKindMask(), 0x1001);
}

TEST_F(TickKLineWndTest, AZeroHeightChartPaintsOnlyTheBackground) {
  Key()->SetHistData(8, Bars(10, 1000));
  ASSERT_NO_FATAL_FAILURE(Create(300, 20));
  EXPECT_TRUE(m_wnd->GetAreaRectOf(0).IsRectEmpty());
  EXPECT_TRUE(m_wnd->GetAreaRectOf(1).IsRectEmpty());
  for (const auto& r : Paint()) EXPECT_NE(r.op, "DrawText") << r.text;
}

TEST_F(TickKLineWndTest, AnEndOfDayExchangeShowsTheNoticeAndRefusesTools) {
  Key()->SetHistData(2, Bars(10, 1000));
  m_pane.m_settings.SetFreqType(2);
  ASSERT_NO_FATAL_FAILURE(Create(std::make_unique<CEndOfDayKWnd>()));
  std::vector<std::string> texts;
  for (const auto& r : Paint())
    if (r.op == "DrawText" && (r.flags & DT_CALCRECT) == 0) texts.push_back(r.text);
  char expected[256];
  std::snprintf(expected, sizeof expected, win::LoadStringText(62916).c_str(),
                win::LoadStringText(36011).c_str());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], expected);
  EXPECT_FALSE(m_wnd->CanUseTool(-1));
}

TEST_F(TickKLineWndTest, OnlyTheSymbolsNoticesOfItsDataKindMatch) {
  ASSERT_NO_FATAL_FAILURE(Create());
  auto quote = [](const char* id, int count, std::vector<int16_t> kinds) {
    NotifySymbolQuote rec{};
    std::strncpy(rec.szID, id, sizeof rec.szID - 1);
    rec.nCount = count;
    for (size_t i = 0; i < kinds.size(); ++i) rec.anFieldID[i] = kinds[i];
    return rec;
  };
  NotifySymbolQuote any = quote("2330.tw", 0, {99});
  NotifySymbolQuote trades = quote("2330.TW", 2, {6, 1});
  NotifySymbolQuote others = quote("2330.TW", 1, {51});
  NotifySymbolQuote stranger = quote("2317.TW", 0, {});
  // A daily chart follows the trades (kind 1), a minute chart the minute bars (kind 51).
  EXPECT_TRUE(m_wnd->IsNoticeForSymbol(MVS_SymbolTick, &any));
  EXPECT_TRUE(m_wnd->IsNoticeForSymbol(MVS_SymbolTick, &trades));
  EXPECT_FALSE(m_wnd->IsNoticeForSymbol(MVS_SymbolTick, &others));
  EXPECT_FALSE(m_wnd->IsNoticeForSymbol(MVS_SymbolTick, &stranger));
  m_pane.m_settings.SetFreqType(3);
  EXPECT_TRUE(m_wnd->IsNoticeForSymbol(MVS_SymbolChange, &others));
  EXPECT_FALSE(m_wnd->IsNoticeForSymbol(MVS_SymbolChange, &trades));
  NotifyTickListChange list{};
  std::strncpy(list.szID, "2330.TW", sizeof list.szID - 1);
  list.nTickIndex = 51;
  EXPECT_TRUE(m_wnd->IsNoticeForSymbol(MVS_SymbolTickListChange, &list));
  list.nTickIndex = 1;
  EXPECT_FALSE(m_wnd->IsNoticeForSymbol(MVS_SymbolTickListChange, &list));
}

}  // namespace

namespace {

TEST_F(TickKLineWndTest, AHistoryNoticeOfItsFrequencyReloadsTheBars) {
  Key()->SetHistData(8, Bars(10, 1000));
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_EQ(m_wnd->GetTAObj()->GetHistCount(), 10);
  Key()->SetHistData(8, Bars(12, 1000));
  auto notice = [](int16_t freq) {
    NotifyRecord r{};
    std::strncpy(reinterpret_cast<char*>(r.data), "2330.TW", 19);
    std::memcpy(r.data + 20, &freq, sizeof freq);
    return r;
  };
  // Another frequency's history leaves the chart as it is; its own reloads it.
  NotifyRecord weekly = notice(9);
  m_wnd->OnMVDataNotify(MVS_HistDataChange, weekly.data, TRUE);
  EXPECT_EQ(m_wnd->GetTAObj()->GetHistCount(), 10);
  NotifyRecord daily = notice(8);
  m_wnd->OnMVDataNotify(MVS_HistDataChange, daily.data, TRUE);
  EXPECT_EQ(m_wnd->GetTAObj()->GetHistCount(), 12);
}

}  // namespace

namespace {

// The inspector's cursor shows its price at the price scale and its bar's date on the time axis;
// the date never runs past the price scale, and a hidden cursor or a chart that only shows the
// end-of-day notice shows neither.
TEST_F(TickKLineWndTest, TheCursorPopupsShowThePriceAndTheBarsDate) {
  Key()->SetHistData(8, Bars(10, 1000));
  ASSERT_NO_FATAL_FAILURE(Create(300, 200));
  CToolYValueWnd& price = m_wnd->GetPricePopup();
  CToolYValueWnd& date = m_wnd->GetTimePopup();
  auto client = [&](CWnd& popup) {
    CRect rc;
    popup.GetWindowRect(&rc);
    m_wnd->ScreenToClient(&rc);
    return rc;
  };
  struct Case {
    int bar;
    const char* date;
  } cases[] = {{3, "2026/01/04"}, {9, "2026/01/10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    ToolAnchor anchor;
    anchor.nBar = c.bar;
    anchor.dValue = 1000 + c.bar * 10;
    m_wnd->ShowValueLabel(anchor.dValue, 0, anchor, 0, true);
    ASSERT_TRUE(price.IsWindowVisible());
    ASSERT_TRUE(date.IsWindowVisible());
    std::string text, expected;
    price.GetWindowText(text);
    ASSERT_TRUE(m_wnd->FormatAreaValue(0, anchor.dValue, &expected));
    EXPECT_EQ(text, expected);
    date.GetWindowText(text);
    EXPECT_EQ(text, c.date);
    POINT at{};
    ASSERT_TRUE(m_wnd->AnchorToPoint(0, &at, &anchor, true, nullptr));
    const CRect p = client(price);
    EXPECT_EQ(p.left, m_wnd->GetPriceScaleRect().left);
    EXPECT_LE(std::abs(p.CenterPoint().y - at.y), 1);
    const CRect d = client(date);
    EXPECT_EQ(d.top, m_wnd->GetTimeAxisRect().top);
    EXPECT_LE(d.right, m_wnd->GetPriceScaleRect().right);
    EXPECT_LE(std::abs(d.CenterPoint().x - at.x), 1);
  }
  // Hidden with the cursor, and when the pane hands the tools' choice on (the crosshair off).
  m_wnd->ShowValueLabel(0, 0, ToolAnchor(), 0, false);
  EXPECT_FALSE(price.IsWindowVisible());
  EXPECT_FALSE(date.IsWindowVisible());
  ToolAnchor shown;
  shown.nBar = 3;
  shown.dValue = 1030;
  for (BOOL select : {TRUE, FALSE}) {
    m_wnd->ShowValueLabel(shown.dValue, 0, shown, 0, true);
    ASSERT_TRUE(price.IsWindowVisible());
    m_wnd->OnSelect(select);
    EXPECT_FALSE(price.IsWindowVisible()) << select;
    EXPECT_FALSE(date.IsWindowVisible()) << select;
  }
  // A cursor in no area shows nothing either.
  m_wnd->ShowValueLabel(0, -1, ToolAnchor(), 0, true);
  EXPECT_FALSE(price.IsWindowVisible());
  EXPECT_FALSE(date.IsWindowVisible());

  // The notice instead of the chart: no popups.
  m_wnd->DestroyWindow();
  Key()->SetHistData(2, Bars(10, 1000));
  m_pane.m_settings.SetFreqType(2);
  ASSERT_NO_FATAL_FAILURE(Create(std::make_unique<CEndOfDayKWnd>()));
  ToolAnchor anchor;
  anchor.nBar = 3;
  anchor.dValue = 1030;
  m_wnd->ShowValueLabel(anchor.dValue, 0, anchor, 0, true);
  EXPECT_FALSE(m_wnd->GetPricePopup().IsWindowVisible());
  EXPECT_FALSE(m_wnd->GetTimePopup().IsWindowVisible());
}

}  // namespace

namespace {

// The inspector lists the quote of the bar under the cursor, then the lines' values there.
TEST_F(TickKLineWndTest, TheInspectorRowsAreTheBarsQuoteAndItsLines) {
  Key()->SetHistData(8, Bars(10, 1000));
  ASSERT_NO_FATAL_FAILURE(Create(300, 200));
  ToolAnchor anchor;
  anchor.nBar = 3;
  anchor.nDate = 20260104;
  anchor.dValue = 1030;
  std::vector<std::array<std::string, 4>> rows(CInspectorTool::kRowCapacity);
  auto* out = reinterpret_cast<std::string(*)[4]>(rows.data());
  const int n = m_wnd->GetCursorValueTexts(0, &anchor, out);
  std::string close;
  Key()->GetPriceString(1030, close, 1);
  auto has = [&](const std::string& text) {
    return std::any_of(rows.begin(), rows.begin() + std::max(n, 0),
                       [&](const auto& r) { return r[1] == text; });
  };
  ASSERT_GT(n, 2);
  EXPECT_NE(rows[0][1].find("01"), std::string::npos) << rows[0][1];  // the bar's date first
  EXPECT_TRUE(has(close));
  // Without a symbol: no rows.
  m_pane.m_bHasKey = FALSE;
  EXPECT_EQ(m_wnd->GetCursorValueTexts(0, &anchor, out), 0);
}

}  // namespace
