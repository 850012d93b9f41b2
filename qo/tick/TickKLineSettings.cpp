/*
 * Builds the chart settings of a frequency on first request and hands out pointers into them,
 * while the id switch and the fonts are forwarded to the tick page settings. Without those the
 * switch reads false and the fonts are null.
 */
#include "qo/tick/TickKLineSettings.h"

#include "qo/tick/TickModeData.h"

CTickKLineSettings::FreqSettings& CTickKLineSettings::SettingsOf(int freq) const {
  // The map holds each entry by pointer, so an address handed out stays valid while other
  // frequencies are added, as long as this object lives.
  std::unique_ptr<FreqSettings>& slot = m_freqs[freq];
  if (!slot) {
    slot = std::make_unique<FreqSettings>();
    // As the chart model's own defaults for settings it does not know: three averages and the
    // volume sub-chart.
    for (int i = 3; i < CKChartMainSetting::MA_COUNT; ++i) slot->main.SetMAShown(i, false);
    ApplyMainChartDefaults(freq, &slot->main);
    slot->sub.SetIndicatorId(0, kSubIndicator);
    slot->sub.SetIndicatorId(1, kSubIndicator);
    slot->sub.SetShown(true);
    ApplySubChartParamDefaults(freq, &slot->sub);
  }
  return *slot;
}

CKChartMainSetting* CTickKLineSettings::GetMainSetting(int freq) const {
  return &SettingsOf(freq).main;
}

CKChartSubSetting* CTickKLineSettings::GetSubSetting(int freq, int index) const {
  if (index != 0) return nullptr;
  return &SettingsOf(freq).sub;
}

bool CTickKLineSettings::GetShowSymbolID() const {
  return m_pTick && m_pTick->GetShowSymbolID() != 0;
}

CFontRef* CTickKLineSettings::GetLargerFont(int nKind) {
  return m_pTick ? m_pTick->GetLargerFont(nKind) : nullptr;
}

CFontRef* CTickKLineSettings::GetSmallerFont(int nKind) {
  return m_pTick ? m_pTick->GetSmallerFont(nKind) : nullptr;
}
