/*
 * Holds a grid header as a flat array of nodes linked by index and works out each cell's rectangle
 * from the current column widths whenever it is drawn. The setup functions build the tree first,
 * then hand out column indexes to its leaves, then pass the header to the grid; that order matters
 * because a leaf is known only by having no children. Nodes and rectangles are parallel arrays, so
 * one cell index is valid in both. Painting stores the rectangles that are later read back and
 * places the real columns at their leaves.
 */
#include "qo/report/TreeReportHeader.h"

#include <algorithm>
#include <deque>

#include "qo/report/QotRepPaintMgr.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportPaintManager.h"
#include "win/Dc.h"
#include "win/Module.h"

CTreeReportHeader::CTreeReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns)
    : CCustomReportHeader(pControl, pColumns) {}

CTreeReportHeader::~CTreeReportHeader() = default;

// ---- Building ----

int CTreeReportHeader::InsertTopCell(int nColumnIndex, UINT nCaption) {
  Node node;
  node.nColumnIndex = nColumnIndex;
  node.nCaption = nCaption;
  m_nodes.push_back(node);
  // One rectangle is added per node, because GetCellRect checks its index against the node count
  // alone.
  m_rects.emplace_back();
  const int nCell = GetCellCount() - 1;
  // The newest top cell becomes the first one, and the first one sets the number of header lines:
  // inserting A and then B gives the order B, A.
  m_tops.insert(m_tops.begin(), nCell);
  return nCell;
}

int CTreeReportHeader::AppendChildCell(int nParent, int nColumnIndex, UINT nCaption) {
  if (nParent < 0 || nParent >= GetCellCount()) return -1;
  Node node;
  node.nParent = nParent;
  node.nColumnIndex = nColumnIndex;
  node.nCaption = nCaption;
  m_nodes.push_back(node);
  m_rects.emplace_back();
  const int nCell = GetCellCount() - 1;
  // The parent is looked up after the push, since growing m_nodes may move the nodes and would
  // leave an earlier reference dangling.
  m_nodes[static_cast<std::size_t>(nParent)].children.push_back(nCell);
  return nCell;
}

void CTreeReportHeader::BuildFromCells(const TreeHeaderCell* pCells, int nCells) {
  // The root takes the extra last slot so that the table's indexes stay unchanged: three cells
  // occupy 0 to 2 and the root is 3. A negative count leaves the root alone.
  m_nodes.assign(static_cast<std::size_t>(std::max(0, nCells)) + 1, Node());
  m_rects.assign(m_nodes.size(), CRect());
  const int nRoot = std::max(0, nCells);
  m_tops.assign(1, nRoot);
  for (int i = 0; i < nCells; ++i) {
    // Accepting only an earlier cell as parent rules out self-parents and cycles, on which the
    // walks up and down the tree would never end.
    const int nParent = pCells[i].nParent >= 0 && pCells[i].nParent < i ? pCells[i].nParent : nRoot;
    Node& node = m_nodes[static_cast<std::size_t>(i)];
    node.nParent = nParent;
    node.nCaption = pCells[i].nCaption;
    m_nodes[static_cast<std::size_t>(nParent)].children.push_back(i);
  }
}

std::vector<int> CTreeReportHeader::PreOrder() const {
  std::vector<int> order;
  // The stack is filled in reverse so that the leftmost cell is popped first. Top 0 with children
  // 1 and 2, where 1 has child 3, comes out as 0, 1, 3, 2.
  std::vector<int> stack(m_tops.rbegin(), m_tops.rend());
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    order.push_back(n);
    const auto& children = m_nodes[static_cast<std::size_t>(n)].children;
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  return order;
}

int CTreeReportHeader::FindCellByColumn(int nColumnIndex) const {
  // Groups match as well as leaves, because the group table gives its groups item indexes too; the
  // setup relies on this to find parents.
  for (int n : PreOrder())
    if (m_nodes[static_cast<std::size_t>(n)].nColumnIndex == nColumnIndex) return n;
  return -1;
}

void CTreeReportHeader::AssignLeafColumns(const std::vector<int>& columnIndexes) {
  // Leaves from the first top cell on, left to right.
  std::size_t i = 0;
  for (int n : PreOrder()) {
    // When the counts differ, leaves left over keep the index they had and surplus indexes are
    // ignored.
    if (i >= columnIndexes.size()) break;
    Node& node = m_nodes[static_cast<std::size_t>(n)];
    // The first top cell stands for the whole header, so it takes no column even when it has no
    // children.
    if (node.children.empty() && n != FirstTop()) node.nColumnIndex = columnIndexes[i++];
  }
}

