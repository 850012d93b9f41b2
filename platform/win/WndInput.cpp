// Input: toolkit mouse and key events become WM_* messages with the Windows packing; capture,
// focus, activation, cursors and mouse tracking.

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <memory>
#include <set>

#include "win/Error.h"
#include "win/Time.h"
#include "win/UiThread.h"
#include "win/WinApp.h"
#include "win/Wnd.h"
#include "win/detail/TsanSync.h"
#include "win/detail/WndImpl.h"

namespace win::detail {
namespace {

HWND g_focus = nullptr;
HWND g_capture = nullptr;
HWND g_active = nullptr;
HWND g_cursorWnd = nullptr;  // window the cursor is over (last WM_SETCURSOR)
HWND g_tracked = nullptr;    // TME_LEAVE window
HCURSOR g_cursor = nullptr;
bool g_cursorSet = false;
QPoint g_lastMouse(INT32_MIN, INT32_MIN);

// Double clicks are judged here, with the class's CS_DBLCLKS, as the system does: by the times
// the presses were made (the window system's stamps), not by when a busy program got to them.
struct LastClick {
  HWND hwnd = nullptr;
  Qt::MouseButton button = Qt::NoButton;
  long long ms = 0;   // when the press was handled
  quint64 stamp = 0;  // the press's own time stamp; 0 for input made without one
  QPoint pos;
} g_lastClick;

// Milliseconds from the last click's press to this one: by their time stamps when both have one
// (the window system's clock is 32 bits of milliseconds and wraps), else by when each was handled.
long long SinceLastClick(quint64 stamp, long long now) {
  if (stamp && g_lastClick.stamp)
    return static_cast<uint32_t>(static_cast<uint32_t>(stamp) -
                                 static_cast<uint32_t>(g_lastClick.stamp));
  return now - g_lastClick.ms;
}
// Buttons whose press reached us and whose release did not yet: the toolkit's own double-click
// event after a press is then not a second press.
std::set<std::pair<CWndWidget*, int>> g_pressed;

std::set<int> g_keysDown;
std::set<int> g_keysToggled;
Qt::MouseButtons g_simButtons;  // buttons held by synthesized input
DWORD g_lastInputTick = 0;      // GetLastInputInfo

long long InputNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool IsDisabledChain(HWND h) {
  for (WndImpl* impl = LookupImpl(h); impl; impl = LookupImpl(impl->parent)) {
    if (impl->style & WS_DISABLED) return true;
    if (!(impl->style & WS_CHILD)) break;
  }
  return false;
}

// Nearest enabled window at or above h: clicks on a disabled child reach its parent.
HWND EnabledTarget(HWND h) {
  while (h) {
    WndImpl* impl = LookupImpl(h);
    if (!impl) return nullptr;
    if (!(impl->style & WS_DISABLED)) return IsDisabledChain(h) ? nullptr : h;
    if (!(impl->style & WS_CHILD)) return nullptr;
    h = impl->parent;
  }
  return nullptr;
}

HWND WindowUnder(CWndWidget* w, QPoint global) {
  QWidget* top = w->window();
  QWidget* hit = nullptr;
  QPoint local = top->mapFromGlobal(global);
  if (top->rect().contains(local)) hit = top->childAt(local);
  if (!hit && top->rect().contains(local)) hit = top;
  if (!hit) hit = QApplication::widgetAt(global);
  CWnd* wnd = WndFromWidget(hit);
  return wnd ? wnd->m_hWnd : nullptr;
}

UINT MouseKeyFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
  UINT f = 0;
  if (b & Qt::LeftButton) f |= MK_LBUTTON;
  if (b & Qt::RightButton) f |= MK_RBUTTON;
  if (b & Qt::MiddleButton) f |= MK_MBUTTON;
  if (m & Qt::ShiftModifier) f |= MK_SHIFT;
  if (m & Qt::ControlModifier) f |= MK_CONTROL;
  return f;
}

void PostLeave(HWND h) {
  WndImpl* impl = LookupImpl(h);
  if (!impl) return;
  if (impl->trackLeave) {
    impl->trackLeave = false;
    PostMessage(h, WM_MOUSELEAVE, 0, 0);
  }
  if (impl->trackHover) {
    impl->trackHover = false;
    if (impl->widget && impl->hoverTimerId) impl->widget->killTimer(impl->hoverTimerId);
    impl->hoverTimerId = 0;
  }
  if (g_tracked == h) g_tracked = nullptr;
}

void RestartHover(WndImpl* impl) {
  if (!impl->trackHover || !impl->widget) return;
  if (impl->hoverTimerId) impl->widget->killTimer(impl->hoverTimerId);
  impl->hoverTimerId = impl->widget->startTimer(static_cast<int>(impl->hoverTime));
}

UINT MouseMsg(Qt::MouseButton b, int kind) {
  UINT base = b == Qt::RightButton    ? WM_RBUTTONDOWN
              : b == Qt::MiddleButton ? WM_MBUTTONDOWN
                                      : WM_LBUTTONDOWN;
  return base + static_cast<UINT>(kind);  // DOWN, UP, DBLCLK follow each other
}

void ApplyCursor(HWND h) {
  WndImpl* impl = LookupImpl(h);
  if (!impl || !impl->widget) return;
  if (!g_cursorSet) return;
  uintptr_t id = reinterpret_cast<uintptr_t>(g_cursor);
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (id) {
    case 0:
      shape = Qt::BlankCursor;
      break;
    case 32513:
      shape = Qt::IBeamCursor;
      break;
    case 32514:
      shape = Qt::WaitCursor;
      break;
    case 32515:
      shape = Qt::CrossCursor;
      break;
    case 32516:
      shape = Qt::UpArrowCursor;
      break;
    case 32642:
      shape = Qt::SizeFDiagCursor;
      break;
    case 32643:
      shape = Qt::SizeBDiagCursor;
      break;
    case 32644:
      shape = Qt::SizeHorCursor;
      break;
    case 32645:
      shape = Qt::SizeVerCursor;
      break;
    case 32646:
      shape = Qt::SizeAllCursor;
      break;
    case 32648:
      shape = Qt::ForbiddenCursor;
      break;
    case 32649:
      shape = Qt::PointingHandCursor;
      break;
    case 32650:
      shape = Qt::BusyCursor;
      break;
    case 32651:
      shape = Qt::WhatsThisCursor;
      break;
    default:
      shape = Qt::ArrowCursor;
      break;
  }
  if (impl->widget->cursor().shape() != shape) impl->widget->setCursor(QCursor(shape));
}

void SendSetCursor(HWND target, UINT msg, int hit) {
  g_cursorWnd = target;
  SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
              MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(msg)));
}

// The widget that holds the keyboard grab and the one the keys are for, see UpdateKeyboardGrab.
QPointer<QWidget> g_keyGrab;
QPointer<QWidget> g_keyGrabFor;
bool g_keyReleasePending = false;

// Where a popup's keyboard grab is held: the top-level window of its owner where that one is shown
// and takes input (the frame of a menu's drop-downs), else the popup. The holder stays while the
// popups of one menu come and go: the desktop lets a grab go when its window goes, and a key
// pressed before the next popup grabbed again would reach whatever window it has focused.
QWidget* KeyGrabHolder(WndImpl* popup) {
  WndImpl* owner = LookupImpl(TopLevelOf(popup->owner));
  if (owner && owner->widget && owner->widget->isVisible() && owner->widget->isEnabled() &&
      !(owner->style & WS_DISABLED))
    return owner->widget;
  return popup->widget;
}

void ReleaseKeyboardGrab() {
  if (g_keyGrab) g_keyGrab->releaseKeyboard();
  g_keyGrab = nullptr;
  g_keyGrabFor = nullptr;
}

