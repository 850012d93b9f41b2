/*
 * Binds a chart part to its data: either Bind ends with m_pSource pointing at what the part reads,
 * and the label helpers take their font from the bound settings. With a key the source is an
 * adapter this part owns; with a source of the caller's own the adapter is dropped and GetKey
 * gives null.
 */
#include "qo/tick/HKChartPart.h"

#include "qo/base/FontRef.h"
#include "qo/tick/HKChartKeySource.h"
#include "qo/tick/TickModeData.h"
#include "win/Geometry.h"

CHKChartPart::CHKChartPart() = default;
CHKChartPart::~CHKChartPart() = default;

void CHKChartPart::Bind(CStockKey* pKey, CTickModeData* pMode) {
  // Rebinding to the same key keeps the adapter the caller may still be reading through.
  if (pKey != m_pKey || !m_keySource)
    m_keySource = pKey ? std::make_unique<CHKChartKeySource>(*pKey) : nullptr;
  m_pKey = pKey;
  m_pMode = pMode;
  m_pSource = m_keySource.get();
}

void CHKChartPart::Bind(const ITickChartSource* pSource, CTickModeData* pMode) {
  m_keySource.reset();
  m_pKey = nullptr;
  m_pMode = pMode;
  m_pSource = pSource;
}

BOOL CHKChartPart::GetLabelFont(CFontRef** ppFont) const {
  CFontRef* font = m_pMode ? m_pMode->GetSmallerFont(1) : nullptr;
  if (ppFont) *ppFont = font;
  return font ? TRUE : FALSE;
}

void CHKChartPart::MeasureLabel(CDC* pDC, const char* pText, int* pWidth, int* pHeight) const {
  CSize size(0, 0);
  CFontRef* font = nullptr;
  if (GetLabelFont(&font)) font->GetTextExtent(size, pDC, pText);
  if (pWidth) *pWidth = size.cx;
  if (pHeight) *pHeight = size.cy;
}
