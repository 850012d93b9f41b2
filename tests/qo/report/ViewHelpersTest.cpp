// The title labels (their own fonts from the window's font with the kind's styles and height,
// the colours they answer for themselves, text changes that repaint at once), list columns
// fitted to their texts, the enabled-state guard and the caption header theme.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/report/TitleLabel.h"
#include "qo/report/ViewListHelpers.h"
#include "support/UiTest.h"
#include "toolkit/HeaderCtrl.h"
#include "toolkit/ListCtrl.h"
#include "toolkit/PaintManager.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

// A label whose masks the test sets.
class CMaskLabel : public CTitleLabel {
 public:
  // The constructor sets the base class's mask and height members directly, before any window
  // exists, so the values are in place when Create and the binding call apply the font.
  CMaskLabel(int set, int clear, int height) {
    m_nSetStyle = set;
    m_nClearStyle = clear;
    m_nFontHeight = height;
  }
};

class TitleLabelTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(0, 0, 400, 200));
    LOGFONT lf{};
    // A negative height asks for a character height and a positive one for a cell height. The
    // labels' own heights are positive, so a result still at -13 shows that no height was applied.
    lf.lfHeight = -13;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = TRUE;
    ASSERT_TRUE(baseFont.CreateFontIndirect(&lf));
  }
  // Members are destroyed in reverse order, baseFont before parent, so the window and its children
  // are taken down here while the font still exists.
  void TearDown() override { parent.DestroyWindow(); }

  // The label with the base font as its window font (a label of a form), then bound.
  void Make(CTitleLabel& label) {
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE, CRect(4, 4, 200, 30), &parent, 666));
    // The font goes in before the binding call because the label builds its own font from the one
    // its window has at that moment; on a window without a font the call would make nothing.
    label.SetFont(&baseFont, FALSE);
    label.PreSubclassWindow();
  }
  static LOGFONT FontOf(CWnd& w) {
    LOGFONT lf{};
    // A window without a font yields an all-zero LOGFONT, whose weight 0 cannot pass for FW_NORMAL
    // (400).
    if (CFont* f = w.GetFont()) f->GetLogFont(&lf);
    return lf;
  }

  CRecordingWnd parent{"parent"};
  CFont baseFont;
};

