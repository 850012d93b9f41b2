#pragma once
// Rows of the report control: what is on screen. Populate makes one row per visible record
// (in the sort order), with child rows for the children of each record; the control's row list
// holds the rows shown, children of expanded rows following their parent. A row draws its
// record's items in the visible columns, and knows whether it is selected or focused.
//
// In virtual mode the row list only has a count: a row object is made the first time a row
// is asked for, and every row shows the one virtual record (GetIndex tells which row it is).

#include <algorithm>
#include <memory>
#include <vector>

#include "toolkit/ReportDefines.h"
#include "win/CmdTarget.h"
#include "win/Geometry.h"

class CDC;
class CXTPReportControl;
class CXTPReportRecord;
class CXTPReportRows;

class CXTPReportRow : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPReportRow)

 public:
  CXTPReportRow();
  ~CXTPReportRow() override;
  CXTPReportRow(const CXTPReportRow&) = delete;
  CXTPReportRow& operator=(const CXTPReportRow&) = delete;

  void InitRow(CXTPReportControl* pControl, CXTPReportRecord* pRecord);

  CXTPReportControl* GetControl() const { return m_pControl; }
  CXTPReportRecord* GetRecord() const { return m_pRecord; }
  // Its position in the control's row list (-1 while it is not shown).
  int GetIndex() const { return m_nIndex; }
  void SetIndex(int nIndex) { m_nIndex = nIndex; }
  virtual BOOL IsGroupRow() const { return FALSE; }

  // ---- Tree ----
  CXTPReportRow* GetParentRow() const { return m_pParentRow; }
  // The child rows, made on first use.
  CXTPReportRows* GetChilds();
  BOOL HasChildren() const;
  // 0 for a top-level row.
  int GetTreeDepth() const;
  BOOL IsExpanded() const { return m_bExpanded; }
  // Shows or hides the children (the control's row list follows).
  virtual void SetExpanded(BOOL bExpanded);
  // Where the expand glyph was last drawn (client coordinates; empty when it has none).
  CRect m_rcCollapse;

  // ---- State ----
  BOOL IsSelected() const { return m_bSelected; }
  void SetSelected(BOOL bSelected);
  BOOL IsFocused() const;

  // ---- Drawing ----
  virtual int GetHeight(CDC* pDC, int nWidth);
  // Draws the row into rcRow (client coordinates, already shifted by the horizontal scroll
  // offset nLeftOffset).
  virtual void Draw(CDC* pDC, CRect rcRow, int nLeftOffset);
  // An item's metrics for this paint: the item's own, the record's, then the selection's.
  virtual void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                              XTP_REPORTRECORDITEM_METRICS* pItemMetrics);
  // Where the row was last laid out (client coordinates).
  CRect GetRect() const { return m_rcRow; }
  void SetRect(const CRect& rc) { m_rcRow = rc; }
  // The rectangle of the item shown in that column, or of that item (client coordinates).
  CRect GetItemRect(CXTPReportColumn* pColumn) const;
  CRect GetItemRect(CXTPReportRecordItem* pItem) const;

  // ---- Mouse ----
  // The item under the point (client coordinates), its rectangle and column.
  virtual CXTPReportRecordItem* HitTest(CPoint ptPoint, CRect* pRectItem = nullptr,
                                        CXTPReportColumn** ppColumn = nullptr) const;
  // A click released on the row: the expand glyph, else the item's OnClick.
  virtual void OnClick(CPoint ptClicked);
  virtual void OnDblClick(CPoint ptClicked);
  virtual void OnMouseMove(UINT nFlags, CPoint point);
  // The tool under the point: the item's tooltip; -1 when there is none, else the tool's id.
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI);

 protected:
  friend class CXTPReportControl;
  friend class CXTPReportRows;
  friend class CXTPReportSelectedRows;
  CXTPReportControl* m_pControl = nullptr;  // not owned
  CXTPReportRecord* m_pRecord = nullptr;    // not owned: the control's records own it
  CXTPReportRow* m_pParentRow = nullptr;    // not owned
  std::unique_ptr<CXTPReportRows> m_pChilds;
  int m_nIndex = -1;
  BOOL m_bExpanded = TRUE;
  BOOL m_bSelected = FALSE;
  CRect m_rcRow;
};

// A list of rows. It owns the rows it made or was given (the control's tree of rows, a row's
// children); the control's list of shown rows only points at them.
class CXTPReportRows {
 public:
  CXTPReportRows() = default;
  ~CXTPReportRows();
  CXTPReportRows(const CXTPReportRows&) = delete;
  CXTPReportRows& operator=(const CXTPReportRows&) = delete;

  int GetCount() const;
  // Null outside 0 .. count - 1. In virtual mode the row is made when first asked for.
  CXTPReportRow* GetAt(int nIndex);
  // Appends an owned row.
  void Add(CXTPReportRow* pRow);
  // Appends a row owned elsewhere.
  void AddShown(CXTPReportRow* pRow) { m_rows.push_back(pRow); }
  // Drops every row (deleting the owned ones) and leaves virtual mode.
  void Clear();
  // The first row that shows the record; null when none.
  CXTPReportRow* Find(const CXTPReportRecord* pRecord) const;
  // A list of nCount rows of the virtual record, made as they are asked for.
  void SetVirtualMode(CXTPReportControl* pControl, CXTPReportRecord* pVirtualRecord, int nCount);
  BOOL IsVirtualMode() const { return m_pVirtualRecord != nullptr; }
  // Sorts the rows in place (a stable sort).
  template <class Less>
  void Sort(Less less);
  std::vector<CXTPReportRow*>& Raw() { return m_rows; }

 private:
  std::vector<CXTPReportRow*> m_rows;  // in order; owned when in m_owned
  std::vector<std::unique_ptr<CXTPReportRow>> m_owned;
  CXTPReportControl* m_pControl = nullptr;       // virtual mode: not owned
  CXTPReportRecord* m_pVirtualRecord = nullptr;  // not owned
  int m_nVirtualCount = 0;
};

// The selected rows, in the order they were selected.
class CXTPReportSelectedRows {
 public:
  int GetCount() const { return static_cast<int>(m_rows.size()); }
  CXTPReportRow* GetAt(int nIndex) const;
  BOOL Contains(const CXTPReportRow* pRow) const;
  void Add(CXTPReportRow* pRow);
  void Remove(CXTPReportRow* pRow);
  // Selects exactly this row (none for null).
  void Select(CXTPReportRow* pRow);
  void Clear();

 private:
  std::vector<CXTPReportRow*> m_rows;  // not owned
};

template <class Less>
void CXTPReportRows::Sort(Less less) {
  std::stable_sort(m_rows.begin(), m_rows.end(), less);
}
