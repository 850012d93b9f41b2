/*
 * Makes, keeps and hands out the settings of each trading service, held in a map that owns them.
 * The free GetTradeSvcSetting reaches that map through a file-level pointer to the installed
 * registry, so SetTradeSvcSettingMgr has to run first; until then it answers null. Pointers handed
 * out stay valid until that registry is destroyed.
 */
#include "qo/base/TradeSvcSettingMgr.h"

#include "qo/base/AppLog.h"
#include "qo/base/TradeSvcSetting.h"

namespace {
CTradeSvcSettingMgr* g_pTradeSvcSettingMgr = nullptr;
}  // namespace

CTradeSvcSettingMgr::CTradeSvcSettingMgr() = default;

CTradeSvcSettingMgr::~CTradeSvcSettingMgr() {
  m_mapSetting.clear();
  // Another instance that goes away must not uninstall the registry in use.
  if (g_pTradeSvcSettingMgr == this) g_pTradeSvcSettingMgr = nullptr;
}

CTradeSvcSetting* CTradeSvcSettingMgr::GetSetting(const std::string& tsid) {
  if (tsid.empty()) return nullptr;
  auto it = m_mapSetting.find(tsid);
  if (it != m_mapSetting.end()) return it->second.get();
  try {
    auto setting = std::make_unique<CTradeSvcSetting>(tsid);
    // A failed load leaves empty lists, which stay: the model is asked once per service.
    setting->Load();
    // Taken before the move, which empties setting but leaves the object at its address.
    CTradeSvcSetting* result = setting.get();
    m_mapSetting.emplace(tsid, std::move(setting));
    return result;
  } catch (...) {
    QoTradeLog().Write(QOLOG_ERROR, "CTradeSvcSettingMgr::GetSetting() %s fails.", tsid.c_str());
    return nullptr;
  }
}

void SetTradeSvcSettingMgr(CTradeSvcSettingMgr* pMgr) { g_pTradeSvcSettingMgr = pMgr; }

CTradeSvcSettingMgr* GetTradeSvcSettingMgr() { return g_pTradeSvcSettingMgr; }

CTradeSvcSetting* GetTradeSvcSetting(const std::string& tsid) {
  CTradeSvcSettingMgr* mgr = g_pTradeSvcSettingMgr;
  if (!mgr) {
    static bool s_bToldMissing = false;
    if (!s_bToldMissing && !tsid.empty()) {
      s_bToldMissing = true;
      QoLog().Write(QOLOG_INFO,
                    "GetTradeSvcSetting() no settings registry yet (the frame manager's): service "
                    "%s has no settings",
                    tsid.c_str());
    }
    return nullptr;
  }
  return mgr->GetSetting(tsid);
}
