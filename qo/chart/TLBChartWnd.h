#pragma once
// The three-line-break chart window (chart type 6 of the K-line pane): one chart area of boxes
// with its price axis at the right and time axis below, a title row and a strip of eight
// frequency buttons. The window decides what is loaded and which box slots are in view; its
// chart object (`CTATLBObj`) holds the bars, builds the boxes, scales and draws.
// Layout, loading, scrolling, zoom and keys here; painting, notices and the tool host in
// TLBChartWndPaint.cpp. UI thread only.
//
// Terms: a slot is one box position of the scroll range (0 = oldest box); firstVisible and
// lastVisible are the slots in view; totalSlots is the scroll range (boxes + right reserve, at
// least one screen).

#include <memory>
#include <vector>

#include "qo/chart/TABaseWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolYValueWnd.h"
#include "qo/ta/ToolAnchor.h"
#include "qoUI/QOIconButton.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/Geometry.h"

class CTATLBObj;
class CToolTipCtrl;

class CTLBChartWnd : public CTABaseWnd {
  DECLARE_DYNCREATE(CTLBChartWnd)

 public:
  static constexpr UINT kCursorPopupId = 9000;
  static constexpr UINT kFirstFreqButtonId = 13002;
  static constexpr int kFreqButtonCount = 8;
  static constexpr int kAreaCount = 7;
  static constexpr int kFetchStep = 200;
  static constexpr int kDefaultVisible = 200;
  static constexpr int kLoadMoreTrigger = 18;
  static constexpr UINT kHoverTimer = 8996;

  CTLBChartWnd();
  ~CTLBChartWnd() override;

  // ---- Pure rules of the view ----
  // Box slots of barWidth pixels that fit a chart of the width; at least 1.
  static int FitBoxCount(int nWidth, int nBarWidth);
  // Empty slots kept right of the newest box for a view of n slots.
  static int ReserveFor(int n);
  // The frequency code of a button (0 outside) and its pane command.
  static int FreqOfButton(int nButton);
  static UINT CommandOfButton(int nButton);

  // ---- Operations the K-line pane drives ----
  void InitChart() override;
  void OnDataNotify(int nType, const char* pRecord, int nAccepted) override;
  void OnSymbolChanged() override;
  void OnDataReload() override;
  void OnFontChanged() override;
  void OnFreqChanged() override;
  void OnChartSettingChanged() override;
  void ApplyModeData(CKChartModeData* pNewData, CKChartModeData* pOldData, int nReserved) override;
  void OnHScroll(int nCode, int nPos, CWnd* pBar) override;
  bool OnKeyDown(int nKey, int nRepeat, int nFlags) override;
  int OnColorChanged() override;
  int OnZoom(int nCommandId) override;
  bool IsPassThroughKey(const MSG* pMsg) override;
  bool HasVScrollBar() override { return false; }
  bool CalcKChartInfo(bool bFull, int* pChanged) override;
  void GetAreaRect(int nArea, RECT* pOut) override;
  void ScrollBars(int nCount) override;
  void ToggleMaximizeArea() override;
  void SelectNextArea(bool bForward) override;
  void UpdateTickNow() override;
  void PrintChart(CDC* pDC, int nScale) override;
  // The symbol name rests under the pointer: the name is highlighted while timer 8996 runs.
  void TrackHover(int x, int y) override;
  bool IsHovering() const { return m_bHover; }
  // The pane's inspect column lists the last box in view while the crosshair is not on this
  // chart.
  void UpdateInspector();

  // ---- Market tag tip and symbol-alert mark ----
  static constexpr int kToolTextSize = 80;
  static constexpr UINT_PTR kMarketTagToolId = 1;
  // -1 without info or outside the market tag; 1 inside it.
  int OnToolHitTest(CPoint point, CTAChartWnd::ChartToolInfo* pTI) const;
  // The market tag's short label cut to the tip buffer; false without the tooltip control.
  bool OnToolTipNeedText(char (&text)[kToolTextSize]);
  bool OnToolTipNeedText(char16_t (&text)[kToolTextSize]);
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CRect GetMarketTagRect() const { return m_rcMarketTag; }
  // The symbol's tag at the left of the title (a square as high as the DC's font, 4 pixels in,
  // centred), the title's left edge moved past it; nothing that does not fit.
  void DrawMarketTag(CDC* pDC, CRect* pTitle);
  const SymbolAlertInfo& GetAlertInfo() const { return m_alert; }

