// The program's command-bar looks: the group-view tool bar's button sizes in its two themes, the
// gradient theme's lines, and the themes as the command bars pick them up.

#include <gtest/gtest.h>

#include <memory>

#include "qo/frame/CommandBarTheme.h"
#include "qo/frame/QOBarsMgr.h"
#include "qoTrade/TradeColor.h"
#include "support/UiTest.h"
#include "toolkit/ControlButton.h"
#include "toolkit/PaintManager.h"

namespace {

class CommandBarThemeTest : public UiTest {};

CXTPControlButton* Button(const char* caption, XTPButtonStyle style) {
  auto* button = new CXTPControlButton;
  button->SetCaption(caption);
  button->SetStyle(style);
  return button;
}

}  // namespace

TEST_F(CommandBarThemeTest, GroupBarButtonsMeasureByTheirStyleInEachTheme) {
  CGroupBarTheme plain;
  CGroupBarGradientTheme gradient;
  const int text = plain.GetTextWidth("Group");
  const int font = plain.GetFontHeight();
  struct Case {
    XTPButtonStyle style;
    CSize plainSize, gradientSize;
  } cases[] = {
      {xtpButtonCaption, CSize(std::max(18, text + 4), std::max(18, font + 6)),
       CSize(text + 7, std::max(18, font + 6))},
      {xtpButtonIconAndCaption, CSize(std::max(18, text + 4), std::max(18, font + 6)),
       CSize(text + 7, std::max(18, font + 6))},
      {xtpButtonIcon, CSize(18, 18), CSize(21, 18)},
      {xtpButtonAutomatic, CSize(18, 18), CSize(21, 18)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    std::unique_ptr<CXTPControlButton> button(Button("Group", c.style));
    EXPECT_EQ(plain.DrawControlToolBarParent(nullptr, button.get(), FALSE), c.plainSize);
    EXPECT_EQ(gradient.DrawControlToolBarParent(nullptr, button.get(), FALSE), c.gradientSize);
  }
  // The toolkit's own look measures by the bar's rule.
  std::unique_ptr<CXTPControlButton> button(Button("Group", xtpButtonCaption));
  CXTPPaintManager classic;
  EXPECT_EQ(classic.DrawControlToolBarParent(nullptr, button.get(), FALSE),
            button->GetDefaultSize(&classic));
}

TEST_F(CommandBarThemeTest, TheGradientsLinesBlendFromTheTopColourToTheBottomOne) {
  using G = CGroupBarGradientTheme;
  EXPECT_EQ(G::LineColor(0, 0, 30), G::kLineTop);
  EXPECT_EQ(G::LineColor(30, 0, 30), G::kLineBottom);
  // Half way: the mean of (74, 111, 165) and (122, 149, 187).
  EXPECT_EQ(G::LineColor(15, 0, 30), RGB(98, 130, 176));
  EXPECT_EQ(G::LineColor(5, 5, 5), G::kLineTop);
  // The gradient runs from the trading model's colour 4 at the top to colour 6 at the bottom.
  const G theme;
  EXPECT_EQ(theme.m_clrTop, GetColor(4));
  EXPECT_EQ(theme.m_clrBottom, GetColor(6));
  EXPECT_NE(GetColor(4), GetColor(6));
}

TEST_F(CommandBarThemeTest, CommandBarsStartWithTheProgramsThemeOnceItIsSet) {
  {
    CQOBarsMgr before;
    EXPECT_EQ(dynamic_cast<CQOCommandBarTheme*>(before.GetPaintManager()), nullptr);
  }
  CXTPPaintManager::SetCustomTheme(new CQOCommandBarTheme);
  CQOBarsMgr after;
  EXPECT_NE(dynamic_cast<CQOCommandBarTheme*>(after.GetPaintManager()), nullptr);
  EXPECT_NE(dynamic_cast<CQOCommandBarTheme*>(XTPPaintManager()), nullptr);
  CXTPPaintManager::SetCustomTheme(nullptr);
}
