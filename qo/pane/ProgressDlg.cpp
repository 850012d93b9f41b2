#include "qo/pane/ProgressDlg.h"

#include <cstdio>

#include "server/MVProxy2/MVProxy.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneShared.h"

namespace {

using pane::shared::kDialogStyle;

// The dialog texts (Taiwan edition).
constexpr char kProgressCaption[] = "處理進度";
constexpr char kProgressLabel[] = "處理中:";
constexpr char kProgressCancelText[] = "取消";

constexpr int kProgressRangeMax = 100;

// The controls of template 357, in dialog units.
template <typename Dlg>
void CreateProgressControls(Dlg* dlg, CStatic& label, CProgressCtrl& progress, CButton& cancel) {
  auto rc = [dlg](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    dlg->MapDialogRect(&rect);
    return rect;
  };
  label.Create(kProgressLabel, WS_CHILD | WS_VISIBLE, rc(7, 7, 173, 17), dlg, Dlg::kLabelId);
  progress.Create(WS_CHILD | WS_VISIBLE, rc(7, 20, 173, 32), dlg, Dlg::kProgressId);
  cancel.Create(kProgressCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                rc(65, 38, 115, 52), dlg, IDCANCEL);
  progress.SetRange(0, kProgressRangeMax);
}

void ShowProgressPercent(CDialog* dlg, CProgressCtrl& progress, UINT nLabelId, int nPercent,
                         BOOL bPercentSign) {
  progress.SetPos(nPercent);
  std::string label;
  dlg->GetDlgItemText(static_cast<int>(nLabelId), label);
  dlg->SetDlgItemText(static_cast<int>(nLabelId),
                      ProgressLabelText(label, nPercent, bPercentSign).c_str());
}

BOOL ProgressBarNotify(WPARAM wParam, UINT nBarId, LRESULT* pResult) {
  if (wParam != nBarId) return FALSE;
  *pResult = 0;
  return TRUE;
}

}  // namespace

std::string ProgressLabelText(const std::string& label, int nPercent, BOOL bPercentSign) {
  const size_t colon = label.find(':');
  const std::string head = colon != std::string::npos && colon > 0 ? label.substr(0, colon) : label;
  char buffer[32];
  if (bPercentSign)
    std::snprintf(buffer, sizeof buffer, ": %d%s", nPercent, "%");
  else
    std::snprintf(buffer, sizeof buffer, ": %d", nPercent);
  return head + buffer;
}

// ---- CProgressDlg ----

CProgressDlg::CProgressDlg(CWnd* pOwner) : CProgressDlg(0, pOwner) {}

CProgressDlg::CProgressDlg(int nTotal, CWnd* pOwner)
    : CDialog(kTemplateId, pOwner), m_pOwner(pOwner), m_nTotal(nTotal) {
  SetTemplate(kDialogStyle, 180, 59, kProgressCaption);
}

BOOL CProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateProgressControls(this, m_label, m_progress, m_btnCancel);
  return TRUE;
}

void CProgressDlg::SetProgress(int nDone) {
  if (!GetSafeHwnd() || m_nTotal == 0) return;
  const int percent = static_cast<int>(static_cast<int64_t>(nDone) * 100 / m_nTotal);
  ShowProgressPercent(this, m_progress, kLabelId, percent, TRUE);
  if (nDone != m_nTotal) return;
  if (m_pOwner && m_pOwner->GetSafeHwnd())
    m_pOwner->SendMessage(QOM_PROGRESS_END, QO_PROGRESS_FINISHED, 0);
  EndDialog(IDOK);
}

void CProgressDlg::OnCancel() {
  if (m_pOwner && m_pOwner->GetSafeHwnd())
    m_pOwner->SendMessage(QOM_PROGRESS_END, QO_PROGRESS_CANCELLED, 0);
  CDialog::OnCancel();
}

BOOL CProgressDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ProgressBarNotify(wParam, kProgressId, pResult) ||
         CDialog::OnNotify(wParam, lParam, pResult);
}

// ---- CBackProcProgressDlg ----

CBackProcProgressDlg::CBackProcProgressDlg(CWnd* pOwner) : CBackProcProgressDlg(0, pOwner) {}

CBackProcProgressDlg::CBackProcProgressDlg(int nTotal, CWnd* pOwner)
    : CDialog(kTemplateId, pOwner), m_pOwner(pOwner), m_nTotal(nTotal) {
  SetTemplate(kDialogStyle, 180, 59, kProgressCaption);
}

int CBackProcProgressDlg::Start(const char* pszList) {
  return MVBackProcAllItems(pszList, &m_nRequestId);
}

int CBackProcProgressDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  if (!g_pStockMgr || !g_pStockMgr->AddNotifyWnd(m_hWnd)) return -1;
  return 0;
}

void CBackProcProgressDlg::OnDestroy() {
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  CDialog::OnDestroy();
}

BOOL CBackProcProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateProgressControls(this, m_label, m_progress, m_btnCancel);
  return TRUE;
}

BOOL CBackProcProgressDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_MV_NOTIFY) return CDialog::OnMessage(message, wParam, lParam, pResult);
  if (static_cast<int>(wParam) != MVS_BackProcStatus) {
    *pResult = 0;
    return TRUE;
  }
  OnStatus(reinterpret_cast<const BackProcStatusRecord*>(lParam));
  *pResult = 1;
  return TRUE;
}

void CBackProcProgressDlg::OnStatus(const BackProcStatusRecord* pRecord) {
  if (!pRecord || pRecord->nRequestId != m_nRequestId) return;
  if (pRecord->nFinished) {
    EndDialog(IDOK);
    return;
  }
  m_nTotal = pRecord->nTotal;
  UpdateProgress(pRecord->nDone);
}

void CBackProcProgressDlg::UpdateProgress(int nDone) {
  if (!GetSafeHwnd() || m_nTotal == 0) return;
  const int percent = static_cast<int>(static_cast<int64_t>(nDone) * 100 / m_nTotal);
  ShowProgressPercent(this, m_progress, kLabelId, percent, FALSE);
  if (nDone == m_nTotal) EndDialog(IDOK);
}

void CBackProcProgressDlg::OnCancel() {
  MVBackProcAbort(m_nRequestId);
  CDialog::OnCancel();
}

BOOL CBackProcProgressDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ProgressBarNotify(wParam, kProgressId, pResult) ||
         CDialog::OnNotify(wParam, lParam, pResult);
}