TEST_F(TitleLabelTest, KindsTakeTheWindowFontWithTheirStylesAndHeight) {
  struct Case {
    const char* name;
    CTitleLabelKind* label;
    LONG weight;
    LONG height;
  };
  CTitleCaptionLabel caption;
  CTitleAccountLabel account;
  CTitleDetailLabel detail;
  CPlainLabel15 plain15;
  CPlainLabel12 plain12;
  CNoticeLabel notice;
  CUserPaneLabel user;
  const Case cases[] = {{"caption", &caption, FW_BOLD, 20},   {"account", &account, FW_BOLD, 18},
                        {"detail", &detail, FW_BOLD, 12},     {"plain15", &plain15, FW_NORMAL, 15},
                        {"plain12", &plain12, FW_NORMAL, 12}, {"notice", &notice, FW_BOLD, 14},
                        {"user", &user, FW_BOLD, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Make(*c.label));
    ASSERT_NE(c.label->GetLabelFont(), nullptr);
    // Equal handles show that the window really uses the label's font and not just one with the
    // same attributes.
    EXPECT_EQ(c.label->GetFont()->GetSafeHandle(), c.label->GetLabelFont()->GetSafeHandle());
    const LOGFONT lf = FontOf(*c.label);
    EXPECT_EQ(lf.lfWeight, c.weight);
    EXPECT_EQ(lf.lfHeight, c.height);
    EXPECT_TRUE(lf.lfItalic);  // what the kind does not set stays the window font's
    // The colours before the owner sets its own: the button's text and face.
    EXPECT_EQ(c.label->m_clrText, GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(c.label->m_clrBack, GetSysColor(COLOR_BTNFACE));
    // Make gives each label the same id under the same parent, so each window goes before the next
    // is created.
    c.label->DestroyWindow();
  }
}

TEST_F(TitleLabelTest, ApplyingTwiceBuildsFromTheLabelsOwnFontAndClearsWhatTheMaskClears) {
  // From the base font (-13, normal, italic) these masks give an underlined, upright font of
  // height 17; the weight is in neither mask and stays normal.
  CMaskLabel label(CTitleLabel::kUnderline, CTitleLabel::kItalic, 17);
  ASSERT_NO_FATAL_FAILURE(Make(label));  // applied on creation and on binding
  // This time the window's font is already the label's own, so the masks work on their own earlier
  // result and must leave it unchanged.
  label.ApplyFont(TRUE);
  const LOGFONT lf = FontOf(label);
  EXPECT_TRUE(lf.lfUnderline);
  EXPECT_FALSE(lf.lfItalic);
  EXPECT_EQ(lf.lfHeight, 17);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_EQ(label.GetFont()->GetSafeHandle(), label.GetLabelFont()->GetSafeHandle());
}

TEST_F(TitleLabelTest, WithoutMasksTheWindowKeepsItsFontAndWithoutAFontNothingIsMade) {
  CMaskLabel plain(0, 0, 0);
  ASSERT_NO_FATAL_FAILURE(Make(plain));
  EXPECT_EQ(plain.GetLabelFont(), nullptr);
  EXPECT_EQ(plain.GetFont()->GetSafeHandle(), baseFont.GetSafeHandle());

  CTitleCaptionLabel fontless;
  // Created without Make, so no SetFont call gives this window a font to build from.
  ASSERT_TRUE(fontless.Create("", WS_CHILD, CRect(0, 0, 10, 10), &parent, 667));
  fontless.ApplyFont(FALSE);
  EXPECT_EQ(fontless.GetLabelFont(), nullptr);
  EXPECT_EQ(fontless.GetFont(), nullptr);
}

TEST_F(TitleLabelTest, SetLabelTextNeedsAWindowAndRepaintsAtOnce) {
  CTitleDetailLabel label;
  EXPECT_EQ(label.SetLabelText("early"), 0);
  ASSERT_NO_FATAL_FAILURE(Make(label));
  // Drops the messages recorded while the label was created, so that the paint counted below comes
  // from the text change.
  parent.Clear();
  EXPECT_NE(label.SetLabelText("Answer [2024/01/31 10:11:12]"), 0);
  std::string text;
  label.GetWindowText(text);
  EXPECT_EQ(text, "Answer [2024/01/31 10:11:12]");
  // The parent under the label was painted before the call returned.
  EXPECT_GE(parent.Count(WM_PAINT), 1);
}

TEST_F(TitleLabelTest, TheReflectedColourMessageIsTheLabelsAndThePlainOneIsNot) {
  CTitleAccountLabel label;
  ASSERT_NO_FATAL_FAILURE(Make(label));
  label.m_clrText = RGB(10, 20, 30);
  label.m_clrBack = RGB(1, 2, 3);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  // Sent to the parent with the label's handle, as a static control does before painting; the
  // parent passes it back to the label, which sets up the DC and returns the brush.
  const LRESULT brush = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                           reinterpret_cast<LPARAM>(label.m_hWnd));
  // A null brush with transparent text leaves the parent's painting visible behind the label.
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(NULL_BRUSH));
  EXPECT_EQ(dc.GetTextColor(), RGB(10, 20, 30));
  EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);

  CDC plain;
  ASSERT_TRUE(plain.CreateCompatibleDC(nullptr));
  const COLORREF before = plain.GetTextColor();
  // Sent straight to the label, the message has not come back through a parent, so the result is 0
  // and the DC keeps its colour.
  EXPECT_EQ(label.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(plain.m_hDC),
                              reinterpret_cast<LPARAM>(label.m_hWnd)),
            0);
  EXPECT_EQ(plain.GetTextColor(), before);
}

class ListHelpersTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(0, 0, 500, 300));
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 480, 200), &parent, 1240));
  }
  void TearDown() override { parent.DestroyWindow(); }
  int TextWidth(const std::string& text) {
    CClientDC dc(&list);
    // Measures in the paint manager's regular font, since the expected widths hold only if the
    // fitting code measures with the same font.
    CFont* old = dc.SelectObject(XTPPaintManager()->GetRegularFont());
    const int cx = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return cx;
  }

  CRecordingWnd parent{"parent"};
  CXTListCtrl list;
};

