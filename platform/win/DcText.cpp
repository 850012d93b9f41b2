// Text: TextOut, ExtTextOut, DrawText and measuring, all through the one metrics source.

#include <QPainter>
#include <QRawFont>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "win/Dc.h"
#include "win/Surface.h"
#include "win/TextCase.h"
#include "win/TextMetrics.h"
#include "win/detail/DcImpl.h"
#include "win/detail/QtFont.h"
#include "win/detail/QtSurface.h"

using win::DrawRecord;
using win::detail::CallScope;
using win::detail::DcImpl;
using win::detail::Emit;
using win::detail::Impl;
using win::detail::Inside;
using win::detail::MakeRecord;
using win::detail::Raster;
using win::detail::ToQRgb;

namespace {

std::string_view Bytes(LPCSTR s, int n) {
  if (!s) return {};
  return n < 0 ? std::string_view(s) : std::string_view(s, static_cast<size_t>(n));
}

bool Visible(char32_t c) { return c > 0x20 && c != 0x7F && c != 0xA0 && c != 0x3000; }

// Room for a short text's characters or advances on the stack; a longer text takes the heap.
// Most texts drawn are a cell's few characters, and an allocation costs more than drawing them.
template <typename T, size_t N = 64>
class CSmallBuf {
 public:
  explicit CSmallBuf(size_t n) : m_p(m_fixed), m_n(n) {
    if (n > N) {
      m_heap = std::make_unique<T[]>(n);
      m_p = m_heap.get();
    }
  }
  CSmallBuf(const CSmallBuf&) = delete;
  CSmallBuf& operator=(const CSmallBuf&) = delete;
  T* data() { return m_p; }
  const T* data() const { return m_p; }
  size_t size() const { return m_n; }
  void shrink(size_t n) { m_n = QoMin(n, m_n); }
  T& operator[](size_t i) { return m_p[i]; }

 private:
  T m_fixed[N];
  std::unique_ptr<T[]> m_heap;
  T* m_p;
  size_t m_n;
};

int Sum(const int* v, size_t n) {
  int s = 0;
  for (size_t i = 0; i < n; ++i) s += v[i];
  return s;
}
int Sum(const std::vector<int>& v) { return Sum(v.data(), v.size()); }

void FontInfo(const DcImpl& d, DrawRecord& r) {
  const LOGFONT& lf = d.Font();
  r.face = std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  r.fontHeight = lf.lfHeight;
  r.fontWeight = lf.lfWeight;
  r.fontEscapement = lf.lfEscapement;
  r.colour = d.st.textColor;
  r.colour2 = d.st.bkColor;
}

// ---- Glyph pixels ----
//
// Antialiasing is off, so a character's glyphs in a font are a fixed set of on/off pixels around
// its pen position, whatever the colour and wherever it lands (glyph positions are rounded from
// the pen position, which is whole pixels). Each character's pixels are drawn once with the
// painter, kept as row spans, and from then on written straight into the image: text is most of
// what a quote window paints, and a painter per call costs far more than the pixels.

// One row piece of a character's pixels, relative to its pen position on the baseline.
struct CGlyphSpan {
  int dy;
  int dx;
  int n;
};

struct CGlyphPixels {
  // False when the glyphs are not plain on/off pixels (a colour face): drawn with the painter.
  bool plain = false;
  std::vector<CGlyphSpan> spans;
};

// The pixels of one character as the painter draws it, found by drawing it black on white.
CGlyphPixels RenderGlyphPixels(const LOGFONT& lf, char32_t ch) {
  CGlyphPixels out;
  const win::detail::CharGlyphs& g = win::detail::RealizedCharGlyphs(lf, ch);
  QRectF bounds;
  for (const QGlyphRun& run : g.runs) {
    const QRawFont font = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> at = run.positions();
    for (qsizetype i = 0; i < indexes.size() && i < at.size(); ++i)
      bounds |= font.boundingRect(indexes[i]).translated(at[i]);
  }
  if (g.runs.isEmpty() || bounds.isEmpty()) {
    out.plain = true;  // nothing to draw
    return out;
  }
  // A margin that no rounding reaches: a pixel on the border means the bounds were wrong.
  const QRect box = bounds.toAlignedRect().adjusted(-4, -4, 4, 4);
  QImage scratch(box.size(), QImage::Format_RGB32);
  scratch.fill(Qt::white);
  const QPoint origin = -box.topLeft();
  {
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(QColor(Qt::black));
    for (QGlyphRun run : g.runs) {
      QList<QPointF> pos = run.positions();
      for (QPointF& at : pos) at += QPointF(origin);
      run.setPositions(pos);
      p.drawGlyphRun(QPointF(0, 0), run);
    }
  }
  const uint32_t white = 0xFFFFFFFFu, black = 0xFF000000u;
  for (int y = 0; y < scratch.height(); ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(scratch.constScanLine(y));
    for (int x = 0; x < scratch.width();) {
      const uint32_t px = line[x] | 0xFF000000u;
      if (px == white) {
        ++x;
        continue;
      }
      if (px != black) return CGlyphPixels{};
      const bool edge = y == 0 || y == scratch.height() - 1 || x == 0;
      int end = x;
      while (end < scratch.width() && (line[end] | 0xFF000000u) == black) ++end;
      if (edge || end == scratch.width()) return CGlyphPixels{};
      out.spans.push_back(CGlyphSpan{y - origin.y(), x - origin.x(), end - x});
      x = end;
    }
  }
  out.plain = true;
  return out;
}

// The pixels of the characters drawn so far, per font. Entries stay until the program ends (a
// reference handed out stays valid); past a bound, new characters are drawn with the painter.
class CGlyphPixelCache {
 public:
  static constexpr size_t kMaxEntries = 65536;

