// The view base of the trading area: the stacking of a title area, the main window, a list of at
// most three rows and the footer bar; the footer the trading model supplies per view id; the
// check-all toggle of a grid's check column; the view that the page shows (through the trade-bar
// tab view and a tab container) and the trade-bar mode asked for a holdings order; the tab
// container's contract with its views.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ViewBase.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTabContainer.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "toolkit/PropExchange.h"
#include "toolkit/ReportDefines.h"
#include "ViewTestSupport.h"
#include "win/ListCtrl.h"

namespace {

// A view that records what the base hands its overridable steps.
class CLayoutView : public CViewBase {
  DECLARE_DYNCREATE(CLayoutView)

 public:
  std::vector<CRect> titleAreas;
  int checkColumn = -1;
  int initialUpdates = 0;
  int tabDeactivations = 0;
  CXTPPropExchange* loadedNode = nullptr;
  std::vector<std::string> serviceChanges;

  void OnTitleArea(CRect rc) override { titleAreas.push_back(rc); }
  int GetCheckColumn() override { return checkColumn; }
  void OnInitialUpdate() override {
    CViewBase::OnInitialUpdate();
    ++initialUpdates;
  }
  int OnTabDeactivate() override {
    ++tabDeactivations;
    return CViewBase::OnTabDeactivate();
  }
  void LoadViewState(CXTPPropExchange* pPX) override { loadedNode = pPX; }
  void OnTradeServiceChanged(const std::string& id, BOOL connected) override {
    serviceChanges.push_back(id + (connected ? ":on" : ":off"));
  }
};
IMPLEMENT_DYNCREATE(CLayoutView, CViewBase)

constexpr int kFooterHeight = 30;

class ViewBaseTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host.CreateTop(0, 0, 640, 480, WS_POPUP | WS_VISIBLE));
  }
  void TearDown() override {
    host.DestroyWindow();
    DealMgr()->Term();
  }
  // A view of the id inside the host (it deletes itself with its window).
  CLayoutView* MakeView(unsigned viewId = 0, CWnd* parent = nullptr) {
    auto* view = new CLayoutView;
    view->SetViewId(viewId);
    if (!view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400),
                      parent ? parent : &host, AFX_IDW_PANE_FIRST, nullptr))
      return nullptr;
    return view;
  }
  // A list of n rows and one column as wide as the content, in the view.
  std::unique_ptr<CListCtrl> MakeList(CWnd* parent, int rows, int content) {
    auto list = std::make_unique<CListCtrl>();
    if (!list->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 100, 100), parent, 1240))
      return nullptr;
    list->InsertColumn(0, "col", LVCFMT_LEFT, content);
    for (int i = 0; i < rows; ++i) list->InsertItem(i, "row");
    return list;
  }
  // The window's own visibility (its parents aside).
  static bool Shown(CWnd& w) { return (w.GetStyle() & WS_VISIBLE) != 0; }
  static CRect PlaceOf(CWnd& w) {
    CRect rc;
    w.GetWindowRect(&rc);
    w.GetParent()->ScreenToClient(&rc);
    return rc;
  }

  CTestQotHost host;
};

