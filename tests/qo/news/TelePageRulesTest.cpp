// The tele pages' page codes, the page bytes laid onto the grid, the change list of a notice
// and the scroll bars.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/news/TelePageRules.h"
#include "qo/news/TextGridWnd.h"
#include "support/UiTest.h"

namespace {

std::vector<std::unique_ptr<CTeleGroupNode>> Groups() {
  std::vector<std::unique_ptr<CTeleGroupNode>> groups;
  auto group = std::make_unique<CTeleGroupNode>();
  group->m_strGroupId = "G1";
  auto sub = std::make_unique<CTeleGroupNode>();
  sub->m_symbols = {"0005.HK", "0012.HK"};
  group->m_children.push_back(std::move(sub));
  groups.push_back(std::move(group));
  return groups;
}

TEST(TelePageRulesTest, PageCodesAsTyped) {
  const auto groups = Groups();
  struct Case {
    const char* typed;
    BOOL valid;
    const char* code;  // the normalised code, "" when the form is wrong
  };
  const Case cases[] = {
      {"5", TRUE, "0005.HK"},    {"12.hk", TRUE, "0012.HK"}, {"0012.HK", TRUE, "0012.HK"},
      {"9999", TRUE, "9999.HK"}, {"123", FALSE, "0123.HK"},  {"12.SZ", FALSE, ""},
      {"12345", FALSE, ""},      {"1a", FALSE, ""},          {"12.", FALSE, ""},
  };
  for (const Case& c : cases) {
    std::string code;
    EXPECT_EQ(c.valid, ValidatePageCode(c.typed, kTeleMarketSuffix, groups, &code)) << c.typed;
    EXPECT_EQ(c.code, code) << c.typed;
  }
  EXPECT_TRUE(IsPageNumber(""));
  EXPECT_FALSE(IsPageNumber("-1"));
  EXPECT_FALSE(FindGroupSymbol({}, "0005.HK"));
}

TEST(TelePageRulesTest, ChangeListPairsAndGarbledLists) {
  CParamParser parser("100,80;0,10");
  ASSERT_EQ(2, parser.fnParseParam());
  int offset = 0, length = 0;
  ASSERT_TRUE(parser.fnGetParamPair(0, &offset, &length));
  EXPECT_EQ(100, offset);
  EXPECT_EQ(80, length);
  ASSERT_TRUE(parser.fnGetParamPair(1, &offset, &length));
  EXPECT_EQ(0, offset);
  EXPECT_FALSE(parser.fnGetParamPair(2, &offset, &length));
  for (const char* garbled : {"100", "100,x", "-1,5", "1,2;3", "1,2,3"}) {
    CParamParser bad(garbled);
    EXPECT_EQ(0, bad.fnParseParam()) << garbled;
    EXPECT_EQ(0, bad.fnGetLength()) << garbled;
  }
  EXPECT_EQ(0, CParamParser("").fnParseParam());
}

TEST(TelePageRulesTest, ScrollBarsAndSteps) {
  // A grid of 488 x 300 in a smaller client needs both bars.
  TeleScrollBars bars = ComputeTeleScrollBars(400, 200, 488, 300, 16, 16);
  EXPECT_TRUE(bars.bHorz);
  EXPECT_TRUE(bars.bVert);
  EXPECT_EQ(384, bars.nHorzPage);
  EXPECT_EQ(184, bars.nVertPage);
  // Wide enough but the vertical bar takes the room: a horizontal one too.
  bars = ComputeTeleScrollBars(495, 200, 488, 300, 16, 16);
  EXPECT_TRUE(bars.bHorz);
  EXPECT_TRUE(bars.bVert);
  bars = ComputeTeleScrollBars(600, 400, 488, 300, 16, 16);
  EXPECT_FALSE(bars.bHorz);
  EXPECT_FALSE(bars.bVert);
  EXPECT_EQ(600, bars.nHorzPage);

  struct Step {
    UINT code;
    int pos;
    int want;
  };
  const Step steps[] = {
      {SB_LINEUP, 10, 4},    {SB_LINEUP, 6, 0},      {SB_LINEDOWN, 10, 16},
      {SB_LINEDOWN, 98, 99}, {SB_PAGEUP, 30, 0},     {SB_PAGEDOWN, 30, 80},
      {SB_PAGEDOWN, 60, 99}, {SB_THUMBTRACK, 1, 42}, {SB_THUMBPOSITION, 1, 42},
      {SB_TOP, 50, 0},       {SB_BOTTOM, 5, 99},     {SB_ENDSCROLL, 33, 33},
  };
  for (const Step& s : steps)
    EXPECT_EQ(s.want, TeleScrollPosition(s.code, s.pos, 99, 50, 42)) << s.code << " " << s.pos;
}

class TelePageTextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 600, 400));
    ASSERT_TRUE(m_grid.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_parent, 6504));
    m_grid.SetFontFace("Mono");
    m_grid.SetGridSize(23, 80);
  }
  void TearDown() override { m_parent.DestroyWindow(); }
  CRecordingWnd m_parent{"parent"};
  CTextGridWnd m_grid;
};

TEST_F(TelePageTextTest, AChangeRunsOnIntoTheNextRow) {
  // (100, 80) on 80 columns: 60 bytes into row 1 from column 20, 20 into row 2 from column 0.
  const std::string data = std::string(60, 'a') + std::string(20, 'b');
  PutPageText(&m_grid, 100, data.data(), static_cast<int>(data.size()));
  EXPECT_EQ(std::string(20, ' ') + std::string(60, 'a'), m_grid.GetLine(1)->m_strText);
  EXPECT_EQ(std::string(20, 'b') + std::string(60, ' '), m_grid.GetLine(2)->m_strText);
  EXPECT_EQ(std::string(80, ' '), m_grid.GetLine(0)->m_strText);
  // Past the last row nothing is written; no data and no length change nothing.
  PutPageText(&m_grid, 22 * 80 + 70, data.data(), 80);
  EXPECT_EQ(std::string(70, ' ') + std::string(10, 'a'), m_grid.GetLine(22)->m_strText);
  PutPageText(&m_grid, 0, nullptr, 5);
  PutPageText(&m_grid, 0, data.data(), 0);
  EXPECT_EQ(std::string(80, ' '), m_grid.GetLine(0)->m_strText);
}

}  // namespace
