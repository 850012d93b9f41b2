// The effect pane's comparison chart over the simulated market: the main symbol and a second one
// each draw their return line in their own colour, with a title entry each, percentage labels
// from 0 and date labels; the tools' anchors map to the axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "qo/chart/EffectCompareWnd.h"
#include "qo/dockpane/EffectModeData.h"
#include "qo/dockpane/EffectPaneWnd.h"
#include "qo/pane/PaneRecord.h"
#include "qo/ta/TADataSeries.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace effect_wnd_test {

class CTestCompareWnd : public CEffectCompareWnd {
 public:
  CColorScheme* GetFrameColorTable() override { return colors; }
  // The pane stands in for the main frame's extra bar.
  CWnd* GetAlertBar() override { return withBar ? GetParent() : nullptr; }
  bool IsDisplayModeTwo() override { return modeTwo; }
  CColorScheme* colors = nullptr;
  bool withBar = true;
  bool modeTwo = false;
};

// Writes down what the chart asks of the alert manager, one line a call.
class CListAlertMgr : public IVexaSymbolAlertMgr {
 public:
  CListAlertMgr() { vexa::detail::SymbolAlertMgrSlot() = this; }
  ~CListAlertMgr() override { vexa::detail::SymbolAlertMgrSlot() = nullptr; }
  void SetFont(CWnd*, CFont*) override {}
  void Register(CWnd*, SymbolAlertInfo* pInfo, CWnd* pBar, CToolTipCtrl*) override {
    calls.push_back("register " + pInfo->strSymbol + (pBar ? "" : " without bar"));
  }
  void Update(CWnd*, SymbolAlertInfo* pInfo) override {
    calls.push_back("update " + pInfo->strSymbol + (pInfo->rcMark.IsRectEmpty() ? " hidden" : ""));
  }
  void Unregister(CWnd*, const char* pszSymbol) override {
    calls.push_back(std::string("unregister ") + pszSymbol);
  }
  void Draw(CWnd*, CDC*) override { calls.push_back("draw"); }
  void OnMouse(CWnd*, int nKind, POINT) override { calls.push_back("mouse " + std::to_string(nKind)); }
  void OnMouseLeave(CWnd*) override { calls.push_back("leave"); }
  void RegisterSymbols(CWnd*, const std::vector<SymbolAlertInfo>& list, int, CWnd*,
                       CToolTipCtrl*) override {
    calls.push_back("register list" + Ids(list));
  }
  void MoveSymbols(CWnd*, const std::vector<SymbolAlertInfo>& list, int nFlag, int) override {
    calls.push_back("move list " + std::to_string(nFlag) + Ids(list));
  }
  BOOL DrawSymbols(CWnd*, CDC*, const std::vector<SymbolAlertInfo>& list, int) override {
    calls.push_back("draw list" + Ids(list));
    return TRUE;
  }
  void OnMouseEvent(int nKind, CWnd*, POINT, int) override {
    calls.push_back("list mouse " + std::to_string(nKind));
  }
  void OnWindowMouseLeave(CWnd*) override { calls.push_back("list leave"); }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;

 private:
  static std::string Ids(const std::vector<SymbolAlertInfo>& list) {
    std::string ids;
    for (const auto& a : list) ids += " " + a.strSymbol;
    return ids;
  }
};

// The pane outside a page: its record and settings are its own, its chart uses the test's
// colours.
class CTestEffectPane : public CEffectPaneWnd {
 public:
  CTestEffectPane() {
    m_record.SetMode(CEffectModeData::kModeId);
    m_record.SetModeData(new CEffectModeData, CEffectModeData::kModeId);
  }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  CWnd* MakeChartWnd() override {
    auto* chart = new CTestCompareWnd;
    chart->colors = colors;
    return chart;
  }
  // The dates of the date-range bar.
  void GetRangeBarDates(std::time_t* pStart, std::time_t* pEnd) const override {
    *pStart = rangeStart;
    *pEnd = rangeEnd;
  }
  CColorScheme* colors = nullptr;
  std::time_t rangeStart = 0, rangeEnd = 0;

