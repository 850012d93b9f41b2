#include "qo/trade/ReportColorWnd.h"

#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/trade/AuthMatchReportRec.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecord.h"

namespace {

void ApplyStyle(CXTPReportRecords* pRecords, int nStyle) {
  if (!pRecords) return;
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    CXTPReportRecord* record = pRecords->GetAt(i);
    if (!record) continue;
    if (auto* row = DYNAMIC_DOWNCAST(CAuthMatchReportRec, record))
      if (const ReportColorTablePtr& table = row->GetColorTable()) table->SetStyle(nStyle);
    if (record->HasChildren()) ApplyStyle(record->GetChilds(), nStyle);
  }
}

}  // namespace

BOOL GetFrameReportStyle(CWnd* pWnd, int& nStyle) {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(pWnd));
  if (!pWnd || !frame) return FALSE;
  nStyle = frame->GetMatchColorSet();
  return TRUE;
}

void ApplyReportStyleToRows(CXTPReportControl* pCtrl, int nStyle) {
  if (pCtrl) ApplyStyle(pCtrl->GetRecords(), nStyle);
}

BOOL CReportColorWnd::FollowFrameReportStyle() {
  int style = 0;
  if (!GetFrameReportStyle(this, style)) return FALSE;
  m_pColorTable->SetStyle(style);
  ApplyReportStyleToRows(GetReportControl(), style);
  return TRUE;
}

int CReportColorWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  FollowFrameReportStyle();
  return 0;
}

BOOL CReportColorWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_MATCH_COLORS) {
    if (FollowFrameReportStyle()) OnReportStyleChanged();
    *pResult = 1;
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

void CReportColorWnd::OnReportStyleChanged() {
  if (GetSafeHwnd()) Invalidate();
}
