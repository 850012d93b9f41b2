// The option panel of the rate charts: its flowing layout, the radio commands to the parent, Tab
// through the choices, and its print.

#include "qo/quote/CtrlWnd.h"

#include <gtest/gtest.h>

#include "support/TestStringLibrary.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/TextMetrics.h"

namespace {

// GetWindowRect answers in screen coordinates. Converting to the parent's client area makes the
// result independent of where the parent stands.
CRect ChildRect(CWnd& parent, CWnd& child) {
  CRect rc;
  child.GetWindowRect(&rc);
  parent.ScreenToClient(&rc);
  return rc;
}

// A negative lfHeight asks for the character height and not the cell height, which includes
// internal leading. The caller owns the font and must keep it alive while a window uses it.
std::unique_ptr<CFont> TestFont(int height) {
  LOGFONT lf{};
  lf.lfHeight = -height;
  auto font = std::make_unique<CFont>();
  font->CreateFontIndirect(&lf);
  return font;
}

class CtrlWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 400, 300));
  }
  // The panel at the width, with a 20-pixel title font (10 a character) and a 12-pixel body font
  // (6 a character).
  void Make(int width) {
    ASSERT_TRUE(m_panel.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 200),
                               &m_parent, 10009));
    m_panel.SetTitleFont(m_titleFont.get());
    m_panel.SetBodyFont(m_bodyFont.get());
    // The layout depends on the text widths in both fonts, so it is made again after they are set.
    m_panel.RecalcLayout();
  }

  // Short texts keep the widths easy to work out: "ABCD" is 4 * 10 = 40 wide in the title font and
  // "Note" 4 * 6 = 24 in the body font.
  CTestStringLibrary m_strings{{{CCtrlWnd::kTitleText, "ABCD"},
                                {CCtrlWnd::kDateText, "D:"},
                                {CCtrlWnd::kNoteText, "Note"},
                                {60204, "R1"},
                                {60205, "R2"},
                                {60206, "R3"},
                                {60207, "R4"},
                                {60208, "R5"},
                                {CCtrlWnd::kFontFaceText, "Test"}}};
  // The panel receives plain pointers to the fonts. Members are destroyed in reverse order, so the
  // fonts declared here outlive m_panel.
  std::unique_ptr<CFont> m_titleFont = TestFont(20);
  std::unique_ptr<CFont> m_bodyFont = TestFont(12);
  CRecordingWnd m_parent{"parent"};
  CCtrlWnd m_panel;
};

TEST_F(CtrlWndTest, LaysOutTitleDateAndAFlowingRow) {
  // The title is centred, (300 - 40) / 2 = 130, and the date ends 20 pixels from the right edge.
  // The bottom is 10 below the last row of radios: 86 + 10 = 96, or 100 + 10 = 110 after wrapping.
  struct {
    int width;
    CRect title, date, note;
    CRect radios[5];
    int bottom;
  } cases[] = {
      // One row: the note (24 + 25 wide) and five radios (12 + 25) from x = 20.
      {300,
       {130, 20, 170, 40},
       {208, 50, 280, 62},
       {20, 72, 69, 86},
       {{69, 72, 106, 86},
        {106, 72, 143, 86},
        {143, 72, 180, 86},
        {180, 72, 217, 86},
        {217, 72, 254, 86}},
       96},
      // Narrow: the third radio would pass 150, so the row wraps one control height down.
      {150,
       {55, 20, 95, 40},
       {58, 50, 130, 62},
       {20, 72, 69, 86},
       {{69, 72, 106, 86},
        {106, 72, 143, 86},
        {20, 86, 57, 100},
        {57, 86, 94, 100},
        {94, 86, 131, 100}},
       110},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    Make(c.width);
    EXPECT_EQ(ChildRect(m_panel, *m_panel.GetDlgItem(CCtrlWnd::kTitleId)), c.title);
    EXPECT_EQ(ChildRect(m_panel, *m_panel.GetDlgItem(CCtrlWnd::kDateId)), c.date);
    EXPECT_EQ(ChildRect(m_panel, *m_panel.GetDlgItem(CCtrlWnd::kNoteId)), c.note);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(ChildRect(m_panel, m_panel.GetRadio(i)), c.radios[i]) << i;
    EXPECT_EQ(m_panel.GetLayoutRect(), CRect(0, 0, c.width, c.bottom));
    // The window is destroyed so that Make can create the same panel object again at the next
    // width.
    m_panel.DestroyWindow();
  }
}