 private:
  mutable CPaneRecord m_record;
};

class EffectCompareWndTest : public ChartWndFixture<CTestEffectPane, CTestCompareWnd> {
 protected:
  CEffectCompareWnd* Chart() const { return dynamic_cast<CEffectCompareWnd*>(m_pane->GetChartWnd()); }
  // Pixels of a colour inside a rectangle of the chart's drawing.
  int CountColour(CDC& dc, const CRect& rc, COLORREF colour) {
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) n += dc.GetPixel(x, y) == colour;
    return n;
  }
};

TEST_F(EffectCompareWndTest, TwoSymbolsDrawTwoLabelledReturnLines) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  m_pane = new CTestEffectPane;
  m_pane->colors = &m_colors;
  auto* data = DYNAMIC_DOWNCAST(CEffectModeData, m_pane->GetPaneRecord()->GetModeData(16));
  ASSERT_NE(data, nullptr);
  data->ApplyDefaults();
  data->SetSymbol(kSymbol);
  data->SetOthers({"2317.TW", "", "", "", "", ""});
  data->SetRangeMode(0);
  data->SetRangeType(3);  // six months back
  ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400),
                               nullptr, 0));
  CEffectCompareWnd* chart = Chart();
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    chart->ReloadAll();
    chart->Calc().BuildDateAxis();
    chart->Calc().ComputeSeries();
    return chart->Calc().GetMainSeries().size() > 10 && chart->Calc().GetOtherSeries(0).size() > 10;
  }, 20000));
  EXPECT_EQ(chart->Calc().GetMainSeries().front(), 0.0) << "every line starts at 0 %";

  CClientDC screen(chart);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 600, 400));
  CBitmap* old = dc.SelectObject(&bitmap);
  chart->OnDraw(&dc);
  const CRect plot = chart->GetChartRect();
  ASSERT_FALSE(plot.IsRectEmpty());
  EXPECT_GT(CountColour(dc, plot, m_colors.GetColor(371)), 50) << "the main symbol's line";
  EXPECT_GT(CountColour(dc, plot, m_colors.GetColor(372)), 50) << "the second symbol's line";
  dc.SelectObject(old);

  ASSERT_EQ(chart->GetTitleEntries().size(), 2u);
  EXPECT_EQ(chart->GetTitleEntries()[0].id, kSymbol);
  EXPECT_EQ(chart->GetTitleEntries()[1].id, "2317.TW");
  for (const auto& entry : chart->GetTitleEntries()) {
    EXPECT_FALSE(entry.name.empty());
    EXPECT_NE(entry.price, "--");
    EXPECT_EQ(entry.change.front(), '(') << entry.change;
  }
  bool zero = false;
  for (const auto& label : chart->Calc().GetYLabels()) zero |= label.second == "0%" || label.second == "0.0%";
  EXPECT_TRUE(zero);
  EXPECT_FALSE(chart->GetXLabelTexts().empty());
  EXPECT_GT(plot.top, 2) << "the chart starts under the title line";

  // A point above the chart maps to the first row under its top; the anchor maps back inside.
  ToolAnchor anchor;
  const POINT above{plot.left, plot.top - 20};
  ASSERT_TRUE(chart->PointToAnchor(0, &above, &anchor));
  EXPECT_EQ(anchor.nBar, 0);
  EXPECT_EQ(anchor.nDate, chart->Calc().GetAxis().front());
  POINT back{};
  ASSERT_TRUE(chart->AnchorToPoint(0, &back, &anchor, false, nullptr));
  EXPECT_EQ(back.y, plot.top + 1);
  EXPECT_EQ(chart->HitTestArea(&above, nullptr, false), -1);

  // The inspector at the last date: the date row, then four rows of each symbol.
  ToolAnchor last;
  last.nBar = static_cast<int>(chart->Calc().GetAxis().size()) - 1;
  last.nDate = chart->Calc().GetAxis().back();
  std::string rows[172][4];
  ASSERT_EQ(chart->GetCursorValueTexts(0, &last, rows), 9);
  EXPECT_EQ(rows[0][0], win::LoadStringText(39003));
  EXPECT_EQ(rows[1][2], "371");
  EXPECT_EQ(rows[5][2], "372");
  EXPECT_EQ(rows[4][1].back(), '%') << rows[4][1];
  EXPECT_NE(rows[2][1], win::LoadStringText(41169)) << "the main symbol's close";
  std::string tip;
  chart->GetAnchorTipText(0, &last, &tip);
  EXPECT_NE(tip.find(std::to_string(last.nDate / 10000)), std::string::npos) << tip;
}

}  // namespace effect_wnd_test