// A menu's loop takes every key: while the focus and the mouse capture are in a popup that the
// desktop never activates (a drop-down shown without activation), the keys are grabbed for the
// focus window, as the system hands them to it; otherwise they would go to the active window's
// focused widget. Let go when the focus or the capture leaves, or the popup goes, and no other
// popup takes the keys by the next turn of the loop (a submenu closed, the menu below takes the
// keys again once its own loop runs).
void UpdateKeyboardGrab() {
  QWidget* want = nullptr;
  const HWND top = g_focus ? TopLevelOf(g_focus) : nullptr;
  WndImpl* ti = LookupImpl(top);
  if (ti && ti->widget && g_capture && TopLevelOf(g_capture) == top && ti->widget->isVisible() &&
      (ti->style & WS_POPUP) && (ti->style & WS_CAPTION) != WS_CAPTION &&
      !ti->widget->isActiveWindow()) {
    if (CWndWidget* fw = WidgetOf(g_focus)) want = fw->focusProxy() ? fw->focusProxy() : fw;
  }
  // The offscreen platform has no keyboard to grab: keys go to the focus window there.
  if (want && QGuiApplication::platformName() == QLatin1String("offscreen")) want = nullptr;
  if (want) {
    g_keyGrabFor = want;
    QWidget* holder = KeyGrabHolder(ti);
    if (g_keyGrab == holder) return;
    if (g_keyGrab) g_keyGrab->releaseKeyboard();
    g_keyGrab = holder;
    holder->grabKeyboard();
    return;
  }
  g_keyGrabFor = nullptr;
  if (!g_keyGrab || g_keyReleasePending) return;
  g_keyReleasePending = true;
  if (!RunLaterOnUi([] {
        g_keyReleasePending = false;
        if (!g_keyGrabFor) ReleaseKeyboardGrab();
      })) {
    g_keyReleasePending = false;
    ReleaseKeyboardGrab();
  }
}

// The widget a key that reached the grab's holder is for: the popup with the focus, or, while the
// grab waits to be let go, the focus window (nullptr: the holder itself).
QWidget* KeyGrabTarget(QWidget* holder) {
  if (holder != g_keyGrab) return nullptr;
  QWidget* to = g_keyGrabFor;
  if (!to)
    if (CWndWidget* fw = WidgetOf(g_focus)) to = fw->focusProxy() ? fw->focusProxy() : fw;
  return to != holder ? to : nullptr;
}

// The enabled window that a disabled top-level window waits for: of the visible windows it owns
// that take the activation, the one running a modal loop, else the newest (or, when that one is
// disabled too, the one it owns in turn).
HWND ModalWindowOf(HWND top, int depth = 0) {
  WndImpl* ti = LookupImpl(top);
  if (!ti || !(ti->style & WS_DISABLED) || depth > 16) return nullptr;
  HWND newest = nullptr;
  for (auto it = ti->owned.rbegin(); it != ti->owned.rend(); ++it) {
    WndImpl* oi = LookupImpl(*it);
    if (!oi || !oi->widget || !(oi->style & WS_VISIBLE) || (oi->exStyle & WS_EX_NOACTIVATE))
      continue;
    const HWND candidate = (oi->style & WS_DISABLED) ? ModalWindowOf(*it, depth + 1) : *it;
    if (!candidate) continue;
    if (oi->modal) return candidate;
    if (!newest) newest = candidate;
  }
  return newest;
}

}  // namespace

void ActivateModalWindowOf(HWND h) {
  const HWND modal = ModalWindowOf(TopLevelOf(h));
  if (!modal) return;
  if (CWndWidget* w = WidgetOf(modal)) {
    w->raise();
    w->activateWindow();
  }
  if (GetActiveWindow() == modal) {
    // The desktop had moved the activation; the dialog keeps its focus control.
    if (HWND f = GetFocus(); !f || TopLevelOf(f) != modal)
      SendMessage(modal, WM_ACTIVATE, WA_ACTIVE, 0);
  } else {
    SetActiveWindow(modal);
  }
}