// ---- Reading ----

int CTreeReportHeader::Depth(int nCell) const {
  int d = 0;
  // The cell itself is counted, so a top cell gives 1 and its child 2; an index of -1 gives 0.
  for (int n = nCell; n >= 0; n = m_nodes[static_cast<std::size_t>(n)].nParent) ++d;
  return d;
}

int CTreeReportHeader::DepthBelow(int nCell) const {
  int m = 0;
  for (int c : m_nodes[static_cast<std::size_t>(nCell)].children)
    m = std::max(m, DepthBelow(c) + 1);
  return m;
}

void CTreeReportHeader::Leaves(int nCell, std::vector<int>& out) const {
  const Node& node = m_nodes[static_cast<std::size_t>(nCell)];
  // A cell without children is its own leaf, so the list is never empty; CalcCellRect depends on
  // that when it takes the front of it.
  if (node.children.empty()) {
    out.push_back(nCell);
    return;
  }
  for (int c : node.children) Leaves(c, out);
}

int CTreeReportHeader::GetColumnTreeDepth() const {
  // Only the first top cell's tree is measured; a deeper tree under another top cell adds no
  // lines.
  return FirstTop() < 0 ? 0 : DepthBelow(FirstTop());
}

int CTreeReportHeader::GetCellLevel(int nCell) const {
  if (nCell < 0 || nCell >= GetCellCount()) return -1;
  return Depth(nCell) - 2;
}

int CTreeReportHeader::GetLeafItem(int nCell) const {
  if (nCell < 0 || nCell >= GetCellCount()) return -1;
  const Node& node = m_nodes[static_cast<std::size_t>(nCell)];
  return node.children.empty() ? node.nColumnIndex : -1;
}

CRect CTreeReportHeader::GetCellRect(int nCell) const {
  return nCell >= 0 && nCell < GetCellCount() ? m_rects[static_cast<std::size_t>(nCell)] : CRect();
}

int CTreeReportHeader::ColumnWidth(int nColumnIndex) const {
  CXTPReportColumn* pColumn = m_pColumns ? m_pColumns->Find(nColumnIndex) : nullptr;
  // Hidden and unknown columns count as 0 wide, so the cells to their right close up and a group
  // shrinks with its columns.
  return pColumn && pColumn->IsVisible() ? pColumn->GetWidth() : 0;
}

CRect CTreeReportHeader::CalcCellRect(int nCell, const CRect& rcHeader) const {
  const int nLevels = GetColumnTreeDepth();
  if (nCell < 0 || nCell >= GetCellCount()) return CRect();
  const int d = Depth(nCell);
  // Leaving here also keeps a tree without levels from dividing by zero below.
  if (d == 1 || nLevels == 0) return rcHeader;
  const int nRow = rcHeader.Height() / nLevels;
  // Left: the widths of every leaf before this cell's first leaf.
  std::vector<int> all, mine;
  for (int top : m_tops) Leaves(top, all);
  Leaves(nCell, mine);
  int nLeft = rcHeader.left;
  for (int leaf : all) {
    // Summing up to the cell's first leaf gives a group and its leftmost leaf the same left edge.
    if (leaf == mine.front()) break;
    nLeft += ColumnWidth(m_nodes[static_cast<std::size_t>(leaf)].nColumnIndex);
  }
  int nWidth = 0;
  for (int leaf : mine) nWidth += ColumnWidth(m_nodes[static_cast<std::size_t>(leaf)].nColumnIndex);
  const int nTop = rcHeader.top + nRow * (d - 2);
  // With two levels, a group at depth 2 over leaves gets 2 - 2 - 1 + 2 = 1 row, each of its leaves
  // 2 - 3 - 0 + 2 = 1 row below it, and a childless cell at depth 2 gets both rows.
  const int nHeight = nRow * (nLevels - d - DepthBelow(nCell) + 2);
  return CRect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
}

std::string CTreeReportHeader::GetColumnCaption(int nColumnIndex) const {
  for (int n = 0; n < GetCellCount(); ++n) {
    const Node& node = m_nodes[static_cast<std::size_t>(n)];
    if (!node.children.empty() || node.nColumnIndex != nColumnIndex || n == FirstTop()) continue;
    std::string caption;
    // Walking up and putting each caption in front gives the outermost first, with no separator
    // added. Cells with caption id 0 add nothing.
    for (int c = n; c >= 0; c = m_nodes[static_cast<std::size_t>(c)].nParent) {
      const UINT nId = m_nodes[static_cast<std::size_t>(c)].nCaption;
      if (nId != 0) caption = win::LoadStringText(nId) + caption;
    }
    return caption;
  }
  return std::string();
}

