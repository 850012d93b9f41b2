// The analysis chart window's layout (strips, chart areas, stored height ratios, frequency
// buttons) and its painting over the simulated market, checked through the recorded drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/base/FontRef.h"
#include "qo/pane/PaneRecord.h"
#include "qo/ta/MACDIndicator.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

// MACD: a sub-chart indicator with lines and a title. Naming its factory links its class (and
// the registration by name) into the test.
constexpr int kSubId = 1004;
[[maybe_unused]] const auto kLinkMACD = &CTAInd1004::Create;

class CPaintKPane : public CRecordKPane {
 public:
};

// The chart with the frame's colour table given by the test, and the end-of-day rule switchable.
class CPaintChart : public CTAChartWnd {
 public:
  CColorScheme* GetFrameColorTable() override { return colors; }
  bool IsFreqSupported() override { return !endOfDayOnly; }
  CColorScheme* colors = nullptr;
  bool endOfDayOnly = false;
};

class TAChartWndPaintTest : public ChartWndFixture<CPaintKPane, CPaintChart> {
 protected:
  // A pane with its chart filling it; the settings of the frequency exist, nothing is loaded.
  void MakeChart(const std::string& symbol, int freq, int cx, int cy) {
    MakePaneAndChart(symbol, freq, cx, cy, true);
  }
  // The first n sub-chart slots show MACD with the stored height y; the main chart's is twice
  // that.
  void ShowSubCharts(int n, int y = 5) {
    for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) {
      CKChartSubSetting* sub = Data()->GetSubSetting(Data()->GetFreq(), i);
      ASSERT_NE(sub, nullptr);
      sub->SetIndicatorId(0, kSubId);
      sub->SetIndicatorId(1, kSubId);
      sub->SetParam(0, 12);
      sub->SetParam(1, 26);
      sub->SetParam(2, 9);
      sub->SetShown(i < n);
      sub->SetY(i < n ? y : 0);
    }
    Data()->GetMainSetting(Data()->GetFreq())->SetY(2 * y);
  }
  std::vector<CRect> Layout(const CRect& chart, CRect* pNews = nullptr, bool store = false) {
    RECT areas[CTAChartWnd::kAreaCount];
    RECT news{};
    m_chart->LayoutAreas(chart, areas, &news, store);
    if (pNews) *pNews = news;
    return std::vector<CRect>(areas, areas + CTAChartWnd::kAreaCount);
  }
  double MainRatio() const { return Data()->GetMainSetting(Data()->GetFreq())->GetYRatio(); }
  double SubRatio(int i) const { return Data()->GetSubSetting(Data()->GetFreq(), i)->GetYRatio(); }
  int SmallDigitHeight() const { return Data()->GetSmallerFont(1)->GetHeight(); }
  // The chart drawn into a recording DC of the window's size.
  void Record(win::CDrawRecorder& rec) {
    CRect client;
    m_chart->GetClientRect(&client);
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, client.Width(), client.Height()));
    m_chart->DrawToDC(&dc);
  }
  COLORREF Slot(int slot) const { return m_colors.GetColor(slot); }

  CTAObj* Model() const { return m_chart->GetTAObj(); }
};

bool Inside(const CRect& inner, const CRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

}  // namespace

// ---- Strips ----

