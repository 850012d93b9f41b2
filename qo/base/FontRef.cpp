/*
 * Owns a GDI font handle and measures texts with it, remembering extents by text until the handle
 * is replaced.
 */
#include "qo/base/FontRef.h"

#include <optional>
#include <string>

#include "win/Dc.h"
#include "win/Gdi.h"

CFontRef::~CFontRef() {
  if (m_hFont) ::DeleteObject(m_hFont);
}

void CFontRef::SetHandle(HFONT hFont) {
  // Setting the handle already held must not delete it, or the object would keep a dead one.
  if (m_hFont && m_hFont != hFont) ::DeleteObject(m_hFont);
  m_hFont = hFont;
  // The extents belong to the former font. The height and width metrics are not touched and have
  // to be set separately.
  m_extents.clear();
}

CFont* CFontRef::GetFont() const { return m_hFont ? CFont::FromHandle(m_hFont) : nullptr; }

void CFontRef::GetTextExtent(CSize& size, CDC* pDC, const std::string& text) {
  size = CSize(0, 0);
  if (text.empty() || !m_hFont) return;
  // The key is the text alone, so an extent measured on one DC also answers for another.
  auto it = m_extents.find(text);
  if (it != m_extents.end()) {
    size = it->second;
    return;
  }
  MeasureText(size, pDC, text);
  m_extents.emplace(text, size);
}

void CFontRef::MeasureText(CSize& size, CDC* pDC, const std::string& text) const {
  size = CSize(0, 0);
  if (!m_hFont) return;
  std::optional<CClientDC> screen;
  CDC* dc = pDC;
  // The optional keeps the screen DC alive until the function returns, after the old font has been
  // selected back.
  if (!dc) dc = &screen.emplace(nullptr);
  if (!dc->GetSafeHdc()) return;
  CFont* font = CFont::FromHandle(m_hFont);
  if (!font) return;
  CFont* old = dc->SelectObject(font);
  size = dc->GetTextExtent(text);
  std::string face;
  dc->GetTextFace(face);
  // This face reports a taller cell than it draws; its leading is not part of the text.
  if (face == "微軟正黑體") {
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    // Takes off at most 4 pixels: a height of 20 with leading 5 becomes 16, with leading 3 it
    // becomes 17.
    size.cy -= tm.tmInternalLeading < 4 ? tm.tmInternalLeading : 4;
  }
  if (old) dc->SelectObject(old);
}
