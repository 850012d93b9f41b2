#pragma once
// The single-price bid/ask order list of the tick pane ("CTickSingleBAOrderWnd"): the records of
// tick list 32 of the pane's symbol in their position order (field 198), in three columns (time,
// price, volume) under one caption; a time that repeats the row above shows its run number
// instead. Only exchanges 8 and 9, for a login that grants them, have the list.

#include <map>
#include <utility>
#include <vector>

#include "qo/tick/ZAVBaseWnd.h"

class CTickSingleBAOrderWnd : public ZAVBaseWnd {
  DECLARE_DYNCREATE(CTickSingleBAOrderWnd)

 public:
  static constexpr int kOrderList = 32;
  static constexpr int kColumnCount = 3;
  static const int kColumnFields[kColumnCount];

  CTickSingleBAOrderWnd();
  ~CTickSingleBAOrderWnd() override;

  // ---- Rules ----
  // The row keys of records (position, index) in position order (then index): each key at its
  // position of a list that starts empty, the last pair first; a position beyond the list
  // appends.
  static std::vector<int> OrderRowKeys(std::vector<std::pair<int, int>> pairs);
  // Run numbers of rows whose time text repeats the one above (2, 3, ...), by row key; "--"
  // never starts or extends a run.
  static std::map<int, int> SameTimeRuns(const std::vector<int>& rows,
                                         const std::vector<std::string>& times);
  // The records s .. s + c - 1 of a growth notice that follow the r rows held, bounded by the
  // records the key holds (n); c = -1 counts as 1. An empty range when nothing follows.
  static std::pair<int, int> AppendRange(int r, int s, int c, int n);

  BOOL IsAvailable();
  // The pane offers the list only for a symbol it is available for.
  BOOL CanRotate() override { return IsAvailable(); }
  BOOL IsActive() const { return m_bActive; }
  const std::map<int, int>& GetSameTimeRuns() const { return m_sameTimeRuns; }

  // ---- Tick-child protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  using ZAVBaseWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;

  // ---- The list base's operations ----
  void GetTitleRect(CRect* pRect, CDC* pDC, BOOL bWithScrollBar) override;
  void GetScrollBarRect(CRect* pRect, CDC* pDC) override;
  void GetRowsRect(CRect* pRect, CDC* pDC, BOOL bWithScrollBar) override;
  int GetTickFieldText(int nValue, int nField, std::string* pText, int nFormat) override;
  int GetTickFieldValue(int nValue, int nField) override;
  void BuildRows(BOOL bReset) override;
  void DrawContent(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) override;
  void DrawTable(CDC* pDC, const CRect& clip, const CRect& title, const CRect& rows, int nCount,
                 const int* pFields, int nFirst, int nLast) override;
  void DrawHeader(CDC* pDC, const CRect& title, int nCount, const int* pFields) override;
  void DrawRows(CDC* pDC, const CRect& clip, const CRect& rows, int nCount, const int* pFields,
                int nFirst, int nLast) override;
  void DrawCell(CDC* pDC, const CRect& rect, int nRow, int nField) override;
  void DrawTimeCell(CDC* pDC, const CRect& rect, int nRow, int nField) override;
  std::vector<int> MeasureTitleWidths(BOOL* pWider) override;
  std::vector<int> MeasureRowWidths(BOOL* pWider) override;

  // One column set for every symbol type.
  int GetLayoutCategory(int /*nSymbolType*/) const { return 0; }
  BOOL RequestTickList(CStockKey* pKey, BOOL bWanted);
  BOOL NeedsTickList(CStockKey* /*pKey*/) const { return TRUE; }
  BOOL IsTickListUpdated(int nTickID) { return IsTickUpdated(nTickID); }
  // Appends the records of a growth notice; TRUE when rows were added.
  BOOL AppendRows(int nStart, int nCount);
  // Asks again for the records in view (and 500 rows above) whose price is missing.
  void RequestVisibleTicks();
  void ApplyBottomReserve(CDC* pDC, CRect* pRect);

 protected:
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  void RebuildSameTimeRuns();
  int RowHeight(CDC* pDC);
  void AfterRowsChanged(int nScrollReason, BOOL bMeasureRows);

  std::map<int, int> m_sameTimeRuns;
  BOOL m_bActive = FALSE;
};