TEST_F(ViewBaseTest, AListTakesItsRowsAtTheBottomAndAScrollBarWhenItDoesNotFit) {
  CLayoutView* view = MakeView();
  ASSERT_NE(view, nullptr);
  const int cxV = GetSystemMetrics(SM_CXVSCROLL);
  const int cyH = GetSystemMetrics(SM_CYHSCROLL);
  struct Case {
    const char* name;
    int rows;
    int width;
    int content;
    int shownRows;  // 0: hidden
    bool hscroll;
  };
  const Case cases[] = {
      {"no rows: hidden", 0, 300, 100, 0, false},
      {"two rows that fit", 2, 300, 250, 2, false},
      {"two rows, narrower than the content", 2, 240, 250, 2, true},
      {"five rows: three shown, room for both bars", 5, 250 + cxV, 250, 3, false},
      {"five rows: the vertical bar leaves too little", 5, 250 + cxV - 1, 250, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList(view, c.rows, c.content);
    ASSERT_NE(list, nullptr);
    const CRect rc(10, 20, 10 + c.width, 320);
    CRect out(1, 1, 1, 1);
    view->DockListAtBottom(out, rc, list.get(), c.content, 3);
    if (c.shownRows == 0) {
      EXPECT_FALSE(Shown(*list));
      EXPECT_EQ(out, rc);
      continue;
    }
    const int height = c.shownRows * (list->GetRowHeight() + 1) + list->GetHeaderHeight() + 1 +
                       (c.hscroll ? cyH : 0);
    EXPECT_TRUE(Shown(*list));
    EXPECT_EQ(PlaceOf(*list), CRect(10, 320 - height, 10 + c.width, 320));
    EXPECT_EQ(out, CRect(10, 20, 10 + c.width, 320 - height));
  }
  // A rectangle lower than the rows: the list keeps inside it and nothing is left.
  auto list = MakeList(view, 5, 100);
  CRect out;
  view->DockListAtBottom(out, CRect(0, 50, 300, 60), list.get(), 100, 3);
  EXPECT_EQ(PlaceOf(*list), CRect(0, 50, 300, 60));
  EXPECT_EQ(out, CRect(0, 0, 0, 0));
}

TEST_F(ViewBaseTest, FooterComesFromTheModelByViewIdAndTheLayoutStacksAboveIt) {
  const std::string service = DealMgr()->GetActServiceTSID();
  DealMgr()->SetFooter(service, 7, "about:blank", "", kFooterHeight);
  DealMgr()->SetFooter(service, 8, "", "", kFooterHeight);  // a footer with nothing in it
  CLayoutView* none = MakeView(0);
  CLayoutView* empty = MakeView(8);
  CLayoutView* view = MakeView(7);
  ASSERT_TRUE(none && empty && view);
  for (CLayoutView* v : {none, empty, view}) v->SendMessage(WM_INITIALUPDATE);
  EXPECT_EQ(none->GetFooterBar()->m_hWnd, nullptr);
  EXPECT_EQ(none->GetFooterBarHeight(), 0);
  EXPECT_EQ(empty->GetFooterBar()->m_hWnd, nullptr);
  EXPECT_EQ(empty->GetFooterHeight(), 0);
  ASSERT_NE(view->GetFooterBar()->m_hWnd, nullptr);
  EXPECT_EQ(view->GetFooterBar()->GetDlgCtrlID(), static_cast<int>(IDC_VIEW_FOOTER));
  EXPECT_EQ(PlaceOf(*view->GetFooterBar()), CRect(0, 400 - kFooterHeight, 600, 400));
  // The view was told of the (absent) trade service at its initial update.
  EXPECT_EQ(view->serviceChanges, std::vector<std::string>{service + ":off"});
  EXPECT_FALSE(Shown(*view));  // views are made hidden; their page shows them

  view->MoveWindow(0, 0, 500, 300);
  EXPECT_EQ(PlaceOf(*view->GetFooterBar()), CRect(0, 300 - kFooterHeight, 500, 300));
  CRect rc(0, 0, 500, 300);
  view->ExcludeBottomBar(rc);
  EXPECT_EQ(rc, CRect(0, 0, 500, 300 - kFooterHeight));
  CRect low(0, 0, 500, 20);
  view->ExcludeBottomBar(low);
  EXPECT_EQ(low, CRect(0, 0, 500, 0));

  // Title area, then the footer's window at the bottom, a list of two rows above it, and the
  // main window from its own top down to the list.
  CRecordingWnd main("main"), bottom("bottom");
  ASSERT_TRUE(main.CreateChild(view, 6947, 0, 80, 10, 10));
  ASSERT_TRUE(bottom.CreateChild(view, 6950, 0, 0, 10, 10));
  auto list = MakeList(view, 2, 100);
  view->RecalcLayout(CRect(0, 0, 500, 270), &main, list.get(), 100, &bottom);
  ASSERT_EQ(view->titleAreas.size(), 1u);
  EXPECT_EQ(view->titleAreas[0], CRect(0, 0, 500, 80));
  EXPECT_EQ(PlaceOf(bottom), CRect(0, 270 - kFooterHeight, 500, 270));
  const int listHeight = 2 * (list->GetRowHeight() + 1) + list->GetHeaderHeight() + 1;
  EXPECT_EQ(PlaceOf(*list), CRect(0, 270 - kFooterHeight - listHeight, 500, 270 - kFooterHeight));
  EXPECT_EQ(PlaceOf(main), CRect(0, 80, 500, 270 - kFooterHeight - listHeight));
  view->RecalcLayout(CRect(), &main, list.get(), 100, &bottom);  // empty: nothing
  EXPECT_EQ(view->titleAreas.size(), 1u);
}

TEST_F(ViewBaseTest, TheCheckColumnHeaderChecksAndClearsEveryRowOtherColumnsChangeNothing) {
  CLayoutView* view = MakeView();
  ASSERT_NE(view, nullptr);
  view->checkColumn = 0;
  CQotReportCtrl grid;
  ASSERT_EQ(grid.CreateReport(view, IDC_VIEW_REPORT, CRect(0, 0, 400, 300), 0, 0, 0,
                              WS_CHILD | WS_VISIBLE),
            1);
  std::vector<ReportColumnDef> defs;
  for (int i = 0; i < 2; ++i)
    defs.push_back({RUNTIME_CLASS(CQotReportCol), i, 0, 100, -1, 1, 0, 1, 1, 0});
  ASSERT_TRUE(BuildReportColumns(&grid, defs.data(), 2));
  std::vector<CXTPReportRecordItem*> checks;
  for (int i = 0; i < 3; ++i) {
    auto* record = new CXTPReportRecord;
    checks.push_back(record->AddItem(new CXTPReportRecordItemText("")));
    checks.back()->HasCheckbox(TRUE);
    record->AddItem(new CXTPReportRecordItemText("r"));
    grid.AddRecord(record);
  }
  grid.Populate();
  const CRect header = grid.GetHeaderRectangle();
  auto clickAt = [&](int x) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.pColumn = grid.GetColumns()->GetAt(1);  // any column of the grid: the point decides
    nm.pt = CPoint(x, header.top + 2);
    view->OnReportColumnClick(&nm);
  };
  auto checked = [&] {
    int n = 0;
    for (auto* item : checks) n += item->IsChecked() ? 1 : 0;
    return n;
  };
  clickAt(150);  // the second column
  EXPECT_FALSE(view->GetCheckAllState());
  EXPECT_EQ(checked(), 0);
  clickAt(20);
  EXPECT_TRUE(view->GetCheckAllState());
  EXPECT_EQ(checked(), 3);
  clickAt(20);
  EXPECT_FALSE(view->GetCheckAllState());
  EXPECT_EQ(checked(), 0);
  view->OnReportColumnClick(nullptr);
  grid.DestroyWindow();
}