namespace effect_wnd_test {

// The title line's alert icons: the main symbol's after its name, the other symbols' as a list
// kept in step with what the title line shows; all of them go before the window does.
TEST_F(EffectCompareWndTest, TitleAlertIconsFollowTheShownSymbols) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  m_pane = new CTestEffectPane;
  m_pane->colors = &m_colors;
  auto* data = DYNAMIC_DOWNCAST(CEffectModeData, m_pane->GetPaneRecord()->GetModeData(16));
  ASSERT_NE(data, nullptr);
  data->ApplyDefaults();
  data->SetSymbol(kSymbol);
  data->SetOthers({"2317.TW", "2454.TW", "", "", "", ""});
  data->SetRangeMode(0);
  data->SetRangeType(3);
  ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 400),
                               nullptr, 0));
  auto* chart = dynamic_cast<CTestCompareWnd*>(m_pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    chart->ReloadAll();
    chart->Calc().BuildDateAxis();
    chart->Calc().ComputeSeries();
    return chart->Calc().GetOtherSeries(0).size() > 10 && chart->Calc().GetOtherSeries(1).size() > 10;
  }, 20000));

  CClientDC screen(chart);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 700, 400));
  CBitmap* old = dc.SelectObject(&bitmap);
  using Calls = std::vector<std::string>;

  // Without the manager nothing is kept.
  chart->OnDraw(&dc);
  EXPECT_TRUE(chart->GetMainAlert().strSymbol.empty());
  EXPECT_TRUE(chart->GetOtherAlerts().empty());

  CListAlertMgr mgr;
  // Without the extra bar nothing is registered or drawn.
  chart->withBar = false;
  chart->OnDraw(&dc);
  EXPECT_EQ(mgr.Take(), Calls{});
  chart->withBar = true;

  // The measuring pass registers, the drawing pass draws.
  chart->OnDraw(&dc);
  EXPECT_EQ(mgr.Take(), (Calls{"register " + std::string(kSymbol), "register list 2317.TW 2454.TW",
                               "draw", "draw list 2317.TW 2454.TW"}));
  ASSERT_EQ(chart->GetOtherAlerts().size(), 2u);
  const auto& entries = chart->GetTitleEntries();
  ASSERT_EQ(entries.size(), 3u);
  // Each icon sits after its symbol's name and before the next entry; the main icon inside
  // its line.
  const CRect mainIcon = chart->GetMainAlert().rcMark;
  EXPECT_FALSE(mainIcon.IsRectEmpty());
  EXPECT_GT(mainIcon.left, entries[0].rc.left);
  EXPECT_LE(mainIcon.right, entries[1].rc.left);
  EXPECT_GE(mainIcon.top, entries[0].rc.top);
  EXPECT_LE(mainIcon.bottom, entries[0].rc.bottom);
  for (int i = 0; i < 2; ++i) {
    const CRect icon = chart->GetOtherAlerts()[i].rcMark;
    EXPECT_GT(icon.left, entries[i + 1].rc.left) << i;
    EXPECT_GT(icon.Width(), 0) << i;
    EXPECT_EQ(icon.top, entries[i + 1].rc.top) << i;
  }

  // A paint of the same line only draws.
  chart->OnDraw(&dc);
  EXPECT_EQ(mgr.Take(), (Calls{"draw", "draw list 2317.TW 2454.TW"}));

  // Mouse: moves reach both kinds of icons, a click only the icon under it.
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(300, 300));
  EXPECT_EQ(mgr.Take(), (Calls{"mouse 0", "list mouse 0"}));
  const CPoint inMain = mainIcon.CenterPoint();
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inMain.x, inMain.y));
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inMain.x, inMain.y));
  Calls clicks = mgr.Take();
  EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "mouse 1"), 1);
  EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "list mouse 1"), 0);
  const CPoint inOther = chart->GetOtherAlerts()[1].rcMark.CenterPoint();
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inOther.x, inOther.y));
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inOther.x, inOther.y));
  clicks = mgr.Take();
  EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "mouse 1"), 0);
  EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "list mouse 1"), 1);
  chart->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(mgr.Take(), (Calls{"leave", "list leave"}));

  // The first other symbol taken out: its icon is removed, the second moves left and is only
  // updated.
  data->SetOthers({"", "2454.TW", "", "", "", ""});
  chart->OnDraw(&dc);
  EXPECT_EQ(mgr.Take(), (Calls{"unregister 2317.TW", "move list 1 2454.TW", "draw",
                               "draw list 2454.TW"}));
  // A new other symbol: only it is registered.
  data->SetOthers({"2317.TW", "2454.TW", "", "", "", ""});
  chart->OnDraw(&dc);
  EXPECT_EQ(mgr.Take(), (Calls{"register list 2317.TW", "move list 1 2454.TW", "draw",
                               "draw list 2317.TW 2454.TW"}));

  // Display mode 2: no main icon work and nothing drawn.
  chart->modeTwo = true;
  chart->OnDraw(&dc);
  Calls modeTwo = mgr.Take();
  EXPECT_EQ(std::count(modeTwo.begin(), modeTwo.end(), "draw"), 0);
  EXPECT_EQ(std::count_if(modeTwo.begin(), modeTwo.end(),
                          [](const std::string& c) { return c.rfind("draw list", 0) == 0; }), 0);
  chart->modeTwo = false;
  chart->OnDraw(&dc);
  mgr.Take();

  // A window too narrow for the main icon hides it without forgetting it.
  chart->MoveWindow(0, 0, chart->GetMainAlert().rcMark.left + 2, 400, FALSE);
  chart->OnDraw(&dc);
  Calls narrow = mgr.Take();
  EXPECT_NE(std::find(narrow.begin(), narrow.end(), "update " + std::string(kSymbol) + " hidden"),
            narrow.end());
  EXPECT_EQ(chart->GetMainAlert().strSymbol, kSymbol);
  chart->MoveWindow(0, 0, 700, 400, FALSE);
  chart->OnDraw(&dc);
  mgr.Take();

  chart->RemoveAlertIcons();
  Calls removed = mgr.Take();
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (Calls{"unregister 2317.TW", "unregister 2317.TW", "unregister 2330.TW",
                            "unregister 2454.TW", "unregister 2454.TW"}))
      << "the registered list and this paint's list, then the main icon";
  EXPECT_TRUE(chart->GetOtherAlerts().empty());
  EXPECT_TRUE(chart->GetMainAlert().strSymbol.empty());
  dc.SelectObject(old);
}

