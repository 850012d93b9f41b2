// What the K-line pane's value column paints where: the title in its strip, group 0's foot rows at
// the bottom of the main area and its later rows (row 5 with row 7's value in brackets) in the
// bottom block, group 1 beside the main chart, and one sub-chart group per further area, drawn
// only while there are areas for all of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/chart/InspectWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

class CColumnFrame : public CTestMainFrameHost {
 public:
  CColorScheme* GetColorTable() const override { return &scheme; }
  mutable CColorScheme scheme;
};

class InspectColumnPaintTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    m_frame = new CColumnFrame;  // deletes itself with its window
    ASSERT_TRUE(m_frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 500)));
    ASSERT_TRUE(m_column.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 400),
                                m_frame, 9096));
    m_column.SetAreas({kMain, kSub});
  }
  void TearDown() override {
    m_column.DestroyWindow();
    if (m_frame) m_frame->DestroyWindow();
    GetFontMgr2()->Term();
    m_resources.Unload();
    UiTest::TearDown();
  }
  // The texts painted and the top of each, as the column draws them.
  std::vector<std::pair<std::string, int>> Painted() {
    win::CDrawRecorder recorder;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&recorder, 160, 400));
    m_column.Draw(&dc);
    std::vector<std::pair<std::string, int>> out;
    for (const win::DrawRecord& r : recorder.Find("TextOut"))
      out.emplace_back(r.text, r.pts.empty() ? -1 : r.pts[0].y);
    return out;
  }
  // The top of the text's first paint; -1 when it is not painted.
  static int TopOf(const std::vector<std::pair<std::string, int>>& painted, const std::string& t) {
    for (const auto& [text, y] : painted)
      if (text == t) return y;
    return -1;
  }

  const CRect kMain = CRect(170, 40, 500, 220);
  const CRect kSub = CRect(170, 222, 500, 320);
  CResourceLibrary m_resources;
  CColumnFrame* m_frame = nullptr;
  CInspectWnd m_column;
};

using Groups = std::vector<std::vector<InspectRow>>;

std::vector<InspectRow> Head() {
  return {{"", "TITLE", 0, ""},   {"Open", "10", 0, ""}, {"High", "11", 0, ""},
          {"Low", "9", 0, ""},    {"Close", "10", 0, ""}, {"Vol", "500", 0, ""},
          {"Amount", "7", 0, ""}, {"", "LOTS", 0, ""}};
}

TEST_F(InspectColumnPaintTest, EachGroupIsPaintedInItsBlock) {
  struct Case {
    const char* name;
    Groups groups;
    std::vector<std::string> sub;  // texts painted in the sub-chart's area
    std::vector<std::string> none; // texts not painted at all
  };
  const std::vector<InspectRow> main = {{"MA5", "10.5", 0, "U"}};
  const std::vector<InspectRow> volume = {{"VOLUME", "", 0, ""}, {"V", "500", 0, ""}};
  const std::vector<Case> cases = {
      {"group 0 alone", {Head()}, {}, {"MA5", "VOLUME"}},
      {"no sub-chart group", {Head(), main}, {}, {"VOLUME"}},
      {"a sub-chart group", {Head(), main, volume}, {"VOLUME", "V", "500"}, {}},
      {"more sub-chart groups than areas", {Head(), main, volume, {{"KD", "", 0, ""}}}, {},
       {"VOLUME", "KD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_column.SetGroups(c.groups);
    const auto painted = Painted();
    const CRect title = m_column.GetTitleRect();
    const CRect area = m_column.GetAreas()[0];
    const CRect sub = m_column.GetAreas()[1];
    const CRect bottom = m_column.GetBottomRect();
    auto inside = [&](const std::string& text, const CRect& rc) {
      const int y = TopOf(painted, text);
      return y >= rc.top && y < rc.bottom;
    };
    EXPECT_TRUE(inside("TITLE", title));
    for (const char* foot : {"Open", "High", "Low", "Close"}) EXPECT_TRUE(inside(foot, area)) << foot;
    // The foot rows stand at the bottom of the area, the first one highest.
    EXPECT_LT(TopOf(painted, "Open"), TopOf(painted, "Close"));
    EXPECT_GT(TopOf(painted, "Open"), area.CenterPoint().y);
    EXPECT_TRUE(inside("500 (LOTS)", bottom));
    EXPECT_TRUE(inside("Amount", bottom));
    EXPECT_EQ(TopOf(painted, "LOTS"), -1) << "row 7 only joins row 5";
    if (c.groups.size() > 1) {
      EXPECT_TRUE(inside("MA5", area));
      EXPECT_LT(TopOf(painted, "MA5"), area.CenterPoint().y) << "from the top down";
    }
    for (const std::string& text : c.sub) EXPECT_TRUE(inside(text, sub)) << text;
    for (const std::string& text : c.none) EXPECT_EQ(TopOf(painted, text), -1) << text;
  }
}

// Without the main chart the first area is the first sub-chart's.
TEST_F(InspectColumnPaintTest, WithoutTheMainChartTheSubChartsTakeTheFirstArea) {
  m_column.SetMainShown(FALSE);
  m_column.SetGroups({Head(), {{"MA5", "10.5", 0, ""}}, {{"VOLUME", "", 0, ""}}});
  const auto painted = Painted();
  const CRect first = m_column.GetAreas()[0];
  const int y = TopOf(painted, "VOLUME");
  EXPECT_TRUE(y >= first.top && y < first.bottom) << y;
  EXPECT_EQ(TopOf(painted, "MA5"), -1);
  EXPECT_EQ(TopOf(painted, "Open"), -1);
}

}  // namespace