TEST_F(ViewBaseTest, TheVisibleViewOfAPageGoesThroughTheTabViewAndItsTabContainer) {
  CLayoutView* view = MakeView();
  ASSERT_NE(view, nullptr);
  CRecordingWnd lone("lone");
  ASSERT_TRUE(lone.CreateTop(0, 0, 50, 50));
  EXPECT_EQ(FindOwnerQotViewHwnd(&lone), nullptr);  // no trade-bar tab view around it
  lone.DestroyWindow();

  host.m_hCurrent = view->m_hWnd;
  EXPECT_EQ(FindOwnerQotViewHwnd(view), view->m_hWnd);
  host.m_hCurrent = nullptr;
  EXPECT_EQ(FindOwnerQotViewHwnd(view), nullptr);

  auto* container = new CViewTabContainer;
  ASSERT_TRUE(container->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host,
                                AFX_IDW_PANE_FIRST + 1, nullptr));
  CXTPPropExchangeXMLNode node(TRUE, "View-0");
  CViewBase* first = container->AddTabView(RUNTIME_CLASS(CLayoutView), "Orders", 3, &node);
  CViewBase* second = container->AddTabView(RUNTIME_CLASS(CLayoutView), "Matches", 4, nullptr);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(container->AddTabView(RUNTIME_CLASS(CWnd), "not a view", 0, nullptr), nullptr);
  auto* a = static_cast<CLayoutView*>(first);
  auto* b = static_cast<CLayoutView*>(second);
  EXPECT_EQ(a->loadedNode, &node);  // handed its layout node right after it was made
  EXPECT_EQ(a->GetViewType(), 3);
  EXPECT_EQ(b->GetViewType(), 4);
  host.m_hCurrent = container->m_hWnd;
  EXPECT_EQ(FindOwnerQotViewHwnd(b), a->m_hWnd);
  EXPECT_EQ(a->initialUpdates, 1);

  // A switch asks the view that loses its tab, and the view shown again initialises again.
  ASSERT_TRUE(container->SelectTabView(1));
  EXPECT_EQ(FindOwnerQotViewHwnd(a), b->m_hWnd);
  EXPECT_EQ(a->tabDeactivations, 1);
  EXPECT_EQ(b->initialUpdates, 1);
  ASSERT_TRUE(container->SelectTabView(0));
  EXPECT_EQ(b->tabDeactivations, 1);
  EXPECT_EQ(a->initialUpdates, 2);
  EXPECT_TRUE(Shown(*a));
  EXPECT_FALSE(Shown(*b));
  EXPECT_FALSE(container->SelectTabView(2));
}

