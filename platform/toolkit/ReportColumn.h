#pragma once
// Columns of the report control. A column shows the item at its item index of every record;
// its place in the collection is its place on screen (dragging a header moves it). It has a
// caption, a width (the static width, or a share of the client width under automatic sizing),
// a minimum width, alignment of its items (DrawText flags), its header and footer alignment (-1:
// the items'), a header icon id, whether it can be sorted, resized, dragged and edited, and
// optional edit options for its items. The collection keeps the sort order (the first column
// sorts first) and the group order.

#include <memory>
#include <string>
#include <vector>

#include "win/CmdTarget.h"
#include "win/Geometry.h"

class CXTPReportColumns;
class CXTPReportControl;
class CXTPReportHeader;
class CXTPReportRecordItemEditOptions;

class CXTPReportColumn : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPReportColumn)

 public:
  CXTPReportColumn();
  CXTPReportColumn(int nItemIndex, const std::string& strCaption, int nWidth, BOOL bAutoSize = TRUE,
                   int nIconID = -1, BOOL bSortable = TRUE, BOOL bVisible = TRUE);
  ~CXTPReportColumn() override;
  CXTPReportColumn(const CXTPReportColumn&) = delete;
  CXTPReportColumn& operator=(const CXTPReportColumn&) = delete;

  // ---- Place ----
  int GetItemIndex() const { return m_nItemIndex; }
  void SetItemIndex(int nItemIndex) { m_nItemIndex = nItemIndex; }
  // Its position in the collection, -1 outside one.
  int GetIndex() const;
  CXTPReportColumns* GetColumns() const { return m_pColumns; }
  CXTPReportControl* GetControl() const;

  // ---- Captions ----
  const std::string& GetCaption() const { return m_strCaption; }
  void SetCaption(const std::string& strCaption) { m_strCaption = strCaption; }
  const std::string& GetFooterText() const { return m_strFooterText; }
  void SetFooterText(const std::string& strText) { m_strFooterText = strText; }
  const std::string& GetTooltip() const { return m_strTooltip; }
  void SetTooltip(const std::string& strTooltip) { m_strTooltip = strTooltip; }
  int GetIconID() const { return m_nIconID; }
  void SetIconID(int nIconID) { m_nIconID = nIconID; }

  // ---- Width ----
  // The width on screen (after the last layout).
  int GetWidth() const { return m_nColumnWidth; }
  // Sets the static and automatic widths (at least the minimum) and lays the header out again.
  void SetWidth(int nWidth);
  int GetStaticWidth() const { return m_nColumnStaticWidth; }
  int GetAutoWidth() const { return m_nColumnAutoWidth; }
  int GetMinWidth() const { return m_nMinWidth; }
  void SetMinWidth(int nMinWidth) { m_nMinWidth = nMinWidth; }
  // Takes part in the header's automatic sizing (a share of the client width).
  BOOL IsAutoSize() const { return m_bAutoSize; }
  void SetAutoSize(BOOL bAutoSize) { m_bAutoSize = bAutoSize; }
  // Takes part in fitting the columns to their contents (CXTPReportControl's owners decide
  // what fitting means; the control only keeps the flag).
  BOOL IsFitToContent() const { return m_bFitToContent; }
  void SetFitToContent(BOOL bFit) { m_bFitToContent = bFit; }
  BOOL IsResizable() const { return m_bResizable; }
  void SetResizable(BOOL bResizable) { m_bResizable = bResizable; }
  // Where the header drew it last (client coordinates).
  CRect GetRect() const { return m_rcColumn; }
  // Where a header of its own drew the column (the toolkit's header sets it while it draws).
  void SetRect(const CRect& rc) { m_rcColumn = rc; }
  // Space kept free before the caption in the header.
  int GetIndent() const { return m_nIndent; }
  void SetIndent(int nIndent) { m_nIndent = nIndent; }

  // ---- Alignment (DrawText flags: DT_LEFT, DT_CENTER, DT_RIGHT, maybe DT_WORDBREAK ...) ----
  int GetAlignment() const { return m_nAlignment; }
  void SetAlignment(int nAlignment) { m_nAlignment = nAlignment; }
  // -1 follows the items' alignment.
  int GetHeaderAlignment() const;
  void SetHeaderAlignment(int nAlignment) { m_nHeaderAlignment = nAlignment; }
  int GetFooterAlignment() const;
  void SetFooterAlignment(int nAlignment) { m_nFooterAlignment = nAlignment; }

  // ---- State ----
  BOOL IsVisible() const { return m_bVisible; }
  // Shows or hides the column and lays the header out again.
  void SetVisible(BOOL bVisible = TRUE);
  BOOL IsSortable() const { return m_bSortable; }
  void SetSortable(BOOL bSortable) { m_bSortable = bSortable; }
  BOOL IsSortedIncreasing() const { return m_bSortIncreasing; }
  void SetSortIncreasing(BOOL bIncreasing) { m_bSortIncreasing = bIncreasing; }
  // In the collection's sort order.
  BOOL IsSorted() const;
  BOOL IsGroupable() const { return m_bGroupable; }
  void SetGroupable(BOOL bGroupable) { m_bGroupable = bGroupable; }
  BOOL IsDraggable() const { return m_bDraggable; }
  void SetDraggable(BOOL bDraggable) { m_bDraggable = bDraggable; }
  // The items of the column may be edited (each item and the control also decide).
  BOOL IsEditable() const { return m_bEditable; }
  void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }
  // The column that shows the tree (indent and expand glyph of child rows).
  BOOL IsTreeColumn() const { return m_bTreeColumn; }
  void SetTreeColumn(BOOL bTreeColumn) { m_bTreeColumn = bTreeColumn; }

  // ---- Editing ----
  // The options of the column's items, made on first use.
  CXTPReportRecordItemEditOptions* GetEditOptions();
  // Replaces them (the column owns the new ones; null drops them).
  void SetEditOptions(CXTPReportRecordItemEditOptions* pEditOptions);
  BOOL HasEditOptions() const { return m_pEditOptions != nullptr; }

 protected:
  friend class CXTPReportColumns;
  friend class CXTPReportHeader;
  CXTPReportColumns* m_pColumns = nullptr;  // not owned: the collection owns the column
  int m_nItemIndex = 0;
  std::string m_strCaption;
  std::string m_strFooterText;
  std::string m_strTooltip;
  int m_nIconID = -1;
  int m_nColumnStaticWidth = 0;
  int m_nColumnAutoWidth = 0;
  int m_nColumnWidth = 0;
  int m_nMinWidth = 10;
  int m_nIndent = 0;
  BOOL m_bAutoSize = TRUE;
  BOOL m_bFitToContent = TRUE;
  BOOL m_bResizable = TRUE;
  int m_nAlignment = 0;
  int m_nHeaderAlignment = -1;
  int m_nFooterAlignment = -1;
  BOOL m_bVisible = TRUE;
  BOOL m_bSortable = TRUE;
  BOOL m_bSortIncreasing = TRUE;
  BOOL m_bGroupable = TRUE;
  BOOL m_bDraggable = TRUE;
  BOOL m_bEditable = TRUE;
  BOOL m_bTreeColumn = FALSE;
  CRect m_rcColumn;
  std::unique_ptr<CXTPReportRecordItemEditOptions> m_pEditOptions;
};

