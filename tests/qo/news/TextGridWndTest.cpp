// The tele pages' character grid: its size from the font, what the cell operations change and
// refuse, and what it draws (test font: a face at the default height is 12 high, 6 wide).
#include <gtest/gtest.h>

#include <string>

#include "qo/news/TextGridWnd.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

class TextGridWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 600, 400));
    ASSERT_TRUE(m_grid.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_parent, 6504));
    m_grid.SetFontFace("Mono");
    m_grid.SetGridSize(3, 10);
  }
  void TearDown() override {
    if (m_parent.GetSafeHwnd()) m_parent.DestroyWindow();
  }
  std::string Text(int row) const { return m_grid.GetLine(row)->m_strText; }

  CRecordingWnd m_parent{"parent"};
  CTextGridWnd m_grid;
};

TEST_F(TextGridWndTest, SizesItselfToTheGridOfTheFont) {
  ASSERT_NE(nullptr, m_grid.GetGridFont());
  EXPECT_EQ(6, m_grid.GetCharWidth());
  EXPECT_EQ(12, m_grid.GetLineHeight());
  CRect rc;
  m_grid.GetClientRect(&rc);
  EXPECT_EQ(60, rc.Width());
  EXPECT_EQ(36, rc.Height());
  EXPECT_FALSE(m_grid.GetStyle() & (WS_BORDER | WS_TABSTOP));
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(std::string(10, ' '), Text(r));
    EXPECT_EQ(CTextGridLine::kDefaultRuleColor, m_grid.GetLine(r)->m_nRuleColor);
  }
  // A grid without a window takes neither font nor size; without rows no lines.
  CTextGridWnd bare;
  bare.SetFontFace("Mono");
  bare.SetGridSize(3, 10);
  EXPECT_EQ(nullptr, bare.GetGridFont());
  EXPECT_EQ(0, bare.GetRows());
  EXPECT_FALSE(bare.ResetLines());
}

TEST_F(TextGridWndTest, CellOperationsClipAtTheLineAndRefuseOutsideCells) {
  EXPECT_TRUE(m_grid.PutText(0, 7, "ABCDEF", FALSE));
  EXPECT_EQ("       ABC", Text(0));
  EXPECT_TRUE(m_grid.PutColorText(1, 2, "xyz", 28, 31));
  EXPECT_TRUE(m_grid.PutColorText(1, 2, "XYZ", 29, 33));  // same run: reused
  const CTextGridLine* line = m_grid.GetLine(1);
  ASSERT_EQ(1u, line->m_runs.size());
  EXPECT_EQ(29, line->m_runs[0].m_nTextColor);
  EXPECT_EQ(33, line->m_runs[0].m_nBackColor);
  EXPECT_EQ("  XYZ     ", Text(1));
  EXPECT_TRUE(m_grid.PutColorText(1, 8, "long", 28, 20));  // clipped to 2: a run of 2
  ASSERT_EQ(2u, line->m_runs.size());
  EXPECT_EQ(2, line->m_runs[1].m_nLength);

  EXPECT_TRUE(m_grid.ClearRange(1, 2, 3));
  EXPECT_EQ("        lo", Text(1));
  ASSERT_EQ(1u, line->m_runs.size());
  EXPECT_EQ(8, line->m_runs[0].m_nStart);
  EXPECT_TRUE(m_grid.ClearLine(1));
  EXPECT_EQ(std::string(10, ' '), Text(1));
  EXPECT_TRUE(line->m_runs.empty());

  EXPECT_TRUE(m_grid.SetLineStyle(2, 73, 2));
  EXPECT_EQ(2, m_grid.GetLine(2)->m_nRuleHeight);

  const std::string before = Text(0);
  EXPECT_FALSE(m_grid.PutText(3, 0, "A", FALSE));
  EXPECT_FALSE(m_grid.PutText(0, 10, "A", FALSE));
  EXPECT_FALSE(m_grid.PutText(-1, 0, "A", FALSE));
  EXPECT_FALSE(m_grid.PutColorText(0, -1, "A", 21, 20));
  EXPECT_FALSE(m_grid.SetLineStyle(3, 70, 1));
  EXPECT_FALSE(m_grid.ClearLine(5));
  EXPECT_FALSE(m_grid.ClearRange(0, 10, 1));
  EXPECT_EQ(before, Text(0));
}

TEST_F(TextGridWndTest, DrawsWholeLinesRunsAndRulesOneLineHeightApart) {
  m_grid.PutText(0, 0, "HELLO", FALSE);
  m_grid.PutColorText(1, 4, "RUN", 28, 31);
  m_grid.SetLineStyle(2, 70, 2);
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 100, 60));
  constexpr COLORREF kWhite = RGB(255, 255, 255);
  dc.FillSolidRect(CRect(0, 0, 100, 60), kWhite);
  dc.SelectObject(m_grid.GetGridFont());  // as its paint does
  m_grid.DrawLines(&dc);
  const auto texts = rec.Find("TextOut");
  ASSERT_EQ(2u, texts.size()) << rec.Dump();
  EXPECT_EQ("HELLO     ", texts[0].text);
  EXPECT_EQ("RUN", texts[1].text);
  ASSERT_EQ(1u, rec.Find("Draw3dRect").size()) << rec.Dump();
  EXPECT_EQ(CPoint(0, 0), dc.GetViewportOrg());
  // Without a frame every slot reads black: line 0 is painted across the grid, line 1 only
  // from its run's column (4 x 6), line 2 is a rule of 2 pixels half a line down.
  const win::CSurface& px = rec.Surface();
  EXPECT_NE(kWhite, px.GetPixel(0, 5));
  EXPECT_NE(kWhite, px.GetPixel(59, 5));
  EXPECT_EQ(kWhite, px.GetPixel(60, 5));
  EXPECT_EQ(kWhite, px.GetPixel(23, 17));
  EXPECT_NE(kWhite, px.GetPixel(24, 17));
  EXPECT_EQ(kWhite, px.GetPixel(42, 17));
  EXPECT_EQ(kWhite, px.GetPixel(10, 29));
  EXPECT_NE(kWhite, px.GetPixel(10, 30));
  EXPECT_NE(kWhite, px.GetPixel(10, 31));
  EXPECT_EQ(kWhite, px.GetPixel(10, 32));
}

}  // namespace
