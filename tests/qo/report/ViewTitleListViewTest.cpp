// The list title view: rows of the orders the view owns, sorted by header clicks through
// ascending, descending and back to their insertion order; a clear that frees every order (and
// its symbol in the pool when the view added them); the list laid out above the footer; rows as
// tall as the view measures them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qo/report/ViewTitleListView.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoStock/StockKey.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "ViewTestSupport.h"
#include "win/Dc.h"

namespace {

// A list view of symbols and volumes: a row per order, its insertion index in the order.
class CTestListView : public CViewTitleListView {
 public:
  CTestListView() : CViewTitleListView(400) {}
  int InsertOrderRow(COrder* pOrder) override {
    const int row = m_list.InsertItem(m_list.GetItemCount(), pOrder->m_strSymbol.c_str());
    m_list.SetItemText(row, 1, std::to_string(pOrder->m_nVolume).c_str());
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(pOrder));
    return row;
  }
  void Add(const char* symbol, int volume) {
    auto* order = new COrder;
    order->m_nDealType = 0;
    order->m_strSymbol = symbol;
    order->m_nVolume = volume;
    order->m_nViewData = InsertOrderRow(order);
  }
  using CViewTitleBase::GetTitleBottom;
  std::vector<std::string> Symbols() {
    std::vector<std::string> out;
    for (int i = 0; i < m_list.GetItemCount(); ++i) out.push_back(m_list.GetItemText(i, 0));
    return out;
  }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override {
    if (CViewTitleListView::OnCreate(lpCreateStruct) == -1) return -1;
    if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT, 0)) return -1;
    return CreateRowList(CRect(0, GetTitleBottom(), 500, 300)) ? 0 : -1;
  }
};

class ViewTitleListViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 700, 500, WS_POPUP | WS_VISIBLE));
    view = new CTestListView;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 600, 400), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    host.DestroyWindow();
    DealMgr()->Term();
    resources.Unload();
  }
  // A click on the header item, as the mouse makes it.
  void ClickHeader(int column) {
    CXTHeaderCtrl* header = view->GetHeader();
    CRect rc;
    header->GetItemRect(column, &rc);
    const LPARAM at = MAKELPARAM(rc.left + rc.Width() / 2, rc.top + rc.Height() / 2);
    header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    header->SendMessage(WM_LBUTTONUP, 0, at);
  }
  int SortedColumn() {
    BOOL ascending = TRUE;
    return view->GetHeader()->GetSortedCol(&ascending);
  }

  CResourceLibrary resources;
  CTestQotHost host;
  CTestListView* view = nullptr;  // deletes itself with its window
};

const VIEW_LIST_COLUMN kColumns[] = {{37290, LVCFMT_LEFT, 100}, {37291, LVCFMT_RIGHT, 80}};

TEST_F(ViewTitleListViewTest, ThreeClicksOnAColumnSortUpDownAndBackToTheInsertionOrder) {
  ASSERT_EQ(view->InitListColumns(kColumns, 2), 1);
  EXPECT_EQ(view->GetList()->GetExtendedStyle(), 0x421u);
  EXPECT_FALSE(view->GetList()->GetStyle() & LVS_OWNERDRAWFIXED);
  EXPECT_TRUE(view->GetList()->GetStyle() & LVS_SINGLESEL);
  EXPECT_EQ(view->GetList()->GetHeaderCtrl(), view->GetHeader());
  EXPECT_EQ(view->GetHeader()->GetMinItemWidth(), 10);
  view->Add("2454", 300);
  view->Add("1101", 25);
  view->Add("2330", 1000);
  const std::vector<std::string> inserted = {"2454", "1101", "2330"};
  ClickHeader(1);  // volumes, as numbers
  EXPECT_EQ(view->Symbols(), (std::vector<std::string>{"1101", "2454", "2330"}));
  EXPECT_EQ(SortedColumn(), 1);
  ClickHeader(1);
  EXPECT_EQ(view->Symbols(), (std::vector<std::string>{"2330", "2454", "1101"}));
  EXPECT_FALSE(view->IsSortAscending());
  ClickHeader(1);
  EXPECT_EQ(view->Symbols(), inserted);
  EXPECT_EQ(view->GetSortColumn(), -1);
  EXPECT_EQ(SortedColumn(), -1);  // no arrow

  // A new column after a descending sort goes the way the header shows.
  ClickHeader(1);
  ClickHeader(1);
  ClickHeader(0);
  EXPECT_EQ(view->Symbols(), (std::vector<std::string>{"2454", "2330", "1101"}));
  EXPECT_EQ(view->GetSortColumn(), 0);
  EXPECT_FALSE(view->IsSortAscending());
}

// The symbol pool over the quote engine on the simulated market, as the views that pool their
// rows' symbols run.
class ViewTitleListPoolTest : public ViewTitleListViewTest {
 protected:
  void SetUp() override {
    ViewTitleListViewTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(simPool.Start());
  }
  void TearDown() override {
    ViewTitleListViewTest::TearDown();
    simPool.Stop();
  }
  CViewSimPool simPool;
};

TEST_F(ViewTitleListPoolTest, ClearingFreesTheOrdersAndTakesTheirSymbolsOutOfThePoolWhenAsked) {
  ASSERT_EQ(view->InitListColumns(kColumns, 2), 1);
  CStockMgr2* pool = StockMgr();
  ASSERT_TRUE(pool->AddPoolStockKey("2330.TW"));
  ASSERT_TRUE(pool->AddPoolStockKey("2330.TW"));  // two users: the view's row and another
  view->Add("2330.TW", 1000);
  view->ClearView();  // the flag is off: the pool keeps its users
  EXPECT_EQ(view->GetList()->GetItemCount(), 0);
  view->SetPoolKeyFlag(1);
  view->Add("2330.TW", 1000);
  ClickHeader(0);
  view->ClearView();  // one user goes with the row
  EXPECT_NE(pool->GetPoolStockKey("2330.TW"), nullptr);
  EXPECT_EQ(view->GetSortColumn(), -1);
  EXPECT_EQ(SortedColumn(), -1);
  view->Add("2330.TW", 1000);
  view->ClearView();  // the last one
  EXPECT_EQ(pool->GetPoolStockKey("2330.TW"), nullptr);
}

TEST_F(ViewTitleListViewTest, TheListFillsTheViewAboveTheFooterWithRowsOfTheMeasuredHeight) {
  CViewTitleListView early(400);  // no list window yet
  EXPECT_EQ(early.InitListColumns(kColumns, 2), 0);
  early.SortByColumn(0, TRUE);
  EXPECT_EQ(early.GetSortColumn(), -1);

  CWindowDC dc(view);
  EXPECT_EQ(view->GetList()->GetRowHeight(),
            static_cast<int>(1.2 * dc.GetTextExtent("\xE5\x9C\x8B").cy));
  view->MoveWindow(0, 0, 640, 420);
  CRect rc;
  view->GetList()->GetWindowRect(&rc);
  view->ScreenToClient(&rc);
  EXPECT_EQ(rc.Width(), 640);
  EXPECT_EQ(rc.bottom, 420);
  EXPECT_EQ(rc.top, view->GetTitleBottom());
}

}  // namespace
