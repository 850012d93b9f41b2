// The report control: records, columns, rows, layout, selection, editing and notifications.
// Mouse, keys and scrolling are in ReportControlInput.cpp, painting in ReportControlDraw.cpp.

#include "toolkit/ReportControl.h"

#include <algorithm>

#include "win/Controls.h"
#include "win/Dc.h"

// Turns a tree of records into a flat list of shown rows and drives everything else from that
// list. Populate builds one row per visible record into m_pTree, sorts each level, then lists the
// rows under expanded parents in m_pRows, whose positions serve as row indexes for scrolling,
// selection and focus. Changes end in RedrawControl, which lays out and invalidates unless an
// update lock or a missing window holds it back. A removal stamp tells when records have gone
// since the rows were made, and CheckRows then repopulates before stale rows are read. Scrolling,
// resizing and repopulating first end any edit in progress.
IMPLEMENT_DYNCREATE(CXTPReportControl, CWnd)

CXTPReportControl::CXTPReportControl()
    : m_pInplaceEdit(std::make_unique<CXTPReportInplaceEdit>()),
      m_pInplaceList(std::make_unique<CXTPReportInplaceList>()),
      m_pRecords(std::make_unique<CXTPReportRecords>()),
      m_pTree(std::make_unique<CXTPReportRows>()),
      m_pRows(std::make_unique<CXTPReportRows>()),
      m_pSelectedRows(std::make_unique<CXTPReportSelectedRows>()),
      m_pPaintManager(new CXTPReportPaintManager) {
  // Made in the body because both take the control itself, and the columns come first because the
  // header is given a pointer to them.
  m_pColumns = std::make_unique<CXTPReportColumns>(this);
  m_pHeader = std::make_unique<CXTPReportHeader>(this, m_pColumns.get());
}

CXTPReportControl::~CXTPReportControl() {
  // The window goes while every part it may still call on is here.
  m_pActiveItem = nullptr;
  HideInplaceControls();
  if (m_hWnd) DestroyWindow();
  // The selection and the focus only point at rows, so they are emptied before the rows are
  // deleted. Rows in turn go before the records they point at.
  m_pSelectedRows->Clear();
  m_pFocusedRow = nullptr;
  m_pRows.reset();
  m_pTree.reset();
  m_pRecords.reset();
  m_pColumns.reset();
  if (m_pPaintManager) {
    // A paint manager is counted by reference and can be bound to another control by now. It is
    // detached only if it still points here, so the other control keeps its binding.
    if (m_pPaintManager->GetControl() == this) m_pPaintManager->SetControl(nullptr);
    m_pPaintManager->InternalRelease();
  }
}

BOOL CXTPReportControl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                               CCreateContext* pContext) {
  return CWnd::Create(nullptr, "", dwStyle, rect, pParentWnd, nID, pContext);
}

// ---- Records and columns ----

CXTPReportRecord* CXTPReportControl::AddRecord(CXTPReportRecord* pRecord) {
  return m_pRecords->Add(pRecord);
}

void CXTPReportControl::ResetContent(BOOL bUpdateControl) {
  // Ending the edit calls into the active item, so it must happen while the item's record still
  // exists.
  EditItem(nullptr);
  if (bUpdateControl) {
    m_pSelectedRows->Clear();
    m_pFocusedRow = nullptr;
    m_pRows->Clear();
    m_pTree->Clear();
  }
  // The pressed row's record goes with the others.
  m_pressedRow = PressedRow();
  m_pRecords->RemoveAll();
  if (bUpdateControl) {
    // Marks the emptied rows as up to date with the records. With bUpdateControl FALSE the old
    // stamp stays, so the next CheckRows can notice the removal and rebuild.
    m_nRowsStamp = m_pRecords->GetRemovalStamp();
    m_nTopRow = 0;
    RedrawControl();
  }
}

CXTPReportColumn* CXTPReportControl::AddColumn(CXTPReportColumn* pColumn) {
  return m_pColumns->Add(pColumn);
}

// ---- Rows ----

