// The analysis chart window's input over the simulated market: zoom, scrolling by keys and the
// scroll bar (paging back into history), area selection, maximising and the splitters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/pane/PaneRecord.h"
#include "qo/services/SysParam.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {

constexpr int kZoomOut = 8552;
constexpr int kZoomIn = 8553;
constexpr int kZoomReset = 8554;

class CInputPane : public CRecordKPane {
 public:
};

// Records the chart commands a double-click runs.
class CInputChart : public CTAChartWnd {
 public:
  CColorScheme* GetFrameColorTable() override { return colors; }
  CToolMgr* GetToolMgr() const override { return toolMgr; }
  void RunToggleInspectorCommand() override { ++inspectorToggles; }
  void RunIndicatorDialogCommand(int nArea) override { dialogAreas.push_back(nArea); }
  CColorScheme* colors = nullptr;
  CToolMgr* toolMgr = nullptr;
  int inspectorToggles = 0;
  std::vector<int> dialogAreas;
};

LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

class TAChartWndInputTest : public ChartWndFixture<CInputPane, CInputChart> {
 protected:
  void SetUp() override {
    ChartWndFixture::SetUp();
    GetSysParam()->SetKeyBoardType(0);
  }
  void TearDown() override {
    GetSysParam()->SetKeyBoardType(0);
    ChartWndFixture::TearDown();
  }
  // A loaded chart whose bars get cx pixels (100 slots for 802 at the default zoom), with a
  // tool manager; bSub adds a sub-chart (MACD) below the main chart.
  void MakeChart(int freq, int cx, int cy, bool bSub) {
    ASSERT_NO_FATAL_FAILURE(MakePaneAndChart(
        kSymbol, freq, cx + 4, cy, false, [&](CInputChart& chart) { chart.toolMgr = &m_tools; }));
    CKChartModeData* data = Data();
    m_chart->InitChart();
    if (bSub) {
      CKChartModeData stored;
      stored = *data;
      CKChartSubSetting* macd = stored.GetSubSetting(freq, 0);
      ASSERT_NE(macd, nullptr);
      macd->SetIndicatorId(0, 1004);
      macd->SetIndicatorId(1, 1004);
      macd->SetParam(0, 12);
      macd->SetParam(1, 26);
      macd->SetParam(2, 9);
      macd->SetShown(true);
      m_chart->ApplyModeData(data, &stored, 0);
      ASSERT_EQ(m_chart->GetAreaCount(data), 2);
    }
    ASSERT_GT(m_chart->GetTotalSlots(), 0);
  }
  CTAObj* Model() const { return m_chart->GetTAObj(); }
  // The view is consistent: visible slots, the model's range and the scroll bar agree.
  void ExpectConsistentView() {
    EXPECT_EQ(m_chart->GetLastVisible() - m_chart->GetFirstVisible() + 1,
              m_chart->GetVisibleBars());
    const SCROLLINFO info = m_pane->Scroll();
    EXPECT_EQ(info.nPos, m_chart->GetFirstVisible());
    EXPECT_EQ(info.nPage, UINT(m_chart->GetVisibleBars()));
    EXPECT_EQ(info.nMax, m_chart->GetTotalSlots() - 1);
  }

  CToolMgr m_tools;
};

}  // namespace

TEST_F(TAChartWndInputTest, ZoomChangesTheVisibleBarsAndKeepsTheNewestInView) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(8, 802, 300, false));
  const int count = Model()->GetBarCount();
  const int newest = count + 2;
  ASSERT_EQ(m_chart->GetVisibleBars(), 100);

  struct Step {
    int command, barWidth, visible;
  };
  for (const Step& s : std::vector<Step>{{kZoomIn, 10, 80},  // wider bars: fewer fit
                                         {kZoomIn, 12, 66},
                                         {kZoomOut, 10, 80},  // more bars
                                         {kZoomOut, 8, 100},
                                         {kZoomOut, 6, 133},
                                         {kZoomReset, 8, 100}}) {
    SCOPED_TRACE(testing::Message() << s.command << " to width " << s.barWidth);
    EXPECT_EQ(m_chart->OnZoom(s.command), 1);
    EXPECT_EQ(Data()->GetBarWidth(), s.barWidth);
    EXPECT_EQ(m_chart->GetVisibleBars(), s.visible);
    EXPECT_EQ(m_chart->GetLastVisible(), newest);
    EXPECT_EQ(m_chart->GetTotalSlots(), count + 3);
    ExpectConsistentView();
    // The model holds the bars in view, the reserve slots left empty.
    EXPECT_EQ(Model()->GetMainData()->GetV(), s.visible - 3);
  }

  // Without a tool manager the zoom commands do nothing.
  m_chart->toolMgr = nullptr;
  EXPECT_EQ(m_chart->OnZoom(kZoomIn), 0);
  EXPECT_EQ(Data()->GetBarWidth(), 8);
  EXPECT_EQ(m_chart->GetVisibleBars(), 100);
}

