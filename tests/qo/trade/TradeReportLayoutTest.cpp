// The trade report pane's three layouts on a window: where the grids go, the splitter drag and
// its stored ratio, and the columns each layout shows.

#include "TradeReportPaneFixture.h"
#include "qo/trade/TradeReportLayouts.h"
#include "toolkit/ReportColumn.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace trplayouttest {

using namespace trpfixture;

class TradeReportLayoutTest : public TradeReportPaneFixture {
 protected:
  // The item indexes of the visible columns, in their order.
  std::vector<int> Shown(CQotReportCtrl* grid) {
    std::vector<int> shown;
    CXTPReportColumns* columns = grid->GetColumns();
    for (int i = 0; i < columns->GetCount(); ++i)
      if (columns->GetAt(i)->IsVisible()) shown.push_back(columns->GetAt(i)->GetItemIndex());
    return shown;
  }
  void Mouse(UINT message, int x, int y) {
    pane->SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
  }
};

TEST_F(TradeReportLayoutTest, OrdersOnlyGivesTheOrderGridEverythingUnderOneRow) {
  impl->accounts = {Account("S1", 1)};
  Open(0);
  Connect();
  const CRect order = RectOf(CTradeReportPaneImpl::kOrderGrid);
  const CRect close = RectOf(CTradeReportPaneImpl::kCloseButton);
  EXPECT_EQ(order.left, 0);
  EXPECT_EQ(order.right, 800);
  EXPECT_EQ(order.bottom, 400);
  EXPECT_GT(order.top, 0);
  EXPECT_LE(close.bottom, order.top) << "the control row stands above the grid";
  EXPECT_EQ(close.Width(), 14);
  EXPECT_FALSE(impl->GetMatchGrid()->IsWindowVisible()) << "no place for the match grid";
  std::string caption;
  impl->GetControl(CTradeReportPaneImpl::kCaption)->GetWindowText(caption);
  EXPECT_EQ(caption, win::LoadStringText(51041));
  // The caption names what the pane shows; it is not the text of a button beside it.
  std::string query, label;
  impl->GetControl(CTradeReportPaneImpl::kQueryButton)->GetWindowText(query);
  impl->GetControl(CTradeReportPaneImpl::kLabelMatch)->GetWindowText(label);
  EXPECT_NE(caption, query);
  // The split layouts' caption (51040) is not the match grid's label either.
  EXPECT_NE(win::LoadStringText(51040), label);
}

TEST_F(TradeReportLayoutTest, StackedWithoutARatioSplitsTheRestAndADragStopsAtTheBottom) {
  impl->accounts = {Account("S1", 1)};
  Open(1);
  Connect();
  auto* layout = dynamic_cast<CTradeReportLayoutStacked*>(impl->GetLayout());
  ASSERT_NE(layout, nullptr);
  const CRect order = RectOf(CTradeReportPaneImpl::kOrderGrid);
  const CRect match = RectOf(CTradeReportPaneImpl::kMatchGrid);
  const CRect splitter = layout->GetSplitterRect();
  EXPECT_TRUE(impl->GetMatchGrid()->IsWindowVisible());
  EXPECT_EQ(order.bottom + 1, splitter.top);
  EXPECT_EQ(splitter.Height(), 4);
  EXPECT_EQ(match.bottom, 400);
  EXPECT_LE(std::abs(order.Height() - match.Height()), 2) << "half of the rest each";
  // Label 651 stands in the band between the splitter and the match grid.
  const CRect label = RectOf(CTradeReportPaneImpl::kLabelMatch);
  EXPECT_GT(label.top, splitter.bottom);
  EXPECT_LE(label.bottom, match.top);

  // A drag past the bottom stops where the band still fits and stores that fraction.
  Mouse(WM_LBUTTONDOWN, 100, splitter.top + 1);
  Mouse(WM_MOUSEMOVE, 100, 5000);
  Mouse(WM_LBUTTONUP, 100, 5000);
  const int band = RectOf(CTradeReportPaneImpl::kCaptionBand).Height();
  EXPECT_EQ(layout->GetSplitterRect().top, 400 - band);
  EXPECT_DOUBLE_EQ(settings.GetStackedRatio(), (400.0 - band) / 400);
  EXPECT_EQ(RectOf(CTradeReportPaneImpl::kOrderGrid).bottom, 400 - band - 1);
  // And the pane, laid out again, keeps the splitter there.
  impl->Relayout();
  EXPECT_EQ(layout->GetSplitterRect().top, 400 - band);
  // A move without the button pressed on the splitter does not drag.
  Mouse(WM_MOUSEMOVE, 100, 100);
  EXPECT_EQ(layout->GetSplitterRect().top, 400 - band);
}