CXTPReportRow* CXTPReportControl::CreateRow() { return new CXTPReportRow; }

// Recursive, one call per level of records. A hidden or filtered record is skipped before its
// children are looked at, so its whole subtree gets no rows. Children of collapsed rows do get
// rows here; AddShownRows decides later whether they show.
void CXTPReportControl::BuildRows(CXTPReportRecords* pRecords, CXTPReportRows* pInto,
                                  CXTPReportRow* pParent) {
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    CXTPReportRecord* pRecord = pRecords->GetAt(i);
    if (!pRecord->IsVisible() || pRecord->IsFiltered()) continue;
    CXTPReportRow* pRow = CreateRow();
    pRow->InitRow(this, pRecord);
    pRow->m_pParentRow = pParent;
    pInto->Add(pRow);
    if (pRecord->HasChildren()) BuildRows(pRecord->GetChilds(), pRow->GetChilds(), pRow);
  }
}

void CXTPReportControl::SortRows(CXTPReportRows* pRows) {
  CXTPReportColumnOrder* pOrder = m_pColumns->GetSortOrder();
  if (pOrder->GetCount() > 0) {
    // Columns are compared in sort order and the first difference decides. With A increasing and B
    // decreasing, rows (1,5) and (1,9) tie on A; B gives a negative result that is flipped, so
    // (1,9) comes first. Full ties answer false both ways, as a sort predicate must.
    pRows->Sort([pOrder](CXTPReportRow* a, CXTPReportRow* b) {
      for (int i = 0; i < pOrder->GetCount(); ++i) {
        CXTPReportColumn* pColumn = pOrder->GetAt(i);
        CXTPReportRecordItem* pa = a->GetRecord()->GetItem(pColumn);
        CXTPReportRecordItem* pb = b->GetRecord()->GetItem(pColumn);
        int n = 0;
        if (pa && pb)
          n = pa->Compare(pColumn, pb);
        else
          n = pa ? 1 : (pb ? -1 : 0);  // a missing item sorts first
        // The flip also covers missing items: they come first in an increasing column and last in
        // a decreasing one.
        if (!pColumn->IsSortedIncreasing()) n = -n;
        if (n != 0) return n < 0;
      }
      return false;
    });
  }
  // Each level is sorted by itself, so children stay under their parent whatever their values.
  for (CXTPReportRow* pRow : pRows->Raw())
    if (pRow->HasChildren()) SortRows(pRow->GetChilds());
}

// Walks depth first and gives each row its position in m_pRows, which the caller must have
// cleared. If A has children A1 and A2 and is followed by B, an expanded A gives indexes 0, 1, 2,
// 3; a collapsed A gives A 0 and B 1, with A1 and A2 at -1.
void CXTPReportControl::AddShownRows(CXTPReportRows* pFrom) {
  for (CXTPReportRow* pRow : pFrom->Raw()) {
    pRow->SetIndex(m_pRows->GetCount());
    m_pRows->AddShown(pRow);
    if (!pRow->HasChildren()) continue;
    if (pRow->IsExpanded()) {
      AddShownRows(pRow->GetChilds());
    } else {
      // Hidden descendants: not shown, not selected.
      std::vector<CXTPReportRows*> stack{pRow->GetChilds()};
      // Goes through the whole hidden subtree without asking IsExpanded, because an expanded row
      // inside a collapsed one is hidden too and must lose its old index.
      while (!stack.empty()) {
        CXTPReportRows* p = stack.back();
        stack.pop_back();
        for (CXTPReportRow* c : p->Raw()) {
          c->SetIndex(-1);
          c->SetSelected(FALSE);
          if (c->HasChildren()) stack.push_back(c->GetChilds());
        }
      }
    }
  }
}

// Works from the existing tree, without reading the records again or sorting, so the row objects
// survive and the focus can be followed by pointer. Virtual mode has no tree to walk.
void CXTPReportControl::RefreshShownRows() {
  if (IsVirtualMode()) return;
  m_pRows->Clear();
  AddShownRows(m_pTree.get());
  // A focused row that went into a collapsed parent hands the focus to its shown ancestor.
  while (m_pFocusedRow && m_pFocusedRow->GetIndex() < 0)
    m_pFocusedRow = m_pFocusedRow->GetParentRow();
  RedrawControl();
}

