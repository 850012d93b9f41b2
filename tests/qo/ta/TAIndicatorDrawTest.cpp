// Indicator title strip, cursor texts and area drawing, checked through the recorded drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/CellDraw.h"
#include "qo/base/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAIndicator.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TATitleFonts.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "support/UiTest.h"
#include "support/TestStringLibrary.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

// The no-value texts, and the unit of id 3.
const std::map<UINT, std::string> kDrawStrings = {{41169, "NOVAL"}, {39118, "NA"}, {41063, "%"}};

// Line titles "T<line>" (with the cursor row and flag when asked for cursor texts); a fixed bar
// range so bar geometry is exact.
class CDrawProbe : public CTAIndicator {
 public:
  CDrawProbe(int id, int kind, CTAObj* pOwner, std::vector<int32_t> params = {1, 2, 3, 4})
      : CTAIndicator(CTAParamSet(id, 1, "probe", std::move(params), {}), pOwner), m_nKind(kind) {}
  int GetDrawKind() const override { return m_nKind; }
  std::string* GetLineTitle(std::string* pOut, int line, int, int row, bool flag) override {
    *pOut = "T" + std::to_string(line);
    if (row > 0 || flag) *pOut += ":" + std::to_string(row) + (flag ? "f" : "");
    return pOut;
  }
  void GetHistogramRangeInt(int* pMax, int* pMin, CDC*, int, int, int, int) override {
    *pMax = m_histMax;
    *pMin = m_histMin;
  }

  int m_nKind;
  int m_histMax = 100;
  int m_histMin = 0;
  using CTAIndicator::m_labelTexts;
  using CTAIndicator::m_labelY;
  using CTAIndicator::m_lineMax;
  using CTAIndicator::m_lineMin;
};

// Rows with dates, one vector of line values per row (TA_NO_VALUE for a gap).
void FillRowsOnPlainBars(CTAIndicator& ind, const std::vector<std::vector<double>>& lines) {
  TABars bars;
  for (size_t i = 0; i < lines.size(); ++i)
    bars.emplace_back(20260105 + static_cast<int>(i), 0, 10, 12, 9, 11, 100.0);
  const int n = static_cast<int>(lines.size());
  ASSERT_TRUE(ind.PrepareRows(bars, n));
  ind.SetBarCount(n);
  for (size_t r = 0; r < lines.size(); ++r)
    for (size_t l = 0; l < lines[r].size(); ++l)
      ind.GetRow(static_cast<int>(r)).SetValue(lines[r][l], static_cast<int>(l));
}

class TAIndicatorDrawTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_obj.SetColorTable(&m_colors);
    CFontRef* digit = m_fonts.GetSmallerFont(1);
    ASSERT_NE(digit, nullptr);
    CSize nine;
    digit->MeasureText(nine, nullptr, "9");
    dw = nine.cx;
    ASSERT_GT(dw, 3);
    ASSERT_TRUE(m_strings.Loaded());
    ASSERT_TRUE(m_dc.CreateRecordingDC(&m_rec, 400, 300));
  }

  // Every item rectangle a line's texts take in the strip.
  int ItemWidth(const std::string& title, const std::string& value, const std::string& unit) {
    const int w = static_cast<int>(title.size() + value.size()) * dw;
    if (value == noValue) return w + dw / 2 * 2;
    return w + static_cast<int>(unit.size()) * dw + dw + dw / 2 + dw / 4 * 2;
  }

  // Texts drawn at depth 0, with their colour.
  std::vector<std::pair<std::string, COLORREF>> Texts() const {
    std::vector<std::pair<std::string, COLORREF>> out;
    for (const win::DrawRecord& r : Top(m_rec, "DrawText")) out.emplace_back(r.text, r.colour);
    return out;
  }

  CTestStringLibrary m_strings{kDrawStrings};
  CSlotColors m_colors;
  CTAObj m_obj;
  CTestKChartSettings m_fonts;
  win::CDrawRecorder m_rec;
  CDC m_dc;
  int dw = 0;
  const std::string noValue = "NOVAL";
};

