#pragma once
// The order-queue child window of the tick pane: the orders waiting at the best bid and the best
// ask of the pane's symbol (tick lists TICK_ORDER_QUEUE_BID and TICK_ORDER_QUEUE_ASK) as grids of
// volume cells under a header per side (price, volume, order count, average order), with the
// further nine price levels of each side below when "BAShow" is set. The sides stand side by
// side or stacked ("BAVertical"), switched by the button in the top-right corner. Orders the
// data service reports added, changed or removed stay highlighted for a second; a worker posts
// the window a tick every 100 ms to settle them.

#include <memory>
#include <string>
#include <vector>

#include "qo/tick/OrderQueueCells.h"
#include "qo/tick/OrderQueueData.h"
#include "qo/tick/TickChildWnd.h"
#include "win/Geometry.h"

class CDC;
class CQOTwoStateBtn;
class CToolTipCtrl;
class CVSContainer;
class CPeriodicPostThread;

class CTickBAOrderQueueWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickBAOrderQueueWnd)

 public:
  static constexpr UINT kMsgSettleTick = WM_USER + 31;  // posted every 100 ms
  static constexpr UINT kMsgSettleSide = WM_USER + 32;  // wParam 0 the ask side, 1 the bid side
  static constexpr UINT kLayoutButtonId = 8987;
  static constexpr UINT kDepthButtonId = 8988;
  enum { kAsk = 0, kBid = 1 };

  struct Side {
    COrderQueueData data;
    std::vector<OrderQueueCell> cells;
    int total = 0;
    bool settlePending = false;
    ULONGLONG lastUpdate = 0;
    CRect region;
    CRect depth;
  };

  CTickBAOrderQueueWnd();
  ~CTickBAOrderQueueWnd() override;

  const Side& GetSide(int nSide) const { return m_sides[nSide]; }
  int GetBAVertical() const { return m_nBAVertical; }
  int GetBAShow() const { return m_nBAShow; }
  CVSContainer* GetContainer(int nSide) const { return m_containers[nSide].get(); }

  // ---- Tick-child protocol ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  // The pane shows in its selectable slot only the children that rotate, so the queue takes
  // part, or no page could show it.
  BOOL CanRotate() override { return TRUE; }

  // ---- Own operations ----
  virtual void GetScrollBarRect(CRect* pRect);
  virtual BOOL IsTickListUpdated(int nList);
  virtual int VisibleRows(CDC* pDC, int nHeight);

  // The settle step of one side (message 1056); TRUE when it settled.
  BOOL SettleSide(int nSide, ULONGLONG now);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // ---- State (TickBAOrderQueueWnd.cpp) ----
  void LoadSide(int nSide, BOOL bStore);
  void RebuildCells(int nSide);
  void OnSettleTick();
  void Layout(const CRect& rect);
  void UpdateTooltips();
  orderqueue::RowHeights Heights(CDC* pDC);
  int CellWidth(CDC* pDC, int nSide);
  int RowsNeeded(CDC* pDC, int nSide);
  void ScrollUpdate(int nType);
  orderqueue::ScrollState BarState(int nSide) const;
  void SetBar(CVSContainer* pBar, int nRows, int nVisible, int nPos, BOOL bShow);
  void ClearBar(CVSContainer* pBar, BOOL bShow);
  void PlaceBar(CVSContainer* pBar, const CRect& region, BOOL bShown);
  // The container that scrolls the side (the shared ask one side by side).
  CVSContainer* BarOf(int nSide) const;
  CVSContainer* BarUnderCursor() const;
  void RepaintNow();

  // ---- Painting (TickBAOrderQueuePaint.cpp) ----
  void DrawContent(CDC* pDC);
  void DrawGrid(CDC* pDC, const CRect& region, const orderqueue::RowHeights& h);
  void DrawHeader(CDC* pDC, int nSide, const orderqueue::RowHeights& h);
  int DrawCells(CDC* pDC, int nSide, CRect region, const orderqueue::RowHeights& h);
  void DrawCallout(CDC* pDC, const CRect& region, const CRect& cell, int nValueWidth,
                   int nChange);
  void DrawDepthTable(CDC* pDC, int nSide, int nTop, const orderqueue::RowHeights& h);
  // Cuts the text to fit (ending in "..."), or string 39113 when even that is too wide.
  std::string FitText(CDC* pDC, const std::string& text, const CRect& rect);
  int PriceSlot(int nValue);

  Side m_sides[2];
  int m_nBAVertical = 1;
  int m_nBAShow = 1;
  BOOL m_bWaitingQuote = FALSE;
  std::unique_ptr<CQOTwoStateBtn> m_pLayoutButton;
  std::unique_ptr<CQOTwoStateBtn> m_pDepthButton;
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
  std::unique_ptr<CVSContainer> m_containers[2];
  std::unique_ptr<CPeriodicPostThread> m_pPoster;
};
