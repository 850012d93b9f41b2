// The trade panes' docking look: the fixed caption and tab options, the vertical fonts, the
// vertical caption of a wide pane, and the configuration button's hot and pressed pictures.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qo/frame/QODockingPaneTheme.h"
#include "support/UiTest.h"
#include "toolkit/DockingPaneManager.h"
#include "toolkit/DockingPaneTabbedContainer.h"
#include "win/DrawRecorder.h"
#include "win/MDI.h"

namespace {

class QODockingPaneThemeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    frame = new CMDIFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    hFrame = frame->m_hWnd;
    frame->ShowWindow(SW_SHOW);
    manager = std::make_unique<CXTPDockingPaneManager>();
    ASSERT_TRUE(manager->InstallDockingPanes(frame));
    theme = new CQODockingPaneTheme;
    manager->SetCustomTheme(theme);
    child = std::make_unique<CRecordingWnd>("trade");
    ASSERT_TRUE(child->CreateChild(frame, 1000, 0, 0, 10, 10));
    pane = manager->CreatePane(6600, CRect(0, 0, 300, 90), xtpPaneDockBottom);
    ASSERT_NE(pane, nullptr);
    pane->Attach(child.get());
    pane->SetTitle("Trade");
    container = dynamic_cast<CXTPDockingPaneTabbedContainer*>(pane->GetContainer());
    ASSERT_NE(container, nullptr);
  }
  void TearDown() override {
    manager.reset();
    child.reset();
    if (::IsWindow(hFrame)) frame->DestroyWindow();
  }

  // The button's pixels after a paint: '#' the caption's text colour, 'h' the hot fill, 'p' the
  // pressed fill, '.' the caption's face, '?' anything else.
  std::string Picture(CXTPDockingPaneCaptionButton* b) {
    container->Invalidate(FALSE);
    container->UpdateWindow();
    const CRect rc = b->GetRect();
    std::string out;
    for (int y = rc.top; y < rc.bottom; ++y) {
      for (int x = rc.left; x < rc.right; ++x) {
        const COLORREF c = container->GetSurface().GetPixel(x, y);
        out += c == theme->m_clrCaptionText       ? '#'
               : c == theme->m_clrButtonHot       ? 'h'
               : c == theme->m_clrButtonPressed   ? 'p'
               : c == theme->m_clrInactiveCaption ? '.'
                                                  : '?';
      }
      out += '\n';
    }
    return out;
  }
  void Send(UINT msg, CPoint pt) {
    container->SendMessage(msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(pt.x, pt.y));
  }

  CMDIFrameWnd* frame = nullptr;
  HWND hFrame = nullptr;
  std::unique_ptr<CXTPDockingPaneManager> manager;
  CQODockingPaneTheme* theme = nullptr;  // the manager's
  std::unique_ptr<CRecordingWnd> child;
  CXTPDockingPane* pane = nullptr;
  CXTPDockingPaneTabbedContainer* container = nullptr;
};

}  // namespace

TEST_F(QODockingPaneThemeTest, FixedOptionsAndVerticalFonts) {
  EXPECT_EQ(theme->m_captionDirection, xtpPaneCaptionAutoBySize);
  EXPECT_FALSE(theme->m_bHighlightActiveCaption);
  EXPECT_FALSE(theme->m_bDrawSingleTab);
  CXTPTabPaintManager* tabs = theme->GetTabPaintManager();
  ASSERT_NE(dynamic_cast<CVerticalTabPaintManager*>(tabs), nullptr);
  EXPECT_EQ(tabs->GetAppearance(), 6);
  EXPECT_EQ(tabs->GetColor(), 32);
  EXPECT_EQ(tabs->GetLayout(), xtpTabLayoutSizeToFit);
  EXPECT_EQ(tabs->GetPosition(), xtpTabPositionBottom);
  const std::string face = XTPGetVerticalFontFace();
  for (const LOGFONT* lf : {static_cast<const LOGFONT*>(&theme->m_lfCaptionVertical),
                            &tabs->GetVerticalFont(FALSE), &tabs->GetVerticalFont(TRUE)}) {
    EXPECT_EQ(lf->lfHeight, -12);
    EXPECT_EQ(lf->lfEscapement, 2700);
    EXPECT_EQ(lf->lfOrientation, 900);
    EXPECT_EQ(std::string(lf->lfFaceName), face);
  }
  EXPECT_EQ(tabs->GetVerticalFont(FALSE).lfWeight, FW_NORMAL);
  EXPECT_EQ(tabs->GetVerticalFont(TRUE).lfWeight, 700);
  // A refresh keeps them: the options are set again after the base's metrics.
  theme->m_bDrawSingleTab = TRUE;
  theme->RefreshMetrics();
  EXPECT_FALSE(theme->m_bDrawSingleTab);
  EXPECT_EQ(theme->GetTabPaintManager()->GetVerticalFont(TRUE).lfEscapement, 2700);
  // The containers take the vertical fonts with the other tab settings.
  EXPECT_EQ(container->GetPaintManager()->GetVerticalFont(TRUE).lfWeight, 700);
  EXPECT_EQ(container->GetPaintManager()->GetColor(), 32);
}

