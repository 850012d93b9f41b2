#pragma once
// The tick-pane host of the Hong Kong module view: it makes the view (by class name,
// "CHKModuleViewWnd") the first time it is shown, hands it the pane's symbol (1537), colours
// (1540) and reloads (1541), sizes it to its client area and passes keys, selection and
// printing on to it. It draws nothing itself while the view exists; without the view class in
// the program it says 此功能尚未提供。.
//
// UI thread only.

#include <memory>

#include "qo/tick/TickChildWnd.h"

class CChildViewWnd;
class CPageViewWnd;

class CTickHKWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickHKWnd)

 public:
  static constexpr UINT kViewId = 9116;
  static constexpr WPARAM kSelectCode = 13;

  CTickHKWnd();
  ~CTickHKWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int, const void*, BOOL) override {}
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  // The pane's print path: the view's image at the pane's scale.
  void FillBackground(CDC* pDC, int nOffsetFactor) override { PrintToDC(pDC, nOffsetFactor); }
  void PrintToDC(CDC* pDC, int nFactor);
  void Activate(BOOL bShown) override { OnActivate(bShown); }
  void OnSelect(BOOL bSelect) override;

  BOOL CreateView();
  void RefreshSymbol();
  CWnd* GetView() const;
  BOOL IsViewCreated() const { return m_bViewCreated; }
  // Makes the pane's frame the active frame of its page view; FALSE without either.
  BOOL ActivatePaneFrame();
  // The page view that holds the pane's frame, and that view's parent; null without them.
  CPageViewWnd* GetPageView() const;
  CWnd* GetPageViewParent() const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override { return CTickChildWnd::OnCreate(lpCreateStruct); }
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // QOM_DRAW_TOOL from the view: lParam 1 makes this window the pane's tool child.
  LRESULT OnToolSelect(WPARAM wParam, LPARAM lParam);

 private:
  CTickChildWnd* m_pSelectTarget = nullptr;  // not owned; nothing sets it
  CChildViewWnd* m_pView = nullptr;          // deletes itself with its window
  HWND m_hView = nullptr;                    // tells whether m_pView still lives
  CStockKey* m_pAttr = nullptr;              // not owned
  BOOL m_bViewCreated = FALSE;
  BOOL m_bViewMissing = FALSE;
};
