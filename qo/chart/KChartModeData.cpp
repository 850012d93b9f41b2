#include "qo/chart/KChartModeData.h"

IMPLEMENT_DYNCREATE(CKChartModeData, CKeptModeData)

int CKChartModeData::GetChartType(int freq) const {
  auto it = m_chartTypes.find(freq);
  const int type = it == m_chartTypes.end() ? 0 : it->second;
  if (type != 5) return type;
  for (int i = 0; i < SUB_COUNT; ++i) {
    const CKChartSubSetting* sub = GetSubSetting(freq, i);
    if (sub && sub->IsShown()) return 5;
  }
  return 1;
}

CKChartMainSetting* CKChartModeData::GetMainSetting(int freq) const {
  auto it = m_freqs.find(freq);
  return it == m_freqs.end() ? nullptr : &it->second->main;
}

CKChartSubSetting* CKChartModeData::GetSubSetting(int freq, int index) const {
  if (index < 0 || index >= SUB_COUNT) return nullptr;
  auto it = m_freqs.find(freq);
  return it == m_freqs.end() ? nullptr : it->second->subs[index].get();
}

void CKChartModeData::EnsureFrequency(int freq) {
  auto& slot = m_freqs[freq];
  if (slot) return;
  slot = std::make_unique<FreqSettings>();
  for (auto& sub : slot->subs) {
    sub = std::make_unique<CKChartSubSetting>();
    sub->SetShown(false);
  }
}
