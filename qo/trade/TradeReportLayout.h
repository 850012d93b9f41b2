#pragma once
// CTradeReportLayout: the arrangement of the trade report pane's controls and grids for one
// layout index (0 orders only, 1 stacked, 2 side by side). The pane keeps one per index and
// calls the active one: its control rows (laid out by the row-layout service, CCtrlLayout), the
// grids' places and the splitter between them, and per market the columns shown and the display
// of some number cells. The three kinds are in TradeReportLayouts.h; the arithmetic in
// TradeReportLayoutRules.h.

#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
class CTradeReportModeData;
class CTradeReportPaneImpl;
class CWnd;

class CTradeReportLayout {
 public:
  explicit CTradeReportLayout(CTradeReportPaneImpl* pImpl) : m_pImpl(pImpl) {}
  virtual ~CTradeReportLayout() = default;
  CTradeReportLayout(const CTradeReportLayout&) = delete;
  CTradeReportLayout& operator=(const CTradeReportLayout&) = delete;

  // Rebuilds the control rows and states, creates missing grids, applies the market's states,
  // column arrangement and cell adjustments.
  virtual void Apply();
  // Draws the splitter.
  virtual void Paint(CDC* pDC) = 0;
  virtual void MouseDown(UINT nFlags, int x, int y) = 0;
  virtual void MouseMove(UINT nFlags, int x, int y) = 0;
  // The splitter from the stored ratio.
  virtual BOOL PreSize() = 0;
  // The splitter's position as a ratio into the settings.
  virtual BOOL StoreRatio() = 0;
  // Fills the pane's control-state map and row layout with the control rows.
  virtual void BuildControlRows() = 0;
  // First-time set-up of the grids and the market.
  virtual void Init();
  virtual void Place(const CRect& rect) = 0;

  // The columns of the grids for the stock, futures and options and Hong Kong market.
  virtual void ArrangeStockColumns();
  virtual void ArrangeFutOptColumns();
  virtual void ArrangeHKColumns();
  // The order grid's number cells for each market.
  virtual void AdjustStockCells();
  virtual void AdjustFutOptCells();
  virtual void AdjustHKCells();

  // By the pane's current market (0, 1, 2); other markets call nothing.
  void ArrangeColumns();
  void AdjustCells();

  // The layout index of the kind (0, 1, 2).
  virtual int GetIndex() const = 0;
  CTradeReportPaneImpl* GetImpl() const { return m_pImpl; }
  CWnd* GetPane() const;
  CTradeReportModeData* GetModeData() const;

 protected:
  // The control whose window rectangle is the top area (655, or 653 when stacked).
  virtual int GetTopAreaControl() const { return 655; }
  // Stores the rows into the pane's row layout and control-state map (each control with the
  // flags the map holds for it, visible and enabled when absent).
  void StoreControlRows(const std::vector<std::vector<int>>& rows);
  // Creates each grid that has no window yet; with bClear clears the ones that have.
  void CreateGrids(BOOL bClear);
  void SetCaptionText();
  // Lays out the first nRows control rows from the top of rect (the top area's place, stretched
  // to rect's width) and returns what is left under them.
  CRect PlaceTopRows(const CRect& rect, int nRows);
  // Shows and enables the controls as the control-state map says.
  void ApplyControlStates();
  void ArrangeMarketColumns(int nMarket);
  void AdjustMarketCells(int nMarket);
  // The client rectangle of the pane; empty without a window.
  CRect GetClientRect() const;
  // The rectangle of a control in the pane's client coordinates; empty without it.
  CRect GetControlRect(int nId) const;
  void MoveControl(int nId, const CRect& rc);

  CTradeReportPaneImpl* m_pImpl;
  CRect m_rcTop;
};
