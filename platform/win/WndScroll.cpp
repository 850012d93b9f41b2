// A window's own scroll bars: their values, their room beside the client area, their look and
// the mouse on them (arrows and the track repeat while held, the thumb drags).

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>

#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/Wnd.h"
#include "win/detail/QtSurface.h"
#include "win/detail/WndImpl.h"

namespace win::detail {

namespace {

// Held arrows and track repeat after the first delay, then at the repeat interval.
constexpr int kBarFirstRepeatMs = 400;
constexpr int kBarRepeatMs = 60;
// A proportional thumb is never shorter than this.
constexpr int kBarMinThumb = 8;

// Listed in the order they lie along the bar. PageUp and PageDown are the stretches of track
// before and after the thumb.
enum class BarPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

DWORD BarStyle(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// Controls keep the bars of their toolkit widget.
bool OwnsBars(const WndImpl* impl) {
  // A window without an attached CWnd object has no bars drawn here either, whatever its style
  // says.
  return impl && impl->self && !dynamic_cast<const CControlBase*>(impl->self);
}

bool BarShown(const WndImpl* impl, int bar) {
  return impl && (impl->style & BarStyle(bar)) != 0 && OwnsBars(impl);
}

// Accepts null, so ClipToParentBars can pass the result of a failed parent lookup straight in.
bool AnyBarShown(const WndImpl* impl) {
  return impl && impl->widget && (BarShown(impl, SB_VERT) || BarShown(impl, SB_HORZ));
}

// The widget's size less its frame margins. The bars' own room is part of those margins once
// AddScrollBarNc has been applied, so this is what remains beside them. A widget smaller than its
// frame gives 0, not a negative size.
QSize BarClientSize(const WndImpl* impl) {
  if (!impl->widget) return {};
  return {std::max(0, impl->widget->width() - impl->nc.left - impl->nc.right),
          std::max(0, impl->widget->height() - impl->nc.top - impl->nc.bottom)};
}

// The bar's rectangle in client coordinates (it stands just outside the client area).
QRect BarRect(const WndImpl* impl, int bar) {
  // For a 200 by 100 client area the vertical bar starts at x = 200 and is 100 high, and the
  // horizontal one starts at y = 100 and is 200 wide. The square where they would meet belongs to
  // neither.
  const QSize c = BarClientSize(impl);
  if (bar == SB_VERT) return {c.width(), 0, GetSystemMetrics(SM_CXVSCROLL), c.height()};
  return {0, c.height(), c.width(), GetSystemMetrics(SM_CYHSCROLL)};
}

// The highest position the bar can take, with the last page filling the end of the range. Range
// 0..99 with page 10 gives 99 - 9 = 90; page 0 or 1 gives 99. The sum is done in 64 bits because
// page is unsigned and the range may span all of int.
long long BarPosMax(const ScrollBarState& b) {
  return static_cast<long long>(b.max) - std::max<long long>(static_cast<long long>(b.page) - 1, 0);
}

// Range 0..99 with page 100 has a highest position of 0, equal to the minimum, so there is nothing
// to scroll. One disabled arrow still leaves the bar scrollable; both together do not.
bool BarScrollable(const ScrollBarState& b) {
  return BarPosMax(b) > b.min && b.disabled != ESB_DISABLE_BOTH;
}

// The parts along the bar, in pixels from its start.
struct BarLayout {
  int length = 0;
  int arrow = 0;       // each arrow button
  int trackStart = 0;  // the track between the arrows
  int trackEnd = 0;
  int thumbStart = 0;
  int thumbLength = 0;  // 0: no thumb
};

// Painting, hit testing and dragging all measure through here, so they agree on where each part
// lies. The override replaces only the thumb's start, which lets a dragged thumb be drawn away
// from the stored position.
BarLayout LayOutBar(const WndImpl* impl, int bar, int thumbStartOverride = -1) {
  BarLayout l;
  const QRect r = BarRect(impl, bar);
  l.length = bar == SB_VERT ? r.height() : r.width();
  const int arrow = GetSystemMetrics(bar == SB_VERT ? SM_CYVSCROLL : SM_CXHSCROLL);
  // On a bar too short for two full arrows they share its length: 20 pixels with 16-pixel arrows
  // gives 10 each and no track.
  l.arrow = l.length < 2 * arrow ? l.length / 2 : arrow;
  l.trackStart = l.arrow;
  l.trackEnd = l.length - l.arrow;
  const ScrollBarState& b = impl->bars[bar];
  const int track = l.trackEnd - l.trackStart;
  if (!BarScrollable(b) || track <= 0) return l;
  int thumb = GetSystemMetrics(bar == SB_VERT ? SM_CYVTHUMB : SM_CXHTHUMB);
  if (b.page > 0) {
    const long long range = static_cast<long long>(b.max) - b.min + 1;
    // The thumb takes the page's share of the track: 100 pixels, range 0..99 and page 10 give 10
    // pixels. Page 2 would give 2, so it is raised to 8. Without a page the system's fixed thumb
    // size stands.
    thumb = static_cast<int>(
        std::max<long long>(kBarMinThumb, track * static_cast<long long>(b.page) / range));
  }
  // A thumb that does not fit is left out, and the arrows still work.
  if (thumb > track) return l;
  l.thumbLength = thumb;
  // Above zero here, since BarScrollable has already held, so the division below is defined.
  const long long span = BarPosMax(b) - b.min;
  // With 100 pixels of track, a 10-pixel thumb and positions 0..90, position 45 puts the thumb 90
  // * 45 / 90 = 45 pixels into the track.
  l.thumbStart = l.trackStart + static_cast<int>((track - thumb) * (b.pos - b.min) / span);
  if (thumbStartOverride >= 0) l.thumbStart = thumbStartOverride;
  return l;
}

// Each part includes its first pixel and excludes its last bound, so neighbours do not overlap.
// Without a thumb the track answers None, and a press there has no effect.
BarPart PartAt(const BarLayout& l, const ScrollBarState& b, int along) {
  if (along < 0 || along >= l.length) return BarPart::None;
  if (along < l.trackStart) return BarPart::LineUp;
  if (along >= l.trackEnd) return BarPart::LineDown;
  if (l.thumbLength == 0) return BarPart::None;
  if (along < l.thumbStart) return BarPart::PageUp;
  if (along >= l.thumbStart + l.thumbLength) return BarPart::PageDown;
  return BarPart::Thumb;
}

// ---- The bar being held ----
struct BarHold {
  // Null means that no bar is held. There is one hold for all windows, and the timer, the painting
  // and GetScrollInfo read it too.
  HWND hwnd = nullptr;
  int bar = SB_VERT;
  BarPart part = BarPart::None;
  int along = 0;        // the pointer along the bar
  bool over = false;    // the pointer is over the part held (arrows and track)
  int grab = 0;         // the thumb: where it was taken, from its start
  int thumbStart = -1;  // the thumb: where it is dragged to
};
BarHold g_barHold;
// The timer belongs to the application object. QPointer turns null when Qt deletes it, so later
// calls do not touch a dead timer.
QPointer<QTimer> g_barRepeat;

// The result may be negative or past the bar's end while the pointer wanders during a hold; PartAt
// answers None for those.
int AlongIn(const WndImpl* impl, int bar, POINT client) {
  const QRect r = BarRect(impl, bar);
  return bar == SB_VERT ? client.y - r.top() : client.x - r.left();
}

// The track on either side of the thumb follows the flag of the arrow at that end. The thumb has
// no flag of its own.
bool ArrowDisabled(const ScrollBarState& b, BarPart part) {
  if (part == BarPart::LineUp || part == BarPart::PageUp)
    return (b.disabled & ESB_DISABLE_LTUP) != 0;
  if (part == BarPart::LineDown || part == BarPart::PageDown)
    return (b.disabled & ESB_DISABLE_RTDN) != 0;
  return false;
}

UINT BarCode(BarPart part) {
  switch (part) {
    case BarPart::LineUp:
      return SB_LINEUP;
    case BarPart::PageUp:
      return SB_PAGEUP;
    case BarPart::PageDown:
      return SB_PAGEDOWN;
    case BarPart::LineDown:
      return SB_LINEDOWN;
    default:
      return SB_ENDSCROLL;
  }
}

// The position travels in a 16-bit word, so 70000 arrives as 4464; a handler with a larger range
// has to ask GetScrollInfo for the track position. The window is checked each time because an
// earlier message may have destroyed it.
void SendBarCode(HWND h, int bar, UINT code, int pos = 0) {
  if (!IsWindow(h)) return;
  ::SendMessage(h, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
}

void UpdateBars(HWND h) {
  if (WndImpl* impl = LookupImpl(h))
    if (impl->widget) impl->widget->update();
}

// Whether the held arrow or track part is still under the pointer (the thumb moves up to it).
bool HeldPartUnderPointer() {
  WndImpl* impl = LookupImpl(g_barHold.hwnd);
  if (!impl) return false;
  // Laid out afresh on each call, because the owner moves the thumb in answer to the messages.
  // Once the thumb reaches the pointer, the part there is no longer the one held and paging
  // pauses.
  const BarLayout l = LayOutBar(impl, g_barHold.bar);
  return PartAt(l, impl->bars[g_barHold.bar], g_barHold.along) == g_barHold.part;
}

void StopBarRepeat() {
  if (g_barRepeat) g_barRepeat->stop();
}

// Declared early because the timer set up below calls it and it starts the timer again.
void RepeatHeldPart();

void StartBarRepeat(int ms) {
  if (!g_barRepeat) {
    g_barRepeat = new QTimer(QCoreApplication::instance());
    // Single shot: the next repeat is armed only after the owner has handled the last one, so a
    // slow handler does not let ticks pile up.
    g_barRepeat->setSingleShot(true);
    QObject::connect(g_barRepeat.data(), &QTimer::timeout, [] { RepeatHeldPart(); });
  }
  g_barRepeat->start(ms);
}

void RepeatHeldPart() {
  if (!g_barHold.hwnd || g_barHold.part == BarPart::Thumb) return;
  g_barHold.over = HeldPartUnderPointer();
  // When the pointer has slid off the part no code is sent, but the timer goes on, so scrolling
  // resumes when the pointer comes back.
  if (g_barHold.over) SendBarCode(g_barHold.hwnd, g_barHold.bar, BarCode(g_barHold.part));
  UpdateBars(g_barHold.hwnd);
  // The handler may have ended the hold or destroyed the window, so both are looked at again
  // before rearming.
  if (g_barHold.hwnd && IsWindow(g_barHold.hwnd)) StartBarRepeat(kBarRepeatMs);
}

void EndBarHold() {
  // The hold is copied and cleared before any message goes out, so handlers find the bar released
  // and a new hold can begin.
  const BarHold held = g_barHold;
  g_barHold = BarHold{};
  StopBarRepeat();
  WndImpl* impl = LookupImpl(held.hwnd);
  if (!impl) return;
  if (held.part == BarPart::Thumb)
    SendBarCode(held.hwnd, held.bar, SB_THUMBPOSITION, impl->bars[held.bar].trackPos);
  // Closes each hold, for arrows and track as well as the thumb. SendBarCode skips it if the
  // handler of the message before it destroyed the window.
  SendBarCode(held.hwnd, held.bar, SB_ENDSCROLL);
  UpdateBars(held.hwnd);
}

// Turns the pointer's place into a thumb start and then into a track position. The stored position
// is left alone: the owner decides in its WM_VSCROLL or WM_HSCROLL handler whether to follow.
void DragThumb(WndImpl* impl) {
  ScrollBarState& b = impl->bars[g_barHold.bar];
  const BarLayout l = LayOutBar(impl, g_barHold.bar);
  if (l.thumbLength == 0) return;
  const int room = l.trackEnd - l.trackStart - l.thumbLength;
  // Subtracting the grab offset keeps the same point of the thumb under the pointer; the clamp
  // stops it at the arrows.
  const int start = std::clamp(g_barHold.along - g_barHold.grab, l.trackStart, l.trackStart + room);
  g_barHold.thumbStart = start;
  const long long span = BarPosMax(b) - b.min;
  // Adding half the room rounds to the nearest position. With 90 pixels of room and a span of 10,
  // a thumb 5 pixels in gives (50 + 45) / 90 = 1, where plain division would give 0. A thumb that
  // fills the track has no room and stays at the minimum.
  const int track =
      room > 0 ? b.min + static_cast<int>(((start - l.trackStart) * span + room / 2) / room)
               : b.min;
  UpdateBars(g_barHold.hwnd);
  // The repaint above comes first because the thumb can move by pixels without reaching another
  // position; the owner hears only of changed values.
  if (track == b.trackPos) return;
  b.trackPos = track;
  SendBarCode(g_barHold.hwnd, g_barHold.bar, SB_THUMBTRACK, track);
}

// ---- Drawing ----
QColor BarSys(int index) { return QColor::fromRgb(ToQRgb(GetSysColor(index))); }

// The first colour goes to the top and left, the second to the bottom and right. The top and left
// lines stop one pixel short, so the shared corners take the second colour.
void BarEdge(QPainter& p, const QRect& r, int tl, int br) {
  p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), BarSys(tl));
  p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), BarSys(tl));
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), BarSys(br));
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), BarSys(br));
}

