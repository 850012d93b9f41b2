// The desktop's mouse-button setting and where its input focus is. Apart from the other sources:
// the X headers define names (None, Bool, Status, ...) that the rest of the layer uses for its own.

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <functional>

#include "win/detail/WndImpl.h"

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xlib.h>
#endif

namespace win::detail {

bool DesktopSwapsMouseButtons() {
#if QT_CONFIG(xcb)
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return false;
  // A left-handed desktop maps the first physical button to the third logical one.
  unsigned char map[32] = {};
  const int n = XGetPointerMapping(display, map, static_cast<int>(sizeof map));
  return n >= 3 && map[0] == 3 && map[2] == 1;
#else
  return false;
#endif
}

namespace {
std::function<HWND()> g_desktopFocusForTest;

HWND WindowOfWidget(QWidget* w) {
  CWnd* wnd = w ? WndFromWidget(w) : nullptr;
  return wnd ? TopLevelOf(wnd->m_hWnd) : nullptr;
}
}  // namespace

void SetDesktopFocusForTest(std::function<HWND()> answer) {
  g_desktopFocusForTest = std::move(answer);
}

HWND DesktopFocusTop() {
  if (g_desktopFocusForTest) return g_desktopFocusForTest();
#if QT_CONFIG(xcb)
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (Display* display = x11 ? x11->display() : nullptr) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->internalWinId() == static_cast<WId>(focus))
        return WindowOfWidget(top);
    return nullptr;
  }
#endif
  QWindow* focus = QGuiApplication::focusWindow();
  return focus ? WindowOfWidget(QWidget::find(focus->winId())) : nullptr;
}

}  // namespace win::detail
