// The price-volume distribution overlay: binning the loaded bars' volume by close, the items it
// hands its renderer (labels, fillers, the current price's bin), and the horizontal bars as
// drawn (through the recorded drawing).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "qo/ta/PriceVolumeOverlay.h"
#include "qo/ta/TAObj.h"
#include "feed/Fields.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "support/TestStringLibrary.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

// FormatValue answers with text 41169 when it is given no key, and 41191 is the overlay's line
// title.
const std::map<UINT, std::string> kPVStrings = {{41169, "NOVAL"}, {41191, "PV"}};

// There is no open here, because PVBarsOf repeats the close in its place.
struct PVTestBar {
  int low, high, close;
  double volume;
};

// Date numbers rise by one per bar, so the last entry is the newest bar.
TABars PVBarsOf(const std::vector<PVTestBar>& in) {
  TABars bars;
  for (size_t i = 0; i < in.size(); ++i)
    bars.emplace_back(20260105 + static_cast<int>(i), 0, in[i].close, in[i].high, in[i].low,
                      in[i].close, in[i].volume);
  return bars;
}

// Member order matters: m_obj holds a pointer to m_colors, and members are destroyed in reverse,
// so the colours must be declared first. The overlays point at m_obj and are locals of the test
// bodies, which end before the fixture does.
class PriceVolumeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_strings.Loaded());
    m_obj.SetColorTable(&m_colors);
  }
  // Only date and close are filled in. The lows, highs and volumes that make the bins reach the
  // overlay through the bars given to Full.
  void SetMain(const TABars& bars) {
    std::vector<QOHistData> recs(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
      recs[i].nDate = bars[i].GetDate();
      recs[i].nClose = bars[i].GetClose();
    }
    const int n = static_cast<int>(bars.size());
    // A failing ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(m_obj.AddSeries(nullptr, 0, "", recs.data(), n, TA_KIND_HIST, n, n, 0, 0, 0));
  }
  // The first parameter is the number of bins, the second the kind of label.
  std::unique_ptr<CTAInd3013> Make(std::vector<int32_t> params) {
    return std::make_unique<CTAInd3013>(CTAParamSet(3013, 1, "", std::move(params), {}), &m_obj);
  }
  // Ten bins over 100..200; volume 100 in bin 1, 300 in the last bin.
  std::unique_ptr<CTAInd3013> TenBins(int labels) {
    // The range is the lowest low, 100, to the highest high, 200, so a bin is 10 wide. The second
    // bar closes at 200, outside its own 120..130, which shows that the close alone picks the bin:
    // the last one collects 200 + 100 = 300.
    const TABars bars =
        PVBarsOf({{150, 200, 200, 200}, {120, 130, 200, 100}, {100, 150, 110, 100}});
    SetMain(bars);
    auto pv = Make({10, labels});
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_TRUE(Full(*pv, bars, &m_attr));
    return pv;
  }

  CTestStringLibrary m_strings{kPVStrings};
  CSlotColors m_colors;
  CTAObj m_obj;
  CStockAttr m_attr{"2330", 1, 0};
};

