// What the chart model says about the bar under the cursor (cursor list, tooltip, crosshair
// labels, inspector, export) and the quote line above the chart, through the recorded drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "qo/base/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/ta/InspectRow.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/ToolAnchor.h"
#include "qo/ta/VolumeText.h"
#include "qoStock/StockKey.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

// Builds one bar with prices as plain integers. With the two decimals the fixture's key sets, 1050
// is shown as 10.50. Dates are packed as 20240103 and times as 90105, meaning 09:01:05. Fields not
// set here stay zero, and nSeq repeats the time, so daily bars built with time 0 share the same
// nSeq.
QOHistData CursorBar(int32_t date, int32_t time, int32_t open, int32_t high, int32_t low, int32_t close,
               double volume = 10.0) {
  QOHistData r{};
  r.nDate = date;
  r.nTime = time;
  r.nSeq = time;
  r.nOpen = open;
  r.nHigh = high;
  r.nLow = low;
  r.nClose = close;
  r.dVolume = volume;
  return r;
}

std::string Res(UINT id) { return win::LoadStringText(id); }

// An indicator that shows which row it was asked for.
class CRowProbe : public CTAIndicator {
 public:
  CRowProbe(int id, int forward = 0)
      : CTAIndicator(CTAParamSet(id, 1, "P", {2}, {}), nullptr), m_forward(forward) {}
  // Stores the requested row in rows, then appends four strings: a label with the id, a value that
  // spells out the row, a colour as decimal text, and "I" if the flag was set. A test can
  // therefore check the row either through rows or in the finished output, where row 1 appears as
  // "row1".
  int GetInstantTexts(const CStockAttr*, int row, int, int, std::vector<std::string>* pTexts,
                      bool flag) override {
    rows.push_back(row);
    pTexts->insert(pTexts->end(), {"P" + std::to_string(GetId()), "row" + std::to_string(row),
                                   "123", flag ? "I" : ""});
    return 1;
  }
  // The title uses the prefix T where the value texts use P, so a test can tell which of the two
  // calls produced a row.
  int AppendTitleItems(std::vector<std::string>* pTexts) override {
    pTexts->insert(pTexts->end(), {"T" + std::to_string(GetId()), "(2)", "7", ""});
    return 1;
  }
  int GetForwardBars() const override { return m_forward; }
  std::vector<int> rows;

 private:
  int m_forward;
};

// Keeps the drawing order, which the header test relies on, and leaves out empty strings.
std::vector<std::string> Texts(const win::CDrawRecorder& rec) {
  std::vector<std::string> out;
  for (const win::DrawRecord& r : rec.Records())
    if (r.op == "DrawText" && !r.text.empty()) out.push_back(r.text);
  return out;
}

// Returns the first exact match, or null if the text was not drawn. The pointer refers into the
// recorder, so read what you need from it before the next Header() call, which clears the records.
const win::DrawRecord* FindText(const win::CDrawRecorder& rec, const std::string& text) {
  for (const win::DrawRecord& r : rec.Records())
    if (r.op == "DrawText" && r.text == text) return &r;
  return nullptr;
}

class TAObjCursorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The string resources have to be loaded before Res() is called, both for the no-value text
    // below and for the labels the tests expect. If loading fails, set-up stops here.
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    mode.SetFreq(8);
    obj.SetModeData(&mode);
    obj.SetColorTable(&colors);
    key.SetQuoteValid(true);
    key.SetID("2330");
    key.SetName("Acme");
    key.SetSymbolType(1);
    key.SetDecimalPt(2);
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 1200, 400));
    none = Res(41169);
  }
  void TearDown() override { m_resources.Unload(); }
  // All bars in view (V = S = count), nAfter of them after the view.
  void Load(const std::vector<QOHistData>& bars, int nAfter = 0, int nForward = 0) {
    // The counts follow from the bars: four bars with nAfter 1 pass 3 and 3, while three bars with
    // nForward 2 pass 5 slots and 3 bars.
    const int n = static_cast<int>(bars.size());
    // Removing the old series first lets a test call Load() again after changing the frequency. A
    // failed assertion in here leaves only Load(), not the calling test.
    obj.RemoveAllSeries(nullptr, false);
    ASSERT_TRUE(obj.AddSeries(nullptr, 0, "", bars.data(), n, TA_KIND_HIST, n - nAfter + nForward,
                              n - nAfter, 0, nForward, nAfter));
    // A fixed scale of 0 to 2000 for area 0 keeps the expected y positions independent of the bars
    // loaded.
    obj.SetAreaMax(0, 2000);
    obj.SetAreaMin(0, 0);
    // One unit of volume counts as 1000 in the tooltip and the inspector, where 12 becomes 12000.
    // The cursor list shows the plain 12.
    obj.m_lotSize = 1000;
  }
  // The slot number and the bar are passed separately, so a test can combine a real bar's date and
  // prices with a slot that is unplaced (-1), after the view or in the forward range.
  static ToolAnchor At(int bar, const QOHistData& r, double value = 0) {
    ToolAnchor a;
    a.nBar = bar;
    a.nDate = r.nDate;
    a.nTime = r.nTime;
    a.nOpen = r.nOpen;
    a.nHigh = r.nHigh;
    a.nLow = r.nLow;
    a.nClose = r.nClose;
    a.dValue = value;
    return a;
  }
  // Drops the colour so that label and value can be compared as a whole list; colours are checked
  // separately.
  static std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<TAValueText>& v) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const TAValueText& t : v) out.emplace_back(t.label, t.value);
    return out;
  }

  // The second bar closes at 1050 after 1000, which gives the +0.50 and 5.00% expected in several
  // tests. The first bar has no predecessor and so covers the case without a change. Tests modify
  // their own copy to create missing prices or volumes.
  std::vector<QOHistData> Days() {
    return {CursorBar(20240102, 0, 1000, 1100, 900, 1000), CursorBar(20240103, 0, 1000, 1080, 990, 1050, 12.0),
            CursorBar(20240104, 0, 1050, 1060, 1000, 1020)};
  }

  // The chart is given pointers to colors and mode. Both are declared before obj and are therefore
  // destroyed after it; likewise rec outlives the dc that records into it.
  CSlotColors colors;
  CTestKChartSettings mode;
  CStockKey key;
  CTAObj obj;
  win::CDrawRecorder rec;
  CDC dc;
  // The text shown in place of a missing value, read from the resources in SetUp().
  std::string none;
  CResourceLibrary m_resources;
};

// ---- cursor list ----

TEST_F(TAObjCursorTest, CursorListShowsQuoteOfTheBarAndTheMainValue) {
  const auto bars = Days();
  Load(bars);
  std::vector<TAValueText> items;
  // Area 0 is the main chart. The ninth item is the bar's volume, 12, and not the 1234 under the
  // cursor.
  EXPECT_EQ(obj.GetCursorValueTexts(&key, 0, At(1, bars[1], 1234), items, true, 5), 9);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {Res(39003), "2024/01/03"}, {Res(39016), "Acme"},  {Res(41051), "10.00"},
      {Res(41052), "10.80"},      {Res(41053), "9.90"},  {Res(41054), "10.50"},
      {Res(41064), "+0.50"},      {Res(41065), "5.00%"}, {Res(39018), "12"}};
  EXPECT_EQ(Pairs(items), expected);
  // The call also leaves the bar's position in the view on the chart object.
  EXPECT_EQ(obj.m_anchorIndex, 1);
  for (const TAValueText& t : items) EXPECT_EQ(t.color, Slot(21));

  // The first bar has no previous close; a sub-chart under the cursor gets no main value.
  items.clear();
  EXPECT_EQ(obj.GetCursorValueTexts(&key, 1, At(0, bars[0]), items, true, 5), 8);
  EXPECT_EQ(items[6].value, none);
  EXPECT_EQ(items[7].value, none);

  // Not placed: nothing.
  items.clear();
  EXPECT_EQ(obj.GetCursorValueTexts(&key, 0, At(-1, bars[0]), items, true, 5), 0);
  EXPECT_TRUE(items.empty());
}

