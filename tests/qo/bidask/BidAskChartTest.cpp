#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneWnd.h"
#include "qo/bidask/BidAskChart.h"
#include "qo/bidask/BidAskDataSource.h"
#include "qo/bidask/BidAskModeData.h"
#include "qo/chart/Tool.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolYValueWnd.h"
#include "BidAskTestPane.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOTabCtrl.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

using bidask_test::kNo;
using bidask_test::MakeRow;
using bidask_test::Row;

// The bid/ask pane as the chart sees it, with a name on its key.
class CFakeBidAskPane : public bidask_test::CTestBidAskPane {
 public:
  CFakeBidAskPane() { m_key.SetName("Market"); }
};

// Writes down what the chart asks its tools to draw: "<kind>:<area key>@<clip top>-<clip
// bottom>" for a placed item, "place" for the tool being placed, "marks" for the current tool.
class CPaintProbeTool : public CTool {
 public:
  explicit CPaintProbeTool(std::vector<std::string>* log) : m_pLog(log) {}
  BOOL DrawItem(CToolPaneBase*, CDC*, ToolItem* pItem, CRgn* pClip) override {
    if (!pItem) {
      m_pLog->push_back("place");
      return TRUE;
    }
    CRect box;
    if (pClip) pClip->GetRgnBox(&box);
    m_pLog->push_back(std::to_string(pItem->nKind) + ":" + pItem->strAreaKey + "@" +
                      std::to_string(box.top) + "-" + std::to_string(box.bottom));
    return TRUE;
  }
  void DrawMarks(CToolPaneBase*, CDC*, bool) override { m_pLog->push_back("marks"); }

 private:
  std::vector<std::string>* m_pLog;
};

class CPaintProbeMgr : public CToolMgr {
 public:
  std::vector<std::string> log;

 protected:
  std::shared_ptr<CTool> CreateTool(int) override {
    return std::make_shared<CPaintProbeTool>(&log);
  }
};

// The chart with a trading session and tick count given by the test instead of an engine key.
class CTestChart : public CBidAskChart {
 public:
  CToolMgr* GetToolMgr() const override { return m_pMgr ? m_pMgr : CBidAskChart::GetToolMgr(); }
  CToolMgr* m_pMgr = nullptr;
  int GetTickCount() const override { return m_nTicks; }
  void GetSessionSeconds(int* pStart, int* pEnd) const override {
    *pStart = m_nStart;
    *pEnd = m_nEnd;
  }
  int m_nTicks = 0;
  int m_nStart = 9 * 3600;
  int m_nEnd = 13 * 3600 + 30 * 60;
};

class BidAskChartTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    m_colors.SelectStyle(0);
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
  }
  void TearDown() override {
    Destroy();
    GetFontMgr2()->Term();
    m_resources.Unload();
  }

  // Pane, split window stand-in and chart; the chart fills the split window.
  void Create(int kind, const std::vector<Row>& rows, int cx = 600, int cy = 400) {
    Destroy();
    m_pane = new CFakeBidAskPane;
    m_pane->m_rows = rows;
    Settings()->SetType(kind);
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy),
                                 nullptr, 0));
    m_split = std::make_unique<CWnd>();
    ASSERT_TRUE(
        m_split->Create(nullptr, "split", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), m_pane, 1));
    m_chart = new CTestChart;
    m_chart->SetColorTable(&m_colors);
    ASSERT_TRUE(m_chart->Create(nullptr, "chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy),
                                m_split.get(), 2));
    m_chart->Recalc();
  }
  // The pane deletes itself, the chart with it.
  void Destroy() {
    if (m_pane) m_pane->DestroyWindow();
    m_pane = nullptr;
    m_chart = nullptr;
    m_split.reset();
  }
  CBidAskModeData* Settings() const { return m_pane->Settings(); }

  // Paints everything and returns what was drawn.
  std::vector<win::DrawRecord> PaintAll() {
    win::CDrawRecorder rec;
    rec.Listen(&m_chart->GetSurface());
    m_chart->RequestFullRedraw();
    m_chart->Invalidate();
    m_chart->UpdateWindow();
    rec.StopListening();
    return rec.Records();
  }
  // Colours of the series lines (solid pens) drawn.
  static std::set<COLORREF> LineColours(const std::vector<win::DrawRecord>& recs, int width) {
    std::set<COLORREF> out;
    for (const auto& r : recs)
      if (r.op == "LineTo" && r.penWidth == width && r.flags == 0) out.insert(r.colour);
    return out;
  }

  CColorScheme m_colors;
  CResourceLibrary m_resources;
  CFakeBidAskPane* m_pane = nullptr;
  std::unique_ptr<CWnd> m_split;
  CTestChart* m_chart = nullptr;
};

