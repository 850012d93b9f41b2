#include "qo/session/SessionHost.h"

#include <atomic>
#include <string>

#include "qo/document/UserFolders.h"
#include "qo/services/SysParam.h"
#include "qo/session/SessionManagers.h"

namespace {

std::atomic<ISessionHost*> g_pCurrent{nullptr};
std::atomic<void (*)()> g_pfnMake{nullptr};

// The owner of a program without the application (the test programs of the layers under it):
// the managers and the login record of an owner that has not started, made on first use.
class CDefaultSessionHost final : public CSessionManagers {
 public:
  CDefaultSessionHost() { SetSessionHost(this); }
  ~CDefaultSessionHost() { RestoreSessionHost(this, nullptr); }

  CQovServerList* GetServerList() const override { return nullptr; }
  const std::string& GetLocalAddresses() const override { return m_strNone; }
  const std::string& GetServiceRegPath() const override { return m_strNone; }
  const std::string& GetProductText() const override { return m_strNone; }
  const std::string& GetProductRegionText() const override { return m_strNone; }
  const std::string& GetExtraTitle() const override { return m_strNone; }
  void ResetAlertSoundFolder() override { ResetAlertManagerFolders(m_mgrAlert); }
  void SetLastUser(const std::string& user) override { m_strLastUser = user; }

 private:
  std::string m_strLastUser;
  const std::string m_strNone;
};

}  // namespace

ISessionHost* GetSessionHost() {
  if (!g_pCurrent) {
    // The application makes its own owner; a program without it gets the managers alone.
    if (void (*make)() = g_pfnMake) {
      make();
    } else {
      static CDefaultSessionHost s_owner;  // registers itself as the current owner
    }
  }
  return g_pCurrent;
}

ISessionHost* FindSessionHost() { return g_pCurrent; }

ISessionHost* SetSessionHost(ISessionHost* pHost) { return g_pCurrent.exchange(pHost); }

void RestoreSessionHost(ISessionHost* pHost, ISessionHost* pPrevious) {
  g_pCurrent.compare_exchange_strong(pHost, pPrevious);
}

void SetSessionHostMaker(void (*pfnMake)()) { g_pfnMake = pfnMake; }

void ResetAlertManagerFolders(CMgrAlert& alerts) {
  CUserFolders* folders = GetUserFolders();
  if (!folders) return;
  alerts.SetDataFolder(folders->GetDataFolder() + "\\");
  // Sounds kept per account lie in the user's own folder, else in the one all users share.
  const CSysParam* param = GetSysParam();
  const BOOL perUser = param && param->GetSaveSettingByAcc() ? TRUE : FALSE;
  alerts.SetSoundFolder(folders->GetUserFolder(perUser) + "\\Sound\\");
}

CMgrQov* GetMgrQov() { return &GetSessionHost()->MgrQov(); }
CMgrMv* GetMgrMv() { return &GetSessionHost()->MgrMv(); }
CMgrNX2* GetMgrNX() { return &GetSessionHost()->MgrNX2(); }
CMgrMsg* GetMgrMsg() { return &GetSessionHost()->MgrMsg(); }
CMgrDDE* GetMgrDDE() { return &GetSessionHost()->MgrDDE(); }
CMgrAlert* GetAlertMgr() { return &GetSessionHost()->MgrAlert(); }
CMgrKEL* GetMgrKEL() { return &GetSessionHost()->MgrKEL(); }
CLoginInfo* GetLoginInfo() { return &GetSessionHost()->LoginInfo(); }
