#pragma once
// The point-and-figure chart window (chart type 3 of the K-line pane): a title line, a strip of
// eight frequency buttons, a grid of square boxes showing the columns of its COXChartData and a
// price column at the right. The pane's horizontal bar moves the window of columns, its
// vertical bar the shown box rows; the zoom commands change the box size in pixels. Drawing
// tools work on it by column index (x) and box level (y), a column named by its date and seq.

#include <memory>
#include <string>

#include "qo/chart/OXChartData.h"
#include "qo/chart/TABaseWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolYValueWnd.h"
#include "qoUI/QOIconButton.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/Geometry.h"

class CTAObj;
class CToolTipCtrl;

class COXChartWnd : public CTABaseWnd {
  DECLARE_DYNCREATE(COXChartWnd)

 public:
  static constexpr UINT kYValueWndId = 9000;
  static constexpr UINT kFirstFreqButtonId = 13002;
  static constexpr int kFreqButtonCount = 8;
  static constexpr int kDefaultZoom = 3;
  static constexpr int kZoomCount = 5;
  // Columns assumed before or after the window while that history is not loaded.
  static constexpr int kUnloadedColumns = 50;
  static constexpr UINT_PTR kHoverTimer = 8996;
  static constexpr int kToolKindMask = 0x1006;

  COXChartWnd();
  ~COXChartWnd() override;

  // ---- Operations the K-line pane drives ----
  void InitChart() override;
  void OnDataNotify(int nType, const char* pRecord, int nAccepted) override;
  void OnSymbolChanged() override;
  void OnDataReload() override;
  void OnFontChanged() override;
  void OnShowTitleChanged() override { Layout(); }
  void OnFreqChanged() override;
  void ApplyModeData(CKChartModeData* pOld, CKChartModeData* pNew, int nChanged) override;
  void OnHScroll(int nCode, int nPos, CWnd* pBar) override;
  void OnVScroll(int nCode, int nPos, CWnd* pBar) override;
  int OnZoom(int nCommandId) override;
  void ShowInspectorCursor(bool bShow) override;
  bool IsPassThroughKey(const MSG* pMsg) override;
  void PrintChart(CDC* pDC, int nScale) override;
  void GetAreaRect(int nArea, RECT* pOut) override { *pOut = m_rcGrid; }
  void TrackHover(int x, int y) override;
  void UpdateTickNow() override { DoUpdateTick(); }