// The main frame a view belongs to, recording the trade-bar mode asked of it.
class CModeFrame : public CTestMainFrameHost {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> asked;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == QOM_PAGE_MODE) asked.emplace_back(wParam, lParam);
    return CTestMainFrameHost::WindowProc(msg, wParam, lParam);
  }
};

TEST_F(ViewBaseTest, AHoldingsOrderAsksTheTradeBarForTheModeOfItsDealKind) {
  auto* frame = new CModeFrame;
  ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW));
  CTestQotHost pageHost;
  ASSERT_TRUE(pageHost.CreateChild(frame, 100, 0, 0, 600, 400));
  CLayoutView* view = MakeView(0, &pageHost);
  ASSERT_NE(view, nullptr);
  COrder oddLots;
  oddLots.m_nTradeType = NX_TT_ODD_INTRADAY;
  COrder board;
  struct Case {
    const char* name;
    int pageMode;
    int dealKind;
    const COrder* order;
    int askedMode;  // -1: the page's own mode, the tab changes
  };
  const Case cases[] = {
      {"foreign market", 0, DEAL_FOREIGN, &board, 11},
      {"stock, intraday odd lots", 0, DEAL_STOCK, &oddLots, 5},
      {"stock, board lots, another mode shown", 5, DEAL_STOCK, &board, 0},
      {"stock, board lots, in its mode", 0, DEAL_STOCK, &board, -1},
      {"futures keep the page's mode", 7, DEAL_FUTURE, &board, -1},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame->asked.clear();
    pageHost.m_selectedTabs.clear();
    pageHost.m_nPageMode = c.pageMode;
    pageHost.m_nTab = 0;
    SyncOwnerPageTab(view, c.dealKind, 2, &row, c.order);
    PumpPosted();
    EXPECT_EQ(pageHost.m_pRow, &row);
    if (c.askedMode < 0) {
      EXPECT_TRUE(frame->asked.empty());
      EXPECT_EQ(pageHost.m_selectedTabs, std::vector<int>{2});
    } else {
      ASSERT_EQ(frame->asked.size(), 1u);
      EXPECT_EQ(frame->asked[0].first, static_cast<WPARAM>(c.askedMode + 500));
      EXPECT_EQ(frame->asked[0].second, 2);
      EXPECT_TRUE(pageHost.m_selectedTabs.empty());
    }
  }
  // The tab already shown is not selected again.
  pageHost.m_selectedTabs.clear();
  pageHost.m_nPageMode = 0;
  pageHost.m_nTab = 2;
  SyncOwnerPageTab(view, DEAL_STOCK, 2, &row, &board);
  EXPECT_TRUE(pageHost.m_selectedTabs.empty());
  pageHost.DestroyWindow();
  frame->DestroyWindow();
}

TEST_F(ViewBaseTest, AClickNeverMakesTheViewTheActiveView) {
  CLayoutView* view = MakeView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(host.m_hWnd), 0), 3);
}

}  // namespace
