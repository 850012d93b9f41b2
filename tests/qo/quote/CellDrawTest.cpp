// The small drawing pieces of quote cells on a memory DC: their pixels, their fitting rules,
// and that each leaves the DC's objects, colours and modes as it found them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/DcTestUtil.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/quote/QuoteCellMarks.h"
#include "qo/quote/QuoteCellText.h"
#include "qo/quote/TileBitBlt.h"
#include "qoStock/StockKey.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/DrawRecorder.h"

using namespace qo_test;

namespace {

// Holds one font for the whole fixture, handed to the drawing calls and used for measuring too, so
// expected edges come from real text widths and not from fixed pixel counts.
class CellDrawTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LOGFONT lf{};
    // A negative height asks GDI for a character height of 12 pixels without the internal leading;
    // a positive one would mean the cell height and give smaller letters.
    lf.lfHeight = -12;
    m_font = std::make_unique<CFontRef>(::CreateFontIndirect(&lf));
  }
  // Width of a text in the test font.
  int Width(CDC& dc, const std::string& text) {
    // Measures in the font that the drawing calls receive, then selects the previous font back, so
    // measuring between two drawing calls does not change the DC under test.
    CFont* old = dc.SelectObject(m_font->GetFont());
    const int cx = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return cx;
  }

  // Declared before m_font, so it is constructed before SetUp creates the font and destroyed only
  // after m_font is gone.
  TestFont m_testFont;
  std::unique_ptr<CFontRef> m_font;
};

// What a drawing call must leave as it was.
struct DcState {
  // Objects are held as pointers and compared by address: another pen of the same colour and width
  // still counts as a change.
  CPen* pen;
  CBrush* brush;
  CFont* font;
  COLORREF text;
  COLORREF bk;
  int bkMode;
  int fill;
  bool operator==(const DcState&) const = default;
};

// The values are listed in the member order of DcState, because the braces fill it by position;
// text and bk have the same type, so swapping them would still compile.
DcState StateOf(CDC& dc) {
  return {dc.GetCurrentPen(), dc.GetCurrentBrush(), dc.GetCurrentFont(), dc.GetTextColor(),
          dc.GetBkColor(),    dc.GetBkMode(),       dc.GetPolyFillMode()};
}