  // The pixels of each character of text in the font (face: win::detail::FaceKey of it) into out
  // (room for text.size()), or false when one of them is not kept (not plain, or the cache is
  // full).
  bool Find(const void* face, const LOGFONT& lf, std::u32string_view text,
            const CGlyphPixels** out) {
    std::lock_guard lock(m_mu);
    auto& chars = Font(face);
    std::fill_n(out, text.size(), nullptr);
    for (size_t i = 0; i < text.size(); ++i) {
      if (!Visible(text[i])) continue;
      auto it = chars.find(text[i]);
      if (it == chars.end()) {
        if (m_entries >= kMaxEntries) return false;
        it = chars.emplace(text[i], RenderGlyphPixels(lf, text[i])).first;
        ++m_entries;
      }
      if (!it->second.plain) return false;
      out[i] = &it->second;
    }
    return true;
  }

 private:
  using CharMap = std::unordered_map<char32_t, CGlyphPixels>;

  CharMap& Font(const void* face) {
    // Text comes in the same font many times in a row.
    if (m_last && face == m_lastKey) return *m_last;
    auto& slot = m_fonts[face];
    if (!slot) slot = std::make_unique<CharMap>();
    m_lastKey = face;
    m_last = slot.get();
    return *slot;
  }

  std::mutex m_mu;
  std::unordered_map<const void*, std::unique_ptr<CharMap>> m_fonts;
  const void* m_lastKey = nullptr;
  CharMap* m_last = nullptr;
  size_t m_entries = 0;
};

CGlyphPixelCache& GlyphPixelCache() {
  static CGlyphPixelCache* cache = new CGlyphPixelCache;
  return *cache;
}

// Writes the kept pixels of a run's characters in one colour, inside the rectangle rc.
void PutGlyphPixels(Raster& r, const CGlyphPixels* const* glyphs, size_t count, const int* adv,
                    QPoint pen, const QRect& rc, uint32_t colour) {
  uchar* bits = r.Image()->bits();
  const qsizetype stride = r.Image()->bytesPerLine();
  const uint32_t px = colour | 0xFF000000u;
  int x = pen.x();
  for (size_t i = 0; i < count; ++i) {
    if (glyphs[i]) {
      for (const CGlyphSpan& s : glyphs[i]->spans) {
        const int y = pen.y() + s.dy;
        if (y < rc.top() || y > rc.bottom()) continue;
        const int x0 = QoMax(x + s.dx, rc.left());
        const int x1 = QoMin(x + s.dx + s.n, rc.right() + 1);
        if (x0 >= x1) continue;
        std::fill_n(reinterpret_cast<uint32_t*>(bits + y * stride) + x0, x1 - x0, px);
      }
    }
    x += adv[i];
  }
}

// Paints the glyphs of one run whose cell starts at the device point topLeft; clip (device)
// limits them further when given.
void DrawGlyphs(DcImpl& d, Raster& r, std::u32string_view text, const int* adv, QPoint topLeft,
                const QRect* clip) {
  const TEXTMETRIC tm = win::detail::FontObjMetrics(d.FontObj());
  const uint32_t colour = ToQRgb(d.st.textColor);
  // Where the glyphs may go: one rectangle (the usual case), or a region.
  QRect areaRect;
  QRegion area;
  const bool oneRect = r.SimpleClip();
  if (oneRect) {
    areaRect = clip ? (r.ClipBounds() & *clip) : r.ClipBounds();
    if (areaRect.isEmpty()) return;
  } else {
    area = r.Clip();
    if (clip) area &= QRegion(*clip);
    if (area.isEmpty()) return;
  }
  if (win::IsUsingTestFontMetrics()) {
    int x = topLeft.x();
    for (size_t i = 0; i < text.size(); ++i) {
      if (Visible(text[i])) {
        const int own = win::GetCharAdvance(d.Font(), text[i]);
        const QRect box(x, topLeft.y(), QoMax(1, own - 1), tm.tmAscent);
        if (oneRect)
          r.FillRect(box & areaRect, nullptr, colour, R2_COPYPEN);
        else
          r.FillRegion(QRegion(box) & area, nullptr, colour, R2_COPYPEN);
      }
      x += adv[i];
    }
    return;
  }
  const int baseline = topLeft.y() + tm.tmAscent;
  // Decorations span what drawText draws; without them a character's laid-out glyphs are kept.
  const bool plain = !d.Font().lfUnderline && !d.Font().lfStrikeOut;
  const int width = Sum(adv, text.size());
  const QRect touched(topLeft.x(), topLeft.y(), width + tm.tmMaxCharWidth, tm.tmHeight);
  CSmallBuf<const CGlyphPixels*> kept(text.size());
  if (!oneRect && area.rectCount() == 1) areaRect = area.boundingRect();
  if (plain && !areaRect.isEmpty() &&
      GlyphPixelCache().Find(win::detail::FaceKey(d.FontObj()), d.Font(), text, kept.data())) {
    PutGlyphPixels(r, kept.data(), text.size(), adv, QPoint(topLeft.x(), baseline), areaRect,
                   colour);
    r.Touch(touched);
    return;
  }
  QPainter p(r.Image());
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  if (oneRect)
    p.setClipRect(areaRect);
  else
    p.setClipRegion(area);
  p.setFont(win::detail::RealizedQFont(d.Font()));
  p.setPen(QColor::fromRgb(colour));
  int x = topLeft.x();
  // Consecutive glyphs of one face go out in one run.
  QGlyphRun batch;
  QList<quint32> indexes;
  QList<QPointF> positions;
  auto flush = [&] {
    if (indexes.isEmpty()) return;
    batch.setGlyphIndexes(indexes);
    batch.setPositions(positions);
    p.drawGlyphRun(QPointF(0, 0), batch);
    indexes.clear();
    positions.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (Visible(text[i])) {
      if (plain) {
        for (const QGlyphRun& run : win::detail::RealizedCharGlyphs(d.Font(), text[i]).runs) {
          if (indexes.isEmpty() || !(run.rawFont() == batch.rawFont())) {
            flush();
            batch.setRawFont(run.rawFont());
          }
          indexes.append(run.glyphIndexes());
          for (const QPointF& at : run.positions()) positions.append(at + QPointF(x, baseline));
        }
      } else {
        const char32_t one[1] = {text[i]};
        p.drawText(QPoint(x, baseline), QString::fromUcs4(one, 1));
      }
    }
    x += adv[i];
  }
  flush();
  r.Touch(touched);
}

// ---- Rotated text (a font with an escapement) ----
//
// The run is laid out as if the font were upright, with its cell's top-left at an offset from a
// reference point; every pixel of that picture is then turned about the reference point by the
// escapement (tenths of a degree, counter-clockwise on the screen). Quarter turns map pixels
// exactly; other angles take the pixel nearest each turned pixel centre.

int NormalEscapement(const LOGFONT& lf) {
  int e = static_cast<int>(lf.lfEscapement % 3600);
  return e < 0 ? e + 3600 : e;
}

// The upright font the rotated run is drawn from.
LOGFONT UprightFont(const LOGFONT& lf) {
  LOGFONT up = lf;
  up.lfEscapement = 0;
  up.lfOrientation = 0;
  return up;
}

struct CTurn {
  double c = 1, s = 0;
  explicit CTurn(int tenths) {
    switch (tenths) {
      case 900:
        c = 0, s = 1;
        break;
      case 1800:
        c = -1, s = 0;
        break;
      case 2700:
        c = 0, s = -1;
        break;
      default: {
        const double a = tenths * 3.14159265358979323846 / 1800.0;
        c = std::cos(a), s = std::sin(a);
        break;
      }
    }
  }
  // The device pixel that the upright pixel (ux, uy) (relative to the reference point) lands on.
  QPoint Map(QPoint ref, int ux, int uy) const {
    const double a = ux + 0.5, b = uy + 0.5;
    return QPoint(ref.x() + static_cast<int>(std::floor(a * c + b * s)),
                  ref.y() + static_cast<int>(std::floor(-a * s + b * c)));
  }
  // The device bounds of the turned upright rectangle rc (relative to the reference point).
  QRect MapRect(QPoint ref, const QRect& rc) const {
    if (rc.isEmpty()) return QRect();
    QRect out;
    for (QPoint p : {rc.topLeft(), rc.topRight(), rc.bottomLeft(), rc.bottomRight()}) {
      const QPoint at = Map(ref, p.x(), p.y());
      out |= QRect(at, QSize(1, 1));
    }
    return out;
  }
};

// The pixels the upright run paints, relative to its cell's top-left.
std::vector<QPoint> UprightRunPixels(const LOGFONT& lf, std::u32string_view text, const int* adv) {
  std::vector<QPoint> out;
  const TEXTMETRIC tm = win::GetFontMetrics(lf);
  int x = 0;
  if (win::IsUsingTestFontMetrics()) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (Visible(text[i])) {
        const int w = QoMax(1, win::GetCharAdvance(lf, text[i]) - 1);
        for (int py = 0; py < tm.tmAscent; ++py)
          for (int px = 0; px < w; ++px) out.emplace_back(x + px, py);
      }
      x += adv[i];
    }
    return out;
  }
  CSmallBuf<const CGlyphPixels*> kept(text.size());
  if (!lf.lfUnderline && !lf.lfStrikeOut &&
      GlyphPixelCache().Find(win::detail::FaceKey(lf), lf, text, kept.data())) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (kept[i])
        for (const CGlyphSpan& s : kept[i]->spans)
          for (int k = 0; k < s.n; ++k) out.emplace_back(x + s.dx + k, tm.tmAscent + s.dy);
      x += adv[i];
    }
    return out;
  }
  // Colour faces and decorations: drawn upright with the painter, then read back.
  const int width = Sum(adv, text.size()) + tm.tmMaxCharWidth + 8;
  QImage scratch(QSize(QoMax(1, width), QoMax(1, static_cast<int>(tm.tmHeight) + 8)),
                 QImage::Format_RGB32);
  scratch.fill(Qt::white);
  {
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(win::detail::RealizedQFont(lf));
    p.setPen(QColor(Qt::black));
    for (size_t i = 0; i < text.size(); ++i) {
      if (Visible(text[i])) {
        const char32_t one[1] = {text[i]};
        p.drawText(QPoint(x, tm.tmAscent), QString::fromUcs4(one, 1));
      }
      x += adv[i];
    }
  }
  for (int py = 0; py < scratch.height(); ++py) {
    const auto* line = reinterpret_cast<const uint32_t*>(scratch.constScanLine(py));
    for (int px = 0; px < scratch.width(); ++px)
      if ((line[px] | 0xFF000000u) != 0xFFFFFFFFu) out.emplace_back(px, py);
  }
  return out;
}