TEST_F(CtrlWndTest, ALongDateKeepsTheDateLineWidth) {
  Make(300);
  m_panel.SetDateText("2026/12/19 (provisional)");
  m_panel.RecalcLayout();
  // The full text has 26 characters, 156 pixels at 6 each, yet the control stays 72 wide; the text
  // itself is stored whole.
  EXPECT_EQ(ChildRect(m_panel, *m_panel.GetDlgItem(CCtrlWnd::kDateId)), CRect(208, 50, 280, 62));
  std::string text;
  m_panel.GetDlgItem(CCtrlWnd::kDateId)->GetWindowText(text);
  EXPECT_EQ(text, "D:2026/12/19 (provisional)");
}

TEST_F(CtrlWndTest, ARadioChoiceGoesToTheParent) {
  Make(300);
  EXPECT_EQ(m_panel.GetRadio(0).GetCheck(), BST_CHECKED);
  m_panel.GetRadio(3).SendMessage(BM_CLICK);
  EXPECT_EQ(m_panel.GetCurChoice(), 3);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(m_panel.GetRadio(i).GetCheck(), i == 3 ? BST_CHECKED : BST_UNCHECKED) << i;
  const RecordedMsg* command = m_parent.Last(WM_COMMAND);
  ASSERT_NE(command, nullptr);
  // The low word of WM_COMMAND's wParam is the control's id, and the ids run on from kFirstRadioId
  // in radio order.
  EXPECT_EQ(LOWORD(command->wParam), CCtrlWnd::kFirstRadioId + 3);
}

TEST_F(CtrlWndTest, TabStepsThroughTheChoicesAndWraps) {
  Make(300);
  std::vector<int> commands;
  // The key is posted, so it travels through the message queue that PumpPosted empties. The target
  // is looked up on each pass because the previous Tab moved the choice.
  for (int press = 0; press < 5; ++press) {
    ::PostMessage(m_panel.GetRadio(m_panel.GetCurChoice()).GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0);
    PumpPosted();
    // A missing command is recorded as 0, which fails the comparison below instead of
    // dereferencing null.
    commands.push_back(LOWORD(m_parent.Last(WM_COMMAND) ? m_parent.Last(WM_COMMAND)->wParam : 0));
  }
  // The choice starts at 0, so the first Tab reports radio 1 and the fifth returns to radio 0.
  EXPECT_EQ(commands, (std::vector<int>{3204, 3205, 3206, 3207, 3203}));
  EXPECT_EQ(m_panel.GetCurChoice(), 0);
  EXPECT_EQ(m_panel.GetRadio(0).GetCheck(), BST_CHECKED);
  EXPECT_EQ(m_panel.GetRadio(4).GetCheck(), BST_UNCHECKED);
}

TEST_F(CtrlWndTest, PrintsBackgroundAndTextsIntoTheTarget) {
  Make(300);
  m_panel.SetBkColor(RGB(0, 0, 128));
  m_panel.SetTextColor(RGB(255, 255, 0));
  CDC target;
  ASSERT_TRUE(target.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&target, 300, 200));
  CBitmap* old = target.SelectObject(&bitmap);
  // The white fill differs from both panel colours, so the pixels checked below must come from
  // Print.
  target.FillSolidRect(0, 0, 300, 200, RGB(255, 255, 255));
  m_panel.Print(&target);
  EXPECT_EQ(target.GetPixel(5, 5), RGB(0, 0, 128));  // background
  // The title's first character box, in the text colour.
  EXPECT_EQ(target.GetPixel(131, 22), RGB(255, 255, 0));
  // Between the note's letters nothing but background (the note starts at 20 + its inset).
  EXPECT_EQ(target.GetPixel(20, 90), RGB(0, 0, 128));
  // The bitmap is destroyed before the target, being declared later, and GDI does not delete a
  // bitmap still selected into a DC.
  target.SelectObject(old);
}

}  // namespace
