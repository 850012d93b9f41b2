#pragma once
// The base of the tick pane's price-volume windows ("CTickPVHWnd"): the price-volume table
// (TickPVHTableWnd.h) and chart (TickPVHChartWnd.h). It turns today's trades of the pane's
// symbol (tick list 54) and the symbol's price-volume history (database kinds 1 and 9) into
// price-volume rows, keeps the rows the derived window shows (period and zoom applied), owns the
// five buttons of the period ("PVHFreq") and the zoom ("PVHZoom") and offers the notices and the
// data rectangle the derived windows draw in. It draws nothing itself and keeps no symbol: the
// key and the settings are the pane's, asked on every use.

#include <string>

#include "QOPVHssion/SessionArray.h"
#include "qo/tick/TickChildWnd.h"
#include "qoUI/QOIconButton.h"
#include "win/Geometry.h"
#include "win/ToolTips.h"

class CDC;
class CStockKey;
class CFlatScrollbar;
class ITickPaneHost;

class CTickPVHWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickPVHWnd)

 public:
  static constexpr UINT kFewerId = 7601;
  static constexpr UINT kMoreId = 7602;
  static constexpr UINT kAutoId = 7603;
  static constexpr UINT kTodayId = 7604;
  static constexpr UINT kHistoryId = 7605;
  static constexpr UINT kButtonBitmap = 57;
  // The column of the buttons and the scroll bar at the right edge.
  static constexpr int kColumnWidth = 16;

  CTickPVHWnd();
  ~CTickPVHWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override { return -1; }
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;

  // ---- New virtual operations ----
  virtual void LayoutControls() {}
  // The rectangles of the controls as the window last placed them (empty: not placed).
  virtual void GetControlRects(RECT* r7605, RECT* r7604, RECT* r7603, RECT* r7602, RECT* r7601,
                               RECT* rScroll) {}
  virtual BOOL IsSymbolSupported();
  virtual void UpdateScrollBar(BOOL bRecentre) { m_bLaidOut = TRUE; }
  virtual void RecalcPriceRange() {}

  // ---- Rows ----
  BOOL RebuildTodayRows(BOOL bRestart);
  void BuildHistoryRows();
  void ClearSourceRows();
  void ClearShownRows() { m_arrShown.fnRemoveAll(); }
  void RebuildShownRows(CStockKey* pKey);
  void ApplyZoom(BOOL bReset);
  // The date check of the history: FALSE without a trading date or a dated history (kind 9);
  // else TRUE with *pDiffers telling whether the history's date is another day than today's.
  BOOL CheckHistoryDate(CStockKey* pKey, BOOL* pDiffers);
  BOOL UsesTodayTicks(CStockKey* pKey);
  int GetAutoZoomLevel() const;
  static int GetZoomRowLimit(int nLevel);
  static BOOL IsSupportedSymbolType(int nSymbolType);
  // Whether a notice names the pane's symbol (and, for types 4 to 6, tick list 54).
  BOOL IsNoticeForSymbol(int nType, const void* pRecord);

  // ---- Settings ----
  void LoadFreqSetting();
  void SaveFreqSetting();
  void LoadZoomSetting();
  void SaveZoomSetting();
  void UpdateFreqButtons();

  // ---- Drawing helpers of the derived windows ----
  virtual CRect GetDataRect(CDC* pDC, BOOL bBesideControls);
  // Field 48 of the key; -1 when missing, 0 or without a key.
  long GetLastPrice();
  void DrawUnsupportedNotice(CDC* pDC, const RECT& rect);
  BOOL DrawClosedNotice(CDC* pDC, const RECT& rect);

  // ---- Commands ----
  void OnZoomCommand(UINT nID);
  void OnFreqCommand(UINT nID);

  const CSessionArray& GetShownRows() const { return m_arrShown; }
  const CSessionArray& GetTodayRows() const { return m_arrToday; }
  const CSessionArray& GetHistoryRows() const { return m_arrHistory; }
  int GetZoom() const { return m_nZoom; }
  int GetFreq() const { return m_nFreq; }
  int GetLastTick() const { return m_nLastTick; }
  BOOL IsLaidOut() const { return m_bLaidOut; }
  BOOL GetPriceOrder() const { return m_bPriceOrder; }
  CQOIconButton* GetButton(UINT nID);
  CToolTipCtrl* GetTipCtrl() { return &m_tipCtrl; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The chart's and the table's start: their vertical scroll bar, and tips that ask for no text.
  BOOL CreateScrollBarAndTips(CFlatScrollbar& bar, UINT nId);
  // A tip's request for its text: answered at once (the tips carry their own texts).
  static BOOL AnswerTipTextNotice(LPARAM lParam, LRESULT* pResult);

  // The pane (with the child right below it) and its key; null when either is missing.
  ITickPaneHost* PaneAndKey(CStockKey** ppKey, CWnd** ppBelow = nullptr) const;
  // The steps of a full rebuild after the rows were cleared: ask for the lists, build, show.
  void RequestAndRebuild(CStockKey* pKey, BOOL bResetZoom, BOOL bAskTicks);
  // The row order the page stores changed: the page document is marked modified.
  void MarkPageModified();
  void FocusParentPane();
  // Invalidates, or leaves the repaint to the pane while its page defers updates.
  void RedrawByPane();
  // Lays the five buttons and a scroll bar out in the column at the right of the data rectangle,
  // from the bottom up; the rectangles given (7605, 7604, 7603, 7602, 7601, scroll bar).
  void LayoutColumn(CWnd* pScrollBar, CRect rects[6]);
  // The controls printed at scale times their places (the scroll bar first when given).
  void PrintControls(CDC* pDC, int nScale, CWnd* pScrollBar);
  // Row tips of a tooltip control: the platform's control keeps one tool per window and id, so
  // each row's tip has an id of its own, above every window handle.
  void RemoveRowTips(CToolTipCtrl* pTip, int* pCount);
  void AddRowTip(CToolTipCtrl* pTip, int* pCount, const std::string& text, const RECT& rect);
  static constexpr UINT_PTR kRowTipBase = static_cast<UINT_PTR>(1) << 40;
  // The chart keeps 1 pixel at the left of its data and 3 beside the buttons, and names itself
  // in the unsupported-symbol notice.
  virtual BOOL IsChartWindow() const { return FALSE; }

  BOOL m_bLaidOut = FALSE;
  CSessionArray m_arrToday;
  int m_nLastTick = -1;
  CSessionArray m_arrHistory;
  CSessionArray m_arrShown;
  int m_nZoom = 0;
  int m_nFreq = 1;
  CQOIconButton m_btnFewer;
  CQOIconButton m_btnMore;
  CQOIconButton m_btnAuto;
  CQOTwoStateBtn m_btnToday;
  CQOTwoStateBtn m_btnHistory;
  CToolTipCtrl m_tipCtrl;
  BOOL m_bPriceOrder = TRUE;
  int m_nLastLimitUp;
  int m_nLastLimitDown;
  // The controls' places from the last layout (7605, 7604, 7603, 7602, 7601, scroll bar).
  CRect m_rcControls[6];
};
