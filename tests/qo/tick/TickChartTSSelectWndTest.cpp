// The time-and-sales selection bar: its rows of captions and radio buttons, the messages its
// clicks post, and the drawing buffer and brush all bars share.
#include "qo/tick/TickChartTSSelectWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TickTestPane.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/document/ColorScheme.h"
#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

using tick_test::CTestTickPane;
using tick_test::TickPaneTest;

// The fixture owns the bars through m_bars, while each bar's window is a child of m_pane. Tests
// get raw pointers that stay valid until TearDown.
class TSSelectBarTest : public TickPaneTest<CTestTickPane> {
 protected:
  void TearDown() override {
    // The bars' windows go first, then the objects, and the pane only after both. The handle check
    // passes over a bar that a test has already destroyed itself.
    for (auto& bar : m_bars)
      if (bar->GetSafeHwnd()) bar->DestroyWindow();
    m_bars.clear();
    TickPaneTest<CTestTickPane>::TearDown();
  }
  // The child id is 10 plus the number of bars made so far, so the first bar gets 10 and the
  // second 11. Null comes back when the window cannot be created. A later push_back may move the
  // unique_ptrs but not the bars, so pointers returned earlier hold.
  CTickChartTSSelectWnd* MakeBar(int cx, int cy) {
    auto bar = std::make_unique<CTickChartTSSelectWnd>();
    if (!bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_pane,
                     static_cast<UINT>(10 + m_bars.size())))
      return nullptr;
    m_bars.push_back(std::move(bar));
    return m_bars.back().get();
  }
  static CRect ItemRect(CTickChartTSSelectWnd* bar, int i) {
    CRect rc;
    bar->GetItem(i)->GetWindowRect(&rc);
    CRect origin;
    bar->GetWindowRect(&origin);
    // GetWindowRect gives screen coordinates for both windows; subtracting the bar's origin makes
    // the result relative to the bar, wherever the pane stands.
    rc.OffsetRect(-origin.left, -origin.top);
    return rc;
  }
  // The brush colour and text colour a control of the bar is given.
  struct Answer {
    LRESULT brush;
    COLORREF brushColor, text;
    int mode;
  };
  // Sends the bar the colour query a static control would cause, then reads what the handler left
  // in the device context. The returned brush is a bare handle that a later query may have
  // replaced, so its colour is looked up here, at once. CLR_INVALID stands for no brush or an
  // unreadable one.
  static Answer AskColour(CTickChartTSSelectWnd* bar, int item) {
    CDC dc;
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    Answer a{};
    a.brush = bar->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                               reinterpret_cast<LPARAM>(bar->GetItem(item)->GetSafeHwnd()));
    LOGBRUSH lb{};
    CBrush* brush = CBrush::FromHandle(reinterpret_cast<HBRUSH>(a.brush));
    a.brushColor = a.brush && brush && brush->GetLogBrush(&lb) ? lb.lbColor : CLR_INVALID;
    a.text = dc.GetTextColor();
    a.mode = dc.GetBkMode();
    return a;
  }

  std::vector<std::unique_ptr<CTickChartTSSelectWnd>> m_bars;
};

