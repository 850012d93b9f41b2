#pragma once
// The data-service session manager: login and authentication with the maker's login service.
// Its phases start and stop the login library once that library is built; until then they keep
// the base behaviour.

#include <map>
#include <string>

#include "QOVObj/QOVObj.h"
#include "qo/session/MgrBase.h"

class CMgrQov : public CMgrBase {
 public:
  CMgrQov();

  // The login connection state (0 not logged in).
  int GetState() override;
  void SetState(int nState) override;

  // The stored login data as the login service's answer document ("Result", "Data" with Code
  // 0): the login record's texts and value map, the quote engine's servers, "SysMsgSeq", the
  // stored authorisation lists and help sites. Put into strXml and returned.
  std::string BuildLoginDataXml(std::string& strXml);
  // Joins the records into an authorisation list ("#" between entries, "&" between the seven
  // fields) and stores it as "<prefix>Auth" of section "Settings". FALSE, nothing written,
  // without records.
  BOOL SaveAuthToRegistry(const std::string& prefix, const QOV_AUTHINFO* pRecords, int nCount);
  // Every name and help-site address as a value of section "HelpPath". TRUE.
  BOOL SaveHelpPaths(const std::map<std::string, std::string>& paths);

 private:
  int m_nState = 0;
};