// Paints a run of the DC's rotated font: the upright cell's top-left lies at (ox, oy) from the
// device reference point ref before turning. Opaque mode fills the turned cell first; clip
// (device) limits the pixels further when given. Returns the device bounds of the turned cell.
QRect DrawRotatedGlyphs(DcImpl& d, Raster& r, std::u32string_view text, const int* adv, QPoint ref,
                        int ox, int oy, const QRect* clip) {
  const LOGFONT up = UprightFont(d.Font());
  const CTurn turn(NormalEscapement(d.Font()));
  const TEXTMETRIC tm = win::GetFontMetrics(up);
  const int width = Sum(adv, text.size());
  const QRect cell(ox, oy, width, tm.tmHeight);
  const QRect bounds = turn.MapRect(ref, cell);
  if (!r.Ok()) return bounds;
  auto put = [&](QPoint at, uint32_t colour) {
    if (clip && !Inside(*clip, at.x(), at.y())) return;
    r.Put(at.x(), at.y(), colour);
  };
  if (d.st.bkMode == OPAQUE && width > 0) {
    const uint32_t bk = ToQRgb(d.st.bkColor);
    for (int py = 0; py < cell.height(); ++py)
      for (int px = 0; px < cell.width(); ++px) put(turn.Map(ref, ox + px, oy + py), bk);
  }
  const uint32_t colour = ToQRgb(d.st.textColor);
  for (const QPoint& p : UprightRunPixels(up, text, adv))
    put(turn.Map(ref, ox + p.x(), oy + p.y()), colour);
  return bounds;
}