TEST_F(TSSelectBarTest, NarrowBarPutsEveryItemOnARowOfItsOwnAndAWideOneFlowsThem) {
  CTickChartTSSelectWnd* narrow = MakeBar(30, 400);
  ASSERT_NE(narrow, nullptr);
  // Starting at -1 lets the first item pass the comparison even at top 0.
  int lastTop = -1;
  for (int i = 0; i < CTickChartTSSelectWnd::kItemCount; ++i) {
    const CRect rc = ItemRect(narrow, i);
    EXPECT_EQ(rc.left, 6) << i;
    EXPECT_GT(rc.top, lastTop) << i;
    EXPECT_GE(rc.Height(), 12) << i;
    lastTop = rc.top;
  }
  // Eleven rows of (400 - 12) / 11 pixels, each control centred in its row.
  const int rowH = (400 - 12) / 11;
  // 388 / 11 is 35, with 3 pixels left over, so the tops of items 0 and 10 lie 350 apart. The
  // offset from centring drops out of the difference when both controls are equally high.
  EXPECT_EQ(ItemRect(narrow, 10).top - ItemRect(narrow, 0).top, 10 * rowH);

  CTickChartTSSelectWnd* wide = MakeBar(1600, 40);
  ASSERT_NE(wide, nullptr);
  const CRect first = ItemRect(wide, 0);
  EXPECT_EQ(first.left, 6);
  for (int i = 1; i < CTickChartTSSelectWnd::kItemCount; ++i) {
    const CRect prev = ItemRect(wide, i - 1), rc = ItemRect(wide, i);
    EXPECT_EQ(rc.top, first.top) << i;
    // 4 pixels between items, 2 more before the second group's caption.
    EXPECT_EQ(rc.left - prev.right, i == 7 ? 6 : 4) << i;
    // A radio button is wider than its text alone would need.
    EXPECT_GT(rc.Width(), 14) << i;
  }
  // Both captions' buttons start checked at index 0.
  EXPECT_EQ(wide->GetButton(1101)->GetCheck(), BST_CHECKED);
  // Item 0 is a caption followed by buttons 1101 to 1106, item 7 a caption followed by 1107 to
  // 1109; 1101 and 1107 are therefore index 0 of their groups.
  EXPECT_EQ(wide->GetButton(1107)->GetCheck(), BST_CHECKED);
  EXPECT_EQ(wide->GetButton(1102)->GetCheck(), BST_UNCHECKED);
}

TEST_F(TSSelectBarTest, WithoutPaneSettingsNothingIsLaidOut) {
  // Cleared before the bar is made, so that no earlier layout can have given the items a size.
  m_pane.m_bHasSettings = FALSE;
  CTickChartTSSelectWnd* bar = MakeBar(600, 40);
  ASSERT_NE(bar, nullptr);
  for (int i = 0; i < CTickChartTSSelectWnd::kItemCount; ++i)
    EXPECT_TRUE(ItemRect(bar, i).IsRectEmpty()) << i;
}