TEST_F(TAChartWndPaintTest, StripsAroundTheChartFollowTheFonts) {
  ASSERT_NO_FATAL_FAILURE(MakeChart("", 8, 402, 300));
  CKChartModeData* data = Data();
  const int title =
      std::max(data->GetLargerFont(0)->GetHeight(), data->GetLargerFont(1)->GetHeight()) + 4;
  const int h = SmallDigitHeight();
  ASSERT_GT(h, 0);
  CSize price;
  {
    CClientDC dc(m_chart);
    data->GetSmallerFont(1)->MeasureText(price, &dc, "999999.");
  }
  ASSERT_GT(price.cx, 0);

  m_chart->CalcLayout(CRect(0, 0, 402, 300));
  EXPECT_EQ(m_chart->GetTitleStrip(), CRect(2, 2, 400, 2 + title));
  EXPECT_EQ(m_chart->GetFreqButtonStrip(), CRect(2, 2 + title, 400, 22 + title));
  const int top = 24 + title;
  const int bottom = 298 - (h + h / 2 + 2);
  EXPECT_EQ(m_chart->GetPriceAxisStrip(), CRect(400 - price.cx, top, 400, bottom));
  EXPECT_EQ(m_chart->GetChartArea(), CRect(2, top, 398 - price.cx, bottom));
  EXPECT_EQ(m_chart->GetTimeAxisStrip(), CRect(2, bottom, 398 - price.cx, 298));

  // Without the price axis the chart takes the whole width inside the margins.
  data->SetScaleStripShown(false);
  m_chart->CalcLayout(CRect(0, 0, 402, 300));
  EXPECT_EQ(m_chart->GetChartArea().Width(), 402 - 4);
  EXPECT_EQ(m_chart->GetPriceAxisStrip().Width(), 0);

  // A client smaller than the margins leaves nothing behind.
  m_chart->CalcLayout(CRect(0, 0, 3, 3));
  EXPECT_TRUE(m_chart->GetChartArea().IsRectEmpty());
}

TEST_F(TAChartWndPaintTest, FrequencyButtonsShowOnlyWhereTheyFit) {
  ASSERT_NO_FATAL_FAILURE(MakeChart("", 8, 400, 300));
  // The resource library has no images for them: each shows its caption and is as wide as the
  // caption needs, at least 16 pixels.
  auto widthFor = [&](int i) {
    CQOTwoStateBtn& button = m_chart->GetFreqButton(i);
    std::string caption;
    button.GetWindowText(caption);
    EXPECT_FALSE(caption.empty()) << i;
    CClientDC dc(&button);
    CFont* old = button.GetFont() ? dc.SelectObject(button.GetFont()) : nullptr;
    const int w = std::max(16, static_cast<int>(dc.GetTextExtent(caption).cx) + 8);
    if (old) dc.SelectObject(old);
    return w;
  };
  struct Case {
    CRect strip;
    int top, height;
  };
  for (const Case& c : std::vector<Case>{{CRect(10, 5, 60, 25), 7, 16},
                                         {CRect(10, 5, 60, 26), 7, 17},  // odd: one taller
                                         {CRect(0, 0, 400, 20), 2, 16},
                                         {CRect(0, 0, 17, 20), 2, 16}}) {
    SCOPED_TRACE(testing::Message() << "strip width " << c.strip.Width());
    m_chart->PlaceFreqButtons(c.strip);
    int x = c.strip.left + 2;
    for (int i = 0; i < CTAChartWnd::kFreqButtonCount; ++i) {
      SCOPED_TRACE(i);
      CQOTwoStateBtn& button = m_chart->GetFreqButton(i);
      const int w = widthFor(i);
      CRect rc;
      button.GetWindowRect(&rc);
      m_chart->ScreenToClient(&rc);
      EXPECT_EQ(rc, CRect(x, c.top, x + w, c.top + c.height));
      EXPECT_EQ(button.IsWindowVisible() != FALSE, x + w <= c.strip.right);
      x += w;
    }
  }
  // A 400-pixel strip holds all eight; 17 pixels none.
  m_chart->PlaceFreqButtons(CRect(0, 0, 400, 20));
  for (int i = 0; i < CTAChartWnd::kFreqButtonCount; ++i)
    EXPECT_TRUE(m_chart->GetFreqButton(i).IsWindowVisible()) << i;
  m_chart->PlaceFreqButtons(CRect(0, 0, 17, 20));
  EXPECT_FALSE(m_chart->GetFreqButton(0).IsWindowVisible());
}

// ---- Chart areas ----