TEST_F(PriceVolumeTest, VolumeGoesToTheBinOfTheClose) {
  auto pv = TenBins(0);
  const std::vector<PVBin>& bins = pv->GetBins();
  ASSERT_EQ(bins.size(), 10u);
  EXPECT_EQ(bins[0].low, 100);
  EXPECT_EQ(bins[0].high, 110);
  EXPECT_EQ(bins[9].high, 200);
  std::vector<double> volumes;
  for (const PVBin& b : bins) volumes.push_back(b.volume);
  // (110 - 100) / 10 gives bin 1. The top price 200 would give index 10, one past the end, and is
  // counted in bin 9 instead.
  EXPECT_EQ(volumes, (std::vector<double>{0, 100, 0, 0, 0, 0, 0, 0, 0, 300}))
      << "110 in bin 1, 200 in the last bin";
  EXPECT_EQ(pv->GetRangeMax(), 200);
  EXPECT_EQ(pv->GetRangeMin(), 100);
  EXPECT_EQ(pv->GetRowCount(), 3);
  // The result lives in the bins; the rows exist, one per bar, but carry no values.
  for (int r = 0; r < 3; ++r) EXPECT_EQ(pv->GetRow(r).GetValue(0), TA_NO_VALUE);

  // A flat range has no bins; no bins asked or no main series: false.
  const TABars flat = PVBarsOf({{100, 100, 100, 50}});
  SetMain(flat);
  auto one = Make({10, 0});
  // High equals low here, so no bin can have a width, yet the calculation still counts as done.
  EXPECT_TRUE(Full(*one, flat, &m_attr));
  EXPECT_TRUE(one->GetBins().empty());
  EXPECT_FALSE(Full(*Make({0, 0}), flat, &m_attr));
  CTAObj bare;
  // This overlay hangs on a model that was never given a series.
  CTAInd3013 orphan(CTAParamSet(3013, 1, "", {10, 0}, {}), &bare);
  EXPECT_FALSE(Full(orphan, flat, &m_attr));
  EXPECT_EQ(orphan.GetLookback(), 420);
}

TEST_F(PriceVolumeTest, ItemsLabelTheBinsAndMarkTheCurrentPrice) {
  auto pv = TenBins(3);
  // The axis 90..210 is wider than the bins' 100..200, so a filler closes the gap at each end.
  // Item i + 1 therefore shows bin i.
  const CBarChartData data = pv->BuildChartData(&m_attr, 210, 90, 150);
  ASSERT_EQ(data.GetCount(), 12) << "two fillers around ten bins";
  EXPECT_EQ(data.GetRange(0), std::make_pair(90.0, 100.0));
  EXPECT_EQ(data.GetValue(0), 0);
  EXPECT_EQ(data.GetRange(11), std::make_pair(200.0, 210.0));
  // Kind 3 joins volume and share: 100 of the total 400 is 25.00%.
  EXPECT_EQ(data.GetText(2), "100(25.00%)");
  EXPECT_EQ(data.GetText(10), "300(75.00%)");
  EXPECT_EQ(data.GetText(1), "") << "a bin without volume has no label";
  EXPECT_THROW(data.GetValue(12), std::out_of_range);
  EXPECT_EQ(data.GetMaxValue(), 300);
  EXPECT_EQ(CBarChartData().GetMaxValue(), 0);

  struct Case {
    int price;
    int highlighted;  // item index, -1 none
  } cases[] = {{150, 6}, {160, 7}, {200, 10}, {100, 1}, {TA_NO_INT, -1}, {230, -1}};
  for (const Case& c : cases) {
    const CBarChartData d = pv->BuildChartData(&m_attr, 210, 90, c.price);
    for (int i = 0; i < d.GetCount(); ++i)
      EXPECT_EQ(d.GetFillColor(i), Slot(i == c.highlighted ? 294 : 293)) << c.price << " " << i;
  }

  struct LabelCase {
    int kind;
    const char* text;
  } labels[] = {{0, ""}, {1, "100"}, {2, "25.00%"}, {4, ""}};
  // Item 2 is bin 1, the one holding volume 100. Kinds 0 and 4 both give no text.
  for (const LabelCase& l : labels)
    EXPECT_EQ(TenBins(l.kind)->BuildChartData(&m_attr, 210, 90, 150).GetText(2), l.text);
}