// Advances of a line into adv (room for text.size()), tabs jumping to the next stop when
// tabWidth > 0.
void LineAdvances(const DcImpl& d, std::u32string_view text, int tabWidth, int* adv) {
  win::detail::FontObjAdvances(d.FontObj(), text, adv);
  int x = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\t' && tabWidth > 0)
      adv[i] = tabWidth - (x % tabWidth);
    else
      adv[i] += d.st.charExtra;
    x += adv[i];
  }
}

std::vector<int> LineAdvances(const DcImpl& d, std::u32string_view text, int tabWidth) {
  std::vector<int> adv(text.size());
  LineAdvances(d, text, tabWidth, adv.data());
  return adv;
}

bool TextOutImpl(DcImpl& d, const char* op, int x, int y, UINT options, const RECT* lprc,
                 std::string_view utf8, const int* lpDx) {
  CallScope scope(d);
  CSmallBuf<char32_t> chars(utf8.size());
  chars.shrink(win::DecodeUtf8(utf8, chars.data()));
  const std::u32string_view text(chars.data(), chars.size());
  CSmallBuf<int> adv(text.size());
  win::detail::FontObjAdvances(d.FontObj(), text, adv.data());
  for (size_t i = 0; i < adv.size(); ++i) adv[i] = lpDx ? lpDx[i] : adv[i] + d.st.charExtra;
  const int width = Sum(adv.data(), adv.size());
  const TEXTMETRIC tm = win::detail::FontObjMetrics(d.FontObj());
  const UINT align = d.st.textAlign;
  POINT ref{x, y};
  if (align & TA_UPDATECP) ref = d.st.curPos;
  const UINT horz = align & TA_CENTER;
  const UINT vert = align & TA_BASELINE;
  int left = horz == TA_CENTER ? ref.x - width / 2 : horz == TA_RIGHT ? ref.x - width : ref.x;
  int top = vert == TA_BASELINE ? ref.y - tm.tmAscent
            : vert == TA_BOTTOM ? ref.y - tm.tmHeight
                                : ref.y;
  const int esc = NormalEscapement(d.Font());
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(d, op);
    rec.pts = {CPoint(ref)};
    rec.rc = lprc ? CRect(lprc) : CRect(left, top, left + width, top + tm.tmHeight);
    if (esc != 0 && !lprc) {
      // Where the turned cell lands.
      const QRect b = CTurn(esc).MapRect(QPoint(ref.x, ref.y),
                                         QRect(left - ref.x, top - ref.y, width, tm.tmHeight));
      rec.rc = CRect(b.left(), b.top(), b.right() + 1, b.bottom() + 1);
    }
    rec.text = std::string(utf8);
    FontInfo(d, rec);
    rec.flags = std::strcmp(op, "TextOut") == 0 ? align : options;
    Emit(d, std::move(rec));
  }
  if (align & TA_UPDATECP) {
    // The pen moves along the text's direction.
    const int step = horz == TA_LEFT ? width : horz == TA_RIGHT ? -width : 0;
    if (esc == 0) {
      d.st.curPos.x += step;
    } else if (step != 0) {
      const CTurn turn(esc);
      d.st.curPos.x += static_cast<LONG>(std::lround(step * turn.c));
      d.st.curPos.y -= static_cast<LONG>(std::lround(step * turn.s));
    }
  }
  Raster r(d);
  if (!r.Ok()) return true;
  QRect clip;
  if (lprc) clip = win::detail::DevRect(d, *lprc);
  if (lprc && (options & ETO_OPAQUE)) {
    r.FillRect(clip, nullptr, ToQRgb(d.st.bkColor), R2_COPYPEN);
  }
  const bool clipped = lprc && (options & ETO_CLIPPED);
  if (esc != 0) {
    const QRect touched = DrawRotatedGlyphs(d, r, text, adv.data(), d.ToDev(ref.x, ref.y),
                                            left - ref.x, top - ref.y, clipped ? &clip : nullptr);
    r.Touch(touched);
    return true;
  }
  const QPoint devTopLeft = d.ToDev(left, top);
  if (d.st.bkMode == OPAQUE && !text.empty()) {
    QRect box(devTopLeft, QSize(width, tm.tmHeight));
    if (clipped) box &= clip;
    r.FillRect(box, nullptr, ToQRgb(d.st.bkColor), R2_COPYPEN);
  }
  DrawGlyphs(d, r, text, adv.data(), devTopLeft, clipped ? &clip : nullptr);
  return true;
}

