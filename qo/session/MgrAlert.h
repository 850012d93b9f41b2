#pragma once
// The alert manager: the program's side of the alert library's manager, with a manager part
// that joins the phases. The part creates no window of its own.

#include <string>

#include "QoAlert/QoAlertMgr.h"
#include "qo/session/MgrBase.h"

class CMgrAlert : public CMgrBase, public CQoAlertMgr {
 public:
  CMgrAlert();

  // Remembers the parent; TRUE.
  BOOL InitPos(CWnd* pParent) override;

  // Where the alert sounds and the alert data are kept; set again after a login.
  void SetSoundFolder(const std::string& folder) { m_strSoundFolder = folder; }
  const std::string& GetSoundFolder() const { return m_strSoundFolder; }
  void SetDataFolder(const std::string& folder) { m_strDataFolder = folder; }
  const std::string& GetDataFolder() const { return m_strDataFolder; }

 private:
  std::string m_strSoundFolder;
  std::string m_strDataFolder;
};