void RaisedFace(QPainter& p, const QRect& r) {
  p.fillRect(r, BarSys(COLOR_3DFACE));
  // Two nested edges need four pixels each way. A smaller part gets one edge, or the bare face.
  if (r.width() < 2 || r.height() < 2) return;
  BarEdge(p, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
  if (r.width() < 4 || r.height() < 4) return;
  BarEdge(p, r.adjusted(1, 1, -1, -1), COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
}

// A triangle of four rows pointing up, down, left or right, centred in the button.
void ArrowGlyph(QPainter& p, const QRect& r, bool vertical, bool towardsStart, const QColor& c) {
  const int cx = r.left() + (r.width() - 1) / 2;
  const int cy = r.top() + (r.height() - 1) / 2;
  // The offsets run from -2 to 1 for an arrow towards the start and from 1 down to -2 for the
  // other, so both fill the same four rows around the centre.
  for (int i = 0; i < 4; ++i) {
    // Row i is 2i+1 pixels wide; the tip is row 0.
    const int offset = towardsStart ? i - 2 : 1 - i;
    if (vertical)
      p.fillRect(QRect(cx - i, cy + offset, 2 * i + 1, 1), c);
    else
      p.fillRect(QRect(cx + offset, cy - i, 1, 2 * i + 1), c);
  }
}

void PaintArrow(QPainter& p, const QRect& r, bool vertical, bool towardsStart, bool pressed,
                bool disabled) {
  if (pressed) {
    p.fillRect(r, BarSys(COLOR_3DFACE));
    p.setPen(BarSys(COLOR_3DSHADOW));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // hence the adjustment.
    p.drawRect(r.adjusted(0, 0, -1, -1));
  } else {
    RaisedFace(p, r);
  }
  ArrowGlyph(p, pressed ? r.translated(1, 1) : r, vertical, towardsStart,
             BarSys(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
}

// The track's classic dither of highlight and face; the part held goes dark.
void PaintTrack(QPainter& p, const QRect& r, bool pressed) {
  if (r.isEmpty()) return;
  if (pressed) {
    p.fillRect(r, BarSys(COLOR_3DDKSHADOW));
    return;
  }
  p.fillRect(r, BarSys(COLOR_3DFACE));
  const QColor light = BarSys(COLOR_3DHIGHLIGHT);
  // Each row starts on a pixel whose x + y is even. The pattern therefore depends on the
  // coordinates and not on the rectangle, and the pieces on both sides of the thumb match.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left() + ((r.left() + y) & 1); x <= r.right(); x += 2)
      p.fillRect(x, y, 1, 1, light);
}

void PaintBar(const WndImpl* impl, QPainter& p, int bar, QPoint origin) {
  // BarRect counts from the client area, while the painter works in widget coordinates; origin is
  // the client area's corner in the widget.
  const QRect r = BarRect(impl, bar).translated(origin);
  if (r.isEmpty()) return;
  const bool held = g_barHold.hwnd == impl->hwnd && g_barHold.bar == bar;
  // A held thumb is drawn where the pointer has dragged it, even if the owner has not moved the
  // position. After release it returns to the stored one.
  const BarLayout l =
      LayOutBar(impl, bar, held && g_barHold.part == BarPart::Thumb ? g_barHold.thumbStart : -1);
  const ScrollBarState& b = impl->bars[bar];
  const bool vertical = bar == SB_VERT;
  // A rectangle of the bar from `from` to `to` along it.
  const auto span = [&](int from, int to) {
    return vertical ? QRect(r.left(), r.top() + from, r.width(), to - from)
                    : QRect(r.left() + from, r.top(), to - from, r.height());
  };
  const bool scrollable = BarScrollable(b);
  const auto pressed = [&](BarPart part) {
    // A held arrow or track part looks pressed only while the pointer is over it.
    return held && g_barHold.part == part && g_barHold.over;
  };
  PaintArrow(p, span(0, l.arrow), vertical, true, pressed(BarPart::LineUp),
             !scrollable || ArrowDisabled(b, BarPart::LineUp));
  PaintArrow(p, span(l.length - l.arrow, l.length), vertical, false, pressed(BarPart::LineDown),
             !scrollable || ArrowDisabled(b, BarPart::LineDown));
  if (l.trackEnd <= l.trackStart) return;
  if (l.thumbLength == 0) {
    PaintTrack(p, span(l.trackStart, l.trackEnd), false);
    return;
  }
  PaintTrack(p, span(l.trackStart, l.thumbStart), pressed(BarPart::PageUp));
  PaintTrack(p, span(l.thumbStart + l.thumbLength, l.trackEnd), pressed(BarPart::PageDown));
  RaisedFace(p, span(l.thumbStart, l.thumbStart + l.thumbLength));
}

}  // namespace

// Adds to the margins already in nc. Bars count by style even when there is nothing to scroll, so
// a disabled bar keeps its room.
void AddScrollBarNc(const WndImpl* impl, RECT* nc) {
  if (BarShown(impl, SB_VERT)) nc->right += GetSystemMetrics(SM_CXVSCROLL);
  if (BarShown(impl, SB_HORZ)) nc->bottom += GetSystemMetrics(SM_CYHSCROLL);
}

void PaintScrollBars(const WndImpl* impl, QPainter& painter) {
  const bool v = BarShown(impl, SB_VERT);
  const bool h = BarShown(impl, SB_HORZ);
  if (!v && !h) return;
  const QPoint origin(impl->nc.left, impl->nc.top);
  if (v) PaintBar(impl, painter, SB_VERT, origin);
  if (h) PaintBar(impl, painter, SB_HORZ, origin);
  // With both bars shown, the corner square lies in neither rectangle and would otherwise stay
  // unpainted.
  if (v && h) {
    const QSize c = BarClientSize(impl);
    painter.fillRect(QRect(origin + QPoint(c.width(), c.height()),
                           QSize(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL))),
                     BarSys(COLOR_3DFACE));
  }
}

// Takes a point in client coordinates, so a hit lies at or beyond the client area's width or
// height. The corner between the bars gives HTNOWHERE.
int ScrollBarHitTest(const WndImpl* impl, POINT client) {
  const QPoint p(client.x, client.y);
  if (BarShown(impl, SB_VERT) && BarRect(impl, SB_VERT).contains(p)) return HTVSCROLL;
  if (BarShown(impl, SB_HORZ) && BarRect(impl, SB_HORZ).contains(p)) return HTHSCROLL;
  return HTNOWHERE;
}

// Child widgets are drawn over what their parent paints, so a child reaching past the client area
// would cover the bars. A mask cuts it back. A child with a shape of its own is skipped, since the
// mask already holds that shape.
void ClipToParentBars(WndImpl* child) {
  if (!child || !child->widget || child->hasShape) return;
  WndImpl* parent = (child->style & WS_CHILD) ? LookupImpl(child->parent) : nullptr;
  if (AnyBarShown(parent)) {
    const QRect client(QPoint(parent->nc.left, parent->nc.top), BarClientSize(parent));
    const QRect place = child->widget->geometry();
    if (!client.contains(place)) {
      // The mask is in the child's own coordinates: in a client area 200 wide, a child at x = 150
      // that is 100 wide keeps its first 50 columns.
      const QRect shown = (place & client).translated(-place.topLeft());
      child->widget->setMask(shown.isEmpty() ? QRegion(-1, -1, 1, 1) : QRegion(shown));
      child->clippedByParentBars = true;
      return;
    }
  }
  // The flag marks masks set here, so no other mask is removed when the child fits again.
  if (child->clippedByParentBars) {
    child->widget->clearMask();
    child->clippedByParentBars = false;
  }
}

void ClipChildrenToBars(WndImpl* parent) {
  if (!parent) return;
  const bool bars = AnyBarShown(parent);
  for (HWND h : parent->children) {
    WndImpl* child = LookupImpl(h);
    // Children clipped earlier are visited even when the bars have gone, so that their masks are
    // lifted.
    if (child && (bars || child->clippedByParentBars)) ClipToParentBars(child);
  }
}

// True means the press belonged to a bar and is used up. The first code goes out at once;
// ScrollBarTracking and the timer carry on from there.
bool ScrollBarPress(HWND target, POINT client, Qt::MouseButton button, int kind) {
  if (kind != 0 || button != Qt::LeftButton || g_barHold.hwnd) return false;
  WndImpl* impl = LookupImpl(target);
  const int hit = impl ? ScrollBarHitTest(impl, client) : HTNOWHERE;
  if (hit == HTNOWHERE) return false;
  const int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
  ScrollBarState& b = impl->bars[bar];
  const BarLayout l = LayOutBar(impl, bar);
  const int along = AlongIn(impl, bar, client);
  const BarPart part = PartAt(l, b, along);
  // A bar with nothing to scroll, or an arrow turned off, takes the press and does nothing.
  if (part == BarPart::None || !BarScrollable(b) || ArrowDisabled(b, part)) return true;
  g_barHold = BarHold{target, bar, part, along, true, along - l.thumbStart, l.thumbStart};
  if (part == BarPart::Thumb) {
    // Starts from the current position, so DragThumb has a value to compare with before it sends
    // SB_THUMBTRACK.
    b.trackPos = b.pos;
    UpdateBars(target);
    return true;
  }
  SendBarCode(target, bar, BarCode(part));
  UpdateBars(target);
  // The handler of the first code may have ended the hold, for example by running its own message
  // loop; then no repeat starts.
  if (g_barHold.hwnd) StartBarRepeat(kBarFirstRepeatMs);
  return true;
}

bool ScrollBarTracking(QPoint global, Qt::MouseButton button, int kind) {
  if (!g_barHold.hwnd) return false;
  WndImpl* impl = LookupImpl(g_barHold.hwnd);
  if (!impl || !BarShown(impl, g_barHold.bar)) {
    // The window or its bar went away while held.
    g_barHold = BarHold{};
    // Dropped without SB_ENDSCROLL, because there is no longer a bar to report on.
    StopBarRepeat();
    return kind != 0;
  }
  POINT client{global.x(), global.y()};
  ScreenToClient(g_barHold.hwnd, &client);
  g_barHold.along = AlongIn(impl, g_barHold.bar, client);
  if (kind == 1 && button == Qt::LeftButton) {
    // The final pointer place is applied before the hold ends, so SB_THUMBPOSITION carries the
    // newest track position.
    if (g_barHold.part == BarPart::Thumb) DragThumb(impl);
    EndBarHold();
    return true;
  }
  if (kind == 3) {
    if (g_barHold.part == BarPart::Thumb) {
      DragThumb(impl);
    } else {
      const bool over = HeldPartUnderPointer();
      // Repaints only when the pointer enters or leaves the held part, not on each move.
      if (over != g_barHold.over) {
        g_barHold.over = over;
        UpdateBars(g_barHold.hwnd);
      }
    }
  }
  return true;
}

}  // namespace win::detail

using win::detail::LookupImpl;
using win::detail::ScrollBarState;
using win::detail::WndImpl;

namespace {

// Guards the index into the bars array; SB_BOTH is refused and has to be handled by the caller
// first.
bool ValidBar(int nBar) { return nBar == SB_HORZ || nBar == SB_VERT; }

// Shows or hides a window's bars (WS_HSCROLL / WS_VSCROLL bits): the frame changes, the client
// area with it, and one WM_SIZE follows.
void ShowBars(HWND hWnd, DWORD bits, bool show) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) return;
  const DWORD next = show ? impl->style | bits : impl->style & ~bits;
  // Without a change of style there is no frame change, so repeated SetScrollInfo calls do not lay
  // the window out again.
  if (next == impl->style) return;
  impl->style = next;
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowBar(HWND hWnd, int nBar, bool show) {
  ShowBars(hWnd, nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL, show);
}

void RedrawBars(HWND hWnd) {
  if (WndImpl* impl = LookupImpl(hWnd))
    if (impl->widget) impl->widget->update();
}

}  // namespace

BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow) {
  if (!LookupImpl(hWnd)) return FALSE;
  if (wBar == SB_BOTH) {
    // Both style bits go in one call, so the frame changes once instead of twice.
    ShowBars(hWnd, WS_HSCROLL | WS_VSCROLL, bShow != FALSE);
    return TRUE;
  }
  if (!ValidBar(wBar)) return FALSE;
  ShowBar(hWnd, wBar, bShow != FALSE);
  return TRUE;
}

BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) return FALSE;
  const int bar = static_cast<int>(wSBflags);
  if (bar != SB_BOTH && !ValidBar(bar)) return FALSE;
  // Replaces the earlier flags, so passing ESB_ENABLE_BOTH turns both arrows on again.
  for (int b : {SB_HORZ, SB_VERT})
    if (bar == SB_BOTH || bar == b) impl->bars[b].disabled = wArrows & ESB_DISABLE_BOTH;
  RedrawBars(hWnd);
  return TRUE;
}

// Range, page and position are taken in that order because each limits the next. The return value
// is the position after clamping, and 0 also stands for failure.
int SetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl || !lpsi || !ValidBar(nBar)) return 0;
  ScrollBarState& b = impl->bars[nBar];
  const UINT mask = lpsi->fMask;
  if (mask & SIF_RANGE) {
    b.min = lpsi->nMin;
    // A maximum below the minimum is raised to it, leaving a range of one position.
    b.max = std::max(lpsi->nMin, lpsi->nMax);
  }
  if (mask & SIF_PAGE) b.page = lpsi->nPage;
  const long long range = static_cast<long long>(b.max) - b.min + 1;
  // Range 0..99 holds 100 positions, so a page of 150 is cut to 100.
  if (static_cast<long long>(b.page) > range) b.page = static_cast<UINT>(range);
  if (mask & SIF_POS) b.pos = lpsi->nPos;
  const long long posMax = win::detail::BarPosMax(b);
  // Done even without SIF_POS, so a shrinking range or a growing page pulls the position back:
  // with range 0..99 and page 10, position 95 becomes 90.
  b.pos = static_cast<int>(std::clamp<long long>(b.pos, b.min, std::max<long long>(b.min, posMax)));
  // A call that sets only the position neither shows nor hides the bar.
  if (mask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) {
    if (posMax <= b.min) {
      // Nothing to scroll: the bar goes, or stays disabled when asked to.
      if (mask & SIF_DISABLENOSCROLL)
        b.disabled = ESB_DISABLE_BOTH;
      else if (mask & (SIF_RANGE | SIF_PAGE))
        ShowBar(hWnd, nBar, false);
    } else if (mask != SIF_PAGE) {
      // Not reached for a bare page change, so that alone does not bring back a hidden bar or
      // enable a disabled one.
      b.disabled = ESB_ENABLE_BOTH;
      ShowBar(hWnd, nBar, true);
    }
  }
  // Showing or hiding the bar resizes the client area and runs the window's handlers, which may
  // destroy it. The state is looked up again instead of using the old reference.
  impl = LookupImpl(hWnd);
  if (!impl) return 0;
  if (redraw) RedrawBars(hWnd);
  return impl->bars[nBar].pos;
}

