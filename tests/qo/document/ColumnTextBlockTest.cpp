// The column text block: list refills, column widths and spare width, shortened texts, and what
// a drawing paints (recorded).

#include "qo/document/ColumnTextBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

// Test-font fonts: every narrow character is `width` wide, a wide one twice that.
void MakeFont(CFont& font, int height, int width) {
  font.CreateFont(height, width, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
}

class ColumnTextBlockTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    MakeFont(base, 12, 6);  // "國" 12 wide, "0" 6 wide
    MakeFont(narrow, 12, 6);
    MakeFont(broad, 12, 10);
    block.SetBaseFonts(&base, &base);
  }
  std::vector<win::DrawRecord> PaintedTexts(const CRect& rc, BOOL* pDrawn = nullptr) {
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 400, 400));
    const BOOL drawn = block.Draw(&dc, rc);
    if (pDrawn) *pDrawn = drawn;
    std::vector<win::DrawRecord> painted;
    for (const win::DrawRecord& r : rec.Find("DrawText"))
      if (!(r.flags & DT_CALCRECT)) painted.push_back(r);
    return painted;
  }

  CFont base, narrow, broad;
  CColumnTextBlock block;
};

TEST_F(ColumnTextBlockTest, ListsRefillWithDefaultsForMissingEntries) {
  block.SetSize(2, 2);
  const std::vector<COLORREF> colours = {RGB(1, 2, 3)};
  block.SetColors(&colours, FALSE);
  EXPECT_EQ(block.GetColors(), (std::vector<COLORREF>{RGB(1, 2, 3), 0xFF0000, 0xFF0000, 0xFF0000}));
  block.SetFormats(nullptr, FALSE);
  EXPECT_EQ(block.GetFormats(), (std::vector<UINT>(4, 1)));
  const std::vector<CFont*> fonts = {&narrow, &broad, &narrow, &broad, &broad};
  block.SetFonts(&fonts, TRUE);
  EXPECT_EQ(block.GetFonts(), (std::vector<CFont*>{&narrow, &broad, &narrow, &broad}));
  block.SetFonts(nullptr, FALSE);
  EXPECT_EQ(block.GetFonts(), (std::vector<CFont*>(4, &base)));
  block.SetTexts({"a", "b"});
  EXPECT_EQ(block.GetTexts(), (std::vector<std::string>{"a", "b", "", ""}));
  block.SetTexts({});
  EXPECT_TRUE(block.GetTexts().empty());
  block.SetSize(0, 3);
  block.SetColors(&colours, FALSE);
  EXPECT_TRUE(block.GetColors().empty());
}

TEST_F(ColumnTextBlockTest, ColumnsTakeTheirLongestTextAndShareTheSpareWidth) {
  // Widest texts of 30 and 50 pixels, a wide character of 12, 200 pixels to fill.
  block.SetSize(2, 2);
  const std::vector<CFont*> fonts = {&narrow, &broad};
  block.SetFonts(&fonts, TRUE);
  block.SetColors(nullptr, FALSE);
  block.SetFormats(nullptr, FALSE);
  block.SetTexts({"ab", "abcde", "abcde", "x"});
  EXPECT_EQ(block.GetTotalWidth(), -1);
  BOOL drawn = FALSE;
  PaintedTexts(CRect(10, 20, 210, 120), &drawn);
  EXPECT_TRUE(drawn);
  ASSERT_EQ(block.GetColumnBoxes().size(), 2u);
  EXPECT_EQ(block.GetTextBoxes()[0].Width(), 30);
  EXPECT_EQ(block.GetTextBoxes()[1].Width(), 50);
  EXPECT_EQ(block.GetColumnBoxes()[0].Width(), 42);
  EXPECT_EQ(block.GetColumnBoxes()[1].Width(), 62);
  EXPECT_EQ(block.GetTotalWidth(), 104);
  // 96 spare pixels, 48 for each column; rows are the text height plus 4.
  EXPECT_EQ(block.GetCellBoxes()[0], CRect(10, 20, 100, 36));
  EXPECT_EQ(block.GetCellBoxes()[1], CRect(100, 20, 210, 36));

  ASSERT_TRUE(block.LayoutEvenly(CRect(0, 0, 101, 50)));
  EXPECT_EQ(block.GetCellBoxes()[0], CRect(0, 0, 50, 16));
  EXPECT_EQ(block.GetCellBoxes()[1], CRect(50, 0, 100, 16));
  EXPECT_FALSE(block.LayoutEvenly(CRect(0, 0, 0, 50)));
}

