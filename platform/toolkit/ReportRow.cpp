// Rows of the report control: drawing, metrics, hit tests and the row lists.

#include "toolkit/ReportRow.h"

#include "toolkit/ReportControl.h"
#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CXTPReportRow, CCmdTarget)

namespace {

// The control or one of its children (the in-place edit) has the focus.
BOOL ControlHasFocus(CXTPReportControl* pControl) {
  CWnd* pFocus = CWnd::GetFocus();
  return pFocus && pControl->m_hWnd &&
         (pFocus->m_hWnd == pControl->m_hWnd || pControl->IsChild(pFocus));
}

}  // namespace

// ---- Row ----

CXTPReportRow::CXTPReportRow() = default;
CXTPReportRow::~CXTPReportRow() = default;

void CXTPReportRow::InitRow(CXTPReportControl* pControl, CXTPReportRecord* pRecord) {
  m_pControl = pControl;
  m_pRecord = pRecord;
  if (pRecord) m_bExpanded = pRecord->IsExpanded();
}

CXTPReportRows* CXTPReportRow::GetChilds() {
  if (!m_pChilds) m_pChilds = std::make_unique<CXTPReportRows>();
  return m_pChilds.get();
}

BOOL CXTPReportRow::HasChildren() const { return m_pChilds && m_pChilds->GetCount() > 0; }

int CXTPReportRow::GetTreeDepth() const {
  int n = 0;
  for (const CXTPReportRow* p = m_pParentRow; p; p = p->m_pParentRow) ++n;
  return n;
}

void CXTPReportRow::SetExpanded(BOOL bExpanded) {
  if (m_bExpanded == bExpanded) return;
  m_bExpanded = bExpanded;
  if (m_pRecord) m_pRecord->SetExpanded(bExpanded);
  if (!m_pControl) return;
  m_pControl->RefreshShownRows();
  m_pControl->SendMessageToParent(this, nullptr, nullptr, XTP_NM_REPORT_ROWEXPANDED, nullptr);
}

void CXTPReportRow::SetSelected(BOOL bSelected) {
  if (m_bSelected == bSelected) return;
  m_bSelected = bSelected;
  if (!m_pControl) return;
  if (bSelected)
    m_pControl->GetSelectedRows()->Add(this);
  else
    m_pControl->GetSelectedRows()->Remove(this);
}

BOOL CXTPReportRow::IsFocused() const { return m_pControl && m_pControl->GetFocusedRow() == this; }

int CXTPReportRow::GetHeight(CDC* pDC, int) {
  return m_pControl->GetPaintManager()->GetRowHeight(pDC, this);
}

void CXTPReportRow::Draw(CDC* pDC, CRect rcRow, int nLeftOffset) {
  m_rcRow = rcRow;
  CXTPReportPaintManager* pPaintManager = m_pControl->GetPaintManager();
  pPaintManager->FillRow(pDC, this, rcRow);
  CRect rcClip;
  pDC->GetClipBox(&rcClip);

  XTP_REPORTRECORDITEM_DRAWARGS args;
  args.pDC = pDC;
  args.pControl = m_pControl;
  args.pRow = this;
  CXTPReportColumns* pColumns = m_pControl->GetColumns();
  int x = rcRow.left - nLeftOffset;
  const BOOL bVertLines = pPaintManager->m_nVerticalGridStyle != xtpReportGridNoLines;
  const BOOL bHorzLines = pPaintManager->m_nHorizontalGridStyle != xtpReportGridNoLines;
  for (int i = 0; i < pColumns->GetCount(); ++i) {
    CXTPReportColumn* pColumn = pColumns->GetAt(i);
    if (!pColumn->IsVisible()) continue;
    const CRect rcCell(x, rcRow.top, x + pColumn->GetWidth(), rcRow.bottom);
    x = rcCell.right;
    if (rcCell.right <= rcClip.left || rcCell.left >= rcClip.right) continue;
    CRect rcItem = rcCell;
    if (bVertLines) rcItem.right -= 1;
    if (bHorzLines) rcItem.bottom -= 1;
    if (CXTPReportRecordItem* pItem = m_pRecord ? m_pRecord->GetItem(pColumn) : nullptr) {
      args.pColumn = pColumn;
      args.pItem = pItem;
      args.rcItem = rcItem;
      args.nTextAlign = pColumn->GetAlignment();
      pItem->Draw(&args);
    }
    if (bVertLines) pPaintManager->DrawGrid(pDC, TRUE, rcCell);
  }
  if (bHorzLines) {
    CRect rcLine(rcRow.left - nLeftOffset, rcRow.top, x, rcRow.bottom);
    pPaintManager->DrawGrid(pDC, FALSE, rcLine);
  }
  if (IsFocused() && ControlHasFocus(m_pControl))
    pPaintManager->DrawFocusedRow(pDC, CRect(rcRow.left - nLeftOffset, rcRow.top, x, rcRow.bottom));
}