TEST_F(PriceVolumeTest, BarsAreScaledToTheLargestAndTinyOnesKeepFivePixels) {
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 200, 200));
  CBarChartData data;
  data.AddItem({0, 10}, 0, RGB(1, 1, 1), RGB(2, 2, 2), "", 0);
  data.AddItem({10, 20}, 1000, RGB(3, 3, 3), RGB(4, 4, 4), "", 0);
  data.AddItem({20, 30}, 1, RGB(5, 5, 5), RGB(6, 6, 6), "", 0);
  CHBarChartRenderer renderer;
  const CRect rect(0, 0, 100, 100);
  // Layout comes before Render and shares out the height: 100 / 3 leaves 33 pixels per item.
  renderer.Layout(&dc, rect, data);
  EXPECT_EQ(renderer.GetThicknesses(), (std::vector<int>{33, 33, 33}));
  renderer.Render(&dc, rect, &data, nullptr, true);
  EXPECT_TRUE(Fills(rec, RGB(1, 1, 1)).empty()) << "no bar for no volume";
  ASSERT_FALSE(Fills(rec, RGB(3, 3, 3)).empty()) << rec.Dump();
  // Items stack from the bottom up, so the middle one ends at 67. As the largest value it takes
  // the full width of 100.
  EXPECT_EQ(Fills(rec, RGB(3, 3, 3))[0], CRect(0, 34, 100, 67));
  ASSERT_FALSE(Fills(rec, RGB(5, 5, 5)).empty());
  // 1 of 1000 would be a tenth of a pixel wide; the minimum of 5 keeps it visible.
  EXPECT_EQ(Fills(rec, RGB(5, 5, 5))[0], CRect(0, 1, 5, 33));

  // Labels wider than the plot leave it empty.
  rec.Clear();
  CBarChartData wide;
  wide.AddItem({0, 10}, 5, RGB(3, 3, 3), RGB(4, 4, 4), "a label far wider than the plot", 0);
  const CRect narrow(0, 0, 20, 100);
  renderer.Layout(&dc, narrow, wide);
  renderer.Render(&dc, narrow, &wide, nullptr, true);
  EXPECT_TRUE(Fills(rec, RGB(3, 3, 3)).empty()) << rec.Dump();
}

TEST_F(PriceVolumeTest, WithoutAPriceTheNewestCloseMarksItsBin) {
  auto pv = TenBins(0);
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 300, 300));
  CStockKey key("2330.TW", 1, 0);  // no quote: the newest close, 110, decides
  // One price unit is one pixel here: 100 pixels of height show 200 down to 100.
  TADrawContext ctx{.pDC = &dc,
                    .pAttr = &key,
                    .pMain = m_obj.GetMainData().get(),
                    .pOwn = nullptr,
                    .plot = CRect(0, 0, 200, 100),
                    .area = CRect(0, 0, 200, 100),
                    .label = CRect(),
                    .clip = CRect(0, 0, 300, 300),
                    .firstRow = 0,
                    .lastRow = 2,
                    .high = 200,
                    .low = 100,
                    .barWidth = 5,
                    .pFont = nullptr,
                    .pModel = &m_obj,
                    .showGrid = false,
                    .lineWidth = 1};
  pv->Draw(ctx);
  const std::vector<CRect> current = Fills(rec, Slot(294));
  ASSERT_EQ(current.size(), 1u) << rec.Dump();
  EXPECT_EQ(current[0].left, 1) << "bars start one pixel into the area";
  // Bin 1 covers 110..120, which is y 90 up to 80; the bar's top sits one pixel lower, at 81.
  EXPECT_EQ(current[0].top, 81);
  EXPECT_EQ(current[0].bottom, 90);
  // Once the key has a last price, it wins over the newest close: 195 falls in bin 9, at y 10 and
  // above.
  key.SetField(FIELD_LAST_PRICE, 195);
  rec.Clear();
  pv->Draw(ctx);
  ASSERT_EQ(Fills(rec, Slot(294)).size(), 1u);
  EXPECT_EQ(Fills(rec, Slot(294))[0].bottom, 10) << "the last bin, at the top";

  std::string text;
  pv->FormatValue(&key, 8, &text, 0, 0, 0, false);
  EXPECT_EQ(text, "10");
  pv->FormatValue(nullptr, 8, &text, 0, 0, 0, false);
  EXPECT_EQ(text, "NOVAL");
  EXPECT_TRUE(pv->DrawsBeforePrice());
  EXPECT_EQ(*pv->GetLineTitle(&text, 0, 0, 0, false), "PV");
}

}  // namespace
