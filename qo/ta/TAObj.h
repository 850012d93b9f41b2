#pragma once
// The chart model behind every analysis chart: the bar series of one symbol and frequency, the
// main-chart and sub-chart indicators, the calculation copy of the bars, and the scale, label
// and layout state the drawing reads. A chart window creates one, hands it its settings, colour
// table and the program's services, and drives it: load bars, create indicators, fit the range,
// calculate, lay out, draw; on each data notice it merges the real-time data and recalculates the
// newest rows.
// UI thread only; copying a shared reference is the one thread-safe operation.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/formula/TABar.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAIndicator.h"
#include "qoStock/HistData.h"
#include "win/Geometry.h"
#include "win/RuntimeClass.h"
#include "win/Types.h"

class CStockAttr;
class CStockKey;
class IColorScheme;
class CKChartMainSetting;
class CKChartSubSetting;
class IKChartSettings;
class ITAServices;
class CWnd;
struct ToolAnchor;
struct ToolItemAnchor;

// A moving-average back-reference mark.
struct MABackMark {
  int nIndicatorId = 0;
  int nPeriod = 0;
  int x = 0;
  int xLeft = 0;
  int xRight = 0;
  COLORREF color = 0;
};

using TAIndicatorRef = std::shared_ptr<CTAIndicator>;
using TADataSeriesRef = std::shared_ptr<CTADataSeries>;
using MABackMarkRef = std::shared_ptr<MABackMark>;

// An x position with its label text (time axis) or a y position with its text (price scale).
struct TAPosLabel {
  int32_t pos = 0;
  std::string text;
};

// A record's point: the date (calendar date on tick and minute frequencies when above 0), the
// time and the tick time (tick and minute frequencies only).
struct TARecordPoint {
  int32_t nDate = 0;
  int32_t nTime = 0;
  int32_t nTickTime = 0;
};

// ---- coordinates and tool anchors ----
// A date and time pair of a bar list.
struct TADateTime {
  int32_t nDate = 0;
  int32_t nTime = 0;
};

// Index in list[nStart..nEnd] (nEnd capped at nCount - 1) of the date and time by the
// frequency's rule (as CTAObj::FindBarForTime); -1 when none.
int FindDateInList(const TADateTime* pList, int nStart, int nEnd, int32_t nDate, int32_t nTime,
                   int nFrequency, int nCount);

// ---- main-chart scale, titles and marks ----
class CDC;

// ---- time axis labels ----
class CFont;

// A grid label's text and weight (bold labels mark the bigger boundaries: a new year, a new day).
struct TAGridLabel {
  std::string text;
  bool bBold = false;
};

// ---- cursor texts and quote header ----
struct InspectRow;
class IColorScheme;
class CFontRef;

// One displayed name/value item of the cursor list, tooltip or inspector.
struct TAValueText {
  std::string label;
  std::string value;
  COLORREF color = 0;
  std::string extra;
};

// What the quote header's items share while one header is measured and drawn.
struct TAQuoteHeaderState {
  // None of the pointers is owned.
  const QOHistData* pShown = nullptr;  // the record shown (null without records)
  const QOHistData* pPrev = nullptr;   // the record before it (null when none)
  CFontRef* pLabelFont = nullptr;
  CFontRef* pValueFont = nullptr;
  int nFrequency = 8;
  std::string freqText;
  CRect rcHeader;
  CRect rcSecond;
  bool bName = false;
  bool bUnderline = false;
  bool bTarget = false;
  double dVolumeRef = 0.0;
  int nLotSize = 1;
  COLORREF crFreq = 0;
};

class CTAObj : public CObject {
  DECLARE_DYNCREATE(CTAObj)

 public:
  static constexpr int AREA_COUNT = 7;

  CTAObj();
  ~CTAObj() override;
  CTAObj(const CTAObj&) = delete;
  CTAObj& operator=(const CTAObj&) = delete;

  // ---- Creation and settings ----
  void SetModeData(CObject* pModeData) { m_pModeData = pModeData; }
  CObject* GetModeData() const { return m_pModeData; }
  // What the model asks of the program (not owned; null: as without a hub and frames).
  void SetServices(ITAServices* pServices) { m_pServices = pServices; }
  ITAServices* GetServices() const { return m_pServices; }
  // Ticks per millisecond of the performance counter while the owner's performance log is on,
  // else 0: slow calculation and layout steps are logged only then.
  void SetPerfTicksPerMs(LONGLONG nTicks) { m_perfTicksPerMs = nTicks; }
  LONGLONG GetPerfTicksPerMs() const { return m_perfTicksPerMs; }
  // The settings as K-line settings; null when they are of another class.
  IKChartSettings* GetKChartModeData() const;
  void SetColorTable(IColorScheme* pTable) { m_pColorTable = pTable; }
  IColorScheme* GetColorTable() const { return m_pColorTable; }
  COLORREF GetColor(int nSlot) const;
  // The symbol's name as the chart titles show it ("name(id)" with bWithId); the id without
  // services or when the hub does not know it.
  void GetSymbolDisplayName(std::string& out, const std::string& symbolId, bool bWithId) const;
  // The chart's frequency code: 8 without settings; tick charts drawn as type 4 or 6 are daily;
  // adjusted codes fall back to plain ones when the key has no adjusted data.
  int GetFrequency(CStockKey* pKey = nullptr) const;
  // The code passed to the key's history calls (alternative codes 24 to 29 for symbol type 1
  // when the system parameter "ShowTSEKData" is on).
  int GetHistFrequency(CStockKey* pKey, int nCode) const;

