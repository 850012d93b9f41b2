#pragma once
// The title strip's faces and pieces, shared by the indicators that draw their own titles.

#include <algorithm>
#include <string>

#include "qo/base/FontRef.h"
#include "qo/ta/KChartSettings.h"
#include "qo/ta/TAIndicator.h"
#include "win/Dc.h"

constexpr UINT kTATitleFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// The title strip's two faces: digits for plain texts, the text face for the rest.
struct TATitleFonts {
  CFontRef* digit = nullptr;  // not owned
  CFontRef* text = nullptr;   // not owned

  explicit TATitleFonts(IKChartSettings* pFonts) {
    if (!pFonts) return;
    digit = pFonts->GetSmallerFont(1);
    text = pFonts->GetSmallerFont(0);
  }
  static CSize Measure(CDC* pDC, CFontRef* pFont, const std::string& s) {
    CSize size(0, 0);
    if (pFont)
      pFont->GetTextExtent(size, pDC, s);
    else if (pDC && !s.empty())
      size = pDC->GetTextExtent(s);
    return size;
  }
  CFontRef* For(const std::string& s) const { return CTAIndicator::IsPlainText(s) ? digit : text; }
  CSize MeasureFor(CDC* pDC, const std::string& s) const { return Measure(pDC, For(s), s); }
  // The larger extent of the two faces.
  CSize MeasureBoth(CDC* pDC, const std::string& s) const {
    const CSize a = Measure(pDC, digit, s);
    const CSize b = Measure(pDC, text, s);
    return CSize(std::max(a.cx, b.cx), std::max(a.cy, b.cy));
  }
  int DigitWidth(CDC* pDC) const { return Measure(pDC, digit, "9").cx; }
};

// Draws one title piece at x over its halo and returns its width: in the face its text asks
// for, or in the face given.
int DrawTATitlePiece(CDC* pDC, const TATitleFonts& fonts, const std::string& s, int x, int top,
                     int bottom, COLORREF color, COLORREF halo);
int DrawTATitlePiece(CDC* pDC, CFontRef* pFont, const std::string& s, int x, int top, int bottom,
                     COLORREF color, COLORREF halo);

// Draws a title of one item: the name in the text face, half a digit's gap and the value in the
// digit face when there is one, and with underline the hover line along the item's bottom row.
void DrawTANameValueTitle(CDC* pDC, const TATitleFonts& fonts, const CRect& item,
                          const std::string& name, const std::string* pValue, COLORREF color,
                          COLORREF halo, bool underline, COLORREF lineColor);
