// The tab container made from a page layout: the tab count is the container's view type, each
// tab section names its view class, caption and view type, "InitView" the tab shown first; the
// tabs are made once, service changes reach every tab and message 1523 the shown one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/report/ViewTabContainer.h"
#include "qo/report/ViewNotBuilt.h"
#include "support/UiTest.h"
#include "toolkit/PropExchange.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/MulDiv.h"
#include "ViewTestSupport.h"

// Stands in for a real page inside the tab container and records what the container does to it.
// The container makes it by name from a layout section, sets its view type, lets it read its own
// keys, and later passes on service changes, initial updates and the forwarded message. Each hook
// keeps a count or a list that the tests read back through the fixture's Tab helper. The tests
// first set the container's view type, which is the number of tabs, and then load an XML layout.
class CTabLayoutTestView : public CViewBase {
  DECLARE_DYNCREATE(CTabLayoutTestView)

 public:
  int initialUpdates = 0;
  std::string loadedKey;
  std::vector<std::string> serviceChanges;
  std::vector<LPARAM> forwarded;
  bool typedWithWindow = false;

  // Notes whether the window was there at the call, so that a test can prove the container creates
  // the tab before it sets the type.
  void SetViewType(int nViewType) override {
    typedWithWindow = m_hWnd != nullptr;
    CViewBase::SetViewType(nViewType);
  }

  void OnInitialUpdate() override {
    CViewBase::OnInitialUpdate();
    ++initialUpdates;
  }
  // Each tab reads its own keys from its section.
  void LoadViewState(CXTPPropExchange* pPX) override { PX_String(pPX, "Own", loadedKey, ""); }
  void OnTradeServiceChanged(const std::string& id, BOOL connected) override {
    serviceChanges.push_back(id + (connected ? ":on" : ":off"));
  }

 protected:
  // Records the message's lParam and still hands the message to the base class, so the usual
  // handling is kept.
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == CViewTabContainer::kForwardedMessage) forwarded.push_back(lParam);
    return CViewBase::OnMessage(message, wParam, lParam, pResult);
  }
};
// Makes the class creatable by name, which the Class attribute in the layouts relies on.
IMPLEMENT_DYNCREATE(CTabLayoutTestView, CViewBase)

namespace {

// Holds a host window and an empty container; a test fills it by setting the view type and calling
// Load.
class ViewTabContainerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host.CreateTop(0, 0, 700, 500, WS_POPUP | WS_VISIBLE));
    container = new CViewTabContainer;
    ASSERT_TRUE(container->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host,
                                  AFX_IDW_PANE_FIRST, nullptr));
  }
  void TearDown() override { host.DestroyWindow(); }
  // Parses the text into a node opened for reading. LoadViewState serves both directions, and the
  // node decides which one applies.
  void Load(const std::string& xml) {
    CXTPPropExchangeXMLNode node(TRUE, "Tabs");
    ASSERT_TRUE(node.LoadFromString(xml));
    container->LoadViewState(&node);
  }
  // Null when the tab is missing or is of another class, such as the placeholder for an unknown
  // view.
  CTabLayoutTestView* Tab(int n) {
    return dynamic_cast<CTabLayoutTestView*>(container->GetTabView(n));
  }
  // The sections differ on purpose, so that defaults show too: the second has no ViewData and must
  // get type 0, and only the second asks for a footer.
  static std::string ThreeTabs(int initView) {
    return "<Tabs InitView='" + std::to_string(initView) +
           "'>"
           "<View-0 Class='CTabLayoutTestView' Description='Orders' ViewData='2' Own='a'/>"
           "<View-1 Class='CTabLayoutTestView' Description='Matches' Footer='1' Own='b'/>"
           "<View-2 Class='CTabLayoutTestView' Description='Holdings' IconIndex='3'/>"
           "</Tabs>";
  }

  CTestQotHost host;
  CViewTabContainer* container = nullptr;  // deletes itself with its window
};

