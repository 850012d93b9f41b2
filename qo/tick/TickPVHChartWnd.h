#pragma once
// The tick pane's price-volume chart ("CTickPVHChartWnd", child kind 5): the shown rows of the
// price-volume base (TickPVHWnd.h) as a horizontal histogram: prices up the vertical axis between
// the lowest and the highest shown price, one bar per row from the plot's left edge as long as
// its volume on a rounded volume axis; price labels left, volume labels below, grid lines on both
// scales; the bar of the last price in its own colour and on top; a tip per bar. Its scroll bar
// (id 7606) is placed like the table's and stays disabled.

#include <string>

#include "qo/tick/TickPVHWnd.h"
#include "qoUI/FlatScrollbar.h"

class CStockKey;

class CTickPVHChartWnd : public CTickPVHWnd {
  DECLARE_DYNCREATE(CTickPVHChartWnd)

 public:
  static constexpr UINT kScrollBarId = 7606;

  CTickPVHChartWnd();
  ~CTickPVHChartWnd() override;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnColorChanged() override;
  using CTickPVHWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void FillBackground(CDC* pDC, int nScale) override;
  void LayoutControls() override;
  void GetControlRects(RECT* r7605, RECT* r7604, RECT* r7603, RECT* r7602, RECT* r7601,
                       RECT* rScroll) override;
  void RecalcPriceRange() override;

  void DrawChart(CDC* pDC, const RECT& clip);
  BOOL CalcPriceRange(CStockKey* pKey, long* pTop, long* pBottom);
  static double CalcVolumeAxisMax(double dMaxVolume);
  // The divisions of the volume axis for the plot's width; FALSE (0) when not one label fits.
  BOOL CalcVolumeTickCount(CDC* pDC, double dAxisMax, int nPlotWidth, int* pCount);
  CRect CalcPlotRect(CDC* pDC, const CRect& area, double dAxisMax);
  int CalcPriceLabelWidth(CDC* pDC, CStockKey* pKey);
  int CalcVolumeLabelWidth(CDC* pDC, CStockKey* pKey, double dValue);
  long GetRefPriceText(std::string& text);
  static int PriceToY(long nPrice, const CRect& plot, long nTop, long nBottom);
  static int VolumeToX(double dVolume, const CRect& plot, double dAxisMax);
  // The count of divisions by the rules of the axis, from the label and gap widths (pure).
  static int VolumeDivisions(double dAxisMax, int nPlotWidth, int nLabelWidth, int nGapWidth);

  long GetRangeTop() const { return m_nRangeTop; }
  long GetRangeBottom() const { return m_nRangeBottom; }
  CFlatScrollbar* GetScrollBar() { return &m_scrollBar; }
  CToolTipCtrl* GetBarTips() { return &m_tipBars; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL IsChartWindow() const override { return TRUE; }

  void DrawPriceAxis(CDC* pDC, const CRect& axis, const CRect& plot);
  void DrawPriceLabel(CDC* pDC, long nPrice, long nRef, const CRect& clip, int y, int x);
  void DrawVolumeAxis(CDC* pDC, const CRect& axis, const CRect& plot, double dAxisMax, int nCount);
  void DrawBars(CDC* pDC, const CRect& plot, double dAxisMax);
  void DrawBar(CDC* pDC, const CRect& plot, int y, int x, int nKind);
  std::string VolumeText(CStockKey* pKey, double dValue);
  void RebuildRows(BOOL bResetZoom);

  CFlatScrollbar m_scrollBar;
  CToolTipCtrl m_tipBars;
  int m_nBarTips = 0;  // the bar tips of the last drawing
  long m_nRangeTop = -1;
  long m_nRangeBottom = -1;
};