void CXTPReportControl::ExpandAll() {
  if (IsVirtualMode()) return;
  // Stale rows may point at removed records, and the loop below writes to the records.
  CheckRows();
  bool bChanged = false;
  std::vector<CXTPReportRows*> stack{m_pTree.get()};
  while (!stack.empty()) {
    CXTPReportRows* pRows = stack.back();
    stack.pop_back();
    for (CXTPReportRow* pRow : pRows->Raw()) {
      if (!pRow->HasChildren()) continue;
      if (!pRow->m_bExpanded) {
        // One rebuild of the shown rows at the end, not one per row.
        pRow->m_bExpanded = TRUE;
        if (pRow->m_pRecord) pRow->m_pRecord->SetExpanded(TRUE);
        bChanged = true;
      }
      // Pushed even if the row was expanded already, since collapsed rows may lie deeper down.
      stack.push_back(pRow->GetChilds());
    }
  }
  if (bChanged) RefreshShownRows();
}

BOOL CXTPReportControl::RowsStale() const { return m_pRecords->GetRemovalStamp() != m_nRowsStamp; }

void CXTPReportControl::CheckRows() {
  if (RowsStale()) Populate();
}

// Replaces all row objects, so row pointers held from before the call are invalid afterwards.
// Focus and selection are noted first, then found again among the new rows.
void CXTPReportControl::Populate() {
  if (RowsStale()) {
    // The item being edited may have gone with its record: nothing of it is called.
    m_pActiveItem = nullptr;
    HideInplaceControls();
    // So may the pressed row's record: another one could take its place.
    if (!IsVirtualMode()) m_pressedRow = PressedRow();
  }
  EditItem(nullptr);
  // When the rows are stale these records may be gone already. Their pointers are only collected
  // and handed to Find; nothing here calls into them.
  CXTPReportRecord* pFocusedRecord = m_pFocusedRow ? m_pFocusedRow->GetRecord() : nullptr;
  const int nFocusedIndex = m_pFocusedRow ? m_pFocusedRow->GetIndex() : -1;
  std::vector<CXTPReportRecord*> selectedRecords;
  std::vector<int> selectedIndexes;
  for (int i = 0; i < m_pSelectedRows->GetCount(); ++i) {
    selectedRecords.push_back(m_pSelectedRows->GetAt(i)->GetRecord());
    selectedIndexes.push_back(m_pSelectedRows->GetAt(i)->GetIndex());
  }
  m_pSelectedRows->Clear();
  m_pFocusedRow = nullptr;
  m_pRows->Clear();
  m_pTree->Clear();

  // Taken before the rows are built, so that a CheckRows reached from the code below does not
  // start Populate again.
  m_nRowsStamp = m_pRecords->GetRemovalStamp();

  if (IsVirtualMode()) {
    m_pRows->SetVirtualMode(this, m_pRecords->GetVirtualRecord(), m_pRecords->GetCount());
    // All virtual rows stand on one record, which cannot tell them apart, so focus and selection
    // come back by index.
    m_pFocusedRow = m_pRows->GetAt(nFocusedIndex);
    for (int n : selectedIndexes)
      if (CXTPReportRow* pRow = m_pRows->GetAt(n)) pRow->SetSelected(TRUE);
  } else {
    BuildRows(m_pRecords.get(), m_pTree.get(), nullptr);
    SortRows(m_pTree.get());
    AddShownRows(m_pTree.get());
    // Looked up among the shown rows only. A record that is now filtered out or under a collapsed
    // parent loses its focus or selection here.
    if (pFocusedRecord) m_pFocusedRow = m_pRows->Find(pFocusedRecord);
    for (CXTPReportRecord* pRecord : selectedRecords)
      if (CXTPReportRow* pRow = m_pRows->Find(pRecord)) pRow->SetSelected(TRUE);
  }
  RedrawControl();
}

