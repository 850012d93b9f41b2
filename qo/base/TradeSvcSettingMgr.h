#pragma once
// The registry of the per-service trade settings: one CTradeSvcSetting per trading-service id,
// made and loaded from the trading model on the first request for the id and kept until the
// registry goes. The frame manager owns the program's registry and installs it while its window
// lives (SetTradeSvcSettingMgr); GetTradeSvcSetting answers through it. UI thread only.

#include <map>
#include <memory>
#include <string>

class CTradeSvcSetting;

class CTradeSvcSettingMgr {
 public:
  CTradeSvcSettingMgr();
  virtual ~CTradeSvcSettingMgr();
  CTradeSvcSettingMgr(const CTradeSvcSettingMgr&) = delete;
  CTradeSvcSettingMgr& operator=(const CTradeSvcSettingMgr&) = delete;

  // Null for an empty id; the cached settings of a known id; otherwise new settings, loaded and
  // kept (also when the load failed). Null, with nothing kept, when making them failed.
  CTradeSvcSetting* GetSetting(const std::string& tsid);
  int GetCount() const { return static_cast<int>(m_mapSetting.size()); }

 private:
  std::map<std::string, std::unique_ptr<CTradeSvcSetting>> m_mapSetting;
};

// The frame manager's registry (not owned here); null uninstalls it.
void SetTradeSvcSettingMgr(CTradeSvcSettingMgr* pMgr);
CTradeSvcSettingMgr* GetTradeSvcSettingMgr();
