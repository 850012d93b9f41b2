/*
 * Chooses the frequency code for a chart from its settings and key, and translates codes to
 * exchange data, keeping no state.
 */
#include "qo/ta/ChartFrequency.h"

#include "qo/ta/KChartSettings.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"

int GetChartFrequency(const IKChartSettings* pSettings, CStockKey* pKey) {
  if (!pSettings) return 8;
  int freq = pSettings->GetFreq();
  if (CFrequencyUtility::IsTick(freq)) {
    const int type = pSettings->GetChartType(freq);
    if (type == 4 || type == 6) return 8;
  }
  // Taking 3 off leads from an adjusted code to its unadjusted one; without a key the adjusted
  // code stays.
  if (pKey && CFrequencyUtility::IsAdjustDWM(freq) && !pKey->IsAdjustDataAvailable()) freq -= 3;
  return freq;
}

int GetTSEKHistFrequency(int nCode) {
  switch (nCode) {
    case 8:
      return 24;
    case 9:
      return 25;
    case 10:
      return 26;
    case 14:
      return 27;
    case 15:
      return 28;
    case 16:
      return 29;
    default:
      return nCode;
  }
}
