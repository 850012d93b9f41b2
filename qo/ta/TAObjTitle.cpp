// The chart window's title line: the symbol caption at the left of the title strip.
#include <algorithm>
#include <string>

#include "qo/base/FontRef.h"
#include "qo/ta/KChartSettings.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {
constexpr int kSlotHoveredText = 202;
}  // namespace

// Measures in a copy, so *pRect is untouched on failure. On success the right edge is held to the
// caller's, and a long caption cannot widen the strip.
bool CTAObj::LayoutSymbolTitle(CDC* pDC, CStockKey* pKey, IKChartSettings* pSettings,
                               RECT* pRect) const {
  if (!pRect) return false;
  CRect rc(*pRect);
  if (!MeasureSymbolCaption(pDC, pKey, pSettings, rc)) return false;
  rc.right = std::min<LONG>(rc.right, pRect->right);
  *pRect = rc;
  return true;
}

// The checks all come before the first change to the DC, so a false return leaves it as it was.
bool CTAObj::DrawTitleQuote(CDC* pDC, CStockKey* pKey, IKChartSettings* pSettings,
                            const RECT& rcTitle, bool bHovered, COLORREF crText) {
  const CRect rc(rcTitle);
  if (!pDC || !pKey || !pSettings || rc.IsRectEmpty()) return false;
  CFontRef* font = pSettings->GetLargerFont(0);
  std::string symbol;
  pKey->GetID(symbol);
  if (!font || !font->GetFont() || symbol.empty()) return false;
  const IKChartSettings* k = pSettings;
  std::string name;
  GetSymbolDisplayName(name, symbol, k && k->GetShowSymbolID());
  CFont* old = pDC->SelectObject(font->GetFont());
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  // The hover colour needs the colour table; without one the caller's crText is used even when
  // hovered.
  const COLORREF colour = bHovered && m_pColorTable ? GetColor(kSlotHoveredText) : crText;
  const COLORREF oldColour = pDC->SetTextColor(colour);
  CRect text = rc;
  // DT_NOPREFIX prints an ampersand in a name as it is instead of underlining the next letter.
  pDC->DrawText(name, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetTextColor(oldColour);
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(old);
  return true;
}
