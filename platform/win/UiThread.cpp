#include "win/UiThread.h"

#include <QApplication>
#include <QThread>

#include <atomic>

#include "win/Thread.h"
#include "win/detail/WndImpl.h"

namespace win {

namespace {
std::atomic<DWORD> g_uiThreadId{0};
}

DWORD UiThreadId() { return g_uiThreadId.load(); }

void EnsureUiApp() {
  if (QCoreApplication::instance()) {
    detail::EnsureLoopHooks();
    return;
  }
  // The program's layout arithmetic is in device pixels: one logical pixel is one device pixel.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
  // The embedded browser shares GL contexts with the widgets; it must be said before the app.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  static int argc = 1;
  static char name[] = "qozRuvo";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  g_uiThreadId = ::GetCurrentThreadId();
  // Painting and idle time run when the loop is about to wait.
  detail::EnsureLoopHooks();
}

bool IsUiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

}  // namespace win
