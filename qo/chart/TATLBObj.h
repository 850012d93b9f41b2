#pragma once
// The model behind the three-line-break chart window: the bar series of one symbol, the
// real-time bars merged into it, the indicators of the sub-charts, and the boxes that stand in
// for candles on the main chart. The window owns one, hands it its settings and colours, sets
// the visible box range and drives loading, box building, drawing and cursor queries.
// Model and boxes in TATLBObj.cpp, loading in TATLBObjLoad.cpp, drawing in TATLBObjDraw.cpp,
// cursor and anchors in TATLBObjCursor.cpp.
// UI thread only.
//
// Series counts: a main series holds visible + lookback bars, fetch + lookback of them fetched;
// its first shown bar is the one at index lookback. They sit in a CTADataSeries as S = visible,
// V = fetch, F = lookback (no forward slots, nothing after the view).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAIndicator.h"
#include "qoStock/HistData.h"
#include "win/Geometry.h"
#include "win/RuntimeClass.h"
#include "win/Types.h"

class CDC;
class CFont;
class CFontRef;
class CKChartModeData;
class CKChartSubSetting;
class CModeData;
class CStockAttr;
class CStockKey;
class CWnd;
struct InspectRow;
class IColorScheme;
class ITAServices;
struct ToolAnchor;

inline constexpr double TLB_NO_VALUE = -2147483648.0;
inline constexpr int32_t TLB_NO_INT = static_cast<int32_t>(0x80000000u);

// One box: the bars it covers and its values (top, bottom, direction 1 up, 2 down, 3 a kind
// that has a colour but is not drawn).
struct TLBBox {
  int32_t nFirstDate = 0;
  int32_t nLastDate = 0;  // 0: an unfilled box
  int32_t nFirstCalDate = 0;
  int32_t nLastCalDate = 0;
  int32_t nFirstTime = 0;
  int32_t nLastTime = 0;
  double dVolume = TLB_NO_VALUE;  // of the last bar
  // The last bar's integer fields after its volume, in the bar's order.
  int32_t nSeq = TLB_NO_INT;
  int32_t nClose = TLB_NO_INT;
  int32_t nOpen = TLB_NO_INT;
  int32_t nHigh = TLB_NO_INT;
  int32_t nLow = TLB_NO_INT;
  std::vector<double> values;

  static constexpr int VALUE_TOP = 0;
  static constexpr int VALUE_BOTTOM = 1;
  static constexpr int VALUE_DIRECTION = 2;
  static constexpr int DIR_UP = 1;
  static constexpr int DIR_DOWN = 2;
  static constexpr int DIR_OTHER = 3;

  TLBBox() = default;
  // Both dates, second dates and times from the bar; the caller sets the first ones of the run.
  TLBBox(const QOHistData& bar, const std::vector<double>& vals);
  TLBBox(const TLBBox& other) = default;
  TLBBox& operator=(TLBBox other) noexcept {
    Swap(other);
    return *this;
  }
  void Swap(TLBBox& other) noexcept;

  // TLB_NO_VALUE outside the values.
  double GetValue(int index) const;
  // Grows the values with zeros up to index + 1 first.
  void SetValue(double value, int index);
};

// A mark on the main chart's bottom edge: an inverted V from the peak to the left and right x.
struct TLBMark {
  int xPeak = 0;
  int xLeft = 0;
  int xRight = 0;
  COLORREF color = 0;
};

// A position and its label text (date labels: x; price-scale labels: y).
struct TLBPosText {
  int pos = 0;
  std::string text;
};

// The time changes across boxes, by grain of the time axis (the caller zeroes them).
struct TimeMarkCounts {
  enum { MONTHS, DAYS, HOURS, HALF_HOURS, QUARTER_HOURS, FIVE_MINUTES, MINUTES, COUNT };
  int counts[COUNT] = {};
};

using TLBIndicatorRef = std::shared_ptr<CTAIndicator>;
using TLBSeriesRef = std::shared_ptr<CTADataSeries>;
using TLBMarkRef = std::shared_ptr<TLBMark>;

class CTATLBObj : public CObject {
  DECLARE_DYNCREATE(CTATLBObj)

 public:
  static constexpr int AREA_COUNT = 7;

  CTATLBObj();
  ~CTATLBObj() override;
  CTATLBObj(const CTATLBObj&) = delete;
  CTATLBObj& operator=(const CTATLBObj&) = delete;