  // ---- Tool host ----
  // The line tools and the pointer tools, as on the analysis chart.
  static constexpr int kToolKindMask = 0x3002;
  int GetToolKindMask() const override { return kToolKindMask; }
  BOOL GetAreaRect(RECT* pRect, int nArea) override;
  int GetAreaCount() const override { return m_nAreaCount; }
  int GetDefaultArea() const override { return 0; }
  BOOL GetAreaKey(int nArea, std::string* pKey) const override;
  int FindAreaByKey(const char* pKey, bool bFlag) const override;
  // Stored area names lose their last two characters (the area index and its comma).
  void NormalizeAreaKey(std::string* pKey) const override;
  int GetBarSpacing() const override;
  void GetToolFont(CFontSizeSetting* pFont) override;
  // The tool's cursor record (value, area, anchor, shown): the popups follow it.
  void ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                      bool bShow) override;
  CToolYValueWnd& GetPricePopup() { return m_wndPricePopup; }
  CToolYValueWnd& GetDatePopup() { return m_wndDatePopup; }
  // The crosshair's own value box only while the pane's inspect column is hidden.
  BOOL IsInspectAllowed() const override;
  BOOL IsCursorSyncPane() const override { return TRUE; }
  // The inspector switched on: its cursor starts on the last box in view.
  void ShowInspectorCursor(bool bShow) override;
  int HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bVerticalOnly) override;
  BOOL GetAreaInfo(int nArea, AreaInfo* pInfo) override;
  BOOL PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) override;
  BOOL FormatAreaValue(int nArea, double dValue, std::string* pText) override;
  BOOL AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                     int* pFlag) override;
  BOOL AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) override;
  BOOL FindAnchor(int nArea, int nFreq, int nDate, int nTime, double dValue, ToolAnchor* pAnchor,
                  int* pInRange) override;
  BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                  int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) override;
  BOOL IsAnchorVisible(const ToolAnchor* pAnchor, int nFlag1, int nFlag2) override;
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  int GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) override;
  void InvalidateArea(int nArea, const char* pKey) override;
  // Stored tool points keep the box index as their bar position and find their box again by
  // its end date and time.
  BOOL StoreAnchorBar(int nArea, const ToolAnchor* pAnchor, ToolItemAnchor* pStored, int nFlag,
                      bool bFlag) override;
  int StoredAnchorToPoint(int nArea, const ToolItem* pItem, const ToolItemAnchor* pStored,
                          POINT* pPoint, int* pOk, bool bFlag) override;
  // Tools keep their anchors by date: after the view changed they find their boxes again.
  virtual void ReanchorTools(BOOL bForce);

  // ---- State, for the pane and tests ----
  CTATLBObj* GetTLBObj() const { return m_pTLBObj.get(); }
  int GetFirstVisible() const { return m_nFirstVisible; }
  int GetLastVisible() const { return m_nLastVisible; }
  int GetVisibleCount() const { return m_nVisibleCount; }
  int GetTotalSlots() const { return m_nTotalSlots; }
  int GetRightReserve() const { return m_nRightReserve; }
  int GetFetchCount() const { return m_nFetchCount; }
  int GetXOffset() const { return m_nXOffset; }
  int GetBoxCount() const;
  CRect GetChartAreaRect() const { return m_rcChart; }
  CRect GetTitleRect() const { return m_rcTitle; }
  CRect GetButtonStripRect() const { return m_rcButtonStrip; }
  CRect GetPriceAxisRect() const { return m_rcPriceAxis; }
  CRect GetTimeAxisRect() const { return m_rcTimeAxis; }
  CQOTwoStateBtn& GetFreqButton(int i) { return m_btnFreq[i]; }
  // Moves the view by a signed number of slots; false when it did not move.
  bool MoveVisibleRange(int nDelta);
  bool LoadData(CStockKey* pKey, int nFreq, bool bForce);
  void Layout(const CRect& rcClient);
  void SplitAreas();

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // Loading steps.
  void ResetFetch();
  bool FetchMore(CStockKey* pKey, CKChartModeData* pData);
  bool EnsureEnoughBoxes(CStockKey* pKey, CKChartModeData* pData);
  bool FetchStep(CStockKey* pKey, CKChartModeData* pData, bool bForward);
  bool LoadRange(CStockKey* pKey);
  bool BuildAllBoxes();
  // The boxes of the real-time bars built again; false when none came of it.
  bool UpdateNewBoxes(int nFirst, int nLast, int nNew);
  void FitTotalSlots();
  int ClampToEnd();
  void CalcXOffset();
  void CalcTimeAxis(bool bChoose);
  bool ScrollInPages(int* pDelta);
  void SetFirstVisible(int n);
  void SetLastVisible(int n);
  void UpdateScrollBar(int nRange, int nPage, int nPos);
  void CheckFreqButton();
  // The active tool's cursor goes to the last box slot in view (shown as at the newest bar
  // after a symbol change).
  void PutToolCursorOnCursorBox(bool bAfterSymbolChange);
  // After a data reset: the active tool's cursor follows the cursor box; a drag over boxes that
  // moved (the last slot in view was nOldLast) ends.
  void FollowToolAfterReset(int nOldLast);
  // The k-th shown sub-chart (k from 1), -1 when there is none.
  int ShownSubChartIndex(int k) const;
  // The pane's inspect column: whether the main area is shown and the areas in use.
  void PassAreasToInspector(bool bMainShown);
  void LabelFreqButtons();
  void PlaceButtons();
  void PositionCursorPopups();
  // The price popup at the price axis and the date popup below the cursor's box while the
  // cursor is shown; both hidden otherwise.
  void UpdateCursorPopups();
  void Repaint();
  bool IsRepaintDeferred() const;
  int CurrentBarWidth() const;
  // The area under the point becomes the selected one.
  void SelectAreaAt(CPoint point);
  // Shows the tag's tip while the mouse is over the tag and clears it elsewhere.
  void UpdateMarketTagTip(CPoint point);
  std::string GetMarketTagTipText() const;
  // The painting phase of the alert mark: the chart object's record registered (again when
  // its symbol changed, updated when only its place did), then the manager draws the mark.
  void SyncSymbolAlert(CDC* pDC);
  void UnregisterSymbolAlert();
  // The active tool's cursor follows the newest box after new ticks (nOldLast: the last slot
  // in view before them).
  void FollowToolAfterTicks(int nOldLast);
  // Painting steps.
  void DrawChart(CDC* pDC, const CRect& rcClient);
  // The symbol name's rectangle, right of the market tag.
  CRect GetSymbolHitRect() const;

  CToolYValueWnd m_wndPricePopup;
  CToolYValueWnd m_wndDatePopup;
  std::unique_ptr<CTATLBObj> m_pTLBObj;
  int m_nRightReserve = 3;
  int m_nFirstVisible = 0;
  int m_nLastVisible = 0;
  int m_nTotalSlots = 0;
  int m_nVisibleCount = 0;
  int m_nAreaCount = 0;
  int m_nXOffset = 0;
  CRect m_rcTitle;
  CRect m_rcPriceAxis;
  CRect m_rcTimeAxis;
  CRect m_rcChart;
  CRect m_rcAreas[kAreaCount];
  // What the areas' title rows drew (area 0: the overlays' titles).
  CRect m_areaTitleRects[kAreaCount];
  CRect m_rcUpdate;
  double m_areaMax[kAreaCount] = {};
  double m_areaMin[kAreaCount] = {};
  bool m_bMainShown = true;
  int m_nSelectedArea = 0;
  bool m_bFetchDone = false;
  int m_nFetchCount = 0;
  int m_nFetchHistoryPos = 0;
  std::vector<int> m_fetchHistory;
  bool m_bHover = false;
  CRect m_rcMarketTag;
  CRect m_rcButtonStrip;
  CQOTwoStateBtn m_btnFreq[kFreqButtonCount];
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
  bool m_bTagTipShown = false;
  bool m_bPrinting = false;
  SymbolAlertInfo m_alert;
  // The tool cursor record.
  int m_nCursorArea = -1;
  double m_dCursorPrice = 0.0;
  bool m_bCursorPopups = false;
  ToolAnchor m_cursorAnchor;
};