// ---- The symbol face of the window buttons ----

// The desktop has no Marlett font: its window-button letters ("0" minimise, "1" maximise,
// "2" restore, "r" close) are drawn as the shapes that face holds, in the text colour, 9 by 9
// pixels in the middle of the rectangle as the line would be placed. Other letters of the
// face fall back to the text.
bool DrawMarlettLine(DcImpl& d, Raster& r, const char32_t* text, size_t n, const RECT& given,
                     UINT fmt, const QRect* clip) {
  const LOGFONT& lf = d.Font();
  const std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  if (!win::EqualNoCase(face, "Marlett") || n != 1) return false;
  const char32_t glyph = text[0];
  if (glyph != U'0' && glyph != U'1' && glyph != U'2' && glyph != U'r') return false;
  if (!r.Ok() || (fmt & DT_PREFIXONLY)) return true;
  constexpr int kSize = 9;
  int x = given.left;
  if (fmt & DT_CENTER)
    x = given.left + (given.right - given.left - kSize) / 2;
  else if (fmt & DT_RIGHT)
    x = given.right - kSize;
  int y = given.top;
  if (fmt & DT_VCENTER)
    y = given.top + (given.bottom - given.top - kSize) / 2;
  else if (fmt & DT_BOTTOM)
    y = given.bottom - kSize;
  const uint32_t colour = ToQRgb(d.st.textColor);
  auto fill = [&](int left, int top, int width, int height) {
    QRect box(d.ToDev(x + left, y + top), QSize(width, height));
    if (clip) box &= *clip;
    if (!box.isEmpty()) r.FillRect(box, nullptr, colour, R2_COPYPEN);
  };
  auto frame = [&](int left, int top, int width, int height) {
    fill(left, top, width, 2);  // the caption bar
    fill(left, top + height - 1, width, 1);
    fill(left, top, 1, height);
    fill(left + width - 1, top, 1, height);
  };
  switch (glyph) {
    case U'0':
      fill(1, 7, 6, 2);
      break;
    case U'1':
      frame(0, 0, 9, 9);
      break;
    case U'2':
      // The window behind, where the front one leaves it seen, then the front one.
      fill(2, 0, 7, 2);
      fill(8, 0, 1, 6);
      fill(2, 2, 1, 1);
      fill(7, 5, 2, 1);
      frame(0, 3, 7, 6);
      break;
    default:
      for (int i = 0; i < 8; ++i) {
        fill(i, i, 2, 1);
        fill(7 - i, i, 2, 1);
      }
      break;
  }
  r.Touch(QRect(d.ToDev(x, y), QSize(kSize, kSize)));
  return true;
}

// ---- DrawText layout ----

struct Layout {
  UINT fmt = 0;
  int tabWidth = 0;
  int lineHeight = 0;
};

// A text's characters with the prefix marks taken out, in place; returns the new length.
size_t StripPrefixesInPlace(char32_t* s, size_t n) {
  size_t o = 0;
  for (size_t i = 0; i < n; ++i) {
    if (s[i] == U'&' && i + 1 < n) ++i;  // "&&" keeps one '&'; "&x" keeps x (the mnemonic)
    s[o++] = s[i];
  }
  return o;
}

std::u32string StripPrefixes(const std::u32string& s) {
  std::u32string out = s;
  out.resize(StripPrefixesInPlace(out.data(), out.size()));
  return out;
}

