// Text through a DC: DrawText layout with the test font (checked through the recorder),
// TextOut alignment and the pixels text paints.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DcTestUtil.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/TextMetrics.h"

using namespace qo_test;

namespace {

// A recording DC with a 12-pixel test font: narrow characters 6 wide, wide ones 12.
class DcTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::EnsureUiApp();
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 100, 40));
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Test");
    dc.SelectObject(&font);
  }

  struct Line {
    std::string text;
    CRect rc;
  };
  std::vector<Line> Lines() const {
    std::vector<Line> out;
    for (const win::DrawRecord& r : rec.Find("TextLine")) out.push_back({r.text, r.rc});
    return out;
  }

  TestFont testFont;
  win::CDrawRecorder rec;
  CFont font;
  CDC dc;
};

}  // namespace

TEST_F(DcTextTest, SingleLineAlignment) {
  struct Case {
    UINT fmt;
    CRect line;  // where "abc" (18 x 12) lands in (0, 0, 100, 20)
    int result;
  };
  const Case cases[] = {
      {DT_SINGLELINE, CRect(0, 0, 18, 12), 12},
      {DT_SINGLELINE | DT_CENTER, CRect(41, 0, 59, 12), 12},
      {DT_SINGLELINE | DT_RIGHT, CRect(82, 0, 100, 12), 12},
      {DT_SINGLELINE | DT_VCENTER, CRect(0, 4, 18, 16), 16},
      {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, CRect(82, 8, 100, 20), 20},
      // Without DT_SINGLELINE the vertical flags do nothing.
      {DT_VCENTER | DT_CENTER, CRect(41, 0, 59, 12), 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fmt);
    rec.Clear();
    CRect rc(0, 0, 100, 20);
    EXPECT_EQ(dc.DrawText("abc", &rc, c.fmt), c.result);
    EXPECT_EQ(rc, CRect(0, 0, 100, 20));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "abc");
    EXPECT_EQ(lines[0].rc, c.line);
  }
  // Centring in an odd space and text taller than the rectangle both truncate toward zero.
  rec.Clear();
  CRect small(10, 10, 40, 15);
  EXPECT_EQ(dc.DrawText("ab", &small, DT_SINGLELINE | DT_VCENTER | DT_CENTER), 9);
  EXPECT_EQ(Lines().at(0).rc, CRect(19, 7, 31, 19));
}

TEST_F(DcTextTest, CalcRectMeasuresWithoutDrawing) {
  CRect rc(5, 5, 6, 6);
  EXPECT_EQ(dc.DrawText("ab中", &rc, DT_SINGLELINE | DT_CALCRECT), 12);
  EXPECT_EQ(rc, CRect(5, 5, 29, 17));
  CRect multi(0, 0, 30, 0);
  EXPECT_EQ(dc.DrawText("aa bb cc", &multi, DT_WORDBREAK | DT_CALCRECT), 24);
  EXPECT_EQ(multi, CRect(0, 0, 30, 24));
  CRect lines(0, 0, 0, 0);
  EXPECT_EQ(dc.DrawText("one\ntwo2\r\nx", &lines, DT_CALCRECT), 36);
  EXPECT_EQ(lines, CRect(0, 0, 24, 36));
  // Measuring is not drawing: nothing recorded, nothing painted.
  EXPECT_TRUE(rec.Records().empty());
  EXPECT_EQ(Picture(rec.Surface()).find_first_not_of(".\n"), std::string::npos);
}