  // ---- settings ----
  void SetModeData(CObject* pSettings) { m_pModeData = pSettings; }
  // Null when the settings are of another class.
  CKChartModeData* GetKChartModeData() const;
  void SetColorScheme(IColorScheme* pScheme) { m_pColorScheme = pScheme; }
  IColorScheme* GetColorScheme() const { return m_pColorScheme; }
  // 0 without a scheme.
  COLORREF GetColor(int nSlot) const;
  // The program's symbol lookups (not owned; null: lookups fail, a name is its id).
  void SetServices(ITAServices* pServices) { m_pServices = pServices; }
  // The chart's frequency code: 8 without settings; a tick frequency shows daily data; adjusted
  // codes fall back to plain ones without adjusted data.
  int GetFreq(CStockKey* pKey) const;
  // The code for history requests: 24 to 29 for listed stocks while "ShowTSEKData" is on.
  static int MapFreqForSymbol(const CStockAttr* pAttr, int nFrequency);
  // The data series type an indicator computes on; 0 the main bars.
  static int GetDataTypeForIndicator(int nId);
  // The name under which a sub-chart's TA data series is kept.
  std::string GetSeriesName(const CKChartSubSetting* pSub) const;

  // ---- boxes ----
  int GetBoxCount() const { return static_cast<int>(m_boxes.size()); }
  const std::vector<TLBBox>& GetBoxes() const { return m_boxes; }
  // Null outside the boxes.
  const TLBBox* GetBox(int nIndex) const;
  // The layout steps may hand in boxes of their own.
  void SetBoxes(std::vector<TLBBox> boxes) { m_boxes = std::move(boxes); }
  COLORREF GetBoxColor(int nIndex) const;
  // The box's last time on minute frequencies, else 0.
  int GetBoxTime(CStockKey* pKey, const void* pSeriesData, int nIndex) const;
  // Drops the boxes the real-time bars will build again.
  void TrimRealtimeBoxes(CStockKey* pKey);
  void RemoveLastBox();
  void RemoveBoxes(int nFirst, int nCount);
  // The boxes of the box bars with the settings' line count: the box count, 0 when none could
  // be made (the old list stays when the count or the bars are missing).
  int BuildBoxes(CStockKey* pKey = nullptr);
  // Drops the boxes of the real-time bars and applies those bars again: the box count, or 0
  // without a line count, real-time bars or boxes (an empty list is built whole instead).
  int UpdateBoxes(CStockKey* pKey, int nFirst, int nLast, int nNew);
  // The settings' line count; 0 without K-line settings or a readable count.
  int GetLineCount() const;
  void SetFirstVisibleBox(int n) { m_firstVisibleBox = n; }
  void SetLastVisibleBox(int n) { m_lastVisibleBox = n; }
  int GetFirstVisibleBox() const { return m_firstVisibleBox; }
  int GetLastVisibleBox() const { return m_lastVisibleBox; }