TEST_F(TAIndicatorDrawTest, LayoutTitleLaysOutOneItemPerShownLine) {
  // Id 3: "%.2f" values with the unit "%".
  CDrawProbe ind(3, 3, &m_obj);
  FillRowsOnPlainBars(ind, {{10, 20, 30}, {12.5, TA_NO_VALUE, 7}});
  ind.SetRange(50, 0);
  CRect all(0, 0, 0, 0);
  ind.LayoutTitle(nullptr, &m_dc, &m_fonts, 8, 10, 2, 300, 20, 1, 2, 1, &all, true);

  const std::vector<std::string> titles = {"T0", "T1", "T2"};
  const std::vector<std::string> values = {"12.50", noValue, "7.00"};
  std::string unit;
  ind.GetUnitText(nullptr, 8, 50, 0, &unit);
  ASSERT_EQ("%", unit);
  int x = 10;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(titles[i], ind.GetTitleTexts()[i]);
    EXPECT_EQ(values[i], ind.GetValueTexts()[i]);
    const CRect expect(x, 2, x + ItemWidth(titles[i], values[i], unit), 20);
    EXPECT_EQ(expect, ind.GetTitleRects()[i]);
    x = expect.right + 2 * dw;
  }
  EXPECT_EQ(CRect(10, 2, ind.GetTitleRects()[2].right, 20), all);
  // Lines past the shown ones stay empty.
  EXPECT_TRUE(ind.GetTitleRects()[3].IsRectEmpty());

  // No room: everything is cleared and the union left alone.
  CRect keep(1, 1, 5, 5);
  ind.LayoutTitle(nullptr, &m_dc, &m_fonts, 8, 10, 2, 300, 20, 1, 2, 1, &keep, false);
  EXPECT_EQ(CRect(1, 1, 5, 5), keep);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(ind.GetTitleRects()[i].IsRectEmpty());
    EXPECT_TRUE(ind.GetTitleTexts()[i].empty());
    EXPECT_TRUE(ind.GetValueTexts()[i].empty());
  }
}

