// The frame manager's part of the pushed reports: the host of the pushed-report window (the
// trade icon's balloon and the notice step) and the act-report settings command.

#include <memory>
#include <string>

#include "qo/app/FrameMgr.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/ActReportSettingDlg.h"
#include "qo/trade/ActReportWnd.h"
#include "qo/trade/WinActReportDlg.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"

namespace framepushed {

class CFrameMgrReportHost : public IActReportHost {
 public:
  explicit CFrameMgrReportHost(CFrameMgr* pFrameMgr) : m_pFrameMgr(pFrameMgr) {}
  void ShowActBalloon(const COrder& order) override { m_pFrameMgr->ShowActBalloon(&order); }
  BOOL NotifyActReport(const COrder& order) override { return m_pFrameMgr->OnActReport(&order); }

 private:
  CFrameMgr* m_pFrameMgr;  // owns the window that owns this host
};

}  // namespace framepushed

void CFrameMgr::AttachActReportHost() {
  if (m_pActReportWnd)
    m_pActReportWnd->SetHost(std::make_unique<framepushed::CFrameMgrReportHost>(this));
}

void CFrameMgr::ShowActBalloon(const COrder* pOrder) {
  if (!pOrder || !(pOrder->m_nReportFlags & ACTREP_DEAL) || !IsActReportWanted(pOrder)) return;
  std::string title, subtitle, description, time;
  if (!GetReportContent(pOrder, &title, &subtitle, &description, &time, FALSE)) return;
  StartFillNotice(title + description);
}

void CFrameMgr::OnActReportSettings() {
  CActReportSettingDlg dlg(this);
  DoModalDialog(&dlg);
  CLoginInfo* login = GetLoginInfo();
  if (login && (login->GetActReportStyle() & 1) && m_pActReportDlg &&
      m_pActReportDlg->GetSafeHwnd())
    m_pActReportDlg->ShowWindow(SW_HIDE);
}
