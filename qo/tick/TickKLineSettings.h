#pragma once
// The K-line settings the tick pane's small K-line chart hands its chart model: the frequency of
// the tick page settings, the standard main chart (the first three moving averages) and one
// sub-chart of indicator 2001, and the fonts of the tick page. The tick page stores only the
// frequency; the rest are the model's defaults for that frequency, made on first use.

#include <map>
#include <memory>

#include "qo/ta/KChartSettings.h"
#include "win/RuntimeClass.h"

class CTickModeData;

class CTickKLineSettings : public CObject, public IKChartSettings {
 public:
  // The indicator of the one sub-chart.
  static constexpr int kSubIndicator = 2001;

  CTickKLineSettings() = default;
  ~CTickKLineSettings() override = default;

  // The tick page settings whose fonts and id switch are read (not owned; null: none).
  void SetTickModeData(CTickModeData* pData) { m_pTick = pData; }
  CTickModeData* GetTickModeData() const { return m_pTick; }
  // The frequency the chart shows (the window's derived frequency).
  void SetFreq(int nFreq) { m_nFreq = nFreq; }

  int GetFreq() const override { return m_nFreq; }
  int GetChartType(int) const override { return 1; }
  CKChartMainSetting* GetMainSetting(int freq) const override;
  CKChartSubSetting* GetSubSetting(int freq, int index) const override;
  bool GetShowHighLowPrice() const override { return false; }
  bool GetShowSymbolID() const override;
  CFontRef* GetLargerFont(int nKind) override;
  CFontRef* GetSmallerFont(int nKind) override;

 private:
  struct FreqSettings {
    CKChartMainSetting main;
    CKChartSubSetting sub;
  };
  FreqSettings& SettingsOf(int freq) const;

  CTickModeData* m_pTick = nullptr;  // not owned
  int m_nFreq = 8;
  mutable std::map<int, std::unique_ptr<FreqSettings>> m_freqs;
};