// ---- Virtual mode ----

void CXTPReportControl::SetVirtualMode(CXTPReportRecord* pVirtualRecord, int nCount) {
  EditItem(nullptr);
  m_pSelectedRows->Clear();
  m_pFocusedRow = nullptr;
  m_pRows->Clear();
  m_pTree->Clear();
  m_pRecords->SetVirtualMode(pVirtualRecord, nCount);
  // With the stamp current, CheckRows will not build the virtual rows by itself. The list stays
  // empty until Populate is called.
  m_nRowsStamp = m_pRecords->GetRemovalStamp();
}

// ---- Look ----

void CXTPReportControl::SetPaintManager(CXTPReportPaintManager* pPaintManager) {
  if (!pPaintManager || pPaintManager == m_pPaintManager) return;
  if (m_pPaintManager) {
    if (m_pPaintManager->GetControl() == this) m_pPaintManager->SetControl(nullptr);
    m_pPaintManager->InternalRelease();
  }
  m_pPaintManager = pPaintManager;
  // The new manager is bound to this control in AdjustLayout, so under an update lock or without a
  // window that happens later.
  RedrawControl();
}

void CXTPReportControl::SetReportHeader(CXTPReportHeader* pHeader) {
  if (!pHeader || pHeader == m_pHeader.get()) return;
  m_pHeader.reset(pHeader);
  RedrawControl();
}

void CXTPReportControl::ShowHeader(BOOL bShow) {
  m_bHeaderVisible = bShow;
  RedrawControl();
}

void CXTPReportControl::ShowFooter(BOOL bShow) {
  m_bFooterVisible = bShow;
  RedrawControl();
}

void CXTPReportControl::ShowGroupBy(BOOL bShow) {
  m_bGroupByVisible = bShow;
  RedrawControl();
}

int CXTPReportControl::GetIndent(int nLevel) const {
  // Negative levels count as 0: with an indent of 16 pixels, level 3 gives 48 and level -1 gives
  // 0.
  return std::max(0, nLevel) * m_pPaintManager->m_nTreeIndent;
}

// ---- Layout ----

CRect CXTPReportControl::GetControlClientRect() const {
  CRect rc;
  if (!m_hWnd) return rc;
  GetClientRect(&rc);
  if (m_vScroll.bVisible) rc.right -= GetSystemMetrics(SM_CXVSCROLL);
  if (m_hScroll.bVisible) rc.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  rc.right = std::max(rc.right, rc.left);
  rc.bottom = std::max(rc.bottom, rc.top);
  return rc;
}

int CXTPReportControl::RowHeight(CDC* pDC, CXTPReportRow* pRow) {
  // At least 1, so every row moves the layout loops forward. The height may depend on the report
  // area's width, so that area must be set before rows are measured.
  return std::max(1, pRow->GetHeight(pDC, m_rcReportArea.Width()));
}

// Adds up heights from the last row upwards until they overflow, so only about a page of rows is
// measured however many there are. With an area of 100 and five rows of 30, rows 4, 3 and 2 make
// 90 and row 1 makes 120, so the limit is 2. A last row taller than the area gives its own index.
int CXTPReportControl::GetScrollLimit() {
  const int nCount = m_pRows->GetCount();
  if (nCount == 0) return 0;
  CClientDC dc(nullptr);
  int h = 0;
  for (int i = nCount - 1; i >= 0; --i) {
    h += RowHeight(&dc, m_pRows->GetAt(i));
    if (h > m_rcReportArea.Height()) return std::min(nCount - 1, i + 1);
  }
  return 0;
}

int CXTPReportControl::GetPageRowCount() {
  CClientDC dc(nullptr);
  int h = 0, n = 0;
  for (int i = m_nTopRow; i < m_pRows->GetCount(); ++i) {
    h += RowHeight(&dc, m_pRows->GetAt(i));
    if (h > m_rcReportArea.Height()) break;
    ++n;
  }
  // Counts whole rows only, three of 30 pixels in an area of 100, and gives 1 when even the top
  // row does not fit, so a page is never empty.
  return std::max(1, n);
}