void CXTPReportRow::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                   XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  CXTPReportPaintManager* pPaintManager = m_pControl->GetPaintManager();
  if (!pItemMetrics->pFont) pItemMetrics->pFont = pPaintManager->GetTextFont();
  if (pItemMetrics->clrForeground == XTP_REPORT_COLOR_DEFAULT)
    pItemMetrics->clrForeground = pPaintManager->m_clrWindowText;
  pItemMetrics->nColumnAlignment = pDrawArgs->nTextAlign;
  if (pDrawArgs->pColumn && pPaintManager->m_bShadeSortColumn && pDrawArgs->pColumn->IsSorted())
    pItemMetrics->clrBackground = pPaintManager->m_clrItemShade;
  if (pDrawArgs->pItem) pDrawArgs->pItem->GetItemMetrics(pDrawArgs, pItemMetrics);
  if (m_pRecord) m_pRecord->GetItemMetrics(pDrawArgs, pItemMetrics);
  LRESULT keepColors = 0;
  if (m_pControl->IsNotifyItemMetrics()) {
    XTP_NM_REPORTITEMMETRICS nm{};
    nm.pDrawArgs = pDrawArgs;
    nm.pItemMetrics = pItemMetrics;
    keepColors = m_pControl->SendNotifyMessage(XTP_NM_REPORT_GETITEMMETRICS, &nm.hdr);
  }
  if (IsSelected() && !keepColors) {
    if (ControlHasFocus(m_pControl)) {
      pItemMetrics->clrBackground = pPaintManager->m_clrHighlight;
      pItemMetrics->clrForeground = pPaintManager->m_clrHighlightText;
    } else if (!pPaintManager->m_bHideSelection) {
      pItemMetrics->clrBackground = pPaintManager->m_clrSelectedRow;
      pItemMetrics->clrForeground = pPaintManager->m_clrSelectedRowText;
    }
  }
}

CRect CXTPReportRow::GetItemRect(CXTPReportColumn* pColumn) const {
  if (!pColumn || !pColumn->IsVisible() || !m_pControl) return CRect();
  const int x = m_rcRow.left - m_pControl->GetLeftOffset() +
                m_pControl->GetReportHeader()->GetColumnOffset(pColumn);
  return CRect(x, m_rcRow.top, x + pColumn->GetWidth(), m_rcRow.bottom);
}

CRect CXTPReportRow::GetItemRect(CXTPReportRecordItem* pItem) const {
  if (!pItem || !m_pControl) return CRect();
  CXTPReportColumns* pColumns = m_pControl->GetColumns();
  for (int i = 0; i < pColumns->GetCount(); ++i) {
    CXTPReportColumn* pColumn = pColumns->GetAt(i);
    if (pColumn->IsVisible() && m_pRecord && m_pRecord->GetItem(pColumn) == pItem)
      return GetItemRect(pColumn);
  }
  return CRect();
}

CXTPReportRecordItem* CXTPReportRow::HitTest(CPoint ptPoint, CRect* pRectItem,
                                             CXTPReportColumn** ppColumn) const {
  if (ppColumn) *ppColumn = nullptr;
  if (!m_pControl || !m_rcRow.PtInRect(ptPoint)) return nullptr;
  CXTPReportColumns* pColumns = m_pControl->GetColumns();
  int x = m_rcRow.left - m_pControl->GetLeftOffset();
  for (int i = 0; i < pColumns->GetCount(); ++i) {
    CXTPReportColumn* pColumn = pColumns->GetAt(i);
    if (!pColumn->IsVisible()) continue;
    const CRect rc(x, m_rcRow.top, x + pColumn->GetWidth(), m_rcRow.bottom);
    x = rc.right;
    if (!rc.PtInRect(ptPoint)) continue;
    if (pRectItem) *pRectItem = rc;
    if (ppColumn) *ppColumn = pColumn;
    return m_pRecord ? m_pRecord->GetItem(pColumn) : nullptr;
  }
  return nullptr;
}

