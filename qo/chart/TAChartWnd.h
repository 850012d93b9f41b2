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
  // Message to the pane after each successful load.
  static constexpr UINT kLoadedMessage = 1548;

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

  CTAObj* GetTAObj() const { return m_pTAObj; }
  CTANewsWnd& GetNewsWnd() { return m_wndNews; }
  CToolYValueWnd& GetToolValueWnd(int i) { return m_wndToolValue[i == 0 ? 0 : 1]; }
  CQOTwoStateBtn& GetFreqButton(int i) { return m_btnFreq[i]; }
  CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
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
  // Lays out the client rectangle and the chart areas. The title, axis and sub-chart strips
  // come with the layout and painting; until then the chart rectangle is the client rectangle
  // and the areas counted are the main chart and the shown sub-charts.
  void LayoutClient(bool bStoreRatios);
  // Places the news panel in its rectangle.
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
  CTAObj* m_pTAObj = nullptr;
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
  CToolTipCtrl* m_pToolTip = nullptr;
};
