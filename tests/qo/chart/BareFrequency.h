#pragma once

#include "qo/chart/KChartModeData.h"

// A frequency charted bare: no moving averages and no sub-charts (a new object shows both).
inline void MakeBareFrequency(CKChartModeData* data, int freq) {
  CKChartMainSetting* main = data->GetMainSetting(freq);
  for (int i = 0; i < CKChartMainSetting::MA_COUNT; ++i) main->SetMAShown(i, false);
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) data->GetSubSetting(freq, i)->SetShown(false);
}