  // ---- Drawing-tool interface (OXChartWndTools.cpp) ----
  int GetToolKindMask() const override { return kToolKindMask; }
  BOOL GetAreaRect(RECT* pRect, int nArea) override;
  int GetAreaCount() const override { return 1; }
  BOOL GetAreaKey(int nArea, std::string* pKey) const override;
  int FindAreaByKey(const char*, bool) const override { return 0; }
  int GetDefaultArea() const override { return 0; }
  int HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bVerticalOnly) override;
  BOOL GetAreaInfo(int nArea, AreaInfo* pInfo) override;
  BOOL PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) override;
  BOOL FormatAreaValue(int nArea, double dValue, std::string* pText) override;
  BOOL AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                     int* pFlag) override;
  BOOL AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) override;
  // Date -10 finds the first shown column whose boxes hold the value.
  BOOL FindAnchor(int nArea, int nFreq, int nDate, int nSeq, double dValue, ToolAnchor* pAnchor,
                  int* pFound) override;
  BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dColumns, int dRows,
                  int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) override;
  int GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) override;
  BOOL IsAnchorVisible(const ToolAnchor* pAnchor, int nFreq, int nFlag2) override;
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  void ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                      bool bShow) override;
  int GetBarSpacing() const override;
  // A stored point keeps the column index of the data window as its bar position.
  BOOL StoreAnchorBar(int nArea, const ToolAnchor* pAnchor, ToolItemAnchor* pStored, int nFlag,
                      bool bFlag) override;
  void GetToolFont(CFontSizeSetting* pFont) override;
  // The crosshair's own value box only while the pane's inspect column is hidden.
  BOOL IsInspectAllowed() const override;
  BOOL IsCursorSyncPane() const override { return TRUE; }
  // Moves every anchor of an item (up to three, ending at one dated 0) by the columns and box
  // levels between two points, cut so that none leaves the shown columns or levels; the new
  // point moves back by the cut. Flag 0 moves; a set flag or a chart without boxes changes
  // nothing. Answers 0.
  int MoveToolAnchors(int nFlag, const ToolItem& item, ToolItem* pOut, POINT ptFrom, POINT* pTo);

  // ---- State, for the pane and tests ----
  COXChartData& GetData() { return m_data; }
  int GetZoomIndex() const { return m_nZoomIndex; }
  int GetBoxPixels() const;
  int GetRows() const { return m_nRows; }
  int GetCols() const { return m_nCols; }
  const CRect& GetGridRect() const { return m_rcGrid; }
  const CRect& GetAxisRect() const { return m_rcAxis; }
  const CRect& GetFrameRect() const { return m_rcFrame; }
  const CRect& GetTitleRect() const { return m_rcTitle; }
  const CRect& GetStripRect() const { return m_rcStrip; }
  int GetVScrollPos() const { return m_nVScrollPos; }
  int GetVScrollLast() const { return m_nVScrollLast; }
  int GetHScrollPos() const { return m_nHScrollPos; }
  int GetRangeTop() const { return m_nRangeTop; }
  int GetRangeBottom() const { return m_nRangeBottom; }
  CQOTwoStateBtn& GetFreqButton(int i) { return m_btnFreq[i]; }
  // The level of the first shown row.
  int TopShown() const;
  int BottomShown() const;
  // Decimals of the price labels: none for a whole-unit box.
  int AxisDecimals() const;

  bool Layout();
  bool Reload();
  void Draw(CDC* pDC);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // ---- Market tag tip and symbol-alert mark ----
  static constexpr int kToolTextSize = 80;
  static constexpr UINT_PTR kMarketTagToolId = 1;
  const CRect& GetTagRect() const { return m_rcTag; }
  // -1 without info or outside the market tag; 1 inside it.
  int OnToolHitTest(CPoint point, CTAChartWnd::ChartToolInfo* pTI) const;
  // The market tag's short label cut to the tip buffer; false without the tooltip control.
  bool OnToolTipNeedText(char (&text)[kToolTextSize]);
  bool OnToolTipNeedText(char16_t (&text)[kToolTextSize]);
  BOOL PreTranslateMessage(MSG* pMsg) override;
  const SymbolAlertInfo& GetAlertInfo() const { return m_alert; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

 private:
  void ResetScrollBars();
  void ApplyColumnLayout(int nKeepTop, int nKeepBottom);
  void ApplyPlaceholderLayout();
  void ApplyVerticalRange(int nTop, int nBottom, int nRef, int nKeepTop, int nKeepBottom);
  bool RefreshView(int nShift);
  bool ScrollViewForward(int nShift);
  bool MoveWindowOfColumns(int nShift, bool bForward);
  bool MergeRealtimeAndLayout();
  bool UpdateRealtimeAndLayout();
  void DoUpdateTick();
  void UpdateFreqButtons();
  void PlaceFreqButtons();
  void OnFreqButton(UINT nID);
  void SetVScroll(int nPos, int nLast);
  // The tool cursor on the newest shown column.
  void CursorToNewestColumn(bool bShow);
  void DrawTitle(CDC* pDC);
  void DrawPriceAxis(CDC* pDC);
  void DrawColumns(CDC* pDC);
  void DrawBox(CDC* pDC, bool bX, int x, int y, int w, int h);
  bool IsMyNotice(const char* pRecord);
  void UpdateMarketTagTip(CPoint point);
  std::string GetMarketTagTipText() const;
  // The alert mark after the symbol's name: registered (again for a new symbol, updated for a
  // moved place), then drawn by the manager.
  void SyncSymbolAlert(CDC* pDC, const std::string& symbol, const CRect& rcMark);
  void UnregisterSymbolAlert();
  bool HasPlaceholder(OXColumn* pOut);
  int ClampIndex(int i, int n) const;

  CRect m_rcTitle, m_rcAxis, m_rcFrame, m_rcGrid;
  int m_nZoomIndex = kDefaultZoom;
  int m_nRows = 0;
  int m_nCols = 0;
  int m_nHScrollPos = 0;
  int m_nHScrollLast = 0;
  int m_nVScrollPos = 0;
  int m_nVScrollLast = 0;
  int m_nRangeTop = 0;
  int m_nRangeBottom = 0;
  int m_nHover = 0;
  COXChartData m_data;
  CToolYValueWnd m_wndYValue;
  std::unique_ptr<CTAObj> m_pTAObj;
  CRect m_rcTag;
  CRect m_rcStrip;
  CQOTwoStateBtn m_btnFreq[kFreqButtonCount];
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
  bool m_bTagTipShown = false;
  bool m_bPrinting = false;
  SymbolAlertInfo m_alert;
};