TEST_F(TAChartWndInputTest, ZoomOnFewBarsStopsOnceTheyFillTheWindow) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  // Monthly bars in a window four times as wide as they need at the default zoom.
  ASSERT_NO_FATAL_FAILURE(MakeChart(10, 802, 300, false));
  const int count = Model()->GetBarCount();
  ASSERT_GT(count, 3);
  const int width = (count + 3) * 4 * 8 + 2;
  m_pane->MoveWindow(0, 0, width + 4, 300);
  m_chart->MoveWindow(0, 0, width + 4, 300);
  ASSERT_EQ(m_chart->GetVisibleBars(), count + 3);  // spread over the width

  // More bars: all of them are already shown.
  EXPECT_EQ(m_chart->OnZoom(kZoomOut), 0);
  EXPECT_EQ(Data()->GetZoomIndex(), CKChartModeData::DEFAULT_ZOOM);

  EXPECT_EQ(m_chart->OnZoom(kZoomIn), 1);
  const int index = Data()->GetZoomIndex();
  const int fit = m_chart->CalcKSize(m_chart->GetChartArea().Width(), Data()->GetBarWidth());
  // Zoomed until the bars fill the slots or the largest zoom, and no step further.
  EXPECT_TRUE(fit <= count + 3 || index == CKChartModeData::ZOOM_LEVELS - 1) << fit;
  CKChartModeData before;
  before = *Data();
  before.ZoomOut();
  EXPECT_GT(m_chart->CalcKSize(m_chart->GetChartArea().Width(), before.GetBarWidth()), count + 3);
  EXPECT_GT(index, CKChartModeData::DEFAULT_ZOOM + 1);
  ExpectConsistentView();
}

TEST_F(TAChartWndInputTest, ScrollBarCodesAndThumbDragsPageBackIntoHistory) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(8, 802, 300, false));
  const int count = Model()->GetBarCount();
  ASSERT_GT(count, 600);
  const int first = m_chart->GetFirstVisible();
  const int32_t newestDate = Model()->GetLastDate();
  const int32_t firstDate = Model()->GetFirstDate();

  struct Code {
    int code, moved;
  };
  int expected = first;
  for (const Code& c : std::vector<Code>{{7, 0},     // bottom: already at the newest slot
                                         {6, -1},    // top: one bar back
                                         {0, -1},    // line left
                                         {1, 1},     // line right
                                         {2, -99},   // page left
                                         {3, 99},    // page right
                                         {8, 0}}) {  // beyond the codes: ignored
    SCOPED_TRACE(c.code);
    m_chart->OnHScroll(c.code, 0, nullptr);
    expected += c.moved;
    EXPECT_EQ(m_chart->GetFirstVisible(), expected);
    ExpectConsistentView();
  }
  EXPECT_EQ(m_chart->GetFirstVisible(), first - 1);

  // A thumb dragged 250 bars back goes in page steps, the rest at the end.
  int delta = -250;
  EXPECT_TRUE(m_chart->ScrollInSteps(&delta));
  EXPECT_EQ(delta, -52);
  EXPECT_EQ(m_chart->GetFirstVisible(), first - 1 - 198);
  m_chart->OnHScroll(5, first - 1 - 198 - 250, nullptr);
  EXPECT_EQ(m_chart->GetFirstVisible(), first - 1 - 448);
  ExpectConsistentView();
  // The model now holds older bars.
  EXPECT_LT(Model()->GetLastDate(), newestDate);
  EXPECT_LT(Model()->GetFirstDate(), firstDate);
  EXPECT_EQ(Model()->GetMainData()->GetV(), 100);

  // Past the oldest bar the view stops at slot 0; a scroll that moves nothing does nothing.
  m_chart->ScrollBars(-5 * count);
  EXPECT_EQ(m_chart->GetFirstVisible(), 0);
  EXPECT_FALSE(m_chart->ScrollView(-1));
  EXPECT_EQ(m_chart->GetFirstVisible(), 0);
  // Back to the newest bar: the model's window ends where it started.
  m_chart->ScrollBars(5 * count);
  EXPECT_EQ(m_chart->GetFirstVisible(), first);
  EXPECT_EQ(m_chart->GetLastVisible(), count + 2);
  EXPECT_EQ(Model()->GetLastDate(), newestDate);
  ExpectConsistentView();
}

