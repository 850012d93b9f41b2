/*
 * Asks the font cache for its default-size font; a failed lookup also gives null.
 */
#include "qo/quote/QuoteTableFont.h"

#include "qo/document/FontMgr2.h"

CFontRef* GetQuoteTableFont() {
  CFontMgr2* mgr = GetFontMgr2();
  CFontRef* font = nullptr;
  if (!mgr || !mgr->GetFont(mgr->GetDefaultFontSize(), &font)) return nullptr;
  return font;
}
