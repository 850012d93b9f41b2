#pragma once
// The upper window of the bid/ask pane: an intraday line chart of the market-wide bid/ask
// statistics of one index symbol. The rows come from the pane (IBidAskDataSource), the chart
// derives up to three series by the chart kind ("Type" 1 to 10), scales them onto a rounded
// value axis and an axis of the trading session, and draws only the new span as rows arrive.
// A tab strip under the chart picks the kind and can rotate through the kinds by a timer.

#include <memory>
#include <string>
#include <vector>

#include "qo/chart/ToolPaneBase.h"
#include "win/Geometry.h"

class CBidAskModeData;
class CColorScheme;
class CDC;
class CFontRef;
class CPaneWnd;
class CQOTabCtrl;
class CStockKey;
class CToolYValueWnd;
class IBidAskDataSource;

// Tool-pane window of the bid/ask pane's children: an empty paint, deleted after its last
// message.
// What ShowCursorValues gets and gives back.
struct ToolCursorRecord {
  int nArea = 0;
  CWnd* pToolWnd = nullptr;
  int nBar = 0;
  double dValue = 0.0;
  BOOL bShow = FALSE;
  std::string strTime;   // out
  std::string strValue;  // out
  CPoint ptTime;         // out
  CPoint ptValue;        // out
};

class CBidAskChildWnd : public CToolPaneBase {
  DECLARE_DYNCREATE(CBidAskChildWnd)

 public:
  CBidAskChildWnd() = default;

 protected:
  void OnPaint() override;
  void PostNcDestroy() override;
};

class CBidAskChart : public CBidAskChildWnd {
  DECLARE_DYNCREATE(CBidAskChart)

 public:
  static constexpr UINT kTabCtrlId = 9120;
  static constexpr UINT kValueWndId = 9000;
  static constexpr UINT_PTR kRotateTimer = 10;
  static constexpr int kTabHeight = 18;
  static constexpr int kRightMargin = 18;
  // The index whose values the axis shows unscaled.
  static constexpr const char* kSpecialIndex = "ZKEI.TE";

  CBidAskChart();
  ~CBidAskChart() override;

  // ---- Operations of the split window and the pane ----
  void Recalc();
  // Recomputes after new rows (notice types 4 to 6) and gives the part to repaint.
  void OnDataNotice(int nType, RECT* pInvalid);
  void RequestFullRedraw();
  // The whole chart into a DC (printing, images).
  void RenderTo(CDC* pDC, int nScale);
  void OnColorChanged();
  void OnFontChanged();
  void ShowTabStrip(BOOL bShow);
  void SetMarketKind(int nKind) { m_nMarketKind = nKind; }
  // The colour table drawn with: the owning main frame's unless one is set (a chart drawn
  // outside a frame, into an image).
  void SetColorTable(CColorScheme* pColors);
  CColorScheme* GetColorTable() const;
  int GetMarketKind() const { return m_nMarketKind; }

  // ---- Chart kinds and rotation ----
  void RebuildTabs();
  void SelectCurrentTab();
  void NextChartKind();
  void PrevChartKind();
  void ApplyRotation();

  // ---- Drawing-tool cursor ----
  BOOL GetLastAnchor(int* pValue, int* pDate, int* pRow);
  void MoveToolCursorToLast(BOOL bMove);
  void ResyncToolCursor();
  void HideToolCursor();

