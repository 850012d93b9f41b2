// The radio button bar of the rate module windows: its layout from the text sizes, the series
// choice to the parent, Tab through the buttons, and what creation needs.

#include "qo/quote/BtnWnd.h"

#include <gtest/gtest.h>

#include "support/TestStringLibrary.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Snapshot.h"
#include "win/TextMetrics.h"

namespace {

// The module window as the bar sees it: a colour table, a settings object and the series choice.
class CBtnTestHost : public CRecordingWnd, public IColorTableWnd, public IBtnWndHost {
 public:
  CBtnTestHost() : CRecordingWnd("host") {}
  CColorScheme* GetColorTable() override { return withScheme ? &scheme : nullptr; }
  CModeData* GetBtnWndModeData() override { return withData ? &data : nullptr; }
  void SelectRateSeries(int nIndex) override { chosen.push_back(nIndex); }

  CColorScheme scheme;
  CModeData data;
  bool withScheme = true;
  bool withData = true;
  std::vector<int> chosen;
};

CRect BarChildRect(CWnd& parent, CWnd& child) {
  CRect rc;
  child.GetWindowRect(&rc);
  parent.ScreenToClient(&rc);
  return rc;
}

int BarFontHeight(CFontRef* ref) {
  LOGFONT lf{};
  if (!ref || !ref->GetFont() || !ref->GetFont()->GetLogFont(&lf)) return 0;
  return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
}

class BtnWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    {
      CResourceLibrary resources;
      ASSERT_NO_FATAL_FAILURE(resources.Load());
      ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
      resources.Unload();
    }
    m_host.scheme.SelectStyle(0);
    m_host.data.SetFontSize(12);
    m_host.data.SetTextFontFace("Test");
    ASSERT_TRUE(m_host.CreateTop(0, 0, 600, 300));
  }
  bool Make(int width, int index = 0) {
    m_bar.SetSelIndex(index);
    return m_bar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 100), &m_host,
                        10009) != FALSE;
  }

  CTestStringLibrary m_strings{{{CbtnWnd::kTitleText, "Tenor"},
                                {CbtnWnd::kDateText, "D:"},
                                {CbtnWnd::kCaptionText, "Rates"},
                                {60204, "R1"},
                                {60205, "R2"},
                                {60206, "R3"},
                                {60207, "R4"},
                                {60208, "R5"}}};
  CBtnTestHost m_host;
  CbtnWnd m_bar;
};

// The text font of size 12 is 12 pixels high (6 a character), the larger one 13 (6 a character):
// K = "22" 12 x 12, D = "D:9999/99/99" 72 x 12, E = "Tenor" 30 x 12, F = "R5" 12 x 12, the
// caption "Rates" 30 x 13 and "22" 12 x 13 in the larger font.
TEST_F(BtnWndTest, LaysOutFromTheTextSizes) {
  ASSERT_TRUE(Make(400));
  ASSERT_EQ(BarFontHeight(m_host.data.GetFont(0)), 12);
  ASSERT_EQ(BarFontHeight(m_host.data.GetLargerFont(0)), 13);
  struct {
    int width;
    CRect caption, date, title;
    CRect buttons[5];
    int bottom;
  } cases[] = {
      // Everything in one row after the title, the caption centred, the date at the right.
      {400,
       {179, 6, 209, 25},
       {316, 25, 394, 43},
       {12, 43, 48, 61},
       {{54, 43, 86, 61},
        {92, 43, 124, 61},
        {130, 43, 162, 61},
        {168, 43, 200, 61},
        {206, 43, 238, 61}},
       61},
      // Two buttons after the title; the other three go on below from x = K.cx.
      {150,
       {54, 6, 84, 25},
       {66, 25, 144, 43},
       {12, 43, 48, 61},
       {{54, 43, 86, 61}, {92, 43, 124, 61}, {12, 61, 44, 79}, {50, 61, 82, 79}, {88, 61, 120, 79}},
       79},
      // Too narrow for the caption and the date: both span the width; each button wraps.
      {40,
       {0, 6, 40, 25},
       {0, 25, 40, 43},
       {12, 43, 48, 61},
       {{12, 61, 44, 79},
        {12, 79, 44, 97},
        {12, 97, 44, 115},
        {12, 115, 44, 133},
        {12, 133, 44, 151}},
       151},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const CRect layout = m_bar.Layout(0, 0, c.width, 300, TRUE);
    EXPECT_EQ(layout, CRect(0, 0, c.width, c.bottom)) << layout.bottom;
    EXPECT_EQ(BarChildRect(m_bar, m_bar.GetCaption()), c.caption);
    EXPECT_EQ(BarChildRect(m_bar, m_bar.GetDate()), c.date);
    EXPECT_EQ(BarChildRect(m_bar, m_bar.GetTitle()), c.title);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(BarChildRect(m_bar, m_bar.GetButton(i)), c.buttons[i]) << i;
  }
  // Without the move flag only the answer changes.
  EXPECT_EQ(m_bar.Layout(0, 0, 400, 300, FALSE), CRect(0, 0, 400, 61));
  EXPECT_EQ(BarChildRect(m_bar, m_bar.GetButton(4)), CRect(12, 133, 44, 151));
}

