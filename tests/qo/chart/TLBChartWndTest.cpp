// The three-line-break chart window: its rules of fit and reserve, its buttons, the scale margins
// of its chart object, and the window a K-line pane makes for chart type 6 over the simulated
// market (loading, scrolling, keys and zoom).
#include "qo/chart/TLBChartWnd.h"
#include "tests/qo/chart/ChartWndFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/InspectWnd.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TATLBObj.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ShapeTools.h"
#include "qo/chart/TrendTool.h"
#include "qo/pane/MarketTag.h"
#include "feed/Fields.h"
#include "qo/pane/PaneRecord.h"
#include "qo/ta/ToolAnchor.h"
#include "qo/ta/ToolItem.h"
#include "qo/ta/ToolItemAnchor.h"
#include "qo/services/SysParam.h"
#include "qoUtil/FrequencyUtility.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"

namespace tlb_wnd_test {

TEST(TLBChartWndRulesTest, BoxesThatFitAndTheReserve) {
  struct Case {
    int width, barWidth, fit;
  };
  for (const Case& c : std::vector<Case>{
           {402, 8, 50}, {3, 8, 1}, {2, 8, 1}, {0, 8, 1}, {100, 0, 1}, {1002, 5, 200}}) {
    SCOPED_TRACE(testing::Message() << c.width << "/" << c.barWidth);
    EXPECT_EQ(CTLBChartWnd::FitBoxCount(c.width, c.barWidth), c.fit);
  }
  struct Reserve {
    int n, reserve;
  };
  for (const Reserve& r :
       std::vector<Reserve>{{0, 0}, {-5, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {200, 3}}) {
    SCOPED_TRACE(r.n);
    EXPECT_EQ(CTLBChartWnd::ReserveFor(r.n), r.reserve);
  }
}

TEST(TLBChartWndRulesTest, EachButtonsCommandSwitchesToItsFrequency) {
  const int freqs[] = {2, 3, 7, 8, 9, 10, 14, 16};
  for (int i = 0; i < CTLBChartWnd::kFreqButtonCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CTLBChartWnd::FreqOfButton(i), freqs[i]);
    EXPECT_EQ(CFrequencyUtility::SwitchFrequencyType(CTLBChartWnd::CommandOfButton(i)), freqs[i])
        << "the pane turns the command into the button's frequency";
  }
  EXPECT_EQ(CTLBChartWnd::FreqOfButton(8), 0);
  EXPECT_EQ(CTLBChartWnd::CommandOfButton(-1), 0u);
}

TEST(TATLBObjScaleTest, MarginsByTheRangeOfTheBoxes) {
  struct Case {
    const char* name;
    double max, min, margin;
  };
  for (const Case& c : std::vector<Case>{{"a range under 10 gets half of it", 1005, 1000, 2.5},
                                         {"10 to 40: a tenth", 1030, 1000, 3},
                                         {"40 and more: three hundredths", 1100, 1000, 3},
                                         {"an empty range: the tick at price 1", 1000, 1000, 5}}) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(CTATLBObj::CalcScaleMargin(c.max, c.min, 5), c.margin);
  }
}

// A K-line pane outside a page, with the frame's drawing-tool manager given by the test.
class CTLBPane : public CRecordKPane {
 public:
  CToolMgr* GetChartToolMgr() const override { return tools; }
  bool HasActivePage() const override { return true; }
  bool IsInspectorShown() override { return inspectShown; }
  bool inspectShown = false;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == QOM_RELAYOUT) ++loads;
    return CRecordKPane::WindowProc(message, wParam, lParam);
  }
  CToolMgr* tools = nullptr;
  int loads = 0;
};

class TLBChartWndTest : public ChartWndFixture<CTLBPane, CTLBChartWnd> {
 protected:
  void SetUp() override {
    ChartWndFixture::SetUp();
    GetSysParam()->SetKeyBoardType(0);
  }
  void TearDown() override {
    GetSysParam()->SetKeyBoardType(0);
    ChartWndFixture::TearDown();
  }
  // A daily three-line-break chart of the simulated market, made by the pane for its chart type.
  void LoadPane(int freq = 8, int cx = 804, int cy = 420) {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_TRUE(m_tools.Init(nullptr));
    m_pane = new CTLBPane;
    m_pane->tools = &m_tools;
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy),
                                 nullptr, 0));
    Data()->ApplyDefaults();
    Data()->SetFreq(freq);
    MakeBareFrequency(Data(), freq);
    Data()->SetTypeForAllFreqs(6);
    Data()->SetSymbolID(kSymbol, TRUE, FALSE);
    m_pane->SetNeedUpdate();
    m_chart = dynamic_cast<CTLBChartWnd*>(m_pane->GetChartWnd());
    ASSERT_NE(m_chart, nullptr) << "chart type 6 makes the three-line-break window";
    ASSERT_TRUE(PumpUntil([&] { return m_chart->GetBoxCount() > 0; }, 10000));
  }
  void Key(UINT key, bool ctrl = false) {
    if (ctrl) ::keybd_event(VK_CONTROL, 0, 0, 0);
    m_pane->SendMessage(WM_KEYDOWN, key, 1);
    if (ctrl) ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    PumpPosted();
  }
  CToolMgr m_tools;
};