namespace {

void ChangeFocus(HWND to, bool moveToolkitFocus) {
  HWND old = g_focus;
  if (old == to) return;
  g_focus = to;
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
  if (g_focus != to) return;  // the handler moved it elsewhere
  if (to) {
    WndImpl* impl = LookupImpl(to);
    if (impl && impl->widget && moveToolkitFocus) impl->widget->setFocus(Qt::OtherFocusReason);
    SendMessage(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  UpdateKeyboardGrab();
}

int ScanCodeOf(UINT vk) {
  // Set-1 make codes of a standard keyboard.
  static const std::pair<UINT, int> table[] = {
      {VK_ESCAPE, 0x01},   {'1', 0x02},         {'2', 0x03},          {'3', 0x04},
      {'4', 0x05},         {'5', 0x06},         {'6', 0x07},          {'7', 0x08},
      {'8', 0x09},         {'9', 0x0A},         {'0', 0x0B},          {VK_OEM_MINUS, 0x0C},
      {VK_OEM_PLUS, 0x0D}, {VK_BACK, 0x0E},     {VK_TAB, 0x0F},       {'Q', 0x10},
      {'W', 0x11},         {'E', 0x12},         {'R', 0x13},          {'T', 0x14},
      {'Y', 0x15},         {'U', 0x16},         {'I', 0x17},          {'O', 0x18},
      {'P', 0x19},         {VK_OEM_4, 0x1A},    {VK_OEM_6, 0x1B},     {VK_RETURN, 0x1C},
      {VK_CONTROL, 0x1D},  {'A', 0x1E},         {'S', 0x1F},          {'D', 0x20},
      {'F', 0x21},         {'G', 0x22},         {'H', 0x23},          {'J', 0x24},
      {'K', 0x25},         {'L', 0x26},         {VK_OEM_1, 0x27},     {VK_OEM_7, 0x28},
      {VK_OEM_3, 0x29},    {VK_SHIFT, 0x2A},    {VK_OEM_5, 0x2B},     {'Z', 0x2C},
      {'X', 0x2D},         {'C', 0x2E},         {'V', 0x2F},          {'B', 0x30},
      {'N', 0x31},         {'M', 0x32},         {VK_OEM_COMMA, 0x33}, {VK_OEM_PERIOD, 0x34},
      {VK_OEM_2, 0x35},    {VK_MULTIPLY, 0x37}, {VK_MENU, 0x38},      {VK_SPACE, 0x39},
      {VK_CAPITAL, 0x3A},  {VK_F1, 0x3B},       {VK_F2, 0x3C},        {VK_F3, 0x3D},
      {VK_F4, 0x3E},       {VK_F5, 0x3F},       {VK_F6, 0x40},        {VK_F7, 0x41},
      {VK_F8, 0x42},       {VK_F9, 0x43},       {VK_F10, 0x44},       {VK_NUMLOCK, 0x45},
      {VK_SCROLL, 0x46},   {VK_HOME, 0x47},     {VK_NUMPAD7, 0x47},   {VK_UP, 0x48},
      {VK_NUMPAD8, 0x48},  {VK_PRIOR, 0x49},    {VK_NUMPAD9, 0x49},   {VK_SUBTRACT, 0x4A},
      {VK_LEFT, 0x4B},     {VK_NUMPAD4, 0x4B},  {VK_NUMPAD5, 0x4C},   {VK_CLEAR, 0x4C},
      {VK_RIGHT, 0x4D},    {VK_NUMPAD6, 0x4D},  {VK_ADD, 0x4E},       {VK_END, 0x4F},
      {VK_NUMPAD1, 0x4F},  {VK_DOWN, 0x50},     {VK_NUMPAD2, 0x50},   {VK_NEXT, 0x51},
      {VK_NUMPAD3, 0x51},  {VK_INSERT, 0x52},   {VK_NUMPAD0, 0x52},   {VK_DELETE, 0x53},
      {VK_DECIMAL, 0x53},  {VK_F11, 0x57},      {VK_F12, 0x58},       {VK_LWIN, 0x5B},
      {VK_RWIN, 0x5C},     {VK_APPS, 0x5D},     {VK_DIVIDE, 0x35},
  };
  for (auto& [v, sc] : table)
    if (v == vk) return sc;
  return 0;
}

bool IsExtendedKey(UINT vk) {
  switch (vk) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_SNAPSHOT:
      return true;
    default:
      return false;
  }
}

// The character TranslateMessage would make of a key, 0 for none.
UINT CharOf(QKeyEvent* e, UINT vk) {
  const QString text = e->text();
  if (!text.isEmpty()) {
    char32_t c = text.toUcs4().value(0);
    if (c) return static_cast<UINT>(c);
  }
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  if (vk == VK_RETURN) return ctrl ? 10 : 13;
  if (vk == VK_BACK) return ctrl ? 127 : 8;
  if (vk == VK_TAB) return 9;
  if (vk == VK_ESCAPE) return 27;
  if (vk == VK_SPACE) return 32;
  if (ctrl && vk >= 'A' && vk <= 'Z') return vk - 'A' + 1;
  return 0;
}

}  // namespace

UINT KeyFlagsNow() {
  Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
  if (g_keysDown.count(VK_SHIFT)) mods |= Qt::ShiftModifier;
  if (g_keysDown.count(VK_CONTROL)) mods |= Qt::ControlModifier;
  return MouseKeyFlags(QGuiApplication::mouseButtons() | g_simButtons, mods);
}

namespace {
// Why the toolkit last gave a widget the focus (its focus-changed signal comes after that).
Qt::FocusReason g_focusInReason = Qt::OtherFocusReason;

// The toolkit may take the activation from a window whose top the desktop still gives the input
// focus: a dialog that closed before the window manager had focused it starts the toolkit's wait
// for the next window's focus event, and the window manager sends none for the window that had
// it all along. A button pressed meanwhile would let go of the press, and its release would not
// click; it stays pressed, and the window is active again.
bool KeepPressAcrossLostActivation(QObject* o) {
  auto* button = qobject_cast<QAbstractButton*>(o);
  if (!button || !button->isDown()) return false;
  CWnd* w = WndFromWidget(button);
  const HWND top = w ? TopLevelOf(w->m_hWnd) : nullptr;
  if (!top || DesktopFocusTop() != top) return false;
  QPointer<QWidget> window(button->window());
  auto reactivate = [window] {
    if (window && window->isVisible() && !QApplication::activeWindow())
      QApplication::setActiveWindow(window);
  };
  if (!RunLaterOnUi(reactivate)) reactivate();
  return true;
}

// The toolkit's focus events, before its widgets see them.
class FocusEventFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // It sees every event first, the queue's events from other threads too: what their posters
    // wrote reaches this thread through the toolkit's lock, which the thread sanitizer cannot
    // see (TsanSync.h).
    TsanAcquire(e);
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        g_lastInputTick = GetTickCount();
        break;
      default:
        break;
    }
    if (e->type() == QEvent::KeyRelease) {
      // A key let go wherever it went (a grabbing widget, a plain popup, a key a loop holds back)
      // is not down any more for GetAsyncKeyState.
      const auto* k = static_cast<QKeyEvent*>(e);
      if (!k->isAutoRepeat())
        if (UINT vk = VirtualKeyFromQtKey(k->key(), k->modifiers() & Qt::KeypadModifier))
          g_keysDown.erase(static_cast<int>(vk));
      return false;
    }
    if (e->type() == QEvent::FocusIn) {
      g_focusInReason = static_cast<QFocusEvent*>(e)->reason();
      return false;
    }
    return e->type() == QEvent::FocusOut &&
           static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason &&
           KeepPressAcrossLostActivation(o);
  }
};

// A window behind a modal dialog does not take the focus from it when the desktop activates that
// window (a menu that closed late hands the activation back to its frame): the dialog's box keeps
// what is typed next, as on the system, where such a window is never activated.
bool KeepFocusFrom(HWND to) {
  if (IsDisabledChain(to)) return true;
  if (g_focusInReason != Qt::ActiveWindowFocusReason) return false;
  const HWND focus = GetFocus();
  if (!focus) return false;
  const HWND top = TopLevelOf(focus);
  WndImpl* ti = LookupImpl(top);
  return ti && ti->modal && TopLevelOf(to) != top;
}
}  // namespace

void InstallInputHooks() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return;
  app->installEventFilter(new FocusEventFilter(app));
  QObject::connect(app, &QApplication::focusChanged, app, [](QWidget*, QWidget* now) {
    // Focus the toolkit moved by itself (a click into a wrapped control): tell the windows.
    if (!now) return;
    CWnd* w = WndFromWidget(now);
    if (w && w->m_hWnd != g_focus && !KeepFocusFrom(w->m_hWnd)) ChangeFocus(w->m_hWnd, false);
    g_focusInReason = Qt::OtherFocusReason;
  });
}

void WindowGone(HWND h) {
  WndImpl* impl = LookupImpl(h);
  auto inside = [h](HWND x) { return x && (x == h || IsChild(h, x)); };
  if (inside(g_capture)) {
    HWND old = g_capture;
    g_capture = nullptr;
    if (impl && impl->widget && QWidget::mouseGrabber() == impl->widget)
      impl->widget->releaseMouse();
    if (IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  }
  if (inside(g_focus)) {
    HWND old = g_focus;
    g_focus = nullptr;
    if (IsWindow(old)) SendMessage(old, WM_KILLFOCUS, 0, 0);
  }
  if (inside(g_active)) g_active = nullptr;
  UpdateKeyboardGrab();
  if (inside(g_cursorWnd)) g_cursorWnd = nullptr;
  if (inside(g_tracked)) g_tracked = nullptr;
  if (g_lastClick.hwnd == h) g_lastClick = LastClick{};
  if (impl) {
    for (auto it = g_pressed.begin(); it != g_pressed.end();)
      it = it->first == impl->widget ? g_pressed.erase(it) : std::next(it);
  }
}

void ApplyCursorTo(WndImpl* impl) { ApplyCursor(impl->hwnd); }

// The messages posted before this input go first; false when they took its window away.
bool PostedGoFirst(CWndWidget* w) {
  const QPointer<CWndWidget> alive(w);
  DeliverPostedBeforeInput();
  return alive && alive->m_impl;
}

void HandleMouse(CWndWidget* w, QMouseEvent* e, int kind) {
  if (!w->m_impl || !PostedGoFirst(w)) return;
  const QPoint global = e->globalPosition().toPoint();
  const Qt::MouseButton button = e->button();
  if (kind == 2) {
    // The toolkit's double click right after a press we already took is that press again.
    if (g_pressed.count({w, static_cast<int>(button)})) return;
    kind = 0;
  }
  if (kind == 0) g_pressed.insert({w, static_cast<int>(button)});
  // A button comes up once, wherever: the release may reach the window that took the capture
  // (a menu opened by the press), and the window pressed must not keep the press, or the next
  // click's double click there would be taken for it and dropped.
  if (kind == 1)
    for (auto it = g_pressed.begin(); it != g_pressed.end();)
      it = it->second == static_cast<int>(button) ? g_pressed.erase(it) : std::next(it);

  // A scroll bar being held or dragged takes the mouse until its button comes up.
  if (ScrollBarTracking(global, button, kind)) return;
  // So does a window following the pointer by its frame.
  if (FrameDragTracking(global, button, kind)) return;

  HWND target = g_capture;
  if (!target) {
    target = (e->buttons() != Qt::NoButton || kind == 1) ? WindowUnder(w, global) : w->m_impl->hwnd;
    target = EnabledTarget(target);
  }
  if (!target) return;
  WndImpl* impl = LookupImpl(target);
  if (!impl) return;

  const bool samePos = kind == 3 && global == g_lastMouse;
  g_lastMouse = global;
  if (!samePos) ResetIdle();
  if (kind == 3 && samePos) return;

  if (g_tracked && g_tracked != target) PostLeave(g_tracked);

  POINT client{global.x(), global.y()};
  ScreenToClient(target, &client);
  RECT rc;
  GetClientRect(target, &rc);
  const bool inClient =
      client.x >= 0 && client.y >= 0 && client.x < rc.right && client.y < rc.bottom;

  UINT msg = WM_MOUSEMOVE;
  if (kind == 0) {
    const long long now = InputNowMs();
    const quint64 stamp = e->timestamp();
    const int slop = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
    const bool dbl = (impl->classStyle & CS_DBLCLKS) && g_lastClick.hwnd == target &&
                     g_lastClick.button == button &&
                     SinceLastClick(stamp, now) <= static_cast<long long>(GetDoubleClickTime()) &&
                     std::abs(global.x() - g_lastClick.pos.x()) <= slop &&
                     std::abs(global.y() - g_lastClick.pos.y()) <= slop;
    if (dbl) {
      msg = MouseMsg(button, 2);
      g_lastClick = LastClick{};
    } else {
      msg = MouseMsg(button, 0);
      g_lastClick = LastClick{target, button, now, stamp, global};
    }
  } else if (kind == 1) {
    msg = MouseMsg(button, 1);
  }

  if (!g_capture) {
    SendSetCursor(target, msg, inClient ? HTCLIENT : HTBORDER);
    impl = LookupImpl(target);
    if (!impl) return;
  }
  if (!inClient && !g_capture) {
    // A left press on a top-level window's own frame moves or sizes it where its hit test says.
    if (!ScrollBarPress(target, client, button, kind) && kind == 0 && button == Qt::LeftButton &&
        !(impl->style & WS_CHILD))
      FrameDragPress(target, global);
    return;  // the frame takes it
  }

  if (kind == 3) RestartHover(impl);
  MSG m{target,
        msg,
        MouseKeyFlags(e->buttons(), e->modifiers()),
        MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)),
        static_cast<DWORD>(InputNowMs()),
        POINT{global.x(), global.y()}};
  DispatchQueued(m);
}

