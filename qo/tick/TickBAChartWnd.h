#pragma once
// The tick pane's bid/ask chart ("CTickBAChartWnd", child kind 12): minute by minute over the
// day, the accumulated bid side and ask side of the pane's symbol (stocks: their trades by side;
// index-like and futures symbols: the order statistics of tick list 2, with the trades as a
// third line), and their difference as bars along the bottom of the lines. Two buttons (1101,
// 1102) switch the source of the symbols with a second sub-market. The window's life and notices
// are in TickBAChartWnd.cpp, its painting in TickBAChartPaint.cpp, its drawing-tool areas,
// anchors and cursor labels in TickBAChartTools.cpp; the rules without a window are in
// TickBAChartRules.h.

#include <memory>
#include <string>
#include <vector>

#include "qo/chart/ToolYValueWnd.h"
#include "qo/tick/TickBAChartRules.h"
#include "qo/tick/TickChildWnd.h"

class CQOTwoStateBtn;
class CStockKey;

// What the tool manager hands over for the two cursor labels.
struct BACursorRecord {
  int area = 0;
  double value = 0;
  int time = 0;
  int index = 0;
  BOOL show = FALSE;
};

class CTickBAChartWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickBAChartWnd)

 public:
  static constexpr UINT kSubMarketButton1 = 1101;
  static constexpr UINT kSubMarketButton2 = 1102;
  static constexpr UINT kTimeLabelId = 8999;
  static constexpr UINT kValueLabelId = 9000;
  static constexpr int kToolKindMask = 4097;

  CTickBAChartWnd();
  ~CTickBAChartWnd() override;

  // ---- The tick-pane protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nScale) override;
  void OnSelect(BOOL bSelect) override;

  // ---- Drawing-tool protocol (TickBAChartTools.cpp) ----
  int GetToolKindMask() const override { return kToolKindMask; }
  BOOL GetAreaRect(RECT* pRect, int nArea) override;
  int GetAreaCount() const override { return 2; }
  BOOL GetAreaKey(int nArea, std::string* pName) const override;
  int FindAreaByKey(const char* pName, bool bFlag) const override;
  int GetDefaultArea() const override { return 0; }
  int HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bVerticalOnly) override;
  BOOL GetAreaInfo(int nArea, AreaInfo* pInfo) override;
  BOOL PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) override;
  BOOL AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                     int* pVisible) override;
  BOOL AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) override;
  BOOL FindAnchor(int nArea, int nFreq, int nDate, int nIndex, double dValue, ToolAnchor* pAnchor,
                  int* pVisible) override;
  BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                  int* pNewArea, bool* pAtLow, bool* pAtHigh) override;
  int GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) override;
  BOOL IsAnchorVisible(const ToolAnchor* pAnchor, int nFlag1, int nFlag2) override;
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  void ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                      bool bShow) override;
  void ScrollToAnchor(int nArea, int nFlag, int nDate, int nTime, double dValue) override;

  void UpdateCursorLabels(const BACursorRecord& record);
  void SyncCursorAtLastBar() { SetCursorAtLastBar(TRUE); }
  BOOL GetNewestCursorValue(double* pValue, int* pMinute, int* pIndex);
  bachart::BAValueRange GetAreaValueRange(int nArea) const;
  int FindNearestRecord(int x, const RECT& rect) const;
  void UpdateAreaValueRanges();

  // ---- Own operations ----
  int GetTickListKind(BOOL bExtended) const;
  int GetSessionCount() const;
  int GetRecordCount() const { return static_cast<int>(m_series.points.size()); }
  int GetRecordTime(int nIndex) const;
  double GetThirdSeriesValue(int nIndex) const;
  std::string FormatSeriesValue(double dValue, BOOL bOneDecimal) const;
  static int GetUnitStringId(int nSymbolType) { return bachart::UnitStringIdOf(nSymbolType); }
  static BOOL HasSubMarketChoice(int nSymbolType) {
    return bachart::HasSubMarketChoice(nSymbolType);
  }
  int GetSessionEndExtension() const;
  void LoadSessionTimes();
  BOOL BuildSeries(BOOL bReset);
  void ClearSeries();
  void ResetPaintStart();
  void RoundValueScale() { bachart::RoundValueScale(&m_series.valueMin, &m_series.valueMax); }
  int RecordToX(int nIndex, const RECT& rect) const;
  int ValueToY(double dValue, const RECT& rect) const;
  int MapTimeToX(int nSeconds, int nStart, int nEnd, const RECT& rect) const {
    return bachart::MapTimeToX(nSeconds, nStart, nEnd, rect);
  }
  BOOL IsNoticeForChart(int nType, const void* pRecord) const;
  void InvalidateNewest();
  // New ticks of a notice: the series extended, the newest stretch repainted (all of it when
  // the scale changed).
  void ExtendFromNotice(double dOldMin, double dOldMax);

  // ---- State, for the other files and the tests ----
  const std::vector<BAChartPoint>& GetPoints() const { return m_series.points; }
  double GetValueMin() const { return m_series.valueMin; }
  double GetValueMax() const { return m_series.valueMax; }
  int GetMaxAbsDifference() const { return m_series.maxAbsDifference; }
  BOOL GetNoPositiveDifference() const { return m_series.noPositiveDifference; }
  int GetSubMarket() const { return m_nSubMarket; }
  const bachart::BASessions& GetSessions() const { return m_sessions; }
  const BAPaintStart& GetPaintStart() const { return m_paintStart; }
  const CRect& GetLineRect() const { return m_lineRect; }
  const CRect& GetBarRect() const { return m_barRect; }
  const CRect& GetTimeLabelRect() const { return m_timeLabelRect; }
  const CRect& GetValueLabelRect() const { return m_valueLabelRect; }
  CQOTwoStateBtn* GetSubMarketButton(int n) const {
    return n == 1 ? m_pSubMarketButton1.get() : m_pSubMarketButton2.get();
  }
  CToolYValueWnd* GetTimeLabelWnd() { return &m_timeLabelWnd; }
  CToolYValueWnd* GetValueLabelWnd() { return &m_valueLabelWnd; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void OnSubMarket1() { SelectSubMarket(1); }
  void OnSubMarket2() { SelectSubMarket(2); }
  void SelectSubMarket(int nSubMarket);
  void CreateMarketButtons();
  void UpdateMarketButtons();
  void ShowMarketButtons(BOOL bShow);
  // The tool cursor to the newest point when the current tool works here (and, with
  // bOnlyAtLast, the cursor sat on the newest point).
  void FollowNewestWithCursor(BOOL bOnlyAtLast);
  BOOL IsToolOnThis() const;

  // ---- Painting (TickBAChartPaint.cpp) ----
  int GetDigitTextHeight();
  int GetLegendHeight();
  int CalcValueLabelWidth();
  void DrawUnsupportedNotice(CDC* pDC, const CRect& rect);
  BOOL LayoutMarketButtons(const CRect& row);
  void DrawLegend(CDC* pDC, const CRect& rect);
  void DrawChartBody(CDC* pDC, int L, int T, int R, int B, const CRect& clip);
  void DrawValueGrid(CDC* pDC, const CRect& plot, int nFontHeight);
  void DrawValueLabel(CDC* pDC, int x, int y, int nLevel, int nFontHeight);
  std::string ValueLabelText(int nLevel) const;
  void DrawTimeAxis(CDC* pDC, const CRect& plot, const CRect& labelRow, int nFontHeight,
                    CRect* pFirstSession);
  void DrawDifferenceBars(CDC* pDC, const CRect& clip);
  void DrawSeriesLines(CDC* pDC, const CRect& sessionRect, const CRect& clip);
  // From where the lines or bars are drawn again for the clip box.
  int PaintStartIndex(int nIndex, int nX, const CRect& clip) const;
  void DrawPlacedTools(CDC* pDC);
  int SchemeColor(int nSlot) const;
  bachart::BATickReader MakeReader() const;

 private:
  CRect m_lineRect;
  bachart::BASeries m_series;  // the points, the scale and the difference bars' state
  BAPaintStart m_paintStart;
  bachart::BASessions m_sessions;
  bachart::BAValueRange m_areaRanges[2];
  CRect m_timeLabelRect;
  CRect m_valueLabelRect;
  CToolYValueWnd m_timeLabelWnd;
  CToolYValueWnd m_valueLabelWnd;
  CRect m_barRect;
  std::unique_ptr<CQOTwoStateBtn> m_pSubMarketButton1;
  std::unique_ptr<CQOTwoStateBtn> m_pSubMarketButton2;
  int m_nSubMarket = 1;
};