void CXTPReportControl::AdjustLayout() {
  if (!m_hWnd) return;
  // Comes first because the heights of the areas below are asked of the paint manager, which
  // another control may have bound to itself.
  m_pPaintManager->SetControl(this);
  CRect rcWnd;
  GetClientRect(&rcWnd);
  const int cxV = GetSystemMetrics(SM_CXVSCROLL), cyH = GetSystemMetrics(SM_CYHSCROLL);
  // Each bar takes room from the other's decision: settle them in a few rounds.
  for (int round = 0; round < 3; ++round) {
    const CRect rc = GetControlClientRect();
    int top = rc.top, bottom = rc.bottom;
    m_rcGroupByArea.SetRect(rc.left, top, rc.right, top);
    if (m_bGroupByVisible) {
      // Each area is cut off at what is left, so none turns inside out in a small window. With 50
      // pixels, a group-by box of 40 and a header of 20, the header gets 40 to 50 and the rows get
      // nothing.
      m_rcGroupByArea.bottom = std::min(bottom, top + m_pPaintManager->GetGroupByHeight());
      top = m_rcGroupByArea.bottom;
    }
    m_rcHeaderArea.SetRect(rc.left, top, rc.right, top);
    if (m_bHeaderVisible) {
      m_rcHeaderArea.bottom = std::min(bottom, top + m_pPaintManager->GetHeaderHeight());
      top = m_rcHeaderArea.bottom;
    }
    m_rcFooterArea.SetRect(rc.left, bottom, rc.right, bottom);
    if (m_bFooterVisible) {
      m_rcFooterArea.top = std::max(top, bottom - m_pPaintManager->GetFooterHeight());
      bottom = m_rcFooterArea.top;
    }
    m_rcReportArea.SetRect(rc.left, top, rc.right, bottom);
    // Must precede the bNeedH test, which reads the header width this sets.
    m_pHeader->AdjustColumnsWidth(rc.Width());

    const BOOL bNeedV = m_vScroll.bEnabled && GetScrollLimit() > 0;
    const BOOL bNeedH = m_hScroll.bEnabled && m_pHeader->GetWidth() > rc.Width();
    if (bNeedV == m_vScroll.bVisible && bNeedH == m_hScroll.bVisible) break;
    // If the bars still disagree in the last round, the flags stay as they were. Changing them now
    // would leave the areas laid out for other bars than those shown.
    if (round == 2) break;
    m_vScroll.bVisible = bNeedV;
    m_hScroll.bVisible = bNeedH;
  }
  AdjustScrollBars();
  // When both bars show, each stops short of the other and the corner belongs to neither.
  m_vScroll.rc.SetRect(rcWnd.right - cxV, rcWnd.top, rcWnd.right,
                       rcWnd.bottom - (m_hScroll.bVisible ? cyH : 0));
  m_hScroll.rc.SetRect(rcWnd.left, rcWnd.bottom - cyH, rcWnd.right - (m_vScroll.bVisible ? cxV : 0),
                       rcWnd.bottom);
}

void CXTPReportControl::AdjustScrollBars() {
  m_vScroll.nMax = GetScrollLimit();
  // Pulls the top row back when rows have gone or the area has grown. It must come before
  // GetPageRowCount, which counts from the top row.
  m_nTopRow = std::clamp(m_nTopRow, 0, m_vScroll.nMax);
  m_vScroll.nPage = GetPageRowCount();
  m_vScroll.nPos = m_nTopRow;
  m_hScroll.nMax = std::max(0, m_pHeader->GetWidth() - m_rcReportArea.Width());
  m_nLeftOffset = std::clamp(m_nLeftOffset, 0, m_hScroll.nMax);
  m_hScroll.nPage = std::max(1, m_rcReportArea.Width());
  m_hScroll.nPos = m_nLeftOffset;
}

void CXTPReportControl::RedrawControl() {
  // Set even when the repaint is held back, so the change is not lost.
  m_bChanged = TRUE;
  if (m_nLockUpdateCount > 0 || !m_hWnd) return;
  AdjustLayout();
  Invalidate(FALSE);
}

