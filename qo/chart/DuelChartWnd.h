#pragma once
// The dual-symbol chart window (chart type 4 of the K-line pane): the pane's symbol and a
// compare symbol as two lines of closing prices over one date axis, the primary's prices on the
// right axis and the compare's on the left, both scales spanning the same high-to-low ratio.
// Above the plot: a title line per symbol, the compare-symbol button and the eight frequency
// buttons; ex-rights and dividend marks sit on each line when ShowDR is on.

#include <memory>
#include <string>
#include <vector>

#include "qo/chart/DRMarkLayer.h"
#include "qo/chart/DuelChartData.h"
#include "qo/chart/TABaseWnd.h"
#include "qo/chart/ToolYValueWnd.h"
#include "qo/ta/ToolAnchor.h"
#include "qoUI/QOIconButton.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/Geometry.h"

class CColorScheme;
class CStockKey;
class CTAObj;
class CToolTipCtrl;

class CDuelChartWnd : public CTABaseWnd {
  DECLARE_DYNCREATE(CDuelChartWnd)

 public:
  static constexpr UINT kCompareButtonId = 5015;
  static constexpr UINT kFirstFreqButtonId = 13002;
  static constexpr int kFreqButtonCount = 8;
  static constexpr int kDefaultVisible = 200;
  static constexpr int kHistoryBars = 1000;
  static constexpr int kToolKindMask = 0x3002;
  static constexpr UINT kHoverTimer = 8996;
  static constexpr UINT kHoverTimerMs = 600;

  CDuelChartWnd();
  ~CDuelChartWnd() override;

  // ---- Operations the K-line pane drives ----
  void InitChart() override;
  void OnDataNotify(int nType, const char* pRecord, int nAccepted) override;
  // A new symbol or compare symbol: loaded again, the active tool's cursor on the newest bar.
  void OnSymbolChanged() override;
  // A new frequency: loaded again; a drag of the active tool ends and its cursor goes to the
  // newest bar.
  void OnFreqChanged() override;
  // New fonts: laid out again, the view kept where it was.
  void OnFontChanged() override;
  void OnShowTitleChanged() override { ReloadChart(); }
  void OnChartSettingChanged() override { ReloadChart(); }
  void OnDataReload() override { ReloadChart(); }
  void ApplyModeData(CKChartModeData* pOld, CKChartModeData* pNew, int nChanged) override;
  void OnHScroll(int nCode, int nPos, CWnd* pBar) override;
  int OnZoom(int nCommandId) override;
  // Leaving the page closes the balloon of a hovered mark of either line.
  void HideBalloonTip() override;
  bool HasVScrollBar() override { return false; }
  // The chart, then its buttons at their places, scaled as the printer's page is.
  void PrintChart(CDC* pDC, int nScale) override;
  // The compare button's icon follows the colour style.
  int OnColorChanged() override;
  // Only the space reaches the chart; other characters go to the pane's symbol entry.
  bool IsPassThroughKey(const MSG* pMsg) override;
  void GetAreaRect(int nArea, RECT* pOut) override { *pOut = m_rcPlot; }
  void ShowInspectorCursor(bool bShow) override;
  CStockKey* GetSecondStockKey() override { return m_pCompareKey.get(); }
  RECT GetSecondTitleRect() const override { return m_rcCompareTitle; }
  void ScrollBars(int nCount) override;
  // Both price scales: the visible range of each series, widened to the larger high-to-low
  // ratio, then rounded out to the steps of its price labels. *pChanged tells whether a scale
  // moved. False without a key or settings.
  bool CalcKChartInfo(bool bReset, int* pChanged) override;
  // Page up and down by a view less one slot, the arrows by a slot; Home and End are taken
  // without moving the chart.
  bool OnKeyDown(int nKey, int nRepeat, int nFlags) override;