TEST_F(TAChartWndPaintTest, EqualSplitGivesTheMainChartTwoShares) {
  const CRect chart(2, 40, 402, 340);  // 300 high
  struct Case {
    int subs;
    int main, sub;  // heights; the last area takes what is left to the bottom
  };
  for (const Case& c : std::vector<Case>{
           {0, 300, 0}, {1, 199, 99}, {2, 148, 74}, {3, 120, 58}, {4, 100, 48}, {5, 85, 41}}) {
    SCOPED_TRACE(testing::Message() << c.subs << " sub-charts");
    ASSERT_NO_FATAL_FAILURE(MakeChart("", 8, 400, 400));
    ShowSubCharts(c.subs, 0);  // no heights stored: nothing to take ratios from
    const std::vector<CRect> areas = Layout(chart);
    EXPECT_EQ(m_chart->GetAreaCount(Data()), 1 + c.subs);
    EXPECT_EQ(areas[0], CRect(2, 40, 402, 40 + c.main));
    int sum = areas[0].Height();
    for (int k = 1; k <= c.subs; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(areas[k].top, areas[k - 1].bottom + 2);
      EXPECT_EQ(areas[k].Height(), c.sub);
      sum += areas[k].Height();
    }
    EXPECT_EQ(areas[c.subs].bottom, 340);
    for (int k = c.subs + 1; k < CTAChartWnd::kAreaCount; ++k) EXPECT_TRUE(areas[k].IsRectEmpty());

    // A new count of areas stores the ratios of the rectangles.
    EXPECT_DOUBLE_EQ(MainRatio(), c.main / double(sum));
    for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i)
      EXPECT_DOUBLE_EQ(SubRatio(i), i < c.subs ? c.sub / double(sum) : 0.0);

    // Laid out again from those ratios, the areas stay where they are (the ratio heights are
    // truncated: one pixel may move to the last area).
    const std::vector<CRect> again = Layout(chart);
    for (int k = 0; k <= c.subs; ++k) {
      SCOPED_TRACE(k);
      EXPECT_NEAR(again[k].top, areas[k].top, 1);
      EXPECT_NEAR(again[k].bottom, areas[k].bottom, 1);
    }
    EXPECT_EQ(again[c.subs].bottom, 340);
    m_pane->DestroyWindow();
    m_pane = nullptr;
  }
}

TEST_F(TAChartWndPaintTest, HiddenMainChartSplitsTheHeightBetweenTheSubCharts) {
  ASSERT_NO_FATAL_FAILURE(MakeChart("", 8, 400, 400));
  ShowSubCharts(2, 0);
  Data()->GetMainSetting(8)->SetType(5);
  ASSERT_FALSE(Data()->IsMainChartShown());
  const std::vector<CRect> areas = Layout(CRect(0, 10, 300, 310));
  EXPECT_TRUE(areas[0].IsRectEmpty());
  EXPECT_EQ(areas[1], CRect(0, 10, 300, 159));
  EXPECT_EQ(areas[2], CRect(0, 161, 300, 310));
  EXPECT_EQ(MainRatio(), 0.0);
  EXPECT_DOUBLE_EQ(SubRatio(0), 0.5);
  EXPECT_DOUBLE_EQ(SubRatio(1), 0.5);
}

TEST_F(TAChartWndPaintTest, StoredRatiosPlaceTheAreasAndABadSumIsReplaced) {
  ASSERT_NO_FATAL_FAILURE(MakeChart("", 8, 400, 400));
  ShowSubCharts(1);
  const CRect chart(0, 0, 300, 202);
  Layout(chart);  // the area count is known from here on
  ASSERT_EQ(m_chart->GetAreaCount(Data()), 2);

  // Good ratios: the heights are ratio x (height less the gap).
  Data()->GetMainSetting(8)->SetYRatio(0.75);
  Data()->GetSubSetting(8, 0)->SetYRatio(0.25);
  std::vector<CRect> areas = Layout(chart);
  EXPECT_EQ(areas[0], CRect(0, 0, 300, 150));
  EXPECT_EQ(areas[1], CRect(0, 152, 300, 202));
  EXPECT_DOUBLE_EQ(MainRatio(), 0.75);

  // Ratios summing to 0.98 are dropped for the equal split, which is stored.
  Data()->GetMainSetting(8)->SetYRatio(0.5);
  Data()->GetSubSetting(8, 0)->SetYRatio(0.48);
  areas = Layout(chart);
  EXPECT_EQ(areas[0], CRect(0, 0, 300, 134));
  EXPECT_EQ(areas[1], CRect(0, 136, 300, 202));
  EXPECT_DOUBLE_EQ(MainRatio(), 134 / 200.0);
  EXPECT_DOUBLE_EQ(SubRatio(0), 66 / 200.0);

  // No ratio stored yet: the stored pixel heights give them.
  Data()->GetMainSetting(8)->SetYRatio(0);
  Data()->GetSubSetting(8, 0)->SetYRatio(0);
  Data()->GetMainSetting(8)->SetY(3);
  Data()->GetSubSetting(8, 0)->SetY(1);
  areas = Layout(chart);
  EXPECT_EQ(areas[0], CRect(0, 0, 300, 150));
  EXPECT_EQ(areas[1], CRect(0, 152, 300, 202));
  EXPECT_DOUBLE_EQ(MainRatio(), 0.75);
  EXPECT_DOUBLE_EQ(SubRatio(0), 0.25);

  // The news slot takes the last area.
  CKChartSubSetting* news = Data()->GetSubSetting(8, 5);
  news->SetShown(true);
  news->SetY(1);
  CRect newsRect;
  areas = Layout(chart, &newsRect);
  EXPECT_EQ(m_chart->GetAreaCount(Data()), 3);
  EXPECT_FALSE(newsRect.IsRectEmpty());
  EXPECT_EQ(newsRect, areas[2]);
  EXPECT_EQ(areas[2].bottom, 202);
}

