// The intraday chart's status text behind its lines: which text and colour a trading state gets,
// its size, and the repaint when the state changes (the close of the day).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TickTestPane.h"
#include "qo/services/SysParam.h"
#include "qo/tick/TickChartPaint.h"
#include "qo/tick/TickChartWnd.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

using tick_test::TickWindowTest;
using tickpaint::StatusMark;
using tickpaint::StatusMarkOf;

TEST(TickChartStatusMark, TextAndColourByState) {
  struct Case {
    int state, extra, delay;
    bool eod, sim;
    unsigned int text;
    int slot;
  } cases[] = {
      {11, '0', -1, false, false, 40161, 541},  // closed for the day
      {10, '0', -1, false, false, 40160, 540},  // before the opening
      {'0', '0', -1, false, false, 0, 152},     // trading: nothing
      {50, '0', 5, true, false, 40114, 548},    // a tag comes first
      {'0', 49, -1, false, false, 64754, 548},  // so does one of the second state code
      {'0', '0', 5, true, false, 64632, 548},   // delayed data before end-of-day data
      {11, '0', -1, true, false, 64630, 549},   // end-of-day data before the state
      {54, '0', -1, false, false, 0, 152},      // simulated quotes only when named
      {54, '0', -1, false, true, 40117, 152},  {52, '0', -1, false, false, 40116, 152},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 1000 + c.extra);
    const StatusMark mark = StatusMarkOf(c.state, c.extra, c.delay, c.eod, c.sim);
    EXPECT_EQ(mark.nTextId, c.text);
    EXPECT_EQ(mark.nSlot, c.slot);
  }
}

TEST(TickChartStatusMark, ThreeTimesTheFontUnlessTheWidthIsShort) {
  EXPECT_EQ(tickpaint::StatusFontHeight(-12, 400, 2), -36);
  EXPECT_EQ(tickpaint::StatusFontHeight(-12, 50, 2), -25);
  EXPECT_EQ(tickpaint::StatusFontHeight(-12, 72, 2), -36) << "36 a character is enough";
}

// A chart whose symbol the hub lets show a status text.
class CStatusChart : public CTickChartWnd {
 public:
  BOOL IsStatusShownFor(const std::string&) override { return m_bShown; }
  BOOL m_bShown = TRUE;
};

class TickChartStatusTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    m_pane.m_settings.SetSubchart(1);
    m_chart = std::make_unique<CStatusChart>();
    m_chart->SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart->CreateChild(&m_pane, 0));
    m_chart->MoveWindow(0, 0, 400, 300);
  }
  void TearDown() override {
    if (m_chart && m_chart->GetSafeHwnd()) m_chart->DestroyWindow();
    m_chart.reset();
    TickWindowTest::TearDown();
  }
  // The texts the watermark step draws over the rectangle.
  std::vector<win::DrawRecord> Drawn(const CRect& rc) {
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
    m_chart->DrawStatusWatermark(&dc, rc);
    return rec.Find("DrawText");
  }

  std::unique_ptr<CStatusChart> m_chart;
};

TEST_F(TickChartStatusTest, TheCloseShowsLargeBehindTheLinesAndRepaintsTheChart) {
  CStockKey& key = *m_pane.m_pKey;
  key.SetField(5, '0');
  const CRect chart(10, 5, 390, 250);
  EXPECT_TRUE(Drawn(chart).empty()) << "nothing while trading";

  // The close: the chart rectangle is repainted once, and shows 收盤 centred in slot 541, three
  // times the settings' text font.
  RECT invalid{};
  EXPECT_TRUE(m_chart->CheckStatusChange(&key, &invalid));
  key.SetField(5, 11);
  EXPECT_TRUE(m_chart->CheckStatusChange(&key, &invalid));
  EXPECT_FALSE(::IsRectEmpty(&invalid));
  EXPECT_TRUE(m_chart->CheckStatusChange(&key, &invalid));
  EXPECT_TRUE(::IsRectEmpty(&invalid)) << "an unchanged state repaints nothing";

  const auto texts = Drawn(chart);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, win::LoadStringText(40161));
  EXPECT_EQ(texts[0].text, "收盤");
  EXPECT_EQ(texts[0].rc, chart);
  EXPECT_EQ(texts[0].flags, static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
  EXPECT_EQ(texts[0].colour, Slot(541));
  LOGFONT lf{};
  m_pane.m_settings.GetFont(0)->GetFont()->GetLogFont(&lf);
  EXPECT_EQ(texts[0].fontHeight, 3 * lf.lfHeight);

  // A symbol the hub does not know shows nothing.
  m_chart->m_bShown = FALSE;
  EXPECT_TRUE(Drawn(chart).empty());
}

TEST_F(TickChartStatusTest, TheDelayTextNamesItsMinutes) {
  EXPECT_EQ(tickpaint::StatusTextOf(StatusMarkOf('0', '0', 15, false, false)), "延遲15分鐘");
  EXPECT_EQ(tickpaint::StatusTextOf(StatusMarkOf(11, '0', -1, false, false)), "收盤");
  EXPECT_EQ(tickpaint::StatusTextOf(StatusMarkOf('0', '0', -1, false, false)), "");
}

}  // namespace