// Runs each table entry on a DC of its own with known settings, then asks two things: the state is
// as before, and the picture is not. The second check matters because a call that returns early
// also leaves the state alone.
TEST_F(CellDrawTest, EveryPrimitiveDrawsAndPutsBackObjectsColoursAndModes) {
  CColorScheme scheme;
  CStockKey key("2330.TW", 1, 0);
  const double buy[3] = {1, 2, 3};
  const double sell[3] = {3, 2, 1};
  CColumnBarStats stats;
  // A range of 100 both ways makes the signed value -50 cover half its bar, while the positive bar
  // gets 200 against a maximum of 100 and so takes the case beyond the range.
  stats.m_dMax = 100;
  stats.m_dMin = -100;
  stats.m_dMax2 = 100;
  stats.m_dMin2 = 0;
  // Used only by the fitting rules at the end. These change a string and draw nothing, so they
  // would fail the "drew nothing" check and stay out of the table.
  std::string fitted = "12345";
  int align = -1;
  const std::vector<std::pair<const char*, std::function<void(CDC&)>>> draws = {
      {"DrawFlatMark", [](CDC& dc) { DrawFlatMark(&dc, kRed, 2, 2, 12, 12); }},
      {"DrawUpDownArrow", [](CDC& dc) { DrawUpDownArrow(&dc, true, kRed, 2, 2, 10, 14, 20); }},
      {"DrawTrendMarks",
       [&](CDC& dc) {
         DrawTrendMarks(&dc, m_font.get(), 0, 0, 60, 20, "UDE", kBlue, kRed, kGreen);
       }},
      {"DrawUpDownTriangle",
       [](CDC& dc) { DrawUpDownTriangle(&dc, CRect(2, 2, 14, 14), kRed, FALSE); }},
      {"DrawSolidLine", [](CDC& dc) { DrawSolidLine(&dc, 3, 1, 3, 15, 0, kRed); }},
      {"DrawBevelTriangle", [](CDC& dc) { DrawBevelTriangle(&dc, 1, 2, 2, 20, 18); }},
      {"DrawShadowText",
       [&](CDC& dc) { DrawShadowText(&dc, "88", CRect(0, 0, 40, 20), kBlue, DT_LEFT); }},
      {"DrawRatioBar",
       [](CDC& dc) { DrawRatioBar(&dc, CRect(0, 0, 40, 20), kRed, 30, kBlue, 70, kBlack, FALSE); }},
      {"DrawSignedBar",
       [&](CDC& dc) { DrawSignedBar(&dc, stats, CRect(0, 0, 40, 20), kRed, kGreen, -50, kBlue); }},
      {"DrawPositiveBar",
       [&](CDC& dc) { DrawPositiveBar(&dc, stats, CRect(0, 0, 40, 20), kRed, 200); }},
      {"GradientFillRect",
       [](CDC& dc) { GradientFillRect(&dc, CRect(0, 0, 40, 20), kRed, kBlue, 1); }},
      {"DrawQuoteStatusMark",
       [&](CDC& dc) {
         DrawQuoteStatusMark(&dc, m_font.get(), &scheme, CRect(0, 0, 40, 20), '1', 0, 0, 0, kRed,
                             kRed, kRed, 1, 0, 0, 0, 48);
       }},
      {"DrawQuoteStatusMark arrow",
       [&](CDC& dc) {
         DrawQuoteStatusMark(&dc, m_font.get(), &scheme, CRect(0, 0, 40, 20), '0', 0, 12, 10, kRed,
                             kRed, kRed, 1, 0, 0, 0, 48);
       }},
      {"DrawListStatusMark",
       [&](CDC& dc) {
         DrawListStatusMark(&dc, m_font.get(), &scheme, CRect(0, 0, 40, 20), '0', 0, 12, 10, kRed,
                            kRed, kRed, 1, 0, 0, 0, 48);
       }},
      {"DrawPriceStatusMark",
       [&](CDC& dc) {
         DrawPriceStatusMark(&dc, m_font.get(), &scheme, CRect(0, 0, 40, 20), '0', "2", 0, 1, kRed,
                             kRed, kRed);
       }},
      {"DrawBuySellBar",
       [&](CDC& dc) {
         DrawBuySellBar(&dc, m_font.get(), &scheme, "60%", "40%", buy, sell, CRect(0, 0, 60, 30), 0,
                        FALSE, TRUE);
       }},
      {"DrawNameCell",
       [&](CDC& dc) { DrawNameCell(&dc, &key, CRect(0, 0, 60, 20), "AB", DT_LEFT, TRUE); }},
      {"FillCellBackground35",
       [&](CDC& dc) { FillCellBackground35(&dc, &scheme, CRect(0, 0, 10, 10)); }},
  };
  for (const auto& [name, draw] : draws) {
    // A new DC for each entry, so nothing one call leaves behind can reach the next or be blamed
    // on it.
    MemDc m(60, 30);
    // Pen, brush, font and both colours differ from what a new DC holds. A call that put back
    // stock objects or black on white, and not what it found, would be noticed.
    CPen pen(PS_SOLID, 1, kBlue);
    CBrush brush(kGreen);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, "Test"));
    m.dc.SelectObject(&pen);
    m.dc.SelectObject(&brush);
    m.dc.SelectObject(&font);
    m.dc.SetTextColor(RGB(1, 2, 3));
    m.dc.SetBkColor(RGB(4, 5, 6));
    // These two are a DC's default modes, set here explicitly; a call that goes over to
    // TRANSPARENT or WINDING and does not go back fails the comparison.
    m.dc.SetBkMode(OPAQUE);
    m.dc.SetPolyFillMode(ALTERNATE);
    // Taken after the set-up and before the call: a snapshot made earlier would count the test's
    // own selections as changes.
    const DcState before = StateOf(m.dc);
    const std::string blank = m.Picture();
    draw(m.dc);
    EXPECT_TRUE(StateOf(m.dc) == before) << name;
    EXPECT_NE(m.Picture(), blank) << name << " drew nothing";
  }
  // The fitting rules measure with the cell's font and put the DC's back.
  MemDc m(10, 10);
  const DcState before = StateOf(m.dc);
  FitCellText(&m.dc, m_font.get(), &fitted, &align, CRect(0, 0, 100, 20), 48);
  FitTextWithLeadingEllipsis(&m.dc, m_font.get(), &fitted, 0, 0, 10);
  EXPECT_TRUE(StateOf(m.dc) == before);
}

