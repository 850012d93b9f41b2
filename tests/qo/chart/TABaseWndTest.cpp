// The chart window base: creation by class name, what it answers outside a K-line pane, and the
// end-of-day rule inside one.
#include "qo/chart/TABaseWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneRecord.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

// A K-line pane whose record holds the settings and whose exchange state the test sets.
class CEodPane : public CKChartPaneWnd {
 public:
  // The mode is selected before its data is stored under the same id; the pane's GetModeData() has
  // to find these settings through the record.
  CEodPane() {
    m_record.SetMode(CKChartModeData::kModeId);
    m_record.SetModeData(new CKChartModeData, CKChartModeData::kModeId);
  }
  // A const getter hands out a writable pointer, which is why m_record is mutable.
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  bool IsEODIntradayFreq() override { return eod; }
  // Read afresh on each call, so a test can flip the rule while the windows stay up.
  bool eod = false;

 private:
  mutable CPaneRecord m_record;
};

// A chart window with a colour table of its own and a flag that outlives it.
class CProbeChart : public CTABaseWnd {
 public:
  // The pointed-to bool must outlive the window, as the destructor writes to it; null turns the
  // report off.
  explicit CProbeChart(bool* pDeleted = nullptr) : m_pDeleted(pDeleted) {}
  ~CProbeChart() override {
    if (m_pDeleted) *m_pDeleted = true;
  }
  CColorScheme* GetFrameColorTable() override { return colors; }
  // Borrowed, not deleted here. It starts null, so a test that expects painting has to set it
  // first.
  CColorScheme* colors = nullptr;

 private:
  bool* m_pDeleted;
};

class TABaseWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    // The sets are loaded through a temporary; m_colors itself loads nothing and only selects
    // style 0 afterwards. The resources have to be loaded by then, as the sets are named by a
    // resource id.
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    m_colors.SelectStyle(0);
  }
  void TearDown() override { m_resources.Unload(); }
  CResourceLibrary m_resources;
  CColorScheme m_colors;
};

}  // namespace

TEST_F(TABaseWndTest, ChartClassesAreCreatedByName) {
  for (const char* name : {"CTABaseWnd", "CTAChartWnd"}) {
    SCOPED_TRACE(name);
    CObject* object = CRuntimeClass::CreateObject(name);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CTABaseWnd)));
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CToolPaneBase)));
    // No window was ever created for this object, so no window destruction will free it and the
    // test must.
    delete object;
  }
  EXPECT_TRUE(RUNTIME_CLASS(CTAChartWnd)->IsDerivedFrom(RUNTIME_CLASS(CTABaseWnd)));
}

TEST_F(TABaseWndTest, OutsideAKLinePaneEveryAnswerIsTheDefault) {
  CRecordingWnd parent("parent");
  ASSERT_TRUE(parent.CreateTop(0, 0, 300, 200));
  bool deleted = false;
  auto* chart = new CProbeChart(&deleted);
  // With a colour table present, the missing notice below comes from the frequency being accepted,
  // not from a lack of colours.
  chart->colors = &m_colors;
  ASSERT_TRUE(
      chart->Create(nullptr, "chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1));

  EXPECT_EQ(chart->GetKChartPane(), nullptr);
  EXPECT_EQ(chart->GetModeData(), nullptr);
  EXPECT_EQ(chart->GetStockKey(), nullptr);
  EXPECT_EQ(chart->GetToolMgr(), nullptr);
  // With neither pane nor settings the frequency falls back to 8.
  EXPECT_EQ(chart->GetFreq(nullptr, nullptr), 8);
  EXPECT_TRUE(chart->IsFreqSupported());
  // No main frame, no tool manager: no tool.
  EXPECT_FALSE(chart->CanUseTool(-1));
  // Nothing to refuse: no notice is painted.
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 300, 200));
  EXPECT_FALSE(chart->DrawFreqNotSupported(&dc, CRect(0, 0, 300, 200)));
  EXPECT_TRUE(rec.Records().empty()) << rec.Dump();

  EXPECT_TRUE(chart->IsPassThroughKey(nullptr));
  EXPECT_TRUE(chart->HasVScrollBar());
  EXPECT_TRUE(chart->CalcKChartInfo(true, nullptr));
  EXPECT_TRUE(chart->OnStockKeyUpdated(nullptr));
  EXPECT_FALSE(chart->OnKeyDown(VK_LEFT, 1, 0));
  EXPECT_EQ(chart->OnZoom(8552), 0);
  EXPECT_EQ(chart->QueryChartState(), 1);
  EXPECT_EQ(chart->GetSecondStockKey(), nullptr);
  // Filled with non-zero values so that a null rectangle afterwards proves the call wrote to it.
  RECT symbol = {1, 2, 3, 4};
  chart->GetSymbolRect(&symbol);
  EXPECT_TRUE(CRect(symbol).IsRectNull());
  // The commands on a selected object need a tool manager: harmless without one.
  chart->SendMessage(WM_COMMAND, CTABaseWnd::ID_TOOL_OBJECT_COLOR, 0);
  chart->SendMessage(WM_COMMAND, CTABaseWnd::ID_TOOL_OBJECT_LINE, 0);

  // State the pane and the layout keep on the window.
  EXPECT_FALSE(chart->IsUpdatePending());
  chart->InitChart();
  EXPECT_TRUE(chart->IsUpdatePending());
  // A second call leaves the flag set; it does not toggle.
  chart->InitChart();
  EXPECT_TRUE(chart->IsUpdatePending());
  EXPECT_FALSE(chart->IsRedrawDeferred());
  chart->SetRedrawDeferred(true);
  EXPECT_TRUE(chart->IsRedrawDeferred());
  EXPECT_TRUE(CRect(chart->GetChartRect()).IsRectNull());
  chart->SetChartRect(CRect(4, 5, 60, 20));
  EXPECT_EQ(CRect(chart->GetChartRect()), CRect(4, 5, 60, 20));
  chart->SetLastSize(300, 200);
  EXPECT_EQ(chart->GetLastSize(), CSize(300, 200));

  // The window object goes with its window.
  chart->DestroyWindow();
  // The chart pointer dangles from here on, so the result is read from the test's own variable.
  EXPECT_TRUE(deleted);
}