TEST_F(ViewTabContainerTest, ALayoutOfThreeTabsMakesThemAndShowsTheInitialOne) {
  container->SetViewType(3);
  ASSERT_NO_FATAL_FAILURE(Load(ThreeTabs(1)));
  ASSERT_EQ(container->GetTabCount(), 3);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(Tab(i), nullptr);
    // The tabs' window ids count up from 59648, which is AFX_IDW_PANE_FIRST, so the third tab has
    // 59650.
    EXPECT_EQ(Tab(i)->GetDlgCtrlID(), 59648 + i);
  }
  EXPECT_EQ(Tab(0)->GetViewType(), 2);
  EXPECT_TRUE(Tab(0)->typedWithWindow);  // its controls exist to follow the type
  EXPECT_EQ(Tab(1)->GetViewType(), 0);
  EXPECT_EQ(Tab(0)->loadedKey, "a");
  EXPECT_EQ(Tab(1)->loadedKey, "b");
  EXPECT_FALSE(container->GetTabFooter(0));
  EXPECT_TRUE(container->GetTabFooter(1));
  EXPECT_EQ(container->GetCurrentViewHwnd(), Tab(1)->m_hWnd);
  EXPECT_EQ(container->GetCurrentTabCaption(), "Matches");
  EXPECT_TRUE(Tab(1)->GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(Tab(2)->GetStyle() & WS_VISIBLE);

  // Loading again makes no tabs; it only selects.
  ASSERT_NO_FATAL_FAILURE(Load(ThreeTabs(2)));
  EXPECT_EQ(container->GetTabCount(), 3);
  EXPECT_EQ(container->GetCurrentTabCaption(), "Holdings");

  // Storing writes the selection.
  CXTPPropExchangeXMLNode out(FALSE, "Tabs");
  // The same call as for loading, but this node is opened for writing, so the selection goes out
  // as InitView.
  container->LoadViewState(&out);
  EXPECT_NE(out.GetXML().find("InitView=\"2\""), std::string::npos) << out.GetXML();
}

TEST_F(ViewTabContainerTest, AViewClassTheProgramLacksGetsATabThatSaysSoAndTheTabsGoOn) {
  container->SetViewType(3);
  ASSERT_NO_FATAL_FAILURE(
      Load("<Tabs><View-0 Class='CTabLayoutTestView'/><View-1 Class='CNoSuchView' "
           "Description='Later'/><View-2 Class='CTabLayoutTestView'/></Tabs>"));
  ASSERT_EQ(container->GetTabCount(), 3);
  // The placeholder takes the unknown class's position, so the tab behind it keeps index 2.
  EXPECT_NE(dynamic_cast<CViewNotBuilt*>(container->GetTabView(1)), nullptr);
  EXPECT_NE(dynamic_cast<CTabLayoutTestView*>(container->GetTabView(2)), nullptr);
  // With no InitView in the layout, the first tab is shown.
  EXPECT_EQ(container->GetCurrentViewHwnd(), Tab(0)->m_hWnd);
  ASSERT_TRUE(container->SelectTabView(1));
  EXPECT_EQ(container->GetCurrentTabCaption(), "Later");
}

TEST_F(ViewTabContainerTest, ASectionWithoutAClassEndsTheTabs) {
  container->SetViewType(3);
  ASSERT_NO_FATAL_FAILURE(
      Load("<Tabs><View-0 Class='CTabLayoutTestView'/><View-1/>"
           "<View-2 Class='CTabLayoutTestView'/></Tabs>"));
  // The third section is valid but is not reached: reading stops at the first one that names no
  // class.
  EXPECT_EQ(container->GetTabCount(), 1);
  EXPECT_EQ(container->GetCurrentViewHwnd(), Tab(0)->m_hWnd);
}