void CXTPReportRow::OnClick(CPoint ptClicked) {
  if (HasChildren() && m_rcCollapse.PtInRect(ptClicked)) {
    SetExpanded(!m_bExpanded);
    return;
  }
  XTP_REPORTRECORDITEM_CLICKARGS args;
  args.pControl = m_pControl;
  args.pRow = this;
  args.ptClient = ptClicked;
  args.pItem = HitTest(ptClicked, &args.rcItem, &args.pColumn);
  if (args.pItem)
    args.pItem->OnClick(&args);
  else
    m_pControl->SendMessageToParent(this, nullptr, args.pColumn, NM_CLICK, &ptClicked);
}

void CXTPReportRow::OnDblClick(CPoint ptClicked) {
  XTP_REPORTRECORDITEM_CLICKARGS args;
  args.pControl = m_pControl;
  args.pRow = this;
  args.ptClient = ptClicked;
  args.pItem = HitTest(ptClicked, &args.rcItem, &args.pColumn);
  if (args.pItem)
    args.pItem->OnDblClick(&args);
  else
    m_pControl->SendMessageToParent(this, nullptr, args.pColumn, NM_DBLCLK, &ptClicked);
}

void CXTPReportRow::OnMouseMove(UINT nFlags, CPoint point) {
  if (CXTPReportRecordItem* pItem = HitTest(point)) pItem->OnMouseMove(nFlags, point, m_pControl);
}

INT_PTR CXTPReportRow::OnToolHitTest(CPoint point, TOOLINFO* pTI) {
  CRect rcItem;
  CXTPReportRecordItem* pItem = HitTest(point, &rcItem);
  if (!pItem) return -1;
  const std::string text = pItem->GetTooltip();
  if (text.empty()) return -1;
  if (pTI) {
    pTI->hwnd = m_pControl->m_hWnd;
    pTI->uId = reinterpret_cast<UINT_PTR>(pItem);
    pTI->rect = rcItem;
    pTI->text = text;
  }
  return reinterpret_cast<INT_PTR>(pItem);
}

// ---- Row lists ----

CXTPReportRows::~CXTPReportRows() = default;

int CXTPReportRows::GetCount() const {
  return m_pVirtualRecord ? m_nVirtualCount : static_cast<int>(m_rows.size());
}

CXTPReportRow* CXTPReportRows::GetAt(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  if (!m_pVirtualRecord) return m_rows[static_cast<size_t>(nIndex)];
  auto& slot = m_owned[static_cast<size_t>(nIndex)];
  if (!slot) {
    slot.reset(m_pControl->CreateRow());
    slot->InitRow(m_pControl, m_pVirtualRecord);
    slot->SetIndex(nIndex);
  }
  return slot.get();
}

void CXTPReportRows::Add(CXTPReportRow* pRow) {
  m_owned.emplace_back(pRow);
  m_rows.push_back(pRow);
}

void CXTPReportRows::Clear() {
  m_rows.clear();
  m_owned.clear();
  m_pVirtualRecord = nullptr;
  m_pControl = nullptr;
  m_nVirtualCount = 0;
}

CXTPReportRow* CXTPReportRows::Find(const CXTPReportRecord* pRecord) const {
  if (m_pVirtualRecord) return nullptr;
  for (CXTPReportRow* p : m_rows)
    if (p->GetRecord() == pRecord) return p;
  return nullptr;
}

void CXTPReportRows::SetVirtualMode(CXTPReportControl* pControl, CXTPReportRecord* pVirtualRecord,
                                    int nCount) {
  Clear();
  if (!pVirtualRecord) return;
  m_pControl = pControl;
  m_pVirtualRecord = pVirtualRecord;
  m_nVirtualCount = std::max(0, nCount);
  m_owned.resize(static_cast<size_t>(m_nVirtualCount));
}

// ---- Selected rows ----

CXTPReportRow* CXTPReportSelectedRows::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_rows[static_cast<size_t>(nIndex)];
}

BOOL CXTPReportSelectedRows::Contains(const CXTPReportRow* pRow) const {
  return std::find(m_rows.begin(), m_rows.end(), pRow) != m_rows.end();
}

void CXTPReportSelectedRows::Add(CXTPReportRow* pRow) {
  if (!pRow || Contains(pRow)) return;
  m_rows.push_back(pRow);
  pRow->m_bSelected = TRUE;
}

void CXTPReportSelectedRows::Remove(CXTPReportRow* pRow) {
  auto it = std::find(m_rows.begin(), m_rows.end(), pRow);
  if (it == m_rows.end()) return;
  m_rows.erase(it);
  pRow->m_bSelected = FALSE;
}

void CXTPReportSelectedRows::Select(CXTPReportRow* pRow) {
  Clear();
  Add(pRow);
}

void CXTPReportSelectedRows::Clear() {
  for (CXTPReportRow* p : m_rows) p->m_bSelected = FALSE;
  m_rows.clear();
}
