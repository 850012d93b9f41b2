#include "qo/pane/PaneFrame.h"

#include "qo/app/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/frame/MainFrame.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneRecord.h"
#include "qoCommon/QoCommon.h"
#include "win/Dc.h"
#include "win/MessageBox.h"

IMPLEMENT_DYNCREATE(CPaneFrame, CWnd)

namespace {

constexpr UINT kNameTakenText = 59325;
constexpr int kSlotBackground = 0;
constexpr int kSlotActiveBorder = 1;
constexpr int kSlotBorder = 2;
constexpr int kSlotFirstLinkColour = 3;

}  // namespace

// ---- Where the frame sits ----

CPageViewWnd* CPaneFrame::GetPageViewWnd() const {
  auto* split = DYNAMIC_DOWNCAST(CPageSplitWnd, GetParent());
  return split ? DYNAMIC_DOWNCAST(CPageViewWnd, split->GetParent()) : nullptr;
}

CqoDoc* CPaneFrame::GetDocument() const {
  CPageViewWnd* view = GetPageViewWnd();
  return view ? view->GetDocument() : nullptr;
}

CPageItem* CPaneFrame::GetActivePageItem() const {
  CqoDoc* doc = GetDocument();
  return doc ? doc->GetActivePage() : nullptr;
}

CAreaEntry* CPaneFrame::GetAreaEntry() const {
  CPageItem* page = GetActivePageItem();
  if (!page) return nullptr;
  if (CAreaEntry* entry = page->FindAreaByFrame(this)) return entry;
  // Right after creation the page has not yet been told which frame holds the area.
  for (int i = 0; i < CPageItem::kMaxAreas && m_pRecords; ++i) {
    CAreaEntry* entry = page->GetAreaEntry(i);
    if (entry && &entry->m_records == m_pRecords) return entry;
  }
  return nullptr;
}

// ---- Records and modes ----

CPaneRecord* CPaneFrame::GetCurrentRecord() const {
  CAreaEntry* entry = GetAreaEntry();
  return entry ? entry->GetCurrentRecord() : nullptr;
}

int CPaneFrame::GetPaneIndex() const {
  CAreaEntry* entry = GetAreaEntry();
  return entry ? entry->m_nActive : -1;
}

int CPaneFrame::GetLayoutFlag() const {
  CAreaEntry* entry = GetAreaEntry();
  return entry ? entry->m_nMultiSync : 0;
}

int CPaneFrame::IsAreaRotating() const {
  CAreaEntry* entry = GetAreaEntry();
  return entry ? entry->m_nRotate : 0;
}

int CPaneFrame::IsModeTabShown() const {
  CAreaEntry* entry = GetAreaEntry();
  if (!entry) return 0;
  return entry->GetRecordCount() < 2 ? entry->m_nShowTab : 1;
}

CPaneRecord* CPaneFrame::GetModeRecord(int nIndex) const {
  CAreaEntry* entry = GetAreaEntry();
  if (!entry || nIndex < 0 || nIndex >= entry->GetRecordCount()) return nullptr;
  return entry->m_records[static_cast<size_t>(nIndex)].get();
}

BOOL CPaneFrame::HasModeNamed(const std::string& name, BOOL bShow) const {
  CAreaEntry* entry = GetAreaEntry();
  if (!entry) return FALSE;
  for (const auto& record : entry->m_records) {
    if (record && record->GetPaneName() == name) {
      if (bShow) qoShowMessage(GetSafeHwnd(), kNameTakenText, MB_OK | MB_ICONEXCLAMATION);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CPaneFrame::SetActiveMode(int nMode, int) {
  CqoDoc* doc = GetDocument();
  CPageSet* set = doc ? doc->GetPageSet() : nullptr;
  CPaneRecord* record = GetCurrentRecord();
  if (!set || set->m_nLock || !record || nMode < 1 || nMode > CPaneRecord::kMaxMode) return FALSE;
  record->SetMode(nMode);
  doc->SetPageModified(2);
  Invalidate();
  return TRUE;
}

// ---- State ----

void CPaneFrame::SetActive(BOOL bActive) {
  if (m_bActive == bActive) return;
  m_bActive = bActive;
  if (CPaneWnd* pane = GetPane()) pane->OnActivate(bActive);
  if (m_hWnd) Invalidate();
}

void CPaneFrame::SetRotateTimer(UINT_PTR, UINT nPeriodMs, BOOL bStart) {
  m_nRotatePeriod = bStart ? nPeriodMs : 0;
}

void CPaneFrame::NotifyBarDrag(int nValue) {
  m_nBarDrag = nValue;
  if (CPaneWnd* pane = GetPane()) pane->OnBarDrag(nValue);
}

int CPaneFrame::GetBorderSlot() const {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrame, GetOwnerMainFrame(const_cast<CPaneFrame*>(this)));
  CPaneRecord* record = GetCurrentRecord();
  if (frame && frame->GetLinkColours() && record && record->GetSyncID() >= 0)
    return kSlotFirstLinkColour + record->GetSyncID();
  return m_bActive ? kSlotActiveBorder : kSlotBorder;
}

// ---- Messages ----

int CPaneFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_pRecords =
      static_cast<CPaneRecordList*>(lpCreateStruct ? lpCreateStruct->lpCreateParams : nullptr);
  return 0;
}

void CPaneFrame::OnDestroy() {
  if (CPageViewWnd* view = GetPageViewWnd()) view->OnPaneFrameDestroyed(this);
  CWnd::OnDestroy();
}

void CPaneFrame::PostNcDestroy() { delete this; }

BOOL CPaneFrame::OnEraseBkgnd(CDC*) { return TRUE; }

void CPaneFrame::OnPaint() {
  CPaintDC dc(this);
  auto* frame = DYNAMIC_DOWNCAST(CMainFrame, GetOwnerMainFrame(this));
  CColorScheme* colors = frame ? frame->GetColorTable() : nullptr;
  if (!colors) return;
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, colors->GetColor(kSlotBackground));
  const COLORREF border = colors->GetColor(GetBorderSlot());
  dc.Draw3dRect(&rc, border, border);
}

void CPaneFrame::OnLButtonDown(UINT nFlags, CPoint point) {
  if (CPageViewWnd* view = GetPageViewWnd()) view->ActivatePaneFrame(this);
  CWnd::OnLButtonDown(nFlags, point);
}

void CPaneFrame::OnRButtonDown(UINT nFlags, CPoint point) {
  if (CPageViewWnd* view = GetPageViewWnd()) view->ActivatePaneFrame(this);
  CWnd::OnRButtonDown(nFlags, point);
}