  // ---- values and counts ----
  int GetBarCount() const { return m_barCount; }
  int GetHistCount() const { return m_histCount; }
  int GetRealtimeCount() const { return m_rtBarCount; }
  int GetBoxBarCount() const { return m_boxBarCount; }
  const QOHistData* GetBoxBars() const { return m_boxBars.empty() ? nullptr : m_boxBars.data(); }
  const std::vector<QOHistData>& GetRealtimeBars() const { return m_rtBars; }
  int GetRealtimeFirst() const { return m_rtFirst; }
  int GetRealtimeLast() const { return m_rtLast; }
  int GetRealtimeOffset() const { return m_rtOffset; }
  int GetLotSize() const { return m_lotSize; }
  bool HasVolume() const { return m_hasVolume; }
  void SetRightReserve(int n) { m_rightReserve = n; }
  int GetRightReserve() const { return m_rightReserve; }
  int GetReserveInUse() const { return m_reserveInUse; }
  void SetLastHistDate(int32_t d) { m_lastHistDate = d; }
  int32_t GetLastHistDate() const { return m_lastHistDate; }
  double GetLastHistVolume() const { return m_lastHistVolume; }
  void SetLatestDate(int32_t d) { m_latestDate = d; }
  int32_t GetLatestDate() const { return m_latestDate; }
  void SetVisibleFirstDate(int32_t d) { m_visFirstDate = d; }
  int32_t GetVisibleFirstDate() const { return m_visFirstDate; }
  void SetVisibleLastDate(int32_t d) { m_visLastDate = d; }
  int32_t GetVisibleLastDate() const { return m_visLastDate; }
  void SetVisibleFirstTime(int32_t t) { m_visFirstTime = t; }
  int32_t GetVisibleFirstTime() const { return m_visFirstTime; }
  void SetVisibleLastTime(int32_t t) { m_visLastTime = t; }
  int32_t GetVisibleLastTime() const { return m_visLastTime; }
  double GetAreaMax(int nArea) const;
  double GetAreaMin(int nArea) const;
  void SetAreaMax(int nArea, double v);
  void SetAreaMin(int nArea, double v);
  int GetAreaDecimals(int nArea) const;
  void SetAreaDecimals(int nArea, int n);
  void SetAreaRect(int nArea, const RECT& rc);
  // The stored rectangle; with a window, its left and right are the window's client ones.
  CRect GetAreaRect(CWnd* pWnd, int nArea) const;
  void SetLogScale(bool b) { m_logScale = b; }
  bool GetLogScale() const { return m_logScale; }
  double GetVolumeHigh() const { return m_volumeHigh; }
  double GetVolumeLow() const { return m_volumeLow; }
  int GetDateLabelKind() const { return m_dateLabelKind; }
  void SetDateLabelKind(int n) { m_dateLabelKind = n; }
  const std::vector<TLBPosText>& GetDateLabels() const { return m_dateLabels; }
  std::vector<TLBPosText>& GetPriceLabels() { return m_priceLabels; }
  const std::vector<int>& GetTimeLabelX() const { return m_timeLabelX; }
  const std::vector<std::string>& GetTimeLabelTexts() const { return m_timeLabelTexts; }
  const std::vector<CRect>& GetTimeLabelRects() const { return m_timeLabelRects; }
  std::vector<TLBMarkRef>& GetMarks() { return m_marks; }
  std::map<std::string, int>& GetDateKeyMap() { return m_dateKeyMap; }
  std::vector<TLBIndicatorRef>& GetMainIndicators() { return m_mainIndicators; }
  std::vector<TLBIndicatorRef>& GetSubIndicators() { return m_subIndicators; }
  const std::vector<TLBSeriesRef>& GetSeriesList() const { return m_series; }

  // ---- indicators ----
  int GetMaxLookback() const;
  void ClearIndicatorRows();
  void ClearIndicators();
  // Name and value texts (four strings a line) of every indicator at the cursor bar of the
  // series; the number of lines.
  int BuildCursorValueTexts(const CTADataSeries* pSeries, const CStockAttr* pAttr, int nBarIndex,
                            int nDecimals, std::vector<std::string>* pTexts);

  // ---- dates of the cursor bar ----
  // With bFromLast the cursor bar becomes the last filled bar; nothing while it is -1.
  void GetCursorDate(int nBarIndex, int32_t nFallbackDate, int32_t* pOutDate, bool bFromLast);
  void GetDaySpan(int32_t nDate, int nFrequency, int* pOutDays) const;
  void SetCursorBar(int n) { m_cursorBar = n; }
  int GetCursorBar() const { return m_cursorBar; }
  // The rectangle's right edge after the symbol's display name in the larger text font.
  void MeasureSymbolTitle(CDC* pDC, CModeData* pSettings, RECT* pRect) const;

  // ---- coordinates and sizes ----
  // Centre x of box index over first..last of the plot (whole pixels per box); 0 for a bad
  // range.
  static int BarToX(const RECT* pPlot, int nIndex, int nFirst, int nLast);
  static int ValueToY(double dValue, int left, int top, int right, int bottom, double dMax,
                      double dMin, bool bLog);
  static double YToValue(int left, int top, int right, int bottom, int y, double dMin, double dMax,
                         bool bLog);
  static int XToBar(int left, int top, int right, int bottom, int x, int nCount);
  // The widest box (41 down to 3, odd) of which nCount with 2 pixels of gap fit.
  static int PickBoxWidth(int nPlotWidth, int nCount);
  // The area less 1 pixel at left, right and bottom, then the margin (half left, rest right).
  static CRect GetPlotRect(const RECT& rcArea, int nMargin);
  // The strip of the area from the third newest shown bar's box on (the second newest with two
  // shown), which a real-time update can change; unchanged without a main series.
  void CalcUpdateRect(const RECT& rcArea, int nFirst, int nLast, int nMargin, RECT* pOut) const;
  // price / 10^decimals of the symbol, cut (not rounded) after nDecimals digits.
  static void FormatPrice(const CStockAttr* pAttr, std::string* pOut, int32_t nPrice,
                          int nDecimals);