TEST_F(TLBChartWndTest, TheFirstLoadShowsTheNewestBoxesBeforeTheReserve) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  CTLBChartWnd* w = m_chart;
  EXPECT_EQ(w->GetDlgCtrlID(), 106);
  EXPECT_TRUE(w->GetStyle() & WS_CLIPCHILDREN);
  EXPECT_FALSE(w->HasVScrollBar());
  const int boxes = w->GetBoxCount();
  const int visible = w->GetVisibleCount();
  ASSERT_GT(visible, 3);
  EXPECT_EQ(visible,
            CTLBChartWnd::FitBoxCount(w->GetChartAreaRect().Width(), Data()->GetBarWidth()));
  EXPECT_EQ(w->GetRightReserve(), 3);
  EXPECT_EQ(w->GetTotalSlots(), std::max(visible, boxes + 3));
  EXPECT_EQ(w->GetLastVisible(), w->GetTotalSlots() - 1);
  EXPECT_EQ(w->GetFetchCount() % CTLBChartWnd::kFetchStep, 0);
  // The layout: title, button strip, chart, time axis, from the top.
  EXPECT_LE(w->GetTitleRect().bottom, w->GetButtonStripRect().top + 0);
  EXPECT_EQ(w->GetButtonStripRect().Height(), 20);
  EXPECT_EQ(w->GetChartAreaRect().top, w->GetButtonStripRect().bottom + 2);
  EXPECT_EQ(w->GetTimeAxisRect().top, w->GetChartAreaRect().bottom);
  EXPECT_GT(w->GetPriceAxisRect().Width(), 0);
  // The scroll bar of the pane follows the view.
  const SCROLLINFO info = m_pane->Scroll();
  EXPECT_EQ(info.nMax, w->GetTotalSlots() - 1);
  EXPECT_EQ(static_cast<int>(info.nPage), visible);
  EXPECT_EQ(info.nPos, w->GetFirstVisible());
  // The daily button is the checked one; the buttons sit in their strip, 16 pixels apart.
  for (int i = 0; i < CTLBChartWnd::kFreqButtonCount; ++i) {
    SCOPED_TRACE(i);
    CQOTwoStateBtn& button = w->GetFreqButton(i);
    EXPECT_EQ(button.GetDlgCtrlID(), static_cast<int>(CTLBChartWnd::kFirstFreqButtonId) + i);
    EXPECT_EQ(button.GetCheck() != 0, i == 3);
    CRect rc;
    button.GetWindowRect(&rc);
    w->ScreenToClient(&rc);
    EXPECT_EQ(rc.left, w->GetButtonStripRect().left + 2 + 16 * i);
    EXPECT_EQ(rc.Width(), 16);
  }
}

TEST_F(TLBChartWndTest, KeysOfBothLayoutsMoveTheView) {
  ASSERT_NO_FATAL_FAILURE(LoadPane(8, 404, 420));
  CTLBChartWnd* w = m_chart;
  const int visible = w->GetVisibleCount();
  const int boxes = w->GetBoxCount();
  ASSERT_GT(w->GetTotalSlots(), visible + 2) << "more boxes than fit";
  struct Case {
    int layout;
    UINT key;
    int moved;  // first visible slot afterwards, relative, from a view in the middle
  };
  for (const Case& c : std::vector<Case>{{0, VK_LEFT, -1},
                                         {0, VK_RIGHT, +1},
                                         {0, VK_PRIOR, 1 - visible},
                                         {1, VK_PRIOR, 0},
                                         {1, VK_NEXT, 0},
                                         {1, VK_LEFT, 1 - visible}}) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " key " << c.key);
    GetSysParam()->SetKeyBoardType(0);
    // From the newest boxes to the middle of the range.
    w->MoveVisibleRange(10000);
    w->MoveVisibleRange(-(w->GetTotalSlots() - visible) / 2);
    const int first = w->GetFirstVisible();
    GetSysParam()->SetKeyBoardType(c.layout);
    Key(c.key);
    EXPECT_EQ(w->GetFirstVisible(), std::max(0, first + c.moved));
  }
  // The second layout's Home goes to the oldest boxes held; near the start the window fetches
  // 200 more bars and shows the boxes from 18 on, until every bar is held.
  GetSysParam()->SetKeyBoardType(1);
  for (int round = 0; round < 50 && w->GetFirstVisible() != 0; ++round) {
    const int fetched = w->GetFetchCount();
    Key(VK_HOME);
    if (w->GetFirstVisible() != 0) {
      EXPECT_EQ(w->GetFirstVisible(), CTLBChartWnd::kLoadMoreTrigger);
      EXPECT_EQ(w->GetFetchCount(), fetched + CTLBChartWnd::kFetchStep);
    }
  }
  EXPECT_EQ(w->GetFirstVisible(), 0);
  Key(VK_END);
  EXPECT_EQ(w->GetLastVisible(), w->GetTotalSlots() - 1);
  EXPECT_GE(w->GetBoxCount(), boxes);
}

