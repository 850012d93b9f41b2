#include "win/UiThread.h"

#include <QApplication>
#include <QThread>

#include "win/detail/WndImpl.h"

namespace win {

void EnsureUiApp() {
  if (QCoreApplication::instance()) {
    detail::EnsureLoopHooks();
    return;
  }
  // The program's layout arithmetic is in device pixels: one logical pixel is one device pixel.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
  static int argc = 1;
  static char name[] = "qozRuvo";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  // Painting and idle time run when the loop is about to wait.
  detail::EnsureLoopHooks();
}

bool IsUiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

}  // namespace win
