#pragma once
// The performance comparison chart of the effect pane: a title line naming each symbol with its
// price and range change, the chart frame with a percentage grid, one return line per symbol,
// the percentage labels on the right and the date labels at the bottom. A child of the effect
// pane (qo/dockpane/EffectPaneWnd.h), made by class name; its numbers come from
// CEffectCompareCalc, the symbols and settings from the pane.

#include <memory>
#include <string>
#include <vector>

#include "qo/chart/EffectCompareCalc.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/chart/ToolYValueWnd.h"
#include "qo/dockpane/EffectPaneHost.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"

class CColorScheme;
class CFontRef;
class CToolTipCtrl;

class CEffectCompareWnd : public CToolPaneBase, public IEffectCompareChart {
  DECLARE_DYNCREATE(CEffectCompareWnd)

 public:
  CEffectCompareWnd();
  ~CEffectCompareWnd() override;

  // ---- IEffectCompareChart ----
  void ClearSeriesCache() override { m_calc->ClearSeriesCache(); }
  int ReloadSymbol(CStockKey* pKey, int nFreq) override { return m_calc->ReloadSymbol(pKey, nFreq); }
  int ReloadAll() override;
  int OnMVDataNotify(int nType, const void* pRecord, int nHandled) override;
  int ResetData() override;
  BOOL PlaceCursorAtLastDate(int nFlag) override;
  // Every alert icon the window registered goes before the window does.
  void RemoveAlertIcons() override;
  void DrawInto(CDC* pDC) override { OnDraw(pDC); }

  void OnDraw(CDC* pDC);
  // The owning main frame's colour table.
  virtual CColorScheme* GetFrameColorTable();
  CEffectCompareCalc& Calc() { return *m_calc; }
  const CRect& GetChartRect() const { return m_rcChart; }
  const CRect& GetYLabelRect() const { return m_rcYLabel; }
  const CRect& GetXLabelRect() const { return m_rcXLabel; }
  const std::vector<std::string>& GetXLabelTexts() const { return m_xTexts; }
  // The text cut to the width: leading characters (each as wide as the first, the point as wide
  // as a full stop) and up to three full stops; empty when not even the first character fits.
  static std::string FitNumberText(const std::string& text, int nWidth, int nTextWidth,
                                   int nFirstWidth, int nDotWidth);
  // A symbol of a market shown with a tag (quote fields 5 and 12).
  static bool HasMarketTag(const CStockKey* pKey);
  // The title entries drawn last: each symbol's id and its texts (name, price, change).
  struct TitleEntry {
    std::string id, name, price, change;
    CRect rc;
    CRect tag;  // the market tag's box, empty without one
    int slot = -1;  // the other slot of the symbol; -1 for the main symbol
  };
  // The entry whose market tag holds the point, the other symbols' before the main one's; -1
  // when none does.
  static int TagEntryAt(const std::vector<TitleEntry>& entries, CPoint point);
  // The tip of the entry's market tag: the tag's text of the symbol's market.
  std::string TagTipText(const TitleEntry& entry);
  const std::vector<TitleEntry>& GetTitleEntries() const { return m_title; }
  // The alert icons: the main symbol's, and the other symbols' registered at the last paint.
  const SymbolAlertInfo& GetMainAlert() const { return m_mainAlert; }
  const std::vector<SymbolAlertInfo>& GetOtherAlerts() const { return m_prevAlerts; }
  // The bar the alert manager hands an icon's menu to: the main frame's extra bar, or null.
  virtual CWnd* GetAlertBar();
  // Whether the main frame shows display mode 2, where no icon is drawn.
  virtual bool IsDisplayModeTwo();

  // ---- Drawing tools ----
  int GetToolKindMask() const override { return 0x1001; }
  BOOL GetAreaRect(RECT* pRect, int nArea) override;
  int GetAreaCount() const override { return 1; }
  int HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bVerticalOnly) override;
  BOOL GetAreaInfo(int nArea, AreaInfo* pInfo) override;
  BOOL PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) override;
  BOOL AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                     int* pFlag) override;
  BOOL IsAnchorVisible(const ToolAnchor* pAnchor, int, int) override;
  // The arrow keys' move: dx dates along the axis (the value then the return of the first
  // symbol with a bar there), dy steps of 2 % of the scale's span.
  BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                  int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) override;
  // The inspector's rows: the date, then four rows for each symbol (name, close, change,
  // cumulative return); the row count.
  int GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) override;
  // The status-bar text of the cursor: the main symbol's name, date and prices.
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  // The tool cursor's two labels: the date under the date strip, the value beside the
  // percentage column.
  void ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                      bool bShow) override;
  struct CursorLabels {
    CPoint datePos, valuePos;
    std::string dateText, valueText;
  };
  // Where the labels of the anchor go and what they read; false when it has no place.
  bool FormatCursorLabels(const ToolAnchor& anchor, CursorLabels* pLabels);
  CToolYValueWnd& GetDateLabel() { return m_wndDateLabel; }
  CToolYValueWnd& GetValueLabel() { return m_wndValueLabel; }
  // The date of an axis key as the inspector shows it.
  std::string AnchorDateText(int nKey) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
  void OnPaint() override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void PostNcDestroy() override { delete this; }

 private:
  IEffectPaneHost* Host() const;
  void LayoutAreas(const CRect& client);
  void DrawChart(CDC* pDC, CColorScheme* colors);
  void DrawTitle(CDC* pDC, CColorScheme* colors, bool bMeasure);
  // Year labels (year/month), then for daily charts month labels (month/day), over dates read as
  // yyyymmdd, one per index; none beyond the chart's right edge or over a kept one.
  void BuildXLabels(CDC* pDC, const std::vector<int>& dates, bool bDaily);
  void DrawXLabels(CDC* pDC, CColorScheme* colors);
  void DrawYLabels(CDC* pDC, CColorScheme* colors, bool bGrid);
  void DrawEmptyChart(CDC* pDC, CColorScheme* colors);
  int AddSymbolRows(CStockKey* pKey, const std::string& id, int nColor, const ToolAnchor& anchor,
                    std::string (*pRows)[4]);
  void DrawLine(CDC* pDC, const std::deque<double>& series, int nWidth, COLORREF color);
  // The main icon at the line's left (line.left moves past it when it fits), registered, moved
  // or replaced, and drawn.
  void PlaceMainAlertIcon(CDC* pDC, CRect& line, const std::string& id, int nIconH, int nHalf,
                          bool bDraw);
  // The other symbols' icons of this paint against those registered before: new ones
  // registered, moved ones updated, gone ones removed; then drawn.
  void SyncOtherAlertIcons(CDC* pDC, bool bDraw);
  CFontRef* TextFont();
  CFontRef* DigitFont();

  std::unique_ptr<CEffectCompareCalc> m_calc;
  CRect m_rcYLabel, m_rcXLabel, m_rcChart;
  std::vector<int> m_xPos;
  std::vector<std::string> m_xTexts;
  std::vector<CRect> m_xRects;
  std::vector<TitleEntry> m_title;
  SymbolAlertInfo m_mainAlert;
  std::vector<SymbolAlertInfo> m_prevAlerts, m_newAlerts;
  bool m_bTrackingLeave = false;
  CToolYValueWnd m_wndDateLabel, m_wndValueLabel;
  std::unique_ptr<CToolTipCtrl> m_pTip;
  bool m_bTagTipShown = false;
};