TEST_F(CellDrawTest, LinesMarksAndBarsTouchTheirPixels) {
  {
    MemDc m(8, 6);
    // The end point is left out, as with LineTo: from y 1 to 4 the rows 1, 2 and 3 are set, and
    // the next line from x 1 to 5 sets columns 1 to 4.
    DrawSolidLine(&m.dc, 2, 1, 2, 4, 0, kBlack);
    DrawSolidLine(&m.dc, 1, 5, 5, 5, 0, kBlack);
    DrawSolidLine(&m.dc, 0, 0, 7, 5, 0, kBlack);  // neither vertical nor horizontal
    // A null DC must be accepted and do nothing; the diagonal above leaves no pixel either, so the
    // picture shows just the first two lines.
    DrawSolidLine(nullptr, 0, 0, 0, 5, 0, kBlack);
    EXPECT_EQ(m.Picture(),
              "........\n"
              "..#.....\n"
              "..#.....\n"
              "..#.....\n"
              "........\n"
              ".####...\n");
  }
  {
    MemDc m(8, 6);
    // In an 8 by 6 rect the mark is two pixels thick, in rows 3 and 4, and covers columns 1 to 5.
    DrawFlatMark(&m.dc, kBlack, 0, 0, 8, 6);
    EXPECT_EQ(m.Picture(),
              "........\n"
              "........\n"
              "........\n"
              ".#####..\n"
              ".#####..\n"
              "........\n");
  }
  {
    // Both parts empty and no fill: the frame alone, 2, 3, 2, 4 inside the rect.
    MemDc m(12, 12);
    DrawRatioBar(&m.dc, CRect(0, 0, 12, 12), kRed, 0, kBlue, 0, kBlack, TRUE);
    // Right and bottom are exclusive: the frame covers x 2 to 9 (12 - 2 = 10) and y 3 to 7 (12 - 4
    // = 8), which leaves columns 3 to 8 and rows 4 to 6 for the parts.
    EXPECT_EQ(m.Picture(),
              "............\n"
              "............\n"
              "............\n"
              "..########..\n"
              "..#......#..\n"
              "..#......#..\n"
              "..#......#..\n"
              "..########..\n"
              "............\n"
              "............\n"
              "............\n"
              "............\n");
  }
  {
    // Half and half: the boundary at the inner left + (frame width - 1) * 50%.
    MemDc m(12, 12);
    // With a frame 8 wide the boundary is 3 + 7 * 50% = 6.5, cut to 6: the first part fills
    // columns 3 to 5 and the second columns 6 to 8.
    DrawRatioBar(&m.dc, CRect(0, 0, 12, 12), kRed, 50, kBlue, 50, kBlack, FALSE);
    EXPECT_EQ(m.Picture(),
              "............\n"
              "............\n"
              "............\n"
              "..########..\n"
              "..#RRRBBB#..\n"
              "..#RRRBBB#..\n"
              "..#RRRBBB#..\n"
              "..########..\n"
              "............\n"
              "............\n"
              "............\n"
              "............\n");
    // A first part of 100% leaves no room for the second.
    DrawRatioBar(&m.dc, CRect(0, 0, 12, 12), kGreen, 100, kBlue, 0, kBlack, FALSE);
    // Column 8 is the last one inside the frame and was blue after the call before, so green here
    // shows that the first part reached the far end.
    EXPECT_EQ(m.Surface().GetPixel(8, 5), kGreen);
  }
  {
    // The triangles stay inside the rect less one pixel and point their way.
    MemDc m(12, 12);
    DrawUpDownTriangle(&m.dc, CRect(0, 0, 12, 12), kBlack, TRUE);
    const std::string up = m.Picture();
    // A picture row is 13 characters, 12 pixels and the line break, so offset 0 is the top row and
    // 11 * 13 the bottom one; both must stay blank.
    EXPECT_EQ(up.substr(0, 13), "............\n");
    EXPECT_EQ(up.substr(11 * 13), "............\n");
    EXPECT_EQ(m.Surface().GetPixel(6, 1), kBlack);  // apex at the top centre
    EXPECT_EQ(m.Surface().GetPixel(1, 1), kWhite);
    EXPECT_EQ(m.Surface().GetPixel(2, 10), kBlack);  // base along the bottom
    MemDc d(12, 12);
    DrawUpDownTriangle(&d.dc, CRect(0, 0, 12, 12), kBlack, FALSE);
    // Pointing down, the apex is in row 10 and the base in row 2, so row 11 and row 1 stay white.
    EXPECT_EQ(d.Surface().GetPixel(6, 11), kWhite);
    EXPECT_EQ(d.Surface().GetPixel(6, 10), kBlack);  // apex at the bottom centre
    EXPECT_EQ(d.Surface().GetPixel(3, 2), kBlack);   // base one pixel below the top
    EXPECT_EQ(d.Surface().GetPixel(3, 1), kWhite);
  }
}