TEST_F(TAChartWndInputTest, KeysScrollByTheKeyboardScheme) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(8, 802, 300, false));
  const int count = Model()->GetBarCount();
  const int first = m_chart->GetFirstVisible();

  struct Key {
    int scheme;
    UINT key;
    int firstAfter;  // relative to the newest page
    bool handled;
  };
  for (const Key& k : std::vector<Key>{
           {0, VK_LEFT, -1, false},  // scheme 0 moves but reports nothing handled
           {0, VK_PRIOR, -100, false},
           {0, VK_NEXT, -1, false},
           {0, VK_RIGHT, 0, false},
           {0, VK_HOME, 0, false},   // not a key of scheme 0
           {1, VK_LEFT, -99, true},  // scheme 1 pages with the arrows
           {1, VK_RIGHT, 0, true},
           {1, VK_HOME, -first, true},  // to the oldest bar
           {1, VK_PRIOR, -first, false},
           {1, VK_END, 0, true},  // to the newest bar
       }) {
    SCOPED_TRACE(testing::Message() << "scheme " << k.scheme << " key " << k.key);
    GetSysParam()->SetKeyBoardType(k.scheme);
    EXPECT_EQ(m_chart->OnKeyDown(static_cast<int>(k.key), 1, 0), k.handled);
    EXPECT_EQ(m_chart->GetFirstVisible(), first + k.firstAfter);
  }
  EXPECT_EQ(m_chart->GetLastVisible(), count + 2);
  ExpectConsistentView();

  // Only a typed space passes through.
  MSG space{};
  space.message = WM_CHAR;
  space.wParam = VK_SPACE;
  EXPECT_TRUE(m_chart->IsPassThroughKey(&space));
  space.message = WM_KEYDOWN;
  EXPECT_FALSE(m_chart->IsPassThroughKey(&space));
  space.message = WM_CHAR;
  space.wParam = 'a';
  EXPECT_FALSE(m_chart->IsPassThroughKey(&space));
}

TEST_F(TAChartWndInputTest, AreasAreSelectedByKeysAndClicksAndMaximised) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(8, 802, 400, true));
  const CRect main = m_chart->GetAreaRectAt(0);
  const CRect sub = m_chart->GetAreaRectAt(1);
  ASSERT_FALSE(sub.IsRectEmpty());
  EXPECT_EQ(m_chart->GetSelectedArea(), 0);

  // Enter and Space step forward and wrap; backwards wraps the other way.
  EXPECT_FALSE(m_chart->OnKeyDown(VK_RETURN, 1, 0));
  EXPECT_EQ(m_chart->GetSelectedArea(), 1);
  EXPECT_EQ(Data()->GetSelectedArea(), 1);
  m_chart->OnKeyDown(VK_SPACE, 1, 0);
  EXPECT_EQ(m_chart->GetSelectedArea(), 0);
  m_chart->SelectNextArea(false);
  EXPECT_EQ(m_chart->GetSelectedArea(), 1);
  // A click selects the area under the point, the right button too.
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(main.CenterPoint().x, main.CenterPoint().y));
  m_chart->SendMessage(WM_LBUTTONUP, 0, At(main.CenterPoint().x, main.CenterPoint().y));
  EXPECT_EQ(m_chart->GetSelectedArea(), 0);
  m_chart->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(sub.CenterPoint().x, sub.CenterPoint().y));
  EXPECT_EQ(m_chart->GetSelectedArea(), 1);
  EXPECT_EQ(Data()->GetSelectedArea(), 1);

  // Maximising keeps the selected area; selection is frozen until it is restored.
  m_chart->ToggleMaximizeArea();
  EXPECT_TRUE(Data()->HasMaximizedArea(8));
  EXPECT_EQ(Data()->GetMainSetting(8)->GetDisplayType(), CKChartMainSetting::DISPLAY_HIDDEN);
  int maximized = 0;
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i)
    if (Data()->GetSubSetting(8, i)->GetDisplayType() == CKChartMainSetting::DISPLAY_MAXIMIZED &&
        Data()->IsSubChartShown(8, i))
      ++maximized;
  EXPECT_EQ(maximized, 1);
  m_chart->SelectNextArea(true);
  EXPECT_EQ(m_chart->GetSelectedArea(), 1);
  EXPECT_EQ(m_pane->GetInspectWnd()->GetMainShown(),
            m_chart->GetAreaRectAt(0).IsRectEmpty() ? FALSE : TRUE);
  m_chart->ToggleMaximizeArea();
  EXPECT_FALSE(Data()->HasMaximizedArea(8));
  m_chart->SelectNextArea(true);
  EXPECT_EQ(m_chart->GetSelectedArea(), 0);
  EXPECT_GT(m_chart->GetTotalSlots(), 0);
}