TEST_F(TLBChartWndTest, CtrlEnterMaximisesTheMainAreaAndUndoesIt) {
  ASSERT_NO_FATAL_FAILURE(LoadPane(8, 404, 420));
  CTLBChartWnd* w = m_chart;
  const int first = w->GetFirstVisible();
  CInspectWnd* inspect = m_pane->GetInspectWnd();
  inspect->SetMainShown(FALSE);
  for (int layout : {0, 1}) {
    SCOPED_TRACE(layout);
    GetSysParam()->SetKeyBoardType(layout);
    Key(VK_RETURN, true);
    ASSERT_TRUE(Data()->HasMaximizedArea(8)) << "the main area is maximised in the pane's settings";
    EXPECT_TRUE(Data()->IsMainChartShown(8));
    // A maximised area keeps the selection where it is.
    Key(VK_RETURN);
    EXPECT_EQ(Data()->GetSelectedArea(), 0);
    // The view and the scroll bar stay; the inspect column learns the main area is shown.
    EXPECT_EQ(w->GetFirstVisible(), first);
    EXPECT_EQ(m_pane->Scroll().nPos, first);
    EXPECT_TRUE(inspect->GetMainShown());
    inspect->SetMainShown(FALSE);
    Key(VK_UP, true);
    EXPECT_FALSE(Data()->HasMaximizedArea(8)) << "Ctrl+Up undoes it";
  }
}

// The cursor box is the last slot in view; past the newest box it is the newest box.
TEST_F(TLBChartWndTest, TheActiveToolsCursorGoesToTheCursorBoxAfterLoads) {
  ASSERT_NO_FATAL_FAILURE(LoadPane(8, 404, 420));
  CTLBChartWnd* w = m_chart;
  CTATLBObj* obj = w->GetTLBObj();
  const int visible = w->GetVisibleCount();
  ASSERT_TRUE(w->MoveVisibleRange(-visible));
  int32_t close = 0, date = 0, time = 0;
  ASSERT_TRUE(obj->GetCursorBoxInfo(w->GetStockKey(), &close, &date, &time));
  const TLBBox* inView = obj->GetBox(w->GetLastVisible());
  ASSERT_NE(inView, nullptr);
  EXPECT_EQ(date, inView->nLastDate);
  EXPECT_EQ(close, inView->nClose);

  m_tools.SelectTool(CTrendTool::kId);
  w->ActivateTool();
  ASSERT_TRUE(m_tools.IsToolActiveOn(w));
  const TLBBox* newest = obj->GetBox(w->GetBoxCount() - 1);
  ASSERT_NE(newest, nullptr);
  // Every load that starts over shows the newest boxes, and the tool's cursor sits on the newest.
  struct Case {
    const char* what;
    std::function<void()> run;
  };
  for (const Case& c : std::vector<Case>{{"frequency", [&] { w->OnFreqChanged(); }},
                                         {"zoom reset", [&] { w->OnZoom(8554); }},
                                         {"symbol", [&] { w->OnSymbolChanged(); }}}) {
    SCOPED_TRACE(c.what);
    w->MoveToolCursor(0, 0, 0, 0, 0);
    w->ShowToolCursor(FALSE, FALSE);
    w->SetCursorAtLastBar(FALSE);
    ASSERT_TRUE(w->MoveVisibleRange(-visible));
    c.run();
    EXPECT_TRUE(m_tools.IsToolActiveOn(w));
    EXPECT_TRUE(w->IsToolCursorShown());
    EXPECT_TRUE(w->IsCursorAtLastBar());
    EXPECT_EQ(w->GetToolCursorDate(), newest->nLastDate);
    EXPECT_EQ(w->GetToolCursorValue(), newest->nClose);
  }
  // An indicator change leaves the cursor hidden; the tool stays on the window.
  w->OnChartSettingChanged();
  EXPECT_FALSE(w->IsToolCursorShown());
  EXPECT_TRUE(m_tools.IsToolActiveOn(w));
}

TEST_F(TLBChartWndTest, ScrollingRightStopsAtTheEndAndTheBarLinesMoveOne) {
  ASSERT_NO_FATAL_FAILURE(LoadPane(8, 404, 420));
  CTLBChartWnd* w = m_chart;
  const int last = w->GetLastVisible();
  EXPECT_FALSE(w->MoveVisibleRange(5)) << "the view already ends at nMax";
  EXPECT_EQ(w->GetLastVisible(), last);
  const int first = w->GetFirstVisible();
  m_pane->SendMessage(WM_HSCROLL, 6 /* SB_LEFT */, 0);
  EXPECT_EQ(w->GetFirstVisible(), first - 1);
  m_pane->SendMessage(WM_HSCROLL, 7 /* SB_RIGHT */, 0);
  EXPECT_EQ(w->GetFirstVisible(), first);
}

TEST_F(TLBChartWndTest, ZoomOutWithEverythingInViewDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadPane(8, 804, 420));
  CTLBChartWnd* w = m_chart;
  // Zoomed all the way in, then out until every box is in view.
  for (int i = 0; i < 20; ++i) w->OnZoom(8553);
  for (int i = 0; i < 20 && w->GetVisibleCount() < w->GetBoxCount() + w->GetRightReserve(); ++i)
    w->OnZoom(8552);
  if (w->GetVisibleCount() >= w->GetBoxCount() + w->GetRightReserve()) {
    const int zoom = Data()->GetZoomIndex();
    w->OnZoom(8552);
    EXPECT_EQ(Data()->GetZoomIndex(), zoom);
    EXPECT_EQ(w->GetFirstVisible(), 0);
  }
  w->OnZoom(8554);
  EXPECT_EQ(Data()->GetZoomIndex(), CKChartModeData::DEFAULT_ZOOM);
}