  // ---- Series list ----
  // First series of the type (and, with a name, that name); index to *pIndex. Null when none.
  TADataSeriesRef GetFitHistData(int nType, const char* pszName, int* pIndex = nullptr) const;
  TADataSeriesRef GetMainData() const;
  bool AddSeries(CStockKey* pKey, int nIndicatorId, const std::string& name, const void* pRecords,
                 int nCount, int nKind, int S, int V, int F, int R, int A);
  bool RemoveSeries(CStockKey* pKey, int nIndex);
  void RemoveAllSeries(CStockKey* pKey, bool bUnsubscribe);
  void ResetData(CStockKey* pKey, bool bUnsubscribe);
  const std::vector<TADataSeriesRef>& GetSeriesList() const { return m_series; }

  // ---- Indicators ----
  void RemoveAllIndicators();
  void ClearIndicatorRows();
  int GetMaxLookback() const;
  int GetMaxBackShift() const;
  int GetForwardReserve(int nCount, int nRight) const;
  std::vector<TAIndicatorRef>& GetMainIndicators() { return m_mainIndicators; }
  std::vector<TAIndicatorRef>& GetSubIndicators() { return m_subIndicators; }
  std::vector<MABackMarkRef>& GetMABackMarks() { return m_maBackMarks; }

  // Indicator factory and settings (built with the indicator catalogue).
  TAIndicatorRef CreateIndicator(int nId, int nSymbolType, int p1, int p2, int p3, int p4,
                                 const std::string& name, int nFlags);
  static int GetDataTypeForIndicator(int nId);
  static int GetCalcKind(int nId);
  bool BuildIndicatorsFromSettings(CStockKey* pKey);
  bool CreateMainIndicators(CStockKey* pKey, CKChartMainSetting* pSetting);
  bool CreateSubIndicator(CStockKey* pKey, CKChartSubSetting* pSetting);
  std::string GetSubSeriesName(CKChartSubSetting* pSetting, CStockKey* pKey) const;

  // Calculation pipeline.
  bool CalcMainIndicators(CStockKey* pKey, int nFirst, int nLast);
  bool CalcSubIndicators(CStockKey* pKey, int nFirst, int nLast);
  bool CalcMainIndicatorsTail(const CStockAttr* pAttr, int nFirst, int nLast, int nChanged);
  bool CalcSubChartTAInstant(const CStockAttr* pAttr, int nFirst, int nLast, int nChanged);

  // ---- Bar series: loading, ranges and real-time merge ----
  int LoadBars(IColorScheme* pColorTable, CStockKey* pKey, int nCount, bool bUnsubscribe,
               void* pData = nullptr);
  int UpdateRealtimeBars(CStockKey* pKey, void* pData = nullptr);
  bool SetDataRange(CStockKey* pKey, int S, int V, int F, int R, int A, int nScroll, bool bRebuild);
  bool RefitDataRange(CStockKey* pKey, int S, int V, int F, int R, int A);
  bool ApplyDataRange(int nCount, int S, int V, int F, int R, int A, CStockKey* pKey);
  bool BuildBarSeries(CStockKey* pKey, int nScroll, int S, int V, int F, int R, int A);
  bool RefreshExtraSeries(CStockKey* pKey);
  bool LoadTAData(CStockKey* pKey, int nIndicatorId, const std::string& name);
  bool AddTADataTypes(CStockKey* pKey);
  bool RemoveTADataTypes(CStockKey* pKey);
  bool BuildBarsFromHist(TABars& bars, const std::vector<QOHistData>& records) const;
  bool BuildBarsFromTAData(TABars& bars, const CTAIndicator* pIndicator, const void* pRecords,
                           int nCount, int nKind) const;
  bool IsQuoteChanged(CStockKey* pKey) const;
  bool HasRealtimeVolume() const;
  bool IsSamePeriod(CStockKey* pKey, int32_t date1, int32_t date2, bool bStrict) const;
  bool IsWithinPeriod(CStockKey* pKey, int32_t a, int32_t b) const;
  bool IsTodayInHistory(CStockKey* pKey) const;
  bool IsNoNewMonth(CStockKey* pKey, int nFrequency) const;
  bool GetPeriodEndDate(CStockKey* pKey, int32_t& date) const;
  int UpdateTickForFreq(CStockKey* pKey, int nFrequency, int a, int b);
  int IsTickUpdatedForFreq(CStockKey* pKey, int nFrequency) const;
  // Repaired copy of the records for calculation; false on allocation failure.
  bool SetCalcBars(const QOHistData* pRecords, int nCount, const CStockAttr* pAttr);
  bool MergeRealtimeIntoSeries(CStockKey* pKey, QOHistData* pRecords, int S, int V, int F, int R,
                               int A);

  // History paging (the view moved off the loaded records).
  bool ScrollBack(CStockKey* pKey, int S, int V, int F, int R, int A, int nBars);
  bool ScrollForward(CStockKey* pKey, int S, int V, int F, int R, int A, int nBars);
  bool RefillSeriesForView(CStockKey* pKey, int S, int V, int F, int R, int A);
  TARecordPoint GetRecordPoint(const QOHistData& record, int nFrequency) const;

