#include "win/TextMetrics.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>
#include <QTextLayout>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

#include "win/UiThread.h"
#include "win/detail/GdiImpl.h"
#include "win/detail/QtFont.h"

namespace win {
namespace {

std::atomic<bool> g_testMetrics{false};

int TestCellHeight(const LOGFONT& lf) {
  const int h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  return h == 0 ? 12 : h;
}
int TestNarrow(const LOGFONT& lf) {
  if (lf.lfWidth > 0) return lf.lfWidth;
  return QoMax(1, TestCellHeight(lf) / 2);
}

// Faces the original system names, mapped to what is installed here.
QString SubstituteFace(const QString& face) {
  static const std::map<QString, QString> map = {
      {QStringLiteral("新細明體"), QStringLiteral("Noto Serif CJK TC")},
      {QStringLiteral("細明體"), QStringLiteral("Noto Serif CJK TC")},
      {QStringLiteral("PMingLiU"), QStringLiteral("Noto Serif CJK TC")},
      {QStringLiteral("MingLiU"), QStringLiteral("Noto Serif CJK TC")},
      {QStringLiteral("標楷體"), QStringLiteral("Noto Serif CJK TC")},
      {QStringLiteral("微軟正黑體"), QStringLiteral("Noto Sans CJK TC")},
      {QStringLiteral("Microsoft JhengHei"), QStringLiteral("Noto Sans CJK TC")},
      {QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC")},
      {QStringLiteral("新宋体"), QStringLiteral("Noto Serif CJK SC")},
      {QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC")},
      {QStringLiteral("黑体"), QStringLiteral("Noto Sans CJK SC")},
      {QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC")},
      {QStringLiteral("微软雅黑"), QStringLiteral("Noto Sans CJK SC")},
      {QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC")},
      {QStringLiteral("Courier"), QStringLiteral("DejaVu Sans Mono")},
      {QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono")},
      {QStringLiteral("Terminal"), QStringLiteral("DejaVu Sans Mono")},
      {QStringLiteral("Fixedsys"), QStringLiteral("DejaVu Sans Mono")},
      {QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")},
  };
  auto it = map.find(face);
  if (it != map.end()) return it->second;
  return face.isEmpty() ? QStringLiteral("DejaVu Sans") : face;
}

struct RealFont {
  QFont font;
  TEXTMETRIC tm{};  // set before the font is handed out, never changed after
  // ASCII advances, read without the lock (-1: not measured yet; a measure is always the same).
  std::atomic<int> ascii[128];
  RealFont() {
    for (auto& a : ascii) a.store(-1, std::memory_order_relaxed);
  }
  std::unordered_map<char32_t, int> advances;
  std::unordered_map<char32_t, detail::CharGlyphs> glyphs;
};

// What a font's metrics take from its description alone, the same for real and test metrics.
void SetStyleFields(const LOGFONT& lf, TEXTMETRIC& tm) {
  tm.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm.tmItalic = lf.lfItalic;
  tm.tmUnderlined = lf.lfUnderline;
  tm.tmStruckOut = lf.lfStrikeOut;
  tm.tmCharSet = lf.lfCharSet;
  tm.tmPitchAndFamily = lf.lfPitchAndFamily;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0x7e;
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
}

std::string FontKey(const LOGFONT& lf) {
  LOGFONT k = lf;
  k.lfFaceName[LF_FACESIZE - 1] = 0;
  const size_t n = std::strlen(k.lfFaceName);
  std::memset(k.lfFaceName + n, 0, LF_FACESIZE - n);
  return std::string(reinterpret_cast<const char*>(&k), sizeof k);
}

std::mutex g_mu;

// Normalised as FontKey does, so that equal keys compare equal byte for byte.
LOGFONT KeyFont(const LOGFONT& lf) {
  LOGFONT k = lf;
  k.lfFaceName[LF_FACESIZE - 1] = 0;
  const size_t n = std::strlen(k.lfFaceName);
  std::memset(k.lfFaceName + n, 0, LF_FACESIZE - n);
  return k;
}

RealFont& Realize(const LOGFONT& lf) {
  static std::unordered_map<std::string, std::unique_ptr<RealFont>> cache;
  // Text drawing asks for the same font many times in a row: the last one skips the lookup.
  static LOGFONT lastKey{};
  static RealFont* last = nullptr;
  const LOGFONT key = KeyFont(lf);
  if (last && std::memcmp(&key, &lastKey, sizeof key) == 0) return *last;
  auto& slot = cache[FontKey(lf)];
  if (!slot) {
    if (!QGuiApplication::instance()) EnsureUiApp();
    slot = std::make_unique<RealFont>();
    slot->font = detail::MakeQFont(lf);
    QFontMetrics fm(slot->font);
    TEXTMETRIC& tm = slot->tm;
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = QoMax(0, tm.tmHeight - slot->font.pixelSize());
    tm.tmExternalLeading = QoMax(0, fm.leading());
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
    SetStyleFields(lf, tm);
  }
  lastKey = key;
  last = slot.get();
  return *slot;
}

// Under g_mu.
int RealAdvance(RealFont& f, char32_t ch) {
  if (ch < 128) {
    const int a = f.ascii[ch].load(std::memory_order_relaxed);
    if (a >= 0) return a;
  } else {
    auto it = f.advances.find(ch);
    if (it != f.advances.end()) return it->second;
  }
  const char32_t one[1] = {ch};
  const int w = QFontMetrics(f.font).horizontalAdvance(QString::fromUcs4(one, 1));
  if (ch < 128)
    f.ascii[ch].store(w, std::memory_order_relaxed);
  else
    f.advances.emplace(ch, w);
  return w;
}

TEXTMETRIC TestMetrics(const LOGFONT& lf) {
  TEXTMETRIC tm{};
  const int h = TestCellHeight(lf);
  tm.tmHeight = h;
  tm.tmDescent = h / 4;
  tm.tmAscent = h - tm.tmDescent;
  tm.tmAveCharWidth = TestNarrow(lf);
  tm.tmMaxCharWidth = 2 * TestNarrow(lf);
  SetStyleFields(lf, tm);
  return tm;
}

void TestAdvances(const LOGFONT& lf, std::u32string_view text, int* out) {
  const int n = TestNarrow(lf);
  for (char32_t c : text) *out++ = IsWideChar(c) ? 2 * n : n;
}

// The realized font of a font object, kept on it. Realized fonts live as long as the program.
RealFont& RealOf(const detail::GdiObj& o) {
  if (void* kept = o.realized.load(std::memory_order_acquire)) return *static_cast<RealFont*>(kept);
  std::lock_guard lock(g_mu);
  RealFont& f = Realize(o.font);
  o.realized.store(&f, std::memory_order_release);
  return f;
}

}  // namespace

namespace detail {

QFont MakeQFont(const LOGFONT& lf) {
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
  QFont f(SubstituteFace(QString::fromUtf8(face)));
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setWeight(
      static_cast<QFont::Weight>(QoMin(QoMax<int>(lf.lfWeight ? lf.lfWeight : 400, 100), 900)));
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  if ((lf.lfPitchAndFamily & 0x3) == FIXED_PITCH) f.setFixedPitch(true);
  int px = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  if (px == 0) px = 12;
  f.setPixelSize(px);
  if (lf.lfHeight > 0) {
    // A positive height is the cell (ascent + descent); shrink the em to fit it.
    QFontMetrics fm(f);
    const int cell = fm.ascent() + fm.descent();
    if (cell > px) f.setPixelSize(QoMax(1, (px * px + cell / 2) / cell));
  }
  return f;
}

QFont RealizedQFont(const LOGFONT& lf) {
  std::lock_guard lock(g_mu);
  return Realize(lf).font;
}

const CharGlyphs& RealizedCharGlyphs(const LOGFONT& lf, char32_t ch) {
  std::lock_guard lock(g_mu);
  RealFont& f = Realize(lf);
  auto it = f.glyphs.find(ch);
  if (it != f.glyphs.end()) return it->second;
  CharGlyphs g;
  const char32_t one[1] = {ch};
  QTextLayout layout(QString::fromUcs4(one, 1), f.font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (line.isValid()) {
    const qreal baseline = line.y() + line.ascent();
    for (QGlyphRun run : layout.glyphRuns()) {
      QList<QPointF> pos = run.positions();
      for (QPointF& p : pos) p.ry() -= baseline;
      run.setPositions(pos);
      g.runs.push_back(run);
    }
  }
  return f.glyphs.emplace(ch, std::move(g)).first->second;
}

}  // namespace detail

void UseTestFontMetrics(bool on) { g_testMetrics = on; }
bool IsUsingTestFontMetrics() { return g_testMetrics; }

bool IsWideChar(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE10 && c <= 0xFE19) || (c >= 0xFE30 && c <= 0xFE6F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
         (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x1F900 && c <= 0x1F9FF) ||
         (c >= 0x20000 && c <= 0x3FFFD);
}

TEXTMETRIC GetFontMetrics(const LOGFONT& lf) {
  if (g_testMetrics) return TestMetrics(lf);
  std::lock_guard lock(g_mu);
  return Realize(lf).tm;
}

int GetCharAdvance(const LOGFONT& lf, char32_t ch) {
  if (g_testMetrics) return IsWideChar(ch) ? 2 * TestNarrow(lf) : TestNarrow(lf);
  std::lock_guard lock(g_mu);
  return RealAdvance(Realize(lf), ch);
}

std::vector<int> GetCharAdvances(const LOGFONT& lf, std::u32string_view text) {
  std::vector<int> out(text.size());
  if (g_testMetrics) {
    TestAdvances(lf, text, out.data());
    return out;
  }
  std::lock_guard lock(g_mu);
  RealFont& f = Realize(lf);
  for (size_t i = 0; i < text.size(); ++i) out[i] = RealAdvance(f, text[i]);
  return out;
}

namespace detail {

TEXTMETRIC FontObjMetrics(const GdiObj& font) {
  if (g_testMetrics) return TestMetrics(font.font);
  return RealOf(font).tm;
}

void FontObjAdvances(const GdiObj& font, std::u32string_view text, int* out) {
  if (g_testMetrics) return TestAdvances(font.font, text, out);
  RealFont& f = RealOf(font);
  // Texts of digits and letters take no lock once their characters were measured.
  size_t i = 0;
  for (; i < text.size(); ++i) {
    const char32_t c = text[i];
    const int a = c < 128 ? f.ascii[c].load(std::memory_order_relaxed) : -1;
    if (a < 0) break;
    out[i] = a;
  }
  if (i == text.size()) return;
  std::lock_guard lock(g_mu);
  for (; i < text.size(); ++i) out[i] = RealAdvance(f, text[i]);
}

const void* FaceKey(const LOGFONT& lf) {
  std::lock_guard lock(g_mu);
  return &Realize(lf);
}

const void* FaceKey(const GdiObj& font) { return &RealOf(font); }

}  // namespace detail

CSize GetTextSize(const LOGFONT& lf, std::string_view utf8) {
  int w = 0;
  for (int a : GetCharAdvances(lf, DecodeUtf8(utf8))) w += a;
  return CSize(w, GetFontMetrics(lf).tmHeight);
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out(s.size(), U'\0');
  out.resize(DecodeUtf8(s, out.data()));
  return out;
}

size_t DecodeUtf8(std::string_view s, char32_t* out) {
  char32_t* const first = out;
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + k]);
      if ((cb & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cb & 0x3F);
    }
    if (ok && ((len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && c < 0x10000) ||
               c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
      ok = false;
    }
    if (!ok) {
      *out++ = 0xFFFD;
      ++i;
      continue;
    }
    *out++ = c;
    i += static_cast<size_t>(len);
  }
  return static_cast<size_t>(out - first);
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace win
