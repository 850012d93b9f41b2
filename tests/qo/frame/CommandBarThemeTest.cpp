// The program's command-bar looks: the group-view tool bar's button sizes, borders and buttons in
// its two themes, the gradient theme's lines, the framed popups of the program's theme, the
// themes as the command bars pick them up, and the expand bar's clones of hidden controls.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qo/frame/CommandBarTheme.h"
#include "qo/frame/QOBarsMgr.h"
#include "qoTrade/QotButtonTheme.h"
#include "qoTrade/TradeColor.h"
#include "support/UiTest.h"
#include "toolkit/ControlButton.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/FrameWnd.h"
#include "toolkit/PaintManager.h"
#include "toolkit/PopupBar.h"
#include "toolkit/ToolBar.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Menu.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Surface.h"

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

// The gradient theme's fill of a bar docked at the top, as one letter per row of the bar's
// client area: 't' the top colour, 'l' the fine line of that row (from top + 1, every third
// row), 'g' a gradient row between the two colours, '?' anything else. Elsewhere the bar keeps
// the ribbon theme's fill.
TEST_F(CommandBarThemeTest, TheGradientFillsATopBarWithFineLinesEveryThirdRow) {
  auto* frame = new CXTPFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(10, 10, 310, 210)));
  HWND hFrame = frame->GetSafeHwnd();
  ASSERT_TRUE(frame->InitCommandBars(RUNTIME_CLASS(CQOBarsMgr)));
  CXTPCommandBars* bars = frame->GetCommandBars();
  CXTPToolBar* top = bars->Add("GroupView", xtpBarTop);
  CXTPToolBar* bottom = bars->Add("Bottom", xtpBarBottom);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  for (CXTPToolBar* bar : {top, bottom}) {
    bar->GetControls()->Add(Button("Go", xtpButtonCaption), 100);
    bar->SetPaintManager(new CGroupBarGradientTheme);
  }
  frame->RecalcLayout();
  // The bar's fill drawn into a surface of its client size.
  auto fill = [](CXTPPaintManager* theme, CXTPToolBar* bar) {
    CRect rc;
    bar->GetClientRect(&rc);
    win::CSurface surface(rc.Width(), rc.Height());
    HDC h = win::detail::CreateSurfaceDC(&surface, nullptr, nullptr);
    theme->FillCommandBarEntry(CDC::FromHandle(h), bar);
    ::DeleteDC(h);
    return surface;
  };
  CGroupBarGradientTheme gradient;
  const win::CSurface drawn = fill(&gradient, top);
  const int height = drawn.Height();
  ASSERT_EQ(height, 32);
  auto between = [](BYTE v, BYTE a, BYTE b) { return v >= std::min(a, b) && v <= std::max(a, b); };
  std::string rows;
  for (int y = 0; y < height; ++y) {
    const COLORREF c = drawn.GetPixel(drawn.Width() - 1, y);
    for (int x = 0; x < drawn.Width(); ++x) ASSERT_EQ(drawn.GetPixel(x, y), c) << x << "," << y;
    const COLORREF a = gradient.m_clrTop, b = gradient.m_clrBottom;
    rows += c == CGroupBarGradientTheme::LineColor(y, 0, height) ? 'l'
            : c == a                                             ? 't'
            : between(GetRValue(c), GetRValue(a), GetRValue(b)) &&
                    between(GetGValue(c), GetGValue(a), GetGValue(b)) &&
                    between(GetBValue(c), GetBValue(a), GetBValue(b))
                ? 'g'
                : '?';
  }
  EXPECT_EQ(rows, "tlgglgglgglgglgglgglgglgglgglggl");
  // Docked at the bottom: the ribbon theme's fill, as the plain group theme draws it.
  CGroupBarTheme plain;
  const win::CSurface base = fill(&plain, bottom);
  const win::CSurface other = fill(&gradient, bottom);
  ASSERT_EQ(other.Width(), base.Width());
  ASSERT_EQ(other.Height(), base.Height());
  for (int y = 0; y < base.Height(); ++y)
    for (int x = 0; x < base.Width(); ++x)
      ASSERT_EQ(other.GetPixel(x, y), base.GetPixel(x, y)) << x << "," << y;
  if (::IsWindow(hFrame)) frame->DestroyWindow();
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

