#pragma once
// CStrategyKChart: the small K-line chart of the strategy order view's third pane (id 346): the
// price bars and the volume of "TSE.TW" (the symbol is fixed) at a frequency the chart keeps in
// its own settings (daily at first, never stored). The chart model (CTAObj) holds the bars,
// indicators, scales and labels; the window lays out the price and volume areas, the price scale
// and the time axis, picks the visible bars (8 pixels a slot, two empty slots right of the newest
// bar), reloads on the trading library's data notices (it registers with its symbol pool) and
// repaints through an off-screen buffer. A 16 x 16 button opens the frequency menu (commands
// 8602-8623). It lends its areas to the drawing-tool machinery but takes no drawing tool.

#include <memory>
#include <string>

#include "qo/base/MemDCBuffer.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/chart/ToolYValueWnd.h"
#include "qo/mode/ModeData.h"
#include "qo/tick/TickKLineSettings.h"
#include "qoUI/QOIconButton.h"
#include "win/Geometry.h"

class CCmdUI;
class CMenu;
class CStockKey;
class CTAObj;

// The chart's settings: the base settings (fonts) with a draw option and the frequency, which
// the chart never saves, so a new chart starts daily.
class CStrategyKChartModeData : public CModeData {
  DECLARE_DYNCREATE(CStrategyKChartModeData)

 public:
  static constexpr int kDefaultFreq = 8;

  CStrategyKChartModeData();
  void CopyFrom(const CModeData& src) override;
  int GetFreq() const override { return m_nFreq; }
  void SetFreq(int nFreq) { m_nFreq = nFreq; }
  int GetDrawOption() const { return m_nDrawOption; }

 private:
  int m_nDrawOption = 1;
  int m_nFreq = kDefaultFreq;
};

// The chart model's view of the chart's settings: the standard main chart and the volume
// sub-chart of the tick pane's small chart, with the fonts of the chart's own settings.
class CStrategyKChartSettings : public CTickKLineSettings {
 public:
  void SetModeData(CStrategyKChartModeData* pData) { m_pData = pData; }
  CFontRef* GetLargerFont(int nKind) override;
  CFontRef* GetSmallerFont(int nKind) override;

 private:
  CStrategyKChartModeData* m_pData = nullptr;  // not owned
};

namespace strategykchart {
// Slots of 8 pixels in a width, rounded to the nearest, at least 1.
int CalcBarSlots(int nWidth);
// Empty slots right of the newest bar: a fifth of the slots on the tick frequency, else 2;
// with 2 slots or fewer, all but one.
int CalcRightMargin(int nSlots, bool bTick);
}  // namespace strategykchart

class CStrategyKChart : public CToolPaneBase {
  DECLARE_DYNCREATE(CStrategyKChart)

 public:
  static constexpr UINT kChartId = 346;
  static constexpr UINT kFreqButtonId = 8998;
  static constexpr UINT kPopupId = 9000;
  static constexpr UINT kFreqMenuId = 8600;
  static constexpr UINT kButtonBitmap = 9564;
  static constexpr UINT kButtonActiveBitmap = 9565;
  static constexpr int kToolMask = 4097;
  static constexpr int kAreaCount = 2;
  static constexpr const char* kSymbol = "TSE.TW";

  CStrategyKChart();
  ~CStrategyKChart() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // A clicked grid row's symbol changes nothing: the chart keeps its symbol.
  void SetSymbolFromRow(const std::string&) {}
  const std::string& GetSymbol() const { return m_strSymbol; }