TEST_F(TSSelectBarTest, ClicksPostTheirGroupsMessageWithTheButtonsIndex) {
  CTickChartTSSelectWnd* bar = MakeBar(900, 40);
  ASSERT_NE(bar, nullptr);
  // Before a target is set a click only moves the index.
  bar->GetButton(1105)->Click();
  EXPECT_EQ(bar->GetKindIndex(), 4);

  CRecordingWnd target("target");
  ASSERT_TRUE(target.CreateTop(0, 0, 10, 10));
  // Posted messages arrive only when the queue is pumped, so it is drained before the count is
  // trusted to be zero.
  PumpPosted();
  ASSERT_EQ(target.Count(2048), 0);
  EXPECT_TRUE(bar->SetNotifyWnd(target.GetSafeHwnd()));
  // The index counts from the group's first button: 1106 - 1101 gives 5 with message 2048, 1109 -
  // 1107 gives 2 with message 2049.
  struct Case {
    UINT id;
    UINT msg;
    WPARAM index;
  } cases[] = {{1101, 2048, 0}, {1106, 2048, 5}, {1103, 2048, 2},
               {1107, 2049, 0}, {1109, 2049, 2}, {1108, 2049, 1}};
  for (const Case& c : cases) {
    // Messages repeat across the cases, so each click is measured against the count just before
    // it.
    const int before = target.Count(c.msg);
    bar->GetButton(c.id)->Click();
    ASSERT_TRUE(PumpUntil([&] { return target.Count(c.msg) == before + 1; })) << c.id;
    EXPECT_EQ(target.Last(c.msg)->wParam, c.index) << c.id;
    EXPECT_EQ(target.Last(c.msg)->lParam, 0) << c.id;
  }
  // The last click in each group decides: 1103 leaves index 2 and 1108 leaves index 1.
  EXPECT_EQ(bar->GetKindIndex(), 2);
  EXPECT_EQ(bar->GetSideIndex(), 1);
  // A new layout keeps the clicked buttons checked.
  bar->MoveWindow(0, 0, 700, 60, TRUE);
  EXPECT_EQ(bar->GetButton(1103)->GetCheck(), BST_CHECKED);
  EXPECT_EQ(bar->GetButton(1101)->GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(bar->GetButton(1108)->GetCheck(), BST_CHECKED);
  target.DestroyWindow();
}

TEST_F(TSSelectBarTest, BarsShareOneBufferAndOneBrushThatADestroyedBarDeletes) {
  CTickChartTSSelectWnd* a = MakeBar(600, 40);
  CTickChartTSSelectWnd* b = MakeBar(600, 40);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->GetBufferDC(100, 20, FALSE), b->GetBufferDC(100, 20, FALSE));
  EXPECT_NE(a->GetBufferDC(100, 20, FALSE), CMemDCBuffer::GetShared().GetDC(100, 20, FALSE));

  // Captions and radio buttons (which ask as statics) draw transparently in text colour 21 on a
  // brush of colour 20.
  for (int item : {0, 3, 7, 10}) {
    // Items 0 and 7 are the captions, 3 and 10 a radio button from each group.
    const Answer ans = AskColour(a, item);
    EXPECT_NE(ans.brush, 0) << item;
    EXPECT_EQ(ans.brushColor, Slot(20)) << item;
    EXPECT_EQ(ans.text, Slot(21)) << item;
    EXPECT_EQ(ans.mode, TRANSPARENT) << item;
  }
  // Every query replaces the one brush.
  const LRESULT first = AskColour(b, 1).brush;
  const LRESULT second = AskColour(a, 2).brush;
  EXPECT_NE(second, first);
  ASSERT_NE(CTickChartTSSelectWnd::GetSharedBrush(), nullptr);
  EXPECT_EQ(second, reinterpret_cast<LRESULT>(
                        static_cast<HBRUSH>(*CTickChartTSSelectWnd::GetSharedBrush())));

  // Destroying one bar drops the brush although the other still lives; the next query, here from
  // the surviving bar, has to create it again.
  a->DestroyWindow();
  EXPECT_EQ(CTickChartTSSelectWnd::GetSharedBrush(), nullptr);
  const Answer again = AskColour(b, 8);
  EXPECT_NE(again.brush, 0);
  EXPECT_EQ(again.brushColor, Slot(20));
  EXPECT_NE(CTickChartTSSelectWnd::GetSharedBrush(), nullptr);
}

TEST_F(TSSelectBarTest, PaintsColour20AndWithoutAColourTableLeavesTheColoursToTheControls) {
  CTickChartTSSelectWnd* bar = MakeBar(600, 40);
  ASSERT_NE(bar, nullptr);
  bar->Invalidate();
  // UpdateWindow paints before it returns, so the pixel can be read straight away.
  bar->UpdateWindow();
  CClientDC dc(bar);
  // The corner lies outside every control.
  EXPECT_EQ(dc.GetPixel(1, 1), Slot(20));

  m_pane.m_pColors = nullptr;
  EXPECT_EQ(AskColour(bar, 0).brush, 0);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
  CBitmap bmp;
  // A new memory context holds only a one-pixel monochrome bitmap, so a colour bitmap matching the
  // window is needed for the pixel comparison.
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 20, 20));
  CBitmap* old = mem.SelectObject(&bmp);
  // A marker colour: finding it unchanged after Draw shows that no background was painted over it.
  mem.FillSolidRect(0, 0, 20, 20, RGB(1, 2, 3));
  bar->Draw(&mem);
  EXPECT_EQ(mem.GetPixel(5, 5), RGB(1, 2, 3));
  // The bitmap must be out of the context before it is deleted, and bmp, declared after mem, is
  // destroyed first.
  mem.SelectObject(old);
}

}  // namespace
