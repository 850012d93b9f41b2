#pragma once
// The tick pane's odd-lot chart (child kind 46): the intraday chart of the symbol's odd-lot
// trading (lots below a board lot, matched in their own sessions). It keeps the intraday chart's
// scale, label and line machinery but reads the odd-lot lists (58 matches, 60 their bars, 62 the
// price difference) over the regular sessions followed by the odd-lot ones, with a title strip
// of its own (option button, symbol, caption, market tag, five odd-lot quote items), a price
// scale by "ChartCoordTypeForOdd" bounded by the odd-lot limits, and three options of the title
// menu: the board-lot minute line (50), the price-difference bars (62) and the high/low marks.
// No per-second mode, benchmarks or indicator area.
//
// Files: life, options, sessions, layout and notices here (OddTickChart.cpp); the title strip,
// scales and painting in OddTickChartPaint.cpp; the drawing tools, inspector and data tips in
// OddTickChartTools.cpp; the rules without a window in OddTickChartRules.h.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/tick/OddTickChartRules.h"
#include "qo/tick/TickChartWnd.h"

class CQOIconButton;

class COddTickChart : public CTickChartWnd {
  DECLARE_DYNCREATE(COddTickChart)

 public:
  static constexpr UINT kOptionButtonId = 8988;
  static constexpr UINT kOptionMenuId = 26514;
  static constexpr int kOddTickSet = 58;
  static constexpr int kOddMinuteSet = 60;
  static constexpr int kBoardLotMinuteSet = 50;
  static constexpr int kPriceDifSet = 62;

  COddTickChart();
  ~COddTickChart() override;

  // ---- Tick-child protocol ----
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickChartWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void OnDraw(CDC* pDC) override;
  // The print path: the same picture into any DC, with a layout of its own.
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  BOOL DrawNoDataNotice(CDC* pDC) override;

  // ---- The intraday chart's operations, for the odd-lot lists ----
  BOOL BuildSessions(CStockKey* pKey, CTickModeData* pSettings) override;
  // The close extension: the intraday chart's, as without benchmarks (this chart has none).
  int GetTailMinutes(CStockKey* pKey, CTickModeData* pSettings) override;
  BOOL LoadBenchmarks() override;
  int GetRefPrice(CStockKey* pKey, BOOL* pFound) override;
  BOOL GetScaleKind(CStockKey* pKey, int* pScaleKind, int* pSubKind) override;
  BOOL CalcPriceRange(BOOL* pChanged) override;
  BOOL CalcPriceValue(RECT* pInvalid, BOOL* pRangeChanged) override;
  BOOL CalcVolSepLabel(RECT* pInvalid) override;
  BOOL CalcVolumeRange(BOOL* pChanged) override;
  BOOL CalcVolumeLabels(CDC* pDC) override;
  BOOL SplitAreas(const RECT& area, RECT* pUpper, RECT* pLower, int nSplitY) override;
  void DrawPriceLabel(CDC* pDC, CStockKey* pKey, CFontRef* pFont, int nPrice,
                      const CRect& rcLabels, int y, BOOL bPercent) override;
  BOOL GetChartRect(CDC* pDC, RECT* pOut) override;
  BOOL GetPriceAreaRect(CDC* pDC, RECT* pOut) override;
  BOOL GetVolumeAreaRect(CDC* pDC, RECT* pOut) override;
  BOOL GetIndicatorAreaRect(CDC* pDC, RECT* pOut) override;
  BOOL GetChartAndTimeRect(CDC* pDC, RECT* pChart, RECT* pTime) override;

  // ---- Its own operations ----
  virtual BOOL IsOddLotChart() { return TRUE; }
  virtual int GetReservedValue(int, int) { return 0; }
  // The first nine areas by CalcLayout for a client rect (the tenth stays empty); FALSE without
  // the chart font.
  virtual BOOL CalcAreas(CDC* pDC, const RECT& client, CRect areas[oddchart::kAreaCount]);
  virtual void ResetSymbolState() {}
  virtual void ResetToolCursor();
  virtual void EmptyHook1() {}
  virtual void EmptyHook2() {}
  virtual void EnsureFont();
  virtual BOOL RecalcAllScales(CDC* pDC, CStockKey* pKey, BOOL bFlag);
  // The base price's text; returns the price (FIELD_NO_VALUE when missing).
  virtual int GetBasePriceText(CStockKey* pKey, std::string* pOut);
  virtual void DrawSeries(CDC* pDC, const CRect& price, const CRect& volume, const CRect& chart);
  virtual void DrawPriceSeries(CDC* pDC, const CRect& price);
  virtual void DrawBoardLotSeries(CDC* pDC, const CRect& price);
  virtual void DrawBoardLotLine(CDC* pDC, CStockKey* pKey, const CRect& price);
  virtual void DrawVolumeScale(CDC* pDC, const CRect& volume, const CRect& column);
  virtual void DrawVolumeLabels(CDC* pDC, const CRect& volume, const CRect& column);
  virtual BOOL HasVolumeScale(int* pOut);
  virtual BOOL GetVolumeScaleMax(int* pMax, int* pStep);
  virtual void DrawVolume(CDC* pDC, const CRect& volume);
  virtual void SetPriceDifArea(const CRect& chart, const CRect& volume, const CRect& price);
  virtual BOOL CalcLimitPriceRange(CStockKey* pKey);
  virtual BOOL GetBoardLotHighLow(CStockKey* pKey, int nFirst, int nLast, int* pMax, int* pMin);
  virtual BOOL GetVolumeUpdateRect(RECT* pOut);
  virtual BOOL GetPriceUpdateRect(RECT* pOut);
  virtual BOOL GetBoardLotUpdateRect(RECT* pOut);
  virtual BOOL GetPriceDifUpdateRect(RECT* pOut);