// Both bars fill from the left in proportion to a column-wide maximum. The signed bar scales by
// the larger magnitude of the range ends and the positive bar by m_dMax2.
TEST_F(CellDrawTest, SignedAndPositiveBarsScaleToTheColumnRange) {
  CColumnBarStats stats;
  stats.m_dMax = 50;
  stats.m_dMin = -100;  // m = 100
  stats.m_dMax2 = 200;
  stats.m_dMin2 = 10;
  // The bar is the rect less 2, 4, 2, 5: x 2..101 for a 104-pixel cell.
  MemDc m(104, 12);
  // 25 of 100 on a bar of 100 pixels is 25 pixels: x 2 to 26 in the first colour, and from 27 on
  // the rest in the last one.
  DrawSignedBar(&m.dc, stats, CRect(0, 0, 104, 12), kRed, kGreen, 25, kBlue);
  EXPECT_EQ(m.Surface().GetPixel(2, 5), kRed);
  EXPECT_EQ(m.Surface().GetPixel(26, 5), kRed);
  EXPECT_EQ(m.Surface().GetPixel(27, 5), kBlue);
  EXPECT_EQ(m.Surface().GetPixel(1, 5), kWhite);
  // A negative value grows from the left as well, by its magnitude; only the colour tells the
  // sign. 50 pixels end at x 51.
  DrawSignedBar(&m.dc, stats, CRect(0, 0, 104, 12), kRed, kGreen, -50, kBlue);
  EXPECT_EQ(m.Surface().GetPixel(51, 5), kGreen);
  EXPECT_EQ(m.Surface().GetPixel(52, 5), kBlue);
  // The missing mark draws nothing at all.
  MemDc none(104, 12);
  const std::string blank = none.Picture();
  // The value is the smallest 32-bit integer, held as a double. It has to be caught before
  // scaling, or its huge magnitude would count as a full bar.
  DrawSignedBar(&none.dc, stats, CRect(0, 0, 104, 12), kRed, kGreen, -2147483648.0, kBlue);
  DrawPositiveBar(&none.dc, stats, CRect(0, 0, 104, 12), kRed, 0);
  // 4 pixels less 2 on each side leave a width of 0.
  DrawPositiveBar(&none.dc, stats, CRect(0, 0, 4, 12), kRed, 50);  // no width left
  EXPECT_EQ(none.Picture(), blank);

  MemDc p(104, 12);
  // 100 of m_dMax2 = 200 is half the bar, x 2 to 51. The minimum of 10 is not subtracted: (100 -
  // 10) / (200 - 10) would end the bar before 51. The rest of the bar stays unpainted, unlike the
  // signed one.
  DrawPositiveBar(&p.dc, stats, CRect(0, 0, 104, 12), kRed, 100);
  EXPECT_EQ(p.Surface().GetPixel(51, 5), kRed);
  EXPECT_EQ(p.Surface().GetPixel(52, 5), kWhite);
  // Beyond the range the whole bar is filled.
  DrawPositiveBar(&p.dc, stats, CRect(0, 0, 104, 12), kRed, 500);
  // x 60 was still white after the call with 100, so the red here comes from this call.
  EXPECT_EQ(p.Surface().GetPixel(60, 5), kRed);
}