TEST_F(TAChartWndPaintTest, LeftoverPixelsAreHandedOutInTurnAboveTheMinimum) {
  struct Case {
    std::vector<int> heights;
    int minHeight;
    bool mainShown;
    int rest;
    std::vector<int> expected;
    int restAfter;
  };
  for (const Case& c : std::vector<Case>{
           // Without the main chart the pixels start at the first sub-chart and wrap.
           {{0, 50, 50}, 10, false, 3, {0, 52, 51}, 0},
           {{40, 20, 20}, 10, true, 4, {42, 21, 21}, 0},
           // Areas below the minimum are raised; the pixels come from the taller ones in turn.
           {{100, 5, 8}, 10, true, 0, {93, 10, 10}, 0},
           {{0, 30, 4, 12}, 10, false, 0, {0, 26, 10, 10}, 0},
           // Nothing above the minimum: the walk ends with the pixels still owed.
           {{10, 10}, 10, true, -3, {10, 10}, -3},
       }) {
    std::vector<int> heights = c.heights;
    int rest = c.rest;
    CTAChartWnd::DistributeAreaHeights(static_cast<int>(heights.size()), c.minHeight,
                                       heights.data(), c.mainShown, &rest);
    EXPECT_EQ(heights, c.expected);
    EXPECT_EQ(rest, c.restAfter);
  }
}

// ---- Painting ----