TEST_F(TAChartWndInputTest, SplitterDragIsClampedAndStoresTheRatios) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(8, 802, 400, true));
  const CRect main = m_chart->GetAreaRectAt(0);
  const CRect sub = m_chart->GetAreaRectAt(1);
  const int x = main.CenterPoint().x;
  EXPECT_EQ(m_chart->HitTestSplitter(CPoint(x, main.bottom)), 0);
  EXPECT_EQ(m_chart->HitTestSplitter(CPoint(x, main.bottom + 1)), 0);
  EXPECT_EQ(m_chart->HitTestSplitter(CPoint(x, main.bottom - 1)), -1);
  EXPECT_EQ(m_chart->HitTestSplitter(CPoint(x, sub.bottom)), -1);  // the last area has none

  const double mainRatio = Data()->GetMainSetting(8)->GetYRatio();
  m_chart->SendMessage(WM_MOUSEMOVE, 0, At(x, main.bottom));
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(x, main.bottom));
  ASSERT_TRUE(m_chart->IsSplitterDragging());
  EXPECT_EQ(CWnd::GetCapture(), m_chart);
  // Within a font height of the lower area's bottom the line stays where it was.
  const int y = main.bottom - 40;
  m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(x, y));
  EXPECT_EQ(m_chart->GetSplitterTrackRect().top, y - 1);
  m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(x, sub.bottom - 2));
  EXPECT_EQ(m_chart->GetSplitterTrackRect().top, y - 1);
  m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(x, main.top + 1));
  EXPECT_EQ(m_chart->GetSplitterTrackRect().top, y - 1);
  m_chart->SendMessage(WM_LBUTTONUP, 0, At(x, y));

  EXPECT_FALSE(m_chart->IsSplitterDragging());
  EXPECT_NE(CWnd::GetCapture(), m_chart);
  EXPECT_EQ(m_chart->GetAreaRectAt(0).bottom, y - 1);
  EXPECT_EQ(m_chart->GetAreaRectAt(1).top, y + 1);
  EXPECT_LT(Data()->GetMainSetting(8)->GetYRatio(), mainRatio);
  // A new layout keeps the dragged heights.
  m_chart->OnShowTitleChanged();
  EXPECT_NEAR(m_chart->GetAreaRectAt(0).bottom, y - 1, 1);
}

TEST_F(TAChartWndInputTest, DoubleClickOnTitlesRunsTheIndicatorDialogOnlyWhereThereAreIndicators) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(8, 802, 400, true));
  ASSERT_FALSE(m_chart->IsMAShown());
  const CRect titles[2] = {m_chart->GetAreaTitleRect(0), m_chart->GetAreaTitleRect(1)};
  ASSERT_FALSE(titles[1].IsRectEmpty());
  const CPoint subTitle = titles[1].CenterPoint();
  m_chart->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(subTitle.x, subTitle.y));
  EXPECT_EQ(m_chart->dialogAreas, std::vector<int>{1});
  EXPECT_EQ(m_chart->GetSelectedArea(), 1);
  // Without overlays the main chart has no title to open the dialog on.
  EXPECT_TRUE(titles[0].IsRectEmpty());
  // Where its title would be, and anywhere else inside an area: the inspector switch only.
  const CRect main = m_chart->GetAreaRectAt(0);
  m_chart->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(main.left + 6, main.top + 4));
  m_chart->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(main.CenterPoint().x, main.bottom - 5));
  EXPECT_EQ(m_chart->dialogAreas, std::vector<int>{1});
  EXPECT_EQ(m_chart->inspectorToggles, 2);
  EXPECT_EQ(m_chart->GetSelectedArea(), 0);

  // Bollinger bands and no moving average: an overlay title to open the dialog on.
  CKChartModeData stored;
  stored = *Data();
  stored.GetMainSetting(8)->SetBBandShown(true);
  m_chart->ApplyModeData(Data(), &stored, 0);
  ASSERT_FALSE(m_chart->IsMAShown());
  const CRect overlays = m_chart->GetAreaTitleRect(0);
  ASSERT_FALSE(overlays.IsRectEmpty());
  const CPoint onTitle = overlays.CenterPoint();
  m_chart->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(onTitle.x, onTitle.y));
  EXPECT_EQ(m_chart->dialogAreas, (std::vector<int>{1, 0}));
}