TEST_F(TAIndicatorDrawTest, LayoutTitleValueRulesAndSpecialIds) {
  struct Case {
    const char* what;
    int id;
    int kind;
    int row;
    bool undated;  // the cursor row has date 0
    std::vector<int32_t> params;
    std::vector<bool> shown;  // lines given a rectangle
    bool noValues;            // every value text is the no-value text
    bool sameLeft;            // every item starts at the strip's left
  } cases[] = {
      {"usable row", 3, 2, 1, false, {1, 2, 3, 4}, {true, true}, false, false},
      {"row before the rows", 3, 2, -1, false, {1, 2, 3, 4}, {true, true}, true, false},
      {"row past the rows", 3, 2, 2, false, {1, 2, 3, 4}, {true, true}, true, false},
      {"undated row, ids 1-33", 3, 2, 1, true, {1, 2, 3, 4}, {true, true}, true, false},
      {"undated row, other id", 1009, 2, 1, true, {1, 2, 3, 4}, {true, true}, false, false},
      {"moving averages share the row", 3001, 2, -1, false, {5, 0, 0}, {true, true}, true, true},
      {"volume averages skip period 0",
       2001,
       3,
       -1,
       false,
       {5, 0, 20, 0},
       {true, false, true},
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawProbe ind(c.id, c.kind, &m_obj, c.params);
    FillRowsOnPlainBars(ind, {{1, 2, 3}, {4, 5, 6}});
    if (c.undated) ind.GetRow(c.row).SetDate(0);
    CRect all(0, 0, 0, 0);
    ind.LayoutTitle(nullptr, &m_dc, &m_fonts, 8, 10, 0, 300, 20, c.row, 2, 1, &all, true);
    for (size_t i = 0; i < c.shown.size(); ++i) {
      SCOPED_TRACE(i);
      const CRect& rc = ind.GetTitleRects()[i];
      EXPECT_EQ(c.shown[i], !rc.IsRectEmpty());
      if (!c.shown[i]) {
        EXPECT_TRUE(ind.GetTitleTexts()[i].empty());
        continue;
      }
      EXPECT_EQ(c.noValues, ind.GetValueTexts()[i] == noValue) << ind.GetValueTexts()[i];
      if (c.sameLeft) {
        EXPECT_EQ(10, rc.left);
      } else if (i > 0) {
        EXPECT_GT(rc.left, ind.GetTitleRects()[i - 1].right);
      }
    }
  }
}

TEST_F(TAIndicatorDrawTest, DrawTitlePaintsTextsWithHaloMarkAndUnit) {
  // Line 0 rises, line 1 falls, line 2 is flat.
  CDrawProbe ind(3, 3, &m_obj);
  FillRowsOnPlainBars(ind, {{10, 20, 30}, {12, 18, 30}});
  ind.SetRange(50, 0);
  CRect all(0, 0, 0, 0);
  ind.LayoutTitle(nullptr, &m_dc, &m_fonts, 8, 10, 2, 300, 22, 1, 2, 1, &all, true);
  m_rec.Clear();
  CStockAttr attr("X", 1, 0);
  ind.DrawTitle(&m_dc, &attr, &m_fonts, 8, 10, 2, 300, 22, 1, 2, 1, true);

  const COLORREF halo = Slot(41);
  const std::vector<std::pair<std::string, COLORREF>> expect = {
      {"T0", halo},      {"T0", halo},         {"T0", Slot(221)},    {"12.00", halo},
      {"12.00", halo},   {"12.00", Slot(221)}, {"%", halo},          {"%", halo},
      {"%", Slot(221)},  {"T1", halo},         {"T1", halo},         {"T1", Slot(222)},
      {"18.00", halo},   {"18.00", halo},      {"18.00", Slot(222)}, {"%", halo},
      {"%", halo},       {"%", Slot(222)},     {"T2", halo},         {"T2", halo},
      {"T2", Slot(223)}, {"30.00", halo},      {"30.00", halo},      {"30.00", Slot(223)},
      {"=", Slot(21)},   {"%", halo},          {"%", halo},          {"%", Slot(223)},
  };
  EXPECT_EQ(expect, Texts()) << m_rec.Dump();
  for (const win::DrawRecord& r : Top(m_rec, "DrawText")) EXPECT_EQ(TRANSPARENT, r.bkMode);

  // Positions of line 0: title at the item's left, value after it, arrow one digit wide, unit.
  const CRect item = ind.GetTitleRects()[0];
  const std::vector<win::DrawRecord> texts = Top(m_rec, "DrawText");
  EXPECT_EQ(CRect(item.left, item.top, item.left + 2 * dw, item.bottom), texts[2].rc);
  EXPECT_EQ(CRect(item.left + 1, item.top + 1, item.left + 2 * dw + 1, item.bottom + 1),
            texts[0].rc);
  const int valueX = item.left + 2 * dw + dw / 2;
  EXPECT_EQ(valueX, texts[5].rc.left);
  const int markX = valueX + 5 * dw + dw / 4;
  const int unitX = markX + dw + dw / 4;
  EXPECT_EQ(unitX, texts[8].rc.left);
  EXPECT_EQ(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, texts[2].flags);

  // Up arrow in 28 for line 0, down arrow in 29 for line 1, inside one digit cell.
  const std::vector<win::DrawRecord> arrows = Top(m_rec, "Polygon");
  ASSERT_EQ(2u, arrows.size()) << m_rec.Dump();
  EXPECT_EQ(Slot(28), arrows[0].colour);
  EXPECT_EQ(Slot(29), arrows[1].colour);
  for (const CPoint& p : arrows[0].pts) {
    EXPECT_GE(p.x, markX);
    EXPECT_LT(p.x, markX + dw);
    EXPECT_GE(p.y, item.top);
    EXPECT_LT(p.y, item.bottom);
  }
  // The tip of an up arrow is its highest point.
  EXPECT_EQ(arrows[0].pts[0].y,
            std::min_element(arrows[0].pts.begin(), arrows[0].pts.end(),
                             [](const CPoint& a, const CPoint& b) { return a.y < b.y; })
                ->y);

  // Underlines: one pixel along the bottom of each item, grown to the drawn unit.
  const std::vector<win::DrawRecord> lines = Top(m_rec, "Draw3dRect");
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ(CRect(item.left, item.bottom - 1, std::max<int>(item.right, unitX + dw), item.bottom),
            lines[0].rc);
  EXPECT_EQ(Slot(21), lines[0].colour);
  EXPECT_EQ(Slot(21), lines[0].colour2);
}

TEST_F(TAIndicatorDrawTest, NameValueTitleDrawsTheValueHalfADigitAfterTheName) {
  const CRect item(10, 2, 120, 22);
  const std::string value = "12.50";
  struct Case {
    const std::string* pValue;
    bool underline;
  };
  for (const Case& c : {Case{&value, true}, Case{&value, false}, Case{nullptr, true}}) {
    m_rec.Clear();
    m_dc.SetBkMode(OPAQUE);
    m_dc.SetTextColor(RGB(1, 2, 3));
    DrawTANameValueTitle(&m_dc, TATitleFonts(&m_fonts), item, "T0", c.pValue, RGB(200, 0, 0),
                         RGB(0, 0, 9), c.underline, RGB(0, 90, 0));
    const std::vector<win::DrawRecord> texts = Top(m_rec, "DrawText");
    // Each piece is two halo strokes and the text itself.
    ASSERT_EQ(c.pValue ? 6u : 3u, texts.size()) << m_rec.Dump();
    EXPECT_EQ("T0", texts[2].text);
    EXPECT_EQ(RGB(200, 0, 0), texts[2].colour);
    EXPECT_EQ(CRect(item.left, item.top, item.left + 2 * dw, item.bottom), texts[2].rc);
    if (c.pValue) {
      EXPECT_EQ(value, texts[5].text);
      EXPECT_EQ(item.left + 2 * dw + dw / 2, texts[5].rc.left);
    }
    const std::vector<win::DrawRecord> lines = Top(m_rec, "Draw3dRect");
    ASSERT_EQ(c.underline ? 1u : 0u, lines.size());
    if (c.underline) {
      EXPECT_EQ(CRect(item.left, item.bottom - 1, item.right, item.bottom), lines[0].rc);
      EXPECT_EQ(RGB(0, 90, 0), lines[0].colour);
    }
    EXPECT_EQ(OPAQUE, m_dc.GetBkMode());
    EXPECT_EQ(RGB(1, 2, 3), m_dc.GetTextColor());
  }
}

TEST_F(TAIndicatorDrawTest, DrawTitleSkipsMarksAfterNoValueAndItemsThatDoNotFit) {
  struct Case {
    const char* what;
    int row;
    int right;  // strip end given to the painting
    std::vector<std::string> expect;
    int marks;  // arrows and "=" together
  } cases[] = {
      // Row 0 compares the value with itself: "=".
      {"row 0", 0, 300, {"T0", "1.00", "=", "%", "T1", "NOVAL", "T2", "3.00", "%"}, 1},
      // Line 1 is missing on row 1: no unit or mark there, and line 2 loses its mark.
      {"no value", 1, 300, {"T0", "2.00", "%", "T1", "NOVAL", "T2", "6.00", "%"}, 1},
      {"no row", -1, 300, {"T0", "NOVAL", "T1", "NOVAL", "T2", "NOVAL"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawProbe ind(3, 3, &m_obj);
    FillRowsOnPlainBars(ind, {{1, TA_NO_VALUE, 3}, {2, TA_NO_VALUE, 6}});
    CRect all(0, 0, 0, 0);
    ind.LayoutTitle(nullptr, &m_dc, &m_fonts, 8, 0, 0, 300, 20, c.row, 2, 1, &all, true);
    m_rec.Clear();
    CStockAttr attr("X", 1, 0);
    ind.DrawTitle(&m_dc, &attr, &m_fonts, 8, 0, 0, c.right, 20, c.row, 2, 1, false);
    std::vector<std::string> drawn;
    for (const auto& t : Texts())
      if (t.second != Slot(41)) drawn.push_back(t.first);
    EXPECT_EQ(c.expect, drawn) << m_rec.Dump();
    int marks = static_cast<int>(Top(m_rec, "Polygon").size());
    for (const std::string& s : drawn) marks += s == "=";
    EXPECT_EQ(c.marks, marks);
    EXPECT_TRUE(Top(m_rec, "Draw3dRect").empty());
  }

  // An item whose right edge passes the strip is not painted; the ones before it are.
  CDrawProbe ind(3, 2, &m_obj);
  FillRowsOnPlainBars(ind, {{1, 2}, {1, 2}});
  CRect all(0, 0, 0, 0);
  ind.LayoutTitle(nullptr, &m_dc, &m_fonts, 8, 0, 0, 300, 20, 1, 2, 1, &all, true);
  m_rec.Clear();
  ind.DrawTitle(&m_dc, nullptr, &m_fonts, 8, 0, 0, ind.GetTitleRects()[1].right - 1, 20, 1, 2, 1,
                false);
  for (const auto& t : Texts()) EXPECT_NE("T1", t.first);
  EXPECT_FALSE(Texts().empty());
}

TEST_F(TAIndicatorDrawTest, ZeroValueOfIds210And211EndsTheTitle) {
  for (int id : {210, 211}) {
    SCOPED_TRACE(id);
    CDrawProbe ind(id, 2, &m_obj);
    FillRowsOnPlainBars(ind, {{1, 1}, {0, 2}});
    ind.SetRange(5, 0);
    CRect all(0, 0, 0, 0);
    ind.LayoutTitle(nullptr, &m_dc, &m_fonts, 8, 0, 0, 300, 20, 1, 2, 1, &all, true);
    m_rec.Clear();
    ind.DrawTitle(&m_dc, nullptr, &m_fonts, 8, 0, 0, 300, 20, 1, 2, 1, false);
    std::vector<std::pair<std::string, COLORREF>> drawn;
    for (const auto& t : Texts())
      if (t.second != Slot(41)) drawn.push_back(t);
    const std::vector<std::pair<std::string, COLORREF>> expect = {{"T0", Slot(221)},
                                                                  {"--", Slot(221)}};
    EXPECT_EQ(expect, drawn) << m_rec.Dump();
    EXPECT_TRUE(Top(m_rec, "Polygon").empty());
  }
}

TEST_F(TAIndicatorDrawTest, CursorTextsFourPerLine) {
  CStockAttr attr("X", 1, 0);
  // Values that differ but print alike: ids 1 and 2 compare values, others the texts.
  CDrawProbe ind(3, 3, &m_obj);
  FillRowsOnPlainBars(ind, {{1.001, 5, TA_NO_VALUE}, {1.002, 4, 7}, {1.002, 6, 8}});
  ind.SetRange(50, 0);
  std::vector<std::string> out = {"kept"};
  EXPECT_EQ(3, ind.GetInstantTexts(&attr, 1, 2, 8, &out, true));
  const std::vector<std::string> expect = {
      "kept", "T0:1f", "1.00%", std::to_string(Slot(221)),
      "N",    "T1:1f", "4.00%", std::to_string(Slot(222)),
      "D",    "T2:1f", "7.00%", std::to_string(Slot(223)),
      "",  // previous value missing
  };
  EXPECT_EQ(expect, out);

  struct Case {
    const char* what;
    int id;
    int row;
    std::vector<std::string> trends;
  } cases[] = {
      {"id 3, row 2", 3, 2, {"N", "U", "U"}},
      {"id 1 compares values", 1, 1, {"U", "D", ""}},
      {"row 0", 3, 0, {"", "", ""}},
      {"no row", 3, 3, {"", "", ""}},
      {"id 52 marks line 0 only", 52, 2, {"N", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawProbe probe(c.id, 3, &m_obj);
    FillRowsOnPlainBars(probe, {{1.001, 5, TA_NO_VALUE}, {1.002, 4, 7}, {1.002, 6, 8}});
    std::vector<std::string> texts;
    ASSERT_EQ(3, probe.GetInstantTexts(&attr, c.row, 2, 8, &texts, false));
    ASSERT_EQ(12u, texts.size());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.trends[i], texts[static_cast<size_t>(4 * i + 3)]) << i;
    if (c.row == 3) {
      EXPECT_EQ(noValue, texts[1]);  // no unit after the no-value text
    }
  }

  // Nothing without attr or target.
  std::vector<std::string> none;
  EXPECT_EQ(0, ind.GetInstantTexts(nullptr, 1, 2, 8, &none, false));
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(0, ind.GetInstantTexts(&attr, 1, 2, 8, nullptr, false));

  // Id 1034 shows line 4 in the colour of line 8.
  CDrawProbe macd(1034, 9, &m_obj);
  FillRowsOnPlainBars(macd, {{1, 2, 3, 4, 5}});
  std::vector<std::string> texts;
  ASSERT_EQ(5, macd.GetInstantTexts(&attr, 0, 2, 8, &texts, false));
  EXPECT_EQ(std::to_string(Slot(229)), texts[18]);
  EXPECT_EQ(std::to_string(Slot(224)), texts[14]);
}

// ---- Area drawing ----

struct AreaSetup {
  CRect area{0, 0, 100, 102};
  CRect plot{0, 0, 100, 101};  // drawn with its bottom at 100
  CRect label{100, 0, 140, 102};

  // Rows 0..lastRow of the main series (also the own one) over these rectangles, all of them
  // painted, bars 6 wide, grid lines on; the sub-chart's placeholder price range.
  TADrawContext Context(CDC* pDC, CTAObj* pModel, CTADataSeries* pMain, int lastRow) const {
    return {.pDC = pDC,
            .pMain = pMain,
            .pOwn = pMain,
            .plot = plot,
            .area = area,
            .label = label,
            .clip = area,
            .firstRow = 0,
            .lastRow = lastRow,
            .high = -1,
            .low = 1e8,
            .barWidth = 6,
            .pModel = pModel,
            .showGrid = true,
            .lineWidth = 1};
  }
};

TEST_F(TAIndicatorDrawTest, EmptyAreaDrawsTheZeroLineWhateverTheKind) {
  const AreaSetup a;
  auto main = MainSeries(4);
  for (int kind : {2, 7, 13, 16, 21}) {
    SCOPED_TRACE(kind);
    CDrawProbe ind(3, kind, &m_obj);
    FillRowsOnPlainBars(ind, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}});
    for (int r = 0; r < 4; ++r) ind.GetRow(r).SetDate(0);
    ind.SetRange(5, 0);
    m_rec.Clear();
    ind.Draw(a.Context(&m_dc, &m_obj, main.get(), 3));
    EXPECT_EQ(std::vector<CRect>{CRect(0, 51, 100, 52)}, Fills(m_rec, Slot(73))) << m_rec.Dump();
    const std::vector<win::DrawRecord> texts = Top(m_rec, "DrawText");
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("0", texts[0].text);
    EXPECT_EQ(Slot(21), texts[0].colour);
    EXPECT_EQ(102, texts[0].rc.left);
    EXPECT_EQ(51, (texts[0].rc.top + texts[0].rc.bottom) / 2);
    EXPECT_TRUE(Top(m_rec, "LineTo").empty());
  }

  // Without its own series the same placeholder.
  CDrawProbe ind(3, 2, &m_obj);
  FillRowsOnPlainBars(ind, {{1, 2}, {1, 2}});
  m_rec.Clear();
  TADrawContext ctx = a.Context(&m_dc, &m_obj, main.get(), 1);
  ctx.pOwn = nullptr;
  ind.Draw(ctx);
  EXPECT_EQ(1u, Fills(m_rec, Slot(73)).size());
  EXPECT_TRUE(Top(m_rec, "LineTo").empty());
}

TEST_F(TAIndicatorDrawTest, LowOrClippedAreasDrawNothing) {
  const AreaSetup a;
  auto main = MainSeries(2);
  CDrawProbe ind(3, 2, &m_obj);
  FillRowsOnPlainBars(ind, {{1, 2}, {3, 4}});
  ind.SetRange(5, 0);
  ind.m_labelY = {20};
  ind.m_labelTexts = {"4"};
  // Lower than 30 pixels: no scale and no lines.
  TADrawContext low = a.Context(&m_dc, &m_obj, main.get(), 1);
  low.plot = CRect(0, 0, 100, 29);
  ind.Draw(low);
  EXPECT_TRUE(m_rec.Records().empty()) << m_rec.Dump();
  // Neither the area nor the label meets the clip rectangle.
  TADrawContext apart = a.Context(&m_dc, &m_obj, main.get(), 1);
  apart.clip = CRect(200, 200, 300, 300);
  ind.Draw(apart);
  EXPECT_TRUE(m_rec.Records().empty()) << m_rec.Dump();
  // Only the label meets it: the scale is drawn, the lines are not.
  TADrawContext labelOnly = a.Context(&m_dc, &m_obj, main.get(), 1);
  labelOnly.clip = CRect(110, 0, 120, 100);
  labelOnly.showGrid = false;
  ind.Draw(labelOnly);
  EXPECT_TRUE(Top(m_rec, "LineTo").empty());
  ASSERT_EQ(1u, Top(m_rec, "DrawText").size()) << m_rec.Dump();
}

TEST_F(TAIndicatorDrawTest, ScaleLabelsAndGridLines) {
  const AreaSetup a;
  CDrawProbe ind(3, 0, &m_obj);
  CDC measure;
  win::CDrawRecorder scratch;
  ASSERT_TRUE(measure.CreateRecordingDC(&scratch, 10, 10));
  const int h = measure.GetTextExtent(std::string("9")).cy;
  ind.DrawScaleAndGrid(&m_dc, a.area, a.label, a.area, true, 10, 0, nullptr, {20, 50, 80},
                       {"8", "5", "2"});
  EXPECT_EQ(
      (std::vector<CRect>{CRect(0, 20, 100, 21), CRect(0, 50, 100, 51), CRect(0, 80, 100, 81)}),
      Fills(m_rec, Slot(73)));
  const std::vector<win::DrawRecord> texts = Top(m_rec, "DrawText");
  ASSERT_EQ(3u, texts.size());
  EXPECT_EQ("5", texts[1].text);
  EXPECT_EQ(CRect(100, 50 - h / 2, 140, 50 - h / 2 + h), texts[1].rc);
  EXPECT_EQ(Slot(21), texts[1].colour);
  EXPECT_EQ(TRANSPARENT, texts[1].bkMode);
  m_rec.Clear();
  ind.DrawScaleAndGrid(&m_dc, a.area, a.label, a.area, false, 10, 0, nullptr, {20}, {"8"});
  EXPECT_TRUE(Fills(m_rec, Slot(73)).empty());
  EXPECT_EQ(1u, Top(m_rec, "DrawText").size());
}

TEST_F(TAIndicatorDrawTest, LinesJoinValidPricedRowsClampedIntoThePlot) {
  const AreaSetup a;
  auto main = MainSeries(5, {3});  // bar 3 has no prices
  CDrawProbe ind(3, 2, &m_obj);
  // Five bars over 100 pixels: x = 10, 30, 50, 70, 90; range 100..0 over y 0..100.
  FillRowsOnPlainBars(ind, {{100, 150}, {50, -20}, {TA_NO_VALUE, TA_NO_VALUE}, {0, 0}, {25, 10}});
  ind.SetRange(100, 0);
  TADrawContext ctx = a.Context(&m_dc, &m_obj, main.get(), 4);
  ctx.lineWidth = 2;
  ind.Draw(ctx);
  EXPECT_EQ((std::vector<std::vector<int>>{{10, 0, 30, 50}, {30, 50, 90, 75}}),
            Segments(m_rec, Slot(221)))
      << m_rec.Dump();
  EXPECT_EQ((std::vector<std::vector<int>>{{10, 0, 30, 100}, {30, 100, 90, 90}}),
            Segments(m_rec, Slot(222)));
  for (const win::DrawRecord& r : Top(m_rec, "LineTo")) {
    EXPECT_EQ(2, r.penWidth);
    EXPECT_EQ(OPAQUE, r.bkMode);
  }

  // Rows at or past the bar count are not drawn.
  ind.SetBarCount(2);
  m_rec.Clear();
  ind.Draw(a.Context(&m_dc, &m_obj, main.get(), 4));
  EXPECT_EQ((std::vector<std::vector<int>>{{10, 0, 30, 50}}), Segments(m_rec, Slot(221)));
}

TEST_F(TAIndicatorDrawTest, KindSixDrawsItsFirstTwoLinesOnTheirOwnRange) {
  const AreaSetup a;
  auto main = MainSeries(2);
  CDrawProbe ind(3, 6, &m_obj);
  // Two bars: x = 25, 75. Lines 0 and 1 on (1.1 * 50, 0), line 2 on the indicator's range.
  FillRowsOnPlainBars(ind, {{11, 11, 100}, {44, 44, 50}});
  ind.m_lineMax = {40, 50, 999, 0, 0};
  ind.m_lineMin = {0, 10, -999, 0, 0};
  ind.SetRange(200, 0);
  ind.Draw(a.Context(&m_dc, &m_obj, main.get(), 1));
  EXPECT_EQ((std::vector<std::vector<int>>{{25, 80, 75, 20}}), Segments(m_rec, Slot(221)))
      << m_rec.Dump();
  EXPECT_EQ((std::vector<std::vector<int>>{{25, 80, 75, 20}}), Segments(m_rec, Slot(222)));
  EXPECT_EQ((std::vector<std::vector<int>>{{25, 50, 75, 75}}), Segments(m_rec, Slot(223)));
}

TEST_F(TAIndicatorDrawTest, KindSixteenDrawsTwoBarLinesAndALine) {
  const AreaSetup a;
  m_colors.m_set[0] = RGB(50, 50, 50);
  m_colors.m_set[256] = RGB(200, 100, 0);
  m_colors.m_set[257] = RGB(0, 100, 200);
  auto main = MainSeries(4);
  CDrawProbe ind(3, 16, &m_obj);
  // Four bars: x = 12, 37, 62, 87; range 100..-100: y(50) = 25, y(0) = 50, y(-50) = 75.
  FillRowsOnPlainBars(ind, {{50, 50, 0}, {TA_NO_VALUE, 20, 50}, {2, TA_NO_VALUE, 0}, {50, 50, 50}});
  ind.SetRange(100, -100);
  ind.Draw(a.Context(&m_dc, &m_obj, main.get(), 3));
  // Line 0 upward, 256 with a blended interior; a bar lower than 3 pixels stays flat.
  EXPECT_EQ(
      (std::vector<CRect>{CRect(9, 25, 15, 50), CRect(59, 49, 65, 50), CRect(84, 25, 90, 50)}),
      Fills(m_rec, RGB(200, 100, 0)))
      << m_rec.Dump();
  EXPECT_EQ((std::vector<CRect>{CRect(10, 26, 14, 49), CRect(85, 26, 89, 49)}),
            Fills(m_rec, RGB(125, 75, 25)));
  // Line 1 downward from the zero line, one pixel lower, in 257.
  EXPECT_EQ(
      (std::vector<CRect>{CRect(9, 51, 15, 76), CRect(34, 51, 40, 61), CRect(84, 51, 90, 76)}),
      Fills(m_rec, RGB(0, 100, 200)));
  EXPECT_EQ((std::vector<std::vector<int>>{{12, 50, 37, 25}, {37, 25, 62, 50}, {62, 50, 87, 25}}),
            Segments(m_rec, Slot(255)));
}

TEST_F(TAIndicatorDrawTest, BarKindsColoursAndShapes) {
  const AreaSetup a;
  m_colors.m_set[0] = RGB(50, 50, 50);
  m_colors.m_set[21] = RGB(100, 200, 50);
  auto main = MainSeries(4, {2});
  // Four bars: x = 12, 37, 62, 87.
  const std::vector<std::vector<double>> rows = {
      {1, 50, 50}, {1, -50, -50}, {1, 40, 40}, {1, 0, 30}};
  struct Bar {
    CRect rc;
    COLORREF colour;
  };
  struct Case {
    const char* what;
    int id;
    int kind;
    double max, min;        // the indicator's range (kinds 13 and 20)
    double lineMax2;        // per-line extremes (kinds 14, 20 and 21)
    std::vector<Bar> bars;  // outer fills in drawing order, by colour
  } cases[] = {
      // Line 2 from the zero line, a falling bar one pixel lower below a positive top; bar 2
      // has no prices but signed bars do not ask.
      {"signed",
       3,
       13,
       100,
       -100,
       50,
       {{CRect(9, 25, 15, 50), Slot(256)},
        {CRect(34, 51, 40, 76), Slot(257)},
        {CRect(59, 30, 65, 50), Slot(256)},
        {CRect(84, 35, 90, 50), Slot(256)}}},
      // Line 2 on +-1.1 * 50 = +-55: y = 100 * (55 - v) / 110 truncated; bar 2 has no prices.
      {"priced signed",
       3,
       14,
       100,
       -100,
       50,
       {{CRect(9, 4, 15, 50), Slot(28)},
        {CRect(34, 51, 40, 96), Slot(29)},
        {CRect(84, 22, 90, 50), Slot(28)}}},
      // Line 2 positive values only, negated in 29; line 1 in 256 / 257, zero skipped.
      {"kind 20",
       3,
       20,
       100,
       -100,
       50,
       {{CRect(9, 51, 15, 96), Slot(29)},
        {CRect(84, 51, 90, 78), Slot(29)},
        {CRect(9, 4, 15, 50), Slot(256)},
        {CRect(34, 51, 40, 96), Slot(257)}}},
      {"kind 21, id 52",
       52,
       21,
       100,
       -100,
       50,
       {{CRect(9, 4, 15, 50), Slot(257)},
        {CRect(34, 51, 40, 96), Slot(257)},
        {CRect(84, 22, 90, 50), Slot(257)},
        {CRect(9, 4, 15, 50), Slot(256)},
        {CRect(34, 51, 40, 96), Slot(256)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawProbe ind(c.id, c.kind, &m_obj);
    FillRowsOnPlainBars(ind, rows);
    ind.SetRange(c.max, c.min);
    ind.m_lineMax = {1, 50, c.lineMax2, 0, 0};
    ind.m_lineMin = {1, -50, -50, 0, 0};
    m_rec.Clear();
    ind.Draw(a.Context(&m_dc, &m_obj, main.get(), 3));
    std::vector<Bar> outer;
    const std::vector<win::DrawRecord> fills = Top(m_rec, "FillSolidRect");
    for (size_t i = 0; i < fills.size(); ++i) {
      // A blended interior follows its bar, one pixel in.
      CRect in = outer.empty() ? CRect() : outer.back().rc;
      in.DeflateRect(1, 1);
      if (!outer.empty() && fills[i].rc == in) {
        EXPECT_EQ(RGB((GetRValue(outer.back().colour) + 50) / 2,
                      (GetGValue(outer.back().colour) + 50) / 2,
                      (GetBValue(outer.back().colour) + 50) / 2),
                  fills[i].colour);
        continue;
      }
      outer.push_back({fills[i].rc, fills[i].colour});
    }
    ASSERT_EQ(c.bars.size(), outer.size()) << m_rec.Dump();
    for (size_t i = 0; i < outer.size(); ++i) {
      EXPECT_EQ(c.bars[i].rc, outer[i].rc) << i;
      EXPECT_EQ(c.bars[i].colour, outer[i].colour) << i;
    }
  }
}

TEST_F(TAIndicatorDrawTest, SolidAndStickBarsOnTheHistogramRange) {
  const AreaSetup a;
  m_colors.m_set[0] = RGB(50, 50, 50);
  m_colors.m_set[21] = RGB(100, 200, 50);
  auto main = MainSeries(4);
  // Solid bars of line 1 (kind 7) on 100..0: from y(value) down to y(0) = 100.
  CDrawProbe solid(3, 7, &m_obj);
  FillRowsOnPlainBars(solid, {{1, 50.9}, {1, 0}, {1, TA_NO_VALUE}, {1, 99}});
  solid.SetRange(10, 0);
  solid.Draw(a.Context(&m_dc, &m_obj, main.get(), 3));
  EXPECT_EQ(
      (std::vector<CRect>{CRect(9, 50, 15, 100), CRect(34, 100, 40, 101), CRect(84, 1, 90, 100)}),
      Fills(m_rec, RGB(100, 200, 50)))
      << m_rec.Dump();
  // 0.6 of the colour and 0.4 of the background inside; the one-pixel bar is flat.
  EXPECT_EQ((std::vector<CRect>{CRect(10, 51, 14, 99), CRect(85, 2, 89, 99)}),
            Fills(m_rec, RGB(80, 140, 50)));
  // Line 0 on the integer value range.
  EXPECT_EQ(3u, Segments(m_rec, Slot(221)).size());

  // Stick bars of line 1 (kind 12) on -100..100 from 0, narrow bars one flat colour.
  CDrawProbe stick(3, 12, &m_obj);
  stick.m_histMax = 100;
  stick.m_histMin = -100;
  FillRowsOnPlainBars(stick, {{1, 50}, {1, -50}});
  m_rec.Clear();
  TADrawContext ctx = a.Context(&m_dc, &m_obj, main.get(), 1);
  ctx.barWidth = 2;
  stick.Draw(ctx);
  EXPECT_EQ((std::vector<CRect>{CRect(24, 25, 26, 50), CRect(74, 50, 76, 75)}),
            Fills(m_rec, Slot(223)))
      << m_rec.Dump();
}

TEST_F(TAIndicatorDrawTest, ArrowFitsItsCell) {
  struct Case {
    bool up;
    int w, h, avail;
  } cases[] = {{true, 8, 16, 16}, {false, 8, 16, 16}, {true, 7, 10, 20}, {false, 3, 30, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w * 100 + c.h);
    m_rec.Clear();
    DrawUpDownArrow(&m_dc, c.up, RGB(1, 2, 3), 20, 40, c.w, c.h, c.avail);
    const std::vector<win::DrawRecord> polys = Top(m_rec, "Polygon");
    ASSERT_EQ(1u, polys.size());
    EXPECT_EQ(RGB(1, 2, 3), polys[0].colour);
    const int h = std::min(c.h, c.avail);
    const int top = 40 + (c.h < c.avail ? (c.avail - c.h) / 2 : 0);
    int minY = 1 << 20, maxY = -1, minX = 1 << 20, maxX = -1;
    for (const CPoint& p : polys[0].pts) {
      minY = std::min<int>(minY, p.y);
      maxY = std::max<int>(maxY, p.y);
      minX = std::min<int>(minX, p.x);
      maxX = std::max<int>(maxX, p.x);
    }
    EXPECT_GE(minX, 20);
    EXPECT_LT(maxX, 20 + c.w);
    EXPECT_GE(minY, top);
    EXPECT_LT(maxY, top + h);
    // The tip (first point) is the top of an up arrow and the bottom of a down arrow.
    EXPECT_EQ(c.up ? minY : maxY, polys[0].pts[0].y);
  }
}

}  // namespace