// An ordered list of columns (not owned): the sort order and the group order.
class CXTPReportColumnOrder {
 public:
  explicit CXTPReportColumnOrder(CXTPReportColumns* pColumns) : m_pColumns(pColumns) {}

  int GetCount() const { return static_cast<int>(m_columns.size()); }
  // Null outside 0 .. count - 1.
  CXTPReportColumn* GetAt(int nIndex) const;
  int Add(CXTPReportColumn* pColumn);
  void InsertAt(int nIndex, CXTPReportColumn* pColumn);
  void RemoveAt(int nIndex);
  void Remove(CXTPReportColumn* pColumn);
  void Clear() { m_columns.clear(); }
  int IndexOf(const CXTPReportColumn* pColumn) const;
  CXTPReportColumns* GetColumns() const { return m_pColumns; }

 private:
  CXTPReportColumns* m_pColumns;  // not owned
  std::vector<CXTPReportColumn*> m_columns;
};

class CXTPReportColumns : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPReportColumns)

 public:
  explicit CXTPReportColumns(CXTPReportControl* pControl);
  ~CXTPReportColumns() override;
  CXTPReportColumns(const CXTPReportColumns&) = delete;
  CXTPReportColumns& operator=(const CXTPReportColumns&) = delete;

  // Appends (the collection owns the column from now on); returns it.
  CXTPReportColumn* Add(CXTPReportColumn* pColumn);
  // Deletes the column (and takes it out of the sort and group orders).
  void Remove(CXTPReportColumn* pColumn);
  // Deletes every column and empties both orders.
  void Clear();
  int GetCount() const { return static_cast<int>(m_columns.size()); }
  // Null outside 0 .. count - 1.
  CXTPReportColumn* GetAt(int nIndex) const;
  // The first column with that item index; null when none.
  CXTPReportColumn* Find(int nItemIndex) const;
  int IndexOf(const CXTPReportColumn* pColumn) const;
  // Moves the column at nFrom to position nTo (positions before the move).
  void MoveColumn(int nFrom, int nTo);
  int GetVisibleColumnsCount() const;
  CXTPReportColumn* GetFirstVisibleColumn() const;
  CXTPReportColumn* GetLastVisibleColumn() const;

  // ---- Sorting and grouping ----
  CXTPReportColumnOrder* GetSortOrder() { return &m_sortOrder; }
  const CXTPReportColumnOrder* GetSortOrder() const { return &m_sortOrder; }
  CXTPReportColumnOrder* GetGroupsOrder() { return &m_groupsOrder; }
  const CXTPReportColumnOrder* GetGroupsOrder() const { return &m_groupsOrder; }
  // The column alone becomes the sort order, in that direction.
  void SetSortColumn(CXTPReportColumn* pColumn, BOOL bIncreasing);
  // Adds the column at the end of the sort order (when it is not in it yet).
  void InsertSortColumn(CXTPReportColumn* pColumn);
  void ResetSortOrder() { m_sortOrder.Clear(); }

  CXTPReportControl* GetControl() const { return m_pControl; }
  CXTPReportHeader* GetReportHeader() const;

 private:
  CXTPReportControl* m_pControl;  // not owned: the control owns the collection
  std::vector<std::unique_ptr<CXTPReportColumn>> m_columns;
  CXTPReportColumnOrder m_sortOrder;
  CXTPReportColumnOrder m_groupsOrder;
};
