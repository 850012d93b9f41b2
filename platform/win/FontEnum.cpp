// The font families of the screen, from the font database the toolkit reads (fontconfig).

#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>
#include <cstring>

#include "win/FontEnum.h"
#include "win/TextMetrics.h"

namespace {

void CopyFaceText(char* out, size_t size, const QString& text) {
  // Cut on a character boundary: no half of a UTF-8 sequence at the end.
  const QByteArray bytes = text.toUtf8();
  size_t n = std::min(static_cast<size_t>(bytes.size()), size - 1);
  while (n > 0 && n < static_cast<size_t>(bytes.size()) &&
         (static_cast<unsigned char>(bytes[static_cast<int>(n)]) & 0xC0) == 0x80)
    --n;
  std::memcpy(out, bytes.constData(), n);
  out[n] = '\0';
}

}  // namespace

int EnumFontFamiliesEx(HDC, const LOGFONT* lpLogfont, FONTENUMPROC proc, LPARAM lParam, DWORD) {
  // Without the toolkit's application there is no font database to read.
  if (!proc || !QGuiApplication::instance()) return 0;
  const QString wanted =
      lpLogfont && lpLogfont->lfFaceName[0] ? QString::fromUtf8(lpLogfont->lfFaceName) : QString();
  int answer = 0;
  for (const QString& family : QFontDatabase::families()) {
    if (!wanted.isEmpty() && family.compare(wanted, Qt::CaseInsensitive) != 0) continue;
    if (QFontDatabase::isPrivateFamily(family)) continue;
    ENUMLOGFONTEX elf{};
    CopyFaceText(elf.elfLogFont.lfFaceName, sizeof elf.elfLogFont.lfFaceName, family);
    CopyFaceText(elf.elfFullName, sizeof elf.elfFullName, family);
    CopyFaceText(elf.elfStyle, sizeof elf.elfStyle, QStringLiteral("Regular"));
    elf.elfLogFont.lfCharSet = DEFAULT_CHARSET;
    elf.elfLogFont.lfWeight = FW_NORMAL;
    elf.elfLogFont.lfHeight = -12;
    const TEXTMETRIC tm = win::GetFontMetrics(elf.elfLogFont);
    // Outline fonts draw at every size, as the system's TrueType faces do.
    const DWORD type = QFontDatabase::isScalable(family) ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
    answer = proc(&elf.elfLogFont, &tm, type, lParam);
    if (answer == 0) break;
  }
  return answer;
}