TEST_F(ColumnTextBlockTest, TooNarrowCellsShortenTheirTexts) {
  // w: text width, d: "0", c: the wide character, a: the cell.
  struct Case {
    const char* text;
    int w, d, c, a;
    const char* shown;
  } cases[] = {
      {"123", 18, 6, 12, 19, "123"},  // wider than 3c/2
      {"123", 18, 6, 12, 18, ".."},   // exactly 3c/2
      {"123", 18, 6, 12, 14, ".."},   // between c and 3c/2
      {"123", 18, 6, 12, 12, "."},    // at most c
      {"123", 18, 8, 4, 7, ""},       // at most c and narrower than "0"
      {"123", 25, 20, 4, 10, ""},     // above 3c/2 but narrower than "0"
      {"7", 6, 6, 12, 7, "7"},        // one digit in a wider cell
      {"7", 6, 6, 12, 6, "."},        // a cell exactly as wide as "0"
      {"7", 6, 6, 12, 3, "."},        // half of "0"
      {"7", 6, 6, 12, 2, ""},        {"", 0, 6, 12, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CColumnTextBlock::ShortenText(c.text, c.w, c.d, c.c, c.a), c.shown)
        << c.text << " in " << c.a;
}

TEST_F(ColumnTextBlockTest, PaintsCellsColumnByColumnAboveTheBottomEdge) {
  // Three rows of 16 pixels: the third would reach the bottom at 48 and is left out.
  block.SetSize(3, 2);
  block.SetFonts(nullptr, FALSE);
  const std::vector<COLORREF> colours = {RGB(9, 9, 9), RGB(8, 8, 8)};
  block.SetColors(&colours, FALSE);
  const std::vector<UINT> formats = {DT_LEFT, DT_RIGHT};
  block.SetFormats(&formats, TRUE);
  block.SetTexts({"aa", "bb", "cc", "dd", "ee", "ff"});
  const std::vector<win::DrawRecord> painted = PaintedTexts(CRect(0, 0, 200, 48));
  ASSERT_EQ(painted.size(), 4u);
  const char* texts[] = {"aa", "bb", "dd", "ee"};
  const COLORREF shownIn[] = {RGB(9, 9, 9), RGB(8, 8, 8), 0xFF0000, 0xFF0000};
  for (size_t i = 0; i < painted.size(); ++i) {
    EXPECT_EQ(painted[i].text, texts[i]);
    EXPECT_EQ(painted[i].colour, shownIn[i]) << i;
    EXPECT_EQ(painted[i].rc.Height(), 16);
    EXPECT_EQ(painted[i].flags, (i < 2 ? DT_LEFT : DT_RIGHT) | 0x8024u) << i;
  }
  EXPECT_EQ(painted[1].rc.top, 16);
  EXPECT_EQ(painted[2].rc.left, painted[0].rc.right);
}

TEST_F(ColumnTextBlockTest, DrawsNothingWithoutTextsOrRoom) {
  block.SetSize(1, 1);
  block.SetFonts(nullptr, FALSE);
  block.SetColors(nullptr, FALSE);
  block.SetFormats(nullptr, FALSE);
  BOOL drawn = TRUE;
  EXPECT_TRUE(PaintedTexts(CRect(0, 0, 100, 100), &drawn).empty());
  EXPECT_FALSE(drawn);
  block.SetTexts({"a"});
  EXPECT_TRUE(PaintedTexts(CRect(0, 0, 0, 100), &drawn).empty());
  EXPECT_FALSE(drawn);
  EXPECT_FALSE(block.Draw(nullptr, CRect(0, 0, 100, 100)));
  // Only empty texts: no column has a width, so nothing is laid out.
  block.SetTexts({""});
  EXPECT_TRUE(PaintedTexts(CRect(0, 0, 100, 100), &drawn).empty());
  EXPECT_FALSE(drawn);
  // Laid out, but without fonts for its cells nothing is painted, and Draw says so.
  block.SetTexts({"a"});
  block.SetFonts(nullptr, FALSE);
  EXPECT_EQ(PaintedTexts(CRect(0, 0, 100, 100), &drawn).size(), 1u);
  EXPECT_TRUE(drawn);
  block.SetSize(0, 1);
  block.SetFonts(nullptr, FALSE);
  block.SetSize(1, 1);
  EXPECT_TRUE(PaintedTexts(CRect(0, 0, 100, 100), &drawn).empty());
  EXPECT_EQ(block.GetCellBoxes().size(), 1u);
  EXPECT_FALSE(drawn);
}

}  // namespace