TEST_F(DcTextTest, WrappingAndEllipses) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    UINT fmt;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"words fit exactly", "aa bb cc", 30, DT_WORDBREAK, {"aa bb", "cc"}},
      {"spaces at a break vanish", "aa   bb", 18, DT_WORDBREAK, {"aa", "bb"}},
      {"wide characters break anywhere", "中文字型", 30, DT_WORDBREAK, {"中文", "字型"}},
      {"a long word runs on", "abcdefghij x", 30, DT_WORDBREAK, {"abcdefghij", "x"}},
      {"edit control breaks long words",
       "abcdefghij",
       30,
       DT_WORDBREAK | DT_EDITCONTROL,
       {"abcde", "fghij"}},
      {"line breaks", "one\r\ntwo\nthree", 100, 0, {"one", "two", "three"}},
      {"single line ignores line breaks", "one\ntwo", 100, DT_SINGLELINE, {"onetwo"}},
      {"end ellipsis keeps what fits with the dots",
       "abcdefgh",
       30,
       DT_SINGLELINE | DT_END_ELLIPSIS,
       {"ab..."}},
      {"end ellipsis leaves fitting text alone",
       "abcde",
       30,
       DT_SINGLELINE | DT_END_ELLIPSIS,
       {"abcde"}},
      {"end ellipsis on a wide text", "中文字型", 40, DT_SINGLELINE | DT_END_ELLIPSIS, {"中..."}},
      {"path ellipsis keeps the last part",
       "C:\\dir\\sub\\file.txt",
       90,
       DT_SINGLELINE | DT_PATH_ELLIPSIS,
       {"C:\\...\\file.txt"}},
      {"prefix characters", "&Save && quit", 200, DT_SINGLELINE, {"Save & quit"}},
      {"no prefix processing", "&Save", 200, DT_SINGLELINE | DT_NOPREFIX, {"&Save"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.Clear();
    CRect rc(0, 0, c.width, 40);
    dc.DrawText(c.text, &rc, c.fmt);
    std::vector<std::string> got;
    for (const Line& l : Lines()) got.push_back(l.text);
    EXPECT_EQ(got, c.lines);
  }
  // Lines follow each other one font height apart.
  rec.Clear();
  CRect rc(0, 0, 30, 40);
  EXPECT_EQ(dc.DrawText("aa bb cc", &rc, DT_WORDBREAK | DT_RIGHT), 24);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rc, CRect(0, 0, 30, 12));
  EXPECT_EQ(lines[1].rc, CRect(18, 12, 30, 24));
  // The edit-control rule leaves out a last line that would be cut.
  rec.Clear();
  CRect low(0, 0, 30, 20);
  dc.DrawText("aa bb cc", &low, DT_WORDBREAK | DT_EDITCONTROL);
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(DcTextTest, TabsExpandToStopsOfEightAverageWidths) {
  CRect rc(0, 0, 0, 0);
  dc.DrawText("a\tb", &rc, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
  EXPECT_EQ(rc.Width(), 48 + 6);
  // DT_TABSTOP puts the stop length (in average widths) in bits 8 to 15, where DT_CALCRECT
  // would be: this call draws.
  rc.SetRect(0, 0, 0, 0);
  dc.DrawText("a\tb", &rc, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4 << 8));
  EXPECT_EQ(rc, CRect(0, 0, 0, 0));
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].rc.Width(), 6 + 18 + 6);
  CSize ext = dc.GetTextExtent("a\tb");
  EXPECT_EQ(ext, CSize(18, 12));  // extents do not expand tabs
}

TEST_F(DcTextTest, DrawTextRecordCarriesFontColoursAndFlags) {
  dc.SetTextColor(kRed);
  dc.SetBkColor(kBlue);
  dc.SetBkMode(TRANSPARENT);
  CRect rc(1, 2, 50, 22);
  dc.DrawText("價格", &rc, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_END_ELLIPSIS);
  ASSERT_EQ(rec.Records().size(), 2u) << rec.Dump();
  const win::DrawRecord& r = rec.Records()[0];
  EXPECT_EQ(r.op, "DrawText");
  EXPECT_EQ(r.rc, CRect(1, 2, 50, 22));
  EXPECT_EQ(r.text, "價格");
  EXPECT_EQ(r.face, "Test");
  EXPECT_EQ(r.fontHeight, -12);
  EXPECT_EQ(r.colour, kRed);
  EXPECT_EQ(r.colour2, kBlue);
  EXPECT_EQ(r.bkMode, TRANSPARENT);
  EXPECT_EQ(r.flags, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_END_ELLIPSIS);
  EXPECT_EQ(r.depth, 0);
  const win::DrawRecord& line = rec.Records()[1];
  EXPECT_EQ(line.op, "TextLine");
  EXPECT_EQ(line.depth, 1);
  EXPECT_EQ(line.pts, std::vector<CPoint>{CPoint(26, 6)});
}