TEST_F(TradeReportLayoutTest, SideBySideStartsInTheMiddleAndADragStopsAtTheRight) {
  impl->accounts = {Account("S1", 1)};
  Open(2);
  Connect();
  auto* layout = dynamic_cast<CTradeReportLayoutSideBySide*>(impl->GetLayout());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->GetSplitterRect().left, (800 - 4) / 2);
  EXPECT_EQ(RectOf(CTradeReportPaneImpl::kOrderGrid).right, (800 - 4) / 2 - 1);
  EXPECT_EQ(RectOf(CTradeReportPaneImpl::kMatchGrid).left, (800 - 4) / 2 + 5);
  const int y = layout->GetSplitterRect().top + 10;
  Mouse(WM_LBUTTONDOWN, layout->GetSplitterRect().left + 1, y);
  Mouse(WM_MOUSEMOVE, 3000, y);
  Mouse(WM_LBUTTONUP, 3000, y);
  EXPECT_EQ(layout->GetSplitterRect().left, 796);
  EXPECT_DOUBLE_EQ(settings.GetSideRatio(), 796.0 / 800);
  EXPECT_EQ(settings.GetStackedRatio(), 0.0) << "the other layout's ratio stays";
}

TEST_F(TradeReportLayoutTest, TheSplitterIsATwoPixelBlackLineThroughItsMiddle) {
  impl->accounts = {Account("S1", 1)};
  for (int index : {1, 2}) {
    settings.SetLayout(index);
    if (!pane->GetSafeHwnd()) Open(index);
    impl->Relayout();
    auto* layout = dynamic_cast<CTradeReportSplitLayout*>(impl->GetLayout());
    ASSERT_NE(layout, nullptr);
    const CRect sp = layout->GetSplitterRect();
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(800, 400, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bmp);
    dc.FillSolidRect(CRect(0, 0, 800, 400), RGB(255, 255, 255));
    layout->Paint(&dc);
    const COLORREF black = RGB(0, 0, 0);
    // Across the splitter (rows when stacked, columns side by side): white, black, black, white.
    for (int k = 0; k < 4; ++k) {
      const CPoint at =
          index == 1 ? CPoint(sp.left + 10, sp.top + k) : CPoint(sp.left + k, sp.top + 10);
      EXPECT_EQ(dc.GetPixel(at.x, at.y) == black, k == 1 || k == 2) << index << " " << k;
    }
    dc.SelectObject(old);
  }
}

TEST_F(TradeReportLayoutTest, ColumnsFollowTheLayoutAndSimulatedTrading) {
  impl->accounts = {Account("S1", 1)};
  impl->simulated = TRUE;
  Open(0);
  Connect();
  EXPECT_EQ(Shown(impl->GetOrderGrid()), (std::vector<int>{2, 3, 4, 5, 12, 8, 7, 10, 14, 13, 0}));
  EXPECT_TRUE(Shown(impl->GetMatchGrid()).empty());
  // Side by side: the column set's order and flags, without 11, nor 6 in simulation; the match
  // grid without column 4.
  Click(CTradeReportPaneImpl::kLayoutButton);
  ASSERT_EQ(settings.GetLayout(), 2);
  pane->SendMessage(1337, 0, 0);
  EXPECT_EQ(Shown(impl->GetOrderGrid()), (std::vector<int>{2, 3, 4, 5, 7, 9, 10, 12, 13}));
  EXPECT_EQ(Shown(impl->GetMatchGrid()), (std::vector<int>{2, 3, 5, 6, 7}));
}

TEST_F(TradeReportLayoutTest, FuturesColumnsOfOrdersOnlyAndSideBySide) {
  impl->accounts = {Account("F1", 2)};
  Open(0);
  Connect();
  ASSERT_EQ(impl->GetMarket(), 1);
  CXTPReportColumn* six = impl->GetOrderGrid()->GetColumns()->Find(6);
  ASSERT_NE(six, nullptr);
  EXPECT_EQ(six->GetCaption(), win::LoadStringText(61138));
  EXPECT_TRUE(six->IsVisible());
  Click(CTradeReportPaneImpl::kLayoutButton);
  pane->SendMessage(1337, 0, 0);
  EXPECT_FALSE(six->IsVisible()) << "side by side: by the column set's flag";
  const std::vector<int> shown = Shown(impl->GetOrderGrid());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 9), 0)
      << "side by side hides the futures column 9";
}

}  // namespace trplayouttest