  // ---- The drawing tools' geometry (DuelChartTools.cpp): one area, the plot, named "4"; its
  // bars are the primary's slots of the date axis, its values the primary's price scale ----
  int GetToolKindMask() const override { return kToolKindMask; }
  using CTABaseWnd::GetAreaRect;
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
  BOOL FindAnchor(int nArea, int nFreq, int nDate, int nTime, double dValue, ToolAnchor* pAnchor,
                  int* pInRange) override;
  BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                  int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) override;
  BOOL StoreAnchorBar(int nArea, const ToolAnchor* pAnchor, ToolItemAnchor* pStored, int nFlag,
                      bool bFlag) override;
  int StoredAnchorToPoint(int nArea, const ToolItem* pItem, const ToolItemAnchor* pStored,
                          POINT* pPoint, int* pOk, bool bFlag) override;
  int GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) override;
  BOOL IsAnchorVisible(const ToolAnchor* pAnchor, int nFlag1, int nFlag2) override;
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  void InvalidateArea(int nArea, const char* pKey) override;
  int GetBarSpacing() const override;
  void GetToolFont(CFontSizeSetting* pFont) override;
  // The crosshair's two labels: its value at the right axis, its bar's date below the plot.
  void ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                      bool bShow) override;
  CToolYValueWnd& GetPriceLabel() { return m_wndPriceLabel; }
  CToolYValueWnd& GetDateLabel() { return m_wndDateLabel; }
  const CRect& GetTimeAxisRect() const { return m_rcTimeAxis; }
  // The texts and points of the cursor labels for an anchor; false when its bar is not shown.
  bool FormatCursorLabels(const ToolAnchor& anchor, std::string* pValue, std::string* pDate,
                          POINT* pValuePt, POINT* pDatePt);

  // Brings the stored bar positions of the placed items of this chart in line with the date
  // axis after a load or a new bar: a point on a bar takes that bar's slot, a point right of the
  // newest bar moves as far as the axis moved under it. False without a pane record.
  bool ReanchorTools(BOOL bFromStore);

  // ---- The names under the mouse ----
  // Marks the name under the point hovered (one at a time) and runs the hover timer while one is.
  void HoverTest(CPoint point);
  bool IsNameHovered(int nSeries) const { return m_bHover[nSeries]; }
  bool IsHoverTimerOn() const { return m_bHoverTimer; }
  const CRect& GetNameRect(int nSeries) const { return m_rcName[nSeries]; }
  // What a click or a double click at the point does here, with the symbols of both names.
  CDuelChartData::ClickAction ClickActionAt(CPoint point, bool bDouble, std::string symbols[2]);

  // ---- For the pane and tests ----
  // New trades: the newest bar of each series updated or a new one appended; the view follows
  // the newest bar when it showed it. False when nothing could be updated.
  bool UpdateNewestBars();
  // The column of the newest bar: what a trade that moves only that bar repaints.
  const CRect& GetLastBarRect() const { return m_rcLastBar; }
  bool ReloadChart();
  // (Re)creates the compare key from the settings; false without a compare symbol.
  bool LoadCompareSymbol();
  // A key of the symbol from the symbol services; null when it cannot be set up.
  virtual std::unique_ptr<CStockKey> NewCompareKey(const std::string& symbol);
  void CalcLayout(const CRect& rcClient);
  void DrawAll(CDC* pDC);
  // The chart model of a series (its price labels and its symbol's display name).
  CTAObj& GetModel(int nSeries) { return *m_model[nSeries]; }
  // A series' symbol as its title names it: "name(code)" when the settings show symbol ids.
  std::string DisplayName(int nSeries) const;
  // The y of the right axis's price labels.
  std::vector<int> PriceLabelPositions() const;
  // The compare symbol differs from the pane's symbol.
  bool HasDistinctCompare() const;
  CDuelChartData& GetData() { return m_data; }
  const CRect& GetPlotRect() const { return m_rcPlot; }
  const CRect& GetCompareTitleRect() const { return m_rcCompareTitle; }
  const CRect& GetLeftAxisRect() const { return m_rcLeftAxis; }
  const CRect& GetRightAxisRect() const { return m_rcRightAxis; }
  int GetVisibleCount() const { return m_nVisible; }
  // Empty slots kept right of the newest bar.
  int GetRightMargin() const { return m_nMargin; }
  CQOIconButton& GetCompareButton() { return m_btnCompare; }
  CDRMarkLayer& GetDRLayer(int nSeries) { return m_drLayer[nSeries]; }
  bool IsLogScale() const;
  // The title lines' market tag boxes and alert icons (empty when not shown).
  const CRect& GetTagRect(int nSeries) const { return m_rcTag[nSeries]; }
  const SymbolAlertInfo& GetAlert(int nSeries) const { return m_alert[nSeries]; }
  // The bar the alert manager hands an icon's menu to: the main frame's extra bar, or null.
  virtual CWnd* GetAlertBar();
  virtual bool IsDisplayModeTwo();
  // What a tip shows at the point: 0 the primary line, 1 the compare line, 2 the primary's
  // market tag, 3 the compare's; -1 nothing. A tag wins over the lines, the primary line over
  // the compare line.
  int TipHitTest(CPoint point) const;
  std::string TipText(int nId) const;
  // Whether the point lies in the 4-pixel band around the line through the points.
  static bool InLineBand(const std::vector<CPoint>& points, CPoint point);
  CToolTipCtrl* GetTip() const { return m_pTip.get(); }
  // The high and low labels drawn last (series, then 0 high, 1 low); empty when not drawn.
  const CRect& GetHighLowRect(int nSeries, int nWhich) const {
    return m_rcHighLow[nSeries][nWhich];
  }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  // On the plot: the crosshair on or off (a placed comment under the selection tool is edited
  // instead).
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnDestroy() override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

 private:
  bool LoadSeries();
  // Fits the loaded series to the plot's size and bar width, the newest shown slot kept.
  bool RecalcSeries();
  // Slots the plot holds at the settings' bar width; the default before the window has a size.
  int BarCapacity() const;
  // Where the cursor labels go for the stored cursor request.
  void PlaceCursorLabels();
  // The slot under x, clamped to the view.
  int SlotAtX(int x) const;
  // The primary bar on an axis slot; null on a padding slot.
  const QOHistData* PrimaryBarAt(int nSlot) const;
  void SetHover(int nSeries, bool bOn);
  // The drawing tool's cursor, when the tool is active here, on the newest primary bar.
  void ToolCursorToNewestBar();
  // The period still trading of the key from its quote, and whether it is the newest bar's
  // period (a week, month or longer one already begun in the history).
  bool CurrentBar(CStockKey* pKey, int nFreq, const std::vector<QOHistData>& bars, QOHistData* pNow,
                  bool* pSamePeriod);
  // The series' newest bar updated from its key's quote, or a new one appended.
  bool MergeCurrentBar(int nSeries, bool* pAppended);
  CRect LastBarRect() const;
  void UpdateScrollBar();
  void ClearScrollBar();
  void UpdateFreqButtons();
  void PlaceFreqButtons();
  void OnCompareButton();
  // The image of the compare button's icon strip for the frame's colour style.
  int CompareIconImage();
  void SetCompareIcon();
  void DrawTitle(CDC* pDC, const CRect& rc, CStockKey* pKey, const std::vector<QOHistData>& bars,
                 COLORREF colour);
  // The primary's labels at the right axis, and at the left one when there is no distinct
  // compare symbol; otherwise the compare's values at the same heights on the left.
  void DrawRightAxis(CDC* pDC);
  void DrawLeftAxis(CDC* pDC);
  void DrawTimeAxis(CDC* pDC);
  void DrawLine(CDC* pDC, int nSeries, COLORREF colour);
  void DrawMarks(CDC* pDC, int nSeries, CStockKey* pKey);
  std::string CompareSymbol() const;
  // The title lines with their market tags and alert icons; the compare button after the
  // compare symbol's name and icon.
  void DrawTitles(CDC* pDC, CColorScheme* colors);
  // The key's market tag at the title's left; the title starts after it. Empty without a tag.
  CRect DrawTitleTag(CDC* pDC, CRect& rcTitle, CStockKey* pKey, CColorScheme* colors);
  // The alert icon after the key's name in the title, kept registered with the manager.
  void SyncTitleAlert(CDC* pDC, int nSeries, CStockKey* pKey, const CRect& rcTitle, CWnd* pBar);
  void ForgetAlert(int nSeries);
  // The highest and lowest closes in view labelled by their points in each line's colour; a
  // compare label that meets a primary one is left out.
  void DrawHighLowLabels(CDC* pDC, CColorScheme* colors);

  std::unique_ptr<CStockKey> m_pCompareKey;
  // The chart models of the primary and the compare series: their price labels and names.
  std::unique_ptr<CTAObj> m_model[2];
  CDuelChartData m_data;
  CRect m_rcTitle, m_rcCompareTitle, m_rcStrip, m_rcPlot, m_rcLeftAxis, m_rcRightAxis, m_rcTimeAxis;
  int m_nVisible = kDefaultVisible;
  int m_nMargin = 3;
  // A reload notice came while the chart was hidden.
  bool m_bReloadWhenShown = false;
  bool m_bTitlesFit = false;
  CQOIconButton m_btnCompare;
  CQOTwoStateBtn m_btnFreq[kFreqButtonCount];
  CDRMarkLayer m_drLayer[2];
  CPoint m_ptLastMouse{-1, -1};
  CRect m_rcTag[2];
  CRect m_rcHighLow[2][2];
  SymbolAlertInfo m_alert[2];
  std::unique_ptr<CToolTipCtrl> m_pTip;
  bool m_bTipShown = false;
  // The crosshair's labels and the request they show.
  CToolYValueWnd m_wndPriceLabel, m_wndDateLabel;
  double m_dCursorValue = 0;
  int m_nCursorArea = -1;
  ToolAnchor m_cursorAnchor;
  bool m_bCursorLabels = false;
  // The symbols' names in the title lines and their hover marks.
  CRect m_rcName[2];
  bool m_bHover[2] = {false, false};
  bool m_bHoverTimer = false;
  // The newest primary bar the placed items were last anchored to, and its slot.
  std::pair<int32_t, int32_t> m_anchoredNewest{0, 0};
  int m_nAnchoredNewestSlot = -1;
  // The newest bar's column, repainted alone when a trade changes only it.
  CRect m_rcLastBar;
};