  // ---- Tool-pane slots ----
  CToolMgr* GetToolMgr() const override;
  int GetToolKindMask() const override { return 4097; }
  BOOL GetAreaRect(RECT* pRect, int nArea) override;
  int GetAreaCount() const override { return 2; }
  BOOL GetAreaKey(int nArea, std::string* pKey) const override;
  int FindAreaByKey(const char* pKey, bool bFlag) const override;
  int GetDefaultArea() const override { return 0; }
  int HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bVerticalOnly) override;
  BOOL GetAreaInfo(int nArea, AreaInfo* pInfo) override;
  BOOL PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) override;
  // bClamp: a bar past the newest row is drawn at the right edge.
  BOOL AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                     int* pFlag) override;
  BOOL AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) override;
  // The time of an anchor here is its row.
  BOOL FindAnchor(int nArea, int nFreq, int nDate, int nTime, double dValue, ToolAnchor* pAnchor,
                  int* pInRange) override;
  // dx: a row step in its direction; dy: a 3-pixel step.
  BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                  int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) override;
  int GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) override;
  BOOL IsAnchorVisible(const ToolAnchor* pAnchor, int nFlag1, int nFlag2) override;
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  // The crosshair's time and value popups, as the tools ask for them.
  void ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                      bool bShow) override;
  void ShowCursorValues(ToolCursorRecord* pRecord);
  // The two halves of ShowCursorValues: the time text and its point under the frame, the value
  // text and its point left of the area.
  void CalcCursorTimeText(ToolCursorRecord* pRecord) const;
  void CalcCursorValueText(ToolCursorRecord* pRecord) const;
  void MoveToolCursorTo(int nBar);
  // The frequency code placed tools carry here: 3 for five-minute rows, 2 for minute rows, 0
  // without settings or another interval.
  int GetToolFreqCode() const;
  BOOL IsCursorSyncPane() const override { return TRUE; }
  CPaneRecord* GetPaneRecord() const override;
  CWnd* GetParentWnd() const override;

  // ---- State, for the pane and for tests ----
  const std::vector<double>& GetSeries(int n) const { return m_series[n]; }
  BOOL IsSeriesVisible(int n) const { return m_bVisible[n]; }
  double GetMainMin() const { return m_dMainMin; }
  double GetMainMax() const { return m_dMainMax; }
  double GetBandMin() const { return m_dBandMin; }
  double GetBandMax() const { return m_dBandMax; }
  int GetBandFlag() const { return m_nBandFlag; }
  int GetLastValidRow() const { return m_nLastValidRow; }
  int GetNextDrawRow() const { return m_nNextDrawRow; }
  BOOL IsRedrawAll() const { return m_bRedrawAll; }
  int GetGridCount() const { return m_nGridCount; }
  const CRect& GetPlotRect() const { return m_rcPlot; }
  const CRect& GetBandRect() const { return m_rcBand; }
  const CRect& GetFrameRect() const { return m_rcFrame; }
  CQOTabCtrl* GetTabStrip() const { return m_pTab.get(); }
  CToolYValueWnd* GetValueWnd() const { return m_pValueWnd.get(); }
  CToolYValueWnd* GetTimeWnd() const { return m_pTimeWnd.get(); }

  // ---- The arithmetic, on its own ----
  // Market kind 1 -> 35, 2 -> 36, 3 -> 37, 4 -> 34, others 33.
  static int GetTickKind(int nMarketKind);
  // HHMMhhmm of the trading session into start and end seconds of the day.
  static void SplitSessionTime(int nTradeTime, int* pStart, int* pEnd);
  // Rounds the main range to axis steps and fits the band above it (off when it cannot be).
  static void RoundAxisRange(double& dMin, double& dMax, double& dBandMin, double& dBandMax,
                             int& nBandFlag);
  static int ValueToY(double dValue, double dMin, double dMax, const CRect& rc, double dDivisor);
  static double YToValue(int y, double dMin, double dMax, const CRect& rc, double dDivisor);
  static int TimeToX(int nTime, int nStart, int nEnd, const CRect& rc);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void OnTabSelChange();
  void OnTabRotateToggle();

  // What the chart reads of the symbol key: the records of its tick kind, and the first trading
  // session in seconds of the day (0 and 0 without a key).
  virtual int GetTickCount() const;
  virtual void GetSessionSeconds(int* pStart, int* pEnd) const;

 private:
  // ---- What the chart reads ----
  IBidAskDataSource* GetSource() const;
  CPaneWnd* GetPane() const;
  CBidAskModeData* GetSettings() const;
  CStockKey* GetKey() const;
  int GetCell(int nRow, int nCol) const;
  int GetRowCount() const;
  int GetRowTime(int nRow) const;
  BOOL IsSpecialIndex() const;
  // 1 for kinds 1 and 4 (and the special index with kinds 2, 3, 5 to 10), else 100.
  double GetDivisor() const;
  std::string GetSymbolName() const;
  int GetTodayDate() const;
  COLORREF GetColor(int nSlot) const;
  CFontRef* GetTextFont() const;
  CFontRef* GetLabelFont() const;
  int GetLabelHeight() const;
  std::vector<UINT> GetTabIDs() const;

  // ---- Series ----
  void UpdateBandFlag(int nKind);
  void CalcSeries(int nKind);
  int FindLastValidRow() const;
  int XToRow(int x) const;
  int RowToX(int nRow, const CRect& rc) const;
  BOOL GetAreaRange(int nArea, CRect* pRect, double* pMin, double* pMax) const;
  BOOL IsFrameUsable() const;
  void SetTypeFromTab(int nIndex);
  void SetStripFont();

  // ---- Drawing ----
  void DrawChart(CDC* pDC);
  void DrawLines(CDC* pDC);
  void DrawNewPoints();
  void GetDrawnSpanX(int* pLeft, int* pRight) const;
  void DrawValueLabel(CDC* pDC, int x, int y, double dValue, double dStep, BOOL bDense);
  void DrawBandLabel(CDC* pDC, double dValue);
  void DrawHourLabel(CDC* pDC, int x, int nHour, CRect* pPrev);
  void DrawBreakMark(CDC* pDC);
  void DrawGridLine(CDC* pDC, int y, int nLeft, int nRight);
  std::string FormatCursorValue(double dValue, int nArea, double* pClamped) const;

  std::unique_ptr<CQOTabCtrl> m_pTab;
  std::unique_ptr<CToolYValueWnd> m_pValueWnd;
  std::unique_ptr<CToolYValueWnd> m_pTimeWnd;
  std::vector<double> m_series[3];
  double m_dMainMin = 0.0;
  double m_dMainMax = 1.0;
  int m_nLastValidRow = -1;
  int m_nNextDrawRow = 0;
  BOOL m_bRedrawAll = TRUE;
  CRect m_rcPlot;
  int m_nGridCount = 3;
  CRect m_rcBand;
  double m_dBandMax = 0.0;
  double m_dBandMin = 0.0;
  int m_nBandFlag = 0;
  CRect m_rcFrame;
  BOOL m_bVisible[3] = {TRUE, TRUE, TRUE};
  int m_nMarketKind = 0;
  CColorScheme* m_pColors = nullptr;  // not owned
};
