// The metrics source: the fixed test font's rule and the real fonts behind it.

#include <gtest/gtest.h>

#include "DcTestUtil.h"
#include "win/TextMetrics.h"

using namespace qo_test;

namespace {
LOGFONT Font(LONG height, LONG width = 0) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  return lf;
}
}  // namespace

TEST(TextMetricsTest, TestFontRule) {
  TestFont tf;
  struct Case {
    LONG height, width;
    int cell, ascent, descent, narrow;
  };
  const Case cases[] = {
      {-12, 0, 12, 9, 3, 6},  {12, 0, 12, 9, 3, 6}, {0, 0, 12, 9, 3, 6},
      {-15, 0, 15, 12, 3, 7}, {1, 0, 1, 1, 0, 1},   {-16, 5, 16, 12, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const LOGFONT lf = Font(c.height, c.width);
    const TEXTMETRIC tm = win::GetFontMetrics(lf);
    EXPECT_EQ(tm.tmHeight, c.cell);
    EXPECT_EQ(tm.tmAscent, c.ascent);
    EXPECT_EQ(tm.tmDescent, c.descent);
    EXPECT_EQ(tm.tmAveCharWidth, c.narrow);
    EXPECT_EQ(tm.tmMaxCharWidth, 2 * c.narrow);
    EXPECT_EQ(win::GetCharAdvance(lf, U'a'), c.narrow);
    EXPECT_EQ(win::GetCharAdvance(lf, U'中'), 2 * c.narrow);
  }
  const LOGFONT lf = Font(-12);
  EXPECT_EQ(win::GetTextSize(lf, "AB中文，ｘ한"), CSize(6 * 2 + 12 * 5, 12));
  EXPECT_EQ(win::GetTextSize(lf, ""), CSize(0, 12));
  // Bold and another face keep the sizes.
  LOGFONT bold = lf;
  bold.lfWeight = FW_BOLD;
  std::snprintf(bold.lfFaceName, LF_FACESIZE, "%s", "標楷體");
  EXPECT_EQ(win::GetTextSize(bold, "ab中"), win::GetTextSize(lf, "ab中"));
}

TEST(TextMetricsTest, Utf8DecodingReplacesBrokenBytes) {
  EXPECT_EQ(win::DecodeUtf8("a中€"), std::u32string(U"a中€"));
  EXPECT_EQ(win::DecodeUtf8("\xE4\xB8"), std::u32string(U"\uFFFD\uFFFD"));            // cut short
  EXPECT_EQ(win::DecodeUtf8("\xC0\xAF"), std::u32string(U"\uFFFD\uFFFD"));            // overlong
  EXPECT_EQ(win::DecodeUtf8("\xED\xA0\x80"), std::u32string(U"\uFFFD\uFFFD\uFFFD"));  // surrogate
  EXPECT_EQ(win::EncodeUtf8(U"a中😀"), "a中😀");
  TestFont tf;
  // A broken byte is measured as one narrow replacement character.
  EXPECT_EQ(win::GetTextSize(Font(-12), "a\xFF").cx, 12);
}

TEST(TextMetricsTest, RealFontsFollowTheRequestedHeight) {
  win::UseTestFontMetrics(false);
  win::EnsureUiApp();
  const TEXTMETRIC small = win::GetFontMetrics(Font(-12));
  const TEXTMETRIC large = win::GetFontMetrics(Font(-24));
  EXPECT_GT(small.tmHeight, 0);
  EXPECT_GT(large.tmHeight, small.tmHeight);
  EXPECT_GE(small.tmHeight, 12);  // the character height plus internal leading
  // A positive height is the cell height.
  const TEXTMETRIC cell = win::GetFontMetrics(Font(20));
  EXPECT_LE(cell.tmHeight, 21);
  EXPECT_GE(cell.tmHeight, 17);
  LOGFONT cjk = Font(-16);
  std::snprintf(cjk.lfFaceName, LF_FACESIZE, "%s", "新細明體");
  EXPECT_GT(win::GetCharAdvance(cjk, U'中'), win::GetCharAdvance(cjk, U'i'));
  EXPECT_EQ(win::GetTextSize(cjk, "中中").cx, 2 * win::GetCharAdvance(cjk, U'中'));
}
