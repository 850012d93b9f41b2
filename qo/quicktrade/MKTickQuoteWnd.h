#pragma once
// The quote tables of the mini quote windows. CMKTickQuoteWnd is the tick pane's quote table
// that finds its symbol, settings and drawing buffer in a tick pane or in the mini windows' tab
// container (MiniQuoteBridge.h), routes no input to drawing tools, and turns a double click on
// a price into an order for the floating mini trade window: message 1335 (code -11) to the
// parent of the quote strip above it. CMiniVexaQuoteWnd is its quote tab in the mini chart
// window: a gradient background, a compact height and the plain table of every symbol type.
// Both are created by class name.
//
// UI thread only.

#include <climits>

#include "qo/quicktrade/MiniQuoteOrder.h"
#include "qo/tick/TickQuoteWnd.h"

class CMKTickQuoteWnd : public CTickQuoteWnd {
  DECLARE_DYNCREATE(CMKTickQuoteWnd)

 public:
  // The cursor of a tradable price in the resource library.
  static constexpr UINT kOrderCursorId = 999;

  CMKTickQuoteWnd() = default;
  ~CMKTickQuoteWnd() override = default;

  // The tools' host window is the pane above, as for the other children.
  CWnd* GetParentWnd() const override { return GetParentPane(); }

  // ---- Bridged answers ----
  int GetPaneHost() override;
  CStockKey* GetStockKey() const override;
  CTickModeData* GetModeData() const override;
  CDC* GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce) override;
  // The parent window; none before the window exists.
  CWnd* GetParentPane() const override;

  // ---- Tick-child protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  BOOL AcceptsPriceClick() override { return TRUE; }
  // Sets the arrow cursor; 0.
  virtual int SetArrowCursor();

  // ---- What tests and the strip read ----
  const MiniQuoteOrderState& GetOrderState() const { return m_order; }
  int GetLastUpperLimit() const { return m_nLastField10; }
  int GetLastLowerLimit() const { return m_nLastField11; }
  // The quote engine's and the trading model's answers (the program's by default); not owned.
  void SetTradeSide(IMiniQuoteTradeSide* pSide) { m_pTradeSide = pSide; }
  // Whether a click at the client point would hand an order over (the order cursor shows).
  BOOL IsTradableAt(CPoint point);

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  void OnRButtonDblClk(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;

  IMiniQuoteTradeSide& TradeSide() const;
  // The click as the rules read it: the cell's field and the key's ids and texts.
  MiniQuoteClick ReadClick(CStockKey* pKey, int nField) const;
  // The order of a double click at the point, sent to the mini quote window and deleted.
  void HandOffOrder(CPoint point);

  MiniQuoteOrderState m_order;
  int m_nLastField10 = INT_MIN;
  int m_nLastField11 = INT_MIN;
  IMiniQuoteTradeSide* m_pTradeSide = nullptr;  // not owned; null: the program's
};

class CMiniVexaQuoteWnd : public CMKTickQuoteWnd {
  DECLARE_DYNCREATE(CMiniVexaQuoteWnd)

 public:
  void OnDraw(CDC* pDC) override;
  // r x n + 5: r the larger row height of the two fonts, n half the type's table rows (3 for a
  // type outside 0 to 41); 5 without a symbol.
  int CalcPreferredHeight(CDC* pDC) override;
  // The plain table of the symbol type whenever the base would draw one at all.
  int DrawAll(CDC* pDC, const CRect& rcTable, const CRect& rcClip) override;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Message 1541: the key's data asked again and the table repainted.
  LRESULT OnReload();
};