TEST_F(BtnWndTest, WithoutASettingsObjectTheLayoutIsEmpty) {
  m_host.withData = false;
  ASSERT_TRUE(Make(400));
  EXPECT_TRUE(m_bar.Layout(0, 0, 400, 100, TRUE).IsRectEmpty());
}

TEST_F(BtnWndTest, CreationNeedsAColourTable) {
  m_host.withScheme = false;
  EXPECT_FALSE(Make(400));
}

TEST_F(BtnWndTest, StoredIndexChecksItsButton) {
  struct {
    int index;
    int checked;  // -1: none
  } cases[] = {{0, 0}, {4, 4}, {5, -1}, {-1, -1}};
  for (const auto& c : cases) {
    CbtnWnd bar;
    bar.SetSelIndex(c.index);
    ASSERT_TRUE(bar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 100), &m_host, 1));
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(bar.GetButton(i).GetCheck(), i == c.checked ? BST_CHECKED : BST_UNCHECKED)
          << c.index << " button " << i;
    bar.DestroyWindow();
  }
}

TEST_F(BtnWndTest, AClickChoosesTheSeriesAndTabOnlyMovesTheMark) {
  ASSERT_TRUE(Make(400));
  m_bar.GetButton(3).SendMessage(BM_CLICK);
  EXPECT_EQ(m_host.chosen, std::vector<int>{3});
  EXPECT_EQ(m_bar.GetSelIndex(), 3);

  m_bar.GetButton(4).SetFocus();
  ::PostMessage(m_bar.GetButton(4).GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0);
  PumpPosted();
  EXPECT_EQ(m_bar.GetButton(0).GetCheck(), BST_CHECKED);
  EXPECT_EQ(m_bar.GetButton(4).GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(m_bar.GetSelIndex(), 0);
  EXPECT_EQ(m_host.chosen, std::vector<int>{3}) << "Tab does not tell the parent";

  // A space presses the focused button, as in a dialog: that choice reaches the parent.
  m_bar.GetButton(2).SetFocus();
  ::PostMessage(m_bar.GetButton(2).GetSafeHwnd(), WM_CHAR, ' ', 0);
  PumpPosted();
  EXPECT_EQ(m_host.chosen, (std::vector<int>{3, 2}));
  EXPECT_EQ(m_bar.GetButton(2).GetCheck(), BST_CHECKED);
}

TEST_F(BtnWndTest, DateLineAndPrint) {
  ASSERT_TRUE(Make(400));
  std::string text;
  m_bar.GetDate().GetWindowText(text);
  EXPECT_EQ(text, "D:--/--/--");
  m_bar.SetDateText("2026/12/19");
  m_bar.GetDate().GetWindowText(text);
  EXPECT_EQ(text, "D:2026/12/19");

  CDC target;
  ASSERT_TRUE(target.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&target, 400, 100));
  CBitmap* old = target.SelectObject(&bitmap);
  target.FillSolidRect(0, 0, 400, 100, RGB(1, 2, 3));
  m_bar.PrintTo(&target);
  EXPECT_EQ(target.GetPixel(2, 2), m_host.scheme.GetColor(CbtnWnd::kBackSlot));
  // The caption's first letter in the text colour.
  EXPECT_EQ(target.GetPixel(180, 12), m_host.scheme.GetColor(CbtnWnd::kTextSlot));
  target.SelectObject(old);
}

// The radio buttons ask for their colours as statics do: their labels show in the text colour.
TEST_F(BtnWndTest, RadioLabelsTakeTheTextColour) {
  ASSERT_TRUE(Make(400));
  PumpPosted();
  const COLORREF text = m_host.scheme.GetColor(CbtnWnd::kTextSlot);
  ASSERT_NE(text, RGB(0, 0, 0));
  const win::CSurface picture = win::SnapshotWindow(&m_host);
  for (int i = 0; i < CbtnWnd::kButtonCount; ++i) {
    const CRect rc = BarChildRect(m_host, m_bar.GetButton(i));
    int inText = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) inText += picture.GetPixel(x, y) == text;
    EXPECT_GT(inText, 0) << i;
  }
}

}  // namespace
