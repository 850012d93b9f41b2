#pragma once
// A report grid header of grouped captions: a tree of header cells whose leaves are the grid's
// columns, drawn in as many lines as the tree is deep. A group cell spans its leaves' columns on
// its own line; a leaf spans from its line to the header's bottom. Clicks, sizing and sorting
// stay the columns' (the leaves').

#include <memory>
#include <vector>

#include "qo/report/CustomReportHeader.h"
#include "qo/report/ReportHeaderLevels.h"
#include "win/Types.h"

class CXTPReportColumn;
class CXTPReportControl;
class CXTPReportColumns;
struct ReportColumnDef;

// One cell of the header's tree: its caption's text id, its parent cell (-1 for a top cell) and
// whether it is a leaf (a column; leaves take the column list's columns in table order).
struct TreeHeaderCell {
  UINT nCaption;
  int nParent;
  bool bLeaf;
};

class CTreeReportHeader : public CCustomReportHeader, public IReportHeaderLevels {
 public:
  // The cells' leaves are the columns of the item indexes, in order.
  CTreeReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns,
                    std::vector<TreeHeaderCell> cells, std::vector<int> leafItems);
  ~CTreeReportHeader() override;

  int GetColumnTreeDepth() const override { return m_nDepth; }
  void Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) override;

  // The line of a cell (0 the top) and the column item index of a leaf (-1 for a group).
  int GetCellLevel(int nCell) const;
  int GetLeafItem(int nCell) const;
  int GetCellCount() const { return static_cast<int>(m_cells.size()); }
  // The cell's rectangle as last drawn (empty when it was not drawn).
  CRect GetCellRect(int nCell) const;

 private:
  std::vector<TreeHeaderCell> m_cells;
  std::vector<int> m_levels;
  std::vector<int> m_leafItems;  // per cell: the column item index, -1 for a group
  std::vector<CRect> m_rects;
  // Caption holders the group cells draw through, as the columns draw.
  std::vector<std::unique_ptr<CXTPReportColumn>> m_groups;
  int m_nDepth = 1;
};

// Replaces the grid's header with a tree header of the cells; the leaves take the item indexes of
// the column list in order. False when the grid has no window or the leaves and the columns do
// not pair up.
bool SetupTreeReportHeader(CXTPReportControl* pGrid, const TreeHeaderCell* pCells, int nCells,
                           const ReportColumnDef* pColumns, int nColumns);