std::vector<std::u32string> SplitLines(const std::u32string& s, bool single) {
  std::vector<std::u32string> lines;
  std::u32string cur;
  for (size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    if (c == U'\r' || c == U'\n') {
      if (single) continue;
      if (c == U'\r' && i + 1 < s.size() && s[i + 1] == U'\n') ++i;
      lines.push_back(cur);
      cur.clear();
      continue;
    }
    cur += c;
  }
  lines.push_back(cur);
  return lines;
}

// Greedy word wrap: breaks after spaces and around wide characters; a word longer than the
// line stays whole (and is clipped) unless the edit-control rule breaks it anywhere.
void Wrap(const DcImpl& d, const std::u32string& para, int maxW, const Layout& lay,
          std::vector<std::u32string>* out) {
  const bool anywhere = lay.fmt & DT_EDITCONTROL;
  const bool wideBreaks = !(lay.fmt & DT_NOFULLWIDTHCHARBREAK);
  const size_t n = para.size();
  size_t start = 0;
  if (n == 0) {
    out->push_back(para);
    return;
  }
  while (start < n) {
    const std::vector<int> adv = LineAdvances(d, para.substr(start), lay.tabWidth);
    int w = 0;
    size_t breakEnd = std::u32string::npos, breakNext = std::u32string::npos;
    size_t i = start;
    bool emitted = false;
    for (; i < n; ++i) {
      const char32_t c = para[i];
      const int a = adv[i - start];
      if (c == U' ') {
        // The spaces at a break belong to neither line.
        size_t runStart = i;
        while (runStart > start && para[runStart - 1] == U' ') --runStart;
        breakEnd = runStart;
        breakNext = i + 1;
        w += a;
        continue;
      }
      if (wideBreaks && win::IsWideChar(c) && i > start) {
        breakEnd = i;
        breakNext = i;
      }
      if (w + a > maxW && i > start) {
        if (breakEnd != std::u32string::npos && breakEnd > start) {
          out->push_back(para.substr(start, breakEnd - start));
          start = breakNext;
        } else if (anywhere) {
          out->push_back(para.substr(start, i - start));
          start = i;
        } else {
          // Run on to the next break opportunity.
          size_t j = i;
          while (j < n && para[j] != U' ' && !(wideBreaks && win::IsWideChar(para[j]))) ++j;
          out->push_back(para.substr(start, j - start));
          start = j;
        }
        while (start < n && para[start] == U' ') ++start;
        emitted = true;
        break;
      }
      w += a;
      if (wideBreaks && win::IsWideChar(c)) {
        breakEnd = i + 1;
        breakNext = i + 1;
      }
    }
    if (!emitted) {
      std::u32string last = para.substr(start);
      out->push_back(last);
      break;
    }
  }
}

// How many leading characters of n fit, by their advances, in room pixels.
size_t FittingChars(const int* adv, size_t n, int room) {
  int w = 0;
  size_t keep = 0;
  while (keep < n && w + adv[keep] <= room) w += adv[keep++];
  return keep;
}

std::u32string EndEllipsis(const DcImpl& d, const std::u32string& s, int maxW, int tabWidth) {
  const std::vector<int> adv = LineAdvances(d, s, tabWidth);
  if (Sum(adv) <= maxW) return s;
  const int ew = Sum(LineAdvances(d, U"...", 0));
  return s.substr(0, FittingChars(adv.data(), s.size(), maxW - ew)) + U"...";
}

std::u32string PathEllipsis(const DcImpl& d, const std::u32string& s, int maxW, int tabWidth) {
  if (Sum(LineAdvances(d, s, tabWidth)) <= maxW) return s;
  const size_t sep = s.find_last_of(U"\\/");
  if (sep == std::u32string::npos) return EndEllipsis(d, s, maxW, tabWidth);
  const std::u32string tail = s.substr(sep);
  const std::u32string head = s.substr(0, sep);
  const int fixed = Sum(LineAdvances(d, U"..." + tail, 0));
  const std::vector<int> adv = LineAdvances(d, head, tabWidth);
  return head.substr(0, FittingChars(adv.data(), head.size(), maxW - fixed)) + U"..." + tail;
}

