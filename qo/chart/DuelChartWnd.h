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
#include "qoUI/QOIconButton.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/Geometry.h"

class CColorScheme;
class CStockKey;
class CToolTipCtrl;

class CDuelChartWnd : public CTABaseWnd {
  DECLARE_DYNCREATE(CDuelChartWnd)

 public:
  static constexpr UINT kCompareButtonId = 5015;
  static constexpr UINT kFirstFreqButtonId = 13002;
  static constexpr int kFreqButtonCount = 8;
  static constexpr int kDefaultVisible = 200;
  static constexpr int kHistoryBars = 1000;
  static constexpr int kToolKindMask = 0x1006;

  CDuelChartWnd();
  ~CDuelChartWnd() override;

  // ---- Operations the K-line pane drives ----
  void InitChart() override;
  void OnDataNotify(int nType, const char* pRecord, int nAccepted) override;
  void OnSymbolChanged() override { ReloadChart(); }
  void OnFreqChanged() override { ReloadChart(); }
  void OnFontChanged() override { ReloadChart(); }
  void OnShowTitleChanged() override { ReloadChart(); }
  void OnChartSettingChanged() override { ReloadChart(); }
  void OnDataReload() override { ReloadChart(); }
  void ApplyModeData(CKChartModeData* pOld, CKChartModeData* pNew, int nChanged) override;
  void OnHScroll(int nCode, int nPos, CWnd* pBar) override;
  int OnZoom(int nCommandId) override;
  // Leaving the page closes the balloon of a hovered mark of either line.
  void HideBalloonTip() override;
  bool HasVScrollBar() override { return false; }
  void PrintChart(CDC* pDC, int nScale) override { DrawAll(pDC); }
  void GetAreaRect(int nArea, RECT* pOut) override { *pOut = m_rcPlot; }
  CStockKey* GetSecondStockKey() override { return m_pCompareKey.get(); }
  void ScrollBars(int nCount) override;
  // Page up and down by a view less one slot, the arrows by a slot; Home and End are taken
  // without moving the chart.
  bool OnKeyDown(int nKey, int nRepeat, int nFlags) override;

  int GetToolKindMask() const override { return kToolKindMask; }
  int GetAreaCount() const override { return 1; }
  BOOL GetAreaKey(int nArea, std::string* pKey) const override;

  // ---- For the pane and tests ----
  bool ReloadChart();
  // (Re)creates the compare key from the settings; false without a compare symbol.
  bool LoadCompareSymbol();
  void CalcLayout(const CRect& rcClient);
  void DrawAll(CDC* pDC);
  // The compare symbol differs from the pane's symbol.
  bool HasDistinctCompare() const;
  CDuelChartData& GetData() { return m_data; }
  const CRect& GetPlotRect() const { return m_rcPlot; }
  const CRect& GetCompareTitleRect() const { return m_rcCompareTitle; }
  const CRect& GetLeftAxisRect() const { return m_rcLeftAxis; }
  const CRect& GetRightAxisRect() const { return m_rcRightAxis; }
  int GetVisibleCount() const { return m_nVisible; }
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
  const CRect& GetHighLowRect(int nSeries, int nWhich) const { return m_rcHighLow[nSeries][nWhich]; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

 private:
  bool LoadSeries();
  // The key's bars take the period still trading (a new bar, or the newest one updated).
  void AppendCurrentBar(CStockKey* pKey, int nFreq, std::vector<QOHistData>& bars);
  // The series again after trades, the view kept where it was unless it showed the newest bar.
  bool RefreshNewestBars();
  void UpdateScrollBar();
  void ClearScrollBar();
  void UpdateFreqButtons();
  void PlaceFreqButtons();
  void OnCompareButton();
  void DrawTitle(CDC* pDC, const CRect& rc, CStockKey* pKey, const std::vector<QOHistData>& bars,
                 COLORREF colour);
  void DrawAxis(CDC* pDC, const CRect& rc, int nSeries, bool bRight, COLORREF colour);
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
  CDuelChartData m_data;
  CRect m_rcTitle, m_rcCompareTitle, m_rcStrip, m_rcPlot, m_rcLeftAxis, m_rcRightAxis,
      m_rcTimeAxis;
  int m_nVisible = kDefaultVisible;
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
};
