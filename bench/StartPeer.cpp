// The start benchmark's peer: a bare toolkit window, from the launch of its process to its first
// paint, and its resident memory there. bench_start runs it beside the program's start and prints
// both (it takes no arguments and prints "<ms> <MB>").
#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ProcessFigures.h"

namespace {

class Window : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    if (done) return;
    done = true;
    std::printf("%.1f %.1f\n", MsSinceLaunch(), RssMb());
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QApplication::quit);
  }
  bool done = false;
};

}  // namespace

int main(int argc, char** argv) {
  RelaunchTimed(argv);
  QApplication app(argc, argv);
  Window w;
  w.resize(400, 300);
  w.show();
  return app.exec();
}