TEST_F(TLBChartWndTest, UpBoxesArePaintedInTheirColour) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  CTLBChartWnd* w = m_chart;
  w->RedrawWindow();
  PumpPosted();
  CTATLBObj* obj = w->GetTLBObj();
  int up = -1;
  for (int i = w->GetLastVisible(); i >= w->GetFirstVisible(); --i) {
    const TLBBox* b = obj->GetBox(i);
    if (b && b->GetValue(TLBBox::VALUE_DIRECTION) == TLBBox::DIR_UP &&
        b->GetValue(TLBBox::VALUE_TOP) - b->GetValue(TLBBox::VALUE_BOTTOM) > 0) {
      up = i;
      break;
    }
  }
  ASSERT_GE(up, 0) << "an up box in view";
  const CRect plot = CTATLBObj::GetPlotRect(w->GetChartAreaRect(), 0);
  const int x = CTATLBObj::BarToX(&plot, up, w->GetFirstVisible(), w->GetLastVisible());
  const TLBBox* b = obj->GetBox(up);
  const int yTop =
      CTATLBObj::ValueToY(b->GetValue(TLBBox::VALUE_TOP), plot.left, plot.top, plot.right,
                          plot.bottom, obj->GetAreaMax(0), obj->GetAreaMin(0), false);
  CClientDC dc(w);
  // The box's border is its colour.
  EXPECT_EQ(dc.GetPixel(x, yTop), obj->GetBoxColor(up));
}

// What a drawing tool asks of the chart: a point becomes an anchor on the box under it, is
// stored with the box's date, and comes back to the same place, also after the view moved.
TEST_F(TLBChartWndTest, ToolPointsFindTheirBoxesAgain) {
  ASSERT_NO_FATAL_FAILURE(LoadPane(8, 404, 420));
  CTLBChartWnd* w = m_chart;
  EXPECT_EQ(w->GetToolKindMask(), 0x3002);
  EXPECT_EQ(w->GetAreaCount(), 1);
  const CRect area = w->GetChartAreaRect();
  POINT pt{area.left + area.Width() / 2, area.top + area.Height() / 3};
  AreaInfo info;
  ASSERT_EQ(w->HitTestArea(&pt, &info, false), 0);
  EXPECT_EQ(info.rcArea, area);
  ToolAnchor anchor;
  ASSERT_TRUE(w->PointToAnchor(0, &pt, &anchor));
  const int box = w->GetFirstVisible() + anchor.nBar;
  ASSERT_NE(w->GetTLBObj()->GetBox(box), nullptr);
  EXPECT_EQ(anchor.nDate, w->GetTLBObj()->GetBox(box)->nLastDate);
  ToolItemAnchor stored;
  stored.nDate = anchor.nDate;
  stored.nTime = anchor.nTime;
  stored.dValue = anchor.dValue;
  ASSERT_TRUE(w->StoreAnchorBar(0, &anchor, &stored, 0, false));
  EXPECT_EQ(stored.nBarPos, box);
  POINT back{};
  int ok = 0;
  ASSERT_EQ(w->StoredAnchorToPoint(0, nullptr, &stored, &back, &ok, true), 1);
  EXPECT_EQ(ok, 1);
  EXPECT_LE(std::abs(back.x - pt.x), Data()->GetBarWidth()) << "the same box";
  EXPECT_LE(std::abs(back.y - pt.y), 1) << "the same price";
  // Scrolled back by a page the box is out of view: no visible point.
  ASSERT_TRUE(w->MoveVisibleRange(1 - w->GetVisibleCount()));
  if (box > w->GetLastVisible()) {
    ASSERT_EQ(w->StoredAnchorToPoint(0, nullptr, &stored, &back, &ok, true), 1);
    EXPECT_EQ(ok, 0);
  }
  // A stale bar position is mended by the date.
  stored.nBarPos = 0;
  w->MoveVisibleRange(10000);
  ASSERT_EQ(w->StoredAnchorToPoint(0, nullptr, &stored, &back, &ok, true), 1);
  EXPECT_EQ(ok, 1);
  EXPECT_LE(std::abs(back.x - pt.x), Data()->GetBarWidth());
}

// The chart made by the test, with the test's colours.
class CTLBColourChart : public CTLBChartWnd {
 public:
  CColorScheme* GetFrameColorTable() override { return colors; }
  CColorScheme* colors = nullptr;
};

class TLBChartItemsTest : public ChartWndFixture<CTLBPane, CTLBColourChart> {
 protected:
  void MakeChart() {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_TRUE(m_tools.Init(nullptr));
    ASSERT_NO_FATAL_FAILURE(MakePaneAndChart(kSymbol, 8, 804, 420, true, [&](CTLBColourChart&) {
      m_pane->tools = &m_tools;
      Data()->SetTypeForAllFreqs(6);
    }));
    m_chart->InitChart();
    ASSERT_TRUE(PumpUntil([&] { return m_chart->GetBoxCount() > 0; }, 10000));
  }
  CToolMgr m_tools;
};