// The tool cursor's labels: the date centred on the cursor under the date strip's top, the
// value beside the percentage column centred on the cursor's height; hidden on request.
TEST_F(EffectCompareWndTest, CursorLabelsFollowTheToolCursor) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  m_pane = new CTestEffectPane;
  m_pane->colors = &m_colors;
  auto* data = DYNAMIC_DOWNCAST(CEffectModeData, m_pane->GetPaneRecord()->GetModeData(16));
  ASSERT_NE(data, nullptr);
  data->ApplyDefaults();
  data->SetSymbol(kSymbol);
  data->SetRangeMode(0);
  data->SetRangeType(3);
  ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400),
                               nullptr, 0));
  CEffectCompareWnd* chart = Chart();
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    chart->ReloadAll();
    chart->Calc().BuildDateAxis();
    chart->Calc().ComputeSeries();
    return chart->Calc().GetMainSeries().size() > 10;
  }, 20000));
  CClientDC screen(chart);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 600, 400));
  CBitmap* old = dc.SelectObject(&bitmap);
  chart->OnDraw(&dc);
  dc.SelectObject(old);

  const CRect plot = chart->GetChartRect();
  ToolAnchor anchor;
  const POINT at{(plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2};
  ASSERT_TRUE(chart->PointToAnchor(0, &at, &anchor));
  POINT cursor{};
  ASSERT_TRUE(chart->AnchorToPoint(0, &cursor, &anchor, false, nullptr));
  chart->ShowValueLabel(anchor.dValue, 0, anchor, 0, true);

  CToolYValueWnd& date = chart->GetDateLabel();
  CToolYValueWnd& value = chart->GetValueLabel();
  ASSERT_TRUE(date.IsWindowVisible());
  ASSERT_TRUE(value.IsWindowVisible());
  std::string text;
  char expected[32];
  std::snprintf(expected, sizeof expected, "%.1f", anchor.dValue);
  value.GetWindowText(text);
  EXPECT_EQ(text, expected);
  date.GetWindowText(text);
  EXPECT_EQ(text, chart->AnchorDateText(anchor.nDate));
  CRect rcDate, rcValue;
  date.GetWindowRect(&rcDate);
  chart->ScreenToClient(&rcDate);
  value.GetWindowRect(&rcValue);
  chart->ScreenToClient(&rcValue);
  EXPECT_LE(std::abs(rcDate.CenterPoint().x - cursor.x), 1) << "the date centred on the cursor";
  EXPECT_GT(rcDate.top, chart->GetXLabelRect().top) << "in the date strip";
  EXPECT_EQ(rcValue.left, chart->GetYLabelRect().left);
  EXPECT_LE(std::abs(rcValue.CenterPoint().y - cursor.y), 1) << "the value centred on the cursor";
  EXPECT_GT(rcValue.Width(), 0);

  // A cursor without a bar index leaves the labels where they are; hiding hides both.
  ToolAnchor none;
  none.nBar = -1;
  chart->ShowValueLabel(anchor.dValue + 5.0, 0, none, 0, true);
  value.GetWindowText(text);
  EXPECT_EQ(text, expected);
  chart->ShowValueLabel(-1, -1, ToolAnchor(), 0, false);
  EXPECT_FALSE(date.IsWindowVisible());
  EXPECT_FALSE(value.IsWindowVisible());
}