TEST_F(CellDrawTest, ValueToPixelStaysAboveTheBottom) {
  struct Case {
    double value, minimum, maximum;
    int top, bottom, y;
  };
  // Larger values lie further down: between 10 and 110, 0 gives 11, 47.5 gives 57 and 95 gives
  // 104. Values far outside are held at 10 and at 109, since the bottom itself is exclusive. Equal
  // minimum and maximum still give a row.
  const std::vector<Case> cases = {
      {0, 0, 95, 10, 110, 11},    {95, 0, 95, 10, 110, 104},  {47.5, 0, 95, 10, 110, 57},
      {1e9, 0, 95, 10, 110, 109}, {-1e9, 0, 95, 10, 110, 10}, {5, 5, 5, 0, 3, 1},
      {1, 0, -5, 0, 100, 1},  // a range of 0 gives no division: the top row
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScaleValueToPixel(c.value, c.minimum, c.maximum, c.top, 0, c.bottom), c.y) << c.value;
  // Sweeps in half steps from below the range to twice its maximum, so the rounding inside and the
  // clamping at both ends must all stay within top <= y < bottom.
  for (double v = -10; v <= 200; v += 0.5) {
    const int y = ScaleValueToPixel(v, 0, 100, 20, 0, 60);
    EXPECT_GE(y, 20);
    EXPECT_LT(y, 60);
  }
}

// The field decides the rule: 48 is fitted as a number and 2 as a name. The expected alignments 2
// and 0 are DT_RIGHT and DT_LEFT.
TEST_F(CellDrawTest, FitCellTextAlignsNumbersAndEmptiesWhatCannotShow) {
  MemDc m(10, 10);
  const int one = Width(m.dc, "1");
  const int dots = Width(m.dc, "...");
  const int oneDots = Width(m.dc, "1...");
  const int number = Width(m.dc, "12345");
  // The cases for a cell too narrow for a digit, or for the dots, rely on this order of widths;
  // should the font not give it, the test stops here and not with a misleading mismatch.
  ASSERT_LT(one, dots);
  ASSERT_LT(number, oneDots + 40);
  struct Case {
    const char* what;
    int width;
    int field;
    const char* text;
    const char* result;
    int align;
  };
  // The limit for numbers is the width of "1...". One pixel above it the number goes right; at or
  // below it, right if it fits and left if not. The second case takes the smaller of number - 1
  // and that limit, so the cell is both within the limit and too narrow for the text.
  const std::vector<Case> cases = {
      {"wide cell: right", oneDots + 1, 48, "12345", "12345", 2},
      {"number wider than the cell: left", number - 1 < oneDots ? number - 1 : oneDots, 48, "12345",
       "12345", 0},
      {"narrower than one digit: emptied", one - 1, 48, "12345", "", 0},
      {"short number in a small cell: right", oneDots, 48, "1", "1", 2},
      {"name narrower than dots: emptied, left", dots - 1, 2, "TSMC", "", 0},
      {"name in a wide cell: left", 200, 2, "TSMC", "TSMC", 0},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // -1 matches no expected alignment, so a path that forgets to set it is noticed.
    int align = -1;
    // The cell starts at x 5, so a rule that took the right edge for the width would be 5 pixels
    // out and fail near the limits.
    FitCellText(&m.dc, m_font.get(), &text, &align, CRect(5, 0, 5 + c.width, 20), c.field);
    EXPECT_EQ(text, c.result) << c.what;
    EXPECT_EQ(align, c.align) << c.what;
  }
  std::string text = "12";
  int align = -1;
  // Without a font nothing can be measured, and the text is emptied instead of being left to
  // overflow; a cell of width 0 below ends the same way.
  FitCellText(&m.dc, nullptr, &text, &align, CRect(0, 0, 100, 20), 48);
  EXPECT_EQ(text, "");
  text = "12";
  FitCellText(&m.dc, m_font.get(), &text, &align, CRect(0, 0, 0, 20), 48);
  EXPECT_EQ(text, "");
}