TEST_F(TABaseWndTest, EndOfDayExchangeAtIntradayFrequencyRefusesToolsAndPaintsTheNotice) {
  auto* pane = new CEodPane;
  ASSERT_TRUE(
      pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  CKChartModeData* data = pane->GetModeData();
  ASSERT_NE(data, nullptr);
  // A value other than the fallback 8, so the GetFreq() check below shows that the settings were
  // read.
  data->SetFreq(2);
  auto* chart = new CProbeChart;
  chart->colors = &m_colors;
  ASSERT_TRUE(
      chart->Create(nullptr, "chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), pane, 1));
  EXPECT_EQ(chart->GetKChartPane(), pane);
  EXPECT_EQ(chart->GetModeData(), data);
  EXPECT_EQ(chart->GetFreq(nullptr, data), 2);
  // No symbol in the settings: no key.
  EXPECT_EQ(chart->GetStockKey(), nullptr);

  // Inset from the 400 by 300 client area, so the recorded rectangles can match only if the
  // argument is used, not the client rectangle.
  const CRect area(10, 20, 390, 280);
  pane->eod = false;
  EXPECT_TRUE(chart->IsFreqSupported());
  {
    // Each scope has its own recorder, so no records carry over. It is declared before the DC,
    // which draws into it and is therefore destroyed first.
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
    EXPECT_FALSE(chart->DrawFreqNotSupported(&dc, area));
    EXPECT_TRUE(rec.Records().empty()) << rec.Dump();
  }

  pane->eod = true;
  EXPECT_FALSE(chart->IsFreqSupported());
  EXPECT_FALSE(chart->CanUseTool(-1));
  {
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
    EXPECT_TRUE(chart->DrawFreqNotSupported(&dc, area));
    const auto fills = rec.Find("FillSolidRect");
    // Exactly one fill is required before fills[0] is read.
    ASSERT_EQ(fills.size(), 1u) << rec.Dump();
    EXPECT_EQ(fills[0].rc, area);
    EXPECT_EQ(fills[0].colour, m_colors.GetColor(20));
    const auto texts = rec.Find("DrawText");
    ASSERT_EQ(texts.size(), 1u) << rec.Dump();
    EXPECT_EQ(texts[0].rc, area);
    EXPECT_EQ(texts[0].colour, m_colors.GetColor(21));
    // Only these three bits are compared, so further DrawText flags may be set.
    EXPECT_EQ(texts[0].flags & (DT_CENTER | DT_VCENTER | DT_SINGLELINE),
              UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
  }

  // Without the frame's colour table nothing is painted.
  chart->colors = nullptr;
  {
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
    // The exchange is still end-of-day here, so false means that nothing was painted, not that the
    // frequency is supported.
    EXPECT_FALSE(chart->DrawFreqNotSupported(&dc, area));
    EXPECT_TRUE(rec.Records().empty()) << rec.Dump();
  }
  // Destroying the pane's window destroys its child, the chart, as well, so neither is deleted by
  // hand.
  pane->DestroyWindow();
}
