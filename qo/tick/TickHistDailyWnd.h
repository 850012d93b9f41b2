#pragma once
// The tick pane's historical-day chart ("CHistTickChartWnd", child kind 45): the intraday chart
// of one past trading day of the pane's symbol, read from the symbol key's store of that day.
// A date button at the left end of the title row picks the day; the title shows the date and
// the day's fields, a block under the chart eight day values with captions. The window keeps
// settings of its own so it never changes the page's.

#include <memory>
#include <string>
#include <vector>

#include "qo/tick/TickChartWnd.h"
#include "win/Time.h"

class CHistDateButton;
class CTickModeData;

// The parts of the historical-day chart that need no window.
namespace histday {
// "yyyymm,yyyymm": the month eleven months back and the month of ymd.
std::string BuildMonthRange(int ymd);
// Empty list or date <= 0: TRUE; else whether the date is listed.
BOOL IsTradingDay(const std::vector<int>& days, int date);
// The first listed day before the reference; none: the calendar day before it.
int LastTradingDay(const std::vector<int>& days, int reference);
// The title's fields that fit: tried in the priority order, returned in display order.
std::vector<int> FitTitleFields(int available, const std::vector<int>& widthsByPriority);
// Title field codes in the priority order.
extern const int kTitlePriority[5];
// Cell width of the information block; gap and columns in and out.
int CalcInfoCellWidth(int blockWidth, int widestCaption, int widestValue, int* pGap,
                      int* pColumns);
}  // namespace histday

class CHistTickChartWnd : public CTickChartWnd {
  DECLARE_DYNCREATE(CHistTickChartWnd)

 public:
  CHistTickChartWnd();
  ~CHistTickChartWnd() override;

  static BOOL IsHistSupported(int nSymbolType);

  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  CTickModeData* GetModeData() const override;
  // The pane's font, as taken at creation.
  void OnFontChanged() override;
  // The date button's icon of the new scheme's style.
  void OnColorChanged() override;
  // The whole window as on screen, the title row, the information block and the date button's
  // image among it (printing).
  void PrintToDC(CDC* pDC, int nOffset);
  void FillBackground(CDC* pDC, int nOffsetFactor) override { PrintToDC(pDC, nOffsetFactor); }
  BOOL DrawMarketClosedNotice(CDC*, CStockKey*) override { return FALSE; }
  // The base notice, and the same for a symbol type without past-day data.
  BOOL DrawNoDataNotice(CDC* pDC) override;

  int GetTickRecordCount(CStockKey* pKey, int nListKind) override;
  int GetTickField(CStockKey* pKey, int nListKind, int nIndex, int nField) override;
  int GetTickFieldString(CStockKey* pKey, int nListKind, int nIndex, int nField,
                         std::string* pOut, int nFlag) override;
  int GetQuoteField(CStockKey* pKey, int nField) override;
  int GetQuoteFieldString(CStockKey* pKey, int nField, std::string* pOut, int nFlag) override;
  BOOL IsExcludedTick(int) override { return FALSE; }
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  BOOL LayoutAreas(CDC* pDC, const RECT& rect, TickLayout* pOut) override;
  // The plain sessions of the trade times, widened to the chosen day's trading.
  BOOL BuildSessions(CStockKey* pKey, CTickModeData* pSettings) override;
  // Widens the sessions so that each time section of the chosen day (its first and last
  // trade) lies inside them: a day traded past the sessions of today shows whole.
  void ExtendSessionsToHistory(CStockKey* pKey);
  const std::vector<UINT>& GetSessionStarts() const { return m_sessionStarts; }
  const std::vector<UINT>& GetSessionEnds() const { return m_sessionEnds; }
  // The tip's rows of a tick of the chosen day (-1: none): the day's price and volume fields of
  // the tick, its minute's volume, the value at the cursor; none of the live tick sets' rows.
  int GetInspectorRows(int nTick, CStockKey* pKey, std::string (*pRows)[4], BOOL bValueRow,
                       double dValue, BOOL bPriceArea, const RECT& volumeArea) override;

  // The title row and the information block of rect; rect becomes the part between them.
  BOOL SplitTitleAndInfo(CDC* pDC, RECT* pTitle, RECT* pInfo, RECT* pRect);
  void DrawTitle(CDC* pDC, const RECT& rcTitle, const RECT& rcClip);
  int DrawTitleField(CDC* pDC, const RECT& rc, const RECT& rcClip, BOOL bMeasure, int nCode);
  void DrawInfoGrid(CDC* pDC, const RECT& rcInfo);

  // The picked day (the date button's message).
  LRESULT OnHistDateSelected(const CTime* pDay);
  int GetChosenDate() const { return m_nChosenDate; }
  const std::vector<int>& GetTradingDays() const { return m_tradingDays; }
  CHistDateButton* GetDateButton() const { return m_pDateButton.get(); }
  void LoadTradingDays();
  int GetLastTradingDay();
  void ApplyDateRange();
  void SelectLastTradingDay();
  void ResetDateRange() {
    ApplyDateRange();
    SelectLastTradingDay();
  }
  void PlaceDateButton(BOOL bShow);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnPostPaint(CDC* pDC) override;
  void OnDraw(CDC* pDC) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void InitOwnModeData();
  void CopyPaneFont();
  // The day without trading: string 63749 on the background.
  void DrawNoDayDataNotice(CDC* pDC);
  void RequestDay(CStockKey* pKey);
  // Benchmarks, the sessions, the user's trade marks and alert prices, the high and low marks.
  void LoadDayOverlays();
  // The inspector bar shown while the chosen day has ticks to inspect; the crosshair to the
  // newest tick while the tool is on this chart.
  void UpdateToolState();
  // The main frame's inspector bar shown or hidden, only while the crosshair is this chart's.
  void ShowInspectorBar(BOOL bShow);
  BOOL IsToolActiveHere() const;
  COLORREF PriceColor(int nPrice, int* pBack) const;
  BOOL IsSupportedSymbol() const;
  // Whether a point of the client area is on the date button (the chart may hold the mouse).
  BOOL IsOnDateButton(CPoint point) const;

  int m_nChosenDate = 0;
  std::unique_ptr<CHistDateButton> m_pDateButton;
  std::unique_ptr<CTickModeData> m_pOwnMode;
  std::vector<int> m_tradingDays;
  BOOL m_bDateFixed = FALSE;
};
