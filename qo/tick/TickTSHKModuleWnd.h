#pragma once
// The time-and-sales list of the Hong Kong page: the list machinery of ZAVBaseWnd with its own
// header (a caption and the trend marks of the last trades), a tighter geometry, the Hong Kong
// stock columns (time, price, volume, total volume), times without seconds and a narrower
// column gap.
//
// UI thread only.

#include <string>
#include <vector>

#include "qo/tick/ZAVBaseWnd.h"

class CTickTSHKModuleWnd : public ZAVBaseWnd {
  DECLARE_DYNCREATE(CTickTSHKModuleWnd)

 public:
  static constexpr UINT kCaption = 42150;
  static constexpr int kScrollRoom = 18;
  static constexpr int kScrollWidth = 16;
  // The column layouts by layout index (ZAVBaseWnd::GetLayoutIndex), 0 past the last column.
  static const int kHKLayoutFields[kLayoutCount][kMaxColumns];
  static const int kHKLayoutColumns[kLayoutCount];

  CTickTSHKModuleWnd() = default;
  ~CTickTSHKModuleWnd() override = default;

  // "hh:mm:ss" becomes "hh:mm"; any other text stays.
  static std::string ShortTimeText(const std::string& text);
  // (right - widths - left) / (count - 1), between 1 and 70.
  static int CalcHKColumnGap(int nLeft, int nWidths, int nRight, int nCount);

  void OnDraw(CDC* pDC) override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  void GetTitleRect(CRect* pRect, CDC* pDC, BOOL bWithScrollBar) override;
  void GetScrollBarRect(CRect* pRect, CDC* pDC) override;
  void GetRowsRect(CRect* pRect, CDC* pDC, BOOL bWithScrollBar) override;
  std::string GetColumnTitle(int nField) override;
  void DrawContent(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) override;
  void DrawTable(CDC* pDC, const CRect& clip, const CRect& title, const CRect& rows, int nCount,
                 const int* pFields, int nFirst, int nLast) override;
  void DrawHeader(CDC* pDC, const CRect& title, int nCount, const int* pFields) override;
  void DrawTimeCell(CDC* pDC, const CRect& rect, int nRow, int nField) override;
  BOOL IsTickUpdated(int nTickID) override { return nTickID == kTradeSeries; }
  // The page repaints its modules itself: the list never hands its repaint to the pane, even
  // while the pane's split bar is dragged.
  int IsPageTracking() override { return 0; }
  std::vector<int> MeasureTitleWidths(BOOL* pWider) override;
  std::vector<int> MeasureRowWidths(BOOL* pWider) override;

  int GetHKLayout() { return CurrentLayout(); }

 protected:
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void DrawOutline(CDC* pDC, const CRect& client);
  int m_nRowsRight = 0;
};
