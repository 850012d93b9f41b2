// The data warning indicator: its looks, the kinds that keep it lit, the compact-form switch,
// the flash of eleven ticks, hovering only once the flash is over, and its painted colours.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "qo/services/SysParam.h"
#include "qo/trade/WarningIndicator.h"
#include "support/UiTest.h"
#include "toolkit/ControlCustom.h"
#include "win/Surface.h"

namespace {

TEST(WarningIndicatorLookTest, EachStateHasItsColours) {
  struct Case {
    int state;
    COLORREF back, text;
    bool mark;
  };
  const Case cases[] = {
      {WARNING_IDLE, RGB(215, 215, 229), RGB(215, 215, 229), false},
      {WARNING_FLASH_A, RGB(22, 161, 155), RGB(255, 255, 255), true},
      {WARNING_FLASH_B, RGB(212, 20, 20), RGB(255, 255, 255), true},
      {WARNING_HOVERED, RGB(255, 202, 19), RGB(164, 113, 13), true},
      {WARNING_LIT, RGB(212, 20, 20), RGB(255, 255, 255), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    const WarningIndicatorLook look = GetWarningIndicatorLook(c.state);
    EXPECT_EQ(look.clrBack, c.back);
    EXPECT_EQ(look.clrText, c.text);
    EXPECT_EQ(look.bMark, c.mark);
  }
}

class WarningIndicatorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GetSysParam()->SetMiniWarningMsg(1);
    ASSERT_TRUE(parent.CreateTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE));
    // Larger than on the toolbar, so that the background shows around the mark.
    ASSERT_TRUE(indicator.Create("", WS_CHILD | SS_NOTIFY, CRect(0, 0, 80, 60), &parent,
                                 CWarningIndicator::kId));
    indicator.SetBarControl(&bar);
    indicator.SetBarControl(nullptr);  // ignored
    bar.SetVisible(FALSE);
  }
  void TearDown() override {
    indicator.DestroyWindow();
    parent.DestroyWindow();
    GetSysParam()->SetMiniWarningMsg(0);
  }
  void Tick() { indicator.SendMessage(WM_TIMER, CWarningIndicator::kFlashTimer, 0); }
  bool Shown() { return indicator.IsWindowVisible() && bar.IsVisible(); }
  // The colour most of the square shows, and whether the mark's colour shows too.
  COLORREF Painted(COLORREF mark) {
    indicator.Invalidate(FALSE);
    indicator.UpdateWindow();
    std::map<COLORREF, int> counts;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 80; ++x) ++counts[indicator.GetSurface().GetPixel(x, y)];
    EXPECT_GT(counts[mark], 0) << "the mark is drawn";
    COLORREF most = 0;
    for (const auto& [colour, n] : counts)
      if (n > counts[most]) most = colour;
    return most;
  }

  CRecordingWnd parent{"frame"};
  CWarningIndicator indicator;
  CXTPControlCustom bar;
};

TEST_F(WarningIndicatorTest, TheIndicatorStaysLitUntilEveryKindIsCleared) {
  EXPECT_FALSE(Shown());
  indicator.Update(1, TRUE);
  indicator.Update(2, TRUE);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(indicator.GetState(), WARNING_LIT);
  EXPECT_EQ(Painted(RGB(255, 255, 255)), RGB(212, 20, 20));
  indicator.Update(3, FALSE);  // never on: nothing changes
  indicator.Update(1, FALSE);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(indicator.GetState(), WARNING_LIT);
  indicator.Update(2, FALSE);
  EXPECT_FALSE(indicator.IsWindowVisible());
  EXPECT_FALSE(bar.IsVisible());
  EXPECT_EQ(indicator.GetState(), WARNING_IDLE);
  EXPECT_TRUE(indicator.GetActiveKinds().empty());
  EXPECT_EQ(indicator.GetFlashCount(), 0);

  // Without the compact form a warning leaves it hidden.
  GetSysParam()->SetMiniWarningMsg(0);
  indicator.Update(1, TRUE);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(indicator.GetState(), WARNING_IDLE);
}

TEST_F(WarningIndicatorTest, AWarningFlashesElevenTicksThenHoverLightensIt) {
  indicator.Update(1, TRUE);
  std::vector<int> states;
  for (int i = 0; i < 11; ++i) {
    Tick();
    states.push_back(indicator.GetState());
    if (i == 3) {
      // Hovering while it flashes changes nothing.
      indicator.SendMessage(WM_MOUSEHOVER, 0, 0);
      EXPECT_EQ(indicator.GetState(), states.back());
    }
  }
  const std::vector<int> expected{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, WARNING_LIT};
  EXPECT_EQ(states, expected);
  EXPECT_EQ(indicator.GetFlashCount(), 0);
  // A late tick after the flash, or a tick of another timer, leaves it lit.
  Tick();
  indicator.SendMessage(WM_TIMER, 7, 0);
  EXPECT_EQ(indicator.GetState(), WARNING_LIT);

  indicator.Update(2, TRUE);  // a new warning starts the flash over, lit
  EXPECT_EQ(indicator.GetState(), WARNING_LIT);
  EXPECT_EQ(indicator.GetFlashCount(), CWarningIndicator::kFlashTicks);
  for (int i = 0; i < 11; ++i) Tick();
  ASSERT_EQ(indicator.GetState(), WARNING_LIT);
  indicator.SendMessage(WM_MOUSEHOVER, 0, 0);
  EXPECT_EQ(indicator.GetState(), WARNING_HOVERED);
  EXPECT_EQ(Painted(RGB(164, 113, 13)), RGB(255, 202, 19));
  indicator.SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(indicator.GetState(), WARNING_LIT);
}

}  // namespace