  // ---- range and scale of the main area ----
  // The visible boxes' range into *pMax / *pMin (preset by the caller), kept while it stays
  // within the stored one, then scaled with margins and labels; nothing without boxes, series,
  // valid quote or area.
  void CalcMainChartRange(CStockKey* pKey, CKChartModeData* pSettings, int nArea, int nLastShown,
                          double* pMax, double* pMin, bool bReset, bool bHighLow, bool bLog);
  void CalcMainChartScale(CStockKey* pKey, CKChartModeData* pSettings, double* pMax, double* pMin,
                          bool bLog);
  // The margin a range gets at each end; nUnitSpread for an empty range.
  static double CalcScaleMargin(double dMax, double dMin, int32_t nUnitSpread);

  // ---- periods ----
  // The data types of the sub-charts' server series, registered with (or released from) the
  // key; 0 without key, K-line settings or a sub-chart setting.
  int AddTADataTypes(CStockKey* pKey) { return RegisterTADataTypes(pKey, true); }
  int RemoveTADataTypes(CStockKey* pKey) { return RegisterTADataTypes(pKey, false); }
  // The box of the first nBoxCount that holds the moment at the frequency; -1 for none.
  int FindBoxInPeriod(int nFreq, int32_t nDate, int32_t nTime, const void* pRecords, int nBoxCount,
                      int nChartType) const;
  // Whether the dates share a period of the chart's frequency (true for a missing date); with
  // bExtend, dates the history already covers share one.
  bool IsSamePeriod(CStockKey* pKey, int32_t nDate1, int32_t nDate2, bool bExtend) const;
  // Whether the symbol's end date lies in the month of the newest bar or before it (true
  // without a key or a known end date).
  bool IsQHYPeriodCurrent(CStockKey* pKey, int nFrequency) const;
  // Adds the time changes of the boxes from the first visible one on; 0 without counters or
  // boxes.
  int CountBoxTimeMarks(TimeMarkCounts* pCounts) const;
  // The frequency's name on a chart.
  static std::string GetFrequencyText(int nUnused, int nFrequency);
  // Null outside the real-time bars.
  const QOHistData* GetRealtimeBar(int nIndex) const;
  // Real-time bars first..last (within those held) into pOut; the number copied.
  int CopyRealtimeBarRange(QOHistData* pOut, int nFirst, int nLast) const;
  // Volume high and low of the visible boxes whose last bar has a positive high and low.
  void CalcVisibleVolumeRange();
  int GetHighestBarIndex() const { return m_highBarIndex; }
  int GetLowestBarIndex() const { return m_lowBarIndex; }
  // The boxes of the highest and lowest price among first..last (kind 0 and 4 by close, 1 and
  // 2 by high and low); false (both -1) for another kind or without boxes.
  bool FindHighLowBoxes(int nFirst, int nLast, int nKind);
  void SetHighTagRect(const RECT& rc) { m_highTagRect = rc; }
  void SetLowTagRect(const RECT& rc) { m_lowTagRect = rc; }
  const CRect& GetHighTagRect() const { return m_highTagRect; }
  const CRect& GetLowTagRect() const { return m_lowTagRect; }

