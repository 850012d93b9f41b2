#pragma once
// The tick pane's opening bid/ask chart ("CTickOpenBAWnd", child kind 13): for the last (at most)
// 100 trading days of the pane's symbol the opening's total bid and total ask as two lines in the
// upper half, their difference as bars about a zero line in the lower half; today's day from the
// symbol's instant figures, kept current by the data notices. Symbols of types 2, 3, 4 and 11
// choose market 1 or 2 of the data with two buttons in a title strip ("OpenBAMarket"). The
// window's life, data and notices are in TickOpenBAWnd.cpp, its painting in TickOpenBAPaint.cpp,
// its answers to the drawing tools and the cursor's date and value popups in
// TickOpenBATools.cpp; the rules without a window in TickOpenBARules.h.

#include <memory>
#include <string>
#include <vector>

#include "qo/chart/ToolYValueWnd.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickOpenBARules.h"

class CQOTwoStateBtn;

class CTickOpenBAWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickOpenBAWnd)

 public:
  static constexpr UINT kMarketButton1 = 1103;
  static constexpr UINT kMarketButton2 = 1104;
  static constexpr UINT kDateLabelId = 8999;
  static constexpr UINT kValueLabelId = 9000;
  static constexpr int kToolKindMask = 4097;

  CTickOpenBAWnd();
  ~CTickOpenBAWnd() override;

  // ---- The tick-pane protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nScale) override;
  BOOL IsDrawToolTarget() override { return TRUE; }
  void OnSelect(BOOL bSelect) override;

  // ---- Drawing-tool protocol (TickOpenBATools.cpp) ----
  int GetToolKindMask() const override { return kToolKindMask; }
  BOOL GetAreaRect(RECT* pRect, int nArea) override;
  int GetAreaCount() const override { return 2; }
  BOOL GetAreaKey(int nArea, std::string* pName) const override;
  int FindAreaByKey(const char* pName, bool bFlag) const override;
  int GetDefaultArea() const override { return 0; }
  int HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bVerticalOnly) override;
  BOOL GetAreaInfo(int nArea, AreaInfo* pInfo) override;
  BOOL PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) override;
  BOOL FormatAreaValue(int, double, std::string*) override { return FALSE; }
  BOOL AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                     int* pInRange) override;
  BOOL AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) override;
  BOOL FindAnchor(int nArea, int nFreq, int nDate, int nIndex, double dValue, ToolAnchor* pAnchor,
                  int* pVisible) override;
  BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dBars, int dY,
                  int* pNewArea, bool* pPastBottom, bool* pPastTop) override;
  int GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) override;
  BOOL IsAnchorVisible(const ToolAnchor* pAnchor, int nFlag1, int nFlag2) override;
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  void ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                      bool bShow) override;
  void ScrollToAnchor(int nArea, int nFlag, int nDate, int nIndex, double dValue) override;

  // The cursor's popups for an anchor of an area (index in nTime, date in nDate).
  void UpdateCursorLabels(int nArea, const ToolAnchor& anchor, BOOL bShow);
  // The newest day as the tool's cursor takes it (area 0 its bid, area 1 its difference).
  BOOL GetLastBarAnchor(double* pValue, int* pDate, int* pIndex);

  // ---- Own operations ----
  BOOL Reload();
  BOOL UpdateToday();
  BOOL Rescale();
  void Layout(const CRect& rect);
  void RequestTicks();
  BOOL IsMyNotice(int nType, const void* pRecord) const;
  int GetValueAxisWidth();
  std::string FormatValue(double dValue, BOOL bOneDecimal) const;
  int GetSymbolType() const;
  BOOL IsSupported() const;
  // Market 2 asked for and offered (a market-switch type).
  BOOL IsSecondMarket() const;
  int GetTickListId() const;
  openba::VisibleRange GetVisibleRange() const;
  bachart::BAValueRange GetAreaRange(int nArea) const;

  // ---- State, for the other files and the tests ----
  const std::vector<OpenBARecord>& GetRecords() const { return m_records; }
  int GetTodayAppended() const { return m_todayAppended; }
  const openba::Scale& GetScale() const { return m_scale; }
  int GetMarket() const { return m_nMarket; }
  const CRect& GetTitleRect() const { return m_titleRect; }
  const CRect& GetLegendRect() const { return m_legendRect; }
  const CRect& GetDateAxisRect() const { return m_dateAxisRect; }
  const CRect& GetValueAxisRect() const { return m_valueAxisRect; }
  const CRect& GetChartRect() const { return m_chartRect; }
  const CRect& GetUpperRect() const { return m_upperRect; }
  const CRect& GetLowerRect() const { return m_lowerRect; }
  CQOTwoStateBtn* GetMarketButton(int n) const {
    return n == 1 ? m_pMarketButton1.get() : m_pMarketButton2.get();
  }
  CToolYValueWnd* GetDateLabelWnd() { return &m_dateLabel; }
  CToolYValueWnd* GetValueLabelWnd() { return &m_valueLabel; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  void OnKeyDown(UINT, UINT, UINT) override {}
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void OnMarketButton1() { SelectMarket(1); }
  void OnMarketButton2() { SelectMarket(2); }
  void SelectMarket(int nMarket);
  void CreateMarketButtons();
  void ShowMarketButtons(BOOL bShow);
  void PlaceMarketButtons();
  BOOL IsToolOnThis() const;
  // The tool cursor onto the newest day when the tool works here (and, with bOnlyAtLast, its
  // cursor sat on the newest day).
  void FollowCursor(BOOL bOnlyAtLast);
  // NotifyPane while the pane defers, else the cursor follows and the window is invalidated.
  void Refresh();
  void InvalidateAll();

  // ---- Painting (TickOpenBAPaint.cpp) ----
  int SchemeColor(int nSlot) const;
  int GridTextHeight();
  void DrawNoData(CDC* pDC, const CRect& client);
  void DrawLegend(CDC* pDC);
  void DrawChart(CDC* pDC);
  void DrawUpperGrid(CDC* pDC, int h);
  void DrawLowerGrid(CDC* pDC, int h);
  void DrawGridLine(CDC* pDC, int nArea, const CRect& area, int nValue, int h);
  void DrawDateAxis(CDC* pDC);
  void DrawLines(CDC* pDC);
  void DrawBars(CDC* pDC);
  void DrawPlacedTools(CDC* pDC);

 private:
  int m_todayAppended = 0;
  std::vector<OpenBARecord> m_records;
  openba::Scale m_scale;
  CRect m_titleRect;
  CRect m_legendRect;
  CRect m_dateAxisRect;
  CRect m_valueAxisRect;
  CRect m_chartRect;
  CRect m_upperRect;
  CRect m_lowerRect;
  CToolYValueWnd m_dateLabel;
  CToolYValueWnd m_valueLabel;
  std::unique_ptr<CQOTwoStateBtn> m_pMarketButton1;
  std::unique_ptr<CQOTwoStateBtn> m_pMarketButton2;
  int m_nMarket = 1;
  int m_nButtonStyle = -1;  // the scheme style the buttons' images are of
};
