/*
 * Computes the time scale once per process and applies it to the limits of polling waits.
 */
#include "support/TestTime.h"

#include <cmath>
#include <cstdlib>
#include <thread>

namespace {

double ReadScale() {
  double scale = 1;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  scale = 3;  // the sanitizers' checks make everything several times slower
#endif
  if (const char* text = std::getenv("QO_TEST_TIME_SCALE"); text && *text) {
    char* end = nullptr;
    const double extra = std::strtod(text, &end);
    // With 3 from a sanitizer build, "2" gives 6, while "abc", "0" and "inf" leave 3.
    if (end != text && std::isfinite(extra) && extra > 0) scale *= extra;
  }
  return scale;
}

}  // namespace

double QoTestTimeScale() {
  static const double scale = ReadScale();
  return scale;
}

int QoScaledMs(int ms) { return static_cast<int>(std::lround(ms * QoTestTimeScale())); }

bool WaitUntil(const std::function<bool()>& done, int limitMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(QoScaledMs(limitMs));
  while (!done()) {
    // One last check, so a condition that came true during the final sleep still counts.
    if (std::chrono::steady_clock::now() >= end) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