// A trend line placed on the boxes is drawn with them.
TEST_F(TLBChartItemsTest, APlacedTrendLineIsDrawnWithTheBoxes) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  CTLBChartWnd* w = m_chart;
  m_pane->GetPaneRecord()->SetToolDataCommand(kSymbol);
  const CRect area = w->GetChartAreaRect();
  const int y = area.top + area.Height() / 2;
  const POINT from{area.left + area.Width() / 4, y}, to{area.left + area.Width() * 3 / 4, y};
  auto row = [&] {
    w->RedrawWindow();
    PumpPosted();
    CClientDC dc(w);
    std::vector<COLORREF> pixels;
    for (int x = from.x + 4; x < to.x - 4; ++x) pixels.push_back(dc.GetPixel(x, y));
    return pixels;
  };
  const std::vector<COLORREF> before = row();
  // The item as the trend tool stores it: both ends on the boxes under the two points.
  ToolItem item;
  item.nKind = CTrendTool::kId;
  AreaInfo info;
  ASSERT_TRUE(w->GetAreaInfo(0, &info));
  item.nFrequency = info.nFreqCode;
  std::string key;
  ASSERT_TRUE(w->GetAreaKey(0, &key));
  item.strAreaKey = key;
  for (int i = 0; i < 2; ++i) {
    const POINT pt = i == 0 ? from : to;
    ToolAnchor anchor;
    ASSERT_TRUE(w->PointToAnchor(0, &pt, &anchor));
    ToolItemAnchor& stored = item.anchors[static_cast<size_t>(i)];
    stored.nDate = anchor.nDate;
    stored.nTime = anchor.nTime;
    stored.dValue = anchor.dValue;
    ASSERT_TRUE(w->StoreAnchorBar(0, &anchor, &stored, 0, false));
  }
  m_pane->GetPaneRecord()->GetToolData().push_back(item);
  m_pane->GetPaneRecord()->RefreshToolDataText();
  const std::vector<COLORREF> after = row();
  ASSERT_EQ(after.size(), before.size());
  // Most of the line's row now holds one colour the boxes did not have there.
  std::map<COLORREF, int> changed;
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) ++changed[after[i]];
  int most = 0;
  for (const auto& [colour, n] : changed) most = std::max(most, n);
  EXPECT_GT(most, static_cast<int>(after.size()) * 3 / 4);
}

// A filled rectangle placed over the boxes lies under them: the boxes keep their colours, the
// rectangle shows between them.
TEST_F(TLBChartItemsTest, APlacedRectangleLiesUnderTheBoxes) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  CTLBChartWnd* w = m_chart;
  m_pane->GetPaneRecord()->SetToolDataCommand(kSymbol);
  CTATLBObj* obj = w->GetTLBObj();
  int up = -1;
  for (int i = w->GetLastVisible(); i >= w->GetFirstVisible() && up < 0; --i) {
    const TLBBox* b = obj->GetBox(i);
    if (b && b->GetValue(TLBBox::VALUE_DIRECTION) == TLBBox::DIR_UP &&
        b->GetValue(TLBBox::VALUE_TOP) - b->GetValue(TLBBox::VALUE_BOTTOM) > 0)
      up = i;
  }
  ASSERT_GE(up, 0) << "an up box in view";
  const CRect plot = CTATLBObj::GetPlotRect(w->GetChartAreaRect(), 0);
  const int x = CTATLBObj::BarToX(&plot, up, w->GetFirstVisible(), w->GetLastVisible());
  const int yTop =
      CTATLBObj::ValueToY(obj->GetBox(up)->GetValue(TLBBox::VALUE_TOP), plot.left, plot.top,
                          plot.right, plot.bottom, obj->GetAreaMax(0), obj->GetAreaMin(0), false);
  const CRect area = w->GetChartAreaRect();
  // Above the box in its slot, off the grid lines: nothing but the plot's background.
  ASSERT_GT(yTop - plot.top, 12);
  POINT empty{x, (plot.top + yTop) / 2};
  auto pixel = [&](POINT p) {
    w->RedrawWindow();
    PumpPosted();
    CClientDC dc(w);
    return dc.GetPixel(p.x, p.y);
  };
  COLORREF backBefore = pixel(empty);
  if (backBefore != pixel(POINT{x, empty.y + 1})) {
    ++empty.y;  // a grid line
    backBefore = pixel(empty);
  }
  ToolItem item;
  item.nKind = CRectTool::kId;
  const COLORREF fill = RGB(0, 160, 80);
  item.lineStyle.crFill = static_cast<int>(fill);
  item.lineStyle.crLine = static_cast<int>(RGB(0, 0, 250));
  AreaInfo info;
  ASSERT_TRUE(w->GetAreaInfo(0, &info));
  item.nFrequency = info.nFreqCode;
  ASSERT_TRUE(w->GetAreaKey(0, &item.strAreaKey));
  const POINT corners[2] = {{area.left + 1, area.top + 2}, {area.right - 2, area.bottom - 3}};
  for (int i = 0; i < 2; ++i) {
    ToolAnchor anchor;
    ASSERT_TRUE(w->PointToAnchor(0, &corners[i], &anchor));
    ToolItemAnchor& stored = item.anchors[static_cast<size_t>(i)];
    stored.nDate = anchor.nDate;
    stored.nTime = anchor.nTime;
    stored.dValue = anchor.dValue;
    ASSERT_TRUE(w->StoreAnchorBar(0, &anchor, &stored, 0, false));
  }
  m_pane->GetPaneRecord()->GetToolData().push_back(item);
  m_pane->GetPaneRecord()->RefreshToolDataText();
  EXPECT_EQ(pixel(POINT{x, yTop}), obj->GetBoxColor(up)) << "the box is drawn over the rectangle";
  EXPECT_NE(backBefore, fill);
  EXPECT_EQ(pixel(empty), fill) << "the rectangle fills the space between the boxes";
}