void CXTPReportControl::RedrawRow(CXTPReportRow* pRow) {
  if (!pRow || !m_hWnd || m_nLockUpdateCount > 0) return;
  CRect rc = pRow->GetRect();
  // A row at the bottom edge can reach past the report area; the cut keeps the footer out of the
  // repaint.
  rc.IntersectRect(&rc, &m_rcReportArea);
  if (!rc.IsRectEmpty()) InvalidateRect(&rc, FALSE);
}

void CXTPReportControl::BeginUpdate() { ++m_nLockUpdateCount; }

void CXTPReportControl::EndUpdate() {
  // Locks nest: after two BeginUpdate calls the first EndUpdate only lowers the count to 1 and the
  // second repaints. An extra EndUpdate does nothing.
  if (m_nLockUpdateCount > 0 && --m_nLockUpdateCount == 0) RedrawControl();
}

void CXTPReportControl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The in-place controls were placed for the old size, so the edit is ended and its text taken.
  if (m_pActiveItem) EditItem(nullptr);
  RedrawControl();
}

// ---- Focus and selection ----

void CXTPReportControl::SelectRange(int nFrom, int nTo) {
  if (nFrom > nTo) std::swap(nFrom, nTo);
  m_pSelectedRows->Clear();
  for (int i = std::max(0, nFrom); i <= nTo; ++i)
    if (CXTPReportRow* pRow = m_pRows->GetAt(i)) m_pSelectedRows->Add(pRow);
}

BOOL CXTPReportControl::SetFocusedRow(CXTPReportRow* pRow, BOOL bShiftKey, BOOL bControlKey) {
  // An index below 0 means the row is hidden under a collapsed parent and cannot take the focus.
  if (!pRow || pRow->GetIndex() < 0) return FALSE;
  const int nIndex = pRow->GetIndex();
  if (m_bMultipleSelection && bShiftKey && m_nAnchorRow >= 0) {
    // The anchor stays put, so repeated Shift selections turn around the same row: with anchor 5,
    // going to 8 selects 5 to 8, and then going to 3 selects 3 to 5.
    SelectRange(m_nAnchorRow, nIndex);
  } else if (m_bMultipleSelection && bControlKey) {
    pRow->SetSelected(!pRow->IsSelected());
    m_nAnchorRow = nIndex;
  } else {
    m_pSelectedRows->Select(pRow);
    m_nAnchorRow = nIndex;
  }
  const BOOL bChanged = m_pFocusedRow != pRow;
  m_pFocusedRow = pRow;
  EnsureVisible(pRow);
  // Sent after the focus is stored, so the parent already reads the new row. Its handler may
  // repopulate and delete pRow, so pRow must not be used after this call. Toggling the row that
  // already has the focus sends nothing.
  if (bChanged) SendMessageToParent(pRow, nullptr, nullptr, XTP_NM_REPORT_SELCHANGED, nullptr);
  RedrawControl();
  return TRUE;
}

// ---- Scrolling ----

void CXTPReportControl::SetTopRow(int nIndex) {
  nIndex = std::clamp(nIndex, 0, GetScrollLimit());
  if (nIndex == m_nTopRow) return;
  // In-place controls do not move with the rows, so an edit ends before the scroll. An unchanged
  // top row returns earlier and leaves the edit running.
  EditItem(nullptr);
  m_nTopRow = nIndex;
  RedrawControl();
}

void CXTPReportControl::EnsureVisible(CXTPReportRow* pRow) {
  if (!pRow || !m_hWnd) return;
  const int nIndex = pRow->GetIndex();
  if (nIndex < 0) return;
  if (nIndex < m_nTopRow) {
    SetTopRow(nIndex);
    return;
  }
  // The highest top row from which the row is still whole on screen.
  CClientDC dc(nullptr);
  // With an area of 100 and rows of 30, row 7 can be shown whole from row 5 on (90 pixels; row 4
  // would make 120), so a top row of 2 becomes 5. A row taller than the area is put on top.
  int h = 0, nTop = nIndex;
  for (int i = nIndex; i >= 0; --i) {
    h += RowHeight(&dc, m_pRows->GetAt(i));
    if (h > m_rcReportArea.Height()) break;
    nTop = i;
  }
  if (m_nTopRow < nTop) SetTopRow(nTop);
}

