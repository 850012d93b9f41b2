#pragma once
// The standard analysis (K-line) chart window: one chart model for the pane's symbol and
// frequency, the window of bar slots shown, its children (news panel, tool value labels,
// frequency buttons, tooltip) and the loads and relayouts the K-line pane asks for.
//
// Terms: a bar is one record of the model's main series (0 = oldest); the visible window is the
// run of slots [first visible, last visible]; forward bars are empty slots right of the newest
// bar that forward-shifted indicators draw into; reserve bars are further empty slots that let
// new real-time bars appear without scrolling; total slots is the scroll range.

#include <map>
#include <memory>
#include <string>

#include "qo/chart/DRMarkLayer.h"
#include "qo/chart/TABaseWnd.h"
#include "qo/chart/TANewsWnd.h"
#include "qo/chart/ToolYValueWnd.h"
#include "qoUI/QOIconButton.h"
#include "win/Geometry.h"

class CTAObj;
class CToolTipCtrl;

class CTAChartWnd : public CTABaseWnd {
  DECLARE_DYNCREATE(CTAChartWnd)

 public:
  static constexpr UINT kNewsWndId = 9090;
  static constexpr UINT kToolValueWndId = 9000;
  static constexpr UINT kFirstFreqButtonId = 13002;
  static constexpr int kFreqButtonCount = 8;
  static constexpr int kAreaCount = 7;
  // Loaded bar count asked for while the window has no size yet.
  static constexpr int kDefaultVisibleBars = 200;
  static constexpr int kInitialReserveBars = 3;

  CTAChartWnd();
  ~CTAChartWnd() override;

  // ---- Loading ----
  bool ReloadChart(CStockKey* pKey, int nFreq, int nReloadFlag);
  // The server-side series of the shown sub-charts that have one.
  bool PrepareSubChartData(CStockKey* pKey, CKChartModeData* pData);
  // Settings changed, data unchanged: the model's indicators again.
  bool ReloadIndicators(CStockKey* pKey, CKChartModeData* pData);
  bool CalcCurrentTA(int nFirst, int nLast);
  bool CalcCurrentTAInstant(int nFirst, int nLast, int nCount);

  // ---- The visible window, in bar slots ----
  // Slots of barWidth that fit in the chart width; never below 1.
  int CalcKSize(int nWidth, int nBarWidth);
  static int CalcReserveBars(int nFreq, int nVisible);
  // The model's range for the view: returns the bars after the view; 0 (nothing set) while
  // total slots is 0.
  int CalcRequestRange(int nCount, int nFirst, int nLastPlusOne, int nLookback, int nBackShift,
                       int nForward, int nVisible, int* pShown, int* pBefore, int* pForwardShown,
                       int* pAfter);
  // Total slots again for the loaded bars keeping the last visible index where it fits; returns
  // how far the last visible index moved left.
  int RecalcTotalSlots();
  int GetFirstVisible() const { return m_nFirstVisible; }
  void SetFirstVisible(int n) { m_nFirstVisible = n < 0 ? 0 : n; }
  int GetLastVisible() const { return m_nLastVisible; }
  void SetLastVisible(int n) { m_nLastVisible = n < 0 ? 0 : n; }
  void ClearTotal() { m_nTotalSlots = 0; }
  int GetTotalSlots() const { return m_nTotalSlots; }
  int GetVisibleBars() const { return m_nVisibleBars; }
  int GetReserveBars() const { return m_nReserveBars; }
  int GetSavedLastVisible() const { return m_nSavedLastVisible; }

  // Writes the pane's scroll bar.
  void UpdateScrollBar(int nTotal, int nPage, int nPos);

  // Chart areas laid out for the settings' frequency; 0 without settings or entry.
  using CToolPaneBase::GetAreaCount;
  int GetAreaCount(CKChartModeData* pData) const;
  // The main chart's price axis is logarithmic.
  bool IsLogScale() const;

  CTAObj* GetTAObj() const { return m_pTAObj.get(); }
  CTANewsWnd& GetNewsWnd() { return m_wndNews; }
  CToolYValueWnd& GetToolValueWnd(int i) { return m_wndToolValue[i == 0 ? 0 : 1]; }
  CQOTwoStateBtn& GetFreqButton(int i) { return m_btnFreq[i]; }
  CToolTipCtrl* GetToolTip() const { return m_pToolTip.get(); }
  const CRect& GetChartArea() const { return m_rcChart; }
  bool IsMAShown() const { return m_bMAShown; }
  int GetSelectedArea() const { return m_nSelectedArea; }