// A notice record: the symbol id, then at byte 20 a count of data kinds and from byte 24 the
// kinds (a tick notice), or at byte 20 one kind (a tick-list notice).
std::vector<char> NoticeRecord(const std::string& id, std::vector<int16_t> kinds, bool bList) {
  std::vector<char> rec(MV_NOTIFY_DATA_SIZE, 0);
  std::memcpy(rec.data(), id.data(), std::min<size_t>(id.size(), 19));
  if (bList) {
    std::memcpy(rec.data() + 20, kinds.data(), sizeof(int16_t));
    return rec;
  }
  const int32_t n = static_cast<int32_t>(kinds.size());
  std::memcpy(rec.data() + 20, &n, sizeof n);
  for (size_t i = 0; i < kinds.size(); ++i)
    std::memcpy(rec.data() + 24 + i * 2, &kinds[i], sizeof(int16_t));
  return rec;
}

TEST_F(TLBChartWndTest, NoticesOfTheSymbolReloadOrUpdateTheChart) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  CTLBChartWnd* w = m_chart;
  struct Case {
    const char* name;
    int type;
    std::vector<char> record;
    int accepted;
    bool reloads;
  };
  const std::string lower = "2330.tw";
  const std::vector<Case> cases = {
      {"a new day of the symbol, its id in other case", MVS_Sunrise, NoticeRecord(lower, {}, false),
       0, true},
      {"a new day of another symbol", MVS_Sunrise, NoticeRecord("2317.TW", {}, false), 0, false},
      {"history of the chart's kind", MVS_SymbolTickListChange, NoticeRecord(kSymbol, {1}, true), 0,
       true},
      {"history of the minutes on a daily chart", MVS_SymbolTickListChange,
       NoticeRecord(kSymbol, {51}, true), 0, false},
      {"an exchange change the key took", MVS_ExchChange, {}, 1, true},
      {"an exchange change the key left", MVS_ExchChange, {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = m_pane->loads;
    w->OnDataNotify(c.type, c.record.empty() ? nullptr : c.record.data(), c.accepted);
    EXPECT_EQ(m_pane->loads > before, c.reloads);
  }
  // Ticks of the chart's kind, or of no kind named, bring the newest box up to date in place.
  const int boxes = w->GetBoxCount();
  const int before = m_pane->loads;
  for (const std::vector<int16_t>& kinds : {std::vector<int16_t>{}, std::vector<int16_t>{1, 51}}) {
    const std::vector<char> rec = NoticeRecord(kSymbol, kinds, false);
    w->OnDataNotify(MVS_SymbolTick, rec.data(), 1);
  }
  EXPECT_EQ(m_pane->loads, before) << "no reload for ticks";
  EXPECT_GE(w->GetBoxCount(), boxes - 1);
  EXPECT_EQ(w->GetLastVisible(), w->GetTotalSlots() - 1) << "the newest boxes stay in view";

  // A list of the chart's kind that grew from its record 40 on is new trades too: a view paged
  // back stays where the user put it. A list replaced from its start reloads.
  ASSERT_TRUE(w->MoveVisibleRange(1 - w->GetVisibleCount()));
  const int paged = w->GetFirstVisible();
  std::vector<char> grown = NoticeRecord(kSymbol, {1}, true);
  const int32_t start = 40, count = 3;
  std::memcpy(grown.data() + 24, &start, sizeof start);
  std::memcpy(grown.data() + 28, &count, sizeof count);
  w->OnDataNotify(MVS_SymbolTickListChange, grown.data(), 0);
  EXPECT_EQ(m_pane->loads, before) << "no reload for a grown list";
  EXPECT_EQ(w->GetFirstVisible(), paged);
  w->OnDataNotify(MVS_SymbolTickListChange, NoticeRecord(kSymbol, {1}, true).data(), 0);
  EXPECT_GT(m_pane->loads, before);
}

// A replaced list reloads a view paged back three pages and goes back by whole pages: the first
// box in view ends within a page after where it was. At the end it stays at the end.
TEST_F(TLBChartWndTest, AReplacedListKeepsAPagedBackViewNearWhereItWas) {
  ASSERT_NO_FATAL_FAILURE(LoadPane(8, 204, 420));
  CTLBChartWnd* w = m_chart;
  const std::vector<char> replaced = NoticeRecord(kSymbol, {1}, true);
  const int visible = w->GetVisibleCount();
  const int newestFirst = w->GetFirstVisible();
  for (int i = 0; i < 3; ++i) w->MoveVisibleRange(1 - visible);
  const int back = w->GetFirstVisible();
  ASSERT_LT(back, newestFirst - 2 * (visible - 1)) << "room for three pages";
  w->OnDataNotify(MVS_SymbolTickListChange, replaced.data(), 0);
  EXPECT_GE(w->GetFirstVisible(), back);
  EXPECT_LE(w->GetFirstVisible(), back + visible - 1);
  EXPECT_EQ(m_pane->Scroll().nPos, w->GetFirstVisible());
  w->MoveVisibleRange(10000);
  w->OnDataNotify(MVS_SymbolTickListChange, replaced.data(), 0);
  EXPECT_EQ(w->GetLastVisible(), w->GetTotalSlots() - 1);
}

// The inspect column lists the last box in view while no crosshair is on the chart.
TEST_F(TLBChartWndTest, TheInspectColumnListsTheLastBoxInView) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  CTLBChartWnd* w = m_chart;
  CInspectWnd* inspect = m_pane->GetInspectWnd();
  inspect->SetGroups({});
  w->UpdateInspector();
  EXPECT_TRUE(inspect->GetGroups().empty()) << "a hidden column is left alone";
  m_pane->inspectShown = true;
  w->UpdateInspector();
  ASSERT_EQ(inspect->GetGroups().size(), 1u);
  ASSERT_FALSE(inspect->GetGroups()[0].empty());
  const TLBBox& newest = w->GetTLBObj()->GetBoxes().back();
  char date[16];
  std::snprintf(date, sizeof date, "%04d/%02d/%02d", newest.nLastDate / 10000,
                newest.nLastDate / 100 % 100, newest.nLastDate % 100);
  bool found = false;
  for (const InspectRow& row : inspect->GetGroups()[0])
    found = found || row.strValue.find(date) != std::string::npos ||
            row.strValue.find(date + 2) != std::string::npos;
  EXPECT_TRUE(found) << "the newest box's date, the view being at the end: " << date;

  // Paged back, the column follows the last box in view.
  ASSERT_TRUE(w->MoveVisibleRange(1 - w->GetVisibleCount()));
  const std::vector<std::vector<InspectRow>> atEnd = inspect->GetGroups();
  w->UpdateInspector();
  EXPECT_NE(inspect->GetGroups()[0][0].strValue + inspect->GetGroups()[0][1].strValue,
            atEnd[0][0].strValue + atEnd[0][1].strValue);
}

