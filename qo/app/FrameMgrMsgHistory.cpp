// The frame manager's message-history dialog: made when first shown by command 1922, and given
// the real-time messages pushed while it is open.

#include "qo/app/FrameMgr.h"
#include "qo/session/MsgHistoryDlg.h"

void CFrameMgr::CMsgHistoryDelete::operator()(CMsgHistoryDlg* p) const {
  if (p && p->GetSafeHwnd()) p->DestroyWindow();
  delete p;
}

void CFrameMgr::CreateMsgHistoryDialog() {
  EnsureMsgRecFolder();
  if (!m_pMsgHistoryDlg) m_pMsgHistoryDlg.reset(new CMsgHistoryDlg(this));
}

void CFrameMgr::DestroyMsgHistoryDialog() { m_pMsgHistoryDlg.reset(); }

void CFrameMgr::ShowMsgHistoryDialog() {
  CreateMsgHistoryDialog();
  ShowModelessDialog(m_pMsgHistoryDlg.get(), CMsgHistoryDlg::IDD);
}

BOOL CFrameMgr::AddHistoryMessages(std::vector<std::unique_ptr<CHistoryMessage>>& messages) {
  return m_pMsgHistoryDlg && m_pMsgHistoryDlg->GetSafeHwnd() &&
         m_pMsgHistoryDlg->AddMessages(messages);
}