int DrawTextImpl(DcImpl& d, std::string_view utf8, LPRECT lpRect, UINT fmt) {
  if (!lpRect) return 0;
  CallScope scope(d);
  const RECT given = *lpRect;
  Layout lay;
  int tabChars = 8;
  if (fmt & DT_TABSTOP) {
    tabChars = static_cast<int>((fmt >> 8) & 0xFF);
    fmt &= ~0xFF00u;
  }
  lay.fmt = fmt;
  const TEXTMETRIC tm = win::detail::FontObjMetrics(d.FontObj());
  lay.tabWidth = (fmt & DT_EXPANDTABS)
                     ? QoMax(1, tabChars) * QoMax(1, static_cast<int>(tm.tmAveCharWidth))
                     : 0;
  lay.lineHeight = tm.tmHeight + ((fmt & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);

  const bool single = fmt & DT_SINGLELINE;
  const bool calc = fmt & DT_CALCRECT;
  const int maxW = given.right - given.left;

  // One line (nearly every text a cell draws) is laid out in place on the stack; several lines,
  // wrapping and a text an ellipsis shortens go through the lines below.
  // Room for an ellipsis after the text.
  CSmallBuf<char32_t> chars(utf8.size() + 3);
  size_t n = win::DecodeUtf8(utf8, chars.data());
  if (!(fmt & DT_NOPREFIX)) n = StripPrefixesInPlace(chars.data(), n);
  bool oneLine = true;
  {
    size_t o = 0;
    for (size_t i = 0; i < n; ++i) {
      const char32_t c = chars[i];
      if (c == U'\r' || c == U'\n') {
        if (!single) oneLine = false;
        continue;
      }
      chars[o++] = c;
    }
    if (oneLine) n = o;
  }
  if (!single && (fmt & DT_WORDBREAK)) oneLine = false;
  CSmallBuf<int> oneAdv(oneLine ? n + 3 : 0);
  if (oneLine) {
    LineAdvances(d, std::u32string_view(chars.data(), n), lay.tabWidth, oneAdv.data());
    // An ellipsis changes only a text that does not fit. The end ellipsis keeps the characters
    // that fit with "..." after them, whose advances are those of the text's start (as
    // EndEllipsis does); the path ellipsis goes through the lines below.
    if (!calc && (fmt & (DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) &&
        Sum(oneAdv.data(), n) > maxW) {
      if (fmt & DT_PATH_ELLIPSIS) {
        oneLine = false;
      } else {
        constexpr std::u32string_view kDots = U"...";
        int dots[3];
        LineAdvances(d, kDots, 0, dots);
        const size_t keep = FittingChars(oneAdv.data(), n, maxW - Sum(dots, 3));
        for (size_t i = 0; i < 3; ++i) {
          chars[keep + i] = kDots[i];
          oneAdv[keep + i] = dots[i];
        }
        n = keep + 3;
      }
    }
  }

  std::vector<std::u32string> lines;
  std::vector<std::vector<int>> advs;
  size_t count = 1;
  int widest = 0;
  if (oneLine) {
    widest = Sum(oneAdv.data(), n);
  } else {
    std::u32string text = win::DecodeUtf8(utf8);
    if (!(fmt & DT_NOPREFIX)) text = StripPrefixes(text);
    for (const std::u32string& para : SplitLines(text, single)) {
      if (!single && (fmt & DT_WORDBREAK))
        Wrap(d, para, maxW, lay, &lines);
      else
        lines.push_back(para);
    }
    if (!calc) {
      for (std::u32string& line : lines) {
        if (fmt & DT_PATH_ELLIPSIS)
          line = PathEllipsis(d, line, maxW, lay.tabWidth);
        else if (fmt & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
          line = EndEllipsis(d, line, maxW, lay.tabWidth);
      }
    }
    for (const std::u32string& line : lines) {
      advs.push_back(LineAdvances(d, line, lay.tabWidth));
      widest = QoMax(widest, Sum(advs.back()));
    }
    count = lines.size();
  }
  auto lineText = [&](size_t k) {
    return oneLine ? std::u32string_view(chars.data(), n) : std::u32string_view(lines[k]);
  };
  auto lineAdv = [&](size_t k) { return oneLine ? oneAdv.data() : advs[k].data(); };
  const int total = lay.lineHeight * static_cast<int>(count);
  if (calc) {
    lpRect->right = lpRect->left + widest;
    lpRect->bottom = lpRect->top + total;
    return total;
  }

  int y = given.top;
  if (single && (fmt & DT_VCENTER))
    y = given.top + (given.bottom - given.top - lay.lineHeight) / 2;
  else if (single && (fmt & DT_BOTTOM))
    y = given.bottom - lay.lineHeight;
  const int result = (single && (fmt & (DT_VCENTER | DT_BOTTOM))) ? y - given.top + total : total;

  if (scope.Record()) {
    DrawRecord rec = MakeRecord(d, "DrawText");
    rec.rc = CRect(given);
    rec.text = std::string(utf8);
    rec.flags = fmt;
    FontInfo(d, rec);
    Emit(d, std::move(rec));
  }
  const bool noClip = fmt & DT_NOCLIP;
  const QRect clip = win::detail::DevRect(d, given);
  Raster r(d);
  if (single && DrawMarlettLine(d, r, chars.data(), n, given, fmt, noClip ? nullptr : &clip))
    return result;
  for (size_t k = 0; k < count; ++k, y += lay.lineHeight) {
    // The edit-control rule leaves out a last line that would be cut.
    if ((fmt & DT_EDITCONTROL) && !single && k > 0 && y + lay.lineHeight > given.bottom) break;
    const std::u32string_view line = lineText(k);
    const int* adv = lineAdv(k);
    const int w = Sum(adv, line.size());
    int x = given.left;
    if (fmt & DT_CENTER)
      x = given.left + (maxW - w) / 2;
    else if (fmt & DT_RIGHT)
      x = given.right - w;
    if (scope.Record()) {
      DrawRecord rec = MakeRecord(d, "TextLine");
      rec.rc = CRect(x, y, x + w, y + lay.lineHeight);
      rec.pts = {CPoint(x, y)};
      rec.text = win::EncodeUtf8(line);
      rec.flags = fmt;
      rec.depth = 1;
      FontInfo(d, rec);
      Emit(d, std::move(rec));
    }
    if (!r.Ok() || (fmt & DT_PREFIXONLY)) continue;
    const QPoint topLeft = d.ToDev(x, y);
    if (NormalEscapement(d.Font()) != 0) {
      // As the system does: the line is placed upright and turned about its start.
      r.Touch(DrawRotatedGlyphs(d, r, line, adv, topLeft, 0, 0, noClip ? nullptr : &clip));
      continue;
    }
    if (d.st.bkMode == OPAQUE && w > 0) {
      QRect box(topLeft, QSize(w, lay.lineHeight));
      if (!noClip) box &= clip;
      r.FillRect(box, nullptr, ToQRgb(d.st.bkColor), R2_COPYPEN);
    }
    DrawGlyphs(d, r, line, adv, topLeft, noClip ? nullptr : &clip);
  }
  return result;
}

}  // namespace

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) {
  DcImpl* d = Impl(m_hDC);
  return d && TextOutImpl(*d, "TextOut", x, y, 0, nullptr, Bytes(lpszString, nCount), nullptr);
}

BOOL CDC::TextOut(int x, int y, const std::string& str) {
  DcImpl* d = Impl(m_hDC);
  return d && TextOutImpl(*d, "TextOut", x, y, 0, nullptr, str, nullptr);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                     const int* lpDxWidths) {
  DcImpl* d = Impl(m_hDC);
  const std::string_view s = lpszString ? std::string_view(lpszString, nCount) : std::string_view();
  return d && TextOutImpl(*d, "ExtTextOut", x, y, nOptions, lpRect, s, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const std::string& str,
                     const int* lpDxWidths) {
  DcImpl* d = Impl(m_hDC);
  return d && TextOutImpl(*d, "ExtTextOut", x, y, nOptions, lpRect, str, lpDxWidths);
}

int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  DcImpl* d = Impl(m_hDC);
  return d ? DrawTextImpl(*d, Bytes(lpszString, nCount), lpRect, nFormat) : 0;
}

int CDC::DrawText(const std::string& str, LPRECT lpRect, UINT nFormat) {
  DcImpl* d = Impl(m_hDC);
  return d ? DrawTextImpl(*d, str, lpRect, nFormat) : 0;
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
  DcImpl* d = Impl(m_hDC);
  if (!d) return CSize();
  const std::string_view utf8 = Bytes(lpszString, nCount);
  CSmallBuf<char32_t> chars(utf8.size());
  const size_t n = win::DecodeUtf8(utf8, chars.data());
  CSmallBuf<int> adv(n);
  win::detail::FontObjAdvances(d->FontObj(), std::u32string_view(chars.data(), n), adv.data());
  int w = 0;
  for (size_t i = 0; i < n; ++i) w += adv[i] + d->st.charExtra;
  return CSize(w, win::detail::FontObjMetrics(d->FontObj()).tmHeight);
}

CSize CDC::GetTextExtent(const std::string& str) const {
  return GetTextExtent(str.data(), static_cast<int>(str.size()));
}

CSize CDC::GetOutputTextExtent(LPCSTR lpszString, int nCount) const {
  return GetTextExtent(lpszString, nCount);
}

CSize CDC::GetOutputTextExtent(const std::string& str) const { return GetTextExtent(str); }

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpMetrics) return FALSE;
  *lpMetrics = win::detail::FontObjMetrics(d->FontObj());
  return TRUE;
}

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return GetTextMetrics(lpMetrics); }

BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, int* lpBuffer) const {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpBuffer || nLastChar < nFirstChar) return FALSE;
  for (UINT c = nFirstChar; c <= nLastChar; ++c) {
    lpBuffer[c - nFirstChar] = win::GetCharAdvance(d->Font(), static_cast<char32_t>(c));
  }
  return TRUE;
}

int CDC::GetTextFace(int nCount, LPSTR lpszFacename) const {
  DcImpl* d = Impl(m_hDC);
  if (!d) return 0;
  const LOGFONT& lf = d->Font();
  const size_t len = strnlen(lf.lfFaceName, LF_FACESIZE);
  if (!lpszFacename) return static_cast<int>(len + 1);
  if (nCount <= 0) return 0;
  const size_t n = QoMin(len, static_cast<size_t>(nCount - 1));
  std::memcpy(lpszFacename, lf.lfFaceName, n);
  lpszFacename[n] = 0;
  return static_cast<int>(n);
}

int CDC::GetTextFace(std::string& rString) const {
  DcImpl* d = Impl(m_hDC);
  if (!d) return 0;
  const LOGFONT& lf = d->Font();
  rString.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  return static_cast<int>(rString.size());
}

// ---- Free functions ----

BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c) {
  CDC* dc = CDC::FromHandle(hdc);
  return dc && dc->TextOut(x, y, lpString, c);
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                const int* lpDx) {
  CDC* dc = CDC::FromHandle(hdc);
  return dc && dc->ExtTextOut(x, y, options, lprect, lpString, c, lpDx);
}

int DrawText(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  CDC* dc = CDC::FromHandle(hdc);
  return dc ? dc->DrawText(lpchText, cchText, lprc, format) : 0;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, SIZE* psizl) {
  CDC* dc = CDC::FromHandle(hdc);
  if (!dc || !psizl) return FALSE;
  *psizl = dc->GetTextExtent(lpString, c);
  return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm) {
  CDC* dc = CDC::FromHandle(hdc);
  return dc && dc->GetTextMetrics(lptm);
}