  // ---- loading and real-time merge ----
  bool LoadBars(IColorScheme* pScheme, CStockKey* pKey, bool bLoad, bool bUnsubscribe);
  void ClearData(CStockKey* pKey, bool bUnsubscribe);
  bool SetDataRange(CStockKey* pKey, int nVisible, int nFetch, int nLookback);
  bool ResizeDataRange(CStockKey* pKey, int nVisible, int nFetch, int nLookback);
  bool UpdateVisibleDates(int nTotal, int nVisible, int nFetch, int nLookback);
  // ---- refetch of the main series for new counts (TATLBObjRefetch.cpp) ----
  // The series fetched again around its newest bar when slots + lookback differ from its
  // capacity (1 at once when they do not); 1 done, 0 failed (the old series stays, unless the
  // new one was installed and its keys could not be read).
  int ResizeBarSeries(CStockKey* pKey, int nSlots, int nShown, int nLookback);
  int GrowBarSeries(CStockKey* pKey, int nSlots, int nShown, int nLookback);
  int ShrinkBarSeries(CStockKey* pKey, int nSlots, int nShown, int nLookback);
  // shown + lookback bars ending at the newest bar; with fewer older bars, as many from the
  // oldest there is on.
  int RefetchBars(CStockKey* pKey, int nSlots, int nShown, int nLookback);
  // The bars as the new main series of slots + lookback records: at most nShown of them shown,
  // the rest lookback; the first shown and last bar's keys recorded.
  int InstallBars(CStockKey* pKey, int nSlots, int nShown, int nLookback,
                  std::vector<QOHistData> bars);
  // nCount bars around the key, oldest first: history merged with the real-time bars it may
  // not hold yet (backward: ending at the key, forward: from it; the key's own bar only when
  // inclusive). False without a key or when a bar's key cannot be read.
  bool FetchBars(CStockKey* pKey, int32_t nDate, int32_t nTime, int32_t nTickTime, int nCount,
                 bool bBackward, bool bInclusive, std::vector<QOHistData>* pOut);
  // Real-time bars around the key (a date of -1: the newest); false when there are none to
  // search or the key lies before them backward.
  bool CopyRealtimeBars(int32_t nDate, int32_t nTime, int32_t nTickTime, int nCount, bool bBackward,
                        bool bInclusive, std::vector<QOHistData>* pOut) const;
  // The real-time bar of the key (*pKind 1) or the last one before it (*pKind 2); -1 for none,
  // *pKind untouched. A tick time of -1 matches any.
  int FindRealtimeBar(int32_t nDate, int32_t nTime, int32_t nTickTime, int* pKind) const;
  // The bar's (date, time, tick time): intraday bars by their calendar date when they have
  // one; the tick time is always 0. 0 for a null buffer or a negative index.
  int GetBarKey(CStockKey* pKey, const QOHistData* pBars, int nIndex, int32_t* pDate,
                int32_t* pTime, int32_t* pTickTime) const;
  bool BuildBarSeries(CStockKey* pKey, int nMoved, int nVisible, int nFetch, int nLookback);
  // The number of real-time bars added since the last call.
  int UpdateRealtimeBars(CStockKey* pKey);
  bool RefreshExtraSeries(CStockKey* pKey);
  bool LoadTAData(CStockKey* pKey, int nIndicatorId, const char* pszSeriesKey);
  // First series of the type (and, with a name, that name); index to *pIndex.
  TLBSeriesRef GetFitHistData(int nDataType, const char* pszName, int* pIndex = nullptr) const;
  TLBSeriesRef GetMainData() const { return GetFitHistData(0, nullptr); }
  bool AddSeries(CStockKey* pKey, int nIndicatorId, const char* pszName, const void* pRecords,
                 int nTotal, int nKind, int nVisible, int nFetch, int nLookback);
  bool RemoveSeries(CStockKey* pKey, int nIndex);
  void ClearSeries(CStockKey* pKey, bool bUnsubscribe);
  // The box bars as a repaired copy of the records.
  bool SetBoxBars(const QOHistData* pRecords, int nCount);
  bool IsTickUpdatedForFreq(CStockKey* pKey, int nFrequency) const;

