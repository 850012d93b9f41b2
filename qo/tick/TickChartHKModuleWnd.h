#pragma once
// The Hong Kong page's intraday chart module: the day's ticks of the page's symbol as a line
// from the reference price, the lines of the chosen benchmarks rescaled to that reference, the
// one-minute volume bars under it, price and volume labels on the left and hourly time labels at
// the bottom. It hosts the drawing tools (above all the inspector crosshair) with two areas: the
// price area "1" and the volume area "2". The scale arithmetic is done by the components of
// HKChartScale.h and HKChartCompareList.h, which the window holds and rebinds to the pane's key
// and settings before each use; the window copies their results and paints from the copies.
//
// Files: life, notices and tooltips (TickChartHKModuleWnd.cpp), the scales and the paint
// passes (TickChartHKModulePaint.cpp), the drawing-tool host (TickChartHKModuleTools.cpp), the
// line strokes and hit tests without a window (TickChartHKModuleRules.h).
//
// UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qo/chart/ToolYValueWnd.h"
#include "qo/tick/HKChartCompareList.h"
#include "qo/tick/HKChartScale.h"
#include "qo/tick/TickChildWnd.h"
#include "win/ToolTips.h"

class CFont;
class CFontRef;

// The components' results as the window copies them; painting reads only this copy.
struct HKChartScaleValues {
  HKChartSessions sessions;
  int32_t max = 0, min = 0;  // 0 = no range
  int32_t priceLabels[10] = {};
  int priceLabelWidth = 0;
  uint32_t volumeLabels[4] = {};
  uint32_t maxVolume = 0;
  int volumeLabelWidth = 0;
  std::vector<uint32_t> minuteTimes;    // minute starts, seconds
  std::vector<uint32_t> minuteVolumes;  // summed volume of each minute
};

class CTickChartHKModuleWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickChartHKModuleWnd)

 public:
  static constexpr int kHKToolKindMask = 0x1001;
  static constexpr UINT kPopupId = 9000;
  static constexpr int kAreaPrice = 0;
  static constexpr int kAreaVolume = 1;
  static constexpr int kAreaWhole = 2;

  CTickChartHKModuleWnd();
  ~CTickChartHKModuleWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // ---- The pane above the page and its tab container ----
  CStockKey* GetStockKey() const override;
  CDC* GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce) override;
  int GetPaneHost() override;
  CWnd* GetParentWnd() const override;

  // ---- The tick-child protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  BOOL IsDrawToolTarget() override { return TRUE; }
  void OnSelect(BOOL bSelect) override;

  // ---- The drawing tools' questions (TickChartHKModuleTools.cpp) ----
  int GetToolKindMask() const override { return kHKToolKindMask; }
  BOOL GetAreaRect(RECT* pRect, int nArea) override;
  int GetAreaCount() const override { return 2; }
  BOOL GetAreaKey(int nArea, std::string* pKey) const override;
  int FindAreaByKey(const char* pKey, bool bFlag) const override;
  int GetDefaultArea() const override { return kAreaPrice; }
  int HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bExtended) override;
  BOOL GetAreaInfo(int nArea, AreaInfo* pInfo) override;
  BOOL PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) override;
  BOOL AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                     int* pFlag) override;
  BOOL AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) override;
  // Adjusts an anchor to a stored date, index and value.
  BOOL FindAnchor(int nArea, int nFreq, int nDate, int nIndex, double dValue, ToolAnchor* pAnchor,
                  int* pInRange) override;
  BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                  int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) override;
  int GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) override;
  BOOL IsAnchorVisible(const ToolAnchor* pAnchor, int nFreq, int nArea) override;
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  BOOL CanUseTool(int nToolId) override;
  void ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                      bool bShow) override;
  void ScrollToAnchor(int nArea, int nFlag, int nDate, int nIndex, double dValue) override;
  // The window's main frame has an active document and its active view a live child view.
  virtual BOOL IsToolViewReady();

  // ---- Further operations ----
  void ResetScales();
  void ReloadSessions();
  void RecalcAll();
  void PutToolCursorAtLastTick();
  // The anchor's date is today's trade date and (areas 0 and 1) its index the newest tick.
  BOOL IsAnchorOnLastTick(int nArea, int nDate, int nIndex);
  // Field 3 of the key as yyyymmdd in local time; 0 when missing.
  static int TradeDateOf(const CStockKey* pKey);

  // ---- State, for the page and for tests ----
  // What the components hold now.
  HKChartScaleValues GetScaleValues() const;
  const CHKChartTimeAxis& GetTimeAxis() const { return m_timeAxis; }
  const std::vector<std::unique_ptr<CStockKey>>& GetCompareKeys() const { return m_compareKeys; }
  // Where comparison keys come from (the stock manager unless a test sets its own).
  void SetKeyMaker(HKChartKeyMaker make) { m_keyMaker = std::move(make); }
  // The layout of the current client size with the current label widths; FALSE when it fails.
  BOOL GetChartRects(HKChartRects* pOut);
  CToolYValueWnd& GetTimePopup() { return m_timePopup; }
  CToolYValueWnd& GetValuePopup() { return m_valuePopup; }
  // The line tooltip: the lines through the square around a point, and their names.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  std::string LineTipText(UINT_PTR nToolId) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  struct PaintContext;

  // ---- Scales (TickChartHKModulePaint.cpp) ----
  // Rebinds every component to the pane's key and settings.
  void BindParts() const;
  CFontRef* LabelFont() const;
  BOOL IsBenchmarkShown() const;
  BOOL CalcRange(BOOL* pChanged);
  void CalcLabels(CDC* pDC);
  void CalcLabelWidth(CDC* pDC);
  void BuildMinuteBuckets();
  void CalcVolumeScale(CDC* pDC);
  void RecalcPrice(CDC* pDC);
  BOOL GetMappingFrame(const RECT& priceArea, HKChartMappingFrame* pFrame) const;
  std::string LabelText(int32_t price) const;
  std::string VolumeText(uint32_t value) const;
  // The layout of the client rect with the given label widths.
  BOOL LayoutRects(int priceLabelWidth, int volumeLabelWidth, HKChartRects* pOut);
  void RebuildCompareKeys();
  void FollowLists();

  // ---- Paint passes ----
  void PaintChart(CDC* pDC, const CRect& client, BOOL bTools);
  void DrawTimeAxis(CDC* pDC, const PaintContext& c);
  void DrawPriceLabels(CDC* pDC, const PaintContext& c);
  void DrawVolumeLabels(CDC* pDC, const PaintContext& c);
  void DrawFrames(CDC* pDC, const PaintContext& c);
  void DrawBarsAndLines(CDC* pDC, const PaintContext& c);
  void DrawPriceLabel(CDC* pDC, const PaintContext& c, int32_t value, int y);

  // ---- Tools ----
  // The area's rectangle and the x range of its data (first to newest tick with a time).
  BOOL AreaRects(int nArea, const HKChartRects& r, CRect* pArea, CRect* pExtent);
  // First and newest tick with a time; FALSE when there is none.
  BOOL TickExtent(int* pFirst, int* pLast) const;
  int TickTimeX(const HKChartRects& r, int nIndex, BOOL bMinute) const;
  std::string AnchorValueText(int nArea, const ToolAnchor& anchor, BOOL bPopup);
  void FillAnchorPrices(ToolAnchor* pAnchor, int nArea, int32_t nValue) const;
  // The hit mask of the lines through the square around a point.
  int HitTestLines(const HKChartRects& r, const RECT& square, int x) const;
  void RouteToolClick(UINT nFlags, CPoint point);

  std::vector<std::unique_ptr<CStockKey>> m_compareKeys;
  HKChartScaleValues m_copy;  // the window's copy of the components' results
  // The components, rebound to the pane's key and settings before each use (also from the
  // const questions of the tools, hence mutable).
  mutable CHKChartTimeAxis m_timeAxis;
  mutable CHKChartPriceScale m_priceScale;
  mutable CHKChartLayout m_layout;
  mutable CHKChartVolumeScale m_volumeScale;
  mutable CHKChartCompareList m_compareList;
  mutable CHKChartSessionReader m_sessionReader;
  mutable CHKChartPart m_fontSource;
  win::CTipTextBuffer m_tipText;  // what the line tip reads
  CToolYValueWnd m_timePopup;
  CToolYValueWnd m_valuePopup;
  ToolAnchor m_lastAnchor;
  HKChartKeyMaker m_keyMaker;
};