  // ---- Sessions, time axis and layout ----
  BOOL RebuildSessions();
  // Time to x over the sessions; a time in a break sits at the next session's start once the
  // day's first odd-lot match is in.
  int TimeToX(const RECT& area, int nTime, BOOL bClip);
  CRect CalcTitleRect(CDC* pDC, const RECT& client);
  // The minutes after the close the last session's end carries; no benchmarks here.
  int GetCloseExtensionMinutes(CStockKey* pKey, CTickModeData* pSettings);

  // ---- Scales ----
  BOOL GetBasePrice(CStockKey* pKey, int* pPrice);
  BOOL CalcPriceRangeByKind(CStockKey* pKey);
  BOOL GetPriceHighLow(CStockKey* pKey, int* pMax, int* pMin);
  BOOL GetTickRangeHighLow(CStockKey* pKey, int nFirst, int nLast, int* pMax, int* pMin);
  void WidenPriceRange(CStockKey* pKey, int* pMax, int* pMin);
  void DrawPriceLabelsByBase(CDC* pDC, CStockKey* pKey, const CRect& rcLabels,
                             const CRect& rcPrice);
  void DrawPriceScale(CDC* pDC, CStockKey* pKey, const CRect& rcLabels, const CRect& rcPrice);
  int YOfVolumeValue(int nVolume, const RECT& area, int nMax, int nStep) const;
  // The volume at a row of the volume scale.
  double VolumeOfRow(double y, const RECT& area, int nMax, int nStep) const;
  BOOL CalcOddVolumeLabelWidth(CDC* pDC);

  // ---- Title strip and status text ----
  int PlaceOptionButton(CDC* pDC, const CRect& title, int nIconIndex);
  void DrawTitle(CDC* pDC, CRect rect, const CRect& clip);
  // Draws one item at x (nothing when measuring) and returns its width.
  int DrawTitleItem(CDC* pDC, CFont* pValueFont, CFont* pCaptionFont, int x, int top, int right,
                    int bottom, const CRect& title, BOOL bMeasure, int nItem);
  std::string GetOddStatusText(CStockKey* pKey, int* pSlot);
  void DrawStatusText(CDC* pDC, const CRect& chart);

  // ---- Painting ----
  void DrawMinPriceLine(CDC* pDC, CStockKey* pKey, CRect upper, CRect lower, int nRefPrice,
                        int nCount);
  void DrawMinVolBars(CDC* pDC, CRect volume);
  void DrawHighLowMarks(CDC* pDC, CStockKey* pKey, const CRect& price);
  BOOL CalcHighLowMark(CDC* pDC, CStockKey* pKey, const CRect& price, BOOL bHigh, CRect* pRect,
                       std::string* pText);
  void DrawAreaFrames(CDC* pDC, const CRect& chart, const CRect& price, const CRect& volume);
  void PaintPicture(CDC* pDC, const CRect& client, BOOL bScreen, CRect* pTitle,
                    CRect areas[oddchart::kAreaCount]);

  // ---- Notices ----
  BOOL OnChartDataChanged(int nKind, const void* pRecord, RECT* pInvalid, BOOL bFlag);
  BOOL IsNotifyForChart(CStockKey* pKey, int nKind, const void* pRecord);
  BOOL CheckTitleFieldsChanged(CStockKey* pKey, RECT* pInvalid);
  void ReloadChartData(RECT* pInvalid);
  void ResetUpdateCaches();
  void ResetHighLowTracking();