TEST_F(CellDrawTest, LeadingEllipsisKeepsTheLongestEndThatFits) {
  MemDc m(10, 10);
  std::string text = "ABCDEFGH";
  // The room is exactly the width of the expected text, so a text that just fits counts as
  // fitting, and one more letter would be too wide.
  FitTextWithLeadingEllipsis(&m.dc, m_font.get(), &text, 0, 0, Width(m.dc, "...FGH"));
  EXPECT_EQ(text, "...FGH");
  text = "ABC";
  // A text that fits in full keeps all its letters and gets no dots, even with no pixel to spare.
  FitTextWithLeadingEllipsis(&m.dc, m_font.get(), &text, 0, 0, Width(m.dc, "ABC"));
  EXPECT_EQ(text, "ABC");
  text = "ABC";
  // With 4 as both the first and the last number the text stays as it is; it is not emptied as
  // FitCellText does for a cell without width.
  FitTextWithLeadingEllipsis(&m.dc, m_font.get(), &text, 4, 0, 4);
  EXPECT_EQ(text, "ABC");
  // Characters of several bytes are dropped whole.
  text = "一二三四五";
  FitTextWithLeadingEllipsis(&m.dc, m_font.get(), &text, 0, 0, Width(m.dc, "...四五"));
  EXPECT_EQ(text, "...四五");
}

TEST_F(CellDrawTest, StatusMarkTakesTheRightOfTheCell) {
  CColorScheme scheme;
  MemDc m(40, 20);
  const int s = Width(m.dc, "s");
  // The returned rect is what is left for the cell's text: the right edge 40 less the letter's
  // width less one pixel. An "s" of 6 pixels would leave 0 to 33.
  const CRect rest = DrawQuoteStatusMark(&m.dc, m_font.get(), &scheme, CRect(0, 0, 40, 20), '1', 0,
                                         0, 0, kRed, kRed, kRed, 1, 0, 0, 0, 48);
  EXPECT_EQ(rest, CRect(0, 0, 39 - s, 20));
  bool inMark = false;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 20; ++y)
      if (m.Surface().GetPixel(x, y) != kWhite) {
        EXPECT_GE(x, 39 - s);
        // Without this flag the position check would also pass on a cell where nothing was drawn.
        inMark = true;
      }
  EXPECT_TRUE(inMark);

  // A cell narrower than the mark: nothing drawn, the edge moves left of the cell.
  MemDc n(10, 20);
  const std::string blank = n.Picture();
  // The cell is just as wide as the letter, so the same sum gives s - 1 - s = -1. A caller must
  // expect a right edge left of the cell and not use the rect unchecked.
  const CRect narrow = DrawQuoteStatusMark(&n.dc, m_font.get(), &scheme, CRect(0, 0, s, 20), '1', 0,
                                           0, 0, kRed, kRed, kRed, 1, 0, 0, 0, 48);
  EXPECT_LT(narrow.right, 0);
  EXPECT_EQ(n.Picture(), blank);
}

