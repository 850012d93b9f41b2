#include "qo/tick/TickSubchartTabs.h"

#include <gtest/gtest.h>

#include <vector>

#include "TickTestPane.h"
#include "qo/tick/TickChildNames.h"
#include "win/Module.h"

namespace {

// A pane that offers a list of sub-charts and records what it is told to show.
class COfferingPane : public tick_test::CTestTickPane {
 public:
  int GetAllowedClassCount() const override { return static_cast<int>(m_offered.size()); }
  int GetAllowedClass(int nIndex) const override {
    return nIndex >= 0 && nIndex < GetAllowedClassCount() ? m_offered[nIndex] : nIndex;
  }
  void ShowTabChild(int nClassIndex) override { m_shown.push_back(nClassIndex); }
  int GetDefaultSubchart(int nPageType) const override {
    return !m_offered.empty() && m_offered[0] != 0 ? m_offered[0] : nPageType == 1 ? 1 : 3;
  }
  std::vector<int> m_offered;
  std::vector<int> m_shown;
};

class TickSubchartTabsTest : public tick_test::TickPaneTest<COfferingPane> {
 protected:
  void SetUp() override {
    tick_test::TickPaneTest<COfferingPane>::SetUp();
    ASSERT_TRUE(m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 280, 400, 300), &m_pane, 9115));
  }
  void TearDown() override {
    if (m_tabs.GetSafeHwnd()) m_tabs.DestroyWindow();
    tick_test::TickPaneTest<COfferingPane>::TearDown();
  }
  CTickSubchartTabs m_tabs;
};

TEST_F(TickSubchartTabsTest, TabsFollowTheOfferedSubchartsAndTheSetting) {
  m_pane.m_offered = {3, 4, 30};
  m_pane.m_settings.SetSubchart(4);
  ASSERT_TRUE(m_tabs.Refresh());
  ASSERT_EQ(m_tabs.GetTabCount(), 3);
  EXPECT_EQ(m_tabs.GetTabText(2), win::LoadStringText(tick_child::NameId(30)));
  EXPECT_EQ(m_tabs.GetCurSel(), 1);
  EXPECT_EQ(m_tabs.GetCurrent(), 4);
  EXPECT_TRUE(m_tabs.HasTabs());
  EXPECT_EQ(m_pane.m_shown, (std::vector<int>{4})) << "the pane shows the setting's sub-chart";

  // The same sub-chart again: the pane is not told twice.
  m_pane.m_shown.clear();
  ASSERT_TRUE(m_tabs.Refresh());
  EXPECT_TRUE(m_pane.m_shown.empty());

  // A setting the pane does not offer: the default is shown and selected, the setting stays.
  m_pane.m_settings.SetSubchart(9);
  ASSERT_TRUE(m_tabs.Refresh());
  EXPECT_EQ(m_pane.m_shown, (std::vector<int>{3}));
  EXPECT_EQ(m_tabs.GetCurSel(), 0);
  EXPECT_EQ(m_tabs.GetCurrent(), 3);
  EXPECT_EQ(m_pane.m_settings.GetSubchart(), 9);

  // Selecting without telling the pane.
  m_pane.m_shown.clear();
  m_pane.m_settings.SetSubchart(30);
  EXPECT_TRUE(m_tabs.SelectCurrent());
  EXPECT_EQ(m_tabs.GetCurSel(), 2);
  EXPECT_EQ(m_tabs.GetCurrent(), 30);
  EXPECT_TRUE(m_pane.m_shown.empty());

  // Without settings nothing happens and the count is the one of no pane.
  m_pane.m_bHasSettings = FALSE;
  EXPECT_FALSE(m_tabs.Refresh());
  EXPECT_FALSE(m_tabs.SelectCurrent());
  EXPECT_EQ(m_tabs.GetSubchartCount(), CTickSubchartTabs::kNoPaneCount);
}

TEST_F(TickSubchartTabsTest, ASingleSubchartMakesNoTabs) {
  m_pane.m_offered = {27};
  m_pane.m_settings.SetSubchart(3);
  ASSERT_TRUE(m_tabs.Refresh());
  EXPECT_EQ(m_tabs.GetTabCount(), 0);
  EXPECT_FALSE(m_tabs.HasTabs());
  EXPECT_EQ(m_tabs.GetCurrent(), 27);
  EXPECT_EQ(m_pane.m_shown, (std::vector<int>{27}));
}

TEST_F(TickSubchartTabsTest, APaneThatOffersNothingKeepsTheChildItShows) {
  m_pane.m_offered = {3, 7};
  m_pane.m_settings.SetSubchart(7);
  ASSERT_TRUE(m_tabs.Refresh());
  ASSERT_EQ(m_pane.m_shown, (std::vector<int>{7}));

  // A symbol for which every class is filtered out: the page type's fallback is not offered
  // either, so the pane is not switched to it and the setting stays.
  m_pane.m_shown.clear();
  m_pane.m_offered.clear();
  ASSERT_TRUE(m_tabs.Refresh());
  EXPECT_TRUE(m_pane.m_shown.empty()) << "told to show " << m_pane.m_shown.front();
  EXPECT_EQ(m_tabs.GetTabCount(), 0);
  EXPECT_FALSE(m_tabs.HasTabs());
  EXPECT_EQ(m_pane.m_settings.GetSubchart(), 7);

  // Offered again: the setting's sub-chart is the one shown.
  m_pane.m_offered = {7, 3};
  ASSERT_TRUE(m_tabs.Refresh());
  EXPECT_EQ(m_pane.m_shown, (std::vector<int>{7}));
  EXPECT_EQ(m_tabs.GetCurrent(), 7);
  EXPECT_EQ(m_tabs.GetCurSel(), 0);
}

TEST(TickSubchartTabsNoPaneTest, WithoutAPanePositionsAreIds) {
  CTickSubchartTabs tabs;
  EXPECT_EQ(tabs.GetSubchartCount(), CTickSubchartTabs::kNoPaneCount);
  EXPECT_TRUE(tabs.HasTabs());
  EXPECT_EQ(tabs.GetCurrent(), CTickSubchartTabs::kDefaultSubchart);
  EXPECT_FALSE(tabs.Refresh());
}

}  // namespace