void CXTPReportControl::SetLeftOffset(int nOffset) {
  nOffset = std::clamp(nOffset, 0, std::max(0, m_pHeader->GetWidth() - m_rcReportArea.Width()));
  if (nOffset == m_nLeftOffset) return;
  EditItem(nullptr);
  m_nLeftOffset = nOffset;
  RedrawControl();
}

void CXTPReportControl::EnableScrollBar(int nBar, BOOL bEnable) {
  if (nBar == SB_VERT || nBar == SB_BOTH) {
    m_vScroll.bEnabled = bEnable;
    // Hidden at once, since RedrawControl may be held back by a lock. Enabling only permits the
    // bar; AdjustLayout decides whether it is needed.
    if (!bEnable) m_vScroll.bVisible = FALSE;
  }
  if (nBar == SB_HORZ || nBar == SB_BOTH) {
    m_hScroll.bEnabled = bEnable;
    if (!bEnable) m_hScroll.bVisible = FALSE;
  }
  RedrawControl();
}

// ---- Hit tests ----

void CXTPReportControl::LayoutVisibleRows() {
  CClientDC dc(nullptr);
  int y = m_rcReportArea.top;
  for (int i = m_nTopRow; i < m_pRows->GetCount() && y < m_rcReportArea.bottom; ++i) {
    CXTPReportRow* pRow = m_pRows->GetAt(i);
    const int h = RowHeight(&dc, pRow);
    // Only rows from the top row down to the bottom edge are updated. Others keep old rectangles,
    // so a rectangle means something only for rows in this range.
    pRow->SetRect(CRect(m_rcReportArea.left, y, m_rcReportArea.right, y + h));
    y += h;
  }
}

CXTPReportRow* CXTPReportControl::HitTest(CPoint pt) {
  if (!m_rcReportArea.PtInRect(pt)) return nullptr;
  CheckRows();
  LayoutVisibleRows();
  int y = m_rcReportArea.top;
  // Walks the same range as LayoutVisibleRows, so old rectangles of rows scrolled away are not
  // tested. A point below the last row gives null.
  for (int i = m_nTopRow; i < m_pRows->GetCount() && y < m_rcReportArea.bottom; ++i) {
    CXTPReportRow* pRow = m_pRows->GetAt(i);
    if (pRow->GetRect().PtInRect(pt)) return pRow;
    y = pRow->GetRect().bottom;
  }
  return nullptr;
}

// ---- Editing ----

void CXTPReportControl::HideInplaceControls() {
  CWnd* pFocus = CWnd::GetFocus();
  // Asked before anything is hidden, because hiding the window that has the focus takes the focus
  // from it. The control takes it back at the end only if one of its children had it.
  const BOOL bHadFocus = pFocus && m_hWnd && IsChild(pFocus);
  if (m_pInplaceList) {
    if (m_pInplaceList->GetItem()) m_pInplaceList->Cancel();
  }
  if (m_pInplaceEdit) m_pInplaceEdit->HideWindow();
  for (CXTPReportInplaceButton* pButton : m_arrInplaceButtons) pButton->HideWindow();
  // The buttons belong to the edit options, so the list only forgets them.
  m_arrInplaceButtons.clear();
  if (bHadFocus && m_hWnd) SetFocus();
}

