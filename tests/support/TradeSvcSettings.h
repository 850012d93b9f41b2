#pragma once
// A registry of the trading services' settings installed for as long as a test holds it, as the
// frame manager installs its own while its window lives; the one installed before comes back.

#include <string>

#include "qo/base/TradeSvcSetting.h"
#include "qo/base/TradeSvcSettingMgr.h"

class CScopedTradeSvcSettings {
 public:
  CScopedTradeSvcSettings() : m_pPrevious(GetTradeSvcSettingMgr()) {
    SetTradeSvcSettingMgr(&m_mgr);
  }
  ~CScopedTradeSvcSettings() { SetTradeSvcSettingMgr(m_pPrevious); }
  CScopedTradeSvcSettings(const CScopedTradeSvcSettings&) = delete;
  CScopedTradeSvcSettings& operator=(const CScopedTradeSvcSettings&) = delete;

  // The service's settings, loaded from the trading model on first use.
  CTradeSvcSetting* Get(const std::string& tsid) { return m_mgr.GetSetting(tsid); }
  CTradeSvcSettingMgr& Mgr() { return m_mgr; }

 private:
  CTradeSvcSettingMgr* m_pPrevious;
  CTradeSvcSettingMgr m_mgr;
};