TEST_F(TAChartWndPaintTest, PaintsBarsTitlesAndAxesOverTheSimulatedMarket) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(kSymbol, 8, 802, 500));
  Data()->GetMainSetting(8)->SetType(1);  // candles
  ShowSubCharts(1);
  m_chart->InitChart();
  ASSERT_GT(m_chart->GetTotalSlots(), 0);
  ASSERT_EQ(m_chart->GetAreaCount(Data()), 2);
  ASSERT_EQ(Model()->GetSubIndicators().size(), 1u);
  ASSERT_TRUE(Model()->GetSubIndicators()[0]);
  const CRect main = m_chart->GetAreaRectAt(0);
  const CRect sub = m_chart->GetAreaRectAt(1);
  ASSERT_FALSE(main.IsRectEmpty());
  ASSERT_FALSE(sub.IsRectEmpty());
  EXPECT_LT(m_chart->GetMainLabelLow(), m_chart->GetMainLabelHigh());

  win::CDrawRecorder rec;
  ASSERT_NO_FATAL_FAILURE(Record(rec));
  const std::vector<win::DrawRecord>& all = rec.Records();
  ASSERT_FALSE(all.empty());
  CRect client;
  m_chart->GetClientRect(&client);
  EXPECT_EQ(all.front().op, "FillSolidRect");
  EXPECT_EQ(all.front().rc, client);
  EXPECT_EQ(all.front().colour, Slot(20));

  int chartFills = 0, candles = 0, titleTexts = 0, timeTexts = 0, priceTexts = 0, subTexts = 0;
  int selection = 0;
  for (const win::DrawRecord& r : all) {
    if (r.op == "FillSolidRect" && r.rc == m_chart->GetChartArea() && r.colour == Slot(41))
      ++chartFills;
    if ((r.colour == Slot(256) || r.colour == Slot(276)) && !r.rc.IsRectEmpty() &&
        Inside(r.rc, main))
      ++candles;
    const bool text =
        (r.op == "DrawText" || r.op == "TextOut" || r.op == "ExtTextOut") && !r.text.empty();
    if (text && Inside(r.rc, m_chart->GetTitleStrip()) && r.colour == Slot(21)) ++titleTexts;
    if (text && r.colour == Slot(74) && r.pts.size() + r.rc.Height() > 0 &&
        (r.rc.IsRectEmpty() ? !r.pts.empty() && m_chart->GetTimeAxisStrip().PtInRect(r.pts[0])
                            : Inside(r.rc, m_chart->GetTimeAxisStrip())))
      ++timeTexts;
    if (text && !r.rc.IsRectEmpty() && r.rc.left >= m_chart->GetPriceAxisStrip().left) ++priceTexts;
    if (text && !r.rc.IsRectEmpty() && Inside(r.rc, sub)) ++subTexts;
    if (r.op == "Rectangle" && r.rc == main && r.colour == Slot(349)) ++selection;
  }
  SCOPED_TRACE(rec.Dump());
  EXPECT_EQ(chartFills, 1);
  EXPECT_GT(candles, 50);
  EXPECT_GE(titleTexts, 1);
  EXPECT_GT(timeTexts, 0);
  EXPECT_GT(priceTexts, 0);
  EXPECT_GT(subTexts, 0);
  EXPECT_EQ(selection, 1);
}

TEST_F(TAChartWndPaintTest, EndOfDayNoticeReplacesTheChart) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(kSymbol, 8, 602, 400));
  Data()->GetMainSetting(8)->SetType(1);
  m_chart->InitChart();
  ASSERT_GT(m_chart->GetTotalSlots(), 0);
  m_chart->endOfDayOnly = true;

  win::CDrawRecorder rec;
  ASSERT_NO_FATAL_FAILURE(Record(rec));
  SCOPED_TRACE(rec.Dump());
  int fills = 0;
  for (const win::DrawRecord& r : rec.Records()) {
    if (r.op == "FillSolidRect" && r.rc == m_chart->GetChartArea()) {
      EXPECT_EQ(r.colour, Slot(20));
      ++fills;
    }
    // Nothing of the chart itself: no bars, no selection frame.
    EXPECT_NE(r.colour, Slot(256)) << r.ToString();
    EXPECT_NE(r.op, "Rectangle");
  }
  // The notice's fill only, no chart background over it.
  EXPECT_EQ(fills, 1);
  ASSERT_FALSE(rec.Find("DrawText").empty());
  EXPECT_FALSE(rec.Find("DrawText").back().text.empty());
}

TEST_F(TAChartWndPaintTest, SmallAreasGetOnlyTheirFrames) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(kSymbol, 8, 602, 500));
  Data()->GetMainSetting(8)->SetType(1);
  ShowSubCharts(2);
  m_chart->InitChart();
  ASSERT_EQ(m_chart->GetAreaCount(Data()), 3);

  // One sub-chart lower than the smaller digit font: framed, not drawn.
  Data()->GetMainSetting(8)->SetYRatio(0.97);
  Data()->GetSubSetting(8, 0)->SetYRatio(0.01);
  Data()->GetSubSetting(8, 1)->SetYRatio(0.02);
  m_chart->OnFontChanged();
  const CRect tiny = m_chart->GetAreaRectAt(1);
  ASSERT_LT(tiny.Height(), SmallDigitHeight());
  {
    win::CDrawRecorder rec;
    ASSERT_NO_FATAL_FAILURE(Record(rec));
    int frames = 0;
    for (const win::DrawRecord& r : rec.Records()) {
      if (r.colour == Slot(70) && r.rc == tiny) ++frames;
      if (!r.text.empty()) {
        EXPECT_FALSE(Inside(r.rc, tiny)) << r.ToString();
      }
    }
    EXPECT_GE(frames, 1);
    ASSERT_FALSE(rec.Find("FillSolidRect").empty());
  }

  // A window too low for all its areas draws frames only.
  m_pane->MoveWindow(0, 0, 602, 90);
  m_chart->MoveWindow(0, 0, 602, 90);
  ASSERT_LT(m_chart->GetChartArea().Height(), (SmallDigitHeight() + 2) * 3 - 2);
  win::CDrawRecorder rec;
  ASSERT_NO_FATAL_FAILURE(Record(rec));
  SCOPED_TRACE(rec.Dump());
  int frames = 0;
  for (const win::DrawRecord& r : rec.Records()) {
    EXPECT_FALSE(r.op == "FillSolidRect" && r.rc == m_chart->GetChartArea()) << r.ToString();
    EXPECT_NE(r.colour, Slot(256)) << r.ToString();
    if (r.colour == Slot(70)) ++frames;
  }
  EXPECT_GE(frames, 3);
}