TEST(DcTextPixelTest, TestFontPaintsBoxesInTheTextColour) {
  TestFont tf;
  MemDc m(8, 6);
  CFont small;
  small.CreateFont(4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");  // narrow 2, ascent 3, descent 1
  m.dc.SelectObject(&small);
  m.dc.SetTextColor(kRed);
  m.dc.SetBkColor(kBlue);
  m.dc.TextOut(1, 1, "A b");
  EXPECT_EQ(m.Picture(),
            "........\n"
            ".RBBBRB.\n"
            ".RBBBRB.\n"
            ".RBBBRB.\n"
            ".BBBBBB.\n"
            "........\n");
  // Right and bottom alignment put the cell to the left of and above the point.
  MemDc n(8, 6);
  n.dc.SelectObject(&small);
  n.dc.SetBkMode(TRANSPARENT);
  n.dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
  n.dc.TextOut(7, 6, "ab");
  EXPECT_EQ(n.Picture(),
            "........\n"
            "........\n"
            "...#.#..\n"
            "...#.#..\n"
            "...#.#..\n"
            "........\n");
  // Baseline alignment and updating the current position.
  MemDc p(8, 6);
  p.dc.SelectObject(&small);
  p.dc.SetBkMode(TRANSPARENT);
  p.dc.SetTextAlign(TA_BASELINE | TA_UPDATECP);
  p.dc.MoveTo(0, 4);
  p.dc.TextOut(99, 99, "a");
  p.dc.TextOut(99, 99, "b");
  EXPECT_EQ(p.dc.GetCurrentPosition(), CPoint(4, 4));
  EXPECT_EQ(p.Picture(),
            "........\n"
            "#.#.....\n"
            "#.#.....\n"
            "#.#.....\n"
            "........\n"
            "........\n");
}

TEST(DcTextPixelTest, ClippingOfTextAndOpaqueRectangles) {
  TestFont tf;
  MemDc m(10, 4);
  CFont small;
  small.CreateFont(4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
  m.dc.SelectObject(&small);
  m.dc.SetBkMode(TRANSPARENT);
  CRect rc(0, 0, 5, 4);
  m.dc.DrawText("abcde", &rc, DT_SINGLELINE);  // 10 wide, cut at x = 5
  EXPECT_EQ(m.Picture().substr(0, 11), "#.#.#.....\n");
  MemDc n(10, 4);
  n.dc.SelectObject(&small);
  n.dc.SetBkMode(TRANSPARENT);
  n.dc.DrawText("abcde", &rc, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(n.Picture().substr(0, 11), "#.#.#.#.#.\n");

  // ETO_OPAQUE fills the rectangle in the background colour; ETO_CLIPPED cuts the text.
  MemDc e(10, 4);
  e.dc.SelectObject(&small);
  e.dc.SetBkColor(kBlue);
  e.dc.SetBkMode(TRANSPARENT);
  const CRect box(1, 0, 4, 2);
  e.dc.ExtTextOut(0, 0, ETO_OPAQUE | ETO_CLIPPED, &box, "abc", 3, nullptr);
  EXPECT_EQ(e.Picture(),
            ".B#B......\n"
            ".B#B......\n"
            "..........\n"
            "..........\n");
  // Per-character advances move the glyphs.
  MemDc g(10, 4);
  g.dc.SelectObject(&small);
  g.dc.SetBkMode(TRANSPARENT);
  const int dx[] = {4, 3};
  g.dc.ExtTextOut(0, 0, 0, nullptr, "ab", 2, dx);
  EXPECT_EQ(g.Picture().substr(0, 11), "#...#.....\n");
}

TEST(DcTextPixelTest, RealFontDrawsInsideItsExtent) {
  win::UseTestFontMetrics(false);
  MemDc m(120, 40);
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(120, "新細明體"));
  m.dc.SelectObject(&font);
  m.dc.SetTextColor(kRed);
  m.dc.SetBkMode(TRANSPARENT);
  const CSize ext = m.dc.GetTextExtent("價格 Wi");
  EXPECT_GT(ext.cx, 0);
  EXPECT_GT(ext.cy, 10);
  EXPECT_GT(m.dc.GetTextExtent("WWW").cx, m.dc.GetTextExtent("iii").cx);
  TEXTMETRIC tm{};
  ASSERT_TRUE(m.dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_EQ(tm.tmHeight, ext.cy);
  m.dc.TextOut(5, 5, "價格 Wi");
  int red = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const COLORREF c = m.Surface().GetPixel(x, y);
      // No antialiasing: only the text colour and the untouched background.
      ASSERT_TRUE(c == kRed || c == kWhite) << x << "," << y;
      if (c == kRed) {
        ++red;
        EXPECT_TRUE(x >= 5 && x < 5 + ext.cx + 2 && y >= 5 && y < 5 + ext.cy) << x << "," << y;
      }
    }
  }
  EXPECT_GT(red, 20);
}

// A line's glyphs go out together, faces mixed (CJK in a Latin face falls back): each lands
// where the character drawn alone at its advance lands.
TEST(DcTextPixelTest, ALineOfTextPaintsAsItsCharactersDrawnOneByOne) {
  win::UseTestFontMetrics(false);
  const std::string text = "價格 Wi 12.5% 國";
  for (const char* face : {"新細明體", "Arial", "Courier New"}) {
    SCOPED_TRACE(face);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, face));
    LOGFONT lf{};
    ASSERT_TRUE(font.GetLogFont(&lf));
    MemDc line(240, 30), chars(240, 30);
    for (MemDc* m : {&line, &chars}) {
      m->dc.SelectObject(&font);
      m->dc.SetTextColor(kRed);
      m->dc.SetBkMode(TRANSPARENT);
    }
    line.dc.TextOut(5, 4, text);
    const std::u32string u = win::DecodeUtf8(text);
    const std::vector<int> adv = win::GetCharAdvances(lf, u);
    int x = 5;
    for (size_t i = 0; i < u.size(); ++i) {
      chars.dc.TextOut(x, 4, win::EncodeUtf8(u.substr(i, 1)));
      x += adv[i];
    }
    int differing = 0, red = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x2 = 0; x2 < 240; ++x2) {
        differing += line.Surface().GetPixel(x2, y) != chars.Surface().GetPixel(x2, y);
        red += line.Surface().GetPixel(x2, y) == kRed;
      }
    }
    EXPECT_GT(red, 50);
    EXPECT_EQ(differing, 0);
  }
}

