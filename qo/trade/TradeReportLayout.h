#pragma once
// CTradeReportLayout: the arrangement of the trade report pane's controls and grids for one
// layout index (0 orders only, 1 stacked, 2 side by side). The pane keeps one per index and
// calls the active one; only the steps the pane calls are here, the three arrangements come
// with their own classes.

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
class CTradeReportPaneImpl;

class CTradeReportLayout {
 public:
  explicit CTradeReportLayout(CTradeReportPaneImpl* pImpl) : m_pImpl(pImpl) {}
  virtual ~CTradeReportLayout() = default;
  CTradeReportLayout(const CTradeReportLayout&) = delete;
  CTradeReportLayout& operator=(const CTradeReportLayout&) = delete;

  // Rebuilds the control rows and states, creates missing grids, applies the market's states,
  // column arrangement and cell adjustments.
  virtual void Apply() = 0;
  virtual void Paint(CDC* pDC) = 0;
  virtual void MouseDown(UINT nFlags, int x, int y) = 0;
  virtual void MouseMove(UINT nFlags, int x, int y) = 0;
  virtual BOOL PreSize() = 0;
  // Fills the pane's control-state map with the control rows.
  virtual void BuildControlRows() = 0;
  // First-time set-up of the grids and the market.
  virtual void Init() = 0;
  virtual void Place(const CRect& rect) = 0;

  CTradeReportPaneImpl* GetImpl() const { return m_pImpl; }

 protected:
  CTradeReportPaneImpl* m_pImpl;
};
