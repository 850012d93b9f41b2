#pragma once
// The tick pane's small K-line chart ("CTickKWnd", child kind 8): the pane's symbol at the
// frequency of the tick page settings, price bars with the standard overlays in the upper three
// quarters, the sub-chart of indicator 2001 below, a time axis and a price scale. A 16 x 16
// button at the chart's top-left opens the frequency menu (commands 8602-8623). All bars,
// indicators, scales and labels are the chart model's (CTAObj); the window lays out, picks the
// visible bars, reloads and repaints. An end-of-day exchange on a tick or minute frequency shows
// a notice instead of the chart.

#include <memory>
#include <string>

#include "qo/chart/ToolYValueWnd.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickKLineRules.h"
#include "qo/tick/TickKLineSettings.h"
#include "qoUI/QOIconButton.h"
#include "win/Geometry.h"

class CCmdUI;
class CMenu;
class CTAObj;

class CTickKWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickKWnd)

 public:
  static constexpr UINT kFreqButtonId = 8998;
  static constexpr UINT kPopupId = 9000;
  static constexpr UINT kFreqMenuId = 8600;
  static constexpr UINT kButtonBitmap = 9564;
  static constexpr UINT kButtonActiveBitmap = 9565;
  static constexpr int kToolMask = 0x1001;
  static constexpr int kAreaCount = 2;

  CTickKWnd();
  ~CTickKWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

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
  // The crosshair's point: a bar beyond the data is put on the nearest one; FALSE for a slot
  // out of view.
  BOOL AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) override;
  BOOL FindAnchor(int nArea, int nFreq, int nDate, int nTime, double dValue, ToolAnchor* pAnchor,
                  int* pInRange) override;
  BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                  int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) override;
  BOOL IsAnchorVisible(const ToolAnchor* pAnchor, int nFlag1, int nFlag2) override;
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  // The inspector's rows at the anchor's bar: its quote, then every line's value.
  int GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) override;
  BOOL CanUseTool(int nToolId) override;
  void ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                      bool bShow) override;

  // ---- The tick-child protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  BOOL IsMouseOver() override;
  BOOL IsDrawToolTarget() override { return TRUE; }
  void OnSelect(BOOL bSelect) override;
  // The pane's print path: the picture without the notice test and the tools, and the button.
  void FillBackground(CDC* pDC, int nOffsetFactor) override { PrintToDC(pDC, nOffsetFactor); }
  void PrintToDC(CDC* pDC, int nFactor);

  // ---- New operations ----
  virtual BOOL DrawNoIntradayNotice(CDC* pDC, const RECT& rect);
  virtual BOOL IsChartAllowed();
  virtual void CalcLayout(const RECT& rcClient);

  // The frequency shown for the key and settings: the page's, its unadjusted code when the
  // symbol has no adjusted data; 8 without settings.
  static int GetFrequency(CStockKey* pKey, CTickModeData* pData);
  BOOL ReloadChart(CStockKey* pKey, int nFreq, BOOL bFlag);
  BOOL RecalcScales(CStockKey* pKey, int* pChanged, BOOL bFlag);
  BOOL CalcIndicators(int nFirst, int nLast);
  void CalcTimeAxis(const RECT& rcChart, BOOL bFlag);
  BOOL IsNoticeForSymbol(int nType, const void* pRecord);
  // The tick-list kind notices are matched against: 51 on minute frequencies, else 1.
  int GetDataKind();

  // The frequency menu as the button opens it (items removed and checked); null without key or
  // settings. The caller destroys it with the menu object it passed.
  CMenu* BuildFrequencyMenu(CMenu& menu);
  void OnFrequencyButton();
  void OnFrequencyCommand(UINT nId);
  void OnUpdateFrequencyCommand(CCmdUI* pCmdUI);

  // ---- State the tests and the pane read ----
  CTAObj* GetTAObj() const { return m_pTAObj.get(); }
  int GetFirstVisible() const { return m_nFirstVisible; }
  int GetLastVisible() const { return m_nLastVisible; }
  int GetLeftOffset() const { return m_nLeftOffset; }
  int GetCapacity() const { return m_nCapacity; }
  int GetBlankSlots() const { return m_nBlankSlots; }
  const CRect& GetChartRect() const { return m_rcChart; }
  const CRect& GetAreaRectOf(int i) const { return m_rcAreas[i]; }
  const CRect& GetPriceScaleRect() const { return m_rcPriceScale; }
  const CRect& GetTimeAxisRect() const { return m_rcTimeAxis; }
  const CRect& GetButtonRect() const { return m_rcButton; }
  CQOIconButton& GetFreqButton() { return m_btnFreq; }
  CToolYValueWnd& GetPricePopup() { return m_wndPrice; }
  CToolYValueWnd& GetTimePopup() { return m_wndTime; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override {}
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

  // Shows the frequency button while the main area has room for it (a digit high, 16 wide).
  void UpdateFreqButton();
  // The chart into pDC: bNotice lets the end-of-day notice stand in for it, bTools adds the
  // placed drawing tools.
  void PaintChart(CDC* pDC, const CRect& client, BOOL bTools, BOOL bNotice);
  BOOL IsToolActiveHere() const;
  // Puts the active tool's cursor of an area on the newest bar of the window's symbol, shown when
  // bShow; the bar's value, date and time come back where asked. FALSE without settings or bars.
  BOOL PlaceCursorAtLastBar(CTickModeData* pSettings, int nArea, int32_t* pValue, int32_t* pDate,
                            int32_t* pTime, BOOL bShow);
  // The price popup at the price scale and the time popup on the time axis for the tool cursor
  // last handed in; both hidden while it is not shown or cannot be placed.
  void UpdateCursorPopups();

 private:
  // The model's settings for the frequency of the key and page settings.
  CTickKLineSettings* PrepareSettings(CStockKey* pKey, CTickModeData* pData);
  void ApplyAreaSplit();
  void Repaint();
  void MoveButton();
  int SmallDigitHeight();
  // The incremental update of a tick or quote notice.
  void UpdateRealtime(CStockKey* pKey, CTickModeData* pData);

  std::unique_ptr<CTAObj> m_pTAObj;
  CTickKLineSettings m_settings;
  CQOIconButton m_btnFreq;
  int m_nFirstVisible = 0;
  int m_nLastVisible = 0;
  int m_nLeftOffset = 0;
  int m_nCapacity = 0;
  int m_nBlankSlots = 2;
  CRect m_rcChart;
  CRect m_rcAreas[kAreaCount];
  CRect m_rcTitles[kAreaCount];
  CRect m_rcPrevAreas[kAreaCount];
  CRect m_rcPriceScale;
  CRect m_rcTimeAxis;
  CRect m_rcButton;
  int m_nLastWidth = 0;
  int m_nLastHeight = 0;
  double m_dMainMax = 0.0;
  double m_dMainMin = 0.0;
  double m_dSubMax = 0.0;
  double m_dSubMin = 0.0;
  int m_nSubLabels = 0;
  CToolYValueWnd m_wndPrice;
  CToolYValueWnd m_wndTime;
  // The tool cursor the drawing tools last handed in.
  struct ToolCursor {
    double dValue = 0.0;
    int nArea = -1;
    ToolAnchor anchor;
    COLORREF crColor = 0;
    bool bShow = false;
  } m_cursor;
};
