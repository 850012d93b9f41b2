#pragma once
// The title view with a plain list in place of a report grid: the account views whose rows are
// simple text lines (booking, credit, matches). Each row stands for one order the view owns
// (the row's item data; the order's view data holds the row's insertion index). The base keeps
// the rows, sorts them by a header click (ascending, descending, then the insertion order),
// lays the list out and paints the view's background.

#include "qo/report/ViewTitleBase.h"
#include "toolkit/HeaderCtrl.h"
#include "toolkit/ListCtrl.h"

// A column of a list view: caption string id, LVCFMT_ format, width in pixels.
struct VIEW_LIST_COLUMN {
  int nCaption;
  int nFormat;
  int nWidth;
};

class CViewTitleListView : public CViewTitleBase {
  DECLARE_DYNAMIC(CViewTitleListView)

 public:
  static constexpr int kHeaderStyle = 4;
  static constexpr int kHeaderMinWidth = 10;
  static constexpr DWORD kListExStyle = 0x421;

  explicit CViewTitleListView(UINT nIDTemplate);
  ~CViewTitleListView() override;

  // ---- Virtual operations of the list views ----
  // Sets the list up: single selection shown always, grid lines, full-row selection and tips,
  // the themed header, the columns. 0 when the list has no window.
  virtual int InitListColumns(const VIEW_LIST_COLUMN* pColumns, int nCount);
  // The rows again in their insertion order; 1.
  virtual int RestoreInsertOrder();
  // Appends a row for the order; its index. The base adds nothing (0).
  virtual int InsertOrderRow(COrder* pOrder) { return 0; }
  // The list (and the derived views' extra controls) to the client size.
  virtual void LayoutList(int cx, int cy);
  // Sorts the rows by one column's texts, or puts them back in insertion order for -1.
  virtual void SortByColumn(int nColumn, BOOL bAscending);

  // Deletes every row and its order (and its symbol from the symbol pool when the view added
  // them); the sort goes back to the insertion order.
  void ClearView() override;
  void OnPaintView() override;

  CXTListCtrl* GetList() { return &m_list; }
  CXTHeaderCtrl* GetHeader() { return &m_header; }
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL IsSortAscending() const { return m_bSortAscending; }
  void SetPoolKeyFlag(int nFlag) { m_nPoolKeyFlag = nFlag; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Makes the row list (control 1240) in the rectangle; the derived views call it from their
  // creation as their form would hold it.
  BOOL CreateRowList(const CRect& rc);
  // Paints the background (buffered, the list colours' gradient) and the drawing down to the top
  // of that child window (the whole client area without one).
  void PaintViewAbove(CWnd* pEdge);

  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The form of a row's symbol the view pooled it in (the broker's symbol here).
  virtual std::string PoolKeyOf(const COrder& order) const;

  int m_nPoolKeyFlag = 0;
  CXTListCtrl m_list;
  CXTHeaderCtrl m_header;
  int m_nSortColumn = -1;
  BOOL m_bSortAscending = TRUE;
};