  // ---- history paging ----
  // Points compare by date, time and tick time. Records are oldest first; a null answer of the
  // original form is an empty vector here.
  // Index into the real-time buffer of a point (tick time -1: any); *pKind 1 exact, 2 the
  // position after the nearest earlier record. Date -1: the newest record, kind 2.
  int FindRealtimeIndex(int32_t nDate, int32_t nTime, int32_t nTickTime, int* pKind) const;
  // Real-time records around an exact match of the point: direction 0 starting at it, 1 ending
  // at it; the point's own record only when inclusive. False without an exact match.
  bool CopyRealtimeBars(const TARecordPoint& point, int nCount, int nDirection, bool bInclusive,
                        std::vector<QOHistData>& out) const;
  // Real-time records up to the point (date -1: all) into the end of the buffer / from the
  // point on into its start; the number copied.
  int CopyRealtimeTail(QOHistData* pBuffer, int nSize, const TARecordPoint& point,
                       bool bInclusive) const;
  int CopyRealtimeHead(QOHistData* pBuffer, int nSize, const TARecordPoint& point,
                       bool bInclusive) const;
  // History and real-time records joined around the point (date -1: the newest); false when
  // none arrived.
  bool FetchBars(CStockKey* pKey, const TARecordPoint& point, int nCount, int nDirection,
                 bool bInclusive, std::vector<QOHistData>& out);
  // Today's real-time day record merged into the newest of nCount records of the buffer (daily
  // and longer bars); the new count. A full buffer (nCapacity) drops its oldest record.
  int MergeCurrentPeriod(CStockKey* pKey, std::vector<QOHistData>& buffer, int nCount,
                         int nCapacity);
  // Fills the whole buffer with the records ending at the point (the dual-symbol chart's range);
  // false without key or buffer.
  bool FillHistoryRange(CStockKey* pKey, QOHistData* pBuffer, int nCount,
                        const TARecordPoint& point, bool bHistory, bool bInclusive);
  // Today's bar joined into (or inserted at) the record before nIndex; 0 when nIndex < 1.
  int MergeTodayBar(CStockKey* pKey, QOHistData* pBuffer, int nSize, int nIndex);
  // Real-time records newer than the last history date into the buffer's end; *pRemaining
  // drops by the number copied.
  int CopyRealtimeIntoBuffer(int nFrequency, QOHistData* pBuffer, int nSize, int* pRemaining) const;
  // Bar index of the first main-series record at or after the date and time; -1 when none.
  int FindFirstRecordAtOrAfter(int32_t nDate, int32_t nTime) const;
  // New ticks nFrom..nFrom + nCount - 1 of the key into the real-time buffer and the series.
  int UpdateTicks(CStockKey* pKey, int nKind, int nFrom, int nCount);
  // The main series replaced by the records for the view (counts cut to what arrived).
  bool ReplaceMainSeries(CStockKey* pKey, std::vector<QOHistData>& records, int S, int V, int F,
                         int R, int A);

  // ---- Accessors ----
  int GetBarCount() const { return m_barCount; }
  int GetHistCount() const { return m_histCount; }
  // The bar count before the latest load of the same symbol and frequency (the count itself
  // after the first load): a reload that brought more history moves every bar index by the
  // difference.
  int GetBaseCount() const { return m_baseCount; }
  int GetRealtimeBarCount() const { return m_rtBarCount; }
  // Real-time bar i; null outside the buffer's valid bars.
  const QOHistData* GetRealtimeBar(int i) const;
  int GetLotSize() const { return m_lotSize; }
  int HasVolume() const { return m_hasVolume; }
  int32_t GetFirstDate() const { return m_firstDate; }
  int32_t GetLastDate() const { return m_lastDate; }
  int32_t GetFirstTime() const { return m_firstTime; }
  int32_t GetLastTime() const { return m_lastTime; }
  int32_t GetLastHistDate() const { return m_lastHistDate; }
  void SetLastHistDate(int32_t d) { m_lastHistDate = d; }
  int32_t GetEndDate() const { return m_endDate; }
  void SetEndDate(int32_t d) { m_endDate = d; }
  double GetBaseVolume() const { return m_baseVolume; }
  int GetRightIndex() const { return m_rightIndex; }
  void SetRightIndex(int i) {
    m_prevRightIndex = m_rightIndex;
    m_rightIndex = i;
  }
  int GetPrevRightIndex() const { return m_prevRightIndex; }
  bool IsLogScale() const { return m_logScale; }
  void SetLogScale(bool b) { m_logScale = b; }
  double GetAreaMax(int i) const;
  double GetAreaMin(int i) const;
  void SetAreaMax(int i, double v);
  void SetAreaMin(int i, double v);
  int GetHighBarIndex() const { return m_highBarIndex; }
  int GetLowBarIndex() const { return m_lowBarIndex; }
  void SetHighBarIndex(int i) { m_highBarIndex = i; }
  void SetLowBarIndex(int i) { m_lowBarIndex = i; }
  const CRect& GetHighLabelRect() const { return m_highLabelRect; }
  const CRect& GetLowLabelRect() const { return m_lowLabelRect; }
  const CRect& GetLastBarRect() const { return m_lastBarRect; }
  int GetChangeFrom() const { return m_changeFrom; }
  int GetChangeTo() const { return m_changeTo; }
  int GetChangeAt() const { return m_changeAt; }
  int GetTickIndex() const { return m_tickIndex; }
  const std::vector<QOHistData>& GetCalcHist() const { return m_calcHist; }
  TABars& GetBars() { return m_bars; }
  // Title rectangle of area i; with a pane, its left and right become the pane's client ones.
  CRect GetSubChartRect(CWnd* pPane, int i) const;
  void GetVisibleRange(int& first, int& last) const;
  bool GetVisibleRangeEx(int& first, int& last, int& end) const;
  int32_t GetBarTime(CStockKey* pKey, const QOHistData* pRecords, int i) const;
  bool GetAnchorDate(int nIndex, int32_t date, int32_t& out, bool bSet);
  bool GetDaysFromAnchor(int32_t date, int nFrequency, int& days) const;

