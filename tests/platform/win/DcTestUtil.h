#pragma once
// Small memory DCs and pixel pictures for the drawing tests.

#include <string>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Surface.h"
#include "win/TextMetrics.h"
#include "win/UiThread.h"

namespace qo_test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// One character per pixel, one line per row: '.' white, '#' black, 'R' 'G' 'B' the pure
// colours, 'C' cyan (inverted red), '?' anything else.
inline std::string Picture(const win::CSurface& s) {
  std::string out;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      switch (s.GetPixel(x, y)) {
        case kWhite:
          out += '.';
          break;
        case kBlack:
          out += '#';
          break;
        case kRed:
          out += 'R';
          break;
        case kGreen:
          out += 'G';
          break;
        case kBlue:
          out += 'B';
          break;
        case RGB(0, 255, 255):
          out += 'C';
          break;
        default:
          out += '?';
          break;
      }
    }
    out += '\n';
  }
  return out;
}

// The colour of one of Picture()'s letters ('?' and unknown letters: grey).
inline COLORREF PictureColour(char c) {
  switch (c) {
    case '.':
      return kWhite;
    case '#':
      return kBlack;
    case 'R':
      return kRed;
    case 'G':
      return kGreen;
    case 'B':
      return kBlue;
    case 'C':
      return RGB(0, 255, 255);
    default:
      return RGB(128, 128, 128);
  }
}

// Sets the surface's pixels from a picture in Picture()'s letters, from (0, 0).
inline void Paint(win::CSurface& s, const char* picture) {
  int x = 0, y = 0;
  for (const char* c = picture; *c; ++c) {
    if (*c == '\n') {
      ++y;
      x = 0;
      continue;
    }
    s.SetPixel(x++, y, PictureColour(*c));
  }
}

// A memory DC with its own bitmap, filled white.
struct MemDc {
  CDC dc;
  CBitmap bmp;
  CBitmap* old = nullptr;
  MemDc(int cx, int cy, COLORREF fill = kWhite) {
    win::EnsureUiApp();
    dc.CreateCompatibleDC(nullptr);
    bmp.CreateCompatibleBitmap(&dc, cx, cy);
    old = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, cx, cy, fill);
    dc.SetBkColor(kWhite);
  }
  ~MemDc() { dc.SelectObject(old); }
  win::CSurface& Surface() { return *bmp.GetSurface(); }
  std::string Picture() { return qo_test::Picture(Surface()); }
};

// Switches the fixed test font on for the scope.
// The state before it comes back at the end: a later test of the program may rely on it.
struct TestFont {
  TestFont() : was(win::IsUsingTestFontMetrics()) { win::UseTestFontMetrics(true); }
  ~TestFont() { win::UseTestFontMetrics(was); }
  bool was;
};

}  // namespace qo_test
