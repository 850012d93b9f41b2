#include "qo/services/NoticeToolbarControl.h"

#include "win/Wnd.h"

IMPLEMENT_DYNCREATE(CNoticeToolbarControl, CXTPControlCustom)

CNoticeToolbarControl* CNoticeToolbarControl::CreateNoticeControl(CWnd* pNoticeWnd) {
  auto* pControl = new CNoticeToolbarControl;
  pControl->SetControl(pNoticeWnd);
  return pControl;
}

void CNoticeToolbarControl::OnClick(BOOL, CPoint) {
  CWnd* wnd = GetControl();
  if (wnd && wnd->GetSafeHwnd()) wnd->SendMessage(WM_LBUTTONDOWN, 0, 0);
}

int CNoticeToolbarControl::NotifySelected(int bSelected) {
  CWnd* wnd = GetControl();
  const bool exists = wnd && wnd->GetSafeHwnd();
  if (exists && bSelected) {
    wnd->SendMessage(WM_MOUSEHOVER, 0, 0);
    return 1;
  }
  if (exists) wnd->SendMessage(WM_MOUSELEAVE, 0, 0);
  return 0;
}

void CNoticeToolbarControl::OnSetSelected(int bSelected) {
  CXTPControlCustom::OnSetSelected(bSelected);
  NotifySelected(bSelected);
}