void HandleWheel(CWndWidget* w, QWheelEvent* e) {
  if (!w->m_impl || !PostedGoFirst(w)) return;
  HWND target = g_capture ? g_capture : EnabledTarget(w->m_impl->hwnd);
  if (!target) return;
  const QPoint global = e->globalPosition().toPoint();
  int delta = e->angleDelta().y();
  if (delta == 0) return;
  ResetIdle();
  UINT flags = MouseKeyFlags(e->buttons(), e->modifiers());
  MSG m{target,
        WM_MOUSEWHEEL,
        MAKEWPARAM(static_cast<WORD>(flags), static_cast<WORD>(static_cast<short>(delta))),
        MAKELPARAM(static_cast<WORD>(global.x()), static_cast<WORD>(global.y())),
        static_cast<DWORD>(InputNowMs()),
        POINT{global.x(), global.y()}};
  DispatchQueued(m);
}

// The modifiers a key event carries are the keyboard's: a modifier whose release went to a
// window that was disabled or gone is not held down from then on.
void ForgetReleasedModifiers(const QKeyEvent* e, bool down) {
  struct Modifier {
    Qt::KeyboardModifier mod;
    int key;
    int vk;
  };
  static const Modifier kModifiers[] = {{Qt::ShiftModifier, Qt::Key_Shift, VK_SHIFT},
                                        {Qt::ControlModifier, Qt::Key_Control, VK_CONTROL},
                                        {Qt::AltModifier, Qt::Key_Alt, VK_MENU}};
  for (const Modifier& m : kModifiers)
    // The press of a modifier may not carry it yet.
    if (!(e->modifiers() & m.mod) && !(down && e->key() == m.key)) g_keysDown.erase(m.vk);
}

namespace {
// Whom the toolkit's keys go to now.
QWidget* KeyTarget() {
  // A grab takes the keys, as it does on the desktop.
  if (QWidget* grab = QWidget::keyboardGrabber()) return grab;
  if (HWND f = GetFocus())
    if (CWndWidget* w = WidgetOf(f)) {
      // A wrapped control inside the window keeps the keys it has focus for.
      QWidget* qf = QApplication::focusWidget();
      if (qf && WndFromWidget(qf) == w->m_impl->self) return qf;
      return w;
    }
  return QApplication::focusWidget();
}
}  // namespace

namespace {
// Buttons waiting for an ending modal loop, in the order they came (HoldClickForEndingLoop).
struct HeldClick {
  QPointer<QWidget> to;
  std::unique_ptr<QMouseEvent> event;
};
std::deque<HeldClick> g_heldClicks;

void ReplayHeldClicks() {
  std::deque<HeldClick> held;
  held.swap(g_heldClicks);
  // A window still disabled by a loop that is ending in turn keeps them again.
  for (HeldClick& c : held)
    if (c.to) QApplication::sendEvent(c.to, c.event.get());
}
}  // namespace

bool HoldClickForEndingLoop(CWndWidget* w, QEvent* e) {
  const QEvent::Type type = e->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
      type != QEvent::MouseButtonDblClick)
    return false;
  // Behind a button that waits, the others wait too: a release never overtakes its press.
  const bool first = g_heldClicks.empty();
  if (first && (w->isEnabled() || !ModalLoopEnding())) return false;
  g_heldClicks.push_back({w, std::unique_ptr<QMouseEvent>(static_cast<QMouseEvent*>(e)->clone())});
  // Taken here: the parents (disabled as well) do not keep it a second time.
  e->accept();
  if (first) {
    if (ModalLoopEnding())
      HoldUntilModalLoopEnds(ReplayHeldClicks);
    else if (!RunLaterOnUi(ReplayHeldClicks))
      ReplayHeldClicks();
  }
  return true;
}

bool InDisabledChain(HWND h) { return IsDisabledChain(h); }

bool PassKeyToFocus(HWND receiver, QKeyEvent* e) {
  // The window manager gives a dialog the keyboard some time after it showed or was clicked
  // into: keys typed meanwhile still reach the window that had it, and a person expects them in
  // the dialog's box that shows the caret. So while a modal dialog holds the focus (and for a
  // disabled window always) the key goes to the focus window, as it would where the focus moves
  // at once.
  static bool passing = false;
  // While a modal loop ends its keys wait for whoever takes them next (HandleKey).
  if (passing || ModalLoopEnding()) return false;
  const HWND focus = GetFocus();
  if (!focus || focus == receiver || IsDisabledChain(focus)) return false;
  const HWND top = TopLevelOf(focus);
  WndImpl* ti = LookupImpl(top);
  const bool behindModal = ti && ti->modal && TopLevelOf(receiver) != top;
  if (!behindModal && !IsDisabledChain(receiver)) return false;
  QWidget* to = KeyTarget();
  if (to && to->focusProxy()) to = to->focusProxy();
  CWnd* owner = to ? WndFromWidget(to) : nullptr;
  if (!owner || owner->m_hWnd != focus) return false;
  passing = true;
  QApplication::sendEvent(to, e);
  passing = false;
  return true;
}

namespace {
// Keys typed while a modal loop ends, in the order they came (HoldKeyForEndingLoop).
std::deque<std::unique_ptr<QKeyEvent>> g_heldKeys;

void ReplayHeldKeys() {
  std::deque<std::unique_ptr<QKeyEvent>> held;
  held.swap(g_heldKeys);
  // A key meeting another ending loop waits again.
  for (std::unique_ptr<QKeyEvent>& k : held)
    if (QWidget* target = KeyTarget()) QApplication::sendEvent(target, k.get());
}
}  // namespace

