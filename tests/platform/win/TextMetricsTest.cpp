// The metrics source: the fixed test font's rule and the real fonts behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DcTestUtil.h"
#include "win/FontEnum.h"
#include "win/TextMetrics.h"

using namespace qo_test;

namespace {
// A font request with just its size set; the zeroed rest includes an empty face name and no
// weight.
LOGFONT Font(LONG height, LONG width = 0) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  return lf;
}
}  // namespace

TEST(TextMetricsTest, TestFontRule) {
  TestFont tf;
  // The requested size and what the fixed font must answer. Ascent and descent add up to the cell
  // in each row. The narrow width is half the cell rounded down, but at least 1: 15 gives 7 and 1
  // gives 1. A width in the request replaces it, so 16 with width 5 gives 5 and not 8. Height 0
  // stands for 12, and the sign makes no difference.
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
    // Wide characters take two narrow ones, so the widest advance is twice the average.
    EXPECT_EQ(tm.tmMaxCharWidth, 2 * c.narrow);
    EXPECT_EQ(win::GetCharAdvance(lf, U'a'), c.narrow);
    EXPECT_EQ(win::GetCharAdvance(lf, U'中'), 2 * c.narrow);
  }
  const LOGFONT lf = Font(-12);
  // Two narrow letters and five wide characters: 12 + 60 = 72. The full-width comma and the
  // full-width x count as wide, as does the Korean syllable.
  EXPECT_EQ(win::GetTextSize(lf, "AB中文，ｘ한"), CSize(6 * 2 + 12 * 5, 12));
  // Text without characters has no width but keeps the line height.
  EXPECT_EQ(win::GetTextSize(lf, ""), CSize(0, 12));
  // Bold and another face keep the sizes.
  LOGFONT bold = lf;
  bold.lfWeight = FW_BOLD;
  std::snprintf(bold.lfFaceName, LF_FACESIZE, "%s", "標楷體");
  EXPECT_EQ(win::GetTextSize(bold, "ab中"), win::GetTextSize(lf, "ab中"));
}

TEST(TextMetricsTest, Utf8DecodingReplacesBrokenBytes) {
  EXPECT_EQ(win::DecodeUtf8("a中€"), std::u32string(U"a中€"));
  // Each broken byte gives a replacement of its own: two for a cut character, three for an encoded
  // surrogate.
  EXPECT_EQ(win::DecodeUtf8("\xE4\xB8"), std::u32string(U"\uFFFD\uFFFD"));            // cut short
  EXPECT_EQ(win::DecodeUtf8("\xC0\xAF"), std::u32string(U"\uFFFD\uFFFD"));            // overlong
  EXPECT_EQ(win::DecodeUtf8("\xED\xA0\x80"), std::u32string(U"\uFFFD\uFFFD\uFFFD"));  // surrogate
  EXPECT_EQ(win::EncodeUtf8(U"a中😀"), "a中😀");
  // The fixed font makes the width below exact: 6 for the letter and 6 for the replacement.
  TestFont tf;
  // A broken byte is measured as one narrow replacement character.
  EXPECT_EQ(win::GetTextSize(Font(-12), "a\xFF").cx, 12);
}

TEST(TextMetricsTest, RealFontsFollowTheRequestedHeight) {
  // Turns the fixed rule off before anything is measured. What follows compares sizes or allows a
  // range, because the exact numbers depend on the installed fonts.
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
  // The named face is proportional between the two kinds, so an ideograph is wider than a thin
  // letter, and two ideographs measure exactly twice one.
  EXPECT_GT(win::GetCharAdvance(cjk, U'中'), win::GetCharAdvance(cjk, U'i'));
  EXPECT_EQ(win::GetTextSize(cjk, "中中").cx, 2 * win::GetCharAdvance(cjk, U'中'));
}

// The screen's families: the installed CJK face among them, once, as an outline face under its
// full name; a named family enumerates that family alone; a callback's 0 stops the enumeration.
TEST(TextMetricsTest, FontFamiliesOfTheScreen) {
  win::EnsureUiApp();
  // What one enumeration reported. Names and types grow together, so an index found in one is
  // valid in the other. The -1 never equals the call count, which lets the enumeration run to its
  // end.
  struct Seen {
    std::vector<std::string> names;
    std::vector<DWORD> types;
    int calls = 0;
    int stopAfter = -1;
  };
  // Captures nothing, as it must convert to a plain function pointer; its state comes in through
  // param instead.
  const FONTENUMPROC collect = [](const LOGFONT* lf, const TEXTMETRIC* tm, DWORD type,
                                  LPARAM param) {
    auto* seen = reinterpret_cast<Seen*>(param);
    // The LOGFONT handed to the callback is the first member of the larger structure, which is
    // what makes this cast possible.
    const auto* full = reinterpret_cast<const ENUMLOGFONTEX*>(lf);
    EXPECT_STREQ(full->elfFullName, lf->lfFaceName);
    EXPECT_GT(tm->tmHeight, 0);
    seen->names.emplace_back(full->elfFullName);
    seen->types.push_back(type);
    return ++seen->calls == seen->stopAfter ? 0 : 1;
  };
  LOGFONT all{};
  all.lfCharSet = DEFAULT_CHARSET;
  Seen every;
  // The result is the callback's last return value: 1 after a full run, 0 when it stopped.
  EXPECT_EQ(EnumFontFamiliesEx(nullptr, &all, collect, reinterpret_cast<LPARAM>(&every), 0), 1);
  const auto cjk = std::find(every.names.begin(), every.names.end(), "Noto Sans CJK TC");
  ASSERT_NE(cjk, every.names.end());
  EXPECT_EQ(std::count(every.names.begin(), every.names.end(), "Noto Sans CJK TC"), 1);
  EXPECT_TRUE(every.types[static_cast<size_t>(cjk - every.names.begin())] & TRUETYPE_FONTTYPE);

  LOGFONT named = all;
  // Asked for in lower case and reported in its own spelling.
  std::snprintf(named.lfFaceName, LF_FACESIZE, "%s", "noto sans cjk tc");
  Seen one;
  EnumFontFamiliesEx(nullptr, &named, collect, reinterpret_cast<LPARAM>(&one), 0);
  EXPECT_EQ(one.names, std::vector<std::string>{"Noto Sans CJK TC"});

  std::snprintf(named.lfFaceName, LF_FACESIZE, "%s", "No Such Family");
  Seen none;
  // With no match the callback is never called and the result is 0.
  EXPECT_EQ(EnumFontFamiliesEx(nullptr, &named, collect, reinterpret_cast<LPARAM>(&none), 0), 0);
  EXPECT_TRUE(none.names.empty());

  // With a single family, one call would not prove that the enumeration was stopped.
  ASSERT_GE(every.names.size(), 2u);
  Seen stopped;
  stopped.stopAfter = 1;
  EXPECT_EQ(EnumFontFamiliesEx(nullptr, &all, collect, reinterpret_cast<LPARAM>(&stopped), 0), 0);
  EXPECT_EQ(stopped.calls, 1);
}
