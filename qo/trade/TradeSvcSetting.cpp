#include "qo/trade/TradeSvcSetting.h"

#include <cstdio>

#include "qoTrade/DealMgr.h"

namespace {

std::map<std::string, std::unique_ptr<CTradeSvcSetting>>& Settings() {
  static auto* settings = new std::map<std::string, std::unique_ptr<CTradeSvcSetting>>;
  return *settings;
}

std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    fields.push_back(
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

}  // namespace

CTradeSvcSetting::CTradeSvcSetting(std::string serviceId) : m_strServiceId(std::move(serviceId)) {}

void CTradeSvcSetting::Load() {
  CDealMgr* model = DealMgr();
  model->GetActReportInfoList(m_strServiceId, m_reportInfo);
  model->GetExtraConfig(m_strServiceId, m_extra);
  model->GetActionList(m_strServiceId, m_actions);
  model->GetPwdSetting(m_strServiceId, m_nMinPwd, m_nMaxPwd);
}

std::string CTradeSvcSetting::FormatPrice(double price, int decimals) {
  char text[64];
  if (decimals < 0)
    std::snprintf(text, sizeof text, "%f", price);
  else
    std::snprintf(text, sizeof text, "%.*f", decimals, price);
  return text;
}

int CTradeSvcSetting::GetActReportEnable(int group, int code) const {
  auto it = m_reportInfo.find(static_cast<int16_t>(group));
  if (it == m_reportInfo.end()) return 1;
  for (const CActReportInfo& info : it->second)
    if (info.statusCode == code) return info.notifyValue;
  return 1;
}

BOOL CTradeSvcSetting::GetExtraText(int table, char key, std::string& text) const {
  auto it = m_extra.find(std::to_string(table) + "-" + std::string(1, key));
  if (it == m_extra.end()) return FALSE;
  text = it->second;
  return TRUE;
}

std::string CTradeSvcSetting::FormatInfo(int action, int field) const {
  auto it = m_actions.find(action);
  if (it == m_actions.end() || field < 1) return std::string();
  const std::vector<std::string> fields = SplitFields(it->second);
  return field <= static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(field - 1)]
                                                  : std::string();
}

int CTradeSvcSetting::GetActionValue(int kind, std::string& text) const {
  auto it = m_actions.find(kind);
  if (it == m_actions.end()) return 0;
  text = it->second;
  return 1;
}

int CTradeSvcSetting::GetMarketFlag(int market, int flag) const {
  auto it = m_extra.find("market" + std::to_string(market) + "-" + std::to_string(flag));
  return it == m_extra.end() ? 0 : std::atoi(it->second.c_str());
}

void CTradeSvcSetting::GetPasswordLengths(int& minLength, int& maxLength) const {
  minLength = m_nMinPwd;
  maxLength = m_nMaxPwd;
}

CTradeSvcSetting* GetTradeSvcSetting(const std::string& serviceId) {
  if (serviceId.empty()) return nullptr;
  std::unique_ptr<CTradeSvcSetting>& setting = Settings()[serviceId];
  if (!setting) {
    setting = std::make_unique<CTradeSvcSetting>(serviceId);
    setting->Load();
  }
  return setting.get();
}

void ClearTradeSvcSettings() { Settings().clear(); }
