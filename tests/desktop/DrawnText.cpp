/*
 * Reduces text to a mask of ink pixels, either by drawing it into an off-screen bitmap or by
 * picking one colour out of a picture, and counts the pixels in which two masks differ. Both ways
 * end in the same crop, so where the text stood drops out and only its shape is compared. Masks
 * are stored row by row, with pixel (x, y) at y * width + x.
 */
#include "desktop/DrawnText.h"

#include <algorithm>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Surface.h"
#include "win/TextMetrics.h"
#include "win/UiThread.h"

namespace {

// A box around the text with room on every side: the ink is cropped from it.
constexpr int kMargin = 8;

// The bounds start inverted, so right stays -1 when no pixel is ink and the result is an empty 0
// by 0 shape. Both edges are inclusive: ink in columns 9 to 12 gives a width of 12 - 9 + 1 = 4.
CInkShape Crop(int width, int height, const std::vector<bool>& ink) {
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (ink[size_t(y) * width + x]) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  CInkShape shape;
  if (right < 0) return shape;
  shape.width = right - left + 1;
  shape.height = bottom - top + 1;
  shape.ink.resize(size_t(shape.width) * shape.height);
  for (int y = 0; y < shape.height; ++y)
    for (int x = 0; x < shape.width; ++x)
      shape.ink[size_t(y) * shape.width + x] = ink[size_t(top + y) * width + left + x];
  return shape;
}

// Beyond the right or bottom edge there is no ink, which lets shapes of unequal size be compared.
// Negative coordinates are not checked.
bool InkAt(const CInkShape& s, int x, int y) {
  return x < s.width && y < s.height && s.ink[size_t(y) * s.width + x];
}

}  // namespace

long CInkShape::Count() const { return static_cast<long>(std::count(ink.begin(), ink.end(), true)); }

std::string CInkShape::Text() const {
  std::string out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) out += InkAt(*this, x, y) ? '#' : '.';
    out += '\n';
  }
  return out;
}

CInkShape ShapeOfText(const CDrawnText& text) {
  win::EnsureUiApp();
  // The program measures with the real fonts; this process measures with the test font.
  const bool testMetrics = win::IsUsingTestFontMetrics();
  win::UseTestFontMetrics(false);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont font;
  font.CreateFont(text.height, 0, 0, 0, text.weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                  text.face.c_str());
  CFont* oldFont = dc.SelectObject(&font);
  const CSize size = dc.GetTextExtent(text.text);
  const int width = size.cx + 2 * kMargin;
  const int height = size.cy + 2 * kMargin;
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, width, height);
  CBitmap* oldBitmap = dc.SelectObject(&bitmap);
  const COLORREF ground = RGB(0, 0, 0);
  const COLORREF letters = RGB(255, 255, 255);
  dc.FillSolidRect(0, 0, width, height, ground);
  dc.SetBkColor(ground);
  dc.SetTextColor(letters);
  CRect box(0, 0, width, height);
  dc.DrawText(text.text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  std::vector<bool> ink(size_t(width) * height);
  const win::CSurface& surface = *bitmap.GetSurface();
  // Only an exact match counts, so a pixel of an in-between shade would be ground.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ink[size_t(y) * width + x] = surface.GetPixel(x, y) == letters;
  // The old objects go back in before the local bitmap and font are destroyed, as GDI expects.
  dc.SelectObject(oldBitmap);
  dc.SelectObject(oldFont);
  win::UseTestFontMetrics(testMetrics);
  return Crop(width, height, ink);
}

CInkShape ShapeInPicture(const CPicture& picture, const CArea& area, const CColour& ink) {
  const CArea a = picture.Clip(area);
  // An area outside the picture gives the same empty shape as one without matching pixels.
  if (a.Empty()) return CInkShape{};
  const int width = a.right - a.left;
  const int height = a.bottom - a.top;
  std::vector<bool> mask(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      mask[size_t(y) * width + x] = ink.Matches(picture.At(a.left + x, a.top + y));
  return Crop(width, height, mask);
}

// Solid shapes of 3 by 1 and 2 by 1 differ by 1; two empty shapes differ by 0.
long ShapeDifference(const CInkShape& a, const CInkShape& b) {
  const int width = std::max(a.width, b.width);
  const int height = std::max(a.height, b.height);
  long n = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (InkAt(a, x, y) != InkAt(b, x, y)) ++n;
  return n;
}