TEST_F(ViewTabContainerTest, TheTabsShowTheIconTitleFontTwoPointsLarger) {
  LOGFONT icon{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof icon, &icon, 0));
  CDC screen;
  ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
  const int dpi = screen.GetDeviceCaps(LOGPIXELSY);
  CFont* font = container->GetTabCtrl()->GetFont();
  ASSERT_NE(font, nullptr);
  LOGFONT shown{};
  ASSERT_TRUE(font->GetLogFont(&shown));
  // Heights are turned into points and back. With a height of -12 at 96 dpi: 12 pixels are 9
  // points, two more make 11, and that is 14.67 pixels, rounded to -15.
  EXPECT_EQ(shown.lfHeight, -MulDiv(2 - MulDiv(icon.lfHeight, 72, dpi), dpi, 72));
  EXPECT_LT(shown.lfHeight, icon.lfHeight);  // larger: heights are negative
  EXPECT_STREQ(shown.lfFaceName, icon.lfFaceName);

  // A given font is taken as it is.
  LOGFONT given = icon;
  given.lfHeight = -20;
  CFont own;
  ASSERT_TRUE(SetTabPaintFont(container->GetTabCtrl(), own, &given));
  ASSERT_TRUE(container->GetTabCtrl()->GetFont()->GetLogFont(&shown));
  EXPECT_EQ(shown.lfHeight, -20);
  // Takes the font away from the control before own is destroyed at the end of the test.
  container->GetTabCtrl()->SetFont(nullptr);
}

TEST_F(ViewTabContainerTest, AFailedLoadLeavesTheFirstTabShownNotTheInitialOne) {
  container->SetViewType(3);
  ASSERT_NO_FATAL_FAILURE(
      Load("<Tabs InitView='1'><View-0 Class='CTabLayoutTestView'/>"
           "<View-1 Class='CTabLayoutTestView'/><View-2/></Tabs>"));
  // Three tabs were asked for and the last section has no class, so two exist and the load counts
  // as failed; InitView='1' is then not applied.
  ASSERT_EQ(container->GetTabCount(), 2);
  EXPECT_EQ(container->GetCurrentViewHwnd(), Tab(0)->m_hWnd);
}

TEST_F(ViewTabContainerTest, ServiceChangesReachEveryTabAndMessage1523TheShownOne) {
  container->SetViewType(3);
  ASSERT_NO_FATAL_FAILURE(Load(ThreeTabs(0)));
  // Drops whatever was reported while the tabs were made, so that the lists hold the next change
  // alone.
  for (int i = 0; i < 3; ++i) Tab(i)->serviceChanges.clear();
  container->OnTradeServiceChanged("RUVO", TRUE);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Tab(i)->serviceChanges, std::vector<std::string>{"RUVO:on"}) << i;
  EXPECT_EQ(container->SendMessage(CViewTabContainer::kForwardedMessage, 0, 77), 1);
  // The container has already answered 1, but the shown tab may get the message later, so the test
  // pumps until it arrives.
  ASSERT_TRUE(PumpUntil([&] { return !Tab(0)->forwarded.empty(); }));
  EXPECT_EQ(Tab(0)->forwarded, std::vector<LPARAM>{77});
  EXPECT_TRUE(Tab(1)->forwarded.empty());
}

TEST_F(ViewTabContainerTest, TheContainersInitialUpdateInitialisesTheShownTabOnly) {
  // The view type asks for two tabs, so the layout's third section is not used.
  container->SetViewType(2);
  ASSERT_NO_FATAL_FAILURE(Load(ThreeTabs(1)));
  // Loading may have initialised a tab already, so the counts are compared with their values from
  // before the message.
  const int before0 = Tab(0)->initialUpdates;
  const int before1 = Tab(1)->initialUpdates;
  container->SendMessage(WM_INITIALUPDATE);
  EXPECT_EQ(Tab(0)->initialUpdates, before0);
  EXPECT_EQ(Tab(1)->initialUpdates, before1 + 1);
}

}  // namespace