  // ---- drawing ----
  void DrawMainChart(CDC* pDC, const CStockAttr* pAttr, CKChartModeData* pSettings,
                     const RECT& rcArea, const RECT& rcScale, const RECT& rcClip, bool bShowGrid,
                     int nFirst, int nLast, int nBarMargin, bool bLog, bool bDrawOverlays,
                     bool bAllOverlayTitles, bool bDrawMarks, COLORREF crFrame, CFont* pFont);
  void DrawBoxes(CDC* pDC, const CStockAttr* pAttr, const CTADataSeries* pSeries,
                 const RECT& rcPlot, const RECT& rcArea, const RECT& rcClip, int nFirst, int nLast,
                 int nBoxWidth, double dMax, double dMin, CFont* pFont, bool bLog);
  void DrawLegend(CDC* pDC, const CStockAttr* pAttr, CKChartModeData* pSettings, int left, int top,
                  int right, int bottom, int nBox, CFont* pFont);
  void GetBoxStateText(std::string* pOut, int nIndex) const;
  void DrawSubChart(CDC* pDC, const CStockAttr* pAttr, CKChartModeData* pSettings,
                    const RECT& rcArea, const RECT& rcScale, const RECT& rcClip, bool bShowGrid,
                    int nSubIndex, int nIndicatorId, int nFirst, int nLast, int nBarMargin,
                    COLORREF crFrame, bool bDrawTitle);
  // Time labels of the boxes nFirst..nLast - 1 into the three label vectors.
  void PlaceTimeLabels(CDC* pDC, CKChartModeData* pSettings, const CTADataSeries* pSeries, int left,
                       int top, int right, int bottom, int nFrequency, int nFirst, int nLast);
  void DrawTimeAxis(CDC* pDC, int left, int top, int right, int bottom, int nBarMargin, int nFirst,
                    int nLast, COLORREF crText, CFont* pFont);
  void DrawScaleLabels(CDC* pDC, const CStockAttr* pAttr, const RECT& rcArea, const RECT& rcScale,
                       const RECT& rcClip, bool bShowGrid, double dMax, double dMin, CFont* pFont,
                       COLORREF crText, UINT nAlign);
  void DrawValueLabels(CDC* pDC, const CStockAttr* pAttr, const RECT& rcArea, const RECT& rcScale,
                       const RECT& rcClip, bool bShowGrid, double dMax, double dMin, CFont* pFont,
                       COLORREF crText, const std::vector<int>& ys, bool bLog, UINT nAlign);
  // Text of one time-axis label of the grain (0 month .. 6 minute); nothing without a box or
  // for another grain.
  static void FormatTimeLabel(const TLBBox* pBox, bool bDateLabel, std::string* pOut, int nKind);
  bool CalcDateLabels(CDC* pDC, CStockKey* pKey, CKChartModeData* pSettings, const RECT& rcArea,
                      int nRightLimit, int nBarMargin, bool bChooseInterval);
  void DrawMarks(CDC* pDC, const RECT& rcClip, int nBottom);
  // The quote line above the chart from three title bars, oldest first; it records the symbol
  // and the place of its alert mark after the name.
  void DrawTitleLine(CDC* pDC, CStockKey* pKey, const QOHistData* pTitleBars, const RECT& rcTitle,
                     bool bUnderlineName, COLORREF crText);
  // Price tag of the highest / lowest box centred between x1 and x2 at y (fallback when
  // missing); false when nothing was placed.
  bool DrawHighTag(CDC* pDC, const CStockAttr* pAttr, int x1, int x2, int y, int yFallback,
                   int left, int top, int right, int bottom, int nKind, CFont* pFont);
  bool DrawLowTag(CDC* pDC, const CStockAttr* pAttr, int x1, int x2, int y, int yFallback, int left,
                  int top, int right, int bottom, int nKind, CFont* pFont);
  const std::string& GetAlertSymbol() const { return m_alertSymbol; }
  const CRect& GetAlertRect() const { return m_alertRect; }
  static void DrawFrame(CDC* pDC, const RECT& rc, COLORREF color);
  static void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF color, int nWidth);
  void GetLabelYs(std::vector<UINT>* pOut) const;

  // ---- the inspector's value box ----
  // The rows of the box that holds the anchor's moment, written from *ppRow on (advanced past
  // them): date, name, prices, the cursor's price (main area only), state with the line count,
  // start and end, top and bottom; minute charts add the times. The number written; 0 for an
  // anchor off the boxes.
  int GetToolValueRows(CStockKey* pKey, int nArea, const ToolAnchor* pAnchor, InspectRow** ppRow,
                       int nFlag, int nChartType);
  int FillToolValueRows(const CStockAttr* pAttr, const CTADataSeries* pSeries, int nArea,
                        const ToolAnchor* pAnchor, InspectRow** ppRow, int nFlag, int nChartType);

  // The inspect column's group of the box that holds the anchor's moment: date, prices, change
  // from the box before, volume, state; appended to *pGroups. The row count.
  int FillInspectorRows(CStockKey* pKey, int nArea, const ToolAnchor* pAnchor,
                        std::vector<std::vector<InspectRow>>* pGroups, bool bFlag, int nChartType);
  int BuildInspectorRows(CStockKey* pKey, const CTADataSeries* pSeries, const ToolAnchor* pAnchor,
                         std::vector<InspectRow>* pRows, int nChartType);

  // ---- title rows ----
  // The overlays' titles over the main area (3001-3006 side by side on the first row, each of
  // 3007-3012 after the first entry on a row of its own), drawn by the indicators; *pOut and
  // title rectangle 0 take the union of *pOut and what they drew.
  void CalcMainChartTitleRects(CDC* pDC, CStockKey* pKey, CKChartModeData* pSettings,
                               const RECT* pArea, int nDecimals, int nSymbolType, RECT* pOut);
  // The title of sub-chart nSub (1-6) at the top of its area; title rectangle nSub and *pOut
  // take what it drew. Nothing for a sub-chart without an indicator entry.
  void CalcSubChartTATitleRect(CDC* pDC, CStockKey* pKey, CKChartModeData* pSettings, int left,
                               int top, int right, int bottom, int nSub, int nDecimals,
                               int nSymbolType, RECT* pOut);
  // Empty outside the areas.
  CRect GetTitleRect(int nArea) const;

  // ---- cursor, anchors and tips ----
  // The last box slot in view (the newest box when the view runs past it): its close, end
  // trading date and time. False without boxes or shown slots.
  bool GetCursorBoxInfo(CStockKey* pKey, int32_t* pClose, int32_t* pDate, int32_t* pTime) const;
  bool GetCursorBarInfo(CStockKey* pKey, int nArea, const RECT* pAreaRect, int nBarMargin,
                        bool bLog, const POINT* pPt, ToolAnchor* pOut, bool* pPastLast) const;
  bool FormatAreaValue(const CStockAttr* pAttr, int nArea, double dValue, std::string* pOut) const;
  // The cursor popups' texts and places: the anchor's value at the price axis's left edge, the
  // end date of its box (the newest for an anchor past it) at the box's x below the time
  // axis's top. False, and the outputs untouched, when the cursor cannot be placed.
  bool FormatCursorValues(CStockKey* pKey, const ToolAnchor& anchor, int nArea, const RECT& rcArea,
                          const RECT& rcPriceAxis, const RECT& rcTimeAxis, std::string* pPriceText,
                          std::string* pDateText, POINT* pPricePt, POINT* pDatePt, bool bLog) const;
  bool AnchorToPoint(int nArea, const RECT& rcArea, int nBarMargin, const ToolAnchor* pAnchor,
                     POINT* pOut, bool bLog) const;
  bool BarValueToPoint(int nArea, const RECT& rcArea, int nBarMargin, const ToolAnchor* pAnchor,
                       POINT* pOut, bool bClamp, const bool* pNoClamp, bool bLog) const;
  // Whether the box ending at the date and time is the newest; *pIsNewest untouched when no box
  // ends there.
  void FindBoxByDateTime(CStockKey* pKey, int32_t nDate, int32_t nTime, double dPrice,
                         bool* pIsNewest) const;
  bool FindAnchorBox(CStockKey* pKey, bool bForce, int32_t nDate, int32_t nTime, double dValue,
                     ToolAnchor* pOut, int* pVisible) const;
  bool MoveAnchorByKeys(CStockKey* pKey, int nArea, int nAreaCount, const RECT& rcArea,
                        int nBarMargin, const ToolAnchor* pFrom, ToolAnchor* pOut, int nBoxes,
                        int nPixels, bool* pAtLast, int* pChanged, int* pNextArea,
                        bool* pPastBottom, bool* pPastTop) const;
  bool AreaValueToPoint(int nArea, const RECT& rcArea, int nBarMargin, int nFirst, int nLast,
                        const ToolAnchor* pAnchor, POINT* pOut, bool* pOk, bool bLog) const;
  bool DragAnchor(int nArea, const RECT& rcArea, int nBarMargin, ToolAnchor* pAnchor,
                  const POINT* pFrom, POINT* pTo, bool* pAtLast, bool* pAtFirst, bool bLog) const;
  bool GetAnchorDateTime(CStockKey* pKey, int nOldFirst, ToolAnchor* pAnchor) const;
  // x of the first and last visible box into left and right.
  bool GetVisibleXRange(const RECT& rcArea, int nBarMargin, RECT* pOut) const;
  void GetVisibleIndexRange(int* pFirst, int* pLast) const;
  int GetCursorValueTexts(const CStockAttr* pAttr, int nBarIndex, int nDecimals,
                          std::vector<std::string>* pTexts);
  bool IsAnchorVisible(CStockKey* pKey, const ToolAnchor* pAnchor) const;
  void GetBarTipText(const CStockAttr* pAttr, const ToolAnchor* pAnchor, std::string* pOut) const;

 private:
  // Loading steps.
  bool FetchMainSeries(CStockKey* pKey, int nVisible, int nFetch, int nLookback);
  bool MergeRealtimeIntoSeries(CStockKey* pKey, QOHistData* pRecords, int nVisible, int nFetch,
                               int nLookback);
  bool MergeRealtimeDaily(CStockKey* pKey);
  bool MergeRealtimeWeekMonth(CStockKey* pKey, bool bSkipWhenCurrent);
  void MergePeriodBar(QOHistData& bar, CStockKey* pKey, bool bOnlyWhenNewer);
  void CorrectPeriodEndDate(CStockKey* pKey, QOHistData& bar);
  bool IsHistoryCurrent(CStockKey* pKey) const;
  bool MergeRealtimeBars(CStockKey* pKey, int nMoved, int nVisible, int nFetch, int nLookback);
  bool ReloadRealtimeWindow(CStockKey* pKey, int nMoved, int nVisible, int nFetch, int nLookback);
  int BuildMinuteBarsFromTicks(CStockKey* pKey, const CTADataSeries* pSeries, int nTickId);
  int BuildDailyBarFromQuote(CStockKey* pKey);
  int AlignTAData(CStockKey* pKey, const QOHistData* pMain, int nMainCount,
                  const unsigned char* pTA, int nTACount, int nRecordSize,
                  std::vector<unsigned char>& out) const;
  // Releases the key's subscriptions of a series.
  void ReleaseSeries(CStockKey* pKey, const CTADataSeries& series) const;
  bool IsNotPastPeriod(CStockKey* pKey, int32_t nBarDate, int32_t nRecordDate) const;
  int32_t GetTodayDate(CStockKey* pKey) const;
  bool HasRealtimeBars() const { return m_rtBarCount > 0 && !m_rtBars.empty(); }
  // The newest real-time bar that counts; call only with HasRealtimeBars.
  const QOHistData& LastRealtimeBar() const;
  int RegisterTADataTypes(CStockKey* pKey, bool bAdd);
  // One bar against the last box: a new box when it passes the box or the last nLines boxes.
  void ApplyBoxBar(const QOHistData& bar, int nLines);
  // Drawing steps.
  void DrawPriceItem(CDC* pDC, const RECT& rc, const std::string& text, int32_t nPrice, int32_t nUp,
                     int32_t nDown, int32_t nRef, int nFrequency);
  // Cursor steps.
  void FillAnchor(CStockKey* pKey, const CTADataSeries* pSeries, int nBox, ToolAnchor* pOut) const;

  std::vector<TLBSeriesRef> m_series;
  std::vector<TLBIndicatorRef> m_mainIndicators;
  std::vector<TLBIndicatorRef> m_subIndicators;
  std::vector<QOHistData> m_boxBars;
  // The real-time bars made so far; m_rtBarCount of them count (a day's bar the history
  // already holds does not).
  std::vector<QOHistData> m_rtBars;
  std::vector<TLBMarkRef> m_marks;
  CObject* m_pModeData = nullptr;  // not owned
  int m_dateLabelKind = -1;
  bool m_hasVolume = true;
  std::vector<TLBPosText> m_dateLabels;
  std::vector<TLBPosText> m_priceLabels;
  std::vector<int> m_timeLabelX;
  std::vector<std::string> m_timeLabelTexts;
  std::vector<CRect> m_timeLabelRects;
  int32_t m_visFirstDate = 0;
  int32_t m_visLastDate = 0;
  int32_t m_visFirstTime = 0;
  int32_t m_visLastTime = 0;
  int32_t m_lastHistDate = 0;
  double m_lastHistVolume = 0.0;
  int m_lotSize = 1;
  int m_rtFirst = -1;
  int m_rtLast = -1;
  int m_rtOffset = -1;
  int m_cursorBar = -1;
  double m_volumeHigh = -1e9;
  double m_volumeLow = 1e9;
  double m_savedMax = 0.0;
  double m_savedMin = 0.0;
  double m_areaMax[AREA_COUNT] = {};
  double m_areaMin[AREA_COUNT] = {};
  int m_areaDecimals[AREA_COUNT] = {};
  int m_barCount = 0;
  int m_histCount = 0;
  int m_rtBarCount = 0;
  int m_boxBarCount = 0;
  CRect m_areaRects[AREA_COUNT];
  CRect m_titleRects[AREA_COUNT];
  int m_rightReserve = 0;
  int m_reserveInUse = 0;
  std::map<std::string, int> m_dateKeyMap;
  IColorScheme* m_pColorScheme = nullptr;  // not owned
  int32_t m_latestDate = 0;
  bool m_logScale = false;
  std::vector<TLBBox> m_boxes;
  int m_firstVisibleBox = 0;
  int m_lastVisibleBox = 0;
  // Layout results.
  int m_highBarIndex = -1;
  int m_lowBarIndex = -1;
  CRect m_highTagRect;
  CRect m_lowTagRect;
  ITAServices* m_pServices = nullptr;  // not owned
  // The title line's alert record.
  std::string m_alertSymbol;
  CRect m_alertRect;
};
