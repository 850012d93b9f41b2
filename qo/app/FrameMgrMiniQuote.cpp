// The frame manager's mini quote window: made on the mini-mode window's first show request
// (1036 code 6 through the main frame), given its symbol, fade and place beside the mini-mode
// window, and kept for the frame manager's lifetime.
#include "QOLog/QOLog.h"
#include "miniVexaApp/MiniVexa.h"
#include "qo/app/FrameMgr.h"
#include "qo/base/AppLog.h"
#include "qo/quicktrade/MiniQuoteDlg.h"
#include "qo/quicktrade/MiniQuoteDlgRules.h"
#include "win/Monitor.h"

void CFrameMgr::CMiniQuoteDlgDeleter::operator()(CMiniQuoteDlg* p) const {
  if (p && p->GetSafeHwnd()) p->DestroyWindow();
  delete p;
}

int CFrameMgr::OnMiniQuoteRequest(MiniQuoteRequest* pRequest) {
  if (!pRequest) return 0;
  if (pRequest->nAction == MiniQuoteRequest::kShow && !m_pMiniQuoteDlg) {
    std::unique_ptr<CMiniQuoteDlg, CMiniQuoteDlgDeleter> dlg(new CMiniQuoteDlg);
    if (!dlg->Create(CMiniQuoteDlg::kTemplateId, this)) {
      QoLog().Write(QOLOG_ERROR, "CFrameMgr::OnMiniQuoteRequest() mini quote window not created");
      return 0;
    }
    dlg->ShowWindow(SW_HIDE);
    m_pMiniQuoteDlg = std::move(dlg);
  }
  CMiniQuoteDlg* dlg = m_pMiniQuoteDlg.get();
  if (!dlg || !dlg->GetSafeHwnd()) return 1;
  dlg->SetChartOption(pRequest->nChartOption);
  switch (pRequest->nAction) {
    case MiniQuoteRequest::kShow: {
      pRequest->szSymbol[sizeof pRequest->szSymbol - 1] = '\0';
      dlg->SetSymbol(pRequest->szSymbol);
      dlg->ShowWindow(SW_SHOWNOACTIVATE);
      pRequest->nAlpha = 255;
      PlaceMiniQuoteDlg(*pRequest);
      [[fallthrough]];
    }
    case MiniQuoteRequest::kApply:
      if (dlg->IsWindowVisible()) {
        dlg->m_nFadeStep = pRequest->nStartStep;
        dlg->SetFadeSteps(pRequest->nStepLimit);
        dlg->SetAlpha(pRequest->nAlpha, TRUE);
      }
      break;
    case MiniQuoteRequest::kHide:
      if (dlg->IsWindowVisible()) dlg->ShowWindow(SW_HIDE);
      break;
    case MiniQuoteRequest::kSetLimit:
      dlg->SetFadeSteps(pRequest->nStepLimit);
      break;
    default:
      break;
  }
  return 1;
}

void CFrameMgr::PlaceMiniQuoteDlg(const MiniQuoteRequest& request) {
  CMiniQuoteDlg* dlg = m_pMiniQuoteDlg.get();
  IMiniVexaWnd* mini = GetMiniModeWnd();
  // Without a mini-mode window nobody asks for a new place: a moved window stays.
  const int reposition = mini ? mini->NeedsAlertPlacement() : 0;
  if (dlg->m_bMoved && reposition == 0) {
    // Where the user put it.
    ::SetWindowPos(dlg->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
  if (mini) mini->ResetPlacement(0);
  if (reposition) dlg->m_bMoved = 0;
  CRect window;
  dlg->GetWindowRect(&window);
  const CPoint anchor(request.x, request.y);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  ::GetMonitorInfo(::MonitorFromPoint(POINT{anchor.x, anchor.y}, MONITOR_DEFAULTTONEAREST), &info);
  CRect miniRect;
  if (mini && mini->GetWindow()) ::GetWindowRect(mini->GetWindow(), &miniRect);
  const CPoint at =
      PlaceMiniQuote(window.Size(), anchor, CRect(info.rcMonitor), miniRect, request.nSide);
  ::SetWindowPos(dlg->GetSafeHwnd(), HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void CFrameMgr::HideMiniQuoteDlg() {
  if (m_pMiniQuoteDlg && m_pMiniQuoteDlg->GetSafeHwnd() && m_pMiniQuoteDlg->IsWindowVisible())
    m_pMiniQuoteDlg->ShowWindow(SW_HIDE);
}
