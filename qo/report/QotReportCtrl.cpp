// The trading grid: creation, drawing, check cells, rows and the spin message. Column fitting is
// in QotReportCtrlFit.cpp.

#include "qo/report/QotReportCtrl.h"

#include <cstdlib>

#include "qo/base/AppLog.h"
#include "qo/document/ColorScheme.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRepPaintMgr.h"
#include "qo/report/QotReportInplaceEdit.h"
#include "qo/report/QotReportRow.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qoTrade/QotPicker.h"
#include "win/Dc.h"

// Runs the trading grid from window creation to painting, turning mouse releases, picker commands
// and spin messages into changes of sort, cells and rows. Mouse presses and releases go through
// the toolkit first and are then passed on to cells as special codes in place of the mouse flags.
// A picked value travels from OnCommand or OnMessage to OnSpinValueMessage, then through the spin
// control, with a flag on the in-place edit marking the write. Cell changes invalidate a single
// rectangle through RedrawItem or, for bulk checks, repopulate once. Drawing relies on a paint
// manager shared between grids, so its temporary colours are cleared after each paint.
IMPLEMENT_DYNCREATE(CQotReportCtrl, CXTPReportControl)

namespace {

// The scheme colour of the grids' background.
constexpr int kSchemeBackColor = 20;

}  // namespace

CQotReportCtrl::CQotReportCtrl() {
  m_pInplaceEdit = std::make_unique<CQotReportInplaceEdit>();
  m_pInplaceList = std::make_unique<CQotReportInplaceList>();
  SetReportHeader(new CCustomReportHeader(this, GetColumns()));
}

CQotReportCtrl::~CQotReportCtrl() = default;

int CQotReportCtrl::CreateReport(CWnd* pParent, UINT nID, const RECT& rect, int, int, UINT,
                                 DWORD dwStyle) {
  if (!Create(dwStyle, rect, pParent, nID)) return 0;
  // GetSharedReportPaintMgr adds a reference on each call, and installing the manager hands that
  // reference to the grid, so nothing is released here.
  SetPaintManager(GetSharedReportPaintMgr());
  // One row at a time (the order grids select with their check cells), and cell tips.
  SetMultipleSelection(FALSE);
  EnableToolTips(TRUE);
  SetFocusedRow(GetFocusedRow(), FALSE, FALSE);
  // The toolkit here draws no images: the image strips (bitmap 76 of 16-pixel images, any other
  // of 32-pixel ones) are not loaded, and icon ids are kept.
  return 1;
}

CXTPReportRow* CQotReportCtrl::CreateRow() { return new CQotReportRow; }

CQotReportInplaceEdit* CQotReportCtrl::GetQotInplaceEdit() const {
  // Null when there is no in-place edit or it is of another class; callers have to test the
  // result.
  return dynamic_cast<CQotReportInplaceEdit*>(GetInplaceEdit());
}

// ---- Drawing ----

void CQotReportCtrl::OnDraw(CDC* pDC) {
  if (GetExStyle() & WS_EX_RTLREADING) pDC->SetTextAlign(TA_RTLREADING);
  auto* pPaintManager = dynamic_cast<CQotRepPaintMgr*>(GetPaintManager());
  CRect rcClient = GetControlClientRect();
  // The custom colour wins over the paint manager's; with neither, the background is left
  // unfilled.
  if (m_nCustomBack)
    pDC->FillSolidRect(&rcClient, m_clrCustomBack);
  else if (pPaintManager)
    pDC->FillSolidRect(&rcClient, pPaintManager->m_clrControlBack);

  if (auto* pHeader = dynamic_cast<CCustomReportHeader*>(GetReportHeader())) {
    if (IsHeaderVisible()) {
      CRect rcHeader(m_rcHeaderArea);
      // Scrolling moves the whole header left while its width stays complete: with the area
      // starting at 0, an offset of 40 and a width of 800, it spans -40 to 760.
      rcHeader.left -= m_nLeftOffset;
      rcHeader.right = rcHeader.left + pHeader->GetWidth();
      pHeader->Draw(pDC, rcHeader, m_nLeftOffset);
    }
    pHeader->DrawGroupByControl(pDC, m_rcGroupByArea);
  }
  CRect rcReport(m_rcReportArea);
  DrawRows(pDC, rcReport);
  if (m_rcFooterArea.Height() > 0)
    GetReportHeader()->DrawFooter(pDC, m_rcFooterArea, m_nLeftOffset);
  if (m_nDropPos != -1) DrawDropMarker(pDC);
  m_bChanged = FALSE;
  // Has to come after all drawing: the manager is shared, so colours left set here would show up
  // in the next grid painted.
  if (pPaintManager) pPaintManager->ClearCustomColors();
}

// ---- Mouse ----

void CQotReportCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  CXTPReportControl::OnLButtonDown(nFlags, point);
  // Tested after the toolkit has handled the press, so a row that has just taken the focus already
  // counts and its cell gets the code on the same click.
  CXTPReportRow* pRow = HitTest(point);
  if (pRow && pRow == GetFocusedRow())
    if (CXTPReportRecordItem* pItem = pRow->HitTest(point))
      pItem->OnMouseMove(QOT_MOUSE_BUTTON_DOWN, point, this);
}

void CQotReportCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  auto* pHeader = dynamic_cast<CCustomReportHeader*>(GetReportHeader());
  // Must precede the toolkit's handler, which may change the sort; ApplySortCycle then works from
  // the column remembered here, and the rows are rebuilt only if it reports a change.
  if (pHeader) pHeader->RememberSortColumn();
  CXTPReportControl::OnLButtonUp(nFlags, point);
  if (pHeader && pHeader->ApplySortCycle()) Populate();

  if (CXTPReportColumn* pColumn = GetReportHeader()->HitTest(point)) {
    if (CWnd* pParent = GetParent()) {
      // The parent hears of a header click twice: first as a plain message carrying the column,
      // then as a toolkit notification that also carries the point. Neither depends on
      // ApplySortCycle having changed anything.
      pParent->SendMessage(QOM_GRID_HEADER_CLICK, reinterpret_cast<WPARAM>(pColumn), 0);
      SendMessageToParent(nullptr, nullptr, pColumn, XTP_NM_REPORT_SORTORDERCHANGED, &point);
    }
  }
  CXTPReportRow* pFocused = GetFocusedRow();
  if (pFocused && pFocused->GetIndex() < GetRecords()->GetCount() && pFocused->GetRecord()) {
    CXTPReportRecord* pRecord = pFocused->GetRecord();
    // Each cell of the focused record gets the release, not just the one under the pointer, so a
    // button pressed in one cell can reset after the mouse has moved off it.
    for (int i = 0; i < pRecord->GetItemCount(); ++i)
      pRecord->GetItem(i)->OnMouseMove(QOT_MOUSE_BUTTON_UP, point, this);
    RedrawControl();
  }
}

BOOL CQotReportCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_GRID_SPIN_VALUE) {
    *pResult = OnSpinValueMessage(wParam, lParam);
    return TRUE;
  }
  return CXTPReportControl::OnMessage(message, wParam, lParam, pResult);
}

// ---- In-place edit ----

void CQotReportCtrl::FocusInplaceEdit() {
  CXTPReportInplaceEdit* pEdit = GetInplaceEdit();
  if (!pEdit || !pEdit->m_hWnd) return;
  pEdit->SetFocus();
  // Selects the whole text, so the next key typed replaces the value.
  pEdit->SetSel(0, -1);
}

LRESULT CQotReportCtrl::OnSpinValueMessage(WPARAM wParam, LPARAM lParam) {
  // Only wParam 1 means that lParam is a window handle to read a value from; any other value just
  // returns the focus to the in-place edit.
  CWnd* pSource = wParam == 1 ? CWnd::FromHandle(reinterpret_cast<HWND>(lParam)) : nullptr;
  if (pSource && pSource->GetSafeHwnd()) {
    std::string text;
    pSource->GetWindowText(text);
    // The cells tell this write from typing by the flag.
    CQotReportInplaceEdit* pEdit = GetQotInplaceEdit();
    if (pEdit) pEdit->m_nProgrammaticChange = 1;
    // Reads the leading number of the text, so "12.50" gives 12.5 and text without a number gives
    // 0. The flag must enclose this call, because the cells check it while the value is being
    // written.
    m_spin.SetValue(std::strtod(text.c_str(), nullptr));
    if (pEdit) pEdit->m_nProgrammaticChange = 0;
  }
  FocusInplaceEdit();
  return 1;
}

BOOL CQotReportCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  // For a control's notification lParam is its window handle, which OnSpinValueMessage takes with
  // wParam 1; a null handle falls through to the toolkit.
  if (HIWORD(wParam) == QOT_PICKER_PICKED && lParam) {
    OnSpinValueMessage(1, lParam);
    return TRUE;
  }
  return CXTPReportControl::OnCommand(wParam, lParam);
}

// ---- Content ----

void CQotReportCtrl::ResetContent() {
  CXTPReportControl::ResetContent(TRUE);
  // The columns go too, so they must be set up again before new records can show.
  GetColumns()->Clear();
}

void CQotReportCtrl::SetRecordCheck(CXTPReportRecord* pRecord, int nIndex, BOOL bChecked) {
  CXTPReportRecordItem* pItem = pRecord ? pRecord->GetItem(nIndex) : nullptr;
  if (!pItem || !pItem->IsEditable()) return;
  pItem->SetChecked(bChecked);
  RedrawItem(pItem);
}