// The arrow keys' moves: a date step takes the main symbol's bar and return there, held at the
// axis ends; a value step moves 2 % of the scale's span, held inside the scale.
TEST_F(EffectCompareWndTest, ArrowMovesOfTheCursor) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  m_pane = new CTestEffectPane;
  m_pane->colors = &m_colors;
  auto* data = DYNAMIC_DOWNCAST(CEffectModeData, m_pane->GetPaneRecord()->GetModeData(16));
  ASSERT_NE(data, nullptr);
  data->ApplyDefaults();
  data->SetSymbol(kSymbol);
  data->SetRangeMode(0);
  data->SetRangeType(3);
  ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400),
                               nullptr, 0));
  CEffectCompareWnd* chart = Chart();
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    chart->ReloadAll();
    chart->Calc().BuildDateAxis();
    chart->Calc().ComputeSeries();
    return chart->Calc().GetMainSeries().size() > 10;
  }, 20000));
  const int n = static_cast<int>(chart->Calc().GetAxis().size());
  ToolAnchor from;
  from.nBar = 3;
  from.dValue = 1.5;
  ToolAnchor to;
  int area = -1;
  bool top = true, bottom = true;
  ASSERT_TRUE(chart->MoveAnchor(0, &from, &to, 1, 0, &area, &top, &bottom));
  EXPECT_EQ(area, 0);
  EXPECT_FALSE(top || bottom);
  EXPECT_EQ(to.nBar, 4);
  EXPECT_EQ(to.nDate, chart->Calc().GetAxis()[4]);
  const int b = chart->Calc().FindBarIndex(to.nDate, kSymbol);
  ASSERT_GE(b, 0);
  auto series = chart->Calc().FindSeries(0, kSymbol, nullptr);
  ASSERT_TRUE(series);
  EXPECT_EQ(to.nClose, series->GetHist()[b].nClose);
  EXPECT_DOUBLE_EQ(to.dValue, CEffectCompareCalc::ReturnAt(*series, b));
  // Past either end the date stays at the end.
  ASSERT_TRUE(chart->MoveAnchor(0, &from, &to, -20, 0, &area, &top, &bottom));
  EXPECT_EQ(to.nBar, 0);
  ASSERT_TRUE(chart->MoveAnchor(0, &from, &to, n + 5, 0, &area, &top, &bottom));
  EXPECT_EQ(to.nBar, n - 1);
  // Value steps: up by two steps, then far past the top and the bottom.
  chart->Calc().ComputeScale(chart->Calc().GetMainKey(), chart->GetChartRect(), 12);
  const double scaleTop = chart->Calc().GetScaleTop(), scaleBottom = chart->Calc().GetScaleBottom();
  ASSERT_GT(scaleTop, scaleBottom);
  const double g = (scaleTop - scaleBottom) * 0.02;
  from.dValue = (scaleTop + scaleBottom) / 2;
  ASSERT_TRUE(chart->MoveAnchor(0, &from, &to, 0, -2, &area, &top, &bottom));
  EXPECT_EQ(to.nBar, 3);
  EXPECT_DOUBLE_EQ(to.dValue, from.dValue + 2 * g);
  ASSERT_TRUE(chart->MoveAnchor(0, &from, &to, 0, -1000, &area, &top, &bottom));
  EXPECT_DOUBLE_EQ(to.dValue, scaleTop);
  ASSERT_TRUE(chart->MoveAnchor(0, &from, &to, 0, 1000, &area, &top, &bottom));
  EXPECT_DOUBLE_EQ(to.dValue, scaleBottom + 0.1 * g);
}