// Two results are checked apart: the room taken, which depends on the status letter alone, and the
// colour drawn, which also needs the flag, the field and the two numbers. A mark that is not drawn
// still takes its room.
TEST_F(CellDrawTest, ListStatusMarkReservesItsLetterAndDrawsByStatusAndField) {
  CColorScheme scheme;
  // Read from the same scheme object the call receives, so the cases hold whatever colours these
  // slots contain.
  const COLORREF kMark = scheme.GetColor(469);
  const COLORREF kWarn = scheme.GetColor(466);
  struct Case {
    const char* name;
    int status, status2, reference, current;
    BYTE flag;
    int field;
    const char* sizing;  // the letter whose width the mark takes
    COLORREF drawn;      // kWhite: nothing drawn
  } const cases[] = {
      {"s in the flat colour", '1', 0, 0, 0, 0, 48, "s", kRed},
      {"! in the warning slot", '2', 0, 0, 0, 0, 48, "s", kWarn},
      {"7 without the flag keeps its room", '7', 0, 0, 0, 0, 48, "s", kWhite},
      {"8 with the flag", '8', 0, 0, 0, 1, 48, "*", kMark},
      {"9 with the flag", '9', 0, 0, 0, 1, 48, "#", kMark},
      {"5 without the flag", '5', 0, 0, 0, 0, 48, "#", kWhite},
      {"odd-lot second status", '0', '2', 0, 0, 0, 228, "*", kMark},
      // For field 228 status 4 takes the arrow rule: the reference above the current: up.
      {"odd-lot 4 is an arrow", '4', 0, 12, 10, 1, 228, "s", kBlue},
      {"down arrow", '0', 0, 8, 10, 0, 48, "s", kGreen},
      {"no current number", '0', 0, 8, 0, 0, 48, "s", kWhite},
  };
  for (const Case& c : cases) {
    MemDc m(40, 20);
    const int w = Width(m.dc, c.sizing);
    // Flat, up and down get three different colours, so the colour found tells which branch drew:
    // 12 against 10 gives up in blue, 8 against 10 down in green, and a current number of 0 no
    // arrow at all.
    const CRect rest = DrawListStatusMark(&m.dc, m_font.get(), &scheme, CRect(0, 0, 40, 20),
                                          c.status, c.status2, c.reference, c.current, kRed, kBlue,
                                          kGreen, 1, 0, 0, c.flag, c.field);
    EXPECT_EQ(rest, CRect(0, 0, 39 - w, 20)) << c.name;
    COLORREF seen = kWhite;
    for (int x = 0; x < 40; ++x)
      for (int y = 0; y < 20; ++y)
        if (m.Surface().GetPixel(x, y) != kWhite) {
          EXPECT_GE(x, 39 - w) << c.name;
          // Keeps the colour of the last pixel that is not white, which is enough as each mark has
          // one colour; white at the end means that nothing was drawn.
          seen = m.Surface().GetPixel(x, y);
        }
    EXPECT_EQ(seen, c.drawn) << c.name;
  }
  // Narrower than the mark: nothing drawn, the edge left of the cell.
  MemDc n(10, 20);
  const std::string blank = n.Picture();
  const CRect narrow = DrawListStatusMark(&n.dc, m_font.get(), &scheme, CRect(0, 0, 2, 20), '1', 0,
                                          0, 0, kRed, kRed, kRed, 1, 0, 0, 0, 48);
  EXPECT_LT(narrow.right, narrow.left);
  EXPECT_EQ(n.Picture(), blank);
}

TEST_F(CellDrawTest, PriceAtALimitGetsTheLimitBackground) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  // The sets are loaded through a temporary object that is gone at the end of this statement,
  // before the scheme used below is created.
  ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
  CColorScheme scheme;
  scheme.SelectStyle(0);
  CStockKey key("2330.TW", 1, 0);
  // The two limits the cases are compared with: 1100 above and 900 below. 1000 lies between them
  // and gets no background, and neither does "--", even with a value at the limit.
  key.SetField(10, 1100);
  key.SetField(11, 900);
  struct Case {
    int field;
    int value;
    const char* text;
    int mode;
    COLORREF bk;
  };
  const std::vector<Case> cases = {
      {226, 1100, "110", OPAQUE, scheme.GetColor(31)},
      {851, 900, "90", OPAQUE, scheme.GetColor(33)},
      {852, 1000, "100", TRANSPARENT, kWhite},
      {226, 1100, "--", TRANSPARENT, kWhite},
      {48, 1100, "110", TRANSPARENT, kWhite},  // not one of the mark fields
  };
  for (const Case& c : cases) {
    MemDc m(40, 20);
    // Starts as TRANSPARENT so that OPAQUE can only come from the call. Unlike the pieces in the
    // first test, this one leaves its mode and background colour on the DC, where text drawn next
    // picks them up.
    m.dc.SetBkMode(TRANSPARENT);
    const CRect rc = DrawPriceCellMarks(&m.dc, m_font.get(), &scheme, CRect(0, 0, 40, 20), &key,
                                        c.field, c.value, c.text, FALSE);
    EXPECT_EQ(rc, CRect(0, 0, 40, 20)) << c.field;
    EXPECT_EQ(m.dc.GetBkMode(), c.mode) << c.field << " " << c.value;
    EXPECT_EQ(m.dc.GetBkColor(), c.bk) << c.field << " " << c.value;
  }
  resources.Unload();
}

