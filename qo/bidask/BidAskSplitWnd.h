#pragma once
// The only child of the bid/ask pane: a split window of the chart (top) and the quote table
// (bottom), or one of them. It adds and merges away the two windows as the pane's "ShowChart"
// and "ShowTable" change, keeps the heights the user drags the bar to in the settings, draws
// its borders, and passes the pane's notices on to the chart and the table.

#include "qo/pane/PaneSplitWnd.h"

class CBidAskChart;
class CBidAskModeData;
class CBidAskQuoteTable;
class CPaneWnd;

class CBidAskSplitWnd : public CPaneSplitWnd {
  DECLARE_DYNCREATE(CBidAskSplitWnd)

 public:
  CBidAskSplitWnd() = default;

  // After "ShowChart" or "ShowTable" changed: adds the missing window or merges the other one
  // away (chart, table: the wanted parts; hasChart, hasTable: which of them exist).
  void ShowPanes(int bChart, int bTable, int bHasChart, int bHasTable);
  // Table to its newest row, chart recomputed; both repainted.
  virtual void RefreshPanes();
  // Data notice of the pane (types 1 and 3: reload; 4 and 5: a new tick; 6: the rows rebuilt).
  void OnDataNotice(int nType, const void* pData);
  void ApplyFreqChange();
  void ApplyTypeChange();
  // After a symbol or settings change: everything again, the tool cursor on the newest bar.
  void ReloadAll();
  // After a reload of the market data: the pane's rows are emptied and redrawn.
  void Reload();
  void OnColorChanged();
  void OnFontChanged();
  void OnPaneSelect(int bSelect);
  void CancelToolDrags();

  // The chart while "ShowChart" is set (the first pane), the table while "ShowTable" is set
  // (the second pane with a chart, else the first); null otherwise.
  CBidAskChart* GetChart();
  CBidAskQuoteTable* GetTable();

  void OnDrawPaneBorder(CDC* pDC, CWnd* pPane, const CRect& rc) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;

 private:
  CPaneWnd* GetPane();
  CBidAskModeData* GetSettings();
  COLORREF GetColor(int nSlot);
  CRuntimeClass* GetChildClass(BOOL bChart);
  // A window of the other kind below the existing one (the chart always ends up first).
  void AddPane(CWnd* pExisting, CBidAskModeData* pSettings);
  // The repaint of a notice: deferred while the page's split bar is dragged.
  void InvalidateNotice(CWnd* pWnd, const CRect& rc);
  void ResetChartCursor(CBidAskChart* pChart);
  void UpdatePanesNow();
};
