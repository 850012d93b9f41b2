#include "qo/base/TradeSvcSetting.h"

#include "qo/base/AppLog.h"

int CTradeSvcSetting::LookupInfoText(int nKind, char code, std::string& text) const {
  auto it = m_infoTexts.find({nKind, code});
  if (it == m_infoTexts.end()) return 0;
  text = it->second;
  return 1;
}

void CTradeSvcSetting::SetInfoText(int nKind, char code, const std::string& text) {
  m_infoTexts[{nKind, code}] = text;
}

CTradeSvcSettingMgr& CTradeSvcSettingMgr::Instance() {
  static CTradeSvcSettingMgr mgr;
  return mgr;
}

CTradeSvcSetting* CTradeSvcSettingMgr::Add(const std::string& tsid) {
  if (tsid.empty()) return nullptr;
  auto& slot = m_settings[tsid];
  if (!slot) slot = std::make_unique<CTradeSvcSetting>(tsid);
  return slot.get();
}

CTradeSvcSetting* CTradeSvcSettingMgr::Find(const std::string& tsid) const {
  auto it = m_settings.find(tsid);
  return it == m_settings.end() ? nullptr : it->second.get();
}

void CTradeSvcSettingMgr::Remove(const std::string& tsid) { m_settings.erase(tsid); }

CTradeSvcSetting* GetTradeSvcSetting(const std::string& tsid) {
  CTradeSvcSetting* setting = tsid.empty() ? nullptr : CTradeSvcSettingMgr::Instance().Find(tsid);
  static bool s_bToldMissing = false;
  if (!setting && !tsid.empty() && !s_bToldMissing) {
    s_bToldMissing = true;
    QoLog().Write(QOLOG_INFO,
                  "GetTradeSvcSetting() no settings of service %s (the frame manager loads them): "
                  "rows keep their default colours",
                  tsid.c_str());
  }
  return setting;
}