namespace {

// A tool bar placed at an edge without a frame, for the themes' questions.
class CPlacedBar : public CXTPToolBar {
 public:
  explicit CPlacedBar(XTPBarPosition position) { m_barPosition = position; }
};

// One letter per pixel of a strip of the surface: the colours given, '?' for any other.
std::string Strip(const win::CSurface& surface, int width,
                  const std::vector<std::pair<COLORREF, char>>& letters) {
  std::string out;
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < width; ++x) {
      char c = '?';
      for (const auto& [colour, letter] : letters)
        if (surface.GetPixel(x, y) == colour) c = letter;
      out += c;
    }
    out += '\n';
  }
  return out;
}

}  // namespace

TEST_F(CommandBarThemeTest, FramedPopupsShowTheirItemsOnColour43AndTheRestOnColour30) {
  // The left 26 pixels of a popup of three 4-pixel rows (the third starts a group): the gutter
  // (22, the test font's row) ends in the side separator at x 24. Letters: g colour 30, i colour
  // 43, s the shadow, h the light line of the group separator.
  struct Case {
    const char* name;
    DWORD ownerFlags;
    const char* picture;
  } cases[] = {
      {"framed", xtpFlagPopupFramed,
       "gggggggggggggggggggggggggg\n"
       "gggggggggggggggggggggggggg\n"
       "ggiiiiiiiiiiiiiiiiiiiiiisi\n"
       "ggiiiiiiiiiiiiiiiiiiiiiisi\n"
       "ggiiiiiiiiiiiiiiiiiiiiiisi\n"
       "ggiiiiiiiiiiiiiiiiiiiiiisi\n"
       "ggiiiiiiiiiiiiiiiiiiiiiisi\n"
       "ggiiiiiiiiiiiiiiiiiiiiiisi\n"
       "ggiiiiiiiiiiiiiiiiiiiiiisi\n"
       "ggiiiiiiiiiiiiiiiiiiiiiisi\n"
       "gggggggggggggggggggggggggg\n"
       "gggggggggggggggggggggggggg\n"
       "ggggssssssssssssssssssssss\n"
       "gggghhhhhhhhhhhhhhhhhhhhhh\n"
       "gggggggggggggggggggggggggg\n"
       "gggggggggggggggggggggggggg\n"
       "ggiiiiiiiiiiiiiiiiiiiiiisi\n"
       "ggiiiiiiiiiiiiiiiiiiiiiisi\n"
       "ggiiiiiiiiiiiiiiiiiiiiiisi\n"
       "ggiiiiiiiiiiiiiiiiiiiiiisi\n"
       "gggggggggggggggggggggggggg\n"
       "gggggggggggggggggggggggggg\n"},
      // Without the owner's flag: the plain popup, colour 30 inside a frame of colour 43.
      {"plain", 0,
       "iiiiiiiiiiiiiiiiiiiiiiiiii\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "igggssssssssssssssssssssss\n"
       "iggghhhhhhhhhhhhhhhhhhhhhh\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iggggggggggggggggggggggggg\n"
       "iiiiiiiiiiiiiiiiiiiiiiiiii\n"},
  };
  CQOBarsMgr bars;
  auto* theme = new CQOCommandBarTheme;
  bars.SetPaintManager(theme);
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  const std::vector<std::pair<COLORREF, char>> letters = {
      {theme->GetXtremeColor(xtpColorPopupFace), 'g'},
      {theme->GetXtremeColor(xtpColorPopupBorder), 'i'},
      {theme->m_clrBarShadow, 's'},
      {theme->m_clrBarHilite, 'h'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CXTPControlPopup> control(
        CXTPControlPopup::CreateControlPopup(xtpControlPopup));
    control->SetFlags(c.ownerFlags);
    auto* popup = dynamic_cast<CXTPPopupBar*>(control->GetCommandBar());
    ASSERT_NE(popup, nullptr);
    popup->SetCommandBars(&bars);
    popup->SetButtonSize(CSize(0, 4));
    popup->GetControls()->Add(xtpControlButton, 201)->SetCaption("A");
    popup->GetControls()->Add(xtpControlButton, 202)->SetCaption("B");
    popup->GetControls()->Add(xtpControlButton, 203)->SetCaption("C");
    popup->GetControls()->GetAt(2)->SetBeginGroup(TRUE);
    EXPECT_EQ(CQOCommandBarTheme::IsFramedPopup(popup), c.ownerFlags != 0);
    std::string picture;
    CSize size;
    win::CModalScript script([&](const win::ModalRequest&) {
      CRect rc;
      popup->GetClientRect(&rc);
      size = rc.Size();
      picture = Strip(popup->GetSurface(), 26, letters);
      return 0;
    });
    EXPECT_EQ(popup->Popup(0, 0, TPM_NONOTIFY, &owner), 0u);
    EXPECT_EQ(size, CSize(55, 22));
    EXPECT_EQ(picture, c.picture);
  }
  owner.DestroyWindow();
}

TEST_F(CommandBarThemeTest, GroupBarBordersFollowTheBarsPlaceInTheGradientThemeOnly) {
  struct Case {
    XTPBarPosition position;
    CRect gradient;
    CSize gradientSize;  // a bar of one caption button ("Go", 19 x 18 in the gradient theme;
                         // along a vertical bar it is 18 long)
    CSize plainSize;     // the same in the plain theme (18 x 18)
  } cases[] = {
      // Docked bars add the 7-pixel gripper; every control row is at least 22 high.
      {xtpBarTop, CRect(0, 5, 0, 5), CSize(26, 32), CSize(25, 22)},
      {xtpBarFloating, CRect(1, 1, 1, 1), CSize(21, 24), CSize(18, 22)},
      {xtpBarBottom, CRect(0, 0, 0, 0), CSize(26, 22), CSize(25, 22)},
      {xtpBarLeft, CRect(0, 0, 0, 0), CSize(22, 25), CSize(22, 25)},
      {xtpBarPopup, CRect(0, 0, 0, 0), CSize(), CSize()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    CPlacedBar bar(c.position);
    CGroupBarGradientTheme gradient;
    CGroupBarTheme plain;
    EXPECT_EQ(gradient.GetCommandBarBorders(&bar), c.gradient);
    EXPECT_EQ(plain.GetCommandBarBorders(&bar), CRect(0, 0, 0, 0));
    if (c.position == xtpBarPopup) continue;
    bar.GetControls()->Add(Button("Go", xtpButtonCaption), 100);
    bar.SetPaintManager(new CGroupBarGradientTheme);
    EXPECT_EQ(bar.CalcDockingLayout(0, bar.IsHorizontal()), c.gradientSize);
    bar.SetPaintManager(new CGroupBarTheme);
    EXPECT_EQ(bar.CalcDockingLayout(0, bar.IsHorizontal()), c.plainSize);
  }
}

TEST_F(CommandBarThemeTest, GradientButtonsAreTheTradingButtonWithTheStatesTextColour) {
  CGroupBarGradientTheme theme;
  struct Case {
    const char* name;
    BOOL enabled, hot, pressed, checked;
    BOOL framed, sunken;  // what the trading button is asked for
    COLORREF text;
  } cases[] = {
      {"plain", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, theme.m_clrBarText},
      {"hot", TRUE, TRUE, FALSE, FALSE, TRUE, FALSE, theme.GetXtremeColor(45)},
      {"pressed", TRUE, TRUE, TRUE, FALSE, TRUE, TRUE, theme.GetXtremeColor(44)},
      {"checked", TRUE, FALSE, FALSE, TRUE, TRUE, TRUE, theme.GetXtremeColor(46)},
      {"checked and hot", TRUE, TRUE, FALSE, TRUE, TRUE, TRUE, theme.GetXtremeColor(47)},
      {"disabled", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, theme.GetXtremeColor(40)},
  };
  EXPECT_NE(theme.GetXtremeColor(40), theme.m_clrBarText);
  const CRect rc(2, 5, 40, 27);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CXTPControlButton> button(Button("Go", xtpButtonCaption));
    button->SetRect(rc);
    button->SetEnabled(c.enabled);
    button->OnSetSelected(c.hot);
    button->SetPressed(c.pressed);
    button->SetChecked(c.checked);
    win::CDrawRecorder drawn, expected;
    CDC dc, dcExpected;
    ASSERT_TRUE(dc.CreateRecordingDC(&drawn, 60, 40));
    ASSERT_TRUE(dcExpected.CreateRecordingDC(&expected, 60, 40));
    EXPECT_EQ(theme.DrawControlToolBarParent(&dc, button.get(), TRUE), CSize(19, 18));
    CQotButtonTheme::DrawQotButton(&dcExpected, rc, c.framed, c.sunken, c.enabled,
                                   c.enabled && c.hot);
    EXPECT_EQ(drawn.Find("FillSolidRect"), expected.Find("FillSolidRect")) << drawn.Dump();
    EXPECT_EQ(drawn.Find("Draw3dRect"), expected.Find("Draw3dRect")) << drawn.Dump();
    const auto texts = drawn.Find("DrawText");
    ASSERT_EQ(texts.size(), 1u) << drawn.Dump();
    EXPECT_EQ(texts[0].text, "Go");
    EXPECT_EQ(texts[0].colour, c.text);
  }
}

TEST_F(CommandBarThemeTest, TheExpandBarGetsClonesOfTheControlsTheWrapAloneHid) {
  CPlacedBar bar(xtpBarTop);
  CXTPControls* controls = bar.GetControls();
  struct Case {
    const char* caption;
    DWORD hide;
    BOOL group;
    bool inBase;     // the toolkit's list: any control the wrap hid
    bool inProgram;  // the program's: only those the wrap alone hid
  } cases[] = {
      {"Zero", xtpNoHide, FALSE, false, false},
      {"One", xtpHideWrap, FALSE, true, true},
      {"Two", xtpHideWrap, TRUE, true, true},
      {"Three", xtpHideWrap | xtpHideGeneric, FALSE, true, false},
      {"Four", xtpHideGeneric, FALSE, false, false},
      {"Five", xtpHideWrap | xtpHideDocTemplate, TRUE, true, false},
  };
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    CXTPControl* control = controls->Add(Button(cases[i].caption, xtpButtonIcon), 100 + i);
    control->SetBeginGroup(cases[i].group);
    control->SetHideFlag(cases[i].hide, cases[i].hide != xtpNoHide);
  }
  controls->GetAt(1)->SetChecked(TRUE);
  controls->GetAt(1)->SetEnabled(FALSE);
  // A popup the wrap hid: its clone has a bar of clones of its own.
  auto* popup = CXTPControlPopup::CreateControlPopup(xtpControlButtonPopup);
  controls->Add(popup, 106);
  popup->SetCaption("Six");
  popup->GetCommandBar()->GetControls()->Add(xtpControlButton, 206)->SetCaption("Inner");
  popup->SetHideFlag(xtpHideWrap, TRUE);
  bar.ShowTextBelowIcons(TRUE);

  CXTPCommandBars toolkit;
  CQOBarsMgr program;
  CXTPPopupBar baseBar, programBar;
  toolkit.GetHiddenControls(&bar, &baseBar);
  program.GetHiddenControls(&bar, &programBar);
  auto check = [&](CXTPPopupBar& expand, bool program) {
    SCOPED_TRACE(program ? "program" : "toolkit");
    CXTPControls* clones = expand.GetControls();
    int at = 0;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
      if (!(program ? cases[i].inProgram : cases[i].inBase)) continue;
      CXTPControl* clone = clones->GetAt(at++);
      ASSERT_NE(clone, nullptr) << cases[i].caption;
      EXPECT_NE(clone, controls->GetAt(i));
      EXPECT_EQ(clone->GetID(), 100 + i);
      EXPECT_EQ(clone->GetCaption(), cases[i].caption);
      EXPECT_EQ(clone->GetStyle(), xtpButtonIcon);
      EXPECT_TRUE(clone->IsVisible());
      EXPECT_EQ(clone->GetBeginGroup(), program ? FALSE : cases[i].group) << cases[i].caption;
      EXPECT_EQ(clone->GetChecked(), i == 1);
      EXPECT_EQ(clone->GetEnabled(), i != 1);
    }
    ASSERT_EQ(clones->GetCount(), at + 1);
    auto* popupClone = dynamic_cast<CXTPControlPopup*>(clones->GetAt(at));
    ASSERT_NE(popupClone, nullptr);
    EXPECT_NE(popupClone, popup);
    EXPECT_EQ(popupClone->GetType(), xtpControlButtonPopup);
    CXTPControls* inner = popupClone->GetCommandBar()->GetControls();
    ASSERT_EQ(inner->GetCount(), 1);
    EXPECT_EQ(inner->GetAt(0)->GetID(), 206);
    EXPECT_NE(inner->GetAt(0), popup->GetCommandBar()->GetControls()->GetAt(0));
    // Text below icons goes with the program's expand bar only.
    EXPECT_EQ(expand.IsTextBelowIcons(), program ? TRUE : FALSE);
  };
  check(baseBar, false);
  check(programBar, true);
}