int CQotReportCtrl::ToggleRecordCheck(CXTPReportRecord* pRecord, int nIndex) {
  CXTPReportRecordItem* pItem = pRecord ? pRecord->GetItem(nIndex) : nullptr;
  if (!pItem) return 0;
  if (pItem->IsEditable()) {
    pItem->SetChecked(!pItem->IsChecked());
    RedrawItem(pItem);
  }
  return 1;
}

CXTPReportRecord* CQotReportCtrl::FindCheckedRecord(int nIndex) const {
  CXTPReportRecords* pRecords = GetRecords();
  // Goes by record order, not by the order of the rows on screen, and also considers hidden
  // records.
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    CXTPReportRecord* pRecord = pRecords->GetAt(i);
    CXTPReportRecordItem* pItem = pRecord->GetItem(nIndex);
    if (pItem && pItem->IsChecked()) return pRecord;
  }
  return nullptr;
}

int CQotReportCtrl::SetCheckAll(BOOL bChecked, int nIndex) {
  CXTPReportRecords* pRecords = GetRecords();
  if (pRecords->GetCount() == 0) return 0;
  BOOL bChanged = FALSE;
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    CXTPReportRecord* pRecord = pRecords->GetAt(i);
    if (!pRecord->IsVisible()) continue;
    CXTPReportRecordItem* pItem = pRecord->GetItem(nIndex);
    // Both sides are reduced to true or false first, since two non-zero BOOL values can differ and
    // still mean checked. Cells already in the wanted state do not count as a change.
    if (!pItem || !pItem->IsEditable() || (pItem->IsChecked() != FALSE) == (bChecked != FALSE))
      continue;
    pItem->SetChecked(bChecked);
    bChanged = TRUE;
  }
  // Once after the loop, so checking a hundred records rebuilds the rows one time; hidden records
  // keep their state.
  if (bChanged) Populate();
  return 1;
}

void CQotReportCtrl::FocusRecord(CXTPReportRecord* pRecord) {
  // A record without a row, for instance one that is filtered out, leaves the focus where it was.
  if (CXTPReportRow* pRow = GetRows()->Find(pRecord)) SetFocusedRow(pRow, FALSE, FALSE);
}

BOOL CQotReportCtrl::RedrawItem(CXTPReportRecordItem* pItem) {
  CXTPReportRecord* pRecord = pItem ? pItem->GetRecord() : nullptr;
  CXTPReportRow* pRow = pRecord ? GetRows()->Find(pRecord) : nullptr;
  if (!pRow) return FALSE;
  CRect rc = pRow->GetItemRect(pItem);
  if (rc.IsRectEmpty()) return FALSE;
  // Set even while updates are locked, when the invalidation is skipped; OnDraw clears it.
  m_bChanged = TRUE;
  if (GetLockUpdateCount() == 0 && m_hWnd) InvalidateRect(&rc, FALSE);
  return TRUE;
}

int CQotReportCtrl::ReplaceRecord(CXTPReportRecord* pRecord, BOOL bInsert, int nIndex) {
  CXTPReportRecords* pRecords = GetRecords();
  if (bInsert) {
    pRecords->InsertAt(nIndex == -1 ? pRecords->GetCount() : nIndex, pRecord);
    return 1;
  }
  // From here on a result of 0 means that the grid has not taken pRecord, which stays with the
  // caller.
  if (nIndex == -1) return 0;
  auto* pOld = dynamic_cast<CStockTradeRec*>(pRecords->GetAt(nIndex));
  if (!pOld || pRecords->IsVirtualMode()) return 0;
  // Child rows show the parent's order: they let go of it before they go, and the parent's
  // order goes with it.
  if (pOld->HasChildren()) {
    CXTPReportRecords* pChildren = pOld->GetChilds();
    for (int i = 0; i < pChildren->GetCount(); ++i)
      if (auto* pChild = dynamic_cast<CStockTradeRec*>(pChildren->GetAt(i)))
        if (pChild->GetOrder() == pOld->GetOrder()) pChild->SetOrder(nullptr);
    pChildren->RemoveAll();
  }
  // Removal comes first so that the new record lands in the same place: replacing index 2 of 5
  // leaves 4 records, and inserting at 2 restores 5. pOld must not be used after this.
  pRecords->RemoveAt(nIndex);
  pRecords->InsertAt(nIndex, pRecord);
  return 1;
}

BOOL CQotReportCtrl::SetBackColorFromScheme(CColorScheme* pScheme) {
  if (!pScheme) return FALSE;
  // Stores the colour only; OnDraw uses it once m_nCustomBack is non-zero.
  m_clrCustomBack = pScheme->GetColor(kSchemeBackColor);
  return TRUE;
}
