// The report summary panel's placement of its three columns, what a narrow panel gives up, and
// its colours; measured with the test font (a 20-pixel font: ASCII 10 wide, "國" 20).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/quote/ReportSummaryPanel.h"
#include "support/TestStringLibrary.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Gdi.h"

namespace {

constexpr UINT kFirstCaption = 50020;

std::map<UINT, std::string> Captions() {
  std::map<UINT, std::string> texts;
  for (UINT i = 0; i < 8; ++i) texts[kFirstCaption + i] = "AB";
  return texts;
}

class ReportSummaryPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LOGFONT lf{};
    lf.lfHeight = -20;
    ASSERT_TRUE(m_captionFont.CreateFontIndirect(&lf));
    ASSERT_TRUE(m_valueFont.CreateFontIndirect(&lf));
    ASSERT_TRUE(m_dc.CreateRecordingDC(&m_rec, 700, 220));
    m_panel.SetLayout(3, 8, 1);
  }

  void Fill(const COLORREF* pColors = nullptr) {
    const std::vector<std::string> values(8, "1234");
    ASSERT_TRUE(m_panel.SetValues(values.data(), pColors));
  }

  // The texts drawn (measuring calls left out), in order.
  std::vector<win::DrawRecord> Drawn() const {
    std::vector<win::DrawRecord> out;
    for (const win::DrawRecord& r : m_rec.Find("DrawText"))
      if (!(r.flags & DT_CALCRECT)) out.push_back(r);
    return out;
  }
  std::vector<win::DrawRecord> Drawn(const std::string& text) const {
    std::vector<win::DrawRecord> out;
    for (const win::DrawRecord& r : Drawn())
      if (r.text == text) out.push_back(r);
    return out;
  }

  void Draw(int right, int nValueFlag = 1) {
    m_rec.Clear();
    m_panel.Draw(CRect(0, 0, right, 200), &m_dc, &m_captionFont, &m_valueFont, kFirstCaption,
                 nValueFlag);
  }

  CTestStringLibrary m_strings{Captions()};
  CFont m_captionFont;
  CFont m_valueFont;
  win::CDrawRecorder m_rec;
  CDC m_dc;
  CReportSummaryPanel m_panel;
};

TEST_F(ReportSummaryPanelTest, ColumnsInAWidePanel) {
  ASSERT_TRUE(m_strings.Loaded());
  Fill();
  Draw(600);
  const auto captions = Drawn("AB");
  ASSERT_EQ(8u, captions.size()) << m_rec.Dump();
  // Column 1 rows 30 apart, column 2 rows 20 apart, column 3 one pixel below column 1.
  const int tops[8] = {0, 30, 60, 41, 61, 1, 31, 61};
  const int lefts[8] = {0, 0, 0, 200, 200, 400, 400, 400};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(tops[i], captions[static_cast<size_t>(i)].rc.top) << i;
    EXPECT_EQ(lefts[i], captions[static_cast<size_t>(i)].rc.left) << i;
    EXPECT_EQ(20, captions[static_cast<size_t>(i)].rc.Height()) << i;
  }
  // Values follow their column's widest caption and a wide character.
  const auto values = Drawn("1234");
  ASSERT_EQ(8u, values.size());
  EXPECT_EQ(CRect(40, 0, 90, 20), values[0].rc);
  EXPECT_EQ(CRect(240, 41, 290, 61), values[3].rc);
  EXPECT_EQ(CRect(440, 1, 480, 21), values[5].rc);
  EXPECT_EQ(110, m_panel.GetColumnOffset(2));
  EXPECT_EQ(110, m_panel.GetColumnOffset(3));
  // A colon after every caption; without colours everything is blue.
  EXPECT_EQ(8u, Drawn(":").size());
  for (const win::DrawRecord& r : Drawn())
    EXPECT_EQ(CReportSummaryPanel::kDefaultColor, r.colour) << r.ToString();
}

TEST_F(ReportSummaryPanelTest, ANarrowPanelPullsColumnsLeftButNotOverValues) {
  Fill();
  Draw(200);
  const auto captions = Drawn("AB");
  // Column 3 has no room left: only columns 1 and 2 show.
  ASSERT_EQ(5u, captions.size()) << m_rec.Dump();
  const auto values = Drawn("1234");
  ASSERT_EQ(5u, values.size());
  EXPECT_EQ(90, captions[3].rc.left);
  EXPECT_GE(captions[3].rc.left, values[0].rc.right);
  EXPECT_EQ(CRect(130, 41, 180, 61), values[3].rc);
  EXPECT_EQ(0, m_panel.GetColumnOffset(2));

  // With room for one or two characters a caption is a dot, right-aligned.
  Draw(215);
  const auto dots = Drawn(".");
  ASSERT_EQ(3u, dots.size()) << m_rec.Dump();
  for (const win::DrawRecord& r : dots) {
    EXPECT_EQ(180, r.rc.left);
    EXPECT_EQ(215, r.rc.right);
    EXPECT_TRUE(r.flags & DT_RIGHT);
  }
  EXPECT_EQ(5u, Drawn("AB").size());
}

TEST_F(ReportSummaryPanelTest, ColoursAndTheAlertValue) {
  COLORREF colors[8];
  for (int i = 0; i < 8; ++i) colors[i] = RGB(i, 10, 20);
  Fill(colors);
  Draw(600, 0);
  const auto values = Drawn("1234");
  ASSERT_EQ(8u, values.size());
  for (int i = 0; i < 8; ++i) {
    const COLORREF want = i == 5 ? CReportSummaryPanel::kAlertValueColor : colors[i];
    EXPECT_EQ(want, values[static_cast<size_t>(i)].colour) << i;
    EXPECT_EQ(colors[i], Drawn("AB")[static_cast<size_t>(i)].colour) << i;
  }
  Draw(600, 1);
  EXPECT_EQ(colors[5], Drawn("1234")[5].colour);
  // The DC gets back its font and colour.
  EXPECT_NE(&m_valueFont, m_dc.GetCurrentFont());
}

TEST_F(ReportSummaryPanelTest, AnEmptyPanelDrawsCaptionsOnly) {
  EXPECT_TRUE(m_panel.IsEmpty());
  ASSERT_TRUE(m_panel.SetValues(nullptr, nullptr));
  EXPECT_TRUE(m_panel.IsEmpty());
  Draw(600);
  EXPECT_EQ(8u, Drawn("AB").size()) << m_rec.Dump();
  EXPECT_TRUE(Drawn("1234").empty());
  EXPECT_EQ(8u, Drawn(":").size());
}

}  // namespace