bool HoldKeyForEndingLoop(QKeyEvent* e) {
  if (!ModalLoopEnding()) {
    // The loop returned and the held keys wait only for their posted turn: a key read before
    // that turn must not overtake them (a Ctrl+A held would select the letters typed next).
    if (!g_heldKeys.empty()) ReplayHeldKeys();
    return false;
  }
  // The key goes to whoever takes the keys once that loop is over (the menu below).
  const bool first = g_heldKeys.empty();
  g_heldKeys.push_back(std::unique_ptr<QKeyEvent>(e->clone()));
  if (first) HoldUntilModalLoopEnds(ReplayHeldKeys);
  return true;
}

void HandleKey(CWndWidget* w, QKeyEvent* e, bool down) {
  if (!w->m_impl || HoldKeyForEndingLoop(e)) return;
  if (!PostedGoFirst(w)) return;
  if (QWidget* to = KeyGrabTarget(w)) {
    QApplication::sendEvent(to, e);
    return;
  }
  HWND target = w->m_impl->hwnd;
  ForgetReleasedModifiers(e, down);
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  UINT vk = VirtualKeyFromQtKey(e->key(), keypad);
  if (IsDisabledChain(target)) {
    // The key goes nowhere, but the keyboard's state still follows it.
    if (vk && !down) g_keysDown.erase(static_cast<int>(vk));
    return;
  }
  if (!vk) {
    // Keys without a code of their own may still type a character.
    if (down && !e->text().isEmpty()) {
      ResetIdle();
      UINT ch = static_cast<UINT>(e->text().toUcs4().value(0));
      MSG c{target,
            WM_CHAR,
            ch,
            MakeKeyLParam(0, 0, 1, false, false, false),
            static_cast<DWORD>(InputNowMs()),
            {}};
      DispatchQueued(c);
    }
    return;
  }
  ResetIdle();
  const bool wasDown = g_keysDown.count(static_cast<int>(vk)) > 0 || e->isAutoRepeat();
  if (down) {
    if (!wasDown && g_keysToggled.count(static_cast<int>(vk)))
      g_keysToggled.erase(static_cast<int>(vk));
    else if (!wasDown)
      g_keysToggled.insert(static_cast<int>(vk));
    g_keysDown.insert(static_cast<int>(vk));
  } else {
    g_keysDown.erase(static_cast<int>(vk));
  }
  const bool alt = e->modifiers() & Qt::AltModifier;
  // Alt combinations and F10 are system keys.
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const bool sys = ((alt || vk == VK_MENU) && !ctrl) || vk == VK_F10;
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  const UINT scan = static_cast<UINT>(ScanCodeOf(vk));
  LPARAM lp = MakeKeyLParam(vk, scan, 1, !down, down ? wasDown : true, alt);
  MSG m{target, msg, vk, lp, static_cast<DWORD>(InputNowMs()), {}};
  QPoint c = QCursor::pos();
  m.pt = POINT{c.x(), c.y()};
  // A key swallowed by PreTranslateMessage types no character either.
  const bool delivered = DispatchQueued(m);
  if (down && delivered && IsWindow(target)) {
    UINT ch = CharOf(e, vk);
    if (ch && !(ctrl && alt)) {
      MSG c{target, sys ? WM_SYSCHAR : WM_CHAR, ch, lp, m.time, m.pt};
      if (!(sys && vk == VK_F10)) DispatchQueued(c);
    }
  }
}

void HandleLeave(CWndWidget* w) {
  if (!w->m_impl) return;
  HWND h = w->m_impl->hwnd;
  // Only when the cursor really left this window (not into a child of it, which moves say).
  if (g_tracked == h) {
    QPoint local = w->mapFromGlobal(QCursor::pos());
    if (!w->rect().contains(local)) PostLeave(h);
  }
  if (g_cursorWnd == h) g_cursorWnd = nullptr;
}

void HandleHoverTimer(CWndWidget* w) {
  WndImpl* impl = w->m_impl;
  if (!impl) return;
  if (impl->hoverTimerId) w->killTimer(impl->hoverTimerId);
  impl->hoverTimerId = 0;
  if (!impl->trackHover) return;
  impl->trackHover = false;
  POINT p{QCursor::pos().x(), QCursor::pos().y()};
  ScreenToClient(impl->hwnd, &p);
  PostMessage(impl->hwnd, WM_MOUSEHOVER, KeyFlagsNow(),
              MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

// ---- Widget event entry points ----

void CWndWidget::mousePressEvent(QMouseEvent* e) { HandleMouse(this, e, 0); }
void CWndWidget::mouseReleaseEvent(QMouseEvent* e) { HandleMouse(this, e, 1); }
void CWndWidget::mouseDoubleClickEvent(QMouseEvent* e) { HandleMouse(this, e, 2); }
void CWndWidget::mouseMoveEvent(QMouseEvent* e) { HandleMouse(this, e, 3); }
void CWndWidget::wheelEvent(QWheelEvent* e) { HandleWheel(this, e); }
void CWndWidget::keyPressEvent(QKeyEvent* e) { HandleKey(this, e, true); }
void CWndWidget::keyReleaseEvent(QKeyEvent* e) { HandleKey(this, e, false); }
void CWndWidget::leaveEvent(QEvent*) { HandleLeave(this); }

}  // namespace win::detail

using namespace win::detail;

namespace win {

UINT VirtualKeyFromQtKey(int key, bool keypad) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    if (keypad) return VK_NUMPAD0 + static_cast<UINT>(key - Qt::Key_0);
    return static_cast<UINT>('0' + (key - Qt::Key_0));
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    case Qt::Key_Pause:
      return VK_PAUSE;
    case Qt::Key_Print:
      return VK_SNAPSHOT;
    case Qt::Key_Clear:
      return VK_CLEAR;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
      return VK_MENU;
    case Qt::Key_Meta:
      return VK_LWIN;
    case Qt::Key_Menu:
      return VK_APPS;
    case Qt::Key_CapsLock:
      return VK_CAPITAL;
    case Qt::Key_NumLock:
      return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
      return VK_SCROLL;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_Asterisk:
      return keypad ? VK_MULTIPLY : '8';
    case Qt::Key_Plus:
      return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus:
      return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Period:
      return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Slash:
      return keypad ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Comma:
      return VK_OEM_COMMA;
    case Qt::Key_Equal:
      return VK_OEM_PLUS;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
      return VK_OEM_1;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
      return VK_OEM_7;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
      return VK_OEM_4;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      return VK_OEM_6;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
      return VK_OEM_5;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
      return VK_OEM_3;
    case Qt::Key_Underscore:
      return VK_OEM_MINUS;
    case Qt::Key_Question:
      return VK_OEM_2;
    case Qt::Key_Less:
      return VK_OEM_COMMA;
    case Qt::Key_Greater:
      return VK_OEM_PERIOD;
    case Qt::Key_Exclam:
      return '1';
    case Qt::Key_At:
      return '2';
    case Qt::Key_NumberSign:
      return '3';
    case Qt::Key_Dollar:
      return '4';
    case Qt::Key_Percent:
      return '5';
    case Qt::Key_AsciiCircum:
      return '6';
    case Qt::Key_Ampersand:
      return '7';
    case Qt::Key_ParenLeft:
      return '9';
    case Qt::Key_ParenRight:
      return '0';
    default:
      return 0;
  }
}