  // ---- Operations the K-line pane drives ----
  void InitChart() override;
  void OnSymbolChanged() override;
  void OnListChanged() override {}
  void OnDataReload() override;
  void OnLoginNotify(int nState) override;
  void OnFontChanged() override;
  void OnShowTitleChanged() override;
  void OnFreqChanged() override;
  void OnChartSettingChanged() override;
  void ApplyModeData(CKChartModeData* pPrevious, CKChartModeData* pNewData, int nReserved) override;
  int OnColorChanged() override;
  bool OnStockKeyUpdated(CStockKey* pKey) override;
  bool HasVScrollBar() override { return false; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  // Lays out the strips and the chart areas of the client rectangle.
  void LayoutClient(bool bStoreRatios);
  // Places the news panel (the frequency buttons are placed on every paint).
  void PlaceChildWindows();
  // Visible bars and the reserve for them (into the model).
  void SetVisibleBars(int nVisible, int nFreq);
  // Slots that fit the chart rectangle; the default count while the window has no size.
  int CalcVisibleForClient(CKChartModeData* pData);
  // Total slots for the loaded bars. With bKeepLast the last visible index stays where it fits;
  // else the view goes to the newest slot.
  void FitTotalSlots(bool bKeepLast);
  // Range, sub-chart series, extra series (at the newest bar or always) and calculation for the
  // current window; bRefit fits the range to a new size without scrolling.
  bool LoadVisibleRange(CStockKey* pKey, CKChartModeData* pData, int nScroll, bool bRefit,
                        bool bExtraAlways);
  bool IsAtNewestBar() const;
  bool AnyMAShown(CKChartModeData* pData) const;
  int CountShownSubCharts(CKChartModeData* pData) const;
  // Repaints at once.
  void Repaint();

  CTANewsWnd m_wndNews;
  CToolYValueWnd m_wndToolValue[2];
  bool m_bOwnsModel = false;
  std::unique_ptr<CTAObj> m_pTAObj;
  int m_nReserveBars = kInitialReserveBars;
  int m_nTotalSlots = 0;
  int m_nVisibleBars = 0;
  int m_nFirstVisible = 0;
  int m_nLastVisible = 0;
  int m_nSavedLastVisible = 0;
  std::map<int, int> m_areaCounts;
  int m_nReserveWidth = 0;
  int m_nSplitterIndex = -1;
  int m_nHoveredArea = -1;
  CRect m_rcTitleStrip;
  CRect m_rcPriceAxis;
  CRect m_rcTimeAxis;
  CRect m_rcChart;
  CRect m_rcLeftStrip;
  CRect m_rcAreas[kAreaCount];
  CRect m_rcNews;
  bool m_bMAShown = false;
  bool m_bIncremental = true;
  bool m_bMainShownAtLayout = true;
  int m_nSelectedArea = 0;
  bool m_bPrinting = false;
  CRect m_rcFreqButtons;
  CQOTwoStateBtn m_btnFreq[kFreqButtonCount];
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
  // The ex-rights and dividend marks of the main chart (ShowDR).
  CDRMarkLayer m_drLayer;

  // ---- layout and painting ----
 public:
  // Strips (title, frequency buttons, price axis, time axis) and the chart rectangle.
  void CalcLayout(const RECT& rcClient);
  // The area rectangles (0 the main chart, then the shown sub-charts) from the stored height
  // ratios, or an equal split when they are unusable; *pListRect gets the news slot's area.
  void LayoutAreas(const RECT& rcChart, RECT* pAreas, RECT* pListRect, bool bStoreRatios);
  // Hands out rest pixels (or takes them back) in turn, never below nMinHeight.
  static void DistributeAreaHeights(int nCount, int nMinHeight, int* pHeights, bool bMainShown,
                                    int* pRest);
  static void StoreAreaRatios(CKChartModeData* pData, const RECT* pAreas, int nCount);
  void PlaceListPane(const RECT& rc);
  void PlaceFreqButtons(const RECT& rcStrip);
  bool CalcKChartInfo(bool bFull, int* pChanged) override;
  void CalcTimeAxis(const RECT& rcChart, int nFlag);
  void DrawChart(CDC* pDC, const RECT& rcClient);
  void DrawToDC(CDC* pDC);
  void DrawMarketTag(CDC* pDC, RECT* pTitle);
  void PrintChart(CDC* pDC, int nScale) override;

  const CRect& GetTitleStrip() const { return m_rcTitleStrip; }
  const CRect& GetFreqButtonStrip() const { return m_rcFreqButtons; }
  const CRect& GetPriceAxisStrip() const { return m_rcPriceAxis; }
  const CRect& GetTimeAxisStrip() const { return m_rcTimeAxis; }
  const CRect& GetAreaRectAt(int i) const { return m_rcAreas[i < 0 || i >= kAreaCount ? 0 : i]; }
  const CRect& GetNewsRect() const { return m_rcNews; }
  const CRect& GetMarketTagRect() const { return m_rcMarketTag; }
  int GetReserveWidth() const { return m_nReserveWidth; }
  double GetMainLabelHigh() const { return m_dMainHigh; }
  double GetMainLabelLow() const { return m_dMainLow; }
  bool IsPrinting() const { return m_bPrinting; }

 protected:
  void OnPaint() override;

 private:
  bool CalcChartReserveWidth();
  bool CalcMainChartLabelHighLow();
  bool CalcSubCharLabeltHighLow();
  void CalcTATitleRect();
  // Chart areas to fill: the main chart and the shown sub-charts, one less with the news slot.
  int CountChartAreas(CKChartModeData* pData, int nAreas) const;

  CRect m_rcMarketTag;
  double m_dMainHigh = -1e8;
  double m_dMainLow = 1e8;
  double m_dSubHigh[kAreaCount] = {};
  double m_dSubLow[kAreaCount] = {};
  int m_nLabelKind[kAreaCount] = {};
  CRect m_rcTATitles[kAreaCount];
  CRect m_rcPrevTATitles[kAreaCount];
  bool m_bTitleHovered = false;

  // ---- data notices ----
 public:
  void OnDataNotify(int nType, const char* pRecord, int nAccepted) override;
  void UpdateTickNow() override;
  // The real-time path: the newest bars taken in, their rows recomputed, only what changed
  // invalidated; bForce makes the model read the key even without a quote change.
  void DoUpdateTick(bool bForce);
  // The page view holds a pending split state: notices do not repaint until it is gone.
  bool IsPageUpdateDeferred() const;
  bool IsIncremental() const { return m_bIncremental; }
  int GetNewsDateFloor() const { return m_nNewsDateFloor; }

 private:
  // Defers or invalidates; bNow updates at once.
  void RepaintFromNotice(bool bNow);
  // The cheap repaint of a real-time update: the areas' title lines, the MA strip and the
  // newest bar's band; returns the band.
  CRect InvalidateTickRects(const CRect& rcMAStrip);
  // The tool cursor on the newest bar's close; shown for the inspector.
  void PutToolCursorOnNewest(UINT nToolId);
  // A placed object of the drag-cursor tool (kind 11) of the frequency on the main chart: it
  // follows the newest price, so the main area is drawn again with it.
  bool HasPlacedDragCursor(int nFreq) const;
  int m_nNewsDateFloor = 0;
  CRect m_rcPrevLastBar;
  CRect m_rcPrevTitleRects[kAreaCount];

  // ---- frequency buttons, alerts, news, inspect, export ----
 public:
  // The date that stands for no date in a news query.
  static constexpr int32_t kNoNewsDate = 19700101;
  static constexpr int kToolTextSize = 80;
  static constexpr UINT_PTR kMarketTagToolId = 1;

  // The hit tool of a point: window, tool id, rectangle, text asked for on demand.
  struct ChartToolInfo {
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    CRect rect;
    bool bTextCallback = false;
  };

  // The inputs and result of a news query (the dates are yyyymmdd).
  struct NewsQueryInput {
    int32_t nQuoteDate = 0;  // the key's quote date, 0 without a valid quote
    int32_t nNewsBarDate = 0;
    int nBarDayCount = 0;  // days the news bar spans at the frequency
    int32_t nModelLastDate = 0;
    int32_t nLatestHeadline = 0;  // 0: the hub has no latest headline date
  };
  struct NewsQuery {
    int32_t nDate = 0;
    int nDayCount = 0;
    int nMode = 0;  // 0 headlines of one day, 1 the symbol's own news, 2 both
  };

  // Pane command a frequency button sends; 0 for any other id.
  static UINT GetFreqButtonCommand(UINT nId);
  // Button i's frequency code; 0 outside the buttons.
  static int GetFreqButtonFreq(int i);
  // The caption a button without its image shows ("5" for five minutes, "日" for days) and its
  // tip (the frequency's name on a chart); empty outside the buttons.
  static std::string GetFreqButtonCaption(int i);
  static std::string GetFreqButtonTip(int i);
  // Index of the button shown pressed for a frequency code; -1 when none is.
  static int GetFreqButtonIndex(int nFreq);
  void OnFreqButton(UINT nId);
  void UpdateFreqButtons();
  // Buttons without their image get their caption in the settings' smaller text font.
  void LabelFreqButtons();

  static NewsQuery CalcNewsQuery(const NewsQueryInput& in);
  // Whole days from one yyyymmdd date to another (negative when b is earlier).
  static int DaysBetween(int32_t a, int32_t b);
  // The date of the news bar: the newest bar takes the quote date (else the model's last
  // date); another bar its own date. 0 without bars.
  static int32_t GetNewsBarDate(const CTAObj& model, int nLastVisible, int32_t nQuoteDate,
                                bool bToNewest);
  // Calendar days a bar of the frequency that ends on the date spans.
  static int GetNewsDayCount(int32_t nDate, int nFreq);
  void UpdateNewsQuery(CStockKey* pKey, CKChartModeData* pData, bool bForce);
  int32_t GetLastNewsDate() const { return m_nLastNewsDate; }
  int GetLastNewsDayCount() const { return m_nLastNewsDayCount; }

  void UpdateInspectWnd();
  // The pane's inspect column lists the groups of the bar.
  void FeedInspectWnd(const ToolAnchor& anchor);

  // -1 without info or outside the market tag; 1 inside it.
  int OnToolHitTest(CPoint point, ChartToolInfo* pTI) const;
  // The market tag's tip text cut to the tip buffer; false without the tooltip control.
  bool OnToolTipNeedText(char (&text)[kToolTextSize]);
  bool OnToolTipNeedText(char16_t (&text)[kToolTextSize]);
  static void CopyToolText(const std::string& s, char (&text)[kToolTextSize]);
  static void CopyToolText(const std::string& s, char16_t (&text)[kToolTextSize]);
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // Shows the tag's tip while the mouse is over the tag and clears it elsewhere.
  void UpdateMarketTagTip(CPoint point);
  std::string GetMarketTagTipText();
  int32_t m_nLastNewsDate = 0;
  int m_nLastNewsDayCount = 0;
  bool m_bTagTipShown = false;

  // Symbol-alert mark; every step does nothing without the alert manager.
 public:
  // Gives the manager the window and the settings' text font.
  void SetSymbolAlertFont();
  // The painting phase: follows the model's alert symbol and rectangle (registering,
  // updating, re-registering), then the manager draws the mark.
  void SyncSymbolAlert(CDC* pDC);
  // nKind 0 a mouse move (inside the supported frequency), 1 a left click in the mark.
  void RelaySymbolAlertMouse(int nKind, CPoint point);
  void OnSymbolAlertMouseLeave();
  void UnregisterSymbolAlert();
  std::string GetAlertSymbol() const;
  CRect GetAlertRect() const;

 protected:
  // The main frame's extra bar the manager is handed; null when there is none.
  virtual CWnd* GetSymbolAlertBar();

 private:
  std::shared_ptr<struct SymbolAlertInfo> m_pAlertInfo;

  // ---- input, zoom and scrolling ----
 public:
  static constexpr UINT kTitleHoverTimer = 8996;
  static constexpr UINT kTitleHoverMs = 600;
  // Pane kinds the window offers to the drawing tools.
  static constexpr int kToolKindMask = 0x3002;

  // Moves the visible window by delta slots inside the pane's scroll range; false when nothing
  // moved or the model failed.
  bool ScrollView(int nDelta);
  // Scrolls a long way in page steps; the remainder is left in *pDelta.
  bool ScrollInSteps(int* pDelta);
  void OnHScroll(int nCode, int nPos, CWnd* pBar) override;
  void ScrollBars(int nCount) override;
  bool OnKeyDown(int nKey, int nRepeat, int nFlags) override;
  bool IsPassThroughKey(const MSG* pMsg) override;
  int OnZoom(int nCommandId) override;
  void TrackHover(int x, int y) override;
  void ToggleMaximizeArea() override;
  void SelectNextArea(bool bForward) override;
  void ShowInspectorCursor(bool bShow) override;
  void HideBalloonTip() override;
  using CToolPaneBase::GetAreaRect;
  void GetAreaRect(int nArea, RECT* pOut) override;
  void OnReloadNotice() override;
  // Finds the placed drawing objects' bars again after the bars changed: with bReload the
  // objects as stored, by date and time or moved by the bars a reload added; otherwise the
  // points never found and, on intraday charts, every point. False without a page record.
  virtual bool RefreshToolAnchors(bool bReload);

  // Name of sub-chart k (1-based among the shown ones) as the drawing tools store it.
  static std::string BuildAreaName(const class CKChartSubSetting* pSetting, int k);
  // Index of the splitter under the point (the 2-pixel strip below an area); -1 when none.
  int HitTestSplitter(CPoint pt) const;
  bool IsSplitterDragging() const { return m_bSplitterDragging; }
  const CRect& GetSplitterTrackRect() const { return m_rcSplitterTrack; }
  // Title rectangle of area i clipped to the area.
  CRect GetAreaTitleRect(int i) const;
  int GetHoveredArea() const { return m_nHoveredArea; }
  bool IsTitleHovered() const { return m_bTitleHovered; }

  // ---- slots of the drawing tools ----
  int GetToolKindMask() const override { return kToolKindMask; }
  BOOL GetAreaRect(RECT* pRect, int nArea) override;
  int GetAreaCount() const override;
  BOOL GetAreaKey(int nArea, std::string* pKey) const override;
  int FindAreaByKey(const char* pKey, bool bFlag) const override;
  // Unless it is "2", drops the last two characters (the comma and the position).
  void NormalizeAreaKey(std::string* pKey) const override;
  int HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bVerticalOnly) override;
  BOOL GetAreaInfo(int nArea, AreaInfo* pInfo) override;
  BOOL PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) override;
  BOOL AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                     int* pFlag) override;
  BOOL AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) override;
  BOOL FindAnchor(int nArea, int nFreq, int nDate, int nTime, double dValue, ToolAnchor* pAnchor,
                  int* pInRange) override;
  BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                  int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) override;
  BOOL StoreAnchorBar(int nArea, const ToolAnchor* pAnchor, ToolItemAnchor* pStored, int nFlag,
                      bool bFlag) override;
  int StoredAnchorToPoint(int nArea, const ToolItem* pItem, const ToolItemAnchor* pStored,
                          POINT* pPoint, int* pOk, bool bFlag) override;
  // Placed items changed: the page is to be saved.
  void OnToolNotify(int nCode) override;
  BOOL IsAnchorVisible(const ToolAnchor* pAnchor, int nFlag1, int nFlag2) override;
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  void InvalidateArea(int nArea, const char* pKey) override;
  BOOL FormatAreaValue(int nArea, double dValue, std::string* pText) override;
  void GetToolFont(CFontSizeSetting* pFont) override;
  void ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                      bool bShow) override;
  int GetBarSpacing() const override;
  // The crosshair's rows of the bar (colours as "#" and the RGB value); the fixed inspect
  // column, when shown, takes the same bar's groups.
  int GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) override;
  // The floating inspect window stays away while the pane shows its inspect column.
  BOOL IsInspectAllowed() const override;
  BOOL IsCursorSyncPane() const override { return TRUE; }
  bool IsToolCursorFree();
  bool IsChartPane() const { return true; }
  void InvalidateTools() { Invalidate(FALSE); }
  void RefreshNewsQuery();

 protected:
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  // The pane takes the keyboard focus unless it or one of its windows holds it.
  void TakeKeyboard();
  // The chart commands a double-click runs on the pane.
  virtual void RunToggleInspectorCommand();
  virtual void RunIndicatorDialogCommand(int nArea);

 private:
  // Zoom index moved: the visible window and the model follow.
  bool ApplyZoom(CStockKey* pKey, CKChartModeData* pData, int nFreq);
  // The symbol title as the mouse meets it: past the market tag.
  CRect GetSymbolTitleHitRect() const;
  int AreaAtPoint(CPoint pt) const;
  void SelectAreaAt(CPoint pt);
  void BeginSplitterDrag(int nIndex);
  void EndSplitterDrag(bool bApply);
  void InvertTrackLine(const CRect& rc);
  // One paint pass of the placed drawing items of an area key (1: lines and the rest, 2: items
  // across all areas, 3: rectangles and ellipses), clipped to the area within the clip box.
  void DrawPlacedItems(CDC* pDC, const std::string& key, int nPass, const CRect& rcArea,
                       const CRect& rcClip);
  void MarkPageModified(int nKind);
  int ShownSubChartIndex(int k) const;
  bool m_bSplitterDragging = false;
  bool m_bOverSplitter = false;
  bool m_bPressOnSplitter = false;
  CRect m_rcSplitterLimit;
  CRect m_rcSplitterTrack;
};
