#pragma once
// The intraday chart among the tick pane's children: the day of the pane's symbol over its
// trading sessions (price line by minute, by seconds bucket or by tick, average and odd-lot
// lines, benchmarks, volume, one indicator sub-chart, day high/low, reference levels, alert and
// trade marks, a status watermark). It owns no symbol: every read goes through the pane's key,
// and the pane drives it through the tick-child protocol. It hosts the page's drawing tools.
//
// The class is spread over several files: this window's life, settings and notices here and in
// TickChartNotify.cpp; the axis, layout and scales in TickChartAxis.cpp; the seconds series and
// its worker thread in TickChartSeconds.cpp; the painting in TickChartPaint.cpp.

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qo/chart/ToolYValueWnd.h"
#include "qo/ta/ToolAnchor.h"
#include "qo/tick/TickChartAxis.h"
#include "qo/tick/TickChartDrawCache.h"
#include "qo/tick/TickChartPaint.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickSeconds.h"
#include "win/ToolTips.h"
#include "win/Geometry.h"

class CBalloonHelp;
class CColorScheme;
class CDC;
class CFontRef;
class CStockKey;
class CTickIndicatorCalc;
class CTickModeData;
class CTradeQueryRecord;
struct TickLayout;

class CTickChartWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickChartWnd)

 public:
  // One "ShowCDP" reference level and its label.
  struct CdpLevel {
    int nValue = INT_MIN;  // INT_MIN: none
    std::string title;
    std::string text;
    CRect rcLabel;
  };

  CTickChartWnd();
  ~CTickChartWnd() override;

  // The intraday charts take the inspector and the selection, not the drawing tools of the
  // K-line charts.
  static constexpr int kToolKindMask = 0x1001;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int GetToolKindMask() const override { return kToolKindMask; }
  // FALSE for any tool but the selection while the page allows no data, and for every tool
  // while the symbol's market is closed.
  BOOL CanUseTool(int nToolId) override;

  // ---- Tick-child protocol ----
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  BOOL IsMouseOver() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  void Activate(BOOL bShown) override { OnActivate(bShown); }
  BOOL IsDrawToolTarget() override { return TRUE; }

  // ---- Symbol data: every read of this window and its derived windows goes through these ----
  // Records of a tick list; 0 without a key.
  virtual int GetTickRecordCount(CStockKey* pKey, int nListKind);
  // INT_MIN without a key.
  virtual int GetTickField(CStockKey* pKey, int nListKind, int nIndex, int nField);
  // out is "--" unless the key gives a text; INT_MIN without a key.
  virtual int GetTickFieldString(CStockKey* pKey, int nListKind, int nIndex, int nField,
                                 std::string* pOut, int nFlag);
  virtual int GetQuoteField(CStockKey* pKey, int nField);
  virtual int GetQuoteFieldString(CStockKey* pKey, int nField, std::string* pOut, int nFlag);

  // ---- Settings and resets ----
  // Tick mode, volume mode and indicator from the settings, then the tick times (tick mode) or
  // the sessions.
  void ApplyChartSettings();
  // The times of the trade ticks from the first visible one on; empty when none.
  void FillVisibleTickTimes();
  void ResetChartData(BOOL bAll);
  void ResetPriceRange();
  virtual void ResetVolumeRange() { m_nVolumeMax = 0; }
  void ResetIndicatorRange();
  void ResetMaxMin();
  // Every series repaints from its first record on the next paint.
  void ResetRepaintAnchors() { m_drawCache.Reset(); }
  // "Chart" 3, or "Chart" 1 while in tick mode.
  BOOL IsPlainTickChart() const;
  // Volume is drawn for these symbol types only.
  static BOOL CarriesVolume(int nSymbolType);
  // The pane calls it after the scale setting or the whole setting changed.
  void OnChartSettingChanged();
  // The newest record of a list whose time lies in the last stretch before a time; 0 when none.
  int FindTickNearTime(CStockKey* pKey, int nListKind, int nCount, int nSeconds);
  // The volume, price-difference and price steps of a paint.
  void DrawVolumeAndPrice(CDC* pDC, const CRect& priceArea, const CRect& volumeArea,
                          const CRect& chartRect);
  // The indicator sub-chart's lines and title.
  void DrawIndicator(CDC* pDC, const CRect& indicatorArea);

  // ---- Data notices ----
  virtual int OnStockNotice(int nType, const void* pRecord, RECT* pInvalid, RECT* pVolumeInvalid,
                            BOOL bCurrent);
  virtual BOOL IsNoticeForChart(CStockKey* pKey, int nType, const void* pRecord);
  virtual BOOL OnReloadNotice(CStockKey* pKey, RECT* pInvalid);
  virtual BOOL OnSymbolInfoNotice(CStockKey* pKey, RECT* pInvalid);
  BOOL OnTickData(CStockKey* pKey, RECT* pTickArea, RECT* pPriceArea, RECT* pVolumeArea,
                  BOOL* pRangeChanged);
  BOOL UpdateTickWindow(CStockKey* pKey, BOOL bScroll, RECT* pInvalid);
  // pChange: the notice's NotifyTickListChange record (null: a replaced list).
  BOOL OnTickListChange(CStockKey* pKey, const void* pChange, RECT* pInvalid);
  virtual BOOL CalcPriceValue(RECT* pInvalid, BOOL* pRangeChanged);
  virtual BOOL CalcVolSepLabel(RECT* pInvalid);
  BOOL CalcVolOverLabel(BOOL bForce, RECT* pInvalid);
  LRESULT OnPaneNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnTradeNotice(WPARAM wParam, LPARAM lParam);
  // Whether the record's symbol id is the key's id or read id.
  static BOOL RecordNamesSymbol(CStockKey* pKey, const void* pRecord, BOOL bIgnoreCase);

  // ---- Services of other parts of the chart that are not available yet ----
  // ---- Indicator sub-chart (TickChartIndicator.cpp) ----
  // The tick lists an indicator reads, in order.
  std::vector<int> IndicatorLists(CStockKey* pKey, int nId) const;
  // Requests the setting indicator's lists and sets the calculator back to its first record.
  BOOL UpdateIndicatorLists();
  BOOL GetSettingIndicatorId(int* pId);
  BOOL GetCalcIndicatorId(int* pId) const;
  BOOL IsPercentIndicator(BOOL* pPercent) const;
  BOOL BuildIndicator(CStockKey* pKey, int nId);
  void CreateIndicator(CStockKey* pKey, int nId);
  BOOL RecalcIndicator(CStockKey* pKey, int nId);
  BOOL UpdateIndicatorRange(CDC* pDC, BOOL* pChanged);
  int OnIndicatorNotice(int nType, const void* pRecord, RECT* pInvalid, BOOL bCurrent);
  BOOL CalcIndLabel(CStockKey* pKey, RECT* pInvalid, int nType);
  BOOL OnIndicatorListChange(CStockKey* pKey, RECT* pInvalid);
  BOOL IsNoticeForIndicator(CStockKey* pKey, int nType, const void* pRecord);
  // The key, or a key reached through its linked keys, has the symbol id (any letter case).
  static BOOL IsKeyChainNamed(CStockKey* pKey, int nType, const std::string& symbolId);
  void OnIndicatorSettingChanged();
  static BOOL GetCompanionIndicator(int nId, int* pCompanion);
  // The indicator scale: rounded range, grid values and value-to-row mapping.
  BOOL CalcIndicatorRange(CDC* pDC, BOOL* pChanged);
  BOOL CalcIndicatorGrid(CDC* pDC);
  BOOL IndicatorLineCount(CDC* pDC, const RECT& area, int* pLines, int* pRows);
  int YOfIndicator(double value, const RECT& area) const;
  double IndicatorOfY(double y, const RECT& area) const;
  void DrawIndicatorLines(CDC* pDC, CRect area);
  // The value kinds of the indicator's labels and cursor texts (TickValueKinds.h); FALSE
  // without a calculator (the axis kind: unless bSkipPercentCheck).
  BOOL GetAxisValueKind(int nId, CStockKey* pKey, std::string* pFormat, int* pKind, BOOL* pFlag,
                        BOOL bSkipPercentCheck);
  BOOL GetCursorValueKind(int nId, CStockKey* pKey, std::string* pFormat, int* pKind, BOOL* pFlag,
                          BOOL bAlternate);
  void GetValueUnitText(int nId, int nSymbolType, std::string* pText, BOOL bSkipPercentCheck);
  BOOL CalcIndicatorLabelWidth(CDC* pDC, CStockKey* pKey);
  // The indicator's name over its lines, at the area's top left.
  void DrawIndicatorTitle(CDC* pDC, int nId, const CRect& area);
  // The average line's points from the minute records (TickChartAverage.cpp).
  BOOL BuildAvgPoints(CStockKey* pKey, int nListKind, int nFirst, int nCount);
  // Market status (TickChartStatus.cpp): the status text of the key's trading state, drawn large
  // behind the lines; a notice that changes fields 5 or 12 repaints the chart rectangle.
  std::string GetStatusText(CStockKey* pKey);
  void DrawStatusWatermark(CDC* pDC, const CRect& rcChart);
  int CalcWatermarkFontHeight(CDC* pDC, CStockKey* pKey, int nBaseHeight, const CRect& rc);
  virtual BOOL CheckStatusChange(CStockKey* pKey, RECT* pInvalid);
  // The symbol is one the market-data hub lets show a status text (its symbol table knows it).
  virtual BOOL IsStatusShownFor(const std::string& symbol);
  // Volume scale (TickChartVolume.cpp): the largest volume, the grid values, the label width.
  virtual BOOL CalcVolumeRange(BOOL* pChanged);
  virtual BOOL CalcVolumeLabels(CDC* pDC);
  BOOL CalcVolumeLabelWidth(CDC* pDC);
  // Volume bars by minute and by tick (TickChartVolume.cpp).
  virtual void DrawMinVol(CDC* pDC, const CRect& volumeArea);
  void DrawTickVol(CDC* pDC, const CRect& volumeArea);
  // The tool cursor to the newest tick that traded (TickChartTools.cpp); cursor values pass
  // unchanged.
  virtual BOOL MoveCursorToLastBar(BOOL bActivate);
  // The inspector's point on the indicator area as the trade tick the other children show.
  virtual int GetCursorValue(int nIndex);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The lists of kinds 55, 60 and 62 the settings ask for: requested or dropped.
  void RequestSettingLists(CStockKey* pKey, BOOL bRequest);
  // Asks for the symbol's event items (tick list 28) and loads the ticks they leave out.
  void RequestEventList(CStockKey* pKey);
  // Loads the ticks the event items leave out; TRUE when the set moved since the last load.
  BOOL ReloadExcludedTicks();
  // The average sums over the minute records when the chart draws its own average line.
  void AddAvgSums(CStockKey* pKey, int nFirst);
  // Requests info data 2 and reloads the reference levels ("ShowCDP").
  void RefreshCdp(CStockKey* pKey);
  void RepaintAll();

  // ---- Fields, in the window's order ----
  // The keys of benchmark list 0 and list 1; owned.
  std::vector<std::unique_ptr<CStockKey>> m_benchKeys[2];
  // The x axis runs by tick index instead of by time of day ("Chart" 3).
  BOOL m_bTickMode = FALSE;
  // Trading sessions, seconds of the day; the last end includes the tail minutes.
  std::vector<UINT> m_sessionStarts;
  std::vector<UINT> m_sessionEnds;
  int m_nSessionCount = 0;
  // Tick mode: the tick drawn first (-1 none) and pixels per tick.
  int m_nFirstVisibleTick = -1;
  int m_nSlotWidth = 1;
  // Tick mode: the time of each trade tick from the first visible one on.
  std::vector<UINT> m_visibleTickTimes;
  int m_nPriceMax = 0;  // INT_MIN after a reset
  int m_nPriceMin = 0;  // INT_MAX after a reset
  // The range the price grid was last painted with; both 0: none.
  int m_nPaintPriceMax = 0;
  int m_nPaintPriceMin = 0;
  int m_nPriceGrid[10] = {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN,
                          INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN};
  int m_nPriceLabelWidth = 0;
  // 0 no volume, 1 volume in its own area, 2 overlaid on the price area.
  int m_nVolumeMode = 0;
  int m_nVolumeGrid[4] = {};
  int m_nVolumeOverlayTop = -1;
  int m_nVolumeMax = 0;  // 0: no volume range
  int m_nVolumeLabelWidth = 0;
  BOOL m_bIndicatorShown = FALSE;
  double m_dIndicatorGrid[5] = {};
  double m_dIndicatorMax = 0;
  double m_dIndicatorMin = 0;
  std::unique_ptr<CTickIndicatorCalc> m_pIndicatorCalc;  // null when none
  int m_nIndicatorLabelWidth = 0;
  // Texts handed to the tooltip control.
  win::CTipTextBuffer m_tipText;  // what the line tip reads
  // The drawing tools' y-value popups.
  CToolYValueWnd m_yValueWnd[2];
  ToolAnchor m_cursorAnchor;
  // The user's trade query records of query kind 0 and 1; owned, released one by one.
  std::vector<CTradeQueryRecord*> m_tradeRecords0;
  std::vector<CTradeQueryRecord*> m_tradeRecords1;
  // The trade records grouped by minute and price (pointers into the two arrays).
  std::unordered_map<std::string, std::vector<CTradeQueryRecord*>> m_tradeMarks;
  std::vector<std::string> m_alertPrices;
  CRect m_rcDiffMark;
  CdpLevel m_cdpLevels[4];
  int m_nHoverCdp = -1;
  // Sums of the average line computed from minute records.
  int m_nAvgIndex = 0;
  int64_t m_llAvgAmount = 0;
  int64_t m_llAvgVolume = 0;
  int64_t m_llAvgPrevCumVolume = 0;
  int m_nMinPos = INT_MIN;
  int m_nMinPrice = INT_MAX;
  int m_nDrawnMinPrice = INT_MAX;
  int m_nMaxPos = INT_MIN;
  int m_nMaxPrice = INT_MIN;
  int m_nDrawnMaxPrice = INT_MIN;
  int m_nPriceDiffRef = 0;
  CRect m_rcMaxLabel;
  CRect m_rcMinLabel;
  CRect m_rcDrawnMaxLabel;
  CRect m_rcDrawnMinLabel;
  int m_nMaxVolX = 0;
  int m_nMaxVolY = 0;
  int m_nMaxVol = 0;
  int m_nPrevMaxVol = 0;
  CRect m_rcVolMark;
  CRect m_rcDrawnVolMark;
  BOOL m_bMaxVolChanged = FALSE;
  // Tick indexes that no series shows.
  std::set<int> m_excludedTicks;
  // The set the event items gave at the last reload, to tell when a correction came in later.
  std::set<int> m_loadedExcludedTicks;
  int m_nTickListKind = 1;
  int m_nMinuteListKind = 50;
  // Points of the locally computed average line.
  std::vector<std::pair<int, int>> m_avgPoints;
  // Quote fields 5 and 12 as last seen.
  int m_nLastStatus = -1;
  int m_nLastStatusExtra = -1;
  // One repaint anchor per painted series.
  TickChartDrawCache m_drawCache;
  // The seconds series and its worker are declared in the seconds section.

  // The sections below belong to the files named in their titles; each adds its own access
  // specifier, and every section ends with one so the next starts from a known state.

 public:
  // ---- time axis, layout and price scale (TickChartAxis.cpp) ----
  // The rules themselves live in TickChartAxis.h; these members feed them the window's state.
  // Data reads go through the data-access operations, so a derived window's data counts.

  // Time axis over the sessions (all charts but the tick-by-tick one).
  int XOfTime(const RECT& area, int nTime, BOOL bClipAfterSingleSession);
  int TimeOfX(double x, const RECT& area);
  int SessionOfTime(int nTime);
  BOOL FindMinuteRecord(int* pTime, int* pIndex);
  // Slot axis of the tick-by-tick chart: one slot of m_nSlotWidth pixels per tick.
  int XOfSlot(const RECT& area, int nSlot) const;
  int XOfVisibleTick(const RECT& area, int nTick) const;
  int XOfSlotTime(const RECT& area, int nTime) const;
  int SlotAtX(const RECT& area, int x) const;
  int VisibleTickAtX(const RECT& area, int x, int nTickCount) const;
  int NearestSlotAtX(const RECT& area, int x) const;
  int NearestVisibleTickAtX(const RECT& area, int x, int nTickCount) const;
  // nWidth 0: the client width.
  BOOL SetSlotWidth(int nWidth);
  BOOL ScrollToNewest(CStockKey* pKey, BOOL* pChanged);
  BOOL KeepNewestVisible(CStockKey* pKey);
  BOOL VisibleTickRange(CStockKey* pKey, int nTickCount, int* pFirst, int* pLast);
  int LastTickNotAfter(CStockKey* pKey, int nFrom, int nTo, int nTime);
  BOOL SlotTickRange(CStockKey* pKey, const RECT& area, int x, int nTickCount, int* pLowTick,
                     int* pHighTick, int* pLastTick, int* pSlotIndex);
  // Tick lookups by position or time (both axes).
  virtual BOOL NarrowTickRange(CStockKey* pKey, int nTime, int* pLo, int* pHi);
  virtual BOOL TickAtOrAfterX(CStockKey* pKey, const RECT& area, int x, int* pIndex);
  virtual BOOL NearestTickAtX(CStockKey* pKey, const RECT& area, int x, int* pIndex);
  BOOL TickOfTime(CStockKey* pKey, const RECT& area, int x, int nTime, int* pIndex);
  // Over a record series of the indicator calculator; FALSE while there is none.
  BOOL CalcRecordAtX(const TickSeries* pSeries, const RECT& area, int x, int* pIndex);
  BOOL CalcLongRecordAtX(const TickSeries* pSeries, const RECT& area, int x, int* pIndex);
  BOOL CalcVisibleRange(CDC* pDC, const TickSeries* pSeries, int* pFirst, int* pLast);
  BOOL CalcLongVisibleRange(CDC* pDC, const TickSeries* pSeries, int* pFirst, int* pLast);

  // Chart area layout.
  BOOL CalcLayout(CDC* pDC, const RECT& client, TickLayout* pOut);
  virtual BOOL LayoutAreas(CDC* pDC, const RECT& rect, TickLayout* pOut);
  virtual BOOL GetChartRect(CDC* pDC, RECT* pOut);
  virtual BOOL GetPriceAreaRect(CDC* pDC, RECT* pOut);
  virtual BOOL GetVolumeAreaRect(CDC* pDC, RECT* pOut);
  virtual BOOL GetIndicatorAreaRect(CDC* pDC, RECT* pOut);
  virtual BOOL MeasureLabel(CDC* pDC, const RECT& area, const std::string& text, RECT* pOut);
  virtual BOOL GetChartAndTimeRect(CDC* pDC, RECT* pChart, RECT* pTime);
  void InsetDataAreas(RECT* pA, RECT* pB, RECT* pC, RECT* pD);
  BOOL GetChartFont(CFontRef** ppOut, BOOL bTextFace);

  // Scale kinds, reference price and price texts (TickChartScale.cpp).
  virtual BOOL GetScaleKind(CStockKey* pKey, int* pScaleKind, int* pSubKind);
  int GetSubKindBySymbol(CStockKey* pKey);
  // INT_MIN and *pFound FALSE when there is none.
  virtual int GetRefPrice(CStockKey* pKey, BOOL* pFound);
  static BOOL AllowsNegativePrices(CStockKey* pKey);
  BOOL GetRefPosition(CStockKey* pKey, int* pPosition, int* pScaleKind);
  BOOL GetPricePaintFrame(CStockKey* pKey, const RECT& area, RECT* pUpper, RECT* pLower, int* pTop,
                          int* pBottom, int* pRefPrice, BOOL* pSingle);
  // The symbol type; *pCategory 1 for types 2 to 4 and 15, 2 for 17, else 0.
  int GetSymbolCategory(CStockKey* pKey, int* pCategory);
  BOOL IsIndexLike(CStockKey* pKey);
  std::string FormatScaledValue(CStockKey* pKey, int nValue, BOOL bOneMore);
  std::string FormatSpreadValue(CStockKey* pKey, double dValue);
  virtual std::string FormatScalePrice(CStockKey* pKey, double dPrice);
  int GetRefPriceText(CStockKey* pKey, std::string* pOut);
  static double Log10(double x) { return TickLog10(x); }
  static double Pow10(double x) { return TickPow10(x); }
  // Setting tests.
  BOOL IsPercentLabels(BOOL* pOut);
  BOOL IsDirectionColours();
  BOOL IsLimitScaleSetting(BOOL* pOut);
  BOOL IsBenchmarkShown();
  int GetBenchIndex();
  BOOL HasVolume() const { return m_nVolumeMode != 0; }
  BOOL IsVolumeSeparate() const { return m_nVolumeMode == 1; }
  BOOL IsVolumeOverlay() const { return m_nVolumeMode == 2; }
  BOOL IsLinearVolumeScale(BOOL* pOut);
  static BOOL IsRefOutside(int nPosition) { return nPosition == 3; }
  static BOOL IsPercentKind(int nScaleKind) { return nScaleKind == 4; }
  BOOL IsPercentScale(CStockKey* pKey);

  // Price range and the refresh of every scale.
  virtual BOOL RecalcScales(CDC* pDC, CStockKey* pKey, BOOL bUseSetting, int nUnused);
  BOOL RecalcScalesNoScroll(CDC* pDC, CStockKey* pKey);
  BOOL RecalcGridsOnly(CDC* pDC, CStockKey* pKey);
  virtual BOOL CalcPriceRange(BOOL* pChanged);
  virtual BOOL CalcRangeByKind(CStockKey* pKey, int nSubKind);
  virtual void WidenRange(CStockKey* pKey, int* pMax, int* pMin);
  virtual BOOL DataRange(CStockKey* pKey, int* pMax, int* pMin);
  virtual BOOL DataMaxMin(CStockKey* pKey, int nFrom, int nTo, int* pMax, int* pMin);
  BOOL LoadCdpLevels(CStockKey* pKey);

  // Price grid, labels and price-to-row mapping.
  static int YOfPrice(int nPrice, const RECT& upper, const RECT& lower, int nSplit, int nMax,
                      int nMin, BOOL bSingle) {
    return TickYOfPrice(nPrice, upper, lower, nSplit, nMax, nMin, bSingle);
  }
  static double YOfPriceD(double dPrice, const RECT& upper, const RECT& lower, double dSplit,
                          double dMax, double dMin, BOOL bSingle) {
    return TickYOfPriceD(dPrice, upper, lower, dSplit, dMax, dMin, bSingle);
  }
  static double PriceOfY(double y, const RECT& upper, const RECT& lower, double dSplit, double dMax,
                         double dMin, BOOL bSingle) {
    return TickPriceOfY(y, upper, lower, dSplit, dMax, dMin, bSingle);
  }
  virtual BOOL SplitAreas(const RECT& area, RECT* pUpper, RECT* pLower, int nSplitY);
  BOOL SplitRow(CStockKey* pKey, int nCenter, const RECT& area, RECT* pUpper, RECT* pLower,
                int* pSplitY);
  virtual BOOL CalcPriceGrid(CDC* pDC);
  BOOL CalcPriceLabelWidth(CDC* pDC);
  static BOOL LineCapacity(const RECT& area, int nLineHeight, int* pCount) {
    return TickLineCapacity(area, nLineHeight, pCount);
  }
  static BOOL LineCapacityPositive(const RECT& area, int nLineHeight, int* pCount) {
    return TickLineCapacityPositive(area, nLineHeight, pCount);
  }
  BOOL UniformTickGrid(CStockKey* pKey, const RECT& area, int nLineHeight, int* pStep, int* pCount);
  BOOL GetLineHeight(CDC* pDC, int* pHeight);
  BOOL NoPriceGrid(CDC* pDC, CStockKey* pKey, int n) { return FALSE; }
  BOOL NoPriceGridAlt(CDC* pDC, CStockKey* pKey, int n) { return FALSE; }

 private:
  friend class CTickChartKeySource;
  // The rules' view of the window's sessions, slots and minute list.
  TickSessions AxisSessions() const {
    return TickSessions{m_sessionStarts, m_sessionEnds, m_nSessionCount};
  }
  TickSlots AxisSlots() const {
    return TickSlots{m_nFirstVisibleTick, m_nSlotWidth, &m_visibleTickTimes};
  }

 public:
  // ---- end of time axis, layout and price scale ----

 public:
  // ---- average line and time labels (TickChartAverage.cpp) ----
  // The time labels live in TickChartTimeLabels.cpp.

  // The average step of the price area: the engine's average minutes (list 55) when the symbol
  // has them, else the points computed here from the minute records.
  void DrawMinuteAvg(CDC* pDC, CStockKey* pKey, const CRect& rcArea, const CRect& rcLower,
                     int nRefPrice, BOOL bLinear);
  // Field 77 of list 55; nCount is that list's record count.
  void DoDrawMinuteAVGData(CDC* pDC, CStockKey* pKey, CRect rcArea, CRect rcLower, int nRefPrice,
                           int nCount, BOOL bLinear);
  // The points of m_avgPoints; nCount is their number.
  void DoDrawMinuteAVGDataOld(CDC* pDC, CStockKey* pKey, CRect rcArea, CRect rcLower, int nRefPrice,
                              int nCount, BOOL bLinear);
  // The point of the minute of nTime (scanned from the end when nHint is at least the number of
  // points, else from the start).
  BOOL FindAvgPoint(CStockKey* pKey, int nTime, int* pIndex, int nHint);
  // The record of list 55 (list 60) stamped with the minute of *pTime; *pTime is rounded down
  // to its minute.
  BOOL FindAvgMinute(CStockKey* pKey, int* pTime, int* pIndex);
  BOOL FindOddLotMinute(CStockKey* pKey, int* pTime, int* pIndex);

  // One label of the time axis by time of day.
  struct TimeLabel {
    int nHour = 0;
    int nMinute = 0;
    std::string text;
  };
  // The labels of a session table in trading order (the last end less the tail minutes);
  // *pJoined: the label where a session's end meets the next one's start, -1 when none.
  static std::vector<TimeLabel> BuildSessionTimeLabels(const std::vector<UINT>& starts,
                                                       const std::vector<UINT>& ends, int nCount,
                                                       int nTailMinutes, int* pJoined);
  // Below the chart: labels, their tick marks and a vertical grid line through the chart, by
  // tick in tick mode, else by the sessions' hours.
  virtual void DrawTimeLabels(CDC* pDC, const CRect& rcTime, const CRect& rcChart);
  void DrawTickTimeLabels(CStockKey* pKey, CDC* pDC, const CRect& rcTime, const CRect& rcChart);
  void DrawSessionTimeLabels(CStockKey* pKey, CDC* pDC, const CRect& rcTime, const CRect& rcChart);

 protected:
  // A label's short mark under the chart at x, half the label height long.
  void DrawTimeTickMark(CDC* pDC, int x, const CRect& rcChart, int nTextHeight);

 public:
  // ---- end of average line and time labels ----

  // (Keep these separating lines: they let the sections grow apart without touching.)
  // -------------------------------------------------------------------------------------------
  // -------------------------------------------------------------------------------------------

 public:
  // ---- seconds series and bucketing worker (TickChartSeconds.cpp) ----
  // The record a bucketing worker runs on. The window and the worker thread share it, so the
  // worker never touches the window and a stopped job lives on until its thread has left.
  struct BucketJob;
  // The window's share of the running job: letting go of it, also by the window's end, tells
  // the worker to stop.
  class CBucketJobHolder {
   public:
    CBucketJobHolder() = default;
    ~CBucketJobHolder() { Stop(); }
    CBucketJobHolder(const CBucketJobHolder&) = delete;
    CBucketJobHolder& operator=(const CBucketJobHolder&) = delete;
    explicit operator bool() const { return m_job != nullptr; }
    BucketJob* operator->() const { return m_job.get(); }
    void Set(std::shared_ptr<BucketJob> job) {
      Stop();
      m_job = std::move(job);
    }
    // Lets go of a finished job without stopping anything.
    std::shared_ptr<BucketJob> Take() { return std::move(m_job); }
    void Stop();

   private:
    std::shared_ptr<BucketJob> m_job;
  };

  // The trading sessions of the key (the pane's when null) from its session numbers, with the
  // tail minutes after the day's last session; settings null: the pane's. FALSE without a key.
  virtual BOOL BuildSessions(CStockKey* pKey, CTickModeData* pSettings);
  // Minutes of empty axis after the last session.
  virtual int GetTailMinutes(CStockKey* pKey, CTickModeData* pSettings);
  // TRUE when the session table differs from the saved copies.
  BOOL SessionsChanged(const std::vector<UINT>& savedStarts,
                       const std::vector<UINT>& savedEnds) const;

  // Chooses the bucket length, sizes both series empty, stops a running job.
  void InitChartDrawSecs();
  // Buckets trade ticks nStart .. nCount - 1 into the displayed series: 0 nothing done, 1 a
  // bucket changed visibly, 2 no visible change. A rebuild from 0 over more than 3000 ticks goes
  // to the worker and buckets only the newest tick here.
  int BucketTicks(int nStart, int nCount);
  // The full rebuild: InitChartDrawSecs, then every trade tick when the seconds chart is on.
  void RebuildSecondsSeries();
  // A trade notice: buckets the ticks from SecondsResumeTick on.
  int ExtendSecondsSeries();
  // Where a trade notice resumes: one past the last tick of the last used bucket, 0 when none
  // (so the first notice after a reload rebuilds from tick 0).
  int SecondsResumeTick() const;
  // Starts the worker over the day's trade ticks; while a job runs only counts the request.
  void StartBucketJob();
  // Tells a running worker to stop and lets go of its job; its result is never merged.
  void StopBucketJob();
  // The worker's loop over the job's own copies; posts QOM_TICK_BUCKET_DONE when it finished.
  static UINT DoThreadProc(BucketJob* pJob);
  static UINT BucketThreadEntry(LPVOID pParam);
  // QOM_TICK_BUCKET_DONE: merges the finished job's series and re-buckets the newer ticks.
  LRESULT OnBucketJobDone(WPARAM wParam, LPARAM lParam);
  BOOL IsSecondsChart() const;
  int GetMergeSeconds() const { return m_nMergeSeconds; }
  int GetSecondsBarsUsed() const { return m_nSecondsBarsUsed; }
  const std::vector<SecondsBar>& GetSecondsBars() const { return m_secondsBars; }
  BOOL IsBucketJobRunning() const { return m_pBucketJob ? TRUE : FALSE; }
  // Bucketing workers of every chart window that have not returned yet.
  static int GetLiveBucketWorkers();

 protected:
  // Buckets nStart .. nCount - 1 through the data-access operations (no worker).
  int BucketTickRangeUI(int nStart, int nCount);

  std::vector<SecondsBar> m_secondsBars;  // the displayed series, one bucket each
  std::vector<SecondsBar> m_workerBars;   // the last finished job's series
  int m_nMergeSeconds = 5;                // 5, 10, 15, 20, 30 or 60 (minute chart)
  int m_nSecondsBarsUsed = 0;             // 1 + the highest filled bucket
  int m_nWorkerBarsUsed = 0;
  int m_nWorkerFirstBar = -1;
  int m_nPendingJobRequests = 0;    // starts asked for while a job ran
  CBucketJobHolder m_pBucketJob;    // the job in progress; it holds the stop flag
  std::string m_strLoggedDrawSecs;  // the symbol, screen width and bucket length last logged

 public:
  // ---- end of seconds series and bucketing worker ----

 public:
  // ---- volume bars and volume scale (TickChartVolume.cpp) ----
  // The rules live in TickChartVolume.h; these members feed them the window's state.

  // Volume-to-row mapping over an area (linear, or over the decades up to nTop) and back.
  static int YOfVolume(int nVolume, const RECT& area, BOOL bLinear, int nTop);
  static double VolumeOfY(double y, const RECT& area, BOOL bLinear, int nTop);
  // The grid step of a linear scale; the decades of a logarithmic one (*pValue becomes 10^d).
  static int NiceVolumeStep(int* pValue, int* pStep);
  int LogDecades(int* pValue);
  // The top value a paint maps volumes over and its step or decades; FALSE without a line
  // height where the scale needs one.
  BOOL VolumeScaleTop(CDC* pDC, const RECT& area, BOOL bLinear, int* pTop, int* pAux);
  // The difference bars: their band around the reference line (or the volume area's top), the
  // price differences of type-6 symbols (list 55) and the odd-lot differences (list 62).
  void LayoutPriceDiff(const CRect& chartRect, const CRect& volumeArea, const CRect& priceArea);
  void DrawPriceDiff(CStockKey* pKey, CDC* pDC, const CRect& rcMark);
  virtual void DrawOddPriceDiff(CStockKey* pKey, CDC* pDC, const CRect& rcMark);
  // Whether the symbol has any odd-lot trading period.
  static BOOL HasOddLotSessions(CStockKey* pKey);
  // The volume scale's labels and grid lines: left of an own volume area, right of an overlay.
  void DrawVolumeLabelsLinear(CDC* pDC, const CRect& rcVolume, const CRect& rcLeft,
                              const CRect& rcRight);
  void DrawVolumeLabelsLog(CDC* pDC, const CRect& rcVolume, const CRect& rcLeft,
                           const CRect& rcRight);
  // The indicator sub-chart's labels; they need the indicator's calculator.
  void DrawIndicatorLabels(CDC* pDC, const CRect& rcLabels, const CRect& rcIndicator);
  const int* GetVolumeGrid() const { return m_nVolumeGrid; }
  int GetVolumeMax() const { return m_nVolumeMax; }

 protected:
  // A minute's volume: field 515, or 51 when the minute has no 515.
  int MinuteVolume(CStockKey* pKey, int nIndex);
  BOOL GetVolumeScaleInput(CDC* pDC, BOOL bLinear, struct TickVolumeScaleInput* pOut);
  // The "VolumeScale" kind and the top value of the paint.
  BOOL PaintVolumeScale(CDC* pDC, const RECT& area, BOOL* pLinear, int* pTop);
  // A volume as its label shows it; *pShown the number the text stands for.
  std::string FormatVolumeLabel(CStockKey* pKey, int nValue, double* pShown);
  void DrawVolumeLabels(CDC* pDC, const CRect& rcVolume, const CRect& rcLeft, const CRect& rcRight,
                        BOOL bLinear);
  void DrawDiffBars(CDC* pDC, CStockKey* pKey, const CRect& rcMark, int nListKind,
                    const std::function<BOOL(int, double*)>& valueAt);

 public:
  // ---- end of volume bars and volume scale ----

  // (Keep these separating lines too.)
  // ===========================================================================================
  // ===========================================================================================

 public:
  // ---- benchmarks, overlays and marks (TickChartBench.cpp, TickChartOverlays.cpp,
  // TickChartMarks.cpp; the rules in TickChartOverlay.h) ----

  // Benchmarks: one key per checked symbol of the benchmark list in use.
  virtual BOOL LoadBenchmarks();
  BOOL AddBenchKey(const std::string& symbolId);
  BOOL ReplaceBenchKey(CStockKey* pKey);
  int FindBenchKey(CStockKey* pKey);
  void DeleteBenchKeys();
  // The keys of the list in use (empty for another index).
  const std::vector<std::unique_ptr<CStockKey>>& GetBenchKeys();
  double BenchPriceToMain(CStockKey* pBenchKey, int nPrice, int nBenchRef, CStockKey* pMainKey,
                          int nMainRef);
  int OnBenchNotice(CStockKey* pBenchKey, int nType, const void* pRecord, RECT* pInvalid,
                    BOOL bConcerned);
  BOOL IsNoticeForBench(CStockKey* pBenchKey, int nType, const void* pRecord);
  // After the pane's benchmark dialog (7511).
  void OnBenchmarkSettingChanged();
  // The sessions of a benchmark widen the chart's (benchmark list 1).
  void MergeBenchSessions(CStockKey* pKey, CStockKey* pBenchKey);
  // Widens the chart's sessions to cover the periods (the key's HHMMSS pairs), on the key's
  // trading date; nothing when the chart's own sessions do not convert.
  void WidenSessionsBy(CStockKey* pKey, const std::vector<std::pair<int32_t, int32_t>>& periods);
  void DrawBenchMark(CDC* pDC, CStockKey* pBenchKey, const CRect& rcArea, const CRect& rcLower,
                     int nRefPrice, BOOL bLinear, int nNumber);
  void DrawTickBenchMark(CDC* pDC, CStockKey* pBenchKey, const CRect& rcArea, const CRect& rcLower,
                         int nRefPrice, BOOL bLinear, int nNumber);
  // The benchmark step of the price area.
  void DrawBenchmarks(CDC* pDC, CStockKey* pKey, const CRect& rcArea, const CRect& rcLower,
                      int nRefPrice, BOOL bLinear);

  // Overlays of the price area.
  virtual void DrawMaxMin(CDC* pDC, CStockKey* pKey, CColorScheme* pColors, const CRect& rcPrice);
  virtual BOOL CalcMaxMinRects(CDC* pDC, CStockKey* pKey, CTickModeData* pMode, CFontRef* pFont,
                               const CRect& rcPrice, BOOL bIsMax, RECT* pOut, std::string* pText);
  void DrawCdpLevels(CDC* pDC, CStockKey* pKey, const CRect& rcPrice, const CRect& rcStrip);
  void DrawCdpMarks(CDC* pDC, const int (&levelY)[4], const CRect& rcStrip);
  // A horizontal line across the price area at a price of the painted range (the overlays'
  // levels); its row, INT_MIN when the price is not on the painted scale. The tag unless bNoTag.
  int DrawHorizontalPriceLine(CDC* pDC, const CRect& priceArea, int nPrice, COLORREF crColor,
                              BOOL bNoTag, const std::string& label);
  void DrawPriceTag(CDC* pDC, CStockKey* pKey, const CRect& rcArea, int y, int nPrice,
                    COLORREF colour, const std::string& label);
  void DrawAlertLines(CDC* pDC, const CRect& rcPrice);
  void DrawOrderMarks(CDC* pDC, const CRect& rcChart, const CRect& rcPrice);
  void DrawOrderMarkList(CDC* pDC, const CRect& rcChart, const CRect& rcPrice,
                         const std::vector<CTradeQueryRecord*>& records, int nSide,
                         BOOL bBothSides);

  // Trade marks: the user's records and where their labels go.
  void RegisterTradeNotices();
  void UnregisterTradeNotices();
  void LoadTradeMarks();
  void ClearTradeRecords();
  BOOL FormatDealValue(CStockKey* pKey, int* pPrice, int nPriceType, int nOrderKind,
                       std::string* pOut);
  std::string TradeMarkLabel(char cSide, int nOrderType);
  void TradeMarkColour(COLORREF* pOut, char cSide, int nOrderType);
  BOOL TradeMarkPoint(const CRect& rcArea, int* pPoint, int nPrice, int nSeconds);
  BOOL PlaceTradeMarks(CDC* pDC, const CRect& rcArea, const std::vector<CTradeQueryRecord*>& deals,
                       std::vector<CRect>* pRects, BOOL bAbove, BOOL bToLeft);
  const std::unordered_map<std::string, std::vector<CTradeQueryRecord*>>& GetTradeMarks() const {
    return m_tradeMarks;
  }
  // Alert prices, excluded ticks and the CDP balloon.
  void LoadAlertPrices();
  const std::vector<std::string>& GetAlertPrices() const { return m_alertPrices; }
  virtual void LoadExcludedTicks(int nUnused);
  virtual BOOL IsExcludedTick(int nTick);
  int HitTestCdpLabel(int x, int y);
  void OnCdpHover(int x, int y);
  void RemoveCdpBalloon();
  CBalloonHelp* GetCdpBalloon() const { return m_pCdpBalloon.get(); }
  const CdpLevel& GetCdpLevel(int i) const { return m_cdpLevels[i]; }

  // Session adjustments: the odd-lot periods, the stretch of indicator 64.
  virtual void AddOddLotSessions();
  void ClampSessionsToIndicator();

 protected:
  // The balloon over a CDP label; null when none.
  std::unique_ptr<CBalloonHelp> m_pCdpBalloon;

 public:
  // ---- end of benchmarks, overlays and marks ----

 public:
  // ---- painting and price lines (TickChartPaint.cpp) ----
  // The whole chart into the pane's buffer, clipped to the invalid region.
  void OnDraw(CDC* pDC) override;
  // The series of the price area: average, benchmarks, odd-lot line, then the price line.
  void DrawPriceArea(CDC* pDC, const CRect& rcPrice);
  virtual void DrawFrames(CDC* pDC, const CRect& rcChart, const CRect& rcPrice,
                          const CRect& rcVolume, const CRect& rcIndicator);
  // The price lines (TickChartPriceLines.cpp). rcArea and rcLower are the paint frame's upper
  // and lower areas (rcLower empty on a single scale).
  virtual void DrawMinPrice(CDC* pDC, CStockKey* pKey, const CRect& rcArea, const CRect& rcLower,
                            int nRefPrice, int nCount, BOOL bLinear);
  void DrawSecsPrice(CDC* pDC, CStockKey* pKey, const CRect& rcArea, const CRect& rcLower,
                     int nRefPrice, int nCount, BOOL bLinear);
  void DoDrawOddPriceData(CDC* pDC, CStockKey* pKey, const CRect& rcArea, const CRect& rcLower,
                          int nRefPrice, int nCount, BOOL bLinear);
  void DrawTickPrice(CDC* pDC, CStockKey* pKey, const CRect& rcArea, const CRect& rcLower,
                     int nRefPrice, int nEnd, BOOL bLinear);
  // The first record a series draws from on this paint (the clip box against its anchor).
  // timeOf gives a record's time of day.
  int FindSeriesStart(CDC* pDC, const SeriesAnchor& anchor, const CRect& rcArea, int nMargin,
                      tickpaint::StartRule rule, const std::function<int(int)>& timeOf);
  // The chart's steps over a layout, from the chart fill to the day's high and low; the trade
  // marks and alert lines only on screen (bScreen), not when rendering into a given DC.
  void PaintChartLayers(CDC* pDC, CStockKey* pKey, const TickLayout& layout, BOOL bScreen);
  // The price scale: the reference line, the horizontal grid and the price labels; linear when
  // the reference price lies outside the range, else split at the reference price.
  virtual void DrawPriceGridLinear(CDC* pDC, CStockKey* pKey, const CRect& rcLabels,
                                   const CRect& rcPrice, int nScaleKind);
  virtual void DrawPriceGrid(CDC* pDC, CStockKey* pKey, const CRect& rcLabels, const CRect& rcPrice,
                             int nScaleKind);
  virtual void DrawPriceLabel(CDC* pDC, CStockKey* pKey, CFontRef* pFont, int nPrice,
                              const CRect& rcLabels, int y, BOOL bPercent);
  void DrawRefLine(CDC* pDC, const CRect& rcPrice, int y);

 protected:
  // The price-to-pixel frame of the paint in progress.
  struct PricePaintFrame {
    CRect rcUpper;
    CRect rcLower;
    int nTop = 0;
    int nBottom = 0;
    int nRefPrice = INT_MIN;
    BOOL bSingle = TRUE;
  };
  PricePaintFrame m_paintFrame;
  // The price area and range the price scale maps over (the exact range of the percentage
  // scale, kind 4).
  BOOL GetPriceScaleFrame(CStockKey* pKey, const CRect& rcPrice, CRect* pArea, int* pMax, int* pMin,
                          int nScaleKind);
  // The tick page's "LineWidth" (2 without settings).
  int LineWidthSetting() const;
  enum class PriceSeries { kMinute, kSeconds, kOddLot };
  // The minute, seconds and odd-lot lines: pens, lead-in, start index and the strokes.
  void DrawPriceSeries(CDC* pDC, CStockKey* pKey, PriceSeries series, CRect rcArea, CRect rcLower,
                       int nRefPrice, int nCount, BOOL bLinear);
  // The price line's y over the paint frame.
  int PaintYOfPrice(int nPrice) const;
  // Writes a series' clip timing line ("LogPerformance" on): always after a full repaint.
  void LogSeriesTiming(const char* pszStep, CDC* pDC, int nStart, int nCount, LONGLONG llStart);
  // Writes a step's timing line ("LogPerformance" on) when it took more than 10 ms.
  void LogStepTiming(const char* pszFormat, LONGLONG llStart, const char* pszExtra = nullptr);

 public:
  // ---- end of painting and price lines ----

  // (Keep these separating lines too.)
  // ###########################################################################################
  // ###########################################################################################

 public:
  // ---- tools, cursor texts, hit tests and repaint regions (TickChartTools.cpp,
  // TickChartCursorTexts.cpp, TickChartHitTest.cpp, TickChartRepaint.cpp) ----
  // The tools' areas: 0 the price area (key "1"), 1 the volume area ("2"), 2 the indicator area
  // ("3"); every area answers the whole chart rectangle. Anchors: nBar the slot (tick mode) or
  // the record, nTime the record index, nOpen .. nClose the anchor's price or its row.
  BOOL GetAreaRect(RECT* pRect, int nArea) override;
  int GetAreaCount() const override;
  BOOL GetAreaKey(int nArea, std::string* pKey) const override;
  int FindAreaByKey(const char* pKey, bool bFlag) const override;
  int GetDefaultArea() const override { return 0; }
  // bNearest: a point beside the chart takes the area of its row.
  int HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bNearest) override;
  BOOL GetAreaInfo(int nArea, AreaInfo* pInfo) override;
  BOOL PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) override;
  // *pInside: the bar was found and the value lies in the area.
  BOOL AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                     int* pInside) override;
  BOOL AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) override;
  // nIndex: the record index the tool stored; FALSE for another day.
  BOOL FindAnchor(int nArea, int nFreq, int nDate, int nIndex, double dValue, ToolAnchor* pAnchor,
                  int* pInside) override;
  // dx bars, dy pixels (volume, indicator) or price steps (price area).
  BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                  int* pNewArea, bool* pPastTop, bool* pPastBottom) override;
  BOOL IsAnchorVisible(const ToolAnchor* pAnchor, int nFreq, int nArea) override;
  // Keeps the cursor on the newest bar while the anchor sits there.
  void ScrollToAnchor(int nArea, int nFlag, int nDate, int nIndex, double dValue) override;
  BOOL IsCursorSyncPane() const override { return TRUE; }
  void OnSelect(BOOL bSelect) override;
  // The inspector's tick to the pane's other children (the inspector current).
  void PassInspectorTick();

  // The x range of the first and last bars of an area (out's left and right); an all-zero rect
  // when there is nothing to show, the area unchanged for an unknown area.
  virtual RECT* GetVisibleBarRange(RECT* pOut, const RECT& area, int nArea, int* pFirst,
                                   int* pLast);
  // The anchor names the newest record of its area's series today.
  virtual BOOL IsLastBarAnchor(int nArea, int nDate, int nIndex);
  // The indicator runs by tick: "Chart" 3, or "Chart" 1 in tick mode.
  BOOL IsTickAxis() const;
  BOOL HasAvgTickList();
  int NextArea(int nArea, BOOL bUp) const;
  // The price steps of an arrow key in the price area.
  double StepPrice(double dValue, int nSteps, int* pNewArea, bool* pPastBottom, bool* pPastTop);
  // An anchor's value moved dy by an arrow key: price steps in the price area, pixels within the
  // other areas' rect rc, passing to the next area past an edge (the volume area's bottom only).
  double StepAnchorValue(int nArea, const RECT& rc, double dValue, int dy, int* pNewArea,
                         bool* pPastTop, bool* pPastBottom);
  // Whether the price lies within the price range; with bSetY, its row (the area's bottom when
  // it lies outside).
  BOOL PriceToAreaY(double dPrice, POINT* pOut, BOOL bSetY, const RECT& priceArea);
  // The symbol's trading date (quote field 3) as yyyymmdd; 0 when none.
  int GetTradingDate(CStockKey* pKey);

  // ---- Cursor texts (TickChartCursorTexts.cpp); rows: caption, value, colour slot, spare ----
  static constexpr int kCursorRowCapacity = 172;
  int GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) override;
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  // The two value popups: the time under the cursor and the value at its row.
  void ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                      bool bShow) override;
  // The symbol's rows at a tick (-1: none) from row 0; the count.
  virtual int GetInspectorRows(int nTick, CStockKey* pKey, std::string (*pRows)[4], BOOL bValueRow,
                               double dValue, BOOL bPriceArea, const RECT& volumeArea);
  // Three rows per benchmark symbol from nStart; the new count.
  virtual int GetBenchInspectorRows(int nStart, CStockKey* pKey, int nTime,
                                    std::string (*pRows)[4]);
  // The indicator's rows at a point of its short (tick axis) or long series.
  int GetIndicatorInspectorRows(int nStart, int nPoint, CStockKey* pKey, std::string (*pRows)[4],
                                BOOL bValueRow, double dValue, const RECT& indicatorArea);
  virtual BOOL GetYValueText(int nArea, CStockKey* pKey, double dValue, int nIndex,
                             std::string* pValueText, std::string* pTimeText, BOOL bWithUnit);
  // The colour slots of the value rules: above the reference 28, below 29, else 27.
  static int ColorByReference(int nReference, int nValue);
  static int ColorBySign(int nValue);
  int ColorByTickDirection(CStockKey* pKey, int nTick);
  // The line captions of an indicator id (0: none); types 6 and 9 have their own set.
  static void GetIndicatorCaptions(int nId, int nSymbolType, UINT pCaptions[3]);

  // ---- Hit tests and line tooltips (TickChartHitTest.cpp) ----
  // 0 none, 2 price area, 3 volume area, 5 both (overlaid volume), 4 indicator area.
  virtual int HitTestRegion(int x, int y);
  // One base-4 digit per line under the rectangle: 0 the symbol, k + 1 benchmark k.
  virtual int HitTestLines(const RECT& chart, const RECT& hit, POINT point);
  virtual BOOL HitTestMinuteLine(CStockKey* pKey, const RECT& area, const RECT& hit, int x,
                                 int* pHit);
  BOOL HitTestTickLine(CStockKey* pKey, const RECT& area, const RECT& hit, int x, int* pHit);
  // A benchmark's lines, its prices brought onto the chart's scale.
  BOOL HitTestBenchMinuteLine(CStockKey* pBenchKey, const RECT& area, const RECT& hit, int x,
                              int* pHit);
  BOOL HitTestBenchTickLine(CStockKey* pBenchKey, const RECT& area, const RECT& hit, int x,
                            int* pHit);
  // The chart's price frame and the benchmark's reference price both benchmark hit tests scale
  // by; FALSE when either is missing.
  struct BenchHitFrame {
    CStockKey* key = nullptr;  // the chart's symbol
    int benchRef = 0;
    PricePaintFrame frame;
  };
  BOOL GetBenchHitFrame(CStockKey* pBenchKey, const RECT& area, BenchHitFrame* pOut);
  // The minute line of a key over the chart's price frame; pToMain brings its prices onto the
  // chart's scale (a benchmark), bHitWithoutLeadIn when a line without a lead-in counts as hit.
  BOOL HtMinuteSeries(CStockKey* pKey, const PricePaintFrame& frame, const RECT& area,
                      const RECT& hit, int x, const std::function<int(int)>* pToMain,
                      BOOL bHitWithoutLeadIn, int* pHit);
  static BOOL SegmentCrossesRect(int x0, int y0, int x1, int y1, const RECT& rect);
  // The tooltip's tool: an id that changes every three pixels and with the lines under the mouse.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The names of the lines of a tool id's mask, one a line.
  std::string LineTipText(UINT_PTR nToolId);

  // ---- Repaint strips after new data (TickChartRepaint.cpp) ----
  // Each sets its series' anchor in m_drawCache; FALSE leaves out the strip.
  BOOL CalcPriceUpdateRect(RECT* pOut);
  BOOL CalcMinuteUpdateRect(RECT* pOut);
  BOOL CalcSecondsUpdateRect(RECT* pOut);
  BOOL CalcAverageUpdateRect(RECT* pOut);
  BOOL CalcBenchUpdateRect(CStockKey* pBenchKey, RECT* pOut);
  BOOL CalcOddLotUpdateRect(RECT* pOut);
  BOOL CalcOddDiffUpdateRect(RECT* pOut);
  BOOL CalcIndicatorUpdateRect(CStockKey* pKey, RECT* pOut);
  BOOL CalcVolumeUpdateRect(RECT* pOut);

 protected:
  // The layout with the data areas narrowed as for painting.
  BOOL GetToolLayout(CDC* pDC, TickLayout* pOut);
  // The price-to-row frame over the (narrowed) price area.
  BOOL GetToolPriceFrame(CStockKey* pKey, const RECT& priceArea, PricePaintFrame* pFrame);
  double ToolYOfPrice(const PricePaintFrame& frame, double dPrice) const;
  double ToolPriceOfY(const PricePaintFrame& frame, double y) const;
  // The x of the anchor's record and the y of its value; TRUE when the record is one the area
  // shows. Outside the data the nearer end serves unless the mode is exact.
  enum { kAnchorExact, kAnchorClamp, kAnchorNearest };
  BOOL AnchorToXY(int nArea, const ToolAnchor& anchor, POINT* pOut, int nMode, BOOL* pInside);
  // The indicator series the tools use (short on the tick axis) and its visible range.
  BOOL GetToolIndicatorRange(TickSeries* pSeries, int* pFirst, int* pLast);
  int ToolIndicatorX(const RECT& area, int nTime) const;
  // The benchmark keys of the list in use; null when none.
  const std::vector<std::unique_ptr<CStockKey>>* ToolBenchKeys();
  // The newest tick with a price at or after the time among the visible ticks; -1 none.
  int FirstVisibleTickAtOrAfter(CStockKey* pKey, int nTime);

 public:
  // ---- end of tools, cursor texts, hit tests and repaint regions ----
};

namespace tickpaint {

// The scales and frames over a laid-out chart, through the window's own steps: time labels,
// the price grid its reference position asks for, the volume labels, the indicator labels
// and the frames.
void DrawScaleLayers(CTickChartWnd* pWnd, CDC* pDC, CStockKey* pKey, const TickLayout& layout);

}  // namespace tickpaint