  // ---- coordinates and tool anchors ----
  // Areas: 0 the main chart, i (1 to 6) the sub-chart of m_subIndicators[i - 1]. rcArea is an
  // area rectangle, nMargin the window's bar margin; the plot rectangle is derived from both.
  // Operations that read bars do nothing and answer false (or -1) without a main series.
  // x of the bar centre over the slots nFirst..nLast of rcPlot; 0 for a bad range.
  static int BarToX(const RECT& rcPlot, int nIndex, int nFirst, int nLast);
  static int ValueToY(double dValue, const RECT& rcPlot, double dTop, double dBottom, bool bLog);
  static double YToValue(const RECT& rcPlot, int y, double dTop, double dBottom, bool bLog);
  static int XToBarOffset(const RECT& rcPlot, int x, int nSlots);
  // The anchor of the bar and value under a point; *pBeyond when the point lies past the newest
  // slot.
  bool GetCursorBarInfo(const CStockAttr* pAttr, int nArea, const RECT& rcArea, int nMargin,
                        bool bLog, POINT pt, ToolAnchor* pAnchor, bool* pBeyond) const;
  bool FormatAreaValue(const CStockAttr* pAttr, int nArea, double dValue, std::string* pText) const;
  // The anchor's point with its bar clamped into the view; y only when inside the plot.
  bool BarValueToPoint(int nArea, const RECT& rcArea, int nMargin, POINT* pPoint,
                       const ToolAnchor& anchor, bool bLog) const;
  // True when the anchor's bar exists; with bClamp (and no *pKeepOutside) the bar is clamped.
  bool AnchorToPoint(int nArea, const RECT& rcArea, int nMargin, POINT* pPoint,
                     const ToolAnchor& anchor, bool bClamp, const bool* pKeepOutside,
                     bool bLog) const;
  // The drag point's bar position over the slots nFirst..nLast; *pState 1 converted, 0 when the
  // point is not placed (position -1).
  bool AnchorToPointInRange(int nArea, const RECT& rcArea, int nMargin, int nFirst, int nLast,
                            const ToolItemAnchor& drag, POINT* pPoint, int* pState,
                            bool bLog) const;
  // Re-anchors a stored date and time (date -10: no date); *pVisible whether it shows.
  bool FindBarByTime(const CStockAttr* pAttr, bool bIgnoreRange, int32_t nDate, int32_t nTime,
                     double dValue, ToolAnchor* pAnchor, bool* pVisible) const;
  // Arrow-key move of a placed anchor by bars and pixels; true when the anchor changed.
  // *pState: 0 stopped at the first bar, 1 stopped at the newest, 2 moved.
  bool MoveAnchor(const CStockAttr* pAttr, int nArea, int nAreaCount, const RECT& rcArea,
                  const ToolAnchor& cur, ToolAnchor* pOut, int nBarStep, int nPixelStep, bool bLog,
                  bool* pAtNewest, int* pState, int* pNewArea, bool* pHitBottom,
                  bool* pHitTop) const;
  // Mouse drag of a tool point from ptPrev to *pPtNew; true when the new bar lies inside the
  // scroll range, else *pPtNew's x is moved onto the bar the point was held at. *pState: 0
  // stopped at the newest slot, 1 stopped at the first, 2 moved.
  bool DragAnchor(int nArea, int nScrollMax, const RECT& rcArea, int nMargin,
                  const ToolItemAnchor& src, ToolItemAnchor* pOut, POINT ptPrev, POINT* pPtNew,
                  bool* pAtNewest, int* pState, int* pNewArea, bool* pHitBottom, bool* pHitTop,
                  bool bLog) const;
  // Date and bar time of a tool point whose nBarPos counts from the window's first visible
  // index nWindowFirst.
  bool GetAnchorBarTime(const CStockAttr* pAttr, int nWindowFirst, ToolItemAnchor* pPoint) const;
  bool GetVisibleBarXRange(const RECT& rcArea, int nMargin, RECT* pOut) const;
  bool IsAnchorVisible(const CStockAttr* pAttr, const ToolAnchor& anchor) const;
  // True when found; *pAtNewest then tells whether it is the newest bar.
  bool FindBarIndex(const CStockAttr* pAttr, int32_t nDate, int32_t nTime, bool* pAtNewest) const;
  bool GetEdgeBarTime(const CStockAttr* pAttr, int32_t* pClose, int32_t* pDate, int32_t* pTime,
                      bool bNewest) const;
  void SetCursorToNewest();
  // Value of sub-chart nSub (index into m_subIndicators) at the first or newest bar.
  bool GetSubChartEdgeValue(const CStockAttr* pAttr, int nSub, double* pValue, int32_t* pDate,
                            int32_t* pTime, bool bNewest) const;
  // Record index of a date and time by the frequency's rule; -1 when none.
  static int FindBarForTime(int nFrequency, int32_t nDate, int32_t nTime,
                            const QOHistData* pRecords, int nCount, int nReserved = 0);

