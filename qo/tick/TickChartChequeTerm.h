#pragma once
// The rate term pages of the money-market family: one rate symbol at a time among five terms,
// picked by radio buttons in a header above the chart. The symbol-rate page (module kind 2,
// "rit01.tw" ...) and the acc-rate page (kind 3, "ri01.tw" ...) plot the symbol's own trades as
// the module chart does, with rates of four decimals, scale labels of three, evenly spaced rate
// labels while the reference price lies outside the range, and the trade date in the header.
// The header bars are the quote windows' option panel (CCtrlWnd) and radio bar (CbtnWnd).

#include <memory>
#include <string>

#include "qo/document/FontSizeSetting.h"
#include "qo/quote/BtnWnd.h"
#include "qo/quote/CtrlWnd.h"
#include "qo/tick/TickChartModuleWnd.h"

// What both term charts share: rate labels, rate texts, inspector rows and the date text.
class CTickChartChequeTermChartWnd : public CTickChartModuleWnd {
  DECLARE_DYNAMIC(CTickChartChequeTermChartWnd)

 public:
  // The evenly spaced rate labels (values stored times 100); TRUE when laid out.
  virtual BOOL CalcRateLabels(CDC* pDC, CStockKey* pKey, int nUnused);
  BOOL CalcPriceGrid(CDC* pDC) override;
  void DrawPriceGridLinear(CDC* pDC, CStockKey* pKey, const CRect& rcLabels, const CRect& rcPrice,
                           int nScaleKind) override;
  void DrawPriceLabel(CDC* pDC, CStockKey* pKey, CFontRef* pFont, int nPrice, const CRect& rcLabels,
                      int y, BOOL bPercent) override;
  int GetInspectorRows(int nTick, CStockKey* pKey, std::string (*pRows)[4], BOOL bValueRow,
                       double dValue, BOOL bPriceArea, const RECT& volumeArea) override;
  // The price area's value as a rate; the rest as the chart shows it.
  BOOL GetYValueText(int nArea, CStockKey* pKey, double dValue, int nIndex, std::string* pValueText,
                     std::string* pTimeText, BOOL bWithUnit) override;
  // The tick's tip with its rate and the day's rates.
  void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) override;
  // Quote or tick field values as rates ("--" when negative or missing).
  std::string FormatRateField(CStockKey* pKey, int nField);
  std::string FormatRateTick(CStockKey* pKey, int nListKind, int nIndex, int nField);
  // Quote field 3 as "%Y/%m/%d"; "--/--/--" without a valid date.
  std::string GetDateText(CStockKey* pKey);
  // The acc-rate chart shows the minute rows too, and index-like symbols its own way.
  virtual BOOL IsAccRate() const { return FALSE; }
  BOOL IsRateGrid() const { return m_bRateGrid; }

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;

  // The grid holds the rate labels' values (times 100).
  BOOL m_bRateGrid = FALSE;
};

class CTickChartChequeSymbolRateModuleWnd : public CTickChartChequeTermChartWnd {
  DECLARE_DYNCREATE(CTickChartChequeSymbolRateModuleWnd)

 public:
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnDraw(CDC* pDC) override;
  // The date text to the page when it changed; TRUE when sent.
  BOOL SendDateText();
  const std::string& GetLastDateText() const { return m_strLastDate; }

 private:
  std::string m_strLastDate;
};

class CTickChartChequeAccRateModuleWnd : public CTickChartChequeTermChartWnd {
  DECLARE_DYNCREATE(CTickChartChequeAccRateModuleWnd)

 public:
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void DrawPriceLabel(CDC* pDC, CStockKey* pKey, CFontRef* pFont, int nPrice, const CRect& rcLabels,
                      int y, BOOL bPercent) override;
  BOOL IsAccRate() const override { return TRUE; }
  // The date text straight to the page's header bar.
  void SendDateToHeader();
};

// The symbol-rate page.
class CTickChartChequeSymbolRateBaseModuleWnd : public CTickChartBaseModuleWnd {
  DECLARE_DYNCREATE(CTickChartChequeSymbolRateBaseModuleWnd)

 public:
  static const char* const kTermSymbols[5];

  CTickChartChequeSymbolRateBaseModuleWnd();
  ~CTickChartChequeSymbolRateBaseModuleWnd() override;
  // The button index (0-4) of a symbol among the terms, compared without case; -1 when none.
  static int FindTerm(const std::string& symbol);
  // Commands 3203-3207: the chart switches to the term's symbol.
  void OnTermCommand(UINT nID);
  // QOM_CHEQUE_DATE_TEXT from the chart: the header shows the date.
  LRESULT OnDateText(const std::string* pText);
  void LayoutChildren();
  void PrintPage(CDC* pDC, int nPrintKind, CPrintInfo* pInfo) override;
  // Commands 6105 to 6107 also step the header's font.
  void OnFontCommand(UINT nID);
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  CCtrlWnd& GetHeaderBar() { return m_headerBar; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The header's title one size above its texts.
  void ApplyHeaderFonts();

  CCtrlWnd m_headerBar;
  CFontSizeSetting m_headerFont;
};

// The acc-rate page.
class CTickChartChequeAccRateBaseModuleWnd : public CTickChartBaseModuleWnd, public IBtnWndHost {
  DECLARE_DYNCREATE(CTickChartChequeAccRateBaseModuleWnd)

 public:
  static constexpr UINT kHeaderId = 10009;

  CTickChartChequeAccRateBaseModuleWnd();
  ~CTickChartChequeAccRateBaseModuleWnd() override;
  // The button index (0-4) of the symbol, 5 when it is not among the terms.
  int FindTerm(const std::string& symbol) const;
  // Index 0-4 from the bar: the chart switches to that term's symbol.
  void SelectTerm(int nIndex);
  CModeData* GetBtnWndModeData() override;
  void SelectRateSeries(int nIndex) override { SelectTerm(nIndex); }
  void LayoutChildren(const CRect& rc);
  void PrintPage(CDC* pDC, int nPrintKind, CPrintInfo* pInfo) override;
  // The printed page's head: the main frame's title and the page number of the print record.
  void DrawPrintHeader(CDC* pDC, CPrintInfo* pInfo);
  // The local time at the printed page's top right.
  void DrawPrintTime(CDC* pDC);
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  CbtnWnd& GetHeaderBar() { return m_headerBar; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CbtnWnd m_headerBar;
  std::string m_termSymbols[5];
};