// The tag under the mouse: another symbol's before the main one's, none outside every tag.
TEST(EffectCompareTitleTest, TheTagUnderThePointerPrefersTheOtherSymbols) {
  using Entry = CEffectCompareWnd::TitleEntry;
  std::vector<Entry> entries(3);
  entries[0].slot = -1;
  entries[0].tag = CRect(2, 2, 14, 14);
  entries[1].slot = 0;  // no tag
  entries[2].slot = 3;
  entries[2].tag = CRect(10, 2, 22, 14);  // overlaps the main tag
  struct Case {
    CPoint point;
    int entry;
  } cases[] = {{{5, 5}, 0}, {{12, 5}, 2}, {{20, 5}, 2}, {{30, 5}, -1}, {{5, 20}, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(CEffectCompareWnd::TagEntryAt(entries, c.point), c.entry) << c.point.x << "," << c.point.y;
  EXPECT_EQ(CEffectCompareWnd::TagEntryAt({}, CPoint(5, 5)), -1);
}

TEST(EffectCompareTitleTest, APriceTooWideIsShortenedWithDots) {
  struct Case {
    int width;
    const char* fitted;
  } cases[] = {{50, "123.45"}, {30, "12..."}, {12, "1."}, {5, ""}};
  // Each character counted as wide as the first (8), the point and the dots 3, the whole 40.
  for (const Case& c : cases)
    EXPECT_EQ(CEffectCompareWnd::FitNumberText("123.45", c.width, 40, 8, 3), c.fitted) << c.width;
}

}  // namespace effect_wnd_test

namespace effect_wnd_test {

// Without a stored series the chart still shows the calendar days of the date-range bar: a year
// label at the start and at the new year, month labels elsewhere for a daily range, year labels
// alone for a monthly one, and nothing without dates on the bar.
TEST_F(EffectCompareWndTest, EmptyChartLabelsTheRangeBarsDays) {
  m_pane = new CTestEffectPane;
  m_pane->colors = &m_colors;
  auto* data = DYNAMIC_DOWNCAST(CEffectModeData, m_pane->GetPaneRecord()->GetModeData(16));
  ASSERT_NE(data, nullptr);
  data->ApplyDefaults();
  data->SetSymbol("");
  data->SetOthers({"", "", "", "", "", ""});
  m_pane->rangeStart = effect_calc::TimeOfYmd(20241215);
  m_pane->rangeEnd = effect_calc::TimeOfYmd(20250315);
  ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400),
                               nullptr, 0));
  CEffectCompareWnd* chart = Chart();
  ASSERT_NE(chart, nullptr);
  CClientDC screen(chart);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 600, 400));
  CBitmap* old = dc.SelectObject(&bitmap);
  auto text = [](int a, int b) {
    char buf[64];
    const std::string format = win::LoadStringText(41204);
    std::snprintf(buf, sizeof buf, format.empty() ? "%d/%02d" : format.c_str(), a, b);
    return std::string(buf);
  };
  const struct {
    int freqType;
    bool withDates;
    std::vector<std::string> labels;
  } cases[] = {
      {0, true, {text(2024, 12), text(2025, 1), text(2, 1), text(3, 1)}},
      {2, true, {text(2024, 12), text(2025, 1)}},
      {0, false, {}},
  };
  for (const auto& c : cases) {
    data->SetFreqType(c.freqType);
    m_pane->rangeEnd = c.withDates ? effect_calc::TimeOfYmd(20250315) : 0;
    chart->OnDraw(&dc);
    EXPECT_EQ(chart->GetXLabelTexts(), c.labels) << c.freqType;
  }
  dc.SelectObject(old);
}

}  // namespace effect_wnd_test