  // ---- main-chart scale, titles and marks ----
  // Settings arguments are the chart's settings object: its smaller fonts (face 0 text, face 1
  // digits) measure the labels and titles. Operations answer false (or leave their outputs)
  // without a main series, key, settings, font or device context, or with an empty rectangle.
  // The widest bar body (3 to 41 pixels) of which nCount bodies with 2 pixels of gap fit.
  static int GetBarWidth(int nWidth, int nCount);
  // Plot rectangle: left + 1, right - 1, bottom - 1, then the margin (half left, rest right).
  static CRect GetPlotRect(const RECT& rect, int nMargin);
  // The same; an empty rectangle stays as it is and a margin not above 0 is not applied.
  static void GetInnerRect(const RECT& rect, int nMargin, CRect& out);
  // Candle body over rcBar's x range from y(open) to y(close) in rcBar's height; the y of the
  // high and of the low.
  static void CalcCandleRect(const QOHistData& record, const RECT& rcBar, double dMax, double dMin,
                             CRect& body, int& yHigh, int& yLow, bool bLog);
  // The part of the area to repaint after a tick: from the third newest bar to the right edge.
  bool CalcLastBarRect(const RECT& rcArea, int nFirst, int nLast, int nMargin, CRect& out) const;
  // The main chart's value range over the bars to compute (with the day's quote, the overlays
  // and room for the labels and titles) and its price labels. dMax/dMin carry the range in and
  // out; bReset starts from nothing. The shown range stays while a new one lies inside it.
  bool CalcMainChartScale(CStockKey* pKey, IKChartSettings* pSettings, const RECT& rect,
                          int nVisibleEnd, double& dMax, double& dMin, bool bReset, bool bMargin,
                          bool bLog);
  // Price labels on whole ticks at least a digit height apart; widens dMax/dMin by the margin.
  bool CalcPriceScaleLabels(CStockKey* pKey, IKChartSettings* pSettings, const RECT& rect,
                            double& dMax, double& dMin, bool bMargin, bool bLog);
  // Range of sub-chart nIndex (1 to 6) from its indicator's scale; nDecimals the label
  // decimals + 1.
  bool CalcSubChartRange(CStockKey* pKey, IKChartSettings* pSettings, int nIndex, const RECT& rect,
                         double& dMax, double& dMin, int& nDecimals);
  // Lays out the overlays' titles (3001-3006 on one line, 3007-3014 a line each) and unites
  // their rectangles into rcOut (kept as m_titleRects[0]).
  bool CalcMainChartTitleRects(CDC* pDC, CStockKey* pKey, IKChartSettings* pSettings,
                               const RECT& rcArea, int nDecimals, int nSymbolType, CRect& rcOut);
  // Lays out the title of sub-chart nIndex (1 to 6) in one line at the top of its area; the
  // rectangle used, also kept as m_titleRects[nIndex]. Empty for an index without indicator.
  CRect CalcSubChartTATitleRect(CDC* pDC, CStockKey* pKey, IKChartSettings* pSettings,
                                const RECT& rcArea, int nIndex, int nDecimals, int nSymbolType);
  // The moving-average marks of the bars the averages drop next; true when the main series
  // has records.
  bool CalcMABackInfo(int nLeft, int nTop, int nRight, int nBottom, int nMargin);
  void AddMABackMark(const MABackMark& mark);
  void ClearMABackMarks();
  // Bars of the highest and lowest price (close for styles 0 and 4, high and low for 1 and 2)
  // of the records nFirst..count - 1 of the series; the later bar wins a tie. False for other
  // styles or when no bar is valid (both indexes -1 then).
  bool FindHighLowBars(const CTADataSeries* pSeries, const CStockAttr* pAttr, int nFirst,
                       int nCount, int nStyle);
  // Label rectangles of the high and low bars placed at their slots of an axis date list and at
  // the height of their closes (the texts: closes for styles 0 and 4, highs and lows for 1 and 2).
  bool DrawHighLowLabels(CDC* pDC, CStockKey* pKey, const TADateTime* pDates, int nDateCount,
                         const RECT& rect, int nMargin, int nFirst, int nLast, int nHighIndex,
                         int nLowIndex, bool bLog);
  // Label rectangle of a price centred on x with its bottom (high) or top (low) at y, inside
  // the plot; stored as m_highLabelRect / m_lowLabelRect.
  CRect CalcHighLabelRect(CDC* pDC, const CStockAttr* pAttr, int32_t nPrice, int x, int y,
                          const RECT& rcPlot);
  CRect CalcLowLabelRect(CDC* pDC, const CStockAttr* pAttr, int32_t nPrice, int x, int y,
                         const RECT& rcPlot);
  // The same rectangles for a text of the given size (the dual-symbol chart's labels).
  static CRect HighLabelRectAt(CSize text, int x, int y, const RECT& rcPlot);
  static CRect LowLabelRectAt(CSize text, int x, int y, const RECT& rcPlot);
  // Time marks of the records from F on: months, days, hours, half hours, quarter hours, five
  // minutes, minutes.
  bool CountTimeMarks(int (&counts)[7]) const;
  // The right edge of the rectangle after the key's display name in the larger text font.
  bool MeasureSymbolCaption(CDC* pDC, const CStockAttr* pAttr, IKChartSettings* pSettings,
                            CRect& rect) const;
  // A one-pixel vertical or horizontal line filled in the colour; other pairs draw nothing.
  static void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF color);
  // The price / 10^decimals printed with "%f" and cut (not rounded) after nDecimals digits.
  static std::string FormatPriceTrunc(const CStockAttr* pAttr, double dPrice, int nDecimals);

  // ---- time axis labels ----
  // Grid labels of the slots nFirst..nLast - 1 (the slot at nLast never gets one) by the
  // labeller of the frequency group; reads pRecords, or pDates when pRecords is null; slots at
  // or past nDataEnd are not read. Empties the three vectors (and m_gridTexts) first. False
  // (vectors empty) without DC, settings, digit font, data or a good range.
  bool MakeGridLabels(CDC* pDC, IKChartSettings* pSettings, const QOHistData* pRecords,
                      const TADateTime* pDates, const RECT& rcPlot, int nFrequency, int nFirst,
                      int nLast, int nDataEnd, std::vector<int32_t>& gridX,
                      std::vector<TAGridLabel>& texts, std::vector<CRect>& rects,
                      bool bLabelNewest);
  // Draws the grid labels of m_gridX / m_gridLabelTexts / m_gridLabelRects under the chart: a
  // tick at (x, axis top) and the text below it. pFont null: the DC's current font is the base.
  // The DC's objects, colours and modes are left as they were.
  void DrawTimeAxis(CDC* pDC, const RECT& rcAxis, int nMargin, int nFirst, int nLast,
                    COLORREF crText, CFont* pFont);
  // Fills m_timeLabels for the main series' view; with bChooseUnit the unit is chosen anew
  // into m_timeLabelUnit. 1 when a main series (and the digit font) exists, else 0.
  int CalcTimeAxisLabels(CDC* pDC, const CStockAttr* pAttr, IKChartSettings* pSettings,
                         const RECT& rcArea, const RECT& rcAxis, int nMargin, bool bChooseUnit);
  // Text of one time-axis label of the unit (0 month, 1 day, 2 hour, 3 half hour, 4 quarter
  // hour, 5 five minutes, 6 minute); major labels of units 2 to 6 carry the date too.
  static void FormatTimeAxisLabel(const QOHistData& bar, bool bMajor, std::string& text, int nUnit);

  // ---- chart window title line ----
  // The symbol title's rectangle inside the title strip: its right edge after the caption
  // (*pRect unchanged without DC, key or settings).
  bool LayoutSymbolTitle(CDC* pDC, CStockKey* pKey, IKChartSettings* pSettings, RECT* pRect) const;
  // The symbol caption in the larger text font and the colour (hovered: the hover colour) at
  // the left of the title strip. The quote items after it come with the quote header.
  bool DrawTitleQuote(CDC* pDC, CStockKey* pKey, IKChartSettings* pSettings, const RECT& rcTitle,
                      bool bHovered, COLORREF crText);

  // ---- main chart and sub-chart drawing ----
  // rcArea is an area rectangle, nMargin the bar margin, nFirst..nLast the visible slots and
  // rcPaint the box to repaint. A call draws nothing for an empty area, without key, settings
  // or bars, when nFirst > nLast, or for a symbol whose prices may be 0 or negative (type 6,
  // sub-type 1) on adjusted weekly or monthly bars.
  // The frame, the time-axis grid positions, the grid lines and the price labels in rcLabel.
  void DrawMainChartGrid(CDC* pDC, CStockKey* pKey, IKChartSettings* pSettings, const RECT& rcArea,
                         const RECT& rcLabel, const RECT& rcPaint, bool bVertGrid, bool bHorzGrid,
                         int nMargin, int nFirst, int nLast, COLORREF crFrame, CFont* pFont,
                         bool bLabelNewest);
  // The price bars of nStyle (0 line, 1 and 4 candles, 2 high-low-close), the overlays drawn
  // over them, their newest values (3001-3006 only with bAllTitles), the bottom markers and
  // the highest and lowest price labels. Sets m_lastBarRect.
  void DrawMainChart(CDC* pDC, CStockKey* pKey, IKChartSettings* pSettings, const RECT& rcArea,
                     const RECT& rcLabel, const RECT& rcPaint, bool bVertGrid, bool bHorzGrid,
                     int nStyle, int nMargin, int nFirst, int nLast, CFont* pFont, int nLineWidth,
                     bool bLog, bool bMarkers, bool bAllTitles, bool bLatestValues,
                     bool bDualSymbol);
  // The overlays that draw under the price bars. The chart window calls it before DrawMainChart,
  // as its paint order has it; there is no later pass over the bars and sub-charts.
  void DrawMainChartBackLayer(CDC* pDC, CStockKey* pKey, const RECT& rcArea, const RECT& rcLabel,
                              const RECT& rcPaint, bool bGrid, int nMargin, int nFirst, int nLast,
                              CFont* pFont, int nLineWidth);
  // Sub-chart nArea (1 to 6, the indicator m_subIndicators[nArea - 1]); nIndicatorId is the
  // sub-chart setting's id, whose data type finds the indicator's series.
  void DrawSubChart(CDC* pDC, CStockKey* pKey, IKChartSettings* pSettings, const RECT& rcArea,
                    const RECT& rcLabel, const RECT& rcPaint, bool bVertGrid, bool bHorzGrid,
                    int nMargin, int nIndicatorId, int nArea, int nFirst, int nLast,
                    COLORREF crFrame, int nLineWidth, bool bLatestValues, bool bDualSymbol);
  // A one-colour 3-D frame; the DC's background colour stays.
  static void DrawAreaFrame(CDC* pDC, const RECT& rect, COLORREF color);
  // Price labels (and with bGrid grid lines) at the y positions over rcPlot's dTop..dBottom.
  void DrawOverlayLevelAxis(CDC* pDC, const CStockAttr* pAttr, const RECT& rcPlot,
                            const RECT& rcLabel, const RECT& rcPaint, bool bGrid, double dTop,
                            double dBottom, CFont* pFont, COLORREF color,
                            const std::vector<int>& ys, bool bLog, UINT nAlign);
  // y of the levels of the first overlay drawn under the bars, over area 0's range.
  void GetOverlayLevelPositions(const CStockAttr* pAttr, const RECT& rcArea, bool bLog,
                                std::vector<int>& ys) const;
  // y of every price-scale label.
  void GetPriceLabelPositions(std::vector<int>& ys) const;

  // ---- cursor texts and quote header ----
  // Items of the bar under the anchor appended to items (quote items, then every indicator's);
  // nChartKind 4 the dual-symbol chart, 5 the analysis chart. The number appended.
  int GetCursorValueTexts(const CStockAttr* pAttr, int nCursorArea, const ToolAnchor& anchor,
                          std::vector<TAValueText>& items, bool bPrimary, int nChartKind);
  // The quote items of one bar (rec null: no bar there): date (and clock for intraday
  // frequencies), name, open, high, low, close, change and percentage, in the symbol colour
  // but the date's; then the cursor value when given. The number appended.
  static int AppendQuoteTexts(const CStockAttr* pAttr, const QOHistData* pRec,
                              const QOHistData* pPrev, int nFreq, int32_t nDate, int32_t nTime,
                              COLORREF crText, COLORREF crSymbol, const std::string* pCursorValue,
                              std::vector<TAValueText>& items);
  // The crosshair's date label text of a bar by frequency.
  static std::string CursorDateText(int32_t nDate, int32_t nTime, int nFreq);
  // The bar's tooltip (also into *pText when given); empty without symbol or records.
  std::string GetBarTipText(const CStockAttr* pAttr, int nReserved, const ToolAnchor& anchor,
                            std::string* pText);
  // Texts and points of the crosshair's value label (area nArea) and date label; remembers the
  // cursor state. False when no label could be made.
  bool CalcCrosshairLabels(const CStockAttr* pAttr, IKChartSettings* pSettings, CDC* pDC,
                           const ToolAnchor& anchor, int nArea, const RECT& rcArea,
                           const RECT& rcPriceLabel, const RECT& rcTimeAxis, CFont* pFont,
                           bool bFlag1, bool bFlag2, std::string* pValueText,
                           std::string* pDateText, POINT* pValuePt, POINT* pDatePt, bool bLog);
  // The inspector's groups (quote, main chart, one per sub-chart) replace *pGroups; the total
  // number of items.
  int GetInspectorData(const CStockAttr* pAttr, int nReserved, const ToolAnchor& anchor,
                       std::vector<std::vector<InspectRow>>* pGroups, int nReserved2, int nStyle);
  // The visible bars as a table of texts: a label row, then one row per visible bar with every
  // value prefixed by "=". False without series, records, view or symbol.
  bool ExportVisibleBars(std::vector<std::vector<std::string>>* pArray, int* pRows, int* pCols,
                         const CStockAttr* pAttr);
  // The quote line above the main chart: the items that fit, in display order. pRecords holds
  // nRecords quote records (the second or third is shown).
  void DrawQuoteHeader(CDC* pDC, const CStockAttr* pAttr, const QOHistData* pRecords, int nRecords,
                       const RECT& rcHeader, const RECT& rcSecond, bool bName, bool bUnderline,
                       int nReserved, double dVolumeRef, int nLotSize, COLORREF crFreq,
                       bool bTarget);
  // Measures (bMeasure) or draws one header item at rcCur.left, advancing it; *pFits false
  // when the item does not fit the room left.
  void DrawQuoteItem(CDC* pDC, const CStockAttr* pAttr, const TAQuoteHeaderState& state,
                     int nDigitWidth, int nDigitHeight, int nItemId, CRect& rcCur, bool* pFits,
                     bool bMeasure);
  // One price text coloured against the reference price (limit prices highlighted on tick,
  // minute and daily frequencies).
  void DrawPriceValue(CDC* pDC, IColorScheme* pScheme, const RECT& rcText, const std::string& text,
                      int32_t nPrice, int32_t nUpper, int32_t nLower, int32_t nRef, int nFrequency);
  // The trend arrow after the close (symbol type 1, quote field 12); advances rc.left.
  void DrawTrendArrow(CDC* pDC, IColorScheme* pScheme, const CStockKey* pKey,
                      IKChartSettings* pSettings, int nWidth, int nHeight, CRect& rc,
                      bool bMeasure);
  // The trading-state mark after the close; advances rc.left by the mark's width.
  void DrawTradingStateMark(CDC* pDC, IColorScheme* pScheme, const CStockKey* pKey,
                            const TAQuoteHeaderState& state, int nWidth, int nHeight,
                            IKChartSettings* pSettings, CRect& rc, bool bMeasure);

  // ---- dual-symbol chart (TAObjDualChart.cpp) ----
  // The second symbol's bars placed on the first symbol's dates: the window keeps the shared
  // axis date list (one entry per slot) and a model per symbol.
  // The main series covers 2 x nHalf slots from nStart + nHalf (set anew when it does not);
  // false when its records could not be had.
  bool LoadRangeForDualChart(CStockKey* pKey, int nHalf, int nView, int nStart, bool bHistory,
                             bool bReload, int32_t nLastHistDate, int nCount);
  // The model's price range merged with the one handed in (dTop/dBottom in and out; bReset
  // starts from nothing) into area 0's, which stays when it already holds it; the quote's limits
  // when neither has a price. False without a main series.
  bool MergeDualChartRange(CStockKey* pKey, const RECT& rcArea, int nCount, double& dTop,
                           double& dBottom, bool bReset);
  // Grid labels of the slots nFirst..nLast from the axis date list.
  bool MakeDualChartTimeLabels(CDC* pDC, CStockKey* pKey, const std::vector<TADateTime>& dates,
                               const RECT& rcArea, int nFirst, int nLast, int nMargin);
  void DrawDualChartFrame(CDC* pDC, const RECT& rect);
  void DrawDualChartVerticalGrid(CDC* pDC, const RECT& rect);
  // Horizontal grid lines (bGrid) and the price labels of area 0's range in colour 222.
  void DrawDualChartPriceAxis(CDC* pDC, const CStockAttr* pAttr, const RECT& rcArea,
                              const RECT& rcLabel, const RECT& rcPaint, bool bGrid, CFont* pFont,
                              UINT nAlign);
  // The second symbol's axis labels at the given positions, in colour 221.
  void DrawDualChartLevelAxis(CDC* pDC, const CStockAttr* pAttr, const RECT& rcPlot,
                              const RECT& rcLabel, const RECT& rcPaint, bool bGrid, CFont* pFont,
                              const std::vector<int>& ys, bool bLog);
  // The model's closes joined over adjacent slots of the axis date list (a gap where a slot has
  // no bar); the highest and lowest labels with bHighLow. nLineWidth is the settings' line width.
  void DrawSecondSymbolLine(CDC* pDC, CStockKey* pKey, const std::vector<TADateTime>& dates,
                            const RECT& rcArea, int nMargin, int nFirst, int nLast, bool bPrimary,
                            bool bHighLow, int nHighIndex, int nLowIndex, int nLineWidth);
  // Remembers the second model's record count.
  void SetSecondSeriesInfo(const CTAObj* pSecond);
  // As CalcCrosshairLabels, the bar found by the anchor's date and time (its own date and time
  // shown when none has them), logarithmic by the settings' coordinate type 2, the date label at
  // slot nSlot of nFirst..nLast.
  bool CalcDualChartCrosshairLabels(const CStockAttr* pAttr, IKChartSettings* pSettings, CDC* pDC,
                                    const ToolAnchor& anchor, int nArea, const RECT& rcArea,
                                    const RECT& rcPriceLabel, const RECT& rcTimeAxis, CFont* pFont,
                                    bool bFlag1, bool bFlag2, std::string* pValueText,
                                    std::string* pDateText, POINT* pValuePt, POINT* pDatePt,
                                    int nSlot, int nFirst, int nLast);

  // ---- Fields, in order (the layout, scale and drawing steps work on them directly) ----
  std::vector<TADataSeriesRef> m_series;
  std::vector<TAIndicatorRef> m_mainIndicators;
  std::vector<TAIndicatorRef> m_subIndicators;
  std::vector<MABackMarkRef> m_maBackMarks;
  std::vector<QOHistData> m_calcHist;
  TABars m_bars;
  std::unique_ptr<QOHistData[]> m_rtBars;
  int32_t m_rtCapacity = 0;
  int32_t m_rtUsed = 0;
  CObject* m_pModeData = nullptr;  // not owned
  int32_t m_timeLabelUnit = -1;
  int32_t m_hasVolume = 1;
  std::vector<TAPosLabel> m_timeLabels;
  std::vector<TAPosLabel> m_priceLabels;
  std::vector<int32_t> m_gridX;
  std::vector<std::string> m_gridTexts;
  std::vector<TAGridLabel> m_gridLabelTexts;
  std::vector<CRect> m_gridLabelRects;
  int32_t m_firstDate = 0;
  int32_t m_lastDate = 0;
  int32_t m_firstTime = 0;
  int32_t m_lastTime = 0;
  int32_t m_lastHistDate = 0;
  double m_baseVolume = 0.0;
  int32_t m_lotSize = 0;
  int32_t m_changeFrom = 0;
  int32_t m_changeTo = 0;
  int32_t m_changeAt = -1;
  int32_t m_anchorIndex = 0;
  double m_maxVolume = -1e9;
  double m_minVolume = 1e9;
  double m_areaMax[AREA_COUNT] = {};
  double m_areaMin[AREA_COUNT] = {};
  double m_appliedMax[AREA_COUNT] = {};
  double m_appliedMin[AREA_COUNT] = {};
  int32_t m_areaDecimals[AREA_COUNT] = {};
  int32_t m_barCount = 0;
  int32_t m_histCount = 0;
  int32_t m_baseCount = 0;
  std::string m_baseId;  // symbol and frequency of the load m_baseCount belongs to
  int32_t m_baseFreq = 0;
  int32_t m_rtBarCount = 0;
  int32_t m_cursorReserved1 = 0;
  int32_t m_cursorReserved2 = 0;
  int32_t m_showCursorLabels = 0;
  int32_t m_cursorArea = 0;
  double m_cursorValue = 0.0;
  int32_t m_cursorOption = 0;
  CRect m_lastBarRect;
  CRect m_titleRects[AREA_COUNT];
  CRect m_cursorRect;
  CRect m_cursorAreaRect;
  int32_t m_rightIndex = 0;
  int32_t m_prevRightIndex = 0;
  int32_t m_tickIndex = 0;
  std::map<int64_t, int> m_dateIndexMap;
  IColorScheme* m_pColorTable = nullptr;  // not owned
  int32_t m_highBarIndex = 0;
  int32_t m_lowBarIndex = 0;
  CRect m_highLabelRect;
  CRect m_lowLabelRect;
  int32_t m_endDate = 0;
  bool m_logScale = false;
  bool m_reservedFlag1 = false;
  bool m_reservedFlag2 = false;
  bool m_secondCountKnown = false;
  int32_t m_secondCount = 0;
  std::string m_headerSymbolId;
  CRect m_headerTargetRect;
  ITAServices* m_pServices = nullptr;  // not owned
  LONGLONG m_perfTicksPerMs = 0;

 private:
  // Real-time loads by frequency class.
  int LoadRealtimeTickBars(CStockKey* pKey, int nKind, int n);
  int UpdateRealtimeTickBars(CStockKey* pKey, int nKind, int nFrom, int nCount);
  void FillTickBars(CStockKey* pKey, QOHistData* pBuffer, int nKind, int32_t today, int nFrom,
                    int nTo);
  int LoadRealtimeMinuteBars(CStockKey* pKey);
  int LoadRealtimeDayBar(CStockKey* pKey);
  bool GrowTickBuffer(int nNeeded);
  // Frees the buffer and forgets its bars; DropRealtimeArray keeps the bar count.
  void FreeRealtimeBuffer();
  void DropRealtimeArray();
  // Merges by frequency class.
  bool MergeTodayIntoDaily(CStockKey* pKey);
  bool MergeTodayIntoPeriod(CStockKey* pKey, bool bKeepLoaded);
  bool MergeTodayIntoLastPeriodBar(QOHistData& record, CStockKey* pKey, bool bStrict);
  bool MergeRealtimeBars(CStockKey* pKey, int nScroll, int S, int V, int F, int R, int A);
  bool MergeRealtimeBarsResized(CStockKey* pKey, int nScroll, int S, int V, int F, int R, int A);
  // Today's date of the key: its end date, else its trading date; 0 when it has none.
  int32_t GetTodayDate(CStockKey* pKey) const;
  bool RebuildCalcFromMain(CStockKey* pKey);
  // Builds the main series from the key's newest records (no main series yet); with
  // bChartFreq the chart's own code is asked instead of the history code.
  bool LoadMainSeries(CStockKey* pKey, int S, int V, int F, int R, int A, bool bChartFreq);
  // Shift a record array by n records, zero-filling the freed ones.
  static void ShiftLeft(QOHistData* pRecords, int nCount, int n);
  static void ShiftRight(QOHistData* pRecords, int nCount, int n);
  // TA records aligned onto the main series' dates; index of the first record found.
  int AlignTAData(CStockKey* pKey, const QOHistData* pMain, int nMainCount,
                  const unsigned char* pTA, int nTACount, int nKind,
                  std::vector<unsigned char>& out) const;
  // Unsubscribes one series for every frequency; false on the first failure.
  bool UnsubscribeSeries(CStockKey* pKey, const CTADataSeries& series);
};
