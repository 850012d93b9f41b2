#include "qo/session/MgrDDE.h"

#include "qo/base/AppHost.h"
#include "qo/base/TimeCostLog.h"
#include "qoDDE/qoDDE.h"
#include "win/Module.h"

CMgrDDE::CMgrDDE() { m_strName = "MgrDDE"; }

BOOL CMgrDDE::InitPos(CWnd*) {
  CTimeCostLog cost("MgrDDE InitPos");
  CAppHost* app = GetAppHost();
  const std::string appId = app ? app->GetAppId() : std::string();
  return InitDDEServer(appId.c_str(), win::LoadStringText(kServiceText).c_str(), kMaxClients);
}

BOOL CMgrDDE::TermPre() {
  CTimeCostLog cost("MgrDDE TermPre");
  FiniDDEServer();
  CMgrBase::TermPre();
  return TRUE;
}

BOOL CMgrDDE::TermPos() {
  CMgrBase::TermPos();
  return TRUE;
}

LRESULT CMgrDDE::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  OnDDEDSNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
  return 0;
}