TEST_F(TAChartWndPaintTest, PaintMessageCopiesTheChartToTheWindow) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(kSymbol, 8, 602, 400));
  m_chart->InitChart();
  ASSERT_GT(m_chart->GetTotalSlots(), 0);
  m_chart->Invalidate(FALSE);
  m_chart->UpdateWindow();
  CClientDC dc(m_chart);
  // A point of the chart background left of the bars, and one of the window background.
  const CRect chart = m_chart->GetChartArea();
  EXPECT_EQ(dc.GetPixel(chart.left + 1, chart.top + 1), Slot(41))
      << "chart " << chart.left << "," << chart.top;
  EXPECT_EQ(dc.GetPixel(0, 0), Slot(20));
}

TEST_F(TAChartWndPaintTest, MarketTagSitsBeforeTheTitleWhenItFits) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(kSymbol, 8, 400, 300));
  CStockKey* key = m_pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  CFont font;
  ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Noto Sans Mono"));
  struct Case {
    int market, board;
    CRect title;
    int textSlot, backSlot;  // 0: no tag
    UINT label;
  };
  for (const Case& c : std::vector<Case>{{'2', '1', CRect(0, 0, 200, 20), 551, 556, 64751},
                                         {'7', 0, CRect(10, 0, 200, 21), 552, 557, 64752},
                                         {'9', '2', CRect(0, 0, 200, 20), 555, 560, 64750},
                                         {'9', '9', CRect(0, 0, 200, 20), 0, 0, 0},
                                         // 4 + 12 pixels do not fit a title 15 wide.
                                         {'2', 0, CRect(0, 0, 15, 20), 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << char(c.market) << " " << c.board);
    key->SetField(5, c.market);
    key->SetField(12, c.board);
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
    dc.SelectObject(&font);
    RECT title = c.title;
    m_chart->DrawMarketTag(&dc, &title);
    if (!c.textSlot) {
      EXPECT_EQ(CRect(title), c.title);
      EXPECT_TRUE(m_chart->GetMarketTagRect().IsRectEmpty());
      EXPECT_TRUE(rec.Records().empty()) << rec.Dump();
      continue;
    }
    // 12 pixels square, 4 right of the title's left edge, centred; the title moves 20.
    const int d = (c.title.Height() - 12) / 2;
    const CRect icon(c.title.left + 4, d, c.title.left + 16, c.title.Height() - d);
    EXPECT_EQ(m_chart->GetMarketTagRect(), icon);
    EXPECT_EQ(title.left, c.title.left + 20);
    const std::vector<win::DrawRecord> fills = rec.Find("FillSolidRect");
    ASSERT_EQ(fills.size(), 1u) << rec.Dump();
    EXPECT_EQ(fills[0].rc, icon);
    EXPECT_EQ(fills[0].colour, Slot(c.backSlot));
    const std::vector<win::DrawRecord> texts = rec.Find("DrawText");
    ASSERT_EQ(texts.size(), 1u) << rec.Dump();
    EXPECT_EQ(texts[0].text, win::LoadStringText(c.label));
    EXPECT_EQ(texts[0].colour, Slot(c.textSlot));
    EXPECT_EQ(texts[0].fontHeight, -10);
  }
}