TEST_F(ListHelpersTest, ColumnsFitTheirWidestTextAndColumnsWithoutCaptionKeepTheirWidth) {
  // The start widths cover both directions: 20 has to grow, 400 has to shrink, and 33 has no
  // caption and must stay despite its long item text.
  list.AddColumn("Symbol", 20);
  list.AddColumn("", 33);
  list.AddColumn("A rather long caption", 400);
  const int row0 = list.InsertItem(0, "2330");
  list.SetItemText(row0, 1, "a text far wider than its column ever is");
  list.SetItemText(row0, 2, "7");
  const int row1 = list.InsertItem(1, "Taiwan Semiconductor");
  list.SetItemText(row1, 2, "");
  FitListColumnsToText(&list);
  // The fitted width is the widest text plus 12 pixels.
  EXPECT_EQ(list.GetColumnWidth(0), TextWidth("Taiwan Semiconductor") + 12);
  EXPECT_EQ(list.GetColumnWidth(1), 33);
  // The caption is wider than every item; an over-wide column is fitted down to it.
  EXPECT_EQ(list.GetColumnWidth(2), TextWidth("A rather long caption") + 12);
  FitListColumnsToText(nullptr);  // nothing to fit
}

TEST_F(ListHelpersTest, TheGuardFlipsTheEnabledStateForItsScopeOnly) {
  CButton button;
  ASSERT_TRUE(button.Create("Query", WS_CHILD | WS_VISIBLE, CRect(0, 210, 60, 230), &parent, 743));
  // Both start states are needed because the guard inverts the state: an enabled button is
  // disabled inside the scope, a disabled one enabled.
  for (BOOL start : {TRUE, FALSE}) {
    SCOPED_TRACE(start ? "enabled" : "disabled");
    button.EnableWindow(start);
    {
      CEnableToggleGuard guard(&button);
      EXPECT_EQ(button.IsWindowEnabled() != FALSE, start == FALSE);
    }
    EXPECT_EQ(button.IsWindowEnabled() != FALSE, start != FALSE);
  }
  CEnableToggleGuard none(nullptr);  // no window: nothing happens
  CButton windowless;
  // A window object that was never created has no handle; the guard must accept it both here and
  // when it is destroyed at the end of the test.
  CEnableToggleGuard noHandle(&windowless);
  EXPECT_EQ(GetWndFont(&windowless), nullptr);
  EXPECT_EQ(GetWndFont(&list), list.GetFont());
}

TEST_F(ListHelpersTest, TheCaptionHeaderShowsTheHeaderTextOverItsFirstItemOnly) {
  CXTHeaderCtrl header;
  ASSERT_TRUE(list.SetHeaderCtrl(&header));
  header.SetTheme(new CCaptionHeaderTheme(0));
  header.SetWindowText("Margin rates");
  list.AddColumn("first", 150);
  list.AddColumn("second", 120);
  list.AddColumn("third", 100);
  header.SetSortImage(1, TRUE);  // the caption header draws no arrow
  win::CDrawRecorder rec;
  // Listening starts after the columns and theme are set, so the record holds the drawing of the
  // redraw below.
  rec.Listen(&header.GetSurface());
  header.RedrawWindow();
  rec.StopListening();
  std::vector<std::string> texts;
  for (const win::DrawRecord& r : rec.Find("DrawText")) texts.push_back(r.text);
  // Comparing the whole list also proves that none of the three column captions was drawn.
  EXPECT_EQ(texts, std::vector<std::string>{"Margin rates"}) << rec.Dump();
  CRect first;
  header.GetItemRect(0, &first);
  const auto draws = rec.Find("DrawText");
  ASSERT_EQ(draws.size(), 1u);
  // The text is inset by 12 on each side: a first item from 0 to 150 gives text from 12 to 138.
  EXPECT_EQ(draws[0].rc, CRect(first.left + 12, first.top, first.right - 12, first.bottom));
  // Masking checks that these three flags are present and lets the theme add others.
  EXPECT_EQ(draws[0].flags & (DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS),
            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  EXPECT_FALSE(rec.Find("GradientFill").empty());
}

}  // namespace
