#pragma once
// The root of every view of the trading area (account queries, order lists, order entry,
// baskets, strategies, the web home page): a form view that a page layout creates by class
// name. It gives a view its view type, its view id (the key under which the trade service keeps
// the view's footer and settings), an optional footer bar whose content the trading model
// supplies, the layout operations that stack a title area, the main window, an optional list and
// the footer bar, a double-buffered background, the check-all toggle of a grid's check column,
// and the empty operations the derived views override.
//
// Views live in the trade-bar tab view (CQotView, qo/trade: IQotViewHost), directly or inside a
// tab container (CViewTabContainer). A click never makes a view the frame's active view.

#include <string>
#include <vector>

#include "qo/document/TradeViewNotify.h"
#include "qo/news/HtmlMessageWnd.h"
#include "win/FormView.h"

class CListCtrl;
class COrder;
class IQotViewHost;
class CXTPPropExchange;
struct XTP_NM_REPORTRECORDITEM;

class CViewBase : public CFormView, public ITradeViewNotify {
  DECLARE_DYNCREATE(CViewBase)

 public:
  static constexpr UINT kDefaultTemplate = 400;
  static constexpr int kListMaxRows = 3;

  CViewBase();
  explicit CViewBase(UINT nIDTemplate);
  ~CViewBase() override;

  // ---- Virtual operations of the trading views ----
  // Stores the view type; derived views also load their title here.
  virtual void SetViewType(int nViewType);
  // The view's node of the page layout; the base reads nothing.
  virtual void LoadViewState(CXTPPropExchange* pPX) {}
  virtual void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {}
  virtual void ClearView() {}
  // The tab container asks the view that loses its tab; 1.
  virtual int OnTabDeactivate() { return 1; }
  virtual int OnViewRefresh(int nFlag) { return 1; }
  // The trade-bar tab view shows this view on its tab (on every selection, the first included);
  // the items are what the page hands over with the selection. The base does nothing.
  virtual void OnViewActivated(const std::vector<std::string>& items) {}
  // Stacks the title area, the bottom window, the list (at most 3 rows) and the main window in
  // the rectangle; nothing for an empty rectangle.
  virtual void RecalcLayout(CRect rc, CWnd* pMainWnd, CListCtrl* pList, int nListWidth,
                            CWnd* pBottomWnd);
  // The area above the main window.
  virtual void OnTitleArea(CRect rc) {}
  // The window along the bottom, footer-height high; rcOut gets what is left above it.
  virtual void DockBottomBar(CRect& rcOut, CRect rc, CWnd* pWnd);
  // The list along the bottom, as tall as its rows (at most nMaxRows); rcOut gets what is left.
  virtual void DockListAtBottom(CRect& rcOut, CRect rc, CListCtrl* pList, int nListWidth,
                                int nMaxRows);
  // The window keeps its top and fills the rest of the rectangle; rcOut is emptied.
  virtual void FillRest(CRect& rcOut, CRect rc, CWnd* pWnd);
  virtual void CheckAllRows() {}
  virtual void UncheckAllRows() {}
  virtual void CheckBuyRows() {}
  virtual void CheckSellRows() {}
  // A header click on a grid of the view: on the check column it flips the check-all state and
  // checks or clears every row of the grid.
  virtual void OnReportColumnClick(XTP_NM_REPORTRECORDITEM* pItemNotify);
  // The background, off-screen: the window colour, then the default painting.
  virtual void OnPaintView();
  // The item index of the grid's check column; -1 when there is none.
  virtual int GetCheckColumn() { return -1; }

  // The main frame's notification (through its child frame); the base ignores it.
  void OnViewNotify(int nValue) override {}

  // ---- Footer bar ----
  // Loads the active trade service's footer of the view id into the footer bar (made when the
  // footer has a height); 1.
  int LoadFooter(unsigned nViewId);
  // Takes the footer bar's height off the bottom of the rectangle.
  void ExcludeBottomBar(CRect& rc) const;
  int GetFooterBarHeight() const;
  CHtmlMessageWnd* GetFooterBar() { return &m_wndFooter; }

  // ---- State ----
  int GetViewType() const { return m_nViewType; }
  void SetViewId(unsigned nViewId) { m_nViewId = nViewId; }
  unsigned GetViewId() const { return m_nViewId; }
  void SetShowTitle(int nShow) { m_nShowTitle = nShow; }
  int GetShowTitle() const { return m_nShowTitle; }
  BOOL IsInitialized() const { return m_bInitialized; }
  BOOL IsAutoQuery() const { return m_bAutoQuery; }
  void SetAutoQuery(BOOL bAutoQuery) { m_bAutoQuery = bAutoQuery != FALSE; }
  BOOL GetCheckAllState() const { return m_bCheckAll; }
  int GetFooterHeight() const { return m_nFooterHeight; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void DoDataExchange(CDataExchange* pDX) override {}
  void OnInitialUpdate() override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The order query views' header click on the check column: the state flips, then
  // CheckAllRows or UncheckAllRows.
  void OnCheckColumnClickRows(XTP_NM_REPORTRECORDITEM* pItemNotify);
  // The check column under the header point of the notice; -1 when it is not the check column.
  int CheckColumnUnder(XTP_NM_REPORTRECORDITEM* pItemNotify);
  // The title area's backdrop, off-screen: the vertical gradient of colours 6 to 4 over the
  // client above the edge window's top (the whole client without one), then the view's drawing.
  void PaintBackdropAbove(CWnd* pEdge);

  int m_nViewType = -1;
  int m_nShowTitle = 1;
  bool m_bCheckAll = false;
  bool m_bInitialized = false;
  bool m_bAutoQuery = false;
  unsigned m_nViewId = 0;
  int m_nFooterHeight = 0;
  CHtmlMessageWnd m_wndFooter;
};

// The trade-bar tab view that encloses the window (through owners, or parents where a window
// has no owner); null when none does.
IQotViewHost* FindOwnerQotView(CWnd* pWnd);
// The window shown by the page of the window: its trade-bar tab view's current tab window, or,
// when that is a tab container, the container's current tab window. Null when no trade-bar tab
// view encloses the window. A view compares it with itself to act only while it is the visible
// view of its page.
HWND FindOwnerQotViewHwnd(CWnd* pWnd);
// Before a holdings view hands an order to the trade bar: the page's tab view keeps the row and
// shows the trade-bar mode of the deal kind (5: mode 11; another non-zero kind: the page's
// current mode; 0: mode 5 for an order of trade type 11, else mode 0) with the tab. In the
// page's own mode only the tab changes; another mode is asked of the owning main frame
// (QOM_PAGE_MODE). pRowOrder is the row's order (the row's type comes with the trade records).
void SyncOwnerPageTab(CWnd* pWnd, int nDealKind, int nTab, void* pRow, const COrder* pRowOrder);

// The owner of a window, or its parent when it has none.
CWnd* GetOwnerOrParentWnd(CWnd* pWnd);
// A vertical gradient from one colour at the top to another at the bottom of the rectangle.
void FillVerticalGradient(CDC* pDC, const CRect& rc, COLORREF clrTop, COLORREF clrBottom);