TEST_F(TAChartWndInputTest, AreaKeysRoundTripThroughFindAreaByKey) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(8, 802, 400, false));
  CKChartModeData* data = Data();
  auto show = [&](int i, int id, int p0, int p1, int p2) {
    CKChartSubSetting* sub = data->GetSubSetting(8, i);
    sub->SetIndicatorId(0, id);
    sub->SetIndicatorId(1, id);
    sub->SetParam(0, p0);
    sub->SetParam(1, p1);
    sub->SetParam(2, p2);
    sub->SetShown(true);
    return sub;
  };
  show(0, 2001, 0, 0, 0);
  show(2, 1, 14, 9, 3);  // the second shown sub-chart
  CKChartSubSetting* text = show(3, 38, 5, 6, 7);
  text->SetParamText("CLOSE");

  std::string name;
  EXPECT_TRUE(m_chart->GetAreaKey(0, &name));
  EXPECT_EQ(name, "2");
  EXPECT_TRUE(m_chart->GetAreaKey(2, &name));
  EXPECT_EQ(name, "1,14,9,3,2");
  EXPECT_TRUE(m_chart->GetAreaKey(3, &name));
  EXPECT_EQ(name, "38,CLOSE,6,7,3");
  EXPECT_FALSE(m_chart->GetAreaKey(4, &name));

  struct Find {
    const char* name;
    int area;
  };
  for (const Find& f : std::vector<Find>{{"2", 0},
                                         {"4", -1},
                                         {"1,14,9,3,2", 2},  // five fields: the last digit
                                         {"9,9,9,9,5", 5},
                                         {"1,14,9,3", 2},  // four fields: the first match
                                         {"2001,0,0,0", 1},
                                         {"1,14,9,4", 0},  // none
                                         {"abc", 0}}) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(m_chart->FindAreaByKey(f.name, true), f.area);
  }
  name = "1,14,9,3,2";
  m_chart->NormalizeAreaKey(&name);
  EXPECT_EQ(name, "1,14,9,3");
  name = "2";
  m_chart->NormalizeAreaKey(&name);
  EXPECT_EQ(name, "2");
}

TEST_F(TAChartWndInputTest, ToolSlotsAnswerFromTheAreas) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(8, 802, 400, true));
  EXPECT_EQ(m_chart->GetToolKindMask(), 0x3002);
  EXPECT_EQ(m_chart->GetBarSpacing(), 8);
  const CRect main = m_chart->GetAreaRectAt(0);
  const CRect sub = m_chart->GetAreaRectAt(1);
  struct Hit {
    CPoint pt;
    bool yOnly;
    int area;
  };
  for (const Hit& h : std::vector<Hit>{{main.CenterPoint(), false, 0},
                                       {sub.CenterPoint(), false, 1},
                                       {CPoint(main.left + 5, main.bottom + 1), false, -1},  // gap
                                       {CPoint(main.left + 5, main.top - 3), true, 0},
                                       {CPoint(main.left + 5, sub.bottom + 3), true, 1},
                                       {CPoint(main.left + 5, main.bottom + 1), true, -1}}) {
    SCOPED_TRACE(testing::Message() << h.pt.x << "," << h.pt.y << " yOnly " << h.yOnly);
    AreaInfo info;
    EXPECT_EQ(m_chart->HitTestArea(&h.pt, &info, h.yOnly), h.area);
    if (h.area >= 0) {
      EXPECT_EQ(info.rcArea, m_chart->GetAreaRectAt(h.area));
    }
  }
  AreaInfo info;
  EXPECT_FALSE(m_chart->GetAreaInfo(-1, &info));
  EXPECT_FALSE(m_chart->GetAreaInfo(4, &info));  // no such area
  ASSERT_TRUE(m_chart->GetAreaInfo(0, &info));
  EXPECT_EQ(info.nFreqCode, 8);

  // A point turns into an anchor and back onto the same bar.
  const POINT pt{main.left + main.Width() / 2, main.CenterPoint().y};
  ToolAnchor anchor;
  ASSERT_TRUE(m_chart->PointToAnchor(0, &pt, &anchor));
  EXPECT_TRUE(m_chart->IsAnchorVisible(&anchor, 0, 0));
  POINT back{};
  ASSERT_TRUE(m_chart->AnchorToPointClamped(0, &anchor, &back));
  EXPECT_NEAR(back.x, pt.x, 8);
}
