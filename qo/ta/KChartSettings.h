#pragma once
// The K-line settings as the chart model reads them: per frequency the main-chart overlays and
// up to six sub-charts, the chart type, two display switches and the fonts of the chart's
// titles and labels. The chart's settings object (CKChartModeData, with the chart windows)
// implements the interface and hands itself to the model; the model never owns it.

#include "qo/ta/KChartSetting.h"

class CFontRef;

class IKChartSettings {
 public:
  static constexpr int SUB_COUNT = 6;

  // The current frequency code.
  virtual int GetFreq() const = 0;
  // Main-chart type 0 to 6 of the frequency.
  virtual int GetChartType(int freq) const = 0;
  // Null when the frequency has no settings yet.
  virtual CKChartMainSetting* GetMainSetting(int freq) const = 0;
  // Index 0 to SUB_COUNT - 1; null outside or when the frequency has no settings yet.
  virtual CKChartSubSetting* GetSubSetting(int freq, int index) const = 0;
  virtual bool GetShowHighLowPrice() const = 0;
  // Symbol titles as "name(id)".
  virtual bool GetShowSymbolID() const = 0;
  // The fonts one size up and one size down of the settings' size, by kind (0 text, 1 and 2
  // digits); null when the font cache has none.
  virtual CFontRef* GetLargerFont(int nKind) = 0;
  virtual CFontRef* GetSmallerFont(int nKind) = 0;

 protected:
  ~IKChartSettings() = default;
};
