#pragma once
// The money-market rate chart: the deals of the deal feed symbol that pass the page's filter,
// by minute: the volume-weighted average rate as a line coloured by direction and the volume as
// bars, under a two-line title band (caption and trade date). The series is first built when the
// page sends its filter (QOM_CHEQUE_FILTER). A reset of the chart (a new deal list, a reload, the
// window shown again) empties it; once a filter came, the deals are read again with it, since
// the day's deals may come after the filter and the page sends it only when the user applies one.

#include <string>

#include "qo/tick/TickChartChequeRules.h"
#include "qo/tick/TickChartModuleWnd.h"

class CTickChartChequeRateModuleWnd : public CTickChartModuleWnd {
  DECLARE_DYNCREATE(CTickChartChequeRateModuleWnd)

 public:
  // The per-minute series from the key's deals; FALSE without a key or a record.
  virtual BOOL BuildMinuteSeries(CStockKey* pKey);
  // The correction and cancellation tables; with new trade records also the series, repainted.
  virtual void LoadCorrections();
  virtual BOOL FindCorrection(int nSerial, int* pIndex);
  // The filter change's recompute against a DC; 1.
  virtual int RecalcForDC(CDC* pDC, CStockKey* pKey, BOOL bUnused);
  // Message QOM_CHEQUE_FILTER.
  LRESULT OnFilterChanged();
  // Whether record i is a deal the page shows.
  BOOL IsDealIncluded(CStockKey* pKey, int i);
  // The title band in the given rect: TRUE when both lines fit; pOut empty without a font.
  BOOL CalcTitleRect(CDC* pDC, const RECT& rect, CRect* pOut);
  void DrawTitle(CDC* pDC, const CRect& rcBand);

  const chequerate::MinuteSeries& GetSeries() const { return m_series; }
  const chequerate::CorrectionTables& GetCorrections() const { return m_corrections; }

  // ---- Overrides of the intraday chart ----
  void OnDraw(CDC* pDC) override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  void OnSelect(BOOL bSelect) override;
  BOOL LayoutAreas(CDC* pDC, const RECT& rect, TickLayout* pOut) override;
  void DrawPriceLabel(CDC* pDC, CStockKey* pKey, CFontRef* pFont, int nPrice, const CRect& rcLabels,
                      int y, BOOL bPercent) override;
  void DrawMinPrice(CDC* pDC, CStockKey* pKey, const CRect& rcArea, const CRect& rcLower,
                    int nRefPrice, int nCount, BOOL bLinear) override;
  void DrawMinVol(CDC* pDC, const CRect& volumeArea) override;
  std::string FormatScalePrice(CStockKey* pKey, double dPrice) override;
  int GetRefPrice(CStockKey* pKey, BOOL* pFound) override;
  BOOL TickAtOrAfterX(CStockKey* pKey, const RECT& area, int x, int* pIndex) override;
  BOOL NearestTickAtX(CStockKey* pKey, const RECT& area, int x, int* pIndex) override;
  BOOL BuildSessions(CStockKey* pKey, CTickModeData* pSettings) override;
  void ResetVolumeRange() override;
  int OnStockNotice(int nType, const void* pRecord, RECT* pInvalid, RECT* pVolumeInvalid,
                    BOOL bCurrent) override;
  void OnSymbolChanged() override;
  using CTickChartModuleWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  BOOL CalcVolumeRange(BOOL* pChanged) override;
  BOOL DataRange(CStockKey* pKey, int* pMax, int* pMin) override;
  BOOL DataMaxMin(CStockKey* pKey, int nFrom, int nTo, int* pMax, int* pMin) override;
  int GetInspectorRows(int nTick, CStockKey* pKey, std::string (*pRows)[4], BOOL bValueRow,
                       double dValue, BOOL bPriceArea, const RECT& volumeArea) override;

  // ---- The drawing tools over the minute series (TickChartChequeRateTools.cpp) ----
  // In the price and volume areas off the tick axis a bar is a minute of the series: its index,
  // its minute's x and its rate; the tick axis and the indicator area are the base's.
  RECT* GetVisibleBarRange(RECT* pOut, const RECT& area, int nArea, int* pFirst,
                           int* pLast) override;
  BOOL PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) override;
  BOOL AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                     int* pInside) override;
  BOOL AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) override;
  BOOL FindAnchor(int nArea, int nFreq, int nDate, int nIndex, double dValue, ToolAnchor* pAnchor,
                  int* pInside) override;
  BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                  int* pNewArea, bool* pPastTop, bool* pPastBottom) override;
  BOOL IsLastBarAnchor(int nArea, int nDate, int nIndex) override;
  BOOL MoveCursorToLastBar(BOOL bActivate) override;
  BOOL NarrowTickRange(CStockKey* pKey, int nTime, int* pLo, int* pHi) override;
  BOOL GetYValueText(int nArea, CStockKey* pKey, double dValue, int nIndex, std::string* pValueText,
                     std::string* pTimeText, BOOL bWithUnit) override;
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  // The line's tip follows the rate line drawn: the minute at x and the segment into it.
  BOOL HitTestMinuteLine(CStockKey* pKey, const RECT& area, const RECT& hit, int x,
                         int* pHit) override;

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // The page's filter, null outside the money-market page.
  const chequerate::IChequeDealFilter* PageFilter() const;
  chequerate::DealReader Reader(CStockKey* pKey);
  // The chart's steps over the layout, into any DC.
  void PaintRateChart(CDC* pDC, CStockKey* pKey, const CRect& client, BOOL bScreen);
  void FocusPane();
  // After a reset emptied the series: the series, the ranges and labels from the key's deals.
  void RefillSeries();
  BOOL UsesMinuteBars(int nArea) const;
  // The anchor's bar at x and its value at y, as FALSE outside the area; the bar found or
  // clamped to the series by nMode.
  BOOL MinuteAnchorToXY(int nArea, const ToolAnchor& anchor, POINT* pOut, int nMode, BOOL* pInside);
  // The minute series' next bar with a valid time from index by step, kept within first-last.
  int StepMinuteBar(int nIndex, int nStep, int nFirst, int nLast) const;

  chequerate::MinuteSeries m_series;
  chequerate::CorrectionTables m_corrections;
  chequerate::RateSessions m_rateSessions;
  BOOL m_bFilterSeen = FALSE;     // the page has sent its filter
  BOOL m_bSeriesEmptied = FALSE;  // a reset emptied the series since
};