// Characters are written from their kept pixels where the clip is a rectangle, and drawn by the
// toolkit's painter under any other clip: a region that leaves out only a corner pixel no text
// reaches must give the same pixels, wherever the text lands, and a rectangle must cut them and
// nothing else.
TEST(DcTextPixelTest, KeptGlyphPixelsAreThePaintersPixels) {
  win::UseTestFontMetrics(false);
  const char* const texts[] = {"Wi 12.5% -0.25 gjpqy", "成交 漲跌 委買 ▲▼ ±％",
                               "國泰金 ＡＢＣ　１２"};
  struct FontCase {
    const char* face;
    int height;
    int weight;
    BYTE italic;
  };
  const FontCase fonts[] = {{"新細明體", -12, FW_NORMAL, 0},
                            {"Arial", -15, FW_BOLD, 0},
                            {"Courier New", 16, FW_NORMAL, 1},
                            {"Tahoma", -40, FW_NORMAL, 0}};
  for (const FontCase& f : fonts) {
    SCOPED_TRACE(f.face + std::string(" ") + std::to_string(f.height));
    LOGFONT lf{};
    lf.lfHeight = f.height;
    lf.lfWeight = f.weight;
    lf.lfItalic = f.italic;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", f.face);
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    MemDc kept(300, 120), painted(300, 120), cut(300, 120);
    painted.dc.ExcludeClipRect(299, 119, 300, 120);
    CRect box;
    ASSERT_EQ(painted.dc.GetClipBox(&box), COMPLEXREGION);
    cut.dc.IntersectClipRect(37, 11, 241, 93);
    for (MemDc* m : {&kept, &painted, &cut}) {
      m->dc.SelectObject(&font);
      m->dc.SetTextColor(RGB(30, 140, 250));
      m->dc.SetBkMode(TRANSPARENT);
      int y = -7;
      int x = -5;
      for (const char* t : texts) {
        m->dc.TextOut(x, y, t);
        x += 17;
        y += 41;
      }
    }
    int coloured = 0;
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 300; ++x) {
        const COLORREF c = kept.Surface().GetPixel(x, y);
        coloured += c != kWhite;
        ASSERT_EQ(painted.Surface().GetPixel(x, y), c) << x << "," << y;
        const bool inside = x >= 37 && x < 241 && y >= 11 && y < 93;
        ASSERT_EQ(cut.Surface().GetPixel(x, y), inside ? c : kWhite) << x << "," << y;
      }
    }
    EXPECT_GT(coloured, 100);
  }
}