TEST_F(TAObjCursorTest, CursorListOnTickHasTimeItemAndDualChartColours) {
  mode.SetFreq(1);
  const std::vector<QOHistData> ticks = {CursorBar(20240103, 90001, 1000, 1000, 1000, 1000),
                                         CursorBar(20240103, 90105, 1010, 1010, 1010, 1010)};
  Load(ticks);
  std::vector<TAValueText> items;
  // The time item raises the eight quote items to nine. Area 2 is a sub-chart, so the main value
  // is not among them.
  EXPECT_EQ(obj.GetCursorValueTexts(&key, 2, At(1, ticks[1]), items, false, 4), 9);
  EXPECT_EQ(items[0].value, "2024/01/03");
  EXPECT_EQ(items[1].label, "");
  EXPECT_EQ(items[1].value, "09:01:05");
  EXPECT_EQ(items[6].label, Res(41054));  // the list keeps the close label on ticks
  EXPECT_EQ(items[0].color, Slot(21));
  EXPECT_EQ(items[2].color, Slot(221));  // second symbol of the dual chart
  items.clear();
  // Only the bool differs from the call above, and it alone moves the item from slot 221 to 222.
  obj.GetCursorValueTexts(&key, 2, At(1, ticks[1]), items, true, 4);
  EXPECT_EQ(items[2].color, Slot(222));
}

TEST_F(TAObjCursorTest, CursorListRowsForIndicatorsAndSubChartValue) {
  auto bars = Days();
  // A zero price counts as missing, even though the bar's other prices are present.
  bars[1].nOpen = 0;  // a bar with a missing price
  bars.push_back(CursorBar(20240105, 0, 1020, 1030, 1010, 1025));
  Load(bars, 1);  // the last bar lies after the view
  auto main = std::make_shared<CRowProbe>(3001);
  auto forward = std::make_shared<CRowProbe>(3010, 5);
  auto sub = std::make_shared<CRowProbe>(1002);
  auto overlaySub = std::make_shared<CRowProbe>(3005);
  obj.GetMainIndicators() = {main, forward};
  obj.GetSubIndicators() = {sub, overlaySub};

  std::vector<TAValueText> items;
  obj.GetCursorValueTexts(&key, 1, At(1, bars[1]), items, true, 5);
  // The main indicator is still asked for row 1 although the open is missing. Only the overlay
  // placed in a sub-chart is refused its row here; the export treats main overlays differently.
  EXPECT_EQ(main->rows.back(), 1);
  EXPECT_EQ(sub->rows.back(), 1);
  EXPECT_EQ(overlaySub->rows.back(), -1);  // sub-chart overlays need all prices
  // The probe's four strings become one item, colour from its decimal text.
  const auto it = std::find_if(items.begin(), items.end(),
                               [](const TAValueText& t) { return t.label == "P1002"; });
  ASSERT_NE(it, items.end());
  EXPECT_EQ(it->value, "row1");
  EXPECT_EQ(it->color, 123u);
  // Right after the sub-chart under the cursor: its value item, no value without rows.
  ASSERT_NE(it + 1, items.end());
  EXPECT_EQ((it + 1)->label, Res(39018));
  EXPECT_EQ((it + 1)->value, none);

  // A date past the view: the quote still finds it, indicators get -1 except those with
  // forward bars, which take the anchor's slot.
  items.clear();
  // Three bars are in view, slots 0 to 2, so slot 3 lies past them. The probe with five forward
  // bars is asked for 3, the one with none for -1.
  obj.GetCursorValueTexts(&key, 0, At(3, bars[3]), items, true, 5);
  EXPECT_EQ(items[0].value, "2024/01/05");
  EXPECT_EQ(main->rows.back(), -1);
  EXPECT_EQ(forward->rows.back(), 3);
}

// ---- tooltip ----