// The wide, low trade pane gets its caption down the left edge, its title turned to read down.
TEST_F(QODockingPaneThemeTest, AWideTradePaneHasAVerticalCaption) {
  ASSERT_TRUE(container->IsCaptionVertical());
  win::CDrawRecorder rec;
  rec.Listen(&container->GetSurface());
  container->Invalidate(FALSE);
  container->UpdateWindow();
  rec.StopListening();
  std::vector<win::DrawRecord> texts = rec.Find("ExtTextOut");
  ASSERT_EQ(texts.size(), 1u) << rec.Dump();
  EXPECT_EQ(texts[0].text, "Trade");
  EXPECT_EQ(texts[0].fontEscapement, 2700);
  EXPECT_EQ(texts[0].rc.left, 0);
  EXPECT_EQ(texts[0].rc.right, theme->GetVerticalCaptionWidth());
  // Its pixels stand in the strip below the buttons and run down it.
  const CRect strip = container->GetCaptionRect();
  CRect ink;
  for (int y = strip.top; y < strip.bottom; ++y)
    for (int x = strip.left; x < strip.right; ++x)
      if (container->GetSurface().GetPixel(x, y) == theme->m_clrCaptionText &&
          !container->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE)
               ->GetRect()
               .PtInRect(CPoint(x, y)) &&
          !container->FindCaptionButton(XTP_IDS_DOCKINGPANE_AUTOHIDE)
               ->GetRect()
               .PtInRect(CPoint(x, y)))
        ink |= CRect(x, y, x + 1, y + 1);
  EXPECT_GE(ink.top, texts[0].rc.top);
  // "Trade" in the test font: 5 characters of 6 down the strip, a cell of 9 across.
  EXPECT_EQ(ink.Height(), 5 * 6 - 1);
  EXPECT_EQ(ink.Width(), 9);
}

// The configuration button: the base's look, then a frame with rounded corners in the caption's
// text colour over the hot or pressed fill, and the heavy arch glyph at the centre.
TEST_F(QODockingPaneThemeTest, TheConfigButtonsHotAndPressedPictures) {
  CXTPDockingPaneCaptionButton* config = container->AddCaptionButton(kTradePaneConfigButton);
  ASSERT_NE(config, nullptr);
  ASSERT_EQ(config->GetRect().Width(), 14);
  const CPoint at = config->GetRect().CenterPoint();
  const char* const plain =
      "..............\n"
      "..............\n"
      "..............\n"
      "..............\n"
      ".....###......\n"
      "....##.##.....\n"
      "...##...##....\n"
      "...##...##....\n"
      "...##...##....\n"
      "...##.####....\n"
      "..............\n"
      "..............\n"
      "..............\n"
      "..............\n";
  EXPECT_EQ(Picture(config), plain);
  Send(WM_MOUSEMOVE, at);
  ASSERT_TRUE(config->IsHot());
  EXPECT_EQ(Picture(config),
            "....######....\n"
            "..##hhhhhh##..\n"
            ".#hhhhhhhhhh#.\n"
            ".#hhhhhhhhhh#.\n"
            "#hhhh###hhhhh#\n"
            "#hhh##h##hhhh#\n"
            "#hh##hhh##hhh#\n"
            "#hh##hhh##hhh#\n"
            "#hh##hhh##hhh#\n"
            "#hh##h####hhh#\n"
            ".#hhhhhhhhhh#.\n"
            ".#hhhhhhhhhh#.\n"
            "..##hhhhhh##..\n"
            "....######....\n");
  Send(WM_LBUTTONDOWN, at);
  ASSERT_TRUE(config->IsPressed());
  EXPECT_EQ(Picture(config),
            "....######....\n"
            "..##pppppp##..\n"
            ".#pppppppppp#.\n"
            ".#pppppppppp#.\n"
            "#pppp###ppppp#\n"
            "#ppp##p##pppp#\n"
            "#pp##ppp##ppp#\n"
            "#pp##ppp##ppp#\n"
            "#pp##ppp##ppp#\n"
            "#pp##p####ppp#\n"
            ".#pppppppppp#.\n"
            ".#pppppppppp#.\n"
            "..##pppppp##..\n"
            "....######....\n");
  Send(WM_LBUTTONUP, CPoint(at.x, at.y + 40));
  container->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(Picture(config), plain);
  // The toolkit's own buttons keep their square look in this theme.
  CXTPDockingPaneCaptionButton* close = container->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE);
  Send(WM_MOUSEMOVE, close->GetRect().CenterPoint());
  const std::string square = Picture(close);
  EXPECT_EQ(square.substr(0, 15), "##############\n");
  EXPECT_EQ(square.substr(15, 15), "#hhhhhhhhhhhh#\n");
}
