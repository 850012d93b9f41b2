#pragma once
// The font size table: pixel heights 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26, 28, 30, 32,
// the sizes every font choice of the program steps through.

#include "win/Types.h"

inline constexpr int FONT_SIZE_COUNT = 15;

int GetSmallestFontSize();  // 10
int GetLargestFontSize();   // 32
int GetMidFontSize();       // 20
// 12 on screens narrower than 1024 pixels, 13 at 1024, 14 above.
int GetDefaultFontSize();
int GetDefaultFontSizeForWidth(int nScreenWidth);
// The table size at index nIndex (0..14); 0 outside.
int GetFontSizeAt(int nIndex);
// The size nSteps places along the table, clamped to its ends; 0 for a size off the table.
int StepFontSize(int nSize, int nSteps);
// Whether the size is in the table and not at the end the step goes to.
BOOL CanStepFontSize(int nSize, BOOL bUp);
// The neighbouring table size; 0 off the table or past its ends.
int NextFontSize(int nSize, BOOL bUp);