namespace effect_wnd_test {

// A price notice reloads the symbol it names, and only that one.
TEST_F(EffectCompareWndTest, PriceNoticesReloadTheSymbolTheyName) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  m_pane = new CTestEffectPane;
  m_pane->colors = &m_colors;
  auto* data = DYNAMIC_DOWNCAST(CEffectModeData, m_pane->GetPaneRecord()->GetModeData(16));
  ASSERT_NE(data, nullptr);
  data->ApplyDefaults();
  data->SetSymbol(kSymbol);
  data->SetOthers({"", "", "", "", "", ""});
  data->SetRangeMode(0);
  data->SetRangeType(3);
  ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400),
                               nullptr, 0));
  CEffectCompareWnd* chart = Chart();
  ASSERT_NE(chart, nullptr);
  CStockKey* main = chart->Calc().GetMainKey();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    chart->ReloadAll();
    return chart->Calc().FindSeriesOf(main) != nullptr;
  }, 20000));
  auto notice = [](const char* symbol) {
    std::vector<char> record(384, 0);
    std::snprintf(record.data(), 20, "%s", symbol);
    return record;  // no field list: every field may have changed
  };
  chart->Calc().ClearSeriesCache();
  chart->OnMVDataNotify(4, notice("9999.TW").data(), 1);
  EXPECT_EQ(chart->Calc().FindSeriesOf(main), nullptr) << "a notice of another symbol";
  EXPECT_EQ(chart->OnMVDataNotify(4, notice(kSymbol).data(), 1), 1);
  EXPECT_NE(chart->Calc().FindSeriesOf(main), nullptr);
}

}  // namespace effect_wnd_test