BOOL GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl || !lpsi || !ValidBar(nBar)) return FALSE;
  const ScrollBarState& b = impl->bars[nBar];
  // Only the fields named in fMask are written; the others keep the caller's values.
  if (lpsi->fMask & SIF_RANGE) {
    lpsi->nMin = b.min;
    lpsi->nMax = b.max;
  }
  if (lpsi->fMask & SIF_PAGE) lpsi->nPage = b.page;
  if (lpsi->fMask & SIF_POS) lpsi->nPos = b.pos;
  // Outside a drag the track position is the position.
  if (lpsi->fMask & SIF_TRACKPOS)
    lpsi->nTrackPos = win::detail::g_barHold.hwnd == hWnd && win::detail::g_barHold.bar == nBar &&
                              win::detail::g_barHold.part == win::detail::BarPart::Thumb
                          ? b.trackPos
                          : b.pos;
  return TRUE;
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl || !ValidBar(nBar)) return 0;
  // Read before the update, since the caller is owed the previous position while SetScrollInfo
  // returns the new one.
  const int old = impl->bars[nBar].pos;
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0};
  SetScrollInfo(hWnd, nBar, &si, bRedraw);
  return old;
}

int GetScrollPos(HWND hWnd, int nBar) {
  WndImpl* impl = LookupImpl(hWnd);
  return impl && ValidBar(nBar) ? impl->bars[nBar].pos : 0;
}

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  if (!LookupImpl(hWnd) || !ValidBar(nBar)) return FALSE;
  // The zero page and position are ignored under SIF_RANGE. The stored ones stay, cut to the new
  // range if need be, and the bar may be shown or hidden as a result.
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
  SetScrollInfo(hWnd, nBar, &si, bRedraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl || !ValidBar(nBar)) return FALSE;
  if (lpMinPos) *lpMinPos = impl->bars[nBar].min;
  if (lpMaxPos) *lpMaxPos = impl->bars[nBar].max;
  return TRUE;
}

BOOL CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
  return ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}
// Goes to ShowScrollBar, so FALSE removes the bar and its room instead of greying its arrows.
void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable) { ::ShowScrollBar(m_hWnd, nBar, bEnable); }
BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) {
  return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  // Checked here because the global function returns a position, where 0 can be a valid result as
  // well as a failure.
  if (!lpScrollInfo || !ValidBar(nBar) || !LookupImpl(m_hWnd)) return FALSE;
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
  return TRUE;
}
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const {
  if (!lpScrollInfo) return FALSE;
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  // Overwrites the caller's own mask; what is fetched depends on nMask alone.
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
  return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}
int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}
void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const {
  ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}
// Agrees with BarPosMax: range 0..99 with page 10 gives 99 - 9 = 90. Without a window or a valid
// bar both calls fail and the result is 0.
int CWnd::GetScrollLimit(int nBar) const {
  int nMin = 0, nMax = 0;
  GetScrollRange(nBar, &nMin, &nMax);
  SCROLLINFO si{};
  if (GetScrollInfo(nBar, &si, SIF_PAGE)) nMax -= std::max(static_cast<int>(si.nPage) - 1, 0);
  return nMax;
}
