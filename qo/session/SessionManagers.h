#pragma once
// The eight service managers and the login record as one owner holds them, answering the
// managers' part of ISessionHost. The program's owner (CQocMgr) and the owner of a program
// without the application both build on it.

#include "qo/session/LoginInfo.h"
#include "qo/session/MgrAlert.h"
#include "qo/session/MgrDDE.h"
#include "qo/session/MgrKEL.h"
#include "qo/session/MgrMsg.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrMvQuote.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"

class CSessionManagers : public ISessionHost {
 public:
  CMgrQov& MgrQov() override { return m_mgrQov; }
  CMgrMv& MgrMv() override { return m_mgrMv; }
  CMgrNX2& MgrNX2() override { return m_mgrNX2; }
  CMgrMsg& MgrMsg() override { return m_mgrMsg; }
  CMgrDDE& MgrDDE() override { return m_mgrDDE; }
  CMgrAlert& MgrAlert() override { return m_mgrAlert; }
  CMgrKEL& MgrKEL() override { return m_mgrKEL; }
  CMgrMvQuote& MgrMvQuote() override { return m_mgrMvQuote; }
  CLoginInfo& LoginInfo() override { return m_loginInfo; }
  BOOL IsDataSetRestartNeeded() const override { return m_bDataSetRestart; }
  void SetDataSetRestartNeeded() override { m_bDataSetRestart = TRUE; }

 protected:
  ~CSessionManagers() = default;

  CMgrQov m_mgrQov;
  CMgrMv m_mgrMv;
  CMgrNX2 m_mgrNX2;
  CMgrMsg m_mgrMsg;
  CMgrDDE m_mgrDDE;
  CMgrAlert m_mgrAlert;
  CMgrKEL m_mgrKEL;
  CMgrMvQuote m_mgrMvQuote;
  CLoginInfo m_loginInfo;
  BOOL m_bDataSetRestart = FALSE;
};
