#pragma once
// A report grid header of grouped captions: a tree of header cells whose leaves are the grid's
// columns. The first top cell stands for the whole header and is not drawn; the header has as
// many lines as the tree is deep below it. A group spans its leaves' columns and sits above as
// many lines as its subtree is deep; a leaf reaches down to the header's bottom. Clicks, sizing
// and sorting stay the columns' (the leaves', at the leaves' rectangles).

#include <string>
#include <vector>

#include "qo/report/CustomReportHeader.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportHeaderLevels.h"
#include "win/Types.h"

class CXTPReportControl;
class CXTPReportColumns;

// A group record of a header table: a column definition (item index and caption are used) and
// the record's parent in the same table (null for a top cell).
struct TreeReportGroupDef {
  ReportColumnDef def;
  const TreeReportGroupDef* pParent;
};

// One cell of a header table by index: its caption's text id, its parent cell (-1 for a top cell)
// and whether it is a leaf (leaves take the column list's columns in table order). The cells are
// held under one whole-header root of their own.
struct TreeHeaderCell {
  UINT nCaption;
  int nParent;
  bool bLeaf;
};

class CTreeReportHeader : public CCustomReportHeader, public IReportHeaderLevels {
 public:
  CTreeReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns);
  ~CTreeReportHeader() override;

  // ---- Building ----
  // Cells by index (cell i is cell i of the header) under a root of their own; a cell whose
  // parent does not stand before it becomes a top cell.
  void BuildFromCells(const TreeHeaderCell* pCells, int nCells);
  // A top cell in front of the first (the index of the new cell).
  int InsertTopCell(int nColumnIndex, UINT nCaption);
  // A last child of the cell; -1 without that cell.
  int AppendChildCell(int nParent, int nColumnIndex, UINT nCaption);
  // The first cell in pre-order whose column index is that; -1 when none.
  int FindCellByColumn(int nColumnIndex) const;
  // Leaf i (left to right) takes column index i of the list.
  void AssignLeafColumns(const std::vector<int>& columnIndexes);

  // ---- Reading ----
  // The header lines: the tree's depth below the first top cell.
  int GetColumnTreeDepth() const override;
  int GetCellCount() const { return static_cast<int>(m_nodes.size()); }
  // The line the cell starts on (0 the top; -1 for a top cell or none).
  int GetCellLevel(int nCell) const;
  // The column index of a leaf (-1 for a group or none).
  int GetLeafItem(int nCell) const;
  // The cell's rectangle within the header (the top cell's is the whole header).
  CRect CalcCellRect(int nCell, const CRect& rcHeader) const;
  // The rectangle the cell was last drawn at (empty when it was not).
  CRect GetCellRect(int nCell) const;
  // The leaf's caption with its groups' before it, outermost first; empty without the leaf.
  std::string GetColumnCaption(int nColumnIndex) const;

  void Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) override;

 private:
  struct Node {
    int nParent = -1;
    std::vector<int> children;
    int nColumnIndex = -1;
    UINT nCaption = 0;
  };
  int FirstTop() const { return m_tops.empty() ? -1 : m_tops.front(); }
  int Depth(int nCell) const;       // 1 for a top cell
  int DepthBelow(int nCell) const;  // 0 for a leaf
  void Leaves(int nCell, std::vector<int>& out) const;
  std::vector<int> PreOrder() const;
  int ColumnWidth(int nColumnIndex) const;

  std::vector<Node> m_nodes;
  std::vector<int> m_tops;  // top cells, first first
  std::vector<CRect> m_rects;
};

// Replaces the grid's header with a tree header built from the group table (each record under
// its parent's cell, found by column index in pre-order; a record whose parent is not in the tree
// is dropped with its subtree) whose leaves take the column table's item indexes left to right.
// False without a grid window or tables.
bool SetupTreeReportHeader(CXTPReportControl* pGrid, const TreeReportGroupDef* pGroups, int nGroups,
                           const ReportColumnDef* pColumns, int nColumns);
// The same from a table of cells by index; false also when the leaves and columns do not pair.
bool SetupTreeReportHeader(CXTPReportControl* pGrid, const TreeHeaderCell* pCells, int nCells,
                           const ReportColumnDef* pColumns, int nColumns);