LPARAM MakeKeyLParam(UINT vk, UINT scanCode, UINT repeat, bool up, bool wasDown, bool altDown) {
  uint32_t v = repeat & 0xFFFF;
  v |= (scanCode & 0xFF) << 16;
  if (IsExtendedKey(vk)) v |= 1u << 24;
  if (altDown) v |= 1u << 29;
  if (wasDown) v |= 1u << 30;
  if (up) v |= 1u << 31;
  // The packing is 32 bits wide, as the handlers read it.
  return static_cast<LPARAM>(static_cast<int32_t>(v));
}

}  // namespace win

// ---- Focus, capture, activation ----

HWND SetFocus(HWND hWnd) {
  HWND old = g_focus;
  if (hWnd && !IsWindow(hWnd)) return nullptr;
  if (hWnd && IsDisabledChain(hWnd)) return nullptr;
  ChangeFocus(hWnd, true);
  return old;
}

HWND GetFocus() {
  if (g_focus && !IsWindow(g_focus)) g_focus = nullptr;
  return g_focus;
}

HWND SetCapture(HWND hWnd) {
  HWND old = g_capture;
  if (!IsWindow(hWnd) || old == hWnd) return old;
  g_capture = hWnd;
  if (old && IsWindow(old)) {
    if (CWndWidget* ow = WidgetOf(old); ow && QWidget::mouseGrabber() == ow) ow->releaseMouse();
    SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  }
  // The desktop's grab keeps the mouse coming when it leaves our windows (not offscreen).
  if (g_capture == hWnd && QGuiApplication::platformName() != QLatin1String("offscreen")) {
    CWndWidget* w = WidgetOf(hWnd);
    if (w && w->isVisible()) w->grabMouse();
  }
  UpdateKeyboardGrab();
  return old;
}

BOOL ReleaseCapture() {
  HWND old = g_capture;
  if (!old) return TRUE;
  g_capture = nullptr;
  if (CWndWidget* w = WidgetOf(old); w && QWidget::mouseGrabber() == w) w->releaseMouse();
  UpdateKeyboardGrab();
  if (IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  if (g_capture && !IsWindow(g_capture)) g_capture = nullptr;
  return g_capture;
}

HWND SetActiveWindow(HWND hWnd) {
  HWND old = g_active;
  HWND top = TopLevelOf(hWnd);
  if (!top || top == old) return old;
  g_active = top;
  if (old && IsWindow(old))
    SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
  if (g_active != top) return old;
  if (CWndWidget* w = WidgetOf(top); w && w->isVisible()) w->activateWindow();
  SendMessage(top, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, IsIconic(top) ? 1 : 0),
              reinterpret_cast<LPARAM>(old));
  return old;
}

HWND GetActiveWindow() {
  if (g_active && !IsWindow(g_active)) g_active = nullptr;
  return g_active;
}

BOOL SetForegroundWindow(HWND hWnd) {
  if (!IsWindow(hWnd)) return FALSE;
  if (CWndWidget* w = WidgetOf(TopLevelOf(hWnd)); w && w->isVisible()) w->raise();
  SetActiveWindow(hWnd);
  return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND GetDesktopWindow() { return nullptr; }

CWnd* CWnd::SetFocus() { return CWnd::FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return CWnd::FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return CWnd::FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return CWnd::FromHandle(::GetCapture()); }
CWnd* CWnd::SetActiveWindow() { return CWnd::FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return CWnd::FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::GetForegroundWindow() { return CWnd::FromHandle(::GetForegroundWindow()); }

// ---- Cursors ----

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName) {
  if (hInstance || !IS_INTRESOURCE(lpCursorName)) return nullptr;
  uintptr_t id = reinterpret_cast<uintptr_t>(lpCursorName);
  switch (id) {
    case 32512:
    case 32513:
    case 32514:
    case 32515:
    case 32516:
    case 32642:
    case 32643:
    case 32644:
    case 32645:
    case 32646:
    case 32648:
    case 32649:
    case 32650:
    case 32651:
      return reinterpret_cast<HCURSOR>(id);
    default:
      return nullptr;
  }
}

HCURSOR SetCursor(HCURSOR hCursor) {
  HCURSOR old = g_cursor;
  g_cursor = hCursor;
  g_cursorSet = true;
  HWND h = g_capture ? g_capture : g_cursorWnd;
  if (h) ApplyCursor(h);
  return old;
}

HCURSOR GetCursor() { return g_cursor; }

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  QPoint p = QCursor::pos();
  *lpPoint = POINT{p.x(), p.y()};
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  // Moves the mouse there: the window under it gets WM_MOUSEMOVE.
  INPUT in{};
  in.type = INPUT_MOUSE;
  QPoint now = QCursor::pos();
  in.mi = MOUSEINPUT{x - now.x(), y - now.y(), 0, MOUSEEVENTF_MOVE, 0, 0};
  SendInput(1, &in, sizeof in);
  return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT t) {
  if (!t) return FALSE;
  WndImpl* impl = LookupImpl(t->hwndTrack);
  if (t->dwFlags & TME_QUERY) {
    t->dwFlags = 0;
    if (g_tracked) {
      WndImpl* ti = LookupImpl(g_tracked);
      t->hwndTrack = g_tracked;
      if (ti && ti->trackLeave) t->dwFlags |= TME_LEAVE;
      if (ti && ti->trackHover) t->dwFlags |= TME_HOVER;
    }
    return TRUE;
  }
  if (!impl) return FALSE;
  if (t->dwFlags & TME_CANCEL) {
    if (t->dwFlags & TME_LEAVE) impl->trackLeave = false;
    if (t->dwFlags & TME_HOVER) {
      impl->trackHover = false;
      if (impl->widget && impl->hoverTimerId) impl->widget->killTimer(impl->hoverTimerId);
      impl->hoverTimerId = 0;
    }
    return TRUE;
  }
  if (g_tracked && g_tracked != t->hwndTrack) PostLeave(g_tracked);
  // Asked while the cursor is elsewhere: the leave comes at once, as on Windows.
  bool over = false;
  if (impl->widget && impl->widget->isVisible()) {
    QPoint local = impl->widget->mapFromGlobal(QCursor::pos());
    over = impl->widget->rect().contains(local) || g_cursorWnd == t->hwndTrack;
  }
  if (t->dwFlags & TME_LEAVE) {
    impl->trackLeave = true;
    g_tracked = t->hwndTrack;
    if (!over) {
      PostLeave(t->hwndTrack);
      return TRUE;
    }
  }
  if (t->dwFlags & TME_HOVER) {
    impl->trackHover = true;
    impl->hoverTime = t->dwHoverTime == HOVER_DEFAULT ? 400 : t->dwHoverTime;
    g_tracked = t->hwndTrack;
    RestartHover(impl);
  }
  return TRUE;
}

SHORT GetKeyState(int nVirtKey) {
  bool down = false;
  const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  switch (nVirtKey) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
      down = (mods & Qt::ShiftModifier) || g_keysDown.count(VK_SHIFT);
      break;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
      down = (mods & Qt::ControlModifier) || g_keysDown.count(VK_CONTROL);
      break;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
      down = (mods & Qt::AltModifier) || g_keysDown.count(VK_MENU);
      break;
    case VK_LBUTTON:
      down = (buttons | g_simButtons) & Qt::LeftButton;
      break;
    case VK_RBUTTON:
      down = (buttons | g_simButtons) & Qt::RightButton;
      break;
    case VK_MBUTTON:
      down = (buttons | g_simButtons) & Qt::MiddleButton;
      break;
    default:
      down = g_keysDown.count(nVirtKey) > 0;
      break;
  }
  SHORT v = down ? static_cast<SHORT>(0x8000) : 0;
  if (g_keysToggled.count(nVirtKey)) v |= 1;
  return v;
}