  // ---- The tool protocol ----
  int GetToolKindMask() const override { return kToolMask; }
  BOOL GetAreaRect(RECT* pRect, int nArea) override;
  int GetAreaCount() const override { return kAreaCount; }
  BOOL GetAreaKey(int nArea, std::string* pKey) const override;
  int FindAreaByKey(const char* pKey, bool bFlag) const override;
  void NormalizeAreaKey(std::string* pKey) const override;
  int HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bVerticalOnly) override;
  BOOL GetAreaInfo(int nArea, AreaInfo* pInfo) override;
  BOOL PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) override;
  BOOL FormatAreaValue(int nArea, double dValue, std::string* pText) override;
  BOOL AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                     int* pFlag) override;
  BOOL FindAnchor(int nArea, int nFreq, int nDate, int nTime, double dValue, ToolAnchor* pAnchor,
                  int* pInRange) override;
  BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                  int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) override;
  BOOL IsAnchorVisible(const ToolAnchor* pAnchor, int nFlag1, int nFlag2) override;
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  BOOL CanUseTool(int) override { return FALSE; }
  void ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                      bool bShow) override;

  // ---- The chart ----
  // The data notice (1124) of the trading library's symbol pool: the type and its record.
  void OnDataNotice(int nType, const void* pRecord);
  // Without bReload the frequency in use; with it, reloads (and repaints when that succeeded)
  // and answers whether it did.
  int RefreshChart(bool bReload);
  void ReloadAtLastBar();
  void Relayout();
  void OnDraw(CDC* pDC);

  // The frequency shown: the settings', its unadjusted code when the key has no adjusted data;
  // 8 without settings.
  int GetFrequency(CStockKey* pKey) const;
  void CalcLayout(const RECT& rcClient);
  BOOL Reload(CStockKey* pKey, int nFreq);
  BOOL RelayoutScales(CStockKey* pKey, BOOL* pChanged);
  // The frequency menu as the button opens it; null without key. Destroyed with menu.
  CMenu* BuildFrequencyMenu(CMenu& menu);
  void OnFrequencyCommand(UINT nId);
  void OnUpdateFrequencyCommand(CCmdUI* pCmdUI);

  // ---- State the tests read ----
  CStockKey* GetKey() const;
  CTAObj* GetTAObj() const { return m_pTAObj.get(); }
  CStrategyKChartModeData& GetSettings() { return m_settings; }
  int GetFirstBar() const { return m_nFirst; }
  int GetLastBar() const { return m_nLast; }
  int GetXOffset() const { return m_nXOffset; }
  int GetSlotCount() const { return m_nSlots; }
  int GetRightMargin() const { return m_nRightMargin; }
  const CRect& GetChartRect() const { return m_rcChart; }
  const CRect& GetAreaRectOf(int i) const { return m_rcAreas[i]; }
  const CRect& GetPriceScaleRect() const { return m_rcPriceScale; }
  const CRect& GetTimeAxisRect() const { return m_rcTimeAxis; }
  const CRect& GetButtonRect() const { return m_rcButton; }
  CQOIconButton& GetFreqButton() { return m_btnFreq; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnDestroy() override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The drawing tools get no mouse or keys here: the window's own handling only.
  void OnLButtonDown(UINT f, CPoint p) override { CWnd::OnLButtonDown(f, p); }
  void OnLButtonUp(UINT f, CPoint p) override { CWnd::OnLButtonUp(f, p); }
  void OnLButtonDblClk(UINT f, CPoint p) override { CWnd::OnLButtonDblClk(f, p); }
  void OnRButtonDown(UINT f, CPoint p) override { CWnd::OnRButtonDown(f, p); }
  void OnRButtonUp(UINT f, CPoint p) override { CWnd::OnRButtonUp(f, p); }
  void OnRButtonDblClk(UINT f, CPoint p) override { CWnd::OnRButtonDblClk(f, p); }
  void OnMouseMove(UINT f, CPoint p) override { CWnd::OnMouseMove(f, p); }
  void OnKeyDown(UINT c, UINT r, UINT f) override { CWnd::OnKeyDown(c, r, f); }
  void OnKeyUp(UINT c, UINT r, UINT f) override { CWnd::OnKeyUp(c, r, f); }
  void OnChar(UINT c, UINT r, UINT f) override { CWnd::OnChar(c, r, f); }

 private:
  void PrepareModel(CStockKey* pKey);
  void MoveButton();
  int FontHeight();
  BOOL CalcIndicators(CStockKey* pKey);
  void UpdateRealtime(CStockKey* pKey);
  void OnFrequencyButton();
  void ReloadAndInvalidate(CStockKey* pKey);

  std::unique_ptr<CTAObj> m_pTAObj;
  CQOIconButton m_btnFreq;
  int m_nFirst = 0;
  int m_nLast = 0;
  int m_nXOffset = 0;
  int m_nSlots = 0;
  int m_nRightMargin = 2;
  CRect m_rcChart;
  CRect m_rcAreas[kAreaCount];
  CRect m_rcPriceScale;
  CRect m_rcTimeAxis;
  CRect m_rcButton;
  int m_nLastWidth = 0;
  int m_nLastHeight = 0;
  double m_dMainHigh = 0.0;
  double m_dMainLow = 0.0;
  double m_dVolHigh = 0.0;
  double m_dVolLow = 0.0;
  int m_nVolLabels = 0;
  CRect m_rcTitles[kAreaCount];
  CRect m_rcRepainted[kAreaCount];
  CToolYValueWnd m_wndValue;
  CToolYValueWnd m_wndTime;
  CStrategyKChartModeData m_settings;
  CStrategyKChartSettings m_model;
  CMemDCBuffer m_buffer;
  BOOL m_bRegistered = FALSE;
  BOOL m_bPooled = FALSE;
  std::string m_strSymbol = kSymbol;
};