// A font with an escapement turns the whole run about the reference point: 2700 runs down the
// screen with the glyphs' tops to the right of the point, 900 runs up with the cell to the right,
// 1800 runs to the left upside down. Opaque mode and the clip follow the turned cell.
TEST(DcTextPixelTest, EscapementTurnsTheRunAboutItsReferencePoint) {
  TestFont tf;
  struct Case {
    const char* name;
    int escapement;
    std::function<void(CDC&)> draw;
    const char* picture;  // 8 x 6
  };
  const Case cases[] = {
      {"2700 runs downwards, cell left of the point", 2700, [](CDC& dc) { dc.TextOut(5, 1, "ab"); },
       "........\n"
       "..###...\n"
       "........\n"
       "..###...\n"
       "........\n"
       "........\n"},
      {"900 runs upwards, cell right of the point", 900, [](CDC& dc) { dc.TextOut(1, 5, "ab"); },
       "........\n"
       "........\n"
       ".###....\n"
       "........\n"
       ".###....\n"
       "........\n"},
      {"1800 runs to the left upside down", 1800, [](CDC& dc) { dc.TextOut(6, 5, "ab"); },
       "........\n"
       "........\n"
       "...#.#..\n"
       "...#.#..\n"
       "...#.#..\n"
       "........\n"},
      {"-900 is 2700", -900, [](CDC& dc) { dc.TextOut(5, 1, "ab"); },
       "........\n"
       "..###...\n"
       "........\n"
       "..###...\n"
       "........\n"
       "........\n"},
      {"opaque fills the turned cell", 2700,
       [](CDC& dc) {
         dc.SetBkMode(OPAQUE);
         dc.SetBkColor(kBlue);
         dc.TextOut(5, 1, "ab");
       },
       "........\n"
       ".B###...\n"
       ".BBBB...\n"
       ".B###...\n"
       ".BBBB...\n"
       "........\n"},
      {"ETO_CLIPPED cuts the turned run", 2700,
       [](CDC& dc) {
         CRect clip(0, 0, 8, 3);
         dc.ExtTextOut(5, 1, ETO_CLIPPED, &clip, "ab", 2, nullptr);
       },
       "........\n"
       "..###...\n"
       "........\n"
       "........\n"
       "........\n"
       "........\n"},
      {"DrawText turns each line about its start", 2700,
       [](CDC& dc) {
         CRect rc(4, 1, 8, 6);
         dc.DrawText("ab", &rc, DT_SINGLELINE | DT_NOCLIP);
       },
       "........\n"
       ".###....\n"
       "........\n"
       ".###....\n"
       "........\n"
       "........\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemDc m(8, 6);
    CFont turned;
    // Narrow 2, ascent 3, descent 1.
    turned.CreateFont(4, 0, c.escapement, c.escapement, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
    m.dc.SelectObject(&turned);
    m.dc.SetBkMode(TRANSPARENT);
    c.draw(m.dc);
    EXPECT_EQ(m.Picture(), c.picture);
  }
}

// With a real face the turned run is the upright run's pixels turned exactly: a quarter turn
// clockwise maps (x, y) to (ref.x - 1 - y, ref.y + x).
TEST(DcTextPixelTest, QuarterTurnedRealTextIsTheUprightTextTurned) {
  win::UseTestFontMetrics(false);
  LOGFONT lf{};
  lf.lfHeight = -12;
  std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "新細明體");
  CFont upright, turned;
  ASSERT_TRUE(upright.CreateFontIndirect(&lf));
  lf.lfEscapement = 2700;
  lf.lfOrientation = 900;
  ASSERT_TRUE(turned.CreateFontIndirect(&lf));
  MemDc a(90, 20), b(20, 90);
  a.dc.SelectObject(&upright);
  b.dc.SelectObject(&turned);
  for (MemDc* m : {&a, &b}) {
    m->dc.SetTextColor(kRed);
    m->dc.SetBkMode(TRANSPARENT);
  }
  a.dc.TextOut(0, 0, "交易 Wg");
  b.dc.TextOut(20, 0, "交易 Wg");
  int red = 0;
  for (int y = 0; y < 90; ++y) {
    for (int x = 0; x < 20; ++x) {
      const COLORREF want = a.Surface().GetPixel(y, 20 - 1 - x);
      ASSERT_EQ(b.Surface().GetPixel(x, y), want) << x << "," << y;
      red += want == kRed;
    }
  }
  EXPECT_GT(red, 30);
}

// A DC measures with the font object selected into it: the answers follow SelectObject, a font
// made after another one was deleted, and the switch to the test font.
TEST(DcTextPixelTest, MeasuresFollowTheSelectedFontObject) {
  win::UseTestFontMetrics(false);
  MemDc m(60, 40);
  auto logFont = [](LONG height) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "Arial");
    return lf;
  };
  auto expectFont = [&](const LOGFONT& lf) -> int {
    const TEXTMETRIC want = win::GetFontMetrics(lf);
    TEXTMETRIC tm{};
    EXPECT_TRUE(m.dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, want.tmHeight);
    EXPECT_EQ(tm.tmAscent, want.tmAscent);
    EXPECT_EQ(tm.tmAveCharWidth, want.tmAveCharWidth);
    EXPECT_EQ(m.dc.GetTextExtent("8,888.5 價"), win::GetTextSize(lf, "8,888.5 價"));
    CRect calc(0, 0, 0, 0);
    m.dc.DrawText("8,888.5", &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc.Width(), win::GetTextSize(lf, "8,888.5").cx);
    return want.tmHeight;
  };
  const LOGFONT small = logFont(-12), large = logFont(-24), middle = logFont(-17);
  auto first = std::make_unique<CFont>();
  ASSERT_TRUE(first->CreateFontIndirect(&small));
  CFont second;
  ASSERT_TRUE(second.CreateFontIndirect(&large));
  m.dc.SelectObject(first.get());
  const int smallHeight = expectFont(small);
  m.dc.SelectObject(&second);
  EXPECT_GT(expectFont(large), smallHeight);
  m.dc.SelectObject(first.get());
  EXPECT_EQ(expectFont(small), smallHeight);

  // The first font goes; the next one made measures as itself.
  m.dc.SelectObject(&second);
  first.reset();
  CFont third;
  ASSERT_TRUE(third.CreateFontIndirect(&middle));
  m.dc.SelectObject(&third);
  const int middleHeight = expectFont(middle);
  EXPECT_GT(middleHeight, smallHeight);
  EXPECT_LT(middleHeight, win::GetFontMetrics(large).tmHeight);

  // A font already measured with the real metrics answers the test font's once switched.
  {
    TestFont testFont;
    TEXTMETRIC tm{};
    ASSERT_TRUE(m.dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, 17);
    EXPECT_EQ(m.dc.GetTextExtent("8,8 價").cx, 4 * 8 + 16);
  }
  win::UseTestFontMetrics(false);
  EXPECT_EQ(expectFont(middle), middleHeight);
}