// Three rows at 09:05, 09:10 and 09:15 with rising cumulative quantities.
std::vector<Row> ThreeRows() {
  return {MakeRow(9 * 3600 + 300, 1000, 800, 600, 500, 400, 300),
          MakeRow(9 * 3600 + 600, 1600, 1100, 700, 800, 400, 500),
          MakeRow(9 * 3600 + 900, 2000, 1500, 1000, 1000, 600, 500)};
}

// A large first row (shown in the band of the interval kinds) and small changes after it.
std::vector<Row> BandRows() {
  return {MakeRow(9 * 3600 + 60, 500000, 400000, 300000, 0, 0, 0),
          MakeRow(9 * 3600 + 120, 500100, 400150, 300020, 0, 0, 0),
          MakeRow(9 * 3600 + 180, 500300, 400200, 300100, 0, 0, 0)};
}

}  // namespace

TEST_F(BidAskChartTest, SeriesByKind) {
  struct Case {
    int kind;
    std::vector<double> s0, s1, s2;
    BOOL visible[3];
  };
  const std::vector<Case> cases = {
      // Ratios of the changes; a denominator that did not change gives 0.
      {1, {2, 2, 2}, {2, 0, 2}, {2, 0.5, 0}, {TRUE, TRUE, TRUE}},
      // Cumulative ratios.
      {4, {2, 2, 2}, {2, 2.75, 2.5}, {2, 1.4, 2}, {TRUE, TRUE, TRUE}},
      // Changes of the first group x 0.01.
      {2, {10, 6, 4}, {8, 3, 4}, {6, 1, 3}, {TRUE, TRUE, TRUE}},
      // Cumulative second group x 0.01.
      {6, {5, 8, 10}, {4, 4, 6}, {3, 5, 5}, {TRUE, TRUE, TRUE}},
      // Differences to column 3, changes.
      {7, {4, 5, 1}, {2, 2, 1}, {0, 0, 0}, {TRUE, TRUE, FALSE}},
      // Difference of columns 1 and 2, cumulative, in series 2 alone.
      {10, {0, 0, 0}, {0, 0, 0}, {2, 5, 5}, {FALSE, FALSE, TRUE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Create(c.kind, ThreeRows());
    for (int k = 0; k < 3; ++k) {
      const auto& want = k == 0 ? c.s0 : k == 1 ? c.s1 : c.s2;
      ASSERT_EQ(m_chart->GetSeries(k).size(), 3u);
      for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(m_chart->GetSeries(k)[i], want[i], 1e-9) << k;
      EXPECT_EQ(m_chart->IsSeriesVisible(k), c.visible[k]) << k;
    }
  }
}

TEST_F(BidAskChartTest, RowsWithoutTimeAndMissingCellsGiveZero) {
  std::vector<Row> rows = ThreeRows();
  rows[1][0] = 0;    // no time: skipped, and not the previous row of the next one
  rows[2][6] = kNo;  // missing counts as 0
  Create(2, rows);
  EXPECT_DOUBLE_EQ(m_chart->GetSeries(0)[1], 0);
  // Row 2 takes its change against row 0.
  EXPECT_DOUBLE_EQ(m_chart->GetSeries(0)[2], 10);
  EXPECT_DOUBLE_EQ(m_chart->GetSeries(1)[2], 7);

  Create(2, {MakeRow(0, 5, 5, 5, 5, 5, 5), MakeRow(0, 5, 5, 5, 5, 5, 5)});
  EXPECT_EQ(m_chart->GetSeries(0), std::vector<double>(2, 0.0));
  PaintAll();
  EXPECT_EQ(m_chart->GetLastValidRow(), -1);
}

TEST_F(BidAskChartTest, FirstRowOfAnIntervalKindFillsTheBand) {
  Create(2, BandRows());
  EXPECT_DOUBLE_EQ(m_chart->GetSeries(0)[0], 5000);
  EXPECT_DOUBLE_EQ(m_chart->GetSeries(1)[0], 4000);
  EXPECT_DOUBLE_EQ(m_chart->GetSeries(2)[0], 3000);
  EXPECT_EQ(m_chart->GetBandFlag(), 1);
  EXPECT_DOUBLE_EQ(m_chart->GetBandMax(), 50);
  EXPECT_DOUBLE_EQ(m_chart->GetMainMin(), 0);
  EXPECT_DOUBLE_EQ(m_chart->GetMainMax(), 3);
  // The band sits above the main range.
  EXPECT_DOUBLE_EQ(m_chart->GetBandMin(), 4);
  PaintAll();
  const CRect band = m_chart->GetBandRect();
  ASSERT_FALSE(band.IsRectEmpty());
  EXPECT_EQ(band.bottom, m_chart->GetPlotRect().top);

  // Without a key the band is off.
  m_pane->m_bHasKey = FALSE;
  m_chart->Recalc();
  EXPECT_EQ(m_chart->GetBandFlag(), 0);
}

TEST_F(BidAskChartTest, RoundAxisRange) {
  struct Case {
    double min, max, wantMin, wantMax;
  };
  const Case cases[] = {{0, 2.4, 0, 3},   {0, 7, 0, 9},     {3.2, 47.5, 0, 60},
                        {0, 120, 0, 150}, {0, 301, 0, 420}, {-12.5, 58, -20, 70},
                        {12, 12, 12, 12}};
  for (const Case& c : cases) {
    double lo = c.min, hi = c.max, bandLo = 0, bandHi = 0;
    int band = 1;
    CBidAskChart::RoundAxisRange(lo, hi, bandLo, bandHi, band);
    EXPECT_EQ(lo, c.wantMin) << c.min << ".." << c.max;
    EXPECT_EQ(hi, c.wantMax) << c.min << ".." << c.max;
  }
  // The band rounds outwards and stays only above the main range.
  double lo = 0, hi = 9, bandLo = 10.5, bandHi = 20.2;
  int band = 1;
  CBidAskChart::RoundAxisRange(lo, hi, bandLo, bandHi, band);
  EXPECT_EQ(band, 1);
  // The main range became 0..12, so the band starts above it.
  EXPECT_EQ(bandLo, 13);
  EXPECT_EQ(bandHi, 21);
  lo = 0, hi = 40, bandLo = 0, bandHi = 20;
  CBidAskChart::RoundAxisRange(lo, hi, bandLo, bandHi, band);
  EXPECT_EQ(hi, 60);
  EXPECT_EQ(band, 0);
  EXPECT_EQ(bandLo, 61);
}

TEST_F(BidAskChartTest, ValueAndTimeMapping) {
  const CRect rc(10, 20, 110, 120);
  EXPECT_EQ(CBidAskChart::ValueToY(0, 0, 10, rc, 1), 119);
  EXPECT_EQ(CBidAskChart::ValueToY(1000, 0, 10, rc, 100), 20);
  EXPECT_EQ(CBidAskChart::ValueToY(500, 0, 10, rc, 100), 69);
  // Outside the range: held at the edges; a zero range: the top edge.
  EXPECT_EQ(CBidAskChart::ValueToY(5000, 0, 10, rc, 100), 20);
  EXPECT_EQ(CBidAskChart::ValueToY(-5, 0, 10, rc, 1), 119);
  EXPECT_EQ(CBidAskChart::ValueToY(7, 7, 7, rc, 1), 20);
  EXPECT_DOUBLE_EQ(CBidAskChart::YToValue(119, 0, 10, rc, 100), 0);
  EXPECT_DOUBLE_EQ(CBidAskChart::YToValue(-40, 0, 10, rc, 100), 1000);
  EXPECT_DOUBLE_EQ(CBidAskChart::YToValue(69, 0, 10, rc, 1), 5);

  const int start = 9 * 3600, end = 13 * 3600 + 1800;
  EXPECT_EQ(CBidAskChart::TimeToX(start, start, end, rc), 11);
  EXPECT_EQ(CBidAskChart::TimeToX(start - 600, start, end, rc), 10);
  EXPECT_EQ(CBidAskChart::TimeToX(end + 600, start, end, rc), 109);
  EXPECT_EQ(CBidAskChart::TimeToX(start + (end - start + 5) / 2, start, end, rc), 59);

  int s = 0, e = 0;
  CBidAskChart::SplitSessionTime(9001330, &s, &e);
  EXPECT_EQ(s, start);
  EXPECT_EQ(e, end);
  EXPECT_EQ(CBidAskChart::GetTickKind(1), 35);
  EXPECT_EQ(CBidAskChart::GetTickKind(4), 34);
  EXPECT_EQ(CBidAskChart::GetTickKind(7), 33);
}

TEST_F(BidAskChartTest, KindsDrawTheirSeriesColours) {
  const COLORREF c28 = m_colors.GetColor(28), c29 = m_colors.GetColor(29),
                 c78 = m_colors.GetColor(78);
  ASSERT_EQ((std::set<COLORREF>{c28, c29, c78}.size()), 3u);
  const int width = 2;
  Create(9, ThreeRows());
  EXPECT_EQ(LineColours(PaintAll(), width), (std::set<COLORREF>{c78}));
  Settings()->SetType(7);
  m_chart->Recalc();
  EXPECT_EQ(LineColours(PaintAll(), width), (std::set<COLORREF>{c28, c29}));
  Settings()->SetType(5);
  m_chart->Recalc();
  EXPECT_EQ(LineColours(PaintAll(), width), (std::set<COLORREF>{c28, c29, c78}));
}

TEST_F(BidAskChartTest, HourLabelsAndLinesOfTheSession) {
  Create(5, ThreeRows(), 900, 400);
  const auto recs = PaintAll();
  std::vector<std::string> labels;
  for (const auto& r : recs)
    if (r.op == "DrawText" && r.colour == m_colors.GetColor(74)) labels.push_back(r.text);
  EXPECT_EQ(labels, (std::vector<std::string>{"9:00", "10:00", "11:00", "12:00", "13:00"}));
  int vertical = 0;
  for (const auto& r : recs)
    if (r.op == "LineTo" && r.flags == PS_DOT && r.pts.size() == 2 && r.pts[0].x == r.pts[1].x)
      ++vertical;
  EXPECT_EQ(vertical, 4);
}

TEST_F(BidAskChartTest, LaterPaintsDrawOnlyTheNewSpan) {
  Create(5, ThreeRows());
  PaintAll();
  EXPECT_FALSE(m_chart->IsRedrawAll());
  EXPECT_EQ(m_chart->GetNextDrawRow(), 1);

  // A row in the same range: the repaint covers the plot's height up to the newest row.
  m_pane->m_rows.push_back(MakeRow(9 * 3600 + 1200, 2100, 1600, 1100, 1100, 700, 600));
  RECT inv{};
  m_chart->OnDataNotice(4, &inv);
  const CRect plot = m_chart->GetPlotRect();
  EXPECT_EQ(inv.left, -2);
  EXPECT_EQ(inv.top, plot.top);
  EXPECT_EQ(inv.bottom, plot.bottom);
  EXPECT_GT(inv.right, plot.left);
  EXPECT_LT(inv.right, plot.right);
  EXPECT_FALSE(m_chart->IsRedrawAll());
  win::CDrawRecorder rec;
  rec.Listen(&m_chart->GetSurface());
  m_chart->InvalidateRect(&inv);
  m_chart->UpdateWindow();
  rec.StopListening();
  // The frame is not redrawn, only the span from the row before the last drawn one.
  for (const auto& r : rec.Find("FillSolidRect")) EXPECT_GT(r.rc.left, plot.left) << r.ToString();
  EXPECT_EQ(m_chart->GetLastValidRow(), 3);

  // Type 6 (a reload) always redraws everything.
  m_chart->OnDataNotice(6, &inv);
  CRect client;
  m_chart->GetClientRect(&client);
  EXPECT_EQ(CRect(inv), client);
  EXPECT_TRUE(m_chart->IsRedrawAll());
}

TEST_F(BidAskChartTest, TabsFollowTheChartIDsAndRotate) {
  Create(5, ThreeRows());
  CQOTabCtrl* tab = m_chart->GetTabStrip();
  EXPECT_EQ(tab->GetTabCount(), 10);
  EXPECT_EQ(tab->GetCurSel(), 4);

  Settings()->SetChartIDs({2, 3, 7});
  Settings()->SetSelectChartIDs({3, 7});
  m_chart->RebuildTabs();
  ASSERT_EQ(tab->GetTabCount(), 2);
  // "Type" 5 is not offered: the first tab.
  EXPECT_EQ(tab->GetCurSel(), 0);
  m_chart->NextChartKind();
  EXPECT_EQ(Settings()->GetType(), 8);
  m_chart->SelectCurrentTab();
  m_chart->NextChartKind();
  EXPECT_EQ(Settings()->GetType(), 4);
  m_chart->SelectCurrentTab();
  m_chart->PrevChartKind();
  EXPECT_EQ(Settings()->GetType(), 8);

  // The rotation timer acts only while "Rotate" is set and no dialog of the pane is open.
  m_chart->SelectCurrentTab();
  Settings()->SetRotate(1);
  m_pane->m_bDialogOpen = TRUE;
  m_chart->SendMessage(WM_TIMER, CBidAskChart::kRotateTimer);
  EXPECT_EQ(Settings()->GetType(), 8);
  m_pane->m_bDialogOpen = FALSE;
  m_chart->SendMessage(WM_TIMER, CBidAskChart::kRotateTimer);
  EXPECT_EQ(Settings()->GetType(), 4);
  EXPECT_EQ(tab->GetCurSel(), 0);

  // Choosing a tab sets the kind; the rotation button toggles "Rotate".
  tab->SetCurSel(1, TRUE);
  EXPECT_EQ(Settings()->GetType(), 8);
  m_chart->SendMessage(WM_COMMAND, MAKEWPARAM(CBidAskChart::kTabCtrlId, QOTCN_ROTATE), 0);
  EXPECT_EQ(Settings()->GetRotate(), 0);
}

TEST_F(BidAskChartTest, CursorOnTheLastBarFollowsNewRows) {
  Create(9, ThreeRows());
  int value = 0, date = 0, row = 0;
  // No date on the key yet.
  EXPECT_FALSE(m_chart->GetLastAnchor(&value, &date, &row));
  m_pane->m_key.SetField(3, 1718000000);  // 2024-06-10 in Taipei
  m_chart->MoveToolCursorToLast(TRUE);
  EXPECT_TRUE(m_chart->IsToolCursorShown());
  EXPECT_TRUE(m_chart->IsCursorAtLastBar());
  EXPECT_EQ(m_chart->GetToolCursorIndex(), 2);
  EXPECT_EQ(m_chart->GetToolCursorDate(), 20240610);
  EXPECT_EQ(m_chart->GetToolCursorValue(), 0);  // no change between the last two rows

  m_pane->m_rows.push_back(MakeRow(9 * 3600 + 1200, 2500, 1500, 1000, 1000, 600, 500));
  RECT inv{};
  m_chart->OnDataNotice(4, &inv);
  m_chart->MoveToolCursorToLast(TRUE);
  EXPECT_EQ(m_chart->GetToolCursorIndex(), 3);
  EXPECT_EQ(m_chart->GetToolCursorValue(), 5);
  m_chart->HideToolCursor();
  EXPECT_FALSE(m_chart->IsToolCursorShown());
}

TEST_F(BidAskChartTest, ToolAreasAndAnchors) {
  Create(2, BandRows());
  ASSERT_EQ(m_chart->GetBandFlag(), 1);
  PaintAll();
  std::string name;
  EXPECT_TRUE(m_chart->GetAreaKey(0, &name));
  EXPECT_EQ(name, "1");
  EXPECT_FALSE(m_chart->GetAreaKey(2, &name));
  EXPECT_EQ(m_chart->FindAreaByKey("FIRST", true), 1);
  EXPECT_EQ(m_chart->FindAreaByKey("x", true), -1);

  const CRect plot = m_chart->GetPlotRect();
  const CPoint inPlot(plot.CenterPoint());
  EXPECT_EQ(m_chart->HitTestArea(&inPlot, nullptr, false), 0);
  const CPoint inBand(m_chart->GetBandRect().CenterPoint());
  EXPECT_EQ(m_chart->HitTestArea(&inBand, nullptr, false), 1);
  const CPoint outside(1, 1);
  EXPECT_EQ(m_chart->HitTestArea(&outside, nullptr, false), -1);

  // A point right of every row anchors on the last row.
  ToolAnchor anchor;
  const CPoint right(plot.right - 2, plot.CenterPoint().y);
  ASSERT_TRUE(m_chart->PointToAnchor(0, &right, &anchor));
  EXPECT_EQ(anchor.nBar, 2);
  EXPECT_TRUE(m_chart->IsAnchorVisible(&anchor, 0, 0));
  POINT back{};
  ASSERT_TRUE(m_chart->AnchorToPointClamped(0, &anchor, &back));
  EXPECT_NEAR(back.y, right.y, 1);
}

// The items placed on the chart are painted on their own area, clipped to it, when they carry
// the chart's frequency code; then the tool being placed and the current tool's marks.
TEST_F(BidAskChartTest, PlacedToolsArePaintedOnTheirArea) {
  Create(2, BandRows());
  ASSERT_EQ(m_chart->GetBandFlag(), 1);
  CPaintProbeMgr mgr;
  ASSERT_TRUE(mgr.Init(nullptr));
  m_chart->m_pMgr = &mgr;
  PaintAll();
  AreaInfo info;
  ASSERT_TRUE(m_chart->GetAreaInfo(0, &info));
  const int freq = info.nFreqCode;
  ASSERT_EQ(freq, 3);  // five-minute rows by default

  auto item = [](int kind, const char* key, int nFreq) {
    ToolItem it;
    it.nKind = kind;
    it.strAreaKey = key;
    it.nFrequency = nFreq;
    it.lineStyle.crLine = 0x123456;
    return it;
  };
  m_pane->GetPaneRecord()->GetToolData() = {item(1, "1", freq), item(1, "FIRST", freq),
                                            item(1, "1", 2), item(1, "", freq)};
  mgr.log.clear();
  PaintAll();
  const CRect plot = m_chart->GetPlotRect();
  const CRect band = m_chart->GetBandRect();
  auto at = [](const char* key, const CRect& rc) {
    return std::string("1:") + key + "@" + std::to_string(rc.top) + "-" +
           std::to_string(rc.bottom);
  };
  EXPECT_EQ(mgr.log, (std::vector<std::string>{at("1", plot), "place", at("FIRST", band), "place",
                                               "marks"}));

  // Without the band only the plot's items are painted; suppressed tools draw no marks.
  Create(2, ThreeRows());
  ASSERT_EQ(m_chart->GetBandFlag(), 0);
  m_chart->m_pMgr = &mgr;
  m_chart->SetToolDrawSuppressed(TRUE);
  m_pane->GetPaneRecord()->GetToolData() = {item(1, "1", freq), item(1, "FIRST", freq)};
  mgr.log.clear();
  PaintAll();
  EXPECT_EQ(mgr.log, (std::vector<std::string>{at("1", m_chart->GetPlotRect()), "place"}));
  Destroy();
}

TEST_F(BidAskChartTest, InspectorRowsOfKindNine) {
  Create(9, ThreeRows());
  PaintAll();
  ToolAnchor anchor;
  anchor.nBar = 1;
  anchor.dValue = 100;
  std::string rows[8][4];
  ASSERT_EQ(m_chart->GetCursorValueTexts(0, &anchor, rows), 5);
  EXPECT_EQ(rows[0][1], "09:10:00");
  EXPECT_EQ(rows[1][1], "Market");
  EXPECT_EQ(rows[2][0], win::LoadStringText(40222));
  EXPECT_EQ(rows[3][0], win::LoadStringText(40248));
  EXPECT_EQ(rows[3][1], "0.03");  // changes (600 - 300) x 0.01, shown x 0.01
  EXPECT_EQ(rows[3][2], "78");
  EXPECT_EQ(rows[4][0], win::LoadStringText(39018));

  // A kind out of range shows time, name and the cursor value.
  Settings()->SetType(0);
  EXPECT_EQ(m_chart->GetCursorValueTexts(0, &anchor, rows), 3);
}

// The crosshair's two texts: the row time under the frame (the bar kept to the rows) and the
// value left of the area, kept inside the area's range.
TEST_F(BidAskChartTest, CursorTimeAndValueTexts) {
  Create(9, ThreeRows());
  PaintAll();
  const CRect frame = m_chart->GetFrameRect();
  struct Case {
    int bar;
    const char* time;
  } cases[] = {{1, "09:10:00"}, {99, "09:15:00"}, {-3, "09:05:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    ToolCursorRecord rec;
    rec.nBar = c.bar;
    m_chart->CalcCursorTimeText(&rec);
    EXPECT_EQ(rec.strTime, c.time);
    EXPECT_EQ(rec.ptTime.y, frame.bottom + 1);
    EXPECT_GE(rec.ptTime.x, frame.left);
    EXPECT_LE(rec.ptTime.x, frame.right);
  }
  ToolCursorRecord top, above;
  top.dValue = m_chart->GetMainMax() * 100 - 1;
  above.dValue = top.dValue * 1000;
  m_chart->CalcCursorValueText(&top);
  m_chart->CalcCursorValueText(&above);
  EXPECT_EQ(above.strValue, top.strValue);
  EXPECT_EQ(above.ptValue, top.ptValue);
  EXPECT_EQ(top.ptValue.x, m_chart->GetPlotRect().left - 2);
}

// The crosshair tool shows both popups at the cursor and hides them with no area.
TEST_F(BidAskChartTest, CrosshairPopupsShowAndHide) {
  Create(9, ThreeRows());
  PaintAll();
  ToolAnchor anchor;
  anchor.nBar = 1;
  m_chart->ShowValueLabel(100, 0, anchor, 0, true);
  ASSERT_TRUE(m_chart->GetTimeWnd()->GetSafeHwnd());
  EXPECT_TRUE(m_chart->GetTimeWnd()->IsWindowVisible());
  EXPECT_TRUE(m_chart->GetValueWnd()->IsWindowVisible());
  std::string time;
  m_chart->GetTimeWnd()->GetWindowText(time);
  EXPECT_EQ(time, "09:10:00");
  m_chart->ShowValueLabel(-1, -1, ToolAnchor(), 0, false);
  EXPECT_FALSE(m_chart->GetTimeWnd()->IsWindowVisible());
  EXPECT_FALSE(m_chart->GetValueWnd()->IsWindowVisible());
}
