#pragma once
// What every component of the Hong Kong intraday chart shares: the symbol it works on and the
// tick page settings, both borrowed from the chart's pane and rebound before each computation,
// and the label font the settings give. The symbol is read as an ITickChartSource: over the
// bound stock key, or over a source of its own (tables in tests).

#include <memory>

#include "win/Types.h"

class CDC;
class CFontRef;
class CStockKey;
class CTickModeData;
class ITickChartSource;

class CHKChartPart {
 public:
  CHKChartPart();
  ~CHKChartPart();
  CHKChartPart(const CHKChartPart&) = delete;
  CHKChartPart& operator=(const CHKChartPart&) = delete;

  // Replaces the key and the settings; neither is owned, either may be null.
  void Bind(CStockKey* pKey, CTickModeData* pMode);
  // The same for symbol data without a key (the source is not owned).
  void Bind(const ITickChartSource* pSource, CTickModeData* pMode);
  // The settings' font one size smaller in the digit face; FALSE without settings or a font.
  BOOL GetLabelFont(CFontRef** ppFont) const;

  CStockKey* GetKey() const { return m_pKey; }
  CTickModeData* GetMode() const { return m_pMode; }
  // The bound symbol's data; null when nothing is bound.
  const ITickChartSource* GetSource() const { return m_pSource; }

 protected:
  // Extent of a text in the label font on pDC (a screen DC when null); 0 x 0 without a font.
  void MeasureLabel(CDC* pDC, const char* pText, int* pWidth, int* pHeight) const;

 private:
  CStockKey* m_pKey = nullptr;         // not owned
  CTickModeData* m_pMode = nullptr;    // not owned
  const ITickChartSource* m_pSource = nullptr;
  std::unique_ptr<ITickChartSource> m_keySource;  // over m_pKey
};
