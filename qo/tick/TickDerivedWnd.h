#pragma once
// The derivatives list of the tick pane ("CTickDerivedWnd"): the instruments that the current
// symbol's database record "1" of type 35 names, one row each in a list grid with eight quote
// columns. Only the rows from a page above to two pages below the top row are subscribed for
// live quotes; the subscription follows scrolling 50 ms after the last step. A header click
// sorts; when not every row is subscribed the engine first back-processes all of them (a
// progress dialog shows while it runs), then every row is subscribed and the sort is applied.
// The clicked or keyed row's symbol goes to the page.
//
// The comparison list and the related-warrant list (TickCompareWnd.h) are this window with
// their own columns and item source.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickListGrid.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoUI/FlatScrollbar.h"

class CColumnTextTracker;
class CProgressDlg;
class CQuoteFieldTable;

// What makes one of the tick pane's symbol lists: its columns (field and drop rank), where it
// keeps its sort, its header titles and the switches where the lists differ.
struct TickListKind {
  struct Column {
    int field;
    int dropRank;  // 1 first dropped when too narrow; 0 never
  };
  std::vector<Column> columns;
  int nGridId;
  int nTitleSet;
  UINT nScrollBarId;
  bool bReadIds;  // read ids join the id map
  bool bSorts;    // a header click sorts
};

class CTickDerivedWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickDerivedWnd)

 public:
  static constexpr UINT kGridId = 5566;
  static constexpr int kScrollBarWidth = 16;
  static constexpr UINT kWidthTimer = 1;
  static constexpr UINT kWidthTimerMs = 3000;
  static constexpr UINT kSubscribeTimer = 11;
  static constexpr UINT kSubscribeTimerMs = 50;
  static constexpr int kMinSubscribedRows = 20;

  CTickDerivedWnd();
  ~CTickDerivedWnd() override;

  // ---- Tick-child protocol ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShow) override;
  void OnDataReload() override;
  virtual void PrintToDC(CDC* pDC, int nFactor);
  void FillBackground(CDC* pDC, int nOffsetFactor) override { PrintToDC(pDC, nOffsetFactor); }
  void Activate(BOOL bShow) override;
  virtual void SetGridClockListening(BOOL bListen);
  virtual void LayoutChildren(int cx, int cy);

  // ---- Rules ----
  // The display positions [first, end) subscribed for n items, v rows in view and top row t.
  struct RowSpan {
    int first;
    int end;
  };
  static RowSpan SubscriptionRange(int n, int v, int t);
  // Column widths fitted to the available width: spare room spread over the shown columns
  // (the last takes the rest), or columns dropped by rank until the rest fits.
  static std::vector<UINT> FitColumns(const std::vector<UINT>& widths, int nAvailable,
                                      const TickListKind& kind);
  // The ids of the first "1" record of a database item list; later ones replace earlier ones.
  // Items without strings are skipped (and logged).
  static std::vector<std::string> RelationIds(const std::vector<std::vector<std::string>>& items,
                                              const std::string& kind);

  // ---- State for the owner's tests and the printing pane ----
  const std::vector<std::string>& GetItems() const { return m_items; }
  const std::string& GetSubscriptionText() const { return m_strSubscription; }
  const std::vector<int>& GetSubscribedIndexes() const { return m_subscribed; }
  int GetTopRow() const { return m_nTopRow; }
  int GetCurrentRow() const { return m_nCurrentRow; }
  const std::vector<UINT>& GetColumnWidths() const { return m_columnWidths; }
  CTickListGrid* GetGrid() { return &m_grid; }
  CFlatScrollbar* GetScrollBar() { return &m_scrollBar; }
  CStockkeyPoolMgr* GetPool() { return &m_pool; }
  CQuoteFieldTable* GetFieldTable() const { return m_pFieldTable.get(); }
  int GetBackProcHandle() const { return m_hBackProc; }
  BOOL IsRefreshPending() const { return m_bPendingRefresh; }
  const TickListKind& GetKind() const { return m_kind; }

  // Reused by the list windows built on this one.
  BOOL NeedsScrollBar(int nHeight) const;
  CTickModeData* GetPaneModeData() const { return GetModeData(); }
  void SetScrollBarInfo(int nMin, int nMax, int nPos, int nPage);
  int GetScrollMax() const;
  int ClampTopRow(int nTop, int nHeight) const;
  void SyncGridScroll();

 protected:
  explicit CTickDerivedWnd(TickListKind kind);

  // ---- The item source and its refresh (the other lists replace them) ----
  virtual void LoadItems();
  virtual void Reload(BOOL bRequestQuotes);
  // Items replaced by ids (symbol id -> index in the id map).
  void SetItemIds(const std::vector<std::string>& ids);
  void ClearItems();
  // Hands the items to the grid and formats them.
  void AttachItems();

  void BuildSubscriptionText(BOOL bFirst);
  void SubscribeRows();
  void BuildReadIDMap();
  void BuildFieldTable();
  BOOL FindItem(const std::string& id, int* pIndex, std::string* pItemId) const;
  static BOOL HasChangedField(int nType, const void* pRecord, int nField);
  void UpdateRow(int nType, const void* pRecord);
  void SetupColumns(BOOL bLoadHeaders);
  void MeasureHeaders();
  void MeasureColumn(int nColumn, int nField);
  void LayoutColumns();
  int CalcRowTextHeight();
  void CheckColumnFit();
  std::string JoinAllItems() const;
  void OnRowClicked(int nVisibleRow);
  void OnBackProcStatus(const void* pRecord);
  // Every row subscribed and formatted, then the header sort applied.
  void FinishBackProc();
  // Whether the full subscription a finished back-process makes asks for the rows' trades too
  // (the comparison list shows them), or their quotes only.
  virtual bool FullListWantsTicks() const { return false; }
  void RequestSort();
  void HandOffCurrentRow(BOOL bConfirmed);
  void RepaintRow(int nItem);
  int RowsThatFit(int nHeight) const;
  void RefitColumnsToGrid();

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  virtual LRESULT OnSettingChanged(WPARAM wParam, LPARAM lParam);
  // The system option of how changed cells are highlighted, which the grid paints by.
  static int UpdateBackgroundOption();

  TickListKind m_kind;
  CTickListGrid m_grid;
  CFlatScrollbar m_scrollBar;
  std::vector<std::string> m_items;
  std::vector<int> m_subscribed;
  std::map<std::string, int> m_idMap;
  CStockkeyPoolMgr m_pool;
  unsigned m_hQuoteList = 0;
  int m_hBackProc = 0;
  std::unique_ptr<CProgressDlg> m_pProgressDlg;
  std::string m_strSubscription;
  BOOL m_bColumnsReady = FALSE;
  int m_nTopRow = 0;
  int m_nCurrentRow = 0;
  std::vector<UINT> m_columnWidths;
  std::unique_ptr<CQuoteFieldTable> m_pFieldTable;
  int m_nTimerCount = 2;
  BOOL m_bRelayout = TRUE;
  std::unique_ptr<CColumnTextTracker> m_pWidthTracker;
  BOOL m_bPendingRefresh = FALSE;
  BOOL m_bConfirmed = FALSE;
};