TEST_F(CellDrawTest, TiledCopyMatchesTheDirectOne) {
  // A source with a pixel pattern that a misplaced tile would show.
  MemDc src(130, 75);
  // In a row every fifth pixel is set, and the colours alternate because a step of 5 changes the
  // parity of x + y; each next row moves the dots one to the right. A tile shifted along a row by
  // fewer than 10 pixels would therefore show.
  for (int y = 0; y < 75; ++y)
    for (int x = 0; x < 130; ++x)
      if ((x * 7 + y * 3) % 5 == 0) src.dc.SetPixel(x, y, (x + y) % 2 ? kRed : kBlue);
  MemDc tiled(130, 75);
  MemDc direct(130, 75);
  EXPECT_TRUE(TileBitBlt(&tiled.dc, &src.dc, CRect(5, 3, 125, 73), TRUE));
  EXPECT_TRUE(TileBitBlt(&direct.dc, &src.dc, CRect(5, 3, 125, 73), FALSE));
  EXPECT_EQ(tiled.Picture(), direct.Picture());
  for (int y = 0; y < 75; ++y)
    for (int x = 0; x < 130; ++x) {
      const bool inside = x >= 5 && x < 125 && y >= 3 && y < 73;
      // Both copies could agree and still be wrong in the same way, so the tiled one is also
      // compared with the source: equal inside the rect, at the same coordinates, and untouched
      // white outside.
      ASSERT_EQ(tiled.Surface().GetPixel(x, y), inside ? src.Surface().GetPixel(x, y) : kWhite)
          << x << "," << y;
    }
  EXPECT_FALSE(TileBitBlt(nullptr, &src.dc, CRect(0, 0, 10, 10), TRUE));
  // The tile copy leaves nothing selected in the destination.
  EXPECT_EQ(tiled.dc.GetCurrentBitmap(), &tiled.bmp);
}

TEST_F(CellDrawTest, BuySellPowerCellOnlyForTradedSymbolsWithTicks) {
  CColorScheme scheme;
  const double buy[3] = {2, 1, 1};
  const double sell[3] = {1, 1, 2};
  // The recorder keeps the calls and their texts, so the labels can be read as strings and not
  // guessed from pixels.
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 100, 40));
  CStockKey index("TSE.TW", 7, 0);  // not a traded type
  // The index gets a tick so that only its type can keep the cell empty; the stock below has the
  // right type and only lacks ticks. One check after both calls covers the two conditions.
  index.SetTickList(1, {47}, {90000});
  DrawBuySellPowerCell(&dc, m_font.get(), &scheme, &index, CRect(0, 0, 80, 30), buy, sell, 0,
                       FALSE);
  CStockKey stock("2330.TW", 1, 0);  // no ticks yet
  DrawBuySellPowerCell(&dc, m_font.get(), &scheme, &stock, CRect(0, 0, 80, 30), buy, sell, 0,
                       FALSE);
  EXPECT_TRUE(rec.Find("FillSolidRect").empty()) << rec.Dump();

  stock.SetTickList(1, {47}, {90000});
  stock.SetField(80, 6000);
  DrawBuySellPowerCell(&dc, m_font.get(), &scheme, &stock, CRect(0, 0, 80, 30), buy, sell, 0,
                       FALSE);
  auto texts = rec.Find("DrawText");
  ASSERT_EQ(texts.size(), 2u) << rec.Dump();
  std::string ratio;
  // The expected label comes from the key's own formatting of the field, so the test does not fix
  // how 6000 is written.
  stock.GetFieldString(80, ratio, 0);
  EXPECT_EQ(texts[0].text, ratio);
  // atof stops at the first character that is not part of the number, so a percent sign does no
  // harm. The second label is the remainder to 100 with two decimals: 60 would give "40.00".
  EXPECT_EQ(texts[1].text, FormatText("%.2f", 100.0 - std::atof(ratio.c_str())));
  EXPECT_FALSE(rec.Find("FillSolidRect").empty());

  // Without the field both labels read 0.00%.
  rec.Clear();
  CStockKey fresh("2317.TW", 1, 0);
  fresh.SetTickList(1, {47}, {90000});
  DrawBuySellPowerCell(&dc, m_font.get(), &scheme, &fresh, CRect(0, 0, 80, 30), buy, sell, 0,
                       FALSE);
  texts = rec.Find("DrawText");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "0.00%");
  // A missing field is a case of its own: the remainder rule would give 100.00 here.
  EXPECT_EQ(texts[1].text, "0.00%");
}

}  // namespace