BOOL ClipCursor(const RECT* lpRect) {
  if (!lpRect) return TRUE;
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

SHORT GetAsyncKeyState(int vKey) {
  return static_cast<SHORT>(GetKeyState(vKey) & static_cast<SHORT>(0x8000));
}

UINT GetDoubleClickTime() { return 500; }

BOOL GetLastInputInfo(PLASTINPUTINFO plii) {
  if (!plii || plii->cbSize != sizeof(LASTINPUTINFO)) return FALSE;
  plii->dwTime = g_lastInputTick;
  return TRUE;
}

// ---- Synthesized input ----

namespace {

QPointer<QWidget> g_simPressWidget;  // the toolkit's implicit grab while a button is down
QPointer<QWidget> g_simUnder;

// The synthesized keyboard's own keys: the toolkit's modifiers only echo the last key event sent,
// so reading them back would keep a released Shift down for the next synthesized key.
Qt::KeyboardModifiers SimModifiers() {
  Qt::KeyboardModifiers m;
  if (g_keysDown.count(VK_SHIFT)) m |= Qt::ShiftModifier;
  if (g_keysDown.count(VK_CONTROL)) m |= Qt::ControlModifier;
  if (g_keysDown.count(VK_MENU)) m |= Qt::AltModifier;
  return m;
}

void SendEnterLeave(QWidget* now, QPoint global) {
  if (g_simUnder == now) return;
  if (QWidget* old = g_simUnder) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(old, &leave);
  }
  g_simUnder = now;
  if (now) {
    QPointF local = now->mapFromGlobal(QPointF(global));
    QEnterEvent enter(local, local, QPointF(global));
    QApplication::sendEvent(now, &enter);
  }
}

// `stamp`: the input's own time stamp, 0 for none (the time it is handled then counts).
void SimMouse(QEvent::Type type, Qt::MouseButton button, QPoint global, DWORD stamp = 0) {
  QWidget* target = QWidget::mouseGrabber();
  if (!target && g_simPressWidget && (type != QEvent::MouseButtonPress || g_simButtons))
    target = g_simPressWidget;
  QWidget* under = QApplication::widgetAt(global);
  if (!target) target = under;
  if (type == QEvent::MouseMove && !g_simButtons) SendEnterLeave(under, global);
  if (!target) return;
  if (type == QEvent::MouseButtonPress) {
    if (!g_simButtons) g_simPressWidget = target;
    g_simButtons |= button;
  } else if (type == QEvent::MouseButtonRelease) {
    g_simButtons &= ~Qt::MouseButtons(button);
  }
  QPointF local = target->mapFromGlobal(QPointF(global));
  QMouseEvent ev(type, local, local, QPointF(global), button, g_simButtons, SimModifiers());
  if (stamp) ev.setTimestamp(stamp);
  QApplication::sendEvent(target, &ev);
  if (type == QEvent::MouseButtonRelease && !g_simButtons) {
    g_simPressWidget = nullptr;
    SendEnterLeave(QApplication::widgetAt(global), global);
  }
}

void SimWheel(int delta, QPoint global) {
  QWidget* target = QWidget::mouseGrabber();
  if (!target) target = QApplication::widgetAt(global);
  if (!target) return;
  QPointF local = target->mapFromGlobal(QPointF(global));
  QWheelEvent ev(local, QPointF(global), QPoint(), QPoint(0, delta), g_simButtons, SimModifiers(),
                 Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &ev);
}

int QtKeyFromVirtualKey(UINT vk) {
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + static_cast<int>(vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + static_cast<int>(vk - '0');
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0);
  if (vk >= VK_F1 && vk <= VK_F12 + 12) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
  switch (vk) {
    case VK_ESCAPE:
      return Qt::Key_Escape;
    case VK_TAB:
      return Qt::Key_Tab;
    case VK_BACK:
      return Qt::Key_Backspace;
    case VK_RETURN:
      return Qt::Key_Return;
    case VK_INSERT:
      return Qt::Key_Insert;
    case VK_DELETE:
      return Qt::Key_Delete;
    case VK_PAUSE:
      return Qt::Key_Pause;
    case VK_SNAPSHOT:
      return Qt::Key_Print;
    case VK_CLEAR:
      return Qt::Key_Clear;
    case VK_HOME:
      return Qt::Key_Home;
    case VK_END:
      return Qt::Key_End;
    case VK_LEFT:
      return Qt::Key_Left;
    case VK_UP:
      return Qt::Key_Up;
    case VK_RIGHT:
      return Qt::Key_Right;
    case VK_DOWN:
      return Qt::Key_Down;
    case VK_PRIOR:
      return Qt::Key_PageUp;
    case VK_NEXT:
      return Qt::Key_PageDown;
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
      return Qt::Key_Shift;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
      return Qt::Key_Control;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
      return Qt::Key_Alt;
    case VK_LWIN:
    case VK_RWIN:
      return Qt::Key_Meta;
    case VK_APPS:
      return Qt::Key_Menu;
    case VK_CAPITAL:
      return Qt::Key_CapsLock;
    case VK_NUMLOCK:
      return Qt::Key_NumLock;
    case VK_SCROLL:
      return Qt::Key_ScrollLock;
    case VK_SPACE:
      return Qt::Key_Space;
    case VK_MULTIPLY:
      return Qt::Key_Asterisk;
    case VK_ADD:
      return Qt::Key_Plus;
    case VK_SUBTRACT:
      return Qt::Key_Minus;
    case VK_DECIMAL:
      return Qt::Key_Period;
    case VK_DIVIDE:
      return Qt::Key_Slash;
    case VK_OEM_PLUS:
      return Qt::Key_Equal;
    case VK_OEM_MINUS:
      return Qt::Key_Minus;
    case VK_OEM_COMMA:
      return Qt::Key_Comma;
    case VK_OEM_PERIOD:
      return Qt::Key_Period;
    case VK_OEM_1:
      return Qt::Key_Semicolon;
    case VK_OEM_2:
      return Qt::Key_Slash;
    case VK_OEM_3:
      return Qt::Key_QuoteLeft;
    case VK_OEM_4:
      return Qt::Key_BracketLeft;
    case VK_OEM_5:
      return Qt::Key_Backslash;
    case VK_OEM_6:
      return Qt::Key_BracketRight;
    case VK_OEM_7:
      return Qt::Key_Apostrophe;
    default:
      return 0;
  }
}

bool IsKeypadVk(UINT vk) { return (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE); }

// What a US keyboard types for the key, with Shift as given.
QString TextOf(UINT vk, bool shift, bool ctrl) {
  if (ctrl) return {};
  if (vk >= 'A' && vk <= 'Z') return QString(QChar(shift ? vk : vk - 'A' + 'a'));
  static const char* digitsShifted = ")!@#$%^&*(";
  if (vk >= '0' && vk <= '9') return QString(QChar(shift ? digitsShifted[vk - '0'] : vk));
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return QString(QChar('0' + (vk - VK_NUMPAD0)));
  struct Pair {
    UINT vk;
    char plain;
    char shifted;
  };
  static const Pair pairs[] = {
      {VK_SPACE, ' ', ' '},     {VK_RETURN, '\r', '\r'},  {VK_TAB, '\t', '\t'},
      {VK_BACK, '\b', '\b'},    {VK_ESCAPE, 27, 27},      {VK_OEM_PLUS, '=', '+'},
      {VK_OEM_MINUS, '-', '_'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_PERIOD, '.', '>'},
      {VK_OEM_1, ';', ':'},     {VK_OEM_2, '/', '?'},     {VK_OEM_3, '`', '~'},
      {VK_OEM_4, '[', '{'},     {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},
      {VK_OEM_7, '\'', '"'},    {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},
      {VK_SUBTRACT, '-', '-'},  {VK_DECIMAL, '.', '.'},   {VK_DIVIDE, '/', '/'},
  };
  for (const Pair& p : pairs)
    if (p.vk == vk) return QString(QChar(shift ? p.shifted : p.plain));
  return {};
}

void SimKey(UINT vk, bool up, char32_t unicode) {
  QWidget* target = KeyTarget();
  if (!target) return;
  if (unicode) {
    QString text = QString::fromUcs4(&unicode, 1);
    QKeyEvent ev(up ? QEvent::KeyRelease : QEvent::KeyPress, 0, SimModifiers(), text);
    QApplication::sendEvent(target, &ev);
    return;
  }
  const int key = QtKeyFromVirtualKey(vk);
  if (!key) return;
  const bool wasDown = g_keysDown.count(static_cast<int>(vk)) > 0;
  Qt::KeyboardModifiers mods = SimModifiers();
  // The modifier's own press already carries it, its release no longer does (as the toolkit).
  auto modOf = [](UINT v) -> Qt::KeyboardModifier {
    if (v == VK_SHIFT) return Qt::ShiftModifier;
    if (v == VK_CONTROL) return Qt::ControlModifier;
    if (v == VK_MENU) return Qt::AltModifier;
    return Qt::NoModifier;
  };
  UINT norm = vk == VK_LSHIFT || vk == VK_RSHIFT       ? VK_SHIFT
              : vk == VK_LCONTROL || vk == VK_RCONTROL ? VK_CONTROL
              : vk == VK_LMENU || vk == VK_RMENU       ? VK_MENU
                                                       : vk;
  if (Qt::KeyboardModifier m = modOf(norm); m != Qt::NoModifier) {
    if (up)
      mods &= ~Qt::KeyboardModifiers(m);
    else
      mods |= m;
  }
  if (IsKeypadVk(vk)) mods |= Qt::KeypadModifier;
  QString text = up ? QString() : TextOf(vk, mods & Qt::ShiftModifier, mods & Qt::ControlModifier);
  QKeyEvent ev(up ? QEvent::KeyRelease : QEvent::KeyPress, key, mods, text, !up && wasDown);
  QApplication::sendEvent(target, &ev);
  // A modifier's key event may not reach one of our windows; its state still counts.
  if (norm != vk || modOf(norm) != Qt::NoModifier) {
    if (up)
      g_keysDown.erase(static_cast<int>(norm));
    else
      g_keysDown.insert(static_cast<int>(norm));
  }
}

}  // namespace