// The market tag before the symbol name: a square as high as the title font, its tip the
// tag's short label, and only over the tag; a title too narrow gets none.
TEST_F(TLBChartItemsTest, TheMarketTagHasItsTipAndShiftsTheName) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  CTLBChartWnd* w = m_chart;
  CStockKey* key = w->GetStockKey();
  ASSERT_NE(key, nullptr);
  CFont font;
  ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Noto Sans Mono"));
  struct Case {
    int market;
    CRect title;
    bool tag;
  };
  for (const Case& c : std::vector<Case>{{'7', CRect(10, 0, 200, 21), true},
                                         {'2', CRect(0, 0, 15, 20), false},
                                         {'0', CRect(0, 0, 200, 20), false}}) {
    SCOPED_TRACE(char(c.market));
    key->SetField(FIELD_STATUS, c.market);
    key->SetField(FIELD_MARKET_STATE, 0);
    CBitmap bitmap;
    CClientDC screen(w);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 300, 40));
    dc.SelectObject(&bitmap);
    dc.SelectObject(&font);
    CRect title = c.title;
    w->DrawMarketTag(&dc, &title);
    const CRect tag = w->GetMarketTagRect();
    CTAChartWnd::ChartToolInfo info;
    if (!c.tag) {
      EXPECT_TRUE(tag.IsRectEmpty());
      EXPECT_EQ(title, c.title) << "the name keeps its place";
      EXPECT_EQ(w->OnToolHitTest(CPoint(c.title.left + 8, 10), &info), -1);
      continue;
    }
    const int d = (c.title.Height() - 12) / 2;
    EXPECT_EQ(tag, CRect(c.title.left + 4, d, c.title.left + 16, d + 12));
    EXPECT_EQ(title.left, c.title.left + 20);
    EXPECT_EQ(w->OnToolHitTest(tag.CenterPoint(), &info), 1);
    EXPECT_EQ(info.uId, CTLBChartWnd::kMarketTagToolId);
    EXPECT_EQ(info.rect, tag);
    EXPECT_TRUE(info.bTextCallback);
    EXPECT_EQ(w->OnToolHitTest(CPoint(tag.right + 40, tag.top + 1), &info), -1);
    EXPECT_EQ(w->OnToolHitTest(tag.CenterPoint(), nullptr), -1);
    char text[CTLBChartWnd::kToolTextSize] = {};
    ASSERT_TRUE(w->OnToolTipNeedText(text));
    std::string label;
    ASSERT_TRUE(GetMarketTagTextEx(c.market, 0, &label));
    EXPECT_EQ(std::string(text), label);
  }
}

