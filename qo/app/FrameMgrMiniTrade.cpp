// The frame manager's two floating mini trade windows: the full one (the main frame's command
// 6265 and orders handed in) and the restricted one (the status bar's button 5081).
#include "qo/app/FrameMgr.h"
#include "qo/frame/MainFrame.h"
#include "qo/quicktrade/MiniTradeDlg.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeHelpers.h"
#include "qoCommon/QoCommon.h"

void CFrameMgr::CMiniTradeDlgDeleter::operator()(CMiniTradeDlg* p) const {
  if (p && p->GetSafeHwnd()) p->DestroyWindow();
  delete p;
}

CMiniTradeDlg* CFrameMgr::GetMiniTradeDlg(int nVariant) const {
  return nVariant == 0 || nVariant == 1 ? m_pMiniTradeDlg[nVariant].get() : nullptr;
}

CMiniTradeDlg* CFrameMgr::EnsureMiniTradeDlg(int nVariant, BOOL& bCreated) {
  bCreated = FALSE;
  auto& slot = m_pMiniTradeDlg[nVariant];
  // A window the desktop took away is made again.
  if (slot && !slot->GetSafeHwnd()) slot.reset();
  if (slot) return slot.get();
  std::unique_ptr<CMiniTradeDlg, CMiniTradeDlgDeleter> dlg(new CMiniTradeDlg(nVariant, this));
  if (!dlg->Create(CMiniTradeDlg::kTemplateId, this)) return nullptr;
  dlg->ShowWindow(SW_HIDE);
  qoSetFilterHwnd({dlg->GetSafeHwnd()}, 0);
  slot = std::move(dlg);
  bCreated = TRUE;
  return slot.get();
}

// The window over the main frame, its size kept; after a creation every panel gets its tab.
void CFrameMgr::PlaceMiniTradeDlg(CMiniTradeDlg* pDlg, CWnd* pFrame, BOOL bCreated) {
  pDlg->SetOwnerWnd(pFrame);
  if (pDlg->IsIconic()) pDlg->ShowWindow(SW_RESTORE);
  pDlg->CenterWindow(pFrame);
  if (bCreated) {
    pDlg->HideAllPanels();
    pDlg->ShowPanels(-1);
  }
}

void CFrameMgr::ShowToolDialog(CWnd* pFrame) { ToggleMiniTrade(pFrame, 0); }

int CFrameMgr::ToggleMiniTrade(CWnd* pFrame, int nVariant) {
  if (nVariant != 0 && nVariant != 1) return 0;
  CWnd* frame = pFrame ? pFrame : GetMainFrame(0);
  if (!frame) return 0;
  BOOL created = FALSE;
  CMiniTradeDlg* dlg = EnsureMiniTradeDlg(nVariant, created);
  if (!dlg) return 1;
  PlaceMiniTradeDlg(dlg, frame, created);
  if (dlg->IsWindowVisible()) {
    dlg->ShowWindow(SW_HIDE);
  } else {
    dlg->ShowWindow(SW_SHOW);
    dlg->SetActiveWindow();
  }
  return 1;
}

int CFrameMgr::OpenMiniTradeWithOrder(COrder* pOrder, CWnd* pFrame) {
  if (!pOrder) return 0;
  CWnd* frame = pFrame ? pFrame : GetMainFrame(0);
  if (!frame) return 0;
  BOOL useMarketPrice = FALSE;
  CheckOrderPrice(pOrder, GetMgrNX(), useMarketPrice);
  BOOL created = FALSE;
  CMiniTradeDlg* dlg = EnsureMiniTradeDlg(0, created);
  if (!dlg) return 0;
  PlaceMiniTradeDlg(dlg, frame, created);
  dlg->ShowWindow(SW_SHOW);
  dlg->SetActiveWindow();
  return dlg->ApplyOrder(pOrder, useMarketPrice ? 1 : 0);
}

void CFrameMgr::OnMiniTradeLoginChanged(const std::string& serviceId, int nState) {
  if (nState != 0 && nState != 2) return;
  for (auto& slot : m_pMiniTradeDlg) {
    if (!slot || !slot->GetSafeHwnd()) continue;
    slot->ShowWindow(SW_HIDE);
    slot->NotifyTradeService(serviceId, nState == 2 ? 1 : 0);
  }
}
