// The desktop's mouse-button setting. Apart from the other sources: the X headers define names
// (None, Bool, Status, ...) that the rest of the layer uses for its own.

#include <QGuiApplication>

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

}  // namespace win::detail