  // ---- Drawing tools, inspector and data tips (OddTickChartTools.cpp) ----
  // Tool areas: 0 the price area, 1 the volume area, 2 the indicator area (always empty); each
  // as laid out last, 10 pixels in at the left.
  int GetAreaCount() const override { return 3; }
  BOOL GetAreaRect(RECT* pRect, int nArea) override;
  int HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bClamp) override;
  BOOL GetAreaInfo(int nArea, AreaInfo* pInfo) override;
  BOOL PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) override;
  BOOL AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                     int* pFlag) override;
  int GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) override;
  BOOL AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) override;
  // nIndex: the entry the tool stored (58 and 60 alike); FALSE for another day.
  BOOL FindAnchor(int nArea, int nFreq, int nDate, int nIndex, double dValue, ToolAnchor* pAnchor,
                  int* pInside) override;
  // dx entries (volume: whole minutes), dy pixels (volume) or price steps (price area).
  BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                  int* pNewArea, bool* pPastTop, bool* pPastBottom) override;
  BOOL IsAnchorVisible(const ToolAnchor* pAnchor, int nFlag1, int nFlag2) override;
  // The cursor is at the last bar while the anchor sits on the newest match of the day.
  void ScrollToAnchor(int nArea, int nFlag, int nDate, int nIndex, double dValue) override;
  // The status text of an anchor's match: string 65013 with the name, the match's time, price
  // and volume, the day's open, high, low and reference, and the odd-lot volume so far.
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  // The x range of the first and last entries with a time (volume: by the minute); FALSE
  // without a stock or entries.
  BOOL GetVisibleTickRange(int nArea, int* pFirstX, int* pLastX);
  // 2 in the price area, 3 in the volume area, 0 elsewhere.
  int HitTestChartArea(CPoint point);
  BOOL NarrowTickRangeByTime(CStockKey* pKey, int nTime, int* pFirst, int* pLast);
  // One line of the data tip: caption, value, colour slot.
  struct TipLine {
    std::string caption;
    std::string value;
    int slot = 27;
  };
  std::vector<TipLine> BuildDataTipLines(int nIndex, CStockKey* pKey, BOOL bWithValue,
                                         double dValue, BOOL bPriceArea);
  void BuildBenchmarkTipLines(CStockKey* pKey, int nTime, std::vector<TipLine>* pLines);
  BOOL FindOddIndexAtTime(CStockKey* pKey, const CRect& area, int x, int nTime, int* pIndex);
  int FindBoardLotIndexByTime(CStockKey* pKey, int nTime);
  int FindPriceDifIndexByTime(CStockKey* pKey, int nTime);
  BOOL MoveToolCursorToLast(BOOL bActivate);
  // The data tip at a point of the chart area: its lines, empty outside the series.
  std::vector<TipLine> DataTipAt(CPoint point);
  // The tip's lines as one text, a line each ("caption value").
  static std::string TipText(const std::vector<TipLine>& lines);

  // The data tip of the odd-lot line under the mouse; a move of 3 pixels makes a new tip.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

  // ---- Read by the tests ----
  const std::map<int, bool>& GetOptionStates() const { return m_mapOptionCheck; }
  const CRect& GetTitleRect() const { return m_rcTitle; }
  const CRect& GetArea(int n) const { return m_rcArea[n]; }
  const std::vector<UINT>& GetSessionStarts() const { return m_sessionStarts; }
  const std::vector<UINT>& GetSessionEnds() const { return m_sessionEnds; }
  int GetPriceMax() const { return m_nPriceMax; }
  int GetPriceMin() const { return m_nPriceMin; }
  CQOIconButton* GetOptionButton() const { return m_btnOption.get(); }
  const std::string& GetTipText() const { return m_strTip; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void OnOptionButton();
  void OnOptionCommand(UINT nId);
  void LoadOptionStates();
  void RequestOddLists(CStockKey* pKey, BOOL bRequest);
  void KeepOddLists(CStockKey* pKey);
  void CacheTitleFields(CStockKey* pKey);
  CRect LastLayoutArea(int n) const;

  std::unique_ptr<CQOIconButton> m_btnOption;
  std::map<int, bool> m_mapOptionCheck;
  CRect m_rcTitle;
  CRect m_rcArea[oddchart::kAreaCount];
  const int m_nOddTickSet = kOddTickSet;
  const int m_nOddMinuteSet = kOddMinuteSet;

  // Odd-lot status fields 872 and 826 as last seen.
  int m_nLastMarketCode = FIELD_NO_VALUE;
  int m_nLastBoard = FIELD_NO_VALUE;
  // Day high and low of the odd-lot line, tracked while it is drawn.
  int m_nHighTime = FIELD_NO_VALUE;
  int m_nHighPrice = FIELD_NO_VALUE;
  int m_nLowTime = FIELD_NO_VALUE;
  int m_nLowPrice = INT_MAX;
  CRect m_rcHighMark, m_rcLowMark, m_rcPrevHighMark, m_rcPrevLowMark;
  int m_nPaintedHigh = FIELD_NO_VALUE;
  int m_nPaintedLow = FIELD_NO_VALUE;
  // Update caches: the first entry a partial repaint starts from, its x, and the last entry.
  struct UpdateCache {
    int nStart = -1;
    int nX = 0;
    int nLast = -1;
  };
  UpdateCache m_priceCache, m_volumeCache, m_boardCache, m_difCache;
  // The text of the last data tip given to the tip window.
  mutable std::string m_strTip;
};