// The tools' view of the one area: its names, the hit test by height, the box spacing, and the
// inspector switched on at the last box in view.
TEST_F(TLBChartWndTest, TheToolsFindTheBoxAreaByNameAndHeight) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  CTLBChartWnd* w = m_chart;
  CKChartModeData* data = Data();
  const int freq = data->GetFreq();
  std::string name = "x";
  ASSERT_TRUE(w->GetAreaKey(0, &name));
  EXPECT_EQ(name, "");
  // The first shown sub-chart setting, by its id and parameters.
  CKChartSubSetting* sub = data->GetSubSetting(freq, 0);
  ASSERT_NE(sub, nullptr);
  sub->SetShown(true);
  ASSERT_TRUE(data->IsSubChartShown(freq, 0));
  char four[96];
  std::snprintf(four, sizeof four, "%d,%d,%d,%d", sub->GetIndicatorId(1), sub->GetParam(0),
                sub->GetParam(1), sub->GetParam(2));
  struct Case {
    std::string name;
    int area;
  };
  for (const Case& c :
       std::vector<Case>{{"", 0}, {"4", -1}, {"2001,5,0,0,3", 3}, {four, 1}, {"9999,1,2,3", -1}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(w->FindAreaByKey(c.name.c_str(), false), c.area);
  }
  ASSERT_TRUE(w->GetAreaKey(1, &name));
  EXPECT_EQ(w->FindAreaByKey(name.c_str(), false), 1) << name;
  w->NormalizeAreaKey(&name);
  const std::string full = CTAChartWnd::BuildAreaName(sub, 1);
  EXPECT_EQ(name, full.substr(0, full.size() - 2)) << "the area index and its comma go";
  std::string empty;
  w->NormalizeAreaKey(&empty);
  EXPECT_EQ(empty, "");

  // By height, above and below the one area is the area; by point only inside it.
  const CRect area = w->GetChartAreaRect();
  AreaInfo info;
  for (const POINT& p :
       {POINT{area.left + 5, area.top - 30}, POINT{area.left + 5, area.bottom + 30},
        POINT{area.left + 5, area.top + 10}}) {
    EXPECT_EQ(w->HitTestArea(&p, &info, true), 0);
    EXPECT_EQ(info.rcArea, area);
  }
  const POINT below{area.left + 5, area.bottom + 30};
  EXPECT_EQ(w->HitTestArea(&below, nullptr, false), -1);
  EXPECT_EQ(w->GetBarSpacing(), data->GetBarWidth());
  EXPECT_TRUE(w->IsCursorSyncPane());
  EXPECT_TRUE(w->IsInspectAllowed());
  m_pane->inspectShown = true;
  EXPECT_FALSE(w->IsInspectAllowed()) << "the pane's column shows the rows instead";
  m_pane->inspectShown = false;

  // The inspector switched on starts on the last box in view.
  m_tools.SelectTool(TOOL_ID_INSPECTOR);
  ASSERT_TRUE(w->MoveVisibleRange(1 - w->GetVisibleCount()));
  w->ShowInspectorCursor(true);
  EXPECT_TRUE(m_tools.IsToolActiveOn(w));
  EXPECT_TRUE(w->IsToolCursorShown());
  EXPECT_TRUE(w->IsCursorAtLastBar());
  const TLBBox* last = w->GetTLBObj()->GetBox(w->GetLastVisible());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(w->GetToolCursorDate(), last->nLastDate);
}

// The tool's cursor shows its price at the price axis and its box's date below the chart; the
// date popup never runs past the price axis, and a cursor in no area hides both.
TEST_F(TLBChartWndTest, TheCursorPopupsShowThePriceAndTheBoxsDate) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  CTLBChartWnd* w = m_chart;
  CTATLBObj* obj = w->GetTLBObj();
  m_tools.SelectTool(TOOL_ID_INSPECTOR);
  const int r = w->GetVisibleCount() - 1;  // the last slot in view: past the newest box
  ToolAnchor anchor;
  anchor.nBar = r;
  const TLBBox& newest = obj->GetBoxes().back();
  const double price = newest.nClose;
  w->ShowValueLabel(price, 0, anchor, 0, true);
  CToolYValueWnd& pricePopup = w->GetPricePopup();
  CToolYValueWnd& datePopup = w->GetDatePopup();
  ASSERT_TRUE(pricePopup.IsWindowVisible());
  ASSERT_TRUE(datePopup.IsWindowVisible());
  std::string text, expected;
  pricePopup.GetWindowText(text);
  ASSERT_TRUE(obj->FormatAreaValue(w->GetStockKey(), 0, price, &expected));
  EXPECT_EQ(text, expected);
  char date[16];
  std::snprintf(date, sizeof date, "%d/%02d/%02d", newest.nLastDate / 10000,
                newest.nLastDate / 100 % 100, newest.nLastDate % 100);
  datePopup.GetWindowText(text);
  EXPECT_EQ(text, date) << "the newest box for a slot past it";
  CRect rc;
  pricePopup.GetWindowRect(&rc);
  w->ScreenToClient(&rc);
  EXPECT_EQ(rc.left, w->GetPriceAxisRect().left);
  datePopup.GetWindowRect(&rc);
  w->ScreenToClient(&rc);
  EXPECT_LE(rc.right, w->GetPriceAxisRect().right);
  EXPECT_GT(rc.top, w->GetTimeAxisRect().top);

  // A slot at or past the shown count cannot be placed: the popups keep their texts.
  anchor.nBar = 100000;
  w->ShowValueLabel(price + 100, 0, anchor, 0, true);
  pricePopup.GetWindowText(text);
  EXPECT_EQ(text, expected);
  w->ShowValueLabel(-1, -1, ToolAnchor(), 0, true);
  EXPECT_FALSE(pricePopup.IsWindowVisible());
  EXPECT_FALSE(datePopup.IsWindowVisible());
}

}  // namespace tlb_wnd_test