void CXTPReportControl::EditItem(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  if (CXTPReportRecordItem* pActive = m_pActiveItem) {
    // Cleared before the item is called, so that a nested EditItem or CancelEdit finds no active
    // edit and does not end it twice.
    m_pActiveItem = nullptr;
    pActive->OnCancelEdit(this, TRUE);
    HideInplaceControls();
  }
  // Tested after the old edit has ended, so a refused request still closes the edit in progress.
  if (!pItemArgs || !pItemArgs->pItem || !m_bAllowEdit || !m_hWnd) return;
  // The control, the column and the record allow it here; whether the item does is its own
  // answer (an item whose OnBeginEdit asks no more than its own flag still keeps these).
  if (pItemArgs->pColumn && !pItemArgs->pColumn->IsEditable()) return;
  if (CXTPReportRecord* pRecord = pItemArgs->pItem->GetRecord(); pRecord && !pRecord->IsEditable())
    return;
  XTP_REPORTRECORDITEM_ARGS args = *pItemArgs;
  args.pControl = this;
  if (args.pRow) {
    // Scrolling may move the row, so its rectangle is taken only after the scroll and a fresh
    // layout. The scroll's own EditItem(nullptr) is harmless here, as no item is active yet.
    EnsureVisible(args.pRow);
    LayoutVisibleRows();
    if (args.pColumn) args.rcItem = args.pRow->GetItemRect(args.pColumn);
  }
  m_pActiveItem = args.pItem;
  m_activeArgs = args;
  args.pItem->OnBeginEdit(&args);
  // OnBeginEdit returns no answer, so the edit counts as begun only if an in-place control is now
  // in use.
  const BOOL bShown = (m_pInplaceEdit && m_pInplaceEdit->GetItem() == args.pItem) ||
                      !m_arrInplaceButtons.empty() ||
                      (m_pInplaceList && m_pInplaceList->GetItem() == args.pItem);
  // The second test spares another item that may have become active during OnBeginEdit.
  if (!bShown && m_pActiveItem == args.pItem) m_pActiveItem = nullptr;
}

void CXTPReportControl::CancelEdit() {
  if (CXTPReportRecordItem* pActive = m_pActiveItem) {
    m_pActiveItem = nullptr;
    pActive->OnCancelEdit(this, FALSE);
    HideInplaceControls();
  }
}

void CXTPReportControl::OnDestroy() {
  // Forgetting the item first means it gets no OnCancelEdit from here while the window is going.
  m_pActiveItem = nullptr;
  HideInplaceControls();
  CWnd::OnDestroy();
}

// ---- Notifications ----

LRESULT CXTPReportControl::SendNotifyMessage(UINT nMessage, NMHDR* pNMHDR) {
  NMHDR hdr{};
  if (!pNMHDR) pNMHDR = &hdr;
  if (!m_hWnd) return 0;
  pNMHDR->hwndFrom = m_hWnd;
  pNMHDR->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  pNMHDR->code = nMessage;
  CWnd* pParent = GetParent();
  // A window without a parent reports to its owner; with neither, the answer is 0, as it is
  // without a window.
  if (!pParent) pParent = GetOwner();
  if (!pParent) return 0;
  return pParent->SendMessage(WM_NOTIFY, pNMHDR->idFrom, reinterpret_cast<LPARAM>(pNMHDR));
}

LRESULT CXTPReportControl::SendMessageToParent(CXTPReportRow* pRow, CXTPReportRecordItem* pItem,
                                               CXTPReportColumn* pColumn, UINT nMessage,
                                               CPoint* pPoint, int nHyperlink) {
  XTP_NM_REPORTRECORDITEM nm{};
  nm.pRow = pRow;
  nm.pItem = pItem;
  nm.pColumn = pColumn;
  nm.nHyperlink = nHyperlink;
  if (pPoint) nm.pt = *pPoint;
  // The parent gets the address of a structure on this stack frame. SendMessage returns only after
  // it is handled, so the pointer is good during the handler and must not be kept. Without pPoint,
  // pt stays 0,0.
  return SendNotifyMessage(nMessage, &nm.hdr);
}

// ---- Column dragging ----

void CXTPReportControl::SetDropPosition(int x) {
  // Repeated calls with the same x cost no repaint. A new x needs only a repaint, not a layout,
  // since the marker takes no room from the areas.
  if (x == m_nDropPos) return;
  m_nDropPos = x;
  if (m_hWnd) Invalidate(FALSE);
}
