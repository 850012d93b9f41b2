/*
 * Refuses a null or empty path, then saves in the format chosen from the native path.
 */
#include "QOSaveBmp/QOSaveBmp.h"

#include <string>

#include "win/ImageFile.h"
#include "win/Path.h"

BOOL SaveDIB(LPCSTR lpszPath, HBITMAP hBitmap, int /*nFlags*/) {
  if (!lpszPath || !*lpszPath) return FALSE;
  const std::string path = win::NativePath(lpszPath);
  return win::SaveBitmapFile(hBitmap, path, win::ImageFormatOf(path));
}
