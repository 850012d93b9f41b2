#pragma once
// The font families the screen offers, as the system enumerates them.

#include "win/Gdi.h"
#include "win/Types.h"

// The kinds of a face, and the record a callback gets: a LOGFONT that is the first member of an
// ENUMLOGFONTEX, as the system hands it.
constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD DEVICE_FONTTYPE = 0x0002;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;
constexpr int LF_FULLFACESIZE = 64;
struct ENUMLOGFONTEX {
  LOGFONT elfLogFont;
  char elfFullName[LF_FULLFACESIZE];  // UTF-8, zero-terminated
  char elfStyle[LF_FACESIZE];
  char elfScript[LF_FACESIZE];
};
// Answers non-zero to go on, 0 to stop.
using FONTENUMPROC = int (*)(const LOGFONT* lpelfe, const TEXTMETRIC* lpntme, DWORD FontType,
                             LPARAM lParam);

// Calls proc once per font family the screen offers (lfFaceName empty) or for the family named
// (any character set: the fonts of this system cover many); answers proc's last answer, 0 when
// no family matched.
int EnumFontFamiliesEx(HDC hdc, const LOGFONT* lpLogfont, FONTENUMPROC proc, LPARAM lParam,
                       DWORD dwFlags);