TEST_F(TAObjCursorTest, TooltipFillsTheNineTexts) {
  const auto bars = Days();
  Load(bars);
  std::string out;
  const std::string tip = obj.GetBarTipText(&key, 0, At(1, bars[1]), &out);
  EXPECT_EQ(out, tip);
  std::vector<std::string> lines;
  std::stringstream ss(tip);
  for (std::string l; std::getline(ss, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "Acme");
  const std::vector<std::string> tails = {"2024/01/03", "10.00", "10.80", "9.90",
                                          "10.50",      "12000", "+0.50", "5.00%"};
  // Only the end of each line is compared, since a label precedes the value. The size check comes
  // first because substr() would throw if the line were shorter than the expected tail.
  for (size_t i = 0; i < tails.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_GE(lines[i + 1].size(), tails[i].size());
    EXPECT_EQ(lines[i + 1].substr(lines[i + 1].size() - tails[i].size()), tails[i]);
  }
  // The first bar: no change; no symbol: nothing.
  const std::string first = obj.GetBarTipText(&key, 0, At(0, bars[0]), nullptr);
  // The change is the last line but one, so its no-value text is followed by a newline; the
  // percentage that ends the tooltip would not match.
  EXPECT_NE(first.find(none + "\n"), std::string::npos);
  // out still holds the earlier tooltip here, so this also shows that a null key empties the
  // output string.
  EXPECT_EQ(obj.GetBarTipText(nullptr, 0, At(0, bars[0]), &out), "");
  EXPECT_EQ(out, "");
}

// The reference picks the unit and the volume supplies the digits: 25000 stays "25000" against
// itself but becomes "25K" against 200000. With a lot of 1000, volume and reference are both
// scaled, so 250 turns into 250000 and prints as "250K". Type and subtype together decide on plain
// numbers: 16/2 prints in full, 16/1 does not.
TEST(TAVolumeText, UnitsFromTheReferenceExceptForThePlainNumberSymbols) {
  struct Case {
    int type, sub;
    double volume, reference;
    int lot;
    const char* text;
  };
  const Case cases[] = {
      {1, 0, 2500000, 2500000, 1, "2.50M"},    {1, 0, 25000, 25000, 1, "25000"},
      {1, 0, 25000, 200000, 1, "25K"},  // the reference decides
      {1, 0, 250, 250, 1000, "250K"},   // both times the trading unit
      {16, 2, 2500000, 2500000, 1, "2500000"}, {16, 1, 2500000, 2500000, 1, "2.50M"},
      {15, 3, 2500000, 2500000, 1, "2500000"}, {15, 101, 2500000, 2500000, 1, "2.50M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.sub << " " << c.volume);
    CStockAttr attr("X", c.type, c.sub);
    // The old content shows that the text is replaced and not appended to. With a null attribute,
    // tested below, it stays as it was.
    std::string text = "old";
    FormatVolumeText(&attr, c.volume, c.reference, c.lot, &text);
    EXPECT_EQ(text, c.text);
  }
  std::string text = "kept";
  FormatVolumeText(nullptr, 1, 1, 1, &text);
  EXPECT_EQ(text, "kept");
}

// ---- crosshair labels ----

TEST_F(TAObjCursorTest, CrosshairLabelsByAreaAndFrequency) {
  const auto bars = Days();
  // Three bars and two forward slots give slots 0 to 4, which is why BarToX() is called with 0 and
  // 4 below.
  Load(bars, 0, 2);
  // The area's own decimals win over the key's two: 1234 is shown as 12.3 and not 12.34.
  obj.m_areaDecimals[0] = 1;
  const CRect area(0, 0, 300, 200), price(300, 0, 360, 200), axis(0, 200, 300, 220);
  std::string value, date;
  POINT pv{}, pd{};
  ASSERT_TRUE(obj.CalcCrosshairLabels(&key, &mode, &dc, At(1, bars[1], 1234), 0, area, price, axis,
                                      nullptr, true, false, &value, &date, &pv, &pd, false));
  EXPECT_EQ(value, "12.3");
  EXPECT_EQ(date, "2024/01/03");
  // The value label starts at the left edge of the price strip, the date label two pixels below
  // the top of the axis strip (200 + 2).
  EXPECT_EQ(pv.x, 300);
  EXPECT_EQ(pv.y, CTAObj::ValueToY(1234, area, 2000, 0, false));
  EXPECT_EQ(pd.x, CTAObj::BarToX(area, 1, 0, 4));
  EXPECT_EQ(pd.y, 202);
  // The call also stores the cursor state on the chart: value, area rectangle and the flag for
  // showing labels.
  EXPECT_EQ(obj.m_cursorValue, 1234);
  EXPECT_EQ(obj.m_cursorAreaRect, area);
  EXPECT_EQ(obj.m_showCursorLabels, 1);

  // A forward slot has no date; past the forward slots there is no label.
  ToolAnchor fwd = At(3, bars[2]);
  ASSERT_TRUE(obj.CalcCrosshairLabels(&key, &mode, &dc, fwd, 0, area, price, axis, nullptr, true,
                                      false, &value, &date, &pv, &pd, false));
  EXPECT_EQ(date, none);
  fwd.nBar = 5;
  EXPECT_FALSE(obj.CalcCrosshairLabels(&key, &mode, &dc, fwd, 0, area, price, axis, nullptr, true,
                                       false, &value, &date, &pv, &pd, false));
  // No such sub-chart.
  EXPECT_FALSE(obj.CalcCrosshairLabels(&key, &mode, &dc, At(1, bars[1]), 2, area, price, axis,
                                       nullptr, true, false, &value, &date, &pv, &pd, false));

  mode.SetFreq(3);
  const std::vector<QOHistData> mins = {CursorBar(20240103, 90500, 1000, 1000, 1000, 1000)};
  Load(mins);
  ASSERT_TRUE(obj.CalcCrosshairLabels(&key, &mode, &dc, At(0, mins[0]), 0, area, price, axis,
                                      nullptr, true, false, &value, &date, &pv, &pd, false));
  // Minute bars get month, day, hour and minute without seconds: 20240103 and 90500 become "01/03
  // 09:05".
  EXPECT_EQ(date, "01/03 09:05");
}

// ---- inspector ----

TEST_F(TAObjCursorTest, InspectorGroupsAndMissingValues) {
  auto bars = Days();
  // A negative volume marks a missing one, whereas prices use zero.
  bars[2].dVolume = -1;
  Load(bars);
  obj.m_maxVolume = 20;
  auto main = std::make_shared<CRowProbe>(3001);
  auto sub = std::make_shared<CRowProbe>(1002);
  obj.GetMainIndicators() = {main};
  obj.GetSubIndicators() = {sub};
  std::vector<std::vector<InspectRow>> groups;
  // The result counts rows over all groups: eight for the quote, one for the main indicator, and
  // two for the sub-chart, whose title row comes before its value row.
  EXPECT_EQ(obj.GetInspectorData(&key, 0, At(1, bars[1]), &groups, 0, 0), 8 + 1 + 2);
  ASSERT_EQ(groups.size(), 3u);
  ASSERT_EQ(groups[0].size(), 8u);
  EXPECT_EQ(groups[0][0].strValue, "2024/01/03");
  EXPECT_EQ(groups[0][4].strValue, "10.50");
  EXPECT_EQ(groups[0][5].strValue, "+0.50");
  EXPECT_EQ(groups[0][6].strCaption, Res(41058));
  EXPECT_EQ(groups[0][6].strValue, "12000" + Res(41059));
  EXPECT_EQ(groups[0][7].strValue, "5.00%");
  EXPECT_EQ(groups[1][0].strExtra, "I");  // asked with the inspector flag
  ASSERT_EQ(groups[2].size(), 2u);
  EXPECT_EQ(groups[2][0].strCaption, "T1002");
  EXPECT_EQ(groups[2][1].strValue, "row1");

  // A missing volume shows the no-value text.
  obj.GetInspectorData(&key, 0, At(2, bars[2]), &groups, 0, 0);
  EXPECT_EQ(groups[0][6].strValue, none);
}

TEST_F(TAObjCursorTest, InspectorDateBeyondTheViewShowsAnchorWithoutPrices) {
  auto bars = Days();
  bars.push_back(CursorBar(20240105, 0, 1020, 1030, 1010, 1025));
  Load(bars, 1);
  std::vector<std::vector<InspectRow>> groups;
  obj.GetInspectorData(&key, 0, At(3, bars[3]), &groups, 0, 0);
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups[0][0].strValue, "2024/01/05");
  // Rows 1 to 5 are the four prices and the change. The date above them comes from the anchor, as
  // the bar lies after the view.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(groups[0][i].strValue, none) << i;
  // Intraday frequencies show only the time.
  mode.SetFreq(3);
  const std::vector<QOHistData> mins = {CursorBar(20240103, 90500, 1000, 1000, 1000, 1000)};
  Load(mins);
  obj.GetInspectorData(&key, 0, At(0, mins[0]), &groups, 0, 0);
  EXPECT_EQ(groups[0][0].strValue, "09:05:00");
  EXPECT_EQ(obj.GetInspectorData(nullptr, 0, At(0, mins[0]), &groups, 0, 0), 0);
}

// ---- export ----

TEST_F(TAObjCursorTest, ExportHasLabelRowAndFormulaCells) {
  auto bars = Days();
  bars[2].nOpen = 0;
  Load(bars);
  auto sub = std::make_shared<CRowProbe>(1002);
  auto overlay = std::make_shared<CRowProbe>(3001);
  obj.GetSubIndicators() = {sub};
  obj.GetMainIndicators() = {overlay};
  std::vector<std::vector<std::string>> table;
  int rows = 0, cols = 0;
  ASSERT_TRUE(obj.ExportVisibleBars(&table, &rows, &cols, &key));
  // One label row and three bars make four rows. The seven columns are the date, four prices and
  // one for each of the two indicators, main ones first although the sub-chart list was filled
  // first.
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(cols, 7);
  const std::vector<std::string> header = {Res(39003), Res(41225), Res(41226), Res(41227),
                                           Res(41228), "P3001",    "P1002"};
  EXPECT_EQ(table[0], header);
  // Every data cell is a spreadsheet formula: numbers as =10.00, texts quoted as ="row1".
  const std::vector<std::string> second = {"=\"2024/01/03\"", "=10.00",    "=10.80",   "=9.90",
                                           "=10.50",          "=\"row1\"", "=\"row1\""};
  EXPECT_EQ(table[2], second);
  // A bar with a missing price: no-value text, overlays get no row, other sub-charts do.
  EXPECT_EQ(table[3][1], "=\"" + none + "\"");
  // Unlike in the cursor list, a main overlay gets -1 for a bar with a missing price.
  EXPECT_EQ(table[3][5], "=\"row-1\"");
  EXPECT_EQ(table[3][6], "=\"row2\"");
  // Starts at 1 because the label row holds plain text without the equals sign.
  for (size_t r = 1; r < table.size(); ++r)
    for (const std::string& cell : table[r]) EXPECT_EQ(cell.substr(0, 1), "=");

  mode.SetFreq(3);
  Load({CursorBar(20240103, 90500, 1000, 1000, 1000, 1000)});
  obj.GetSubIndicators().clear();
  obj.GetMainIndicators().clear();
  ASSERT_TRUE(obj.ExportVisibleBars(&table, &rows, &cols, &key));
  // Intraday tables start with a time column and move the date to second place.
  EXPECT_EQ(table[0][0], Res(41224));
  EXPECT_EQ(table[0][1], Res(39003));
  EXPECT_EQ(table[1][1], "=\"09:05:00\"");
  EXPECT_FALSE(obj.ExportVisibleBars(&table, &rows, &cols, nullptr));
}

// ---- quote header ----

class TAObjQuoteHeaderTest : public TAObjCursorTest {
 protected:
  // Clears the recorder first, so each query afterwards sees a single pass. The two equal
  // rectangles span the full width, which makes width the only thing that varies between passes
  // with the same quotes.
  void Header(int width, const std::vector<QOHistData>& quotes) {
    rec.Clear();
    obj.DrawQuoteHeader(&dc, &key, quotes.data(), static_cast<int>(quotes.size()),
                        CRect(0, 0, width, 24), CRect(0, 0, width, 24), true, false, 0, 0.0, 1,
                        RGB(1, 2, 3), false);
  }
  // The header shows the last record and measures its change against the one before: 1050 against
  // 1000 gives +0.50(+5.00%). The lows differ, 950 and 990, so 9.90 in the output proves which
  // record was drawn.
  std::vector<QOHistData> Quotes() {
    return {CursorBar(20240102, 0, 1000, 1000, 1000, 1000), CursorBar(20240103, 0, 1000, 1100, 950, 1000),
            CursorBar(20240104, 0, 1000, 1100, 990, 1050, 7.0)};
  }
};

TEST_F(TAObjQuoteHeaderTest, WideHeaderDrawsAllItemsInDisplayOrder) {
  Load(Days());
  Header(1200, Quotes());
  const auto texts = Texts(rec);
  const std::vector<std::string> order = {
      "2330",     "日線", Res(41057), Res(41051), "10.00",    Res(41052), "11.00",
      Res(41053), "9.90", Res(41054), "10.50",    Res(41058), "7",        "+0.50(+5.00%)"};
  auto pos = texts.begin();
  // Each search starts at the previous hit, so the order is enforced while other texts may lie in
  // between.
  for (const std::string& t : order) {
    SCOPED_TRACE(t);
    pos = std::find(pos, texts.end(), t);
    ASSERT_NE(pos, texts.end());
  }
  // The shown record is the later third one; the name's click target sits after it.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "2024/01/04"), texts.end());
  EXPECT_EQ(obj.m_headerSymbolId, "2330");
  EXPECT_FALSE(obj.m_headerTargetRect.IsRectEmpty());
  const win::DrawRecord* freq = FindText(rec, "日線");
  ASSERT_NE(freq, nullptr);
  EXPECT_EQ(freq->colour, RGB(1, 2, 3));
}

TEST_F(TAObjQuoteHeaderTest, TheNameTakesTheSymbolsOwnColour) {
  Load(Days());
  Header(1200, Quotes());
  const win::DrawRecord* plain = FindText(rec, "2330");
  ASSERT_NE(plain, nullptr);
  // The colour is copied because the next Header() call clears the record it came from.
  const COLORREF slot25 = plain->colour;
  // Services that know no colour of the symbol leave the plain symbol colour.
  CTestTAServices services;
  obj.SetServices(&services);
  Header(1200, Quotes());
  ASSERT_NE(FindText(rec, "2330"), nullptr);
  EXPECT_EQ(FindText(rec, "2330")->colour, slot25);
  services.m_colors["2330"] = RGB(9, 99, 199);
  Header(1200, Quotes());
  ASSERT_NE(FindText(rec, "2330"), nullptr);
  EXPECT_EQ(FindText(rec, "2330")->colour, RGB(9, 99, 199));
  // The chart is a fixture member and outlives the local services object, so it must let go of the
  // pointer before this function ends.
  obj.SetServices(nullptr);
}

TEST_F(TAObjQuoteHeaderTest, NarrowHeaderDropsOpenHighLowFirst) {
  Load(Days());
  const std::string change = "+0.50(+5.00%)";
  // The narrowest header that still shows the change has no room for open, high and low.
  int w = 100;
  // Searching for the width avoids tying the test to the text sizes of a particular font. If the
  // change were never drawn, w would end at 1202 and the assertion after the loop would fail.
  for (; w <= 1200; w += 2) {
    Header(w, Quotes());
    if (FindText(rec, change)) break;
  }
  ASSERT_LT(w, 1200);
  auto texts = Texts(rec);
  for (const std::string& kept : {std::string("2330"), std::string("10.50"), Res(41057)})
    EXPECT_NE(std::find(texts.begin(), texts.end(), kept), texts.end()) << kept;
  for (UINT gone : {41051u, 41052u, 41053u})
    EXPECT_EQ(std::find(texts.begin(), texts.end(), Res(gone)), texts.end()) << gone;
  // Narrower still: the date goes last before the name.
  for (; w > 0; w -= 2) {
    Header(w, Quotes());
    if (!FindText(rec, Res(41057))) break;
  }
  EXPECT_NE(FindText(rec, "2330"), nullptr);
  EXPECT_EQ(FindText(rec, "10.50"), nullptr);
  EXPECT_EQ(FindText(rec, change), nullptr);
}

TEST_F(TAObjQuoteHeaderTest, LimitPriceHighlightOnlyOnShortFrequencies) {
  // The close of 1050 equals field 10, which brings out the highlight at frequency 3: slots 347
  // and 31 instead of 28 and 20. At frequency 9 the same close keeps the ordinary colours.
  key.SetField(10, 1050);
  key.SetField(11, 900);
  key.SetField(6, 1000);
  struct Case {
    int freq;
    bool highlighted;
  };
  for (const Case& c : {Case{3, true}, Case{9, false}}) {
    SCOPED_TRACE(c.freq);
    mode.SetFreq(c.freq);
    Load(Days());
    // Gives the chart a zeroed buffer of one record if it has none, so that the capacity set next
    // is backed by real storage.
    if (!obj.m_rtBars) obj.m_rtBars = std::make_unique<QOHistData[]>(1);
    obj.m_rtCapacity = 1;
    Header(1200, Quotes());
    const win::DrawRecord* close = FindText(rec, "10.50");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->colour, Slot(c.highlighted ? 347 : 28));
    EXPECT_EQ(close->colour2, Slot(c.highlighted ? 31 : 20));
  }
}

TEST_F(TAObjQuoteHeaderTest, TickHeaderAndMissingPreviousClose) {
  mode.SetFreq(1);
  Load(Days());
  std::vector<QOHistData> quotes = Quotes();
  // An all-zero record has no close to compare with, so both parts of the change become dashes.
  quotes[1] = QOHistData{};
  quotes[2].nCalDate = 0;
  Header(1200, {quotes[1], quotes[2]});
  EXPECT_NE(FindText(rec, Res(39001)), nullptr);
  // On ticks the header replaces the close label with another one, while the cursor list keeps it.
  EXPECT_EQ(FindText(rec, Res(41054)), nullptr);
  EXPECT_EQ(FindText(rec, Res(41051)), nullptr);  // no open, high and low on ticks
  EXPECT_NE(FindText(rec, "--(--)"), nullptr);
}

}  // namespace