// ---- Drawing ----

void CTreeReportHeader::Draw(CDC* pDC, CRect rcHeader, int) {
  // The grid passes the rectangle already shifted by its scroll offset.
  if (!m_pControl || rcHeader.IsRectEmpty()) return;
  CXTPReportPaintManager* pPaint = m_pControl->GetPaintManager();
  const CRect rcClient = m_pControl->GetControlClientRect();
  // The background spans the client width, not the scrolled header's, so the strip beside the last
  // column is filled too.
  pPaint->FillHeaderControl(pDC,
                            CRect(rcClient.left, rcHeader.top, rcClient.right, rcHeader.bottom));
  // Only this paint manager can draw group cells; under another one they keep their rectangles but
  // show no caption.
  auto* pQot = dynamic_cast<CQotRepPaintMgr*>(pPaint);
  for (auto& rc : m_rects) rc.SetRectEmpty();
  // Line by line, children in order.
  std::deque<int> queue(m_tops.begin(), m_tops.end());
  while (!queue.empty()) {
    const int n = queue.front();
    queue.pop_front();
    const Node& node = m_nodes[static_cast<std::size_t>(n)];
    queue.insert(queue.end(), node.children.begin(), node.children.end());
    CRect rc = CalcCellRect(n, rcHeader);
    m_rects[static_cast<std::size_t>(n)] = rc;
    // A top cell has its rectangle stored and its children queued by now; only its drawing is left
    // out.
    if (node.nParent < 0) continue;
    if (!node.children.empty()) {
      // A group of hidden columns has no width and draws nothing (not even its divider).
      if (pQot && rc.Width() > 0) pQot->DrawHeaderCell(pDC, rc, win::LoadStringText(node.nCaption));
      continue;
    }
    CXTPReportColumn* pColumn = m_pColumns ? m_pColumns->Find(node.nColumnIndex) : nullptr;
    if (!pColumn || !pColumn->IsVisible()) continue;
    // The column is given the leaf's rectangle, so that hits on it are tested where it is drawn.
    pColumn->SetRect(rc);
    if (rc.Height() > 0) pPaint->DrawColumn(pDC, pColumn, this, rc, FALSE);
  }
}

// ---- Setup ----

bool SetupTreeReportHeader(CXTPReportControl* pGrid, const TreeReportGroupDef* pGroups, int nGroups,
                           const ReportColumnDef* pColumns, int nColumns) {
  if (!pGrid || !pGrid->m_hWnd || !pGroups || !pColumns) return false;
  auto* pHeader = new CTreeReportHeader(pGrid, pGrid->GetColumns());
  for (int i = 0; i < nGroups; ++i) {
    const TreeReportGroupDef& g = pGroups[i];
    if (!g.pParent) {
      pHeader->InsertTopCell(g.def.nItemIndex, g.def.nCaption);
    } else {
      // The parent is searched among the cells built so far, so a group's record must follow its
      // parent's in the table. If two cells share an item index, the first in pre-order gets the
      // child.
      const int nParent = pHeader->FindCellByColumn(g.pParent->def.nItemIndex);
      if (nParent >= 0) pHeader->AppendChildCell(nParent, g.def.nItemIndex, g.def.nCaption);
    }
  }
  std::vector<int> items;
  for (int i = 0; i < nColumns; ++i) items.push_back(pColumns[i].nItemIndex);
  pHeader->AssignLeafColumns(items);
  pGrid->SetReportHeader(pHeader);
  return true;
}

bool SetupTreeReportHeader(CXTPReportControl* pGrid, const TreeHeaderCell* pCells, int nCells,
                           const ReportColumnDef* pColumns, int nColumns) {
  if (!pGrid || !pGrid->m_hWnd || !pCells || nCells < 1 || !pColumns) return false;
  const int leaves = static_cast<int>(
      std::count_if(pCells, pCells + nCells, [](const TreeHeaderCell& c) { return c.bLeaf; }));
  // The bLeaf flags serve only this count; columns are handed out by which cells have no children,
  // so the table's flags and parent links must agree.
  if (leaves != nColumns) return false;
  auto* pHeader = new CTreeReportHeader(pGrid, pGrid->GetColumns());
  pHeader->BuildFromCells(pCells, nCells);
  std::vector<int> items;
  for (int i = 0; i < nColumns; ++i) items.push_back(pColumns[i].nItemIndex);
  pHeader->AssignLeafColumns(items);
  pGrid->SetReportHeader(pHeader);
  return true;
}
