/*
 * Picks a picture format from a file name and writes a bitmap's surface through QImageWriter.
 */
#include "win/ImageFile.h"

#include <QImage>
#include <QImageWriter>

#include "win/Gdi.h"
#include "win/Surface.h"
#include "win/detail/QtSurface.h"

namespace win {

// Only the last four characters count, lowered by hand for ASCII: "shot.PNG" gives ".png" and so
// Png, while "png" is too short and gives Bmp.
ImageFormat ImageFormatOf(const std::string& path) {
  if (path.size() >= 4) {
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == ".png") return ImageFormat::Png;
  }
  return ImageFormat::Bmp;
}

BOOL SaveBitmapFile(HBITMAP hBitmap, const std::string& path, ImageFormat format) {
  CBitmap* bitmap = hBitmap ? CBitmap::FromHandle(hBitmap) : nullptr;
  CSurface* surface = bitmap ? bitmap->GetSurface() : nullptr;
  if (!surface || surface->IsEmpty() || path.empty()) return FALSE;
  QImageWriter writer(QString::fromStdString(path), format == ImageFormat::Png ? "png" : "bmp");
  return writer.write(detail::SurfaceImage(*surface)) ? TRUE : FALSE;
}

}  // namespace win
