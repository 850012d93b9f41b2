#include "qo/report/TreeReportHeader.h"

#include <algorithm>
#include <map>

#include "qo/report/ReportColumns.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportPaintManager.h"
#include "win/Module.h"

CTreeReportHeader::CTreeReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns,
                                     std::vector<TreeHeaderCell> cells, std::vector<int> leafItems)
    : CCustomReportHeader(pControl, pColumns), m_cells(std::move(cells)) {
  m_levels.assign(m_cells.size(), 0);
  m_leafItems.assign(m_cells.size(), -1);
  m_rects.assign(m_cells.size(), CRect());
  std::size_t leaf = 0;
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    const int parent = m_cells[i].nParent;
    // A parent stands before its children in the table.
    m_levels[i] = parent >= 0 && static_cast<std::size_t>(parent) < i
                      ? m_levels[static_cast<std::size_t>(parent)] + 1
                      : 0;
    m_nDepth = std::max(m_nDepth, m_levels[i] + 1);
    if (m_cells[i].bLeaf && leaf < leafItems.size()) m_leafItems[i] = leafItems[leaf++];
    auto holder = std::make_unique<CXTPReportColumn>(-1, win::LoadStringText(m_cells[i].nCaption),
                                                     0, FALSE);
    holder->SetHeaderAlignment(DT_CENTER);
    m_groups.push_back(std::move(holder));
  }
}

CTreeReportHeader::~CTreeReportHeader() = default;

int CTreeReportHeader::GetCellLevel(int nCell) const {
  return nCell >= 0 && nCell < GetCellCount() ? m_levels[static_cast<std::size_t>(nCell)] : -1;
}

int CTreeReportHeader::GetLeafItem(int nCell) const {
  return nCell >= 0 && nCell < GetCellCount() ? m_leafItems[static_cast<std::size_t>(nCell)] : -1;
}

CRect CTreeReportHeader::GetCellRect(int nCell) const {
  return nCell >= 0 && nCell < GetCellCount() ? m_rects[static_cast<std::size_t>(nCell)] : CRect();
}

void CTreeReportHeader::Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) {
  // The columns first, each over the whole height (their rectangles answer the clicks).
  CCustomReportHeader::Draw(pDC, rcHeader, nLeftOffset);
  if (!m_pControl || m_nDepth < 2 || rcHeader.IsRectEmpty()) return;
  CXTPReportPaintManager* pPaint = m_pControl->GetPaintManager();
  const int line = rcHeader.Height() / m_nDepth;
  std::map<int, CRect> columns;  // item index -> drawn rectangle
  CXTPReportColumns* pColumns = m_pControl->GetColumns();
  for (int i = 0; i < pColumns->GetCount(); ++i) {
    CXTPReportColumn* c = pColumns->GetAt(i);
    if (c->IsVisible()) columns[c->GetItemIndex()] = c->GetRect();
  }
  // Each cell spans its leaves' columns; cells are drawn top line first.
  for (auto& rc : m_rects) rc.SetRectEmpty();
  for (std::size_t i = m_cells.size(); i-- > 0;) {
    if (m_leafItems[i] >= 0) {
      auto it = columns.find(m_leafItems[i]);
      if (it != columns.end()) m_rects[i] = it->second;
    }
    const int parent = m_cells[i].nParent;
    if (parent >= 0 && !m_rects[i].IsRectEmpty()) {
      CRect& up = m_rects[static_cast<std::size_t>(parent)];
      if (up.IsRectEmpty())
        up = m_rects[i];
      else
        up.UnionRect(&up, &m_rects[i]);
    }
  }
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    CRect& rc = m_rects[i];
    if (rc.IsRectEmpty()) continue;
    rc.top = rcHeader.top + m_levels[i] * line;
    rc.bottom = m_leafItems[i] >= 0 ? rcHeader.bottom : rc.top + line;
    if (m_leafItems[i] >= 0 && m_levels[i] == 0) continue;  // drawn whole by the columns
    CXTPReportColumn* pDraw = m_groups[i].get();
    if (m_leafItems[i] >= 0)
      if (CXTPReportColumn* c = pColumns->Find(m_leafItems[i])) pDraw = c;
    pPaint->DrawColumn(pDC, pDraw, this, rc, m_leafItems[i] < 0);
  }
}

bool SetupTreeReportHeader(CXTPReportControl* pGrid, const TreeHeaderCell* pCells, int nCells,
                           const ReportColumnDef* pColumns, int nColumns) {
  if (!pGrid || !pGrid->m_hWnd || !pCells || nCells < 1 || !pColumns) return false;
  const int leaves = static_cast<int>(
      std::count_if(pCells, pCells + nCells, [](const TreeHeaderCell& c) { return c.bLeaf; }));
  if (leaves != nColumns) return false;
  std::vector<int> items;
  for (int i = 0; i < nColumns; ++i) items.push_back(pColumns[i].nItemIndex);
  pGrid->SetReportHeader(new CTreeReportHeader(pGrid, pGrid->GetColumns(),
                                               std::vector<TreeHeaderCell>(pCells, pCells + nCells),
                                               std::move(items)));
  return true;
}
