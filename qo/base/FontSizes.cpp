/*
 * Looks up and steps through a fixed table of font sizes. Stepping works on table positions, not
 * pixels, so a size has to be found in the table before it can move.
 */
#include "qo/base/FontSizes.h"

#include "win/Dc.h"

namespace {

// Must stay in ascending order: the first and last entries serve as smallest and largest, and
// stepping up means the next index.
constexpr int kFontSizes[FONT_SIZE_COUNT] = {10, 11, 12, 13, 14, 15, 16, 18,
                                             20, 22, 24, 26, 28, 30, 32};

int SizeIndex(int nSize) {
  for (int i = 0; i < FONT_SIZE_COUNT; ++i)
    if (kFontSizes[i] == nSize) return i;
  return -1;
}

}  // namespace

int GetSmallestFontSize() { return kFontSizes[0]; }
int GetLargestFontSize() { return kFontSizes[FONT_SIZE_COUNT - 1]; }
// A fixed position, so inserting a size before it changes the answer.
int GetMidFontSize() { return kFontSizes[8]; }

int GetDefaultFontSizeForWidth(int nScreenWidth) {
  if (nScreenWidth < 1024) return 12;
  if (nScreenWidth == 1024) return 13;
  return 14;
}

int GetDefaultFontSize() {
  CClientDC dc(nullptr);
  // The null window gives a DC of the screen, whose HORZRES is its width in pixels.
  return GetDefaultFontSizeForWidth(dc.GetDeviceCaps(HORZRES));
}

int GetFontSizeAt(int nIndex) {
  return nIndex >= 0 && nIndex < FONT_SIZE_COUNT ? kFontSizes[nIndex] : 0;
}

int StepFontSize(int nSize, int nSteps) {
  if (nSize <= 0) return 0;
  const int index = SizeIndex(nSize);
  if (index < 0) return 0;
  // Widened so that a huge nSteps cannot overflow before the clamp. Size 16 (index 6) with 3 steps
  // gives index 9, size 22; with -20 steps it gives 10.
  long long target = static_cast<long long>(index) + nSteps;
  if (target < 0) target = 0;
  if (target > FONT_SIZE_COUNT - 1) target = FONT_SIZE_COUNT - 1;
  return kFontSizes[target];
}

BOOL CanStepFontSize(int nSize, BOOL bUp) {
  const int index = SizeIndex(nSize);
  if (index < 0) return FALSE;
  return bUp ? index < FONT_SIZE_COUNT - 1 : index > 0;
}

int NextFontSize(int nSize, BOOL bUp) {
  const int index = SizeIndex(nSize);
  if (index < 0) return 0;
  const int next = bUp ? index + 1 : index - 1;
  // Not clamped, unlike StepFontSize: up from 32 asks for index 15 and gets 0.
  return GetFontSizeAt(next);
}
