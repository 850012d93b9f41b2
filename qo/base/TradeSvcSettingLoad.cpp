// The trade login's and the active reports' part of the per-service settings: what the trading
// model's settings give of the service.

#include <cstdio>

#include "qo/base/TradeSvcSetting.h"
#include "qoTrade/DealMgr.h"

// Without a model nothing is touched, and the lists and password limits keep what they held.
void CTradeSvcSetting::Load() {
  CDealMgr* model = DealMgr();
  if (!model) return;
  std::map<int16_t, ViewSetting> infos;
  // The answer lands in a local map first, so a refused call leaves m_viewInfos as it was. On
  // success it is merged by id: a known id is overwritten, one the answer lacks stays.
  if (model->GetViewSetting(m_strTSID, infos))
    for (const auto& [id, info] : infos) m_viewInfos[id] = info;
  model->GetActReportInfoList(m_strTSID, m_reportInfo);
  model->GetExtraConfig(m_strTSID, m_extra);
  model->GetActionList(m_strTSID, m_actions);
  model->GetPwdSetting(m_strTSID, m_nMinPwd, m_nMaxPwd);
}

std::string CTradeSvcSetting::FormatPrice(double price, int decimals) {
  char text[64];
  // Below 0 the default of "%f" applies, six decimals: 12.5 gives "12.500000", while decimals 2
  // gives "12.50".
  if (decimals < 0)
    std::snprintf(text, sizeof text, "%f", price);
  else
    std::snprintf(text, sizeof text, "%.*f", decimals, price);
  return text;
}

// Answers 1 unless the group lists the code, so a report without an entry counts as enabled.
int CTradeSvcSetting::GetActReportEnable(int group, int code) const {
  auto it = m_reportInfo.find(static_cast<int16_t>(group));
  if (it == m_reportInfo.end()) return 1;
  for (const CActReportInfo& info : it->second)
    if (info.statusCode == code) return info.notifyValue;
  return 1;
}

BOOL CTradeSvcSetting::GetExtraText(int table, char key, std::string& text) const {
  // Table 3 with key 'A' looks up "3-A".
  auto it = m_extra.find(std::to_string(table) + "-" + std::string(1, key));
  if (it == m_extra.end()) return FALSE;
  text = it->second;
  return TRUE;
}

int CTradeSvcSetting::GetActionValue(int kind, std::string& text) const {
  auto it = m_actions.find(kind);
  if (it == m_actions.end()) return 0;
  text = it->second;
  return 1;
}

void CTradeSvcSetting::GetPasswordLengths(int& minLength, int& maxLength) const {
  minLength = m_nMinPwd;
  maxLength = m_nMaxPwd;
}

CTradeSvcSetting* LoadTradeSvcSetting(const std::string& tsid) {
  if (tsid.empty()) return nullptr;
  // A setting the registry finds is returned as it is; only a newly added one asks the model.
  if (CTradeSvcSetting* setting = CTradeSvcSettingMgr::Instance().Find(tsid)) return setting;
  CTradeSvcSetting* setting = CTradeSvcSettingMgr::Instance().Add(tsid);
  setting->Load();
  return setting;
}

void ClearTradeSvcSettings() { CTradeSvcSettingMgr::Instance().RemoveAll(); }