void win::detail::DeliverDesktopFocus(HWND hWnd) {
  CWndWidget* w = WidgetOf(hWnd);
  if (!w) return;
  QWidget* to = w->focusProxy() ? w->focusProxy() : w;
  to->window()->activateWindow();
  QCoreApplication::processEvents();
  to->setFocus(Qt::ActiveWindowFocusReason);
}

// With hWnd nullptr the key goes to a plain toolkit widget that is none of our windows (a popup
// that grabbed the keyboard).
void win::detail::DeliverDesktopKey(HWND hWnd, UINT vk, bool up) {
  CWndWidget* w = hWnd ? WidgetOf(hWnd) : nullptr;
  const int key = QtKeyFromVirtualKey(vk);
  if ((hWnd && !w) || !key) return;
  static QPointer<QWidget> s_plain;
  if (!w && !s_plain) s_plain = new QWidget;
  QWidget* to = !w ? s_plain.data() : w->focusProxy() ? w->focusProxy() : w;
  Qt::KeyboardModifiers mods = SimModifiers();
  if (vk == VK_SHIFT) mods.setFlag(Qt::ShiftModifier, !up);
  if (vk == VK_CONTROL) mods.setFlag(Qt::ControlModifier, !up);
  const QString text =
      up ? QString() : TextOf(vk, mods & Qt::ShiftModifier, mods & Qt::ControlModifier);
  QKeyEvent ev(up ? QEvent::KeyRelease : QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(to, &ev);
  // The toolkit's own state follows the key wherever it went.
  if (vk == VK_SHIFT) {
    if (up)
      g_keysDown.erase(VK_SHIFT);
    else
      g_keysDown.insert(VK_SHIFT);
  }
}

UINT SendInput(UINT cInputs, const INPUT* pInputs, int) {
  if (!pInputs) return 0;
  win::EnsureUiApp();
  UINT done = 0;
  for (UINT i = 0; i < cInputs; ++i) {
    const INPUT& in = pInputs[i];
    if (in.type == INPUT_MOUSE) {
      const MOUSEINPUT& mi = in.mi;
      QPoint pos = QCursor::pos();
      if (mi.dwFlags & MOUSEEVENTF_MOVE) {
        if (mi.dwFlags & MOUSEEVENTF_ABSOLUTE) {
          QScreen* s = QGuiApplication::primaryScreen();
          QRect g = s ? s->geometry() : QRect(0, 0, 800, 600);
          pos = QPoint(
              g.left() + static_cast<int>((static_cast<long long>(mi.dx) * g.width()) / 65536),
              g.top() + static_cast<int>((static_cast<long long>(mi.dy) * g.height()) / 65536));
        } else {
          pos += QPoint(mi.dx, mi.dy);
        }
        QCursor::setPos(pos);
        win::detail::ForgetPointerPlace();
        SimMouse(QEvent::MouseMove, Qt::NoButton, pos);
      }
      struct B {
        DWORD flag;
        QEvent::Type type;
        Qt::MouseButton button;
      };
      // The flags name physical buttons; a left-handed desktop swaps them, as for its own input.
      const bool swapped = (mi.dwFlags & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP |
                                          MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_RIGHTUP)) &&
                           GetSystemMetrics(SM_SWAPBUTTON) != 0;
      const Qt::MouseButton left = swapped ? Qt::RightButton : Qt::LeftButton;
      const Qt::MouseButton right = swapped ? Qt::LeftButton : Qt::RightButton;
      const B buttons[] = {
          {MOUSEEVENTF_LEFTDOWN, QEvent::MouseButtonPress, left},
          {MOUSEEVENTF_LEFTUP, QEvent::MouseButtonRelease, left},
          {MOUSEEVENTF_RIGHTDOWN, QEvent::MouseButtonPress, right},
          {MOUSEEVENTF_RIGHTUP, QEvent::MouseButtonRelease, right},
          {MOUSEEVENTF_MIDDLEDOWN, QEvent::MouseButtonPress, Qt::MiddleButton},
          {MOUSEEVENTF_MIDDLEUP, QEvent::MouseButtonRelease, Qt::MiddleButton},
      };
      for (const B& b : buttons)
        if (mi.dwFlags & b.flag) SimMouse(b.type, b.button, pos, mi.time);
      if (mi.dwFlags & MOUSEEVENTF_WHEEL)
        SimWheel(static_cast<int>(static_cast<int32_t>(mi.mouseData)), pos);
    } else if (in.type == INPUT_KEYBOARD) {
      const KEYBDINPUT& ki = in.ki;
      const bool up = ki.dwFlags & KEYEVENTF_KEYUP;
      if (ki.dwFlags & KEYEVENTF_UNICODE)
        SimKey(0, up, ki.wScan);
      else
        SimKey(ki.wVk, up, 0);
    } else {
      continue;
    }
    ++done;
  }
  return done;
}

void mouse_event(DWORD dwFlags, DWORD dx, DWORD dy, DWORD dwData, ULONG_PTR dwExtraInfo) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi = MOUSEINPUT{static_cast<LONG>(dx), static_cast<LONG>(dy), dwData, dwFlags, 0, dwExtraInfo};
  SendInput(1, &in, sizeof in);
}

void keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, ULONG_PTR dwExtraInfo) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki = KEYBDINPUT{bVk, bScan, dwFlags, 0, dwExtraInfo};
  SendInput(1, &in, sizeof in);
}