// DrawText of one line paints what TextOut paints at the same place; a line an ellipsis cuts
// paints its cut text.
TEST(DcTextPixelTest, OneLineDrawTextPaintsAsTextOut) {
  win::UseTestFontMetrics(false);
  LOGFONT lf{};
  lf.lfHeight = -13;
  std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "新細明體");
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  struct Case {
    const char* drawn;  // given to DrawText
    const char* shown;  // given to TextOut
    int width;
    UINT fmt;
  };
  const Case cases[] = {
      {"12,345.67 成交", "12,345.67 成交", 200, DT_SINGLELINE | DT_NOPREFIX},
      {"&Save && quit", "Save & quit", 200, DT_SINGLELINE},
      {"ab\r\ncd", "abcd", 200, DT_SINGLELINE | DT_NOPREFIX},
      {"-0.25", "-0.25", 200, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn);
    MemDc drawn(220, 30), shown(220, 30);
    for (MemDc* m : {&drawn, &shown}) {
      m->dc.SelectObject(&font);
      m->dc.SetTextColor(kRed);
      m->dc.SetBkMode(TRANSPARENT);
    }
    CRect rc(3, 4, 3 + c.width, 28);
    drawn.dc.DrawText(c.drawn, -1, &rc, c.fmt);
    shown.dc.TextOut(3, 4, c.shown);
    int red = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 220; ++x) {
        const COLORREF px = shown.Surface().GetPixel(x, y);
        red += px == kRed;
        ASSERT_EQ(drawn.Surface().GetPixel(x, y), px) << x << "," << y;
      }
    EXPECT_GT(red, 10);
  }
  // Too narrow: the ellipsis cuts the text, and the cut text is what is painted.
  MemDc drawn(220, 30), shown(220, 30);
  for (MemDc* m : {&drawn, &shown}) {
    m->dc.SelectObject(&font);
    m->dc.SetBkMode(TRANSPARENT);
  }
  const int full = drawn.dc.GetTextExtent("12,345.67").cx;
  CRect rc(0, 0, full - 1, 30);
  drawn.dc.DrawText("12,345.67", -1, &rc, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  std::string cut = "12,345.67";
  while (!cut.empty() && shown.dc.GetTextExtent(cut + "...").cx > full - 1) cut.pop_back();
  shown.dc.TextOut(0, 0, cut + "...");
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 220; ++x)
      ASSERT_EQ(drawn.Surface().GetPixel(x, y), shown.Surface().GetPixel(x, y)) << x << "," << y;
}

TEST(DcTextMarlett, TheWindowButtonLettersDrawTheirShapes) {
  // The desktop has no such font: the four letters of the window buttons are drawn as shapes,
  // 9 by 9 in the middle of the rectangle, in the text colour on a transparent background.
  struct Case {
    const char* glyph;
    const char* picture;
  };
  const Case cases[] = {
      {"0",
       "...........\n...........\n...........\n...........\n...........\n...........\n"
       "...........\n...........\n..######...\n..######...\n...........\n"},
      {"r",
       "...........\n.##.....##.\n..##...##..\n...##.##...\n....###....\n....###....\n"
       "...##.##...\n..##...##..\n.##.....##.\n...........\n...........\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.glyph);
    MemDc m(11, 11);
    CFont font;
    font.CreatePointFont(80, "Marlett", &m.dc);
    CFont* old = m.dc.SelectObject(&font);
    m.dc.SetTextColor(kBlack);
    m.dc.SetBkMode(TRANSPARENT);
    CRect rc(0, 0, 11, 11);
    m.dc.DrawText(c.glyph, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    m.dc.SelectObject(old);
    EXPECT_EQ(m.Picture(), c.picture);
  }
}