TEST_F(CommandBarThemeTest, TheBarsContextMenuIsAPopupBarOfTheProgramsCommandBars) {
  // A resource library of the test's own with menu 10 (settings not kept per account).
  const std::string name = "qoBarThemeRes" + std::to_string(::getpid());
  const std::filesystem::path folder = std::filesystem::path(win::GetModuleFolder()) / name;
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "strings.txt") << "";
  std::ofstream(folder / "menus.txt")
      << "MENU\t10\nPOPUP\tBars\nITEM\t5001\tLock\nITEM\t6262\tSave\nITEM\t6263\tLoad\nEND\nEND\n";
  HMODULE library = LoadLibrary((name + ".dll").c_str());
  ASSERT_NE(library, nullptr);
  AfxSetResourceHandle(library);

  auto* frame = new CXTPFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(10, 10, 310, 210)));
  HWND hFrame = frame->GetSafeHwnd();
  ASSERT_TRUE(frame->InitCommandBars(RUNTIME_CLASS(CQOBarsMgr)));
  auto* bars = dynamic_cast<CQOBarsMgr*>(frame->GetCommandBars());
  ASSERT_NE(bars, nullptr);
  bars->SetPaintManager(new CQOCommandBarTheme);
  CXTPToolBar* bar = bars->Add("Tools", xtpBarTop);
  bool themed = false;
  win::CModalScript script([&](const win::ModalRequest& request) {
    auto* popup = dynamic_cast<CXTPPopupBar*>(CWnd::FromHandle(request.window));
    themed = popup && popup->IsWindowVisible() &&
             dynamic_cast<CQOCommandBarTheme*>(popup->GetPaintManager()) != nullptr;
    return 0;
  });
  bars->ContextMenu(bar, CPoint(50, 50));
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_TRUE(themed);
  EXPECT_EQ(script.Requests()[0].owner, hFrame);
  // The menu's first popup as items (feature 14 is allowed here: the settings commands stay).
  ASSERT_EQ(script.Requests()[0].items.size(), 3u);
  EXPECT_EQ(script.Requests()[0].items[0].id, 5001u);
  EXPECT_EQ(script.Requests()[0].items[2].id, 6263u);

  if (::IsWindow(hFrame)) frame->DestroyWindow();
  AfxSetResourceHandle(AfxGetInstanceHandle());
  FreeLibrary(library);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
